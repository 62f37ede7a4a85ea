#pragma once

#include "maintenance/ZLVCardFormatReport.h"
#include "platform/TKUSBDiskEntity.h"

#include <QDialog>
#include <QString>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QTimer;
class ZLVVolumeSource;
enum class ZLVFormatStep;
namespace Ui { class ZLVFormatWindowController; }

// The format window: the user picks one of the mounted USB volumes and formats it the way the
// camera expects, keeping its config.bin. The enumeration and the format run on workers (the
// format through ZLVCardFormatter); the window shows their steps under a busy bar and the outcome
// in an alert. While a format runs the window cannot be closed and offers neither the volume list
// nor the format command, so no second format starts beside it. Not modal.
class ZLVFormatWindowController : public QDialog {
    Q_OBJECT
public:
    // The busy bar's timer: a step every 0.3 s; a display nobody hides ends after about
    // kProgressDuration seconds.
    static constexpr int kProgressStepMs = 300;
    static constexpr double kProgressDuration = 1000.0;

    // Lists the volumes of this machine (ZLVVolumeSource::systemSource).
    explicit ZLVFormatWindowController(QWidget* parent = nullptr);
    ~ZLVFormatWindowController() override;

    // Shows the first values, centres the window and starts the first enumeration.
    void windowDidLoad();

    // Enumerates the USB volumes on a worker and refills the list; `completion` then runs on
    // the GUI thread (never when the window has gone meanwhile).
    void loadUSBVolumes(std::function<void()> completion = {});
    // Selects the first listed volume of the device and returns it, or nothing.
    std::optional<TKUSBDiskEntity> selectUSBByDevFile(const QString& device);
    // The volume at the list's selected index, or nothing.
    std::optional<TKUSBDiskEntity> selectedUSBDisk() const;
    const std::vector<TKUSBDiskEntity>& usbDiskArray() const { return m_usbDiskArray; }
    // Shows the selected volume's device, mount folder and cluster size.
    void updateSelectedDiskInfo();

    // The format command: checks the selection and formats it.
    void onFormat();
    // Closes the window, unless a format runs.
    void cancel();

    bool isFormatting() const { return m_formatRunning; }
    // True while no progress display runs.
    bool stopProgressBar() const { return m_stopProgressBar; }

    // The size a cluster of `sectors` 512-byte sectors holds, as the window shows it ("16 KB").
    static QString allocationUnitText(int sectors);

signals:
    // The list has been refilled from an enumeration.
    void volumesLoaded();
    // A format has ended and its alert is up.
    void formatFinished(bool succeeded);

public slots:
    // Escape, the window's close button and cancel() all end here; refused while a format runs.
    void reject() override;

private:
    void awakeFromNib();
    void fillVolumeList(std::vector<TKUSBDiskEntity> volumes);
    void doFormat(const TKUSBDiskEntity& volume);
    void showFormatStep(ZLVFormatStep step);
    void formatDidFinished(const ZLVCardFormatReport& report);
    void showFormatOutcome(const ZLVCardFormatReport& report);
    void showProgressBar(const QString& message);
    void updateProgressBar(double duration);
    void hideProgressBar();
    void updateCommands();

    std::unique_ptr<Ui::ZLVFormatWindowController> m_ui;
    // Shared with the workers: a format outlives a window deleted under it.
    std::shared_ptr<const ZLVVolumeSource> m_volumeSource;
    std::vector<TKUSBDiskEntity> m_usbDiskArray;
    QTimer* m_progressTimer = nullptr;
    bool m_stopProgressBar = true;
    double m_progress = 0.0;
    bool m_formatRunning = false;
    int m_searchesRunning = 0;
};
