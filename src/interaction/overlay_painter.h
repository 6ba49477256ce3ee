#pragma once
// Paints the focus markers over whatever the canvas shows, in pixels of the
// view; the scene underneath is never changed. The person marker darkens
// what lies below it (destination AND NOT pen).
#include <QPainter>

#include "document/selection_state.h"
#include "render/view_state.h"

void paintOverlay(QPainter& p, const OverlayMarkers& m, const ViewState& v);
