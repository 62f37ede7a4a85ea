#pragma once

// A private folder for the recordings a test writes, removed with the fixture.

#include "Mp4BoxBuilder.h"

#include <QTemporaryDir>

#include <string>

class TelemetryTestFiles {
public:
    std::string write(const std::string& name, const Mp4BoxBuilder::Bytes& bytes)
    {
        const std::string path = m_dir.filePath(QString::fromStdString(name)).toStdString();
        return Mp4BoxBuilder::writeFile(path, bytes) ? path : std::string();
    }
    std::string path(const std::string& name) const
    {
        return m_dir.filePath(QString::fromStdString(name)).toStdString();
    }

private:
    QTemporaryDir m_dir;
};
