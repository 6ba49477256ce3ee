// The document commands and program start without a window: every question
// goes to a scripted Prompts, the window parts to a recording host.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTest>
#include <functional>
#include <sys/stat.h>
#include <unistd.h>

#include "commands/document_commands.h"
#include "files/document_file.h"
#include "files/encrypted_document.h"
#include "files/preferences.h"
#include "fixtures.h"
#include "platform/settings_store.h"
#include "scripted_prompts.h"
#include "test_registry.h"

namespace {

// Follows the document's path, or "Neues Dokument" for a new one, in the unsaved-changes question.
const QString kUnsavedTail =
    QStringLiteral(" wurde geändert.\nMöchten Sie die Änderungen speichern?");
// Both caller-mode messages come with an OK button, no caption and no icon, and stay German under
// an English interface.
const QString kCallerNoNew = QStringLiteral(
    "Der Kinscribe wurde aus einer anderen Anwendung heraus gestartet. In diesem Modus ist die "
    "Funktion zum Öffnen eines neuen Genogramms deaktiviert.");
const QString kCallerNoOpen = QStringLiteral(
    "Der Kinscribe wurde aus einer anderen Anwendung heraus gestartet. In diesem Modus ist die "
    "Funktion zum Öffnen eines anderen Genogramms deaktiviert.");
// Asked with Yes and No before anything is written while a filter is active.
const QString kFilterQuestion = QStringLiteral(
    "Sie haben eine Filteroption gewählt. Dies führt dazu, daß nur die ausgewählten Daten "
    "gespeichert werden. Möchten Sie den Speichervorgang fortsetzen?");

// Writes a document with `persons` persons and returns its path.
QString writeDocument(const QString& path, int persons) {
  // Persons 1 to n get ids 1 to n, x positions 1000 apart and surnames "Name1" to "Name<n>"; the
  // bytes go straight to the path without any command, and the path is returned so calls can nest.
  Genogram g;
  for (int i = 1; i <= persons; ++i) {
    g.CurrentPerson = makePerson(i, i * 1000, 2000, QStringLiteral("Name%1").arg(i));
    g.PersonUebertragen(i);
  }
  QFile f(path);
  f.open(QIODevice::WriteOnly);
  f.write(serializeDocument(g));
  return path;
}

// Returns -1 when the file cannot be opened or does not parse, so a folder in the file's place
// reads as -1; otherwise the number of persons read.
int personsIn(const QString& path) {
  QFile f(path);
  if (!f.open(QIODevice::ReadOnly)) return -1;
  DocumentData d;
  ReadFailure failure;
  if (!parseDocument(f.readAll(), LayoutSettings::defaults(Language::German), Language::German, d,
                     failure))
    return -1;
  return d.store.persons.count();
}

// Adds one person and marks the document changed, as an edit would.
void edit(Genogram& g) {
  // Ids from 900 up keep clear of the ids 1 to n that writeDocument gives for the small counts
  // used here.
  g.CurrentPerson = makePerson(900 + g.PersonCount(), 0, 0, QStringLiteral("Neu"));
  g.PersonUebertragen(g.PersonCount() + 1);
  // Setting Modified is what makes the commands ask about unsaved changes, as
  // closingAsksOnlyWhenModified shows.
  g.Modified = true;
}

// Records the calls of program start in their order.
class RecordingHost : public StartupHost {
 public:
  // Every override appends a token here, so startOrder can compare the whole start sequence in
  // order.
  QStringList calls;
  // What chooseLanguage answers, whatever was proposed; the proposal itself is recorded as
  // "language:de" or "language:en".
  Language language = Language::German;
  // Returned by askPassword; false ends the start, as passwordCancelledEndsBeforeTemporaryFiles
  // shows.
  bool passwordAnswer = true;
  // Returned by detectPrinter.
  bool printer = false;
  // The path runTransfer last received.
  QString transfer;
  void allowScrollRedraw() override { calls << "scroll"; }
  Language chooseLanguage(Language proposed) override {
    calls << QStringLiteral("language:%1").arg(proposed == Language::English ? "en" : "de");
    return language;
  }
  void applyInterfaceTexts() override { calls << "texts"; }
  void showStartScreen() override { calls << "about"; }
  bool askPassword() override {
    calls << "password";
    return passwordAnswer;
  }
  void sizeWindow() override { calls << "size"; }
  bool detectPrinter() override {
    calls << "printer";
    return printer;
  }
  void recentFilesChanged() override { calls << "recent"; }
  // Runs inside showWindow, so a test can read the document at the moment the window appears.
  std::function<void()> onShow;
  void showWindow() override {
    calls << "show";
    if (onShow) onShow();
  }
  void runTransfer(const QString& path) override {
    calls << "transfer";
    transfer = path;
  }
};

// Everything one flow needs, with the temporary folder redirected.
struct Fixture {
  // Three folders: one for documents, one as the program folder where the template normal.kns is
  // looked for, and one for TMPDIR, where the temporary files go.
  QString folder = tempFolder();
  QString program = tempFolder();
  QString temp = tempFolder();
  // TMPDIR as it was before the test, restored by the destructor.
  QByteArray oldTmp = qgetenv("TMPDIR");
  MemorySettingsStore settings;
  ScriptedPrompts prompts;
  RecordingHost host;
  Genogram g;
  // Declared last because it refers to the members above; members are built in declaration order.
  DocumentCommands commands{g, prompts, settings, &host};

  Fixture() {
    // Temporary files then land in temp, where tempEntries can list them.
    qputenv("TMPDIR", QFile::encodeName(temp));
    g.programFolder = program;
    // A stored "Deutsch" keeps start from asking for the language, as the first startOrder row
    // shows.
    settings.values.insert(QStringLiteral("Sprache/Sprache"), QStringLiteral("Deutsch"));
  }
  ~Fixture() {
    // Unloading first removes the temporary files while TMPDIR still points at temp.
    commands.Form_Unload();
    if (oldTmp.isEmpty())
      qunsetenv("TMPDIR");
    else
      qputenv("TMPDIR", oldTmp);
    // The interface language is global, so an English test would otherwise leave it English for
    // the next one.
    setLanguage(Language::German);
  }
  QString path(const QString& name) const { return QDir(folder).filePath(name); }
  // Lists hidden and system entries too, sorted by name, so every file a flow leaves behind shows
  // up.
  QStringList tempEntries() const {
    return QDir(temp).entryList(QDir::Files | QDir::System | QDir::Hidden, QDir::Name);
  }
};

}  // namespace

class DocumentCommandsTest : public QObject {
  Q_OBJECT
 private slots:
  // Columns: the answer to the unsaved-changes question, whether saving is made to fail, whether a
  // new document follows and the person count expected on disk. Yes saves the edited three
  // persons, then starts anew; a failed save stops New and the folder reads as -1; No starts anew
  // and leaves two persons on disk; Cancel changes nothing.
  void unsavedChangesPrompt_data() {
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("saveFails");
    QTest::addColumn<bool>("newDocument");
    QTest::addColumn<int>("personsOnDisk");
    QTest::newRow("yes, saved") << int(PromptAnswer::Yes) << false << true << 3;
    QTest::newRow("yes, saving fails") << int(PromptAnswer::Yes) << true << false << -1;
    QTest::newRow("no") << int(PromptAnswer::No) << false << true << 2;
    QTest::newRow("cancel") << int(PromptAnswer::Cancel) << false << false << 2;
  }
  void unsavedChangesPrompt() {
    QFETCH(int, answer);
    QFETCH(bool, saveFails);
    QFETCH(bool, newDocument);
    QFETCH(int, personsOnDisk);
    Fixture f;
    const QString file = writeDocument(f.path(QStringLiteral("Familie.kns")), 2);
    QVERIFY(f.commands.Form_Load({file}));
    QCOMPARE(f.g.documentPath(), file);
    edit(f.g);
    if (saveFails) {
      // A folder in the file's place: nothing can be written there.
      QVERIFY(QFile::remove(file));
      QVERIFY(QDir().mkdir(file));
    }
    f.prompts.answers = {PromptAnswer(answer)};
    // New first asks about the unsaved edit.
    f.commands.MDNeu_Click();

    QVERIFY(!f.prompts.asked.isEmpty());
    const PromptMessage& q = f.prompts.asked.first();
    // The question names the document by its full path.
    QCOMPARE(q.text, file + kUnsavedTail);
    QCOMPARE(q.caption, QStringLiteral("Achtung:"));
    QCOMPARE(q.icon, PromptIcon::Warning);
    QCOMPARE(q.buttons, PromptButtons::YesNoCancel);
    if (saveFails) {
      // The failed save told the user why, then New gave up.
      QCOMPARE(f.prompts.asked.size(), 2);
      QVERIFY(f.prompts.asked[1].text.endsWith(QStringLiteral("Der Speichervorgang wurde abgebrochen.")));
    }
    // neverSaved holds only for the new document New started; otherwise the edited document stays
    // open, modified, with its three persons.
    QCOMPARE(f.g.neverSaved(), newDocument);
    QCOMPARE(f.g.Modified, !newDocument);
    QCOMPARE(f.g.PersonCount(), newDocument ? 0 : 3);
    QCOMPARE(personsIn(file), personsOnDisk);
  }

  // For a document never saved, Yes opens the save dialog instead of writing, and cancelling it
  // stops Open, so the edit and its person remain.
  void unsavedNewDocumentWhoseSaveIsCancelled() {
    Fixture f;
    QVERIFY(f.commands.Form_Load({}));
    edit(f.g);
    f.prompts.answers = {PromptAnswer::Yes};  // then the save dialog is cancelled
    f.commands.MDOeffnen_Click();
    QCOMPARE(f.prompts.asked.first().text, QStringLiteral("Neues Dokument") + kUnsavedTail);
    // One save dialog and no open dialog: the command stopped.
    QCOMPARE(f.prompts.fileDialogs.size(), 1);
    QVERIFY(f.prompts.fileDialogs.first().startsWith(QStringLiteral("save|")));
    QVERIFY(f.g.Modified);
    QCOMPARE(f.g.PersonCount(), 1);
  }

  // Closing asks nothing while the document is unchanged; after an edit, Cancel keeps the window
  // and No lets it close, two questions in all.
  void closingAsksOnlyWhenModified() {
    Fixture f;
    const QString file = writeDocument(f.path(QStringLiteral("a.kns")), 1);
    QVERIFY(f.commands.Form_Load({file}));
    QVERIFY(f.commands.Form_QueryUnload());
    QVERIFY(f.prompts.asked.isEmpty());
    edit(f.g);
    f.prompts.answers = {PromptAnswer::Cancel};
    QVERIFY(!f.commands.Form_QueryUnload());
    f.prompts.answers = {PromptAnswer::No};
    QVERIFY(f.commands.Form_QueryUnload());
    QCOMPARE(f.prompts.asked.size(), 2);
  }

  // The lower-case switch turns on caller mode: New and Open are refused with their messages, and
  // Save and Save As write straight back to the file without a dialog.
  void callerModeFromLowerCaseSwitch() {
    Fixture f;
    const QString file = writeDocument(f.path(QStringLiteral("a.kns")), 2);
    QVERIFY(f.commands.Form_Load({QStringLiteral("/d"), file}));
    // CallerFolder takes the folder of the path and CallerFileName the bare name.
    QCOMPARE(f.g.CallerFolder, f.folder);
    QCOMPARE(f.g.CallerFileName, QStringLiteral("a.kns"));
    QCOMPARE(f.g.PersonCount(), 2);
    QCOMPARE(f.g.caption, Genogram::pathCaption(file));

    edit(f.g);
    f.commands.MDNeu_Click();
    f.commands.MDOeffnen_Click();
    QCOMPARE(f.prompts.asked.size(), 2);
    for (const PromptMessage& m : f.prompts.asked) {
      QVERIFY(m.caption.isEmpty());
      QCOMPARE(m.buttons, PromptButtons::Ok);
      QCOMPARE(m.icon, PromptIcon::None);
    }
    QCOMPARE(f.prompts.asked[0].text, kCallerNoNew);
    QCOMPARE(f.prompts.asked[1].text, kCallerNoOpen);
    QVERIFY(f.prompts.fileDialogs.isEmpty());
    // The refused New and Open left the edited document with its three persons.
    QCOMPARE(f.g.PersonCount(), 3);

    f.commands.MDSpeichern_Click();
    f.commands.MDSpeichernUnter_Click();
    QVERIFY(f.prompts.fileDialogs.isEmpty());
    // Both saves wrote to the caller's file, which now holds the edited three persons.
    QCOMPARE(personsIn(file), 3);
    QVERIFY(!f.g.Modified);
  }

  // A missing file named with the switch: the open fails with its message, a new document starts,
  // caller mode stays on, and the first save creates the named file without a dialog.
  void callerModeWithMissingDocumentStartsNewOne() {
    Fixture f;
    const QString file = f.path(QStringLiteral("neu.kns"));
    QVERIFY(f.commands.Form_Load({QStringLiteral("/D"), file}));
    // The open failed with its message; a new document was started anyway.
    QCOMPARE(f.prompts.asked.size(), 1);
    QCOMPARE(f.prompts.asked[0].text, QStringLiteral("Ungültiger Dateiname oder Datei nicht gefunden."));
    QCOMPARE(f.g.caption, Genogram::newDocumentCaption());
    QVERIFY(f.g.callerMode());
    edit(f.g);
    f.commands.MDSpeichern_Click();
    QVERIFY(f.prompts.fileDialogs.isEmpty());
    QCOMPARE(personsIn(file), 1);
  }

  // The window is shown before a missing file is reported: what it shows
  // then is already the document of the interface language.
  void missingFileInEnglishShowsEnglishPlaceholders() {
    Fixture f;
    f.settings.values.insert(QStringLiteral("Sprache/Sprache"), QStringLiteral("Englisch"));
    QStringList shown;
    // Captures the title block at the moment the window appears, before the missing file is
    // reported.
    f.host.onShow = [&] { shown << f.g.Title.Text << f.g.Subtitle.Text << f.g.Author.Text; };
    QVERIFY(f.commands.Form_Load({QStringLiteral("/D"), f.path(QStringLiteral("fehlt.kns"))}));
    QCOMPARE(f.prompts.asked.size(), 1);
    QCOMPARE(f.prompts.asked[0].text, QStringLiteral("Invalid Filename or File not found."));
    // The placeholders are already English: the document was made in the interface language before
    // the window showed.
    QCOMPARE(shown, (QStringList{"Title", "Subtitle", "Author"}));
    QCOMPARE(f.g.Title.Text, QStringLiteral("Title"));
  }

  // With a caller folder, saving asks only for a name through an input prompt and writes into that
  // folder; no file dialog appears.
  void callerFolderOnlyAsksForName() {
    Fixture f;
    QVERIFY(f.commands.Form_Load({}));
    f.g.CallerFolder = f.folder;
    f.g.Title.Text = QStringLiteral("Meier");
    writeDocument(f.path(QStringLiteral("Meier.kns")), 5);
    edit(f.g);
    // Empty answer: nothing written.
    f.prompts.inputs = {QString()};
    f.commands.MDSpeichern_Click();
    QCOMPARE(f.prompts.asked.last().text, QStringLiteral("Bitte Dokumentbezeichnung angeben:"));
    QVERIFY(f.g.Modified);
    // An existing name, overwriting refused, then allowed.
    f.prompts.inputs = {QStringLiteral("Meier"), QStringLiteral("Meier.KNS")};
    f.prompts.answers = {PromptAnswer::No, PromptAnswer::Yes};
    f.commands.MDSpeichern_Click();
    QCOMPARE(personsIn(f.path(QStringLiteral("Meier.kns"))), 5);
    QCOMPARE(f.prompts.asked.last().text, QStringLiteral("Vorhandene Datei überschreiben?"));
    QCOMPARE(f.prompts.asked.last().buttons, PromptButtons::YesNo);
    f.commands.MDSpeichern_Click();
    QCOMPARE(personsIn(f.path(QStringLiteral("Meier.KNS"))), 1);
    QVERIFY(f.prompts.fileDialogs.isEmpty());
  }

  // Columns: how the path is written on the command line and whether caller mode follows. Quotes
  // and blanks around the path are dropped; "/D" or "/d" in front turns caller mode on.
  void commandLineForms_data() {
    QTest::addColumn<QString>("form");
    QTest::addColumn<bool>("callerMode");
    QTest::newRow("bare") << "%1" << false;
    QTest::newRow("quoted") << "\"%1\"" << false;
    QTest::newRow("quoted with blanks") << "  \"%1\"  " << false;
    QTest::newRow("switch D") << "/D %1" << true;
    QTest::newRow("switch d, blanks") << "  /d   %1" << true;
  }
  void commandLineForms() {
    QFETCH(QString, form);
    QFETCH(bool, callerMode);
    Fixture f;
    // The folder name starts with "t" and "d": a path is never taken for a switch.
    QDir(f.folder).mkpath(QStringLiteral("dokumente"));
    // The file name holds a blank, so both the quoted and the bare form must keep the path whole.
    const QString file = writeDocument(f.path(QStringLiteral("dokumente/mit Leerzeichen.kns")), 2);
    // The whole command line comes as one string here, whereas Form_Load takes its arguments as a
    // list.
    f.commands.evaluateCommandLine(form.arg(file));
    QCOMPARE(f.g.PersonCount(), 2);
    QCOMPARE(f.g.documentPath(), file);
    QCOMPARE(f.g.callerMode(), callerMode);
    QVERIFY(f.prompts.asked.isEmpty());
  }

  // "/T" hands the following path to the host's runTransfer and starts a new document without any
  // question.
  void transferSwitchStartsNewDocument() {
    Fixture f;
    QVERIFY(f.commands.Form_Load({QStringLiteral("/T"), QStringLiteral("/tmp/uebergabe.txt")}));
    QCOMPARE(f.host.transfer, QStringLiteral("/tmp/uebergabe.txt"));
    QCOMPARE(f.g.caption, Genogram::newDocumentCaption());
    QVERIFY(f.prompts.asked.isEmpty());
  }

  // With a filter active, saving a new document asks first; No ends the save before any dialog,
  // and the edit stays unsaved.
  void savingFilteredNewDocumentAsksFirst() {
    Fixture f;
    QVERIFY(f.commands.Form_Load({}));
    edit(f.g);
    f.g.filterActive = true;
    f.prompts.answers = {PromptAnswer::No};
    f.commands.MDSpeichern_Click();
    QCOMPARE(f.prompts.asked.size(), 1);
    QCOMPARE(f.prompts.asked[0].text, kFilterQuestion);
    QCOMPARE(f.prompts.asked[0].icon, PromptIcon::Question);
    QCOMPARE(f.prompts.asked[0].buttons, PromptButtons::YesNo);
    QCOMPARE(f.prompts.asked[0].caption, QStringLiteral("Achtung:"));
    QVERIFY(f.prompts.fileDialogs.isEmpty());
    QVERIFY(f.g.Modified);

    // Yes: the save dialog proposes the default directory.
    f.settings.values.insert(QStringLiteral("Verzeichnisse/Speichern"), f.folder);
    // The stored save folder is proposed only when it exists and holds something; an empty one
    // falls back to the documents folder, as defaultDirectory shows, hence this file.
    writeDocument(f.path(QStringLiteral("schon da.kns")), 1);
    const QString target = f.path(QStringLiteral("gefiltert.kns"));
    f.prompts.answers = {PromptAnswer::Yes};
    f.prompts.files = {target};
    f.commands.MDSpeichernUnter_Click();
    QCOMPARE(f.prompts.fileDialogs.size(), 1);
    QCOMPARE(f.prompts.fileDialogs[0],
             QStringLiteral("save|Genogramm speichern|Genogramm-Dateien (*.kns)|*.kns|Alle Dateien (*.*)|*.*|") +
                 f.folder + QStringLiteral("/*.kns"));
    QCOMPARE(personsIn(target), 1);
    QCOMPARE(f.g.documentPath(), target);
    QVERIFY(!f.g.Modified);
  }

  // A filtered document that already has a path: the question comes before
  // anything is written, and what is written holds only the records shown
  // (persons, partnerships and parenthoods dimmed alike), with counts that
  // match, so the file reads back.
  void savingFilteredDocumentWithPath() {
    // The document is first saved unfiltered through Save As, so it has a path and its bytes can
    // be compared later.
    Fixture f;
    QVERIFY(f.commands.Form_Load({}));
    buildSmallFamily(f.g);
    const QString file = f.path(QStringLiteral("familie.kns"));
    f.prompts.files = {file};
    f.commands.MDSpeichernUnter_Click();
    QCOMPARE(f.g.documentPath(), file);
    QFile saved(file);
    QVERIFY(saved.open(QIODevice::ReadOnly));
    const QByteArray before = saved.readAll();
    saved.close();

    // -1 in Dimmed marks a record hidden by the filter: one person, one partnership and one
    // parenthood here.
    f.g.store.persons.edit(4).Dimmed = Variant::integer(-1);
    f.g.store.partnerships.edit(1).Dimmed = Variant::integer(-1);
    f.g.store.parenthoods.edit(2).Dimmed = Variant::integer(-1);
    f.g.filterActive = true;
    f.g.Modified = true;
    f.prompts.fileDialogs.clear();
    f.prompts.asked.clear();
    f.prompts.answers = {PromptAnswer::No};
    f.commands.MDSpeichern_Click();
    QCOMPARE(f.prompts.asked.size(), 1);
    QCOMPARE(f.prompts.asked[0].text, kFilterQuestion);
    QVERIFY(f.prompts.fileDialogs.isEmpty());
    QVERIFY(saved.open(QIODevice::ReadOnly));
    // Answering No left the file byte for byte as before.
    QCOMPARE(saved.readAll(), before);
    saved.close();
    QVERIFY(f.g.Modified);

    f.prompts.answers = {PromptAnswer::Yes};
    f.prompts.files = {file};
    // Yes still shows the save dialog, once, even though the document has a path.
    f.commands.MDSpeichern_Click();
    QCOMPARE(f.prompts.fileDialogs.size(), 1);
    QVERIFY(saved.open(QIODevice::ReadOnly));
    DocumentData d;
    ReadFailure failure;
    QVERIFY(parseDocument(saved.readAll(), LayoutSettings::defaults(Language::German),
                          Language::German, d, failure));
    // Only the shown records were written, with counts that match, so the file parses.
    QCOMPARE(d.store.persons.count(), 3);
    QCOMPARE(d.store.partnerships.count(), 0);
    QCOMPARE(d.store.parenthoods.count(), 1);
    QCOMPARE(d.store.comments.count(), 1);  // comments are never dimmed
    QCOMPARE(d.store.lines.count(), 1);
    QVERIFY(!f.g.Modified);
  }

  // A normal.kns in the program folder becomes the new document at start: its two persons load,
  // yet it counts as never saved and takes the English new-document caption, so Save opens the
  // English save dialog.
  void templateWithEnglishInterface() {
    Fixture f;
    f.settings.values.insert(QStringLiteral("Sprache/Sprache"), QStringLiteral("Englisch"));
    writeDocument(QDir(f.program).filePath(QStringLiteral("normal.kns")), 2);
    QVERIFY(f.commands.Form_Load({}));
    QCOMPARE(currentLanguage(), Language::English);
    QCOMPARE(f.g.caption, QStringLiteral("Kinscribe - New Document"));
    QCOMPARE(f.g.PersonCount(), 2);
    QVERIFY(f.g.neverSaved());
    f.commands.MDSpeichern_Click();
    QCOMPARE(f.prompts.fileDialogs.size(), 1);
    QVERIFY(f.prompts.fileDialogs[0].startsWith(
        QStringLiteral("save|Save Genogram|Genogram-Files (*.kns)|*.kns|All Files (*.*)|*.*|")));
    // The caller-mode messages stay German in English.
    f.g.CallerFolder = f.folder;
    f.commands.MDNeu_Click();
    QCOMPARE(f.prompts.asked.last().text, kCallerNoNew);
  }

  // Three broken templates and the message each must end with; a template cut after its first 60
  // bytes gives a read error rather than a format error.
  void brokenTemplateStartsEmptyDocument_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("message");
    QTest::newRow("not a document") << QByteArray("kein Genogramm")
                                    << "Ungültiges Dateiformat oder falsche Programmversion.";
    QTest::newRow("empty") << QByteArray() << "Ungültiges Dateiformat oder falsche Programmversion.";
    Genogram g;
    buildSmallFamily(g);
    QTest::newRow("cut off") << serializeDocument(g).left(60)
                             << "Fehler beim Öffnen der Datei. Vorgang wurde abgebrochen.";
  }
  void brokenTemplateStartsEmptyDocument() {
    QFETCH(QByteArray, bytes);
    QFETCH(QString, message);
    Fixture f;
    QFile t(QDir(f.program).filePath(QStringLiteral("normal.kns")));
    QVERIFY(t.open(QIODevice::WriteOnly));
    t.write(bytes);
    t.close();
    // Start still succeeds: after the message an empty, unmodified document with the German
    // placeholder title takes the template's place.
    QVERIFY(f.commands.Form_Load({}));
    QVERIFY(!f.prompts.asked.isEmpty());
    QVERIFY2(f.prompts.asked.first().text.endsWith(message), qPrintable(f.prompts.asked.first().text));
    QCOMPARE(f.g.caption, Genogram::newDocumentCaption());
    QCOMPARE(f.g.PersonCount(), 0);
    QCOMPARE(f.g.Title.Text, QStringLiteral("Titel"));
    QVERIFY(!f.g.Modified);
  }

  // Under English the unsaved-changes question and its caption are English.
  void unsavedPromptInEnglish() {
    Fixture f;
    f.settings.values.insert(QStringLiteral("Sprache/Sprache"), QStringLiteral("Englisch"));
    QVERIFY(f.commands.Form_Load({}));
    edit(f.g);
    f.prompts.answers = {PromptAnswer::Cancel};
    f.commands.MDNeu_Click();
    QCOMPARE(f.prompts.asked[0].text, QStringLiteral("New Document was changed.\nSave changes?"));
    QCOMPARE(f.prompts.asked[0].caption, QStringLiteral("Attention:"));
  }

  // Changing the language re-captions the still-new document and stores "Englisch" under
  // Sprache/Sprache; the document stays new, so Save opens a dialog.
  void languageChangeKeepsNewDocumentNew() {
    Fixture f;
    QVERIFY(f.commands.Form_Load({}));
    f.commands.changeLanguage(Language::English);
    QCOMPARE(f.g.caption, QStringLiteral("Kinscribe - New Document"));
    QCOMPARE(f.settings.value(QStringLiteral("Sprache"), QStringLiteral("Sprache")), QStringLiteral("Englisch"));
    edit(f.g);
    f.commands.MDSpeichern_Click();
    QCOMPARE(f.prompts.fileDialogs.size(), 1);
  }

  // Entry 2 counts from 0, so it is b; its path is taken before the unsaved question, so saving c
  // on Yes, which moves c to the top, does not change which file opens.
  void recentFileTakenBeforeThePrompt() {
    Fixture f;
    const QString a = writeDocument(f.path(QStringLiteral("a.kns")), 1);
    const QString b = writeDocument(f.path(QStringLiteral("b.kns")), 2);
    const QString c = writeDocument(f.path(QStringLiteral("c.kns")), 3);
    f.settings.values.insert(QStringLiteral("Dateiliste/1"), a);
    f.settings.values.insert(QStringLiteral("Dateiliste/2"), b);
    QVERIFY(f.commands.Form_Load({c}));
    // Form_Load puts the opened file above the two stored entries.
    QCOMPARE(f.commands.recentFiles().entries(), QStringList({c, a, b}));
    edit(f.g);
    // Saving c first keeps c on top; entry 3 is still b.
    f.prompts.answers = {PromptAnswer::Yes};
    f.commands.mnuDateiListe_Click(2);
    QCOMPARE(f.g.documentPath(), b);
    QCOMPARE(personsIn(c), 4);
    QCOMPARE(f.commands.recentFiles().entries(), QStringList({b, c, a}));
    f.commands.Form_Unload();
    // Unload writes the list back in its new order, newest under Dateiliste/1.
    QCOMPARE(f.settings.value(QStringLiteral("Dateiliste"), QStringLiteral("1")), b);
    QCOMPARE(f.settings.value(QStringLiteral("Dateiliste"), QStringLiteral("3")), a);
  }

  // Columns: the stored language, whether a password is stored, and the host calls expected in
  // order. Only "Deutsch" skips the language question; an empty or unknown value proposes German
  // and stores the host's answer. A stored password is asked after the start screen, and every row
  // ends with sizing, printer, recent files and showing.
  void startOrder_data() {
    QTest::addColumn<QString>("language");
    QTest::addColumn<bool>("password");
    QTest::addColumn<QStringList>("calls");
    const QStringList tail = {"size", "printer", "recent", "show"};
    QTest::newRow("stored language, no password")
        << "Deutsch" << false << (QStringList{"scroll", "texts", "about"} + tail);
    QTest::newRow("first start") << "" << false
                                 << (QStringList{"scroll", "language:de", "texts", "about"} + tail);
    QTest::newRow("other value asks again")
        << "Französisch" << false << (QStringList{"scroll", "language:de", "texts", "about"} + tail);
    QTest::newRow("password") << "Englisch" << true
                              << (QStringList{"scroll", "texts", "about", "password"} + tail);
  }
  void startOrder() {
    QFETCH(QString, language);
    QFETCH(bool, password);
    QFETCH(QStringList, calls);
    Fixture f;
    f.settings.values.insert(QStringLiteral("Sprache/Sprache"), language);
    if (password) storePassword(f.settings, QStringLiteral("geheim"));
    // Whenever asked, the host picks English, so a German interface follows only from a stored
    // "Deutsch".
    f.host.language = Language::English;
    QVERIFY(f.commands.Form_Load({}));
    QCOMPARE(f.host.calls, calls);
    if (calls.contains(QStringLiteral("language:de")))
      QCOMPARE(f.settings.value(QStringLiteral("Sprache"), QStringLiteral("Sprache")), QStringLiteral("Englisch"));
    QCOMPARE(currentLanguage(), language == QLatin1String("Deutsch") ? Language::German : Language::English);
    QCOMPARE(f.g.caption, Genogram::newDocumentCaption());
  }

  // Cancelling the password ends start before the window is sized and before any temporary file
  // exists.
  void passwordCancelledEndsBeforeTemporaryFiles() {
    Fixture f;
    storePassword(f.settings, QStringLiteral("geheim"));
    f.host.passwordAnswer = false;
    QVERIFY(!f.commands.Form_Load({}));
    QVERIFY(!f.host.calls.contains(QStringLiteral("size")));
    QVERIFY(f.tempEntries().isEmpty());
  }

  // Number 1 of both temporary names is taken, one by a plain leftover file and one by a symbolic
  // link to a file outside temp; start must use number 2 for both and leave the linked file as it
  // was.
  void temporaryFiles() {
    Fixture f;
    // A leftover and a planted link take the first numbers.
    QFile leftover(QDir(f.temp).filePath(QStringLiteral("~kns1.tmp")));
    QVERIFY(leftover.open(QIODevice::WriteOnly));
    leftover.close();
    const QString victim = f.path(QStringLiteral("victim"));
    QFile v(victim);
    QVERIFY(v.open(QIODevice::WriteOnly));
    v.write("keep");
    v.close();
    QVERIFY(QFile::link(victim, QDir(f.temp).filePath(QStringLiteral("~kopy1.tmp"))));

    QVERIFY(f.commands.Form_Load({}));
    const TemporaryFiles& t = f.commands.temporaryFiles();
    QCOMPARE(QFileInfo(t.storePath()).fileName(), QStringLiteral("~kns2.tmp"));
    QCOMPARE(QFileInfo(t.copyBufferPath()).fileName(), QStringLiteral("~kopy2.tmp"));
    // lstat does not follow links, so each path must itself be a regular file, readable and
    // writable by its owner alone (mode 0600).
    for (const QString& p : {t.storePath(), t.copyBufferPath()}) {
      struct stat st {};
      QCOMPARE(::lstat(QFile::encodeName(p).constData(), &st), 0);
      QCOMPARE(int(st.st_mode & 0777), 0600);
      QVERIFY(S_ISREG(st.st_mode));
    }
    QFile copy(t.copyBufferPath());
    QVERIFY(copy.open(QIODevice::ReadOnly));
    // The copy buffer starts as ten zero bytes.
    QCOMPARE(copy.readAll(), QByteArray(10, '\0'));
    QFile victimAfter(victim);
    QVERIFY(victimAfter.open(QIODevice::ReadOnly));
    // The linked file keeps its content.
    QCOMPARE(victimAfter.readAll(), QByteArray("keep"));

    const QString store = t.storePath();
    // Unloading removes both number-2 files, while the leftover and the link stay.
    f.commands.Form_Unload();
    QVERIFY(!QFileInfo::exists(store));
    QCOMPARE(f.tempEntries(), QStringList({"~kns1.tmp", "~kopy1.tmp"}));
  }

  // With neither the temporary folder nor the program folder present, creating the temporary files
  // fails: start returns false after one error message ending in the system error number, ENOENT
  // here, and the window is never shown.
  void temporaryFilesThatCannotBeCreatedEndTheProgram() {
    Fixture f;
    // No temporary folder reported, and the program folder is gone as well.
    qputenv("TMPDIR", QFile::encodeName(f.path(QStringLiteral("missing/folder"))));
    f.g.programFolder = f.path(QStringLiteral("missing/program"));
    QVERIFY(!f.commands.Form_Load({}));
    QCOMPARE(f.prompts.asked.size(), 1);
    QCOMPARE(f.prompts.asked[0].text,
             QStringLiteral("Fehler beim Anlegen der temporären Datei.\n%1!").arg(ENOENT));
    QCOMPARE(f.prompts.asked[0].icon, PromptIcon::Error);
    QCOMPARE(f.prompts.asked[0].caption, QStringLiteral("Achtung:"));
    QVERIFY(!f.host.calls.contains(QStringLiteral("show")));
  }

  // Bad values fall back without any question: an unreadable correction factor gives 2.0, an empty
  // recent entry is dropped while one with control characters is kept, and a save folder that does
  // not exist gives the documents folder.
  void badSettingsFallBack() {
    Fixture f;
    f.settings.values.insert(QStringLiteral("Kopieren/Korrekturfaktor"), QStringLiteral("viel"));
    f.settings.values.insert(QStringLiteral("Dateiliste/1"), QString());
    f.settings.values.insert(QStringLiteral("Dateiliste/2"), QStringLiteral("\x01\x02 kaputt"));
    f.settings.values.insert(QStringLiteral("Verzeichnisse/Speichern"), QStringLiteral("\x7f:/nirgends"));
    QVERIFY(f.commands.Form_Load({}));
    QCOMPARE(f.commands.correctionFactor(), 2.0);
    QCOMPARE(f.commands.recentFiles().entries(), QStringList({QStringLiteral("\x01\x02 kaputt")}));
    QCOMPARE(StandardVerzeichnis(f.settings), documentsFolder());
    QVERIFY(f.prompts.asked.isEmpty());
  }

  // With an empty store that refuses writes, the chosen language still applies for the session and
  // can be changed; the folder command and unload run without a message, and nothing gets stored.
  void unwritableSettingsChangeNothingVisible() {
    Fixture f;
    f.settings.values.clear();
    f.settings.writable = false;
    f.host.language = Language::English;
    const QString file = writeDocument(f.path(QStringLiteral("a.kns")), 1);
    QVERIFY(f.commands.Form_Load({file}));
    QCOMPARE(currentLanguage(), Language::English);
    f.commands.changeLanguage(Language::German);
    QCOMPARE(currentLanguage(), Language::German);
    f.commands.mnuOptionenVerzeichnis_Click();
    f.commands.Form_Unload();
    QVERIFY(f.prompts.asked.isEmpty());
    QVERIFY(f.settings.values.isEmpty());
  }

  // Values from 1 to 4 inclusive are kept, rounded to two decimals (3.456 gives 3.46), and a
  // decimal comma is read (2,50 gives 2.5); missing, text, out-of-range, nan and inf values give
  // 2.0.
  void correctionFactor_data() {
    QTest::addColumn<QString>("stored");
    QTest::addColumn<double>("factor");
    QTest::newRow("missing") << "" << 2.0;
    QTest::newRow("text") << "abc" << 2.0;
    QTest::newRow("below") << "0.99" << 2.0;
    QTest::newRow("above") << "4.01" << 2.0;
    QTest::newRow("nan") << "nan" << 2.0;
    QTest::newRow("inf") << "inf" << 2.0;
    QTest::newRow("lowest") << "1" << 1.0;
    QTest::newRow("highest") << "4.00" << 4.0;
    QTest::newRow("rounded") << "3.456" << 3.46;
    QTest::newRow("decimal comma") << "2,50" << 2.5;
  }
  void correctionFactor() {
    QFETCH(QString, stored);
    QFETCH(double, factor);
    MemorySettingsStore s;
    s.setValue(QStringLiteral("Kopieren"), QStringLiteral("Korrekturfaktor"), stored);
    QCOMPARE(readCorrectionFactor(s), factor);
  }

  // A stored folder that exists and holds something is used as it is; an empty or missing one
  // gives the documents folder.
  void defaultDirectory() {
    Fixture f;
    const QString empty = f.path(QStringLiteral("leer"));
    QDir().mkpath(empty);
    const QString full = f.path(QStringLiteral("voll"));
    QDir().mkpath(full + QStringLiteral("/x"));
    auto standard = [&](const QString& v) {
      f.settings.values.insert(QStringLiteral("Verzeichnisse/Speichern"), v);
      return StandardVerzeichnis(f.settings);
    };
    QCOMPARE(standard(full), full);
    QCOMPARE(standard(empty), documentsFolder());
    QCOMPARE(standard(f.path(QStringLiteral("gelöscht"))), documentsFolder());

    // The folder browser: cancelled keeps the start, a choice loses its separator.
    f.commands.mnuOptionenVerzeichnis_Click();
    QCOMPARE(f.prompts.fileDialogs.last(),
             QStringLiteral("folder|Wählen Sie das Verzeichnis:|") + documentsFolder());
    // Even the cancelled browse stores its start folder.
    QCOMPARE(f.settings.value(QStringLiteral("Verzeichnisse"), QStringLiteral("Speichern")), documentsFolder());
    f.prompts.files = {full + QStringLiteral("/")};
    f.commands.mnuOptionenVerzeichnis_Click();
    QCOMPARE(f.settings.value(QStringLiteral("Verzeichnisse"), QStringLiteral("Speichern")), full);
  }
};
KINSCRIBE_TEST(DocumentCommandsTest)

class PreferencesTest : public QObject {
  Q_OBJECT
 private slots:
  // The list holds at most six paths, newest first; an update moves a known path to the top, puts
  // a new one there and drops the oldest beyond six, and ignores an empty path. menuCaption takes
  // a 0-based index and puts the 1-based number in front as an accelerator.
  void recentList() {
    RecentFiles r;
    for (const char* p : {"/f", "/e", "/d", "/c", "/b", "/a"}) r.update(QString::fromLatin1(p));
    QCOMPARE(r.entries(), QStringList({"/a", "/b", "/c", "/d", "/e", "/f"}));
    r.update(QStringLiteral("/c"));  // third moves to the top
    QCOMPARE(r.entries(), QStringList({"/c", "/a", "/b", "/d", "/e", "/f"}));
    r.update(QStringLiteral("/g"));  // a seventh drops the oldest
    QCOMPARE(r.entries(), QStringList({"/g", "/c", "/a", "/b", "/d", "/e"}));
    r.update(QStringLiteral("/G"));  // compared exactly
    // "/G" is new, so "/e" falls off and the size stays 6.
    QCOMPARE(r.size(), 6);
    QCOMPARE(r.entries().first(), QStringLiteral("/G"));
    r.update(QString());
    QCOMPARE(r.entries().first(), QStringLiteral("/G"));
    QCOMPARE(r.menuCaption(1), QStringLiteral("&2 /g"));
    // A "&" in a name is doubled so that the menu shows it instead of an underline.
    r.update(QStringLiteral("/Meier & Co/a&b.kns"));
    QCOMPARE(r.menuCaption(0), QStringLiteral("&1 /Meier && Co/a&&b.kns"));
  }

  // Paths over 40 characters lose leading parts, replaced by "..." and the path's own separator,
  // until they fit: "...\Familien\2001\Mueller\genogramm.kns" has 39 characters and
  // ".../Beratung/2024/Familie/meier.kns" 35, whereas keeping "Genogramme" would have made 46. A
  // path of exactly 40 stays whole.
  void shortenedPaths_data() {
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("shown");
    QTest::newRow("two rounds") << R"(C:\Eigene Dateien\Therapie\Familien\2001\Mueller\genogramm.kns)"
                                << R"(...\Familien\2001\Mueller\genogramm.kns)";
    const QString forty = QStringLiteral("/home/anna/Genogramme/Familie/meier1.kns");
    QCOMPARE(forty.size(), 40);
    QTest::newRow("exactly 40") << forty << forty;
    QTest::newRow("slashes") << "/home/anna/Genogramme/Beratung/2024/Familie/meier.kns"
                             << ".../Beratung/2024/Familie/meier.kns";
    // With no separator the text is cut to 37 characters plus "...", 40 in all.
    QTest::newRow("long name") << QString(50, QLatin1Char('x')) << QString(37, QLatin1Char('x')) + "...";
    // When the last part alone is too long, the leading "/a/" stays and the name is cut: 3 + 34 +
    // 3 = 40.
    QTest::newRow("long last part") << "/a/" + QString(45, QLatin1Char('y'))
                                    << "/a/" + QString(34, QLatin1Char('y')) + "...";
  }
  void shortenedPaths() {
    QFETCH(QString, path);
    QFETCH(QString, shown);
    QCOMPARE(PfadKuerzen(path, 40), shown);
  }

  // Without a stored password only the empty entry is valid. A stored one becomes an argon2id hash
  // string holding none of the plain text, is compared case-sensitively and salted anew on each
  // store; storing the empty string removes it.
  void password() {
    MemorySettingsStore s;
    QVERIFY(!hasPassword(s));
    QVERIFY(PasswortGueltig(s, QString()));
    QVERIFY(!PasswortGueltig(s, QStringLiteral("x")));

    QVERIFY(storePassword(s, QStringLiteral("Geheim-ä")));
    const QString stored = s.value(QStringLiteral("Passwort"), QStringLiteral("Passwort"));
    QVERIFY(stored.startsWith(QStringLiteral("$argon2id$")));
    QVERIFY(!stored.contains(QStringLiteral("Geheim")));
    QVERIFY(PasswortGueltig(s, QStringLiteral("Geheim-ä")));
    QVERIFY(!PasswortGueltig(s, QStringLiteral("geheim-ä")));
    QVERIFY(!PasswortGueltig(s, QString()));
    // Salted: the same password gives another hash.
    storePassword(s, QStringLiteral("Geheim-ä"));
    QVERIFY(s.value(QStringLiteral("Passwort"), QStringLiteral("Passwort")) != stored);

    QVERIFY(storePassword(s, QString()));
    QVERIFY(!hasPassword(s));
    QVERIFY(PasswortGueltig(s, QString()));
  }

  // A plain stored value is replaced by its hash at the first check, even when that check fails,
  // and the same password still matches afterwards.
  void plainPasswordOfOlderInstallation() {
    MemorySettingsStore s;
    s.setValue(QStringLiteral("Passwort"), QStringLiteral("Passwort"), QStringLiteral("alt"));
    QVERIFY(!PasswortGueltig(s, QStringLiteral("falsch")));
    // Replaced by its hash at the first look; the password itself still holds.
    QVERIFY(isPasswordHash(s.value(QStringLiteral("Passwort"), QStringLiteral("Passwort"))));
    QVERIFY(PasswortGueltig(s, QStringLiteral("alt")));
  }

  // "Verschlüsseln...": the next save seals the document; the file and the
  // temporary files show no name; an empty passphrase removes the
  // encryption only after a question.
  void encryptCommand() {
    // Sets the parameters for new keys before the fixture starts, so every seal in this test uses
    // them.
    newKeyParams() = {1, 8 * 1024};
    Fixture f;
    const QString file = writeDocument(f.path(QStringLiteral("familie.kns")), 2);
    QVERIFY(f.commands.Form_Load({file}));
    QVERIFY(!f.g.Modified);

    // No passphrase is queued, so the Choose question comes back cancelled and nothing changes.
    f.commands.MDVerschluesseln_Click();  // cancelled
    QVERIFY(!f.g.encrypted());
    QCOMPARE(f.prompts.passphraseQuestions.last().kind, PassphraseQuestion::Choose);

    f.prompts.passphrases = {QStringLiteral("geheim")};
    // A passphrase turns encryption on and marks the document modified; the next save writes
    // sealed bytes.
    f.commands.MDVerschluesseln_Click();
    QVERIFY(f.g.encrypted());
    QVERIFY(f.g.Modified);
    f.commands.MDSpeichern_Click();
    QVERIFY(!f.g.Modified);
    QFile saved(file);
    QVERIFY(saved.open(QIODevice::ReadOnly));
    const QByteArray bytes = saved.readAll();
    QVERIFY(isSealedDocument(bytes));
    // Neither the sealed file nor any temporary file holds the text "Name1" of the first person's
    // surname.
    QVERIFY(!bytes.contains("Name1"));
    for (const QString& name : f.tempEntries()) {
      QFile t(QDir(f.temp).filePath(name));
      QVERIFY(t.open(QIODevice::ReadOnly));
      QVERIFY2(!t.readAll().contains("Name1"), qPrintable(name));
    }

    // Reopened from the recent-file list with the passphrase.
    f.prompts.passphrases = {QStringLiteral("geheim")};
    // Reopening from the first recent entry asks for the passphrase again and reads both persons.
    f.commands.mnuDateiListe_Click(0);
    QVERIFY(f.g.encrypted());
    QCOMPARE(f.g.PersonCount(), 2);

    const int asked = f.prompts.asked.size();
    // An empty passphrase asks, with Yes and No, whether to remove the encryption: No keeps it,
    // Yes removes it.
    f.prompts.passphrases = {QString()};
    f.prompts.answers = {PromptAnswer::No};
    f.commands.MDVerschluesseln_Click();
    QCOMPARE(f.prompts.asked.size(), asked + 1);
    QCOMPARE(f.prompts.asked.last().buttons, PromptButtons::YesNo);
    QVERIFY(f.g.encrypted());
    f.prompts.passphrases = {QString()};
    f.prompts.answers = {PromptAnswer::Yes};
    f.commands.MDVerschluesseln_Click();
    QVERIFY(!f.g.encrypted());
    // Undo cannot make the plain document look saved while the file is sealed.
    QVERIFY(f.g.Modified);
    f.g.history.undo(f.g);
    QVERIFY(f.g.Modified);
    f.commands.MDSpeichern_Click();
    // Saved after removal, the file is plain again and parses with its two persons.
    QCOMPARE(personsIn(file), 2);
  }
};
KINSCRIBE_TEST(PreferencesTest)

#include "document_commands_test.moc"
