// The drawing commands without a window: colours, widths, toggles, display
// modes, sizing, arranging, select all and paste on small documents, with
// the dialogs answered by a script and Modified checked for each.
#include <QFile>
#include <QTest>
#include <functional>

#include "commands/drawing_commands.h"
#include "document/copy_buffer.h"
#include "editing_fixtures.h"
#include "files/layout_config.h"
#include "fixtures.h"
#include "scripted_prompts.h"
#include "strings/language.h"
#include "test_registry.h"

namespace {

// Answers the questions DrawingCommands puts to its host from fields the test fills beforehand, so
// no dialog or view is needed. It also records each width the dialog was offered, so a test can
// check which current width the dialog was shown.
class ScriptedDrawingHost : public DrawingCommandsHost {
 public:
  QList<int> widths;  // answers of the line-width dialog; cancel when empty
  // Each width passed to chooseLineWidth, in call order. The "Dicke person" row expects {1}, the
  // person's width before the change.
  QList<int> widthsOffered;
  QPointF topLeft;
  double toolbar = 0;
  // Answers are taken front first, one per call. With nothing queued the given width comes back
  // unchanged, which is how a cancelled dialog looks to the command.
  int chooseLineWidth(int width) override {
    widthsOffered << width;
    return widths.isEmpty() ? width : widths.takeFirst();
  }
  // Paste places its records from this corner: pastePlacementAndIds sets (-3000, 4000) and expects
  // the copied region's corner at -3000 + 100 in x.
  QPointF visibleTopLeft() override { return topLeft; }
  // Added to the paste's y offset, so a toolbar of 450 pushes pasted records 450 units further
  // down.
  double toolbarHeight() override { return toolbar; }
};

// Counts the view callbacks a command makes, so tests can tell whether it redrew, applied a layout
// or rescaled. autofilter keeps every on/off call in order, so both the number of calls and their
// values can be compared.
class CountingWindow : public DocumentWindow {
 public:
  int redraws = 0, layouts = 0, rescales = 0;
  QList<bool> autofilter;
  void redraw() override { ++redraws; }
  void layoutApplied() override { ++layouts; }
  void viewRescaled() override { ++rescales; }
  void autofilterEnabled(bool on) override { autofilter << on; }
};

// A father, a mother and their child (married, with a child line), a
// relationship arrow on a second couple, a comment and a free line.
struct Doc {
  // Members are built in declaration order, so prompts and window exist before g takes their
  // addresses, g before e and e before c. Reordering these fields would hand pointers and
  // references to members not yet built.
  ScriptedPrompts prompts;
  CountingWindow window;
  Genogram g{&prompts, &window};
  ScriptedEditingHost editingHost;
  Editing e{g, &editingHost};
  ScriptedDrawingHost host;
  DrawingCommands c{e, &host};

  // Persons are 1-based: Vater at (0,0) is 1, Mutter at (1500,0) is 2, Kind at (750,1500) is 3 and
  // Freund at (4000,0) is 4. Partnership 1 joins 1 and 2, parenthood 1 hangs 3 from it, and
  // partnership 2 joins 3 and 4.
  Doc() {
    // With snapping off the persons keep the given coordinates. The "grid, no redraw" row also
    // relies on this starting state, since it expects kTrue after one toggle.
    g.layout.SnapToGrid = kFalse;
    const PersonRecord father = addPerson(e, 0, 0, 1, QStringLiteral("Vater"));
    const PersonRecord mother = addPerson(e, 1500, 0, 2, QStringLiteral("Mutter"));
    const PersonRecord child = addPerson(e, 750, 1500, 1, QStringLiteral("Kind"));
    const PartnershipRecord p = marry(e, g.store.persons.at(1), g.store.persons.at(2));
    addChild(e, g.store.persons.at(3), p.Id.toLong());
    addPerson(e, 4000, 0, 1, QStringLiteral("Freund"));
    marry(e, g.store.persons.at(3), g.store.persons.at(4));
    // Sets ArrowFlags on partnership 2, the one the "Vordergrund arrow" and "Dicke arrow" rows
    // colour and widen through its ArrowColor and ArrowWidth.
    g.store.partnerships.edit(2).ArrowFlags = 1;
    CommentRecord cm;
    cm.X = Variant::real(-2000);
    cm.Y = Variant::real(3000);
    cm.Text = QStringLiteral("Notiz");
    cm.Font.Name = QStringLiteral("Arial");
    cm.Font.Size = 10;
    // The comment and the line are first staged in CurrentComment and CurrentLine and then passed
    // on with 1, the same two steps selectAllWithOnlyLines uses for a line.
    g.CurrentComment = cm;
    g.TextUebertragen(1);
    LineRecord l;
    l.Points = {QPoint(-500, -500), QPoint(2000, -500), QPoint(2000, 2000)};
    g.CurrentLine = l;
    g.LinieUebertragen(1);
    // Setup itself focuses records, marks the document Modified and redraws. Clearing all of that
    // here means each test sees only what its own command did; "arrow mode unchanged", for
    // instance, expects redraws == 0.
    e.FokusLoeschen();
    g.Modified = false;
    window.redraws = 0;
    window.autofilter.clear();
    Q_UNUSED(father);
    Q_UNUSED(mother);
    Q_UNUSED(child);
  }
  // Focus is cleared before the new kind and number are set, so nothing from an earlier focus
  // lingers. Only for a person are the marker shown and the person commands enabled; the Zeig and
  // index-person tests read ZeigPressed, KnotenSymbol and ZentralfigurPressed that this step sets
  // up.
  void focus(const char* kind, int n) {
    e.FokusLoeschen();
    e.sel.FocusKind = QString::fromUtf8(kind);
    e.sel.FocusNumber = qint16(n);
    if (e.sel.is("Person")) {
      e.showPersonMarker(g.store.persons.at(n));
      e.enableForPerson(n, g.store.persons.at(n));
    }
  }
};

// The exact warning the index-person command must give when no person is focused. indexPerson
// compares it under both languages, since only the caption is translated.
const QString kIndexWarning = QStringLiteral(
    "Um eine Person als Zentralfigur zu markieren, müssen Sie zunächst eine Person auswählen.\n"
    "Klicken Sie dazu mit der linken Maustaste auf eine Person, so daß diese grau unterlegt "
    "erscheint, und wählen Sie dann aus dem Menü 'Bearbeiten' den Eintrag 'Als Zentralfigur "
    "markieren'.");
// The single prompt every row of pasteDamagedBuffer expects, whatever kind of damage the bytes
// carry.
const QString kDamaged =
    QStringLiteral("Die Objekte in der Zwischenablage sind beschädigt und wurden nicht eingefügt.");

// A buffer of a couple with a child, a comment and a line, copied from a
// region whose top-left corner is (x0, y0).
CopyBufferContent familyBuffer() {
  // Person1, Person2, Child and Partnership refer to the buffer's own Ids 7, 9, 12 and 3. Paste
  // must rewrite them to the Ids it hands out, which pastePlacementAndIds and pasteTwice check.
  CopyBufferContent b;
  // The paste offset is taken from this corner: dx = visible left + 100 - x0 and dy = visible top
  // + 100 + toolbar - y0.
  b.x0 = 1000;
  b.y0 = 500;
  b.persons = {makePerson(7, 1000, 500, QStringLiteral("A")), makePerson(9, 2500, 500, QStringLiteral("B")),
               makePerson(12, 1750, 2000, QStringLiteral("C"))};
  PartnershipRecord p;
  p.Id = Variant::integer(3);
  p.Person1 = Variant::longValue(7);
  p.Person2 = Variant::longValue(9);
  p.X1 = Variant::real(1000);
  p.Y1 = Variant::real(500);
  p.X2 = Variant::real(2500);
  p.Y2 = Variant::real(500);
  p.AnchorX = Variant::real(1750);
  p.AnchorY = Variant::real(500);
  b.partnerships = {p};
  ParenthoodRecord k;
  k.Id = Variant::integer(5);
  k.Child = Variant::longValue(12);
  k.Partnership = Variant::integer(3);
  k.ChildX = Variant::real(1750);
  k.ChildY = Variant::real(2000);
  k.AnchorX = Variant::real(1750);
  k.AnchorY = Variant::real(500);
  k.ParentX1 = Variant::real(1000);
  k.ParentX2 = Variant::real(2500);
  b.parenthoods = {k};
  CommentRecord cm;
  cm.X = Variant::real(1200);
  cm.Y = Variant::real(2600);
  cm.Text = QStringLiteral("kopiert");
  cm.Font.Name = QStringLiteral("Arial");
  cm.Font.Size = 10;
  b.comments = {cm};
  LineRecord l;
  l.Points = {QPoint(1000, 500), QPoint(1100, 700)};
  b.lines = {l};
  return b;
}

// Every coordinate field of a record, with whether it is an x.
struct Coord {
  // Names the field in failure messages; x picks whether dx or dy is expected to be added to
  // value.
  QString name;
  double value;
  bool x;
};
QList<Coord> coords(const PersonRecord& p) { return {{"X", p.X, true}, {"Y", p.Y, false}}; }
QList<Coord> coords(const PartnershipRecord& p) {
  return {{"X1", p.X1.toDouble(), true},         {"Y1", p.Y1.toDouble(), false},
          {"X2", p.X2.toDouble(), true},         {"Y2", p.Y2.toDouble(), false},
          {"AnchorX", p.AnchorX.toDouble(), true}, {"AnchorY", p.AnchorY.toDouble(), false}};
}
// A parenthood has two parent x positions and no parent y, so ParentX1 and ParentX2 are both
// checked against dx alone.
QList<Coord> coords(const ParenthoodRecord& p) {
  return {{"ChildX", p.ChildX.toDouble(), true},     {"ChildY", p.ChildY.toDouble(), false},
          {"AnchorX", p.AnchorX.toDouble(), true},   {"AnchorY", p.AnchorY.toDouble(), false},
          {"ParentX1", p.ParentX1.toDouble(), true}, {"ParentX2", p.ParentX2.toDouble(), true}};
}
QList<Coord> coords(const CommentRecord& c) { return {{"X", c.X.toDouble(), true}, {"Y", c.Y.toDouble(), false}}; }
// Two entries per point, named by index, so a failure reads, for example, "line.Points[2].x 2000
// -> 2000".
QList<Coord> coords(const LineRecord& l) {
  QList<Coord> out;
  for (int i = 0; i < l.Points.size(); ++i)
    out << Coord{QStringLiteral("Points[%1].x").arg(i), double(l.Points[i].x()), true}
        << Coord{QStringLiteral("Points[%1].y").arg(i), double(l.Points[i].y()), false};
  return out;
}

// The fields of `after` that did not move by (dx, dy) from `before`.
template <class R>
QStringList unshifted(const R& before, const R& after, double dx, double dy, const QString& what) {
  // Both lists come from the same coords overload, so fields line up by position. A size mismatch
  // can only come from a line whose point count changed, and is reported as one entry. Example:
  // person X 0 -> 480 with dx 480 passes, while Y 0 -> 480 with dy 0 gives "person.Y 0 -> 480".
  QStringList out;
  const QList<Coord> a = coords(before), b = coords(after);
  if (a.size() != b.size()) return {what + QStringLiteral(": fields differ")};
  for (int i = 0; i < a.size(); ++i)
    if (b[i].value != a[i].value + (a[i].x ? dx : dy))
      out << QStringLiteral("%1.%2 %3 -> %4").arg(what, a[i].name).arg(a[i].value).arg(b[i].value);
  return out;
}

}  // namespace

class DrawingCommandsTest : public QObject {
  Q_OBJECT
 private slots:
  // One row per command: what it changes on the small document and whether
  // the next save would write it (Modified).
  void commandTable() {
    // act runs a command on a fresh document, changed checks its effect, and modified is the value
    // Modified must have afterwards.
    struct Row {
      const char* name;
      std::function<void(Doc&)> act;
      std::function<bool(Doc&)> changed;
      bool modified;
    };
    const qint32 red = rgb(255, 0, 0);
    // In "Vordergrund cancelled" no colour is queued, so the dialog is offered the current colour
    // 0 and nothing changes. In the arrow row, focusing KnotenBeziehung colours ArrowColor and
    // leaves ForeColor at rgb(128, 0, 0).
    const QList<Row> rows = {
        {"Vordergrund person",
         [&](Doc& d) { d.focus("Person", 1); d.prompts.colors << red; d.c.Vordergrund_Click(); },
         [&](Doc& d) { return d.g.store.persons.at(1).ForeColor.toLong() == red &&
                              d.g.store.persons.at(1).FillColor.toLong() == rgb(254, 255, 223); },
         true},
        {"Hintergrund person",
         [&](Doc& d) { d.focus("Person", 2); d.prompts.colors << red; d.c.Hintergrund_Click(); },
         [&](Doc& d) { return d.g.store.persons.at(2).FillColor.toLong() == red &&
                              d.g.store.persons.at(2).ForeColor.toLong() == 0; },
         true},
        {"Vordergrund cancelled",
         [&](Doc& d) { d.focus("Person", 1); d.c.Vordergrund_Click(); },
         [&](Doc& d) { return d.g.store.persons.at(1).ForeColor.toLong() == 0 &&
                              d.prompts.colorsOffered == QList<qint32>{0}; },
         false},
        {"Vordergrund partnership line",
         [&](Doc& d) { d.focus("Beziehung", 1); d.prompts.colors << red; d.c.Vordergrund_Click(); },
         [&](Doc& d) { return d.g.store.partnerships.at(1).ForeColor.toLong() == red; },
         true},
        {"Vordergrund arrow",
         [&](Doc& d) { d.focus("KnotenBeziehung", 2); d.prompts.colors << red; d.c.Vordergrund_Click(); },
         [&](Doc& d) { return d.g.store.partnerships.at(2).ArrowColor.toLong() == red &&
                              d.g.store.partnerships.at(2).ForeColor.toLong() == rgb(128, 0, 0); },
         true},
        {"Hintergrund partnership asks nothing",
         [&](Doc& d) { d.focus("Beziehung", 1); d.prompts.colors << red; d.c.Hintergrund_Click(); },
         [&](Doc& d) { return d.prompts.colorsOffered.isEmpty(); },
         false},
        {"Vordergrund parenthood",
         [&](Doc& d) { d.focus("Elternschaft", 1); d.prompts.colors << red; d.c.Vordergrund_Click(); },
         [&](Doc& d) { return d.g.store.parenthoods.at(1).ForeColor.toLong() == red; },
         true},
        {"Vordergrund comment",
         [&](Doc& d) { d.focus("Text", 1); d.prompts.colors << red; d.c.Vordergrund_Click(); },
         [&](Doc& d) { return d.g.store.comments.at(1).Font.Color == red; },
         true},
        {"Vordergrund line",
         [&](Doc& d) { d.focus("Linie", 1); d.prompts.colors << red; d.c.Vordergrund_Click(); },
         [&](Doc& d) { return d.g.store.lines.at(1).ForeColor.toLong() == red; },
         true},
        {"Vordergrund without focus",
         [&](Doc& d) { d.prompts.colors << red; d.c.Vordergrund_Click(); },
         [&](Doc& d) { return d.prompts.colorsOffered.isEmpty(); },
         false},
        {"Dicke person",
         [&](Doc& d) { d.focus("Person", 1); d.host.widths << 4; d.c.Dicke_Click(); },
         [&](Doc& d) { return d.g.store.persons.at(1).LineWidth == 4 && d.host.widthsOffered == QList<int>{1}; },
         true},
        {"Dicke arrow",
         [&](Doc& d) { d.focus("Beziehung", 2); d.host.widths << 5; d.c.Dicke_Click(); },
         [&](Doc& d) { return d.g.store.partnerships.at(2).ArrowWidth == 5 &&
                              d.g.store.partnerships.at(2).LineWidth == 2; },
         true},
        {"Dicke parenthood",
         [&](Doc& d) { d.focus("Elternschaft", 1); d.host.widths << 3; d.c.Dicke_Click(); },
         [&](Doc& d) { return d.g.store.parenthoods.at(1).LineWidth == 3; },
         true},
        {"Dicke line",
         [&](Doc& d) { d.focus("Linie", 1); d.host.widths << 1; d.c.Dicke_Click(); },
         [&](Doc& d) { return d.g.store.lines.at(1).LineWidth == 1; },
         true},
        {"Dicke out of range keeps the width",
         [&](Doc& d) { d.focus("Person", 1); d.host.widths << 0 << -3 << 300; d.c.Dicke_Click();
                       // Each click takes one queued answer: 0, then -3, then 300. None of them is
                       // taken up, so LineWidth stays 1 and Modified stays false after all three.
                       d.c.Dicke_Click(); d.c.Dicke_Click(); },
         [&](Doc& d) { return d.g.store.persons.at(1).LineWidth == 1; },
         false},
        {"Dicke on a comment does nothing",
         [&](Doc& d) { d.focus("Text", 1); d.host.widths << 4; d.c.Dicke_Click(); },
         [&](Doc& d) { return d.host.widthsOffered.isEmpty(); },
         false},
        {"Zeig on and off",
         [&](Doc& d) { d.focus("Person", 3); d.c.Zeig_Click(); },
         [&](Doc& d) { return d.g.store.persons.at(3).Nose.toDouble() == 1 && d.e.commands.ZeigPressed &&
                              d.e.markers.KnotenSymbol.visible && d.e.markers.PersonSymbol.circle; },
         true},
        {"Zeig without a person",
         [&](Doc& d) { d.focus("Text", 1); d.c.Zeig_Click(); },
         [&](Doc& d) { return d.g.store.persons.at(1).Nose.toDouble() == 0; },
         false},
        {"arrow mode",
         [&](Doc& d) { d.c.setArrowMode(3); },
         [&](Doc& d) { return d.g.layout.ArrowMode == 3 && d.window.redraws == 1; },
         true},
        {"arrow mode unchanged",
         [&](Doc& d) { d.c.setArrowMode(2); },
         [&](Doc& d) { return d.g.layout.ArrowMode == 2 && d.window.redraws == 0; },
         false},
        {"picture mode",
         [&](Doc& d) { d.c.setPictureMode(1); },
         [&](Doc& d) { return d.g.layout.PictureMode == 1; },
         true},
        {"hint",
         [&](Doc& d) { d.c.MAHinweis_Click(); },
         [&](Doc& d) { return d.g.layout.ShowHint == kTrue; },
         true},
        {"grid, no redraw",
         [&](Doc& d) { d.c.toggleSnapToGrid(); },
         [&](Doc& d) { return d.g.layout.SnapToGrid == kTrue && d.window.redraws == 0; },
         true},
        {"partnership lines between",
         [&](Doc& d) { d.c.setPartnerLineBelow(false); },
         [&](Doc& d) { return d.g.layout.PartnerLineBelow == kFalse; },
         true},
        {"portrait",
         [&](Doc& d) { d.c.SeiteAusrichten(1); },
         [&](Doc& d) { return d.g.layout.Orientation == 1 && d.window.rescales == 1; },
         true},
        {"fonts larger",
         [&](Doc& d) { d.c.MBSchriftVergroessern_Click(); },
         [&](Doc& d) { const LayoutSettings def = LayoutSettings::defaults(Language::German);
                       // Checks against the German defaults, so a fresh Doc's layout must start at
                       // exactly those sizes; Features[7] shows the feature fonts are scaled too,
                       // not only the named ones.
                       return qFuzzyCompare(d.g.layout.SurnameFont.Size, def.SurnameFont.Size * 1.2) &&
                              qFuzzyCompare(d.g.layout.TitleFont.Size, def.TitleFont.Size * 1.2) &&
                              qFuzzyCompare(d.g.layout.Features[7].Font.Size, def.Features[7].Font.Size * 1.2); },
         true},
        {"fonts smaller",
         [&](Doc& d) { d.c.MBSchriftVerkleinern_Click(); },
         [&](Doc& d) { const LayoutSettings def = LayoutSettings::defaults(Language::German);
                       // Shrinking divides by the same 1.2 that growing multiplies by, so one step
                       // each way returns to the start up to rounding.
                       return qFuzzyCompare(d.g.layout.ParenthoodFont.Size, def.ParenthoodFont.Size / 1.2); },
         true},
    };
    // A new Doc for every row keeps rows independent; a colour or width set by one row never
    // reaches the next.
    for (const Row& r : rows) {
      Doc d;
      r.act(d);
      // The row name becomes the failure message, so a failing row identifies itself.
      QVERIFY2(r.changed(d), r.name);
      QVERIFY2(d.g.Modified == r.modified, r.name);
    }
  }

  // The saved layout brings back its display modes; a layout that differs
  // from the one in force changes the document, the same one does not.
  void restoredLayout() {
    // XDG_CONFIG_HOME points at a temporary folder while the test runs, and the previous value is
    // put back at the end.
    const QByteArray old = qgetenv("XDG_CONFIG_HOME");
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(tempFolder()));
    Doc d;
    d.g.layout.ArrowMode = 3;
    layoutSpeichern(d.g);
    // Restoring right after saving brings back the ArrowMode 3 already in force, so the document
    // counts as unchanged.
    d.c.MOEinstellugenWiederherstellen_Click();
    QVERIFY(!d.g.Modified);
    d.c.setArrowMode(1);
    d.g.Modified = false;
    // After switching to mode 1 and clearing Modified, the restore differs from the layout in
    // force; it sets ArrowMode back to 3 and marks the document Modified.
    d.c.MOEinstellugenWiederherstellen_Click();
    QCOMPARE(int(d.g.layout.ArrowMode), 3);
    QVERIFY(d.g.Modified);
    qputenv("XDG_CONFIG_HOME", old);
  }

  // A second Zeig on the same person undoes the first: Nose returns to 0, the button is released
  // and the KnotenSymbol marker is hidden.
  void noseTogglesBack() {
    Doc d;
    d.focus("Person", 1);
    d.c.Zeig_Click();
    d.c.Zeig_Click();
    QCOMPARE(d.g.store.persons.at(1).Nose.toDouble(), 0.0);
    QVERIFY(!d.e.commands.ZeigPressed);
    QVERIFY(!d.e.markers.KnotenSymbol.visible);
  }

  void indexPerson() {
    // With four persons and nothing focused, the command cannot pick one, so it only warns.
    Doc d;
    // No person focused among several: the warning, nothing else.
    d.c.MBAlsZentralfigurMarkieren_Click();
    QCOMPARE(d.prompts.asked.size(), 1);
    QCOMPARE(d.prompts.asked[0].text, kIndexWarning);
    QCOMPARE(d.prompts.asked[0].caption, QStringLiteral("Achtung:"));
    QCOMPARE(d.prompts.asked[0].icon, PromptIcon::Warning);
    QCOMPARE(d.g.CentralPerson, 0);
    QVERIFY(!d.g.Modified);
    // In English only the caption changes; the text stays German.
    setLanguage(Language::English);
    d.c.MBAlsZentralfigurMarkieren_Click();
    setLanguage(Language::German);
    QCOMPARE(d.prompts.asked.size(), 2);
    QCOMPARE(d.prompts.asked[1].caption, QStringLiteral("Attention:"));
    QCOMPARE(d.prompts.asked[1].text, kIndexWarning);

    // A focused person becomes the index person; the filter starts over.
    d.g.filterActive = true;
    d.g.filterAncestorGenerations = 2;
    d.g.filterDescendantGenerations = 1;
    d.g.store.persons.edit(4).Dimmed = Variant::integer(-1);
    d.g.store.partnerships.edit(2).Dimmed = Variant::integer(-1);
    d.focus("Person", 3);
    d.c.MBAlsZentralfigurMarkieren_Click();
    QCOMPARE(d.g.CentralPerson, 3);
    QVERIFY(d.e.commands.ZentralfigurPressed);
    QVERIFY(!d.g.filterActive);
    QCOMPARE(d.g.filterAncestorGenerations, 0);
    QCOMPARE(d.g.filterDescendantGenerations, 0);
    QCOMPARE(d.g.store.persons.at(4).Dimmed.toLong(), 0);
    QCOMPARE(d.g.store.partnerships.at(2).Dimmed.toLong(), 0);
    QCOMPARE(d.window.autofilter, QList<bool>{true});
    QVERIFY(d.g.Modified);
    // The second use unmarks it and the filter menu goes off.
    d.c.MBAlsZentralfigurMarkieren_Click();
    QCOMPARE(d.g.CentralPerson, 0);
    QVERIFY(!d.e.commands.ZentralfigurPressed);
    QCOMPARE(d.window.autofilter, (QList<bool>{true, false}));
  }

  // With exactly one person and no focus there is no doubt which person is meant, so it is marked
  // without a prompt and the selection stays "Kein". Genogram is built without a window here, so
  // no window callbacks are involved.
  void indexPersonWithSinglePerson() {
    ScriptedPrompts prompts;
    Genogram g(&prompts);
    Editing e(g);
    DrawingCommands c(e);
    addPerson(e, 0, 0);
    e.FokusLoeschen();
    c.MBAlsZentralfigurMarkieren_Click();
    QCOMPARE(g.CentralPerson, 1);
    QVERIFY(prompts.asked.isEmpty());
    QVERIFY(e.sel.is("Kein"));
    c.MBAlsZentralfigurMarkieren_Click();
    QCOMPARE(g.CentralPerson, 0);
  }

  // The rows mark the limits on the whole drawing's symbol scale: 3.7 still grows to 4.44 but 3.8
  // does not, while 1.8 shrinks to 1.5, 0.26 shrinks to about 0.217 and 0.25 does not shrink.
  void symbolScaleOfTheDrawing_data() {
    QTest::addColumn<double>("scale");
    QTest::addColumn<bool>("grow");
    QTest::addColumn<double>("expected");
    QTest::newRow("3.7 grows") << 3.7 << true << 3.7 * 1.2;
    QTest::newRow("3.8 stays") << 3.8 << true << 3.8;
    QTest::newRow("1.8 shrinks") << 1.8 << false << 1.5;
    QTest::newRow("0.26 shrinks") << 0.26 << false << 0.26 / 1.2;
    QTest::newRow("0.25 stays") << 0.25 << false << 0.25;
  }
  void symbolScaleOfTheDrawing() {
    QFETCH(double, scale);
    QFETCH(bool, grow);
    QFETCH(double, expected);
    Doc d;
    d.g.SymbolScale = Variant::real(scale);
    d.e.sel.FocusKind = QStringLiteral("Linie");  // no marker: the whole drawing
    d.e.sel.FocusNumber = 1;
    // Only the data row decides the direction; the focus stays the same in every row.
    grow ? d.c.MBSymboleVergroessern_Click() : d.c.MBSymboleVerkleinern_Click();
    QVERIFY(qFuzzyCompare(d.g.SymbolScale.toDouble(), expected));
    // When the scale actually changes, the document is Modified, the view is rescaled once and the
    // selection is cleared to "Kein"; when it stays, none of these happen.
    const bool changed = scale != expected;
    QCOMPARE(d.g.Modified, changed);
    QCOMPARE(d.window.rescales, changed ? 1 : 0);
    QCOMPARE(d.e.sel.is("Kein"), changed);
  }

  // The rows show nextSizeStep moving between the steps 0.1, 0.25, 0.5, 0.75, 1, 1.25, 1.5 and 2.
  // A value between two steps, such as 0.3, goes to the neighbouring step in the given direction:
  // 0.5 up and 0.25 down. At 2 or 0.1 it stays put, and 3.0, above the steps, only comes down, to
  // 2.
  void sizeSteps_data() {
    QTest::addColumn<double>("size");
    QTest::addColumn<double>("grown");
    QTest::addColumn<double>("reduced");
    QTest::newRow("0.3") << 0.3 << 0.5 << 0.25;
    QTest::newRow("1") << 1.0 << 1.25 << 0.75;
    QTest::newRow("2 top") << 2.0 << 2.0 << 1.5;
    QTest::newRow("0.1 bottom") << 0.1 << 0.25 << 0.1;
    QTest::newRow("above the steps") << 3.0 << 3.0 << 2.0;
  }
  void sizeSteps() {
    QFETCH(double, size);
    QFETCH(double, grown);
    QFETCH(double, reduced);
    QCOMPARE(DrawingCommands::nextSizeStep(size, true), grown);
    QCOMPARE(DrawingCommands::nextSizeStep(size, false), reduced);
  }

  // A focused person grows; its connections carry the new size; a reduction
  // is saved too.
  void markedPersonAndConnections() {
    // Person 3 is the child of parenthood 1 and Person1 of partnership 2, so both records copy its
    // new size into ChildSize and Size1; person 1 is not focused and keeps 1.0.
    Doc d;
    d.focus("Person", 3);
    d.c.MBSymboleVergroessern_Click();
    QCOMPARE(d.g.store.persons.at(3).Size, 1.25);
    QCOMPARE(d.g.store.persons.at(1).Size, 1.0);
    QCOMPARE(d.g.store.parenthoods.at(1).ChildSize.toDouble(), 1.25);
    QCOMPARE(d.g.store.partnerships.at(2).Size1.toDouble(), 1.25);
    QVERIFY(d.g.Modified);
    // The marker follows the new size and stays on the person.
    QCOMPARE(d.e.markers.PersonSymbol.rect.width(), 615 * 1.25);
    QVERIFY(d.e.sel.is("Person"));
    d.g.Modified = false;
    // Two reductions step from 1.25 through 1 to 0.75, and Modified is set again after being
    // cleared.
    d.c.MBSymboleVerkleinern_Click();
    d.c.MBSymboleVerkleinern_Click();
    QCOMPARE(d.g.store.persons.at(3).Size, 0.75);
    QVERIFY(d.g.Modified);
  }

  // A selection rectangle steps every person whose centre lies inside and
  // every comment that overlaps it.
  void markedSelection() {
    // The rectangle spans x -2500 to 800 and y -100 to 3400. It holds the centres of person 1 at
    // (0,0) and person 3 at (750,1500), but not person 2 at x 1500 or person 4 at x 4000, and it
    // overlaps the comment at (-2000,3000).
    Doc d;
    d.e.sel.FocusKind = QStringLiteral("Auswahl2");
    d.e.markers.PersonSymbol.visible = true;
    d.e.markers.PersonSymbol.rect = QRectF(-2500, -100, 3300, 3500);  // persons 1 and 3, the comment
    const double before = d.g.store.comments.at(1).Font.Size;
    const double width = d.g.store.comments.at(1).Width.toDouble();
    d.c.MBSymboleVergroessern_Click();
    QCOMPARE(d.g.store.persons.at(1).Size, 1.25);
    QCOMPARE(d.g.store.persons.at(2).Size, 1.0);
    QCOMPARE(d.g.store.persons.at(3).Size, 1.25);
    // Each side of a partnership follows its own person: Size1 takes person 1's new 1.25, while
    // Size2 keeps person 2's 1.0.
    QCOMPARE(d.g.store.partnerships.at(1).Size1.toDouble(), 1.25);
    QCOMPARE(d.g.store.partnerships.at(1).Size2.toDouble(), 1.0);
    QVERIFY(qFuzzyCompare(d.g.store.comments.at(1).Font.Size, before * 1.2));
    QVERIFY(d.g.store.comments.at(1).Width.toDouble() > width);
    // Unlike the whole-drawing case, stepping a selection keeps the "Auswahl2" selection in place.
    QVERIFY(d.e.sel.is("Auswahl2"));
  }

  void focusedCommentFont() {
    // A focused comment has its font scaled, 10 down to about 8.33; the focus stays on it and the
    // change counts as Modified.
    Doc d;
    d.focus("Text", 1);
    d.c.MBSymboleVerkleinern_Click();
    QVERIFY(qFuzzyCompare(d.g.store.comments.at(1).Font.Size, 10 / 1.2));
    QVERIFY(d.e.sel.is("Text"));
    QVERIFY(d.g.Modified);
  }

  // Moving person 2 to the front puts it at the last index, 4, and shifts the others down, so Kind
  // moves from 3 to 2. Moving it to the back puts it at index 1 and pushes the rest up.
  void personOrder() {
    Doc d;
    d.g.CentralPerson = 2;
    const qint32 id2 = d.g.store.persons.at(2).Id;
    d.focus("Person", 2);
    d.c.MBInDenVordergrund_Click();
    QCOMPARE(d.g.store.persons.at(4).Id, id2);
    QCOMPARE(d.g.store.persons.at(2).Surname, QStringLiteral("Kind"));
    // The focus and the index person stay on the moved person.
    QCOMPARE(int(d.e.sel.FocusNumber), 4);
    QCOMPARE(int(d.g.CentralPerson), 4);
    QVERIFY(d.e.commands.ZentralfigurPressed);
    QVERIFY(d.g.Modified);
    d.c.MBInDenHintergrund_Click();
    QCOMPARE(d.g.store.persons.at(1).Id, id2);
    QCOMPARE(d.g.store.persons.at(2).Surname, QStringLiteral("Vater"));
    QCOMPARE(d.g.store.persons.at(4).Surname, QStringLiteral("Freund"));
    QCOMPARE(int(d.e.sel.FocusNumber), 1);
    QCOMPARE(int(d.g.CentralPerson), 1);
    // Another index person keeps pointing at the same record.
    const qint32 idChild = d.g.store.persons.at(3).Id;
    d.g.CentralPerson = 3;
    d.focus("Person", 1);
    d.c.MBInDenVordergrund_Click();
    QCOMPARE(d.g.store.persons.at(d.g.CentralPerson).Id, idChild);
  }

  // Every coordinate of every record moves by four grid steps; the title
  // does not; the focus is cleared.
  void arrowKeysShiftTheDrawing() {
    // With GridSize 120 a key step is 4 × 120 = 480. The six keys net to one Right and one
    // Ctrl+Down, so expecting 480 in both directions shows Ctrl+Down moves as far as a plain key.
    Doc d;
    d.g.layout.GridSize = 120;
    const PersonRecord p = d.g.store.persons.at(1);
    const PartnershipRecord r = d.g.store.partnerships.at(1);
    const ParenthoodRecord k = d.g.store.parenthoods.at(1);
    const CommentRecord cm = d.g.store.comments.at(1);
    const LineRecord l = d.g.store.lines.at(1);
    d.focus("Person", 1);
    QVERIFY(d.c.Form_KeyDown(Qt::Key_Right, 0));
    QVERIFY(d.c.Form_KeyDown(Qt::Key_Down, kCtrlBit));
    QVERIFY(d.c.Form_KeyDown(Qt::Key_Down, 0));
    QVERIFY(d.c.Form_KeyDown(Qt::Key_Up, 0));
    QVERIFY(d.c.Form_KeyDown(Qt::Key_Left, 0));
    QVERIFY(d.c.Form_KeyDown(Qt::Key_Right, 0));
    const double dx = 480, dy = 480;
    QCOMPARE(d.g.store.persons.at(1).X, p.X + dx);
    QCOMPARE(d.g.store.persons.at(1).Y, p.Y + dy);
    const PartnershipRecord& r2 = d.g.store.partnerships.at(1);
    QCOMPARE(r2.X1.toDouble(), r.X1.toDouble() + dx);
    QCOMPARE(r2.Y2.toDouble(), r.Y2.toDouble() + dy);
    QCOMPARE(r2.AnchorX.toDouble(), r.AnchorX.toDouble() + dx);
    QCOMPARE(r2.AnchorY.toDouble(), r.AnchorY.toDouble() + dy);
    const ParenthoodRecord& k2 = d.g.store.parenthoods.at(1);
    QCOMPARE(k2.ChildX.toDouble(), k.ChildX.toDouble() + dx);
    QCOMPARE(k2.ChildY.toDouble(), k.ChildY.toDouble() + dy);
    QCOMPARE(k2.AnchorY.toDouble(), k.AnchorY.toDouble() + dy);
    QCOMPARE(k2.ParentX1.toDouble(), k.ParentX1.toDouble() + dx);
    QCOMPARE(k2.ParentX2.toDouble(), k.ParentX2.toDouble() + dx);
    QCOMPARE(d.g.store.comments.at(1).X.toDouble(), cm.X.toDouble() + dx);
    QCOMPARE(d.g.store.comments.at(1).Y.toDouble(), cm.Y.toDouble() + dy);
    for (int i = 0; i < l.Points.size(); ++i)
      QCOMPARE(d.g.store.lines.at(1).Points[i], l.Points[i] + QPoint(480, 480));
    // The focus on person 1 is gone after the move, and the shift counts as a change to the
    // document.
    QVERIFY(d.e.sel.is("Kein"));
    QVERIFY(d.g.Modified);
  }

  // Each arrow key on its own: every coordinate field of every record kind
  // moves by four grid steps in that direction and by nothing across it.
  void eachArrowKeyShiftsEveryCoordinate_data() {
    QTest::addColumn<int>("key");
    QTest::addColumn<double>("dx");
    QTest::addColumn<double>("dy");
    QTest::newRow("right") << int(Qt::Key_Right) << 480.0 << 0.0;
    QTest::newRow("left") << int(Qt::Key_Left) << -480.0 << 0.0;
    QTest::newRow("down") << int(Qt::Key_Down) << 0.0 << 480.0;
    QTest::newRow("up") << int(Qt::Key_Up) << 0.0 << -480.0;
  }
  void eachArrowKeyShiftsEveryCoordinate() {
    QFETCH(int, key);
    QFETCH(double, dx);
    QFETCH(double, dy);
    Doc d;
    d.g.layout.GridSize = 120;
    // The whole store is copied before the key so every record can be compared field by field.
    // wrong gathers every mismatch, so one failure lists all fields that did not move.
    const RecordStore before = d.g.store;
    QVERIFY(d.c.Form_KeyDown(key, 0));
    const RecordStore& after = d.g.store;
    QStringList wrong;
    // Stores are 1-based, so each loop runs from 1 to count inclusive.
    for (int i = 1; i <= before.persons.count(); ++i)
      wrong << unshifted(before.persons.at(i), after.persons.at(i), dx, dy, QStringLiteral("person"));
    for (int i = 1; i <= before.partnerships.count(); ++i)
      wrong << unshifted(before.partnerships.at(i), after.partnerships.at(i), dx, dy, QStringLiteral("partnership"));
    for (int i = 1; i <= before.parenthoods.count(); ++i)
      wrong << unshifted(before.parenthoods.at(i), after.parenthoods.at(i), dx, dy, QStringLiteral("parenthood"));
    for (int i = 1; i <= before.comments.count(); ++i)
      wrong << unshifted(before.comments.at(i), after.comments.at(i), dx, dy, QStringLiteral("comment"));
    for (int i = 1; i <= before.lines.count(); ++i)
      wrong << unshifted(before.lines.at(i), after.lines.at(i), dx, dy, QStringLiteral("line"));
    QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join(QStringLiteral("; "))));
  }

  // Shift+S grows the fonts by 1.2, and S alone or with Ctrl shrinks them. '<' takes the symbol
  // scale from 1.8 to 1.5 and Shift+'>' to 2.16. The Ctrl and Alt variants are reported as handled
  // but change nothing, and A is not handled at all.
  void keys() {
    struct Row {
      int key;
      int shift;
      bool handled;
      double symbolScale;  // expected after the key, from 1.8
      double fontFactor;   // expected surname font size / the default
    };
    const Row rows[] = {
        {Qt::Key_S, kShiftBit, true, 1.8, 1.2},
        {Qt::Key_S, 0, true, 1.8, 1 / 1.2},
        {Qt::Key_S, kCtrlBit, true, 1.8, 1 / 1.2},
        {Qt::Key_S, kShiftBit | kCtrlBit, true, 1.8, 1 / 1.2},
        {Qt::Key_Less, 0, true, 1.5, 1},
        {Qt::Key_Greater, kShiftBit, true, 1.8 * 1.2, 1},
        {Qt::Key_Less, kCtrlBit, true, 1.8, 1},
        {Qt::Key_Greater, kAltBit | kShiftBit, true, 1.8, 1},
        {Qt::Key_A, 0, false, 1.8, 1},
    };
    const double font = LayoutSettings::defaults(Language::German).SurnameFont.Size;
    for (const Row& r : rows) {
      Doc d;
      // The key in hex and the modifier bits in decimal label a failing row.
      const QByteArray name = QByteArray::number(r.key, 16) + "/" + QByteArray::number(r.shift);
      QCOMPARE(d.c.Form_KeyDown(r.key, r.shift), r.handled);
      QVERIFY2(qFuzzyCompare(d.g.SymbolScale.toDouble(), r.symbolScale), name);
      QVERIFY2(qFuzzyCompare(d.g.layout.SurnameFont.Size, font * r.fontFactor), name);
    }
  }

  void selectAll() {
    Doc d;
    d.g.layout.GridSize = 150;
    d.focus("Person", 1);
    // The earlier person focus is replaced by the "Auswahl2" selection covering the drawing.
    d.c.MBAllesAuswaehlen_Click();
    QVERIFY(d.e.sel.is("Auswahl2"));
    const MarkerShape& m = d.e.markers.PersonSymbol;
    QVERIFY(m.visible);
    QVERIFY(!m.filled);
    QVERIFY(!m.dotted);
    QVERIFY(!m.circle);
    // Left: the comment at -2000, floored to the grid; top: the persons at
    // y 0 widened by 600 (a grid multiple already); right: the friend at 4000 + 600;
    // bottom: the comment's lower edge. The free line (from -500) does not count.
    QCOMPARE(m.rect.left(), -2100.0);
    QCOMPARE(m.rect.top(), -600.0);
    QCOMPARE(m.rect.right(), 4600.0);
    const CommentRecord& cm = d.g.store.comments.at(1);
    QCOMPARE(m.rect.bottom(), cm.Y.toDouble() + cm.Height.toDouble());
    // Selecting changes nothing in the document, so Modified stays false.
    QVERIFY(!d.g.Modified);
  }

  // Lines do not count toward select all, so a drawing of only lines leaves nothing selected and
  // the marker hidden.
  void selectAllWithOnlyLines() {
    Genogram g;
    Editing e(g);
    DrawingCommands c(e);
    LineRecord l;
    l.Points = {QPoint(0, 0), QPoint(100, 100)};
    g.CurrentLine = l;
    g.LinieUebertragen(1);
    c.MBAllesAuswaehlen_Click();
    QVERIFY(e.sel.is("Kein"));
    QVERIFY(!e.markers.PersonSymbol.visible);
  }

  // The copied region's corner lands 100 units inside the visible area below
  // the toolbar; every record gets a fresh Id; connections follow the map.
  void pastePlacementAndIds() {
    // Here dx = -3000 + 100 - 1000 = -3900 and dy = 4000 + 100 + 450 - 500 = 4050. The pasted
    // persons are appended at 5 to 7, and their Ids count up from NextPersonId in buffer order.
    Doc d;
    d.host.topLeft = QPointF(-3000, 4000);
    d.host.toolbar = 450;
    const CopyBufferContent b = familyBuffer();
    const qint32 nextPerson = d.g.store.NextPersonId.toLong();
    const qint32 nextPartnership = d.g.store.NextPartnershipId.toLong();
    const qint32 nextParenthood = d.g.store.NextParenthoodId.toLong();
    // A person is focused before the paste to show that pasting clears the focus.
    d.focus("Person", 1);
    QVERIFY(d.c.MBEinfuegen_Click(encodeCopyBuffer(b)));
    QVERIFY(d.e.sel.is("Kein"));
    QVERIFY(d.g.Modified);
    const double dx = -3000 + 100 - 1000, dy = 4000 + 100 + 450 - 500;
    QCOMPARE(d.g.PersonCount(), 7);
    for (int i = 0; i < 3; ++i) {
      const PersonRecord& p = d.g.store.persons.at(5 + i);
      QCOMPARE(p.X, b.persons[i].X + dx);
      QCOMPARE(p.Y, b.persons[i].Y + dy);
      QCOMPARE(p.Id, nextPerson + i);
      QCOMPARE(p.Surname, b.persons[i].Surname);
    }
    const PartnershipRecord& p = d.g.store.partnerships.at(3);
    QCOMPARE(p.Id.toLong(), nextPartnership);
    QCOMPARE(p.Person1.toLong(), nextPerson);
    QCOMPARE(p.Person2.toLong(), nextPerson + 1);
    QCOMPARE(p.X1.toDouble(), 1000 + dx);
    QCOMPARE(p.Y2.toDouble(), 500 + dy);
    QCOMPARE(p.AnchorX.toDouble(), 1750 + dx);
    const ParenthoodRecord& k = d.g.store.parenthoods.at(2);
    QCOMPARE(k.Id.toLong(), nextParenthood);
    QCOMPARE(k.Child.toLong(), nextPerson + 2);
    QCOMPARE(k.Partnership.toLong(), nextPartnership);
    QCOMPARE(k.ChildY.toDouble(), 2000 + dy);
    QCOMPARE(k.ParentX2.toDouble(), 2500 + dx);
    QCOMPARE(d.g.store.comments.at(2).X.toDouble(), 1200 + dx);
    QCOMPARE(d.g.store.lines.at(2).Points,
             (QVector<QPoint>{QPoint(1000 + dx, 500 + dy), QPoint(1100 + dx, 700 + dy)}));
    // Each Id counter moves on by the number of records of that kind pasted: three persons, one
    // partnership and one parenthood.
    QCOMPARE(d.g.store.NextPersonId.toLong(), nextPerson + 3);
    QCOMPARE(d.g.store.NextPartnershipId.toLong(), nextPartnership + 1);
    QCOMPARE(d.g.store.NextParenthoodId.toLong(), nextParenthood + 1);
  }

  // Every coordinate field of every pasted record moves by the same offset
  // as the pasted persons, whatever that offset is.
  void pasteMovesEveryCoordinate() {
    Doc d;
    d.host.topLeft = QPointF(-3000, 4000);
    d.host.toolbar = 450;
    const CopyBufferContent b = familyBuffer();
    QVERIFY(d.c.MBEinfuegen_Click(encodeCopyBuffer(b)));
    const RecordStore& s = d.g.store;
    QCOMPARE(s.persons.count(), 7);
    // The offset is read off the first pasted person rather than computed, and dx, dy and their
    // difference must be non-zero, so a missing shift or swapped x and y cannot pass by chance.
    // Here that gives -3900 and 4050.
    const double dx = s.persons.at(5).X - b.persons[0].X, dy = s.persons.at(5).Y - b.persons[0].Y;
    QVERIFY(dx != 0 && dy != 0 && dx != dy);
    QStringList wrong;
    for (int i = 0; i < 3; ++i) wrong << unshifted(b.persons[i], s.persons.at(5 + i), dx, dy, QStringLiteral("person"));
    wrong << unshifted(b.partnerships[0], s.partnerships.at(3), dx, dy, QStringLiteral("partnership"));
    wrong << unshifted(b.parenthoods[0], s.parenthoods.at(2), dx, dy, QStringLiteral("parenthood"));
    wrong << unshifted(b.comments[0], s.comments.at(2), dx, dy, QStringLiteral("comment"));
    wrong << unshifted(b.lines[0], s.lines.at(2), dx, dy, QStringLiteral("line"));
    QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join(QStringLiteral("; "))));
  }

  // Two pastes: two copies at the same place, each connected only to itself.
  void pasteTwice() {
    // The host's corner and toolbar are left at zero, so both pastes get the same offset and the
    // copies overlap exactly.
    Doc d;
    const QByteArray bytes = encodeCopyBuffer(familyBuffer());
    QVERIFY(d.c.MBEinfuegen_Click(bytes));
    QVERIFY(d.c.MBEinfuegen_Click(bytes));
    QCOMPARE(d.g.PersonCount(), 10);
    QSet<qint32> ids;
    for (const PersonRecord& p : d.g.store.persons) ids.insert(p.Id);
    QCOMPARE(ids.size(), 10);
    for (int i = 0; i < 3; ++i) {
      QCOMPARE(d.g.store.persons.at(5 + i).X, d.g.store.persons.at(8 + i).X);
      QCOMPARE(d.g.store.persons.at(5 + i).Y, d.g.store.persons.at(8 + i).Y);
    }
    const PartnershipRecord& first = d.g.store.partnerships.at(3);
    const PartnershipRecord& second = d.g.store.partnerships.at(4);
    // The second copy's partnership 4 links to person 8, and parenthood 3 links to partnership 4
    // and person 10, so neither copy refers to the other.
    QVERIFY(first.Id.toLong() != second.Id.toLong());
    QCOMPARE(first.Person1.toLong(), d.g.store.persons.at(5).Id);
    QCOMPARE(second.Person1.toLong(), d.g.store.persons.at(8).Id);
    QCOMPARE(d.g.store.parenthoods.at(3).Partnership.toLong(), second.Id.toLong());
    QCOMPARE(d.g.store.parenthoods.at(3).Child.toLong(), d.g.store.persons.at(10).Id);
  }

  void pasteEmptyBuffer() {
    Doc d;
    QVERIFY(!d.c.MBEinfuegen_Click(QByteArray(10, '\0')));  // the buffer made at start-up
    // Both kinds of empty input return false without a prompt, add nothing and leave Modified
    // unset.
    QVERIFY(!d.c.MBEinfuegen_Click(QByteArray()));
    QCOMPARE(d.g.PersonCount(), 4);
    QVERIFY(d.prompts.asked.isEmpty());
    QVERIFY(!d.g.Modified);
  }

  void pasteDamagedBuffer_data() {
    QTest::addColumn<QByteArray>("bytes");
    const QByteArray good = encodeCopyBuffer(familyBuffer());
    QTest::newRow("truncated") << good.left(good.size() - 7);
    QTest::newRow("cut inside the first person") << good.left(40);
    QTest::newRow("short header") << good.left(9);
    QByteArray more = good;
    more[4] = 9;  // nine persons announced, three there
    QTest::newRow("count larger than the data") << more;
    QByteArray negative = good;
    negative[6] = char(0xFF);
    negative[7] = char(0xFF);
    QTest::newRow("negative count") << negative;
    CopyBufferContent dangling = familyBuffer();
    // Dropping the last person leaves the parenthood's Child pointing at an Id the buffer does not
    // hold.
    dangling.persons.pop_back();  // the child line names a person not copied
    QTest::newRow("dangling child") << encodeCopyBuffer(dangling);
  }
  void pasteDamagedBuffer() {
    QFETCH(QByteArray, bytes);
    Doc d;
    const Genogram& g = d.g;
    // Every damaged buffer is rejected as a whole: all five record counts stay as built, Modified
    // stays false, and exactly one prompt shows kDamaged. Even in the dangling case, the two
    // intact persons are not pasted.
    QVERIFY(!d.c.MBEinfuegen_Click(bytes));
    QCOMPARE(g.PersonCount(), 4);
    QCOMPARE(g.PartnershipCount(), 2);
    QCOMPARE(g.ParenthoodCount(), 1);
    QCOMPARE(g.CommentCount(), 1);
    QCOMPARE(g.LineCount(), 1);
    QVERIFY(!g.Modified);
    QCOMPARE(d.prompts.asked.size(), 1);
    QCOMPARE(d.prompts.asked[0].text, kDamaged);
  }

  void pasteSourcePrefersTheClipboard() {
    const QString folder = tempFolder();
    const QString path = folder + QStringLiteral("/copy.tmp");
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write("file");
    f.close();
    // A non-empty clipboard wins over the file, and an empty clipboard falls back to the file's
    // contents. A missing file gives an empty array, which MBEinfuegen_Click turns down without a
    // prompt, as pasteEmptyBuffer shows.
    QCOMPARE(pasteSource(QByteArray("clip"), path), QByteArray("clip"));
    QCOMPARE(pasteSource(QByteArray(), path), QByteArray("file"));
    QCOMPARE(pasteSource(QByteArray(), folder + QStringLiteral("/missing")), QByteArray());
  }
};

KINSCRIBE_TEST(DrawingCommandsTest)
#include "drawing_commands_test.moc"
