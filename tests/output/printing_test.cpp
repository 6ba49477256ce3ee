// Printing the sheets: which sheets are offered, the pages of a job, what a
// printed page holds, printer errors, and "--print" through the CUPS PDF
// printer.
#include <QPageLayout>
#include <QPrinter>
#include <QTemporaryDir>
#include <QTest>

#include "document/genogram.h"
#include "files/document_file.h"
#include "fixtures.h"
#include "output/print_cli.h"
#include "output/printing.h"
#include "print_support.h"
#include "render/renderers.h"
#include "render/view_state.h"
#include "strings/language.h"
#include "test_registry.h"

// SheetChoice must be registered as a metatype so that QTest::addColumn and QFETCH can carry it
// through the data rows of the tests below.
Q_DECLARE_METATYPE(SheetChoice)

namespace {

// These are the same paper numbers printView sets, divided by 1.8 as in the printer-page test. The
// sheet tests measure positions against this sheet size: kPw is about 6616 and kPh about 9352.
constexpr double kPw = 11909 / 1.8, kPh = 16834 / 1.8;

using printtest::addPerson;
using printtest::spreadFamily;

// The six-sheet view of an A4 portrait printer.
ViewState printView(Genogram& g) {
  ViewState v;
  v.PrinterInstalled = true;
  v.PaperWidth = 11909;
  v.PaperHeight = 16834;
  // The zoom setting is placed on the document before AnsichtSkalieren runs with default window
  // metrics. The returned view is then shared by every print call in these tests.
  g.ZoomSetting = Variant::string(QStringLiteral("Sechs Seiten"));
  AnsichtSkalieren(g, v, WindowMetrics{});
  return v;
}

// Makes printSheets write an A4 portrait PDF at 600 dpi to `path`, so the poppler tools can read
// the pages back.
void pdfPrinter(QPrinter& printer, const QString& path) {
  printer.setResolution(600);
  printer.setOutputFormat(QPrinter::PdfFormat);
  printer.setOutputFileName(path);
  printer.setPageSize(QPageSize(QPageSize::A4));
  printer.setPageOrientation(QPageLayout::Portrait);
}

using printtest::sheets;

}  // namespace

class SheetChoiceTest : public QObject {
  Q_OBJECT
 private slots:
  // The middle column is centred on x = 0, and the rows start at y = 0. Sheets 1–3 are the upper
  // row and 4–6 the lower row, and 0 means no sheet. As the border rows show, a point on a column
  // border counts to the left column. A point on the row border counts to the upper row. Points
  // above the upper row count as upper row. Points right of all sheets count as sheet 3. Points on
  // or beyond the left or bottom edge give 0.
  void sheetOfPoint_data() {
    QTest::addColumn<double>("x");  // in sheet widths
    QTest::addColumn<double>("y");  // in sheet heights
    QTest::addColumn<int>("sheet");
    QTest::newRow("middle, upper") << 0.0 << 0.5 << 2;
    QTest::newRow("left, upper") << -1.0 << 0.5 << 1;
    QTest::newRow("right, lower") << 1.0 << 1.5 << 6;
    QTest::newRow("left, lower") << -1.0 << 1.5 << 4;
    QTest::newRow("middle, lower") << 0.0 << 1.5 << 5;
    QTest::newRow("right of all sheets") << 2.0 << 0.5 << 3;
    QTest::newRow("left of all sheets") << -2.0 << 0.5 << 0;
    QTest::newRow("below all sheets") << 0.0 << 2.5 << 0;
    QTest::newRow("above the upper row") << 0.0 << -1.0 << 2;
    QTest::newRow("on the left border of the middle column") << -0.5 << 0.5 << 1;
    QTest::newRow("on the right border of the middle column") << 0.5 << 0.5 << 2;
    QTest::newRow("on the border between the rows") << 0.0 << 1.0 << 2;
    QTest::newRow("on the left edge of all sheets") << -1.5 << 0.5 << 0;
    QTest::newRow("on the bottom edge of all sheets") << 0.0 << 2.0 << 0;
  }
  void sheetOfPoint() {
    QFETCH(double, x);
    QFETCH(double, y);
    QFETCH(int, sheet);
    // The data is given in sheet units and scaled here. For example, (1.0, 1.5) becomes (kPw,
    // 1.5·kPh): the right column of the lower row, sheet 6.
    QCOMPARE(::sheetOfPoint(x * kPw, y * kPh, kPw, kPh), sheet);
  }

  // A at y = 2000 (< kPh) and x = 0 lies on sheet 2. B at (5000, 11000) is past kPw/2 and below
  // kPh, so it lies on sheet 6, but it is dimmed and so not chosen. C at x = −5000 lies on sheet
  // 4. The result is {2, 4}.
  void preselectionSkipsDimmedPersons() {
    Genogram g;
    addPerson(g, 1, 0, 2000, QStringLiteral("A"));
    addPerson(g, 2, 5000, 11000, QStringLiteral("B"), true);
    addPerson(g, 3, -5000, 11000, QStringLiteral("C"));
    QCOMPARE(preselectSheets(g, kPw, kPh), sheets({2, 4}));
    Genogram empty;
    // A document without persons preselects no sheet at all.
    QVERIFY(!anyChosen(preselectSheets(empty, kPw, kPh)));
  }

  // Pages follow sheet order whatever order the choice was built in, so {6, 4} plans 4 then 6. The
  // second field is false only for the job's first page.
  void pagePlan_data() {
    QTest::addColumn<SheetChoice>("chosen");
    QTest::addColumn<QVector<PlannedPage>>("pages");
    QTest::newRow("middle sheet only") << sheets({2}) << QVector<PlannedPage>{{2, false}};
    QTest::newRow("sheets 4 and 6") << sheets({6, 4}) << QVector<PlannedPage>{{4, false}, {6, true}};
    QTest::newRow("all six")
        << sheets({1, 2, 3, 4, 5, 6})
        << QVector<PlannedPage>{{1, false}, {2, true}, {3, true}, {4, true}, {5, true}, {6, true}};
    QTest::newRow("none") << sheets({}) << QVector<PlannedPage>{};
  }
  void pagePlan() {
    QFETCH(SheetChoice, chosen);
    QFETCH(QVector<PlannedPage>, pages);
    QCOMPARE(::pagePlan(chosen), pages);
  }
};
KINSCRIBE_TEST(SheetChoiceTest)

class PrintJobTest : public QObject {
  Q_OBJECT
 private slots:
  // The pages of a job as they come out of the PDF: one per chosen sheet in
  // sheet order, the title only on the middle sheet of the upper row,
  // dimmed persons left out, the imprint on every page.
  void pagesOfAJob_data() {
    QTest::addColumn<SheetChoice>("chosen");
    // Each entry lists the page's expected words joined by "|". The list's length is also the
    // expected page count.
    QTest::addColumn<QStringList>("onPages");  // words expected per page, "|" separated
    QTest::newRow("middle sheet") << sheets({2}) << QStringList{"Mittmann|Familie Probe"};
    QTest::newRow("sheets 4 and 6") << sheets({4, 6}) << QStringList{"Linksberg", "Rechtsholz"};
    QTest::newRow("2, 4 and 6") << sheets({2, 4, 6})
                                << QStringList{"Mittmann|Familie Probe", "Linksberg", "Rechtsholz"};
  }
  void pagesOfAJob() {
    KINSCRIBE_REQUIRE(printtest::havePdfTools(), QStringLiteral("pdftotext/pdfinfo (poppler-utils) missing"));
    QFETCH(SheetChoice, chosen);
    QFETCH(QStringList, onPages);
    QTemporaryDir dir;
    Genogram g;
    // The fresh temporary folder holds no nocopyright.txt marker, so the imprint is expected on
    // every page.
    g.programFolder = dir.path();
    spreadFamily(g);
    const ViewState v = printView(g);
    const QString pdf = dir.filePath(QStringLiteral("job.pdf"));
    QPrinter printer(QPrinter::HighResolution);
    pdfPrinter(printer, pdf);
    QString error;
    QVERIFY(printSheets(g, v, printer, QString(), chosen, &error));
    QCOMPARE(printtest::pdfPages(pdf), onPages.size());
    // Every one of the four words is checked on every page in both directions: it must appear
    // exactly when the row lists it. So a title on sheet 4 fails just as a missing name does.
    const QStringList all = {"Mittmann", "Linksberg", "Rechtsholz", "Familie Probe"};
    for (int i = 0; i < onPages.size(); ++i) {
      const QString text = printtest::pdfText(pdf, i + 1).simplified();
      const QStringList wanted = onPages[i].split(QLatin1Char('|'));
      for (const QString& word : all)
        QVERIFY2(text.contains(word) == wanted.contains(word), qPrintable(word + " on page " + QString::number(i + 1)));
      // Grauwald is dimmed and sits on sheet 2. It must stay off the page, even though sheet 2 is
      // printed.
      QVERIFY2(!text.contains(QLatin1String("Grauwald")), "a dimmed person is not printed");
      QVERIFY(text.contains(imprintText()));
    }
  }

  void noImprintWithMarkerFile() {
    KINSCRIBE_REQUIRE(printtest::havePdfTools(), QStringLiteral("pdftotext/pdfinfo (poppler-utils) missing"));
    QTemporaryDir dir;
    Genogram g;
    g.programFolder = dir.path();
    spreadFamily(g);
    // Only the file's presence is checked, so an empty marker is enough to turn the imprint off.
    QVERIFY(imprintWanted(dir.path()));
    QFile marker(dir.filePath(QStringLiteral("nocopyright.txt")));
    QVERIFY(marker.open(QIODevice::WriteOnly));
    marker.close();
    QVERIFY(!imprintWanted(dir.path()));
    const QString pdf = dir.filePath(QStringLiteral("job.pdf"));
    QPrinter printer(QPrinter::HighResolution);
    pdfPrinter(printer, pdf);
    // A null error pointer is accepted when the caller does not want the message.
    QVERIFY(printSheets(g, printView(g), printer, QString(), sheets({2}), nullptr));
    const QString text = printtest::pdfText(pdf);
    QVERIFY(text.contains(QLatin1String("Mittmann")));
    QVERIFY(!text.contains(imprintText()));
  }

  // A printer that refuses the job ends it with a message naming it.
  void printerErrorEndsTheJob() {
    QTemporaryDir dir;
    Genogram g;
    spreadFamily(g);
    // The folder does not exist, so the PDF cannot be written. The job must fail, name the path in
    // its message, and leave no file behind.
    const QString pdf = dir.filePath(QStringLiteral("missing/folder/job.pdf"));
    QPrinter printer(QPrinter::HighResolution);
    pdfPrinter(printer, pdf);
    QString error;
    QVERIFY(!printSheets(g, printView(g), printer, QString(), sheets({2, 4}), &error));
    QVERIFY2(error.contains(pdf), qPrintable(error));
    QVERIFY(!QFile::exists(pdf));
  }

  void sheetList_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<SheetChoice>("chosen");
    // Numbers are comma-separated and blanks are trimmed. A repeated number sets its sheet once.
    QTest::newRow("two") << "4,6" << true << sheets({4, 6});
    QTest::newRow("blanks and repeats") << " 1, 2 ,2" << true << sheets({1, 2});
    // Any entry outside 1–6 or not a number fails the whole list and leaves `got` all false. So
    // "0,2" does not even set sheet 2.
    QTest::newRow("zero") << "0,2" << false << sheets({});
    QTest::newRow("seven") << "7" << false << sheets({});
    QTest::newRow("word") << "alle" << false << sheets({});
    QTest::newRow("empty") << "" << false << sheets({});
  }
  void sheetList() {
    QFETCH(QString, text);
    QFETCH(bool, ok);
    QFETCH(SheetChoice, chosen);
    SheetChoice got{};
    QCOMPARE(parseSheetList(text, &got), ok);
    QCOMPARE(got, chosen);
  }
};
KINSCRIBE_TEST(PrintJobTest)

// "kinscribe --print" on the CUPS PDF printer: the PDF it leaves has one
// page per sheet with the persons' names on it.
class CupsPrintTest : public QObject {
  Q_OBJECT
  QString runPrint(QStringList args, int* code) {
    // The command's standard output and error streams are captured into strings. Both streams must
    // be flushed before reading, or buffered text would be missing.
    QString out, err;
    QTextStream o(&out), e(&err);
    *code = runPrintCommand(args, o, e);
    o.flush();
    e.flush();
    return out + err;
  }
  QString saveDocument(const QTemporaryDir& dir, const QString& token) {
    Genogram g;
    spreadFamily(g);
    // Saved under the filter that greys Grauwald: the file holds the others.
    g.filterActive = true;
    const QString path = dir.filePath(token + QStringLiteral(".kns"));
    // An empty path signals a failed save; the tests check for it before printing.
    return DateiSpeichern(g, path) ? path : QString();
  }

 private slots:
  void printsPreselectedSheets() {
    KINSCRIBE_REQUIRE(printtest::havePdfTools(), QStringLiteral("pdftotext/pdfinfo (poppler-utils) missing"));
    KINSCRIBE_REQUIRE(printtest::haveCupsPdf(), QStringLiteral("no CUPS server with the PDF printer (scripts/start-cups)"));
    QTemporaryDir dir;
    // The token becomes the document's file name. waitForPdf looks for a PDF whose name holds it.
    // The process id keeps runs that share the CUPS output folder apart.
    const QString token = QStringLiteral("kstest%1pre").arg(QCoreApplication::applicationPid());
    const QString doc = saveDocument(dir, token);
    QVERIFY(!doc.isEmpty());
    int code = -1;
    // Without --sheets the command falls back to the preselection. That gives sheets 2, 4 and 6,
    // because Grauwald's sheet 2 also holds Mittmann.
    const QString said = runPrint({"--print", doc, "--printer", "PDF"}, &code);
    QVERIFY2(code == 0, qPrintable(said));
    const QString pdf = printtest::waitForPdf(token);
    QVERIFY2(!pdf.isEmpty(), "no PDF from the CUPS PDF printer within a minute");
    // Sheets 2, 4 and 6 hold undimmed persons.
    QCOMPARE(printtest::pdfPages(pdf), 3);
    const QString text = printtest::pdfText(pdf);
    for (const char* name : {"Mittmann", "Linksberg", "Rechtsholz", "Familie Probe"})
      QVERIFY2(text.contains(QString::fromUtf8(name)), name);
    QVERIFY(!text.contains(QLatin1String("Grauwald")));
    // The PDF is removed so that later runs do not find stale output in the shared folder.
    QFile::remove(pdf);
  }

  void printsGivenSheets() {
    KINSCRIBE_REQUIRE(printtest::havePdfTools(), QStringLiteral("pdftotext/pdfinfo (poppler-utils) missing"));
    KINSCRIBE_REQUIRE(printtest::haveCupsPdf(), QStringLiteral("no CUPS server with the PDF printer (scripts/start-cups)"));
    QTemporaryDir dir;
    const QString token = QStringLiteral("kstest%1given").arg(QCoreApplication::applicationPid());
    const QString doc = saveDocument(dir, token);
    int code = -1;
    // The sheets come out in sheet order: 4 on page 1, 6 on page 2. Sheet 2 is not chosen, so the
    // title must not appear.
    const QString said = runPrint({"--print", doc, "--sheets", "6,4"}, &code);
    QVERIFY2(code == 0, qPrintable(said));
    const QString pdf = printtest::waitForPdf(token);
    QVERIFY(!pdf.isEmpty());
    QCOMPARE(printtest::pdfPages(pdf), 2);
    QVERIFY(printtest::pdfText(pdf, 1).contains(QLatin1String("Linksberg")));
    QVERIFY(printtest::pdfText(pdf, 2).contains(QLatin1String("Rechtsholz")));
    QVERIFY(!printtest::pdfText(pdf).contains(QLatin1String("Familie Probe")));
    QFile::remove(pdf);
  }

  void refusedArguments() {
    QTemporaryDir dir;
    const QString doc = saveDocument(dir, QStringLiteral("args"));
    int code = -1;
    // Bad arguments end with code 2: here a sheet outside 1–6 and, next, a missing document path.
    // A document that cannot be loaded ends with code 1 and a message.
    runPrint({"--print", doc, "--sheets", "9"}, &code);
    QCOMPARE(code, 2);
    runPrint({"--print"}, &code);
    QCOMPARE(code, 2);
    const QString said = runPrint({"--print", dir.filePath(QStringLiteral("none.kns"))}, &code);
    QCOMPARE(code, 1);
    QVERIFY(!said.isEmpty());
    // An unknown printer name can only be looked up when a CUPS server answers, so this part runs
    // only then.
    if (printtest::haveCupsPdf()) {
      const QString unknown = runPrint({"--print", doc, "--printer", "NoSuchPrinter"}, &code);
      QCOMPARE(code, 1);
      QVERIFY(unknown.contains(QLatin1String("NoSuchPrinter")));
      // In English with --lang en.
      const QString english = runPrint({"--lang", "en", "--print", doc, "--printer", "NoSuchPrinter"}, &code);
      // German is restored before the comparisons. A failing QCOMPARE returns at once and would
      // otherwise leave English set for the tests that follow.
      setLanguage(Language::German);
      QCOMPARE(code, 1);
      QCOMPARE(english.trimmed(), QStringLiteral("There is no printer \"NoSuchPrinter\"."));
    }
  }
};
KINSCRIBE_TEST(CupsPrintTest)

#include "printing_test.moc"
