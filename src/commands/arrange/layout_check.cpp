/*
 * Checks a drawn genogram for faults and counts them in a LayoutFaults. checkLayout turns the
 * document's persons, partnerships and parenthoods into DrawnLines: one square box per symbol,
 * line segments as the editor draws them, and one child bar per couple. It widens each bar to
 * reach the couple's children, then passes everything to countLineFaults, which counts overlapping
 * symbols, bars that run together and lines through a third symbol. checkLayout adds the counts
 * that need the records themselves: children not below a parent, and persons off the six sheets.
 * Callers that build DrawnLines themselves can call countLineFaults directly and get the line
 * faults back in `found`.
 */
#include "commands/arrange/layout_check.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <unordered_map>
#include <vector>

namespace {

using Box = DrawnLines::Box;
using Segment = DrawnLines::Segment;

// Liang–Barsky: does the segment enter the open box?
bool crosses(const Segment& s, const Box& b) {
  // The box shrinks by one unit on each side, so a line that only grazes a symbol's edge, such as
  // a child line that ends on it, does not count as crossing it.
  constexpr double inset = 1;
  const double bx0 = b.x0 + inset, by0 = b.y0 + inset, bx1 = b.x1 - inset, by1 = b.y1 - inset;
  // Parameters along the segment, from 0 at (x0, y0) to 1 at (x1, y1). Each side of the box can
  // only raise the entry t0 or lower the exit t1. Example: box 400..600 both ways and segment (0,
  // 500)–(1000, 500) give t0 = 0.401 and t1 = 0.599, so the segment crosses.
  double t0 = 0, t1 = 1;
  const double dx = s.x1 - s.x0, dy = s.y1 - s.y0;
  const double p[4] = {-dx, dx, -dy, dy};
  const double q[4] = {s.x0 - bx0, bx1 - s.x0, s.y0 - by0, by1 - s.y0};
  for (int i = 0; i < 4; ++i) {
    // The segment runs parallel to this side. If it lies outside that side, it can never enter the
    // box.
    if (p[i] == 0) {
      if (q[i] < 0) return false;
      continue;
    }
    const double t = q[i] / p[i];
    if (p[i] < 0)
      t0 = std::max(t0, t);
    else
      t1 = std::min(t1, t);
    // Once entry comes after exit, the segment passes the box by.
    if (t0 > t1) return false;
  }
  return true;
}

QString lineName(const Segment& s) {
  return s.child >= 0 ? QStringLiteral("child line of %1").arg(s.child)
                      : QStringLiteral("partnership %1").arg(s.couple);
}

}  // namespace

void DrawnLines::addCouple(int id, int a, double ax, double ay, double ra, int b, double bx, double by, double rb,
                           double anchorX, double anchorY, bool below, bool children) {
  // With lines below the symbols, each partner gets a drop from the bottom of its symbol to the
  // bar height, and the bar joins the two drops.
  if (below) {
    segments.push_back({ax, ay + ra, ax, anchorY, a, b, id, -1});
    segments.push_back({bx, by + rb, bx, anchorY, a, b, id, -1});
    segments.push_back({ax, anchorY, bx, anchorY, a, b, id, -1});
  } else {
    // With lines between the symbols, the partnership line joins the centres. A couple with
    // children also gets a line from its midpoint down to the anchor.
    segments.push_back({ax, ay, bx, by, a, b, id, -1});
    if (children) segments.push_back({(ax + bx) / 2, (ay + by) / 2, anchorX, anchorY, a, b, id, -1});
  }
  // The bar first spans only the partners. checkLayout widens it to the outermost child.
  bars.push_back({anchorY, std::min(ax, bx), std::max(ax, bx), id, a, b});
}

void DrawnLines::addChild(int id, double x, double y, double r, double anchorX, double anchorY, double px1,
                          double px2, bool below) {
  // The line leaves the symbol at the top, or at the side facing the
  // anchor when the child stands level with the bar.
  double sx = x, sy = y - r;
  // Example with r = 300: a child at y = 3600 and an anchor at y = 3500 are level, so a child
  // right of the anchor leaves from its left side at x − 300.
  if (std::abs(y - anchorY) < r)
    sy = y, sx = x > anchorX ? x - r : x + r;
  else if (y < anchorY)
    sy = y + r;
  // Below mode ends the line at the nearest point of the parents' span. For example, px1 = 1000,
  // px2 = 2500 and a child at x = 3000 give an end at 2500. Otherwise the line ends at the anchor.
  const double ex = below ? std::clamp(sx, std::min(px1, px2), std::max(px1, px2)) : anchorX;
  // The child is both skip ids, so its own line is never counted against its own symbol.
  segments.push_back({sx, sy, sx, anchorY, id, id, -1, id});
  segments.push_back({sx, anchorY, ex, anchorY, id, id, -1, id});
}

void countLineFaults(const DrawnLines& d, LayoutFaults& out, bool details, std::vector<LineFault>* found) {
  // Overlapping symbols.
  std::vector<Box> byX = d.boxes;
  // A sweep in order of left edges: the inner loop stops at the first box starting right of box i.
  // Each overlapping pair is counted once. Boxes that only touch do not count.
  std::sort(byX.begin(), byX.end(), [](const Box& l, const Box& r) { return l.x0 < r.x0; });
  for (std::size_t i = 0; i < byX.size(); ++i)
    for (std::size_t j = i + 1; j < byX.size() && byX[j].x0 < byX[i].x1; ++j)
      if (byX[j].y0 < byX[i].y1 && byX[i].y0 < byX[j].y1) {
        ++out.overlappingSymbols;
        if (details) out.details << QStringLiteral("symbols %1 and %2 overlap").arg(byX[i].id).arg(byX[j].id);
      }

  // Bars of different couples at one height that overlap or touch; two bars
  // of one person may meet at that person's line.
  std::vector<DrawnLines::Bar> list = d.bars;
  // Sorted by height, then left end, so the inner loop only sees bars at nearly the same height
  // (within 1) that start no later than bar i ends.
  std::sort(list.begin(), list.end(), [](const DrawnLines::Bar& l, const DrawnLines::Bar& r) {
    return l.y != r.y ? l.y < r.y : l.lo != r.lo ? l.lo < r.lo : l.id < r.id;
  });
  for (std::size_t i = 0; i < list.size(); ++i)
    for (std::size_t j = i + 1; j < list.size() && std::abs(list[j].y - list[i].y) < 1 && list[j].lo <= list[i].hi;
         ++j) {
      const DrawnLines::Bar &l = list[i], &r = list[j];
      const bool shared = l.a == r.a || l.a == r.b || l.b == r.a || l.b == r.b;
      // Partners' bars that share a person and meet only at an end point, where that person's line
      // comes down, are allowed. Any longer overlap still counts.
      if (shared && r.lo >= l.hi - 1e-6) continue;
      ++out.mergedBars;
      if (found) found->push_back({l.id, -1, r.id, -1});
      if (details) out.details << QStringLiteral("bars of partnerships %1 and %2 run together").arg(l.id).arg(r.id);
    }

  // Lines through the symbol of a third person: the symbols in bands of
  // the tallest one's height, left to right in each band, so that a line
  // looks only at the symbols near it.
  double tallest = 1, widest = 0;
  // Starting at 1 keeps the band division from dividing by zero when there are no symbols.
  for (const Box& b : d.boxes) tallest = std::max(tallest, b.y1 - b.y0), widest = std::max(widest, b.x1 - b.x0);
  // The clamp keeps the conversion to long long defined for huge or infinite coordinates.
  auto band = [&](double y) { return static_cast<long long>(std::clamp(std::floor(y / tallest), -1e15, 1e15)); };
  std::vector<std::pair<long long, Box>> bands;
  bands.reserve(d.boxes.size());
  for (const Box& b : d.boxes) bands.emplace_back(band(b.y0), b);
  auto before = [](const std::pair<long long, Box>& l, const std::pair<long long, Box>& r) {
    return l.first != r.first ? l.first < r.first : l.second.x0 < r.second.x0;
  };
  std::sort(bands.begin(), bands.end(), before);
  for (const Segment& s : d.segments) {
    const double top = std::min(s.y0, s.y1), bottom = std::max(s.y0, s.y1);
    const double left = std::min(s.x0, s.x1), right = std::max(s.x0, s.x1);
    // Band by band, only those that hold symbols.
    const double nowhere = -std::numeric_limits<double>::infinity();
    auto from = [&](long long k, double x) {
      return std::lower_bound(bands.begin(), bands.end(), std::pair{k, Box{0, x, 0, 0, 0}}, before);
    };
    // A box no taller than `tallest` can reach the segment only if its top lies within [top −
    // tallest, bottom]. So the scan starts at that band. Example with tallest 600: a segment
    // spanning y 2100–3600 scans bands 2 through 6.
    for (auto next = from(band(top - tallest), nowhere); next != bands.end() && next->first <= band(bottom);) {
      const long long k = next->first;
      // A box starting left of left − widest ends before the segment begins, so the scan starts
      // there and stops past `right`.
      for (auto it = from(k, left - widest); it != bands.end() && it->first == k && it->second.x0 <= right; ++it) {
        const Box& b = it->second;
        // Boxes in the first and last band can still lie outside the exact height range. The
        // line's own persons are left out.
        if (b.y0 < top - tallest || b.y0 > bottom || b.id == s.skip1 || b.id == s.skip2) continue;
        if (crosses(s, b)) {
          ++out.linesThroughSymbols;
          if (found) found->push_back({s.couple, s.child, -1, b.id});
          if (details) out.details << QStringLiteral("%1 crosses person %2").arg(lineName(s)).arg(b.id);
        }
      }
      // Jumps straight to the next band that holds a symbol instead of stepping through empty
      // ones.
      next = from(k + 1, nowhere);
    }
  }
}

LayoutFaults checkLayout(const Genogram& g, const SheetPaper& paper) {
  LayoutFaults out;
  // Each symbol is a square with half size 300 × Size around the person's position.
  std::unordered_map<qint32, const PersonRecord*> byId;
  DrawnLines lines;
  for (const PersonRecord& p : g.store.persons) {
    byId[p.Id] = &p;
    const double r = 300 * p.Size;
    lines.boxes.push_back({p.Id, p.X - r, p.Y - r, p.X + r, p.Y + r});
  }
  std::unordered_map<qint32, const PartnershipRecord*> couples;
  for (const PartnershipRecord& r : g.store.partnerships) couples[qint32(r.Id.toLong())] = &r;
  const bool below = g.layout.PartnerLineBelow != 0;

  std::unordered_map<qint32, std::size_t> barOf;
  for (const PartnershipRecord& r : g.store.partnerships) {
    // Partnerships whose kind begins with 'N' get neither lines nor a bar. Neither does a
    // partnership with a partner missing.
    if (r.Kind.toString().startsWith(QLatin1Char('N'))) continue;
    const auto a = byId.find(qint32(r.Person1.toLong())), b = byId.find(qint32(r.Person2.toLong()));
    if (a == byId.end() || b == byId.end()) continue;
    const PersonRecord &pa = *a->second, &pb = *b->second;
    // The bar's index is taken before addCouple appends the bar, so it names that couple's bar.
    barOf[qint32(r.Id.toLong())] = lines.bars.size();
    lines.addCouple(int(r.Id.toLong()), pa.Id, pa.X, pa.Y, 300 * pa.Size, pb.Id, pb.X, pb.Y, 300 * pb.Size,
                    r.AnchorX.toDouble(), r.AnchorY.toDouble(), below,
                    r.ChildCounts.toString() != QLatin1String("000#000"));
  }
  // Children level with or above a parent.
  for (const ParenthoodRecord& e : g.store.parenthoods) {
    const auto c = byId.find(qint32(e.Child.toLong()));
    const auto r = couples.find(qint32(e.Partnership.toLong()));
    if (c == byId.end() || r == couples.end()) continue;
    const PersonRecord& child = *c->second;
    for (const Variant& parent : {r->second->Person1, r->second->Person2}) {
      const auto p = byId.find(qint32(parent.toLong()));
      // y grows downward, so a child whose Y is at or above either parent's Y counts once per such
      // parent.
      if (p != byId.end() && child.Y <= p->second->Y) {
        ++out.childrenNotBelow;
        out.details << QStringLiteral("child %1 not below parent %2").arg(child.Id).arg(p->second->Id);
      }
    }
    // The bar is widened for every child, even one whose line is not drawn, before countLineFaults
    // measures the bars.
    auto bar = barOf.find(qint32(e.Partnership.toLong()));
    if (bar != barOf.end()) {
      DrawnLines::Bar& b = lines.bars[bar->second];
      b.lo = std::min(b.lo, child.X);
      b.hi = std::max(b.hi, child.X);
    }
    // Children of parenthoods whose kind ends with 'Z' get no line. They are still counted above
    // and still widen the bar.
    if (e.Kind.toString().endsWith(QLatin1Char('Z'))) continue;
    lines.addChild(child.Id, child.X, child.Y, 300 * child.Size, e.AnchorX.toDouble(), e.AnchorY.toDouble(),
                   e.ParentX1.toDouble(), e.ParentX2.toDouble(), below);
  }
  // Here the details are always collected, so that every fault has its line.
  countLineFaults(lines, out, true);

  // Persons off the six sheets.
  const double scale = g.SymbolScale.toDouble() > 0 ? g.SymbolScale.toDouble() : 1.8;
  // One sheet in drawing units: the paper divided by the symbol scale, with the longer side across
  // in landscape.
  const bool landscape = g.layout.Orientation == 2;
  const double w = (landscape ? std::max(paper.width, paper.height) : std::min(paper.width, paper.height)) / scale;
  const double h = (landscape ? std::min(paper.width, paper.height) : std::max(paper.width, paper.height)) / scale;
  // Three columns centred on x = 0 and two rows below y = 0. Example: A4 landscape at scale 1.8
  // gives w ≈ 9352 and h ≈ 6616, so boxes must lie within x ±14028 and y 0..13232.
  for (const Box& b : lines.boxes)
    if (b.x0 < -1.5 * w || b.x1 > 1.5 * w || b.y0 < 0 || b.y1 > 2 * h) {
      ++out.offSheets;
      out.details << QStringLiteral("person %1 off the sheets").arg(b.id);
    }
  return out;
}
