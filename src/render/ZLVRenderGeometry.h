#pragma once

#include "render/ZLVRenderSettings.h"

#include <optional>

struct ZLVPictureRect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;

    bool operator==(const ZLVPictureRect& other) const
    {
        return x == other.x && y == other.y && width == other.width && height == other.height;
    }
};

struct ZLVPictureSize {
    int width = 0;
    int height = 0;
};

// Where each camera's picture lies in the rendered frame. Every side and corner is even, as the
// encoder's 4:2:0 pictures need. A picture keeps its shape: it is fitted into its cell and centred,
// black around it.
struct ZLVRenderGeometry {
    ZLVPictureSize canvas;
    std::optional<ZLVPictureRect> front;
    std::optional<ZLVPictureRect> rear;
    // The side the overlays keep to: away from the picture-in-picture's corner.
    bool overlaysOnRight = false;

    // `rear` has no size when the drive has no rear recording; its cell then stays black.
    static ZLVRenderGeometry of(const ZLVRenderSettings& settings, ZLVPictureSize front, ZLVPictureSize rear);
    // The picture-in-picture's share of the frame's width, and its gap to the frame's edges.
    static constexpr double kInsetWidthShare = 0.32;
    static constexpr double kInsetMarginShare = 0.025;
};
