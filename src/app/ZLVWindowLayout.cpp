/*
 * Computes the window's areas from the content size alone, with fixed heights and a fixed right
 * column; the video and the media list take the space that is left. Sizes that would turn negative
 * are held at zero. Rectangles a mode does not set keep their empty default.
 */
#include "ZLVWindowLayout.h"

#include <algorithm>

namespace {

// The next area of a column, `gap` below the one above it.
QRect below(const QRect& above, int gap, int height, int width)
{
    // QRect::bottom() is the last row inside the rectangle, hence the added 1.
    return QRect(0, above.bottom() + 1 + gap, width, height);
}

} // namespace

ZLVWindowLayout ZLVWindowLayout::arrange(QSize content, bool fullScreen)
{
    ZLVWindowLayout layout;
    const int width = content.width();
    const int height = content.height();

    if (fullScreen) {
        layout.body = QRect(0, 0, width, height);
        // For 1920x1080 the left area is 1078 high, the video 1042, and the bar fills the 36 rows
        // from y 1042.
        layout.bodyLeft = QRect(0, 0, width, std::max(0, height - kFullScreenBottomMargin));
        const int leftHeight = layout.bodyLeft.height();
        layout.video = QRect(0, 0, width, std::max(0, leftHeight - kFullScreenBarHeight));
        layout.mediaControlForFullScreen = QRect(0, layout.video.height(),
                                                 std::max(0, width - kFullScreenBarRightMargin), kFullScreenBarHeight);
        return layout;
    }

    layout.head = QRect(0, 0, width, kHeadHeight);
    layout.body = QRect(0, kHeadHeight, width, std::max(0, height - kHeadHeight));

    const int columnHeight = std::max(0, layout.body.height() - kBodyBottomMargin);
    const int leftWidth = std::max(0, width - 3 * kColumnGap - kRightColumnWidth);
    layout.bodyLeft = QRect(kColumnGap, 0, leftWidth, columnHeight);
    layout.bodyRight = QRect(kColumnGap + leftWidth + kColumnGap, 0, kRightColumnWidth, columnHeight);

    // At the minimum 1020x640 the columns are 582 high and the left one 656 wide; the video gets
    // 372, the next areas start at y 376 and 510, and the last ends at 582.
    const int videoHeight = std::max(0, columnHeight - kLeftColumnGap - kGsensorHeight - kLeftColumnGap - kMediaControlHeight);
    layout.video = QRect(0, 0, leftWidth, videoHeight);
    layout.gsensor = below(layout.video, kLeftColumnGap, kGsensorHeight, leftWidth);
    layout.mediaControl = below(layout.gsensor, kLeftColumnGap, kMediaControlHeight, leftWidth);

    layout.sideButtons = QRect(0, 0, kRightColumnWidth, kSideButtonHeight);
    // With the same 582, the list gets 300 between the buttons and the second video.
    const int listHeight = std::max(0, columnHeight - kSideButtonHeight - kSubVideoHeight);
    layout.mediaList = below(layout.sideButtons, 0, listHeight, kRightColumnWidth);
    layout.subVideo = below(layout.mediaList, 0, kSubVideoHeight, kRightColumnWidth);

    layout.mapTop = QRect(0, 0, kRightColumnWidth, std::max(0, listHeight - kMapBottomHeight));
    layout.mapBottom = below(layout.mapTop, 0, kMapBottomHeight, kRightColumnWidth);
    return layout;
}
