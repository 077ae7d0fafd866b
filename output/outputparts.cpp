#include "output/outputparts.h"

#include <QGroupBox>
#include <QLabel>
#include <QPalette>

#include "core/grid.h"
#include "core/ui.h"

namespace OutputParts {

QGroupBox* frame(QWidget* parent, const char* name, int l, int t, int w, int h)
{
    auto* f = new QGroupBox(parent);
    f->setObjectName(QString::fromLatin1(name));
    Ui::place(f, l, t, w, h);
    return f;
}

QLabel* nameLabel(QWidget* parent, const char* name, int l, int t, int w, int h)
{
    auto* lb = new QLabel(parent);
    lb->setObjectName(QString::fromLatin1(name));
    lb->setAlignment(Qt::AlignCenter);
    lb->setFont(Ui::sansFont(9.75, true));
    lb->setAutoFillBackground(false);
    lb->setTextFormat(Qt::PlainText);
    Ui::place(lb, l, t, w, h);
    return lb;
}

VbButton* button(QWidget* parent, const char* name, const char* caption, int l, int t, int w, int h)
{
    auto* b = new VbButton(parent, QString::fromLatin1(name), QString::fromLatin1(caption));
    b->setFont(Ui::sansFont(8.25, true));
    Ui::place(b, l, t, w, h);
    return b;
}

void setUpGrid(FlexGrid* grid, int rows, int cols, std::initializer_list<int> widths,
               std::initializer_list<int> rightColumns, int widthTwips)
{
    grid->setRows(rows);
    grid->setCols(cols);
    int col = 0;
    for (int w : widths)
        grid->setColWidth(col++, w);
    for (int c : rightColumns)
        grid->setColAlignment(c, FlexGrid::RightCenter);
    if (widthTwips == 0) {
        for (int c = 0; c < int(widths.size()); ++c)
            widthTwips += grid->colWidth(c);
    }
    grid->setWidthTwips(widthTwips);
    grid->setHeightTwips(grid->rowHeightTwips(0) * grid->rows());
}

void takeWindowBackground(FlexGrid* grid, const QWidget* window)
{
    grid->setBackColor(window->palette().color(QPalette::Window));
}

}  // namespace OutputParts
