// What the client sent to its analytics service, for flow tests that check an event went out.
#pragma once

#include <fmt/format.h>

#include <map>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>
#include <vector>

#include "app/game.h"
#include "app/platform_services.h"
#include "platform/services/analytics.h"

namespace Velkar::Testing {

// The parameters, as text, of every event of this name the client has sent so far.
inline std::vector<std::map<std::string, std::string>> LoggedAnalytics(Game& client,
                                                                       std::string_view name) {
    std::vector<std::map<std::string, std::string>> found;
    auto* service = dynamic_cast<Platform::SandboxAnalytics*>(client.Services().analytics.get());
    if (!service) return found;
    for (const auto& event : service->Events()) {
        if (event.name != name) continue;
        std::map<std::string, std::string>& row = found.emplace_back();
        for (const auto& [key, value] : event.parameters) {
            row[key] = std::visit(
                [](const auto& v) -> std::string {
                    if constexpr (std::is_same_v<std::decay_t<decltype(v)>, std::string>)
                        return v;
                    else
                        return fmt::format("{}", v);
                },
                value);
        }
    }
    return found;
}

}  // namespace Velkar::Testing
