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

/// Whether the player reached the milestone of a purchase-progress bundle (a hero's stars, an
/// area, a tower floor, a VIP level, a step of the step-up offer).
bool ProgressPackageReached(Account& account, const Server& server,
                            const boost::json::object& bundle);

/// The server's badge flag of the hero progress offers in the save ("PlayerHeroProgress"): lit
/// while some hero's free package is reached and not taken.
void MarkHeroProgressFlag(const Server& server, Account& account);

/// The VIP level follows the player's VIP points ("CUR11") after a grant of them: a level
/// reached opens its packages, pushed as a purchase does.
void FollowVipPoints(Context& context, Account& account);

}  // namespace Velkar::Sandbox
