#pragma once

#include <boost/json/object.hpp>

namespace Velkar::Sandbox {

struct Context;

/// The signed-in player's guild as every member sees it, with the sample guilds in place and
/// the veteran taken into the guild the save names; null outside a guild.
boost::json::object* PlayerGuild(Context& context);

}  // namespace Velkar::Sandbox
