/*
 * Implements the in-memory store: values sit in a hash under "section/key", writes are counted in
 * `writes`, and while `writable` is false setValue returns false and remove does nothing, neither
 * counting.
 */
#include "platform/settings_store.h"

namespace {
QString joinKey(const QString& section, const QString& key) {
  return section + QLatin1Char('/') + key;
}
}  // namespace

QString MemorySettingsStore::value(const QString& section, const QString& key) const {
  return values.value(joinKey(section, key));
}

bool MemorySettingsStore::setValue(const QString& section, const QString& key,
                                   const QString& value) {
  if (!writable) return false;
  ++writes;
  values.insert(joinKey(section, key), value);
  return true;
}

void MemorySettingsStore::remove(const QString& section, const QString& key) {
  if (!writable) return;
  ++writes;
  values.remove(joinKey(section, key));
}
