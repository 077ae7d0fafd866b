// A label for a name that may be longer than its room: it shows whole lines only, the last
// one ending in "…" where the name does not fit, and gives the full name as its tool tip.
// text() stays the full name.
#pragma once

#include <QLabel>
#include <QStringList>

class NameLabel : public QLabel {
public:
    NameLabel(QWidget* parent, const char* name, Qt::Alignment alignment);

    void setName(const QString& name);
    // The lines as they are painted in the label's present size and font.
    QStringList shownLines() const;

protected:
    void paintEvent(QPaintEvent* event) override;
};
