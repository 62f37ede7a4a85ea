/*
 * Checks the page with the card shares, screen, parking and inset picture settings. Tests load a
 * record with setFileData, move controls with change, and save with populate. The card shares
 * govern the whole save: when one is too low, populate leaves the complete record as it was. Most
 * other fields are plain segments, though two of them store codes in a different order from their
 * segments, and the inset picture uses a grid of rows and columns. The capacity warning belongs to
 * the open page and not to the record, so loading a record again does not hide it.
 */
#include "settings/ZLVAuxPageModel.h"
#include "settings/ZLVSettingFile.h"

#include "PageControlValues.h"
#include "RandomRecord.h"

#include <gtest/gtest.h>

namespace {

// Builds the value for a control laid out as a grid, which is chosen by row and column instead of
// by index.
ZLVControlValue cell(int row, int column)
{
    ZLVControlValue value;
    value.row = row;
    value.column = column;
    return value;
}

bool warningShown(const ZLVAuxPageModel& page)
{
    const ZLVSettingCaption* warning = findCaption(page, "sdcardCapacityWarningLabel");
    // EXPECT_NE records a failure but does not stop the function, so the return below still has to
    // guard against null.
    EXPECT_NE(warning, nullptr);
    return warning && warning->visible;
}

// The page keeps working on the record between setFileData and populate, so the record is declared
// first and is destroyed last.
class AuxPage : public ::testing::Test {
protected:
    void SetUp() override { fillDefaultFileData(record); }

    const std::string& shownText(const char* field) const { return controlOf(field).value.text; }
    int shown(const char* control) const { return controlOf(control).value.index; }

    // What the page shows in a control, as the form reads it.
    const ZLVSettingControl& controlOf(const std::string& name) const { return page.control(name); }

    _FILEDATA record{};
    ZLVAuxPageModel page;
};

TEST_F(AuxPage, MovingTheSliderShowsBothSharesAndOnlyBalancedSharesAreSaved)
{
    struct Case {
        int slider;
        const char* always;
        const char* motion;
        bool accepted;
        const char* refusal; // the message names the share that is too low
    };
    const char* const continuousTooLow = "msg.sdcard_ratio_too_low";
    const char* const motionTooLow = "msg.sdcard_motion_ratio_too_low";
    // One slider step is 10 percent for continuous recording, and motion gets the rest: step 3
    // gives 30% and 70%. Both shares need at least 20 percent, which leaves steps 2 to 8. At step
    // 1 the continuous share is too low, and at step 9 the motion share is.
    const Case cases[] = {
        {0, "0%", "100%", false, continuousTooLow}, {1, "10%", "90%", false, continuousTooLow},
        {2, "20%", "80%", true, nullptr},           {3, "30%", "70%", true, nullptr},
        {5, "50%", "50%", true, nullptr},           {8, "80%", "20%", true, nullptr},
        {9, "90%", "10%", false, motionTooLow},     {10, "100%", "0%", false, motionTooLow},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.slider);
        fillDefaultFileData(record);
        const _FILEDATA before = record;
        page.setFileData(&record);
        ASSERT_TRUE(page.change("memeryRatioSlider", indexValue(c.slider)));
        EXPECT_EQ(shownText("alwaysField"), c.always);
        EXPECT_EQ(shownText("motionField"), c.motion);

        const auto message = page.validateUserInput();
        // Called even after a refusal, to show that populate itself holds back and does not rely
        // on the caller to heed the message.
        page.populate();
        if (c.accepted) {
            EXPECT_EQ(message, std::nullopt);
            EXPECT_EQ(record.sd_mem_always_ratio, uint32_t(c.slider * 10));
            EXPECT_EQ(record.sd_mem_motion_ratio, uint32_t(100 - c.slider * 10));
        } else {
            ASSERT_TRUE(message.has_value());
            EXPECT_EQ(message->key, c.refusal);
            // After a refusal the page names the control that the user has to correct.
            EXPECT_EQ(page.focusControl(), "memeryRatioSlider");
            EXPECT_EQ(bytesOf(record), bytesOf(before));
        }
    }
}

TEST_F(AuxPage, RefusedShareKeepsEveryOtherControlOfThePageFromTheRecord)
{
    page.setFileData(&record);
    // Both changes are valid on their own and differ from the stored values: the corner (0, 0)
    // would be saved as 2. They must still be dropped, because the share at step 9 is refused.
    ASSERT_TRUE(page.change("dayTimeAESeg", indexValue(2)));
    ASSERT_TRUE(page.change("pipPositionRadio", cell(0, 0)));
    ASSERT_TRUE(page.change("memeryRatioSlider", indexValue(9)));
    page.populate();
    EXPECT_EQ(record.DayTime, 1u);
    EXPECT_EQ(record.pip_position, 0u);
}

TEST_F(AuxPage, StoredSharesShowAsStoredUntilTheSliderMoves)
{
    struct Case {
        uint32_t always;
        uint32_t motion;
        int slider;
        const char* alwaysText;
        const char* motionText;
    };
    // The slider position is the stored share divided by 10 without rounding, so 39 gives 3, and
    // it is held between 0 and 10. The stored number is read as signed: 0xFFFFFFF6 is -10, which
    // shows as "-10%" with the slider at 0. The texts come from the two stored fields, which need
    // not add up to 100.
    const Case cases[] = {
        {70, 30, 7, "70%", "30%"},
        {35, 65, 3, "35%", "65%"},
        {39, 50, 3, "39%", "50%"},   // shown as stored, not recomputed
        {200, 0, 10, "200%", "0%"},  // beyond the card: the slider stops at its end
        {0xFFFFFFF6, 110, 0, "-10%", "110%"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.alwaysText);
        record.sd_mem_always_ratio = c.always;
        record.sd_mem_motion_ratio = c.motion;
        page.setFileData(&record);
        EXPECT_EQ(shown("memeryRatioSlider"), c.slider);
        EXPECT_EQ(shownText("alwaysField"), c.alwaysText);
        EXPECT_EQ(shownText("motionField"), c.motionText);
    }
}

TEST_F(AuxPage, CapacityWarningAppearsOnceTheSliderMovesAndStaysWhileThePageIsOpen)
{
    record.sd_mem_always_ratio = 35;
    record.sd_mem_motion_ratio = 65;
    page.setFileData(&record);
    // Loading alone does not raise the warning, even for a share between two slider steps.
    EXPECT_FALSE(warningShown(page));
    ASSERT_TRUE(page.change("memeryRatioSlider", indexValue(4)));
    EXPECT_TRUE(warningShown(page));
    EXPECT_EQ(shownText("alwaysField"), "40%");

    // Loading again discards the slider move, so the text returns to 35%, while the warning stays
    // up.
    page.setFileData(&record);
    EXPECT_TRUE(warningShown(page));
    EXPECT_EQ(shownText("alwaysField"), "35%");
    // A new model starts with the warning hidden, so it lasts only as long as the page object.
    EXPECT_FALSE(warningShown(ZLVAuxPageModel()));
}

// Two tests read these rows differently. In the first, the segment is what the page shows for the
// stored code, and saved is the result without a change. In the second, the segment is what the
// user picks, and saved is the code it must write over the stored one.
struct CodedCase {
    const char* control;
    uint32_t _FILEDATA::*field;
    uint32_t stored;
    int segment;
    uint32_t saved;
};

TEST_F(AuxPage, SegmentFieldsShowTheirCodeAndSaveItBack)
{
    // The screen saver swaps its first two: code 1 is segment 0 and code 0 is segment 1. The rear
    // parking switch is reversed too, and takes a nonzero code such as 5 as 1, which is also what
    // it saves. For the other fields, and for the screen saver, a code without a segment shows -1
    // and is kept.
    const CodedCase cases[] = {
        {"lcdScreenSaverSeg", &_FILEDATA::lcd_screensaver, 0, 1, 0},
        {"lcdScreenSaverSeg", &_FILEDATA::lcd_screensaver, 1, 0, 1},
        {"lcdScreenSaverSeg", &_FILEDATA::lcd_screensaver, 2, 2, 2},
        {"lcdScreenSaverSeg", &_FILEDATA::lcd_screensaver, 3, -1, 3},
        {"parkingRearOffSeg", &_FILEDATA::parking_rear_off, 1, 0, 1},
        {"parkingRearOffSeg", &_FILEDATA::parking_rear_off, 0, 1, 0},
        {"parkingRearOffSeg", &_FILEDATA::parking_rear_off, 5, 0, 1},
        {"dayTimeAESeg", &_FILEDATA::DayTime, 2, 2, 2},
        {"dayTimeAESeg", &_FILEDATA::DayTime, 3, -1, 3},
        {"lcdAutoPowerOffSeg", &_FILEDATA::lcd_autopoweroff, 3, 3, 3},
        {"lcdAutoPowerOffSeg", &_FILEDATA::lcd_autopoweroff, 4, -1, 4},
        {"gammaSeg", &_FILEDATA::Gamma, 1, 1, 1},
        {"lcdBrightnessSeg", &_FILEDATA::lcd_brightness, 0, 0, 0},
        {"lcdNightBrightnessSeg", &_FILEDATA::lcd_brightness_night, 1, 1, 1},
        {"parkingAlarmSeg", &_FILEDATA::parking_alarm, 0, 0, 0},
        {"recordingLengthSeg", &_FILEDATA::always_mode_recording_time, 0, 0, 0},
        {"autoFormatAlarmSeg", &_FILEDATA::autoFormatAlarm, 4, 4, 4},
        {"autoFormatAlarmSeg", &_FILEDATA::autoFormatAlarm, 0xFFFFFFFF, -1, 0xFFFFFFFF},
    };
    for (const CodedCase& c : cases) {
        SCOPED_TRACE(std::string(c.control) + " " + std::to_string(c.stored));
        // Puts back the defaults so that the field changed by the previous case does not affect
        // this one.
        fillDefaultFileData(record);
        record.*c.field = c.stored;
        page.setFileData(&record);
        EXPECT_EQ(shown(c.control), c.segment);
        page.populate();
        EXPECT_EQ(record.*c.field, c.saved);
    }
}

TEST_F(AuxPage, ChosenSegmentsStoreTheCameraCodes)
{
    // The stored code differs from the expected one in each row, so a save that did nothing would
    // fail.
    const CodedCase cases[] = {
        {"lcdScreenSaverSeg", &_FILEDATA::lcd_screensaver, 2, 0, 1},
        {"lcdScreenSaverSeg", &_FILEDATA::lcd_screensaver, 2, 1, 0},
        {"parkingRearOffSeg", &_FILEDATA::parking_rear_off, 0, 0, 1},
        {"parkingRearOffSeg", &_FILEDATA::parking_rear_off, 1, 1, 0},
        {"lcdAutoPowerOffSeg", &_FILEDATA::lcd_autopoweroff, 2, 3, 3},
        {"recordingLengthSeg", &_FILEDATA::always_mode_recording_time, 1, 0, 0},
        {"autoFormatAlarmSeg", &_FILEDATA::autoFormatAlarm, 2, 1, 1},
    };
    for (const CodedCase& c : cases) {
        SCOPED_TRACE(std::string(c.control) + " segment " + std::to_string(c.segment));
        fillDefaultFileData(record);
        record.*c.field = c.stored;
        page.setFileData(&record);
        ASSERT_TRUE(page.change(c.control, indexValue(c.segment)));
        page.populate();
        EXPECT_EQ(record.*c.field, c.saved);
    }
}

TEST_F(AuxPage, InsetPictureCornerShowsItsCellAndAnyOtherValueShowsBottomRight)
{
    struct Case {
        uint32_t stored;
        int row;
        int column;
        uint32_t saved;
    };
    // The codes run counter-clockwise from the bottom right: 0 is (1, 1), 1 is (0, 1), 2 is (0, 0)
    // and 3 is (1, 0). An unknown code such as 7 shows as (1, 1) and is replaced by 0 on saving.
    const Case cases[] = {
        {0, 1, 1, 0}, {1, 0, 1, 1}, {2, 0, 0, 2}, {3, 1, 0, 3}, {7, 1, 1, 0}, {0xFFFFFFFF, 1, 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        fillDefaultFileData(record);
        record.pip_position = c.stored;
        page.setFileData(&record);
        const ZLVControlValue& shownCell = controlOf("pipPositionRadio").value;
        EXPECT_EQ(shownCell.row, c.row);
        EXPECT_EQ(shownCell.column, c.column);
        page.populate();
        EXPECT_EQ(record.pip_position, c.saved);
    }
}

TEST_F(AuxPage, ChosenCornerStoresItsCode)
{
    // Indexed as [row][column], the reverse of the table in the test above.
    const uint32_t codes[2][2] = {{2, 1}, {3, 0}};
    for (int row = 0; row < 2; ++row) {
        for (int column = 0; column < 2; ++column) {
            fillDefaultFileData(record);
            page.setFileData(&record);
            ASSERT_TRUE(page.change("pipPositionRadio", cell(row, column)));
            page.populate();
            EXPECT_EQ(record.pip_position, codes[row][column]) << row << "," << column;
        }
    }
    // Row 2 lies outside the grid of two by two, so change refuses it and returns false.
    EXPECT_FALSE(page.change("pipPositionRadio", cell(2, 0)));
}

TEST_F(AuxPage, ScreenSwitchOffSegmentsFillTheSecondsFormat)
{
    // The labels hold a text key and a number to fill in, not finished text, so they are compared
    // before translation. Segment 0 is "none", and the others stand for 15, 30 and 60 seconds.
    const std::vector<ZLVText> expected = {ZLVText::key("none"), ZLVText::key("nSecond_fmt", {ZLVText::number(15)}),
                                           ZLVText::key("nSecond_fmt", {ZLVText::number(30)}),
                                           ZLVText::key("nSecond_fmt", {ZLVText::number(60)})};
    EXPECT_EQ(controlOf("lcdAutoPowerOffSeg").labels, expected);
}

TEST_F(AuxPage, RecordsWithinThePageTablesSurviveShowAndSaveByteForByte)
{
    std::mt19937 random(7807);
    const uint32_t alwaysShares[] = {20, 30, 40, 50, 60, 70, 80};
    const uint32_t threeLevels[] = {0, 1, 2};
    const uint32_t fourLevels[] = {0, 1, 2, 3};
    const uint32_t fiveLevels[] = {0, 1, 2, 3, 4};
    const uint32_t onOff[] = {0, 1};
    for (int round = 0; round < 200; ++round) {
        _FILEDATA original = randomRecord(random);
        // The shares must be ones the page accepts, with 20 paired with 80 at the ends. With a
        // refused share populate would write nothing, and the comparison below would pass without
        // testing anything.
        original.sd_mem_always_ratio = pickFrom(random, alwaysShares);
        original.sd_mem_motion_ratio = 100 - original.sd_mem_always_ratio;
        original.DayTime = pickFrom(random, threeLevels);
        original.lcd_autopoweroff = pickFrom(random, fourLevels);
        original.Gamma = pickFrom(random, onOff);
        original.lcd_brightness = pickFrom(random, threeLevels);
        original.lcd_brightness_night = pickFrom(random, onOff);
        // Needs 0 or 1 here, since another code would be saved as 1.
        original.parking_rear_off = pickFrom(random, onOff);
        original.lcd_screensaver = pickFrom(random, threeLevels);
        original.parking_alarm = pickFrom(random, onOff);
        original.always_mode_recording_time = pickFrom(random, onOff);
        // All four corner codes are safe to use, while a code above 3 would come back as 0.
        original.pip_position = pickFrom(random, fourLevels);
        original.autoFormatAlarm = pickFrom(random, fiveLevels);

        _FILEDATA edited = original;
        ZLVAuxPageModel fresh;
        fresh.setFileData(&edited);
        fresh.populate();
        ASSERT_EQ(bytesOf(edited), bytesOf(original)) << "round " << round;
    }
}

} // namespace
