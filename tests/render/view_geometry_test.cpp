/*
 * Checks the view geometry helpers. zoomFor turns a keyword or number into a zoom clamped at 0.05,
 * and parseZoomInput and zoomSettingText round-trip dialog input as percentages of 120.
 * AnsichtSkalieren derives scale, scroll ranges and placement from the zoom and the window
 * metrics. StreckeZeichnen cuts dashed segments, and SchreibZentriert and windowRules place and
 * cull labels. The drawing checks inspect operations recorded on a RenderFixture surface, not
 * pixels.
 */
#include <QTest>
#include <cmath>
#include <limits>

#include "render_fixture.h"
#include "test_registry.h"

class ViewGeometryTest : public QObject {
  Q_OBJECT
 private slots:
  void zoomKeywords_data() {
    QTest::addColumn<QString>("keyword");
    QTest::addColumn<double>("zoom");
    // Window 24000 x 15000 twips, paper 11909 x 16834.
    const double wa = 24000 - 705, ha = 15000 - 1875;
    QTest::newRow("page width") << "Seitenbreite" << wa / 11909;
    QTest::newRow("whole page") << "Ganze Seite" << std::min(wa / 11909, ha / 16834);
    QTest::newRow("three pages") << "Drei Seiten" << std::min(wa / (3 * 11909), ha / 16834);
    // Six pages lie three across and two down: min(23295 / 35727, 13125 / 33668) = min(0.652,
    // 0.390) = 0.390.
    QTest::newRow("six pages") << "Sechs Seiten" << std::min(wa / (3 * 11909), ha / (2 * 16834));
  }
  void zoomKeywords() {
    QFETCH(QString, keyword);
    QFETCH(double, zoom);
    ViewState v;
    WindowMetrics w{24000, 15000, 1500, 800, 15};
    QCOMPARE(zoomFor(Variant::string(keyword), v, w), zoom);
  }

  void zoomClampAndNumbers() {
    ViewState v;
    WindowMetrics narrow{600, 15000, 30, 800, 15};
    // 600 - 705 is negative, so the page-width zoom falls below the floor and is clamped to 0.05.
    QCOMPARE(zoomFor(Variant::string("Seitenbreite"), v, narrow), 0.05);
    WindowMetrics w;
    QCOMPARE(zoomFor(Variant::real(1.25), v, w), 1.25);
    QCOMPARE(zoomFor(Variant::real(0.01), v, w), 0.05);
  }

  void zoomDialogInput_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("accepted");
    QTest::addColumn<QString>("keyword");
    QTest::addColumn<double>("value");
    // Percent input is divided by 120: 100 gives 0.833. The rows set the accepted range between 5
    // and 200, rejecting 4 and 300; 5 gives 0.0417, below the 0.05 floor zoomFor applies.
    QTest::newRow("300 percent") << "300%" << false << "" << 0.0;
    QTest::newRow("4") << "4" << false << "" << 0.0;
    QTest::newRow("5") << "5" << true << "" << 5.0 / 120;
    QTest::newRow("100 percent") << " 100% " << true << "" << 100.0 / 120;
    QTest::newRow("200") << "200" << true << "" << 200.0 / 120;
    QTest::newRow("keyword") << "Drei Seiten" << true << "Drei Seiten" << 0.0;
    QTest::newRow("word") << "gross" << false << "" << 0.0;
    QTest::newRow("not a number") << "nan" << false << "" << 0.0;
    QTest::newRow("negative") << "-50" << false << "" << 0.0;
    // 1e400 overflows a double to infinity and is refused, like nan and negative input.
    QTest::newRow("huge") << "1e400" << false << "" << 0.0;
  }
  void zoomDialogInput() {
    QFETCH(QString, text);
    QFETCH(bool, accepted);
    QFETCH(QString, keyword);
    QFETCH(double, value);
    Variant setting;
    QCOMPARE(parseZoomInput(text, &setting), accepted);
    if (!accepted) return;
    if (!keyword.isEmpty()) {
      QCOMPARE(setting.toString(), keyword);
    } else {
      QVERIFY(std::abs(setting.toDouble() - value) < 1e-12);
      // Shown again as the percentage typed.
      QCOMPARE(zoomSettingText(setting), QString::number(value * 120) + "%");
    }
    // Blank input is refused but sets the empty flag, so callers can tell it apart from invalid
    // text.
    bool empty = false;
    QVERIFY(!parseZoomInput("  ", &setting, &empty));
    QVERIFY(empty);
  }

  void scalingAndCentring() {
    Genogram g;
    g.ZoomSetting = Variant::real(1 / 1.2);  // 100 %
    ViewState v;
    WindowMetrics w{24000, 15000, 1500, 900, 15};
    AnsichtSkalieren(g, v, w);
    const double z = 1 / 1.2, s = 1.8;
    // With z * s = 1.5: ScaleWidth = 16000, ScaleHeight = 16000 * 900 / 1500 = 9600, and TitleTop
    // = 400 / 1.8 = 222.2.
    QCOMPARE(v.ScaleWidth, 24000 / (z * s));
    QVERIFY(std::abs(v.ViewFactor - z * s) < 1e-12);
    QCOMPARE(v.ScaleHeight, v.ScaleWidth * 900 / 1500);
    QCOMPARE(v.TitleTop, 400 / s);
    // Three sheets do not fit: the horizontal bar is shown, its range reversed.
    QVERIFY(v.HScroll.Visible);
    // 35727 * z = 29772.5; 29772.5 - 24000 + 705 = 6477.5; divided by 30 that is 215.92; minus
    // 8.53 gives 207.38, which rounds to 207. That makes Max = -224.
    QCOMPARE(v.HScroll.Min, int(roundHalfEven((3 * 11909 * z - 24000 + 705) / 30 - 128.0 / 15)));
    QCOMPARE(v.HScroll.Max, -v.HScroll.Min - 17);
    QCOMPARE(v.VScroll.Min, -47);
    // Centred: document x = 0 lies in the middle of the drawing area, up to
    // the bar's centre value round(-17 / 2) = -8 (a few pixels).
    centreScrollValues(v);
    QCOMPARE(v.HScroll.Value, -8);
    // Scaling again applies the new scroll value; x = 0 then lands near pixel 750, half of the
    // 1500-pixel width.
    AnsichtSkalieren(g, v, w);
    QVERIFY(std::abs(toPixelX(v, 0) - 750) < 10);
    // 15 * -47 / 1.5 = -470.
    QCOMPARE(v.ScaleTop, 15 * -47 / (z * s));
    QCOMPARE(fromPixelX(v, toPixelX(v, 1234.5)), 1234.5);

    // Small zoom: both bars hidden, fixed placement.
    g.ZoomSetting = Variant::string("Sechs Seiten");
    AnsichtSkalieren(g, v, w);
    QVERIFY(!v.HScroll.Visible);
    // Document x = 128 sits in the middle of the window.
    QCOMPARE(v.ScaleLeft, 128 - v.ScaleWidth / 2);
  }

  void dashPattern() {
    RenderFixture f;
    RenderContext c = f.context();
    f.s.DrawStyle = 1;
    // Dashes are 60 long and repeat every 150: a 400-long segment gets dashes at 0, 150 and 300,
    // and the last ends at 360.
    StreckeZeichnen(c, 400, 0, 0, 0);  // drawn from the smaller x
    const auto lines = f.s.ofKind(RecordingSurface::LineOp);
    QCOMPARE(lines.size(), 3);
    QCOMPARE(lines[0].points[0], QPointF(0, 0));
    QCOMPARE(lines[0].points[1], QPointF(60, 0));
    QCOMPARE(lines[1].points[0], QPointF(150, 0));
    QCOMPARE(lines[2].points[0], QPointF(300, 0));
    QCOMPARE(lines[2].points[1], QPointF(360, 0));
    QCOMPARE(lines[0].style, 0);  // dashes drawn solid
    QCOMPARE(f.s.DrawStyle, 1);   // style restored

    // Clipped last dash; a diagonal measured along the segment; nothing for a point.
    f.s.ops.clear();
    // 170 long: the second dash starts at 150 and is cut to end at 170.
    StreckeZeichnen(c, 0, 0, 0, 170);
    const auto v = f.s.ofKind(RecordingSurface::LineOp);
    QCOMPARE(v.size(), 2);
    QCOMPARE(v[1].points[1], QPointF(0, 170));
    f.s.ops.clear();
    StreckeZeichnen(c, 0, 0, 300, 400);
    const auto d = f.s.ofKind(RecordingSurface::LineOp);
    QCOMPARE(d.size(), 4);  // 500 long: dashes at 0, 150, 300, 450
    // A 300-400-500 triangle: 150 along the segment is (90, 120).
    QCOMPARE(d[1].points[0], QPointF(90, 120));
    // A very long dashed segment is cut only where it can be seen, in phase
    // with its start (visible x -10000..10000, plus a margin).
    f.s.ops.clear();
    // Only the visible 20000 units plus a margin are cut; 20000 / 150 is about 133 dashes, hence
    // the 130 to 160 range.
    StreckeZeichnen(c, -1e9, 100, 1e9, 100);
    const auto far = f.s.ofKind(RecordingSurface::LineOp);
    QVERIFY(far.size() > 130 && far.size() < 160);
    for (const auto& op : far) {
      QCOMPARE(std::fmod(op.points[0].x() + 1e9, 150.0), 0.0);
      QCOMPARE(op.points[1].x() - op.points[0].x(), 60.0);
    }
    f.s.ops.clear();
    // A segment wholly below y 13000, one with an infinite end and a zero-length one in either
    // style all record nothing.
    StreckeZeichnen(c, -1e9, 50000, 1e9, 50000);  // wholly below the visible area
    StreckeZeichnen(c, 0, 0, std::numeric_limits<double>::infinity(), 0);
    QVERIFY(f.s.ops.isEmpty());
    StreckeZeichnen(c, 5, 5, 5, 5);
    f.s.DrawStyle = 0;
    StreckeZeichnen(c, 5, 5, 5, 5);
    QVERIFY(f.s.ops.isEmpty());
  }

  void centredTextAndCulling() {
    RenderFixture f;
    RenderContext c = f.context();
    f.s.FontSize = 9;
    SchreibZentriert(c, 100, 200, "abcd");
    // w = 240 and h = 144, so the white box spans x -20 to 220 and y 222.5 to 336.5.
    const double w = 4 * 9 * 10 / 1.5, h = 9 * 24 / 1.5;
    const auto boxes = f.s.ofKind(RecordingSurface::BoxOp);
    QCOMPARE(boxes.size(), 1);
    QCOMPARE(boxes[0].points[0], QPointF(100 - w / 2, 222.5));
    QCOMPARE(boxes[0].points[1], QPointF(100 + w / 2, 200 + h - 7.5));
    QCOMPARE(boxes[0].fill, kWhite);
    QCOMPARE(f.s.findText("abcd")->points[0], QPointF(100 - w / 2, 200));

    RenderFixture m;
    // The Metafile target gets the text without a background box.
    RenderContext cm = m.context(Target::Metafile);
    SchreibZentriert(cm, 100, 200, "abcd");
    QVERIFY(m.s.ofKind(RecordingSurface::BoxOp).isEmpty());

    // Label culling: the visible area is x -10000..10000, y -2000..13000.
    TargetRules r = windowRules(f.v);
    // x is the label's centre and is culled once its left edge passes 10000: 10049 - 50 = 9999
    // stays, 10051 - 50 = 10001 goes. Vertically, y + 10 must reach -2000, and y above 13000 is
    // culled.
    QVERIFY(r.labelVisible(10000 + 49, 0, 100, 10));
    QVERIFY(!r.labelVisible(10000 + 51, 0, 100, 10));
    QVERIFY(r.labelVisible(0, -2000 - 10, 100, 10));
    QVERIFY(!r.labelVisible(0, -2000 - 11, 100, 10));
    QVERIFY(!r.labelVisible(0, 13001, 100, 10));
  }
};

KINSCRIBE_TEST(ViewGeometryTest)
#include "view_geometry_test.moc"
