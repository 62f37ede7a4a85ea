/*
 * Paints a table cell in one pass: selection fill first, then the display text in the palette
 * colour that fits the cell's state.
 */
#include "ZLVDriveRecordCellDelegate.h"

#include <QPainter>

namespace {
// Room between the text and the cell's edges, as the style leaves it.
constexpr int kTextMargin = 3;
} // namespace

void ZLVDriveRecordCellDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                       const QModelIndex& index) const
{
    // A disabled cell counts as disabled even in the active window, so the fill and the text take
    // their colours from the same group.
    const QPalette::ColorGroup group = !(option.state & QStyle::State_Enabled) ? QPalette::Disabled
                                       : (option.state & QStyle::State_Active) ? QPalette::Active
                                                                                : QPalette::Inactive;
    const bool selected = option.state & QStyle::State_Selected;
    if (selected)
        painter->fillRect(option.rect, option.palette.brush(group, QPalette::Highlight));
    // The view hands the same painter from cell to cell, so the font and pen set here must not
    // leak.
    painter->save();
    painter->setFont(option.font);
    painter->setPen(option.palette.color(group, selected ? QPalette::HighlightedText : QPalette::Text));
    const auto alignment = index.data(Qt::TextAlignmentRole).value<Qt::Alignment>();
    painter->drawText(option.rect.adjusted(kTextMargin, 0, -kTextMargin, 0), static_cast<int>(alignment),
                      index.data(Qt::DisplayRole).toString());
    painter->restore();
}
