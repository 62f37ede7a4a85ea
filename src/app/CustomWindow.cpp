#include "CustomWindow.h"

#include <QCloseEvent>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QKeyEvent>
#include <QMimeData>
#include <QResizeEvent>

CustomWindow::CustomWindow(QWidget* parent)
    : QWidget(parent)
{
    setAcceptDrops(true);
}

void CustomWindow::enterFullscreen()
{
    if (m_isFullScreen)
        return;
    m_isFullScreen = true;
    emit isFullScreenChanged(true);
    if (m_initialFrame.width() == 0 || m_initialFrame.height() == 0)
        m_initialFrame = geometry();
    showFullScreen();
}

void CustomWindow::leaveFullscreen()
{
    if (!m_isFullScreen)
        return;
    m_isFullScreen = false;
    emit isFullScreenChanged(false);
    showNormal();
    setGeometry(m_initialFrame);
}

void CustomWindow::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape && m_isFullScreen) {
        leaveFullscreen();
        return;
    }
    QWidget::keyPressEvent(event);
}

void CustomWindow::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    emit contentResized();
}

void CustomWindow::closeEvent(QCloseEvent* event)
{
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
    const QList<QUrl> urls = event->mimeData()->urls();
    if (urls.isEmpty() || !urls.first().isLocalFile())
        return;
    event->acceptProposedAction();
    emit dropped(urls.first().toLocalFile());
}
