/*
 * Moves the audio choices between the page's controls and the record: volumes as plain segment
 * indexes through a table of member pointers, the hourly flag as 0 or 1, and the voice language
 * through an array of codes. displayFileData and writeControls are the two directions, with
 * voiceLanguageSegment and voiceLanguageCode as the matching pair for the language.
 */
#include "ZLVAudioPageModel.h"

#include <array>

namespace {

// Positions follow the labels of voiceLangRadio, so both lists must keep the same order. The codes
// have gaps: segment 2 is stored as 5 and segment 3 as 7.
constexpr std::array<uint32_t, 4> kVoiceLanguageCodes = {0, 1, 5, 7};
constexpr int kKoreanSegment = 0;

// The fields that store their control's segment as it stands.
struct SegmentField {
    const char* control;
    uint32_t _FILEDATA::*field;
};

const SegmentField kVolumeFields[] = {
    {"micSeg", &_FILEDATA::aud_input_vol},
    {"speakerSeg", &_FILEDATA::aud_output_vol},
};

std::vector<ZLVText> volumeLabels()
{
    return {ZLVText::key("unuse"), ZLVText::plain("1(%1)", {ZLVText::key("setting.aux.volume_low")}),
            ZLVText::plain("2"), ZLVText::plain("3(%1)", {ZLVText::key("setting.aux.volume_up")})};
}

} // namespace

uint32_t ZLVAudioPageModel::voiceLanguageCode(int segment)
{
    // A segment outside the array, such as -1, gives the code of segment 0 instead of a read out
    // of bounds.
    const bool known = segment >= 0 && static_cast<std::size_t>(segment) < kVoiceLanguageCodes.size();
    return kVoiceLanguageCodes[static_cast<std::size_t>(known ? segment : kKoreanSegment)];
}

int ZLVAudioPageModel::voiceLanguageSegment(uint32_t code)
{
    return indexInTable(kVoiceLanguageCodes, code, kKoreanSegment);
}

ZLVAudioPageModel::ZLVAudioPageModel()
{
    addCaption("boxOfMic", ZLVText::key("setting.aux.mic_volume"));
    addCaption("boxOfSpeaker", ZLVText::key("setting.aux.speaker_volume"));
    addCaption("boxOfVoiceLang", ZLVText::key("setting.aux.enable_voice_guidance"));

    addSegmented("micSeg", volumeLabels());
    addSegmented("speakerSeg", volumeLabels());
    addCheck("useEveryHourNoticeChk", ZLVText::key("setting.aux.enable_hourly_alarm"));
    addSegmented("voiceLangRadio", ZLVText::keys({"Korean", "English", "Chinese", "Japanese"}));
}

void ZLVAudioPageModel::displayFileData()
{
    const _FILEDATA& record = *fileData();
    for (const SegmentField& entry : kVolumeFields)
        selectStoredIndex(entry.control, record.*entry.field);
    // Any nonzero flag shows as checked, while a save stores exactly 1.
    setChecked("useEveryHourNoticeChk", record.alarm_ontime_flag != 0);
    select("voiceLangRadio", voiceLanguageSegment(record.Brightness1));
}

void ZLVAudioPageModel::writeControls()
{
    _FILEDATA& record = *fileData();
    // A volume without a selection (a stored level beyond the segments) keeps the stored level.
    for (const SegmentField& entry : kVolumeFields)
        if (index(entry.control) >= 0)
            record.*entry.field = static_cast<uint32_t>(index(entry.control));
    record.alarm_ontime_flag = checked("useEveryHourNoticeChk") ? 1 : 0;
    // Brightness1 holds the voice language code, in spite of its name. Unlike the volumes it is
    // written whatever the selection, so an unlisted code such as 3 shows as segment 0 and is
    // saved as 0.
    record.Brightness1 = voiceLanguageCode(index("voiceLangRadio"));
}
