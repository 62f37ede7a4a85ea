#pragma once

#include <QRect>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>

class QSettings;

// What the viewer remembers between starts: the window's frame, the last card, the right column's
// mode, the list's trip mode and the cards opened lately. Kept in the viewer's own settings (the store that also holds
// the preferred languages, under the XDG configuration folder), never on a card. Everything read
// back is checked: a value of the wrong type or out of range counts as never stored.
class ZLVViewerPreferences {
public:
    static constexpr int kMaxRecentCards = 8;
    // The right column's modes: the recording list, the map.
    static constexpr int kListMode = 0;
    static constexpr int kMapMode = 1;

    // The application's own settings.
    ZLVViewerPreferences();
    // A settings file of its own (tests).
    explicit ZLVViewerPreferences(const QString& settingsFile);
    ~ZLVViewerPreferences();

    std::optional<QRect> windowFrame() const;
    void setWindowFrame(const QRect& frame);

    // Empty when none was stored.
    QString lastCard() const;
    void setLastCard(const QString& folder);

    int rightViewMode() const;
    void setRightViewMode(int mode);

    // Whether the recording list groups its rows into trips; off unless the user turned it on.
    bool tripsShown() const;
    void setTripsShown(bool shown);

    // Most recent first, without repeats, at most kMaxRecentCards.
    QStringList recentCards() const;
    // Puts the folder first (moving it up when it is already listed) and makes it the last card.
    void noteCardOpened(const QString& folder);
    void clearRecentCards();

    // The library's folder: the one chosen (viewer/libraryFolder), else the default one
    // (Library::defaultFolder).
    QString libraryFolder() const;
    void setLibraryFolder(const QString& folder);

private:
    std::unique_ptr<QSettings> m_settings;
};
