#include "render/drawing_surface.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QMutex>
#include <QHash>
#include <QPaintDevice>
#include <QPainter>
#include <QPainterPath>
#include <QStaticText>
#include <cmath>
#include <memory>

struct PainterSurface::FontEntry {
  QFont font;
  QFontMetricsF metrics;
  QHash<QString, double> widths;
  QHash<QString, QStaticText> layouts;  // laid-out texts, drawn again on every redraw
};

bool isKnownFontFamily(const QString& nameIn) {
  const QString name = nameIn.trimmed();
  if (name.isEmpty()) return false;
  // Asked once per name: the font database is slow to ask on every label.
  static QMutex mutex;
  static QHash<QString, bool> known;
  QMutexLocker lock(&mutex);
  auto it = known.constFind(name);
  if (it != known.constEnd()) return *it;
  // A name the system has, or one that font matching gives a stand-in of its
  // own (a metric-compatible font for "Arial"), unlike a name nobody knows,
  // which ends in the general fallback.
  static const QString fallback =
      QFontInfo(QFont(QStringLiteral("Kinscribe-No-Such-Family-7f3a"))).family();
  const bool has = QFontDatabase::hasFamily(name) || QFontInfo(QFont(name)).family() != fallback;
  known.insert(name, has);
  return has;
}

namespace {

// Fonts and their metrics live for the whole run: the same few fonts are set
// thousands of times per redraw.
struct FontKey {
  QString name;
  qint64 size100;
  int flags;
  int dpi;
  bool operator==(const FontKey&) const = default;
};
size_t qHash(const FontKey& k, size_t seed = 0) {
  return qHashMulti(seed, k.name, k.size100, k.flags, k.dpi);
}

QHash<FontKey, std::shared_ptr<PainterSurface::FontEntry>>& fontCache() {
  static QHash<FontKey, std::shared_ptr<PainterSurface::FontEntry>> cache;
  return cache;
}

}  // namespace

PainterSurface::PainterSurface(QPainter* painter, QPaintDevice* device, bool snap, double pixelScale)
    : p_(painter), devW_(device->width()), devH_(device->height()),
      dpiScale_(pixelScale > 0 ? pixelScale : device->logicalDpiX() / 96.0), snap_(snap) {
  p_->setRenderHint(QPainter::Antialiasing, true);
  p_->setRenderHint(QPainter::TextAntialiasing, true);
  p_->setRenderHint(QPainter::SmoothPixmapTransform, true);
}

double PainterSurface::pixelsPerUnitX() const { return devW_ / dpiScale_ / ScaleWidth; }
double PainterSurface::pixelsPerUnitY() const { return devH_ / dpiScale_ / ScaleHeight; }

QPointF PainterSurface::map(double x, double y) const {
  return QPointF((x - ScaleLeft) * devW_ / ScaleWidth, (y - ScaleTop) * devH_ / ScaleHeight);
}

QPointF PainterSurface::snapPoint(QPointF p, double width) const {
  if (!snap_) return p;
  // Odd widths sit on pixel centres, even ones on pixel edges.
  const double off = (int(std::lround(width)) % 2) ? 0.5 : 0.0;
  return QPointF(std::floor(p.x()) + off, std::floor(p.y()) + off);
}

void PainterSurface::applyPen(qint32 color, int width, int style) {
  QPen pen(colorFromBgr(color));
  pen.setWidthF(std::max(1, width) * dpiScale_);
  pen.setCapStyle(width > 1 ? Qt::RoundCap : Qt::FlatCap);
  pen.setJoinStyle(Qt::RoundJoin);
  if (style == 1) pen.setStyle(Qt::DashLine);
  if (style == 2) pen.setStyle(Qt::DotLine);
  p_->setPen(pen);
}

void PainterSurface::applyBrush(bool filled, qint32 color) {
  if (filled)
    p_->setBrush(colorFromBgr(color));
  else
    p_->setBrush(Qt::NoBrush);
}

void PainterSurface::Cls() { p_->fillRect(QRectF(0, 0, devW_, devH_), colorFromBgr(kWhite)); }

void PainterSurface::Line(double x1, double y1, double x2, double y2, std::optional<qint32> color,
                          LineMode mode) {
  const qint32 c = color.value_or(ForeColor);
  const int w = std::max(1, DrawWidth);
  QPointF a = map(x1, y1), b = map(x2, y2);
  // Whatever lies wholly outside the device is left out before the painter
  // strokes it; the picture is the same.
  const double margin = w * dpiScale_ + 2;
  if (std::max(a.x(), b.x()) < -margin || std::min(a.x(), b.x()) > devW_ + margin ||
      std::max(a.y(), b.y()) < -margin || std::min(a.y(), b.y()) > devH_ + margin)
    return;
  if (mode == LineMode::Line) {
    if (a == b) return;
    applyPen(c, w, DrawStyle);
    if (snap_ && (a.x() == b.x() || a.y() == b.y())) {
      a = snapPoint(a, w);
      b = snapPoint(b, w);
    }
    p_->drawLine(a, b);
    return;
  }
  QRectF r = QRectF(a, b).normalized();
  if (mode == LineMode::FilledBox) {
    if (snap_) r = QRectF(QPointF(std::floor(r.left()), std::floor(r.top())),
                          QPointF(std::ceil(r.right()), std::ceil(r.bottom())));
    p_->fillRect(r, colorFromBgr(c));
    return;
  }
  if (FillStyle == 0) p_->fillRect(r, colorFromBgr(FillColor));
  applyPen(c, w, DrawStyle);
  p_->setBrush(Qt::NoBrush);
  if (snap_) r = QRectF(snapPoint(r.topLeft(), w), snapPoint(r.bottomRight(), w));
  p_->drawRect(r);
}

void PainterSurface::Circle(double x, double y, double r, std::optional<qint32> color) {
  applyPen(color.value_or(ForeColor), std::max(1, DrawWidth), DrawStyle);
  applyBrush(FillStyle == 0, FillColor);
  const QPointF c = map(x, y);
  p_->drawEllipse(c, r * devW_ / ScaleWidth, r * devH_ / ScaleHeight);
}

const PainterSurface::FontEntry& PainterSurface::font() {
  const double size = FontSize > 0.1 ? FontSize : 0.1;
  const int flags = int(FontBold) | int(FontItalic) << 1 | int(FontUnderline) << 2 |
                    int(FontStrikethru) << 3;
  const qint64 size100 = qint64(std::llround(size * 100));
  if (font_ && fontKeyName_ == FontName && fontKeySize_ == size100 && fontKeyFlags_ == flags)
    return *font_;
  const int dpi = p_->device()->logicalDpiY();
  FontKey key{FontName, size100, flags, dpi};
  auto& cache = fontCache();
  auto it = cache.find(key);
  if (it == cache.end()) {
    QFont f(FontName);
    f.setPointSizeF(size100 / 100.0);
    f.setBold(FontBold);
    f.setItalic(FontItalic);
    f.setUnderline(FontUnderline);
    f.setStrikeOut(FontStrikethru);
    f.setStyleStrategy(QFont::PreferAntialias);
    auto entry = std::make_shared<FontEntry>(FontEntry{f, QFontMetricsF(f, p_->device()), {}});
    it = cache.insert(key, entry);
  }
  font_ = it.value().get();
  fontKeyName_ = FontName;
  fontKeySize_ = size100;
  fontKeyFlags_ = flags;
  return *font_;
}

void PainterSurface::Print(const QString& text) {
  const FontEntry& f = font();
  const double h = f.metrics.height();
  const QPointF at = map(CurrentX, CurrentY);
  if (!text.isEmpty()) {
    if (!FontTransparent)
      p_->fillRect(QRectF(at, QSizeF(f.metrics.horizontalAdvance(text), h)), colorFromBgr(BackColor));
    if (painterFont_ != &f) {
      p_->setFont(f.font);
      painterFont_ = &f;
    }
    p_->setPen(colorFromBgr(ForeColor));
    auto& layouts = const_cast<FontEntry&>(f).layouts;
    auto it = layouts.find(text);
    if (it == layouts.end()) {
      if (layouts.size() >= 20000) layouts.clear();
      QStaticText st(text);
      st.setTextFormat(Qt::PlainText);
      st.prepare(QTransform(), f.font);
      it = layouts.insert(text, st);
    }
    p_->drawStaticText(at, it.value());
  }
  CurrentX = ScaleLeft;
  CurrentY += h * ScaleHeight / devH_;
}

double PainterSurface::TextWidth(const QString& text) {
  auto& f = const_cast<FontEntry&>(font());
  auto it = f.widths.constFind(text);
  double w;
  if (it != f.widths.constEnd()) {
    w = it.value();
  } else {
    w = f.metrics.horizontalAdvance(text);
    if (f.widths.size() < 20000) f.widths.insert(text, w);
  }
  return w * ScaleWidth / devW_;
}

double PainterSurface::TextHeight(const QString& text) {
  const FontEntry& f = font();
  const int lines = std::max(1, int(text.count('\n')) + 1);
  return lines * f.metrics.height() * ScaleHeight / devH_;
}

void PainterSurface::PaintPicture(const QImage& picture, double x, double y, double w, double h) {
  if (picture.isNull()) return;
  p_->drawImage(QRectF(map(x, y), map(x + w, y + h)).normalized(), picture);
}

void PainterSurface::Polygon(const QVector<QPointF>& points) {
  applyPen(ForeColor, std::max(1, DrawWidth), 0);
  applyBrush(FillStyle == 0, FillColor);
  QPolygonF poly;
  poly.reserve(points.size());
  for (const QPointF& pt : points) poly << pt * dpiScale_;
  p_->drawPolygon(poly);
}

void PainterSurface::Polyline(const QVector<QPointF>& points) {
  applyPen(ForeColor, std::max(1, DrawWidth), 0);
  QPolygonF poly;
  for (const QPointF& pt : points) poly << pt * dpiScale_;
  p_->drawPolyline(poly);
}

void PainterSurface::Ellipse(const QRectF& box) {
  applyPen(ForeColor, std::max(1, DrawWidth), 0);
  applyBrush(FillStyle == 0, FillColor);
  const QRectF r(box.topLeft() * dpiScale_, box.bottomRight() * dpiScale_);
  p_->drawEllipse(r.normalized());
}

void PainterSurface::Pie(const QRectF& box, const QPointF& start, const QPointF& end) {
  applyPen(ForeColor, std::max(1, DrawWidth), 0);
  applyBrush(FillStyle == 0, FillColor);
  const QPointF c = box.center();
  // Qt counts angles counter-clockwise on the screen from 3 o'clock, in 1/16 degree.
  const double a0 = std::atan2(-(start.y() - c.y()), start.x() - c.x()) * 180 / M_PI;
  const double a1 = std::atan2(-(end.y() - c.y()), end.x() - c.x()) * 180 / M_PI;
  double span = a1 - a0;
  while (span <= 0) span += 360;
  const QRectF r(box.topLeft() * dpiScale_, box.bottomRight() * dpiScale_);
  p_->drawPie(r.normalized(), int(std::lround(a0 * 16)), int(std::lround(span * 16)));
}

// --- recording surface

RecordingSurface::Op RecordingSurface::base(Kind k) const {
  Op op;
  op.kind = k;
  op.color = ForeColor;
  op.fill = FillColor;
  op.fillStyle = FillStyle;
  op.width = std::max(1, DrawWidth);
  op.style = DrawStyle;
  op.transparent = FontTransparent;
  op.fontName = FontName;
  op.fontSize = FontSize;
  op.bold = FontBold;
  op.italic = FontItalic;
  return op;
}

QVector<RecordingSurface::Op> RecordingSurface::ofKind(Kind k) const {
  QVector<Op> out;
  for (const Op& o : ops)
    if (o.kind == k) out << o;
  return out;
}

QStringList RecordingSurface::printedTexts() const {
  QStringList out;
  for (const Op& o : ops)
    if (o.kind == PrintOp) out << o.text;
  return out;
}

const RecordingSurface::Op* RecordingSurface::findText(const QString& text) const {
  for (const Op& o : ops)
    if (o.kind == PrintOp && o.text == text) return &o;
  return nullptr;
}

void RecordingSurface::Cls() { ops << base(ClsOp); }

void RecordingSurface::Line(double x1, double y1, double x2, double y2,
                            std::optional<qint32> color, LineMode mode) {
  if (mode == LineMode::Line && x1 == x2 && y1 == y2) return;
  Op op = base(mode == LineMode::Line ? LineOp : mode == LineMode::Box ? BoxOp : FilledBoxOp);
  op.color = color.value_or(ForeColor);
  op.points = {QPointF(x1, y1), QPointF(x2, y2)};
  ops << op;
}

void RecordingSurface::Circle(double x, double y, double r, std::optional<qint32> color) {
  Op op = base(CircleOp);
  op.color = color.value_or(ForeColor);
  op.points = {QPointF(x, y)};
  op.radius = r;
  ops << op;
}

void RecordingSurface::Print(const QString& text) {
  Op op = base(PrintOp);
  op.text = text;
  op.points = {QPointF(CurrentX, CurrentY)};
  ops << op;
  CurrentX = ScaleLeft;
  CurrentY += TextHeight(text);
}

double RecordingSurface::TextWidth(const QString& text) {
  return text.size() * FontSize * 10 / twipsPerUnit_;
}

double RecordingSurface::TextHeight(const QString& text) {
  return FontSize * 24 / twipsPerUnit_;
}

void RecordingSurface::PaintPicture(const QImage& picture, double x, double y, double w, double h) {
  Op op = base(PictureOp);
  op.box = QRectF(x, y, w, h);
  ops << op;
}

void RecordingSurface::Polygon(const QVector<QPointF>& points) {
  Op op = base(PolygonOp);
  op.points = points;
  ops << op;
}

void RecordingSurface::Polyline(const QVector<QPointF>& points) {
  Op op = base(PolylineOp);
  op.points = points;
  ops << op;
}

void RecordingSurface::Ellipse(const QRectF& box) {
  Op op = base(EllipseOp);
  op.box = box;
  ops << op;
}

void RecordingSurface::Pie(const QRectF& box, const QPointF& start, const QPointF& end) {
  Op op = base(PieOp);
  op.box = box;
  op.points = {start, end};
  ops << op;
}
