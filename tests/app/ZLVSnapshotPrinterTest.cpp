// The checks made before the frame is printed, each failure with its log line and no job, over a
// print system that answers as each case needs and records what it was asked.
#include "app/ZLVSnapshotPrinter.h"

#include <gtest/gtest.h>

#include <QLoggingCategory>
#include <QString>
#include <QStringList>
#include <QtGlobal>

#include <optional>

namespace {

// A Qt message handler is a plain function with no context of its own, so the lines it receives
// are gathered here, shared by the tests and emptied before each one.
QStringList loggedLines;

// Qt hands over the bare message, without the category prefix of its default output, so the
// expected lines are written without one.
void keepLogLine(QtMsgType, const QMessageLogContext&, const QString& line)
{
    loggedLines << line;
}

// The cases fill this by position, so the order of the fields matters: {1030} sets findError
// alone. Left at its defaults, it describes a printer that takes JPEG and a job that succeeds.
struct Answers {
    int findError = 0;
    bool mimeTypesReadable = true;
    std::vector<std::string> mimeTypes = {"application/pdf", "image/jpeg"};
    int printError = 0;
};

class ScriptedPrintSystem : public ZLVPrintSystem {
public:
    explicit ScriptedPrintSystem(Answers answers)
        : m_answers(std::move(answers))
    {
    }

    int findPrinter(const std::string& printer) override
    {
        askedPrinter = printer;
        return m_answers.findError;
    }
    std::optional<std::vector<std::string>> acceptedMimeTypes(const std::string&) override
    {
        // Types that cannot be read (nullopt) and a readable but empty list are separate answers;
        // the cases below expect the same outcome from both.
        if (!m_answers.mimeTypesReadable)
            return std::nullopt;
        return m_answers.mimeTypes;
    }
    int printFile(const std::string& printer, const std::string& path, const std::string& title,
                  const std::string& mimeType, const std::vector<Option>& options) override
    {
        // Recorded before the result is returned, so a job that fails still counts as sent.
        jobs.push_back({printer, path, title, mimeType, options});
        return m_answers.printError;
    }

    struct Job {
        std::string printer, path, title, mimeType;
        std::vector<Option> options;
    };
    std::string askedPrinter;
    std::vector<Job> jobs;

private:
    Answers m_answers;
};

class ZLVSnapshotPrinterTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        loggedLines.clear();
        // The checks' lines are written to their category, which is off unless turned on.
        QLoggingCategory::setFilterRules(QStringLiteral("zelvo.*.info=true"));
        m_previousHandler = qInstallMessageHandler(keepLogLine);
    }
    void TearDown() override
    {
        // The handler is process-wide, so the earlier one is put back for whatever runs next.
        qInstallMessageHandler(m_previousHandler);
        QLoggingCategory::setFilterRules(QString());
    }

private:
    QtMessageHandler m_previousHandler = nullptr;
};

// The leading true marks a printer: the first case below has the same name with false and ends in
// NotAPrinter.
const ZLVPrintDestination kPrinter {true, "office"};
const std::string kSnapshot = "/run/user/1000/zelvo-x/zelvo_capture.jpg";

TEST_F(ZLVSnapshotPrinterTest, EachFailedCheckLogsItsLineAndPrintsNothing)
{
    using Outcome = ZLVSnapshotPrinter::Outcome;
    // Each case lets the checks before its own succeed. In {0, true, {}} the inner braces give an
    // empty list, not the default types, and "image/jpg" is a near miss that must not pass for
    // "image/jpeg". Both NoMimeTypes cases expect no log line.
    const struct {
        const char* name;
        ZLVPrintDestination destination;
        Answers answers;
        Outcome outcome;
        QStringList log;
    } cases[] = {
        {"a PDF file or preview", {false, "office"}, {}, Outcome::NotAPrinter,
         {"Either got an error from PMSessionGetDestinationType or the print destination wasn't kPMDestinationPrinter"}},
        {"a printer that is gone", kPrinter, {1030}, Outcome::NoPrinter,
         {"Got an error from PMSessionGetCurrentPrinter (1030)"}},
        {"types that cannot be read", kPrinter, {0, false}, Outcome::NoMimeTypes, {}},
        {"no types at all", kPrinter, {0, true, {}}, Outcome::NoMimeTypes, {}},
        {"a PDF-only printer", kPrinter, {0, true, {"application/pdf", "image/jpg"}},
         Outcome::MimeTypeRefused, {"MIME type image/jpeg isn't supported by the printer"}},
    };
    for (const auto& entry : cases) {
        SCOPED_TRACE(entry.name);
        // SetUp runs once for the whole table, so the lines of the previous case are dropped here.
        loggedLines.clear();
        ScriptedPrintSystem system(entry.answers);
        EXPECT_EQ(ZLVSnapshotPrinter(system).print(entry.destination, kSnapshot, {}), entry.outcome);
        EXPECT_EQ(loggedLines, entry.log);
        EXPECT_TRUE(system.jobs.empty());
    }
}

TEST_F(ZLVSnapshotPrinterTest, SendsTheSnapshotAsJpegFittedToThePageWithThePanelsChoices)
{
    ScriptedPrintSystem system({});
    const std::vector<ZLVPrintSystem::Option> page = {{"media", "A4"}, {"copies", "2"}};
    EXPECT_EQ(ZLVSnapshotPrinter(system).print(kPrinter, kSnapshot, page), ZLVSnapshotPrinter::Outcome::Printed);
    EXPECT_EQ(system.askedPrinter, "office");
    // Stops the test here when there is no job, since front() on an empty vector is undefined.
    ASSERT_EQ(system.jobs.size(), 1u);
    const auto& job = system.jobs.front();
    EXPECT_EQ(job.printer, "office");
    EXPECT_EQ(job.path, kSnapshot);
    EXPECT_EQ(job.title, "zelvo_capture.jpg");
    EXPECT_EQ(job.mimeType, "image/jpeg");
    std::vector<std::pair<std::string, std::string>> options;
    for (const auto& option : job.options)
        options.emplace_back(option.name, option.value);
    // The order counts too: the panel's choices come first, as given, and fit-to-page follows
    // them.
    EXPECT_EQ(options, (std::vector<std::pair<std::string, std::string>>{
                           {"media", "A4"}, {"copies", "2"}, {"fit-to-page", "true"}}));
    EXPECT_TRUE(loggedLines.isEmpty());
}

TEST_F(ZLVSnapshotPrinterTest, AFailedJobIsLoggedWithItsCode)
{
    // JPEG alone is enough to pass the type check, so the run gets as far as printFile, which
    // answers 1034. One recorded job shows that the failure came from the print call and that it
    // was not tried again.
    ScriptedPrintSystem system({0, true, {"image/jpeg"}, 1034});
    EXPECT_EQ(ZLVSnapshotPrinter(system).print(kPrinter, kSnapshot, {}), ZLVSnapshotPrinter::Outcome::PrintFailed);
    EXPECT_EQ(system.jobs.size(), 1u);
    EXPECT_EQ(loggedLines, QStringList{"PMPrinterPrintWithFile returned error 1034"});
}

} // namespace
