/*
 * Works out which desktop panels full screen covers and keeps the result in one set of flags
 * shared by the whole application. A QScreen is first reduced to a plain Screen by describe(), so
 * the rules work on rectangles and numbers alone. Entering and leaving full screen both go through
 * optionsFor(), one adding its flags, the other clearing them.
 */
#include "ZLVScreenOperations.h"

#include <QGuiApplication>
#include <QScreen>
#include <QSettings>

#include <algorithm>

bool ZLVScreenOperations::readDisplaysShareOneSpace(const QSettings& settings)
{
    return settings.value(QLatin1String(kSpansDisplaysKey), false).toBool();
}

bool ZLVScreenOperations::displaysShareOneSpace()
{
    // A later change to the setting counts only from the next start.
    static const bool shareOneSpace = readDisplaysShareOneSpace(QSettings());
    return shareOneSpace;
}

int ZLVScreenOperations::displayID(const QScreen& screen)
{
    // Gives -1 for a screen no longer in the list; the cast only serves the pointer comparison.
    return static_cast<int>(QGuiApplication::screens().indexOf(const_cast<QScreen*>(&screen)));
}

ZLVScreenOperations::Screen ZLVScreenOperations::describe(const QScreen& screen)
{
    return Screen{displayID(screen), screen.geometry(), screen.availableGeometry()};
}

bool ZLVScreenOperations::hasMenuBar(const Screen& screen, int firstDisplayID, bool shareOneSpace)
{
    return !shareOneSpace || screen.displayID == firstDisplayID;
}

int ZLVScreenOperations::menuBarThickness(const Screen& screen)
{
    return std::max(0, screen.visibleFrame.top() - screen.frame.top());
}

bool ZLVScreenOperations::hasDock(const Screen& screen, int firstDisplayID, bool shareOneSpace)
{
    // The top panel is added back so that it doesn't count as a dock: with frame height 1080,
    // visible height 1053 and top 27, 1053 + 27 leaves nothing over.
    const int menuBarHeight = hasMenuBar(screen, firstDisplayID, shareOneSpace) ? menuBarThickness(screen) : 0;
    return screen.frame.width() > screen.visibleFrame.width()
        || screen.frame.height() > screen.visibleFrame.height() + menuBarHeight;
}

ZLVScreenOperations::PresentationOptions ZLVScreenOperations::fullscreenOptions(const Screen& screen, int firstDisplayID,
                                                                               bool shareOneSpace)
{
    const bool menuBar = hasMenuBar(screen, firstDisplayID, shareOneSpace);
    PresentationOptions options;
    options.setFlag(AutoHideMenuBar, menuBar);
    // A menu bar brings both flags, dock or not; hasDock() decides only for screens without one.
    options.setFlag(AutoHideDock, menuBar || hasDock(screen, firstDisplayID, shareOneSpace));
    return options;
}

ZLVScreenOperations::PresentationOptions ZLVScreenOperations::optionsFor(const QScreen& screen)
{
    // Display IDs are list positions, so the first display is 0.
    return fullscreenOptions(describe(screen), 0, displaysShareOneSpace());
}

void ZLVScreenOperations::setFullscreenPresentationOptions(const QScreen& screen)
{
    s_presentationOptions |= optionsFor(screen);
}

void ZLVScreenOperations::setNonFullscreenPresentationOptions(const QScreen& screen)
{
    s_presentationOptions &= ~optionsFor(screen);
}
