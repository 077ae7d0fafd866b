// A label for a name that may be longer than its room: it shows whole lines only, the last
// one ending in "…" where the name does not fit, and gives the full name as its tool tip,
// wrapped to the screen. text() and toolTip() stay the full name. Screen and paper lay the
// lines out alike, each in the name's own direction and with every character of it drawn.
#pragma once

#include <QLabel>
#include <QStringList>

class QPainter;

class NameLabel : public QLabel {
public:
    NameLabel(QWidget* parent, const char* name, Qt::Alignment alignment);

    void setName(const QString& name);
    // The lines as they are painted in the label's present size and font.
    QStringList shownLines() const;
    // Paints the lines that fit `box` in the painter's font, as measured on its device: a
    // printout cuts the name where its own font needs it.
    void paintLines(QPainter& painter, const QRectF& box) const;

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    // The lines one under the other from the box's top, each aligned in the box's width.
    void drawLines(QPainter& painter, const QRectF& box, const QStringList& lines,
                   double spacing) const;
};

namespace Ui {
// A window's centred bold name label, at its place in twips.
NameLabel* centredName(QWidget* parent, const char* name, int l, int t, int w, int h);
}  // namespace Ui
