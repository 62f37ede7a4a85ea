#pragma once

#include <string>

// Replaces the file at `path` with `bytes`, or leaves it as it was. The bytes go to a hidden
// temporary file beside the target (so the rename stays on one file system); every write, the
// flush to the medium and the close are checked before the rename, so a full disk or a pulled
// card can never leave an empty or cut file in place of the old one. An existing file keeps its
// mode; a new one gets 0644. Returns an empty text on success, else the system's reason (the
// temporary file is then removed).
std::string writeFileAtomically(const std::string& path, const std::string& bytes);
