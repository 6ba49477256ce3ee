// Hit testing on generated documents of 2,000 and 32,000 persons: a click
// on a person (every test a press runs before it finds the person, as the
// press does), and a selection rectangle holding about 50 persons moved by
// a drag (finding what lies inside and moving it, without the redraw). The
// second argument 0 turns the spatial index off: every query returns every
// record, as the walks before the index did.
#include <QRectF>
#include <algorithm>
#include <benchmark/benchmark.h>

#include "bench_support.h"
#include "document/editing.h"
#include "document/spatial_index.h"
#include "genogram_generator.h"
#include "interaction/gestures.h"
#include "interaction/hit_tests.h"

namespace {

const Genogram& generated(int persons) { return cachedGenogram(persons, 7); }

void BM_HitTestClick(benchmark::State& state) {
  const Genogram& g = generated(int(state.range(0)));
  g.spatial().setEnabled(state.range(1) != 0);
  const int n = g.PersonCount();
  int slot = n / 3, found = 0;
  for (auto _ : state) {
    const PersonRecord& p = g.store.persons.at(slot);
    const double x = p.X + 10, y = p.Y + 10;
    benchmark::DoNotOptimize(TextFinden(g, x, y));
    benchmark::DoNotOptimize(LinieFinden(g, x, y));
    benchmark::DoNotOptimize(KnotenFinden(g, x, y));
    found += PersonFinden(g, x, y) != 0;
    slot = slot % n + 1;
  }
  g.spatial().setEnabled(true);
  state.counters["persons"] = n;
  state.counters["found"] = benchmark::Counter(found, benchmark::Counter::kAvgIterations);
}

// The smallest square around the middle person that holds `k` persons.
QRectF squareAround(const Genogram& g, int k) {
  const PersonRecord& c = g.store.persons.at(g.PersonCount() / 2);
  std::vector<double> d;
  for (const PersonRecord& p : g.store.persons)
    d.push_back(std::max(std::abs(p.X - c.X), std::abs(p.Y - c.Y)));
  std::nth_element(d.begin(), d.begin() + k, d.end());
  const double h = d[std::size_t(k)] + 1;
  return QRectF(c.X - h, c.Y - h, 2 * h, 2 * h);
}

void BM_RubberBandMove(benchmark::State& state) {
  Genogram g;
  const Genogram& source = generated(int(state.range(0)));
  g.store = source.store;
  g.layout = source.layout;
  g.spatial().setEnabled(state.range(1) != 0);
  Editing e(g);
  CanvasGestures c(e);
  const QRectF r = squareAround(g, 50);
  int inside = 0;
  for (const PersonRecord& p : g.store.persons) inside += r.contains(p.X, p.Y);
  double dx = 600;
  QRectF shown = r;
  for (auto _ : state) {
    e.sel.FocusKind = QStringLiteral("Auswahl2");
    e.markers.PersonSymbol = {true, shown, false, false, true};
    const QPointF from = shown.center();
    c.Form_MouseDown(kLeftButton, 0, from.x(), from.y());
    c.Form_MouseUp(kLeftButton, 0, from.x() + dx, from.y());
    shown.translate(dx, 0);
    dx = -dx;
  }
  state.counters["persons"] = g.PersonCount();
  state.counters["inside"] = inside;
}

}  // namespace

BENCHMARK(BM_HitTestClick)->ArgsProduct({{2000, 32000}, {1, 0}})->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RubberBandMove)->ArgsProduct({{2000, 32000}, {1, 0}})->Unit(benchmark::kMicrosecond);
