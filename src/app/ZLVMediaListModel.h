#pragma once

#include <QAbstractTableModel>

class ZLVMediaList;

// The recording table's rows: one per entry of the recording list, in list order, with the kind
// (text and camera picture), date, time and file name. It reads the list every time it is asked,
// so a reload after each scan is all it needs.
class ZLVMediaListModel : public QAbstractTableModel {
    Q_OBJECT
public:
    enum Column { SaveMode = 0, Date, Time, File, ColumnCount };

    explicit ZLVMediaListModel(const ZLVMediaList* list, QObject* parent = nullptr);

    // Column identifiers and title keys, in column order.
    static const char* columnIdentifier(int column);
    static const char* columnTitleKey(int column);
    static Qt::Alignment columnAlignment(int column);
    // "car_<camera>_<kind>" or empty when the camera or the kind has no word.
    static QString cameraPictureName(int mediaDirection, int mediaDivision);
    static const char* kindTextKey(int mediaDivision);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

    void reload();

private:
    const ZLVMediaList* m_list;
};
