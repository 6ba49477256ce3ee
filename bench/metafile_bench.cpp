// The metafile export of generated documents: the extent pass alone, and the
// whole export (extent pass, every record, the header) as --export .emf does
// it, without the disk.
#include <QMimeData>
#include <QRectF>
#include <benchmark/benchmark.h>
#include <map>
#include <memory>

#include "commands/metafile_commands.h"
#include "document/genogram.h"
#include "bench_support.h"
#include "genogram_generator.h"
#include "render/export.h"
#include "render/metafile.h"
#include "render/view_state.h"

namespace {

Genogram& document(int persons) { return cachedGenogram(persons, 42); }

void BM_MetafileExport(benchmark::State& state) {
  Genogram& g = document(int(state.range(0)));
  qint64 bytes = 0;
  for (auto _ : state) {
    const QRectF area = drawingBounds(g);
    const ViewState v = exportView(g, area);
    const QByteArray emf = drawMetafile(g, v, area, 1, true);
    bytes = emf.size();
    benchmark::DoNotOptimize(emf.constData());
  }
  state.counters["persons"] = g.PersonCount();
  state.counters["bytes"] = double(bytes);
}

// "&Kopieren" after "&Alles auswählen": the clipboard content offering the
// metafile and the SVG, PDF and bitmap forms of the whole drawing (each is
// drawn when a program asks for it), and then every form asked for.
void BM_CopyWholeDrawing(benchmark::State& state) {
  Genogram& g = document(int(state.range(0)));
  const QRectF area = drawingBounds(g);
  const ViewState v = exportView(g, area);
  const bool everyForm = state.range(1) != 0;
  for (auto _ : state) {
    const std::unique_ptr<QMimeData> m = clipboardPicture(g, v, area, 2, false, nullptr, {});
    if (everyForm)
      for (const char* type : {"image/emf", "image/svg+xml", "application/pdf"})
        benchmark::DoNotOptimize(m->data(QString::fromLatin1(type)).size());
    if (everyForm) benchmark::DoNotOptimize(m->imageData());
  }
  state.counters["persons"] = g.PersonCount();
}

}  // namespace

BENCHMARK(BM_CopyWholeDrawing)->ArgsProduct({{2000}, {0, 1}})->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MetafileExport)->Arg(2000)->Arg(32000)->Unit(benchmark::kMillisecond);
