/*
 * Connects the GEDCOM export and import menu items to the file dialogs of Prompts. Each one
 * returns without doing anything when there is no Prompts object or when the dialog yields an
 * empty path.
 */
#include "commands/exchange_commands.h"

#include <QCoreApplication>

#include "commands/document_commands.h"
#include "commands/gedcom_import.h"
#include "files/gedcom_writer.h"
#include "platform/prompts.h"

namespace {
QString gedcomFilter() {
  return QCoreApplication::translate("Messages", "Gedcom-Dateien (*.ged)|*.ged|Alle Dateien (*.*)|*.*");
}
}  // namespace

void MDEGedcom_Click(Genogram& g) {
  Prompts* p = g.prompts();
  if (!p) return;
  const QString path = p->saveFile(QString(), gedcomFilter(), QStringLiteral("*.ged"));
  if (path.isEmpty()) return;
  GedcomSchreiben(g, path);
}

void MDIGedcom_Click(DocumentCommands& commands, const GedcomScopeChooser& choose) {
  Genogram& g = commands.genogram();
  Prompts* p = g.prompts();
  // A false answer from unsavedChangesPrompt stops the import before the file dialog opens.
  if (!p || !commands.unsavedChangesPrompt()) return;
  const QString path = p->openFile(QString(), gedcomFilter(), QString());
  if (path.isEmpty()) return;
  GedcomImportieren(g, path, choose);
}
