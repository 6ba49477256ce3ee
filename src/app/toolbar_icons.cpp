/*
 * Draws the toolbar button icons and the program icon with QPainter. toolbarIcon and programIcon
 * each hand a painting function to drawn, which renders it into transparent, antialiased pixmaps
 * of 16, 24, 32 and 48 pixels. Every painter works on a 32×32 grid that drawn scales to each size.
 * paintKey chooses the drawing by button key, and the page, couple and square helpers share the
 * colour constants, so square symbols and circle symbols keep their own outline colours across
 * icons.
 */
#include "app/toolbar_icons.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <functional>

namespace {

// Shared colours: ink for outlines and text, one outline colour for square symbols, another for
// circle symbols, and a pale fill behind the symbols.
const QColor kInk(40, 40, 40);
const QColor kMan(0, 0, 128);
const QColor kWoman(128, 0, 0);
const QColor kPaper(254, 255, 223);

using Painter = std::function<void(QPainter&)>;

QIcon drawn(const Painter& paint) {
  QIcon icon;
  // Example: at 16 px the scale is 0.5, so grid point (4, 24) lands at (2, 12); at 48 px the scale
  // is 1.5. The painter is ended before addPixmap, so each pixmap is complete when it is added.
  for (int size : {16, 24, 32, 48}) {
    QPixmap pm(size, size);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(size / 32.0, size / 32.0);
    paint(p);
    p.end();
    icon.addPixmap(pm);
  }
  return icon;
}

QPen pen(const QColor& c, double w = 2.0) {
  // Every outline gets round joins and caps; the width is in grid units and defaults to 2.
  QPen p(c, w);
  p.setJoinStyle(Qt::RoundJoin);
  p.setCapStyle(Qt::RoundCap);
  return p;
}

// A sheet with a folded top-right corner: the outline cuts the corner from (20, 3) to (26, 9), and
// the polyline draws the fold.
void page(QPainter& p) {
  QPainterPath path;
  path.moveTo(7, 3);
  path.lineTo(20, 3);
  path.lineTo(26, 9);
  path.lineTo(26, 29);
  path.lineTo(7, 29);
  path.closeSubpath();
  p.setPen(pen(kInk, 1.5));
  p.setBrush(Qt::white);
  p.drawPath(path);
  p.drawPolyline(QPolygonF({QPointF(20, 3), QPointF(20, 9), QPointF(26, 9)}));
}

// A man and a woman joined by a partnership line.
void couple(QPainter& p, double y, double size) {
  // Both shapes share y and size; the circle is placed so its right edge sits at x 29, mirroring
  // the square's left edge at x 3. Callers draw any connecting line themselves.
  p.setPen(pen(kMan));
  p.setBrush(kPaper);
  p.drawRect(QRectF(3, y, size, size));
  p.setPen(pen(kWoman));
  p.drawEllipse(QRectF(29 - size, y, size, size));
}

// The outline colour defaults to the square-symbol colour.
void square(QPainter& p, const QRectF& r, const QColor& c = kMan) {
  p.setPen(pen(c));
  p.setBrush(kPaper);
  p.drawRect(r);
}

// Only exact key matches draw; an unknown key leaves a fully transparent icon.
void paintKey(const QString& key, QPainter& p) {
  if (key == u"Neu") {
    page(p);
    p.setPen(pen(QColor(0, 140, 0), 2.5));
    p.drawLine(QPointF(12, 18), QPointF(21, 18));
    p.drawLine(QPointF(16.5, 13.5), QPointF(16.5, 22.5));
  } else if (key == u"Öffnen") {
    p.setPen(pen(QColor(150, 110, 20), 1.5));
    p.setBrush(QColor(245, 205, 90));
    p.drawPolygon(QPolygonF({QPointF(2, 8), QPointF(11, 8), QPointF(14, 11), QPointF(27, 11),
                             QPointF(27, 26), QPointF(2, 26)}));
    p.setBrush(QColor(252, 226, 140));
    p.drawPolygon(QPolygonF({QPointF(6, 15), QPointF(31, 15), QPointF(27, 26), QPointF(2, 26)}));
  } else if (key == u"Speichern") {
    p.setPen(pen(QColor(20, 50, 120), 1.5));
    p.setBrush(QColor(60, 100, 190));
    p.drawRoundedRect(QRectF(4, 4, 24, 24), 2, 2);
    p.setBrush(Qt::white);
    p.drawRect(QRectF(9, 4, 14, 9));
    p.setBrush(QColor(210, 215, 225));
    p.drawRect(QRectF(8, 18, 16, 10));
  } else if (key == u"Drucken") {
    p.setPen(pen(kInk, 1.5));
    p.setBrush(Qt::white);
    p.drawRect(QRectF(9, 3, 14, 10));
    p.setBrush(QColor(170, 170, 175));
    p.drawRoundedRect(QRectF(3, 12, 26, 12), 2, 2);
    p.setBrush(Qt::white);
    p.drawRect(QRectF(9, 20, 14, 9));
    p.setPen(pen(QColor(0, 150, 0), 2));
    p.drawPoint(QPointF(25, 16));
  } else if (key == u"Zentralfigur") {
    square(p, QRectF(9, 9, 14, 14));
    p.setPen(pen(kMan, 1.5));
    p.setBrush(Qt::NoBrush);
    p.drawRect(QRectF(5, 5, 22, 22));
  } else if (key == u"Zeig") {
    p.setPen(pen(kWoman));
    p.setBrush(kPaper);
    p.drawEllipse(QRectF(5, 7, 18, 18));
    p.setBrush(kWoman);
    p.drawPolygon(QPolygonF({QPointF(22, 12), QPointF(30, 16), QPointF(22, 20)}));
  } else if (key == u"Vergrößern" || key == u"Verkleinern") {
    // One drawing for both keys: a large or small square and a horizontal bar, plus, only for
    // Vergrößern, the vertical stroke that turns the bar into a plus.
    const bool larger = key == u"Vergrößern";
    square(p, larger ? QRectF(3, 9, 20, 20) : QRectF(3, 15, 12, 12));
    p.setPen(pen(QColor(0, 120, 0), 2.5));
    p.drawLine(QPointF(21, 7), QPointF(29, 7));
    if (larger) p.drawLine(QPointF(25, 3), QPointF(25, 11));
  } else if (key == u"Zoom") {
    p.setPen(pen(kInk, 2.5));
    p.setBrush(QColor(220, 235, 250));
    p.drawEllipse(QRectF(4, 4, 17, 17));
    p.setPen(pen(kInk, 4));
    p.drawLine(QPointF(19, 19), QPointF(28, 28));
  } else if (key == u"Layout") {
    page(p);
    p.setPen(pen(kMan, 1.5));
    p.drawRect(QRectF(10, 11, 6, 6));
    p.setPen(pen(kWoman, 1.5));
    p.drawEllipse(QRectF(17, 11, 6, 6));
    p.setPen(pen(kInk, 1.2));
    p.drawLine(QPointF(10, 21), QPointF(23, 21));
    p.drawLine(QPointF(10, 25), QPointF(19, 25));
  } else if (key == u"Raster") {
    p.setPen(pen(QColor(120, 120, 120), 1));
    for (int i = 0; i < 4; ++i)
      for (int j = 0; j < 4; ++j) p.drawPoint(QPointF(5 + 7.3 * i, 5 + 7.3 * j));
    p.setPen(pen(QColor(120, 120, 120), 2.5));
    for (int i = 0; i < 4; ++i)
      for (int j = 0; j < 4; ++j) p.drawPoint(QPointF(5 + 7.3 * i, 5 + 7.3 * j));
    // The square fills the cell between the second and third grid points in both directions (12.3
    // = 5 + 7.3).
    square(p, QRectF(12.3, 12.3, 7.3, 7.3));
  } else if (key == u"Unterhalb") {
    // With y 6 and size 11 the symbols end at y 17; the line drops from both symbol centres (8.5 =
    // 3 + 11/2, 23.5 = 29 − 11/2) down to y 25.
    couple(p, 6, 11);
    p.setPen(pen(kWoman, 2));
    p.drawPolyline(QPolygonF({QPointF(8.5, 17), QPointF(8.5, 25), QPointF(23.5, 25), QPointF(23.5, 17)}));
  } else if (key == u"Zwischen") {
    // The square spans x 3 to 14 and the circle x 18 to 29, so the line from 14 to 18 at the
    // centre height 15.5 = 10 + 11/2 joins them.
    couple(p, 10, 11);
    p.setPen(pen(kWoman, 2));
    p.drawLine(QPointF(14, 15.5), QPointF(18, 15.5));
  } else if (key == u"Text") {
    p.setPen(pen(kInk, 1.2));
    p.setBrush(QColor(255, 255, 210));
    p.drawRect(QRectF(3, 5, 26, 22));
    QFont f(QStringLiteral("DejaVu Serif"));
    f.setPixelSize(20);
    f.setBold(true);
    p.setFont(f);
    p.setPen(kInk);
    p.drawText(QRectF(3, 5, 26, 22), Qt::AlignCenter, QStringLiteral("T"));
  } else if (key == u"Linie") {
    QPainterPath path;
    path.moveTo(4, 24);
    path.cubicTo(9, 4, 15, 30, 20, 12);
    path.cubicTo(22, 6, 26, 6, 28, 9);
    p.setPen(pen(kInk, 2.5));
    p.setBrush(Qt::NoBrush);
    p.drawPath(path);
  } else if (key == u"Vordergrund") {
    p.setPen(pen(kInk, 1.5));
    p.setBrush(QColor(230, 230, 230));
    p.drawPolygon(QPolygonF({QPointF(18, 3), QPointF(25, 10), QPointF(11, 24), QPointF(4, 24), QPointF(4, 17)}));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(200, 0, 0));
    p.drawRect(QRectF(2, 26, 28, 5));
  } else if (key == u"Hintergrund") {
    p.setPen(pen(kInk, 1.5));
    p.setBrush(QColor(230, 230, 230));
    p.drawPolygon(QPolygonF({QPointF(5, 13), QPointF(15, 3), QPointF(25, 13), QPointF(15, 23)}));
    p.setBrush(QColor(0, 110, 200));
    p.drawEllipse(QRectF(23, 14, 5, 8));
    p.setPen(Qt::NoPen);
    p.drawRect(QRectF(2, 26, 28, 5));
  } else if (key == u"Dicke") {
    // Four bars of growing thickness, from 1.5 to 5 grid units.
    p.setPen(Qt::NoPen);
    p.setBrush(kInk);
    p.drawRect(QRectF(4, 5, 24, 1.5));
    p.drawRect(QRectF(4, 11, 24, 3));
    p.drawRect(QRectF(4, 18, 24, 4.5));
    p.drawRect(QRectF(4, 25.5, 24, 5));
  }
}

}  // namespace

QIcon toolbarIcon(const QString& key) {
  // drawn calls the painter once for each of the four sizes.
  return drawn([key](QPainter& p) { paintKey(key, p); });
}

QIcon programIcon() {
  // Two parents on top, joined by a line that drops from both centres to y 16, and a stem from x
  // 16 down to the child square at y 20, whose centre is at 16 = 10.5 + 11/2.
  return drawn([](QPainter& p) {
    p.setPen(pen(kWoman, 1.8));
    p.drawPolyline(QPolygonF({QPointF(8.5, 12), QPointF(8.5, 16), QPointF(23.5, 16), QPointF(23.5, 12)}));
    p.setPen(pen(kMan, 1.5));
    p.drawLine(QPointF(16, 16), QPointF(16, 21));
    square(p, QRectF(3, 2, 11, 11));
    p.setPen(pen(kWoman));
    p.setBrush(kPaper);
    p.drawEllipse(QRectF(18, 2, 11, 11));
    square(p, QRectF(10.5, 20, 11, 11));
  });
}
