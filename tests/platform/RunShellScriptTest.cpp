/*
 * Runs real commands through runShellScript and checks the record it returns and the lines it
 * logs, then checks the quoting done by commandLineText. An empty record stands for success; any
 * other holds a number and a message under two keys. Cases sit in tables walked by a loop, and a
 * failure prints the case's text. The log tests swap the process-wide Qt message handler for the
 * lifetime of a LogCapture, so two captures must not overlap.
 */
#include "platform/RunShellScript.h"

#include "QtTextPrinting.h"

#include <gtest/gtest.h>

#include <QLoggingCategory>
#include <QStringList>

#include <unistd.h>

namespace {

// Collects the diagnostic lines written while it lives.
class LogCapture {
public:
    // The command lines are written to their category, which is off unless turned on.
    LogCapture()
    {
        // The list is static and outlives each capture; without this, lines of an earlier capture
        // would be counted again.
        s_lines.clear();
        QLoggingCategory::setFilterRules(QStringLiteral("zelvo.*.info=true"));
        m_previous = qInstallMessageHandler(&LogCapture::collect);
    }
    ~LogCapture()
    {
        qInstallMessageHandler(m_previous);
        QLoggingCategory::setFilterRules(QString());
    }
    const QStringList& lines() const { return s_lines; }

private:
    // Static because Qt takes a plain function pointer. Type and context are ignored, so any Qt
    // message during the capture, even an unrelated warning, counts as a line.
    static void collect(QtMsgType, const QMessageLogContext&, const QString& line) { s_lines << line; }
    static inline QStringList s_lines;
    QtMessageHandler m_previous;
};

struct CommandCase {
    const char* what;
    QStringList argv;
    int number; // 0: success, the record is empty
    const char* message;
};

// SIGTERM is 15, so the signal case expects 143, the shell convention of 128 plus the signal. If
// the quoted argument were parsed by a shell on its way, the comparison would fail and the status
// would be 1, not 4.
const CommandCase kCommandCases[] = {
    {"success", {"true"}, 0, ""},
    {"plain failure", {"false"}, 1, ""},
    {"exit status and error output", {"sh", "-c", "echo oops >&2; exit 3"}, 3, "oops"},
    {"arguments reach the command untouched, never through a shell",
     {"sh", "-c", "[ \"$1\" = 'a b; exit 0 $(true) \"' ] && exit 4", "sh", "a b; exit 0 $(true) \""}, 4, ""},
    // An open input would leave `read` waiting; timeout turns that fault into a failure (124).
    {"input is empty, not an open pipe", {"timeout", "60", "sh", "-c", "read line || exit 5"}, 5, ""},
    {"killed by a signal", {"sh", "-c", "echo dying >&2; kill -TERM $$"}, 128 + 15, "dying"},
};

TEST(RunShellScript, ErrorRecordHoldsExitStatusAndErrorOutput)
{
    for (const CommandCase& c : kCommandCases) {
        const QVariantMap record = runShellScript(c.argv, false);
        if (c.number == 0) {
            EXPECT_TRUE(record.isEmpty()) << c.what;
            continue;
        }
        // A missing key reads as 0, so a record that is wrongly empty fails here.
        EXPECT_EQ(record.value(kScriptErrorNumberKey).toInt(), c.number) << c.what;
        EXPECT_EQ(record.value(kScriptErrorMessageKey).toString(), QString(c.message)) << c.what;
    }
}

TEST(RunShellScript, ACommandThatCannotStartIsAFailureToo)
{
    // The second entry is an empty argument list, with no program to name. Both expect 127, the
    // shell's status for a command not found.
    const QStringList missing[] = {{"/nonexistent/zelvo-no-such-program"}, {}};
    for (const QStringList& argv : missing) {
        const QVariantMap record = runShellScript(argv, false);
        EXPECT_EQ(record.value(kScriptErrorNumberKey).toInt(), 127);
        EXPECT_FALSE(record.value(kScriptErrorMessageKey).toString().isEmpty());
    }
}

TEST(RunShellScript, LogsTheCommandLineAndTheRecordOnSuccessToo)
{
    {
        LogCapture log;
        runShellScript({"true", "two words"}, false);
        EXPECT_EQ(log.lines(), (QStringList{"true 'two words'", "ERROR={}"}));
    }
    {
        LogCapture log;
        runShellScript({"sh", "-c", "echo oops >&2; exit 3"}, false);
        ASSERT_EQ(log.lines().size(), 2);
        // The keys come in alphabetical order because QVariantMap is sorted.
        EXPECT_EQ(log.lines()[1], R"(ERROR={"NSAppleScriptErrorMessage":"oops","NSAppleScriptErrorNumber":3})");
    }
}

TEST(RunShellScript, PrivilegedCommandsRunDirectlyForRoot)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "needs root; other users go through pkexec and its password dialog";
    LogCapture log;
    EXPECT_TRUE(runShellScript({"sh", "-c", "[ \"$(id -u)\" = 0 ]"}, true).isEmpty());
    // A line starting with the command itself shows that no pkexec was put before it. value(0)
    // gives an empty text when nothing was logged, so the check fails instead of reading past the
    // list.
    EXPECT_TRUE(log.lines().value(0).startsWith("sh ")) << log.lines().value(0).toStdString();
}

TEST(CommandLineText, QuotesOnlyWhatAShellWouldSplitOrExpand)
{
    // Inside single quotes an apostrophe needs the quote closed, an escaped apostrophe and a new
    // quote. The empty argument must appear as '' or it would vanish from the line.
    const struct {
        QStringList argv;
        const char* text;
    } cases[] = {
        {{"mkfs.fat", "-F", "32", "-n", "ZELVO", "/dev/sdb1"}, "mkfs.fat -F 32 -n ZELVO /dev/sdb1"},
        {{"udisksctl", "mount", "-b", "/dev/sdb1"}, "udisksctl mount -b /dev/sdb1"},
        {{"echo", "a b", "$HOME", "it's", ""}, R"(echo 'a b' '$HOME' 'it'\''s' '')"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(commandLineText(c.argv), QString(c.text));
}

} // namespace
