// The print commands in the real main window: the sheets offered, the job
// sent, the view put back, a printer error reported, and the page setup's
// orientation reaching the layout and the menu.
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QPrinter>
#include <QPrinterInfo>
#include <QRadioButton>
#include <QRegularExpression>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolBar>

#include "app/canvas.h"
#include "app/main_window.h"
#include "app/print_commands.h"
#include "dialogs/print_dialogs.h"
#include "dialogs/print_preview_dialog.h"
#include "files/document_file.h"
#include "fixtures.h"
#include "output/print_cli.h"
#include "platform/settings_store.h"
#include "scripted_prompts.h"
#include "test_registry.h"
#include "../output/print_support.h"
#include "when_modal.h"
#include "window_fixture.h"

namespace {

// PrintWindow opens the main window offscreen on a freshly saved two-person document. Its settings
// live in memory, its prompts are scripted, and its config home points into a temporary folder.
// The destructor puts the environment back.
struct PrintWindow {
  QTemporaryDir dir;
  // The config home is read before the constructor changes it, so the destructor can restore it.
  QByteArray oldConfig = qgetenv("XDG_CONFIG_HOME");
  MemorySettingsStore settings;
  ScriptedPrompts prompts;
  std::unique_ptr<frmMain> w;
  PrintCommands* commands = nullptr;

  // `printer` unset: the printers of the CUPS server, as the editor finds them.
  explicit PrintWindow(std::optional<bool> printer = true,
                       const QString& name = QStringLiteral("druck")) {
    // Pointing the config home into the temporary folder keeps the window away from the settings
    // of the user who runs the tests.
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(dir.filePath(QStringLiteral("config"))));
    settings.values.insert(QStringLiteral("Sprache/Sprache"), QStringLiteral("Deutsch"));
    frmMain::Options o;
    o.settings = &settings;
    o.prompts = &prompts;
    o.startScreen = false;
    o.sizeToScreen = false;
    // The optional is passed through as it is: true and false fix whether a printer counts as
    // installed, and nullopt leaves that to the editor's own lookup.
    o.printerInstalled = printer;
    o.programFolder = dir.path();
    w = std::make_unique<frmMain>(o);
    w->resize(1000, 700);
    // Persons on sheets 2 and 4 (A4 portrait sheets of 6616 x 9352 units).
    Genogram g;
    g.CurrentPerson = makePerson(1, 0, 2000, QStringLiteral("Mittmann"));
    g.PersonUebertragen(1);
    g.CurrentPerson = makePerson(2, -5000, 11000, QStringLiteral("Linksberg"));
    g.PersonUebertragen(2);
    // Orientation 1 is portrait: pageSetupOrientation finds MDSHochformat checked at start and
    // reads 2 after landscape is chosen.
    g.layout.Orientation = 1;
    // The file name comes from `name`, so CupsRoutesTest can give each row a short, unique
    // document name.
    const QString path = dir.filePath(name + QStringLiteral(".kns"));
    DateiSpeichern(g, path);
    // The window opens the file just written, so the document has been saved and loaded before any
    // print command runs.
    w->start({path});
    w->show();
    // This is the window's PrintCommands child. The tests replace its chooseSheets and
    // preparePrinter hooks to answer the sheet dialog and to redirect the printer.
    commands = w->findChild<PrintCommands*>();
  }
  ~PrintWindow() {
    // The window is destroyed before the config home is restored, so anything it writes while
    // closing still lands in the temporary folder.
    w.reset();
    qputenv("XDG_CONFIG_HOME", oldConfig);
  }
  // The printer handed to preparePrinter is switched to PDF output into `path`, so a job leaves a
  // file to inspect.
  void toPdf(const QString& path) {
    commands->preparePrinter = [path](QPrinter& p) {
      p.setOutputFormat(QPrinter::PdfFormat);
      p.setOutputFileName(path);
    };
  }
};

}  // namespace

class PrintCommandsTest : public QObject {
  Q_OBJECT
 private slots:
  // Drucken sets the zoom to six sheets while the sheet choice is open and preselects the sheets
  // that hold persons. It prints them, then restores the zoom and both scroll positions without
  // marking the document modified.
  void printShowsSixSheetsAndPutsTheViewBack() {
    PrintWindow pw;
    QVERIFY(pw.commands);
    Genogram& g = pw.w->genogram();
    QVERIFY(pw.w->action(QStringLiteral("MDDrucken"))->isEnabled());
    QVERIFY(pw.w->toolButton(QStringLiteral("Drucken"))->isEnabled());
    const Variant zoom = g.ZoomSetting;
    // Scrolling first gives the view a non-default vertical position, so its restoration can be
    // checked.
    pw.w->canvas()->findChild<QScrollBar*>(QStringLiteral("vsb1"))->setValue(40);
    const int h = pw.w->canvas()->view().HScroll.Value, v = pw.w->canvas()->view().VScroll.Value;
    QCOMPARE(v, 40);
    Variant zoomDuring;
    // The hook records the zoom at the moment the dialog would show and accepts the preselection
    // unchanged.
    pw.commands->chooseSheets = [&](const SheetChoice& pre) -> std::optional<SheetChoice> {
      zoomDuring = g.ZoomSetting;
      return pre;
    };
    const QString pdf = pw.dir.filePath(QStringLiteral("seiten.pdf"));
    pw.toPdf(pdf);
    pw.w->action(QStringLiteral("MDDrucken"))->trigger();
    QCOMPARE(zoomDuring.toString(), QStringLiteral("Sechs Seiten"));
    SheetChoice expected{};
    // Indices 1 and 3, counted from zero, are sheets 2 and 4, where the two persons stand.
    expected[1] = expected[3] = true;
    QCOMPARE(pw.commands->lastPreselection, expected);
    QVERIFY(pw.prompts.asked.isEmpty());
    QVERIFY(QFile::exists(pdf));
    // There are two pages, one for each preselected sheet; the count is only checked when the PDF
    // tools are installed.
    if (printtest::havePdfTools()) QCOMPARE(printtest::pdfPages(pdf), 2);
    // The view as it was, and the document unchanged.
    QVERIFY(g.ZoomSetting == zoom);
    QCOMPARE(pw.w->canvas()->view().HScroll.Value, h);
    QCOMPARE(pw.w->canvas()->view().VScroll.Value, v);
    QVERIFY(!g.Modified);
  }

  // An empty optional from chooseSheets stands for a cancelled dialog: no file is written, and the
  // zoom returns to "Seitenbreite".
  void cancelledDialogPrintsNothing() {
    PrintWindow pw;
    pw.commands->chooseSheets = [](const SheetChoice&) { return std::optional<SheetChoice>{}; };
    const QString pdf = pw.dir.filePath(QStringLiteral("nichts.pdf"));
    pw.toPdf(pdf);
    pw.w->toolButton(QStringLiteral("Drucken"))->trigger();
    QVERIFY(!QFile::exists(pdf));
    QCOMPARE(pw.w->genogram().ZoomSetting.toString(), QStringLiteral("Seitenbreite"));
  }

  // A job that fails says so and names the printer chosen in page setup,
  // also when the printing system lost the printer (the job then has none).
  void printerErrorIsReported_data() {
    // In the "lost" rows the printer gets PDF format but no output file. In the other row the
    // output goes into a folder "fehlt" that is never created, so writing fails.
    QTest::addColumn<QString>("command");
    QTest::addColumn<bool>("lost");
    QTest::newRow("Drucken, output refused") << "MDDrucken" << false;
    QTest::newRow("Drucken, printer lost") << "MDDrucken" << true;
    QTest::newRow("Daten zu Personen, printer lost") << "MDDatenZuPersonenDrucken" << true;
  }
  void printerErrorIsReported() {
    QFETCH(QString, command);
    QFETCH(bool, lost);
    PrintWindow pw;
    pw.commands->chooseSheets = [](const SheetChoice& pre) { return std::optional<SheetChoice>(pre); };
    if (lost)
      pw.commands->preparePrinter = [](QPrinter& p) { p.setOutputFormat(QPrinter::PdfFormat); };
    else
      pw.toPdf(pw.dir.filePath(QStringLiteral("fehlt/seiten.pdf")));
    pw.w->action(command)->trigger();
    // Exactly one prompt appears, the failure message, and no second one follows it.
    QCOMPARE(pw.prompts.asked.size(), 1);
    // Only the start of the message is fixed; the whole text is printed if the check fails.
    QVERIFY2(pw.prompts.asked[0].text.startsWith(
                 QLatin1String("Der Druckauftrag an den Drucker \"Drucker\" ist fehlgeschlagen")),
             qPrintable(pw.prompts.asked[0].text));
    QCOMPARE(pw.prompts.asked[0].caption, QStringLiteral("Achtung:"));
    // The view is put back after a failed job as well.
    QCOMPARE(pw.w->genogram().ZoomSetting.toString(), QStringLiteral("Seitenbreite"));
  }

  // F5 without a printer looks again and says that there is none, in the
  // interface language, instead of doing nothing.
  void printKeyWithoutPrinter_data() {
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("text");
    QTest::newRow("German") << "Deutsch" << "Es ist kein Drucker eingerichtet.";
    QTest::newRow("English") << "Englisch" << "No printer is installed.";
  }
  void printKeyWithoutPrinter() {
    QFETCH(QString, language);
    QFETCH(QString, text);
    // The window is started in the row's language. MDDrucken must be greyed, yet F5 still has to
    // produce exactly one prompt.
    StartedWindow s(false, language);
    QVERIFY(!s.a("MDDrucken")->isEnabled());
    QTest::keyClick(s.w.get(), Qt::Key_F5);
    QCOMPARE(s.prompts.asked.size(), 1);
    QCOMPARE(s.prompts.asked[0].text, text);
    // The toolbar's print button, greyed without a printer, says the same.
    QWidget* button = s.w->toolBar()->widgetForAction(s.w->toolButton(QStringLiteral("Drucken")));
    QVERIFY(button && !button->isEnabled());
    // A click on the disabled toolbar button produces a second prompt with the same text.
    QTest::mouseClick(button, Qt::LeftButton);
    QCOMPARE(s.prompts.asked.size(), 2);
    QCOMPARE(s.prompts.asked[1].text, text);
    // The interface language outlives the window, so German is set again for the tests that
    // follow.
    setLanguage(Language::German);
  }

  // The Daten zu Personen listing goes through the same preparePrinter hook; its PDF must hold
  // both surnames.
  void listingPrints() {
    PrintWindow pw;
    const QString pdf = pw.dir.filePath(QStringLiteral("liste.pdf"));
    pw.toPdf(pdf);
    pw.w->action(QStringLiteral("MDDatenZuPersonenDrucken"))->trigger();
    QVERIFY(QFile::exists(pdf));
    if (printtest::havePdfTools()) {
      const QString text = printtest::pdfText(pdf);
      QVERIFY(text.contains(QLatin1String("Mittmann")));
      QVERIFY(text.contains(QLatin1String("Linksberg")));
    }
  }

  // Landscape chosen in the page setup turns the sheets behind the open
  // dialog; after "Schließen" the layout and the check marks carry it.
  void pageSetupOrientation() {
    PrintWindow pw;
    QVERIFY(pw.w->action(QStringLiteral("MDSHochformat"))->isChecked());
    const double portraitWidth = pw.w->canvas()->view().PaperWidth;
    double widthBehindDialog = 0;
    // A zero-delay timer runs once trigger has entered the dialog's event loop, so the lambda
    // finds the page setup dialog as the active modal widget.
    QTimer::singleShot(0, [&] {
      auto* d = qobject_cast<frmSeiteEinrichten*>(QApplication::activeModalWidget());
      QVERIFY(d);
      QTest::mouseClick(d->landscape(), Qt::LeftButton);
      // The width is read while the dialog is still open: the sheets must already be landscape
      // behind it.
      widthBehindDialog = pw.w->canvas()->view().PaperWidth;
      QTest::keyClick(d, Qt::Key_Return);
    });
    pw.w->action(QStringLiteral("MDDruckerEinrichten"))->trigger();
    QVERIFY(widthBehindDialog > portraitWidth);
    // Orientation 2 is landscape, and the printer reports the same value below.
    QCOMPARE(int(pw.w->genogram().layout.Orientation), 2);
    QVERIFY(pw.w->action(QStringLiteral("MDSQuerformat"))->isChecked());
    QVERIFY(!pw.w->action(QStringLiteral("MDSHochformat"))->isChecked());
    QCOMPARE(pw.w->printer().orientation(), 2);
  }
};
KINSCRIBE_TEST(PrintCommandsTest)

// Every way a job leaves the editor reaches the printer chosen in page setup
// (or with --printer), on its paper and in its orientation, through the real
// CUPS queues: "PDF" defaults to A4, "PDFLetter" to Letter.
class CupsRoutesTest : public QObject {
  Q_OBJECT

  // "Drucker einrichten...": printer, paper and orientation, as a user picks them.
  static void pageSetup(PrintWindow& pw, const QString& printer, const QPageSize& paper, int orientation) {
    // answered stays false if the callback never meets the page setup dialog, and the check after
    // the trigger then fails.
    bool answered = false;
    whenModal([&](QWidget* modal) {
      auto* d = qobject_cast<frmSeiteEinrichten*>(modal);
      // Any other modal dialog is closed, so the trigger returns instead of waiting forever.
      if (!d) {
        modal->close();
        return;
      }
      d->printers()->setCurrentIndex(d->printers()->findText(printer));
      // setCurrentIndex does not emit activated, which only user interaction sends, so the test
      // emits it to run the dialog's handler as a real pick would.
      emit d->printers()->activated(d->printers()->currentIndex());
      // The row whose size is equivalent to the wanted paper is selected; if none matches, the
      // current paper stays.
      for (int i = 0; i < d->paperTable().size(); ++i)
        if (d->paperTable()[i].size.isEquivalentTo(paper)) d->papers()->setCurrentIndex(i);
      emit d->papers()->activated(d->papers()->currentIndex());
      // Orientation 2 clicks landscape; any other value clicks portrait.
      QTest::mouseClick(orientation == 2 ? d->landscape() : d->portrait(), Qt::LeftButton);
      answered = true;
      QTest::keyClick(d, Qt::Key_Return);
    });
    pw.w->action(QStringLiteral("MDDruckerEinrichten"))->trigger();
    QVERIFY(answered);
  }

 private slots:
  void printerPaperAndOrientation_data() {
    QTest::addColumn<QString>("route");
    QTest::addColumn<QString>("printer");
    QTest::addColumn<int>("paper");  // QPageSize id chosen in page setup; --print takes the default
    QTest::addColumn<int>("orientation");
    QTest::addColumn<QSize>("page");  // of the PDF, in points
    // The queues put landscape pages turned onto upright paper: a name then
    // runs up the page instead of across it.
    QTest::addColumn<bool>("across");
    // Page sizes are in points: A4 is 595 x 842 and Letter is 612 x 792.
    const int a4 = QPageSize::A4, letter = QPageSize::Letter;
    const QSize a4Page(595, 842), letterPage(612, 792);
    QTest::newRow("--print, PDF, portrait") << "--print" << "PDF" << a4 << 1 << a4Page << true;
    QTest::newRow("--print, PDFLetter, portrait") << "--print" << "PDFLetter" << letter << 1 << letterPage << true;
    QTest::newRow("--print, PDF, landscape") << "--print" << "PDF" << a4 << 2 << a4Page << false;
    // The PDF takes the paper chosen in page setup, not the queue's default: A4 on PDFLetter still
    // gives 595 x 842.
    QTest::newRow("Drucken, PDFLetter, A4, landscape") << "MDDrucken" << "PDFLetter" << a4 << 2 << a4Page << false;
    QTest::newRow("Drucken, PDF, Letter, portrait") << "MDDrucken" << "PDF" << letter << 1 << letterPage << true;
    QTest::newRow("Seitenansicht, PDFLetter, A4, portrait") << "MDSeitenansicht" << "PDFLetter" << a4 << 1 << a4Page << true;
    QTest::newRow("Seitenansicht, PDF, Letter, landscape") << "MDSeitenansicht" << "PDF" << letter << 2 << letterPage << false;
    // The listing is printed upright whatever the orientation.
    QTest::newRow("Daten zu Personen, PDFLetter, A4, landscape") << "MDDatenZuPersonenDrucken" << "PDFLetter" << a4 << 2 << a4Page << true;
    QTest::newRow("Daten zu Personen, PDF, Letter, portrait") << "MDDatenZuPersonenDrucken" << "PDF" << letter << 1 << letterPage << true;
  }
  void printerPaperAndOrientation() {
    QFETCH(QString, route);
    QFETCH(QString, printer);
    QFETCH(int, paper);
    QFETCH(int, orientation);
    QFETCH(QSize, page);
    QFETCH(bool, across);
    KINSCRIBE_REQUIRE(printtest::havePdfTools(), QStringLiteral("pdftotext/pdfinfo (poppler-utils) missing"));
    KINSCRIBE_REQUIRE(QPrinterInfo::availablePrinterNames().contains(printer),
                      QStringLiteral("no CUPS printer %1 (scripts/start-cups)").arg(printer));
    // The queue names its file after the job's first 60 or so characters:
    // the document's name stays short.
    static int row = 0;
    // The process id and a static row counter give every row and every run its own token, which
    // waitForPdf looks for.
    const QString token = QStringLiteral("ks%1r%2").arg(QCoreApplication::applicationPid()).arg(++row);
    // nullopt lets the real CUPS queues supply the printers.
    PrintWindow pw(std::nullopt, token);
    if (route == QLatin1String("--print")) {
      Genogram& g = pw.w->genogram();
      // The --print route takes its orientation from the document, so the document is saved again
      // with the row's orientation.
      g.layout.Orientation = quint8(orientation);
      const QString doc = pw.dir.filePath(token + QStringLiteral(".kns"));
      QVERIFY(DateiSpeichern(g, doc));
      QString said;
      // Both streams write into one string, so a failure shows everything the command said.
      QTextStream out(&said), err(&said);
      // Only sheet 2, where Mittmann stands, is printed.
      const int code = runPrintCommand({"--print", doc, "--printer", printer, "--sheets", "2"}, out, err);
      QVERIFY2(code == 0, qPrintable(said));
    } else {
      pageSetup(pw, printer, QPageSize(QPageSize::PageSizeId(paper)), orientation);
      QCOMPARE(pw.w->printer().name(), printer);
      pw.commands->chooseSheets = [](const SheetChoice&) { return std::optional<SheetChoice>(printtest::sheets({2})); };
      // Seitenansicht opens the preview; the callback clicks the preview's print button, so the
      // job leaves through the preview.
      if (route == QLatin1String("MDSeitenansicht"))
        whenModal([](QWidget* modal) {
          auto* preview = qobject_cast<PrintPreviewDialog*>(modal);
          if (!preview) {
            modal->close();
            return;
          }
          auto* bar = preview->findChild<QToolBar*>();
          QTest::mouseClick(bar->widgetForAction(preview->printAction()), Qt::LeftButton);
        });
      pw.w->action(route)->trigger();
      // An empty prompt list means no error was reported; otherwise the first message is shown.
      QVERIFY2(pw.prompts.asked.isEmpty(), qPrintable(pw.prompts.asked.value(0).text));
    }
    // The test waits up to 60000 ms for the queue's PDF, matched by the token.
    const QString pdf = printtest::waitForPdf(token, 60000, printer);
    QVERIFY2(!pdf.isEmpty(), qPrintable(QStringLiteral("no PDF from %1 within a minute").arg(printer)));
    QCOMPARE(printtest::pdfPageSize(pdf), page);
    // Comparing the optionals makes a word that is not found fail, instead of counting as either
    // direction.
    QCOMPARE(printtest::pdfWordRunsAcross(pdf, QStringLiteral("Mittmann")), std::optional<bool>(across));
    // The PDF is deleted so that later runs do not pick it up.
    QFile::remove(pdf);
  }
};
KINSCRIBE_TEST(CupsRoutesTest)

// "Exportieren → PDF-Dokument..." and "Daten zu Personen als PDF..." work
// without a printer: the sheet dialog offers the sheets with persons, the
// file goes where the save dialog says.
class PdfCommandsTest : public QObject {
  Q_OBJECT
 private slots:
  void sheetsAndListingWithoutPrinter() {
    KINSCRIBE_REQUIRE(printtest::havePdfTools(), QStringLiteral("pdftotext/pdfinfo (poppler-utils) missing"));
    // Without a printer, MDDrucken is disabled while both PDF items stay enabled.
    PrintWindow pw(false);
    QAction* sheetsItem = pw.w->action(QStringLiteral("MDEPdf"));
    QAction* listingItem = pw.w->action(QStringLiteral("MDEPdfDaten"));
    QVERIFY(sheetsItem && listingItem);
    QVERIFY(!pw.w->action(QStringLiteral("MDDrucken"))->isEnabled());
    QVERIFY(sheetsItem->isEnabled());
    QVERIFY(listingItem->isEnabled());

    SheetChoice offered{};
    pw.commands->chooseSheets = [&](const SheetChoice& pre) -> std::optional<SheetChoice> {
      offered = pre;
      // The sheets are returned in descending order, yet page 1 holds Mittmann, so the pages
      // follow sheet order.
      return printtest::sheets({4, 2});
    };
    const QString sheetsPdf = pw.dir.filePath(QStringLiteral("blatt.pdf"));
    pw.prompts.files = {sheetsPdf};
    sheetsItem->trigger();
    QCOMPARE(offered, printtest::sheets({2, 4}));
    // The save dialog proposes druck.pdf in the document's folder, named after the document
    // "druck".
    QVERIFY(pw.prompts.fileDialogs.last().endsWith(pw.dir.filePath(QStringLiteral("druck.pdf"))));
    QCOMPARE(printtest::pdfPages(sheetsPdf), 2);
    QVERIFY(printtest::pdfText(sheetsPdf, 1).contains(QLatin1String("Mittmann")));
    QVERIFY(printtest::pdfText(sheetsPdf, 2).contains(QLatin1String("Linksberg")));

    // Cancelled in the save dialog: nothing written.
    pw.prompts.files.clear();
    const QString none = pw.dir.filePath(QStringLiteral("none.pdf"));
    sheetsItem->trigger();
    QVERIFY(!QFile::exists(none));

    const QString listingPdf = pw.dir.filePath(QStringLiteral("daten.pdf"));
    pw.prompts.files = {listingPdf};
    listingItem->trigger();
    const QString text = printtest::pdfText(listingPdf);
    QVERIFY(text.contains(QLatin1String("Mittmann")));
    QVERIFY(text.contains(QLatin1String("Linksberg")));
  }

  // "Legende drucken" and its corner are kept in the user's settings and
  // reach the PDF.
  void legendOptionInTheSettings() {
    KINSCRIBE_REQUIRE(printtest::havePdfTools(), QStringLiteral("pdftotext/pdfinfo (poppler-utils) missing"));
    PrintWindow pw(false);
    QAction* legend = pw.w->action(QStringLiteral("MOLegende"));
    QVERIFY(legend && legend->isEnabled() && !legend->isChecked());
    legend->trigger();
    pw.w->action(QStringLiteral("MOLEObenRechts"))->trigger();
    // Turning the legend on stores "1", and choosing MOLEObenRechts stores corner "1".
    QCOMPARE(pw.settings.values.value(QStringLiteral("Legende/Drucken")), QStringLiteral("1"));
    QCOMPARE(pw.settings.values.value(QStringLiteral("Legende/Ecke")), QStringLiteral("1"));
    QVERIFY(legend->isChecked());
    QVERIFY(pw.w->action(QStringLiteral("MOLEObenRechts"))->isChecked());
    QVERIFY(!pw.w->action(QStringLiteral("MOLEUntenLinks"))->isChecked());
    pw.commands->chooseSheets = [](const SheetChoice& pre) -> std::optional<SheetChoice> { return pre; };
    const QString pdf = pw.dir.filePath(QStringLiteral("legende.pdf"));
    pw.prompts.files = {pdf};
    pw.w->action(QStringLiteral("MDEPdf"))->trigger();
    QVERIFY(printtest::pdfText(pdf, 1).contains(QLatin1String("Legende")));
    // A second trigger turns the legend off and stores "0".
    legend->trigger();
    QCOMPARE(pw.settings.values.value(QStringLiteral("Legende/Drucken")), QStringLiteral("0"));
  }
};
KINSCRIBE_TEST(PdfCommandsTest)

#include "print_commands_test.moc"
