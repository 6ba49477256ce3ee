// The genogram layout of the import and of "Anordnen", measured on families
// that trip simple layouts: nothing merged, crossing or overlapping, every
// child below its parents, everything on the six sheets.
#include <QTest>

#include "commands/arrange/layout_check.h"
#include "commands/drawing_commands.h"
#include "document/helpers.h"
#include "commands/gedcom_import.h"
#include "test_registry.h"

namespace {

QByteArray indi(const char* id, const char* name, char sex, const QByteArray& links) {
  return QByteArray("0 @") + id + "@ INDI\n1 NAME " + name + "\n1 SEX " + sex + "\n" + links;
}

// A married child between two families: Paul (three siblings) marries
// Paula (two siblings); both pairs of grandparents; their children.
QByteArray marriedChild() {
  QByteArray f = "0 HEAD\n1 CHAR UTF-8\n";
  f += indi("G1", "Otto /Alt/", 'M', "1 FAMS @A@\n") + indi("G2", "Olga /Alt/", 'F', "1 FAMS @A@\n");
  f += indi("G3", "Bert /Berg/", 'M', "1 FAMS @B@\n") + indi("G4", "Berta /Berg/", 'F', "1 FAMS @B@\n");
  f += indi("S1", "Anna /Alt/", 'F', "1 FAMC @A@\n") + indi("S2", "Axel /Alt/", 'M', "1 FAMC @A@\n1 FAMS @X@\n");
  f += indi("P1", "Paul /Alt/", 'M', "1 FAMC @A@\n1 FAMS @C@\n");
  f += indi("S3", "Arne /Alt/", 'M', "1 FAMC @A@\n");
  f += indi("S4", "Bine /Berg/", 'F', "1 FAMC @B@\n1 FAMS @Y@\n");
  f += indi("P2", "Paula /Berg/", 'F', "1 FAMC @B@\n1 FAMS @C@\n");
  f += indi("S5", "Bodo /Berg/", 'M', "1 FAMC @B@\n");
  f += indi("X1", "Xenia /Alt/", 'F', "1 FAMS @X@\n") + indi("Y1", "Yann /Berg/", 'M', "1 FAMS @Y@\n");
  f += indi("XC", "Xaver /Alt/", 'M', "1 FAMC @X@\n") + indi("YC", "Yvonne /Berg/", 'F', "1 FAMC @Y@\n");
  f += indi("K1", "Kai /Alt/", 'M', "1 FAMC @C@\n") + indi("K2", "Kim /Alt/", 'F', "1 FAMC @C@\n");
  f += "0 @A@ FAM\n1 HUSB @G1@\n1 WIFE @G2@\n1 CHIL @S1@\n1 CHIL @S2@\n1 CHIL @P1@\n1 CHIL @S3@\n";
  f += "0 @B@ FAM\n1 HUSB @G3@\n1 WIFE @G4@\n1 CHIL @S4@\n1 CHIL @P2@\n1 CHIL @S5@\n";
  f += "0 @C@ FAM\n1 HUSB @P1@\n1 WIFE @P2@\n1 CHIL @K1@\n1 CHIL @K2@\n1 MARR\n";
  f += "0 @X@ FAM\n1 HUSB @S2@\n1 WIFE @X1@\n1 CHIL @XC@\n";
  f += "0 @Y@ FAM\n1 HUSB @Y1@\n1 WIFE @S4@\n1 CHIL @YC@\n";
  return f + "0 TRLR\n";
}

// A marriage across generations: Max marries Nora, the daughter of his
// half-sister; their son must stand below both.
QByteArray acrossGenerations() {
  QByteArray f = "0 HEAD\n";
  f += indi("A", "Adam /Q/", 'M', "1 FAMS @F1@\n1 FAMS @F2@\n") + indi("B", "Berta /Q/", 'F', "1 FAMS @F1@\n");
  f += indi("C", "Clara /R/", 'F', "1 FAMS @F2@\n");
  f += indi("H", "Hanna /Q/", 'F', "1 FAMC @F1@\n1 FAMS @F3@\n") + indi("I", "Ingo /S/", 'M', "1 FAMS @F3@\n");
  f += indi("N", "Nora /S/", 'F', "1 FAMC @F3@\n1 FAMS @F4@\n");
  f += indi("M", "Max /Q/", 'M', "1 FAMC @F2@\n1 FAMS @F4@\n");
  f += indi("O", "Olaf /Q/", 'M', "1 FAMC @F4@\n");
  f += "0 @F1@ FAM\n1 HUSB @A@\n1 WIFE @B@\n1 CHIL @H@\n";
  f += "0 @F2@ FAM\n1 HUSB @A@\n1 WIFE @C@\n1 CHIL @M@\n";
  f += "0 @F3@ FAM\n1 HUSB @I@\n1 WIFE @H@\n1 CHIL @N@\n";
  f += "0 @F4@ FAM\n1 HUSB @M@\n1 WIFE @N@\n1 CHIL @O@\n";
  return f + "0 TRLR\n";
}

// A man with three partners and children with each; one couple married
// twice (two families of the same two persons); a mother alone with two
// children; an adopted and a foster child.
QByteArray threePartners() {
  QByteArray f = "0 HEAD\n";
  f += indi("P", "Peter /Drei/", 'M', "1 FAMS @F1@\n1 FAMS @F2@\n1 FAMS @F3@\n1 FAMS @F4@\n");
  f += indi("W1", "Wera /Eins/", 'F', "1 FAMS @F1@\n1 FAMS @F4@\n");
  f += indi("W2", "Wanda /Zwei/", 'F', "1 FAMS @F2@\n") + indi("W3", "Wilma /Drei/", 'F', "1 FAMS @F3@\n");
  for (const char* c : {"C1", "C2"}) f += indi(c, "Kind /Eins/", 'M', "1 FAMC @F1@\n");
  for (const char* c : {"C3", "C4", "C5"}) f += indi(c, "Kind /Zwei/", 'F', "1 FAMC @F2@\n");
  f += indi("C6", "Kind /Drei/", 'M', "1 FAMC @F3@\n");
  f += indi("C7", "Spaet /Eins/", 'F', "1 FAMC @F4@\n");
  f += indi("C8", "Adoptiert /Eins/", 'M', "1 FAMC @F4@\n2 PEDI adopted\n");
  f += indi("SM", "Sola /Mutter/", 'F', "1 FAMS @F5@\n");
  f += indi("SK1", "Solo /Kind/", 'M', "1 FAMC @F5@\n") + indi("SK2", "Sola /Kind/", 'F', "1 FAMC @F5@\n");
  f += indi("PK", "Pflege /Kind/", 'F', "1 FAMC @F3@\n");
  f += "0 @F1@ FAM\n1 HUSB @P@\n1 WIFE @W1@\n1 CHIL @C1@\n1 CHIL @C2@\n1 MARR\n1 DIV\n";
  f += "0 @F2@ FAM\n1 HUSB @P@\n1 WIFE @W2@\n1 CHIL @C3@\n1 CHIL @C4@\n1 CHIL @C5@\n";
  f += "0 @F3@ FAM\n1 HUSB @P@\n1 WIFE @W3@\n1 CHIL @C6@\n1 CHIL @PK@\n2 _FREL Foster\n2 _MREL Foster\n";
  f += "0 @F4@ FAM\n1 HUSB @P@\n1 WIFE @W1@\n1 CHIL @C7@\n1 CHIL @C8@\n1 MARR\n";
  f += "0 @F5@ FAM\n1 WIFE @SM@\n1 CHIL @SK1@\n1 CHIL @SK2@\n";
  return f + "0 TRLR\n";
}

// A woman with four partners, two on each side: the two further out are
// childless, the nearer ones have children; her parents and a brother.
QByteArray fourPartners() {
  QByteArray f = "0 HEAD\n";
  f += indi("V", "Veit /Vier/", 'M', "1 FAMS @F0@\n") + indi("M", "Mona /Vier/", 'F', "1 FAMS @F0@\n");
  f += indi("B", "Bruno /Vier/", 'M', "1 FAMC @F0@\n");
  f += indi("H", "Hedwig /Vier/", 'F', "1 FAMC @F0@\n1 FAMS @F1@\n1 FAMS @F2@\n1 FAMS @F3@\n1 FAMS @F4@\n");
  f += indi("P1", "Anton /Eins/", 'M', "1 FAMS @F1@\n") + indi("P2", "Bernd /Zwei/", 'M', "1 FAMS @F2@\n");
  f += indi("P3", "Carl /Drei/", 'M', "1 FAMS @F3@\n") + indi("P4", "Dirk /Vier/", 'M', "1 FAMS @F4@\n");
  for (const char* c : {"K1", "K2", "K3"}) f += indi(c, "Kind /Eins/", 'F', "1 FAMC @F1@\n");
  f += indi("K4", "Kind /Zwei/", 'M', "1 FAMC @F2@\n");
  f += "0 @F0@ FAM\n1 HUSB @V@\n1 WIFE @M@\n1 CHIL @B@\n1 CHIL @H@\n";
  f += "0 @F1@ FAM\n1 HUSB @P1@\n1 WIFE @H@\n1 CHIL @K1@\n1 CHIL @K2@\n1 CHIL @K3@\n1 MARR\n";
  f += "0 @F2@ FAM\n1 HUSB @P2@\n1 WIFE @H@\n1 CHIL @K4@\n";
  f += "0 @F3@ FAM\n1 HUSB @P3@\n1 WIFE @H@\n1 MARR\n";
  f += "0 @F4@ FAM\n1 HUSB @P4@\n1 WIFE @H@\n";
  return f + "0 TRLR\n";
}

QString firstNames(const Genogram& g) {
  QStringList names;
  for (const PersonRecord& p : g.store.persons) names << (p.FirstName.isEmpty() ? QStringLiteral("-") : p.FirstName);
  names.sort();
  return names.join(QLatin1Char(' '));
}

}  // namespace

class GenogramLayoutTest : public QObject {
  Q_OBJECT
 private slots:
  void cleanup() { setLanguage(Language::German); }

  void familiesReadRight_data() {
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QString>("index");
    QTest::addColumn<int>("up");
    QTest::addColumn<int>("down");
    QTest::addColumn<QString>("persons");  // sorted first names; empty: whole file
    const QString whole;
    QTest::newRow("married child, whole") << marriedChild() << "@P1@" << -1 << -1 << whole;
    QTest::newRow("married child, around Kai")
        << marriedChild() << "@K1@" << 2 << 2
        << "Anna Arne Axel Bert Berta Bine Bodo Kai Kim Olga Otto Paul Paula Xenia Yann";
    QTest::newRow("married child, around Paul, 1 up")
        << marriedChild() << "@P1@" << 1 << 1 << "Anna Arne Axel Kai Kim Olga Otto Paul Paula Xenia";
    QTest::newRow("across generations, whole") << acrossGenerations() << "@O@" << -1 << -1 << whole;
    QTest::newRow("across generations, around Olaf")
        << acrossGenerations() << "@O@" << 2 << 0 << "Adam Berta Clara Hanna Ingo Max Nora Olaf";
    QTest::newRow("three partners, whole") << threePartners() << "@P@" << -1 << -1 << whole;
    QTest::newRow("three partners, around a child")
        << threePartners() << "@C1@" << 1 << 1
        << "Adoptiert Kind Kind Kind Kind Kind Kind Peter Pflege Spaet Wanda Wera Wilma";
    QTest::newRow("four partners, whole") << fourPartners() << "@H@" << -1 << -1 << whole;
    // Links that contradict each other (a spouse link to a family that names
    // no spouse, a lone husband): once read past the end of the layout's
    // room table.
    QTest::newRow("contradicting links, whole")
        << QByteArray("0 @I1@ INDI\r1 FAMS @F2@\r0 @I9@ INDI\n1 FAMS @F1@\n0 @F1@ FAM\n1 HUSB @I1@\n"
                      "0 @F2@ FAM\r1 CHIL @I9@")
        << "@I1@" << -1 << -1 << whole;
  }

  void familiesReadRight() {
    QFETCH(QByteArray, file);
    QFETCH(QString, index);
    QFETCH(int, up);
    QFETCH(int, down);
    QFETCH(QString, persons);
    const GedcomData d = readGedcom(file);
    GedcomScope scope;
    scope.index = gedcomPersonByXref(d, index);
    QVERIFY(scope.index >= 0);
    scope.up = up, scope.down = down;
    scope.whole = persons.isEmpty();
    for (bool below : {true, false}) {
      Genogram g;
      g.layout.PartnerLineBelow = below ? kTrue : kFalse;
      const GedcomImportResult r = buildGenogramFromGedcom(g, d, scope);
      QVERIFY(r.fits);
      if (!persons.isEmpty()) QCOMPARE(firstNames(g).remove(QStringLiteral("- ")), persons);
      QCOMPARE(g.store.persons.at(g.CentralPerson).FirstName,
               d.persons[scope.index].givenName);
      const LayoutFaults f = checkLayout(g);
      QVERIFY2(f.total() == 0, qPrintable(f.details.join(QLatin1Char('\n'))));
    }
  }

  void fitToSheets_data() {
    QTest::addColumn<int>("persons");
    QTest::addColumn<int>("index");
    QTest::addColumn<bool>("fits");
    QTest::addColumn<bool>("indexInMiddle");
    // One row of persons 1500 apart on landscape A4 sheets.
    QTest::newRow("small, index at the end") << 10 << 0 << true << true;
    QTest::newRow("wide, index in the middle") << 100 << 50 << true << true;
    QTest::newRow("wide, index at the end") << 100 << 0 << true << false;
    QTest::newRow("too wide") << 200 << 0 << false << true;
  }
  void fitToSheets() {
    // Everything on the sheets comes first; the index person stands in the
    // middle column where the drawing allows it.
    QFETCH(int, persons);
    QFETCH(int, index);
    QFETCH(bool, fits);
    QFETCH(bool, indexInMiddle);
    std::vector<double> x, y(std::size_t(persons), 1800);
    for (int i = 0; i < persons; ++i) x.push_back(1500.0 * i);
    bool ok = false;
    const SheetPaper paper;
    const double scale = ::fitToSheets(x, y, index, 1.8, paper, 150, &ok);
    QCOMPARE(ok, fits);
    const double column = paper.height / scale;  // landscape: the long side across
    QCOMPARE(std::abs(x[std::size_t(index)]) < column / 2, indexInMiddle);
    if (fits)
      for (double v : x) QVERIFY2(std::abs(v) + 300 <= 1.5 * column, qPrintable(QString::number(v)));
    QVERIFY(scale >= 0.25 && scale <= 1.8);
  }

  void sheetBoundsAgreeWithTheFit_data() {
    QTest::addColumn<int>("orientation");
    QTest::addColumn<bool>("across");
    QTest::newRow("landscape, across") << 2 << true;
    QTest::newRow("landscape, down") << 2 << false;
    QTest::newRow("portrait, across") << 1 << true;
    QTest::newRow("portrait, down") << 1 << false;
  }
  void sheetBoundsAgreeWithTheFit() {
    // The layout's bounds are what the sheets hold at the smallest scale:
    // two persons that far apart fit, a grid step further do not.
    QFETCH(int, orientation);
    QFETCH(bool, across);
    SheetPaper paper;
    paper.orientation = orientation;
    const double bound = across ? widestOnSheets(paper) : tallestOnSheets(paper);
    for (const double extra : {0.0, 150.0}) {
      std::vector<double> x{0, across ? bound + extra : 0}, y{1800, across ? 1800 : 1800 + bound + extra};
      bool ok = false;
      const double scale = ::fitToSheets(x, y, 0, 1.8, paper, 150, &ok);
      QCOMPARE(ok, extra == 0);
      QCOMPARE(scale, 0.25);
    }
  }

  void checkFindsEveryFault() {
    // The measure itself: one fault of each kind in a good drawing.
    const GedcomData d = readGedcom(marriedChild());
    GedcomScope scope;
    scope.whole = true;
    Genogram good;
    buildGenogramFromGedcom(good, d, scope);
    QCOMPARE(checkLayout(good).total(), 0);
    auto slotOf = [&](const char* first) {
      for (int i = 1; i <= good.PersonCount(); ++i)
        if (good.store.persons.at(i).FirstName == QLatin1String(first)) return i;
      return 0;
    };
    const PersonRecord &paul = good.store.persons.at(slotOf("Paul")), &arne = good.store.persons.at(slotOf("Arne"));
    {
      Genogram g;
      buildGenogramFromGedcom(g, d, scope);  // Kai up level with his parents, away from everyone
      PersonRecord& kai = g.store.persons.edit(slotOf("Kai"));
      kai.Y = paul.Y - 1800;
      const LayoutFaults f = checkLayout(g);
      QCOMPARE(f.childrenNotBelow, 2);
    }
    {
      Genogram g;
      buildGenogramFromGedcom(g, d, scope);  // Anna onto Arne
      PersonRecord& anna = g.store.persons.edit(slotOf("Anna"));
      anna.X = arne.X + 100, anna.Y = arne.Y;
      QVERIFY(checkLayout(g).overlappingSymbols >= 1);
    }
    {
      Genogram g;
      buildGenogramFromGedcom(g, d, scope);  // Bodo far right
      g.store.persons.edit(slotOf("Bodo")).X = 1e6;
      QCOMPARE(checkLayout(g).offSheets, 1);
    }
    {
      Genogram g;
      buildGenogramFromGedcom(g, d, scope);  // Kai's grandparents' child bar at the height of his parents'
      for (int i = 1; i <= g.PartnershipCount(); ++i) {
        PartnershipRecord& r = g.store.partnerships.edit(i);
        r.AnchorY = Variant::real(good.store.partnerships.at(1).AnchorY.toDouble());
        r.AnchorX = Variant::real(0);
      }
      QVERIFY(checkLayout(g).mergedBars >= 1);
    }
    {
      Genogram g;
      buildGenogramFromGedcom(g, d, scope);  // Arne into Paul's and Paula's partnership line
      PersonRecord& a = g.store.persons.edit(slotOf("Arne"));
      a.X = (paul.X + good.store.persons.at(slotOf("Paula")).X) / 2;
      a.Y = paul.Y + 400;
      QVERIFY(checkLayout(g).linesThroughSymbols >= 1);
    }
  }

  void arrangeTidiesADrawingInOneStep() {
    // A drawing as a hand would leave it: the three-partner family with
    // every person pushed somewhere, a colour and a comment of the user's.
    Genogram g;
    GedcomScope scope;
    scope.whole = true;
    buildGenogramFromGedcom(g, readGedcom(threePartners()), scope);
    g.layout.GridSize = 120;
    {
      UndoStep step(g, QStringLiteral("Verschieben"));
      for (int i = 1; i <= g.PersonCount(); ++i) {
        PersonRecord& p = g.store.persons.edit(i);
        p.X = double((i * 7919) % 13) * 600 - 4000;
        p.Y = 1800 + double((i * 104729) % 3) * 700;
        Editing(g).BeziehungenNachfuehren(p);
        Editing(g).ElternschaftenNachfuehren(p);
      }
      g.store.persons.edit(2).FillColor = Variant::longValue(rgb(255, 0, 0));
      g.store.parenthoods.edit(1).Comment = QStringLiteral("Notiz");
    }
    QVERIFY(checkLayout(g).total() > 0);
    const auto before = g.store.persons;
    const int couples = g.PartnershipCount(), lines = g.ParenthoodCount();

    Editing e(g);
    DrawingCommands c(e);
    c.MBAnordnen_Click();
    const LayoutFaults f = checkLayout(g);
    QVERIFY2(f.total() == 0, qPrintable(f.details.join(QLatin1Char('\n'))));
    QCOMPARE(g.PartnershipCount(), couples);
    QCOMPARE(g.ParenthoodCount(), lines);
    QCOMPARE(g.store.persons.at(2).FillColor.toLong(), qint32(rgb(255, 0, 0)));
    QCOMPARE(g.store.parenthoods.at(1).Comment, QStringLiteral("Notiz"));
    for (const PersonRecord& p : g.store.persons) {
      QCOMPARE(std::fmod(p.X, 120.0), 0.0);
      QCOMPARE(std::fmod(p.Y, 120.0), 0.0);
    }
    for (const PartnershipRecord& r : g.store.partnerships) {
      PartnershipRecord fresh = r;
      KnotenBerechnen(fresh, g.layout);
      QCOMPARE(r.AnchorY.toDouble(), fresh.AnchorY.toDouble());
    }
    QVERIFY(g.Modified);

    // One step back gives the hand-made drawing again.
    QVERIFY(g.history.undo(g));
    for (int i = 1; i <= g.PersonCount(); ++i) {
      QCOMPARE(g.store.persons.at(i).X, before.at(i).X);
      QCOMPARE(g.store.persons.at(i).Y, before.at(i).Y);
    }
    QVERIFY(checkLayout(g).total() > 0);
  }

  void arrangeOnlyTheSelection() {
    Genogram g;
    GedcomScope scope;
    scope.whole = true;
    buildGenogramFromGedcom(g, readGedcom(marriedChild()), scope);
    // A stranger far right stays where it is.
    PersonRecord stranger;
    PersonVorbelegen(stranger, g.layout);
    stranger.Id = 99;
    stranger.X = 20000, stranger.Y = 900;
    g.store.persons.commit(g.PersonCount() + 1, stranger);
    Editing e(g);
    DrawingCommands c(e);
    e.sel.FocusKind = QStringLiteral("Auswahl2");
    e.markers.PersonSymbol.visible = true;
    e.markers.PersonSymbol.rect = QRectF(-15000, 0, 30000, 20000);
    c.MBAnordnen_Click();
    QCOMPARE(g.store.persons.at(g.PersonCount()).X, 20000.0);
    QCOMPARE(g.store.persons.at(g.PersonCount()).Y, 900.0);
  }
};

KINSCRIBE_TEST(GenogramLayoutTest)
#include "genogram_layout_test.moc"
