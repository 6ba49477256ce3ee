// Undo and redo through the journal: random edits made with the editing
// operations on generated documents are taken back to the byte, Modified
// follows the saved state, the filter's marks stay a view.
#include <QTemporaryDir>
#include <QtTest>
#include <random>

#include "commands/document_commands.h"
#include "editing_fixtures.h"
#include "files/document_file.h"
#include "genogram_generator.h"
#include "platform/settings_store.h"
#include "scripted_prompts.h"
#include "test_registry.h"

namespace {

// Everything a step may change: the file's bytes (records, title block,
// layout, index person, view values) and the next free Ids, which the file
// does not hold.
QByteArray state(const Genogram& g) {
  QByteArray s = serializeDocument(g);
  const DocumentFields f = DocumentFields::of(g);
  for (const Variant* v : {&f.NextPersonId, &f.NextPartnershipId, &f.NextParenthoodId, &f.NextCommentId})
    s += v->toString().toUtf8() + '|';
  return s;
}

// One random user action through the real operations, as its own step.
class RandomEditor {
 public:
  RandomEditor(Genogram& g, unsigned seed) : g_(g), e_(g, &host_), rng_(seed) {}

  void edit() {
    UndoStep step(g_, QStringLiteral("edit"));
    const int persons = g_.PersonCount();
    switch (pick(12)) {
      case 0:
      case 1: {  // move a person, the copies in its partnerships and child lines follow
        if (!persons) break;
        const int slot = 1 + pick(persons);
        g_.CurrentPerson = g_.store.persons.at(slot);
        g_.CurrentPerson.X += pick(2000) - 1000;
        g_.CurrentPerson.Y += pick(2000) - 1000;
        g_.PersonUebertragen(slot);
        e_.BeziehungenNachfuehren(g_.CurrentPerson);
        e_.ElternschaftenNachfuehren(g_.CurrentPerson);
        g_.Modified = true;
        break;
      }
      case 2: {  // delete a person with its dependants
        if (!persons) break;
        e_.sel.FocusKind = QStringLiteral("Person");
        e_.sel.FocusNumber = qint16(1 + pick(persons));
        e_.BLoeschen_Click();
        break;
      }
      case 3: {  // a new person
        addPerson(e_, pick(20000), pick(20000), quint8(1 + pick(2)), QStringLiteral("Neu%1").arg(pick(99)));
        break;
      }
      case 4: {  // a couple, then maybe a child of it
        if (persons < 3) break;
        const PersonRecord a = g_.store.persons.at(1 + pick(persons));
        const PersonRecord b = g_.store.persons.at(1 + pick(persons));
        if (a.Id == b.Id) break;
        const PartnershipRecord p = marry(e_, a, b);
        const PersonRecord c = g_.store.persons.at(1 + pick(persons));
        if (c.Id != a.Id && c.Id != b.Id) addChild(e_, c, p.Id.toLong());
        break;
      }
      case 5: {  // delete everything inside a rectangle
        if (!persons) break;
        const PersonRecord& p = g_.store.persons.at(1 + pick(persons));
        e_.sel.FocusKind = QStringLiteral("Auswahl2");
        e_.markers.PersonSymbol = {true, QRectF(p.X - 1500, p.Y - 1500, 3000 + pick(3000), 3000), false,
                                   false, true};
        e_.deleteInsideSelection();
        break;
      }
      case 6: {  // delete a partnership with its child lines
        if (!g_.PartnershipCount()) break;
        e_.sel.FocusKind = QStringLiteral("Beziehung");
        e_.sel.FocusNumber = qint16(1 + pick(g_.PartnershipCount()));
        g_.CurrentPartnership = g_.store.partnerships.at(e_.sel.FocusNumber);
        e_.BBLoeschen_Click();
        break;
      }
      case 7: {  // a comment and a free line
        g_.CurrentComment = CommentRecord{};
        g_.CurrentComment.Id = g_.store.NextCommentId;
        g_.store.NextCommentId = Variant::counter(g_.store.NextCommentId.toLong() + 1);
        g_.CurrentComment.X = Variant::real(pick(9000));
        g_.CurrentComment.Y = Variant::real(pick(9000));
        g_.CurrentComment.Text = QStringLiteral("Notiz äöü €");
        g_.CurrentComment.Font = g_.layout.TitleFont;
        g_.TextUebertragen(g_.CommentCount() + 1);
        g_.CurrentLine = LineRecord{};
        g_.CurrentLine.Points = {QPoint(pick(500), pick(500)), QPoint(pick(900), pick(900))};
        g_.LinieUebertragen(g_.LineCount() + 1);
        break;
      }
      case 8: {  // remove a comment or line the way their dialogs do
        if (g_.LineCount()) g_.store.lines.remove(1 + pick(g_.LineCount()));
        if (g_.CommentCount()) g_.store.comments.remove(1 + pick(g_.CommentCount()));
        break;
      }
      case 9: {  // the document's other fields, assigned directly
        g_.Title.Text = QStringLiteral("Titel %1").arg(pick(1000));
        g_.Author.X = Variant::real(pick(5000));
        if (persons) g_.CentralPerson = qint16(1 + pick(persons));
        g_.ZoomSetting = Variant::real(0.5 + pick(10) / 10.0);
        g_.SymbolScale = Variant::real(1 + pick(20) / 10.0);
        break;
      }
      case 10: {  // the layout
        g_.layout.GridSize = 50 + pick(300);
        g_.layout.PartnerLineBelow = pick(2) ? kTrue : kFalse;
        g_.layout.Features[std::size_t(pick(8))].Label = QStringLiteral("Merkmal %1").arg(pick(50));
        break;
      }
      case 11: {  // a group move through mutable iteration
        for (PersonRecord& p : g_.store.persons.editAll())
          if (p.X < 5000) p.X += 15;
        break;
      }
    }
  }

 private:
  int pick(int n) { return int(rng_() % unsigned(n)); }
  Genogram& g_;
  ScriptedEditingHost host_;
  Editing e_;
  std::mt19937 rng_;
};

}  // namespace

class UndoTest : public QObject {
  Q_OBJECT
 private slots:
  // Every step undone gives the state before it, byte for byte; every step
  // redone the state after it.
  void undoAndRedoAllTheWay_data() {
    QTest::addColumn<int>("persons");
    QTest::addColumn<unsigned>("seed");
    QTest::newRow("small") << 30 << 1u;
    QTest::newRow("medium") << 300 << 7u;
    QTest::newRow("other seed") << 300 << 23u;
  }
  void undoAndRedoAllTheWay() {
    QFETCH(int, persons);
    QFETCH(unsigned, seed);
    Genogram g;
    generateGenogram(g, persons, seed);
    g.history.clear(g);
    RandomEditor ed(g, seed);
    QList<QByteArray> states{state(g)};
    for (int i = 0; i < 120; ++i) {
      ed.edit();
      if (state(g) != states.last()) states << state(g);
    }
    QVERIFY(states.size() > 60);
    QCOMPARE(g.history.stepCount(), states.size() - 1);
    for (int i = states.size() - 2; i >= 0; --i) {
      QVERIFY(g.history.undo(g));
      QVERIFY2(state(g) == states[i], qPrintable(QStringLiteral("after undoing to %1").arg(i)));
    }
    QVERIFY(!g.history.undo(g));
    for (int i = 1; i < states.size(); ++i) {
      QVERIFY(g.history.redo(g));
      QVERIFY2(state(g) == states[i], qPrintable(QStringLiteral("after redoing to %1").arg(i)));
    }
    QVERIFY(!g.history.redo(g));
  }

  // Undo, redo and new edits in any order: a new edit drops what could have
  // been redone, and every state stays reachable exactly.
  void interleavedWithNewEdits() {
    for (unsigned seed : {3u, 11u}) {
      Genogram g;
      generateGenogram(g, 200, seed);
      g.history.clear(g);
      RandomEditor ed(g, seed);
      std::mt19937 rng(seed);
      QList<QByteArray> states{state(g)};
      int at = 0;
      for (int i = 0; i < 400; ++i) {
        const unsigned r = rng() % 10;
        if (r < 3) {
          QCOMPARE(g.history.undo(g), at > 0);
          if (at > 0) --at;
        } else if (r < 5) {
          QCOMPARE(g.history.redo(g), at + 1 < states.size());
          if (at + 1 < states.size()) ++at;
        } else {
          ed.edit();
          if (state(g) != states[at]) {
            states.resize(at + 1);
            states << state(g);
            ++at;
          }
        }
        QVERIFY2(state(g) == states[at], qPrintable(QStringLiteral("seed %1 action %2").arg(seed).arg(i)));
      }
    }
  }

  // A command that writes without a step of its own is still taken back on
  // its own, and steps nest into the outermost one with the command's name.
  void stepsGroupAndName() {
    Genogram g;
    Editing e(g);
    {
      UndoStep window = UndoStep::fallback(g, QStringLiteral("Bearbeiten"));
      UndoStep command(g, QStringLiteral("Person verschieben"));
      addPerson(e, 100, 100);
      UndoStep inner(g, QStringLiteral("innen"));
      addPerson(e, 900, 100);
    }
    QCOMPARE(g.history.stepCount(), 1);
    QCOMPARE(g.history.undoName(), QStringLiteral("Person verschieben"));
    {
      UndoStep window = UndoStep::fallback(g, QStringLiteral("Titel"));
      g.Title.Text = QStringLiteral("Familie");
    }
    QCOMPARE(g.history.undoName(), QStringLiteral("Titel"));
    // Outside any step, then an undo: the loose change is what goes back.
    g.store.persons.edit(1).Surname = QStringLiteral("Lose");
    QVERIFY(g.history.undo(g));
    QCOMPARE(g.store.persons.at(1).Surname, QString());
    QCOMPARE(g.Title.Text, QStringLiteral("Familie"));
    // A step that changes nothing is no step.
    const int steps = g.history.stepCount();
    {
      UndoStep window(g, QStringLiteral("Zentrieren"));
      g.store.persons.edit(1).X += 0;
      for (PersonRecord& p : g.store.persons.editAll()) (void)p;
    }
    QCOMPARE(g.history.stepCount(), steps);
    QCOMPARE(g.history.redoName(), QString());
  }

  void modifiedFollowsTheSavedState() {
    QTemporaryDir dir;
    ScriptedPrompts prompts;
    Genogram g(&prompts);
    Editing e(g);
    auto edit = [&](double x) {
      UndoStep s(g);
      addPerson(e, x, 0);
      g.Modified = true;
    };
    edit(0);
    edit(1000);
    const QString path = dir.filePath(QStringLiteral("a.kns"));
    QVERIFY(DateiSpeichern(g, path));
    QVERIFY(!g.Modified);
    edit(2000);
    QVERIFY(g.history.undo(g));
    QVERIFY(!g.Modified);  // back at what the file holds
    QVERIFY(g.history.undo(g));
    QVERIFY(g.Modified);
    QVERIFY(g.history.redo(g));
    QVERIFY(!g.Modified);
    QVERIFY(g.history.redo(g));
    QVERIFY(g.Modified);
    // A new edit after undoing past the saved state puts that state out of reach.
    QVERIFY(g.history.undo(g));
    QVERIFY(g.history.undo(g));
    edit(3000);
    for (int i = 0; i < 3; ++i) {
      g.history.undo(g);
      QVERIFY(g.Modified);
    }
    // Opening a document starts without history.
    QVERIFY(DateiOeffnen(g, path));
    QVERIFY(!g.history.canUndo() && !g.history.canRedo());
    QCOMPARE(g.PersonCount(), 2);
    startNewDocument(g);
    QVERIFY(!g.history.canUndo());
  }

  // Sequences around the saved state: e = a new person as a step, s =
  // "Speichern", u / r = undo / redo. Modified says whether the document
  // differs from the file, and the question on close follows it.
  void modifiedAroundTheSavedState_data() {
    QTest::addColumn<QString>("actions");
    QTest::addColumn<bool>("modified");
    QTest::newRow("saved") << "e s" << false;
    QTest::newRow("undone after the save") << "e s u" << true;
    QTest::newRow("redone to the saved state") << "e s u r" << false;
    QTest::newRow("edit undone back to the saved state") << "e s e u" << false;
    QTest::newRow("edit undone and redone") << "e s e u r" << true;
    QTest::newRow("new edit after undoing past the save") << "e s u e" << true;
    QTest::newRow("that edit undone") << "e s u e u" << true;
    QTest::newRow("that edit undone and redone") << "e s u e u r" << true;
    QTest::newRow("all undone and redone") << "e e s u u r r" << false;
    QTest::newRow("saved twice, undone") << "e s e s u" << true;
    QTest::newRow("saved twice, undone and redone") << "e s e s u r" << false;
  }
  void modifiedAroundTheSavedState() {
    QFETCH(QString, actions);
    QFETCH(bool, modified);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("a.kns"));
    ScriptedPrompts prompts;
    MemorySettingsStore settings;
    Genogram g(&prompts);
    DocumentCommands commands(g, prompts, settings);
    Editing e(g);
    int persons = 0;
    for (const QString& a : actions.split(QLatin1Char(' '))) {
      if (a == QLatin1String("e")) {
        UndoStep s(g, QStringLiteral("Person"));
        addPerson(e, 1000.0 * ++persons, 0);
        g.Modified = true;
      } else if (a == QLatin1String("s")) {
        prompts.files = {path};  // the first save asks for the name
        commands.MDSpeichern_Click();
      } else if (a == QLatin1String("u")) {
        QVERIFY(g.history.undo(g));
      } else {
        QVERIFY(g.history.redo(g));
      }
    }
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(serializeDocument(g) != file.readAll(), modified);
    QCOMPARE(g.Modified, modified);
    prompts.answers = {PromptAnswer::Cancel};
    QCOMPARE(commands.Form_QueryUnload(), !modified);
    QCOMPARE(prompts.asked.size(), modified ? 1 : 0);
  }

  // Changes made outside any step are a step of their own once the next
  // step opens, and a save takes them into the saved state first.
  void looseChangesBecomeTheirOwnStep() {
    QTemporaryDir dir;
    ScriptedPrompts prompts;
    Genogram g(&prompts);
    Editing e(g);
    {
      UndoStep s(g, QStringLiteral("Person"));
      addPerson(e, 0, 0);
    }
    g.store.persons.edit(1).Surname = QStringLiteral("Lose");  // no step open
    {
      UndoStep s(g, QStringLiteral("Person"));
      addPerson(e, 1000, 0);
    }
    QVERIFY(g.history.undo(g));
    QCOMPARE(g.PersonCount(), 1);
    QCOMPARE(g.store.persons.at(1).Surname, QStringLiteral("Lose"));
    QVERIFY(g.history.undo(g));
    QCOMPARE(g.PersonCount(), 1);
    QCOMPARE(g.store.persons.at(1).Surname, QString());

    // Loose again, then saved: an edit after the save undone gives exactly
    // the saved document, unmodified.
    g.store.persons.edit(1).Surname = QStringLiteral("Gespeichert");
    g.Modified = true;
    const QString path = dir.filePath(QStringLiteral("a.kns"));
    QVERIFY(DateiSpeichern(g, path));
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray saved = file.readAll();
    {
      UndoStep s(g, QStringLiteral("Person"));
      addPerson(e, 2000, 0);
      g.Modified = true;
    }
    QVERIFY(g.history.undo(g));
    QCOMPARE(serializeDocument(g), saved);
    QVERIFY(!g.Modified);
    QVERIFY(g.history.undo(g));
    QCOMPARE(g.store.persons.at(1).Surname, QString());
    QVERIFY(g.Modified);
  }

  // The filter's marks are a view: setting them is no step, a record that
  // stays keeps its mark through undo, one that comes back comes back shown.
  void filterMarksStayAView() {
    ScriptedPrompts prompts;
    Genogram g(&prompts);
    Editing e(g);
    for (int i = 0; i < 4; ++i) addPerson(e, i * 1000, 0);
    g.history.clear(g);
    g.filterActive = true;
    {
      UndoStep filter(g, QStringLiteral("Filter"));
      for (PersonRecord& p : g.store.persons.editAll()) p.Dimmed = Variant::integer(p.X >= 2000 ? 1 : 0);
    }
    QVERIFY(!g.history.canUndo());
    {
      UndoStep move(g);
      g.store.persons.edit(3).X += 500;  // dimmed
    }
    QVERIFY(g.history.undo(g));
    QCOMPARE(g.store.persons.at(3).X, 2000.0);
    QCOMPARE(g.store.persons.at(3).Dimmed.toLong(), 1);
    QVERIFY(g.history.redo(g));
    QCOMPARE(g.store.persons.at(3).Dimmed.toLong(), 1);
    const qint32 id = g.store.persons.at(3).Id;
    {
      UndoStep del(g);
      e.sel.FocusKind = QStringLiteral("Person");
      e.sel.FocusNumber = 3;
      e.BLoeschen_Click();
    }
    // The last person (dimmed) moved into slot 3; the deleted one comes back
    // there, shown, and the other goes back to slot 4 with its mark.
    QCOMPARE(g.PersonCount(), 3);
    QVERIFY(g.history.undo(g));
    QCOMPARE(g.PersonCount(), 4);
    QCOMPARE(g.store.persons.at(3).Id, id);
    QCOMPARE(g.store.persons.at(3).Dimmed.toLong(), 0);
    QCOMPARE(g.store.persons.at(4).Dimmed.toLong(), 1);
    QCOMPARE(g.store.persons.at(1).Dimmed.toLong(), 0);
  }
};

KINSCRIBE_TEST(UndoTest)
#include "undo_test.moc"
