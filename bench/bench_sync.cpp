// Front/rear agreement as the user sees it: the main window plays generated moments whose front
// and rear pictures carry the same burned-in frame counter, and the counter is read ten times a
// second from the pictures that reached both views, over a scripted minute of use (plain play,
// seeks by slider and by route click, 10 s jumps, pause and resume, frame steps, double speed, a
// swap and the move to the next recording). Prints the median and 99th percentile of the
// front/rear difference in frames, and how long after each seek both showed the same frame.
#include "FrameCounter.h"
#include "MainWindowRig.h"

#include "app/ZLVAppDelegate.h"
#include "display/ZLVMapView.h"
#include "playback/ZLVDualPlayerEngine.h"
#include "playback/ZLVVideoView.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

namespace {

// At most about 600 samples fit into the script. This is also the resolution of the settle times.
constexpr int kSampleMs = 100;
constexpr int kScriptMs = 60000;
// The heading of the printed results spells out 640x360 and 30 fps as fixed text, so change it
// together with this.
const QSize kPictureSize(640, 360);

// atMs counts from the start of the sampling clock, not from the position in the recording.
struct Step {
    int atMs;
    const char* name;
    bool isSeek; // the pictures jump: count how long until both agree again
    std::function<void(MainWindowRig&)> act;
};

// The counters read from the first and second view found; a negative one could not be read. Later
// sums use only equality and the absolute difference, so it does not matter which view shows which
// camera, even after the swap.
struct Sample {
    int atMs;
    int front;
    int rear;
};

// Steps must stay in ascending time order, because main walks them with a single index. Some
// depend on earlier ones: the same play button pauses at 24 s and resumes at 28 s, and the frame
// steps fall in between. The last seek goes to 0.97 of a 60 s recording, 58.2 s, with 16 s of
// script left, so the move to the next recording happens within the run. That move is no step of
// its own, so its samples count as steady ones.
std::vector<Step> script()
{
    return {
        {8000, "slider seek to 40 %", true, [](MainWindowRig& rig) { rig.moveSlider(0.4); }},
        {12000, "route click", true,
         [](MainWindowRig& rig) { emit ZLVMapView::of(rig.delegate().mapWebView())->routeClicked(5); }},
        {16000, "10 s jump forward", true, [](MainWindowRig& rig) { rig.engine().jumpForward(); }},
        {20000, "10 s jump back", true, [](MainWindowRig& rig) { rig.engine().jumpBackward(); }},
        {24000, "pause", true, [](MainWindowRig& rig) { rig.engine().clickPlayButton(); }},
        {26000, "frame step forward", true, [](MainWindowRig& rig) { rig.engine().stepFrameForward(); }},
        {27000, "frame step forward", true, [](MainWindowRig& rig) { rig.engine().stepFrameForward(); }},
        {28000, "resume", true, [](MainWindowRig& rig) { rig.engine().clickPlayButton(); }},
        {31000, "speed 2x", false, [](MainWindowRig& rig) { rig.engine().increaseSpeed(); }},
        {36000, "speed 1x", false, [](MainWindowRig& rig) { rig.engine().decreaseSpeed(); }},
        {39000, "swap", true, [](MainWindowRig& rig) { rig.engine().swapPlayer(); }},
        {44000, "slider seek near the end", true, [](MainWindowRig& rig) { rig.moveSlider(0.97); }},
    };
}

// Sorts its own copy and returns the value at the truncated index, or -1 for no values. With 600
// values, 0.5 picks index 300 and 0.99 index 594; 1.0 would give 600, which the clamp turns into
// 599, the maximum.
int percentile(std::vector<int> values, double fraction)
{
    if (values.empty())
        return -1;
    std::sort(values.begin(), values.end());
    return values[std::min(values.size() - 1, size_t(fraction * double(values.size())))];
}

} // namespace

int main(int argc, char** argv)
{
    MainWindowRig::useOffscreenDefaults();
    QApplication application(argc, argv);
    MainWindowRig::useDummySound();

    QTemporaryDir card;
    const QString folder = QDir(card.path()).filePath("Normal");
    QDir().mkpath(folder);
    // Starts one minute apart with 60 s of length each, so the three moments follow one another
    // without a gap.
    for (const char* start : {"2024-05-01 10:00:00", "2024-05-01 10:01:00", "2024-05-01 10:02:00"}) {
        const QString error = MainWindowRig::makeMoment(
            folder, {"always", QString::fromLatin1(start), 60, "front,rear", false,
                     QStringLiteral("%1x%2").arg(kPictureSize.width()).arg(kPictureSize.height())});
        if (!error.isEmpty()) {
            std::fprintf(stderr, "%s\n", qPrintable(error));
            return 1;
        }
    }

    MainWindowRig rig;
    if (!rig.openFolder(card.path()) || !rig.doubleClickRow(0) || !rig.waitUntilPlaying()) {
        std::fprintf(stderr, "the first recording did not start\n");
        return 1;
    }
    const QList<ZLVVideoView*> views = rig.window().findChildren<ZLVVideoView*>();
    // The sampling below indexes views[0] and views[1] directly.
    if (views.size() != 2) {
        std::fprintf(stderr, "expected two video views, found %d\n", int(views.size()));
        return 1;
    }

    const std::vector<Step> steps = script();
    size_t nextStep = 0;
    std::vector<Sample> samples;
    std::vector<int> seekTimes;
    std::vector<const char*> seekNames;
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < kScriptMs) {
        // A loop rather than a single test, so that steps which came due during a long wait all
        // run, in order, before the next sample.
        while (nextStep < steps.size() && clock.elapsed() >= steps[nextStep].atMs) {
            if (steps[nextStep].isSeek) {
                // Taken before the action runs, so time spent inside the action counts towards the
                // settle time.
                seekTimes.push_back(int(clock.elapsed()));
                seekNames.push_back(steps[nextStep].name);
            }
            steps[nextStep].act(rig);
            ++nextStep;
        }
        // The due time comes from the number of samples, not from the previous sample, so lateness
        // does not add up: after 9 samples the tenth is due at 1000 ms, and if the clock shows 930
        // the wait is 70 ms.
        const int due = int(samples.size() + 1) * kSampleMs;
        // Waits at least 1 ms even when behind, because the wait is what lets the event loop run.
        QTest::qWait(std::max(1, due - int(clock.elapsed())));
        // Braces evaluate from left to right, so the time is noted before either picture is read.
        samples.push_back({int(clock.elapsed()), readFrameCounter(views[0]->currentFrame()),
                           readFrameCounter(views[1]->currentFrame())});
    }

    std::vector<int> differences;
    std::vector<int> steadyDifferences;
    // True while a sample lies in the first 300 ms after a seek. For a seek at 8000, 8299 is
    // inside and 8300 outside.
    auto settledWindow = [&](int atMs) {
        for (int seek : seekTimes) {
            if (atMs >= seek && atMs < seek + 300)
                return true;
        }
        return false;
    };
    int unreadable = 0;
    for (const Sample& sample : samples) {
        // Left out of the differences: -1 against a counter of 500 would otherwise count as 501
        // frames.
        if (sample.front < 0 || sample.rear < 0) {
            ++unreadable;
            continue;
        }
        const int difference = std::abs(sample.front - sample.rear);
        differences.push_back(difference);
        if (!settledWindow(sample.atMs))
            steadyDifferences.push_back(difference);
    }
    std::vector<int> settleTimes;
    // Finds the first later sample in which both counters are readable and equal. With a seek at
    // 8012 and samples at 8100 (240 and 238) and 8200 (243 and 243), the result is 188 ms. The
    // search does not stop at the next seek, and -1 means that no sample agreed.
    for (int seek : seekTimes) {
        auto agreeing = std::find_if(samples.begin(), samples.end(), [&](const Sample& sample) {
            return sample.atMs > seek && sample.front >= 0 && sample.front == sample.rear;
        });
        settleTimes.push_back(agreeing == samples.end() ? -1 : agreeing->atMs - seek);
    }

    std::printf("front/rear frame difference over %zu samples (%d unreadable), 640x360 at 30 fps\n",
                samples.size(), unreadable);
    std::printf("  all samples:              median %d, p99 %d, max %d frames\n", percentile(differences, 0.5),
                percentile(differences, 0.99), percentile(differences, 1.0));
    std::printf("  outside 0.3 s after seeks: median %d, p99 %d, max %d frames\n",
                percentile(steadyDifferences, 0.5), percentile(steadyDifferences, 0.99),
                percentile(steadyDifferences, 1.0));
    std::printf("  time until both agree after a seek: median %d ms, max %d ms\n", percentile(settleTimes, 0.5),
                percentile(settleTimes, 1.0));
    // seekTimes, seekNames and settleTimes hold one entry per seek in the same order, so one index
    // serves them.
    for (size_t index = 0; index < seekTimes.size(); ++index)
        std::printf("    %-26s %5d ms\n", seekNames[index], settleTimes[index]);
    // Raw samples for plotting or checking: milliseconds, then both counters, with unreadable ones
    // left in as negative numbers.
    if (qEnvironmentVariableIsSet("ZELVO_SYNC_TRACE")) {
        for (const Sample& sample : samples)
            std::printf("%6d %6d %6d\n", sample.atMs, sample.front, sample.rear);
    }
    return 0;
}
