/*
 * Checks that importing a key=value transfer text file builds the expected genogram. Each case
 * writes its bytes to a temporary file with writeTransfer, runs DatenUebernehmen on a fresh
 * Genogram, then inspects the persons, partnerships, parenthoods, layout and the messages captured
 * by ScriptedPrompts. RecordingHost answers the person-choice window for transfers into an
 * existing document, recording what was offered. Cases that add to a caller's document first save
 * a one-person target with DateiSpeichern into the same temp folder, then name it through PFAD,
 * DATEINAME and DATEIÜBERNAHME.
 */
#include <QDir>
#include <QFile>
#include <QSet>
#include <QTest>
#include <functional>

#include "commands/transfer.h"
#include "document/helpers.h"
#include "files/document_file.h"
#include "fixtures.h"
#include "scripted_prompts.h"
#include "test_registry.h"

namespace {

// Counts how often the choice window is shown and keeps the entries and preselection it received.
// It returns the preselection unchanged, or, with cancel set, a list of the same length with
// nothing chosen.
class RecordingHost : public TransferHost {
 public:
  QStringList entries;
  QVector<bool> preselected;
  bool cancel = false;
  int shown = 0;
  QVector<bool> choosePersons(const QStringList& e, const QVector<bool>& p) override {
    ++shown;
    entries = e;
    preselected = p;
    return cancel ? QVector<bool>(e.size(), false) : p;
  }
};

// Every call writes the same file name, and QIODevice::WriteOnly truncates it, so each transfer
// replaces the previous case's content.
QString writeTransfer(const QByteArray& bytes) {
  const QString path = tempFolder() + "/transfer.txt";
  QFile f(path);
  if (f.open(QIODevice::WriteOnly)) f.write(bytes);
  return path;
}

// Slots are 1-based, so person(g, 1) is the record made from the first person line.
const PersonRecord& person(const Genogram& g, int slot) { return g.store.persons.at(slot); }

// name labels failures, file holds the raw transfer bytes, and check inspects the genogram the
// transfer built.
struct Case {
  const char* name;
  QByteArray file;
  std::function<void(const Genogram&)> check;
};

}  // namespace

class TransferTest : public QObject {
  Q_OBJECT
 private slots:
  void newGenogramCases() {
    const QList<Case> cases = {
        {"a single child builds three persons", "PERSON=K;w;Nachname;Vorname\r\n",
         [](const Genogram& g) {
           // A lone child line yields three persons. The child is at slot 1, and the father and
           // mother are added at slots 2 and 3, at ±750 on row 1800 above the child's (0, 3600).
           QCOMPARE(g.PersonCount(), 3);
           const PersonRecord &child = person(g, 1), &father = person(g, 2), &mother = person(g, 3);
           QCOMPARE(QPointF(child.X, child.Y), QPointF(0, 3600));
           // Sex w gives Symbol 2, and the added father gets 1. The u in personLineFields gives 0.
           QCOMPARE(child.Symbol, quint8(2));
           QCOMPARE(child.Surname, QStringLiteral("Nachname"));
           QCOMPARE(child.FirstName, QStringLiteral("Vorname"));
           QCOMPARE(child.Features[0], QStringLiteral("Kind"));
           QCOMPARE(QPointF(father.X, father.Y), QPointF(-750, 1800));
           QCOMPARE(QPointF(mother.X, mother.Y), QPointF(750, 1800));
           QVERIFY(father.Surname.isEmpty() && mother.FirstName.isEmpty());
           QCOMPARE(father.Symbol, quint8(1));
           QCOMPARE(mother.Symbol, quint8(2));
           QCOMPARE(father.Features[0], QStringLiteral("Vater"));
           QCOMPARE(mother.Features[0], QStringLiteral("Mutter"));
           QCOMPARE(g.PartnershipCount(), 1);
           const PartnershipRecord& p = g.store.partnerships.at(1);
           QCOMPARE(p.Kind.toString(), QStringLiteral("E"));
           QCOMPARE(p.Person1.toLong(), father.Id);
           QCOMPARE(p.Person2.toLong(), mother.Id);
           QCOMPARE(p.ChildCounts.toString(), QStringLiteral("001#000"));
           QCOMPARE(g.ParenthoodCount(), 1);
           const ParenthoodRecord& e = g.store.parenthoods.at(1);
           QCOMPARE(e.Id.toLong(), 1);
           QCOMPARE(e.Child.toLong(), child.Id);
           QCOMPARE(e.Partnership.toLong(), p.Id.toLong());
           QCOMPARE(e.Kind.toString(), QStringLiteral("L "));
           QCOMPARE(e.AnchorX.toDouble(), p.AnchorX.toDouble());
           // After one parenthood, the next free parenthood Id is 2.
           QCOMPARE(g.store.NextParenthoodId.toLong(), 2);
           QCOMPARE(g.store.NextPersonId.toLong(), 100);
           QVERIFY(g.Modified);
           QCOMPARE(g.ZoomSetting.toString(), QStringLiteral("Ganze Seite"));
           QCOMPARE(g.layout.Orientation, quint8(2));
           // Without PFAD and DATEINAME, the transfer stays out of caller mode.
           QVERIFY(!g.callerMode());
         }},
        {"AUTOBEZUG 0 takes feature 1 from the line",
         "PERSON=V;m;A;B;;;;Rolle;Zwei\nAUTOBEZUG=0\nPERSON=M;w;C;D;;;;Eins;Zwei\n",
         [](const Genogram& g) {
           // The father's line comes before AUTOBEZUG=0, so feature 1 keeps the role text and the
           // line's two features move to 2 and 3. The mother's line follows it, so her line's
           // first feature takes feature 1.
           QCOMPARE(person(g, 1).Features[0], QStringLiteral("Vater"));
           QCOMPARE(person(g, 1).Features[1], QStringLiteral("Rolle"));
           QCOMPARE(person(g, 1).Features[2], QStringLiteral("Zwei"));
           QCOMPARE(person(g, 2).Features[0], QStringLiteral("Eins"));
           QCOMPARE(person(g, 2).Features[1], QStringLiteral("Zwei"));
         }},
        {"a conflictual arrow", "PERSON=V;m;A\nPERSON=M;w;B\nBEZIEHUNG=1;2;<X;Streit\n",
         [](const Genogram& g) {
           // A single arrow line between father and mother merges into their one partnership
           // rather than adding a second.
           QCOMPARE(g.PartnershipCount(), 1);
           const PartnershipRecord& p = g.store.partnerships.at(1);
           QCOMPARE(p.ArrowFlags, quint8(1 | 4));
           QCOMPARE(p.ArrowColor.toLong(), rgb(255, 0, 0));
           QCOMPARE(p.ArrowHead1, quint8(1));
           QCOMPARE(p.ArrowHead2, quint8(0));
           QCOMPARE(p.ArrowLines, quint8(0));
           // The comment text is stored behind the "#$#" prefix.
           QCOMPARE(p.Comment, QStringLiteral("#$#Streit"));
           QCOMPARE(p.Kind.toString(), QStringLiteral("E"));  // father and mother married afterwards
         }},
        {"arrow codes add up; heads follow the persons named",
         "PERSON=K;m\nPERSON=U;w\nBEZIEHUNG=1;2;>2;eins\nBEZIEHUNG=2;1;<2-O;zwei\nBEZIEHUNG=0;1;X\n"
         "BEZIEHUNG=1;9;X\nBEZIEHUNG=a;b;X\n",
         [](const Genogram& g) {
           PartnershipRecord p;
           QVERIFY(BeziehungSuchen(g, 1, 2, p) > 0);
           QCOMPARE(p.Person1.toLong(), 1);
           QCOMPARE(p.ArrowHead1, quint8(0));
           QCOMPARE(p.ArrowHead2, quint8(1));
           QCOMPARE(p.ArrowLines, quint8(3));
           QCOMPARE(p.ArrowFlags, quint8(1 | 2));
           QCOMPARE(p.ArrowSevered, quint8(1));
           QCOMPARE(p.Concealed, quint8(1));
           QCOMPARE(p.Comment, QStringLiteral("#$#eins<br>zwei"));
           // Only the father-mother partnership besides; the bad lines made nothing.
           QCOMPARE(g.PartnershipCount(), 2);
           // 300 * (4*2 - 20) = -3600. Person 2 (role U) is at (-3600, 5400) with the Bezugsperson
           // text.
           QCOMPARE(person(g, 2).X, 300.0 * (4 * 2 - 20));
           QCOMPARE(person(g, 2).Y, 5400.0);
           QCOMPARE(person(g, 2).Features[0], QStringLiteral("Bezugsperson"));
         }},
        {"titles, labels, index person, roles and step-parents",
         "TITEL=Familie X\nUNTERTITEL=Sub\nDATUM=1.1.2020\nAUTOR=Ich\nMERKMALE=L1;A1;L2;A2\n"
         "PERSON=MST;w\nPERSON=V;m\nPERSONI=K;m;Kind\nPERSON=K;w;Schwester\nPERSON=VPF;m\nPERSON=MPF;w\n",
         [](const Genogram& g) {
           QCOMPARE(g.Title.Text, QStringLiteral("Familie X"));
           QCOMPARE(g.Subtitle.Text, QStringLiteral("Sub"));
           QCOMPARE(g.DateItem.Text, QStringLiteral("1.1.2020"));
           QCOMPARE(g.Author.Text, QStringLiteral("Ich"));
           // MERKMALE is read in label;abbreviation pairs. L1;A1 fills feature 0 and L2;A2 fills
           // feature 1, so feature 2 stays empty.
           QCOMPARE(g.layout.Features[1].Label, QStringLiteral("L2"));
           QCOMPARE(g.layout.Features[1].Abbreviation, QStringLiteral("A2"));
           QVERIFY(g.layout.Features[2].Label.isEmpty());
           // PERSONI marks the index person; it is the third line, so CentralPerson is 3.
           QCOMPARE(g.CentralPerson, 3);
           QCOMPARE(QPointF(person(g, 1).X, person(g, 1).Y), QPointF(-2250, 1800));
           // The second K line, next to an index person, gets the sibling text and, like person 2
           // in the arrow case, X = -3600.
           QCOMPARE(person(g, 4).Features[0], QStringLiteral("Br./Schw."));
           QCOMPARE(person(g, 4).X, 300.0 * (4 * 2 - 20));
           QCOMPARE(QPointF(person(g, 5).X, person(g, 5).Y), QPointF(1500, 3600));
           QCOMPARE(g.PersonCount(), 7);  // a mother was added
           PartnershipRecord p;
           QVERIFY(BeziehungSuchen(g, 1, 2, p) > 0);  // stepmother and father
           QVERIFY(BeziehungSuchen(g, 5, 6, p) > 0);  // foster parents
           QCOMPARE(p.ChildCounts.toString(), QStringLiteral("000#000"));
           QCOMPARE(g.ParenthoodCount(), 1);
         }},
        {"BEZIEHUNGEN 0: no partnerships", "BEZIEHUNGEN=0\nPERSON=K;w\n",
         [](const Genogram& g) {
           // BEZIEHUNGEN=0 stops every partnership and parenthood, but the father and mother are
           // still added.
           QCOMPARE(g.PersonCount(), 3);
           QCOMPARE(g.PartnershipCount(), 0);
           QCOMPARE(g.ParenthoodCount(), 0);
         }},
        {"Windows code page", "PERSON=K;w;M\xFCller;J\xF6rg\n",
         [](const Genogram& g) { QCOMPARE(person(g, 1).Surname, QStringLiteral("Müller")); }},
        {"Windows code page beyond Latin-1", "PERSON=K;w;\x80 \x84Zitat\x93 \x96 \x8A\x8C\x9E;x\n",
         [](const Genogram& g) {
           QCOMPARE(person(g, 1).Surname, QStringLiteral("€ „Zitat“ – ŠŒž"));
         }},
        {"UTF-8 with mark", "\xEF\xBB\xBFPERSON=K;w;M\xC3\xBCller;J\xC3\xB6rg\n",
         [](const Genogram& g) { QCOMPARE(person(g, 1).FirstName, QStringLiteral("Jörg")); }},
        {"keys and values trimmed, any case, lines without = skipped",
         "  person = k;W; Name ;x\nno key here\n=\nPERSONX=V;m\n",
         [](const Genogram& g) {
           QCOMPARE(g.PersonCount(), 3);
           QCOMPARE(person(g, 1).Symbol, quint8(2));
           QCOMPARE(person(g, 1).Surname, QStringLiteral(" Name "));
           QCOMPARE(person(g, 1).Features[0], QStringLiteral("Kind"));
         }},
    };
    for (const Case& c : cases) {
      ScriptedPrompts prompts;
      Genogram g(&prompts);
      // QVERIFY2 tags the failure with the case's name.
      QVERIFY2(DatenUebernehmen(g, writeTransfer(c.file)), c.name);
      c.check(g);
      // A failed QCOMPARE inside the lambda returns only from the lambda, so the loop checks the
      // failure flag here and stops with the case's name.
      if (QTest::currentTestFailed()) QFAIL(c.name);
      // None of these cases may show any message.
      QVERIFY2(prompts.asked.isEmpty(), c.name);
    }
  }

  // Every field of a person line lands in its own field, with the role text
  // in feature 1 or, under AUTOBEZUG=0, the line's first feature there.
  void personLineFields() {
    ScriptedPrompts prompts;
    Genogram g(&prompts);
    // Field order: role;sex;surname;first name;birth name;born;died, then features. The first line
    // has seven features and the second eight, after AUTOBEZUG=0.
    QVERIFY(DatenUebernehmen(
        g, writeTransfer("PERSON=K;w;Sur;First;Birth;01.02.1990;03.04.2050;F2;F3;F4;F5;F6;F7;F8\n"
                         "AUTOBEZUG=0\n"
                         "PERSON=U;u;Sur2;First2;Birth2;05.06.1970;07.08.2020;G1;G2;G3;G4;G5;G6;G7;G8\n")));
    const PersonRecord& a = person(g, 1);
    QCOMPARE(a.Symbol, quint8(2));
    QCOMPARE(a.Surname, QStringLiteral("Sur"));
    QCOMPARE(a.FirstName, QStringLiteral("First"));
    QCOMPARE(a.BirthName, QStringLiteral("Birth"));
    QCOMPARE(a.Born.toString(), QStringLiteral("01.02.1990"));
    QCOMPARE(a.Died.toString(), QStringLiteral("03.04.2050"));
    QCOMPARE(a.Features[0], QStringLiteral("Kind"));
    // Under the default, the role text takes feature 1, so F2..F8 land in features 2..8.
    for (int i = 1; i < 8; ++i) QCOMPARE(a.Features[std::size_t(i)], QStringLiteral("F%1").arg(i + 1));
    const PersonRecord& b = person(g, 2);
    QCOMPARE(b.Symbol, quint8(0));
    QCOMPARE(b.Surname, QStringLiteral("Sur2"));
    QCOMPARE(b.FirstName, QStringLiteral("First2"));
    QCOMPARE(b.BirthName, QStringLiteral("Birth2"));
    QCOMPARE(b.Born.toString(), QStringLiteral("05.06.1970"));
    QCOMPARE(b.Died.toString(), QStringLiteral("07.08.2020"));
    // After AUTOBEZUG=0, all eight line features G1..G8 fill features 1..8.
    for (int i = 0; i < 8; ++i) QCOMPARE(b.Features[std::size_t(i)], QStringLiteral("G%1").arg(i + 1));
  }

  // Each role at its place with its text; the role pairs become couples.
  void rolePositions_data() {
    QTest::addColumn<QString>("role");
    QTest::addColumn<QPointF>("at");
    QTest::addColumn<QString>("text");
    // Parents and step-parents sit on row 1800; adoptive parents, foster parents and the child sit
    // on row 3600.
    QTest::newRow("MST") << "MST" << QPointF(-2250, 1800) << "Stiefmutter";
    QTest::newRow("V") << "V" << QPointF(-750, 1800) << "Vater";
    QTest::newRow("M") << "M" << QPointF(750, 1800) << "Mutter";
    QTest::newRow("VST") << "VST" << QPointF(2250, 1800) << "Stiefvater";
    QTest::newRow("VAD") << "VAD" << QPointF(-3000, 3600) << "Adoptivvater";
    QTest::newRow("MAD") << "MAD" << QPointF(-1500, 3600) << "Adoptivmutter";
    QTest::newRow("VPF") << "VPF" << QPointF(1500, 3600) << "Pflegevater";
    QTest::newRow("MPF") << "MPF" << QPointF(3000, 3600) << "Pflegemutter";
    QTest::newRow("K") << "K" << QPointF(0, 3600) << "Kind";
    // A role the table does not know: beside the family, a row below the
    // index person's, with no role text.
    QTest::newRow("unknown role") << "OMA" << QPointF(300 * (4 - 15), 7200) << "";
  }
  void rolePositions() {
    QFETCH(QString, role);
    QFETCH(QPointF, at);
    QFETCH(QString, text);
    Genogram g;
    // A one-person file, sex m, so slot 1 is the named person.
    QVERIFY(DatenUebernehmen(g, writeTransfer("PERSON=" + role.toUtf8() + ";m;Name\n")));
    QCOMPARE(QPointF(person(g, 1).X, person(g, 1).Y), at);
    QCOMPARE(person(g, 1).Features[0], text);
  }
  void rolePairs() {
    Genogram g;
    // Eight roles, each given once, so no father or mother has to be added.
    QVERIFY(DatenUebernehmen(g, writeTransfer("PERSON=MST;w\nPERSON=V;m\nPERSON=M;w\nPERSON=VST;m\n"
                                              "PERSON=VAD;m\nPERSON=MAD;w\nPERSON=VPF;m\nPERSON=MPF;w\n")));
    QCOMPARE(g.PersonCount(), 8);
    // Five couples are expected: stepmother with father, father with mother, mother with
    // stepfather, the adoptive pair and the foster pair.
    const std::pair<int, int> couples[] = {{1, 2}, {2, 3}, {3, 4}, {5, 6}, {7, 8}};
    // BeziehungSuchen is given Ids rather than slots; the message names both role texts.
    for (const auto& [a, b] : couples) {
      PartnershipRecord p;
      QVERIFY2(BeziehungSuchen(g, person(g, a).Id, person(g, b).Id, p) > 0,
               qPrintable(person(g, a).Features[0] + " + " + person(g, b).Features[0]));
    }
    QCOMPARE(g.PartnershipCount(), 5);
  }

  void hundredTwentyPersons() {
    QByteArray file = "PERSON=V;m\nPERSON=M;w\n";
    for (int i = 3; i <= 120; ++i) file += "PERSON=K;m;N" + QByteArray::number(i) + "\n";
    Genogram g;
    QVERIFY(DatenUebernehmen(g, writeTransfer(file)));
    QCOMPARE(g.PersonCount(), 120);
    // With no gaps, each person's Id equals its slot, and the next free Id is 121.
    for (int i = 1; i <= 120; ++i) QCOMPARE(person(g, i).Id, i);
    QCOMPARE(g.store.NextPersonId.toLong(), 121);
  }

  void addingToTheCallersDocument() {
    const QString dir = tempFolder();
    {
      // The one-person target is saved in its own scope, before any transfer reads it.
      Genogram target;
      target.CurrentPerson = makePerson(1, 0, 0, "Müller", "Hans");
      target.CurrentPerson.Born = Variant::string("12.03.1950");
      target.PersonUebertragen(1);
      QVERIFY(DateiSpeichern(target, dir + "/akte.kns"));
    }
    // Each transfer below appends its mode, 1 or 2, and then the person lines.
    const QByteArray head = "PFAD=" + dir.toUtf8() + "\nDATEINAME=akte.kns\nDATEIÜBERNAHME=";
    const QByteArray persons =
        "\nPERSON=V;m;Müller;Hans;;12.03.1950\nPERSON=M;w;Müller;Eva\nPERSON=K;;;\nBEZIEHUNG=1;2;X\nTITEL=nicht\n";

    // Mode 2: the window lists every person, those already there deselected.
    {
      Genogram g;
      RecordingHost host;
      QVERIFY(DatenUebernehmen(g, writeTransfer(head + "2" + persons), &host));
      QCOMPARE(host.shown, 1);
      // Each entry is "surname, first name (sex)" plus a birth date when known; an empty name
      // shows as "---, --- ". The person already in the target is offered but deselected.
      QCOMPARE(host.entries, (QStringList{"Müller, Hans (m), geb. 12.03.1950", "Müller, Eva (w)", "---, --- "}));
      QCOMPARE(host.preselected, (QVector<bool>{false, true, true}));
      // The target's person plus the two chosen. No parents are added, the role text stays empty,
      // and the BEZIEHUNG and TITEL lines are ignored.
      QCOMPARE(g.PersonCount(), 3);
      QCOMPARE(person(g, 2).FirstName, QStringLiteral("Eva"));
      // The added persons go to (-3300, 5700) and X = 300 * (8 - 15) = -2100.
      QCOMPARE(QPointF(person(g, 2).X, person(g, 2).Y), QPointF(300 * (4 - 15), 5700));
      QCOMPARE(person(g, 3).X, 300.0 * (8 - 15));
      // Ids go on from the document's next free one.
      QCOMPARE(person(g, 2).Id, 2);
      QCOMPARE(person(g, 3).Id, 3);
      QCOMPARE(g.store.NextPersonId.toLong(), 4);
      QVERIFY(person(g, 2).Features[0].isEmpty());
      QCOMPARE(g.PartnershipCount(), 0);
      QVERIFY(g.Title.Text != QStringLiteral("nicht"));
      QVERIFY(g.callerMode());
      QCOMPARE(g.CallerFileName, QStringLiteral("akte.kns"));
      QVERIFY(g.Modified);
    }
    // Cancelled: nothing added.
    {
      Genogram g;
      RecordingHost host;
      host.cancel = true;
      QVERIFY(DatenUebernehmen(g, writeTransfer(head + "2" + persons), &host));
      // Nothing chosen leaves only the target's own person.
      QCOMPARE(g.PersonCount(), 1);
    }
    // Mode 1: all of them, without asking.
    {
      Genogram g;
      RecordingHost host;
      QVERIFY(DatenUebernehmen(g, writeTransfer(head + "1" + persons), &host));
      // Mode 1 adds all three lines without the window, next to the existing person: four in all.
      QCOMPARE(host.shown, 0);
      QCOMPARE(g.PersonCount(), 4);
    }
    // A target that does not exist: a new genogram, caller mode all the same.
    {
      Genogram g;
      RecordingHost host;
      QVERIFY(DatenUebernehmen(
          g, writeTransfer("PFAD=" + dir.toUtf8() + "\nDATEINAME=fehlt.kns\nDATEIÜBERNAHME=2" + persons), &host));
      // The window is not shown; the three persons form a new genogram, with V and M present so no
      // parents are added. The 1;2;X line becomes a partnership carrying arrow flag 4.
      QCOMPARE(host.shown, 0);
      QCOMPARE(g.PersonCount(), 3);
      QCOMPARE(g.PartnershipCount(), 1);
      QCOMPARE(g.store.partnerships.at(1).ArrowFlags & 4, 4);
      QVERIFY(g.callerMode());
    }
  }

  // A transfer mode other than 1 or 2 builds a new genogram: the caller's
  // document is not opened, the family is complete and the next person drawn
  // gets an Id of its own.
  void transferModeOutOfRange_data() {
    QTest::addColumn<QByteArray>("mode");
    // Covers a negative mode, one just above 2, and one below the 32-bit range.
    QTest::newRow("-1") << QByteArray("-1");
    QTest::newRow("3") << QByteArray("3");
    QTest::newRow("-2147483649") << QByteArray("-2147483649");
  }
  void transferModeOutOfRange() {
    QFETCH(QByteArray, mode);
    const QString dir = tempFolder();
    {
      Genogram target;
      target.CurrentPerson = makePerson(1, 0, 0, "Müller", "Hans");
      target.PersonUebertragen(1);
      QVERIFY(DateiSpeichern(target, dir + "/akte.kns"));
    }
    Genogram g;
    RecordingHost host;
    QVERIFY(DatenUebernehmen(g, writeTransfer("PFAD=" + dir.toUtf8() + "\nDATEINAME=akte.kns\nDATEIÜBERNAHME=" + mode +
                                              "\nPERSONI=K;w;Kind\n"), &host));
    QCOMPARE(host.shown, 0);
    // Only the new family: the PERSONI child, whose surname field reads Kind, and its added father
    // and mother.
    QCOMPARE(g.PersonCount(), 3);
    QCOMPARE(person(g, 1).Surname, QStringLiteral("Kind"));
    QCOMPARE(g.PartnershipCount(), 1);
    QCOMPARE(g.ParenthoodCount(), 1);
    // A person drawn after the transfer takes NextPersonId. A duplicate Id would make the set
    // below smaller than the person count.
    g.CurrentPerson = makePerson(g.store.NextPersonId.toLong(), 0, 9000, "Neu");
    QVERIFY(g.PersonUebertragen(g.PersonCount() + 1));
    QSet<qint32> ids;
    for (const PersonRecord& p : g.store.persons) ids.insert(p.Id);
    QCOMPARE(ids.size(), g.PersonCount());
  }

  void badTransferFiles() {
    // Missing file or a folder: the message, nothing built.
    for (const QString& path : {tempFolder() + "/missing.txt", tempFolder(), QString()}) {
      ScriptedPrompts prompts;
      Genogram g(&prompts);
      QVERIFY(!DatenUebernehmen(g, path));
      QCOMPARE(prompts.asked.size(), 1);
      // One message with no caption, and DatenUebernehmen returns false.
      QCOMPARE(prompts.asked[0].text, QStringLiteral("Ungültiger Dateiname oder Datei nicht gefunden."));
      QVERIFY(prompts.asked[0].caption.isEmpty());
      QCOMPARE(g.PersonCount(), 0);
    }
    // Content of any kind: the father and mother of an empty transfer at least.
    QByteArray junk;
    // 5000 arbitrary bytes, repeatable from run to run.
    for (int i = 0; i < 5000; ++i) junk.append(char((i * 131) % 256));
    // A 1 MiB surname followed by 5000 empty fields.
    const QByteArray longValue = "PERSON=K;w;" + QByteArray(1 << 20, 'x') + ";" + QByteArray(5000, ';') + "\n";
    // 100000 empty MERKMALE fields and a 100000-character arrow code.
    const QByteArray manyFields = "MERKMALE=" + QByteArray(100000, ';') + "\nBEZIEHUNG=" + QByteArray(100000, '<') + "\n";
    // Each of these, including an empty file and a mode too large for 32 bits, must still succeed
    // with at least the father, the mother and their one partnership.
    for (const QByteArray& file : {junk, longValue, manyFields, QByteArray(), QByteArray("DATEIÜBERNAHME=99999999999\n")}) {
      ScriptedPrompts prompts;
      Genogram g(&prompts);
      QVERIFY(DatenUebernehmen(g, writeTransfer(file)));
      QVERIFY(g.PersonCount() >= 2);
      QCOMPARE(g.PartnershipCount(), 1);
      if (file == longValue) {
        // The surname is cut to what a field stores, and the user is told.
        QCOMPARE(g.store.persons.at(1).Surname.size(), kMaxStoredText);
        QCOMPARE(prompts.asked.size(), 1);
        QCOMPARE(prompts.asked[0].text, textsCutNote(1));
      } else {
        QVERIFY(prompts.asked.isEmpty());
      }
    }
  }

  void fullPersonTableStopsWithOneMessage() {
    QByteArray file;
    // Five more person lines than the table holds.
    for (int i = 0; i < kMaxRecords + 5; ++i) file += "PERSON=U;m\n";
    ScriptedPrompts prompts;
    Genogram g(&prompts);
    QVERIFY(DatenUebernehmen(g, writeTransfer(file)));
    // The table stops full at kMaxRecords, with a single message rather than one per extra line.
    QCOMPARE(g.PersonCount(), kMaxRecords);
    QCOMPARE(prompts.asked.size(), 1);
  }

  // Arrow lines beyond what the partnership table holds: one message for
  // the whole transfer, the rest skipped. The table is nearly full already,
  // so that the 66 lines between 12 persons overflow it.
  void fullPartnershipTableStopsWithOneMessage() {
    ScriptedPrompts prompts;
    Genogram g(&prompts);
    PartnershipRecord filler;
    // Fills kMaxRecords-2 slots with Ids 1.. and person Ids from 100000+i and 200000+i, which no
    // transferred person uses.
    for (int i = 1; i <= kMaxRecords - 2; ++i) {
      filler.Id = Variant::longValue(i);
      filler.Person1 = Variant::longValue(100000 + i);
      filler.Person2 = Variant::longValue(200000 + i);
      QVERIFY(g.store.partnerships.commit(i, filler));
    }
    // BEZIEHUNGEN=0 keeps the father-mother partnership from taking one of the two free slots.
    QByteArray file = "BEZIEHUNGEN=0\n";
    const int n = 12;
    for (int i = 0; i < n; ++i) file += "PERSON=U;m\n";
    for (int a = 1; a <= n; ++a)
      for (int b = a + 1; b <= n; ++b) file += "BEZIEHUNG=" + QByteArray::number(a) + ";" + QByteArray::number(b) + ";>\n";
    QVERIFY(DatenUebernehmen(g, writeTransfer(file)));
    // The last two slots are filled, and the other 64 lines are skipped behind one message.
    QCOMPARE(g.PartnershipCount(), kMaxRecords);
    QCOMPARE(prompts.asked.size(), 1);
  }
};

KINSCRIBE_TEST(TransferTest)
#include "transfer_test.moc"
