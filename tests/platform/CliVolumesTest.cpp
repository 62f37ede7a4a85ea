#include "BuildTree.h"
#include "QtTextPrinting.h"

#include <gtest/gtest.h>

#include <QByteArray>
#include <QDir>
#include <QFile>
#include "ZelvoCli.h"

#include <QProcessEnvironment>
#include <QTemporaryDir>

#include <sys/stat.h>

namespace {

constexpr int kHangGuardMs = 60000;

ZelvoCliRun runVolumes(const QStringList& args, const QString& descriptionPath)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("ZELVO_VOLUMES_FILE", descriptionPath);
    return runZelvo(QStringList{"volumes"} + args, environment);
}

// Two cards: a writable one of another name and the camera's, read-only, with a model.
class CliVolumes : public ::testing::Test {
protected:
    void SetUp() override
    {
        QDir(m_dir.path()).mkpath("a");
        QDir(m_dir.path()).mkpath("card");
        QFile description(descriptionPath());
        ASSERT_TRUE(description.open(QIODevice::WriteOnly));
        description.write(QStringLiteral(R"({"volumes": [
          {"volumeName": "NO NAME", "mountedURL": "%1/a", "deviceFilePath": "sdb1", "volumeSize": 1048575},
          {"volumeName": "ZELVO", "mountedURL": "%1/card", "deviceFilePath": "sdc", "deviceModel": "USB Reader",
           "volumeSize": 8000000000, "writable": false, "mediaWhole": true}]})")
                              .arg(m_dir.path())
                              .toUtf8());
    }
    QString descriptionPath() const { return m_dir.filePath("volumes.json"); }
    std::string root() const { return m_dir.path().toStdString(); }

    QTemporaryDir m_dir;
};

TEST_F(CliVolumes, PlainListMarksTheCameraVolume)
{
    const ZelvoCliRun result = runVolumes({}, descriptionPath());
    EXPECT_EQ(result.exitCode, 0);
    EXPECT_EQ(result.out, "-\t[1.0 MB] NO NAME \tsdb1\t" + root() + "/a\trw\n"
                          "*\t[7.5 GB] ZELVO <USB Reader>\tsdc\t" + root() + "/card\tro\n");
}

TEST_F(CliVolumes, JsonListMarksTheCameraVolume)
{
    const ZelvoCliRun result = runVolumes({"--json"}, descriptionPath());
    EXPECT_EQ(result.exitCode, 0);
    EXPECT_EQ(result.out, R"({"volumes":[{"display":"[1.0 MB] NO NAME ","device":"sdb1","mount":")" + root()
                              + R"(/a","writable":true,"camera":false},{"display":"[7.5 GB] ZELVO <USB Reader>","device":"sdc","mount":")"
                              + root() + R"(/card","writable":false,"camera":true}]})" "\n");
}

TEST_F(CliVolumes, ReportsUnreadableListsAndBadArguments)
{
    const struct {
        QStringList args;
        QString description;
        int exitCode;
    } cases[] = {
        {{}, m_dir.filePath("absent.json"), 1},
        {{"--json"}, m_dir.path(), 1},
        {{"--xml"}, descriptionPath(), 2},
        {{"--json", "--json"}, descriptionPath(), 2},
    };
    for (const auto& c : cases) {
        const ZelvoCliRun result = runVolumes(c.args, c.description);
        EXPECT_EQ(result.exitCode, c.exitCode) << c.args.join(' ').toStdString();
        EXPECT_TRUE(result.out.empty());
    }
}

// A label, model text or mount path is the card's or the system's text: in plain output every
// control character is escaped, so each volume stays one line and none can pass for another
// (a forged line marked as the camera's card, say).
TEST(CliVolumesLabels, HostileTextsStayOnTheirOwnLine)
{
    const struct {
        const char* what;
        const char* labelJson; // as written in the description
        const char* shown;     // the display field of the plain line
    } cases[] = {
        {"a forged camera line", R"(NO NAME\n*\t[7.5 GB] ZELVO)", R"([0 B] NO NAME\n*\t[7.5 GB] ZELVO )"},
        {"a tab", R"(A\tB)", R"([0 B] A\tB )"},
        {"a carriage return", R"(ZELVO\r*)", R"([0 B] ZELVO\r* )"},
        {"NUL bytes", R"(ZEL\u0000VO)", R"([0 B] ZEL\x00VO )"},
        {"a terminal escape", R"(\u001b[2JZELVO)", R"([0 B] \x1b[2JZELVO )"},
        {"a delete", R"(A\u007fB)", R"([0 B] A\x7fB )"},
        {"a backslash written before n", R"(A\\nB)", R"([0 B] A\\nB )"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        QTemporaryDir dir;
        const QString description = dir.filePath("volumes.json");
        QFile file(description);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(QStringLiteral(R"({"volumes": [{"volumeName": "%1", "mountedURL": "%2", "deviceFilePath": "sdb1"}]})")
                       .arg(QString::fromUtf8(c.labelJson), dir.path())
                       .toUtf8());
        file.close();

        const ZelvoCliRun result = runVolumes({}, description);
        EXPECT_EQ(result.exitCode, 0);
        EXPECT_EQ(result.out, "*\t" + std::string(c.shown) + "\tsdb1\t" + dir.path().toStdString() + "\trw\n");
    }
}

// The volume list named by ZELVO_VOLUMES_FILE is read only when it is a regular file: a pipe
// would block its reader for good, a device could feed it without end.
TEST(CliVolumesLabels, ListThatIsNoRegularFileIsRefusedWithoutWaiting)
{
    QTemporaryDir dir;
    const QString fifo = dir.filePath("volumes.fifo");
    ASSERT_EQ(mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    for (const QString& path : {fifo, QStringLiteral("/dev/zero"), dir.path()}) {
        SCOPED_TRACE(path.toStdString());
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("ZELVO_VOLUMES_FILE", path);
        QProcess cli;
        cli.setProcessEnvironment(environment);
        cli.start(QString::fromUtf8(BuildTree::zelvoProgram()), {"volumes"});
        // Only a guard against hanging the whole suite: a correct run ends at once.
        if (!cli.waitForFinished(kHangGuardMs)) {
            cli.kill();
            cli.waitForFinished(-1);
            ADD_FAILURE() << "zelvo volumes still waits on the list";
            continue;
        }
        EXPECT_EQ(cli.exitCode(), 1);
        EXPECT_EQ(cli.readAllStandardError().toStdString(),
                  "zelvo: cannot read " + path.toStdString() + ": not a regular file\n");
    }
}

} // namespace
