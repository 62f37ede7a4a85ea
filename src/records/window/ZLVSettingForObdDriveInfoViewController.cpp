/*
 * Pairs the shared page logic with the OBD record file and its own form; setupUi has to come
 * before bindForm, because it creates the widgets passed on.
 */
#include "ZLVSettingForObdDriveInfoViewController.h"

#include "records/ZLVObdDriveRecordFile.h"
#include "ui_ZLVSettingForObdDriveInfoViewController.h"

ZLVSettingForObdDriveInfoViewController::ZLVSettingForObdDriveInfoViewController(QWidget* parent)
    : ZLVDriveRecordPageViewController(createFile<ZLVObdDriveRecordFile>, parent)
    , m_ui(std::make_unique<Ui::ZLVSettingForObdDriveInfoViewController>())
{
    m_ui->setupUi(this);
    bindForm(m_ui->tableView, m_ui->openButton, m_ui->exportButton);
}

ZLVSettingForObdDriveInfoViewController::~ZLVSettingForObdDriveInfoViewController() = default;
