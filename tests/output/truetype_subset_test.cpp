// TrueType subsets for PDF embedding: the glyphs asked for (composites with
// their parts) keep their outlines under their own ids, the rest are empty,
// and a font without TrueType outlines gives nothing.
#include <QFont>
#include <QFontDatabase>
#include <QPainterPath>
#include <QRawFont>
#include <QTest>

#include "output/truetype_subset.h"
#include "test_registry.h"

class TrueTypeSubsetTest : public QObject {
  Q_OBJECT
 private slots:
  void keepsTheGlyphsAskedFor_data() {
    QTest::addColumn<QString>("family");
    QTest::addColumn<QString>("kept");
    QTest::addColumn<QString>("dropped");
    // Accented capitals are composites in these fonts: the base letter and
    // the accent must come along although only the composite is asked for.
    QTest::newRow("Liberation Sans") << "Liberation Sans" << "Wałęsa ÄÖÜåé Ņ" << "ZQ";
    QTest::newRow("DejaVu Sans") << "DejaVu Sans" << "Nguyễn Thị Γιώργος Ǻ" << "zq";
  }
  void keepsTheGlyphsAskedFor() {
    QFETCH(QString, family);
    QFETCH(QString, kept);
    QFETCH(QString, dropped);
    if (!QFontDatabase::families().contains(family)) QSKIP("font not installed");
    const QRawFont original = QRawFont::fromFont(QFont(family, 40));
    QVERIFY(original.isValid());
    const QList<quint32> keep = original.glyphIndexesForString(kept);
    const QList<quint32> drop = original.glyphIndexesForString(dropped);
    const QByteArray subset = subsetTrueType(original, QSet<quint32>(keep.begin(), keep.end()));
    QVERIFY(!subset.isEmpty());
    QVERIFY(subset.size() < original.fontTable("glyf").size() / 4);
    const QRawFont cut(subset, original.pixelSize());
    QVERIFY(cut.isValid());
    for (quint32 g : keep) {
      const QPainterPath a = original.pathForGlyph(g), b = cut.pathForGlyph(g);
      QCOMPARE(b.elementCount(), a.elementCount());
      QCOMPARE(b.boundingRect(), a.boundingRect());
      QCOMPARE(cut.advancesForGlyphIndexes({g}), original.advancesForGlyphIndexes({g}));
    }
    for (quint32 g : drop) {
      QVERIFY(!original.pathForGlyph(g).isEmpty());
      QVERIFY(cut.pathForGlyph(g).isEmpty());
    }
  }

  void nothingWithoutTrueTypeOutlines() {
    for (const QString& f : QFontDatabase::families()) {
      const QRawFont raw = QRawFont::fromFont(QFont(f));
      if (raw.fontTable("CFF ").isEmpty()) continue;
      QVERIFY(subsetTrueType(raw, {0, 1, 2}).isEmpty());
      return;
    }
    QSKIP("no font with CFF outlines here");
  }
};
KINSCRIBE_TEST(TrueTypeSubsetTest)

#include "truetype_subset_test.moc"
