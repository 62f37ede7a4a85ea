#pragma once

#include "telemetry/ZLVTelemetryCursor.h"

#include <QImage>
#include <QPointF>
#include <QRectF>
#include <QSize>

#include <optional>
#include <vector>

// The picture of a moment's route for an incident export, drawn without any map service (no
// network is assumed): the route in Web Mercator, the exported range over it, where the range
// starts and ends, where the G-sensor peaked, and a scale bar.
class ZLVIncidentMapPicture {
public:
    struct Fix {
        ZLVGeoPosition position;
        double fraction = 0; // its place in the moment, 0 to 1
    };
    struct Input {
        std::vector<Fix> route; // in the order driven
        double fromFraction = 0;
        double toFraction = 1;
        std::optional<double> peakFraction;
    };

    static constexpr QSize kSize{1200, 760};

    static QImage draw(const Input& input, QSize size = kSize);

    // A mark on the picture (a dot of `radius` around `centre`) and the size of its caption.
    struct Mark {
        QPointF centre;
        double radius = 0;
        QSizeF caption;
    };
    // Where each mark's caption goes, in the marks' order: beside its own mark, inside `area`, and
    // clear of every mark, of the captions placed before it and of the `reserved` rectangles;
    // where the picture leaves no clear place, the place that covers least.
    static std::vector<QRectF> placeCaptions(const std::vector<Mark>& marks, const QRectF& area,
                                             const std::vector<QRectF>& reserved = {});

    // A round length for a scale bar at most `maximumMetres` long: 1, 2 or 5 times a power of ten.
    static double roundScaleMetres(double maximumMetres);
    // The scale bar's caption: "500 m", "2 km".
    static QString scaleText(double metres);
};
