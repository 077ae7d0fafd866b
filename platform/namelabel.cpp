#include "platform/namelabel.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QTextLayout>
#include <cmath>

#include "platform/printing.h"
#include "platform/textfit.h"
#include "platform/ui.h"

namespace {

// The name wrapped at word boundaries to the width, then the last line that fits takes the
// rest of the name, cut with "…" where it does not fit. On paper a name that needs faces
// other than the font's own is measured as the printer draws it.
QStringList fitLines(const QString& name, const QFont& font, QPaintDevice* device,
                     const QSizeF& room, double lineSpacing, bool paper) {
    if (name.isEmpty())
        return {};
    const QFontMetricsF fm(font, device);
    const int count = qMax(1, int(std::floor(room.height() / lineSpacing + 1e-6)));
    // A pixel to spare either side: glyphs whose ink passes their advance are not cut.
    const double width = qMax(1.0, room.width() - 2);
    if (paper && Printing::needsFallback(font, device, name)) {
        const QStringList wrapped = TextFit::wrapAtWords(name, width, width, [&](const QString& t) {
            return Printing::textWidth(font, device, t);
        });
        QStringList lines = wrapped.mid(0, count - 1);
        // The last line takes the rest of the name from where the lines above end.
        qsizetype end = 0;
        for (const QString& line : lines)
            end = name.indexOf(line, end) + line.size();
        if (wrapped.size() >= count)
            lines << Printing::elidedText(font, device, name.mid(end).trimmed(), width);
        return lines;
    }
    QTextLayout layout(name, font, device);
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    QStringList lines;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(width);
        if (lines.size() == count - 1) {
            lines << fm.elidedText(name.mid(line.textStart()), Qt::ElideRight, width);
            break;
        }
        lines << name.mid(line.textStart(), line.textLength());
    }
    layout.endLayout();
    return lines;
}

}  // namespace

NameLabel::NameLabel(QWidget* parent, const char* name, Qt::Alignment alignment) : QLabel(parent) {
    setObjectName(QString::fromLatin1(name));
    setAlignment(alignment);
    setTextFormat(Qt::PlainText);
}

void NameLabel::setName(const QString& name) {
    setText(name);
    setToolTip(name);
    update();
}

QStringList NameLabel::shownLines() const {
    // On screen the lines stand on whole pixels.
    return fitLines(text(), font(), const_cast<NameLabel*>(this), contentsRect().size(),
                    fontMetrics().lineSpacing(), false);
}

void NameLabel::paintLines(QPainter& painter, const QRectF& box) const {
    const double spacing = QFontMetricsF(painter.font(), painter.device()).lineSpacing();
    const QStringList lines =
        fitLines(text(), painter.font(), painter.device(), box.size(), spacing, true);
    double top = box.top();
    if (alignment() & Qt::AlignVCenter)
        top += (box.height() - lines.size() * spacing) / 2;
    drawLines(painter, QRectF(box.left(), top, box.width(), lines.size() * spacing), lines, spacing,
              true);
}

void NameLabel::drawLines(QPainter& painter, const QRectF& box, const QStringList& lines,
                          double spacing, bool paper) const {
    double y = box.top();
    for (const QString& line : lines) {
        QString shown = line;  // a wrapped line keeps the blank it broke at
        while (shown.endsWith(QLatin1Char(' ')))
            shown.chop(1);
        const QRectF row(box.left(), y, box.width(), spacing);
        const int flags = int((alignment() & Qt::AlignHorizontal_Mask) | Qt::AlignTop);
        if (paper)
            Printing::drawText(painter, row, flags, shown);
        else
            painter.drawText(row, flags, shown);
        y += spacing;
    }
}

void NameLabel::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setFont(font());
    p.setPen(palette().color(foregroundRole()));
    const QRect r = contentsRect();
    const int spacing = fontMetrics().lineSpacing();
    const QStringList lines = shownLines();
    // Centred on a whole pixel, as the lines are spaced.
    int top = r.top();
    if (alignment() & Qt::AlignVCenter)
        top += (r.height() - int(lines.size()) * spacing) / 2;
    drawLines(p, QRectF(r.left(), top, r.width(), lines.size() * spacing), lines, spacing, false);
}

NameLabel* Ui::centredName(QWidget* parent, const char* name, int l, int t, int w, int h) {
    auto* lb = new NameLabel(parent, name, Qt::AlignCenter);
    lb->setFont(sansFont(9.75, true));
    lb->setAutoFillBackground(false);
    place(lb, l, t, w, h);
    return lb;
}
