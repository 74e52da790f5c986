/*
 * Converts STOMP frames to text and back. Both directions ask the engine, by command, whether
 * header names and values are escaped, so what WriteStomp escapes ReadStomp unescapes. ReadStomp
 * eats its view from the front and copies what it keeps, so the frames do not depend on the
 * caller's buffer.
 */
#include "sandbox/socket/stomp.h"

#include <charconv>

#include "engine/text/stomp_escape.h"

namespace Velkar::Sandbox {

namespace {

// A header that escapes wrongly is kept as it came.
std::string Unescape(std::string_view value) {
    return Engine::UnescapeStompHeader(value).value_or(std::string(value));
}

std::string_view TrimLine(std::string_view line) {
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    return line;
}

}  // namespace

std::string StompFrame::Header(std::string_view name) const {
    for (const auto& [key, value] : headers) {
        if (key == name) return value;
    }
    return {};
}

StompFrame& StompFrame::With(std::string name, std::string value) {
    // Appends even when the name exists already; Header returns the first match, so the earlier
    // value wins.
    headers.emplace_back(std::move(name), std::move(value));
    return *this;
}

std::string WriteStomp(const StompFrame& frame) {
    std::string out = frame.command + "\n";
    // CONNECT and CONNECTED frames carry their header values unescaped.
    const bool escape = Engine::StompEscapesHeaders(frame.command);
    for (const auto& [name, value] : frame.headers) {
        out += escape ? Engine::EscapeStompHeader(name) : name;
        out += ':';
        out += escape ? Engine::EscapeStompHeader(value) : value;
        out += '\n';
    }
    out += '\n';
    out += frame.body;
    // No length is added here: a body that contains a NUL needs a content-length header from the
    // caller, or ReadStomp cuts it at that NUL.
    out += '\0';
    return out;
}

std::vector<StompFrame> ReadStomp(std::string_view text) {
    std::vector<StompFrame> frames;
    while (!text.empty()) {
        // Heart-beats and stray NULs between frames.
        while (!text.empty() &&
               (text.front() == '\n' || text.front() == '\r' || text.front() == '\0')) {
            text.remove_prefix(1);
        }
        if (text.empty()) break;
        StompFrame frame;
        auto lineEnd = text.find('\n');
        frame.command = std::string(TrimLine(text.substr(0, lineEnd)));
        text = lineEnd == std::string_view::npos ? std::string_view{} : text.substr(lineEnd + 1);
        const bool escaped = Engine::StompEscapesHeaders(frame.command);
        while (!text.empty()) {
            lineEnd = text.find('\n');
            const std::string_view line = TrimLine(text.substr(0, lineEnd));
            text =
                lineEnd == std::string_view::npos ? std::string_view{} : text.substr(lineEnd + 1);
            if (line.empty()) break;
            // Only the first colon separates, so a value may hold more of them; a line without one
            // is skipped.
            const auto colon = line.find(':');
            if (colon == std::string_view::npos) continue;
            std::string name(line.substr(0, colon));
            std::string value(line.substr(colon + 1));
            frame.headers.emplace_back(escaped ? Unescape(name) : name,
                                       escaped ? Unescape(value) : value);
        }
        std::size_t length = std::string_view::npos;
        const std::string declared = frame.Header("content-length");
        std::size_t parsed = 0;
        // A declared length is used only if it parses and fits. With "content-length:9" and 5
        // bytes left, the search for a NUL decides instead.
        if (!declared.empty() &&
            std::from_chars(declared.data(), declared.data() + declared.size(), parsed).ec ==
                std::errc{} &&
            parsed <= text.size()) {
            length = parsed;
        } else {
            length = text.find('\0');
        }
        // With npos as length, the body is all the remaining text and the loop ends after this
        // frame.
        frame.body = std::string(text.substr(0, length));
        text = length == std::string_view::npos ? std::string_view{} : text.substr(length);
        if (!text.empty() && text.front() == '\0') text.remove_prefix(1);
        frames.push_back(std::move(frame));
    }
    return frames;
}

}  // namespace Velkar::Sandbox
