// A search by place in a library of 100,000 recordings against a brute-force scan of the same
// routes held in memory, in one process. The routes have the shapes of real drives: the routes of
// generated recordings (zelvo-fixturegen's telemetry, read back by the library's own reader), each
// copy turned and moved to a random place over an area the size of a country. The index is built
// first (its time is printed, not compared); then each place is searched through the index
// (the R*Tree's candidates, the exact distance on them) and, for some of them, by the scan, and
// the two answers are checked to agree. The plan SQLite makes for the spatial lookup is printed:
// it must use the R*Tree.
//
//   bench_library_search [RECORDINGS]   default 100000

#include "BenchFigures.h"
#include "BuildTree.h"

#include "archive/LibraryFileReader.h"
#include "archive/LibraryIndex.h"
#include "archive/RouteGeometry.h"
#include "library/ZLVGeoMetres.h"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <set>
#include <string>
#include <vector>

#include <spawn.h>
#include <sys/wait.h>

extern char** environ;

namespace {

constexpr double kTargetRatio = 100.0;
constexpr int kIndexedQueries = 200;
constexpr int kScannedQueries = 5;
constexpr double kWithinMetres = 100.0;

std::vector<LibraryRoutePoint> routeOfGenerated(const std::string& folder, int seed)
{
    const std::string start = "2024-05-01 10:0" + std::to_string(seed) + ":00";
    std::vector<std::string> arguments = {BuildTree::fixturegenProgram(), "moment", folder, "--kind", "always",
                                          "--start", start, "--seconds", "60", "--cameras", "front",
                                          "--seed", std::to_string(seed), "--no-video"};
    std::vector<char*> argv;
    for (std::string& argument : arguments)
        argv.push_back(argument.data());
    argv.push_back(nullptr);
    pid_t pid = 0;
    int status = 0;
    if (posix_spawn(&pid, argv[0], nullptr, nullptr, argv.data(), environ) != 0 || waitpid(pid, &status, 0) != pid
        || status != 0) {
        std::fprintf(stderr, "bench_library_search: zelvo-fixturegen failed\n");
        std::exit(1);
    }
    const std::string file = folder + "/alwa_20240501_100" + std::to_string(seed) + "00_F.mp4";
    return LibraryFileReader::routeOf(file, 60.0);
}

// The route turned by `turn` radians about its first fix and moved there to `origin`.
std::vector<LibraryRoutePoint> placed(const std::vector<LibraryRoutePoint>& shape, const ZLVGeoPosition& origin, double turn)
{
    const double metresPerDegree = ZLVGeoMetres::kEarthRadius * M_PI / 180.0;
    std::vector<LibraryRoutePoint> route;
    for (const LibraryRoutePoint& point : shape) {
        const ZLVGeoMetres::PlanePoint offset = ZLVGeoMetres::onPlane(point.position, shape[0].position);
        const double east = offset.east * std::cos(turn) - offset.north * std::sin(turn);
        const double north = offset.east * std::sin(turn) + offset.north * std::cos(turn);
        const double latitude = origin.latitude + north / metresPerDegree;
        route.push_back({{latitude, origin.longitude + east / (metresPerDegree * std::cos(latitude * M_PI / 180.0))},
                         point.seconds});
    }
    return route;
}

std::set<std::int64_t> scanned(const std::vector<std::vector<LibraryRoutePoint>>& routes, const std::vector<std::int64_t>& ids,
                               const ZLVGeoPosition& place)
{
    std::set<std::int64_t> found;
    for (std::size_t r = 0; r < routes.size(); ++r) {
        const std::vector<LibraryRoutePoint>& route = routes[r];
        for (std::size_t i = 1; i < route.size(); ++i) {
            if (RouteGeometry::nearestOnSegment(place, route[i - 1].position, route[i].position).metres <= kWithinMetres) {
                found.insert(ids[r]);
                break;
            }
        }
    }
    return found;
}

double secondsSince(std::chrono::steady_clock::time_point start)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

} // namespace

int main(int argc, char** argv)
{
    const int recordings = argc > 1 ? std::atoi(argv[1]) : 100000;
    const bench::PrivateTempFolder work("zelvo-bench-library-search");
    std::vector<std::vector<LibraryRoutePoint>> shapes;
    for (int seed = 1; seed <= 4; ++seed)
        shapes.push_back(routeOfGenerated(work.path() + "/card", seed));

    std::mt19937 random(11);
    std::uniform_real_distribution<double> latitude(34.0, 38.5), longitude(126.0, 129.5), turn(0, 2 * M_PI);
    std::vector<std::vector<LibraryRoutePoint>> routes;
    std::vector<std::int64_t> ids;
    LibraryIndex index(work.path() + "/index.sqlite");
    index.migrate();
    auto start = std::chrono::steady_clock::now();
    index.begin();
    for (int i = 0; i < recordings; ++i) {
        routes.push_back(placed(shapes[i % shapes.size()], {latitude(random), longitude(random)}, turn(random)));
        LibraryRecording recording;
        recording.path = "r/" + std::to_string(i) + ".mp4";
        recording.sha256 = std::to_string(i);
        recording.start = 1714557600 + i * 60;
        ids.push_back(index.addPending(recording, routes.back()));
        index.markComplete(ids.back());
    }
    index.commit();
    const double buildSeconds = secondsSince(start);

    std::vector<ZLVGeoPosition> places;
    std::uniform_int_distribution<int> anyRecording(0, recordings - 1);
    for (int q = 0; q < kIndexedQueries; ++q) {
        const std::vector<LibraryRoutePoint>& route = routes[anyRecording(random)];
        const ZLVGeoPosition fix = route[std::uniform_int_distribution<std::size_t>(0, route.size() - 1)(random)].position;
        places.push_back({fix.latitude + 0.0004, fix.longitude - 0.0003});
    }
    std::vector<double> indexedTimes;
    std::vector<std::set<std::int64_t>> indexedAnswers;
    for (const ZLVGeoPosition& place : places) {
        LibrarySearch search;
        search.near = place;
        search.withinMetres = kWithinMetres;
        start = std::chrono::steady_clock::now();
        const std::vector<LibrarySearchResult> results = index.search(search);
        indexedTimes.push_back(secondsSince(start));
        std::set<std::int64_t> answer;
        for (const LibrarySearchResult& result : results)
            answer.insert(result.recording.id);
        indexedAnswers.push_back(answer);
    }
    std::vector<double> scanTimes;
    for (int q = 0; q < kScannedQueries; ++q) {
        start = std::chrono::steady_clock::now();
        const std::set<std::int64_t> answer = scanned(routes, ids, places[q]);
        scanTimes.push_back(secondsSince(start));
        if (answer != indexedAnswers[q]) {
            std::fprintf(stderr, "bench_library_search: the index and the scan disagree on place %d\n", q);
            return 1;
        }
    }
    std::size_t fixes = 0;
    for (const auto& route : routes)
        fixes += route.size();
    // The database file alone: the commit has checkpointed every page into it, and what the
    // write-ahead log still holds is spent.
    std::error_code sizeError;
    const auto indexBytes = std::filesystem::file_size(work.path() + "/index.sqlite", sizeError);
    std::printf("library: %d recordings, %zu fixes; index built in %.1f s, %.0f MB\n", recordings, fixes, buildSeconds,
                static_cast<double>(indexBytes) / 1e6);
    std::printf("query plan of the spatial lookup: %s", index.placeQueryPlan().c_str());
    std::printf("search through the index: %.3f ms (median of %d places)\n", bench::median(indexedTimes) * 1e3,
                kIndexedQueries);
    std::printf("brute-force scan:         %.1f ms (median of %d places, same answers)\n", bench::median(scanTimes) * 1e3,
                kScannedQueries);
    std::printf("scan / index: %.0fx (target at least %.0fx)\n", bench::median(scanTimes) / bench::median(indexedTimes),
                kTargetRatio);
    return index.placeQueryPlan().find("VIRTUAL TABLE INDEX") == std::string::npos ? 1 : 0;
}
