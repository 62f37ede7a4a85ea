/*
 * Sets left-side eliding after the base class has filled the option.
 */
#include "ZLVFileNameDelegate.h"

void ZLVFileNameDelegate::initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const
{
    QStyledItemDelegate::initStyleOption(option, index);
    option->textElideMode = Qt::ElideLeft;
}
