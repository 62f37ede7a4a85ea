#include "QtTextPrinting.h"

#include <gtest/gtest.h>

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>

namespace {

struct CliResult {
    int exitCode;
    QByteArray out;
};

CliResult runVolumes(const QStringList& args, const QString& descriptionPath)
{
    QProcess cli;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("ZELVO_VOLUMES_FILE", descriptionPath);
    cli.setProcessEnvironment(environment);
    cli.start(ZELVO_CLI, QStringList{"volumes"} + args);
    cli.waitForFinished(-1);
    return {cli.exitStatus() == QProcess::NormalExit ? cli.exitCode() : -1, cli.readAllStandardOutput()};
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
    QByteArray root() const { return m_dir.path().toUtf8(); }

    QTemporaryDir m_dir;
};

TEST_F(CliVolumes, PlainListMarksTheCameraVolume)
{
    const CliResult result = runVolumes({}, descriptionPath());
    EXPECT_EQ(result.exitCode, 0);
    EXPECT_EQ(result.out, "-\t[1.0 MB] NO NAME \tsdb1\t" + root() + "/a\trw\n"
                          "*\t[7.5 GB] ZELVO <USB Reader>\tsdc\t" + root() + "/card\tro\n");
}

TEST_F(CliVolumes, JsonListMarksTheCameraVolume)
{
    const CliResult result = runVolumes({"--json"}, descriptionPath());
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
        const CliResult result = runVolumes(c.args, c.description);
        EXPECT_EQ(result.exitCode, c.exitCode) << c.args.join(' ').toStdString();
        EXPECT_TRUE(result.out.isEmpty());
    }
}

} // namespace
