#pragma once

#include <QAbstractTableModel>
#include <QStringList>

#include <memory>

class ZLVDriveRecordFile;

// A drive-record file as table rows. Cells are formatted when the view asks for them, so a file
// of any length costs the view only the rows it shows. The file is shared read-only: a worker
// that exports it keeps it alive after the model has moved on to another one.
class ZLVDriveRecordTableModel : public QAbstractTableModel {
    Q_OBJECT
public:
    // titles: one per column of the file, as the header shows them.
    ZLVDriveRecordTableModel(std::shared_ptr<const ZLVDriveRecordFile> file, QStringList titles,
                             QObject* parent = nullptr);

    // Replaces the rows with those of another file of the same format.
    void setFile(std::shared_ptr<const ZLVDriveRecordFile> file);
    const std::shared_ptr<const ZLVDriveRecordFile>& file() const { return m_file; }
    const QStringList& titles() const { return m_titles; }

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

private:
    std::shared_ptr<const ZLVDriveRecordFile> m_file;
    QStringList m_titles;
};
