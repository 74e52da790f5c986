#include "battle/modes/battle_completion.h"

#include <algorithm>

#include "battle/core/core_manager.h"
#include "battle/core/view_manager.h"
#include "battle/logic/character.h"
#include "battle/modes/mode_battle_screens.h"
#include "battle/modes/mode_battles.h"
#include "battle/protocol/battle_socket_handler.h"
#include "campaign/grand/grand_manager.h"
#include "campaign/grand/grand_util.h"
#include "core/events/event_bus.h"
#include "core/events/events.h"
#include "core/progress/progress_utils.h"
#include "core/save/user_save_utilities.h"
#include "core/text/compact_parsers.h"
#include "engine/log/log.h"
#include "engine/task/wait.h"
#include "engine/text/format.h"
#include "engine/ui/core/ui_system.h"
#include "guild/boss/battle_boss_guild_boss_group.h"
#include "guild/boss/guild_boss_battle_handler.h"
#include "modes/arena/scene_arena.h"
#include "modes/challenge/challenge_battle.h"
#include "modes/common/mode_screen.h"
#include "modes/herotrial/hero_trial_manager.h"
#include "modes/prizehunt/prizehunt_find_opponent_scene.h"
#include "modes/prizehunt/prizehunt_rules.h"
#include "modes/tokens/popup_tokens_hunter_buy_more_chance.h"
#include "modes/tokens/tokens_hunter_manager.h"
#include "modes/tokens/tokens_hunter_matching_scene.h"
#include "net/request/server_manager.h"
#include "records/boot/account_save.h"
#include "records/campaign/campaign_config.h"
#include "records/core/config_all.h"
#include "records/core/core_config.h"
#include "records/core/save_records.h"
#include "records/core/user.h"
#include "records/modes/modes_save.h"
#include "records/modes/modes_wire.h"
#include "screens/common/screen_texts.h"
#include "screens/manager/scene_manager.h"
#include "screens/sound/sound_manager.h"
#include "services/analytics/analytic_manager.h"
#include "services/battle_model/area_manager.h"
#include "services/battle_model/battle_data.h"
#include "services/battle_model/config_find.h"
#include "services/maze/maze_rules.h"
#include "services/maze/maze_run.h"
#include "services/maze/maze_runtime_data.h"

namespace Velkar {

namespace {

constexpr int kNoRecordHttpCode = 401;
constexpr int kNoRecordErrorCode = 401000;
constexpr std::string_view kNoRecordMessage = "Something when wrong";
constexpr int kPrizeHuntHttpCode = 400;
constexpr double kLoadingAfterAnswerMs = 1000;
constexpr double kModeScreensDelayMs = 500;
constexpr std::string_view kArenaTicket = "CUR7";

using ScreenTexts::Tr;

void QuestActivity(const std::string& name) {
    if (ServerManager::HasInstance()) ServerManager::Instance().OnQuestActivity.Emit(name, 1);
}

void ReportEarned(const DicItem& reward, std::string_view feature) {
    if (reward.Empty()) return;
    AnalyticManager::AnalyticEarnCurrency(reward, std::string(feature));
}

void CheckRemainHeroQuest(int ultimateHero) {
    if (ultimateHero > 0 && ServerManager::HasInstance())
        ServerManager::Instance().OnQuestActivity.Emit("UltimateHero", ultimateHero);
}

// The socket of a finished battle is closed; a newer battle's handler is left alone.
void CloseSocket(CoreManager& core, BattleSocketHandler& server) {
    if (core.isControling(&server)) {
        core.ResetSocket(false);
    } else {
        server.UnSubscribeBattleMessage();
    }
}

ModeBattleScreens& Screens() {
    return ModeBattleScreens::Current();
}

}  // namespace

// ---- Plain rules -------------------------------------------------------------------------------

DicItem ItemsGained(const DicItem& newAmounts, DicItem& inventory) {
    DicItem gained;
    for (const auto& [id, amount] : newAmounts) {
        if (!inventory.Contains(id)) inventory.Set(id, 0);
        const float difference = amount - *inventory.Find(id);
        if (difference > 0) gained.Set(id, difference);
    }
    return gained;
}

DicItem StageBossReward(int areaStage) {
    DicItem reward;
    const ConfigAll* config = BattleData::TryConfig();
    if (config == nullptr) return reward;
    const auto row = FindRow(config->WorldMapConfigRef, areaStage);
    if (!row) return reward;
    for (const auto& [id, amount] : Utilities::ParseStringToDictReward(row->bossReward))
        reward.Set(id, static_cast<float>(amount));
    return reward;
}

void RecordBossDamage(DungeonDamageRecord& record, std::int64_t damage) {
    record.lastDamage = damage;
    record.damage = std::max(record.damage, damage);
}

int ResultFollowUp::Normalise(int answer, int highest) {
    return answer >= 0 && answer <= highest ? answer : ResultAnswer::CONTINUE;
}

// ---- Shared steps ------------------------------------------------------------------------------

BattleCompletion::BattleCompletion(std::shared_ptr<CoreManager> owner) : core(std::move(owner)) {}

Engine::Task<> BattleCompletion::Run(BattleState state,
                                     std::shared_ptr<BattleSocketHandler> server) {
    switch (state) {
        case BattleState::BossLoop:
            co_await CompleteBattleBoss(server);
            break;
        case BattleState::Tower:
            co_await CompleteBattleTower(server);
            break;
        case BattleState::GuildSoloBoss:
        case BattleState::GuildTeamBoss:
        case BattleState::TwistedBoss:
            co_await CompleteBattleShadow(server);
            break;
        case BattleState::Pvp:
            co_await CompleteBattleArena(server);
            break;
        case BattleState::PrizeHunt:
            co_await CompleteBattlePrizeHunt(server);
            break;
        case BattleState::TokensHunter:
            co_await CompleteBattleTokensHunter(server);
            break;
        case BattleState::Friend:
            co_await CompleteBattleFriend(server);
            break;
        case BattleState::ArcaneMaze:
            co_await CompleteBattleArcaneMaze(server);
            break;
        case BattleState::HeroTrial:
            co_await CompleteBattleHeroTrial(server);
            break;
        case BattleState::GrandAdventure:
            co_await CompleteBattleGrand(server);
            break;
        case BattleState::Challenge:
            co_await CompleteBattleChallenge(server);
            break;
        default:
            Engine::LogWarning(Engine::LogChannel::Battle, "no completion for battle state {}",
                               Engine::EnumName(state));
            break;
    }
}

void BattleCompletion::ApplyReports(const Ref<BattleResponse>& battle) {
    if (!battle || !battle->reports) return;
    for (const auto& entry : core->GetCurrentCharacters()) {
        const CharacterReportData* report = battle->reports->Find(entry.first);
        if (report == nullptr) continue;
        entry.second->Report = {.TotalDamageDeal = report->TotalDamageDeal,
                                .TotalHeal = report->TotalHeal,
                                .TotalDamageTaken = report->TotalDamageTaken};
    }
}

void BattleCompletion::UpdateTriggerOffers(
    const std::optional<std::vector<Ref<TriggerOfferData>>>& offers) {
    User* save = BattleData::TrySave();
    if (save == nullptr || !offers || !save->iapData) return;
    save->iapData->listTriggerOffer = offers;
}

void BattleCompletion::MergeEnvelope(const BaseResponse& response) {
    if (ServerManager::HasInstance()) ServerManager::Instance().HandleRewardResponse(response);
}

std::vector<std::shared_ptr<Character>> BattleCompletion::AllCharacters() const {
    std::vector<std::shared_ptr<Character>> all;
    for (const auto& entry : core->GetCurrentCharacters()) all.push_back(entry.second);
    return all;
}

template <class T>
void BattleCompletion::FillCommon(T& data, BattleState state, bool isPlayerWin) const {
    data.state = state;
    data.IsPlayerWin = isPlayerWin;
    data.ListAllCharacter = AllCharacters();
}

Engine::Task<int> BattleCompletion::ShowResult(std::shared_ptr<PopupResultDataBase> data) {
    Screens().Close(std::string(kTeamBuffPopup));
    co_return co_await Screens().PopupAnswer(std::string(kResultPopup), std::move(data));
}

void BattleCompletion::CloseBattleScreen() {
    Screens().Close(std::string(kBattleScreen));
}

void BattleCompletion::Abandon() {
    Screens().Close(std::string(kTeamBuffPopup));
    core->RemoveAllCharacter();
    core->RequestIdleBattle(false, true);
    CloseBattleScreen();
}

Engine::Task<> BattleCompletion::ShowNoRecord() {
    co_await Screens().ShowErrorBox(kNoRecordHttpCode, kNoRecordErrorCode,
                                    std::string(kNoRecordMessage));
}

Engine::Task<> BattleCompletion::ShowRecordError(int code, std::string message) {
    co_await Screens().ShowErrorBox(code, code, std::move(message));
}

Engine::Task<bool> BattleCompletion::SocketErrorStep(std::shared_ptr<BattleSocketHandler> server,
                                                     int httpCode) {
    const std::string error = server->Error();
    if (error.empty()) co_return false;
    const int status = server->Status();
    co_await Screens().ShowErrorBox(httpCode != 0 ? httpCode : status, status, error);
    Screens().Close(std::string(kTeamBuffPopup));
    CloseBattleScreen();
    co_return true;
}

Engine::Task<> BattleCompletion::SuggestionSteps(int answer, bool isCampaign) {
    ModeBattleScreens& screens = Screens();
    if (answer != ResultAnswer::CONTINUE) {
        if (core->hooks.setSubLoadingState) core->hooks.setSubLoadingState(true);
        if (!isCampaign) {
            screens.Close({});
            if (ResultAnswer::LeadsToAnotherScreen(answer)) screens.DisableCheckForcePopupAtNext();
            screens.Close({});
        }
    }
    co_await screens.NavigateByAnswer(answer, isCampaign);
    if (answer != ResultAnswer::CONTINUE) {
        co_await Engine::Delay(kLoadingAfterAnswerMs);
        if (core->hooks.setSubLoadingState) core->hooks.setSubLoadingState(false);
    }
}

// ---- Streamed modes ----------------------------------------------------------------------------

Engine::Task<> BattleCompletion::CompleteBattleBoss(std::shared_ptr<BattleSocketHandler> server) {
    const std::optional<EndBossBattleResponse> record = co_await server->EndBossBattle();
    CloseSocket(*core, *server);
    if (!record) {
        co_await ShowNoRecord();
        // Nothing to show: the battle screen closes, as after every other failed end.
        core->RemoveAllCharacter();
        core->RequestIdleBattle(false, true);
        CloseBattleScreen();
        co_return;
    }
    AreaManager& area = AreaManager::Instance();
    const int foughtStage = area.NextAreaStage();
    const std::string foughtLabel = Utilities::AreaStageToString(foughtStage);
    ApplyReports(record->moreResponse);
    const DicItem reward = StageBossReward(foughtStage);
    MergeEnvelope(*record);
    const bool isBossStage = BattleStateExtension::IsBossStage(BattleState::BossLoop);
    const bool won = core->isPlayerWin;

    // An answer with an error never passes as a result, won or lost: nothing is applied.
    if (!record->errorMessage.empty()) {
        co_await ShowRecordError(record->errorCode, record->errorMessage);
        CloseBattleScreen();
        Screens().Close({});
        core->RequestIdleBattle(false, true);
        co_return;
    }
    ReportEarned(won ? reward : DicItem{}, "f_battle_boss");

    User* save = BattleData::TrySave();
    bool isNextArea = false;
    if (won) {
        if (save != nullptr && save->lb) save->lb->currentAreaStage = record->currentAreaStage;
        area.RefreshData();
        isNextArea = record->currentAreaStage / Utilities::stagesPerAreaId < area.NextArea();
        if (save != nullptr && save->progress && save->progress->currentIdleReward) {
            save->progress->currentIdleReward->remainRewards = record->idleReward;
            save->progress->currentIdleReward->startIdleTime = record->startIdleTime;
        }
        if (save != nullptr) UserSaveUtilities::UpdateData(record->challenge, save->challenge);
        QuestActivity("WinBossBattle");
        CheckRemainHeroQuest(record->ultimateHero);
        if (ServerManager::HasInstance())
            ServerManager::Instance().UpdateLevelAccount(record->newLevel, record->currentExp);
        EventObsever::Instance().BroadcastEvent(EventUpdateStageArea());
    }
    if (save != nullptr && save->progress && save->progress->teamReward)
        save->progress->teamReward->reviveUsed = record->reviveUsed;
    UpdateTriggerOffers(record->listTriggerOffer);

    auto data = std::make_shared<PopupResultData>();
    FillCommon(*data, BattleState::BossLoop, won);
    data->DictReward = reward;
    data->Title = Tr("STRING_STAGE") + " " + foughtLabel;
    data->NextStage = area.NextAreaStage();
    const int cleared = save != nullptr && save->lb ? save->lb->currentAreaStage : 0;
    data->HaveNextStage = won && !Utilities::IsLastAreaStage(cleared);
    data->TotalPlayerCp = core->totalPlayerCp;
    data->TotalEnemyCp = core->totalEnemyCp;
    data->piggyBankPoint = record->rewardPiggyBank;
    data->hasRevived = record->hasRevived;
    data->flashSale = record->flashSale;
    const int answer = co_await ShowResult(data);

    if (isNextArea) {
        core->RemoveAllCharacter();
        co_await core->View().StartCinematicNewArea(AreaManager::Instance().NextArea());
        const glm::vec3 target = core->View().CameraTarget();
        core->SetCurrentBattlePosition(target);
        core->GetBattleGrid().SetNewBasePosition(target.z);
        if (save != nullptr && save->formationHeroes) {
            std::vector<std::string> formation = save->formationHeroes->mainFormation;
            core->SpawnIdlePlayerCharacter(formation);
        }
        core->InitDataView();
    }
    if (answer == ResultAnswer::NEXT) {
        co_await Screens().OpenLobby({.state = BattleState::BossLoop, .IsNeedLoadMap = isNextArea});
        CloseBattleScreen();
        co_return;
    }
    core->RemoveAllCharacter();
    core->RequestIdleBattle(isNextArea || isBossStage, true);
    if (ResultAnswer::LeadsToAnotherScreen(answer)) Screens().DisableCheckForcePopupAtNext();
    Screens().Close({});
    if (SoundManager* sound = SoundManager::TryInstance()) {
        sound->SetBgm(BgmId::Combat);
        sound->SetFxMixerState(FxPlayer::MixerGroupId::EnemyTeam, FxPlayer::MixerGroupState::Off);
        sound->SetFxMixerState(FxPlayer::MixerGroupId::MyTeam, FxPlayer::MixerGroupState::Off);
    }
    co_await SuggestionSteps(answer, true);
}

Engine::Task<> BattleCompletion::CompleteBattleTower(std::shared_ptr<BattleSocketHandler> server) {
    const std::string name = TowerName(core->towerType);
    const std::optional<EndTowerBattleResponse> record = co_await server->EndTowerBattle();
    CloseSocket(*core, *server);
    if (!record) {
        co_await ShowNoRecord();
        CloseBattleScreen();
        Screens().SetBattleCamera(false);
        co_return;
    }
    ApplyReports(record->moreResponse);
    User* save = BattleData::TrySave();
    DicItem spare;
    DicItem& inventory = save != nullptr && save->inventory ? save->inventory->items : spare;
    const DicItem reward = ItemsGained(record->items.value_or(DicItem{}), inventory);
    MergeEnvelope(*record);
    const bool won = core->isPlayerWin;

    if (!record->errorMessage.empty() || (won && record->resetTower)) {
        if (record->resetTower && save != nullptr)
            UserSaveUtilities::UpdateData(record->towerData, save->tower);
        // Only a reset is the server's word to the player; any other refusal is the generic box.
        if (record->resetTower) {
            co_await ShowRecordError(record->errorCode, record->errorMessage);
        } else {
            co_await ShowNoRecord();
        }
        CloseBattleScreen();
        if (record->resetTower) {
            Screens().Close({});
            Screens().Close({});
        }
        Screens().SetBattleCamera(false);
        co_return;
    }
    if (won) {
        QuestActivity("WinTowerBattle");
        CheckRemainHeroQuest(record->ultimateHero);
        if (save != nullptr) UserSaveUtilities::UpdateData(record->towerData, save->tower);
    }
    if (save != nullptr && save->progress && save->progress->teamReward)
        save->progress->teamReward->reviveUsed = record->reviveUsed;
    UpdateTriggerOffers(record->listTriggerOffer);

    int floor = 0;
    if (save != nullptr && save->tower) {
        if (const auto* info = save->tower->towerInfos.Find(name); info != nullptr && *info)
            floor = (*info)->floors - (won ? 1 : 0);
    }
    int floorCount = 0;
    if (const ConfigAll* config = BattleData::TryConfig()) {
        for (const auto& entry : RowsOf(config->TowerConfigRef)) {
            if (entry.first.starts_with(name)) ++floorCount;
        }
    }
    ReportEarned(reward, "f_battle_boss");
    const bool limit = save != nullptr && UserSaveUtilities::IsLimitChallengeTower(*save, name);

    auto data = std::make_shared<PopupResultData>();
    FillCommon(*data, BattleState::Tower, won);
    data->DictReward = reward;
    data->Title = Engine::FormatText("{0} {1}", Tr("STRING_FLOORS"), floor);
    data->HaveNextStage = won && floor < floorCount && !limit;
    data->TotalPlayerCp = core->totalPlayerCp;
    data->TotalEnemyCp = core->totalEnemyCp;
    data->towerType = name;
    data->piggyBankPoint = record->rewardPiggyBank;
    data->hasRevived = record->hasRevived;
    data->flashSale = record->flashSale;
    const int answer = co_await ShowResult(data);

    if (answer == ResultAnswer::NEXT) {
        co_await Screens().OpenLobby({.state = BattleState::Tower,
                                      .towerType = Engine::EnumName(core->towerType),
                                      .IsRetry = true});
        CloseBattleScreen();
        co_return;
    }
    Screens().Close({});
    Screens().SetBattleCamera(false);
    co_await SuggestionSteps(answer, false);
}

Engine::Task<> BattleCompletion::CompleteBattleShadow(std::shared_ptr<BattleSocketHandler> server) {
    const BattleState state = core->CurrentBattleState();
    const std::optional<EndShadowBattleResponse> record = co_await server->EndShadowBattle();
    CloseSocket(*core, *server);
    User* save = BattleData::TrySave();
    GuildData* guild = save != nullptr && save->guild ? save->guild.Get() : nullptr;
    const std::string bossId = guild != nullptr ? guild->currentTwistedBoss : std::string();
    // The chests still on the field fly to the counter before the result shows.
    if (auto group = BattleBoss_GuildBossGroup::Instance())
        co_await group->CollectAllDropRewardItems();
    core->View().ActiveGroupButtonBattleBoss(false);

    const auto leave = [](CoreManager& owner, bool beneath) {
        Screens().Close(std::string(kBattleScreen));
        if (beneath) {
            Screens().Close({});
            Screens().Close({});
        }
        Screens().SetBattleCamera(false);
        owner.RemoveAllEnemyFromCurrentCharacter();
    };
    if (!record) {
        co_await ShowNoRecord();
        leave(*core, false);
        co_return;
    }
    if (!record->errorMessage.empty() || record->resetDungeon) {
        if (record->resetDungeon && guild != nullptr) {
            if (state == BattleState::GuildSoloBoss) {
                guild->soloBossTicket = record->currentTicket;
                guild->resetSoloBossTime = record->timeNextReset;
            } else if (state == BattleState::GuildTeamBoss) {
                guild->teamBossTicket = record->currentTicket;
                guild->endTeamBossTime = record->timeNextReset;
            } else {
                guild->twistedBossTicket = record->currentTicket;
                guild->nextTwistedBossResetTime = record->timeNextReset;
                if (record->damageRecords) guild->twistedBosses = *record->damageRecords;
            }
        }
        if (record->resetDungeon) {
            co_await ShowRecordError(record->errorCode, record->errorMessage);
        } else {
            co_await ShowNoRecord();
        }
        leave(*core, record->resetDungeon);
        co_return;
    }
    DicItem spare;
    DicItem& inventory = save != nullptr && save->inventory ? save->inventory->items : spare;
    const DicItem reward = ItemsGained(record->rewards, inventory);
    MergeEnvelope(*record);
    if (guild != nullptr) {
        if (state == BattleState::GuildSoloBoss) guild->soloBossTicket = record->currentTicket;
        if (state == BattleState::GuildTeamBoss) guild->teamBossTicket = record->currentTicket;
        if (state == BattleState::TwistedBoss) guild->twistedBossTicket = record->currentTicket;
    }
    ApplyReports(record->moreResponse);
    // The battle's damage: what the boss bar counted of the hits the boss took.
    const std::int64_t damage = GuildBossBattleHandler::CurHealth();
    if (record->damageRecords && guild != nullptr) {
        Ref<DungeonDamageRecord> boss;
        if (state == BattleState::TwistedBoss) {
            guild->twistedBosses = *record->damageRecords;
            for (const auto& entry : guild->twistedBosses) {
                if (entry && entry->bossId == guild->currentTwistedBoss) boss = entry;
            }
            if (!boss) boss = Engine::MakeRef<DungeonDamageRecord>();
        } else if (!record->damageRecords->empty()) {
            boss = record->damageRecords->front();
            (state == BattleState::GuildTeamBoss ? guild->teamBoss : guild->soloBoss) = boss;
        }
        if (boss) RecordBossDamage(*boss, damage);
    }
    UpdateTriggerOffers(record->listTriggerOffer);
    CheckRemainHeroQuest(record->ultimateHero);
    QuestActivity("EndShadowHuntBattle");
    ReportEarned(reward, "f_battle_dungeon");
    Screens().Close(std::string(kTeamBuffPopup));
    auto data = std::make_shared<PopupResultGuildBossData>();
    data->milestone = GuildBossBattleHandler::CurHealthMilestone();
    if (state == BattleState::TwistedBoss && guild != nullptr) {
        auto standing = GuildBossBattleHandler::GetTwistedStanding(*guild);
        data->nextRank = standing.nextRank;
        data->nextDamageMilestone = std::move(standing.nextDamageMilestone);
    }
    data->battleState = state;
    data->damageDealt = damage;
    data->listAllCharacter = AllCharacters();
    data->dictReward = reward;
    data->totalEnemyCp = core->totalEnemyCp;
    data->flashSale = record->flashSale;
    data->bossId = bossId;
    co_await Screens().PopupUntilClosed(std::string(kGuildResultPopup), data);
    core->RemoveAllEnemyFromCurrentCharacter();
    CloseBattleScreen();
    Screens().SetBattleCamera(false);
}

// ---- Replayed modes ----------------------------------------------------------------------------

namespace {

// A replayed end without a usable record: the error is shown, nothing applied, the battle left.
Engine::Task<> LeaveWithError(int code, std::string message) {
    co_await Screens().ShowErrorBox(code, code, std::move(message));
    Screens().Close(std::string(BattleCompletion::kTeamBuffPopup));
    Screens().Close(std::string(kBattleScreen));
    Screens().SetBattleCamera(false);
}

}  // namespace

Engine::Task<> BattleCompletion::CompleteBattleArena(std::shared_ptr<BattleSocketHandler> server) {
    const std::optional<EndArenaBattleResponse> record = co_await server->WaitEndArenaBattle();
    CloseSocket(*core, *server);
    if (co_await SocketErrorStep(server, 0)) co_return;
    if (!record || !record->errorMessage.empty()) {
        co_await LeaveWithError(record ? record->errorCode : kNoRecordErrorCode,
                                record ? record->errorMessage : std::string(kNoRecordMessage));
        co_return;
    }
    User* save = BattleData::TrySave();
    if (save != nullptr && save->pvp) {
        save->pvp->arenaElo = record->pvpElo;
        if (record->history) save->pvp->history = *record->history;
        save->pvp->freeTicket = record->freeTicket;
    }
    if (ServerManager::HasInstance()) {
        ServerManager::Instance().UpdateInventoryItem(std::string(kArenaTicket),
                                                      static_cast<float>(record->ticket));
    }
    MergeEnvelope(*record);
    ApplyReports(record->moreResponse);
    if (core->isPlayerWin) CheckRemainHeroQuest(record->ultimateHero);

    auto data = std::make_shared<PopupResultPvpData>();
    FillCommon(*data, BattleState::Pvp, core->isPlayerWin);
    data->TotalPlayerCp = core->totalPlayerCp;
    data->TotalEnemyCp = core->totalEnemyCp;
    data->AtkEloChange = record->atkEloChange;
    data->DefEloChange = record->defEloChange;
    if (server->enemyPvpData) {
        data->EnemyPvpData = {.userId = server->enemyPvpData->userId,
                              .nickName = server->enemyPvpData->nickName,
                              .avatarId = server->enemyPvpData->avatarId,
                              .currentLevel = server->enemyPvpData->currentLevel,
                              .pvpElo = server->enemyPvpData->pvpElo};
    }
    data->piggyBankPoint = record->rewardPiggyBank;
    data->flashSale = record->flashSale;
    core->defEloChange = record->defEloChange;
    core->atkEloChange = record->atkEloChange;
    UpdateTriggerOffers(record->listTriggerOffer);
    if (SceneArena* arena = SceneArena::Instance()) {
        arena->ListFindEnemy = record->resultFindMatch.value_or(std::vector<Ref<UserPvpData>>{});
        arena->IsNeedRefreshEnemy = true;
    }
    // Only continuing has a step here; every other answer takes it too, so that a finished battle
    // always has a way out.
    (void)co_await ShowResult(data);
    if (SceneArena* arena = SceneArena::Instance()) arena->GetNode()->SetActive(true);
    Screens().Close({});
    Screens().SetBattleCamera(false);
}

Engine::Task<> BattleCompletion::CompleteBattlePrizeHunt(
    std::shared_ptr<BattleSocketHandler> server) {
    const std::optional<EndPzBattleResponse> record = co_await server->WaitEndPzBattle();
    CloseSocket(*core, *server);
    if (co_await SocketErrorStep(server, kPrizeHuntHttpCode)) co_return;
    if (!record || !record->error.empty()) {
        co_await Screens().ShowErrorBox(kPrizeHuntHttpCode,
                                        record ? record->status : kNoRecordErrorCode,
                                        record ? record->error : std::string(kNoRecordMessage));
        Screens().Close(std::string(kTeamBuffPopup));
        CloseBattleScreen();
        co_return;
    }
    core->isPlayerWin = record->playerWin;
    if (record->items) {
        User* save = BattleData::TrySave();
        for (const auto& [id, amount] : *record->items) {
            if (save != nullptr && save->inventory && !save->inventory->items.Contains(id))
                save->inventory->items.Set(id, 0);
            if (ServerManager::HasInstance())
                ServerManager::Instance().UpdateInventoryItem(id, amount);
        }
    }
    ApplyReports(record->moreResponse);
    if (record->playerWin) {
        const std::string roomId = PrizeHuntFindOpponentScene::CurrentRoomId();
        User* save = BattleData::TrySave();
        if (!roomId.empty() && save && save->prizeHunt)
            PrizeHuntRules::CountWin(*save->prizeHunt, roomId);
    }
    UpdateTriggerOffers(record->listTriggerOffer);

    const Simulation::InitData& init = server->simulateBattleData.initData;
    auto data = std::make_shared<PopupResultPzData>();
    FillCommon(*data, BattleState::PrizeHunt, record->playerWin);
    data->BetChange = Item(record->itemBetId, record->playerBetModify);
    data->EnemyBetChange = Item(record->itemBetId, record->enemyBetModify);
    data->enemyAvatar = record->enemyAvatarId;
    data->enemyLevel = record->enemyLevel;
    data->enemyNickName = record->enemyNickName;
    data->TotalEnemyCp = init.enemyData.combatPower;
    data->TotalPlayerCp = init.playerData.combatPower;
    data->feePercent = record->feePercent;
    data->feeValue = record->feeNumber;
    data->totalEarned = record->playerEarned;
    const int answer = ResultFollowUp::Normalise(co_await ShowResult(data), ResultAnswer::NEXT);
    CloseBattleScreen();
    Screens().SetBattleCamera(false);
    // Back to the room of the battle: the screen remembers it. "Next opponent" searches again.
    auto room = std::make_shared<PrizeHuntFindOpponentData>();
    room->findOnJoin = answer == ResultAnswer::NEXT;
    if (SceneManager* scenes = SceneManager::TryInstance())
        Engine::RunDetached(
            scenes->AsyncView(std::string(PrizeHuntFindOpponentScene::kScene), true, room),
            "the prize-hunt matching after a battle");
}

Engine::Task<> BattleCompletion::CompleteBattleTokensHunter(
    std::shared_ptr<BattleSocketHandler> server) {
    const std::optional<EndTokensHunterBattleResponse> record =
        co_await server->WaitEndTokensHunterBattle();
    CloseSocket(*core, *server);
    if (co_await SocketErrorStep(server, 0)) co_return;
    if (!record || !record->errorMessage.empty()) {
        co_await LeaveWithError(record ? record->errorCode : kNoRecordErrorCode,
                                record ? record->errorMessage : std::string(kNoRecordMessage));
        co_return;
    }
    ApplyReports(record->moreResponse);
    MergeEnvelope(*record);
    ReportEarned(record->rewards, "f_battle_token");

    auto data = std::make_shared<PopupResultTokensHunterData>();
    FillCommon(*data, BattleState::TokensHunter, record->isPlayerWin);
    data->DictReward = record->rewards;
    data->TotalPlayerCp = core->totalPlayerCp;
    data->TotalEnemyCp = core->totalEnemyCp;
    if (server->enemyThData) {
        data->enemyId = server->enemyThData->enemyId;
        data->enemyNickName = server->enemyThData->name;
        data->enemyAvatar = server->enemyThData->avatarId;
    }
    const int answer = co_await ShowResult(data);
    if (TokensHunterManager* hunter = TokensHunterManager::Instance())
        co_await hunter->GetTokensHunterData();
    const auto backToIdle = [this] {
        core->RequestIdleBattle(true, false);
        Screens().Close({});
        Screens().SetBattleCamera(false);
    };
    SceneManager* manager = SceneManager::TryInstance();
    // Continue, and every answer without a step of its own, return to the idle battle.
    if (answer != ResultAnswer::NEXT || manager == nullptr) {
        backToIdle();
        co_return;
    }
    // Another fight: the matching screen again, after buying an attempt when none is left.
    SceneManager& screens = *manager;
    const TokensHunterManager* hunter = TokensHunterManager::Instance();
    const TokensHunterData* state = hunter ? hunter->Record() : nullptr;
    if (!state || state->chance <= 0) {
        const auto bought = co_await screens.PopupWithReturnedData(
            std::string(PopupTokensHunterBuyMoreChance::kScene), nullptr);
        if (!bought || bought->Result != ReturnedData::YES) {
            backToIdle();
            co_return;
        }
    }
    CloseBattleScreen();
    co_await screens.AsyncView(std::string(TokensHunterMatchingScene::kScene), false, nullptr,
                               true);
}

Engine::Task<> BattleCompletion::CompleteBattleFriend(std::shared_ptr<BattleSocketHandler> server) {
    CloseSocket(*core, *server);
    const std::optional<EndFriendBattleResponse> record =
        server->simulateBattleData.endData.endFriendBattleResponse;
    if (!record || !record->error.empty()) {
        co_await LeaveWithError(record ? record->status : kNoRecordErrorCode,
                                record ? record->error : std::string(kNoRecordMessage));
        core->RequestIdleBattle(true, false);
        co_return;
    }
    ApplyReports(record->moreResponse);
    auto data = std::make_shared<PopupResultFriendData>();
    FillCommon(*data, BattleState::Friend, core->isPlayerWin);
    data->TotalPlayerCp = core->totalPlayerCp;
    data->TotalEnemyCp = core->totalEnemyCp;
    if (server->friendPvpData) {
        data->enemyNickName = server->friendPvpData->nickName;
        data->enemyAvatar = server->friendPvpData->avatarId;
    }
    // Only continuing has a step here; every other answer takes it too.
    (void)co_await ShowResult(data);
    Screens().Close({});
    Screens().SetBattleCamera(false);
    core->RequestIdleBattle(true, false);
}

Engine::Task<> BattleCompletion::CompleteBattleHeroTrial(
    std::shared_ptr<BattleSocketHandler> server) {
    const std::optional<EndTokenHeroTrialResponse> record =
        co_await server->WaitEndHeroTrialBattle();
    CloseSocket(*core, *server);
    if (!record || !record->errorMessage.empty()) {
        const std::string error = server->Error();
        co_await LeaveWithError(
            record ? record->errorCode : (error.empty() ? kNoRecordErrorCode : server->Status()),
            record ? record->errorMessage
                   : (error.empty() ? std::string(kNoRecordMessage) : error));
        core->RequestIdleBattle(true, false);
        co_return;
    }
    ApplyReports(record->moreResponse);
    auto data = std::make_shared<PopupResultHeroTrialData>();
    FillCommon(*data, BattleState::HeroTrial, record->isPlayerWin);
    data->TotalPlayerCp = core->totalPlayerCp;
    data->TotalEnemyCp = core->totalEnemyCp;
    // Every answer leaves the battle as continuing does; only continuing marks a won stage.
    const int answer = co_await ShowResult(data);
    if (answer == ResultAnswer::CONTINUE && record->isPlayerWin) {
        if (HeroTrialManager* trial = HeroTrialManager::TryInstance())
            trial->setWinForStage(record->stage);
    }
    Screens().Close({});
    Screens().SetBattleCamera(false);
    core->RequestIdleBattle(true, false);
}

// The challenge mode judges the stars of the battle, stores them and shows its own result.
Engine::Task<> BattleCompletion::CompleteBattleChallenge(
    std::shared_ptr<BattleSocketHandler> server) {
    const std::optional<EndChallengeBattleResponse> record =
        co_await server->WaitEndChallengeBattle();
    CloseSocket(*core, *server);
    if (co_await SocketErrorStep(server, 0)) {
        core->RequestIdleBattle(true, false);
        co_return;
    }
    if (!record || !record->errorMessage.empty()) {
        co_await LeaveWithError(record ? record->errorCode : kNoRecordErrorCode,
                                record ? record->errorMessage : std::string(kNoRecordMessage));
        core->RequestIdleBattle(true, false);
        co_return;
    }
    ApplyReports(record->moreResponse);
    const ConfigAll* config = BattleData::TryConfig();
    const float length =
        config != nullptr && config->GameplayConfig ? config->GameplayConfig->battleTime : 0.0F;
    ChallengeBattleEnd end;
    end.stage = ChallengeUtil::CurrentStage;
    end.characters = AllCharacters();
    end.battle =
        ChallengeBattleOf(end.characters, server->simulateBattleData, record->isPlayerWin, length);
    end.totalPlayerCp = core->totalPlayerCp;
    end.totalEnemyCp = core->totalEnemyCp;
    Screens().Close(std::string(kTeamBuffPopup));
    const int answer = co_await FinishChallengeBattle(std::move(end));
    if (answer == ReturnedData::CHANGE) {
        co_await Screens().OpenLobby({.state = BattleState::Challenge, .IsRetry = true});
        CloseBattleScreen();
        co_return;
    }
    CloseBattleScreen();
    Screens().SetBattleCamera(false);
    core->RequestIdleBattle(true, false);
    FollowChallengeAnswer(answer);
}

Engine::Task<> BattleCompletion::CompleteBattleArcaneMaze(
    std::shared_ptr<BattleSocketHandler> server) {
    const std::optional<EndMazeBattleResponse> record = co_await server->WaitEndMazeBattle();
    CloseSocket(*core, *server);
    if (co_await SocketErrorStep(server, 0)) co_return;
    if (!record || !record->errorMessage.empty()) {
        co_await LeaveWithError(record ? record->errorCode : kNoRecordErrorCode,
                                record ? record->errorMessage : std::string(kNoRecordMessage));
        co_return;
    }
    ApplyReports(record->moreResponse);
    MergeEnvelope(*record);
    ReportEarned(record->rewards, "f_battle_arcane_maze");
    auto data = std::make_shared<PopupResultArcaneMazeData>();
    FillCommon(*data, BattleState::ArcaneMaze, core->isPlayerWin);
    data->DictReward = record->rewards;
    const int answer = co_await ShowResult(data);

    // The run's heroes carry their health on; the slot's status and the queued actions wait for
    // the maze screen to be on top again.
    MazeUtil::ApplyBattleEnd(MazeRun::Get(),
                             server->arcaneMazeData ? server->arcaneMazeData->slotData : nullptr,
                             *record, ArcaneMazeRuntimeData::TryInstance());
    co_await Engine::Delay(kModeScreensDelayMs);
    Screens().SetBattleCamera(false);
    Screens().Close({});
    co_await SuggestionSteps(answer, false);
}

Engine::Task<> BattleCompletion::CompleteBattleGrand(std::shared_ptr<BattleSocketHandler> server) {
    const std::optional<GrandEndBattleResponse> record = co_await server->WaitEndGrandBattle();
    CloseSocket(*core, *server);
    if (co_await SocketErrorStep(server, 0)) co_return;
    if (!record || !record->errorMessage.empty()) {
        co_await LeaveWithError(record ? record->errorCode : kNoRecordErrorCode,
                                record ? record->errorMessage : std::string(kNoRecordMessage));
        co_return;
    }
    ApplyReports(record->moreResponse);
    MergeEnvelope(*record);
    ReportEarned(record->rewards, "f_battle_arcane_maze");
    if (GrandManager* grand = GrandManager::TryInstance())
        grand->UpdateDataAfterEndBattle(*record, server->GrandLevelId);
    if (GrandUtil* util = GrandUtil::TryInstance(); util && record->isPlayerWin) {
        const CellPosition at{server->GrandPosition.x, server->GrandPosition.y};
        util->AddAction(server->GrandLevelId,
                        GrandUtil::ActionData(GrandUtil::ActionType::DefeatEnemy, at));
    }
    auto data = std::make_shared<PopupResultGrandData>();
    FillCommon(*data, BattleState::GrandAdventure, core->isPlayerWin);
    data->DictReward = record->rewards;
    const int answer = co_await ShowResult(data);
    co_await Engine::Delay(kModeScreensDelayMs);
    Screens().SetBattleCamera(false);
    Screens().Close({});
    co_await SuggestionSteps(answer, false);
}

}  // namespace Velkar
