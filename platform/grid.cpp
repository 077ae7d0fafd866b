/*
 * FlexGrid keeps each column's width in twips and its alignment in its own vectors, and turns the
 * widths into pixel column edges through placeColumns whenever they change. The row height is
 * worked out once, from the font the grid has when it is built, and every row gets it. Cells are
 * created on their first write and take their column's alignment. Headers, scroll bars, selection,
 * editing, focus and wheel scrolling are all turned off, so the grid only shows what is written
 * into it.
 */
#include "platform/grid.h"

#include <QFontMetrics>
#include <QGuiApplication>
#include <QHeaderView>
#include <QPalette>
#include <QScreen>
#include <QWheelEvent>
#include <cmath>

#include "platform/ui.h"

namespace {

// Falls back to 96 dots per inch when there is no primary screen.
double dpi()
{
    const QScreen* s = QGuiApplication::primaryScreen();
    return s ? s->logicalDotsPerInch() : 96.0;
}

// A row is 225 twips, as the layouts were drawn for, or a line of the cell font with a
// pixel above and below it when that is taller.
int rowHeightFor(const QFont& font)
{
    const int needed = QFontMetrics(font).height() + 2;
    if (Ui::px(225) >= needed)
        return 225;
    // With a 20-pixel line at 96 dpi this gives 20 × 1440 / 96 = 300 twips; rounding up keeps the
    // row from coming out a pixel short.
    return int(std::ceil(needed * 1440.0 / dpi()));
}

}  // namespace

FlexGrid::FlexGrid(QWidget* parent, const QString& name) : QTableWidget(parent)
{
    setObjectName(name);
    horizontalHeader()->hide();
    verticalHeader()->hide();
    horizontalHeader()->setMinimumSectionSize(0);
    verticalHeader()->setMinimumSectionSize(0);
    horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    horizontalHeader()->setDefaultSectionSize(Ui::px(DefaultColWidth));
    // Only the font at construction counts: a font set later leaves the row height as it is.
    rowTwips_ = rowHeightFor(font());
    verticalHeader()->setDefaultSectionSize(Ui::px(rowTwips_));

    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionMode(QAbstractItemView::NoSelection);
    setFocusPolicy(Qt::NoFocus);
    setAutoScroll(false);
    setTabKeyNavigation(false);
    setWordWrap(false);
    // A text too long for its cell is cut at the cell's edge, not shortened with dots.
    setTextElideMode(Qt::ElideNone);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setFrameShape(QFrame::NoFrame);
    setRowCount(0);
    setColumnCount(0);
    // Kept apart from the palette so that backColor reads back exactly what was set.
    back_ = palette().color(QPalette::Base);
}

void FlexGrid::setRows(int rows)
{
    setRowCount(rows);
    // Every row gets the height again, old rows as well as new ones.
    for (int r = 0; r < rows; ++r)
        setRowHeight(r, Ui::px(rowTwips_));
}

void FlexGrid::setCols(int cols)
{
    const int old = columnCount();
    setColumnCount(cols);
    widths_.resize(cols);
    alignments_.resize(cols);
    // Only columns added now get the defaults; existing columns keep their width and alignment,
    // and shrinking drops the settings of the columns removed.
    for (int c = old; c < cols; ++c) {
        widths_[c] = DefaultColWidth;
        alignments_[c] = LeftCenter;
    }
    placeColumns();
}

void FlexGrid::setColWidth(int col, int twips)
{
    if (col < 0 || col >= columnCount())
        return;
    widths_[col] = twips;
    placeColumns();
}

void FlexGrid::placeColumns()
{
    // Each column edge is rounded from its place in twips, so the columns add up to the
    // grid's width in pixels as they do in twips.
    int left = 0, leftPx = 0;
    for (int c = 0; c < widths_.size(); ++c) {
        left += widths_[c];
        const int rightPx = Ui::px(left);
        setColumnWidth(c, rightPx - leftPx);
        leftPx = rightPx;
    }
}

int FlexGrid::colWidth(int col) const
{
    // Out of range reads 0, not the default width.
    return col >= 0 && col < widths_.size() ? widths_[col] : 0;
}

void FlexGrid::setColAlignment(int col, Qt::Alignment alignment)
{
    if (col < 0 || col >= columnCount())
        return;
    alignments_[col] = alignment;
    // Unwritten cells are skipped; they take the alignment when setTextMatrix first writes them.
    for (int r = 0; r < rowCount(); ++r) {
        if (QTableWidgetItem* it = item(r, col))
            it->setTextAlignment(alignment);
    }
}

Qt::Alignment FlexGrid::colAlignment(int col) const
{
    return col >= 0 && col < alignments_.size() ? alignments_[col] : LeftCenter;
}

int FlexGrid::rowHeightTwips(int row) const
{
    if (row < 0 || row >= rowCount())
        return 0;
    // Every row has the same height; a row out of range has 0.
    return rowTwips_;
}

void FlexGrid::setWidthTwips(int twips)
{
    // The height in pixels is kept as it is.
    resize(Ui::px(twips), height());
}

void FlexGrid::setHeightTwips(int twips)
{
    resize(width(), Ui::px(twips));
}

void FlexGrid::setTextMatrix(int row, int col, const QString& text)
{
    if (row < 0 || row >= rowCount() || col < 0 || col >= columnCount())
        return;
    QTableWidgetItem* it = item(row, col);
    if (!it) {
        it = new QTableWidgetItem;
        // Enabled only, so the cell can be neither selected nor edited.
        it->setFlags(Qt::ItemIsEnabled);
        setItem(row, col, it);
    }
    // Set on every write, so the cell always follows its column's current alignment.
    it->setTextAlignment(alignments_[col]);
    it->setText(text);
}

QString FlexGrid::textMatrix(int row, int col) const
{
    const QTableWidgetItem* it = item(row, col);
    return it ? it->text() : QString();
}

bool FlexGrid::isWritten(int row, int col) const
{
    // A cell written with an empty text still counts as written.
    return item(row, col) != nullptr;
}

void FlexGrid::setBackColor(const QColor& colour)
{
    back_ = colour;
    QPalette p = palette();
    p.setColor(QPalette::Base, colour);
    // Window as well as Base, so the area past the last row and column takes the colour too.
    p.setColor(QPalette::Window, colour);
    setPalette(p);
}

QColor FlexGrid::backColor() const
{
    return back_;
}

void FlexGrid::wheelEvent(QWheelEvent* event)
{
    // The grid always shows the same cells.
    event->ignore();
}
