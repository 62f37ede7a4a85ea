#pragma once

#include <QFlags>
#include <QRect>

class QScreen;
class QSettings;

// What the full screen asks of the desktop's screens. A Linux desktop has no single menu bar or
// dock; what stands in their place is read from the difference between a screen's whole area and
// the area left to windows: panels across the top count as the menu bar, panels at the sides or
// the bottom as the dock. The desktop cannot be told to hide its panels: the options are recorded
// here, and the full-screen window itself covers its screen (the window manager lifts it over the
// panels).
class ZLVScreenOperations {
public:
    enum PresentationOption {
        AutoHideMenuBar = 0x1,
        AutoHideDock = 0x2,
    };
    Q_DECLARE_FLAGS(PresentationOptions, PresentationOption)

    // One screen as the rules see it.
    struct Screen {
        int displayID = 0;
        QRect frame;         // the whole screen
        QRect visibleFrame;  // the screen less the desktop's panels
    };

    // The application setting telling whether all displays share one space (and one menu bar).
    static constexpr const char* kSpansDisplaysKey = "spans-displays";
    static bool readDisplaysShareOneSpace(const QSettings& settings);
    // Read once from the application's settings, on first use.
    static bool displaysShareOneSpace();

    static Screen describe(const QScreen& screen);
    // The position of the screen in the system's screen list.
    static int displayID(const QScreen& screen);

    // Each screen has its own menu bar unless the displays share one space; then only the first.
    static bool hasMenuBar(const Screen& screen, int firstDisplayID, bool shareOneSpace);
    // The thickness of the panels across the top of the screen.
    static int menuBarThickness(const Screen& screen);
    static bool hasDock(const Screen& screen, int firstDisplayID, bool shareOneSpace);
    // What full screen on that screen hides.
    static PresentationOptions fullscreenOptions(const Screen& screen, int firstDisplayID, bool shareOneSpace);

    // The application's options: full screen on a screen gains what it hides, leaving removes it
    // again; other options are kept.
    static PresentationOptions presentationOptions() { return s_presentationOptions; }
    static void setFullscreenPresentationOptions(const QScreen& screen);
    static void setNonFullscreenPresentationOptions(const QScreen& screen);

private:
    static PresentationOptions optionsFor(const QScreen& screen);

    static inline PresentationOptions s_presentationOptions;
};

Q_DECLARE_OPERATORS_FOR_FLAGS(ZLVScreenOperations::PresentationOptions)
