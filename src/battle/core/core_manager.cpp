/*
 * Runs the idle battle wave after wave and holds the characters, teams and pause state of the
 * battle at hand. RequestIdleBattle takes the start turn, cancels the old run, waits for its
 * report, resets the field and lets CoreIdleLoop go, which spawns, marches in and fights until its
 * token is cancelled or the state changes. A run gets its token from
 * StartNewCancelationTokenBattle and must hand it to CompleteCancelllationBattle however it ends,
 * because CancelBattleCompleteTask waits for that. Skill and pause requests go on to the socket
 * handler when one is set.
 */
#include "battle/core/core_manager.h"

#include <algorithm>
#include <stdexcept>

#include "battle/core/core_distances.h"
#include "battle/core/view_manager.h"
#include "battle/logic/character.h"
#include "core/progress/progress_utils.h"
#include "core/time/time_utils.h"
#include "engine/log/log.h"
#include "engine/task/cancellation.h"
#include "engine/task/frame_rate.h"
#include "engine/task/loop.h"
#include "engine/task/wait.h"
#include "engine/time/clock.h"
#include "engine/values/number.h"
#include "records/core/config_all.h"
#include "records/core/config_tables.h"
#include "records/core/core_config.h"
#include "records/core/user.h"
#include "records/core/user_sections.h"
#include "services/battle_model/actions.h"
#include "services/battle_model/area_manager.h"
#include "services/battle_model/battle_data.h"
#include "services/battle_model/config_find.h"
#include "services/battle_model/stat_formulas.h"

namespace Velkar {
namespace {

// The two pointers differ during teardown: OnObjectDestroyed clears liveCore, while baseCore stays
// until the destructor. Neither owns the core.
CoreManager* liveCore = nullptr;
ICoreManager* baseCore = nullptr;

using CoreDistances::entranceOffset;
using CoreDistances::idleMarch;

constexpr double wavePauseMs = 1000;  // pause between idle waves, game time

// The frame rate of the core's first frame: the platform's own, then the gameplay
// configuration's, truncated, where one is loaded and its rate is at least 1.
void ApplyFrameRate() {
    Engine::SetTargetFrameRate(Engine::kPlatformFrameRate);
    const ConfigAll* config = BattleData::TryConfig();
    if (!config || !config->GameplayConfig) return;
    // A rate of 59.9 becomes 59; one of 0.5 becomes 0 and leaves the platform's rate in place.
    const int rate = Engine::TruncateToInt(config->GameplayConfig->targetFrameRate);
    if (rate >= 1) Engine::SetTargetFrameRate(rate);
}
}  // namespace

// The newest core becomes the live one. Without a loop, as in a tool, no focus or quit signal is
// connected.
CoreManager::CoreManager(std::shared_ptr<IViewManager> view) : viewManager(std::move(view)) {
    liveCore = this;
    baseCore = this;
    // The application's focus and quit reach the core as they reach the scene's components.
    if (Engine::Loop* loop = Engine::Loop::TryCurrent()) {
        // The handlers hold a bare `this`, which is why OnObjectDestroyed disconnects them.
        focusConnection =
            loop->FocusChanged().Connect([this](bool focused) { OnApplicationFocus(focused); });
        quitConnection = loop->Quitting().Connect([this] { OnApplicationQuit(); });
    }
    ApplyFrameRate();
}

CoreManager::~CoreManager() {
    // Compared first, so that an old core destroyed late does not clear the pointer to its
    // successor.
    if (liveCore == this) liveCore = nullptr;
    if (baseCore == this) baseCore = nullptr;
}

// Cancelling here just asks the run to stop; its coroutine sees the token at its next check and
// then reports its end.
void CoreManager::OnObjectDestroyed() {
    if (liveCore == this) liveCore = nullptr;
    focusConnection.Disconnect();
    quitConnection.Disconnect();
    if (cancellationBattle) cancellationBattle->Cancel();
}

// Throws once the core's object is destroyed; code that may run during teardown should use
// TryInstance and check for null.
CoreManager& CoreManager::Instance() {
    if (!liveCore) throw std::logic_error("there is no battle core");
    return *liveCore;
}
CoreManager* CoreManager::TryInstance() {
    return liveCore;
}
ICoreManager* CoreManager::BaseInstance() {
    return baseCore;
}

void CoreManager::SetTimeScaleGamePlay(float scale) {
    // The gameplay factor only: a freeze held through the debug factor stays.
    if (Engine::Loop::TryCurrent() != nullptr) Utilities::SetTimeScaleGamePlay(scale);
}

// Seconds of game time, and 0 when no loop is running.
double CoreManager::GameClockSeconds() const {
    const Engine::Loop* loop = Engine::Loop::TryCurrent();
    return loop ? loop->Time().GameTimeMs() / 1000.0 : 0;
}

// Changes the state and tells the view in one step. CoreIdleLoop reads stateBattle on each pass,
// so another state also ends the idle waves.
void CoreManager::SetStateBattle(BattleState state) {
    stateBattle = state;
    viewManager->ChangeBattleState(state);
}

bool CoreManager::IsSimulationBattle() const {
    return BattleUtilitites::IsSimulation(stateBattle);
}

// ---- Start, focus, pause ---------------------------------------------------------------------

Engine::Task<> CoreManager::Init() {
    AreaManager::Instance().RefreshData();
    battleGrid = BattleGrid();
    currentCharacters.Clear();
    PlayerTeamBuffManager = {};
    EnemyTeamBuffManager = {};
    currentPlayerFormation.clear();
    currentEnemyFormation.clear();
    ClearPassives();
    if (hooks.subscribeKickSession) {
        // The hook may outlive the core, so it holds a weak pointer and also checks that the
        // object has not been destroyed.
        hooks.subscribeKickSession([weak = std::weak_ptr(Self<CoreManager>())] {
            if (const auto core = weak.lock(); core && !core->IsDestroyed())
                core->OnKickOldSeasonMessage();
        });
    }
    co_await viewManager->InitData();
    // Not awaited: Init may finish before the idle battle is set up. initComplete marks that later
    // moment, and PrepareForLobby waits for it.
    RequestIdleBattle(true, true);
}

// The running battle must have ended before the view is stopped, since its loop still calls the
// view.
Engine::Task<> CoreManager::ForceStopGame() {
    co_await CancelBattleCompleteTask();
    co_await viewManager->ForceStopGame();
}

// Losing focus pauses a running match at once. On return, a battle that allows no pause resumes,
// while the others stay paused and show the popup. Nothing happens outside a match, during the
// wait for a revive or with the popup already up, so a second popup is not opened over the first.
void CoreManager::OnApplicationFocus(bool hasFocus) {
    if (!isMatching || isWaitingForRevive) return;
    if (hooks.isPausePopupShown && hooks.isPausePopupShown()) return;
    if (!hasFocus) {
        Pause(true);
        return;
    }
    const bool noPause =
        IsSimulationBattle() || (hooks.isDisablePauseBattle && hooks.isDisablePauseBattle());
    if (noPause) {
        Resume(false);
    } else {
        ShowPopupPause();
    }
}

// Stops the local game time and tells the socket handler, so both sides of a socket battle pause
// together.
void CoreManager::Pause(bool imme) {
    SetTimeScaleGamePlay(0);
    if (socketBattleHandler) socketBattleHandler->SendPauseStatus(true, imme);
}

// The speed is read from the hook anew, so a choice of double speed outlasts a pause; without the
// hook it is the normal battle speed.
void CoreManager::Resume(bool imme) {
    const bool doubleSpeed = hooks.isDoubleSpeed && hooks.isDoubleSpeed();
    SetTimeScaleGamePlay(doubleSpeed ? Global::DoubleSpeedGame() : Global::NormalBattleSpeedGame());
    if (socketBattleHandler) socketBattleHandler->SendPauseStatus(false, false);
}

Engine::Task<> CoreManager::ShowPopupPause() {
    if (hooks.showPopupPause) {
        co_await hooks.showPopupPause(stateBattle);
    } else {
        // Without the battle screens (the logic alone) the battle just goes on.
        Resume(false);
    }
}

void CoreManager::OnApplicationQuit() {
    if (socketBattleHandler) socketBattleHandler->Dispose(false);
}

void CoreManager::OnKickOldSeasonMessage() {
    if (hooks.kickSession) hooks.kickSession();
}

// ---- Queries -----------------------------------------------------------------------------------

int CoreManager::GetCurrentStageBattle() const {
    switch (stateBattle) {
        case BattleState::IdleLoop:
        case BattleState::BossLoop:
            return AreaManager::Instance().NextAreaStage();
        case BattleState::Tower:
        case BattleState::Challenge:
            return hooks.currentModeStage ? hooks.currentModeStage(stateBattle) : 0;
        default:
            return 0;
    }
}

// Living characters of the team. The list holds its own shared pointers, so a caller may change
// currentCharacters while walking it.
std::vector<std::shared_ptr<Character>> CoreManager::GetListCharacterByTeamId(IdTeam idTeam) const {
    std::vector<std::shared_ptr<Character>> list;
    for (const auto& entry : currentCharacters) {
        const auto& character = entry.second;
        if (!character->IsDied() && character->MyTeam.TeamId == idTeam) list.push_back(character);
    }
    return list;
}

// Draws up to `amount` different living characters of the team, leaving out the one whose id is
// characterContainId. With three asked for and two candidates it returns both; an amount of 0 or
// less gives an empty list.
std::vector<std::shared_ptr<Character>> CoreManager::GetRandomCharacterByTeamId(
    IdTeam idTeam, int amount, const std::string& characterContainId) {
    std::vector<std::shared_ptr<Character>> candidates;
    for (auto& character : GetListCharacterByTeamId(idTeam)) {
        if (character->Id() != characterContainId) candidates.push_back(std::move(character));
    }
    std::vector<std::shared_ptr<Character>> chosen;
    while (!candidates.empty() && static_cast<int>(chosen.size()) < amount) {
        const size_t pick = std::uniform_int_distribution<size_t>(0, candidates.size() - 1)(random);
        chosen.push_back(candidates[pick]);
        // A chosen candidate leaves the pool, so it cannot be drawn twice and the loop must end.
        candidates.erase(candidates.begin() + static_cast<std::ptrdiff_t>(pick));
    }
    return chosen;
}

int CoreManager::GetTotalAllianceDeadByTeamId(IdTeam teamId) const {
    int dead = 0;
    for (const auto& entry : currentCharacters) {
        if (entry.second->IsDied() && entry.second->Model.TeamId == teamId) ++dead;
    }
    return dead;
}

// Counts the living alone, despite the name; IdleBattle ends a wave when this falls below 1 for
// either team.
int CoreManager::GetTotalCharacterByTeamId(IdTeam idTeam) const {
    int living = 0;
    for (const auto& entry : currentCharacters) {
        if (!entry.second->IsDied() && entry.second->Model.TeamId == idTeam) ++living;
    }
    return living;
}

void CoreManager::ChangeTargetAllTeamToCharId(IdTeam teamTarget,
                                              const std::shared_ptr<Character>& target) {
    for (const auto& entry : currentCharacters) {
        if (!entry.second->IsDied() && entry.second->Model.TeamId == teamTarget)
            entry.second->ChangeTarget(target);
    }
}

void CoreManager::ResetTargetAllTeam(IdTeam teamTarget, bool needClearTarget) {
    for (const auto& entry : currentCharacters) {
        if (!entry.second->IsDied() && entry.second->Model.TeamId == teamTarget)
            entry.second->ResetTarget(needClearTarget);
    }
}

// Gives a fallen guild boss its next level instead of letting it die. Nothing happens in other
// battle states, for players, or while the boss has at least 1 hit point.
void CoreManager::LevelUpBossDungeon(const std::string& idCharacter) {
    if (!BattleStateExtension::IsGuildBossState(stateBattle)) return;
    const auto character = currentCharacters.At(idCharacter);
    if (character->Model.TeamId != IdTeam::Enemy || character->Stat.CurrentHp() >= 1) return;
    // The last level is the solo boss's reward table's length, whichever boss is fought.
    const ConfigAll* config = BattleData::TryConfig();
    const size_t levels = config ? RowsOf(config->GuildSoloBossRewardConfig).size() : 0;
    // With ten rows in the table, a boss at level 9 rises to 10, and one that falls at 10 is left
    // as it is.
    if (character->Model.Level() == static_cast<int>(levels)) return;
    // The order matters: the stats are worked out from the new level, the team buffs go on top,
    // and the hit points are filled last, to the maximum that results.
    character->Model.SetLevel(character->Model.Level() + 1);
    character->Stat.UpdateStatBoss(character->Model);
    character->Stat.UpdateStatByTeamBuff(EnemyTeamBuffManager.ListBonusStat);
    character->Stat.SetCurrentHp(character->Stat.MaxHp());
}

// Switches the character's automatic skill and returns the new setting, which the slot's button is
// told too. If it is now on and the skill is ready, the skill is requested at once.
bool CoreManager::RequestAutoPlaySkill(const std::string& characterId) {
    const auto character = currentCharacters.At(characterId);
    const bool value = character->SetAutoPlaySkill();
    if (hooks.setSlotAutoSkill) hooks.setSlotAutoSkill(character->Model.SlotIndex, value);
    if (value && !character->IsDied() && character->SkillIsReady() && socketBattleHandler) {
        socketBattleHandler->SendPlaySkill(characterId);
    }
    return value;
}

// Teams other than Player and Enemy have no buff list, so asking for one throws.
const std::vector<std::string>& CoreManager::GetListTeamBuffIdByTeamId(IdTeam idTeam) const {
    if (idTeam == IdTeam::Player) return PlayerTeamBuffManager.ListBuffId();
    if (idTeam == IdTeam::Enemy) return EnemyTeamBuffManager.ListBuffId();
    throw std::out_of_range("idTeam");
}

std::int64_t CoreManager::GetCombatPowerByTeamId(IdTeam idTeam) const {
    if (idTeam == IdTeam::Player) return totalPlayerCp;
    if (idTeam == IdTeam::Enemy) return totalEnemyCp;
    throw std::out_of_range("idTeam");
}

// The listener is entered once for each trigger type it lists and is not owned, so it must call
// UnRegisterPassive before it goes. Registering twice makes it hear each event twice.
void CoreManager::RegisterPassive(IRegisterPassive* iRegister) {
    for (const PassiveSkillType type : iRegister->ListEventTrigger())
        eventTriggerPassive[static_cast<int>(type)].push_back(iRegister);
}

// Takes out one entry per trigger type, and drops a type's list once it is empty. ListEventTrigger
// must still give the types it gave at registration, or entries stay behind.
void CoreManager::UnRegisterPassive(IRegisterPassive* iRegister) {
    for (const PassiveSkillType type : iRegister->ListEventTrigger()) {
        auto* list = eventTriggerPassive.Find(static_cast<int>(type));
        if (!list) continue;
        const auto found = std::find(list->begin(), list->end(), iRegister);
        if (found != list->end()) list->erase(found);
        if (list->empty()) eventTriggerPassive.Erase(static_cast<int>(type));
    }
}

void CoreManager::ActiveTriggerPassive(const EventTriggerPassiveSkill& eventBase) {
    const auto* list = eventTriggerPassive.Find(static_cast<int>(eventBase.PassiveType));
    if (!list) return;
    // Walks a copy, because a listener may register or unregister from within OnCheckPassive and
    // change the list. One taken off during the round is still called, so it must live until the
    // round ends.
    const std::vector<IRegisterPassive*> copy = *list;
    for (IRegisterPassive* listener : copy) listener->OnCheckPassive(eventBase);
}

void CoreManager::ResetDataCurrentCharacters(bool haveResetReport) {
    for (const auto& entry : currentCharacters) entry.second->ResetData(haveResetReport);
}

void CoreManager::RequestPlaySkill(const std::string& id) {
    if (socketBattleHandler) socketBattleHandler->SendPlaySkill(id);
}

void CoreManager::ShowPlayerSkillWhenBattleBoss(bool isShow) {
    std::vector<std::string> ids;
    for (const auto& entry : currentCharacters) {
        if (entry.second->MyTeam.TeamId == IdTeam::Player) ids.push_back(entry.first);
    }
    viewManager->ShowPlayerSkillWhenBattleBoss(ids, isShow);
}

// ---- Cancellation protocol ---------------------------------------------------------------------

void CoreManager::CancelBattle() {
    ShowPlayerSkillWhenBattleBoss(false);
    if (cancellationBattle) cancellationBattle->Cancel();
}

// Returns at once when no run is active; otherwise it waits until the run has reported through
// CompleteCancelllationBattle.
Engine::Task<> CoreManager::CancelBattleCompleteTask() {
    if (!cancellationBattle) co_return;
    CancelBattle();
    co_await Engine::WaitUntil([this] { return isCancelBattleComplete; });
}

// Call this after the previous run has reported, as it replaces that run's source and clears the
// flag its canceller waits on. The fresh id tells a late report of an old run from one of the new
// run.
BattleRunToken CoreManager::StartNewCancelationTokenBattle() {
    cancellationBattle = std::make_unique<Engine::CancellationSource>();
    isCancelBattleComplete = false;
    currentRunId = ++nextRunId;
    return {cancellationBattle->Token(), currentRunId};
}

void CoreManager::CompleteCancelllationBattle(const BattleRunToken& token) {
    // A report from run 4 while run 5 is current is ignored, or it would drop run 5's source. A
    // second report from the same run finds no source and does nothing, so a run may report from
    // more than one place.
    if (!cancellationBattle || token.id != currentRunId) return;
    cancellationBattle.reset();
    isCancelBattleComplete = true;
}

// A caller must hold a BattleStartTurn right after this, as its destructor is what lets the next
// starter in.
Engine::Task<> CoreManager::TakeStartTurn() {
    // Claimed in the check itself, so that of two starters resumed in one frame only one goes on.
    co_await Engine::WaitUntil([this] {
        if (startInProgress) return false;
        startInProgress = true;
        return true;
    });
}

BattleStartTurn::~BattleStartTurn() {
    core.startInProgress = false;
}

// ---- Idle battle -------------------------------------------------------------------------------

std::vector<std::string> CoreManager::MainFormation() const {
    const User* save = BattleData::TrySave();
    if (!save || !save->formationHeroes) return {};
    return save->formationHeroes->mainFormation;
}

// True as well without a save or with an empty list, since all_of over no elements is true.
bool CoreManager::IsEmptyFormation() const {
    const auto formation = MainFormation();
    return std::all_of(formation.begin(), formation.end(),
                       [](const std::string& id) { return id.empty(); });
}

// Returns to the idle battle from whatever ran before. isNeedLoadMap also loads the next area's
// environment, and respawnPlayerFomations rebuilds the player team from the saved formation;
// otherwise the characters already there are kept. IsDestroyed is asked again after the long
// waits, because the core may go during each of them.
Engine::Task<> CoreManager::RequestIdleBattle(bool isNeedLoadMap, bool respawnPlayerFomations) {
    // A restart unloads the battle with its scene while a fight's end may still run and ask for
    // the idle battle again: a core that went brings nothing back into a view that is gone.
    if (IsDestroyed()) co_return;
    if (hooks.setSubLoadingState) hooks.setSubLoadingState(true);
    co_await TakeStartTurn();
    const BattleStartTurn turn(*this);
    // A return that fails (bad server data) still ends its set-up: the loading state goes and the
    // lobby, which waits for the first set-up, can still open.
    const auto failSetUp = [this] {
        if (hooks.setSubLoadingState) hooks.setSubLoadingState(false);
        initComplete = true;
    };
    try {
        ClearPassives();
        // The old run must be over before positions and characters change below, as its loop still
        // updates them.
        co_await CancelBattleCompleteTask();
        if (IsDestroyed()) {
            failSetUp();
            co_return;
        }
        viewManager->SetCameraTarget(glm::vec3(0));
        currentBattlePosition = glm::vec3(0);
        ResetPositionPlayer();
        if (respawnPlayerFomations) {
            RemoveAllCharacter();
            User* save = BattleData::TrySave();
            if (save && save->formationHeroes && !save->formationHeroes->mainFormation.empty()) {
                SpawnIdlePlayerCharacter(save->formationHeroes->mainFormation);
            }
        }
        if (isNeedLoadMap) co_await RequestChangeEnvironment(AreaManager::Instance().NextArea());
        if (hooks.setSubLoadingState) hooks.setSubLoadingState(false);
        if (IsDestroyed()) {
            failSetUp();
            co_return;
        }
        // Not awaited, because the start turn is held until this coroutine ends: waiting for the
        // endless loop would keep every later starter out.
        CoreIdleLoop(StartNewCancelationTokenBattle());
    } catch (const Engine::TaskCanceled&) {
        // A cancelled task closes its set-up like a failed one, but the exception goes on to the
        // awaiting caller.
        failSetUp();
        throw;
    } catch (const std::exception& error) {
        Engine::LogError(Engine::LogChannel::Battle, "the return to the idle battle failed: {}",
                         error.what());
        failSetUp();
        co_return;
    }
    initComplete = true;
}

// Each pass of the loop is one wave: clear the old enemies, respawn, refresh the buffs and
// character data, march in, fight.
Engine::Task<> CoreManager::CoreIdleLoop(BattleRunToken token) {
    // Whatever ends this run, it reports: a run that stops without its report would leave every
    // later start waiting for ever.
    try {
        // A change of formation waits for its turn too, and the teardown may come meanwhile.
        if (IsDestroyed()) throw Engine::TaskCanceled("the battle core is gone");
        SetStateBattle(BattleState::IdleLoop);
        SetTimeScaleGamePlay(Global::NormalSpeedGame());
        InitDataView();
        ShowPlayerSkillWhenBattleBoss(false);
        while (stateBattle == BattleState::IdleLoop && !token.IsCancellationRequested()) {
            battleGrid.RemoveAllState();
            RemoveAllEnemyFromCurrentCharacter();
            if (token.IsCancellationRequested()) break;
            if (IsEmptyFormation()) {
                // With nobody to fight, each wave would end as soon as it began, so the run idles
                // here until a change of formation or another battle cancels it.
                co_await Engine::WaitUntil([token] { return token.IsCancellationRequested(); });
                break;
            }
            RespawnCharacter();
            InitDataView();
            UpdateTeamBuff();
            InitDataCharacter();
            co_await TransitionToBattleGrid(token);
            co_await IdleBattle(token);
        }
    } catch (const Engine::TaskCanceled&) {
        // The report comes before the rethrow, so that a starter waiting on this run is released.
        CompleteCancelllationBattle(token);
        throw;
    } catch (const std::exception& error) {
        Engine::LogError(Engine::LogChannel::Battle, "the idle battle stopped: {}", error.what());
    }
    // Reached by a normal end and after a logged error alike; if IdleBattle has already reported,
    // this changes nothing.
    CompleteCancelllationBattle(token);
}

// Marches both teams to their places. The logic takes the final positions and cells at once, while
// the view walks the way there.
Engine::Task<> CoreManager::TransitionToBattleGrid(BattleRunToken token) {
    std::vector<ActionTransitionBattle> records;
    const bool idle = stateBattle == BattleState::IdleLoop;
    for (const auto& entry : currentCharacters) {
        const auto& character = entry.second;
        ActionTransitionBattle record(entry.first);
        if (character->Model.TeamId == IdTeam::Enemy) {
            record.ToTarget = character->Model.Position;
            // Enemies start farther out along z: for a place at z 8 that is z 68 in the idle
            // battle and z 12 in a mode battle. Idle players walk on from where they stand; mode
            // players start 4 units behind.
            record.FromBase = record.ToTarget + glm::vec3(0, 0, idle ? idleMarch : entranceOffset);
        } else {
            record.ToTarget =
                battleGrid.GetFormationPosition(IdTeam::Player, character->Model.SlotIndex);
            record.FromBase =
                character->Model.Position - glm::vec3(0, 0, idle ? 0 : entranceOffset);
        }
        character->ForcePosition(record.ToTarget);
        character->CurrentCell = battleGrid.GetCell(record.ToTarget.x, record.ToTarget.z);
        character->CurrentCell->StateCell = BattleGrid::CellState::Using;
        records.push_back(record);
    }
    // The walk is kept and polled instead of awaited, so that a cancel can end the wait before the
    // walk is done; the view is then told to break the transition off.
    auto walk = viewManager->TransitionToNextBattle(records, currentBattlePosition, !idle);
    co_await Engine::WaitUntil(
        [&walk, token] { return walk.IsDone() || token.IsCancellationRequested(); });
    if (token.IsCancellationRequested()) co_await viewManager->CancelTransitionBattle(records);
}

// Fights one wave frame by frame until a team has no living character or the run is cancelled,
// then cleans up for the next wave.
Engine::Task<> CoreManager::IdleBattle(BattleRunToken token) {
    if (token.IsCancellationRequested()) {
        CompleteCancelllationBattle(token);
        co_return;
    }
    bool waveEnded = false;
    Engine::Loop& loop = Engine::Loop::Current();
    while (!waveEnded && !token.IsCancellationRequested()) {
        // The loop gives milliseconds and the characters take seconds, so a 16 ms frame becomes
        // 0.016.
        const float dt = static_cast<float>(loop.Time().DeltaMs() / 1000.0);
        routines.Advance(dt);
        for (const auto& entry : currentCharacters) entry.second->UpdateIdleBattle(dt);
        const int players = GetTotalCharacterByTeamId(IdTeam::Player);
        const int enemies = GetTotalCharacterByTeamId(IdTeam::Enemy);
        if (players < 1 || enemies < 1) {
            ClearPassives();
            waveEnded = true;
            // Winning needs a living player: when both teams fall in the same frame, the wave
            // counts as lost.
            isPlayerWin = enemies < 1 && players >= 1;
            ++wavesPlayed;
        }
        co_await Engine::NextFrame();
    }
    double pauseMs = wavePauseMs;
    // A cancelled wave stops its living characters and skips both the end animations and the
    // pause, so that whoever waits for the cancel is not held up.
    if (token.IsCancellationRequested()) {
        for (const auto& entry : currentCharacters) {
            if (!entry.second->IsDied()) entry.second->DoCancelBattle();
        }
        pauseMs = 0;
    } else {
        co_await PlayEndAnimations();
    }
    // The reset follows the end animations, which would otherwise play on characters and routines
    // already cleared.
    ResetDataCurrentCharacters(false);
    routines.StopAllCoroutines();
    viewManager->ResetAllKeepProjectile();
    viewManager->ResetAllStatusView();
    SetTimeScaleGamePlay(Global::NormalSpeedGame());
    ShowPlayerSkillWhenBattleBoss(false);
    if (pauseMs > 0) co_await Engine::Delay(pauseMs);
    // The token is asked again, since a cancel may have come during the animations or the pause.
    if (token.IsCancellationRequested()) CompleteCancelllationBattle(token);
}

// Gathers the animations of all living characters into one task, so they play side by side and the
// wait lasts as long as the longest.
Engine::Task<> CoreManager::PlayEndAnimations() const {
    std::vector<Engine::Task<>> animations;
    for (const auto& entry : currentCharacters) {
        if (!entry.second->IsDied()) animations.push_back(entry.second->DoAnimBattleEnd());
    }
    return Engine::WhenAll(std::move(animations));
}

}  // namespace Velkar
