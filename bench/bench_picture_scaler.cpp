// The conversion a view makes of each picture it paints (ZLVPictureScaler: YUV 4:2:0 to RGB at the
// painted size) against copying the same decoded picture's planes, which libVLC does for every
// picture anyway: CPU time per picture, medians of interleaved repetitions, at the sizes the main
// window's views take.
#include "playback/ZLVPictureScaler.h"
#include "playback/ZLVVideoFrame.h"

#include <QFile>
#include <QImage>

#include <time.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <vector>

namespace {

constexpr int kRepetitions = 60;

double threadCpuSeconds()
{
    timespec now {};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return double(now.tv_sec) + double(now.tv_nsec) / 1e9;
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// A picture with detail everywhere, so that no scaler meets flat areas only.
void fillWithDetail(ZLVVideoFrame& frame)
{
    for (int plane = 0; plane < ZLVVideoFrame::kPlaneCount; ++plane) {
        uint8_t* bytes = frame.plane(plane);
        const size_t size = size_t(frame.pitch(plane)) * frame.lines(plane);
        for (size_t index = 0; index < size; ++index)
            bytes[index] = uint8_t(index * 7 + size_t(plane) * 13);
    }
}

struct Case {
    QSize picture;
    QSize view;
    const char* title;
};

const Case kCases[] = {
    {{1920, 1080}, {768, 432}, "1080p in the main view"},
    {{1920, 1080}, {334, 188}, "1080p in the second view"},
    {{3840, 2160}, {768, 432}, "4K in the main view"},
    {{3840, 2160}, {334, 188}, "4K in the second view"},
    {{1920, 1080}, {2560, 1440}, "1080p in full screen (1440p)"},
};

QByteArray loadAverage()
{
    QFile file(QStringLiteral("/proc/loadavg"));
    return file.open(QIODevice::ReadOnly) ? file.readLine().trimmed() : QByteArray("unknown");
}

} // namespace

int main()
{
    std::printf("CPU per picture, medians of %d; load average %s\n", kRepetitions, loadAverage().constData());
    for (const Case& test : kCases) {
        ZLVVideoFrame frame(unsigned(test.picture.width()), unsigned(test.picture.height()));
        ZLVVideoFrame copy(frame.width(), frame.height());
        fillWithDetail(frame);
        ZLVPictureScaler scaler;
        QImage image;
        std::vector<double> converting;
        std::vector<double> copying;
        for (int repetition = 0; repetition < kRepetitions; ++repetition) {
            double start = threadCpuSeconds();
            if (!scaler.convert(frame, test.view, image)) {
                std::fprintf(stderr, "libswscale could not convert\n");
                return 1;
            }
            converting.push_back(threadCpuSeconds() - start);
            start = threadCpuSeconds();
            for (int plane = 0; plane < ZLVVideoFrame::kPlaneCount; ++plane)
                std::memcpy(copy.plane(plane), frame.plane(plane), size_t(frame.pitch(plane)) * frame.lines(plane));
            copying.push_back(threadCpuSeconds() - start);
        }
        std::printf("%-30s converting %6.2f ms, copying the planes %6.2f ms  ratio %.2fx\n", test.title,
                    median(converting) * 1e3, median(copying) * 1e3, median(converting) / median(copying));
    }
    return 0;
}
