#include "ZLVDriveRecordFile.h"

#include "DriveRecordLayouts.h"
#include "ZLVFlashDriveRecordFile.h"
#include "ZLVObdDriveRecordFile.h"
#include "telemetry/NMEAToDegrees.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <charconv>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <istream>

namespace {

// Records are read in pieces of at most this many bytes.
constexpr std::size_t kReadChunkBytes = 64 * 1024;

struct ReaderForExtension {
    const char* extension;
    std::unique_ptr<ZLVDriveRecordFile> (*create)();
};

template <class Reader>
std::unique_ptr<ZLVDriveRecordFile> createReader()
{
    return std::make_unique<Reader>();
}

const ReaderForExtension kReaders[] = {
    {"drv", createReader<ZLVFlashDriveRecordFile>},
    {"obd", createReader<ZLVObdDriveRecordFile>},
};

std::string lowerCaseExtension(const std::string& path)
{
    std::string extension = std::filesystem::path(path).extension().string();
    if (!extension.empty())
        extension.erase(0, 1);
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return extension;
}

double numberFromText(const std::string& text)
{
    double value = 0.0;
    std::from_chars(text.data(), text.data() + text.size(), value);
    return value;
}

} // namespace

ZLVDriveRecordFile::~ZLVDriveRecordFile() = default;

std::unique_ptr<ZLVDriveRecordFile> ZLVDriveRecordFile::createForPath(const std::string& path)
{
    const std::string extension = lowerCaseExtension(path);
    for (const ReaderForExtension& reader : kReaders) {
        if (extension == reader.extension)
            return reader.create();
    }
    return nullptr;
}

bool ZLVDriveRecordFile::readFile(const std::string& path, std::string& error)
{
    // Only a regular file: a pipe or a device could block the open or never end.
    std::error_code code;
    const auto status = std::filesystem::status(path, code);
    if (code) {
        error = path + ": " + code.message();
        return false;
    }
    if (!std::filesystem::is_regular_file(status)) {
        error = path + ": not a regular file";
        return false;
    }
    const std::uint64_t size = std::filesystem::file_size(path, code);
    std::ifstream in(path, std::ios::binary);
    if (code || !in) {
        error = path + ": cannot open: " + (code ? code.message() : std::strerror(errno));
        return false;
    }
    std::string reason;
    if (!readFrom(in, size, reason)) {
        error = path + ": " + reason;
        return false;
    }
    return true;
}

bool ZLVDriveRecordFile::readFrom(std::istream& in, std::uint64_t byteCount, std::string& error)
{
    if (byteCount == 0) {
        error = "the file is empty";
        return false;
    }
    _DRIVERECORDHEADER header{};
    if (byteCount < sizeof header) {
        error = "too short for a drive-record header (" + std::to_string(byteCount) + " of "
              + std::to_string(sizeof header) + " bytes)";
        return false;
    }
    if (!in.read(reinterpret_cast<char*>(&header), sizeof header)) {
        error = "cannot read the drive-record header";
        return false;
    }

    // The header's count is not trusted: only the records the file can hold are read.
    const std::uint64_t fitting = (byteCount - sizeof header) / recordSize();
    const std::uint64_t count = std::min<std::uint64_t>(header.recordCount, fitting);
    std::vector<unsigned char> records(count * recordSize());
    std::size_t filled = 0;
    while (filled < records.size()) {
        const std::size_t piece = std::min(kReadChunkBytes, records.size() - filled);
        in.read(reinterpret_cast<char*>(records.data() + filled), static_cast<std::streamsize>(piece));
        filled += static_cast<std::size_t>(in.gcount());
        if (in.gcount() != static_cast<std::streamsize>(piece))
            break; // the file ended early after all: keep the whole records that arrived
    }
    records.resize(filled - filled % recordSize());

    m_records = std::move(records);
    m_recordCount = static_cast<std::int64_t>(m_records.size() / recordSize());
    m_declaredRecordCount = header.recordCount;
    return true;
}

std::vector<std::string> ZLVDriveRecordFile::englishColumnTitles() const
{
    std::vector<std::string> titles;
    for (int index = 0; index < columnCount(); ++index)
        titles.emplace_back(column(index).englishTitle);
    return titles;
}

std::optional<ZLVDriveRecordPosition> ZLVDriveRecordFile::positionOfRow(std::int64_t row) const
{
    if (row < 0 || row >= m_recordCount)
        return std::nullopt;
    const double latitude = numberFromText(stringForColumnIndex(kLatitudeColumn, row));
    const double longitude = numberFromText(stringForColumnIndex(kLongitudeColumn, row));
    ZLVDriveRecordPosition position;
    NMEAToDegrees(longitude, latitude, &position.longitude, &position.latitude);
    return position;
}

const unsigned char* ZLVDriveRecordFile::recordBytes(std::int64_t row) const
{
    return m_records.data() + static_cast<std::size_t>(row) * recordSize();
}
