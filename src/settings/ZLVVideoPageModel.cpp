/*
 * Builds the video page from captions and segmented controls and moves values between those
 * controls and the record. One table pairs control names with record fields and is walked in both
 * directions, so each name in it has to match a control added in the constructor. The number of
 * the chosen segment is what gets stored, which makes the order of a control's labels part of the
 * data's meaning.
 */
#include "ZLVVideoPageModel.h"

namespace {

// The fields that store their control's segment as it stands, in the order populate writes them.
struct SegmentField {
    const char* control;
    // A pointer to member, so one table serves both for reading a record and for writing into it.
    uint32_t _FILEDATA::*field;
};

const SegmentField kSegmentFields[] = {
    {"videoEncodingBitrate", &_FILEDATA::vid_enc_bitrate},
    {"videoBrightness", &_FILEDATA::vid_brightness},
    {"videoEncodingBitrateRear", &_FILEDATA::vid_enc_bitrate_R},
    {"videoBrightnessRear", &_FILEDATA::vid_brightness_R},
    {"flipVideoRealSeg", &_FILEDATA::flip_video},
    {"rearfpsSeg", &_FILEDATA::rear_fps},
    {"frontTinting", &_FILEDATA::front_cpl_use},
    {"rearTinting", &_FILEDATA::rear_cpl_use},
    {"wdr", &_FILEDATA::vide_wdr_enable},
};

// Fields whose only meaningful values are 0 and 1; anything else shows as 0.
bool isOnOffOnly(const char* control)
{
    // Wrapped in std::string to compare the characters; == on two const char* would compare
    // addresses.
    return std::string(control) == "flipVideoRealSeg" || std::string(control) == "rearfpsSeg";
}

std::vector<ZLVText> qualityLabels()
{
    return ZLVText::keys({"setting.video.quality_normal", "setting.video.quality_high",
                          "setting.video.quality_highest"});
}

std::vector<ZLVText> brightnessLabels()
{
    // Segments count from 0, so the one labelled 3 is stored as 2.
    return {ZLVText::plain("1"), ZLVText::plain("2"), ZLVText::plain("3(%1)", {ZLVText::key("default")}),
            ZLVText::plain("4"), ZLVText::plain("5")};
}

std::vector<ZLVText> rearRateLabels(bool mainsAt50Hz)
{
    // Only the wording of the first segment depends on the mains rate; the stored values stay 0
    // and 1.
    return ZLVText::keys({mainsAt50Hz ? "25fps" : "30fps", "15fps"});
}

} // namespace

ZLVVideoPageModel::ZLVVideoPageModel()
{
    addCaption("boxOfFrontVideoQuality", ZLVText::key("setting.video.front_quality"));
    addCaption("boxOfRealVideoQuality", ZLVText::key("setting.video.rear_quality"));
    addCaption("boxOfFrontVideoSetting", ZLVText::key("setting.video.front_setting"));
    addCaption("boxOfRealVideoSetting", ZLVText::key("setting.video.rear_setting"));
    addCaption("boxOfFlipVideoReal", ZLVText::key("setting.video.rear_reversal"));
    addCaption("boxOfRearFps", ZLVText::key("setting.video.rear_fps"));
    addCaption("boxOfFrontTinting", ZLVText::key("setting.video.front_tinting"));
    addCaption("boxOfRearTinting", ZLVText::key("setting.video.rear_tinting"));
    addCaption("boxOfWDR", ZLVText::key("setting.video.wdr"));
    addCaption("brightnessLabel", ZLVText::key("brightness"));
    addCaption("brightnessLabelReal", ZLVText::key("brightness"));
    addCaption("brightnessGuide", ZLVText::key("setting.video.cpl_filter_use"));

    addSegmented("videoEncodingBitrate", qualityLabels());
    addSegmented("videoBrightness", brightnessLabels());
    addSegmented("videoEncodingBitrateRear", qualityLabels());
    addSegmented("videoBrightnessRear", brightnessLabels());
    addSegmented("flipVideoRealSeg", ZLVText::keys({"unuse", "use"}));
    addSegmented("rearfpsSeg", rearRateLabels(false));
    addSegmented("frontTinting", ZLVText::keys({"cpl_unuse", "cpl_use", "light_tinting", "dark_tinting"}));
    addSegmented("rearTinting", ZLVText::keys({"unuse", "light_tinting", "dark_tinting"}));
    addSegmented("wdr", ZLVText::keys({"unuse", "use"}));
}

void ZLVVideoPageModel::displayFileData()
{
    const _FILEDATA& record = *fileData();
    for (const SegmentField& entry : kSegmentFields) {
        const uint32_t value = record.*entry.field;
        // A stored 7 in flip_video selects segment 0, so the next writeControls replaces the 7
        // with 0. Fields outside this group go through selectStoredIndex instead.
        if (isOnOffOnly(entry.control))
            select(entry.control, value == 1 ? 1 : 0);
        else
            selectStoredIndex(entry.control, value);
    }
    // The constructor labelled this control for 30fps before a record was known. Any nonzero Gamma
    // turns the first label into 25fps.
    setSegmentLabels("rearfpsSeg", rearRateLabels(record.Gamma != 0));
}

// The sign is tested before the cast, because -1 as uint32_t would be stored as 4294967295.
void ZLVVideoPageModel::writeControls()
{
    // A control without a selection (a stored value beyond its segments) keeps the stored value.
    for (const SegmentField& entry : kSegmentFields)
        if (index(entry.control) >= 0)
            fileData()->*entry.field = static_cast<uint32_t>(index(entry.control));
}
