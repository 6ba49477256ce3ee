#pragma once
// The one place that decides whether a text is a date, and the date rules
// built on it: years shown instead of dates, the deceased test and the age.
// Texts follow the date conventions of the interface languages: German
// "12.03.1950", "3.12.40", "12. März 1950"; English "12/03/1950",
// "March 12, 1950", "12 Mar 1950" (day before month, as the English texts
// write the German "12.03.1950"). ISO "1950-03-12" is read in both.
#include <QDate>
#include <QString>
#include <optional>

#include "strings/language.h"

// The date a text stands for, or nothing when it is no valid date. A bare
// number ("1950") is no date. Month and year without a day ("03.1950",
// "03/1950", "März 1950", "Mar 1950", "1950-03") give the first of the month.
// Two-digit years 00-29 are 2000-2029, 30-99 are 1930-1999.
std::optional<QDate> parseDateText(const QString& text, Language lang);
std::optional<QDate> parseDateText(const QString& text);  // current interface language
inline bool isValidDateText(const QString& text) { return parseDateText(text).has_value(); }
// True when the text is a date given by month and year only, without a day.
bool isMonthYearText(const QString& text);

// The leading number of a text, as a reading of digits from the start gives
// it (blanks skipped, "1990?" is 1990, "um 1990" is 0).
double leadingNumber(const QString& text);
// True when the whole text, trimmed, is a number.
bool isNumberText(const QString& text);

// A valid date replaced by its four-digit year when yearsOnly; any other
// text as it is.
QString dateForDisplay(const QString& text, bool yearsOnly);

// The date-item text when it is a valid date, otherwise today.
QDate referenceDate(const QString& dateItemText, const QDate& today = QDate::currentDate());

// True when the death lies on or before the reference date: a valid date
// that is not after it, a number that is a year not after its year, any
// other non-empty text. An empty text is false.
bool NichtZurueck(const QString& died, const QDate& reference);

// Age in whole years at the reference date (or at the death when that came
// first); -1 when the birth text gives none, or the death text no year.
int ageInYears(const QString& born, const QString& died, const QDate& reference);
