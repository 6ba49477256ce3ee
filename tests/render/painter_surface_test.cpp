/*
 * Checks that PainterSurface draws each printed text in its own font size, weight and colour even
 * when the same string repeats, on an SVG generator and on raster images at two resolutions. Every
 * text goes through printAt after pixelUnits maps document units onto device pixels. The SVG test
 * then parses the generated text elements. The image test measures the height of the dark pixels
 * in two bands of rows.
 */
#include <QBuffer>
#include <QImage>
#include <QPainter>
#include <QRegularExpression>
#include <QSvgGenerator>
#include <QTest>

#include "render/drawing_surface.h"
#include "test_registry.h"

namespace {

// Sets up a surface whose document units are device pixels.
void pixelUnits(DrawingSurface& s, QPaintDevice& device) {
  s.ScaleLeft = 0;
  s.ScaleTop = 0;
  s.ScaleWidth = device.width();
  s.ScaleHeight = device.height();
}

// All font and position state is set before Print, so each call draws with exactly the arguments
// given and nothing from the previous call.
void printAt(DrawingSurface& s, double x, double y, double size, bool bold, qint32 color) {
  s.FontSize = size;
  s.FontBold = bold;
  s.ForeColor = color;
  s.CurrentX = x;
  s.CurrentY = y;
  s.Print(QStringLiteral("Berg"));
}

// Height of the dark pixels in a band of rows.
int inkHeight(const QImage& img, int top, int bottom) {
  // first and last are the first and last rows holding a pixel with grey below 128. Each row stops
  // scanning at its first dark pixel. A band with no ink gives 0.
  int first = -1, last = -1;
  for (int y = top; y < bottom; ++y)
    for (int x = 0; x < img.width(); ++x)
      if (qGray(img.pixel(x, y)) < 128) {
        if (first < 0) first = y;
        last = y;
        break;
      }
  return first < 0 ? 0 : last - first + 1;
}

}  // namespace

// Texts are laid out once and drawn again from their layout: the same text in
// another font, size, colour or resolution must still be drawn in its own.
class PainterSurfaceTest : public QObject {
  Q_OBJECT
 private slots:
  void sameTextInOtherFontsOnSvg() {
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    QSvgGenerator svg;
    svg.setOutputDevice(&buffer);
    svg.setResolution(96);
    svg.setSize(QSize(400, 300));
    {
      // The painter lives in an inner block; ending it finishes the SVG before buffer.data() is
      // read.
      QPainter painter(&svg);
      PainterSurface s(&painter, &svg);
      pixelUnits(s, svg);
      printAt(s, 10, 10, 9, false, 0x000000);
      printAt(s, 10, 60, 18, true, 0x0000FF);
      printAt(s, 10, 160, 9, false, 0x000000);
    }
    const QString out = QString::fromUtf8(buffer.data());
    // Captures fill, y, font size and weight of each text element holding the word. Only fill,
    // size and weight go into the compared strings.
    static const QRegularExpression text(
        QStringLiteral("<text fill=\"(#[0-9a-f]+)\"[^>]* y=\"([0-9.]+)\"[^>]*font-size=\"([0-9.]+)\""
                       "[^>]*font-weight=\"(\\d+)\"[^>]*\\s*>Berg</text>"));
    QStringList seen;
    for (auto it = text.globalMatch(out); it.hasNext();) {
      const auto m = it.next();
      seen << m.captured(1) + ' ' + m.captured(3) + ' ' + m.captured(4);
    }
    QCOMPARE(seen.size(), 3);
    // The first and third calls used the same settings, so they must match even after the bold
    // blue call in between.
    QCOMPARE(seen[0], seen[2]);
    const QStringList small = seen[0].split(' '), big = seen[1].split(' ');
    QCOMPARE(small[0], QStringLiteral("#000000"));
    // The value 0x0000FF is written as #ff0000, so the colour value holds red in its low byte.
    QCOMPARE(big[0], QStringLiteral("#ff0000"));
    // 18 against 9 must give exactly twice the font size.
    QCOMPARE(big[1].toDouble(), 2 * small[1].toDouble());
    QVERIFY(big[2].toInt() > small[2].toInt());
  }

  void sameTextAtOtherResolutionsOnImages() {
    auto draw = [](int dpi) {
      QImage img(400, 200, QImage::Format_RGB32);
      // Dividing by 0.0254 turns dots per inch into dots per metre, rounded: 96 dpi gives 3780.
      img.setDotsPerMeterX(int(dpi / 0.0254 + 0.5));
      img.setDotsPerMeterY(int(dpi / 0.0254 + 0.5));
      img.fill(Qt::white);
      QPainter painter(&img);
      PainterSurface s(&painter, &img);
      pixelUnits(s, img);
      printAt(s, 10, 10, 12, false, 0x000000);
      printAt(s, 10, 100, 24, false, 0x000000);
      painter.end();
      return img;
    };
    // Drawn twice at each resolution: the second time from kept layouts.
    for (int round = 0; round < 2; ++round) {
      // At 192 dpi the same text must be about twice as tall in pixels as at 96 dpi, within 2
      // pixels, so the font follows the device resolution.
      const QImage normal = draw(96), fine = draw(192);
      const int small = inkHeight(normal, 0, 100), big = inkHeight(normal, 100, 200);
      QVERIFY(small > 5);
      QVERIFY2(std::abs(big - 2 * small) <= 2, qPrintable(QStringLiteral("%1 %2").arg(small).arg(big)));
      QVERIFY2(std::abs(inkHeight(fine, 0, 100) - 2 * small) <= 2,
               qPrintable(QString::number(inkHeight(fine, 0, 100))));
    }
  }
};

KINSCRIBE_TEST(PainterSurfaceTest)
#include "painter_surface_test.moc"
