// Reading and writing documents of 2,000 and 32,000 persons, in bytes per second.
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <map>
#include <memory>

#include "files/document_file.h"
#include "files/encrypted_document.h"
#include "bench_support.h"
#include "genogram_generator.h"
#include "platform/prompts.h"

namespace {

Genogram& generated(int persons) { return cachedGenogram(persons, 42); }

void BM_SerializeDocument(benchmark::State& state) {
  const Genogram& g = generated(int(state.range(0)));
  qsizetype bytes = 0;
  for (auto _ : state) {
    const QByteArray out = serializeDocument(g);
    bytes = out.size();
    benchmark::DoNotOptimize(out.constData());
  }
  state.SetBytesProcessed(state.iterations() * bytes);
  state.counters["file_bytes"] = double(bytes);
}

void BM_ParseDocument(benchmark::State& state) {
  const Genogram& g = generated(int(state.range(0)));
  const QByteArray bytes = serializeDocument(g);
  for (auto _ : state) {
    auto d = std::make_unique<DocumentData>();
    ReadFailure f;
    if (!parseDocument(bytes, g.layout, Language::German, *d, f)) state.SkipWithError("read failed");
    benchmark::DoNotOptimize(d->store.persons.count());
    // Letting go of the records is timed on its own below: a process that
    // exits after reading never pays it.
    state.PauseTiming();
    d.reset();
    state.ResumeTiming();
  }
  state.SetBytesProcessed(state.iterations() * bytes.size());
  state.counters["file_bytes"] = double(bytes.size());
}

// Letting go of a document that was read.
void BM_DocumentTeardown(benchmark::State& state) {
  const Genogram& g = generated(int(state.range(0)));
  const QByteArray bytes = serializeDocument(g);
  for (auto _ : state) {
    state.PauseTiming();
    auto d = std::make_unique<DocumentData>();
    ReadFailure f;
    if (!parseDocument(bytes, g.layout, Language::German, *d, f)) state.SkipWithError("read failed");
    state.ResumeTiming();
    d.reset();
  }
  state.SetBytesProcessed(state.iterations() * bytes.size());
}

// Encrypted documents (second argument 1) under the lightest key derivation:
// what the container itself adds to opening and saving. A real key costs its
// derivation once per opening; bench/whole_process.py times that apart.
class BenchPassphrase : public SilentPrompts {
 public:
  bool passphrase(const PassphraseQuestion&, QString* answer) override {
    *answer = QStringLiteral("bench");
    return true;
  }
};

std::shared_ptr<const DocumentKey> keyFor(const benchmark::State& state) {
  if (state.range(1) == 0) return nullptr;
  return DocumentKey::create(QStringLiteral("bench"), {1, 8});
}

// The whole command: file on disk into the open document, and back to disk
// with the flush that makes the save durable.
void BM_DateiOeffnen(benchmark::State& state) {
  Genogram& source = generated(int(state.range(0)));
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("bench.kns"));
  BenchPassphrase prompts;
  source.setPrompts(&prompts);
  source.key = keyFor(state);
  DateiSpeichern(source, path);
  source.key = nullptr;
  const qint64 size = QFile(path).size();
  Genogram g(&prompts);
  for (auto _ : state) {
    if (!DateiOeffnen(g, path)) state.SkipWithError("open failed");
  }
  state.SetBytesProcessed(state.iterations() * size);
}

void BM_DateiSpeichern(benchmark::State& state) {
  Genogram& g = generated(int(state.range(0)));
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("bench.kns"));
  SilentPrompts prompts;
  g.setPrompts(&prompts);
  g.key = keyFor(state);
  qint64 size = 0;
  for (auto _ : state) {
    if (!DateiSpeichern(g, path)) state.SkipWithError("save failed");
    state.PauseTiming();
    size = QFile(path).size();
    state.ResumeTiming();
  }
  g.key = nullptr;
  state.SetBytesProcessed(state.iterations() * size);
}

}  // namespace

BENCHMARK(BM_SerializeDocument)->Arg(2000)->Arg(32000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ParseDocument)->Arg(2000)->Arg(32000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DocumentTeardown)->Arg(2000)->Arg(32000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DateiOeffnen)->ArgsProduct({{2000, 32000}, {0, 1}})->ArgNames({"persons", "encrypted"})->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DateiSpeichern)->ArgsProduct({{2000, 32000}, {0, 1}})->ArgNames({"persons", "encrypted"})->Unit(benchmark::kMillisecond);
