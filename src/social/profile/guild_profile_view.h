// What the guild hands the profile screen when it shows a member or an applicant: the profile
// as the guild answered it and the viewer's own role, which decides the member actions offered.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "records/heroes/hero_save.h"
#include "screens/manager/scene_types.h"

namespace Velkar {

class GuildProfileView : public Data {
public:
    std::string status;
    std::string userId;
    std::string guildId;
    std::string name;
    std::string avatarId;
    std::string frameId;
    std::string serverId;
    std::string description;
    std::string role;
    int level = 0;
    int vipLevel = 0;
    int stage = 0;
    std::int64_t combatPower = 0;
    std::vector<InventoryCharacterCard> primaryHeroes;
    // The viewer's role; empty for an applicant, who is no member yet.
    std::string myRole;
    bool applicant = false;
};

}  // namespace Velkar
