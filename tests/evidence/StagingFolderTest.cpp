// The folder an export works in: a crash or a power cut during an export leaves it behind, hidden;
// the next export into the same parent removes it by the rules the settings writer's cleaner
// follows (our name, our user, no export holding it), and nothing else.

#include "evidence/StagingFolder.h"

#include "OddTargets.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>

#include <algorithm>
#include <csignal>
#include <iostream>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

void makeFolderWithClip(const std::string& path)
{
    ASSERT_EQ(::mkdir(path.c_str(), 0700), 0) << path;
    writePlain(path + "/front.mp4", "half a clip");
}

TEST(StagingFolder, TheNextExportRemovesOnlyWhatAnEndedExportLeft)
{
    enum Made { Folder, File, Link, FolderOfAnotherUser };
    const struct {
        const char* name;
        Made made;
        bool removed;
    } entries[] = {
        {".zelvo-export-AbC123", Folder, true},
        {".zelvo-export-9zZ0aA", Folder, true},
        {".zelvo-export-AbC12", Folder, false},
        {".zelvo-export-AbC1234", Folder, false},
        {".zelvo-export-AbC-12", Folder, false},
        {"zelvo-export-AbC123", Folder, false},
        {".zelvo-export-Fil123", File, false},
        {".zelvo-export-Lnk123", Link, false},
        {".zelvo-export-Own123", FolderOfAnotherUser, false},
    };
    QTemporaryDir parent;
    const std::string base = parent.path().toStdString();
    makeFolderWithClip(base + "/Incident");
    std::vector<std::string> kept{"Incident"};
    for (const auto& entry : entries) {
        const std::string path = base + "/" + entry.name;
        if (entry.made == File)
            writePlain(path, "a file of the user's");
        else if (entry.made == Link)
            ASSERT_EQ(::symlink("Incident", path.c_str()), 0);
        else
            makeFolderWithClip(path);
        if (entry.made == FolderOfAnotherUser && (::geteuid() != 0 || ::chown(path.c_str(), kNobodyId, kNobodyId) != 0)) {
            std::cout << "[ SKIPPED ROW ] " << entry.name << ": a folder of another user needs root\n";
            QDir(QString::fromStdString(path)).removeRecursively();
            continue;
        }
        if (!entry.removed)
            kept.push_back(entry.name);
    }

    {
        StagingFolder staging(base);
        ASSERT_FALSE(staging.creationFailure().failed()) << staging.creationFailure().message;
    }
    std::sort(kept.begin(), kept.end());
    EXPECT_EQ(entriesOf(base), kept);
    EXPECT_EQ(contentOf(base + "/Incident/front.mp4"), "half a clip");
}

// An export holds its folder for its whole life: another export into the same parent leaves it
// alone while it runs, and removes it once the first was killed.
TEST(StagingFolder, AFolderStaysWhileItsExportRunsAndGoesWhenItWasKilled)
{
    QTemporaryDir parent;
    const std::string base = parent.path().toStdString();
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    const pid_t exporter = ::fork();
    ASSERT_GE(exporter, 0);
    if (exporter == 0) {
        StagingFolder staging(base);
        ZLVExportedFile written;
        const char state = staging.writeFile("front.mp4", {1, 2, 3}, written).failed() ? 'n' : 'y';
        if (::write(ready[1], &state, 1) != 1)
            ::_exit(1);
        for (;;)
            ::pause();
    }
    ::close(ready[1]);
    char state = 0;
    ASSERT_EQ(::read(ready[0], &state, 1), 1);
    ::close(ready[0]);
    ASSERT_EQ(state, 'y');
    const std::vector<std::string> running = entriesOf(base);
    ASSERT_EQ(running.size(), 1u);

    {
        StagingFolder second(base);
        ASSERT_FALSE(second.creationFailure().failed());
        EXPECT_EQ(entriesOf(base).size(), 2u);
    }
    EXPECT_EQ(entriesOf(base), running) << "the folder of a running export was taken";

    ::kill(exporter, SIGKILL);
    ::waitpid(exporter, nullptr, 0);
    {
        StagingFolder third(base);
        EXPECT_EQ(entriesOf(base).size(), 1u);
    }
    EXPECT_EQ(entriesOf(base), std::vector<std::string>{});
}

} // namespace
