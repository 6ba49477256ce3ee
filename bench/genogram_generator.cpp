/*
 * Builds a genogram from a seed: run places families in a grid of twelve columns, each a couple
 * with zero to four children, and fills any shortfall with single persons in a row above. Most
 * records are filled in the document's matching Current record, defaulted by the Vorbelegen
 * helpers and appended through the Uebertragen calls, while comments go straight into the store.
 * All random choices come from one mt19937 drawn in a fixed order, so the same seed and size give
 * the same document.
 */
#include "genogram_generator.h"

#include <random>

#include "document/helpers.h"

namespace {

class Generator {
 public:
  Generator(Genogram& g, unsigned seed) : g_(g), rng_(seed) {}

  // With 2,000 persons there are 333 families; at an average of two children they hold about 1,332
  // persons, and about 668 singles fill the rest. A target of 1 still gets a whole couple, so the
  // count can exceed it.
  void run(int persons) {
    // Families of two parents and up to four children, side by side, each
    // row of children marrying into the next generation's couples.
    const int perFamily = 6;
    const int families = std::max(1, persons / perFamily);
    const int columns = 12;
    int made = 0;
    for (int f = 0; f < families && made < persons; ++f) {
      // Family 13 sits in column 1, row 1, at baseX -15000 and baseY 4600; its children stand 1800
      // lower.
      const double baseX = -18000 + (f % columns) * 3000.0;
      const double baseY = 1000 + (f / columns) * 3600.0;
      const PersonRecord a = person(baseX - 600, baseY, 1);
      const PersonRecord b = person(baseX + 600, baseY, 2);
      made += 2;
      const PartnershipRecord couple = partnership(a, b, f);
      // The cap keeps children from overshooting the target; after the last couple it can come out
      // negative, and then no child is made.
      const int children = std::min(persons - made, int(rng_() % 5));
      for (int c = 0; c < children; ++c) {
        const PersonRecord child = person(baseX - 900 + c * 600, baseY + 1800, quint8(c % 4));
        ++made;
        parenthood(couple, child, c);
      }
      // Family 0 gets all three extras; the arrow goes on the partnership just made, because it is
      // the last one.
      if (f % 3 == 0) arrow();
      if (f % 5 == 0) comment(baseX, baseY - 800, f);
      if (f % 7 == 0) line(baseX, baseY);
    }
    while (made < persons) {
      person(-18000 + (made % 40) * 900.0, -2000, 1);
      ++made;
    }
  }

 private:
  PersonRecord person(double x, double y, quint8 symbol) {
    PersonVorbelegen(g_.CurrentPerson, g_.layout);
    PersonRecord& p = g_.CurrentPerson;
    p.Id = g_.store.NextPersonId.toLong();
    g_.store.NextPersonId = Variant::longValue(p.Id + 1);
    p.X = x;
    p.Y = y;
    p.Symbol = symbol;
    p.Size = 0.5 + double(rng_() % 3) / 4;
    p.Surname = surnames[rng_() % std::size(surnames)];
    p.FirstName = firstNames[rng_() % std::size(firstNames)];
    if (rng_() % 4 == 0) p.BirthName = surnames[rng_() % std::size(surnames)];
    p.Born = Variant::string(QStringLiteral("%1.%2.%3")
                                 .arg(1 + rng_() % 28)
                                 .arg(1 + rng_() % 12)
                                 .arg(1900 + rng_() % 120));
    if (rng_() % 5 == 0) p.Died = Variant::string(QString::number(1980 + rng_() % 40));
    p.Crossed = rng_() % 17 == 0;
    p.Features[0] = QStringLiteral("Lehrerin");
    p.Features[2] = QStringLiteral("Köln");
    p.Info = QStringLiteral("Notizen zur Person\r\nzweite Zeile");
    p.DividedHorizontally = rng_() % 11 == 0;
    p.DividedVertically = rng_() % 13 == 0;
    if (rng_() % 9 == 0) {
      p.Nose = Variant::integer(1);
      p.NoseAngle = Variant::real(double(rng_() % 628) / 100);
    }
    // The person is appended at the next slot, and the returned copy carries the new Id for the
    // partnership and parenthood built from it.
    g_.PersonUebertragen(g_.PersonCount() + 1);
    return p;
  }

  PartnershipRecord partnership(const PersonRecord& a, const PersonRecord& b, int n) {
    PartnershipRecord& p = g_.CurrentPartnership;
    BeziehungVorbelegen(g_, p, a, b);
    // Kinds cycle by family number, so families 3, 7, 11 and so on get N; separation cycles 0, 1,
    // 2, each with its matching date.
    static const char* kinds[] = {"E", "P", "E", "N"};
    p.Kind = Variant::string(QString::fromLatin1(kinds[n % 4]));
    p.Separation = Variant::integer(qint16(n % 3));
    p.SinceDate = QStringLiteral("1975");
    p.MarriageDate = QStringLiteral("12.06.1977");
    if (n % 3 == 1) p.SeparationDate = QStringLiteral("1990");
    if (n % 3 == 2) p.DivorceDate = QStringLiteral("1995");
    p.Comment = QStringLiteral("Kommentar#$#Pfeil<br>zweite Zeile");
    g_.BeziehungUebertragen(g_.PartnershipCount() + 1);
    return p;
  }

  void parenthood(const PartnershipRecord& couple, const PersonRecord& child, int c) {
    ParenthoodRecord& e = g_.CurrentParenthood;
    ElternschaftVorbelegen(g_, e, couple, child);
    static const char* kinds[] = {"L ", "P ", "A ", "LZ"};
    e.Kind = Variant::string(QString::fromLatin1(kinds[c % 4]));
    if (c == 1) e.Comment = QStringLiteral("Pflegekind");
    g_.KinderUebertragen(g_.ParenthoodCount() + 1);
    // Keep the partnership's child count in step.
    auto& p = g_.store.partnerships.edit(g_.PartnershipCount());
    // The edit targets the last partnership, which is this couple only because run makes a
    // family's children right after its partnership.
    p.ChildCounts = Variant::string(childCountsText(c + 1, int(rng_() % 3)));
  }

  void arrow() {
    PartnershipRecord& p = g_.store.partnerships.edit(g_.PartnershipCount());
    // The lowest bit is always set and two random bits sit above it: a draw of 2 gives 1 | 4 = 5.
    p.ArrowFlags = quint8(1 | (rng_() % 4) << 1);
    p.ArrowHead1 = 1;
    p.ArrowLines = quint8(rng_() % 4);
    p.ArrowSevered = rng_() % 3 == 0;
    p.Concealed = rng_() % 4 == 0;
  }

  void comment(double x, double y, int n) {
    CommentRecord& c = g_.CurrentComment;
    c = CommentRecord{};
    c.Id = g_.store.NextCommentId;
    g_.store.NextCommentId = Variant::counter(qint64(c.Id.toLong()) + 1);
    c.X = Variant::real(x);
    c.Y = Variant::real(y);
    c.Text = QStringLiteral("Familie %1\r\nUmzug nach Köln").arg(n);
    c.Font = g_.layout.TitleFont;
    c.Font.Size = g_.layout.TitleFont.Size * 3 / 5;
    c.RightAligned = Variant::integer(qint16(n % 2));
    // Fixed sizes: measuring text would make generation depend on fonts.
    c.Width = Variant::single(1400);
    c.Height = Variant::single(480);
    g_.store.comments.commit(g_.CommentCount() + 1, c);
  }

  void line(double x, double y) {
    LineRecord& l = g_.CurrentLine;
    l = LineRecord{};
    const int x0 = int(x), y0 = int(y);
    // Five points close a 2400 by 3000 frame from 600 above the couple to 2400 below, around the
    // children's row at 1800.
    l.Points = {QPoint(x0 - 1200, y0 - 600), QPoint(x0 + 1200, y0 - 600),
                QPoint(x0 + 1200, y0 + 2400), QPoint(x0 - 1200, y0 + 2400),
                QPoint(x0 - 1200, y0 - 600)};
    l.DashStyle = 2;
    g_.LinieUebertragen(g_.LineCount() + 1);
  }

  static constexpr const char* surnames[] = {"Müller", "Schmidt", "Schneider", "Fischer",
                                             "Weber",  "Meyer",   "Wagner",    "Becker"};
  static constexpr const char* firstNames[] = {"Anna", "Paul", "Eva",  "Jörg",
                                               "Lena", "Max",  "Sofie", "Jürgen"};
  Genogram& g_;
  std::mt19937 rng_;
};

}  // namespace

// Nothing is cleared first, so records are appended after whatever g already holds.
void generateGenogram(Genogram& g, int persons, unsigned seed) {
  Generator(g, seed).run(persons);
}
