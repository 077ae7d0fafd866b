// The plain number-to-text conversion of a single-precision value, as the molar mass is
// shown: the shortest text of at most seven significant digits, in the user's locale,
// with an exponent ("1E+07", "1E-05") for magnitudes of 1E+07 and above or below 1E-04.
#pragma once

#include <QString>

namespace Output {

QString plainNumber(float value);

}  // namespace Output
