#pragma once

#include "ZLVPictureScaler.h"

#include <QImage>
#include <QWidget>

#include <memory>

class ZLVVideoFrame;
class ZLVVideoFrameSink;

// Shows the pictures of one player: the newest picture, as large as fits with its aspect ratio
// kept and black bars around it. Pictures arrive on libVLC's video thread through the sink and
// are converted only when a repaint is due, straight to the size they are painted at, so a view
// follows its own size from the next paint on: a late picture is replaced by a newer one, never
// queued.
class ZLVVideoView : public QWidget {
    Q_OBJECT
public:
    explicit ZLVVideoView(QWidget* parent = nullptr);
    ~ZLVVideoView() override;

    // Where a player delivers its pictures; shared so that it outlives the view while a player
    // still plays into it.
    std::shared_ptr<ZLVVideoFrameSink> frameSink() const { return m_sink; }

    bool hasFrame() const;
    // The newest picture at its own size; a null image before the first picture.
    QImage currentFrame() const;
    // The newest picture's ZLVVideoFrame::fingerprint; 0 before the first picture.
    quint64 pictureFingerprint() const;
    // Where the picture is drawn inside the view for a picture of the given size.
    static QRect pictureRect(QSize picture, const QRect& area);

signals:
    // A new picture arrived (coalesced: one per repaint at most).
    void frameArrived();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void onFrameReady();
    QRect convertLatestFrame();

    std::shared_ptr<ZLVVideoFrameSink> m_sink;
    ZLVPictureScaler m_scaler;
    // The last converted picture, reused while neither the picture nor the painted size changes.
    std::shared_ptr<const ZLVVideoFrame> m_convertedFrame;
    quint64 m_convertedSequence = 0;
    QImage m_converted;
};
