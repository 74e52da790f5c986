/*
 * Escapes and unescapes STOMP header text, turning carriage return, line feed, colon and backslash
 * into two-character sequences and back, so that a value cannot be mistaken for the frame's own
 * separators.
 */
#include "engine/text/stomp_escape.h"

namespace Velkar::Engine {

// The comparison is exact, so "connect" in lower case counts as a command that escapes.
bool StompEscapesHeaders(std::string_view command) {
    return command != "CONNECT" && command != "CONNECTED";
}

std::string EscapeStompHeader(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (const char c : text) {
        switch (c) {
            case '\r':
                out += "\\r";
                break;
            case '\n':
                out += "\\n";
                break;
            case ':':
                out += "\\c";
                break;
            case '\\':
                out += "\\\\";
                break;
            default:
                out += c;
                break;
        }
    }
    return out;
}

// Reverses EscapeStompHeader: "a\cb" becomes "a:b". A failure discards the whole text, never
// returning a partial result.
std::optional<std::string> UnescapeStompHeader(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\\') {
            out += text[i];
            continue;
        }
        // Steps onto the escaped character; a backslash at the very end has none.
        if (++i == text.size()) return std::nullopt;
        switch (text[i]) {
            case 'r':
                out += '\r';
                break;
            case 'n':
                out += '\n';
                break;
            case 'c':
                out += ':';
                break;
            case '\\':
                out += '\\';
                break;
            default:
                return std::nullopt;
        }
    }
    return out;
}

}  // namespace Velkar::Engine
