// A small reader of rich-text (RTF) files into a QTextDocument.
#pragma once

#include <QByteArray>
#include <QString>

class QTextBlockFormat;
class QTextDocument;

namespace Rtf {

// Replaces the document's contents with the formatted text of `data`. Never fails on
// malformed input: what can be read is shown.
void read(const QByteArray& data, QTextDocument* document);

// Reads the file into the document; false with a reason when the file cannot be read.
bool readFile(const QString& path, QTextDocument* document, QString* error = nullptr);

// Paragraph indents and spacing are kept in the document's own unit, twips, beside the
// pixel lengths that Qt lays out with; the pixels are those of the screen after a read.
// Sets every paragraph's lengths for a device of `dpi` pixels per inch (a printer's), so
// that paper shows the indents of the screen.
void setResolution(QTextDocument* document, double dpi);
// The same for one paragraph's format.
void setResolution(QTextBlockFormat& format, double dpi);

}  // namespace Rtf
