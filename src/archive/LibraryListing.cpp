/*
 * Turns the paths held in a library's index into the kind of result a folder scan gives. The index
 * is opened for reading only long enough to fetch the paths; media objects are then built from
 * them and their parent folders gathered on the way.
 */
#include "LibraryListing.h"

#include "Library.h"
#include "SqliteError.h"

#include "library/RecordingName.h"

#include <set>

#include <sys/stat.h>

std::optional<ZLVMediaScanner::Result> LibraryListing::read(const std::string& folder, std::size_t limit)
{
    const std::string root = RecordingName::normalisedPath(folder);
    struct stat status;
    if (::stat((root + "/" + Library::kIndexName).c_str(), &status) != 0)
        return std::nullopt;
    std::vector<std::string> paths;
    try {
        Library library(root, Library::Access::Read);
        paths = library.index().completePaths(limit);
    } catch (const Library::Unusable&) {
        return std::nullopt;
    } catch (const SqliteError&) {
        return std::nullopt;
    }

    ZLVMediaScanner::Result result;
    result.folders.push_back(root);
    // Folders already listed. The climb from a recording stops at the first one found here, since
    // its parents went in with it: after a/b/1.mp4, a/b/2.mp4 adds nothing.
    std::set<std::string> folders;
    result.medias.reserve(paths.size());
    for (const std::string& path : paths) {
        ZLVMediaPtr media = ZLVMediaScanner::createMediaByPath(root + "/" + path);
        if (!media)
            continue;
        // Every folder between the recording and the root, where a later import adds files or folders.
        for (std::string parent = media->dir; parent.size() > root.size() && folders.insert(parent).second;
             parent = std::string(RecordingName::parentPath(parent)))
            result.folders.push_back(parent);
        result.medias.push_back(std::move(media));
    }
    // Without a limit the index gives the paths in no order.
    ZLVMediaScanner::sortMedias(result.medias);
    return result;
}
