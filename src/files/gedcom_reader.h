#pragma once
// GEDCOM 5.5 / 5.5.1 reader: individuals and families out of a GEDCOM file
// in UTF-8, UTF-16, ANSEL, ANSI (Windows code page), IBMPC (DOS code page
// 850) or ASCII, with CONC/CONT, "@@" for a literal "@",
// any line ending and an optional byte-order mark. What is unsound (bad
// lines, wrong levels, dangling pointers) is left out and listed.
#include <QByteArray>
#include <QHash>
#include <QString>
#include <QStringList>
#include <QVector>

#include "strings/language.h"

struct GedcomPerson {
  QString xref;
  QString givenName, surname, birthName;
  char sex = 0;  // 'M', 'F' or 0 (unknown)
  QString born, died;  // GEDCOM date texts
  bool deceased = false;  // a death event, with or without date
  QString note;
  QStringList famc, fams;  // family xrefs named in the individual
  // Families the individual is adopted ('A') or fostered ('P') in, by xref.
  QHash<QString, char> pedigree;
};

struct GedcomFamily {
  QString xref;
  int husband = -1, wife = -1;  // indices into GedcomData::persons
  QVector<int> children;
  // Children adopted ('A') or fostered ('P') by this couple.
  QHash<int, char> childKinds;
  bool married = false;
  int separation = 0;  // 0 none, 1 separated, 2 divorced
  QString marriageDate, divorceDate;  // GEDCOM date texts
  // Texts a note of this program's own export carries.
  QString sinceDate, marriageNoteDate, separationDate, divorceNoteDate, comment;
};

struct GedcomData {
  QString encoding;  // as read from the header or the byte-order mark
  QString submitter;
  QVector<GedcomPerson> persons;
  QVector<GedcomFamily> families;
  // What was left out, one entry per line or link ("line 12: …").
  QStringList skipped;
};

// Never throws; a file that holds nothing readable gives empty lists.
GedcomData readGedcom(const QByteArray& bytes);

// Bytes decoded by the character set a GEDCOM header names ("ANSEL", "UTF-8",
// "ANSI", …); a byte-order mark overrides it.
QString decodeGedcom(const QByteArray& bytes, QString* encoding);
QString decodeAnsel(const QByteArray& bytes);
// Code page 850 ("CHAR IBMPC").
QString decodeDosCodePage(const QByteArray& bytes);

// A GEDCOM date in the date form of the interface language: "12 MAR 1950"
// becomes "12.03.1950" (German) or "12/03/1950" (English), "MAR 1950"
// "03.1950"; qualifiers and ranges ("ABT", "BEF", "AFT", "EST", "CAL",
// "BET … AND …", "FROM … TO …") become words of that language ("ca. 1770",
// "vor 23.07.1930" / "abt. 1770", "before 23/07/1930"); a date of another
// calendar keeps its text and names the calendar; any other text stays.
QString dateFromGedcom(const QString& gedcomDate, Language lang);
