/*
 * Runs the format command on described image cards and checks its exit code, both output streams
 * and what is left on disk. SetUp lays out a healthy card, sdb1, one whose erase must fail, sdc1,
 * and one with a FIFO for its image, sdd1. Each test then calls runFormat, which points the
 * command at that volume list and at a private temporary folder. The fixture is built anew for
 * each test, so one test's erase cannot affect another.
 */
#include "ImageCards.h"
#include "ZelvoCli.h"

#include <gtest/gtest.h>

#include <QProcessEnvironment>

#include <sys/stat.h>

namespace {

// `zelvo format` on two described image cards, with a private temporary folder for the backups.
class CliFormat : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!haveImageTools())
            GTEST_SKIP() << "needs mkfs.fat and fsck.fat (dosfstools) and minfo and mcopy (mtools)";
        // The description keeps volumeSize 1200000000 although the image shrinks to 16 KiB
        // afterwards, so the failure message still shows 1.1 GB (1200000000 / 1024^3 = 1.12).
        const QJsonObject broken = m_cards.card("sdc1", 1200000000, QByteArray(500, 'c'));
        // Far too small for FAT32: mkfs.fat fails on it, after the backup and the unmount.
        QFile::resize(m_cards.imageOf("sdc1"), 16 * 1024);
        QJsonObject pipe = m_cards.card("sdd1", 1200000000, QByteArray(500, 'd'));
        // card() has already made a regular sdd1.img; only the description is redirected to the
        // FIFO, while the folder stays an ordinary one.
        pipe["imageFile"] = m_cards.path("sdd1.fifo");
        ::mkfifo(QFile::encodeName(m_cards.path("sdd1.fifo")).constData(), 0600);
        m_cards.describe({m_cards.card("sdb1", 1200000000, QByteArray(500, 'b')), broken, pipe});
    }

    ZelvoCliRun runFormat(const QStringList& arguments, const QString& loggingRules = {})
    {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        // Rules inherited from the developer's shell could add log lines to stderr and break the
        // check that a successful run leaves it empty.
        environment.remove("QT_LOGGING_RULES");
        if (!loggingRules.isEmpty())
            environment.insert("QT_LOGGING_RULES", loggingRules);
        environment.insert("ZELVO_VOLUMES_FILE", m_cards.descriptionPath());
        environment.insert("TMPDIR", m_temporary.path());
        return runZelvo(QStringList{"format"} + arguments, environment);
    }

    ImageCards m_cards;
    QTemporaryDir m_temporary;
};

TEST_F(CliFormat, RefusesBadUsageAndUnlistedDevicesAndAsksForYes)
{
    // Exit code 2 stands for a command line that cannot be acted on, including a missing --yes,
    // and 1 for a device that is not in the list. The name must match as listed: sdb1 is found,
    // /dev/sdb1 is not.
    const struct {
        QStringList arguments;
        int exitCode;
        const char* message;
    } cases[] = {
        {{}, 2, "usage: zelvo format DEVICE [--yes]"},
        {{"sdb1", "sdc1", "--yes"}, 2, "usage:"},
        {{"sdb1", "--force"}, 2, "usage:"},
        {{"sdz9", "--yes"}, 1, "sdz9 is not a listed USB volume"},
        {{"/dev/sdb1", "--yes"}, 1, "/dev/sdb1 is not a listed USB volume"},
        {{"sdb1"}, 2, "would erase sdb1 [1.1 GB] NO NAME <USB Reader> at "},
    };
    for (const auto& c : cases) {
        const ZelvoCliRun run = runFormat(c.arguments);
        EXPECT_EQ(run.exitCode, c.exitCode) << c.arguments.join(' ').toStdString();
        EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
        EXPECT_EQ(run.out, "");
    }
    // The image starts as blank zeros that minfo cannot read, so finding a FAT here would mean
    // that one of the refused runs had erased it.
    EXPECT_FALSE(imageHoldsFat(m_cards.imageOf("sdb1"))) << "nothing was erased";
    EXPECT_EQ(folderNames(m_cards.folderOf("sdb1")), "DCIM,config.bin");
}

TEST_F(CliFormat, FormatsTheCardWithYesPrintingEachStep)
{
    const ZelvoCliRun run = runFormat({"sdb1", "--yes"});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.out, "Formatting...\nunmount disk...\nformatting...\ntry mount...\nFormat completed!\n"
                       "Disk searching...\nFormat completed\n[1.1 GB] ZELVO <USB Reader>\n");
    // Quiet: the command's diagnostic lines (its command lines, their error records) stay in their
    // logging category.
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(fatLayoutOf(m_cards.imageOf("sdb1")).label, "ZELVO");
    // DCIM disappears with the erase, while config.bin must come back with its 500 bytes; the
    // temporary folder must then be empty, as the backup is kept only on failure.
    EXPECT_EQ(folderNames(m_cards.folderOf("sdb1")), "config.bin");
    EXPECT_EQ(fileBytes(m_cards.folderOf("sdb1") + "/config.bin"), QByteArray(500, 'b'));
    EXPECT_EQ(folderNames(m_temporary.path()), "");
}

// With the category turned on, the erase's command line and its empty error record are written.
TEST_F(CliFormat, TheCommandsCategoryShowsTheCommandLines)
{
    const ZelvoCliRun run = runFormat({"sdb1", "--yes"}, "zelvo.commands.info=true");
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_NE(run.err.find("zelvo.commands: "), std::string::npos) << run.err;
    EXPECT_NE(run.err.find("mkfs.fat"), std::string::npos) << run.err;
    EXPECT_NE(run.err.find("zelvo.commands: ERROR={}"), std::string::npos) << run.err;
}

TEST_F(CliFormat, FailureExitsWithOneNamingTheReasonAndTheKeptBackup)
{
    const ZelvoCliRun run = runFormat({"sdc1", "--yes"});
    EXPECT_EQ(run.exitCode, 1);
    // The mount step and both completion lines are absent, yet the disk search still runs after a
    // failed erase.
    EXPECT_EQ(run.out, "Formatting...\nunmount disk...\nformatting...\nDisk searching...\n");
    EXPECT_NE(run.err.find("zelvo: The card could not be formatted.\n[1.1 GB] NO NAME <USB Reader>\nError:"),
              std::string::npos)
        << run.err;
    EXPECT_NE(run.err.find("A copy of config.bin is kept in " + m_temporary.path().toStdString() + "/zelvo-config-"),
              std::string::npos)
        << run.err;
    EXPECT_EQ(folderNames(m_cards.folderOf("sdc1")), "DCIM,config.bin");
}

// A FIFO named as a card's image: refused at once with the reason (before, `zelvo format` waited
// in open() for good, and left the backup of config.bin behind without naming it).
TEST_F(CliFormat, AnImageThatIsAFifoIsRefusedBeforeAnythingIsTouched)
{
    const ZelvoCliRun run = runFormat({"sdd1", "--yes"});
    EXPECT_EQ(run.exitCode, 1);
    // Stopping after the first line shows that the refusal comes before the unmount step.
    EXPECT_EQ(run.out, "Formatting...\n");
    EXPECT_NE(run.err.find("sdd1.fifo cannot be used: not a regular file but a FIFO"), std::string::npos) << run.err;
    EXPECT_EQ(run.err.find("config.bin is kept"), std::string::npos) << run.err;
    EXPECT_EQ(folderNames(m_temporary.path()), "") << "no backup was made";
    EXPECT_EQ(folderNames(m_cards.folderOf("sdd1")), "DCIM,config.bin");
}

} // namespace
