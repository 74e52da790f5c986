// Whether the player is in a guild, as the save tells it.
#pragma once

namespace Velkar {

struct User;

namespace UserSaveUtilities {

// The save's guild names one.
bool InGuild(const User& data);

}  // namespace UserSaveUtilities

}  // namespace Velkar
