#pragma once
// A genogram built from a GEDCOM file: individuals become persons, families
// partnerships with a parenthood per child. By default only the genogram of
// one index person is taken (its ancestors, their siblings, its descendants
// and every partner of these); the layout is the genogram layout of
// commands/arrange.
#include <QString>
#include <QStringList>
#include <functional>

#include "document/genogram.h"
#include "files/gedcom_reader.h"

#include "commands/arrange/genogram_layout.h"

// Which individuals an import takes: around `index` (into
// GedcomData::persons, -1 the first) `up` generations of ancestors and
// `down` of descendants (-1: all), or the whole file.
struct GedcomScope {
  int index = -1;
  int up = 2, down = 2;
  bool whole = false;
  QString indexXref;  // when set, names the index person instead of `index`
};

// The individuals of the scope, one flag per individual.
std::vector<char> gedcomScopeMembers(const GedcomData& d, const GedcomScope& scope);

struct GedcomImportResult {
  int persons = 0;       // persons created from individuals
  int placeholders = 0;  // nameless parents added to one-parent families
  int partnerships = 0;
  int parenthoods = 0;
  QStringList skipped;   // what the file held that was left out
  bool fits = true;      // the drawing fits the six sheets
};

// Replaces the records of g by the persons of the scope, laid out on the six
// sheets of `paper`. The index person becomes CentralPerson.
GedcomImportResult buildGenogramFromGedcom(Genogram& g, const GedcomData& d, const GedcomScope& scope,
                                           const SheetPaper& paper = {});
// The whole file around `indexPerson` (-1: the first individual).
GedcomImportResult buildGenogramFromGedcom(Genogram& g, const GedcomData& d, int indexPerson = -1);

// One line per individual for a choice of the index person: "Name (born)".
QStringList gedcomPersonList(const GedcomData& d);

// Chooses the scope from the list of individuals; false cancels.
using GedcomScopeChooser = std::function<bool(const QStringList& persons, GedcomScope& scope)>;

// Reads the file and replaces the open document by a new one holding its
// family. `choose`, when given, picks the scope (index person and
// generations) from the list of individuals; without it `scope` holds. What
// was skipped, and a drawing too large for the sheets, is reported in one
// message. False when nothing was imported.
bool GedcomImportieren(Genogram& g, const QString& path, const GedcomScopeChooser& choose = {},
                       GedcomScope scope = {});

// The index of the individual with this cross-reference ("@I12@"), -1 if none.
int gedcomPersonByXref(const GedcomData& d, const QString& xref);

// The text the import shows when it had to leave things out.
QString skippedReport(const GedcomImportResult& r);
