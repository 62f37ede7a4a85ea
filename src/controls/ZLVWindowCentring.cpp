/*
 * Centres a window's frame in the available area of its parent's screen, or of its own without a
 * parent. A hidden window is put there at once, a visible one glides.
 */
#include "ZLVWindowCentring.h"

#include "ZLVScreenKeeper.h"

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
    const QSize size = window.frameGeometry().size();
    // A frame 1200 wide in an area 1000 wide starts at -100, which keptInside() then corrects.
    const QPoint centred = visible.topLeft()
        + QPoint((visible.width() - size.width()) / 2, (visible.height() - size.height()) / 2);
    // A window larger than the area keeps its top left corner in sight.
    const QPoint origin = ZLVScreenKeeper::keptInside(QRect(centred, size), visible).topLeft();
    if (!window.isVisible()) {
        window.move(origin);
        return;
    }
    // Without a start value the glide begins at the current position; the window owns it, so
    // closing by deletion ends it too.
    auto* glide = new QPropertyAnimation(&window, "pos", &window);
    glide->setDuration(kGlideMs);
    glide->setEndValue(origin);
    glide->start(QAbstractAnimation::DeleteWhenStopped);
}
