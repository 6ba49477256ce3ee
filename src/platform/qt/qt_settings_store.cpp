/*
 * Keeps settings in QSettings, either the native per-user store or an INI file at a given path,
 * with each key written as "section/key". Every write and removal is synced at once.
 */
#include "platform/qt/qt_settings_store.h"

#include <QVariant>

QtSettingsStore::QtSettingsStore()
    : settings_(std::make_unique<QSettings>(QSettings::NativeFormat, QSettings::UserScope,
                                            QStringLiteral("Kinscribe"),
                                            QStringLiteral("Kinscribe"))) {}

QtSettingsStore::QtSettingsStore(const QString& iniPath)
    : settings_(std::make_unique<QSettings>(iniPath, QSettings::IniFormat)) {}

QString QtSettingsStore::value(const QString& section, const QString& key) const {
  const QVariant v = settings_->value(section + QLatin1Char('/') + key);
  // Only texts are stored; anything else (a list, a group) reads as empty.
  if (!v.isValid() || v.typeId() != QMetaType::QString) return {};
  return v.toString();
}

bool QtSettingsStore::setValue(const QString& section, const QString& key, const QString& value) {
  settings_->setValue(section + QLatin1Char('/') + key, value);
  settings_->sync();
  // The status reflects the sync just done, so a file that cannot be written gives false.
  return settings_->status() == QSettings::NoError;
}

void QtSettingsStore::remove(const QString& section, const QString& key) {
  settings_->remove(section + QLatin1Char('/') + key);
  settings_->sync();
}
