/*
 * Checks how the driver assistance page turns stored bytes into selected segments and back. Each
 * test loads a record with setFileData, reads or changes controls, and calls populate, which
 * writes the page back into the same record. Speeds are stored as km/h and go through a table, and
 * an unknown speed is replaced on saving. The other bytes equal their segment number, and an
 * unknown one is left alone. The last test runs random records through load and save to show that
 * nothing else in the record moves.
 */
#include "settings/ZLVAdasPageModel.h"
#include "settings/ZLVSettingFile.h"

#include "PageControlValues.h"
#include "RandomRecord.h"

#include <gtest/gtest.h>

namespace {

// The page works on the record by pointer between setFileData and populate, so the record is
// declared first and outlives the page.
class AdasPage : public ::testing::Test {
protected:
    void SetUp() override { fillDefaultFileData(record); }

    // An index of -1 means that no segment is selected.
    int shown(const char* control) const { return controlOf(control).value.index; }

    // What the page shows in a control, as the form reads it.
    const ZLVSettingControl& controlOf(const std::string& name) const { return page.control(name); }

    _FILEDATA record{};
    ZLVAdasPageModel page;
};

// One row of a speed table: the byte in the record, the segment it selects, and the byte found
// after saving without a change. The last differs from the first only where the speed is unknown.
struct SpeedCase {
    uint8_t stored;
    int segment;
    uint8_t saved;
};

TEST_F(AdasPage, LdwsSpeedShowsItsSegmentAndAnUnknownSpeedFallsBackTo60)
{
    // A speed between two known ones is not rounded to the nearest: 30 and 255 land on segment 2
    // just as 55 does, and saving then writes 60 over them.
    const SpeedCase cases[] = {
        {0, 0, 0}, {50, 1, 50}, {60, 2, 60}, {70, 3, 70}, {80, 4, 80}, {90, 5, 90}, {100, 6, 100},
        {55, 2, 60}, {30, 2, 60}, {255, 2, 60},
    };
    for (const SpeedCase& c : cases) {
        SCOPED_TRACE(int(c.stored));
        EXPECT_EQ(ZLVAdasPageModel::findLdwsSpeed(c.stored), c.segment);
        // Starts each case from the defaults, so the byte saved by the case before cannot carry
        // over.
        fillDefaultFileData(record);
        record.ADAS_Ldws_Speed = c.stored;
        page.setFileData(&record);
        EXPECT_EQ(shown("adasLdwsSpeedSeg"), c.segment);
        page.populate();
        EXPECT_EQ(record.ADAS_Ldws_Speed, c.saved);
        // The other speed must keep its default, which would fail if the page wrote to the wrong
        // speed byte.
        EXPECT_EQ(record.ADAS_FCWS_Speed, 30);
    }
}

TEST_F(AdasPage, FcwsSpeedShowsItsSegmentAndAnUnknownSpeedFallsBackTo30)
{
    // The two warnings have separate tables: 60 and 100 are known lane speeds, yet here they
    // select segment 1 and are saved as 30.
    const SpeedCase cases[] = {
        {0, 0, 0}, {30, 1, 30}, {50, 2, 50}, {70, 3, 70}, {90, 4, 90},
        {100, 1, 30}, {60, 1, 30}, {255, 1, 30},
    };
    for (const SpeedCase& c : cases) {
        SCOPED_TRACE(int(c.stored));
        EXPECT_EQ(ZLVAdasPageModel::findFcwsSpeed(c.stored), c.segment);
        fillDefaultFileData(record);
        record.ADAS_FCWS_Speed = c.stored;
        page.setFileData(&record);
        EXPECT_EQ(shown("adasFcwsSpeedSeg"), c.segment);
        page.populate();
        EXPECT_EQ(record.ADAS_FCWS_Speed, c.saved);
        EXPECT_EQ(record.ADAS_Ldws_Speed, 50);
    }
}

TEST_F(AdasPage, ChosenSegmentsGoToTheirOwnBytes)
{
    struct Case {
        const char* control;
        int segment;
        // A pointer to member lets one loop check a different byte of the record in each case.
        uint8_t _FILEDATA::*field;
        uint8_t stored;
    };
    const Case cases[] = {
        {"adasCarSeg", 2, &_FILEDATA::ADAS_Car, 2},
        {"adasLdwsSensSeg", 0, &_FILEDATA::ADAS_LDWS_Sens, 0},
        {"adasLdwsSpeedSeg", 6, &_FILEDATA::ADAS_Ldws_Speed, 100},
        {"adasFcwsSensSeg", 1, &_FILEDATA::ADAS_FCWS_Sens, 1},
        {"adasFcwsSpeedSeg", 4, &_FILEDATA::ADAS_FCWS_Speed, 90},
        {"adasFcmdEnableSeg", 0, &_FILEDATA::ADAS_FCMD_Enable, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.control);
        fillDefaultFileData(record);
        // The expected record is copied before the page touches it and gets just the one new byte,
        // so the comparison of all bytes also catches a write to a neighbouring field.
        _FILEDATA expected = record;
        expected.*c.field = c.stored;
        page.setFileData(&record);
        ASSERT_TRUE(page.change(c.control, indexValue(c.segment)));
        page.populate();
        EXPECT_EQ(bytesOf(record), bytesOf(expected));
    }
}

// Ties the defaults to the tables above: the default speeds 50 and 30 both select segment 1, since
// segment 0 is "not used" in each.
TEST_F(AdasPage, DefaultRecordShowsSedanWithBothWarningsAtTheirDefaultSpeeds)
{
    page.setFileData(&record);
    EXPECT_EQ(shown("adasCarSeg"), 0);
    EXPECT_EQ(shown("adasLdwsSensSeg"), 2);
    EXPECT_EQ(shown("adasLdwsSpeedSeg"), 1);
    EXPECT_EQ(shown("adasFcwsSensSeg"), 2);
    EXPECT_EQ(shown("adasFcwsSpeedSeg"), 1);
    EXPECT_EQ(shown("adasFcmdEnableSeg"), 1);
}

// Unlike the speeds, these bytes have no fallback. Saving a page with nothing selected must not
// write -1 or a default over them.
TEST_F(AdasPage, StoredByteNamingNoSegmentSelectsNoneAndIsKept)
{
    record.ADAS_Car = 3;
    record.ADAS_LDWS_Sens = 200;
    record.ADAS_FCMD_Enable = 2;
    page.setFileData(&record);
    EXPECT_EQ(shown("adasCarSeg"), -1);
    EXPECT_EQ(shown("adasLdwsSensSeg"), -1);
    EXPECT_EQ(shown("adasFcmdEnableSeg"), -1);
    page.populate();
    EXPECT_EQ(record.ADAS_Car, 3);
    EXPECT_EQ(record.ADAS_LDWS_Sens, 200);
    EXPECT_EQ(record.ADAS_FCMD_Enable, 2);
}

TEST_F(AdasPage, SegmentsReadAsTheWarningsDo)
{
    const ZLVText notUsed = ZLVText::key("setting.aux.auto_format_notuse");
    // The position in the list is the segment number, so the order must match the speed table:
    // label 6 reads 100Km/h and segment 6 stores 100.
    const std::vector<ZLVText> ldws = {notUsed, ZLVText::plain("50Km/h"), ZLVText::plain("60Km/h"),
                                       ZLVText::plain("70Km/h"), ZLVText::plain("80Km/h"),
                                       ZLVText::plain("90Km/h"), ZLVText::plain("100Km/h")};
    const std::vector<ZLVText> fcws = {notUsed, ZLVText::plain("30Km/h"), ZLVText::plain("50Km/h"),
                                       ZLVText::plain("70Km/h"), ZLVText::plain("90Km/h")};
    const std::vector<ZLVText> sensitivity = {ZLVText::plain("0(%1)", {ZLVText::key("insensitive")}),
                                              ZLVText::plain("1"),
                                              ZLVText::plain("2(%1)", {ZLVText::key("sensitive")})};
    EXPECT_EQ(controlOf("adasLdwsSpeedSeg").labels, ldws);
    EXPECT_EQ(controlOf("adasFcwsSpeedSeg").labels, fcws);
    EXPECT_EQ(controlOf("adasLdwsSensSeg").labels, sensitivity);
    EXPECT_EQ(controlOf("adasFcwsSensSeg").labels, sensitivity);
}

TEST_F(AdasPage, RecordsWithinThePageTablesSurviveShowAndSaveByteForByte)
{
    // A fixed seed gives the same number sequence on each run, so a failing round can be repeated.
    std::mt19937 random(7707);
    const uint8_t cars[] = {0, 1, 2};
    const uint8_t sensitivities[] = {0, 1, 2};
    const uint8_t ldwsSpeeds[] = {0, 50, 60, 70, 80, 90, 100};
    const uint8_t fcwsSpeeds[] = {0, 30, 50, 70, 90};
    const uint8_t onOff[] = {0, 1};
    for (int round = 0; round < 200; ++round) {
        _FILEDATA original = randomRecord(random);
        // Random bytes are replaced by values the page knows, because an unknown speed such as 55
        // would rightly come back as 60 and break the comparison.
        original.ADAS_Car = pickFrom(random, cars);
        original.ADAS_LDWS_Sens = pickFrom(random, sensitivities);
        original.ADAS_Ldws_Speed = pickFrom(random, ldwsSpeeds);
        original.ADAS_FCWS_Sens = pickFrom(random, sensitivities);
        original.ADAS_FCWS_Speed = pickFrom(random, fcwsSpeeds);
        original.ADAS_FCMD_Enable = pickFrom(random, onOff);

        _FILEDATA edited = original;
        // A new model for each round keeps control state from the round before out of the result.
        ZLVAdasPageModel fresh;
        fresh.setFileData(&edited);
        fresh.populate();
        ASSERT_EQ(bytesOf(edited), bytesOf(original)) << "round " << round;
    }
}

} // namespace
