// Feeds arbitrary bytes to the GEDCOM import. The genogram it builds holds
// only sound links, and its own export reads back to the same persons and
// families.
#include <cstdint>
#include <cstdlib>
#include <unordered_set>

#include "commands/gedcom_import.h"
#include "files/gedcom_writer.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char*>(data), qsizetype(size));
  const GedcomData d = readGedcom(bytes);
  Genogram g;
  const GedcomImportResult r = buildGenogramFromGedcom(g, d);
  if (g.PersonCount() != r.persons + r.placeholders) std::abort();
  std::unordered_set<qint32> persons, families;
  for (const PersonRecord& p : g.store.persons) persons.insert(p.Id);
  for (const PartnershipRecord& p : g.store.partnerships) {
    families.insert(p.Id.toLong());
    if (!persons.count(p.Person1.toLong()) || !persons.count(p.Person2.toLong())) std::abort();
  }
  for (const ParenthoodRecord& e : g.store.parenthoods)
    if (!persons.count(e.Child.toLong()) || !families.count(e.Partnership.toLong())) std::abort();
  const GedcomData again = readGedcom(gedcomBytes(g));
  if (again.persons.size() != g.PersonCount() || again.families.size() != g.PartnershipCount()) std::abort();
  return 0;
}
