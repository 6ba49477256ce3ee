// Undo and redo on generated documents of 2,000 and 32,000 persons, each
// with the redraw of a window-sized image: a person moved, a sixth of the
// drawing deleted with its connections, and every person moved at once (the
// largest command touching many records). Also the journal's memory after
// 1,000 moves of one person, and how long writing a recovery copy holds the
// window (the snapshot; the encoding and the disk run on a worker).
#include <QImage>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <malloc.h>
#include <map>
#include <memory>

#include "document/editing.h"
#include "files/recovery_copies.h"
#include "bench_support.h"
#include "genogram_generator.h"
#include "render/scene.h"
#include "render/view_state.h"

namespace {

std::unique_ptr<Genogram> generated(int persons) {
  auto g = std::make_unique<Genogram>();
  generateGenogram(*g, persons, 7);
  g->history.clear(*g);
  return g;
}

// Runs `change` once as a step; each iteration is one undo and one redo,
// each with its redraw.
template <class Change>
void undoRedo(benchmark::State& state, Change change) {
  auto g = generated(int(state.range(0)));
  ImageWindow window(*g);
  g->setWindow(&window);
  {
    UndoStep step(*g);
    change(*g);
  }
  for (auto _ : state) {
    g->history.undo(*g);
    g->history.redo(*g);
  }
  state.counters["persons"] = int(state.range(0));
  g->setWindow(nullptr);
}

void BM_UndoRedoMove(benchmark::State& state) {
  undoRedo(state, [](Genogram& g) {
    Editing e(g);
    const int slot = g.PersonCount() / 2;
    g.CurrentPerson = g.store.persons.at(slot);
    g.CurrentPerson.X += 600;
    g.PersonUebertragen(slot);
    e.BeziehungenNachfuehren(g.CurrentPerson);
    e.ElternschaftenNachfuehren(g.CurrentPerson);
  });
}

void BM_UndoRedoSixthDeleted(benchmark::State& state) {
  undoRedo(state, [](Genogram& g) {
    Editing e(g);
    double minX = 1e18, maxX = -1e18, minY = 1e18, maxY = -1e18;
    for (const PersonRecord& p : g.store.persons) {
      minX = std::min(minX, p.X);
      maxX = std::max(maxX, p.X);
      minY = std::min(minY, p.Y);
      maxY = std::max(maxY, p.Y);
    }
    e.sel.FocusKind = QStringLiteral("Auswahl2");
    e.markers.PersonSymbol = {true, QRectF(minX - 1, minY - 1, (maxX - minX) / 2 + 2, (maxY - minY) / 3 + 2),
                              false, false, true};
    e.deleteInsideSelection();
    e.checkZwillingsschaften();
  });
}

void BM_UndoRedoMoveAll(benchmark::State& state) {
  undoRedo(state, [](Genogram& g) {
    for (PersonRecord& p : g.store.persons.editAll()) p.X += 300;
    for (PartnershipRecord& b : g.store.partnerships.editAll()) {
      b.X1 = Variant::real(b.X1.toDouble() + 300);
      b.X2 = Variant::real(b.X2.toDouble() + 300);
    }
    for (ParenthoodRecord& c : g.store.parenthoods.editAll()) c.ChildX = Variant::real(c.ChildX.toDouble() + 300);
  });
}

// Heap held by the journal after 1,000 moves of one person, each its own step.
void BM_JournalAfter1000Moves(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    auto g = generated(int(state.range(0)));
    Editing e(*g);
    const int slot = g->PersonCount() / 2;
    malloc_trim(0);
    const std::size_t before = mallinfo2().uordblks;
    state.ResumeTiming();
    for (int i = 0; i < 1000; ++i) {
      UndoStep step(*g, QStringLiteral("Person verschieben"));
      g->CurrentPerson = g->store.persons.at(slot);
      g->CurrentPerson.X += 15;
      g->PersonUebertragen(slot);
      e.BeziehungenNachfuehren(g->CurrentPerson);
      e.ElternschaftenNachfuehren(g->CurrentPerson);
    }
    state.PauseTiming();
    state.counters["heap_kB"] = double(mallinfo2().uordblks - before) / 1024.0;
    state.counters["counted_kB"] = double(g->history.bytesHeld()) / 1024.0;
    state.counters["steps"] = g->history.stepCount();
    g.reset();
    state.ResumeTiming();
  }
}

// What the window waits for: the snapshot taken on its thread.
void BM_RecoverySnapshot(benchmark::State& state) {
  auto g = generated(int(state.range(0)));
  for (auto _ : state) benchmark::DoNotOptimize(takeRecoverySnapshot(*g));
  state.counters["persons"] = g->PersonCount();
}

// The worker's part: encoding and the atomic write.
void BM_RecoveryWrite(benchmark::State& state) {
  auto g = generated(int(state.range(0)));
  QTemporaryDir dir;
  RecoveryCopies copies(dir.path());
  copies.claimOwn();
  const RecoverySnapshot s = takeRecoverySnapshot(*g);
  for (auto _ : state) copies.write(s);
  state.counters["persons"] = g->PersonCount();
}

}  // namespace

BENCHMARK(BM_UndoRedoMove)->Arg(2000)->Arg(32000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_UndoRedoSixthDeleted)->Arg(2000)->Arg(32000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_UndoRedoMoveAll)->Arg(2000)->Arg(32000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_JournalAfter1000Moves)->Arg(2000)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RecoverySnapshot)->Arg(2000)->Arg(32000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RecoveryWrite)->Arg(2000)->Arg(32000)->Unit(benchmark::kMillisecond);
