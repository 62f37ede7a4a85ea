// The module's clip copy and stills on a generated recording, checked with ffprobe, libVLC and
// the frame counter burned into every picture.

#include "EvidenceFixture.h"
#include "FrameCounter.h"

#include <QFile>
#include <QImage>

#include <vlc/vlc.h>

#include <cerrno>
#include <cmath>
#include <condition_variable>
#include <mutex>
#include <vector>

namespace {

// Cuts clips and takes stills from a generated recording, then judges them from outside: ffprobe
// reads times, packets and streams, libVLC plays a clip, and the burned-in counter tells which
// source picture is seen. The counter ties pictures to time, since the picture at second s carries
// the number s x kFps. Most cases go through copyRange, which passes no callbacks; the progress
// case calls copyClip directly to supply them. Output goes into a temporary folder that is deleted
// when its object leaves scope, so that object must outlive every use of the path.
QImage pictureOf(const ZLVStill& still)
{
    return QImage::fromData(still.png.data(), static_cast<int>(still.png.size()), "PNG");
}

int counterOf(const ZLVStill& still)
{
    return readFrameCounter(pictureOf(still), QSize(kWidth, kHeight));
}

std::string clipPath(const QTemporaryDir& folder)
{
    return folder.filePath(QStringLiteral("clip.mp4")).toStdString();
}

// The two empty arguments are the progress and cancel callbacks, so a copy has to work without
// either.
ZLVClipResult copyRange(const std::string& source, const std::string& target, double from, double to)
{
    return mediaTools().copyClip(source, target, from, to, {}, {});
}

// The first picture libVLC shows of a file, through its video callbacks.
class FirstPictureWatch {
public:
    // Playback runs on libVLC's threads, which fill buffers through lock and hand them to display,
    // while this thread sleeps until the first picture is stored. The result is a null image if
    // libVLC cannot start or shows nothing in time. Use an object for one file only: m_shown is
    // not cleared, so a second call would return the first file's picture.
    QImage firstPictureOf(const std::string& path)
    {
        // Late pictures are shown, not dropped: on a busy machine the first one may be late.
        const char* const arguments[] = {"--no-audio", "--quiet", "--no-video-title-show", "--no-drop-late-frames",
                                         "--no-skip-frames"};
        libvlc_instance_t* vlc = libvlc_new(std::size(arguments), arguments);
        if (!vlc)
            return {};
        libvlc_media_t* media = libvlc_media_new_path(vlc, path.c_str());
        libvlc_media_player_t* player = libvlc_media_player_new_from_media(media);
        // Callbacks and format have to be set before playing starts. The last argument comes back
        // as self in both callbacks.
        libvlc_video_set_callbacks(player, &FirstPictureWatch::lock, nullptr, &FirstPictureWatch::display, this);
        // RV32 takes 4 bytes a pixel, so a row is kWidth * 4 bytes, the same layout as the
        // Format_RGB32 buffers. A different size or pitch here would skew the picture or write
        // past a buffer.
        libvlc_video_set_format(player, "RV32", kWidth, kHeight, kWidth * 4);
        libvlc_media_player_play(player);
        {
            // The wait gives up the mutex while sleeping, and its condition also covers a picture
            // that came before the wait began. The guard must end before the player is stopped:
            // stopping waits for the video output, and display needs this mutex to finish.
            std::unique_lock<std::mutex> guard(m_mutex);
            // A bound, not a measurement: a player that never shows a picture fails the test.
            m_shownChanged.wait_for(guard, std::chrono::seconds(60), [this] { return !m_shown.isNull(); });
        }
        // Once stopped, the player makes no more callbacks, so the buffers and this object are no
        // longer in use by its threads.
        libvlc_media_player_stop(player);
        libvlc_media_player_release(player);
        libvlc_media_release(media);
        libvlc_release(vlc);
        std::lock_guard<std::mutex> guard(m_mutex);
        return m_shown;
    }

private:
    // Each picture is decoded into a buffer of its own: the decoder runs ahead of the display, and
    // with one shared buffer the first picture shown could hold the next one's content.
    static void* lock(void* self, void** planes)
    {
        auto* watch = static_cast<FirstPictureWatch*>(self);
        // The buffers are used in a ring: with 32 of them, call 33 gets the first one again.
        QImage& buffer = watch->m_buffers[watch->m_nextBuffer++ % kBuffers];
        // The vector was filled with copies of one QImage, which share their pixels until written
        // to. The non-const bits() detaches this one, so each buffer really has its own memory.
        planes[0] = buffer.bits();
        // libVLC passes this pointer on to display as the picture, which is how display knows the
        // buffer to read.
        return &buffer;
    }
    static void display(void* self, void* picture)
    {
        auto* watch = static_cast<FirstPictureWatch*>(self);
        std::lock_guard<std::mutex> guard(watch->m_mutex);
        // Only the first picture is kept, and as a deep copy, because lock will hand the same
        // buffer out again later.
        if (watch->m_shown.isNull())
            watch->m_shown = static_cast<const QImage*>(picture)->copy();
        watch->m_shownChanged.notify_all();
    }

    // More than libVLC keeps decoded ahead of the display.
    static constexpr std::size_t kBuffers = 32;
    std::vector<QImage> m_buffers = std::vector<QImage>(kBuffers, QImage(kWidth, kHeight, QImage::Format_RGB32));
    std::size_t m_nextBuffer = 0;
    QImage m_shown;
    std::mutex m_mutex;
    std::condition_variable m_shownChanged;
};

// All values are seconds. The expected ones assume a key frame every second: a range from 2.3 to
// 5.6 widens to 2 and 6.
struct CutCase {
    double from;
    double to;
    double firstKeyFrame; // where the copy must start
    double end;           // where it must end: the next key frame after `to`, or the recording's end
};

} // namespace

TEST(ClipCopy, CutsAtTheKeyFramesAroundTheRangeAndStartsAtZero)
{
    const GeneratedMoment moment;
    // An end lying exactly on a key frame counts as inside that group, so 1.0 gives 2, and the
    // empty range 4.0 to 4.0 still gives one whole second.
    const CutCase cases[] = {
        {2.3, 5.6, 2, 6},            // inside groups of pictures
        {0, 1.0, 0, 2},              // an end on a key frame keeps that key frame's group
        {4.0, 4.0, 4, 5},            // a single moment
        {9.5, 30, 9, kSeconds},      // past the end: up to the end
        {-3, 0.5, 0, 1},             // before the start: from the start
    };
    for (const CutCase& cut : cases) {
        SCOPED_TRACE(std::to_string(cut.from) + " to " + std::to_string(cut.to));
        const QTemporaryDir out;
        const ZLVClipResult result = copyRange(moment.front, clipPath(out), cut.from, cut.to);
        ASSERT_TRUE(result.ok()) << result.error;
        EXPECT_NEAR(result.cut.firstSeconds, cut.firstKeyFrame, 1e-6);
        EXPECT_NEAR(result.cut.lastSeconds, cut.end, 1e-6);

        // The packet count is the strict check: 2 to 6 is 4 seconds, 40 packets at ten pictures a
        // second, and a tolerance of 0.5 allows none missing or extra. The container's duration
        // may differ by up to one group.
        const double length = cut.end - cut.firstKeyFrame;
        EXPECT_NEAR(probeNumber(clipPath(out), {"-show_entries", "format=duration"}), length, kGopSeconds);
        EXPECT_NEAR(probeNumber(clipPath(out), {"-select_streams", "v", "-count_packets", "-show_entries",
                                                "stream=nb_read_packets"}),
                    length * kFps, 0.5);
        // The interval makes ffprobe read just one packet. It must be a key frame stamped zero, so
        // the copy's times are shifted to start there and it can be decoded from its first packet.
        const ToolRun firstPacket = runTool(QStringLiteral("ffprobe"),
                                            {"-v", "error", "-select_streams", "v", "-read_intervals", "%+#1",
                                             "-show_entries", "packet=pts_time,flags", "-of", "csv=p=0",
                                             QString::fromStdString(clipPath(out))});
        EXPECT_EQ(firstPacket.out, "0.000000,K_\n");
        // The first picture of the copy is the source's picture at the key frame.
        EXPECT_EQ(counterOf(mediaTools().stillAt(clipPath(out), 0)), std::lround(cut.firstKeyFrame * kFps));
    }
}

TEST(ClipCopy, KeepsTheSoundAndLeavesOutWhatMp4CannotCarry)
{
    const GeneratedMoment moment;
    const QTemporaryDir out;
    ASSERT_TRUE(copyRange(moment.front, clipPath(out), 3, 5).ok());
    const ToolRun streams = runTool(QStringLiteral("ffprobe"), {"-v", "error", "-show_entries", "stream=codec_type", "-of",
                                                               "csv=p=0", QString::fromStdString(clipPath(out))});
    // The whole output is compared, so an additional stream of another kind fails here too.
    EXPECT_EQ(streams.out, "video\naudio\n");
    // The end at 5 is on a key frame and keeps that group, so the sound runs from 3 to 6.
    EXPECT_NEAR(probeNumber(clipPath(out), {"-select_streams", "a", "-show_entries", "stream=duration"}), 3.0, 0.1);
}

TEST(ClipCopy, PlaysInLibVlcFromTheFirstKeyFrame)
{
    const GeneratedMoment moment;
    const QTemporaryDir out;
    ASSERT_TRUE(copyRange(moment.front, clipPath(out), 2.3, 5.6).ok());
    FirstPictureWatch watch;
    const QImage shown = watch.firstPictureOf(clipPath(out));
    ASSERT_FALSE(shown.isNull()) << "libVLC showed no picture of the clip";
    // The player has to show picture 20, from the key frame at 2, and not picture 23 from the
    // requested 2.3.
    EXPECT_EQ(readFrameCounter(shown, QSize(kWidth, kHeight)), 2 * kFps);
}

TEST(ClipCopy, ReportsProgressUpToTheEndAndStopsWhenCancelled)
{
    const GeneratedMoment moment;
    const QTemporaryDir out;
    std::vector<double> progress;
    const ZLVClipResult copied = mediaTools().copyClip(
        moment.front, clipPath(out), 1, 8, [&](double fraction) { progress.push_back(fraction); }, [] { return false; });
    ASSERT_TRUE(copied.ok()) << copied.error;
    ASSERT_FALSE(progress.empty());
    // Fractions may repeat but never fall, and the last must be exactly 1.0, not merely close.
    EXPECT_TRUE(std::is_sorted(progress.begin(), progress.end()));
    EXPECT_GE(progress.front(), 0.0);
    EXPECT_EQ(progress.back(), 1.0);

    int polls = 0;
    // Cancelling starts at the 21st poll, so the copy is already under way. This needs a range
    // long enough for more than 20 polls. The target is the clip written above.
    const ZLVClipResult cancelled
        = mediaTools().copyClip(moment.front, clipPath(out), 1, 8, {}, [&] { return ++polls > 20; });
    EXPECT_TRUE(cancelled.cancelled);
    // A cancelled copy is not ok either, so a caller that checks ok() alone won't take it for a
    // finished clip.
    EXPECT_FALSE(cancelled.ok());
}

TEST(ClipCopy, AnUnwritableTargetGivesItsErrno)
{
    const GeneratedMoment moment;
    const QTemporaryDir out;
    // The parent folder does not exist and the copy must not create it; opening the target then
    // fails with ENOENT, which has to reach the caller.
    const ZLVClipResult result = copyRange(moment.front, out.filePath("missing/clip.mp4").toStdString(), 0, 2);
    EXPECT_FALSE(result.ok());
    EXPECT_FALSE(result.error.empty());
    EXPECT_EQ(result.errorNumber, ENOENT);
}

TEST(ClipCopy, BrokenRecordingsAreErrorsNotCrashes)
{
    const GeneratedMoment moment;
    const QTemporaryDir out;
    QFile recording(QString::fromStdString(moment.front));
    ASSERT_TRUE(recording.open(QIODevice::ReadOnly));
    const QByteArray whole = recording.readAll();
    QByteArray noise(whole.size() / 4, '\0');
    for (int i = 0; i < noise.size(); ++i)
        noise[i] = static_cast<char>((i * 7919 + 13) % 251);
    QByteArray headerOnly = whole.left(4096);
    QByteArray moovless = whole;
    // Searched from the end, as the same four letters could also occur by chance in the media
    // data. The position must exceed 4 because a box name follows its 4-byte size; a failed search
    // gives -1 and stops here as well.
    const int moov = moovless.lastIndexOf("moov");
    ASSERT_GT(moov, 4);
    // The new name has the same length, so sizes and offsets stay right and the index is merely
    // unrecognisable.
    moovless.replace(moov, 4, "xxxx");

    const struct {
        const char* name;
        QByteArray bytes;
    } cases[] = {{"empty", {}}, {"noise", noise}, {"first 4 KiB", headerOnly}, {"index renamed", moovless}};
    for (const auto& broken : cases) {
        SCOPED_TRACE(broken.name);
        const QString path = out.filePath(QStringLiteral("broken.mp4"));
        QFile file(path);
        // Every round reuses the path, so Truncate is needed to keep a longer earlier file from
        // leaving its tail behind.
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(broken.bytes);
        // Closing writes out the buffered bytes before the tools open the file by its path.
        file.close();
        const ZLVClipResult result = copyRange(path.toStdString(), clipPath(out), 0, 5);
        EXPECT_FALSE(result.ok());
        EXPECT_FALSE(result.error.empty());
        // A still reports failure by an empty PNG.
        EXPECT_TRUE(mediaTools().stillAt(path.toStdString(), 1).png.empty());
    }
    const ZLVClipResult missing = copyRange(out.filePath("none.mp4").toStdString(), clipPath(out), 0, 5);
    EXPECT_FALSE(missing.ok());
    EXPECT_FALSE(missing.error.empty());
}

TEST(Still, IsThePictureShownAtItsTime)
{
    const GeneratedMoment moment;
    // A picture stays on show until the next one starts: 3.45 s is 34.5 pictures in, so picture 34
    // is expected, not 35. Times past the end give the last picture, and negative times the first.
    const struct {
        double seconds;
        int frame;
    } cases[] = {{0, 0}, {3.45, 34}, {7.0, 70}, {11.95, 119}, {50, kSeconds * kFps - 1}, {-2, 0}};
    for (const auto& at : cases) {
        SCOPED_TRACE(at.seconds);
        const ZLVStill still = mediaTools().stillAt(moment.rear, at.seconds);
        ASSERT_FALSE(still.png.empty());
        EXPECT_EQ(still.width, kWidth);
        EXPECT_EQ(still.height, kHeight);
        const QImage picture = pictureOf(still);
        // The reported width and height are checked above; this checks that the decoded PNG really
        // has that size.
        EXPECT_EQ(picture.size(), QSize(kWidth, kHeight));
        EXPECT_EQ(counterOf(still), at.frame);
    }
}
