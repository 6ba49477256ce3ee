#pragma once
// Printing the genogram: which of the six sheets hold persons, the pages of
// a job, and the job itself on a printer (or the preview's printer).
#include <QString>
#include <QVector>
#include <array>
#include <functional>

#include <QSizeF>

#include "render/legend.h"

class DrawingSurface;
class Genogram;
class QPagedPaintDevice;
class QPrinter;
struct ViewState;

// Sheets 1..6 chosen for printing (index 0 is sheet 1).
using SheetChoice = std::array<bool, 6>;

// The sheet (1..6) whose box a person centred at (x, y) selects; 0 for none.
// Persons right of the third column count for it, persons above the upper
// row for that row; left of the first column or below the lower row, none.
int sheetOfPoint(double x, double y, double Pw, double Ph);
// The sheets that hold a person shown undimmed, for sheets of Pw x Ph.
SheetChoice preselectSheets(const Genogram& g, double Pw, double Ph);

// One page of a job: the sheet it shows and whether a page break comes first.
struct PlannedPage {
  int sheet = 0;
  bool newPageBefore = false;
  bool operator==(const PlannedPage&) const = default;
};
// The chosen sheets in sheet order; every page but the first starts with a
// page break.
QVector<PlannedPage> pagePlan(const SheetChoice& chosen);
bool anyChosen(const SheetChoice& chosen);

// Pages carry the imprint unless "nocopyright.txt" lies in the program folder.
bool imprintWanted(const QString& programFolder);

// The six-sheet view of a page of `pageTwips` (turned as it will be printed),
// as the print command lays out the sheets; the document's zoom setting stays.
ViewState sixSheetView(Genogram& g, const QSizeF& pageTwips);

// "Legende drucken" and its corner, as the user's settings keep them.
struct LegendOptions {
  bool print = false;
  LegendCorner corner = LegendCorner::BottomLeft;
};
class SettingsStore;
LegendOptions legendOptions(const SettingsStore& settings);
void storeLegendOptions(SettingsStore& settings, const LegendOptions& options);

// Where the pages of a job go: a printer, or a PDF written by our own
// surface.
class SheetPageTarget {
 public:
  virtual ~SheetPageTarget() = default;
  // The printable area of a page, in device pixels.
  virtual double pageWidth() const = 0;
  virtual double pageHeight() const = 0;
  // Lets `draw` draw on the current page, on a surface in its initial
  // drawing state whose shapes and pens are in device pixels.
  virtual void drawOnPage(const std::function<void(DrawingSurface&)>& draw) = 0;
  // Ends the page and starts the next; false when that failed.
  virtual bool newPage() = 0;
};

// Draws the chosen sheets, one per page, on a page target: the same drawing
// whatever the target. The legend goes on the sheet of the title block
// (sheet 2) or else the first printed one, in a corner free of persons, or
// when none is free on a page of its own.
enum class PagesResult { Done, NoPainter, NoNewPage };
PagesResult paintSheetPages(Genogram& g, const ViewState& v, SheetPageTarget& target,
                            const SheetChoice& chosen, bool imprint,
                            const LegendOptions& legend = {});
// The same through a painter on a paged device (a printer, Qt's PDF writer).
PagesResult paintSheetPages(Genogram& g, const ViewState& v, QPagedPaintDevice& device,
                            const SheetChoice& chosen, bool imprint,
                            const LegendOptions& legend = {});

// Prints the chosen sheets on the printer as one job, each on its own page.
// The view gives the paper (it must be the printer's page) and the zoom of
// the imprint. On a printer error the job is ended, false is returned and
// *error says what went wrong, naming `printerName`, the printer the user
// chose (empty: the printer's own name or output file).
bool printSheets(Genogram& g, const ViewState& v, QPrinter& printer, const QString& printerName,
                 const SheetChoice& chosen, QString* error, const LegendOptions& legend = {});

// The printer a failed job names: the one the user chose. A printer the
// printing system no longer reaches has lost its name in the QPrinter, so
// that is only the fallback (or, for a job into a file, the file).
QString jobPrinterName(const QPrinter& printer, const QString& printerName);
// The message for a print job that failed on the named printer.
QString printErrorMessage(const QString& printerName, const QString& detail);
