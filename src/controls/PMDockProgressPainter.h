#pragma once

#include <QImage>
#include <QPixmap>

#include <vector>

// Draws progress bars over the application icon, one 16-point row per bar from the bottom edge
// up, on a 128 x 128 canvas. A bar with a known share is blue up to its share and grey after it;
// a busy bar is a barber pole that moves a little on every drawing.
class PMDockProgressPainter {
public:
    static constexpr int kCanvasSize = 128;
    static constexpr int kRowHeight = 16;

    struct Bar {
        bool indeterminate = false;
        double value = 0.0;
        double minValue = 0.0;
        double maxValue = 100.0;
    };

    // The bar images; a missing blue or grey image makes the bars plain filled rectangles, a
    // missing barber image leaves busy rows empty.
    struct Images {
        QPixmap blue;
        QPixmap grey;
        QPixmap barber;
    };

    explicit PMDockProgressPainter(Images images);

    // The icon with one row per bar. `secondsSinceLastSpin` moves the barber poles on; the return
    // tells whether a barber pole was drawn, that is whether the icon wants drawing again soon.
    bool paint(QImage& icon, const std::vector<Bar>& bars, double secondsSinceLastSpin) const;

    // The width of the done part of a determinate bar.
    static float doneWidth(const Bar& bar);

    // Shared by every barber pole of the process, so all poles move as one.
    static double barberOffset();
    static void setBarberOffset(double offset);

private:
    void paintDeterminate(QPainter& painter, const Bar& bar, int rowBottom) const;
    void paintBarber(QPainter& painter, int rowBottom, double secondsSinceLastSpin) const;

    Images m_images;
};
