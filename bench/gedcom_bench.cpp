// GEDCOM export and import of 2,000 to 32,000 persons. The export writes the
// file as the menu command does (written beside the target, then renamed);
// the import reads the text, builds the records and lays the family out,
// of the whole file or around one person. "Anordnen" lays out a drawing.
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <deque>
#include <random>
#include <map>
#include <memory>

#include "commands/drawing_commands.h"
#include "commands/gedcom_import.h"
#include "document/editing.h"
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

// A family tree as genealogy programs write it: from one couple down, each
// couple with one to four children, each child married to a partner from
// outside, generation after generation.
QByteArray familyTree(int persons) {
  std::mt19937 random(1);
  struct Indi {
    char sex;
    int famc = -1;
    std::vector<int> fams;
  };
  std::vector<Indi> indi{{'M', -1, {}}, {'F', -1, {}}};
  std::vector<std::vector<int>> fams;  // husband, wife, children
  std::deque<int> open{0, 1};
  while (int(indi.size()) < persons && open.size() >= 2) {
    const int h = open.front();
    open.pop_front();
    const int w = open.front();
    open.pop_front();
    const int f = int(fams.size());
    fams.push_back({h, w});
    indi[std::size_t(h)].fams.push_back(f), indi[std::size_t(w)].fams.push_back(f);
    const int kids = 1 + int(random() % 4);
    for (int c = 0; c < kids && int(indi.size()) + 2 <= persons; ++c) {
      const char sex = c % 2 ? 'F' : 'M';
      const int child = int(indi.size());
      indi.push_back({sex, f, {}});
      fams[std::size_t(f)].push_back(child);
      indi.push_back({sex == 'M' ? 'F' : 'M', -1, {}});
      if (sex == 'M') open.insert(open.end(), {child, child + 1});
      else open.insert(open.end(), {child + 1, child});
    }
  }
  QByteArray out = "0 HEAD\n1 CHAR UTF-8\n";
  for (std::size_t i = 0; i < indi.size(); ++i) {
    out += "0 @I" + QByteArray::number(qulonglong(i)) + "@ INDI\n1 NAME P" + QByteArray::number(qulonglong(i)) +
           " /N" + QByteArray::number(qulonglong(i % 97)) + "/\n1 SEX " + indi[i].sex + "\n1 BIRT\n2 DATE " +
           QByteArray::number(qulonglong(1700 + i % 300)) + "\n";
    if (indi[i].famc >= 0) out += "1 FAMC @F" + QByteArray::number(indi[i].famc) + "@\n";
    for (int f : indi[i].fams) out += "1 FAMS @F" + QByteArray::number(f) + "@\n";
  }
  for (std::size_t f = 0; f < fams.size(); ++f) {
    out += "0 @F" + QByteArray::number(qulonglong(f)) + "@ FAM\n1 HUSB @I" + QByteArray::number(fams[f][0]) +
           "@\n1 WIFE @I" + QByteArray::number(fams[f][1]) + "@\n";
    for (std::size_t c = 2; c < fams[f].size(); ++c) out += "1 CHIL @I" + QByteArray::number(fams[f][c]) + "@\n";
  }
  return out + "0 TRLR\n";
}

// The first person from the middle of the file on with parents and children.
int centredPerson(const GedcomData& d) {
  std::vector<char> child(std::size_t(d.persons.size()), 0), parent(std::size_t(d.persons.size()), 0);
  for (const GedcomFamily& f : d.families) {
    for (int c : f.children) child[std::size_t(c)] = 1;
    if (f.children.isEmpty()) continue;
    for (int p : {f.husband, f.wife})
      if (p >= 0) parent[std::size_t(p)] = 1;
  }
  for (int i = int(d.persons.size()) / 2; i < int(d.persons.size()); ++i)
    if (child[std::size_t(i)] && parent[std::size_t(i)]) return i;
  return 0;
}

// The genogram of one person in the middle of the file: its ancestors two
// generations up with their siblings, its descendants two down.
void BM_GedcomImportAroundPerson(benchmark::State& state) {
  const QByteArray file = familyTree(int(state.range(0)));
  int persons = 0;
  for (auto _ : state) {
    const GedcomData d = readGedcom(file);
    GedcomScope scope;
    scope.index = centredPerson(d);
    Genogram g;
    buildGenogramFromGedcom(g, d, scope);
    persons = g.PersonCount();
  }
  state.counters["persons"] = double(persons);
}

// The whole family tree imported and laid out.
void BM_GedcomImportFamilyTree(benchmark::State& state) {
  const QByteArray file = familyTree(int(state.range(0)));
  for (auto _ : state) {
    Genogram g;
    GedcomScope whole;
    whole.whole = true;
    buildGenogramFromGedcom(g, readGedcom(file), whole);
    benchmark::DoNotOptimize(g.PersonCount());
  }
}

// "Anordnen" of a whole family tree, taken back after each run.
void BM_Anordnen(benchmark::State& state) {
  Genogram g;
  GedcomScope whole;
  whole.whole = true;
  buildGenogramFromGedcom(g, readGedcom(familyTree(int(state.range(0)))), whole);
  Editing e(g);
  {
    // Every person pushed somewhere, as a hand would leave them.
    UndoStep step(g, QStringLiteral("Verschieben"));
    for (int i = 1; i <= g.PersonCount(); ++i) {
      PersonRecord& p = g.store.persons.edit(i);
      p.X = double((i * 7919) % 101) * 600 - 30000;
      p.Y = 1800 + double((i * 104729) % 7) * 900;
      e.BeziehungenNachfuehren(p);
      e.ElternschaftenNachfuehren(p);
    }
  }
  DrawingCommands c(e);
  for (auto _ : state) {
    c.MBAnordnen_Click();
    state.PauseTiming();
    if (!g.history.undo(g)) state.SkipWithError("nothing to take back");
    state.ResumeTiming();
  }
  state.counters["persons"] = double(g.PersonCount());
}

}  // namespace

BENCHMARK(BM_GedcomImportAroundPerson)->Arg(5000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GedcomImportFamilyTree)->Arg(2000)->Arg(5000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Anordnen)->Arg(300)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GedcomSchreiben)->Arg(2000)->Arg(32000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GedcomBytes)->Arg(2000)->Arg(32000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GedcomImportAndLayout)->Arg(2000)->Arg(5000)->Arg(32000)->Unit(benchmark::kMillisecond);
