#pragma once
// What one renderer call needs: the document, the view, the surface and the
// rules of the target, and the values a scene computes once.
#include <QDate>
#include <QHash>
#include <QString>
#include <QVector>

#include "render/drawing_surface.h"
#include "render/target_rules.h"
#include "render/view_state.h"

class Genogram;
struct FontSpec;
struct PersonRecord;
struct PartnershipRecord;
struct ParenthoodRecord;
struct CommentRecord;
struct LineRecord;

struct RenderContext {
  Genogram& g;
  const ViewState& v;
  DrawingSurface& s;
  TargetRules rules;
  QDate reference;  // reference date for ages and the deceased test
  double symbolScale = 1.8;

  // Parenthood slots by child Id, built on first use within one scene.
  const QVector<int>& parenthoodsOfChild(qint32 childId);

  // (internal)
  QHash<qint32, QVector<int>> childIndex_;
  bool childIndexBuilt_ = false;
};

// Rules of the three targets for the current view.
TargetRules windowRules(const ViewState& v);
TargetRules metafileRules(const ViewState& v);
// Printer page: pixel transform of the printable area and the sheet offset.
TargetRules printerRules(const ViewState& v, double symbolScale, double pixelsPerUnitX,
                         double pixelsPerUnitY, double dx, double dy);

RenderContext makeContext(Genogram& g, const ViewState& v, DrawingSurface& s, const TargetRules& r);

// Sets the surface font from a FontSpec at the given drawn size; the colour
// becomes ForeColor (light grey when dimmed).
void applyFont(DrawingSurface& s, const FontSpec& f, double size, bool dimmed);

// Centred text on a white box (window), a page-culled one (printer), or on
// the opaque text background (metafile).
void SchreibZentriert(RenderContext& c, double x, double y, const QString& text);
// A connection segment, solid or as 60-unit dashes every 150 units.
void StreckeZeichnen(RenderContext& c, double x1, double y1, double x2, double y2);

// The metafile twins of the two shared routines.
inline void drawSchreibZentriert(RenderContext& c, double x, double y, const QString& text) {
  SchreibZentriert(c, x, y, text);
}
inline void drawStreckeZeichnen(RenderContext& c, double x1, double y1, double x2, double y2) {
  StreckeZeichnen(c, x1, y1, x2, y2);
}
