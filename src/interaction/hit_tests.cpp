/*
 * Decides which document record lies under a canvas point, with one function per record kind. Each
 * function asks the spatial index for the records of its kind whose extent holds the point. It
 * then tests the point against each record's own geometry and stops at the first match, handing
 * the slot and a copy of the record back through hit. Lines, partnership anchors, partnership
 * lines and parenthood stems allow the tolerance t around them, while comments, persons and title
 * items are tested against their boxes. titleItemAt skips the index and checks the four title
 * blocks in a fixed order.
 */
#include "interaction/hit_tests.h"

#include <cmath>

#include "document/spatial_index.h"

namespace {
constexpr double t = kHitTolerance;

// The records of a kind whose extent holds the point, in store order: every
// hit test below is a test of the point against the record's own geometry,
// which lies inside that extent.
std::vector<int> near(const Genogram& g, RecordKind kind, double x, double y) {
  // A zero-size rectangle at the point, so the index returns only records whose extent contains
  // the point itself.
  return g.spatial().query(g, kind, QRectF(x, y, 0, 0));
}

// Hands the slot back unchanged and fills *out only when the caller passed a record to receive it.
template <class R>
int hit(int slot, const R& rec, R* out) {
  if (out) *out = rec;
  return slot;
}

// Picks the axis with the larger extent so the interpolation divides by the longer side. Example:
// segment (0,0)–(1000,100) has |dy| < |dx|, so at x = 500 the line's y is about 50, a click at y =
// 100 is within 60 of it, and 500 lies within 500 of the midpoint, which is a hit.
bool segmentHit(double x, double y, double xk, double yk, double xn, double yn) {
  const double dx = xn - xk, dy = yn - yk;
  if (std::abs(dy) < std::abs(dx)) {
    const double yL = yk + (x - xk) * dy / (dx + 0.01);
    return std::abs(yL - y + 0.01) < t && std::abs(x - (xk + dx / 2)) < std::abs(dx + 0.01) / 2;
  }
  // A zero-length segment (dx = dy = 0) lands here, where the added 0.01 keeps the division
  // finite.
  const double xL = xk + (y - yk) * dx / (dy + 0.01);
  return std::abs(xL - x + 0.01) < t && std::abs(y - (yk + dy / 2)) < std::abs(dy + 0.01) / 2;
}
}  // namespace

int TextFinden(const Genogram& g, double x, double y, CommentRecord* out) {
  // Comments are only hittable while bit 2 of CommentDisplay is set: a value of 1 always returns
  // 0, while 2 or 3 goes on to test.
  if ((g.layout.CommentDisplay & 2) == 0) return 0;
  const auto& cs = g.store.comments;
  const std::vector<int> candidates = near(g, RecordKind::Comment, x, y);
  for (auto it = candidates.rbegin(); it != candidates.rend(); ++it) {
    const int i = *it;
    const CommentRecord& c = cs.at(i);
    const double cx = c.X.toDouble(), cy = c.Y.toDouble();
    // Strict comparisons on all four sides, so a point exactly on a comment's border is not a hit.
    if (cx < x && x < cx + c.Width.toDouble() && cy < y && y < cy + c.Height.toDouble())
      return hit(i, c, out);
  }
  return 0;
}

int LinieFinden(const Genogram& g, double x, double y, LineRecord* out) {
  const auto& ls = g.store.lines;
  for (int i : near(g, RecordKind::Line, x, y)) {
    const auto& pts = ls.at(i).Points;
    // A line with fewer than two points has no segment and can never be hit.
    for (int k = 0; k + 1 < pts.size(); ++k)
      if (segmentHit(x, y, pts[k].x(), pts[k].y(), pts[k + 1].x(), pts[k + 1].y()))
        return hit(i, ls.at(i), out);
  }
  return 0;
}

int KnotenFinden(const Genogram& g, double x, double y, PartnershipRecord* out) {
  const auto& ps = g.store.partnerships;
  for (int i : near(g, RecordKind::Partnership, x, y)) {
    const PartnershipRecord& p = ps.at(i);
    // A square of side 2t around the anchor. Partnerships whose ChildCounts text is exactly
    // "000#000" are skipped even when the point is on their anchor.
    if (std::abs(x - p.AnchorX.toDouble()) < t && std::abs(y - p.AnchorY.toDouble()) < t &&
        p.ChildCounts.toString() != QLatin1String("000#000"))
      return hit(i, p, out);
  }
  return 0;
}

int PersonFinden(const Genogram& g, double x, double y, PersonRecord* out) {
  const auto& ps = g.store.persons;
  const std::vector<int> candidates = near(g, RecordKind::Person, x, y);
  for (auto it = candidates.rbegin(); it != candidates.rend(); ++it) {
    const int i = *it;
    const PersonRecord& p = ps.at(i);
    // The box scales with the person's Size: at Size 1.5 and X = 1000, x must lie strictly between
    // 550 and 1450, and likewise for y.
    if (std::abs(x - p.X) < 300 * p.Size && std::abs(y - p.Y) < 300 * p.Size) return hit(i, p, out);
  }
  return 0;
}

int BeziehungFinden(const Genogram& g, double x, double y, PartnershipRecord* out) {
  const bool below = g.layout.PartnerLineBelow != 0;
  const auto& ps = g.store.partnerships;
  for (int i : near(g, RecordKind::Partnership, x, y)) {
    const PartnershipRecord& p = ps.at(i);
    const double x1 = p.X1.toDouble(), y1 = p.Y1.toDouble(), x2 = p.X2.toDouble(),
                 y2 = p.Y2.toDouble();
    // Kinds whose text begins with 'N' never take the horizontal-bar test below.
    const bool partnership = !p.Kind.toString().startsWith('N');
    // With the partner line drawn below, a partnership is first tested as a horizontal bar at
    // AnchorY spanning X1 to X2.
    if (below && partnership && std::abs(y - p.AnchorY.toDouble()) < t &&
        std::abs(x - (x1 + x2) / 2) < std::abs(x2 - x1) / 2)
      return hit(i, p, out);
    // In that layout the slanted line from (X1,Y1) to (X2,Y2) is tested only when ArrowFlags is
    // non-zero.
    if (below && p.ArrowFlags == 0) continue;
    if (std::abs(y2 - y1) < std::abs(x2 - x1)) {
      // Here |x2 − x1| exceeds |y2 − y1|, so x2 − x1 cannot be zero and needs no offset.
      const double yL = y1 + (x - x1) * (y2 - y1) / (x2 - x1);
      if (std::abs(y - yL) < t && std::abs(x - (x1 + x2) / 2) < std::abs(x2 - x1) / 2)
        return hit(i, p, out);
    } else {
      const double xL = x1 + (y - y1) * (x2 - x1) / (y2 - y1 + 0.01);
      if (std::abs(xL - x + 0.01) < t && std::abs(y - (y1 + y2) / 2) < std::abs(y2 - y1 + 0.01) / 2)
        return hit(i, p, out);
    }
  }
  return 0;
}

int ElternschaftFinden(const Genogram& g, double x, double y, ParenthoodRecord* out) {
  const auto& es = g.store.parenthoods;
  for (int i : near(g, RecordKind::Parenthood, x, y)) {
    const ParenthoodRecord& e = es.at(i);
    const double cx = e.ChildX.toDouble(), cy = e.ChildY.toDouble(), sc = e.ChildSize.toDouble(),
                 by = e.AnchorY.toDouble();
    // h is the distance from the anchor down to the top of the child's symbol, which reaches 300 ×
    // ChildSize above ChildY. Example: ChildY 2000, size 1, AnchorY 1000 gives h = 700, so y must
    // lie strictly between 1000 and 1700, with x within t of ChildX.
    const double h = (cy - 300 * sc) - by;
    if (std::abs(x - cx) < t && std::abs(y - (by + h / 2)) < std::abs(h) / 2) return hit(i, e, out);
  }
  return 0;
}

int titleItemAt(const Genogram& g, double x, double y) {
  // Order decides overlaps: an earlier block in this list wins over a later one covering the same
  // point.
  const TitleBlock* items[] = {&g.Title, &g.Subtitle, &g.DateItem, &g.Author};
  for (int i = 0; i < 4; ++i) {
    const TitleBlock& b = *items[i];
    const double l = b.Left.toDouble(), tp = b.Top.toDouble();
    // Left and top edges are inclusive and right and bottom edges exclusive, unlike the strict
    // comment test above.
    if (l <= x && x < l + b.Width.toDouble() && tp <= y && y < tp + b.Height.toDouble()) return i + 1;
  }
  return 0;
}
