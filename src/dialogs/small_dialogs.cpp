/*
 * Builds four small modal editors: a width picker and the dialogs for a free line, a comment and a
 * parenthood. The last three take an Editing and copy its current record (or font) into a member,
 * and each control writes straight into that copy. OK stores the copy back into the Editing's
 * current record and calls that Editing's matching commit; delete and cancel call its delete or
 * focus-clearing methods instead. Helpers in the anonymous namespace make the buttons, the
 * OK/Abbrechen/Löschen row, the line-end conversions and a title bar without system menu.
 */
#include "dialogs/small_dialogs.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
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
#include <QVBoxLayout>

#include "dialogs/dialog_support.h"

namespace {

QPushButton* button(const QString& caption, const char* name, QWidget* parent) {
  auto* b = new QPushButton(caption, parent);
  b->setObjectName(QString::fromUtf8(name));
  // Auto-default is off on every helper button, so Enter triggers only the one button that
  // buttonRow marks as default.
  b->setAutoDefault(false);
  return b;
}

// OK (default), Abbrechen and, when given, Löschen in one row.
QHBoxLayout* buttonRow(QDialog* d, QPushButton** ok, QPushButton** cancel, QPushButton** del) {
  // The buttons are parented to the dialog, while the returned layout has no parent until the
  // caller adds it to its own layout. A null del leaves the row at two buttons.
  auto* row = new QHBoxLayout;
  *ok = button(text("Strings", "OK"), "BOK", d);
  (*ok)->setDefault(true);
  *cancel = button(text("Strings", "Abbrechen"), "BAbbrechen", d);
  row->addWidget(*ok);
  row->addWidget(*cancel);
  if (del) {
    *del = button(text("Strings", "Löschen"), "BLöschen", d);
    row->addWidget(*del);
  }
  return row;
}

// Turns stored CRLF line ends into the LF that QPlainTextEdit uses.
QString crlfToLf(QString s) { return s.replace(QLatin1String("\r\n"), QLatin1String("\n")); }
QString lfToCrlf(QString s) {
  // Collapsing CRLF first keeps existing pairs from becoming CR CR LF: "a\r\nb\nc" becomes
  // "a\nb\nc" and then "a\r\nb\r\nc".
  s.replace(QLatin1String("\r\n"), QLatin1String("\n"));
  return s.replace(QLatin1Char('\n'), QLatin1String("\r\n"));
}

void noSystemMenu(QDialog* d) {
  // CustomizeWindowHint with only the title hint gives a title bar without the system menu and
  // without close or minimise buttons.
  d->setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
}

}  // namespace

// ---------------------------------------------------------------- frmDicke

frmDicke::frmDicke(int width, QWidget* parent) : QDialog(parent), F(width) {
  noSystemMenu(this);
  setWindowTitle(text("Strings", "Liniendicke:"));
  auto* lay = new QVBoxLayout(this);
  auto* row = new QHBoxLayout;
  row->addWidget(new QLabel(text("Strings", "Liniendicke:"), this));
  // Widths above 5 (free lines, arrows) are listed too, so that the dialog
  // shows the width it was given and OK without a choice keeps it.
  list_ = numberList(1, std::max(5, width), this);
  list_->setObjectName(QStringLiteral("lstDicke"));
  // The index is the width minus one, because the list starts at 1; a width of 0 or less clamps to
  // the first entry.
  list_->setCurrentIndex(std::max(0, width - 1));
  row->addWidget(list_);
  lay->addLayout(row);
  QPushButton *ok, *cancel;
  lay->addLayout(buttonRow(this, &ok, &cancel, nullptr));
  connect(ok, &QPushButton::clicked, this, &frmDicke::BOK_Click);
  connect(cancel, &QPushButton::clicked, this, &frmDicke::BAbbrechen_Click);
  // Fixing the size at the size hint keeps the dialog from being resized.
  setFixedSize(sizeHint());
}

void frmDicke::BOK_Click() {
  // F is written only on OK, so after a cancel it still holds the width passed to the constructor.
  F = list_->currentIndex() + 1;
  accept();
}
void frmDicke::BAbbrechen_Click() { reject(); }

int askLineWidth(int width, QWidget* parent) {
  frmDicke d(width, parent);
  d.exec();
  return d.F;
}

// ---------------------------------------------------------------- frmLinie

frmLinie::frmLinie(Editing& e, QWidget* parent) : QDialog(parent), e_(e), copy_(e.g.CurrentLine) {
  noSystemMenu(this);
  setWindowTitle(text("LineDialog", "Eingabedialog: Linie"));
  auto* grid = new QGridLayout(this);
  grid->addWidget(new QLabel(text("Strings", "Liniendicke:"), this), 0, 0);
  width_ = numberList(1, 8, this);
  width_->setObjectName(QStringLiteral("lstDicke"));
  grid->addWidget(width_, 0, 1);
  color_ = button(text("Strings", "Linienfarbe..."), "cmdFarbe", this);
  grid->addWidget(color_, 0, 2);
  dashed_ = new QCheckBox(text("LineDialog", "gestrichelte Linie"), this);
  dashed_->setObjectName(QStringLiteral("chkGestrichelt"));
  grid->addWidget(dashed_, 1, 0, 1, 2);
  // Keeps a gap of at least 16 pixels below the checkbox; the preview line is painted there, 8
  // pixels under the checkbox.
  grid->setRowMinimumHeight(2, 16);
  QPushButton *ok, *cancel, *del;
  grid->addLayout(buttonRow(this, &ok, &cancel, &del), 3, 0, 1, 3);
  // Only DashStyle 2 counts as dashed here. Toggling the box writes 2 or 0, so any other stored
  // style is replaced once the box changes.
  dashed_->setChecked(copy_.DashStyle == 2);
  // The list offers 1 to 8, so a stored 0 shows as 1 and a value above 8 shows as 8. The copy
  // keeps its own value until the list changes.
  width_->setCurrentIndex(std::clamp(int(copy_.LineWidth) - 1, 0, 7));
  connect(dashed_, &QCheckBox::toggled, this, [this](bool on) {
    copy_.DashStyle = on ? 2 : 0;
    // update() schedules paintEvent, which redraws the sample from copy_.
    update();
  });
  connect(width_, &QComboBox::currentIndexChanged, this, [this](int i) {
    copy_.LineWidth = quint8(i + 1);
    update();
  });
  connect(color_, &QPushButton::clicked, this, &frmLinie::LinienFarbe_Click);
  connect(ok, &QPushButton::clicked, this, &frmLinie::BOK_Click);
  connect(cancel, &QPushButton::clicked, this, &frmLinie::BAbbrechen_Click);
  connect(del, &QPushButton::clicked, this, &frmLinie::BLoeschen_Click);
  setFixedSize(sizeHint());
}

QVector<QLineF> frmLinie::previewStrokes() const {
  // The sample spans the colour button's horizontal extent.
  const double xa = color_->geometry().left();
  const double xb = xa + color_->geometry().width();
  const double y = dashed_->geometry().top() + 8 + dashed_->height();
  QVector<QLineF> out;
  if (copy_.DashStyle != 2) {
    out << QLineF(xa, y, xb, y);
  } else {
    // Draws six dashes, each a twelfth of the span, with equal gaps between them, the last ending
    // at xb. For a span of 120 the dashes run 10–20, 30–40, and so on up to 110–120.
    for (int i = 1; i <= 11; i += 2)
      out << QLineF(xa + (xb - xa) * i / 12, y, xa + (xb - xa) * (i + 1) / 12, y);
  }
  return out;
}

void frmLinie::paintEvent(QPaintEvent* ev) {
  QDialog::paintEvent(ev);
  QPainter p(this);
  // The pen is at least 1 wide, so a stored width of 0 still draws; flat caps keep each dash
  // exactly its computed length.
  p.setPen(QPen(toQColor(copy_.ForeColor.toLong()), std::max(1, int(copy_.LineWidth)),
                Qt::SolidLine, Qt::FlatCap));
  for (const QLineF& l : previewStrokes()) p.drawLine(l);
}

void frmLinie::LinienFarbe_Click() {
  // A cancelled colour choice leaves ForeColor unchanged; the repaint happens either way.
  if (auto c = FarbeWaehlen(this, copy_.ForeColor.toLong())) copy_.ForeColor = Variant::longValue(*c);
  update();
}

void frmLinie::BOK_Click() {
  // The copy goes into CurrentLine first, because BLOK_Click commits CurrentLine to the slot in
  // FocusNumber.
  e_.g.CurrentLine = copy_;
  e_.BLOK_Click();
  accept();
}
void frmLinie::BAbbrechen_Click() { reject(); }
void frmLinie::BLoeschen_Click() {
  // Deletes the focused line, then closes with accept() rather than reject().
  e_.BLLoeschen_Click();
  accept();
}

// ---------------------------------------------------------------- frmText

frmText::frmText(Editing& e, bool deleteEnabled, QWidget* parent)
    : QDialog(parent), e_(e), font_(e.g.CurrentComment.Font) {
  noSystemMenu(this);
  setWindowTitle(text("CommentDialog", "Eingabedialog: Kommentar"));
  const CommentRecord& c = e.g.CurrentComment;
  auto* lay = new QVBoxLayout(this);
  lay->addWidget(new QLabel(text("CommentDialog", QT_TRANSLATE_NOOP("CommentDialog", "Kommentar")), this));
  text_ = new QPlainTextEdit(this);
  text_->setObjectName(QStringLiteral("txtKommentar"));
  text_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  text_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  text_->setLineWrapMode(QPlainTextEdit::NoWrap);
  // Tab moves on to the next control, as in every other box.
  text_->setTabChangesFocus(true);
  text_->setPlainText(crlfToLf(c.Text));
  text_->installEventFilter(this);
  // The limit counts one extra character per newline, matching the CR that lfToCrlf adds on OK.
  // Three lines of text therefore count two more than their plain length.
  limitStoredText(text_, [this] {
    const QString t = text_->toPlainText();
    return storedTextLength(t) + t.count(QLatin1Char('\n'));
  });
  lay->addWidget(text_);
  transparent_ = new QCheckBox(text("CommentDialog", "ohne weißen Hintergrund (transparent)"), this);
  transparent_->setObjectName(QStringLiteral("chkTransparent"));
  // Transparent and RightAligned are stored as numbers; only exactly 1 counts as set.
  transparent_->setChecked(c.Transparent.toDouble() == 1);
  lay->addWidget(transparent_);
  auto* row = new QHBoxLayout;
  left_ = new QRadioButton(text("CommentDialog", "linksbündig"), this);
  left_->setObjectName(QStringLiteral("optLinks"));
  right_ = new QRadioButton(text("CommentDialog", "rechtsbündig"), this);
  right_->setObjectName(QStringLiteral("optRechts"));
  (c.RightAligned.toDouble() == 1 ? right_ : left_)->setChecked(true);
  // The pair's checked state comes from RightAligned: only exactly 1 checks right, and any other
  // value checks left.
  row->addWidget(left_);
  row->addWidget(right_);
  auto* font = button(text("CommentDialog", "Schrift..."), "cmdSchrift", this);
  row->addWidget(font);
  lay->addLayout(row);
  QPushButton *cancel, *del;
  lay->addLayout(buttonRow(this, &ok_, &cancel, &del));
  // Löschen is always shown, but it can only be pressed when the caller allows it.
  del->setEnabled(deleteEnabled);
  connect(font, &QPushButton::clicked, this, &frmText::Schrift_Click);
  connect(ok_, &QPushButton::clicked, this, &frmText::BOK_Click);
  connect(cancel, &QPushButton::clicked, this, &frmText::BAbbrechen_Click);
  connect(del, &QPushButton::clicked, this, &frmText::BLoeschen_Click);
  // The size is at least 250 by 243, grows to the size hint if that is larger, and then stays
  // fixed.
  resize(250, 243);
  setFixedSize(size().expandedTo(sizeHint()));
}

bool frmText::eventFilter(QObject* o, QEvent* ev) {
  // While the text has the focus Enter makes a new line, not OK.
  if (o == text_) {
    if (ev->type() == QEvent::FocusIn) {
      ok_->setDefault(false);
      // Entering the box also selects all its text, so typing replaces it.
      text_->selectAll();
    } else if (ev->type() == QEvent::FocusOut) {
      ok_->setDefault(true);
    }
  }
  // No event is swallowed here; the base filter decides.
  return QDialog::eventFilter(o, ev);
}

// chooseFont edits the working font in place; the comment record sees the change only on OK.
void frmText::Schrift_Click() { chooseFont(this, font_); }

void frmText::BOK_Click() {
  CommentRecord& c = e_.g.CurrentComment;
  // The LF line ends of the plain text go back to CRLF before storing.
  c.Text = lfToCrlf(text_->toPlainText());
  c.Font = font_;
  c.Transparent = Variant::integer(transparent_->isChecked() ? 1 : 0);
  c.RightAligned = Variant::integer(right_->isChecked() ? 1 : 0);
  // BTOK_Click then commits CurrentComment, deleting an existing comment whose text is now empty.
  e_.BTOK_Click();
  accept();
}
void frmText::BAbbrechen_Click() { reject(); }
void frmText::reject() {
  // Every cancel path (the button, Escape and the close box) runs BTAbbrechen_Click before
  // closing. OK and delete use accept() and skip it.
  e_.BTAbbrechen_Click();
  QDialog::reject();
}
void frmText::BLoeschen_Click() {
  e_.BTLoeschen_Click();
  // BTLoeschen_Click does not redraw, so the window is redrawn here.
  e_.g.window().redraw();
  accept();
}

// ---------------------------------------------------------------- frmElternschaft

frmElternschaft::frmElternschaft(Editing& e, const ParenthoodDialogTexts& t, bool deleteEnabled,
                                 QWidget* parent)
    : QDialog(parent), e_(e), copy_(e.g.CurrentParenthood) {
  noSystemMenu(this);
  setWindowTitle(text("ParenthoodDialog", "Eingabedialog: Elternschaft"));
  auto* lay = new QVBoxLayout(this);
  auto* frame = new QGroupBox(text("ParenthoodDialog", "Daten zur Elternschaft"), this);
  auto* fl = new QVBoxLayout(frame);
  // Adds a framed label, at least 200 pixels wide, that shows a name which cannot be edited.
  auto bordered = [&](const QString& s, const char* name) {
    auto* l = new QLabel(s, frame);
    l->setObjectName(QString::fromUtf8(name));
    l->setFrameShape(QFrame::Box);
    l->setMinimumWidth(200);
    fl->addWidget(l);
  };
  bordered(t.parent1, "lblElternteil1");
  fl->addWidget(new QLabel(text("Strings", "und"), frame));
  bordered(t.parent2, "lblElternteil2");
  fl->addWidget(new QLabel(text("Strings", "sind"), frame));
  const struct {
    const char* caption;
    const char* name;
    QChar letter;
  } options[] = {{QT_TRANSLATE_NOOP("ParenthoodDialog", "... leibliche Eltern..."), "optLeiblich", 'L'},
                 {QT_TRANSLATE_NOOP("ParenthoodDialog", "... Pflegeeltern..."), "optPflege", 'P'},
                 {QT_TRANSLATE_NOOP("ParenthoodDialog", "... Adoptiveltern..."), "optAdoptiv", 'A'}};
  // The first character of Kind picks the radio button; an empty kind counts as 'L'.
  const QChar first = copy_.Kind.toString().left(1).isEmpty() ? QChar('L') : copy_.Kind.toString().at(0);
  for (int i = 0; i < 3; ++i) {
    auto* r = new QRadioButton(text("ParenthoodDialog", options[i].caption), frame);
    r->setObjectName(QLatin1String(options[i].name));
    // The third button catches every letter other than L and P, so an unknown kind shows as
    // adoptive.
    const bool chosen = i == 0 ? first == 'L' : i == 1 ? first == 'P' : (first != 'L' && first != 'P');
    r->setChecked(chosen);
    const QChar letter = options[i].letter;
    // Only the button being switched on writes. The one switched off also emits toggled(false),
    // which is ignored.
    connect(r, &QRadioButton::toggled, this, [this, letter](bool on) {
      if (on) setKindLetter(letter);
    });
    fl->addWidget(r);
  }
  fl->addWidget(new QLabel(text("ParenthoodDialog", "von:"), frame));
  bordered(t.child, "lblKind");
  fl->addWidget(new QLabel(text("ParenthoodDialog", QT_TRANSLATE_NOOP("ParenthoodDialog", "Kommentar")), frame));
  auto* comment = new QLineEdit(copy_.Comment, frame);
  comment->setObjectName(QStringLiteral("txtKommentar"));
  // The comment is copied on every keystroke, so OK needs no read-back.
  connect(comment, &QLineEdit::textChanged, this, [this](const QString& s) { copy_.Comment = s; });
  fl->addWidget(comment);
  lay->addWidget(frame);

  auto* lineFrame = new QGroupBox(text("ParenthoodDialog", "Linieneigenschaften"), this);
  auto* ll = new QGridLayout(lineFrame);
  ll->addWidget(new QLabel(text("Strings", "Liniendicke:"), lineFrame), 0, 0);
  auto* width = numberList(1, 5, lineFrame);
  width->setObjectName(QStringLiteral("lstDicke"));
  // Widths 1 to 5 are listed; a stored value outside that range is clamped for display only.
  width->setCurrentIndex(std::clamp(int(copy_.LineWidth) - 1, 0, 4));
  ll->addWidget(width, 0, 1);
  auto* color = button(text("Strings", "Linienfarbe..."), "cmdFarbe", lineFrame);
  ll->addWidget(color, 0, 2);
  sample_ = new QLabel(lineFrame);
  sample_->setObjectName(QStringLiteral("linMuster"));
  sample_->setFixedSize(64, 12);
  ll->addWidget(sample_, 1, 2);
  lay->addWidget(lineFrame);
  connect(width, &QComboBox::currentIndexChanged, this, [this](int i) {
    copy_.LineWidth = quint8(i + 1);
    updateSample();
  });
  connect(color, &QPushButton::clicked, this, &frmElternschaft::LinienFarbe_Click);
  // Draws the first sample before the dialog is shown.
  updateSample();

  QPushButton *ok, *cancel, *del;
  lay->addLayout(buttonRow(this, &ok, &cancel, &del));
  del->setEnabled(deleteEnabled);
  connect(ok, &QPushButton::clicked, this, &frmElternschaft::BOK_Click);
  connect(cancel, &QPushButton::clicked, this, &frmElternschaft::BAbbrechen_Click);
  connect(del, &QPushButton::clicked, this, &frmElternschaft::BLoeschen_Click);
  setFixedSize(sizeHint());
}

void frmElternschaft::setKindLetter(QChar c) {
  const QString k = copy_.Kind.toString();
  // Only the first character changes: "PZ" with 'A' becomes "AZ". A kind of one character or none
  // gets a space as its second character, so the twin mark position always exists.
  copy_.Kind = Variant::string(QString(c) + (k.size() > 1 ? k.mid(1) : QStringLiteral(" ")));
}

void frmElternschaft::updateSample() {
  // Fills a transparent pixmap of the label's fixed 64×12 size with one horizontal line through
  // its middle, in the working width and colour.
  QPixmap pm(sample_->size());
  pm.fill(Qt::transparent);
  QPainter p(&pm);
  p.setPen(QPen(toQColor(copy_.ForeColor.toLong()), copy_.LineWidth, Qt::SolidLine, Qt::FlatCap));
  p.drawLine(0, pm.height() / 2, pm.width(), pm.height() / 2);
  p.end();
  sample_->setPixmap(pm);
}

void frmElternschaft::LinienFarbe_Click() {
  if (auto c = FarbeWaehlen(this, copy_.ForeColor.toLong())) copy_.ForeColor = Variant::longValue(*c);
  updateSample();
}

void frmElternschaft::BOK_Click() {
  e_.g.CurrentParenthood = copy_;
  e_.BEOK_Click();
  accept();
}
void frmElternschaft::BAbbrechen_Click() { reject(); }
void frmElternschaft::reject() {
  // Cancel clears the focus in the Editing; on the OK and delete paths, their commit methods do
  // this instead.
  e_.FokusLoeschen();
  QDialog::reject();
}
void frmElternschaft::BLoeschen_Click() {
  e_.BELoeschen_Click();
  accept();
}
