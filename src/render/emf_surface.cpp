/*
 * Writes an Enhanced Metafile byte stream for the drawing surface. Each drawing call maps its
 * coordinates to device pixels, skips shapes that fall outside the frame, and appends one record
 * through begin(), the field writers and end(). Pens, brushes and fonts are created once for each
 * distinct value and kept in small pools, and the current selection is tracked so that unchanged
 * state writes no record. The constructor reserves room for the header and sets up the mapping.
 * finish() restores the stock objects, deletes the pooled ones, writes EOF and fills in the
 * header; calls made after the first finish() do not reach the returned bytes.
 */
#include "render/emf_surface.h"

#include <QImage>
#include <QPainter>
#include <algorithm>
#include <climits>
#include <cmath>
#include <cstring>
#include <functional>

namespace {

// A stock object index has the high bit set; the low bits pick the stock object named by each
// constant.
constexpr quint32 kStock = 0x80000000u;
constexpr quint32 kNullBrush = kStock | 5, kBlackPen = kStock | 7, kSystemFont = kStock | 13;
constexpr quint32 kWhiteBrush = kStock | 0;
// The header that finish() writes adds up to exactly 108 bytes, and the constructor reserves that
// many at the start of out_.
constexpr int kHeaderSize = 108;

// Lets polyRecord choose the 16-bit record variant; an empty list counts as fitting.
bool fits16(const QVector<QPoint>& pts) {
  for (const QPoint& p : pts)
    if (p.x() < SHRT_MIN || p.x() > SHRT_MAX || p.y() < SHRT_MIN || p.y() > SHRT_MAX) return false;
  return true;
}

// NaN fails both tests and becomes -1e9, and the clamp keeps lround inside qint32: 3.5e9 gives
// 1000000000, while 2.5 gives 3.
qint32 clampInt(double v) {
  if (!(v > -1e9)) return -1000000000;
  if (!(v < 1e9)) return 1000000000;
  return qint32(std::lround(v));
}

// Corners are inclusive, as QRect(QPoint, QPoint) makes them; every caller passes at least one
// point.
QRect boundsOf(const QVector<QPoint>& pts) {
  int l = INT_MAX, t = INT_MAX, r = INT_MIN, b = INT_MIN;
  for (const QPoint& p : pts) {
    l = std::min(l, p.x());
    t = std::min(t, p.y());
    r = std::max(r, p.x());
    b = std::max(b, p.y());
  }
  return QRect(QPoint(l, t), QPoint(r, b));
}

}  // namespace

EmfSurface::EmfSurface(const PixelTransform& map, QPoint origin, QSize frame)
    : map_(map), origin_(origin), frame_(frame) {
  // The frame is in hundredths of a millimetre (2540 per inch). With kDpi 96, a width of 2540
  // gives 96 pixels.
  framePx_ = QSize(int(std::lround(frame.width() * double(emf::kDpi) / 2540)),
                   int(std::lround(frame.height() * double(emf::kDpi) / 2540)));
  // Whatever lies wholly outside the frame is not shown by any reader; a
  // margin keeps wide pens and rounding on the safe side.
  visible_ = QRect(origin_, framePx_).adjusted(-64, -64, 64, 64);
  // Metafile text is opaque in BackColor by default, unlike the window.
  FontTransparent = false;
  out_.reserve(1 << 16);
  // Zero bytes that finish() overwrites with the header.
  out_.resize(kHeaderSize);  // filled in by finish()
  // The header never passes through end(), so the count starts at 1 to include it.
  records_ = 1;
  // Slot 0 is never handed out: newHandle searches from 1, freeHandle ignores 0, and 0 also means
  // nothing selected in pen_, brush_ and font_.
  handles_.resize(1);

  // Equal window and viewport extents make one logical unit one device pixel. max(1, ...) keeps
  // the extents above zero for an empty frame.
  begin(emf::SETMAPMODE);
  u32(8);  // MM_ANISOTROPIC
  end();
  begin(emf::SETWINDOWEXTEX);
  i32(std::max(1, framePx_.width()));
  i32(std::max(1, framePx_.height()));
  end();
  begin(emf::SETVIEWPORTEXTEX);
  i32(std::max(1, framePx_.width()));
  i32(std::max(1, framePx_.height()));
  end();
  // Logical point origin_ lands at the viewport's top-left; visible_ and the header bounds use the
  // same origin.
  begin(emf::SETWINDOWORGEX);
  i32(origin_.x());
  i32(origin_.y());
  end();
  begin(emf::SETTEXTALIGN);
  u32(0);  // TA_LEFT | TA_TOP: the reference point is the text's top-left
  end();
  begin(emf::SETSTRETCHBLTMODE);
  u32(4);  // HALFTONE
  end();
  // Starts in opaque mode to match FontTransparent; Print later writes records only when the mode
  // or colour changes.
  setBackground(true, BackColor);
}

// ---------------------------------------------------------------- records

void EmfSurface::begin(quint32 type) {
  // Records cannot nest: a second begin() before end() would overwrite recordStart_.
  recordStart_ = int(out_.size());
  u32(type);
  u32(0);  // size, set by end()
}

void EmfSurface::end() {
  while (out_.size() % 4) out_.push_back('\0');
  const quint32 size = quint32(out_.size() - recordStart_);
  // The field writers emit explicit little-endian bytes, but this patch copies host order.
  std::memcpy(out_.data() + recordStart_ + 4, &size, 4);  // little-endian host
  ++records_;
}

void EmfSurface::u32(quint32 v) {
  // Little-endian whatever the host order.
  const char b[4] = {char(v & 0xFF), char((v >> 8) & 0xFF), char((v >> 16) & 0xFF),
                     char((v >> 24) & 0xFF)};
  out_.insert(out_.end(), b, b + 4);
}

void EmfSurface::u16(quint16 v) {
  const char b[2] = {char(v & 0xFF), char((v >> 8) & 0xFF)};
  out_.insert(out_.end(), b, b + 2);
}

// QRect's right() and bottom() are inclusive, so the record holds inclusive bounds.
void EmfSurface::rect(const QRect& r) {
  i32(r.left());
  i32(r.top());
  i32(r.right());
  i32(r.bottom());
}

QPoint EmfSurface::round(const QPointF& p) { return QPoint(clampInt(p.x()), clampInt(p.y())); }

QPoint EmfSurface::map(double x, double y) const { return round(map_.map(x, y)); }

// The margin widens the shape by the pen width before testing it against visible_.
bool EmfSurface::culled(const QRect& r, int margin) const {
  return !r.adjusted(-margin, -margin, margin, margin).intersects(visible_);
}

// Collects the drawn area for the header; the first rectangle replaces the null one.
void EmfSurface::extend(const QRect& r) { bounds_ = bounds_.isNull() ? r : bounds_.united(r); }

// ---------------------------------------------------------------- objects

int EmfSurface::newHandle() {
  // Reuses the lowest free slot. Example: handles 1 and 2 are created and 1 is freed; the next
  // call returns 1 and maxHandle_ stays 2.
  for (int i = 1; i < handles_.size(); ++i)
    if (!handles_[i]) {
      handles_[i] = true;
      return i;
    }
  handles_.append(true);
  // maxHandle_ only grows and sets the handle count in the header.
  maxHandle_ = int(handles_.size()) - 1;
  return maxHandle_;
}

void EmfSurface::freeHandle(int h) {
  // 0, the null brush or nothing, is never deleted.
  if (h <= 0) return;
  begin(emf::DELETEOBJECT);
  u32(quint32(h));
  end();
  handles_[h] = false;
}

void EmfSurface::select(int h) {
  begin(emf::SELECTOBJECT);
  u32(quint32(h));
  end();
}

// A pool keeps up to kPool objects of a kind alive; beyond that the ones
// not selected are deleted.
template <typename Key>
int EmfSurface::pooled(QHash<Key, int>& pool, const Key& key, int selected,
                       const std::function<void(int)>& create) {
  auto it = pool.constFind(key);
  // A known key returns its handle without writing a record.
  if (it != pool.constEnd()) return it.value();
  // A full pool drops every object except the selected one, which cannot be deleted while
  // selected, and so shrinks to at most one before the new entry.
  if (pool.size() >= kPool) {
    for (auto i = pool.begin(); i != pool.end();) {
      if (i.value() != selected) {
        freeHandle(i.value());
        i = pool.erase(i);
      } else {
        ++i;
      }
    }
  }
  const int h = newHandle();
  create(h);
  pool.insert(key, h);
  return h;
}

void EmfSurface::usePen(qint32 color, int width, int style) {
  // Width 0 counts as 1.
  width = std::max(1, width);
  if (pen_ && color == penColor_ && width == penWidth_ && style == penStyle_) return;
  // Colour in the upper 32 bits, width from bit 8, style in the low byte. Example: colour 0xFF,
  // width 2, style 1 gives 0x000000FF00000201.
  const quint64 key = (quint64(quint32(color) & 0xFFFFFF) << 32) | (quint64(width & 0xFFFFFF) << 8) |
                      quint64(style & 0xFF);
  const int h = pooled(pens_, key, pen_, [&](int h) {
    begin(emf::CREATEPEN);
    u32(quint32(h));
    // Any style other than 1 or 2 becomes solid.
    u32(style == 1 ? 1 : style == 2 ? 2 : 0);  // PS_SOLID, PS_DASH, PS_DOT
    i32(width);
    // The width is a point whose y is not used.
    i32(0);
    u32(quint32(color) & 0xFFFFFF);
    end();
  });
  if (h != pen_) select(h);
  pen_ = h;
  penColor_ = color;
  penWidth_ = width;
  penStyle_ = style;
}

void EmfSurface::useBrush(bool solid, qint32 color) {
  // Transparent brushes compare only the flag, so a colour change alone writes nothing.
  if (brushSet_ && solid == brushSolid_ && (!solid || color == brushColor_)) return;
  brushSet_ = true;
  brushSolid_ = solid;
  brushColor_ = color;
  // The null stock brush is selected directly and never pooled. brush_ = 0 makes the next solid
  // brush select again.
  if (!solid) {
    begin(emf::SELECTOBJECT);
    u32(kNullBrush);
    end();
    brush_ = 0;
    return;
  }
  const int h = pooled(brushes_, quint64(quint32(color)), brush_, [&](int h) {
    begin(emf::CREATEBRUSHINDIRECT);
    u32(quint32(h));
    u32(0);  // BS_SOLID
    u32(quint32(color) & 0xFFFFFF);
    u32(0);
    end();
  });
  if (h != brush_) select(h);
  brush_ = h;
}

void EmfSurface::useFont() {
  // Sets the measuring font on every call, because pixelSize() depends on it.
  measure_.setFont(FontName, FontSize, FontBold, FontItalic, FontUnderline, FontStrikethru);
  const int height = std::max(1, int(std::lround(measure_.pixelSize())));
  const int flags = int(FontBold) | int(FontItalic) << 1 | int(FontUnderline) << 2 |
                    int(FontStrikethru) << 3;
  if (font_ && height == fontHeight_ && flags == fontFlags_ && FontName == fontName_) return;
  const QString key = FontName + QLatin1Char('/') + QString::number(height) + QLatin1Char('/') +
                      QString::number(flags);
  const int h = pooled(fonts_, key, font_, [&](int h) {
    begin(emf::EXTCREATEFONTINDIRECTW);
    u32(quint32(h));
    // LOGFONTW
    i32(-height);  // character height
    i32(0);
    i32(0);
    i32(0);
    i32(FontBold ? 700 : 400);
    out_.push_back(char(FontItalic ? 1 : 0));
    out_.push_back(char(FontUnderline ? 1 : 0));
    out_.push_back(char(FontStrikethru ? 1 : 0));
    out_.push_back(char(1));  // DEFAULT_CHARSET
    out_.push_back(char(0));  // OUT_DEFAULT_PRECIS
    out_.push_back(char(0));  // CLIP_DEFAULT_PRECIS
    out_.push_back(char(4));  // ANTIALIASED_QUALITY
    out_.push_back(char(0));  // DEFAULT_PITCH | FF_DONTCARE
    // At most 31 characters plus a terminating zero fill the 32 UTF-16 slots.
    const QString face = FontName.left(31);
    for (int i = 0; i < 32; ++i) u16(i < face.size() ? face.at(i).unicode() : 0);
    // The panose extension: full name, style, version … all empty.
    out_.insert(out_.end(), 128 + 64 + 4 * 4 + 4 + 4 + 10 + 2, '\0');
    end();
  });
  if (h != font_) select(h);
  font_ = h;
  fontHeight_ = height;
  fontFlags_ = flags;
  fontName_ = FontName;
}

void EmfSurface::setTextColor(qint32 c) {
  // Writes a record only when the colour changes.
  if (c == textColor_) return;
  textColor_ = c;
  begin(emf::SETTEXTCOLOR);
  u32(quint32(c) & 0xFFFFFF);
  end();
}

void EmfSurface::setBackground(bool opaque, qint32 color) {
  // 2 is OPAQUE and 1 is TRANSPARENT.
  const int mode = opaque ? 2 : 1;
  if (mode != bkMode_) {
    bkMode_ = mode;
    begin(emf::SETBKMODE);
    u32(quint32(mode));
    end();
  }
  // The colour is written only for opaque text; transparent mode leaves bkColor_ alone.
  if (opaque && color != bkColor_) {
    bkColor_ = color;
    begin(emf::SETBKCOLOR);
    u32(quint32(color) & 0xFFFFFF);
    end();
  }
}

// ---------------------------------------------------------------- shapes

void EmfSurface::polyRecord(quint32 type16, quint32 type32, const QVector<QPoint>& pts) {
  const QRect b = boundsOf(pts);
  // When every point fits 16 bits, the smaller record variant halves the point data.
  const bool small = fits16(pts);
  begin(small ? type16 : type32);
  rect(b);
  u32(quint32(pts.size()));
  for (const QPoint& p : pts) {
    if (small) {
      // Casting through qint16 keeps negative coordinates in two's complement.
      u16(quint16(qint16(p.x())));
      u16(quint16(qint16(p.y())));
    } else {
      i32(p.x());
      i32(p.y());
    }
  }
  end();
  extend(b);
}

// Used by RECTANGLE and ELLIPSE, whose only field is the bounding RECTL.
void EmfSurface::boxRecord(quint32 type, const QRect& r) {
  begin(type);
  rect(r);
  end();
  extend(r);
}

void EmfSurface::Line(double x1, double y1, double x2, double y2, std::optional<qint32> color,
                      LineMode mode) {
  const qint32 c = color.value_or(ForeColor);
  const int w = std::max(1, DrawWidth);
  const QPoint a = map(x1, y1), b = map(x2, y2);
  // normalized() accepts the corners in either order.
  const QRect box = QRect(a, b).normalized();
  if (culled(box, w)) return;
  if (mode == LineMode::Line) {
    // Compares document coordinates, so a line that rounds to a single pixel is still drawn.
    if (x1 == x2 && y1 == y2) return;
    usePen(c, w, DrawStyle);
    polyRecord(emf::POLYLINE16, emf::POLYLINE, {a, b});
    return;
  }
  if (mode == LineMode::FilledBox) {
    // A one-pixel solid pen in the fill colour keeps the outline the same colour as the fill,
    // whatever DrawWidth, DrawStyle and FillStyle are.
    usePen(c, 1, 0);
    useBrush(true, c);
    boxRecord(emf::RECTANGLE, box);
    return;
  }
  usePen(c, w, DrawStyle);
  // A filled box is outlined with the current pen.
  if (FillStyle == 0) {
    useBrush(true, FillColor);
    boxRecord(emf::RECTANGLE, box);
  } else {
    // An outline is four segments.
    polyRecord(emf::POLYLINE16, emf::POLYLINE,
               {box.topLeft(), box.topRight(), box.bottomRight(), box.bottomLeft(), box.topLeft()});
  }
}

void EmfSurface::Circle(double x, double y, double r, std::optional<qint32> color) {
  const QPoint tl = map(x - r, y - r), br = map(x + r, y + r);
  // normalized() also handles a negative radius.
  const QRect box = QRect(tl, br).normalized();
  const int w = std::max(1, DrawWidth);
  if (culled(box, w)) return;
  usePen(color.value_or(ForeColor), w, DrawStyle);
  // Only FillStyle 0 fills; otherwise the null brush is selected.
  useBrush(FillStyle == 0, FillColor);
  boxRecord(emf::ELLIPSE, box);
}

void EmfSurface::Polygon(const QVector<QPointF>& points) {
  if (points.isEmpty()) return;
  QVector<QPoint> pts;
  pts.reserve(points.size());
  // Device shapes are already in pixels and bypass map_.
  for (const QPointF& p : points) pts << round(p);
  const int w = std::max(1, DrawWidth);
  if (culled(boundsOf(pts), w)) return;
  // Device shapes ignore DrawStyle and use a solid pen.
  usePen(ForeColor, w, 0);
  useBrush(FillStyle == 0, FillColor);
  polyRecord(emf::POLYGON16, emf::POLYGON, pts);
}

void EmfSurface::Polyline(const QVector<QPointF>& points) {
  // Fewer than two points draws nothing.
  if (points.size() < 2) return;
  QVector<QPoint> pts;
  pts.reserve(points.size());
  for (const QPointF& p : points) pts << round(p);
  const int w = std::max(1, DrawWidth);
  if (culled(boundsOf(pts), w)) return;
  usePen(ForeColor, w, 0);
  polyRecord(emf::POLYLINE16, emf::POLYLINE, pts);
}

void EmfSurface::Ellipse(const QRectF& box) {
  const QRect r = QRect(round(box.topLeft()), round(box.bottomRight())).normalized();
  const int w = std::max(1, DrawWidth);
  if (culled(r, w)) return;
  usePen(ForeColor, w, 0);
  useBrush(FillStyle == 0, FillColor);
  boxRecord(emf::ELLIPSE, r);
}

void EmfSurface::Pie(const QRectF& box, const QPointF& start, const QPointF& end) {
  const QRect r = QRect(round(box.topLeft()), round(box.bottomRight())).normalized();
  const int w = std::max(1, DrawWidth);
  if (culled(r, w)) return;
  usePen(ForeColor, w, 0);
  useBrush(FillStyle == 0, FillColor);
  // Pies run counter-clockwise, the default arc direction of a metafile.
  begin(emf::PIE);
  rect(r);
  // The start and end points on the radial lines are rounded like the box.
  const QPoint s = round(start), e = round(end);
  i32(s.x());
  i32(s.y());
  i32(e.x());
  i32(e.y());
  // The parameter end hides the member, hence this->.
  this->end();
  extend(r);
}

// Takes logical pixels, with no mapping or culling; the pen matches the fill so no other colour
// shows at the edge.
void EmfSurface::fillLogical(const QRect& r, qint32 color) {
  usePen(color, 1, 0);
  useBrush(true, color);
  boxRecord(emf::RECTANGLE, r);
}

// ---------------------------------------------------------------- text

double EmfSurface::TextWidth(const QString& text) {
  measure_.setFont(FontName, FontSize, FontBold, FontItalic, FontUnderline, FontStrikethru);
  // map_.sx is pixels per document unit: 120 pixels at sx 4 is 30 units.
  return measure_.width(text) / map_.sx;
}

double EmfSurface::TextHeight(const QString& text) {
  measure_.setFont(FontName, FontSize, FontBold, FontItalic, FontUnderline, FontStrikethru);
  // Counts newline-separated lines: "a\nb" is two lines high.
  const int lines = std::max(1, int(text.count(QLatin1Char('\n'))) + 1);
  return lines * measure_.lineHeight() / map_.sy;
}

void EmfSurface::Print(const QString& text) {
  // Also sets measure_'s font, which the advances below rely on.
  const double lineH = TextHeight(text);
  // Empty text only moves the cursor.
  if (!text.isEmpty()) {
    const QPoint at = map(CurrentX, CurrentY);
    // Every character at its measured advance, rounded so that the sum stays
    // the measured width.
    QVector<quint32> dx;
    dx.reserve(text.size());
    double pos = 0;
    int placed = 0;
    for (QChar c : text) {
      // Rounds the running position rather than each advance. Example: advances of 5.4 give
      // positions 5, 11 and 16, so dx is 5, 6, 5 and sums to round(16.2).
      pos += measure_.advance(c);
      const int next = int(std::lround(pos));
      // max(0, ...) keeps a dx from going negative.
      dx << quint32(std::max(0, next - placed));
      placed = next;
    }
    const int h = int(std::lround(measure_.lineHeight()));
    const QRect box(at, QSize(std::max(1, placed), std::max(1, h)));
    if (!culled(box, 0)) {
      // Font, colour and background must be selected before the record that uses them.
      useFont();
      setTextColor(ForeColor);
      setBackground(!FontTransparent, BackColor);
      const quint32 n = quint32(text.size());
      // 76 is the byte count from the record start to the string: the record header, bounds, mode,
      // scales and the EMRTEXT fields up to offDx.
      const quint32 offString = 76;
      // The string is padded to 4 bytes: 3 characters take 6 bytes, rounded to 8.
      const quint32 stringBytes = (n * 2 + 3) & ~3u;
      begin(emf::EXTTEXTOUTW);
      rect(box);           // bounds
      u32(1);              // GM_COMPATIBLE
      u32(0);              // exScale (float 0)
      u32(0);              // eyScale
      i32(at.x());         // reference point
      i32(at.y());
      u32(n);
      u32(offString);
      u32(0);              // options
      // An empty clip rectangle, since the options are 0.
      rect(QRect(0, 0, 0, 0));
      u32(offString + stringBytes);  // offDx
      for (QChar c : text) u16(c.unicode());
      while ((out_.size() - recordStart_) % 4) out_.push_back('\0');
      for (quint32 d : dx) u32(d);
      end();
      extend(box);
    }
  }
  // The cursor moves even when the text was culled or empty.
  CurrentX = ScaleLeft;
  CurrentY += lineH;
}

// ---------------------------------------------------------------- pictures

void EmfSurface::PaintPicture(const QImage& picture, double x, double y, double w, double h) {
  // A null image draws nothing.
  if (picture.isNull()) return;
  const QPoint a = map(x, y), b = map(x + w, y + h);
  // Inclusive corners make the bounds one pixel larger than dw×dh: a=(0,0), b=(10,5) gives an 11×6
  // bound and a 10×5 stretch.
  const QRect dest = QRect(a, b).normalized();  // bounds, corners included
  const int dw = std::abs(b.x() - a.x()), dh = std::abs(b.y() - a.y());
  if (culled(dest, 0) || dw < 1 || dh < 1) return;
  // One DIB is built per cache key and reused by later calls; dibs_ keeps the bytes for the
  // surface's life.
  const qint64 key = picture.cacheKey();
  auto it = dibs_.find(key);
  if (it == dibs_.end()) {
    // A 24-bit bottom-up DIB: BITMAPINFOHEADER, then rows padded to 4 bytes.
    // A DIB has no transparency: transparent parts become the paper's white.
    QImage flat = picture;
    if (picture.hasAlphaChannel()) {
      flat = QImage(picture.size(), QImage::Format_RGB32);
      flat.fill(Qt::white);
      QPainter p(&flat);
      p.drawImage(0, 0, picture);
    }
    // RGB888 stores R, G, B per pixel, but a DIB wants B, G, R, hence the swap below.
    const QImage img = flat.convertToFormat(QImage::Format_RGB888);
    const int iw = img.width(), ih = img.height();
    // Rows are padded to 4 bytes: a width of 5 gives 15 bytes, padded to 16.
    const int stride = (iw * 3 + 3) & ~3;
    QByteArray dib(40 + qsizetype(stride) * ih, '\0');
    auto put32 = [&](int at, quint32 v) { std::memcpy(dib.data() + at, &v, 4); };
    auto put16 = [&](int at, quint16 v) { std::memcpy(dib.data() + at, &v, 2); };
    put32(0, 40);
    put32(4, quint32(iw));
    // A positive height marks the rows as bottom-up.
    put32(8, quint32(ih));
    put16(12, 1);
    put16(14, 24);
    put32(16, 0);  // BI_RGB
    put32(20, quint32(stride * ih));
    // 3780 pixels per metre is about 96 per inch.
    put32(24, 3780);
    put32(28, 3780);
    for (int row = 0; row < ih; ++row) {
      // DIB row 0 is the image's bottom row.
      const uchar* src = img.constScanLine(ih - 1 - row);
      char* dst = dib.data() + 40 + qsizetype(row) * stride;
      for (int col = 0; col < iw; ++col) {
        dst[col * 3] = char(src[col * 3 + 2]);  // blue, green, red
        dst[col * 3 + 1] = char(src[col * 3 + 1]);
        dst[col * 3 + 2] = char(src[col * 3]);
      }
    }
    it = dibs_.insert(key, dib);
  }
  const QByteArray& dib = it.value();
  const quint32 bits = quint32(dib.size() - 40);
  begin(emf::STRETCHDIBITS);
  rect(dest);
  i32(dest.left());
  i32(dest.top());
  i32(0);
  i32(0);
  // The source is the whole image in its own pixels.
  i32(picture.width());
  i32(picture.height());
  // 80 is the size of the fixed fields. The header and then the bits follow directly, so the bits
  // start at 120.
  u32(80);        // offBmiSrc
  u32(40);        // cbBmiSrc
  u32(80 + 40);   // offBitsSrc
  u32(bits);
  u32(0);         // DIB_RGB_COLORS
  u32(0x00CC0020);  // SRCCOPY
  // Stretched to dw×dh, not to dest's inclusive size.
  i32(dw);
  i32(dh);
  out_.insert(out_.end(), dib.constBegin(), dib.constEnd());
  end();
  extend(dest);
}

// ---------------------------------------------------------------- finish

QByteArray EmfSurface::finish() {
  // Repeated calls return the same bytes.
  if (finished_) return result_;
  finished_ = true;
  // Selects stock objects first so that no pooled object is selected when it is deleted.
  begin(emf::SELECTOBJECT);
  u32(kBlackPen);
  end();
  begin(emf::SELECTOBJECT);
  u32(kWhiteBrush);
  end();
  begin(emf::SELECTOBJECT);
  u32(kSystemFont);
  end();
  for (auto* pool : {&pens_, &brushes_}) {
    for (int h : *pool) freeHandle(h);
    pool->clear();
  }
  for (int h : fonts_) freeHandle(h);
  fonts_.clear();
  pen_ = brush_ = font_ = 0;
  // No palette; 20 is the size of this EOF record.
  begin(emf::EOF_);
  u32(0);   // nPalEntries
  u32(16);  // offPalEntries
  u32(20);  // nSizeLast
  end();

  // The header: bounds in device units (what was drawn, within the frame).
  QRect b = bounds_.translated(-origin_).intersected(QRect(QPoint(0, 0), framePx_));
  // Includes the reserved header bytes and the EOF record.
  const quint32 total = quint32(out_.size());
  std::vector<char> body;
  // body keeps the whole stream, and out_ is reused to build the header with the same writers.
  body.swap(out_);
  out_.reserve(kHeaderSize);
  u32(emf::HEADER);
  u32(kHeaderSize);
  // An inverted rectangle when nothing was drawn.
  if (b.isEmpty())
    rect(QRect(QPoint(0, 0), QPoint(-1, -1)));
  else
    rect(b);
  i32(0);
  i32(0);
  i32(frame_.width());
  i32(frame_.height());
  u32(0x464D4520);  // " EMF"
  u32(0x10000);
  u32(total);
  u32(records_);
  // Counts the reserved slot 0, capped to 16 bits.
  u16(quint16(std::min(maxHandle_ + 1, 0xFFFF)));
  u16(0);
  u32(0);  // no description
  u32(0);
  u32(0);  // no palette
  i32(emf::kDeviceWidth);
  i32(emf::kDeviceHeight);
  i32(emf::kDeviceWidthMm);
  i32(emf::kDeviceHeightMm);
  u32(0);  // no pixel format
  u32(0);
  u32(0);  // not OpenGL
  // The reference device size again, in micrometres.
  i32(emf::kDeviceWidthMm * 1000);
  i32(emf::kDeviceHeightMm * 1000);
  // The 108 header bytes overwrite the space reserved at the start of the stream.
  std::memcpy(body.data(), out_.data(), kHeaderSize);
  out_.clear();
  result_ = QByteArray(body.data(), qsizetype(body.size()));
  return result_;
}
