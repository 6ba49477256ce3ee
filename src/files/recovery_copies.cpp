/*
 * Keeps, finds and reads the recovery copies of unsaved documents: one .kns copy and one .note
 * file per editor, named by that editor's id in a shared folder. A running editor holds an id.lock
 * beside its files through claimOwn. claimLeftovers treats files whose lock it can take as left
 * behind by an ended editor, and it holds that lock until keep, discard or setAside releases it.
 * takeRecoverySnapshot copies what write needs, so writing does not touch the document. read opens
 * a claimed copy and asks for a passphrase when the copy is sealed.
 */
#include "files/recovery_copies.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <algorithm>

QString recoveryFolder() {
  QString state = qEnvironmentVariable("XDG_STATE_HOME");
  // Relative values are to be ignored, as for every XDG variable.
  if (state.isEmpty() || QDir::isRelativePath(state))
    state = QDir::home().filePath(QStringLiteral(".local/state"));
  return QDir(state).filePath(QStringLiteral("kinscribe/recovery"));
}

RecoverySnapshot takeRecoverySnapshot(const Genogram& g) {
  RecoverySnapshot s;
  DocumentData& d = s.data;
  d.Title = g.Title;
  d.Subtitle = g.Subtitle;
  d.DateItem = g.DateItem;
  d.Author = g.Author;
  d.layout = g.layout;
  d.CentralPerson = g.CentralPerson;
  d.ZoomSetting = g.ZoomSetting;
  d.SymbolScale = g.SymbolScale;
  // Written as decoded data, the copy keeps what the filter hides from a save.
  d.store = g.store;
  s.documentPath = g.documentPath();
  s.time = QDateTime::currentDateTime();
  // The key is shared, not copied; when it is set, write seals both the copy and the path in the
  // note.
  s.key = g.key;
  return s;
}

// The id is the process id and the start time in milliseconds joined by "-". It is also the base
// name of this editor's copy, note and lock.
RecoveryCopies::RecoveryCopies(const QString& folder)
    : folder_(folder),
      ownId_(QStringLiteral("%1-%2")
                 .arg(QCoreApplication::applicationPid())
                 .arg(QDateTime::currentMSecsSinceEpoch())) {}

RecoveryCopies::~RecoveryCopies() = default;

QString RecoveryCopies::copyPath(const QString& id) const { return QDir(folder_).filePath(id + QStringLiteral(".kns")); }
QString RecoveryCopies::notePath(const QString& id) const { return QDir(folder_).filePath(id + QStringLiteral(".note")); }

// Can be called again: once the lock is held it returns true at once. tryLock(0) does not wait; it
// fails at once when the lock is held.
bool RecoveryCopies::claimOwn() {
  if (ownLock_) return true;
  if (!QDir().mkpath(folder_)) return false;
  // Only the user may look into it: the copies hold clients' family data.
  QFile::setPermissions(folder_, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
  auto lock = std::make_unique<QLockFile>(QDir(folder_).filePath(ownId_ + QStringLiteral(".lock")));
  lock->setStaleLockTime(0);
  if (!lock->tryLock(0)) return false;
  ownLock_ = std::move(lock);
  return true;
}

QString RecoveryCopies::write(const RecoverySnapshot& s) const {
  int error = 0;
  QByteArray note;
  QByteArray copy = serializeDocument(s.data);
  if (s.key) {
    // Line 1 stays empty; line 3 holds the path, sealed.
    note = '\n' + s.time.toString(Qt::ISODate).toUtf8() + '\n' +
           sealDocumentBytes(s.documentPath.toUtf8(), *s.key).toBase64() + '\n';
    sealDocumentInPlace(copy, *s.key);
  } else {
    note = s.documentPath.toUtf8() + '\n' + s.time.toString(Qt::ISODate).toUtf8() + '\n';
  }
  const std::pair<QString, QByteArray> files[] = {{copyPath(ownId_), copy}, {notePath(ownId_), note}};
  for (const auto& [path, bytes] : files) {
    const QString failure = writeFileAtomically(path, bytes, &error);
    if (!failure.isEmpty()) return failure;
    // Inside an owner-only folder already; the files are the owner's alone too.
    QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
  }
  return {};
}

bool RecoveryCopies::ownCopyExists() const { return QFileInfo::exists(copyPath(ownId_)); }

void RecoveryCopies::removeOwn() const {
  QFile::remove(copyPath(ownId_));
  QFile::remove(notePath(ownId_));
}

std::vector<RecoveryCopies::Leftover> RecoveryCopies::claimLeftovers() {
  std::vector<Leftover> found;
  const QDir dir(folder_);
  QStringList ids;
  // Ids come from the base names of both kinds of file, each id once, so a copy without a note, or
  // a note without a copy, is still found.
  for (const QFileInfo& f : dir.entryInfoList({QStringLiteral("*.kns"), QStringLiteral("*.note")}, QDir::Files))
    if (!ids.contains(f.completeBaseName())) ids << f.completeBaseName();
  for (const QString& id : ids) {
    if (id == ownId_ || claimed_.count(id)) continue;
    // Held by a running editor: its own, not ours to offer.
    auto lock = std::make_unique<QLockFile>(dir.filePath(id + QStringLiteral(".lock")));
    lock->setStaleLockTime(0);
    // tryLock takes over a lock whose owning process no longer runs; a lock still held fails at
    // once, and its files are skipped.
    if (!lock->tryLock(0)) continue;
    Leftover l;
    l.id = id;
    QFile note(notePath(id));
    if (note.open(QIODevice::ReadOnly)) {
      // The note lines are the path, the time and the sealed path; missing lines leave those
      // fields empty.
      const QList<QByteArray> lines = note.readAll().split('\n');
      if (!lines.isEmpty()) l.documentPath = QString::fromUtf8(lines[0]);
      if (lines.size() > 1) l.time = QDateTime::fromString(QString::fromUtf8(lines[1]), Qt::ISODate);
      if (lines.size() > 2) l.sealedPath = QByteArray::fromBase64(lines[2]);
    }
    {
      QFile copy(copyPath(id));
      // Only the first kMagicSize bytes are read to tell whether the copy is sealed.
      l.sealed = copy.open(QIODevice::ReadOnly) && isSealedDocument(copy.read(sealed::kMagicSize));
    }
    // When the note has no readable time, the copy's modification time is used, so sorting still
    // has a value.
    if (!l.time.isValid()) l.time = QFileInfo(copyPath(id)).lastModified();
    // The lock is held until release(), so no other editor can claim the same copy meanwhile.
    claimed_[id] = std::move(lock);
    found.push_back(l);
  }
  std::sort(found.begin(), found.end(), [](const Leftover& a, const Leftover& b) { return a.time > b.time; });
  return found;
}

RecoveryCopies::ReadResult RecoveryCopies::read(Leftover& l, const LayoutSettings& current,
                                                DocumentData& out, Prompts* prompts,
                                                std::shared_ptr<const DocumentKey>* key) const {
  QFile f(copyPath(l.id));
  if (!f.open(QIODevice::ReadOnly)) return ReadResult::Damaged;
  QByteArray bytes = f.readAll();
  if (f.error() != QFileDevice::NoError) return ReadResult::Damaged;
  if (isSealedDocument(bytes)) {
    const QString what =
        QCoreApplication::translate("Recovery", "Die Sicherungskopie vom %1").arg(recoveryTimeText(l.time));
    std::shared_ptr<const DocumentKey> found;
    // Any status other than Ok or Damaged, such as a wrong passphrase or a cancel, gives Locked.
    switch (unsealWithPrompts(prompts, bytes, what, nullptr, &found)) {
      case SealStatus::Ok:
        break;
      case SealStatus::Damaged:
        return ReadResult::Damaged;
      default:
        return ReadResult::Locked;
    }
    QByteArray path;
    // The sealed path is opened with the same key; when that fails, the path from the note stays.
    if (!l.sealedPath.isEmpty() && openSealedBytes(l.sealedPath, *found, &path) == SealStatus::Ok)
      l.documentPath = QString::fromUtf8(path);
    if (key) *key = std::move(found);
  }
  ReadFailure failure;
  // The copy is parsed like a document file, against the current layout and the interface
  // language.
  return parseDocument(bytes, current, currentLanguage(), out, failure) ? ReadResult::Ok
                                                                        : ReadResult::Damaged;
}

void RecoveryCopies::discard(const Leftover& l) {
  QFile::remove(copyPath(l.id));
  QFile::remove(notePath(l.id));
  release(l.id);
}

QString RecoveryCopies::setAside(const Leftover& l) {
  const QDir aside(QDir(folder_).filePath(QStringLiteral("damaged")));
  QDir().mkpath(aside.path());
  QFile::setPermissions(aside.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
  const QString target = aside.filePath(l.id + QStringLiteral(".kns"));
  // Existing targets are removed first, since QFile::rename does not replace a file.
  QFile::remove(target);
  QFile::rename(copyPath(l.id), target);
  const QString noteTarget = aside.filePath(l.id + QStringLiteral(".note"));
  QFile::remove(noteTarget);
  QFile::rename(notePath(l.id), noteTarget);
  release(l.id);
  return target;
}

// An id that is not held does nothing, so releasing twice has no effect.
void RecoveryCopies::release(const QString& id) {
  auto it = claimed_.find(id);
  if (it == claimed_.end()) return;
  it->second->unlock();  // removes the lock file
  claimed_.erase(it);
}

QString recoveryTimeText(const QDateTime& time) {
  // UK English puts the day first, as German does.
  const QLocale locale = currentLanguage() == Language::English ? QLocale(QLocale::English, QLocale::UnitedKingdom)
                                                                : QLocale(QLocale::German, QLocale::Germany);
  return locale.toString(time, QLocale::ShortFormat);
}
