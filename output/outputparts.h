// Pieces shared by the output windows: the set-up of a grid.
#pragma once

#include <QString>
#include <initializer_list>

class FlexGrid;
class QWidget;

namespace OutputParts {

// Sets a grid up before any cell is written: its counts, the listed column widths (twips,
// from column 0), the right-aligned value columns, and its width; the height is row 0's
// height times the row count. A width of 0 takes the sum of the widths read back.
void setUpGrid(FlexGrid* grid, int rows, int cols, std::initializer_list<int> widths,
               std::initializer_list<int> rightColumns, int widthTwips = 0);

// The window's own background colour.
void takeWindowBackground(FlexGrid* grid, const QWidget* window);

}  // namespace OutputParts
