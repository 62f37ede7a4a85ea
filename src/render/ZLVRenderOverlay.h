#pragma once

#include "render/ZLVRenderGeometry.h"
#include "render/ZLVRenderReadout.h"
#include "render/ZLVRenderSettings.h"
#include "render/ZLVVideoRenderer.h"

#include <QImage>
#include <QString>

#include <mutex>

// Draws the chosen overlays of a frame from the readout's values: the camera's clock at the top,
// the speed, the distance and a G-force meter in a panel at the bottom, and a mini-map of the
// route with the car above it, all on the side away from the picture-in-picture. A frame whose
// values are those of the frame before gets the same drawing (the same pointer) back.
class ZLVRenderOverlay {
public:
    ZLVRenderOverlay(const ZLVRenderSettings& settings, const ZLVRenderGeometry& geometry,
                     const ZLVRenderReadout& readout);

    ZLVOverlayPatches patchesFor(const ZLVRenderReadout::Values& values);

    // The texts drawn for the values ("53 Km/h", "1.24 km").
    static QString speedText(const ZLVRenderReadout::Values& values);
    static QString distanceText(const ZLVRenderReadout::Values& values);

    // One patch as an image (for a preview or a test).
    static QImage imageOf(const ZLVOverlayPatch& patch);

private:
    ZLVOverlayPatch patchOf(const QImage& image, int x, int y) const;
    QImage clockPicture(const ZLVRenderReadout::Values& values) const;
    QImage panelPicture(const ZLVRenderReadout::Values& values) const;
    QImage mapPicture(const ZLVRenderReadout::Values& values) const;

    ZLVRenderSettings m_settings;
    ZLVRenderGeometry m_geometry;
    const ZLVRenderReadout& m_readout;
    // The scale of every drawing: a fraction of the frame's height.
    double m_unit = 1;
    std::mutex m_lock;
    std::optional<ZLVRenderReadout::Values> m_lastValues;
    ZLVOverlayPatches m_lastPatches;
};
