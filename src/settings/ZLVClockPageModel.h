#pragma once

#include "ZLVSettingPageModel.h"

#include <cstdint>
#include <string>
#include <vector>

// The controls that pages for the camera's clock and speed readout share: the weekly alarm day,
// the speed unit, the time zone with daylight saving time and the speed stamped into the video.
// The GPS page and the OBD page both carry them, with the same encoding in the record.
class ZLVClockPageModel : public ZLVSettingPageModel {
public:
    // The time zones in list order; a zone's index is what the record stores.
    static const std::vector<std::string>& timeZoneTexts();

protected:
    ZLVClockPageModel() = default;

    // Adds drivingDaySeg, speedDisplayUnitSeg, timeGmtCombo, summerTimeChk and osdSpeedDisplaySeg.
    void addClockControls();
    void displayClockFields();
    void writeClockFields();

    // Selects the segment or item a stored value names; a value naming none selects none.
    void selectStored(const std::string& control, long long value);
    // Stores the selected index; without a selection the stored value stays.
    template <typename Field>
    void storeSelected(const std::string& control, Field& field) const
    {
        if (index(control) >= 0)
            field = static_cast<Field>(index(control));
    }
};
