// The one writer behind every file replacement, under the faults a card or a user's folder can
// hold: a full disk (a small tmpfs filled to the last byte), nodes that are not files, links, modes
// and owners, and temporary files that a killed writer left behind.
#include "platform/AtomicFileWrite.h"

#include "OddTargets.h"
#include "QtTextPrinting.h"
#include "ZelvoCli.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <sys/file.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// These 26 bytes are compared whole after each failed write, so a shortened or partly overwritten
// file fails as well.
const std::string kOldContent = "what the card held before\n";

// A drive-record file of `count` empty records: enough for `records` to export.
void writeDriveRecords(const std::string& path, std::uint32_t count)
{
    // The file is 12 bytes followed by 40 for each record, all zero at first: 52 bytes for one
    // record, 16012 for 400.
    std::string bytes(12 + std::size_t(count) * 40, '\0');
    // The count goes into the first four bytes, lowest byte first. 400 is 0x190, so they become 90
    // 01 00 00.
    for (int i = 0; i < 4; ++i)
        bytes[std::size_t(i)] = char((count >> (8 * i)) & 0xFF);
    writePlain(path, bytes);
}

// SetUp() mounts the disk, stores the old file and then uses up the remaining space, in that
// order. TearDown() unmounts before the members are destroyed, so the temporary folder is deleted
// without a disk still mounted inside it.
class FullDisk : public ::testing::Test {
protected:
    QTemporaryDir root;
    std::string disk;

    void SetUp() override
    {
        disk = root.filePath("disk").toStdString();
        QDir().mkpath(QString::fromStdString(disk));
        // Mounting needs privileges. Without them the skip leaves SetUp() at once and the test
        // body does not run.
        if (::mount("tmpfs", disk.c_str(), "tmpfs", 0, "size=16k,mode=0755") != 0)
            GTEST_SKIP() << "cannot mount a small tmpfs here (" << std::strerror(errno)
                         << "); a full disk needs root";
        mounted = true;
        // Must come before the filler, or there would be no room for it.
        writePlain(path("old.txt"), kOldContent);
        fillToTheLastByte();
    }

    void TearDown() override
    {
        // GoogleTest calls TearDown() after a skipped SetUp() too, hence the flag. MNT_DETACH
        // takes the disk out of the folder tree even if something still has it open.
        if (mounted)
            ::umount2(disk.c_str(), MNT_DETACH);
    }

    std::string path(const std::string& name) const { return disk + "/" + name; }

    // Only the old file and the filler may remain: no temporary file.
    QStringList entries() const
    {
        // Hidden entries are listed because the writer's temporary names begin with a dot. Sorting
        // by name fixes the order the tests compare with.
        return QDir(QString::fromStdString(disk)).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot,
                                                            QDir::Name);
    }

private:
    // Set only once the mount has succeeded, so nothing is unmounted that was never mounted.
    bool mounted = false;

    void fillToTheLastByte()
    {
        // Flushing after each block sends it to the disk, so a full disk shows up in the stream
        // and the next write() ends the loop. The 64 blocks of 1 KiB are four times the size of
        // the disk; the limit only keeps the loop finite.
        std::ofstream filler(path("filler"), std::ios::binary);
        const std::string block(1024, 'x');
        for (int i = 0; i < 64 && filler.write(block.data(), block.size()); ++i)
            filler.flush();
    }
};

TEST_F(FullDisk, AnAtomicWriteFailsAndKeepsTheOldFile)
{
    // 19 bytes are fewer than the 26 they would replace and would fit if written in place. That
    // they fail shows that the writer needs room for a second file before it touches the first.
    // 70000 bytes exceed the whole 16 KiB disk.
    for (const std::size_t size : {19u, 500u, 4096u, 70000u}) {
        const std::string error = writeFileAtomically(path("old.txt"), std::string(size, 'n'));
        EXPECT_FALSE(error.empty()) << size << " bytes reported as written";
        EXPECT_EQ(contentOf(path("old.txt")), kOldContent) << size;
    }
    EXPECT_EQ(entries(), (QStringList{"filler", "old.txt"}));
}

TEST_F(FullDisk, CommandsThatWriteExitWithAReasonAndKeepTheOldFile)
{
    // The input files lie beside the mounted disk, not on it, because nothing more fits there.
    const QString small = root.filePath("small.drv");
    const QString large = root.filePath("large.drv");
    writeDriveRecords(small.toStdString(), 1);
    writeDriveRecords(large.toStdString(), 400);
    const QString old = QString::fromStdString(path("old.txt"));
    const struct {
        const char* name;
        QStringList arguments;
    } commands[] = {
        {"timeset", {"timeset", old}},
        {"config default", {"config", "default", old}},
        {"records of one record", {"records", small, "-o", old}},
        {"records larger than the disk", {"records", large, "-o", old}},
    };
    for (const auto& command : commands) {
        const ZelvoCliRun run = runZelvo(command.arguments);
        EXPECT_EQ(run.exitCode, 1) << command.name << " reported success on a full disk";
        // The reason is the system's text for ENOSPC. Asking for it shows that the command failed
        // for lack of space and not over its arguments or input.
        EXPECT_NE(run.err.find("No space left on device"), std::string::npos) << command.name << ": " << run.err;
        EXPECT_EQ(contentOf(path("old.txt")), kOldContent) << command.name;
    }
    EXPECT_EQ(entries(), (QStringList{"filler", "old.txt"}));
}

TEST(AtomicFileWrite, ReplacesTheFileWholeAndKeepsItsMode)
{
    QTemporaryDir root;
    const std::string file = root.filePath("target").toStdString();
    std::ofstream(file) << "old";
    // 0600 differs from the 0644 a new file gets under the common umask 022, so a mode that was
    // not carried over is noticed.
    ASSERT_EQ(::chmod(file.c_str(), 0600), 0);
    const std::string bytes(70000, 'b');
    EXPECT_EQ(writeFileAtomically(file, bytes), "");
    std::ifstream in(file, std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), bytes);
    struct stat status {};
    ASSERT_EQ(::stat(file.c_str(), &status), 0);
    // The mask keeps the permission and set-id bits and drops the file type that st_mode also
    // holds.
    EXPECT_EQ(status.st_mode & 07777, 0600u);
    EXPECT_EQ(QDir(root.path()).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot), QStringList{"target"});
}

// A writer must never turn a device, a pipe, a socket or a folder into a regular file, whether it
// is named directly or reached through a link.
TEST(AtomicFileWrite, RefusesEveryTargetThatIsNotARegularFile)
{
    for (const OddNode& node : kOddNodes) {
        QTemporaryDir root;
        const std::string target = root.filePath(node.name).toStdString();
        // An empty answer means the node was made. Otherwise it says why this system could not
        // make it, and the row is skipped rather than failed.
        const std::string why = makeNode(node.kind, target);
        if (!why.empty()) {
            std::cout << "[ SKIPPED ROW ] " << node.name << ": " << why << '\n';
            continue;
        }
        const std::string link = root.filePath("link").toStdString();
        // The link holds a bare name, which is resolved in the link's own folder.
        ASSERT_EQ(::symlink(node.name, link.c_str()), 0);
        const struct stat before = linkStatus(target);
        // Listed after the link is made, so the list is the same for both rounds below and a
        // leftover temporary file stands out.
        const std::vector<std::string> entries = entriesOf(root.path().toStdString());
        for (const std::string& named : {target, link}) {
            EXPECT_EQ(writeFileAtomically(named, "replacement"), node.reason) << named;
            const struct stat after = linkStatus(target);
            EXPECT_EQ(after.st_mode & S_IFMT, before.st_mode & S_IFMT) << named;
            // The type alone would not notice a node that was deleted and made again; the inode
            // number ties the result to the same node.
            EXPECT_EQ(after.st_ino, before.st_ino) << named;
            EXPECT_EQ(entriesOf(root.path().toStdString()), entries) << named;
        }
    }
}

// The link stays a link; the file it leads to gets the bytes, replaced in its own folder.
TEST(AtomicFileWrite, WritesThroughLinksToTheFileTheyLeadTo)
{
    const struct {
        const char* name;
        std::vector<std::pair<const char*, const char*>> links; // name in "links", what it holds
        const char* written;                                   // the file in "files" that gets the bytes
        // Says whether the written file was there before, which decides the listing expected in
        // "files".
        bool existed;
    } cases[] = {
        {"relative link from another folder", {{"link", "../files/real"}}, "real", true},
        {"absolute link", {{"link", "@/files/real"}}, "real", true},
        {"chain of links", {{"link", "second"}, {"second", "../files/real"}}, "real", true},
        {"link to a file not there yet", {{"link", "../files/new"}}, "new", false},
    };
    for (const auto& c : cases) {
        QTemporaryDir root;
        const std::string base = root.path().toStdString();
        QDir(root.path()).mkpath("files");
        QDir(root.path()).mkpath("links");
        // Made in each case, so the row that creates "new" also shows that its neighbour stays.
        writePlain(base + "/files/real", kOldContent);
        for (const auto& [name, holds] : c.links) {
            // A leading @ stands for the temporary folder, whose path is known only at run time:
            // "@/files/real" becomes the base path followed by "/files/real". Other texts go into
            // the link unchanged.
            const std::string held = holds[0] == '@' ? base + (holds + 1) : holds;
            ASSERT_EQ(::symlink(held.c_str(), (base + "/links/" + name).c_str()), 0) << c.name;
        }
        const std::vector<std::string> links = entriesOf(base + "/links");

        EXPECT_EQ(writeFileAtomically(base + "/links/link", "new bytes"), "") << c.name;
        EXPECT_EQ(contentOf(base + "/files/" + c.written), "new bytes") << c.name;
        EXPECT_TRUE(S_ISLNK(linkStatus(base + "/links/link").st_mode)) << c.name;
        EXPECT_EQ(entriesOf(base + "/links"), links) << c.name << ": the links changed";
        const std::vector<std::string> files = c.existed ? std::vector<std::string>{"real"}
                                                          : std::vector<std::string>{"new", "real"};
        // A temporary file left next to the target would show here, and one left next to the link
        // in the listing above.
        EXPECT_EQ(entriesOf(base + "/files"), files) << c.name;
    }
}

TEST(AtomicFileWrite, RefusesALinkLoopAndKeepsTheFolderAsItWas)
{
    QTemporaryDir root;
    const std::string loop = root.filePath("loop").toStdString();
    // A link that names itself can never be resolved, and the system reports ELOOP for it.
    ASSERT_EQ(::symlink("loop", loop.c_str()), 0);
    EXPECT_EQ(writeFileAtomically(loop, "bytes"), std::strerror(ELOOP));
    EXPECT_EQ(entriesOf(root.path().toStdString()), (std::vector<std::string>{"loop"}));
}

// Modes with the set-user and set-group bits and a file of another owner show the order that
// matters: a change of owner clears those bits, so the mode must be set after it.
TEST(AtomicFileWrite, AReplacedFileKeepsItsModeOwnerAndGroup)
{
    const bool root = ::geteuid() == 0;
    const struct {
        mode_t mode;
        bool ofAnotherUser; // needs root to set up and to keep
    } cases[] = {
        {0640, false}, {0755, false}, {02750, false}, {0640, true}, {04755, true}, {0444, true},
    };
    for (const auto& c : cases) {
        if (c.ofAnotherUser && !root) {
            std::cout << "[ SKIPPED ROW ] mode " << std::oct << c.mode << std::dec
                      << ": a file of another user needs root\n";
            continue;
        }
        QTemporaryDir folder;
        const std::string file = folder.filePath("target").toStdString();
        writePlain(file, kOldContent);
        if (c.ofAnotherUser) {
            // Must come before the chmod below, since changing the owner clears the set-user and
            // set-group bits and 04755 would turn into 0755.
            ASSERT_EQ(::chown(file.c_str(), kNobodyId, kNobodyId), 0);
        }
        ASSERT_EQ(::chmod(file.c_str(), c.mode), 0);
        // Owner and group are compared with what the file had, so the rows also work for an
        // ordinary user.
        const struct stat before = linkStatus(file);

        const std::string bytes(70000, 'b');
        ASSERT_EQ(writeFileAtomically(file, bytes), "") << std::oct << c.mode;
        EXPECT_EQ(contentOf(file), bytes);
        const struct stat after = linkStatus(file);
        EXPECT_EQ(after.st_mode & 07777, c.mode) << std::oct << c.mode;
        EXPECT_EQ(after.st_uid, before.st_uid) << std::oct << c.mode;
        EXPECT_EQ(after.st_gid, before.st_gid) << std::oct << c.mode;
        EXPECT_EQ(entriesOf(folder.path().toStdString()), (std::vector<std::string>{"target"}));
    }
}

TEST(AtomicFileWrite, ANewFileFollowsTheUmask)
{
    const struct {
        // The expected mode is 0666 without the bits of the umask: 0666 less 027 gives 0640.
        mode_t umask;
        mode_t mode;
    } cases[] = {{022, 0644}, {077, 0600}, {002, 0664}, {027, 0640}};
    for (const auto& c : cases) {
        QTemporaryDir folder;
        const std::string file = folder.filePath("new").toStdString();
        const mode_t previous = ::umask(c.umask);
        const std::string error = writeFileAtomically(file, "bytes");
        ::umask(previous);
        // The umask belongs to the whole process, so it is put back before this check, which may
        // leave the test early.
        ASSERT_EQ(error, "");
        EXPECT_EQ(linkStatus(file).st_mode & 07777, c.mode) << "umask " << std::oct << c.umask;
    }
}

// The next write of a target removes what a killed writer of that target left, and nothing else:
// only the exact hidden name the writer makes, a regular file of this user.
TEST(AtomicFileWriteLeftovers, OnlyTemporaryFilesOfThisTargetAndOfThisUserAreRemoved)
{
    enum Made { File, Folder, Link, FileOfAnotherUser };
    // The suffix must be exactly six letters or digits. The rows that stay miss by one thing each:
    // five or seven characters, a dash or a dot among them, another target's name, no leading dot,
    // or the right name on something that is not a regular file of this user.
    const struct {
        const char* name;
        Made made;
        bool removed;
    } entries[] = {
        {".config.bin.AbC123", File, true},
        {".config.bin.9zZ0aA", File, true},
        {".config.bin.AbC12", File, false},
        {".config.bin.AbC1234", File, false},
        {".config.bin.AbC-12", File, false},
        {".config.bin.AbC12.", File, false},
        {".other.bin.AbC123", File, false},
        {"config.bin.AbC123", File, false},
        {".config.bin.Fld123", Folder, false},
        {".config.bin.Lnk123", Link, false},
        {".config.bin.Own123", FileOfAnotherUser, false},
    };
    QTemporaryDir folder;
    const std::string base = folder.path().toStdString();
    writePlain(base + "/linked", "linked");
    // Both are there whatever the rows do: the target that is about to be written and the file the
    // link row points to.
    std::vector<std::string> kept{"config.bin", "linked"};
    for (const auto& entry : entries) {
        const std::string path = base + "/" + entry.name;
        if (entry.made == Folder)
            ASSERT_EQ(::mkdir(path.c_str(), 0700), 0);
        else if (entry.made == Link)
            ASSERT_EQ(::symlink("linked", path.c_str()), 0);
        else
            writePlain(path, "partial");
        // Without root the file would still belong to this user and would rightly be removed, so
        // the row is taken out of the folder and out of the expected list.
        if (entry.made == FileOfAnotherUser && (::geteuid() != 0 || ::chown(path.c_str(), kNobodyId, kNobodyId) != 0)) {
            std::cout << "[ SKIPPED ROW ] " << entry.name << ": a file of another user needs root\n";
            ::unlink(path.c_str());
            continue;
        }
        if (!entry.removed)
            kept.push_back(entry.name);
    }
    // The names were gathered in table order, while the comparison below goes position by
    // position.
    std::sort(kept.begin(), kept.end());
    ASSERT_EQ(writeFileAtomically(base + "/config.bin", "settings"), "");
    EXPECT_EQ(entriesOf(base), kept);
    // A cleaner that followed the link would have harmed this file instead.
    EXPECT_EQ(contentOf(base + "/linked"), "linked");
}

// A writer holds its temporary file locked for its whole life: the cleaner of another write leaves
// it alone while that writer runs, and removes it once the writer was killed.
TEST(AtomicFileWriteLeftovers, AHeldTemporaryFileStaysUntilItsWriterIsKilled)
{
    QTemporaryDir folder;
    const std::string base = folder.path().toStdString();
    const std::string target = base + "/config.bin";
    const std::string held = base + "/.config.bin.Held01";
    // The child reports through this pipe once it holds the lock. Without it the parent might
    // write before the file is there and locked.
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    const pid_t writer = ::fork();
    ASSERT_GE(writer, 0);
    if (writer == 0) {
        const int fd = ::open(held.c_str(), O_WRONLY | O_CREAT | O_EXCL, 0600);
        // 'y' only if the file was created, locked and partly filled; any failure on the way gives
        // 'n'.
        const char state = fd >= 0 && ::flock(fd, LOCK_EX) == 0 && ::write(fd, "part", 4) == 4 ? 'y' : 'n';
        if (::write(ready[1], &state, 1) != 1)
            ::_exit(1);
        // The child must not return into the test program. It sleeps with the file open, which
        // keeps the lock, until the parent kills it.
        for (;;)
            ::pause();
    }
    ::close(ready[1]);
    char state = 0;
    // Blocks until the child reports. The parent has closed its own writing end, so if the child
    // dies first the read returns 0 and the test fails instead of hanging.
    ASSERT_EQ(::read(ready[0], &state, 1), 1);
    ::close(ready[0]);
    ASSERT_EQ(state, 'y');

    EXPECT_EQ(writeFileAtomically(target, "first"), "");
    EXPECT_EQ(entriesOf(base), (std::vector<std::string>{".config.bin.Held01", "config.bin"}))
        << "the file of a running writer was taken";

    ::kill(writer, SIGKILL);
    ::waitpid(writer, nullptr, 0);
    // The child has been waited for, so its descriptor is closed and its lock gone. This write can
    // tell the leftover from a file in use.
    EXPECT_EQ(writeFileAtomically(target, "second"), "");
    EXPECT_EQ(entriesOf(base), (std::vector<std::string>{"config.bin"}));
    EXPECT_EQ(contentOf(target), "second");
}

} // namespace
