#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

// Where a copied clip really starts and ends in the source, in seconds: the copy begins at a key
// frame and ends with a whole group of pictures, so it can be wider than the range asked for.
struct ZLVClipCut {
    double firstSeconds = 0;
    double lastSeconds = 0;
};

// What copyClip gives: the cut, or why there is none. `errorNumber` is the errno of a failed write
// (ENOSPC when the disk is full), 0 for anything else.
struct ZLVClipResult {
    ZLVClipCut cut;
    std::string error;
    int errorNumber = 0;
    bool cancelled = false;

    bool ok() const { return error.empty() && !cancelled; }
};

// A picture of the recording, encoded as PNG.
struct ZLVStill {
    std::vector<std::uint8_t> png;
    int width = 0;
    int height = 0;
};

// What the module zelvo_evidence offers (its one entry point returns it): the work that needs the
// media libraries, kept out of the viewer so that its start does not load them.
class ZLVMediaTools {
public:
    virtual ~ZLVMediaTools() = default;
    // Copies the streams of `source` between the key frame at or before `fromSeconds` and the end of
    // the group of pictures that holds `toSeconds` into `target` (an MP4, no re-encoding), with its
    // timestamps starting at 0. `progress(0..1)` is told and `cancelled()` polled between packets; a
    // cancelled or failed copy leaves `target` for the caller to remove.
    virtual ZLVClipResult copyClip(const std::string& source, const std::string& target, double fromSeconds,
                                   double toSeconds, const std::function<void(double)>& progress,
                                   const std::function<bool()>& cancelled) const = 0;
    // The picture shown at `seconds`, encoded as PNG; an empty png on failure.
    virtual ZLVStill stillAt(const std::string& source, double seconds) const = 0;
};

using ZLVMediaToolsFactory = ZLVMediaTools* (*)();
inline constexpr const char* kZLVMediaToolsFactoryName = "zelvoCreateMediaTools";
