/*
 * Checks the shipped sample genogram end to end: the committed sample file must contain every
 * element kind, and export to PNG, PDF and SVG must each give a plausible file. Printed A4 sheets
 * must put the title block and imprint where expected, and export failures must be reported with
 * the path. Most tests build a fresh Genogram with SilentPrompts through buildSampleGenogram, then
 * go through exportDrawing or printSheet and inspect the resulting bytes or pixels.
 */
#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QSet>
#include <QTest>

#include "document/helpers.h"
#include "files/document_file.h"
#include "fixtures.h"
#include "platform/prompts.h"
#include "render/export.h"
#include "render/png_writer.h"
#include "render/scene.h"
#include "render/view_state.h"
#include <QPainter>
#include "sample_document.h"
#include "strings/language.h"
#include "test_registry.h"

class SampleExportTest : public QObject {
  Q_OBJECT
 private slots:
  // Reads the committed file, not a freshly built one, so a sample out of step with
  // buildSampleGenogram fails here unless KINSCRIBE_WRITE_SAMPLE points at that file and rewrites
  // it first.
  void committedSampleHasEveryElement() {
    // KINSCRIBE_WRITE_SAMPLE=path writes the sample document first.
    const QString target = qEnvironmentVariable("KINSCRIBE_WRITE_SAMPLE");
    if (!target.isEmpty()) {
      SilentPrompts prompts;
      Genogram built(&prompts);
      buildSampleGenogram(built);
      QVERIFY(DateiSpeichern(built, target));
    }
    const QString path = qEnvironmentVariable("KINSCRIBE_SOURCE_DIR") + "/data/samples/familie.kns";
    if (!QFile::exists(path)) QSKIP("source tree not available");
    SilentPrompts prompts;
    Genogram g(&prompts);
    QVERIFY(DateiOeffnen(g, path));
    QSet<int> symbols;
    // central counts only a positive CentralPerson, so zero or a negative value means none.
    bool crossed = false, nose = false, central = g.CentralPerson > 0;
    for (const PersonRecord& p : g.store.persons) {
      symbols << p.Symbol;
      crossed |= p.Crossed != 0;
      nose |= p.Nose.toLong() != 0;
    }
    // The set must be exactly 0 to 3: a symbol outside that range fails just as a missing one
    // does.
    QCOMPARE(symbols, (QSet<int>{0, 1, 2, 3}));
    QVERIFY(crossed && nose && central);
    QSet<QString> parenthoodKinds;
    for (const ParenthoodRecord& e : g.store.parenthoods) parenthoodKinds << e.Kind.toString();
    QVERIFY(parenthoodKinds.contains("LZ") && parenthoodKinds.contains("P ") && parenthoodKinds.contains("A "));
    bool twins = false, distant = false, conflict = false, severed = false, concealed = false;
    QSet<int> lineCounts;
    for (const PartnershipRecord& p : g.store.partnerships) {
      // Twins are recognised by a Kind string ending in '2'.
      twins |= p.Kind.toString().endsWith('2');
      // Only records with bit 1 of ArrowFlags set are counted for the arrow properties below; bits
      // 2 and 4 and the severed and concealed fields of other records are ignored.
      if (p.ArrowFlags & 1) {
        lineCounts << p.ArrowLines;
        distant |= (p.ArrowFlags & 2) != 0;
        conflict |= (p.ArrowFlags & 4) != 0;
        severed |= p.ArrowSevered != 0;
        concealed |= p.Concealed != 0;
      }
    }
    QVERIFY(twins && distant && conflict && severed && concealed);
    QCOMPARE(lineCounts, (QSet<int>{0, 1, 2, 3}));
    QVERIFY(g.CommentCount() >= 2 && g.LineCount() >= 1);
    QCOMPARE(g.Title.Text, QStringLiteral("Familie Berg"));
  }

  void exportEachFormat_data() {
    QTest::addColumn<QString>("ext");
    QTest::newRow("png") << "png";
    QTest::newRow("pdf") << "pdf";
    QTest::newRow("svg") << "svg";
  }
  void exportEachFormat() {
    QFETCH(QString, ext);
    SilentPrompts prompts;
    Genogram g(&prompts);
    buildSampleGenogram(g);
    const QString out = tempFolder() + "/sample." + ext;
    QString error;
    QVERIFY2(exportDrawing(g, out, &error), qPrintable(error));
    QFile f(out);
    QVERIFY(f.open(QIODevice::ReadOnly));
    const QByteArray bytes = f.readAll();
    if (ext == "png") {
      QImage img;
      QVERIFY(img.loadFromData(bytes, "PNG"));
      // The drawing covers all persons: wider than tall, and not blank.
      QVERIFY(img.width() > img.height());
      // Samples every fourth pixel in each direction, so more than 100 dark samples means roughly
      // 1600 or more dark pixels in the whole image.
      int dark = 0;
      for (int y = 0; y < img.height(); y += 4)
        for (int x = 0; x < img.width(); x += 4)
          if (qGray(img.pixel(x, y)) < 128) ++dark;
      QVERIFY(dark > 100);
      // White corners: nothing is cut at the edges.
      QCOMPARE(img.pixel(1, 1), qRgb(255, 255, 255));
      // The file holds exactly the pixels the drawing paints at its resolution.
      QImage painted(img.size(), QImage::Format_RGB32);
      // The repaint copies the file's dots per metre so both pictures are drawn at the same
      // resolution; without this the comparison below could not match.
      painted.setDotsPerMeterX(img.dotsPerMeterX());
      painted.setDotsPerMeterY(img.dotsPerMeterY());
      const QRectF area = drawingBounds(g);
      QVERIFY(drawOnDevice(g, exportView(g, area), &painted, true));
      QCOMPARE(img.convertToFormat(QImage::Format_RGB32), painted);
      // 96 * 2 / 0.0254 = 7559.05, rounded to 7559 dots per metre, which is 192 dpi.
      QCOMPARE(img.dotsPerMeterX(), int(std::lround(96 * 2 / 0.0254)));
    } else if (ext == "pdf") {
      QVERIFY(bytes.startsWith("%PDF"));
      QVERIFY(bytes.size() > 2000);
    } else {
      QVERIFY(bytes.contains("<svg"));
      QVERIFY(bytes.contains("Familie Berg"));
      // The title text is written, but no text element may consist of the placeholder Titel.
      QVERIFY(!bytes.contains(">Titel<"));
    }
  }

  void exportLeavesOutPlaceholdersOfOtherLanguage() {
    SilentPrompts prompts;
    Genogram g(&prompts);
    buildSampleGenogram(g);
    g.Subtitle.Text = QStringLiteral("Untertitel");
    g.Author.Text = QStringLiteral("Autor");
    // The language is global, so it is set back before QVERIFY2, which returns early on failure
    // and would otherwise leave English active for later tests.
    setLanguage(Language::English);
    const QString out = tempFolder() + "/placeholders.svg";
    QString error;
    const bool ok = exportDrawing(g, out, &error);
    setLanguage(Language::German);
    QVERIFY2(ok, qPrintable(error));
    QFile f(out);
    QVERIFY(f.open(QIODevice::ReadOnly));
    const QByteArray bytes = f.readAll();
    QVERIFY(bytes.contains("Familie Berg"));
    QVERIFY(!bytes.contains(">Untertitel<"));
    QVERIFY(!bytes.contains(">Autor<"));
  }

  void printedSheets() {
    SilentPrompts prompts;
    Genogram g(&prompts);
    buildSampleGenogram(g);
    ViewState v;
    v.PrinterInstalled = true;
    v.PaperWidth = 11909;  // A4 portrait
    v.PaperHeight = 16834;
    v.PrinterScale = 1.8;
    v.ViewFactor = 0.5;
    auto page = [&](int sheet, bool imprint) {
      // 3937 dots per metre is about 100 dpi, which gives 827 x 1169 pixels for an A4 page.
      QImage img(827, 1169, QImage::Format_RGB32);  // 100 dpi
      img.setDotsPerMeterX(3937);
      img.setDotsPerMeterY(3937);
      img.fill(Qt::white);
      QPainter p(&img);
      printSheet(g, v, p, img, sheet, imprint);
      p.end();
      return img;
    };
    auto ink = [](const QImage& img, QRect r) {
      int n = 0;
      for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x)
          if (qGray(img.pixel(x, y)) < 200) ++n;
      return n;
    };
    // Sheet 2 holds the title block at the top centre; sheet 6 holds nothing
    // of the sample but the imprint at its bottom-right corner.
    const QImage two = page(2, true);
    if (!qEnvironmentVariable("KINSCRIBE_SHOTS").isEmpty())
      two.save(qEnvironmentVariable("KINSCRIBE_SHOTS") + "/printed-sheet-2.png");
    // Spans x 300 to 529 of the 827-pixel width, around the page's centre at about 413.
    const QRect titleArea(300, 10, 230, 60);
    QVERIFY(ink(two, titleArea) > 50);
    QVERIFY(ink(two, two.rect()) > 5000);
    const QImage six = page(6, true);
    const QRect corner(six.width() - 300, six.height() - 40, 300, 40);
    QVERIFY(ink(six, corner) > 20);
    // Equal counts prove sheet 6 has no ink outside the corner, and the next check shows the
    // corner is blank without the imprint.
    QCOMPARE(ink(six, six.rect()), ink(six, corner));
    QCOMPARE(ink(page(6, false), six.rect()), 0);
    // Sheet 1 shows the left part of the family (Eva) but no title.
    const QImage one = page(1, false);
    QCOMPARE(ink(one, titleArea), 0);
    QVERIFY(ink(one, one.rect()) > 200);
  }

  void pngWriterReportsWhatItCannotWrite() {
    QImage img(40, 30, QImage::Format_RGB32);
    img.fill(qRgb(10, 200, 30));
    QBuffer readOnly;
    QVERIFY(readOnly.open(QIODevice::ReadOnly));
    // A read-only device and a null image must both be refused; only then is a real write checked.
    QVERIFY(!writeOpaquePng(img, &readOnly));
    QBuffer ok;
    QVERIFY(ok.open(QIODevice::WriteOnly));
    QVERIFY(!writeOpaquePng(QImage(), &ok));
    QVERIFY(writeOpaquePng(img, &ok));
    // (39, 29) is the last pixel of the 40 x 30 image, so the whole image must have been written.
    QCOMPARE(QImage::fromData(ok.data(), "PNG").pixel(39, 29), qRgb(10, 200, 30));
  }

  void refusedTargets() {
    // An unknown extension is refused, and the error text names the file.
    Genogram g;
    QString error;
    QVERIFY(!exportDrawing(g, tempFolder() + "/x.bmpx", &error));
    QVERIFY(error.contains("x.bmpx"));
    for (const char* ext : {"png", "pdf", "svg"}) {
      error.clear();
      // The folders are not created: each format must fail and the error must name the full path.
      const QString path = tempFolder() + "/missing/folder/x." + ext;
      QVERIFY(!exportDrawing(g, path, &error));
      QVERIFY2(error.contains(path), ext);
    }
  }
};

KINSCRIBE_TEST(SampleExportTest)
#include "sample_export_test.moc"
