/*
 * Translates between cells given as row and column and the row-major indices of the base class,
 * which does the selecting; a choice the base reports to userChose() goes out as cellSelected().
 */
#include "ZLVRadioGrid.h"

#include <QRadioButton>

ZLVRadioGrid::ZLVRadioGrid(QWidget* parent)
    : ZLVExclusiveButtons(parent)
{
}

void ZLVRadioGrid::setGrid(int rows, int columns)
{
    setShape(rows, columns);
}

int ZLVRadioGrid::selectedRow() const
{
    // The test also guards the division: a grid without columns has no buttons, and its index is
    // then -1.
    return selectedIndex() < 0 ? -1 : selectedIndex() / columns();
}

int ZLVRadioGrid::selectedColumn() const
{
    return selectedIndex() < 0 ? -1 : selectedIndex() % columns();
}

void ZLVRadioGrid::setCellToolTip(int row, int column, const QString& text)
{
    setButtonToolTip(cellIndex(row, column), text);
}

void ZLVRadioGrid::setCellAccessibleName(int row, int column, const QString& text)
{
    setButtonAccessibleName(cellIndex(row, column), text);
}

QAbstractButton* ZLVRadioGrid::makeButton(int, int)
{
    auto* cell = new QRadioButton(this);
    // The grid keeps the cells exclusive, across rows as well as along them.
    cell->setAutoExclusive(false);
    return cell;
}

void ZLVRadioGrid::userChose(int index)
{
    emit cellSelected(index / columns(), index % columns());
}

int ZLVRadioGrid::cellIndex(int row, int column) const
{
    const bool inside = row >= 0 && row < rows() && column >= 0 && column < columns();
    // With 2 rows of 3, row 1 and column 2 give 1 * 3 + 2 = 5. Row 0 and column 3 give -1;
    // unchecked they would name the first cell of row 1.
    return inside ? row * columns() + column : -1;
}
