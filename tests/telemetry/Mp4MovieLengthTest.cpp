// Recording lengths from the movie header, on files built box by box: every way the header can
// be missing, misplaced, too short or claim nonsense must give no length rather than a wrong one.
#include "Mp4BoxBuilder.h"
#include "TelemetryTestFiles.h"

#include "telemetry/Mp4MovieLength.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdint>
#include <optional>

namespace {

using namespace Mp4BoxBuilder;

// High half first, which keeps the whole eight bytes big-endian.
void appendBigEndian64(Bytes& out, uint64_t value)
{
    appendBigEndian32(out, static_cast<uint32_t>(value >> 32));
    appendBigEndian32(out, static_cast<uint32_t>(value));
}

// A movie header of the given version: times, the time scale, the duration, then the rest of the
// standard fields as zeros.
Bytes movieHeader(uint8_t version, uint32_t timeScale, uint64_t duration)
{
    // One version byte and three flag bytes.
    Bytes payload{version, 0, 0, 0};
    // Version 1 stores times and duration in 64 bits; other versions, the unknown 2 included, are
    // written with 32-bit fields. The lambda has no captures, so both branches become the same
    // function pointer type.
    const auto appendTime = version == 1 ? appendBigEndian64 : [](Bytes& out, uint64_t v) {
        appendBigEndian32(out, static_cast<uint32_t>(v));
    };
    appendTime(payload, 0); // creation
    appendTime(payload, 0); // modification
    appendBigEndian32(payload, timeScale);
    appendTime(payload, duration);
    // With these 80 bytes a version 0 box is 108 bytes long and a version 1 box 120, header
    // included.
    payload.resize(payload.size() + 80, 0);
    return box("mvhd", payload);
}

// The defaults describe the layout that is accepted, so a case sets the movie header and at most
// one thing that is wrong.
struct FileParts {
    std::string brand = "avc1";
    Bytes firstChild;            // of moov
    std::string moovType = "moov";
    std::optional<uint32_t> moovSize; // a size field that lies
    // The default is larger than any file, which means no cut.
    std::size_t cutTo = SIZE_MAX;     // truncate the file
    bool extraTopBox = false;         // moov fourth instead of third
};

// Puts ftyp (16 bytes), mdat (4008 bytes) and moov one after another, so moov normally starts at
// 4024 and its first child at 4032. The false size and the cut are applied after building, so the
// other bytes stay as they were.
Bytes recording(const FileParts& parts)
{
    const Bytes ftyp = box("ftyp", concat({Bytes(parts.brand.begin(), parts.brand.end()), {0, 0, 0, 1}}));
    Bytes moov = container(parts.moovType, {parts.firstChild, box("free", Bytes(8, 0))});
    if (parts.moovSize) {
        Bytes size;
        appendBigEndian32(size, *parts.moovSize);
        std::copy(size.begin(), size.end(), moov.begin());
    }
    Bytes file = concat({ftyp, box("mdat", Bytes(4000, 0x55))});
    if (parts.extraTopBox)
        file = concat({file, box("free", Bytes(16, 0))});
    file = concat({file, moov});
    if (parts.cutTo < file.size())
        file.resize(parts.cutTo);
    return file;
}

struct LengthCase {
    const char* what;
    FileParts parts;
    // Without a value, the file must give no length at all.
    std::optional<double> seconds;
};

FileParts withHeader(Bytes header)
{
    FileParts parts;
    parts.firstChild = std::move(header);
    return parts;
}

// Works on its own copy of the parts, so the caller's stay unchanged, and returns it so that a
// table row can be one expression.
template <typename Change> FileParts changed(FileParts parts, Change change)
{
    change(parts);
    return parts;
}

// Changes the size field and leaves the bytes behind it in place, for sizes below 65536. With 24
// the box ends after the time scale (8 + 4 + 4 + 4 + 4), right where the duration would begin.
Bytes headerWithSize(uint32_t size)
{
    Bytes header = movieHeader(0, 1000, 20000);
    header[0] = header[1] = 0;
    header[2] = static_cast<uint8_t>(size >> 8);
    header[3] = static_cast<uint8_t>(size);
    return header;
}

const std::vector<LengthCase>& lengthCases()
{
    const Bytes threeMinutes = movieHeader(0, 1000, 180000);
    // Seconds are duration / time scale: 12345 / 600 = 20.575. The longest length accepted is a
    // day, 86400 seconds, and 86401 gives nothing. A duration with all bits set means "unknown" in
    // either width. Of the cuts, 4054 falls in the middle of the time scale (bytes 4052 to 4055)
    // and 3000 inside the media data. A moov size of 20 leaves 12 bytes for its children, too few
    // for the header.
    static const std::vector<LengthCase> kCases{
        {"version 0", withHeader(threeMinutes), 180.0},
        {"version 1 with 64-bit fields", withHeader(movieHeader(1, 90000, 90000ull * 61)), 61.0},
        {"a fraction of a second", withHeader(movieHeader(0, 600, 12345)), 12345.0 / 600},
        {"zero length", withHeader(movieHeader(0, 1000, 0)), 0.0},
        {"exactly the longest accepted", withHeader(movieHeader(0, 1, 24 * 3600)), 24.0 * 3600},
        {"longer than any recording", withHeader(movieHeader(0, 1, 24 * 3600 + 1)), std::nullopt},
        {"64-bit duration beyond any recording", withHeader(movieHeader(1, 1000, 1ull << 40)), std::nullopt},
        {"no time scale", withHeader(movieHeader(0, 0, 20000)), std::nullopt},
        {"unknown 32-bit duration", withHeader(movieHeader(0, 1000, 0xFFFFFFFFu)), std::nullopt},
        {"unknown 64-bit duration", withHeader(movieHeader(1, 1000, UINT64_MAX)), std::nullopt},
        {"unknown version", withHeader(movieHeader(2, 1000, 20000)), std::nullopt},
        {"first child is not the movie header", withHeader(box("trak", movieHeader(0, 1000, 20000))), std::nullopt},
        {"header box too small for its duration", withHeader(headerWithSize(24)), std::nullopt},
        {"movie box too small for its header", changed(withHeader(threeMinutes), [](FileParts& p) { p.moovSize = 20; }),
         std::nullopt},
        {"file cut inside the header", changed(withHeader(threeMinutes), [](FileParts& p) { p.cutTo = 4054; }),
         std::nullopt},
        {"file cut before the movie box", changed(withHeader(threeMinutes), [](FileParts& p) { p.cutTo = 3000; }),
         std::nullopt},
        {"brand other than the camera's", changed(withHeader(threeMinutes), [](FileParts& p) { p.brand = "isom"; }),
         std::nullopt},
        {"movie box not where the camera puts it",
         changed(withHeader(threeMinutes), [](FileParts& p) { p.extraTopBox = true; }), std::nullopt},
        {"third box is not a movie box", changed(withHeader(threeMinutes), [](FileParts& p) { p.moovType = "moof"; }),
         std::nullopt},
    };
    return kCases;
}

TEST(Mp4MovieLength, ReadsTheHeaderOrGivesNothing)
{
    TelemetryTestFiles files;
    for (const LengthCase& item : lengthCases()) {
        const std::string path = files.write("case.mp4", recording(item.parts));
        // An empty path means the file could not be written; stopping here keeps that from passing
        // as a case without a length.
        ASSERT_FALSE(path.empty());
        const std::optional<double> seconds = Mp4MovieLength::secondsOf(path.c_str());
        // Has to stop the test on a mismatch, because the comparison below dereferences both
        // values after testing just one.
        ASSERT_EQ(seconds.has_value(), item.seconds.has_value()) << item.what;
        if (seconds) {
            EXPECT_DOUBLE_EQ(*seconds, *item.seconds) << item.what;
        }
    }
}

// A plain open for reading on a FIFO waits for a writer, and none comes here, so returning at all
// is part of what is checked. The folder, the missing file and the null path must give an empty
// result too, not an error of another kind.
TEST(Mp4MovieLength, GivesNothingForWhatIsNotARegularFile)
{
    TelemetryTestFiles files;
    const std::string fifo = files.path("alwa_20240307_150409_F.mp4");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    EXPECT_EQ(Mp4MovieLength::secondsOf(fifo.c_str()), std::nullopt) << "a FIFO (must not wait for a writer)";
    EXPECT_EQ(Mp4MovieLength::secondsOf(files.path("").c_str()), std::nullopt) << "a folder";
    EXPECT_EQ(Mp4MovieLength::secondsOf(files.path("missing.mp4").c_str()), std::nullopt) << "a missing file";
    EXPECT_EQ(Mp4MovieLength::secondsOf(nullptr), std::nullopt) << "no path";
}

} // namespace
