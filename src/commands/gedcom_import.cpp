#include "commands/gedcom_import.h"

#include <QCoreApplication>
#include <QFile>
#include <algorithm>
#include <climits>
#include <cmath>
#include <deque>
#include <vector>

#include "document/helpers.h"
#include "files/document_file.h"
#include "files/gedcom_writer.h"
#include "platform/prompts.h"

namespace {

constexpr int kUnset = INT_MIN;

struct Family {
  int a = -1, b = -1;  // a: husband (Person1), b: wife
  std::vector<int> children;
  int source = -1;  // index into GedcomData::families
};

struct Layout {
  std::vector<int> gen;
  std::vector<double> x;
  std::vector<std::vector<int>> spouseFams, childFams;
};

// Generations: spouses share one, children one below their parents. Every
// connected part of the family counts from its first person (the index
// person for its own part) and is moved so that its top row is row 0.
// First come, first served: loops and marriages across generations cannot
// make it run on.
std::vector<int> assignGenerations(int n, const std::vector<Family>& fams, const Layout& L,
                                   int start, std::vector<int>* order) {
  std::vector<int> gen(std::size_t(n), kUnset);
  std::vector<int> starts;
  starts.reserve(std::size_t(n) + 1);
  if (start >= 0 && start < n) starts.push_back(start);
  for (int i = 0; i < n; ++i) starts.push_back(i);
  std::deque<int> queue;
  for (int s : starts) {
    if (gen[std::size_t(s)] != kUnset) continue;
    std::vector<int> members;
    gen[std::size_t(s)] = 0;
    queue.push_back(s);
    auto visit = [&](int p, int g) {
      if (p < 0 || gen[std::size_t(p)] != kUnset) return;
      gen[std::size_t(p)] = g;
      queue.push_back(p);
    };
    while (!queue.empty()) {
      const int p = queue.front();
      queue.pop_front();
      members.push_back(p);
      const int g = gen[std::size_t(p)];
      for (int f : L.spouseFams[std::size_t(p)]) {
        const Family& fam = fams[std::size_t(f)];
        visit(fam.a == p ? fam.b : fam.a, g);
        for (int c : fam.children) visit(c, g + 1);
      }
      for (int f : L.childFams[std::size_t(p)]) {
        visit(fams[std::size_t(f)].a, g - 1);
        visit(fams[std::size_t(f)].b, g - 1);
      }
    }
    int top = INT_MAX;
    for (int m : members) top = std::min(top, gen[std::size_t(m)]);
    for (int m : members) gen[std::size_t(m)] -= top;
    order->insert(order->end(), members.begin(), members.end());
  }
  return gen;
}

// Row by row from the top: the children of each family as one group centred
// under their parents, each child with its partners beside it, groups in the
// order of their parents and pushed right where they would overlap.
void placeRows(int n, const std::vector<Family>& fams, Layout& L, const std::vector<int>& order) {
  int rows = 0;
  for (int g : L.gen) rows = std::max(rows, g + 1);
  std::vector<std::vector<int>> rowMembers;
  rowMembers.resize(std::size_t(rows));
  for (int p : order) rowMembers[std::size_t(L.gen[std::size_t(p)])].push_back(p);
  std::vector<char> assigned(std::size_t(n), 0), placed(std::size_t(n), 0);

  for (int r = 0; r < rows; ++r) {
    auto block = [&](int p) {
      std::vector<int> b{p};
      assigned[std::size_t(p)] = 1;
      for (std::size_t k = 0; k < b.size(); ++k) {
        for (int f : L.spouseFams[std::size_t(b[k])]) {
          const int s = fams[std::size_t(f)].a == b[k] ? fams[std::size_t(f)].b : fams[std::size_t(f)].a;
          if (s >= 0 && !assigned[std::size_t(s)] && L.gen[std::size_t(s)] == r) {
            assigned[std::size_t(s)] = 1;
            b.push_back(s);
          }
        }
      }
      return b;
    };
    struct Group {
      double desired;
      bool free;
      std::vector<int> persons;
    };
    std::vector<Group> groups;
    // Families whose parents stand above, by the middle between the parents.
    std::vector<std::pair<double, int>> parents;
    std::vector<char> seenFamily;
    for (int p : rowMembers[std::size_t(r)]) {
      for (int f : L.childFams[std::size_t(p)]) {
        const Family& fam = fams[std::size_t(f)];
        if (fam.a < 0 || fam.b < 0 || !placed[std::size_t(fam.a)] || !placed[std::size_t(fam.b)]) continue;
        if (seenFamily.empty()) seenFamily.assign(fams.size(), 0);
        if (seenFamily[std::size_t(f)]) continue;
        seenFamily[std::size_t(f)] = 1;
        parents.emplace_back((L.x[std::size_t(fam.a)] + L.x[std::size_t(fam.b)]) / 2, f);
      }
    }
    std::stable_sort(parents.begin(), parents.end(),
                     [](const auto& l, const auto& r) { return l.first < r.first; });
    for (const auto& [anchor, f] : parents) {
      Group g{anchor, false, {}};
      for (int c : fams[std::size_t(f)].children) {
        if (L.gen[std::size_t(c)] != r || assigned[std::size_t(c)]) continue;
        const std::vector<int> b = block(c);
        g.persons.insert(g.persons.end(), b.begin(), b.end());
      }
      if (!g.persons.empty()) groups.push_back(std::move(g));
    }
    for (int p : rowMembers[std::size_t(r)]) {
      if (assigned[std::size_t(p)]) continue;
      groups.push_back(Group{0, true, block(p)});
    }
    // Groups that would overlap move apart as one block, centred on what
    // its groups ask for, so that no family is pushed far from its parents.
    struct Cluster {
      double left, width, weight, pull;  // pull: sum of weight × wanted left
      std::vector<std::size_t> groups;
    };
    std::vector<Cluster> clusters;
    auto widthOf = [](const Group& g) { return double(g.persons.size() - 1) * kPersonStep; };
    const double gap = kPersonStep + kFamilyGap;
    for (std::size_t k = 0; k < groups.size(); ++k) {
      const Group& g = groups[k];
      if (g.free) continue;
      const double w = widthOf(g), weight = double(g.persons.size());
      clusters.push_back({g.desired - w / 2, w, weight, weight * (g.desired - w / 2), {k}});
      while (clusters.size() > 1) {
        Cluster& prev = clusters[clusters.size() - 2];
        Cluster& cur = clusters.back();
        if (prev.left + prev.width + gap <= cur.left) break;
        const double offset = prev.width + gap;
        prev.pull += cur.pull - cur.weight * offset;
        prev.weight += cur.weight;
        prev.width += gap + cur.width;
        prev.groups.insert(prev.groups.end(), cur.groups.begin(), cur.groups.end());
        prev.left = prev.pull / prev.weight;
        clusters.pop_back();
      }
    }
    double cursor = -1e300;
    auto place = [&](const Group& g, double left) {
      for (std::size_t k = 0; k < g.persons.size(); ++k) {
        L.x[std::size_t(g.persons[k])] = left + double(k) * kPersonStep;
        placed[std::size_t(g.persons[k])] = 1;
      }
      cursor = left + widthOf(g) + gap;
    };
    for (const Cluster& c : clusters) {
      double left = std::max(c.left, cursor);
      for (std::size_t k : c.groups) {
        place(groups[k], left);
        left = cursor;
      }
    }
    for (const Group& g : groups)
      if (g.free) place(g, cursor == -1e300 ? 0 : cursor);
  }
}

// Splits a note of this program's export back into birth name, features and
// further information.
void readPersonNote(const QString& note, const LayoutSettings& layout, PersonRecord& p) {
  QStringList info;
  const QStringList birthLabels{QStringLiteral("Geburtsname:"), QStringLiteral("Birth Name:")};
  for (const QString& line : note.split(QLatin1Char('\n'))) {
    bool used = false;
    for (const QString& l : birthLabels) {
      if (!used && p.BirthName.isEmpty() && line.startsWith(l + QLatin1Char(' '))) {
        p.BirthName = line.mid(l.size() + 1).trimmed();
        used = true;
      }
    }
    for (int i = 0; i < 8 && !used; ++i) {
      const QString label = layout.Features[std::size_t(i)].Label;
      if (label.isEmpty() || !p.Features[std::size_t(i)].isEmpty()) continue;
      for (const QString& form : {label, UmlauteErsetzen(label)}) {
        const QString prefix = form + QStringLiteral(": ");
        if (!used && line.startsWith(prefix)) {
          p.Features[std::size_t(i)] = line.mid(prefix.size());
          used = true;
        }
      }
    }
    if (!used) info << line;
  }
  while (!info.isEmpty() && info.first().trimmed().isEmpty()) info.removeFirst();
  while (!info.isEmpty() && info.last().trimmed().isEmpty()) info.removeLast();
  p.Info = info.join(QStringLiteral("\r\n"));
}

}  // namespace

QStringList gedcomPersonList(const GedcomData& d) {
  QStringList out;
  out.reserve(d.persons.size());
  for (const GedcomPerson& p : d.persons) {
    QString s = (p.givenName + QLatin1Char(' ') + p.surname).trimmed();
    if (s.isEmpty()) s = QStringLiteral("---");
    const QString born = dateFromGedcom(p.born, currentLanguage());
    if (!born.isEmpty()) s += QStringLiteral(" (") + born + QLatin1Char(')');
    out << s;
  }
  return out;
}

GedcomImportResult buildGenogramFromGedcom(Genogram& g, const GedcomData& d, int indexPerson) {
  GedcomImportResult result;
  result.skipped = d.skipped;
  const Language lang = currentLanguage();

  // Persons: the individuals, then one nameless partner for every family
  // that names only one parent (or none), so each child line has a couple.
  struct Source {
    int person = -1;  // index into d.persons, -1 for a placeholder
    char sex = 0;
  };
  std::vector<Source> persons;
  persons.reserve(std::size_t(d.persons.size()));
  const int limit = kMaxRecords;
  for (int i = 0; i < d.persons.size(); ++i) {
    if (int(persons.size()) >= limit) {
      result.skipped << QStringLiteral("%1: more than %2 persons").arg(d.persons[i].xref).arg(limit);
      continue;
    }
    persons.push_back({i, d.persons[i].sex});
  }
  const int keptCount = int(persons.size());
  auto kept = [&](int i) { return i >= 0 && i < keptCount; };
  std::vector<Family> fams;
  for (int f = 0; f < d.families.size(); ++f) {
    const GedcomFamily& gf = d.families[f];
    Family fam;
    fam.source = f;
    fam.a = kept(gf.husband) ? gf.husband : -1;
    fam.b = kept(gf.wife) ? gf.wife : -1;
    for (int c : gf.children)
      if (kept(c)) fam.children.push_back(c);
    if (fam.a < 0 && fam.b < 0 && fam.children.empty()) {
      result.skipped << QStringLiteral("%1: family without members").arg(gf.xref);
      continue;
    }
    if ((fam.a < 0 || fam.b < 0) && fam.children.empty()) {
      result.skipped << QStringLiteral("%1: family of one person").arg(gf.xref);
      continue;
    }
    for (int* slot : {&fam.a, &fam.b}) {
      if (*slot >= 0) continue;
      if (int(persons.size()) >= limit) break;
      const int other = slot == &fam.a ? fam.b : fam.a;
      char sex = slot == &fam.a ? 'M' : 'F';
      if (other >= 0 && persons[std::size_t(other)].sex == sex) sex = sex == 'M' ? 'F' : 'M';
      *slot = int(persons.size());
      persons.push_back({-1, sex});
      ++result.placeholders;
    }
    if (fam.a < 0 || fam.b < 0) continue;
    fams.push_back(std::move(fam));
  }

  const int n = int(persons.size());
  Layout L;
  L.spouseFams.resize(std::size_t(n));
  L.childFams.resize(std::size_t(n));
  L.x.assign(std::size_t(n), 0);
  for (int f = 0; f < int(fams.size()); ++f) {
    L.spouseFams[std::size_t(fams[std::size_t(f)].a)].push_back(f);
    L.spouseFams[std::size_t(fams[std::size_t(f)].b)].push_back(f);
    for (int c : fams[std::size_t(f)].children) L.childFams[std::size_t(c)].push_back(f);
  }
  const int start = indexPerson >= 0 && indexPerson < n ? indexPerson : 0;
  std::vector<int> order;
  order.reserve(std::size_t(n));
  L.gen = assignGenerations(n, fams, L, n ? start : -1, &order);
  placeRows(n, fams, L, order);
  // Centre the drawing on the middle sheet column, on the grid.
  if (n > 0) {
    const auto [lo, hi] = std::minmax_element(L.x.begin(), L.x.end());
    const double shift = std::round(-(*lo + *hi) / 2 / 150) * 150;
    for (double& x : L.x) x += shift;
  }

  g.store.reset();
  g.CentralPerson = 0;
  if (!d.submitter.trimmed().isEmpty()) g.Author.Text = d.submitter.trimmed();
  for (int i = 0; i < n; ++i) {
    PersonRecord p;
    PersonVorbelegen(p, g.layout);
    p.Id = i + 1;
    p.X = L.x[std::size_t(i)];
    p.Y = kGenerationStep * (L.gen[std::size_t(i)] + 1);
    const Source& s = persons[std::size_t(i)];
    p.Symbol = s.sex == 'M' ? 1 : s.sex == 'F' ? 2 : 0;
    if (s.person >= 0) {
      const GedcomPerson& gp = d.persons[s.person];
      p.Surname = gp.surname;
      p.FirstName = gp.givenName;
      p.BirthName = gp.birthName;
      p.Born = Variant::string(dateFromGedcom(gp.born, lang));
      p.Died = Variant::string(dateFromGedcom(gp.died, lang));
      p.Crossed = gp.deceased && gp.died.trimmed().isEmpty() ? 1 : 0;
      readPersonNote(gp.note, g.layout, p);
      ++result.persons;
    }
    g.store.persons.commit(i + 1, std::move(p));
  }
  g.store.NextPersonId = Variant::longValue(n + 1);
  if (n > 0) g.CentralPerson = qint16(start + 1);

  for (const Family& fam : fams) {
    if (g.store.partnerships.full()) {
      result.skipped << QStringLiteral("%1: more than %2 partnerships")
                            .arg(d.families[fam.source].xref)
                            .arg(kMaxRecords);
      continue;
    }
    const GedcomFamily& gf = d.families[fam.source];
    const PersonRecord& a = g.store.persons.at(fam.a + 1);
    const PersonRecord& b = g.store.persons.at(fam.b + 1);
    PartnershipRecord r;
    BeziehungVorbelegen(g, r, a, b);
    r.Kind = Variant::string(gf.married ? QStringLiteral("E") : QStringLiteral("P"));
    r.Separation = Variant::integer(qint16(gf.separation));
    // The note of this program's export keeps the date as it was typed.
    r.MarriageDate = gf.marriageNoteDate.isEmpty() ? dateFromGedcom(gf.marriageDate, lang) : gf.marriageNoteDate;
    r.DivorceDate = gf.divorceNoteDate.isEmpty() ? dateFromGedcom(gf.divorceDate, lang) : gf.divorceNoteDate;
    r.SinceDate = gf.sinceDate;
    r.SeparationDate = gf.separationDate;
    r.Comment = gf.comment;
    const int room = kMaxRecords - g.ParenthoodCount();
    r.ChildCounts = Variant::string(childCountsText(std::min(room, int(fam.children.size())), 0));
    g.store.partnerships.commit(g.PartnershipCount() + 1, r);
    ++result.partnerships;
    for (int c : fam.children) {
      if (g.store.parenthoods.full()) {
        result.skipped << QStringLiteral("%1: more than %2 child lines").arg(gf.xref).arg(kMaxRecords);
        break;
      }
      ParenthoodRecord e;
      ElternschaftVorbelegen(g, e, r, g.store.persons.at(c + 1));
      g.store.parenthoods.commit(g.ParenthoodCount() + 1, std::move(e));
      ++result.parenthoods;
    }
  }
  // A field stores at most 65535 bytes: what is longer is cut and said so.
  if (const int cut = fitStoredTexts(g)) result.skipped << textsCutNote(cut);
  return result;
}

QString skippedReport(const GedcomImportResult& r) {
  QString text = QCoreApplication::translate("Messages", "Beim Import wurde Folgendes übergangen:");
  for (const QString& s : r.skipped) text += QLatin1Char('\n') + s;
  return text;
}

bool GedcomImportieren(Genogram& g, const QString& path,
                       const std::function<int(const QStringList&)>& chooseIndex) {
  QFile f(path);
  if (!f.open(QIODevice::ReadOnly)) {
    if (Prompts* p = g.prompts()) {
      PromptMessage m;
      m.text = QCoreApplication::translate("Messages", "Ungültiger Dateiname oder Datei nicht gefunden.");
      p->message(m);
    }
    return false;
  }
  const GedcomData d = readGedcom(f.readAll());
  if (d.persons.isEmpty()) {
    if (Prompts* p = g.prompts()) {
      PromptMessage m;
      m.text = QCoreApplication::translate("Messages", "Die Datei enthält keine Personen.");
      m.caption = QCoreApplication::translate("Strings", "Achtung:");
      m.icon = PromptIcon::Warning;
      p->message(m);
    }
    return false;
  }
  int index = 0;
  if (chooseIndex) {
    index = chooseIndex(gedcomPersonList(d));
    if (index < 0) return false;
  }
  startNewDocument(g);
  const GedcomImportResult r = buildGenogramFromGedcom(g, d, index);
  // The whole family in view, as after a transfer.
  g.ZoomSetting = Variant::string(QStringLiteral("Ganze Seite"));
  g.Modified = true;
  g.window().viewReset();
  g.window().redraw();
  if (!r.skipped.isEmpty()) {
    if (Prompts* p = g.prompts()) {
      PromptMessage m;
      m.text = skippedReport(r);
      m.caption = QCoreApplication::translate("Strings", "Achtung:");
      m.icon = PromptIcon::Information;
      p->message(m);
    }
  }
  return true;
}
