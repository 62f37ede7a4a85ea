#pragma once

#include <QString>
#include <QWidget>

// One knob of TKRangeSlider: a focusable child that draws its image, or a rounded shape when the
// image is missing, and carries its own tool tip and accessible name. It handles no input: mouse
// and key events pass on to the slider, which moves the knobs.
class TKRangeSliderKnob : public QWidget {
    Q_OBJECT
public:
    explicit TKRangeSliderKnob(QWidget* parent);

    // The image by name at its own size; an empty or unknown name draws the painted shape.
    void setImageName(const QString& name);
    bool hasImage() const { return !m_imageSize.isEmpty(); }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void paintShape(QPainter& painter) const;

    QString m_imageName;
    QSize m_imageSize;
};
