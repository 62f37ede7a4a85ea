#pragma once

// Cards made by zelvo-fixturegen for the library's tests, and the checks every state of a
// library must pass: whole, verified files, each with its row.
#include "BuildTree.h"

#include "archive/LibraryFileReader.h"
#include "archive/LibraryIndex.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QDirIterator>
#include <QProcess>
#include <QString>
#include <QStringList>

#include <map>
#include <set>
#include <string>
#include <vector>

struct CardRecording {
    const char* kind;
    const char* start;
    int seconds;
    int seed;
};

// Writes each recording into DCIM of the card (front camera, telemetry with a route, no video).
inline void makeCard(const QString& card, const std::vector<CardRecording>& recordings)
{
    for (const CardRecording& recording : recordings) {
        QProcess generator;
        generator.start(QString::fromUtf8(BuildTree::fixturegenProgram()),
                        {"moment", card + "/DCIM", "--kind", recording.kind, "--start", recording.start, "--seconds",
                         QString::number(recording.seconds), "--cameras", "front", "--seed",
                         QString::number(recording.seed), "--no-video"});
        ASSERT_TRUE(generator.waitForFinished(-1));
        ASSERT_EQ(generator.exitCode(), 0) << generator.readAllStandardError().toStdString();
    }
}

// SHA-256 of every recording file below the folder, by its path relative to the folder; hidden
// files (staged copies, kept marks) apart.
inline std::map<std::string, std::string> recordingFilesOf(const QString& folder)
{
    std::map<std::string, std::string> files;
    QDirIterator walk(folder, {"*.mp4"}, QDir::Files, QDirIterator::Subdirectories);
    while (walk.hasNext()) {
        const QString path = walk.next();
        std::string problem;
        files[QDir(folder).relativeFilePath(path).toStdString()] = LibraryFileReader::sha256Of(path.toStdString(), problem);
    }
    return files;
}

inline std::set<std::string> contentOf(const std::map<std::string, std::string>& files)
{
    std::set<std::string> hashes;
    for (const auto& entry : files)
        hashes.insert(entry.second);
    return hashes;
}

inline std::vector<std::string> hiddenFilesOf(const QString& folder)
{
    std::vector<std::string> hidden;
    QDirIterator walk(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (walk.hasNext()) {
        const QString name = QFileInfo(walk.next()).fileName();
        if (name.startsWith('.') && name.contains(".importing"))
            hidden.push_back(name.toStdString());
    }
    return hidden;
}

// Every recording file in the library has its row with its content, and every complete row names
// a whole file: what a library must be after any stop, however abrupt.
inline void expectWholeFilesWithRows(const QString& folder)
{
    const std::map<std::string, std::string> files = recordingFilesOf(folder);
    if (!QFileInfo::exists(folder + "/index.sqlite")) {
        EXPECT_TRUE(files.empty());
        return;
    }
    LibraryIndex index((folder + "/index.sqlite").toStdString());
    // An index killed before its schema was written holds nothing.
    if (index.version() == 0) {
        EXPECT_TRUE(files.empty());
        return;
    }
    std::map<std::string, std::string> rows;
    for (const LibraryRecording& recording : index.recordings()) {
        rows[recording.path] = recording.sha256;
        const auto file = files.find(recording.path);
        ASSERT_NE(file, files.end()) << recording.path << " is listed without its file";
        EXPECT_EQ(file->second, recording.sha256) << recording.path;
    }
    for (const LibraryRecording& recording : index.pending())
        rows[recording.path] = recording.sha256;
    for (const auto& [path, sha256] : files) {
        const auto row = rows.find(path);
        ASSERT_NE(row, rows.end()) << path << " lies in the library without a row";
        EXPECT_EQ(row->second, sha256) << path << " is not the file its row names";
    }
}
