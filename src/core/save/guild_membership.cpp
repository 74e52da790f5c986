/*
 * Treats a guild record with an empty id as no guild.
 */
#include "core/save/guild_membership.h"

#include "records/core/user.h"
#include "records/guild/guild_save.h"

namespace Velkar {

bool UserSaveUtilities::InGuild(const User& data) {
    return data.guild && !data.guild->guildId.empty();
}

}  // namespace Velkar
