/*
 * Draws the whole genogram for one target in a fixed layering, and provides the entry points that
 * build the context for window, metafile and printer sheet. drawScene branches on the rules: the
 * printer path draws only undimmed objects in store order with no culling. The window and metafile
 * path draws a light-grey layer first and then undimmed objects in black, and on the window it
 * limits each table to spatial-index hits. The layout's arrow mode chooses which connection layers
 * appear, and both paths reset pen width and style at their end.
 */
#include "render/scene.h"

#include "document/genogram.h"
#include <QPaintDevice>
#include <QPainter>
#include <cmath>

#include "document/spatial_index.h"
#include "render/renderers.h"

namespace {
// Any non-zero value marks a record as dimmed.
bool dimmed(const Variant& v) { return v.toLong() != 0; }

// Every record of a table in store order, or only the given slots (ascending).
template <class R, class F>
void each(const RecordTable<R>& table, const std::vector<int>* only, F&& f) {
  // Without a slot list every record is visited with a 1-based slot, the first record getting 1,
  // the same numbering parenthoodsOfChild uses; otherwise the listed slots are handed to table.at
  // as they stand.
  if (!only) {
    int slot = 0;
    for (const R& r : table) f(++slot, r);
    return;
  }
  for (int slot : *only) f(slot, table.at(slot));
}
}  // namespace

void drawScene(RenderContext& c) {
  Genogram& g = c.g;
  DrawingSurface& S = c.s;
  const TargetRules& R = c.rules;
  // As used below: 3 hides parenthood and partnership lines, 1 draws them all in the grey layer,
  // and 0 hides arrows.
  const int mode = g.layout.ArrowMode;
  S.DrawWidth = 1;
  S.DrawStyle = 0;
  // Text is transparent only on the window; metafile and printer get opaque text backgrounds.
  S.FontTransparent = R.isWindow();

  if (R.isPrinter()) {
    // Only the sheet with zero offset gets the title block.
    if (R.dx == 0 && R.dy == 0) drawTitleBlock(c);
    if (mode != 3) {
      for (const ParenthoodRecord& e : g.store.parenthoods)
        if (!dimmed(e.Dimmed)) drawParenthood(c, e);
      for (const PartnershipRecord& p : g.store.partnerships)
        if (!dimmed(p.Dimmed)) drawPartnership(c, p);
    }
    // The imprint is drawn after the connections and before persons, so symbols cover it.
    drawPrinterImprint(c);
    int slot = 0;
    for (const PersonRecord& p : g.store.persons) {
      ++slot;
      if (!dimmed(p.Dimmed)) drawPersonSymbolAndLabels(c, slot, p);
    }
    for (const PersonRecord& p : g.store.persons)
      if (!dimmed(p.Dimmed)) drawPersonPicture(c, p);
    if (mode != 0)
      for (const PartnershipRecord& p : g.store.partnerships)
        if (!dimmed(p.Dimmed)) drawArrow(c, p);
  } else {
    // The window draws only what can meet its visible area (a few pixels of
    // margin for pens and smoothing); what lies outside would leave no pixel.
    SpatialHits hits;
    // Culling needs the window target, a view factor the index accepts and a finite positive pixel
    // scale, since the margin below divides by it.
    const bool culled = R.isWindow() && SpatialIndex::usableForView(c.v.ViewFactor) &&
                        c.v.PixelsPerUnit > 0 && std::isfinite(c.v.PixelsPerUnit);
    if (culled) {
      // Four pixels in document units: 0.5 pixels per unit gives a margin of 8 units.
      const double margin = 4 / c.v.PixelsPerUnit;
      g.spatial().query(g, R.visible.adjusted(-margin, -margin, margin, margin), hits);
    }
    // A null list makes each visit the whole table, as on the metafile.
    const std::vector<int>* persons = culled ? &hits.persons : nullptr;
    const std::vector<int>* partnerships = culled ? &hits.partnerships : nullptr;
    const std::vector<int>* parenthoods = culled ? &hits.parenthoods : nullptr;
    // Only the window is cleared, and sheet outlines appear only when a printer is installed.
    if (R.isWindow()) {
      S.Cls();
      if (c.v.PrinterInstalled) drawSheets(c);
    }
    drawTitleBlock(c);
    // Dimmed objects are drawn first in light grey so the black layer drawn after covers them
    // where they overlap.
    S.ForeColor = kLightGrey;
    if (mode != 3) {
      each(g.store.parenthoods, parenthoods, [&](int, const ParenthoodRecord& e) {
        if (dimmed(e.Dimmed) || mode == 1) drawParenthood(c, e);
      });
      each(g.store.partnerships, partnerships, [&](int, const PartnershipRecord& p) {
        if (dimmed(p.Dimmed) || mode == 1) drawPartnership(c, p);
      });
    }
    each(g.store.persons, persons, [&](int slot, const PersonRecord& p) {
      if (dimmed(p.Dimmed)) drawPersonSymbolAndLabels(c, slot, p);
    });
    S.ForeColor = kBlack;
    // In mode 1 every connection was drawn in the grey layer, so the black pass skips them.
    if (mode != 3 && mode != 1) {
      each(g.store.parenthoods, parenthoods, [&](int, const ParenthoodRecord& e) {
        if (!dimmed(e.Dimmed)) drawParenthood(c, e);
      });
      each(g.store.partnerships, partnerships, [&](int, const PartnershipRecord& p) {
        if (!dimmed(p.Dimmed)) drawPartnership(c, p);
      });
    }
    each(g.store.persons, persons, [&](int slot, const PersonRecord& p) {
      if (!dimmed(p.Dimmed)) drawPersonSymbolAndLabels(c, slot, p);
    });
    each(g.store.persons, persons, [&](int, const PersonRecord& p) {
      if (!dimmed(p.Dimmed)) drawPersonPicture(c, p);
    });
    // Here arrows are drawn for every partnership, dimmed or not; the printer path draws only
    // undimmed ones.
    if (mode != 0)
      each(g.store.partnerships, partnerships,
           [&](int, const PartnershipRecord& p) { drawArrow(c, p); });
    each(g.store.lines, culled ? &hits.lines : nullptr,
         [&](int, const LineRecord& l) { drawFreeLine(c, l); });
    // Comments appear only when bit 2 of CommentDisplay is set.
    if (g.layout.CommentDisplay & 2)
      each(g.store.comments, culled ? &hits.comments : nullptr,
           [&](int, const CommentRecord& k) { drawComment(c, k); });
    S.DrawWidth = 1;
    S.DrawStyle = 0;
    // The return keeps the lines and comments below for the printer path only.
    return;
  }
  for (const LineRecord& l : g.store.lines) drawFreeLine(c, l);
  if (g.layout.CommentDisplay & 2)
    for (const CommentRecord& k : g.store.comments) drawComment(c, k);
  S.DrawWidth = 1;
  S.DrawStyle = 0;
}

void Zeichnen(Genogram& g, const ViewState& v, DrawingSurface& s) {
  RenderContext c = makeContext(g, v, s, windowRules(v));
  drawScene(c);
}

void draw(Genogram& g, const ViewState& v, DrawingSurface& s) {
  RenderContext c = makeContext(g, v, s, metafileRules(v));
  drawScene(c);
}

void PrinterZeichnen(Genogram& g, const ViewState& v, DrawingSurface& s, double pixelsPerUnitX,
                     double pixelsPerUnitY, double dx, double dy, bool imprint) {
  // The same 1.8 fallback as makeContext, so sheet geometry and context agree on the scale.
  const double scale = g.SymbolScale.toDouble() > 0 ? g.SymbolScale.toDouble() : 1.8;
  TargetRules r = printerRules(v, scale, pixelsPerUnitX, pixelsPerUnitY, dx, dy);
  r.imprint = imprint;
  RenderContext c = makeContext(g, v, s, r);
  drawScene(c);
}

void showSheetPage(DrawingSurface& s, const SheetGeometry& sg) {
  s.ScaleLeft = sg.L;
  s.ScaleTop = 0;
  s.ScaleWidth = sg.Pw;
  s.ScaleHeight = sg.Ph;
}

void printSheet(Genogram& g, const ViewState& v, DrawingSurface& s, double width, double height,
                int sheet, bool imprint) {
  // Pixels per unit are the device size over the sheet size: 2400 pixels across a Pw of 12000
  // units gives 0.2.
  const double scale = g.SymbolScale.toDouble() > 0 ? g.SymbolScale.toDouble() : 1.8;
  const SheetGeometry sg = sheetGeometry(v, scale);
  showSheetPage(s, sg);
  // Printed text gets an opaque background.
  s.FontTransparent = false;
  const QPointF offset = sheetOffset(v, scale, sheet);
  PrinterZeichnen(g, v, s, width / sg.Pw, height / sg.Ph, offset.x(), offset.y(), imprint);
}

void printSheet(Genogram& g, const ViewState& v, QPainter& painter, QPaintDevice& device, int sheet,
                bool imprint) {
  PainterSurface s(&painter, &device, false, 1.0);
  printSheet(g, v, s, device.width(), device.height(), sheet, imprint);
}

bool canSelectAll(const Genogram& g) { return g.PersonCount() > 0 || g.CommentCount() > 0; }

QPointF sheetOffset(const ViewState& v, double symbolScale, int sheet) {
  const SheetGeometry sg = sheetGeometry(v, symbolScale);
  // Sheets are numbered row by row in three columns: sheet 1 gives (Pw, 0), sheet 2 gives (0, 0)
  // and sheet 5 gives (0, -Ph). Only sheet 2 has zero offset and so carries the title block.
  const int col = (sheet - 1) % 3, row = (sheet - 1) / 3;
  return QPointF((1 - col) * sg.Pw, -row * sg.Ph);
}

// The surface's scale window is set from the view before drawing, so document coordinates map onto
// the image as on screen.
void drawWindowImage(Genogram& g, const ViewState& v, QImage& image) {
  QPainter p(&image);
  PainterSurface s(&p, &image, true, 1.0);
  s.ScaleLeft = v.ScaleLeft;
  s.ScaleTop = v.ScaleTop;
  s.ScaleWidth = v.ScaleWidth;
  s.ScaleHeight = v.ScaleHeight;
  Zeichnen(g, v, s);
}
