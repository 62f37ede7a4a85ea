/*
 * Runs the generator program with wrong command lines and with targets it cannot write, and checks
 * the exit code, the message and what is left on disk. Misuse is a table of argument lists run
 * through one parameterised test; failures to write have a test of their own, because they must
 * end with a different exit code and name the path.
 */
#include "FixturegenRun.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Scripts can tell the two apart: 1 means a well-formed command could not be carried out, 2 means
// the command line itself was wrong.
constexpr int kFailure = 1;
constexpr int kUsageError = 2;

struct MisuseCase
{
    const char* name;
    QStringList arguments; // "OUT" stands for a path in a fresh folder
};

// GoogleTest finds this overload by the argument's type and prints the case's name in its messages
// instead of the raw bytes.
void PrintTo(const MisuseCase& misuse, std::ostream* out)
{
    *out << misuse.name;
}

class CommandLineMisuseTest : public testing::TestWithParam<MisuseCase>
{
};

TEST_P(CommandLineMisuseTest, IsRefusedWithUsageAndNothingWritten)
{
    QTemporaryDir folder;
    QStringList arguments = GetParam().arguments;
    // The replacement works on any part of an argument and minds the case, so a new case must not
    // have capital OUT inside another argument.
    arguments.replaceInStrings("OUT", folder.filePath("out"));
    const ProgramRun run = runFixturegen(arguments);
    EXPECT_EQ(run.exitCode, kUsageError);
    EXPECT_NE(run.err.find("usage:"), std::string::npos) << run.err;
    // The target would lie directly in this folder, so an empty folder shows that the arguments
    // were refused before an output was created.
    EXPECT_TRUE(QDir(folder.path()).isEmpty());
}

// A case should hold a single fault, so that the refusal can be put down to it: 641 is an odd
// width, and 2023 had no 29 February. The names become part of the test names, so they must be
// unique and made of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Misuse, CommandLineMisuseTest,
    testing::Values(MisuseCase{"nothing", {}}, MisuseCase{"unknown_command", {"film", "OUT"}},
                    MisuseCase{"missing_target", {"recording"}},
                    MisuseCase{"odd_size", {"recording", "OUT", "--size", "641x360"}},
                    MisuseCase{"size_without_height", {"recording", "OUT", "--size", "640"}},
                    MisuseCase{"size_beyond_4k", {"recording", "OUT", "--size", "3842x2160"}},
                    MisuseCase{"zero_seconds", {"recording", "OUT", "--seconds", "0"}},
                    MisuseCase{"seconds_with_suffix", {"recording", "OUT", "--seconds", "10s"}},
                    MisuseCase{"impossible_date", {"recording", "OUT", "--start", "2023-02-29 10:00:00"}},
                    MisuseCase{"time_without_seconds", {"recording", "OUT", "--start", "2024-03-07 15:04"}},
                    MisuseCase{"unknown_camera", {"recording", "OUT", "--camera", "side"}},
                    MisuseCase{"missing_value", {"recording", "OUT", "--fps"}},
                    MisuseCase{"unknown_sound_codec", {"recording", "OUT", "--audio-codec", "opus"}},
                    MisuseCase{"moment_without_kind", {"moment", "OUT"}},
                    MisuseCase{"camera_twice", {"moment", "OUT", "--kind", "event", "--cameras", "rear,rear"}},
                    MisuseCase{"moment_option_on_recording", {"recording", "OUT", "--kind", "event"}},
                    MisuseCase{"option_on_card", {"card", "OUT", "--seconds", "3"}}),
    [](const testing::TestParamInfo<MisuseCase>& info) { return std::string(info.param.name); });

TEST(CommandLineFailureTest, AnUnwritableTargetFailsWithAMessage)
{
    QTemporaryDir folder;
    // A target that is a folder cannot be replaced by a recording; the folder stays as it was.
    const QString occupied = folder.filePath("occupied.mp4");
    // The folder inside makes the target non-empty, so a plain removal of an empty directory could
    // not clear the way for the recording.
    ASSERT_TRUE(QDir().mkpath(occupied + "/inside"));
    // Both ways of making a recording are tried, without and with video, as either has to report
    // the failure.
    for (const QStringList& extra : {QStringList{"--no-video"}, QStringList{"--size", "160x90", "--seconds", "2"}}) {
        const ProgramRun run = runFixturegen(QStringList{"recording", occupied} + extra);
        EXPECT_EQ(run.exitCode, kFailure);
        EXPECT_NE(run.err.find("occupied.mp4"), std::string::npos) << run.err;
        EXPECT_TRUE(QFileInfo(occupied + "/inside").isDir());
    }
    // The parent folder does not exist. For a recording this counts as a failure to write, not as
    // misuse.
    const ProgramRun missingFolder = runFixturegen({"recording", folder.filePath("missing/a.mp4"), "--no-video"});
    EXPECT_EQ(missingFolder.exitCode, kFailure);
    EXPECT_NE(missingFolder.err.find("missing/a.mp4"), std::string::npos) << missingFolder.err;
}

} // namespace
