#pragma once

#include <string>
#include <string_view>

#include <boost/json/object.hpp>

namespace Velkar::Sandbox {

struct Context;
class State;

/// The id of the sample guilds' `n`-th bot member or applicant: a number like a player's, in a
/// range of its own that no signed-up player reaches.
std::string SampleMemberId(int n);

/// Whether a member stands for nobody who signs in (a sample bot): no account has the id, so the
/// older "bot-" ids that stored guilds still hold count as bots too.
bool IsSampleMember(State& state, std::string_view userId);

/// The signed-in player's guild as every member sees it, with the sample guilds in place and
/// the veteran taken into the guild the save names; null outside a guild.
boost::json::object* PlayerGuild(Context& context);

}  // namespace Velkar::Sandbox
