/*
 * LinesLabel keeps its text exactly as set, and paints it through shownText, which turns every CR,
 * LF, CR LF or LF CR into a single LF. Ui::linesLabel builds one, sets its text and places it in
 * twips.
 */
#include "platform/lineslabel.h"

#include <QPainter>
#include <QStyle>
#include <QStyleOption>

#include "platform/ui.h"

LinesLabel::LinesLabel(QWidget* parent, const char* name, Qt::Alignment alignment)
    : QLabel(parent) {
    setObjectName(QString::fromLatin1(name));
    // Top alignment is always added to whatever horizontal alignment is asked for.
    setAlignment(alignment | Qt::AlignTop);
    setWordWrap(true);
    setTextFormat(Qt::PlainText);
}

QString LinesLabel::shownText(const QString& text) {
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c != u'\r' && c != u'\n') {
            out += c;
            continue;
        }
        out += u'\n';
        // The other half of a pair belongs to the same break.
        if (i + 1 < text.size()) {
            const QChar d = text.at(i + 1);
            // For "a\r\n\r\nb" each CR LF is one break, giving "a\n\nb"; "\n\n" stays two breaks,
            // since a pair needs two different characters.
            if ((d == u'\r' || d == u'\n') && d != c)
                ++i;
        }
    }
    return out;
}

void LinesLabel::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    QStyleOption opt;
    opt.initFrom(this);
    int flags = int(QStyle::visualAlignment(layoutDirection(), alignment()));
    if (wordWrap())
        flags |= Qt::TextWordWrap;
    // The converted text is drawn here instead of by QLabel's own painting, so text() still
    // returns the original breaks.
    style()->drawItemText(&painter, contentsRect(), flags, opt.palette, isEnabled(),
                          shownText(text()), foregroundRole());
}

LinesLabel* Ui::linesLabel(QWidget* parent, const char* name, const QString& text, int l, int t,
                           int w, int h, Qt::Alignment alignment) {
    auto* lb = new LinesLabel(parent, name, alignment);
    lb->setText(text);
    place(lb, l, t, w, h);
    return lb;
}
