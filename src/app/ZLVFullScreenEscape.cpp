/*
 * Filters the whole application's events and, in full screen, turns an Escape press on one of the
 * window's widgets into leaving full screen.
 */
#include "ZLVFullScreenEscape.h"

#include "app/CustomWindow.h"

#include <QCoreApplication>
#include <QKeyEvent>

ZLVFullScreenEscape::ZLVFullScreenEscape(CustomWindow& window, QObject* parent)
    : QObject(parent)
    , m_window(window)
{
    QCoreApplication::instance()->installEventFilter(this);
}

bool ZLVFullScreenEscape::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::KeyPress || !m_window.isFullScreen())
        return false;
    if (static_cast<QKeyEvent*>(event)->key() != Qt::Key_Escape)
        return false;
    // Qt offers a key to the QWindow first; that is no QWidget, so it passes.
    const auto* widget = qobject_cast<const QWidget*>(watched);
    if (!widget || widget->window() != &m_window)
        return false;
    m_window.leaveFullscreen();
    return true;
}
