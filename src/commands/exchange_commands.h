#pragma once
// The GEDCOM items of the "Datei" menu: export to and import from genealogy
// programs. The dialogs are reached through Prompts and a chooser function.
#include <QStringList>
#include <functional>

#include "commands/gedcom_import.h"

class DocumentCommands;
class Genogram;

// "Exportieren > Gedcom-Datei...": asks for the file name and writes it.
void MDEGedcom_Click(Genogram& g);

// "Importieren > Gedcom-Datei...": asks about unsaved changes, for the file,
// then for the scope (`choose` gets one line per individual and sets the
// index person and the generations, or answers false to cancel), and
// replaces the document by the imported genogram.
void MDIGedcom_Click(DocumentCommands& commands, const GedcomScopeChooser& choose);
