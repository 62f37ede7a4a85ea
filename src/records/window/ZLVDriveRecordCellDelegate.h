#pragma once

#include <QStyledItemDelegate>

// Draws a drive-record cell as plain text over the row's selection colour, in the colours of the
// view's palette (which the style sheet sets). The style's own item drawing lays out every cell
// as a text layout with icon, check and focus parts; these cells are short numbers, and drawn
// plainly the table repaints in under half the time while the user scrolls.
class ZLVDriveRecordCellDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
};
