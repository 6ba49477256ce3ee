#pragma once
// Values kept between runs in the per-user settings store: the recent-file
// list, the default directory, the interface language, the program password
// and the clipboard correction factor. Reading never fails: anything missing
// or malformed gives the default.
#include <QString>
#include <QStringList>

#include "strings/language.h"

class SettingsStore;

// Sections and keys of the settings store.
namespace prefs {
inline const QString kRecentSection = QStringLiteral("Dateiliste");
inline const QString kFolderSection = QStringLiteral("Verzeichnisse");
inline const QString kFolderKey = QStringLiteral("Speichern");
inline const QString kLanguageSection = QStringLiteral("Sprache");
inline const QString kLanguageKey = QStringLiteral("Sprache");
inline const QString kPasswordSection = QStringLiteral("Passwort");
inline const QString kPasswordKey = QStringLiteral("Passwort");
inline const QString kCopySection = QStringLiteral("Kopieren");
inline const QString kCopyFactorKey = QStringLiteral("Korrekturfaktor");
}  // namespace prefs

// The six most recently used documents, most recent first, no duplicates
// (compared exactly).
class RecentFiles {
 public:
  static constexpr int kCapacity = 6;

  // modDateiliste_read_setting: keys "1" … "6", every non-empty value in order.
  void read(const SettingsStore& store);
  // modDateiliste_save_setting: entry i to key i. Errors are not reported.
  void save(SettingsStore& store) const;
  // The list part of DateilisteAktualisieren: moves or inserts the path at
  // the top; an empty path changes nothing.
  void update(const QString& path);

  const QStringList& entries() const { return entries_; }
  int size() const { return int(entries_.size()); }
  // Caption of menu entry i (0-based): "&1 " and the shortened path.
  QString menuCaption(int i) const;

 private:
  QStringList entries_;
};

// The path shortened to at most n characters for display. Both "/" and "\"
// count as separators.
QString PfadKuerzen(const QString& path, int n);

// The user's documents folder; the home folder when there is none.
QString documentsFolder();
// The default directory for saving: the stored one when it names a folder
// that can be listed and is not empty, else the documents folder.
QString StandardVerzeichnis(const SettingsStore& store);
// Stores a folder chosen for "&Standardverzeichnis", without a trailing separator.
void storeStandardVerzeichnis(SettingsStore& store, QString folder);

// The clipboard correction factor: 2, or the stored value when it is a
// number from 1 to 4 (rounded to two decimals).
double readCorrectionFactor(const SettingsStore& store);

// The stored language; false when the setting is neither "Deutsch" nor "Englisch".
bool readLanguage(const SettingsStore& store, Language* out);
void storeLanguage(SettingsStore& store, Language lang);

// The program password. Only a salted Argon2id hash is stored. An empty
// setting means no password: then only the empty text is valid. A plain
// value left by an older installation is checked once and replaced by its hash.
bool PasswortGueltig(SettingsStore& store, const QString& text);
// Stores the new password's hash; the empty text removes the protection.
bool storePassword(SettingsStore& store, const QString& password);
bool isPasswordHash(const QString& stored);
bool hasPassword(const SettingsStore& store);
