#pragma once

#include "library/ZLVMediaScanner.h"

#include <optional>
#include <string>

// The library as the recording list shows it: the recordings its index holds, read from the index
// alone (no folder walked, no recording opened) and all of them. The cap that bounds a card's list
// guards against a hostile card; the index is the library's own.
class LibraryListing {
public:
    // The recordings of the library in `folder` in list order (all of them, or the first `limit`
    // in time: the start of the list, to show while the rest is read), with the folders they lie
    // in (the library's own first); nothing when the folder holds no index or it cannot be read,
    // so that the folder is walked as a card's instead.
    static std::optional<ZLVMediaScanner::Result> read(const std::string& folder, std::size_t limit = 0);
};
