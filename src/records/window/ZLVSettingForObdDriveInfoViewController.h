#pragma once

#include "ZLVDriveRecordPageViewController.h"

#include <memory>

namespace Ui { class ZLVSettingForObdDriveInfoViewController; }

// The OBD drive-record page (".obd", 26 columns). The settings window has no tab for it; the
// drive-record window hosts it for a file opened from outside.
class ZLVSettingForObdDriveInfoViewController : public ZLVDriveRecordPageViewController {
    Q_OBJECT
public:
    explicit ZLVSettingForObdDriveInfoViewController(QWidget* parent = nullptr);
    ~ZLVSettingForObdDriveInfoViewController() override;

private:
    std::unique_ptr<Ui::ZLVSettingForObdDriveInfoViewController> m_ui;
};
