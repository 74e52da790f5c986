// The paths of the game's own REST calls, which all live under one prefix.
#pragma once

#include <string>
#include <string_view>

namespace Velkar {

inline constexpr std::string_view kGameApi = "/api/v{version}/marketplace/game";

// kGameApi followed by `rest` ("/mail-box"); "{values}" in it are filled in per call.
inline std::string GameApi(std::string_view rest) {
    return std::string(kGameApi) + std::string(rest);
}

}  // namespace Velkar
