/*
 * Draws one parenthood record: a child line from beside, above or below the child's symbol to the
 * anchor, and an optional comment centred below the anchor. The line starts 300 × size from the
 * child's centre, beside it when child and anchor are within that distance vertically. It then
 * runs vertically to the anchor's height and horizontally to the anchor.
 */
#include <cmath>

#include "document/genogram.h"
#include "render/renderers.h"

void drawParenthood(RenderContext& c, const ParenthoodRecord& e) {
  DrawingSurface& S = c.s;
  const TargetRules& R = c.rules;
  const LayoutSettings& L = c.g.layout;
  const bool dimmed = e.Dimmed.toLong() != 0 || L.ArrowMode == 1;
  const double cx = e.ChildX.toDouble() + R.dx, cy = e.ChildY.toDouble() + R.dy;
  const double sc = e.ChildSize.toDouble();
  const double ax = e.AnchorX.toDouble() + R.dx, ay = e.AnchorY.toDouble() + R.dy;
  const QString kind = e.Kind.toString();

  S.ForeColor = dimmed ? kLightGrey : e.ForeColor.toLong();
  S.DrawWidth = R.penWidth(e.LineWidth);
  QString comment = e.Comment;
  // Kinds not starting with L get a dashed line and their first letter in parentheses before the
  // comment. For example, kind "A…" with comment "x" gives "(A) x".
  if (!kind.startsWith('L')) {
    comment = (QStringLiteral("(") + kind.left(1) + QStringLiteral(") ") + comment).trimmed();
    S.DrawStyle = 2;
  } else {
    S.DrawStyle = 0;
  }

  // Kinds ending in Z draw no line, only the comment.
  if (!kind.endsWith('Z')) {
    double sx, sy;
    if (std::abs(cy - ay) < 300 * sc) {
      sy = cy;
      sx = cx > ax ? cx - 300 * sc : cx + 300 * sc;
    } else if (cy >= ay) {
      sx = cx;
      sy = cy - 300 * sc;
    } else {
      sx = cx;
      sy = cy + 300 * sc;
    }
    StreckeZeichnen(c, sx, sy, sx, ay);
    double ex;
    // With partner lines below, the horizontal stops at the child's x clamped between the two
    // parent x positions instead of at the anchor.
    if (L.PartnerLineBelow != 0) {
      const double px1 = e.ParentX1.toDouble() + R.dx, px2 = e.ParentX2.toDouble() + R.dx;
      ex = std::clamp(sx, std::min(px1, px2), std::max(px1, px2));
    } else {
      ex = ax;
    }
    StreckeZeichnen(c, sx, ay, ex, ay);
  }
  S.DrawStyle = 0;

  const FontSpec& f = L.ParenthoodFont;
  applyFont(S, f, R.fontSize(f.Size, sc / 2 + 0.5), dimmed);
  const QString text = comment.trimmed();
  if ((L.CommentDisplay & 1) && !text.isEmpty()) {
    if (R.labelVisible(cx, ay + 15, S.TextWidth(text), S.TextHeight(text)))
      SchreibZentriert(c, cx, ay + 15, text);
  }
}
