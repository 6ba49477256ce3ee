/*
 * Turns parsed GEDCOM data into a genogram. gedcomScopeMembers chooses which individuals to take.
 * buildGenogramFromGedcom then maps them to person slots, adds nameless partners so that every
 * family forms a couple, and merges repeated couples. After that it lays out and scales the
 * drawing and refills the store's persons, partnerships and parenthoods. GedcomImportieren runs
 * the whole sequence from a path: read, check, optionally ask the chooser for the scope, start a
 * new document, build, and report what was passed over. Person ids are the slot plus one
 * throughout, which is how family slots find their records.
 */
#include "commands/gedcom_import.h"

#include <QCoreApplication>
#include <QFile>
#include <QHash>
#include <algorithm>
#include <climits>
#include <cmath>
#include <deque>
#include <vector>

#include "document/helpers.h"
#include "files/document_file.h"
#include "files/gedcom_writer.h"
#include "platform/prompts.h"
#include "render/renderers.h"

namespace {

// One couple as it will be drawn: a, b and children are person slots rather than GEDCOM indices,
// while kinds is keyed by the GEDCOM individual index.
struct Family {
  int a = -1, b = -1;  // a: husband (Person1), b: wife
  std::vector<int> children;
  int source = -1;  // index into GedcomData::families
  bool married = false;
  QHash<int, char> kinds;  // by individual: adopted or foster
};

// Splits a note of this program's export back into birth name, features and
// further information.
void readPersonNote(const QString& note, const LayoutSettings& layout, PersonRecord& p) {
  QStringList info;
  const QStringList birthLabels{QStringLiteral("Geburtsname:"), QStringLiteral("Birth Name:")};
  // Each line is used at most once. A birth-name label fills BirthName only while it is still
  // empty, and each of the eight feature labels, in its own or its UmlauteErsetzen form, fills
  // only an empty feature. A second line with the same label therefore falls through to Info.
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
  // Leading and trailing blank lines have been dropped; blank lines inside the text stay, and the
  // lines are joined with CRLF.
  p.Info = info.join(QStringLiteral("\r\n"));
}

}  // namespace

QStringList gedcomPersonList(const GedcomData& d) {
  QStringList out;
  out.reserve(d.persons.size());
  for (const GedcomPerson& p : d.persons) {
    // Given name plus surname, or "---" when both are blank, with the birth date in brackets when
    // it converts to non-empty text; the entry's position equals its index into d.persons.
    QString s = (p.givenName + QLatin1Char(' ') + p.surname).trimmed();
    if (s.isEmpty()) s = QStringLiteral("---");
    const QString born = dateFromGedcom(p.born, currentLanguage());
    if (!born.isEmpty()) s += QStringLiteral(" (") + born + QLatin1Char(')');
    out << s;
  }
  return out;
}

std::vector<char> gedcomScopeMembers(const GedcomData& d, const GedcomScope& scope) {
  const int n = int(d.persons.size());
  std::vector<char> in(std::size_t(n), scope.whole ? 1 : 0);
  // With scope.whole every individual is in and nothing else runs.
  if (scope.whole || n == 0) return in;
  // childFams lists the families where a person is a child; spouseFams lists those where the
  // person is husband or wife.
  std::vector<std::vector<int>> childFams(static_cast<std::size_t>(n)), spouseFams(static_cast<std::size_t>(n));
  for (int f = 0; f < d.families.size(); ++f) {
    const GedcomFamily& fam = d.families[f];
    for (int p : {fam.husband, fam.wife})
      if (p >= 0) spouseFams[std::size_t(p)].push_back(f);
    for (int c : fam.children) childFams[std::size_t(c)].push_back(f);
  }
  // An index outside the person range falls back to the first individual.
  const int start = scope.index >= 0 && scope.index < n ? scope.index : 0;
  // A negative limit means unlimited; otherwise depths up to and including the limit count.
  auto within = [](int depth, int limit) { return limit < 0 || depth <= limit; };
  // Ancestors, each with its distance from the index person.
  std::vector<int> depth(std::size_t(n), -1);
  std::vector<int> line{start};
  depth[std::size_t(start)] = 0;
  // Breadth-first walk upwards: parents are added only while their distance stays within scope.up.
  // For example, up = 1 adds the parents at depth 1 and stops, since 1 + 1 > 1. A depth of 0 or
  // more marks persons already reached, so shared ancestors enter only once.
  for (std::size_t k = 0; k < line.size(); ++k) {
    const int p = line[k];
    if (!within(depth[std::size_t(p)] + 1, scope.up)) continue;
    for (int f : childFams[std::size_t(p)])
      for (int q : {d.families[f].husband, d.families[f].wife})
        if (q >= 0 && depth[std::size_t(q)] < 0) depth[std::size_t(q)] = depth[std::size_t(p)] + 1, line.push_back(q);
  }
  for (int p : line) in[std::size_t(p)] = 1;
  // Full and half siblings of the index person and of the ancestors below
  // the top generation.
  for (int p : line) {
    // Same test as the ancestor walk: only persons whose parents are in scope get siblings, so the
    // topmost generation gets none. Every child of every family of either parent counts, which
    // brings in half siblings.
    if (!within(depth[std::size_t(p)] + 1, scope.up)) continue;
    for (int f : childFams[std::size_t(p)])
      for (int q : {d.families[f].husband, d.families[f].wife}) {
        if (q < 0) continue;
        for (int g : spouseFams[std::size_t(q)])
          for (int c : d.families[g].children) in[std::size_t(c)] = 1;
      }
  }
  // Descendants.
  std::vector<std::pair<int, int>> down{{start, 0}};
  // Breadth-first walk downwards through each family where the person is a partner, up to
  // scope.down generations. A child already marked, for example a sibling, is neither added again
  // nor followed further.
  for (std::size_t k = 0; k < down.size(); ++k) {
    const auto [p, level] = down[k];
    if (!within(level + 1, scope.down)) continue;
    for (int f : spouseFams[std::size_t(p)])
      for (int c : d.families[f].children)
        if (!in[std::size_t(c)] || c == start) {
          if (c == start) continue;
          in[std::size_t(c)] = 1;
          down.emplace_back(c, level + 1);
        }
  }
  // Every partner of these.
  std::vector<char> partners = in;
  for (int p = 0; p < n; ++p) {
    if (!in[std::size_t(p)]) continue;
    for (int f : spouseFams[std::size_t(p)])
      for (int q : {d.families[f].husband, d.families[f].wife})
        if (q >= 0) partners[std::size_t(q)] = 1;
  }
  return partners;
}

int gedcomPersonByXref(const GedcomData& d, const QString& xref) {
  QString x = xref.trimmed();
  // An xref without a leading '@' is wrapped as @x@; the match ignores case, and -1 means not
  // found.
  if (!x.startsWith(QLatin1Char('@'))) x = QLatin1Char('@') + x + QLatin1Char('@');
  for (int i = 0; i < d.persons.size(); ++i)
    if (d.persons[i].xref.compare(x, Qt::CaseInsensitive) == 0) return i;
  return -1;
}

GedcomImportResult buildGenogramFromGedcom(Genogram& g, const GedcomData& d, int indexPerson) {
  GedcomScope scope;
  scope.whole = true;
  scope.index = indexPerson;
  return buildGenogramFromGedcom(g, d, scope);
}

GedcomImportResult buildGenogramFromGedcom(Genogram& g, const GedcomData& d, const GedcomScope& scope,
                                           const SheetPaper& paper) {
  GedcomImportResult result;
  result.skipped = d.skipped;
  const Language lang = currentLanguage();
  const std::vector<char> member = gedcomScopeMembers(d, scope);

  // Persons: the individuals of the scope, then one nameless partner for
  // every family that names only one parent (or none), so each child line
  // has a couple.
  struct Source {
    int person = -1;  // index into d.persons, -1 for a placeholder
    char sex = 0;
  };
  std::vector<Source> persons;
  // slotOf maps a GEDCOM individual to its slot, or to -1 when it is outside the scope or beyond
  // kMaxRecords; each individual dropped by the limit is named in skipped.
  std::vector<int> slotOf(std::size_t(d.persons.size()), -1);
  const int limit = kMaxRecords;
  for (int i = 0; i < d.persons.size(); ++i) {
    if (!member[std::size_t(i)]) continue;
    if (int(persons.size()) >= limit) {
      result.skipped << QCoreApplication::translate("Messages", "%1: mehr als %2 Personen")
                            .arg(d.persons[i].xref)
                            .arg(limit);
      continue;
    }
    slotOf[std::size_t(i)] = int(persons.size());
    persons.push_back({i, d.persons[i].sex});
  }
  auto kept = [&](int i) { return i >= 0 ? slotOf[std::size_t(i)] : -1; };
  std::vector<Family> fams;
  QHash<quint64, int> coupleIndex;
  for (int f = 0; f < d.families.size(); ++f) {
    const GedcomFamily& gf = d.families[f];
    Family fam;
    fam.source = f;
    fam.a = kept(gf.husband);
    fam.b = kept(gf.wife);
    for (int c : gf.children)
      if (kept(c) >= 0) fam.children.push_back(kept(c));
    fam.kinds = gf.childKinds;
    // outside is true when the file names a parent who did not get a slot; a family dropped for
    // that reason is not reported.
    const bool outside = (gf.husband >= 0 && fam.a < 0) || (gf.wife >= 0 && fam.b < 0);
    // The parents of a partner who married into the genogram stay out.
    if (!scope.whole && fam.a < 0 && fam.b < 0) continue;
    // A family with neither parent nor child left is skipped, and it is reported only when the
    // file itself gave it no children.
    if (fam.a < 0 && fam.b < 0 && fam.children.empty()) {
      if (!outside && gf.children.isEmpty())
        result.skipped << QCoreApplication::translate("Messages", "%1: Familie ohne Mitglieder").arg(gf.xref);
      continue;
    }
    // A single parent without children would only pair with a placeholder, so that family is left
    // out.
    if ((fam.a < 0 || fam.b < 0) && fam.children.empty()) {
      if (!outside)
        result.skipped << QCoreApplication::translate("Messages", "%1: Familie aus einer Person").arg(gf.xref);
      continue;
    }
    // Each missing parent becomes a placeholder, male for a and female for b unless the other
    // partner already has that sex. For example, a lone wife recorded as 'M' gets an 'F' husband.
    // At the person limit the loop stops, and the family is dropped just below.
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
    // The same two persons married again: one partnership line with the
    // children of both marriages, showing how it stands now.
    const quint64 key = (quint64(quint32(std::min(fam.a, fam.b))) << 32) | quint32(std::max(fam.a, fam.b));
    const auto known = coupleIndex.constFind(key);
    if (known != coupleIndex.constEnd()) {
      Family* same = &fams[std::size_t(*known)];
      same->children.insert(same->children.end(), fam.children.begin(), fam.children.end());
      same->kinds.insert(fam.kinds);
      same->married = same->married || gf.married;
      // The merged line takes its dates and comment from the last family of that couple, since
      // source now points there.
      same->source = f;
      continue;
    }
    fam.married = gf.married;
    coupleIndex.insert(key, int(fams.size()));
    fams.push_back(std::move(fam));
  }

  const int n = int(persons.size());
  // start is the slot of the chosen index person, otherwise the first slot, or -1 when there are
  // no persons.
  int start = n ? 0 : -1;
  if (scope.index >= 0 && scope.index < int(slotOf.size()) && slotOf[std::size_t(scope.index)] >= 0)
    start = slotOf[std::size_t(scope.index)];
  LayoutInput in;
  in.persons = n;
  in.index = start;
  // A grid size of zero or less falls back to 150.
  in.grid = g.layout.GridSize > 0 ? g.layout.GridSize : 150;
  in.linesBetween = g.layout.PartnerLineBelow == 0;
  for (const Family& fam : fams) in.families.push_back({fam.a, fam.b, fam.children});
  SheetPaper sheets = paper;
  sheets.orientation = g.layout.Orientation;
  in.widest = widestOnSheets(sheets);
  in.tallest = tallestOnSheets(sheets);
  LayoutResult L = layoutGenogram(in);
  bool fits = true;
  // fitToSheets returns the symbol scale for the laid-out positions on these sheets and clears
  // fits when even the smallest symbols are too large; the document keeps that scale.
  const double scale = fitToSheets(L.x, L.y, start, g.SymbolScale.toDouble(), sheets, in.grid, &fits);
  g.SymbolScale = Variant::real(scale);
  result.fits = fits;

  // The old records are discarded only after the layout is done. Person i of the layout becomes
  // record i + 1, which lets families reach parents by fam.a + 1.
  g.store.reset();
  g.CentralPerson = 0;
  if (!d.submitter.trimmed().isEmpty()) g.Author.Text = d.submitter.trimmed();
  for (int i = 0; i < n; ++i) {
    PersonRecord p;
    PersonVorbelegen(p, g.layout);
    p.Id = i + 1;
    p.X = L.x[std::size_t(i)];
    p.Y = L.y[std::size_t(i)];
    const Source& s = persons[std::size_t(i)];
    // Any sex other than 'M' or 'F' gets kUnknownSexSymbol.
    p.Symbol = s.sex == 'M' ? 1 : s.sex == 'F' ? 2 : kUnknownSexSymbol;
    // Placeholders stay nameless and are not counted in result.persons.
    if (s.person >= 0) {
      const GedcomPerson& gp = d.persons[s.person];
      p.Surname = gp.surname;
      p.FirstName = gp.givenName;
      p.BirthName = gp.birthName;
      p.Born = Variant::string(dateFromGedcom(gp.born, lang));
      p.Died = Variant::string(dateFromGedcom(gp.died, lang));
      // The cross is set only for individuals flagged deceased who have no death date text.
      p.Crossed = gp.deceased && gp.died.trimmed().isEmpty() ? 1 : 0;
      readPersonNote(gp.note, g.layout, p);
      ++result.persons;
    }
    g.store.persons.commit(i + 1, std::move(p));
  }
  g.store.NextPersonId = Variant::longValue(n + 1);
  if (start >= 0) g.CentralPerson = qint16(start + 1);

  for (const Family& fam : fams) {
    // Once the partnership table is full, each further family is named in skipped and its children
    // are dropped with it.
    if (g.store.partnerships.full()) {
      result.skipped << QCoreApplication::translate("Messages", "%1: mehr als %2 Partnerschaften")
                            .arg(d.families[fam.source].xref)
                            .arg(kMaxRecords);
      continue;
    }
    const GedcomFamily& gf = d.families[fam.source];
    const PersonRecord& a = g.store.persons.at(fam.a + 1);
    const PersonRecord& b = g.store.persons.at(fam.b + 1);
    PartnershipRecord r;
    BeziehungVorbelegen(g, r, a, b);
    r.Kind = Variant::string(fam.married ? QStringLiteral("E") : QStringLiteral("P"));
    r.Separation = Variant::integer(qint16(gf.separation));
    // The note of this program's export keeps the date as it was typed.
    r.MarriageDate = gf.marriageNoteDate.isEmpty() ? dateFromGedcom(gf.marriageDate, lang) : gf.marriageNoteDate;
    r.DivorceDate = gf.divorceNoteDate.isEmpty() ? dateFromGedcom(gf.divorceDate, lang) : gf.divorceNoteDate;
    r.SinceDate = gf.sinceDate;
    r.SeparationDate = gf.separationDate;
    r.Comment = gf.comment;
    // The stored child count is capped by the parenthood records still free, so it leaves out
    // child lines the full table will refuse below.
    const int room = kMaxRecords - g.ParenthoodCount();
    r.ChildCounts = Variant::string(childCountsText(std::min(room, int(fam.children.size())), 0));
    // New records are numbered one past the current count, which keeps the numbers contiguous from
    // 1.
    g.store.partnerships.commit(g.PartnershipCount() + 1, r);
    ++result.partnerships;
    for (int c : fam.children) {
      if (g.store.parenthoods.full()) {
        result.skipped << QCoreApplication::translate("Messages", "%1: mehr als %2 Kinderlinien").arg(gf.xref).arg(kMaxRecords);
        break;
      }
      ParenthoodRecord e;
      ElternschaftVorbelegen(g, e, r, g.store.persons.at(c + 1));
      // Adopted ("A") and foster ("P") children; placeholders have no source.
      const int source = persons[std::size_t(c)].person;
      // Only individuals from the file can carry a kind; the letter is stored followed by a space.
      const char kind = source >= 0 ? fam.kinds.value(source, 0) : 0;
      if (kind) e.Kind = Variant::string(QString(QLatin1Char(kind)) + QLatin1Char(' '));
      g.store.parenthoods.commit(g.ParenthoodCount() + 1, std::move(e));
      ++result.parenthoods;
    }
  }
  // A field stores at most 65535 bytes: what is longer is cut and said so.
  if (const int cut = fitStoredTexts(g)) result.skipped << textsCutNote(cut);
  return result;
}

QString skippedReport(const GedcomImportResult& r) {
  QString text;
  // The size warning comes first, then a blank line, the header, and one skipped item per line;
  // the header is left out when nothing was skipped.
  if (!r.fits)
    text = QCoreApplication::translate(
        "Messages", "Die Zeichnung ist auch mit den kleinsten Symbolen größer als die sechs Blätter.");
  if (!r.skipped.isEmpty()) {
    if (!text.isEmpty()) text += QStringLiteral("\n\n");
    text += QCoreApplication::translate("Messages", "Beim Import wurde Folgendes übergangen:");
  }
  for (const QString& s : r.skipped) text += QLatin1Char('\n') + s;
  return text;
}

bool GedcomImportieren(Genogram& g, const QString& path, const GedcomScopeChooser& choose,
                       GedcomScope scope) {
  QFile f(path);
  // Every failure before startNewDocument returns false and leaves the current document untouched;
  // without Prompts it fails without a message.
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
  // An xref given for the index person overrides scope.index. scope is a copy, so the chooser can
  // change it without affecting the caller's copy.
  if (!scope.indexXref.isEmpty()) {
    scope.index = gedcomPersonByXref(d, scope.indexXref);
    if (scope.index < 0) {
      if (Prompts* p = g.prompts()) {
        PromptMessage m;
        m.text = QCoreApplication::translate("Messages", "Die Person %1 steht nicht in der Datei.").arg(scope.indexXref);
        m.caption = QCoreApplication::translate("Strings", "Achtung:");
        m.icon = PromptIcon::Warning;
        p->message(m);
      }
      return false;
    }
  }
  // An empty chooser skips the question; a false answer cancels before anything is cleared.
  if (choose && !choose(gedcomPersonList(d), scope)) return false;
  startNewDocument(g);
  const GedcomImportResult r = buildGenogramFromGedcom(g, d, scope);
  // The whole family in view, as after a transfer.
  g.ZoomSetting = Variant::string(QStringLiteral("Ganze Seite"));
  // The import counts as an unsaved change. The report of skipped items follows the redraw, and
  // the call returns true even when items were skipped.
  g.Modified = true;
  g.window().viewReset();
  g.window().redraw();
  if (!r.skipped.isEmpty() || !r.fits) {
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
