// What a claim that raised the account level hands the level-up popup "s_popupLevelUpAccount".
#pragma once

#include <string_view>

#include "screens/manager/scene_types.h"

namespace Velkar {

inline constexpr std::string_view kLevelUpAccountScene = "s_popupLevelUpAccount";

class LevelUpAccountData : public Data {
public:
    int OldLevel = 0;
};

}  // namespace Velkar
