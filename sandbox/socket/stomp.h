#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Velkar::Sandbox {

/// One STOMP frame: a command, headers in the order given, and a body.
struct StompFrame {
    std::string command;
    std::vector<std::pair<std::string, std::string>> headers;
    std::string body;

    /// The first header of that name; empty when absent.
    std::string Header(std::string_view name) const;
    StompFrame& With(std::string name, std::string value);
};

/// Writes the frame: command, "name:value" lines, a blank line, the body and a NUL.
std::string WriteStomp(const StompFrame& frame);

/// Splits `text` into frames. End-of-line heart-beats between frames are skipped. A frame
/// ends at "content-length" bytes when that header is given, else at the first NUL; a last
/// frame without its NUL still counts, since some clients leave it out.
std::vector<StompFrame> ReadStomp(std::string_view text);

}  // namespace Velkar::Sandbox
