/*
 * Builds a fixed three-generation sample genogram with the German default layout: persons,
 * partnerships, children, twin and relationship arrows, two comments and a dashed outline. Builder
 * loads each record into the document's matching Current record, setting person and comment fields
 * directly and filling partnerships and parenthoods through their Vorbelegen helper. It commits
 * the record with the Uebertragen call for the slot after the last and returns the stored one.
 * Partnerships that receive children after later insertions are fetched again from the store by
 * remembered slot numbers. x1x2Berechnen runs last, once every record exists.
 */
#include "sample_document.h"

#include "document/helpers.h"

namespace {

struct Builder {
  Genogram& g;

  PersonRecord& person(double x, double y, quint8 symbol, const QString& first, const QString& sur,
                       const QString& born = {}, const QString& died = {}) {
    PersonRecord p;
    PersonVorbelegen(p, g.layout);
    // Person ids come from the store's NextPersonId counter, advanced here.
    p.Id = g.store.NextPersonId.toLong();
    g.store.NextPersonId = Variant::longValue(p.Id + 1);
    p.X = x;
    p.Y = y;
    p.Symbol = symbol;
    p.FirstName = first;
    p.Surname = sur;
    p.Born = Variant::string(born);
    p.Died = Variant::string(died);
    g.CurrentPerson = p;
    g.PersonUebertragen(g.PersonCount() + 1);
    // Returns the record in the new last slot, so edits through it change the document.
    return g.store.persons.edit(g.PersonCount());
  }

  PartnershipRecord& couple(const PersonRecord& a, const PersonRecord& b, const QString& kind) {
    BeziehungVorbelegen(g, g.CurrentPartnership, a, b);
    g.CurrentPartnership.Kind = Variant::string(kind);
    g.BeziehungUebertragen(g.PartnershipCount() + 1);
    return g.store.partnerships.edit(g.PartnershipCount());
  }

  void child(PartnershipRecord& parents, const PersonRecord& c, const QString& kind,
             const QString& comment = {}) {
    ElternschaftVorbelegen(g, g.CurrentParenthood, parents, c);
    g.CurrentParenthood.Kind = Variant::string(kind);
    g.CurrentParenthood.Comment = comment;
    g.KinderUebertragen(g.ParenthoodCount() + 1);
    // ChildCounts is text: the number in its first three characters is raised by one per child,
    // and the number from index 4 on is kept.
    const QString counts = parents.ChildCounts.toString();
    const int n = counts.left(3).toInt() + 1;
    parents.ChildCounts = Variant::string(childCountsText(n, counts.mid(4).toInt()));
  }

  void arrow(PartnershipRecord& p, int flags, int lines, int head1, int head2, int severed = 0,
             int severedKind = 1, int concealed = 0, const QString& comment = {}) {
    // Bit 0 is always set here, and flags only adds further bits.
    p.ArrowFlags = quint8(1 | flags);
    p.ArrowLines = quint8(lines);
    p.ArrowHead1 = quint8(head1);
    p.ArrowHead2 = quint8(head2);
    p.ArrowSevered = quint8(severed);
    p.SeveredKind = quint8(severedKind);
    p.Concealed = quint8(concealed);
    // The new text follows the first part of the existing comment, joined by '#$#'.
    if (!comment.isEmpty()) p.Comment = CommentPart(p.Comment, 1) + QStringLiteral("#$#") + comment;
  }

  void comment(double x, double y, const QString& text, bool right, bool transparent) {
    g.CurrentComment = CommentRecord{};
    // Comments take ids from their own counter in the store.
    g.CurrentComment.Id = g.store.NextCommentId;
    g.store.NextCommentId = Variant::counter(g.store.NextCommentId.toLong() + 1);
    g.CurrentComment.X = Variant::real(x);
    g.CurrentComment.Y = Variant::real(y);
    g.CurrentComment.Text = text;
    g.CurrentComment.Font = g.layout.TitleFont;
    g.CurrentComment.Font.Size = 9;
    g.CurrentComment.Font.Italic = kTrue;
    g.CurrentComment.RightAligned = Variant::integer(right ? 1 : 0);
    g.CurrentComment.Transparent = Variant::integer(transparent ? 1 : 0);
    g.TextUebertragen(g.CommentCount() + 1);
  }
};

}  // namespace

void buildSampleGenogram(Genogram& g) {
  // Starts from a reset document before the layout is replaced.
  g.resetToNewDocument();
  g.layout = LayoutSettings::defaults(Language::German);
  LayoutSettings& L = g.layout;
  L.FirstNamePosition = 0;
  L.SurnamePosition = 0;
  L.BirthNamePosition = 1;
  L.DatesPosition = 1;
  L.AgePosition = 0;
  L.AgeFont.Size = 14;
  L.AgeFont.Color = 0x808080;
  L.ShowHint = kTrue;
  L.PictureMode = 1;
  L.PictureToSymbolSize = kTrue;
  g.Title.Text = QStringLiteral("Familie Berg");
  g.Subtitle.Text = QStringLiteral("Drei Generationen");
  g.DateItem.Text = QStringLiteral("01.06.2024");
  g.Author.Text = QStringLiteral("Beratungsstelle Nord");
  g.ZoomSetting = Variant::string(QStringLiteral("Seitenbreite"));
  g.SymbolScale = Variant::real(1.8);

  Builder b{g};
  // First generation.
  PersonRecord heinrich = b.person(-4500, 1800, 1, "Heinrich", "Berg", "03.12.1920", "1990");
  PersonRecord martha = b.person(-2400, 1800, 2, "Martha", "Berg", "1925");
  g.store.persons.edit(2).BirthName = QStringLiteral("Klein");
  // Callers hold copies, so after editing the stored record the copy is read back.
  martha = g.store.persons.at(2);
  PersonRecord karl = b.person(2400, 1800, 1, "Karl", "Hoffmann", "1922", "11.04.1975");
  PersonRecord liese = b.person(4500, 1800, 2, "Liese", "Hoffmann", "1927");

  PartnershipRecord& p1 = b.couple(heinrich, martha, "E");
  p1.MarriageDate = QStringLiteral("14.08.1948");
  // The slots of both marriages are kept for adding children after more records exist.
  const int p1slot = g.PartnershipCount();
  PartnershipRecord& p2 = b.couple(karl, liese, "E");
  p2.MarriageDate = QStringLiteral("1950");
  p2.SinceDate = QStringLiteral("1947");
  // Separation 2, also set on the later marriage, is listed as Divorced in the legend test.
  p2.Separation = Variant::integer(2);
  p2.SeparationDate = QStringLiteral("1958");
  p2.DivorceDate = QStringLiteral("1960");
  const int p2slot = g.PartnershipCount();

  // Second generation.
  PersonRecord klaus = b.person(-4500, 4800, 1, "Klaus", "Berg", "1953");
  g.store.persons.edit(g.PersonCount()).Nose = Variant::integer(1);
  // Angle π/2 turns the nose to +x, as in the nose test.
  g.store.persons.edit(g.PersonCount()).NoseAngle = Variant::real(M_PI / 2);
  klaus = g.store.persons.at(g.PersonCount());
  PersonRecord eva = b.person(-6600, 4800, 2, "Eva", "Roth", "1956");
  PersonRecord thomas = b.person(-1800, 4800, 1, "Thomas", "Berg", "12.03.1950");
  PersonRecord sabine = b.person(1800, 4800, 2, "Sabine", "Berg", "07.08.1952");
  g.store.persons.edit(g.PersonCount()).BirthName = QStringLiteral("Hoffmann");
  g.store.persons.edit(g.PersonCount()).DividedVertically = 1;
  g.store.persons.edit(g.PersonCount()).SecondColor = Variant::longValue(rgb(190, 210, 240));
  g.store.persons.edit(g.PersonCount()).Features[0] = QStringLiteral("Lehrerin");
  sabine = g.store.persons.at(g.PersonCount());
  // Half size, crossed, with equal birth and death years.
  PersonRecord still = b.person(3900, 4800, 1, "", "", "1955", "1955");
  g.store.persons.edit(g.PersonCount()).Size = 0.5;
  g.store.persons.edit(g.PersonCount()).Crossed = 1;
  still = g.store.persons.at(g.PersonCount());

  // Children of the first two marriages are linked only now, through their remembered slots.
  b.child(g.store.partnerships.edit(p1slot), klaus, "L ");
  b.child(g.store.partnerships.edit(p1slot), thomas, "L ");
  b.child(g.store.partnerships.edit(p2slot), sabine, "L ");
  b.child(g.store.partnerships.edit(p2slot), still, "L ", "Totgeburt");

  PartnershipRecord& p3 = b.couple(klaus, eva, "P");
  p3.SinceDate = QStringLiteral("1985");
  // child() later adds the pregnancy here, raising the first count from 0 to 1 and keeping the 2.
  p3.ChildCounts = Variant::string(childCountsText(0, 2));
  const int p3slot = g.PartnershipCount();
  PartnershipRecord& p4 = b.couple(thomas, sabine, "E");
  p4.MarriageDate = QStringLiteral("20.06.1975");
  p4.Separation = Variant::integer(2);
  p4.SeparationDate = QStringLiteral("1998");
  p4.DivorceDate = QStringLiteral("2000");
  p4.Comment = QStringLiteral("Umzug nach Köln");
  const int p4slot = g.PartnershipCount();

  // Third generation.
  PersonRecord lena = b.person(-3600, 7800, 2, "Lena", "Berg", "02.02.1978");
  PersonRecord jana = b.person(-2100, 7800, 2, "Jana", "Berg", "02.02.1978");
  PersonRecord max = b.person(-600, 7800, 1, "Max", "Berg", "1980");
  {
    PersonRecord& m = g.store.persons.edit(g.PersonCount());
    m.Features[0] = QStringLiteral("Student");
    m.Features[2] = QStringLiteral("Köln");
    m.Pictograms = Variant::string(QStringLiteral("Herz;Buch;Musik;Stern"));
    m.Info = QStringLiteral("Weitere Informationen im Gesprächsprotokoll");
    m.DividedHorizontally = 1;
    m.SecondColor = Variant::longValue(rgb(160, 200, 255));
    max = m;
  }
  // The index person is the record just added, in slot PersonCount().
  g.CentralPerson = qint16(g.PersonCount());
  PersonRecord tim = b.person(600, 7800, 1, "Tim", "Weber", "1984");
  PersonRecord sara = b.person(2700, 7800, 2, "Sara", "Berg", "1987");
  g.store.persons.edit(g.PersonCount()).Picture = QStringLiteral("sara.jpg");
  g.store.persons.edit(g.PersonCount()).PicturePlacement = 2;
  g.store.persons.edit(g.PersonCount()).PictureWidth = 1200;
  g.store.persons.edit(g.PersonCount()).PictureHeight = 1500;
  sara = g.store.persons.at(g.PersonCount());
  PersonRecord miscarriage = b.person(4200, 7800, 2, "", "", "1982");
  {
    PersonRecord& m = g.store.persons.edit(g.PersonCount());
    m.Size = 0.5;
    m.ForeColor = Variant::longValue(0);
    m.FillColor = Variant::longValue(0);
    miscarriage = m;
  }
  // Symbol 0 draws no shape; this person is half size and crossed.
  PersonRecord abortion = b.person(5100, 7800, 0, "", "", "1986");
  g.store.persons.edit(g.PersonCount()).Size = 0.5;
  g.store.persons.edit(g.PersonCount()).Crossed = 1;
  abortion = g.store.persons.at(g.PersonCount());
  // Symbol 3, half size, with no dates.
  PersonRecord pregnancy = b.person(-5550, 7800, 3, "", "", "");
  g.store.persons.edit(g.PersonCount()).Size = 0.5;
  pregnancy = g.store.persons.at(g.PersonCount());

  // The two persons born on the same date get 'LZ'. The foster child carries its own comment, and
  // Sara is adoptive.
  b.child(g.store.partnerships.edit(p4slot), lena, "LZ");
  b.child(g.store.partnerships.edit(p4slot), jana, "LZ");
  b.child(g.store.partnerships.edit(p4slot), max, "L ");
  b.child(g.store.partnerships.edit(p4slot), tim, "P ", "seit 1990");
  b.child(g.store.partnerships.edit(p4slot), sara, "A ");
  b.child(g.store.partnerships.edit(p4slot), miscarriage, "L ");
  b.child(g.store.partnerships.edit(p4slot), abortion, "L ");
  b.child(g.store.partnerships.edit(p3slot), pregnancy, "L ");

  // Twins and arrows.
  PartnershipRecord& twins = b.couple(lena, jana, "N2");
  // Kind 'N2' (identical twins in the legend test) with three lines and no heads.
  b.arrow(twins, 0, 3, 0, 0);
  PartnershipRecord& cousins = b.couple(jana, max, "N");
  // Severed with SeveredKind 0, and given its own arrow colour.
  b.arrow(cousins, 0, 3, 1, 0, 1, 0, 0);
  g.store.partnerships.edit(g.PartnershipCount()).ArrowColor = Variant::longValue(rgb(200, 60, 0));
  PartnershipRecord& grand = b.couple(heinrich, max, "N");
  // Flags become 1 | 2 = 3, with two lines and a head at the second end only.
  b.arrow(grand, 2, 2, 0, 1);
  PartnershipRecord& mother = b.couple(liese, sabine, "N");
  // Severed, concealed, and with a comment whose <br> splits it into two lines.
  b.arrow(mother, 0, 1, 0, 0, 1, 1, 1, QStringLiteral("Kontaktabbruch<br>seit 1995"));
  // Klaus and Eva: heads toward each other without lines.
  b.arrow(g.store.partnerships.edit(p3slot), 0, 0, 1, 1);
  PartnershipRecord& brothers = b.couple(klaus, thomas, "N");
  // Flags become 1 | 4 = 5, with heads at both ends.
  b.arrow(brothers, 4, 1, 1, 1);

  // \r\n separates comment lines. The second comment ends with one and is right-aligned and
  // transparent.
  b.comment(-6900, 9600, QStringLiteral("Klaus und Eva erwarten\r\nihr erstes Kind"), false, false);
  b.comment(5700, 2700, QStringLiteral("Karl starb nach\r\nlanger Krankheit\r\n"), true, true);

  // The household of Sabine and her children.
  g.CurrentLine = LineRecord{};
  // Seven points, the last repeating the first, close the dashed outline.
  g.CurrentLine.Points = {QPoint(1050, 3900), QPoint(6000, 3900), QPoint(6000, 9300),
                          QPoint(-4350, 9300), QPoint(-4350, 6900), QPoint(1050, 6900), QPoint(1050, 3900)};
  g.CurrentLine.LineWidth = 2;
  g.CurrentLine.ForeColor = Variant::longValue(rgb(0, 128, 0));
  g.CurrentLine.DashStyle = 2;
  g.LinieUebertragen(g.LineCount() + 1);
  // Runs after every person, partnership, comment and line is in place.
  x1x2Berechnen(g);
}
