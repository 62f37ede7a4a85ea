/*
 * Turns a layout, a frame size and the two picture sizes into even-sided rectangles. The canvas is
 * settled first, since each cell is cut from it; a picture is then scaled into its cell and
 * centred there. A picture without a size yields no rectangle, and a layout that leaves a camera
 * out never sets that camera's rectangle.
 */
#include "ZLVRenderGeometry.h"

#include <algorithm>
#include <cmath>

namespace {

// Rounds down to an even number but never below 2, so 345.4 gives 344 and an unsized source still
// gives a 2 by 2 canvas.
int evenDown(double value)
{
    return std::max(2, static_cast<int>(std::floor(value / 2.0)) * 2);
}

// A 16:9 frame of the chosen height, or the picture's own size.
ZLVPictureSize canvasFor(ZLVRenderSize size, ZLVPictureSize source)
{
    constexpr struct {
        ZLVRenderSize size;
        int width;
        int height;
    } kFrames[] = {{ZLVRenderSize::Full1080, 1920, 1080}, {ZLVRenderSize::Hd720, 1280, 720}};
    for (const auto& frame : kFrames) {
        if (frame.size == size)
            return {frame.width, frame.height};
    }
    return {evenDown(source.width), evenDown(source.height)};
}

// The picture fitted into the cell, its shape kept, centred.
std::optional<ZLVPictureRect> fitted(ZLVPictureSize picture, const ZLVPictureRect& cell)
{
    if (picture.width <= 0 || picture.height <= 0)
        return std::nullopt;
    // The smaller ratio decides, so that neither side overflows: 1280x720 in a 960x1080 cell
    // scales by 0.75 to 960x540, placed 270 below the cell's top.
    const double scale = std::min(double(cell.width) / picture.width, double(cell.height) / picture.height);
    // evenDown can give 2 for a narrower cell, so the cell's own side caps the result.
    const int width = std::min(cell.width, evenDown(picture.width * scale));
    const int height = std::min(cell.height, evenDown(picture.height * scale));
    // Halving the gap can give an odd offset, which the second division and doubling make even: a
    // gap of 6 gives 2, not 3.
    return ZLVPictureRect{cell.x + (cell.width - width) / 2 / 2 * 2, cell.y + (cell.height - height) / 2 / 2 * 2,
                          width, height};
}

ZLVPictureRect insetCell(const ZLVRenderGeometry& geometry, ZLVPictureSize rear, ZLVPipCorner corner)
{
    const ZLVPictureSize canvas = geometry.canvas;
    const int width = evenDown(canvas.width * ZLVRenderGeometry::kInsetWidthShare);
    // The cell takes the rear picture's shape, or 16:9 while that is unknown, and at most half the
    // canvas height. On 1920x1080 a 16:9 inset is 614x344 with a margin of 48.
    const double shape = rear.width > 0 && rear.height > 0 ? double(rear.height) / rear.width : 9.0 / 16.0;
    const int height = std::min(evenDown(width * shape), evenDown(canvas.height / 2.0));
    const int margin = evenDown(canvas.width * ZLVRenderGeometry::kInsetMarginShare);
    const bool left = corner == ZLVPipCorner::TopLeft || corner == ZLVPipCorner::BottomLeft;
    const bool top = corner == ZLVPipCorner::TopLeft || corner == ZLVPipCorner::TopRight;
    return {left ? margin : canvas.width - margin - width, top ? margin : canvas.height - margin - height, width,
            height};
}

} // namespace

ZLVRenderGeometry ZLVRenderGeometry::of(const ZLVRenderSettings& settings, ZLVPictureSize front, ZLVPictureSize rear)
{
    ZLVRenderGeometry geometry;
    const bool rearOnly = settings.layout == ZLVRenderLayout::RearOnly;
    geometry.canvas = canvasFor(settings.size, rearOnly ? rear : front);
    const ZLVPictureSize canvas = geometry.canvas;
    const ZLVPictureRect whole{0, 0, canvas.width, canvas.height};
    const int halfWidth = evenDown(canvas.width / 2.0);
    const int halfHeight = evenDown(canvas.height / 2.0);
    switch (settings.layout) {
    case ZLVRenderLayout::PictureInPicture:
        geometry.front = fitted(front, whole);
        geometry.rear = fitted(rear, insetCell(geometry, rear, settings.corner));
        geometry.overlaysOnRight
            = settings.corner == ZLVPipCorner::TopLeft || settings.corner == ZLVPipCorner::BottomLeft;
        break;
    case ZLVRenderLayout::SideBySide:
        geometry.front = fitted(front, {0, 0, halfWidth, canvas.height});
        // The second cell takes what the first leaves, so the two fill the canvas even when its
        // half is odd: 1282 splits into 640 and 642.
        geometry.rear = fitted(rear, {halfWidth, 0, canvas.width - halfWidth, canvas.height});
        break;
    case ZLVRenderLayout::Stacked:
        geometry.front = fitted(front, {0, 0, canvas.width, halfHeight});
        geometry.rear = fitted(rear, {0, halfHeight, canvas.width, canvas.height - halfHeight});
        break;
    case ZLVRenderLayout::FrontOnly:
        geometry.front = fitted(front, whole);
        break;
    case ZLVRenderLayout::RearOnly:
        geometry.rear = fitted(rear, whole);
        break;
    }
    return geometry;
}
