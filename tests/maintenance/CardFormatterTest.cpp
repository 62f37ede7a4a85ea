/*
 * Formats described cards, whose media are image files, through ZLVCardFormatter and checks the
 * outcome, the steps reported, the mounted folder and the bytes in the image. The fixture lists
 * the volumes, picks one by device and passes it to the formatter, collecting the steps in
 * m_steps. FaultySource stands between the formatter and the described cards to log calls and to
 * cause one fault. Most checks follow config.bin: it is backed up before the erase, and the backup
 * may go only once the file is back on the card. Cases reuse device names, so several tests delete
 * the image after each case.
 */
#include "maintenance/ZLVCardFormatter.h"

#include "ImageCards.h"

#include "platform/FatFormatCommand.h"
#include "platform/RunShellScript.h"
#include "platform/ZLVDescribedVolumeSource.h"
#include "settings/ZLVSettingFile.h"

#include <gtest/gtest.h>

#include <QFileInfo>

#include <ostream>

#include <sys/stat.h>

// GoogleTest finds this by argument-dependent lookup, so it has to stand in the namespace of the
// enum; inside the unnamed namespace below it would not be found, and failures would print raw
// bytes or numbers.
void PrintTo(ZLVCardFormatOutcome outcome, std::ostream* out)
{
    *out << "outcome " << static_cast<int>(outcome);
}

void PrintTo(ZLVFormatStep step, std::ostream* out)
{
    *out << formatStepText(step).toStdString();
}

namespace {

using Step = ZLVFormatStep;
using Outcome = ZLVCardFormatOutcome;

// Also the steps when the erase succeeds but config.bin cannot be put back, or the card does not
// come back: those faults show in the outcome, not here.
const std::vector<Step> kStepsOfAFormat = {Step::Formatting, Step::Unmounting, Step::Erasing,
                                           Step::Mounting,   Step::Completed,  Step::Searching};
// A failed erase reports neither Mounting nor Completed, but the volumes are still searched again
// at the end.
const std::vector<Step> kStepsOfAFailedErase = {Step::Formatting, Step::Unmounting, Step::Erasing, Step::Searching};

// Content that differs by seed in each byte, so a setting file taken from the wrong card cannot
// pass for the right one. The sum is cut to eight bits; as 7 is odd, the pattern repeats only
// after 256 bytes.
QByteArray settingBytes(char seed)
{
    QByteArray bytes(500, '\0');
    for (int i = 0; i < bytes.size(); ++i)
        bytes[i] = static_cast<char>(seed + i * 7);
    return bytes;
}

// Takes the expected bytes from the program's own writer instead of repeating them here. The
// writer's result converts to true on failure, hence the EXPECT_FALSE. The scratch file is removed
// again so that it does not stay among the cards.
QByteArray defaultRecordBytes(const QString& scratchFolder)
{
    const QString path = scratchFolder + "/default.bin";
    EXPECT_FALSE(writeDefaultSettingFile(QFile::encodeName(path).toStdString()));
    const QByteArray bytes = fileBytes(path);
    QFile::remove(path);
    return bytes;
}

// The described cards with one fault of the system, and a record of what the formatter asked.
class FaultySource : public ZLVDescribedVolumeSource {
public:
    // StaysUnmounted and SettingFileBlocked act after the erase, WriteProtectedMedium in place of
    // it. None leaves the behaviour alone and only logs the calls.
    enum class Fault { None, StaysUnmounted, SettingFileBlocked, WriteProtectedMedium };

    FaultySource(const QString& descriptionPath, Fault fault) : ZLVDescribedVolumeSource(descriptionPath), m_fault(fault) {}

    QString unmount(const TKUSBDiskEntity& volume) const override
    {
        // Logged before the call is passed on, so an attempt that fails is recorded too.
        m_calls << "unmount";
        return ZLVDescribedVolumeSource::unmount(volume);
    }
    QString unmountDisk(const TKUSBDiskEntity& volume) const override
    {
        m_calls << "unmountDisk";
        return ZLVDescribedVolumeSource::unmountDisk(volume);
    }
    QString mount(const TKUSBDiskEntity& volume) const override
    {
        m_calls << "mount";
        // Returns without calling the base class, so the card really stays unmounted and is not
        // merely reported so.
        if (m_fault == Fault::StaysUnmounted)
            return "no medium found";
        const QString error = ZLVDescribedVolumeSource::mount(volume);
        // A folder named config.bin on the freshly mounted card makes it impossible to create a
        // file of that name. It has to come after the real mount, because the erase has emptied
        // the card.
        if (m_fault == Fault::SettingFileBlocked)
            QDir(volume.mountedURL()).mkpath("config.bin");
        return error;
    }
    QVariantMap eraseVolume(const TKUSBDiskEntity& volume, int sectorsPerCluster) const override
    {
        // The cluster size is part of the entry, which lets a test check the number the formatter
        // chose.
        m_calls << QString("erase %1").arg(sectorsPerCluster);
        // The image is not touched. The volume was listed as writable, so the formatter can learn
        // of the write protection only from this error.
        if (m_fault == Fault::WriteProtectedMedium)
            return {{kScriptErrorNumberKey, 1}, {kScriptErrorMessageKey, "/dev/sdb1 is write-protected"}};
        return ZLVDescribedVolumeSource::eraseVolume(volume, sectorsPerCluster);
    }

    const QStringList& calls() const { return m_calls; }

private:
    Fault m_fault;
    // Mutable because the overridden methods are const and still have to add to the log.
    mutable QStringList m_calls;
};

// Each test gets its own cards and its own temporary folder; a test that loops over cases has to
// clean up between them itself.
class CardFormatter : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A skip in SetUp keeps the test body from running, so a machine without the tools reports
        // skipped tests, not failed ones.
        if (!haveImageTools())
            GTEST_SKIP() << "needs mkfs.fat and fsck.fat (dosfstools) and minfo and mcopy (mtools)";
    }

    // Formats the listed volume of `device`, recording the steps.
    ZLVCardFormatReport format(const ZLVVolumeSource& source, const QString& device)
    {
        // A test may call this once per case, and steps left from the case before would spoil the
        // comparison.
        m_steps.clear();
        const ZLVCardFormatter formatter(source);
        const std::optional<TKUSBDiskEntity> volume = ZLVCardFormatter::volumeWithDevice(formatter.listVolumes(), device);
        EXPECT_TRUE(volume) << device.toStdString() << " is not listed";
        // ASSERT macros return nothing and cannot be used in a function with a result, so a device
        // that is not listed is reported above and an empty report goes back.
        if (!volume)
            return {};
        return formatter.format(*volume, [this](Step step) { m_steps.push_back(step); });
    }

    // Empty both when the formatter did not list the volumes again and when the device is not in
    // the new list, so callers check it before use.
    std::optional<TKUSBDiskEntity> listedAfter(const ZLVCardFormatReport& report, const QString& device)
    {
        return report.volumesAfter ? ZLVCardFormatter::volumeWithDevice(*report.volumesAfter, device) : std::nullopt;
    }

    ImageCards m_cards;
    // Backups of config.bin land in this folder, so an empty one shows that no backup was left
    // behind.
    PrivateTemporaryFolder m_temporary;
    std::vector<Step> m_steps;
};

TEST_F(CardFormatter, GivesTheCardTheCameraLayoutAndPutsItsSettingFileBack)
{
    // Sizes are given in bytes but shown in units of 1024 cubed: 1200000000 reads as 1.1 GB and
    // 8000000000 as 7.5 GB. The two cards lie on either side of the 7 GiB limit for the cluster
    // size.
    const struct {
        const char* device;
        qint64 bytes;
        int clusterSectors;
        const char* volumeText;
    } cases[] = {
        {"sdb1", 1200000000, 32, "[1.1 GB] ZELVO <USB Reader>"},
        {"sdc1", 8000000000, 128, "[7.5 GB] ZELVO <USB Reader>"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.device);
        // The third letter of the device, b or c, is the seed, so the two cards carry different
        // settings.
        const QByteArray setting = settingBytes(c.device[2]);
        m_cards.describe({m_cards.card(c.device, c.bytes, setting)});
        ZLVDescribedVolumeSource source(m_cards.descriptionPath());

        const ZLVCardFormatReport report = format(source, c.device);
        EXPECT_EQ(report.outcome, Outcome::Formatted) << report.reason.toStdString();
        EXPECT_EQ(m_steps, kStepsOfAFormat);
        EXPECT_EQ(report.volumeText.toStdString(), c.volumeText);
        EXPECT_TRUE(report.backupPath.isEmpty());
        EXPECT_TRUE(m_temporary.entries().empty()) << "the backup goes once it is back on the card";
        const QString folder = m_cards.folderOf(c.device);
        EXPECT_EQ(folderNames(folder), "config.bin") << "a fresh file system holds only config.bin";
        EXPECT_EQ(fileBytes(folder + "/config.bin"), setting);

        // Ejecting the card leaves on the medium what was written to it.
        const std::optional<TKUSBDiskEntity> formatted = listedAfter(report, c.device);
        // The unmount below dereferences the volume, so the test ends here if the card is not
        // listed after the format.
        ASSERT_TRUE(formatted);
        ASSERT_EQ(source.unmount(*formatted).toStdString(), "");
        const QString image = m_cards.imageOf(c.device);
        // The fallback text turns a missing file into an ordinary mismatch with a readable
        // message, where value() would throw.
        EXPECT_EQ(fileInImage(image, "config.bin").value_or("(unreadable)"), setting);
        EXPECT_FALSE(fileInImage(image, "DCIM/alwa_20240307_150409_F.mp4")) << "the old recordings are gone";
        const FatLayout layout = fatLayoutOf(image);
        EXPECT_EQ(layout.type, "FAT32");
        EXPECT_EQ(layout.label, "ZELVO");
        EXPECT_EQ(layout.fats, 2);
        EXPECT_EQ(layout.reservedSectors, 32);
        EXPECT_EQ(layout.backupBootSector, 6);
        EXPECT_EQ(layout.clusterSectors, c.clusterSectors);
        // With -n fsck.fat only checks and writes nothing, so the image is judged as the format
        // left it. Exit code 0 means that it found no errors.
        const ToolRun check = runTool("fsck.fat", {"-n", image});
        EXPECT_EQ(check.exitCode, 0) << check.out.toStdString() << check.err.toStdString();
        // Frees the space before the next card's image is made.
        QFile::remove(image);
    }
}

TEST_F(CardFormatter, CardWithoutSettingFileGetsTheDefaultRecord)
{
    m_cards.describe({m_cards.card("sdb1", 1200000000, std::nullopt)});
    ZLVDescribedVolumeSource source(m_cards.descriptionPath());

    const ZLVCardFormatReport report = format(source, "sdb1");
    EXPECT_EQ(report.outcome, Outcome::Formatted);
    // The same bytes are expected twice: in the mounted folder, and in the image once the card is
    // unmounted.
    const QByteArray expected = defaultRecordBytes(m_cards.path(""));
    EXPECT_EQ(fileBytes(m_cards.folderOf("sdb1") + "/config.bin"), expected);
    const std::optional<TKUSBDiskEntity> formatted = listedAfter(report, "sdb1");
    ASSERT_TRUE(formatted);
    ASSERT_EQ(source.unmount(*formatted).toStdString(), "");
    EXPECT_EQ(fileInImage(m_cards.imageOf("sdb1"), "config.bin").value_or("(unreadable)"), expected);
}

// A card the formatter must not erase: it ends before the erase and leaves the card as it was.
TEST_F(CardFormatter, LeavesTheCardAloneWhenItMustNotOrCannotBeErasedSafely)
{
    const QByteArray setting = settingBytes('w');
    // The checks happen in a fixed order, which the steps show: write protection is refused before
    // Formatting is reported, while a changed card and a failed backup are found after it but
    // before Unmounting.
    const struct {
        const char* name;
        bool writable;
        bool cardSwappedAfterListing;
        bool temporaryFolderMissing;
        Outcome outcome;
        std::vector<Step> steps;
    } cases[] = {
        {"write-protected card", false, false, false, Outcome::WriteProtected, {}},
        {"another card in the reader since the list was read", true, true, false, Outcome::CardChanged, {Step::Formatting}},
        {"no place for the backup of config.bin", true, false, true, Outcome::BackupFailed, {Step::Formatting}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QJsonObject card = m_cards.card("sdb1", 1200000000, setting);
        card["writable"] = c.writable;
        m_cards.describe({card});
        ZLVDescribedVolumeSource source(m_cards.descriptionPath());
        // Listed here and not through format(), which lists and formats in one go: the card has to
        // change between the two.
        const std::optional<TKUSBDiskEntity> chosen =
            ZLVCardFormatter::volumeWithDevice(ZLVCardFormatter(source).listVolumes(), "sdb1");
        ASSERT_TRUE(chosen);
        // The device name stays the same and only the mounted folder differs, so the formatter
        // must list the volumes again and compare more than the device.
        if (c.cardSwappedAfterListing) {
            card["mountedURL"] = m_cards.path("other");
            m_cards.describe({card});
        }
        // The backup is made below TMPDIR, so a folder that does not exist makes it fail.
        if (c.temporaryFolderMissing)
            qputenv("TMPDIR", QFile::encodeName(m_temporary.path() + "/missing"));

        m_steps.clear();
        const ZLVCardFormatReport report =
            ZLVCardFormatter(source).format(*chosen, [this](Step step) { m_steps.push_back(step); });
        // Put back before the checks, so that the next case and later tests find a working
        // temporary folder.
        qputenv("TMPDIR", QFile::encodeName(m_temporary.path()));
        EXPECT_EQ(report.outcome, c.outcome);
        EXPECT_EQ(m_steps, c.steps);
        // Nothing was changed, so the volumes are not listed again and the report carries no new
        // list.
        EXPECT_FALSE(report.volumesAfter);
        // The image holds no FAT file system until mkfs.fat has run on it, so finding none proves
        // that the erase did not happen.
        EXPECT_FALSE(imageHoldsFat(m_cards.imageOf("sdb1"))) << "not erased";
        EXPECT_EQ(folderNames(m_cards.folderOf("sdb1")), "DCIM,config.bin");
        EXPECT_TRUE(m_temporary.entries().empty());
        EXPECT_FALSE(report.alertText([](const QString& key) { return key; }).contains("config.bin is kept"));
    }
}

TEST_F(CardFormatter, FailingEraseIsReportedAndKeepsTheBackupOfConfigBin)
{
    const QByteArray setting = settingBytes('f');
    // The description keeps the size of 1200000000 bytes while the image is cut to 16 KiB below,
    // so the fault shows only when the erase is tried.
    QJsonObject card = m_cards.card("sdb1", 1200000000, setting);
    m_cards.describe({card});
    // Far too small for a FAT32 file system: mkfs.fat refuses it.
    ASSERT_TRUE(QFile::resize(m_cards.imageOf("sdb1"), 16 * 1024));
    ZLVDescribedVolumeSource source(m_cards.descriptionPath());

    const ZLVCardFormatReport report = format(source, "sdb1");
    EXPECT_EQ(report.outcome, Outcome::EraseFailed);
    EXPECT_EQ(m_steps, kStepsOfAFailedErase);
    EXPECT_FALSE(report.reason.isEmpty());
    EXPECT_TRUE(listedAfter(report, "sdb1")) << "mounted again";
    // The old content is still in the folder although the card was unmounted and mounted again
    // around the failed erase.
    EXPECT_EQ(folderNames(m_cards.folderOf("sdb1")), "DCIM,config.bin");

    ASSERT_FALSE(report.backupPath.isEmpty());
    EXPECT_TRUE(report.backupPath.startsWith(m_temporary.path() + "/")) << report.backupPath.toStdString();
    EXPECT_EQ(fileBytes(report.backupPath), setting);
    // The inner QFileInfo gives the folder that holds the backup, the outer one reads its
    // permissions. Neither group nor others may read it.
    EXPECT_EQ(QFileInfo(QFileInfo(report.backupPath).path()).permissions() & (QFile::ReadOther | QFile::ReadGroup), 0)
        << "the backup folder is the user's alone";
    // Only the backup message gets a text with a place for the path; other keys come back as they
    // are, so the alert shows which message was used.
    const QString text = report.alertText([](const QString& key) {
        return key == "msg.config_backup_kept_fmt" ? QString("kept in %1") : key;
    });
    // The alert names the card by its old label, NO NAME, since the erase that would have set
    // ZELVO failed.
    EXPECT_TRUE(text.startsWith("[1.1 GB] NO NAME <USB Reader>\nError:")) << text.toStdString();
    EXPECT_TRUE(text.endsWith("\nkept in " + report.backupPath)) << text.toStdString();
}

// A described card's image must be a regular file: a device named there would be erased without
// any of the format helper's rules (the character device /dev/null stands in for a disk here), and
// a FIFO would stall the unmount or mkfs.fat in open() for good. Each is refused before the backup
// and the unmount, with the reason, and the card is left as it was.
TEST_F(CardFormatter, RefusesAnImageThatIsNotARegularFileBeforeTouchingAnything)
{
    const QString fifo = m_cards.path("pipe.img");
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    const QString linkToDevice = m_cards.path("device-link.img");
    ASSERT_TRUE(QFile::link("/dev/null", linkToDevice));
    const QString folder = m_cards.path("folder.img");
    ASSERT_TRUE(QDir().mkpath(folder));
    // The link is followed, so the reason names the character device behind it and not the link.
    const struct {
        QString image;
        const char* reason;
    } cases[] = {
        {fifo, "not a regular file but a FIFO"},
        {"/dev/null", "not a regular file but a character device"},
        {linkToDevice, "not a regular file but a character device"},
        {folder, "not a regular file but a folder"},
        {m_cards.path("missing.img"), "No such file"},
    };
    const QByteArray setting = settingBytes('r');
    for (const auto& c : cases) {
        SCOPED_TRACE(c.image.toStdString());
        QJsonObject card = m_cards.card("sdb1", 1200000000, setting);
        // Only the image is replaced; the mounted folder keeps its recordings and config.bin,
        // which the last check of the report looks for.
        card["imageFile"] = c.image;
        m_cards.describe({card});
        // No fault is set: the class serves here only to show which calls reached the source.
        const FaultySource source(m_cards.descriptionPath(), FaultySource::Fault::None);

        const ZLVCardFormatReport report = format(source, "sdb1");
        EXPECT_EQ(report.outcome, Outcome::EraseFailed);
        EXPECT_TRUE(report.reason.contains(c.image) && report.reason.contains(c.reason)) << report.reason.toStdString();
        // Formatting alone means that the refusal came before Unmounting was reported.
        EXPECT_EQ(m_steps, std::vector<Step>{Step::Formatting});
        EXPECT_TRUE(source.calls().isEmpty()) << source.calls().join(", ").toStdString();
        EXPECT_TRUE(report.backupPath.isEmpty());
        EXPECT_TRUE(m_temporary.entries().empty()) << "no backup was made";
        EXPECT_EQ(folderNames(m_cards.folderOf("sdb1")), "DCIM,config.bin");

        // Asked directly, the source refuses as well, and neither unmounting nor erasing waits.
        const TKUSBDiskEntity volume = *ZLVCardFormatter::volumeWithDevice(source.listVolumes().volumes, "sdb1");
        // Naming the base class skips the logging override and calls the described source itself,
        // so its own check is tested without the formatter in front of it.
        EXPECT_TRUE(source.ZLVDescribedVolumeSource::unmount(volume).contains(c.reason));
        const QVariantMap erase = source.ZLVDescribedVolumeSource::eraseVolume(volume, 1);
        // The source answers with the error number for a refusal by the format helper, so a caller
        // can tell it from an erase that was tried and failed.
        EXPECT_EQ(erase.value(kScriptErrorNumberKey).toInt(), kFormatHelperRefused);
        EXPECT_TRUE(erase.value(kScriptErrorMessageKey).toString().contains(c.reason));
    }
    // The FIFO is still in its place after the loop, neither removed nor renamed.
    EXPECT_TRUE(QFileInfo(fifo).exists());
}

// Faults after the erase: the settings file goes only to the formatted card, and its backup stays
// (and is named) whenever it is not back on the card.
TEST_F(CardFormatter, SettingFileGoesOnlyToTheFormattedCardAndItsBackupStaysUntilItIsThere)
{
    using Fault = FaultySource::Fault;
    const QByteArray setting = settingBytes('s');
    const QByteArray otherSetting = settingBytes('o');
    // With a setting file the backup must survive each of these faults. Without one there is
    // nothing to keep, so the report names no backup and the temporary folder stays empty.
    const struct {
        Fault fault;
        bool hasSettingFile;
        Outcome outcome;
        std::vector<Step> steps;
    } cases[] = {
        {Fault::StaysUnmounted, true, Outcome::FormattedCardMissing, kStepsOfAFormat},
        {Fault::StaysUnmounted, false, Outcome::FormattedCardMissing, kStepsOfAFormat},
        {Fault::SettingFileBlocked, true, Outcome::SettingFileNotRestored, kStepsOfAFormat},
        {Fault::SettingFileBlocked, false, Outcome::DefaultRecordNotWritten, kStepsOfAFormat},
        {Fault::WriteProtectedMedium, true, Outcome::WriteProtected, kStepsOfAFailedErase},
    };
    for (const auto& c : cases) {
        // Makes one number of the two columns: the fault is the number halved, and an odd number
        // means a card with a setting file, so 3 is fault 1 with one.
        SCOPED_TRACE(static_cast<int>(c.fault) * 2 + c.hasSettingFile);
        QJsonObject other = m_cards.card("sde1", 1200000000, otherSetting);
        // The second card already bears the label that a format gives, so a formatter that looked
        // for its card by label could write the settings to the wrong one.
        other["volumeName"] = "ZELVO";
        m_cards.describe({m_cards.card("sdb1", 1200000000, c.hasSettingFile ? std::optional(setting) : std::nullopt), other});
        FaultySource source(m_cards.descriptionPath(), c.fault);

        const ZLVCardFormatReport report = format(source, "sdb1");
        EXPECT_EQ(report.outcome, c.outcome) << report.reason.toStdString();
        EXPECT_EQ(m_steps, c.steps);
        EXPECT_EQ(folderNames(m_cards.folderOf("sde1")), "DCIM,config.bin");
        EXPECT_EQ(fileBytes(m_cards.folderOf("sde1") + "/config.bin"), otherSetting);
        if (c.hasSettingFile) {
            EXPECT_EQ(fileBytes(report.backupPath), setting);
            // The message is the bare path here, so the alert must end with a line that holds
            // nothing else.
            const auto lookup = [](const QString& key) { return key == "msg.config_backup_kept_fmt" ? "%1" : key; };
            EXPECT_TRUE(report.alertText(lookup).endsWith("\n" + report.backupPath));
            // Only a folder inside the test's own temporary folder is removed: an empty path
            // would name the working folder.
            const QString backupFolder = QFileInfo(report.backupPath).path();
            ASSERT_TRUE(!report.backupPath.isEmpty() && backupFolder.startsWith(m_temporary.path() + "/"))
                << report.backupPath.toStdString();
            // Once the known backup is gone, the check for an empty temporary folder below shows
            // that nothing else was left in it.
            QDir(backupFolder).removeRecursively();
        } else {
            EXPECT_TRUE(report.backupPath.isEmpty());
        }
        EXPECT_TRUE(m_temporary.entries().empty());
        // The next case describes sdb1 again and must start with a fresh image, not with the one
        // just formatted.
        QFile::remove(m_cards.imageOf("sdb1"));
    }
}

TEST_F(CardFormatter, WholeMediumIsUnmountedAsADiskAndClustersFollowTheSize)
{
    // A whole medium is unmounted as a disk and other volumes singly, while erasing and mounting
    // are the same for both. The size alone picks the clusters.
    const struct {
        bool mediaWhole;
        qint64 bytes;
        QStringList calls;
    } cases[] = {
        {false, 1200000000, {"unmount", "erase 32", "mount"}},
        {true, 8000000000, {"unmountDisk", "erase 128", "mount"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mediaWhole);
        QJsonObject card = m_cards.card("sdb", c.bytes, std::nullopt);
        card["mediaWhole"] = c.mediaWhole;
        m_cards.describe({card});
        FaultySource source(m_cards.descriptionPath(), FaultySource::Fault::None);

        EXPECT_EQ(format(source, "sdb").outcome, Outcome::Formatted);
        EXPECT_EQ(source.calls(), c.calls);
        QFile::remove(m_cards.imageOf("sdb"));
    }
}

TEST(CardFormatterRules, ClusterSectorsFollowTheMediumSize)
{
    // The limit is 7 GiB, 7 x 1024 x 1024 x 1024 = 7516192768 bytes, and belongs to the larger
    // clusters. Size 0 falls on the small side, and the largest 64-bit value must not wrap round
    // to it.
    const struct {
        uint64_t bytes;
        int sectors;
    } cases[] = {
        {0, 32},
        {1200000000, 32},
        {7516192767, 32}, // just below 7 GiB
        {7516192768, 128},
        {8000000000, 128},
        {64000000000, 128},
        {UINT64_MAX, 128},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ZLVCardFormatter::clusterSectors(c.bytes), c.sectors) << c.bytes;
}

TEST(CardFormatterRules, EachOutcomeHasItsAlert)
{
    // Looked-up messages come back in angle brackets, so the expected texts tell them from words
    // that the report writes itself, such as "Error:" and "config.bin copy fail".
    const auto lookup = [](const QString& key) -> QString {
        return key == "msg.config_backup_kept_fmt" ? "<kept %1>" : "<" + key + ">";
    };
    // Up to the failed erase the alert starts with the card's text; the outcomes after it leave
    // that out. The line about the backup is added only when there is a path. Write protection
    // shows its own message even when a reason such as "ro" is given.
    const struct {
        Outcome outcome;
        const char* reason;
        const char* backupPath;
        const char* title;
        const char* text;
    } cases[] = {
        {Outcome::Formatted, "", "", "<msg.format_complete>", "[7.5 GB] ZELVO "},
        {Outcome::WriteProtected, "", "", "<msg.cannot_format>", "[7.5 GB] ZELVO \n<msg.write_protected_disk>"},
        {Outcome::WriteProtected, "ro", "/t/config.bin", "<msg.cannot_format>",
         "[7.5 GB] ZELVO \n<msg.write_protected_disk>\n<kept /t/config.bin>"},
        {Outcome::CardChanged, "", "", "<msg.cannot_format>", "[7.5 GB] ZELVO \n<msg.format_card_changed>"},
        {Outcome::BackupFailed, "cannot copy", "", "<msg.cannot_format>", "[7.5 GB] ZELVO \nError:cannot copy"},
        {Outcome::EraseFailed, "Request dismissed", "/t/config.bin", "<msg.cannot_format>",
         "[7.5 GB] ZELVO \nError:Request dismissed\n<kept /t/config.bin>"},
        {Outcome::FormattedCardMissing, "", "/t/config.bin", "config.bin copy fail",
         "<msg.formatted_card_missing>\n<kept /t/config.bin>"},
        {Outcome::SettingFileNotRestored, "No space left", "/t/config.bin", "config.bin copy fail",
         "No space left\n<kept /t/config.bin>"},
        {Outcome::DefaultRecordNotWritten, "", "", "config.bin copy fail", "<msg.file_open_fail>"},
    };
    for (const auto& c : cases) {
        // Filled in by hand, so these rules are checked without a card, an image or the tools that
        // the fixture needs.
        ZLVCardFormatReport report;
        report.outcome = c.outcome;
        report.volumeText = "[7.5 GB] ZELVO ";
        report.reason = c.reason;
        report.backupPath = c.backupPath;
        EXPECT_EQ(report.alertTitle(lookup).toStdString(), c.title) << static_cast<int>(c.outcome);
        EXPECT_EQ(report.alertText(lookup).toStdString(), c.text) << static_cast<int>(c.outcome);
        // A card that was erased but did not get its config.bin counts as a failure too.
        EXPECT_EQ(report.succeeded(), c.outcome == Outcome::Formatted);
    }
}

} // namespace
