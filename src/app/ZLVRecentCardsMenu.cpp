/*
 * Fills the menu from the stored folders, once on construction and again on each aboutToShow.
 * Choosing an entry passes its folder on through cardChosen(), while the last entry empties the
 * stored list through the preferences.
 */
#include "ZLVRecentCardsMenu.h"

#include "app/ZLVViewerPreferences.h"
#include "controls/ZLVStrings.h"

#include <QDir>
#include <QFileInfo>

ZLVRecentCardsMenu::ZLVRecentCardsMenu(ZLVViewerPreferences& preferences, QWidget* parent)
    : QMenu(ZLVStrings::text("viewer.open_recent"), parent)
    , m_preferences(preferences)
{
    setObjectName(QStringLiteral("recentCardsMenu"));
    connect(this, &QMenu::aboutToShow, this, &ZLVRecentCardsMenu::rebuild);
    rebuild();
}

void ZLVRecentCardsMenu::rebuild()
{
    // Removes the actions this menu owns together with their connections, so repeated rebuilds do
    // not pile up entries.
    clear();
    const QStringList cards = m_preferences.recentCards();
    for (const QString& folder : cards) {
        // Only the label has native separators; the data and the signal carry the folder as
        // stored.
        QAction* action = addAction(QDir::toNativeSeparators(folder));
        action->setData(folder);
        action->setEnabled(QFileInfo(folder).isDir());
        connect(action, &QAction::triggered, this, [this, folder] { emit cardChosen(folder); });
    }
    if (cards.isEmpty())
        addAction(ZLVStrings::text("viewer.open_recent_none"))->setEnabled(false);
    addSeparator();
    QAction* clearAction = addAction(ZLVStrings::text("viewer.open_recent_clear"));
    clearAction->setEnabled(!cards.isEmpty());
    connect(clearAction, &QAction::triggered, this, [this] { m_preferences.clearRecentCards(); });
}
