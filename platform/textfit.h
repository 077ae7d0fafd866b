// Fitting a text into a width: cut at a word with an ellipsis, or broken into lines at
// words. Widths come from the caller, so that a screen's and a printer's measures both serve.
#pragma once

#include <QString>
#include <QStringList>
#include <functional>

namespace TextFit {

using Width = std::function<double(const QString&)>;

// The text when it fits; otherwise its longest run of whole words that fits with "…"
// after it (the first word cut by letters when even it does not fit).
QString elideAtWord(const QString& text, double available, const Width& width);

// The text broken into lines at blanks, the first no wider than `first`, the others no wider
// than `rest`; a word too long for a line of its own is broken between letters. The blanks
// at a break are dropped; an empty text gives one empty line.
QStringList wrapAtWords(const QString& text, double first, double rest, const Width& width);

}  // namespace TextFit
