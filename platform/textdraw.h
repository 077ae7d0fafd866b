// Drawing a text so that every character of it shows, on screen and on paper alike. Qt looks
// for a missing glyph only among faces of the font's own style, so where no italic face has a
// character (Arabic letters, U+066B, the Arabic decimal separator), it is taken from an
// upright face that has it and slanted like the rest. A text is laid out in its own direction
// unless told otherwise: a name in a right-to-left script reads from the right, its numbers
// and Latin words ordered among its words as bidi orders them.
#pragma once

#include <QString>
#include <QTextOption>
#include <Qt>

class QFont;
class QPaintDevice;
class QPainter;
class QPointF;
class QRectF;
class QTextLayout;

namespace TextDraw {

// The direction a text is laid out in: its own for Qt::LayoutDirectionAuto.
Qt::LayoutDirection direction(const QString& text,
                              Qt::LayoutDirection given = Qt::LayoutDirectionAuto);

// Draws the text in the painter's font on one line from the left end of its baseline.
void drawText(QPainter& painter, const QPointF& baseline, const QString& text,
              Qt::LayoutDirection direction = Qt::LayoutDirectionAuto);
// Draws the text in the box as QPainter::drawText does with these alignment and word-wrap
// flags, every character of it. The alignment is taken as it stands, whatever the direction.
void drawText(QPainter& painter, const QRectF& box, int flags, const QString& text,
              Qt::LayoutDirection direction = Qt::LayoutDirectionAuto);

// The width of the text on one line in the font on the device, as drawText sets it.
double textWidth(const QFont& font, QPaintDevice* device, const QString& text);
// Whether drawText takes some character of the text from another face than the font's.
bool needsFallback(const QFont& font, QPaintDevice* device, const QString& text);
// The text cut at its logical end with "…" to fit the width, as textWidth measures it; the
// whole text where it fits. Laid out right to left, the "…" stands at the left.
QString elidedText(const QFont& font, QPaintDevice* device, const QString& text, double width);

// Sets up a layout made on a text in the font on the device as drawText lays it out, so
// that lines broken from it are measured as they are drawn.
void prepare(QTextLayout& layout, const QFont& font, QPaintDevice* device,
             QTextOption::WrapMode wrap, Qt::LayoutDirection direction = Qt::LayoutDirectionAuto);

}  // namespace TextDraw
