#pragma once
// "Anordnen": the genogram layout of the import applied to a drawing, to
// all of it or to the persons inside a selection rectangle. Every record,
// colour and text stays; only positions (and, for the whole drawing, the
// symbol scale that makes it fit the six sheets) change.
#include <QRectF>

#include "commands/arrange/genogram_layout.h"
#include "document/genogram.h"

struct ArrangeOutcome {
  int persons = 0;   // persons laid out
  bool fits = true;  // the whole drawing fits the six sheets
};

// `within`, when given, limits the layout to the persons whose centre lies
// inside it; they keep the middle of where they stood. The caller opens the
// undo step.
ArrangeOutcome arrangeDrawing(Genogram& g, const QRectF* within = nullptr, const SheetPaper& paper = {});
