#pragma once

#include "ZLVSettingPageModel.h"

#include <string>

// The motion page: how the camera watches a parked car. Motion sensitivity of each camera, the
// twelve picture zones of each camera that take part in motion detection, the parking recording
// mode and night vision.
//
// A zone mask keeps one bit per zone (bits 0 to 11); a set bit excludes the zone, so a ticked box
// is a clear bit. The zone boxes of a camera are disabled while its sensitivity is "unuse": the
// camera ignores its zones then.
class ZLVMotionPageModel : public ZLVSettingPageModel {
public:
    ZLVMotionPageModel();
    const char* pageName() const override { return "motion"; }

    static constexpr int kZoneCount = 12;

    // The check box of a zone, 1 to 12: "frontMotionBlock01Chk", "rearMotionBlock12Chk", ...
    static std::string zoneBoxName(const std::string& prefix, int zone);

protected:
    void displayFileData() override;
    void writeControls() override;
    void controlChanged(const std::string& name) override;

private:
    // Enables each camera's zone boxes unless its sensitivity is "unuse".
    void updateZoneBoxes();
};
