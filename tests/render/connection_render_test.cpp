/*
 * Checks the drawing of partnerships, parenthood lines, relation arrows, comments, free lines, the
 * title block and whole scenes against a recording surface that keeps each drawing operation with
 * its points, colour and width. Each case builds a RenderFixture holding a genogram g, view v and
 * surface s, takes a RenderContext for a target (window by default, printer or metafile), calls
 * one draw function, then looks at the recorded operations by kind. couple builds partnership
 * records whose node points are computed for the chosen layout, and linesOf with hasLine compare
 * the recorded segments regardless of direction. The expected numbers follow from the recording
 * surface's text metrics, height size*24/1.5 and width size*10/1.5 per character, and from the
 * default spacing of 150 between children.
 */
#include <QTest>
#include <cmath>

#include "document/helpers.h"
#include "render_fixture.h"
#include "test_registry.h"

namespace {

// Builds partnership id 1 between persons 1 and 2, symbol sizes 1 and pen width 2, using the
// German default layout.
PartnershipRecord couple(double x1, double y1, double x2, double y2, const QString& kind,
                         bool below = true) {
  PartnershipRecord p;
  p.Id = Variant::integer(1);
  p.Person1 = Variant::longValue(1);
  p.Person2 = Variant::longValue(2);
  p.X1 = Variant::real(x1);
  p.Y1 = Variant::real(y1);
  p.X2 = Variant::real(x2);
  p.Y2 = Variant::real(y2);
  p.Size1 = Variant::real(1);
  p.Size2 = Variant::real(1);
  p.Kind = Variant::string(kind);
  p.LineWidth = 2;
  LayoutSettings l = LayoutSettings::defaults(Language::German);
  l.PartnerLineBelow = below ? kTrue : kFalse;
  // Runs last, after positions and sizes are set, so the computed node points follow the chosen
  // PartnerLineBelow setting.
  KnotenBerechnen(p, l);
  return p;
}

QVector<QLineF> linesOf(const RecordingSurface& s) {
  QVector<QLineF> out;
  // Operations are kept in recording order; each segment runs from the operation's first point to
  // its second.
  for (const auto& op : s.ofKind(RecordingSurface::LineOp)) out << QLineF(op.points[0], op.points[1]);
  return out;
}

// True if a segment joins a and b in either direction, each end within eps, so (0,900)-(0,0) also
// matches a query for (0,0)-(0,900).
bool hasLine(const QVector<QLineF>& lines, QPointF a, QPointF b, double eps = 1e-6) {
  for (const QLineF& l : lines) {
    if ((QLineF(l.p1(), a).length() < eps && QLineF(l.p2(), b).length() < eps) ||
        (QLineF(l.p1(), b).length() < eps && QLineF(l.p2(), a).length() < eps))
      return true;
  }
  return false;
}

}  // namespace

class PartnershipRenderTest : public QObject {
  Q_OBJECT
 private slots:
  void belowLayoutAndHintedChildren() {
    // Partners are centred at x ±1200 and y 0; dates are switched off so that only lines are
    // recorded.
    RenderFixture f;
    f.g.layout.ShowPartnershipDates = 0;
    PartnershipRecord p = couple(-1200, 0, 1200, 0, "E");
    p.ChildCounts = Variant::string(childCountsText(0, 3));
    RenderContext c = f.context();
    drawPartnership(c, p);
    const double ay = 300 + 75;
    const auto lines = linesOf(f.s);
    QVERIFY(hasLine(lines, {-1200, 300}, {-1200, ay}));
    QVERIFY(hasLine(lines, {-1200, ay}, {1200, ay}));
    QVERIFY(hasLine(lines, {1200, 300}, {1200, ay}));
    // Three hinted children, the middle one under the centre, u = 150 apart.
    QVERIFY(hasLine(lines, {-150, ay}, {-150, ay + 150}));
    QVERIFY(hasLine(lines, {0, ay}, {0, ay + 150}));
    QVERIFY(hasLine(lines, {150, ay}, {150, ay + 150}));
    // Three partner lines plus three child stubs make six.
    QCOMPARE(lines.size(), 6);
    QCOMPARE(f.s.ofKind(RecordingSurface::LineOp)[0].color, p.ForeColor.toLong());
  }

  // In the between layout the partnership line joins the centres at y 0.
  void betweenLayout() {
    RenderFixture f;
    f.g.layout.PartnerLineBelow = kFalse;
    f.g.layout.ShowPartnershipDates = 0;
    PartnershipRecord p = couple(-1200, 0, 1200, 0, "P", false);
    RenderContext c = f.context();
    drawPartnership(c, p);
    // Dotted line between the centres, no line to the children without any.
    const auto lines = linesOf(f.s);
    // Kind "P" is dotted, that is many short segments, each at most 60 long and lying on y 0.
    QVERIFY(lines.size() > 5);
    for (const QLineF& l : lines) QVERIFY(l.p1().y() == 0 && l.length() <= 60 + 1e-9);

    // A new fixture keeps the operations of the second drawing apart from the first.
    RenderFixture g;
    g.g.layout.PartnerLineBelow = kFalse;
    g.g.layout.ShowPartnershipDates = 0;
    p.Kind = Variant::string("E");
    p.ChildCounts = Variant::string(childCountsText(1, 2));
    RenderContext c2 = g.context();
    drawPartnership(c2, p);
    const auto l2 = linesOf(g.s);
    QVERIFY(hasLine(l2, {-1200, 0}, {1200, 0}));
    QVERIFY(hasLine(l2, {0, 0}, {0, 900}));        // down to the anchor
    // The two hinted children are 150 apart, so their bar spans ±75 around the centre line and
    // each stub is 150 long.
    QVERIFY(hasLine(l2, {-75, 900}, {75, 900}));   // bar of the two hinted children
    QVERIFY(hasLine(l2, {-75, 900}, {-75, 1050}));
    // Operation 0 is the partnership line and operation 1 the drop to the anchor, drawn in the
    // layout's default child line colour.
    QCOMPARE(g.s.ofKind(RecordingSurface::LineOp)[1].color, g.g.layout.DefaultChildLineColor.toLong());
  }

  void noPartnershipDrawsNothing() {
    RenderFixture f;
    RenderContext c = f.context();
    // Kind "N" records no operation at all, not even text.
    drawPartnership(c, couple(-1200, 0, 1200, 0, "N"));
    QVERIFY(f.s.ops.isEmpty());
  }

  void twinForkWithoutParents_data() {
    QTest::addColumn<QString>("kind");
    QTest::addColumn<bool>("bar");
    // Only "N2" expects the bar between the twin lines.
    QTest::newRow("monozygotic") << "N2" << true;
    QTest::newRow("dizygotic") << "N1" << false;
    QTest::newRow("partners and twins") << "E1" << false;
  }
  void twinForkWithoutParents() {
    QFETCH(QString, kind);
    QFETCH(bool, bar);
    RenderFixture f;
    f.g.layout.ShowPartnershipDates = 0;
    PartnershipRecord p = couple(-600, 3000, 600, 3000, kind);
    RenderContext c = f.context();
    // Both symbols are centred at y 3000, so their tops are at 2700.
    drawPartnership(c, p);
    const auto lines = linesOf(f.s);
    // Apex 300 (s1 + s2) above the higher top; biological: solid.
    const double apex = 2700 - 600;
    QVERIFY(hasLine(lines, {-600, 2700}, {0, apex}));
    QVERIFY(hasLine(lines, {600, 2700}, {0, apex}));
    // Monozygotic: a bar between the midpoints of the twin lines.
    QCOMPARE(hasLine(lines, {-300, (2700 + apex) / 2}, {300, (2700 + apex) / 2}), bar);
    // The count is checked only for "N" kinds; with "E1" the partnership's own lines are recorded
    // as well.
    if (kind.startsWith('N')) QCOMPARE(lines.size(), bar ? 3 : 2);
  }

  void twinForkUnderFosterParents() {
    RenderFixture f;
    f.g.layout.ShowPartnershipDates = 0;
    for (int child : {1, 2}) {
      // Children 1 and 2 each get a "PZ" parenthood under partnership 7, anchored at (0,1500)
      // below a parents' line from x 900 to 2100.
      ParenthoodRecord e;
      e.Child = Variant::longValue(child);
      e.Partnership = Variant::integer(7);
      e.Kind = Variant::string("PZ");
      e.AnchorX = Variant::real(0);
      e.AnchorY = Variant::real(1500);
      e.ParentX1 = Variant::real(900);
      e.ParentX2 = Variant::real(2100);
      f.g.CurrentParenthood = e;
      // CurrentParenthood is set first and then passed on with the next free index.
      f.g.KinderUebertragen(f.g.ParenthoodCount() + 1);
    }
    PartnershipRecord p = couple(-600, 3000, 600, 3000, "N1");
    RenderContext c = f.context();
    drawPartnership(c, p);
    const auto lines = linesOf(f.s);
    // The join clamped into the parents' line; the fork dashed.
    QVERIFY(hasLine(lines, {0, 1500}, {900, 1500}));
    QVERIFY(lines.size() > 4);
    QVERIFY(!hasLine(lines, {-600, 2700}, {0, 1500}));
  }

  void labels() {
    RenderFixture f;
    setLanguage(Language::German);
    // With PartnerYearsOnly the marriage date "12.05.1990" prints as "1990".
    f.g.layout.PartnerYearsOnly = kTrue;
    PartnershipRecord p = couple(-1200, 0, 1200, 0, "E");
    p.MarriageDate = "12.05.1990";
    p.SinceDate = "1985";
    p.Separation = Variant::integer(2);
    p.SeparationDate = "1998";
    p.DivorceDate = "2000";
    p.Comment = "Notiz#$#Pfeil";
    RenderContext c = f.context();
    drawPartnership(c, p);
    // The rings " o" are also printed on their own; "Notiz" is the part of the comment before
    // "#$#".
    QCOMPARE(f.s.printedTexts(), (QStringList{" o 1990 (1985)", " o", "// 2000 (/ 1998)", "Notiz"}));
    const double size = f.g.layout.PartnershipFont.Size;
    const double h = size * 24 / 1.5, cw = size * 10 / 1.5;
    // The anchor of a couple at y 0 in the below layout, as in belowLayoutAndHintedChildren.
    const double ay = 375;
    // y0 raised twice by h - 15 for the two further lines.
    const double y0 = ay - 30 - h - 2 * (h - 15);
    const auto* line1 = f.s.findText(" o 1990 (1985)");
    QCOMPARE(line1->points[0].y(), y0);
    const double w1 = QString(" o 1990 (1985)").size() * cw;
    // The first line is centred at x 0, so it starts at -w1/2, with w1 = 14 characters; the window
    // draws the rings a further 0.4 character to the left.
    QCOMPARE(f.s.findText(" o")->points[0].x(), -w1 / 2 - 0.4 * cw);
    QCOMPARE(f.s.findText(" o")->transparent, true);
    QCOMPARE(f.s.findText("// 2000 (/ 1998)")->points[0].y(), y0 + h - 15);
    QCOMPARE(f.s.findText("Notiz")->points[0].y(), y0 + 2 * (h - 15));

    // Printer: the rings 0.7 of an "o" to the left.
    RenderFixture pr;
    // The product is 1.6.
    pr.v.PrinterScale = 1.5 * 1.6 / 1.5;  // same font size as the window test
    RenderContext cp = pr.context(Target::Printer);
    pr.s.FontTransparent = false;  // the printer scene writes on an opaque background
    drawPartnership(cp, p);
    QVERIFY(pr.s.findText(" o"));
    QCOMPARE(pr.s.findText(" o")->points[0].x(), -w1 / 2 - 0.7 * cw);
    QCOMPARE(pr.s.findText(" o")->transparent, true);
    QCOMPARE(pr.s.findText("Notiz")->transparent, false);  // opaque again after the rings

    // Separated without a date; married without a marriage date.
    RenderFixture g;
    PartnershipRecord q = couple(-1200, 0, 1200, 0, "E");
    q.SinceDate = "1985";
    q.Separation = Variant::integer(1);
    RenderContext c2 = g.context();
    drawPartnership(c2, q);
    // Without a marriage date two spaces remain before "(1985)", and a separation without a date
    // prints "/ ".
    QCOMPARE(g.s.printedTexts(), (QStringList{" o  (1985)", " o", "/ "}));
  }
};

class ParenthoodRenderTest : public QObject {
  Q_OBJECT
 private:
  // The anchor is at (0,1000) and the parents' line spans x -1200 to 1200; only the child's centre
  // and the kind vary.
  static ParenthoodRecord child(double cx, double cy, const QString& kind) {
    ParenthoodRecord e;
    e.ChildX = Variant::real(cx);
    e.ChildY = Variant::real(cy);
    e.ChildSize = Variant::real(1);
    e.AnchorX = Variant::real(0);
    e.AnchorY = Variant::real(1000);
    e.ParentX1 = Variant::real(-1200);
    e.ParentX2 = Variant::real(1200);
    e.Kind = Variant::string(kind);
    return e;
  }
 private slots:
  void startPoints_data() {
    // start is where the line leaves the child's symbol of size 1 (300 from its centre), and endX
    // is where it ends on the anchor line at y 1000.
    QTest::addColumn<double>("cx");
    QTest::addColumn<double>("cy");
    QTest::addColumn<QPointF>("start");
    QTest::addColumn<double>("endX");
    QTest::newRow("below inside the range") << 600.0 << 3000.0 << QPointF(600, 2700) << 600.0;
    // The child's x of 2400 lies beyond the parents' line, so the horizontal leg stops at its end,
    // 1200.
    QTest::newRow("below beyond the range") << 2400.0 << 3000.0 << QPointF(2400, 2700) << 1200.0;
    // A child at about the anchor's height leaves at its side facing the anchor, 2400 - 300 =
    // 2100.
    QTest::newRow("level, right of anchor") << 2400.0 << 1100.0 << QPointF(2100, 1100) << 1200.0;
    QTest::newRow("level at the anchor") << 0.0 << 1100.0 << QPointF(300, 1100) << 300.0;
    // A child above the anchor leaves from the bottom of its symbol: -1000 + 300 = -700.
    QTest::newRow("above") << -600.0 << -1000.0 << QPointF(-600, -700) << -600.0;
  }
  void startPoints() {
    QFETCH(double, cx);
    QFETCH(double, cy);
    QFETCH(QPointF, start);
    QFETCH(double, endX);
    RenderFixture f;
    RenderContext c = f.context();
    drawParenthood(c, child(cx, cy, "L "));
    const auto lines = linesOf(f.s);
    QVERIFY(hasLine(lines, start, {start.x(), 1000}));
    if (endX != start.x())
      QVERIFY(hasLine(lines, {start.x(), 1000}, {endX, 1000}));
    else
      QCOMPARE(lines.size(), 1);
  }

  void betweenLayoutMeetsAtAnchor() {
    RenderFixture f;
    f.g.layout.PartnerLineBelow = kFalse;
    RenderContext c = f.context();
    drawParenthood(c, child(600, 3000, "L "));
    // The horizontal leg ends at the anchor's own x, 0.
    QVERIFY(hasLine(linesOf(f.s), {600, 1000}, {0, 1000}));
  }

  void twinsAndComments() {
    RenderFixture f;
    RenderContext c = f.context();
    ParenthoodRecord twin = child(600, 3000, "LZ");
    twin.Comment = "Zwilling";
    drawParenthood(c, twin);
    // A twin ("LZ") gets no line of its own here; only its comment is printed, 15 below the
    // anchor, at y 1015.
    QVERIFY(linesOf(f.s).isEmpty());
    QCOMPARE(f.s.printedTexts(), QStringList{"Zwilling"});
    QCOMPARE(f.s.findText("Zwilling")->points[0].y(), 1015.0);

    RenderFixture g;
    RenderContext c2 = g.context();
    drawParenthood(c2, child(600, 3000, "P "));
    // Kind "P " labels the line "(P)" and draws it dashed.
    QCOMPARE(g.s.printedTexts(), QStringList{"(P)"});
    QVERIFY(linesOf(g.s).size() > 1);  // dashed
    RenderFixture h;
    // Bit 1 of CommentDisplay is clear, so the label of "A " is left out.
    h.g.layout.CommentDisplay = 2;  // parenthood comments off
    RenderContext c3 = h.context();
    drawParenthood(c3, child(600, 3000, "A "));
    QVERIFY(h.s.printedTexts().isEmpty());
    RenderFixture k;
    RenderContext c4 = k.context();
    drawParenthood(c4, child(600, 3000, "L "));
    // Kind "L " has no label.
    QVERIFY(k.s.printedTexts().isEmpty());
  }
};

class ArrowRenderTest : public QObject {
  Q_OBJECT
 private:
  // Bit 1 of ArrowFlags is always set, which marks the arrow as present; the arrow runs from (0,0)
  // to (3000,0) with pen width 2.
  static PartnershipRecord arrow(int lines, int flags, int h1, int h2) {
    PartnershipRecord p = couple(0, 0, 3000, 0, "N");
    p.ArrowFlags = quint8(1 | flags);
    p.ArrowLines = quint8(lines);
    p.ArrowHead1 = quint8(h1);
    p.ArrowHead2 = quint8(h2);
    p.ArrowWidth = 2;
    return p;
  }
 private slots:
  void parallelLinesAndHeads() {
    RenderFixture f;
    RenderContext c = f.context();
    drawArrow(c, arrow(3, 0, 1, 0));
    const auto lines = linesOf(f.s);
    // g is the gap between the parallel lines and hw the window's half pen width, 7.5 * 2 = 15.
    const double g = 60, pw = 2, hw = 7.5 * pw;
    // Lines at offsets g, 0, -g along N = (0, -1); start leaves room for the head.
    QVERIFY(hasLine(lines, {360 + g, -g}, {2640, -g}));
    QVERIFY(hasLine(lines, {360 + g, 0}, {2640, 0}));
    QVERIFY(hasLine(lines, {360 + g, g}, {2640, g}));
    // Head half width w = 15 + 3.5*60/2 = 120.
    const double w = hw + 3.5 * g / 2;
    QVERIFY(hasLine(lines, {360, 0}, {360 + w, -w}));
    QVERIFY(hasLine(lines, {360, 0}, {360 + w, w}));
    // Three lines plus the two strokes of the single head.
    QCOMPARE(lines.size(), 5);
    QCOMPARE(f.s.ofKind(RecordingSurface::LineOp)[0].width, 2);

    // The printer's half pen width is 3.75 pw.
    TargetRules pr;
    pr.target = Target::Printer;
    // 3.75 * 4 = 15.
    QCOMPARE(pr.arrowHalfWidth(4), 15.0);
  }

  void partlySevered() {
    RenderFixture f;
    RenderContext c = f.context();
    PartnershipRecord p = arrow(3, 0, 0, 0);
    p.ArrowSevered = 1;
    p.SeveredKind = 0;
    drawArrow(c, p);
    const auto lines = linesOf(f.s);
    // The break is placed at d = 1500 - 30 - 15 = 1455, mirrored to 1545 on the other half.
    const double g = 60, hw = 15, d = 1500 - g / 2 - hw;
    // Only the middle line is broken; the outer ones stay whole.
    QVERIFY(hasLine(lines, {360, -g}, {2640, -g}));  // first line whole
    QVERIFY(hasLine(lines, {360, 0}, {d, 0}));
    QVERIFY(hasLine(lines, {3000 - d, 0}, {2640, 0}));
    // Half strokes at the break, toward +N only (N = (0, -1)).
    QVERIFY(hasLine(lines, {d, 0}, {d, -2 * g}));
    QVERIFY(hasLine(lines, {3000 - d, 0}, {3000 - d, -2 * g}));
    // Without Concealed no circle is drawn.
    QVERIFY(f.s.ofKind(RecordingSurface::CircleOp).isEmpty());

    RenderFixture one;
    RenderContext c1 = one.context();
    PartnershipRecord q = arrow(1, 0, 0, 0);
    q.ArrowSevered = 1;
    q.SeveredKind = 0;
    q.Concealed = 1;
    drawArrow(c1, q);
    QCOMPARE(linesOf(one.s).size(), 1);
    // Concealed with severed draws the circle.
    const auto circles = one.s.ofKind(RecordingSurface::CircleOp);
    QCOMPARE(circles.size(), 1);
    // The circle has radius 180 and fill style 1.
    QCOMPARE(circles[0].radius, 180.0);
    QCOMPARE(circles[0].fillStyle, 1);
  }

  void completelySeveredStrokes() {
    RenderFixture f;
    RenderContext c = f.context();
    PartnershipRecord p = arrow(1, 0, 0, 0);
    p.ArrowSevered = 1;
    p.SeveredKind = 1;
    drawArrow(c, p);
    // A complete break is one stroke crossing both sides, from +2g to -2g at x 1455.
    const double g = 60, d = 1500 - 30 - 15;
    QVERIFY(hasLine(linesOf(f.s), {d, 2 * g}, {d, -2 * g}));
  }

  void zigzag() {
    RenderFixture f;
    RenderContext c = f.context();
    // Flag 4 asks for the zigzag, with no straight lines and heads at both ends.
    PartnershipRecord p = arrow(0, 4, 1, 1);
    drawArrow(c, p);
    const auto lines = linesOf(f.s);
    const double g = 60, w = 15 + 3.5 * g / 2;  // head size as for three lines
    QVERIFY(hasLine(lines, {360, 0}, {360 + w, -w}));
    // Zigzag from 410 to 2590: L' = 2180, k = 12 teeth.
    const double lz = 2180, period = lz / 12;
    QVERIFY(hasLine(lines, {410, 0}, {410 + 0.5 * period, 3 * g}));  // first corner on -N
    QVERIFY(hasLine(lines, {410 + 11.5 * period, -3 * g}, {2590, 0}));
    // Four head strokes plus 13 zigzag segments: a half tooth at each end and eleven full periods
    // between them.
    QCOMPARE(lines.size(), 4 + 13);

    RenderFixture close;
    RenderContext c2 = close.context();
    PartnershipRecord q = couple(0, 0, 900, 0, "N");
    // Flags 1|4 on a short arrow with no heads give one tooth, that is two segments.
    q.ArrowFlags = 5;
    q.ArrowLines = 0;
    drawArrow(c2, q);
    QCOMPARE(linesOf(close.s).size(), 2);  // one tooth even when too short

    // Damaged records: zero sizes and a partner far away draw without stalling.
    RenderFixture bad;
    RenderContext c3 = bad.context();
    // A partner 1e12 away, drawn with zero sizes and then with sizes 1; the operation count must
    // stay bounded.
    PartnershipRecord z = couple(0, 0, 1e12, 0, "N");
    z.ArrowFlags = 7;
    z.ArrowLines = 3;
    z.Size1 = Variant::real(0);
    z.Size2 = Variant::real(0);
    drawArrow(c3, z);
    z.Size1 = z.Size2 = Variant::real(1);
    drawArrow(c3, z);
    QVERIFY(bad.s.ops.size() < 200000);
  }

  void commentLines() {
    RenderFixture f;
    RenderContext c = f.context();
    PartnershipRecord p = arrow(0, 0, 0, 0);
    // The arrow comment is the part after "#$#"; "<br>" splits lines in either case.
    p.Comment = "#$#a<br>b<BR>c";
    drawArrow(c, p);
    QCOMPARE(f.s.printedTexts(), (QStringList{"a", "b", "c"}));
    const double h = f.g.layout.PartnershipFont.Size * 24 / 1.5;
    // The three lines are centred vertically on the arrow: a at -1.5h, b at -0.5h, so c at +0.5h.
    QCOMPARE(f.s.findText("b")->points[0].y(), -0.5 * h);
    QCOMPARE(f.s.findText("a")->points[0].y(), -1.5 * h);
    QCOMPARE(f.s.findText("b")->color, p.ArrowColor.toLong());
  }

  void nothingWithoutArrowFlag() {
    RenderFixture f;
    RenderContext c = f.context();
    PartnershipRecord p = arrow(3, 0, 1, 1);
    // Without bit 1 nothing is drawn, whatever the other flags, line count and heads.
    p.ArrowFlags = 6;  // distant and conflictual, but no arrow
    drawArrow(c, p);
    QVERIFY(f.s.ops.isEmpty());
  }
};

class AnnotationRenderTest : public QObject {
  Q_OBJECT
 private slots:
  void rightAlignedAndTransparentComments() {
    RenderFixture f;
    CommentRecord k;
    k.X = Variant::real(100);
    k.Y = Variant::real(200);
    k.Width = Variant::real(1000);
    // The trailing CRLF does not add an empty line.
    k.Text = "kurz\r\nviel laenger\r\n";
    k.Font = f.g.layout.TitleFont;
    k.Font.Size = 9;
    k.RightAligned = Variant::integer(1);
    RenderContext c = f.context();
    drawComment(c, k);
    QCOMPARE(f.s.printedTexts(), (QStringList{"kurz", "viel laenger"}));  // no empty last line
    // For size 9 cw = 60 and hx = 144; the right edge is X + Width = 1100, so "kurz" starts at
    // 1100 - 240 = 860.
    const double cw = 9 * 10 / 1.5, hx = 9 * 24 / 1.5;
    QCOMPARE(f.s.findText("kurz")->points[0], QPointF(1100 - 4 * cw, 200));
    QCOMPARE(f.s.findText("viel laenger")->points[0], QPointF(1100 - 12 * cw, 200 + hx));
    const auto boxes = f.s.ofKind(RecordingSurface::FilledBoxOp);
    // Each line of an opaque comment gets its own filled background box, ending at the right edge.
    QCOMPARE(boxes.size(), 2);
    QCOMPARE(boxes[0].points[1], QPointF(1100, 200 + hx));

    RenderFixture t;
    k.Transparent = Variant::integer(1);
    RenderContext c2 = t.context();
    drawComment(c2, k);
    QVERIFY(t.s.ofKind(RecordingSurface::FilledBoxOp).isEmpty());

    RenderFixture m;  // metafile: opaque text background for opaque comments
    k.Transparent = Variant::integer(0);
    RenderContext c3 = m.context(Target::Metafile);
    drawComment(c3, k);
    // On a metafile an opaque comment uses an opaque text background instead of boxes.
    QVERIFY(m.s.ofKind(RecordingSurface::FilledBoxOp).isEmpty());
    QCOMPARE(m.s.findText("kurz")->transparent, false);
  }

  void freeLines() {
    RenderFixture f;
    LineRecord l;
    l.Points = {QPoint(0, 0)};
    RenderContext c = f.context();
    drawFreeLine(c, l);
    // A single point draws nothing.
    QVERIFY(f.s.ops.isEmpty());
    l.Points = {QPoint(0, 0), QPoint(400, 0), QPoint(400, 100)};
    l.LineWidth = 3;
    l.DashStyle = 2;
    for (double vf : {0.5, 4.0}) {
      RenderFixture z;
      z.v.ViewFactor = vf;
      RenderContext cz = z.context();
      drawFreeLine(cz, l);
      const auto lines = z.s.ofKind(RecordingSurface::LineOp);
      // The count and pen width of 3 are the same at view factors 0.5 and 4, so they do not scale
      // with the zoom; DrawStyle is reset to 0 afterwards.
      QCOMPARE(lines.size(), 3 + 1);
      for (const auto& op : lines) QCOMPARE(op.width, 3);
      QCOMPARE(z.s.DrawStyle, 0);
    }
  }

  void titleBlock() {
    RenderFixture f;
    setLanguage(Language::German);
    f.g.Title.Text = "Familie";
    f.g.Subtitle.Text = "Untertitel";  // placeholder
    f.g.DateItem.Text = "01.01.1985";
    f.g.Author.Text = "Autor";
    RenderContext c = f.context();
    drawTitleBlock(c);
    QCOMPARE(f.s.printedTexts(), (QStringList{"Familie", "Untertitel", "01.01.1985", "Autor"}));
    // "Untertitel" is a placeholder and is printed grey on the window.
    QCOMPARE(f.s.findText("Untertitel")->color, kLightGrey);
    QCOMPARE(f.s.findText("Familie")->color, f.g.layout.TitleFont.Color);
    const double big = f.g.layout.TitleFont.Size;
    const double wTitle = 7 * big * 10 / 1.5;
    // The seven-character title is centred at x 0, with its top 400/1.8 down.
    QCOMPARE(f.s.findText("Familie")->points[0], QPointF(-wTitle / 2, 400 / 1.8));
    QCOMPARE(f.s.findText("Untertitel")->points[0].y(), 400 / 1.8 + big * 24 / 1.5);
    // The date sits 50 inside the left edge of a page 11909 wide, scaled by 1.8.
    const double left = -11909 / (2 * 1.8) + 50;
    QCOMPARE(f.s.findText("01.01.1985")->points[0].x(), left);
    // Places kept for hit testing.
    QCOMPARE(f.g.Title.X.toDouble(), 0.0);
    QCOMPARE(f.g.Title.Width.toDouble(), wTitle);
    QCOMPARE(f.g.DateItem.Left.toDouble(), left);

    RenderFixture m;
    m.g.Title = f.g.Title;
    m.g.Subtitle = f.g.Subtitle;
    m.g.DateItem = f.g.DateItem;
    m.g.Author = f.g.Author;
    RenderContext c2 = m.context(Target::Metafile);
    drawTitleBlock(c2);
    // The metafile leaves out the placeholder words "Untertitel" and "Autor".
    QCOMPARE(m.s.printedTexts(), (QStringList{"Familie", "01.01.1985"}));
  }

  // A font name the system lacks leaves the previous font, on the surface and
  // so in everything drawn with it.
  void unknownFontKeepsThePreviousOne() {
    RenderFixture f;
    f.s.setFontName(QStringLiteral("Liberation Mono"));
    // The surface keeps a font it accepts under the name that was asked for.
    QCOMPARE(f.s.FontName, QStringLiteral("Liberation Mono"));
    for (const char* name : {"Keine Solche Schrift", "", "  "}) {
      f.s.setFontName(QString::fromUtf8(name));
      QCOMPARE(f.s.FontName, QStringLiteral("Liberation Mono"));
    }
    f.s.setFontName(QStringLiteral("Arial"));  // stood in for by a metric-compatible font
    QCOMPARE(f.s.FontName, QStringLiteral("Arial"));
    f.s.setFontName(QStringLiteral("Liberation Mono"));
    // The title is drawn with the unknown name, so it must come out in the font set on the line
    // before.
    f.g.layout.TitleFont.Name = QStringLiteral("Keine Solche Schrift");
    f.g.Title.Text = QStringLiteral("Familie");
    RenderContext c = f.context();
    drawTitleBlock(c);
    QCOMPARE(f.s.findText("Familie")->fontName, QStringLiteral("Liberation Mono"));
  }

  // A document keeps the placeholder words of the language it was written in;
  // after a change of language they are still placeholders: grey on the
  // window, left out of print and export.
  void placeholdersOfEveryLanguage_data() {
    QTest::addColumn<bool>("english");
    QTest::addColumn<QStringList>("texts");
    QTest::newRow("German words, English interface") << true << QStringList{"Titel", "Untertitel", "Datum", "Autor"};
    QTest::newRow("English words, German interface") << false << QStringList{"Title", "Subtitle", "Date", "Author"};
    QTest::newRow("mixed, English interface") << true << QStringList{"Title", "Untertitel", "Date", "Autor"};
  }
  // Each row sets the interface language; German is restored at the end.
  void placeholdersOfEveryLanguage() {
    QFETCH(bool, english);
    QFETCH(QStringList, texts);
    setLanguage(english ? Language::English : Language::German);
    auto fill = [&](Genogram& g) {
      g.Title.Text = texts[0];
      g.Subtitle.Text = texts[1];
      g.DateItem.Text = texts[2];
      g.Author.Text = texts[3];
    };
    RenderFixture w;
    fill(w.g);
    RenderContext cw = w.context();
    drawTitleBlock(cw);
    QCOMPARE(w.s.printedTexts(), texts);
    for (const QString& t : texts) QCOMPARE(w.s.findText(t)->color, kLightGrey);
    // Both printer and metafile leave out all four placeholders.
    for (Target t : {Target::Printer, Target::Metafile}) {
      RenderFixture p;
      fill(p.g);
      RenderContext cp = p.context(t);
      drawTitleBlock(cp);
      QVERIFY2(p.s.printedTexts().isEmpty(), qPrintable(p.s.printedTexts().join(',')));
    }
    setLanguage(Language::German);
  }
};

class SceneTest : public QObject {
  Q_OBJECT
 private:
  // Dates and comments are switched off and partnership 1 gets an arrow, so the drawn lines and
  // texts stay few.
  static void family(RenderFixture& f) {
    buildSmallFamily(f.g);
    f.g.layout.ShowPartnershipDates = 0;
    f.g.layout.CommentDisplay = 0;
    f.g.store.partnerships.edit(1).ArrowFlags = 1;
  }
  static QSet<qint32> lineColours(const RecordingSurface& s) {
    QSet<qint32> out;
    for (const auto& op : s.ofKind(RecordingSurface::LineOp)) out << op.color;
    return out;
  }
 private slots:
  // The free lines are cleared so their colours do not mix into the sets below.
  void arrowModes() {
    RenderFixture f;
    family(f);
    f.g.store.lines.clear();
    const qint32 arrow = f.g.store.partnerships.at(1).ArrowColor.toLong();
    // Mode 1 greys out the other lines but keeps the arrow's colour; the person's box keeps colour
    // 0.
    f.g.layout.ArrowMode = 1;
    Zeichnen(f.g, f.v, f.s);
    QSet<qint32> colours = lineColours(f.s);
    QVERIFY(colours.contains(kLightGrey));
    QVERIFY(colours.contains(arrow));
    QVERIFY(!colours.contains(f.g.store.partnerships.at(1).ForeColor.toLong()));
    QVERIFY(!f.s.ofKind(RecordingSurface::BoxOp).isEmpty());  // persons keep their colours
    QCOMPARE(f.s.ofKind(RecordingSurface::BoxOp)[0].color, 0);

    RenderFixture g;
    family(g);
    g.g.store.lines.clear();
    g.g.layout.ArrowMode = 3;
    Zeichnen(g.g, g.v, g.s);
    // In mode 3 the arrow's colour is the only line colour.
    QCOMPARE(lineColours(g.s), QSet<qint32>{arrow});

    RenderFixture h;
    family(h);
    h.g.store.lines.clear();
    h.g.layout.ArrowMode = 0;
    Zeichnen(h.g, h.v, h.s);
    // In mode 0 no line has the arrow's colour.
    QVERIFY(!lineColours(h.s).contains(arrow));
  }

  // Bit 1 shows the comments of child lines, bit 2 the free comments; each
  // on its own.
  void commentDisplayBits_data() {
    QTest::addColumn<int>("display");
    for (int d = 0; d < 4; ++d) QTest::newRow(qPrintable(QString::number(d))) << d;
  }
  void commentDisplayBits() {
    QFETCH(int, display);
    RenderFixture f;
    family(f);
    f.g.store.parenthoods.edit(1).Comment = QStringLiteral("Pflegekind");
    f.g.layout.CommentDisplay = quint8(display);
    Zeichnen(f.g, f.v, f.s);
    const QStringList texts = f.s.printedTexts();
    // "Pflegekind" is the comment of parenthood 1 and "nach Köln" a free comment of the small
    // family.
    QCOMPARE(texts.contains(QStringLiteral("Pflegekind")), bool(display & 1));
    QCOMPARE(texts.contains(QStringLiteral("nach Köln")), bool(display & 2));
  }

  // Pictures come only with persons shown: a filtered-out person's picture
  // is neither drawn on the window nor exported.
  void picturesOfDimmedPersons() {
    for (const bool window : {true, false}) {
      RenderFixture f;
      family(f);
      f.g.layout.PictureMode = 1;
      for (int slot : {1, 2}) {
        PersonRecord& p = f.g.store.persons.edit(slot);
        // The paths name no existing file; pictures are found below by their box fill 0xE0E0E0.
        p.Picture = QStringLiteral("/gone/foto%1.jpg").arg(slot);
        p.PicturePlacement = 2;
        p.PictureWidth = 900;
        p.PictureHeight = 900;
        p.ShowPicture = 1;
      }
      // Person 1 is dimmed with -1; the loop runs once through the window drawing (Zeichnen) and
      // once through export (draw).
      f.g.store.persons.edit(1).Dimmed = Variant::integer(-1);
      if (window)
        Zeichnen(f.g, f.v, f.s);
      else
        draw(f.g, f.v, f.s);
      QVector<QRectF> pictures;
      for (const auto& op : f.s.ofKind(RecordingSurface::BoxOp))
        if (op.fill == qint32(0xE0E0E0)) pictures << QRectF(op.points[0], op.points[1]);
      QCOMPARE(pictures.size(), 1);
      // With placement 2 the remaining picture lies right of person 2's x.
      QVERIFY(pictures[0].left() > f.g.store.persons.at(2).X);  // the shown person's, right of it
    }
  }

  void sheetsOnlyWithPrinter() {
    RenderFixture f;
    Zeichnen(f.g, f.v, f.s);
    // Without a printer the scene starts by clearing and draws no sheet boxes.
    QCOMPARE(f.s.ops.first().kind, RecordingSurface::ClsOp);
    QVERIFY(f.s.ofKind(RecordingSurface::BoxOp).isEmpty());
    RenderFixture p;
    p.v.PrinterInstalled = true;
    p.v.Zoom = 1;
    Zeichnen(p.g, p.v, p.s);
    const auto boxes = p.s.ofKind(RecordingSurface::BoxOp);
    // Six sheets, three across and two down, of 11909 by 16834 scaled by 1.8, spanning x ±1.5 page
    // widths and y from 0 to two page heights.
    QCOMPARE(boxes.size(), 6);
    const double pw = 11909 / 1.8;
    QCOMPARE(boxes[0].points[0], QPointF(-1.5 * pw, 0));
    QCOMPARE(boxes[5].points[1], QPointF(1.5 * pw, 2 * 16834 / 1.8));
    QVERIFY(p.s.printedTexts().contains(imprintText()));
  }

  void printerSkipsDimmedAndShifts() {
    RenderFixture f;
    family(f);
    f.g.store.persons.edit(1).Dimmed = Variant::integer(1);
    f.g.store.persons.edit(2).X = 100;
    const PersonRecord visible = f.g.store.persons.at(2);
    // Scale 0.2 in both directions and a sheet offset of (500, -50).
    PrinterZeichnen(f.g, f.v, f.s, 0.2, 0.2, 500, -50, false);
    // Person 1 absent, person 2 shifted by the sheet offset.
    for (const auto& op : f.s.ofKind(RecordingSurface::EllipseOp)) QVERIFY(op.box.center().x() > 0);
    QVERIFY(f.s.findText("Anna"));
    QVERIFY(!f.s.findText("Hans"));
    QVERIFY(!f.s.printedTexts().contains(imprintText()));
    // Circle symbol of person 2 centred at the printer pixel of (100 + 500, 1500 - 50).
    const auto ellipses = f.s.ofKind(RecordingSurface::EllipseOp);
    QVERIFY(!ellipses.isEmpty());
    const double L = -11909 / 1.8 / 2;
    // L is minus half a page width, -3308.06, so the centre is at x = 0.2*600 + 661.6 = 781.6 and
    // y = 0.2*1450 = 290.
    QCOMPARE(ellipses[0].box.center(), QPointF(0.2 * (visible.X + 500) - L * 0.2, 0.2 * (1500 - 50)));
  }

  void selectAll() {
    Genogram g;
    // An empty genogram has nothing to select.
    QVERIFY(!canSelectAll(g));
    buildSmallFamily(g);
    QVERIFY(canSelectAll(g));
  }
};

KINSCRIBE_TEST(PartnershipRenderTest)
KINSCRIBE_TEST(ParenthoodRenderTest)
KINSCRIBE_TEST(ArrowRenderTest)
KINSCRIBE_TEST(AnnotationRenderTest)
KINSCRIBE_TEST(SceneTest)
#include "connection_render_test.moc"
