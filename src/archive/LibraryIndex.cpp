/*
 * Keeps the library's SQLite index: one row per recording, its route as a blob, boxes around
 * pieces of that route in an R-tree, and the trips. After opening, migrate() has to bring the
 * tables up to date before the queries can run. A recording enters as unfinished and shows up in
 * listings and searches once it is marked complete. A search by place takes candidate pieces from
 * the R-tree, then measures the real distance on the decoded route. Callers that need several
 * changes to stand or fall together wrap them in begin() and commit().
 */
#include "LibraryIndex.h"

#include "RouteGeometry.h"
#include "SqliteError.h"
#include "SqliteStatement.h"

#include "library/ZLVMediaScanner.h"
#include "library/ZLVTripGrouper.h"

#include <sqlite3.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <map>
#include <set>
#include <unordered_map>

namespace {

// Each entry brings the schema from the version of its index to the next one. Entries are only
// ever appended: an index on disk may be of any version before.
const char* const kMigrations[] = {
    // 0 -> 1
    "CREATE TABLE trips("
    "  id INTEGER PRIMARY KEY,"
    "  start INTEGER NOT NULL,"
    "  end REAL NOT NULL);"
    "CREATE TABLE recordings("
    "  id INTEGER PRIMARY KEY,"
    "  path TEXT NOT NULL UNIQUE,"
    "  sha256 TEXT NOT NULL UNIQUE,"
    "  camera INTEGER NOT NULL,"
    "  kind INTEGER NOT NULL,"
    "  start INTEGER,"
    "  seconds REAL,"
    "  size INTEGER NOT NULL,"
    "  source_label TEXT NOT NULL,"
    "  source_serial TEXT NOT NULL,"
    "  imported_at INTEGER NOT NULL,"
    "  kept INTEGER NOT NULL DEFAULT 0,"
    "  complete INTEGER NOT NULL DEFAULT 0,"
    "  trip INTEGER REFERENCES trips(id) ON DELETE SET NULL);"
    "CREATE INDEX recordings_by_start ON recordings(start);"
    "CREATE INDEX recordings_by_size ON recordings(size);"
    // The fixes of each route as (latitude, longitude, seconds) doubles, and how many pieces of it
    // the spatial index holds.
    "CREATE TABLE routes("
    "  recording INTEGER PRIMARY KEY REFERENCES recordings(id) ON DELETE CASCADE,"
    "  points BLOB NOT NULL,"
    "  pieces INTEGER NOT NULL);"
    // One box per piece of a route; the id is the recording's id and the piece's index (pieceId).
    "CREATE VIRTUAL TABLE route_boxes USING rtree(id, min_lat, max_lat, min_lon, max_lon);",
};

// Fixes per piece of route in the spatial index; neighbouring pieces share their end fix, so
// every arc between two fixes lies in one piece.
constexpr std::size_t kPieceFixes = 32;
// Leaves room for 1,048,576 pieces per recording before a piece's index would run into the
// recording's id. Ids on disk are built with this shift, so a change needs the boxes built again.
constexpr int kPieceBits = 20;

// Recording 3, piece 2 gives 3 * 1048576 + 2 = 3145730; search() takes it apart again with the
// same shift and a mask.
std::int64_t pieceId(std::int64_t recording, std::size_t piece)
{
    return (recording << kPieceBits) | static_cast<std::int64_t>(piece);
}

// Each piece after the first adds 31 new fixes, as it starts on the last fix of the one before: 32
// fixes make 1 piece, 33 make 2, 63 still 2, and 64 make 3. A lone fix is a piece of its own, and
// an empty route has none.
std::size_t pieceCount(std::size_t fixes)
{
    return fixes <= 1 ? fixes : (fixes - 2) / (kPieceFixes - 1) + 1;
}

// Writes 24 bytes per fix in the machine's own byte order. decodedRoute() and the blobs already on
// disk depend on this layout.
std::string encodedRoute(const std::vector<LibraryRoutePoint>& route)
{
    std::string bytes(route.size() * 3 * sizeof(double), '\0');
    char* out = bytes.data();
    for (const LibraryRoutePoint& point : route) {
        const double values[3] = {point.position.latitude, point.position.longitude, point.seconds};
        std::memcpy(out, values, sizeof values);
        out += sizeof values;
    }
    return bytes;
}

std::vector<LibraryRoutePoint> decodedRoute(std::string_view bytes)
{
    // The division drops an incomplete fix at the end of the blob, so the copies below stay within
    // its bytes.
    std::vector<LibraryRoutePoint> route(bytes.size() / (3 * sizeof(double)));
    for (std::size_t i = 0; i < route.size(); ++i) {
        double values[3];
        // Copied rather than cast, because the blob's bytes need not be aligned for doubles.
        std::memcpy(values, bytes.data() + i * sizeof values, sizeof values);
        route[i] = {{values[0], values[1]}, values[2]};
    }
    return route;
}

// recordingOfRow() reads these columns by position, so a change of order or a column put in
// between must be made there too.
constexpr const char kRecordingColumns[] =
    "id, path, sha256, camera, kind, start, seconds, size, source_label, source_serial, imported_at, kept";

// Finds boxes that overlap a window given as min and max latitude, then min and max longitude;
// touching edges count. The R-tree stores 32-bit floats rounded outwards, so it may return a box
// slightly too far away but does not lose one that overlaps.
constexpr const char kBoxLookup[] =
    "SELECT id FROM route_boxes WHERE max_lat >= ?1 AND min_lat <= ?2 AND max_lon >= ?3 AND min_lon <= ?4";

} // namespace

// The number of migrations is the schema version, so appending an entry raises it by itself.
int LibraryIndex::currentVersion()
{
    return static_cast<int>(std::size(kMigrations));
}

LibraryIndex::LibraryIndex(const std::string& databasePath)
{
    // Creates an empty database when there is none, but no tables; those come from migrate().
    // SQLITE_OPEN_NOFOLLOW refuses a path that is a symbolic link.
    const int result = sqlite3_open_v2(databasePath.c_str(), &m_database,
                                       SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOFOLLOW, nullptr);
    if (result != SQLITE_OK) {
        // SQLite usually hands out a handle even when opening fails. Its message and code have to
        // be taken before the close, and it still has to be closed.
        const std::string message = m_database ? sqlite3_errmsg(m_database) : sqlite3_errstr(result);
        const int code = m_database ? sqlite3_extended_errcode(m_database) : result;
        sqlite3_close(m_database);
        throw SqliteError(code, message);
    }
    try {
        // A reader waits while a writer commits; the writers themselves take turns by the library's lock.
        sqlite3_busy_timeout(m_database, 10000);
        // With a write-ahead log, readers go on reading the last committed state while a writer
        // works.
        exec("PRAGMA journal_mode=WAL");
        // In WAL mode a power cut can then lose the latest commits but does not leave the database
        // inconsistent.
        exec("PRAGMA synchronous=NORMAL");
        // SQLite leaves foreign keys off by default and sets them per connection. Without this,
        // deleting a recording would leave its row in routes behind.
        exec("PRAGMA foreign_keys=ON");
    } catch (...) {
        // The destructor does not run for an object whose constructor throws, so the handle is
        // closed here.
        sqlite3_close(m_database);
        throw;
    }
}

LibraryIndex::~LibraryIndex()
{
    sqlite3_close(m_database);
}

void LibraryIndex::exec(const char* sql)
{
    char* error = nullptr;
    if (sqlite3_exec(m_database, sql, nullptr, nullptr, &error) != SQLITE_OK) {
        // Copied before sqlite3_free releases the text it comes from.
        const std::string message = error ? error : sqlite3_errmsg(m_database);
        sqlite3_free(error);
        throw SqliteError(sqlite3_extended_errcode(m_database), message);
    }
}

std::string LibraryIndex::integrityProblem()
{
    // The argument 1 ends the check at the first problem, enough to tell that the index is
    // damaged. SQLite answers "ok" for a sound database, which becomes the empty string.
    SqliteStatement check(m_database, "PRAGMA integrity_check(1)");
    const std::string answer = check.step() ? check.text(0) : std::string("no answer");
    return answer == "ok" ? std::string() : answer;
}

int LibraryIndex::version()
{
    SqliteStatement query(m_database, "PRAGMA user_version");
    // A new database has user_version 0, the version the first migration starts from.
    return query.step() ? static_cast<int>(query.integer(0)) : 0;
}

void LibraryIndex::migrate()
{
    // Takes the write lock before the version is read; otherwise two processes could both see
    // version 0 and both try to create the tables.
    exec("BEGIN IMMEDIATE");
    try {
        const int onDisk = version();
        if (onDisk > currentVersion())
            throw SqliteError(SQLITE_ERROR, "the library's index was made by a newer version of zelvo (schema "
                                                + std::to_string(onDisk) + ")");
        // The version on disk is also the index of the first entry still to run: 0 runs them from
        // the start, and the current version runs none.
        for (int step = onDisk; step < currentVersion(); ++step)
            exec(kMigrations[step]);
        if (onDisk != currentVersion())
            exec(("PRAGMA user_version=" + std::to_string(currentVersion())).c_str());
        exec("COMMIT");
    } catch (...) {
        // Runs without exec(), whose own exception would replace the one being passed on.
        sqlite3_exec(m_database, "ROLLBACK", nullptr, nullptr, nullptr);
        throw;
    }
}

void LibraryIndex::begin()
{
    // Takes the write lock at once, so that waiting for another writer happens here and not midway
    // through the changes. SQLite does not nest transactions: a second begin() before the commit
    // throws.
    exec("BEGIN IMMEDIATE");
}

void LibraryIndex::commit()
{
    exec("COMMIT");
}

void LibraryIndex::rollback()
{
    // The result is ignored because this is called while another error is being handled, and
    // SQLite may already have rolled back by itself.
    sqlite3_exec(m_database, "ROLLBACK", nullptr, nullptr, nullptr);
}

// Writes the row, the route and its boxes as separate statements without a transaction of its own.
// The caller puts begin() and commit() around them, or a failure midway could leave a recording
// with only some of its boxes.
std::int64_t LibraryIndex::addPending(const LibraryRecording& recording, const std::vector<LibraryRoutePoint>& route)
{
    SqliteStatement insert(m_database,
                           "INSERT INTO recordings(path, sha256, camera, kind, start, seconds, size, source_label,"
                           " source_serial, imported_at, kept, complete) VALUES(?,?,?,?,?,?,?,?,?,?,?,0)");
    insert.bind(1, recording.path)
        .bind(2, recording.sha256)
        .bind(3, std::int64_t(recording.camera))
        .bind(4, std::int64_t(recording.kind))
        .bind(5, recording.start)
        .bind(6, recording.seconds)
        .bind(7, static_cast<std::int64_t>(recording.size))
        .bind(8, recording.sourceLabel)
        .bind(9, recording.sourceSerial)
        .bind(10, recording.importedAt)
        .bind(11, std::int64_t(recording.kept ? 1 : 0))
        .run();
    // Read before the inserts that follow, which can change the connection's last row id.
    const std::int64_t id = sqlite3_last_insert_rowid(m_database);
    const std::size_t pieces = pieceCount(route.size());
    const std::string points = encodedRoute(route);
    SqliteStatement(m_database, "INSERT INTO routes(recording, points, pieces) VALUES(?,?,?)")
        .bind(1, id)
        .bindBlob(2, points.data(), points.size())
        .bind(3, static_cast<std::int64_t>(pieces))
        .run();
    SqliteStatement box(m_database, "INSERT INTO route_boxes(id, min_lat, max_lat, min_lon, max_lon) VALUES(?,?,?,?,?)");
    for (std::size_t piece = 0; piece < pieces; ++piece) {
        // Piece 0 covers fixes 0 to 31 and piece 1 fixes 31 to 62. nearestPass() repeats this
        // arithmetic, and the two must agree.
        const std::size_t first = piece * (kPieceFixes - 1);
        const std::size_t end = std::min(route.size(), first + kPieceFixes);
        std::vector<ZLVGeoPosition> positions;
        for (std::size_t i = first; i < end; ++i)
            positions.push_back(route[i].position);
        const RouteGeometry::Box bounds = RouteGeometry::boxOfPiece(positions);
        box.bind(1, pieceId(id, piece))
            .bind(2, bounds.minLatitude)
            .bind(3, bounds.maxLatitude)
            .bind(4, bounds.minLongitude)
            .bind(5, bounds.maxLongitude)
            .run();
    }
    return id;
}

void LibraryIndex::markComplete(std::int64_t id)
{
    // The import calls this after the file has its final name, so that a row visible in listings
    // has its file in place.
    SqliteStatement(m_database, "UPDATE recordings SET complete = 1 WHERE id = ?").bind(1, id).run();
}

// Deletes the boxes by hand, since foreign keys do not reach into a virtual table. They go first:
// the piece count needed to name them lies in routes, and that row disappears with the recording.
void LibraryIndex::remove(std::int64_t id)
{
    SqliteStatement pieces(m_database, "SELECT pieces FROM routes WHERE recording = ?");
    pieces.bind(1, id);
    const std::int64_t count = pieces.step() ? pieces.integer(0) : 0;
    // Ends the read before the deletes begin, so that no open query stays on the connection.
    pieces.reset();
    SqliteStatement box(m_database, "DELETE FROM route_boxes WHERE id = ?");
    for (std::int64_t piece = 0; piece < count; ++piece)
        box.bind(1, pieceId(id, static_cast<std::size_t>(piece))).run();
    SqliteStatement(m_database, "DELETE FROM recordings WHERE id = ?").bind(1, id).run();
}

LibraryRecording LibraryIndex::recordingOfRow(const SqliteStatement& row)
{
    LibraryRecording recording;
    recording.id = row.integer(0);
    recording.path = row.text(1);
    recording.sha256 = row.text(2);
    recording.camera = static_cast<int>(row.integer(3));
    recording.kind = static_cast<int>(row.integer(4));
    // A missing start or length stays empty, apart from a real 0.
    if (!row.isNull(5))
        recording.start = row.integer(5);
    if (!row.isNull(6))
        recording.seconds = row.real(6);
    recording.size = static_cast<std::uint64_t>(row.integer(7));
    recording.sourceLabel = row.text(8);
    recording.sourceSerial = row.text(9);
    recording.importedAt = row.integer(10);
    recording.kept = row.integer(11) != 0;
    return recording;
}

// The condition becomes part of the SQL, so callers pass fixed text or numbers written as digits.
// Rows come oldest first, those without a start before the others, as SQLite sorts NULL lowest.
std::vector<LibraryRecording> LibraryIndex::recordingsWhere(const std::string& condition, std::int64_t value)
{
    SqliteStatement query(m_database, std::string("SELECT ") + kRecordingColumns + " FROM recordings WHERE " + condition
                                          + " ORDER BY start, path");
    // Binding to a statement without a placeholder would be an error; for such conditions `value`
    // is ignored.
    if (condition.find('?') != std::string::npos)
        query.bind(1, value);
    std::vector<LibraryRecording> found;
    while (query.step())
        found.push_back(recordingOfRow(query));
    return found;
}

std::vector<LibraryRecording> LibraryIndex::pending()
{
    return recordingsWhere("complete = 0", 0);
}

// An unfinished row with this hash gives no match, so the import does not count a recording as
// present before its file is in place.
std::optional<LibraryRecording> LibraryIndex::completeWithHash(const std::string& sha256)
{
    SqliteStatement query(m_database, std::string("SELECT ") + kRecordingColumns
                                          + " FROM recordings WHERE sha256 = ? AND complete = 1");
    query.bind(1, sha256);
    if (query.step())
        return recordingOfRow(query);
    return std::nullopt;
}

// Finds unfinished rows too, because their path is already taken under the UNIQUE rule.
std::optional<LibraryRecording> LibraryIndex::withPath(const std::string& path)
{
    SqliteStatement query(m_database, std::string("SELECT ") + kRecordingColumns + " FROM recordings WHERE path = ?");
    query.bind(1, path);
    if (query.step())
        return recordingOfRow(query);
    return std::nullopt;
}

// Lets the import skip a first pass over the source: content already held must have the size of a
// complete recording, and recordings_by_size makes the question cheap.
bool LibraryIndex::holdsSize(std::uint64_t size)
{
    SqliteStatement query(m_database, "SELECT 1 FROM recordings WHERE size = ? AND complete = 1 LIMIT 1");
    query.bind(1, static_cast<std::int64_t>(size));
    return query.step();
}

std::vector<LibraryRecording> LibraryIndex::recordings()
{
    return recordingsWhere("complete = 1", 0);
}

std::vector<std::string> LibraryIndex::completePaths(std::size_t limit)
{
    // A limit of 0 stands for no limit, and the paths then come in no promised order.
    SqliteStatement query(m_database, limit == 0 ? "SELECT path FROM recordings WHERE complete = 1"
                                                 : "SELECT path FROM recordings WHERE complete = 1 ORDER BY start LIMIT ?");
    if (limit > 0)
        query.bind(1, static_cast<std::int64_t>(limit));
    std::vector<std::string> paths;
    while (query.step())
        paths.push_back(query.text(0));
    return paths;
}

bool LibraryIndex::setKept(const std::string& path, bool kept)
{
    SqliteStatement(m_database, "UPDATE recordings SET kept = ? WHERE path = ? AND complete = 1")
        .bind(1, std::int64_t(kept ? 1 : 0))
        .bind(2, path)
        .run();
    // SQLite counts the rows matched, not those whose value differs, so marking a kept recording
    // again still returns true.
    return sqlite3_changes(m_database) > 0;
}

std::vector<LibraryRecording> LibraryIndex::unkeptBefore(std::int64_t before)
{
    // A recording without a start is judged by its import time. One exactly at `before` is not
    // included.
    return recordingsWhere("complete = 1 AND kept = 0 AND COALESCE(start, imported_at) < ?", before);
}

std::vector<std::int64_t> LibraryIndex::candidatePieces(const ZLVGeoPosition& centre, double metres)
{
    // A piece may overlap more than one window; the set keeps it once.
    std::set<std::int64_t> pieces;
    SqliteStatement lookup(m_database, kBoxLookup);
    for (const RouteGeometry::Box& window : RouteGeometry::queryWindows(centre, metres)) {
        lookup.bind(1, window.minLatitude).bind(2, window.maxLatitude).bind(3, window.minLongitude).bind(4, window.maxLongitude);
        while (lookup.step())
            pieces.insert(lookup.integer(0));
        lookup.reset();
    }
    return {pieces.begin(), pieces.end()};
}

std::vector<LibraryRoutePoint> LibraryIndex::routeOf(std::int64_t id)
{
    SqliteStatement query(m_database, "SELECT points FROM routes WHERE recording = ?");
    query.bind(1, id);
    return query.step() ? decodedRoute(query.blob(0)) : std::vector<LibraryRoutePoint>();
}

std::string LibraryIndex::placeQueryPlan()
{
    // Explains the same text that candidatePieces() runs, so the answer shows whether the search
    // really uses the R-tree. Column 3 holds the readable detail of a plan step.
    SqliteStatement plan(m_database, std::string("EXPLAIN QUERY PLAN ") + kBoxLookup);
    std::string text;
    while (plan.step())
        text += plan.text(3) + '\n';
    return text;
}

namespace {

// `seconds` is on the route's own scale; search() adds it to the recording's start to get the
// clock time.
struct NearestPass {
    double metres;
    double seconds;
};

// The nearest the route comes to `centre` within the given pieces.
std::optional<NearestPass> nearestPass(const std::vector<LibraryRoutePoint>& route, const std::vector<std::size_t>& pieces,
                                       const ZLVGeoPosition& centre)
{
    std::optional<NearestPass> best;
    for (const std::size_t piece : pieces) {
        const std::size_t first = piece * (kPieceFixes - 1);
        const std::size_t end = std::min(route.size(), first + kPieceFixes);
        // Passes over a piece that lies beyond the end of the decoded route.
        if (first >= end)
            continue;
        // A route of one fix has no segment to measure, so the distance goes to the fix itself,
        // and the loop below does not run.
        if (end - first == 1) {
            const double metres = RouteGeometry::distance(centre, route[first].position);
            if (!best || metres < best->metres)
                best = NearestPass{metres, route[first].seconds};
        }
        for (std::size_t i = first + 1; i < end; ++i) {
            const RouteGeometry::Nearest nearest
                = RouteGeometry::nearestOnSegment(centre, route[i - 1].position, route[i].position);
            // The time is interpolated along the segment: between fixes at 10 s and 14 s, an
            // `along` of 0.25 gives 11 s.
            if (!best || nearest.metres < best->metres)
                best = NearestPass{nearest.metres,
                                   route[i - 1].seconds + nearest.along * (route[i].seconds - route[i - 1].seconds)};
        }
    }
    return best;
}

} // namespace

std::vector<LibrarySearchResult> LibraryIndex::search(const LibrarySearch& search)
{
    // Starts from complete recordings and narrows by the filters given. Both time limits are
    // inclusive, and either one leaves out recordings without a start, since a comparison with
    // NULL is not true in SQL.
    std::string condition = "complete = 1";
    if (search.from)
        condition += " AND start >= " + std::to_string(*search.from);
    if (search.to)
        condition += " AND start <= " + std::to_string(*search.to);
    if (search.kind)
        condition += " AND kind = " + std::to_string(*search.kind);
    std::vector<LibrarySearchResult> results;
    if (!search.near) {
        for (LibraryRecording& recording : recordingsWhere(condition, 0))
            results.push_back({recording, static_cast<double>(recording.start.value_or(0)), std::nullopt});
    } else {
        // Grouped by recording, so that a route is read and decoded once however many of its
        // pieces were hit: 3145730 goes to recording 3 as piece 2.
        std::map<std::int64_t, std::vector<std::size_t>> piecesOf;
        for (const std::int64_t piece : candidatePieces(*search.near, search.withinMetres))
            piecesOf[piece >> kPieceBits].push_back(static_cast<std::size_t>(piece & ((1 << kPieceBits) - 1)));
        // The boxes know nothing of time, kind or completeness, so the whole condition is applied
        // again to the recording behind them.
        SqliteStatement row(m_database, std::string("SELECT ") + kRecordingColumns + " FROM recordings WHERE id = ? AND "
                                            + condition);
        for (const auto& [id, pieces] : piecesOf) {
            row.bind(1, id);
            if (row.step()) {
                LibraryRecording recording = recordingOfRow(row);
                const std::optional<NearestPass> pass = nearestPass(routeOf(id), pieces, *search.near);
                // An overlapping box only makes a recording a candidate; the measured distance
                // decides.
                if (pass && pass->metres <= search.withinMetres) {
                    const double at = static_cast<double>(recording.start.value_or(0)) + pass->seconds;
                    results.push_back({std::move(recording), at, pass->metres});
                }
            }
            row.reset();
        }
    }
    // Newest first. An empty optional compares lower than any value, so recordings without a start
    // come last, and equal starts are ordered by path.
    std::stable_sort(results.begin(), results.end(), [](const LibrarySearchResult& a, const LibrarySearchResult& b) {
        if (a.recording.start != b.recording.start)
            return a.recording.start > b.recording.start;
        return a.recording.path < b.recording.path;
    });
    return results;
}

// Works out the trips afresh from the complete recordings, because one added or removed can join
// or split trips. It opens no transaction; the import puts one around it, so that readers do not
// see the moment without trips.
void LibraryIndex::regroupTrips()
{
    const std::vector<LibraryRecording> all = recordings();
    std::vector<ZLVMediaPtr> medias;
    // Points into `all`, which therefore must stay unchanged until the end of the method.
    std::unordered_map<std::string, const LibraryRecording*> byPath;
    for (const LibraryRecording& recording : all) {
        // The leading slash turns the library path into an absolute one for the scanner. A path it
        // makes no media from stays without a trip.
        if (ZLVMediaPtr media = ZLVMediaScanner::createMediaByPath("/" + recording.path)) {
            byPath[media->path] = &recording;
            medias.push_back(std::move(media));
        }
    }
    ZLVMediaScanner::sortMedias(medias);
    const auto lengthOf = [&](const ZLVMedia& media) { return byPath.at(media.path)->seconds; };
    const std::vector<ZLVTrip> trips = ZLVTripGrouper::tripsOf(medias, lengthOf);
    // Trip ids are handed out again from here, so an id read before this call may afterwards mean
    // another trip.
    exec("UPDATE recordings SET trip = NULL; DELETE FROM trips");
    SqliteStatement addTrip(m_database, "INSERT INTO trips(start, end) VALUES(?, ?)");
    SqliteStatement join(m_database, "UPDATE recordings SET trip = ? WHERE id = ?");
    for (const ZLVTrip& trip : trips) {
        addTrip.bind(1, trip.start).bind(2, trip.end).run();
        const std::int64_t tripId = sqlite3_last_insert_rowid(m_database);
        for (const ZLVTripMoment& moment : trip.moments) {
            // A moment may have one camera side alone; the empty side is passed over.
            for (const ZLVMediaPtr& side : {moment.front, moment.rear}) {
                if (side)
                    join.bind(1, tripId).bind(2, byPath.at(side->path)->id).run();
            }
        }
    }
}
