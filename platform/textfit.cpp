#include "platform/textfit.h"

#include <QTextBoundaryFinder>

namespace TextFit {

namespace {

const QChar Ellipsis(0x2026);

// The longest start of `text`, cut between letters, that fits; at least one letter, so that
// every line makes progress. A letter is what the reader sees as one: a base with its marks,
// or a character beyond the first plane, is never split.
int lettersThatFit(const QString& text, double available, const Width& width)
{
    QTextBoundaryFinder letters(QTextBoundaryFinder::Grapheme, text);
    qsizetype n = letters.toNextBoundary();
    for (qsizetype next = letters.toNextBoundary(); next > 0 && width(text.left(next)) <= available;
         next = letters.toNextBoundary())
        n = next;
    return int(n);
}

}  // namespace

QString elideAtWord(const QString& text, double available, const Width& width)
{
    if (width(text) <= available)
        return text;
    // Drop whole words from the end until the rest and the ellipsis fit; but where that
    // would leave more than a third of the line empty, a word too long for the line is
    // cut between letters instead.
    for (int end = text.lastIndexOf(QLatin1Char(' ')); end > 0;
         end = text.lastIndexOf(QLatin1Char(' '), end - 1)) {
        const QString head = text.left(end).trimmed();
        if (head.isEmpty() || width(head + Ellipsis) > available)
            continue;
        if (width(head + Ellipsis) >= available * 2 / 3)
            return head + Ellipsis;
        break;
    }
    QString head = text;
    while (head.size() > 1 && width(head + Ellipsis) > available)
        head.chop(1);
    return head.trimmed() + Ellipsis;
}

QStringList wrapAtWords(const QString& text, double first, double rest, const Width& width)
{
    QStringList lines;
    QString left = text;
    double available = first;
    while (width(left) > available) {
        int cut = -1;
        for (int end = left.lastIndexOf(QLatin1Char(' ')); end > 0;
             end = left.lastIndexOf(QLatin1Char(' '), end - 1)) {
            if (width(left.left(end)) <= available) {
                cut = end;
                break;
            }
        }
        QString line;
        if (cut > 0) {
            line = left.left(cut);
            while (line.endsWith(QLatin1Char(' ')))
                line.chop(1);
            left = left.mid(cut);
        } else {
            const int n = lettersThatFit(left, available, width);
            line = left.left(n);
            left = left.mid(n);
        }
        while (left.startsWith(QLatin1Char(' ')))
            left.remove(0, 1);
        lines << line;
        available = rest;
        if (left.isEmpty())
            return lines;
    }
    lines << left;
    return lines;
}

}  // namespace TextFit
