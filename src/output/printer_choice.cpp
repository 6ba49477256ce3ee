/*
 * Connects the printer choice to Qt's printing system. PrinterCatalog::system supplies the printer
 * and paper lookups as functions. PrinterChoice keeps the chosen name, paper and orientation over
 * that catalogue, and applyTo hands them to a QPrinter before a job.
 */
#include "output/printer_choice.h"

#include <QPageLayout>
#include <QPrinter>
#include <QPrinterInfo>

PrinterCatalog PrinterCatalog::system() {
  PrinterCatalog c;
  c.printerNames = [] { return QPrinterInfo::availablePrinterNames(); };
  c.defaultPrinter = [] { return QPrinterInfo::defaultPrinterName(); };
  c.papers = [](const QString& name) {
    QVector<PaperEntry> out;
    const QPrinterInfo info = QPrinterInfo::printerInfo(name);
    // A name the printing system does not know gives an empty paper list.
    if (info.isNull()) return out;
    for (const QPageSize& s : info.supportedPageSizes())
      out.append(PaperEntry{s.name(), s.windowsId(), s});
    return out;
  };
  c.defaultPaper = [](const QString& name) {
    const QPrinterInfo info = QPrinterInfo::printerInfo(name);
    return info.isNull() ? QPageSize(QPageSize::A4) : info.defaultPageSize();
  };
  return c;
}

PrinterChoice::PrinterChoice(PrinterCatalog catalog) : catalog_(std::move(catalog)) {}

bool PrinterChoice::refresh() {
  const QStringList names = catalog_.printerNames();
  // The current printer keeps its paper while it is still listed. Otherwise the name is cleared
  // first, so installed() turns false when no printer is left.
  if (!name_.isEmpty() && names.contains(name_)) return true;
  name_.clear();
  if (names.isEmpty()) return false;
  const QString def = catalog_.defaultPrinter();
  // The default printer is taken when it is listed, otherwise the first listed one. An invalid
  // default paper falls back to A4.
  name_ = names.contains(def) ? def : names.first();
  const QPageSize p = catalog_.defaultPaper(name_);
  paper_ = p.isValid() ? p : QPageSize(QPageSize::A4);
  return true;
}

void PrinterChoice::setPrinter(const QString& name) {
  // An unlisted name is ignored. The paper is not changed here, so callers set it afterwards, as
  // runPrintCommand does with the printer's default.
  if (name == name_ || !catalog_.printerNames().contains(name)) return;
  name_ = name;
}

QSizeF PrinterChoice::pageTwips() const { return pageTwipsOf(paper_, orientation_); }

QSizeF pageTwipsOf(const QPageSize& paper, int orientation) {
  QSizeF pt = paper.size(QPageSize::Point);
  // A paper without a positive size is measured as A4.
  if (!(pt.width() > 0 && pt.height() > 0)) pt = QPageSize(QPageSize::A4).size(QPageSize::Point);
  // There are 20 twips per point, so A4's 595 x 842 points become 11900 x 16840 twips.
  QSizeF t(pt.width() * 20, pt.height() * 20);
  // Portrait sheets stand upright, landscape ones lie on their side.
  if ((orientation == 2) != (t.width() > t.height())) t.transpose();
  return t;
}

void PrinterChoice::applyTo(QPrinter& printer) const {
  if (!name_.isEmpty()) printer.setPrinterName(name_);
  // Pen widths of the printer are in its pixels, as on a common laser printer.
  printer.setResolution(600);
  printer.setPageSize(paper_);
  printer.setPageOrientation(orientation_ == 2 ? QPageLayout::Landscape : QPageLayout::Portrait);
}
