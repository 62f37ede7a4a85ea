/*
 * Walks the boxes of an MP4 depth first, keeping its own stack of levels. For the innermost level,
 * check() reads the header at the next position, moves that position past the box and pushes a new
 * level when the box is a container; a level read to its end is popped. A box is accepted only if
 * it fits in what is left of its parent, so later offsets stay inside the file. The first rule
 * broken ends the walk with the problem and the box's offset, which text() words for people.
 */
#include "Mp4StructureCheck.h"

#include "ByteOrder.h"
#include "TelemetryFile.h"

#include <algorithm>
#include <cstring>
#include <iterator>
#include <vector>

namespace {

constexpr std::uint64_t kHeaderSize = 8;
constexpr std::uint64_t kLargeHeaderSize = 16;
constexpr std::uint32_t kLargeSizeMark = 1;
constexpr std::uint32_t kToEndOfFileMark = 0;

// Boxes that hold nothing but boxes, which the media libraries walk into. Sample descriptions
// and data references are not walked: their entries have layouts of their own, and the libraries
// bound what they read of them.
constexpr const char* kContainerTypes[] = {"moov", "trak", "mdia", "minf", "stbl", "dinf", "edts", "udta",
                                           "mvex", "moof", "traf", "mfra", "tref", "ilst", "meta"};

// "meta" is a full box (version and flags before its children) in ISO files and a plain container
// in QuickTime ones, whose first child's size is never 0.
constexpr const char* kMetaType = "meta";
constexpr std::uint64_t kFullBoxFields = 4;

// The size includes the header, so the next box begins at start + size and the content at start +
// headerSize.
struct BoxHeader {
    std::uint64_t size = 0;
    std::uint64_t headerSize = kHeaderSize;
    char type[4] = {};
};

bool hasType(const BoxHeader& header, const char* type)
{
    // Compares exactly four bytes, because the type read from the file has no terminating zero.
    return std::memcmp(header.type, type, sizeof header.type) == 0;
}

bool isContainer(const BoxHeader& header)
{
    return std::any_of(std::begin(kContainerTypes), std::end(kContainerTypes),
                       [&](const char* type) { return hasType(header, type); });
}

std::uint64_t readBigEndian64(const std::uint8_t* bytes)
{
    // The upper half is widened before the shift; shifting a 32-bit value by 32 would be
    // undefined.
    return std::uint64_t{readBigEndian32(bytes)} << 32 | readBigEndian32(bytes + 4);
}

using Problem = Mp4StructureCheck::Problem;

// The header of the box at `start`, which must end by `end`; the problem when it cannot.
Problem readHeader(TelemetryFile& file, std::uint64_t start, std::uint64_t end, BoxHeader& header)
{
    std::uint8_t bytes[kLargeHeaderSize];
    // Needs start <= end, or the subtraction wraps. check() keeps to this, since neither a next
    // sibling nor a first child begins past the end of its level.
    const std::uint64_t room = end - start;
    if (room < kHeaderSize || !file.readAt(start, bytes, kHeaderSize))
        return Problem::PastParent;
    const std::uint32_t sizeField = readBigEndian32(bytes);
    std::memcpy(header.type, bytes + 4, sizeof header.type);
    if (sizeField == kLargeSizeMark) {
        // The first 8 bytes are already in the buffer, so just the 64-bit size that follows them
        // is read.
        if (room < kLargeHeaderSize || !file.readAt(start + kHeaderSize, bytes + kHeaderSize, kHeaderSize))
            return Problem::PastParent;
        header.headerSize = kLargeHeaderSize;
        header.size = readBigEndian64(bytes + kHeaderSize);
    } else {
        // At byte 100 of a 1000-byte file the mark gives a size of 900. Inside a container ending
        // at 600 the room is 500, so the last test reports PastParent.
        header.size = sizeField == kToEndOfFileMark ? file.size() - start : sizeField;
    }
    // Also refuses a size of zero, so each accepted box moves the walk on by at least 8 bytes and
    // the loop must end.
    if (header.size < header.headerSize)
        return Problem::SizeTooSmall;
    // Compares the size with the room instead of adding it to start, as a huge 64-bit size could
    // wrap the sum.
    return header.size > room ? Problem::PastParent : Problem::None;
}

// Where a container's first child begins.
std::uint64_t firstChildOf(TelemetryFile& file, std::uint64_t start, const BoxHeader& header)
{
    const std::uint64_t children = start + header.headerSize;
    std::uint8_t fields[kFullBoxFields];
    // Four zero bytes are taken as version and flags; anything else is the first child's size. A
    // box too short for the fields counts as plain, which keeps the child position within the box.
    const bool fullBox = hasType(header, kMetaType) && header.size >= header.headerSize + kFullBoxFields
        && file.readAt(children, fields, sizeof fields) && readBigEndian32(fields) == 0;
    return fullBox ? children + kFullBoxFields : children;
}

// The boxes of one container (or of the file) still to be read.
struct Level {
    std::uint64_t next;
    std::uint64_t end;
    std::uint32_t count;
};

Mp4StructureCheck::Result failure(Problem problem, std::uint64_t offset)
{
    Mp4StructureCheck::Result result;
    result.problem = problem;
    result.offset = offset;
    return result;
}

} // namespace

Mp4StructureCheck::Result Mp4StructureCheck::check(const char* path)
{
    TelemetryFile file(path);
    return check(file);
}

Mp4StructureCheck::Result Mp4StructureCheck::check(TelemetryFile& file)
{
    if (!file.isOpen()) {
        Result result = failure(Problem::Unopenable, 0);
        result.detail = file.problem();
        return result;
    }
    if (file.size() == 0)
        return failure(Problem::Empty, 0);

    std::vector<Level> levels{{0, file.size(), 0}};
    // The file's own level and kMaxDepth containers are the most the stack can hold, 17 entries,
    // so it does not grow again.
    levels.reserve(kMaxDepth + 1);
    std::uint32_t boxes = 0;
    bool hasMovie = false;
    while (!levels.empty()) {
        Level& level = levels.back();
        // Equality is enough, because readHeader() refuses a box larger than the room left and
        // next cannot jump over end.
        if (level.next == level.end) {
            levels.pop_back();
            continue;
        }
        const std::uint64_t start = level.next;
        BoxHeader header;
        if (const Problem problem = readHeader(file, start, level.end, header); problem != Problem::None)
            return failure(problem, start);
        // Counted before the comparison, so the 4096th child of a container passes and the 4097th
        // fails.
        if (++level.count > kMaxBoxesPerContainer || ++boxes > kMaxBoxes)
            return failure(Problem::TooManyBoxes, start);
        // Moved on before any child level is pushed, so the parent resumes at the next sibling
        // once that level is popped.
        level.next = start + header.size;
        // With one level on the stack the box lies directly in the file; a "moov" nested deeper
        // does not count.
        if (levels.size() == 1 && hasType(header, "moov"))
            hasMovie = true;
        if (!isContainer(header))
            continue;
        // The file's level is on the stack too, so sixteen nested containers pass and a
        // seventeenth is refused.
        if (levels.size() > static_cast<std::size_t>(kMaxDepth))
            return failure(Problem::TooDeep, start);
        levels.push_back({firstChildOf(file, start, header), start + header.size, 0});
    }
    return hasMovie ? Result{} : failure(Problem::NoMovie, 0);
}

std::string Mp4StructureCheck::Result::text() const
{
    const std::string where = " (box at byte " + std::to_string(offset) + ")";
    switch (problem) {
    case Problem::None: return "a well-formed MP4";
    case Problem::Unopenable: return "cannot be opened: " + detail;
    case Problem::Empty: return "the file is empty";
    case Problem::SizeTooSmall: return "a box states a size smaller than its own header" + where;
    case Problem::PastParent: return "a box reaches past the end of the box or file that holds it" + where;
    case Problem::TooDeep: return "boxes nest more than " + std::to_string(kMaxDepth) + " deep" + where;
    case Problem::TooManyBoxes:
        return "more than " + std::to_string(kMaxBoxesPerContainer) + " boxes in one box or "
            + std::to_string(kMaxBoxes) + " in the file" + where;
    case Problem::NoMovie: return "no movie box (\"moov\") at the top level";
    }
    return {};
}
