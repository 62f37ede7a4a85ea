#pragma once

#include "ZLVClockPageModel.h"

// The GPS page: the clock and speed settings (weekly alarm, speed unit, time zone, daylight saving
// time, speed stamp), how often the driving route is saved and whether the GPS stays on while
// parked. Every control stores its selected index.
class ZLVGpsPageModel : public ZLVClockPageModel {
public:
    ZLVGpsPageModel();
    const char* pageName() const override { return "gps"; }

protected:
    void displayFileData() override;
    void writeControls() override;
};
