/*
 * Reads the free-text dates of a genogram into QDate and derives display years, ages and death
 * checks from them. parseDateText first tries a hand scanner for the common numeric forms, then a
 * fixed order of regular expressions (ISO, dotted, slashed, day and month name, month name and
 * day), and last the month-and-year forms, which take the first of the month. Two-digit years
 * below 30 go to the 2000s, the others to the 1900s, and only valid days in years 100 to 9999 are
 * accepted. Where a text is no date, the age and death helpers fall back to a leading number or a
 * four-digit year found in it.
 */
#include "strings/date_rules.h"

#include <QRegularExpression>

namespace {

int fullYear(const QString& digits) {
  const int y = digits.toInt();
  // Only one- or two-digit years are widened: "29" gives 2029, "30" gives 1930; "0950" stays 950.
  if (digits.size() <= 2) return y < 30 ? 2000 + y : 1900 + y;
  return y;
}

std::optional<QDate> makeDate(int y, int m, int d) {
  // Years such as "0050" fail here, and QDate rejects days like 31 February.
  if (y < 100 || y > 9999) return std::nullopt;
  QDate date(y, m, d);
  if (!date.isValid()) return std::nullopt;
  return date;
}

// Month names of both languages, full and abbreviated; 0 when unknown.
int monthFromName(QString name) {
  name = name.toLower();
  // The trailing dot is dropped so "Sept." reads as "sept", a prefix of "september", giving 9;
  // prefixes need three letters and either language matches.
  if (name.endsWith('.')) name.chop(1);
  static const char* const german[] = {"januar", "februar", "märz", "april", "mai", "juni",
                                       "juli", "august", "september", "oktober", "november",
                                       "dezember"};
  static const char* const english[] = {"january", "february", "march", "april", "may", "june",
                                        "july", "august", "september", "october", "november",
                                        "december"};
  for (int i = 0; i < 12; ++i) {
    const QString g = QString::fromUtf8(german[i]);
    const QString e = QString::fromUtf8(english[i]);
    if (name == g || name == e) return i + 1;
    if (name.size() >= 3 && (g.startsWith(name) || e.startsWith(name))) return i + 1;
  }
  // "mrz" is no prefix of "märz", so it is matched on its own.
  if (name == QLatin1String("mrz")) return 3;
  return 0;
}

std::optional<QDate> monthYearDate(const QString& text, const QRegularExpression& monthYear,
                                   const QRegularExpression& isoMonth,
                                   const QRegularExpression& monthNameYear) {
  QRegularExpressionMatch m = monthYear.match(text);
  // monthYear captures month then year, isoMonth year then month; the day is always 1.
  if (m.hasMatch()) return makeDate(m.captured(2).toInt(), m.captured(1).toInt(), 1);
  m = isoMonth.match(text);
  if (m.hasMatch()) return makeDate(m.captured(1).toInt(), m.captured(2).toInt(), 1);
  m = monthNameYear.match(text);
  if (m.hasMatch()) {
    const int month = monthFromName(m.captured(1));
    // An unknown month word gives no date rather than a guess.
    if (month) return makeDate(fullYear(m.captured(2)), month, 1);
  }
  return std::nullopt;
}

}  // namespace

namespace {

// The forms nearly every date is written in ("12.3.1950", "1950-03-12", a
// bare year), read without the expressions. Empty when the text needs them.
std::optional<std::optional<QDate>> quickDate(const QString& text) {
  // Up to three groups of at most four digits, joined by one kind of separator, '.' or '-'; any
  // other character, a space or slash included, hands the text to the expressions.
  int groups[3] = {0, 0, 0}, digits[3] = {0, 0, 0};
  int n = 0;
  QChar separator;
  for (QChar c : text) {
    const char16_t u = c.unicode();
    if (u >= '0' && u <= '9') {
      if (++digits[n] > 4) return std::nullopt;
      groups[n] = groups[n] * 10 + (u - '0');
    } else if ((u == '.' || u == '-') && n < 2 && digits[n] > 0 &&
               (separator.isNull() || separator == c)) {
      separator = c;
      ++n;
    } else {
      return std::nullopt;
    }
  }
  // Digits alone match none of the forms.
  if (n == 0) return std::optional<QDate>();
  // Two groups ("03.1950") or an empty last group ("12.3.") go on to the expressions.
  if (n != 2 || digits[2] == 0) return std::nullopt;
  if (separator == QLatin1Char('-')) {
    // The dash form needs a four-digit year first: "1950-3-12" is read here, "50-03-12" goes to
    // the expressions.
    if (digits[0] != 4 || digits[1] > 2 || digits[2] > 2) return std::nullopt;
    return makeDate(groups[0], groups[1], groups[2]);
  }
  // Dotted is day.month.year: "12.3.50" gives 1950-03-12, "1.1.29" gives 2029-01-01.
  if (digits[0] > 2 || digits[1] > 2 || (digits[2] != 2 && digits[2] != 4)) return std::nullopt;
  const int year = digits[2] == 2 ? (groups[2] < 30 ? 2000 + groups[2] : 1900 + groups[2]) : groups[2];
  return makeDate(year, groups[1], groups[0]);
}

}  // namespace

std::optional<QDate> parseDateText(const QString& textIn, Language lang) {
  const QString text = textIn.trimmed();
  if (text.isEmpty()) return std::nullopt;
  // quick is empty only when the scanner gave up; otherwise its answer, a date or none, is
  // returned.
  if (const auto quick = quickDate(text)) return *quick;
  static const QRegularExpression iso(QStringLiteral("^(\\d{4})-(\\d{1,2})-(\\d{1,2})$"));
  static const QRegularExpression dotted(
      QStringLiteral("^(\\d{1,2})\\.\\s*(\\d{1,2})\\.\\s*(\\d{2}|\\d{4})$"));
  static const QRegularExpression slashed(
      QStringLiteral("^(\\d{1,2})[/-](\\d{1,2})[/-](\\d{2}|\\d{4})$"));
  static const QRegularExpression dayMonthName(
      QStringLiteral("^(\\d{1,2})\\.?[\\s-]*([^\\d\\s,.-]+\\.?)[\\s-]*(\\d{2}|\\d{4})$"));
  static const QRegularExpression monthNameDay(
      QStringLiteral("^([^\\d\\s,.-]+\\.?)\\s*(\\d{1,2}),?\\s+(\\d{2}|\\d{4})$"));

  // Month and year without a day ("03.1950", "03/1950", "März 1950",
  // "1950-03") stand for the first of that month. A numeric month needs a
  // four-digit year, so that "3.50" stays a number.
  static const QRegularExpression monthYear(QStringLiteral("^(\\d{1,2})\\s*[./-]\\s*(\\d{4})$"));
  static const QRegularExpression isoMonth(QStringLiteral("^(\\d{4})-(\\d{1,2})$"));
  static const QRegularExpression monthNameYear(
      QStringLiteral("^([^\\d\\s,.-]+\\.?)[\\s-]*,?\\s*(\\d{2}|\\d{4})$"));

  QRegularExpressionMatch m = iso.match(text);
  if (m.hasMatch()) return makeDate(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt());
  m = dotted.match(text);
  if (m.hasMatch())
    return makeDate(fullYear(m.captured(3)), m.captured(2).toInt(), m.captured(1).toInt());
  // slashed also takes '-', so "3-12-1920" is read day first as well.
  m = slashed.match(text);
  if (m.hasMatch()) {
    // Both interface languages write the day first ("03/12/1920" is the
    // English form of "03.12.1920").
    return makeDate(fullYear(m.captured(3)), m.captured(2).toInt(), m.captured(1).toInt());
  }
  m = dayMonthName.match(text);
  if (m.hasMatch()) {
    const int month = monthFromName(m.captured(2));
    // "12. März 1950" captures "März", giving 1950-03-12.
    if (month) return makeDate(fullYear(m.captured(3)), month, m.captured(1).toInt());
  }
  m = monthNameDay.match(text);
  if (m.hasMatch()) {
    const int month = monthFromName(m.captured(1));
    // The month-first order, e.g. "March 12, 1950".
    if (month) return makeDate(fullYear(m.captured(3)), month, m.captured(2).toInt());
  }
  // Month-and-year forms come last, so any text naming a day is read by the forms above first.
  if (const auto d = monthYearDate(text, monthYear, isoMonth, monthNameYear)) return d;
  return std::nullopt;
}

std::optional<QDate> parseDateText(const QString& text) {
  return parseDateText(text, currentLanguage());
}

// Skips spaces and tabs, then takes an optional sign, ASCII digits and one decimal part: "1950
// ca." gives 1950, "ca. 1770" and a lone "-" give 0.
double leadingNumber(const QString& text) {
  int i = 0;
  const int n = int(text.size());
  while (i < n && (text[i] == ' ' || text[i] == '\t')) ++i;
  const int start = i;
  if (i < n && (text[i] == '-' || text[i] == '+')) ++i;
  while (i < n && text[i].isDigit() && text[i].unicode() < 128) ++i;
  if (i < n && text[i] == '.') {
    ++i;
    while (i < n && text[i].isDigit() && text[i].unicode() < 128) ++i;
  }
  bool ok = false;
  const double v = text.mid(start, i - start).toDouble(&ok);
  return ok ? v : 0;
}

bool isNumberText(const QString& text) {
  bool ok = false;
  // The whole trimmed text must be a number, so "1950" passes and "1950?" does not.
  text.trimmed().toDouble(&ok);
  return ok;
}

QString dateForDisplay(const QString& text, bool yearsOnly) {
  if (!yearsOnly) return text;
  const auto d = parseDateText(text);
  // A year is padded to four digits (950 shows "0950"); text that is no date is shown unchanged.
  return d ? QString::number(d->year()).rightJustified(4, '0') : text;
}

QDate referenceDate(const QString& dateItemText, const QDate& today) {
  const auto d = parseDateText(dateItemText);
  return d ? *d : today;
}

bool NichtZurueck(const QString& died, const QDate& reference) {
  if (died.isEmpty()) return false;
  // From the death date on this is true; a bare number compares years only, so died "1950" is true
  // for any reference in 1950 or later, and other non-empty text always gives true.
  if (const auto d = parseDateText(died)) return !(reference < *d);
  if (isNumberText(died)) return reference.year() >= died.trimmed().toDouble();
  return true;
}

// The year a text gives: its leading number, or else the year of the first
// date or four-digit year after a word ("ca. 1770", "vor 23.07.1930",
// "zwischen 1900 und 1910"); 0 when there is none.
static double yearOfText(const QString& text) {
  // "vor 23.07.1930": the token after the first space parses, giving 1930. For "ca. 1770" that
  // token is a bare year, which parses to no date, so the four-digit search finds 1770.
  if (const double v = leadingNumber(text); v > 0) return v;
  static const QRegularExpression afterWord(QStringLiteral("^\\D*?\\s(\\d[^\\s]*)"));
  static const QRegularExpression year(QStringLiteral("(?<!\\d)(\\d{4})(?!\\d)"));
  const QRegularExpressionMatch m = afterWord.match(text);
  if (m.hasMatch())
    if (const auto d = parseDateText(m.captured(1))) return d->year();
  const QRegularExpressionMatch y = year.match(text);
  return y.hasMatch() ? y.captured(1).toDouble() : 0;
}

int ageInYears(const QString& born, const QString& died, const QDate& reference) {
  QDate r = reference;
  const auto deathDate = parseDateText(died);
  // An earlier death date replaces the reference; a later one leaves it.
  if (deathDate && *deathDate < r) {
    r = *deathDate;
  } else if (!deathDate) {
    const double v = yearOfText(died);
    // Dead, but no year of the death: no age, rather than one run on to today.
    if (v <= 0 && !died.trimmed().isEmpty()) return -1;
    // A death year moves the reference to the same day in that year: reference 2020-05-10 and died
    // "ca. 1980" give 1980-05-10.
    if (v > 0 && v < r.year()) {
      const int year = int(v);
      QDate moved(year, r.month(), r.day());
      // 29 February of a year without it becomes 28 February.
      if (!moved.isValid()) moved = QDate(year, r.month(), r.day() - 1);
      if (moved.isValid()) r = moved;
    }
  }
  if (const auto b = parseDateText(born)) {
    int age = r.year() - b->year();
    // 32 × month + day orders dates within a year, as days stay below 32: born 1950-06-15,
    // reference 2020-05-10, 170 < 207, so 70 becomes 69.
    if (32 * r.month() + r.day() < 32 * b->month() + b->day()) --age;
    return age;
  }
  const double v = yearOfText(born);
  // With only a birth year, the plain difference of years, without a birthday correction.
  if (v > 0) return r.year() - int(v);
  return -1;
}

bool isMonthYearText(const QString& text) {
  const auto d = parseDateText(text);
  // Day 1 is needed but not enough, as a full date may name the first.
  if (!d || d->day() != 1) return false;
  // Only the month-and-year forms leave the day out; "01.03.1950" names it.
  const QString t = text.trimmed();
  static const QRegularExpression monthYear(QStringLiteral("^(\\d{1,2})\\s*[./-]\\s*(\\d{4})$"));
  static const QRegularExpression isoMonth(QStringLiteral("^(\\d{4})-(\\d{1,2})$"));
  static const QRegularExpression monthNameYear(
      QStringLiteral("^([^\\d\\s,.-]+\\.?)[\\s-]*,?\\s*(\\d{2}|\\d{4})$"));
  // These expressions are separate copies of the month-and-year patterns in parseDateText; both
  // must change together for the two functions to agree.
  return monthYearDate(t, monthYear, isoMonth, monthNameYear).has_value();
}
