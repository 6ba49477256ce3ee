/*
 * Edits one partnership record: the partnership line, the relationship arrow, twins, hinted
 * children, dates and comments, with a live preview. The constructor builds both tabs, fills them
 * from `copy_` through `load()`, and only then connects the handlers, so filling the controls
 * writes nothing back. Each handler writes its control into `copy_` and most of them call
 * `updateEnabled()` and `redrawPreview()`. The preview is drawn by `drawPartnershipPreview` on a
 * surface scaled to 3135 × 1095 units. "OK" hands `copy_` to `e_.g.CurrentPartnership`, while
 * cancel and delete leave it unwritten.
 */
#include "dialogs/partnership_dialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>
#include <cmath>

#include "dialogs/dialog_support.h"
#include "document/helpers.h"
#include "render/drawing_surface.h"

namespace {

// Preview size in drawing units. At 15 units to the pixel this gives the 209 × 73 label set in the
// constructor.
constexpr double kBoxW = 3135, kBoxH = 1095;

// Looks up a caption in this dialog's "PartnershipDialog" context, through `text()`.
QString pd(const char* s) { return text("PartnershipDialog", s); }

// Creates a named check box owned by `parent`. The object name lets the widget be found later with
// `findChild`.
QCheckBox* check(const QString& caption, const char* name, QWidget* parent) {
  auto* c = new QCheckBox(caption, parent);
  c->setObjectName(QString::fromUtf8(name));
  return c;
}
// Creates a named, empty line edit owned by `parent`.
QLineEdit* edit(const char* name, QWidget* parent) {
  auto* l = new QLineEdit(parent);
  l->setObjectName(QString::fromUtf8(name));
  return l;
}

// 60-unit dashes every 150 units, or one solid stroke.
void segment(DrawingSurface& s, double x1, double y1, double x2, double y2, bool dashed) {
  // A solid stroke is one `Line` call. Dashed strokes are split up along the unit vector of the
  // segment.
  if (!dashed) {
    s.Line(x1, y1, x2, y2);
    return;
  }
  const double len = std::hypot(x2 - x1, y2 - y1);
  // A zero-length segment returns here, before the division by `len`.
  if (len <= 0) return;
  const double ux = (x2 - x1) / len, uy = (y2 - y1) / len;
  // The dash start advances by 150 and each dash is 60 long, leaving 90-unit gaps. For `len` 400
  // the dashes are 0–60, 150–210 and 300–360. `std::min` clips a last dash that would overrun the
  // end.
  for (double d = 0; d < len; d += 150) {
    const double e = std::min(len, d + 60);
    s.Line(x1 + ux * d, y1 + uy * d, x1 + ux * e, y1 + uy * e);
  }
}

}  // namespace

// Draws the arrow, then the partnership line, in the 3135 × 1095 preview box. `hinted` is the
// number of child ticks under the partnership line.
void drawPartnershipPreview(DrawingSurface& s, const PartnershipRecord& r, bool arrowTicked,
                            bool partnershipTicked, bool married, int hinted) {
  s.Cls();
  s.DrawStyle = 0;
  const double w = r.ArrowWidth;
  // The arrow's centre line: 1095 / 2 − 90 = 457.5.
  const double m = kBoxH / 2 - 90;
  // The arrow ends are pulled in by 7.5 units per width step. For `ArrowWidth` 1: `x0` = 207.5,
  // `x1` = 2927.5, and `L` = 2720.
  const double x0 = 200 + 7.5 * w, x1 = kBoxW - 7.5 * w - 200, L = x1 - x0, sp = 90;
  // Nothing of the arrow is drawn unless its box is ticked and at least one flag bit is set.
  if (arrowTicked && r.ArrowFlags != 0) {
    s.ForeColor = r.ArrowColor.toLong();
    s.DrawWidth = int(w);
    // Flag 4 adds a zigzag, about two peaks per 270 units. For `L` 2720: n = floor(5440 / 270) =
    // 20 and `step` = 136. Vertices sit at `x0` + 68 + k·136, alternating 135 above and below `m`,
    // and a last stroke returns to (`x1`, `m`).
    if (r.ArrowFlags & 4) {
      const int n = std::max(1, int(std::floor(2 * L / 270)));
      const double step = L / n;
      double px = x0, py = m;
      for (int k = 0; k < n; ++k) {
        const double nx = x0 + step / 2 + k * step, ny = (k % 2 == 0) ? m - 135 : m + 135;
        s.Line(px, py, nx, ny);
        px = nx;
        py = ny;
      }
      s.Line(px, py, x1, m);
    }
    // `ArrowLines` (0–3) parallel lines, 90 apart and centred on `m`. For 3 lines, `y` is `m` −
    // 90, `m` and `m` + 90. Flag 2 makes them dashed.
    const int count = r.ArrowLines;
    const bool distant = (r.ArrowFlags & 2) != 0;
    const double mid = x0 + L / 2, gap = 45 + 7.5 * w;
    for (int i = 0; i < count; ++i) {
      const double y = m - sp * (count - 1) / 2.0 + sp * i;
      // Each present arrowhead shortens its end of the lines by 90 units.
      const double a = x0 + sp * r.ArrowHead1, b = x1 - sp * r.ArrowHead2;
      // With `SeveredKind` 1 every line is broken. With 0 the first line stays whole and only the
      // others are broken.
      const bool broken = r.ArrowSevered && (r.SeveredKind == 1 || i > 0);
      if (!broken) {
        segment(s, a, y, b, y, distant);
        continue;
      }
      // A broken line leaves a gap of 45 + 7.5·w on each side of the midpoint. The gap is closed
      // by two vertical bars from `m` + 180 up to `m`, or up to `m` − 180 for `SeveredKind` 1.
      segment(s, a, y, mid - gap, y, distant);
      segment(s, mid + gap, y, b, y, distant);
      const double top = r.SeveredKind == 0 ? m : m - 180;
      s.Line(mid - gap, m + 180, mid - gap, top);
      s.Line(mid + gap, m + 180, mid + gap, top);
    }
    // Arrowhead size grows with the line count and width. For 3 lines at width 1: d = 3.5·45 + 7.5
    // = 165, giving two 45° strokes from each tip.
    const double d = (count + 0.5) * 45 + 7.5 * w;
    if (r.ArrowHead1) {
      s.Line(x0, m, x0 + d, m - d);
      s.Line(x0, m, x0 + d, m + d);
    }
    if (r.ArrowHead2) {
      s.Line(x1, m, x1 - d, m - d);
      s.Line(x1, m, x1 - d, m + d);
    }
    // The circle of radius 270 at the midpoint is drawn only for a severed arrow that is also
    // marked concealed.
    if (r.Concealed && r.ArrowSevered) {
      s.FillStyle = 1;
      s.Circle(mid, m, 270);
    }
  }
  // The partnership line is drawn at y 720, solid when married and dashed otherwise. It uses the
  // record's own colour and width.
  if (partnershipTicked) {
    s.ForeColor = r.ForeColor.toLong();
    s.DrawWidth = r.LineWidth;
    segment(s, 120, 720, 3000, 720, !married);
    // Child ticks are 240 apart and centred on the box. For `hinted` 3 they fall at x 1327.5,
    // 1567.5 and 1807.5, each running from 720 down to 960.
    for (int j = 1; j <= hinted; ++j) {
      const double x = kBoxW / 2 - (120.0 * hinted - 120) + 240.0 * (j - 1);
      s.Line(x, 720, x, 960);
    }
  }
}

// `copy_` starts as the document's current partnership. The labels of the two persons and the
// arrowhead captions come from `t`.
frmBeziehungNeu::frmBeziehungNeu(Editing& e, const PartnershipDialogTexts& t, bool deleteEnabled,
                                 QWidget* parent)
    : QDialog(parent), e_(e), copy_(e.g.CurrentPartnership) {
  // `CustomizeWindowHint` with only `WindowTitleHint` keeps the title bar but drops the default
  // window buttons.
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
  setWindowTitle(pd("Eingabedialog: Partnerschaft und Beziehung"));
  auto* top = new QHBoxLayout(this);

  // Left: the switches, the preview and the buttons.
  auto* left = new QVBoxLayout;
  partnership_ = check(pd("Partnerschaft"), "chkPartnerschaft", this);
  arrow_ = check(pd("Beziehungspfeil"), "chkPfeil", this);
  twins1_ = check(pd("Zweieiige Zwillinge"), "chkZweieiig", this);
  twins2_ = check(pd("Eineiige Zwillinge"), "chkEineiig", this);
  for (QWidget* w : {static_cast<QWidget*>(partnership_), static_cast<QWidget*>(arrow_),
                     static_cast<QWidget*>(twins1_), static_cast<QWidget*>(twins2_)})
    left->addWidget(w);
  auto* hintRow = new QHBoxLayout;
  hintedLabel_ = new QLabel(pd("Kinder andeuten:"), this);
  // The index of this 0–20 list is used directly as the count of hinted children.
  hinted_ = numberList(0, 20, this);
  hinted_->setObjectName(QStringLiteral("cboKinder"));
  hintRow->addWidget(hintedLabel_);
  hintRow->addWidget(hinted_);
  left->addLayout(hintRow);
  left->addStretch();
  left->addWidget(new QLabel(pd("Vorschau"), this));
  previewBox_ = new QLabel(this);
  previewBox_->setObjectName(QStringLiteral("picVorschau"));
  previewBox_->setFixedSize(int(kBoxW / 15), int(kBoxH / 15));
  previewBox_->setFrameShape(QFrame::Box);
  left->addWidget(previewBox_);
  auto* buttons = new QHBoxLayout;
  ok_ = new QPushButton(text("Strings", "OK"), this);
  ok_->setObjectName(QStringLiteral("BOK"));
  ok_->setDefault(true);
  auto* cancel = new QPushButton(text("Strings", "Abbrechen"), this);
  cancel->setObjectName(QStringLiteral("BAbbrechen"));
  auto* del = new QPushButton(text("Strings", "Löschen"), this);
  del->setObjectName(QStringLiteral("BLöschen"));
  del->setEnabled(deleteEnabled);
  // No button is auto-default, so moving focus between them does not move the default. Enter stays
  // with "OK", except while the arrow comment has focus.
  for (QPushButton* b : {ok_, cancel, del}) {
    b->setAutoDefault(false);
    buttons->addWidget(b);
  }
  left->addLayout(buttons);
  top->addLayout(left);

  // Right: the two tabs.
  tabs_ = new QTabWidget(this);
  tabs_->setObjectName(QStringLiteral("tabs"));
  auto* pTab = new QWidget;
  auto* pg = new QGridLayout(pTab);
  auto* p1 = new QLabel(t.person1, pTab);
  p1->setObjectName(QStringLiteral("lblPerson1"));
  p1->setFrameShape(QFrame::Box);
  auto* p2 = new QLabel(t.person2, pTab);
  p2->setObjectName(QStringLiteral("lblPerson2"));
  p2->setFrameShape(QFrame::Box);
  pg->addWidget(p1, 0, 0, 1, 3);
  pg->addWidget(new QLabel(text("Strings", "und"), pTab), 1, 0);
  pg->addWidget(p2, 2, 0, 1, 3);
  pg->addWidget(new QLabel(text("Strings", "sind"), pTab), 3, 0);
  friends_ = new QRadioButton(pd("... befreundet"), pTab);
  friends_->setObjectName(QStringLiteral("optBefreundet"));
  married_ = new QRadioButton(pd("... verheiratet"), pTab);
  married_->setObjectName(QStringLiteral("optVerheiratet"));
  since_ = edit("txtSeit", pTab);
  marriage_ = edit("txtHeirat", pTab);
  separated_ = check(pd("... getrennt"), "chkGetrennt", pTab);
  divorced_ = check(pd("... geschieden"), "chkGeschieden", pTab);
  separation_ = edit("txtTrennung", pTab);
  divorce_ = edit("txtScheidung", pTab);
  // Rows 4–7 each pair an option or box with a "seit:" label and its date field.
  int row = 4;
  for (auto [w, date] : {std::pair<QWidget*, QLineEdit*>{friends_, since_}, {married_, marriage_},
                         {separated_, separation_}, {divorced_, divorce_}}) {
    pg->addWidget(w, row, 0);
    pg->addWidget(new QLabel(pd("seit:"), pTab), row, 1);
    pg->addWidget(date, row, 2);
    ++row;
  }
  pg->addWidget(new QLabel(pd(QT_TRANSLATE_NOOP("PartnershipDialog", "Kommentar:")), pTab), row, 0);
  comment_ = edit("txtKommentar", pTab);
  pg->addWidget(comment_, row++, 1, 1, 2);
  pg->addWidget(new QLabel(text("Strings", "Liniendicke:"), pTab), row, 0);
  width_ = numberList(1, 5, pTab);
  width_->setObjectName(QStringLiteral("lstDicke"));
  pg->addWidget(width_, row, 1);
  color_ = new QPushButton(text("Strings", "Linienfarbe..."), pTab);
  color_->setObjectName(QStringLiteral("cmdFarbe"));
  color_->setAutoDefault(false);
  pg->addWidget(color_, row, 2);
  // The stretch row below the last control keeps the grid packed at the top of the tab.
  pg->setRowStretch(row + 1, 1);
  tabs_->addTab(pTab, pd("Partnerschaft"));

  auto* aTab = new QWidget;
  auto* ag = new QGridLayout(aTab);
  ag->addWidget(new QLabel(pd("Anzahl der Linien:"), aTab), 0, 0);
  // The index of this list is the line count, 0–3. For the width lists, the index plus one is the
  // width.
  lines_ = numberList(0, 3, aTab);
  lines_->setObjectName(QStringLiteral("lstLinien"));
  ag->addWidget(lines_, 0, 1);
  head1_ = check(t.arrowTo1, "chkPfeil1", aTab);
  head2_ = check(t.arrowTo2, "chkPfeil2", aTab);
  distant_ = check(pd("distanziert (gepunktet)"), "chkDistanziert", aTab);
  conflict_ = check(pd("konflikthaft (gezackt)"), "chkKonflikt", aTab);
  severed_ = check(pd("gestört (unterbrochen)"), "chkGestoert", aTab);
  concealed_ = check(pd("verdeckt/vermutet (Kreis)"), "chkVerdeckt", aTab);
  partly_ = new QRadioButton(pd("teilweise"), aTab);
  partly_->setObjectName(QStringLiteral("optTeilweise"));
  completely_ = new QRadioButton(pd("vollständig"), aTab);
  completely_->setObjectName(QStringLiteral("optVollstaendig"));
  ag->addWidget(head1_, 1, 0, 1, 2);
  ag->addWidget(head2_, 2, 0, 1, 2);
  ag->addWidget(distant_, 3, 0, 1, 2);
  ag->addWidget(conflict_, 4, 0, 1, 2);
  ag->addWidget(severed_, 5, 0, 1, 2);
  ag->addWidget(concealed_, 6, 0, 1, 2);
  auto* kinds = new QHBoxLayout;
  kinds->addWidget(partly_);
  kinds->addWidget(completely_);
  ag->addLayout(kinds, 7, 0, 1, 2);
  ag->addWidget(new QLabel(pd(QT_TRANSLATE_NOOP("PartnershipDialog", "Kommentar:")), aTab), 8, 0);
  arrowComment_ = new QPlainTextEdit(aTab);
  arrowComment_->setObjectName(QStringLiteral("txtPfeilKommentar"));
  arrowComment_->setFixedHeight(60);
  // The filter lets `eventFilter` change the default button while this multi-line field has focus.
  arrowComment_->installEventFilter(this);
  ag->addWidget(arrowComment_, 9, 0, 1, 2);
  ag->addWidget(new QLabel(text("Strings", "Liniendicke:"), aTab), 10, 0);
  arrowWidth_ = numberList(1, 8, aTab);
  arrowWidth_->setObjectName(QStringLiteral("lstPfeilDicke"));
  ag->addWidget(arrowWidth_, 10, 1);
  arrowColor_ = new QPushButton(text("Strings", "Linienfarbe..."), aTab);
  arrowColor_->setObjectName(QStringLiteral("cmdPfeilFarbe"));
  arrowColor_->setAutoDefault(false);
  ag->addWidget(arrowColor_, 11, 1);
  tabs_->addTab(aTab, pd("Beziehungspfeil"));
  top->addWidget(tabs_);

  // `load()` must run before the `connect` calls below. Otherwise filling the controls would fire
  // the write handlers.
  load();

  // Every change writes into the working copy and redraws the preview.
  auto changed = [this] {
    updateEnabled();
    redrawPreview();
  };
  connect(partnership_, &QCheckBox::toggled, this, [this, changed](bool on) {
    writeKind();
    if (on) tabs_->setCurrentIndex(0);
    changed();
  });
  auto radio = [this, changed](bool on) {
    // `toggled` fires for both buttons of the pair. Acting only on the one turned on writes the
    // kind once.
    if (!on || loading_) return;
    // The option writes the kind; whether there is a partnership line stays
    // with the "Partnerschaft" box.
    copy_.Kind = Variant::string((friends_->isChecked() ? QStringLiteral("P") : QStringLiteral("E")) + twinDigit());
    changed();
  };
  connect(friends_, &QRadioButton::toggled, this, radio);
  connect(married_, &QRadioButton::toggled, this, radio);
  auto twin = [this, changed](QCheckBox* self, QCheckBox* other, bool on) {
    // The two twin boxes exclude each other. The blocker unticks the other box without running its
    // handler, so the kind is written once, by this call.
    if (on && other->isChecked()) {
      QSignalBlocker b(other);
      other->setChecked(false);
    }
    writeKind();
    changed();
  };
  connect(twins1_, &QCheckBox::toggled, this, [this, twin](bool on) { twin(twins1_, twins2_, on); });
  connect(twins2_, &QCheckBox::toggled, this, [this, twin](bool on) { twin(twins2_, twins1_, on); });
  connect(hinted_, &QComboBox::currentIndexChanged, this, [this, changed](int i) {
    int n, h;
    // Keeps the first count parsed from `ChildCounts` and replaces the hinted count with the new
    // index.
    parseChildCounts(copy_.ChildCounts, &n, &h);
    copy_.ChildCounts = Variant::string(childCountsText(n, i));
    changed();
  });
  auto separation = [this, changed] {
    // Separation is the number of ticked boxes: 0, 1 or 2. `load()` turns 2 back into both boxes
    // ticked.
    copy_.Separation = Variant::integer(qint16(separated_->isChecked() + divorced_->isChecked()));
    changed();
  };
  connect(separated_, &QCheckBox::toggled, this, separation);
  connect(divorced_, &QCheckBox::toggled, this, [this, separation](bool on) {
    // Ticking "geschieden" also ticks "getrennt", silently, so that `separation()` runs once and
    // stores 2.
    if (on && !separated_->isChecked()) {
      QSignalBlocker b(separated_);
      separated_->setChecked(true);
    }
    separation();
  });
  // Date fields only update the copy. The preview does not show dates, so they skip `changed`.
  connect(since_, &QLineEdit::textChanged, this, [this](const QString& s) { copy_.SinceDate = s; });
  connect(marriage_, &QLineEdit::textChanged, this, [this](const QString& s) { copy_.MarriageDate = s; });
  connect(separation_, &QLineEdit::textChanged, this, [this](const QString& s) { copy_.SeparationDate = s; });
  connect(divorce_, &QLineEdit::textChanged, this, [this](const QString& s) { copy_.DivorceDate = s; });
  // Both boxes share the one comment field of the record; the
  // limit comes first, so the record takes the text it leaves.
  const auto storedComment = [this] {
    // Measures the stored form: the first part, then "#$#" (3 characters) and the arrow text. Each
    // newline grows by 3 because it is stored as "<br>".
    const QString arrow = arrowComment_->toPlainText();
    return storedTextLength(comment_->text()) +
           (arrow.isEmpty() ? 0 : 3 + storedTextLength(arrow) + 3 * arrow.count(QLatin1Char('\n')));
  };
  limitStoredText(comment_, storedComment);
  limitStoredText(arrowComment_, storedComment);
  connect(comment_, &QLineEdit::textChanged, this, [this] { writeComment(); });
  connect(arrowComment_, &QPlainTextEdit::textChanged, this, [this] { writeComment(); });
  connect(width_, &QComboBox::currentIndexChanged, this, [this, changed](int i) {
    copy_.LineWidth = quint8(i + 1);
    changed();
  });
  connect(color_, &QPushButton::clicked, this, [this, changed] {
    // A colour is stored only when `FarbeWaehlen` returns one. The preview is redrawn either way.
    if (auto c = FarbeWaehlen(this, copy_.ForeColor.toLong())) copy_.ForeColor = Variant::longValue(*c);
    changed();
  });
  connect(arrow_, &QCheckBox::toggled, this, [this, changed](bool on) {
    writeArrowFlags();
    if (on) tabs_->setCurrentIndex(1);
    changed();
  });
  connect(distant_, &QCheckBox::toggled, this, [this, changed] {
    writeArrowFlags();
    changed();
  });
  connect(conflict_, &QCheckBox::toggled, this, [this, changed] {
    writeArrowFlags();
    changed();
  });
  connect(head1_, &QCheckBox::toggled, this, [this, changed](bool on) {
    copy_.ArrowHead1 = on;
    changed();
  });
  connect(head2_, &QCheckBox::toggled, this, [this, changed](bool on) {
    copy_.ArrowHead2 = on;
    changed();
  });
  connect(lines_, &QComboBox::currentIndexChanged, this, [this, changed](int i) {
    copy_.ArrowLines = quint8(i);
    changed();
  });
  connect(arrowWidth_, &QComboBox::currentIndexChanged, this, [this, changed](int i) {
    copy_.ArrowWidth = quint8(i + 1);
    changed();
  });
  connect(arrowColor_, &QPushButton::clicked, this, [this, changed] {
    if (auto c = FarbeWaehlen(this, copy_.ArrowColor.toLong())) copy_.ArrowColor = Variant::longValue(*c);
    changed();
  });
  connect(severed_, &QCheckBox::toggled, this, [this, changed](bool on) {
    copy_.ArrowSevered = on;
    changed();
  });
  connect(concealed_, &QCheckBox::toggled, this, [this, changed](bool on) {
    copy_.Concealed = on;
    changed();
  });
  connect(partly_, &QRadioButton::toggled, this, [this, changed](bool on) {
    // `partly_` and `completely_` share a parent and so exclude each other. This one handler
    // therefore sees both choices: 0 for partial, 1 for complete.
    copy_.SeveredKind = on ? 0 : 1;
    changed();
  });
  // The tab strip ticks the box of the chosen tab.
  connect(tabs_, &QTabWidget::currentChanged, this, [this](int i) {
    // Ticking a box that is already ticked does nothing. The tab switch that box's handler makes
    // lands on the tab already shown, so no loop arises.
    if (loading_) return;
    (i == 0 ? partnership_ : arrow_)->setChecked(true);
  });
  connect(ok_, &QPushButton::clicked, this, &frmBeziehungNeu::BOK_Click);
  connect(cancel, &QPushButton::clicked, this, &frmBeziehungNeu::BAbbrechen_Click);
  connect(del, &QPushButton::clicked, this, &frmBeziehungNeu::BLoeschen_Click);
  // Tab follows the rows of the partnership tab: each option or box, then its date.
  QWidget* chain[] = {friends_, since_, married_, marriage_, separated_, separation_, divorced_, divorce_, comment_};
  // Nine widgets in `chain` give eight `setTabOrder` calls, each linking one widget to the next.
  for (std::size_t i = 0; i + 1 < std::size(chain); ++i) setTabOrder(chain[i], chain[i + 1]);
  // From here on the guarded writers and `redrawPreview` take effect. The first preview is drawn
  // right after.
  loading_ = false;
  updateEnabled();
  redrawPreview();
  setFixedSize(sizeHint());
}

void frmBeziehungNeu::load() {
  // The record is kept aside because `copy_` is restored from it at the end.
  const PartnershipRecord r = copy_;
  const QString kind = r.Kind.toString();
  width_->setCurrentIndex(std::clamp(int(r.LineWidth) - 1, 0, 4));
  // Any kind not starting with "P" selects "verheiratet", including "N" and an empty kind.
  // Example: "E1" ticks the partnership box, selects married and ticks the first twin box.
  married_->setChecked(!kind.startsWith('P'));
  friends_->setChecked(kind.startsWith('P'));
  partnership_->setChecked(kind.startsWith('P') || kind.startsWith('E'));
  // When both partnership and arrow are present, the later arrow check wins and the arrow tab is
  // shown.
  if (partnership_->isChecked()) tabs_->setCurrentIndex(0);
  int n, h;
  parseChildCounts(r.ChildCounts, &n, &h);
  hinted_->setCurrentIndex(std::clamp(h, 0, 20));
  twins1_->setChecked(kind.endsWith('1'));
  twins2_->setChecked(kind.endsWith('2'));
  since_->setText(r.SinceDate);
  marriage_->setText(r.MarriageDate);
  separation_->setText(r.SeparationDate);
  divorce_->setText(r.DivorceDate);
  // A divorce includes the separation.
  const int sep = int(r.Separation.toDouble());
  // Bit 1 or any value of 2 or more ticks "getrennt", and bit 2 ticks "geschieden". For 1 only
  // "getrennt" is ticked, and for 2 or 3 both are ticked.
  separated_->setChecked((sep & 1) || sep >= 2);
  divorced_->setChecked(sep & 2);
  comment_->setText(CommentPart(r.Comment, 1));
  // Reverses `writeComment`'s encoding of newlines as "<br>".
  arrowComment_->setPlainText(ReplaceAll(CommentPart(r.Comment, 2), QStringLiteral("<br>"), QStringLiteral("\n")));
  lines_->setCurrentIndex(std::clamp(int(r.ArrowLines), 0, 3));
  arrowWidth_->setCurrentIndex(std::clamp(int(r.ArrowWidth) - 1, 0, 7));
  // Flag bits: 1 is the arrow itself, 2 distant, 4 conflict.
  arrow_->setChecked(r.ArrowFlags & 1);
  distant_->setChecked(r.ArrowFlags & 2);
  conflict_->setChecked(r.ArrowFlags & 4);
  if (arrow_->isChecked()) tabs_->setCurrentIndex(1);
  head1_->setChecked(r.ArrowHead1);
  head2_->setChecked(r.ArrowHead2);
  concealed_->setChecked(r.Concealed);
  partly_->setChecked(r.SeveredKind == 0);
  completely_->setChecked(r.SeveredKind != 0);
  severed_->setChecked(r.ArrowSevered);
  // Setting the controls must not change what was loaded.
  copy_ = r;
}

QString frmBeziehungNeu::twinDigit() const {
  // The first twin box takes precedence over the second. With neither ticked, no digit is added.
  return twins1_->isChecked() ? QStringLiteral("1") : twins2_->isChecked() ? QStringLiteral("2") : QString();
}

// The kind is a letter plus an optional twin digit. "P" means friends, "E" married and "N" no
// partnership line. For example, twins2 without a partnership gives "N2".
void frmBeziehungNeu::writeKind() {
  if (loading_) return;
  const QString first = partnership_->isChecked() ? (friends_->isChecked() ? QStringLiteral("P") : QStringLiteral("E"))
                                                  : QStringLiteral("N");
  copy_.Kind = Variant::string(first + twinDigit());
}

void frmBeziehungNeu::writeComment() {
  if (loading_) return;
  QString c = comment_->text();
  const QString arrow = arrowComment_->toPlainText();
  // The arrow comment is appended only when it is non-empty, so a record without one keeps just
  // the first part.
  if (!arrow.isEmpty()) c += QStringLiteral("#$#") + ReplaceAll(arrow, QStringLiteral("\n"), QStringLiteral("<br>"));
  copy_.Comment = c;
}

void frmBeziehungNeu::writeArrowFlags() {
  if (loading_) return;
  // Arrow ticked plus conflict gives 1 + 4 = 5.
  copy_.ArrowFlags = quint8(arrow_->isChecked() + 2 * distant_->isChecked() + 4 * conflict_->isChecked());
}

void frmBeziehungNeu::updateEnabled() {
  hinted_->setEnabled(partnership_->isChecked());
  hintedLabel_->setEnabled(partnership_->isChecked());
  // Width and colour apply to the partnership line, which is drawn for a partnership or for twins.
  const bool line = partnership_->isChecked() || twins1_->isChecked() || twins2_->isChecked();
  width_->setEnabled(line);
  color_->setEnabled(line);
  // Concealment and the partial/complete choice only matter for a severed arrow.
  concealed_->setEnabled(severed_->isChecked());
  partly_->setEnabled(severed_->isChecked());
  completely_->setEnabled(severed_->isChecked());
}

void frmBeziehungNeu::redrawPreview() {
  if (loading_) return;
  // The image matches the label, 209 × 73 pixels. The scale below maps 3135 × 1095 units onto it.
  preview_ = QImage(previewBox_->size(), QImage::Format_RGB32);
  preview_.fill(Qt::white);
  QPainter p(&preview_);
  PainterSurface s(&p, &preview_, true, 1.0);
  s.ScaleLeft = 0;
  s.ScaleTop = 0;
  s.ScaleWidth = kBoxW;
  s.ScaleHeight = kBoxH;
  drawPartnershipPreview(s, copy_, arrow_->isChecked(), partnership_->isChecked(),
                         married_->isChecked(), hinted_->currentIndex());
  p.end();
  previewBox_->setPixmap(QPixmap::fromImage(preview_));
}

bool frmBeziehungNeu::eventFilter(QObject* o, QEvent* ev) {
  if (o == arrowComment_) {
    // While the arrow comment has focus, "OK" is not the default button, so Enter there is meant
    // for the text.
    if (ev->type() == QEvent::FocusIn) ok_->setDefault(false);
    if (ev->type() == QEvent::FocusOut) ok_->setDefault(true);
  }
  // The filter never consumes an event, so the comment field still handles its own focus events.
  return QDialog::eventFilter(o, ev);
}

void frmBeziehungNeu::BOK_Click() {
  // The copy is handed back before `e_.BBOK_Click()`, so that call works on the edited record.
  e_.g.CurrentPartnership = copy_;
  e_.BBOK_Click();
  accept();
}
void frmBeziehungNeu::BAbbrechen_Click() { reject(); }
// `QDialog` also calls `reject()` on Escape. Overriding it clears the focus on every way of
// cancelling.
void frmBeziehungNeu::reject() {
  e_.FokusLoeschen();
  QDialog::reject();
}
void frmBeziehungNeu::BLoeschen_Click() {
  // Deleting leaves `copy_` unwritten and closes the dialog as accepted.
  e_.BBLoeschen_Click();
  accept();
}
