#include "render/drawing_surface.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QMutex>
#include <QHash>
#include <QPaintDevice>
#include <QPaintEngine>
#include <QPainter>
#include <QPainterPath>
#include <QStaticText>
#include <QTextLayout>
#include <limits>
#include <cmath>
#include <memory>
#include <optional>

#include "render/text_measure.h"

// A drawing holds few distinct texts (names, dates, feature values repeat
// across persons): each is measured and laid out once per font and device
// resolution, and drawn from its layout every time after.
struct PainterSurface::TextEntry {
  double width = -1;  // device pixels, -1 until measured
  // Raster painters draw a static text's glyphs straight from its layout.
  std::optional<QStaticText> layout;
};

struct PainterSurface::FontEntry {
  QFont font;
  QFontMetricsF metrics;
  double height;  // line height in device pixels
  QHash<QString, TextEntry> texts;
  // Counts changes of `texts`, which move its entries.
  quint64 generation = 0;
};

// Other painters (PDF, SVG, printers) take a text item by item, as a text
// layout draws itself; these layouts live as long as the surface.
struct PainterSurface::TextLayouts {
  QHash<const FontEntry*, QHash<QString, std::shared_ptr<QTextLayout>>> byFont;
};

bool isKnownFontFamily(const QString& nameIn) {
  // Asked once per name: the font database is slow to ask on every label,
  // and labels switch among the few fonts of the ones before.
  struct Answer {
    QString name;
    bool known = false;
  };
  constexpr int kRecent = 4;
  thread_local Answer recent[kRecent];
  thread_local int next = 0;
  for (const Answer& a : recent)
    if (!a.name.isEmpty() && nameIn == a.name) return a.known;
  const QString name = nameIn.trimmed();
  if (name.isEmpty()) return false;
  auto remember = [&](bool has) {
    recent[next] = Answer{nameIn, has};
    next = (next + 1) % kRecent;
    return has;
  };
  static QMutex mutex;
  static QHash<QString, bool> known;
  QMutexLocker lock(&mutex);
  auto it = known.constFind(name);
  if (it != known.constEnd()) return remember(*it);
  // A name the system has, or one that font matching gives a stand-in of its
  // own (a metric-compatible font for "Arial"), unlike a name nobody knows,
  // which ends in the general fallback.
  static const QString fallback =
      QFontInfo(QFont(QStringLiteral("Kinscribe-No-Such-Family-7f3a"))).family();
  const bool has = QFontDatabase::hasFamily(name) || QFontInfo(QFont(name)).family() != fallback;
  known.insert(name, has);
  return remember(has);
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

PainterSurface::~PainterSurface() = default;

PainterSurface::PainterSurface(QPainter* painter, QPaintDevice* device, bool snap, double pixelScale)
    : p_(painter), devW_(device->width()), devH_(device->height()),
      dpiScale_(pixelScale > 0 ? pixelScale : device->logicalDpiX() / 96.0), snap_(snap),
      rasterText_(painter->paintEngine() && painter->paintEngine()->type() == QPaintEngine::Raster) {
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

// A drawing sets the same few pens and fills over and over: the painter is
// given a new one only when it differs from the one it holds.
void PainterSurface::applyPen(qint32 color, int width, int style) {
  const PenKey key{color, width, style};
  if (key == penKey_ && p_->pen() == pen_) return;
  QPen pen(colorFromBgr(color));
  pen.setWidthF(std::max(1, width) * dpiScale_);
  pen.setCapStyle(width > 1 ? Qt::RoundCap : Qt::FlatCap);
  pen.setJoinStyle(Qt::RoundJoin);
  if (style == 1) pen.setStyle(Qt::DashLine);
  if (style == 2) pen.setStyle(Qt::DotLine);
  pen_ = pen;
  penKey_ = key;
  p_->setPen(pen_);
}

// Text takes only the pen's colour (underlines set their own width and
// style): any pen of that colour serves, and lines and labels of one colour
// share one.
void PainterSurface::applyTextPen(qint32 color) {
  const PenKey key{color, 0, -1};
  if (penKey_.color == color && p_->pen() == pen_) return;
  pen_ = QPen(colorFromBgr(color));
  penKey_ = key;
  p_->setPen(pen_);
}

void PainterSurface::applyBrush(bool filled, qint32 color) {
  const qint64 key = filled ? qint64(color) : -1;
  if (key == brushKey_ && p_->brush() == brush_) return;
  brush_ = filled ? QBrush(colorFromBgr(color)) : QBrush(Qt::NoBrush);
  brushKey_ = key;
  p_->setBrush(brush_);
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
  applyBrush(false, 0);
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
  const int flags = fontFlags(FontBold, FontItalic, FontUnderline, FontStrikethru);
  const qint64 size100 = qint64(std::llround(size * 100));
  if (font_ && fontKeyName_ == FontName && fontKeySize_ == size100 && fontKeyFlags_ == flags)
    return *font_;
  fontKeyName_ = FontName;
  fontKeySize_ = size100;
  fontKeyFlags_ = flags;
  if (const FontEntry* known = recentFonts_.find(FontName, size100, flags)) {
    font_ = known;
    return *font_;
  }
  const int dpi = p_->device()->logicalDpiY();
  FontKey key{FontName, size100, flags, dpi};
  auto& cache = fontCache();
  auto it = cache.find(key);
  if (it == cache.end()) {
    QFont f = keyedFont(FontName, size100, flags);
    f.setStyleStrategy(QFont::PreferAntialias);
    const QFontMetricsF metrics(f, p_->device());
    auto entry = std::make_shared<FontEntry>(FontEntry{f, metrics, metrics.height(), {}, 0});
    it = cache.insert(key, entry);
  }
  font_ = it.value().get();
  recentFonts_.remember(FontName, size100, flags, font_);
  return *font_;
}

namespace {

// Entries beyond this many per font are dropped all at once.
constexpr qsizetype kTextCacheLimit = 20000;

}  // namespace

void PainterSurface::Print(const QString& text) {
  const FontEntry& f = font();
  const double h = f.height;
  const QPointF at = map(CurrentX, CurrentY);
  if (!text.isEmpty()) {
    if (!FontTransparent)
      p_->fillRect(QRectF(at, QSizeF(deviceWidth(text), h)), colorFromBgr(BackColor));
    if (painterFont_ != &f) {
      p_->setFont(f.font);
      painterFont_ = &f;
    }
    applyTextPen(ForeColor);
    // Laid out on the painter's font, which carries the device's resolution:
    // a layout made for another resolution would be made again on every draw.
    if (rasterText_) {
      TextEntry& t = textEntry(f, text);
      if (!t.layout) {
        t.layout.emplace(text);
        t.layout->setTextFormat(Qt::PlainText);
        t.layout->prepare(QTransform(), p_->font());
      }
      p_->drawStaticText(at, *t.layout);
    } else {
      if (!layouts_) layouts_ = std::make_unique<TextLayouts>();
      auto& layouts = layouts_->byFont[&f];
      auto it = layouts.find(text);
      if (it == layouts.end()) {
        if (layouts.size() >= kTextCacheLimit) layouts.clear();
        it = layouts.insert(text, laidOutText(text, p_->font()));
      }
      it.value()->draw(p_, at);
    }
  }
  CurrentX = ScaleLeft;
  CurrentY += h * ScaleHeight / devH_;
}

// Labels are measured and then printed: the entry found for the one is
// kept for the other, so a label is looked up once.
PainterSurface::TextEntry& PainterSurface::textEntry(const FontEntry& fc, const QString& text) {
  auto& f = const_cast<FontEntry&>(fc);
  if (memoEntry_ && memoFont_ == &f && memoGeneration_ == f.generation && memoText_ == text)
    return *memoEntry_;
  auto it = f.texts.find(text);
  if (it == f.texts.end()) {
    if (f.texts.size() >= kTextCacheLimit) f.texts.clear();
    it = f.texts.insert(text, {});
    ++f.generation;
  }
  memoFont_ = &f;
  memoGeneration_ = f.generation;
  memoText_ = text;
  memoEntry_ = &it.value();
  return *memoEntry_;
}

double PainterSurface::deviceWidth(const QString& text) {
  const FontEntry& f = font();
  TextEntry& t = textEntry(f, text);
  if (t.width < 0) t.width = f.metrics.horizontalAdvance(text);
  return t.width;
}

double PainterSurface::TextWidth(const QString& text) { return deviceWidth(text) * ScaleWidth / devW_; }

double PainterSurface::TextHeight(const QString& text) {
  const FontEntry& f = font();
  const int lines = std::max(1, int(text.count('\n')) + 1);
  return lines * f.height * ScaleHeight / devH_;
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
