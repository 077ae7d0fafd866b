// Number texts. Everything that follows the user's locale goes through here, over
// QLocale() (tests switch it with QLocale::setDefault); the reading with a dot as the
// decimal point ignores the locale on purpose.
#pragma once

#include <QDate>
#include <QLocale>
#include <QString>
#include <QTime>
#include <optional>

namespace Loc {

// The user's locale, without thousands separators in what it writes.
QLocale locale();

// Whether the whole text, leading and trailing blanks aside, is one number as the user's
// locale writes it: sign, digits (grouping allowed), decimal separator, exponent.
bool isNumeric(const QString& text);

// The text read as such a number; nothing when it is not one or lies beyond the double range.
std::optional<double> readNumber(const QString& text);

// The reading with a dot as the decimal point: blanks, tabs and line feeds are dropped, the
// longest leading number is read ("2abc" is 2, "1,5" is 1, "" is 0). Nothing on overflow.
std::optional<double> readDot(const QString& text);

// A number in the user's locale with a fixed count of decimals ('f') or in scientific form
// ('E', exponent signed and at least two digits).
QString fixed(double value, int decimals);
// The plain number-to-text conversion: at most 7 significant digits for a Single and 15 for
// a Double, trailing zeros dropped, scientific ("1.5E+11", "1E-05") when the exponent is
// below -4 or reaches the digit count; the locale's decimal separator, no grouping.
QString plain(float value);
QString plain(double value);
QString scientific(double value, int decimals);

// The date alone in the locale's short form ("3/4/26", "04.03.26").
QString shortDate(const QDate& date);
// The time of day alone in the locale's form with seconds, without a time zone ("3:04:05 PM",
// "15:04:05").
QString timeOfDay(const QTime& time);

}  // namespace Loc
