#pragma once

#include "ZLVExclusiveButtons.h"

// Rows x columns of exclusive radio buttons, for a choice that is a place in a grid (the corner of
// a picture in picture). One tab stop; the arrow keys move the choice between neighbouring cells,
// Home and End to the first and the last cell, Space and Enter choose the focused cell.
class ZLVRadioGrid : public ZLVExclusiveButtons {
    Q_OBJECT
public:
    explicit ZLVRadioGrid(QWidget* parent = nullptr);

    // A shape with no row or no column has no cells. The choice is kept while it is still inside.
    void setGrid(int rows, int columns);
    int rowCount() const { return rows(); }
    int columnCount() const { return columns(); }

    // Titles row-major; cells without one are untitled. Each cell's tool tip and accessible name
    // become its title again.
    void setCellTitles(const QStringList& titles) { setLabels(titles); }
    QString cellTitle(int row, int column) const { return label(cellIndex(row, column)); }

    // -1 for both while no cell is chosen.
    int selectedRow() const;
    int selectedColumn() const;
    // Never emits cellSelected; a cell outside the grid clears the choice.
    void setSelectedCell(int row, int column) { select(cellIndex(row, column)); }

    void setCellToolTip(int row, int column, const QString& text);
    void setCellAccessibleName(int row, int column, const QString& text);

signals:
    // The user chose the cell with the mouse or the keyboard; selectedRow() and selectedColumn()
    // already name it.
    void cellSelected(int row, int column);

protected:
    QAbstractButton* makeButton(int index, int count) override;
    void userChose(int index) override;

private:
    // The row-major index of a cell, -1 outside the grid.
    int cellIndex(int row, int column) const;
};
