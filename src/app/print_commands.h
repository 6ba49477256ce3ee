#pragma once
// The print commands of the main window: "&Drucken..." (F5 and the toolbar),
// "&Daten zu Personen drucken", "Drucker &einrichten..." and the page
// preview, and the look for printers when the file menu opens or the
// pointer reaches the toolbar.
#include <QObject>
#include <functional>
#include <optional>

#include "output/printer_choice.h"
#include "output/printing.h"

class frmMain;
class QPrinter;

// The system's printers, or for tests one made-up printer (or none).
PrinterCatalog printerCatalog(std::optional<bool> forcedInstalled);

class PrintCommands : public QObject {
  Q_OBJECT
 public:
  explicit PrintCommands(frmMain& window);

  void MDDrucken_Click();
  void MDDatenZuPersonenDrucken_Click();
  void MDDruckerEinrichten_Click();
  void MDSeitenansicht_Click();
  // "Datei → Exportieren → PDF-Dokument...": the chosen sheets as PDF pages,
  // and the person listing as PDF; neither needs a printer.
  void MDEPdf_Click();
  void MDEPdfDaten_Click();

  // Looks for printers again; the sheets are laid out anew when the printer
  // or its page changed.
  void lookForPrinters();
  // F5 while printing is disabled: looks again, then prints or says that
  // there is no printer.
  void printKey();

  // Tests: answer the sheet dialog, and send the job elsewhere (a PDF file).
  std::function<std::optional<SheetChoice>(const SheetChoice& preselected)> chooseSheets;
  std::function<void(QPrinter&)> preparePrinter;
  // The sheets offered by the last print command.
  SheetChoice lastPreselection{};

 protected:
  bool eventFilter(QObject* o, QEvent* e) override;

 private:
  // Switches the window to six sheets for the duration of a job, and back.
  struct SixSheetView;
  // The sheet dialog (or the tests' answer); nothing when cancelled.
  std::optional<SheetChoice> askSheets(const SheetChoice& preselected);
  // Where a PDF goes; empty when the user cancels.
  QString askPdfPath(const QString& suffix);
  // A printer on the page setup's printer, paper and orientation, named
  // after the document (the tests' hook may send it elsewhere).
  void preparePrinterJob(QPrinter& printer);
  // The chosen sheets as one job on that printer; a failure is reported.
  void printChosenSheets(const SheetChoice& chosen);
  void clearFocus();
  void reportError(const QString& error);
  void tellNoPrinter();
  frmMain& w_;
};

void installPrintCommands(frmMain& window);
