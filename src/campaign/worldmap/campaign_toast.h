// The short notices of the world map, bounty board and tower screens.
#pragma once

#include <string>
#include <string_view>

namespace Velkar {

// Shows the translated text of `key` as a toast; without a toast layer (tools) nothing shows.
void ToastKey(std::string_view key);
void ToastText(std::string text);

}  // namespace Velkar
