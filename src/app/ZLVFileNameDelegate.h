#pragma once

#include <QStyledItemDelegate>

// The recording list's file names, cut at their start where the column is too narrow. The rows of
// one card (and of one trip) share the name's start, the kind and the date; what tells them apart
// is its end, the time and the camera, which stays in sight.
class ZLVFileNameDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override;
};
