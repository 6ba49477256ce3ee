#pragma once
// The family handed over by a calling application ("/T" transfer file):
// a new genogram laid out by roles (mode 0), or the persons added to the
// document the caller names (mode 1), or a choice of them (mode 2).
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QVector>
#include <array>

#include "document/genogram.h"
#include "files/transfer_file.h"

// The window side of the transfer: the selection window of mode 2.
class TransferHost {
 public:
  virtual ~TransferHost() = default;
  // Shows the entries with the given pre-selection and returns which ones
  // are to be added (all false when the user cancels).
  virtual QVector<bool> choosePersons(const QStringList& entries, const QVector<bool>& preselected) {
    return preselected;
  }
};

// Running values of one transfer.
struct TransferState {
  int siblings = 0;  // persons with role "K" or "U" so far
  int added = 0;     // persons added to an existing document so far
  std::array<int, 10> roleSlot{};  // role slot → position number of its last person
  bool relations = true;     // "BEZIEHUNGEN"
  bool autoRelation = true;  // "AUTOBEZUG"
  bool full = false;         // the person table is full: no further persons
  bool partnershipsFull = false;  // the same for partnerships: told once, the rest skipped
  int others = 0;            // persons of roles the table does not know so far
};

// Reads the file and performs the transfer; a file that cannot be read is
// reported ("Ungültiger Dateiname oder Datei nicht gefunden.") and changes nothing.
bool DatenUebernehmen(Genogram& g, const QString& path, TransferHost* host = nullptr);
// The transfer of a file's contents.
void DatenUebernehmen(Genogram& g, const QByteArray& bytes, TransferHost* host = nullptr);

void TransferPersonAnlegen(Genogram& g, const TransferFields& f, bool indexPerson, TransferState& s);
void TransferPersonHinzufuegen(Genogram& g, const TransferFields& f, bool autoRelation, TransferState& s);
void TransferBeziehung(Genogram& g, const TransferFields& f, TransferState& s);
void TransferPaarVerknuepfen(Genogram& g, int slotA, int slotB, bool withChild);

// The entry of the selection window for a transferred person, and the same
// form for a person of the document.
QString transferEntry(const TransferFields& f);
QString personEntry(const PersonRecord& p);

// Role text of a transfer role ("Vater", …); empty
// for a role the transfer does not know.
QString roleText(const QString& role);
