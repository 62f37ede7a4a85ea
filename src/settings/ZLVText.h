#pragma once

#include <string>
#include <vector>

// A caption, segment label or list item as the core describes it: a string-table key or a text
// that stands as it is, with the texts that fill its placeholders %1, %2, ... in order. The viewer
// resolves it through its string table; the core never needs the resolved words.
struct ZLVText {
    bool isKey = false;
    std::string value;
    std::vector<ZLVText> arguments;

    static ZLVText key(std::string key, std::vector<ZLVText> arguments = {})
    {
        return ZLVText{true, std::move(key), std::move(arguments)};
    }
    static ZLVText plain(std::string text, std::vector<ZLVText> arguments = {})
    {
        return ZLVText{false, std::move(text), std::move(arguments)};
    }
    static ZLVText number(long long value) { return plain(std::to_string(value)); }

    // The keys, or the plain texts, as one list.
    static std::vector<ZLVText> keys(const std::vector<std::string>& keys);
    static std::vector<ZLVText> plains(const std::vector<std::string>& texts);

    bool operator==(const ZLVText& other) const
    {
        return isKey == other.isKey && value == other.value && arguments == other.arguments;
    }
};
