#include "ZLVVideoView.h"

#include "ZLVVideoFrame.h"
#include "ZLVVideoFrameSink.h"

#include <QPaintEvent>
#include <QPainter>
#include <QRegion>

#include <algorithm>
#include <cmath>

ZLVVideoView::ZLVVideoView(QWidget* parent)
    : QWidget(parent)
    , m_sink(std::make_shared<ZLVVideoFrameSink>())
{
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAutoFillBackground(false);
    m_sink->setFrameReadyHandler([this] {
        QMetaObject::invokeMethod(this, &ZLVVideoView::onFrameReady, Qt::QueuedConnection);
    });
}

ZLVVideoView::~ZLVVideoView()
{
    // Taking the handler away waits for a running hand-over, so none reaches a destroyed view.
    m_sink->setFrameReadyHandler(nullptr);
}

bool ZLVVideoView::hasFrame() const
{
    return m_sink->hasFrame();
}

namespace {
QSize pictureSize(const ZLVVideoFrame& frame)
{
    return QSize(int(frame.width()), int(frame.height()));
}
} // namespace

QImage ZLVVideoView::currentFrame() const
{
    const std::shared_ptr<const ZLVVideoFrame> frame = m_sink->takeLatestFrame();
    if (!frame)
        return {};
    ZLVPictureScaler scaler;
    return scaler.toImage(*frame, pictureSize(*frame));
}

quint64 ZLVVideoView::pictureFingerprint() const
{
    const std::shared_ptr<const ZLVVideoFrame> frame = m_sink->takeLatestFrame();
    return frame ? frame->fingerprint() : 0;
}

QRect ZLVVideoView::pictureRect(QSize picture, const QRect& area)
{
    if (picture.isEmpty() || area.isEmpty())
        return {};
    // Rounded rather than cut, so that the picture keeps its shape to the pixel.
    const double scale = std::min(double(area.width()) / picture.width(), double(area.height()) / picture.height());
    const QSize fitted(std::min(area.width(), int(std::lround(picture.width() * scale))),
                       std::min(area.height(), int(std::lround(picture.height() * scale))));
    QRect rect(QPoint(), fitted);
    rect.moveCenter(area.center());
    return rect;
}

void ZLVVideoView::onFrameReady()
{
    m_sink->acknowledgeFrameReady();
    update();
    emit frameArrived();
}

// Where the newest picture goes, with the picture converted for that place into m_converted;
// empty when there is nothing to show.
QRect ZLVVideoView::convertLatestFrame()
{
    const std::shared_ptr<const ZLVVideoFrame> frame = m_sink->takeLatestFrame();
    if (!frame)
        return {};
    const QRect target = pictureRect(pictureSize(*frame), rect());
    if (target.isEmpty())
        return {};
    const QSize pixels = target.size() * devicePixelRatioF();
    if (frame != m_convertedFrame || frame->sequence() != m_convertedSequence || m_converted.size() != pixels) {
        if (!m_scaler.convert(*frame, pixels, m_converted))
            return {};
        m_converted.setDevicePixelRatio(devicePixelRatioF());
        m_convertedFrame = frame;
        m_convertedSequence = frame->sequence();
    }
    return target;
}

void ZLVVideoView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const QRect target = convertLatestFrame();
    // Only the bars are filled, thirty times a second: the picture covers the rest. What it covers
    // is rounded down, so that on a fractional scale no seam between bar and picture stays unpainted.
    const QSizeF shown = target.isEmpty() ? QSizeF() : m_converted.deviceIndependentSize();
    const QRect covered(target.topLeft(), QSize(int(shown.width()), int(shown.height())));
    for (const QRect& bar : QRegion(rect()).subtracted(covered))
        painter.fillRect(bar, Qt::black);
    if (!target.isEmpty())
        painter.drawImage(target.topLeft(), m_converted);
}
