// What the summon reveal is opened with, for the features that give heroes and open it by name:
// the heroes to turn, the summon they came from and the reveal's own choices.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "records/core/items.h"
#include "records/summons/summon_records.h"
#include "screens/manager/scene_types.h"

namespace Velkar {

namespace SummonScenes {
inline constexpr std::string_view kGachaCinematic = "s_gacha_cinematic";
}  // namespace SummonScenes

struct GachaDetail {
    std::string CharacterId;
    int Star = 0;
    bool IsNew = false;
};

class GachaSummonData : public Data {
public:
    std::vector<GachaDetail> ListCharacter;
    ESummonGroupType GachaType = ESummonGroupType::RegularSummon;
    DicItem ItemGets;
    bool IsSummonAgain = false;
    bool isShowDetailOnly = false;
    bool isShowNewTitle = true;
    bool isUseBackButton = false;
};

}  // namespace Velkar
