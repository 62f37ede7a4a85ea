#pragma once

// The frame number and the edges burned into generated pictures, read back from a QImage: the
// picture a view holds (at the recording's size) or the part of a view's screenshot it covers.

#include "FrameMarks.h"

#include <QImage>
#include <QRect>
#include <QSize>

// The frame number shown by `picture`, a generated recording's picture of `encoded` size scaled
// to any size; -1 when it holds no readable counter.
inline int readFrameCounter(const QImage& picture, QSize encoded)
{
    if (picture.isNull())
        return -1;
    const FrameMarks marks(encoded.width(), encoded.height());
    return marks.readCounter(picture.width(), picture.height(),
                             [&](int x, int y) { return qGray(picture.pixel(x, y)); });
}

inline int readFrameCounter(const QImage& picture)
{
    return readFrameCounter(picture, picture.size());
}

// Where a generated picture lies inside a screenshot with black bars around it: the bounding box
// of its bright pixels (the white border is its outermost ring). Empty when nothing is bright.
inline QRect shownPictureRect(const QImage& screenshot, int threshold = 160)
{
    const QImage image = screenshot.convertToFormat(QImage::Format_RGB32);
    int left = image.width(), top = image.height(), right = -1, bottom = -1;
    for (int y = 0; y < image.height(); ++y) {
        const QRgb* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            if (qGray(row[x]) >= threshold) {
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
        }
    }
    return right < 0 ? QRect() : QRect(QPoint(left, top), QPoint(right, bottom));
}
