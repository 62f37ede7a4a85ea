#pragma once

#include <QObject>

#include <optional>

class QAbstractItemView;
class QKeyEvent;

// The recording list's keys beyond what the table does by itself: Home and End go to the first
// and the last row (a table would move between columns of a row), Return and Enter play the
// current row. Up, Down and the Page keys are the table's own. On a trip's header row (a row that
// answers ZLVMediaListModel::TripExpandedRole), Left collapses and Right expands the trip: there
// they are the list's keys, not the window's jumps.
class ZLVListKeys : public QObject {
    Q_OBJECT
public:
    explicit ZLVListKeys(QAbstractItemView& view);

signals:
    void playRequested(int row);
    void expandRequested(int row, bool expand);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void selectRow(int row);
    // Left or Right on a trip's header row: which way, else nothing.
    std::optional<bool> disclosureOf(const QKeyEvent& key) const;

    QAbstractItemView& m_view;
};
