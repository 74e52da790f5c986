#pragma once

#include <boost/json/object.hpp>
#include <cstdint>
#include <string_view>

namespace Velkar::Sandbox {

struct Account;
struct Context;

/// The player record as the client receives it: the save with the account's identity and the
/// server's time stamps written into it. Only the sign-in answer carries the session token; the
/// other answers pass none.
boost::json::object PlayerRecord(const Context& context, const Account& account,
                                 std::string_view sessionToken = {});

/// Start of the server day that holds `nowMs`, in Unix ms of UTC.
std::int64_t ServerDayStart(std::int64_t nowMs);

/// The server's time zone, as an offset from UTC; the sandbox keeps its days in UTC.
inline constexpr std::int64_t ServerZoneOffsetMs = 0;
inline constexpr std::int64_t DayMs = 86'400'000;

}  // namespace Velkar::Sandbox
