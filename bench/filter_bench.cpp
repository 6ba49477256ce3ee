// Applying the ancestor/descendant filter with the redraw that follows, on
// generated documents whose families are joined into one line of descent
// (each family's father a son of an earlier family, a dozen generations),
// with the index person at its top below a chain of 40 generations in which
// brother and sister marry: every ancestor is reached along 2^k paths,
// which the plain walk would follow one by one.
#include <QImage>
#include <benchmark/benchmark.h>
#include <map>
#include <memory>

#include "document/filter.h"
#include "document/genogram.h"
#include "genogram_generator.h"
#include "render/scene.h"
#include "render/view_state.h"

namespace {

constexpr int kAreaW = 1560, kAreaH = 880;
constexpr int kChain = 40;

void addPerson(Genogram& g, qint32 id, double x, double y) {
  PersonRecord p;
  p.Id = id;
  p.X = x;
  p.Y = y;
  g.store.persons.commit(g.PersonCount() + 1, p);
}

Genogram& generated(int persons) {
  static std::map<int, std::unique_ptr<Genogram>> cache;
  auto& g = cache[persons];
  if (g) return *g;
  g = std::make_unique<Genogram>();
  generateGenogram(*g, persons - 2 * kChain, 42);
  // The families become one tree: couple i's first person is a child of
  // couple (i - 1) / 2.
  QVector<int> couples;
  for (int i = 1; i <= g->PartnershipCount(); ++i)
    if (g->store.partnerships.at(i).Kind.toString() != QStringLiteral("N")) couples << i;
  qint32 nextParenthoodId = 0;
  for (const auto& e : g->store.parenthoods) nextParenthoodId = std::max(nextParenthoodId, e.Id.toLong() + 1);
  for (int i = 1; i < couples.size(); ++i) {
    ParenthoodRecord e;
    e.Id = Variant::counter(nextParenthoodId++);
    e.Partnership = g->store.partnerships.at(couples[(i - 1) / 2]).Id;
    e.Child = g->store.partnerships.at(couples[i]).Person1;
    g->store.parenthoods.commit(g->ParenthoodCount() + 1, e);
  }
  const qint32 top = g->store.partnerships.at(couples[0]).Person1.toLong();
  int topSlot = 1;
  for (int i = 1; i <= g->PersonCount(); ++i)
    if (g->store.persons.at(i).Id == top) topSlot = i;
  // The chain hangs above the top of the tree.
  qint32 nextPerson = 0;
  for (const PersonRecord& p : g->store.persons) nextPerson = std::max(nextPerson, p.Id + 1);
  qint32 nextPartnership = 0, nextParenthood = 0;
  for (const auto& b : g->store.partnerships) nextPartnership = std::max(nextPartnership, b.Id.toLong() + 1);
  for (const auto& e : g->store.parenthoods) nextParenthood = std::max(nextParenthood, e.Id.toLong() + 1);
  qint32 parentsOf = 0;  // partnership whose children the next couple are
  for (int k = 0; k < kChain; ++k) {
    const qint32 a = nextPerson++, b = nextPerson++;
    addPerson(*g, a, -60000 - 800 * k, -2000.0 * k);
    addPerson(*g, b, -59000 - 800 * k, -2000.0 * k);
    if (parentsOf) {
      for (qint32 c : {a, b}) {
        ParenthoodRecord e;
        e.Id = Variant::counter(nextParenthood++);
        e.Partnership = Variant::counter(parentsOf);
        e.Child = Variant::longValue(c);
        g->store.parenthoods.commit(g->ParenthoodCount() + 1, e);
      }
    }
    PartnershipRecord couple;
    couple.Id = Variant::counter(nextPartnership++);
    couple.Person1 = Variant::longValue(a);
    couple.Person2 = Variant::longValue(b);
    g->store.partnerships.commit(g->PartnershipCount() + 1, couple);
    parentsOf = couple.Id.toLong();
  }
  ParenthoodRecord e;
  e.Id = Variant::counter(nextParenthood++);
  e.Partnership = Variant::counter(parentsOf);
  e.Child = Variant::longValue(top);
  g->store.parenthoods.commit(g->ParenthoodCount() + 1, e);
  g->CentralPerson = qint16(topSlot);
  g->filterActive = true;
  return *g;
}

ViewState pageWidth(Genogram& g) {
  g.ZoomSetting = Variant::string(QStringLiteral("Seitenbreite"));
  ViewState v;
  WindowMetrics w{1600 * 15.0, 1000 * 15.0, kAreaW, kAreaH, 15};
  AnsichtSkalieren(g, v, w);
  centreScrollValues(v);
  AnsichtSkalieren(g, v, w);
  return v;
}

int undimmed(const Genogram& g) {
  int n = 0;
  for (const PersonRecord& p : g.store.persons) n += p.Dimmed.toLong() == 0;
  return n;
}

// All generations up and down: the chain's 80 ancestors and the tree's
// descendants.
void BM_FilterWithRedraw(benchmark::State& state) {
  Genogram& g = generated(int(state.range(0)));
  g.filterAncestorGenerations = 0;
  g.filterDescendantGenerations = 0;
  const ViewState v = pageWidth(g);
  QImage image(kAreaW, kAreaH, QImage::Format_RGB32);
  for (auto _ : state) {
    DatenFiltern(g);
    drawWindowImage(g, v, image);
  }
  state.counters["persons"] = g.PersonCount();
  state.counters["shown"] = undimmed(g);
}

void BM_FilterOnly(benchmark::State& state) {
  Genogram& g = generated(int(state.range(0)));
  g.filterAncestorGenerations = 0;
  g.filterDescendantGenerations = 0;
  for (auto _ : state) DatenFiltern(g);
  state.counters["shown"] = undimmed(g);
}

}  // namespace

BENCHMARK(BM_FilterWithRedraw)->Arg(2000)->Arg(32000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FilterOnly)->Arg(2000)->Arg(32000)->Unit(benchmark::kMillisecond);
