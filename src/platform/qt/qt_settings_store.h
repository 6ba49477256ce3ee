#pragma once
// The per-user settings of application "Kinscribe" in the user's
// configuration folder (~/.config/Kinscribe/Kinscribe.conf).
#include <QSettings>
#include <memory>

#include "platform/settings_store.h"

class QtSettingsStore : public SettingsStore {
 public:
  QtSettingsStore();
  // A store in a given file (tests, portable runs).
  explicit QtSettingsStore(const QString& iniPath);

  QString value(const QString& section, const QString& key) const override;
  bool setValue(const QString& section, const QString& key, const QString& value) override;
  void remove(const QString& section, const QString& key) override;

 private:
  std::unique_ptr<QSettings> settings_;
};
