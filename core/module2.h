// Routines that belong to no window: the display format and the screen size.
#pragma once

#include <QString>

namespace Module2 {

// The display text of a model value; the pattern is chosen by the exact value's sign and
// size. A value that is not a number gives an empty text.
QString FormatValue(const float& value);

// The primary screen's size in logical pixels, as "1024x768".
QString ScreenRes();

}  // namespace Module2
