/*
 * Sets up and colours the grids of the output windows. setUpGrid must run before any cell is
 * written, because it sets the row and column counts that the cell writes depend on.
 */
#include "output/outputparts.h"

#include <QPalette>

#include "platform/grid.h"
#include "platform/ui.h"

namespace OutputParts {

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
    // For example, widths {4000, 1000, 500} with 0 give 5500. The widths are read back from the
    // grid rather than summed from the list, so any rounding the grid applies is counted.
    if (widthTwips == 0) {
        for (int c = 0; c < int(widths.size()); ++c)
            widthTwips += grid->colWidth(c);
    }
    grid->setWidthTwips(widthTwips);
    // The height assumes every row is as tall as row 0.
    grid->setHeightTwips(grid->rowHeightTwips(0) * grid->rows());
}

void takeWindowBackground(FlexGrid* grid, const QWidget* window)
{
    grid->setBackColor(window->palette().color(QPalette::Window));
}

}  // namespace OutputParts
