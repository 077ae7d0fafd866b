// A small reader of rich-text (RTF) files into a QTextDocument.
#pragma once

#include <QByteArray>
#include <QString>

class QTextDocument;

namespace Rtf {

// Replaces the document's contents with the formatted text of `data`. Never fails on
// malformed input: what can be read is shown.
void read(const QByteArray& data, QTextDocument* document);

// Reads the file into the document; false with a reason when the file cannot be read.
bool readFile(const QString& path, QTextDocument* document, QString* error = nullptr);

}  // namespace Rtf
