/*
 * Shapes the base class's exclusive buttons into one gapless row, supplies the tool button for
 * each segment and passes the user's choice on as a signal.
 */
#include "ZLVSegmentedControl.h"

#include <QGridLayout>
#include <QToolButton>

namespace {

const char* segmentPosition(int index, int count)
{
    // Tested first, since a lone segment is both first and last.
    if (count == 1)
        return "only";
    if (index == 0)
        return "first";
    return index == count - 1 ? "last" : "middle";
}

} // namespace

ZLVSegmentedControl::ZLVSegmentedControl(QWidget* parent)
    : ZLVExclusiveButtons(parent)
{
    gridLayout()->setSpacing(0);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
}

void ZLVSegmentedControl::setSegmentLabels(const QStringList& labels)
{
    // No labels give an empty 0 by 0 shape, three give one row of three.
    setShape(labels.isEmpty() ? 0 : 1, static_cast<int>(labels.size()));
    setLabels(labels);
}

QAbstractButton* ZLVSegmentedControl::makeButton(int index, int count)
{
    auto* segment = new QToolButton(this);
    segment->setToolButtonStyle(Qt::ToolButtonTextOnly);
    // Segments share the width; none is narrower than its label in the current font.
    segment->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    // Set before the button is first styled, as style sheets don't follow later property changes
    // by themselves.
    segment->setProperty("segmentPosition", segmentPosition(index, count));
    return segment;
}

void ZLVSegmentedControl::userChose(int index)
{
    emit segmentClicked(index);
}
