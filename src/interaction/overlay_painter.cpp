/*
 * Draws the transient focus markers over the canvas, turning each marker's document coordinates
 * into view pixels through toPixelX and toPixelY. Markers are drawn in a fixed order (person
 * symbol, three lines, node dot, rubber stroke), so later ones cover earlier ones. The painter's
 * state is saved first and restored at the end, so callers get their pen, brush and composition
 * mode back.
 */
#include "interaction/overlay_painter.h"

namespace {

// The lowest byte is red, then green, then blue: 0x0000FF gives pure red and 0xFF0000 pure blue.
QColor fromRgb(qint32 c) { return QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF); }

QPointF px(const ViewState& v, const QPointF& d) { return QPointF(toPixelX(v, d.x()), toPixelY(v, d.y())); }

QRectF px(const ViewState& v, const QRectF& r) {
  // Normalised so the rectangle keeps a positive width and height whatever direction the pixel
  // mapping runs.
  return QRectF(px(v, r.topLeft()), px(v, r.bottomRight())).normalized();
}

void line(QPainter& p, const ViewState& v, const MarkerLine& l) {
  if (!l.visible) return;
  QPen pen(fromRgb(l.color), 2, l.dashed ? Qt::DashLine : Qt::SolidLine);
  p.setPen(pen);
  p.drawLine(px(v, l.a), px(v, l.b));
}

}  // namespace

void paintOverlay(QPainter& p, const OverlayMarkers& m, const ViewState& v) {
  p.save();
  p.setRenderHint(QPainter::Antialiasing, false);
  const MarkerShape& s = m.PersonSymbol;
  if (s.visible) {
    const QRectF r = px(v, s.rect);
    if (s.filled) {
      p.setCompositionMode(QPainter::RasterOp_NotSourceAndDestination);
      p.setPen(Qt::NoPen);
      p.setBrush(QColor(128, 128, 128));
      if (s.circle)
        p.drawEllipse(r);
      else
        p.drawRect(r);
      // Switched back before the lines and dot, which must paint normally rather than through the
      // raster operation.
      p.setCompositionMode(QPainter::CompositionMode_SourceOver);
    } else {
      p.setBrush(Qt::NoBrush);
      p.setPen(QPen(Qt::black, 1, s.dotted ? Qt::DotLine : Qt::SolidLine));
      p.drawRect(r);
    }
  }
  line(p, v, m.Linie);
  line(p, v, m.Linie2);
  line(p, v, m.Linie3);
  if (m.KnotenSymbol.visible) {
    p.setPen(Qt::NoPen);
    p.setBrush(fromRgb(m.KnotenSymbol.color));
    p.drawEllipse(px(v, m.KnotenSymbol.box()));
  }
  // A polyline needs at least two points; a single point draws nothing.
  if (m.rubberStrokes.size() > 1) {
    p.setPen(QPen(Qt::black, 1, Qt::DotLine));
    p.setBrush(Qt::NoBrush);
    QPolygonF poly;
    for (const QPointF& pt : m.rubberStrokes) poly << px(v, pt);
    p.drawPolyline(poly);
  }
  p.restore();
}
