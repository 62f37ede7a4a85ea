#pragma once

#include "ZLVClockPageModel.h"

// The page for cameras linked to the car's on-board diagnostics: the clock and speed settings of
// the GPS page, route saving and OBD kept on while parked (both packed into SaveDuration), the
// cut-off voltage or external power, and the eco-drive rating with its range: a drive at or above
// the lower bound is eco, at or below the upper bound uneco. The record keeps each bound as 100
// minus its knob position.
class ZLVObdPageModel : public ZLVClockPageModel {
public:
    ZLVObdPageModel();
    const char* pageName() const override { return "obd"; }

protected:
    void displayFileData() override;
    void writeControls() override;
    void controlChanged(const std::string& name) override;

private:
    void clickUseExternalPowerChk();
    void ecoSliderMoved();
    void setEcoLoValue(long long low);
    void setEcoHiValue(long long high);
    void updateEco();
    void updatePowerUI();

    // The knob positions as the record gives them; a position beyond the slider stays as it is
    // until the user moves a knob, so saving writes the stored bounds back.
    long long m_ecoLoValue = 0;
    long long m_ecoHiValue = 0;
};
