#include "sandbox/socket/stomp.h"

#include <charconv>

namespace Velkar::Sandbox {

namespace {

std::string Unescape(std::string_view value) {
    std::string out;
    for (std::size_t i = 0; i < value.size(); ++i) {
        if (value[i] != '\\' || i + 1 == value.size()) {
            out += value[i];
            continue;
        }
        switch (value[++i]) {
            case 'n':
                out += '\n';
                break;
            case 'r':
                out += '\r';
                break;
            case 'c':
                out += ':';
                break;
            default:
                out += value[i];
                break;
        }
    }
    return out;
}

std::string Escape(std::string_view value) {
    std::string out;
    for (const char c : value) {
        switch (c) {
            case '\n':
                out += "\\n";
                break;
            case '\r':
                out += "\\r";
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
    headers.emplace_back(std::move(name), std::move(value));
    return *this;
}

std::string WriteStomp(const StompFrame& frame) {
    std::string out = frame.command + "\n";
    // CONNECT and CONNECTED frames carry their header values unescaped.
    const bool escape = frame.command != "CONNECT" && frame.command != "CONNECTED";
    for (const auto& [name, value] : frame.headers) {
        out += escape ? Escape(name) : name;
        out += ':';
        out += escape ? Escape(value) : value;
        out += '\n';
    }
    out += '\n';
    out += frame.body;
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
        const bool escaped = frame.command != "CONNECT" && frame.command != "CONNECTED";
        while (!text.empty()) {
            lineEnd = text.find('\n');
            const std::string_view line = TrimLine(text.substr(0, lineEnd));
            text =
                lineEnd == std::string_view::npos ? std::string_view{} : text.substr(lineEnd + 1);
            if (line.empty()) break;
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
        if (!declared.empty() &&
            std::from_chars(declared.data(), declared.data() + declared.size(), parsed).ec ==
                std::errc{} &&
            parsed <= text.size()) {
            length = parsed;
        } else {
            length = text.find('\0');
        }
        frame.body = std::string(text.substr(0, length));
        text = length == std::string_view::npos ? std::string_view{} : text.substr(length);
        if (!text.empty() && text.front() == '\0') text.remove_prefix(1);
        frames.push_back(std::move(frame));
    }
    return frames;
}

}  // namespace Velkar::Sandbox
