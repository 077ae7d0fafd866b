#include "platform/printing.h"

#include <QFontMetricsF>
#include <QGlyphRun>
#include <QList>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>
#include <QStringList>
#include <QTextBoundaryFinder>
#include <QTextLayout>

#include "platform/textfit.h"

namespace Printing {

namespace {
Handler handler;
}  // namespace

bool print(const QString& documentName, const Job& job) {
    if (handler)
        return handler(documentName, job);
    const QPrinterInfo info = QPrinterInfo::defaultPrinter();
    if (info.isNull())
        return false;
    QPrinter printer(info, QPrinter::HighResolution);
    printer.setDocName(documentName);
    if (!printer.isValid())
        return false;
    job(printer);
    return true;
}

void setHandler(Handler h) {
    handler = std::move(h);
}

namespace {

// The slant of an italic drawn from an upright face.
constexpr double Slant = 0.2;

// Whether the font, with the faces Qt falls back to, draws the character.
bool drawable(const QFont& font, QPaintDevice* device, const QString& character) {
    if (QFontMetricsF(font, device).inFontUcs4(character.toUcs4().value(0)))
        return true;
    QTextLayout layout(character, font, device);
    layout.beginLayout();
    layout.createLine();
    layout.endLayout();
    for (const QGlyphRun& run : layout.glyphRuns())
        for (quint32 glyph : run.glyphIndexes())
            if (glyph == 0)
                return false;
    return true;
}

struct Run {
    QString text;
    bool upright;  // drawn from an upright face, slanted
};

// The text in runs of the font's own faces and of upright ones for what they lack.
QList<Run> runs(const QFont& font, QPaintDevice* device, const QString& text) {
    // An upright font falls back to faces of every script by itself.
    if (!font.italic())
        return {{text, false}};
    QList<Run> out;
    QFont upright = font;
    upright.setItalic(false);
    for (qsizetype i = 0; i < text.size();) {
        const qsizetype n = text.at(i).isHighSurrogate() && i + 1 < text.size() ? 2 : 1;
        const QString c = text.mid(i, n);
        const bool lacking = !drawable(font, device, c) && drawable(upright, device, c);
        if (out.isEmpty() || out.last().upright != lacking)
            out.append({QString(), lacking});
        out.last().text += c;
        i += n;
    }
    // Blanks between two upright runs join them: words of a right-to-left script stay one
    // run, which Qt orders as it would the whole text.
    for (qsizetype i = 1; i + 1 < out.size();) {
        if (out[i - 1].upright && !out[i].upright && out[i + 1].upright &&
            out[i].text.trimmed().isEmpty()) {
            out[i - 1].text += out[i].text + out[i + 1].text;
            out.remove(i, 2);
        } else {
            ++i;
        }
    }
    return out;
}

}  // namespace

void drawText(QPainter& painter, const QPointF& baseline, const QString& text) {
    const QFont font = painter.font();
    QPaintDevice* device = painter.device();
    const QList<Run> parts = runs(font, device, text);
    if (parts.size() <= 1 && (parts.isEmpty() || !parts.first().upright)) {
        painter.drawText(baseline, text);
        return;
    }
    QFont upright = font;
    upright.setItalic(false);
    double x = baseline.x();
    for (const Run& r : parts) {
        if (!r.upright) {
            painter.drawText(QPointF(x, baseline.y()), r.text);
            x += QFontMetricsF(font, device).horizontalAdvance(r.text);
            continue;
        }
        painter.save();
        painter.setFont(upright);
        painter.translate(x, baseline.y());
        painter.shear(-Slant, 0);
        painter.drawText(QPointF(0, 0), r.text);
        painter.restore();
        x += QFontMetricsF(upright, device).horizontalAdvance(r.text);
    }
}

double textWidth(const QFont& font, QPaintDevice* device, const QString& text) {
    QFont upright = font;
    upright.setItalic(false);
    double width = 0;
    for (const Run& r : runs(font, device, text))
        width += QFontMetricsF(r.upright ? upright : font, device).horizontalAdvance(r.text);
    return width;
}

bool needsFallback(const QFont& font, QPaintDevice* device, const QString& text) {
    for (const Run& r : runs(font, device, text))
        if (r.upright)
            return true;
    return false;
}

void drawText(QPainter& painter, const QRectF& box, int flags, const QString& text) {
    const QFont font = painter.font();
    QPaintDevice* device = painter.device();
    if (!needsFallback(font, device, text)) {
        painter.drawText(box, flags, text);
        return;
    }
    const TextFit::Width measure = [&](const QString& t) { return textWidth(font, device, t); };
    QStringList lines;
    for (const QString& paragraph : text.split(QLatin1Char('\n'))) {
        if (flags & Qt::TextWordWrap)
            lines << TextFit::wrapAtWords(paragraph, box.width(), box.width(), measure);
        else
            lines << paragraph;
    }
    const QFontMetricsF fm(font, device);
    const double height = lines.size() * fm.lineSpacing();
    double y = box.top();
    if (flags & Qt::AlignBottom)
        y = box.bottom() - height;
    else if (flags & Qt::AlignVCenter)
        y = box.top() + (box.height() - height) / 2;
    QList<double> widths;
    double widest = 0;
    for (QString& line : lines) {
        while (line.endsWith(QLatin1Char(' ')))
            line.chop(1);
        widths << textWidth(font, device, line);
        widest = qMax(widest, widths.last());
    }
    // Clipped to the box as Qt clips a text that overruns it.
    const bool clip =
        !(flags & Qt::TextDontClip) && (height > box.height() || widest > box.width());
    painter.save();
    if (clip)
        painter.setClipRect(box, Qt::IntersectClip);
    for (qsizetype i = 0; i < lines.size(); ++i) {
        double x = box.left();
        if (flags & Qt::AlignRight)
            x = box.right() - widths[i];
        else if (flags & Qt::AlignHCenter)
            x = box.left() + (box.width() - widths[i]) / 2;
        drawText(painter, QPointF(x, y + fm.ascent()), lines[i]);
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
        const QString candidate = text.left(b) + ellipsis;
        if (textWidth(font, device, candidate) > width)
            break;
        cut = candidate;
    }
    return cut;
}

}  // namespace Printing
