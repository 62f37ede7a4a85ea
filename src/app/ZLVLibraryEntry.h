#pragma once

#include <QMetaObject>
#include <QObject>
#include <QString>

#include <memory>

class QToolButton;
class ZLVAppDelegate;
class ZLVLibraryWindowController;
class ZLVRecentCardsMenu;

// Where the main window reaches the library: the "Library" button beside the open button and the
// first entry of Open Recent open the library window; a right click on the map searches the
// library for that place; the window's rows play in the main window (from the moment the route
// came nearest), and "Show in List" lists the library as a card, without the card's settings.
class ZLVLibraryEntry : public QObject {
    Q_OBJECT
public:
    ZLVLibraryEntry(ZLVAppDelegate& delegate, ZLVRecentCardsMenu& recentMenu, QString libraryFolder,
                    QObject* parent = nullptr);
    ~ZLVLibraryEntry() override;

    QToolButton* button() const { return m_button; }
    // The window's controller, made when first asked for.
    ZLVLibraryWindowController& window();
    void showWindow();

signals:
    // The user chose another folder for the library in its window.
    void libraryFolderChosen(const QString& folder);

private:
    void addRecentEntry(ZLVRecentCardsMenu& menu);
    void listLibraryFromItsIndex();
    void cardOpened(const QString& folder);
    void play(const QString& path, double secondsIntoRecording);
    void seekPlayed(const QString& path, double secondsIntoRecording);
    void dropPendingSeek();

    ZLVAppDelegate& m_delegate;
    QString m_libraryFolder;
    QString m_openCard;
    QToolButton* m_button;
    std::unique_ptr<ZLVLibraryWindowController> m_window;
    // The seek waiting for the requested recording to start playing; a newer request drops it.
    QMetaObject::Connection m_pendingSeek;
};
