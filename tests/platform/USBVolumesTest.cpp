/*
 * Checks how a camera card is chosen among USB volumes, how a file is looked up across cards, and
 * how a volume is shown as text. Each table row describes volumes by their shape; the loop turns
 * them into real folders through CardFolders, calls the function and compares the result with an
 * index into the same list. An index of -1 means that nothing may be found.
 */
#include "platform/USBVolumes.h"

#include "VolumeFixtures.h"

#include "QtTextPrinting.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using Content = CardFolders::Content;

struct VolumeShape {
    const char* name;
    bool writable;
    Content content;
};

struct ChoiceCase {
    const char* what;
    std::vector<VolumeShape> volumes;
    int chosen; // index into volumes, -1 for none
};

// Together the rows expect this order: a writable ZELVO with config.bin, a writable ZELVO, any
// ZELVO, the first writable volume, the first volume. Rows expecting index 1 would fail for code
// that simply took the first volume.
const ChoiceCase kChoiceCases[] = {
    {"a writable ZELVO with config.bin wins over an earlier one without",
     {{"ZELVO", true, Content::Empty}, {"ZELVO", true, Content::ConfigFile}}, 1},
    {"a read-only ZELVO with config.bin does not count as the settings card",
     {{"ZELVO", false, Content::ConfigFile}, {"ZELVO", true, Content::Empty}}, 1},
    {"a folder named config.bin is not the settings file",
     {{"ZELVO", true, Content::ConfigFolder}, {"ZELVO", true, Content::ConfigFile}}, 1},
    {"the first read-only ZELVO, then a writable one without config.bin: the writable one",
     {{"ZELVO", false, Content::Empty}, {"ZELVO", true, Content::Empty}}, 1},
    {"a read-only ZELVO beats a writable card of another name",
     {{"NO NAME", true, Content::ConfigFile}, {"ZELVO", false, Content::Empty}}, 1},
    {"the name compares case-sensitively",
     {{"zelvo", false, Content::ConfigFile}, {"NO NAME", true, Content::Empty}}, 1},
    {"no ZELVO: the first writable volume",
     {{"A", false, Content::Empty}, {"B", true, Content::Empty}, {"C", true, Content::Empty}}, 1},
    {"nothing writable, no ZELVO: the first volume",
     {{"A", false, Content::Empty}, {"B", false, Content::Empty}}, 0},
    {"no volume at all", {}, -1},
};

TEST(ChooseCameraVolume, TakesTheFirstVolumeOfTheFirstPassThatFindsOne)
{
    for (const ChoiceCase& c : kChoiceCases) {
        // Made anew for each case and kept until its end, because the folders are deleted with it
        // while the volumes hold only their paths.
        CardFolders folders;
        std::vector<TKUSBDiskEntity> volumes;
        for (const VolumeShape& shape : c.volumes)
            volumes.push_back(folders.volume(shape.name, shape.writable, shape.content));
        const std::optional<TKUSBDiskEntity> chosen = chooseCameraVolume(volumes);
        if (c.chosen < 0) {
            EXPECT_FALSE(chosen) << c.what;
            continue;
        }
        // Must stop the test here, since the next line dereferences the result.
        ASSERT_TRUE(chosen) << c.what;
        // Names repeat within a case, so the key tells the volumes apart. The fixture uses the
        // device as key and counts up before naming it: the first volume is sdx1, the second sdx2.
        EXPECT_EQ(chosen->key(), volumes[c.chosen].key()) << c.what;
    }
}

struct FileSearchCase {
    const char* what;
    std::vector<Content> cards;
    int found; // index into cards, -1 for none
};

// The loop names every card ZELVO and makes it writable, so only the file decides.
const FileSearchCase kFileSearchCases[] = {
    {"only the second card holds the file", {Content::ConfigFile, Content::TimesetFile}, 1},
    {"two cards hold it: the first", {Content::TimesetFile, Content::TimesetFile}, 0},
    {"no card holds it", {Content::Empty, Content::ConfigFile}, -1},
    {"no cards", {}, -1},
};

TEST(FindUSBVolumeWithFile, GivesTheMountPathOfTheFirstVolumeHoldingTheFile)
{
    for (const FileSearchCase& c : kFileSearchCases) {
        CardFolders folders;
        std::vector<TKUSBDiskEntity> volumes;
        for (Content content : c.cards)
            volumes.push_back(folders.volume("ZELVO", true, content));
        const std::optional<QString> found = findUSBVolumeWithFile(volumes, "timeset.cfg");
        const std::optional<QString> expected =
            c.found < 0 ? std::nullopt : std::optional<QString>(volumes[c.found].mountedURL());
        EXPECT_EQ(found, expected) << c.what;
    }
}

struct DisplayCase {
    const char* name;
    std::optional<QString> model;
    uint64_t size;
    const char* text;
};

TEST(TKUSBDiskEntity, DisplayStringShowsSizeNameAndModel)
{
    // Sizes divide by 1024: 8000000000 / 1024^3 is 7.45, shown as 7.5, and 1536 / 1024 is 1.5. The
    // space after the name stays when there is no model, which is why an empty name leaves two
    // spaces. The last row would come out wrong if the texts were filled in by chained arg()
    // calls, which would replace the placeholders inside the name.
    const DisplayCase cases[] = {
        {"ZELVO", QStringLiteral("USB Reader"), 8000000000, "[7.5 GB] ZELVO <USB Reader>"},
        {"ZELVO", std::nullopt, 8000000000, "[7.5 GB] ZELVO "},
        {"", std::nullopt, 0, "[0 B]  "},
        {"%1 %2", QStringLiteral("%3"), 1536, "[1.5 kB] %1 %2 <%3>"}, // placeholders in names stay text
    };
    for (const DisplayCase& c : cases) {
        const TKUSBDiskEntity volume(c.name, "/media/card", "sdb1", c.model, c.size, true, false, "sdb1");
        EXPECT_EQ(volume.displayString(), QString::fromUtf8(c.text));
    }
}

} // namespace
