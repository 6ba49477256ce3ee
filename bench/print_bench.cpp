// Printing: one sheet of a generated genogram onto an in-process PDF printer
// (the sheet with the most persons), and the person data listing of the
// whole document, for 2,000 and 32,000 persons (and of one whose texts all
// differ).
#ifdef KINSCRIBE_BENCH_PRINT
#include <QPageLayout>
#include <QPainter>
#include <QPrinter>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <map>
#include <memory>

#include "document/genogram.h"
#include "bench_support.h"
#include "genogram_generator.h"
#include "output/pdf_export.h"
#include "output/person_listing.h"
#include "output/printing.h"
#include "render/scene.h"
#include "render/view_state.h"

namespace {

Genogram& generated(int persons) { return cachedGenogram(persons, 42); }

void pdfPrinter(QPrinter& p, const QString& path) {
  p.setResolution(600);
  p.setOutputFormat(QPrinter::PdfFormat);
  p.setOutputFileName(path);
  p.setPageSize(QPageSize(QPageSize::A4));
  p.setPageOrientation(QPageLayout::Portrait);
}

void BM_PrintSheet(benchmark::State& state) {
  Genogram& g = generated(int(state.range(0)));
  g.ZoomSetting = Variant::string(QStringLiteral("Sechs Seiten"));
  ViewState v;
  v.PrinterInstalled = true;
  AnsichtSkalieren(g, v, WindowMetrics{});
  const SheetGeometry sg = sheetGeometry(v, g.SymbolScale.toDouble());
  int counts[7] = {};
  for (const PersonRecord& p : g.store.persons) ++counts[sheetOfPoint(p.X, p.Y, sg.Pw, sg.Ph)];
  int sheet = 1;
  for (int n = 2; n <= 6; ++n)
    if (counts[n] > counts[sheet]) sheet = n;
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("sheet.pdf"));
  for (auto _ : state) {
    QPrinter printer(QPrinter::HighResolution);
    pdfPrinter(printer, path);
    QPainter painter(&printer);
    printSheet(g, v, painter, printer, sheet, true);
    painter.end();
  }
  state.counters["persons"] = g.PersonCount();
  state.counters["persons_on_sheet"] = counts[sheet];
}

void BM_PersonListing(benchmark::State& state) {
  Genogram& g = generated(int(state.range(0)));
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("listing.pdf"));
  for (auto _ : state) {
    QPrinter printer(QPrinter::HighResolution);
    pdfPrinter(printer, path);
    InfosDrucken(g, printer, QString(), QStringLiteral("Kinscribe - BENCH.KNS"), nullptr);
  }
  state.counters["persons"] = g.PersonCount();
}

// The six sheets of the document as one PDF, without a printer.
void BM_SheetsPdf(benchmark::State& state) {
  Genogram& g = generated(int(state.range(0)));
  const PdfPaper paper;
  const ViewState v = sixSheetView(g, QSizeF(11909, 16834));
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("sheets.pdf"));
  SheetChoice all{};
  all.fill(true);
  for (auto _ : state) writeSheetsPdf(g, v, paper, all, path, nullptr);
  state.counters["persons"] = g.PersonCount();
}

void BM_ListingPdf(benchmark::State& state) {
  Genogram& g = generated(int(state.range(0)));
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("listing.pdf"));
  for (auto _ : state)
    writeListingPdf(g, QPageSize(QPageSize::A4), QStringLiteral("Kinscribe - BENCH.KNS"), path, nullptr);
  state.counters["persons"] = g.PersonCount();
}

// The listing of a document whose texts are all different, as in a real
// file: every name, occupation and note its own, notes long enough to wrap.
// Each distinct text is laid out once, so this is the listing's worst case.
void BM_ListingPdfDistinctTexts(benchmark::State& state) {
  static std::map<int, std::unique_ptr<Genogram>> made;
  auto& g = made[int(state.range(0))];
  if (!g) {
    g = std::make_unique<Genogram>();
    generateGenogram(*g, int(state.range(0)), 42);
    static const char* const words[] = {"Termin", "Schule", "Umzug", "Trennung", "Arbeit", "Großmutter",
                                        "Krankheit", "Geschwister", "Gespräch", "Wohnung", "Ausbildung"};
    for (int i = 1; i <= g->PersonCount(); ++i) {
      PersonRecord& p = g->store.persons.edit(i);
      const QString n = QString::number(i, 36);
      p.Surname += n;
      p.FirstName += n;
      p.Features[0] += n;
      QString info;
      for (int w = 0; w < 6 + i % 25; ++w) info += QLatin1String(words[(i * 7 + w * 3) % 11]) + n + QLatin1Char(' ');
      p.Info = info.trimmed();
    }
  }
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("listing.pdf"));
  for (auto _ : state)
    writeListingPdf(*g, QPageSize(QPageSize::A4), QStringLiteral("Kinscribe - BENCH.KNS"), path, nullptr);
  state.counters["persons"] = g->PersonCount();
}

}  // namespace

BENCHMARK(BM_ListingPdfDistinctTexts)->Arg(32000)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_SheetsPdf)->Arg(2000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ListingPdf)->Arg(2000)->Arg(32000)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_PrintSheet)->Arg(2000)->Arg(32000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PersonListing)->Arg(2000)->Arg(32000)->Unit(benchmark::kMillisecond)->Iterations(1);
#endif
