// The checks of the number texts that the fuzz target runs on every input and the suite runs
// on the kept inputs. An input is read two ways: all of it as a text typed into a box, and
// its first bytes as a locale and a double that the program writes into a box.
#pragma once

#include <QByteArray>
#include <QList>
#include <QLocale>
#include <QString>
#include <optional>

namespace NumberChecks {

// Every locale that Qt knows.
const QList<QLocale>& locales();
// The locale picked by the input's first two bytes.
QLocale localeOf(const QByteArray& input);

// The input as a text (read as UTF-8 and as UTF-16) through the numeric test, the reading,
// the field check of every rule and the display format, in the current default locale.
// Returns what did not hold; empty when all did.
QString checkText(const QByteArray& input);

// The double held by bytes 2 to 9; nothing when the input is shorter or it is not finite.
std::optional<double> valueOf(const QByteArray& input);
// The value as a Double and as a Single, written into a box as the program writes it in the
// current default locale, reads back to the value that the text stands for and writes again
// as the same text. Returns what did not hold; empty when all did.
QString checkRoundTrip(double value);

}  // namespace NumberChecks
