#include "dialogs/transfer_selection_dialog.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
QString fixed(const char* text) { return QCoreApplication::translate("Fixed", text); }
}  // namespace

frmPersonenÜbernehmen::frmPersonenÜbernehmen(const QStringList& entries,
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
  lstPersonenAuswählen = new QListWidget(this);
  lstPersonenAuswählen->setObjectName(QStringLiteral("lstPersonenAuswählen"));
  lstPersonenAuswählen->setSelectionMode(QAbstractItemView::MultiSelection);
  lstPersonenAuswählen->addItems(entries);
  for (int i = 0; i < entries.size(); ++i)
    lstPersonenAuswählen->item(i)->setSelected(i < preselected.size() && preselected[i]);
  lstPersonenAuswählen->setMinimumSize(420, 260);
  v->addWidget(lstPersonenAuswählen);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  cmdPersonenÜbertragen = new QPushButton(fixed(QT_TRANSLATE_NOOP("Fixed", "Personen übernehmen")), this);
  cmdPersonenÜbertragen->setObjectName(QStringLiteral("cmdPersonenÜbertragen"));
  cmdPersonenÜbertragen->setDefault(true);
  cmdAbbrechen = new QPushButton(fixed(QT_TRANSLATE_NOOP("Fixed", "Abbrechen")), this);
  cmdAbbrechen->setObjectName(QStringLiteral("cmdAbbrechen"));
  buttons->addWidget(cmdPersonenÜbertragen);
  buttons->addWidget(cmdAbbrechen);
  v->addLayout(buttons);
  connect(cmdPersonenÜbertragen, &QPushButton::clicked, this, &frmPersonenÜbernehmen::cmdPersonenÜbertragen_Click);
  connect(cmdAbbrechen, &QPushButton::clicked, this, &frmPersonenÜbernehmen::cmdAbbrechen_Click);
}

QVector<bool> frmPersonenÜbernehmen::selection() const {
  QVector<bool> out(lstPersonenAuswählen->count(), false);
  for (int i = 0; i < out.size(); ++i) out[i] = lstPersonenAuswählen->item(i)->isSelected();
  return out;
}

void frmPersonenÜbernehmen::cmdPersonenÜbertragen_Click() { accept(); }

void frmPersonenÜbernehmen::cmdAbbrechen_Click() {
  lstPersonenAuswählen->clearSelection();
  QDialog::reject();
}

void frmPersonenÜbernehmen::reject() { cmdAbbrechen_Click(); }

QVector<bool> TransferSelectionHost::choosePersons(const QStringList& entries,
                                                   const QVector<bool>& preselected) {
  frmPersonenÜbernehmen dialog(entries, preselected, parent_);
  dialog.exec();
  return dialog.selection();
}
