#pragma once

#include <boost/json/object.hpp>
#include <cstdint>
#include <string_view>

namespace Velkar::Sandbox {

class Server;
struct Account;
struct Context;

/// The player's group of purchase-progress packages of one type ("PlayerVipProgress", ...),
/// as the progress fetch answers it; the step-up group names its chosen hero.
boost::json::object ProgressGroup(Account& account, const Server& server, std::string_view type,
                                  std::int64_t now);

/// The VIP level follows the player's VIP points ("CUR11") after a grant of them: a level
/// reached opens its packages, pushed as a purchase does.
void FollowVipPoints(Context& context, Account& account);

}  // namespace Velkar::Sandbox
