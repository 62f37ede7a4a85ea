// Importing a card into the library (each recording copied through a staged file, hashed as it
// is read, flushed to the disk, read back and compared, then indexed) against `cp -r` of the same
// card followed by `sha256sum` of the copies, both as whole processes, on the same tree. The card
// is read from the page cache by both (each reads it once before timing); the two take turns,
// the order swapped from pair to pair, each into a fresh folder removed afterwards. A second
// baseline adds `sync` after the copy, since the import makes every copy durable before it counts
// it and `cp` does not.
//
//   bench_library_import [MEGABYTES [PAIRS [ZELVO]]]   a card of MEGABYTES (default 2048), PAIRS
//                                                    (default 3); ZELVO another build of the tool
//                                                    to measure (default: the one built with this)

#include "BenchFigures.h"
#include "BuildTree.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include <unistd.h>


namespace {

constexpr double kTargetRatio = 1.2;
constexpr std::uint64_t kRecordingBytes = 64ull << 20; // about a minute of 1080p video

bool run(const std::vector<std::string>& arguments)
{
    return bench::runProgram(arguments, /*keepMessages=*/true).exitCode == 0;
}

double secondsOf(const std::function<bool()>& work)
{
    const auto start = std::chrono::steady_clock::now();
    if (!work()) {
        std::fprintf(stderr, "bench_library_import: a run failed\n");
        std::exit(1);
    }
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// Recordings named as the camera names them, of random bytes (nothing compresses or repeats).
std::vector<std::string> makeCard(const std::string& card, std::uint64_t totalBytes)
{
    std::filesystem::create_directories(card + "/DCIM");
    std::mt19937_64 random(42);
    std::vector<std::uint64_t> block(1 << 17);
    std::vector<std::string> files;
    for (std::uint64_t made = 0, index = 0; made < totalBytes; made += kRecordingBytes, ++index) {
        char name[64];
        std::snprintf(name, sizeof name, "/DCIM/alwa_20240501_%02d%02d00_F.mp4", int(10 + index / 60), int(index % 60));
        files.push_back(card + name);
        std::ofstream out(files.back(), std::ios::binary);
        for (std::uint64_t written = 0; written < std::min(kRecordingBytes, totalBytes - made);
             written += block.size() * sizeof block[0]) {
            for (std::uint64_t& word : block)
                word = random();
            out.write(reinterpret_cast<const char*>(block.data()), block.size() * sizeof block[0]);
        }
    }
    return files;
}

} // namespace

int main(int argc, char** argv)
{
    const std::uint64_t megabytes = argc > 1 ? std::strtoull(argv[1], nullptr, 10) : 2048;
    const int pairs = argc > 2 ? std::atoi(argv[2]) : 3;
    const bench::PrivateTempFolder work("zelvo-bench-library-import");
    const std::string card = work.path() + "/card";
    const std::vector<std::string> files = makeCard(card, megabytes << 20);
    const std::string zelvo = argc > 3 ? argv[3] : BuildTree::zelvoProgram();
    run({"sync"});

    std::vector<double> imports, copies, syncedCopies, ratios, syncedRatios;
    for (int pair = 0; pair < pairs; ++pair) {
        const std::string library = work.path() + "/library";
        const std::string copy = work.path() + "/copy";
        const auto importing = [&] { return secondsOf([&] { return run({zelvo, "library", "import", card, "--library", library}); }); };
        const auto copying = [&](bool withSync) {
            return secondsOf([&] {
                std::vector<std::string> hashCopies = {"sha256sum"};
                for (const std::string& file : files)
                    hashCopies.push_back(copy + file.substr(card.size()));
                return run({"cp", "-r", card, copy}) && (!withSync || run({"sync"})) && run(hashCopies);
            });
        };
        const auto clean = [&] {
            std::filesystem::remove_all(library);
            std::filesystem::remove_all(copy);
            run({"sync"});
        };
        double imported = 0, copied = 0, synced = 0;
        if (pair % 2 == 0) {
            imported = importing(), clean();
            copied = copying(false), clean();
            synced = copying(true), clean();
        } else {
            synced = copying(true), clean();
            copied = copying(false), clean();
            imported = importing(), clean();
        }
        imports.push_back(imported);
        copies.push_back(copied);
        syncedCopies.push_back(synced);
        ratios.push_back(imported / copied);
        syncedRatios.push_back(imported / synced);
    }
    std::printf("card: %zu recordings, %llu MB; %d pairs\n", files.size(), static_cast<unsigned long long>(megabytes), pairs);
    std::printf("zelvo library import:            %.2f s (median)\n", bench::median(imports));
    std::printf("cp -r + sha256sum:               %.2f s\n", bench::median(copies));
    std::printf("cp -r + sync + sha256sum:        %.2f s\n", bench::median(syncedCopies));
    std::printf("import / (cp + sha256sum):       %.2fx (median of pairs; target at most %.1fx)\n",
                bench::median(ratios), kTargetRatio);
    std::printf("import / (cp + sync + sha256sum): %.2fx\n", bench::median(syncedRatios));
    return 0;
}
