/*
 * Runs the OBD page model against a settings record in memory: setFileData shows the record,
 * change acts on a control, and populate stores the page. Most cases compare what is shown, what
 * is saved, and what happens to stored values that no control can express. Two writes do not wait
 * for populate: setFileData can already trim the packed save duration, and the external power box
 * stores its field as soon as it changes. The eco drive captions are checked together with the
 * slider, since both come from the same two bounds.
 */
#include "settings/ZLVObdPageModel.h"
#include "settings/ZLVSettingFile.h"

#include "PageControlValues.h"
#include "RandomRecord.h"

#include <gtest/gtest.h>

#include <utility>

namespace {

ZLVText ecoLabel(const char* eco)
{
    return ZLVText::plain("Eco Drive : %1 %2", {ZLVText::plain(eco), ZLVText::key("over")});
}

ZLVText normalLabel(const char* eco, const char* uneco)
{
    return ZLVText::plain("Normal Drive : %1 ~ %2", {ZLVText::plain(eco), ZLVText::plain(uneco)});
}

ZLVText unecoLabel(const char* uneco)
{
    return ZLVText::plain("Uneco Drive : %1 %2", {ZLVText::plain(uneco), ZLVText::key("under")});
}

class ObdPage : public ::testing::Test {
protected:
    void SetUp() override { fillWindowDefaultFileData(record); }

    int shown(const char* control) const { return std::as_const(page).control(control).value.index; }
    bool ticked(const char* control) const { return std::as_const(page).control(control).value.checked; }
    bool enabled(const char* control) const { return std::as_const(page).control(control).enabled; }
    ZLVText label(const char* name) const
    {
        // A missing caption becomes a placeholder text, so the comparison fails with a readable
        // difference and no null pointer is followed.
        const ZLVSettingCaption* caption = findCaption(page, name);
        return caption ? caption->text : ZLVText::plain("no such caption");
    }
    // The two numbers are shared between the captions: eco stands in the first and the second,
    // uneco in the second and the third. Checking all three together catches a caption left behind
    // when a bound moves.
    void expectEcoLabels(const char* eco, const char* uneco) const
    {
        EXPECT_EQ(label("ecoDriveLabel"), ecoLabel(eco));
        EXPECT_EQ(label("normalDriveLabel"), normalLabel(eco, uneco));
        EXPECT_EQ(label("unecoDriveLabel"), unecoLabel(uneco));
    }

    _FILEDATA record{};
    ZLVObdPageModel page;
};

TEST_F(ObdPage, DefaultRecordShowsTheCamerasDefaultsAndSavesBackUnchanged)
{
    // Copied before setFileData, because showing a record may already write to it.
    const _FILEDATA before = record;
    page.setFileData(&record);

    EXPECT_EQ(shown("drivingDaySeg"), 0);
    EXPECT_EQ(shown("speedDisplayUnitSeg"), 0);
    EXPECT_EQ(shown("osdSpeedDisplaySeg"), 1);
    EXPECT_EQ(shown("timeGmtCombo"), 28);
    EXPECT_FALSE(ticked("summerTimeChk"));
    EXPECT_EQ(shown("saveDurationSeg"), 1);
    EXPECT_EQ(shown("useObdParkingSeg"), 0);
    EXPECT_EQ(shown("powerVoltageCombo"), 6);
    // Item 0 is 11.5 volts and each item adds 0.1, so item 6 is 12.1.
    EXPECT_EQ(std::as_const(page).control("powerVoltageCombo").labels.at(6), ZLVText::plain("12.1v"));
    EXPECT_FALSE(ticked("useExternalPowerChk"));
    // The default MemConfig of 176 is more than the switch: the box is on and the field stays.
    EXPECT_TRUE(ticked("useEcoDriveChk"));
    // Each knob stands at 100 minus its stored bound: 60 and 20 put the knobs at 40 and 80, and
    // the captions show the bounds as hundredths, 0.60 and 0.20.
    EXPECT_EQ(std::as_const(page).control("ecoSlider").value, rangeValue(40, 80));
    expectEcoLabels("0.60", "0.20");

    page.populate();
    EXPECT_EQ(bytesOf(record), bytesOf(before));
}

TEST_F(ObdPage, MovingTheKnobsRelabelsTheRangesAndStoresOneHundredMinusEach)
{
    struct Case {
        int low, high;
        const char* eco;
        const char* uneco;
        uint32_t drivingSecurity, parkingSecurity;
    };
    // With the knobs at 30 and 90 the bounds are 100 - 30 = 70 and 100 - 90 = 10, captioned 0.70
    // and 0.10. The knobs may meet, as at 55, and may stand at both ends of the slider.
    const Case cases[] = {
        {30, 90, "0.70", "0.10", 70, 10},
        {0, 100, "1.00", "0.00", 100, 0},
        {55, 55, "0.45", "0.45", 45, 45},
        {1, 99, "0.99", "0.01", 99, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.low) + "," + std::to_string(c.high));
        fillWindowDefaultFileData(record);
        page.setFileData(&record);
        ASSERT_TRUE(page.change("ecoSlider", rangeValue(c.low, c.high)));
        // Checked before populate: the captions follow the change itself, not the save.
        expectEcoLabels(c.eco, c.uneco);
        page.populate();
        EXPECT_EQ(record.drivingSecurity, c.drivingSecurity);
        EXPECT_EQ(record.parkingSecurity, c.parkingSecurity);
    }
    // Refused ranges: the low knob above the high one, a knob below 0, and a knob above 100.
    EXPECT_FALSE(page.change("ecoSlider", rangeValue(60, 50)));
    EXPECT_FALSE(page.change("ecoSlider", rangeValue(-1, 50)));
    EXPECT_FALSE(page.change("ecoSlider", rangeValue(10, 101)));
}

TEST_F(ObdPage, BoundsBeyondTheSliderShowAtItsEndsAndAreKept)
{
    struct Case {
        uint32_t drivingSecurity, parkingSecurity;
        int low, high;
        const char* eco;
        const char* uneco;
    };
    // The knobs are clamped but the captions use the stored bounds. For 150 the low knob would be
    // at -50 and shows at 0, while the caption says 1.50. For 0xFFFFFFFF the high knob stops at 0
    // and pulls the low one, due at 40, down with it. Bounds of 20 and 60 would give knobs at 80
    // and 40, so the low one stops at 40.
    const Case cases[] = {
        {150, 20, 0, 80, "1.50", "0.20"},
        {60, 0xFFFFFFFF, 0, 0, "0.60", "42949672.95"},
        // Bounds the wrong way round: the low knob cannot pass the high one.
        {20, 60, 40, 40, "0.20", "0.60"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.drivingSecurity) + "," + std::to_string(c.parkingSecurity));
        fillWindowDefaultFileData(record);
        record.drivingSecurity = c.drivingSecurity;
        record.parkingSecurity = c.parkingSecurity;
        const _FILEDATA before = record;
        page.setFileData(&record);
        EXPECT_EQ(std::as_const(page).control("ecoSlider").value, rangeValue(c.low, c.high));
        expectEcoLabels(c.eco, c.uneco);
        // No knob was moved, so populate must keep the stored bounds. Working them out again from
        // the clamped knobs would turn 150 into 100.
        page.populate();
        EXPECT_EQ(bytesOf(record), bytesOf(before));
    }
}

TEST_F(ObdPage, SaveDurationPacksRouteSavingAndObdWhileParked)
{
    struct Case {
        uint32_t stored;
        uint32_t afterShow; // a route value of 3 or more is cut back as soon as it is shown
        int route;          // saveDurationSeg, -1 none
        int parking;        // useObdParkingSeg
        uint32_t saved;     // populate without any change
    };
    // The low four bits hold the route value and bits 4 to 7 the parking value. Where the route
    // value is 3 or more, these cases keep just bits 0 and 4: 0x1E becomes 0x10 and 0x2F becomes
    // 0x01. A route value of 2 has no segment, yet it is kept both on show and on save.
    const Case cases[] = {
        {0x00, 0x00, 0, 0, 0x00},
        {0x01, 0x01, 1, 0, 0x01},
        {0x11, 0x11, 1, 1, 0x11},
        {0x17, 0x11, 1, 1, 0x11},
        {0x03, 0x01, 1, 0, 0x01},
        {0x1E, 0x10, 0, 1, 0x10},
        {0x2F, 0x01, 1, 0, 0x01},
        {0x12, 0x12, -1, 1, 0x12},
        {0x02, 0x02, -1, 0, 0x02},
        // Only exactly bit 4 among bits 4 to 7 means OBD while parked.
        {0x30, 0x30, 0, 0, 0x00},
        {0xE1, 0xE1, 1, 0, 0x01},
        // Bits 8 and up are not the camera's: saving clears them.
        {0xF10, 0xF10, 0, 1, 0x10},
        {0xFFFFFF11, 0xFFFFFF11, 1, 1, 0x11},
        {0xFFFFFF01, 0xFFFFFF01, 1, 0, 0x01},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        fillWindowDefaultFileData(record);
        record.SaveDuration = c.stored;
        page.setFileData(&record);
        // Read before populate, since here setFileData itself changes the record.
        EXPECT_EQ(record.SaveDuration, c.afterShow);
        EXPECT_EQ(shown("saveDurationSeg"), c.route);
        EXPECT_EQ(shown("useObdParkingSeg"), c.parking);
        page.populate();
        EXPECT_EQ(record.SaveDuration, c.saved);
    }
}

TEST_F(ObdPage, ChosenRouteAndParkingSwitchesKeepBitsFiveToSevenOnlyWhileParkedObdIsOn)
{
    struct Case {
        uint32_t stored;
        int route;
        int parking;
        uint32_t saved;
    };
    // The chosen route replaces the low four bits. Parking on sets bit 4 and leaves bits 5 to 7,
    // so 0xE1 with route 1 becomes 0xF1; parking off clears all four, so the same value becomes
    // 0x01. Choosing a route also replaces a stored 2, as in 0x12 to 0x10.
    const Case cases[] = {
        {0xE1, 0, 1, 0xF0}, {0xE1, 1, 1, 0xF1}, {0xE1, 1, 0, 0x01}, {0x11, 0, 0, 0x00},
        {0x00, 1, 1, 0x11}, {0x12, 0, 1, 0x10}, {0x02, 1, 0, 0x01},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.stored) + " " + std::to_string(c.route) + " " + std::to_string(c.parking));
        fillWindowDefaultFileData(record);
        record.SaveDuration = c.stored;
        page.setFileData(&record);
        ASSERT_TRUE(page.change("saveDurationSeg", indexValue(c.route)));
        ASSERT_TRUE(page.change("useObdParkingSeg", indexValue(c.parking)));
        page.populate();
        EXPECT_EQ(record.SaveDuration, c.saved);
    }
}

TEST_F(ObdPage, VoltageItemsAreMillivoltsInStepsOfOneHundred)
{
    struct Case {
        uint32_t stored;
        int shown;
        uint32_t saved;
    };
    // The item is the distance from 11500 divided by 100 and rounded down: 12499 gives 9 and is
    // saved as 12400. The edges matter: 12500 would be item 10, one past the last, and 11499 lies
    // one below the first, where a signed division of -1 by 100 would also give 0. The range
    // therefore has to be decided apart from the division.
    const Case cases[] = {
        {11500, 0, 11500}, {12100, 6, 12100}, {12400, 9, 12400},
        // Between two items: the lower one.
        {11550, 0, 11500}, {12499, 9, 12400},
        // The basic page's special values and anything off the list name no item and stay.
        {0, -1, 0}, {1, -1, 1}, {10000, -1, 10000}, {11499, -1, 11499}, {12500, -1, 12500},
        {0xFFFFFFFF, -1, 0xFFFFFFFF},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        fillWindowDefaultFileData(record);
        record.sd_mem_always_reserved = c.stored;
        page.setFileData(&record);
        EXPECT_EQ(shown("powerVoltageCombo"), c.shown);
        page.populate();
        EXPECT_EQ(record.sd_mem_always_reserved, c.saved);
    }

    // The record still holds the last case, 0xFFFFFFFF, so this shows that a picked item replaces
    // a value for which no item was selected.
    page.setFileData(&record);
    ASSERT_TRUE(page.change("powerVoltageCombo", indexValue(6)));
    page.populate();
    EXPECT_EQ(record.sd_mem_always_reserved, 12100u);
}

TEST_F(ObdPage, ExternalPowerBoxWritesTheRecordAtOnceAndLocksVoltageAndParkedObd)
{
    page.setFileData(&record);
    ASSERT_TRUE(page.change("useExternalPowerChk", checkValue(true)));
    // There is no populate in this test: the field must change with the box itself.
    EXPECT_EQ(record.sd_mem_event_reserved, 1u);
    EXPECT_FALSE(enabled("powerVoltageCombo"));
    EXPECT_FALSE(enabled("useObdParkingSeg"));
    // The route control stays usable although it shares its stored field with the locked parking
    // control.
    EXPECT_TRUE(enabled("saveDurationSeg"));
    EXPECT_FALSE(page.change("useObdParkingSeg", indexValue(1)));

    ASSERT_TRUE(page.change("useExternalPowerChk", checkValue(false)));
    EXPECT_EQ(record.sd_mem_event_reserved, 0u);
    EXPECT_TRUE(enabled("powerVoltageCombo"));
    EXPECT_TRUE(enabled("useObdParkingSeg"));

    // The lock must also come from a stored value, not just from a click on the box.
    record.sd_mem_event_reserved = 1;
    page.setFileData(&record);
    EXPECT_TRUE(ticked("useExternalPowerChk"));
    EXPECT_FALSE(enabled("powerVoltageCombo"));
}

TEST_F(ObdPage, EcoDriveBoxRewritesMemConfigOnlyWhenTurned)
{
    struct Case {
        uint32_t stored;
        bool shownOn;
        bool chosen;
        uint32_t saved;
    };
    // Any stored value other than 0 shows as on. Choosing the state already shown keeps the field,
    // so 176 stays 176; turning the box off stores 0, and turning it on from 0 stores 1.
    const Case cases[] = {
        {0, false, false, 0}, {0, false, true, 1},   {1, true, true, 1},
        {1, true, false, 0},  {176, true, true, 176}, {176, true, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.stored) + (c.chosen ? " on" : " off"));
        fillWindowDefaultFileData(record);
        record.MemConfig = c.stored;
        page.setFileData(&record);
        EXPECT_EQ(ticked("useEcoDriveChk"), c.shownOn);
        ASSERT_TRUE(page.change("useEcoDriveChk", checkValue(c.chosen)));
        page.populate();
        EXPECT_EQ(record.MemConfig, c.saved);
    }
}

TEST_F(ObdPage, ClockFieldsAreStoredAsOnTheGpsPage)
{
    // Each value chosen below differs from the one the default record shows, so a field that
    // populate skipped would fail its check. The index or tick is stored as it is, without an
    // offset.
    page.setFileData(&record);
    ASSERT_TRUE(page.change("drivingDaySeg", indexValue(3)));
    ASSERT_TRUE(page.change("speedDisplayUnitSeg", indexValue(1)));
    ASSERT_TRUE(page.change("timeGmtCombo", indexValue(14)));
    ASSERT_TRUE(page.change("summerTimeChk", checkValue(true)));
    ASSERT_TRUE(page.change("osdSpeedDisplaySeg", indexValue(0)));
    page.populate();
    EXPECT_EQ(record.nodriving_day, 3u);
    EXPECT_EQ(record.speed_disp_unit, 1u);
    EXPECT_EQ(record.time_gmt, 14);
    EXPECT_EQ(record.summer_time, 1u);
    EXPECT_EQ(record.osd_speed_flag, 0);
}

TEST_F(ObdPage, RecordsWithinThePageTablesSurviveShowAndSaveByteForByte)
{
    // Just the values that come back unchanged: route 0, 1 or 2, with parking off or on. Others
    // are altered by design, such as 0x03, which is cut to 0x01 on show, or 0x30, which is saved
    // as 0x00.
    const uint32_t saveDurations[] = {0x00, 0x01, 0x02, 0x10, 0x11, 0x12};
    std::mt19937 random(1905);
    // Takes the generator by reference, so each draw advances the one sequence that also fills the
    // records.
    auto upTo = [&random](int last) { return std::uniform_int_distribution<int>(0, last)(random); };
    for (int round = 0; round < 300; ++round) {
        // This record and the page below hide the fixture's members of the same names, so each
        // round starts with a new model.
        _FILEDATA record = randomRecord(random);
        record.nodriving_day = static_cast<uint32_t>(upTo(7));
        record.speed_disp_unit = static_cast<uint32_t>(upTo(1));
        record.osd_speed_flag = upTo(1);
        record.time_gmt = upTo(33);
        record.summer_time = static_cast<uint32_t>(upTo(1));
        record.SaveDuration = pickFrom(random, saveDurations);
        // Whole hundreds from 11500 to 12400; a value between two items would be saved as the
        // lower one.
        record.sd_mem_always_reserved = 11500 + 100 * static_cast<uint32_t>(upTo(9));
        record.sd_mem_event_reserved = static_cast<uint32_t>(upTo(1));
        record.MemConfig = static_cast<uint32_t>(upTo(1));
        // The high knob is drawn from what is left above the low one, so the pair is in order and
        // within 100. With low 30 and a second draw of 50 the high knob is 80, and the bounds are
        // 70 and 20.
        const int low = upTo(100);
        record.drivingSecurity = static_cast<uint32_t>(100 - low);
        record.parkingSecurity = static_cast<uint32_t>(100 - (low + upTo(100 - low)));

        const _FILEDATA before = record;
        ZLVObdPageModel page;
        page.setFileData(&record);
        page.populate();
        ASSERT_EQ(bytesOf(record), bytesOf(before)) << "round " << round;
    }
}

} // namespace
