// A strict reader of comma-separated text as RFC 4180 writes it, to read the saved file back
// as any careful CSV library would: it refuses what a lenient one would guess at.
#pragma once

#include <QList>
#include <QString>
#include <QStringList>

namespace TestSupport {

struct CsvRead {
    QList<QStringList> records;
    // Empty when the text is well formed; otherwise what is wrong and where.
    QString error;
};

// Records end with CR LF (the last one may end without); cells are separated by commas. A
// quoted cell runs to the closing double quote, with "" for a double quote inside, and may
// hold commas and line breaks. Errors: a double quote inside an unquoted cell, anything but
// a comma or a line end after a closing quote, a quote left open, a CR or LF on its own
// outside quotes.
CsvRead readCsv(const QString& text);

}  // namespace TestSupport
