// Feeds arbitrary bytes to the transfer from a calling application. Whatever
// the file holds, the genogram it builds refers only to persons it has.
#include <cstdint>
#include <cstdlib>
#include <unordered_set>

#include "commands/transfer.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
  Genogram g;
  DatenUebernehmen(g, bytes);
  if (g.PersonCount() > kMaxRecords) std::abort();
  std::unordered_set<qint32> ids;
  for (const PersonRecord& p : g.store.persons) ids.insert(p.Id);
  for (const PartnershipRecord& r : g.store.partnerships)
    if (!ids.count(r.Person1.toLong()) || !ids.count(r.Person2.toLong())) std::abort();
  for (const ParenthoodRecord& e : g.store.parenthoods)
    if (!ids.count(e.Child.toLong())) std::abort();
  return 0;
}
