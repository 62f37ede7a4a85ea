#include "ZLVCardFormatter.h"

#include "platform/FatFormatCommand.h"
#include "platform/RunShellScript.h"
#include "platform/USBVolumes.h"
#include "platform/ZLVLogging.h"
#include "platform/ZLVVolumeSource.h"
#include "settings/ZLVSettingFile.h"

#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <memory>
#include <unistd.h>

namespace {

const QString kSettingFileName = QStringLiteral("config.bin");
// Media from 7 GiB up get the larger clusters.
constexpr int kLargeMediumGiB = 7;
constexpr int kSmallMediumClusterSectors = 32;
constexpr int kLargeMediumClusterSectors = 128;

struct StepText {
    ZLVFormatStep step;
    const char* text;
};

constexpr StepText kStepTexts[] = {
    {ZLVFormatStep::Formatting, "Formatting..."},
    {ZLVFormatStep::Unmounting, "unmount disk..."},
    {ZLVFormatStep::Erasing, "formatting..."},
    {ZLVFormatStep::Mounting, "try mount..."},
    {ZLVFormatStep::Completed, "Format completed!"},
    {ZLVFormatStep::Searching, "Disk searching..."},
};

// Copies `from` to `to` and makes the copy durable, as the card may be pulled out right after.
QString copyFile(const QString& from, const QString& to)
{
    QFile source(from);
    if (!source.copy(to))
        return QStringLiteral("cannot copy %1 to %2: %3").arg(from, to, source.errorString());
    QFile copy(to);
    if (!copy.open(QIODevice::ReadOnly) || ::fsync(copy.handle()) != 0)
        return QStringLiteral("cannot write %1 to its medium").arg(to);
    return {};
}

// The card's config.bin, copied into a private temporary folder (owner-only) that is removed with
// this object unless it is kept.
class SettingFileBackup {
public:
    explicit SettingFileBackup(const QString& cardFolder)
    {
        const QString cardFile = QDir(cardFolder).filePath(kSettingFileName);
        if (cardFolder.isEmpty() || !QFileInfo(cardFile).isFile())
            return;
        // An unusable TMPDIR gives no temporary path, and the backup must not land in the working folder.
        const QString temporary = QDir::tempPath();
        if (temporary.isEmpty()) {
            m_error = QStringLiteral("no temporary folder to back up %1 in").arg(cardFile);
            return;
        }
        m_folder = std::make_unique<QTemporaryDir>(QDir(temporary).filePath(QStringLiteral("zelvo-config-XXXXXX")));
        if (!m_folder->isValid()) {
            m_error = QStringLiteral("cannot make a folder for the backup of %1: %2").arg(cardFile, m_folder->errorString());
            return;
        }
        m_path = m_folder->filePath(kSettingFileName);
        m_error = copyFile(cardFile, m_path);
    }

    bool exists() const { return m_folder && m_error.isEmpty(); }
    const QString& error() const { return m_error; }

    QString putBack(const QString& cardFolder) const
    {
        return copyFile(m_path, QDir(cardFolder).filePath(kSettingFileName));
    }

    // Leaves the backup where it is, for the user to find; returns its path.
    QString keep()
    {
        if (!exists())
            return {};
        m_folder->setAutoRemove(false);
        return m_path;
    }

private:
    std::unique_ptr<QTemporaryDir> m_folder;
    QString m_path;
    QString m_error;
};

// The chosen card is formatted only while its device still lists that very card: a stale list
// must not lead the erase to a card put in since.
bool stillListed(const TKUSBDiskEntity& chosen, const ZLVVolumeList& list)
{
    const std::optional<TKUSBDiskEntity> listed = ZLVCardFormatter::volumeWithDevice(list.volumes, chosen.deviceFilePath());
    return listed && listed->key() == chosen.key() && listed->mountedURL() == chosen.mountedURL()
        && listed->volumeSize() == chosen.volumeSize();
}

QString eraseFailure(const QVariantMap& record)
{
    const QString message = record.value(kScriptErrorMessageKey).toString();
    if (!message.isEmpty())
        return message;
    return QStringLiteral("exit status %1").arg(record.value(kScriptErrorNumberKey).toInt());
}

void logFailure(const char* what, const TKUSBDiskEntity& volume, const QString& error)
{
    if (!error.isEmpty())
        qCWarning(zlvFormatLog).noquote() << what << volume.deviceFilePath() << "failed:" << error;
}

// The card as it was, mounted again, and why the erase failed; the backup stays.
ZLVCardFormatReport afterFailedErase(const ZLVVolumeSource& source, const TKUSBDiskEntity& chosen,
                                     const QVariantMap& erase, SettingFileBackup& backup,
                                     ZLVCardFormatReport report, const ZLVCardFormatter::StepCallback& show)
{
    logFailure("mounting", chosen, source.mount(chosen));
    show(ZLVFormatStep::Searching);
    report.volumesAfter = usbDiskEntities(source);
    const bool writeProtected = erase.value(kScriptErrorNumberKey).toInt() == kFormatHelperWriteProtected;
    report.outcome = writeProtected ? ZLVCardFormatOutcome::WriteProtected : ZLVCardFormatOutcome::EraseFailed;
    report.reason = eraseFailure(erase);
    report.backupPath = backup.keep();
    return report;
}

// The settings file onto the formatted card: the backup, else the default record.
ZLVCardFormatReport putSettingFileBack(const TKUSBDiskEntity& formatted, SettingFileBackup& backup,
                                       ZLVCardFormatReport report)
{
    report.volumeText = formatted.displayString();
    if (!backup.exists()) {
        const QString path = QDir(formatted.mountedURL()).filePath(kSettingFileName);
        const bool written = !writeDefaultSettingFile(QFile::encodeName(path).toStdString());
        report.outcome = written ? ZLVCardFormatOutcome::Formatted : ZLVCardFormatOutcome::DefaultRecordNotWritten;
        return report;
    }
    report.reason = backup.putBack(formatted.mountedURL());
    if (report.reason.isEmpty()) {
        report.outcome = ZLVCardFormatOutcome::Formatted;
        return report;
    }
    qCWarning(zlvFormatLog).noquote() << "error=" + report.reason;
    report.outcome = ZLVCardFormatOutcome::SettingFileNotRestored;
    report.backupPath = backup.keep();
    return report;
}

ZLVCardFormatReport afterErase(const ZLVVolumeSource& source, const TKUSBDiskEntity& chosen,
                               SettingFileBackup& backup, ZLVCardFormatReport report,
                               const ZLVCardFormatter::StepCallback& show)
{
    show(ZLVFormatStep::Mounting);
    logFailure("mounting", chosen, source.mount(chosen));
    show(ZLVFormatStep::Completed);
    show(ZLVFormatStep::Searching);
    report.volumesAfter = usbDiskEntities(source);
    // Only the formatted device may receive the settings file, never another card.
    const std::optional<TKUSBDiskEntity> formatted =
        ZLVCardFormatter::volumeWithDevice(*report.volumesAfter, chosen.deviceFilePath());
    if (!formatted) {
        report.outcome = ZLVCardFormatOutcome::FormattedCardMissing;
        report.backupPath = backup.keep();
        return report;
    }
    return putSettingFileBack(*formatted, backup, std::move(report));
}

} // namespace

QString formatStepText(ZLVFormatStep step)
{
    for (const StepText& entry : kStepTexts) {
        if (entry.step == step)
            return QLatin1String(entry.text);
    }
    return {};
}

ZLVCardFormatter::ZLVCardFormatter(const ZLVVolumeSource& source) : m_source(source)
{
}

std::vector<TKUSBDiskEntity> ZLVCardFormatter::listVolumes() const
{
    return usbDiskEntities(m_source);
}

std::optional<TKUSBDiskEntity> ZLVCardFormatter::volumeWithDevice(const std::vector<TKUSBDiskEntity>& volumes,
                                                                  const QString& device)
{
    for (const TKUSBDiskEntity& volume : volumes) {
        if (volume.deviceFilePath() == device)
            return volume;
    }
    return std::nullopt;
}

int ZLVCardFormatter::clusterSectors(uint64_t volumeSize)
{
    return (volumeSize >> 30) < kLargeMediumGiB ? kSmallMediumClusterSectors : kLargeMediumClusterSectors;
}

ZLVCardFormatReport ZLVCardFormatter::format(const TKUSBDiskEntity& chosen, const StepCallback& onStep) const
{
    const StepCallback show = [&onStep](ZLVFormatStep step) {
        if (onStep)
            onStep(step);
    };
    ZLVCardFormatReport report;
    report.device = chosen.deviceFilePath();
    report.volumeText = chosen.displayString();
    if (!chosen.writable()) {
        report.outcome = ZLVCardFormatOutcome::WriteProtected;
        return report;
    }
    show(ZLVFormatStep::Formatting);
    const ZLVVolumeList listed = m_source.listVolumes();
    if (!stillListed(chosen, listed)) {
        logFailure("finding", chosen, listed.error.isEmpty() ? QStringLiteral("no longer listed") : listed.error);
        report.outcome = ZLVCardFormatOutcome::CardChanged;
        return report;
    }
    // What the source can tell it will refuse is refused before the backup and the unmount.
    const QString refusal = m_source.eraseRefusal(chosen);
    if (!refusal.isEmpty()) {
        logFailure("erasing", chosen, refusal);
        report.outcome = ZLVCardFormatOutcome::EraseFailed;
        report.reason = refusal;
        return report;
    }
    SettingFileBackup backup(chosen.mountedURL());
    if (!backup.error().isEmpty()) {
        report.outcome = ZLVCardFormatOutcome::BackupFailed;
        report.reason = backup.error();
        return report;
    }

    show(ZLVFormatStep::Unmounting);
    // A card that stays mounted is refused by the erase, which then reports the failure.
    logFailure("unmounting", chosen, chosen.mediaWhole() ? m_source.unmountDisk(chosen) : m_source.unmount(chosen));
    show(ZLVFormatStep::Erasing);
    const QVariantMap erase = m_source.eraseVolume(chosen, clusterSectors(chosen.volumeSize()));
    if (!erase.isEmpty())
        return afterFailedErase(m_source, chosen, erase, backup, report, show);
    return afterErase(m_source, chosen, backup, report, show);
}
