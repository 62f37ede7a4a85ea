#pragma once

#include "telemetry/ZLVTelemetryCursor.h"

#include <vector>

// A route drawn without any map service: positions in Web Mercator (the projection of the usual
// web maps), fitted into a picture with the same scale both ways and centred. Shared by the
// incident report's map picture and the rendered video's mini-map.
class ZLVWebMercator {
public:
    struct Point {
        double x = 0;
        double y = 0; // growing northwards in projected units, downwards in picture pixels
    };

    // Metres at the equator, on Web Mercator's sphere.
    static Point project(const ZLVGeoPosition& position);

    // The projected points' bounds fitted into a picture of `width` x `height` within `margin`. A
    // route of one spot (a car standing still) shows `shortestSpan` units around it.
    ZLVWebMercator(const std::vector<Point>& projected, double width, double height, double margin,
                   double shortestSpan = 200.0);

    // A projected point's place in the picture.
    Point toPicture(const Point& projected) const;
    // Real metres per pixel at a latitude: Mercator stretches by 1 / cos(latitude).
    double metresPerPixelAt(double latitudeDegrees) const;

private:
    double m_pixelsPerUnit = 1;
    double m_centreX = 0;
    double m_centreY = 0;
    double m_width = 0;
    double m_height = 0;
};
