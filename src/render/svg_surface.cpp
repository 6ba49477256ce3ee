/*
 * Turns the shared drawing calls into an SVG document held in a byte buffer. Coordinates map from
 * the scale window to device pixels, numbers are written with at most two decimals, and colours
 * are read as blue-green-red values. State is written as nested groups, an outer font group and an
 * inner paint group, each left open while later elements share it and closed when it changes;
 * finish closes both and hands over the buffer. Font metrics and group attributes sit in a
 * process-wide cache keyed by name, size and style, and each entry also caches measured widths,
 * while encoded pictures are cached per surface.
 */
#include "render/svg_surface.h"

#include <QBuffer>
#include <algorithm>
#include <charconv>
#include <cmath>

#include "render/text_measure.h"

// A font as the drawing sets it: measured on a 96-dpi device, as an SVG
// device of that resolution measures it, with its group attributes written
// once.
struct SvgSurface::FontEntry {
  // Metrics on the 96-dpi reference device; height and ascent are in the picture's pixels.
  QFontMetricsF metrics;
  double height;
  double ascent;
  // The opening <g> tag with family, size, weight, style and decoration, written whenever the font
  // group opens.
  QByteArray attributes;
  // Measured widths by string, capped at kWidthCacheLimit entries.
  QHash<QString, double> widths;
};

namespace {

using FontKey = TextFontKey;

// One cache for every SvgSurface; entries are never removed, so the raw pointer font_ stays valid.
QHash<FontKey, std::shared_ptr<SvgSurface::FontEntry>>& svgFonts() {
  static QHash<FontKey, std::shared_ptr<SvgSurface::FontEntry>> cache;
  return cache;
}

// Once a font has this many widths stored, new strings are measured each time and not kept.
constexpr qsizetype kWidthCacheLimit = 20000;

// The copy is made only at the first character replaced: "a\nb" becomes "a b". Escaping on UTF-8
// bytes keeps multibyte sequences whole, as their bytes are never below 0x80.
void escaped(QByteArray& out, const QString& in) {
  // XML allows no control characters but the tab, and neither U+FFFE nor
  // U+FFFF: a name holding one still makes a readable file.
  QString s;
  const QString* text = &in;
  for (qsizetype i = 0; i < in.size(); ++i) {
    const char16_t c = in[i].unicode();
    if ((c < 0x20 && c != '\t') || c == 0xFFFE || c == 0xFFFF) {
      if (text == &in) {
        s = in;
        text = &s;
      }
      s[i] = QLatin1Char(' ');
    }
  }
  const QByteArray utf8 = text->toUtf8();
  for (const char c : utf8) {
    switch (c) {
      case '&': out.append("&amp;"); break;
      case '<': out.append("&lt;"); break;
      case '>': out.append("&gt;"); break;
      case '"': out.append("&quot;"); break;
      default: out.append(c);
    }
  }
}

}  // namespace

// Width and height are at least 1, so the divisions by devW_ and devH_ in TextWidth and TextHeight
// never divide by zero.
SvgSurface::SvgSurface(int width, int height, const QString& title)
    : devW_(std::max(1, width)), devH_(std::max(1, height)) {
  out_.reserve(1 << 20);
  out_.append("<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"no\"?>\n<svg xmlns=\"http://www.w3.org/2000/svg\" "
              "xmlns:xlink=\"http://www.w3.org/1999/xlink\" version=\"1.1\" width=\"");
  num(devW_);
  raw("px\" height=\"");
  num(devH_);
  raw("px\" viewBox=\"0 0 ");
  num(devW_);
  raw(" ");
  num(devH_);
  // Defaults every group relies on: no fill unless a group gives one,
  // round joins, even-odd polygons, spaces kept as written.
  raw("\" fill=\"none\" stroke-linejoin=\"round\" fill-rule=\"evenodd\" xml:space=\"preserve\">\n<title>");
  escaped(out_, title);
  raw("</title>\n");
}

SvgSurface::~SvgSurface() = default;

// Open groups are closed first so the document is well formed; out_ is left empty by the swap.
QByteArray SvgSurface::finish() {
  closeFont();
  raw("</svg>\n");
  QByteArray done;
  done.swap(out_);
  return done;
}

// ---------------------------------------------------------------- writing

// Two decimals at most, trailing zeros dropped: a hundredth of a pixel is
// below what any reader shows.
void SvgSurface::num(double v) {
  // Non-finite values become 0 and the clamp keeps v * 100 within long long. 1.05 gives 105 and
  // "1.05"; 2.5 gives "2.5"; -0.004 rounds to 0 and prints "0" with no sign.
  if (!std::isfinite(v)) v = 0;
  v = std::clamp(v, -1e9, 1e9);
  long long h = std::llround(v * 100);
  char buf[32];
  char* p = buf;
  if (h < 0) {
    *p++ = '-';
    h = -h;
  }
  p = std::to_chars(p, buf + sizeof buf, h / 100).ptr;
  const int frac = int(h % 100);
  if (frac) {
    *p++ = '.';
    *p++ = char('0' + frac / 10);
    if (frac % 10) *p++ = char('0' + frac % 10);
  }
  out_.append(buf, p - buf);
}

void SvgSurface::color(qint32 bgr) {
  static const char hex[] = "0123456789abcdef";
  // Red is the low byte: 0x0080FF gives "#ff8000". Each channel whose two hex digits match allows
  // the three-digit form: 0xFFFFFF gives "#fff".
  const int r = bgr & 0xFF, g = (bgr >> 8) & 0xFF, b = (bgr >> 16) & 0xFF;
  char buf[7] = {'#'};
  if ((r >> 4) == (r & 15) && (g >> 4) == (g & 15) && (b >> 4) == (b & 15)) {
    buf[1] = hex[r & 15];
    buf[2] = hex[g & 15];
    buf[3] = hex[b & 15];
    out_.append(buf, 4);
    return;
  }
  buf[1] = hex[r >> 4];
  buf[2] = hex[r & 15];
  buf[3] = hex[g >> 4];
  buf[4] = hex[g & 15];
  buf[5] = hex[b >> 4];
  buf[6] = hex[b & 15];
  out_.append(buf, 7);
}

void SvgSurface::text(const QString& s) { escaped(out_, s); }

// ---------------------------------------------------------------- groups

void SvgSurface::closePaint() {
  if (paintOpen_) raw("</g>\n");
  paintOpen_ = false;
}

void SvgSurface::closeFont() {
  // The paint group sits inside the font group, so it must close first.
  closePaint();
  if (fontOpen_) raw("</g>\n");
  fontOpen_ = false;
  groupFont_ = nullptr;
}

void SvgSurface::useFont(const FontEntry& f) {
  // Fonts are compared by the address of their cache entry.
  if (fontOpen_ && groupFont_ == &f) return;
  closeFont();
  out_.append(f.attributes);
  fontOpen_ = true;
  groupFont_ = &f;
}

void SvgSurface::usePaint(const Paint& p, bool anyFill) {
  // With anyFill the element drawn has no fill of its own, so an open group matching in stroke,
  // width and style is reused whatever fill it carries.
  if (paintOpen_) {
    Paint open = paint_;
    if (anyFill) open.fill = p.fill;
    if (open == p) return;
  }
  closePaint();
  raw("<g");
  // A negative stroke writes no stroke attribute, which leaves SVG's default of no stroke.
  if (p.stroke >= 0) {
    raw(" stroke=\"");
    color(p.stroke);
    raw("\"");
    // Width 1 is SVG's default and is omitted.
    if (p.width != 1) {
      raw(" stroke-width=\"");
      num(p.width);
      raw("\"");
    }
    if (p.width > 1) raw(" stroke-linecap=\"round\"");
    // Dash and gap lengths scale with the pen width, so thick dashed lines keep their proportions.
    if (const DashPattern dp = dashPattern(p.style); dp.on > 0) {
      raw(" stroke-dasharray=\"");
      num(dp.on * p.width);
      raw(",");
      num(dp.off * p.width);
      raw("\"");
    }
  }
  if (p.fill >= 0) {
    raw(" fill=\"");
    color(p.fill);
    raw("\"");
  }
  raw(">\n");
  paintOpen_ = true;
  paint_ = p;
}

void SvgSurface::pen(qint32 c, bool filled, qint32 fillColor, bool anyFill) {
  // The width is at least 1 and a fill of -1 means none.
  usePaint(Paint{c, std::max(1, DrawWidth), DrawStyle, filled ? fillColor : -1}, anyFill);
}

// ---------------------------------------------------------------- shapes

QPointF SvgSurface::map(double x, double y) const {
  // Linear mapping: with ScaleLeft 100, ScaleWidth 1000 and devW_ 500, x = 600 maps to 250.
  return QPointF((x - ScaleLeft) * devW_ / ScaleWidth, (y - ScaleTop) * devH_ / ScaleHeight);
}

void SvgSurface::point(const QPointF& p) {
  num(p.x());
  raw(" ");
  num(p.y());
}

// The height attribute's quote is left open so callers append further attributes and close the
// element.
void SvgSurface::box(const char* element, const QRectF& r) {
  raw("<");
  raw(element);
  raw(" x=\"");
  num(r.x());
  raw("\" y=\"");
  num(r.y());
  raw("\" width=\"");
  num(r.width());
  raw("\" height=\"");
  num(r.height());
}

void SvgSurface::fillRect(const QRectF& r, qint32 c) {
  box("rect", r);
  raw("\" fill=\"");
  color(c);
  // Inside a group with a pen the rectangle must not take it.
  raw(paintOpen_ && paint_.stroke >= 0 ? "\" stroke=\"none\"/>\n" : "\"/>\n");
}

void SvgSurface::Cls() {
  // The white background rectangle lands outside every group and covers the whole picture.
  closeFont();
  fillRect(QRectF(0, 0, devW_, devH_), kWhite);
}

void SvgSurface::Line(double x1, double y1, double x2, double y2, std::optional<qint32> c,
                      LineMode mode) {
  const qint32 col = c.value_or(ForeColor);
  const int w = std::max(1, DrawWidth);
  const QPointF a = map(x1, y1), b = map(x2, y2);
  // Whatever lies wholly outside the picture is left out.
  const double margin = w + 2;
  // A shape is skipped when both mapped ends lie beyond one side by more than the pen width plus 2
  // pixels.
  if (std::max(a.x(), b.x()) < -margin || std::min(a.x(), b.x()) > devW_ + margin ||
      std::max(a.y(), b.y()) < -margin || std::min(a.y(), b.y()) > devH_ + margin)
    return;
  if (mode == LineMode::Line) {
    // A line that maps to a single point draws nothing.
    if (a == b) return;
    pen(col, false, 0, true);
    raw("<path d=\"M");
    point(a);
    raw("L");
    point(b);
    raw("\"/>\n");
    return;
  }
  const QRectF r = QRectF(a, b).normalized();
  if (mode == LineMode::FilledBox) {
    fillRect(r, col);
    return;
  }
  // With FillStyle 0 the fill goes down first and the outline is drawn over it.
  if (FillStyle == 0) fillRect(r, FillColor);
  pen(col, false, 0);
  box("rect", r);
  raw("\"/>\n");
}

void SvgSurface::ellipse(double cx, double cy, double rx, double ry) {
  raw("<ellipse cx=\"");
  num(cx);
  raw("\" cy=\"");
  num(cy);
  raw("\" rx=\"");
  num(std::abs(rx));
  raw("\" ry=\"");
  num(std::abs(ry));
  raw("\"/>\n");
}

void SvgSurface::Circle(double x, double y, double r, std::optional<qint32> c) {
  // Unlike the device shapes below, a circle keeps the current dash style. Its radius is mapped
  // per axis, so an unequal scale draws an ellipse.
  pen(c.value_or(ForeColor), FillStyle == 0, FillColor);
  const QPointF m = map(x, y);
  ellipse(m.x(), m.y(), r * devW_ / ScaleWidth, r * devH_ / ScaleHeight);
}

// The box is already in device pixels and is not mapped.
void SvgSurface::Ellipse(const QRectF& box) {
  const int style = DrawStyle;
  DrawStyle = 0;  // device shapes are drawn with a solid pen
  pen(ForeColor, FillStyle == 0, FillColor);
  DrawStyle = style;
  const QRectF r = box.normalized();
  ellipse(r.center().x(), r.center().y(), r.width() / 2, r.height() / 2);
}

void SvgSurface::points(const QVector<QPointF>& pts) {
  raw(" points=\"");
  for (qsizetype i = 0; i < pts.size(); ++i) {
    if (i) raw(" ");
    num(pts[i].x());
    raw(",");
    num(pts[i].y());
  }
  raw("\"");
}

// Points are device pixels; the root's even-odd rule decides which overlapping areas are filled.
void SvgSurface::Polygon(const QVector<QPointF>& pts) {
  const int style = DrawStyle;
  DrawStyle = 0;
  pen(ForeColor, FillStyle == 0, FillColor);
  DrawStyle = style;
  raw("<polygon");
  points(pts);
  raw("/>\n");
}

void SvgSurface::Polyline(const QVector<QPointF>& pts) {
  const int style = DrawStyle;
  DrawStyle = 0;
  pen(ForeColor, false, 0);
  DrawStyle = style;
  raw("<polyline");
  points(pts);
  raw("/>\n");
}

void SvgSurface::Pie(const QRectF& box, const QPointF& start, const QPointF& end) {
  const int style = DrawStyle;
  DrawStyle = 0;
  pen(ForeColor, FillStyle == 0, FillColor);
  DrawStyle = style;
  const QRectF r = box.normalized();
  const QPointF c = r.center();
  const double rx = r.width() / 2, ry = r.height() / 2;
  // Angles counter-clockwise on the screen from 3 o'clock, in the painter's
  // sixteenths of a degree, so that the sector ends where the painter's does.
  const double a0 = std::lround(std::atan2(-(start.y() - c.y()), start.x() - c.x()) * 180 / M_PI * 16) / 16.0;
  // The span is brought into (0, 360], so equal start and end points give a full turn. A start at
  // 3 o'clock and an end at 12 o'clock give a0 = 0 and span = 90.
  double span0 = std::atan2(-(end.y() - c.y()), end.x() - c.x()) * 180 / M_PI -
                 std::atan2(-(start.y() - c.y()), start.x() - c.x()) * 180 / M_PI;
  while (span0 <= 0) span0 += 360;
  const double span = std::lround(span0 * 16) / 16.0;
  auto at = [&](double deg) {
    const double t = deg * M_PI / 180;
    // y subtracts because screen y grows downward while the angles turn counter-clockwise.
    return QPointF(c.x() + rx * std::cos(t), c.y() - ry * std::sin(t));
  };
  const QPointF p0 = at(a0);
  raw("<path d=\"M");
  point(c);
  raw("L");
  point(p0);
  // A whole turn in two halves: one arc cannot end where it starts.
  const int arcs = span >= 360 ? 2 : 1;
  for (int i = 1; i <= arcs; ++i) {
    const QPointF p = at(a0 + span * i / arcs);
    raw("A");
    num(rx);
    raw(" ");
    num(ry);
    // Counter-clockwise on the screen is SVG's negative sweep.
    raw(span / arcs > 180 ? " 0 1 0 " : " 0 0 0 ");
    point(p);
  }
  raw("Z\"/>\n");
}

// ---------------------------------------------------------------- text

const SvgSurface::FontEntry& SvgSurface::font() {
  // Sizes below 0.1 are raised to 0.1; the key keeps the size in hundredths, so sizes differing by
  // less than that share one entry.
  const double size = FontSize > 0.1 ? FontSize : 0.1;
  const int flags = fontFlags(FontBold, FontItalic, FontUnderline, FontStrikethru);
  const qint64 size100 = qint64(std::llround(size * 100));
  // The font last used is returned without a hash lookup while name, size and flags are unchanged.
  if (font_ && fontKeySize_ == size100 && fontKeyFlags_ == flags && fontKeyName_ == FontName)
    return *font_;
  const FontKey key{FontName, size100, flags};
  auto& cache = svgFonts();
  auto it = cache.find(key);
  if (it == cache.end()) {
    QFont f = keyedFont(FontName, size100, flags);
    f.setStyleStrategy(QFont::PreferAntialias);
    const QFontMetricsF m(f, &referenceDevice96());
    auto e = std::make_shared<FontEntry>(FontEntry{m, m.height(), m.ascent(), {}, {}});
    // Sizes in user units: pixels of the 96-dpi picture.
    QByteArray& a = e->attributes;
    a.append("<g font-family=\"");
    escaped(a, FontName);
    a.append("\" font-size=\"");
    // Points become pixels of the 96-dpi picture: 12 pt gives font-size 16.
    a.append(QByteArray::number(std::round(size100 / 100.0 * 96 / 72 * 100) / 100, 'g', 8));
    a.append("\"");
    if (FontBold) a.append(" font-weight=\"bold\"");
    if (FontItalic) a.append(" font-style=\"italic\"");
    if (FontUnderline || FontStrikethru) {
      a.append(" text-decoration=\"");
      if (FontUnderline) a.append("underline");
      if (FontUnderline && FontStrikethru) a.append(" ");
      if (FontStrikethru) a.append("line-through");
      a.append("\"");
    }
    a.append(">\n");
    it = cache.insert(key, e);
  }
  font_ = it.value().get();
  fontKeyName_ = FontName;
  fontKeySize_ = size100;
  fontKeyFlags_ = flags;
  return *font_;
}

double SvgSurface::TextWidth(const QString& s) {
  // The const_cast lets the width cache of the shared entry be filled in.
  auto& f = const_cast<FontEntry&>(font());
  auto it = f.widths.constFind(s);
  double w;
  if (it != f.widths.constEnd()) {
    w = it.value();
  } else {
    w = f.metrics.horizontalAdvance(s);
    if (f.widths.size() < kWidthCacheLimit) f.widths.insert(s, w);
  }
  // Widths are measured in pixels and returned in scale units: 50 pixels with ScaleWidth 1000 and
  // devW_ 500 give 100.
  return w * ScaleWidth / devW_;
}

double SvgSurface::TextHeight(const QString& s) {
  // One line per newline plus one: "a\nb" counts two lines.
  const int lines = std::max(1, int(s.count('\n')) + 1);
  return lines * font().height * ScaleHeight / devH_;
}

void SvgSurface::Print(const QString& s) {
  const FontEntry& f = font();
  const QPointF at = map(CurrentX, CurrentY);
  if (!s.isEmpty()) {
    useFont(f);
    // Text is painted by its fill in ForeColor with no stroke.
    usePaint(Paint{-1, 1, 0, ForeColor});
    if (!FontTransparent)
      fillRect(QRectF(at, QSizeF(TextWidth(s) * devW_ / ScaleWidth, f.height)), BackColor);
    raw("<text x=\"");
    num(at.x());
    raw("\" y=\"");
    // SVG places text on its baseline, so the top-left position is moved down by the ascent.
    num(at.y() + f.ascent);
    raw("\">");
    text(s);
    raw("</text>\n");
  }
  // As after a line feed, the position moves to the left edge and one line down, even for an empty
  // string.
  CurrentX = ScaleLeft;
  CurrentY += f.height * ScaleHeight / devH_;
}

// ---------------------------------------------------------------- pictures

void SvgSurface::PaintPicture(const QImage& picture, double x, double y, double w, double h) {
  if (picture.isNull()) return;
  // Each image is encoded as PNG once per surface by its cache key, though its data is written out
  // again at every use.
  auto it = images_.constFind(picture.cacheKey());
  if (it == images_.constEnd()) {
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    picture.save(&buffer, "PNG");
    it = images_.insert(picture.cacheKey(), png.toBase64());
  }
  // Unlike the device shapes, the picture's rectangle is given in scale units and mapped.
  const QRectF r = QRectF(map(x, y), map(x + w, y + h)).normalized();
  box("image", r);
  raw("\" preserveAspectRatio=\"none\" xlink:href=\"data:image/png;base64,");
  out_.append(it.value());
  raw("\"/>\n");
}
