#include "ZLVListKeys.h"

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
    if (watched != &m_view || event->type() != QEvent::KeyPress || !m_view.model())
        return false;
    const auto* key = static_cast<QKeyEvent*>(event);
    if (key->modifiers() & ~Qt::KeypadModifier)
        return false;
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

void ZLVListKeys::selectRow(int row)
{
    const QModelIndex index = m_view.model()->index(row, 0);
    if (!index.isValid())
        return;
    m_view.setCurrentIndex(index);
    m_view.scrollTo(index);
}
