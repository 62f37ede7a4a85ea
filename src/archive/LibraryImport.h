#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class Library;

// Copies a card's recordings into the library. Each recording goes through a staged copy beside
// its final place, written by the checked atomic writer while the source is read and hashed once,
// read back and compared with the source's SHA-256, indexed as unfinished, given its final name,
// and only then marked complete: a cancelled, killed or failed import leaves no half file under a
// recording's name and no listed row for one, and the next run goes on where this one stopped.
// A recording whose content the library already holds is not copied again. Nothing on the card
// is written. The read-back of one copy (past the system's cache) runs on a second thread while
// the next recording is copied; rows are still added in the card's order.
class LibraryImport {
public:
    struct Progress {
        std::uint64_t bytesDone = 0;
        std::uint64_t bytesTotal = 0;
        std::size_t recordingsDone = 0;
        std::size_t recordingsTotal = 0;
    };

    struct Options {
        // Event and parking recordings alone, the ones the camera's loop overwrites first.
        bool eventsOnly = false;
        // Told after every piece copied or hashed.
        std::function<void(const Progress&)> progress;
        // Asked as often; true stops the import before its next piece.
        std::function<bool()> cancelled;
    };

    enum class Status { Done, Cancelled, Failed };

    struct Result {
        Status status = Status::Done;
        std::size_t copied = 0;
        std::size_t alreadyThere = 0;
        // Recordings left on the card, one line each naming the file and why.
        std::vector<std::string> refused;
        // Why the import stopped (Failed).
        std::string message;
    };

    static Result run(Library& library, const std::string& cardFolder, const Options& options);
};
