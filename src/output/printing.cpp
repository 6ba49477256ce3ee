/*
 * Plans and carries out the printing of the six sheets. preselectSheets maps undimmed persons to
 * sheet boxes, and pagePlan turns the choice into pages. paintSheetPages draws each page through a
 * SheetPageTarget and adds the legend, either on its sheet or on a page of its own after the
 * sheets. printSheets wraps this in a QPrinter job and turns a failed result or printer state into
 * a message.
 */
#include "output/printing.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QPainter>
#include <QPrinter>

#include "document/genogram.h"
#include "platform/settings_store.h"
#include "render/drawing_surface.h"
#include "render/scene.h"
#include "render/view_state.h"

// Columns split at x = -0.5 Pw and 0.5 Pw. Rows split at y = Ph: y up to Ph gives sheets 1 to 3,
// and larger y gives 4 to 6. Example with Pw = Ph = 100: (60, 150) gives 1 + 1 + 1 + 3 = 6, and x
// = -200 gives 0. A point exactly on a split goes to the lower-numbered sheet.
int sheetOfPoint(double x, double y, double Pw, double Ph) {
  if (!(x > -1.5 * Pw && y < 2 * Ph)) return 0;
  return 1 + (x > -0.5 * Pw ? 1 : 0) + (x > 0.5 * Pw ? 1 : 0) + (y > Ph ? 3 : 0);
}

SheetChoice preselectSheets(const Genogram& g, double Pw, double Ph) {
  SheetChoice chosen{};
  for (const PersonRecord& p : g.store.persons) {
    // A person with any nonzero Dimmed value selects no sheet.
    if (p.Dimmed.toLong() != 0) continue;
    const int n = sheetOfPoint(p.X, p.Y, Pw, Ph);
    if (n > 0) chosen[size_t(n - 1)] = true;
  }
  return chosen;
}

QVector<PlannedPage> pagePlan(const SheetChoice& chosen) {
  QVector<PlannedPage> pages;
  for (int n = 1; n <= 6; ++n)
    if (chosen[size_t(n - 1)]) pages.append(PlannedPage{n, !pages.isEmpty()});
  return pages;
}

bool anyChosen(const SheetChoice& chosen) {
  for (bool b : chosen)
    if (b) return true;
  return false;
}

bool imprintWanted(const QString& programFolder) {
  // The imprint is left off only when the file exists in the program folder.
  return !QFileInfo::exists(QDir(programFolder).filePath(QStringLiteral("nocopyright.txt")));
}

QString printErrorMessage(const QString& printerName, const QString& detail) {
  QString text = QCoreApplication::translate("Printing",
                                             "Der Druckauftrag an den Drucker \"%1\" ist "
                                             "fehlgeschlagen und wurde abgebrochen.")
                     .arg(printerName);
  // Any detail goes on its own line below the general message.
  if (!detail.isEmpty()) text += QLatin1Char('\n') + detail;
  return text;
}

ViewState sixSheetView(Genogram& g, const QSizeF& pageTwips) {
  ViewState v;
  v.PrinterInstalled = true;
  v.PaperWidth = pageTwips.width();
  v.PaperHeight = pageTwips.height();
  // The zoom setting is replaced only for the AnsichtSkalieren call and then put back, so the
  // document keeps its own zoom.
  const Variant zoom = g.ZoomSetting;
  g.ZoomSetting = Variant::string(QStringLiteral("Sechs Seiten"));
  AnsichtSkalieren(g, v, WindowMetrics{});
  g.ZoomSetting = zoom;
  return v;
}

LegendOptions legendOptions(const SettingsStore& settings) {
  LegendOptions o;
  // Only the exact value "1" turns legend printing on.
  o.print = settings.value(QStringLiteral("Legende"), QStringLiteral("Drucken")) == QLatin1String("1");
  bool ok = false;
  const int corner = settings.value(QStringLiteral("Legende"), QStringLiteral("Ecke")).toInt(&ok);
  // A corner that is not a number or lies outside 0..3 keeps the default BottomLeft.
  if (ok && corner >= 0 && corner <= 3) o.corner = LegendCorner(corner);
  return o;
}

void storeLegendOptions(SettingsStore& settings, const LegendOptions& options) {
  settings.setValue(QStringLiteral("Legende"), QStringLiteral("Drucken"),
                    options.print ? QStringLiteral("1") : QStringLiteral("0"));
  settings.setValue(QStringLiteral("Legende"), QStringLiteral("Ecke"),
                    QString::number(int(options.corner)));
}

PagesResult paintSheetPages(Genogram& g, const ViewState& v, SheetPageTarget& target,
                            const SheetChoice& chosen, bool imprint, const LegendOptions& legend) {
  const QVector<PlannedPage> pages = pagePlan(chosen);
  int legendSheet = 0;
  QRectF box;
  bool ownPage = false;
  // The legend is placed only when asked for, when some page is printed and when legendItems has
  // entries. Sheet 2 is preferred if it is chosen, otherwise the first planned sheet. If legendBox
  // finds no place on that sheet (an empty box), the box it gives for a separate page is used
  // instead.
  if (legend.print && !pages.isEmpty() && !legendItems(g).isEmpty()) {
    legendSheet = chosen[1] ? 2 : pages.first().sheet;
    box = legendBox(g, v, legendSheet, legend.corner, true);
    if (box.isEmpty()) {
      ownPage = true;
      box = legendBox(g, v, legendSheet, legend.corner, false);
    }
  }
  // The page size is read once and shared by every drawing of the job.
  const double w = target.pageWidth(), h = target.pageHeight();
  auto drawLegendPage = [&] {
    target.drawOnPage([&](DrawingSurface& s) { drawLegend(g, v, s, w, h, box); });
  };
  for (const PlannedPage& page : pages) {
    // A failed page break stops the job with NoNewPage, and no further sheet or legend is drawn.
    if (page.newPageBefore && !target.newPage()) return PagesResult::NoNewPage;
    target.drawOnPage([&](DrawingSurface& s) { printSheet(g, v, s, w, h, page.sheet, imprint); });
    // The legend is drawn after its sheet on the same page, so it lies over the sheet's drawing.
    if (page.sheet == legendSheet && !ownPage) drawLegendPage();
  }
  // A legend with a page of its own comes after all sheets, behind one more page break.
  if (ownPage) {
    if (!target.newPage()) return PagesResult::NoNewPage;
    drawLegendPage();
  }
  return PagesResult::Done;
}

namespace {

// A painter on a paged device: each drawing gets a surface of its own, in
// a saved painter state.
class PainterPages final : public SheetPageTarget {
 public:
  PainterPages(QPainter& painter, QPagedPaintDevice& device) : painter_(painter), device_(device) {}
  double pageWidth() const override { return device_.width(); }
  double pageHeight() const override { return device_.height(); }
  void drawOnPage(const std::function<void(DrawingSurface&)>& draw) override {
    // Saving and restoring around each drawing gives every call a fresh painter state. The surface
    // is destroyed inside the block, before the state is restored.
    painter_.save();
    {
      PainterSurface s(&painter_, &device_, false, 1.0);
      draw(s);
    }
    painter_.restore();
  }
  bool newPage() override { return device_.newPage(); }

 private:
  QPainter& painter_;
  QPagedPaintDevice& device_;
};

}  // namespace

PagesResult paintSheetPages(Genogram& g, const ViewState& v, QPagedPaintDevice& device,
                            const SheetChoice& chosen, bool imprint, const LegendOptions& legend) {
  QPainter painter;
  // If the painter cannot begin on the device, nothing is drawn. Otherwise end() finishes the job
  // whatever the result.
  if (!painter.begin(&device)) return PagesResult::NoPainter;
  PainterPages target(painter, device);
  const PagesResult result = paintSheetPages(g, v, target, chosen, imprint, legend);
  painter.end();
  return result;
}

QString jobPrinterName(const QPrinter& printer, const QString& printerName) {
  // The user's choice comes first, then the QPrinter's output file if one is set, else its printer
  // name.
  if (!printerName.isEmpty()) return printerName;
  return printer.outputFileName().isEmpty() ? printer.printerName() : printer.outputFileName();
}

bool printSheets(Genogram& g, const ViewState& v, QPrinter& printer, const QString& printerName,
                 const SheetChoice& chosen, QString* error, const LegendOptions& legend) {
  const QVector<PlannedPage> pages = pagePlan(chosen);
  // An empty choice opens no job and counts as success.
  if (pages.isEmpty()) return true;
  const QString name = jobPrinterName(printer, printerName);
  const PagesResult result = paintSheetPages(g, v, printer, chosen, imprintWanted(g.programFolder), legend);
  if (result != PagesResult::Done) {
    if (error)
      *error = printErrorMessage(
          name, result == PagesResult::NoPainter
                    ? QCoreApplication::translate("Printing", "Der Drucker nimmt keinen Auftrag an.")
                    : QCoreApplication::translate("Printing", "Eine neue Seite war nicht möglich."));
    return false;
  }
  // Painting can finish while the printer still reports Error or Aborted. That gives the message
  // without a detail line.
  if (printer.printerState() == QPrinter::Error || printer.printerState() == QPrinter::Aborted) {
    if (error) *error = printErrorMessage(name, {});
    return false;
  }
  return true;
}
