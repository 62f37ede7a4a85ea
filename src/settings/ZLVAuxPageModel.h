#pragma once

#include "ZLVSettingPageModel.h"

#include <optional>
#include <string>

// The auxiliary page: how the card is shared between continuous and motion recordings, night
// exposure, the camera screen (switch-off, brightness by day and night, screen saver), the mains
// frequency, the rear camera while parked, the parking alarm, the length of continuous recordings,
// the corner of the inset picture and the card format reminder.
//
// The card share is a slider in tenths; each kind of recording must keep at least 20 percent, and
// the page refuses to write anything while it does not.
class ZLVAuxPageModel : public ZLVSettingPageModel {
public:
    ZLVAuxPageModel();
    const char* pageName() const override { return "aux"; }

    std::optional<ZLVMessage> validateUserInput() override;

protected:
    void displayFileData() override;
    void writeControls() override;
    void controlChanged(const std::string& name) override;

private:
    void showShares(int alwaysPercent, int motionPercent);
};
