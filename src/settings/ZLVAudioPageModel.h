#pragma once

#include "ZLVSettingPageModel.h"

#include <cstdint>

// The audio page: microphone and speaker volume, the hourly time announcement and the language
// of the voice guidance.
class ZLVAudioPageModel : public ZLVSettingPageModel {
public:
    ZLVAudioPageModel();
    const char* pageName() const override { return "audio"; }

    // The camera's code of each voice language, by segment: Korean, English, Chinese, Japanese.
    // Japanese is read and written as 7 alike, so a saved choice shows again as saved; a code no
    // language has shows as Korean.
    static uint32_t voiceLanguageCode(int segment);
    static int voiceLanguageSegment(uint32_t code);

protected:
    void displayFileData() override;
    void writeControls() override;
};
