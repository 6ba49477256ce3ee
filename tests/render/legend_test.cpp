// The legend lists exactly what the printed drawing uses: undimmed records,
// as the arrow mode shows them.
#include <QTest>
#include <functional>

#include "document/genogram.h"
#include "fixtures.h"
#include "render/legend.h"
#include "test_registry.h"

namespace {

using Build = std::function<void(Genogram&)>;

// Places person id at x = 1000 × id, y = 2000 and appends it one past PersonCount(). Only Symbol,
// Died and Dimmed vary, and the rows below expect symbol 1 to list Man and symbol 2 to list Woman.
void person(Genogram& g, qint32 id, quint8 symbol, bool dimmed = false, const QString& died = {}) {
  g.CurrentPerson = makePerson(id, 1000.0 * id, 2000, QStringLiteral("P%1").arg(id));
  g.CurrentPerson.Symbol = symbol;
  g.CurrentPerson.Died = Variant::string(died);
  g.CurrentPerson.Dimmed = Variant::integer(dimmed ? 1 : 0);
  g.PersonUebertragen(g.PersonCount() + 1);
}

// Each call adds its own pair of persons with symbols 1 and 2 and joins the last two ids. So every
// row built with link also expects Man and Woman.
void link(Genogram& g, const QString& kind, int separation, quint8 arrowFlags = 0, quint8 lines = 1,
          bool severed = false, bool dimmed = false) {
  person(g, g.PersonCount() + 1, 1);
  person(g, g.PersonCount() + 1, 2);
  PartnershipRecord p;
  p.Id = Variant::longValue(g.PartnershipCount() + 1);
  // The partners are found by id, relying on person() giving each new person an id equal to its
  // new slot number.
  p.Person1 = Variant::longValue(g.PersonCount() - 1);
  p.Person2 = Variant::longValue(g.PersonCount());
  p.Kind = Variant::string(kind);
  p.Separation = Variant::integer(separation);
  p.ArrowFlags = arrowFlags;
  p.ArrowLines = lines;
  p.ArrowSevered = severed ? 1 : 0;
  p.Dimmed = Variant::integer(dimmed ? 1 : 0);
  g.CurrentPartnership = p;
  g.BeziehungUebertragen(g.PartnershipCount() + 1);
}

// Adds a symbol 2 person and a parenthood naming it as Child, with no parents. Kind carries a
// trailing space in the rows, as in 'P ' and 'A '.
void child(Genogram& g, const QString& kind) {
  person(g, g.PersonCount() + 1, 2);
  ParenthoodRecord e;
  e.Id = Variant::longValue(g.ParenthoodCount() + 1);
  e.Child = Variant::longValue(g.PersonCount());
  e.Kind = Variant::string(kind);
  g.CurrentParenthood = e;
  g.KinderUebertragen(g.ParenthoodCount() + 1);
}

}  // namespace

// QTest data columns can only carry these types once they are registered as metatypes.
Q_DECLARE_METATYPE(Build)
Q_DECLARE_METATYPE(QVector<LegendItem>)

class LegendTest : public QObject {
  Q_OBJECT
 private slots:
  void items_data() {
    using L = LegendItem;
    QTest::addColumn<Build>("build");
    QTest::addColumn<int>("arrowMode");
    QTest::addColumn<QVector<LegendItem>>("items");
    // Arrow mode 2 lists both partnership kinds and arrows. Later rows use 3 for arrows only and 0
    // for partnerships only.
    QTest::newRow("empty") << Build([](Genogram&) {}) << 2 << QVector<L>{};
    QTest::newRow("man and a deceased woman")
        << Build([](Genogram& g) { person(g, 1, 1); person(g, 2, 2, false, QStringLiteral("1990")); })
        << 2 << QVector<L>{L::Man, L::Woman, L::Deceased};
    // A dimmed pregnancy symbol adds no item, so only the undimmed woman remains.
    QTest::newRow("dimmed pregnancy left out")
        << Build([](Genogram& g) { person(g, 1, 3, true); person(g, 2, 2); }) << 2 << QVector<L>{L::Woman};
    QTest::newRow("married, divorced partners")
        << Build([](Genogram& g) { link(g, "E", 0); link(g, "P", 2); })
        << 2 << QVector<L>{L::Man, L::Woman, L::Married, L::Partners, L::Divorced};
    // Separation 1 on a marriage adds Separated, while 'L ' children add no item of their own.
    QTest::newRow("separated, foster and adoptive children")
        << Build([](Genogram& g) { link(g, "E", 1); child(g, "P "); child(g, "A "); child(g, "L "); })
        << 2 << QVector<L>{L::Man, L::Woman, L::Married, L::Separated, L::FosterChild, L::AdoptiveChild};
    QTest::newRow("twins of both kinds")
        << Build([](Genogram& g) { link(g, "N1", 0); link(g, "N2", 0); })
        << 2 << QVector<L>{L::Man, L::Woman, L::FraternalTwins, L::IdenticalTwins};
    QTest::newRow("arrow kinds")
        << Build([](Genogram& g) {
             // Flags and lines map as follows: 1/1 gives Arrow, 1/3 VeryCloseArrow, 3/1
             // DistantArrow and 5/1 ConflictArrow, and a severed arrow gives DisturbedArrow. Kind
             // 'N' itself adds no partnership item.
             link(g, "N", 0, 1, 1);
             link(g, "N", 0, 1, 3);
             link(g, "N", 0, 3, 1);
             link(g, "N", 0, 5, 1);
             link(g, "N", 0, 1, 1, true);
             link(g, "N", 0, 0, 3);  // no arrow: flag bit 0 unset
           })
        << 2
        << QVector<L>{L::Man, L::Woman, L::Arrow, L::VeryCloseArrow, L::DistantArrow, L::ConflictArrow,
                      L::DisturbedArrow};
    // Two lines give CloseArrow. The marriage, the divorce and the foster child are in the data
    // but are dropped in mode 3.
    QTest::newRow("only arrows shown: no partnership kinds")
        << Build([](Genogram& g) { link(g, "E", 2, 1, 2); child(g, "P "); })
        << 3 << QVector<L>{L::Man, L::Woman, L::CloseArrow};
    QTest::newRow("only partnerships shown: no arrows")
        << Build([](Genogram& g) { link(g, "E", 0, 1, 2); }) << 0 << QVector<L>{L::Man, L::Woman, L::Married};
    QTest::newRow("dimmed partnership left out")
        << Build([](Genogram& g) { link(g, "E", 2, 5, 1, false, true); }) << 2 << QVector<L>{L::Man, L::Woman};
  }
  // The arrow mode is set after building, and the whole ordered list must match, not just its
  // members.
  void items() {
    QFETCH(Build, build);
    QFETCH(int, arrowMode);
    QFETCH(QVector<LegendItem>, items);
    Genogram g;
    build(g);
    g.layout.ArrowMode = arrowMode;
    QCOMPARE(legendItems(g), items);
  }
};
KINSCRIBE_TEST(LegendTest)

#include "legend_test.moc"
