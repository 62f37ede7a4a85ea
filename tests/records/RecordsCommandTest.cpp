/*
 * Runs the command line program with its records command and compares exit code, standard output
 * and standard error with what is expected. SetUp writes sound, cut, empty, foreign and oversized
 * inputs, then exports the readable ones through the library in this process. Those texts serve as
 * the expected output, so these tests show that the command delivers the library's export, not
 * that the export itself is right.
 */
#include "DriveRecordFixtures.h"
#include "DriveRecordTestFiles.h"

#include "records/ZLVDriveRecordCsvExport.h"
#include "records/ZLVFlashDriveRecordFile.h"
#include "records/ZLVObdDriveRecordFile.h"

#include "ZelvoCli.h"

#include <QFileInfo>
#include <QTemporaryDir>

#include <unistd.h>

#include <gtest/gtest.h>

namespace {

ZelvoCliRun runCli(const QStringList& arguments)
{
    return runZelvo(QStringList{"records"} + arguments);
}

std::string exportOf(ZLVDriveRecordFile& file, const std::string& path)
{
    std::string error;
    // EXPECT, since gtest's fatal assertions need a function returning void; after a failed read
    // the helper still returns a text.
    EXPECT_TRUE(file.readFile(path, error)) << error;
    return ZLVDriveRecordCsvExport(file).text();
}

class RecordsCommand : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        ASSERT_TRUE(writeSampleFlashRecordFile(path("zelvo_000.drv"), 25));
        // The extension in capitals makes the command find the reader whatever the case.
        ASSERT_TRUE(writeSampleObdRecordFile(path("TRIP.OBD"), 25));
        writeBytes(path("empty.drv"), "");
        writeBytes(path("notes.txt"), "1,2,3\n");
        // Announces 1000 records but holds two, which is readable with a warning.
        writeBytes(path("cut.drv"), driveRecordFileBytes(1000, std::vector<_FLASHDRIVERECORD>(2, typicalFlashRecord())));
        // 2 GB that take a few kilobytes of disk, the header announcing every record they could hold.
        writeBytes(path("sparse.drv"), driveRecordFileBytes(0xFFFFFFFFu, std::vector<_FLASHDRIVERECORD>{}));
        // The shift is done in off_t because 2 << 30 does not fit a 32-bit int.
        ASSERT_EQ(::truncate(path("sparse.drv").c_str(), off_t{2} << 30), 0);
        ZLVFlashDriveRecordFile flash;
        ZLVObdDriveRecordFile obd;
        ZLVFlashDriveRecordFile cut;
        m_flashCsv = exportOf(flash, path("zelvo_000.drv"));
        m_obdCsv = exportOf(obd, path("TRIP.OBD"));
        m_cutCsv = exportOf(cut, path("cut.drv"));
    }

    std::string path(const char* name) const { return m_dir.filePath(name).toStdString(); }
    QString qpath(const char* name) const { return m_dir.filePath(name); }

    QTemporaryDir m_dir;
    std::string m_flashCsv, m_obdCsv, m_cutCsv;
};

} // namespace

TEST_F(RecordsCommand, ExportsAsTheViewerDoes)
{
    struct Case {
        QStringList arguments;
        const std::string* expected;
        bool warns;
    };
    const Case cases[] = {
        {{qpath("zelvo_000.drv")}, &m_flashCsv, false},
        {{qpath("TRIP.OBD")}, &m_obdCsv, false},
        {{qpath("cut.drv")}, &m_cutCsv, true}, // header announces more than the file holds
    };
    for (const Case& c : cases) {
        const ZelvoCliRun run = runCli(c.arguments);
        EXPECT_EQ(run.exitCode, 0) << run.err;
        EXPECT_EQ(run.out, *c.expected) << c.arguments.join(' ').toStdString();
        // The warning goes to standard error and leaves the exit code at 0, so the CSV on standard
        // output stays exact.
        EXPECT_EQ(!run.err.empty(), c.warns) << run.err;
    }
    EXPECT_NE(runCli({qpath("cut.drv")}).err.find("1000"), std::string::npos);
}

TEST_F(RecordsCommand, WritesTheOutputFile)
{
    writeBytes(path("out.csv"), std::string(5000, 'x'));
    // The option may stand before or after the input. The second run also has to replace the
    // output of the first.
    for (const QStringList& arguments : {QStringList{qpath("TRIP.OBD"), "-o", qpath("out.csv")},
                                         QStringList{"-o", qpath("out.csv"), qpath("TRIP.OBD")}}) {
        const ZelvoCliRun run = runCli(arguments);
        EXPECT_EQ(run.exitCode, 0) << run.err;
        EXPECT_EQ(run.out, "");
        EXPECT_EQ(readBytes(path("out.csv")), m_obdCsv);
    }
}

TEST_F(RecordsCommand, FailuresSayWhyOnOneLine)
{
    struct Case {
        QStringList arguments;
        int exitCode;
    };
    // Exit code 1 is for a well-formed command whose file cannot be read or written. Code 2 is for
    // wrong arguments: no input, two inputs, an unknown option, or -o given twice, without a name
    // or with an empty one.
    const Case cases[] = {
        {{qpath("missing.drv")}, 1},
        {{qpath("empty.drv")}, 1},
        {{qpath("notes.txt")}, 1},
        {{qpath("sparse.drv")}, 1}, // more records than a camera writes: refused, not read for minutes
        {{qpath("sparse.drv"), "-o", qpath("out.csv")}, 1},
        {{m_dir.path() + "/"}, 1},
        {{qpath("zelvo_000.drv"), "-o", qpath("no-folder/out.csv")}, 1},
        {{}, 2},
        {{"-x", qpath("zelvo_000.drv")}, 2},
        {{qpath("zelvo_000.drv"), qpath("TRIP.OBD")}, 2},
        {{qpath("zelvo_000.drv"), "-o"}, 2},
        {{qpath("zelvo_000.drv"), "-o", ""}, 2},
        {{qpath("zelvo_000.drv"), "-o", qpath("a.csv"), "-o", qpath("b.csv")}, 2},
    };
    for (const Case& c : cases) {
        const ZelvoCliRun run = runCli(c.arguments);
        const std::string what = c.arguments.join(' ').toStdString();
        EXPECT_EQ(run.exitCode, c.exitCode) << what;
        EXPECT_EQ(run.out, "") << what;
        // Must come before the newline check: on an empty text size() - 1 wraps around to npos,
        // which is also what find returns, and the check would pass.
        ASSERT_FALSE(run.err.empty()) << what;
        // The first newline being the last character means exactly one finished line.
        EXPECT_EQ(run.err.find('\n'), run.err.size() - 1) << what << ": " << run.err;
    }
}

TEST_F(RecordsCommand, ADashAsTheOutputIsStandardOutput)
{
    const ZelvoCliRun run = runCli({qpath("TRIP.OBD"), "-o", "-"});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.out, m_obdCsv);
    EXPECT_FALSE(QFileInfo::exists("-")) << "a file named '-' was written";
}

// Naming the input as the output, under any name that leads to it, would replace the drive record
// with its own export.
TEST_F(RecordsCommand, RefusesToWriteOverItsInput)
{
    const std::string input = path("zelvo_000.drv");
    // Comparing path texts would miss the links and the "/./" spelling, and resolving links would
    // still miss the hard link, which is an equal second name of the same file.
    ASSERT_EQ(::symlink(input.c_str(), path("link.csv").c_str()), 0);
    ASSERT_EQ(::link(input.c_str(), path("hard.csv").c_str()), 0);
    const std::string before = readBytes(input);
    for (const QString& output : {qpath("zelvo_000.drv"), qpath("link.csv"), qpath("hard.csv"),
                                  m_dir.path() + "/./zelvo_000.drv"}) {
        const ZelvoCliRun run = runCli({qpath("zelvo_000.drv"), "-o", output});
        const std::string what = output.toStdString();
        EXPECT_EQ(run.exitCode, 1) << what;
        // The whole error text is compared: it names the output as the user typed it, then the
        // input.
        EXPECT_EQ(run.err, "zelvo: " + what + ": cannot write: it is the input file " + input + "\n");
        EXPECT_EQ(readBytes(input), before) << what;
    }
    // Unchanged input bytes are not enough, since replacing the link itself by a plain file would
    // also leave them alone.
    EXPECT_TRUE(QFileInfo(qpath("link.csv")).isSymLink());
}
