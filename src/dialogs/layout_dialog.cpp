/*
 * Draws a sample family with the layout being edited, and hosts the dialog that edits it. The
 * dialog works on copy_, a copy of the document's layout. Every control made by the maker methods
 * writes one field of copy_ through a member pointer and then calls PersonenZeichnen, which
 * renders copy_ for the current tab into previewBox_. Only takeLayout, called by OK and
 * Übernehmen, hands copy_ to the document. drawLayoutPreview builds a throwaway Genogram, forces
 * every label on, draws the tab's sample and then the grid scale.
 */
#include "dialogs/layout_dialog.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QEvent>
#include <QFile>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>
#include <cmath>

#include "commands/layout_commands.h"
#include "dialogs/dialog_support.h"
#include "document/genogram.h"
#include "document/helpers.h"
#include "platform/prompts.h"
#include "render/drawing_surface.h"
#include "render/renderers.h"

namespace {

// Preview twips per document unit: symbols of the preview are 500 s from
// their centre instead of 300 s.
constexpr double kPreviewScale = 5.0 / 3.0;
// Fifteen twips per screen pixel; together with kPreviewScale this gives the view's PixelsPerUnit
// below.
constexpr double kTwipsPerPixel = 15;
// The preview box measured in preview twips. u() turns this into u(3375) = 2025 by u(5055) = 3033
// document units.
constexpr double kBoxW = 3375, kBoxH = 5055;

// Converts preview twips to document units; for example, u(1500) = 900 and u(650) = 390.
double u(double twips) { return twips / kPreviewScale; }

QString preview(const char* german) { return QCoreApplication::translate("LayoutPreview", german); }

// A small portrait in the colours of a faded photograph.
QImage samplePicture() {
  QImage img(48, 60, QImage::Format_RGB32);
  img.fill(QColor(214, 226, 236));
  QPainter p(&img);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(70, 90, 120));
  p.drawEllipse(QRectF(6, 38, 36, 40));  // shoulders
  p.setBrush(QColor(236, 204, 170));
  p.drawEllipse(QRectF(14, 12, 20, 26));  // face
  p.setBrush(QColor(110, 80, 50));
  p.drawChord(QRectF(13, 9, 22, 18), 0, 180 * 16);  // hair
  p.setBrush(QColor(60, 50, 40));
  p.drawEllipse(QRectF(19, 22, 2.5, 2.5));
  p.drawEllipse(QRectF(27, 22, 2.5, 2.5));
  p.setPen(QPen(QColor(150, 90, 80), 1));
  p.drawArc(QRectF(20, 26, 8, 6), 200 * 16, 140 * 16);
  p.end();
  // 3780 dots per metre is about 96 dots per inch.
  img.setDotsPerMeterX(3780);
  img.setDotsPerMeterY(3780);
  return img;
}

// Starts from the layout's preset person, so the sample's fonts and colours follow the edited
// layout, then places it. x and y are in preview twips, and size scales the symbol.
PersonRecord samplePerson(const LayoutSettings& l, qint32 id, double x, double y, double size,
                          quint8 symbol) {
  PersonRecord p;
  PersonVorbelegen(p, l);
  p.Id = id;
  p.X = u(x);
  p.Y = u(y);
  p.Size = size;
  p.Symbol = symbol;
  return p;
}

}  // namespace

void drawLayoutPreview(DrawingSurface& surface, const LayoutSettings& layout, int tab,
                       const QString& picture) {

  // Every label is shown: the display options do not apply to the sample.
  Genogram sample;
  // L is the sample's own layout, overwritten with the edited one; the flags forced below change
  // only this copy, never the caller's layout.
  LayoutSettings& L = sample.layout;
  L = layout;
  L.ShowSurnames = L.ShowFirstNames = L.ShowBirthNames = L.ShowDates = 1;
  L.ShowFeature.fill(1);
  L.ShowPartnershipDates = L.ShowPartnershipComments = 1;
  // Comments, pictures and arrows get fixed modes here, so the sample always shows them, and the
  // hint is switched off.
  L.CommentDisplay = 3;
  L.PictureMode = 2;
  L.ArrowMode = 2;
  L.ShowHint = kFalse;

  // The two relation tabs get a family of four; every other tab shows the father above the mother.
  const bool relations = tab == kTabPartnerships || tab == kTabParenthoods;
  PersonRecord father = samplePerson(L, 1, kBoxW / 2, 1500, 1, 1);
  father.Surname = QStringLiteral("Lindner");
  father.FirstName = QStringLiteral("Anton Paul");
  father.Born = Variant::string(preview("03.12.1920"));
  father.Died = Variant::string(preview("07.08.1986"));
  father.DividedVertically = 1;
  father.Picture = picture;
  father.PictureScale = 1;
  // The features tab fills all eight feature slots with their labels so each font can be judged;
  // other tabs fill only the first two.
  const int features = tab == kTabFeatures ? 8 : 2;
  for (int i = 0; i < features; ++i) father.Features[std::size_t(i)] = L.Features[std::size_t(i)].Label;
  PersonRecord mother = samplePerson(L, 2, kBoxW / 2, 3800, 0.75, 2);
  mother.Surname = father.Surname;
  mother.FirstName = QStringLiteral("Marie");
  mother.BirthName = QStringLiteral("Brandt");
  mother.Born = Variant::string(preview("01.11.1922"));
  PersonRecord son1 = samplePerson(L, 3, kBoxW / 4, 3500, 0.75, 1);
  son1.FirstName = QStringLiteral("Jonas");
  PersonRecord son2 = son1;
  son2.Id = 4;
  son2.X = u(kBoxW * 3 / 4);
  son2.FirstName = QStringLiteral("Felix");

  ViewState v;
  // (5/3)/15 ≈ 0.111 pixels per document unit, so the box's 2025 units come to 225 pixels and its
  // 3033 units to about 337.
  v.PixelsPerUnit = kPreviewScale / kTwipsPerPixel;
  v.ScaleLeft = 0;
  v.ScaleTop = 0;
  v.ScaleWidth = u(kBoxW);
  v.ScaleHeight = u(kBoxH);
  v.ViewFactor = 1.5;
  // The surface gets the same scale as the view, so its coordinates are document units too.
  surface.ScaleLeft = 0;
  surface.ScaleTop = 0;
  surface.ScaleWidth = v.ScaleWidth;
  surface.ScaleHeight = v.ScaleHeight;
  // Labels start 650 s above and 600 s below the centre of the preview's
  // symbols (which are 500 s from it), and stay inside the box.
  TargetRules rules = windowRules(v);
  // In document units, 650 preview twips above is 390 and 600 below is 360.
  rules.labelAbove = u(650);
  rules.labelAboveLineWidths = 0;
  rules.labelBelow = u(600);
  rules.labelsInside = true;
  RenderContext c = makeContext(sample, v, surface, rules);
  // The sample shows an age only for the living: the father's stays hidden.
  auto drawFather = [&] {
    // AgePosition 1 is the "nicht anzeigen" option of the names tab. The chosen value is put back
    // at once, so the mother and the sons show their age as set.
    const quint8 age = L.AgePosition;
    L.AgePosition = 1;
    PersonZeichnen(c, -1, father);
    L.AgePosition = age;
  };

  // Outside the relation tabs the father is drawn with his picture; the mother is left out only on
  // the features tab.
  if (!relations) {
    drawFather();
    if (tab != kTabFeatures) PersonZeichnen(c, -1, mother);
    PersonBildZeichnen(c, father);
  } else {
    // Places the partners side by side at one sixth and five sixths of the box width (337.5 and
    // 1687.5 units), both at full size, with the mother's birth name removed.
    father.X = u(kBoxW / 6);
    mother.X = u(kBoxW * 5 / 6);
    mother.Y = father.Y;
    mother.Size = 1;
    mother.BirthName.clear();
    // These go into the sample's own store under the same ids as their records; none of this
    // reaches the document.
    sample.store.persons.commit(1, father);
    sample.store.persons.commit(2, mother);
    sample.store.persons.commit(3, son1);
    sample.store.persons.commit(4, son2);
    PartnershipRecord marriage;
    BeziehungVorbelegen(sample, marriage, father, mother);
    marriage.Kind = Variant::string(QStringLiteral("E"));
    marriage.MarriageDate = preview("3.12.1940");
    // Two children: the line down from the partnership to their line.
    marriage.ChildCounts = Variant::string(childCountsText(2, 0));
    sample.store.partnerships.commit(1, marriage);
    ParenthoodRecord first, second;
    ElternschaftVorbelegen(sample, first, marriage, son1);
    ElternschaftVorbelegen(sample, second, marriage, son2);
    second.Kind = Variant::string(QStringLiteral("A "));
    second.Comment = QStringLiteral("adoptiert");
    PartnershipRecord arrow;
    BeziehungVorbelegen(sample, arrow, son1, son2);
    arrow.Kind = Variant::string(QStringLiteral("N"));
    arrow.ArrowFlags = 1;
    arrow.ArrowHead1 = arrow.ArrowHead2 = 1;
    ElternschaftZeichnen(c, first);
    // The adoption label stands on the second son's line just above him,
    // clear of the mother's labels beside the partnership line.
    const quint8 comments = L.CommentDisplay;
    // Clears bit 1 of CommentDisplay while the adoption line is drawn (3 becomes 2), so its
    // comment is left out there and written by hand below when the bit was set.
    L.CommentDisplay = quint8(comments & ~1);
    ElternschaftZeichnen(c, second);
    L.CommentDisplay = comments;
    if (comments & 1) {
      const QString adopted = QStringLiteral("(A) ") + second.Comment;
      applyFont(surface, L.ParenthoodFont, c.rules.fontSize(L.ParenthoodFont.Size, son2.Size / 2 + 0.5), false);
      // Places the label's top above the symbol's top edge (300 units times Size) with a 60-twip
      // gap. For Y = 2100 and Size = 0.75 that is 2100 − 225 − 36 − the text height.
      SchreibZentriert(c, son2.X, son2.Y - 300 * son2.Size - u(60) - surface.TextHeight(adopted), adopted);
    }
    PartnerlinieZeichnen(c, marriage);
    drawFather();
    PersonZeichnen(c, -1, mother);
    PersonZeichnen(c, -1, son1);
    PersonZeichnen(c, -1, son2);
    PfeilZeichnen(c, arrow);

    // A household line: a dashed ellipse around the sons.
    const double cx = u(kBoxW / 2), cy = u(3500), rx = u(kBoxW / 2.1), ry = rx * 0.5;
    surface.ForeColor = L.DefaultLineColor.toLong();
    surface.DrawWidth = std::max(1, int(L.DefaultLineWidth));
    surface.DrawStyle = 0;
    // 100 arcs of 0.06283 radians round the ellipse, every other one drawn.
    for (int i = 0; i < 100; i += 2) {
      // 0.06283 is about a hundredth of 2π, so the hundred arcs close the ellipse and the fifty
      // drawn ones make the dashes. Each dash is made of four straight chords.
      const double a0 = i * 0.06283, a1 = (i + 1) * 0.06283;
      for (int k = 0; k < 4; ++k) {
        const double t0 = a0 + (a1 - a0) * k / 4, t1 = a0 + (a1 - a0) * (k + 1) / 4;
        surface.Line(cx + rx * std::cos(t0), cy - ry * std::sin(t0), cx + rx * std::cos(t1),
                     cy - ry * std::sin(t1), {}, LineMode::Line);
      }
    }
  }

  // The grid scale in the lower left corner: the spacing as it is shown
  // in the grid box, with the caption before it.
  surface.ForeColor = kBlack;
  surface.DrawWidth = 1;
  surface.DrawStyle = 0;
  // Transparent text, so the caption does not blank out the image behind it.
  surface.FontTransparent = true;
  surface.FontName = QStringLiteral("Arial");
  surface.FontSize = 7;
  surface.FontBold = surface.FontItalic = surface.FontUnderline = surface.FontStrikethru = false;
  // The disambiguation "display" keeps this caption's translation apart from the grid tab's
  // identical caption, which uses "grid tab".
  const QString caption = QCoreApplication::translate("LayoutDialog", "Rasterabstand:", "display");
  // The scale's baseline lies 200 twips above the box bottom (u(4855) = 2913), and its bar starts
  // at u(1500) = 900; the caption is centred vertically on that baseline.
  const double bottom = u(kBoxH - 200), x0 = u(1500);
  surface.CurrentX = u(30);
  surface.CurrentY = bottom - surface.TextHeight(caption) / 2;
  surface.Print(caption);
  if (L.SnapToGrid != 0) {
    // A spacing read from a damaged file stays inside the box.
    const double shown = std::isfinite(L.GridSize) ? L.GridSize * 5 / 3 : 0.0;
    const double len = u(std::clamp(shown, 0.0, kBoxW));
    const double tick = u(60);
    surface.Line(x0, bottom, x0 + len, bottom, kBlack, LineMode::Line);
    surface.Line(x0, bottom - tick, x0, bottom + tick, kBlack, LineMode::Line);
    surface.Line(x0 + len, bottom - tick, x0 + len, bottom + tick, kBlack, LineMode::Line);
  }
}

QImage layoutPreview(const LayoutSettings& layout, int tab, const QString& picture) {
  // A white image the size of the preview box; the surface draws straight onto it through the
  // painter.
  QImage img(kLayoutPreviewW, kLayoutPreviewH, QImage::Format_RGB32);
  img.fill(Qt::white);
  QPainter painter(&img);
  PainterSurface surface(&painter, &img, true, 1.0);
  drawLayoutPreview(surface, layout, tab, picture);
  return img;
}

// ---------------------------------------------------------------- the dialog

frmEinstellungen::frmEinstellungen(Genogram& g, Prompts& prompts, QWidget* parent)
    : QDialog(parent), g_(g), prompts_(prompts), copy_(g.layout) {
  setObjectName(QStringLiteral("frmEinstellungen"));
  setWindowTitle(text("LayoutDialog", "Layout"));
  // The sample picture is written before the tabs are built, so the first preview drawing can
  // already show it.
  writeSamplePicture();
  auto* outer = new QVBoxLayout(this);
  auto* row = new QHBoxLayout;
  previewBox_ = new QLabel(this);
  previewBox_->setObjectName(QStringLiteral("picVorschau"));
  previewBox_->setFixedSize(kLayoutPreviewW, kLayoutPreviewH);
  previewBox_->setFrameShape(QFrame::Box);
  row->addWidget(previewBox_, 0, Qt::AlignTop);
  tabs_ = new QTabWidget(this);
  tabs_->setObjectName(QStringLiteral("tabLayout"));
  // Every tab caption stays in sight.
  tabs_->setUsesScrollButtons(false);
  tabs_->setElideMode(Qt::ElideNone);
  tabs_->addTab(namesTab(), text("LayoutDialog", "Personen (Namen und Daten)"));
  tabs_->addTab(featuresTab(), text("LayoutDialog", "Personen (Besonderheiten)"));
  tabs_->addTab(generalTab(), text("LayoutDialog", "Personen (Allgemein)"));
  tabs_->addTab(partnershipsTab(), text("LayoutDialog", "Beziehungen"));
  tabs_->addTab(parenthoodsTab(), text("LayoutDialog", "Elternschaften"));
  row->addWidget(tabs_, 1);
  outer->addLayout(row);

  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  auto* ok = new QPushButton(text("LayoutDialog", "OK"), this);
  ok->setObjectName(QStringLiteral("cmdOK"));
  ok->setDefault(true);
  auto* cancel = new QPushButton(text("LayoutDialog", "Abbrechen"), this);
  cancel->setObjectName(QStringLiteral("cmdAbbrechen"));
  cancel->setAutoDefault(false);
  auto* apply = new QPushButton(text("LayoutDialog", "Übernehmen"), this);
  apply->setObjectName(QStringLiteral("cmdÜbernehmen"));
  apply->setAutoDefault(false);
  buttons->addWidget(ok);
  buttons->addWidget(cancel);
  buttons->addWidget(apply);
  outer->addLayout(buttons);
  connect(ok, &QPushButton::clicked, this, &frmEinstellungen::cmdOK_Click);
  connect(cancel, &QPushButton::clicked, this, &frmEinstellungen::cmdAbbrechen_Click);
  connect(apply, &QPushButton::clicked, this, &frmEinstellungen::cmdUebernehmen_Click);
  // Switching tabs redraws the preview, because each tab has its own sample.
  connect(tabs_, &QTabWidget::currentChanged, this, [this] { PersonenZeichnen(); });

  // PersonenZeichnen does nothing until this point, so controls set while the tabs were being
  // built cause no drawing before the dialog is complete.
  ready_ = true;
  // The dialog opens on the general tab; open() may switch to another tab afterwards.
  tabs_->setCurrentIndex(kTabGeneral);
  PersonenZeichnen();
}

frmEinstellungen::~frmEinstellungen() = default;

void frmEinstellungen::writeSamplePicture() {
  // The temporary PNG stays open in picture_ for the dialog's life. If opening, saving or flushing
  // fails, picturePath_ stays empty.
  picture_.setFileTemplate(QDir::temp().filePath(QStringLiteral("kinscribe-layout-sample-XXXXXX.png")));
  if (picture_.open() && samplePicture().save(&picture_, "PNG") && picture_.flush())
    picturePath_ = picture_.fileName();
}

void frmEinstellungen::PersonenZeichnen() {
  if (!ready_) return;
  // The preview is always drawn from copy_, so it shows edits the document has not taken yet; the
  // current tab chooses the sample.
  preview_ = layoutPreview(copy_, tabs_->currentIndex(), picturePath_);
  previewBox_->setPixmap(QPixmap::fromImage(preview_));
}

void frmEinstellungen::cmdOK_Click() {
  ::takeLayout(g_, copy_);
  accept();
}

void frmEinstellungen::cmdUebernehmen_Click() {
  ::takeLayout(g_, copy_);
  g_.window().redraw();
}

// The zero timer does the selection only after the focus event has been handled, so the selection
// is made once the box has the focus.
bool frmEinstellungen::eventFilter(QObject* o, QEvent* e) {
  // Entering a text box selects its whole text.
  if (e->type() == QEvent::FocusIn)
    if (auto* edit = qobject_cast<QLineEdit*>(o)) QTimer::singleShot(0, edit, &QLineEdit::selectAll);
  return QDialog::eventFilter(o, e);
}

void frmEinstellungen::open(Genogram& g, Prompts& prompts, QWidget* parent, int tab) {
  frmEinstellungen d(g, prompts, parent);
  // The tab is set after construction, and the currentChanged connection redraws the preview for
  // it. If the tab is the general tab, no change is signalled and the preview drawn by the
  // constructor stays.
  d.tabs_->setCurrentIndex(tab);
  d.exec();
}

// ---------------------------------------------------------------- control makers

QPushButton* frmEinstellungen::fontButton(FontSpec LayoutSettings::*font, const char* name,
                                          QWidget* parent) {
  // Each maker takes a member pointer into LayoutSettings, so one function serves every field of
  // its kind; the handlers edit only copy_.
  auto* b = new QPushButton(text("LayoutDialog", "Schrift..."), parent);
  b->setObjectName(QString::fromUtf8(name));
  b->setAutoDefault(false);
  connect(b, &QPushButton::clicked, this, [this, font] {
    // The font dialog works on a local copy, so cancelling it leaves copy_ as it was.
    FontSpec f = copy_.*font;
    if (!chooseFont(this, f)) return;
    copy_.*font = f;
    PersonenZeichnen();
  });
  return b;
}

QPushButton* frmEinstellungen::colorButton(const QString& caption, Variant LayoutSettings::*color,
                                           const char* name, QWidget* parent) {
  auto* b = new QPushButton(caption, parent);
  b->setObjectName(QString::fromUtf8(name));
  b->setAutoDefault(false);
  connect(b, &QPushButton::clicked, this, [this, color] {
    // FarbeWaehlen returns nothing on cancel, and copy_ then keeps its colour.
    auto c = FarbeWaehlen(this, (copy_.*color).toLong());
    if (!c) return;
    copy_.*color = Variant::longValue(*c);
    PersonenZeichnen();
  });
  return b;
}

QComboBox* frmEinstellungen::widthList(int max, quint8 LayoutSettings::*width, const char* name,
                                       QWidget* parent) {
  QComboBox* c = numberList(1, max, parent);
  c->setObjectName(QString::fromUtf8(name));
  // Entry i stands for width i + 1. A stored width outside 1..max selects the nearest end; for
  // example, 0 selects 1, and 9 with max 5 selects 5.
  c->setCurrentIndex(std::clamp(int(copy_.*width) - 1, 0, max - 1));
  connect(c, &QComboBox::currentIndexChanged, this, [this, width](int i) {
    // An index of −1 means no entry is selected, and it leaves the width alone.
    if (i < 0) return;
    copy_.*width = quint8(i + 1);
    PersonenZeichnen();
  });
  return c;
}

QCheckBox* frmEinstellungen::flagBox(const QString& caption, Flag LayoutSettings::*flag,
                                     const char* name, QWidget* parent) {
  auto* c = new QCheckBox(caption, parent);
  c->setObjectName(QString::fromUtf8(name));
  c->setChecked(copy_.*flag != 0);
  connect(c, &QCheckBox::toggled, this, [this, flag](bool on) {
    copy_.*flag = on ? kTrue : kFalse;
    PersonenZeichnen();
  });
  return c;
}

QRadioButton* frmEinstellungen::option(const QString& caption, quint8 LayoutSettings::*field,
                                       int value, const char* name, QWidget* parent) {
  auto* r = new QRadioButton(caption, parent);
  r->setObjectName(QString::fromUtf8(name));
  // The button starts checked when the field already holds its value; a value that no button has
  // leaves all of them unchecked.
  r->setChecked(copy_.*field == value);
  connect(r, &QRadioButton::toggled, this, [this, field, value](bool on) {
    // Checking one button unchecks its neighbour in the frame, which also sends toggled; only the
    // button turned on writes the field.
    if (!on) return;
    copy_.*field = quint8(value);
    PersonenZeichnen();
  });
  return r;
}

QPushButton* frmEinstellungen::autoformatButton(int kind, const char* name, QWidget* parent) {
  auto* b = new QPushButton(text("LayoutDialog", "Autoformat..."), parent);
  b->setObjectName(QString::fromUtf8(name));
  b->setAutoDefault(false);
  connect(b, &QPushButton::clicked, this,
          [this, kind] { autoformat(g_, prompts_, AutoformatKind(kind), copy_); });
  return b;
}

QLineEdit* frmEinstellungen::textBox(const char* name, QWidget* parent) {
  auto* t = new QLineEdit(parent);
  t->setObjectName(QString::fromUtf8(name));
  // Routes the box's focus events through eventFilter, which selects its whole text.
  t->installEventFilter(this);
  return t;
}

// ---------------------------------------------------------------- tabs

namespace {
// The option buttons of one frame exclude each other, not those of the next.
QGroupBox* frame(const QString& caption, const char* name, QWidget* parent) {
  auto* f = new QGroupBox(caption, parent);
  f->setObjectName(QString::fromUtf8(name));
  return f;
}
}  // namespace

QWidget* frmEinstellungen::namesTab() {
  auto* w = new QWidget;
  auto* lay = new QVBoxLayout(w);
  // Builds one frame's row: the first count position options (0 above, 1 below, 2 in the symbol),
  // with object names such as optVornameOben, then a stretch and the font button. The row is
  // returned so that callers can insert widgets into it.
  auto positions = [&](QWidget* f, quint8 LayoutSettings::*field, const char* prefix, int count,
                       FontSpec LayoutSettings::*font, const char* fontName) {
    auto* row = new QHBoxLayout(f);
    const char* captions[] = {QT_TRANSLATE_NOOP("LayoutDialog", "oberhalb"),
                              QT_TRANSLATE_NOOP("LayoutDialog", "unterhalb"),
                              QT_TRANSLATE_NOOP("LayoutDialog", "im Symbol")};
    const char* suffixes[] = {"Oben", "Unten", "ImSymbol"};
    for (int i = 0; i < count; ++i) {
      const QByteArray name = QByteArray(prefix) + suffixes[i];
      row->addWidget(option(text("LayoutDialog", captions[i]), field, i, name.constData(), f));
    }
    row->addStretch();
    row->addWidget(fontButton(font, fontName, f));
    return row;
  };
  auto* first = frame(text("LayoutDialog", "Vorname"), "fraVorname", w);
  positions(first, &LayoutSettings::FirstNamePosition, "optVorname", 3, &LayoutSettings::FirstNameFont,
            "cmdSchriftVorname");
  lay->addWidget(first);
  auto* surname = frame(text("LayoutDialog", "Familienname"), "fraFamilienname", w);
  positions(surname, &LayoutSettings::SurnamePosition, "optName", 2, &LayoutSettings::SurnameFont,
            "cmdSchriftName");
  lay->addWidget(surname);
  auto* birth = frame(text("LayoutDialog", "Geburtsname"), "fraGeburtsname", w);
  QHBoxLayout* birthRow = positions(birth, &LayoutSettings::BirthNamePosition, "optGeburtsname", 2,
                                    &LayoutSettings::BirthNameFont, "cmdSchriftGeburtsname");
  QLineEdit* prefix = textBox("txtGeburtsname", birth);
  prefix->setText(copy_.BirthNamePrefix);
  prefix->setMaximumWidth(80);
  // The label and the box go after the two options and before the stretch, so they sit between the
  // options and the font button.
  birthRow->insertWidget(2, new QLabel(text("LayoutDialog", "Text:"), birth));
  birthRow->insertWidget(3, prefix);
  // textEdited fires only for the user's typing, not for the setText above.
  connect(prefix, &QLineEdit::textEdited, this, [this](const QString& t) {
    copy_.BirthNamePrefix = t;
    PersonenZeichnen();
  });
  lay->addWidget(birth);
  auto* dates = frame(text("LayoutDialog", "Geburts- und Sterbedatum"), "fraDaten", w);
  auto* datesLay = new QVBoxLayout(dates);
  // The frame's own layout is vertical, so the position row gets a widget of its own to carry the
  // horizontal layout that positions makes, with its margins removed.
  auto* datesRow = new QWidget(dates);
  positions(datesRow, &LayoutSettings::DatesPosition, "optDaten", 3,
            &LayoutSettings::DatesFont, "cmdSchriftDaten");
  datesRow->layout()->setContentsMargins(0, 0, 0, 0);
  datesLay->addWidget(datesRow);
  // The disambiguation "person dates" keeps this caption's translation separate from the
  // partnership tab's identical caption.
  datesLay->addWidget(flagBox(QCoreApplication::translate("LayoutDialog", "nur Jahreszahlen anzeigen", "person dates"),
                              &LayoutSettings::YearsOnly, "chkNurJahre", dates));
  datesLay->addWidget(flagBox(text("LayoutDialog", "Symbole von Verstorbenen durchkreuzt anzeigen"),
                              &LayoutSettings::CrossDeceased, "chkDurchkreuzt", dates));
  lay->addWidget(dates);
  auto* age = frame(text("LayoutDialog", "Alter in Jahren"), "fraAlter", w);
  auto* ageRow = new QHBoxLayout(age);
  // These are values 0 and 1 of AgePosition; the preview's father is always drawn with 1.
  ageRow->addWidget(option(text("LayoutDialog", "im Symbol anzeigen"), &LayoutSettings::AgePosition, 0,
                           "optAlterImSymbol", age));
  ageRow->addWidget(option(text("LayoutDialog", "nicht anzeigen"), &LayoutSettings::AgePosition, 1,
                           "optAlterNicht", age));
  ageRow->addStretch();
  ageRow->addWidget(fontButton(&LayoutSettings::AgeFont, "cmdSchriftAlter", age));
  lay->addWidget(age);
  lay->addStretch();
  return w;
}

QWidget* frmEinstellungen::featuresTab() {
  auto* w = new QWidget;
  auto* lay = new QVBoxLayout(w);
  auto* f = frame(text("LayoutDialog", "Besonderheiten der Personen"), "fraBesonderheiten", w);
  auto* grid = new QGridLayout(f);
  grid->addWidget(new QLabel(text("LayoutDialog", "Bezeichnung:"), f), 0, 1);
  grid->addWidget(new QLabel(text("LayoutDialog", "Text/Abkürzung:"), f), 0, 2);
  // Eight rows, one per feature slot. slot is captured by value, so each handler edits its own
  // row.
  for (int i = 0; i < 8; ++i) {
    const auto slot = std::size_t(i);
    grid->addWidget(new QLabel(QStringLiteral("%1.").arg(i + 1), f), i + 1, 0);
    QLineEdit* label = textBox(QStringLiteral("txtBezeichnung%1").arg(i + 1).toUtf8().constData(), f);
    label->setText(copy_.Features[slot].Label);
    QLineEdit* abbr = textBox(QStringLiteral("txtAbkürzung%1").arg(i + 1).toUtf8().constData(), f);
    abbr->setText(copy_.Features[slot].Abbreviation);
    abbr->setMaximumWidth(90);
    connect(label, &QLineEdit::textEdited, this, [this, slot](const QString& t) {
      copy_.Features[slot].Label = t;
      PersonenZeichnen();
    });
    connect(abbr, &QLineEdit::textEdited, this, [this, slot](const QString& t) {
      copy_.Features[slot].Abbreviation = t;
      PersonenZeichnen();
    });
    auto* font = new QPushButton(text("LayoutDialog", "Schrift..."), f);
    font->setObjectName(QStringLiteral("cmdSchriftBesonderheit%1").arg(i + 1));
    font->setAutoDefault(false);
    connect(font, &QPushButton::clicked, this, [this, slot] {
      // Follows the same pattern as fontButton, for a font inside the features array, which a
      // pointer to a member cannot reach.
      FontSpec fs = copy_.Features[slot].Font;
      if (!chooseFont(this, fs)) return;
      copy_.Features[slot].Font = fs;
      PersonenZeichnen();
    });
    grid->addWidget(label, i + 1, 1);
    grid->addWidget(abbr, i + 1, 2);
    grid->addWidget(font, i + 1, 3);
  }
  lay->addWidget(f);
  lay->addWidget(flagBox(text("LayoutDialog", "Besonderheiten im Blocksatz anordnen"),
                         &LayoutSettings::FeaturesJustified, "chkBlocksatz", w));
  lay->addStretch();
  return w;
}

QWidget* frmEinstellungen::generalTab() {
  auto* w = new QWidget;
  auto* lay = new QVBoxLayout(w);
  auto* symbols = frame(text("LayoutDialog", "Symboleigenschaften (Voreinstellung)"), "fraSymbole", w);
  auto* sg = new QGridLayout(symbols);
  sg->addWidget(new QLabel(text("LayoutDialog", "Rahmendicke:"), symbols), 0, 0);
  sg->addWidget(widthList(5, &LayoutSettings::DefaultPersonLineWidth, "cboRahmendicke", symbols), 0, 1);
  sg->addWidget(colorButton(text("LayoutDialog", "Rahmen..."), &LayoutSettings::DefaultPersonForeColor,
                            "cmdRahmen", symbols), 1, 0);
  sg->addWidget(colorButton(text("LayoutDialog", "Fläche..."), &LayoutSettings::DefaultPersonFillColor,
                            "cmdFläche", symbols), 1, 1);
  sg->addWidget(colorButton(text("LayoutDialog", "Fläche 2"), &LayoutSettings::DefaultSecondColor,
                            "cmdFläche2", symbols), 1, 2);
  sg->addWidget(flagBox(text("LayoutDialog", "nur rechteckige Symbole verwenden"),
                        &LayoutSettings::RectanglesOnly, "chkRechteckig", symbols), 2, 0, 1, 3);
  sg->addWidget(autoformatButton(int(AutoformatKind::Symbols), "cmdAutoformatSymbole", symbols), 3, 2);
  lay->addWidget(symbols);

  auto* picture = frame(text("LayoutDialog", "Bild ausrichten (Voreinstellung)"), "fraBild", w);
  auto* pl = new QVBoxLayout(picture);
  pl->addWidget(option(text("LayoutDialog", "links vom Symbol"), &LayoutSettings::DefaultPicturePlacement,
                       0, "optBildLinks", picture));
  pl->addWidget(option(text("LayoutDialog", "anstelle des Symbols"),
                       &LayoutSettings::DefaultPicturePlacement, 1, "optBildAnstelle", picture));
  pl->addWidget(option(text("LayoutDialog", "rechts vom Symbol"), &LayoutSettings::DefaultPicturePlacement,
                       2, "optBildRechts", picture));
  pl->addWidget(flagBox(text("LayoutDialog", "Bild auf Symbolgröße verkleinern"),
                        &LayoutSettings::PictureToSymbolSize, "chkBildVerkleinern", picture));
  lay->addWidget(picture);

  auto* grid = frame(text("LayoutDialog", "Raster"), "fraRaster", w);
  auto* gl = new QHBoxLayout(grid);
  gl->addWidget(flagBox(text("LayoutDialog", "Am Raster ausrichten"), &LayoutSettings::SnapToGrid,
                        "chkRaster", grid));
  gl->addWidget(new QLabel(QCoreApplication::translate("LayoutDialog", "Rasterabstand:", "grid tab"), grid));
  grid_ = textBox("txtRaster", grid);
  grid_->setMaximumWidth(70);
  // The box shows the spacing as gridSpacingText formats it; the preview's grid scale follows each
  // accepted change.
  grid_->setText(gridSpacingText(copy_.GridSize));
  // Only a spacing from 1 to 2000 is taken; anything else keeps the last one.
  connect(grid_, &QLineEdit::textChanged, this, [this](const QString& t) {
    if (auto size = gridSizeFromText(t)) {
      copy_.GridSize = *size;
      PersonenZeichnen();
    }
  });
  gl->addWidget(grid_);
  lay->addWidget(grid);
  lay->addStretch();
  return w;
}

QWidget* frmEinstellungen::partnershipsTab() {
  auto* w = new QWidget;
  auto* lay = new QVBoxLayout(w);
  auto* place = frame(text("LayoutDialog", "Partnerschaftslinie ausrichten"), "fraAusrichten", w);
  auto* pl = new QVBoxLayout(place);
  auto* below = new QRadioButton(text("LayoutDialog", "unterhalb der Personsymbole"), place);
  below->setObjectName(QStringLiteral("optUnterhalb"));
  auto* between = new QRadioButton(text("LayoutDialog", "zwischen den Personsymbolen"), place);
  between->setObjectName(QStringLiteral("optZwischen"));
  (copy_.PartnerLineBelow != 0 ? below : between)->setChecked(true);
  connect(below, &QRadioButton::toggled, this, [this](bool on) {
    copy_.PartnerLineBelow = on ? kTrue : kFalse;
    PersonenZeichnen();
  });
  pl->addWidget(below);
  pl->addWidget(between);
  lay->addWidget(place);

  // Makes one frame per line kind, with the width list, the colour button and the autoformat
  // button in a single row; max is the widest entry of the list.
  auto line = [&](const QString& caption, const char* frameName, const QString& widthCaption, int max,
                  quint8 LayoutSettings::*width, const char* widthName, const QString& colorCaption,
                  Variant LayoutSettings::*color, const char* colorName, AutoformatKind kind,
                  const char* autoName, QWidget* parent) {
    auto* f = frame(caption, frameName, parent);
    auto* g = new QGridLayout(f);
    g->addWidget(new QLabel(widthCaption, f), 0, 0);
    g->addWidget(widthList(max, width, widthName, f), 0, 1);
    g->addWidget(colorButton(colorCaption, color, colorName, f), 0, 2);
    g->addWidget(autoformatButton(int(kind), autoName, f), 0, 3);
    return f;
  };
  lay->addWidget(line(text("LayoutDialog", "Eigenschaften der Partnerschaftslinie (Voreinstellung)"),
                      "fraPartnerLinie", text("LayoutDialog", "Liniendicke:"), 5,
                      &LayoutSettings::DefaultPartnerLineWidth, "cboPartnerDicke",
                      text("LayoutDialog", "Linienfarbe..."), &LayoutSettings::DefaultPartnerLineColor,
                      "cmdPartnerFarbe", AutoformatKind::Partnerships, "cmdAutoformatPartner", w));
  // Arrows and household lines allow widths up to 8; partnership lines allow up to 5.
  lay->addWidget(line(text("LayoutDialog", "Eigenschaften des Beziehungspfeils (Voreinstellung)"),
                      "fraPfeil", text("LayoutDialog", "Pfeildicke:"), 8, &LayoutSettings::DefaultArrowWidth,
                      "cboPfeilDicke", text("LayoutDialog", "Pfeilfarbe..."),
                      &LayoutSettings::DefaultArrowColor, "cmdPfeilFarbe", AutoformatKind::Arrows,
                      "cmdAutoformatPfeil", w));
  lay->addWidget(line(text("LayoutDialog", "Linieneigenschaften (Haushaltszugehörigkeiten)"), "fraLinie",
                      text("LayoutDialog", "Liniendicke:"), 8, &LayoutSettings::DefaultLineWidth,
                      "cboLinienDicke", text("LayoutDialog", "Linienfarbe..."),
                      &LayoutSettings::DefaultLineColor, "cmdLinienFarbe", AutoformatKind::FreeLines,
                      "cmdAutoformatLinien", w));
  auto* dates = frame(text("LayoutDialog", "Daten zur Partnerschaft"), "fraPartnerDaten", w);
  auto* dl = new QHBoxLayout(dates);
  dl->addWidget(flagBox(QCoreApplication::translate("LayoutDialog", "nur Jahreszahlen anzeigen", "partnership dates"),
                        &LayoutSettings::PartnerYearsOnly, "chkPartnerNurJahre", dates));
  dl->addStretch();
  dl->addWidget(fontButton(&LayoutSettings::PartnershipFont, "cmdSchriftPartner", dates));
  lay->addWidget(dates);
  lay->addStretch();
  return w;
}

QWidget* frmEinstellungen::parenthoodsTab() {
  auto* w = new QWidget;
  auto* lay = new QVBoxLayout(w);
  auto* data = frame(text("LayoutDialog", "Daten zur Elternschaft"), "fraElternDaten", w);
  auto* dl = new QHBoxLayout(data);
  dl->addStretch();
  dl->addWidget(fontButton(&LayoutSettings::ParenthoodFont, "cmdSchriftEltern", data));
  lay->addWidget(data);
  auto* f = frame(text("LayoutDialog", "Eigenschaften der Kindschaftslinie (Voreinstellung)"),
                  "fraKinderLinie", w);
  auto* g = new QGridLayout(f);
  g->addWidget(new QLabel(text("LayoutDialog", "Liniendicke:"), f), 0, 0);
  g->addWidget(widthList(5, &LayoutSettings::DefaultChildLineWidth, "cboKinderDicke", f), 0, 1);
  g->addWidget(colorButton(text("LayoutDialog", "Linienfarbe..."), &LayoutSettings::DefaultChildLineColor,
                           "cmdKinderFarbe", f), 0, 2);
  g->addWidget(autoformatButton(int(AutoformatKind::ChildLines), "cmdAutoformatKinder", f), 0, 3);
  lay->addWidget(f);
  lay->addStretch();
  return w;
}
