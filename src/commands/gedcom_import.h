#pragma once
// A genogram built from a GEDCOM file: individuals become persons, families
// partnerships with a parenthood per child, and the whole family is laid out
// by generations around an index person.
#include <QString>
#include <QStringList>
#include <functional>

#include "document/genogram.h"
#include "files/gedcom_reader.h"

// Rows of the layout, in twips (as the transfer's layout).
constexpr double kGenerationStep = 1800;
// Distance of neighbouring persons in a row, and the extra gap between the
// children of different families.
constexpr double kPersonStep = 1500;
constexpr double kFamilyGap = 600;

struct GedcomImportResult {
  int persons = 0;       // persons created from individuals
  int placeholders = 0;  // nameless parents added to one-parent families
  int partnerships = 0;
  int parenthoods = 0;
  QStringList skipped;   // what the file held that was left out
};

// Replaces the records of g by the family in d. `indexPerson` is the
// individual (index into d.persons) the generations count from; -1 takes the
// first. The index person becomes CentralPerson.
GedcomImportResult buildGenogramFromGedcom(Genogram& g, const GedcomData& d, int indexPerson = -1);

// One line per individual for a choice of the index person: "Name (born)".
QStringList gedcomPersonList(const GedcomData& d);

// Reads the file and replaces the open document by a new one holding its
// family. chooseIndex, when given, picks the index person from the list of
// individuals (a negative answer cancels); without it the first individual
// is the index person. What was skipped is reported in one message. False
// when nothing was imported.
bool GedcomImportieren(Genogram& g, const QString& path,
                       const std::function<int(const QStringList&)>& chooseIndex = {});

// The text the import shows when it had to leave things out.
QString skippedReport(const GedcomImportResult& r);
