/*
 * Drives the basic settings page model without a window. A typical test loads a _FILEDATA record
 * with setFileData, plays user input through change, and compares the controls, or the record
 * after populate, with what is expected. The page keeps working on the caller's record: most edits
 * reach it at populate, but the external power box and an unset cable compensation are written
 * earlier. populate writes nothing while a typed threshold is refused, so several tests compare
 * the whole record byte by byte. The lookup tests need no page, since they call static functions
 * that turn stored values into indexes.
 */
#include "settings/ZLVBasicPageModel.h"
#include "settings/ZLVSettingFile.h"

#include "PageControlValues.h"
#include "RandomRecord.h"

#include <gtest/gtest.h>

#include <cstring>
#include <utility>

namespace {

// Ordered X, Y, Z. The axis loops use one index for this array, the parking array and the expected
// values, so reordering one of them would compare the wrong axes.
const char* const kDrivingFields[] = {"gsensorSensitivityThresholdXDrivingField",
                                      "gsensorSensitivityThresholdYDrivingField",
                                      "gsensorSensitivityThresholdZDrivingField"};
const char* const kParkingFields[] = {"gsensorSensitivityThresholdXParkingField",
                                      "gsensorSensitivityThresholdYParkingField",
                                      "gsensorSensitivityThresholdZParkingField"};
// The segment after the five presets 0 to 4. Both threshold lookups return it when no preset
// matches, and choosing it opens the row's three fields for typing.
constexpr int kCustom = 5;

// Each test gets a fresh record and page. State carries over between the cases of a loop, though,
// so looping tests refill the record and call setFileData again, which must reset every control
// they look at.
class BasicPage : public ::testing::Test {
protected:
    void SetUp() override { fillWindowDefaultFileData(record); }

    // Gives -1 when the stored value names no segment or item.
    int shown(const char* control) const { return std::as_const(page).control(control).value.index; }
    bool ticked(const char* control) const { return std::as_const(page).control(control).value.checked; }
    const std::string& shownText(const char* control) const { return std::as_const(page).control(control).value.text; }
    bool enabled(const char* control) const { return std::as_const(page).control(control).enabled; }

    // Picks the custom segment of a row and types the three values into its fields.
    void typeCustom(const char* segmented, const char* const (&fields)[3], const char* x, const char* y,
                    const char* z)
    {
        // The segment has to be chosen before typing, because a preset row's fields are disabled
        // and change returns false for them. A failed ASSERT leaves just this helper, so the
        // calling test records the failure but runs on.
        ASSERT_TRUE(page.change(segmented, indexValue(kCustom)));
        const char* texts[] = {x, y, z};
        for (int axis = 0; axis < 3; ++axis)
            ASSERT_TRUE(page.change(fields[axis], textValue(texts[axis]))) << fields[axis];
    }

    // Declared before page so that it is destroyed after it: the page keeps using this record from
    // setFileData on.
    _FILEDATA record{};
    ZLVBasicPageModel page;
};

TEST_F(BasicPage, WindowDefaultRecordShowsTheCamerasDefaultsAndSavesBackUnchanged)
{
    // Copied before setFileData, because loading can already write to the record, as it does for
    // an unset cable compensation.
    const _FILEDATA before = record;
    page.setFileData(&record);

    // Index 1 stands for a stored 10 seconds. It cannot be the result of a failed lookup, which
    // would give 2.
    EXPECT_EQ(shown("alwaysModeTimeoutSeg"), 1);
    EXPECT_TRUE(ticked("gsensorEnableChk"));
    // Driving segment 2 is the preset 50, 45, 45 and parking segment 4 is 8, 8, 8. The fields show
    // these hundredths with two decimals, so 8 reads as 0.08.
    EXPECT_EQ(shown("gsensorSensitivityDrivingSeg"), 2);
    EXPECT_EQ(shown("gsensorSensitivityParkingSeg"), 4);
    const char* const drivingTexts[] = {"0.50", "0.45", "0.45"};
    for (int axis = 0; axis < 3; ++axis) {
        EXPECT_EQ(shownText(kDrivingFields[axis]), drivingTexts[axis]);
        EXPECT_EQ(shownText(kParkingFields[axis]), "0.08");
        // A preset row's fields only show the preset.
        EXPECT_FALSE(enabled(kDrivingFields[axis]));
        EXPECT_FALSE(enabled(kParkingFields[axis]));
    }
    EXPECT_EQ(shown("frontLEDSeg"), 0);
    EXPECT_EQ(shown("rearLEDSeg"), 0);
    EXPECT_EQ(shownText("carNumberField"), "Zelvo");
    // Item 9 stands for a stored 12100. An unknown voltage would show item 8 instead, so this
    // proves a real match.
    EXPECT_EQ(shown("powerVoltageCombo"), 9);
    EXPECT_EQ(shown("powerTimeCombo"), 0);
    EXPECT_FALSE(ticked("useExternalPowerChk"));
    EXPECT_TRUE(enabled("powerVoltageCombo"));
    EXPECT_TRUE(enabled("powerTimeCombo"));
    // Segments count from 0 but the stored value counts from 1, so segment 3 is a stored 4. A
    // stored 0 is left free to mean unset.
    EXPECT_EQ(shown("cableVoltageLossSeg"), 3);

    page.populate();
    EXPECT_EQ(bytesOf(record), bytesOf(before));
}

// Labels are compared as text keys with their arguments, so the checks do not depend on the
// wording of a translation.
TEST_F(BasicPage, LabelsNameEverySegmentAndItem)
{
    const auto& waiting = std::as_const(page).control("alwaysModeTimeoutSeg").labels;
    ASSERT_EQ(waiting.size(), 9u);
    EXPECT_EQ(waiting[0], ZLVText::key("unuse"));
    EXPECT_EQ(waiting[2], ZLVText::key("nSecond_fmt", {ZLVText::number(30)}));
    // The stored unit stays seconds while the label changes to minutes: item 8 stores 600 and
    // reads as 10 minutes.
    EXPECT_EQ(waiting[8], ZLVText::key("nMinute_fmt", {ZLVText::number(10)}));

    const auto& sensitivity = std::as_const(page).control("gsensorSensitivityParkingSeg").labels;
    ASSERT_EQ(sensitivity.size(), 6u);
    EXPECT_EQ(sensitivity[0], ZLVText::plain("1(%1)", {ZLVText::key("insensitive")}));
    EXPECT_EQ(sensitivity[4], ZLVText::plain("5(%1)", {ZLVText::key("sensitive")}));
    EXPECT_EQ(sensitivity[5], ZLVText::key("setting.basic.customize"));

    const auto& voltages = std::as_const(page).control("powerVoltageCombo").labels;
    ASSERT_EQ(voltages.size(), 13u);
    EXPECT_EQ(voltages[2], ZLVText::key("externpower"));
    // The first voltage is the stored value in thousandths, 11500 for 11.5, and the second is its
    // double.
    EXPECT_EQ(voltages[3], ZLVText::plain("11.5v / 23.0v"));
    EXPECT_EQ(voltages[12], ZLVText::plain("12.4v / 24.8v"));

    const auto& timer = std::as_const(page).control("powerTimeCombo").labels;
    ASSERT_EQ(timer.size(), 8u);
    EXPECT_EQ(timer[7], ZLVText::key("nHour_fmt", {ZLVText::number(48)}));
    EXPECT_EQ(std::as_const(page).control("cableVoltageLossSeg").labels.size(), 7u);
}

TEST(BasicPageLookup, TablesGiveTheFirstMatchOrTheirFallBack)
{
    struct Case {
        int (*lookup)(uint32_t);
        uint32_t value;
        int index;
    };
    // The fallback is a fixed index, not the nearest entry: 45 and 0xFFFFFFFF both give waiting
    // index 2, which is 30 seconds. Likewise 12050 gives voltage index 8, which is 12000, and an
    // unknown 5 hours gives index 0.
    const Case cases[] = {
        {ZLVBasicPageModel::findAlwaysModeTimeoutIndexByValue, 0, 0},
        {ZLVBasicPageModel::findAlwaysModeTimeoutIndexByValue, 600, 8},
        {ZLVBasicPageModel::findAlwaysModeTimeoutIndexByValue, 45, 2},
        {ZLVBasicPageModel::findAlwaysModeTimeoutIndexByValue, 0xFFFFFFFF, 2},
        {ZLVBasicPageModel::findPowerVoltageIndexByValue, 0, 0},
        {ZLVBasicPageModel::findPowerVoltageIndexByValue, 1, 1},
        {ZLVBasicPageModel::findPowerVoltageIndexByValue, 10000, 2},
        {ZLVBasicPageModel::findPowerVoltageIndexByValue, 11500, 3},
        {ZLVBasicPageModel::findPowerVoltageIndexByValue, 12400, 12},
        {ZLVBasicPageModel::findPowerVoltageIndexByValue, 12050, 8},
        {ZLVBasicPageModel::findPowerTimeIndexByValue, 48, 7},
        {ZLVBasicPageModel::findPowerTimeIndexByValue, 5, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.lookup(c.value), c.index) << c.value;
}

TEST(BasicPageLookup, ThresholdsNameAPresetOnlyWhenAllThreeAxesMatch)
{
    struct Case {
        int (*lookup)(int32_t, int32_t, int32_t);
        int32_t x, y, z;
        int segment;
    };
    // Despite their names the lookups compare all three axes. 45, 45, 45 agrees with driving
    // preset 2 on Y and Z but not on X, so it is custom. The two rows have separate tables: 25,
    // 25, 25 is parking preset 0 but custom for driving, and 30, 25, 25 is the reverse case.
    const Case cases[] = {
        {ZLVBasicPageModel::findDrivingGsensorThresholdIndexByX, 70, 65, 65, 0},
        {ZLVBasicPageModel::findDrivingGsensorThresholdIndexByX, 50, 45, 45, 2},
        {ZLVBasicPageModel::findDrivingGsensorThresholdIndexByX, 30, 25, 25, 4},
        {ZLVBasicPageModel::findDrivingGsensorThresholdIndexByX, 50, 45, 46, kCustom},
        {ZLVBasicPageModel::findDrivingGsensorThresholdIndexByX, 45, 45, 45, kCustom},
        {ZLVBasicPageModel::findDrivingGsensorThresholdIndexByX, 25, 25, 25, kCustom},
        {ZLVBasicPageModel::findParkingGsensorThresholdIndexByX, 25, 25, 25, 0},
        {ZLVBasicPageModel::findParkingGsensorThresholdIndexByX, 8, 8, 8, 4},
        {ZLVBasicPageModel::findParkingGsensorThresholdIndexByX, 12, 12, 13, kCustom},
        {ZLVBasicPageModel::findParkingGsensorThresholdIndexByX, 30, 25, 25, kCustom},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.lookup(c.x, c.y, c.z), c.segment) << c.x << "," << c.y << "," << c.z;
}

TEST_F(BasicPage, StoredThresholdsMatchingNoPresetShowTheCustomSegmentWithTheirValues)
{
    record.gsen_x_threshold = 50;
    record.gsen_y_threshold = 45;
    // One hundredth away from preset 2 is enough to make the row custom. Loading alone then opens
    // its fields, without a click on the segment.
    record.gsen_z_threshold = 46;
    page.setFileData(&record);
    EXPECT_EQ(shown("gsensorSensitivityDrivingSeg"), kCustom);
    const char* const texts[] = {"0.50", "0.45", "0.46"};
    for (int axis = 0; axis < 3; ++axis) {
        EXPECT_EQ(shownText(kDrivingFields[axis]), texts[axis]);
        EXPECT_TRUE(enabled(kDrivingFields[axis]));
    }
}

TEST_F(BasicPage, TypedCustomThresholdIsStoredInHundredthsCutTowardZero)
{
    struct Case {
        const char* typed;
        int32_t stored;
    };
    // Further decimals are cut, not rounded, so 0.299 stores 29. Reading stops at the first
    // character that cannot belong to the number, so "1.5x" stores 150, while the exponent in
    // "1e-1" does count and gives 10.
    const Case cases[] = {
        // 0.29 and 0.57 are a hair below 29 and 57 hundredths in binary; they still store what
        // was typed, as the value shown for a stored 29 must save back as 29.
        {"0.29", 29}, {"0.57", 57}, {"1.15", 115}, {"0.3", 30},   {"0.05", 5},
        {"1.5", 150}, {"0.299", 29}, {" 0.5", 50}, {"1.5x", 150}, {"1e-1", 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        fillWindowDefaultFileData(record);
        page.setFileData(&record);
        // The tested text goes into driving X and parking Z, with valid neighbours, so a value
        // landing in the wrong axis or row shows up in the checks below.
        typeCustom("gsensorSensitivityDrivingSeg", kDrivingFields, c.typed, "0.45", "0.45");
        typeCustom("gsensorSensitivityParkingSeg", kParkingFields, "0.2", "0.2", c.typed);
        page.populate();
        EXPECT_EQ(record.gsen_x_threshold, c.stored);
        EXPECT_EQ(record.gsen_y_threshold, 45);
        EXPECT_EQ(record.parkmode_x_threshold, 20);
        EXPECT_EQ(record.parkmode_z_threshold, c.stored);
    }
}

TEST_F(BasicPage, EveryCustomThresholdShownSavesBackUnchanged)
{
    // Covers the whole accepted range, 0.05 to 1.50, both ends included. Driving X at 50 and
    // parking Y at 8 complete the default presets, so those two rounds save a preset row and the
    // others a custom one.
    for (int32_t hundredths = 5; hundredths <= 150; ++hundredths) {
        fillWindowDefaultFileData(record);
        record.gsen_x_threshold = hundredths;
        record.parkmode_y_threshold = hundredths;
        const _FILEDATA before = record;
        page.setFileData(&record);
        page.populate();
        EXPECT_EQ(bytesOf(record), bytesOf(before)) << hundredths;
    }
}

TEST_F(BasicPage, RefusedCustomThresholdFocusesItsFieldAndWritesNothing)
{
    struct Case {
        const char* field;
        const char* typed;
        const char* key;
    };
    // Text that does not start with a number is a format error. A number is checked against 5 to
    // 150 hundredths, so 0.04 and 1.51 are the first values refused at either end.
    const Case cases[] = {
        {kDrivingFields[0], "abc", "msg.input_value_invalid_format"},
        {kDrivingFields[1], "0.04", "msg.gsensor_outofrange_fmt"},
        {kDrivingFields[2], "1.51", "msg.gsensor_outofrange_fmt"},
        {kParkingFields[0], "-0.5", "msg.gsensor_outofrange_fmt"},
        {kParkingFields[1], "x1", "msg.input_value_invalid_format"},
        {kParkingFields[2], "2.0", "msg.gsensor_outofrange_fmt"},
    };
    for (const bool sensorOn : {true, false}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.field) + " " + c.typed + (sensorOn ? " sensor on" : " sensor off"));
            fillWindowDefaultFileData(record);
            page.setFileData(&record);
            // Both rows first get valid custom values, so the one field changed next is the sole
            // reason for a refusal and the focused control is unambiguous.
            typeCustom("gsensorSensitivityDrivingSeg", kDrivingFields, "0.5", "0.5", "0.5");
            typeCustom("gsensorSensitivityParkingSeg", kParkingFields, "0.2", "0.2", "0.2");
            // Typed before the sensor box changes, since turning the sensor off disables the
            // fields and change would then return false.
            ASSERT_TRUE(page.change(c.field, textValue(c.typed)));
            // The custom rows are checked whether or not the sensor is on.
            ASSERT_TRUE(page.change("gsensorEnableChk", checkValue(sensorOn)));
            // Copied after the edits, because some changes write to the record at once. A
            // difference found below can then come only from validateUserInput or populate.
            const _FILEDATA before = record;

            const auto message = page.validateUserInput();
            ASSERT_TRUE(message.has_value());
            EXPECT_EQ(message->key, c.key);
            EXPECT_EQ(page.focusControl(), c.field);
            // populate does not rely on the caller having stopped at the message: with a refused
            // threshold it leaves the entire record alone, valid fields included.
            page.populate();
            EXPECT_EQ(bytesOf(record), bytesOf(before));
        }
    }
}

TEST_F(BasicPage, PresetSegmentFillsItsRowAndLocksItsFields)
{
    // The pointers to members let one loop check either the driving or the parking thresholds of
    // the record.
    struct Case {
        const char* segmented;
        const char* const (&fields)[3];
        int segment;
        const char* texts[3];
        int32_t _FILEDATA::*stored[3];
        int32_t values[3];
    };
    const Case cases[] = {
        {"gsensorSensitivityDrivingSeg", kDrivingFields, 0, {"0.70", "0.65", "0.65"},
         {&_FILEDATA::gsen_x_threshold, &_FILEDATA::gsen_y_threshold, &_FILEDATA::gsen_z_threshold}, {70, 65, 65}},
        {"gsensorSensitivityDrivingSeg", kDrivingFields, 3, {"0.40", "0.35", "0.35"},
         {&_FILEDATA::gsen_x_threshold, &_FILEDATA::gsen_y_threshold, &_FILEDATA::gsen_z_threshold}, {40, 35, 35}},
        {"gsensorSensitivityParkingSeg", kParkingFields, 0, {"0.25", "0.25", "0.25"},
         {&_FILEDATA::parkmode_x_threshold, &_FILEDATA::parkmode_y_threshold, &_FILEDATA::parkmode_z_threshold},
         {25, 25, 25}},
        {"gsensorSensitivityParkingSeg", kParkingFields, 3, {"0.12", "0.12", "0.12"},
         {&_FILEDATA::parkmode_x_threshold, &_FILEDATA::parkmode_y_threshold, &_FILEDATA::parkmode_z_threshold},
         {12, 12, 12}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.segmented) + " " + std::to_string(c.segment));
        fillWindowDefaultFileData(record);
        page.setFileData(&record);
        // Values that belong to no preset are typed first, so the texts checked below can only
        // have come from the click on the preset segment.
        typeCustom(c.segmented, c.fields, "1.1", "1.2", "1.3");
        ASSERT_TRUE(page.change(c.segmented, indexValue(c.segment)));
        for (int axis = 0; axis < 3; ++axis) {
            EXPECT_EQ(shownText(c.fields[axis]), c.texts[axis]);
            EXPECT_FALSE(enabled(c.fields[axis]));
            // A locked field turns the text down and keeps the preset, which the stored values
            // after populate confirm.
            EXPECT_FALSE(page.change(c.fields[axis], textValue("0.9")));
        }
        page.populate();
        for (int axis = 0; axis < 3; ++axis)
            EXPECT_EQ(record.*c.stored[axis], c.values[axis]);
    }
}

// The enabled state depends on the last action and not just on the selected segment: the sensor
// box opens all the fields, and the next segment click applies the preset rule again.
TEST_F(BasicPage, SensorBoxEnablesEverySensitivityControlUntilASegmentIsClicked)
{
    const char* const sensitivity[] = {"gsensorSensitivityDrivingSeg", "gsensorSensitivityParkingSeg"};
    page.setFileData(&record);

    ASSERT_TRUE(page.change("gsensorEnableChk", checkValue(false)));
    for (const char* segmented : sensitivity)
        EXPECT_FALSE(enabled(segmented));
    for (int axis = 0; axis < 3; ++axis)
        EXPECT_FALSE(enabled(kDrivingFields[axis]) || enabled(kParkingFields[axis]));

    // Turned on again, even the preset rows' fields can be typed into.
    ASSERT_TRUE(page.change("gsensorEnableChk", checkValue(true)));
    for (const char* segmented : sensitivity)
        EXPECT_TRUE(enabled(segmented));
    for (int axis = 0; axis < 3; ++axis)
        EXPECT_TRUE(enabled(kDrivingFields[axis]) && enabled(kParkingFields[axis]));

    // A click in the driving row refreshes both rows. The parking fields lock too, because their
    // row still has preset 4 selected.
    ASSERT_TRUE(page.change("gsensorSensitivityDrivingSeg", indexValue(1)));
    for (int axis = 0; axis < 3; ++axis) {
        EXPECT_FALSE(enabled(kDrivingFields[axis]));
        EXPECT_FALSE(enabled(kParkingFields[axis]));
    }
}

TEST_F(BasicPage, ValuesTypedIntoAnOpenPresetRowAreCheckedBeforeTheyAreStored)
{
    page.setFileData(&record);
    // Turning the sensor off and on again is what opens the fields of a preset row; straight after
    // loading they would refuse the text.
    ASSERT_TRUE(page.change("gsensorEnableChk", checkValue(false)));
    ASSERT_TRUE(page.change("gsensorEnableChk", checkValue(true)));

    // Preset segment 4 stays selected; what the open field holds is stored all the same.
    ASSERT_TRUE(page.change(kParkingFields[1], textValue("9")));
    const auto message = page.validateUserInput();
    ASSERT_TRUE(message.has_value());
    EXPECT_EQ(message->key, "msg.gsensor_outofrange_fmt");
    EXPECT_EQ(page.focusControl(), kParkingFields[1]);

    ASSERT_TRUE(page.change(kParkingFields[1], textValue("0.1")));
    // Each axis is stored from its field's text, not from the selected preset. The untouched X
    // still reads 0.08 and stores 8, while Y stores 10, so the saved row no longer matches a
    // preset.
    page.populate();
    EXPECT_EQ(record.parkmode_x_threshold, 8);
    EXPECT_EQ(record.parkmode_y_threshold, 10);
}

TEST_F(BasicPage, EmptiedCustomFieldKeepsTheStoredThreshold)
{
    // 77 fits no driving preset, so the row loads as custom and its fields accept text without
    // choosing the segment first.
    record.gsen_y_threshold = 77;
    page.setFileData(&record);
    ASSERT_EQ(shown("gsensorSensitivityDrivingSeg"), kCustom);
    // Empty text is neither a format error nor zero. populate skips this axis and keeps its 77,
    // yet still stores 60 for the Z field changed beside it.
    ASSERT_TRUE(page.change(kDrivingFields[1], textValue("")));
    ASSERT_TRUE(page.change(kDrivingFields[2], textValue("0.6")));
    EXPECT_FALSE(page.validateUserInput().has_value());
    page.populate();
    EXPECT_EQ(record.gsen_y_threshold, 77);
    EXPECT_EQ(record.gsen_z_threshold, 60);
}

TEST_F(BasicPage, ExternalPowerBoxWritesTheRecordAtOnceAndLocksTheCutOffLists)
{
    page.setFileData(&record);
    // A refused threshold keeps populate from writing; the box has written its field already.
    typeCustom("gsensorSensitivityDrivingSeg", kDrivingFields, "abc", "0.5", "0.5");

    ASSERT_TRUE(page.change("useExternalPowerChk", checkValue(true)));
    // No populate has run yet, so this value was written by change itself.
    EXPECT_EQ(record.sd_mem_event_reserved, 1u);
    EXPECT_FALSE(enabled("powerVoltageCombo"));
    EXPECT_FALSE(enabled("powerTimeCombo"));
    EXPECT_FALSE(page.change("powerVoltageCombo", indexValue(4)));
    // Driving X still holds "abc", so this populate is refused: the stored 50 stays, and so does
    // the flag written earlier.
    page.populate();
    EXPECT_EQ(record.sd_mem_event_reserved, 1u);
    EXPECT_EQ(record.gsen_x_threshold, 50);

    ASSERT_TRUE(page.change("useExternalPowerChk", checkValue(false)));
    EXPECT_EQ(record.sd_mem_event_reserved, 0u);
    EXPECT_TRUE(enabled("powerVoltageCombo"));
    EXPECT_TRUE(enabled("powerTimeCombo"));
}

TEST_F(BasicPage, StoredExternalPowerFlagShowsTheBoxOnlyForOne)
{
    struct Case {
        uint32_t stored;
        bool on;
        uint32_t saved;
    };
    // Exactly 1 counts as on. Other values show the box off and are replaced by 0 on save, so 2
    // does not survive.
    const Case cases[] = {{0, false, 0}, {1, true, 1}, {2, false, 0}, {0xFFFFFFFF, false, 0}};
    for (const Case& c : cases) {
        fillWindowDefaultFileData(record);
        record.sd_mem_event_reserved = c.stored;
        page.setFileData(&record);
        EXPECT_EQ(ticked("useExternalPowerChk"), c.on) << c.stored;
        EXPECT_EQ(enabled("powerTimeCombo"), !c.on) << c.stored;
        page.populate();
        EXPECT_EQ(record.sd_mem_event_reserved, c.saved) << c.stored;
    }
}

TEST_F(BasicPage, ChoosingExternalPowerWarnsOncePerChoiceAndStores10000)
{
    page.setFileData(&record);
    // Choosing item 2 warns even when it is already selected, as the third and fourth choices
    // show. takeAlerts also empties the list, otherwise the choice of item 3 would still find the
    // first warning.
    const int choices[] = {2, 3, 2, 2, 0};
    const std::size_t warnings[] = {1, 0, 1, 1, 0};
    for (std::size_t i = 0; i < std::size(choices); ++i) {
        ASSERT_TRUE(page.change("powerVoltageCombo", indexValue(choices[i])));
        const auto alerts = page.takeAlerts();
        ASSERT_EQ(alerts.size(), warnings[i]) << "choice " << i;
        for (const ZLVPageAlert& alert : alerts) {
            EXPECT_EQ(alert.title, "Warning");
            EXPECT_EQ(alert.message.key, "msg.use_external_power_10v");
        }
    }
    ASSERT_TRUE(page.change("powerVoltageCombo", indexValue(2)));
    page.populate();
    EXPECT_EQ(record.sd_mem_always_reserved, 10000u);
    // The list item and the external power box are separate settings: item 2 stores 10000 in the
    // voltage field and leaves the box's flag at 0.
    EXPECT_EQ(record.sd_mem_event_reserved, 0u);
}

TEST_F(BasicPage, StoredValuesOutsideTheTablesShowTheirFallBackOrNothing)
{
    struct Case {
        uint32_t _FILEDATA::*field;
        uint32_t stored;
        const char* control;
        int shown;
        uint32_t saved;
    };
    // Two behaviours meet here. Waiting time, voltage and timer fall back to a table entry and
    // save it, so 9999 becomes 12000. The LED and cable segments show -1 for an unknown value and
    // keep it on save, so a cable value of 8, one past the last segment's 7, stays 8.
    const Case cases[] = {
        {&_FILEDATA::always_mode_timeout, 45, "alwaysModeTimeoutSeg", 2, 30},
        {&_FILEDATA::sd_mem_always_reserved, 9999, "powerVoltageCombo", 8, 12000},
        {&_FILEDATA::sd_mem_motion_reserved, 5, "powerTimeCombo", 0, 0},
        // Older cards hold no cable compensation: it shows and saves as 0.3 V.
        {&_FILEDATA::CableVoltCorr, 0, "cableVoltageLossSeg", 3, 4},
        {&_FILEDATA::CableVoltCorr, 8, "cableVoltageLossSeg", -1, 8},
        {&_FILEDATA::ledoff, 2, "frontLEDSeg", -1, 2},
        {&_FILEDATA::ledoff_rear, 0xFFFFFFFF, "rearLEDSeg", -1, 0xFFFFFFFF},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.control) + " " + std::to_string(c.stored));
        fillWindowDefaultFileData(record);
        record.*c.field = c.stored;
        page.setFileData(&record);
        EXPECT_EQ(shown(c.control), c.shown);
        page.populate();
        EXPECT_EQ(record.*c.field, c.saved);
    }
}

TEST_F(BasicPage, UnsetCableCompensationIsWrittenAsSoonAsItIsShown)
{
    record.CableVoltCorr = 0;
    page.setFileData(&record);
    // Written by setFileData, with neither change nor populate called. A copy meant for comparison
    // therefore has to be taken before loading.
    EXPECT_EQ(record.CableVoltCorr, 4u);
}

TEST_F(BasicPage, ChosenSegmentsAndItemsStoreTheirTableValues)
{
    struct Case {
        const char* control;
        int index;
        uint32_t _FILEDATA::*field;
        uint32_t stored;
    };
    // What an index stores depends on the control: waiting time, voltage and timer go through a
    // table, so waiting index 7 stores 420. The LED segments store the index itself, and the cable
    // segments the index plus one, so 0 stores 1 and 6 stores 7.
    const Case cases[] = {
        {"alwaysModeTimeoutSeg", 0, &_FILEDATA::always_mode_timeout, 0},
        {"alwaysModeTimeoutSeg", 7, &_FILEDATA::always_mode_timeout, 420},
        {"powerVoltageCombo", 1, &_FILEDATA::sd_mem_always_reserved, 1},
        {"powerVoltageCombo", 3, &_FILEDATA::sd_mem_always_reserved, 11500},
        {"powerTimeCombo", 5, &_FILEDATA::sd_mem_motion_reserved, 24},
        {"frontLEDSeg", 1, &_FILEDATA::ledoff, 1},
        {"rearLEDSeg", 1, &_FILEDATA::ledoff_rear, 1},
        {"cableVoltageLossSeg", 0, &_FILEDATA::CableVoltCorr, 1},
        {"cableVoltageLossSeg", 6, &_FILEDATA::CableVoltCorr, 7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.control) + " " + std::to_string(c.index));
        fillWindowDefaultFileData(record);
        page.setFileData(&record);
        ASSERT_TRUE(page.change(c.control, indexValue(c.index)));
        page.populate();
        EXPECT_EQ(record.*c.field, c.stored);
    }

    // Continues with the page and record left by the last case, which are still connected.
    ASSERT_TRUE(page.change("gsensorEnableChk", checkValue(false)));
    page.populate();
    EXPECT_EQ(record.g_sensor_enable, 0u);
}

TEST_F(BasicPage, PlateIsFilteredAsTypedAndStoredInEightZeroPaddedBytes)
{
    struct Case {
        const char* typed;
        const char* shown;
        // Characters missing from the initializer are zero, so {'x', '7'} also expects six zero
        // bytes after the text.
        char stored[8];
    };
    // Unwanted characters are dropped before the text is cut to eight. "12-AB 34 cd" has eleven
    // characters and keeps all eight letters and digits; cutting first would leave "12AB34".
    // Characters outside ASCII are dropped as well, which empties the third text.
    const Case cases[] = {
        {"12-AB 34 cd", "12AB34cd", {'1', '2', 'A', 'B', '3', '4', 'c', 'd'}},
        {"ABCDEFGHIJ", "ABCDEFGH", {'A', 'B', 'C', 'D', 'E', 'F', 'G', 'H'}},
        {"\xEA\xB0\x80\xEB\x82\x98", "", {}},
        {"x 7", "x7", {'x', '7'}},
        {"", "", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        fillWindowDefaultFileData(record);
        page.setFileData(&record);
        ASSERT_TRUE(page.change("carNumberField", textValue(c.typed)));
        EXPECT_EQ(shownText("carNumberField"), c.shown);
        page.populate();
        // Compared as raw bytes because a plate of eight characters has no terminating zero.
        EXPECT_EQ(std::memcmp(record.szPlateNumber, c.stored, 8), 0);
    }
}

// A script's text is refused where the window would shape a user's keystrokes: the plate's
// filter would change it, or a threshold field would read only the number it starts with.
TEST_F(BasicPage, TextIsStoredAsGivenOnlyWhereThePageKeepsItWhole)
{
    // Empty text is kept whole by the plate, which it clears, but not by a threshold, where it
    // means keeping the old value. "0.555" is refused because its third decimal would be cut,
    // while "1" and "1.5" lose nothing in hundredths.
    const struct {
        const char* control;
        const char* text;
        bool asGiven;
    } cases[] = {
        {"carNumberField", "12AB34cd", true},
        {"carNumberField", "", true},
        {"carNumberField", "12-AB 34 cd", false},
        {"carNumberField", "ABCDEFGHI", false},
        {"carNumberField", "\xc3\xbc\xe6\xbc\xa2\xe5\xad\x97", false},
        {kDrivingFields[0], "0.50", true},
        {kDrivingFields[1], "1", true},
        {kParkingFields[2], "1.5", true},
        {kDrivingFields[0], "1-2", false},
        {kDrivingFields[1], "0.3abc", false},
        {kParkingFields[0], "1.0.0", false},
        {kParkingFields[1], "0.555", false},
        {kParkingFields[2], "", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(std::as_const(page).control(c.control).storesTextAsGiven(c.text), c.asGiven) << c.control << " '" << c.text << "'";
}

TEST_F(BasicPage, FullPlateShowsAllEightBytesAndNoMore)
{
    // All eight bytes are used and no terminator follows, so the page has to stop by length.
    std::memcpy(record.szPlateNumber, "ABCD1234", 8);
    // 0x39 is the character 9, so reading one byte too far would show "ABCD12349".
    record.Gamma = 0x39; // the byte after the plate
    page.setFileData(&record);
    EXPECT_EQ(shownText("carNumberField"), "ABCD1234");
}

TEST_F(BasicPage, RecordsWithinThePageTablesSurviveShowAndSaveByteForByte)
{
    // These lists repeat the page's own tables. A value missing there would be replaced by its
    // fallback on save and fail the comparison.
    const uint32_t waiting[] = {0, 10, 30, 60, 120, 180, 300, 420, 600};
    const uint32_t voltages[] = {0, 1, 10000, 11500, 11600, 11700, 11800, 11900, 12000, 12100, 12200, 12300, 12400};
    const uint32_t hours[] = {0, 3, 6, 9, 12, 24, 36, 48};
    const char plateCharacters[] = "ABCXYZabcxyz0189";
    std::mt19937 random(20240611);
    std::uniform_int_distribution<int32_t> hundredths(5, 150);
    std::uniform_int_distribution<uint32_t> bit(0, 1);
    // Starts at 1 because a stored 0 is changed to 4 on loading.
    std::uniform_int_distribution<uint32_t> cable(1, 7);
    std::uniform_int_distribution<std::size_t> plateLength(0, 8);
    // sizeof counts the terminating zero and the range includes its upper end, so the last index
    // is 17 - 2 = 15.
    std::uniform_int_distribution<std::size_t> plateCharacter(0, sizeof plateCharacters - 2);

    for (int round = 0; round < 300; ++round) {
        // Hides the fixture's record. Fields not set below keep their random content, which shows
        // that the page leaves alone what it does not display.
        _FILEDATA record = randomRecord(random);
        record.always_mode_timeout = pickFrom(random, waiting);
        record.g_sensor_enable = bit(random);
        for (int32_t* threshold : {&record.gsen_x_threshold, &record.gsen_y_threshold, &record.gsen_z_threshold,
                                   &record.parkmode_x_threshold, &record.parkmode_y_threshold,
                                   &record.parkmode_z_threshold})
            *threshold = hundredths(random);
        record.ledoff = bit(random);
        record.ledoff_rear = bit(random);
        // Clears the random bytes first, since the page saves a plate padded with zeros and
        // leftovers behind a short text would not survive.
        std::memset(record.szPlateNumber, 0, sizeof record.szPlateNumber);
        const std::size_t length = plateLength(random);
        for (std::size_t i = 0; i < length; ++i)
            record.szPlateNumber[i] = plateCharacters[plateCharacter(random)];
        record.sd_mem_always_reserved = pickFrom(random, voltages);
        record.sd_mem_motion_reserved = pickFrom(random, hours);
        record.sd_mem_event_reserved = bit(random);
        record.CableVoltCorr = cable(random);

        const _FILEDATA before = record;
        ZLVBasicPageModel page;
        page.setFileData(&record);
        // Needed for the comparison to mean anything: with a refused value populate would write
        // nothing, and the bytes would match without a save.
        ASSERT_FALSE(page.validateUserInput().has_value()) << "round " << round;
        page.populate();
        ASSERT_EQ(bytesOf(record), bytesOf(before)) << "round " << round;
    }
}

} // namespace
