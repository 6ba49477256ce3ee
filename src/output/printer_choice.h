#pragma once
// The printer the print commands use while the program runs: its name, the
// paper and the orientation. Chosen in the page setup dialog, never saved;
// the main window lays out its sheets on this paper.
#include <QPageSize>
#include <QString>
#include <QStringList>
#include <QVector>
#include <functional>

class QPrinter;

// One paper of a printer's list: its name and the system's paper number.
struct PaperEntry {
  QString name;
  int id = 0;
  QPageSize size;
};

// Where the installed printers and their papers come from: the printing
// system in the program, a fixed list in tests.
struct PrinterCatalog {
  std::function<QStringList()> printerNames;
  std::function<QString()> defaultPrinter;
  std::function<QVector<PaperEntry>(const QString&)> papers;
  std::function<QPageSize(const QString&)> defaultPaper;

  static PrinterCatalog system();
};

// A paper in twips, turned for landscape (orientation 2).
QSizeF pageTwipsOf(const QPageSize& paper, int orientation);

class PrinterChoice {
 public:
  explicit PrinterChoice(PrinterCatalog catalog = PrinterCatalog::system());

  // Looks for installed printers again: the chosen printer stays while it is
  // installed, otherwise the default printer (or the first) with its default
  // paper is taken. Returns whether any printer is installed.
  bool refresh();
  bool installed() const { return !name_.isEmpty(); }

  const QString& name() const { return name_; }
  const QPageSize& paper() const { return paper_; }
  int orientation() const { return orientation_; }  // 1 portrait, 2 landscape

  // A printer of the catalogue becomes the current one (the orientation stays).
  void setPrinter(const QString& name);
  void setPaper(const QPageSize& paper) { paper_ = paper; }
  void setOrientation(int o) { orientation_ = (o == 2) ? 2 : 1; }

  // The page in twips, turned for landscape.
  QSizeF pageTwips() const;
  // A printer on this printer, paper and orientation, at 600 dpi.
  void applyTo(QPrinter& printer) const;

  const PrinterCatalog& catalog() const { return catalog_; }

 private:
  PrinterCatalog catalog_;
  QString name_;
  QPageSize paper_{QPageSize::A4};
  int orientation_ = 1;
};
