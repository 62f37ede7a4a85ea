/*
 * Ties each segmented control of the page to one byte of the _FILEDATA record through two tables
 * of member pointers, one for values stored as the segment index and one for speeds.
 * displayFileData goes through both tables to select segments from the record, and writeControls
 * goes through them again to store the selections. The constructor adds the controls under the
 * names the tables use, so a name must be the same in both places. The speed arrays also yield the
 * labels, which keeps label, segment and stored speed in step.
 */
#include "ZLVAdasPageModel.h"

#include <array>

namespace {

// Minimum speeds in km/h by segment; 0 turns the warning off.
constexpr std::array<int32_t, 7> kLdwsSpeeds = {0, 50, 60, 70, 80, 90, 100};
// Entries must fit in a byte, as writeControls casts them to uint8_t. The first must stay 0,
// because speedLabels gives segment 0 the "not used" label whatever its value.
constexpr std::array<int32_t, 5> kFcwsSpeeds = {0, 30, 50, 70, 90};
// An index into kLdwsSpeeds, not a speed, so it has to move along when an entry is inserted before
// it.
constexpr int kLdwsFallbackSegment = 2; // 60 km/h
constexpr int kFcwsFallbackSegment = 1; // 30 km/h

// The fields that store their control's segment as it stands.
struct SegmentField {
    const char* control;
    uint8_t _FILEDATA::*field;
};

const SegmentField kSegmentFields[] = {
    {"adasCarSeg", &_FILEDATA::ADAS_Car},
    {"adasLdwsSensSeg", &_FILEDATA::ADAS_LDWS_Sens},
    {"adasFcwsSensSeg", &_FILEDATA::ADAS_FCWS_Sens},
    {"adasFcmdEnableSeg", &_FILEDATA::ADAS_FCMD_Enable},
};

// The fields that store the speed of their control's segment.
struct SpeedField {
    const char* control;
    uint8_t _FILEDATA::*field;
    const int32_t* speeds;
    std::size_t speedCount;
    // Turns a stored speed back into a segment; it must search the same array as speeds, or a
    // saved choice would show as another one.
    int (*findSegment)(uint8_t speed);
};

const SpeedField kSpeedFields[] = {
    {"adasLdwsSpeedSeg", &_FILEDATA::ADAS_Ldws_Speed, kLdwsSpeeds.data(), kLdwsSpeeds.size(),
     &ZLVAdasPageModel::findLdwsSpeed},
    {"adasFcwsSpeedSeg", &_FILEDATA::ADAS_FCWS_Speed, kFcwsSpeeds.data(), kFcwsSpeeds.size(),
     &ZLVAdasPageModel::findFcwsSpeed},
};

std::vector<ZLVText> sensitivityLabels()
{
    return {ZLVText::plain("0(%1)", {ZLVText::key("insensitive")}), ZLVText::plain("1"),
            ZLVText::plain("2(%1)", {ZLVText::key("sensitive")})};
}

template <std::size_t Count>
std::vector<ZLVText> speedLabels(const std::array<int32_t, Count>& speeds)
{
    // Segment 0 has its own label, so the loop starts at 1: the FCWS array gives that label, then
    // "30Km/h", "50Km/h" and so on.
    std::vector<ZLVText> labels = {ZLVText::key("setting.aux.auto_format_notuse")};
    for (std::size_t segment = 1; segment < Count; ++segment)
        labels.push_back(ZLVText::plain(std::to_string(speeds[segment]) + "Km/h"));
    return labels;
}

} // namespace

int ZLVAdasPageModel::findLdwsSpeed(uint8_t speed)
{
    return indexInTable(kLdwsSpeeds, speed, kLdwsFallbackSegment);
}

int ZLVAdasPageModel::findFcwsSpeed(uint8_t speed)
{
    return indexInTable(kFcwsSpeeds, speed, kFcwsFallbackSegment);
}

ZLVAdasPageModel::ZLVAdasPageModel()
{
    addCaption("boxOfAdasCar", ZLVText::key("setting.adas.vehicle"));
    addCaption("boxOfAdasLdwsSens", ZLVText::key("setting.adas.ldws_sensitivity"));
    addCaption("boxOfAdasLdwsSpeed", ZLVText::key("setting.adas.ldws_speed"));
    addCaption("boxOfAdasFcwsSens", ZLVText::key("setting.adas.fcws_sensitivity"));
    addCaption("boxOfAdasFcwsSpeed", ZLVText::key("setting.adas.fcws_speed"));
    addCaption("boxOfAdasFcmdEnable", ZLVText::key("setting.adas.fcmd_enable"));

    addSegmented("adasCarSeg", ZLVText::keys({"setting.adas.vehicle_sedan", "setting.adas.vehicle_suv",
                                              "setting.adas.vehicle_truck"}));
    addSegmented("adasLdwsSensSeg", sensitivityLabels());
    addSegmented("adasLdwsSpeedSeg", speedLabels(kLdwsSpeeds));
    addSegmented("adasFcwsSensSeg", sensitivityLabels());
    addSegmented("adasFcwsSpeedSeg", speedLabels(kFcwsSpeeds));
    addSegmented("adasFcmdEnableSeg", ZLVText::keys({"setting.aux.auto_format_notuse", "use"}));
}

void ZLVAdasPageModel::displayFileData()
{
    // The record must be set before this runs, since the pointer is dereferenced at once.
    const _FILEDATA& record = *fileData();
    for (const SegmentField& entry : kSegmentFields)
        selectStoredIndex(entry.control, record.*entry.field);
    // An unlisted speed is not kept by a later save: an FCWS byte of 40 selects segment 1 and is
    // written back as 30.
    for (const SpeedField& entry : kSpeedFields)
        select(entry.control, entry.findSegment(record.*entry.field));
}

void ZLVAdasPageModel::writeControls()
{
    _FILEDATA& record = *fileData();
    // A control without a selection (a stored value beyond its segments) keeps the stored value.
    for (const SegmentField& entry : kSegmentFields)
        if (index(entry.control) >= 0)
            record.*entry.field = static_cast<uint8_t>(index(entry.control));
    for (const SpeedField& entry : kSpeedFields) {
        const int segment = index(entry.control);
        // Segment 3 of adasLdwsSpeedSeg stores 70; an index outside the array leaves the byte as
        // it was.
        if (segment >= 0 && static_cast<std::size_t>(segment) < entry.speedCount)
            record.*entry.field = static_cast<uint8_t>(entry.speeds[segment]);
    }
}
