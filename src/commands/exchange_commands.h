#pragma once
// The GEDCOM items of the "Datei" menu: export to and import from genealogy
// programs. The dialogs are reached through Prompts and a chooser function.
#include <QStringList>
#include <functional>

class DocumentCommands;
class Genogram;

// "Exportieren > Gedcom-Datei...": asks for the file name and writes it.
void MDEGedcom_Click(Genogram& g);

// "Importieren > Gedcom-Datei...": asks about unsaved changes, for the file,
// then for the index person (chooseIndex gets one line per individual and
// answers an index, or a negative value to cancel), and replaces the
// document by the imported family.
void MDIGedcom_Click(DocumentCommands& commands,
                     const std::function<int(const QStringList&)>& chooseIndex);
