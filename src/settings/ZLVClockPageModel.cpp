/*
 * Shows and stores the clock and speed choices as plain list positions: the index of the chosen
 * label is the number in the record. A derived page calls addClockControls first, because
 * selectStored checks values against the labels added there, and both display and write need a
 * loaded record.
 */
#include "ZLVClockPageModel.h"

const std::vector<std::string>& ZLVClockPageModel::timeZoneTexts()
{
    // Inserting or reordering entries would change what stored numbers mean; 00:00 is index 14.
    static const std::vector<std::string> zones = {
        "-12:00", "-11:00", "-10:00", "-09:00", "-08:00", "-07:00", "-06:00", "-05:00", "-04:30",
        "-04:00", "-03:30", "-03:00", "-02:00", "-01:00", "00:00",  "+01:00", "+02:00", "+03:00",
        "+03:30", "+04:00", "+04:30", "+05:00", "+05:30", "+05:45", "+06:00", "+06:30", "+07:00",
        "+08:00", "+09:00", "+09:30", "+10:00", "+11:00", "+12:00", "+13:00",
    };
    return zones;
}

void ZLVClockPageModel::addClockControls()
{
    addSegmented("drivingDaySeg", ZLVText::keys({"none", "mon", "tue", "wed", "thu", "fri", "sat", "sun"}));
    addSegmented("speedDisplayUnitSeg", ZLVText::plains({"Km/h", "Mi/h"}));
    addCombo("timeGmtCombo", ZLVText::plains(timeZoneTexts()));
    addCheck("summerTimeChk", ZLVText::key("summerTime"));
    addSegmented("osdSpeedDisplaySeg", ZLVText::keys({"off", "on"}));
}

void ZLVClockPageModel::displayClockFields()
{
    const _FILEDATA& record = *fileData();
    selectStored("drivingDaySeg", record.nodriving_day);
    selectStored("speedDisplayUnitSeg", record.speed_disp_unit);
    selectStored("osdSpeedDisplaySeg", record.osd_speed_flag);
    selectStored("timeGmtCombo", record.time_gmt);
    setChecked("summerTimeChk", record.summer_time != 0);
}

void ZLVClockPageModel::writeClockFields()
{
    _FILEDATA& record = *fileData();
    storeSelected("drivingDaySeg", record.nodriving_day);
    storeSelected("speedDisplayUnitSeg", record.speed_disp_unit);
    storeSelected("osdSpeedDisplaySeg", record.osd_speed_flag);
    storeSelected("timeGmtCombo", record.time_gmt);
    // A stored flag other than 0 comes back as 1.
    record.summer_time = checked("summerTimeChk") ? 1 : 0;
}

void ZLVClockPageModel::selectStored(const std::string& name, long long value)
{
    // With 34 zones, 33 is the last value that selects one; 34 selects nothing, and storeSelected
    // then leaves the record's number as it was.
    const bool named = value >= 0 && value < static_cast<long long>(control(name).labels.size());
    select(name, named ? static_cast<int>(value) : -1);
}
