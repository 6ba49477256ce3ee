#pragma once
// What differs between the three targets a scene is drawn on (window,
// printer page, metafile/export) and which every renderer consults: pen
// widths, font sizes, text backgrounds, culling, sheet offset and the few
// constants of the printer.
#include <QPointF>
#include <QRectF>
#include <algorithm>
#include <cmath>

enum class Target { Window, Printer, Metafile };

// Document units to the target's device pixels.
struct PixelTransform {
  double sx = 1, sy = 1, ox = 0, oy = 0;
  QPointF map(double x, double y) const { return QPointF(sx * x + ox, sy * y + oy); }
  double length(double l) const { return sx * l; }
};

struct TargetRules {
  Target target = Target::Window;
  double viewFactor = 1.5;    // window and metafile scaling
  double printerScale = 1.8;  // printer scaling (the SymbolScale in force)
  double dx = 0, dy = 0;      // sheet offset (printer)
  QRectF visible;             // culling area: the visible window area, or the printer page
  PixelTransform pixel;       // for the device shapes of the person symbol
  bool imprint = true;        // printer: pages carry the imprint
  // Where a person's labels start, in symbol scales: above the centre (plus
  // 15 line widths of the outline on the drawing) and below it. The layout
  // preview's symbols stand bigger and keep their labels further out.
  double labelAbove = 330, labelAboveLineWidths = 15, labelBelow = 390;
  // The layout preview's box is small: labels are moved sideways into
  // `visible` rather than cut at its edges.
  bool labelsInside = false;

  bool isWindow() const { return target == Target::Window; }
  bool isPrinter() const { return target == Target::Printer; }
  bool isMetafile() const { return target == Target::Metafile; }

  // A stored line width w (times the object's size factor) as device pixels.
  int penWidth(double w, double factor = 1) const {
    const double p = isPrinter() ? 3 * printerScale * w * factor / 1.6
                                 : viewFactor * w * factor / 1.5;
    if (!(p >= 1)) return 1;  // also for values read from a damaged file
    return int(std::floor(std::min(p, 1000.0)));
  }
  // A free line's stored width: unscaled on the window and the metafile.
  int freeLineWidth(int w) const {
    return isPrinter() ? penWidth(w) : std::max(1, w);
  }
  // A stored font size (times the object's size factor) as drawn.
  double fontSize(double f, double factor = 1) const {
    return isPrinter() ? f * printerScale / 1.6 * factor : f * viewFactor / 1.5 * factor;
  }
  // Labels above and below the symbol get white boxes on the window and the
  // printer; the metafile writes text on an opaque background instead.
  bool whiteBoxes() const { return !isMetafile(); }
  // The second "o" of the marriage rings, in widths of "o" left of the text.
  double ringsOffset() const { return isPrinter() ? 0.7 : 0.4; }
  // Half pen width of relationship arrows, in document units.
  double arrowHalfWidth(int pw) const { return (isPrinter() ? 3.75 : 7.5) * pw; }
  // Title items that hold their placeholder are shown (grey) only on the window.
  bool showsPlaceholders() const { return isWindow(); }
  bool drawsInfoDot() const { return !isMetafile(); }
  // Dimmed objects are not printed at all.
  bool drawsDimmed() const { return !isPrinter(); }
  // The left edge of a label of width w centred at x.
  double labelLeft(double x, double w) const {
    const double left = x - w / 2;
    if (!labelsInside) return left;
    return std::max(visible.left(), std::min(left, visible.right() - w));
  }
  // Labels are culled against the visible area (window) or the page (printer).
  bool labelVisible(double x, double y, double w, double h) const {
    return !(x < visible.left() - w / 2 || x > visible.right() + w / 2 || y < visible.top() - h ||
             y > visible.bottom());
  }
  // Printer: a label line whose bottom falls below the page is left out.
  bool crossesPageBottom(double top, double h) const {
    return isPrinter() && top + h > visible.bottom();
  }
};
