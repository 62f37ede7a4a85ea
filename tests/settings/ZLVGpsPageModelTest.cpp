/*
 * Checks that the GPS settings page model shows a _FILEDATA record and saves it back without
 * touching anything else. Tests load a record with setFileData, optionally edit a control through
 * change, and call populate before comparing the whole record byte by byte. The segments and the
 * zone list store their index directly, so a stored value that names no entry shows as -1 and is
 * kept. The summer time box differs: any value other than zero shows as on and is saved as 1.
 */
#include "settings/ZLVGpsPageModel.h"
#include "settings/ZLVSettingFile.h"

#include "PageControlValues.h"
#include "RandomRecord.h"

#include <gtest/gtest.h>

#include <utility>

namespace {

class GpsPage : public ::testing::Test {
protected:
    void SetUp() override { fillWindowDefaultFileData(record); }

    int shown(const char* control) const { return std::as_const(page).control(control).value.index; }

    // Declared before page so that it outlives the page, which writes to it in populate.
    _FILEDATA record{};
    ZLVGpsPageModel page;
};

TEST_F(GpsPage, DefaultRecordShowsTheCamerasDefaultsAndSavesBackUnchanged)
{
    const _FILEDATA before = record;
    page.setFileData(&record);

    EXPECT_EQ(shown("drivingDaySeg"), 0);
    EXPECT_EQ(shown("speedDisplayUnitSeg"), 0);
    EXPECT_EQ(shown("osdSpeedDisplaySeg"), 1);
    // The record stores the position in the zone list, not an offset, so a stored 28 means the
    // entry "+09:00" checked below.
    EXPECT_EQ(shown("timeGmtCombo"), 28);
    EXPECT_EQ(std::as_const(page).control("timeGmtCombo").labels.at(28), ZLVText::plain("+09:00"));
    EXPECT_FALSE(std::as_const(page).control("summerTimeChk").value.checked);
    EXPECT_EQ(shown("saveDurationSeg"), 1);
    EXPECT_EQ(std::as_const(page).control("saveDurationSeg").labels.at(1), ZLVText::key("nSecond_fmt", {ZLVText::number(1)}));
    EXPECT_EQ(shown("nightTimeSeg"), 0);

    page.populate();
    EXPECT_EQ(bytesOf(record), bytesOf(before));
}

TEST_F(GpsPage, TimeZoneListHoldsThe34ZonesInOrder)
{
    const auto& zones = std::as_const(page).control("timeGmtCombo").labels;
    ASSERT_EQ(zones.size(), 34u);
    // The samples include half and quarter hours, which is why an index cannot be computed from
    // the offset: counting whole hours from -12:00, index 8 would be -04:00, but the list has
    // -04:30 there.
    const std::pair<std::size_t, const char*> samples[] = {
        {0, "-12:00"}, {8, "-04:30"}, {14, "00:00"}, {23, "+05:45"}, {29, "+09:30"}, {33, "+13:00"}};
    for (const auto& [index, text] : samples)
        EXPECT_EQ(zones[index], ZLVText::plain(text)) << index;
}

TEST_F(GpsPage, ChoicesStoreTheirIndexInTheirOwnFieldOnly)
{
    struct Choice {
        const char* control;
        ZLVControlValue value;
        void (*expect)(_FILEDATA&); // the record after the save, from the record before it
    };
    // The list and segment choices cover first or last entries, such as zones 0 and 33. Lambdas
    // without captures convert to the plain function pointer in Choice.
    const Choice choices[] = {
        {"drivingDaySeg", indexValue(7), [](_FILEDATA& r) { r.nodriving_day = 7; }},
        {"speedDisplayUnitSeg", indexValue(1), [](_FILEDATA& r) { r.speed_disp_unit = 1; }},
        {"osdSpeedDisplaySeg", indexValue(0), [](_FILEDATA& r) { r.osd_speed_flag = 0; }},
        {"timeGmtCombo", indexValue(0), [](_FILEDATA& r) { r.time_gmt = 0; }},
        {"timeGmtCombo", indexValue(33), [](_FILEDATA& r) { r.time_gmt = 33; }},
        {"summerTimeChk", checkValue(true), [](_FILEDATA& r) { r.summer_time = 1; }},
        {"saveDurationSeg", indexValue(7), [](_FILEDATA& r) { r.SaveDuration = 7; }},
        {"saveDurationSeg", indexValue(0), [](_FILEDATA& r) { r.SaveDuration = 0; }},
        {"nightTimeSeg", indexValue(1), [](_FILEDATA& r) { r.NightTime = 1; }},
    };
    for (const Choice& c : choices) {
        SCOPED_TRACE(c.control);
        fillWindowDefaultFileData(record);
        // Starts as a copy of the record about to be loaded, and expect changes one field in it.
        // Comparing all bytes then also catches a choice that spills into another field.
        _FILEDATA expected = record;
        c.expect(expected);
        page.setFileData(&record);
        ASSERT_TRUE(page.change(c.control, c.value));
        page.populate();
        EXPECT_EQ(bytesOf(record), bytesOf(expected));
    }
}

TEST_F(GpsPage, SummerTimeOtherThanZeroShowsOnAndSavesAsOne)
{
    // A stored 5 shows as on but comes back as 1, so loading and saving changes such a record even
    // without an edit.
    const std::pair<uint32_t, uint32_t> cases[] = {{0, 0}, {1, 1}, {5, 1}, {0xFFFFFFFF, 1}};
    for (const auto& [stored, saved] : cases) {
        fillWindowDefaultFileData(record);
        record.summer_time = stored;
        page.setFileData(&record);
        EXPECT_EQ(std::as_const(page).control("summerTimeChk").value.checked, stored != 0) << stored;
        page.populate();
        EXPECT_EQ(record.summer_time, saved) << stored;
    }
}

TEST_F(GpsPage, StoredValueNamingNoSegmentOrZoneSelectsNoneAndIsKept)
{
    struct Case {
        const char* control;
        void (*store)(_FILEDATA&);
    };
    // Covers the first value past the end, such as zone 34 in a list of 0 to 33, and values that
    // are negative or would become so as an int, such as 0x80000000. Summer time is absent because
    // each of its values maps to on or off.
    const Case cases[] = {
        {"drivingDaySeg", [](_FILEDATA& r) { r.nodriving_day = 8; }},
        {"speedDisplayUnitSeg", [](_FILEDATA& r) { r.speed_disp_unit = 0x80000000u; }},
        {"osdSpeedDisplaySeg", [](_FILEDATA& r) { r.osd_speed_flag = -1; }},
        {"timeGmtCombo", [](_FILEDATA& r) { r.time_gmt = 34; }},
        {"timeGmtCombo", [](_FILEDATA& r) { r.time_gmt = -1; }},
        {"saveDurationSeg", [](_FILEDATA& r) { r.SaveDuration = 8; }},
        {"nightTimeSeg", [](_FILEDATA& r) { r.NightTime = 2; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.control);
        fillWindowDefaultFileData(record);
        c.store(record);
        // Copied after the odd value is stored and before loading, so a change made by either
        // setFileData or populate would be noticed.
        const _FILEDATA before = record;
        page.setFileData(&record);
        EXPECT_EQ(shown(c.control), -1);
        page.populate();
        EXPECT_EQ(bytesOf(record), bytesOf(before));
    }
}

TEST_F(GpsPage, RecordsWithinThePageTablesSurviveShowAndSaveByteForByte)
{
    std::mt19937 random(4711);
    // Both ends are included, so upTo(7) gives 0 to 7. The generator is captured by reference so
    // that each call advances the same sequence.
    auto upTo = [&random](int last) { return std::uniform_int_distribution<int>(0, last)(random); };
    for (int round = 0; round < 300; ++round) {
        // Hides the fixture's record. The fields not set below stay random and must come back
        // unchanged.
        _FILEDATA record = randomRecord(random);
        record.nodriving_day = static_cast<uint32_t>(upTo(7));
        record.speed_disp_unit = static_cast<uint32_t>(upTo(1));
        record.osd_speed_flag = upTo(1);
        record.time_gmt = upTo(33);
        // Kept to 0 and 1, since a larger value would be saved as 1 and fail the comparison.
        record.summer_time = static_cast<uint32_t>(upTo(1));
        record.SaveDuration = static_cast<uint32_t>(upTo(7));
        record.NightTime = static_cast<uint32_t>(upTo(1));

        const _FILEDATA before = record;
        ZLVGpsPageModel page;
        page.setFileData(&record);
        page.populate();
        ASSERT_EQ(bytesOf(record), bytesOf(before)) << "round " << round;
    }
}

} // namespace
