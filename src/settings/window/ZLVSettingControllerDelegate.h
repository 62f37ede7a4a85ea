#pragma once

#include "settings/ZLVFileData.h"

#include <QString>

#include <optional>

class ZLVSettingController;

// What the settings window asks of the page in each tab; the window knows pages only by this.
class ZLVSettingControllerDelegate {
public:
    virtual ~ZLVSettingControllerDelegate() = default;

    // Stores the address of the window's record and shows it.
    virtual void setFileData(_FILEDATA* record) = 0;
    // With a record and acceptable input: writes every control of the page into the record.
    virtual void populate() = 0;
    // Nothing when the page's input is acceptable, else the text to show (already looked up).
    virtual std::optional<QString> validateUserInput() = 0;
    virtual void setMainController(ZLVSettingController* controller) = 0;
    // Called after populate when the page is about to be replaced.
    virtual void onHide() {}
};
