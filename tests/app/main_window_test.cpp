// The real main window, offscreen, in both languages: captions, separators,
// check marks and enabled states of menus and toolbar.
#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QMenu>
#include <QMenuBar>
#include <QTest>
#include <QToolBar>

#include "app/main_window.h"
#include "files/document_file.h"
#include "files/encrypted_document.h"
#include "fixtures.h"
#include "platform/settings_store.h"
#include "scripted_prompts.h"
#include "test_registry.h"

namespace {

// Main window for one test with fresh temporary program and config folders. Its language and
// password dialogs are callbacks that only log their name in `dialogs`. The language callback
// ignores the proposed language and returns `chosen`, and the password callback always reports
// success.
struct Window {
  QString program = tempFolder();
  QString config = tempFolder();
  // Taken before the constructor body points XDG_CONFIG_HOME at `config`, so the destructor can
  // put the old value back, or unset it when it was empty.
  QByteArray oldConfig = qgetenv("XDG_CONFIG_HOME");
  MemorySettingsStore settings;
  ScriptedPrompts prompts;
  std::unique_ptr<frmMain> w;
  // The answer of the language dialog. Tests change it between calls, as
  // languageSwitchAppliesAtOnce does for its second switch back to German.
  Language chosen = Language::English;
  // Names of the dialogs shown, in order; firstStartAsksForLanguage expects exactly one "language"
  // entry.
  QStringList dialogs;

  explicit Window(const QString& language, bool printer = false) {
    // The user's own layout copy stays out of the test.
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(config));
    // An empty language leaves the setting absent, which is what makes start ask through
    // `chooseLanguage`.
    if (!language.isEmpty())
      settings.values.insert(QStringLiteral("Sprache/Sprache"), language);
    frmMain::Options o;
    o.settings = &settings;
    o.prompts = &prompts;
    o.startScreen = false;
    o.sizeToScreen = false;
    o.printerInstalled = printer;
    o.programFolder = program;
    // The proposed language is not used: whatever the window proposes, the test decides through
    // `chosen`.
    o.chooseLanguage = [this](Language proposed) {
      dialogs << QStringLiteral("language");
      return chosen;
    };
    o.askPassword = [this](frmMain&) {
      dialogs << QStringLiteral("password");
      return true;
    };
    w = std::make_unique<frmMain>(o);
    // A fixed size, so the toolbar and menus are laid out the same whatever the screen is.
    w->resize(900, 600);
  }
  // The window goes first, while the temporary config folder is still the one it was given. Then
  // the environment is restored, and setLanguage(German) leaves German set for the next test,
  // whatever language this test switched to.
  ~Window() {
    w.reset();
    if (oldConfig.isEmpty())
      qunsetenv("XDG_CONFIG_HOME");
    else
      qputenv("XDG_CONFIG_HOME", oldConfig);
    setLanguage(Language::German);
  }
  // Looks an action up by its object name. Many names carry umlauts, such as "MDÖffnen", so the
  // literal is read as UTF-8.
  QAction* a(const char* name) const { return w->action(QString::fromUtf8(name)); }
};

// Turns a menu or toolbar into a list of object names, with "-" for a separator that has no name.
// A named action, separator or not, shows by name: [tlbNeu, unnamed separator, tlbZentralfigur]
// gives "tlbNeu", "-", "tlbZentralfigur".
QStringList layoutOf(const QList<QAction*>& actions) {
  QStringList out;
  for (QAction* a : actions) {
    if (a->isSeparator() && a->objectName().isEmpty())
      out << QStringLiteral("-");
    else
      out << a->objectName();
  }
  return out;
}

// Writes a one-person document named "Meier" to `path` in the serialized document format and
// returns `path`, so a call can pass its result straight on as the file to open.
QString writeDocument(const QString& path) {
  Genogram g;
  g.CurrentPerson = makePerson(1, 0, 0, QStringLiteral("Meier"));
  g.PersonUebertragen(1);
  QFile f(path);
  f.open(QIODevice::WriteOnly);
  f.write(serializeDocument(g));
  return path;
}

}  // namespace

class MainWindowTest : public QObject {
  Q_OBJECT
 private slots:
  // One row per action name with its German and English caption. Several rows carry the German
  // text in both columns, such as MDExportieren or MHHandbuch.
  void captions_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("german");
    QTest::addColumn<QString>("english");
    const char* rows[][3] = {
        {"MDatei", "&Datei", "&File"},
        {"MDNeu", "&Neu", "&New"},
        {"MDÖffnen", "&Öffnen...", "&Open..."},
        {"MDSpeichern", "&Speichern", "&Save"},
        {"MDSpeichernUnter", "Speichern &unter...", "Save &As..."},
        {"MDExportieren", "&Exportieren", "&Exportieren"},
        {"MDEGedcom", "&Gedcom-Datei...", "&Gedcom-Datei..."},
        {"MDEMetafile", "&Metafile (Grafik)...", "&Metafile (Grafik)..."},
        {"MDDrucken", "&Drucken...", "&Print..."},
        {"MDDatenZuPersonenDrucken", "&Daten zu Personen drucken", "Print Personal Properties"},
        {"MDSeiteAusrichten", "&Seite ausrichten", "Page &Orientation"},
        {"MDSHochformat", "&Hochformat", "&Portrait"},
        {"MDSQuerformat", "&Querformat", "&Landscape"},
        {"MDDruckerEinrichten", "Drucker &einrichten...", "Printer &Setup..."},
        {"MDBeenden", "&Beenden", "&Exit"},
        {"MBearbeiten", "&Bearbeiten", "&Edit"},
        {"MBPersonEinfügen", "Person &einfügen...", "&Insert Person..."},
        {"MBTextEinfügen", "Kommentar &einfügen...", "&Insert Comment..."},
        {"MBPersonBearbeiten", "&Bearbeiten...", "&Edit..."},
        {"MBPersonLöschen", "&Löschen", "&Delete"},
        {"MBBildausschnittKopieren", "&Kopieren", "&Copy"},
        {"MBEinfügen", "&Einfügen", "&Insert"},
        {"MBTitel", "&Titel", "&Title"},
        {"MBUntertitel", "&Untertitel", "&Subtitle"},
        {"MBDatum", "&Datum", "&Date"},
        {"MBAutor", "&Autor", "&Author"},
        {"MBAlsZentralFigurMarkieren", "Als &Zentralfigur markieren", "&Mark as Index Person"},
        {"MBInDenVordergrund", "In den &Vordergrund", "&Bring to Front"},
        {"MBInDenHintergrund", "In den &Hintergrund", "&Send to Back"},
        {"MBSymboleVergrößern", "Symbole ver&größern     >", "&Increase Symbol Size"},
        {"MBSymboleVerkleinern", "Symbole ver&kleinern     <", "&Decrease Symbol Size"},
        {"MBSchriftVergrößern", "Schrift vergrößern", "&Increase Font Size"},
        {"MBSchriftVerkleinern", "Schrift verkleinern", "&Decrease Font Size"},
        {"MBAllesAuswählen", "&Alles auswählen", "&Select All"},
        {"MAnsicht", "&Ansicht", "&View"},
        {"MADatenEinAus", "&Daten ein-/ausblenden...", "&Show/Hide Properties"},
        {"MABeziehungspfeile", "&Beziehungspfeile", "Relationship Arrows"},
        {"MABPfeileAnzeigen", "Pfeile und Beziehungen anzeigen", "Show Partnerships and Arrows"},
        {"MABAbgeblendet", "Pfeile anzeigen, Beziehungen abgeblendet", "Show Arrows, Partnerships grayed-out"},
        {"MABPfeileNichtBeziehungen", "Nur Pfeile anzeigen", "Show Arrows Only"},
        {"MABPfeileNichtAnzeigen", "Nur Beziehungen anzeigen", "Show Partnerships Only"},
        {"MABilder", "B&ilder", "&Pictures"},
        {"MABBilderAnzeigen", "&Bilder anzeigen", "Show &Pictures"},
        {"MABRahmenAnzeigen", "&Rahmen anzeigen", "Show &Frames"},
        {"MABNichtAnzeigen", "&Nicht anzeigen", "&Hide Pictures"},
        {"MAHinweis", "&Hinweis auf weitere Infos", "&Additional Comments"},
        {"MAZentrieren", "&Zentrieren", "&Center"},
        {"MAZoomfaktor", "Z&oom...", "&Zoom..."},
        {"MOptionen", "&Optionen", "&Options"},
        {"MOSchriftart", "&Titelschriftart...", "&Title Font..."},
        {"MOFilter", "&Autofilter...", "&Auto-Filter..."},
        {"MOEinstellungen", "Layout &bearbeiten...", "&Edit Layout..."},
        {"MOEinstellungenSpeichern", "Layout &speichern", "&Save Layout"},
        {"MOEinstellugenWiederherstellen", "Layout &wiederherstellen", "&Apply Saved Layout"},
        {"MOPasswort", "&Passwort...", "&Password..."},
        {"MOSprache", "Sprache...", "&Language..."},
        {"mnuOptionenKopierenUndEinfügen", "&Kopieren und Einfügen", "&Kopieren und Einfügen"},
        {"mnuOptionenVerzeichnis", "&Standardverzeichnis", "&Standardverzeichnis"},
        {"MHilfe", "&Hilfe", "&Help"},
        {"MHHandbuch", "Hand&buch...", "Hand&buch..."},
        {"mnuHilfeMailSchreiben", "&Mail schicken...", "&Write E-mail..."},
        {"mnuHilfeHomepageAnwählen", "&Homepage anwählen...", "&Goto Homepage..."},
        {"MHInfo", "&Info", "&About"},
    };
    // The action name doubles as the row tag, so a failure names the menu item.
    for (auto& r : rows)
      QTest::newRow(r[0]) << QString::fromUtf8(r[0]) << QString::fromUtf8(r[1]) << QString::fromUtf8(r[2]);
  }
  // The German window lives in its own block, so it and its destructor are done before the English
  // window is built. "[*]" in the title is where the unsaved-changes mark appears.
  void captions() {
    QFETCH(QString, name);
    QFETCH(QString, german);
    QFETCH(QString, english);
    {
      Window de(QStringLiteral("Deutsch"));
      QVERIFY(de.w->start({}));
      QVERIFY(de.w->action(name));
      QCOMPARE(de.w->action(name)->text(), german);
      QCOMPARE(de.w->windowTitle(), QStringLiteral("Kinscribe - Neues Dokument[*]"));
    }
    Window en(QStringLiteral("Englisch"));
    QVERIFY(en.w->start({}));
    QCOMPARE(en.w->action(name)->text(), english);
    QCOMPARE(en.w->windowTitle(), QStringLiteral("Kinscribe - New Document[*]"));
  }

  // Checks the toolbar in German for order, icons, tooltips, enabled and pressed states, then only
  // the tooltips in English.
  void toolbar() {
    Window de(QStringLiteral("Deutsch"));
    QVERIFY(de.w->start({}));
    QCOMPARE(layoutOf(de.w->toolBar()->actions()),
             QStringList({"tlbNeu", "tlbÖffnen", "tlbSpeichern", "tlbDrucken", "-", "tlbZentralfigur",
                          "tlbZeig", "-", "tlbVergrößern", "tlbVerkleinern", "-", "tlbZoom", "-",
                          "tlbLayout", "tlbRaster", "-", "tlbUnterhalb", "tlbZwischen", "-", "tlbText",
                          "tlbLinie", "-", "tlbVordergrund", "tlbHintergrund", "tlbDicke"}));
    QCOMPARE(de.w->toolButton(QStringLiteral("Neu"))->toolTip(), QStringLiteral("Neues Genogramm"));
    QCOMPARE(de.w->toolButton(QStringLiteral("Zeig"))->toolTip(), QStringLiteral("Symbol nach Zeigstil"));
    QCOMPARE(de.w->toolButton(QStringLiteral("Zwischen"))->toolTip(),
             QStringLiteral("Partnerschaftslinie zwischen den Personsymbolen"));
    // Every button that is not a separator must have an icon; the message names the action that
    // lacks one.
    for (QAction* b : de.w->toolBar()->actions())
      if (!b->isSeparator()) QVERIFY2(!b->icon().isNull(), qPrintable(b->objectName()));
    // The document commands and the layout buttons work at once; the buttons
    // that act on the focus wait for one.
    for (const char* key : {"Neu", "Öffnen", "Speichern", "Raster", "Unterhalb", "Zwischen", "Zoom"})
      QVERIFY2(de.w->toolButton(QString::fromUtf8(key))->isEnabled(), key);
    // These act on the focus person, and a fresh start has none, so they begin disabled.
    for (const char* key : {"Zentralfigur", "Zeig", "Vordergrund", "Hintergrund", "Dicke"})
      QVERIFY2(!de.w->toolButton(QString::fromUtf8(key))->isEnabled(), key);
    // Pressed states follow the layout.
    QVERIFY(de.w->toolButton(QStringLiteral("Raster"))->isChecked());
    QVERIFY(de.w->toolButton(QStringLiteral("Unterhalb"))->isChecked());
    QVERIFY(!de.w->toolButton(QStringLiteral("Zwischen"))->isChecked());
    // The two partner-line buttons act as a pair: pressing "Zwischen" releases "Unterhalb" and
    // sets PartnerLineBelow to kFalse in the document's layout.
    de.w->toolButton(QStringLiteral("Zwischen"))->trigger();
    QVERIFY(!de.w->toolButton(QStringLiteral("Unterhalb"))->isChecked());
    QVERIFY(de.w->toolButton(QStringLiteral("Zwischen"))->isChecked());
    QCOMPARE(de.w->genogram().layout.PartnerLineBelow, kFalse);
    // "Raster" starts pressed, so one trigger turns SnapToGrid off.
    de.w->toolButton(QStringLiteral("Raster"))->trigger();
    QCOMPARE(de.w->genogram().layout.SnapToGrid, kFalse);
    // Both are kept in the document's layout: the next save writes them.
    QVERIFY(de.w->genogram().Modified);

    // The German window is still alive here. At scope end the English one is destroyed first and
    // restores the config path of the German one, which then restores the value from before the
    // test.
    Window en(QStringLiteral("Englisch"));
    QVERIFY(en.w->start({}));
    // English tooltips keyed by the same button names; some keep a German word, as "Zeigstil
    // Symbol" does.
    const char* tips[][2] = {{"Neu", "New Genogram"}, {"Öffnen", "Open Genogram"}, {"Speichern", "Save Genogram"},
                             {"Drucken", "Print Genogram"}, {"Zentralfigur", "Mark as Index Person"},
                             {"Zeig", "Zeigstil Symbol"}, {"Vergrößern", "Increase Symbol Size"},
                             {"Verkleinern", "Decrease Symbol Size"}, {"Zoom", "Zoom"}, {"Layout", "Edit Layout"},
                             {"Raster", "Align automatically"}, {"Unterhalb", "Line Below Symbol"},
                             {"Zwischen", "Line Between Symbols"}, {"Text", "Add Comment"},
                             {"Linie", "Freehand Drawing"}, {"Vordergrund", "Line Color"},
                             {"Hintergrund", "Fill Color"}, {"Dicke", "Line Width"}};
    for (auto& t : tips)
      QCOMPARE(en.w->toolButton(QString::fromUtf8(t[0]))->toolTip(), QString::fromUtf8(t[1]));
  }

  // Checks item order and separators of every menu, then which items are hidden and the keyboard
  // shortcuts.
  void menuLayout() {
    Window de(QStringLiteral("Deutsch"));
    QVERIFY(de.w->start({}));
    QStringList file = {"MDNeu", "MDÖffnen", "MDSpeichern", "MDSpeichernUnter", "MDVerschlüsseln", "-", "MDExportieren", "MDImportieren", "-",
                        "MDDrucken", "MDDatenZuPersonenDrucken", "MDSeitenansicht", "-", "MDSeiteAusrichten",
                        "MDDruckerEinrichten", "mnuDateiListe0"};
    // Six numbered recent-file entries follow mnuDateiListe0, all before the last separator and
    // "MDBeenden".
    for (int i = 1; i <= 6; ++i) file << QStringLiteral("mnuDateiListe%1").arg(i);
    file << "-" << "MDBeenden";
    QCOMPARE(layoutOf(de.w->menu(QStringLiteral("MDatei"))->actions()), file);
    // Only the presence of the anonymous export is checked here, not the full order of the export
    // menu.
    QVERIFY(layoutOf(de.w->menu(QStringLiteral("MDExportieren"))->actions()).contains(QStringLiteral("MDEAnonym")));
    QCOMPARE(layoutOf(de.w->menu(QStringLiteral("MBearbeiten"))->actions()),
             QStringList({"MBRückgängig", "MBWiederholen", "-", "MBPersonEinfügen", "MBTextEinfügen", "MBPersonBearbeiten", "MBPersonLöschen",
                          "MBBildausschnittKopieren", "MBEinfügen", "-", "MBTitel", "MBUntertitel", "MBDatum",
                          "MBAutor", "-", "MBAlsZentralFigurMarkieren", "-", "MBInDenVordergrund",
                          "MBInDenHintergrund", "-", "MBSymboleVergrößern", "MBSymboleVerkleinern", "-",
                          "MBSchriftVergrößern", "MBSchriftVerkleinern", "-", "MBAllesAuswählen", "MBAnordnen"}));
    QCOMPARE(layoutOf(de.w->menu(QStringLiteral("MAnsicht"))->actions()),
             QStringList({"MADatenEinAus", "MABeziehungspfeile", "MABilder", "MAHinweis", "-", "MAZentrieren",
                          "-", "MAZoomfaktor"}));
    QCOMPARE(layoutOf(de.w->menu(QStringLiteral("MABeziehungspfeile"))->actions()),
             QStringList({"MABPfeileAnzeigen", "MABAbgeblendet", "MABPfeileNichtBeziehungen",
                          "MABPfeileNichtAnzeigen"}));
    QCOMPARE(layoutOf(de.w->menu(QStringLiteral("MOptionen"))->actions()),
             QStringList({"MOSchriftart", "-", "MOFilter", "-", "MOEinstellungen", "MOEinstellungenSpeichern",
                          "MOEinstellugenWiederherstellen", "-", "MOLegende", "MOLegendeEcke", "-",
                          "MOPasswort", "MOSprache", "-",
                          "mnuOptionenKopierenUndEinfügen", "mnuOptionenVerzeichnis"}));
    QCOMPARE(layoutOf(de.w->menu(QStringLiteral("MHilfe"))->actions()),
             QStringList({"MHHandbuch", "-", "mnuHilfeMailSchreiben", "mnuHilfeHomepageAnwählen", "-", "MHInfo"}));
    // The menu bar holds the five top-level menus and nothing else.
    QCOMPARE(layoutOf(de.w->menuBar()->actions()),
             QStringList({"MDatei", "MBearbeiten", "MAnsicht", "MOptionen", "MHilfe"}));

    // Hidden items and accelerators.
    QVERIFY(!de.a("MBPersonEinfügen")->isVisible());
    // Of the items listed in captions_data, the two insert items stay hidden, while the language
    // item is shown.
    QVERIFY(!de.a("MBTextEinfügen")->isVisible());
    QVERIFY(de.a("MOSprache")->isVisible());
    // Shortcuts in portable text form; an empty string means the item has no shortcut at all.
    const char* keys[][2] = {{"MDÖffnen", "F3"}, {"MDSpeichern", "F2"}, {"MDDrucken", "F5"},
                             {"MBBildausschnittKopieren", "Ctrl+C"}, {"MBEinfügen", "Shift+Ins"},
                             {"MBTitel", "Ctrl+T"}, {"MBUntertitel", "Ctrl+U"}, {"MBAllesAuswählen", "Ctrl+A"},
                             {"MADatenEinAus", "Ctrl+D"}, {"MAZentrieren", "Ctrl+Z"}, {"MAZoomfaktor", "Ctrl+O"},
                             {"MOFilter", "Ctrl+F"}, {"MOEinstellungen", "F12"}, {"MDNeu", ""},
                             {"MBPersonLöschen", ""}, {"MBSchriftVergrößern", ""}};
    for (auto& k : keys)
      QCOMPARE(de.a(k[0])->shortcut().toString(QKeySequence::PortableText), QString::fromLatin1(k[1]));
  }

  // An encrypted document shows a lock after its name; encrypting through
  // the menu puts it there, removing the encryption takes it away.
  void lockMarkInCaption() {
    // Set before the window is built, so the encryption triggered below uses these key parameters.
    newKeyParams() = {1, 8 * 1024};
    Window de(QStringLiteral("Deutsch"));
    QVERIFY(de.w->start({}));
    // A space followed by the lock symbol U+1F512.
    const QString lock = QStringLiteral(" \U0001F512");
    QVERIFY(!de.w->windowTitle().endsWith(lock));
    // The first trigger takes "geheim" from the scripted passphrases and encrypts the new
    // document.
    de.prompts.passphrases = {QStringLiteral("geheim")};
    de.a("MDVerschlüsseln")->trigger();
    QVERIFY(de.w->genogram().encrypted());
    // "[*]" is where the unsaved-changes star shows.
    QCOMPARE(de.w->windowTitle(), de.w->genogram().caption + lock + QStringLiteral("[*]"));
    // The second trigger gets an empty passphrase and answers Yes, after which the document is
    // expected to be unencrypted and the lock gone from the title.
    de.prompts.passphrases = {QString()};
    de.prompts.answers = {PromptAnswer::Yes};
    de.a("MDVerschlüsseln")->trigger();
    QCOMPARE(de.w->windowTitle(), de.w->genogram().caption + QStringLiteral("[*]"));
  }

  void enabledAndChecked_data() {
    QTest::addColumn<bool>("printer");
    QTest::newRow("no printer") << false;
    QTest::newRow("printer") << true;
  }
  // Runs once without and once with a printer. Checks which items a fresh German start enables,
  // how the print items follow the printer, the default check marks, and that display-mode changes
  // move the marks and mark the document changed.
  void enabledAndChecked() {
    QFETCH(bool, printer);
    Window de(QStringLiteral("Deutsch"), printer);
    QVERIFY(de.w->start({}));
    // Shorthand for the enabled state of a named action.
    auto enabled = [&](const char* name) { return de.a(name)->isEnabled(); };
    for (const char* name :
         {"MDatei", "MDNeu", "MDÖffnen", "MDSpeichern", "MDSpeichernUnter", "MDExportieren", "MDBeenden",
          "MDSHochformat", "MDSQuerformat", "MBearbeiten", "MAnsicht", "MABeziehungspfeile",
          "MABPfeileAnzeigen", "MABAbgeblendet", "MABPfeileNichtBeziehungen", "MABPfeileNichtAnzeigen",
          "MABilder", "MABBilderAnzeigen", "MABRahmenAnzeigen", "MABNichtAnzeigen", "MAHinweis", "MOptionen",
          "MOEinstellungenSpeichern", "MOEinstellugenWiederherstellen", "MOPasswort", "MOSprache",
          "mnuOptionenVerzeichnis", "MHilfe", "MHInfo", "MAZentrieren", "MAZoomfaktor",
          "MBTitel", "MBUntertitel", "MBDatum", "MBAutor", "MOSchriftart"})
      QVERIFY2(enabled(name), name);
    // No index person yet; no focus yet; no recent file yet; no manual here.
    for (const char* name : {"MOFilter", "MHHandbuch", "MBPersonBearbeiten", "MBAlsZentralFigurMarkieren", "MBInDenVordergrund",
                             "MBInDenHintergrund", "mnuDateiListe1"})
      QVERIFY2(!enabled(name), name);
    // Without a printer the print items stay off whatever else happens.
    for (const char* name : {"MDDrucken", "MDDatenZuPersonenDrucken", "MDDruckerEinrichten"})
      QVERIFY2(printer || !enabled(name), name);
    // Only the orientation item is checked for exactly following the printer. The three print
    // items above are only checked to be off without one, and `itemAllowed` below ties all four to
    // the printer.
    QCOMPARE(enabled("MDSeiteAusrichten"), printer);
    for (const char* name : {"MDDrucken", "MDDatenZuPersonenDrucken", "MDDruckerEinrichten", "MDSeiteAusrichten"})
      QCOMPARE(de.w->itemAllowed(QString::fromUtf8(name)), printer);

    // A print command arriving later is usable only with a printer.
    de.w->setCommand(QStringLiteral("MDDrucken"), [] {});
    // Putting a no-op command under MDDrucken after start still leaves it disabled without a
    // printer.
    QCOMPARE(de.a("MDDrucken")->isEnabled(), printer);

    // Check marks of a fresh start: the layout defaults.
    QVERIFY(!de.a("MDSHochformat")->isChecked());
    QVERIFY(de.a("MDSQuerformat")->isChecked());
    QVERIFY(de.a("MABPfeileAnzeigen")->isChecked());
    QVERIFY(!de.a("MABAbgeblendet")->isChecked());
    QVERIFY(de.a("MABNichtAnzeigen")->isChecked());
    QVERIFY(!de.a("MABBilderAnzeigen")->isChecked());
    QVERIFY(!de.a("MAHinweis")->isChecked());
    QVERIFY(!de.a("MOFilter")->isChecked());

    // The display modes move their check marks; they travel with the
    // document, so they mark it changed.
    de.a("MABPfeileNichtBeziehungen")->trigger();
    // The test expects ArrowMode 3 for this item, and the check mark moves off
    // "MABPfeileAnzeigen".
    QCOMPARE(int(de.w->genogram().layout.ArrowMode), 3);
    QVERIFY(de.a("MABPfeileNichtBeziehungen")->isChecked());
    QVERIFY(!de.a("MABPfeileAnzeigen")->isChecked());
    de.a("MABRahmenAnzeigen")->trigger();
    // Showing frames sets PictureMode to 1 and takes the mark off "MABNichtAnzeigen".
    QCOMPARE(int(de.w->genogram().layout.PictureMode), 1);
    QVERIFY(!de.a("MABNichtAnzeigen")->isChecked());
    de.a("MAHinweis")->trigger();
    QCOMPARE(de.w->genogram().layout.ShowHint, kTrue);
    QVERIFY(de.a("MAHinweis")->isChecked());
    // A second trigger of the hint item toggles it back; the document stays modified from the
    // earlier changes.
    de.a("MAHinweis")->trigger();
    QVERIFY(!de.a("MAHinweis")->isChecked());
    QVERIFY(de.w->genogram().Modified);
  }

  // With no language setting, start must show the language dialog once. The default `chosen` of
  // English is stored as "Englisch" and the captions come up in English.
  void firstStartAsksForLanguage() {
    Window w{QString()};
    QVERIFY(w.w->start({}));
    QCOMPARE(w.dialogs, QStringList({"language"}));
    QCOMPARE(w.settings.value(QStringLiteral("Sprache"), QStringLiteral("Sprache")), QStringLiteral("Englisch"));
    QCOMPARE(w.a("MDatei")->text(), QStringLiteral("&File"));
  }

  // Calls the language handler directly. The first switch returns the default English and the
  // second returns German. Captions, tooltips, title and help file all change at once, the help
  // file being kinsengl.hlp or kins.hlp in the program folder.
  void languageSwitchAppliesAtOnce() {
    Window w(QStringLiteral("Deutsch"));
    QVERIFY(w.w->start({}));
    w.w->MOSprache_Click();
    QCOMPARE(w.a("MDatei")->text(), QStringLiteral("&File"));
    QCOMPARE(w.w->toolButton(QStringLiteral("Neu"))->toolTip(), QStringLiteral("New Genogram"));
    QCOMPARE(w.w->windowTitle(), QStringLiteral("Kinscribe - New Document[*]"));
    QCOMPARE(w.w->helpFile(), QDir(w.program).filePath(QStringLiteral("kinsengl.hlp")));
    w.chosen = Language::German;
    w.w->MOSprache_Click();
    QCOMPARE(w.a("MDatei")->text(), QStringLiteral("&Datei"));
    QCOMPARE(w.w->windowTitle(), QStringLiteral("Kinscribe - Neues Dokument[*]"));
    QCOMPARE(w.w->helpFile(), QDir(w.program).filePath(QStringLiteral("kins.hlp")));
  }

  // The recent-file entries stay hidden until a document is opened. The first entry's caption is
  // "&1 " plus the path shortened to 40 by PfadKuerzen, and it reopens the document after New has
  // emptied the window.
  void recentFileEntries() {
    Window w(QStringLiteral("Deutsch"));
    const QString file = writeDocument(QDir(tempFolder()).filePath(QStringLiteral("Familie Meier.kns")));
    QVERIFY(w.w->start({}));
    QVERIFY(!w.w->findChild<QAction*>(QStringLiteral("mnuDateiListe0"))->isVisible());
    QVERIFY(!w.a("mnuDateiListe1")->isVisible());
    w.prompts.files = {file};
    w.a("MDÖffnen")->trigger();
    QCOMPARE(w.w->windowTitle(), QStringLiteral("Kinscribe - ") + file + QStringLiteral("[*]"));
    // Opening one file shows mnuDateiListe0 and the first entry only; the second stays hidden.
    QVERIFY(w.w->findChild<QAction*>(QStringLiteral("mnuDateiListe0"))->isVisible());
    QVERIFY(w.a("mnuDateiListe1")->isVisible());
    QCOMPARE(w.a("mnuDateiListe1")->text(), QStringLiteral("&1 ") + PfadKuerzen(file, 40));
    QVERIFY(!w.a("mnuDateiListe2")->isVisible());
    // New, then the entry brings the document back.
    w.a("MDNeu")->trigger();
    QCOMPARE(w.w->genogram().PersonCount(), 0);
    // New left no persons; the recent entry brings back the one person of the written document.
    w.a("mnuDateiListe1")->trigger();
    QCOMPARE(w.w->genogram().PersonCount(), 1);
  }

  // The window is made active and waited for, since the key has to reach the window before the F3
  // shortcut can open the (scripted) file dialog.
  void acceleratorOpensFileDialog() {
    Window w(QStringLiteral("Deutsch"));
    QVERIFY(w.w->start({}));
    QApplication::setActiveWindow(w.w.get());
    QVERIFY(QTest::qWaitForWindowActive(w.w.get()));
    QTest::keyClick(w.w.get(), Qt::Key_F3);
    QCOMPARE(w.prompts.fileDialogs.size(), 1);
    // German open-dialog record: kind "open", then the title "Genogramm öffnen".
    QVERIFY(w.prompts.fileDialogs[0].startsWith(QStringLiteral("open|Genogramm öffnen|")));
  }

  // Opening a file creates a temporary store. Cancelling the unsaved-changes question keeps the
  // window and the store. Answering No closes without saving, removes the store and records the
  // file as the first recent entry, after two questions in all.
  void closing() {
    Window w(QStringLiteral("Deutsch"));
    const QString file = writeDocument(QDir(tempFolder()).filePath(QStringLiteral("a.kns")));
    QVERIFY(w.w->start({file}));
    const QString store = w.w->commands().temporaryFiles().storePath();
    QVERIFY(QFile::exists(store));
    w.w->genogram().Modified = true;
    w.prompts.answers = {PromptAnswer::Cancel};
    // close() returns false when the user cancels at the question.
    QVERIFY(!w.w->close());
    QVERIFY(w.w->isVisible());
    QVERIFY(QFile::exists(store));
    w.prompts.answers = {PromptAnswer::No};
    w.a("MDBeenden")->trigger();
    QVERIFY(!w.w->isVisible());
    QVERIFY(!QFile::exists(store));
    // The closed document is kept as entry "1" of "Dateiliste" in the settings.
    QCOMPARE(w.settings.value(QStringLiteral("Dateiliste"), QStringLiteral("1")), file);
    QCOMPARE(w.prompts.asked.size(), 2);
  }
};
KINSCRIBE_TEST(MainWindowTest)

#include "main_window_test.moc"
