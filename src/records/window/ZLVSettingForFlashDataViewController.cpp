/*
 * Gives the base page the function that creates a flash record file, then builds the form and
 * hands its table and buttons over, which exist only after setupUi.
 */
#include "ZLVSettingForFlashDataViewController.h"

#include "records/ZLVFlashDriveRecordFile.h"
#include "ui_ZLVSettingForFlashDataViewController.h"

ZLVSettingForFlashDataViewController::ZLVSettingForFlashDataViewController(QWidget* parent)
    : ZLVDriveRecordPageViewController(createFile<ZLVFlashDriveRecordFile>, parent)
    , m_ui(std::make_unique<Ui::ZLVSettingForFlashDataViewController>())
{
    m_ui->setupUi(this);
    bindForm(m_ui->tableView, m_ui->openButton, m_ui->exportButton);
}

ZLVSettingForFlashDataViewController::~ZLVSettingForFlashDataViewController() = default;
