#pragma once

#include <QMenu>

class ZLVViewerPreferences;

// "Open Recent": the cards opened lately, most recent first, read afresh each time the menu opens;
// a card that is no longer there is shown but cannot be chosen. The last entry empties the list.
class ZLVRecentCardsMenu : public QMenu {
    Q_OBJECT
public:
    ZLVRecentCardsMenu(ZLVViewerPreferences& preferences, QWidget* parent = nullptr);

    // Fills the menu from the preferences (done on every opening).
    void rebuild();

signals:
    void cardChosen(const QString& folder);

private:
    ZLVViewerPreferences& m_preferences;
};
