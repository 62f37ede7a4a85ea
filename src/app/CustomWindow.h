#pragma once

#include <QPoint>
#include <QRect>
#include <QWidget>

class QBoxLayout;
class TKImageButton;

// The main window. It has no frame of the platform and draws its own chrome: it is moved by
// dragging its background and resized by dragging its edges, both through the window system's own
// move and resize (so that they work on X11 and Wayland), and its head bar carries the close,
// minimise and maximise buttons. A move or resize starts only once the pointer has been dragged:
// handed to the window system on the press itself, a tap (press and release at once) would reach
// it after the release, and the window would follow the pointer until the next click. A double
// click on the background (the head bar included) maximises or restores, as on a title bar. It keeps its own full-screen mode (covering its screen) as an
// observable flag that the window layout follows, and remembers the frame to return to when
// leaving it.
class CustomWindow : public QWidget {
    Q_OBJECT
    Q_PROPERTY(bool isFullScreen READ isFullScreen NOTIFY isFullScreenChanged)
public:
    // How near an edge a press resizes instead of moving.
    static constexpr int kResizeBorder = 6;

    explicit CustomWindow(QWidget* parent = nullptr);

    bool isFullScreen() const { return m_isFullScreen; }
    void setInitialFrame(const QRect& frame) { m_initialFrame = frame; }
    QRect initialFrame() const { return m_initialFrame; }
    void enterFullscreen();
    void leaveFullscreen();

    // Adds the minimise, maximise and close buttons to the end of the head bar's row.
    void addWindowButtons(QBoxLayout& headRow);

    // Where a window whose frame is `frame` goes when moved to `topLeft`: its top edge is kept at
    // or below the top of the visible area (the screen less its panels); other moves are free.
    static QPoint constrainedTopLeft(const QPoint& topLeft, const QRect& visibleArea);
    // The edges a press at `position` (window coordinates) resizes; none away from the border.
    static Qt::Edges resizeEdgesAt(const QPoint& position, const QSize& size);

signals:
    void isFullScreenChanged(bool fullScreen);
    void contentResized();
    void closing();
    void dropped(const QString& path);

protected:
    // The window system's own move and resize; false where the platform has none, in which case
    // the window follows the pointer itself.
    virtual bool beginSystemMove();
    virtual bool beginSystemResize(Qt::Edges edges);
    // Whether the platform lets an application place its windows (Wayland does not).
    virtual bool canPlaceWindows() const;

    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    QRect visibleArea() const;
    void keepTopEdgeVisible();
    void toggleMaximized();
    void updateMaximizeButton();

    bool m_isFullScreen = false;
    QRect m_initialFrame;
    void beginDrag();

    // Where the pointer went down on the background, in window coordinates.
    QPoint m_initialLocation;
    // A press on the background waits to become a drag: the edges it resizes (none: it moves).
    bool m_pressPending = false;
    Qt::Edges m_pressEdges;
    // The window follows the pointer itself (the platform has no move of its own).
    bool m_followingPointer = false;
    TKImageButton* m_maximizeButton = nullptr;
};
