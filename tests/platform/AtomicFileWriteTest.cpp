// Writing files on a full disk: a small tmpfs filled to the last byte stands in for a full card.
// Every writer must report the failure and leave the old file exactly as it was, with no
// temporary file left behind.
#include "platform/AtomicFileWrite.h"

#include "ZelvoCli.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

const std::string kOldContent = "what the card held before\n";

class FullDisk : public ::testing::Test {
protected:
    QTemporaryDir root;
    std::string disk;

    void SetUp() override
    {
        disk = root.filePath("disk").toStdString();
        QDir().mkpath(QString::fromStdString(disk));
        if (::mount("tmpfs", disk.c_str(), "tmpfs", 0, "size=16k,mode=0755") != 0)
            GTEST_SKIP() << "cannot mount a small tmpfs here (" << std::strerror(errno)
                         << "); a full disk needs root";
        mounted = true;
        writePlain(path("old.txt"), kOldContent);
        fillToTheLastByte();
    }

    void TearDown() override
    {
        if (mounted)
            ::umount2(disk.c_str(), MNT_DETACH);
    }

    std::string path(const std::string& name) const { return disk + "/" + name; }

    static void writePlain(const std::string& file, const std::string& content)
    {
        std::ofstream out(file, std::ios::binary);
        out << content;
    }

    static std::string contentOf(const std::string& file)
    {
        std::ifstream in(file, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

    // Only the old file and the filler may remain: no temporary file.
    QStringList entries() const
    {
        return QDir(QString::fromStdString(disk)).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot,
                                                            QDir::Name);
    }

private:
    bool mounted = false;

    void fillToTheLastByte()
    {
        std::ofstream filler(path("filler"), std::ios::binary);
        const std::string block(1024, 'x');
        for (int i = 0; i < 64 && filler.write(block.data(), block.size()); ++i)
            filler.flush();
    }
};

TEST_F(FullDisk, AnAtomicWriteFailsAndKeepsTheOldFile)
{
    for (const std::size_t size : {19u, 500u, 4096u, 70000u}) {
        const std::string error = writeFileAtomically(path("old.txt"), std::string(size, 'n'));
        EXPECT_FALSE(error.empty()) << size << " bytes reported as written";
        EXPECT_EQ(contentOf(path("old.txt")), kOldContent) << size;
    }
    EXPECT_EQ(entries(), (QStringList{"filler", "old.txt"}));
}

TEST_F(FullDisk, CommandsThatWriteExitWithAReasonAndKeepTheOldFile)
{
    const struct {
        const char* name;
        QStringList arguments;
    } commands[] = {
        {"timeset", {"timeset", QString::fromStdString(path("old.txt"))}},
        {"config default", {"config", "default", QString::fromStdString(path("old.txt"))}},
    };
    for (const auto& command : commands) {
        const ZelvoCliRun run = runZelvo(command.arguments);
        EXPECT_EQ(run.exitCode, 1) << command.name << " reported success on a full disk";
        EXPECT_FALSE(run.err.empty()) << command.name;
        EXPECT_EQ(contentOf(path("old.txt")), kOldContent) << command.name;
    }
    EXPECT_EQ(entries(), (QStringList{"filler", "old.txt"}));
}

TEST(AtomicFileWrite, ReplacesTheFileWholeAndKeepsItsMode)
{
    QTemporaryDir root;
    const std::string file = root.filePath("target").toStdString();
    std::ofstream(file) << "old";
    ASSERT_EQ(::chmod(file.c_str(), 0600), 0);
    const std::string bytes(70000, 'b');
    EXPECT_EQ(writeFileAtomically(file, bytes), "");
    std::ifstream in(file, std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), bytes);
    struct stat status {};
    ASSERT_EQ(::stat(file.c_str(), &status), 0);
    EXPECT_EQ(status.st_mode & 07777, 0600u);
    EXPECT_EQ(QDir(root.path()).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot), QStringList{"target"});
}

} // namespace
