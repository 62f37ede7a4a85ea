#pragma once

#include <QRect>
#include <QWidget>

// The main window. It keeps its own full-screen mode (covering its screen) as an observable flag
// that the window layout follows, and remembers the frame to return to when leaving it.
class CustomWindow : public QWidget {
    Q_OBJECT
    Q_PROPERTY(bool isFullScreen READ isFullScreen NOTIFY isFullScreenChanged)
public:
    explicit CustomWindow(QWidget* parent = nullptr);

    bool isFullScreen() const { return m_isFullScreen; }
    void setInitialFrame(const QRect& frame) { m_initialFrame = frame; }
    QRect initialFrame() const { return m_initialFrame; }
    void enterFullscreen();
    void leaveFullscreen();

signals:
    void isFullScreenChanged(bool fullScreen);
    void contentResized();
    void closing();
    void dropped(const QString& path);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    bool m_isFullScreen = false;
    QRect m_initialFrame;
};
