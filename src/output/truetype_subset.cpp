#include "output/truetype_subset.h"

#include <QRawFont>
#include <QVector>
#include <algorithm>

namespace {

quint16 be16(const QByteArray& b, qsizetype at) {
  return quint16(quint8(b[at]) << 8 | quint8(b[at + 1]));
}
quint32 be32(const QByteArray& b, qsizetype at) {
  return quint32(be16(b, at)) << 16 | be16(b, at + 2);
}
void put16(QByteArray& b, quint16 v) {
  b += char(v >> 8);
  b += char(v & 0xFF);
}
void put32(QByteArray& b, quint32 v) {
  put16(b, quint16(v >> 16));
  put16(b, quint16(v & 0xFFFF));
}
void set32(QByteArray& b, qsizetype at, quint32 v) {
  b[at] = char(v >> 24);
  b[at + 1] = char(v >> 16);
  b[at + 2] = char(v >> 8);
  b[at + 3] = char(v);
}

quint32 tableChecksum(const QByteArray& b) {
  quint32 sum = 0;
  QByteArray padded = b;
  while (padded.size() % 4) padded += '\0';
  for (qsizetype i = 0; i < padded.size(); i += 4) sum += be32(padded, i);
  return sum;
}

constexpr quint32 tag(const char* t) {
  return quint32(quint8(t[0])) << 24 | quint32(quint8(t[1])) << 16 | quint32(quint8(t[2])) << 8 |
         quint8(t[3]);
}

// Walks the components of a composite glyph (the bytes of one glyph),
// calling `each` with the offset of each component's flags. Returns the
// offset behind the last component, or -1 when the glyph is cut short.
template <typename Each>
qsizetype forEachComponent(const QByteArray& glyph, Each each) {
  qsizetype p = 10;
  for (;;) {
    if (p + 4 > glyph.size()) return -1;
    const quint16 flags = be16(glyph, p);
    each(p);
    p += 4;
    p += (flags & 0x0001) ? 4 : 2;  // arguments as words or bytes
    if (flags & 0x0008) p += 2;       // one scale
    else if (flags & 0x0040) p += 4;  // x and y scale
    else if (flags & 0x0080) p += 8;  // two by two
    if (!(flags & 0x0020)) return p <= glyph.size() ? p : -1;  // no more components
  }
}

bool isComposite(const QByteArray& glyph) { return glyph.size() >= 10 && qint16(be16(glyph, 0)) < 0; }

// A glyph without its hinting instructions: readers then draw the plain
// outlines at every size, as Qt's own PDF writer embeds them, instead of
// running the font's hinting programs (left out too) at screen resolutions.
QByteArray withoutInstructions(const QByteArray& glyph) {
  if (glyph.size() < 12) return glyph;
  if (!isComposite(glyph)) {
    const qint16 contours = qint16(be16(glyph, 0));
    const qsizetype lengthAt = 10 + 2 * qsizetype(contours);
    if (lengthAt + 2 > glyph.size()) return glyph;
    const qsizetype length = be16(glyph, lengthAt);
    if (lengthAt + 2 + length > glyph.size()) return glyph;
    QByteArray out = glyph.left(lengthAt);
    out += '\0';
    out += '\0';
    out += glyph.mid(lengthAt + 2 + length);
    return out;
  }
  // A composite: the instructions follow the last component.
  qsizetype last = -1;
  const qsizetype end = forEachComponent(glyph, [&](qsizetype at) { last = at; });
  const quint16 flags = last >= 0 ? be16(glyph, last) : 0;
  if (end < 0 || !(flags & 0x0100)) return glyph;
  QByteArray out = glyph.left(end);
  const quint16 cleared = flags & ~0x0100;
  out[last] = char(cleared >> 8);
  out[last + 1] = char(cleared & 0xFF);
  return out;
}

}  // namespace

QByteArray subsetTrueType(const QRawFont& font, const QSet<quint32>& glyphs) {
  QByteArray head = font.fontTable("head");
  const QByteArray maxp = font.fontTable("maxp"), loca = font.fontTable("loca"),
                   glyf = font.fontTable("glyf"), hhea = font.fontTable("hhea"),
                   hmtx = font.fontTable("hmtx");
  if (head.size() < 54 || maxp.size() < 6 || glyf.isEmpty() || hhea.size() < 36 || hmtx.isEmpty())
    return {};
  const int numGlyphs = be16(maxp, 4);
  const bool longOffsets = be16(head, 50) == 1;
  if (loca.size() < (numGlyphs + 1) * (longOffsets ? 4 : 2)) return {};
  auto offset = [&](quint32 g) -> qsizetype {
    return longOffsets ? qsizetype(be32(loca, g * 4)) : qsizetype(be16(loca, g * 2)) * 2;
  };

  // The glyphs asked for, glyph 0 and every part of a composite.
  QVector<bool> keep(numGlyphs, false);
  QVector<quint32> todo(glyphs.begin(), glyphs.end());
  todo << 0;
  while (!todo.isEmpty()) {
    const quint32 g = todo.takeLast();
    if (g >= quint32(numGlyphs) || keep[g]) continue;
    keep[g] = true;
    const qsizetype start = offset(g), end = offset(g + 1);
    if (end <= start || end > glyf.size()) continue;
    const QByteArray glyph = glyf.mid(start, end - start);
    if (isComposite(glyph))
      forEachComponent(glyph, [&](qsizetype at) { todo << be16(glyph, at + 2); });
  }

  QByteArray newGlyf, newLoca;
  for (int g = 0; g < numGlyphs; ++g) {
    put32(newLoca, quint32(newGlyf.size()));
    const qsizetype start = offset(quint32(g)), end = offset(quint32(g) + 1);
    if (!keep[g] || end <= start || end > glyf.size()) continue;
    newGlyf += withoutInstructions(glyf.mid(start, end - start));
    while (newGlyf.size() % 4) newGlyf += '\0';
  }
  put32(newLoca, quint32(newGlyf.size()));
  set32(head, 8, 0);  // checkSumAdjustment, set below
  head[50] = 0;       // indexToLocFormat: long offsets
  head[51] = 1;

  QVector<QPair<quint32, QByteArray>> tables = {
      {tag("head"), head}, {tag("hhea"), hhea}, {tag("maxp"), maxp}, {tag("hmtx"), hmtx},
      {tag("loca"), newLoca}, {tag("glyf"), newGlyf}};
  // In place of the font's own programs, one that turns on dropout control,
  // so thin stems stay visible at low resolutions: SCANCTRL 0x01FF (always),
  // SCANTYPE 4.
  tables.append({tag("prep"), QByteArray("\xB8\x01\xFF\x85\xB0\x04\x8D", 7)});
  // The names and metrics some readers look for.
  for (const char* t : {"OS/2", "name"}) {
    const QByteArray data = font.fontTable(t);
    if (!data.isEmpty()) tables.append({tag(t), data});
  }
  // The glyph names are not needed: version 3 of 'post' has none.
  QByteArray post = font.fontTable("post");
  if (post.size() >= 32) {
    post.truncate(32);
    set32(post, 0, 0x00030000);
    tables.append({tag("post"), post});
  }
  std::sort(tables.begin(), tables.end(),
            [](const auto& a, const auto& b) { return a.first < b.first; });

  const int n = int(tables.size());
  int power = 1, log2 = 0;
  while (power * 2 <= n) {
    power *= 2;
    ++log2;
  }
  QByteArray out;
  put32(out, 0x00010000);
  put16(out, quint16(n));
  put16(out, quint16(power * 16));
  put16(out, quint16(log2));
  put16(out, quint16(n * 16 - power * 16));
  quint32 at = quint32(12 + 16 * n);
  qsizetype headAt = -1;
  for (const auto& [t, data] : tables) {
    put32(out, t);
    put32(out, tableChecksum(data));
    put32(out, at);
    put32(out, quint32(data.size()));
    if (t == tag("head")) headAt = at;
    at += quint32((data.size() + 3) & ~3);
  }
  for (const auto& [t, data] : tables) {
    out += data;
    while (out.size() % 4) out += '\0';
  }
  set32(out, headAt + 8, 0xB1B0AFBA - tableChecksum(out));
  return out;
}
