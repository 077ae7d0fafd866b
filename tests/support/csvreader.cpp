/*
 * Reads the whole text in one pass with a single index. Each turn of the loop takes one cell,
 * quoted or not, adds it to the current record, then acts on the character after it: a comma
 * starts the next cell and CR LF closes the record. On the first error it stops and returns the
 * records finished so far, with the message set.
 */
#include "tests/support/csvreader.h"

namespace TestSupport {

CsvRead readCsv(const QString& text) {
    CsvRead out;
    QStringList record;
    QString cell;
    const int n = int(text.size());
    // Builds the message and returns a copy of the result so far. The line is the number of
    // finished records plus one, so it counts records rather than physical lines when a quoted
    // cell holds a line break. The character is an index into the text, counted from 0.
    auto fail = [&](int at, const char* what) {
        out.error = QStringLiteral("%1 at line %2, cell %3 (character %4)")
                        .arg(QString::fromUtf8(what))
                        .arg(out.records.size() + 1)
                        .arg(record.size() + 1)
                        .arg(at);
        return out;
    };
    int i = 0;
    while (i < n) {
        // One cell, then its separator.
        cell.clear();
        if (text[i] == QLatin1Char('"')) {
            for (++i;; ++i) {
                if (i >= n)
                    return fail(i, "quote left open");
                if (text[i] == QLatin1Char('"')) {
                    // A doubled quote stands for one quote and both are skipped; a single quote
                    // closes the cell, and i moves past it.
                    if (i + 1 < n && text[i + 1] == QLatin1Char('"')) {
                        cell += QLatin1Char('"');
                        ++i;
                        continue;
                    }
                    ++i;
                    break;
                }
                cell += text[i];
            }
        } else {
            for (; i < n && text[i] != QLatin1Char(',') && text[i] != QLatin1Char('\r') &&
                   text[i] != QLatin1Char('\n');
                 ++i) {
                if (text[i] == QLatin1Char('"'))
                    return fail(i, "double quote inside an unquoted cell");
                cell += text[i];
            }
        }
        record << cell;
        if (i >= n)
            break;
        if (text[i] == QLatin1Char(',')) {
            ++i;
            // A comma at the very end still separates a last, empty cell that the loop would never
            // read, so a,b, gives three cells.
            if (i == n)
                record << QString();
            continue;
        }
        // CR LF closes the record, so an empty line in the middle gives a record of one empty
        // cell.
        if (text[i] == QLatin1Char('\r') && i + 1 < n && text[i + 1] == QLatin1Char('\n')) {
            out.records << record;
            record.clear();
            i += 2;
            continue;
        }
        if (text[i] == QLatin1Char('\r') || text[i] == QLatin1Char('\n'))
            return fail(i, "line break other than CR LF");
        // Only a quoted cell can stop on some other character: for a,"b"x the error is at
        // character 5.
        return fail(i, "character after a closing quote");
    }
    // A text that ends in CR LF leaves the record empty here, so no empty record follows it; an
    // empty text gives no records and no error.
    if (!record.isEmpty())
        out.records << record;
    return out;
}

}  // namespace TestSupport
