/*
 * Drives CanvasGestures through scripted mouse sequences on a fresh Genogram, then checks the
 * store records, selection focus, marker geometry and host calls that result. Each test builds a
 * Rig: an Editing wraps the document and a ScriptedEditingHost, which records dialog and menu
 * requests and can run a callback that confirms them. CanvasGestures feeds every press, move and
 * release into that Editing. The modifier bits passed with each event choose between grid
 * rounding, copying, partnership kinds and new parents, so several tests run once per modifier
 * row. Expected coordinates follow from the Rig's grid size and a person symbol that reaches 300
 * units from its centre.
 */
#include <QTest>
#include <tuple>

#include "editing_fixtures.h"
#include "interaction/gestures.h"
#include "interaction/hit_tests.h"
#include "scripted_prompts.h"
#include "test_registry.h"

namespace {

// Members are built in declaration order, so g and host exist before e binds to them, and e exists
// before c binds to it; reordering them would pass unbuilt objects to the constructors.
struct Rig {
  Genogram g;
  ScriptedEditingHost host;
  Editing e{g, &host};
  CanvasGestures c{e};
  // The defaults give a 100-unit snapping grid with partnership lines below the symbols; tests
  // pass other values where their expected numbers depend on them.
  explicit Rig(bool grid = true, double gridSize = 100, bool below = true) {
    g.layout.SnapToGrid = grid ? kTrue : kFalse;
    g.layout.GridSize = gridSize;
    g.layout.PartnerLineBelow = below ? kTrue : kFalse;
  }
  // A midpoint move comes before the final one, so the gesture sees an intermediate position, and
  // every event carries the same modifier bits.
  void drag(double x0, double y0, double x1, double y1, int shift = 0) {
    c.Form_MouseDown(kLeftButton, shift, x0, y0);
    c.Form_MouseMove(kLeftButton, shift, (x0 + x1) / 2, (y0 + y1) / 2);
    c.Form_MouseMove(kLeftButton, shift, x1, y1);
    c.Form_MouseUp(kLeftButton, shift, x1, y1);
  }
  void click(double x, double y, int shift = 0) {
    c.Form_MouseDown(kLeftButton, shift, x, y);
    c.Form_MouseUp(kLeftButton, shift, x, y);
  }
  // The sequence is press, release, the double-click event, then a second release with no press of
  // its own.
  void doubleClick(double x, double y, int shift = 0) {
    click(x, y, shift);
    c.Form_DblClick();
    c.Form_MouseUp(kLeftButton, shift, x, y);
  }
};

}  // namespace

class GesturesTest : public QObject {
  Q_OBJECT
 private slots:
  // The "grid" row rounds to the grid; the "alt" row keeps the exact dropped position.
  void moveRoundsTheReferencePoint_data() {
    QTest::addColumn<int>("shift");
    QTest::addColumn<double>("expectedX");
    QTest::newRow("grid") << 0 << 1000.0;
    QTest::newRow("alt") << int(kAltBit) << 1012.0;
  }
  void moveRoundsTheReferencePoint() {
    QFETCH(int, shift);
    Rig r;
    const PersonRecord a = addPerson(r.e, 500, 0), b = addPerson(r.e, 500, 3000, 2);
    marry(r.e, a, b);
    // Cleared here so the check below proves that the drag set it, not the setup calls.
    r.g.Modified = false;
    // The grab offset is 537 − 500 = 37, so a drop at 1049 puts the centre at 1012. The grid of
    // 100 rounds that to 1000 and Y 20 to 0, while Alt keeps 1012 and 20.
    r.drag(537, 0, 1049, 20, shift);
    const PersonRecord& moved = r.g.store.persons.at(1);
    QTEST(moved.X, "expectedX");
    QCOMPARE(moved.Y, shift ? 20.0 : 0.0);
    // The partnership's X1 follows the moved person, and the marker's corner sits 300 up and left
    // of its centre.
    QCOMPARE(r.g.store.partnerships.at(1).X1.toDouble(), moved.X);
    QVERIFY(r.g.Modified);
    QCOMPARE(r.e.sel.FocusKind, QStringLiteral("Person"));
    QCOMPARE(r.e.markers.PersonSymbol.rect.topLeft(), QPointF(moved.X - 300, moved.Y - 300));
  }

  void pressWithoutMoveChangesNothing() {
    Rig r;
    addPerson(r.e, 510, 0);
    r.g.Modified = false;
    // The person sits off the grid at 510; a press and release with no move neither rounds it nor
    // marks the document modified.
    r.click(537, 0);
    QCOMPARE(r.g.store.persons.at(1).X, 510.0);
    QVERIFY(!r.g.Modified);
  }

  void ctrlDragCopiesThePerson() {
    Rig r;
    const PersonRecord a = addPerson(r.e, 0, 0), b = addPerson(r.e, 1200, 0, 2);
    marry(r.e, a, b);
    // Ctrl leaves the original at Y 0 and adds a copy at the drop point with Id 3, which takes the
    // focus. The partnership stays with the original, so its Y1 is still 0.
    r.drag(0, 0, 0, 2000, kCtrlBit);
    QCOMPARE(r.g.PersonCount(), 3);
    QCOMPARE(r.g.store.persons.at(1).Y, 0.0);
    const PersonRecord& copy = r.g.store.persons.at(3);
    QCOMPARE(copy.Y, 2000.0);
    QCOMPARE(copy.Id, 3);
    QCOMPARE(r.e.sel.FocusNumber, qint16(3));
    QCOMPARE(r.g.PartnershipCount(), 1);
    QCOMPARE(r.g.store.partnerships.at(1).Y1.toDouble(), 0.0);
    // The copy took its Id for good: the next new person gets another one.
    const PersonRecord next = addPerson(r.e, 4000, 0);
    QCOMPARE(next.Id, 4);
  }

  // Shift drops give kind "P" and Ctrl drops give kind "E".
  void dropOnPerson_data() {
    QTest::addColumn<int>("shift");
    QTest::addColumn<QString>("kind");
    QTest::newRow("shift") << int(kShiftBit) << "P";
    QTest::newRow("ctrl") << int(kCtrlBit) << "E";
  }
  void dropOnPerson() {
    QFETCH(int, shift);
    Rig r;
    addPerson(r.e, 0, 0);
    addPerson(r.e, 2000, 0, 2);
    // Person 1 is pressed, moved onto person 2 and held there, so the preview can be checked
    // before the release.
    r.c.Form_MouseDown(kLeftButton, shift, 0, 0);
    r.c.Form_MouseMove(kLeftButton, shift, 2000, 50);
    // The preview: a red line between the symbols, the marker hidden.
    QVERIFY(!r.e.markers.PersonSymbol.visible);
    QVERIFY(r.e.markers.Linie.visible && !r.e.markers.Linie2.visible);
    // The preview starts at x 330, right of the dragged symbol's centre at 0.
    QCOMPARE(r.e.markers.Linie.a, QPointF(330, 0));
    QCOMPARE(r.e.markers.Linie.color, rgb(255, 0, 0));
    r.c.Form_MouseUp(kLeftButton, shift, 2000, 50);
    QCOMPARE(r.g.PartnershipCount(), 1);
    const PartnershipRecord& p = r.g.store.partnerships.at(1);
    QTEST(p.Kind.toString(), "kind");
    QCOMPARE(p.Person1.toLong(), 1);
    QCOMPARE(p.Person2.toLong(), 2);
    // The anchor lands midway between the centres, (0 + 2000) / 2 = 1000. No dialog opens and the
    // focus is cleared.
    QCOMPARE(p.AnchorX.toDouble(), 1000.0);
    QCOMPARE(r.g.store.persons.at(1).X, 0.0);  // the dragged person stays
    QVERIFY(r.host.calls.isEmpty());
    QCOMPARE(r.e.sel.FocusKind, QStringLiteral("Kein"));
    // A second drop of the other kind changes the same record.
    r.drag(2000, 0, 0, 0, shift == kShiftBit ? kCtrlBit : kShiftBit);
    QCOMPARE(r.g.PartnershipCount(), 1);
    // The expected kind is the one the other row would produce.
    QCOMPARE(r.g.store.partnerships.at(1).Kind.toString(),
             QString(shift == kShiftBit ? "E" : "P"));
  }

  void dropWithoutModifierOpensTheDialog() {
    Rig r;
    addPerson(r.e, 0, 0, 1, QStringLiteral("A"));
    addPerson(r.e, 2000, 0, 2, QStringLiteral("B"));
    // The callback acts as the user: it sets kind "E" on the dialog's record and confirms, and
    // only that confirmation writes the partnership.
    r.host.onPartnership = [](Editing& e) {
      e.g.CurrentPartnership.Kind = Variant::string(QStringLiteral("E"));
      e.BBOK_Click();
    };
    r.drag(2000, 0, 0, 0);
    // The host is asked with 0 because no partnership exists yet, and the dragged person B becomes
    // Person1.
    QCOMPARE(r.host.calls, QStringList({"partnership|0"}));
    QCOMPARE(r.host.lastPartnership.person1, QStringLiteral("B"));
    QCOMPARE(r.g.store.partnerships.at(1).Person1.toLong(), 2);
    // Cancelled: nothing changes.
    r.drag(2000, 0, 0, 0);
    // The repeat asks with 1, the number of the existing record, so the count stays 1.
    QCOMPARE(r.host.calls.last(), QStringLiteral("partnership|1"));
    QCOMPARE(r.g.PartnershipCount(), 1);
  }

  // A square target gets a circle partner and a circle target gets a square one, placed 900 units
  // from the target on the side the dragged person came from.
  void altDropCreatesNewParents_data() {
    QTest::addColumn<quint8>("targetSymbol");
    QTest::addColumn<double>("fromX");
    QTest::addColumn<quint8>("newSymbol");
    QTest::addColumn<double>("newX");
    QTest::newRow("square target, from the right") << quint8(1) << 3000.0 << quint8(2) << 900.0;
    QTest::newRow("circle target, from the left") << quint8(2) << -3000.0 << quint8(1) << -900.0;
  }
  void altDropCreatesNewParents() {
    QFETCH(quint8, targetSymbol);
    QFETCH(double, fromX);
    Rig r;
    addPerson(r.e, 0, 0, targetSymbol);
    // A distinct fill colour lets the test show that the new partner copies it from the target.
    r.g.store.persons.edit(1).FillColor = Variant::longValue(rgb(1, 2, 3));
    addPerson(r.e, fromX, 2000);
    // An Alt drop of person 2 on person 1 adds person 3 beside the target, plus an "E" partnership
    // with person 3 as Person1 and the target as Person2, plus a parenthood with person 2 as its
    // child.
    r.drag(fromX, 2000, 0, 0, kAltBit);
    QCOMPARE(r.g.PersonCount(), 3);
    const PersonRecord& n = r.g.store.persons.at(3);
    QTEST(n.Symbol, "newSymbol");
    QTEST(n.X, "newX");
    QCOMPARE(n.Y, 0.0);
    QCOMPARE(n.FillColor.toLong(), rgb(1, 2, 3));
    QCOMPARE(r.g.PartnershipCount(), 1);
    const PartnershipRecord& p = r.g.store.partnerships.at(1);
    QCOMPARE(p.Kind.toString(), QStringLiteral("E"));
    QCOMPARE(p.Person1.toLong(), n.Id);
    QCOMPARE(p.Person2.toLong(), 1);
    QCOMPARE(r.g.ParenthoodCount(), 1);
    const ParenthoodRecord& c = r.g.store.parenthoods.at(1);
    QCOMPARE(c.Child.toLong(), 2);
    QCOMPARE(c.Kind.toString(), QStringLiteral("L "));
    QCOMPARE(c.ChildY.toDouble(), 2000.0);  // where it was before the drag
    // This is the child count text the test expects after one child.
    QCOMPARE(p.ChildCounts.toString(), QStringLiteral("001#000"));
    // The dragged child keeps its place; the drop only adds records.
    QCOMPARE(r.g.store.persons.at(2).X, fromX);
  }

  // Only the row without modifiers goes through the parenthood dialog.
  void dropOnPartnershipLine_data() {
    QTest::addColumn<int>("shift");
    QTest::addColumn<bool>("dialog");
    QTest::newRow("dialog") << 0 << true;
    QTest::newRow("shift") << int(kShiftBit) << false;
    QTest::newRow("ctrl") << int(kCtrlBit) << false;
  }
  void dropOnPartnershipLine() {
    QFETCH(int, shift);
    QFETCH(bool, dialog);
    // With grid 150 and the line below, the couple's horizontal line lies at 375.
    Rig r(true, 150, true);
    const PersonRecord a = addPerson(r.e, 0, 0), b = addPerson(r.e, 2000, 0, 2);
    marry(r.e, a, b);  // horizontal line at 375
    addPerson(r.e, 1000, 2000);
    // Whenever the parenthood dialog opens, it is confirmed unchanged.
    r.host.onParenthood = [](Editing& e) { e.BEOK_Click(); };
    r.c.Form_MouseDown(kLeftButton, shift, 1000, 2000);
    r.c.Form_MouseMove(kLeftButton, shift, 1000, 380);
    // The blue preview from the child's top to the bar, then to the middle.
    QVERIFY(!r.e.markers.PersonSymbol.visible);
    // The child's centre at 2000 minus 300 gives the start at 1700, and the end lies on the bar at
    // 375.
    QCOMPARE(r.e.markers.Linie.a, QPointF(1000, 1700));
    QCOMPARE(r.e.markers.Linie.b, QPointF(1000, 375));
    QCOMPARE(r.e.markers.Linie.color, rgb(0, 0, 255));
    QVERIFY(!r.e.markers.Linie3.visible);
    r.c.Form_MouseUp(kLeftButton, shift, 1000, 380);
    QCOMPARE(r.host.calls.size(), dialog ? 1 : 0);
    QCOMPARE(r.g.ParenthoodCount(), 1);
    QCOMPARE(r.g.store.parenthoods.at(1).Child.toLong(), 3);
    // The child stays put; dropping on the line only adds the parenthood.
    QCOMPARE(r.g.store.persons.at(3).Y, 2000.0);
    // The dragged person's own partnership lines are no drop target.
    r.drag(0, 0, 1000, 380, kShiftBit);
    QCOMPARE(r.g.ParenthoodCount(), 1);
    // Dragging from 0 to 1000 on grid 150 gives 1000 / 150 ≈ 6.67, which rounds to 7, so X becomes
    // 1050.
    QCOMPARE(r.g.store.persons.at(1).X, 1050.0);  // a plain move instead
  }

  void noseRotation() {
    // With the grid off, the handle and the angle follow exact pointer positions.
    Rig r(false);
    addPerson(r.e, 0, 0);
    r.g.store.persons.edit(1).Nose = Variant::integer(1);
    r.click(0, 0);
    QVERIFY(r.e.markers.KnotenSymbol.visible);
    // With no angle set, the handle sits 300 units below the centre.
    QCOMPARE(r.e.markers.KnotenSymbol.point, QPointF(0, 300));
    // Grab the handle and pull it to the right.
    r.c.Form_MouseDown(kLeftButton, 0, 10, 310);
    QCOMPARE(r.e.sel.FocusKind, QStringLiteral("Person drehen"));
    r.c.Form_MouseMove(kLeftButton, 0, 1000, 0);
    // The handle is drawn at radius 300 in the pointer's direction, here straight to the right.
    QCOMPARE(r.e.markers.KnotenSymbol.point, QPointF(300, 0));
    r.c.Form_MouseUp(kLeftButton, 0, 1000, 10);
    QCOMPARE(r.e.sel.FocusKind, QStringLiteral("Person"));
    // A release at (1000, 10) from the centre gives atan(1000 / 10) = atan(100).
    QVERIFY(qAbs(r.g.store.persons.at(1).NoseAngle.toDouble() - std::atan(100.0)) < 1e-12);
    // Above the centre the angle turns by 3.1415.
    const QPointF handle = r.e.markers.KnotenSymbol.point;
    r.c.Form_MouseDown(kLeftButton, 0, handle.x(), handle.y());
    // At (0, -500) dx is 0, so the base angle is 0 before the turn for lying above.
    r.c.Form_MouseUp(kLeftButton, 0, 0, -500);
    QVERIFY(qAbs(r.g.store.persons.at(1).NoseAngle.toDouble() - 3.1415) < 1e-12);
    // Exactly level with the centre: the angle stays.
    const QPointF up = r.e.markers.KnotenSymbol.point;
    r.c.Form_MouseDown(kLeftButton, 0, up.x(), up.y());
    r.c.Form_MouseMove(kLeftButton, 0, 0, 0);  // on the centre: the handle stays
    QCOMPARE(r.e.markers.KnotenSymbol.point, up);
    r.c.Form_MouseUp(kLeftButton, 0, -700, 0);
    QVERIFY(qAbs(r.g.store.persons.at(1).NoseAngle.toDouble() - 3.1415) < 1e-12);
    // Turning the handle never moves the person.
    QCOMPARE(r.g.store.persons.at(1).X, 0.0);
  }

  void freeLineDrawnAndClosed() {
    // Grid 150 is set, yet line points are stored as whole numbers and are not snapped.
    Rig r(true, 150);
    r.e.sel.FocusKind = QStringLiteral("NeueLinie");
    // The point (0.4, -0.6) is stored as (0, -1).
    r.c.Form_MouseDown(kLeftButton, 0, 0.4, -0.6);
    QCOMPARE(r.e.sel.FocusKind, QStringLiteral("NeueLinieBegonnen"));
    r.c.Form_MouseMove(kLeftButton, 0, 100, 0);  // too close: skipped
    r.c.Form_MouseMove(kLeftButton, 0, 1000, 0);
    r.c.Form_MouseMove(kLeftButton, 0, 1000, 1000);
    r.c.Form_MouseMove(kLeftButton, 0, 0, 1000);
    QCOMPARE(r.e.markers.rubberStrokes.size(), 4);
    // The release point (100, 50) is not stored; the line ends on its first point (0, -1).
    r.c.Form_MouseUp(kLeftButton, 0, 100, 50);
    QCOMPARE(r.g.LineCount(), 1);
    const LineRecord& l = r.g.store.lines.at(1);
    QCOMPARE(l.Points, QVector<QPoint>({{0, -1}, {1000, 0}, {1000, 1000}, {0, 1000}, {0, -1}}));
    QCOMPARE(l.DashStyle, r.g.layout.DefaultLineDashStyle);
    // Drawing mode ends after each line, so the test sets "NeueLinie" again before every further
    // line.
    QCOMPARE(r.e.sel.FocusKind, QString());
    QVERIFY(r.e.markers.rubberStrokes.isEmpty());
    QVERIFY(r.g.Modified);
    // A single click makes a line of one point.
    r.e.sel.FocusKind = QStringLiteral("NeueLinie");
    r.click(5000, 5000);
    QCOMPARE(r.g.store.lines.at(2).Points.size(), 1);
    // Escape while drawing discards the line.
    r.e.sel.FocusKind = QStringLiteral("NeueLinie");
    r.c.Form_MouseDown(kLeftButton, 0, 0, 0);
    r.c.Form_MouseMove(kLeftButton, 0, 1000, 0);
    r.e.escapeKey();
    r.c.Form_MouseUp(kLeftButton, 0, 1000, 0);
    // The count stays at the two lines made earlier.
    QCOMPARE(r.g.LineCount(), 2);
    QVERIFY(r.e.markers.rubberStrokes.isEmpty());
  }

  void lineAndCommentMoves() {
    Rig r;
    r.g.CurrentLine.Points = {QPoint(0, 0), QPoint(1000, 0)};
    r.g.LinieUebertragen(1);
    // The whole polyline shifts by exactly the drag, (233, 200).
    r.drag(500, 10, 733, 210);  // no grid rounding for lines
    QCOMPARE(r.g.store.lines.at(1).Points, QVector<QPoint>({{233, 200}, {1233, 200}}));
    r.drag(733, 210, 733, 1210, kCtrlBit);
    QCOMPARE(r.g.LineCount(), 2);
    QCOMPARE(r.g.store.lines.at(1).Points.first(), QPoint(233, 200));
    QCOMPARE(r.g.store.lines.at(2).Points.first(), QPoint(233, 1200));
    QCOMPARE(r.e.sel.FocusNumber, qint16(2));

    r.g.CurrentComment.X = Variant::real(3000);
    r.g.CurrentComment.Y = Variant::real(3000);
    r.g.CurrentComment.Text = QStringLiteral("Notiz");
    r.g.CurrentComment.Font = r.g.layout.TitleFont;
    r.g.TextUebertragen(1);
    // The drag is relative to the grab point, 3540 − 3010 = 530, so the comment at 3000 reaches
    // 3530.
    r.drag(3010, 3010, 3540, 3010);
    QCOMPARE(r.g.store.comments.at(1).X.toDouble(), 3500.0);  // 3530 rounded
    // Ctrl copies the comment 1000 units down and leaves the original at 3000.
    r.drag(3510, 3010, 3510, 4010, kCtrlBit);
    QCOMPARE(r.g.CommentCount(), 2);
    QCOMPARE(r.g.store.comments.at(1).Y.toDouble(), 3000.0);
    QCOMPARE(r.g.store.comments.at(2).Y.toDouble(), 4000.0);
    QVERIFY(r.g.store.comments.at(2).Id.toLong() != r.g.store.comments.at(1).Id.toLong());
  }

  void selectionMovedAndDeleted() {
    Rig r(true, 100);
    const PersonRecord a = addPerson(r.e, 500, 500), b = addPerson(r.e, 1500, 500, 2);
    marry(r.e, a, b);
    addPerson(r.e, 285, 1500);  // box 0..570: touches the left edge
    addPerson(r.e, 295, 1000);  // box 10..580: inside by the margin of 285, not 300
    r.g.CurrentLine.Points = {QPoint(0, 1990), QPoint(990, 1990)};  // on the edges
    r.g.LinieUebertragen(1);
    // Open the rectangle from (10, 10), rounded to (0, 0), to (1000, 2000).
    r.c.Form_MouseDown(kLeftButton, 0, 10, 10);
    QCOMPARE(r.e.sel.FocusKind, QStringLiteral("Auswahl"));
    // A pointer 90 units away in each direction is below the 120-unit threshold, so no band shows
    // yet.
    r.c.Form_MouseMove(kLeftButton, 0, 100, 100);
    QVERIFY(!r.e.markers.PersonSymbol.visible);  // not beyond 120 yet
    r.c.Form_MouseMove(kLeftButton, 0, 1000, 2000);
    QVERIFY(r.e.markers.PersonSymbol.visible && !r.e.markers.PersonSymbol.filled);
    // The band starts at the rounded press (0, 0) and measures 990 by 1990.
    QCOMPARE(r.e.markers.PersonSymbol.rect, QRectF(0, 0, 990, 1990));
    r.c.Form_MouseUp(kLeftButton, 0, 1000, 2000);
    // The release keeps the rectangle as "Auswahl2", ready to be moved or deleted.
    QCOMPARE(r.e.sel.FocusKind, QStringLiteral("Auswahl2"));
    // Grab inside and move by (200, 300).
    r.c.Form_MouseDown(kLeftButton, 0, 500, 1000);
    QCOMPARE(r.e.cursor, CanvasCursor::Move);
    r.c.Form_MouseMove(kLeftButton, 0, 700, 1300);
    QCOMPARE(r.e.markers.PersonSymbol.rect.topLeft(), QPointF(200, 300));
    r.c.Form_MouseUp(kLeftButton, 0, 700, 1300);
    QCOMPARE(r.e.sel.FocusKind, QStringLiteral("Auswahl2"));
    QCOMPARE(r.e.cursor, CanvasCursor::Default);
    // Person 1 moves by (200, 300) from (500, 500) to (700, 800), person 4 moves from (295, 1000)
    // to (495, 1300), and person 3 stays.
    QCOMPARE(r.g.store.persons.at(1).X, 700.0);
    QCOMPARE(r.g.store.persons.at(1).Y, 800.0);
    QCOMPARE(r.g.store.persons.at(2).X, 1500.0);  // outside
    QCOMPARE(r.g.store.persons.at(3).X, 285.0);   // box touches the edge
    QCOMPARE(r.g.store.persons.at(4).X, 495.0);   // near the edge, still inside
    QCOMPARE(r.g.store.persons.at(4).Y, 1300.0);
    // X1 follows its moved partner while X2 keeps the unselected partner's 1500; the line's point
    // at (0, 1990) moves to (200, 2290).
    QCOMPARE(r.g.store.partnerships.at(1).X1.toDouble(), 700.0);
    QCOMPARE(r.g.store.partnerships.at(1).X2.toDouble(), 1500.0);
    QCOMPARE(r.g.store.lines.at(1).Points.first(), QPoint(200, 2290));
    // Delete what the rectangle now holds.
    ScriptedPrompts prompts;
    prompts.answers = {PromptAnswer::Yes};
    // The scripted prompt answers Yes to the question the delete asks.
    r.g.setPrompts(&prompts);
    r.e.MBPersonLoeschen_Click();
    // Only the person left outside the rectangle remains, now at key 1, with no partnership or
    // line.
    QCOMPARE(r.g.PersonCount(), 1);
    QCOMPARE(r.g.store.persons.at(1).X, 1500.0);
    QCOMPARE(r.g.PartnershipCount(), 0);
    QCOMPARE(r.g.LineCount(), 0);
    QCOMPARE(r.e.sel.FocusKind, QStringLiteral("Kein"));
  }

  // The rubber band shows as soon as the pointer is 120 units away in either
  // direction; a side of 30 units or less keeps the size set at the press.
  void flatAndNarrowRubberBands() {
    // Each tuple holds the drag offset and the expected band width and height. A drag of 20 down
    // keeps the height 15, a drag of 40 down gives 40, and a leftward drag puts the left edge at
    // 4500.
    for (const auto& [dx, dy, w, h] : {std::tuple{500.0, 20.0, 500.0, 15.0},
                                       std::tuple{20.0, 500.0, 15.0, 500.0},
                                       std::tuple{-500.0, 40.0, 500.0, 40.0}}) {
      // Each case gets a fresh Rig, so no selection carries over.
      Rig r(true, 100);
      r.c.Form_MouseDown(kLeftButton, 0, 5000, 5000);
      QCOMPARE(r.e.sel.FocusKind, QStringLiteral("Auswahl"));
      r.c.Form_MouseMove(kLeftButton, 0, 5000 + dx, 5000 + dy);
      QVERIFY(r.e.markers.PersonSymbol.visible);
      QCOMPARE(r.e.markers.PersonSymbol.rect, QRectF(std::min(5000.0, 5000 + dx), 5000, w, h));
      r.c.Form_MouseUp(kLeftButton, 0, 5000 + dx, 5000 + dy);
      QCOMPARE(r.e.sel.FocusKind, QStringLiteral("Auswahl2"));
    }
  }

  void anchorDrags() {
    Rig r(true, 100, false);
    const PersonRecord a = addPerson(r.e, 0, 0), b = addPerson(r.e, 2000, 0, 2);
    marry(r.e, a, b);
    addChild(r.e, addPerson(r.e, 1000, 2000), 1);
    addChild(r.e, addPerson(r.e, 2000, 2000), 1);
    // With lines between the symbols, the children put the anchor at 2000 − 600 = 1400.
    QCOMPARE(r.g.store.partnerships.at(1).AnchorY.toDouble(), 1400.0);
    // With Alt the preview follows freely, the drop lands on the half grid.
    r.c.Form_MouseDown(kLeftButton, kAltBit, 1000, 1400);
    QCOMPARE(r.e.sel.FocusKind, QStringLiteral("Knoten"));
    r.c.Form_MouseMove(kLeftButton, kAltBit, 1133, 1218);
    QCOMPARE(r.e.markers.KnotenSymbol.point, QPointF(1133, 1218));
    r.c.Form_MouseUp(kLeftButton, kAltBit, 1133, 1218);
    // The drop at (1133, 1218) lands on the half grid of 50, giving (1150, 1200); each parenthood
    // of the couple takes the same anchor.
    QCOMPARE(r.g.store.partnerships.at(1).AnchorX.toDouble(), 1150.0);
    QCOMPARE(r.g.store.partnerships.at(1).AnchorY.toDouble(), 1200.0);
    for (const ParenthoodRecord& c : r.g.store.parenthoods) {
      QCOMPARE(c.AnchorX.toDouble(), 1150.0);
      QCOMPARE(c.AnchorY.toDouble(), 1200.0);
    }
    // Below the symbols the horizontal line moves only vertically.
    r.g.layout.PartnerLineBelow = kTrue;
    // With lines below, a press at y 1210 grabs the horizontal line and sets the focus to
    // "KnotenBeziehung".
    r.c.Form_MouseDown(kLeftButton, 0, 500, 1210);
    QCOMPARE(r.e.sel.FocusKind, QStringLiteral("KnotenBeziehung"));
    r.c.Form_MouseMove(kLeftButton, 0, 900, 1530);
    // The pointer's y of 1530 rounds to 1500 on the grid of 100, and its x is ignored.
    QCOMPARE(r.e.markers.Linie.a.y(), 1500.0);
    QCOMPARE(r.e.markers.Linie2.a.y(), 1500.0);
    r.c.Form_MouseUp(kLeftButton, 0, 900, 1530);
    // AnchorX keeps the 1150 from the Alt drop.
    QCOMPARE(r.g.store.partnerships.at(1).AnchorX.toDouble(), 1150.0);
    QCOMPARE(r.g.store.partnerships.at(1).AnchorY.toDouble(), 1500.0);
    QCOMPARE(r.g.store.parenthoods.at(2).AnchorY.toDouble(), 1500.0);
  }

  void escapeCancelsADrag() {
    Rig r;
    addPerson(r.e, 0, 0);
    r.g.Modified = false;
    r.c.Form_MouseDown(kLeftButton, 0, 0, 0);
    r.c.Form_MouseMove(kLeftButton, 0, 1000, 1000);
    r.e.escapeKey();
    // After Escape, the later move and release have no effect: nothing moves, the modified flag
    // stays clear and the marker stays hidden.
    r.c.Form_MouseMove(kLeftButton, 0, 1100, 1000);
    r.c.Form_MouseUp(kLeftButton, 0, 1100, 1000);
    QCOMPARE(r.g.store.persons.at(1).X, 0.0);
    QVERIFY(!r.g.Modified);
    QVERIFY(!r.e.markers.PersonSymbol.visible);
  }

  void doubleClickOnEmptyCanvas_data() {
    QTest::addColumn<int>("shift");
    QTest::addColumn<bool>("dialog");
    QTest::addColumn<quint8>("symbol");
    QTest::addColumn<double>("x");
    // A plain double-click opens the person dialog and rounds 1040 to 1000. Shift or Ctrl skips
    // the dialog and keeps 1040, and Shift picks symbol 2 even together with Ctrl.
    QTest::newRow("plain: dialog, grid") << 0 << true << quint8(1) << 1000.0;
    QTest::newRow("shift: circle at the point") << int(kShiftBit) << false << quint8(2) << 1040.0;
    QTest::newRow("ctrl: square at the point") << int(kCtrlBit) << false << quint8(1) << 1040.0;
    QTest::newRow("shift+ctrl: circle") << int(kShiftBit | kCtrlBit) << false << quint8(2) << 1040.0;
  }
  void doubleClickOnEmptyCanvas() {
    QFETCH(int, shift);
    QFETCH(bool, dialog);
    Rig r;
    // The person dialog is confirmed unchanged.
    r.host.onPerson = [](Editing& e) { e.BOK_Click(); };
    r.doubleClick(1040, 2020, shift);
    QCOMPARE(r.host.calls.size(), dialog ? 1 : 0);
    QCOMPARE(r.g.PersonCount(), 1);
    QTEST(r.g.store.persons.at(1).Symbol, "symbol");
    QTEST(r.g.store.persons.at(1).X, "x");
    QCOMPARE(r.e.sel.FocusKind, QStringLiteral("Person"));
    QVERIFY(r.e.markers.PersonSymbol.visible);
  }

  void doubleClickOpensTheObjectsDialog() {
    Rig r;
    const PersonRecord a = addPerson(r.e, 0, 0), b = addPerson(r.e, 2000, 0, 2);
    marry(r.e, a, b);
    addChild(r.e, addPerson(r.e, 1000, 2000), 1);
    r.g.CurrentLine.Points = {QPoint(-3000, 0), QPoint(-2000, 0)};
    r.g.LinieUebertragen(1);
    r.g.Title.Left = Variant::real(-500);
    r.g.Title.Top = Variant::real(-2000);
    r.g.Title.Width = Variant::single(1000);
    r.g.Title.Height = Variant::single(300);
    // Overrides startTitleEdit so that a double-click on the title is recorded in calls, as the
    // other dialogs are.
    struct TitleHost : ScriptedEditingHost {
      void startTitleEdit(int item) override { calls << QStringLiteral("title|%1").arg(item); }
    } host;
    r.e.setHost(&host);
    // Each double-click hits one kind of object in turn: person 1, the free line, partnership 1's
    // horizontal line, the child line and the title box.
    r.doubleClick(10, 10);
    r.doubleClick(-2500, 10);
    r.doubleClick(1000, 350);    // the partnership's horizontal line
    r.doubleClick(1000, 1200);   // the child line
    r.doubleClick(-500, -2000);  // the title's box
    QCOMPARE(host.calls, QStringList({"person|1", "line", "partnership|1", "parenthood|1", "title|1"}));
    // The parenthood dialog gets no child name, and none of the double-clicks created a person.
    QCOMPARE(host.lastParenthood.child, QString());
    QCOMPARE(r.g.PersonCount(), 3);
  }

  void contextMenuAndInjectedEscape() {
    Rig r;
    addPerson(r.e, 0, 0);
    // A right click on empty canvas offers the Insert menu and marks a menu as pending.
    r.c.Form_MouseDown(kRightButton, 0, 5000, 5000);
    r.c.Form_MouseUp(kRightButton, 0, 5000, 5000);
    QCOMPARE(r.host.menus, QList<ContextMenuKind>({ContextMenuKind::Insert}));
    QVERIFY(r.e.sel.ContextMenuPending);
    // A right press while a menu is pending posts one Escape to the host and clears the flag; the
    // Escape itself runs only when escapeKey is called.
    r.c.Form_MouseDown(kRightButton, 0, 0, 0);
    QCOMPARE(r.host.escapesPosted, 1);
    QVERIFY(!r.e.sel.ContextMenuPending);
    QCOMPARE(r.e.sel.FocusKind, QStringLiteral("Person"));  // until the Escape runs
    r.e.escapeKey();
    QCOMPARE(r.e.sel.FocusKind, QStringLiteral("Kein"));
    // Clicking the person gives it the focus, so the next right click offers the Edit menu.
    r.click(0, 0);
    r.c.Form_MouseDown(kRightButton, 0, 0, 0);
    r.c.Form_MouseUp(kRightButton, 0, 0, 0);
    QCOMPARE(r.host.menus.last(), ContextMenuKind::Edit);
    // A right drag does nothing.
    r.e.sel.ContextMenuPending = false;
    r.c.Form_MouseDown(kRightButton, 0, 0, 0);
    r.c.Form_MouseMove(kRightButton, 0, 800, 0);
    r.c.Form_MouseUp(kRightButton, 0, 800, 0);
    // The person stays at 0.
    QCOMPARE(r.g.store.persons.at(1).X, 0.0);
  }

  void newCommentByPress() {
    Rig r(true, 100);
    r.e.sel.FocusKind = QStringLiteral("NeuerText");
    r.host.onComment = [](Editing& e) {
      e.g.CurrentComment.Text = QStringLiteral("Hallo");
      e.BTOK_Click();
    };
    // In "NeuerText" mode a press places a comment: (1260, 740) rounds to (1300, 700) on the grid
    // of 100. The scripted dialog supplies the text, and the new comment takes the focus.
    r.click(1260, 740);
    QCOMPARE(r.g.CommentCount(), 1);
    QCOMPARE(r.g.store.comments.at(1).X.toDouble(), 1300.0);
    QCOMPARE(r.g.store.comments.at(1).Y.toDouble(), 700.0);
    QCOMPARE(r.e.sel.FocusKind, QStringLiteral("Text"));
  }
};

KINSCRIBE_TEST(GesturesTest)
#include "gestures_test.moc"
