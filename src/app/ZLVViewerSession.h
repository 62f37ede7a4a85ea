#pragma once

#include <QObject>
#include <QRect>

#include <optional>

class ZLVAppDelegate;
class ZLVLibraryEntry;
class ZLVRecentCardsMenu;
class ZLVViewerPreferences;

// Keeps the main window's state across starts through the viewer's preferences: the frame is
// saved when the window closes, the card, the right column's mode and the list's trip mode
// whenever they change; the
// open button gains "Open Recent". At start, the saved frame (when it still lies on a screen) and
// the last card (when it is still there) come back, the right column's mode once that card is
// listed.
class ZLVViewerSession : public QObject {
    Q_OBJECT
public:
    ZLVViewerSession(ZLVAppDelegate& delegate, ZLVViewerPreferences& preferences, QObject* parent = nullptr);

    // The saved frame when it is at least the window's minimum size and shows on a screen.
    std::optional<QRect> savedFrame() const;
    // Opens the last card when it is still there; returns whether it did.
    bool reopenLastCard();
    ZLVRecentCardsMenu* recentMenu() const { return m_recentMenu; }
    ZLVLibraryEntry* library() const { return m_library; }

private:
    void saveWindowFrame();

    ZLVAppDelegate& m_delegate;
    ZLVViewerPreferences& m_preferences;
    ZLVRecentCardsMenu* m_recentMenu;
    ZLVLibraryEntry* m_library;
    // Mode changes are recorded only once the restored mode is in place.
    bool m_restoring = false;
};
