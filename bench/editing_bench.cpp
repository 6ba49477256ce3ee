// Editing on generated documents of 2,000 and 32,000 persons, each step with
// the full redraw of the window that follows it: a person committed from its
// dialog, a person dragged to a new place, a person deleted with its
// partnerships and child lines. The second argument 0 leaves the drawing out
// to show the editing operations alone.
#include <QImage>
#include <QPainter>
#include <benchmark/benchmark.h>
#include <map>
#include <memory>

#include "document/editing.h"
#include "bench_support.h"
#include "genogram_generator.h"
#include "interaction/gestures.h"
#include "render/drawing_surface.h"
#include "render/scene.h"
#include "render/view_state.h"

namespace {

// Each size is generated once with seed 7 and only read here; every benchmark copies it into its
// own document before editing.
const Genogram& generated(int persons) { return cachedGenogram(persons, 7); }

// A person in the middle of the store with partnerships and child lines.
int busyPerson(const Genogram& g) {
  const int n = g.PersonCount();
  // Slots are 1-based, so the scan runs from n/2 to n inclusive: with n = 2000 it starts at slot
  // 1000 and returns the first person named in any partnership.
  for (int i = n / 2; i <= n; ++i) {
    const qint32 id = g.store.persons.at(i).Id;
    int links = 0;
    for (const PartnershipRecord& p : g.store.partnerships)
      if (p.Person1.toLong() == id || p.Person2.toLong() == id) ++links;
    if (links > 0) return i;
  }
  return 1;
}

// Only records, layout and central person are copied, so the target keeps its window and any
// Editing bound to it.
void copyDocument(Genogram& to, const Genogram& from) {
  to.store = from.store;
  to.layout = from.layout;
  to.CentralPerson = from.CentralPerson;
}

void BM_PersonCommit(benchmark::State& state) {
  Genogram g;
  copyDocument(g, generated(int(state.range(0))));
  ImageWindow window(g);
  window.draws = state.range(1) != 0;
  g.setWindow(&window);
  Editing e(g);
  const int slot = busyPerson(g);
  for (auto _ : state) {
    // Focus and CurrentPerson are set afresh each round, as opening the person's dialog would, so
    // BOK_Click acts on the same slot every time.
    e.sel.FocusKind = QStringLiteral("Person");
    e.sel.FocusNumber = qint16(slot);
    g.CurrentPerson = g.store.persons.at(slot);
    // Toggling the size makes every commit a change: a generated 0.5 or 0.75 goes to 1.0 and a 1.0
    // goes to 1.25, and after that the two alternate.
    g.CurrentPerson.Size = g.CurrentPerson.Size == 1.0 ? 1.25 : 1.0;
    e.BOK_Click();
  }
  state.counters["persons"] = g.PersonCount();
}

void BM_PersonMove(benchmark::State& state) {
  Genogram g;
  copyDocument(g, generated(int(state.range(0))));
  ImageWindow window(g);
  window.draws = state.range(1) != 0;
  g.setWindow(&window);
  Editing e(g);
  CanvasGestures c(e);
  const int slot = busyPerson(g);
  double dx = 300;
  for (auto _ : state) {
    const PersonRecord& p = g.store.persons.at(slot);
    // The position is read anew each round because the previous drag moved the person.
    const double x = p.X, y = p.Y;
    c.Form_MouseDown(kLeftButton, kAltBit, x, y);
    c.Form_MouseMove(kLeftButton, kAltBit, x + dx / 2, y + 1);
    c.Form_MouseUp(kLeftButton, kAltBit, x + dx, y + 2);
    // Flipping dx drags the person 300 right, then 300 left, so it swings about its start instead
    // of drifting further each round.
    dx = -dx;
  }
  state.counters["persons"] = g.PersonCount();
}

void BM_PersonDeletion(benchmark::State& state) {
  const Genogram& source = generated(int(state.range(0)));
  Genogram g;
  ImageWindow window(g);
  window.draws = state.range(1) != 0;
  g.setWindow(&window);
  Editing e(g);
  // The slot is found once in the source; it stays valid because each round restores the same
  // records first.
  const int slot = busyPerson(source);
  for (auto _ : state) {
    state.PauseTiming();
    // Deletion changes the document, so it is restored untimed before every round.
    copyDocument(g, source);
    state.ResumeTiming();
    e.sel.FocusKind = QStringLiteral("Person");
    e.sel.FocusNumber = qint16(slot);
    e.BLoeschen_Click();
    e.checkZwillingsschaften();
    g.window().redraw();
  }
  state.counters["persons"] = source.PersonCount();
}

// A quarter of the drawing selected and deleted with its connections.
void BM_SelectionDeletion(benchmark::State& state) {
  const Genogram& source = generated(int(state.range(0)));
  Genogram g;
  ImageWindow window(g);
  window.draws = state.range(1) != 0;
  g.setWindow(&window);
  Editing e(g);
  double minX = 1e18, maxX = -1e18, minY = 1e18, maxY = -1e18;
  for (const PersonRecord& p : source.store.persons) {
    minX = std::min(minX, p.X);
    maxX = std::max(maxX, p.X);
    minY = std::min(minY, p.Y);
    maxY = std::max(maxY, p.Y);
  }
  // The top-left quarter of the persons' bounding box: persons spanning x 0 to 1000 and y 0 to 400
  // give a rectangle at (0, 0) of 500 by 200.
  const QRectF rect(minX, minY, (maxX - minX) / 2, (maxY - minY) / 2);
  int deleted = 0;
  for (auto _ : state) {
    state.PauseTiming();
    copyDocument(g, source);
    state.ResumeTiming();
    e.sel.FocusKind = QStringLiteral("Auswahl2");
    e.markers.PersonSymbol = {true, rect, false, false, true};
    e.deleteInsideSelection();
    e.checkZwillingsschaften();
    g.window().redraw();
    deleted = source.PersonCount() - g.PersonCount();
  }
  state.counters["persons"] = source.PersonCount();
  state.counters["deleted"] = deleted;
}

}  // namespace

BENCHMARK(BM_SelectionDeletion)->ArgsProduct({{2000, 32000}, {1, 0}})->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PersonCommit)->ArgsProduct({{2000, 32000}, {1, 0}})->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PersonMove)->ArgsProduct({{2000, 32000}, {1, 0}})->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PersonDeletion)->ArgsProduct({{2000, 32000}, {1, 0}})->Unit(benchmark::kMillisecond);
