#pragma once

// The frame number and the edges burned into generated pictures, read back from a QImage: the
// picture a view holds (at the recording's size) or the part of a view's screenshot it covers.

#include "FrameMarks.h"

#include <QImage>
#include <QRect>
#include <QSize>
#include <QString>

#include <algorithm>
#include <cmath>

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

// What is wrong with how a screenshot shows a generated picture of `recording` size that should
// fill `fitted` (the view's place for it); empty when the whole picture is there: at that place
// within a pixel, scaled alike in x and y within a pixel, bright along 95 % of every edge, and
// with a readable frame counter.
inline QString wholePictureFault(const QImage& screenshot, QSize recording, const QRect& fitted)
{
    const QImage shown = screenshot.convertToFormat(QImage::Format_RGB32);
    const QRect picture = shownPictureRect(shown);
    const QString where = QStringLiteral("%1x%2 shown at %3,%4 %5x%6 of %7x%8")
                              .arg(recording.width()).arg(recording.height()).arg(picture.x()).arg(picture.y())
                              .arg(picture.width()).arg(picture.height()).arg(shown.width()).arg(shown.height());
    if (picture.isEmpty())
        return QStringLiteral("nothing shown: ") + where;
    if (std::abs(picture.left() - fitted.left()) > 1 || std::abs(picture.right() - fitted.right()) > 1
        || std::abs(picture.top() - fitted.top()) > 1 || std::abs(picture.bottom() - fitted.bottom()) > 1)
        return QStringLiteral("not the fitted place: ") + where;
    const double widthForHeight = double(picture.height()) * recording.width() / recording.height();
    if (std::abs(picture.width() - widthForHeight) > 1.0)
        return QStringLiteral("scaled unlike in x and y: ") + where;
    const struct {
        QPoint from;
        QPoint step;
        int count;
        const char* edge;
    } edges[] = {
        {picture.topLeft(), {1, 0}, picture.width(), "top"},
        {picture.bottomLeft(), {1, 0}, picture.width(), "bottom"},
        {picture.topLeft(), {0, 1}, picture.height(), "left"},
        {picture.topRight(), {0, 1}, picture.height(), "right"},
    };
    for (const auto& edge : edges) {
        int bright = 0;
        for (int index = 0; index < edge.count; ++index)
            bright += qGray(shown.pixel(edge.from + edge.step * index)) >= 160 ? 1 : 0;
        if (bright * 100 <= edge.count * 95)
            return QStringLiteral("the %1 edge is missing: ").arg(QLatin1String(edge.edge)) + where;
    }
    if (readFrameCounter(shown.copy(picture), recording) < 0)
        return QStringLiteral("no readable frame counter: ") + where;
    return {};
}
