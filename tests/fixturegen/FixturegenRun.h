#pragma once

// Runs zelvo-fixturegen and the ffmpeg tools for the end-to-end tests, and reads generated
// recordings back with the product's own telemetry reader.

#include "BuildTree.h"
#include "telemetry/ZLVBlackBoxData.h"

#include <QByteArray>
#include <QFile>
#include <QProcess>
#include <QStringList>

#include <string>
#include <vector>

struct ProgramRun
{
    int exitCode = -1;
    std::string out;
    std::string err;
};

inline ProgramRun runProgram(const QString& program, const QStringList& arguments)
{
    QProcess process;
    process.start(program, arguments);
    process.waitForFinished(-1);
    return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
            process.readAllStandardOutput().toStdString(), process.readAllStandardError().toStdString()};
}

inline ProgramRun runFixturegen(const QStringList& arguments)
{
    return runProgram(QString::fromUtf8(BuildTree::fixturegenProgram()), arguments);
}

inline QByteArray fileBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The GPS text of one record as the reader stored it (line ends turned into NUL), split
// into its sentences.
inline std::vector<std::string> sentencesOf(const ZLVAviGpsData& block)
{
    std::vector<std::string> sentences;
    std::string current;
    for (char character : block.data().gpsString) {
        if (character != '\0') {
            current += character;
            continue;
        }
        if (!current.empty())
            sentences.push_back(current);
        current.clear();
    }
    return sentences;
}

inline bool hasValidChecksum(const std::string& sentence)
{
    const std::size_t star = sentence.find('*');
    if (sentence.empty() || sentence[0] != '$' || star == std::string::npos || star + 3 != sentence.size())
        return false;
    unsigned sum = 0;
    for (std::size_t index = 1; index < star; ++index)
        sum ^= static_cast<unsigned char>(sentence[index]);
    return std::stoul(sentence.substr(star + 1), nullptr, 16) == sum;
}

// Each record as the reader kept it: time, acceleration block and GPS block, byte for byte.
inline std::vector<std::string> rawTelemetry(const QString& path)
{
    ZLVBlackBoxData telemetry;
    std::vector<std::string> records;
    if (!telemetry.ExtractStreamInformation(path.toUtf8().constData()))
        return records;
    for (std::size_t index = 0; index < telemetry.m_Times().size(); ++index) {
        std::string record = std::to_string(telemetry.m_Times()[index]) + ":";
        record.append(reinterpret_cast<const char*>(&telemetry.m_vGSensorData()[index].data()),
                      sizeof telemetry.m_vGSensorData()[index].data());
        record.append(reinterpret_cast<const char*>(&telemetry.m_vGpsData()[index].data()),
                      sizeof telemetry.m_vGpsData()[index].data());
        records.push_back(record);
    }
    return records;
}

// ffprobe's view of one stream kind: "codec_type,nb_read_frames,width,height" lines.
inline std::string probeStreams(const QString& path)
{
    return runProgram("ffprobe", {"-v", "error", "-count_frames", "-show_entries",
                                  "stream=codec_type,nb_read_frames,width,height", "-of", "csv=p=0", path})
        .out;
}
