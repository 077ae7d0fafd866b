#include "platform/textdraw.h"

#include <QFontMetricsF>
#include <QGlyphRun>
#include <QHash>
#include <QList>
#include <QPaintDevice>
#include <QPainter>
#include <QStringList>
#include <QTextBoundaryFinder>
#include <QTextLayout>

#include "platform/textfit.h"

namespace TextDraw {

namespace {

// The slant of an italic drawn from an upright face.
constexpr double Slant = 0.2;

// Whether the font, with the faces Qt falls back to, draws the character. A character the
// font lacks is looked up through a layout of its own, once per font and device resolution:
// cutting a name with "…" measures many starts of it, each with the same characters.
bool drawable(const QFont& font, QPaintDevice* device, char32_t character) {
    if (QFontMetricsF(font, device).inFontUcs4(character))
        return true;
    static QHash<QString, bool> known;
    const QString key = QStringLiteral("%1|%2|%3")
                            .arg(font.key())
                            .arg(device ? device->logicalDpiY() : 0)
                            .arg(quint32(character));
    const auto found = known.constFind(key);
    if (found != known.constEnd())
        return *found;
    QTextLayout layout(QString::fromUcs4(&character, 1), font, device);
    layout.beginLayout();
    layout.createLine();
    layout.endLayout();
    bool drawn = true;
    for (const QGlyphRun& run : layout.glyphRuns())
        for (quint32 glyph : run.glyphIndexes())
            if (glyph == 0)
                drawn = false;
    known.insert(key, drawn);
    return drawn;
}

// The stretches of the text that an upright face draws for the font: whole characters as
// the reader sees them, so that a letter and its marks come from one face.
QList<QTextLayout::FormatRange> uprightRanges(const QFont& font, QPaintDevice* device,
                                              const QString& text) {
    // An upright font falls back to faces of every script by itself.
    if (!font.italic() || text.isEmpty())
        return {};
    QFont upright = font;
    upright.setItalic(false);
    QTextCharFormat format;
    // Only the style: the rest, the device's resolution too, comes from the layout's font.
    format.setFontItalic(false);
    QList<QTextLayout::FormatRange> out;
    QTextBoundaryFinder characters(QTextBoundaryFinder::Grapheme, text);
    qsizetype start = 0;
    for (qsizetype end = characters.toNextBoundary(); end > start;
         start = end, end = characters.toNextBoundary()) {
        bool lacking = false;
        bool found = true;
        for (char32_t c : text.mid(start, end - start).toUcs4()) {
            if (!drawable(font, device, c)) {
                lacking = true;
                found = found && drawable(upright, device, c);
            }
        }
        if (!lacking || !found)
            continue;
        if (!out.isEmpty() && out.last().start + out.last().length == start)
            out.last().length += int(end - start);
        else
            out.append({int(start), int(end - start), format});
    }
    return out;
}

void setUp(QTextLayout& layout, const QList<QTextLayout::FormatRange>& ranges,
           QTextOption::WrapMode wrap, Qt::LayoutDirection direction) {
    QTextOption option;
    option.setWrapMode(wrap);
    option.setTextDirection(direction);
    // A line starts at its left end in either direction; the caller places it.
    option.setAlignment(Qt::AlignLeft | Qt::AlignAbsolute);
    layout.setTextOption(option);
    layout.setFormats(ranges);
    layout.setCacheEnabled(true);
}

// The text on one line from the left end of its baseline, in the given direction.
void drawLine(QPainter& painter, const QPointF& baseline, const QString& text,
              Qt::LayoutDirection direction) {
    const QList<QTextLayout::FormatRange> ranges =
        uprightRanges(painter.font(), painter.device(), text);
    if (ranges.isEmpty()) {
        painter.save();
        painter.setLayoutDirection(direction);
        painter.drawText(baseline, text);
        painter.restore();
        return;
    }
    // One layout orders the faces' runs as bidi orders the whole line; each run is drawn
    // where it stands, those of the upright face slanted about the baseline.
    QTextLayout layout(text, painter.font(), painter.device());
    setUp(layout, ranges, QTextOption::NoWrap, direction);
    layout.beginLayout();
    const QTextLine line = layout.createLine();
    layout.endLayout();
    const QPointF origin(baseline.x(), baseline.y() - line.ascent());
    const auto draw = [&](int from, int length, bool upright) {
        if (length <= 0)
            return;
        for (const QGlyphRun& run : line.glyphRuns(from, length)) {
            if (!upright) {
                painter.drawGlyphRun(origin, run);
                continue;
            }
            painter.save();
            painter.translate(0, baseline.y());
            painter.shear(-Slant, 0);
            painter.translate(0, -baseline.y());
            painter.drawGlyphRun(origin, run);
            painter.restore();
        }
    };
    int from = 0;
    for (const QTextLayout::FormatRange& r : ranges) {
        draw(from, r.start - from, false);
        draw(r.start, r.length, true);
        from = r.start + r.length;
    }
    draw(from, int(text.size()) - from, false);
}

}  // namespace

Qt::LayoutDirection direction(const QString& text, Qt::LayoutDirection given) {
    if (given != Qt::LayoutDirectionAuto)
        return given;
    return text.isRightToLeft() ? Qt::RightToLeft : Qt::LeftToRight;
}

void drawText(QPainter& painter, const QPointF& baseline, const QString& text,
              Qt::LayoutDirection dir) {
    drawLine(painter, baseline, text, direction(text, dir));
}

double textWidth(const QFont& font, QPaintDevice* device, const QString& text) {
    const QList<QTextLayout::FormatRange> ranges = uprightRanges(font, device, text);
    if (ranges.isEmpty())
        return QFontMetricsF(font, device).horizontalAdvance(text);
    QTextLayout layout(text, font, device);
    setUp(layout, ranges, QTextOption::NoWrap, direction(text));
    layout.beginLayout();
    const QTextLine line = layout.createLine();
    layout.endLayout();
    return line.horizontalAdvance();
}

bool needsFallback(const QFont& font, QPaintDevice* device, const QString& text) {
    return !uprightRanges(font, device, text).isEmpty();
}

void drawText(QPainter& painter, const QRectF& box, int flags, const QString& text,
              Qt::LayoutDirection dir) {
    const QFont font = painter.font();
    QPaintDevice* device = painter.device();
    if (!needsFallback(font, device, text)) {
        painter.save();
        painter.setLayoutDirection(direction(text, dir));
        painter.drawText(box, flags | Qt::AlignAbsolute, text);
        painter.restore();
        return;
    }
    const TextFit::Width measure = [&](const QString& t) { return textWidth(font, device, t); };
    struct Line {
        QString text;
        Qt::LayoutDirection direction;  // that of its paragraph
        double width;
    };
    QList<Line> lines;
    for (const QString& paragraph : text.split(QLatin1Char('\n'))) {
        const Qt::LayoutDirection d = direction(paragraph, dir);
        const QStringList parts =
            (flags & Qt::TextWordWrap)
                ? TextFit::wrapAtWords(paragraph, box.width(), box.width(), measure)
                : QStringList{paragraph};
        for (QString part : parts) {
            while (part.endsWith(QLatin1Char(' ')))
                part.chop(1);
            lines.append({part, d, textWidth(font, device, part)});
        }
    }
    const QFontMetricsF fm(font, device);
    const double height = lines.size() * fm.lineSpacing();
    double y = box.top();
    if (flags & Qt::AlignBottom)
        y = box.bottom() - height;
    else if (flags & Qt::AlignVCenter)
        y = box.top() + (box.height() - height) / 2;
    double widest = 0;
    for (const Line& line : lines)
        widest = qMax(widest, line.width);
    // Clipped to the box as Qt clips a text that overruns it.
    const bool clip =
        !(flags & Qt::TextDontClip) && (height > box.height() || widest > box.width());
    painter.save();
    if (clip)
        painter.setClipRect(box, Qt::IntersectClip);
    for (const Line& line : lines) {
        double x = box.left();
        if (flags & Qt::AlignRight)
            x = box.right() - line.width;
        else if (flags & Qt::AlignHCenter)
            x = box.left() + (box.width() - line.width) / 2;
        drawLine(painter, QPointF(x, y + fm.ascent()), line.text, line.direction);
        y += fm.lineSpacing();
    }
    painter.restore();
}

QString elidedText(const QFont& font, QPaintDevice* device, const QString& text, double width) {
    if (!needsFallback(font, device, text))
        return QFontMetricsF(font, device).elidedText(text, Qt::ElideRight, width);
    if (textWidth(font, device, text) <= width)
        return text;
    const QString ellipsis(QChar(0x2026));
    QString cut = textWidth(font, device, ellipsis) <= width ? ellipsis : QString();
    QTextBoundaryFinder characters(QTextBoundaryFinder::Grapheme, text);
    for (qsizetype b = characters.toNextBoundary(); b > 0 && b < text.size();
         b = characters.toNextBoundary()) {
        // As Qt cuts a text: a letter that joins the next keeps its joined form.
        qsizetype last = b - 1;
        while (last > 0 && text.at(last).isMark())
            --last;
        const QChar::JoiningType joining = text.at(last).joiningType();
        const QString joiner = joining == QChar::Joining_Dual || joining == QChar::Joining_Causing
                                   ? QString(QChar(0x200d))
                                   : QString();
        const QString candidate = text.left(b) + joiner + ellipsis;
        if (textWidth(font, device, candidate) > width)
            break;
        cut = candidate;
    }
    return cut;
}

void prepare(QTextLayout& layout, const QFont& font, QPaintDevice* device,
             QTextOption::WrapMode wrap, Qt::LayoutDirection dir) {
    setUp(layout, uprightRanges(font, device, layout.text()), wrap, direction(layout.text(), dir));
}

}  // namespace TextDraw
