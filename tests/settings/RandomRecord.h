#pragma once

#include "settings/ZLVFileData.h"

#include <cstring>
#include <random>
#include <vector>

// Helpers for the page model tests: records of random bytes, and a record's bytes for comparing
// whole records.

// Every byte of the record drawn from the generator; a page test then puts its own fields inside
// the page's tables, so that every byte a page must not touch holds something recognisable.
inline _FILEDATA randomRecord(std::mt19937& random)
{
    std::uniform_int_distribution<int> byte(0, 255);
    unsigned char bytes[kFileDataSize];
    for (unsigned char& b : bytes)
        b = static_cast<unsigned char>(byte(random));
    _FILEDATA record;
    std::memcpy(&record, bytes, sizeof record);
    return record;
}

// One entry of a table, chosen by the generator.
template <typename Table>
auto pickFrom(std::mt19937& random, const Table& table)
{
    std::uniform_int_distribution<std::size_t> at(0, std::size(table) - 1);
    return *(std::begin(table) + static_cast<std::ptrdiff_t>(at(random)));
}

inline std::vector<unsigned char> bytesOf(const _FILEDATA& record)
{
    const auto* begin = reinterpret_cast<const unsigned char*>(&record);
    return std::vector<unsigned char>(begin, begin + sizeof record);
}
