#pragma once
// The enhanced metafile of a region of the drawing, as the export and the
// copy command make it: the whole scene drawn by `draw`, the window origin at
// the region's top-left corner, and a frame of the region enlarged by the
// correction factor k (the drawing keeps its size).
#include <QByteArray>
#include <QPoint>
#include <QRectF>
#include <QSize>

class Genogram;
struct ViewState;

struct MetafileGeometry {
  QPoint origin;       // logical point at the frame's top-left (window pixels)
  QSize regionPixels;  // the region in logical units, not enlarged
  QSize frame;         // 0.01 mm: the region times k on a 96-dpi screen
};

// region: rx, ry, rw, rh in document units; k from 1 to 4.
MetafileGeometry metafileGeometry(const ViewState& v, const QRectF& region, double k);

// The metafile's bytes. `whiteBackground` (export) covers the region with a
// white rectangle first.
// A non-empty `legend` box (document units) gets the drawing's legend.
QByteArray drawMetafile(Genogram& g, const ViewState& v, const QRectF& region, double k,
                        bool whiteBackground, const QRectF& legend = {});
