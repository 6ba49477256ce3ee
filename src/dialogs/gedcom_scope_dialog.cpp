/*
 * Builds the dialog that picks the index person and the scope of a GEDCOM import. Each list item
 * keeps its position in the given persons list as user data, so the search can hide items without
 * changing the index that scope() reports. updateEnabled runs after every change of the check box,
 * the current row or the filter. It greys the generation boxes when the whole file is chosen, and
 * it allows OK only while a visible person is current. ask() copies the result into the caller's
 * scope only when OK was pressed.
 */
#include "dialogs/gedcom_scope_dialog.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScreen>
#include <QSpinBox>
#include <QVBoxLayout>

namespace {
// -1 stands for "all generations".
QSpinBox* generationBox(int value, QWidget* parent, const char* name) {
  // The range starts at −1, where the box shows "alle" instead of a number; any negative value
  // passed in is shown as −1.
  auto* box = new QSpinBox(parent);
  box->setObjectName(QLatin1String(name));
  box->setRange(-1, 99);
  box->setSpecialValueText(QCoreApplication::translate("Dialogs", "alle"));
  box->setValue(value < 0 ? -1 : value);
  return box;
}
}  // namespace

frmGedcomImport::frmGedcomImport(const QStringList& persons, const GedcomScope& scope, QWidget* parent)
    : QDialog(parent) {
  setObjectName(QStringLiteral("frmGedcomImport"));
  setWindowTitle(QCoreApplication::translate("Dialogs", "Gedcom-Datei importieren"));
  setModal(true);
  auto* top = new QVBoxLayout(this);
  top->addWidget(new QLabel(QCoreApplication::translate("Dialogs", "Zentralfigur (Indexperson):"), this));
  txtSuchen = new QLineEdit(this);
  txtSuchen->setObjectName(QStringLiteral("txtSuchen"));
  txtSuchen->setPlaceholderText(QCoreApplication::translate("Dialogs", "Suchen …"));
  txtSuchen->setClearButtonEnabled(true);
  top->addWidget(txtSuchen);
  lstPersonen = new QListWidget(this);
  lstPersonen->setObjectName(QStringLiteral("lstPersonen"));
  lstPersonen->setUniformItemSizes(true);  // quick with thousands of entries
  lstPersonen->setTextElideMode(Qt::ElideRight);
  lstPersonen->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  for (int i = 0; i < persons.size(); ++i) {
    auto* item = new QListWidgetItem(persons[i], lstPersonen);
    // The tooltip carries the full text of an entry that is elided on the right.
    item->setData(Qt::UserRole, i);
    item->setToolTip(persons[i]);
  }
  // An index outside the list falls back to the first person. An empty list leaves no current row,
  // so OK stays disabled.
  const int current = scope.index >= 0 && scope.index < persons.size() ? scope.index : 0;
  if (lstPersonen->count() > 0) lstPersonen->setCurrentRow(current);
  top->addWidget(lstPersonen, 1);

  auto* form = new QFormLayout;
  spnOben = generationBox(scope.up, this, "spnOben");
  spnUnten = generationBox(scope.down, this, "spnUnten");
  form->addRow(QCoreApplication::translate("Dialogs", "Generationen nach oben:"), spnOben);
  form->addRow(QCoreApplication::translate("Dialogs", "Generationen nach unten:"), spnUnten);
  top->addLayout(form);
  chkGanzeDatei = new QCheckBox(QCoreApplication::translate("Dialogs", "die ganze Datei"), this);
  chkGanzeDatei->setObjectName(QStringLiteral("chkGanzeDatei"));
  chkGanzeDatei->setChecked(scope.whole);
  top->addWidget(chkGanzeDatei);

  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  cmdOK = buttons->button(QDialogButtonBox::Ok);
  cmdOK->setObjectName(QStringLiteral("cmdOK"));
  buttons->button(QDialogButtonBox::Cancel)->setText(QCoreApplication::translate("Strings", "Abbrechen"));
  top->addWidget(buttons);
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  connect(txtSuchen, &QLineEdit::textChanged, this, [this](const QString& t) { filter(t); });
  connect(chkGanzeDatei, &QCheckBox::toggled, this, [this] { updateEnabled(); });
  connect(lstPersonen, &QListWidget::currentRowChanged, this, [this] { updateEnabled(); });
  // A double click on a person accepts the dialog at once.
  connect(lstPersonen, &QListWidget::itemDoubleClicked, this, [this] { accept(); });
  updateEnabled();

  // A size of its own, within the screen, whatever the longest name.
  QRect avail(0, 0, 1024, 768);
  // Uses the parent's screen, or the primary screen without a parent; with no screen at all the
  // 1024 by 768 default stays.
  if (const QScreen* s = parent ? parent->screen() : QGuiApplication::primaryScreen()) avail = s->availableGeometry();
  // The size is at most 460 by 560 pixels and at most 90 % of the available width and 80 % of its
  // height. For example, an 800 by 600 area gives 460 by 480.
  resize(qMin(460, avail.width() * 9 / 10), qMin(560, avail.height() * 8 / 10));
  setMaximumSize(avail.size());
  txtSuchen->setFocus();
}

void frmGedcomImport::filter(const QString& text) {
  // Every word must occur somewhere in an entry, ignoring case. For example, "anna 19" keeps
  // "Berg, Anna 1919" but hides "Anna Berg". An empty text shows every entry.
  const QStringList words = text.simplified().split(QLatin1Char(' '), Qt::SkipEmptyParts);
  QListWidgetItem* firstShown = nullptr;
  for (int i = 0; i < lstPersonen->count(); ++i) {
    QListWidgetItem* item = lstPersonen->item(i);
    bool match = true;
    for (const QString& w : words) match = match && item->text().contains(w, Qt::CaseInsensitive);
    item->setHidden(!match);
    if (match && !firstShown) firstShown = item;
  }
  QListWidgetItem* cur = lstPersonen->currentItem();
  // A current entry hidden by the search moves to the first entry still shown; when none is shown
  // there is no current entry.
  if (!cur || cur->isHidden()) lstPersonen->setCurrentItem(firstShown);
  updateEnabled();
}

void frmGedcomImport::updateEnabled() {
  const bool whole = chkGanzeDatei->isChecked();
  spnOben->setEnabled(!whole);
  spnUnten->setEnabled(!whole);
  const QListWidgetItem* cur = lstPersonen->currentItem();
  cmdOK->setEnabled(cur && !cur->isHidden());
}

GedcomScope frmGedcomImport::scope() const {
  GedcomScope s;
  const QListWidgetItem* cur = lstPersonen->currentItem();
  // With no current entry the index is 0.
  s.index = cur ? cur->data(Qt::UserRole).toInt() : 0;
  s.up = spnOben->value();
  s.down = spnUnten->value();
  s.whole = chkGanzeDatei->isChecked();
  return s;
}

bool frmGedcomImport::ask(const QStringList& persons, GedcomScope& scope, QWidget* parent) {
  frmGedcomImport dialog(persons, scope, parent);
  if (dialog.exec() != QDialog::Accepted) return false;
  scope = dialog.scope();
  return true;
}
