#pragma once

#include "ZLVSettingPageModel.h"

#include <cstdint>
#include <optional>
#include <string>

// The basic page: the wait before parking mode, the impact sensor with its driving and parking
// thresholds (five presets or custom values), the front and rear status lights, the plate text,
// the battery protection (cut-off voltage and timer, or external power) and the compensation for
// the voltage the power cable loses.
//
// Thresholds are g times 100 in the record and g with two decimals in the fields; a custom row is
// checked before anything is written.
class ZLVBasicPageModel : public ZLVSettingPageModel {
public:
    ZLVBasicPageModel();
    const char* pageName() const override { return "basic"; }

    std::optional<ZLVMessage> validateUserInput() override;

    // Stored value -> index of its control; a value in no table gives the table's fall-back.
    static int findAlwaysModeTimeoutIndexByValue(uint32_t seconds);
    static int findPowerVoltageIndexByValue(uint32_t millivolts);
    static int findPowerTimeIndexByValue(uint32_t hours);
    // The preset segment (0 to 4) whose thresholds the three values are, else the custom segment.
    static int findDrivingGsensorThresholdIndexByX(int32_t x, int32_t y, int32_t z);
    static int findParkingGsensorThresholdIndexByX(int32_t x, int32_t y, int32_t z);

protected:
    void displayFileData() override;
    void writeControls() override;
    void controlChanged(const std::string& name) override;

private:
    void clickUseExternalPowerChk();
    void powerVoltageSelected();
    void changeGsensorEnable();
    void updateGsensorThreshold();
    void updatePowerUI();
};
