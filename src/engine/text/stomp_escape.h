// The escapes of STOMP header names and values, which the client and the local server share.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace Velkar::Engine {

// Whether a frame of this command escapes its headers: the connection frames carry them as
// they stand.
bool StompEscapesHeaders(std::string_view command);
// Writes CR, LF, the colon and the backslash as \r \n \c and \\.
std::string EscapeStompHeader(std::string_view text);
// Reads the four escapes back; none for any other escape or a backslash that ends the text.
std::optional<std::string> UnescapeStompHeader(std::string_view text);

}  // namespace Velkar::Engine
