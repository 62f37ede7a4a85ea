#pragma once

// Generated recordings for the export's tests, and the outside tools that check what it wrote.

#include "BuildTree.h"
#include "evidence/ZLVEvidenceModule.h"
#include "evidence/ZLVMediaTools.h"

#include <QDir>
#include <QProcess>
#include <QStringList>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <set>
#include <string>

// Every recording is made with a key frame each second (the generator's group of pictures is one
// second long), so the cut points are known: whole seconds.
constexpr int kFps = 10;
constexpr int kSeconds = 12;
constexpr int kWidth = 320;
constexpr int kHeight = 240;
constexpr double kGopSeconds = 1.0;

struct ToolRun {
    int exitCode = -1;
    std::string out;
    std::string err;
};

inline ToolRun runTool(const QString& program, const QStringList& arguments, const QString& folder = {})
{
    QProcess process;
    if (!folder.isEmpty())
        process.setWorkingDirectory(folder);
    process.start(program, arguments);
    process.waitForFinished(-1);
    return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
            process.readAllStandardOutput().toStdString(), process.readAllStandardError().toStdString()};
}

// A moment of both cameras, with sound, in a folder of its own.
struct GeneratedMoment {
    QTemporaryDir folder;
    std::string front;
    std::string rear;

    GeneratedMoment()
    {
        const ToolRun made = runTool(QString::fromUtf8(BuildTree::fixturegenProgram()),
                                     {"moment", folder.path(), "--kind", "always", "--cameras", "front,rear", "--seconds",
                                      QString::number(kSeconds), "--fps", QString::number(kFps), "--size",
                                      QStringLiteral("%1x%2").arg(kWidth).arg(kHeight), "--audio"});
        EXPECT_EQ(made.exitCode, 0) << made.err;
        for (const QString& name : QDir(folder.path()).entryList({"*.mp4"}, QDir::Files)) {
            std::string& slot = name.endsWith("_F.mp4") ? front : rear;
            slot = folder.filePath(name).toStdString();
        }
    }
};

inline const ZLVMediaTools& mediaTools()
{
    std::string error;
    const ZLVMediaTools* tools = ZLVEvidenceModule::tools(&error);
    if (!tools)
        ADD_FAILURE() << "the evidence module did not load: " << error;
    static struct NoTools : ZLVMediaTools {
        ZLVClipResult copyClip(const std::string&, const std::string&, double, double, const std::function<void(double)>&,
                               const std::function<bool()>&) const override
        {
            return {{}, "no module", 0, false};
        }
        ZLVStill stillAt(const std::string&, double) const override { return {}; }
    } none;
    return tools ? *tools : none;
}

// Everything inside `path`, hidden entries too, with the entries of each folder below it.
inline std::set<std::string> treeOf(const QString& path)
{
    std::set<std::string> entries;
    const QDir folder(path);
    for (const QFileInfo& entry :
         folder.entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot)) {
        entries.insert(entry.fileName().toStdString());
        if (entry.isDir() && !entry.isSymLink()) {
            for (const std::string& inner : treeOf(entry.filePath()))
                entries.insert(entry.fileName().toStdString() + "/" + inner);
        }
    }
    return entries;
}

// ffprobe's answer for one entry, e.g. "format=duration", as a number (NaN when there is none).
inline double probeNumber(const std::string& path, const QStringList& selection)
{
    QStringList arguments{"-v", "error"};
    arguments << selection << QStringList{"-of", "default=noprint_wrappers=1:nokey=1", QString::fromStdString(path)};
    const ToolRun probe = runTool(QStringLiteral("ffprobe"), arguments);
    bool ok = false;
    const double value = QString::fromStdString(probe.out).section('\n', 0, 0).trimmed().toDouble(&ok);
    return ok ? value : std::nan("");
}
