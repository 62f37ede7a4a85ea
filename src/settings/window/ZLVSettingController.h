#pragma once

#include "settings/ZLVFileData.h"
#include "platform/TKUSBDiskEntity.h"

#include <QDialog>
#include <QPointer>
#include <QString>

#include <memory>
#include <optional>

class QTimer;
class ZLVLoadingOverlay;
class ZLVSettingPageViewController;
class ZLVVolumeSource;
namespace Ui { class ZLVSettingController; }

// The settings window: finds the camera's card, reads its config.bin into one record, shows one
// page of that record at a time under a row of tabs, and seals and writes the record back on save.
// It is not modal; the main window keeps it as its last dialog.
class ZLVSettingController : public QDialog {
    Q_OBJECT
public:
    static constexpr int kTabCount = 8;
    static constexpr int kDriveInfoTab = 7;
    static constexpr int kLoadingStepMs = 500;
    static constexpr double kLoadingLimitSeconds = 15.0;

    // Looks for the card and reads its settings at once (relabelling a camera card "ZELVO").
    explicit ZLVSettingController(QWidget* parent = nullptr);
    ~ZLVSettingController() override;

    // Centres the window, reads the card's file in the background under the loading overlay, and
    // shows the video page once the record holds the card's settings.
    void windowDidLoad();

    _FILEDATA* filedata() { return &m_FileData; }
    const std::optional<QString>& settingFilePath() const { return m_SettingFilePath; }
    const std::optional<TKUSBDiskEntity>& selectedUSBDisk() const { return m_selectedUSBDisk; }
    int lastSelectedTabIndex() const { return m_lastSelectedTabIndex; }
    QWidget* targetController() const { return m_targetController; }
    Ui::ZLVSettingController& ui() const { return *m_ui; }
    // Whether the loading overlay is up (it stays until its next step after hideLoading).
    bool isLoading() const;
    ZLVLoadingOverlay* loadingOverlay() const { return m_progressPanel; }
    // The format window opened from here last; it goes when the next one opens.
    QDialog* lastDialogController() const { return m_lastDialogController; }

    void changeViewController(int index);
    void onSave();
    void onCloseCmd();
    // Opens a new format window, not modal, in place of the last one.
    void onFormat();
    void onDiskUtil();
    void onSaveDefaultSetting();

    // The loading overlay: shown with a title, it steps every 0.5 s and goes at the next step after
    // hideLoading, or by itself after 15.5 s.
    void showLoading(const QString& title);
    void hideLoading();

    // The shown page's check: nothing, or the text to show.
    std::optional<QString> validateUserInput();
    void populate();

signals:
    // The background read of the card's file has been taken into the record and the first page shown.
    void settingFileLoaded();

protected:
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void awakeFromNib();
    void onInitDIalog();
    void findUSBVolume();
    bool loadSettingFile();
    bool loadSettingFile2();
    void settingFileRead(const _FILEDATA& record, bool complete);
    void updateLoadingWindow(double seconds);
    void clickFunctionSegmentedControl(int index);
    QString savePath();
    void writeRecordTo(const QString& path);
    QWidget* createDriveInfoController();
    void setCommandsEnabled(bool enabled);

    std::unique_ptr<Ui::ZLVSettingController> m_ui;
    std::unique_ptr<ZLVVolumeSource> m_volumeSource;
    _FILEDATA m_FileData{};
    // The record as the card's file held it when it was read: what Save compares the file with,
    // so that a change another writer made meanwhile is kept.
    std::optional<_FILEDATA> m_readFileData;
    std::optional<QString> m_SettingFilePath;
    std::optional<TKUSBDiskEntity> m_selectedUSBDisk;
    QString m_strVersion;
    int m_lastSelectedTabIndex = -1;
    QPointer<QWidget> m_targetController;
    QPointer<QWidget> m_driveInfoController;
    QPointer<QDialog> m_lastDialogController;
    ZLVLoadingOverlay* m_progressPanel = nullptr;
    QTimer* m_loadingTimer = nullptr;
    bool m_stopLoadingWindow = true;
    double m_progress = 0.0;
    // Set while the background read runs; the first page waits for it.
    bool m_readPending = false;
};
