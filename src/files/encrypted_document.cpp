#include "files/encrypted_document.h"

#include <QCoreApplication>
#include <QFile>
#include <QtEndian>
#include <cstring>
#include <sodium.h>
#include <zxcvbn.h>

#include "document/genogram.h"
#include "platform/prompts.h"

namespace {

QString tr(const char* text) { return QCoreApplication::translate("Encryption", text); }

bool sodiumReady() {
  static const bool ready = sodium_init() >= 0;
  return ready;
}

constexpr int kBoundHeader = 48;  // magic .. salt: the additional data of every chunk
constexpr int kABytes = crypto_secretstream_xchacha20poly1305_ABYTES;
static_assert(crypto_secretstream_xchacha20poly1305_HEADERBYTES == 24);
static_assert(crypto_pwhash_SALTBYTES == sealed::kSaltSize);
static_assert(crypto_secretstream_xchacha20poly1305_KEYBYTES == 32);
static_assert(sizeof(sealed::kMagic) == sealed::kMagicSize + 1);

// The UTF-8 passphrase in guarded memory, wiped when it goes.
class SecretBytes {
 public:
  explicit SecretBytes(const QString& text) {
    QByteArray utf8 = normalisedPassphrase(text);
    size_ = std::size_t(utf8.size());
    data_ = static_cast<char*>(sodium_malloc(size_ ? size_ : 1));
    if (data_ && size_) std::memcpy(data_, utf8.constData(), size_);
    sodium_memzero(utf8.data(), std::size_t(utf8.size()));
  }
  ~SecretBytes() {
    if (data_) sodium_free(data_);
  }
  const char* data() const { return data_; }
  std::size_t size() const { return size_; }

 private:
  char* data_ = nullptr;
  std::size_t size_ = 0;
};

QByteArray headerBytes(const DocumentKey& key, const unsigned char* streamHeader) {
  QByteArray h(sealed::kHeaderSize, '\0');
  auto* p = reinterpret_cast<uchar*>(h.data());
  std::memcpy(p, sealed::kMagic, sealed::kMagicSize);
  qToLittleEndian<quint16>(quint16(sealed::kFormatVersion), p + 16);
  qToLittleEndian<quint16>(quint16(sealed::kAlgorithm), p + 18);
  qToLittleEndian<quint32>(key.params().opsLimit, p + 20);
  qToLittleEndian<quint32>(key.params().memLimitKiB, p + 24);
  qToLittleEndian<quint32>(sealed::kChunkSize, p + 28);
  std::memcpy(p + 32, key.salt().constData(), sealed::kSaltSize);
  std::memcpy(p + 48, streamHeader, crypto_secretstream_xchacha20poly1305_HEADERBYTES);
  return h;
}

bool withinCeiling(const KdfParams& k) {
  return k.opsLimit >= crypto_pwhash_OPSLIMIT_MIN && k.opsLimit <= sealed::kKdfCeiling.opsLimit &&
         quint64(k.memLimitKiB) * 1024 >= crypto_pwhash_MEMLIMIT_MIN &&
         k.memLimitKiB <= sealed::kKdfCeiling.memLimitKiB;
}

PromptMessage failureMessage(const QString& text) {
  PromptMessage m;
  m.caption = QCoreApplication::translate("Strings", "Achtung:");
  m.icon = PromptIcon::Error;
  m.text = text;
  return m;
}

}  // namespace

KdfParams& newKeyParams() {
  static KdfParams params = sealed::kDefaultKdf;
  return params;
}

std::shared_ptr<const DocumentKey> fuzzingKey() {
  return DocumentKey::derive(QStringLiteral("fuzz"), {1, 8}, QByteArray(sealed::kSaltSize, '\0'));
}

QByteArray normalisedPassphrase(const QString& passphrase) {
  return passphrase.normalized(QString::NormalizationForm_C).toUtf8();
}

DocumentKey::~DocumentKey() {
  if (key_) sodium_free(key_);  // wipes before it frees
}

std::shared_ptr<const DocumentKey> DocumentKey::create(const QString& passphrase, KdfParams params) {
  if (!sodiumReady()) return nullptr;
  QByteArray salt(sealed::kSaltSize, '\0');
  randombytes_buf(salt.data(), std::size_t(salt.size()));
  return derive(passphrase, params, salt);
}

std::shared_ptr<const DocumentKey> DocumentKey::derive(const QString& passphrase, KdfParams params,
                                                       const QByteArray& salt) {
  if (!sodiumReady() || salt.size() != sealed::kSaltSize || !withinCeiling(params)) return nullptr;
  std::shared_ptr<DocumentKey> k(new DocumentKey);
  k->params_ = params;
  k->salt_ = salt;
  k->key_ = static_cast<unsigned char*>(sodium_malloc(crypto_secretstream_xchacha20poly1305_KEYBYTES));
  if (!k->key_) return nullptr;
  const SecretBytes secret(passphrase);
  if (!secret.data()) return nullptr;
  if (crypto_pwhash(k->key_, crypto_secretstream_xchacha20poly1305_KEYBYTES, secret.data(),
                    secret.size(), reinterpret_cast<const unsigned char*>(salt.constData()),
                    params.opsLimit, std::size_t(params.memLimitKiB) * 1024,
                    crypto_pwhash_ALG_ARGON2ID13) != 0)
    return nullptr;
  // Read-only from here on: a stray write faults instead of changing the key.
  sodium_mprotect_readonly(k->key_);
  return k;
}

bool isSealedDocument(const QByteArray& bytes) {
  return bytes.size() >= sealed::kMagicSize &&
         std::memcmp(bytes.constData(), sealed::kMagic, sealed::kMagicSize) == 0;
}

SealStatus readSealedHeader(const QByteArray& bytes, SealedHeader* h) {
  if (!isSealedDocument(bytes)) return SealStatus::NotSealed;
  // The version comes first, so a later format with a longer header still
  // reports itself as newer, not as damaged.
  if (bytes.size() < 20) return SealStatus::Damaged;
  const auto* p = reinterpret_cast<const uchar*>(bytes.constData());
  h->version = qFromLittleEndian<quint16>(p + 16);
  h->algorithm = qFromLittleEndian<quint16>(p + 18);
  if (h->version != sealed::kFormatVersion || h->algorithm != sealed::kAlgorithm)
    return h->version > sealed::kFormatVersion || h->algorithm > sealed::kAlgorithm
               ? SealStatus::Newer
               : SealStatus::Damaged;
  if (bytes.size() < sealed::kHeaderSize + kABytes) return SealStatus::Damaged;
  h->kdf.opsLimit = qFromLittleEndian<quint32>(p + 20);
  h->kdf.memLimitKiB = qFromLittleEndian<quint32>(p + 24);
  h->chunkSize = qFromLittleEndian<quint32>(p + 28);
  h->salt = bytes.mid(32, sealed::kSaltSize);
  if (!withinCeiling(h->kdf) || h->chunkSize == 0 || h->chunkSize > (1u << 24))
    return SealStatus::Damaged;
  return SealStatus::Ok;
}

namespace {

qsizetype sealedSize(qsizetype plainSize) {
  return sealed::kHeaderSize + plainSize + (plainSize / sealed::kChunkSize + 1) * kABytes;
}

void sealInPlace(QByteArray& bytes, const DocumentKey& key) {
  const qsizetype plainSize = bytes.size();
  const qsizetype chunks = plainSize / sealed::kChunkSize + 1;
  const qsizetype stride = qsizetype(sealed::kChunkSize) + kABytes;
  // The buffer grows to the sealed size (within the room a serialised
  // document already has), and each chunk's plaintext moves to just after its
  // tag byte, last chunk first so no chunk overwrites one still to move. Then
  // every chunk is encrypted exactly where it lies, and the ciphertext, tags,
  // MACs and header cover every byte the plaintext held.
  bytes.resize(sealedSize(plainSize));
  auto* base = reinterpret_cast<unsigned char*>(bytes.data());
  auto chunkLength = [&](qsizetype i) {
    return i == chunks - 1 ? plainSize - i * qsizetype(sealed::kChunkSize) : qsizetype(sealed::kChunkSize);
  };
  for (qsizetype i = chunks; i-- > 0;)
    std::memmove(base + sealed::kHeaderSize + i * stride + 1, base + i * qsizetype(sealed::kChunkSize),
                 std::size_t(chunkLength(i)));
  crypto_secretstream_xchacha20poly1305_state st;
  unsigned char streamHeader[crypto_secretstream_xchacha20poly1305_HEADERBYTES];
  crypto_secretstream_xchacha20poly1305_init_push(&st, streamHeader, key.bytes());
  const QByteArray header = headerBytes(key, streamHeader);
  std::memcpy(base, header.constData(), std::size_t(header.size()));
  for (qsizetype i = 0; i < chunks; ++i) {
    const bool last = i == chunks - 1;
    unsigned char* out = base + sealed::kHeaderSize + i * stride;
    crypto_secretstream_xchacha20poly1305_push(
        &st, out, nullptr, out + 1, (unsigned long long)chunkLength(i), base, kBoundHeader,
        last ? crypto_secretstream_xchacha20poly1305_TAG_FINAL : 0);
  }
  sodium_memzero(&st, sizeof st);
}

}  // namespace

void sealDocumentInPlace(QByteArray& bytes, const DocumentKey& key) {
  if (!sodiumReady()) {
    bytes.clear();
    return;
  }
  const qsizetype size = sealedSize(bytes.size());
  if (bytes.isDetached() && bytes.capacity() >= size) {
    sealInPlace(bytes, key);
    return;
  }
  // No room: a buffer of the sealed size, and the plaintext left behind is
  // wiped.
  QByteArray out;
  out.reserve(size);
  out.append(bytes);
  if (bytes.isDetached()) sodium_memzero(bytes.data(), std::size_t(bytes.size()));
  sealInPlace(out, key);
  bytes = std::move(out);
}

QByteArray sealDocumentBytes(const QByteArray& plain, const DocumentKey& key) {
  QByteArray out;
  out.reserve(sealedSize(plain.size()));
  out.append(plain);
  sealDocumentInPlace(out, key);
  return out;
}

SealStatus openSealedInPlace(QByteArray& bytes, const DocumentKey& key) {
  SealedHeader h;
  const SealStatus status = readSealedHeader(bytes, &h);
  if (status != SealStatus::Ok) return status;
  if (h.kdf != key.params() || h.salt != key.salt()) return SealStatus::WrongKey;
  const qsizetype body = bytes.size() - sealed::kHeaderSize;
  const qsizetype sealedChunk = qsizetype(h.chunkSize) + kABytes;
  // Every chunk but the last is full; the last holds at least its tag.
  const qsizetype chunks = body / sealedChunk + (body % sealedChunk ? 1 : 0);
  if (body % sealedChunk != 0 && body % sealedChunk < kABytes) return SealStatus::Damaged;
  auto* base = reinterpret_cast<unsigned char*>(bytes.data());
  // The header is the additional data of every chunk, and the first chunk's
  // plaintext lands on it: a copy of it is checked against.
  unsigned char ad[kBoundHeader];
  std::memcpy(ad, base, kBoundHeader);
  crypto_secretstream_xchacha20poly1305_state st;
  if (crypto_secretstream_xchacha20poly1305_init_pull(&st, base + kBoundHeader, key.bytes()) != 0)
    return SealStatus::WrongKey;
  auto fail = [&](SealStatus s) {
    sodium_memzero(&st, sizeof st);
    // A wrong key fails at the first chunk before anything is written; a
    // later chunk leaves plaintext of the earlier ones behind, which goes.
    if (s == SealStatus::Damaged) {
      sodium_memzero(bytes.data(), std::size_t(bytes.size()));
      bytes.clear();
    }
    return s;
  };
  // Each chunk is checked as a whole and only then decrypted where it lies
  // (just after its tag byte); its plaintext then moves down to follow the
  // previous chunk's. The plaintext never overtakes ciphertext still to read.
  unsigned char* dst = base;
  qsizetype left = body;
  for (qsizetype i = 0; i < chunks; ++i) {
    unsigned char* chunk = base + sealed::kHeaderSize + i * sealedChunk;
    const qsizetype n = std::min(left, sealedChunk);
    unsigned long long got = 0;
    unsigned char tag = 0;
    if (crypto_secretstream_xchacha20poly1305_pull(&st, chunk + 1, &got, &tag, chunk, (unsigned long long)n,
                                                   ad, kBoundHeader) != 0)
      return fail(i == 0 ? SealStatus::WrongKey : SealStatus::Damaged);
    // A final tag before the end means bytes were appended; none at the end
    // means the file was cut at a chunk boundary.
    if ((tag == crypto_secretstream_xchacha20poly1305_TAG_FINAL) != (i == chunks - 1))
      return fail(SealStatus::Damaged);
    std::memmove(dst, chunk + 1, std::size_t(got));
    dst += got;
    left -= n;
  }
  sodium_memzero(&st, sizeof st);
  const qsizetype plainSize = qsizetype(dst - base);
  // What lies beyond the plaintext held ciphertext and tags, but wipe it
  // anyway: the last chunk's plaintext was decrypted there first.
  sodium_memzero(dst, std::size_t(bytes.size() - plainSize));
  bytes.resize(plainSize);
  return SealStatus::Ok;
}

SealStatus openSealedBytes(const QByteArray& bytes, const DocumentKey& key, QByteArray* plain) {
  QByteArray work(bytes.constData(), bytes.size());
  const SealStatus s = openSealedInPlace(work, key);
  if (s == SealStatus::Ok) *plain = std::move(work);
  return s;
}

SealStatus unsealWithPrompts(Prompts* prompts, QByteArray& bytes, const QString& what,
                             const std::shared_ptr<const DocumentKey>& known,
                             std::shared_ptr<const DocumentKey>* key) {
  auto tell = [&](const QString& text) {
    if (prompts) prompts->message(failureMessage(text));
  };
  const QString damaged = tr("Die Datei ist beschädigt oder die Passphrase ist falsch.");
  SealedHeader h;
  switch (const SealStatus s = readSealedHeader(bytes, &h)) {
    case SealStatus::Ok:
      break;
    case SealStatus::Newer:
      tell(tr("Die Datei wurde mit einer neueren Version des Programms verschlüsselt (Format %1).\n"
              "Zur Bearbeitung dieser Datei müssen Sie sich diese Version des Programms besorgen.")
               .arg(h.version));
      return s;
    default:
      tell(damaged);
      return SealStatus::Damaged;
  }
  if (known && known->params() == h.kdf && known->salt() == h.salt) {
    const SealStatus s = openSealedInPlace(bytes, *known);
    if (s == SealStatus::Ok) {
      *key = known;
      return s;
    }
    if (s == SealStatus::Damaged) {
      tell(damaged);
      return s;
    }
  }
  if (!prompts) return SealStatus::WrongKey;
  PassphraseQuestion q;
  q.kind = PassphraseQuestion::Open;
  q.caption = tr("Verschlüsseltes Dokument");
  for (int attempt = 1; attempt <= 3; ++attempt) {
    q.text = tr("%1 ist verschlüsselt.\nBitte geben Sie die Passphrase ein:").arg(what);
    if (attempt > 1) q.text += QStringLiteral("\n") + tr("(Versuch %1 von 3)").arg(attempt);
    QString answer;
    if (!prompts->passphrase(q, &answer)) return SealStatus::WrongKey;
    std::shared_ptr<const DocumentKey> k = DocumentKey::derive(answer, h.kdf, h.salt);
    answer.fill(QChar(u' '));
    if (!k) {
      tell(QCoreApplication::translate("Messages", "Nicht genügend Arbeitsspeicher."));
      return SealStatus::NoMemory;
    }
    switch (openSealedInPlace(bytes, *k)) {
      case SealStatus::Ok:
        *key = std::move(k);
        return SealStatus::Ok;
      case SealStatus::WrongKey:
        tell(damaged);
        continue;
      default:
        // The passphrase was right (the first chunk checked) but later bytes fail.
        tell(tr("Die Datei ist beschädigt."));
        return SealStatus::Damaged;
    }
  }
  return SealStatus::WrongKey;
}

void notePlainExport(Genogram& g) {
  if (!g.encrypted() || g.plainExportNoted || !g.prompts()) return;
  g.plainExportNoted = true;
  PromptMessage m;
  m.caption = tr("Verschlüsseltes Dokument");
  m.icon = PromptIcon::Information;
  m.text = tr("Das Dokument ist verschlüsselt, die Ausgabe aber nicht: exportierte Dateien und "
              "Ausdrucke sind für jeden lesbar, der sie erhält. Bewahren Sie sie entsprechend auf.");
  g.prompts()->message(m);
}

QString passphraseStrengthHint(const QString& passphrase) {
  if (passphrase.isEmpty()) return tr("Ohne Passphrase wird das Dokument unverschlüsselt gespeichert.");
  // The estimate looks at the first hundred characters: beyond them it
  // costs time and adds nothing to a hint.
  const QByteArray utf8 = normalisedPassphrase(passphrase.left(100));
  const double bits = ZxcvbnMatch(utf8.constData(), nullptr, nullptr);
  if (bits < 40) return tr("Schwach: leicht zu erraten. Nehmen Sie mehrere Wörter oder mehr Zeichen.");
  if (bits < 65) return tr("Mittel: besser mehrere Wörter oder mehr Zeichen.");
  return tr("Stark.");
}

bool PassphraseFilePrompts::loadPassphraseFile(const QString& path) {
  QFile f(path);
  if (!f.open(QIODevice::ReadOnly)) {
    err_ << QCoreApplication::translate("Encryption", "Die Passphrase-Datei %1 kann nicht gelesen werden.").arg(path) << Qt::endl;
    return false;
  }
  QByteArray bytes = f.read(1 << 20);
  qsizetype end = bytes.indexOf('\n');
  if (end < 0) end = bytes.size();
  if (end > 0 && bytes[end - 1] == '\r') --end;
  passphrase_ = QString::fromUtf8(bytes.constData(), end);
  sodium_memzero(bytes.data(), std::size_t(bytes.size()));
  loaded_ = true;
  return true;
}

bool PassphraseFilePrompts::passphrase(const PassphraseQuestion& q, QString* answer) {
  if (!loaded_) {
    err_ << QCoreApplication::translate("Encryption", "Die Datei ist verschlüsselt: nennen Sie mit --passphrase-file DATEI eine Datei, "
               "die die Passphrase enthält.")
         << Qt::endl;
    return false;
  }
  // One answer: a wrong passphrase from a file is not right the second time.
  if (used_) return false;
  used_ = true;
  *answer = passphrase_;
  return true;
}
