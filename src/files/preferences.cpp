/*
 * Reads and writes the values kept between runs, each under its own section and key of the
 * SettingsStore, and falls back to a default whenever a stored value is missing or unusable.
 * RecentFiles holds the recent-file list in memory and meets the store only in read() and save().
 * The password is kept as a libsodium Argon2 hash string that carries its own salt and limits, so
 * checking needs nothing but the stored text.
 */
#include "files/preferences.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <cmath>
#include <sodium.h>

#include "platform/settings_store.h"

using namespace prefs;

// ---------------------------------------------------------------- recent files

void RecentFiles::read(const SettingsStore& store) {
  // Empty keys are skipped, so later entries move up: with only keys 1 and 3 set, key 3 becomes
  // the second entry.
  entries_.clear();
  for (int i = 1; i <= kCapacity; ++i) {
    const QString v = store.value(kRecentSection, QString::number(i));
    if (!v.isEmpty()) entries_.append(v);
  }
}

// Writes only keys 1 up to the size of the list.
void RecentFiles::save(SettingsStore& store) const {
  for (int i = 0; i < entries_.size(); ++i)
    store.setValue(kRecentSection, QString::number(i + 1), entries_[i]);
}

void RecentFiles::update(const QString& path) {
  // Runs backwards so that removing an entry does not skip the one after it.
  for (int i = int(entries_.size()) - 1; i >= 0; --i)
    if (entries_[i] == path) entries_.removeAt(i);
  if (!path.isEmpty()) entries_.prepend(path);
  while (entries_.size() > kCapacity) entries_.removeLast();
}

QString RecentFiles::menuCaption(int i) const {
  // A "&" of the path is shown as it is, not taken as the item's accelerator.
  return QStringLiteral("&") + QString::number(i + 1) + QLatin1Char(' ') +
         PfadKuerzen(entries_.value(i), 40).replace(QLatin1Char('&'), QLatin1String("&&"));
}

// Drops leading folders one at a time, each replaced by "..." and its separator, until the path
// fits or no separator is left. The search starts at index 4 because "..." and the separator fill
// indices 0 to 3, so the separator just inserted is never found again. With n = 15,
// "/usr/share/kins/a.kns" (21 characters) becomes ".../share/kins/a.kns" (20), then
// ".../kins/a.kns" (14).
QString PfadKuerzen(const QString& pathIn, int n) {
  QString path = pathIn;
  auto separatorFrom = [&](qsizetype from) -> qsizetype {
    for (qsizetype i = from; i < path.size(); ++i)
      if (path[i] == QLatin1Char('\\') || path[i] == QLatin1Char('/')) return i;
    return -1;
  };
  while (path.size() > n) {
    // A separator at or after the fifth character.
    const qsizetype at = separatorFrom(4);
    if (at < 0) break;
    const QChar sep = path[at];
    path = QStringLiteral("...") + sep + path.mid(at + 1);
  }
  // A path that is still too long, such as one long name, is cut to n - 3 characters followed by
  // "...". An n below 3 leaves just "...".
  if (path.size() > n) path = path.left(std::max(0, n - 3)) + QStringLiteral("...");
  return path;
}

// ---------------------------------------------------------------- folders

QString documentsFolder() {
  const QString docs = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
  if (!docs.isEmpty() && QFileInfo(docs).isDir()) return docs;
  return QDir::homePath();
}

// A folder that exists but is empty also falls back; hidden and system entries count as content.
QString StandardVerzeichnis(const SettingsStore& store) {
  const QString setting = store.value(kFolderSection, kFolderKey);
  const QString fallback = documentsFolder();
  if (setting.isEmpty()) return fallback;
  const QFileInfo info(setting);
  if (!info.isDir() || !info.isReadable()) return fallback;
  const QDir dir(setting);
  if (dir.entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System)
          .isEmpty())
    return fallback;
  return setting;
}

void storeStandardVerzeichnis(SettingsStore& store, QString folder) {
  // Removes one trailing separator, but a lone "/" is kept.
  if (folder.size() > 1 && (folder.endsWith(QLatin1Char('/')) || folder.endsWith(QLatin1Char('\\'))))
    folder.chop(1);
  store.setValue(kFolderSection, kFolderKey, folder);
}

// ---------------------------------------------------------------- values

double readCorrectionFactor(const SettingsStore& store) {
  // A comma is read as the decimal point, so "1,256" gives 1.256 and is returned as 1.26. An empty
  // or out-of-range text gives 2.
  QString text = store.value(kCopySection, kCopyFactorKey).trimmed();
  text.replace(QLatin1Char(','), QLatin1Char('.'));
  bool ok = false;
  const double v = text.toDouble(&ok);
  if (!ok || !std::isfinite(v) || v < 1 || v > 4) return 2.0;
  return std::round(v * 100.0) / 100.0;
}

bool readLanguage(const SettingsStore& store, Language* out) {
  return parseLanguageSetting(store.value(kLanguageSection, kLanguageKey), out);
}

void storeLanguage(SettingsStore& store, Language lang) {
  store.setValue(kLanguageSection, kLanguageKey, languageSettingValue(lang));
}

// ---------------------------------------------------------------- password

namespace {
// sodium_init runs only on the first call; the static keeps its result for every later call.
bool sodiumReady() {
  static const bool ready = sodium_init() >= 0;
  return ready;
}

// An empty result means failure: either libsodium did not start or the hash could not be made
// within the interactive limits.
QString hashPassword(const QString& password) {
  if (!sodiumReady()) return {};
  const QByteArray utf8 = password.toUtf8();
  char out[crypto_pwhash_STRBYTES];
  if (crypto_pwhash_str(out, utf8.constData(), quint64(utf8.size()),
                        crypto_pwhash_OPSLIMIT_INTERACTIVE,
                        crypto_pwhash_MEMLIMIT_INTERACTIVE) != 0)
    return {};
  return QString::fromLatin1(out);
}
}  // namespace

bool isPasswordHash(const QString& stored) {
  return stored.startsWith(QLatin1String("$argon2id$")) ||
         stored.startsWith(QLatin1String("$argon2i$"));
}

bool hasPassword(const SettingsStore& store) {
  return !store.value(kPasswordSection, kPasswordKey).isEmpty();
}

bool storePassword(SettingsStore& store, const QString& password) {
  // An empty value is what hasPassword and PasswortGueltig read as no password.
  if (password.isEmpty()) return store.setValue(kPasswordSection, kPasswordKey, QString());
  const QString hash = hashPassword(password);
  if (hash.isEmpty()) return false;
  return store.setValue(kPasswordSection, kPasswordKey, hash);
}

bool PasswortGueltig(SettingsStore& store, const QString& text) {
  const QString stored = store.value(kPasswordSection, kPasswordKey);
  if (stored.isEmpty()) return text.isEmpty();
  if (!isPasswordHash(stored)) {
    // Left in plain text by an older installation: compare once, then keep
    // only its hash.
    const bool match = text == stored;
    // The plain value is rehashed whether or not the text matched. If hashing fails, the plain
    // value stays and the next check compares it again.
    storePassword(store, stored);
    return match;
  }
  if (!sodiumReady()) return false;
  const QByteArray hash = stored.toLatin1();
  const QByteArray utf8 = text.toUtf8();
  // crypto_pwhash_str_verify takes the salt and the limits from the stored string itself.
  return crypto_pwhash_str_verify(hash.constData(), utf8.constData(), quint64(utf8.size())) == 0;
}
