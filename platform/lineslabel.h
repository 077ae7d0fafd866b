// A label for the texts of the database dialogs, whose lines are joined with CR LF, LF CR or
// both in one text. The label keeps its text exactly as written and shows each of those pairs
// (and a lone CR or LF) as one line break.
#pragma once

#include <QLabel>

class LinesLabel;

namespace Ui {
// A lines label with its text, at its place in twips.
LinesLabel* linesLabel(QWidget* parent, const char* name, const QString& text, int l, int t, int w,
                       int h, Qt::Alignment alignment = Qt::AlignHCenter);
}  // namespace Ui

class LinesLabel : public QLabel {
    Q_OBJECT

public:
    LinesLabel(QWidget* parent, const char* name, Qt::Alignment alignment);

    // The text as it is shown: every break pair made one LF.
    static QString shownText(const QString& text);

protected:
    void paintEvent(QPaintEvent* event) override;
};
