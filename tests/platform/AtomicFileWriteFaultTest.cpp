// The checked writer when the medium fails late: the flush of the temporary file to the disk or
// its close reports an error (FailingFileCalls interposes both in this program). The write must
// say so, the target must keep its old bytes (or stay absent), and no temporary file may stay.
#include "platform/AtomicFileWrite.h"

#include "FailingFileCalls.h"
#include "OddTargets.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <cerrno>
#include <cstring>

namespace {

TEST(AtomicFileWriteFaults, ALateErrorIsReportedAndTheOldFileStays)
{
    const struct {
        const char* name;
        FileCall call;
        int error;
        bool targetExists;
    } cases[] = {
        {"flush to the disk fails", FileCall::Sync, EIO, true},
        {"close fails", FileCall::Close, EIO, true},
        {"close finds the disk full", FileCall::Close, ENOSPC, true},
        {"flush of a new file fails", FileCall::Sync, EIO, false},
        {"close of a new file fails", FileCall::Close, EIO, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir folder;
        const std::string base = folder.path().toStdString();
        const std::string target = base + "/config.bin";
        if (c.targetExists)
            writePlain(target, "old settings");

        failFileCall(c.call, ".config.bin.", c.error);
        const std::string error = writeFileAtomically(target, "new settings");
        stopFailingFileCalls();

        EXPECT_GE(failedFileCalls(), 1) << "the call was never made";
        EXPECT_EQ(error, std::strerror(c.error));
        EXPECT_EQ(entriesOf(base), c.targetExists ? std::vector<std::string>{"config.bin"} : std::vector<std::string>{});
        if (c.targetExists) {
            EXPECT_EQ(contentOf(target), "old settings");
        }
    }
}

} // namespace
