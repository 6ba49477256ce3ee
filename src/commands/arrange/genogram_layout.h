#pragma once
// The genogram layout shared by the GEDCOM import and "Anordnen": rows by
// generation (partners level, every child below its parents, descendants
// moved down after a marriage across generations), an order in each row that
// keeps sibling groups together under their parents and a married child at
// the side of its spouse, positions on the grid, and child bars of
// neighbouring couples at different heights where they would run together.
#include <vector>

// A couple and its children, by person index (0-based). Both partners are
// set; the children in birth order.
struct LayoutFamily {
  int a = -1, b = -1;
  std::vector<int> children;
};

struct LayoutInput {
  int persons = 0;
  std::vector<LayoutFamily> families;
  // Where the persons stand now; used to keep the order of persons that
  // nothing else places (may be empty).
  std::vector<double> x;
  int index = -1;     // the index person, placed first
  double grid = 150;  // positions are multiples of it
  // Partnership lines run between the symbols' centres (else below them).
  bool linesBetween = false;
  // The widest and tallest drawing the sheets hold (0: no bound), between
  // symbol centres; a way of laying out that would be wider is taken only
  // where no other is narrower.
  double widest = 0, tallest = 0;
};

// Distances in document units (twips), as the transfer's layout.
constexpr double kLayoutRowStep = 1800;
constexpr double kLayoutPersonStep = 1500;
constexpr double kLayoutFamilyGap = 600;

struct LayoutResult {
  std::vector<double> x, y;  // symbol centres; the top row at y = kLayoutRowStep
  int rows = 0;
};

LayoutResult layoutGenogram(const LayoutInput& in);

// Paper in twips and the page orientation (1 portrait, 2 landscape).
struct SheetPaper {
  double width = 11909, height = 16834;
  int orientation = 2;
};

// Moves the drawing onto the six sheets (three columns around x = 0, two
// rows below y = 0) at the largest symbol scale up to `scale` (down to the
// smallest scale 0.25), with the index person in the middle column (or as
// near it as the sheets allow where the drawing fits only so). Returns the
// scale; `fits` tells whether the drawing fits at it.
double fitToSheets(std::vector<double>& x, std::vector<double>& y, int index, double scale,
                   const SheetPaper& paper, double grid, bool* fits);

// The widest and tallest distances between symbol centres that the six
// sheets hold at the smallest symbol scale.
double widestOnSheets(const SheetPaper& paper);
double tallestOnSheets(const SheetPaper& paper);
