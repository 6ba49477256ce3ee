#pragma once
// Measures a drawing against the rules of a genogram that reads right: each
// count is 0 for a good layout. Used by the tests of the import and of
// "Anordnen", and by the import to tell when the drawing exceeds the sheets.
#include <QString>
#include <QStringList>

#include "commands/arrange/genogram_layout.h"
#include "document/genogram.h"

struct LayoutFaults {
  int mergedBars = 0;            // two couples' child bars run together
  int childrenNotBelow = 0;      // a child level with or above a parent
  int linesThroughSymbols = 0;   // a partnership or child line crosses a third symbol
  int overlappingSymbols = 0;
  int offSheets = 0;             // persons not wholly on the six sheets
  QStringList details;           // one line per fault, for test messages
  int total() const {
    return mergedBars + childrenNotBelow + linesThroughSymbols + overlappingSymbols + offSheets;
  }
};

LayoutFaults checkLayout(const Genogram& g, const SheetPaper& paper = {});
