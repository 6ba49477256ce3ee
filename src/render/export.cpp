/*
 * Renders a genogram to a PNG, PDF, SVG or EMF file without a window, at a fixed export zoom
 * derived from the document's symbol scale. exportDrawing first measures the drawing with
 * BoundsSurface, which only collects extents. It then grows that area by a legend box placed
 * beside it and builds a view whose pixel origin is the area's top-left. One writer per format
 * renders that view, each through QSaveFile, so an existing file is replaced only after a complete
 * write and commit.
 */
#include "render/export.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QFontMetricsF>
#include <QHash>
#include <QImage>
#include <QPainter>
#include <QPdfWriter>
#include <QSaveFile>
#include <cmath>

#include "document/genogram.h"
#include "render/metafile.h"
#include "render/png_writer.h"
#include "render/render_context.h"
#include "render/scene.h"
#include "render/svg_surface.h"
#include "render/text_measure.h"
#include "render/view_state.h"

namespace {

// Exports show the drawing at 100 % zoom.
constexpr double kExportZoom = 1 / 1.2;
// Document units per window pixel at view factor 1: baseView divides the view factor by it, and
// BoundsSurface multiplies measured text pixels by it.
constexpr double kTwipsPerPixel = 15;

// A symbol scale of zero or below falls back to 1.8.
double scaleOf(const Genogram& g) {
  const double s = g.SymbolScale.toDouble();
  return s > 0 ? s : 1.8;
}

// Collects the extent of everything drawn, measuring text like the window.
class BoundsSurface : public DrawingSurface {
 public:
  // `viewFactor` turns measured text pixels into document units. `pixelsPerUnit` turns the pixel
  // coordinates of polygons, polylines and ellipses back into document units, which holds only
  // while the view's pixel offsets are zero, as drawingBounds sets them.
  BoundsSurface(double viewFactor, double pixelsPerUnit) : vf_(viewFactor), ppu_(pixelsPerUnit) {}
  QRectF bounds;

  void Cls() override {}
  void Line(double x1, double y1, double x2, double y2, std::optional<qint32>, LineMode) override {
    add(QRectF(QPointF(x1, y1), QPointF(x2, y2)).normalized());
  }
  void Circle(double x, double y, double r, std::optional<qint32>) override {
    add(QRectF(x - r, y - r, 2 * r, 2 * r));
  }
  // Works like a new line: the text's box is added at the current position, then the position
  // moves to the left edge one line lower.
  void Print(const QString& text) override {
    const double h = TextHeight(text);
    add(QRectF(CurrentX, CurrentY, TextWidth(text), h));
    CurrentX = ScaleLeft;
    CurrentY += h;
  }
  double TextWidth(const QString& text) override { return font().width(text) * kTwipsPerPixel / vf_; }
  double TextHeight(const QString&) override { return font().lineHeight() * kTwipsPerPixel / vf_; }
  void PaintPicture(const QImage&, double x, double y, double w, double h) override {
    add(QRectF(x, y, w, h).normalized());
  }
  void Polygon(const QVector<QPointF>& pts) override {
    // Each vertex adds a 0.01-unit square rather than a point, so even a lone vertex gives a
    // non-null rect that add can merge.
    for (const QPointF& p : pts) add(QRectF(p / ppu_, QSizeF(0.01, 0.01)));
  }
  void Polyline(const QVector<QPointF>& pts) override { Polygon(pts); }
  void Ellipse(const QRectF& box) override { add(QRectF(box.topLeft() / ppu_, box.bottomRight() / ppu_)); }
  void Pie(const QRectF& box, const QPointF&, const QPointF&) override { Ellipse(box); }

 private:
  void add(const QRectF& r) { bounds = bounds.isNull() ? r : bounds.united(r); }
  // Takes the surface's current font on every call, since the scene changes the font between
  // prints.
  TextMeasure& font() {
    measure_.setFont(FontName, FontSize, FontBold, FontItalic, FontUnderline, FontStrikethru);
    return measure_;
  }
  double vf_, ppu_;
  TextMeasure measure_;
};

// For the default scale 1.8, ViewFactor = 1.8 / 1.2 = 1.5 and PixelsPerUnit = 1.5 / 15 = 0.1, so
// 10 document units make one pixel.
ViewState baseView(const Genogram& g) {
  ViewState v;
  const double s = scaleOf(g);
  v.Zoom = kExportZoom;
  v.ViewFactor = kExportZoom * s;
  v.TitleTop = 400 / s;
  v.PrinterScale = s;
  v.PixelsPerUnit = v.ViewFactor / kTwipsPerPixel;
  return v;
}

}  // namespace

QRectF drawingBounds(Genogram& g) {
  ViewState v = baseView(g);
  // A 2e7-unit scale window centred on 0 keeps everything in view. Zero pixel offsets make pixel =
  // unit × PixelsPerUnit, which BoundsSurface divides back.
  v.ScaleLeft = v.ScaleTop = -1e7;
  v.ScaleWidth = v.ScaleHeight = 2e7;
  v.PixelOffsetX = v.PixelOffsetY = 0;
  BoundsSurface b(v.ViewFactor, v.PixelsPerUnit);
  b.ScaleLeft = v.ScaleLeft;
  b.ScaleTop = v.ScaleTop;
  b.ScaleWidth = v.ScaleWidth;
  b.ScaleHeight = v.ScaleHeight;
  draw(g, v, b);
  // An empty drawing still yields a 6000 × 3000 area; otherwise 300 units of margin go on every
  // side.
  if (b.bounds.isNull()) return QRectF(-3000, 0, 6000, 3000);
  return b.bounds.adjusted(-300, -300, 300, 300);
}

ViewState exportView(Genogram& g, const QRectF& area) {
  ViewState v = baseView(g);
  v.ScaleLeft = area.left();
  v.ScaleTop = area.top();
  v.ScaleWidth = area.width();
  v.ScaleHeight = area.height();
  // Moves the area's top-left to pixel (0, 0). For left = -3000 at 0.1 pixels per unit the offset
  // is 300, so x = -3000 lands at pixel 0.
  v.PixelOffsetX = -v.ScaleLeft * v.PixelsPerUnit;
  v.PixelOffsetY = -v.ScaleTop * v.PixelsPerUnit;
  return v;
}

// Right corners align the legend's right edge with the drawing's and left corners its left edge.
// Bottom corners put it directly below the drawing and top corners directly above, so it stays
// outside the drawing's bounds. There are no items when the result is empty.
static QRectF legendBeside(Genogram& g, const QRectF& drawing, LegendCorner corner) {
  const QSizeF size = legendSize(g);
  if (size.isEmpty()) return {};
  const bool right = corner == LegendCorner::TopRight || corner == LegendCorner::BottomRight;
  const bool bottom = corner == LegendCorner::BottomLeft || corner == LegendCorner::BottomRight;
  // The drawing's bounds already carry a margin.
  const double x = right ? drawing.right() - size.width() : drawing.left();
  const double y = bottom ? drawing.bottom() : drawing.top() - size.height();
  return QRectF(QPointF(x, y), size);
}

bool exportDrawing(Genogram& g, const QString& path, QString* error,
                   std::optional<LegendCorner> legend) {
  const QString ext = QFileInfo(path).suffix().toLower();
  QRectF area = drawingBounds(g);
  const QRectF legendArea = legend ? legendBeside(g, area, *legend) : QRectF();
  if (!legendArea.isEmpty()) area = area.united(legendArea.adjusted(-300, -300, 300, 300));
  const ViewState v = exportView(g, area);
  // For a 6000 × 3000 area at 0.1 pixels per unit the output is 600 × 300 pixels.
  const double wPx = area.width() * v.PixelsPerUnit, hPx = area.height() * v.PixelsPerUnit;
  auto fail = [&](const QString& msg) {
    if (error) *error = msg;
    return false;
  };
  // The negated form also rejects a NaN width or height, since every comparison with NaN is false.
  if (!(wPx >= 1 && hPx >= 1 && wPx < 1e9 && hPx < 1e9))
    return fail(QCoreApplication::translate("CommandLine", "Das Bild ist zu groß."));
  auto render = [&](QPaintDevice* device, bool fillWhite) {
    return drawOnDevice(g, v, device, fillWhite, legendArea);
  };

  if (ext == QLatin1String("emf")) {
    const QByteArray bytes = drawMetafile(g, v, area, 1, true, legendArea);
    // The target is replaced only by a complete file.
    QSaveFile f(path);
    if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size() || !f.commit())
      return fail(QCoreApplication::translate("CommandLine", "Die Datei kann nicht geschrieben werden: %1").arg(path));
    return true;
  }
  if (ext == QLatin1String("png")) {
    // Twice the window resolution, but no side beyond 16000 pixels.
    double scale = 2;
    // Caps the longer side at 16000 pixels: a drawing 10000 pixels wide gets scale 1.6 instead of
    // 2.
    scale = std::min(scale, 16000 / std::max(wPx, hPx));
    QImage img(std::max(1, int(std::ceil(wPx * scale))), std::max(1, int(std::ceil(hPx * scale))),
               QImage::Format_RGB32);
    if (img.isNull()) return fail(QCoreApplication::translate("CommandLine", "Das Bild ist zu groß."));
    // 96 × scale dots per inch expressed per metre; scale 2 gives about 7559.
    const int dpm = int(std::lround(96 * scale / 0.0254));
    img.setDotsPerMeterX(dpm);
    img.setDotsPerMeterY(dpm);
    render(&img, true);
    QSaveFile f(path);
    if (!f.open(QIODevice::WriteOnly) || !writeOpaquePng(img, &f) || !f.commit()) return fail(QCoreApplication::translate("CommandLine", "Die Datei kann nicht geschrieben werden: %1").arg(path));
    return true;
  }
  if (ext == QLatin1String("pdf")) {
    // Written beside the target and put in its place only when complete.
    QSaveFile f(path);
    if (!f.open(QIODevice::WriteOnly)) return fail(QCoreApplication::translate("CommandLine", "Die Datei kann nicht geschrieben werden: %1").arg(path));
    bool painted = false;
    {
      // The writer lives in this block so it is gone before the file is committed; a failed paint
      // leaves the target untouched.
      QPdfWriter pdf(&f);
      pdf.setResolution(600);
      pdf.setPageMargins(QMarginsF(0, 0, 0, 0));
      // Pixels at 96 per inch become points at 72 per inch: 600 × 300 pixels give a 450 ×
      // 225-point page.
      pdf.setPageSize(QPageSize(QSizeF(wPx / 96 * 72, hPx / 96 * 72), QPageSize::Point));
      pdf.setTitle(g.Title.Text);
      pdf.setCreator(QStringLiteral("Kinscribe"));
      painted = render(&pdf, false);
    }
    if (!painted || !f.commit()) return fail(QCoreApplication::translate("CommandLine", "Die Datei kann nicht geschrieben werden: %1").arg(path));
    return true;
  }
  if (ext == QLatin1String("svg")) {
    const QByteArray bytes =
        drawSvg(g, v, QSize(int(std::ceil(wPx)), int(std::ceil(hPx))), legendArea);
    QSaveFile f(path);
    if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size() || !f.commit())
      return fail(QCoreApplication::translate("CommandLine", "Die Datei kann nicht geschrieben werden: %1").arg(path));
    return true;
  }
  return fail(QCoreApplication::translate("CommandLine", "Unbekanntes Ausgabeformat: %1").arg(path));
}

bool drawOnDevice(Genogram& g, const ViewState& v, QPaintDevice* device, bool white,
                  const QRectF& legend) {
  QPainter painter;
  if (!painter.begin(device)) return false;
  PainterSurface s(&painter, device);
  s.ScaleLeft = v.ScaleLeft;
  s.ScaleTop = v.ScaleTop;
  s.ScaleWidth = v.ScaleWidth;
  s.ScaleHeight = v.ScaleHeight;
  if (white) s.Cls();
  draw(g, v, s);
  // The legend is drawn after the scene, so it lies over it.
  drawLegendOn(g, v, s, metafileRules(v), legend);
  return painter.end();
}

QByteArray drawSvg(Genogram& g, const ViewState& v, QSize size, const QRectF& legend) {
  SvgSurface s(size.width(), size.height(), g.Title.Text);
  s.ScaleLeft = v.ScaleLeft;
  s.ScaleTop = v.ScaleTop;
  s.ScaleWidth = v.ScaleWidth;
  s.ScaleHeight = v.ScaleHeight;
  s.Cls();
  draw(g, v, s);
  drawLegendOn(g, v, s, metafileRules(v), legend);
  return s.finish();
}
