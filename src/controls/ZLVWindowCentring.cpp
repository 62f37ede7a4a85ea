#include "ZLVWindowCentring.h"

#include <QPropertyAnimation>
#include <QScreen>
#include <QWidget>

namespace {

constexpr int kGlideMs = 200;

} // namespace

void centreWindowOnScreen(QWidget& window)
{
    const QScreen* screen = window.parentWidget() ? window.parentWidget()->screen() : window.screen();
    if (!screen)
        return;
    const QRect visible = screen->availableGeometry();
    const QSize size = window.size();
    const QPoint origin = visible.topLeft()
        + QPoint((visible.width() - size.width()) / 2, (visible.height() - size.height()) / 2);
    if (!window.isVisible()) {
        window.move(origin);
        return;
    }
    auto* glide = new QPropertyAnimation(&window, "pos", &window);
    glide->setDuration(kGlideMs);
    glide->setEndValue(origin);
    glide->start(QAbstractAnimation::DeleteWhenStopped);
}
