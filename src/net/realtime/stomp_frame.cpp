/*
 * Turns STOMP frames into text and back, and builds the frames the client sends. Read and ReadAll
 * both call ReadNext, which takes one frame at a time from a shrinking view, so several frames and
 * heart-beats may share one text. They differ on a malformed frame: Read lets the StompError out,
 * while ReadAll drops that frame and goes on. Connect, Subscribe and Message only fill a
 * StompFrame; escaping is left to Write, so headers are held unescaped.
 */
#include "net/realtime/stomp_frame.h"

#include <algorithm>
#include <charconv>
#include <stdexcept>

#include "engine/text/stomp_escape.h"

namespace Velkar {

namespace {

constexpr std::string_view kContentLength = "content-length";

std::string_view Trim(std::string_view text) {
    constexpr std::string_view blanks = " \t\r";
    const auto first = text.find_first_not_of(blanks);
    if (first == std::string_view::npos) return {};
    const auto last = text.find_last_not_of(blanks);
    return text.substr(first, last - first + 1);
}

// Splits off the next line (without its "\n" or "\r\n"); `rest` moves past it.
std::string_view NextLine(std::string_view& rest) {
    const auto end = rest.find('\n');
    // Without a line end the count is npos, which takes the whole rest as the last line.
    std::string_view line = rest.substr(0, end);
    rest = end == std::string_view::npos ? std::string_view{} : rest.substr(end + 1);
    if (line.ends_with('\r')) line.remove_suffix(1);
    return line;
}

std::string Unescape(std::string_view text) {
    if (auto out = Engine::UnescapeStompHeader(text)) return std::move(*out);
    throw StompError("undefined escape in the header \"" + std::string(text) + "\"");
}

// Reads the frame at the start of `text` and moves `text` past it and its NUL; none, with
// `text` emptied, when only heart-beats are left.
std::optional<StompFrame> ReadNext(std::string_view& text) {
    // Heart-beats are bare line ends, and some servers put them before a frame.
    while (!text.empty() && (text.front() == '\n' || text.front() == '\r')) text.remove_prefix(1);
    if (text.empty()) return std::nullopt;
    // A lone NUL yields no frame although text may follow, which is why the callers loop until the
    // text is empty instead of stopping at the first empty result.
    if (text.front() == '\0') {
        text.remove_prefix(1);
        return std::nullopt;
    }
    StompFrame frame;
    // Works on a copy of the view: if a header or the length throws, `text` still stands at the
    // start of the frame, where ReadAll begins its search for the NUL.
    std::string_view rest = text;
    frame.command = std::string(Trim(NextLine(rest)));
    // Whether headers are escaped depends on the command, so it has to be read before them.
    const bool escaped = Engine::StompEscapesHeaders(frame.command);
    // Stopping at a NUL covers a frame that ends without the blank line: "RECEIPT\nid:1\n" and a
    // NUL gives one header and an empty body.
    while (!rest.empty() && rest.front() != '\0') {
        const std::string_view line = NextLine(rest);
        if (line.empty()) break;
        const auto colon = line.find(':');
        // Only lines with exactly one colon count: "a:1" is kept, "a:1:2" is skipped. A colon
        // escaped as "\c" does not count here.
        if (colon == std::string_view::npos || line.find(':', colon + 1) != std::string_view::npos)
            continue;
        const std::string_view name = Trim(line.substr(0, colon));
        const std::string_view value = Trim(line.substr(colon + 1));
        // Unescaping comes after the split, so a decoded colon cannot move the border between name
        // and value.
        frame.headers.emplace_back(escaped ? Unescape(name) : std::string(name),
                                   escaped ? Unescape(value) : std::string(value));
    }
    // Of a repeated header, the first counts.
    const auto length =
        std::find_if(frame.headers.begin(), frame.headers.end(),
                     [](const auto& header) { return header.first == kContentLength; });
    if (length != frame.headers.end()) {
        // The body is exactly that many bytes, NULs and line ends included, and a NUL follows.
        const std::string& declared = length->second;
        std::size_t bytes = 0;
        const auto [end, failure] =
            std::from_chars(declared.data(), declared.data() + declared.size(), bytes);
        // The whole value must be digits that fit: "12" passes, while "", "12x" and "-1" are
        // refused.
        if (declared.empty() || failure != std::errc{} || end != declared.data() + declared.size())
            throw StompError("content-length \"" + declared + "\" is no byte count");
        // For "hello" and a NUL, a length of 5 passes, 4 meets the "o" and throws, and 9 runs past
        // the end and throws. A body that ends exactly with the text needs no NUL.
        if (bytes > rest.size() || (bytes < rest.size() && rest[bytes] != '\0'))
            throw StompError("the body does not end after its content-length of " + declared);
        frame.body = std::string(rest.substr(0, bytes));
        text = rest.substr(std::min(rest.size(), bytes + 1));
    } else {
        // Without a length the body runs to the first NUL, less its trailing line ends.
        const auto nul = rest.find('\0');
        std::string_view body = rest.substr(0, nul);
        text = nul == std::string_view::npos ? std::string_view{} : rest.substr(nul + 1);
        while (!body.empty() && (body.back() == '\n' || body.back() == '\r')) body.remove_suffix(1);
        frame.body = std::string(body);
    }
    // Tested only now, when `text` has moved past the frame, so a frame with a blank command is
    // skipped and reading goes on.
    if (frame.command.empty()) return std::nullopt;
    return frame;
}

}  // namespace

StompFrame& StompFrame::AddHeader(std::string name, std::string value) {
    headers.emplace_back(std::move(name), std::move(value));
    return *this;
}

// The first match wins, as with content-length on reading. A missing header and an empty one both
// give an empty string.
std::string StompFrame::Header(std::string_view name) const {
    for (const auto& [key, value] : headers)
        if (key == name) return value;
    return {};
}

// Adds no headers of its own: a body that contains a NUL or ends in line ends needs a
// content-length from the caller, or ReadNext would cut it short.
std::string StompSerializer::Write(const StompFrame& frame) {
    const bool escaped = Engine::StompEscapesHeaders(frame.command);
    std::string out = frame.command;
    out += '\n';
    for (const auto& [name, value] : frame.headers) {
        out += escaped ? Engine::EscapeStompHeader(name) : name;
        out += ':';
        out += escaped ? Engine::EscapeStompHeader(value) : value;
        out += '\n';
    }
    out += '\n';
    out += frame.body;
    // Appended as a character; the string literal "\0" would add nothing, since it counts as
    // empty.
    out += '\0';
    return out;
}

// Returns the first frame and ignores what follows it; none when the text holds only heart-beats
// and NULs.
std::optional<StompFrame> StompSerializer::Read(std::string_view text) {
    while (!text.empty()) {
        if (auto frame = ReadNext(text)) return frame;
    }
    return std::nullopt;
}

std::vector<StompFrame> StompSerializer::ReadAll(std::string_view text,
                                                 std::vector<std::string>* refused) {
    std::vector<StompFrame> frames;
    while (!text.empty()) {
        try {
            if (auto frame = ReadNext(text)) frames.push_back(std::move(*frame));
        } catch (const StompError& failure) {
            // Only this frame is lost: the next one starts after its NUL.
            if (refused != nullptr) refused->emplace_back(failure.what());
            const auto nul = text.find('\0');
            text = nul == std::string_view::npos ? std::string_view{} : text.substr(nul + 1);
        }
    }
    return frames;
}

StompFrame StompSerializer::Connect(std::string_view clientSession) {
    StompFrame frame{"CONNECT"};
    frame.AddHeader("login", std::string(clientSession));
    return frame;
}

// For the session "abc" the destination is "/topic/abc".
StompFrame StompSerializer::Subscribe(std::string_view clientSession) {
    StompFrame frame{"SUBSCRIBE"};
    frame.AddHeader("destination", "/topic/" + std::string(clientSession)).AddHeader("id", "stub");
    return frame;
}

// The session "abc" and the destination "try_connect" give "/app/abc/try_connect". The length
// counts bytes, not characters, and is taken before the body is moved away.
StompFrame StompSerializer::Message(std::string_view clientSession, std::string_view destination,
                                    std::string body) {
    // The server takes its messages under MESSAGE, not the protocol's usual SEND.
    StompFrame frame{"MESSAGE"};
    frame
        .AddHeader("destination",
                   "/app/" + std::string(clientSession) + "/" + std::string(destination))
        .AddHeader("content-type", "application/json;charset=UTF-8")
        .AddHeader("content-length", std::to_string(body.size()));
    frame.body = std::move(body);
    return frame;
}

}  // namespace Velkar
