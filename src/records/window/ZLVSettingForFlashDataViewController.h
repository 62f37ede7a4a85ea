#pragma once

#include "ZLVDriveRecordPageViewController.h"

#include <memory>

namespace Ui { class ZLVSettingForFlashDataViewController; }

// The flash drive-record page (".drv", 15 columns): the last tab of the settings window.
class ZLVSettingForFlashDataViewController : public ZLVDriveRecordPageViewController {
    Q_OBJECT
public:
    explicit ZLVSettingForFlashDataViewController(QWidget* parent = nullptr);
    ~ZLVSettingForFlashDataViewController() override;

private:
    std::unique_ptr<Ui::ZLVSettingForFlashDataViewController> m_ui;
};
