#pragma once
// The anonymised copy of a document, for supervision and case conferences:
// the same drawing (symbols, lines, arrows, colours, features, layout) with
// the names replaced by initials, roles seen from the index person or
// numbers, the dates reduced to years or ages or removed, and information
// texts, pictures and comments gone. The original is never touched.
#include <QDate>
#include <QImage>
#include <QString>

#include "files/document_file.h"
#include "strings/language.h"

struct AnonymiseOptions {
  enum class Names { Initials, Roles, Numbers };
  enum class Dates { Years, Ages, Removed };
  Names names = Names::Initials;
  Dates dates = Dates::Years;
  // Comment records stay when set; partnership and parenthood comments too.
  bool keepComments = false;
  // Roles and texts of the copy are written in this language.
  Language language = Language::German;
  // The day the copy is made. Ages, in the texts and in the symbols, stay
  // those of the original: taken at its title block's date, which the copy
  // keeps unless its dates are removed.
  QDate today = QDate::currentDate();
};

// The copy of `d` under the options.
DocumentData anonymisedCopy(const DocumentData& d, const AnonymiseOptions& o);

// The role of person slot `slot` (1-based) seen from the index person
// `central` (a slot; 0 when none): "IP", "Vater", "Großmutter v." … or an
// empty text when the records name no relation the table knows.
QString roleFromIndexPerson(const RecordStore& s, int central, int slot, Language lang);

// Writes the anonymised copy of the open document to `path` as a plain
// document. False with a message through the document's prompts on failure.
bool writeAnonymisedCopy(const Genogram& g, const QString& path, const AnonymiseOptions& o);

// The copy's drawing fitted into `size` (never enlarged), for the options
// dialog's preview.
QImage anonymisedPreview(const Genogram& g, const AnonymiseOptions& o, const QSize& size);

class Prompts;
// "Anonymisierte Kopie...": asks where to write the copy (never over the
// original; the proposed name tells nothing about the family) and writes it.
bool saveAnonymisedCopy(const Genogram& g, Prompts& prompts, const AnonymiseOptions& o);
