#pragma once

#include "library/ZLVRoutePoint.h"
#include "render/ZLVRenderSegment.h"
#include "telemetry/ZLVBlackBoxData.h"
#include "telemetry/ZLVTelemetryCursor.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

// The readout's values for each frame of a render: what the viewer's readout shows beside the
// same picture (the same telemetry cursor at the same play position: the frame's time as a share
// of its main recording's length), with the camera's clock and the drive's route and distance.
class ZLVRenderReadout {
public:
    struct GForce {
        float x = 0, y = 0, z = 0;
    };
    struct Values {
        std::string clockText; // "2024-03-07 09:00:05"
        std::optional<ZLVSpeedReading> speed;
        std::optional<GForce> gForce;
        std::optional<ZLVGeoPosition> position;
        double distanceMetres = 0; // driven from the first recording's start to this frame

        bool operator==(const Values& other) const;
    };

    // Reads each segment's telemetry (its main recording's); a recording without any gives no values.
    explicit ZLVRenderReadout(const std::vector<ZLVRenderSegment>& segments);

    Values at(std::size_t segment, double seconds) const;
    // Every position of the route, in the order driven.
    const std::vector<ZLVGeoPosition>& route() const { return m_route; }

private:
    std::vector<ZLVRenderSegment> m_segments;
    std::vector<std::unique_ptr<ZLVBlackBoxData>> m_telemetry;
    std::vector<ZLVRoutePoint> m_points;
    // Metres driven up to each route point.
    std::vector<double> m_driven;
    std::vector<ZLVGeoPosition> m_route;
};
