/*
 * Draws one partnership record in three parts. First an optional twin fork joining both partners
 * to their shared parents' line. Then the partnership line, straight between the symbols or, with
 * partner lines below, dropping from each symbol and joined at the anchor height, with short child
 * stubs. Last, up to three centred label lines of dates and comment above it. The two pen lambdas
 * switch between the record's own colour and width and the layout's child-line pen. Each dashed
 * step resets DrawStyle to solid. The labels are placed by reading CurrentY after each printed
 * line, so their order matters.
 */
#include <cmath>

#include "document/genogram.h"
#include "document/helpers.h"
#include "render/renderers.h"
#include "strings/date_rules.h"

namespace {

bool isDimmed(const RenderContext& c, const Variant& flag) {
  return flag.toLong() != 0 || c.g.layout.ArrowMode == 1;
}

// Reads the number after the first '#' in the child-count text, clamped to 0..20. For example,
// "002#003" gives 3, and text without '#' gives 0.
int hintedChildren(const Variant& childCounts) {
  const QString t = childCounts.toString();
  const int hash = int(t.indexOf('#'));
  if (hash < 0) return 0;
  return std::clamp(t.mid(hash + 1).toInt(), 0, 20);
}

// The first parenthood (store order) of partner 2 under a partnership that
// partner 1 is also a child of.
const ParenthoodRecord* sharedParenthood(RenderContext& c, qint32 child1, qint32 child2) {
  // Returns null when partner 1 has no parenthood. Otherwise it returns the first of partner 2's
  // parenthoods whose partnership id matches any of partner 1's.
  const auto& store = c.g.store.parenthoods;
  const QVector<int>& first = c.parenthoodsOfChild(child1);
  if (first.isEmpty()) return nullptr;
  for (int slot : c.parenthoodsOfChild(child2)) {
    const ParenthoodRecord& e = store.at(slot);
    for (int f : first)
      if (store.at(f).Partnership.toLong() == e.Partnership.toLong()) return &e;
  }
  return nullptr;
}

}  // namespace

void drawPartnership(RenderContext& c, const PartnershipRecord& p) {
  DrawingSurface& S = c.s;
  const TargetRules& R = c.rules;
  const LayoutSettings& L = c.g.layout;
  const double x1 = p.X1.toDouble() + R.dx, y1 = p.Y1.toDouble() + R.dy;
  const double x2 = p.X2.toDouble() + R.dx, y2 = p.Y2.toDouble() + R.dy;
  const double s1 = p.Size1.toDouble(), s2 = p.Size2.toDouble();
  const double ax = p.AnchorX.toDouble() + R.dx, ay = p.AnchorY.toDouble() + R.dy;
  const QString kind = p.Kind.toString();
  const bool dimmed = isDimmed(c, p.Dimmed);
  const bool below = L.PartnerLineBelow != 0;
  const double m = (x1 + x2) / 2;
  // t1 and t2 are the tops of the two symbols. u is the spacing and length of child stubs; sizes 1
  // and 1 give 150.
  const double t1 = y1 - 300 * s1, t2 = y2 - 300 * s2;
  const double u = 75 * (s1 + s2);

  auto recordPen = [&] {
    S.ForeColor = dimmed ? kLightGrey : p.ForeColor.toLong();
    S.DrawWidth = R.penWidth(p.LineWidth);
  };
  auto childPen = [&] {
    S.ForeColor = dimmed ? kLightGrey : L.DefaultChildLineColor.toLong();
    S.DrawWidth = R.penWidth(L.DefaultChildLineWidth);
  };
  recordPen();
  S.DrawStyle = 0;

  // Twin fork.
  if (kind.endsWith('1') || kind.endsWith('2')) {
    childPen();
    const ParenthoodRecord* e = sharedParenthood(c, p.Person1.toLong(), p.Person2.toLong());
    double apex;
    bool biological = true;
    if (e) {
      apex = e->AnchorY.toDouble() + R.dy;
      double xq;
      if (below) {
        const double px1 = e->ParentX1.toDouble() + R.dx, px2 = e->ParentX2.toDouble() + R.dx;
        xq = std::clamp(m, std::min(px1, px2), std::max(px1, px2));
      } else {
        xq = e->AnchorX.toDouble() + R.dx;
      }
      S.Line(m, apex, xq, apex);
      biological = e->Kind.toString().startsWith('L');
    } else {
      apex = std::min(t1, t2) - 300 * (s1 + s2);
    }
    if (!biological) S.DrawStyle = 2;
    StreckeZeichnen(c, x1, t1, m, apex);
    StreckeZeichnen(c, x2, t2, m, apex);
    S.DrawStyle = 0;
    // Kind ending in 2 adds a bar across the fork legs half-way up, inset by a quarter of the
    // partners' horizontal distance on each side.
    if (kind.endsWith('2'))
      S.Line(x1 + (x2 - x1) / 4, (t1 + apex) / 2, x2 - (x2 - x1) / 4, (t2 + apex) / 2);
    recordPen();
  }
  // Kinds starting with N stop after the fork, with neither line nor labels.
  if (kind.startsWith('N')) return;

  const int n = hintedChildren(p.ChildCounts);
  // Below mode: each partner's line runs from the symbol's bottom down to the anchor height, and
  // the two are joined there. The n stubs are centred on the midpoint; n = 3 and u = 150 give
  // stubs at m − 150, m and m + 150.
  if (below) {
    if (kind.startsWith('P')) S.DrawStyle = 2;
    StreckeZeichnen(c, x1, y1 + 300 * s1, x1, ay);
    StreckeZeichnen(c, x1, ay, x2, ay);
    StreckeZeichnen(c, x2, y2 + 300 * s2, x2, ay);
    S.DrawStyle = 0;
    for (int i = 1; i <= n; ++i) {
      const double xi = m + (i - (n + 1) / 2.0) * u;
      StreckeZeichnen(c, xi, ay, xi, ay + u);
    }
  } else {
    if (kind.startsWith('P')) S.DrawStyle = 2;
    StreckeZeichnen(c, x1, y1, x2, y2);
    S.DrawStyle = 0;
    childPen();
    // The child-count text "000#000" suppresses the line from the partnership's midpoint to the
    // anchor.
    if (p.ChildCounts.toString() != QLatin1String("000#000")) S.Line(m, (y1 + y2) / 2, ax, ay);
    if (n > 0) {
      // A horizontal bar spans from the first to the last stub.
      StreckeZeichnen(c, ax + (1 - (n + 1) / 2.0) * u, ay, ax + (n - (n + 1) / 2.0) * u, ay);
      for (int i = 1; i <= n; ++i) {
        const double xi = ax + (i - (n + 1) / 2.0) * u;
        StreckeZeichnen(c, xi, ay, xi, ay + u);
      }
    }
    recordPen();
  }

  // Labels.
  const FontSpec& f = L.PartnershipFont;
  applyFont(S, f, R.fontSize(f.Size, (s1 + s2) / 2), dimmed);
  const bool years = L.PartnerYearsOnly != 0;
  const QString since = dateForDisplay(p.SinceDate, years);
  QString line1 = since;
  // Kinds starting with E show "o ", the marriage date and, when present, the since-date in
  // parentheses.
  if (kind.startsWith('E')) {
    line1 = QStringLiteral("o ") + dateForDisplay(p.MarriageDate, years);
    if (!since.isEmpty()) line1 += QStringLiteral(" (") + since + QLatin1Char(')');
  }
  QString line2;
  const int sep = int(p.Separation.toLong());
  // With separation date S and divorce date D: separation 1 gives "/ S", or "/ " when S is empty.
  // Separation 2 gives "// D (/ S)", or "// D" when S is empty.
  if (sep > 0) {
    const QString sd = dateForDisplay(p.SeparationDate, years);
    line2 = (sep == 1 || !sd.isEmpty()) ? QStringLiteral("/ ") + sd : sd;
    if (sep == 2) {
      if (!line2.isEmpty()) line2 = QStringLiteral(" (") + line2 + QLatin1Char(')');
      line2 = QStringLiteral("// ") + dateForDisplay(p.DivorceDate, years) + line2;
    }
  }
  const QString line3 = CommentPart(p.Comment, 1);
  const double base = below ? ay : (y1 + y2) / 2;
  const double h = S.TextHeight(QStringLiteral("AgXT"));
  // The first line sits one text height plus 15 × line width above the base. Targets other than
  // metafiles drop all labels when a probe of the comment plus "abc" is not visible there.
  double y0 = base - 15 * p.LineWidth - h;
  if (!R.isMetafile()) {
    const QString probe = line3 + QStringLiteral("abc");
    if (!R.labelVisible(m, y0, S.TextWidth(probe), S.TextHeight(probe))) return;
  }
  const bool dates = L.ShowPartnershipDates != 0;
  const bool comments = L.ShowPartnershipComments != 0;
  // Each further shown line moves the block up by h − 15, since following lines overlap the
  // previous one by 15 units. This keeps the block's bottom in place.
  if (dates && !line2.isEmpty()) y0 -= h - 15;
  if (comments && !line3.isEmpty()) y0 -= h - 15;
  if (dates && !line1.isEmpty()) {
    const QString text = QStringLiteral(" ") + line1;
    SchreibZentriert(c, m, y0, text);
    S.CurrentY = y0 + S.TextHeight(text);
    // For marriages, " o" is printed again transparently, starting R.ringsOffset() widths of "o"
    // left of the text's left edge. Then transparency and CurrentY are restored.
    if (line1.startsWith('o')) {
      const double w = S.TextWidth(text);
      const bool transparent = S.FontTransparent;
      S.FontTransparent = true;
      S.CurrentX = m - w / 2 - R.ringsOffset() * S.TextWidth(QStringLiteral("o"));
      S.CurrentY = y0;
      S.Print(QStringLiteral(" o"));
      S.FontTransparent = transparent;
      S.CurrentY = y0 + S.TextHeight(text);
    }
  } else {
    // Without a first line, CurrentY still advances by one text height, so lines two and three
    // keep their places.
    S.CurrentY = y0 + h;
  }
  if (dates && !line2.isEmpty()) {
    const double yc = S.CurrentY;
    // Lines two and three each start 15 units above the previous line's bottom, read from
    // CurrentY.
    SchreibZentriert(c, m, yc - 15, line2);
    S.CurrentY = yc - 15 + S.TextHeight(line2);
  }
  if (comments && !line3.isEmpty()) {
    const double yc = S.CurrentY;
    SchreibZentriert(c, m, yc - 15, line3);
  }
}
