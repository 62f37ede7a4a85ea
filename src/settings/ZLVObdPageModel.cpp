#include "ZLVObdPageModel.h"

#include "DecimalText.h"

#include <algorithm>
#include <utility>

namespace {

// SaveDuration: bits 0 to 3 hold whether the route is saved, bit 4 whether OBD stays on while
// parked; a route value of 3 or more is not the camera's and is cut back to bits 0 and 4.
constexpr uint32_t kRouteMask = 0x0F;
constexpr uint32_t kParkingBits = 0xF0;
constexpr uint32_t kObdInParking = 0x10;
constexpr uint32_t kFirstForeignRouteValue = 3;
constexpr uint32_t kRouteAndParkingFlag = 0x11;

constexpr uint32_t kLowestCutOffMillivolts = 11500;
constexpr uint32_t kCutOffStepMillivolts = 100;

constexpr int kSliderMinimum = 0;
constexpr int kSliderMaximum = 100;
constexpr double kPercent = 100.0;

const char* const kCutOffControls[] = {"powerVoltageCombo", "useObdParkingSeg"};

std::string ratioText(double ratio)
{
    return decimalText(ratio, 2);
}

} // namespace

ZLVObdPageModel::ZLVObdPageModel()
{
    addCaption("boxOfDay", ZLVText::key("setting.obd.weekly_alarm"));
    addCaption("boxOfSpeedDisplayUnit", ZLVText::key("setting.obd.speed_display"));
    addCaption("boxOfTime", ZLVText::key("setting.obd.timezone_setting"));
    addCaption("boxOfObdSpeedDisplay", ZLVText::key("setting.obd.osd_speed_display"));
    addCaption("boxOfSaveDuration", ZLVText::key("setting.obd.driving_route_info_saving_interval"));
    addCaption("boxOfNightTime", ZLVText::key("setting.obd.obd_on_parking_mode"));
    addCaption("boxOfPower", ZLVText::key("setting.obd.voltage_setting"));
    addCaption("obdGuide1Field", ZLVText::key("setting.obd.obd_guide1"));
    addCaption("speedGuide1Field", ZLVText::key("setting.obd.obd_speed_guide1"));
    addCaption("timeGuide1Field", ZLVText::key("setting.obd.obd_time_guide1"));
    addCaption("obdGuide2Field", ZLVText::key("setting.obd.obd_guide2"));
    addCaption("powerGuide1Field", ZLVText::key("setting.obd.cutoff_guide1"));
    // Filled by updateEco once a record is shown.
    addCaption("ecoDriveLabel", ZLVText::plain(""));
    addCaption("normalDriveLabel", ZLVText::plain(""));
    addCaption("unecoDriveLabel", ZLVText::plain(""));

    addClockControls();
    addSegmented("saveDurationSeg",
                 ZLVText::keys({"setting.motion.night_vision_notuse", "setting.motion.night_vision_use"}));
    addSegmented("useObdParkingSeg", ZLVText::keys({"off", "on"}));
    addCombo("powerVoltageCombo", ZLVText::plains({"11.5v", "11.6v", "11.7v", "11.8v", "11.9v", "12.0v", "12.1v",
                                                   "12.2v", "12.3v", "12.4v"}));
    addCheck("useExternalPowerChk", ZLVText::key("setting.basic.use_external_power"));
    addCheck("useEcoDriveChk", ZLVText::key("setting.obd.use_ecodrive"));
    addRangeSlider("ecoSlider", kSliderMinimum, kSliderMaximum);
}

void ZLVObdPageModel::displayFileData()
{
    _FILEDATA& record = *fileData();
    displayClockFields();

    // Millivolts between two items show the lower one; values of other cameras (0 unused,
    // 1 automatic, 10000 external power) name no item and are kept.
    const long long cutOffStep =
        (static_cast<long long>(record.sd_mem_always_reserved) - kLowestCutOffMillivolts) / kCutOffStepMillivolts;
    const bool onList = record.sd_mem_always_reserved >= kLowestCutOffMillivolts;
    selectStored("powerVoltageCombo", onList ? cutOffStep : -1);

    if ((record.SaveDuration & kRouteMask) >= kFirstForeignRouteValue)
        record.SaveDuration &= kRouteAndParkingFlag;
    // Segment i is route value i; a stored 2 names no segment and is kept.
    selectStored("saveDurationSeg", record.SaveDuration & kRouteMask);
    select("useObdParkingSeg", (record.SaveDuration & kParkingBits) == kObdInParking ? 1 : 0);

    setChecked("useEcoDriveChk", record.MemConfig != 0);

    setEcoLoValue(static_cast<long long>(kSliderMaximum) - record.drivingSecurity);
    setEcoHiValue(static_cast<long long>(kSliderMaximum) - record.parkingSecurity);

    updatePowerUI();
}

void ZLVObdPageModel::writeControls()
{
    _FILEDATA& record = *fileData();
    writeClockFields();

    const uint32_t storedRoute = record.SaveDuration & kRouteMask;
    const int routeSegment = index("saveDurationSeg");
    record.SaveDuration &= kParkingBits;
    record.SaveDuration |= routeSegment >= 0 ? static_cast<uint32_t>(routeSegment) : storedRoute;
    if (index("useObdParkingSeg") == 1)
        record.SaveDuration |= kObdInParking;
    else
        record.SaveDuration &= kRouteMask;

    if (index("powerVoltageCombo") >= 0)
        record.sd_mem_always_reserved =
            kLowestCutOffMillivolts + kCutOffStepMillivolts * static_cast<uint32_t>(index("powerVoltageCombo"));
    record.sd_mem_event_reserved = checked("useExternalPowerChk") ? 1 : 0;

    // The camera may keep more than the switch in MemConfig (the default record holds 176): the
    // field is only rewritten when the box was turned the other way.
    if (checked("useEcoDriveChk") != (record.MemConfig != 0))
        record.MemConfig = checked("useEcoDriveChk") ? 1 : 0;

    record.drivingSecurity = static_cast<uint32_t>(kSliderMaximum - m_ecoLoValue);
    record.parkingSecurity = static_cast<uint32_t>(kSliderMaximum - m_ecoHiValue);
}

void ZLVObdPageModel::controlChanged(const std::string& name)
{
    using Action = void (ZLVObdPageModel::*)();
    static const std::pair<const char*, Action> kActions[] = {
        {"useExternalPowerChk", &ZLVObdPageModel::clickUseExternalPowerChk},
        {"ecoSlider", &ZLVObdPageModel::ecoSliderMoved},
    };
    for (const auto& [control, action] : kActions)
        if (name == control)
            (this->*action)();
}

void ZLVObdPageModel::clickUseExternalPowerChk()
{
    // The camera's power mode goes into the record at once, before any save.
    if (fileData())
        fileData()->sd_mem_event_reserved = checked("useExternalPowerChk") ? 1 : 0;
    updatePowerUI();
}

// The knobs are bound to the two positions: each one that moves updates the labels.
void ZLVObdPageModel::ecoSliderMoved()
{
    const ZLVControlValue knobs = control("ecoSlider").value;
    setEcoLoValue(knobs.low);
    setEcoHiValue(knobs.high);
}

void ZLVObdPageModel::setEcoLoValue(long long low)
{
    m_ecoLoValue = low;
    updateEco();
}

void ZLVObdPageModel::setEcoHiValue(long long high)
{
    m_ecoHiValue = high;
    updateEco();
}

void ZLVObdPageModel::updateEco()
{
    ZLVControlValue& knobs = control("ecoSlider").value;
    knobs.high = static_cast<int>(std::clamp<long long>(m_ecoHiValue, kSliderMinimum, kSliderMaximum));
    knobs.low = static_cast<int>(std::clamp<long long>(m_ecoLoValue, kSliderMinimum, knobs.high));

    const std::string eco = ratioText((kPercent - static_cast<double>(m_ecoLoValue)) / kPercent);
    const std::string uneco = ratioText((kPercent - static_cast<double>(m_ecoHiValue)) / kPercent);
    caption("ecoDriveLabel").text = ZLVText::plain("Eco Drive : %1 %2", {ZLVText::plain(eco), ZLVText::key("over")});
    caption("normalDriveLabel").text =
        ZLVText::plain("Normal Drive : %1 ~ %2", {ZLVText::plain(eco), ZLVText::plain(uneco)});
    caption("unecoDriveLabel").text =
        ZLVText::plain("Uneco Drive : %1 %2", {ZLVText::plain(uneco), ZLVText::key("under")});
}

void ZLVObdPageModel::updatePowerUI()
{
    if (!fileData())
        return;
    const bool externalPower = fileData()->sd_mem_event_reserved == 1;
    for (const char* dependent : kCutOffControls)
        setEnabled(dependent, !externalPower);
    setChecked("useExternalPowerChk", externalPower);
}
