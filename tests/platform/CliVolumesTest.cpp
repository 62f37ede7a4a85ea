#include "QtTextPrinting.h"

#include <gtest/gtest.h>

#include <QByteArray>
#include <QDir>
#include <QFile>
#include "ZelvoCli.h"

#include <QProcessEnvironment>
#include <QTemporaryDir>

namespace {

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

} // namespace
