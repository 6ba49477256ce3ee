// Recovery copies across editors: an editor process is killed with unsaved
// work, the next start offers it back (restore or discard); a running
// editor's copy is left alone; a damaged copy is reported and kept aside.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <csignal>
#include <ctime>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "commands/document_commands.h"
#include "commands/layout_commands.h"
#include "commands/recovery_keeper.h"
#include "document/filter.h"
#include "files/temp_files.h"
#include "files/document_file.h"
#include "files/encrypted_document.h"
#include "fixtures.h"
#include "platform/settings_store.h"
#include "scripted_prompts.h"
#include "test_registry.h"

namespace {

// One editor: the document commands with recovery in `state`, started.
struct Editor {
  MemorySettingsStore settings;
  ScriptedPrompts prompts;
  Genogram g;
  DocumentCommands commands{g, prompts, settings};
  explicit Editor(const QString& state, const QString& program, QList<PromptAnswer> answers = {}) {
    g.programFolder = program;
    settings.values.insert(QStringLiteral("Sprache/Sprache"), QStringLiteral("Deutsch"));
    prompts.answers = answers;
    commands.enableRecovery(state);
  }
  // Steps enough for a copy (one every 20 steps), each adding a person.
  void edit(int steps) {
    for (int i = 0; i < steps; ++i) {
      UndoStep s(g, QStringLiteral("Person"));
      g.CurrentPerson = makePerson(100 + g.PersonCount(), i * 500, 700, QStringLiteral("Neu%1").arg(i));
      g.PersonUebertragen(g.PersonCount() + 1);
      g.Modified = true;
    }
    commands.recovery()->waitForWriting();
  }
};

// Runs `work` in a child process, which then waits for a byte on the pipe
// (or dies of SIGKILL); returns the child's pid and the pipe's write end.
// The child writes the document it holds to `out` before waiting.
pid_t runEditorProcess(const QString& state, const QString& program, const QString& out, int* release,
                       const QString& passphrase = {}) {
  int fds[2];
  if (::pipe(fds) != 0) return -1;
  int ready[2];
  if (::pipe(ready) != 0) return -1;
  const pid_t pid = ::fork();
  if (pid == 0) {
    ::close(fds[1]);
    ::close(ready[0]);
    qputenv("TMPDIR", QFile::encodeName(program));
    {
      Editor e(state, program);
      e.commands.Form_Load({});
      // A saved document, then unsaved work on it.
      const QString path = QDir(program).filePath(QStringLiteral("familie.kns"));
      if (!passphrase.isEmpty()) e.g.key = DocumentKey::create(passphrase);
      DateiSpeichern(e.g, path);
      e.edit(RecoveryKeeper::kStepsBetweenCopies);
      QFile f(out);
      f.open(QIODevice::WriteOnly);
      f.write(serializeDocument(e.g));
      f.close();
      char c = 1;
      (void)!::write(ready[1], &c, 1);
      (void)!::read(fds[0], &c, 1);
      // Ends like a crash: nothing cleaned up.
      ::raise(SIGKILL);
    }
    ::_exit(0);
  }
  ::close(fds[0]);
  ::close(ready[1]);
  char c = 0;
  (void)!::read(ready[0], &c, 1);
  ::close(ready[0]);
  *release = fds[1];
  return pid;
}

void killEditor(pid_t pid, int release) {
  ::kill(pid, SIGKILL);
  ::close(release);
  int status = 0;
  ::waitpid(pid, &status, 0);
}

QByteArray fileBytes(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Records the transfers the start-up hands to the window.
struct TransferRecorder : StartupHost {
  QStringList transfers;
  void runTransfer(const QString& path) override { transfers << path; }
};

// An editor that saved the small family under program/familie.kns, added
// persons without saving and ended without cleaning up; its copy is left.
QString leaveCopyBehind(const QString& state, const QString& program) {
  const QString path = QDir(program).filePath(QStringLiteral("familie.kns"));
  Editor e(state, program);
  e.commands.Form_Load({});
  buildSmallFamily(e.g);
  DateiSpeichern(e.g, path);
  e.edit(RecoveryKeeper::kStepsBetweenCopies);
  return path;  // no Form_Unload: the copy stays as after a crash
}

QStringList copiesIn(const QString& state) {
  return QDir(state).entryList({QStringLiteral("*.kns"), QStringLiteral("*.note")}, QDir::Files, QDir::Name);
}

}  // namespace

class RecoveryTest : public QObject {
  Q_OBJECT
 private slots:
  void initTestCase() { newKeyParams() = {1, 8 * 1024}; }

  void killedEditorIsOfferedBackAndRestored() {
    QTemporaryDir dir;
    const QString state = dir.filePath(QStringLiteral("state/kinscribe/recovery"));
    const QString program = dir.filePath(QStringLiteral("program"));
    QDir().mkpath(program);
    const QString expected = dir.filePath(QStringLiteral("expected.kns"));
    int release = -1;
    const pid_t pid = runEditorProcess(state, program, expected, &release);
    QVERIFY(pid > 0);
    QCOMPARE(copiesIn(state).size(), 2);  // the copy and its note
    struct stat folder {};
    QCOMPARE(::stat(QFile::encodeName(state).constData(), &folder), 0);
    QCOMPARE(folder.st_mode & 0777, 0700u);
    for (const QString& name : copiesIn(state)) {
      struct stat st {};
      QCOMPARE(::stat(QFile::encodeName(QDir(state).filePath(name)).constData(), &st), 0);
      QCOMPARE(st.st_mode & 0777, 0600u);
    }

    {
      // While that editor runs, another one starts and leaves its copy alone.
      Editor second(state, program);
      QVERIFY(second.commands.Form_Load({}));
      QVERIFY(second.prompts.asked.isEmpty());
      QCOMPARE(second.g.PersonCount(), 0);
      second.commands.Form_Unload();
    }
    QCOMPARE(copiesIn(state).size(), 2);

    killEditor(pid, release);
    Editor next(state, program, {PromptAnswer::Yes});
    QVERIFY(next.commands.Form_Load({}));
    QCOMPARE(next.prompts.asked.size(), 1);
    const PromptMessage& offer = next.prompts.asked[0];
    QCOMPARE(offer.buttons, PromptButtons::YesNo);
    QVERIFY2(offer.text.contains(QDir(program).filePath(QStringLiteral("familie.kns"))), qPrintable(offer.text));
    QCOMPARE(serializeDocument(next.g), fileBytes(expected));
    QCOMPARE(next.g.PersonCount(), RecoveryKeeper::kStepsBetweenCopies);
    QVERIFY(next.g.Modified);
    QCOMPARE(next.g.documentPath(), QDir(program).filePath(QStringLiteral("familie.kns")));
    // The old copy gave way to this editor's own.
    const QStringList now = copiesIn(state);
    QCOMPARE(now.size(), 2);
    QVERIFY(now[0].startsWith(next.commands.recovery()->copies().ownId()));
    // A save removes it; so does a clean end.
    QVERIFY(DateiSpeichern(next.g, next.g.documentPath()));
    QVERIFY(copiesIn(state).isEmpty());
    next.edit(RecoveryKeeper::kStepsBetweenCopies);
    QCOMPARE(copiesIn(state).size(), 2);
    next.commands.Form_Unload();
    QVERIFY(copiesIn(state).isEmpty());
  }

  // The copy of an encrypted document is sealed with its key, its note names
  // no file; restoring asks for the passphrase, and wrong answers keep it.
  void encryptedDocumentsCopyIsSealed() {
    QTemporaryDir dir;
    const QString state = dir.filePath(QStringLiteral("recovery"));
    const QString program = dir.filePath(QStringLiteral("program"));
    QDir().mkpath(program);
    const QString expected = dir.filePath(QStringLiteral("expected.kns"));
    int release = -1;
    const pid_t pid = runEditorProcess(state, program, expected, &release, QStringLiteral("Dürer 1471"));
    QVERIFY(pid > 0);
    killEditor(pid, release);
    const QStringList files = copiesIn(state);
    QCOMPARE(files.size(), 2);
    for (const QString& name : files) {
      const QByteArray bytes = fileBytes(QDir(state).filePath(name));
      for (const char* secret : {"Neu0", "Neu19", "familie", "Titel"})
        QVERIFY2(!bytes.contains(secret), qPrintable(name + QStringLiteral(": ") + QLatin1String(secret)));
    }
    QVERIFY(isSealedDocument(fileBytes(QDir(state).filePath(files[0]))));

    {
      // Three wrong answers: nothing restored, the copy kept for later.
      Editor wrong(state, program);
      wrong.prompts.passphrases = {QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")};
      QVERIFY(wrong.commands.Form_Load({}));
      QCOMPARE(wrong.prompts.passphraseQuestions.size(), 3);
      QCOMPARE(wrong.g.PersonCount(), 0);
      QVERIFY(!wrong.g.encrypted());
      wrong.commands.Form_Unload();
    }
    QCOMPARE(copiesIn(state).size(), 2);

    Editor next(state, program, {PromptAnswer::Yes});
    next.prompts.passphrases = {QStringLiteral("Dürer 1471")};
    QVERIFY(next.commands.Form_Load({}));
    QCOMPARE(next.prompts.passphraseQuestions.size(), 1);
    QCOMPARE(next.prompts.asked.size(), 1);
    QVERIFY2(next.prompts.asked[0].text.contains(QDir(program).filePath(QStringLiteral("familie.kns"))),
             qPrintable(next.prompts.asked[0].text));
    // The passphrase question names the copy's time as the offer does.
    const QString time =
        QRegularExpression(QStringLiteral("\\d{2}\\.\\d{2}\\.\\d{2} \\d{2}:\\d{2}")).match(next.prompts.asked[0].text).captured();
    QVERIFY2(!time.isEmpty(), qPrintable(next.prompts.asked[0].text));
    QVERIFY2(next.prompts.passphraseQuestions[0].text.contains(time), qPrintable(next.prompts.passphraseQuestions[0].text));
    QCOMPARE(serializeDocument(next.g), fileBytes(expected));
    QVERIFY(next.g.encrypted());
    // This editor's own copy is sealed too, and a save keeps the document encrypted.
    for (const QString& name : copiesIn(state))
      QVERIFY(!fileBytes(QDir(state).filePath(name)).contains("Neu0"));
    QVERIFY(DateiSpeichern(next.g, next.g.documentPath()));
    QVERIFY(isSealedDocument(fileBytes(next.g.documentPath())));
    next.commands.Form_Unload();
  }

  void discardRemovesTheCopy() {
    QTemporaryDir dir;
    const QString state = dir.filePath(QStringLiteral("recovery"));
    const QString program = dir.filePath(QStringLiteral("program"));
    QDir().mkpath(program);
    int release = -1;
    const pid_t pid = runEditorProcess(state, program, dir.filePath(QStringLiteral("x.kns")), &release);
    QVERIFY(pid > 0);
    killEditor(pid, release);
    Editor next(state, program, {PromptAnswer::No});
    QVERIFY(next.commands.Form_Load({}));
    QCOMPARE(next.prompts.asked.size(), 1);
    QCOMPARE(next.g.PersonCount(), 0);
    QVERIFY(!next.g.Modified);
    QVERIFY(copiesIn(state).isEmpty());
    QVERIFY(QDir(state).entryList({QStringLiteral("*.lock")}, QDir::Files).size() <= 1);  // only its own
    next.commands.Form_Unload();
    Editor third(state, program);
    QVERIFY(third.commands.Form_Load({}));
    QVERIFY(third.prompts.asked.isEmpty());
    third.commands.Form_Unload();
  }

  void damagedCopyIsReportedAndKeptAside() {
    QTemporaryDir dir;
    const QString state = dir.filePath(QStringLiteral("recovery"));
    const QString program = dir.filePath(QStringLiteral("program"));
    QDir().mkpath(state);
    QDir().mkpath(program);
    const QByteArray damaged = QByteArray("Kinscribe") + QByteArray(40, '\xff');
    {
      QFile f(QDir(state).filePath(QStringLiteral("4242-1.kns")));
      QVERIFY(f.open(QIODevice::WriteOnly));
      f.write(damaged);
      QFile n(QDir(state).filePath(QStringLiteral("4242-1.note")));
      QVERIFY(n.open(QIODevice::WriteOnly));
      n.write("/home/x/familie.kns\n2026-01-02T03:04:05\n");
    }
    Editor next(state, program, {PromptAnswer::Ok});
    QVERIFY(next.commands.Form_Load({}));
    QCOMPARE(next.prompts.asked.size(), 1);
    const PromptMessage& m = next.prompts.asked[0];
    QCOMPARE(m.icon, PromptIcon::Warning);
    QVERIFY2(m.text.contains(QStringLiteral("beschädigt")) && m.text.contains(QStringLiteral("/home/x/familie.kns")),
             qPrintable(m.text));
    const QString kept = QDir(state).filePath(QStringLiteral("damaged/4242-1.kns"));
    QVERIFY2(m.text.contains(kept), qPrintable(m.text));
    QCOMPARE(fileBytes(kept), damaged);
    QVERIFY(copiesIn(state).isEmpty());
    QCOMPARE(next.g.PersonCount(), 0);
    next.commands.Form_Unload();
  }

  // A copy taken while the filter greys persons still holds every person,
  // partnership and parenthood: restored, it is the whole document.
  void copyUnderTheFilterHoldsEverything() {
    QTemporaryDir dir;
    const QString state = dir.filePath(QStringLiteral("recovery"));
    const QString program = dir.filePath(QStringLiteral("program"));
    QDir().mkpath(program);
    QByteArray full;
    {
      Editor e(state, program);
      e.commands.Form_Load({});
      buildSmallFamily(e.g);
      QVERIFY(DateiSpeichern(e.g, QDir(program).filePath(QStringLiteral("familie.kns"))));
      e.edit(3);
      e.g.CentralPerson = 3;
      full = serializeDocument(e.g);
      MOFilter_Click(e.g, e.prompts, [&e](const QString& label) {
        e.g.filterAncestorGenerations = e.g.filterDescendantGenerations = 1;
        return label;
      });
      QVERIFY(e.g.filterActive);
      QCOMPARE(e.g.store.persons.at(1).Dimmed.toLong(), 1);
      e.commands.recovery()->writeNow();
      e.commands.recovery()->waitForWriting();
    }
    Editor next(state, program, {PromptAnswer::Yes});
    QVERIFY(next.commands.Form_Load({}));
    QCOMPARE(next.g.PersonCount(), 7);
    QCOMPARE(next.g.PartnershipCount(), 1);
    QCOMPARE(next.g.ParenthoodCount(), 2);
    QCOMPARE(serializeDocument(next.g), full);
    next.commands.Form_Unload();
  }

  // A restored copy does not swallow the command line: the caller's own
  // document stays restored and is saved back to the caller's file; another
  // document or a transfer comes after the restored work was offered for saving.
  void restoreKeepsTheCommandLine_data() {
    QTest::addColumn<QString>("kind");
    QTest::addColumn<int>("persons");
    QTest::addColumn<int>("questions");
    QTest::newRow("caller, same file") << "/D same" << 4 + RecoveryKeeper::kStepsBetweenCopies << 1;
    QTest::newRow("caller, other file") << "/D other" << 1 << 2;
    QTest::newRow("transfer") << "/T" << 0 << 2;
  }
  void restoreKeepsTheCommandLine() {
    QFETCH(QString, kind);
    QFETCH(int, persons);
    QFETCH(int, questions);
    QTemporaryDir dir;
    const QString state = dir.filePath(QStringLiteral("recovery"));
    const QString program = dir.filePath(QStringLiteral("program"));
    QDir().mkpath(program);
    const QString path = leaveCopyBehind(state, program);
    const QString other = dir.filePath(QStringLiteral("andere.kns"));
    {
      Genogram o;
      o.CurrentPerson = makePerson(1, 0, 0, QStringLiteral("Andere"));
      o.PersonUebertragen(1);
      QVERIFY(DateiSpeichern(o, other));
    }
    const QString transfer = dir.filePath(QStringLiteral("familie.txt"));
    QStringList args;
    if (kind == "/D same") args = {"/D", path};
    if (kind == "/D other") args = {"/D", other};
    if (kind == "/T") args = {"/T", transfer};
    // Restore, then keep the restored work unsaved when asked.
    Editor next(state, program, {PromptAnswer::Yes, PromptAnswer::No});
    TransferRecorder host;
    next.commands.setHost(&host);
    QVERIFY(next.commands.Form_Load(args));
    QCOMPARE(next.prompts.asked.size(), questions);
    if (questions > 1) QVERIFY2(next.prompts.asked[1].text.contains(QStringLiteral("geändert")), qPrintable(next.prompts.asked[1].text));
    QCOMPARE(next.g.PersonCount(), persons);
    if (kind == "/T") {
      QCOMPARE(host.transfers, QStringList{transfer});
    } else {
      const QString caller = kind == "/D same" ? path : other;
      QVERIFY(next.g.callerMode());
      QCOMPARE(QDir(next.g.CallerFolder).filePath(next.g.CallerFileName), caller);
      next.g.Title.Text = QStringLiteral("Zurück an den Aufrufer");
      next.g.Modified = true;
      next.commands.MDSpeichern_Click();
      QVERIFY(!next.g.Modified);
      Genogram back;
      QVERIFY(DateiOeffnen(back, caller));
      QCOMPARE(back.PersonCount(), persons);
      QCOMPARE(back.Title.Text, QStringLiteral("Zurück an den Aufrufer"));
    }
    next.commands.Form_Unload();
  }

  // The offer speaks the interface language, its date included.
  void offerInTheInterfaceLanguage_data() {
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("date");
    QTest::newRow("German") << "Deutsch" << "Wiederherstellen" << "nicht ordnungsgemäß beendet"
                            << "\\d{2}\\.\\d{2}\\.\\d{2} \\d{2}:\\d{2}";
    QTest::newRow("English") << "Englisch" << "Restore" << "was not closed properly"
                             << "\\d{2}/\\d{2}/\\d{4} \\d{2}:\\d{2}";  // day first, as the editor writes dates
  }
  void offerInTheInterfaceLanguage() {
    QFETCH(QString, language);
    QFETCH(QString, caption);
    QFETCH(QString, text);
    QFETCH(QString, date);
    QTemporaryDir dir;
    const QString state = dir.filePath(QStringLiteral("recovery"));
    const QString program = dir.filePath(QStringLiteral("program"));
    QDir().mkpath(program);
    leaveCopyBehind(state, program);
    Editor next(state, program, {PromptAnswer::No});
    next.settings.values.insert(QStringLiteral("Sprache/Sprache"), language);
    QVERIFY(next.commands.Form_Load({}));
    setLanguage(Language::German);
    QCOMPARE(next.prompts.asked.size(), 1);
    const PromptMessage& offer = next.prompts.asked[0];
    QCOMPARE(offer.caption, caption);
    QVERIFY2(offer.text.contains(text), qPrintable(offer.text));
    QVERIFY2(offer.text.contains(QRegularExpression(date)), qPrintable(offer.text));
    next.commands.Form_Unload();
  }

  // The temporary files of editors that ended without cleaning up are gone
  // at the next start; those of a running editor and one being made stay.
  void staleTemporaryFilesAreRemovedAtStart() {
    QTemporaryDir dir;
    const QString temp = dir.filePath(QStringLiteral("tmp"));
    const QString program = dir.filePath(QStringLiteral("program"));
    QDir().mkpath(temp);
    QDir().mkpath(program);
    const QByteArray oldTemp = qgetenv("TMPDIR");
    qputenv("TMPDIR", QFile::encodeName(temp));
    TemporaryFiles running;
    int error = 0;
    QVERIFY(running.create(temp, &error));
    auto age = [](const QString& path) {
      const struct timespec times[2] = {{0, UTIME_OMIT}, {::time(nullptr) - 3600, 0}};
      return ::utimensat(AT_FDCWD, QFile::encodeName(path).constData(), times, 0) == 0;
    };
    QStringList stale, kept{running.storePath(), running.copyBufferPath()};
    for (const char* name : {"~kns7.tmp", "~kopy7.tmp", "~kns12.tmp"}) {
      QFile f(QDir(temp).filePath(QString::fromLatin1(name)));
      QVERIFY(f.open(QIODevice::WriteOnly));
      f.write("Klientendaten");
      f.close();
      (QString::fromLatin1(name) == "~kns12.tmp" ? kept : stale) << f.fileName();
    }
    for (const QString& p : stale + QStringList{running.storePath(), running.copyBufferPath()}) QVERIFY(age(p));
    {
      Editor e(temp, program);
      QVERIFY(e.commands.Form_Load({}));
      for (const QString& p : stale) QVERIFY2(!QFileInfo::exists(p), qPrintable(p));
      for (const QString& p : kept) QVERIFY2(QFileInfo::exists(p), qPrintable(p));
      e.commands.Form_Unload();
    }
    qputenv("TMPDIR", oldTemp);
    if (oldTemp.isEmpty()) qunsetenv("TMPDIR");
  }

  // While the document is modified, the keeper's timer takes a copy even
  // after fewer steps than a copy needs otherwise; the timer runs every 30
  // seconds at most. The test fires it instead of waiting.
  void timerTakesCopiesBetweenSteps() {
    QTemporaryDir dir;
    const QString state = dir.filePath(QStringLiteral("recovery"));
    const QString program = dir.filePath(QStringLiteral("program"));
    QDir().mkpath(program);
    Editor e(state, program);
    QVERIFY(e.commands.Form_Load({}));
    RecoveryKeeper* keeper = e.commands.recovery();
    auto* timer = keeper->findChild<QTimer*>(QStringLiteral("recoveryTimer"));
    QVERIFY(timer);
    QVERIFY(timer->isActive());
    QVERIFY(!timer->isSingleShot());
    QVERIFY2(timer->interval() > 0 && timer->interval() <= 30000, qPrintable(QString::number(timer->interval())));
    auto fire = [&] {
      QVERIFY(QMetaObject::invokeMethod(timer, "timeout"));
      keeper->waitForWriting();
    };
    const QString copy = keeper->copies().copyPath(keeper->copies().ownId());
    fire();
    QVERIFY(copiesIn(state).isEmpty());  // nothing to keep yet
    e.edit(1);
    QVERIFY(copiesIn(state).isEmpty());  // one step takes no copy by itself
    fire();
    QCOMPARE(copiesIn(state).size(), 2);
    QCOMPARE(fileBytes(copy), serializeDocument(e.g));
    e.edit(2);
    fire();
    QCOMPARE(fileBytes(copy), serializeDocument(e.g));
    QCOMPARE(e.g.PersonCount(), 3);
    // Saved: the copy goes, and the timer takes no new one.
    QVERIFY(DateiSpeichern(e.g, dir.filePath(QStringLiteral("gespeichert.kns"))));
    fire();
    QVERIFY(copiesIn(state).isEmpty());
    e.commands.Form_Unload();
  }

  // Two copies left over: the newer one is offered first; the older one
  // waits for the next start.
  void newerLeftoverIsOfferedFirst() {
    QTemporaryDir dir;
    const QString state = dir.filePath(QStringLiteral("recovery"));
    const QString program = dir.filePath(QStringLiteral("program"));
    QDir().mkpath(state);
    QDir().mkpath(program);
    auto leave = [&](const QString& id, const QString& path, const char* time, const QString& surname) {
      Genogram g;
      g.CurrentPerson = makePerson(1, 0, 0, surname);
      g.PersonUebertragen(1);
      QFile copy(QDir(state).filePath(id + QStringLiteral(".kns")));
      QVERIFY(copy.open(QIODevice::WriteOnly));
      copy.write(serializeDocument(g));
      QFile note(QDir(state).filePath(id + QStringLiteral(".note")));
      QVERIFY(note.open(QIODevice::WriteOnly));
      note.write(path.toUtf8() + '\n' + time + '\n');
    };
    // The older one comes first by name.
    leave(QStringLiteral("1111-1"), QStringLiteral("/home/x/alt.kns"), "2026-01-05T09:00:00", QStringLiteral("Alt"));
    leave(QStringLiteral("2222-1"), QStringLiteral("/home/x/neu.kns"), "2026-02-07T16:30:00", QStringLiteral("Neu"));
    {
      Editor next(state, program, {PromptAnswer::Yes});
      QVERIFY(next.commands.Form_Load({}));
      QCOMPARE(next.prompts.asked.size(), 1);
      QVERIFY2(next.prompts.asked[0].text.contains(QStringLiteral("/home/x/neu.kns")),
               qPrintable(next.prompts.asked[0].text));
      QCOMPARE(next.g.store.persons.at(1).Surname, QStringLiteral("Neu"));
      QCOMPARE(next.g.documentPath(), QStringLiteral("/home/x/neu.kns"));
      next.commands.Form_Unload();
    }
    Editor later(state, program, {PromptAnswer::Yes});
    QVERIFY(later.commands.Form_Load({}));
    QCOMPARE(later.prompts.asked.size(), 1);
    QVERIFY(later.prompts.asked[0].text.contains(QStringLiteral("/home/x/alt.kns")));
    QCOMPARE(later.g.store.persons.at(1).Surname, QStringLiteral("Alt"));
    later.commands.Form_Unload();
  }

  void folderFollowsXdgStateHome() {
    const QByteArray old = qgetenv("XDG_STATE_HOME");
    qputenv("XDG_STATE_HOME", "/tmp/state-here");
    QCOMPARE(recoveryFolder(), QStringLiteral("/tmp/state-here/kinscribe/recovery"));
    qputenv("XDG_STATE_HOME", "relative/path");
    QCOMPARE(recoveryFolder(), QDir::home().filePath(QStringLiteral(".local/state/kinscribe/recovery")));
    qunsetenv("XDG_STATE_HOME");
    QCOMPARE(recoveryFolder(), QDir::home().filePath(QStringLiteral(".local/state/kinscribe/recovery")));
    if (!old.isEmpty()) qputenv("XDG_STATE_HOME", old);
  }
};

KINSCRIBE_TEST(RecoveryTest)
#include "recovery_test.moc"
