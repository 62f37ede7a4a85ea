#pragma once

#include <cstdint>
#include <string>

// One file of an export as written: its name inside the folder, its size and its SHA-256.
struct ZLVExportedFile {
    std::string name;
    std::uint64_t bytes = 0;
    std::string sha256; // lower-case hex
};
