#include "platform/namelabel.h"

#include <QFontMetrics>
#include <QPainter>
#include <QTextLayout>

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
    const QString name = text();
    const QFontMetrics fm(font());
    const int width = contentsRect().width();
    const int room = qMax(1, contentsRect().height() / fm.lineSpacing());
    if (name.isEmpty())
        return {};
    // Wrapped at word boundaries to the label's width, then the last line that fits takes
    // the rest of the name, cut with "…" where it does not fit.
    QTextLayout layout(name, font());
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    QStringList lines;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(width);
        if (lines.size() == room - 1) {
            lines << fm.elidedText(name.mid(line.textStart()), Qt::ElideRight, width);
            break;
        }
        lines << name.mid(line.textStart(), line.textLength());
    }
    layout.endLayout();
    return lines;
}

void NameLabel::paintEvent(QPaintEvent*) {
    QPainter p(this);
    const QRect r = contentsRect();
    const QFontMetrics fm(font());
    const QStringList lines = shownLines();
    int y = r.top();
    if (alignment() & Qt::AlignVCenter)
        y += (r.height() - int(lines.size()) * fm.lineSpacing()) / 2;
    for (const QString& line : lines) {
        QString shown = line;  // a wrapped line keeps the blank it broke at
        while (shown.endsWith(QLatin1Char(' ')))
            shown.chop(1);
        p.drawText(QRect(r.left(), y, r.width(), fm.lineSpacing()),
                   int((alignment() & Qt::AlignHorizontal_Mask) | Qt::AlignTop), shown);
        y += fm.lineSpacing();
    }
}
