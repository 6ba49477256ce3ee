/*
 * Implements the two printing dialogs. DruckenFrm works on its own copy of the six sheet flags:
 * each box click flips one flag and repaints that box, and OK accepts only when anyChosen holds,
 * so callers read confirmed() and chosen() afterwards. frmSeiteEinrichten writes printer, paper
 * and orientation straight into the shared PrinterChoice as they change, and calls the changed
 * callback after each change. Form_Load must run while loading_ is still true, so that filling the
 * controls never fires that callback.
 */
#include "dialogs/print_dialogs.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QVBoxLayout>

#include "dialogs/dialog_support.h"

// ---------------------------------------------------------------- DruckenFrm

DruckenFrm::DruckenFrm(const SheetChoice& preselected, QWidget* parent)
    : QDialog(parent), chosen_(preselected) {
  setObjectName(QStringLiteral("DruckenFrm"));
  // Form_Load: captions from the string table.
  setWindowTitle(text("PrintDialog", "Drucken"));
  auto* layout = new QVBoxLayout(this);
  auto* hint = new QLabel(text("PrintDialog",
                               "Es werden alle Blätter gedruckt, die in der Ansicht weiß "
                               "erscheinen. Mit Hilfe der Maus können gezielt einzelne Blätter "
                               "zum Ausdruck markiert werden."),
                          this);
  hint->setWordWrap(true);
  hint->setMaximumWidth(320);
  layout->addWidget(hint);
  auto* grid = new QGridLayout;
  grid->setSpacing(4);
  // Button n sits at index n-1 in boxes_ and chosen_, and its grid cell is row (n-1)/3, column
  // (n-1)%3. For example, sheet 5 goes to row 1, column 1, the middle of the lower row. paintBox
  // runs at once so the preselected sheets show white from the start.
  for (int n = 1; n <= 6; ++n) {
    auto* b = new QPushButton(QString::number(n), this);
    b->setObjectName(QStringLiteral("Blatt%1").arg(n));
    b->setFixedSize(56, 56);
    b->setFocusPolicy(Qt::NoFocus);
    b->setToolTip(text("PrintDialog", "Hier klicken um auszuwählen!"));
    connect(b, &QPushButton::clicked, this, [this, n] { Blatt_Click(n); });
    boxes_[size_t(n - 1)] = b;
    grid->addWidget(b, (n - 1) / 3, (n - 1) % 3);
    paintBox(n);
  }
  auto* gridRow = new QHBoxLayout;
  gridRow->addStretch();
  gridRow->addLayout(grid);
  gridRow->addStretch();
  layout->addLayout(gridRow);
  auto* buttons = new QHBoxLayout;
  ok_ = new QPushButton(QStringLiteral("OK"), this);
  ok_->setObjectName(QStringLiteral("BEOK"));
  ok_->setDefault(true);
  auto* cancel = new QPushButton(text("PrintDialog", "Abbrechen"), this);
  cancel->setObjectName(QStringLiteral("BEAbbrechen"));
  buttons->addStretch();
  buttons->addWidget(ok_);
  buttons->addWidget(cancel);
  layout->addLayout(buttons);
  connect(ok_, &QPushButton::clicked, this, [this] { BEOK_Click(); });
  connect(cancel, &QPushButton::clicked, this, [this] { BEAbbrechen_Click(); });
}

void DruckenFrm::paintBox(int sheet) {
  // sheet is 1-based (1..6) and is not range-checked here.
  const bool white = chosen_[size_t(sheet - 1)];
  boxes_[size_t(sheet - 1)]->setStyleSheet(
      white ? QStringLiteral("background-color: rgb(255,255,255); border: 1px solid black;")
            : QStringLiteral("background-color: rgb(192,192,192); border: 1px solid black;"));
}

void DruckenFrm::showEvent(QShowEvent* e) {
  QDialog::showEvent(e);
  // Form_Activate: centred on the screen, the focus on "OK".
  if (QScreen* screen = QGuiApplication::primaryScreen()) {
    const QRect s = screen->availableGeometry();
    // The dialog moves so that its own centre lies on the screen's centre. For example, with a
    // screen centre of (960, 520) and a rect centre of (169, 149), the dialog moves to (791, 371).
    move(s.center() - rect().center());
  }
  ok_->setFocus();
}

void DruckenFrm::Blatt_Click(int sheet) {
  chosen_[size_t(sheet - 1)] = !chosen_[size_t(sheet - 1)];
  paintBox(sheet);
}

void DruckenFrm::BEOK_Click() {
  // Confirmed without a white box counts as cancelled.
  result_ = anyChosen(chosen_);
  done(result_ ? Accepted : Rejected);
}

void DruckenFrm::BEAbbrechen_Click() {
  result_ = false;
  done(Rejected);
}

// ---------------------------------------------------------------- frmSeiteEinrichten

namespace {
// Positions in twips at 15 twips per pixel.
QRect twips(int x, int y, int w, int h) { return QRect(x / 15, y / 15, w / 15, h / 15); }
}  // namespace

frmSeiteEinrichten::frmSeiteEinrichten(PrinterChoice& printer, std::function<void()> changed,
                                       QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint),
      printer_(printer), changed_(std::move(changed)) {
  setObjectName(QStringLiteral("frmSeiteEinrichten"));
  // The dialog shows its German texts in every language.
  setWindowTitle(QStringLiteral("Seite einrichten"));
  // The dialog is 242 × 186 pixels. The twips helper converts each child the same way, for example
  // (120, 360, 3375, 315) becomes (8, 24, 225, 21).
  setFixedSize(3630 / 15, 2790 / 15);
  auto* l1 = new QLabel(QStringLiteral("Drucker:"), this);
  l1->setGeometry(twips(120, 120, 1215, 255));
  cboPrinters_ = new QComboBox(this);
  cboPrinters_->setObjectName(QStringLiteral("cboPrinters"));
  cboPrinters_->setGeometry(twips(120, 360, 3375, 315));
  auto* l2 = new QLabel(QStringLiteral("Papiergröße:"), this);
  l2->setGeometry(twips(120, 720, 1215, 255));
  cboPaperSize_ = new QComboBox(this);
  cboPaperSize_->setObjectName(QStringLiteral("cboPaperSize"));
  cboPaperSize_->setGeometry(twips(120, 960, 3375, 315));
  auto* frame = new QGroupBox(QStringLiteral("Ausrichtung"), this);
  frame->setGeometry(twips(120, 1320, 3375, 735));
  portrait_ = new QRadioButton(QStringLiteral("Hochformat"), frame);
  portrait_->setObjectName(QStringLiteral("optOrientation0"));
  portrait_->setGeometry(twips(240, 360, 1335, 255));
  landscape_ = new QRadioButton(QStringLiteral("Querformat"), frame);
  landscape_->setObjectName(QStringLiteral("optOrientation1"));
  landscape_->setGeometry(twips(1680, 360, 1335, 255));
  auto* ok = new QPushButton(QStringLiteral("Schließen"), this);
  ok->setObjectName(QStringLiteral("cmdOK"));
  ok->setGeometry(twips(2160, 2280, 1335, 375));
  ok->setDefault(true);
  ok->setAutoDefault(true);
  connect(ok, &QPushButton::clicked, this, [this] { cmdOK_Click(); });
  // Form_Load calls the handlers directly before the signals are connected. loading_ is still true
  // at that point, so the changed callback stays silent until the constructor clears it.
  Form_Load();
  connect(cboPrinters_, &QComboBox::activated, this, [this] { cboPrinters_Click(); });
  connect(cboPaperSize_, &QComboBox::activated, this, [this] { cboPaperSize_click(); });
  connect(portrait_, &QRadioButton::clicked, this, [this] { optOrientation_Click(); });
  connect(landscape_, &QRadioButton::clicked, this, [this] { optOrientation_Click(); });
  loading_ = false;
}

void frmSeiteEinrichten::Form_Load() {
  // The paper is captured before cboPrinters_Click rewrites the printer's paper, so the paper list
  // can reselect the size that was active when the dialog opened.
  paperSize_ = printer_.paper();
  (printer_.orientation() == 1 ? portrait_ : landscape_)->setChecked(true);
  optOrientation_Click();
  const QStringList names = printer_.catalog().printerNames();
  for (const QString& name : names) {
    cboPrinters_->addItem(name);
    // The paper list is filled here only when the stored printer name appears in the catalog.
    if (name == printer_.name()) {
      cboPrinters_->setCurrentIndex(cboPrinters_->count() - 1);
      cboPrinters_Click();
    }
  }
}

void frmSeiteEinrichten::cboPrinters_Click() {
  const QString selected = cboPrinters_->currentText();
  // The orientation is saved before setPrinter and set again after it, so switching printers keeps
  // the chosen orientation.
  if (selected != printer_.name()) {
    const int o = printer_.orientation();
    printer_.setPrinter(selected);
    printer_.setOrientation(o);
  }
  PapierformateLesen();
  cboPaperSize_->clear();
  int pick = 0;
  bool found = false;
  // When several entries match, the last matching entry wins. Invalid sizes never match, and if
  // nothing matches, the first entry is selected.
  for (int i = 0; i < table_.size(); ++i) {
    cboPaperSize_->addItem(table_[i].name);
    if (table_[i].size.isValid() && table_[i].size.isEquivalentTo(paperSize_)) {
      pick = i;
      found = true;
    }
  }
  if (!found) pick = 0;
  cboPaperSize_->setCurrentIndex(pick);
  cboPaperSize_click();
}

void frmSeiteEinrichten::PapierformateLesen() {
  table_ = printer_.catalog().papers(printer_.name());
  // A driver without paper sizes offers one entry, the letter size.
  if (table_.isEmpty()) table_.append(PaperEntry{QStringLiteral("unbekannt"), 1, QPageSize(QPageSize::Letter)});
}

void frmSeiteEinrichten::cboPaperSize_click() {
  const int i = cboPaperSize_->currentIndex();
  // This guards against index -1 while the combo is empty or being cleared.
  if (i < 0 || i >= table_.size()) return;
  printer_.setPaper(table_[i].size);
  if (!loading_ && changed_) changed_();
}

void frmSeiteEinrichten::optOrientation_Click() {
  printer_.setOrientation(portrait_->isChecked() ? 1 : 2);
  if (!loading_ && changed_) changed_();
}

void frmSeiteEinrichten::cmdOK_Click() { accept(); }

void frmSeiteEinrichten::keyPressEvent(QKeyEvent* e) {
  // Escape does nothing; Enter presses "Schließen".
  if (e->key() == Qt::Key_Escape) return;
  if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
    cmdOK_Click();
    return;
  }
  QDialog::keyPressEvent(e);
}
