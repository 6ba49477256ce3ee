#pragma once
// GEDCOM export: the persons and partnerships of a document as a
// lineage-linked GEDCOM 5.5.1 text in the Windows code page, for genealogy
// programs. One-way and lossy: symbols, positions, arrows, comments and lines
// stay behind.
#include <QByteArray>
#include <QDate>
#include <QString>

class Genogram;

// Umlauts spelt out ("Ä" → "Ae", …); every other character, "ß" included,
// passes unchanged.
QString UmlauteErsetzen(const QString& text);

// A date text in GEDCOM form: a valid date of the interface language as
// "12 MAR 1950" (GEDCOM's own month codes in every language); any other text
// transliterated as it stands.
QString gedcomDateText(const QString& text);
QString gedcomDate(const QDate& date);

// The complete file: CR LF line ends, Windows code page.
QByteArray gedcomBytes(const Genogram& g);

// Writes the file; an existing one is replaced only once the new one is
// complete. On failure the user is told (through the document's prompts) and
// false is returned.
bool GedcomSchreiben(Genogram& g, const QString& path);
