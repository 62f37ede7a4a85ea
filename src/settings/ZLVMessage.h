#pragma once

#include <string>
#include <vector>

// A message for the user, still in the core's terms: the string-table key of its text and the
// numbers that fill the text's placeholders, in order. The viewer looks the key up in its string
// table; tools and logs use englishText.
struct ZLVMessage {
    std::string key;
    std::vector<double> arguments;

    // The English text of the key, placeholders %1, %2, ... replaced by the arguments in their
    // shortest exact decimal form; an unknown key stands for itself.
    std::string englishText() const;

    bool operator==(const ZLVMessage& other) const
    {
        return key == other.key && arguments == other.arguments;
    }
};
