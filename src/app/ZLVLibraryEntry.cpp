/*
 * Ties the library window to the main window. The head bar button, the recent cards menu and a
 * place chosen on the map all lead to the library window, which is created on first use. Its
 * signals come back here: a new library folder replaces the old one, a folder to show is opened in
 * the main list, and a recording to play is opened at once, with the jump to its position left
 * until playback starts. A card opened in the main window is remembered and passed on to the
 * library window.
 */
#include "ZLVLibraryEntry.h"

#include "ZLVAppDelegate.h"
#include "ZLVOpenCardDialog.h"
#include "ZLVRecentCardsMenu.h"
#include "ui_ZLVAppDelegate.h"

#include "archive/LibraryListing.h"
#include "archive/window/ZLVLibraryWindow.h"
#include "archive/window/ZLVLibraryWindowController.h"
#include "controls/ZLVStrings.h"
#include "display/ZLVMapDisplay.h"
#include "library/ZLVMediaList.h"
#include "playback/ZLVDualPlayerEngine.h"
#include "playback/ZLVPlayInfo.h"
#include "playback/ZLVPlayer.h"
#include "playback/ZLVPlayerMedia.h"
#include "telemetry/Mp4MovieLength.h"

#include <QBoxLayout>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QToolButton>

ZLVLibraryEntry::ZLVLibraryEntry(ZLVAppDelegate& delegate, ZLVRecentCardsMenu& recentMenu, QString libraryFolder,
                                 QObject* parent)
    : QObject(parent)
    , m_delegate(delegate)
    , m_libraryFolder(std::move(libraryFolder))
    , m_button(new QToolButton)
{
    Ui::ZLVAppDelegate& ui = delegate.ui();
    m_button->setObjectName(QStringLiteral("libraryButton"));
    m_button->setText(ZLVStrings::text("library.button"));
    m_button->setToolTip(ZLVStrings::text("library.button_tip"));
    m_button->setAccessibleName(ZLVStrings::text("library.button"));
    m_button->setFocusPolicy(Qt::NoFocus);
    m_button->setAutoRaise(true);
    // Beside the open button, in the head bar.
    if (auto* bar = qobject_cast<QBoxLayout*>(ui.openFolderButton->parentWidget()->layout()))
        bar->insertWidget(bar->indexOf(ui.openFolderButton) + 1, m_button);
    connect(m_button, &QToolButton::clicked, this, &ZLVLibraryEntry::showWindow);
    addRecentEntry(recentMenu);
    // Needed here already, since the library can be opened in the main list before its window
    // exists.
    listLibraryFromItsIndex();
    connect(&delegate, &ZLVAppDelegate::cardOpened, this, &ZLVLibraryEntry::cardOpened);
    // The map is reached through this signal because its view may be created after this object.
    connect(&delegate, &ZLVAppDelegate::mapViewCreated, this, [this] {
        if (ZLVMapDisplay* map = m_delegate.mapWebView())
            map->onPlaceChosen(this, [this](double latitude, double longitude) {
                showWindow();
                window().searchNear(latitude, longitude);
            });
    });
}

ZLVLibraryEntry::~ZLVLibraryEntry() = default;

// The library heads the recent cards; the menu fills itself afresh on every opening, so the entry
// goes in after it.
void ZLVLibraryEntry::addRecentEntry(ZLVRecentCardsMenu& menu)
{
    // The list of actions is taken before anything is inserted, so entry and separator both go in
    // front of the old first action: A, B becomes library, separator, A, B. In an empty menu the
    // null position appends them.
    connect(&menu, &QMenu::aboutToShow, this, [this, &menu] {
        QAction* entry = new QAction(ZLVStrings::text("library.button"), &menu);
        entry->setObjectName(QStringLiteral("recentLibraryEntry"));
        entry->setToolTip(ZLVStrings::text("library.button_tip"));
        connect(entry, &QAction::triggered, this, &ZLVLibraryEntry::showWindow);
        const QList<QAction*> actions = menu.actions();
        menu.insertAction(actions.isEmpty() ? nullptr : actions.first(), entry);
        menu.insertSeparator(actions.isEmpty() ? nullptr : actions.first());
    });
}

ZLVLibraryWindowController& ZLVLibraryEntry::window()
{
    if (!m_window) {
        m_window = std::make_unique<ZLVLibraryWindowController>(m_libraryFolder);
        // Hands over a card that was opened before the window existed; later ones arrive through
        // cardOpened.
        m_window->setOpenCard(m_openCard);
        m_window->setCardChooser([this] { return ZLVOpenCardDialog::choose(m_window->window(), QDir::homePath()); });
        m_window->setFolderChooser([this] {
            return QFileDialog::getExistingDirectory(m_window->window(), ZLVStrings::text("library.folder_tip"),
                                                     m_libraryFolder);
        });
        connect(m_window.get(), &ZLVLibraryWindowController::libraryFolderChosen, this, [this](const QString& folder) {
            // The folder has to be stored first, because the reader set up next copies it.
            m_libraryFolder = folder;
            listLibraryFromItsIndex();
            emit libraryFolderChosen(folder);
        });
        connect(m_window.get(), &ZLVLibraryWindowController::playRequested, this, &ZLVLibraryEntry::play);
        connect(m_window.get(), &ZLVLibraryWindowController::showInListRequested, this, [this](const QString& folder) {
            // Creates the folder if it is missing, so there is one to open.
            QDir().mkpath(folder);
            m_delegate.openPath(folder);
        });
    }
    return *m_window;
}

// The library is listed from its index, whole, without a walk of its folders: it is our own, so
// the cap that guards the list against a hostile card does not apply to it.
void ZLVLibraryEntry::listLibraryFromItsIndex()
{
    // The reader keeps its own copy of the library path, so it must be set again whenever the
    // folder changes.
    m_delegate.mediaList()->setFolderReader(
        [library = m_libraryFolder](const std::string& folder, std::size_t limit) -> std::optional<ZLVMediaScanner::Result> {
            // Canonical paths resolve links and dots, so another spelling of the library folder
            // still matches. The path is empty for a folder that does not exist; without the first
            // check a missing library would equal any other missing folder.
            const QString canonical = QFileInfo(library).canonicalFilePath();
            if (canonical.isEmpty() || QFileInfo(QString::fromStdString(folder)).canonicalFilePath() != canonical)
                return std::nullopt;
            return LibraryListing::read(folder, limit);
        });
}

void ZLVLibraryEntry::showWindow()
{
    window().show();
}

void ZLVLibraryEntry::cardOpened(const QString& folder)
{
    // The library is listed like a card, but it has no settings file nor clock to set.
    const bool isLibrary = QDir(folder) == QDir(m_libraryFolder);
    m_delegate.ui().settingsButton->setEnabled(!isLibrary);
    m_delegate.ui().timeSetupButton->setEnabled(!isLibrary);
    // Opening the library leaves m_openCard alone, so the last real card stays the open one.
    if (isLibrary)
        return;
    m_openCard = folder;
    if (m_window)
        m_window->setOpenCard(folder);
}

void ZLVLibraryEntry::play(const QString& path, double secondsIntoRecording)
{
    // A jump still waiting for an earlier recording must not be applied to this one.
    dropPendingSeek();
    m_delegate.openPath(path);
    // At zero or below there is nowhere to jump to, so nothing waits for playback.
    if (secondsIntoRecording <= 0)
        return;
    m_pendingSeek = connect(m_delegate.playInfo(), &ZLVPlayInfo::isPlayingChanged, this, [this, path, secondsIntoRecording](bool playing) {
        if (playing)
            seekPlayed(path, secondsIntoRecording);
    });
}

void ZLVLibraryEntry::seekPlayed(const QString& path, double secondsIntoRecording)
{
    // Dropped before anything else, so the jump happens once; otherwise each resume after a pause
    // would throw the user back to it.
    dropPendingSeek();
    const ZLVPlayerMedia* media = m_delegate.engine()->player1()->media();
    // Another recording started first (the user chose one meanwhile): its position is its own.
    if (!media || QFileInfo(media->path()) != QFileInfo(path))
        return;
    // The slider takes a fraction, so the seconds are divided by the length read from the file: 30
    // of 120 seconds gives 0.25. A position past the end, such as 130 of 120, is held at 0.999,
    // just short of the end. With no usable length there is no jump.
    const std::optional<double> length = Mp4MovieLength::secondsOf(path.toLocal8Bit().constData());
    if (length && *length > 0)
        m_delegate.engine()->videoPositionSliderMoved(std::min(0.999, secondsIntoRecording / *length));
}

void ZLVLibraryEntry::dropPendingSeek()
{
    // Disconnecting an empty connection does nothing, so this may be called with no jump waiting.
    disconnect(m_pendingSeek);
    m_pendingSeek = {};
}
