/*
 * Tests GEDCOM import: GEDCOM text is parsed by readGedcom and turned into a Genogram by
 * buildGenogramFromGedcom or by the GedcomImportieren command. The tests cover person and family
 * counts, generation rows, couple spacing, and the fields carried into person, partnership and
 * parenthood records. An exported document, once imported, must export to the same bytes. Records
 * drawn after an import must keep unique Ids through saving and reopening. The command must report
 * skipped entries and unreadable files through scripted prompts. A generated 2,000-person file is
 * checked for overlapping symbols with the pairwise helper.
 */
#include <QFile>
#include <QSet>
#include <QTest>
#include <cmath>

#include "../files/exchange_family.h"
#include "commands/gedcom_import.h"
#include "editing_fixtures.h"
#include "files/document_file.h"
#include "files/gedcom_writer.h"
#include "scripted_prompts.h"
#include "test_registry.h"

namespace {

// Returns the first person with that first name in table order, or nullptr. Callers dereference
// the result without checking, so a missing name crashes the test.
const PersonRecord* byName(const Genogram& g, const QString& first) {
  for (const PersonRecord& p : g.store.persons)
    if (p.FirstName == first) return &p;
  return nullptr;
}

// No two person symbols of the genogram overlap.
bool symbolsApart(const Genogram& g, QString* clash) {
  const auto& t = g.store.persons;
  for (int i = 1; i <= t.count(); ++i)
    for (int j = i + 1; j <= t.count(); ++j) {
      const PersonRecord &a = t.at(i), &b = t.at(j);
      const double reach = 300 * (a.Size + b.Size);
      if (std::abs(a.X - b.X) < reach && std::abs(a.Y - b.Y) < reach) {
        *clash = QStringLiteral("%1 and %2").arg(a.Id).arg(b.Id);
        return false;
      }
    }
  return true;
}

// Three generations: two couples of grandparents, their son and daughter
// married to each other, three grandchildren; a mother alone with a child;
// and a man who is his own grandfather.
const char* kThreeGenerations =
    "0 HEAD\n1 CHAR UTF-8\n"
    "0 @G1@ INDI\n1 NAME Otto /Alt/\n1 SEX M\n1 FAMS @A@\n"
    "0 @G2@ INDI\n1 NAME Olga /Alt/\n1 SEX F\n1 FAMS @A@\n"
    "0 @G3@ INDI\n1 NAME Bert /Berg/\n1 SEX M\n1 FAMS @B@\n"
    "0 @G4@ INDI\n1 NAME Berta /Berg/\n1 SEX F\n1 DEAT\n2 DATE 3 DEC 1990\n1 FAMS @B@\n"
    "0 @P1@ INDI\n1 NAME Paul /Alt/\n1 SEX M\n1 BIRT\n2 DATE 12 MAR 1950\n1 FAMC @A@\n1 FAMS @C@\n"
    "0 @P2@ INDI\n1 NAME Paula /Alt/\n1 NAME /Berg/\n2 TYPE birth\n1 SEX F\n1 FAMC @B@\n1 FAMS @C@\n"
    "0 @K1@ INDI\n1 NAME Kai /Alt/\n1 SEX M\n1 FAMC @C@\n"
    "0 @K2@ INDI\n1 NAME Kim /Alt/\n1 SEX F\n1 FAMC @C@\n"
    "0 @K3@ INDI\n1 NAME Kurt /Alt/\n1 SEX M\n1 FAMC @C@\n"
    "0 @S1@ INDI\n1 NAME Sina /Solo/\n1 SEX F\n1 FAMS @D@\n"
    "0 @S2@ INDI\n1 NAME Sven /Solo/\n1 SEX M\n1 FAMC @D@\n"
    "0 @L1@ INDI\n1 NAME Lutz /Loop/\n1 SEX M\n1 FAMS @L@\n1 FAMC @M@\n"
    "0 @L2@ INDI\n1 NAME Lea /Loop/\n1 SEX F\n1 FAMS @L@\n"
    "0 @L3@ INDI\n1 NAME Lars /Loop/\n1 SEX M\n1 FAMC @L@\n1 FAMS @M@\n"
    "0 @L4@ INDI\n1 NAME Lina /Loop/\n1 SEX F\n1 FAMS @M@\n"
    "0 @A@ FAM\n1 HUSB @G1@\n1 WIFE @G2@\n1 CHIL @P1@\n1 MARR\n"
    "0 @B@ FAM\n1 HUSB @G3@\n1 WIFE @G4@\n1 CHIL @P2@\n1 MARR\n1 DIV\n"
    "0 @C@ FAM\n1 HUSB @P1@\n1 WIFE @P2@\n1 CHIL @K1@\n1 CHIL @K2@\n1 CHIL @K3@\n1 MARR\n2 DATE 20 MAY 1975\n"
    "0 @D@ FAM\n1 WIFE @S1@\n1 CHIL @S2@\n"
    "0 @L@ FAM\n1 HUSB @L1@\n1 WIFE @L2@\n1 CHIL @L3@\n"
    "0 @M@ FAM\n1 HUSB @L3@\n1 WIFE @L4@\n1 CHIL @L1@\n"
    "0 TRLR\n";

}  // namespace

class GedcomImportTest : public QObject {
  Q_OBJECT
 private slots:
  // roundTripGivesTheSameFile switches the language, and cleanup restores German. Later tests rely
  // on German messages such as those in importCommandReportsWhatWasSkipped.
  void cleanup() { setLanguage(Language::German); }

  void familyLaidOutByGenerations() {
    Genogram g;
    const GedcomData d = readGedcom(kThreeGenerations);
    // The index counts individuals from 0 in file order: G1 to G4 are 0 to 3, P1 is 4, P2 is 5, so
    // 6 is K1 (Kai). Kai ends up in slot 7, one above his index.
    const GedcomImportResult r = buildGenogramFromGedcom(g, d, 6);  // Kai
    // 15 individuals in the file, plus one unnamed father created for Sina's family D, make 16
    // persons. The six families A, B, C, D, L and M each become a partnership.
    QCOMPARE(r.persons, 15);
    QCOMPARE(r.placeholders, 1);  // the father of Sven
    QCOMPARE(g.PersonCount(), 16);
    QCOMPARE(g.PartnershipCount(), 6);
    // Eight child links: P1, P2, K1, K2, K3, S2, L3 and L1. The loop family of Lutz and Lars still
    // gives one line per FAMC.
    QCOMPARE(g.ParenthoodCount(), 8);
    QCOMPARE(g.CentralPerson, 7);
    QCOMPARE(g.store.persons.at(g.CentralPerson).FirstName, QStringLiteral("Kai"));

    // Rows 1,800 apart from the top generation.
    for (const char* name : {"Otto", "Olga", "Bert", "Berta"}) QCOMPARE(byName(g, name)->Y, 1800.0);
    // Each generation lies 1,800 below the previous one: grandparents at 1,800, parents at 3,600,
    // grandchildren at 5,400.
    for (const char* name : {"Paul", "Paula"}) QCOMPARE(byName(g, name)->Y, 3600.0);
    for (const char* name : {"Kai", "Kim", "Kurt"}) QCOMPARE(byName(g, name)->Y, 5400.0);
    // The children of one family centred under their parents, in file order.
    const PersonRecord *kai = byName(g, "Kai"), *kim = byName(g, "Kim"), *kurt = byName(g, "Kurt");
    QVERIFY(kai->X < kim->X && kim->X < kurt->X);
    // Kim, the middle of three children, stands exactly at the midpoint of Paul and Paula.
    QCOMPARE(kim->X, (byName(g, "Paul")->X + byName(g, "Paula")->X) / 2);
    // Couples side by side.
    for (const PartnershipRecord& p : g.store.partnerships)
      if (p.Y1.toDouble() == p.Y2.toDouble())
        QCOMPARE(std::abs(p.X1.toDouble() - p.X2.toDouble()), kLayoutPersonStep);
    QString clash;
    QVERIFY2(symbolsApart(g, &clash), qPrintable(clash));

    // What the individuals carry.
    const PersonRecord* paula = byName(g, "Paula");
    // The second NAME, with TYPE birth, supplies Paula's birth name. Symbol 2 goes with SEX F
    // here, and 1 with the placeholder man below.
    QCOMPARE(paula->BirthName, QStringLiteral("Berg"));
    QCOMPARE(paula->Symbol, quint8(2));
    // GEDCOM dates such as "12 MAR 1950" are stored as "12.03.1950".
    QCOMPARE(byName(g, "Paul")->Born.toString(), QStringLiteral("12.03.1950"));
    QCOMPARE(byName(g, "Berta")->Died.toString(), QStringLiteral("03.12.1990"));
    QCOMPARE(byName(g, "Berta")->Crossed, quint8(0));
    // Families: married, divorced, unmarried, each child under its parents.
    PartnershipRecord c;
    QVERIFY(BeziehungSuchen(g, byName(g, "Paul")->Id, paula->Id, c) > 0);
    // The family with MARR becomes kind "E", and its marriage date is converted like the birth
    // date.
    QCOMPARE(c.Kind.toString(), QStringLiteral("E"));
    QCOMPARE(c.MarriageDate, QStringLiteral("20.05.1975"));
    QCOMPARE(c.ChildCounts.toString(), QStringLiteral("003#000"));
    for (const PersonRecord* child : {kai, kim, kurt}) {
      ParenthoodRecord e;
      QVERIFY(ElternschaftSuchen(g, child->Id, c.Id.toLong(), e) > 0);
      // Each child's parenthood shares the partnership's AnchorX, so the children's lines hang
      // from their parents' bar.
      QCOMPARE(e.AnchorX.toDouble(), c.AnchorX.toDouble());
    }
    PartnershipRecord b;
    QVERIFY(BeziehungSuchen(g, byName(g, "Bert")->Id, byName(g, "Berta")->Id, b) > 0);
    // Family B has DIV, and the resulting partnership has Separation 2.
    QCOMPARE(b.Separation.toLong(), 2);
    PartnershipRecord solo;
    const PersonRecord* sina = byName(g, "Sina");
    // The placeholder takes the last slot, 16, with no names. Family D has no MARR, so its
    // partnership is of kind "P".
    const PersonRecord& partner = g.store.persons.at(16);
    QVERIFY(partner.FirstName.isEmpty() && partner.Surname.isEmpty());
    QCOMPARE(partner.Symbol, quint8(1));
    QVERIFY(BeziehungSuchen(g, sina->Id, partner.Id, solo) > 0);
    QCOMPARE(solo.Kind.toString(), QStringLiteral("P"));
  }

  void roundTripGivesTheSameFile_data() {
    QTest::addColumn<int>("language");
    QTest::newRow("German") << int(Language::German);
    QTest::newRow("English") << int(Language::English);
  }
  void roundTripGivesTheSameFile() {
    QFETCH(int, language);
    setLanguage(Language(language));
    Genogram original;
    original.layout = LayoutSettings::defaults(Language(language));
    buildExchangeFamily(original);
    const QByteArray first = gedcomBytes(original);
    Genogram imported;
    imported.layout = original.layout;
    const GedcomImportResult r = buildGenogramFromGedcom(imported, readGedcom(first));
    QVERIFY2(r.skipped.isEmpty(), qPrintable(r.skipped.join('\n')));
    QCOMPARE(r.placeholders, 0);
    const QByteArray second = gedcomBytes(imported);
    // The two exports are split into lines and compared up to the longer one's length.
    // QList::value returns an empty array past the end, so missing or extra trailing lines fail as
    // well.
    const QList<QByteArray> a = first.split('\n'), b = second.split('\n');
    for (int i = 0; i < qMax(a.size(), b.size()); ++i)
      QVERIFY2(a.value(i) == b.value(i), qPrintable(QStringLiteral("line %1: %2 | %3")
                                                        .arg(i + 1)
                                                        .arg(QString::fromLatin1(a.value(i)),
                                                             QString::fromLatin1(b.value(i)))));
    // And the records carry the values, not just the text.
    QCOMPARE(imported.store.persons.at(2).BirthName, QStringLiteral("Groß"));
    QCOMPARE(imported.store.persons.at(2).Features[0], QStringLiteral("Lehrerin"));
    // The CRLF inside Info must come back intact from the exchange family's multi-line note.
    QCOMPARE(imported.store.persons.at(2).Info, QStringLiteral("Zeile eins\r\nZeile zwei"));
    QCOMPARE(imported.store.partnerships.at(3).Kind.toString(), QStringLiteral("P"));
    QCOMPARE(imported.store.partnerships.at(1).DivorceDate, QStringLiteral("1990"));
  }

  // A couple named only in the individuals (FAMS) or only in the family
  // (HUSB/WIFE) is the same couple, with its child.
  void coupleNamedOnEitherSide_data() {
    QTest::addColumn<QByteArray>("file");
    // %H and %W mark where the husband's and the wife's FAMS lines go; an empty argument removes
    // the mark.
    const QByteArray people = "0 @I1@ INDI\n1 NAME Hans /Ehe/\n1 SEX M\n%H"
                              "0 @I2@ INDI\n1 NAME Grete /Ehe/\n1 SEX F\n%W"
                              "0 @I3@ INDI\n1 NAME Kind /Ehe/\n1 SEX F\n1 FAMC @F1@\n";
    auto file = [&](const char* husband, const char* wife, const char* family) {
      QByteArray f = "0 HEAD\n1 CHAR UTF-8\n" + people;
      f.replace("%H", husband).replace("%W", wife);
      return f + "0 @F1@ FAM\n" + family + "1 CHIL @I3@\n1 MARR\n0 TRLR\n";
    };
    QTest::newRow("individuals' side only") << file("1 FAMS @F1@\n", "1 FAMS @F1@\n", "");
    QTest::newRow("family's side only") << file("", "", "1 HUSB @I1@\n1 WIFE @I2@\n");
    QTest::newRow("both sides") << file("1 FAMS @F1@\n", "1 FAMS @F1@\n", "1 WIFE @I2@\n1 HUSB @I1@\n");
    // The husband is linked only from his own record, the wife only from the family; the import
    // must still join them into one couple.
    QTest::newRow("one side each") << file("1 FAMS @F1@\n", "", "1 WIFE @I2@\n");
  }
  void coupleNamedOnEitherSide() {
    QFETCH(QByteArray, file);
    Genogram g;
    const GedcomImportResult r = buildGenogramFromGedcom(g, readGedcom(file));
    QVERIFY2(r.skipped.isEmpty(), qPrintable(r.skipped.join('\n')));
    QCOMPARE(r.placeholders, 0);
    QCOMPARE(g.PersonCount(), 3);
    QCOMPARE(g.PartnershipCount(), 1);
    PartnershipRecord couple;
    QVERIFY(BeziehungSuchen(g, byName(g, "Hans")->Id, byName(g, "Grete")->Id, couple) > 0);
    QCOMPARE(couple.Kind.toString(), QStringLiteral("E"));
    ParenthoodRecord child;
    QVERIFY(ElternschaftSuchen(g, byName(g, "Kind")->Id, couple.Id.toLong(), child) > 0);
  }

  // After an import the next person, partnership and child line drawn get
  // Ids of their own: saved, read back and exported, no Id is there twice.
  void recordsDrawnAfterAnImportGetNewIds() {
    // The command path needs prompts, which also keep any message boxes from blocking the test.
    ScriptedPrompts prompts;
    Genogram g(&prompts);
    const QString dir = tempFolder();
    QFile f(dir + "/familie.ged");
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(kThreeGenerations);
    f.close();
    QVERIFY(GedcomImportieren(g, dir + "/familie.ged"));
    const int imported = g.PersonCount();
    Editing e(g);
    // The new persons are placed to the right of the imported family at the top row, with a child
    // one row lower between them.
    const PersonRecord a = addPerson(e, 20000, 1800, 1, QStringLiteral("Neu"), QStringLiteral("Ali"));
    const PersonRecord b = addPerson(e, 21500, 1800, 2, QStringLiteral("Neu"), QStringLiteral("Bea"));
    const PartnershipRecord p = marry(e, a, b);
    addChild(e, addPerson(e, 20750, 3600, 1, QStringLiteral("Neu"), QStringLiteral("Cem")), p.Id.toLong());
    QCOMPARE(g.PersonCount(), imported + 3);
    QVERIFY(DateiSpeichern(g, dir + "/familie.kns"));
    Genogram back;
    QVERIFY(DateiOeffnen(back, dir + "/familie.kns"));
    // Returns false at the first Id seen twice. The id lambda picks out the Id of each record type
    // as a qint64.
    auto unique = [](const auto& table, auto id) {
      QSet<qint64> seen;
      for (const auto& r : table)
        if (seen.contains(id(r))) return false;
        else seen.insert(id(r));
      return true;
    };
    QVERIFY(unique(back.store.persons, [](const PersonRecord& r) { return qint64(r.Id); }));
    QVERIFY(unique(back.store.partnerships, [](const PartnershipRecord& r) { return qint64(r.Id.toLong()); }));
    QVERIFY(unique(back.store.parenthoods, [](const ParenthoodRecord& r) { return qint64(r.Id.toLong()); }));
    QStringList records;
    // Only level-0 lines with a cross-reference ("0 @...") are collected. The INDI records must
    // match the persons one for one, and no record line may occur twice.
    for (const QByteArray& line : gedcomBytes(back).split('\n'))
      if (line.startsWith("0 @")) records << QString::fromLatin1(line.trimmed());
    QCOMPARE(records.filter(QStringLiteral(" INDI")).size(), back.PersonCount());
    QCOMPARE(QSet<QString>(records.begin(), records.end()).size(), records.size());
  }

  void importCommandReportsWhatWasSkipped() {
    ScriptedPrompts prompts;
    Genogram g(&prompts);
    const QString path = tempFolder() + "/bad.ged";
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    // The family names person @I5@, who is not defined, so the child link is skipped and the
    // family keeps only Anna.
    f.write("0 HEAD\n0 @I1@ INDI\n1 NAME Anna /Gut/\n0 @F1@ FAM\n1 WIFE @I1@\n1 CHIL @I5@\n0 TRLR\n");
    f.close();
    QStringList offered;
    // The chooser receives the names offered for the index person; it asks for the whole file and
    // returns true to go on.
    QVERIFY(GedcomImportieren(g, path, [&](const QStringList& list, GedcomScope& scope) {
      offered = list;
      scope.whole = true;
      return true;
    }));
    QCOMPARE(offered, QStringList{"Anna Gut"});
    QCOMPARE(g.PersonCount(), 1);
    QVERIFY(g.Modified);
    QCOMPARE(prompts.asked.size(), 1);
    // The skipped entries come back in one message, which names the unknown cross-reference and
    // the one-person family.
    QVERIFY(prompts.asked[0].text.contains("unknown person @I5@"));
    QVERIFY(prompts.asked[0].text.contains("Familie aus einer Person"));

    // Nothing readable: a message, the document stays.
    QFile junk(path);
    QVERIFY(junk.open(QIODevice::WriteOnly | QIODevice::Truncate));
    // 1,000 bytes of 0x01 hold no records. The import returns false, shows a message and leaves
    // Anna's document as it was.
    junk.write(QByteArray(1000, '\x01'));
    junk.close();
    QVERIFY(!GedcomImportieren(g, path));
    QCOMPARE(g.PersonCount(), 1);
    QCOMPARE(prompts.asked.last().text, QStringLiteral("Die Datei enthält keine Personen."));
    // Cancelled choice of the index person: nothing changes.
    QVERIFY(!GedcomImportieren(g, tempFolder() + "/none.ged"));
    QCOMPARE(prompts.asked.last().text, QStringLiteral("Ungültiger Dateiname oder Datei nicht gefunden."));
  }

  void largeFileStaysApart() {
    // 2,000 individuals in generations of families with four children.
    QByteArray file = "0 HEAD\n";
    int persons = 0, families = 0;
    // open is a queue of persons waiting to become a couple. I1 and I2, the only unnamed ones,
    // start it.
    QVector<int> open{++persons, ++persons};
    file += "0 @I1@ INDI\n1 SEX M\n0 @I2@ INDI\n1 SEX F\n";
    while (persons < 2000) {
      // Each family takes the two oldest waiting persons. F1 pairs I1 with I2 and gets I3 to I6,
      // then F2 pairs I3 with I4. Children alternate M and F, so every pair taken is a man and a
      // woman.
      const int h = open.takeFirst(), w = open.takeFirst();
      QByteArray fam = "0 @F" + QByteArray::number(++families) + "@ FAM\n1 HUSB @I" + QByteArray::number(h) +
                       "@\n1 WIFE @I" + QByteArray::number(w) + "@\n";
      // The limit is checked per child, so the last family may have fewer than four children and
      // the total stops at exactly 2,000.
      for (int c = 0; c < 4 && persons < 2000; ++c) {
        const int id = ++persons;
        file += "0 @I" + QByteArray::number(id) + "@ INDI\n1 NAME K" + QByteArray::number(id) + " /X/\n1 SEX " +
                (c % 2 ? "F" : "M") + "\n";
        fam += "1 CHIL @I" + QByteArray::number(id) + "@\n";
        open << id;
      }
      file += fam;
    }
    Genogram g;
    buildGenogramFromGedcom(g, readGedcom(file));
    QCOMPARE(g.PersonCount(), 2000);
    QString clash;
    QVERIFY2(symbolsApart(g, &clash), qPrintable(clash));
  }
};

KINSCRIBE_TEST(GedcomImportTest)
#include "gedcom_import_test.moc"
