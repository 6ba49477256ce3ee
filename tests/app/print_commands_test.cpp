// The print commands in the real main window: the sheets offered, the job
// sent, the view put back, a printer error reported, and the page setup's
// orientation reaching the layout and the menu.
#include <QAction>
#include <QApplication>
#include <QFile>
#include <QPrinter>
#include <QRadioButton>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include "app/canvas.h"
#include "app/main_window.h"
#include "app/print_commands.h"
#include "dialogs/print_dialogs.h"
#include "files/document_file.h"
#include "fixtures.h"
#include "platform/settings_store.h"
#include "scripted_prompts.h"
#include "test_registry.h"
#include "../output/print_support.h"

namespace {

struct PrintWindow {
  QTemporaryDir dir;
  QByteArray oldConfig = qgetenv("XDG_CONFIG_HOME");
  MemorySettingsStore settings;
  ScriptedPrompts prompts;
  std::unique_ptr<frmMain> w;
  PrintCommands* commands = nullptr;

  explicit PrintWindow(bool printer = true) {
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(dir.filePath(QStringLiteral("config"))));
    settings.values.insert(QStringLiteral("Sprache/Sprache"), QStringLiteral("Deutsch"));
    frmMain::Options o;
    o.settings = &settings;
    o.prompts = &prompts;
    o.startScreen = false;
    o.sizeToScreen = false;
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
    g.layout.Orientation = 1;
    const QString path = dir.filePath(QStringLiteral("druck.kns"));
    DateiSpeichern(g, path);
    w->start({path});
    w->show();
    commands = w->findChild<PrintCommands*>();
  }
  ~PrintWindow() {
    w.reset();
    qputenv("XDG_CONFIG_HOME", oldConfig);
  }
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
  void printShowsSixSheetsAndPutsTheViewBack() {
    PrintWindow pw;
    QVERIFY(pw.commands);
    Genogram& g = pw.w->genogram();
    QVERIFY(pw.w->action(QStringLiteral("MDDrucken"))->isEnabled());
    QVERIFY(pw.w->toolButton(QStringLiteral("Drucken"))->isEnabled());
    const Variant zoom = g.ZoomSetting;
    pw.w->canvas()->findChild<QScrollBar*>(QStringLiteral("vsb1"))->setValue(40);
    const int h = pw.w->canvas()->view().HScroll.Value, v = pw.w->canvas()->view().VScroll.Value;
    QCOMPARE(v, 40);
    Variant zoomDuring;
    pw.commands->chooseSheets = [&](const SheetChoice& pre) -> std::optional<SheetChoice> {
      zoomDuring = g.ZoomSetting;
      return pre;
    };
    const QString pdf = pw.dir.filePath(QStringLiteral("seiten.pdf"));
    pw.toPdf(pdf);
    pw.w->action(QStringLiteral("MDDrucken"))->trigger();
    QCOMPARE(zoomDuring.toString(), QStringLiteral("Sechs Seiten"));
    SheetChoice expected{};
    expected[1] = expected[3] = true;
    QCOMPARE(pw.commands->lastPreselection, expected);
    QVERIFY(pw.prompts.asked.isEmpty());
    QVERIFY(QFile::exists(pdf));
    if (printtest::havePdfTools()) QCOMPARE(printtest::pdfPages(pdf), 2);
    // The view as it was, and the document unchanged.
    QVERIFY(g.ZoomSetting == zoom);
    QCOMPARE(pw.w->canvas()->view().HScroll.Value, h);
    QCOMPARE(pw.w->canvas()->view().VScroll.Value, v);
    QVERIFY(!g.Modified);
  }

  void cancelledDialogPrintsNothing() {
    PrintWindow pw;
    pw.commands->chooseSheets = [](const SheetChoice&) { return std::optional<SheetChoice>{}; };
    const QString pdf = pw.dir.filePath(QStringLiteral("nichts.pdf"));
    pw.toPdf(pdf);
    pw.w->toolButton(QStringLiteral("Drucken"))->trigger();
    QVERIFY(!QFile::exists(pdf));
    QCOMPARE(pw.w->genogram().ZoomSetting.toString(), QStringLiteral("Seitenbreite"));
  }

  void printerErrorIsReported() {
    PrintWindow pw;
    pw.commands->chooseSheets = [](const SheetChoice& pre) { return std::optional<SheetChoice>(pre); };
    pw.toPdf(pw.dir.filePath(QStringLiteral("fehlt/seiten.pdf")));
    pw.w->action(QStringLiteral("MDDrucken"))->trigger();
    QCOMPARE(pw.prompts.asked.size(), 1);
    QVERIFY(pw.prompts.asked[0].text.contains(QLatin1String("fehlgeschlagen")));
    QCOMPARE(pw.prompts.asked[0].caption, QStringLiteral("Achtung:"));
    QCOMPARE(pw.w->genogram().ZoomSetting.toString(), QStringLiteral("Seitenbreite"));
  }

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
    QTimer::singleShot(0, [&] {
      auto* d = qobject_cast<frmSeiteEinrichten*>(QApplication::activeModalWidget());
      QVERIFY(d);
      QTest::mouseClick(d->landscape(), Qt::LeftButton);
      widthBehindDialog = pw.w->canvas()->view().PaperWidth;
      QTest::keyClick(d, Qt::Key_Return);
    });
    pw.w->action(QStringLiteral("MDDruckerEinrichten"))->trigger();
    QVERIFY(widthBehindDialog > portraitWidth);
    QCOMPARE(int(pw.w->genogram().layout.Orientation), 2);
    QVERIFY(pw.w->action(QStringLiteral("MDSQuerformat"))->isChecked());
    QVERIFY(!pw.w->action(QStringLiteral("MDSHochformat"))->isChecked());
    QCOMPARE(pw.w->printer().orientation(), 2);
  }
};
KINSCRIBE_TEST(PrintCommandsTest)

// "Exportieren → PDF-Dokument..." and "Daten zu Personen als PDF..." work
// without a printer: the sheet dialog offers the sheets with persons, the
// file goes where the save dialog says.
class PdfCommandsTest : public QObject {
  Q_OBJECT
 private slots:
  void sheetsAndListingWithoutPrinter() {
    KINSCRIBE_REQUIRE(printtest::havePdfTools(), QStringLiteral("pdftotext/pdfinfo (poppler-utils) missing"));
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
      return printtest::sheets({4, 2});
    };
    const QString sheetsPdf = pw.dir.filePath(QStringLiteral("blatt.pdf"));
    pw.prompts.files = {sheetsPdf};
    sheetsItem->trigger();
    QCOMPARE(offered, printtest::sheets({2, 4}));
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
    legend->trigger();
    QCOMPARE(pw.settings.values.value(QStringLiteral("Legende/Drucken")), QStringLiteral("0"));
  }
};
KINSCRIBE_TEST(PdfCommandsTest)

#include "print_commands_test.moc"
