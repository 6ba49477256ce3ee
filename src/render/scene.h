#pragma once
// The scene drivers: the whole genogram in its fixed order on the window
// (Zeichnen), on a printer page (PrinterZeichnen) and into a metafile or an
// export file (draw).
#include "render/render_context.h"

class Genogram;

void Zeichnen(Genogram& g, const ViewState& v, DrawingSurface& s);
// The window's scene into its backing image, mapped by the view.
void drawWindowImage(Genogram& g, const ViewState& v, QImage& image);
void draw(Genogram& g, const ViewState& v, DrawingSurface& s);
// One printer page: printable area mapped to the middle sheet of the upper
// row, objects shifted by the sheet offset (dx, dy).
void PrinterZeichnen(Genogram& g, const ViewState& v, DrawingSurface& s, double pixelsPerUnitX,
                     double pixelsPerUnitY, double dx, double dy, bool imprint);

// Sets the surface's scale to the page of a sheet: the sheet's width and
// height from the left edge of the middle column.
void showSheetPage(DrawingSurface& s, const SheetGeometry& sg);

// Prints sheet n (1..6) on a page: the page's printable area, `width` x
// `height` device pixels, shows the sheet's Pw x Ph document units; shapes
// and pens are in the device's pixels. The surface starts in its initial
// drawing state.
void printSheet(Genogram& g, const ViewState& v, DrawingSurface& s, double width, double height,
                int sheet, bool imprint);
// The same through a painter on a paint device.
class QPainter;
class QPaintDevice;
void printSheet(Genogram& g, const ViewState& v, QPainter& painter, QPaintDevice& device, int sheet,
                bool imprint);

// The scene in its fixed order with the given rules.
void drawScene(RenderContext& c);

// "&Alles auswählen" is available exactly when there is a person or a comment.
bool canSelectAll(const Genogram& g);

// Sheet offset of sheet n (1..6).
QPointF sheetOffset(const ViewState& v, double symbolScale, int sheet);
