#pragma once

#include "FileBytes.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <optional>
#include <string>

// A finished run of a system tool.
struct ToolRun {
    int exitCode; // -1 when it did not start or crashed
    QByteArray out;
    QByteArray err;
};

// dosfstools live in sbin, which a user's PATH may leave out.
inline QString toolPath(const QString& name)
{
    const QString found = QStandardPaths::findExecutable(name);
    return found.isEmpty() ? QStandardPaths::findExecutable(name, {"/usr/sbin", "/sbin"}) : found;
}

inline ToolRun runTool(const QString& program, const QStringList& arguments)
{
    QProcess tool;
    tool.start(toolPath(program), arguments);
    tool.waitForFinished(-1);
    const bool finished = tool.error() != QProcess::FailedToStart && tool.exitStatus() == QProcess::NormalExit;
    return {finished ? tool.exitCode() : -1, tool.readAllStandardOutput(), tool.readAllStandardError()};
}

// mkfs.fat and fsck.fat (dosfstools) and mtools make and read the card images.
inline bool haveImageTools()
{
    for (const char* tool : {"mkfs.fat", "fsck.fat", "minfo", "mcopy"}) {
        if (toolPath(QLatin1String(tool)).isEmpty())
            return false;
    }
    return true;
}

// The boot sector of a FAT image as mtools reads it.
struct FatLayout {
    QString type;  // "FAT32"
    QString label; // "ZELVO"
    int fats = -1;
    int reservedSectors = -1;
    int backupBootSector = -1;
    int clusterSectors = -1;
};

inline FatLayout fatLayoutOf(const QString& image)
{
    const QString info = QString::fromUtf8(runTool("minfo", {"-i", image, "::"}).out);
    const auto text = [&](const char* pattern) {
        return QRegularExpression(QLatin1String(pattern), QRegularExpression::MultilineOption).match(info).captured(1).trimmed();
    };
    const auto number = [&](const char* pattern) {
        bool ok = false;
        const int value = text(pattern).toInt(&ok);
        return ok ? value : -1;
    };
    return {text(R"re(^disk type="([^"]*)")re"), text(R"re(^disk label="([^"]*)")re"), number(R"re(^fats: (\d+))re"),
            number(R"re(^reserved \(boot\) sectors: (\d+))re"), number(R"re(^backup boot sector=(\d+))re"),
            number(R"re(^cluster size: (\d+) sectors)re")};
}

// A file of the image's top folder, or none when mtools cannot read it.
inline std::optional<QByteArray> fileInImage(const QString& image, const QString& name)
{
    const ToolRun copy = runTool("mcopy", {"-i", image, "::" + name, "-"});
    if (copy.exitCode != 0)
        return std::nullopt;
    return copy.out;
}

inline bool imageHoldsFat(const QString& image)
{
    return runTool("minfo", {"-i", image, "::"}).exitCode == 0;
}

inline void writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        file.write(bytes);
}

// The names in a folder, sorted, separated by commas.
inline std::string folderNames(const QString& folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden, QDir::Name).join(',').toStdString();
}

// Cards held in sparse disk images, each with a folder standing for its mounted file system, and
// the volume list that describes them (for ZELVO_VOLUMES_FILE). Everything goes with the object.
class ImageCards {
public:
    // A card of `bytes` bytes (a blank, sparse image) under the device name `device`; its folder
    // holds `settingFile` as config.bin when given, and a recording.
    QJsonObject card(const QString& device, qint64 bytes, const std::optional<QByteArray>& settingFile)
    {
        const QString folder = folderOf(device);
        QDir(folder).removeRecursively();
        QDir().mkpath(folder + "/DCIM");
        writeFile(folder + "/DCIM/alwa_20240307_150409_F.mp4", "recording");
        if (settingFile)
            writeFile(folder + "/config.bin", *settingFile);
        QFile image(imageOf(device));
        if (image.open(QIODevice::WriteOnly))
            image.resize(bytes);
        return {{"volumeName", "NO NAME"},
                {"mountedURL", folder},
                {"deviceFilePath", device},
                {"deviceModel", "USB Reader"},
                {"imageFile", imageOf(device)},
                {"volumeSize", QString::number(bytes)}};
    }

    void describe(const QJsonArray& volumes)
    {
        writeFile(descriptionPath(), QJsonDocument(QJsonObject{{"volumes", volumes}}).toJson());
    }

    QString descriptionPath() const { return m_root.filePath("volumes.json"); }
    QString folderOf(const QString& device) const { return m_root.filePath(device); }
    QString imageOf(const QString& device) const { return m_root.filePath(device + ".img"); }
    QString path(const QString& name) const { return m_root.filePath(name); }

private:
    QTemporaryDir m_root;
};

// Points the process's temporary folder (TMPDIR) at a private, empty one while it lives, so a test
// sees every backup the formatter leaves behind.
class PrivateTemporaryFolder {
public:
    PrivateTemporaryFolder() : m_previous(qgetenv("TMPDIR")), m_hadPrevious(qEnvironmentVariableIsSet("TMPDIR"))
    {
        qputenv("TMPDIR", QFile::encodeName(m_folder.path()));
    }
    ~PrivateTemporaryFolder()
    {
        if (m_hadPrevious)
            qputenv("TMPDIR", m_previous);
        else
            qunsetenv("TMPDIR");
    }
    QString path() const { return m_folder.path(); }
    std::string entries() const { return folderNames(m_folder.path()); }

private:
    QTemporaryDir m_folder;
    QByteArray m_previous;
    bool m_hadPrevious;
};
