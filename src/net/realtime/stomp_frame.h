// STOMP frames as the realtime client writes and reads them.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Velkar {

// One frame: a command, headers in the order they were added, and a body.
struct StompFrame {
    std::string command;
    std::vector<std::pair<std::string, std::string>> headers;
    std::string body;

    StompFrame& AddHeader(std::string name, std::string value);
    // The first header of that name; empty when absent.
    std::string Header(std::string_view name) const;
};

// Turns frames into text and back.
class StompSerializer {
public:
    // The command, "name:value" lines, an empty line, the body and one NUL.
    static std::string Write(const StompFrame& frame);
    // The first line is the command; header lines follow up to the first empty line and are
    // kept only when they split at ":" into exactly two parts; the rest is the body without
    // its trailing carriage returns, line feeds and NULs. None for a text that holds no
    // command (a heart-beat, or nothing at all).
    static std::optional<StompFrame> Read(std::string_view text);
    // Every frame of one websocket message: a server or proxy may batch several, each ended by
    // its NUL. Heart-beats between them give no frame.
    static std::vector<StompFrame> ReadAll(std::string_view text);

    // The three frames the client sends.
    static StompFrame Connect(std::string_view clientSession);
    static StompFrame Subscribe(std::string_view clientSession);
    static StompFrame Message(std::string_view clientSession, std::string_view destination,
                              std::string body);
};

}  // namespace Velkar
