/*
 * Writes a PDF file incrementally to a QIODevice, with drawing calls given in the surface's user
 * scale or in device pixels at the chosen resolution. Object numbers 1–4 (catalog, page tree,
 * shared resources, info) are reserved at construction and written last by finish. Each page's
 * operators collect in Impl::content and are flushed as a compressed stream, with its page object,
 * on newPage and finish. Text is shaped once per font and text into cached Snippets, and each face
 * becomes either an embedded TrueType subset or a set of Type 3 fonts drawn from outlines, all
 * written in finish once every used glyph is known. The expected order is: construct,
 * setDocumentInfo, draw with newPage between pages, then call finish exactly once.
 */
#include "output/pdf_surface.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QFontMetricsF>
#include <QGlyphRun>
#include <QHash>
#include <QIODevice>
#include <QImage>
#include <QPainterPath>
#include <QRawFont>
#include <QSet>
#include <QTextLayout>
#include <algorithm>
#include <charconv>
#include <cmath>

#include "output/truetype_subset.h"
#include "render/text_measure.h"

namespace {

// Numbers with at most two decimals: device pixels at printer resolution,
// where a hundredth is far below what any reader can show.
void putNumber(QByteArray& b, double v) {
  // Far beyond any page; keeps the rounding below in range.
  v = std::isfinite(v) ? std::clamp(v, -1e12, 1e12) : 0;
  // Rounded to hundredths as an integer, so the text never shows floating-point noise. Example:
  // 3.07 becomes 307, written as "3.07"; −0.004 becomes 0, written as "0" with no minus sign.
  long long n = std::llround(v * 100);
  // The sign is written once so the integer and fraction parts below come from a non-negative
  // value.
  if (n < 0) {
    b += '-';
    n = -n;
  }
  char buf[24];
  char* end = std::to_chars(buf, buf + sizeof buf, n / 100).ptr;
  const int frac = int(n % 100);
  // Trailing zeros are dropped: 250 becomes "2.5", 205 becomes "2.05", and 300 becomes "3".
  if (frac) {
    *end++ = '.';
    *end++ = char('0' + frac / 10);
    if (frac % 10) *end++ = char('0' + frac % 10);
  }
  b.append(buf, end - buf);
}

void putPoint(QByteArray& b, double x, double y) {
  putNumber(b, x);
  b += ' ';
  putNumber(b, y);
}

void putInt(QByteArray& b, long long v) {
  char buf[24];
  b.append(buf, std::to_chars(buf, buf + sizeof buf, v).ptr - buf);
}

// Only the low 16 bits are written, as four capital hex digits, for example 0x41 as "0041".
void putHex4(QByteArray& b, quint32 v) {
  static const char digits[] = "0123456789ABCDEF";
  const char h[4] = {digits[(v >> 12) & 15], digits[(v >> 8) & 15], digits[(v >> 4) & 15],
                     digits[v & 15]};
  b.append(h, 4);
}

// A text string as UTF-16BE with its byte order mark, in hex.
QByteArray utf16Hex(const QString& s) {
  // Each QChar is a UTF-16 code unit, so a character outside the basic plane comes out as its
  // surrogate pair. Example: "A" gives "<FEFF0041>".
  QByteArray b = "<FEFF";
  for (QChar c : s) putHex4(b, c.unicode());
  b += '>';
  return b;
}

// Components are fractions of 255 with at most two decimals: 255 becomes "1" and 128 becomes
// "0.5". op is "rg" for fill or "RG" for stroke.
void putColor(QByteArray& b, qint32 bgr, const char* op) {
  const QColor c = colorFromBgr(bgr);
  for (int v : {c.red(), c.green(), c.blue()}) {
    putNumber(b, v / 255.0);
    b += ' ';
  }
  b += op;
  b += '\n';
}

void putPath(QByteArray& b, const QPainterPath& path) {
  for (int i = 0; i < path.elementCount(); ++i) {
    const QPainterPath::Element e = path.elementAt(i);
    // A QPainterPath cubic is one CurveToElement followed by two data elements, so the three
    // points become one "c". A curve element without its two followers falls through and is
    // written as a line.
    if (e.type == QPainterPath::CurveToElement && i + 2 < path.elementCount()) {
      for (int k = 0; k < 3; ++k) {
        const QPainterPath::Element p = path.elementAt(i + k);
        putPoint(b, p.x, p.y);
        b += ' ';
      }
      b += "c\n";
      i += 2;
      continue;
    }
    putPoint(b, e.x, e.y);
    // No close operator is written here; callers end the path with an operator that closes it when
    // needed, or with S for an open polyline.
    b += e.type == QPainterPath::MoveToElement ? " m\n" : " l\n";
  }
}

// Reads a big-endian 16-bit value and returns 0 past the end, so a missing font table gives zero
// fields instead of reading out of range.
quint16 be16(const QByteArray& b, qsizetype at) {
  return at + 1 < b.size() ? quint16(quint8(b[at]) << 8 | quint8(b[at + 1])) : 0;
}

// A font as the PDF holds it: one per font file and face, whatever sizes
// the text uses it in.
struct Face {
  QRawFont raw;
  // TrueType outlines whose licence allows embedding; other faces are
  // drawn by fonts of our own whose glyphs are the outlines (Type 3).
  bool embedded = false;
  // Filled by codeFor; the index of each inner vector is the number k in the resource name
  // T<i>_<k>.
  QVector<QVector<quint32>> drawn;  // glyphs of each such font, by code
  QHash<quint32, int> codes;         // glyph → font * 256 + code
  int unitsPerEm = 1000;
  QVector<quint16> advances;  // font units, by glyph
  QByteArray name;            // PostScript-like name for BaseFont
  // Every glyph id drawn with this face; it decides the subset and the widths written for it.
  QSet<quint32> used;
  QHash<quint32, QString> unicode;  // glyph → the text it stands for
  QHash<char32_t, quint32> glyphOf;  // character → glyph, as asked so far

  // The advance as the PDF's width array gives it (thousandths of the em).
  double width(quint32 g) const {
    // Glyphs past the last advance entry take that last one, as hmtx stores trailing monospaced
    // glyphs. Example: advance 1229 at 2048 units per em gives round(60009.77) / 100 = 600.1.
    const quint16 a = advances.isEmpty() ? 0 : advances[qsizetype(std::min<quint32>(g, quint32(advances.size() - 1)))];
    return std::round(a * 100000.0 / unitsPerEm) / 100;
  }
  // Codes are handed out in first-use order, 256 to a drawn font: the 257th distinct glyph gets
  // code 256, which is font 1, byte 0.
  int codeFor(quint32 g) {
    auto it = codes.constFind(g);
    if (it != codes.constEnd()) return *it;
    if (drawn.isEmpty() || drawn.last().size() == 256) drawn.append(QVector<quint32>());
    const int code = int(drawn.size() - 1) * 256 + int(drawn.last().size());
    drawn.last() << g;
    codes.insert(g, code);
    return code;
  }
  // Misses are cached too, as glyph 0, and a character that maps to more than one glyph also gets
  // 0.
  quint32 glyphFor(char32_t c) {
    auto it = glyphOf.constFind(c);
    if (it != glyphOf.constEnd()) return *it;
    const QList<quint32> g = raw.glyphIndexesForString(QString::fromUcs4(&c, 1));
    const quint32 id = g.size() == 1 ? g[0] : 0;
    glyphOf.insert(c, id);
    return id;
  }
};

// The operators that draw one text at a text origin: glyphs (inside a text
// object whose matrix puts the origin at the text's top left), underlines
// and strike-outs (relative to the origin), and the marked content that
// carries the text when the glyphs do not spell it.
struct Snippet {
  QByteArray glyphs;
  QByteArray decorations;
  QByteArray actualText;
};

using FontKey = TextFontKey;

// One per font key. widths and snippets are keyed by text and each is emptied when it reaches
// kTextCacheLimit entries.
struct FontEntry {
  QFont font;  // resolved for the device's resolution
  QFontMetricsF metrics;
  double height;
  QHash<QString, double> widths;
  QHash<QString, Snippet> snippets;
};

// Text without control characters, format characters or line and
// paragraph separators.
bool isPlainLine(const QString& text) {
  for (QChar c : text) {
    const ushort u = c.unicode();
    // Only ASCII controls are checked below 0x80; the category lookup runs only for non-ASCII
    // characters.
    if (u < 0x20 || u == 0x7F) return false;
    if (u >= 0x80) {
      const QChar::Category k = c.category();
      if (k == QChar::Other_Format || k == QChar::Separator_Line || k == QChar::Separator_Paragraph ||
          k == QChar::Other_Control)
        return false;
    }
  }
  return true;
}

// Entries beyond this many per font are dropped all at once.
constexpr qsizetype kTextCacheLimit = 50000;

}  // namespace

// State of one document being written: output position and failure, object offsets, the current
// page's content stream with its graphics state, and the fonts, faces and images collected for the
// resources written in finish.
struct PdfSurface::Impl {
  QIODevice* out;
  // Counts every byte handed to write, even after a failure, so that object offsets and the xref
  // position follow the bytes in order.
  qint64 pos = 0;
  // Sticky: once a write falls short, all later writes are skipped and newPage and finish report
  // false.
  bool failed = false;
  QPageLayout layout;
  int resolution;
  double dpiScale;   // device pixels per pixel of pens and device shapes
  QRect paint;       // printable area, device pixels
  QImage device;     // a device of the resolution, for font metrics
  // Entry n − 1 holds the byte offset of object n, or −1 until beginObject writes it.
  QVector<qint64> offsets;  // by object number - 1
  QVector<int> pages;
  QByteArray content;
  QVector<Face> faces;
  QHash<QByteArray, int> faceIndex;  // by font file and face
  QHash<QRawFont, int> rawIndex;      // by font engine (one per size)
  QHash<FontKey, std::shared_ptr<FontEntry>> fonts;
  FontEntry* font = nullptr;
  FontKey fontKey{{}, -1, -1};
  QVector<int> images;  // object numbers
  // Keyed by QImage::cacheKey; the value is the position in images, which becomes the resource
  // name /Im<position + 1>.
  QHash<qint64, int> imageIndex;
  QString title, creator;
  QByteArray xmp;
  // The graphics state of the page's content stream.
  qint32 stroke = kBlack, fill = kBlack;
  // −1 for width and cap means not yet set on this page, so the first setPen always writes them.
  double lineWidth = -1;
  int cap = -1, dash = 0;
  bool joinSet = false;

  // Page objects refer to 2 and 3 by number long before finish writes those objects.
  static constexpr int kCatalog = 1, kPages = 2, kResources = 3, kInfo = 4;

  void write(const QByteArray& b) {
    if (failed) return;
    if (out->write(b) != b.size()) failed = true;
    pos += b.size();
  }
  // Reserves the next number without writing anything, so an object can be referenced before its
  // body exists.
  int newObject() {
    offsets << -1;
    return int(offsets.size());
  }
  void beginObject(int id) {
    offsets[id - 1] = pos;
    QByteArray b;
    putInt(b, id);
    b += " 0 obj\n";
    write(b);
  }
  void writeObject(int id, const QByteArray& body) {
    beginObject(id);
    write(body);
    write("\nendobj\n");
  }
  void writeStream(int id, const QByteArray& dict, const QByteArray& data) {
    beginObject(id);
    QByteArray b = "<<";
    b += dict;
    b += "/Length ";
    putInt(b, data.size());
    b += ">>\nstream\n";
    write(b);
    write(data);
    write("\nendstream\nendobj\n");
  }
  static QByteArray deflate(const QByteArray& data, int level) {
    // qCompress puts the length in front of a zlib stream.
    return qCompress(data, level).mid(4);
  }

  // Each page has its own content stream starting from the default graphics state, so the cached
  // state is reset to match.
  void startPage() {
    content.clear();
    stroke = fill = kBlack;
    lineWidth = -1;
    cap = -1;
    dash = 0;
    joinSet = false;
    // Device pixels, y downwards, from the top left of the printable area.
    const double s = 72.0 / resolution;
    putNumber(content, s);
    content += " 0 0 ";
    putNumber(content, -s);
    content += ' ';
    putPoint(content, paint.left() * s, layout.fullRectPoints().height() - paint.top() * s);
    content += " cm\n";
  }
  void endPage() {
    const int contents = newObject();
    // Level 1 keeps compression of large page streams fast; fonts and images use level 6.
    writeStream(contents, "/Filter/FlateDecode", deflate(content, 1));
    const int page = newObject();
    // Every page shares the single resources object 3 and the page tree 2.
    QByteArray b = "<</Type/Page/Parent 2 0 R/Resources 3 0 R/MediaBox[0 0 ";
    const QRect full = layout.fullRectPoints();
    // MediaBox is the whole paper in whole points, margins included.
    putInt(b, full.width());
    b += ' ';
    putInt(b, full.height());
    b += "]/Contents ";
    putInt(b, contents);
    b += " 0 R>>";
    writeObject(page, b);
    pages << page;
  }

  // Two-level lookup: rawIndex serves a font engine already seen, and faceIndex joins engines of
  // the same face at other sizes into one Face and one font in the file.
  int faceFor(const QRawFont& raw) {
    auto known = rawIndex.constFind(raw);
    if (known != rawIndex.constEnd()) return *known;
    // The same face at another size: the names and the header's checksum
    // and dates tell one font file from another.
    const QByteArray head = raw.fontTable("head");
    const QByteArray key = (raw.familyName() + QLatin1Char('\n') + raw.styleName()).toUtf8() + '\n' +
                           QByteArray::number(raw.weight()) + '\n' + QByteArray::number(int(raw.style())) +
                           '\n' + head.mid(8, 4) + head.mid(20, 16);
    auto it = faceIndex.constFind(key);
    if (it != faceIndex.constEnd()) {
      rawIndex.insert(raw, *it);
      return *it;
    }
    Face f;
    f.raw = raw;
    const QByteArray hhea = raw.fontTable("hhea"), hmtx = raw.fontTable("hmtx"),
                     os2 = raw.fontTable("OS/2");
    // unitsPerEm sits at offset 18 of head; a missing or tiny value is raised to 16 so width
    // conversions never divide by zero.
    f.unitsPerEm = std::max<int>(16, be16(head, 18));
    // numberOfHMetrics is at offset 34 of hhea; each hmtx entry is 4 bytes, with the advance
    // first.
    const int metrics = be16(hhea, 34);
    for (int i = 0; i < metrics && 4 * i + 1 < hmtx.size(); ++i) f.advances << be16(hmtx, 4 * i);
    const quint16 fsType = be16(os2, 8);
    // fsType is at offset 8 of OS/2. A low nibble of exactly 2 forbids embedding and bit 0x0200
    // allows bitmaps only; either sends the face to Type 3. A missing OS/2 table reads as 0 and
    // counts as allowed.
    const bool licensed = (fsType & 0x000F) != 0x0002 && !(fsType & 0x0200);
    // A trial subset with no glyphs must succeed too, so a face the subsetter cannot handle is
    // drawn as Type 3 from the start instead of failing in finish.
    f.embedded = licensed && !f.advances.isEmpty() && !subsetTrueType(raw, {}).isEmpty();
    // Keeps only ASCII letters, digits and hyphens: family "My Font" with style "Bold" gives
    // "MyFont-Bold".
    for (QChar c : raw.familyName() + QLatin1Char('-') + raw.styleName())
      if (c.unicode() < 128 && (c.isLetterOrNumber() || c == QLatin1Char('-'))) f.name += char(c.unicode());
    faces << f;
    const int index = int(faces.size()) - 1;
    faceIndex.insert(key, index);
    rawIndex.insert(raw, index);
    return index;
  }

  // The surface's font, resolved for the device's resolution as a painter
  // resolves it; kept for the whole document.
  void selectFont(const DrawingSurface& s) {
    const double size = s.FontSize > 0.1 ? s.FontSize : 0.1;
    const int flags = fontFlags(s.FontBold, s.FontItalic, s.FontUnderline, s.FontStrikethru);
    // The key uses hundredths of the size: 10 and 10.004 share the key 1000 and so share one
    // entry.
    const qint64 size100 = qint64(std::llround(size * 100));
    // The common case of repeated calls with an unchanged surface font returns without a hash
    // lookup.
    if (font && fontKey.size100 == size100 && fontKey.flags == flags && fontKey.name == s.FontName) return;
    fontKey = FontKey{s.FontName, size100, flags};
    auto it = fonts.find(fontKey);
    if (it == fonts.end()) {
      QFont keyed = keyedFont(s.FontName, size100, flags);
      keyed.setStyleStrategy(QFont::PreferAntialias);  // matched as the painter surfaces match it
      // Resolved against the 1×1 image whose dots per metre equal the resolution, so metrics and
      // glyph positions come out in device pixels.
      const QFont f(keyed, &device);
      const QFontMetricsF metrics(f, &device);
      // Held by shared_ptr so the FontEntry keeps its address when the hash grows, which keeps the
      // raw pointer in `font` valid.
      it = fonts.insert(fontKey, std::make_shared<FontEntry>(FontEntry{f, metrics, metrics.height(), {}, {}}));
    }
    font = it.value().get();
  }

  void rememberWidth(const QString& text, double width) {
    // The whole cache is dropped at the limit instead of evicting single entries.
    if (font->widths.size() >= kTextCacheLimit) font->widths.clear();
    font->widths.insert(text, width);
  }

  // Resources: embedded face i as F<i>, drawn font k of face i as T<i>_<k>
  // (negative numbers: -(i * 1000 + k)).
  static QByteArray resourceName(int resource) {
    QByteArray b;
    if (resource > 0) {
      b += 'F';
      putInt(b, resource);
    } else {
      b += 'T';
      putInt(b, -resource / 1000);
      b += '_';
      putInt(b, -resource % 1000);
    }
    return b;
  }

  // Turns one shaped text into PDF text operators in device pixels relative to the text's top
  // left. It records which glyphs each face used and which characters they stand for.
  Snippet layOut(const QString& text) {
    const std::shared_ptr<QTextLayout> laid = laidOutText(text, font->font);
    // A text is mostly measured right after it is printed: the layout's
    // advance is the font metrics' width to the last bit for one line of
    // plain text, so the text need not be shaped a second time.
    if (laid->lineCount() == 1 && isPlainLine(text)) rememberWidth(text, laid->lineAt(0).horizontalAdvance());
    Snippet s;
    QString spelled;
    bool unspelled = false;
    QList<uint> chars;
    int lastResource = 0;
    double lastSize = -1, lineX = 0, lineY = 0, pen = 0;
    bool open = false, hex = false;
    for (const QGlyphRun& run : laid->glyphRuns()) {
      const int fi = faceFor(run.rawFont());
      Face& face = faces[fi];
      const QList<quint32> ids = run.glyphIndexes();
      const QList<QPointF> at = run.positions();
      for (quint32 id : ids) {
        // A glyph is mapped back to text by trying each character of the text; the first character
        // whose own glyph is this id wins. Ligatures and other shaped glyphs match no single
        // character and stay unmapped.
        if (!face.unicode.contains(id)) {
          if (chars.isEmpty()) chars = text.toUcs4();
          for (uint c : chars)
            if (face.glyphFor(c) == id && id != 0) {
              face.unicode.insert(id, QString::fromUcs4(reinterpret_cast<const char32_t*>(&c), 1));
              break;
            }
        }
        auto u = face.unicode.constFind(id);
        if (u == face.unicode.constEnd()) unspelled = true;
        else spelled += *u;
      }
      // The run's pixel size serves as the Tf size, since text space here is in device pixels.
      const double size = run.rawFont().pixelSize();
      for (qsizetype i = 0; i < ids.size(); ++i) {
        const double x = at[i].x(), y = at[i].y();
        // An embedded face takes glyph ids; a drawn one a byte in one of its
        // fonts of 256 glyphs.
        int resource = fi + 1;
        quint32 code = ids[i];
        if (!face.embedded) {
          const int c = face.codeFor(ids[i]);
          resource = -(fi + 1) * 1000 - c / 256;
          code = quint32(c % 256);
        }
        const bool newFont = resource != lastResource || size != lastSize;
        // A new Td starts at each change of font or size and at each new baseline. Td moves
        // relative to the previous line start, and the text matrix in Print flips y, hence lineY −
        // y. Example: the first glyph at (0,40) gives "0 -40 Td".
        if (newFont || !open || std::abs(y - lineY) > 1e-6) {
          if (open) s.glyphs += hex ? ">]TJ\n" : "]TJ\n";
          if (newFont) {
            s.glyphs += '/';
            s.glyphs += resourceName(resource);
            s.glyphs += ' ';
            putNumber(s.glyphs, size);
            s.glyphs += " Tf\n";
            lastResource = resource;
            lastSize = size;
          }
          putPoint(s.glyphs, x - lineX, lineY - y);
          s.glyphs += " Td[";
          lineX = pen = x;
          lineY = y;
          open = true;
          hex = false;
        } else {
          // Where the layout puts a glyph apart from the font's advance.
          const long long adjust = std::llround((pen - x) * 1000 / size);
          if (adjust != 0) {
            // A number cannot sit inside a hex string, so an open one is closed first.
            if (hex) s.glyphs += '>';
            hex = false;
            putInt(s.glyphs, adjust);
            pen -= adjust * size / 1000;
          }
        }
        // Embedded faces use two-byte glyph ids under Identity-H; drawn fonts take one byte, the
        // low two hex digits of the code.
        if (!hex) s.glyphs += '<';
        hex = true;
        if (face.embedded) {
          putHex4(s.glyphs, code);
        } else {
          QByteArray two;
          putHex4(two, code);
          s.glyphs += two.right(2);
        }
        // Advancing by the width the PDF declares keeps the next adjustment measured against what
        // a viewer will do.
        pen += face.width(ids[i]) * size / 1000;
        face.used.insert(ids[i]);
      }
      // Underline, strike-out and overline become filled rectangles at least one pixel thick,
      // placed at the baseline plus the underline position, a third of the ascent above it, and
      // the full ascent above it.
      if (run.underline() || run.strikeOut() || run.overline()) {
        const QRectF box = run.boundingRect();
        const double base = at.isEmpty() ? 0 : at.first().y();
        const double thick = std::max(1.0, run.rawFont().lineThickness());
        auto bar = [&](double y) {
          putPoint(s.decorations, box.left(), y);
          s.decorations += ' ';
          putPoint(s.decorations, box.width(), thick);
          s.decorations += " re f\n";
        };
        if (run.underline()) bar(base + run.rawFont().underlinePosition());
        if (run.strikeOut()) bar(base - run.rawFont().ascent() / 3);
        if (run.overline()) bar(base - run.rawFont().ascent());
      }
    }
    if (open) s.glyphs += hex ? ">]TJ\n" : "]TJ\n";
    // ActualText is added only when the glyphs do not spell the text exactly, for example after a
    // ligature; Print closes the span with EMC.
    if (unspelled || spelled != text)
      s.actualText = "/Span<</ActualText" + utf16Hex(text) + ">>BDC\n";
    return s;
  }

  // Colour and pen operators are written only when they differ from the state already set on this
  // page.
  void setFill(qint32 c) {
    if (c == fill) return;
    putColor(content, c, "rg");
    fill = c;
  }
  void setPen(qint32 color, int width, int style, double dpiScale) {
    if (color != stroke) {
      putColor(content, color, "RG");
      stroke = color;
    }
    // Widths below 1 count as 1 and are scaled to device pixels: width 2 at scale 6.25 gives 12.5.
    // The dash lengths below are multiples of this width.
    const double w = std::max(1, width) * dpiScale;
    if (w != lineWidth) {
      putNumber(content, w);
      content += " w\n";
      lineWidth = w;
    }
    // 1 is round caps and 0 butt caps.
    const int c = width > 1 ? 1 : 0;  // round caps on wide pens, as on the painter
    if (c != cap) {
      putInt(content, c);
      content += " J\n";
      cap = c;
    }
    // Round joins are set once per page, since startPage clears joinSet.
    if (!joinSet) {
      content += "1 j\n";
      joinSet = true;
    }
    if (style != dash) {
      content += '[';
      // A style whose pattern has no "on" length writes "[]0 d", a solid line.
      if (const DashPattern dp = dashPattern(style); dp.on > 0) putPoint(content, dp.on * w, dp.off * w);
      content += "]0 d\n";
      dash = style;
    }
  }
  void rect(const QRectF& r) {
    putPoint(content, r.x(), r.y());
    content += ' ';
    putPoint(content, r.width(), r.height());
    content += " re\n";
  }

  // Writes the picture as an image XObject on first use and returns its position in images. The
  // same picture used again on any page reuses the object.
  int imageFor(const QImage& picture) {
    auto it = imageIndex.constFind(picture.cacheKey());
    if (it != imageIndex.constEnd()) return *it;
    const QImage rgb = picture.convertToFormat(QImage::Format_RGB888);
    QByteArray samples;
    samples.reserve(qsizetype(rgb.width()) * rgb.height() * 3);
    for (int y = 0; y < rgb.height(); ++y)
      samples.append(reinterpret_cast<const char*>(rgb.constScanLine(y)), qsizetype(rgb.width()) * 3);
    QByteArray size = "/Width ";
    putInt(size, rgb.width());
    size += "/Height ";
    putInt(size, rgb.height());
    size += "/BitsPerComponent 8/Filter/FlateDecode";
    QByteArray dict = "/Type/XObject/Subtype/Image/ColorSpace/DeviceRGB" + size;
    // Alpha goes into a separate grey soft mask referenced by /SMask; pictures without alpha get
    // none.
    if (picture.hasAlphaChannel()) {
      const QImage argb = picture.convertToFormat(QImage::Format_ARGB32);
      QByteArray alpha;
      alpha.reserve(qsizetype(argb.width()) * argb.height());
      for (int y = 0; y < argb.height(); ++y) {
        const QRgb* line = reinterpret_cast<const QRgb*>(argb.constScanLine(y));
        for (int x = 0; x < argb.width(); ++x) alpha += char(qAlpha(line[x]));
      }
      const int mask = newObject();
      writeStream(mask, "/Type/XObject/Subtype/Image/ColorSpace/DeviceGray" + size, deflate(alpha, 6));
      dict += "/SMask ";
      putInt(dict, mask);
      dict += " 0 R";
    }
    const int id = newObject();
    writeStream(id, dict, deflate(samples, 6));
    images << id;
    imageIndex.insert(picture.cacheKey(), int(images.size()) - 1);
    return int(images.size()) - 1;
  }

  // The text of each code, for searching and copying; codes of `bytes` bytes.
  int writeToUnicode(const QList<QPair<quint32, QString>>& mapped, int bytes) {
    QByteArray cmap =
        "/CIDInit/ProcSet findresource begin\n12 dict begin\nbegincmap\n"
        "/CIDSystemInfo<</Registry(Adobe)/Ordering(UCS)/Supplement 0>>def\n"
        "/CMapName/Adobe-Identity-UCS def\n/CMapType 2 def\n1 begincodespacerange\n";
    // Type 3 fonts use one-byte codes, and Identity-H fonts two-byte glyph ids.
    cmap += bytes == 1 ? "<00><FF>" : "<0000><FFFF>";
    cmap += "\nendcodespacerange\n";
    auto code = [&](quint32 c) {
      QByteArray h;
      putHex4(h, c);
      // Example: code 0x41 gives "<41>" for one byte and "<0041>" for two.
      return '<' + h.right(2 * bytes) + '>';
    };
    for (qsizetype k = 0; k < mapped.size(); k += 100) {
      const qsizetype n = std::min<qsizetype>(100, mapped.size() - k);
      putInt(cmap, n);
      cmap += " beginbfchar\n";
      for (qsizetype j = k; j < k + n; ++j) {
        cmap += code(mapped[j].first);
        cmap += ' ';
        cmap += utf16Hex(mapped[j].second).replace("<FEFF", "<");
        cmap += '\n';
      }
      cmap += "endbfchar\n";
    }
    cmap += "endcmap\nCMapName currentdict/CMap defineresource pop\nend\nend";
    const int id = newObject();
    writeStream(id, "/Filter/FlateDecode", deflate(cmap, 6));
    return id;
  }

  // A face that cannot be embedded, as fonts of 256 glyphs each whose
  // glyphs are the face's outlines, in thousandths of the em.
  void writeDrawnFonts(const Face& f, qsizetype index, QByteArray& resources) {
    // At pixel size 1000 the outline coordinates are already thousandths of the em, matching the
    // 0.001 FontMatrix; the path is flipped because glyph space runs y upwards.
    QRawFont em = f.raw;
    em.setPixelSize(1000);
    for (qsizetype k = 0; k < f.drawn.size(); ++k) {
      const QVector<quint32>& glyphs = f.drawn[k];
      QByteArray procs = "<<", names = "[0", widths = "[";
      QList<QPair<quint32, QString>> mapped;
      QRectF box;
      for (qsizetype c = 0; c < glyphs.size(); ++c) {
        const QPainterPath path = QTransform(1, 0, 0, -1, 0, 0).map(em.pathForGlyph(glyphs[c]));
        box |= path.boundingRect();
        QByteArray proc;
        putNumber(proc, f.width(glyphs[c]));
        // d0 sets only the advance, so each glyph is painted in the fill colour current where it
        // is shown.
        proc += " 0 d0\n";
        putPath(proc, path);
        // Empty outlines, such as a space, get no fill operator.
        if (!path.isEmpty()) proc += "f\n";
        const int id = newObject();
        writeStream(id, "/Filter/FlateDecode", deflate(proc, 6));
        QByteArray name = "/g";
        putInt(name, glyphs[c]);
        procs += name + ' ';
        putInt(procs, id);
        procs += " 0 R";
        // Differences starts at code 0, so code c names the glyph procedure /g<id> of the c-th
        // glyph.
        names += name;
        putNumber(widths, f.width(glyphs[c]));
        widths += ' ';
        // Keyed by the code c inside this font, not by glyph id, since codes are what the text
        // bytes contain.
        if (f.unicode.contains(glyphs[c])) mapped.append({quint32(c), f.unicode.value(glyphs[c])});
      }
      const int toUnicode = writeToUnicode(mapped, 1);
      const int font = newObject();
      QByteArray t = "<</Type/Font/Subtype/Type3/FontBBox[";
      for (double v : {box.left(), box.top(), box.right(), box.bottom()}) {
        putNumber(t, v);
        t += ' ';
      }
      t += "]/FontMatrix[0.001 0 0 0.001 0 0]/CharProcs" + procs + ">>/Encoding<</Type/Encoding/Differences" +
           names + "]>>/FirstChar 0/LastChar ";
      putInt(t, glyphs.size() - 1);
      t += "/Widths" + widths + "]/ToUnicode ";
      putInt(t, toUnicode);
      t += " 0 R/Resources<<>>>>";
      writeObject(font, t);
      // The same name layOut used for this face and font number: face index i, font k gives
      // T<i+1>_<k>.
      resources += '/' + resourceName(-int(index + 1) * 1000 - int(k)) + ' ';
      putInt(resources, font);
      resources += " 0 R";
    }
  }

  // Called from finish after the last page, so each subset holds every glyph the document drew.
  // Faces with no used glyph are left out.
  void writeFonts(QByteArray& resources) {
    resources += "/Font<<";
    for (qsizetype i = 0; i < faces.size(); ++i) {
      Face& f = faces[i];
      if (f.used.isEmpty()) continue;
      if (!f.embedded) {
        writeDrawnFonts(f, i, resources);
        continue;
      }
      const QByteArray program = subsetTrueType(f.raw, f.used);
      if (program.isEmpty()) {
        failed = true;  // the face was checked when first used
        continue;
      }
      // A subset's name carries a tag of six capitals.
      QByteArray name;
      // A six-letter tag from the face index in base 26, lowest digit first: 0 gives "AAAAAA", 1
      // "BAAAAA", 27 "BBAAAA".
      for (qsizetype k = 0, n = i; k < 6; ++k, n /= 26) name += char('A' + n % 26);
      name += '+' + (f.name.isEmpty() ? QByteArray("Font") : f.name);

      const int file = newObject();
      QByteArray len = "/Filter/FlateDecode/Length1 ";
      // Length1 is the uncompressed size of the font program.
      putInt(len, program.size());
      writeStream(file, len, deflate(program, 6));

      const QByteArray head = f.raw.fontTable("head"), hhea = f.raw.fontTable("hhea"),
                       os2 = f.raw.fontTable("OS/2");
      // Converts font units to thousandths of the em: 1638 at 2048 units gives 800.
      auto em = [&](qint16 v) { return std::llround(v * 1000.0 / f.unitsPerEm); };
      const int descriptor = newObject();
      QByteArray d = "<</Type/FontDescriptor/FontName/" + name + "/Flags 4/FontBBox[";
      for (int k = 0; k < 4; ++k) {
        // xMin, yMin, xMax and yMax at offset 36 of head, read as signed values.
        putInt(d, em(qint16(be16(head, 36 + 2 * k))));
        d += k < 3 ? " " : "]";
      }
      d += "/ItalicAngle 0/Ascent ";
      putInt(d, em(qint16(be16(hhea, 4))));
      d += "/Descent ";
      putInt(d, em(qint16(be16(hhea, 6))));
      d += "/CapHeight ";
      // sCapHeight at offset 88 of OS/2 exists only from table version 2 onwards; older or missing
      // tables fall back to the ascender.
      putInt(d, em(qint16(be16(os2, 0) >= 2 && os2.size() >= 90 ? be16(os2, 88) : be16(hhea, 4))));
      d += "/StemV 80/FontFile2 ";
      putInt(d, file);
      d += " 0 R>>";
      writeObject(descriptor, d);

      // Sorted so consecutive ids share one run in W: glyphs 3, 4, 5 and 9 give "3[w3 w4 w5]" and
      // "9[w9]".
      QList<quint32> glyphs(f.used.begin(), f.used.end());
      std::sort(glyphs.begin(), glyphs.end());
      const int cid = newObject();
      QByteArray c = "<</Type/Font/Subtype/CIDFontType2/BaseFont/" + name +
                     "/CIDSystemInfo<</Registry(Adobe)/Ordering(Identity)/Supplement 0>>"
                     "/FontDescriptor ";
      putInt(c, descriptor);
      // The Identity map makes a CID the glyph id itself, which is what layOut writes for embedded
      // faces.
      c += " 0 R/CIDToGIDMap/Identity/W[";
      for (qsizetype k = 0; k < glyphs.size();) {
        putInt(c, glyphs[k]);
        c += '[';
        qsizetype j = k;
        do {
          putNumber(c, f.width(glyphs[j]));
          c += ' ';
          ++j;
        } while (j < glyphs.size() && glyphs[j] == glyphs[j - 1] + 1);
        c += "]\n";
        k = j;
      }
      c += "]>>";
      writeObject(cid, c);

      QList<QPair<quint32, QString>> mapped;
      for (quint32 g : glyphs)
        if (f.unicode.contains(g)) mapped.append({g, f.unicode.value(g)});
      const int toUnicode = writeToUnicode(mapped, 2);

      const int type0 = newObject();
      QByteArray t = "<</Type/Font/Subtype/Type0/BaseFont/" + name +
                     "/Encoding/Identity-H/DescendantFonts[";
      putInt(t, cid);
      t += " 0 R]/ToUnicode ";
      putInt(t, toUnicode);
      t += " 0 R>>";
      writeObject(type0, t);

      resources += "/F";
      putInt(resources, i + 1);
      resources += ' ';
      putInt(resources, type0);
      resources += " 0 R";
    }
    resources += ">>";
  }
};

PdfSurface::PdfSurface(QIODevice* out, const QPageLayout& layout, int resolution, double pixelScale)
    : d_(std::make_unique<Impl>()) {
  d_->out = out;
  d_->layout = layout;
  d_->resolution = resolution;
  // A non-positive pixelScale means pen pixels at 96 per inch, so 600 dpi gives 6.25 device pixels
  // per pen pixel.
  d_->dpiScale = pixelScale > 0 ? pixelScale : resolution / 96.0;
  d_->paint = layout.paintRectPixels(resolution);
  d_->device = QImage(1, 1, QImage::Format_Mono);
  // Dots per metre of the metrics device: 600 / 0.0254 gives 23622.
  const int perMetre = int(std::lround(resolution / 0.0254));
  d_->device.setDotsPerMeterX(perMetre);
  d_->device.setDotsPerMeterY(perMetre);
  // Reserves object numbers 1–4 before any other object can take them.
  for (int i = 0; i < 4; ++i) d_->newObject();
  // The second line marks the file as binary for programs that guess.
  d_->write("%PDF-1.5\n%\xE2\xE3\xCF\xD3\n");
  // The first page is open from the start, so drawing can begin without a newPage call.
  d_->startPage();
}

PdfSurface::~PdfSurface() = default;

void PdfSurface::setDocumentInfo(const QString& title, const QString& creator, const QByteArray& xmp) {
  d_->title = title;
  d_->creator = creator;
  d_->xmp = xmp;
}

double PdfSurface::deviceWidth() const { return d_->paint.width(); }
double PdfSurface::deviceHeight() const { return d_->paint.height(); }

// Returns false once any write has failed, so callers can stop early.
bool PdfSurface::newPage() {
  d_->endPage();
  d_->startPage();
  return !d_->failed;
}

bool PdfSurface::finish() {
  Impl& d = *d_;
  // The last page is always closed here, so even a surface that never drew anything yields one
  // page.
  d.endPage();
  QByteArray resources = "<<";
  d.writeFonts(resources);
  if (!d.images.isEmpty()) {
    resources += "/XObject<<";
    for (qsizetype i = 0; i < d.images.size(); ++i) {
      resources += "/Im";
      putInt(resources, i + 1);
      resources += ' ';
      putInt(resources, d.images[i]);
      resources += " 0 R";
    }
    resources += ">>";
  }
  resources += "/ProcSet[/PDF/Text/ImageB/ImageC]>>";
  // Written after the fonts and images, which all had to be emitted first to get their object
  // numbers.
  d.writeObject(Impl::kResources, resources);

  QByteArray kids = "<</Type/Pages/Count ";
  putInt(kids, d.pages.size());
  kids += "/Kids[";
  for (int p : d.pages) {
    putInt(kids, p);
    kids += " 0 R ";
  }
  kids += "]>>";
  d.writeObject(Impl::kPages, kids);

  QByteArray catalog = "<</Type/Catalog/Pages 2 0 R";
  // The XMP stream is written uncompressed and attached to the catalog only when setDocumentInfo
  // supplied one.
  if (!d.xmp.isEmpty()) {
    const int meta = d.newObject();
    d.writeStream(meta, "/Type/Metadata/Subtype/XML", d.xmp);
    catalog += "/Metadata ";
    putInt(catalog, meta);
    catalog += " 0 R";
  }
  d.writeObject(Impl::kCatalog, catalog + ">>");

  const QDateTime now = QDateTime::currentDateTimeUtc();
  const QByteArray date = "(D:" + now.toString(QStringLiteral("yyyyMMddHHmmss")).toLatin1() + "Z)";
  d.writeObject(Impl::kInfo, "<</Title" + utf16Hex(d.title) + "/Creator" + utf16Hex(d.creator) +
                                  "/Producer" + utf16Hex(d.creator) + "/CreationDate" + date + ">>");

  const qint64 xref = d.pos;
  QByteArray x = "xref\n0 ";
  // The count is the number of objects plus the free entry 0. Each entry is exactly 20 bytes, as
  // the xref format demands.
  putInt(x, d.offsets.size() + 1);
  x += "\n0000000000 65535 f \n";
  for (qint64 o : d.offsets) {
    char buf[24];
    std::snprintf(buf, sizeof buf, "%010lld 00000 n \n", static_cast<long long>(o));
    x += buf;
  }
  // Both halves of the ID are the MD5 of the title, the creation date and the file length up to
  // the xref.
  const QByteArray id =
      QCryptographicHash::hash(d.title.toUtf8() + date + QByteArray::number(d.pos), QCryptographicHash::Md5)
          .toHex();
  x += "trailer\n<</Size ";
  putInt(x, d.offsets.size() + 1);
  x += "/Root 1 0 R/Info 4 0 R/ID[<" + id + "><" + id + ">]>>\nstartxref\n";
  putInt(x, xref);
  x += "\n%%EOF\n";
  d.write(x);
  return !d.failed;
}

namespace {

QPointF mapped(const DrawingSurface& s, double w, double h, double x, double y) {
  // Example: ScaleLeft 0, ScaleWidth 12000 and a device width of 4800 map x = 3000 to 1200 device
  // pixels.
  return QPointF((x - s.ScaleLeft) * w / s.ScaleWidth, (y - s.ScaleTop) * h / s.ScaleHeight);
}

}  // namespace

void PdfSurface::Cls() {
  // Paints the printable area white; nothing already in this page's stream is removed.
  d_->setFill(kWhite);
  d_->rect(QRectF(0, 0, deviceWidth(), deviceHeight()));
  d_->content += "f\n";
}

void PdfSurface::Line(double x1, double y1, double x2, double y2, std::optional<qint32> color,
                      LineMode mode) {
  Impl& d = *d_;
  const qint32 c = color.value_or(ForeColor);
  const double dpiScale = d.dpiScale;
  const QPointF a = mapped(*this, deviceWidth(), deviceHeight(), x1, y1);
  const QPointF b = mapped(*this, deviceWidth(), deviceHeight(), x2, y2);
  if (mode == LineMode::Line) {
    // A zero-length line draws nothing.
    if (a == b) return;
    d.setPen(c, DrawWidth, DrawStyle, dpiScale);
    putPoint(d.content, a.x(), a.y());
    d.content += " m ";
    putPoint(d.content, b.x(), b.y());
    d.content += " l S\n";
    return;
  }
  const QRectF r = QRectF(a, b).normalized();
  // A filled box takes the line colour. A plain box is filled with FillColor only when FillStyle
  // is 0, then outlined with the pen.
  if (mode == LineMode::FilledBox) {
    d.setFill(c);
    d.rect(r);
    d.content += "f\n";
    return;
  }
  if (FillStyle == 0) {
    d.setFill(FillColor);
    d.rect(r);
    d.content += "f\n";
  }
  d.setPen(c, DrawWidth, DrawStyle, dpiScale);
  d.rect(r);
  d.content += "S\n";
}

namespace {

// Strokes a closed shape with the pen and fills it when the fill style asks.
void shape(PdfSurface::Impl& d, const DrawingSurface& s, const QPainterPath& path, qint32 pen) {
  // Shapes always use a solid pen, whatever DrawStyle holds.
  d.setPen(pen, s.DrawWidth, 0, d.dpiScale);
  if (s.FillStyle == 0) d.setFill(s.FillColor);
  putPath(d.content, path);
  // b* closes, fills with the even-odd rule and strokes; s closes and strokes only.
  d.content += s.FillStyle == 0 ? "b*\n" : "s\n";
}

}  // namespace

void PdfSurface::Circle(double x, double y, double r, std::optional<qint32> color) {
  const QPointF c = mapped(*this, deviceWidth(), deviceHeight(), x, y);
  QPainterPath path;
  // The radius is scaled separately on each axis, so unequal user scales turn a circle into an
  // ellipse.
  path.addEllipse(c, r * deviceWidth() / ScaleWidth, r * deviceHeight() / ScaleHeight);
  shape(*d_, *this, path, color.value_or(ForeColor));
}

// Draws text at CurrentX, CurrentY on a background box unless FontTransparent, then moves to the
// start of the next line as the printing convention of this surface requires.
void PdfSurface::Print(const QString& text) {
  Impl& d = *d_;
  d.selectFont(*this);
  const QPointF at = mapped(*this, deviceWidth(), deviceHeight(), CurrentX, CurrentY);
  if (!text.isEmpty()) {
    if (!FontTransparent) {
      d.setFill(BackColor);
      // The box is the text's width by one line height of the current font.
      d.rect(QRectF(at, QSizeF(TextWidth(text) * deviceWidth() / ScaleWidth, d.font->height)));
      d.content += "f\n";
    }
    auto it = d.font->snippets.constFind(text);
    if (it == d.font->snippets.constEnd()) {
      if (d.font->snippets.size() >= kTextCacheLimit) d.font->snippets.clear();
      it = d.font->snippets.insert(text, d.layOut(text));
    }
    const Snippet& s = *it;
    d.setFill(ForeColor);
    QByteArray& c = d.content;
    c += s.actualText;
    // The glyphs in a text object, the decorations in a saved state, both
    // with their origin moved to the text's top left.
    auto atOrigin = [&](const QByteArray& ops, const char* begin, const char* set, const char* end) {
      if (ops.isEmpty()) return;
      c += begin;
      putPoint(c, at.x(), at.y());
      c += set;
      c += ops;
      c += end;
    };
    // The text matrix flips y back, so glyphs stand upright under the page's y-down matrix.
    atOrigin(s.glyphs, "BT 1 0 0 -1 ", " Tm\n", "ET\n");
    // The decorations' origin shift is wrapped in q and Q so it does not outlast this text.
    atOrigin(s.decorations, "q 1 0 0 1 ", " cm\n", "Q\n");
    if (!s.actualText.isEmpty()) c += "EMC\n";
  }
  CurrentX = ScaleLeft;
  // One line height converted to user units: 100 pixels with ScaleHeight 16000 over 6400 device
  // pixels gives 250.
  CurrentY += d.font->height * ScaleHeight / deviceHeight();
}

// Returns the width in user units, from the cache when layOut or an earlier call stored it,
// otherwise from the font metrics, whose result is then cached.
double PdfSurface::TextWidth(const QString& text) {
  Impl& d = *d_;
  d.selectFont(*this);
  auto it = d.font->widths.constFind(text);
  double w;
  if (it != d.font->widths.constEnd()) {
    w = *it;
  } else {
    w = d.font->metrics.horizontalAdvance(text);
    d.rememberWidth(text, w);
  }
  return w * ScaleWidth / deviceWidth();
}

double PdfSurface::TextHeight(const QString& text) {
  d_->selectFont(*this);
  // One line per newline plus one: "a\nb" counts 2 lines.
  const int lines = std::max(1, int(text.count(QLatin1Char('\n'))) + 1);
  return lines * d_->font->height * ScaleHeight / deviceHeight();
}

// The image's unit square is mapped onto r with a negative height from the bottom edge, so row 0
// of the picture appears at the top.
void PdfSurface::PaintPicture(const QImage& picture, double x, double y, double w, double h) {
  if (picture.isNull()) return;
  Impl& d = *d_;
  const QRectF r = QRectF(mapped(*this, deviceWidth(), deviceHeight(), x, y),
                          mapped(*this, deviceWidth(), deviceHeight(), x + w, y + h))
                       .normalized();
  const int image = d.imageFor(picture);
  d.content += "q ";
  putNumber(d.content, r.width());
  d.content += " 0 0 ";
  putNumber(d.content, -r.height());
  d.content += ' ';
  putPoint(d.content, r.left(), r.bottom());
  d.content += " cm /Im";
  putInt(d.content, image + 1);
  d.content += " Do Q\n";
}

void PdfSurface::Polygon(const QVector<QPointF>& points) {
  // Points are pen-pixel coordinates scaled by dpiScale, not mapped through the surface's user
  // scale.
  if (points.isEmpty()) return;
  const double k = d_->dpiScale;
  QPainterPath path;
  path.moveTo(points.first() * k);
  for (qsizetype i = 1; i < points.size(); ++i) path.lineTo(points[i] * k);
  path.closeSubpath();
  shape(*d_, *this, path, ForeColor);
}

void PdfSurface::Polyline(const QVector<QPointF>& points) {
  // Fewer than two points draw nothing.
  if (points.size() < 2) return;
  Impl& d = *d_;
  const double k = d.dpiScale;
  d.setPen(ForeColor, DrawWidth, 0, k);
  QPainterPath path;
  path.moveTo(points.first() * k);
  for (qsizetype i = 1; i < points.size(); ++i) path.lineTo(points[i] * k);
  putPath(d.content, path);
  d.content += "S\n";
}

void PdfSurface::Ellipse(const QRectF& box) {
  const double k = d_->dpiScale;
  QPainterPath path;
  path.addEllipse(QRectF(box.topLeft() * k, box.bottomRight() * k).normalized());
  shape(*d_, *this, path, ForeColor);
}

void PdfSurface::Pie(const QRectF& box, const QPointF& start, const QPointF& end) {
  const double k = d_->dpiScale;
  const QPointF c = box.center();
  // Angles counter-clockwise on the screen from 3 o'clock, as the painter counts them.
  const double a0 = std::atan2(-(start.y() - c.y()), start.x() - c.x()) * 180 / M_PI;
  const double a1 = std::atan2(-(end.y() - c.y()), end.x() - c.x()) * 180 / M_PI;
  double span = a1 - a0;
  while (span <= 0) span += 360;
  const QRectF r = QRectF(box.topLeft() * k, box.bottomRight() * k).normalized();
  QPainterPath path;
  path.moveTo(r.center());
  path.arcTo(r, a0, span);
  path.closeSubpath();
  shape(*d_, *this, path, ForeColor);
}
