#pragma once

#include <string_view>

// True when `text` is well-formed UTF-8: no stray continuation bytes, no truncated or overlong
// sequences, no UTF-16 surrogates and nothing above U+10FFFF.
bool isValidUtf8(std::string_view text);
