// One printer page through the recording surface: what the printer leaves
// out or places differently from the window (comment lines crossing the page
// bottom, title placeholders, the title only on the middle upper sheet, the
// imprint in the page's corner).
#include <QTest>

#include "../render/render_fixture.h"
#include "test_registry.h"

namespace {

constexpr double kPw = 11909 / 1.8, kPh = 16834 / 1.8, kL = -kPw / 2;

struct Page : RenderFixture {
  Page() {
    v.PrinterScale = 1.8;
    g.layout.CommentDisplay = 2;
  }
  void print(double dx = 0, double dy = 0, bool imprint = true) {
    s.ops.clear();
    s.ScaleLeft = kL;
    s.ScaleTop = 0;
    s.ScaleWidth = kPw;
    s.ScaleHeight = kPh;
    PrinterZeichnen(g, v, s, 0.1, 0.1, dx, dy, imprint);
  }
  void comment(double x, double y, const QString& text, bool transparent) {
    CommentRecord k;
    k.Id = Variant::longValue(g.CommentCount() + 1);
    k.X = Variant::real(x);
    k.Y = Variant::real(y);
    k.Width = Variant::real(2000);
    k.Height = Variant::real(600);
    k.Text = text;
    k.Font.Name = QStringLiteral("Arial");
    k.Font.Size = 10;
    k.Transparent = Variant::integer(transparent ? 1 : 0);
    g.CurrentComment = k;
    g.TextUebertragen(g.CommentCount() + 1);
  }
};

}  // namespace

class PrinterPageTest : public QObject {
  Q_OBJECT
 private slots:
  // 10 pt at printer scale 1.8 is 11.25 pt: lines of 180 units on the
  // recording surface. Lines whose bottom would pass the page's are left
  // out one by one; the text background is opaque unless transparent.
  void commentLinesCrossingThePageBottom() {
    Page p;
    p.comment(0, kPh - 1.5 * 180, QStringLiteral("eins\nzwei\ndrei"), false);
    p.comment(-2000, 100, QStringLiteral("oben"), true);
    p.print();
    QVERIFY(p.s.findText("eins"));
    QVERIFY(!p.s.findText("zwei"));
    QVERIFY(!p.s.findText("drei"));
    QVERIFY(!p.s.findText("eins")->transparent);
    QVERIFY(p.s.findText("oben")->transparent);
    // The same comment one sheet further down lands on the lower row's page.
    p.print(0, -kPh);
    QVERIFY(!p.s.findText("eins"));
  }

  void titleOnlyOnTheMiddleUpperSheetWithoutPlaceholders() {
    Page p;
    p.g.Title.Text = QStringLiteral("Familie Probe");
    p.g.Subtitle.Text = QStringLiteral("Untertitel");
    p.g.DateItem.Text = QStringLiteral("Datum");
    p.g.Author.Text = QStringLiteral("Frau Autorin");
    p.print();
    QVERIFY(p.s.findText("Familie Probe"));
    QVERIFY(p.s.findText("Frau Autorin"));
    QVERIFY(!p.s.findText("Untertitel"));
    QVERIFY(!p.s.findText("Datum"));
    // Author left-aligned 50 units inside the page's left edge.
    QCOMPARE(p.s.findText("Frau Autorin")->points[0].x(), kL + 50);
    for (double dx : {kPw, -kPw}) {
      p.print(dx, 0);
      QVERIFY(!p.s.findText("Familie Probe"));
    }
    p.print(0, -kPh);
    QVERIFY(!p.s.findText("Frau Autorin"));
  }

  // Arial at 20 x the six-sheet zoom, its right end one blank's width short
  // of the page's right edge, its bottom on the page's bottom; none when
  // the marker file asks for none.
  void imprintInTheCorner() {
    Page p;
    p.v.ViewFactor = 0.45;
    p.print();
    const auto* op = p.s.findText(imprintText());
    QVERIFY(op);
    const double size = 20 * 0.45 / 1.8;
    QCOMPARE(op->fontSize, size);
    QCOMPARE(op->fontName, QStringLiteral("Arial"));
    const double charWidth = 10 * size / 1.5, lineHeight = 24 * size / 1.5;
    QCOMPARE(op->points[0].x() + charWidth * imprintText().size(), kL + kPw - charWidth);
    QCOMPARE(op->points[0].y() + lineHeight, kPh);
    p.print(0, 0, false);
    QVERIFY(!p.s.findText(imprintText()));
  }
};
KINSCRIBE_TEST(PrinterPageTest)

#include "printer_page_test.moc"
