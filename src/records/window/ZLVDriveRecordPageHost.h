#pragma once

class QString;

// A window other than the settings window that hosts a drive-record page: it covers itself while
// the page reads or writes a file.
class ZLVDriveRecordPageHost {
public:
    virtual ~ZLVDriveRecordPageHost() = default;
    virtual void showLoading(const QString& title) = 0;
    virtual void hideLoading() = 0;
};
