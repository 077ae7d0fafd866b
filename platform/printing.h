// The one way the program reaches a printer: the default printer, or whatever a test puts
// in its place (a PDF file, say). A print job draws on the QPrinter it is given.
#pragma once

#include <QString>
#include <QStringList>
#include <functional>

class QFont;
class QPaintDevice;
class QPainter;
class QPointF;
class QPrinter;
class QRectF;

namespace Printing {

using Job = std::function<void(QPrinter& printer)>;
using Handler = std::function<bool(const QString& documentName, const Job& job)>;

// Runs the job on the default printer; false when the system has no printer (the job does
// not run) or the printer could not be started.
bool print(const QString& documentName, const Job& job);

// Replaces the default printer; an empty handler brings it back.
void setHandler(Handler handler);

// Draws a text in the painter's font from a point on its baseline, every character of it:
// Qt looks for a missing glyph only among faces of the font's own style, so where no
// italic face has a character (U+066B, the Arabic decimal separator), it is taken from an
// upright face that has it and slanted like the rest.
void drawText(QPainter& painter, const QPointF& baseline, const QString& text);
// The width of that text in the font on the device, as drawText sets it.
double textWidth(const QFont& font, QPaintDevice* device, const QString& text);
// Whether drawText takes some character of the text from another face than the font's.
bool needsFallback(const QFont& font, QPaintDevice* device, const QString& text);
// Draws the text in the box as QPainter::drawText does with these alignment and word-wrap
// flags, every character of it; a text that needs no other face is laid out by Qt itself.
void drawText(QPainter& painter, const QRectF& box, int flags, const QString& text);

// The text cut at its end with "…" to fit the width, as textWidth measures it; the whole
// text where it fits.
QString elidedText(const QFont& font, QPaintDevice* device, const QString& text, double width);

}  // namespace Printing
