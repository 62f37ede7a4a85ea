#include "ZLVPictureScaler.h"

#include "ZLVVideoFrame.h"
#include "platform/ZLVLogging.h"

extern "C" {
#include <libavutil/pixfmt.h>
#include <libswscale/swscale.h>
#include <libswscale/version_major.h>
}

#include <QDebug>
#include <QLibrary>

#include <cstdlib>

namespace {

// High-definition recordings use the BT.709 colours, smaller ones BT.601; both in studio range.
constexpr int kHighDefinitionLines = 720;
// Rows start on a cache line, as the vectorised writers prefer.
constexpr qsizetype kRowAlignment = 64;

// The few libswscale functions used, found in the library by their names.
struct SwscaleFunctions {
    decltype(&sws_getContext) getContext = nullptr;
    decltype(&sws_freeContext) freeContext = nullptr;
    decltype(&sws_scale) scale = nullptr;
    decltype(&sws_setColorspaceDetails) setColorspaceDetails = nullptr;
    decltype(&sws_getCoefficients) getCoefficients = nullptr;

    bool complete() const { return getContext && freeContext && scale && setColorspaceDetails && getCoefficients; }
};

template <typename Function>
void resolveInto(QLibrary& library, const char* name, Function& function)
{
    function = reinterpret_cast<Function>(library.resolve(name));
}

// Null when the library or one of its functions is missing (said once, as a warning).
const SwscaleFunctions* swscale()
{
    static const SwscaleFunctions* const loaded = []() -> const SwscaleFunctions* {
        static QLibrary library(QStringLiteral("swscale"), LIBSWSCALE_VERSION_MAJOR);
        static SwscaleFunctions functions;
        if (library.load()) {
            resolveInto(library, "sws_getContext", functions.getContext);
            resolveInto(library, "sws_freeContext", functions.freeContext);
            resolveInto(library, "sws_scale", functions.scale);
            resolveInto(library, "sws_setColorspaceDetails", functions.setColorspaceDetails);
            resolveInto(library, "sws_getCoefficients", functions.getCoefficients);
        }
        if (functions.complete())
            return &functions;
        qCWarning(zlvPlaybackLog).noquote() << "pictures cannot be shown: libswscale not loaded:" << library.errorString();
        return nullptr;
    }();
    return loaded;
}

// The quickest of libswscale's scalers each way, measured at the views' sizes: a reduced picture
// takes the nearest source pixel (a filter over every source pixel cost up to four times as much),
// an enlarged one is interpolated (no blocks in full screen, and quicker than repeating pixels).
int scalingFlags(QSize source, QSize target)
{
    return target.width() > source.width() || target.height() > source.height() ? SWS_FAST_BILINEAR : SWS_POINT;
}

qsizetype alignedRowBytes(int width)
{
    return (qsizetype(width) * 4 + kRowAlignment - 1) / kRowAlignment * kRowAlignment;
}

QImage alignedImage(QSize size)
{
    const qsizetype rowBytes = alignedRowBytes(size.width());
    void* memory = std::aligned_alloc(kRowAlignment, size_t(rowBytes) * size_t(size.height()));
    if (!memory)
        return {};
    return QImage(static_cast<uchar*>(memory), size.width(), size.height(), rowBytes, QImage::Format_RGB32,
                  [](void* info) { std::free(info); }, memory);
}

} // namespace

ZLVPictureScaler::~ZLVPictureScaler()
{
    if (m_context)
        swscale()->freeContext(m_context);
}

bool ZLVPictureScaler::prepare(const ZLVVideoFrame& frame, QSize target)
{
    const QSize source(int(frame.width()), int(frame.height()));
    if (m_context && source == m_source && target == m_target)
        return true;
    const SwscaleFunctions* library = swscale();
    if (!library)
        return false;
    library->freeContext(m_context);
    m_context = library->getContext(source.width(), source.height(), AV_PIX_FMT_YUV420P, target.width(),
                                    target.height(), AV_PIX_FMT_RGB32, scalingFlags(source, target), nullptr, nullptr,
                                    nullptr);
    if (!m_context)
        return false;
    const int colours = source.height() >= kHighDefinitionLines ? SWS_CS_ITU709 : SWS_CS_ITU601;
    constexpr int kStudioRange = 0;
    constexpr int kFullRange = 1;
    constexpr int kNeutral = 0;
    constexpr int kUnity = 1 << 16;
    library->setColorspaceDetails(m_context, library->getCoefficients(colours), kStudioRange,
                                  library->getCoefficients(SWS_CS_DEFAULT), kFullRange, kNeutral, kUnity, kUnity);
    m_source = source;
    m_target = target;
    return true;
}

bool ZLVPictureScaler::convert(const ZLVVideoFrame& frame, QSize target, QImage& image)
{
    if (target.isEmpty() || !prepare(frame, target))
        return false;
    // Writing into an image another holder still reads would change its picture under it.
    const bool reusable = image.size() == target && image.isDetached()
        && image.bytesPerLine() == alignedRowBytes(target.width());
    if (!reusable)
        image = alignedImage(target);
    if (image.isNull())
        return false;
    const uint8_t* const planes[ZLVVideoFrame::kPlaneCount] = {frame.plane(0), frame.plane(1), frame.plane(2)};
    const int pitches[ZLVVideoFrame::kPlaneCount] = {int(frame.pitch(0)), int(frame.pitch(1)), int(frame.pitch(2))};
    uint8_t* const rows[1] = {image.bits()};
    const int rowBytes[1] = {int(image.bytesPerLine())};
    swscale()->scale(m_context, planes, pitches, 0, int(frame.height()), rows, rowBytes);
    return true;
}

QImage ZLVPictureScaler::toImage(const ZLVVideoFrame& frame, QSize target)
{
    QImage image;
    return convert(frame, target, image) ? image : QImage();
}
