/*
 * Holds text splitting and replacing, linear lookups in the record tables, geometry derived from
 * partnership positions, defaults for new records, and text fitting. The Vorbelegen functions take
 * fresh Ids from the store's counters and advance them, so each call uses up one Id. x1x2Berechnen
 * and fitStoredTexts call edit() only on records that actually change.
 */
#include "document/helpers.h"

#include <QCoreApplication>
#include <cmath>

#include "document/record_codec.h"

#include <algorithm>
#include <unordered_map>
#include <vector>

QString CommentPart(const QString& text, int n) {
  const qsizetype at = text.indexOf(QLatin1String("#$#"));
  // Without a marker the whole text is part 1 and part 2 is empty. Any n other than 1 yields the
  // text after the marker: "a#$#b" gives "a" and "b".
  if (at < 0) return n == 1 ? text : QString();
  return n == 1 ? text.left(at) : text.mid(at + 3);
}

QString ReplaceAll(const QString& text, const QString& find, const QString& replacement) {
  // An empty search string returns the text as is; otherwise the search would match at the same
  // position forever. Matches do not overlap: in "aaa", replacing "aa" with "b" gives "ba".
  if (find.isEmpty()) return text;
  QString out;
  qsizetype from = 0;
  for (;;) {
    const qsizetype at = text.indexOf(find, from);
    if (at < 0) break;
    out += QStringView(text).mid(from, at - from);
    out += replacement;
    from = at + find.size();
  }
  out += QStringView(text).mid(from);
  return out;
}

QString NextListItem(QString& list) {
  // "a;b" returns "a" and leaves "b". A list without ";" is returned whole and emptied, so further
  // calls yield empty items.
  const qsizetype at = list.indexOf(';');
  if (at < 0) {
    QString item = list;
    list.clear();
    return item;
  }
  QString item = list.left(at);
  list.remove(0, at + 1);
  return item;
}

QString FolderOfPath(const QString& path) {
  // Whichever separator comes last wins: "C:\x/y" gives "C:\x". A bare name gives an empty string.
  const qsizetype at = std::max(path.lastIndexOf('\\'), path.lastIndexOf('/'));
  return at < 0 ? QString() : path.left(at);
}

int BeziehungSuchen(const Genogram& g, qint32 id1, qint32 id2, PartnershipRecord& out) {
  const auto& t = g.store.partnerships;
  const int n = t.count();
  // The scan starts at slot 1, so the lowest matching slot wins.
  for (int i = 1; i <= n; ++i) {
    const PartnershipRecord& p = t.at(i);
    const qint32 a = p.Person1.toLong();
    const qint32 b = p.Person2.toLong();
    if ((a == id1 && b == id2) || (a == id2 && b == id1)) {
      out = p;
      return i;
    }
  }
  // As the walk through the table always left it: without a match, the last
  // record read. Copied once, not at every step (transfers call this per line).
  if (n > 0) out = t.at(n);
  return 0;
}

int ElternschaftSuchen(const Genogram& g, qint32 childId, qint32 partnershipId,
                       ParenthoodRecord& out) {
  const auto& t = g.store.parenthoods;
  const int n = t.count();
  for (int i = 1; i <= n; ++i) {
    const ParenthoodRecord& e = t.at(i);
    if (e.Child.toLong() == childId && e.Partnership.toLong() == partnershipId) {
      out = e;
      return i;
    }
  }
  if (n > 0) out = t.at(n);
  return 0;
}

bool Zwillingfinden(Genogram& g, qint32 child1, qint32 child2) {
  const auto& t = g.store.parenthoods;
  // For each parenthood of child2, in table order, every parenthood is searched for child1 under
  // the same partnership, so the time grows with the square of the table. CurrentParenthood is
  // left alone when nothing matches.
  for (const ParenthoodRecord& e2 : t) {
    if (e2.Child.toLong() != child2) continue;
    for (const ParenthoodRecord& e1 : t) {
      if (e1.Child.toLong() == child1 && e1.Partnership.toLong() == e2.Partnership.toLong()) {
        g.CurrentParenthood = e2;
        return true;
      }
    }
  }
  return false;
}

void KnotenBerechnen(PartnershipRecord& p, const LayoutSettings& layout) {
  const double x1 = p.X1.toDouble(), x2 = p.X2.toDouble();
  p.AnchorX = Variant::real(x1 + (x2 - x1) / 2);
  // With the line below, the anchor sits half a grid step under the lower of the two symbol
  // bottoms. Y1 1000 with Size1 1.8 gives 1540; Y2 1200 with Size2 1 gives 1500; with a grid of
  // 150 the anchor is at 1615. Otherwise it lies 900 below the lower Y.
  if (layout.PartnerLineBelow != 0) {
    p.AnchorY = Variant::real(max(p.Y1.toDouble() + 300 * p.Size1.toDouble(),
                                  p.Y2.toDouble() + 300 * p.Size2.toDouble()) +
                              layout.GridSize / 2);
  } else {
    p.AnchorY = Variant::real(max(p.Y1.toDouble(), p.Y2.toDouble()) + 900);
  }
}

void x1x2Berechnen(Genogram& g) {
  // The slot of each partnership Id (its first record, as a scan finds it).
  // Ids are counted up from 1, so a table indexed by Id serves; a document
  // with Ids far beyond its count falls back to a hash. Runs after every
  // drag: nothing here copies a value or allocates per record.
  const auto& ps = g.store.partnerships;
  const int n = ps.count();
  qint32 lowest = 0, highest = 0;
  for (const PartnershipRecord& p : ps) {
    const qint32 id = p.Id.toLong();
    lowest = std::min(lowest, id);
    highest = std::max(highest, id);
  }
  // lowest starts at 0, so only a negative Id makes the lookup sparse. With 10 records, a highest
  // Id of 1064 still uses the vector, and 1065 switches to the hash.
  const bool dense = lowest >= 0 && qint64(highest) <= 4 * qint64(n) + 1024;
  std::vector<int> slotById(dense ? std::size_t(highest) + 1 : 0, 0);
  std::unordered_map<qint32, int> slotByIdSparse;
  if (!dense) slotByIdSparse.reserve(std::size_t(n));
  for (int i = 1; i <= n; ++i) {
    const qint32 id = ps.at(i).Id.toLong();
    if (dense) {
      // Slots start at 1, so 0 marks an unused Id. Both branches keep the first slot of a repeated
      // Id, since emplace never overwrites.
      if (slotById[std::size_t(id)] == 0) slotById[std::size_t(id)] = i;
    } else {
      slotByIdSparse.emplace(id, i);
    }
  }
  auto slotOf = [&](qint32 id) {
    if (dense) return id >= 0 && id <= highest ? slotById[std::size_t(id)] : 0;
    auto it = slotByIdSparse.find(id);
    return it == slotByIdSparse.end() ? 0 : it->second;
  };
  static const Variant none;
  // Only records whose values change are written, so that a drag does not
  // pass every parenthood through the undo journal and the spatial index.
  auto& es = g.store.parenthoods;
  for (int i = 1; i <= es.count(); ++i) {
    const ParenthoodRecord& e = es.at(i);
    const int slot = slotOf(e.Partnership.toLong());
    // A parenthood whose partnership is not found gets empty values for both copies.
    const Variant& x1 = slot ? ps.at(slot).X1 : none;
    const Variant& x2 = slot ? ps.at(slot).X2 : none;
    auto same = [](const Variant& a, const Variant& b) {
      // Values can be equal yet differ in the sign of zero; the sign test makes such a difference
      // count and be written.
      return a == b && std::signbit(a.toDouble()) == std::signbit(b.toDouble());
    };
    if (same(e.ParentX1, x1) && same(e.ParentX2, x2)) continue;
    // Copied before the write: editing a parenthood leaves the partnerships
    // in place, but the values are taken as they stand now.
    const Variant v1 = x1, v2 = x2;
    ParenthoodRecord& w = es.edit(i);
    w.ParentX1 = v1;
    w.ParentX2 = v2;
  }
}

void PersonVorbelegen(PersonRecord& p, const LayoutSettings& layout) {
  p = PersonRecord{};
  p.LineWidth = layout.DefaultPersonLineWidth;
  p.ForeColor = Variant::longValue(layout.DefaultPersonForeColor.toLong());
  p.FillColor = Variant::longValue(layout.DefaultPersonFillColor.toLong());
  p.PicturePlacement = layout.DefaultPicturePlacement;
  p.SecondColor = Variant::longValue(layout.DefaultSecondColor.toLong());
}

void BeziehungVorbelegen(Genogram& g, PartnershipRecord& p, const PersonRecord& a,
                         const PersonRecord& b) {
  p = PartnershipRecord{};
  p.Id = g.store.NextPartnershipId;
  // The counter is advanced in 64 bits before it is stored back, so the addition itself does not
  // overflow.
  g.store.NextPartnershipId = Variant::counter(qint64(g.store.NextPartnershipId.toLong()) + 1);
  p.ForeColor = Variant::longValue(g.layout.DefaultPartnerLineColor.toLong());
  p.LineWidth = g.layout.DefaultPartnerLineWidth;
  p.ArrowColor = Variant::longValue(g.layout.DefaultArrowColor.toLong());
  p.ArrowWidth = g.layout.DefaultArrowWidth;
  copyPartners(p, a, b, g.layout);
}

void copyPartners(PartnershipRecord& p, const PersonRecord& a, const PersonRecord& b,
                  const LayoutSettings& layout) {
  p.Person1 = Variant::longValue(a.Id);
  p.Person2 = Variant::longValue(b.Id);
  p.X1 = Variant::real(a.X);
  p.Y1 = Variant::real(a.Y);
  p.Size1 = Variant::real(a.Size);
  p.X2 = Variant::real(b.X);
  p.Y2 = Variant::real(b.Y);
  p.Size2 = Variant::real(b.Size);
  KnotenBerechnen(p, layout);
}

void ElternschaftVorbelegen(Genogram& g, ParenthoodRecord& e, const PartnershipRecord& parents,
                            const PersonRecord& child) {
  e = ParenthoodRecord{};
  e.Id = g.store.NextParenthoodId;
  g.store.NextParenthoodId = Variant::counter(qint64(g.store.NextParenthoodId.toLong()) + 1);
  e.ForeColor = Variant::longValue(g.layout.DefaultChildLineColor.toLong());
  e.LineWidth = g.layout.DefaultChildLineWidth;
  e.Child = Variant::longValue(child.Id);
  e.Partnership = parents.Id;
  e.ChildX = Variant::real(child.X);
  e.ChildY = Variant::real(child.Y);
  e.ChildSize = Variant::real(child.Size);
  // The anchor and ParentX copies are taken from parents as they stand, so parents should already
  // have its anchor computed, as copyPartners does.
  e.AnchorX = parents.AnchorX;
  e.AnchorY = parents.AnchorY;
  e.ParentX1 = parents.X1;
  e.ParentX2 = parents.X2;
}

QString childCountsText(int parenthoods, int hinted) {
  // 5 and 12 give "005#012"; counts are clamped to 0..999, so 1200 gives "999".
  return QStringLiteral("%1#%2")
      .arg(qBound(0, parenthoods, 999), 3, 10, QLatin1Char('0'))
      .arg(qBound(0, hinted, 999), 3, 10, QLatin1Char('0'));
}

namespace {

template <class Table>
int fitTable(Table& t) {
  int cut = 0;
  for (int i = 1; i <= t.count(); ++i)
    if (!textsFit(t.at(i))) cut += fitTexts(t.edit(i));
  return cut;
}

}  // namespace

int fitStoredTexts(Genogram& g) {
  int cut = fitTable(g.store.persons) + fitTable(g.store.partnerships) + fitTable(g.store.parenthoods) +
            fitTable(g.store.comments);
  // The title blocks and the layout go to fitTexts without a prior fit test.
  for (TitleBlock* t : {&g.Title, &g.Subtitle, &g.DateItem, &g.Author}) cut += fitTexts(*t);
  cut += fitTexts(g.layout);
  return cut;
}

QString textsCutNote(int cut) {
  return QCoreApplication::translate("Messages",
                                     "%1 Text(e) war(en) länger, als ein Feld fasst (%2 Bytes), und "
                                     "wurde(n) gekürzt.")
      .arg(cut)
      .arg(kMaxStoredText);
}
