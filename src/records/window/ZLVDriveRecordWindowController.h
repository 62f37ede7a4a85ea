#pragma once

#include "ZLVDriveRecordPageHost.h"
#include "settings/ZLVFileData.h"

#include <QWidget>

class ZLVDriveRecordPageViewController;
class ZLVLoadingOverlay;

// A small window of its own for one drive-record file opened from outside the viewer (a file
// manager, the command line): it hosts the page of the file's format and covers itself while the
// page reads or writes.
class ZLVDriveRecordWindowController : public QWidget, public ZLVDriveRecordPageHost {
    Q_OBJECT
public:
    // A new page for a flash (".drv") or OBD (".obd") path, any case; none for other paths.
    static ZLVDriveRecordPageViewController* createPageForPath(const QString& path);
    static bool isDriveRecordPath(const QString& path);
    // Shows the file in a new window that goes when it is closed; none for other paths.
    static ZLVDriveRecordWindowController* openFile(const QString& path);

    // The page of the path's format; the path must be a drive-record path.
    explicit ZLVDriveRecordWindowController(const QString& path, QWidget* parent = nullptr);
    ~ZLVDriveRecordWindowController() override;

    // Shows the window and hands the page its record, which starts the read (or says that
    // the file is missing, over the shown window).
    void showWindow();

    ZLVDriveRecordPageViewController* page() const { return m_page; }
    ZLVLoadingOverlay* loadingOverlay() const { return m_loadingOverlay; }
    bool isLoading() const;

    void showLoading(const QString& title) override;
    void hideLoading() override;

private:
    // The pages load their file once a host hands them a settings record; none is edited here.
    _FILEDATA m_FileData{};
    ZLVDriveRecordPageViewController* m_page;
    ZLVLoadingOverlay* m_loadingOverlay;
};
