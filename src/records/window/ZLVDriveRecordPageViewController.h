#pragma once

#include "records/ZLVDriveRecordFile.h"
#include "settings/window/ZLVSettingControllerDelegate.h"

#include <QPointer>
#include <QStringList>
#include <QVector>
#include <QWidget>

#include <memory>
#include <utility>
#include <vector>

class QPushButton;
class QTableView;
class ZLVDriveRecordPageHost;
class ZLVDriveRecordTableModel;
class ZLVMapWindowController;

// A page that shows one of the camera's drive-record files as a table: it opens a file, reads it
// on a worker under its host's loading overlay, shows a double-clicked row's position on its map
// window and exports the table as comma-separated text on a worker. The page classes differ only
// in their form and the format they read, which brings the columns and their cell texts.
class ZLVDriveRecordPageViewController : public QWidget, public ZLVSettingControllerDelegate {
    Q_OBJECT
public:
    ~ZLVDriveRecordPageViewController() override;

    // What a host asks of a page.
    void setFileData(_FILEDATA* record) override;
    void populate() override;
    std::optional<QString> validateUserInput() override;
    void setMainController(ZLVSettingController* controller) override;
    void onHide() override;
    // A host that is not the settings window; the page covers that one while it works.
    void setPageHost(ZLVDriveRecordPageHost* host);

    // The file read when the page is first given a record.
    void setFlashDataFilePath(const QString& path) { m_FlashDataFilePath = path; }
    const QString& flashDataFilePath() const { return m_FlashDataFilePath; }
    // Rows of the table: the records of the last file read.
    qint64 flashDataNum() const;
    bool flashDataAccess() const { return m_bFlashDataAccess; }
    bool isFirstLoad() const { return m_firstLoad; }
    const ZLVDriveRecordFile& records() const { return *m_pFalshSaveValue; }
    const QStringList& columnNames() const { return m_columnNames; }
    const QVector<int>& columnWidths() const { return m_columnWidths; }
    QTableView* tableView() const { return m_tableView; }
    ZLVMapWindowController* mapWindowController() const { return m_mapWindowController.get(); }

    // On the first call that finds a record: reads the file, or says there is none.
    void displayFileData();
    // Lets the user choose a file of the page's format, then reads it.
    void openFileDialog();
    // Reads the file on a worker; the newest request wins, and a page that has gone takes nothing.
    void loadFlashDataFile();
    // Lets the user choose where the table goes as comma-separated text, then writes it on a worker.
    void onSaveCSVFile();
    // Shows a row's position on the map window; rows outside the table only go to the log.
    void doubleClickTableRow(qint64 row);
    QString stringForColumnIndex(int column, qint64 row) const;

signals:
    // A read has ended: taken into the table, or failed with the table as it was.
    void flashDataFileLoaded(bool ok);
    // An export has ended; the file holds the table when ok.
    void csvFileWritten(bool ok);

protected:
    using FileFactory = std::unique_ptr<ZLVDriveRecordFile> (*)();
    template <class File>
    static std::unique_ptr<ZLVDriveRecordFile> createFile()
    {
        return std::make_unique<File>();
    }
    ZLVDriveRecordPageViewController(FileFactory createFile, QWidget* parent);
    // Sets up the form's table and buttons; the page calls it once its form is set up.
    void bindForm(QTableView* tableView, QPushButton* openButton, QPushButton* exportButton);

    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void makeColumns();
    void fitColumnsToTexts();
    void flashDataFileRead(quint64 request, const std::shared_ptr<const ZLVDriveRecordFile>& file, bool ok);
    void openSavePanel();
    void writeCSVFile(const QString& path);
    void csvFileDone(quint64 request, bool ok);
    void showRowOnMap(const ZLVDriveRecordPosition& position);
    // The positions of every record that has one, as (longitude, latitude).
    std::vector<std::pair<double, double>> routePoints() const;
    void dropMapWindowController();
    void showLoading(const QString& title);
    void hideLoading();

    FileFactory m_createFile;
    QString m_FlashDataFilePath;
    bool m_bFlashDataAccess = false;
    // The records as read; shared with a worker that exports them.
    std::shared_ptr<const ZLVDriveRecordFile> m_pFalshSaveValue;
    QStringList m_columnNames;
    QVector<int> m_columnWidths;
    QTableView* m_tableView = nullptr;
    ZLVDriveRecordTableModel* m_model = nullptr;
    QPointer<ZLVSettingController> m_mainController;
    ZLVDriveRecordPageHost* m_pageHost = nullptr;
    std::unique_ptr<ZLVMapWindowController> m_mapWindowController;
    bool m_firstLoad = true;
    _FILEDATA* m_fileData = nullptr;
    // Numbers the reads and exports handed to workers; only the latest one's result is taken.
    quint64 m_latestRequest = 0;
};
