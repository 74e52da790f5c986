// The lobby's team figures: both teams' power and team buffs, and the tokens hunter's count of
// placed heroes by faction.
#include "battle_view/lobby/scene_lobby_battle_3d.h"

#include <memory>

#include "battle/logic/team_buff_manager.h"
#include "battle_view/lobby/lobby_team.h"
#include "core/text/number_format.h"
#include "heroes/union/union_manager.h"
#include "records/battle/battle_end_records.h"
#include "records/battle/team_records.h"
#include "records/core/config_all.h"
#include "records/guild/guild_boss_config.h"
#include "services/battle_model/battle_data.h"
#include "services/battle_model/team_buff_pips.h"
#include "services/power/bonus_adder.h"
#include "services/power/combat_power.h"
#include "widgets/items/all_item_view.h"

namespace Velkar {

// Reads the formation as it stands, so it has to run after the change it should show; RefreshAll
// calls it last. playerCp keeps the power without relics, and the multiplier goes into the label
// alone: a power of 1000 with a relic bonus of 0.15 reads as 1150.
void SceneLobbyBattle3D::UpdateCpAndTeamBuffPlayer() {
    const CharacterInfoList heroes = ConvertListIdCharacterFormation(currentPlayerFormation);
    const BonusAdderList adders = CalculatorCombatPower::GetAllBonusAdder();
    playerCp = LobbyTeam::TeamPower(heroes, &adders);
    txtPlayerCp->SetText(
        NumberFormatUtil::FormatCombatPower(RelicMultiplier() * static_cast<float>(playerCp)));
    listPlayerBuffId = LobbyTeam::TeamBuffIds(heroes);
    PaintTeamBuffPips(*playerBuffImages, listPlayerBuffId);
}

void SceneLobbyBattle3D::ShowEnemyUIInfo() {
    // A guild boss has its power masked, and its buffs come from the boss's own race rather than
    // from enemyTeam.
    if (BattleStateExtension::IsGuildBossState(currentData->battleState)) {
        txtEnemyCp->SetText("??????");
        const ConfigAll* config = BattleData::TryConfig();
        const auto* boss =
            config ? config->DungeonBossConfigRef.Find(currentData->bossId) : nullptr;
        // Cleared first, so a missing config or boss row leaves no buffs from an earlier lobby.
        listEnemyBuffId.clear();
        if (boss && *boss) {
            TeamBuffManager buffs;
            buffs.CheckTeamBuff({(*boss)->race});
            listEnemyBuffId = buffs.ListBuffId();
        }
    } else {
        std::int64_t power = 0;
        // Without team data a Pvp rival falls to the branch below and is counted from enemyTeam
        // with no adders. This branch calls the calculator directly, so an exception goes on to
        // LobbyBeginTask instead of becoming 0 as in TeamPower.
        if (currentData->battleState == BattleState::Pvp && currentData->enemyPvpData.teamData) {
            power = CalculatorCombatPower::CalculatorCombatPowerTeam(
                currentData->enemyPvpData.teamData.TryGet());
        } else {
            // A friend or a tokens-hunter rival brings their own account-wide bonuses; the
            // elder-tree source reads `sources`, which lives until the power is known.
            TeamDataResponse sources;
            // Stays empty for the other battle states, whose enemies then get no account-wide
            // bonus.
            BonusAdderList adders;
            if (currentData->battleState == BattleState::Friend) {
                const FriendFormationResponse& rival = currentData->friendPvpData;
                sources.unionHeroes = rival.enemyUnionHeroes;
                sources.guildSkills = rival.enemyGuildSkills;
                sources.elderTrees = rival.enemyElderTrees;
                adders = BonusSources::BuildFromTeam(sources);
            } else if (currentData->battleState == BattleState::TokensHunter) {
                adders.push_back(
                    std::make_shared<UnionBonusAdder>(currentData->tokenPvpData.enemyUnionHeroes));
            }
            power = LobbyTeam::TeamPower(enemyTeam, &adders);
        }
        txtEnemyCp->SetText(NumberFormatUtil::FormatCombatPower(static_cast<float>(power)));
        // The buffs come from enemyTeam even when the power came from the Pvp team data, so
        // LobbyBeginTask fills enemyTeam before it calls this method.
        listEnemyBuffId = LobbyTeam::TeamBuffIds(enemyTeam);
    }
    PaintTeamBuffPips(*enemyBuffImages, listEnemyBuffId);
}

int SceneLobbyBattle3D::GetFollowerAmount(RaceCharacterType race) const {
    int count = 0;
    for (const std::string& genId : currentPlayerFormation) {
        // An empty slot or an id that playerHeroes does not hold counts for no faction.
        const auto* hero = genId.empty() ? nullptr : currentData->playerHeroes.Find(genId);
        if (hero && *hero && LobbyTeam::RaceOf((*hero)->CharacterId) == race) ++count;
    }
    return count;
}

void SceneLobbyBattle3D::UpdateItemFollowRace() {
    itemFollowRaceBar->SetActive(currentData->showItemFollowRace);
    if (!currentData->showItemFollowRace) return;
    // UpdateItemRacesBar: one token cell a faction, counting its placed heroes.
    constexpr RaceCharacterType kRaces[] = {
        RaceCharacterType::Machine, RaceCharacterType::Beast, RaceCharacterType::Human,
        RaceCharacterType::Transcended, RaceCharacterType::Immortal};
    const auto& cells = itemFollowRaceBar->Children();
    // Cell, item and race are matched by index, so tokensHunterItemList has to keep the order of
    // kRaces and may not grow past its five entries. Cells beyond the item list are left as they
    // are.
    for (size_t i = 0; i < cells.size() && i < tokensHunterItemList.size(); ++i) {
        if (auto cell = cells[i]->GetInChildren<AllItemView>(true))
            cell->Init(std::string(tokensHunterItemList[i]),
                       static_cast<float>(GetFollowerAmount(kRaces[i])));
    }
}

}  // namespace Velkar
