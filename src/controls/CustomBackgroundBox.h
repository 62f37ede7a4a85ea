#pragma once

#include <QColor>
#include <QFrame>

// A box whose whole area is one fixed warm grey, drawn over the box's own look.
class CustomBackgroundBox : public QFrame {
    Q_OBJECT
public:
    explicit CustomBackgroundBox(QWidget* parent = nullptr);

    static QColor fillColor() { return QColor::fromRgbF(0.416f, 0.373f, 0.357f, 1.0f); }

protected:
    void paintEvent(QPaintEvent* event) override;
};
