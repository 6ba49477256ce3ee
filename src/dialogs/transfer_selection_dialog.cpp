/*
 * Shows a modal list of person entries, several of which can be selected at once, starting from a
 * given preselection. It reports, for each entry, whether it was selected when the window closed.
 * The confirm button accepts. The cancel button, Escape and the close box clear the selection
 * first, so a cancelled window reports nothing chosen. TransferSelectionHost runs the window for
 * the transfer and returns that list of flags.
 */
#include "dialogs/transfer_selection_dialog.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
// Texts are translated in the Fixed context.
QString fixed(const char* text) { return QCoreApplication::translate("Fixed", text); }
}  // namespace

frmPersonenUebernehmen::frmPersonenUebernehmen(const QStringList& entries,
                                             const QVector<bool>& preselected, QWidget* parent)
    : QDialog(parent) {
  setObjectName(QStringLiteral("frmPersonenÜbernehmen"));
  setWindowTitle(fixed(QT_TRANSLATE_NOOP("Fixed", "Personen übernehmen")));
  setModal(true);
  auto* v = new QVBoxLayout(this);
  lblFrage = new QLabel(
      fixed(QT_TRANSLATE_NOOP("Fixed", "Welche Personen möchten Sie neu in das Genogramm übernehmen?")), this);
  lblFrage->setWordWrap(true);
  v->addWidget(lblFrage);
  lstPersonenAuswaehlen = new QListWidget(this);
  lstPersonenAuswaehlen->setObjectName(QStringLiteral("lstPersonenAuswählen"));
  // In MultiSelection mode each click toggles an entry without clearing the others.
  lstPersonenAuswaehlen->setSelectionMode(QAbstractItemView::MultiSelection);
  lstPersonenAuswaehlen->addItems(entries);
  for (int i = 0; i < entries.size(); ++i)
    lstPersonenAuswaehlen->item(i)->setSelected(i < preselected.size() && preselected[i]);
  lstPersonenAuswaehlen->setMinimumSize(420, 260);
  v->addWidget(lstPersonenAuswaehlen);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  cmdPersonenUebertragen = new QPushButton(fixed(QT_TRANSLATE_NOOP("Fixed", "Personen übernehmen")), this);
  cmdPersonenUebertragen->setObjectName(QStringLiteral("cmdPersonenÜbertragen"));
  cmdPersonenUebertragen->setDefault(true);
  cmdAbbrechen = new QPushButton(fixed(QT_TRANSLATE_NOOP("Fixed", "Abbrechen")), this);
  cmdAbbrechen->setObjectName(QStringLiteral("cmdAbbrechen"));
  buttons->addWidget(cmdPersonenUebertragen);
  buttons->addWidget(cmdAbbrechen);
  v->addLayout(buttons);
  connect(cmdPersonenUebertragen, &QPushButton::clicked, this, &frmPersonenUebernehmen::cmdPersonenUebertragen_Click);
  connect(cmdAbbrechen, &QPushButton::clicked, this, &frmPersonenUebernehmen::cmdAbbrechen_Click);
}

QVector<bool> frmPersonenUebernehmen::selection() const {
  // One flag per list item, so the size always matches the entries passed in.
  QVector<bool> out(lstPersonenAuswaehlen->count(), false);
  for (int i = 0; i < out.size(); ++i) out[i] = lstPersonenAuswaehlen->item(i)->isSelected();
  return out;
}

void frmPersonenUebernehmen::cmdPersonenUebertragen_Click() { accept(); }

void frmPersonenUebernehmen::cmdAbbrechen_Click() {
  lstPersonenAuswaehlen->clearSelection();
  // Calls the base reject directly, because the overridden reject calls back here and would
  // otherwise recurse.
  QDialog::reject();
}

void frmPersonenUebernehmen::reject() { cmdAbbrechen_Click(); }

QVector<bool> TransferSelectionHost::choosePersons(const QStringList& entries,
                                                   const QVector<bool>& preselected) {
  frmPersonenUebernehmen dialog(entries, preselected, parent_);
  // The result of exec() is not checked; a cancel shows up as the cleared selection.
  dialog.exec();
  return dialog.selection();
}
