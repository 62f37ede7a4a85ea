#include "TelemetryFile.h"

#include "ByteOrder.h"

#include <sys/stat.h>

TelemetryFile::TelemetryFile(const char* path)
    : m_file(path ? std::fopen(path, "rb") : nullptr)
{
    struct stat status {};
    if (m_file && fstat(fileno(m_file), &status) == 0 && status.st_size > 0)
        m_size = static_cast<uint64_t>(status.st_size);
}

TelemetryFile::~TelemetryFile()
{
    if (m_file)
        std::fclose(m_file);
}

std::size_t TelemetryFile::readSomeAt(uint64_t position, void* buffer, std::size_t count)
{
    if (!m_file || position >= m_size || fseeko(m_file, static_cast<off_t>(position), SEEK_SET) != 0)
        return 0;
    return std::fread(buffer, 1, count, m_file);
}

bool TelemetryFile::readAt(uint64_t position, void* buffer, std::size_t count)
{
    return readSomeAt(position, buffer, count) == count;
}

bool TelemetryFile::readBigEndian32At(uint64_t position, uint32_t& value)
{
    uint8_t bytes[4];
    if (!readAt(position, bytes, sizeof bytes))
        return false;
    value = readBigEndian32(bytes);
    return true;
}
