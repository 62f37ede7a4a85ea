#pragma once

#include <QImage>
#include <QSize>

class ZLVVideoFrame;
struct SwsContext;

// Converts decoded pictures to RGB in one pass, straight to the size they are shown at, with
// libswscale's vectorised routines. The library is loaded on the first conversion, as libVLC is,
// so that the viewer starts without it. One scaler serves one view: it keeps the conversion set up while the sizes stay the same.
class ZLVPictureScaler {
public:
    ZLVPictureScaler() = default;
    ~ZLVPictureScaler();
    ZLVPictureScaler(const ZLVPictureScaler&) = delete;
    ZLVPictureScaler& operator=(const ZLVPictureScaler&) = delete;

    // The whole picture as RGB32 of `target` size, written into `image`, whose memory is reused
    // when it already has that size and nothing else shares it. False (and `image` untouched) when
    // the target is empty or the library is missing.
    bool convert(const ZLVVideoFrame& frame, QSize target, QImage& image);
    QImage toImage(const ZLVVideoFrame& frame, QSize target);

private:
    bool prepare(const ZLVVideoFrame& frame, QSize target);

    SwsContext* m_context = nullptr;
    QSize m_source;
    QSize m_target;
};
