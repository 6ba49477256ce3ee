/*
 * Tests the GEDCOM export: each slot builds a fixture family, turns it into bytes with
 * gedcomBytes, splits those into CR LF lines and checks the lines of single level-0 records. Most
 * slots change one field of the store first, then look for lines that must or must not appear.
 * Others check the header and line form, the switch to UTF-8, the 255-byte limit with CONC lines,
 * large ids, a golden file, and how GedcomSchreiben writes the file or reports a failure through
 * the prompts. The interface language is shared state, so cleanup restores German after every
 * slot.
 */
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QStringDecoder>
#include <QTest>

#include "document/helpers.h"
#include "exchange_family.h"
#include "files/gedcom_writer.h"
#include "scripted_prompts.h"
#include "strings/language.h"
#include "test_registry.h"

namespace {

// Latin-1 maps each byte to one character, so ANSI output such as 0xDF for ß comes back as the
// same QString. UTF-8 output would be misread here, which is why unicodeFileWhenNeeded decodes its
// bytes itself. The final CR LF is chopped first so the split ends without an empty element: "0
// HEAD\r\n0 TRLR\r\n" gives just those two lines.
QStringList gedcomLines(const QByteArray& bytes) {
  QString text = QString::fromLatin1(bytes);
  if (text.endsWith(QLatin1String("\r\n"))) text.chop(2);
  return text.split(QStringLiteral("\r\n"));
}

// The lines of the level-0 record with this cross-reference, header line included.
QStringList recordOf(const QStringList& lines, const QString& xref) {
  QStringList out;
  bool in = false;
  for (const QString& l : lines) {
    // The flag changes only on level-0 lines, so every deeper line stays with the record above it.
    // The trailing blank in the match keeps "@I1@" from also taking "@I10@ INDI".
    if (l.startsWith(QLatin1String("0 "))) in = l.startsWith(QStringLiteral("0 ") + xref + QLatin1Char(' '));
    if (in) out << l;
  }
  return out;
}

QByteArray readFile(const QString& path) {
  QFile f(path);
  // A file that cannot be opened yields an empty array, which then fails the line comparison
  // rather than raising an error.
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

}  // namespace

class GedcomWriterTest : public QObject {
  Q_OBJECT
 private slots:
  // Qt calls cleanup after each test function. englishLabelsSameDates switches to English, and the
  // other slots expect German labels such as "Geburtsname" and "geschieden seit".
  void cleanup() { setLanguage(Language::German); }

  // Each row names a record, lines it must contain and lines it must not contain. Every entry is
  // compared with whole lines, so a spacing difference counts as a miss. In the first row, the
  // double blank comes from an empty given name followed by the separating blank.
  void recordsOfTheFamily_data() {
    QTest::addColumn<QString>("xref");
    QTest::addColumn<QStringList>("present");
    QTest::addColumn<QStringList>("absent");
    QTest::newRow("person without names") << "@I6@" << QStringList{"1 NAME  /Unknown/"}
                                          << QStringList{"2 SURN Unknown", "1 BIRT", "1 DEAT", "1 NOTE"};
    QTest::newRow("umlauts spelt out, ß kept")
        << "@I3@" << QStringList{"1 NAME Aermel /Uebel/", "2 SURN Uebel", "2 GIVN Aermel"} << QStringList{};
    QTest::newRow("GEDCOM month code, no death for the living")
        << "@I1@" << QStringList{"1 BIRT", "2 DATE 12 MAR 1950", "1 SEX M"} << QStringList{"1 DEAT"};
    QTest::newRow("two-digit year, birth name, feature and information in the note")
        << "@I2@"
        << QStringList{"2 DATE 03 APR 1952", "1 NOTE", "2 CONT Geburtsname: Groß", "2 CONT Beruf: Lehrerin",
                       "2 CONT", "2 CONT Zeile eins", "2 CONT Zeile zwei", "1 SEX F"}
        << QStringList{"1 DEAT"};
    QTest::newRow("free-text birth kept, drawn as deceased without date")
        << "@I3@" << QStringList{"2 DATE um 1975", "1 DEAT Y"} << QStringList{};
    QTest::newRow("death with date") << "@I8@" << QStringList{"1 DEAT", "2 DATE 11 APR 1999"} << QStringList{};
    QTest::newRow("triangle has no sex") << "@I10@" << QStringList{"1 NAME Baby /Uebel/"} << QStringList{"1 SEX M", "1 SEX F"};
    QTest::newRow("links back to the families")
        << "@I1@" << QStringList{"1 FAMS @F1@"} << QStringList{"1 FAMS @F4@", "1 FAMC @F1@"};
    QTest::newRow("a child links to its family") << "@I4@" << QStringList{"1 FAMC @F1@"} << QStringList{"1 FAMS @F1@"};
    QTest::newRow("divorced couple")
        << "@F1@"
        << QStringList{"1 DIV Y", "1 HUSB @I1@", "1 WIFE @I2@", "1 MARR", "2 DATE 20 MAY 1975",
                       "2 NOTE ... befreundet seit: 1974", "3 CONT ... verheiratet seit: 20.05.1975",
                       "3 CONT ... getrennt seit: 1989", "3 CONT ... geschieden seit: 1990", "1 CHIL @I3@",
                       "1 CHIL @I4@", "1 CHIL @I5@"}
        << QStringList{};
    QTest::newRow("first person a woman: the second is the husband")
        << "@F2@" << QStringList{"1 HUSB @I8@", "1 WIFE @I7@", "2 DATE 01 JAN 2000", "1 CHIL @I6@"}
        << QStringList{"1 DIV Y"};
    // No marriage event, which other programs would read as married; the
    // note that tells this program it is an unmarried couple sits on the family.
    QTest::newRow("unmarried couple with comment")
        << "@F3@"
        << QStringList{"1 NOTE ... befreundet seit: 2001", "2 CONT Kommentar: kennen sich seit der Schulzeit"}
        << QStringList{"1 MARR", "2 CONT ... verheiratet seit: "};
  }
  // The label of feature 0 is set to "Beruf" so the note of @I2@ reads "Beruf: Lehrerin" instead
  // of using the default label.
  void recordsOfTheFamily() {
    QFETCH(QString, xref);
    QFETCH(QStringList, present);
    QFETCH(QStringList, absent);
    Genogram g;
    buildExchangeFamily(g);
    g.layout.Features[0].Label = QStringLiteral("Beruf");
    const QStringList rec = recordOf(gedcomLines(gedcomBytes(g)), xref);
    // An empty record means the xref never opened a level-0 line. The message for a missing line
    // dumps the whole record to show what was written instead.
    QVERIFY2(!rec.isEmpty(), qPrintable(xref));
    for (const QString& want : present) {
      QVERIFY2(rec.contains(want), qPrintable(xref + ": missing " + want + "\n" + rec.join('\n')));
    }
    for (const QString& unwanted : absent)
      QVERIFY2(!rec.contains(unwanted), qPrintable(xref + ": unexpected " + unwanted));
  }

  // "1 DIV Y" only for a divorced couple; a separated one keeps its
  // separation date in the note and is not divorced.
  void divorceOnlyWhenDivorced_data() {
    // Separation 0, 1 and 2 stand for together, separated and divorced. Only 2 brings the DIV line
    // and the divorce date into the note, while any value above 0 brings the separation date.
    QTest::addColumn<int>("separation");
    QTest::addColumn<bool>("divorced");
    QTest::newRow("together") << 0 << false;
    QTest::newRow("separated") << 1 << false;
    QTest::newRow("divorced") << 2 << true;
  }
  void divorceOnlyWhenDivorced() {
    QFETCH(int, separation);
    QFETCH(bool, divorced);
    Genogram g;
    buildExchangeFamily(g);
    // Partnership 1 is the one exported as @F1@, and its Separation is stored as a 16-bit integer
    // variant.
    g.store.partnerships.edit(1).Separation = Variant::integer(qint16(separation));
    const QStringList rec = recordOf(gedcomLines(gedcomBytes(g)), QStringLiteral("@F1@"));
    QVERIFY(!rec.isEmpty());
    QCOMPARE(rec.contains(QStringLiteral("1 DIV Y")), divorced);
    QCOMPARE(rec.contains(QStringLiteral("3 CONT ... getrennt seit: 1989")), separation > 0);
    QCOMPARE(rec.contains(QStringLiteral("3 CONT ... geschieden seit: 1990")), divorced);
  }

  // @F4@ must be absent both as a record and as any reference, such as a FAMS line of a partner.
  void arrowOnlyPairIsNoFamily() {
    Genogram g;
    buildExchangeFamily(g);
    const QStringList lines = gedcomLines(gedcomBytes(g));
    QVERIFY(recordOf(lines, "@F4@").isEmpty());
    QVERIFY(!lines.join('\n').contains("@F4@"));
  }

  void headerAndStructure() {
    Genogram g;
    buildExchangeFamily(g);
    const QByteArray bytes = gedcomBytes(g);
    const QStringList lines = gedcomLines(bytes);
    // The version macro is a string literal joined to "2 VERS " at compile time. "1 CHAR ANSI" is
    // expected because every fixture text fits the code page.
    QCOMPARE(lines.mid(0, 11), (QStringList{"0 HEAD", "1 SOUR Kinscribe", "2 VERS " KINSCRIBE_VERSION,
                                            "2 NAME Kinscribe", "1 GEDC", "2 VERS 5.5.1",
                                            "2 FORM LINEAGE-LINKED", "1 CHAR ANSI", "1 SUBM @SUB1@",
                                            "0 @SUB1@ SUBM", "1 NAME Praxis Luedenscheid"}));
    QCOMPARE(lines.last(), QStringLiteral("0 TRLR"));
    // Every line ends in CR LF; no umlaut byte remains, ß is the code page's 0xDF.
    QCOMPARE(bytes.count("\r\n"), bytes.count('\n'));
    QCOMPARE(bytes.count('\r'), bytes.count('\n'));
    for (char c : {'\xC4', '\xD6', '\xDC', '\xE4', '\xF6', '\xFC'}) QVERIFY(!bytes.contains(c));
    // The ß of Straße is kept as one code-page byte, while the umlaut bytes checked above must be
    // spelt out.
    QVERIFY(bytes.contains("1 NAME Olga /Stra\xDF" "e/"));
    // Each line is one well-formed GEDCOM line whose level is at most one
    // deeper than the line before.
    static const QRegularExpression form("^(\\d+) (@[^@ ]+@ )?[A-Z_]+( .*)?$");
    int previous = 0;
    for (const QString& l : lines) {
      // The pattern takes a numeric level, an optional @xref@, an upper-case tag and an optional
      // value after one blank; "2 CONT" with no value also matches. The level may drop by any
      // amount but rise by only one, so a level 3 right after a level 1 fails.
      const auto m = form.match(l);
      QVERIFY2(m.hasMatch(), qPrintable(l));
      const int level = m.captured(1).toInt();
      QVERIFY2(level <= previous + 1, qPrintable(l));
      previous = level;
    }
  }

  void englishLabelsSameDates() {
    setLanguage(Language::English);
    Genogram g;
    buildExchangeFamily(g);
    // The date is given in slash form; under English labels it is still read day first and still
    // written as "12 MAR 1950", while only the note labels change language.
    g.store.persons.edit(1).Born = Variant::string(QStringLiteral("12/03/1950"));
    const QStringList lines = gedcomLines(gedcomBytes(g));
    QVERIFY(recordOf(lines, "@I1@").contains("2 DATE 12 MAR 1950"));
    QVERIFY(recordOf(lines, "@I2@").contains("2 CONT Birth Name: Groß"));
    QVERIFY(recordOf(lines, "@F1@").contains("3 CONT ... divorced Since: 1990"));
  }

  void lineBreaksInsideFieldsContinue() {
    Genogram g;
    buildExchangeFamily(g);
    // A line break inside the first name splits the NAME line, and the rest, "Peter /Mueller/",
    // follows on a level-2 CONT.
    g.store.persons.edit(1).FirstName = QStringLiteral("Hans\nPeter");
    // The CR LF in the comment breaks the line, while "#$#" is kept as plain text in the GEDCOM
    // output.
    g.store.partnerships.edit(3).Comment = QStringLiteral("erste\r\nzweite#$#Pfeil");
    const QStringList lines = gedcomLines(gedcomBytes(g));
    QVERIFY(recordOf(lines, "@I1@").contains("2 CONT Peter /Mueller/"));
    // F3 is an unmarried couple: its note sits on the family, and a
    // continuation of a CONT line is a CONT line of the same level.
    QVERIFY(recordOf(lines, "@F3@").contains("2 CONT Kommentar: erste"));
    QVERIFY(recordOf(lines, "@F3@").contains("2 CONT zweite#$#Pfeil"));
  }

  // A text beyond the Windows code page makes the whole file UTF-8, with
  // every character (umlauts included) as it is.
  void unicodeFileWhenNeeded() {
    // One surname outside the code page turns the header to "1 CHAR UTF-8". The whole file must
    // then decode as UTF-8 without error, and @I3@ keeps "Ärmel /Übel/" instead of the spelt-out
    // "Aermel /Uebel/".
    Genogram g;
    buildExchangeFamily(g);
    g.store.persons.edit(1).Surname = QStringLiteral("Yıldız");
    const QByteArray bytes = gedcomBytes(g);
    QVERIFY(bytes.contains("1 CHAR UTF-8\r\n"));
    QStringDecoder utf8(QStringDecoder::Utf8);
    const QString text = utf8.decode(bytes);
    QVERIFY(!utf8.hasError());
    const QStringList lines = text.split(QStringLiteral("\r\n"));
    QVERIFY(recordOf(lines, "@I1@").contains("1 NAME Hans /Yıldız/"));
    QVERIFY(recordOf(lines, "@I3@").contains("1 NAME Ärmel /Übel/"));
  }

  // Lines stay within 255 bytes: the rest follows on CONC lines, split
  // between characters and never beside a blank; "@" is doubled.
  void longLinesContinueOnConc() {
    // The Info text is 60 pieces, each with an "@". The first name is 300 CJK characters, 900
    // UTF-8 bytes, which needs at least four lines of at most 255 bytes, and the split must never
    // fall inside a character's bytes.
    Genogram g;
    buildExchangeFamily(g);
    QString info;
    for (int i = 0; i < 60; ++i) info += QStringLiteral("Žena mail@x %1 ").arg(i);
    g.store.persons.edit(1).Info = info.trimmed();
    g.store.persons.edit(2).FirstName = QString(300, QChar(0x4E2D));
    const QByteArray bytes = gedcomBytes(g);
    QString joinedInfo, joinedName;
    QString* last = nullptr;
    for (const QByteArray& raw : bytes.split('\n')) {
      if (raw.isEmpty()) continue;  // after the last line's LF
      // The split drops the LF but keeps the CR, so a line may be 256 bytes here; chopped(1) below
      // removes the CR.
      QVERIFY2(raw.size() <= 256, raw.constData());  // 255 and the CR
      QStringDecoder utf8(QStringDecoder::Utf8);
      const QString l = QString(utf8.decode(raw)).chopped(1);
      QVERIFY(!utf8.hasError());
      // A small state machine: the CONT line that opens the Info and the NAME line choose the
      // string to fill, CONC lines keep adding to it, and any other line stops the collecting.
      if (l.startsWith("2 CONT Žena")) last = &joinedInfo;
      else if (l.startsWith("1 NAME 中")) last = &joinedName;
      else if (!l.contains(" CONC ")) last = nullptr;
      if (!last) continue;
      // For these single-digit levels, the search from index 2 finds the blank after the tag, so
      // the value starts after "2 CONT ", "2 CONC " or "1 NAME ".
      const QString value = l.mid(l.indexOf(' ', 2) + 1);
      if (l.contains(" CONC ")) {
        // A split CONT line at level 2 and a split NAME at level 1 both continue on level-2 CONC
        // lines.
        QCOMPARE(l.left(7), QStringLiteral("2 CONC "));  // a CONT line's level, one below NAME
        QVERIFY(!value.startsWith(' ') && !last->endsWith(' '));
      }
      *last += value;
    }
    // Joining the pieces must give the input exactly, with each "@" written as "@@".
    QCOMPARE(joinedInfo, info.trimmed().replace("@", "@@"));
    QCOMPARE(joinedName, QString(300, QChar(0x4E2D)) + " /Weiß/");
  }

  void noLimitsOnIdsOrChildren() {
    Genogram g;
    // Both ids start beyond the range of a signed 16-bit number. The persons get 40000 and 40001,
    // the 120 children 40002 to 40121, and the couple gets @F33000@.
    g.store.NextPersonId = Variant::longValue(40000);
    addExchangePerson(g, "Vater", "Groß", 1);
    addExchangePerson(g, "Mutter", "Groß", 2);
    g.store.NextPartnershipId = Variant::longValue(33000);
    addExchangeCouple(g, 1, 2, "E");
    for (int i = 0; i < 120; ++i) {
      addExchangePerson(g, QStringLiteral("Kind%1").arg(i), "Groß", 1);
      // Each new child is the person just added, whose number equals the person count at that
      // moment.
      addExchangeChild(g, 1, g.PersonCount());
    }
    const QStringList lines = gedcomLines(gedcomBytes(g));
    const QStringList family = recordOf(lines, "@F33000@");
    QCOMPARE(family.filter(QRegularExpression("^1 CHIL @I\\d+@$")).size(), 120);
    QVERIFY(family.contains("1 HUSB @I40000@"));
    QVERIFY(recordOf(lines, "@I40121@").contains("1 FAMC @F33000@"));
  }

  // A fixed small family is compared line by line with the stored GEDCOM file, with its @VERSION@
  // placeholder filled in. The loop runs to the longer list, so extra or missing lines fail as
  // well, and the message gives the line number counted from 1.
  void goldenFile() {
    Genogram g;
    g.Author.Text = QStringLiteral("Jörg Beispiel");
    // The dates come in several forms, day.month.year, a bare year and a German month name, and
    // all must match the forms stored in the file.
    addExchangePerson(g, "Hans", "Müller", 1, "12.03.1950", "1.2.2010");
    addExchangePerson(g, "Anna", "Müller", 2, "März 1955");
    g.store.persons.edit(2).BirthName = QStringLiteral("Weiß");
    addExchangePerson(g, "Paul", "Müller", 1, "07.08.1980");
    PartnershipRecord& f = addExchangeCouple(g, 1, 2, "E");
    f.SinceDate = QStringLiteral("1975");
    f.MarriageDate = QStringLiteral("20.05.1978");
    addExchangeChild(g, 1, 3);
    const QStringList got = gedcomLines(gedcomBytes(g));
    QStringList want =
        gedcomLines(readFile(qEnvironmentVariable("KINSCRIBE_SOURCE_DIR") + "/tests/files/data/small_family.ged"));
    want.replaceInStrings("@VERSION@", KINSCRIBE_VERSION);
    QVERIFY(!want.isEmpty());
    for (int i = 0; i < qMax(got.size(), want.size()); ++i)
      QVERIFY2(i < got.size() && i < want.size() && got[i] == want[i],
               qPrintable(QStringLiteral("line %1: got \"%2\", want \"%3\"")
                              .arg(i + 1)
                              .arg(got.value(i), want.value(i))));
  }

  void writingReplacesOnlyWhenComplete() {
    ScriptedPrompts prompts;
    Genogram g(&prompts);
    buildExchangeFamily(g);
    const QString dir = tempFolder();
    const QString path = dir + "/family.ged";
    {
      QFile old(path);
      QVERIFY(old.open(QIODevice::WriteOnly));
      old.write("old contents");
    }
    // An existing file is replaced. Afterwards the folder holds only family.ged, so no temporary
    // file is left behind, and no prompt was shown.
    QVERIFY(GedcomSchreiben(g, path));
    QCOMPARE(readFile(path), gedcomBytes(g));
    QCOMPARE(QDir(dir).entryList(QDir::Files), QStringList{"family.ged"});
    QVERIFY(prompts.asked.isEmpty());

    // A target that cannot be written: the message, the old file untouched.
    const QString blocked = dir + "/missing-folder/family.ged";
    // Writing into a missing folder must fail with exactly one error prompt. Its text starts with
    // the German prefix and carries more after it, its caption is empty, and no file is created.
    QVERIFY(!GedcomSchreiben(g, blocked));
    QCOMPARE(prompts.asked.size(), 1);
    QVERIFY(prompts.asked[0].text.startsWith("Fehler beim Erstellen der Gedcom-Datei:\n\n"));
    QVERIFY(prompts.asked[0].text.size() > QString("Fehler beim Erstellen der Gedcom-Datei:\n\n").size());
    QCOMPARE(prompts.asked[0].icon, PromptIcon::Error);
    QVERIFY(prompts.asked[0].caption.isEmpty());
    QVERIFY(!QFile::exists(blocked));
  }
};

KINSCRIBE_TEST(GedcomWriterTest)
#include "gedcom_writer_test.moc"
