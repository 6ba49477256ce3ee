/*
 * Tests drawPersonSymbolAndLabels and drawPersonPicture against a RecordingSurface, checking the
 * kinds, points, colours and texts of the recorded operations. PersonSymbolTest covers shape
 * choice, the pen and font rules of TargetRules, the nose notch, divisions, crosses, dimming and
 * culling. PersonLabelTest covers label stacking, text inside the symbol, feature blocks,
 * pictograms and the picture placeholder. Each case builds a fresh RenderFixture and draws one
 * person through a context made from it. The expectations show boxes, lines and dots recorded in
 * document units, and polygons and pies in device pixels.
 */
#include <QDir>
#include <QTest>
#include <cmath>
#include <tuple>

#include "render_fixture.h"
#include "test_registry.h"

namespace {
// Absolute tolerance only; nearPt needs both coordinates within eps.
bool near(double a, double b, double eps = 1e-6) { return std::abs(a - b) < eps; }
bool nearPt(QPointF a, QPointF b, double eps = 1e-6) { return near(a.x(), b.x(), eps) && near(a.y(), b.y(), eps); }
}  // namespace

class PersonSymbolTest : public QObject {
  Q_OBJECT
 private slots:
  void squareCornersAndIndexFrame() {
    RenderFixture f;
    PersonRecord p = f.person(1000, 2000, 1);
    p.Size = 0.5;
    p.LineWidth = 3;
    f.addPerson(p);
    // CentralPerson equals the slot passed to drawPersonSymbolAndLabels, and this case expects a
    // second box for it.
    f.g.CentralPerson = 1;
    RenderContext c = f.context();
    drawPersonSymbolAndLabels(c, 1, p);
    const auto fills = f.s.ofKind(RecordingSurface::FilledBoxOp);
    QCOMPARE(fills.size(), 1);
    // The filled box is in document units: half side 150 at size 0.5, around (1000, 2000).
    QCOMPARE(fills[0].points[0], QPointF(850, 1850));
    QCOMPARE(fills[0].points[1], QPointF(1150, 2150));
    const auto boxes = f.s.ofKind(RecordingSurface::BoxOp);
    QCOMPARE(boxes.size(), 2);  // outline and index frame
    // The index frame sits at ±135, inside the symbol's half side of 150.
    QCOMPARE(boxes[1].points[0], QPointF(1000 - 135, 2000 - 135));
    QCOMPARE(boxes[1].points[1], QPointF(1000 + 135, 2000 + 135));
    QCOMPARE(boxes[0].fillStyle, 1);  // outline drawn hollow
    QCOMPARE(boxes[0].width, 1);      // floor(1.5 * 3 * 0.5 / 1.5) = 1
  }

  void penWidthRule_data() {
    QTest::addColumn<double>("viewFactor");
    QTest::addColumn<int>("w");
    QTest::addColumn<double>("size");
    QTest::addColumn<int>("expected");
    // Window rule floor(viewFactor × w × size / 1.5), at least 1. Worked rows: 1.5 × 1 × 0.5 / 1.5
    // = 0.5 and width 0 give 0 but come out as 1; 4.5 × 2 / 1.5 = 6; 0.3 × 5 / 1.5 = 1.
    QTest::newRow("half size width 1") << 1.5 << 1 << 0.5 << 1;
    QTest::newRow("zoomed in") << 4.5 << 2 << 1.0 << 6;
    QTest::newRow("zoomed out") << 0.3 << 5 << 1.0 << 1;
    QTest::newRow("width 0") << 1.5 << 0 << 1.0 << 1;
  }
  void penWidthRule() {
    QFETCH(double, viewFactor);
    QFETCH(int, w);
    QFETCH(double, size);
    QFETCH(int, expected);
    TargetRules r;
    r.viewFactor = viewFactor;
    QCOMPARE(r.penWidth(w, size), expected);
    TargetRules printer;
    printer.target = Target::Printer;
    printer.printerScale = 1.8;
    QCOMPARE(printer.penWidth(2, 1), 6);  // floor(3 * 1.8 * 2 / 1.6)
    // On the printer, width 1 gives 3, which equals floor(3 × 1.8 / 1.6). On the window, width 3
    // stays 3 in every row, whatever viewFactor is.
    QCOMPARE(printer.freeLineWidth(1), 3);
    QCOMPARE(r.freeLineWidth(3), 3);
    // Font sizes: f x ViewFactor / 1.5 on the window, f x PrinterScale / 1.6 on paper.
    QCOMPARE(r.fontSize(9, size), 9 * viewFactor / 1.5 * size);
    QCOMPARE(printer.fontSize(9, 0.5), 9 * 1.8 / 1.6 * 0.5);
  }

  void squareNose_data() {
    QTest::addColumn<double>("angle");
    QTest::addColumn<QPointF>("apexDirection");
    // The rows give the nose direction as (sin a, cos a): angle 0 points down (+y), π/2 to +x, π
    // up and −π/2 to −x.
    QTest::newRow("down") << 0.0 << QPointF(0, 1);
    QTest::newRow("right") << M_PI / 2 << QPointF(1, 0);
    QTest::newRow("up") << M_PI << QPointF(0, -1);
    QTest::newRow("left") << -M_PI / 2 << QPointF(-1, 0);
  }
  void squareNose() {
    QFETCH(double, angle);
    QFETCH(QPointF, apexDirection);
    RenderFixture f;
    PersonRecord p = f.person(0, 0, 1);
    p.Nose = Variant::integer(1);
    p.NoseAngle = Variant::real(angle);
    RenderContext c = f.context();
    drawPersonSymbolAndLabels(c, 0, p);
    const auto polys = f.s.ofKind(RecordingSurface::PolygonOp);
    QCOMPARE(polys.size(), 1);
    const QVector<QPointF>& pts = polys[0].points;
    // The notched square is one polygon of seven device-pixel points.
    QCOMPARE(pts.size(), 7);
    const QPointF centre(1000, 200);  // device pixel of (0, 0)
    const double r = 30;              // 300 units at 0.1 pixel per unit
    // The apex lies r/2 from the centre in the nose direction.
    QVERIFY2(nearPt(pts[2], centre + apexDirection * (r / 2), 0.01), "apex");
    // Points 0 and 4 are corners of the notched side, at distance r*sqrt(2).
    QVERIFY(near(std::hypot(pts[0].x() - centre.x(), pts[0].y() - centre.y()), r * std::sqrt(2.0), 0.01));
    QVERIFY(near(std::hypot(pts[5].x() - centre.x(), pts[5].y() - centre.y()), r * std::sqrt(2.0), 0.01));
    // The notch side faces the nose: its corners lie on the nose side.
    const QPointF mid = (pts[0] + pts[4]) / 2 - centre;
    QVERIFY(QPointF::dotProduct(mid, apexDirection) > r * 0.99);
    // No divisions with a nose.
    QVERIFY(f.s.ofKind(RecordingSurface::FilledBoxOp).isEmpty());
  }

  void circleNoseAndDivisions() {
    RenderFixture f;
    PersonRecord p = f.person(0, 0, 2);
    p.DividedHorizontally = 1;
    RenderContext c = f.context();
    drawPersonSymbolAndLabels(c, 0, p);
    // Disc, lower-half pie, outline.
    QCOMPARE(f.s.ofKind(RecordingSurface::EllipseOp).size(), 2);
    const auto pies = f.s.ofKind(RecordingSurface::PieOp);
    QCOMPARE(pies.size(), 1);
    QCOMPARE(pies[0].points[0], QPointF(970, 200));  // left end of the horizontal diameter
    QCOMPARE(pies[0].points[1], QPointF(1030, 200));
    // The lower half takes the record's SecondColor.
    QCOMPARE(pies[0].color, p.SecondColor.toLong());

    RenderFixture n;
    PersonRecord q = n.person(0, 0, 2);
    q.Nose = Variant::integer(1);
    q.NoseAngle = Variant::real(0);
    q.DividedVertically = 1;
    RenderContext c2 = n.context();
    drawPersonSymbolAndLabels(c2, 0, q);
    // With a nose, a vertical division draws no pie. Instead one white polygon is recorded, and
    // one polyline for the notch flanks.
    QVERIFY(n.s.ofKind(RecordingSurface::PieOp).isEmpty());
    const auto erase = n.s.ofKind(RecordingSurface::PolygonOp);
    QCOMPARE(erase.size(), 1);
    QCOMPARE(erase[0].color, kWhite);
    const auto flanks = n.s.ofKind(RecordingSurface::PolylineOp);
    QCOMPARE(flanks.size(), 1);
    // Apex of the notch 0.4 r below the centre for angle 0.
    QVERIFY(nearPt(flanks[0].points[1], QPointF(1000, 200 + 12)));
  }

  // H is the cross's half width, U how far it reaches above the centre and L below, in document
  // units. The triangle's cross is lopsided (50 up, 250 down), and no shape uses the square's 270.
  void triangleAndCross_data() {
    QTest::addColumn<int>("symbol");
    QTest::addColumn<double>("H");
    QTest::addColumn<double>("U");
    QTest::addColumn<double>("L");
    QTest::newRow("square") << 1 << 270.0 << 270.0 << 270.0;
    QTest::newRow("circle") << 2 << 200.0 << 200.0 << 200.0;
    QTest::newRow("triangle") << 3 << 150.0 << 50.0 << 250.0;
    QTest::newRow("no shape") << 0 << 270.0 << 270.0 << 270.0;
  }
  void triangleAndCross() {
    QFETCH(int, symbol);
    QFETCH(double, H);
    QFETCH(double, U);
    QFETCH(double, L);
    RenderFixture f;
    PersonRecord p = f.person(0, 0, quint8(symbol));
    p.Crossed = 1;
    RenderContext c = f.context();
    drawPersonSymbolAndLabels(c, 0, p);
    const auto lines = f.s.ofKind(RecordingSurface::LineOp);
    QCOMPARE(lines.size(), 2);
    // Both cross strokes run corner to corner: top-left to bottom-right, then bottom-left to
    // top-right.
    QCOMPARE(lines[0].points[0], QPointF(-H, -U));
    QCOMPARE(lines[0].points[1], QPointF(H, L));
    QCOMPARE(lines[1].points[0], QPointF(-H, L));
    QCOMPARE(lines[1].points[1], QPointF(H, -U));
    if (symbol == 3) {
      const auto tri = f.s.ofKind(RecordingSurface::PolygonOp);
      QCOMPARE(tri.size(), 1);
      // Base corners are 30 pixels (300 units) left and right of the centre pixel (1000, 200) and
      // 30 below it; the apex is 30 above.
      QCOMPARE(tri[0].points, (QVector<QPointF>{QPointF(970, 230), QPointF(1030, 230), QPointF(1000, 170)}));
    }
  }

  void shapeChoice() {
    // Rectangles only: a circle becomes a square; a no-shape cross becomes a squared cross.
    RenderFixture f;
    f.g.layout.RectanglesOnly = kTrue;
    PersonRecord p = f.person(0, 0, 2);
    RenderContext c = f.context();
    drawPersonSymbolAndLabels(c, 0, p);
    // With RectanglesOnly, the circle symbol gives one box and no ellipse.
    QCOMPARE(f.s.ofKind(RecordingSurface::BoxOp).size(), 1);
    QVERIFY(f.s.ofKind(RecordingSurface::EllipseOp).isEmpty());

    // A picture instead of the symbol: no shape and no cross, but the dot.
    RenderFixture g;
    // ShowHint with a non-empty Info is what this case pairs with the grey dot.
    g.g.layout.ShowHint = kTrue;
    PersonRecord q = g.person(0, 0, 1);
    q.Crossed = 1;
    q.PicturePlacement = 1;
    q.Picture = QStringLiteral("/nonexistent/foto.jpg");
    q.Info = QStringLiteral("mehr");
    RenderContext c2 = g.context();
    drawPersonSymbolAndLabels(c2, 0, q);
    QVERIFY(g.s.ofKind(RecordingSurface::BoxOp).isEmpty());
    QVERIFY(g.s.ofKind(RecordingSurface::LineOp).isEmpty());
    const auto dots = g.s.ofKind(RecordingSurface::CircleOp);
    QCOMPARE(dots.size(), 1);
    // The dot is centred at (−255, 255) in document units, below and left of the centre, with
    // radius 30 and a light grey fill.
    QCOMPARE(dots[0].points[0], QPointF(-255, 255));
    QCOMPARE(dots[0].radius, 30.0);
    QCOMPARE(dots[0].fill, kLightGrey);

    // The metafile leaves the dot out.
    RenderFixture m;
    m.g.layout.ShowHint = kTrue;
    RenderContext c3 = m.context(Target::Metafile);
    // The same person q, drawn for the metafile target with ShowHint on, records no dot.
    drawPersonSymbolAndLabels(c3, 0, q);
    QVERIFY(m.s.ofKind(RecordingSurface::CircleOp).isEmpty());

    // The index person drawn as a triangle gets no second frame.
    RenderFixture t;
    PersonRecord tri = t.person(0, 0, 3);
    t.addPerson(tri);
    t.g.CentralPerson = 1;
    RenderContext c4 = t.context();
    drawPersonSymbolAndLabels(c4, 1, tri);
    QCOMPARE(t.s.ofKind(RecordingSurface::PolygonOp).size(), 1);
  }

  void deceasedCross_data() {
    QTest::addColumn<QString>("died");
    QTest::addColumn<bool>("crossed");
    // Against the fixture's reference date, a death year after it draws no cross and one before it
    // draws both lines. A non-date word counts as deceased, and an empty field does not.
    QTest::newRow("later year") << "1990" << false;
    QTest::newRow("earlier year") << "1980" << true;
    QTest::newRow("word") << "ja" << true;
    QTest::newRow("empty") << "" << false;
  }
  void deceasedCross() {
    QFETCH(QString, died);
    QFETCH(bool, crossed);
    RenderFixture f;  // reference date 01.01.1985
    PersonRecord p = f.person(0, 0, 1);
    p.Died = Variant::string(died);
    f.g.layout.DatesPosition = 1;
    f.g.layout.ShowDates = 0;
    RenderContext c = f.context();
    drawPersonSymbolAndLabels(c, 0, p);
    QCOMPARE(f.s.ofKind(RecordingSurface::LineOp).size(), crossed ? 2 : 0);
  }

  void dimmedColours() {
    RenderFixture f;
    PersonRecord p = f.person(0, 0, 1);
    p.Dimmed = Variant::integer(1);
    p.DividedVertically = 1;
    RenderContext c = f.context();
    drawPersonSymbolAndLabels(c, 0, p);
    const auto fills = f.s.ofKind(RecordingSurface::FilledBoxOp);
    // A dimmed person draws its divided halves in white and light grey and its outline in light
    // grey, whatever the record's own colours are.
    QCOMPARE(fills.size(), 2);
    QCOMPARE(fills[0].color, kWhite);
    QCOMPARE(fills[1].color, kLightGrey);
    QCOMPARE(f.s.ofKind(RecordingSurface::BoxOp)[0].color, kLightGrey);
    QCOMPARE(p.ForeColor.toLong(), 0);  // the record keeps its colours
  }

  void culling() {
    // Visible area x from -10000 to 10000, y from -2000 to 13000; margin 1200 s.
    for (const auto& [x, y, drawn] :
         {std::tuple{11200.0, 0.0, true}, std::tuple{11201.0, 0.0, false},
          std::tuple{-11200.0, 0.0, true}, std::tuple{-11300.0, 0.0, false},
          std::tuple{0.0, -3200.0, true}, std::tuple{0.0, -3201.0, false},
          std::tuple{0.0, 14200.0, true}, std::tuple{0.0, 14300.0, false}}) {
      RenderFixture f;
      PersonRecord p = f.person(x, y, 1);
      p.Surname = QStringLiteral("Name");
      RenderContext c = f.context();
      drawPersonSymbolAndLabels(c, 0, p);
      // Any recorded operation counts as drawn. The limits are inclusive: 11200 and −3200 are
      // exactly 1200 beyond the visible edges and are still drawn.
      QCOMPARE(!f.s.ops.isEmpty(), drawn);
    }
  }
};

class PersonLabelTest : public QObject {
  Q_OBJECT
 private slots:
  void orderAboveAndBelow() {
    RenderFixture f;
    LayoutSettings& L = f.g.layout;
    // Position 0 puts every label above the symbol; they are printed from the lowest line upward.
    L.FirstNamePosition = 0;
    L.SurnamePosition = 0;
    L.BirthNamePosition = 0;
    L.DatesPosition = 0;
    L.YearsOnly = kTrue;
    PersonRecord p = f.person(0, 0, 1);
    p.FirstName = QStringLiteral("Anna");
    p.Surname = QStringLiteral("Berg");
    p.BirthName = QStringLiteral("Tal");
    p.Born = Variant::string(QStringLiteral("12.03.1950"));
    p.LineWidth = 2;
    RenderContext c = f.context();
    drawPersonSymbolAndLabels(c, 0, p);
    const QStringList texts = f.s.printedTexts();
    QCOMPARE(texts, (QStringList{"1950-", "geb. Tal", "Berg", "Anna"}));
    // Bottom of the lowest line at y - 330 - 15 w; each line stacked above.
    const auto* dates = f.s.findText("1950-");
    // Text metrics of the recording surface: line height is size × 24 / 1.5 and each character is
    // size × 10 / 1.5 wide.
    const double h = L.DatesFont.Size * 24 / 1.5;
    // With LineWidth 2, the dates line ends at −330 − 15 × 2 = −360.
    QCOMPARE(dates->points[0].y() + h, -330.0 - 30);
    // Labels are centred: the left edge is minus half the text width.
    QCOMPARE(dates->points[0].x(), -dates->text.size() * L.DatesFont.Size * 10 / 1.5 / 2);
    const auto* surname = f.s.findText("Berg");
    const auto* birth = f.s.findText("geb. Tal");
    // Each line sits directly above the next: the surname's bottom is the birth name's top.
    QCOMPARE(surname->points[0].y() + L.SurnameFont.Size * 24 / 1.5, birth->points[0].y());
    // White boxes behind labels on the window.
    QCOMPARE(f.s.ofKind(RecordingSurface::FilledBoxOp).size(), 1 + 4);

    // Below: same lines in reverse order, from y + 390 s.
    RenderFixture b;
    b.g.layout.FirstNamePosition = 1;
    b.g.layout.SurnamePosition = 1;
    b.g.layout.BirthNamePosition = 1;
    b.g.layout.DatesPosition = 1;
    RenderContext c2 = b.context();
    drawPersonSymbolAndLabels(c2, 0, p);
    QCOMPARE(b.s.printedTexts(), (QStringList{"Anna", "Berg", "geb. Tal", "1950-"}));
    QCOMPARE(b.s.findText("Anna")->points[0].y(), 390.0);

    // The metafile writes the same lines without boxes, on an opaque background.
    RenderFixture m;
    m.g.layout = b.g.layout;
    RenderContext c3 = m.context(Target::Metafile);
    drawPersonSymbolAndLabels(c3, 0, p);
    QCOMPARE(m.s.ofKind(RecordingSurface::FilledBoxOp).size(), 0);
    QCOMPARE(m.s.findText("Anna")->transparent, false);
  }

  void insideSymbolAndAge() {
    RenderFixture f;
    LayoutSettings& L = f.g.layout;
    L.FirstNamePosition = 2;
    L.DatesPosition = 2;
    L.AgePosition = 0;
    L.YearsOnly = kFalse;
    L.ArrowMode = 1;  // greys labels above and below only
    PersonRecord p = f.person(0, 0, 1);
    p.FirstName = QStringLiteral("Anna Maria");
    p.Born = Variant::string(QStringLiteral("1950"));
    p.Died = Variant::string(QStringLiteral("1980"));
    RenderContext c = f.context();
    drawPersonSymbolAndLabels(c, 0, p);
    // Inside the symbol, the two-word first name is split and its last word printed first. With
    // YearsOnly off, the dates keep their '* ' and '† ' prefixes. The age 30 is 1980 − 1950.
    QCOMPARE(f.s.printedTexts(), (QStringList{"Maria", "Anna", "* 1950", "† 1980", "30"}));
    const double hf = L.FirstNameFont.Size * 24 / 1.5;
    // Inside, lines stack upward from the centre: the last word's top is at −hf, the first word's
    // at −2 hf, and the dates start at 0 below them.
    QCOMPARE(f.s.findText("Maria")->points[0].y(), -hf);
    QCOMPARE(f.s.findText("Anna")->points[0].y(), -2 * hf);
    QCOMPARE(f.s.findText("* 1950")->points[0].y(), 0.0);
    QCOMPARE(f.s.findText("Maria")->color, L.FirstNameFont.Color);  // not greyed
    const auto* age = f.s.findText("30");
    const double ha = L.AgeFont.Size * 24 / 1.5;
    // The age's top at −ha / 2 centres it on the symbol's centre line.
    QCOMPARE(age->points[0].y(), -ha / 2);
    QVERIFY(f.s.ofKind(RecordingSurface::FilledBoxOp).size() == 1);  // only the symbol
  }

  void features() {
    RenderFixture f;
    LayoutSettings& L = f.g.layout;
    L.FirstNamePosition = 1;
    L.FeaturesJustified = kTrue;
    // With the second abbreviation cleared, its value prints alone, with no label.
    L.Features[1].Abbreviation.clear();
    PersonRecord p = f.person(0, 0, 1);
    p.Features[0] = QStringLiteral("Lehrerin");
    p.Features[1] = QStringLiteral("Musik");
    p.Features[2] = QStringLiteral("Bonn");
    p.FeatureShown[2] = 0;  // hidden for this person, but still counted in the block width
    RenderContext c = f.context();
    drawPersonSymbolAndLabels(c, 0, p);
    QCOMPARE(f.s.printedTexts(), (QStringList{"Ber.1:", "Lehrerin", "Musik"}));
    const double widest = QStringLiteral("Ber.1: Lehrerin").size() * L.Features[0].Font.Size * 10 / 1.5;
    const double widest3 = (L.Features[2].Abbreviation + ": Bonn").size() * L.Features[2].Font.Size * 10 / 1.5;
    // W is the widest 'abbreviation: value' line among all three features, the hidden one
    // included.
    const double W = std::max(widest, widest3);
    QCOMPARE(f.s.findText("Ber.1:")->points[0].x(), -W / 2);
    QCOMPARE(f.s.findText("Musik")->points[0].x(), -W / 2);  // no abbreviation: flush left
    const auto* right = f.s.findText("Lehrerin");
    // Justified values end flush right at W / 2, on the same row as their abbreviation.
    QCOMPARE(right->points[0].x() + right->text.size() * L.Features[0].Font.Size * 10 / 1.5, W / 2);
    QCOMPARE(right->points[0].y(), f.s.findText("Ber.1:")->points[0].y());

    RenderFixture plain;
    plain.g.layout.FeaturesJustified = kFalse;
    RenderContext c2 = plain.context();
    drawPersonSymbolAndLabels(c2, 0, p);
    // Unjustified, each feature is a single 'abbreviation: value' string. Here the second keeps
    // its default abbreviation, because this fixture has the default layout.
    QCOMPARE(plain.s.printedTexts(), (QStringList{"Ber.1: Lehrerin", "Ber.2: Musik"}));
  }

  void pictogramsInColumnsOfThree() {
    RenderFixture f;
    const QString folder = tempFolder();
    QDir(folder).mkpath("Symbole");
    QImage img(20, 10, QImage::Format_RGB32);
    img.fill(Qt::red);
    // Four of the five names get bitmaps; 'fehlt' has no file.
    for (const char* n : {"a", "b", "d", "e"}) img.save(folder + "/Symbole/" + n + ".bmp", "BMP");
    f.g.programFolder = folder;
    PersonRecord p = f.person(0, 0, 1);
    p.LineWidth = 2;
    p.Pictograms = Variant::string(QStringLiteral("a;b;fehlt;d;e"));
    RenderContext c = f.context();
    drawPersonSymbolAndLabels(c, 0, p);
    const auto pics = f.s.ofKind(RecordingSurface::PictureOp);
    QCOMPARE(pics.size(), 4);
    // Pictograms start right of the symbol, at 330 plus 15 × LineWidth 2.
    const double x0 = 330 + 30;
    // A 20 × 10 image fills a 360 × 180 cell. Cells are 200 apart down and across, and each column
    // holds three of them.
    QCOMPARE(pics[0].box, QRectF(x0, -300, 360, 180));
    QCOMPARE(pics[1].box.topLeft(), QPointF(x0, -100));
    // "fehlt" leaves the third cell empty; "d" opens the second column.
    QCOMPARE(pics[2].box.topLeft(), QPointF(x0 + 200, -300));
    QCOMPARE(pics[3].box.topLeft(), QPointF(x0 + 200, -100));
  }

  void picturePlaceholder() {
    RenderFixture f;
    f.g.layout.PictureMode = 1;
    f.g.layout.PictureToSymbolSize = kTrue;
    PersonRecord p = f.person(0, 0, 1);
    p.Picture = QStringLiteral("/gone/photo.jpg");
    p.PicturePlacement = 2;
    p.PictureWidth = 1800;
    p.PictureHeight = 900;
    p.PictureScale = 1.5;
    RenderContext c = f.context();
    drawPersonPicture(c, p);
    const auto boxes = f.s.ofKind(RecordingSurface::BoxOp);
    QCOMPARE(boxes.size(), 1);
    // 1800 x 900 reduced to 600 x 300, right of the symbol, centred vertically.
    QCOMPARE(boxes[0].points[0], QPointF(330, -150));
    QCOMPARE(boxes[0].points[1], QPointF(330 + 600 - 15, 150 - 15));
    // The picture file does not exist, so a box filled 0xE0E0E0 is drawn where the picture would
    // go.
    QCOMPARE(boxes[0].fill, qint32(0xE0E0E0));
  }
};

KINSCRIBE_TEST(PersonSymbolTest)
KINSCRIBE_TEST(PersonLabelTest)
#include "person_render_test.moc"
