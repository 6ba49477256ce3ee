// Encrypted documents: the container refuses every change to its bytes, the
// key derivation refuses hostile parameters, the passphrase is normalised,
// and opening asks for the passphrase without touching the open document
// when it is wrong.
#include <QFile>
#include <QTest>
#include <QtEndian>

#include "files/document_file.h"
#include "files/encrypted_document.h"
#include "fixtures.h"
#include "scripted_prompts.h"
#include "test_registry.h"

namespace {

// Light parameters: the tests derive many keys.
constexpr KdfParams kLight{1, 8 * 1024};

QByteArray fileBytes(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Plaintext of `n` bytes that differ from chunk to chunk.
QByteArray pattern(qsizetype n) {
  QByteArray b(n, '\0');
  for (qsizetype i = 0; i < n; ++i) b[i] = char((i * 31 + i / 997) & 0xff);
  return b;
}

constexpr qsizetype kSealedChunk = sealed::kChunkSize + 17;

}  // namespace

class EncryptedDocumentTest : public QObject {
  Q_OBJECT
 private slots:
  void initTestCase() { newKeyParams() = kLight; }

  void roundTripsEverySize_data() {
    QTest::addColumn<qsizetype>("size");
    QTest::newRow("empty") << qsizetype(0);
    QTest::newRow("small") << qsizetype(100);
    QTest::newRow("one chunk exactly") << qsizetype(sealed::kChunkSize);
    QTest::newRow("two chunks and a bit") << qsizetype(2 * sealed::kChunkSize + 5);
  }
  void roundTripsEverySize() {
    QFETCH(qsizetype, size);
    const auto key = DocumentKey::create(QStringLiteral("pass"));
    QVERIFY(key);
    const QByteArray plain = pattern(size);
    const QByteArray sealedBytes = sealDocumentBytes(plain, *key);
    QVERIFY(isSealedDocument(sealedBytes));
    QCOMPARE(sealedBytes.size(), sealed::kHeaderSize + size + (size / sealed::kChunkSize + 1) * 17);
    QByteArray back;
    QCOMPARE(openSealedBytes(sealedBytes, *key, &back), SealStatus::Ok);
    QCOMPARE(back, plain);
    // A fresh nonce each time: the same document never seals to the same bytes.
    QVERIFY(sealDocumentBytes(plain, *key) != sealedBytes);

    // In place, in a buffer with room to grow and in one without: the same
    // bytes come back, and a wrong key leaves the sealed bytes as they were.
    const auto other = DocumentKey::derive(QStringLiteral("other"), key->params(), key->salt());
    for (const qsizetype room : {qsizetype(0), qsizetype(4096)}) {
      QByteArray b(plain.constData(), size);
      b.reserve(size + room);
      sealDocumentInPlace(b, *key);
      QCOMPARE(b.size(), sealedBytes.size());
      const QByteArray sealedCopy(b.constData(), b.size());
      QCOMPARE(openSealedInPlace(b, *other), SealStatus::WrongKey);
      QCOMPARE(b, sealedCopy);
      QCOMPARE(openSealedInPlace(b, *key), SealStatus::Ok);
      QCOMPARE(b, plain);
    }
  }

  // Every change to the bytes is refused, never half-read.
  void tamperedBytesAreRefused_data() {
    QTest::addColumn<int>("kind");
    QTest::addColumn<qsizetype>("at");
    QTest::addColumn<int>("expected");
    const int damaged = int(SealStatus::Damaged);
    const int wrongKey = int(SealStatus::WrongKey);
    enum { Flip, Truncate, Append, SwapChunks, DropChunk, DuplicateChunk };
    const qsizetype c1 = sealed::kHeaderSize;
    const qsizetype c2 = c1 + kSealedChunk;
    QTest::newRow("flip format version") << int(Flip) << qsizetype(16) << damaged;
    QTest::newRow("flip ops") << int(Flip) << qsizetype(20) << damaged;  // 0: below the minimum
    QTest::newRow("flip memory") << int(Flip) << qsizetype(24) << wrongKey;
    QTest::newRow("flip chunk size") << int(Flip) << qsizetype(28) << wrongKey;
    QTest::newRow("flip salt") << int(Flip) << qsizetype(40) << wrongKey;
    QTest::newRow("flip stream header") << int(Flip) << qsizetype(50) << wrongKey;
    QTest::newRow("flip first chunk") << int(Flip) << c1 + 10 << wrongKey;
    QTest::newRow("flip second chunk") << int(Flip) << c2 + 100 << damaged;
    QTest::newRow("flip last byte") << int(Flip) << qsizetype(-1) << damaged;
    QTest::newRow("cut in the middle") << int(Truncate) << c2 + 500 << damaged;
    QTest::newRow("cut at a chunk end") << int(Truncate) << c2 + kSealedChunk << damaged;
    QTest::newRow("cut to the header") << int(Truncate) << c1 << damaged;
    QTest::newRow("one byte appended") << int(Append) << qsizetype(1) << damaged;
    QTest::newRow("a chunk appended") << int(Append) << kSealedChunk << damaged;
    QTest::newRow("chunks swapped") << int(SwapChunks) << c2 << damaged;
    QTest::newRow("chunk removed") << int(DropChunk) << c2 << damaged;
    QTest::newRow("chunk repeated") << int(DuplicateChunk) << c2 << damaged;
  }
  void tamperedBytesAreRefused() {
    QFETCH(int, kind);
    QFETCH(qsizetype, at);
    QFETCH(int, expected);
    const auto key = DocumentKey::create(QStringLiteral("pass"));
    QByteArray b = sealDocumentBytes(pattern(3 * sealed::kChunkSize + 1000), *key);
    switch (kind) {
      case 0:
        b[at < 0 ? b.size() + at : at] = char(b[at < 0 ? b.size() + at : at] ^ 0x01);
        break;
      case 1:
        b.truncate(at);
        break;
      case 2:
        b += at == 1 ? QByteArray(1, 'x') : b.mid(sealed::kHeaderSize, at);
        break;
      case 3: {
        const QByteArray a = b.mid(at, kSealedChunk), c = b.mid(at + kSealedChunk, kSealedChunk);
        b.replace(at, kSealedChunk, c);
        b.replace(at + kSealedChunk, kSealedChunk, a);
        break;
      }
      case 4:
        b.remove(at, kSealedChunk);
        break;
      case 5:
        b.insert(at, b.mid(at, kSealedChunk));
        break;
    }
    QByteArray out = "untouched";
    const SealStatus s = openSealedBytes(b, *key, &out);
    // A header changed in its bound part reads as a different key: either
    // way the user hears "damaged or wrong passphrase".
    QCOMPARE(int(s), expected);
    QCOMPARE(out, QByteArray("untouched"));
    // In place: refused before any chunk is opened, the bytes stay; refused
    // after, nothing of the chunks already opened is left.
    QByteArray inPlace(b.constData(), b.size());
    QCOMPARE(int(openSealedInPlace(inPlace, *key)), expected);
    QVERIFY(inPlace == b || (expected == int(SealStatus::Damaged) && inPlace.isEmpty()));
  }

  void hostileParametersAreRefusedBeforeDerivation_data() {
    QTest::addColumn<quint32>("ops");
    QTest::addColumn<quint32>("memKiB");
    QTest::newRow("memory 4 TiB") << quint32(3) << quint32(0xffffffff);
    QTest::newRow("memory over the ceiling") << quint32(3) << sealed::kKdfCeiling.memLimitKiB + 1;
    QTest::newRow("operations over the ceiling") << sealed::kKdfCeiling.opsLimit + 1 << quint32(8192);
    QTest::newRow("no operations") << quint32(0) << quint32(8192);
    QTest::newRow("no memory") << quint32(1) << quint32(0);
  }
  void hostileParametersAreRefusedBeforeDerivation() {
    QFETCH(quint32, ops);
    QFETCH(quint32, memKiB);
    const auto key = DocumentKey::create(QStringLiteral("pass"));
    QByteArray b = sealDocumentBytes("doc", *key);
    qToLittleEndian<quint32>(ops, b.data() + 20);
    qToLittleEndian<quint32>(memKiB, b.data() + 24);
    SealedHeader h;
    QCOMPARE(readSealedHeader(b, &h), SealStatus::Damaged);
    QVERIFY(!DocumentKey::derive(QStringLiteral("pass"), {ops, memKiB}, key->salt()));
    // Opening says so at once, without asking for a passphrase.
    ScriptedPrompts prompts;
    prompts.passphrases = {QStringLiteral("pass")};
    std::shared_ptr<const DocumentKey> k;
    QCOMPARE(unsealWithPrompts(&prompts, b, QStringLiteral("x.kns"), nullptr, &k), SealStatus::Damaged);
    QVERIFY(prompts.passphraseQuestions.isEmpty());
    QCOMPARE(prompts.asked.size(), 1);
  }

  void newerFormatIsNamedAsSuch() {
    const auto key = DocumentKey::create(QStringLiteral("pass"));
    QByteArray b = sealDocumentBytes("doc", *key);
    qToLittleEndian<quint16>(2, b.data() + 16);
    b.truncate(30);  // a later header may be longer or shorter
    ScriptedPrompts prompts;
    std::shared_ptr<const DocumentKey> k;
    QCOMPARE(unsealWithPrompts(&prompts, b, QStringLiteral("x.kns"), nullptr, &k), SealStatus::Newer);
    QVERIFY2(prompts.asked.last().text.contains(QStringLiteral("neueren Version")), qPrintable(prompts.asked.last().text));
  }

  void passphraseIsNormalised() {
    const QString composed = QStringLiteral("Gr\u00fc\u00dfe \u00c5ngstr\u00f6m");
    const QString decomposed = QStringLiteral("Gru\u0308\u00dfe A\u030angstro\u0308m");
    QVERIFY(composed != decomposed);
    const auto a = DocumentKey::create(composed);
    const auto b = DocumentKey::derive(decomposed, a->params(), a->salt());
    QVERIFY(b);
    QByteArray out;
    QCOMPARE(openSealedBytes(sealDocumentBytes("doc", *a), *b, &out), SealStatus::Ok);
    QCOMPARE(out, QByteArray("doc"));
    const auto other = DocumentKey::derive(QStringLiteral("Grusse Angstrom"), a->params(), a->salt());
    QCOMPARE(openSealedBytes(sealDocumentBytes("doc", *a), *other, &out), SealStatus::WrongKey);
  }

  void emptyAndLongPassphrasesWork() {
    for (const QString& p : {QString(), QString(10000, QLatin1Char('x')), QString(10000, QChar(0x00fc))}) {
      const auto key = DocumentKey::create(p);
      QVERIFY(key);
      const auto again = DocumentKey::derive(p, key->params(), key->salt());
      QByteArray out;
      QCOMPARE(openSealedBytes(sealDocumentBytes("doc", *key), *again, &out), SealStatus::Ok);
    }
    const auto longKey = DocumentKey::create(QString(10000, QLatin1Char('x')));
    const auto shorter = DocumentKey::derive(QString(9999, QLatin1Char('x')), longKey->params(), longKey->salt());
    QByteArray out;
    QCOMPARE(openSealedBytes(sealDocumentBytes("doc", *longKey), *shorter, &out), SealStatus::WrongKey);
  }

  // An encrypted file is refused by the plain reader as a file of another
  // kind, and a plain file is not taken for an encrypted one.
  void kindsAreTellableByTheirFirstBytes() {
    Genogram g;
    buildSmallFamily(g);
    const QByteArray plain = serializeDocument(g);
    const auto key = DocumentKey::create(QStringLiteral("pass"));
    const QByteArray sealedBytes = sealDocumentBytes(plain, *key);
    DocumentData d;
    ReadFailure f;
    QVERIFY(!parseDocument(sealedBytes, g.layout, Language::German, d, f));
    QCOMPARE(f.kind, ReadFailure::BadFormat);
    QVERIFY(!isSealedDocument(plain));
    SealedHeader h;
    QCOMPARE(readSealedHeader(plain, &h), SealStatus::NotSealed);
    // The magic and no more: damaged, never a document.
    QCOMPARE(readSealedHeader(QByteArray(sealed::kMagic) + QByteArray("\x01\x00\x01\x00", 4), &h),
             SealStatus::Damaged);
  }

  // Save and open of an encrypted document: the file shows no name, a
  // wrong passphrase changes nothing, the right one opens it with the key.
  void saveAndOpenEncrypted() {
    const QString dir = tempFolder();
    const QString path = dir + QStringLiteral("/familie.kns");
    ScriptedPrompts prompts;
    Genogram g(&prompts);
    buildSmallFamily(g);
    g.key = DocumentKey::create(QStringLiteral("richtig"));
    QVERIFY(DateiSpeichern(g, path));
    const QByteArray onDisk = fileBytes(path);
    QVERIFY(isSealedDocument(onDisk));
    for (const char* name : {"Hans", "Anna", "Paul", "Umzug", "Version 2.10"})
      QVERIFY2(!onDisk.contains(name), name);

    Genogram other(&prompts);
    other.CurrentPerson = makePerson(1, 0, 0, QStringLiteral("Bleibt"));
    other.PersonUebertragen(1);
    prompts.passphrases = {QStringLiteral("falsch"), QStringLiteral("auch falsch"), QStringLiteral("nein")};
    QVERIFY(!DateiOeffnen(other, path));
    QCOMPARE(prompts.passphraseQuestions.size(), 3);
    QCOMPARE(prompts.asked.size(), 3);
    QVERIFY(prompts.asked[0].text.contains(QStringLiteral("Passphrase ist falsch")));
    QCOMPARE(other.PersonCount(), 1);
    QVERIFY(!other.encrypted());

    // Cancel: nothing said, nothing changed.
    prompts.asked.clear();
    QVERIFY(!DateiOeffnen(other, path));
    QVERIFY(prompts.asked.isEmpty());
    QCOMPARE(other.PersonCount(), 1);

    prompts.passphrases = {QStringLiteral("falsch"), QStringLiteral("richtig")};
    QVERIFY(DateiOeffnen(other, path));
    QVERIFY(other.encrypted());
    QCOMPARE(serializeDocument(other), serializeDocument(g));
    QVERIFY(other.caption.endsWith(QStringLiteral("familie.kns")));

    // Saved again under the same key: no question, still sealed, a new nonce.
    prompts.passphraseQuestions.clear();
    other.filterActive = true;  // a save then reads the file back
    QVERIFY(DateiSpeichern(other, path));
    QVERIFY(prompts.passphraseQuestions.isEmpty());
    QVERIFY(fileBytes(path) != onDisk);
    QVERIFY(isSealedDocument(fileBytes(path)));

    // Exports are plain: said once per document, never for a plain one.
    prompts.asked.clear();
    notePlainExport(other);
    notePlainExport(other);
    QCOMPARE(prompts.asked.size(), 1);
    QCOMPARE(prompts.asked[0].icon, PromptIcon::Information);
    Genogram plain(&prompts);
    notePlainExport(plain);
    QCOMPARE(prompts.asked.size(), 1);
  }
};

KINSCRIBE_TEST(EncryptedDocumentTest)
#include "encrypted_document_test.moc"
