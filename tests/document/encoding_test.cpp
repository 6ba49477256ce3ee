/*
 * Unit tests for the record codec. They cover the byte layout of an encoded line record and the
 * Windows-1252 text encoding. They cover the stored text form, which switches to numeric character
 * references and a trailing marker when any text of a stream falls outside the code page, and the
 * cutting of long texts to one field. They also cover variant tags on reading, variant
 * conversions, rejection of malformed input and string sharing in the reader. Streams are built
 * through writeRecordStream or from hand-assembled counted bytes, then read back with
 * RecordReader, and most tests end by checking that the reader consumed every byte.
 */
#include <QTest>
#include <cstring>

#include "document/record_codec.h"
#include "test_registry.h"

namespace {
// Spaces in the literal are only for readability and are stripped before hex decoding, so "0100
// 0200" yields four bytes.
QByteArray hex(const char* h) { return QByteArray::fromHex(QByteArray(h).replace(' ', "")); }

QByteArray marker() { return QByteArray(kTextMarker, kTextMarkerSize); }

// A stream of the given texts, as documents and the copy buffer write them.
QByteArray stream(const QStringList& texts) {
  // The returned bytes include the marker whenever one is written, which is what storedForm
  // inspects with endsWith.
  return writeRecordStream([&](RecordWriter& w) {
    for (const QString& t : texts) w.string(t);
  });
}

// Reads exactly count texts and aborts the run with qFatal if anything is left. For a referencing
// stream, this also checks that the reader takes the trailing marker as consumed.
QStringList readBack(const QByteArray& bytes, int count) {
  RecordReader r(bytes);
  QStringList out;
  for (int i = 0; i < count; ++i) out << r.string();
  if (!r.atEnd()) qFatal("bytes left after the texts");
  return out;
}

QByteArray counted(const QByteArray& text) {
  // The count is the size cut to 16 bits and copied in host byte order, so for "&#269;" the prefix
  // holds 6 and is followed by the six bytes.
  const quint16 n = quint16(text.size());
  return QByteArray(reinterpret_cast<const char*>(&n), 2) + text;
}
}  // namespace

class EncodingTest : public QObject {
  Q_OBJECT
 private slots:
  // Pins the encoded line record to exactly 35 bytes, then checks that decoding restores an equal
  // record and stops at the last byte.
  void lineRecordBytes() {
    LineRecord l;
    l.Points = {QPoint(0, 0), QPoint(1440, 0)};
    l.LineWidth = 2;
    l.ForeColor = Variant::longValue(0);
    l.DashStyle = 0;
    const QByteArray expected = hex(
        "0100 02000000 00000000 0000000000000000 A005000000000000 02 030000000000 0000");
    QCOMPARE(expected.size(), 35);
    QCOMPARE(encodeRecord(l), expected);
    RecordReader r(expected);
    LineRecord back;
    decodeValue(r, back);
    QCOMPARE(back, l);
    QVERIFY(r.atEnd());
  }

  // A null string and a default variant each encode as two zero bytes, so an empty value still
  // occupies its field.
  void emptyValues() {
    QByteArray out;
    RecordWriter w(&out);
    w.string(QString());
    w.variant(Variant());
    QCOMPARE(out, hex("0000 0000"));
  }

  void windows1252_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("ascii") << QStringLiteral("Anna") << QByteArray("Anna");
    QTest::newRow("umlauts") << QStringLiteral("Müßig Ärger") << hex("4d fc df 69 67 20 c4 72 67 65 72");
    QTest::newRow("euro and quotes") << QStringLiteral("€„“") << hex("80 84 93");
    QTest::newRow("outside the code page") << QStringLiteral("a\u4e2db") << QByteArray("a?b");
  }
  void windows1252() {
    QFETCH(QString, text);
    QFETCH(QByteArray, bytes);
    QCOMPARE(toWindows1252(text), bytes);
    // The reverse check is skipped for the row with U+4E2D, because that character is written as
    // '?' and cannot come back.
    if (!text.contains(QChar(0x4e2d))) QCOMPARE(fromWindows1252(bytes.constData(), bytes.size()), text);
  }

  // The stored form of texts: plain Windows-1252 as long as every text of
  // the stream fits it; otherwise references for what does not fit, an
  // escaped "&" before "#", and the marker at the end.
  void storedForm_data() {
    QTest::addColumn<QStringList>("texts");
    QTest::addColumn<QByteArray>("bytes");  // the texts' bytes, without counts
    QTest::addColumn<bool>("marked");
    QTest::newRow("code page only") << QStringList{"Müller", "€"} << QByteArray("M\xFCller\x80") << false;
    QTest::newRow("typed reference stays literal in a plain stream")
        << QStringList{"a&#269;b"} << QByteArray("a&#269;b") << false;
    QTest::newRow("unassigned bytes of the code page")
        << QStringList{QString(QChar(0x81)) + QChar(0x8D) + QChar(0x8F) + QChar(0x90) + QChar(0x9D)}
        << QByteArray("\x81\x8D\x8F\x90\x9D") << false;
    QTest::newRow("czech") << QStringList{"Zelníčková"} << QByteArray("Zeln\xED&#269;kov\xE1") << true;
    QTest::newRow("emoji is one reference") << QStringList{"a\U0001F600"} << QByteArray("a&#128512;") << true;
    QTest::newRow("literal &# escaped once the stream references")
        << QStringList{"&#269;", "č&", "&&#"} << QByteArray("&#38;#269;&#269;&&&#38;#") << true;
    QTest::newRow("C1 control the code page uses for a letter")
        << QStringList{QString(QChar(0x80))} << QByteArray("&#128;") << true;
    // A text variant "Kinscribe Unicode &#" at the end of a plain stream
    // leaves the marker's very bytes there; here a first text supplies the
    // variant's tag.
    QTest::newRow("plain stream ending like the marker")
        << QStringList{QString(QChar(8)) + QChar(0), "Kinscribe Unicode &#"}
        << QByteArray("\x08\0Kinscribe Unicode &#38;#", 26) << true;
    QTest::newRow("unpaired surrogates kept as they are")
        << QStringList{QString(QChar(0xD800)) + "x" + QChar(0xDC00)} << QByteArray("&#55296;x&#56320;") << true;
  }
  void storedForm() {
    QFETCH(QStringList, texts);
    QFETCH(QByteArray, bytes);
    QFETCH(bool, marked);
    const QByteArray out = stream(texts);
    QCOMPARE(out.endsWith(marker()), marked);
    QByteArray body;
    // Without the marker the reader hands out the stored bytes as they are.
    const QByteArray unmarked = out.left(out.size() - (marked ? kTextMarkerSize : 0)) + "x";
    RecordReader raw(unmarked);
    // Dropping the marker and adding one byte keeps the input from ending in the marker, so each
    // text comes back as stored. Re-encoding it to Windows-1252 restores the stored bytes. The
    // extra byte is never read, since only texts.size() strings are taken.
    for (qsizetype i = 0; i < texts.size(); ++i) body += toWindows1252(raw.string());
    QCOMPARE(body, bytes);
    QCOMPARE(readBack(out, int(texts.size())), texts);
    // What dialogs count is the referencing form: exact there, an upper
    // bound for a plain stream.
    qsizetype counted = 0;
    // The count is always of the referencing form, where a literal "&#" becomes "&#38;#". In a
    // plain stream "a&#269;b" is stored in 8 bytes but counted as more.
    for (const QString& t : texts) counted += storedTextLength(t);
    QVERIFY(marked ? counted == bytes.size() : counted >= bytes.size());
  }

  // What a referencing stream's reader makes of references it would never
  // write: only the canonical form is decoded, anything else is text.
  void foreignReferences_data() {
    QTest::addColumn<QByteArray>("stored");
    QTest::addColumn<QString>("text");
    QTest::newRow("leading zero") << QByteArray("&#0269;") << QStringLiteral("&#0269;");
    QTest::newRow("beyond U+10FFFF") << QByteArray("&#1114112;") << QStringLiteral("&#1114112;");
    QTest::newRow("too many digits") << QByteArray("&#00000065;") << QStringLiteral("&#00000065;");
    QTest::newRow("no digits") << QByteArray("&#;&#x41;") << QStringLiteral("&#;&#x41;");
    QTest::newRow("not closed") << QByteArray("&#269") << QStringLiteral("&#269");
    QTest::newRow("largest") << QByteArray("&#1114111;") << QString::fromUcs4(U"\U0010FFFF");
    QTest::newRow("plain letter") << QByteArray("&#65;&&#38;") << QStringLiteral("A&&");
    // Two references to the high and low halves yield both UTF-16 units, which together form one
    // character.
    QTest::newRow("pair of surrogates") << QByteArray("&#55357;&#56832;") << QStringLiteral("\U0001F600");
  }
  void foreignReferences() {
    QFETCH(QByteArray, stored);
    QFETCH(QString, text);
    // With the marker appended, the bytes are read as a referencing stream. Only decimal
    // references without leading zeros and at most 1114111 become characters.
    QCOMPARE(readBack(counted(stored) + marker(), 1), QStringList{text});
    // The same bytes in a stream without the marker are text as they stand.
    QCOMPARE(readBack(counted(stored), 1), QStringList{QString::fromLatin1(stored)});
  }

  // The writer cuts a text to what one field holds, counted in stored
  // bytes and between characters; the count never wraps.
  void longTextsAreCutToTheField_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("kept");
    QTest::addColumn<int>("storedBytes");
    QTest::newRow("code page") << QString(70000, 'a') << QString(65535, 'a') << 65535;
    QTest::newRow("exactly one too many") << QString(65536, 'a') << QString(65535, 'a') << 65535;
    QTest::newRow("last character beyond the field is outside the code page")
        << QString(65535, 'a') + QChar(0x10D) << QString(65535, 'a') << 65535;
    // Each 'č' takes six stored bytes as "&#269;", so 65535 / 6 leaves 10922 whole characters in
    // 65532 bytes. No partial reference is written.
    QTest::newRow("references") << QString(20000, QChar(0x10D)) << QString(10922, QChar(0x10D)) << 65532;
    const QString emoji = QStringLiteral("\U0001F600");
    // 65530 letters plus the nine bytes of "&#128512;" would need 65539, so the whole pair is
    // dropped rather than one surrogate kept.
    QTest::newRow("never half a pair") << QString(65530, 'a') + emoji << QString(65530, 'a') << 65530;
  }
  void longTextsAreCutToTheField() {
    QFETCH(QString, text);
    QFETCH(QString, kept);
    QFETCH(int, storedBytes);
    const QByteArray out = stream({text, QStringLiteral("next")});
    quint16 count = 0;
    // The first two bytes are the first text's count, which must equal storedBytes and so never
    // wraps past 65535.
    std::memcpy(&count, out.constData(), 2);
    QCOMPARE(int(count), storedBytes);
    // "next" reading back intact shows that the cut did not shift the rest of the stream.
    QCOMPARE(readBack(out, 2), (QStringList{kept, QStringLiteral("next")}));
    // fitStoredText applies the same cut without writing, and a text that already fits comes back
    // whole.
    QCOMPARE(fitStoredText(text), kept.size() == text.size() ? text : kept);
    QVERIFY(storedTextLength(fitStoredText(text)) <= kMaxStoredText);
  }

  void variantTagsOnReading_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<double>("value");
    QTest::addColumn<int>("tagAfter");
    QTest::addColumn<QByteArray>("rewritten");
    QTest::newRow("integer") << hex("0200 FEFF") << -2.0 << int(Variant::Integer) << hex("0200 FEFF");
    QTest::newRow("long") << hex("0300 40E20100") << 123456.0 << int(Variant::Long) << hex("0300 40E20100");
    QTest::newRow("single") << hex("0400 0000C03F") << 1.5 << int(Variant::Single) << hex("0400 0000C03F");
    QTest::newRow("double") << hex("0500 000000000000F83F") << 1.5 << int(Variant::Double)
                            << hex("0500 000000000000F83F");
    QTest::newRow("date becomes double") << hex("0700 0000000000005940") << 100.0 << int(Variant::Double)
                                         << hex("0500 0000000000005940");
    QTest::newRow("flag becomes integer") << hex("0B00 FFFF") << -1.0 << int(Variant::Integer) << hex("0200 FFFF");
    // The one-byte payload is widened to the two-byte integer form when rewritten, so this round
    // trip is not byte-identical.
    QTest::newRow("byte becomes integer") << hex("1100 07") << 7.0 << int(Variant::Integer) << hex("0200 0700");
  }
  void variantTagsOnReading() {
    QFETCH(QByteArray, bytes);
    QFETCH(double, value);
    QFETCH(int, tagAfter);
    QFETCH(QByteArray, rewritten);
    RecordReader r(bytes);
    const Variant v = r.variant();
    QVERIFY(r.atEnd());
    QCOMPARE(v.toDouble(), value);
    QCOMPARE(int(v.tag()), tagAfter);
    QByteArray out;
    // The writer emits the tag held after reading, so normalisation happens once, at read time.
    RecordWriter(&out).variant(v);
    QCOMPARE(out, rewritten);
  }

  void variantConversions() {
    // A numeric string converts to its value, while a non-numeric one yields 0.0 instead of
    // failing.
    QCOMPARE(Variant::string(QStringLiteral("42")).toLong(), 42);
    QCOMPARE(Variant::string(QStringLiteral("Seitenbreite")).toDouble(), 0.0);
    QCOMPARE(Variant::real(2.5).toLong(), 2);   // half to even
    QCOMPARE(Variant::real(3.5).toLong(), 4);
    // A real beyond the 32-bit range saturates at the qint32 maximum instead of wrapping.
    QCOMPARE(Variant::real(1e300).toLong(), std::numeric_limits<qint32>::max());
    // counter picks the narrow integer tag up to 32767 and the long tag from 32768.
    QCOMPARE(Variant::counter(32767).tag(), Variant::Integer);
    QCOMPARE(Variant::counter(32768).tag(), Variant::Long);
  }

  void badInput_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("unknown variant tag") << hex("0900");
    QTest::newRow("string longer than the input") << hex("0800 0500 4142");
    QTest::newRow("point count beyond the input") << hex("0100 FFFFFF7F 00000000 0100");
    QTest::newRow("negative point count") << hex("0100 FFFFFFFF 00000000");
    QTest::newRow("two dimensions") << hex("0200 01000000 00000000");
  }
  void badInput() {
    QFETCH(QByteArray, bytes);
    // Rows beginning with the first two tags go through variant() and all others through points().
    // Each must throw FormatError instead of reading past the input or accepting the shape.
    RecordReader r(bytes);
    QVERIFY_THROWS_EXCEPTION(FormatError, {
      if (bytes.startsWith(hex("0800")) || bytes.startsWith(hex("0900"))) {
        r.variant();
      } else {
        r.points();
      }
    });
  }

  // Shared texts must never mix up texts that differ, wherever they differ
  // (last byte, end of the input, beyond the shared length), and a change
  // to one decoded text must leave the others alone.
  void sharedRepeatedStrings() {
    const QString longText = QString(70, QLatin1Char('x'));
    // Pairs differ only in the last character ("Anna"/"Annb"), by length ("Mülle", "Ann"), or
    // repeat exactly, including non-ASCII letters and a long text.
    const QStringList texts = {"Anna", "Anna", "Annb", "", "Müller", "Müller", "Mülle",
                               "Kommentar#$#Pfeil", "Kommentar#$#Pfeim", longText, longText,
                               "€uro", "€urp", "Anna", "Ann", "Annb"};
    QByteArray bytes;
    {
      RecordWriter w(&bytes);
      for (const QString& t : texts) w.string(t);
    }
    RecordReader r(bytes);
    // Sharing is switched on before the first read, so later string() calls may hand out a text
    // equal to an earlier one.
    r.shareRepeatedStrings();
    QStringList back;
    for (qsizetype i = 0; i < texts.size(); ++i) back << r.string();
    QVERIFY(r.atEnd());
    QCOMPARE(back, texts);
    // Writing into one decoded text detaches it, so its equal neighbours at indices 1 and 13 must
    // still read "Anna".
    back[0][0] = QLatin1Char('E');
    QCOMPARE(back[1], QStringLiteral("Anna"));
    QCOMPARE(back[13], QStringLiteral("Anna"));
  }

  void personRoundTrip() {
    PersonRecord p;
    p.Id = 70000;
    p.Surname = QStringLiteral("Weiß");
    // Non-default values at single indices of Features, FeatureShown and Spare, together with
    // string, real and integer variants, must all survive encoding and decoding with nothing left
    // over.
    p.Features[7] = QStringLiteral("letzte");
    p.FeatureShown[3] = 0;
    p.Born = Variant::string(QStringLiteral("12.03.1950"));
    p.NoseAngle = Variant::real(-1.25);
    p.Spare[4] = Variant::integer(9);
    const QByteArray bytes = encodeRecord(p);
    RecordReader r(bytes);
    PersonRecord back;
    decodeValue(r, back);
    QCOMPARE(back, p);
    QVERIFY(r.atEnd());
  }
};

KINSCRIBE_TEST(EncodingTest)
#include "encoding_test.moc"
