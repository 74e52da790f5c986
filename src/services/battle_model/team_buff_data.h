// What a screen hands the team-buff list when it opens it by name: the buffs one side has earned.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "screens/manager/scene_types.h"

namespace Velkar {

inline constexpr std::string_view kTeamBuffScene = "s_teamBuff";

class PopupTeamBuffData : public Data {
public:
    // The ids of the team-buff rows active for the side shown.
    std::vector<std::string> ListBuffId;
};

}  // namespace Velkar
