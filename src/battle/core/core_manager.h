// The battle core service: it owns the battle's state (its kind, the character table, the grid,
// both teams' buffs and power, the formations, the battle event bus, the socket handler of a mode
// battle) and runs one battle at a time: the endless idle battle behind the home screen, or a
// mode battle that the streamed and replayed loops drive through the seams below.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "battle/core/icore_manager.h"
#include "battle/grid/battle_grid.h"
#include "battle/logic/game_battle_observer.h"
#include "battle/logic/team_buff_manager.h"
#include "engine/object/object.h"
#include "engine/object/signal.h"
#include "engine/task/cancellation.h"
#include "engine/task/task.h"
#include "services/battle_model/character_info.h"

namespace Velkar {

class IViewManager;
class CharacterModel;
struct ActionBase;

// The token of one battle run; a run reports its stop with it, and a report carrying the token of
// an older run changes nothing.
struct BattleRunToken {
    Engine::CancellationToken token;
    std::uint64_t id = 0;
    bool IsCancellationRequested() const { return token.IsCanceled(); }
};

// The socket handler of a mode battle, as the core talks to it.
class IBattleSocket {
public:
    virtual ~IBattleSocket() = default;
    virtual void SendPlaySkill(const std::string& characterId) = 0;
    virtual void SendScaleTime(float target) = 0;
    virtual void SendPauseStatus(bool isPause, bool imme) = 0;
    // Sends the quit message when the battle is still matched, then closes.
    virtual void Dispose(bool isQuit) = 0;
};

// Services of other parts of the game that the core calls; app/ binds them, tests set what they
// look at. An unbound hook does nothing (or answers false / 0).
struct BattleCoreHooks {
    std::function<void(bool)> setSubLoadingState;
    std::function<bool()> isPausePopupShown;
    std::function<Engine::Task<>(BattleState)> showPopupPause;
    std::function<bool()> isDisablePauseBattle;
    std::function<bool()> isDoubleSpeed;
    std::function<bool(int)> getSlotAutoSkill;
    std::function<void(int, bool)> setSlotAutoSkill;
    std::function<int()> tutorialCurrentPart;
    std::function<void(float)> syncTimeBattle;
    std::function<void(const ActionBase&)> dropReward;
    // The account was opened on another device: clear the session and show the error box.
    std::function<void()> kickSession;
    // Hands the realtime channel's "KickSession" notice to the given call.
    std::function<void(std::function<void()>)> subscribeKickSession;
    // The current stage of the tower or challenge battle (GetCurrentStageBattle).
    std::function<int(BattleState)> currentModeStage;
};

class CoreManager;

// Holds the core's start turn (CoreManager::TakeStartTurn) and hands it on when it goes, on every
// way out of the starter that took it.
class BattleStartTurn {
public:
    explicit BattleStartTurn(CoreManager& core) : core(core) {}
    BattleStartTurn(const BattleStartTurn&) = delete;
    BattleStartTurn& operator=(const BattleStartTurn&) = delete;
    ~BattleStartTurn();

private:
    CoreManager& core;
};

class CoreManager : public Engine::Object, public ICoreManager {
public:
    explicit CoreManager(std::shared_ptr<IViewManager> viewManager);
    ~CoreManager() override;

    // The live core; throws std::logic_error when there is none.
    static CoreManager& Instance();
    static CoreManager* TryInstance();
    static ICoreManager* BaseInstance();

    BattleCoreHooks hooks;

    // One-time set-up; starts the idle battle with scenery and a fresh formation.
    Engine::Task<> Init();
    Engine::Task<> ForceStopGame();
    void OnApplicationFocus(bool hasFocus);
    void Pause(bool imme);
    void Resume(bool imme);
    Engine::Task<> ShowPopupPause();
    void OnApplicationQuit();
    void OnKickOldSeasonMessage();

    // ---- ICoreManager ----
    BattleState CurrentBattleState() const override { return stateBattle; }
    int GetCurrentStageBattle() const override;
    std::vector<std::shared_ptr<Character>> GetRandomCharacterByTeamId(
        IdTeam idTeam, int amount, const std::string& characterContainId) override;
    int GetTotalAllianceDeadByTeamId(IdTeam teamId) const override;
    const CharacterTable& GetCurrentCharacters() const override { return currentCharacters; }
    void LevelUpBossDungeon(const std::string& idCharacter) override;
    BattleGrid& GetBattleGrid() override { return battleGrid; }
    std::vector<std::shared_ptr<Character>> GetListCharacterByTeamId(IdTeam idTeam) const override;
    void ChangeTargetAllTeamToCharId(IdTeam teamTarget,
                                     const std::shared_ptr<Character>& target) override;
    void ResetTargetAllTeam(IdTeam teamTarget, bool needClearTarget) override;
    int GetTotalCharacterByTeamId(IdTeam idTeam) const override;
    bool RequestAutoPlaySkill(const std::string& characterId) override;
    const std::vector<std::string>& GetListTeamBuffIdByTeamId(IdTeam idTeam) const override;
    void RegisterPassive(IRegisterPassive* iRegister) override;
    void UnRegisterPassive(IRegisterPassive* iRegister) override;
    void ActiveTriggerPassive(const EventTriggerPassiveSkill& eventBase) override;
    std::int64_t GetCombatPowerByTeamId(IdTeam idTeam) const override;
    void ResetDataCurrentCharacters(bool haveResetReport) override;
    void RequestPlaySkill(const std::string& id) override;
    IGameBattleObsever& GetGameBattleObsever() override { return gameBattleObsever; }
    bool InBattle() const override { return isMatching || isTransiting; }
    double GameClockSeconds() const override;
    std::mt19937& Random() override { return random; }
    LogicRoutineService& Routines() override { return routines; }

    // ---- State ----
    void SetStateBattle(BattleState state);
    bool IsSimulationBattle() const;
    bool IsMatching() const { return isMatching; }
    glm::vec3 CurrentBattlePosition() const { return currentBattlePosition; }
    void SetCurrentBattlePosition(glm::vec3 position) { currentBattlePosition = position; }
    TeamBuffManager PlayerTeamBuffManager;
    TeamBuffManager EnemyTeamBuffManager;
    std::int64_t totalPlayerCp = 0;
    std::int64_t totalEnemyCp = 0;
    CharacterInfoList ListPlayerFormation;
    CharacterInfoList ListEnemyFormation;
    int defEloChange = 0;
    int atkEloChange = 0;
    TowerType towerType = TowerType::All;
    std::string shadowId;
    bool isTransiting = false;
    bool isMatching = false;
    bool isWaitingForRevive = false;
    bool battleIsEnd = false;
    bool isPlayerWin = false;
    bool isGameEndedFormServer = false;
    bool InitComplete() const { return initComplete; }
    bool IsChangingFormation() const { return isChangingFormation; }
    // Forgets every registered passive (each battle starts with an empty registry).
    void ClearPassives() { eventTriggerPassive.Clear(); }
    const CharacterInfoList& CurrentPlayerFormation() const { return currentPlayerFormation; }
    const CharacterInfoList& CurrentEnemyFormation() const { return currentEnemyFormation; }
    CharacterInfoList& MutablePlayerFormation() { return currentPlayerFormation; }
    CharacterInfoList& MutableEnemyFormation() { return currentEnemyFormation; }
    void ReseedRandom(std::uint32_t seed) { random.seed(seed); }
    // Sets the gameplay time scale of the loop (0 pauses the battle).
    static void SetTimeScaleGamePlay(float scale);

    // ---- Cancellation protocol ----
    void CancelBattle();
    Engine::Task<> CancelBattleCompleteTask();
    BattleRunToken StartNewCancelationTokenBattle();
    void CompleteCancelllationBattle(const BattleRunToken& token);
    bool IsCancelBattleComplete() const { return isCancelBattleComplete; }
    bool HasRunningBattle() const { return static_cast<bool>(cancellationBattle); }
    // Battle starts take turns: a starter (the idle return, a formation change, the lobby's
    // preparation, a mode battle's request) waits here until the start before it has handed its
    // run over or given up, and holds the turn with a BattleStartTurn until its own run is
    // started. Two starts that overlapped would both go on past the same report and leave two
    // runs on one table.
    Engine::Task<> TakeStartTurn();
    bool IsStarting() const { return startInProgress; }

    // ---- Idle battle ----
    Engine::Task<> RequestIdleBattle(bool isNeedLoadMap, bool respawnPlayerFomations);
    Engine::Task<> CoreIdleLoop(BattleRunToken token);
    Engine::Task<> TransitionToBattleGrid(BattleRunToken token);
    Engine::Task<> IdleBattle(BattleRunToken token);
    // Every living character's end-of-battle animation; ends when all of them have.
    Engine::Task<> PlayEndAnimations() const;
    // Waves played since the core started (for the benchmarks and the journeys).
    std::uint64_t WavesPlayed() const { return wavesPlayed; }

    // ---- Spawning and formations ----
    // Places a new fighter on its formation cell; an idle wave's fighter also starts from its
    // model's stats and an empty report.
    std::shared_ptr<Character> AddNewCharacter(CharacterModel modelChar, bool idle = false);
    std::shared_ptr<Character> AddIdleNewCharacter(CharacterModel modelChar);
    void SpawnIdlePlayerCharacter(std::vector<std::string>& listCharacterCardId);
    void SpawnPlayerCharacter(const CharacterInfoList& characterCardInfos);
    void SpawnCharacter(IdTeam idTeam, const std::string& formation,
                        CharacterInfoList& currentFormation);
    void SpawnEnemyIdleCharacter(const CharacterInfoList& listCharacterModelId);
    void SpawnEnemyCharacter(const CharacterInfoList& listCharacterIds);
    void SpawnDungeonBossCharacter(const std::string& dungeonBossId);
    void RemoveCharacter(const std::string& index);
    void RemoveAllEnemyFromCurrentCharacter();
    void RemoveAllCharacter();
    void RespawnCharacter();
    void ReviveAll(IdTeam idTeam);
    void InitDataView();
    void UpdateTeamBuff();
    void InitDataCharacter();
    void ResetPositionPlayer();
    Engine::Task<> ChangeFormation();
    void ChangeStage(int area);
    Engine::Task<> RequestChangeFormationPlayer();
    Engine::Task<> RequestChangeEnvironment(int area);
    void ShowPlayerSkillWhenBattleBoss(bool isShow);

    // ---- Lobby ----
    Engine::Task<> PrepareForLobby(BattleState state, int inviromentId);
    void ShowLobbyBattle(const CharacterInfoList& players, const CharacterInfoList& enemies);
    Engine::Task<> TransitionToLobbyBattle();
    Engine::Task<> ShowMeteor(IdTeam team);
    void ShowLobbyAfterMeteor();
    void AddLobbyPlayerCharacter(int index, const CharacterInfo& characterCardInfo);
    bool MoveLobbyCharacter(int index, glm::vec3 newPosition);
    bool PutBackLobbyCharacter(int index);
    bool RemoveLobbyPlayerCharacter(int index);
    bool SwapLobbyCharacter(int beginIndex, int endIndex);

    // ---- Socket glue for mode battles ----
    void SetSocketHandler(std::shared_ptr<IBattleSocket> handler) {
        socketBattleHandler = std::move(handler);
    }
    void ResetSocket(bool isQuit);
    bool isControling(const IBattleSocket* server) const;
    // The streamed battle's start: both sides' buffs (ids and bonuses) and powers replace
    // whatever the idle battle left.
    void InitBattleSK(TeamBuffManager playersBuff, TeamBuffManager enemiesBuff,
                      std::int64_t playerCp, std::int64_t enemyCp);
    Engine::Task<> ScaleTimeSKAfterFrame(float timeScale);
    void ScaleTimeSK(float timeScale);
    void SendTimeScale(float target);
    void EndGameSK(bool playerWin);
    void SyncTime(float timeBattleRemain,
                  const Engine::OrderedMap<std::string, float>& timeSkillRemain);
    // Applies one server action before the view plays it; an error is logged and swallowed.
    void DoActionSKAsync(const ActionBase& action);
    std::shared_ptr<Character> TryGetCharacterById(const std::string& id) const;
    IViewManager& View() { return *viewManager; }

    // ---- Analytics texts ----
    static std::string LogFormation(const CharacterInfoList& formation);
    static std::string LogFormationEquipment(const CharacterInfoList& formation);

protected:
    void OnObjectDestroyed() override;

private:
    friend class BattleStartTurn;
    // Places only the slots the grid has; a longer formation (a newer or a hostile server) loses
    // the rest, with a log line, instead of the battle.
    static bool OnGrid(size_t slot, IdTeam team);

    std::vector<std::string> MainFormation() const;
    bool IsEmptyFormation() const;
    CharacterModel ModelFromHero(const std::string& characterId) const;

    std::shared_ptr<IViewManager> viewManager;
    CharacterTable currentCharacters;
    BattleState stateBattle = BattleState::IdleLoop;
    glm::vec3 currentBattlePosition{0};
    std::unique_ptr<Engine::CancellationSource> cancellationBattle;
    std::uint64_t currentRunId = 0;
    std::uint64_t nextRunId = 0;
    bool isCancelBattleComplete = false;
    bool isChangingFormation = false;
    BattleGrid battleGrid;
    GameBattleObsever gameBattleObsever;
    CharacterInfoList currentPlayerFormation;
    CharacterInfoList currentEnemyFormation;
    Engine::OrderedMap<int, std::vector<IRegisterPassive*>> eventTriggerPassive;
    bool initComplete = false;
    std::shared_ptr<IBattleSocket> socketBattleHandler;
    std::mt19937 random{20260101U};
    LogicRoutineService routines;
    std::uint64_t wavesPlayed = 0;
    bool startInProgress = false;
    Engine::Connection focusConnection;
    Engine::Connection quitConnection;
};

}  // namespace Velkar
