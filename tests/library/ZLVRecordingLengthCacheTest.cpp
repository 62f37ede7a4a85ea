// The recordings' length cache: lengths come back from the file without measuring, a file that
// changed under the same name (a reformatted card) is measured again, a damaged cache file is an
// empty cache, and the least recently used entries go past the cap.
#include "library/ZLVRecordingLengthCache.h"
#include "platform/ZLVCardIdentity.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <cstdlib>
#include <fstream>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Stands for the movie header read: the lengths it would find, and how often it was asked.
struct FakeMeasure {
    std::map<std::string, double> lengths;
    std::map<std::string, int> asked;

    ZLVRecordingLengthCache::Measure function()
    {
        return [this](const std::string& path) -> std::optional<double> {
            ++asked[path];
            const auto found = lengths.find(path);
            return found == lengths.end() ? std::nullopt : std::optional<double>(found->second);
        };
    }
    int totalAsked() const
    {
        int total = 0;
        for (const auto& [path, count] : asked)
            total += count;
        return total;
    }
};

std::string readAll(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

void writeAll(const std::string& path, const std::string& bytes)
{
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

struct timespec modificationOf(const std::string& path)
{
    struct stat status {};
    ::stat(path.c_str(), &status);
    return status.st_mtim;
}

struct timespec changeOf(const std::string& path)
{
    struct stat status {};
    ::stat(path.c_str(), &status);
    return status.st_ctim;
}

bool later(const struct timespec& a, const struct timespec& b)
{
    return a.tv_sec != b.tv_sec ? a.tv_sec > b.tv_sec : a.tv_nsec > b.tv_nsec;
}

class LengthCacheTest : public ::testing::Test {
protected:
    std::string cachePath() const { return m_folder.filePath("cache/zelvo/recording-lengths").toStdString(); }
    std::string recording(const std::string& name) const { return m_folder.filePath(QString::fromStdString(name)).toStdString(); }

    // Recordings with their (fake) lengths, learnt by one cache that is then saved.
    std::vector<std::string> learnAndSave(const std::vector<std::pair<std::string, double>>& recordings,
                                          std::size_t cap = ZLVRecordingLengthCache::kDefaultMaxEntries)
    {
        std::vector<std::string> paths;
        for (const auto& [name, length] : recordings) {
            paths.push_back(recording(name));
            writeAll(paths.back(), "movie " + name);
            m_measure.lengths[paths.back()] = length;
        }
        ZLVRecordingLengthCache cache(cachePath(), cap, m_measure.function());
        for (const std::string& path : paths)
            cache.lengthOf(path);
        EXPECT_EQ(cache.save(), "");
        return paths;
    }

    QTemporaryDir m_folder;
    FakeMeasure m_measure;
};

TEST_F(LengthCacheTest, LengthsComeBackFromTheFileWithoutMeasuring)
{
    const std::vector<std::string> paths = learnAndSave({{"a.mp4", 60.0}, {"b.mp4", 59.967}, {"c.mp4", 0.0}});
    ASSERT_EQ(m_measure.totalAsked(), 3);

    FakeMeasure never;
    ZLVRecordingLengthCache again(cachePath(), ZLVRecordingLengthCache::kDefaultMaxEntries, never.function());
    EXPECT_EQ(again.size(), 3u);
    EXPECT_EQ(again.lengthOf(paths[0]), 60.0);
    EXPECT_EQ(again.lengthOf(paths[1]), 59.967);
    EXPECT_EQ(again.lengthOf(paths[2]), 0.0);
    EXPECT_EQ(never.totalAsked(), 0);

    // Nothing new was learnt: the file is not written again.
    ::unlink(cachePath().c_str());
    EXPECT_EQ(again.save(), "");
    EXPECT_NE(::access(cachePath().c_str(), F_OK), 0);
}

TEST_F(LengthCacheTest, UnreadableAndMissingRecordingsAreNotRemembered)
{
    writeAll(recording("damaged.mp4"), "not a movie");
    ZLVRecordingLengthCache cache(cachePath(), ZLVRecordingLengthCache::kDefaultMaxEntries, m_measure.function());
    EXPECT_EQ(cache.lengthOf(recording("damaged.mp4")), std::nullopt);
    EXPECT_EQ(cache.lengthOf(recording("missing.mp4")), std::nullopt);
    EXPECT_EQ(m_measure.asked[recording("missing.mp4")], 0) << "a file that is not there is not opened";
    EXPECT_EQ(cache.size(), 0u);
    EXPECT_EQ(cache.save(), "");
    EXPECT_NE(::access(cachePath().c_str(), F_OK), 0) << "nothing learnt, nothing written";
}

// A card formatted again under a camera whose clock was reset gives the same names, and may give
// the same sizes and modification times; the entry must not outlive the file it was made for.
TEST_F(LengthCacheTest, AFileReplacedUnderTheSameNameIsMeasuredAgain)
{
    struct Replacement {
        const char* what;
        std::string bytes;
        bool sameModificationTime;
    };
    const Replacement kReplacements[] = {
        {"same size, same modification time (a reset clock)", "movie x.mp4", true},
        {"another size", "a longer movie x.mp4", false},
    };
    for (const Replacement& replacement : kReplacements) {
        SCOPED_TRACE(replacement.what);
        ::unlink(cachePath().c_str());
        m_measure = FakeMeasure();
        const std::string path = learnAndSave({{"x.mp4", 60.0}})[0];
        const struct timespec modified = modificationOf(path);
        const struct timespec changed = changeOf(path);
        // The file system's clock moves in ticks: wait for the next one, so the new file's change
        // time is another than the old one's, as it is on a card formatted minutes later.
        const std::string probe = recording("probe");
        do
            writeAll(probe, "tick");
        while (!later(changeOf(probe), changed));

        writeAll(path, replacement.bytes);
        if (replacement.sameModificationTime) {
            const struct timespec times[2] = {modified, modified};
            ASSERT_EQ(::utimensat(AT_FDCWD, path.c_str(), times, 0), 0);
        }
        m_measure.lengths[path] = 180.0;
        ZLVRecordingLengthCache cache(cachePath(), ZLVRecordingLengthCache::kDefaultMaxEntries, m_measure.function());
        EXPECT_EQ(cache.lengthOf(path), 180.0);
        EXPECT_EQ(m_measure.asked[path], 2);
        EXPECT_EQ(cache.save(), "");
        ZLVRecordingLengthCache reloaded(cachePath(), ZLVRecordingLengthCache::kDefaultMaxEntries, m_measure.function());
        EXPECT_EQ(reloaded.lengthOf(path), 180.0) << "the new length replaced the old";
        EXPECT_EQ(m_measure.asked[path], 2);
    }
}

// Every damage leaves an empty cache that measures again and is replaced by a sound file on save.
TEST_F(LengthCacheTest, ADamagedCacheFileIsAnEmptyCache)
{
    const std::vector<std::string> paths = learnAndSave({{"a.mp4", 60.0}, {"b.mp4", 30.0}});
    const std::string sound = readAll(cachePath());
    ASSERT_GT(sound.size(), 24u);
    // The offset of the first entry's length bits, and of its path's byte count.
    const std::size_t firstLength = 24 + 32;
    const std::size_t firstPathBytes = firstLength + 8;
    const auto withBytes = [&sound](std::size_t offset, const std::string& bytes) {
        std::string damaged = sound;
        damaged.replace(offset, bytes.size(), bytes);
        return damaged;
    };
    const std::string nan("\0\0\0\0\0\0\xf8\x7f", 8);
    const std::string negative("\0\0\0\0\0\0\xf0\xbf", 8);
    const std::string week("\0\0\0\0\0\x80\x22\x41", 8); // 604,800 s: longer than any recording
    struct Damage {
        const char* what;
        std::string bytes;
    };
    const Damage kDamages[] = {
        {"empty", ""},
        {"cut inside the header", sound.substr(0, 12)},
        {"cut inside an entry", sound.substr(0, sound.size() - 3)},
        {"another magic", withBytes(0, "XXXX")},
        {"the first layout, which kept no card identity", withBytes(6, "01")},
        {"more entries than bytes", withBytes(16, std::string("\xff\xff\xff\xff\xff\xff\xff\x0f", 8))},
        {"trailing bytes", sound + "x"},
        {"a length that is not a number", withBytes(firstLength, nan)},
        {"a negative length", withBytes(firstLength, negative)},
        {"a length past any recording", withBytes(firstLength, week)},
        {"a path of no bytes", withBytes(firstPathBytes, std::string("\0\0", 2))},
        {"a path longer than the file", withBytes(firstPathBytes, std::string("\xff\xff", 2))},
        {"a relative path", withBytes(firstPathBytes + 2, "x")},
        {"a last use after the last save", withBytes(0 + 24, std::string("\x09", 1))},
    };
    for (const Damage& damage : kDamages) {
        SCOPED_TRACE(damage.what);
        writeAll(cachePath(), damage.bytes);
        FakeMeasure measure{m_measure.lengths, {}};
        ZLVRecordingLengthCache cache(cachePath(), ZLVRecordingLengthCache::kDefaultMaxEntries, measure.function());
        EXPECT_EQ(cache.size(), 0u);
        EXPECT_EQ(cache.lengthOf(paths[0]), 60.0);
        EXPECT_EQ(measure.totalAsked(), 1);
        EXPECT_EQ(cache.save(), "");
        ZLVRecordingLengthCache repaired(cachePath(), ZLVRecordingLengthCache::kDefaultMaxEntries, measure.function());
        EXPECT_EQ(repaired.size(), 1u);
    }
}

TEST_F(LengthCacheTest, AFileLargerThanTheCapIsNotRead)
{
    learnAndSave({{"a.mp4", 60.0}});
    // Sparse: a valid start, then more bytes than any cache of ours holds.
    ASSERT_EQ(::truncate(cachePath().c_str(), ZLVRecordingLengthCache::kMaxFileBytes + 1), 0);
    ZLVRecordingLengthCache cache(cachePath(), ZLVRecordingLengthCache::kDefaultMaxEntries, m_measure.function());
    EXPECT_EQ(cache.size(), 0u);
}

TEST_F(LengthCacheTest, PastTheCapTheLeastRecentlyUsedGo)
{
    const std::vector<std::string> first = learnAndSave({{"a.mp4", 1.0}, {"b.mp4", 2.0}, {"c.mp4", 3.0}}, 3);
    {
        // A later run uses a and learns d: b and c were used longest ago, and b goes first.
        writeAll(recording("d.mp4"), "movie d");
        m_measure.lengths[recording("d.mp4")] = 4.0;
        ZLVRecordingLengthCache cache(cachePath(), 3, m_measure.function());
        cache.lengthOf(first[0]);
        cache.lengthOf(recording("d.mp4"));
        EXPECT_EQ(cache.save(), "");
        EXPECT_EQ(cache.size(), 3u);
    }
    FakeMeasure measure{m_measure.lengths, {}};
    ZLVRecordingLengthCache cache(cachePath(), 3, measure.function());
    EXPECT_EQ(cache.size(), 3u);
    for (const std::string& kept : {first[0], first[2], recording("d.mp4")})
        cache.lengthOf(kept);
    EXPECT_EQ(measure.totalAsked(), 0);
    EXPECT_EQ(cache.lengthOf(first[1]), 2.0);
    EXPECT_EQ(measure.asked[first[1]], 1) << "the dropped entry is measured again";
}

TEST(LengthCacheLocation, FollowsTheCacheHomeElseTheHomeFolder)
{
    struct Location {
        const char* cacheHome; // nullptr: unset
        const char* home;
        std::string expected;
    };
    const Location kLocations[] = {
        {"/x/cache", "/home/u", "/x/cache/zelvo/recording-lengths"},
        {"relative/cache", "/home/u", "/home/u/.cache/zelvo/recording-lengths"},
        {nullptr, "/home/u", "/home/u/.cache/zelvo/recording-lengths"},
        {nullptr, nullptr, ""},
    };
    const auto keep = [](const char* name) {
        const char* value = std::getenv(name);
        return value ? std::optional<std::string>(value) : std::nullopt;
    };
    const std::optional<std::string> cacheHome = keep("XDG_CACHE_HOME");
    const std::optional<std::string> home = keep("HOME");
    const auto set = [](const char* name, const char* value) {
        value ? ::setenv(name, value, 1) : ::unsetenv(name);
    };
    for (const Location& location : kLocations) {
        set("XDG_CACHE_HOME", location.cacheHome);
        set("HOME", location.home);
        EXPECT_EQ(ZLVRecordingLengthCache::defaultPath(), location.expected);
    }
    set("XDG_CACHE_HOME", cacheHome ? cacheHome->c_str() : nullptr);
    set("HOME", home ? home->c_str() : nullptr);
}

} // namespace

namespace {

QString imageTool(const QString& name)
{
    const QString found = QStandardPaths::findExecutable(name);
    return found.isEmpty() ? QStandardPaths::findExecutable(name, {"/usr/sbin", "/sbin"}) : found;
}

// Runs a tool of dosfstools or mtools; its output, or nothing when it failed.
std::optional<QString> runTool(const QString& name, const QStringList& arguments)
{
    QProcess tool;
    tool.start(imageTool(name), arguments);
    if (!tool.waitForFinished(-1) || tool.exitStatus() != QProcess::NormalExit || tool.exitCode() != 0)
        return std::nullopt;
    return QString::fromLocal8Bit(tool.readAllStandardOutput());
}

} // namespace

// Two cards a camera formatted with its clock reset hold the same names with the same sizes and
// times: before, card B's recording came back with card A's length. Here two real FAT images
// (mkfs.fat with two serials, the recording copied into each by mcopy with its time kept) stand
// behind one folder in turn, as one reader shows either card, described as the tests describe
// every card (ZELVO_VOLUMES_FILE); the cache learns each card's serial from its boot sector.
TEST_F(LengthCacheTest, ACardFormattedAgainIsMeasuredAfreshThoughNamesSizesAndTimesAgree)
{
    for (const char* tool : {"mkfs.fat", "mcopy", "minfo"}) {
        if (imageTool(tool).isEmpty())
            GTEST_SKIP() << "needs " << tool << " (dosfstools, mtools)";
    }
    const QString card = m_folder.filePath("card");
    ASSERT_TRUE(QDir().mkpath(card + "/DCIM"));
    const std::string recordingPath = (card + "/DCIM/alwa_20240307_150409_F.mp4").toStdString();
    writeAll(recordingPath, std::string(4096, 'r'));
    const struct timespec cameraTime[2] = {{1709823848, 0}, {1709823848, 0}};
    ASSERT_EQ(::utimensat(AT_FDCWD, recordingPath.c_str(), cameraTime, 0), 0);
    const struct {
        const char* serial;
        QString image;
    } cards[] = {{"1111AAAA", m_folder.filePath("a.img")}, {"2222BBBB", m_folder.filePath("b.img")}};
    for (const auto& c : cards) {
        QFile image(c.image);
        ASSERT_TRUE(image.open(QIODevice::WriteOnly) && image.resize(2 * 1024 * 1024));
        image.close();
        ASSERT_TRUE(runTool("mkfs.fat", {"-i", c.serial, "-n", "ZELVO", c.image}));
        ASSERT_TRUE(runTool("mcopy", {"-m", "-i", c.image, QString::fromStdString(recordingPath), "::/"}));
        const std::optional<QString> info = runTool("minfo", {"-i", c.image});
        ASSERT_TRUE(info && info->contains(QStringLiteral("serial number: %1").arg(c.serial))) << info.value_or(QString()).toStdString();
    }
    const std::string description = m_folder.filePath("volumes.json").toStdString();
    const auto insertCard = [&](const QString& image) {
        writeAll(description, QStringLiteral(R"({"volumes": [{"mountedURL": "%1", "deviceFilePath": "sdb1", "imageFile": "%2", "mounted": false}]})")
                                  .arg(card, image)
                                  .toStdString());
    };
    ASSERT_EQ(::setenv("ZELVO_VOLUMES_FILE", description.c_str(), 1), 0);
    struct Step {
        const char* what;
        int card;
        double length; // what the recording on the card really lasts
        bool measured;
    };
    const Step steps[] = {
        {"card A seen first", 0, 20.0, true},
        {"card A again: remembered", 0, 20.0, false},
        {"card B, the same names, sizes and times", 1, 10.0, true},
        {"card B again: remembered", 1, 10.0, false},
        {"card A back in the reader", 0, 20.0, true},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        insertCard(cards[step.card].image);
        FakeMeasure measure{{{recordingPath, step.length}}, {}};
        ZLVRecordingLengthCache cache(cachePath(), ZLVRecordingLengthCache::kDefaultMaxEntries, measure.function());
        EXPECT_EQ(cache.lengthOf(recordingPath), step.length);
        EXPECT_EQ(measure.totalAsked(), step.measured ? 1 : 0);
        EXPECT_EQ(cache.save(), "");
    }
    ::unsetenv("ZELVO_VOLUMES_FILE");

    struct stat status {};
    ASSERT_EQ(::stat(recordingPath.c_str(), &status), 0);
    ZLVCardIdentity identity({{card.toStdString(), cards[1].image.toStdString()}});
    EXPECT_EQ(identity.identityOf(recordingPath, status.st_dev), "fat:2222BBBB");
    EXPECT_EQ(ZLVCardIdentity().identityOf("/nowhere/x.mp4", 0), "") << "a file system of no known identity";
}
