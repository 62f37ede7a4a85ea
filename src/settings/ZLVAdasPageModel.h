#pragma once

#include "ZLVSettingPageModel.h"

#include <cstdint>

// The driver-assistance page: the vehicle kind, the sensitivity and minimum speed of the lane
// departure warning (LDWS) and of the forward collision warning (FCWS), and the FCMD switch.
// Every field is one byte; the speeds are stored in km/h, 0 for a warning not used.
class ZLVAdasPageModel : public ZLVSettingPageModel {
public:
    ZLVAdasPageModel();
    const char* pageName() const override { return "adas"; }

    // The speed segment showing a stored speed; a speed no segment offers shows as 60 km/h (LDWS)
    // or 30 km/h (FCWS), so a speed control always has a segment selected.
    static int findLdwsSpeed(uint8_t speed);
    static int findFcwsSpeed(uint8_t speed);

protected:
    void displayFileData() override;
    void writeControls() override;
};
