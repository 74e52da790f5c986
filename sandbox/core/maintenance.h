// The sandbox's maintenance: a planned refusal for maintenance (a 503) takes the server down for
// a short while, and the client's maintenance notice asks when it ends.
#pragma once

#include <cstdint>
#include <string_view>

namespace Velkar::Sandbox {

/// The state's global section that holds the end of the latest maintenance ("until").
inline constexpr std::string_view MaintenanceFeature = "maintenance";
/// How long one refusal for maintenance keeps the server down.
inline constexpr std::int64_t MaintenanceMs = 30'000;

}  // namespace Velkar::Sandbox
