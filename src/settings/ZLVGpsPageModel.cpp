/*
 * Adds a route saving interval and a parking switch to the clock controls of the base class, and
 * carries their selections to and from the settings record. The constructor registers the controls
 * under the names that displayFileData and writeControls use again, so a renamed control must
 * change in all three places.
 */
#include "ZLVGpsPageModel.h"

namespace {

// The position is what gets stored: 0 is none and 4 is 10 seconds. Inserting or reordering
// intervals would change the meaning of records already saved.
std::vector<ZLVText> savingIntervalLabels()
{
    std::vector<ZLVText> labels = {ZLVText::key("none")};
    for (const int seconds : {1, 3, 5, 10, 15, 30, 60})
        labels.push_back(ZLVText::key("nSecond_fmt", {ZLVText::number(seconds)}));
    return labels;
}

} // namespace

ZLVGpsPageModel::ZLVGpsPageModel()
{
    addCaption("boxOfDay", ZLVText::key("setting.gps.weekly_alarm"));
    addCaption("boxOfSpeedDisplayUnit", ZLVText::key("setting.gps.speed_display"));
    addCaption("boxOfTime", ZLVText::key("setting.gps.timezone_setting"));
    addCaption("boxOfGpsSpeedDisplay", ZLVText::key("setting.gps.osd_speed_display"));
    addCaption("boxOfSaveDuration", ZLVText::key("setting.gps.driving_route_info_saving_interval"));
    addCaption("boxOfNightTime", ZLVText::key("setting.gps.gps_on_parking_mode"));
    addCaption("gpsGuide1Field", ZLVText::key("setting.gps.gps_guide1"));
    addCaption("speedGuide1Field", ZLVText::key("setting.gps.gps_speed_guide1"));
    addCaption("timeGuide1Field", ZLVText::key("setting.gps.gps_time_guide1"));
    addCaption("gpsGuide2Field", ZLVText::key("setting.gps.gps_guide2"));

    addClockControls();
    addSegmented("saveDurationSeg", savingIntervalLabels());
    addSegmented("nightTimeSeg", ZLVText::keys({"off", "on"}));
}

void ZLVGpsPageModel::displayFileData()
{
    displayClockFields();
    selectStored("saveDurationSeg", fileData()->SaveDuration);
    selectStored("nightTimeSeg", fileData()->NightTime);
}

void ZLVGpsPageModel::writeControls()
{
    writeClockFields();
    storeSelected("saveDurationSeg", fileData()->SaveDuration);
    storeSelected("nightTimeSeg", fileData()->NightTime);
}
