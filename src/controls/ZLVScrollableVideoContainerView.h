#pragma once

#include <QRect>
#include <QWidget>

// Holds the main video view. It follows the pointer over its whole area and a little beyond, so
// that controls laid over the video can tell when the pointer comes near; it has no reactions of
// its own.
class ZLVScrollableVideoContainerView : public QWidget {
    Q_OBJECT
public:
    static constexpr int kTrackingMargin = 4;

    explicit ZLVScrollableVideoContainerView(QWidget* parent = nullptr);

    // The area that reports the pointer: the bounds grown by the margin on every side.
    QRect mouseTrackingArea() const { return m_mouseTrackingArea; }
    void updateTrackingAreas();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    QRect m_mouseTrackingArea;
};
