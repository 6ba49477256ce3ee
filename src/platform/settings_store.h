#pragma once
// Per-user preferences, addressed like the settings of the program's
// application "Kinscribe": a section and a key, every value a text. A missing
// key reads as the empty text; writing may fail without anyone being told.
#include <QHash>
#include <QString>

class SettingsStore {
 public:
  virtual ~SettingsStore() = default;
  virtual QString value(const QString& section, const QString& key) const = 0;
  // Returns false when the value could not be stored; callers carry on.
  virtual bool setValue(const QString& section, const QString& key, const QString& value) = 0;
  virtual void remove(const QString& section, const QString& key) = 0;
};

// Keeps everything in memory: for tests and for runs that must not touch the
// user's settings. `writable` false makes every write fail (and change nothing).
class MemorySettingsStore : public SettingsStore {
 public:
  QString value(const QString& section, const QString& key) const override;
  bool setValue(const QString& section, const QString& key, const QString& value) override;
  void remove(const QString& section, const QString& key) override;

  bool writable = true;
  int writes = 0;
  QHash<QString, QString> values;  // "section/key" -> value
};
