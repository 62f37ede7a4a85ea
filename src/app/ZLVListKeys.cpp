/*
 * Turns key presses on one item view into a row selection or a signal, through an event filter on
 * the view. Left and Right can pass through it twice: as a ShortcutOverride, where they are
 * claimed, and as the KeyPress that acts. Both passes ask disclosureOf(), so the two keys are
 * claimed only on rows where they will do something.
 */
#include "ZLVListKeys.h"

#include "app/ZLVMediaListModel.h"

#include <QAbstractItemView>
#include <QKeyEvent>

ZLVListKeys::ZLVListKeys(QAbstractItemView& view)
    : QObject(&view)
    , m_view(view)
{
    view.installEventFilter(this);
}

bool ZLVListKeys::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != &m_view || !m_view.model())
        return false;
    if (event->type() == QEvent::ShortcutOverride) {
        // Claimed before the window's shortcuts see them, so the key press comes to the list.
        if (disclosureOf(*static_cast<QKeyEvent*>(event)))
            event->accept();
        return false;
    }
    if (event->type() != QEvent::KeyPress)
        return false;
    const auto* key = static_cast<QKeyEvent*>(event);
    // Keypad keys carry KeypadModifier, so it does not count; with another modifier held the key
    // is left to the view.
    if (key->modifiers() & ~Qt::KeypadModifier)
        return false;
    if (const std::optional<bool> expand = disclosureOf(*key)) {
        emit expandRequested(m_view.currentIndex().row(), *expand);
        return true;
    }
    const int rows = m_view.model()->rowCount();
    switch (key->key()) {
    case Qt::Key_Home:
        selectRow(0);
        return true;
    case Qt::Key_End:
        selectRow(rows - 1);
        return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (m_view.currentIndex().isValid())
            emit playRequested(m_view.currentIndex().row());
        return true;
    default:
        return false;
    }
}

std::optional<bool> ZLVListKeys::disclosureOf(const QKeyEvent& key) const
{
    if ((key.modifiers() & ~Qt::KeypadModifier) || (key.key() != Qt::Key_Left && key.key() != Qt::Key_Right))
        return std::nullopt;
    const QModelIndex current = m_view.currentIndex();
    // Validity is tested, not the value: a collapsed trip answers false, which is still a valid
    // QVariant.
    if (!current.isValid() || !current.siblingAtColumn(0).data(ZLVMediaListModel::TripExpandedRole).isValid())
        return std::nullopt;
    return key.key() == Qt::Key_Right;
}

void ZLVListKeys::selectRow(int row)
{
    // In an empty list End asks for row -1, which gives no valid index, and the selection stays as
    // it is.
    const QModelIndex index = m_view.model()->index(row, 0);
    if (!index.isValid())
        return;
    m_view.setCurrentIndex(index);
    m_view.scrollTo(index);
}
