/*
 * Handles command-line PDF output of chosen sheets or of the person listing, with no window.
 * isPdfCommand decides whether the arguments belong here. runPdfCommand reads each argument once,
 * rejects unknown or conflicting ones, opens the input document, and passes it to writeListingPdf
 * or writeSheetsPdf. When --sheets is absent, the sheets come from preselectSheets on the page's
 * sheet geometry.
 */
#include "output/pdf_cli.h"

#include <QCoreApplication>

#include "document/genogram.h"
#include "files/document_file.h"
#include "files/encrypted_document.h"
#include "files/layout_config.h"
#include "output/pdf_export.h"
#include "output/print_cli.h"
#include "output/printer_choice.h"
#include "platform/paths.h"
#include "platform/prompts.h"
#include "render/view_state.h"
#include "strings/language.h"

namespace {

const char* const kPageOptions[] = {"--sheets", "--paper", "--landscape", "--portrait", "--legend"};

}  // namespace

bool isPdfCommand(const QStringList& args) {
  // --listing anywhere in the list is enough, whatever follows it.
  if (args.contains(QStringLiteral("--listing"))) return true;
  const qsizetype e = args.indexOf(QStringLiteral("--export"));
  if (e < 0) return false;
  // A legend alone asks for sheets only of a PDF; other formats show the
  // whole drawing with its legend.
  const bool pdf = e + 1 < args.size() && args[e + 1].endsWith(QLatin1String(".pdf"), Qt::CaseInsensitive);
  for (const char* o : kPageOptions)
    if (args.contains(QLatin1String(o)) && (pdf || qstrcmp(o, "--legend") != 0)) return true;
  return false;
}

bool parsePaperName(const QString& name, QPageSize* paper) {
  const QString n = name.trimmed().toLower();
  if (n == QLatin1String("a4")) *paper = QPageSize(QPageSize::A4);
  else if (n == QLatin1String("a3")) *paper = QPageSize(QPageSize::A3);
  else if (n == QLatin1String("letter")) *paper = QPageSize(QPageSize::Letter);
  else return false;
  return true;
}

int runPdfCommand(const QStringList& args, QTextStream& out, QTextStream& err) {
  // Read after --lang has taken effect.
  auto usage = [] {
    return QCoreApplication::translate(
        "CommandLine",
        "Aufruf: kinscribe --export AUS.pdf EIN --sheets 1,2,… [--paper A4|A3|Letter] "
        "[--landscape|--portrait] [--legend]\n"
        "        kinscribe --listing AUS.pdf EIN [--paper A4|A3|Letter]");
  };
  QString target, file, sheets;
  bool listing = false, haveSheets = false, bad = false;
  LegendOptions legend;
  int orientation = 0;
  QPageSize paper(QPageSize::A4);
  PassphraseFilePrompts prompts(err);
  // Parsing stops at the first bad argument, and the checks after the loop then print the usage.
  for (int i = 0; i < args.size() && !bad; ++i) {
    const QString& a = args[i];
    const bool hasValue = i + 1 < args.size();
    // Any value other than "en" selects German; a trailing "--lang" with no value falls through to
    // the final branch and is bad.
    if (a == QLatin1String("--lang") && hasValue) {
      setLanguage(args[++i] == QLatin1String("en") ? Language::English : Language::German);
    } else if ((a == QLatin1String("--export") || a == QLatin1String("--listing")) &&
               i + 2 < args.size() && target.isEmpty()) {
      listing = a == QLatin1String("--listing");
      target = args[++i];
      file = args[++i];
    } else if (a == QLatin1String("--sheets") && hasValue) {
      sheets = args[++i];
      haveSheets = true;
    } else if (a == QLatin1String("--passphrase-file") && hasValue) {
      // An unreadable passphrase file ends at once with code 2, without printing the usage.
      if (!prompts.loadPassphraseFile(args[++i])) return 2;
    } else if (a == QLatin1String("--paper") && hasValue) {
      bad = !parsePaperName(args[++i], &paper);
    } else if (a == QLatin1String("--legend")) {
      legend.print = true;
    } else if (a == QLatin1String("--landscape") || a == QLatin1String("--portrait")) {
      // 1 means portrait and 2 landscape; repeating the same option is accepted, but giving both
      // is bad.
      const int o = a == QLatin1String("--landscape") ? 2 : 1;
      bad = orientation != 0 && orientation != o;
      orientation = o;
    } else {
      bad = true;
    }
  }
  SheetChoice chosen{};
  // The listing accepts only --paper besides its paths, and a --sheets list that parseSheetList
  // rejects counts as bad arguments.
  if (bad || target.isEmpty() || !target.endsWith(QLatin1String(".pdf"), Qt::CaseInsensitive) ||
      (listing && (haveSheets || orientation != 0 || legend.print)) ||
      (haveSheets && !parseSheetList(sheets, &chosen))) {
    err << usage() << Qt::endl;
    return 2;
  }

  Genogram g(&prompts);
  g.programFolder = programFolder();
  // The layout is initialised before the file is opened.
  LayoutInitialisieren(g);
  if (!DateiOeffnen(g, file)) return 1;

  QString error;
  if (listing) {
    if (!writeListingPdf(g, paper, g.caption, target, &error)) {
      err << error << Qt::endl;
      return 1;
    }
    return 0;
  }
  // Without --landscape or --portrait the page takes the orientation stored in the document's
  // layout.
  const PdfPaper page{paper, orientation != 0 ? orientation : g.layout.Orientation};
  const ViewState v = sixSheetView(g, pageTwipsOf(page.size, page.orientation));
  if (!haveSheets) {
    const SheetGeometry sg = sheetGeometry(v, g.SymbolScale.toDouble());
    // sg.Pw and sg.Ph are the sheet geometry's values for the chosen page size and symbol scale,
    // used to choose sheets automatically.
    chosen = preselectSheets(g, sg.Pw, sg.Ph);
  }
  // Nothing is written when no sheet is chosen; this includes an automatic choice that finds no
  // sheet to print.
  if (!anyChosen(chosen)) {
    err << QCoreApplication::translate("CommandLine", "Kein Blatt enthält eine Person; es wurde nichts geschrieben.") << Qt::endl;
    return 1;
  }
  if (!writeSheetsPdf(g, v, page, chosen, target, &error, legend)) {
    err << error << Qt::endl;
    return 1;
  }
  out.flush();
  return 0;
}
