#pragma once
// The whole drawing as the metafile scene driver draws it (no sheets, no
// title placeholders) into a PNG, PDF, SVG or EMF file, without a window.
#include <QByteArray>
#include <QRectF>
#include <QSize>
#include <QString>
#include <optional>

#include "render/legend.h"

class QPaintDevice;

class Genogram;
struct ViewState;

// Writes the drawing to `path`; the extension (.png, .pdf, .svg, .emf) picks the
// format. With `legend`, the drawing's legend stands beside it, above or
// below at the side of that corner, never over a person. On failure returns
// false with a message in *error.
bool exportDrawing(Genogram& g, const QString& path, QString* error,
                   std::optional<LegendCorner> legend = std::nullopt);

// The area the drawing covers, in document units, at the export zoom, and
// the view that shows exactly that area.
QRectF drawingBounds(Genogram& g);
ViewState exportView(Genogram& g, const QRectF& area);
// Draws the scene of view `v` with the metafile rules onto a paint device
// (SVG, PDF, image), on white when `white`, with the legend in a non-empty
// `legend` box; false when painting fails.
bool drawOnDevice(Genogram& g, const ViewState& v, QPaintDevice* device, bool white,
                  const QRectF& legend = {});
// The scene of view `v` as an SVG document of `size` pixels (96 dpi), on
// white, with the legend in a non-empty `legend` box.
QByteArray drawSvg(Genogram& g, const ViewState& v, QSize size, const QRectF& legend = {});
