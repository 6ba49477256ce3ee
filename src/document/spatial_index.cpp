#include "document/spatial_index.h"

#include <algorithm>
#include <cmath>

#include "document/genogram.h"

namespace {

// Grid cell edge: about two person symbols with their labels.
constexpr double kCell = 4096;
// A record spanning more cells than this is kept in a short list instead.
constexpr double kMaxCells = 64;
// Cell numbers stay well inside 32 bits; beyond, a record goes to the list.
constexpr double kMaxCoord = 1e9;
// The smallest and largest window view factors the extents hold for.
constexpr double kMinViewFactor = 0.5;
constexpr double kMaxViewFactor = 100;
// One window pixel at the smallest view factor, in document units.
constexpr double kPixel = 15 / kMinViewFactor;
// Hit-test tolerance around lines and anchors, with room for rounding.
constexpr double kHit = 61;

bool isFinite(double v) { return std::isfinite(v); }

// A text's em in document units for a stored font size and size factor:
// fonts are drawn at size × view factor / 1.5 points, and a document unit
// is view factor twips.
double em(double fontSize, double factor) { return std::abs(fontSize * factor) * 20 / 1.5; }
// Generous bounds of one character's advance and of a line's height: two
// ems, and a pixel more for the rounding of small sizes.
double perChar(double fontSize, double factor) { return 2 * em(fontSize, factor) + kPixel; }
double lineHeight(double fontSize, double factor) { return 2 * em(fontSize, factor) + kPixel; }
// Half of a stored pen width w (times a size factor) in document units: the
// pen is w × view factor / 1.5 pixels wide, a pixel is 15 / view factor units.
double halfPen(double w, double factor) { return 5 * std::abs(w * factor) + kPixel; }

struct Grow {
  double l = INFINITY, t = INFINITY, r = -INFINITY, b = -INFINITY;
  void add(double x, double y) {
    l = std::min(l, x);
    r = std::max(r, x);
    t = std::min(t, y);
    b = std::max(b, y);
  }
  void add(double x0, double y0, double x1, double y1) {
    add(x0, y0);
    add(x1, y1);
  }
  void pad(double d) {
    l -= d;
    t -= d;
    r += d;
    b += d;
  }
};

std::uint64_t cellKey(std::int32_t cx, std::int32_t cy) {
  return (std::uint64_t(std::uint32_t(cx)) << 32) | std::uint32_t(cy);
}
std::int32_t cellOf(double v) { return std::int32_t(std::floor(v / kCell)); }

}  // namespace

SpatialIndex::SpatialIndex() = default;
SpatialIndex::~SpatialIndex() = default;

bool SpatialIndex::usableForView(double viewFactor) {
  return viewFactor >= kMinViewFactor && viewFactor <= kMaxViewFactor;
}

// The extent of one record; false when it has none that can be bounded (the
// record is then a candidate everywhere).
bool SpatialIndex::extentOf(const Genogram& g, int kind, int slot, Box& box) {
  const LayoutSettings& L = g.layout;
  Grow e;
  switch (RecordKind(kind)) {
    case RecordKind::Person: {
      const PersonRecord& p = g.store.persons.at(slot);
      // Pictures take their size from the image file.
      if (!p.Picture.isEmpty() && p.ShowPicture != 0) return false;
      const double s = p.Size;
      if (!isFinite(p.X) || !isFinite(p.Y) || !(s >= 0 && s < 1000)) return false;
      // The symbol renderer culls a person, labels included, by this box.
      e.add(p.X - 1200 * s, p.Y - 1200 * s, p.X + 1200 * s, p.Y + 1200 * s);
      break;
    }
    case RecordKind::Partnership: {
      const PartnershipRecord& p = g.store.partnerships.at(slot);
      const QString kind = p.Kind.toString();
      // A twin fork reaches to the parents' bar of another record.
      if (kind.endsWith('1') || kind.endsWith('2')) return false;
      const double x1 = p.X1.toDouble(), y1 = p.Y1.toDouble(), x2 = p.X2.toDouble(),
                   y2 = p.Y2.toDouble();
      const double s1 = std::abs(p.Size1.toDouble()), s2 = std::abs(p.Size2.toDouble());
      const double ax = p.AnchorX.toDouble(), ay = p.AnchorY.toDouble();
      const double m = (x1 + x2) / 2;
      const double u = 75 * (s1 + s2);
      // Lines between the symbols or below them, the children's anchor and
      // up to 20 hinted children on either.
      e.add(x1, y1 - 300 * s1, x1, y1 + 300 * s1);
      e.add(x2, y2 - 300 * s2, x2, y2 + 300 * s2);
      e.add(ax - 11 * u, ay, ax + 11 * u, ay + u);
      e.add(m - 11 * u, ay, m + 11 * u, ay + u);
      e.pad(halfPen(std::max(int(p.LineWidth), int(L.DefaultChildLineWidth)), 1) + kHit);
      // The date and comment labels above the line (or the bar).
      const double f = (s1 + s2) / 2;
      const double fs = L.PartnershipFont.Size;
      const qsizetype chars = p.SinceDate.size() + p.MarriageDate.size() + p.SeparationDate.size() +
                              p.DivorceDate.size() + p.Comment.size() + 40;
      const double half = chars * perChar(fs, f) / 2, h = lineHeight(fs, f);
      for (const double base : {ay, (y1 + y2) / 2})
        e.add(m - half, base - 15 * std::abs(double(p.LineWidth)) - 5 * h, m + half, base + 2 * h);
      if (p.ArrowFlags & 1) {
        // The relationship arrow: parallel lines, heads, severing marks, the
        // zigzag and the circle around the centre line, which may overshoot
        // the persons on short arrows; its comment centred on the middle.
        const double gap = 30 * (s1 + s2);
        const double pens = std::min(1000.0, std::floor(kMaxViewFactor * p.ArrowWidth * f / 1.5));
        const double hw = 7.5 * std::max(1.0, pens);
        const double lines = std::max(3, int(p.ArrowLines));
        const double reach = 360 * std::max(s1, s2) + gap * (p.ArrowHead1 + p.ArrowHead2) + hw +
                             (lines + 6 + 2 * p.SeveredKind) * gap + halfPen(p.ArrowWidth, f);
        e.add(x1 - reach, y1 - reach, x1 + reach, y1 + reach);
        e.add(x2 - reach, y2 - reach, x2 + reach, y2 + reach);
        const double rows = p.Comment.count(QLatin1String("<br>"), Qt::CaseInsensitive) + 2;
        const double halfC = (p.Comment.size() + 4) * perChar(fs, f) / 2;
        e.add(m - halfC, (y1 + y2) / 2 - rows * h, m + halfC, (y1 + y2) / 2 + rows * h);
      }
      break;
    }
    case RecordKind::Parenthood: {
      const ParenthoodRecord& r = g.store.parenthoods.at(slot);
      const double cx = r.ChildX.toDouble(), cy = r.ChildY.toDouble();
      const double sc = std::abs(r.ChildSize.toDouble());
      const double ax = r.AnchorX.toDouble(), ay = r.AnchorY.toDouble();
      e.add(cx - 300 * sc, cy - 300 * sc, cx + 300 * sc, cy + 300 * sc);
      e.add(cx, ay);
      e.add(ax, ay);
      e.add(r.ParentX1.toDouble(), ay);
      e.add(r.ParentX2.toDouble(), ay);
      e.pad(halfPen(r.LineWidth, 1) + kHit);
      const double f = sc / 2 + 0.5, fs = L.ParenthoodFont.Size;
      const double half = (r.Comment.size() + r.Kind.toString().size() + 8) * perChar(fs, f) / 2;
      e.add(cx - half, ay, cx + half, ay + 15 + 2 * lineHeight(fs, f));
      break;
    }
    case RecordKind::Comment: {
      const CommentRecord& k = g.store.comments.at(slot);
      const double x = k.X.toDouble(), y = k.Y.toDouble(), w = k.Width.toDouble(),
                   h = k.Height.toDouble();
      qsizetype longest = 0, rows = 1;
      qsizetype from = 0;
      for (qsizetype i = 0; i <= k.Text.size(); ++i) {
        if (i < k.Text.size() && k.Text[i] != QLatin1Char('\n')) continue;
        longest = std::max(longest, i - from);
        from = i + 1;
        ++rows;
      }
      const double tw = longest * perChar(k.Font.Size, 1), th = rows * lineHeight(k.Font.Size, 1);
      // Left-aligned text starts at X, right-aligned text ends at X + Width.
      e.add(x, y, x + w, y + h);
      e.add(x + w - tw, y, x + tw, y + th);
      e.pad(kPixel);
      break;
    }
    case RecordKind::Line: {
      const LineRecord& l = g.store.lines.at(slot);
      if (l.Points.isEmpty()) return false;
      for (const QPoint& pt : l.Points) e.add(pt.x(), pt.y());
      // Free lines keep their pixel width at every zoom.
      e.pad(l.LineWidth * kPixel + kPixel + kHit);
      break;
    }
  }
  if (!(isFinite(e.l) && isFinite(e.t) && isFinite(e.r) && isFinite(e.b))) return false;
  box = {e.l, e.t, e.r, e.b};
  return true;
}

bool SpatialIndex::extent(const Genogram& g, RecordKind kind, int slot, QRectF& out) {
  Box b;
  if (!extentOf(g, int(kind), slot, b)) return false;
  out = QRectF(QPointF(b.l, b.t), QPointF(b.r, b.b));
  return true;
}

void SpatialIndex::unplace(int kind, int slot) {
  KindState& k = kinds_[kind];
  if (slot < 1 || slot > int(k.entries.size())) return;
  SlotEntry& s = k.entries[std::size_t(slot - 1)];
  if (s.place == Place::Grid) {
    for (std::int32_t cx = s.cx0; cx <= s.cx1; ++cx)
      for (std::int32_t cy = s.cy0; cy <= s.cy1; ++cy) {
        auto it = cells_.find(cellKey(cx, cy));
        if (it == cells_.end()) continue;
        std::vector<CellEntry>& v = it->second;
        for (std::size_t i = 0; i < v.size(); ++i)
          if (v[i].kind == kind && v[i].slot == slot) {
            v[i] = v.back();
            v.pop_back();
            break;
          }
        if (v.empty()) cells_.erase(it);
      }
  } else if (s.place != Place::None) {
    auto it = std::find(k.large.begin(), k.large.end(), slot);
    if (it != k.large.end()) {
      *it = k.large.back();
      k.large.pop_back();
    }
  }
  s.place = Place::None;
}

void SpatialIndex::place(const Genogram& g, int kind, int slot) {
  KindState& k = kinds_[kind];
  SlotEntry& s = k.entries[std::size_t(slot - 1)];
  Box b;
  if (!extentOf(g, kind, slot, b)) {
    s.place = Place::Everywhere;
    k.large.push_back(slot);
    return;
  }
  s.box = b;
  const bool inRange = std::abs(b.l) < kMaxCoord && std::abs(b.r) < kMaxCoord &&
                       std::abs(b.t) < kMaxCoord && std::abs(b.b) < kMaxCoord;
  if (!inRange || (std::floor(b.r / kCell) - std::floor(b.l / kCell) + 1) *
                          (std::floor(b.b / kCell) - std::floor(b.t / kCell) + 1) >
                      kMaxCells) {
    s.place = Place::Large;
    k.large.push_back(slot);
    return;
  }
  s.place = Place::Grid;
  s.cx0 = cellOf(b.l);
  s.cx1 = cellOf(b.r);
  s.cy0 = cellOf(b.t);
  s.cy1 = cellOf(b.b);
  for (std::int32_t cx = s.cx0; cx <= s.cx1; ++cx)
    for (std::int32_t cy = s.cy0; cy <= s.cy1; ++cy)
      cells_[cellKey(cx, cy)].push_back({std::uint8_t(kind), slot});
}

template <class Table>
void SpatialIndex::syncKind(const Genogram& g, int kind, Table& table, bool rebuild) {
  KindState& k = kinds_[kind];
  auto changes = table.takeChanges();
  const int count = table.count();
  if (rebuild || changes.all || !k.built) {
    for (int s = 1; s <= int(k.entries.size()); ++s)
      if (k.entries[std::size_t(s - 1)].place == Place::Grid) unplace(kind, s);
    k.entries.assign(std::size_t(count), SlotEntry{});
    k.large.clear();
    for (int s = 1; s <= count; ++s) place(g, kind, s);
    k.built = true;
    return;
  }
  const int had = int(k.entries.size());
  std::sort(changes.list.begin(), changes.list.end());
  changes.list.erase(std::unique(changes.list.begin(), changes.list.end()), changes.list.end());
  for (int s : changes.list) unplace(kind, s);
  for (int s = count + 1; s <= had; ++s) unplace(kind, s);
  k.entries.resize(std::size_t(count));
  for (int s : changes.list)
    if (s <= count && s <= had) place(g, kind, s);
  for (int s = had + 1; s <= count; ++s) place(g, kind, s);
}

void SpatialIndex::sync(const Genogram& g) {
  const LayoutSettings& L = g.layout;
  // The label and pen margins depend on these layout values.
  const std::uint64_t key = std::uint64_t(std::llround(L.PartnershipFont.Size * 64)) * 1000003u ^
                            std::uint64_t(std::llround(L.ParenthoodFont.Size * 64)) * 7919u ^
                            L.DefaultChildLineWidth;
  const bool rebuild = key != layoutKey_;
  layoutKey_ = key;
  if (rebuild) cells_.clear();
  if (rebuild)
    for (KindState& k : kinds_) {
      k.entries.clear();
      k.large.clear();
      k.built = false;
    }
  syncKind(g, int(RecordKind::Person), g.store.persons, false);
  syncKind(g, int(RecordKind::Partnership), g.store.partnerships, false);
  syncKind(g, int(RecordKind::Parenthood), g.store.parenthoods, false);
  syncKind(g, int(RecordKind::Comment), g.store.comments, false);
  syncKind(g, int(RecordKind::Line), g.store.lines, false);
}

void SpatialIndex::collect(int kind, const Box& a, std::vector<int>& out) const {
  const KindState& k = kinds_[kind];
  for (int slot : k.large) {
    const SlotEntry& s = k.entries[std::size_t(slot - 1)];
    if (s.place == Place::Everywhere ||
        (s.box.r >= a.l && s.box.l <= a.r && s.box.b >= a.t && s.box.t <= a.b))
      out.push_back(slot);
  }
}

void SpatialIndex::query(const Genogram& g, const QRectF& area, SpatialHits& out, unsigned kinds) {
  std::vector<int>* lists[5] = {&out.persons, &out.partnerships, &out.parenthoods, &out.comments,
                                &out.lines};
  for (std::vector<int>* l : lists) l->clear();
  if (!enabled_) {
    const int counts[5] = {g.PersonCount(), g.PartnershipCount(), g.ParenthoodCount(),
                           g.CommentCount(), g.LineCount()};
    for (int k = 0; k < 5; ++k)
      if (kinds & (1u << k))
        for (int s = 1; s <= counts[k]; ++s) lists[k]->push_back(s);
    return;
  }
  sync(g);
  const QRectF n = area.normalized();
  const Box a{n.left(), n.top(), n.right(), n.bottom()};
  for (int k = 0; k < 5; ++k)
    if (kinds & (1u << k)) collect(k, a, *lists[k]);
  auto visit = [&](std::int32_t cx, std::int32_t cy, const std::vector<CellEntry>& v,
                   std::int32_t qx0, std::int32_t qy0) {
    for (const CellEntry& c : v) {
      if (!(kinds & (1u << c.kind))) continue;
      const SlotEntry& s = kinds_[c.kind].entries[std::size_t(c.slot - 1)];
      // A record spanning several cells is reported from the first cell the
      // area and the record share.
      if (cx != std::max(s.cx0, qx0) || cy != std::max(s.cy0, qy0)) continue;
      if (s.box.r >= a.l && s.box.l <= a.r && s.box.b >= a.t && s.box.t <= a.b)
        lists[c.kind]->push_back(c.slot);
    }
  };
  const double ql = std::clamp(a.l, -kMaxCoord, kMaxCoord), qr = std::clamp(a.r, -kMaxCoord, kMaxCoord);
  const double qt = std::clamp(a.t, -kMaxCoord, kMaxCoord), qb = std::clamp(a.b, -kMaxCoord, kMaxCoord);
  const std::int32_t qx0 = cellOf(ql), qx1 = cellOf(qr), qy0 = cellOf(qt), qy1 = cellOf(qb);
  const double span = (double(qx1) - qx0 + 1) * (double(qy1) - qy0 + 1);
  if (span > double(cells_.size())) {
    for (const auto& [key, v] : cells_) {
      const std::int32_t cx = std::int32_t(std::uint32_t(key >> 32)),
                         cy = std::int32_t(std::uint32_t(key & 0xffffffffu));
      if (cx < qx0 || cx > qx1 || cy < qy0 || cy > qy1) continue;
      visit(cx, cy, v, qx0, qy0);
    }
  } else {
    for (std::int32_t cx = qx0; cx <= qx1; ++cx)
      for (std::int32_t cy = qy0; cy <= qy1; ++cy) {
        auto it = cells_.find(cellKey(cx, cy));
        if (it != cells_.end()) visit(cx, cy, it->second, qx0, qy0);
      }
  }
  for (std::vector<int>* l : lists) std::sort(l->begin(), l->end());
}

std::vector<int> SpatialIndex::query(const Genogram& g, RecordKind kind, const QRectF& area) {
  SpatialHits hits;
  query(g, area, hits, 1u << int(kind));
  switch (kind) {
    case RecordKind::Person: return std::move(hits.persons);
    case RecordKind::Partnership: return std::move(hits.partnerships);
    case RecordKind::Parenthood: return std::move(hits.parenthoods);
    case RecordKind::Comment: return std::move(hits.comments);
    case RecordKind::Line: return std::move(hits.lines);
  }
  return {};
}

std::size_t SpatialIndex::bytesHeld() const {
  std::size_t n = cells_.bucket_count() * sizeof(void*);
  for (const auto& [key, v] : cells_) n += sizeof(key) + sizeof(v) + 2 * sizeof(void*) + v.capacity() * sizeof(CellEntry);
  for (const KindState& k : kinds_) n += k.entries.capacity() * sizeof(SlotEntry) + k.large.capacity() * sizeof(int);
  return n;
}
