/*
 * Moves and, where needed, shrinks top-level windows so that their frames fit the available area
 * of a screen. An event filter on the application object sees show and resize events and passes
 * the window to keepInside(), which picks the screen, works out the fitting frame and applies it.
 * place() runs the same correction after a move. Move events themselves pass through the filter,
 * so a window dragged partly off the screen is left there.
 */
#include "ZLVScreenKeeper.h"

#include <QApplication>
#include <QPointer>
#include <QScreen>
#include <QTimer>
#include <QWidget>

#include <algorithm>

void ZLVScreenKeeper::install()
{
    static ZLVScreenKeeper* keeper = nullptr;
    // A call made before the application object exists does nothing, and a later one can still
    // install the filter.
    if (keeper || !qApp)
        return;
    keeper = new ZLVScreenKeeper(qApp);
    qApp->installEventFilter(keeper);
}

QRect ZLVScreenKeeper::keptInside(const QRect& frame, const QRect& area)
{
    if (area.isEmpty())
        return frame;
    const QSize size = frame.size().boundedTo(area.size());
    // The size is bounded first, so the upper limit cannot fall below the lower one, as std::clamp
    // requires. QRect::right() is the last pixel inside, hence the + 1: in an area from 0 to 1919,
    // a frame 400 wide at 1800 moves to 1919 + 1 - 400 = 1520.
    const int left = std::clamp(frame.left(), area.left(), area.right() + 1 - size.width());
    const int top = std::clamp(frame.top(), area.top(), area.bottom() + 1 - size.height());
    return QRect(QPoint(left, top), size);
}

QRect ZLVScreenKeeper::availableAreaFor(const QWidget& window, const QRect& frame)
{
    const QScreen* best = nullptr;
    int bestShare = 0;
    for (const QScreen* screen : QGuiApplication::screens()) {
        const QRect shared = screen->geometry().intersected(frame);
        const int share = shared.isEmpty() ? 0 : shared.width() * shared.height();
        if (share > bestShare) {
            best = screen;
            bestShare = share;
        }
    }
    // A frame that touches no screen falls back to the window's own. With equal shares the earlier
    // screen in the list wins, as only a larger share replaces it.
    if (!best)
        best = window.screen();
    return best ? best->availableGeometry() : QRect();
}

bool ZLVScreenKeeper::isKept(const QWidget& window)
{
    if (!window.isWindow() || !window.isVisible())
        return false;
    if (window.windowState() & (Qt::WindowFullScreen | Qt::WindowMaximized | Qt::WindowMinimized))
        return false;
    switch (window.windowType()) {
    case Qt::Window:
    case Qt::Dialog:
    case Qt::Sheet:
    case Qt::Tool:
        return true;
    default:
        return false;
    }
}

void ZLVScreenKeeper::keepInside(QWidget& window)
{
    if (!isKept(window))
        return;
    const QRect frame = window.frameGeometry();
    const QRect kept = keptInside(frame, availableAreaFor(window, frame));
    // A resize made here can come back through the event filter; a frame that already fits is
    // neither resized nor moved, which ends the round.
    if (kept.size() != frame.size()) {
        // The frame's border and title bar stay as they are: the window's own area gives way.
        window.resize(window.size() - (frame.size() - kept.size()));
    }
    // A window that cannot shrink to the area (its minimum size) keeps its top left in sight.
    const QRect resized(kept.topLeft(), window.frameGeometry().size());
    // Only the corner is used: a frame still wider than the area is reckoned as if it were just as
    // wide, which puts its left edge on the area's.
    const QPoint wanted = keptInside(resized, availableAreaFor(window, resized)).topLeft();
    if (wanted != frame.topLeft())
        window.move(wanted);
}

void ZLVScreenKeeper::place(QWidget& window, const QPoint& frameTopLeft)
{
    window.move(frameTopLeft);
    keepInside(window);
}

bool ZLVScreenKeeper::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type type = event->type();
    if ((type != QEvent::Show && type != QEvent::Resize) || !watched->isWidgetType())
        return false;
    auto* window = static_cast<QWidget*>(watched);
    if (!window->isWindow())
        return false;
    if (type == QEvent::Show) {
        // Shown, the window is laid out at its size; the window system adds its frame a moment
        // later, and the frame is measured again then.
        QTimer::singleShot(0, window, [guarded = QPointer<QWidget>(window)] {
            if (guarded)
                keepInside(*guarded);
        });
    }
    keepInside(*window);
    return false;
}
