/*
 * Encodes a copy buffer holding two persons, a partnership and a line with an offset, and checks
 * the fixed header and that the records follow it in order. It then decodes the bytes back to
 * equal content, expects a buffer cut short to fail, and expects ten zero bytes to decode as
 * empty.
 */
#include <QTest>

#include "document/copy_buffer.h"
#include "document/record_codec.h"
#include "fixtures.h"
#include "test_registry.h"

class CopyBufferTest : public QObject {
  Q_OBJECT
 private slots:
  void layoutAndRoundTrip() {
    Genogram g;
    buildSmallFamily(g);
    CopyBufferContent c;
    c.x0 = -1500;
    c.y0 = 700;
    c.persons = {g.store.persons.at(1), g.store.persons.at(2)};
    c.partnerships = {g.store.partnerships.at(1)};
    c.lines = {g.store.lines.at(1)};
    const QByteArray bytes = encodeCopyBuffer(c);
    // Seven integers, then the records one after the other.
    QCOMPARE(bytes.left(14), QByteArray::fromHex("24FA BC02 0200 0100 0000 0000 0100"));
    // The first person record begins at byte 14, right after the header.
    QCOMPARE(bytes.mid(14, encodeRecord(c.persons[0]).size()), encodeRecord(c.persons[0]));
    QVERIFY(bytes.endsWith(encodeRecord(c.lines[0])));
    CopyBufferContent back;
    QVERIFY(decodeCopyBuffer(bytes, back));
    QCOMPARE(back, c);
    // Damaged: the last record cut short.
    QVERIFY(!decodeCopyBuffer(bytes.left(bytes.size() - 3), back));
  }

  void startUpBufferIsEmpty() {
    CopyBufferContent c;
    c.persons.resize(1);
    // A persons entry left in c beforehand is gone afterwards, so decoding replaces the content
    // rather than adding to it.
    QVERIFY(decodeCopyBuffer(QByteArray(10, '\0'), c));
    QVERIFY(c.persons.empty());
  }
};

KINSCRIBE_TEST(CopyBufferTest)
#include "copy_buffer_test.moc"
