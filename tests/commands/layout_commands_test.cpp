// The filter command, the autoformats, the grid spacing text and taking an
// edited layout, without a window.
#include <QTest>

#include "commands/layout_commands.h"
#include "document/filter.h"
#include "files/document_file.h"
#include "fixtures.h"
#include "scripted_prompts.h"
#include "test_registry.h"

namespace {

// A window that records calls instead of drawing. Redraws counts redraw calls and autofilter keeps
// every value passed to autofilterEnabled, so tests can check how often, and with what, a command
// touched the window.
class RecordingWindow : public DocumentWindow {
 public:
  int redraws = 0;
  QList<bool> autofilter;
  void redraw() override { ++redraws; }
  void autofilterEnabled(bool enabled) override { autofilter << enabled; }
};

// Father 1, mother 2, children Paul 3 and Eva 4, a comment and a line.
struct Family {
  // Members are built in declaration order, so prompts and window exist before g receives their
  // addresses.
  ScriptedPrompts prompts;
  RecordingWindow window;
  Genogram g{&prompts, &window};
  Family() { buildSmallFamily(g); }
  // Returns the first names of persons whose Dimmed is 0, in store order; the filter tests read
  // what is shown from this.
  QStringList shownNames() const {
    QStringList out;
    for (const PersonRecord& p : g.store.persons)
      if (p.Dimmed.toLong() == 0) out << p.FirstName;
    return out;
  }
};

// The exact warning text expected when the filter is asked for without a central person; it is
// compared character for character.
const QString kNoIndexPerson = QStringLiteral(
    "Sie können nur dann einen Filter anwenden, wenn Sie zuvor eine Person als Zentralfigur "
    "markiert haben.\nKlicken Sie dazu mit der linken Maustaste auf eine Person, so daß diese "
    "grau unterlegt erscheint, und wählen Sie dann aus dem Menü 'Bearbeiten' den Eintrag 'Als "
    "Zentralfigur markieren'.");

}  // namespace

class LayoutCommandsTest : public QObject {
  Q_OBJECT
 private slots:
  // With no CentralPerson set, MOFilter_Click warns once and returns without calling the dialog
  // callback, turning the filter on or redrawing.
  void filterNeedsAnIndexPerson() {
    Family f;
    bool asked = false;
    // The callback plays the filter dialog: it gets the central person's label, and its return
    // value chooses the outcome.
    MOFilter_Click(f.g, f.prompts, [&](const QString& l) {
      asked = true;
      return l;
    });
    QVERIFY(!asked);
    QCOMPARE(f.prompts.asked.size(), 1);
    QCOMPARE(f.prompts.asked[0].text, kNoIndexPerson);
    QCOMPARE(f.prompts.asked[0].caption, QStringLiteral("Achtung:"));
    QCOMPARE(f.prompts.asked[0].icon, PromptIcon::Warning);
    QVERIFY(!f.g.filterActive);
    QCOMPARE(f.window.redraws, 0);
  }

  // OK applies, "Abbrechen" keeps the drawing (but the choices made stay),
  // "Filter aufheben" shows everything; none of them sets Modified.
  void filterDialogOutcomes() {
    Family f;
    // Person 3 is made central and given a birth date, so the label reads name and date.
    f.g.CentralPerson = 3;
    f.g.store.persons.edit(3).Born = Variant::string(QStringLiteral("4.5.1975"));
    QString label;
    // Returning the label unchanged applies the filter with the generation choices set inside the
    // callback: two up and one down.
    MOFilter_Click(f.g, f.prompts, [&](const QString& l) {
      label = l;
      f.g.filterAncestorGenerations = 2;
      f.g.filterDescendantGenerations = 1;
      return l;
    });
    QCOMPARE(label, QStringLiteral("Paul Müller, 4.5.1975"));
    QVERIFY(f.g.filterActive);
    QCOMPARE(f.shownNames(), QStringList({"Hans", "Anna", "Paul"}));
    QCOMPARE(f.window.redraws, 1);
    QCOMPARE(f.window.autofilter.last(), true);

    // An empty string cancels: shown persons and redraw count stay the same, yet
    // filterAncestorGenerations keeps the 1 set in the dialog.
    MOFilter_Click(f.g, f.prompts, [&](const QString&) {
      f.g.filterAncestorGenerations = 1;
      return QString();
    });
    QCOMPARE(f.shownNames(), QStringList({"Hans", "Anna", "Paul"}));
    QCOMPARE(f.g.filterAncestorGenerations, 1);
    QVERIFY(f.g.filterActive);
    QCOMPARE(f.window.redraws, 1);

    // The filterRemovedMarker answer turns the filter off, shows everyone again and redraws once
    // more.
    MOFilter_Click(f.g, f.prompts, [&](const QString&) { return filterRemovedMarker(); });
    QVERIFY(!f.g.filterActive);
    QCOMPARE(f.shownNames(), QStringList({"Hans", "Anna", "Paul", "Eva"}));
    QCOMPARE(f.window.redraws, 2);
    QVERIFY(!f.g.Modified);
  }

  // Saving a filtered document writes what is shown, reads it back and keeps
  // the filter on with both choices at "Alle Generationen".
  void filteredSaveEndToEnd() {
    Family f;
    f.g.CentralPerson = 4;  // Eva, alone with her parents
    f.g.filterActive = true;
    f.g.filterAncestorGenerations = 2;
    f.g.filterDescendantGenerations = 1;
    // DatenFiltern applies the filter directly, with no dialog.
    DatenFiltern(f.g);
    // A person added while the filter is on is shown until it is applied again.
    f.g.CurrentPerson = makePerson(50, 0, 5000, QStringLiteral("Neu"), QStringLiteral("Nora"));
    // PersonUebertragen is called with one past the current count, adding Nora as a new person.
    f.g.PersonUebertragen(f.g.PersonCount() + 1);
    QCOMPARE(f.shownNames(), QStringList({"Hans", "Anna", "Eva", "Nora"}));
    const QString path = tempFolder() + QStringLiteral("/gefiltert.kns");
    // After saving, the document holds only what was shown: 4 persons, one partnership,
    // parenthood, comment and line, with Eva still central. Both generation choices are back at 0,
    // the "Alle Generationen" setting.
    QVERIFY(DateiSpeichern(f.g, path));
    QCOMPARE(f.g.PersonCount(), 4);
    QCOMPARE(f.g.PartnershipCount(), 1);
    QCOMPARE(f.g.ParenthoodCount(), 1);
    QCOMPARE(f.g.CommentCount(), 1);
    QCOMPARE(f.g.LineCount(), 1);
    QCOMPARE(f.g.store.persons.at(f.g.CentralPerson).FirstName, QStringLiteral("Eva"));
    QVERIFY(f.g.filterActive);
    QCOMPARE(f.g.filterAncestorGenerations, 0);
    QCOMPARE(f.g.filterDescendantGenerations, 0);
  }

  // One row for each AutoformatKind from 0 to 4, named by its question text.
  void autoformats_data() {
    QTest::addColumn<int>("kind");
    for (int k = 0; k < 5; ++k) QTest::newRow(autoformatQuestion(AutoformatKind(k))) << k;
  }
  void autoformats() {
    QFETCH(int, kind);
    Family f;
    // Person 2 is dimmed to show that formatting reaches persons outside the filter too.
    f.g.store.persons.edit(2).Dimmed = Variant::integer(1);  // outside the filter: formatted too
    LayoutSettings v = f.g.layout;
    v.DefaultPersonLineWidth = 4;
    v.DefaultPersonForeColor = Variant::longValue(0x0000FF);
    v.DefaultPersonFillColor = Variant::longValue(0x00FF00);
    v.DefaultSecondColor = Variant::longValue(0xFF0000);
    v.DefaultPartnerLineWidth = 5;
    v.DefaultPartnerLineColor = Variant::longValue(0x111111);
    v.DefaultArrowWidth = 7;
    v.DefaultArrowColor = Variant::longValue(0x222222);
    v.DefaultChildLineWidth = 3;
    v.DefaultChildLineColor = Variant::longValue(0x333333);
    v.DefaultLineWidth = 8;
    v.DefaultLineColor = Variant::longValue(0x444444);
    // A full copy, so that untouched records can be compared afterwards.
    const Genogram before = f.g;

    // Answering No makes autoformat return false and leave record 1 of every table and Modified as
    // they were. The question's caption, icon, Yes/No buttons and text are checked as well.
    f.prompts.answers = {PromptAnswer::No};
    QVERIFY(!autoformat(f.g, f.prompts, AutoformatKind(kind), v));
    QVERIFY(f.g.store.persons.at(1) == before.store.persons.at(1));
    QVERIFY(f.g.store.partnerships.at(1) == before.store.partnerships.at(1));
    QVERIFY(f.g.store.parenthoods.at(1) == before.store.parenthoods.at(1));
    QVERIFY(f.g.store.lines.at(1) == before.store.lines.at(1));
    QVERIFY(!f.g.Modified);
    QCOMPARE(f.prompts.asked[0].caption, QStringLiteral("Kinscribe"));
    QCOMPARE(f.prompts.asked[0].icon, PromptIcon::Question);
    QCOMPARE(f.prompts.asked[0].buttons, PromptButtons::YesNo);
    QCOMPARE(f.prompts.asked[0].text, QString::fromUtf8(autoformatQuestion(AutoformatKind(kind))));

    // Answering Yes applies the format, sets Modified and redraws exactly once.
    f.prompts.answers = {PromptAnswer::Yes};
    QVERIFY(autoformat(f.g, f.prompts, AutoformatKind(kind), v));
    QVERIFY(f.g.Modified);
    QCOMPARE(f.window.redraws, 1);
    // Each kind changes only its own fields. For example, Partnerships leaves ArrowWidth as before
    // and Arrows leaves LineWidth, while Symbols reaches every person including the dimmed one.
    switch (AutoformatKind(kind)) {
      case AutoformatKind::Symbols:
        for (const PersonRecord& p : f.g.store.persons) {
          QCOMPARE(int(p.LineWidth), 4);
          QCOMPARE(p.ForeColor.toLong(), 0x0000FF);
          QCOMPARE(p.FillColor.toLong(), 0x00FF00);
          QCOMPARE(p.SecondColor.toLong(), 0xFF0000);
        }
        QVERIFY(f.g.store.partnerships.at(1) == before.store.partnerships.at(1));
        break;
      case AutoformatKind::Partnerships:
        QCOMPARE(int(f.g.store.partnerships.at(1).LineWidth), 5);
        QCOMPARE(f.g.store.partnerships.at(1).ForeColor.toLong(), 0x111111);
        QCOMPARE(f.g.store.partnerships.at(1).ArrowWidth, before.store.partnerships.at(1).ArrowWidth);
        break;
      case AutoformatKind::Arrows:
        QCOMPARE(int(f.g.store.partnerships.at(1).ArrowWidth), 7);
        QCOMPARE(f.g.store.partnerships.at(1).ArrowColor.toLong(), 0x222222);
        QCOMPARE(f.g.store.partnerships.at(1).LineWidth, before.store.partnerships.at(1).LineWidth);
        break;
      case AutoformatKind::ChildLines:
        for (const ParenthoodRecord& e : f.g.store.parenthoods) {
          QCOMPARE(int(e.LineWidth), 3);
          QCOMPARE(e.ForeColor.toLong(), 0x333333);
        }
        break;
      case AutoformatKind::FreeLines:
        QCOMPARE(int(f.g.store.lines.at(1).LineWidth), 8);
        QCOMPARE(f.g.store.lines.at(1).ForeColor.toLong(), 0x444444);
        QVERIFY(f.g.store.persons.at(1) == before.store.persons.at(1));
        break;
    }
  }

  // Each typed value is multiplied by 0.6: "100" gives 60, "12.5" gives 7.5. Only values from 1 to
  // 2000 inclusive are taken, and surrounding blanks are allowed. Zero, 2001, negatives, huge
  // values, letters, empty text and "nan" give nothing.
  void gridSpacing_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<double>("gridSize");  // -1: nothing taken
    QTest::newRow("100") << "100" << 60.0;
    QTest::newRow("lowest") << "1" << 0.6;
    QTest::newRow("highest") << "2000" << 1200.0;
    QTest::newRow("blanks") << " 50 " << 30.0;
    QTest::newRow("fraction") << "12.5" << 7.5;
    QTest::newRow("zero") << "0" << -1.0;
    QTest::newRow("2001") << "2001" << -1.0;
    QTest::newRow("negative") << "-5" << -1.0;
    QTest::newRow("huge") << "1e300" << -1.0;
    QTest::newRow("letters") << "abc" << -1.0;
    QTest::newRow("empty") << "" << -1.0;
    QTest::newRow("not a number") << "nan" << -1.0;
  }
  void gridSpacing() {
    QFETCH(QString, typed);
    QFETCH(double, gridSize);
    const auto size = gridSizeFromText(typed);
    // A size must exist exactly when the row expects one, and then equal it.
    QCOMPARE(size.has_value(), gridSize >= 0);
    if (size) QCOMPARE(*size, gridSize);
  }

  // The reverse direction divides by 0.6: 60 shows as "100" and 7.5 as "12.5". The loop checks
  // that both ends of the range and values between read back unchanged.
  void gridSpacingShown() {
    QCOMPARE(gridSpacingText(60), QStringLiteral("100"));
    QCOMPARE(gridSpacingText(150), QStringLiteral("250"));
    QCOMPARE(gridSpacingText(7.5), QStringLiteral("12.5"));
    // What is shown reads back as the same size.
    for (double g : {0.6, 60.0, 150.0, 1200.0})
      QCOMPARE(*gridSizeFromText(gridSpacingText(g)), g);
  }

  // The layout is saved with the document: a real change sets Modified.
  void takingALayout() {
    // Taking an identical layout leaves Modified false; changing ShowDates sets Modified and
    // stores the new value.
    Family f;
    takeLayout(f.g, f.g.layout);
    QVERIFY(!f.g.Modified);
    LayoutSettings l = f.g.layout;
    l.ShowDates = 0;
    takeLayout(f.g, l);
    QVERIFY(f.g.Modified);
    QCOMPARE(int(f.g.layout.ShowDates), 0);
  }
};

// Registers the class with the test runner.
KINSCRIBE_TEST(LayoutCommandsTest)
#include "layout_commands_test.moc"
