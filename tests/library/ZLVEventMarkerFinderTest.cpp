// Event markers: the card's impact thresholds (from its config.bin or the default record) and
// the peaks and event recordings they mark.
#include "library/ZLVEventMarkerFinder.h"
#include "library/ZLVTripGrouper.h"

#include "settings/ZLVSettingFile.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace {

using Thresholds = std::array<double, 3>;

// The stages share one config path and run in order: nothing there, a written record, the same
// file cut to another size, then a folder of that name. Each call to ofCard sees the state the
// lines before it left behind.
TEST(ZLVImpactThresholds, ComeFromTheCardsSettingsOrTheDefaultRecord)
{
    QTemporaryDir card;
    const std::string folder = card.path().toStdString();
    const std::string config = folder + "/config.bin";

    ZLVImpactThresholds thresholds = ZLVImpactThresholds::ofCard(folder);
    EXPECT_EQ(thresholds.driving, (Thresholds{0.50, 0.45, 0.45})) << "no config.bin: the default record";
    EXPECT_EQ(thresholds.parking, (Thresholds{0.08, 0.08, 0.08}));

    // Every field is filled with defaults first, so that only the six thresholds set below differ
    // from a default record. They are whole hundredths of a g: 30 is read back as 0.30 and 150 as
    // 1.50, while 0 and -7 both come back as 0.05.
    _FILEDATA record;
    fillDefaultFileData(record);
    record.gsen_x_threshold = 30;
    record.gsen_y_threshold = 25;
    record.gsen_z_threshold = 150;
    record.parkmode_x_threshold = 25;
    record.parkmode_y_threshold = 0;  // a damaged file: never below the smallest the settings accept
    record.parkmode_z_threshold = -7;
    ASSERT_EQ(writeSettingFile(record, config), std::nullopt);
    thresholds = ZLVImpactThresholds::ofCard(folder);
    EXPECT_EQ(thresholds.driving, (Thresholds{0.30, 0.25, 1.50}));
    EXPECT_EQ(thresholds.parking, (Thresholds{0.25, 0.05, 0.05}));
    EXPECT_EQ(thresholds.forKind(ZLVMedia::kDivisionParking), thresholds.parking);
    EXPECT_EQ(thresholds.forKind(ZLVMedia::kDivisionEvent), thresholds.driving);

    QFile file(QString::fromStdString(config));
    ASSERT_TRUE(file.resize(499));
    EXPECT_EQ(ZLVImpactThresholds::ofCard(folder).driving, (Thresholds{0.50, 0.45, 0.45}))
        << "a file that is not one record is not read";
    ASSERT_TRUE(file.remove());
    // The file has to be gone before this, as a folder cannot be made under a name still in use;
    // hence the assertion on the removal above.
    ASSERT_TRUE(QDir(card.path()).mkdir("config.bin"));
    EXPECT_EQ(ZLVImpactThresholds::ofCard(folder).driving, (Thresholds{0.50, 0.45, 0.45})) << "a folder";
}

// The name decides the case: its prefix gives the division, and with it the thresholds to apply.
// Only the front side is set, so the names passed in end in _F.
ZLVTripMoment momentOf(const char* name, std::optional<double> length)
{
    ZLVTripMoment moment;
    moment.front = ZLVMedia::mediaWithPath(std::string("/card/") + name);
    moment.groupName = moment.front->mediaGroupName();
    moment.kind = moment.front->mediaDivision;
    moment.start = ZLVTripGrouper::startOf(*moment.front);
    moment.length = length;
    return moment;
}

// Ten samples of a car at rest with its sensor reading gravity on Z and a slight tilt on X;
// `bumps` changes sample i by the given g on one axis.
struct Bump {
    // An index into the ten samples; restingWith does not check it, so it must stay below 10, and
    // the axis must be 0, 1 or 2 for X, Y or Z.
    std::size_t sample;
    int axis;
    float g;
};

std::vector<ZLVGSensor> restingWith(std::initializer_list<Bump> bumps)
{
    std::vector<ZLVGSensor> samples(10, ZLVGSensor(0.2f, 0.0f, 1.0f));
    for (const Bump& bump : bumps) {
        ZLVGSensor& sample = samples[bump.sample];
        const float values[3] = {sample.x(), sample.y(), sample.z()};
        float changed[3] = {values[0], values[1], values[2]};
        // The change is added to what the sample already holds, so two bumps on one sample and
        // axis add up.
        changed[bump.axis] += bump.g;
        sample = ZLVGSensor(changed[0], changed[1], changed[2]);
    }
    return samples;
}

struct Expected {
    ZLVEventMarkerKind kind;
    double seconds;
    // The distance from rest in g, without sign: a bump of -0.6 is expected as 0.6.
    double magnitude;
};

struct MarkerCase {
    const char* what;
    const char* name;
    std::optional<double> length;
    std::vector<ZLVGSensor> samples;
    std::vector<Expected> markers;
};

const std::vector<MarkerCase>& markerCases()
{
    using K = ZLVEventMarkerKind;
    // Times follow from the ten samples being spread evenly over the length: 60 s gives 6 s a
    // sample, so sample 4 is at 24.0, and 20 s gives 2 s, so sample 6 is at 12.0.
    static const std::vector<MarkerCase> kCases{
        {"gravity and a tilted mount are no impact", "alwa_20240307_150000_F.mp4", 60, restingWith({}), {}},
        {"below the driving threshold", "alwa_20240307_150000_F.mp4", 60, restingWith({{4, 0, 0.49f}}), {}},
        {"past the driving threshold on X", "alwa_20240307_150000_F.mp4", 60, restingWith({{4, 0, -0.6f}}),
         {{K::ImpactPeak, 24.0, 0.6}}},
        {"Z is measured from its resting 1 g", "alwa_20240307_150000_F.mp4", 60, restingWith({{7, 2, 0.5f}}),
         {{K::ImpactPeak, 42.0, 0.5}}},
        {"a run of samples past the threshold is one peak at its strongest", "alwa_20240307_150000_F.mp4", 60,
         restingWith({{3, 1, 0.5f}, {4, 1, 0.9f}, {5, 0, 0.7f}}), {{K::ImpactPeak, 24.0, 0.9}}},
        {"two runs are two peaks", "alwa_20240307_150000_F.mp4", 60, restingWith({{2, 1, 0.5f}, {8, 1, 0.6f}}),
         {{K::ImpactPeak, 12.0, 0.5}, {K::ImpactPeak, 48.0, 0.6}}},
        {"without a length, one sample a second", "alwa_20240307_150000_F.mp4", std::nullopt,
         restingWith({{4, 0, 0.6f}}), {{K::ImpactPeak, 4.0, 0.6}}},
        {"a parked car marks what driving would not", "park_20240307_150000_F.mp4", 60, restingWith({{4, 0, 0.1f}}),
         {{K::ImpactPeak, 24.0, 0.1}}},
        {"an event recording is one marker at its strongest sample", "evnt_20240307_150000_F.mp4", 20,
         restingWith({{3, 0, 0.6f}, {6, 1, 1.2f}}), {{K::EventRecording, 12.0, 1.2}}},
        {"an event recording without telemetry is marked at its start", "evnt_20240307_150000_F.mp4", 20, {},
         {{K::EventRecording, 0.0, 0.0}}},
        {"a recording without telemetry has no peaks", "alwa_20240307_150000_F.mp4", 60, {}, {}},
    };
    return kCases;
}

TEST(ZLVEventMarkerFinder, MarksEventsAndPeaksPastTheThresholds)
{
    _FILEDATA record;
    fillDefaultFileData(record);
    // The default record sets the limits the cases are built around: 0.49 on X stays under 0.50,
    // 0.5 on Y passes 0.45, and 0.1 passes only the parking limit of 0.08.
    const ZLVImpactThresholds thresholds = ZLVImpactThresholds::ofRecord(record);
    for (const MarkerCase& item : markerCases()) {
        const ZLVTripMoment moment = momentOf(item.name, item.length);
        // The 3 is an arbitrary moment index, checked below to come back unchanged in each marker.
        const std::vector<ZLVEventMarker> markers =
            ZLVEventMarkerFinder::markersOfMoment(moment, 3, item.samples, thresholds);
        // A wrong count ends the whole test here, since the loop below indexes both lists by the
        // same i.
        ASSERT_EQ(markers.size(), item.markers.size()) << item.what;
        for (std::size_t i = 0; i < markers.size(); ++i) {
            EXPECT_EQ(markers[i].kind, item.markers[i].kind) << item.what;
            EXPECT_DOUBLE_EQ(markers[i].seconds, item.markers[i].seconds) << item.what;
            // The samples are floats, so the difference from rest is not exact. The tolerance is
            // still tight enough to notice a resting level pulled by the bump: a plain mean of ten
            // samples would move by 0.06 for a bump of 0.6.
            EXPECT_NEAR(markers[i].magnitude, item.markers[i].magnitude, 1e-6) << item.what;
            EXPECT_EQ(markers[i].moment, 3u) << item.what;
            EXPECT_EQ(markers[i].recording, moment.front) << item.what;
        }
    }
}

} // namespace
