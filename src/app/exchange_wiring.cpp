// The exchange items of the main window: GEDCOM export and import, and the
// family of a transfer file at start-up.
#include <QCoreApplication>

#include "app/main_window.h"
#include "commands/exchange_commands.h"
#include "commands/transfer.h"
#include "dialogs/gedcom_scope_dialog.h"
#include "dialogs/transfer_selection_dialog.h"

void connectExchangeCommands(frmMain& w) {
  w.setCommand(QStringLiteral("MDEGedcom"), [&w] { MDEGedcom_Click(w.genogram()); });
  w.setCommand(QStringLiteral("MDIGedcom"), [&w] {
    MDIGedcom_Click(w.commands(), [&w](const QStringList& persons, GedcomScope& scope) {
      return frmGedcomImport::ask(persons, scope, &w);
    });
  });
}

void frmMain::runTransfer(const QString& path) {
  TransferSelectionHost host(this);
  DatenUebernehmen(genogram(), path, &host);
}
