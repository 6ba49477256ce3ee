// GEDCOM export and import of 2,000 and 32,000 persons. The export writes the
// file as the menu command does (written beside the target, then renamed);
// the import reads the text, builds the records and lays the family out.
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <map>
#include <memory>

#include "commands/gedcom_import.h"
#include "files/gedcom_writer.h"
#include "bench_support.h"
#include "genogram_generator.h"
#include "platform/prompts.h"

namespace {

Genogram& family(int persons) { return cachedGenogram(persons, 42); }

void BM_GedcomSchreiben(benchmark::State& state) {
  Genogram& g = family(int(state.range(0)));
  SilentPrompts prompts;
  g.setPrompts(&prompts);
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("bench.ged"));
  for (auto _ : state)
    if (!GedcomSchreiben(g, path)) state.SkipWithError("export failed");
  state.counters["persons"] = double(g.PersonCount());
}

void BM_GedcomBytes(benchmark::State& state) {
  const Genogram& g = family(int(state.range(0)));
  qsizetype bytes = 0;
  for (auto _ : state) {
    bytes = gedcomBytes(g).size();
    benchmark::DoNotOptimize(bytes);
  }
  state.SetBytesProcessed(state.iterations() * bytes);
}

void BM_GedcomImportAndLayout(benchmark::State& state) {
  const QByteArray file = gedcomBytes(family(int(state.range(0))));
  for (auto _ : state) {
    Genogram g;
    const GedcomImportResult r = buildGenogramFromGedcom(g, readGedcom(file));
    benchmark::DoNotOptimize(r.persons);
  }
  state.SetBytesProcessed(state.iterations() * file.size());
}

}  // namespace

BENCHMARK(BM_GedcomSchreiben)->Arg(2000)->Arg(32000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GedcomBytes)->Arg(2000)->Arg(32000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GedcomImportAndLayout)->Arg(2000)->Arg(32000)->Unit(benchmark::kMillisecond);
