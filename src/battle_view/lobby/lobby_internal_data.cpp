#include "battle_view/lobby/lobby_internal_data.h"

#include "battle/model/battle_data.h"
#include "battle_view/hud/hud_rules.h"
#include "core/progress/progress_utils.h"
#include "core/state/game_data.h"
#include "engine/log/log.h"
#include "records/campaign/campaign_config.h"
#include "records/core/config_all.h"
#include "records/core/save_records.h"
#include "records/core/user.h"
#include "records/heroes/hero_save.h"

namespace Velkar {
namespace {

// The scenery of the modes that have none of their own, and of the guild bosses.
constexpr int kReplayScenery = -6;
constexpr int kBossScenery = -5;

HeroTable OwnedHeroes(const User& save) {
    HeroTable heroes;
    if (!save.inventory) return heroes;
    for (const auto& [genId, card] : save.inventory->characterCards) {
        if (!card) continue;
        auto info = Engine::MakeRef<CharacterInfo>(*card);
        if (info->GenId.empty()) info->GenId = genId;
        heroes[info->GenId] = info;
    }
    return heroes;
}

Formation Padded(std::vector<std::string> formation) {
    formation.resize(kFormationSlots);
    return formation;
}

}  // namespace

LobbyInternalData::LobbyInternalData(const LobbyViewData& view)
    : battleState(view.battleState),
      bossId(view.bossId),
      IdStage(view.IdStage),
      IsNeedLoadMap(view.IsNeedLoadMap) {
    playerFormation = Formation(kFormationSlots);
    const User* save = GameData::TrySave();
    const ConfigAll* config = BattleData::TryConfig();
    switch (view.battleState) {
        case BattleState::BossLoop: {
            if (!save) return;
            playerHeroes = OwnedHeroes(*save);
            if (save->formationHeroes)
                playerFormation = Padded(save->formationHeroes->mainFormation);
            areaStage = Utilities::GetNextAreaStage(CampaignPosition());
            titleString =
                TranslateText("STRING_STAGE") + " " + Utilities::AreaStageToString(areaStage);
            const auto* row = config ? config->WorldMapConfigRef.Find(areaStage) : nullptr;
            if (row && *row) {
                enemyFormation = ParseStringToListCharacter((*row)->listFollowerIdBoss);
                enviromentId = (*row)->enviromentId;
            }
            break;
        }
        case BattleState::Tower:
            if (save) playerHeroes = OwnedHeroes(*save);
            towerType = Engine::ParseEnum<TowerType>(view.towerType).value_or(TowerType::All);
            lockFaction = towerType != TowerType::All;
            Pending("modes", "read the tower's formation, floor and enemies");
            break;
        case BattleState::GuildSoloBoss:
        case BattleState::GuildTeamBoss:
        case BattleState::TwistedBoss:
            if (save) playerHeroes = OwnedHeroes(*save);
            enviromentId = kBossScenery;
            titleString = TranslateText("CHARACTER_" + view.IdStage);
            Pending("guild", "read the guild boss formation and the boss");
            break;
        default:
            enviromentId = kReplayScenery;
            Pending("modes", "set up the lobby of this battle kind");
            break;
    }
    enemyFormation.resize(kFormationSlots);
}

}  // namespace Velkar
