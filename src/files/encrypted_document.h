#pragma once
// Encrypted documents: the bytes of a .kns document sealed under a key derived
// from a passphrase. The file starts with a fixed header
//
//   offset  size
//        0    16  magic "\x89Kinscribe-Crypt" (no plain document starts so)
//       16     2  format version (1), little endian like every number here
//       18     2  algorithm (1: Argon2id v1.3 + XChaCha20-Poly1305 secretstream)
//       20     4  Argon2id operations
//       24     4  Argon2id memory in KiB
//       28     4  plaintext bytes per chunk
//       32    16  salt
//       48    24  secretstream header
//
// followed by the chunks: each chunk's plaintext is `chunk` bytes (the last
// one fewer, possibly none) plus 17 bytes of tag and MAC; only the last is
// tagged final. The first 48 header bytes are the additional data of every
// chunk, so a changed parameter or salt fails like a changed chunk. Nothing
// of a document is ever given out unless every chunk checked.
#include <QByteArray>
#include <QString>
#include <memory>

#include "platform/prompts.h"

class Genogram;

struct KdfParams {
  quint32 opsLimit = 0;
  quint32 memLimitKiB = 0;
  friend bool operator==(const KdfParams&, const KdfParams&) = default;
};

namespace sealed {
inline constexpr char kMagic[] = "\x89Kinscribe-Crypt";
inline constexpr int kMagicSize = 16;
inline constexpr int kFormatVersion = 1;
inline constexpr int kAlgorithm = 1;
inline constexpr int kHeaderSize = 72;
inline constexpr int kSaltSize = 16;
inline constexpr quint32 kChunkSize = 64 * 1024;
// What new documents get: 3 passes over 256 MiB, about half a second on a
// current two-core machine (the "moderate" strength of the library).
inline constexpr KdfParams kDefaultKdf{3, 256 * 1024};
// A file asking for more is refused before anything is derived, so a hostile
// header cannot make the editor allocate gigabytes or compute for minutes.
inline constexpr KdfParams kKdfCeiling{16, 1024 * 1024};
}  // namespace sealed

// The parameters new keys get: kDefaultKdf, lighter in tests and benchmarks
// that derive many keys.
KdfParams& newKeyParams();

// The passphrase as hashed: NFC, UTF-8. The same letters typed on any
// keyboard (composed or decomposed "ü") give the same key.
QByteArray normalisedPassphrase(const QString& passphrase);

// A derived key with the parameters and salt it came from. The key lives in
// guarded memory that is wiped when the last holder lets go; the passphrase
// itself is never kept.
class DocumentKey {
 public:
  DocumentKey(const DocumentKey&) = delete;
  DocumentKey& operator=(const DocumentKey&) = delete;
  ~DocumentKey();

  // A new key under a fresh random salt; null when the memory for the
  // derivation cannot be had.
  static std::shared_ptr<const DocumentKey> create(const QString& passphrase,
                                                   KdfParams params = newKeyParams());
  // The key for a given salt and parameters (those of a file's header).
  static std::shared_ptr<const DocumentKey> derive(const QString& passphrase, KdfParams params,
                                                   const QByteArray& salt);

  const KdfParams& params() const { return params_; }
  const QByteArray& salt() const { return salt_; }
  const unsigned char* bytes() const { return key_; }

 private:
  DocumentKey() = default;
  KdfParams params_;
  QByteArray salt_;
  unsigned char* key_ = nullptr;
};

// The key the fuzzer and its seeds share: a fixed salt, the lightest
// parameters. Never used for documents.
std::shared_ptr<const DocumentKey> fuzzingKey();

// True when the bytes begin with the magic of an encrypted document.
bool isSealedDocument(const QByteArray& bytes);

struct SealedHeader {
  int version = 0;
  int algorithm = 0;
  KdfParams kdf;
  quint32 chunkSize = 0;
  QByteArray salt;
};

enum class SealStatus {
  Ok,
  NotSealed,     // no magic: a plain document or another kind of file
  Newer,         // a format version or algorithm this program does not know
  Damaged,       // broken header, parameters over the ceiling, a chunk that fails
  WrongKey,      // the first chunk fails: wrong passphrase, or damaged there
  NoMemory,      // the derivation could not get its memory
};

SealStatus readSealedHeader(const QByteArray& bytes, SealedHeader* header);

// Seals plaintext under the key (new stream nonce every time). The in-place
// form turns the buffer itself into the sealed bytes, using the room it has
// (a serialised document has some), so a large document is not held twice.
void sealDocumentInPlace(QByteArray& bytes, const DocumentKey& key);
QByteArray sealDocumentBytes(const QByteArray& plain, const DocumentKey& key);
// Opens sealed bytes. In place: on Ok `bytes` hold the plaintext; a wrong
// key (the first chunk fails) or a refused header leaves them as they were;
// a chunk failing later leaves them wiped and empty. The copying form sets
// `plain` only on Ok.
SealStatus openSealedInPlace(QByteArray& bytes, const DocumentKey& key);
SealStatus openSealedBytes(const QByteArray& bytes, const DocumentKey& key, QByteArray* plain);

// The interactive opening of sealed bytes, in place (on Ok `bytes` hold the
// plaintext): the header is checked, the
// passphrase asked through `prompts` (three tries), the bytes opened. A key
// already known (the same document read again) is tried first without a
// question. Messages for every failure are shown. Returns Ok, Damaged (the
// header or a chunk after the first fails: retrying cannot help), Newer,
// NoMemory, or WrongKey (three wrong passphrases, or the question
// cancelled). `what` names the file in the question.
SealStatus unsealWithPrompts(Prompts* prompts, QByteArray& bytes, const QString& what,
                             const std::shared_ptr<const DocumentKey>& known,
                             std::shared_ptr<const DocumentKey>* key);

// Before an export or printout of an encrypted document: tells the user
// once per document that what is written or printed is not encrypted.
void notePlainExport(Genogram& g);

// How strong a new passphrase looks, as a short hint for the dialog.
QString passphraseStrengthHint(const QString& passphrase);

// Prompts of the command line: messages go to a stream; a passphrase
// question is answered once from the file named by --passphrase-file (never
// from the command line itself, which every user of the machine can read).
// Without one, the question is refused with a hint to the option.
class PassphraseFilePrompts : public StreamPrompts {
 public:
  explicit PassphraseFilePrompts(QTextStream& err) : StreamPrompts(err), err_(err) {}
  // The passphrase is the file's first line (its line end is not part of
  // it). False, with the reason written, when the file cannot be read.
  bool loadPassphraseFile(const QString& path);
  bool hasPassphrase() const { return loaded_; }
  const QString& passphraseText() const { return passphrase_; }
  bool passphrase(const PassphraseQuestion& q, QString* answer) override;

 private:
  QTextStream& err_;
  QString passphrase_;
  bool loaded_ = false;
  bool used_ = false;
};
