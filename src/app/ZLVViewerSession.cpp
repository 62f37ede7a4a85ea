/*
 * Connects the main window's signals to the stored preferences, so that a change is recorded as it
 * happens and can be read back at the next start. The constructor does the wiring; savedFrame()
 * and reopenLastCard() then hand the stored state back when asked. The delegate and the
 * preferences are held by reference, so both must outlive the session.
 */
#include "ZLVViewerSession.h"

#include "ui_ZLVAppDelegate.h"

#include "app/CustomWindow.h"
#include "app/ZLVAppDelegate.h"
#include "app/ZLVLibraryEntry.h"
#include "app/ZLVRecentCardsMenu.h"
#include "app/ZLVTripListController.h"
#include "app/ZLVViewerPreferences.h"
#include "app/ZLVWindowLayout.h"

#include <QFileInfo>
#include <QGuiApplication>
#include <QScreen>

#include <memory>

namespace {

// How much of a saved frame must show on some screen for it to be used again: enough to grab the
// window, not just a corner left on a screen that is gone.
constexpr int kVisibleSide = 120;

} // namespace

ZLVViewerSession::ZLVViewerSession(ZLVAppDelegate& delegate, ZLVViewerPreferences& preferences, QObject* parent)
    : QObject(parent)
    , m_delegate(delegate)
    , m_preferences(preferences)
    , m_recentMenu(new ZLVRecentCardsMenu(preferences, delegate.window()))
    , m_library(new ZLVLibraryEntry(delegate, *m_recentMenu, preferences.libraryFolder(), this))
{
    connect(&delegate, &ZLVAppDelegate::cardOpened, this, [this](const QString& folder) {
        m_preferences.noteCardOpened(folder);
    });
    // While reopenLastCard() is waiting for its card, mode changes come from the reload and not
    // from the user; storing them would overwrite the mode about to be restored.
    connect(&delegate, &ZLVAppDelegate::rightViewModeChanged, this, [this](int mode) {
        if (!m_restoring)
            m_preferences.setRightViewMode(mode);
    });
    connect(delegate.window(), &CustomWindow::closing, this, &ZLVViewerSession::saveWindowFrame);
    // Set before the signal below is connected, so putting the stored value back does not write it
    // again.
    delegate.tripList()->setTripsShown(m_preferences.tripsShown());
    connect(delegate.tripList(), &ZLVTripListController::tripsShownChanged, this,
            [this](bool shown) { m_preferences.setTripsShown(shown); });
    connect(m_recentMenu, &ZLVRecentCardsMenu::cardChosen, &delegate, &ZLVAppDelegate::openPath);
    connect(m_library, &ZLVLibraryEntry::libraryFolderChosen, this,
            [this](const QString& folder) { m_preferences.setLibraryFolder(folder); });
    QToolButton* openButton = delegate.ui().openFolderButton;
    openButton->setMenu(m_recentMenu);
    openButton->setPopupMode(QToolButton::MenuButtonPopup);
    // Room for the menu's arrow beside the folder icon, drawn as flat as the button.
    openButton->setStyleSheet(QStringLiteral("QToolButton { padding-right: 15px; }"
                                             "QToolButton::menu-button { border: 0; width: 13px; }"));
}

std::optional<QRect> ZLVViewerSession::savedFrame() const
{
    const std::optional<QRect> frame = m_preferences.windowFrame();
    if (!frame)
        return std::nullopt;
    const QSize minimum = ZLVWindowLayout::kMinWindowSize;
    if (frame->width() < minimum.width() || frame->height() < minimum.height())
        return std::nullopt;
    // Each screen is tested alone. On a screen whose available area spans x 0 to 1919, a frame
    // starting at x 1820 shows 100 pixels, under the 120 needed, and is refused.
    for (const QScreen* screen : QGuiApplication::screens()) {
        const QRect shown = screen->availableGeometry().intersected(*frame);
        if (shown.width() >= kVisibleSide && shown.height() >= kVisibleSide)
            return frame;
    }
    return std::nullopt;
}

bool ZLVViewerSession::reopenLastCard()
{
    const QString folder = m_preferences.lastCard();
    if (folder.isEmpty() || !QFileInfo(folder).isDir())
        return false;
    const int mode = m_preferences.rightViewMode();
    // A new list shows the list first; the saved mode comes back once the card is listed.
    m_restoring = true;
    // The slot has to disconnect itself after one reload, but the handle exists only once
    // connect() returns; sharing it lets the lambda hold it beforehand. The connection is made
    // before openPath(), so a reload during that call is not missed.
    auto connection = std::make_shared<QMetaObject::Connection>();
    *connection = connect(&m_delegate, &ZLVAppDelegate::mediaListReloaded, this, [this, mode, connection] {
        disconnect(*connection);
        if (mode == ZLVViewerPreferences::kMapMode)
            m_delegate.clickMapViewButton();
        // Cleared after the click, so the restored mode is not recorded as a new choice.
        m_restoring = false;
    });
    m_delegate.openPath(folder);
    return true;
}

void ZLVViewerSession::saveWindowFrame()
{
    const CustomWindow& window = *m_delegate.window();
    // In full screen the current geometry is the screen's, so the initial frame is stored instead.
    m_preferences.setWindowFrame(window.isFullScreen() ? window.initialFrame() : window.geometry());
}
