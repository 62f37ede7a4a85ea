/*
 * Turns mouse, keyboard and window-system events into the behaviour of a frameless window. A press
 * on the background only records where it happened and which edges it touches; a later move past
 * the drag distance hands the window to the platform's own move or resize, and when the platform
 * refuses a move, the window follows the pointer itself. Full screen is a flag kept beside the
 * platform's window state, and the handlers check it before they drag, maximise or correct the
 * position. Other objects learn of size changes, closing, dropped files and full screen through
 * signals.
 */
#include "CustomWindow.h"

#include "controls/TKImageButton.h"
#include "controls/ZLVScreenOperations.h"
#include "controls/ZLVStrings.h"

#include <QBoxLayout>
#include <QCloseEvent>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QApplication>
#include <QKeyEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QResizeEvent>
#include <QScreen>
#include <QWindow>

#include <functional>

CustomWindow::CustomWindow(QWidget* parent)
    : QWidget(parent)
{
    // Without the platform's frame there is no title bar or border to grab, so the mouse handlers
    // below have to supply moving and resizing.
    setWindowFlag(Qt::FramelessWindowHint);
    setAcceptDrops(true);
}

// Sets the flag and signals it before the window changes size, so listeners already arrange
// themselves for full screen when the resize arrives. The raised flag also stops
// keepTopEdgeVisible from pushing the window back under the panels while it covers them. Only an
// unset return frame is filled from the current geometry; one given through setInitialFrame stays.
void CustomWindow::enterFullscreen()
{
    if (m_isFullScreen)
        return;
    m_isFullScreen = true;
    emit isFullScreenChanged(true);
    if (m_initialFrame.width() == 0 || m_initialFrame.height() == 0)
        m_initialFrame = geometry();
    // The window manager's full screen lifts the window over the screen's panels; taking the
    // screen's frame first covers the screen also where no window manager does that.
    const QScreen* shown = screen();
    if (shown)
        setGeometry(shown->geometry());
    showFullScreen();
    if (shown)
        ZLVScreenOperations::setFullscreenPresentationOptions(*shown);
}

// The mirror of enterFullscreen: the flag drops first, then the window state. The geometry comes
// last because showNormal applies a frame of its own, which the remembered frame has to override.
void CustomWindow::leaveFullscreen()
{
    if (!m_isFullScreen)
        return;
    m_isFullScreen = false;
    emit isFullScreenChanged(false);
    if (const QScreen* shown = screen())
        ZLVScreenOperations::setNonFullscreenPresentationOptions(*shown);
    showNormal();
    setGeometry(m_initialFrame);
}

// Builds the buttons from a table, so their order there is their order in the row. Only the
// maximise button's pointer is kept, because its image changes later.
void CustomWindow::addWindowButtons(QBoxLayout& headRow)
{
    const struct {
        const char* objectName;
        const char* image;
        const char* nameKey;
        const char* toolTipKey;
        std::function<void()> action;
        TKImageButton** kept;
    } buttons[] = {
        {"minimizeWindowButton", "icon_window_minimize_n", "viewer.window_minimize", "viewer.window_minimize_tip",
         [this] { showMinimized(); }, nullptr},
        {"maximizeWindowButton", "icon_window_maximize_n", "viewer.window_maximize", "viewer.window_maximize_tip",
         [this] { toggleMaximized(); }, &m_maximizeButton},
        {"closeWindowButton", "icon_close_n", "viewer.window_close", "viewer.window_close_tip", [this] { close(); },
         nullptr},
    };
    for (const auto& entry : buttons) {
        auto* button = new TKImageButton(this);
        button->setObjectName(QLatin1String(entry.objectName));
        button->setImageName(QLatin1String(entry.image));
        // The buttons take no keyboard focus, so a click on one leaves the focus where it was.
        button->setFocusPolicy(Qt::NoFocus);
        button->setAccessibleName(ZLVStrings::text(entry.nameKey));
        button->setToolTip(ZLVStrings::text(entry.toolTipKey));
        // The table is local to this call; connect stores its own copy of the action, which stays
        // valid after the table is gone.
        connect(button, &QToolButton::clicked, this, entry.action);
        headRow.addWidget(button);
        if (entry.kept)
            *entry.kept = button;
    }
}

// Leaves the button's image alone: the state change comes back through changeEvent, which also
// covers a window maximised by other means.
void CustomWindow::toggleMaximized()
{
    if (isMaximized())
        showNormal();
    else
        showMaximized();
}

void CustomWindow::updateMaximizeButton()
{
    if (m_maximizeButton)
        m_maximizeButton->setImageName(isMaximized() ? QStringLiteral("icon_window_restore_n")
                                                     : QStringLiteral("icon_window_maximize_n"));
}

// With a visible area starting at y = 27, a wanted top of 10 becomes 27 while 40 stays; x is
// passed through. An empty area, as when there is no screen, sets no limit.
QPoint CustomWindow::constrainedTopLeft(const QPoint& topLeft, const QRect& visibleArea)
{
    if (visibleArea.isEmpty() || topLeft.y() >= visibleArea.top())
        return topLeft;
    return QPoint(topLeft.x(), visibleArea.top());
}

// For a width of 100 and the border of 6, x from 0 to 5 gives the left edge and x from 94 the
// right one. Horizontal and vertical tests are independent, so a corner yields two edges.
Qt::Edges CustomWindow::resizeEdgesAt(const QPoint& position, const QSize& size)
{
    Qt::Edges edges;
    edges.setFlag(Qt::LeftEdge, position.x() < kResizeBorder);
    edges.setFlag(Qt::RightEdge, position.x() >= size.width() - kResizeBorder);
    edges.setFlag(Qt::TopEdge, position.y() < kResizeBorder);
    edges.setFlag(Qt::BottomEdge, position.y() >= size.height() - kResizeBorder);
    return edges;
}

// The native window handle is null until the window has been created; that counts as a refusal, as
// does a platform that cannot start the move.
bool CustomWindow::beginSystemMove()
{
    return windowHandle() && windowHandle()->startSystemMove();
}

bool CustomWindow::beginSystemResize(Qt::Edges edges)
{
    return windowHandle() && windowHandle()->startSystemResize(edges);
}

bool CustomWindow::canPlaceWindows() const
{
    // Matching the prefix also covers platform names that carry a suffix, such as wayland-egl.
    return !QGuiApplication::platformName().startsWith(QLatin1String("wayland"));
}

QRect CustomWindow::visibleArea() const
{
    const QScreen* shown = screen();
    return shown ? shown->availableGeometry() : QRect();
}

// Escape is taken only in this window's own full screen; otherwise the key goes on to the default
// handling.
void CustomWindow::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape && m_isFullScreen) {
        leaveFullscreen();
        return;
    }
    QWidget::keyPressEvent(event);
}

// Presses that no control takes come here: the window's background.
void CustomWindow::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton || m_isFullScreen) {
        QWidget::mousePressEvent(event);
        return;
    }
    event->accept();
    m_initialLocation = event->position().toPoint();
    // The edges are fixed at the press, since the pointer may have left the narrow border by the
    // time the drag distance is reached. A maximised window offers no edges, so dragging it can
    // only move it.
    m_pressEdges = isMaximized() ? Qt::Edges() : resizeEdgesAt(m_initialLocation, size());
    m_pressPending = true;
    m_followingPointer = false;
}

void CustomWindow::mouseMoveEvent(QMouseEvent* event)
{
    // A move without the left button means the release went elsewhere, for instance to the window
    // system during its own move. Clearing both flags here keeps an old press from starting a
    // drag.
    if (!(event->buttons() & Qt::LeftButton)) {
        m_pressPending = false;
        m_followingPointer = false;
        QWidget::mouseMoveEvent(event);
        return;
    }
    // The distance is the sum of both axes: with a drag distance of 10, a shift of 6 across and 4
    // down is enough.
    if (m_pressPending
        && (event->position().toPoint() - m_initialLocation).manhattanLength() >= QApplication::startDragDistance())
        beginDrag();
    if (!m_followingPointer) {
        QWidget::mouseMoveEvent(event);
        return;
    }
    // Positions are relative to the window, so the difference from the press point is the step
    // still to make. Once the window has moved, the pointer is over the press point again and the
    // difference returns to zero.
    const QPoint moved = pos() + (event->position().toPoint() - m_initialLocation);
    move(constrainedTopLeft(moved, visibleArea()));
}

// Uses up the pending press, so one press starts at most one drag. A press on the border only
// resizes and does not fall back to moving.
void CustomWindow::beginDrag()
{
    m_pressPending = false;
    if (m_pressEdges) {
        beginSystemResize(m_pressEdges);
        return;
    }
    m_followingPointer = !beginSystemMove();
}

void CustomWindow::mouseReleaseEvent(QMouseEvent* event)
{
    m_pressPending = false;
    m_followingPointer = false;
    QWidget::mouseReleaseEvent(event);
}

void CustomWindow::mouseDoubleClickEvent(QMouseEvent* event)
{
    // A double click on the background does what it does on a title bar.
    if (event->button() == Qt::LeftButton && !m_isFullScreen) {
        // The second press of a double click must not leave a drag waiting, or a small movement
        // afterwards would move the window just maximised.
        m_pressPending = false;
        m_followingPointer = false;
        toggleMaximized();
        return;
    }
    QWidget::mouseDoubleClickEvent(event);
}

// The window system moves the window during a system move: the top edge is put back under the
// screen's panels afterwards, where the platform lets the window place itself.
void CustomWindow::moveEvent(QMoveEvent* event)
{
    QWidget::moveEvent(event);
    keepTopEdgeVisible();
}

// The correcting move raises another move event, but by then the wanted and actual positions agree
// and the recursion ends.
void CustomWindow::keepTopEdgeVisible()
{
    if (m_isFullScreen || isMaximized() || !isVisible() || !canPlaceWindows())
        return;
    const QPoint wanted = constrainedTopLeft(pos(), visibleArea());
    if (wanted != pos())
        move(wanted);
}

void CustomWindow::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    emit contentResized();
}

void CustomWindow::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::WindowStateChange)
        updateMaximizeButton();
}

void CustomWindow::closeEvent(QCloseEvent* event)
{
    // Signalled before the window goes, so that listeners can stop their work while it still
    // exists.
    emit closing();
    QWidget::closeEvent(event);
}

void CustomWindow::dragEnterEvent(QDragEnterEvent* event)
{
    if (event->mimeData()->hasUrls())
        event->acceptProposedAction();
}

void CustomWindow::dropEvent(QDropEvent* event)
{
    // Only the first of several dropped items counts, and it must be a local file; dragEnterEvent
    // looks no further than whether there are addresses at all.
    const QList<QUrl> urls = event->mimeData()->urls();
    if (urls.isEmpty() || !urls.first().isLocalFile())
        return;
    event->acceptProposedAction();
    emit dropped(urls.first().toLocalFile());
}
