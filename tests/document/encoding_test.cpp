#include <QTest>

#include "document/record_codec.h"
#include "test_registry.h"

namespace {
QByteArray hex(const char* h) { return QByteArray::fromHex(QByteArray(h).replace(' ', "")); }
}  // namespace

class EncodingTest : public QObject {
  Q_OBJECT
 private slots:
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
    if (!text.contains(QChar(0x4e2d))) QCOMPARE(fromWindows1252(bytes.constData(), bytes.size()), text);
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
    RecordWriter(&out).variant(v);
    QCOMPARE(out, rewritten);
  }

  void variantConversions() {
    QCOMPARE(Variant::string(QStringLiteral("42")).toLong(), 42);
    QCOMPARE(Variant::string(QStringLiteral("Seitenbreite")).toDouble(), 0.0);
    QCOMPARE(Variant::real(2.5).toLong(), 2);   // half to even
    QCOMPARE(Variant::real(3.5).toLong(), 4);
    QCOMPARE(Variant::real(1e300).toLong(), std::numeric_limits<qint32>::max());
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
    const QStringList texts = {"Anna", "Anna", "Annb", "", "Müller", "Müller", "Mülle",
                               "Kommentar#$#Pfeil", "Kommentar#$#Pfeim", longText, longText,
                               "€uro", "€urp", "Anna", "Ann", "Annb"};
    QByteArray bytes;
    {
      RecordWriter w(&bytes);
      for (const QString& t : texts) w.string(t);
    }
    RecordReader r(bytes);
    r.shareRepeatedStrings();
    QStringList back;
    for (qsizetype i = 0; i < texts.size(); ++i) back << r.string();
    QVERIFY(r.atEnd());
    QCOMPARE(back, texts);
    back[0][0] = QLatin1Char('E');
    QCOMPARE(back[1], QStringLiteral("Anna"));
    QCOMPARE(back[13], QStringLiteral("Anna"));
  }

  void personRoundTrip() {
    PersonRecord p;
    p.Id = 70000;
    p.Surname = QStringLiteral("Weiß");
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
