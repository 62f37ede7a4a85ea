/*
 * Shows and stores the motion settings of two cameras by running the same loops over a table that
 * ties each camera's controls to its record fields. The constructor creates the controls,
 * displayFileData fills them from the record and writeControls puts them back. Zone boxes are
 * addressed by names built in zoneBoxName, and the sensitivity selection decides whether they are
 * enabled.
 */
#include "ZLVMotionPageModel.h"

#include <cstdio>

namespace {

// One camera's controls and the fields they edit.
struct Camera {
    const char* sensitivityControl;
    const char* zonePrefix;
    // Pointers to members, so one constant table works with whichever record is loaded.
    uint32_t _FILEDATA::*sensitivity;
    uint32_t _FILEDATA::*zoneMask;
};

// The front sensitivity lives in motion720pCValue and the rear one in motion1080pCValue: the field
// names follow the camera's resolutions of old, not the controls.
const Camera kCameras[] = {
    {"frontSensitivitySeg", "frontMotionBlock", &_FILEDATA::motion720pCValue, &_FILEDATA::motionBlock},
    {"rearSensitivitySeg", "rearMotionBlock", &_FILEDATA::motion1080pCValue, &_FILEDATA::motionBlock_Rear},
};

// The mask bit of zone box 01 .. 12: the boxes go by rows of four, the first row in the highest bits.
const int kZoneBits[ZLVMotionPageModel::kZoneCount] = {8, 9, 10, 11, 4, 5, 6, 7, 0, 1, 2, 3};

// The fields that store their control's segment as it stands.
struct SegmentField {
    const char* control;
    uint32_t _FILEDATA::*field;
};

const SegmentField kModeFields[] = {
    {"parkingModeSeg", &_FILEDATA::ParkingMode},
    {"nightVisionSeg", &_FILEDATA::En_SuperNightVision},
};

// The position of "unuse" in sensitivityLabels; the two must stay in step.
constexpr int kSensitivityOff = 0;

// The position is the stored value: "unuse" is 0 and levels 1 to 5 are stored as 1 to 5, so the
// order must not change.
std::vector<ZLVText> sensitivityLabels()
{
    return {ZLVText::key("unuse"), ZLVText::plain("1(%1)", {ZLVText::key("insensitive")}), ZLVText::plain("2"),
            ZLVText::plain("3"), ZLVText::plain("4"), ZLVText::plain("5(%1)", {ZLVText::key("sensitive")})};
}

} // namespace

// Pads the zone to two digits: zone 7 of "frontMotionBlock" is "frontMotionBlock07Chk".
std::string ZLVMotionPageModel::zoneBoxName(const std::string& prefix, int zone)
{
    char number[8];
    std::snprintf(number, sizeof number, "%02d", zone);
    return prefix + number + "Chk";
}

ZLVMotionPageModel::ZLVMotionPageModel()
{
    addCaption("boxOfMotion", ZLVText::key("setting.motion.sensitivity"));
    addCaption("frontMotionSensitivityLabel", ZLVText::key("setting.aux.front_sensitivity"));
    addCaption("rearMotionSensitivityLabel", ZLVText::key("setting.aux.rear_sensitivity"));
    addCaption("boxOfMotionBlock", ZLVText::key("setting.motion.block"));
    addCaption("boxOfFrontMotionBlock", ZLVText::key("setting.motion.block_front"));
    addCaption("boxOfRearMotionBlock", ZLVText::key("setting.motion.block_rear"));
    addCaption("boxOfParkingMode", ZLVText::key("setting.motion.paking_mode"));
    addCaption("boxOfNightVision", ZLVText::key("setting.motion.night_vision"));

    for (const Camera& camera : kCameras)
        addSegmented(camera.sensitivityControl, sensitivityLabels());
    for (const Camera& camera : kCameras)
        for (int zone = 1; zone <= kZoneCount; ++zone)
            addCheck(zoneBoxName(camera.zonePrefix, zone), ZLVText::number(zone));
    addSegmented("parkingModeSeg",
                 ZLVText::keys({"setting.motion.paking_mode_motion", "setting.motion.paking_mode_timelapse"}));
    addSegmented("nightVisionSeg",
                 ZLVText::keys({"setting.motion.night_vision_notuse", "setting.motion.night_vision_use"}));
}

void ZLVMotionPageModel::displayFileData()
{
    const _FILEDATA& record = *fileData();
    for (const Camera& camera : kCameras) {
        selectStoredIndex(camera.sensitivityControl, record.*camera.sensitivity);
        for (int zone = 1; zone <= kZoneCount; ++zone) {
            // Zones count from 1 and the table from 0. A mask of 0x100 has bit 8 set, which is
            // zone 1, so that box is shown unticked.
            const bool excluded = ((record.*camera.zoneMask >> kZoneBits[zone - 1]) & 1u) != 0;
            setChecked(zoneBoxName(camera.zonePrefix, zone), !excluded);
        }
    }
    for (const SegmentField& entry : kModeFields)
        selectStoredIndex(entry.control, record.*entry.field);
    // Comes after the selections because it reads the selected sensitivity back from the controls.
    updateZoneBoxes();
}

void ZLVMotionPageModel::writeControls()
{
    _FILEDATA& record = *fileData();
    // A control without a selection (a stored value beyond its segments) keeps the stored value.
    for (const Camera& camera : kCameras) {
        if (index(camera.sensitivityControl) >= 0)
            record.*camera.sensitivity = static_cast<uint32_t>(index(camera.sensitivityControl));
        // Rebuilt from the boxes alone, so bits above 11 in the stored mask are dropped. With
        // zones 1 and 12 unticked, bits 8 and 3 give 0x108. Whether a box is enabled plays no
        // part, so the zone choice is kept while the sensitivity is "unuse".
        uint32_t mask = 0;
        for (int zone = 1; zone <= kZoneCount; ++zone)
            if (!checked(zoneBoxName(camera.zonePrefix, zone)))
                mask |= 1u << kZoneBits[zone - 1];
        record.*camera.zoneMask = mask;
    }
    for (const SegmentField& entry : kModeFields)
        if (index(entry.control) >= 0)
            record.*entry.field = static_cast<uint32_t>(index(entry.control));
}

void ZLVMotionPageModel::controlChanged(const std::string& name)
{
    // Only the two sensitivity controls matter here; a change of either refreshes the boxes of
    // both cameras.
    for (const Camera& camera : kCameras)
        if (name == camera.sensitivityControl)
            updateZoneBoxes();
}

void ZLVMotionPageModel::updateZoneBoxes()
{
    for (const Camera& camera : kCameras) {
        // A missing selection has a negative index and so counts as watching, which leaves the
        // boxes enabled.
        const bool watching = index(camera.sensitivityControl) != kSensitivityOff;
        for (int zone = 1; zone <= kZoneCount; ++zone)
            setEnabled(zoneBoxName(camera.zonePrefix, zone), watching);
    }
}
