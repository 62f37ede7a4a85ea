/*
 * Picks a reader by file extension, opens the file or copies a stream, checks the header's count
 * against the bytes present, and then serves rows on demand. readFile and readFrom both hand their
 * result to adopt, which alone sets the records this object serves. From then on
 * stringForColumnIndex and visitRecords fetch raw bytes through readRecords and Source, and the
 * derived format's cellText turns them into text; positionOfRow works from those texts. Before a
 * first successful read the row count is zero, so no row can be asked for.
 */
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
#include <istream>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Records are read in pieces of at most this many bytes.
constexpr std::size_t kReadChunkBytes = 64 * 1024;
// The largest record of any format, so that one record fits a buffer on the stack.
constexpr std::size_t kLargestRecordBytes = 256;

struct ReaderForExtension {
    const char* extension;
    std::unique_ptr<ZLVDriveRecordFile> (*create)();
};

template <class Reader>
std::unique_ptr<ZLVDriveRecordFile> createReader()
{
    return std::make_unique<Reader>();
}

// Extensions stand here in lower case and without the dot, the form lowerCaseExtension returns; a
// new format needs its own entry.
const ReaderForExtension kReaders[] = {
    {"drv", createReader<ZLVFlashDriveRecordFile>},
    {"obd", createReader<ZLVObdDriveRecordFile>},
};

std::string lowerCaseExtension(const std::string& path)
{
    // For "trip.DRV" the library gives ".DRV", and the result is "drv". A name without an
    // extension gives an empty text, which matches no reader.
    std::string extension = std::filesystem::path(path).extension().string();
    if (!extension.empty())
        extension.erase(0, 1);
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return extension;
}

std::string systemError(int error)
{
    return std::strerror(error);
}

// Reads exactly `length` bytes at `offset`; false with errno set (EIO when the file ended).
bool readAt(int fd, std::uint64_t offset, unsigned char* into, std::size_t length)
{
    // pread may return fewer bytes than asked, so the loop goes on from where the last call ended.
    while (length > 0) {
        const ssize_t got = ::pread(fd, into, length, static_cast<off_t>(offset));
        if (got < 0 && errno == EINTR)
            continue;
        // At the end of the file pread returns 0 without setting errno; EIO gives the caller an
        // error to report.
        if (got == 0)
            errno = EIO;
        if (got <= 0)
            return false;
        into += got;
        offset += static_cast<std::uint64_t>(got);
        length -= static_cast<std::size_t>(got);
    }
    return true;
}

double numberFromText(const std::string& text)
{
    // from_chars expects a decimal point in any locale, as the cell texts have, and leaves the 0.0
    // in place when the text holds no number.
    double value = 0.0;
    std::from_chars(text.data(), text.data() + text.size(), value);
    return value;
}

} // namespace

// Where the records come from: the open file, read where asked, or bytes copied from a stream.
class ZLVDriveRecordFile::Source {
public:
    // Takes ownership of the descriptor, which the destructor closes; copying is disabled so that
    // it is closed once.
    explicit Source(int fd) : m_fd(fd) {}
    explicit Source(std::vector<unsigned char> records) : m_records(std::move(records)) {}
    Source(const Source&) = delete;
    Source& operator=(const Source&) = delete;
    ~Source()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }

    // `length` bytes from `offset` in the records (after the header).
    bool read(std::uint64_t offset, unsigned char* into, std::size_t length, std::string* error) const
    {
        if (m_fd < 0) {
            // Comparing length with the bytes left, rather than adding it to offset, cannot
            // overflow.
            if (offset > m_records.size() || length > m_records.size() - offset) {
                if (error)
                    *error = systemError(EIO);
                return false;
            }
            std::memcpy(into, m_records.data() + offset, length);
            return true;
        }
        // Offsets count from the first record, so a file adds the header here, while the copied
        // bytes never include it: offset 120 is byte 132 of the file.
        if (readAt(m_fd, sizeof(_DRIVERECORDHEADER) + offset, into, length))
            return true;
        if (error)
            *error = systemError(errno);
        return false;
    }

private:
    int m_fd = -1;
    std::vector<unsigned char> m_records;
};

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
    // Only a regular file, opened without blocking: a pipe or a device could stall the open or
    // never end.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) {
        error = path + ": cannot open: " + systemError(errno);
        return false;
    }
    // From here on the source owns the descriptor, so every early return closes it.
    auto source = std::make_shared<const Source>(fd);
    struct stat status {};
    if (::fstat(fd, &status) != 0) {
        error = path + ": " + systemError(errno);
        return false;
    }
    if (!S_ISREG(status.st_mode)) {
        error = path + ": not a regular file";
        return false;
    }
    const auto byteCount = static_cast<std::uint64_t>(status.st_size);
    std::string reason;
    _DRIVERECORDHEADER header{};
    if (byteCount == 0)
        reason = "the file is empty";
    else if (byteCount < sizeof header)
        reason = "too short for a drive-record header (" + std::to_string(byteCount) + " of "
               + std::to_string(sizeof header) + " bytes)";
    else if (!readAt(fd, 0, reinterpret_cast<unsigned char*>(&header), sizeof header))
        reason = "cannot read the drive-record header: " + systemError(errno);
    // A short or empty file has set reason by now, so the subtraction cannot wrap. The division
    // drops a partial last record: 100 bytes after the header hold two 40-byte records, and a
    // header announcing five still gives two rows.
    if (reason.empty()
        && adopt(std::move(source), header.recordCount, (byteCount - sizeof header) / recordSize(), reason))
        return true;
    error = path + ": " + reason;
    return false;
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

    // The header's count is not trusted: only the records the stream can hold are read, and
    // none of a stream that holds more than a camera writes.
    const std::uint64_t fitting = (byteCount - sizeof header) / recordSize();
    const std::uint64_t count = std::min<std::uint64_t>(header.recordCount, fitting);
    // Refused before the buffer is allocated. adopt gets no source because it fails on this count
    // before it would store one.
    if (count > kMostRecords)
        return adopt(nullptr, header.recordCount, fitting, error);
    std::vector<unsigned char> records(count * recordSize());
    std::size_t filled = 0;
    while (filled < records.size()) {
        const std::size_t piece = std::min(kReadChunkBytes, records.size() - filled);
        in.read(reinterpret_cast<char*>(records.data() + filled), static_cast<std::streamsize>(piece));
        filled += static_cast<std::size_t>(in.gcount());
        if (in.gcount() != static_cast<std::streamsize>(piece))
            break; // the stream ended early after all: keep the whole records that arrived
    }
    // Cuts a partial record off the end: with 40-byte records, 130 bytes become 120, and three
    // records count as arrived.
    records.resize(filled - filled % recordSize());
    const std::uint64_t arrived = records.size() / recordSize();
    return adopt(std::make_shared<const Source>(std::move(records)), header.recordCount, arrived, error);
}

// Takes the source as this object's records: the header's count, but no more than fit.
bool ZLVDriveRecordFile::adopt(std::shared_ptr<const Source> source, std::uint32_t declaredCount,
                               std::uint64_t fitting, std::string& error)
{
    const std::uint64_t count = std::min<std::uint64_t>(declaredCount, fitting);
    if (count > kMostRecords) {
        error = "holds " + std::to_string(count) + " records, more than the " + std::to_string(kMostRecords)
              + " a camera writes: not a camera's drive-record file";
        return false;
    }
    // Set only after the check, so a refusal changes nothing. No lock guards these members, so a
    // new file must not be read in while another thread uses the object.
    m_source = std::move(source);
    m_recordCount = static_cast<std::int64_t>(count);
    m_declaredRecordCount = declaredCount;
    return true;
}

std::vector<std::string> ZLVDriveRecordFile::englishColumnTitles() const
{
    std::vector<std::string> titles;
    for (int index = 0; index < columnCount(); ++index)
        titles.emplace_back(column(index).englishTitle);
    return titles;
}

std::string ZLVDriveRecordFile::stringForColumnIndex(int column, std::int64_t row) const
{
    if (column < 0 || column >= columnCount())
        return "X";
    unsigned char record[kLargestRecordBytes];
    // readRecords checks neither the row nor the size of the buffer, so both are tested before it
    // is called.
    if (row < 0 || row >= m_recordCount || recordSize() > sizeof record || !readRecords(row, 1, record, nullptr))
        return std::string();
    return cellText(column, record, row);
}

bool ZLVDriveRecordFile::visitRecords(const RecordVisitor& visit, std::string* readError) const
{
    const std::size_t size = recordSize();
    // At 40 bytes a record this is 1638 records, or 65520 bytes; the minimum of one keeps the loop
    // moving should a record exceed the chunk.
    const std::size_t perPiece = std::max<std::size_t>(1, kReadChunkBytes / size);
    std::vector<unsigned char> piece(perPiece * size);
    // With that size, 4000 records come in pieces of 1638, 1638 and 724. An empty table reads
    // nothing and succeeds.
    for (std::int64_t first = 0; first < m_recordCount; first += static_cast<std::int64_t>(perPiece)) {
        const auto count = static_cast<std::size_t>(std::min<std::int64_t>(static_cast<std::int64_t>(perPiece),
                                                                           m_recordCount - first));
        if (!readRecords(first, count, piece.data(), readError))
            return false;
        for (std::size_t index = 0; index < count; ++index) {
            // The pointer is good only during the call, since the next piece overwrites the
            // buffer. A stop by the visitor leaves readError untouched.
            if (!visit(first + static_cast<std::int64_t>(index), piece.data() + index * size))
                return false;
        }
    }
    return true;
}

std::optional<ZLVDriveRecordPosition> ZLVDriveRecordFile::positionOfRow(std::int64_t row) const
{
    if (row < 0 || row >= m_recordCount)
        return std::nullopt;
    const double latitude = numberFromText(stringForColumnIndex(kLatitudeColumn, row));
    const double longitude = numberFromText(stringForColumnIndex(kLongitudeColumn, row));
    ZLVDriveRecordPosition position;
    // Longitude comes before latitude here, in the inputs and in the outputs.
    NMEAToDegrees(longitude, latitude, &position.longitude, &position.latitude);
    return position;
}

bool ZLVDriveRecordFile::readRecords(std::int64_t firstRow, std::size_t count, unsigned char* into,
                                     std::string* error) const
{
    if (!m_source) {
        if (error)
            *error = systemError(EIO);
        return false;
    }
    return m_source->read(static_cast<std::uint64_t>(firstRow) * recordSize(), into, count * recordSize(), error);
}
