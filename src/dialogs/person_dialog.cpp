/*
 * Edits a working copy of the document's current person and keeps a small preview of its symbol up
 * to date. The constructor builds the preset buttons, the preview box, four tabs and an info
 * overlay, fills them from the copy in load() while loading_ is set, and then connects handlers
 * that write each change into copy_ and call VorschauZeichnen. personPreview draws the bare symbol
 * through the shared person renderer on a scratch genogram, then adds the nose hint, the cross and
 * the pictograms itself. PreviewBox passes mouse positions to previewMouse, which sets the nose
 * angle. OK copies the remaining fields into the copy, stores it as CurrentPerson and hands over
 * to Editing.
 */
#include "dialogs/person_dialog.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QImageReader>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>
#include <cmath>

#include "dialogs/dialog_support.h"
#include "document/helpers.h"
#include "platform/prompts.h"
#include "render/renderers.h"
#include "render/scene.h"
#include "strings/date_rules.h"

namespace {

// personPreview uses these dimensions for the image and PreviewBox uses them for the widget.
// previewMouse also passes them to noseAngleFromPointer as the box that the pointer is measured
// against.
constexpr int kPreviewW = 201, kPreviewH = 121;  // 3015 × 1815 twips
constexpr double kPi = 3.1415927;

QString ps(const char* s) { return text("PersonDialog", s); }

// Name, date and feature fields all accept at most 50 characters.
QLineEdit* edit50(const char* name, QWidget* parent) {
  auto* l = new QLineEdit(parent);
  l->setObjectName(QString::fromUtf8(name));
  l->setMaxLength(50);
  return l;
}

QCheckBox* check(const QString& caption, const char* name, QWidget* parent) {
  auto* c = new QCheckBox(caption, parent);
  c->setObjectName(QString::fromUtf8(name));
  return c;
}

QPushButton* button(const QString& caption, const char* name, QWidget* parent) {
  auto* b = new QPushButton(caption, parent);
  b->setObjectName(QString::fromUtf8(name));
  // autoDefault is off for every button made here, so only OK, which is set as default explicitly,
  // answers Enter.
  b->setAutoDefault(false);
  return b;
}

QString numberText(double v) {
  // Plain number as the dialog shows it: no exponent, no trailing zeros.
  QString s = QString::number(v, 'f', 6);
  // With six fixed decimals there is always a point. The zero loop stops at that point, so integer
  // zeros stay: 100 gives "100.000000", then "100.", then "100". 12.5 gives "12.5".
  if (s.contains('.')) {
    while (s.endsWith('0')) s.chop(1);
    if (s.endsWith('.')) s.chop(1);
  }
  return s;
}

}  // namespace


int noseAngleFromPointer(double px, double py, double w, double h) {
  const double dx = w / 2 - px, dy = h / 2 - py;
  // On the horizontal centre line the nose points straight left or right.
  if (dy == 0) return dx >= 0 ? 0 : 180;
  const double e = dy > 0 ? 180 : 0;
  return int(90 + e + std::floor(std::atan(dx / dy) / kPi * 180));
}

QImage personPreview(const PersonRecord& person, const LayoutSettings& layout,
                     const QString& programFolder, const QString& pictograms) {
  QImage img(kPreviewW, kPreviewH, QImage::Format_RGB32);
  img.fill(Qt::white);
  const double s = person.Size;
  const double cx = kPreviewW / 2.0, cy = kPreviewH / 2.0;
  // Half the symbol's extent in pixels: 30 at size 1 and 15 at size 0.5. The arc radius, the cross
  // box and the pictogram positions are all derived from it.
  const double h = std::round(30 * s);
  // The symbol through the person renderer: 10 units to the pixel, the
  // frame width unscaled, no labels, no index frame, no dot, no cross.
  static Genogram scratch;
  scratch.layout = layout;
  scratch.layout.RectanglesOnly = kFalse;
  scratch.layout.ShowHint = kFalse;
  scratch.layout.CrossDeceased = kFalse;
  scratch.CentralPerson = 0;
  // The copy is stripped down to the bare symbol. It sits at the origin, and the cross, names,
  // features, dates, picture, pictograms, dimming and info are removed. The cross is drawn again
  // below in the preview's own size.
  PersonRecord p = person;
  p.X = 0;
  p.Y = 0;
  p.Crossed = 0;
  p.ShowSurname = p.ShowFirstName = p.ShowBirthName = 0;
  p.FeatureShown.fill(0);
  p.Born = Variant::string({});
  p.Died = Variant::string({});
  p.Picture.clear();
  p.Pictograms = Variant::string({});
  p.Info.clear();
  p.Dimmed = Variant::integer(0);
  // A zero line width is raised to 1 so that the frame is still drawn.
  if (p.LineWidth == 0) p.LineWidth = 1;
  ViewState v;
  // 0.1 pixels per unit means 10 units per pixel. The offsets put unit (0, 0) at the preview
  // centre, so the scale runs from -1005 over 2010 units across and from -605 over 1210 units
  // down.
  v.PixelsPerUnit = 0.1;
  v.PixelOffsetX = cx;
  v.PixelOffsetY = cy;
  v.ScaleLeft = -cx / 0.1;
  v.ScaleTop = -cy / 0.1;
  v.ScaleWidth = kPreviewW / 0.1;
  v.ScaleHeight = kPreviewH / 0.1;
  // A size of zero or less counts as 1 here, which avoids dividing by zero. At size 1 the factor
  // is 1.5, and at 0.5 it is 3.
  v.ViewFactor = 1.5 / (s > 0 ? s : 1);
  QPainter painter(&img);
  {
    PainterSurface surface(&painter, &img, true, 1.0);
    surface.ScaleLeft = v.ScaleLeft;
    surface.ScaleTop = v.ScaleTop;
    surface.ScaleWidth = v.ScaleWidth;
    surface.ScaleHeight = v.ScaleHeight;
    RenderContext c = makeContext(scratch, v, surface, windowRules(v));
    PersonZeichnen(c, -1, p);
  }
  painter.setRenderHint(QPainter::Antialiasing, false);
  const QColor fore = toQColor(person.ForeColor.toLong());
  painter.setPen(QPen(fore, std::max(1, int(person.LineWidth))));
  // The rotation hint appears only when the nose is on and the symbol is 1 (square) or 2 (circle).
  const bool nose = person.Nose.toDouble() != 0 && (person.Symbol == 1 || person.Symbol == 2);
  if (nose) {
    // The rotation hint: a quarter arc with an arrow head at its start.
    const double r = 1.5 * h;
    painter.setPen(QPen(fore, 1));
    // From the left, counter-clockwise on the screen, into the lower-left quarter.
    painter.drawArc(QRectF(cx - r, cy - r, 2 * r, 2 * r), 180 * 16, int(1.5 * 180 / kPi * 16));
    // Two strokes, each 8 pixels down and 8 pixels to either side, make the arrow head at the left
    // end of the arc.
    painter.drawLine(QPointF(cx - r, cy), QPointF(cx - r - 8, cy + 8));
    painter.drawLine(QPointF(cx - r, cy), QPointF(cx - r + 8, cy + 8));
    painter.setPen(QPen(fore, std::max(1, int(person.LineWidth))));
  }
  const double left = cx - h, right = cx + h, top = cy - h, bottom = cy + h;
  if (person.Crossed) {
    // The cross is inset by symbol. A square at size 1 is inset 5 px on each side, and a circle 11
    // px so the lines stay inside the curve. Symbol 3 is inset 15 at the top and 5 at the bottom.
    // Any other symbol uses a fixed 5 px that does not scale.
    double ix = 5, it = 5, ib = 5;
    switch (person.Symbol) {
      case 1: ix = it = ib = 5 * s; break;
      case 2: ix = it = ib = 11 * s; break;
      case 3: ix = 10 * s; it = 15 * s; ib = 5 * s; break;
      default: break;
    }
    painter.drawLine(QPointF(left + ix, top + it), QPointF(right - ix, bottom - ib));
    painter.drawLine(QPointF(right - ix, top + it), QPointF(left + ix, bottom - ib));
  }
  // NextListItem consumes the list one item at a time. Empty names and images that fail to load
  // are skipped without using a slot, so k counts only the pictograms actually drawn.
  QString list = pictograms;
  int k = 0;
  while (!list.isEmpty()) {
    const QString name = NextListItem(list);
    if (name.isEmpty()) continue;
    const QImage& pic = loadedImage(pictogramPath(programFolder, name));
    if (pic.isNull() || pic.height() == 0) continue;
    // Each pictogram is 18·s high, with its width taken from its aspect ratio. They stack three
    // per column to the right of the frame: k = 0, 1, 2 sit at 0, 20·s and 40·s from the top, and
    // k = 3 starts a new column 20·s further right.
    const double ph = 18 * s, pw = ph * pic.width() / pic.height();
    const double x = right + 3 * s + 1.5 * person.LineWidth + 20 * s * (k / 3);
    const double y = top + 20 * s * (k % 3);
    painter.drawImage(QRectF(x, y, pw, ph), pic);
    ++k;
  }
  return img;
}

// While this hook is empty, eventFilter ignores double-clicks on the feature labels.
std::function<void(QWidget*)> featureLayoutDialogHook;

// The white preview box; the left button turns the nose.
class PreviewBox : public QLabel {
 public:
  explicit PreviewBox(frmPerson* d) : QLabel(d), d_(d) {
    setObjectName(QStringLiteral("picVorschau"));
    setFixedSize(kPreviewW, kPreviewH);
  }

 protected:
  void mousePressEvent(QMouseEvent* e) override {
    // A press always reports. A move reports only while the left button alone is held, so a drag
    // with another button also held is ignored.
    if (e->button() == Qt::LeftButton) d_->previewMouse(e->position().x(), e->position().y(), true);
  }
  void mouseMoveEvent(QMouseEvent* e) override {
    if (e->buttons() == Qt::LeftButton) d_->previewMouse(e->position().x(), e->position().y(), false);
  }

 private:
  frmPerson* d_;
};

QWidget* frmPerson::previewWidget() const { return previewBox_; }

frmPerson::frmPerson(Editing& e, bool deleteEnabled, QWidget* parent)
    : QDialog(parent), e_(e), copy_(e.g.CurrentPerson) {
  // Asks for a title bar without the default window buttons.
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
  setWindowTitle(ps("Eingabedialog: Person"));
  folder_ = e.g.programFolder;
  auto* top = new QGridLayout(this);

  // Left: the preset buttons and the preview.
  auto* left = new QVBoxLayout;
  auto* presets = new QGridLayout;
  const char* captions[] = {QT_TRANSLATE_NOOP("PersonDialog", "Mann"),
                            QT_TRANSLATE_NOOP("PersonDialog", "Frau"),
                            QT_TRANSLATE_NOOP("PersonDialog", "Schw.- schaft"),
                            QT_TRANSLATE_NOOP("PersonDialog", "Fehl- geburt"),
                            QT_TRANSLATE_NOOP("PersonDialog", "Tod- geburt"),
                            QT_TRANSLATE_NOOP("PersonDialog", "Abtrei- bung"),
                            QT_TRANSLATE_NOOP("PersonDialog", "Mann"),
                            QT_TRANSLATE_NOOP("PersonDialog", "Frau")};
  // Eight presets are placed three to a row, at row i/3 and column i%3. A "- " in a caption
  // becomes a line break, and the index is passed on to preset().
  for (int i = 0; i < 8; ++i) {
    auto* b = button(ps(captions[i]).replace(QLatin1String("- "), QLatin1String("-\n")),
                     QStringLiteral("cmdVorgabe%1").arg(i).toLatin1().constData(), this);
    b->setMinimumHeight(40);
    presets->addWidget(b, i / 3, i % 3);
    connect(b, &QPushButton::clicked, this, [this, i] { preset(i); });
  }
  left->addLayout(presets);
  previewBox_ = new PreviewBox(this);
  previewBox_->setFrameShape(QFrame::Box);
  left->addWidget(previewBox_);
  left->addStretch();
  top->addLayout(left, 0, 0);

  tabs_ = new QTabWidget(this);
  tabs_->setObjectName(QStringLiteral("tabs"));
  top->addWidget(tabs_, 0, 1);

  // Tab "Daten".
  auto* dTab = new QWidget;
  auto* dl = new QVBoxLayout(dTab);
  auto* personFrame = new QGroupBox(ps("Daten zur Person"), dTab);
  auto* pg = new QGridLayout(personFrame);
  surname_ = edit50("txtName", personFrame);
  firstName_ = edit50("txtVorname", personFrame);
  birthName_ = edit50("txtGeburtsname", personFrame);
  born_ = edit50("txtGeboren", personFrame);
  died_ = edit50("txtGestorben", personFrame);
  showSurname_ = check({}, "chkName", personFrame);
  showFirstName_ = check({}, "chkVorname", personFrame);
  showBirthName_ = check({}, "chkGeburtsname", personFrame);
  const struct {
    const char* label;
    QLineEdit* edit;
    QCheckBox* show;
  } rows[] = {{QT_TRANSLATE_NOOP("PersonDialog", "Familienname:"), surname_, showSurname_},
              {QT_TRANSLATE_NOOP("PersonDialog", "Vorname:"), firstName_, showFirstName_},
              {QT_TRANSLATE_NOOP("PersonDialog", "Geburtsname:"), birthName_, showBirthName_},
              {QT_TRANSLATE_NOOP("PersonDialog", "Geboren:"), born_, nullptr},
              {QT_TRANSLATE_NOOP("PersonDialog", "Gestorben:"), died_, nullptr}};
  for (int i = 0; i < 5; ++i) {
    pg->addWidget(new QLabel(ps(rows[i].label), personFrame), i, 0);
    // Only the three name rows have a show box. A click on one moves focus to that row's field,
    // but only once the dialog is visible.
    if (rows[i].show) {
      rows[i].show->setToolTip(ps("Name ein-/ausblenden"));
      pg->addWidget(rows[i].show, i, 1);
      QLineEdit* target = rows[i].edit;
      connect(rows[i].show, &QCheckBox::clicked, this, [this, target] {
        if (isVisible()) target->setFocus();
      });
    }
    pg->addWidget(rows[i].edit, i, 2);
  }
  dl->addWidget(personFrame);
  auto* featureFrame = new QGroupBox(ps("Besonderheiten der Person"), dTab);
  auto* fg = new QGridLayout(featureFrame);
  for (int i = 0; i < 8; ++i) {
    // Captions come from the layout's feature labels. eventFilter refreshes them after the layout
    // hook has run on a double-click.
    featureLabels_[i] = new QLabel(e.g.layout.Features[std::size_t(i)].Label + QLatin1Char(':'), featureFrame);
    featureShown_[i] = check({}, QStringLiteral("chkBesonderheit%1").arg(i + 1).toLatin1().constData(), featureFrame);
    featureShown_[i]->setToolTip(ps("Besonderheit ein-/ausblenden"));
    features_[i] = edit50(QStringLiteral("txtBesonderheit%1").arg(i + 1).toLatin1().constData(), featureFrame);
    QLineEdit* target = features_[i];
    connect(featureShown_[i], &QCheckBox::clicked, this, [this, target] {
      if (isVisible()) target->setFocus();
    });
    featureLabels_[i]->installEventFilter(this);
    fg->addWidget(featureLabels_[i], i, 0);
    fg->addWidget(featureShown_[i], i, 1);
    fg->addWidget(features_[i], i, 2);
  }
  dl->addWidget(featureFrame);
  tabs_->addTab(dTab, ps("Daten"));

  // Tab "Symbol".
  auto* sTab = new QWidget;
  auto* sl = new QVBoxLayout(sTab);
  auto* kindFrame = new QGroupBox(ps("Geschlecht (Symbol)"), sTab);
  auto* kl = new QVBoxLayout(kindFrame);
  const char* kinds[] = {QT_TRANSLATE_NOOP("PersonDialog", "(kein Symbol)"),
                         QT_TRANSLATE_NOOP("PersonDialog", "m (Quadrat)"),
                         QT_TRANSLATE_NOOP("PersonDialog", "w (Kreis)"),
                         QT_TRANSLATE_NOOP("PersonDialog", "Dreieck"),
                         QT_TRANSLATE_NOOP("PersonDialog", "? (Raute, Geschlecht unbekannt)")};
  // The radio button index must equal the stored symbol number, which puts the diamond at 4.
  static_assert(kUnknownSexSymbol == 4);
  for (int i = 0; i < 5; ++i) {
    symbols_[i] = new QRadioButton(ps(kinds[i]), kindFrame);
    symbols_[i]->setObjectName(QStringLiteral("optSymbol%1").arg(i));
    kl->addWidget(symbols_[i]);
    // Only the radio button that turns on redraws, so switching symbols draws once instead of
    // twice.
    connect(symbols_[i], &QRadioButton::toggled, this, [this](bool on) {
      if (on) VorschauZeichnen();
    });
  }
  crossed_ = check(ps("durchkreuzt"), "chkDurchkreuzt", kindFrame);
  kl->addWidget(crossed_);
  sl->addWidget(kindFrame);
  auto* propFrame = new QGroupBox(ps("Symboleigenschaften"), sTab);
  auto* pl = new QGridLayout(propFrame);
  pl->addWidget(new QLabel(ps("Größe:"), propFrame), 0, 0);
  size_ = new QComboBox(propFrame);
  size_->setObjectName(QStringLiteral("cboGroesse"));
  size_->setEditable(true);
  size_->setInsertPolicy(QComboBox::NoInsert);
  // A typed number stays as typed: no completion to the first entry it begins.
  size_->setCompleter(nullptr);
  size_->setToolTip(ps(QT_TRANSLATE_NOOP("PersonDialog", "relative Größe des Personsymbols")));
  pl->addWidget(size_, 0, 1);
  pl->addWidget(new QLabel(ps("Rahmendicke:"), propFrame), 1, 0);
  // Entries 0 to 4 stand for frame widths 1 to 5; the handler below adds 1 to the index.
  lineWidth_ = numberList(1, 5, propFrame);
  lineWidth_->setObjectName(QStringLiteral("lstRahmendicke"));
  pl->addWidget(lineWidth_, 1, 1);
  auto* frameColor = button(ps("Rahmen..."), "cmdRahmen", propFrame);
  auto* fillColor = button(ps("Fläche..."), "cmdFlaeche", propFrame);
  pl->addWidget(frameColor, 2, 0);
  pl->addWidget(fillColor, 2, 1);
  sl->addWidget(propFrame);
  auto* moreFrame = new QGroupBox(ps("Weitere Eigenschaften"), sTab);
  auto* ml = new QGridLayout(moreFrame);
  horizontal_ = check(ps("Horizontal"), "chkHorizontal", moreFrame);
  vertical_ = check(ps("Vertikal"), "chkVertikal", moreFrame);
  secondColor_ = button(ps("Farbe..."), "cmdFarbe", moreFrame);
  nose_ = check(ps("Nase (nach Zeigstil)"), "chkNase", moreFrame);
  noseAngle_ = new QLineEdit(moreFrame);
  noseAngle_->setObjectName(QStringLiteral("txtWinkel"));
  ml->addWidget(horizontal_, 0, 0);
  ml->addWidget(vertical_, 0, 1);
  ml->addWidget(secondColor_, 0, 2);
  ml->addWidget(nose_, 1, 0, 1, 2);
  ml->addWidget(noseAngle_, 1, 2);
  sl->addWidget(moreFrame);
  tabs_->addTab(sTab, ps("Symbol"));

  // Tab "Bild".
  auto* bTab = new QWidget;
  auto* bl = new QGridLayout(bTab);
  showPicture_ = check({}, "chkBild", bTab);
  showPicture_->setToolTip(ps(QT_TRANSLATE_NOOP("PersonDialog", "Bild ein-/ausblenden")));
  picturePath_ = new QLineEdit(bTab);
  picturePath_->setObjectName(QStringLiteral("txtBild"));
  picturePath_->setReadOnly(true);
  auto* insert = button(ps("Einfügen..."), "cmdEinfuegen", bTab);
  auto* remove = button(ps("Entfernen"), "cmdEntfernen", bTab);
  picture_ = new QLabel(bTab);
  picture_->setObjectName(QStringLiteral("picBild"));
  picture_->setFixedSize(97, 97);
  picture_->setFrameShape(QFrame::Box);
  pictureScale_ = new QComboBox(bTab);
  pictureScale_->setObjectName(QStringLiteral("cboBildGroesse"));
  pictureScale_->setEditable(true);
  pictureScale_->setInsertPolicy(QComboBox::NoInsert);
  pictureScale_->setCompleter(nullptr);
  pictureScale_->setToolTip(ps(QT_TRANSLATE_NOOP("PersonDialog", "relative Größe des Bildes")));
  bl->addWidget(showPicture_, 0, 0);
  bl->addWidget(picturePath_, 0, 1, 1, 2);
  bl->addWidget(insert, 1, 1);
  bl->addWidget(remove, 1, 2);
  bl->addWidget(picture_, 2, 0, 3, 1);
  bl->addWidget(new QLabel(ps("Größe:"), bTab), 2, 1);
  bl->addWidget(pictureScale_, 2, 2);
  bl->addWidget(new QLabel(ps("Bild ausrichten:"), bTab), 3, 1);
  auto* align = new QHBoxLayout;
  const char* places[] = {QT_TRANSLATE_NOOP("PersonDialog", "links"),
                          QT_TRANSLATE_NOOP("PersonDialog", "mittig"),
                          QT_TRANSLATE_NOOP("PersonDialog", "rechts")};
  for (int i = 0; i < 3; ++i) {
    placement_[i] = new QRadioButton(ps(places[i]), bTab);
    placement_[i]->setObjectName(QStringLiteral("optAusrichtung%1").arg(i));
    align->addWidget(placement_[i]);
  }
  bl->addLayout(align, 4, 1, 1, 2);
  tabs_->addTab(bTab, ps("Bild"));

  // Tab "Piktogramme".
  pictogramList_ = new QListWidget;
  pictogramList_->setObjectName(QStringLiteral("lstPiktogramme"));
  tabs_->addTab(pictogramList_, ps("Piktogramme"));

  // The further information, over the upper part when shown.
  info_ = new QPlainTextEdit(this);
  info_->setObjectName(QStringLiteral("txtInfo"));
  info_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  info_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  info_->hide();
  info_->installEventFilter(this);
  // Stored with CR LF line ends.
  limitStoredText(info_, [this] {
    const QString t = info_->toPlainText();
    return storedTextLength(t) + t.count(QLatin1Char('\n'));
  });

  auto* buttons = new QHBoxLayout;
  ok_ = button(text("Strings", "OK"), "BOK", this);
  ok_->setDefault(true);
  auto* cancel = button(text("Strings", "Abbrechen"), "BAbbrechen", this);
  auto* del = button(text("Strings", "Löschen"), "BLöschen", this);
  infoButton_ = button(ps("Weitere Informationen..."), "cmdInfo", this);
  buttons->addWidget(ok_);
  buttons->addWidget(cancel);
  buttons->addWidget(del);
  buttons->addStretch();
  buttons->addWidget(infoButton_);
  top->addLayout(buttons, 1, 0, 1, 2);

  // load runs while loading_ is still true and before most handlers below are connected, so
  // filling the widgets neither writes back nor redraws.
  load();
  del->setEnabled(deleteEnabled);

  connect(crossed_, &QCheckBox::toggled, this, [this](bool on) {
    copy_.Crossed = on;
    VorschauZeichnen();
  });
  connect(size_, &QComboBox::currentTextChanged, this, &frmPerson::sizeEdited);
  connect(lineWidth_, &QComboBox::currentIndexChanged, this, [this](int i) {
    copy_.LineWidth = quint8(i + 1);
    VorschauZeichnen();
  });
  connect(frameColor, &QPushButton::clicked, this, [this] {
    // FarbeWaehlen returns nothing when the choice is cancelled. The colour then stays as it was,
    // and the preview is redrawn anyway.
    if (auto c = FarbeWaehlen(this, copy_.ForeColor.toLong())) copy_.ForeColor = Variant::longValue(*c);
    VorschauZeichnen();
  });
  connect(fillColor, &QPushButton::clicked, this, [this] {
    if (auto c = FarbeWaehlen(this, copy_.FillColor.toLong())) copy_.FillColor = Variant::longValue(*c);
    VorschauZeichnen();
  });
  connect(secondColor_, &QPushButton::clicked, this, [this] {
    if (auto c = FarbeWaehlen(this, copy_.SecondColor.toLong())) copy_.SecondColor = Variant::longValue(*c);
    VorschauZeichnen();
  });
  connect(horizontal_, &QCheckBox::toggled, this, [this](bool on) {
    copy_.DividedHorizontally = on;
    VorschauZeichnen();
  });
  connect(vertical_, &QCheckBox::toggled, this, [this](bool on) {
    copy_.DividedVertically = on;
    VorschauZeichnen();
  });
  connect(nose_, &QCheckBox::toggled, this, &frmPerson::noseToggled);
  // The field holds screen degrees, while the copy stores radians shifted by 90°. For example, 90
  // becomes 0 and 180 becomes (180 − 90)/360 · 2π = π/2.
  connect(noseAngle_, &QLineEdit::textChanged, this, [this](const QString& t) {
    if (loading_) return;
    copy_.NoseAngle = Variant::real((leadingNumber(t) - 90) / 360 * 2 * kPi);
    VorschauZeichnen();
  });
  connect(showPicture_, &QCheckBox::clicked, this, [this, insert] {
    if (isVisible()) insert->setFocus();
  });
  connect(insert, &QPushButton::clicked, this, [this] {
    Prompts* p = e_.g.prompts();
    if (!p) return;
    const QString path = p->openFile(
        ps(QT_TRANSLATE_NOOP("PersonDialog", "Bilddatei öffnen")),
        ps(QT_TRANSLATE_NOOP("PersonDialog",
                             "Bild-Dateien (*.bmp;*.ico;*.rle;*.gif;*.jpg;*.jpeg;*.png;*.wmf)|*.bmp;*.ico;"
                             "*.rle;*.gif;*.jpg;*.jpeg;*.png;*.wmf|Alle Dateien (*.*)|*.*")),
        QString());
    // An empty path means no file was chosen, and the picture stays as it was.
    if (path.isEmpty()) return;
    copy_.Picture = path;
    picturePath_->setText(path);
    BildZeichnen();
  });
  connect(remove, &QPushButton::clicked, this, [this] {
    copy_.Picture.clear();
    picturePath_->clear();
    BildZeichnen();
  });
  // Ticking or unticking a pictogram emits itemChanged; pictogramsClicked ignores it while
  // loading_ is set.
  connect(pictogramList_, &QListWidget::itemChanged, this, [this] { pictogramsClicked(); });
  connect(infoButton_, &QPushButton::clicked, this, [this] {
    if (info_->isVisible()) {
      info_->hide();
      infoButton_->setText(ps("Weitere Informationen..."));
    } else {
      // The overlay runs from the top of the dialog to the bottom of the tabs, so the button row
      // stays usable. The button's caption shows which click comes next.
      info_->setGeometry(0, 0, width(), tabs_->geometry().bottom());
      info_->raise();
      info_->show();
      info_->setFocus();
      infoButton_->setText(ps("Ausblenden..."));
    }
  });
  connect(ok_, &QPushButton::clicked, this, &frmPerson::BOK_Click);
  connect(cancel, &QPushButton::clicked, this, &frmPerson::BAbbrechen_Click);
  connect(del, &QPushButton::clicked, this, &frmPerson::BLoeschen_Click);
  // The two size combos are range-checked when they lose focus. Every line edit under the dialog,
  // found recursively, selects its text on focus-in.
  size_->installEventFilter(this);
  pictureScale_->installEventFilter(this);
  for (QLineEdit* l : findChildren<QLineEdit*>()) l->installEventFilter(this);
  // Tab follows the rows: each name's check box, then its box.
  QWidget* chain[] = {showSurname_, surname_, showFirstName_, firstName_, showBirthName_, birthName_,
                      born_, died_, featureShown_[0]};
  // Each widget in the chain is followed by the next, so Tab goes from each name's show box to its
  // field.
  for (std::size_t i = 0; i + 1 < std::size(chain); ++i) setTabOrder(chain[i], chain[i + 1]);
  // loading_ is cleared only now, so the first picture and preview draws below actually run.
  loading_ = false;
  BildZeichnen();
  VorschauZeichnen();
  tabs_->setCurrentIndex(0);
  // The dialog opens ready for typing the surname.
  surname_->setFocus();
  surname_->selectAll();
  // The dialog is fixed at its size hint, but never smaller than 481 × 392.
  setFixedSize(sizeHint().expandedTo(QSize(481, 392)));
}

void frmPerson::load() {
  const LayoutSettings& layout = e_.g.layout;
  fillPictograms();
  // A width of 0 means unset and takes the layout's default. The clamp then keeps the list index
  // within 0 to 4.
  if (copy_.LineWidth == 0) copy_.LineWidth = layout.DefaultPersonLineWidth;
  lineWidth_->setCurrentIndex(std::clamp(int(copy_.LineWidth) - 1, 0, 4));
  surname_->setText(copy_.Surname);
  firstName_->setText(copy_.FirstName);
  birthName_->setText(copy_.BirthName);
  born_->setText(copy_.Born.toString());
  died_->setText(copy_.Died.toString());
  showSurname_->setChecked(copy_.ShowSurname);
  showFirstName_->setChecked(copy_.ShowFirstName);
  showBirthName_->setChecked(copy_.ShowBirthName);
  for (int i = 0; i < 8; ++i) {
    featureShown_[i]->setChecked(copy_.FeatureShown[std::size_t(i)]);
    features_[i]->setText(copy_.Features[std::size_t(i)]);
  }
  crossed_->setChecked(copy_.Crossed);
  horizontal_->setChecked(copy_.DividedHorizontally);
  vertical_->setChecked(copy_.DividedVertically);
  nose_->setChecked(copy_.Nose.toDouble() != 0);
  noseToggled(nose_->isChecked());
  // Converts the stored radians back to screen degrees, so a stored 0 shows as "90".
  noseAngle_->setText(QString::number(int(std::floor(90 + copy_.NoseAngle.toDouble() * 180 / kPi))));
  // A symbol number above 4 leaves every radio button unchecked. The preview and OK then keep the
  // copy's own symbol.
  if (copy_.Symbol <= 4) symbols_[copy_.Symbol]->setChecked(true);
  // Any placement above 2 is shown as right.
  placement_[std::min<int>(copy_.PicturePlacement, 2)]->setChecked(true);
  showPicture_->setChecked(copy_.ShowPicture);
  picturePath_->setText(copy_.Picture);
  // CR LF line ends are turned into plain newlines for the editor; BOK_Click turns them back.
  info_->setPlainText(QString(copy_.Info).replace(QLatin1String("\r\n"), QLatin1String("\n")));
  pictograms_ = copy_.Pictograms.toString();
  QString list = pictograms_;
  // Ticks each listed name that has a box. Names with no matching file stay in pictograms_ until
  // the next tick or untick, which rebuilds the list from the ticked boxes only.
  while (!list.isEmpty()) {
    const QString name = NextListItem(list);
    for (int i = 0; i < pictogramList_->count(); ++i)
      if (pictogramList_->item(i)->text() == name) pictogramList_->item(i)->setCheckState(Qt::Checked);
  }
  // The symbol size list stops at 150%, but a typed value up to 200% is accepted; the picture
  // scale list goes to 500%.
  for (const char* item : {"25%", "50%", "75%", "100%", "125%", "150%"}) size_->addItem(QLatin1String(item));
  for (const char* item : {"25%", "50%", "75%", "100%", "125%", "150%", "200%", "400%", "500%"})
    pictureScale_->addItem(QLatin1String(item));
  const QString sizeText = numberText(copy_.Size * 100) + QLatin1Char('%');
  const QString scaleText = numberText(copy_.PictureScale * 100) + QLatin1Char('%');
  // findText returns -1 for a value that is not listed, so no entry is selected, but setEditText
  // still shows it, for example "80%".
  size_->setCurrentIndex(size_->findText(sizeText));
  size_->setEditText(sizeText);
  pictureScale_->setCurrentIndex(pictureScale_->findText(scaleText));
  pictureScale_->setEditText(scaleText);
}

void frmPerson::fillPictograms() {
  pictogramList_->clear();
  const QDir dir(QDir(folder_).filePath(QStringLiteral("Symbole")));
  // Lists .bmp files in the Symbole folder in file-system order. The last four characters (the
  // extension) are cut from each name.
  for (const QString& f : dir.entryList({QStringLiteral("*.bmp"), QStringLiteral("*.BMP")}, QDir::Files, QDir::Unsorted)) {
    auto* item = new QListWidgetItem(f.left(f.size() - 4), pictogramList_);
    item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
    item->setCheckState(Qt::Unchecked);
  }
}

// Keeps the earlier order for names that are still ticked, then appends new ticks in list order.
// The result ends in ";". For example, old "b;a;" with a, b and c ticked gives "b;a;c;".
void frmPerson::pictogramsClicked() {
  if (loading_) return;
  QStringList selected;
  for (int i = 0; i < pictogramList_->count(); ++i)
    if (pictogramList_->item(i)->checkState() == Qt::Checked) selected << pictogramList_->item(i)->text();
  QStringList out;
  QString old = pictograms_;
  while (!old.isEmpty()) {
    const QString name = NextListItem(old);
    if (selected.contains(name) && !out.contains(name)) out << name;
  }
  for (const QString& name : selected)
    if (!out.contains(name)) out << name;
  pictograms_.clear();
  for (const QString& name : out) pictograms_ += name + QLatin1Char(';');
  VorschauZeichnen();
}

void frmPerson::sizeEdited(const QString& t) {
  if (loading_) return;
  const double v = leadingNumber(t);
  // Only 5 to 200 is taken. Any other text leaves the size unchanged, and eventFilter beeps when
  // the focus leaves the combo.
  if (v >= 5 && v <= 200) {
    copy_.Size = v / 100;
    VorschauZeichnen();
  }
}

// Writes the size straight into the copy, even when the text matches no list entry.
void frmPerson::setSizeText(double size) {
  const QString t = numberText(size * 100) + QLatin1Char('%');
  const int i = size_->findText(t);
  if (i >= 0) size_->setCurrentIndex(i);
  size_->setEditText(t);
  copy_.Size = size;
}

void frmPerson::noseToggled(bool on) {
  // A nose and the divided or two-colour fill are mutually exclusive. The enabled states are set
  // even while loading, so load() can use this method to set them.
  horizontal_->setEnabled(!on);
  vertical_->setEnabled(!on);
  secondColor_->setEnabled(!on);
  if (loading_) return;
  copy_.Nose = Variant::integer(on ? 1 : 0);
  VorschauZeichnen();
}

// Starts from the checked symbol, so preset 4 keeps a square or circle already chosen and turns
// "no symbol" into a square. When nose is reset, the nose box is left as it is. Preset 3 also sets
// both colours to 0.
void frmPerson::preset(int which) {
  int symbol = 0;
  for (int i = 0; i < 5; ++i)
    if (symbols_[i]->isChecked()) symbol = i;
  double size = 1.0;
  bool cross = false;
  std::optional<bool> nose = false;
  switch (which) {
    case 0: symbol = 1; break;
    case 1: symbol = 2; break;
    case 2: symbol = 3; size = 0.5; nose.reset(); break;
    case 3:
      symbol = 2;
      size = 0.5;
      copy_.ForeColor = Variant::longValue(0);
      copy_.FillColor = Variant::longValue(0);
      break;
    case 4:
      if (symbol == 0) symbol = 1;
      size = 0.5;
      cross = true;
      break;
    case 5: symbol = 0; size = 0.5; cross = true; nose.reset(); break;
    case 6: symbol = 1; nose = true; break;
    case 7: symbol = 2; nose = true; break;
  }
  // loading_ keeps the radio, check box and size handlers from redrawing one at a time; one redraw
  // follows at the end.
  loading_ = true;
  symbols_[symbol]->setChecked(true);
  crossed_->setChecked(cross);
  copy_.Crossed = cross;
  if (nose) {
    nose_->setChecked(*nose);
    copy_.Nose = Variant::integer(*nose ? 1 : 0);
  }
  // Called directly because toggled is not emitted when the state is unchanged. The enabled states
  // still have to match the box.
  noseToggled(nose_->isChecked());
  setSizeText(size);
  loading_ = false;
  VorschauZeichnen();
}

void frmPerson::previewMouse(double px, double py, bool press) {
  // Works only when the nose is ticked. A press starts a drag and switches to the Symbol tab; a
  // move counts only after a press.
  if (!nose_->isChecked()) return;
  if (press) {
    drag_ = true;
    tabs_->setCurrentIndex(1);
  } else if (!drag_) {
    return;
  }
  // Setting the text fires the angle field's handler, which stores the radians and redraws.
  noseAngle_->setText(QString::number(noseAngleFromPointer(px, py, kPreviewW, kPreviewH)));
}

void frmPerson::VorschauZeichnen() {
  if (loading_) return;
  PersonRecord p = copy_;
  // The symbol is read from the radio buttons at draw time, because copy_.Symbol is only updated
  // in BOK_Click.
  for (int i = 0; i < 5; ++i)
    if (symbols_[i]->isChecked()) p.Symbol = quint8(i);
  preview_ = personPreview(p, e_.g.layout, folder_, pictograms_);
  previewBox_->setPixmap(QPixmap::fromImage(preview_));
}

void frmPerson::BildZeichnen() {
  picture_->clear();
  if (copy_.Picture.isEmpty()) return;
  QImageReader reader(copy_.Picture);
  const QImage img = reader.read();
  if (img.isNull()) {
    // An unreadable file leaves the box empty and the stored picture size at zero.
    copy_.PictureWidth = copy_.PictureHeight = 0;
    return;
  }
  // Dots per metre × 0.0254 gives dpi, with 96 used when the file has none. Twips are pixels ×
  // 1440 / dpi. A 300 × 200 image at 96 dpi is 4500 × 3000 twips. Fitting it to 1455 gives 1455 ×
  // 970, which is shown as 97 × 64 pixels.
  const double dpiX = img.dotsPerMeterX() > 0 ? img.dotsPerMeterX() * 0.0254 : 96;
  const double dpiY = img.dotsPerMeterY() > 0 ? img.dotsPerMeterY() * 0.0254 : 96;
  double w = std::round(img.width() * 1440 / dpiX), h = std::round(img.height() * 1440 / dpiY);
  copy_.PictureWidth = qint32(w);
  copy_.PictureHeight = qint32(h);
  if (h > 1455) {
    w = w / h * 1455;
    h = 1455;
  }
  if (w > 1455) {
    h = h / w * 1455;
    w = 1455;
  }
  picture_->setPixmap(QPixmap::fromImage(img.scaled(std::max(1, int(w / 15)), std::max(1, int(h / 15)))));
}

bool frmPerson::eventFilter(QObject* o, QEvent* ev) {
  // A double-click on a feature label runs the layout hook, relabels all eight rows, redraws the
  // main window and consumes the event.
  if (ev->type() == QEvent::MouseButtonDblClick && featureLayoutDialogHook) {
    for (QLabel* label : featureLabels_) {
      if (o != label) continue;
      featureLayoutDialogHook(this);
      for (int i = 0; i < 8; ++i)
        featureLabels_[i]->setText(e_.g.layout.Features[std::size_t(i)].Label + QLatin1Char(':'));
      e_.g.window().redraw();
      return true;
    }
  }
  if (o == info_) {
    // While the info editor has focus, OK is not the default, so Enter starts a new line instead
    // of closing the dialog.
    if (ev->type() == QEvent::FocusIn) ok_->setDefault(false);
    if (ev->type() == QEvent::FocusOut) ok_->setDefault(true);
  } else if ((o == size_ || o == pictureScale_) && ev->type() == QEvent::FocusOut) {
    auto* combo = static_cast<QComboBox*>(o);
    const double limit = combo == size_ ? 200 : 500;
    const double v = leadingNumber(combo->currentText());
    const int i = combo->findText(combo->currentText());
    if (i >= 0) combo->setCurrentIndex(i);
    if (v < 5 || v > limit) {
      QApplication::beep();
      QMetaObject::invokeMethod(combo, [combo] { combo->setFocus(); }, Qt::QueuedConnection);
    }
  } else if (ev->type() == QEvent::FocusIn) {
    // Queued, so the selection is made after the focus-in has been fully handled.
    if (auto* l = qobject_cast<QLineEdit*>(o))
      QMetaObject::invokeMethod(l, [l] { l->selectAll(); }, Qt::QueuedConnection);
  }
  return QDialog::eventFilter(o, ev);
}

void frmPerson::BOK_Click() {
  // A size or scale outside its range is ignored here, and the copy keeps its earlier value.
  const double v = leadingNumber(size_->currentText());
  if (v >= 5 && v <= 200) copy_.Size = v / 100;
  const double pv = leadingNumber(pictureScale_->currentText());
  if (pv >= 5 && pv <= 500) copy_.PictureScale = pv / 100;
  copy_.Surname = surname_->text();
  copy_.FirstName = firstName_->text();
  copy_.BirthName = birthName_->text();
  copy_.ShowSurname = showSurname_->isChecked();
  copy_.ShowFirstName = showFirstName_->isChecked();
  copy_.ShowBirthName = showBirthName_->isChecked();
  copy_.ShowPicture = showPicture_->isChecked();
  for (int i = 0; i < 5; ++i)
    if (symbols_[i]->isChecked()) copy_.Symbol = quint8(i);
  copy_.PicturePlacement = placement_[0]->isChecked() ? 0 : placement_[1]->isChecked() ? 1 : 2;
  copy_.Born = Variant::string(born_->text());
  copy_.Died = Variant::string(died_->text());
  for (int i = 0; i < 8; ++i) {
    copy_.FeatureShown[std::size_t(i)] = featureShown_[i]->isChecked();
    copy_.Features[std::size_t(i)] = features_[i]->text();
  }
  // Turns newlines back into the CR LF that load() removed.
  copy_.Info = info_->toPlainText().replace(QLatin1Char('\n'), QLatin1String("\r\n"));
  copy_.Pictograms = Variant::string(pictograms_);
  // The copy becomes CurrentPerson before Editing's OK handler runs on it.
  e_.g.CurrentPerson = copy_;
  e_.BOK_Click();
  accept();
}

void frmPerson::BAbbrechen_Click() {
  e_.BAbbrechen_Click();
  reject();
}

// Deleting goes through Editing, then the twin check runs and the window is redrawn. The dialog
// closes as accepted, not rejected.
void frmPerson::BLoeschen_Click() {
  e_.BLoeschen_Click();
  e_.checkZwillingsschaften();
  e_.g.window().redraw();
  accept();
}
