// The anonymised copy: names become initials, roles or numbers, dates years
// or ages or nothing; its bytes hold none of the family's names, full
// dates, information texts or picture paths; the drawing's records stay.
#include <QFile>
#include <QRegularExpression>
#include <QTest>

#include "commands/anonymise.h"
#include "files/recovery_copies.h"
#include "document/helpers.h"
#include "fixtures.h"
#include "render/drawing_surface.h"
#include "render/render_context.h"
#include "render/renderers.h"
#include "scripted_prompts.h"
#include "test_registry.h"

namespace {

// Three generations around the index person Tom: his father's parents,
// his mother's parents, his parents, a sister and a half-brother, his wife,
// a son, his wife's mother; the father's brother and his daughter.
struct ThreeGenerations {
  // The document the fixture builds; each person, partnership, parenthood and comment is first
  // staged in its Current record and then appended by the matching Uebertragen call, so those
  // staged records are overwritten on every call.
  Genogram g;
  // Holds the 1-based slot each person got in g.store.persons; the fixture's first names all
  // differ, so no entry replaces another, and the tests look persons up here instead of
  // hard-coding slots.
  QHash<QString, int> slot;  // by first name

  // Stages a person with the id held in NextPersonId, the shared surname, the given symbol,
  // position and dates, appends it at the next slot and returns that slot: the first call returns
  // 1, the seventeenth 17. An empty born or died string leaves the person without that date.
  int person(const QString& first, quint8 symbol, double x, double y, const QString& born = {},
             const QString& died = {}) {
    g.CurrentPerson = makePerson(g.store.NextPersonId.toLong(), x, y, QStringLiteral("Zabel"), first);
    g.CurrentPerson.Symbol = symbol;
    g.CurrentPerson.Born = Variant::string(born);
    g.CurrentPerson.Died = Variant::string(died);
    // The info text and the picture path carry words that copyBytesHoldNoneOfTheOriginal searches
    // for, so every person holds something the copy must drop.
    g.CurrentPerson.Info = QStringLiteral("Therapie bei Dr. Quast");
    g.CurrentPerson.Picture = QStringLiteral("/home/praxis/fotos/zabel_%1.jpg").arg(first);
    // Advancing the counter keeps ids unique across calls, since makePerson takes the next id from
    // it.
    g.store.NextPersonId = Variant::longValue(g.CurrentPerson.Id + 1);
    g.PersonUebertragen(g.PersonCount() + 1);
    slot.insert(first, g.PersonCount());
    return g.PersonCount();
  }
  // Prefills the partnership from the two persons, sets its kind and marriage date, gives it a
  // comment with a word the copy must lose, appends it and returns its Id rather than its slot,
  // which is why child() has to search.
  Variant couple(int a, int b, const char* kind = "E", const QString& married = {}) {
    BeziehungVorbelegen(g, g.CurrentPartnership, g.store.persons.at(a), g.store.persons.at(b));
    g.CurrentPartnership.Kind = Variant::string(QString::fromLatin1(kind));
    g.CurrentPartnership.MarriageDate = married;
    g.CurrentPartnership.Comment = QStringLiteral("Streit um das Erbe#$#");
    g.BeziehungUebertragen(g.PartnershipCount() + 1);
    return g.CurrentPartnership.Id;
  }
  // Finds the partnership's slot by comparing Ids over all partnerships, then links person c to it
  // as a child through the staged parenthood.
  void child(const Variant& couple, int c) {
    int p = 0;
    for (int i = 1; i <= g.PartnershipCount(); ++i)
      if (g.store.partnerships.at(i).Id == couple) p = i;
    ElternschaftVorbelegen(g, g.CurrentParenthood, g.store.partnerships.at(p), g.store.persons.at(c));
    g.KinderUebertragen(g.ParenthoodCount() + 1);
  }

  // Builds seventeen persons in a fixed order, so slots follow creation: the paternal grandfather
  // is 1, the half-brother 11. The last person is never linked, which gives the row with no role;
  // one man is partner in two couples, father-in-law through one and the cousin's other parent
  // through the other.
  ThreeGenerations() {
    const int opa = person(QStringLiteral("Otto"), 1, -3000, 0, QStringLiteral("03.04.1920"), QStringLiteral("17.11.1999"));
    const int oma = person(QStringLiteral("Olga"), 2, -1500, 0, QStringLiteral("1925"));
    // Free-text dates: a year inside words, and a death text without any year, used by the "year
    // from free text" and "dead without date" rows.
    const int mopa = person(QStringLiteral("Moritz"), 1, 1500, 0, QStringLiteral("um 1922"), QStringLiteral("ja"));
    const int moma = person(QStringLiteral("Martha"), 2, 3000, 0, QStringLiteral("24.12.1928"));
    const int vater = person(QStringLiteral("Viktor"), 1, -2250, 2000, QStringLiteral("05.06.1950"));
    const int onkel = person(QStringLiteral("Ulrich"), 1, -4500, 2000, QStringLiteral("1952"));
    const int mutter = person(QStringLiteral("Marie"), 2, 2250, 2000, QStringLiteral("07.08.1953"));
    const int stief = person(QStringLiteral("Rita"), 2, -6000, 2000);
    const int tom = person(QStringLiteral("Tom"), 1, 0, 4000, QStringLiteral("12.05.1980"));
    const int lisa = person(QStringLiteral("Lisa"), 2, 1500, 4000, QStringLiteral("02.02.1983"));
    const int halb = person(QStringLiteral("Hugo"), 1, -6000, 4000, QStringLiteral("1985"));
    const int cousine = person(QStringLiteral("Clara"), 2, -4500, 4000);
    const int frau = person(QStringLiteral("Frieda"), 2, 3000, 4000, QStringLiteral("09.09.1981"));
    const int schwiegermutter = person(QStringLiteral("Sabine"), 2, 4500, 2000);
    const int sohn = person(QStringLiteral("Sven"), 1, 1500, 6000, QStringLiteral("01.03.2010"));
    const int fremd = person(QStringLiteral("Xaver"), 1, 6000, 2000);
    person(QStringLiteral("Zora"), 2, 9000, 6000);
    // Each couple() call makes a new partnership, so the paternal grandparents get two
    // partnerships, one per child.
    child(couple(opa, oma, "E", QStringLiteral("01.06.1948")), vater);
    child(couple(opa, oma), onkel);
    child(couple(mopa, moma), mutter);
    const Variant parents = couple(vater, mutter, "E", QStringLiteral("15.07.1978"));
    child(parents, tom);
    child(parents, lisa);
    child(couple(vater, stief, "P"), halb);
    child(couple(onkel, fremd, "N"), cousine);  // kind "N": no couple, still parents
    const Variant marriage = couple(tom, frau, "E", QStringLiteral("20.08.2008"));
    child(marriage, sohn);
    child(couple(schwiegermutter, fremd, "P"), frau);
    // Roles are worked out from this slot, the index person.
    g.CentralPerson = qint16(tom);
    // The four title block texts the copy replaces; the date is also the date ages are counted to,
    // e.g. 39 for a birth on 12.05.1980.
    g.Title.Text = QStringLiteral("Familie Zabel");
    g.Subtitle.Text = QStringLiteral("Erstgespräch mit Tom");
    g.Author.Text = QStringLiteral("Dipl.-Psych. Quast");
    g.DateItem.Text = QStringLiteral("01.01.2020");
    // One comment record above the drawing, holding a place name; the copy drops it unless
    // keepComments is set.
    g.CurrentComment = CommentRecord{};
    g.CurrentComment.Id = g.store.NextCommentId;
    g.CurrentComment.X = Variant::real(0);
    g.CurrentComment.Y = Variant::real(-1000);
    g.CurrentComment.Text = QStringLiteral("Umzug nach Quedlinburg");
    g.TextUebertragen(1);
  }
};

// Builds options with a fixed "today", so the copy's own date and any age counted to today come
// out the same on every run, e.g. the subtitle "Kopie vom 13.12.2026".
AnonymiseOptions options(AnonymiseOptions::Names n, AnonymiseOptions::Dates d, Language lang = Language::German) {
  AnonymiseOptions o;
  o.names = n;
  o.dates = d;
  o.language = lang;
  o.today = QDate(2026, 12, 13);
  return o;
}

// What the drawing writes for each person, by slot, with every label but
// the age in the symbol switched off.
QStringList symbolAges(Genogram& g) {
  // For each slot, draws only that person's symbol and labels on a fresh recording surface and
  // joins the printed texts with spaces; with the other labels switched off by the caller, each
  // entry is just the age, e.g. "65".
  const ViewState v;
  QStringList ages;
  for (int i = 1; i <= g.PersonCount(); ++i) {
    // A new surface per person keeps one person's texts out of the next entry.
    RecordingSurface s;
    RenderContext c = makeContext(g, v, s, windowRules(v));
    drawPersonSymbolAndLabels(c, i, g.store.persons.at(i));
    ages << s.printedTexts().join(u' ');
  }
  return ages;
}

}  // namespace

class AnonymiseTest : public QObject {
  Q_OBJECT
 private slots:
  // Each row names a person by first name with the role expected in German and in English, seen
  // from the index person.
  void rolesSeenFromTheIndexPerson_data() {
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("german");
    QTest::addColumn<QString>("english");
    auto row = [](const char* f, const char* de, const char* en) {
      QTest::newRow(f) << QString::fromUtf8(f) << QString::fromUtf8(de) << QString::fromUtf8(en);
    };
    row("Tom", "IP", "IP");
    row("Viktor", "Vater", "father");
    row("Marie", "Mutter", "mother");
    row("Otto", "Großvater v.", "paternal grandfather");
    row("Olga", "Großmutter v.", "paternal grandmother");
    row("Moritz", "Großvater m.", "maternal grandfather");
    row("Martha", "Großmutter m.", "maternal grandmother");
    row("Lisa", "Schwester", "sister");
    row("Hugo", "Halbbruder", "half-brother");
    row("Rita", "Stiefmutter", "stepmother");
    row("Ulrich", "Onkel v.", "paternal uncle");
    row("Clara", "Cousine v.", "paternal cousin");
    row("Frieda", "Ehefrau", "wife");
    row("Sven", "Sohn", "son");
    row("Sabine", "Schwiegermutter", "mother-in-law");
    row("Xaver", "Schwiegervater", "father-in-law");
    // A person linked to nobody has no role in either language.
    row("Zora", "", "");
  }
  void rolesSeenFromTheIndexPerson() {
    QFETCH(QString, first);
    QFETCH(QString, german);
    QFETCH(QString, english);
    ThreeGenerations f;
    // value() gives 0 for a name missing from the map, so every row must use a first name the
    // fixture creates.
    const int slot = f.slot.value(first);
    QCOMPARE(roleFromIndexPerson(f.g.store, f.g.CentralPerson, slot, Language::German), german);
    QCOMPARE(roleFromIndexPerson(f.g.store, f.g.CentralPerson, slot, Language::English), english);
    // In the copy the role is the surname; one without a role gets "?".
    const DocumentData copy = anonymisedCopy(takeRecoverySnapshot(f.g).data,
                                             options(AnonymiseOptions::Names::Roles, AnonymiseOptions::Dates::Years));
    // Persons keep their slots in the copy, so the original slot finds the same person.
    const PersonRecord& p = copy.store.persons.at(slot);
    // With Names::Roles the role goes into the surname; an empty role becomes "?".
    QCOMPARE(p.Surname, german.isEmpty() ? QStringLiteral("?") : german);
    QVERIFY(p.FirstName.isEmpty() && p.BirthName.isEmpty());
  }

  void namesAndDates_data() {
    QTest::addColumn<int>("names");
    QTest::addColumn<int>("dates");
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("surname");
    QTest::addColumn<QString>("firstName");
    QTest::addColumn<QString>("born");
    QTest::addColumn<QString>("died");
    using N = AnonymiseOptions::Names;
    using D = AnonymiseOptions::Dates;
    auto row = [](const char* tag, N n, D d, const char* who, const char* s, const char* fn, const char* b,
                  const char* dd) {
      QTest::newRow(tag) << int(n) << int(d) << QString::fromUtf8(who) << QString::fromUtf8(s)
                         << QString::fromUtf8(fn) << QString::fromUtf8(b) << QString::fromUtf8(dd);
    };
    // Full dates keep only their year: "03.04.1920" becomes "1920".
    row("initials, years", N::Initials, D::Years, "Otto", "Z.", "O.", "1920", "1999");
    // "um 1922" still yields 1922; a death text holding no year becomes the cross.
    row("year from free text", N::Initials, D::Years, "Moritz", "Z.", "M.", "1922", "†");
    row("bare year", N::Initials, D::Years, "Olga", "Z.", "O.", "1925", "");
    row("no date", N::Initials, D::Years, "Rita", "Z.", "R.", "", "");
    // The age is counted to the document's date 01.01.2020: born 12.05.1980, the birthday is not
    // yet reached, so 39 rather than 40.
    row("ages, living", N::Initials, D::Ages, "Tom", "Z.", "T.", "Alter 39", "");
    // For the dead the born field is emptied and died holds the age at death: 03.04.1920 to
    // 17.11.1999 gives 79.
    row("ages, dead", N::Initials, D::Ages, "Otto", "Z.", "O.", "", "mit 79");
    // A birth year alone is subtracted from the document's year: 2020 − 1925 = 95.
    row("ages, year only", N::Initials, D::Ages, "Olga", "Z.", "O.", "Alter 95", "");
    // With no year in the death text no age can be counted, so born is empty and died keeps only
    // the cross.
    row("ages, dead without date", N::Initials, D::Ages, "Moritz", "Z.", "M.", "", "†");
    // Removed dates leave born empty and only the cross for the dead.
    row("removed", N::Initials, D::Removed, "Otto", "Z.", "O.", "", "†");
    // Numbers follow reading order, row by row from the top and left to right: the first row has
    // four persons, the second six, and the half-brother is leftmost in the third, hence 1 for the
    // paternal grandfather and 11 for him; first names are emptied.
    row("numbers in reading order", N::Numbers, D::Years, "Otto", "1", "", "1920", "1999");
    row("numbers, third generation", N::Numbers, D::Years, "Hugo", "11", "", "1985", "");
  }
  void namesAndDates() {
    QFETCH(int, names);
    QFETCH(int, dates);
    QFETCH(QString, first);
    QFETCH(QString, surname);
    QFETCH(QString, firstName);
    QFETCH(QString, born);
    QFETCH(QString, died);
    ThreeGenerations f;
    const DocumentData copy = anonymisedCopy(
        takeRecoverySnapshot(f.g).data,
        options(AnonymiseOptions::Names(names), AnonymiseOptions::Dates(dates)));
    const PersonRecord& p = copy.store.persons.at(f.slot.value(first));
    QCOMPARE(p.Surname, surname);
    QCOMPARE(p.FirstName, firstName);
    QCOMPARE(p.Born.toString(), born);
    QCOMPARE(p.Died.toString(), died);
  }

  // With English chosen, the role, the age at death, the neutral title and the subtitle are
  // English, and dates switch to day/month/year with slashes, the document date included.
  void englishAges() {
    ThreeGenerations f;
    const DocumentData copy =
        anonymisedCopy(takeRecoverySnapshot(f.g).data,
                       options(AnonymiseOptions::Names::Roles, AnonymiseOptions::Dates::Ages, Language::English));
    const PersonRecord& otto = copy.store.persons.at(f.slot.value(QStringLiteral("Otto")));
    QCOMPARE(otto.Surname, QStringLiteral("paternal grandfather"));
    QCOMPARE(otto.Died.toString(), QStringLiteral("aged 79"));
    QCOMPARE(copy.Title.Text, QStringLiteral("Genogram (anonymised)"));
    QCOMPARE(copy.Subtitle.Text, QStringLiteral("Copy of 13/12/2026"));
    QCOMPARE(copy.DateItem.Text, QStringLiteral("01/01/2020"));
  }

  // A copy made years after the document's date shows the original's ages:
  // in the symbols when dates become years, in the texts when they become
  // ages.
  void agesStayThoseOfTheOriginal() {
    // A separate document of four persons, so each age can be worked out by hand.
    Genogram g;
    LayoutSettings& L = g.layout;
    // Switching every other label off leaves the age as the only text a symbol prints.
    L.AgePosition = 0;
    L.ShowSurnames = L.ShowFirstNames = L.ShowBirthNames = L.ShowDates = 0;
    // Ages are counted to this date: born 12.03.1950 gives 65, born 1960 gives 55, 1930 to 1990
    // gives 60, and 05.05.1940 to 17.11.2001 gives 61.
    g.DateItem.Text = QStringLiteral("30.06.2015");
    const char* const dates[][2] = {{"12.03.1950", ""}, {"1960", ""}, {"02.02.1930", "1990"}, {"05.05.1940", "17.11.2001"}};
    for (const auto& [born, died] : dates) {
      // Ids equal the slots, and the persons sit 1500 apart on one row.
      g.CurrentPerson = makePerson(g.PersonCount() + 1, 1500 * g.PersonCount(), 0, QStringLiteral("Zabel"), QStringLiteral("Uwe"));
      g.CurrentPerson.Born = Variant::string(QString::fromLatin1(born));
      g.CurrentPerson.Died = Variant::string(QString::fromLatin1(died));
      g.PersonUebertragen(g.PersonCount() + 1);
    }
    const QStringList original = symbolAges(g);
    QCOMPARE(original, (QStringList{"65", "55", "60", "61"}));

    AnonymiseOptions o = options(AnonymiseOptions::Names::Initials, AnonymiseOptions::Dates::Years);
    Genogram copy;
    // adoptDocument loads the copy into a Genogram so the same drawing code runs on it; under
    // Years the copy keeps the original's document date, so the ages in the symbols stay equal.
    adoptDocument(copy, anonymisedCopy(takeRecoverySnapshot(g).data, o), QString());
    QCOMPARE(symbolAges(copy), original);

    // Under Ages the dates turn into texts such as "Alter 65" or "mit 61", whose number must equal
    // the original's symbol age.
    o.dates = AnonymiseOptions::Dates::Ages;
    const DocumentData ages = anonymisedCopy(takeRecoverySnapshot(g).data, o);
    // Matches the first run of digits; born and died are joined, and in Ages mode one of the two
    // is empty for each person.
    static const QRegularExpression number(QStringLiteral("\\d+"));
    for (int i = 1; i <= g.PersonCount(); ++i) {
      const PersonRecord& p = ages.store.persons.at(i);
      QCOMPARE(number.match(p.Born.toString() + p.Died.toString()).captured(), original[i - 1]);
    }
  }

  // The title block of the copy: a neutral title, the day of the copy, and
  // the date its ages are counted to (today when the original names none);
  // without dates, only the day of the copy.
  void titleBlock_data() {
    // Columns: the original's date text, the dates option, and the date and subtitle expected in
    // the copy.
    QTest::addColumn<QString>("dateItem");
    QTest::addColumn<int>("dates");
    QTest::addColumn<QString>("copyDate");
    QTest::addColumn<QString>("copySubtitle");
    const int years = int(AnonymiseOptions::Dates::Years), ages = int(AnonymiseOptions::Dates::Ages);
    QTest::newRow("years") << "01.01.2020" << years << "01.01.2020" << "Kopie vom 13.12.2026";
    // A month and year count as the first of that month: "März 2019" gives 01.03.2019.
    QTest::newRow("month and year") << "März 2019" << ages << "01.03.2019" << "Kopie vom 13.12.2026";
    // A text that holds no date leaves today as the date the ages are counted to.
    QTest::newRow("no date") << "Datum" << years << "13.12.2026" << "Kopie vom 13.12.2026";
    // With dates removed the copy shows only today, and the subtitle is empty.
    QTest::newRow("dates removed") << "01.01.2020" << int(AnonymiseOptions::Dates::Removed) << "13.12.2026" << "";
  }
  void titleBlock() {
    QFETCH(QString, dateItem);
    QFETCH(int, dates);
    QFETCH(QString, copyDate);
    QFETCH(QString, copySubtitle);
    ThreeGenerations f;
    f.g.DateItem.Text = dateItem;
    const DocumentData copy = anonymisedCopy(takeRecoverySnapshot(f.g).data,
                                             options(AnonymiseOptions::Names::Initials, AnonymiseOptions::Dates(dates)));
    QCOMPARE(copy.Title.Text, QStringLiteral("Genogramm (anonymisiert)"));
    QCOMPARE(copy.Subtitle.Text, copySubtitle);
    QCOMPARE(copy.DateItem.Text, copyDate);
    // The author is cleared in every row.
    QVERIFY(copy.Author.Text.isEmpty());
  }

  // Default options give initials word by word: each word of a three-word surname gets its own
  // initial, a hyphenated first name keeps the hyphen between its initials, and a birth name
  // starting with an umlaut keeps that letter.
  void initialsOfCompoundNames() {
    Genogram g;
    g.CurrentPerson = makePerson(1, 0, 0, QStringLiteral("von der Heide"), QStringLiteral("Hans-Peter"));
    g.CurrentPerson.BirthName = QStringLiteral("Öztürk");
    g.PersonUebertragen(1);
    const DocumentData copy = anonymisedCopy(takeRecoverySnapshot(g).data, AnonymiseOptions{});
    QCOMPARE(copy.store.persons.at(1).Surname, QStringLiteral("v. d. H."));
    QCOMPARE(copy.store.persons.at(1).FirstName, QStringLiteral("H.-P."));
    QCOMPARE(copy.store.persons.at(1).BirthName, QStringLiteral("Ö."));
  }

  // The written copy holds nothing that names the family, under every
  // option; the drawing's records and the original stay as they were.
  void copyBytesHoldNoneOfTheOriginal_data() {
    // All nine pairs of the three name options and three date options, passed as ints and cast
    // back in the test.
    QTest::addColumn<int>("names");
    QTest::addColumn<int>("dates");
    for (int n = 0; n < 3; ++n)
      for (int d = 0; d < 3; ++d) QTest::addRow("names %d, dates %d", n, d) << n << d;
  }
  void copyBytesHoldNoneOfTheOriginal() {
    QFETCH(int, names);
    QFETCH(int, dates);
    ThreeGenerations f;
    // The original serialized before writing; comparing it afterwards shows that writing the copy
    // leaves the source document untouched.
    const QByteArray before = serializeDocument(f.g);
    const QString path = tempFolder() + QStringLiteral("/copy.kns");
    QVERIFY(writeAnonymisedCopy(f.g, path,
                                options(AnonymiseOptions::Names(names), AnonymiseOptions::Dates(dates))));
    QCOMPARE(serializeDocument(f.g), before);
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    // Words from the surname, the author and info texts, the place in the comment, the picture
    // folder, the partnership comments and the subtitle.
    QStringList secrets = {QStringLiteral("Zabel"), QStringLiteral("Quast"), QStringLiteral("Quedlinburg"),
                           QStringLiteral("Therapie"), QStringLiteral("fotos"), QStringLiteral("Erbe"),
                           QStringLiteral("Erstgespräch")};
    // The document's date stays as the date the ages are counted to, unless
    // dates are removed.
    if (dates == int(AnonymiseOptions::Dates::Removed)) secrets << QStringLiteral("2020");
    // Every first name as well.
    for (const QString& first : f.slot.keys()) secrets << first;
    for (int i = 1; i <= f.g.PersonCount(); ++i) {
      const PersonRecord& p = f.g.store.persons.at(i);
      // Full dates count as secret only by day and month: "03.04.1920" adds "03.04.", since the
      // year may survive under Years.
      for (const QString& date : {p.Born.toString(), p.Died.toString()})
        if (date.count(u'.') == 2) secrets << date.left(6);  // day and month
    }
    // Marriage dates likewise by day and month.
    for (int i = 1; i <= f.g.PartnershipCount(); ++i)
      if (!f.g.store.partnerships.at(i).MarriageDate.isEmpty())
        secrets << f.g.store.partnerships.at(i).MarriageDate.left(6);
    // Each secret is searched in UTF-8 and in Latin-1, whose bytes differ for umlauts and ß, so
    // the check holds whichever of the two the file uses.
    for (const QString& s : secrets)
      for (const QByteArray& form : {s.toUtf8(), s.toLatin1()})
        QVERIFY2(!bytes.contains(form), qPrintable(s));

    // The bytes must still parse, and the record counts, the index person and each person's
    // position, symbol, fill colour and features must equal the original's.
    DocumentData back;
    ReadFailure failure;
    QVERIFY(parseDocument(bytes, f.g.layout, Language::German, back, failure));
    QCOMPARE(back.store.persons.count(), f.g.PersonCount());
    QCOMPARE(back.store.partnerships.count(), f.g.PartnershipCount());
    QCOMPARE(back.store.parenthoods.count(), f.g.ParenthoodCount());
    // Comments are dropped when keepComments is left off.
    QCOMPARE(back.store.comments.count(), 0);
    QCOMPARE(back.CentralPerson, f.g.CentralPerson);
    for (int i = 1; i <= f.g.PersonCount(); ++i) {
      const PersonRecord& a = f.g.store.persons.at(i);
      const PersonRecord& b = back.store.persons.at(i);
      QCOMPARE(b.X, a.X);
      QCOMPARE(b.Symbol, a.Symbol);
      QCOMPARE(b.FillColor, a.FillColor);
      QCOMPARE(b.Features, a.Features);
    }
  }

  // With keepComments the comment text is kept word for word, while the persons' info texts are
  // still emptied.
  void commentsKeptByChoice() {
    ThreeGenerations f;
    AnonymiseOptions o = options(AnonymiseOptions::Names::Initials, AnonymiseOptions::Dates::Years);
    o.keepComments = true;
    const DocumentData copy = anonymisedCopy(takeRecoverySnapshot(f.g).data, o);
    QCOMPARE(copy.store.comments.count(), 1);
    QCOMPARE(copy.store.comments.at(1).Text, QStringLiteral("Umzug nach Quedlinburg"));
    QVERIFY(copy.store.persons.at(1).Info.isEmpty());
  }
};

KINSCRIBE_TEST(AnonymiseTest)
#include "anonymise_test.moc"
