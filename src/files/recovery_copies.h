#pragma once
// Recovery copies of unsaved work: while a document has unsaved changes the
// editor keeps a copy of it in the user's state folder, one per running
// editor, beside a small note of the document's path and the time. A clean
// close or a save removes it; a copy left by an editor that is no longer
// running is offered at the next start.
#include <QDateTime>
#include <QLockFile>
#include <QString>
#include <map>
#include <memory>
#include <vector>

#include "files/document_file.h"
#include "files/encrypted_document.h"

// $XDG_STATE_HOME/kinscribe/recovery, or ~/.local/state/kinscribe/recovery.
QString recoveryFolder();

// What is needed to write a copy, taken from the document in an instant so
// the writing can run beside the window.
struct RecoverySnapshot {
  DocumentData data;
  QString documentPath;  // empty for a document never saved
  QDateTime time;
  // An encrypted document's copy is sealed with its key, and so is the
  // path in the note: a file name often names the family.
  std::shared_ptr<const DocumentKey> key;
};
// Every record is kept, also those the filter dims.
RecoverySnapshot takeRecoverySnapshot(const Genogram& g);

class RecoveryCopies {
 public:
  // Copies are named by process id and start time, so an editor never takes
  // another one's files, even when a process id comes round again.
  explicit RecoveryCopies(const QString& folder = recoveryFolder());
  ~RecoveryCopies();

  const QString& folder() const { return folder_; }
  const QString& ownId() const { return ownId_; }
  QString copyPath(const QString& id) const;
  QString notePath(const QString& id) const;

  // Creates the folder (owner-only) and holds this editor's lock; false when
  // the folder cannot be made.
  bool claimOwn();
  // Writes this editor's copy and note, each atomically (new file, renamed
  // over the old). Safe to call from a worker thread. Returns an error text.
  QString write(const RecoverySnapshot& s) const;
  bool ownCopyExists() const;
  void removeOwn() const;

  struct Leftover {
    QString id;
    QString documentPath;  // from the note; empty when never saved or unknown
    QDateTime time;
    QByteArray sealedPath;  // the path of an encrypted document, sealed
    bool sealed = false;    // the copy is encrypted
  };
  // Copies whose editor has ended, newest first; each is locked for this
  // editor until it is restored, discarded or set aside.
  std::vector<Leftover> claimLeftovers();
  enum class ReadResult { Ok, Damaged, Locked };
  // Reads a left-over copy. An encrypted one asks for its passphrase through
  // `prompts`, then fills in the path and hands out the key; Locked when it
  // stayed closed (wrong passphrase or cancelled): it is then kept for later.
  ReadResult read(Leftover& l, const LayoutSettings& current, DocumentData& out,
                  Prompts* prompts = nullptr, std::shared_ptr<const DocumentKey>* key = nullptr) const;
  // Lets go of a left-over copy without touching it (offered again next time).
  void keep(const Leftover& l) { release(l.id); }
  void discard(const Leftover& l);
  // Moves a damaged copy into "damaged/" beside the others; returns where it went.
  QString setAside(const Leftover& l);

 private:
  void release(const QString& id);
  QString folder_;
  QString ownId_;
  std::unique_ptr<QLockFile> ownLock_;
  std::map<QString, std::unique_ptr<QLockFile>> claimed_;
};

// The time of a copy as the messages about it name it: in the interface
// language, not the system's, and day first in both, as the editor writes
// dates.
QString recoveryTimeText(const QDateTime& time);
