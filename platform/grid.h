// A display-only grid of text cells, laid out in twips: rows and columns counted from 0,
// no fixed (header) rows or columns, column widths and alignment set per column, cells
// written by row and column. Nothing in it can be selected or edited.
#pragma once

#include <QColor>
#include <QString>
#include <QTableWidget>
#include <QVector>

class FlexGrid : public QTableWidget {
    Q_OBJECT

public:
    // The alignment of the value columns: right, vertically centred.
    static constexpr Qt::Alignment RightCenter = Qt::AlignRight | Qt::AlignVCenter;
    // The alignment of every other column: left, vertically centred.
    static constexpr Qt::Alignment LeftCenter = Qt::AlignLeft | Qt::AlignVCenter;
    // The width of a column that is never given one.
    static constexpr int DefaultColWidth = 960;

    FlexGrid(QWidget* parent, const QString& name);

    // Counts that include row 0 and column 0.
    void setRows(int rows);
    int rows() const { return rowCount(); }
    void setCols(int cols);
    int cols() const { return columnCount(); }

    // Column widths in twips; a width reads back as it was set.
    void setColWidth(int col, int twips);
    int colWidth(int col) const;
    void setColAlignment(int col, Qt::Alignment alignment);
    Qt::Alignment colAlignment(int col) const;
    // The height of a row in twips.
    int rowHeightTwips(int row) const;

    // The size of the whole grid in twips; the top-left corner stays where it is.
    void setWidthTwips(int twips);
    void setHeightTwips(int twips);

    void setTextMatrix(int row, int col, const QString& text);
    // The text of a cell; empty for a cell that was never written.
    QString textMatrix(int row, int col) const;
    bool isWritten(int row, int col) const;

    void setBackColor(const QColor& colour);
    QColor backColor() const;

protected:
    void wheelEvent(QWheelEvent* event) override;

private:
    void placeColumns();

    QVector<int> widths_;  // twips, per column
    QVector<Qt::Alignment> alignments_;
    int rowTwips_;
    QColor back_;
};
