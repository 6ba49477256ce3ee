#pragma once
// GEDCOM export: the persons and partnerships of a document as a
// lineage-linked GEDCOM 5.5.1 text, for genealogy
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

// The complete file: CR LF line ends, lines of at most 255 bytes (CONC
// after that), "@" doubled; in the Windows code page with umlauts spelt out
// when every text fits it, else in UTF-8 ("1 CHAR UTF-8") with every
// character as it is.
QByteArray gedcomBytes(const Genogram& g);

// Writes the file; an existing one is replaced only once the new one is
// complete. On failure the user is told (through the document's prompts) and
// false is returned.
bool GedcomSchreiben(Genogram& g, const QString& path);
