// Number texts. Everything that follows the user's locale goes through here, over
// QLocale() (tests switch it with QLocale::setDefault). A number has one grammar, used by
// the numeric test and by the reading alike, so that what the program writes into a box
// reads back to the same value in every locale. Nothing here goes through the C library's
// locale, which QApplication sets from the environment.
#pragma once

#include <QDate>
#include <QLocale>
#include <QString>
#include <QTime>
#include <optional>

namespace Loc {

// The user's locale, without thousands separators in what it writes.
QLocale locale();

// What a text holds as a number in the user's locale. The grammar: blanks, tabs and no-break
// spaces (U+00A0, U+202F) around it ignored; an optional sign (the locale's, or ASCII "+" and
// "-"); digits (ASCII or the locale's own), either ungrouped or grouped with the locale's
// group separator before the decimal separator, after a first group without a leading zero
// and no longer than a whole group: in groups of three, or in the sizes the locale itself
// writes ("12,34,567" in hi_IN: three before the separator, two before them); an
// optional fraction after the locale's decimal separator; an optional exponent, E or e, an
// optional sign and digits, only after an ungrouped mantissa. Where the locale's group
// separator is a space of any kind, the ASCII space and both no-break spaces stand for it;
// where it is the right single quote, so does the ASCII apostrophe. The whole text must be
// read: "2abc", "1,5" in en_US, "1.5" in de_DE and "1.234E-05" in de_DE are no numbers.
struct Reading {
    enum Kind {
        NotNumber,
        Number,
        Overflow,  // a number beyond the double range
    };
    Kind kind = NotNumber;
    // A Number: the nearest double; a non-zero number below the double range gives 0.
    double value = 0;
    // A non-zero number that reads as 0 ("1e-400"), as opposed to a true zero ("0e400").
    bool underflow = false;
};
Reading read(const QString& text);

// Whether the text is one number in that grammar, whatever its size: "1e400" passes, and
// the reading then refuses it.
bool isNumeric(const QString& text);

// The text read as such a number; nothing when it is not one or lies beyond the double
// range. An underflow reads as 0.
std::optional<double> readNumber(const QString& text);

// The reading of a box where no check runs: a text that is not a number ("-" in a box out
// of use, letters, nothing) reads as 0; nothing on overflow.
std::optional<double> readOrZero(const QString& text);

// A number in the user's locale with a fixed count of decimals ('f') or in scientific form
// ('E', exponent signed and at least two digits).
QString fixed(double value, int decimals);
// The plain number-to-text conversion: at most 7 significant digits for a Single and 15 for
// a Double, trailing zeros dropped, scientific ("1.5E+11", "1E-05") when the exponent is
// below -4 or reaches the digit count; the locale's decimal separator, no grouping.
QString plain(float value);
QString plain(double value);
QString scientific(double value, int decimals);
// Every written number has ASCII digits, "-", "+" and "E" whatever the locale (its own
// minus sign, exponent and digits would not survive the saved file or read back in every
// locale); only the decimal separator is the locale's.

// The date alone in the locale's short form ("3/4/26", "04.03.26").
QString shortDate(const QDate& date);
// The time of day alone in the locale's form with seconds, without a time zone ("3:04:05 PM",
// "15:04:05"): every text that shows a time of day takes it from here.
QString timeOfDay(const QTime& time);
// The locale's long time format without its zone and what stands only for it: the brackets
// around it, its separator and the blanks beside it ("H:mm:ss (t)" gives "H:mm:ss").
QString timeOfDayFormat(const QLocale& locale);

}  // namespace Loc
