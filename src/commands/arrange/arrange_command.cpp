/*
 * Rearranges persons of a genogram by turning the records into a LayoutInput, running
 * layoutGenogram and writing the positions back. With `within`, only persons whose point lies in
 * that rectangle take part and the result is shifted back to where the group stood; without it,
 * the whole drawing is fitted to the sheets and the symbol scale may change. Partnership and
 * parenthood records keep copies of person coordinates, so those of moved persons are refreshed
 * last.
 */
#include "commands/arrange/arrange_command.h"

#include <QHash>
#include <algorithm>
#include <cmath>

#include "document/helpers.h"

ArrangeOutcome arrangeDrawing(Genogram& g, const QRectF* within, const SheetPaper& paper) {
  ArrangeOutcome out;
  auto& persons = g.store.persons;
  // Persons taken: slot per layout index and back by Id.
  std::vector<int> taken;
  // Layout index k stands for person slot taken[k]; indexOfId maps a person's Id to k.
  QHash<qint32, int> indexOfId;
  for (int i = 1; i <= persons.count(); ++i) {
    const PersonRecord& p = persons.at(i);
    if (within && !within->contains(QPointF(p.X, p.Y))) continue;
    indexOfId.insert(p.Id, int(taken.size()));
    taken.push_back(i);
  }
  // With nobody taken, the outcome stays empty and no record changes.
  if (taken.empty()) return out;

  LayoutInput in;
  in.persons = int(taken.size());
  // A grid size of 0 or below falls back to 150.
  in.grid = g.layout.GridSize > 0 ? g.layout.GridSize : 150;
  in.linesBetween = g.layout.PartnerLineBelow == 0;
  for (int s : taken) in.x.push_back(persons.at(s).X);
  const int central = g.CentralPerson;
  // in.index is set only for a valid central slot, and is -1 when that person is outside the
  // group.
  if (central >= 1 && central <= persons.count()) in.index = indexOfId.value(persons.at(central).Id, -1);
  // Couples (a bare "no partnership" only when it has children) and their
  // children in the order they stand now.
  QHash<qint32, int> familyOf;
  std::vector<double> childX;
  // Every partnership between two distinct taken persons becomes a family, whatever its kind;
  // familyOf maps the partnership Id to that family.
  for (const PartnershipRecord& r : g.store.partnerships) {
    const auto a = indexOfId.constFind(qint32(r.Person1.toLong()));
    const auto b = indexOfId.constFind(qint32(r.Person2.toLong()));
    if (a == indexOfId.constEnd() || b == indexOfId.constEnd() || *a == *b) continue;
    familyOf.insert(qint32(r.Id.toLong()), int(in.families.size()));
    in.families.push_back({*a, *b, {}});
  }
  for (const ParenthoodRecord& e : g.store.parenthoods) {
    const auto f = familyOf.constFind(qint32(e.Partnership.toLong()));
    const auto c = indexOfId.constFind(qint32(e.Child.toLong()));
    if (f == familyOf.constEnd() || c == indexOfId.constEnd()) continue;
    LayoutFamily& fam = in.families[std::size_t(*f)];
    // A child that is one of the couple itself, or already listed, is skipped.
    if (*c == fam.a || *c == fam.b) continue;
    if (std::find(fam.children.begin(), fam.children.end(), *c) == fam.children.end()) fam.children.push_back(*c);
  }
  for (const PartnershipRecord& r : g.store.partnerships) {
    const auto f = familyOf.constFind(qint32(r.Id.toLong()));
    if (f == familyOf.constEnd() || !r.Kind.toString().startsWith(QLatin1Char('N'))) continue;
    // Twins and other bare relations do not make a couple.
    if (in.families[std::size_t(*f)].children.empty()) in.families[std::size_t(*f)].a = -1;
  }
  // The erase shifts family indices, so familyOf must not be used after it.
  in.families.erase(std::remove_if(in.families.begin(), in.families.end(),
                                   [](const LayoutFamily& f) { return f.a < 0; }),
                    in.families.end());
  // Children are ordered by their current X; stable_sort keeps record order for equal X.
  for (LayoutFamily& f : in.families)
    std::stable_sort(f.children.begin(), f.children.end(),
                     [&](int l, int r) { return in.x[std::size_t(l)] < in.x[std::size_t(r)]; });

  SheetPaper sheets = paper;
  sheets.orientation = g.layout.Orientation;
  if (!within) in.widest = widestOnSheets(sheets), in.tallest = tallestOnSheets(sheets);
  LayoutResult L = layoutGenogram(in);
  if (within) {
    // The group keeps the middle of where it stood.
    double oldLo = 1e300, oldHi = -1e300, oldTop = 1e300, newLo = 1e300, newHi = -1e300, newTop = 1e300;
    for (std::size_t k = 0; k < taken.size(); ++k) {
      const PersonRecord& p = persons.at(taken[k]);
      oldLo = std::min(oldLo, p.X), oldHi = std::max(oldHi, p.X), oldTop = std::min(oldTop, p.Y);
      newLo = std::min(newLo, L.x[k]), newHi = std::max(newHi, L.x[k]), newTop = std::min(newTop, L.y[k]);
    }
    // Both shifts are whole grid steps. Example: old X 300..900, new 0..400, grid 150: ((1200 −
    // 400) / 2) / 150 = 2.67, rounded to 3, so dx = 450.
    const double dx = std::round(((oldLo + oldHi) - (newLo + newHi)) / 2 / in.grid) * in.grid;
    const double dy = std::round((oldTop - newTop) / in.grid) * in.grid;
    for (double& x : L.x) x += dx;
    for (double& y : L.y) y += dy;
  } else {
    // The symbol scale is rewritten only when fitToSheets returns a different value.
    const double scale = fitToSheets(L.x, L.y, in.index, g.SymbolScale.toDouble(), sheets, in.grid, &out.fits);
    if (scale != g.SymbolScale.toDouble()) g.SymbolScale = Variant::real(scale);
  }

  // Positions, then the copies the connections keep of them.
  QHash<qint32, int> moved;
  // Only persons whose position changed are edited; moved maps their Id to their slot.
  for (std::size_t k = 0; k < taken.size(); ++k) {
    const PersonRecord& p = persons.at(taken[k]);
    if (p.X == L.x[k] && p.Y == L.y[k]) continue;
    PersonRecord& e = persons.edit(taken[k]);
    e.X = L.x[k];
    e.Y = L.y[k];
    moved.insert(e.Id, taken[k]);
  }
  out.persons = int(taken.size());
  if (moved.isEmpty()) return out;
  QHash<qint32, int> slotOfId;
  // slotOfId covers every person, because a moved person's partner may lie outside the group.
  for (int i = 1; i <= persons.count(); ++i) slotOfId.insert(persons.at(i).Id, i);
  QHash<qint32, int> changedCouples;
  auto& couples = g.store.partnerships;
  for (int i = 1; i <= couples.count(); ++i) {
    const PartnershipRecord& r = couples.at(i);
    const qint32 a = qint32(r.Person1.toLong()), b = qint32(r.Person2.toLong());
    if (!moved.contains(a) && !moved.contains(b)) continue;
    if (!slotOfId.contains(a) || !slotOfId.contains(b)) continue;
    // A couple is refreshed when either person moved, and only when both persons exist.
    copyPartners(couples.edit(i), persons.at(slotOfId.value(a)), persons.at(slotOfId.value(b)), g.layout);
    changedCouples.insert(qint32(r.Id.toLong()), i);
  }
  auto& lines = g.store.parenthoods;
  for (int i = 1; i <= lines.count(); ++i) {
    const ParenthoodRecord& e = lines.at(i);
    const qint32 child = qint32(e.Child.toLong()), couple = qint32(e.Partnership.toLong());
    const bool childMoved = moved.contains(child), coupleMoved = changedCouples.contains(couple);
    if (!childMoved && !coupleMoved) continue;
    ParenthoodRecord& w = lines.edit(i);
    // A moved child gets its copied point; a refreshed couple passes its anchor and parent X
    // values on to the line.
    if (childMoved) {
      const PersonRecord& c = persons.at(moved.value(child));
      w.ChildX = Variant::real(c.X);
      w.ChildY = Variant::real(c.Y);
    }
    if (coupleMoved) {
      const PartnershipRecord& r = couples.at(changedCouples.value(couple));
      w.AnchorX = r.AnchorX;
      w.AnchorY = r.AnchorY;
      w.ParentX1 = r.X1;
      w.ParentX2 = r.X2;
    }
  }
  return out;
}
