// The exchange items of the main window: GEDCOM export through the save
// dialog, the import item, and a transfer file given with "/T" at start.
#include <QFile>
#include <QMenu>
#include <QTest>

#include "app/main_window.h"
#include "files/gedcom_reader.h"
#include "fixtures.h"
#include "platform/settings_store.h"
#include "scripted_prompts.h"
#include "test_registry.h"

namespace {
// Builds a German main window with in-memory settings, scripted prompts, no start screen, no
// sizing to the screen, no printer and a temporary program folder. The members are destroyed in
// reverse order, so `w`, which holds pointers to `settings` and `prompts`, goes before them.
struct ExchangeWindow {
  MemorySettingsStore settings;
  ScriptedPrompts prompts;
  std::unique_ptr<frmMain> w;
  ExchangeWindow() {
    settings.values.insert(QStringLiteral("Sprache/Sprache"), QStringLiteral("Deutsch"));
    frmMain::Options o;
    o.settings = &settings;
    o.prompts = &prompts;
    o.startScreen = false;
    o.sizeToScreen = false;
    o.printerInstalled = false;
    o.programFolder = tempFolder();
    w = std::make_unique<frmMain>(o);
  }
};
}  // namespace

class ExchangeWiringTest : public QObject {
  Q_OBJECT
 private slots:
  // A transfer file given with "/T" at start fills the document without saving it, so it stays
  // modified. Export then writes that state as GEDCOM, and import, cancelled at the
  // unsaved-changes question, leaves it as it was.
  void transferAtStartThenExport() {
    const QString dir = tempFolder();
    QFile t(dir + "/transfer.txt");
    QVERIFY(t.open(QIODevice::WriteOnly));
    // The transfer lines end in CRLF, as the reader gets them from such files.
    t.write("TITEL=Familie Berg\r\nPERSONI=K;w;Berg;Lena;;02.02.1978\r\n");
    t.close();
    ExchangeWindow x;
    QVERIFY(x.w->start({"/T", dir + "/transfer.txt"}));
    Genogram& g = x.w->genogram();
    QCOMPARE(g.PersonCount(), 3);
    QCOMPARE(g.Title.Text, QStringLiteral("Familie Berg"));
    QVERIFY(g.Modified);

    QAction* exportItem = x.w->action("MDEGedcom");
    QAction* importItem = x.w->action("MDIGedcom");
    QVERIFY(exportItem && exportItem->isEnabled());
    QVERIFY(importItem && importItem->isEnabled());
    QCOMPARE(x.w->menu("MDImportieren")->title(), QStringLiteral("&Importieren"));

    // The scripted prompts answer the next file dialog with this path, so the export writes there
    // without a real dialog.
    x.prompts.files << dir + "/out.ged";
    exportItem->trigger();
    // Each file dialog is recorded as one '|'-joined string: kind, title (empty here), filter text
    // and pattern pairs, then the default pattern.
    QVERIFY(x.prompts.fileDialogs.last().startsWith("save||Gedcom-Dateien (*.ged)|*.ged|Alle Dateien (*.*)|*.*|*.ged"));
    QFile f(dir + "/out.ged");
    QVERIFY(f.open(QIODevice::ReadOnly));
    const GedcomData d = readGedcom(f.readAll());
    QCOMPARE(d.persons.size(), 3);
    QCOMPARE(d.persons[0].givenName, QStringLiteral("Lena"));
    QCOMPARE(d.families.size(), 1);
    QCOMPARE(d.families[0].children, QVector<int>{0});

    // The import asks about the unsaved transfer first; cancelled there, nothing happens.
    x.prompts.answers << PromptAnswer::Cancel;
    // The Cancel queued above is used up by the question about the unsaved transfer; the person
    // count shows no import followed.
    importItem->trigger();
    QVERIFY(x.prompts.asked.last().text.contains("wurde geändert."));
    QCOMPARE(g.PersonCount(), 3);
  }
};

KINSCRIBE_TEST(ExchangeWiringTest)
#include "exchange_wiring_test.moc"
