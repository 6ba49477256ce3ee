/*
 * Calls the hit tests PersonFinden, LinieFinden, TextFinden and BeziehungFinden directly on
 * Genogram records. Through CanvasGestures presses, it also checks the focus kind, markers and
 * command flags that each hit sets. Where objects overlap the later record wins, and the
 * tolerances are strict. Hidden comments, childless anchors, and partnerships below the symbols
 * that have no arrow give no hit.
 */
#include <QTest>

#include "document/helpers.h"
#include "editing_fixtures.h"
#include "interaction/gestures.h"
#include "interaction/hit_tests.h"
#include "test_registry.h"

class HitTestTest : public QObject {
  Q_OBJECT
 private slots:
  void personsOverlapTopmostWins() {
    Genogram g;
    Editing e(g);
    addPerson(e, 0, 0);
    addPerson(e, 400, 0);
    // Persons at 0 and 400 both cover x 200, and the later one, 2, wins; -250 lies inside person
    // 1's reach of 300, while -300, exactly on it, does not.
    QCOMPARE(PersonFinden(g, 200, 0), 2);
    QCOMPARE(PersonFinden(g, -250, 0), 1);
    QCOMPARE(PersonFinden(g, -300, 0), 0);  // strict
    // Size 0.5 shrinks the reach, so -160 misses.
    g.store.persons.edit(1).Size = 0.5;
    QCOMPARE(PersonFinden(g, -160, 0), 0);
  }

  // The tolerance is 60 and strict: 59 from the line hits and 60 misses, and the steep segment at
  // x 1000 is hit 30 beside it but missed 60 beside it.
  void lineToleranceIsStrict_data() {
    QTest::addColumn<double>("x");
    QTest::addColumn<double>("y");
    QTest::addColumn<int>("hit");
    QTest::newRow("on the line") << 500.0 << 100.0 << 1;
    QTest::newRow("59 above") << 500.0 << 41.0 << 1;
    QTest::newRow("60 above") << 500.0 << 40.0 << 0;
    QTest::newRow("beyond the end") << -10.0 << 100.0 << 0;
    QTest::newRow("steep segment") << 1030.0 << 600.0 << 1;
    QTest::newRow("steep, 60 beside") << 940.0 << 600.0 << 0;
  }
  void lineToleranceIsStrict() {
    QFETCH(double, x);
    QFETCH(double, y);
    Genogram g;
    g.CurrentLine.Points = {QPoint(0, 100), QPoint(1000, 100), QPoint(1000, 1100)};
    g.LinieUebertragen(1);
    g.CurrentLine.Points = {QPoint(500, 100)};  // a single point is never hit
    g.LinieUebertragen(2);
    QTEST(LinieFinden(g, x, y), "hit");
  }

  void commentsHiddenCannotBeFocused() {
    Genogram g;
    Editing e(g);
    addPerson(e, 100, 100);
    g.CurrentComment.X = Variant::real(0);
    g.CurrentComment.Y = Variant::real(0);
    g.CurrentComment.Text = QStringLiteral("über der Person");
    g.CurrentComment.Font = g.layout.TitleFont;
    g.TextUebertragen(1);
    // The comment's box, 0..500 by 0..300, covers the person at (100, 100).
    g.store.comments.edit(1).Width = Variant::single(500);
    g.store.comments.edit(1).Height = Variant::single(300);
    CanvasGestures c(e);
    c.Form_MouseDown(kLeftButton, 0, 100, 100);
    QCOMPARE(e.sel.FocusKind, QStringLiteral("Text"));
    // The grab offset is the comment's origin minus the press: (0 − 100, 0 − 100).
    QCOMPARE(e.sel.GrabOffset, QPointF(-100, -100));
    QCOMPARE(e.markers.PersonSymbol.rect, QRectF(0, 0, 500, 300));
    QVERIFY(e.commands.MBPersonBearbeiten && e.commands.Vordergrund && !e.commands.Dicke);
    c.Form_MouseUp(kLeftButton, 0, 100, 100);
    // With CommentDisplay set to 1 the comment is not hit, so the same press focuses the person
    // underneath.
    g.layout.CommentDisplay = 1;
    c.Form_MouseDown(kLeftButton, 0, 100, 100);
    QCOMPARE(e.sel.FocusKind, QStringLiteral("Person"));
  }

  void overlappingCommentsTopmostWins() {
    Genogram g;
    for (int i = 0; i < 2; ++i) {
      g.CurrentComment.X = Variant::real(i * 300);
      g.CurrentComment.Y = Variant::real(0);
      g.CurrentComment.Text = QStringLiteral("Kommentar %1").arg(i + 1);
      g.CurrentComment.Font = g.layout.TitleFont;
      g.TextUebertragen(i + 1);
      g.store.comments.edit(i + 1).Width = Variant::single(500);
      g.store.comments.edit(i + 1).Height = Variant::single(300);
    }
    // The boxes span 0..500 and 300..800, so 400 lies in both, 100 only in the first and 700 only
    // in the second.
    QCOMPARE(TextFinden(g, 400, 100), 2);  // in both: the later one is drawn on top
    QCOMPARE(TextFinden(g, 100, 100), 1);
    QCOMPARE(TextFinden(g, 700, 100), 2);
  }

  // The children anchor of a couple without children is no target: a press
  // exactly on it starts a selection; once a child hangs there it is one.
  void childlessAnchorIsNoTarget() {
    Genogram g;
    g.layout.PartnerLineBelow = kFalse;  // no line runs through the anchor
    Editing e(g);
    const PersonRecord a = addPerson(e, 0, 0), b = addPerson(e, 2000, 0, 2);
    marry(e, a, b);
    // The reference taken here lets the test change the record after the first press.
    PartnershipRecord& p = g.store.partnerships.edit(1);
    p.AnchorX = Variant::real(1000);
    p.AnchorY = Variant::real(3000);  // away from every line and symbol
    CanvasGestures gs(e);
    gs.Form_MouseDown(kLeftButton, 0, 1000, 3000);
    QCOMPARE(e.sel.FocusKind, QStringLiteral("Auswahl"));
    gs.Form_MouseUp(kLeftButton, 0, 1000, 3000);
    // Once one child is counted for the couple, the same press hits the anchor.
    p.ChildCounts = Variant::string(childCountsText(0, 1));
    gs.Form_MouseDown(kLeftButton, 0, 1000, 3000);
    QCOMPARE(e.sel.FocusKind, QStringLiteral("Knoten"));
  }

  void partnershipsBelowTheSymbols() {
    Genogram g;
    g.layout.PartnerLineBelow = kTrue;
    // Grid 150 puts the first couple's line at 375.
    g.layout.GridSize = 150;
    Editing e(g);
    const PersonRecord a = addPerson(e, 0, 0), b = addPerson(e, 2000, 0, 2);
    const PersonRecord c = addPerson(e, 0, 3000), d = addPerson(e, 2000, 3000, 2);
    const PersonRecord x = addPerson(e, 0, 6000), y = addPerson(e, 2000, 6000, 2);
    marry(e, a, b);  // anchor y = 375
    const PartnershipRecord arrow = marry(e, c, d, QStringLiteral("N"));
    // ArrowFlags 1 makes the second couple's straight line a target; the third couple has no
    // arrow.
    g.store.partnerships.edit(2).ArrowFlags = 1;
    marry(e, x, y, QStringLiteral("N"));  // neither partnership nor arrow
    addChild(e, addPerson(e, 1000, 1500), g.store.partnerships.at(1).Id.toLong());
    CanvasGestures gs(e);
    // The anchor cannot be focused: the horizontal line is hit instead.
    gs.Form_MouseDown(kLeftButton, 0, 1000, 375);
    QCOMPARE(e.sel.FocusKind, QStringLiteral("KnotenBeziehung"));
    QCOMPARE(e.sel.FocusNumber, qint16(1));
    // Linie spans both centres at 375, and Linie2 and Linie3 end at 300, under each symbol.
    QCOMPARE(e.markers.Linie.a, QPointF(0, 375));
    QCOMPARE(e.markers.Linie.b, QPointF(2000, 375));
    QCOMPARE(e.markers.Linie2.b, QPointF(0, 300));
    QCOMPARE(e.markers.Linie3.b, QPointF(2000, 300));
    QVERIFY(e.markers.Linie3.visible && e.commands.Dicke);
    gs.Form_MouseUp(kLeftButton, 0, 1000, 375);
    // The straight line of a partnership is no hit below the symbols
    // without an arrow.
    gs.Form_MouseDown(kLeftButton, 0, 1000, 0);
    QCOMPARE(e.sel.FocusKind, QStringLiteral("Auswahl"));
    gs.Form_MouseUp(kLeftButton, 0, 1000, 0);
    gs.Form_MouseDown(kLeftButton, 0, 1000, 3000);
    QCOMPARE(e.sel.FocusKind, QStringLiteral("Beziehung"));
    // Partnership 2 is hit between the symbols, and its Linie runs from 330 to 1670, each end 330
    // in from a centre.
    QCOMPARE(e.markers.Linie.a, QPointF(330, 3000));
    QCOMPARE(e.markers.Linie.b, QPointF(1670, 3000));
    QVERIFY(!e.markers.Linie.dashed);
    gs.Form_MouseUp(kLeftButton, 0, 1000, 3000);
    // The third couple is missed both on its own row and 375 below it.
    QCOMPARE(BeziehungFinden(g, 1000, 6000), 0);
    QCOMPARE(BeziehungFinden(g, 1000, 6000 + 375), 0);
    Q_UNUSED(arrow);
  }

  void anchorsBetweenTheSymbols() {
    Genogram g;
    g.layout.PartnerLineBelow = kFalse;
    Editing e(g);
    const PersonRecord a = addPerson(e, 0, 0), b = addPerson(e, 2000, 0, 2);
    const PersonRecord c = addPerson(e, 0, 3000), d = addPerson(e, 2000, 3000, 2);
    marry(e, a, b, QStringLiteral("P"));
    marry(e, c, d);
    addChild(e, addPerson(e, 1000, 1500), g.store.partnerships.at(1).Id.toLong());
    // The first child moved the line to 1500 − 600.
    QCOMPARE(g.store.partnerships.at(1).AnchorY.toDouble(), 900.0);
    CanvasGestures gs(e);
    // A press 40 right of and 50 below the anchor at (1000, 900) still focuses it.
    gs.Form_MouseDown(kLeftButton, 0, 1040, 950);
    QCOMPARE(e.sel.FocusKind, QStringLiteral("Knoten"));
    QCOMPARE(e.markers.KnotenSymbol.box(), QRectF(940, 840, 150, 150));
    // The person edit command is off while an anchor has the focus.
    QVERIFY(!e.commands.MBPersonBearbeiten);
    gs.Form_MouseUp(kLeftButton, 0, 1040, 950);
    // Without children the anchor is no target; the line between gets hit.
    gs.Form_MouseDown(kLeftButton, 0, 1000, 3000);
    QCOMPARE(e.sel.FocusKind, QStringLiteral("Beziehung"));
    gs.Form_MouseUp(kLeftButton, 0, 1000, 3000);
    gs.Form_MouseDown(kLeftButton, 0, 1000, 0);
    QCOMPARE(e.sel.FocusKind, QStringLiteral("Beziehung"));
    QVERIFY(e.markers.Linie.dashed);  // "P" exactly
    gs.Form_MouseUp(kLeftButton, 0, 1000, 0);
    // The child line, between the bar and the top of the child.
    gs.Form_MouseDown(kLeftButton, 0, 1030, 1100);
    QCOMPARE(e.sel.FocusKind, QStringLiteral("Elternschaft"));
    // Linie runs from the child's top, 1500 − 300 = 1200, up to the bar at 900.
    QCOMPARE(e.markers.Linie.a, QPointF(1000, 1200));
    QCOMPARE(e.markers.Linie.b, QPointF(1000, 900));
    QCOMPARE(e.markers.Linie2.b, QPointF(1000, 900));
    QVERIFY(e.markers.KnotenSymbol.visible);
    // The grab offset is the anchor minus the press: (1000 − 1030, 900 − 1100).
    QCOMPARE(e.sel.GrabOffset, QPointF(-30, -200));
  }

  void personMarkerWithNose() {
    Genogram g;
    Editing e(g);
    PersonRecord p = addPerson(e, 1000, 2000);
    g.store.persons.edit(1).Nose = Variant::integer(1);
    g.store.persons.edit(1).NoseAngle = Variant::real(M_PI / 2);
    g.store.persons.edit(1).Size = 2;
    g.CentralPerson = 1;
    CanvasGestures gs(e);
    gs.Form_MouseDown(kLeftButton, 0, 1000, 2000);
    // Size 2 doubles the reach, so the marker rectangle starts 600 up and left of (1000, 2000).
    QCOMPARE(e.markers.PersonSymbol.rect, QRectF(400, 1400, 1230, 1230));
    QVERIFY(e.markers.PersonSymbol.circle);
    QVERIFY(e.markers.KnotenSymbol.visible);
    // An angle of π/2 puts the handle 600 right of the centre, at x 1600 and the same y.
    QCOMPARE(e.markers.KnotenSymbol.point.x(), 1600.0);
    QVERIFY(qAbs(e.markers.KnotenSymbol.point.y() - 2000) < 1e-9);
    // Making this person the central one shows both commands as pressed.
    QVERIFY(e.commands.ZentralfigurPressed && e.commands.ZeigPressed);
    // FokusLoeschen hides both markers and clears the command flags.
    e.FokusLoeschen();
    QVERIFY(!e.markers.PersonSymbol.visible && !e.markers.KnotenSymbol.visible);
    QVERIFY(!e.commands.Zentralfigur && !e.commands.ZeigPressed && !e.commands.MBPersonLoeschen);
    Q_UNUSED(p);
  }
};

KINSCRIBE_TEST(HitTestTest)
#include "hit_test_test.moc"
