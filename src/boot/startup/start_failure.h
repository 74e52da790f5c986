// What the player reads when the start-up or the loading gives up for a while, and what the
// developer log keeps of it.
#pragma once

#include <string>
#include <string_view>

namespace Velkar {

// Longest failure text the developer log takes whole; a longer one (a whole answer, an address
// with a document in it) is cut there.
inline constexpr std::size_t kFailureLogLength = 2000;

// A failure that is itself a text key reads translated; anything else (an address, an HTTP
// status line, an internal message) reads as the common start-up failure text. The raw
// message never reaches the screen.
std::string StartFailureText(std::string_view message);

// `message` cut to `kFailureLogLength` characters, marked when cut.
std::string FailureForLog(std::string_view message);

}  // namespace Velkar
