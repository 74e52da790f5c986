/*
 * Starts, runs and ends the mode battles in two forms: streamed, where the server sends the fight
 * as it goes, and replayed, where the action list is known beforehand. A request takes the core's
 * start turn, installs a new socket handler, asks for the battle unless a match already brought
 * it, clears the old field and hands over a fresh run token. Run fills the grid, Fight steps the
 * frames, EndSequence winds down and Complete runs the completion. The shared state sits in the
 * core, which may be gone after a wait; the RequireCore calls guard against that.
 */
#include "battle/modes/mode_battles.h"

#include <algorithm>
#include <cctype>
#include <optional>

#include "battle/core/view_manager.h"
#include "battle/logic/character.h"
#include "battle/modes/battle_completion.h"
#include "battle/modes/mode_battle_screens.h"
#include "battle/modes/simulate_requestors.h"
#include "battle/protocol/battle_socket_handler.h"
#include "core/local/local_save_support.h"
#include "core/save/user_save_utilities.h"
#include "engine/log/log.h"
#include "engine/task/cancellation.h"
#include "engine/task/loop.h"
#include "engine/task/wait.h"
#include "engine/time/clock.h"
#include "net/flags/flag_manager.h"
#include "net/realtime/rocket_server.h"
#include "net/request/server_manager.h"
#include "records/campaign/campaign_save.h"
#include "records/core/config_all.h"
#include "records/core/core_config.h"
#include "records/core/user.h"
#include "records/guild/guild_boss_config.h"
#include "screens/sound/sound_manager.h"
#include "services/battle_model/area_manager.h"
#include "services/battle_model/battle_data.h"
#include "services/battle_model/character_info.h"
#include "services/battle_model/character_model.h"
#include "services/battle_model/config_find.h"

namespace Velkar {

namespace {

constexpr int kRefusedHttpCode = 400;
constexpr int kSystemErrorCode = 4000001;
constexpr std::string_view kSystemError = "System error";
constexpr double kEndPauseMs = 1000;
constexpr double kReviveOfferDelayMs = 1000;
constexpr double kReviveWalkMs = 1600;
constexpr double kVersusIntroMs = 4000;
constexpr int kGuildBossScenery = -5;
constexpr int kTutorialBossPart = 2;
constexpr int kTutorialStage = 1001;

// Shared ownership keeps the core object readable across waits even after the game has torn it
// down, which is what lets RequireCore ask it whether it is destroyed.
std::shared_ptr<CoreManager> LiveCore() {
    return CoreManager::Instance().Self<CoreManager>();
}

void QuestActivity(const std::string& name) {
    if (ServerManager::HasInstance()) ServerManager::Instance().OnQuestActivity.Emit(name, 1);
}

bool PiggyBankUnlocked() {
    // With a flag manager present, a flag that is off answers false before the save is even looked
    // at; with none, this check is passed over.
    if (FlagManager* flags = FlagManager::TryInstance(); flags && !flags->IsActive("piggyBank"))
        return false;
    const User* save = BattleData::TrySave();
    if (save == nullptr) return false;
    // The feature flags can only switch the piggy bank off; without them it counts as active.
    try {
        // All three must hold: the feature is active, the stored number is above 0, and the bank
        // is not full yet. A standard exception from any of them reads as locked, so an unreadable
        // piggy bank does not keep a battle from starting.
        return FlagManager::IsPiggyBankActive() &&
               LocalSaveSupport::GetIntData(LocalSaveKey::Show, "piggyBank") > 0 &&
               !UserSaveUtilities::IsFullPiggyBank(*save);
    } catch (const std::exception& error) {
        Engine::LogWarning(Engine::LogChannel::Battle, "piggy bank state unreadable: {}",
                           error.what());
        return false;
    }
}

// A copy with shared ownership: callers can update characters one by one while the core's own
// collection changes, and a character removed halfway stays alive until the loop is done with it.
std::vector<std::shared_ptr<Character>> Characters(const CoreManager& core) {
    std::vector<std::shared_ptr<Character>> out;
    for (const auto& entry : core.GetCurrentCharacters()) out.push_back(entry.second);
    return out;
}

// Answers the damage of the first row in the state's reward table, or 0 when there is no config or
// the table is empty. Any state other than the solo and team boss falls to the twisted table, so
// callers check for a guild-boss state first.
int GuildBossThreshold(BattleState state) {
    const ConfigAll* config = BattleData::TryConfig();
    if (config == nullptr) return 0;
    const auto& table = state == BattleState::GuildSoloBoss ? config->GuildSoloBossRewardConfig
                        : state == BattleState::GuildTeamBoss
                            ? config->GuildTeamBossRewardConfig
                            : config->GuildTwistedBossRewardConfig;
    const auto& rows = RowsOf(table);
    return rows.empty() ? 0 : rows.front()->dmg;
}

}  // namespace

std::string TowerName(TowerType type) {
    std::string name = Engine::EnumName(type);
    // Gives the lower-case key used for the save's tower lookup and the server request, so "Human"
    // becomes "human". The character goes through unsigned char because tolower is undefined for
    // negative values.
    std::transform(name.begin(), name.end(), name.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return name;
}

Engine::Task<bool> RequestBossBattleAsync(bool isNeedLoadMap) {
    return Make<ModeBattles>(LiveCore())->RequestBoss(isNeedLoadMap);
}

Engine::Task<bool> RequestTowerBattle(TowerType towerType) {
    return Make<ModeBattles>(LiveCore())->RequestTower(towerType);
}

Engine::Task<bool> RequestDungeonBattle(std::string bossDungeonId, BattleState stateBattle) {
    return Make<ModeBattles>(LiveCore())->RequestDungeon(std::move(bossDungeonId), stateBattle);
}

Engine::Task<bool> RequestSimulateBattle(std::shared_ptr<ISimulateBattleRequestor> requestor) {
    return Make<ModeBattles>(LiveCore())->RequestSimulate(std::move(requestor));
}

Engine::Task<bool> RequestPrizeHuntBattle(UserPrizeHuntData enemyData,
                                          Simulation::BattleData battle) {
    // The match's data moves into shared objects, so the request can hold on to it across its
    // waits after this function's parameters are gone.
    return Make<ModeBattles>(LiveCore())
        ->RequestPrizeHunt(std::make_shared<UserPrizeHuntData>(std::move(enemyData)),
                           std::make_shared<Simulation::BattleData>(std::move(battle)));
}

ModeBattles::ModeBattles(std::shared_ptr<CoreManager> owner) : core(std::move(owner)) {}

// ---- Shared steps ------------------------------------------------------------------------------

void ModeBattles::SubLoading(bool shown) {
    if (core->hooks.setSubLoadingState) core->hooks.setSubLoadingState(shown);
}

float ModeBattles::ChosenSpeed() const {
    // An unbound hook counts as normal speed.
    const bool doubleSpeed = core->hooks.isDoubleSpeed && core->hooks.isDoubleSpeed();
    return doubleSpeed ? Global::DoubleSpeedGame() : Global::NormalBattleSpeedGame();
}

void ModeBattles::StartBattleMusic() {
    SoundManager* sound = SoundManager::TryInstance();
    if (sound == nullptr) return;
    sound->SetBgm(BgmId::Battle);
    sound->SetFxMixerState(FxPlayer::MixerGroupId::EnemyTeam, FxPlayer::MixerGroupState::On);
    sound->SetFxMixerState(FxPlayer::MixerGroupId::MyTeam, FxPlayer::MixerGroupState::On);
}

// Throws a cancellation rather than an ordinary error, so Run and Complete pass it on instead of
// logging a failed battle. Call it after a wait and before the core is used again.
void ModeBattles::RequireCore() const {
    // The game was torn down meanwhile (a restart unloads the battle with its scene): nothing
    // of this battle may go on into a core and a view that are gone.
    if (core->IsDestroyed()) throw Engine::TaskCanceled("the battle core is gone");
}

// Gives the handler its core and its subscription before the core adopts it, so it is ready when
// it takes control. From then on isControling compares against this very object, which is how a
// request or a run notices that a later battle has replaced it.
std::shared_ptr<BattleSocketHandler> ModeBattles::NewHandler(bool replay) {
    auto handler = Make<BattleSocketHandler>(RocketServer::Instance());
    handler->SetCore(core);
    if (replay) {
        handler->SubscribeSimulateBattleMessage();
    } else {
        handler->SubscribeBattleMessage();
    }
    core->SetSocketHandler(handler);
    return handler;
}

Engine::Task<bool> ModeBattles::Refuse(std::shared_ptr<BattleSocketHandler> server) {
    // A request also lands here when another handler took control while the server's answer was
    // awaited. The socket is then left alone, since resetting it would cut off the newer battle.
    if (core->isControling(server.get())) core->ResetSocket(false);
    SubLoading(false);
    // A refused start leaves no battle behind: InBattle must fall back to false.
    core->isTransiting = false;
    // The server's own text is shown with its status; without a text the general pair is used. A
    // status of 17 with a message shows 400, 17 and that message, while an empty message shows
    // 400, 4000001 and "System error".
    const std::string error = server->Error();
    if (error.empty()) {
        co_await ModeBattleScreens::Current().ShowErrorBox(kRefusedHttpCode, kSystemErrorCode,
                                                           std::string(kSystemError));
    } else {
        co_await ModeBattleScreens::Current().ShowErrorBox(kRefusedHttpCode, server->Status(),
                                                           error);
    }
    co_return false;
}

// The common way out for a run that does not reach its completion. It resets the socket only while
// this handler is still in control, reports the token so that later starts need not wait on it,
// and clears the flags that mark a battle as starting or being fought.
void ModeBattles::StopRun(const BattleSocketHandler& server, const BattleRunToken& token) {
    if (core->isControling(&server)) core->ResetSocket(false);
    core->CompleteCancelllationBattle(token);
    core->isTransiting = false;
    core->isMatching = false;
}

void ModeBattles::PrepareGrid() {
    ModeBattleScreens::Current().NormalBattleCamera();
    BattleGrid& grid = core->GetBattleGrid();
    // Only the depth of the current battle position is used as the grid's base. Both replay
    // requests set that position to zero beforehand, so their grid starts at 0. Base and mode are
    // set before the characters spawn.
    grid.SetNewBasePosition(core->CurrentBattlePosition().z);
    grid.SetMode(BattleGrid::ModeFormation::Normal);
    grid.RemoveAllState();
}

void ModeBattles::ShowAllCharacters() {
    std::vector<std::string> ids;
    for (const auto& entry : core->GetCurrentCharacters()) ids.push_back(entry.first);
    core->View().ShowCharacters(ids, true);
}

// ---- Streamed requests -------------------------------------------------------------------------

Engine::Task<bool> ModeBattles::RequestBoss(bool isNeedLoadMap) {
    AreaManager& area = AreaManager::Instance();
    const int areaStage = area.NextAreaStage();
    const int nextArea = area.NextArea();
    SubLoading(true);
    core->ClearPassives();
    // A formation change under way ends first. The change waits for its own turn to start, so
    // the request never holds the turn while a change waits: it hands the turn on and comes back.
    std::optional<BattleStartTurn> turn;
    // The formation is checked again once the turn is held, because a change may have begun
    // between the end of the first wait and the moment the turn was granted. In that case the turn
    // is given up and the loop starts over.
    while (!turn) {
        co_await Engine::WaitUntil([this] { return !core->IsChangingFormation(); });
        co_await core->TakeStartTurn();
        RequireCore();
        turn.emplace(*core);
        if (core->IsChangingFormation()) turn.reset();
    }
    core->ResetSocket(false);
    const auto server = NewHandler(false);
    co_await core->CancelBattleCompleteTask();
    RequireCore();

    // Sends 2 only when the tutorial is at part 2 and the stage is 1001. Part 2 at stage 1002,
    // part 3 at stage 1001 or an unbound hook all send 0.
    const int tutorial = core->hooks.tutorialCurrentPart &&
                                 core->hooks.tutorialCurrentPart() == kTutorialBossPart &&
                                 areaStage == kTutorialStage
                             ? kTutorialBossPart
                             : 0;
    const bool accepted =
        co_await server->SendInitBossBattle(areaStage, tutorial, PiggyBankUnlocked(),
                                            BattleUtilitites::CanUseRevive(BattleState::BossLoop));
    RequireCore();
    // Being accepted is not enough: another start may have replaced the handler during the wait,
    // and this request must then not touch the field.
    if (!accepted || !core->isControling(server.get())) co_return co_await Refuse(server);

    // The old battle's characters are removed only from here on, so a refused request leaves them
    // standing.
    CoreManager::SetTimeScaleGamePlay(Global::NormalSpeedGame());
    core->RemoveAllCharacter();
    if (isNeedLoadMap) co_await core->RequestChangeEnvironment(nextArea);
    RequireCore();
    CoreRealTimeBattle(BattleState::BossLoop, server, core->StartNewCancelationTokenBattle());
    QuestActivity("StartCampaignBattle");
    StartBattleMusic();
    co_return true;
}

Engine::Task<bool> ModeBattles::RequestTower(TowerType towerType) {
    co_await core->TakeStartTurn();
    RequireCore();
    const BattleStartTurn turn(*core);
    // Marks a start as under way. Run clears it once the transition to the grid is done; Refuse
    // and StopRun clear it when the start ends early.
    core->isTransiting = true;
    core->towerType = towerType;
    SubLoading(true);
    core->ClearPassives();
    core->ResetSocket(false);
    const auto server = NewHandler(false);
    co_await core->CancelBattleCompleteTask();
    RequireCore();

    const std::string name = TowerName(towerType);
    // Stays 0 when there is no save, no tower data or no entry under this tower's name, so a tower
    // without an entry is requested from floor 0.
    int floor = 0;
    if (const User* save = BattleData::TrySave(); save != nullptr && save->tower) {
        if (const auto* info = save->tower->towerInfos.Find(name); info != nullptr && *info)
            floor = (*info)->floors;
    }
    const bool accepted =
        co_await server->SendInitTowerBattle(name, floor, PiggyBankUnlocked(), false);
    RequireCore();
    if (!accepted || !core->isControling(server.get())) co_return co_await Refuse(server);

    CoreManager::SetTimeScaleGamePlay(Global::NormalSpeedGame());
    core->RemoveAllCharacter();
    // The tower type's number doubles as the environment index, so changing the enumeration's
    // values would change the scenery too.
    co_await core->RequestChangeEnvironment(static_cast<int>(towerType));
    RequireCore();
    CoreRealTimeBattle(BattleState::Tower, server, core->StartNewCancelationTokenBattle());
    QuestActivity("StartTowerBattle");
    StartBattleMusic();
    co_return true;
}

Engine::Task<bool> ModeBattles::RequestDungeon(std::string bossDungeonId, BattleState stateBattle) {
    co_await core->TakeStartTurn();
    RequireCore();
    const BattleStartTurn turn(*core);
    core->isTransiting = true;
    core->shadowId = bossDungeonId;
    SubLoading(true);
    core->ClearPassives();
    core->ResetSocket(false);
    const auto server = NewHandler(false);
    co_await core->CancelBattleCompleteTask();
    RequireCore();

    const bool accepted = co_await server->SendInitShadowBattle(stateBattle, bossDungeonId);
    RequireCore();
    if (!accepted || !core->isControling(server.get())) co_return co_await Refuse(server);

    CoreManager::SetTimeScaleGamePlay(Global::NormalSpeedGame());
    core->RemoveAllCharacter();
    // One fixed scenery serves every battle requested here, whatever the boss or the state.
    co_await core->RequestChangeEnvironment(kGuildBossScenery);
    RequireCore();
    CoreRealTimeBattle(stateBattle, server, core->StartNewCancelationTokenBattle());
    StartBattleMusic();
    co_return true;
}

// ---- Streamed run ------------------------------------------------------------------------------

void ModeBattles::TransitionToRealTimeBattleGrid(BattleSocketHandler& server) {
    PrepareGrid();
    core->SpawnPlayerCharacter(ParseListStringToListCharacter(server.initData.PlayerSlots()));
    core->SpawnEnemyCharacter(ParseListStringToListCharacter(server.initData.EnemySlots()));
    core->InitDataView();
    ShowAllCharacters();
    ModeBattleScreens::Current().NormalBattleCamera();
}

// Differs from the other streamed grid in its enemy side: the boss is made from the shadow id
// instead of from enemy slots, and its view is spawned explicitly before all characters are shown.
void ModeBattles::TransitionToDungeonBattleGrid(BattleSocketHandler& server) {
    PrepareGrid();
    core->SpawnPlayerCharacter(ParseListStringToListCharacter(server.initData.PlayerSlots()));
    core->SpawnDungeonBossCharacter(server.initData.shadowId);
    core->InitDataView();
    // These point into models that the core's characters own, so the list is good only while those
    // characters remain and is used at once.
    std::vector<const CharacterModel*> enemies;
    for (const auto& entry : core->GetCurrentCharacters()) {
        if (entry.second->Model.TeamId == IdTeam::Enemy) enemies.push_back(&entry.second->Model);
    }
    core->View().SpawnCharacter(enemies);
    ShowAllCharacters();
}

// Runs inside Fight's loop, which waits for it: until the player has answered, neither the
// routines nor the characters are advanced. The speed to return to is read at the start, before
// the broadcast sets normal speed.
Engine::Task<> ModeBattles::ReviveOffer(std::shared_ptr<BattleSocketHandler> server) {
    core->isWaitingForRevive = true;
    const float restore = ChosenSpeed();
    auto& bus = core->GetGameBattleObsever();
    bus.BroadcastEvent(WaitToReviveEvent(true));
    bus.BroadcastEvent(
        ChangeTimeScaleEvent(static_cast<float>(static_cast<int>(Global::NormalSpeedGame()))));
    co_await Engine::Delay(kReviveOfferDelayMs);
    // Cleared before the popup opens, so the loop does not repeat the offer on its next pass; a
    // new offer needs the flag to be set again.
    server->NeedRevive = false;
    const std::string status = co_await ModeBattleScreens::Current().ReviveAnswer();
    if (status == ReviveStatus::Ad || status == ReviveStatus::Item) {
        // The team is revived on screen first and the server is told 1600 ms later, so its next
        // actions do not arrive in the middle of the return. A declined offer is reported at once,
        // because the server needs an answer either way.
        core->ReviveAll(IdTeam::Player);
        co_await Engine::Delay(kReviveWalkMs);
        server->SendRevive(true, status);
    } else {
        server->SendRevive(false, status);
    }
    bus.BroadcastEvent(ChangeTimeScaleEvent(restore));
    bus.BroadcastEvent(WaitToReviveEvent(false));
    core->isWaitingForRevive = false;
}

// Winds the field down for finished and cancelled runs alike. Callers choose two parts: whether
// the characters' data is reset, and whether the boss buttons are hidden. Neither the completion
// nor the report of the token happens here.
Engine::Task<> ModeBattles::EndSequence(BattleRunToken cancellationToken, bool resetCharacters,
                                        bool hideBossButtons) {
    core->isMatching = false;
    core->GetGameBattleObsever().BroadcastEvent(EndGameEvent());
    double pauseMs = kEndPauseMs;
    // A cancelled run skips the end animations and the closing pause of 1000 ms, so whoever waits
    // for it can go on quickly. Characters still alive are told to stop; the dead ones are left as
    // they are.
    if (cancellationToken.IsCancellationRequested()) {
        for (const auto& character : Characters(*core)) {
            if (!character->IsDied()) character->DoCancelBattle();
        }
        pauseMs = 0;
    } else {
        co_await core->PlayEndAnimations();
    }
    if (resetCharacters) core->ResetDataCurrentCharacters(false);
    // Routines stop only after the end animations have been awaited; stopping them earlier could
    // cut off work the animations still depend on.
    core->Routines().StopAllCoroutines();
    core->View().ResetAllKeepProjectile();
    core->View().ResetAllStatusView();
    CoreManager::SetTimeScaleGamePlay(Global::NormalSpeedGame());
    core->ShowPlayerSkillWhenBattleBoss(false);
    if (hideBossButtons) core->View().ActiveGroupButtonBattleBoss(false);
    if (pauseMs > 0) co_await Engine::Delay(pauseMs);
}

// ---- Replayed requests -------------------------------------------------------------------------

Engine::Task<bool> ModeBattles::RequestSimulate(
    std::shared_ptr<ISimulateBattleRequestor> requestor) {
    co_await core->TakeStartTurn();
    RequireCore();
    const BattleStartTurn turn(*core);
    core->isTransiting = true;
    core->ClearPassives();
    SubLoading(true);
    core->ResetSocket(false);
    const auto server = NewHandler(true);
    co_await core->CancelBattleCompleteTask();
    RequireCore();

    const bool accepted = co_await server->SetInitSimulateBattle(requestor);
    RequireCore();
    if (!accepted || !core->isControling(server.get())) co_return co_await Refuse(server);

    // A reference into the handler's own data, valid because the local shared pointer keeps the
    // handler alive through the waits below.
    const Simulation::InitData& init = server->simulateBattleData.initData;
    CoreManager::SetTimeScaleGamePlay(Global::NormalSpeedGame());
    core->totalPlayerCp = init.playerData.combatPower;
    core->totalEnemyCp = init.enemyData.combatPower;
    core->PlayerTeamBuffManager.ForceUpdateTeamBuff(init.playerData.buffs);
    core->EnemyTeamBuffManager.ForceUpdateTeamBuff(init.enemyData.buffs);
    co_await core->RequestChangeEnvironment(requestor->EnviromentIndex());
    RequireCore();
    // The loading state is lifted for the 4000 ms of the intro, as it would otherwise lie over it,
    // and put back while the field is rebuilt. The core is checked after both waits, since a
    // restart can come during either.
    if (requestor->ShowCinematic()) {
        co_await ModeBattleScreens::Current().OpenVersus({.EnemyName = requestor->EnemyName(),
                                                          .EnemyAvt = requestor->EnemyAvatarId(),
                                                          .PlayerCp = init.playerData.combatPower,
                                                          .EnemyCp = init.enemyData.combatPower,
                                                          .ListPlayerBuffId = init.playerData.buffs,
                                                          .ListEnemyBuffId = init.enemyData.buffs});
        RequireCore();
        SubLoading(false);
        co_await Engine::Delay(kVersusIntroMs);
        RequireCore();
        SubLoading(true);
        ModeBattleScreens::Current().CloseVersus();
    }
    // Replays are fought at the origin. The position has to be set before the run begins, because
    // PrepareGrid takes the grid's base from it.
    core->View().SetCameraTarget(glm::vec3(0));
    core->SetCurrentBattlePosition(glm::vec3(0));
    core->GetBattleGrid().RemoveAllState();
    core->RemoveAllCharacter();
    CoreSimulateBattle(requestor->GetBattleState(), server, core->StartNewCancelationTokenBattle());
    StartBattleMusic();
    // The requestor hears of the start only here, past every point where the request could still
    // be refused or cancelled.
    requestor->OnStartBattleComplete(*server);
    co_return true;
}

Engine::Task<bool> ModeBattles::RequestPrizeHunt(std::shared_ptr<UserPrizeHuntData> enemyData,
                                                 std::shared_ptr<Simulation::BattleData> battle) {
    co_await core->TakeStartTurn();
    RequireCore();
    const BattleStartTurn turn(*core);
    core->isTransiting = true;
    core->ClearPassives();
    SubLoading(true);
    co_await core->CancelBattleCompleteTask();
    RequireCore();
    // A handler of an earlier battle would otherwise keep its listener on the channel.
    core->ResetSocket(false);
    const auto server = NewHandler(true);
    // Moves the contents out of the match's object, which holds no usable battle afterwards; from
    // here on the handler's copy is the one to read.
    server->simulateBattleData = std::move(*battle);
    // The match brings the battle without a start message: build its replay queue here. Its
    // end comes as for every replay, with the end message, which the completion awaits.
    server->simulateBattleData.heroActions.FixData();

    const Simulation::InitData& init = server->simulateBattleData.initData;
    core->totalPlayerCp = init.playerData.combatPower;
    core->totalEnemyCp = init.enemyData.combatPower;
    core->PlayerTeamBuffManager.ForceUpdateTeamBuff(init.playerData.buffs);
    core->EnemyTeamBuffManager.ForceUpdateTeamBuff(init.enemyData.buffs);
    // The battle is already in hand, so no server answer is awaited and nothing can be refused:
    // the request ends in true or in an exception.
    SubLoading(false);
    co_await ModeBattleScreens::Current().OpenVersus({.EnemyName = enemyData->nickName,
                                                      .EnemyAvt = enemyData->avatarId,
                                                      .PlayerCp = init.playerData.combatPower,
                                                      .EnemyCp = init.enemyData.combatPower,
                                                      .ListPlayerBuffId = init.playerData.buffs,
                                                      .ListEnemyBuffId = init.enemyData.buffs});
    RequireCore();
    CoreManager::SetTimeScaleGamePlay(Global::NormalSpeedGame());
    core->View().SetCameraTarget(glm::vec3(0));
    core->SetCurrentBattlePosition(glm::vec3(0));
    co_await core->RequestChangeEnvironment(ISimulateBattleRequestor::kReplayScenery);
    RequireCore();
    core->GetBattleGrid().RemoveAllState();
    core->RemoveAllCharacter();
    CoreSimulateBattle(BattleState::PrizeHunt, server, core->StartNewCancelationTokenBattle());
    StartBattleMusic();
    co_return true;
}

// ---- Replayed run ------------------------------------------------------------------------------

void ModeBattles::TransitionToSimulateBattleGrid(BattleSocketHandler& server) {
    // Both teams come from the recorded formations rather than from slot strings, and the views
    // are spawned in one call from the models the core has just made.
    PrepareGrid();
    const Simulation::InitData& init = server.simulateBattleData.initData;
    // The core's formations hold both teams until the next battle clears them.
    core->SpawnCharacter(IdTeam::Player, init.playerData.formation, core->MutablePlayerFormation());
    core->SpawnCharacter(IdTeam::Enemy, init.enemyData.formation, core->MutableEnemyFormation());
    std::vector<const CharacterModel*> models;
    for (const auto& entry : core->GetCurrentCharacters()) models.push_back(&entry.second->Model);
    core->View().SpawnCharacter(models);
    ShowAllCharacters();
}

// ---- The run ---------------------------------------------------------------------------------

// The replayed battle's clock: the whole action list is known, and each action plays once the
// battle time has passed its moment.
struct ReplayClock {
    std::vector<Simulation::FixedActionTime> queue;
    // Index of the first action not played yet; everything before it is done, so an action plays
    // once.
    size_t next = 0;
    float elapsed = 0;
    float battleLength = 0;

    // Shows the time left and plays the actions that are due; true once none is left.
    bool Play(CoreManager& core) {
        // The clamp keeps the shown time from going below 0 when actions run past the battle's
        // length: with a length of 90, an elapsed 30 shows 60 and an elapsed 95 shows 0.
        if (core.hooks.syncTimeBattle)
            core.hooks.syncTimeBattle(std::clamp(battleLength - elapsed, 0.0F, battleLength));
        // Several actions can fall due in one frame, hence a loop. With times 0.5, 0.5 and 1.2, an
        // elapsed 0.5 plays nothing because the comparison is strict, 0.52 plays the first two in
        // order, and 1.3 plays the third. It stops at the first action not yet due, so the queue
        // must be in time order.
        while (next < queue.size() && queue[next].time < elapsed) {
            core.DoActionSKAsync(*queue[next].action);
            ++next;
        }
        // An empty queue is finished on the first call.
        return next >= queue.size();
    }
};

Engine::Task<> ModeBattles::Run(BattleState battleState,
                                std::shared_ptr<BattleSocketHandler> server,
                                BattleRunToken cancellationToken, RunKind kind) {
    // Whatever ends this run, it reports: an unreported run leaves every later start waiting.
    try {
        // The grid is not built before the battle screen is on top. Cancellation and a destroyed
        // core also end the wait; without them a run whose screen never comes to the top would
        // wait forever.
        co_await Engine::WaitUntil([this, cancellationToken] {
            return ModeBattleScreens::Current().TopScreen() == kBattleScreen ||
                   cancellationToken.IsCancellationRequested() || core->IsDestroyed();
        });
        RequireCore();
        core->SetStateBattle(battleState);
        // A start that was cancelled while waiting for the screen ends before anything is spawned,
        // but still through StopRun, so that it is reported.
        if (cancellationToken.IsCancellationRequested()) {
            StopRun(*server, cancellationToken);
            co_return;
        }
        if (kind == RunKind::Replayed) {
            TransitionToSimulateBattleGrid(*server);
        } else {
            SubLoading(false);
            // The state picks between the two streamed grids here, while a replay has one grid for
            // every state.
            if (BattleStateExtension::IsGuildBossState(battleState)) {
                TransitionToDungeonBattleGrid(*server);
            } else {
                TransitionToRealTimeBattleGrid(*server);
            }
        }
        // Needs the characters that the transition above has spawned, so it cannot move ahead of
        // it.
        core->InitDataCharacter();
        co_await core->TransitionToBattleGrid(cancellationToken);
        RequireCore();
        core->isTransiting = false;
        core->ShowPlayerSkillWhenBattleBoss(true);
        co_await Fight(server, cancellationToken, kind);
    } catch (const Engine::TaskCanceled&) {
        // A cancellation is cleaned up and passed on to whoever awaits the run; any other standard
        // exception is logged, cleaned up and ends here.
        StopRun(*server, cancellationToken);
        throw;
    } catch (const std::exception& error) {
        Engine::LogError(Engine::LogChannel::Battle, "the {} battle stopped: {}",
                         kind == RunKind::Replayed ? "replayed" : "mode", error.what());
        StopRun(*server, cancellationToken);
    }
}

Engine::Task<> ModeBattles::Fight(std::shared_ptr<BattleSocketHandler> server,
                                  BattleRunToken cancellationToken, RunKind kind) {
    // The transition to the grid may have been cut short by a cancellation, so this is asked again
    // before any battle flag is set or the server is told to start.
    if (cancellationToken.IsCancellationRequested()) {
        StopRun(*server, cancellationToken);
        co_return;
    }
    // Read once, before the waits, so the completion gets the state this fight began with even if
    // the core's state changes during the end sequence.
    const BattleState state = core->CurrentBattleState();
    const bool replayed = kind == RunKind::Replayed;
    const bool guildBoss = !replayed && BattleStateExtension::IsGuildBossState(state);
    ReplayClock replay;
    if (replayed) {
        replay = BeginReplay(*server);
    } else {
        BeginStream(*server);
    }

    Engine::Loop& loop = Engine::Loop::Current();
    // Four things end the loop: the battle's end, a cancelled token, a newer handler in control,
    // or a destroyed core. The condition is read once per frame, so an end set in the body still
    // lets that pass update the characters and wait one more frame.
    while (!core->battleIsEnd && !cancellationToken.IsCancellationRequested() &&
           core->isControling(server.get()) && !core->IsDestroyed()) {
        // A replay counts as over as soon as its last action has been started; EndSequence then
        // lets the end animations play out.
        if (replayed && replay.Play(*core)) core->battleIsEnd = true;
        // Milliseconds to seconds: a frame of 20 ms advances the routines and characters by 0.02.
        const float dt = static_cast<float>(loop.Time().DeltaMs() / 1000.0);
        core->Routines().Advance(dt);
        for (const auto& character : Characters(*core)) character->UpdateBattle(dt);
        if (!replayed) {
            // Asked before the end flag, so a pending offer is settled first and an end that
            // arrives during it is seen straight afterwards.
            if (server->NeedRevive) co_await ReviveOffer(server);
            if (core->isGameEndedFormServer) core->battleIsEnd = true;
            // A fight the server dropped with the line ends here; its completion finds no end
            // and says so, as for any end that never came.
            if (server->FightDropped()) core->battleIsEnd = true;
        }
        co_await Engine::NextFrame();
        // Added after the frame, so the first pass plays with an elapsed time of 0 and an action
        // set at exactly 0 waits for a later pass.
        if (replayed) replay.elapsed += static_cast<float>(loop.Time().DeltaMs() / 1000.0);
    }
    // The winner of a replay is taken from the recorded end data, not worked out from the
    // characters left standing. It is set before the end sequence so that it is known when the end
    // is announced.
    if (replayed) core->isPlayerWin = server->simulateBattleData.endData.playerWin;
    RequireCore();
    // A streamed battle resets its characters' data and a replay leaves it; the boss buttons are
    // hidden except after a streamed guild boss.
    co_await EndSequence(cancellationToken, !replayed, !guildBoss);
    RequireCore();
    // A cancellation can also arrive during the end animations or the pause; the run is then
    // stopped and no result is shown for it.
    if (cancellationToken.IsCancellationRequested()) {
        StopRun(*server, cancellationToken);
        co_return;
    }
    // Reported first, so that the next starter does not wait for the completion.
    core->CompleteCancelllationBattle(cancellationToken);
    co_await Complete(state, server);
}

void ModeBattles::BeginStream(BattleSocketHandler& server) {
    const BattleState state = core->CurrentBattleState();
    const bool guildBoss = BattleStateExtension::IsGuildBossState(state);
    for (const auto& character : Characters(*core)) {
        // Only characters the server listed get a new cooldown; the others keep the one they have.
        if (const float* cooldown = server.initData.cooldownSkill.Find(character->Id()))
            character->ResetCooldownSkill(*cooldown);
        if (character->Model.IsBoss && guildBoss) {
            // The boss bar measures damage against the first reward threshold.
            ActionUpdateDungeonBoss bar(character->Id());
            // Current and maximum are set to the same value, so the bar starts full: a first
            // threshold of 5000 shows 5000 of 5000. With no config both are 0.
            bar.CurrentHp = bar.CurrentMaxHp = GuildBossThreshold(state);
            core->View().DoAction(bar);
        }
    }
    // An end flag left over from the battle before would finish this one on its first pass. The
    // flags are therefore cleared before SendStartBattle, after which the server's messages may
    // set them again.
    core->isGameEndedFormServer = false;
    core->isMatching = true;
    core->isWaitingForRevive = false;
    core->battleIsEnd = false;
    core->isPlayerWin = false;
    core->SendTimeScale(ChosenSpeed());
    server.SendStartBattle();
}

// The replay's counterpart to BeginStream: it sets cooldowns and health from the recorded battle
// and tells the server nothing. The server's end flag is left alone, as Fight does not read it for
// replays.
ReplayClock ModeBattles::BeginReplay(BattleSocketHandler& server) {
    const Simulation::InitData& init = server.simulateBattleData.initData;
    for (const auto& character : Characters(*core)) {
        if (const float* cooldown = init.cooldownSkill.Find(character->Id()))
            character->ResetCooldownSkill(*cooldown);
    }
    core->View().ForceHp(init.GetHpData());
    const ConfigAll* config = BattleData::TryConfig();
    ReplayClock replay;
    // Without a config the length is 0, so the shown time stays at 0, yet the actions still play,
    // as they depend only on the elapsed time.
    replay.battleLength =
        config != nullptr && config->GameplayConfig ? config->GameplayConfig->battleTime : 0.0F;
    core->isMatching = true;
    core->battleIsEnd = false;
    core->isPlayerWin = false;
    core->ScaleTimeSK(ChosenSpeed());
    // The run owns the queue from here; the handler keeps the rest of the battle data.
    replay.queue = std::move(server.simulateBattleData.heroActions.fixedActionTimes);
    return replay;
}

// ---- Completion --------------------------------------------------------------------------------

Engine::Task<> ModeBattles::Complete(BattleState state,
                                     std::shared_ptr<BattleSocketHandler> server) {
    // The completion holds no token: it outlives this run, its handler and its screens.
    const auto completion = Make<BattleCompletion>(core);
    // The run has already been reported when this is called, so an ordinary failure is handled
    // here and does not reach Run, which would treat it as a battle that stopped. Cancellation
    // alone passes through.
    try {
        co_await completion->Run(state, server);
    } catch (const Engine::TaskCanceled&) {
        throw;
    } catch (const std::exception& error) {
        Engine::LogError(Engine::LogChannel::Battle, "the battle's completion failed: {}",
                         error.what());
        // Called on the same completion object that failed, so it can work from whatever state its
        // Run had reached.
        completion->Abandon();
    }
}

}  // namespace Velkar
