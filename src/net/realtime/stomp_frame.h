// STOMP frames as the realtime client writes and reads them.
#pragma once

#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Velkar {

// A text that breaks the frame form: an undefined header escape, a content-length that is no
// byte count, or a body that does not end where its length says.
class StompError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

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
    // The command, "name:value" lines, an empty line, the body and one NUL. Header names and
    // values are escaped (\r \n \c \\) except in the connection frames.
    static std::string Write(const StompFrame& frame);
    // The first frame of `text`. The first line is the command; header lines follow up to the
    // first empty line, trimmed, kept only when they split at ":" into exactly two parts, and
    // unescaped except in the connection frames; of a repeated header the first counts. With a
    // content-length the body is exactly that many bytes, and a NUL must follow; without one it
    // runs to the first NUL, less its trailing line ends. None for a text that holds no
    // command (a heart-beat, or nothing at all); StompError for a broken frame.
    static std::optional<StompFrame> Read(std::string_view text);
    // Every frame of one websocket message: a server or proxy may batch several, each ended by
    // its NUL. Heart-beats between them give no frame. A broken frame is left out up to its
    // NUL, with its reason added to `refused`, and the frames after it are still read.
    static std::vector<StompFrame> ReadAll(std::string_view text,
                                           std::vector<std::string>* refused = nullptr);

    // The three frames the client sends.
    static StompFrame Connect(std::string_view clientSession);
    static StompFrame Subscribe(std::string_view clientSession);
    static StompFrame Message(std::string_view clientSession, std::string_view destination,
                              std::string body);
};

}  // namespace Velkar
