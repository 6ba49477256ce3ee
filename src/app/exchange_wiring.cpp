// The exchange items of the main window: GEDCOM export and import, and the
// family of a transfer file at start-up.
#include <QCoreApplication>
#include <QInputDialog>

#include "app/main_window.h"
#include "commands/exchange_commands.h"
#include "commands/transfer.h"
#include "dialogs/transfer_selection_dialog.h"

void connectExchangeCommands(frmMain& w) {
  w.setCommand(QStringLiteral("MDEGedcom"), [&w] { MDEGedcom_Click(w.genogram()); });
  w.setCommand(QStringLiteral("MDIGedcom"), [&w] {
    MDIGedcom_Click(w.commands(), [&w](const QStringList& names) {
      // Numbered, so that two persons of the same name stay apart.
      QStringList persons;
      for (int i = 0; i < names.size(); ++i) persons << QStringLiteral("%1. %2").arg(i + 1).arg(names[i]);
      bool ok = false;
      const QString chosen = QInputDialog::getItem(
          &w, QCoreApplication::translate("Messages", "Zentralfigur wählen"),
          QCoreApplication::translate("Messages",
                                      "Von welcher Person aus sollen die Generationen angeordnet werden?"),
          persons, 0, false, &ok);
      return ok ? int(persons.indexOf(chosen)) : -1;
    });
  });
}

void frmMain::runTransfer(const QString& path) {
  TransferSelectionHost host(this);
  DatenUebernehmen(genogram(), path, &host);
}
