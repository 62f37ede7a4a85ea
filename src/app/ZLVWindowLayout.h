#pragma once

#include <QRect>
#include <QSize>

// Where every area of the main window goes, for one content size and mode. Each rectangle is in
// the coordinates of its parent area: head and body in the window's content, the columns in the
// body, the left column's areas in the left column, the right column's areas in the right column.
// An area that the mode leaves out of the arrangement has an empty rectangle.
struct ZLVWindowLayout {
    static constexpr QSize kMinWindowSize{1020, 640};
    static constexpr int kHeadHeight = 50;
    static constexpr int kColumnGap = 10;
    static constexpr int kRightColumnWidth = 334;
    static constexpr int kBodyBottomMargin = 8;
    static constexpr int kFullScreenBottomMargin = 2;
    static constexpr int kLeftColumnGap = 4;
    static constexpr int kGsensorHeight = 130;
    static constexpr int kMediaControlHeight = 72;
    static constexpr int kFullScreenBarHeight = 36;
    static constexpr int kFullScreenBarRightMargin = 2;
    static constexpr int kSideButtonHeight = 32;
    static constexpr int kSubVideoHeight = 250;
    static constexpr int kMapBottomHeight = 57;

    QRect head;
    QRect body;
    QRect bodyLeft;
    QRect bodyRight;
    QRect video;
    QRect gsensor;
    QRect mediaControl;
    QRect mediaControlForFullScreen;
    QRect sideButtons;
    QRect mediaList;
    QRect subVideo;
    // Inside the map panel, which fills the media list area.
    QRect mapTop;
    QRect mapBottom;

    static ZLVWindowLayout arrange(QSize content, bool fullScreen);
};
