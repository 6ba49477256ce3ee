/*
 * Runs the command-line print job. runPrintCommand reads the arguments, opens the document, picks
 * a printer from the installed ones and prints the chosen sheets through printSheets, writing
 * messages to the two streams. The order matters: the language is set while the arguments are
 * read, the layout is initialised before the file is opened, and the printer, paper and
 * orientation are set before the six-sheet view is computed, because the sheets are laid out on
 * that page. Without --sheets, the sheets holding undimmed persons are taken.
 */
#include "output/print_cli.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QPrinter>

#include "document/genogram.h"
#include "files/document_file.h"
#include "files/encrypted_document.h"
#include "files/layout_config.h"
#include "output/printer_choice.h"
#include "output/printing.h"
#include "platform/paths.h"
#include "platform/prompts.h"
#include "render/view_state.h"
#include "strings/language.h"

bool isPrintCommand(const QStringList& args) { return args.contains(QStringLiteral("--print")); }

// The choice is built in a local array and copied out only on success, so *chosen stays as it was
// when any part fails. Example: " 2, 5,,2" splits into " 2", " 5" and "2" (the empty piece is
// skipped), so sheets 2 and 5 are chosen and the repeated 2 does no harm. "0", "7" or "x" gives
// false.
bool parseSheetList(const QString& text, std::array<bool, 6>* chosen) {
  std::array<bool, 6> out{};
  const QStringList parts = text.split(QLatin1Char(','), Qt::SkipEmptyParts);
  if (parts.isEmpty()) return false;
  for (const QString& part : parts) {
    bool ok = false;
    const int n = part.trimmed().toInt(&ok);
    if (!ok || n < 1 || n > 6) return false;
    out[size_t(n - 1)] = true;
  }
  *chosen = out;
  return true;
}

int runPrintCommand(const QStringList& argsIn, QTextStream& out, QTextStream& err) {
  const QString usage =
      QCoreApplication::translate("CommandLine", "Aufruf: kinscribe --print DATEI [--printer NAME] [--sheets 1,2,…] "
         "[--passphrase-file PDATEI]");
  PassphraseFilePrompts prompts(err);
  QString file, printerName, sheets;
  bool haveSheets = false;
  // Each option takes the following argument. An option in last place, an unknown word or a stray
  // value falls through to the usage message and exit code 2. A repeated option keeps its last
  // value, and --lang with anything but "en" selects German.
  for (int i = 0; i < argsIn.size(); ++i) {
    const QString& a = argsIn[i];
    const bool hasValue = i + 1 < argsIn.size();
    if (a == QLatin1String("--lang") && hasValue) {
      setLanguage(argsIn[++i] == QLatin1String("en") ? Language::English : Language::German);
    } else if (a == QLatin1String("--print") && hasValue) {
      file = argsIn[++i];
    } else if (a == QLatin1String("--passphrase-file") && hasValue) {
      // A passphrase file that cannot be loaded also ends with exit code 2, like bad arguments.
      if (!prompts.loadPassphraseFile(argsIn[++i])) return 2;
    } else if (a == QLatin1String("--printer") && hasValue) {
      printerName = argsIn[++i];
    } else if (a == QLatin1String("--sheets") && hasValue) {
      sheets = argsIn[++i];
      haveSheets = true;
    } else {
      err << usage << Qt::endl;
      return 2;
    }
  }
  SheetChoice chosen{};
  // The file is required. A --sheets value that does not parse counts as a usage error, not a
  // print failure.
  if (file.isEmpty() || (haveSheets && !parseSheetList(sheets, &chosen))) {
    err << usage << Qt::endl;
    return 2;
  }

  Genogram g(&prompts);
  g.programFolder = programFolder();
  LayoutInitialisieren(g);
  if (!DateiOeffnen(g, file)) return 1;

  PrinterChoice printer;
  if (!printer.refresh()) {
    err << QCoreApplication::translate("CommandLine", "Es ist kein Drucker installiert.") << Qt::endl;
    return 1;
  }
  if (!printerName.isEmpty()) {
    if (!printer.catalog().printerNames().contains(printerName)) {
      err << QCoreApplication::translate("CommandLine", "Den Drucker \"%1\" gibt es nicht.").arg(printerName) << Qt::endl;
      return 1;
    }
    printer.setPrinter(printerName);
    // A named printer gets its own default paper in place of the paper refresh chose for the
    // default printer.
    printer.setPaper(printer.catalog().defaultPaper(printerName));
  }
  printer.setOrientation(g.layout.Orientation);

  // The sheets are laid out on the printer's paper in the six-sheet view, as
  // the print command does on the window.
  const ViewState v = sixSheetView(g, printer.pageTwips());
  const SheetGeometry sg = sheetGeometry(v, g.SymbolScale.toDouble());
  if (!haveSheets) chosen = preselectSheets(g, sg.Pw, sg.Ph);
  // A parsed --sheets list always holds at least one sheet, so this only stops a run where no
  // undimmed person lies in any sheet box.
  if (!anyChosen(chosen)) {
    err << QCoreApplication::translate("CommandLine", "Kein Blatt enthält eine Person; es wurde nichts gedruckt.") << Qt::endl;
    return 1;
  }

  QPrinter qprinter(QPrinter::HighResolution);
  printer.applyTo(qprinter);
  qprinter.setDocName(QFileInfo(file).completeBaseName());
  qprinter.setCreator(QStringLiteral("Kinscribe"));
  QString error;
  if (!printSheets(g, v, qprinter, printer.name(), chosen, &error)) {
    err << error << Qt::endl;
    return 1;
  }
  // printSheets is called without legend options, so no legend page is added and the count of
  // chosen sheets is the count of pages sent.
  out << QCoreApplication::translate("CommandLine", "%1 Seite(n) an den Drucker \"%2\" gesendet.")
             .arg(pagePlan(chosen).size())
             .arg(printer.name())
      << Qt::endl;
  return 0;
}
