#include <QSet>
#include <QTest>
#include <functional>
#include <random>

#include "document/filter.h"
#include "document/genogram.h"
#include "genogram_generator.h"
#include "test_registry.h"

namespace {

// The walk exactly as written: every level scans every table in slot order,
// with no memory of what it has seen. The filter must set the same flags.
struct ReferenceWalk {
  Genogram& g;
  void vorfahren(qint32 p, int limit) {
    if (limit <= 0) return;
    for (ParenthoodRecord& e : g.store.parenthoods) {
      if (e.Child.toLong() != p) continue;
      e.Dimmed = Variant::integer(0);
      for (PartnershipRecord& b : g.store.partnerships) {
        if (b.Id.toLong() != e.Partnership.toLong()) continue;
        b.Dimmed = Variant::integer(0);
        for (PersonRecord& q : g.store.persons) {
          if (q.Id != b.Person1.toLong() && q.Id != b.Person2.toLong()) continue;
          q.Dimmed = Variant::integer(0);
          vorfahren(q.Id, limit - 1);
        }
      }
    }
  }
  void nachfahren(qint32 b, int limit) {
    if (limit <= 0) return;
    for (ParenthoodRecord& e : g.store.parenthoods) {
      if (e.Partnership.toLong() != b) continue;
      e.Dimmed = Variant::integer(0);
      for (PersonRecord& child : g.store.persons) {
        if (child.Id != e.Child.toLong()) continue;
        child.Dimmed = Variant::integer(0);
        for (PartnershipRecord& own : g.store.partnerships) {
          const bool first = own.Person1.toLong() == child.Id;
          if (!first && own.Person2.toLong() != child.Id) continue;
          if (limit <= 1) continue;
          const qint32 other = first ? own.Person2.toLong() : own.Person1.toLong();
          for (PersonRecord& o : g.store.persons)
            if (o.Id == other) o.Dimmed = Variant::integer(0);
          own.Dimmed = Variant::integer(0);
          nachfahren(own.Id.toLong(), limit - 1);
        }
      }
    }
  }
  void run() {
    const int all = g.filterActive && g.CentralPerson != 0 ? 1 : 0;
    for (auto& p : g.store.persons) p.Dimmed = Variant::integer(qint16(all));
    for (auto& b : g.store.partnerships) b.Dimmed = Variant::integer(qint16(all));
    for (auto& e : g.store.parenthoods) e.Dimmed = Variant::integer(qint16(all));
    if (!all) return;
    PersonRecord& index = g.store.persons.at(g.CentralPerson);
    index.Dimmed = Variant::integer(0);
    vorfahren(index.Id, filterLimit(g.filterAncestorGenerations));
    const int down = filterLimit(g.filterDescendantGenerations);
    if (down <= 0) return;
    for (PartnershipRecord& b : g.store.partnerships) {
      if (b.Person1.toLong() != index.Id && b.Person2.toLong() != index.Id) continue;
      b.Dimmed = Variant::integer(0);
      for (PersonRecord& q : g.store.persons)
        if (q.Id == b.Person1.toLong() || q.Id == b.Person2.toLong()) q.Dimmed = Variant::integer(0);
      nachfahren(b.Id.toLong(), down);
    }
  }
};

// Ids of the records left undimmed, per kind.
struct Shown {
  QSet<qint32> persons, partnerships, parenthoods;
  bool operator==(const Shown&) const = default;
};

Shown shown(const Genogram& g) {
  Shown s;
  for (const auto& p : g.store.persons)
    if (p.Dimmed.toLong() == 0) s.persons << p.Id;
  for (const auto& b : g.store.partnerships)
    if (b.Dimmed.toLong() == 0) s.partnerships << b.Id.toLong();
  for (const auto& e : g.store.parenthoods)
    if (e.Dimmed.toLong() == 0) s.parenthoods << e.Id.toLong();
  return s;
}

void person(Genogram& g, qint32 id) {
  PersonRecord p;
  p.Id = id;
  g.store.persons.commit(g.PersonCount() + 1, p);
}
void couple(Genogram& g, qint32 id, qint32 p1, qint32 p2, const char* kind = "E") {
  PartnershipRecord b;
  b.Id = Variant::integer(qint16(id));
  b.Person1 = Variant::longValue(p1);
  b.Person2 = Variant::longValue(p2);
  b.Kind = Variant::string(QString::fromLatin1(kind));
  g.store.partnerships.commit(g.PartnershipCount() + 1, b);
}
void child(Genogram& g, qint32 id, qint32 partnership, qint32 childId, const char* kind = "L ") {
  ParenthoodRecord e;
  e.Id = Variant::integer(qint16(id));
  e.Partnership = Variant::integer(qint16(partnership));
  e.Child = Variant::longValue(childId);
  e.Kind = Variant::string(QString::fromLatin1(kind));
  g.store.parenthoods.commit(g.ParenthoodCount() + 1, e);
}

// Four generations around the index person 6:
//   grandparents 1+2 (partnership 10) with children 3 (father) and 5 (uncle);
//   foster parents 30+31 (17) of the mother 4 and adoptive parents 32+33 (18)
//   of the father; parents 3+4 (11) with children 6 and 7 (sibling);
//   8+6 married (12, the index person second), 6 and 9 linked by an arrow only (13);
//   children 20 (daughter) and 21 (son) of 12; 22+20 married (14, the
//   daughter second), 21+23 (15); grandchildren 24 of 14 and 25 of 15;
//   24+27 (16) with the great-grandchild 26.
// Parenthood Ids are 100 + child Id.
void family(Genogram& g) {
  for (qint32 id : {1, 2, 3, 4, 5, 6, 7, 8, 9, 20, 21, 22, 23, 24, 25, 26, 27, 30, 31, 32, 33})
    person(g, id);
  couple(g, 10, 1, 2);
  couple(g, 17, 30, 31);
  couple(g, 18, 32, 33);
  couple(g, 11, 3, 4);
  couple(g, 12, 8, 6);
  couple(g, 13, 6, 9, "N");
  couple(g, 14, 22, 20);
  couple(g, 15, 21, 23);
  couple(g, 16, 24, 27);
  child(g, 103, 10, 3);
  child(g, 105, 10, 5);
  child(g, 104, 17, 4, "P ");
  child(g, 203, 18, 3, "A ");
  child(g, 106, 11, 6);
  child(g, 107, 11, 7);
  child(g, 120, 12, 20);
  child(g, 121, 12, 21);
  child(g, 124, 14, 24);
  child(g, 125, 15, 25);
  child(g, 126, 16, 26);
  g.CentralPerson = 6;  // slot 6 holds person 6
}

QSet<qint32> ids(std::initializer_list<qint32> l) { return QSet<qint32>(l); }

}  // namespace

Q_DECLARE_METATYPE(QSet<qint32>)

class FilterWalkTest : public QObject {
  Q_OBJECT
 private slots:
  void limits() {
    QCOMPARE(filterLimit(0), 100);
    QCOMPARE(filterLimit(1), 0);
    QCOMPARE(filterLimit(2), 1);
    QCOMPARE(filterLimit(10), 9);
    QCOMPARE(filterLimit(11), 0);
    QCOMPARE(filterLimit(-1), 0);
  }

  void walk_data() {
    QTest::addColumn<int>("up");
    QTest::addColumn<int>("down");
    QTest::addColumn<QSet<qint32>>("persons");
    QTest::addColumn<QSet<qint32>>("partnerships");
    QTest::addColumn<QSet<qint32>>("parenthoods");
    // Parents, their line and the index person's child line; no siblings,
    // grandparents, partners or children.
    QTest::newRow("up 1, down none") << 2 << 1 << ids({6, 3, 4}) << ids({11}) << ids({106});
    // Grandparents of every kind: biological, foster, adoptive; no uncle.
    QTest::newRow("up 2, down none")
        << 3 << 1 << ids({6, 3, 4, 1, 2, 30, 31, 32, 33}) << ids({11, 10, 17, 18})
        << ids({106, 103, 104, 203});
    // Partners (the index person second; an arrow-only link) and children,
    // not the children's partners.
    QTest::newRow("up none, down 1")
        << 1 << 2 << ids({6, 8, 9, 20, 21}) << ids({12, 13}) << ids({120, 121});
    // A daughter's husband whether she is first or second person, and the
    // grandchildren; not their partners.
    QTest::newRow("up none, down 2")
        << 1 << 3 << ids({6, 8, 9, 20, 21, 22, 23, 24, 25}) << ids({12, 13, 14, 15})
        << ids({120, 121, 124, 125});
    QTest::newRow("all and all")
        << 0 << 0 << ids({1, 2, 3, 4, 6, 8, 9, 20, 21, 22, 23, 24, 25, 26, 27, 30, 31, 32, 33})
        << ids({10, 11, 12, 13, 14, 15, 16, 17, 18})
        << ids({103, 104, 203, 106, 120, 121, 124, 125, 126});
  }
  void walk() {
    QFETCH(int, up);
    QFETCH(int, down);
    Genogram g;
    family(g);
    g.filterActive = true;
    g.filterAncestorGenerations = up;
    g.filterDescendantGenerations = down;
    DatenFiltern(g);
    const Shown s = shown(g);
    QTEST(s.persons, "persons");
    QTEST(s.partnerships, "partnerships");
    QTEST(s.parenthoods, "parenthoods");
    // Only ever Integers, so no record changes its encoded length.
    for (const auto& p : g.store.persons) QCOMPARE(p.Dimmed.tag(), Variant::Integer);
  }

  void offShowsEverything() {
    Genogram g;
    family(g);
    g.filterActive = true;
    g.filterAncestorGenerations = 2;
    DatenFiltern(g);
    QVERIFY(shown(g).persons.size() < g.PersonCount());
    for (bool active : {false, true}) {
      g.filterActive = active;
      if (active) g.CentralPerson = 0;  // the index person was deleted
      DatenFiltern(g);
      QCOMPARE(shown(g).persons.size(), g.PersonCount());
      QCOMPARE(shown(g).partnerships.size(), g.PartnershipCount());
      QCOMPARE(shown(g).parenthoods.size(), g.ParenthoodCount());
    }
  }

  // A person recorded as their own grandparent, a shared ancestor reached
  // twice and a dangling Id: the walk ends and agrees with the plain walk.
  void loopsAndSharedAncestors() {
    Genogram g;
    for (qint32 id : {1, 2, 3, 4, 5}) person(g, id);
    couple(g, 10, 2, 3);
    child(g, 100, 10, 1);
    couple(g, 11, 1, 4);  // 1 is a parent of 2, whose child 1 is
    child(g, 101, 11, 2);
    child(g, 102, 11, 5);
    couple(g, 12, 5, 99);  // 99 does not exist
    child(g, 103, 12, 99);
    g.CentralPerson = 1;
    g.filterActive = true;
    for (int up = 0; up <= 6; ++up)
      for (int down = 0; down <= 6; ++down) {
        g.filterAncestorGenerations = up;
        g.filterDescendantGenerations = down;
        DatenFiltern(g);
        const Shown fast = shown(g);
        if (up == 0 || down == 0) continue;  // limit 100 is too deep for the plain walk
        ReferenceWalk{g}.run();
        QCOMPARE(fast, shown(g));
      }
    g.filterAncestorGenerations = 0;
    g.filterDescendantGenerations = 0;
    DatenFiltern(g);
    QCOMPARE(shown(g).persons, ids({1, 2, 3, 4, 5}));
  }

  // Generated families, every index person, a range of limits.
  void agreesWithThePlainWalk() {
    Genogram g;
    generateGenogram(g, 160, 7);
    g.filterActive = true;
    for (int slot = 1; slot <= g.PersonCount(); slot += 3) {
      g.CentralPerson = qint16(slot);
      for (auto [up, down] : {std::pair{2, 3}, {4, 1}, {1, 5}, {6, 6}, {3, 2}}) {
        g.filterAncestorGenerations = up;
        g.filterDescendantGenerations = down;
        DatenFiltern(g);
        const Shown fast = shown(g);
        ReferenceWalk{g}.run();
        QCOMPARE(fast, shown(g));
      }
    }
  }

  // Random graphs: remarriages, arrow-only links, several parent couples
  // per child, shared ancestors and loops, Ids that point nowhere.
  void agreesOnRandomGraphs() {
    std::mt19937 rng(11);
    auto pick = [&](int n) { return int(rng() % unsigned(n)); };
    for (int round = 0; round < 60; ++round) {
      Genogram g;
      const int persons = 8 + pick(20);
      for (int i = 1; i <= persons; ++i) person(g, i);
      const int partnerships = 3 + pick(persons);
      for (int i = 1; i <= partnerships; ++i)
        couple(g, i, 1 + pick(persons + 1), 1 + pick(persons), pick(4) ? "E" : "N");
      const int parenthoods = 3 + pick(persons + 4);
      for (int i = 1; i <= parenthoods; ++i)
        child(g, i, 1 + pick(partnerships + 1), 1 + pick(persons + 1), pick(3) ? "L " : "P ");
      g.filterActive = true;
      for (int k = 0; k < 4; ++k) {
        g.CentralPerson = qint16(1 + pick(persons));
        g.filterAncestorGenerations = 1 + pick(6);
        g.filterDescendantGenerations = 1 + pick(6);
        DatenFiltern(g);
        const Shown fast = shown(g);
        ReferenceWalk{g}.run();
        QCOMPARE(fast, shown(g));
      }
    }
  }

  void personLabel() {
    Genogram g;
    family(g);
    PersonRecord& p = g.store.persons.at(6);
    p.FirstName = QStringLiteral("  Anna");
    p.Surname = QStringLiteral("Roth ");
    QCOMPARE(filterPersonLabel(g), QStringLiteral("Anna Roth, "));
    p.Born = Variant::string(QStringLiteral("1.2.1970"));
    QCOMPARE(filterPersonLabel(g), QStringLiteral("Anna Roth, 1.2.1970"));
  }
};

KINSCRIBE_TEST(FilterWalkTest)
#include "filter_test.moc"
