/*
 * Feeds readGedcom small GEDCOM texts built in memory and checks what it reads. The cases cover
 * character sets, byte-order marks and line ends; names, events, notes and family links; and
 * damaged, duplicated or dangling records, which must be skipped and reported. family() builds a
 * minimal file with a declared CHAR and one person. Because of this, each encoding row varies only
 * the charset name, the raw surname bytes and the line end. dateFromGedcom is checked separately
 * by turning GEDCOM dates into the German and English interface forms.
 */
#include <QTest>

#include "files/gedcom_reader.h"
#include "test_registry.h"

namespace {

// Lines are HEAD, CHAR, one INDI @I1@ named Anna with the surname between slashes, SEX F and TRLR,
// each ending in eol. The name goes in as raw bytes, so the row alone decides which bytes the
// reader must decode.
QByteArray family(const QByteArray& charset, const QByteArray& name, const QByteArray& eol = "\r\n") {
  QByteArray s = "0 HEAD" + eol + "1 CHAR " + charset + eol + "0 @I1@ INDI" + eol + "1 NAME Anna /" +
                 name + "/" + eol + "1 SEX F" + eol + "0 TRLR" + eol;
  return s;
}

}  // namespace

class GedcomReaderTest : public QObject {
  Q_OBJECT
 private slots:
  // Letters beyond the Windows code page in every character set a file may
  // name; nothing becomes "?".
  void lettersOfEveryCharacterSet_data() {
    // Each row pairs surname bytes in the declared charset with the decoded surname the reader
    // must return.
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("surname");
    QTest::newRow("ANSEL letters") << family("ANSEL", "\xA1\xB1\xA2\xB2\xA3\xB3\xA4\xB4\xA5\xB5\xA6\xB6\xB8")
                                   << QStringLiteral("ŁłØøĐđÞþÆæŒœı");
    // The literals are split so a hex escape stops before a following letter that is itself a hex
    // digit. Written as one literal, that letter would be swallowed into the escape.
    QTest::newRow("ANSEL eszett of GEDCOM and of the library table")
        << family("ANSEL", "Stra\xCF" "e Gro\xC7") << QStringLiteral("Straße Groß");
    QTest::newRow("ANSEL caron, ogonek, double acute, cedilla")
        << family("ANSEL", "\xE9r\xE9" "c\xF1" "e\xEEo\xF0s\xE9S") << QStringLiteral("řčęőşŠ");
    QTest::newRow("IBMPC is code page 850")
        << family("IBMPC", "M\x81ller \x8E\x99\x9A\xE1 \xB5\xD2") << QStringLiteral("Müller ÄÖÜß ÁÊ");
    QTest::newRow("UTF-8 beyond 16 bits") << family("UTF-8", "\xC5\x9E\xC3\xBCkr\xC3\xBC \xF0\x9F\x98\x80")
                                          << QStringLiteral("Şükrü \U0001F600");
    // A doubled @ inside a value must read as a single @.
    QTest::newRow("doubled @ is one") << family("UTF-8", "a@@b.de @@home") << QStringLiteral("a@b.de @home");
  }
  // The person count of 1 also shows that no stray bytes were taken for a second record.
  void lettersOfEveryCharacterSet() {
    QFETCH(QByteArray, bytes);
    QFETCH(QString, surname);
    const GedcomData d = readGedcom(bytes);
    QCOMPARE(d.persons.size(), 1);
    QCOMPARE(d.persons[0].surname, surname);
  }

  void encodingsAndLineEnds_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("ANSEL, mark before the letter") << family("ANSEL", "M\xE8ullerstra\xC7" "e");
    QTest::newRow("UTF-8") << family("UTF-8", "M\xC3\xBCllerstra\xC3\x9F" "e");
    // There is no CHAR line, so the byte-order mark alone must select UTF-8; lines end in LF only.
    QTest::newRow("UTF-8 with mark, no CHAR")
        << QByteArray("\xEF\xBB\xBF" "0 HEAD\n0 @I1@ INDI\n1 NAME Anna /M\xC3\xBCllerstra\xC3\x9F" "e/\n1 SEX F\n0 TRLR\n");
    QTest::newRow("ANSI") << family("ANSI", "M\xFCllerstra\xDF" "e");
    // The declared charset and the real bytes disagree here, and the reader must still give the
    // same surname. The CHAR line alone therefore does not decide the decoding.
    QTest::newRow("declared ASCII, really Windows code page") << family("ASCII", "M\xFCllerstra\xDF" "e");
    QTest::newRow("declared ANSI, really UTF-8") << family("ANSI", "M\xC3\xBCllerstra\xC3\x9F" "e");
    QTest::newRow("LF only") << family("UTF-8", "M\xC3\xBCllerstra\xC3\x9F" "e", "\n");
    QTest::newRow("CR only") << family("UTF-8", "M\xC3\xBCllerstra\xC3\x9F" "e", "\r");
    QTest::newRow("LF CR") << family("UTF-8", "M\xC3\xBCllerstra\xC3\x9F" "e", "\n\r");
    // The UTF-8 text is decoded once, and its UTF-16 code units are copied after the FF FE mark.
    // Since each unit is two bytes, text.size() * 2 bytes are appended.
    const QString text = QString::fromUtf8(family("UNICODE", "M\xC3\xBCllerstra\xC3\x9F" "e"));
    QByteArray utf16("\xFF\xFE");
    utf16.append(reinterpret_cast<const char*>(text.utf16()), text.size() * 2);
    QTest::newRow("UTF-16 with mark") << utf16;
  }
  // Every row must yield the same single person with nothing skipped. On failure the skipped list
  // is printed, one entry per line.
  void encodingsAndLineEnds() {
    QFETCH(QByteArray, bytes);
    const GedcomData d = readGedcom(bytes);
    QCOMPARE(d.persons.size(), 1);
    QCOMPARE(d.persons[0].surname, QStringLiteral("Müllerstraße"));
    QCOMPARE(d.persons[0].givenName, QStringLiteral("Anna"));
    QCOMPARE(d.persons[0].sex, 'F');
    QVERIFY2(d.skipped.isEmpty(), qPrintable(d.skipped.join('\n')));
  }

  // The note @N1@ is defined before the person who refers to it. CONT starts a new line and CONC
  // appends directly, so the CONC value with its leading space gives "zweite" + " Zeile".
  void namesEventsNotesAndLinks() {
    const QByteArray file =
        "0 HEAD\n1 CHAR UTF-8\n"
        "0 @N1@ NOTE Erste Zeile\n1 CONT zweite\n1 CONC  Zeile\n"
        "0 @I1@ INDI\n1 NAME Karl Otto /Schmidt/ Jr.\n1 SEX M\n1 BIRT\n2 DATE 12 MAR 1950\n"
        "1 DEAT Y\n1 NOTE @N1@\n1 FAMS @F1@\n"
        "0 @I2@ INDI\n1 NAME Eva /Schmidt/\n2 GIVN Eva Maria\n1 NAME /Braun/\n2 TYPE birth\n1 SEX F\n"
        "1 DEAT\n2 DATE ABT 2001\n1 FAMS @F1@\n"
        "0 @I3@ INDI\n1 NAME Tim /Schmidt/\n1 FAMC @F1@\n"
        "0 @F1@ FAM\n1 HUSB @I1@\n1 WIFE @I2@\n1 MARR\n2 DATE 1 JUN 1975\n1 DIV\n2 DATE 1990\n"
        "0 TRLR\n";
    // Persons are indexed in record order, and families refer to them by that index: husband 0 is
    // Karl, wife 1 is Eva.
    const GedcomData d = readGedcom(file);
    QCOMPARE(d.persons.size(), 3);
    const GedcomPerson& karl = d.persons[0];
    QCOMPARE(karl.givenName, QStringLiteral("Karl Otto Jr."));  // the suffix stays with the first names
    QCOMPARE(karl.surname, QStringLiteral("Schmidt"));
    QCOMPARE(karl.born, QStringLiteral("12 MAR 1950"));
    // "DEAT Y" marks a death without a date, so deceased is set while died stays empty.
    QVERIFY(karl.deceased);
    QVERIFY(karl.died.isEmpty());
    QCOMPARE(karl.note, QStringLiteral("Erste Zeile\nzweite Zeile"));
    const GedcomPerson& eva = d.persons[1];
    // The GIVN line replaces the given names taken from NAME. The second NAME, typed birth, fills
    // birthName instead of the surname.
    QCOMPARE(eva.givenName, QStringLiteral("Eva Maria"));
    QCOMPARE(eva.birthName, QStringLiteral("Braun"));
    QCOMPARE(eva.died, QStringLiteral("ABT 2001"));
    QCOMPARE(d.families.size(), 1);
    const GedcomFamily& f = d.families[0];
    QCOMPARE(f.husband, 0);
    QCOMPARE(f.wife, 1);
    // The child was named only on its own side.
    QCOMPARE(f.children, QVector<int>{2});
    QVERIFY(f.married);
    QCOMPARE(f.separation, 2);
    QCOMPARE(f.marriageDate, QStringLiteral("1 JUN 1975"));
    QCOMPARE(f.divorceDate, QStringLiteral("1990"));
  }

  // The damaged file mixes a level jump, a line with no level, a repeated identifier, a child with
  // no record, a parent listed as its own child and a spouse with no record.
  void unsoundPartsAreSkippedAndListed() {
    QByteArray file =
        "0 HEAD\n"
        "0 @I1@ INDI\n1 NAME Anna /Gut/\n"
        "3 NAME level jump\n"                     // two levels deeper than allowed
        "garbage without level\n"
        "0 @I2@ INDI\n1 NAME Ben /Gut/\n"
        "0 @I2@ INDI\n1 NAME Second /Copy/\n"      // the same identifier again
        "0 @F1@ FAM\n1 HUSB @I2@\n1 WIFE @I1@\n1 CHIL @I9@\n1 CHIL @I1@\n"  // dangling, and a loop
        "0 @F2@ FAM\n1 HUSB @I7@\n"
        "0 TRLR\n";
    // The junk holds a zero byte, so it is appended with an explicit length; the minus one drops
    // the literal's terminating zero.
    static constexpr char junk[] = "\x00\x01\xFF\xFE binary\n";
    file += QByteArray(junk, sizeof junk - 1);
    // Reading gives Anna 0 and Ben 1, while the second @I2@ is dropped; @I9@ becomes the
    // placeholder 2. In F1, @I1@ is refused as a child because it is also the wife. F2 is kept,
    // with husband -1 for the unknown @I7@.
    const GedcomData d = readGedcom(file);
    // The child without a record of its own stays as an unnamed person.
    QCOMPARE(d.persons.size(), 3);
    QCOMPARE(d.persons[0].surname, QStringLiteral("Gut"));
    QCOMPARE(d.persons[1].givenName, QStringLiteral("Ben"));
    QCOMPARE(d.persons[2].xref, QStringLiteral("@I9@"));
    QVERIFY(d.persons[2].givenName.isEmpty() && d.persons[2].surname.isEmpty());
    QCOMPARE(d.families.size(), 2);
    QCOMPARE(d.families[0].husband, 1);
    QCOMPARE(d.families[0].wife, 0);
    QCOMPARE(d.families[0].children, QVector<int>{2});
    QCOMPARE(d.families[1].husband, -1);
    const QString report = d.skipped.join('\n');
    for (const char* expected : {"Zeile 4: Stufe 3 an falscher Stelle", "Zeile 5: keine GEDCOM-Zeile",
                                 "zweite Person @I2@", "Kind @I9@ ohne eigenen Datensatz",
                                 "Elternteil als eigenes Kind genannt", "unbekannte Person @I7@"})
      QVERIFY2(report.contains(QLatin1String(expected)), qPrintable(expected + QStringLiteral("\n") + report));
  }

  // Index 2 is Kid, 3 Foster, 4 Other and 5 the record-less @I6@. The expected results are: a PEDI
  // adopted or an ADOP FAMC gives 'A', _MREL Foster gives 'P', and a child with neither gets no
  // entry. BURI and CREM both count as deceased; SEX U leaves sex at zero.
  void whatTheFileSaysIsKept() {
    const GedcomData d = readGedcom(
        "0 HEAD\n"
        "0 @I1@ INDI\n1 NAME John /Smith/ Jr.\n1 SEX M\n1 FAMS @F1@\n"
        "0 @I2@ INDI\n1 NAME Mary /Smith/\n2 NSFX III\n1 SEX F\n1 BURI\n2 DATE 1950\n"
        "0 @I3@ INDI\n1 NAME Kid /Smith/\n1 SEX U\n1 FAMC @F1@\n2 PEDI adopted\n"
        "0 @I4@ INDI\n1 NAME Foster /Smith/\n1 CREM\n"
        "0 @I5@ INDI\n1 NAME Other /Smith/\n1 ADOP\n2 FAMC @F1@\n"
        "0 @F1@ FAM\n1 HUSB @I1@\n1 WIFE @I2@\n1 CHIL @I3@\n1 CHIL @I4@\n2 _MREL Foster\n1 CHIL @I5@\n"
        "1 CHIL @I6@\n1 DIV\n"
        "0 TRLR\n");
    QCOMPARE(d.persons.size(), 6);
    QCOMPARE(d.persons[0].givenName, QStringLiteral("John Jr."));
    QCOMPARE(d.persons[0].surname, QStringLiteral("Smith"));
    QCOMPARE(d.persons[1].givenName, QStringLiteral("Mary III"));
    QVERIFY(!d.persons[0].deceased);
    QVERIFY(d.persons[1].deceased);  // buried
    QVERIFY(d.persons[3].deceased);  // cremated
    QCOMPARE(d.persons[2].sex, char(0));
    const GedcomFamily& f = d.families[0];
    QCOMPARE(f.children.size(), 4);  // @I6@ has no record: an unnamed child
    QVERIFY(f.married);              // divorced, so married once
    QCOMPARE(f.separation, 2);
    QCOMPARE(f.childKinds.value(2), 'A');
    QCOMPARE(f.childKinds.value(3), 'P');
    QCOMPARE(f.childKinds.value(4), 'A');
    QVERIFY(!f.childKinds.contains(5));
  }

  void junkNeverHangsAndIsCounted() {
    QByteArray junk;
    // 200000 bytes are built with values from 0 to 250 in a scrambled order, with no GEDCOM
    // structure. The test passes only if reading finishes, finds no person and keeps the report
    // bounded.
    for (int i = 0; i < 200000; ++i) junk.append(char((i * 7919) % 251));
    const GedcomData d = readGedcom(junk);
    QVERIFY(d.persons.isEmpty());
    QVERIFY(!d.skipped.isEmpty());
    QVERIFY(d.skipped.size() <= 51);  // listed one by one up to a limit, the rest counted
  }

  // Each row gives the GEDCOM date and the forms expected in German and in English.
  void datesInTheInterfaceForm_data() {
    QTest::addColumn<QString>("gedcom");
    QTest::addColumn<QString>("german");
    QTest::addColumn<QString>("english");
    QTest::newRow("exact") << "12 MAR 1950" << "12.03.1950" << "12/03/1950";
    QTest::newRow("one-digit day, lower case") << "1 jun 1975" << "01.06.1975" << "01/06/1975";
    QTest::newRow("calendar escape") << "@#DGREGORIAN@ 3 DEC 1920" << "03.12.1920" << "03/12/1920";
    QTest::newRow("year only") << "1950" << "1950" << "1950";
    QTest::newRow("month and year") << "MAR 1950" << "03.1950" << "03/1950";
    QTest::newRow("about") << "ABT 1770" << "ca. 1770" << "abt. 1770";
    QTest::newRow("before") << "BEF 23 JUL 1930" << "vor 23.07.1930" << "before 23/07/1930";
    QTest::newRow("after, month") << "AFT JUL 1930" << "nach 07.1930" << "after 07/1930";
    QTest::newRow("between") << "BET 1900 AND 1910" << "zw. 1900 und 1910" << "betw. 1900 and 1910";
    QTest::newRow("from to") << "FROM 1 JAN 1900 TO 1905" << "von 01.01.1900 bis 1905" << "from 01/01/1900 to 1905";
    QTest::newRow("estimated, calculated")
        << "EST 1800" << QString::fromUtf8("geschätzt 1800") << "est. 1800";
    QTest::newRow("calculated") << "CAL 1801" << "errechnet 1801" << "calc. 1801";
    // Julian and unreadable dates are not converted: the Julian one keeps its text with a note,
    // and the others come back unchanged.
    QTest::newRow("julian") << "@#DJULIAN@ 1 MAR 1700" << "1 MAR 1700 (julianisch)" << "1 MAR 1700 (Julian)";
    QTest::newRow("qualifier without date") << "ABT soon" << "ABT soon" << "ABT soon";
    QTest::newRow("impossible day") << "31 FEB 1950" << "31 FEB 1950" << "31 FEB 1950";
    QTest::newRow("free text") << "um 1975" << "um 1975" << "um 1975";
  }
  void datesInTheInterfaceForm() {
    QFETCH(QString, gedcom);
    QFETCH(QString, german);
    QFETCH(QString, english);
    QCOMPARE(dateFromGedcom(gedcom, Language::German), german);
    QCOMPARE(dateFromGedcom(gedcom, Language::English), english);
  }
};

KINSCRIBE_TEST(GedcomReaderTest)
#include "gedcom_reader_test.moc"
