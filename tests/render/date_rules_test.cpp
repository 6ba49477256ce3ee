/*
 * Data-driven tests that pin down the date rules: parsing German and English date texts, deciding
 * whether a death text lies at or before a reference date, working out ages from birth and death
 * texts, and the display and helper functions. Each `_data` method fills a table, and Qt runs the
 * slot of the same name once per row, fetching the columns by name. The slots that call functions
 * without a language argument first set the language to German.
 */
#include <QTest>

#include "strings/date_rules.h"
#include "test_registry.h"

class DateRulesTest : public QObject {
  Q_OBJECT
 private slots:
  void parse_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("lang");
    QTest::addColumn<QDate>("expected");  // invalid: no date
    // The table column holds an int, so the enum is stored as one and turned back with
    // `Language(lang)` in `parse()`.
    const int de = int(Language::German), en = int(Language::English);
    QTest::newRow("de full") << "12.03.1950" << de << QDate(1950, 3, 12);
    // The two short-year rows fix the century from both sides: 40 becomes 1940, and 05 becomes
    // 2005.
    QTest::newRow("de short year 40") << "3.12.40" << de << QDate(1940, 12, 3);
    QTest::newRow("de short year 05") << "1.2.05" << de << QDate(2005, 2, 1);
    QTest::newRow("de blanks") << " 12. 3. 1950 " << de << QDate(1950, 3, 12);
    QTest::newRow("de month name") << "12. März 1950" << de << QDate(1950, 3, 12);
    // A slash still reads day first in German, so 3/12/1950 is 3 December.
    QTest::newRow("de slash is day first") << "3/12/1950" << de << QDate(1950, 12, 3);
    QTest::newRow("de iso") << "1950-03-12" << de << QDate(1950, 3, 12);
    // Impossible days give no date rather than rolling over into March; 29 February passes only
    // because 1952 is a leap year.
    QTest::newRow("de 31 Feb") << "31.02.1950" << de << QDate();
    QTest::newRow("de 29 Feb leap") << "29.02.1952" << de << QDate(1952, 2, 29);
    QTest::newRow("de bare year") << "1950" << de << QDate();
    QTest::newRow("de words") << "um 1990" << de << QDate();
    QTest::newRow("de empty") << "" << de << QDate();
    QTest::newRow("de month 13") << "12.13.1950" << de << QDate();
    QTest::newRow("iso one-digit month") << "1950-3-12" << de << QDate(1950, 3, 12);
    QTest::newRow("dashes day first") << "12-03-1950" << de << QDate(1950, 3, 12);
    QTest::newRow("three-digit year") << "12.03.195" << de << QDate();
    QTest::newRow("mixed separators") << "12.3-1950" << de << QDate();
    // English slash dates are also read day first here, which is why 12/13/1950 fails on month 13.
    QTest::newRow("en slash day first") << "03/12/1920" << en << QDate(1920, 12, 3);
    QTest::newRow("en short year") << "3/12/40" << en << QDate(1940, 12, 3);
    QTest::newRow("en month name") << "March 12, 1950" << en << QDate(1950, 3, 12);
    QTest::newRow("en short month") << "12 Mar 1950" << en << QDate(1950, 3, 12);
    QTest::newRow("en 13th month") << "12/13/1950" << en << QDate();
    QTest::newRow("en dotted") << "12.03.1950" << en << QDate(1950, 3, 12);
    QTest::newRow("en unknown month") << "12 Foo 1950" << en << QDate();
    // Month and year without a day: the first of the month.
    QTest::newRow("de month.year") << "03.1950" << de << QDate(1950, 3, 1);
    QTest::newRow("de month name year") << "März 1950" << de << QDate(1950, 3, 1);
    QTest::newRow("de short month name") << "Dez. 1950" << de << QDate(1950, 12, 1);
    QTest::newRow("de month 13 of year") << "13.1950" << de << QDate();
    QTest::newRow("de decimal is no month") << "3.50" << de << QDate();
    QTest::newRow("de words before year") << "um 1990" << de << QDate();
    QTest::newRow("en month/year") << "03/1950" << en << QDate(1950, 3, 1);
    QTest::newRow("en month name year") << "March 1950" << en << QDate(1950, 3, 1);
    QTest::newRow("en short name, comma") << "Mar, 1950" << en << QDate(1950, 3, 1);
    QTest::newRow("iso month") << "1950-03" << en << QDate(1950, 3, 1);
  }
  void parse() {
    QFETCH(QString, text);
    QFETCH(int, lang);
    QFETCH(QDate, expected);
    const auto d = parseDateText(text, Language(lang));
    // An invalid QDate in the table stands for "no result", so comparing `has_value()` with
    // `isValid()` covers both cases, and the value is dereferenced only when one is present.
    QCOMPARE(d.has_value(), expected.isValid());
    if (d) QCOMPARE(*d, expected);
  }

  void deceased_data() {
    QTest::addColumn<QString>("died");
    QTest::addColumn<bool>("past");
    // Reference date 1 January 1985.
    QTest::newRow("later year") << "1990" << false;
    QTest::newRow("earlier year") << "1980" << true;
    QTest::newRow("same year") << "1985" << true;
    QTest::newRow("word") << "ja" << true;
    QTest::newRow("empty") << "" << false;
    QTest::newRow("later date") << "02.01.1985" << false;
    QTest::newRow("same date") << "01.01.1985" << true;
    QTest::newRow("earlier date") << "31.12.1984" << true;
  }
  void deceased() {
    QFETCH(QString, died);
    QFETCH(bool, past);
    setLanguage(Language::German);
    QCOMPARE(NichtZurueck(died, QDate(1985, 1, 1)), past);
  }

  void age_data() {
    QTest::addColumn<QString>("born");
    QTest::addColumn<QString>("died");
    QTest::addColumn<QDate>("reference");
    QTest::addColumn<int>("age");
    // The age counts whole years to the reference, or to the death if there is one: 12.03.1950
    // gives 49 on 11 March 2000 and 50 on the 12th.
    QTest::newRow("year only") << "1950" << "" << QDate(2000, 1, 1) << 50;
    QTest::newRow("day before birthday") << "12.03.1950" << "" << QDate(2000, 3, 11) << 49;
    QTest::newRow("on birthday") << "12.03.1950" << "" << QDate(2000, 3, 12) << 50;
    // A death given only as a year is paired with the reference's month and day. 1 March 1990 is
    // before the birthday, giving 39, and 1 June 1990 gives 40.
    QTest::newRow("died as year") << "12.03.1950" << "1990" << QDate(2005, 3, 1) << 39;
    QTest::newRow("died as year after birthday") << "12.03.1950" << "1990" << QDate(2005, 6, 1) << 40;
    QTest::newRow("died as date") << "12.03.1950" << "01.03.1980" << QDate(2005, 6, 1) << 29;
    // Ages are not clamped: a birth after the reference gives -5, while a missing or unreadable
    // birth gives -1.
    QTest::newRow("born after reference") << "1990" << "" << QDate(1985, 1, 1) << -5;
    QTest::newRow("age zero") << "1985" << "" << QDate(1985, 6, 1) << 0;
    QTest::newRow("no birth") << "" << "" << QDate(1985, 6, 1) << -1;
    QTest::newRow("birth words") << "unbekannt" << "" << QDate(1985, 6, 1) << -1;
    // A death after the reference is ignored, so the age runs to the reference instead.
    QTest::newRow("death later than reference ignored") << "1950" << "2010" << QDate(2000, 1, 1) << 50;
    // A month-year birth counts from the first of the month: 49 on 28 February 2000 and 50 on 1
    // March.
    QTest::newRow("month.year before month") << "03.1950" << "" << QDate(2000, 2, 28) << 49;
    QTest::newRow("month.year in month") << "03.1950" << "" << QDate(2000, 3, 1) << 50;
    QTest::newRow("month name") << "März 1950" << "" << QDate(2000, 6, 1) << 50;
    QTest::newRow("month/year") << "03/1950" << "" << QDate(2000, 6, 1) << 50;
    QTest::newRow("died month.year") << "12.03.1950" << "06.1990" << QDate(2005, 1, 1) << 40;
    QTest::newRow("death date later than reference ignored")
        << "12.03.1950" << "01.03.2010" << QDate(2000, 6, 1) << 50;
    // Dates with a qualifier, as the GEDCOM import writes them, count by
    // their year; a death given so ends the age there, not today.
    const QDate today(2026, 12, 13);
    // A qualified date uses its year, so "ca. 1770" at 1 January 1800 gives 30. A range counts
    // from its first year, so 1940 gives 40.
    QTest::newRow("born about") << "ca. 1770" << "" << QDate(1800, 1, 1) << 30;
    QTest::newRow("born before") << "vor 1900" << "" << QDate(1950, 1, 1) << 50;
    QTest::newRow("died before a date") << "12.03.1900" << "vor 23.07.1930" << today << 30;
    QTest::newRow("English qualifiers") << "abt. 1900" << "before 07/23/1930" << today << 30;
    QTest::newRow("died in a range") << "ca. 1900" << "zwischen 1940 und 1950" << today << 40;
    QTest::newRow("died after, estimated") << "geschätzt 1850" << "nach 1901" << today << 51;
    // A death without a year gives -1, even though the birth is known.
    QTest::newRow("dead, no year of death") << "um 1922" << "ja" << today << -1;
  }
  void age() {
    QFETCH(QString, born);
    QFETCH(QString, died);
    QFETCH(QDate, reference);
    QFETCH(int, age);
    setLanguage(Language::German);
    QCOMPARE(ageInYears(born, died, reference), age);
  }

  void displayAndReference() {
    setLanguage(Language::German);
    // With true, a full date shrinks to its year, while a text that is not a date is returned
    // unchanged.
    QCOMPARE(dateForDisplay(QStringLiteral("12.05.1990"), true), QStringLiteral("1990"));
    QCOMPARE(dateForDisplay(QStringLiteral("12.05.1990"), false), QStringLiteral("12.05.1990"));
    QCOMPARE(dateForDisplay(QStringLiteral("um 1990"), true), QStringLiteral("um 1990"));
    QCOMPARE(dateForDisplay(QStringLiteral("03.1950"), true), QStringLiteral("1950"));
    QCOMPARE(dateForDisplay(QStringLiteral("März 1950"), true), QStringLiteral("1950"));
    // Month-and-year texts are told apart from dates that name the first day.
    for (const char* t : {"03.1950", "März 1950", "1950-03"}) QVERIFY2(isMonthYearText(QString::fromUtf8(t)), t);
    for (const char* t : {"01.03.1950", "1950", "um 1990", "1.3.50"}) QVERIFY2(!isMonthYearText(QString::fromUtf8(t)), t);
    // A month-year death compares as the first of that month.
    QVERIFY(NichtZurueck(QStringLiteral("03.1950"), QDate(1950, 3, 1)));
    QVERIFY(!NichtZurueck(QStringLiteral("03.1950"), QDate(1950, 2, 28)));
    QCOMPARE(referenceDate(QStringLiteral("01.01.1985"), QDate(2020, 1, 1)), QDate(1985, 1, 1));
    // When the text is not a date, the given fallback date is returned.
    QCOMPARE(referenceDate(QStringLiteral("Datum"), QDate(2020, 1, 1)), QDate(2020, 1, 1));
    // Blanks before the number and text after it are skipped. A text that starts with a word
    // yields 0.
    QCOMPARE(leadingNumber(QStringLiteral(" 1990?")), 1990.0);
    QCOMPARE(leadingNumber(QStringLiteral("um 1990")), 0.0);
  }
};

// The moc include below it is needed because the Q_OBJECT class is declared in this .cpp file.
KINSCRIBE_TEST(DateRulesTest)
#include "date_rules_test.moc"
