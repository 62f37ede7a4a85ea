/*
 * Runs the timeset command and checks the file it writes, first with moments given by --at, then
 * with the clock. Exit codes and file content are checked together, so a refusal must also leave
 * no text behind.
 */
#include <gtest/gtest.h>

#include <QDateTime>
#include <QFile>
#include "ZelvoCli.h"

#include <QTemporaryDir>

namespace {

int runTimeset(const QStringList& args)
{
    return runZelvo(QStringList{"timeset"} + args).exitCode;
}

// A missing file and an empty one both give an empty string, which is what the refused cases
// expect.
std::string contentOf(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll().toStdString() : std::string();
}

TEST(CliTimeset, WritesTheGivenMomentOrRefusesBadInput)
{
    QTemporaryDir dir;
    const QString out = dir.filePath("timeset.cfg");
    const struct {
        QStringList args;
        int exitCode;
        std::string written; // empty: no file
    } cases[] = {
        {{out, "--at", "2024/03/07 15:04:09"}, 0, "2024/03/07 15:04:09"},
        {{"--at", "2024/12/31 23:59:59", out}, 0, "2024/12/31 23:59:59"},
        {{out, "--at", "2024/02/30 15:04:09"}, 2, ""},
        {{out, "--at", "2024/03/07 15:04"}, 2, ""},
        {{out, "--at"}, 2, ""},
        {{out, "--at", "2024/03/07 15:04:09", "--at", "2024/03/07 15:04:09"}, 2, ""},
        {{out, out}, 2, ""},
        {{out, "--now"}, 2, ""},
        {{}, 2, ""},
        {{dir.filePath("missing/timeset.cfg"), "--at", "2024/03/07 15:04:09"}, 1, ""},
    };
    for (const auto& c : cases) {
        // Without this, the text of an earlier successful case would still be there when a refused
        // case is checked.
        QFile::remove(out);
        EXPECT_EQ(runTimeset(c.args), c.exitCode) << c.args.join(' ').toStdString();
        EXPECT_EQ(contentOf(out), c.written) << c.args.join(' ').toStdString();
    }
}

TEST(CliTimeset, WritesTheLocalTimeOfTheRunByDefault)
{
    QTemporaryDir dir;
    const QString out = dir.filePath("timeset.cfg");
    const QDateTime before = QDateTime::currentDateTime();
    ASSERT_EQ(runTimeset({out}), 0);
    const QDateTime after = QDateTime::currentDateTime();

    const std::string written = contentOf(out);
    // Ten characters of date, a space and eight of time make 19, so a trailing newline would fail
    // here.
    ASSERT_EQ(written.size(), 19u);
    const QDateTime moment = QDateTime::fromString(QString::fromStdString(written), "yyyy/MM/dd HH:mm:ss");
    ASSERT_TRUE(moment.isValid()) << written;
    // The file holds whole seconds: a run begun at 15:04:09.700 may write 15:04:09, so the lower
    // bound drops its milliseconds.
    EXPECT_LE(before.addMSecs(-before.time().msec()), moment);
    EXPECT_LE(moment, after);
}

} // namespace
