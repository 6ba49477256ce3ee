// A transfer file of many relationship lines between few persons: each line
// looks for the pair's partnership among those made so far.
#include <QByteArray>
#include <benchmark/benchmark.h>

#include "commands/transfer.h"
#include "document/genogram.h"
#include "platform/prompts.h"

namespace {

QByteArray arrowLines(int persons, int lines) {
  QByteArray t;
  for (int i = 1; i <= persons; ++i) t += "PERSON=P" + QByteArray::number(i) + ";m\n";
  int made = 0;
  for (int a = 1; a <= persons && made < lines; ++a)
    for (int b = a + 1; b <= persons && made < lines; ++b, ++made)
      t += "BEZIEHUNG=" + QByteArray::number(a) + ";" + QByteArray::number(b) + ";X\n";
  return t;
}

void BM_TransferArrowLines(benchmark::State& state) {
  const int lines = int(state.range(0));
  const QByteArray file = arrowLines(200, lines);
  for (auto _ : state) {
    SilentPrompts prompts;
    Genogram g(&prompts);
    DatenUebernehmen(g, file);
    benchmark::DoNotOptimize(g.PartnershipCount());
  }
}
BENCHMARK(BM_TransferArrowLines)->Arg(2000)->Arg(16000)->Unit(benchmark::kMillisecond);

}  // namespace
