#include "ZLVAuxPageModel.h"

#include "ZLVValidator.h"

#include <algorithm>
#include <utility>

namespace {

constexpr int kSliderMinimum = 0;
constexpr int kSliderMaximum = 10;
constexpr int kPercentPerStep = 100 / kSliderMaximum;

// A field stored as a code per segment of its control. A stored value no segment has selects the
// fall-back segment (-1 for none: the stored value is then kept).
struct CodedField {
    const char* control;
    uint32_t _FILEDATA::*field;
    std::vector<uint32_t> codes;
    int fallback;
};

// Most fields store the segment index itself; the rear camera's switch stores "off" (1 for
// "unuse") and the screen saver puts "unuse" first although the camera codes it 1.
const CodedField kCodedFields[] = {
    {"dayTimeAESeg", &_FILEDATA::DayTime, {0, 1, 2}, -1},
    {"lcdAutoPowerOffSeg", &_FILEDATA::lcd_autopoweroff, {0, 1, 2, 3}, -1},
    {"gammaSeg", &_FILEDATA::Gamma, {0, 1}, -1},
    {"lcdBrightnessSeg", &_FILEDATA::lcd_brightness, {0, 1, 2}, -1},
    {"lcdNightBrightnessSeg", &_FILEDATA::lcd_brightness_night, {0, 1}, -1},
    {"parkingRearOffSeg", &_FILEDATA::parking_rear_off, {1, 0}, 0},
    {"lcdScreenSaverSeg", &_FILEDATA::lcd_screensaver, {1, 0, 2}, -1},
    {"parkingAlarmSeg", &_FILEDATA::parking_alarm, {0, 1}, -1},
    {"recordingLengthSeg", &_FILEDATA::always_mode_recording_time, {0, 1}, -1},
    {"autoFormatAlarmSeg", &_FILEDATA::autoFormatAlarm, {0, 1, 2, 3, 4}, -1},
};

// pip_position by cell of the 2 x 2 grid (row 0 on top, column 0 on the left). Any other stored
// value shows in the bottom right cell, whose code is 0.
constexpr int kPipRows = 2;
constexpr int kPipColumns = 2;
constexpr int32_t kPipCodes[kPipRows][kPipColumns] = {{2, 1}, {3, 0}};

// The code of the selected cell; the bottom right one stands for any cell outside the grid.
uint32_t pipCodeOf(const ZLVControlValue& cell)
{
    const bool inGrid = cell.row >= 0 && cell.row < kPipRows && cell.column >= 0 && cell.column < kPipColumns;
    return static_cast<uint32_t>(inGrid ? kPipCodes[cell.row][cell.column] : kPipCodes[kPipRows - 1][kPipColumns - 1]);
}

std::string percentText(int percent)
{
    return std::to_string(percent) + "%";
}

} // namespace

ZLVAuxPageModel::ZLVAuxPageModel()
{
    addCaption("boxOfSdcardCapatity", ZLVText::key("setting.aux.sdcard_capacity"));
    addCaption("alwaysLabel", ZLVText::key("setting.aux.always"));
    addCaption("motionLabel", ZLVText::key("setting.aux.motion"));
    addCaption("sdcardCapacityWarningLabel", ZLVText::key("msg.memconfig_warning"));
    caption("sdcardCapacityWarningLabel").visible = false;
    // The motion sensitivity this box once held is edited on the motion page; the box stays hidden.
    addCaption("boxOfMotion", ZLVText::key("setting.aux.motion_sense_setting"));
    caption("boxOfMotion").visible = false;
    addCaption("boxOfNightAE", ZLVText::key("setting.aux.night_ae_setting"));
    addCaption("boxOfAutoLcdOff", ZLVText::key("setting.aux.lcd_auto_off"));
    addCaption("boxOfAcFrequency", ZLVText::key("setting.aux.country_ac_power_setting"));
    addCaption("boxOfLcdBrightness", ZLVText::key("setting.aux.lcd_brightness"));
    addCaption("boxOfLcdBrightnessNight", ZLVText::key("setting.aux.lcd_brightness_night"));
    addCaption("boxOfParkingRear", ZLVText::key("setting.aux.parking_rear_setting"));
    addCaption("boxOfLcdDisplayProtection", ZLVText::key("setting.aux.lcd_screensaver"));
    addCaption("boxOfParkingAlarm", ZLVText::key("setting.aux.parking_monitor_notice"));
    addCaption("boxOfRecordingLength", ZLVText::key("setting.aux.recording_length"));
    addCaption("boxOfPipPosition", ZLVText::key("setting.aux.pip_position"));
    addCaption("boxOfAutoFormatAlarm", ZLVText::key("setting.aux.auto_format_alarm"));

    addSlider("memeryRatioSlider", kSliderMinimum, kSliderMaximum);
    addTextField("alwaysField", false);
    addTextField("motionField", false);
    addSegmented("dayTimeAESeg", ZLVText::keys({"setting.aux.low", "setting.aux.medium_sedan", "setting.aux.high_suv"}));
    addSegmented("lcdAutoPowerOffSeg",
                 {ZLVText::key("none"), ZLVText::key("nSecond_fmt", {ZLVText::number(15)}),
                  ZLVText::key("nSecond_fmt", {ZLVText::number(30)}), ZLVText::key("nSecond_fmt", {ZLVText::number(60)})});
    addSegmented("gammaSeg", ZLVText::plains({"60Hz", "50Hz"}));
    addSegmented("lcdBrightnessSeg", ZLVText::plains({"1", "2", "3"}));
    addSegmented("lcdNightBrightnessSeg", ZLVText::keys({"unuse", "use"}));
    addSegmented("parkingRearOffSeg", ZLVText::keys({"unuse", "use"}));
    addSegmented("lcdScreenSaverSeg", ZLVText::keys({"unuse", "default", "time"}));
    addSegmented("parkingAlarmSeg", ZLVText::keys({"unuse", "use"}));
    addSegmented("recordingLengthSeg", ZLVText::keys({"5min", "3min"}));
    addRadioGrid("pipPositionRadio", kPipRows, kPipColumns).labels =
        ZLVText::keys({"setting.aux.pip_top_left", "setting.aux.pip_top_right", "setting.aux.pip_bottom_left",
                       "setting.aux.pip_bottom_right"});
    addSegmented("autoFormatAlarmSeg",
                 ZLVText::keys({"setting.aux.auto_format_notuse", "setting.aux.auto_format_4week",
                                "setting.aux.auto_format_8week", "setting.aux.auto_format_16week",
                                "setting.aux.auto_format_32week"}));
}

std::optional<ZLVMessage> ZLVAuxPageModel::validateUserInput()
{
    using Share = ZLVValidator::CardShare;
    const int alwaysPercent = index("memeryRatioSlider") * kPercentPerStep;
    const std::pair<int, Share> shares[] = {{alwaysPercent, Share::Continuous}, {100 - alwaysPercent, Share::Motion}};
    for (const auto& [percent, share] : shares) {
        if (auto message = ZLVValidator::validateSDCardSizeRatio(percent, share)) {
            setFocusControl("memeryRatioSlider");
            return message;
        }
    }
    return std::nullopt;
}

void ZLVAuxPageModel::displayFileData()
{
    const _FILEDATA& record = *fileData();
    // The fields show the stored shares as they are; the slider can only show whole tenths, and a
    // share beyond the card stops at the slider's end as a slider would.
    const auto alwaysPercent = static_cast<int32_t>(record.sd_mem_always_ratio);
    showShares(alwaysPercent, static_cast<int32_t>(record.sd_mem_motion_ratio));
    select("memeryRatioSlider", std::clamp(alwaysPercent / kPercentPerStep, kSliderMinimum, kSliderMaximum));

    for (const CodedField& entry : kCodedFields)
        select(entry.control, indexInTable(entry.codes, record.*entry.field, entry.fallback));

    ZLVControlValue& pip = control("pipPositionRadio").value;
    pip.row = kPipRows - 1;
    pip.column = kPipColumns - 1;
    for (int row = 0; row < kPipRows; ++row)
        for (int column = 0; column < kPipColumns; ++column)
            if (kPipCodes[row][column] == static_cast<int32_t>(record.pip_position)) {
                pip.row = row;
                pip.column = column;
            }
}

void ZLVAuxPageModel::writeControls()
{
    _FILEDATA& record = *fileData();
    const int alwaysPercent = index("memeryRatioSlider") * kPercentPerStep;
    record.sd_mem_always_ratio = static_cast<uint32_t>(alwaysPercent);
    record.sd_mem_motion_ratio = static_cast<uint32_t>(100 - alwaysPercent);

    // A control without a selection (a stored value beyond its segments) keeps the stored value.
    for (const CodedField& entry : kCodedFields) {
        const int segment = index(entry.control);
        if (segment >= 0 && static_cast<std::size_t>(segment) < entry.codes.size())
            record.*entry.field = entry.codes[static_cast<std::size_t>(segment)];
    }

    record.pip_position = pipCodeOf(control("pipPositionRadio").value);
}

void ZLVAuxPageModel::controlChanged(const std::string& name)
{
    if (name != "memeryRatioSlider")
        return;
    const int alwaysPercent = index("memeryRatioSlider") * kPercentPerStep;
    showShares(alwaysPercent, 100 - alwaysPercent);
    // Once the user has moved the share, the warning stays until the page is opened again.
    caption("sdcardCapacityWarningLabel").visible = true;
}

void ZLVAuxPageModel::showShares(int alwaysPercent, int motionPercent)
{
    setText("alwaysField", percentText(alwaysPercent));
    setText("motionField", percentText(motionPercent));
}
