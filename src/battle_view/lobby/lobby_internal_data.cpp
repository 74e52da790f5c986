/*
 * Turns the opener's view data into everything the lobby works with for one battle kind: teams,
 * usable heroes, title, scenery and display flags. The constructor copies the handed-over fields,
 * then one switch on the battle kind fills the rest from the save, the configuration, the campaign
 * hooks or the mode's own manager. Hooks and managers are asked during construction and not again
 * here, so they must be in place before a record is built. The branches that reach the end of the
 * constructor leave with both teams at five slots, where an empty id or a null reference marks a
 * free slot.
 */
#include "battle_view/lobby/lobby_internal_data.h"

#include <algorithm>
#include <cctype>

#include <fmt/format.h>

#include "core/progress/progress_utils.h"
#include "core/state/game_data.h"
#include "engine/log/log.h"
#include "engine/text/format.h"
#include "guild/boss/guild_boss_battle_handler.h"
#include "modes/challenge/challenge_util.h"
#include "modes/herotrial/hero_trial_manager.h"
#include "modes/tokens/tokens_hunter_manager.h"
#include "records/battle/team_records.h"
#include "records/campaign/campaign_config.h"
#include "records/campaign/campaign_save.h"
#include "records/core/config_all.h"
#include "records/core/save_records.h"
#include "records/core/user.h"
#include "records/guild/guild_boss_config.h"
#include "records/guild/guild_save.h"
#include "records/heroes/hero_save.h"
#include "records/maze/maze_wire.h"
#include "records/modes/modes_save.h"
#include "records/modes/modes_wire.h"
#include "screens/common/screen_texts.h"
#include "services/battle_model/battle_data.h"
#include "services/battle_model/hud_rules.h"
#include "services/maze/maze_heroes.h"
#include "services/maze/maze_run.h"
#include "social/friends/friend_manager.h"

namespace Velkar {
namespace {

// The scenery of the modes that have none of their own, and of the guild bosses.
constexpr int kReplayScenery = -6;
constexpr int kBossScenery = -5;

// Builds a new CharacterInfo for each card, so the lobby works on records of its own rather than
// on the save's card objects. The table is keyed by the record's own GenId; the inventory key only
// fills in when the card carries none. A save without an inventory gives an empty table, which
// later makes FixFormation clear every slot.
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
    // The resize works in both directions: three stored ids gain two empty ones, and from seven
    // the last two are dropped. Callers may therefore index any of the five slots afterwards.
    formation.resize(kFormationSlots);
    return formation;
}

// The boss of a guild or twisted battle stands in the middle slot.
constexpr size_t kBossSlot = 3;
// The player's lent hero of the hero trial stands there too.
constexpr size_t kTrialHeroSlot = 3;

}  // namespace

// The pointer belongs to the save, so it must not be kept beyond it. Null covers three cases
// alike: no tower data, no entry under this name, and an entry that holds nothing.
TowerInfo* TowerRecord(const User& save, TowerType type) {
    if (!save.tower) return nullptr;
    std::string name = Engine::EnumName(type);
    // The records are keyed in lower case, so the enum's name "All" is looked up as "all". The
    // lambda takes an unsigned char because std::tolower is undefined for negative values.
    std::transform(name.begin(), name.end(), name.begin(),
                   [](unsigned char c) { return char(std::tolower(c)); });
    const Ref<TowerInfo>* record = save.tower->towerInfos.Find(name);
    return record && *record ? record->Get() : nullptr;
}

LobbyCampaignHooks& LobbyCampaignHooks::Current() {
    // One set of hooks serves the whole program and is created at the first call. Each hook starts
    // empty, and calling an empty std::function throws, so test it before use as the constructor
    // does.
    static LobbyCampaignHooks hooks;
    return hooks;
}

LobbyInternalData::LobbyInternalData(const LobbyViewData& view)
    : battleState(view.battleState),
      bossId(view.bossId),
      IdStage(view.IdStage),
      enemyPvpData(view.enemyPvpData),
      friendPvpData(view.friendPvpData),
      tokenPvpData(view.tokenPvpData),
      mazeSlotData(view.mazeSlotData),
      IsNeedLoadMap(view.IsNeedLoadMap) {
    // Five empty slots are laid out first, because some branches never load a formation and the
    // hero trial writes straight into slot 3.
    playerFormation = Formation(kFormationSlots);
    const User* save = GameData::TrySave();
    const ConfigAll* config = BattleData::TryConfig();
    switch (view.battleState) {
        case BattleState::BossLoop: {
            // Returning here skips the resize at the end: the player's side already has its five
            // empty slots, while the enemy list is still empty.
            if (!save) return;
            playerHeroes = OwnedHeroes(*save);
            if (save->formationHeroes)
                playerFormation = Padded(save->formationHeroes->mainFormation);
            // The stage is settled first because the title, the hook and the configuration row
            // below all depend on it.
            areaStage = Utilities::GetNextAreaStage(CampaignPosition());
            titleString =
                ScreenTexts::Tr("STRING_STAGE") + " " + Utilities::AreaStageToString(areaStage);
            const LobbyCampaignHooks& campaign = LobbyCampaignHooks::Current();
            // An unset hook and a hook that answers with nothing are treated alike: both fall
            // through to the configuration row. If that row is missing too, the scenery keeps the
            // header's default of -6 and the enemy team becomes five empty slots.
            if (auto team = campaign.stageTeam ? campaign.stageTeam(areaStage) : std::nullopt) {
                enemyFormation = std::move(team->enemies);
                enviromentId = team->scenery;
            } else if (const auto* row =
                           config ? config->WorldMapConfigRef.Find(areaStage) : nullptr;
                       row && *row) {
                enemyFormation = ParseStringToListCharacter((*row)->listFollowerIdBoss);
                enviromentId = (*row)->enviromentId;
            }
            break;
        }
        case BattleState::Tower: {
            if (save) playerHeroes = OwnedHeroes(*save);
            // A tower name that does not parse counts as All, which also leaves the faction lock
            // below switched off.
            towerType = Engine::ParseEnum<TowerType>(view.towerType).value_or(TowerType::All);
            lockFaction = towerType != TowerType::All;
            const TowerInfo* record = save ? TowerRecord(*save, towerType) : nullptr;
            // A tower without a record counts as zero floors, and the title shows that 0 as it is.
            const int floors = record ? record->floors : 0;
            if (record) playerFormation = Padded(record->lstHeroId);
            titleString = fmt::format("{} {}", ScreenTexts::Tr("STRING_FLOORS"), floors);
            const LobbyCampaignHooks& campaign = LobbyCampaignHooks::Current();
            if (campaign.towerScenery) enviromentId = campaign.towerScenery(towerType);
            // The floor asked for is at least 1: a player with no record meets floor 1, and one
            // whose record says 12 meets floor 12.
            if (campaign.towerEnemies)
                enemyFormation = campaign.towerEnemies(towerType, std::max(1, floors));
            break;
        }
        case BattleState::Pvp:
            if (!save) return;
            playerHeroes = OwnedHeroes(*save);
            if (save->pvp) playerFormation = Padded(save->pvp->attackFormation);
            titleString = ScreenTexts::Tr("STRING_TITLE_PREPARE_PVP");
            enviromentId = kReplayScenery;
            // Without team data the enemy list stays empty here and the final resize turns it into
            // five empty slots.
            if (view.enemyPvpData.teamData)
                enemyFormation = TeamUtil::GetAllCharacterInfo(*view.enemyPvpData.teamData, true);
            break;
        case BattleState::GuildSoloBoss:
        case BattleState::GuildTeamBoss:
        case BattleState::TwistedBoss: {
            if (save) playerHeroes = OwnedHeroes(*save);
            enviromentId = kBossScenery;
            titleString = ScreenTexts::Tr("CHARACTER_" + view.IdStage);
            // The team last sent against this kind of boss, as the guild record keeps it.
            if (save && save->guild) {
                playerFormation = Padded(GuildBossBattleHandler::GetFormationByBattleState(
                    view.battleState, *save->guild));
            }
            // The list gets its full size before the boss is put in, since index 3 has to exist;
            // the other four entries stay null.
            enemyFormation = CharacterInfoList(kFormationSlots);
            // The boss is no stored hero, so its record is made up on the spot from the boss id,
            // with a fixed level and scale.
            auto enemy = Engine::MakeRef<CharacterInfo>();
            enemy->CharacterId = view.bossId;
            enemy->Level = 1;
            // The star comes from the boss's configuration row and falls back to 1 when the
            // configuration, the row or its content is missing.
            const auto* row = config ? config->DungeonBossConfigRef.Find(view.bossId) : nullptr;
            enemy->Star = row && *row ? (*row)->star : 1;
            enemy->ScaleBoss = 3;
            enemyFormation[kBossSlot] = enemy;
            break;
        }
        case BattleState::Friend:
            // The player's friendly-battle team against the friend's heroes, slot by slot.
            if (!save) return;
            playerHeroes = OwnedHeroes(*save);
            // Without a friend manager the player's formation keeps the five empty slots from the
            // start.
            if (auto* friends = FriendManager::TryInstance())
                playerFormation = Padded(friends->GetAttackFormation());
            enemyFormation = FriendUtil::GetEnemyFormation(view.friendPvpData);
            titleString = ScreenTexts::Tr("STRING_TITLE_PREPARE_PVP");
            enviromentId = kReplayScenery;
            break;
        case BattleState::TokensHunter: {
            // The attack formation the match came with: the server sends the player's saved one.
            if (!save) return;
            playerHeroes = OwnedHeroes(*save);
            playerFormation = Padded(view.tokenPvpData.formation);
            enemyFormation = TokenHunterUtil::GetEnemyFormation(view.tokenPvpData);
            enviromentId = kReplayScenery;
            titleString = ScreenTexts::Tr("STRING_TITLE_PREPARE_PVP");
            showItemFollowRace = true;
            break;
        }
        case BattleState::HeroTrial: {
            // The stage's lent and required heroes against its bots; the player's own trial
            // hero is required and stands in the fourth slot.
            enviromentId = kReplayScenery;
            titleString = Engine::FormatText(ScreenTexts::Tr("STRING_HR_STAGE"), view.IdStage);
            showCharacterInfo = false;
            overideSorter = true;
            sortType = SortStyle::Rarity;
            // Without the trial manager the title and display options still apply, but no heroes
            // are offered and both teams stay empty.
            if (const auto* trial = HeroTrailUtil::TryInstance()) {
                for (const auto& hero : trial->GetAllHeroes(view.IdStage))
                    if (hero) playerHeroes[hero->GenId] = hero;
                enemyFormation = trial->GetEnemyFormation(view.IdStage);
                std::string trialHero;
                // The same id goes into three places that work together: the priority list brings
                // the card to the front, the require list keeps the reset button from emptying the
                // slot, and the formation places the hero. A change to one usually needs the
                // others.
                if (trial->TryGetHeroTrialId(trialHero)) {
                    priorityList.push_back(trialHero);
                    requireList.push_back(trialHero);
                    playerFormation[kTrialHeroSlot] = trialHero;
                }
            }
            break;
        }
        case BattleState::ArcaneMaze:
            enviromentId = kReplayScenery;
            applyTitle = false;
            // Health and applyCD are switched on together in the two modes that use relics; the
            // other kinds leave both off.
            applyHp = applyCD = true;
            applyRelic = true;
            if (const AcanmazeData* run = MazeRun::Get()) {
                for (const auto& hero : run->heroes)
                    if (hero)
                        playerHeroes[hero->id] =
                            Engine::MakeRef<CharacterInfo>(MazeHeroes::ToCharacterInfo(*hero));
                playerFormation = Padded(run->formation);
                for (const MazeRelic& relic : run->relics) listRelic.push_back(relic.itemId);
            }
            // Each enemy keeps its slot: an empty entry stays an empty slot, so the ones after
            // it do not move up.
            if (view.mazeSlotData)
                for (const auto& enemy : view.mazeSlotData->enemies)
                    enemyFormation.push_back(
                        enemy && !enemy->followerId.empty()
                            ? Engine::MakeRef<CharacterInfo>(MazeHeroes::ToCharacterInfo(*enemy))
                            : Engine::Ref<CharacterInfo>{});
            break;
        case BattleState::GrandAdventure: {
            enviromentId = kReplayScenery;
            applyTitle = false;
            applyHp = applyCD = true;
            applyRelic = true;
            const LobbyCampaignHooks& campaign = LobbyCampaignHooks::Current();
            if (auto level =
                    campaign.grandLevel ? campaign.grandLevel(view.IdStage) : std::nullopt) {
                // The hook's answer is a local copy, so its lists can be moved out. The heroes are
                // not moved, as the table takes them over one by one under their GenId.
                listRelic = std::move(level->relics);
                for (const auto& hero : level->heroes)
                    if (hero) playerHeroes[hero->GenId] = hero;
                playerFormation = Padded(std::move(level->formation));
                enemyFormation = std::move(level->enemies);
            }
            break;
        }
        case BattleState::Challenge: {
            // The mode's own team against the stage's fixed enemies; a retry keeps the stage.
            if (save) playerHeroes = OwnedHeroes(*save);
            // CurrentStage is the fallback: it stands when the view names no stage and also when
            // the name cannot be read, because a throwing stoi never reaches the assignment.
            int stage = ChallengeUtil::CurrentStage;
            if (!view.IdStage.empty()) {
                try {
                    // Reading stops at the first character that is no digit, so "12a" counts as
                    // stage 12. Text without a leading number and numbers too large for an int
                    // both throw and are caught below.
                    stage = std::stoi(view.IdStage);
                } catch (const std::exception&) {
                    Engine::LogWarning(Engine::LogChannel::Battle,
                                       "challenge stage '{}' is no number", view.IdStage);
                }
            }
            // The id is written back from the number actually used, so it agrees with the teams
            // and title below even after a fallback.
            IdStage = std::to_string(stage);
            playerFormation = Padded(ChallengeUtil::FormationGet(stage));
            for (const CharacterInfo& enemy : ChallengeUtil::EnemiesGet(stage))
                enemyFormation.push_back(Engine::MakeRef<CharacterInfo>(enemy));
            enviromentId = ChallengeUtil::Environment;
            titleString =
                Engine::FormatText(ScreenTexts::Tr("STRING_CHALLENGE_STAGE_TITLE"), stage);
            break;
        }
        default:
            // Idle, dungeon and prize hunt battles have no lobby set-up.
            enviromentId = kReplayScenery;
            break;
    }
    // Brings the enemy side to exactly five entries: three enemies gain two null references, and a
    // sixth would be dropped. Whoever reads the list has to test each entry for null.
    enemyFormation.resize(kFormationSlots);
}

}  // namespace Velkar
