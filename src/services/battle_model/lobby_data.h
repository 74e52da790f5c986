// What a feature screen hands the pre-battle lobby: the battle kind and its target.
#pragma once

#include <string>
#include <string_view>

#include "records/battle/battle_end_records.h"
#include "records/battle/battle_enums.h"
#include "screens/manager/scene_types.h"

namespace Velkar {

// The pre-battle lobby's scene name.
inline constexpr std::string_view kLobbyBattleScene = "s_lobbyBattle3D";

class LobbyViewData : public Data {
public:
    explicit LobbyViewData(BattleState state = BattleState::BossLoop) : battleState(state) {}
    BattleState battleState;
    // Guild and twisted bosses: the boss id.
    std::string bossId;
    // Towers: the tower kind's name, read in any letter case.
    std::string towerType;
    // Hero trial: the stage number; grand adventure: the level id; guild bosses: the boss id.
    std::string IdStage;
    // The replayed modes: the chosen opponent (arena), the friend's team, the matched tokens
    // hunter opponent, the maze slot fought.
    UserPvpData enemyPvpData;
    FriendFormationResponse friendPvpData;
    TokensHunterEnemyData tokenPvpData;
    Ref<MazeSlotData> mazeSlotData;
    bool IsNeedLoadMap = false;
    bool IsRetry = false;
};

}  // namespace Velkar
