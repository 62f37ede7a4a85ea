#pragma once

#include <QObject>

class QAbstractItemView;

// The recording list's keys beyond what the table does by itself: Home and End go to the first
// and the last row (a table would move between columns of a row), Return and Enter play the
// current row. Up, Down and the Page keys are the table's own.
class ZLVListKeys : public QObject {
    Q_OBJECT
public:
    explicit ZLVListKeys(QAbstractItemView& view);

signals:
    void playRequested(int row);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void selectRow(int row);

    QAbstractItemView& m_view;
};
