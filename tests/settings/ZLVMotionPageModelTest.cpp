/*
 * Runs the motion page model against a settings record held in memory. A record goes in through
 * setFileData, controls are read or changed by name, and populate writes the page back into that
 * same record, so the checks look at both the controls and the fields. A small table pairs the
 * control names of each camera with its record members, which lets the zone tests run the same
 * cases on front and rear. Loops refill the record before each case, because the populate of the
 * case before has already written to it.
 */
#include "settings/ZLVMotionPageModel.h"
#include "settings/ZLVSettingFile.h"

#include "PageControlValues.h"
#include "RandomRecord.h"

#include <gtest/gtest.h>

#include <bitset>

namespace {

// Ties the control names of one camera to its record fields. The fields are pointers to members,
// so the table names no record; one is supplied at use, as in record.*camera.zoneMask.
struct Camera {
    const char* name;
    const char* sensitivityControl;
    const char* zonePrefix;
    uint32_t _FILEDATA::*sensitivity;
    uint32_t _FILEDATA::*zoneMask;
};

const Camera kFront{"front", "frontSensitivitySeg", "frontMotionBlock", &_FILEDATA::motion720pCValue,
                    &_FILEDATA::motionBlock};
const Camera kRear{"rear", "rearSensitivitySeg", "rearMotionBlock", &_FILEDATA::motion1080pCValue,
                   &_FILEDATA::motionBlock_Rear};
const Camera kCameras[] = {kFront, kRear};

class MotionPage : public ::testing::Test {
protected:
    void SetUp() override { fillDefaultFileData(record); }

    // The ticked boxes 01..12 of a camera as a string of 12 characters, '1' for ticked.
    std::string tickedBoxes(const Camera& camera) const
    {
        // Character 0 stands for box 01, so the string reads in the order of the box numbers, not
        // of the mask bits.
        std::string ticked;
        for (int zone = 1; zone <= ZLVMotionPageModel::kZoneCount; ++zone)
            ticked += controlOf(ZLVMotionPageModel::zoneBoxName(camera.zonePrefix, zone)).value.checked ? '1' : '0';
        return ticked;
    }

    // True only when all twelve boxes are in the asked state. A row with some boxes on and some
    // off gives false for both questions, so the tests ask for the state they expect and do not
    // negate the other one.
    bool zoneBoxesEnabled(const Camera& camera, bool enabled) const
    {
        for (int zone = 1; zone <= ZLVMotionPageModel::kZoneCount; ++zone)
            if (controlOf(ZLVMotionPageModel::zoneBoxName(camera.zonePrefix, zone)).enabled != enabled)
                return false;
        return true;
    }

    // What the page shows in a control, as the form reads it.
    const ZLVSettingControl& controlOf(const std::string& name) const { return page.control(name); }

    // Declared before the page, and so destroyed after it: setFileData takes the address of this
    // record, and populate later writes there without being given it again.
    _FILEDATA record{};
    ZLVMotionPageModel page;
};

struct StoredMaskCase {
    uint32_t stored;
    const char* ticked; // boxes 01..12
    uint32_t saved;
};

TEST_F(MotionPage, StoredMaskShowsTickedIncludedZonesAndSavesTwelveBitsBack)
{
    // A set bit means an unticked box. Boxes 01 to 04 are bits 8 to 11, 05 to 08 are bits 4 to 7,
    // and 09 to 12 are bits 0 to 3. So 0x060, bits 5 and 6, unticks boxes 06 and 07. Bits 12 and
    // up have no box: 0xFFFFF0F0 shows like 0x0F0 and is saved as 0x0F0.
    const StoredMaskCase cases[] = {
        {0x000, "111111111111", 0x000},
        {0xFFF, "000000000000", 0xFFF},
        {0x0F0, "111100001111", 0x0F0},
        {0x100, "011111111111", 0x100}, // box 01 is bit 8
        {0x800, "111011111111", 0x800}, // box 04 is bit 11
        {0x001, "111111110111", 0x001}, // box 09 is bit 0
        {0x008, "111111111110", 0x008}, // box 12 is bit 3
        {0x060, "111110011111", 0x060}, // the default mask
        {0xFFFFF0F0, "111100001111", 0x0F0},
        {0x80001000, "111111111111", 0x000},
    };
    for (const Camera& camera : kCameras) {
        for (const StoredMaskCase& c : cases) {
            SCOPED_TRACE(std::string(camera.name) + " mask " + std::to_string(c.stored));
            fillDefaultFileData(record);
            record.*camera.zoneMask = c.stored;
            page.setFileData(&record);
            EXPECT_EQ(tickedBoxes(camera), c.ticked);
            page.populate();
            EXPECT_EQ(record.*camera.zoneMask, c.saved);
        }
    }
}

TEST_F(MotionPage, TickingBoxesBuildsTheMaskOfTheirOwnCameraOnly)
{
    struct TickCase {
        const char* ticked; // boxes 01..12
        uint32_t mask;
    };
    const TickCase cases[] = {
        {"111111111111", 0x000},
        {"000000000000", 0xFFF},
        {"011111111111", 0x100},
        {"111111111110", 0x008},
        {"110100101110", 0x4B8}, // boxes 03, 05, 06, 08, 12 off: bits 10, 4, 5, 7, 3
    };
    for (const Camera& camera : kCameras) {
        // Comparing addresses works because the loop takes its camera by reference. With a copy
        // the comparison would be false each time, and the front camera would be compared with
        // itself.
        const Camera& other = &camera == &kCameras[0] ? kCameras[1] : kCameras[0];
        for (const TickCase& c : cases) {
            SCOPED_TRACE(std::string(camera.name) + " ticks " + c.ticked);
            fillDefaultFileData(record);
            page.setFileData(&record);
            // Each box is set, even one already in the wanted state, so change must accept a value
            // that alters nothing. A disabled box refuses changes, so this also needs a default
            // record in which both cameras are watching.
            for (int zone = 1; zone <= ZLVMotionPageModel::kZoneCount; ++zone)
                ASSERT_TRUE(page.change(ZLVMotionPageModel::zoneBoxName(camera.zonePrefix, zone),
                                        checkValue(c.ticked[zone - 1] == '1')));
            page.populate();
            EXPECT_EQ(record.*camera.zoneMask, c.mask);
            // 0x060 is the default mask, so the other camera must come through the save with the
            // value it was filled with.
            EXPECT_EQ(record.*other.zoneMask, 0x060u);
        }
    }
}

TEST_F(MotionPage, FrontSensitivityIsMotion720pAndRearIsMotion1080p)
{
    record.motion720pCValue = 1;
    record.motion1080pCValue = 4;
    page.setFileData(&record);
    EXPECT_EQ(controlOf("frontSensitivitySeg").value.index, 1);
    EXPECT_EQ(controlOf("rearSensitivitySeg").value.index, 4);

    // Only the front control changes here. The rear field must keep its 4 through populate, which
    // would fail if the two fields were swapped.
    ASSERT_TRUE(page.change("frontSensitivitySeg", indexValue(5)));
    page.populate();
    EXPECT_EQ(record.motion720pCValue, 5u);
    EXPECT_EQ(record.motion1080pCValue, 4u);

    ASSERT_TRUE(page.change("rearSensitivitySeg", indexValue(0)));
    page.populate();
    EXPECT_EQ(record.motion720pCValue, 5u);
    EXPECT_EQ(record.motion1080pCValue, 0u);
}

TEST_F(MotionPage, ZoneBoxesAreDisabledWhileTheirCameraIsNotWatching)
{
    record.motion720pCValue = 0;
    record.motion1080pCValue = 3;
    page.setFileData(&record);
    EXPECT_TRUE(zoneBoxesEnabled(kFront, false));
    EXPECT_TRUE(zoneBoxesEnabled(kRear, true));
    // A disabled control refuses the change and reports it with false.
    EXPECT_FALSE(page.change("frontMotionBlock01Chk", checkValue(false)));

    // Enabling follows the change itself: the boxes are checked before any populate.
    ASSERT_TRUE(page.change("frontSensitivitySeg", indexValue(2)));
    ASSERT_TRUE(page.change("rearSensitivitySeg", indexValue(0)));
    EXPECT_TRUE(zoneBoxesEnabled(kFront, true));
    EXPECT_TRUE(zoneBoxesEnabled(kRear, false));

    // The zones of a camera that is not watching are saved as they were shown.
    record.motion1080pCValue = 0;
    // Differs from the default mask 0x060, so a save that put the default back for a camera
    // switched off would fail here.
    record.motionBlock_Rear = 0x123;
    page.setFileData(&record);
    EXPECT_TRUE(zoneBoxesEnabled(kRear, false));
    page.populate();
    EXPECT_EQ(record.motionBlock_Rear, 0x123u);
}

TEST_F(MotionPage, StoredValueNamingNoSegmentSelectsNoneAndIsKept)
{
    struct Case {
        const char* control;
        uint32_t _FILEDATA::*field;
        uint32_t stored;
        int shown;
    };
    // The sensitivity rows have six segments, 0 to 5, so 6 is the first value without one. Such a
    // value shows as -1, and populate must leave the field alone and not store the -1. The rows
    // with 1 and 0 are the ordinary case, where the stored value is the segment.
    const Case cases[] = {
        {"frontSensitivitySeg", &_FILEDATA::motion720pCValue, 6, -1},
        {"rearSensitivitySeg", &_FILEDATA::motion1080pCValue, 0xFFFFFFFF, -1},
        {"parkingModeSeg", &_FILEDATA::ParkingMode, 1, 1},
        {"parkingModeSeg", &_FILEDATA::ParkingMode, 2, -1},
        {"nightVisionSeg", &_FILEDATA::En_SuperNightVision, 0, 0},
        {"nightVisionSeg", &_FILEDATA::En_SuperNightVision, 7, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.control) + " " + std::to_string(c.stored));
        fillDefaultFileData(record);
        record.*c.field = c.stored;
        page.setFileData(&record);
        EXPECT_EQ(controlOf(c.control).value.index, c.shown);
        page.populate();
        EXPECT_EQ(record.*c.field, c.stored);
    }
}

TEST_F(MotionPage, SensitivityEndsNameTheirMeaning)
{
    const auto& labels = controlOf("frontSensitivitySeg").labels;
    ASSERT_EQ(labels.size(), 6u);
    EXPECT_EQ(labels[0], ZLVText::key("unuse"));
    EXPECT_EQ(labels[1], ZLVText::plain("1(%1)", {ZLVText::key("insensitive")}));
    EXPECT_EQ(labels[5], ZLVText::plain("5(%1)", {ZLVText::key("sensitive")}));
    EXPECT_EQ(controlOf("rearSensitivitySeg").labels, labels);
}

TEST_F(MotionPage, RecordsWithinThePageTablesSurviveShowAndSaveByteForByte)
{
    // The fixed seed makes a failing round come back on the next run with the same library.
    std::mt19937 random(7607);
    const uint32_t sensitivities[] = {0, 1, 2, 3, 4, 5};
    const uint32_t onOff[] = {0, 1};
    std::uniform_int_distribution<uint32_t> mask(0, 0xFFF);
    for (int round = 0; round < 200; ++round) {
        // Only the fields of this page are then limited to values it can show. The others keep
        // what randomRecord gave them, so a write outside the page's own fields appears as a
        // difference in bytes.
        _FILEDATA original = randomRecord(random);
        original.motion720pCValue = pickFrom(random, sensitivities);
        original.motion1080pCValue = pickFrom(random, sensitivities);
        original.motionBlock = mask(random);
        original.motionBlock_Rear = mask(random);
        original.ParkingMode = pickFrom(random, onOff);
        original.En_SuperNightVision = pickFrom(random, onOff);

        _FILEDATA edited = original;
        ZLVMotionPageModel fresh;
        fresh.setFileData(&edited);
        fresh.populate();
        ASSERT_EQ(bytesOf(edited), bytesOf(original)) << "round " << round;
    }
}

} // namespace
