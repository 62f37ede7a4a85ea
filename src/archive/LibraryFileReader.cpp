/*
 * Computes file hashes and pulls a recording's camera, kind, start, length and route out of its
 * name, movie header and telemetry. The plain hash reads through the system's cache; the one from
 * disk tries direct I/O first and falls back to the plain one after asking the system to drop the
 * file's pages. Describing comes before the route, since the length found there is handed to the
 * route reader. Nothing is kept between calls.
 */
#include "LibraryFileReader.h"

#include "evidence/Sha256.h"

#include "library/ZLVMedia.h"
#include "library/ZLVRouteJumps.h"
#include "library/ZLVTripGrouper.h"
#include "library/ZLVTripRoute.h"

#include "telemetry/Mp4MovieLength.h"
#include "telemetry/ZLVBlackBoxData.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <memory>

#include <fcntl.h>
#include <unistd.h>

std::string LibraryFileReader::sha256Of(const std::string& path, std::string& problem)
{
    // O_NONBLOCK keeps the open from hanging when the path turns out to be a FIFO without a
    // writer.
    const int descriptor = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (descriptor < 0) {
        problem = std::strerror(errno);
        return {};
    }
    ::posix_fadvise(descriptor, 0, 0, POSIX_FADV_SEQUENTIAL);
    Sha256 hash;
    std::unique_ptr<std::uint8_t[]> buffer(new std::uint8_t[kChunkSize]);
    for (;;) {
        const ssize_t got = ::read(descriptor, buffer.get(), kChunkSize);
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0) {
            problem = std::strerror(errno);
            ::close(descriptor);
            return {};
        }
        if (got == 0)
            break;
        hash.add(buffer.get(), static_cast<std::size_t>(got));
    }
    ::close(descriptor);
    // An empty file still gives the digest of no bytes, so an empty string stands for failure
    // alone.
    return hash.hexDigest();
}

namespace {

// Direct I/O moves whole blocks between the disk and memory aligned to them; 4 KiB covers every
// block size in use, and pieces of some megabytes keep the disk busy between them.
constexpr std::size_t kDirectAlignment = 4096;
constexpr std::size_t kDirectChunkSize = 4 << 20;

} // namespace

std::string LibraryFileReader::sha256FromDisk(const std::string& path, std::string& problem)
{
    const int descriptor = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_DIRECT);
    // EINVAL is how a file system refuses O_DIRECT; it leads to the fallback below, while other
    // errors, such as a missing file, end here.
    if (descriptor < 0 && errno != EINVAL) {
        problem = std::strerror(errno);
        return {};
    }
    if (descriptor >= 0) {
        // aligned_alloc wants a size that is a multiple of the alignment: 4 MiB is 1024 blocks of
        // 4096 bytes.
        const std::unique_ptr<std::uint8_t, void (*)(void*)> buffer(
            static_cast<std::uint8_t*>(std::aligned_alloc(kDirectAlignment, kDirectChunkSize)), std::free);
        Sha256 hash;
        // Tells a refusal at the first read, where nothing is hashed yet and the fallback can
        // start afresh, from an error midway, which is reported.
        std::uint64_t total = 0;
        for (;;) {
            const ssize_t got = buffer ? ::read(descriptor, buffer.get(), kDirectChunkSize) : -1;
            if (got < 0 && errno == EINTR)
                continue;
            // A file system that opens for direct I/O but will not read that way goes below.
            if (got < 0 && errno == EINVAL && total == 0)
                break;
            if (got < 0) {
                problem = std::strerror(buffer ? errno : ENOMEM);
                ::close(descriptor);
                return {};
            }
            if (got == 0) {
                ::close(descriptor);
                return hash.hexDigest();
            }
            total += static_cast<std::uint64_t>(got);
            hash.add(buffer.get(), static_cast<std::size_t>(got));
        }
        ::close(descriptor);
    }
    // A file system without direct I/O (tmpfs): the file's pages are dropped (clean once flushed),
    // so that it is read from the disk.
    if (const int cached = ::open(path.c_str(), O_RDONLY | O_CLOEXEC); cached >= 0) {
        ::posix_fadvise(cached, 0, 0, POSIX_FADV_DONTNEED);
        ::close(cached);
    }
    return sha256Of(path, problem);
}

void LibraryFileReader::describe(const ZLVMedia& media, const std::string& fileToRead, LibraryRecording& recording)
{
    recording.camera = media.mediaDirection;
    recording.kind = media.mediaDivision;
    // A recording that cannot be placed in time gets no start, not a 0 that would read as 1970.
    recording.start = ZLVTripGrouper::isPlacedInTime(media) ? std::optional<std::int64_t>(ZLVTripGrouper::startOf(media))
                                                            : std::nullopt;
    recording.seconds = Mp4MovieLength::secondsOf(fileToRead.c_str());
}

std::vector<LibraryRoutePoint> LibraryFileReader::routeOf(const std::string& fileToRead,
                                                          std::optional<double> lengthSeconds)
{
    ZLVBlackBoxData data;
    if (!data.ExtractStreamInformation(fileToRead.c_str()))
        return {};
    const std::vector<ZLVRoutePoint> points = ZLVTripRoute::pointsOfRecording(data, lengthSeconds, 0);
    std::vector<ZLVRouteJumps::Fix> fixes;
    for (const ZLVRoutePoint& point : points)
        fixes.push_back({point.position, point.seconds});
    std::vector<LibraryRoutePoint> route;
    // The kept indices point into `fixes`, which was filled one for one from `points`, so they
    // serve for both.
    for (const std::size_t index : ZLVRouteJumps::keptIndices(fixes))
        route.push_back({points[index].position, points[index].seconds});
    return route;
}
