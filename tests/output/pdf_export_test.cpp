// Sheets and the person listing as PDF without a printer: pages, paper and
// orientation, text per page, metadata, the file replaced only when complete,
// the command line, and the page set beside the one the CUPS printer prints.
#include <QFile>
#include <QFontDatabase>
#include <QPainter>
#include <QPdfWriter>
#include <QRawFont>
#include <QTransform>
#include <QTemporaryDir>
#include <QTest>

#include "document/genogram.h"
#include "genogram_generator.h"
#include "files/document_file.h"
#include "output/pdf_cli.h"
#include "output/pdf_export.h"
#include "output/pdf_surface.h"
#include "output/person_listing.h"
#include "output/print_cli.h"
#include "output/printer_choice.h"
#include "platform/prompts.h"
#include "print_support.h"
#include "render/drawing_surface.h"
#include "render/renderers.h"
#include "render/view_state.h"
#include "test_registry.h"

Q_DECLARE_METATYPE(SheetChoice)

namespace {

using printtest::sheets;

struct PdfRun {
  int code = -1;
  QString said;
};

PdfRun runPdf(const QStringList& args) {
  PdfRun r;
  QString out, err;
  QTextStream o(&out), e(&err);
  r.code = runPdfCommand(args, o, e);
  o.flush();
  e.flush();
  r.said = out + err;
  return r;
}

QString saveSpreadFamily(const QTemporaryDir& dir, const QString& name, int orientation = 1) {
  Genogram g;
  g.layout.Orientation = orientation;
  printtest::spreadFamily(g);
  g.Author.Text = QStringLiteral("Praxis Süd");
  const QString path = dir.filePath(name + QStringLiteral(".kns"));
  return DateiSpeichern(g, path) ? path : QString();
}

// Pixels of two renderings of a page that differ: a pixel differs when
// nothing within one pixel of it in the other image has about its grey (two
// renderers may round a line a pixel apart). *inked counts the pixels inked
// in either.
qint64 differingPixels(const QImage& a, const QImage& b, qint64* inked) {
  auto unmatched = [](const QImage& a, const QImage& b, int x, int y) {
    const int ga = qGray(a.pixel(x, y));
    for (int dy = -1; dy <= 1; ++dy)
      for (int dx = -1; dx <= 1; ++dx) {
        const int bx = x + dx, by = y + dy;
        if (bx >= 0 && by >= 0 && bx < b.width() && by < b.height() &&
            std::abs(ga - qGray(b.pixel(bx, by))) <= 64)
          return false;
      }
    return true;
  };
  qint64 differing = 0;
  *inked = 0;
  for (int y = 0; y < a.height(); ++y)
    for (int x = 0; x < a.width(); ++x) {
      if (qGray(a.pixel(x, y)) < 200 || qGray(b.pixel(x, y)) < 200) ++*inked;
      if (unmatched(a, b, x, y) || unmatched(b, a, x, y)) ++differing;
    }
  return differing;
}

// Page `page` of two PDFs rasterised alike: empty when both ink more than
// `minInked` pixels and fewer than one in `tolerance` of those differ, else
// what was found.
QString pageMismatch(const QString& a, const QString& b, int page, qint64 minInked, qint64 tolerance,
                     const QTemporaryDir& dir) {
  const QImage ia = printtest::pdfPageImage(a, page, 100, dir.filePath(QStringLiteral("a")));
  const QImage ib = printtest::pdfPageImage(b, page, 100, dir.filePath(QStringLiteral("b")));
  if (ia.isNull() || ia.size() != ib.size()) return QStringLiteral("page %1: no picture or sizes differ").arg(page);
  qint64 inked = 0;
  const qint64 differing = differingPixels(ia, ib, &inked);
  if (inked > minInked && differing * tolerance < inked) return {};
  return QStringLiteral("page %1: %2 of %3").arg(page).arg(differing).arg(inked);
}

}  // namespace

class PdfExportTest : public QObject {
  Q_OBJECT
 private slots:
  // One page per chosen sheet on the chosen paper, turned as asked; the
  // names on their sheets, the title only on the middle sheet of the upper row.
  void sheetPages_data() {
    QTest::addColumn<SheetChoice>("chosen");
    QTest::addColumn<QString>("paper");
    QTest::addColumn<int>("orientation");
    QTest::addColumn<QString>("size");          // pdfinfo's page size
    QTest::addColumn<QStringList>("onPages");  // words per page, "|" separated
    QTest::newRow("A4 portrait, 2 4 6")
        << sheets({2, 4, 6}) << "A4" << 1 << "595 x 842 pts (A4)"
        << QStringList{"Mittmann|Familie Probe", "Linksberg", "Rechtsholz"};
    QTest::newRow("A3 landscape, middle only")
        << sheets({2}) << "A3" << 2 << "1191 x 842 pts (A3)" << QStringList{"Mittmann|Familie Probe"};
    QTest::newRow("Letter portrait, empty sheet 1 and 6")
        << sheets({1, 6}) << "Letter" << 1 << "612 x 792 pts (letter)" << QStringList{"", "Rechtsholz"};
  }
  void sheetPages() {
    KINSCRIBE_REQUIRE(printtest::havePdfTools(), QStringLiteral("pdftotext/pdfinfo (poppler-utils) missing"));
    QFETCH(SheetChoice, chosen);
    QFETCH(QString, paper);
    QFETCH(int, orientation);
    QFETCH(QString, size);
    QFETCH(QStringList, onPages);
    QTemporaryDir dir;
    Genogram g;
    g.programFolder = dir.path();
    printtest::spreadFamily(g);
    g.Author.Text = QStringLiteral("Praxis Süd");
    PdfPaper page;
    QVERIFY(parsePaperName(paper, &page.size));
    page.orientation = orientation;
    const ViewState v = sixSheetView(g, pageTwipsOf(page.size, page.orientation));
    const QString pdf = dir.filePath(QStringLiteral("sheets.pdf"));
    QString error;
    QVERIFY2(writeSheetsPdf(g, v, page, chosen, pdf, &error), qPrintable(error));
    QCOMPARE(printtest::pdfPages(pdf), onPages.size());
    QCOMPARE(printtest::pdfInfo(pdf, QStringLiteral("Page size")), size);
    QCOMPARE(printtest::pdfInfo(pdf, QStringLiteral("Title")), QStringLiteral("Familie Probe"));
    QCOMPARE(printtest::pdfInfo(pdf, QStringLiteral("Creator")), QStringLiteral("Kinscribe"));
    QVERIFY(printtest::pdfInfo(pdf, {}, true).contains(QStringLiteral("<rdf:li>Praxis Süd</rdf:li>")));
    const QStringList all = {"Mittmann", "Linksberg", "Rechtsholz", "Familie Probe"};
    for (int i = 0; i < onPages.size(); ++i) {
      const QString text = printtest::pdfText(pdf, i + 1).simplified();
      const QStringList wanted = onPages[i].split(QLatin1Char('|'), Qt::SkipEmptyParts);
      for (const QString& word : all)
        QVERIFY2(text.contains(word) == wanted.contains(word),
                 qPrintable(word + " on page " + QString::number(i + 1) + ": " + text));
      QVERIFY(!text.contains(QLatin1String("Grauwald")));
      QVERIFY(text.contains(imprintText()));
    }
  }

  // The legend goes on the title block's sheet, in a corner free of
  // persons; when no corner is free, onto a page of its own.
  void legendOnTheTitleSheet() {
    KINSCRIBE_REQUIRE(printtest::havePdfTools(), QStringLiteral("pdftotext/pdfinfo (poppler-utils) missing"));
    QTemporaryDir dir;
    Genogram g;
    g.programFolder = dir.path();
    printtest::spreadFamily(g);
    const PdfPaper page;
    const ViewState v = sixSheetView(g, pageTwipsOf(page.size, page.orientation));
    const QString pdf = dir.filePath(QStringLiteral("legend.pdf"));
    LegendOptions legend;
    legend.print = true;
    QString error;
    QVERIFY2(writeSheetsPdf(g, v, page, sheets({2, 4}), pdf, &error, legend), qPrintable(error));
    QCOMPARE(printtest::pdfPages(pdf), 2);
    QVERIFY(printtest::pdfText(pdf, 1).contains(QLatin1String("Legende")));
    QVERIFY(printtest::pdfText(pdf, 1).contains(QLatin1String("Mann")));
    QVERIFY(!printtest::pdfText(pdf, 2).contains(QLatin1String("Legende")));
    // Without sheet 2, the first printed sheet.
    QVERIFY(writeSheetsPdf(g, v, page, sheets({4, 6}), pdf, &error, legend));
    QVERIFY(printtest::pdfText(pdf, 1).contains(QLatin1String("Legende")));
    // Persons in every corner of sheet 2: the legend gets a page of its own.
    const SheetGeometry sg = sheetGeometry(v, g.SymbolScale.toDouble());
    qint32 id = 10;
    for (double x : {sg.L + 900, sg.L + sg.Pw - 900})
      for (double y : {900.0, sg.Ph - 900})
        printtest::addPerson(g, id++, x, y, QStringLiteral("Ecke"));
    QVERIFY(writeSheetsPdf(g, v, page, sheets({2}), pdf, &error, legend));
    QCOMPARE(printtest::pdfPages(pdf), 2);
    QVERIFY(!printtest::pdfText(pdf, 1).contains(QLatin1String("Legende")));
    QVERIFY(printtest::pdfText(pdf, 2).contains(QLatin1String("Legende")));
  }

  // The sheets written by our PDF surface against the same sheets painted
  // through Qt's PDF writer: the same pages, and each looks the same.
  void sheetsAsQtPaintsThem_data() {
    QTest::addColumn<bool>("sample");  // the sample document, else a generated one
    QTest::addColumn<int>("orientation");
    QTest::addColumn<bool>("legend");
    for (bool sample : {true, false})
      for (int orientation : {1, 2})
        for (bool legend : {false, true})
          QTest::addRow("%s, %s%s", sample ? "sample" : "generated", orientation == 1 ? "portrait" : "landscape",
                        legend ? ", legend" : "")
              << sample << orientation << legend;
  }
  void sheetsAsQtPaintsThem() {
    KINSCRIBE_REQUIRE(printtest::havePdfTools(), QStringLiteral("pdftotext/pdfinfo (poppler-utils) missing"));
    QFETCH(bool, sample);
    QFETCH(int, orientation);
    QFETCH(bool, legend);
    SilentPrompts prompts;
    Genogram g(&prompts);
    if (sample) {
      const QString path = qEnvironmentVariable("KINSCRIBE_SOURCE_DIR") + "/data/samples/familie.kns";
      KINSCRIBE_REQUIRE(QFile::exists(path), QStringLiteral("source tree not available"));
      QVERIFY(DateiOeffnen(g, path));
    } else {
      generateGenogram(g, 120, 5);
    }
    PdfPaper paper;
    paper.orientation = orientation;
    const ViewState v = sixSheetView(g, pageTwipsOf(paper.size, paper.orientation));
    // The sheets holding persons, as the command line picks them.
    const SheetGeometry sg = sheetGeometry(v, g.SymbolScale.toDouble());
    const SheetChoice chosen = preselectSheets(g, sg.Pw, sg.Ph);
    QVERIFY(anyChosen(chosen));
    LegendOptions options;
    options.print = legend;
    QTemporaryDir dir;
    const QString ours = dir.filePath(QStringLiteral("ours.pdf")), qt = dir.filePath(QStringLiteral("qt.pdf"));
    QString error;
    QVERIFY2(writeSheetsPdf(g, v, paper, chosen, ours, &error, options), qPrintable(error));
    {
      QPdfWriter writer(qt);
      writer.setResolution(600);
      writer.setPageLayout(QPageLayout(paper.size, orientation == 2 ? QPageLayout::Landscape : QPageLayout::Portrait,
                                       paper.margins, QPageLayout::Point));
      QCOMPARE(paintSheetPages(g, v, writer, chosen, true, options), PagesResult::Done);
    }
    const int pages = printtest::pdfPages(qt);
    QVERIFY(pages >= 1);
    QCOMPARE(printtest::pdfPages(ours), pages);
    for (int page = 1; page <= pages; ++page) {
      const QString mismatch = pageMismatch(qt, ours, page, 500, 100, dir);
      QVERIFY2(mismatch.isEmpty(), qPrintable(mismatch));
    }
  }

  // Every letter of a name reaches the sheet's text, whether or not a font
  // here has its glyph.
  void sheetsKeepEveryLetter() {
    KINSCRIBE_REQUIRE(printtest::havePdfTools(), QStringLiteral("pdftotext/pdfinfo (poppler-utils) missing"));
    QTemporaryDir dir;
    Genogram g;
    g.programFolder = dir.path();
    g.CurrentPerson = makePerson(1, 0, 2000, QStringLiteral("王 Wałęsa"), QStringLiteral("Łucja 😀"));
    g.PersonUebertragen(1);
    const PdfPaper page;
    const ViewState v = sixSheetView(g, pageTwipsOf(page.size, page.orientation));
    const QString pdf = dir.filePath(QStringLiteral("letters.pdf"));
    QString error;
    QVERIFY2(writeSheetsPdf(g, v, page, sheets({2}), pdf, &error), qPrintable(error));
    const QString text = printtest::pdfText(pdf);
    for (const QString& word : {QStringLiteral("王"), QStringLiteral("Wałęsa"), QStringLiteral("Łucja"), QStringLiteral("😀")})
      QVERIFY2(text.contains(word), qPrintable(word + ": " + text));
  }

  // A PDF that cannot be finished leaves the previous file as it was.
  void failedWriteKeepsTheOldFile() {
    QTemporaryDir dir;
    Genogram g;
    printtest::spreadFamily(g);
    const PdfPaper page;
    const ViewState v = sixSheetView(g, pageTwipsOf(page.size, page.orientation));
    QString error;
    const QString missing = dir.filePath(QStringLiteral("no/folder/x.pdf"));
    QVERIFY(!writeSheetsPdf(g, v, page, sheets({2}), missing, &error));
    QVERIFY2(error.contains(missing), qPrintable(error));
    // A folder in the way of the file: nothing replaced, nothing left behind.
    const QString blocked = dir.filePath(QStringLiteral("blocked.pdf"));
    QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("blocked.pdf")));
    QVERIFY(!writeListingPdf(g, page.size, QStringLiteral("Liste"), blocked, &error));
    QVERIFY(QFileInfo(blocked).isDir());
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files).size(), 0);
  }

  void listingPages() {
    KINSCRIBE_REQUIRE(printtest::havePdfTools(), QStringLiteral("pdftotext/pdfinfo (poppler-utils) missing"));
    QTemporaryDir dir;
    Genogram g;
    for (int i = 1; i <= 40; ++i)
      printtest::addPerson(g, i, 300.0 * i, 2000, QStringLiteral("Person%1x").arg(i));
    const QString pdf = dir.filePath(QStringLiteral("listing.pdf"));
    QString error;
    // Portrait pages whatever the window's orientation.
    QVERIFY2(writeListingPdf(g, QPageSize(QPageSize::A4), QStringLiteral("Kinscribe - probe.kns"), pdf, &error),
             qPrintable(error));
    const int pages = printtest::pdfPages(pdf);
    QVERIFY2(pages >= 3, qPrintable(QString::number(pages)));
    QCOMPARE(printtest::pdfInfo(pdf, QStringLiteral("Page size")), QStringLiteral("595 x 842 pts (A4)"));
    const QString first = printtest::pdfText(pdf, 1), last = printtest::pdfText(pdf, pages);
    QVERIFY(first.contains(QLatin1String("Person1x")));
    QVERIFY(!first.contains(QLatin1String("Person40x")));
    QVERIFY(last.contains(QLatin1String("Person40x")));
  }

  // Every letter of a name reaches the listing's text, whatever its script,
  // composed or decomposed, and whether or not a font here has its glyph;
  // the fonts are embedded subsets; title and author in the metadata.
  void listingKeepsEveryLetter() {
    KINSCRIBE_REQUIRE(printtest::havePdfTools(), QStringLiteral("pdftotext/pdfinfo (poppler-utils) missing"));
    const QList<QPair<QString, QString>> names = {
        {QStringLiteral("Łucja"), QStringLiteral("Wałęsa")},
        {QStringLiteral("Minh Khai"), QStringLiteral("Nguyễn Thị")},
        {QStringLiteral("Huệ"), QStringLiteral("Nguye\u0302\u0303n")},  // decomposed
        {QStringLiteral("Γιώργος"), QStringLiteral("Παπαδόπουλος")},
        {QStringLiteral("秀英"), QStringLiteral("王")},
        {QStringLiteral("Mia 😀"), QStringLiteral("Øster")},
        {QStringLiteral("Jörg"), QStringLiteral("Müller-Weiß")},
        {QStringLiteral("Raffaela"), QStringLiteral("Stiffler")},
        {QStringLiteral("דוד"), QStringLiteral("כהן")},
        {QStringLiteral("Ǆemal"), QStringLiteral("Đorđević")},
    };
    QTemporaryDir dir;
    Genogram g;
    g.Title.Text = QStringLiteral("Familie Łęcka");
    g.Author.Text = QStringLiteral("Praxis Süd");
    for (const auto& [first, surname] : names) {
      g.CurrentPerson = makePerson(g.PersonCount() + 1, 0, 0, surname, first);
      g.PersonUebertragen(g.PersonCount() + 1);
    }
    const QString pdf = dir.filePath(QStringLiteral("listing.pdf"));
    QString error;
    QVERIFY2(writeListingPdf(g, QPageSize(QPageSize::A4), QStringLiteral("Liste"), pdf, &error),
             qPrintable(error));
    const QString text = printtest::pdfText(pdf).normalized(QString::NormalizationForm_C);
    for (const auto& [first, surname] : names)
      for (const QString& name : {first, surname})
        QVERIFY2(text.contains(name.normalized(QString::NormalizationForm_C)), qPrintable(name + ": " + text));
    QCOMPARE(printtest::pdfInfo(pdf, QStringLiteral("Title")), QStringLiteral("Familie Łęcka"));
    QVERIFY(printtest::pdfInfo(pdf, {}, true).contains(QStringLiteral("<rdf:li>Praxis Süd</rdf:li>")));
    QProcess fonts;
    fonts.start(QStringLiteral("pdffonts"), {pdf});
    QVERIFY(fonts.waitForFinished(30000));
    const QStringList rows = QString::fromUtf8(fonts.readAllStandardOutput()).split(QLatin1Char('\n'), Qt::SkipEmptyParts).mid(2);
    QVERIFY(!rows.isEmpty());
    // Embedded subsets with their Unicode text; a face that cannot be
    // embedded (a CJK font with CFF outlines, where one is installed) as a
    // font of drawn glyphs.
    static const QRegularExpression embedded(
        QStringLiteral("CID TrueType +Identity-H +yes +yes +yes |Type 3 +Custom +yes +no +yes "));
    for (const QString& row : rows) QVERIFY2(row.contains(embedded), qPrintable(row));
  }

  // The listing written by our PDF surface against the same listing painted
  // through Qt's PDF writer: the same pages, and each looks the same.
  void listingAsQtPaintsIt() {
    KINSCRIBE_REQUIRE(printtest::havePdfTools(), QStringLiteral("pdftotext/pdfinfo (poppler-utils) missing"));
    QTemporaryDir dir;
    Genogram g;
    for (int i = 1; i <= 30; ++i) {
      static const QStringList firstNames = {QStringLiteral("Nguyễn Thị"), QStringLiteral("דוד כהן"),
                                             QStringLiteral("Γιώργος"), QStringLiteral("Huệ")};
      g.CurrentPerson = makePerson(i, 0, 0, QStringLiteral("Wałęsa%1").arg(i), firstNames[i % 4]);
      g.CurrentPerson.Info = QStringLiteral("Eine Notiz, die lang genug ist, um umbrochen zu werden: ") +
                             QString(40, QLatin1Char('x')).replace(QLatin1String("xxxx"), QLatin1String("Wort "));
      g.CurrentPerson.Features[0] = QStringLiteral("Ärztin");
      g.PersonUebertragen(g.PersonCount() + 1);
    }
    const QString caption = QStringLiteral("Kinscribe - vergleich.kns");
    const QString ours = dir.filePath(QStringLiteral("ours.pdf")), qt = dir.filePath(QStringLiteral("qt.pdf"));
    QString error;
    QVERIFY2(writeListingPdf(g, QPageSize(QPageSize::A4), caption, ours, &error), qPrintable(error));
    {
      QPdfWriter writer(qt);
      writer.setResolution(600);
      writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                                       QMarginsF(12, 12, 12, 12), QPageLayout::Millimeter));
      QCOMPARE(paintListingPages(g, writer, caption), PagesResult::Done);
    }
    const int pages = printtest::pdfPages(qt);
    QVERIFY(pages >= 2);
    QCOMPARE(printtest::pdfPages(ours), pages);
    for (int page : {1, pages}) {
      const QString mismatch = pageMismatch(qt, ours, page, 2000, 100, dir);
      QVERIFY2(mismatch.isEmpty(), qPrintable(mismatch));
    }
  }

  // A face that cannot be embedded as TrueType (CFF outlines) is drawn by
  // fonts of the PDF's own: its text shows and can still be found.
  void drawnFontsStaySearchable() {
    KINSCRIBE_REQUIRE(printtest::havePdfTools(), QStringLiteral("pdftotext/pdfinfo (poppler-utils) missing"));
    QString family;
    for (const QString& f : QFontDatabase::families())
      if (QRawFont::fromFont(QFont(f)).fontTable("CFF ").size() > 0 &&
          QRawFont::fromFont(QFont(f)).supportsCharacter(QChar(0x0142))) {
        family = f;
        break;
      }
    if (family.isEmpty()) QSKIP("no font with CFF outlines here");
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("drawn.pdf"));
    {
      QFile file(pdf);
      QVERIFY(file.open(QIODevice::WriteOnly));
      PdfSurface s(&file, QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF()), 600);
      setListingPage(s, s.deviceWidth(), s.deviceHeight());
      s.FontName = family;
      s.FontSize = 20;
      s.CurrentX = 0;
      s.CurrentY = 500;
      s.Print(QStringLiteral("Wałęsa Zeichnung"));
      QVERIFY(s.finish());
    }
    QVERIFY2(printtest::pdfText(pdf).contains(QStringLiteral("Wałęsa Zeichnung")), qPrintable(family));
    const QImage page = printtest::pdfPageImage(pdf, 1, 50, dir.filePath(QStringLiteral("p")));
    QVERIFY(!page.isNull());
    int inked = 0;
    for (int y = 0; y < page.height(); ++y)
      for (int x = 0; x < page.width(); ++x) inked += qGray(page.pixel(x, y)) < 128;
    QVERIFY2(inked > 100, qPrintable(QString::number(inked)));
  }

  // Everything else a drawing surface does, drawn on our PDF surface and
  // through QPainter on Qt's PDF writer: the pages look the same.
  void surfaceDrawsAsThePainter() {
    KINSCRIBE_REQUIRE(printtest::havePdfTools(), QStringLiteral("pdftotext/pdfinfo (poppler-utils) missing"));
    QImage picture(40, 20, QImage::Format_ARGB32);
    picture.fill(Qt::transparent);
    for (int y = 0; y < 20; ++y)
      for (int x = 0; x < 20; ++x) picture.setPixelColor(x + (y % 2) * 20, y, QColor(30, 60, 200));
    auto draw = [&](DrawingSurface& s) {
      s.ScaleLeft = 0;
      s.ScaleTop = 0;
      s.ScaleWidth = 10000;
      s.ScaleHeight = 14000;
      s.Line(500, 500, 9000, 500);
      s.DrawStyle = 1;
      s.Line(500, 900, 9000, 900);
      s.DrawStyle = 0;
      s.DrawWidth = 4;
      s.Line(500, 1300, 9000, 2000, 0x0000FF);
      s.DrawWidth = 1;
      s.FillStyle = 0;
      s.FillColor = 0x00C0C0;
      s.Line(500, 2500, 3000, 4000, {}, LineMode::Box);
      s.Line(3500, 2500, 6000, 4000, 0x808080, LineMode::FilledBox);
      s.Circle(7500, 3300, 900);
      s.Polygon({{100, 300}, {250, 300}, {180, 420}});
      s.Ellipse(QRectF(300, 300, 150, 80));
      s.Pie(QRectF(500, 300, 120, 120), QPointF(620, 360), QPointF(560, 300));
      s.FillStyle = 1;
      s.Polyline({{100, 450}, {200, 520}, {300, 450}, {400, 520}});
      s.PaintPicture(picture, 6500, 9000, 2000, 1000);
      s.FontSize = 16;
      s.FontUnderline = true;
      s.CurrentX = 500;
      s.CurrentY = 9000;
      s.Print(QStringLiteral("Unterstrichen"));
      s.FontUnderline = false;
      s.FontStrikethru = true;
      s.CurrentX = 500;
      s.Print(QStringLiteral("Durchgestrichen"));
      s.FontStrikethru = false;
      s.FontTransparent = false;
      s.BackColor = 0xA0A0A0;
      s.CurrentX = 500;
      s.Print(QStringLiteral("Hinterlegt"));
    };
    QTemporaryDir dir;
    const QPageLayout layout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(10, 10, 10, 10));
    const QString ours = dir.filePath(QStringLiteral("ours.pdf")), qt = dir.filePath(QStringLiteral("qt.pdf"));
    {
      QFile file(ours);
      QVERIFY(file.open(QIODevice::WriteOnly));
      PdfSurface s(&file, layout, 600);
      draw(s);
      QVERIFY(s.finish());
    }
    {
      QPdfWriter writer(qt);
      writer.setResolution(600);
      writer.setPageLayout(layout);
      QPainter painter(&writer);
      PainterSurface s(&painter, &writer);
      draw(s);
    }
    const QString mismatch = pageMismatch(qt, ours, 1, 20000, 1000, dir);
    QVERIFY2(mismatch.isEmpty(), qPrintable(mismatch));
  }

  // A device that stops taking bytes part way (a full disk): the surface
  // says so when it finishes, however far the failure lies behind.
  void surfaceReportsAFailedWrite() {
    class FillingDevice : public QIODevice {
     public:
      explicit FillingDevice(qint64 room) : room_(room) { open(QIODevice::WriteOnly); }
      qint64 readData(char*, qint64) override { return -1; }
      qint64 writeData(const char*, qint64 n) override {
        if (n > room_) return -1;
        room_ -= n;
        return n;
      }

     private:
      qint64 room_;
    };
    const QPageLayout layout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF());
    for (qint64 room : {qint64(10), qint64(2000), qint64(1) << 40}) {
      FillingDevice device(room);
      PdfSurface s(&device, layout, 600);
      setListingPage(s, s.deviceWidth(), s.deviceHeight());
      for (int page = 0; page < 3; ++page) {
        for (int i = 0; i < 40; ++i) s.Print(QStringLiteral("Zeile %1 auf Seite %2").arg(i).arg(page));
        if (page < 2) s.newPage();
      }
      QCOMPARE(s.finish(), room > 100000);
    }
  }

  // The command line: sheets, paper and orientation; the pre-selected
  // sheets without --sheets; the listing; what it refuses.
  void commandLine() {
    KINSCRIBE_REQUIRE(printtest::havePdfTools(), QStringLiteral("pdftotext/pdfinfo (poppler-utils) missing"));
    QTemporaryDir dir;
    const QString doc = saveSpreadFamily(dir, QStringLiteral("familie"));
    const QString out = dir.filePath(QStringLiteral("out.pdf"));
    PdfRun r = runPdf({"--export", out, doc, "--sheets", "6,4", "--portrait"});
    QVERIFY2(r.code == 0, qPrintable(r.said));
    QCOMPARE(printtest::pdfPages(out), 2);
    QCOMPARE(printtest::pdfInfo(out, QStringLiteral("Page size")), QStringLiteral("595 x 842 pts (A4)"));
    QVERIFY(printtest::pdfText(out, 1).contains(QLatin1String("Linksberg")));
    QVERIFY(printtest::pdfText(out, 2).contains(QLatin1String("Rechtsholz")));
    // Without --sheets, the sheets holding persons on this paper.
    r = runPdf({"--export", out, doc, "--paper", "A3", "--landscape"});
    QVERIFY2(r.code == 0, qPrintable(r.said));
    QCOMPARE(printtest::pdfInfo(out, QStringLiteral("Page size")), QStringLiteral("1191 x 842 pts (A3)"));
    QVERIFY(printtest::pdfText(out).contains(QLatin1String("Rechtsholz")));
    r = runPdf({"--listing", out, doc, "--paper", "letter"});
    QVERIFY2(r.code == 0, qPrintable(r.said));
    QVERIFY(printtest::pdfText(out).contains(QLatin1String("Rechtsholz")));

    QVERIFY(isPdfCommand({"--export", out, doc, "--sheets", "2"}));
    QVERIFY(isPdfCommand({"--listing", out, doc}));
    QVERIFY(!isPdfCommand({"--export", out, doc}));
    const QList<QStringList> refused = {
        {"--export", out, doc, "--sheets", "7"},
        {"--export", out, doc, "--paper", "A5"},
        {"--export", out, doc, "--landscape", "--portrait"},
        {"--export", dir.filePath(QStringLiteral("out.png")), doc, "--sheets", "2"},
        {"--listing", out, doc, "--sheets", "2"},
        {"--listing", out},
    };
    for (const QStringList& args : refused) QCOMPARE(runPdf(args).code, 2);
    r = runPdf({"--export", out, dir.filePath(QStringLiteral("none.kns")), "--sheets", "2"});
    QCOMPARE(r.code, 1);
    QVERIFY(!r.said.isEmpty());
  }

  // The PDF page is the page the CUPS PDF printer prints: rendered side by
  // side, hardly a pixel differs.
  void samePageAsThePrinter() {
    KINSCRIBE_REQUIRE(printtest::havePdfTools(), QStringLiteral("pdftotext/pdfinfo (poppler-utils) missing"));
    KINSCRIBE_REQUIRE(printtest::haveCupsPdf(), QStringLiteral("no CUPS server with the PDF printer (scripts/start-cups)"));
    QTemporaryDir dir;
    const QString token = QStringLiteral("kspdf%1same").arg(QCoreApplication::applicationPid());
    // Landscape, which CUPS turns onto portrait paper.
    const QString doc = saveSpreadFamily(dir, token, 2);
    QString out, err;
    QTextStream o(&out), e(&err);
    QCOMPARE(runPrintCommand({"--print", doc, "--printer", "PDF", "--sheets", "2"}, o, e), 0);
    const QString printed = printtest::waitForPdf(token);
    QVERIFY2(!printed.isEmpty(), "no PDF from the CUPS PDF printer within a minute");
    const QString ours = dir.filePath(QStringLiteral("ours.pdf"));
    PdfRun r = runPdf({"--export", ours, doc, "--sheets", "2", "--paper", "A4"});
    QVERIFY2(r.code == 0, qPrintable(r.said));
    const QImage printedPage = printtest::pdfPageImage(printed, 1, 60, dir.filePath(QStringLiteral("a")));
    const QImage b = printtest::pdfPageImage(ours, 1, 60, dir.filePath(QStringLiteral("b")));
    QFile::remove(printed);
    QVERIFY(!printedPage.isNull() && !b.isNull());
    // CUPS puts a landscape page on portrait paper, turned; turn it back
    // whichever way it went.
    QList<QImage> candidates{printedPage};
    if ((printedPage.width() > printedPage.height()) != (b.width() > b.height()))
      candidates = {printedPage.transformed(QTransform().rotate(90)),
                    printedPage.transformed(QTransform().rotate(270))};
    qint64 best = -1, inked = 0;
    for (const QImage& a : candidates) {
      QCOMPARE(a.size(), b.size());
      const qint64 differing = differingPixels(a, b, &inked);
      if (best < 0 || differing < best) best = differing;
    }
    QVERIFY2(inked > 500, qPrintable(QString::number(inked)));
    QVERIFY2(best * 10 < inked, qPrintable(QStringLiteral("%1 of %2").arg(best).arg(inked)));
  }
};
KINSCRIBE_TEST(PdfExportTest)

#include "pdf_export_test.moc"
