// The letter case of ids, keys, tags and names written in ASCII, the same on every locale:
// other bytes, those of UTF-8 among them, pass unchanged.
#pragma once

#include <string>
#include <string_view>

namespace Velkar::Engine {

inline std::string ToLowerAscii(std::string_view text) {
    std::string out(text);
    for (char& c : out) {
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    return out;
}

inline std::string ToUpperAscii(std::string_view text) {
    std::string out(text);
    for (char& c : out) {
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    }
    return out;
}

}  // namespace Velkar::Engine
