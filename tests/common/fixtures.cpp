/*
 * Builds documents in code for tests. makePerson first fills a person with the German layout
 * defaults and then sets its Id, position and names. buildSmallFamily stages each record in the
 * genogram's Current… field and stores it with the matching …Uebertragen call into the slot one
 * past the current count. Person and comment Ids come from the store's counters, which are
 * advanced after each use. tempFolder hands out folders that stay alive until the program exits.
 */
#include "fixtures.h"

#include <QTemporaryDir>
#include <memory>
#include <vector>

#include "document/helpers.h"

PersonRecord makePerson(qint32 id, double x, double y, const QString& surname,
                        const QString& firstName) {
  PersonRecord p;
  // Defaults are filled in first, so the assignments below replace them.
  PersonVorbelegen(p, LayoutSettings::defaults(Language::German));
  p.Id = id;
  p.X = x;
  p.Y = y;
  p.Surname = surname;
  p.FirstName = firstName;
  return p;
}

void buildSmallFamily(Genogram& g) {
  auto addPerson = [&](double x, double y, const QString& s, const QString& f, quint8 symbol) {
    // The person takes the next free Id, and the counter moves on before the transfer, so the next
    // call gets a new Id.
    g.CurrentPerson = makePerson(g.store.NextPersonId.toLong(), x, y, s, f);
    g.CurrentPerson.Symbol = symbol;
    g.store.NextPersonId = Variant::longValue(g.CurrentPerson.Id + 1);
    g.PersonUebertragen(g.PersonCount() + 1);
    return g.CurrentPerson;
  };
  const PersonRecord father = addPerson(-1200, 1500, QStringLiteral("Müller"), QStringLiteral("Hans"), 1);
  const PersonRecord mother = addPerson(1200, 1500, QStringLiteral("Müller"), QStringLiteral("Anna"), 2);
  BeziehungVorbelegen(g, g.CurrentPartnership, father, mother);
  g.CurrentPartnership.Kind = Variant::string(QStringLiteral("E"));
  g.CurrentPartnership.MarriageDate = QStringLiteral("12.05.1970");
  g.BeziehungUebertragen(g.PartnershipCount() + 1);
  // A copy of the stored partnership; both children's parenthoods are built from it.
  const PartnershipRecord couple = g.CurrentPartnership;
  for (int i = 0; i < 2; ++i) {
    // The children sit one row below the parents at y 3600: Paul at x -600 with symbol 1, and Eva
    // at x 600 with symbol 2.
    const PersonRecord child = addPerson(-600 + 1200 * i, 3600, QStringLiteral("Müller"),
                                         i ? QStringLiteral("Eva") : QStringLiteral("Paul"), quint8(1 + i));
    ElternschaftVorbelegen(g, g.CurrentParenthood, couple, child);
    g.KinderUebertragen(g.ParenthoodCount() + 1);
  }
  // Slot 1 is the couple only when g starts with no partnerships.
  g.store.partnerships.edit(1).ChildCounts = Variant::string(childCountsText(2, 0));
  g.CurrentComment = CommentRecord{};
  g.CurrentComment.Id = g.store.NextCommentId;
  g.store.NextCommentId = Variant::counter(g.store.NextCommentId.toLong() + 1);
  g.CurrentComment.X = Variant::real(2000);
  g.CurrentComment.Y = Variant::real(500);
  g.CurrentComment.Text = QStringLiteral("Umzug 1985\r\nnach Köln");
  g.CurrentComment.Font = g.layout.TitleFont;
  // The comment font is three fifths of the title font size; for example, 20 gives 12.
  g.CurrentComment.Font.Size = g.layout.TitleFont.Size * 3 / 5;
  g.TextUebertragen(g.CommentCount() + 1);
  g.CurrentLine = LineRecord{};
  g.CurrentLine.Points = {QPoint(-1800, 1000), QPoint(1800, 1000), QPoint(1800, 4200)};
  g.LinieUebertragen(g.LineCount() + 1);
}

// Each call makes a new folder. QTemporaryDir removes its folder when destroyed, so the static
// list keeps every owner until exit.
QString tempFolder() {
  // Kept for the life of the test executable.
  static std::vector<std::unique_ptr<QTemporaryDir>> dirs;
  dirs.push_back(std::make_unique<QTemporaryDir>());
  return dirs.back()->path();
}
