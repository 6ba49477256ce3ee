/*
 * Works out which persons, partnerships and parenthoods the genealogy filter leaves visible around
 * the central person, by setting each record's Dimmed mark. DatenFiltern first marks every record
 * dimmed (or clears every mark when the filter is off), then builds a Walk whose sorted indexes
 * map Ids to 0-based table slots. It undims the ancestors up to the chosen number of generations,
 * and then the descendants reached through the central person's own partnerships. Both walks share
 * the generation-limited Queue, so a person reached by several paths is expanded only once, with
 * its highest remaining limit.
 */
#include "document/filter.h"

#include <QHash>
#include <QVector>
#include <algorithm>
#include <climits>
#include <vector>

#include "document/genogram.h"

namespace {

// Stands for "every generation": it caps each limit and sizes the Queue's buckets, so at most 100
// generations are walked.
constexpr int kAllGenerations = 100;

template <class R>
void setDimmed(R& rec, int value) {
  // Always an Integer, so the encoded length of the record stays the same.
  rec.Dimmed = Variant::integer(qint16(value));
}

// Slots (0-based) of a table by a key, in slot order: (key, slot) pairs
// sorted once, looked up by binary search.
class SlotIndex {
 public:
  struct Range {
    const std::pair<qint32, int>* b;
    const std::pair<qint32, int>* e;
    struct It {
      const std::pair<qint32, int>* p;
      int operator*() const { return p->second; }
      It& operator++() {
        ++p;
        return *this;
      }
      bool operator!=(const It& o) const { return p != o.p; }
    };
    It begin() const { return {b}; }
    It end() const { return {e}; }
  };
  void add(qint32 key, int slot) { pairs_.emplace_back(key, slot); }
  void finish() { std::sort(pairs_.begin(), pairs_.end()); }
  // lower_bound with INT_MIN as the slot finds the first pair with this key, and the scan then
  // covers all of its slots; an absent key gives an empty range.
  Range value(qint32 key) const {
    auto lo = std::lower_bound(pairs_.begin(), pairs_.end(), std::pair<qint32, int>(key, INT_MIN));
    auto hi = lo;
    while (hi != pairs_.end() && hi->first == key) ++hi;
    return {pairs_.data() + (lo - pairs_.begin()), pairs_.data() + (hi - pairs_.begin())};
  }
  bool contains(qint32 key) const {
    const Range r = value(key);
    return r.b != r.e;
  }

 private:
  std::vector<std::pair<qint32, int>> pairs_;
};

// The walk: persons queued by Id with the highest limit reached so far,
// handled from the highest limit down, so that a person reached again with
// the same or a lower limit adds nothing.
struct Walk {
  Genogram& g;
  SlotIndex personsById, partnershipsById, parenthoodsByChild, parenthoodsByPartnership,
      partnershipsByPerson;

  explicit Walk(Genogram& genogram) : g(genogram) {
    auto& s = g.store;
    // Slots are 0-based while the store's at() counts from 1, hence i + 1 here and at every lookup
    // below.
    for (int i = 0; i < s.persons.count(); ++i) personsById.add(s.persons.at(i + 1).Id, i);
    for (int i = 0; i < s.partnerships.count(); ++i) {
      const PartnershipRecord& b = s.partnerships.at(i + 1);
      partnershipsById.add(b.Id.toLong(), i);
      const qint32 p1 = b.Person1.toLong(), p2 = b.Person2.toLong();
      partnershipsByPerson.add(p1, i);
      // A partnership whose two persons are the same is listed once for that person, so it is not
      // walked twice.
      if (p2 != p1) partnershipsByPerson.add(p2, i);
    }
    for (int i = 0; i < s.parenthoods.count(); ++i) {
      const ParenthoodRecord& e = s.parenthoods.at(i + 1);
      parenthoodsByChild.add(e.Child.toLong(), i);
      parenthoodsByPartnership.add(e.Partnership.toLong(), i);
    }
    for (SlotIndex* x : {&personsById, &partnershipsById, &parenthoodsByChild,
                         &parenthoodsByPartnership, &partnershipsByPerson})
      x->finish();
  }

  void showPersons(qint32 id) {
    for (int i : personsById.value(id)) setDimmed(g.store.persons.at(i + 1), 0);
  }

  // Buckets of Ids by remaining limit; best holds the highest limit queued.
  struct Queue {
    std::vector<QVector<qint32>> buckets = std::vector<QVector<qint32>>(kAllGenerations + 1);
    QHash<qint32, int> best;
    void push(qint32 id, int limit) {
      // A limit of 0 or less means no further generation, so nothing is queued; this is where each
      // walk stops.
      if (limit <= 0) return;
      limit = std::min(limit, kAllGenerations);
      auto it = best.find(id);
      if (it != best.end() && *it >= limit) return;
      best[id] = limit;
      buckets[std::size_t(limit)].append(id);
    }
    template <class F>
    void run(F&& visit) {
      for (int limit = kAllGenerations; limit >= 1; --limit) {
        // Visiting only queues lower limits, so this bucket stays as it is.
        const QVector<qint32> ids = std::move(buckets[std::size_t(limit)]);
        for (qint32 id : ids)
          if (best.value(id) == limit) visit(id, limit);
      }
    }
  };

  // Vorfahren (p, limit) for every queued person.
  void ancestors(qint32 indexId, int limit) {
    Queue q;
    q.push(indexId, limit);
    q.run([&](qint32 p, int l) {
      for (int ei : parenthoodsByChild.value(p)) {
        ParenthoodRecord& e = g.store.parenthoods.at(ei + 1);
        setDimmed(e, 0);
        for (int bi : partnershipsById.value(e.Partnership.toLong())) {
          PartnershipRecord& b = g.store.partnerships.at(bi + 1);
          setDimmed(b, 0);
          for (qint32 parent : {b.Person1.toLong(), b.Person2.toLong()}) {
            // Only a person that exists is walked on.
            if (!personsById.contains(parent)) continue;
            showPersons(parent);
            // Starting at limit 2, the parents are queued at 1, and visiting them shows the
            // grandparents, whose push at 0 is ignored: two generations.
            q.push(parent, l - 1);
          }
        }
      }
    });
  }

  // Nachfahren (b, limit) for every queued partnership.
  void descendants(const QVector<qint32>& partnershipIds, int limit) {
    Queue q;
    for (qint32 b : partnershipIds) q.push(b, limit);
    q.run([&](qint32 b, int l) {
      for (int ei : parenthoodsByPartnership.value(b)) {
        ParenthoodRecord& e = g.store.parenthoods.at(ei + 1);
        setDimmed(e, 0);
        const qint32 childId = e.Child.toLong();
        // A parenthood naming a missing child is still shown, but nothing is walked beyond it.
        if (!personsById.contains(childId)) continue;
        for (int ci : personsById.value(childId)) setDimmed(g.store.persons.at(ci + 1), 0);
        // On the last generation the children are shown, but their partners and partnerships are
        // not.
        if (l <= 1) continue;
        for (int bi : partnershipsByPerson.value(childId)) {
          PartnershipRecord& own = g.store.partnerships.at(bi + 1);
          // The partner is whichever side is not the child; in a partnership of the child with
          // itself that is the child again.
          const qint32 other =
              own.Person1.toLong() == childId ? own.Person2.toLong() : own.Person1.toLong();
          showPersons(other);
          setDimmed(own, 0);
          q.push(own.Id.toLong(), l - 1);
        }
      }
    });
  }
};

}  // namespace

// Choice 0 means all generations, 1 to 10 give 0 to 9 (choice 3 walks 2 generations), and anything
// else gives 0, which shows no generation.
int filterLimit(int choice) {
  if (choice == 0) return kAllGenerations;
  if (choice < 0 || choice > 10) return 0;
  return choice - 1;
}

void DatenFiltern(Genogram& g) {
  auto& s = g.store;
  // CentralPerson is a 1-based slot, not an Id; out of range it switches the filter off, like
  // filterActive being false.
  const bool on = g.filterActive && g.CentralPerson >= 1 && g.CentralPerson <= g.PersonCount();
  const int all = on ? 1 : 0;
  for (PersonRecord& p : s.persons) setDimmed(p, all);
  for (PartnershipRecord& b : s.partnerships) setDimmed(b, all);
  for (ParenthoodRecord& e : s.parenthoods) setDimmed(e, all);
  if (!on) return;

  PersonRecord& index = s.persons.at(g.CentralPerson);
  setDimmed(index, 0);
  const qint32 indexId = index.Id;
  Walk walk(g);
  walk.ancestors(indexId, filterLimit(g.filterAncestorGenerations));

  const int down = filterLimit(g.filterDescendantGenerations);
  if (down <= 0) return;
  QVector<qint32> own;
  // Only the central person's own partnerships seed the descendant walk, and both partners of each
  // one are shown.
  for (int bi : walk.partnershipsByPerson.value(indexId)) {
    PartnershipRecord& b = s.partnerships.at(bi + 1);
    setDimmed(b, 0);
    walk.showPersons(b.Person1.toLong());
    walk.showPersons(b.Person2.toLong());
    own.append(b.Id.toLong());
  }
  walk.descendants(own, down);
}

QString filterPersonLabel(const Genogram& g) {
  // Without a valid central person the label is empty. Trimming drops the blank left by a missing
  // first name: Surname "Meyer" and Born "1950" give "Meyer, 1950".
  if (g.CentralPerson < 1 || g.CentralPerson > g.PersonCount()) return {};
  const PersonRecord& p = g.store.persons.at(g.CentralPerson);
  return (p.FirstName + QLatin1Char(' ') + p.Surname).trimmed() + QStringLiteral(", ") +
         p.Born.toString();
}
