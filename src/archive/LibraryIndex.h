#pragma once

#include "LibraryRecording.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

struct sqlite3;

// The library's SQLite index: recordings, trips and the spatial index of their routes. The
// database runs in WAL mode, so readers go on while one writer imports; the schema's version is
// SQLite's user_version, brought up to date by the migrations in order.
//
// A recording's row is added before its file takes its final name and marked complete after, so
// an import killed in between leaves a row that names a file which may or may not be there and
// that nothing lists; the next writer settles it (see Library).
//
// Every failure throws SqliteError.
class LibraryIndex {
public:
    // The schema this build writes; an index of a higher version was made by a newer build.
    static int currentVersion();

    explicit LibraryIndex(const std::string& databasePath);
    ~LibraryIndex();
    LibraryIndex(const LibraryIndex&) = delete;
    LibraryIndex& operator=(const LibraryIndex&) = delete;

    // PRAGMA integrity_check: empty when the index is sound, else SQLite's first complaint.
    std::string integrityProblem();
    // The schema's version on disk (0 for a new file).
    int version();
    // Brings the schema up to currentVersion(); refuses (throws) an index of a newer version.
    void migrate();

    void begin();
    void commit();
    void rollback();

    // Adds a recording that is not complete yet, with its route; returns its id.
    std::int64_t addPending(const LibraryRecording& recording, const std::vector<LibraryRoutePoint>& route);
    void markComplete(std::int64_t id);
    void remove(std::int64_t id);
    // Rows whose import did not finish.
    std::vector<LibraryRecording> pending();

    std::optional<LibraryRecording> completeWithHash(const std::string& sha256);
    std::optional<LibraryRecording> withPath(const std::string& path);
    bool holdsSize(std::uint64_t size);
    // Every complete recording, in time order (undated ones first), then by path.
    std::vector<LibraryRecording> recordings();
    // The paths of the complete recordings (all the recording list needs of them): every one in
    // no order, or the first `limit` in time order (undated ones first).
    std::vector<std::string> completePaths(std::size_t limit = 0);
    bool setKept(const std::string& path, bool kept);
    // Complete recordings that are not kept and began (or, without a date, were imported) before `before`.
    std::vector<LibraryRecording> unkeptBefore(std::int64_t before);

    // Newest first.
    std::vector<LibrarySearchResult> search(const LibrarySearch& search);
    // The plan SQLite makes for the spatial lookup of a place search.
    std::string placeQueryPlan();

    // Groups the recordings into trips again (the camera's rule: ZLVTripGrouper).
    void regroupTrips();

private:
    void exec(const char* sql);
    static LibraryRecording recordingOfRow(const class SqliteStatement& row);
    std::vector<LibraryRecording> recordingsWhere(const std::string& condition, std::int64_t value);
    std::vector<std::int64_t> candidatePieces(const ZLVGeoPosition& centre, double metres);
    std::vector<LibraryRoutePoint> routeOf(std::int64_t id);

    sqlite3* m_database = nullptr;
};
