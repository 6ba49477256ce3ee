/*
 * Draws a partnership's arrow: parallel lines between the two ends, optional heads, severed lines
 * with cross strokes, a circle for concealment, a zigzag for conflict and a centred comment. In
 * ArrowFlags, bit 1 turns the arrow on, bit 2 sets DrawStyle 2 on the lines and bit 4 adds the
 * zigzag. Sizes s1 and s2 set the spacing g and the distance of the line ends from each end point.
 */
#include <QRegularExpression>
#include <cmath>

#include "document/genogram.h"
#include "document/helpers.h"
#include "render/renderers.h"

void drawArrow(RenderContext& c, const PartnershipRecord& p) {
  DrawingSurface& S = c.s;
  const TargetRules& R = c.rules;
  if ((p.ArrowFlags & 1) == 0) return;
  const double x1 = p.X1.toDouble() + R.dx, y1 = p.Y1.toDouble() + R.dy;
  const double x2 = p.X2.toDouble() + R.dx, y2 = p.Y2.toDouble() + R.dy;
  // A zero length would make the direction below divide by zero; non-finite coordinates are
  // refused as well.
  if (x1 == x2 && y1 == y2) return;
  if (!std::isfinite(x1) || !std::isfinite(y1) || !std::isfinite(x2) || !std::isfinite(y2)) return;
  const double s1 = p.Size1.toDouble(), s2 = p.Size2.toDouble();
  const double len = std::hypot(x2 - x1, y2 - y1);
  // (ex, ey) is the unit direction and (nx, ny) its normal: ex=1, ey=0 gives a normal of (0, -1).
  const double ex = (x2 - x1) / len, ey = (y2 - y1) / len;
  const double nx = ey, ny = -ex;
  // Spacing between lines: s1 = s2 = 1 gives g = 60.
  const double g = 30 * (s1 + s2);
  const int pw = R.penWidth(p.ArrowWidth, (s1 + s2) / 2);
  const double hw = R.arrowHalfWidth(pw);
  const bool distant = p.ArrowFlags & 2;
  const bool conflict = p.ArrowFlags & 4;
  const int n = p.ArrowLines;
  const int a1 = p.ArrowHead1, a2 = p.ArrowHead2;
  const bool dimmed = !R.isPrinter() && p.Dimmed.toLong() != 0;
  const qint32 color = dimmed ? kLightGrey : p.ArrowColor.toLong();

  S.ForeColor = color;
  S.DrawWidth = pw;
  S.FillStyle = 1;
  const int sk = p.SeveredKind;

  // Parallel lines.
  for (int i = 0; i < n; ++i) {
    // The offsets are centred on the axis: n=3 and g=60 give 60, 0 and -60.
    const double o = ((n - 1) / 2.0 - i) * g;
    // Each line starts 360·s1 from its end point, plus g more when that end has head kind 1;
    // likewise at the other end with s2.
    const double p1x = x1 + ex * (360 * s1 + g * a1) + nx * o, p1y = y1 + ey * (360 * s1 + g * a1) + ny * o;
    const double p2x = x2 - ex * (360 * s2 + g * a2) + nx * o, p2y = y2 - ey * (360 * s2 + g * a2) + ny * o;
    // A line stays whole when the arrow is not severed, or when SeveredKind is 0 and it is the
    // first line.
    const bool whole = p.ArrowSevered == 0 || (sk == 0 && i == 0);
    S.DrawStyle = distant ? 2 : 0;
    if (whole) {
      StreckeZeichnen(c, p1x, p1y, p2x, p2y);
      S.DrawStyle = 0;
      continue;
    }
    // Each cut end stops d from its end point, leaving a gap of len - 2d = g + 2·hw around the
    // middle.
    const double d = len / 2 - g / 2 - hw;
    StreckeZeichnen(c, p1x, p1y, x1 + ex * d + nx * o, y1 + ey * d + ny * o);
    StreckeZeichnen(c, x2 - ex * d + nx * o, y2 - ey * d + ny * o, p2x, p2y);
    S.DrawStyle = 0;
    const double Ax = x1 + ex * d, Ay = y1 + ey * d;
    const double Bx = x2 - ex * d, By = y2 - ey * d;
    // Cross strokes along the normal run from -2g·sk to +2g: sk=0 gives a one-sided stroke of 2g,
    // sk=1 a centred stroke of 4g.
    S.Line(Ax - 2 * g * sk * nx, Ay - 2 * g * sk * ny, Ax + 2 * g * nx, Ay + 2 * g * ny);
    S.Line(Bx - 2 * g * sk * nx, By - 2 * g * sk * ny, Bx + 2 * g * nx, By + 2 * g * ny);
  }
  S.DrawStyle = 0;

  // Heads.
  const int n2 = conflict ? 3 : n;
  // The heads widen with the number of lines, counted as 3 under conflict. Example: hw=10, n=1 and
  // g=60 give w = 10 + 1.5·30 = 55.
  const double w = hw + (n2 + 0.5) * g / 2;
  // Head kind 1 draws two strokes back from a tip placed 360·s1 along the arrow from the first
  // end.
  if (a1 == 1) {
    const double tx = x1 + ex * 360 * s1, ty = y1 + ey * 360 * s1;
    S.Line(tx, ty, tx + ex * w + nx * w, ty + ey * w + ny * w);
    S.Line(tx, ty, tx + ex * w - nx * w, ty + ey * w - ny * w);
  }
  if (a2 == 1) {
    const double tx = x2 - ex * 360 * s2, ty = y2 - ey * 360 * s2;
    S.Line(tx, ty, tx - ex * w + nx * w, ty - ey * w + ny * w);
    S.Line(tx, ty, tx - ex * w - nx * w, ty - ey * w - ny * w);
  }

  // Concealed: a circle over the gap.
  if (p.Concealed == 1 && p.ArrowSevered == 1) {
    S.FillStyle = 1;
    S.Circle((x1 + x2) / 2, (y1 + y2) / 2, 3 * g);
  }

  // Conflict: zigzag on the centre line.
  if (conflict && g > 0) {
    const double z1x = x1 + ex * (360 * s1 + 50), z1y = y1 + ey * (360 * s1 + 50);
    const double z2x = x2 - ex * (360 * s2 + 50), z2y = y2 - ey * (360 * s2 + 50);
    const double lz = std::hypot(z2x - z1x, z2y - z1y);
    // Bounded, so that a damaged record cannot stall the redraw.
    const int k = int(std::clamp(std::floor(lz / (3 * g)), 1.0, 1e5));
    const double period = lz / k;
    double px = z1x, py = z1y;
    for (int j = 1; j <= k; ++j) {
      // Peaks alternate sides, 3g off the centre line, half a period into each period.
      const double side = (j % 2) ? -1 : 1;
      const double qx = z1x + ex * (j - 0.5) * period + side * 3 * g * nx;
      const double qy = z1y + ey * (j - 0.5) * period + side * 3 * g * ny;
      S.Line(px, py, qx, qy);
      px = qx;
      py = qy;
    }
    S.Line(px, py, z2x, z2y);
  }

  // Comment, centred on the midpoint.
  const QString comment = CommentPart(p.Comment, 2);
  if (comment.isEmpty()) return;
  const FontSpec& f = c.g.layout.PartnershipFont;
  applyFont(S, f, R.fontSize(f.Size, (s1 + s2) / 2), false);
  S.ForeColor = color;
  static const QRegularExpression br(QStringLiteral("<br>"), QRegularExpression::CaseInsensitiveOption);
  const QStringList lines = comment.split(br);
  const int m = int(lines.size());
  // One line height, taken from the whole comment, spaces all of the lines.
  const double h = S.TextHeight(comment + QStringLiteral("abc"));
  for (int i = 1; i <= m; ++i) {
    const QString line = lines[i - 1].trimmed();
    if (line.isEmpty()) continue;
    // The lines are centred vertically on the midpoint: m=3 gives offsets of -1.5h, -0.5h and
    // 0.5h.
    const double cx = (x1 + x2) / 2, cy = (y1 + y2) / 2 + (i - 1 - m / 2.0) * h;
    // Metafile targets draw every line without a visibility test.
    if (!R.isMetafile() && !R.labelVisible(cx, cy, S.TextWidth(line), S.TextHeight(line))) continue;
    SchreibZentriert(c, cx, cy, line);
  }
}
