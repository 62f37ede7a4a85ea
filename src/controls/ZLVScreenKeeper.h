#pragma once

#include <QObject>
#include <QPoint>
#include <QRect>

class QWidget;

// Keeps the whole frame of every window and dialog of the application inside the area its screen
// leaves to windows (the screen less the desktop's panels): when it opens, when it grows (a page
// with more controls chosen, say) and when the program places it. A window larger than that area
// is cut to it, as far as its minimum size allows; one still larger keeps its top left corner in
// sight, where its title bar and first controls are. The user may still drag a window partly off
// the screen: moves made by the window system are left alone. Full-screen, maximised and
// minimised windows, menus and tool tips are the window system's own.
class ZLVScreenKeeper : public QObject {
    Q_OBJECT
public:
    // Watches every window of the application from now on. Call once, after the application
    // object exists and before the first window opens.
    static void install();

    // Where a frame goes to lie inside the area: moved, and where it is larger than the area, cut
    // to it. An empty area (no screen) keeps the frame.
    static QRect keptInside(const QRect& frame, const QRect& area);
    // Moves and, where needed, shrinks the window so that its frame lies inside the available
    // area of its screen; nothing for a window the keeper leaves alone.
    static void keepInside(QWidget& window);
    // Puts the window's frame at topLeft, inside the available area of the screen there.
    static void place(QWidget& window, const QPoint& frameTopLeft);
    // The available area of the screen that shows most of the frame (the window's own screen
    // when none does).
    static QRect availableAreaFor(const QWidget& window, const QRect& frame);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    using QObject::QObject;
    static bool isKept(const QWidget& window);
};
