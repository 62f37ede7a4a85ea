/*
 * Answers how long a recording plays from a table kept in one binary file, and measures a
 * recording only when the table has no matching entry. The constructor fills the table through
 * parse(); lengthOf() compares a fresh stat and the volume identity with the entry; save() stamps,
 * trims and writes what serialized() lays out. parse() and serialized() must agree field by field,
 * and whatever lengthOf() stores has to pass parse()'s checks, since one refused entry discards
 * the whole file. Two flags link the calls: usedNow picks the entries that get the new save
 * number, m_learnt decides whether save() writes at all.
 */
#include "ZLVRecordingLengthCache.h"

#include "platform/AtomicFileWrite.h"
#include "platform/ZLVCardIdentity.h"
#include "telemetry/Mp4MovieLength.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Magic, then the number of saves so far and the entry count; each entry: last use, size,
// modification and change time in nanoseconds, the length's IEEE bits, the path's byte count and
// the path, the file system identity's byte count (one byte) and the identity. All numbers
// little-endian. A file of the first layout (magic ...01, no identities) is not read: its entries
// cannot tell cards apart, so they are dropped and measured again.
constexpr char kMagic[8] = {'Z', 'L', 'V', 'L', 'E', 'N', '0', '2'};
// Five 8-byte numbers, the 2-byte path count and the 1-byte identity count: 43 bytes. A field
// added to serialized() has to be counted here too, as parse() bounds the entry count with it.
constexpr std::size_t kEntryFixedBytes = 5 * 8 + 2 + 1;
constexpr const char kFileName[] = "/zelvo/recording-lengths";

// Size and times are compared with the stored entry; device is only handed to m_identify and is
// never stored.
struct FileKey {
    std::uint64_t size;
    std::int64_t modifiedNs;
    std::int64_t changedNs;
    std::uint64_t device;
};

std::int64_t nanoseconds(const struct timespec& time)
{
    // Widened before the multiplication, so the product is formed in 64 bits: 2 s and 5 ns give
    // 2000000005.
    return static_cast<std::int64_t>(time.tv_sec) * 1000000000 + time.tv_nsec;
}

std::optional<FileKey> keyOf(const std::string& path)
{
    // stat follows symbolic links, so a link is keyed by the size and times of its target. Folders
    // and devices give no key and hence no length.
    struct stat status {};
    if (::stat(path.c_str(), &status) != 0 || !S_ISREG(status.st_mode))
        return std::nullopt;
    return FileKey{static_cast<std::uint64_t>(status.st_size), nanoseconds(status.st_mtim),
                   nanoseconds(status.st_ctim), static_cast<std::uint64_t>(status.st_dev)};
}

// Relative paths are made absolute, so that a run from another folder never takes another
// file's entry; no stat and no link resolution, which would cost as much as the cache saves.
std::string absolutePath(const std::string& path)
{
    if (path.empty() || path[0] == '/')
        return path;
    char folder[4096];
    if (!::getcwd(folder, sizeof folder))
        return path;
    return std::string(folder) + '/' + path;
}

// Applied both before an entry is stored and after one is loaded, so save() does not write a
// length that the next load would refuse.
bool isPlausibleLength(double length)
{
    return std::isfinite(length) && length >= 0 && length <= Mp4MovieLength::kLongestSeconds;
}

// Writes the low `bytes` bytes, lowest first: 300 in two bytes becomes 0x2C, 0x01. Higher bits are
// dropped silently, so the caller must know that the value fits.
void appendLittleEndian(std::string& out, std::uint64_t value, int bytes = 8)
{
    for (int i = 0; i < bytes; ++i)
        out.push_back(static_cast<char>(value >> (8 * i)));
}

// Reads numbers and texts from the loaded bytes; any read past the end fails, and stays failed.
class ByteReader {
public:
    explicit ByteReader(const std::string& bytes)
        : m_bytes(bytes)
    {
    }
    // Gives 0 once a read has failed, so a caller can read a whole row of fields and ask failed()
    // once at the end.
    std::uint64_t number(int bytes = 8)
    {
        if (!has(static_cast<std::size_t>(bytes)))
            return 0;
        std::uint64_t value = 0;
        // Through unsigned char, because a plain char of 0x80 or more may be negative and would
        // spread its sign over the higher bytes.
        for (int i = 0; i < bytes; ++i)
            value |= std::uint64_t{static_cast<unsigned char>(m_bytes[m_offset + i])} << (8 * i);
        m_offset += static_cast<std::size_t>(bytes);
        return value;
    }
    std::string text(std::size_t length)
    {
        if (!has(length))
            return {};
        std::string value = m_bytes.substr(m_offset, length);
        m_offset += length;
        return value;
    }
    bool failed() const { return m_failed; }
    std::size_t remaining() const { return m_bytes.size() - m_offset; }

private:
    bool has(std::size_t length)
    {
        // Compared with what remains instead of added to the offset, so a huge length cannot
        // overflow; the offset never passes the end, so remaining() does not wrap.
        m_failed = m_failed || remaining() < length;
        return !m_failed;
    }
    const std::string& m_bytes;
    std::size_t m_offset = 0;
    bool m_failed = false;
};

// Copies the bit pattern without converting the number. Any pattern can come out, NaN included,
// which is why parse() checks the result.
double doubleOfBits(std::uint64_t bits)
{
    double value;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

std::uint64_t bitsOfDouble(double value)
{
    std::uint64_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    return bits;
}

// At most `limit` bytes of a regular file; nothing when it is larger or cannot be read.
std::optional<std::string> readSmallFile(const std::string& path, std::size_t limit)
{
    // O_NONBLOCK keeps the open from waiting for a writer when the path names a FIFO; the type is
    // checked afterwards on the open descriptor.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0)
        return std::nullopt;
    struct stat status {};
    std::optional<std::string> bytes;
    if (::fstat(fd, &status) == 0 && S_ISREG(status.st_mode) && static_cast<std::uint64_t>(status.st_size) <= limit) {
        std::string content(static_cast<std::size_t>(status.st_size), '\0');
        std::size_t done = 0;
        while (done < content.size()) {
            const ssize_t got = ::read(fd, content.data() + done, content.size() - done);
            if (got < 0 && errno == EINTR)
                continue;
            // An end of file here means the file shrank after fstat; the count then falls short
            // and nothing is returned.
            if (got <= 0)
                break;
            done += static_cast<std::size_t>(got);
        }
        if (done == content.size())
            bytes = std::move(content);
    }
    ::close(fd);
    return bytes;
}

// The machine's cards, looked up when the first file is asked about: a cache never asked reads
// no volume list.
ZLVRecordingLengthCache::Identify machineIdentify()
{
    // Shared, because std::function copies its target: all copies use the one lookup.
    auto identity = std::make_shared<std::optional<ZLVCardIdentity>>();
    return [identity](const std::string& path, std::uint64_t device) {
        if (!*identity)
            *identity = ZLVCardIdentity::ofThisMachine();
        return (*identity)->identityOf(path, device);
    };
}

// Creates every parent folder from the top down, for the owner alone: "/a/b/c" makes "/a" and
// "/a/b". The search starts at 1 to skip the root's slash.
bool makeFolders(const std::string& filePath)
{
    for (std::size_t slash = filePath.find('/', 1); slash != std::string::npos; slash = filePath.find('/', slash + 1)) {
        const std::string folder = filePath.substr(0, slash);
        if (::mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST)
            return false;
    }
    return true;
}

} // namespace

std::string ZLVRecordingLengthCache::defaultPath()
{
    // A relative XDG_CACHE_HOME is invalid and is to be ignored.
    const char* cacheHome = std::getenv("XDG_CACHE_HOME");
    if (cacheHome && cacheHome[0] == '/')
        return std::string(cacheHome) + kFileName;
    const char* home = std::getenv("HOME");
    if (home && home[0] == '/')
        return std::string(home) + "/.cache" + kFileName;
    return {};
}

ZLVRecordingLengthCache::ZLVRecordingLengthCache(std::string path, std::size_t maxEntries, Measure measure,
                                                 Identify identify)
    : m_path(std::move(path))
    , m_maxEntries(maxEntries)
    , m_measure(measure ? std::move(measure)
                        : [](const std::string& file) { return Mp4MovieLength::secondsOf(file.c_str()); })
    , m_identify(identify ? std::move(identify) : machineIdentify())
{
    // Loading neither stats nor measures a recording; an entry is held against its file only when
    // lengthOf() asks for it.
    load();
}

std::optional<double> ZLVRecordingLengthCache::lengthOf(const std::string& path)
{
    const std::string absolute = absolutePath(path);
    const std::optional<FileKey> key = keyOf(absolute);
    if (!key)
        return std::nullopt;
    std::string volume = m_identify(absolute, key->device);
    // Treated as unknown: parse() refuses a longer identity, and with it the whole file.
    if (volume.size() > kMaxIdentityBytes)
        volume.clear();
    const auto found = m_entries.find(absolute);
    if (found != m_entries.end()) {
        Entry& entry = found->second;
        if (entry.size == key->size && entry.modifiedNs == key->modifiedNs && entry.changedNs == key->changedNs
            && entry.volume == volume) {
            entry.usedNow = true;
            return entry.length;
        }
    }
    const std::optional<double> length = m_measure(absolute);
    // Returned but not remembered. An outdated entry for the path may stay, and goes on failing
    // the comparison above.
    if (!length || !isPlausibleLength(*length) || absolute.size() > kMaxPathBytes)
        return length;
    Entry& entry = m_entries[absolute];
    // Overwrites an outdated entry of the same path. The 0 is provisional: usedNow is set, so
    // save() stamps the entry before anything is dropped.
    entry = Entry{0, key->size, key->modifiedNs, key->changedNs, std::move(volume), *length, true};
    m_learnt = true;
    return length;
}

ZLVTripGrouper::LengthReader ZLVRecordingLengthCache::reader()
{
    return [this](const ZLVMedia& media) { return lengthOf(media.path); };
}

std::string ZLVRecordingLengthCache::save()
{
    if (!m_learnt || m_path.empty())
        return {};
    // Raised before stamping: after 7 saves, entries used in this run get 8 and the others keep 7
    // or less. parse() relies on no stamp exceeding this number.
    ++m_saves;
    for (auto& [path, entry] : m_entries) {
        if (entry.usedNow)
            entry.lastUsed = m_saves;
    }
    // Has to follow the stamping, or entries used just now would be judged by their old age.
    dropLeastRecentlyUsed();
    if (!makeFolders(m_path))
        return std::strerror(errno);
    std::string problem = writeFileAtomically(m_path, serialized());
    // Cleared only on success, so a failed write is tried again by the next save().
    if (problem.empty())
        m_learnt = false;
    return problem;
}

void ZLVRecordingLengthCache::dropLeastRecentlyUsed()
{
    if (m_entries.size() <= m_maxEntries)
        return;
    std::vector<std::pair<std::uint64_t, std::string>> byAge;
    byAge.reserve(m_entries.size());
    for (const auto& [path, entry] : m_entries)
        byAge.emplace_back(entry.lastUsed, path);
    // Oldest first; among the same age by path, so that every run drops the same ones.
    const std::size_t surplus = m_entries.size() - m_maxEntries;
    // Only the split matters, not a full sort: with 5 entries and room for 3, the two smallest
    // pairs end up at indices 0 and 1.
    std::nth_element(byAge.begin(), byAge.begin() + static_cast<std::ptrdiff_t>(surplus), byAge.end());
    for (std::size_t i = 0; i < surplus; ++i)
        m_entries.erase(byAge[i].second);
}

void ZLVRecordingLengthCache::load()
{
    if (m_path.empty())
        return;
    const std::optional<std::string> bytes = readSmallFile(m_path, kMaxFileBytes);
    if (bytes && !parse(*bytes)) {
        // parse() fills the table as it goes, so a failure halfway leaves entries behind that must
        // go too.
        m_entries.clear();
        m_saves = 0;
    }
}

bool ZLVRecordingLengthCache::parse(const std::string& bytes)
{
    ByteReader reader(bytes);
    if (reader.text(sizeof kMagic) != std::string(kMagic, sizeof kMagic))
        return false;
    m_saves = reader.number();
    const std::uint64_t count = reader.number();
    // Each entry takes at least its fixed part and one byte of path.
    if (reader.failed() || count > reader.remaining() / (kEntryFixedBytes + 1))
        return false;
    m_entries.reserve(static_cast<std::size_t>(count));
    for (std::uint64_t i = 0; i < count; ++i) {
        Entry entry;
        entry.lastUsed = reader.number();
        entry.size = reader.number();
        entry.modifiedNs = static_cast<std::int64_t>(reader.number());
        entry.changedNs = static_cast<std::int64_t>(reader.number());
        entry.length = doubleOfBits(reader.number());
        const auto pathBytes = static_cast<std::size_t>(reader.number(2));
        const std::string path = reader.text(pathBytes);
        const auto volumeBytes = static_cast<std::size_t>(reader.number(1));
        entry.volume = reader.text(volumeBytes);
        // The order matters: path[0] is looked at only once the reads have succeeded and the path
        // is known not to be empty.
        const bool valid = !reader.failed() && pathBytes > 0 && pathBytes <= kMaxPathBytes && path[0] == '/'
            && path.find('\0') == std::string::npos && volumeBytes <= kMaxIdentityBytes
            && isPlausibleLength(entry.length) && entry.lastUsed <= m_saves;
        if (!valid)
            return false;
        m_entries[path] = entry;
    }
    // Bytes left after the last entry also make the file invalid.
    return reader.remaining() == 0;
}

std::string ZLVRecordingLengthCache::serialized() const
{
    std::string out(kMagic, sizeof kMagic);
    appendLittleEndian(out, m_saves);
    appendLittleEndian(out, m_entries.size());
    for (const auto& [path, entry] : m_entries) {
        appendLittleEndian(out, entry.lastUsed);
        appendLittleEndian(out, entry.size);
        appendLittleEndian(out, static_cast<std::uint64_t>(entry.modifiedNs));
        appendLittleEndian(out, static_cast<std::uint64_t>(entry.changedNs));
        appendLittleEndian(out, bitsOfDouble(entry.length));
        // Two bytes are enough, as neither lengthOf() nor parse() lets in a path above
        // kMaxPathBytes.
        appendLittleEndian(out, path.size(), 2);
        out += path;
        appendLittleEndian(out, entry.volume.size(), 1);
        out += entry.volume;
    }
    return out;
}
