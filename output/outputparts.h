// Pieces shared by the output windows: captionless frames, name labels, buttons and the
// set-up of a grid.
#pragma once

#include <QString>
#include <initializer_list>

class FlexGrid;
class QGroupBox;
class QLabel;
class QWidget;
class VbButton;

namespace OutputParts {

QGroupBox* frame(QWidget* parent, const char* name, int l, int t, int w, int h);
// A centred, bold name label with a transparent background.
QLabel* nameLabel(QWidget* parent, const char* name, int l, int t, int w, int h);
VbButton* button(QWidget* parent, const char* name, const char* caption, int l, int t, int w,
                 int h);

// Sets a grid up before any cell is written: its counts, the listed column widths (twips,
// from column 0), the right-aligned value columns, and its width; the height is row 0's
// height times the row count. A width of 0 takes the sum of the widths read back.
void setUpGrid(FlexGrid* grid, int rows, int cols, std::initializer_list<int> widths,
               std::initializer_list<int> rightColumns, int widthTwips = 0);

// The window's own background colour.
void takeWindowBackground(FlexGrid* grid, const QWidget* window);

}  // namespace OutputParts
