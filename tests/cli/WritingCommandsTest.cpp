// Every command that writes a file, under the same faults: each must refuse, keep or write alike,
// and say why in one line that starts with "zelvo:" and names the file.
#include "OddTargets.h"
#include "ZelvoCli.h"

#include "settings/ZLVSettingFile.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <sys/stat.h>
#include <unistd.h>

namespace {

// A row of the table that the tests loop over. A new writing command gets the same checks once it
// has a function that builds its arguments and a row in kWritingCommands.
struct WritingCommand {
    const char* name;
    bool readsTheTarget; // set and apply edit the settings file that is there
    // One signature for all, so that the loops can call any row; only the export uses the records
    // path.
    QStringList (*arguments)(const QString& target, const QString& records);
};

QStringList timeset(const QString& target, const QString&)
{
    return {"timeset", target, "--at", "2024/03/07 15:04:09"};
}

QStringList configDefault(const QString& target, const QString&)
{
    return {"config", "default", target};
}

// The hue differs from the 4 that writeSettings stores, so a successful run must change the file.
QStringList configSet(const QString& target, const QString&)
{
    return {"config", "set", target, "vid_hue=3"};
}

QStringList configApply(const QString& target, const QString&)
{
    return {"config", "apply", target, "video", "wdr=0"};
}

// The one command whose target is not its operand: it reads the records file and writes to what
// follows -o.
QStringList recordsExport(const QString& target, const QString& records)
{
    return {"records", records, "-o", target};
}

const WritingCommand kWritingCommands[] = {
    {"timeset", false, timeset},
    {"config default", false, configDefault},
    {"config set", true, configSet},
    {"config apply", true, configApply},
    {"records -o", false, recordsExport},
};

// The reason of a refusal that set and apply give before the writer is reached.
const char kNotASettingsFile[] = "not a readable settings file";

// The common form of a refusal: exit code 1 and a single line that holds the path as it was given
// and the expected reason. The last argument only labels a failure.
void expectOneLineNaming(const ZelvoCliRun& run, const std::string& path, const std::string& reason,
                         const std::string& what)
{
    EXPECT_EQ(run.exitCode, 1) << what << ": " << run.err;
    EXPECT_EQ(run.err.rfind("zelvo: ", 0), 0u) << what << ": " << run.err;
    // The first newline must be the last character. On empty text both sides are npos and agree;
    // the prefix check above is what catches a silent failure.
    EXPECT_EQ(run.err.find('\n'), run.err.size() - 1) << what << ": not one line: " << run.err;
    EXPECT_NE(run.err.find(path), std::string::npos) << what << ": the file is not named: " << run.err;
    EXPECT_NE(run.err.find(reason), std::string::npos) << what << ": expected \"" << reason << "\": " << run.err;
}

// A drive-record file of three empty records, for `records` to export.
void writeDriveRecords(const std::string& path)
{
    // 12 leading bytes and three records of 40 give 132 bytes, all zero but the first, which holds
    // the number of records.
    std::string bytes(12 + 3 * 40, '\0');
    bytes[0] = 3;
    writePlain(path, bytes);
}

// A settings file that every command changes: none of them writes this hue.
void writeSettings(const std::string& path)
{
    // The defaults go in first and the seal comes last, with the hue changed in between, so that
    // what is sealed is what gets written.
    _FILEDATA record;
    fillDefaultFileData(record);
    record.vid_hue = 4;
    sealFileData(record);
    ASSERT_EQ(writeSettingFile(record, path), std::nullopt);
}

// Each test gets a fresh folder that is removed with it. The records file lies in that same
// folder, so it shows up in its listings.
class WritingCommands : public ::testing::Test {
protected:
    QTemporaryDir dir;
    QString records;

    void SetUp() override
    {
        records = dir.filePath("trip.drv");
        writeDriveRecords(records.toStdString());
    }

    std::string path(const char* name) const { return dir.filePath(name).toStdString(); }
};

TEST_F(WritingCommands, RefuseEveryTargetThatIsNotARegularFile)
{
    for (const OddNode& node : kOddNodes) {
        const std::string target = path(node.name);
        const std::string why = makeNode(node.kind, target);
        // A node that cannot be made here, for instance for lack of rights, costs only its own
        // row; GTEST_SKIP would end the test for the remaining ones too.
        if (!why.empty()) {
            std::cout << "[ SKIPPED ROW ] " << node.name << ": " << why << '\n';
            continue;
        }
        const std::string link = target + "-link";
        ASSERT_EQ(::symlink(target.c_str(), link.c_str()), 0);
        const struct stat before = linkStatus(target);
        // Taken anew for each node, after its link is made, because the nodes of earlier rows stay
        // in the folder.
        const std::vector<std::string> entries = entriesOf(dir.path().toStdString());
        for (const WritingCommand& command : kWritingCommands) {
            // Each command meets the node directly and through a link, and must name the path it
            // was given, not the one the link leads to.
            for (const std::string& named : {target, link}) {
                const std::string what = std::string(command.name) + " onto " + named;
                const ZelvoCliRun run = runZelvo(command.arguments(QString::fromStdString(named), records));
                // Set and apply fail while reading the target, so their reason is the same for
                // each kind of node; the others get as far as the writer, which names the kind.
                expectOneLineNaming(run, named, command.readsTheTarget ? kNotASettingsFile : node.reason, what);
                const struct stat after = linkStatus(target);
                // Same type and same inode: the node was not replaced by a regular file. The
                // listing then shows that no temporary file was left beside it.
                EXPECT_EQ(after.st_mode & S_IFMT, before.st_mode & S_IFMT) << what;
                EXPECT_EQ(after.st_ino, before.st_ino) << what;
                EXPECT_EQ(entriesOf(dir.path().toStdString()), entries) << what;
            }
        }
    }
}

// The link stays a link in its folder; the settings file it leads to is replaced in its own.
TEST_F(WritingCommands, WriteThroughALinkAndKeepIt)
{
    // Two folders, so that a stray file shows on whichever side it was made.
    QDir(dir.path()).mkpath("card");
    QDir(dir.path()).mkpath("links");
    const std::string file = path("card/config.bin");
    const std::string link = path("links/config.bin");
    // A relative link is resolved from the folder that holds it, links, and not from the working
    // directory of the tool.
    ASSERT_EQ(::symlink("../card/config.bin", link.c_str()), 0);
    for (const WritingCommand& command : kWritingCommands) {
        // Written again for each command: set and apply need a settings file to read, whatever the
        // command before left there, and the comparison below needs the known hue.
        writeSettings(file);
        const std::string before = contentOf(file);
        const ZelvoCliRun run = runZelvo(command.arguments(QString::fromStdString(link), records));
        EXPECT_EQ(run.exitCode, 0) << command.name << ": " << run.err;
        EXPECT_TRUE(S_ISLNK(linkStatus(link).st_mode)) << command.name << " replaced the link";
        EXPECT_NE(contentOf(file), before) << command.name << " left the linked file as it was";
        EXPECT_EQ(entriesOf(path("card")), (std::vector<std::string>{"config.bin"})) << command.name;
        EXPECT_EQ(entriesOf(path("links")), (std::vector<std::string>{"config.bin"})) << command.name;
    }
}

// Root rewriting a user's file must not take it from the user.
TEST_F(WritingCommands, KeepTheOwnerGroupAndModeOfTheFile)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "giving a file to another user needs root";
    const std::string file = path("config.bin");
    for (const WritingCommand& command : kWritingCommands) {
        writeSettings(file);
        // Owner and mode are set again for every command, so that one that loses them does not
        // spoil the next check.
        ASSERT_EQ(::chown(file.c_str(), kNobodyId, kNobodyId), 0);
        ASSERT_EQ(::chmod(file.c_str(), 0640), 0);
        const ZelvoCliRun run = runZelvo(command.arguments(QString::fromStdString(file), records));
        EXPECT_EQ(run.exitCode, 0) << command.name << ": " << run.err;
        const struct stat after = linkStatus(file);
        EXPECT_EQ(after.st_uid, kNobodyId) << command.name;
        EXPECT_EQ(after.st_gid, kNobodyId) << command.name;
        // The mask drops the file type and keeps the permission bits along with set-user-ID,
        // set-group-ID and sticky.
        EXPECT_EQ(after.st_mode & 07777, 0640u) << command.name;
    }
}

TEST_F(WritingCommands, NewFilesFollowTheUmask)
{
    // A new file starts from 0666 and loses the bits of the umask: 022 leaves 0644, and 077 leaves
    // 0600.
    const struct {
        mode_t umask;
        mode_t mode;
    } cases[] = {{077, 0600}, {022, 0644}};
    for (const auto& c : cases) {
        for (const WritingCommand& command : kWritingCommands) {
            // Set and apply cannot create a file, since they edit one that is there.
            if (command.readsTheTarget)
                continue;
            // The file of the previous command must go first, or this one would replace it and
            // keep its mode instead of making a new file.
            const std::string file = path("new.out");
            ::unlink(file.c_str());
            // The umask belongs to the whole process and is inherited by the tool. It is put back
            // right after the run, before any check, so that later files and tests are not
            // affected.
            const mode_t previous = ::umask(c.umask);
            const ZelvoCliRun run = runZelvo(command.arguments(QString::fromStdString(file), records));
            ::umask(previous);
            EXPECT_EQ(run.exitCode, 0) << command.name << ": " << run.err;
            EXPECT_EQ(linkStatus(file).st_mode & 07777, c.mode)
                << command.name << " under umask " << std::oct << c.umask;
        }
    }
}

// As a plain user: a file the user may not write is refused by every command alike, and so is a
// file of another user that a replacement would take from its owner; the user's own file is written.
TEST_F(WritingCommands, AnUnprivilegedUserIsRefusedAlikeWithTheReason)
{
    const std::string why = whyNoUnprivilegedRun();
    if (!why.empty())
        GTEST_SKIP() << why;
    // A folder owned by the plain user, where that user may create and rename files. A refusal
    // therefore comes from the state of the file and not from its folder.
    QTemporaryDir home;
    const std::string base = home.path().toStdString();
    ASSERT_EQ(::chown(base.c_str(), kNobodyId, kNobodyId), 0);
    const QString trip = home.filePath("trip.drv");
    writeDriveRecords(trip.toStdString());
    // The folder would allow a replacement in each row. The read-only file must be refused all the
    // same, and the file with mode 0666 can be written by anyone, but a replacement would belong
    // to the user running the tool.
    const struct {
        const char* name;
        uid_t owner;
        mode_t mode;
        const char* reason; // empty: written
    } cases[] = {
        {"the user's own file", kNobodyId, 0644, ""},
        {"a read-only file of the user", kNobodyId, 0444, "Permission denied"},
        {"another user's file open to all", 0, 0666, "cannot keep its owner"},
    };
    const std::string file = base + "/config.bin";
    for (const auto& c : cases) {
        for (const WritingCommand& command : kWritingCommands) {
            const std::string what = std::string(command.name) + ", " + c.name;
            writeSettings(file);
            ASSERT_EQ(::chown(file.c_str(), c.owner, c.owner), 0);
            ASSERT_EQ(::chmod(file.c_str(), c.mode), 0);
            const std::string before = contentOf(file);
            const ZelvoCliRun run = runZelvoAsNobody(command.arguments(QString::fromStdString(file), trip));
            // The row without a reason is the one that must succeed; the checks below hold for
            // refusals only.
            if (*c.reason == '\0') {
                EXPECT_EQ(run.exitCode, 0) << what << ": " << run.err;
                continue;
            }
            expectOneLineNaming(run, file, c.reason, what);
            EXPECT_EQ(contentOf(file), before) << what;
            EXPECT_EQ(linkStatus(file).st_uid, c.owner) << what;
            // Only the target and the records file may be there, so a temporary file left by a
            // refused command fails here.
            EXPECT_EQ(entriesOf(base), (std::vector<std::string>{"config.bin", "trip.drv"})) << what;
        }
    }
}

// A file that exists but cannot be written is never reported as missing, as root or as a plain user.
TEST_F(WritingCommands, AKernelFileGivesTheRealReason)
{
    // This file exists, but /proc lets nobody create a file beside it, so it cannot be replaced.
    const std::string file = "/proc/version";
    const bool root = ::geteuid() == 0;
    const bool canDrop = whyNoUnprivilegedRun().empty();
    // QTemporaryDir makes its folder with mode 0700. Without this, the export run as the plain
    // user would fail on reading its records and not on the target.
    ASSERT_EQ(::chmod(dir.path().toStdString().c_str(), 0755), 0); // the plain user reads the records
    for (const WritingCommand& command : kWritingCommands) {
        if (command.readsTheTarget)
            continue;
        const QStringList arguments = command.arguments(QString::fromStdString(file), records);
        // Root passes the permission check on the file and fails only when a new one is to be made
        // in its folder; a plain user is already stopped by the file's mode.
        const char* reason = root ? "its folder does not take new files" : "Permission denied";
        expectOneLineNaming(runZelvo(arguments), file, reason, command.name);
        if (canDrop)
            expectOneLineNaming(runZelvoAsNobody(arguments), file, "Permission denied",
                                std::string(command.name) + " as a plain user");
    }
}

} // namespace
