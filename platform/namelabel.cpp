#include "platform/namelabel.h"

#include <QEvent>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QHelpEvent>
#include <QPainter>
#include <QScreen>
#include <QStyle>
#include <QTextDocument>
#include <QTextLayout>
#include <QToolTip>
#include <cmath>

#include "platform/textdraw.h"
#include "platform/textfit.h"
#include "platform/ui.h"

namespace {

// The name wrapped at word boundaries to the width, then the last line that fits takes the
// rest of the name, cut with "…" where it does not fit. Every medium measures the name as
// TextDraw draws it, faces taken in for characters the font lacks included.
QStringList fitLines(const QString& name, const QFont& font, QPaintDevice* device,
                     const QSizeF& room, double lineSpacing) {
    if (name.isEmpty())
        return {};
    const int count = qMax(1, int(std::floor(room.height() / lineSpacing + 1e-6)));
    // A pixel to spare either side: glyphs whose ink passes their advance are not cut.
    const double width = qMax(1.0, room.width() - 2);
    QTextLayout layout(name, font, device);
    TextDraw::prepare(layout, font, device, QTextOption::WrapAtWordBoundaryOrAnywhere);
    QStringList lines;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(width);
        if (lines.size() == count - 1) {
            lines << TextDraw::elidedText(font, device, name.mid(line.textStart()), width);
            break;
        }
        lines << name.mid(line.textStart(), line.textLength());
    }
    layout.endLayout();
    return lines;
}

// The tool tip's text broken into lines that fit the screen, at blanks where it has them and
// between letters where a word is wider than the screen: a long name in one line would run
// off both edges.
QString wrappedTip(const QString& tip, const QWidget* widget, const QPoint& at) {
    const QScreen* screen = QGuiApplication::screenAt(at);
    if (!screen)
        screen = widget->screen();
    const QFontMetricsF fm(QToolTip::font());
    // The tip's label keeps a frame, a margin and an indent either side, and a pixel more.
    const int frame = widget->style()->pixelMetric(QStyle::PM_ToolTipLabelFrameWidth);
    const double room =
        qMax(fm.maxWidth(), double(screen->availableGeometry().width() - 2 * (frame + 4)));
    const QString plain = TextFit::wrapAtWords(tip, room, room, [&](const QString& t) {
                              return fm.horizontalAdvance(t);
                          }).join(QLatin1Char('\n'));
    // A name that looks like markup is still shown as the letters it is.
    return Qt::mightBeRichText(plain) ? Qt::convertFromPlainText(plain, Qt::WhiteSpaceNoWrap)
                                      : plain;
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
                    fontMetrics().lineSpacing());
}

void NameLabel::paintLines(QPainter& painter, const QRectF& box) const {
    const double spacing = QFontMetricsF(painter.font(), painter.device()).lineSpacing();
    const QStringList lines =
        fitLines(text(), painter.font(), painter.device(), box.size(), spacing);
    double top = box.top();
    if (alignment() & Qt::AlignVCenter)
        top += (box.height() - lines.size() * spacing) / 2;
    drawLines(painter, QRectF(box.left(), top, box.width(), lines.size() * spacing), lines,
              spacing);
}

void NameLabel::drawLines(QPainter& painter, const QRectF& box, const QStringList& lines,
                          double spacing) const {
    // Every line in the direction of the whole name: a cut line of a right-to-left name has
    // its "…" at the left, where the reading stops.
    const Qt::LayoutDirection direction = TextDraw::direction(text());
    double y = box.top();
    for (const QString& line : lines) {
        QString shown = line;  // a wrapped line keeps the blank it broke at
        while (shown.endsWith(QLatin1Char(' ')))
            shown.chop(1);
        const QRectF row(box.left(), y, box.width(), spacing);
        const int flags = int((alignment() & Qt::AlignHorizontal_Mask) | Qt::AlignTop);
        TextDraw::drawText(painter, row, flags, shown, direction);
        y += spacing;
    }
}

bool NameLabel::event(QEvent* event) {
    if (event->type() == QEvent::ToolTip && !toolTip().isEmpty()) {
        const auto* help = static_cast<QHelpEvent*>(event);
        QToolTip::showText(help->globalPos(), wrappedTip(toolTip(), this, help->globalPos()), this);
        return true;
    }
    return QLabel::event(event);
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
    drawLines(p, QRectF(r.left(), top, r.width(), lines.size() * spacing), lines, spacing);
}

NameLabel* Ui::centredName(QWidget* parent, const char* name, int l, int t, int w, int h) {
    auto* lb = new NameLabel(parent, name, Qt::AlignCenter);
    lb->setFont(sansFont(9.75, true));
    lb->setAutoFillBackground(false);
    place(lb, l, t, w, h);
    return lb;
}
