#pragma once
// Measures a drawing against the rules of a genogram that reads right: each
// count is 0 for a good layout. Used by the tests of the import and of
// "Anordnen", by the import to tell when the drawing exceeds the sheets, and
// by the layout to weigh its own changes.
#include <QString>
#include <QStringList>
#include <vector>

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

// The lines of a drawing as the check sees them.
struct DrawnLines {
  struct Box {
    int id;
    double x0, y0, x1, y1;
  };
  struct Segment {
    double x0, y0, x1, y1;
    int skip1, skip2;  // persons the line belongs to
    int couple, child;  // the partnership's line, or (child >= 0) a child's line
  };
  // A couple's child bar at its height, from the partners to the outermost child.
  struct Bar {
    double y, lo, hi;
    int id, a, b;
  };
  std::vector<Box> boxes;
  std::vector<Segment> segments;
  std::vector<Bar> bars;

  // A couple's partnership line; `children` when child lines hang from it.
  // Partners at (ax, ay) and (bx, by) with symbols of half size `ra`, `rb`.
  void addCouple(int id, int a, double ax, double ay, double ra, int b, double bx, double by, double rb,
                 double anchorX, double anchorY, bool below, bool children);
  // A child's line up to its parents' bar.
  void addChild(int id, double x, double y, double r, double anchorX, double anchorY, double px1, double px2,
                bool below);
};

// A fault between lines: two couples' bars running together, or a
// couple's or a child's line through a person's symbol.
struct LineFault {
  int couple = -1, child = -1;  // the line's couple, or the child whose line it is
  int otherCouple = -1;         // the couple whose bar runs together with it
  int person = -1;              // the person whose symbol the line crosses
};

// Overlapping symbols, bars running together and lines through a third
// symbol; with `details`, one line per fault; `found` lists the faults
// between lines.
void countLineFaults(const DrawnLines& d, LayoutFaults& out, bool details, std::vector<LineFault>* found = nullptr);

LayoutFaults checkLayout(const Genogram& g, const SheetPaper& paper = {});
