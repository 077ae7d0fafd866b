#include "output/outputparts.h"

#include <QGroupBox>
#include <QLabel>
#include <QPalette>

#include "platform/grid.h"
#include "platform/ui.h"

namespace OutputParts {

QGroupBox* frame(QWidget* parent, const char* name, int l, int t, int w, int h)
{
    return Ui::frame(parent, name, QString(), l, t, w, h);
}

QLabel* nameLabel(QWidget* parent, const char* name, int l, int t, int w, int h)
{
    QLabel* lb = Ui::label(parent, name, QString(), l, t, w, h);
    lb->setAlignment(Qt::AlignCenter);
    lb->setFont(Ui::sansFont(9.75, true));
    lb->setAutoFillBackground(false);
    lb->setTextFormat(Qt::PlainText);
    return lb;
}

VbButton* button(QWidget* parent, const char* name, const char* caption, int l, int t, int w, int h)
{
    VbButton* b = Ui::button(parent, name, QString::fromLatin1(caption), l, t, w, h);
    b->setFont(Ui::sansFont(8.25, true));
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
