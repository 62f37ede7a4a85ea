/*
 * Checks the sound page: voice language, hourly notice and the two volumes. Each test loads a
 * record with setFileData, reads or changes controls, and lets populate write them back. The
 * fields treat unknown values differently: an unknown language is replaced by code 0, a notice
 * flag is reduced to 0 or 1, and an unknown volume stays as stored. The voice language is kept in
 * the record field Brightness1.
 */
#include "settings/ZLVAudioPageModel.h"
#include "settings/ZLVSettingFile.h"

#include "PageControlValues.h"
#include "RandomRecord.h"

#include <gtest/gtest.h>

#include <utility>

namespace {

// The record is declared before the page that points to it, so it is destroyed after the page.
class AudioPage : public ::testing::Test {
protected:
    void SetUp() override { fillDefaultFileData(record); }

    int shown(const char* control) const { return controlOf(control).value.index; }

    // What the page shows in a control, as the form reads it.
    const ZLVSettingControl& controlOf(const std::string& name) const { return page.control(name); }

    _FILEDATA record{};
    ZLVAudioPageModel page;
};

TEST_F(AudioPage, LanguageCodeShowsItsLanguageAndUnknownCodesShowKorean)
{
    struct Case {
        uint32_t stored;
        int segment;
        uint32_t saved;
    };
    // The codes have gaps, so a segment is not its code: segment 2 stores 5 and segment 3 stores
    // 7. Codes 2, 3 and 6 lie in the gaps, select segment 0 and are overwritten with 0 on saving.
    const Case cases[] = {
        {0, 0, 0}, {1, 1, 1}, {5, 2, 5}, {7, 3, 7},
        {3, 0, 0}, {6, 0, 0}, {2, 0, 0}, {0xFFFFFFFF, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        fillDefaultFileData(record);
        record.Brightness1 = c.stored;
        page.setFileData(&record);
        EXPECT_EQ(shown("voiceLangRadio"), c.segment);
        page.populate();
        EXPECT_EQ(record.Brightness1, c.saved);
    }
}

TEST_F(AudioPage, ChosenLanguageIsSavedAsItsCodeAndShowsAgainAsChosen)
{
    // The index is the segment and the value is the code expected in the record.
    const uint32_t codes[] = {0, 1, 5, 7};
    for (int language = 0; language < 4; ++language) {
        SCOPED_TRACE(language);
        page.setFileData(&record);
        ASSERT_TRUE(page.change("voiceLangRadio", indexValue(language)));
        page.populate();
        EXPECT_EQ(record.Brightness1, codes[language]);

        // A second model that knows only the saved record must show the same choice, which proves
        // that the language survives closing the page.
        ZLVAudioPageModel reopened;
        reopened.setFileData(&record);
        EXPECT_EQ(std::as_const(reopened).control("voiceLangRadio").value.index, language);
    }
}

TEST_F(AudioPage, HourlyNoticeIsOnForAnyNonZeroFlagAndSavedAsOneOrZero)
{
    struct Case {
        uint32_t stored;
        bool on;
        uint32_t saved;
    };
    // Opening and saving is enough to normalise the flag: 2 shows as checked and comes back as 1.
    const Case cases[] = {{0, false, 0}, {1, true, 1}, {2, true, 1}, {0xFFFFFFFF, true, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        record.alarm_ontime_flag = c.stored;
        page.setFileData(&record);
        EXPECT_EQ(controlOf("useEveryHourNoticeChk").value.checked, c.on);
        page.populate();
        EXPECT_EQ(record.alarm_ontime_flag, c.saved);
    }

    // The last case left the flag at 1, so clearing the box has something to change.
    page.setFileData(&record);
    ASSERT_TRUE(page.change("useEveryHourNoticeChk", checkValue(false)));
    page.populate();
    EXPECT_EQ(record.alarm_ontime_flag, 0u);
}

TEST_F(AudioPage, VolumesGoToTheirOwnFieldsAndAnUnknownLevelIsKept)
{
    page.setFileData(&record);
    EXPECT_EQ(shown("micSeg"), 3);
    EXPECT_EQ(shown("speakerSeg"), 2);
    ASSERT_TRUE(page.change("micSeg", indexValue(1)));
    page.populate();
    EXPECT_EQ(record.aud_input_vol, 1u);
    EXPECT_EQ(record.aud_output_vol, 2u);

    // Level 4 is one past the last segment, 3. It selects nothing, and it must survive a save in
    // which the other volume changes.
    record.aud_output_vol = 4;
    page.setFileData(&record);
    EXPECT_EQ(shown("speakerSeg"), -1);
    ASSERT_TRUE(page.change("micSeg", indexValue(0)));
    page.populate();
    EXPECT_EQ(record.aud_input_vol, 0u);
    EXPECT_EQ(record.aud_output_vol, 4u);
}

TEST_F(AudioPage, VolumeEndsNameTheirMeaning)
{
    // The position in the list is the stored level, from 0 for unused to 3 for the loudest.
    const std::vector<ZLVText> expected = {ZLVText::key("unuse"),
                                           ZLVText::plain("1(%1)", {ZLVText::key("setting.aux.volume_low")}),
                                           ZLVText::plain("2"),
                                           ZLVText::plain("3(%1)", {ZLVText::key("setting.aux.volume_up")})};
    EXPECT_EQ(controlOf("micSeg").labels, expected);
    EXPECT_EQ(controlOf("speakerSeg").labels, expected);
}

TEST_F(AudioPage, RecordsWithinThePageTablesSurviveShowAndSaveByteForByte)
{
    std::mt19937 random(7907);
    const uint32_t volumes[] = {0, 1, 2, 3};
    const uint32_t onOff[] = {0, 1};
    const uint32_t languages[] = {0, 1, 5, 7};
    for (int round = 0; round < 200; ++round) {
        _FILEDATA original = randomRecord(random);
        // These four fields get values from the page's own tables, since a flag of 2 or a language
        // code of 3 would be rewritten on saving. The rest of the record stays random and must
        // come back untouched.
        original.aud_input_vol = pickFrom(random, volumes);
        original.aud_output_vol = pickFrom(random, volumes);
        original.alarm_ontime_flag = pickFrom(random, onOff);
        original.Brightness1 = pickFrom(random, languages);

        _FILEDATA edited = original;
        ZLVAudioPageModel fresh;
        fresh.setFileData(&edited);
        fresh.populate();
        ASSERT_EQ(bytesOf(edited), bytesOf(original)) << "round " << round;
    }
}

} // namespace
