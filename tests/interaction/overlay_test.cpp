/*
 * Paints overlay markers onto a white 100×100 image through paintOverlay at 1/15 pixel per unit,
 * then checks single pixels for what was drawn and what was left alone.
 */
#include <QImage>
#include <QTest>

#include "interaction/overlay_painter.h"
#include "test_registry.h"

class OverlayTest : public QObject {
  Q_OBJECT
 private slots:
  // The person marker darkens what lies below and leaves the rest alone;
  // hidden markers paint nothing.
  void personMarkerDarkensTheScene() {
    QImage img(100, 100, QImage::Format_RGB32);
    img.fill(Qt::white);
    for (int y = 0; y < 100; ++y) img.setPixel(50, y, qRgb(200, 40, 255));
    ViewState v;
    // At 1/15 pixel per unit, the person box 300..1200 covers pixels 20..80, so (40,40) lies
    // inside it and (10,10) and (90,90) lie outside.
    v.PixelsPerUnit = 1.0 / 15;
    OverlayMarkers m;
    m.PersonSymbol = {true, QRectF(300, 300, 900, 900), false, true, false};
    m.Linie = {false, QPointF(0, 0), QPointF(1500, 1500), rgb(255, 0, 0), false};
    {
      QPainter p(&img);
      paintOverlay(p, m, v);
    }
    QCOMPARE(img.pixel(40, 40), qRgb(127, 127, 127));
    // Each channel of the purple column is ANDed with 127 here, so the scene's lower bits stay
    // visible.
    QCOMPARE(img.pixel(50, 40), qRgb(200 & 127, 40 & 127, 127));  // the scene shows through
    QCOMPARE(img.pixel(10, 10), qRgb(255, 255, 255));
    QCOMPARE(img.pixel(90, 90), qRgb(255, 255, 255));
    // The hidden line would run from pixel (0,0) to (100,100), through (2,2).
    QCOMPARE(img.pixel(2, 2), qRgb(255, 255, 255));  // the hidden line
  }

  void anchorDotAndLines() {
    QImage img(100, 100, QImage::Format_RGB32);
    img.fill(Qt::white);
    ViewState v;
    v.PixelsPerUnit = 1.0 / 15;
    // The 10-pixel offset moves x only: the line at y=1200 lands on row 80 and spans x=10..90, so
    // x=5 stays white.
    v.PixelOffsetX = 10;
    OverlayMarkers m;
    m.KnotenSymbol.visible = true;
    m.KnotenSymbol.point = QPointF(600, 600);  // box 540..690 → pixels 46..56
    m.Linie = {true, QPointF(0, 1200), QPointF(1200, 1200), rgb(255, 0, 0), false};
    {
      QPainter p(&img);
      paintOverlay(p, m, v);
    }
    QCOMPARE(img.pixel(51, 41), qRgb(0, 0, 255));
    QCOMPARE(img.pixel(30, 80), qRgb(255, 0, 0));
    QCOMPARE(img.pixel(5, 80), qRgb(255, 255, 255));
  }
};

KINSCRIBE_TEST(OverlayTest)
#include "overlay_test.moc"
