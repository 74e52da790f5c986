#include "net/realtime/stomp_frame.h"

namespace Velkar {

namespace {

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
    std::string_view line = rest.substr(0, end);
    rest = end == std::string_view::npos ? std::string_view{} : rest.substr(end + 1);
    if (line.ends_with('\r')) line.remove_suffix(1);
    return line;
}

}  // namespace

StompFrame& StompFrame::AddHeader(std::string name, std::string value) {
    headers.emplace_back(std::move(name), std::move(value));
    return *this;
}

std::string StompFrame::Header(std::string_view name) const {
    for (const auto& [key, value] : headers)
        if (key == name) return value;
    return {};
}

std::string StompSerializer::Write(const StompFrame& frame) {
    std::string out = frame.command;
    out += '\n';
    for (const auto& [name, value] : frame.headers) {
        out += name;
        out += ':';
        out += value;
        out += '\n';
    }
    out += '\n';
    out += frame.body;
    out += '\0';
    return out;
}

std::optional<StompFrame> StompSerializer::Read(std::string_view text) {
    // Heart-beats are bare line ends, and some servers put them before a frame.
    while (!text.empty() && (text.front() == '\n' || text.front() == '\r')) text.remove_prefix(1);
    if (text.empty() || text.front() == '\0') return std::nullopt;
    StompFrame frame;
    std::string_view rest = text;
    frame.command = std::string(Trim(NextLine(rest)));
    if (frame.command.empty()) return std::nullopt;
    while (!rest.empty()) {
        const std::string_view line = NextLine(rest);
        if (line.empty()) break;
        const auto colon = line.find(':');
        if (colon == std::string_view::npos || line.find(':', colon + 1) != std::string_view::npos)
            continue;
        frame.headers.emplace_back(std::string(Trim(line.substr(0, colon))),
                                   std::string(Trim(line.substr(colon + 1))));
    }
    while (!rest.empty() && (rest.back() == '\0' || rest.back() == '\n' || rest.back() == '\r'))
        rest.remove_suffix(1);
    frame.body = std::string(rest);
    return frame;
}

std::vector<StompFrame> StompSerializer::ReadAll(std::string_view text) {
    std::vector<StompFrame> frames;
    while (!text.empty()) {
        const size_t end = text.find('\0');
        const std::string_view one = text.substr(0, end);
        if (auto frame = Read(one)) frames.push_back(std::move(*frame));
        if (end == std::string_view::npos) break;
        text.remove_prefix(end + 1);
    }
    return frames;
}

StompFrame StompSerializer::Connect(std::string_view clientSession) {
    StompFrame frame{"CONNECT"};
    frame.AddHeader("login", std::string(clientSession));
    return frame;
}

StompFrame StompSerializer::Subscribe(std::string_view clientSession) {
    StompFrame frame{"SUBSCRIBE"};
    frame.AddHeader("destination", "/topic/" + std::string(clientSession)).AddHeader("id", "stub");
    return frame;
}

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
