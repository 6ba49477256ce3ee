#pragma once
// The legend of a printed sheet: a small key of exactly the symbols, lines
// and arrows the printed drawing uses, each drawn by the scene's own
// renderers at legend size beside its meaning in the interface language.
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <QVector>

class DrawingSurface;
class Genogram;
struct TargetRules;
struct ViewState;

enum class LegendItem {
  Man, Woman, Pregnancy, Deceased,
  Married, Partners, Separated, Divorced,
  FosterChild, AdoptiveChild, FraternalTwins, IdenticalTwins,
  Arrow, CloseArrow, VeryCloseArrow, DistantArrow, ConflictArrow, DisturbedArrow, ConcealedArrow,
};

// Corners of the sheet, in the order the settings keep them.
enum class LegendCorner { TopLeft = 0, TopRight = 1, BottomLeft = 2, BottomRight = 3 };

// The items the printed drawing uses (undimmed records, as the arrow mode
// shows them), in legend order.
QVector<LegendItem> legendItems(const Genogram& g);
QString legendText(LegendItem item);

// The legend's size in document units; empty when the drawing uses nothing
// the legend explains.
QSizeF legendSize(const Genogram& g);

// The legend's box on sheet `sheet` (document units of the page) in the
// chosen corner, or in the first other corner where it covers no printed
// person; an empty rectangle when every corner is taken or nothing is used.
// Without `avoidPersons`, the chosen corner (for a page of its own).
QRectF legendBox(const Genogram& g, const ViewState& v, int sheet, LegendCorner corner,
                 bool avoidPersons = true);

// Draws the legend in `box` on a page of the sheets, `width` x `height`
// device pixels, as printSheet draws on it.
void drawLegend(Genogram& g, const ViewState& v, DrawingSurface& s, double width, double height,
                const QRectF& box);

// Draws the legend in `box` on a surface already set up for view `v` (an
// export of the whole drawing), with that target's rules.
void drawLegendOn(Genogram& g, const ViewState& v, DrawingSurface& s, const TargetRules& rules,
                  const QRectF& box);
