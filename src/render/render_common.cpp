/*
 * Builds the rules of each drawing target and the render context, and holds the routines every
 * renderer shares: font setup, centred text and connection segments. windowRules copies the view's
 * scale window and pixel mapping, metafileRules differs only in its target tag, and printerRules
 * maps the sheet's printable area instead. makeContext ties document, view, surface and rules
 * together and starts an empty index of parenthoods by child, which the context fills on first
 * use. SchreibZentriert and StreckeZeichnen consult the rules for culling and white boxes, and
 * restore any surface state they change.
 */
#include "render/render_context.h"

#include <cmath>

#include "document/genogram.h"
#include "strings/date_rules.h"

// The visible rectangle is the view's scale window, and both pixel factors are the view's single
// PixelsPerUnit.
TargetRules windowRules(const ViewState& v) {
  TargetRules r;
  r.target = Target::Window;
  r.viewFactor = v.ViewFactor;
  r.printerScale = v.PrinterScale;
  r.visible = QRectF(v.ScaleLeft, v.ScaleTop, v.ScaleWidth, v.ScaleHeight);
  r.pixel = PixelTransform{v.PixelsPerUnit, v.PixelsPerUnit, v.PixelOffsetX, v.PixelOffsetY};
  return r;
}

// Only the target tag differs, so the window-only steps of drawScene (clearing, sheets, spatial
// culling) are not taken.
TargetRules metafileRules(const ViewState& v) {
  TargetRules r = windowRules(v);
  r.target = Target::Metafile;
  return r;
}

// The offset -L * pixelsPerUnitX puts document x = L at pixel 0: L = 500 and 0.2 pixels per unit
// give an offset of -100. The visible rectangle spans Pw x Ph from (L, 0), and dx, dy are stored
// unchanged for the renderers.
TargetRules printerRules(const ViewState& v, double symbolScale, double pixelsPerUnitX,
                         double pixelsPerUnitY, double dx, double dy) {
  TargetRules r;
  r.target = Target::Printer;
  r.viewFactor = v.ViewFactor;
  r.printerScale = v.PrinterScale;
  const SheetGeometry sg = sheetGeometry(v, symbolScale);
  r.visible = QRectF(sg.L, 0, sg.Pw, sg.Ph);
  r.pixel = PixelTransform{pixelsPerUnitX, pixelsPerUnitY, -sg.L * pixelsPerUnitX, 0};
  r.dx = dx;
  r.dy = dy;
  return r;
}

RenderContext makeContext(Genogram& g, const ViewState& v, DrawingSurface& s,
                          const TargetRules& r) {
  // A zero or negative symbol scale falls back to 1.8; the two last members start the child index
  // empty and unbuilt.
  const double scale = g.SymbolScale.toDouble();
  RenderContext c{g, v, s, r, referenceDate(g.DateItem.Text), scale > 0 ? scale : 1.8, {}, false};
  return c;
}

// The index is built once per context: each parenthood's 1-based slot is appended under its
// child's Id in store order, so a child named by the records in slots 3 and 7 maps to {3, 7}.
// Store changes made later within the same context are not seen.
const QVector<int>& RenderContext::parenthoodsOfChild(qint32 childId) {
  if (!childIndexBuilt_) {
    childIndexBuilt_ = true;
    int slot = 0;
    for (const ParenthoodRecord& e : g.store.parenthoods) childIndex_[e.Child.toLong()] << ++slot;
  }
  // An Id without parenthoods gets a reference to one shared empty vector, so the returned
  // reference stays valid after the call.
  static const QVector<int> none;
  auto it = childIndex_.constFind(childId);
  return it == childIndex_.constEnd() ? none : it.value();
}

void applyFont(DrawingSurface& s, const FontSpec& f, double size, bool dimmed) {
  s.setFontName(f.Name);
  s.FontSize = size;
  s.FontBold = f.Bold != 0;
  s.FontItalic = f.Italic != 0;
  s.FontUnderline = f.Underline != 0;
  s.FontStrikethru = f.Strikethrough != 0;
  s.ForeColor = dimmed ? kLightGrey : f.Color;
}

// x is the centre of the text and y its top; the text starts at x - w / 2.
void SchreibZentriert(RenderContext& c, double x, double y, const QString& text) {
  DrawingSurface& s = c.s;
  const double w = s.TextWidth(text);
  const double h = s.TextHeight(text);
  // On the printer, text is skipped when its centre lies more than half its width beyond either
  // page side, or when y + 22.5 falls outside top - h to bottom - h.
  if (c.rules.isPrinter()) {
    const QRectF& page = c.rules.visible;
    if (x < page.left() - w / 2 || x > page.right() + w / 2 || y + 22.5 < page.top() - h ||
        y + 22.5 > page.bottom() - h)
      return;
  }
  // FillStyle 0 with a white fill makes Box draw a filled white rectangle across the text width
  // from y + 22.5 to y + h - 7.5; fill style and both colours are restored so the caller's state
  // is unchanged.
  if (c.rules.whiteBoxes()) {
    const int fillStyle = s.FillStyle;
    const qint32 fore = s.ForeColor, fill = s.FillColor;
    s.FillStyle = 0;
    s.FillColor = kWhite;
    s.Line(x - w / 2, y + 22.5, x + w / 2, y + h - 7.5, kWhite, LineMode::Box);
    s.FillStyle = fillStyle;
    s.ForeColor = fore;
    s.FillColor = fill;
  }
  s.CurrentX = x - w / 2;
  s.CurrentY = y;
  s.Print(text);
}

void StreckeZeichnen(RenderContext& c, double x1, double y1, double x2, double y2) {
  DrawingSurface& s = c.s;
  // Zero-length and non-finite segments are dropped before any drawing; a solid pen draws the
  // segment in one call.
  if (x1 == x2 && y1 == y2) return;
  if (!std::isfinite(x1) || !std::isfinite(y1) || !std::isfinite(x2) || !std::isfinite(y2)) return;
  if (s.DrawStyle == 0) {
    s.Line(x1, y1, x2, y2);
    return;
  }
  // Order the ends along the dominant axis, then lay 60-unit dashes every 150.
  const bool alongX = std::abs(x2 - x1) > std::abs(y2 - y1);
  // Swapping makes dashes always run from the left or upper end, so the pattern does not depend on
  // the order the ends were given.
  if ((alongX && x2 < x1) || (!alongX && y2 < y1)) {
    std::swap(x1, x2);
    std::swap(y1, y2);
  }
  // len is positive here, as equal ends returned above, so the unit direction (ex, ey) is finite.
  const double len = std::hypot(x2 - x1, y2 - y1);
  const double ex = (x2 - x1) / len, ey = (y2 - y1) / len;
  // Only the part of the segment near the visible area is cut into dashes,
  // keeping the pattern's phase: a segment of any length costs what it shows.
  double t0 = 0, t1 = len;
  // A 1000-unit margin around the visible area; with an empty visible rectangle no clipping is
  // done and the whole segment is dashed.
  const QRectF area = c.rules.visible.adjusted(-1000, -1000, 1000, 1000);
  auto clip = [&](double p, double q) {  // Liang-Barsky on p * t <= q
    // p == 0 means the segment runs parallel to this edge: it survives only on the inner side.
    // Each other call narrows [t0, t1], and t0 > t1 means the segment misses the area.
    if (p == 0) return q >= 0;
    const double r = q / p;
    if (p < 0) t0 = std::max(t0, r);
    else t1 = std::min(t1, r);
    return true;
  };
  if (!area.isEmpty()) {
    if (!clip(-ex, x1 - area.left()) || !clip(ex, area.right() - x1) || !clip(-ey, y1 - area.top()) ||
        !clip(ey, area.bottom() - y1) || t0 > t1)
      return;
  }
  const int style = s.DrawStyle;
  // Each dash is drawn solid; the caller's style is put back after the loop.
  s.DrawStyle = 0;
  // Starting at the multiple of 150 at or below t0 keeps dashes at the positions measured from x1:
  // t0 = 430 starts at 300. t2 is capped at len so the last dash ends at the segment's end.
  for (double t = std::floor(t0 / 150) * 150; t < t1; t += 150) {
    const double t2 = std::min(t + 60, len);
    s.Line(x1 + ex * t, y1 + ey * t, x1 + ex * t2, y1 + ey * t2);
  }
  s.DrawStyle = style;
}
