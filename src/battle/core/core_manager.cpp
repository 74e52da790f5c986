#include "battle/core/core_manager.h"

#include <algorithm>
#include <stdexcept>

#include "battle/core/view_manager.h"
#include "battle/logic/character.h"
#include "battle/logic/stat_formulas.h"
#include "battle/model/actions.h"
#include "battle/model/area_manager.h"
#include "battle/model/battle_data.h"
#include "battle/model/config_find.h"
#include "core/progress/progress_utils.h"
#include "engine/log/log.h"
#include "engine/task/loop.h"
#include "engine/task/wait.h"
#include "engine/time/clock.h"
#include "guild/boss/guild_boss_battle_handler.h"
#include "records/core/config_all.h"
#include "records/core/config_tables.h"
#include "records/core/user.h"
#include "records/core/user_sections.h"

namespace Velkar {
namespace {

CoreManager* liveCore = nullptr;
ICoreManager* baseCore = nullptr;

constexpr float idleMarch = 60;       // units the idle battle advances per wave
constexpr float entranceOffset = 4;   // units mode-battle teams step in from
constexpr double wavePauseMs = 1000;  // pause between idle waves, game time
constexpr int enemyIdOffset = 5;
constexpr int bossSlot = 3;
constexpr const char* bossId = "8";
constexpr const char* mainCharacterId = "main00";

IdTeam Other(IdTeam team) {
    return team == IdTeam::Player ? IdTeam::Enemy : IdTeam::Player;
}

}  // namespace

CoreManager::CoreManager(std::shared_ptr<IViewManager> view) : viewManager(std::move(view)) {
    liveCore = this;
    baseCore = this;
}

CoreManager::~CoreManager() {
    if (liveCore == this) liveCore = nullptr;
    if (baseCore == this) baseCore = nullptr;
}

void CoreManager::OnObjectDestroyed() {
    if (liveCore == this) liveCore = nullptr;
    if (cancellationBattle) cancellationBattle->Cancel();
}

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
    if (Engine::Loop* loop = Engine::Loop::TryCurrent()) loop->Time().SetTimeScale(scale);
}

double CoreManager::GameClockSeconds() const {
    const Engine::Loop* loop = Engine::Loop::TryCurrent();
    return loop ? loop->Time().GameTimeMs() / 1000.0 : 0;
}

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
        hooks.subscribeKickSession([weak = std::weak_ptr(Self<CoreManager>())] {
            if (const auto core = weak.lock(); core && !core->IsDestroyed())
                core->OnKickOldSeasonMessage();
        });
    }
    co_await viewManager->InitData();
    RequestIdleBattle(true, true);
}

Engine::Task<> CoreManager::ForceStopGame() {
    co_await CancelBattleCompleteTask();
    co_await viewManager->ForceStopGame();
}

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

void CoreManager::Pause(bool imme) {
    SetTimeScaleGamePlay(0);
    if (socketBattleHandler) socketBattleHandler->SendPauseStatus(true, imme);
}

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

std::vector<std::shared_ptr<Character>> CoreManager::GetListCharacterByTeamId(IdTeam idTeam) const {
    std::vector<std::shared_ptr<Character>> list;
    for (const auto& entry : currentCharacters) {
        const auto& character = entry.second;
        if (!character->IsDied() && character->MyTeam.TeamId == idTeam) list.push_back(character);
    }
    return list;
}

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

void CoreManager::LevelUpBossDungeon(const std::string& idCharacter) {
    if (!BattleStateExtension::IsGuildBossState(stateBattle)) return;
    const auto character = currentCharacters.At(idCharacter);
    if (character->Model.TeamId != IdTeam::Enemy || character->Stat.CurrentHp() >= 1) return;
    const auto& levels = GuildBossBattleHandler::GuildRewardConfig(
        GuildBossBattleHandler::GetBossStatus(stateBattle));
    if (character->Model.Level() == static_cast<int>(levels.size())) return;
    character->Model.SetLevel(character->Model.Level() + 1);
    character->Stat.UpdateStatBoss(character->Model);
    character->Stat.UpdateStatByTeamBuff(EnemyTeamBuffManager.ListBonusStat);
    character->Stat.SetCurrentHp(character->Stat.MaxHp());
}

bool CoreManager::RequestAutoPlaySkill(const std::string& characterId) {
    const auto character = currentCharacters.At(characterId);
    const bool value = character->SetAutoPlaySkill();
    if (hooks.setSlotAutoSkill) hooks.setSlotAutoSkill(character->Model.SlotIndex, value);
    if (value && !character->IsDied() && character->SkillIsReady() && socketBattleHandler) {
        socketBattleHandler->SendPlaySkill(characterId);
    }
    return value;
}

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

void CoreManager::RegisterPassive(IRegisterPassive* iRegister) {
    for (const PassiveSkillType type : iRegister->ListEventTrigger())
        eventTriggerPassive[static_cast<int>(type)].push_back(iRegister);
}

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

Engine::Task<> CoreManager::CancelBattleCompleteTask() {
    if (!cancellationBattle) co_return;
    CancelBattle();
    co_await Engine::WaitUntil([this] { return isCancelBattleComplete; });
}

BattleRunToken CoreManager::StartNewCancelationTokenBattle() {
    cancellationBattle = std::make_unique<Engine::CancellationSource>();
    isCancelBattleComplete = false;
    currentRunId = ++nextRunId;
    return {cancellationBattle->Token(), currentRunId};
}

void CoreManager::CompleteCancelllationBattle(const BattleRunToken& token) {
    if (!cancellationBattle || token.id != currentRunId) return;
    cancellationBattle.reset();
    isCancelBattleComplete = true;
}

// ---- Idle battle -------------------------------------------------------------------------------

std::vector<std::string> CoreManager::MainFormation() const {
    const User* save = BattleData::TrySave();
    if (!save || !save->formationHeroes) return {};
    return save->formationHeroes->mainFormation;
}

bool CoreManager::IsEmptyFormation() const {
    const auto formation = MainFormation();
    return std::all_of(formation.begin(), formation.end(),
                       [](const std::string& id) { return id.empty(); });
}

Engine::Task<> CoreManager::RequestIdleBattle(bool isNeedLoadMap, bool respawnPlayerFomations) {
    if (hooks.setSubLoadingState) hooks.setSubLoadingState(true);
    ClearPassives();
    co_await CancelBattleCompleteTask();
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
    CoreIdleLoop(StartNewCancelationTokenBattle());
    initComplete = true;
}

Engine::Task<> CoreManager::CoreIdleLoop(BattleRunToken token) {
    // Whatever ends this run, it reports: a run that stops without its report would leave every
    // later start waiting for ever.
    try {
        SetStateBattle(BattleState::IdleLoop);
        SetTimeScaleGamePlay(Global::NormalSpeedGame());
        InitDataView();
        ShowPlayerSkillWhenBattleBoss(false);
        while (stateBattle == BattleState::IdleLoop && !token.IsCancellationRequested()) {
            battleGrid.RemoveAllState();
            RemoveAllEnemyFromCurrentCharacter();
            if (token.IsCancellationRequested()) break;
            if (IsEmptyFormation()) {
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
        CompleteCancelllationBattle(token);
        throw;
    } catch (const std::exception& error) {
        Engine::LogError(Engine::LogChannel::Battle, "the idle battle stopped: {}", error.what());
    }
    CompleteCancelllationBattle(token);
}

Engine::Task<> CoreManager::TransitionToBattleGrid(BattleRunToken token) {
    std::vector<ActionTransitionBattle> records;
    const bool idle = stateBattle == BattleState::IdleLoop;
    for (const auto& entry : currentCharacters) {
        const auto& character = entry.second;
        ActionTransitionBattle record(entry.first);
        if (character->Model.TeamId == IdTeam::Enemy) {
            record.ToTarget = character->Model.Position;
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
    auto walk = viewManager->TransitionToNextBattle(records, currentBattlePosition, !idle);
    co_await Engine::WaitUntil(
        [&walk, token] { return walk.IsDone() || token.IsCancellationRequested(); });
    if (token.IsCancellationRequested()) co_await viewManager->CancelTransitionBattle(records);
}

Engine::Task<> CoreManager::IdleBattle(BattleRunToken token) {
    if (token.IsCancellationRequested()) {
        CompleteCancelllationBattle(token);
        co_return;
    }
    bool waveEnded = false;
    Engine::Loop& loop = Engine::Loop::Current();
    while (!waveEnded && !token.IsCancellationRequested()) {
        const float dt = static_cast<float>(loop.Time().DeltaMs() / 1000.0);
        routines.Advance(dt);
        for (const auto& entry : currentCharacters) entry.second->UpdateIdleBattle(dt);
        const int players = GetTotalCharacterByTeamId(IdTeam::Player);
        const int enemies = GetTotalCharacterByTeamId(IdTeam::Enemy);
        if (players < 1 || enemies < 1) {
            ClearPassives();
            waveEnded = true;
            isPlayerWin = enemies < 1 && players >= 1;
            ++wavesPlayed;
        }
        co_await Engine::NextFrame();
    }
    double pauseMs = wavePauseMs;
    if (token.IsCancellationRequested()) {
        for (const auto& entry : currentCharacters) {
            if (!entry.second->IsDied()) entry.second->DoCancelBattle();
        }
        pauseMs = 0;
    }
    // The end-of-battle animations complete at once on the logic side.
    ResetDataCurrentCharacters(false);
    routines.StopAllCoroutines();
    viewManager->ResetAllKeepProjectile();
    viewManager->ResetAllStatusView();
    SetTimeScaleGamePlay(Global::NormalSpeedGame());
    ShowPlayerSkillWhenBattleBoss(false);
    if (pauseMs > 0) co_await Engine::Delay(pauseMs);
    if (token.IsCancellationRequested()) CompleteCancelllationBattle(token);
}

// ---- Spawning ----------------------------------------------------------------------------------

CharacterModel CoreManager::ModelFromHero(const std::string& characterId) const {
    const auto row = FindRow(BattleData::Config().FollowerCharacterRef, characterId);
    if (!row) throw std::runtime_error("no hero row \"" + characterId + "\"");
    return CharacterModel(*row);
}

std::shared_ptr<Character> CoreManager::AddNewCharacter(CharacterModel modelChar) {
    if (currentCharacters.Contains(modelChar.IdInGame)) {
        throw std::logic_error("a character \"" + modelChar.IdInGame +
                               "\" is already in the battle");
    }
    auto character = std::make_shared<Character>(std::move(modelChar), *this, *viewManager);
    character->MyTeam.TeamId = character->Model.TeamId;
    character->EnemyTeam.TeamId = Other(character->Model.TeamId);
    character->ForcePosition(
        battleGrid.GetFormationPosition(character->Model.TeamId, character->Model.SlotIndex));
    character->CurrentCell =
        battleGrid.GetCell(character->Model.Position.x, character->Model.Position.z);
    character->CurrentCell->StateCell = BattleGrid::CellState::Using;
    currentCharacters.Set(character->Id(), character);
    return character;
}

std::shared_ptr<Character> CoreManager::AddIdleNewCharacter(CharacterModel modelChar) {
    if (currentCharacters.Contains(modelChar.IdInGame)) {
        throw std::logic_error("a character \"" + modelChar.IdInGame +
                               "\" is already in the battle");
    }
    auto character = std::make_shared<Character>(std::move(modelChar), *this, *viewManager);
    character->ResetData(true);
    character->MyTeam.TeamId = character->Model.TeamId;
    character->EnemyTeam.TeamId = Other(character->Model.TeamId);
    character->ForcePosition(
        battleGrid.GetFormationPosition(character->Model.TeamId, character->Model.SlotIndex));
    character->CurrentCell =
        battleGrid.GetCell(character->Model.Position.x, character->Model.Position.z);
    character->CurrentCell->StateCell = BattleGrid::CellState::Using;
    currentCharacters.Set(character->Id(), character);
    return character;
}

void CoreManager::SpawnIdlePlayerCharacter(std::vector<std::string>& listCharacterCardId) {
    const User* save = BattleData::TrySave();
    const DicCharacterCard* cards =
        save && save->inventory ? &save->inventory->characterCards : nullptr;
    for (std::string& id : listCharacterCardId) {
        if (id != mainCharacterId && (!cards || !cards->Contains(id))) id.clear();
    }
    for (const std::string& id : listCharacterCardId) {
        if (id.empty()) {
            currentPlayerFormation.emplace_back();
        } else if (id == mainCharacterId) {
            auto info = Engine::MakeRef<CharacterInfo>();
            info->CharacterId = mainCharacterId;
            info->Level = save && save->inventory && save->inventory->mainCharacter
                              ? save->inventory->mainCharacter->level
                              : 1;
            info->Star = Utilities::GetMaxStar();
            currentPlayerFormation.push_back(info);
        } else {
            const auto& card = *cards->At(id);
            auto info = Engine::MakeRef<CharacterInfo>();
            info->CharacterId = card.characterId;
            info->GenId = id;
            info->Level = card.level;
            info->Star = card.star;
            currentPlayerFormation.push_back(info);
        }
    }
    for (size_t i = 0; i < currentPlayerFormation.size(); ++i) {
        const auto& info = currentPlayerFormation[i];
        if (!info) continue;
        CharacterModel model = ModelFromHero(info->CharacterId);
        model.SlotIndex = static_cast<int>(i);
        model.TeamId = IdTeam::Player;
        model.IdInGame = std::to_string(i);
        model.IsBoss = false;
        model.SetLevel(info->Level);
        model.ScaleCharacter = info->ScaleBoss;
        model.Star = info->Star;
        AddIdleNewCharacter(std::move(model));
    }
}

void CoreManager::SpawnPlayerCharacter(const CharacterInfoList& characterCardInfos) {
    for (const auto& element : characterCardInfos) {
        if (!element) {
            currentPlayerFormation.emplace_back();
            continue;
        }
        const auto row = FindRow(BattleData::Config().FollowerCharacterRef, element->CharacterId);
        if (!row) throw std::runtime_error("no hero row \"" + element->CharacterId + "\"");
        auto info = Engine::MakeRef<CharacterInfo>();
        info->CharacterId = row->followerId;
        info->Level = element->Level;
        info->Star = element->Star;
        info->ScaleBoss = element->ScaleBoss;
        currentPlayerFormation.push_back(info);
    }
    for (size_t i = 0; i < currentPlayerFormation.size(); ++i) {
        const auto& info = currentPlayerFormation[i];
        if (!info) continue;
        CharacterModel model = ModelFromHero(info->CharacterId);
        model.IdInGame = std::to_string(i);
        model.TeamId = IdTeam::Player;
        model.ScaleCharacter = info->ScaleBoss;
        model.SlotIndex = static_cast<int>(i);
        model.Star = info->Star;
        model.SetLevel(info->Level);
        AddNewCharacter(std::move(model));
    }
}

void CoreManager::SpawnCharacter(IdTeam idTeam, const std::string& formation,
                                 CharacterInfoList& currentFormation) {
    currentFormation = ParseStringToListCharacter(formation);
    for (size_t i = 0; i < currentFormation.size(); ++i) {
        const auto& info = currentFormation[i];
        if (!info || info->CharacterId.empty()) continue;
        CharacterModel model = ModelFromHero(info->CharacterId);
        model.TeamId = idTeam;
        model.SlotIndex = static_cast<int>(i);
        model.IdInGame = std::to_string(idTeam == IdTeam::Player ? i : i + enemyIdOffset);
        model.SetLevel(info->Level);
        model.ScaleCharacter = info->ScaleBoss;
        model.Star = info->Star;
        AddNewCharacter(std::move(model));
    }
}

void CoreManager::SpawnEnemyIdleCharacter(const CharacterInfoList& list) {
    for (size_t i = 0; i < list.size(); ++i) {
        const auto& info = list[i];
        if (!info) continue;
        CharacterModel model = ModelFromHero(info->CharacterId);
        model.TeamId = IdTeam::Enemy;
        model.IsBoss = false;
        model.SlotIndex = static_cast<int>(i);
        model.IdInGame = std::to_string(i + enemyIdOffset);
        model.SetLevel(info->Level);
        model.ScaleCharacter = info->ScaleBoss;
        model.Star = info->Star;
        AddIdleNewCharacter(std::move(model));
    }
}

void CoreManager::SpawnEnemyCharacter(const CharacterInfoList& list) {
    const ConfigAll& config = BattleData::Config();
    for (size_t i = 0; i < list.size(); ++i) {
        const auto& info = list[i];
        if (!info) continue;
        std::optional<CharacterModel> model;
        if (const auto boss = FindRow(config.DungeonBossConfigRef, info->CharacterId)) {
            model.emplace(*boss);
            model->IsBoss = true;
        } else if (const auto hero = FindRow(config.FollowerCharacterRef, info->CharacterId)) {
            model.emplace(*hero);
            model->IdInConfig = info->CharacterId;
        } else {
            continue;
        }
        model->TeamId = IdTeam::Enemy;
        model->SetLevel(info->Level);
        model->IdInGame = std::to_string(i + enemyIdOffset);
        model->Star = info->Star;
        model->SlotIndex = static_cast<int>(i);
        model->ScaleCharacter = info->ScaleBoss;
        AddNewCharacter(std::move(*model));
    }
}

void CoreManager::SpawnDungeonBossCharacter(const std::string& dungeonBossId) {
    const auto row = FindRow(BattleData::Config().DungeonBossConfigRef, dungeonBossId);
    if (!row) throw std::runtime_error("no guild boss row \"" + dungeonBossId + "\"");
    CharacterModel model(*row);
    model.TeamId = IdTeam::Enemy;
    model.SlotIndex = bossSlot;
    model.IsBoss = true;
    model.IdInGame = bossId;
    model.SetLevel(1);
    AddIdleNewCharacter(std::move(model));
}

void CoreManager::RemoveCharacter(const std::string& index) {
    const auto character = currentCharacters.At(index);
    if (character->CurrentCell) character->CurrentCell->StateCell = BattleGrid::CellState::Free;
    currentCharacters.Erase(index);
}

void CoreManager::RemoveAllEnemyFromCurrentCharacter() {
    std::vector<std::string> ids;
    for (const auto& entry : currentCharacters) {
        if (entry.second->Model.TeamId == IdTeam::Enemy) ids.push_back(entry.first);
    }
    for (const std::string& id : ids) {
        currentCharacters.At(id)->ResetData(true);
        currentCharacters.Erase(id);
    }
    if (!ids.empty()) viewManager->RemoveCharacter(ids);
}

void CoreManager::RemoveAllCharacter() {
    currentBattlePosition = viewManager->CameraTarget();
    battleGrid.RemoveAllState();
    battleGrid.SetNewBasePosition(currentBattlePosition.z);
    std::vector<std::string> ids;
    for (const auto& entry : currentCharacters) {
        entry.second->ResetData(true);
        ids.push_back(entry.first);
    }
    currentPlayerFormation.clear();
    currentEnemyFormation.clear();
    if (!ids.empty()) viewManager->RemoveCharacter(ids);
    currentCharacters.Clear();
}

void CoreManager::RespawnCharacter() {
    currentBattlePosition.z += idleMarch;
    battleGrid.SetNewBasePosition(currentBattlePosition.z);
    SpawnEnemyIdleCharacter(AreaManager::Instance().SpawnIdleEnemyCurrentStage());
    ResetDataCurrentCharacters(true);
}

void CoreManager::ReviveAll(IdTeam idTeam) {
    for (const auto& entry : currentCharacters) {
        if (entry.second->Model.TeamId == idTeam) entry.second->Revive();
    }
}

void CoreManager::InitDataView() {
    std::vector<const CharacterModel*> models;
    for (const auto& entry : currentCharacters) models.push_back(&entry.second->Model);
    viewManager->SpawnCharacter(models);
}

void CoreManager::UpdateTeamBuff() {
    std::vector<RaceCharacterType> players, enemies;
    for (const auto& entry : currentCharacters) {
        (entry.second->Model.TeamId == IdTeam::Player ? players : enemies)
            .push_back(entry.second->Model.Race);
    }
    PlayerTeamBuffManager.CheckTeamBuff(players);
    EnemyTeamBuffManager.CheckTeamBuff(enemies);
}

void CoreManager::InitDataCharacter() {
    if (stateBattle == BattleState::IdleLoop) {
        totalPlayerCp = 0;
        totalEnemyCp = 0;
        for (const auto& entry : currentCharacters) {
            const auto& character = entry.second;
            const bool enemy = character->Model.TeamId == IdTeam::Enemy;
            if (enemy) {
                character->InitData(EnemyTeamBuffManager.ListBonusStat, false);
            } else {
                const bool autoSkill =
                    hooks.getSlotAutoSkill && hooks.getSlotAutoSkill(character->Model.SlotIndex);
                character->InitData(PlayerTeamBuffManager.ListBonusStat, autoSkill);
            }
            const std::int64_t power =
                StatFormulas::FormalCombatPower(static_cast<float>(character->Stat.Attack()),
                                                static_cast<float>(character->Stat.MaxHp()),
                                                static_cast<float>(character->Stat.Defence()));
            (enemy ? totalEnemyCp : totalPlayerCp) += power;
        }
        return;
    }
    const bool alwaysAuto = stateBattle == BattleState::Pvp ||
                            stateBattle == BattleState::PrizeHunt ||
                            stateBattle == BattleState::TokensHunter;
    const bool tutorialHoldsSkills = hooks.tutorialCurrentPart && hooks.tutorialCurrentPart() == 2;
    for (const auto& entry : currentCharacters) {
        const auto& character = entry.second;
        if (character->Model.TeamId == IdTeam::Enemy || alwaysAuto) {
            character->SetAutoPlay(true);
        } else {
            const bool stored =
                hooks.getSlotAutoSkill && hooks.getSlotAutoSkill(character->Model.SlotIndex);
            character->SetAutoPlay(stored && !tutorialHoldsSkills);
        }
    }
}

void CoreManager::ResetPositionPlayer() {
    int melee = 0, ranged = 0;
    for (const auto& entry : currentCharacters) {
        if (entry.second->MyTeam.TeamId != IdTeam::Player) continue;
        (entry.second->Model.IsMeleeCharacter() ? melee : ranged)++;
    }
    const auto meleeRow = battleGrid.GetFormationPosition(IdTeam::Player, true, melee);
    const auto rangedRow = battleGrid.GetFormationPosition(IdTeam::Player, false, ranged);
    size_t nextMelee = 0, nextRanged = 0;
    for (const auto& entry : currentCharacters) {
        const auto& character = entry.second;
        if (character->MyTeam.TeamId != IdTeam::Player) continue;
        const glm::vec3 position = character->Model.IsMeleeCharacter() ? meleeRow.at(nextMelee++)
                                                                       : rangedRow.at(nextRanged++);
        character->ForcePosition(position - glm::vec3(0, 0, entranceOffset));
        character->ResetData(true);
    }
}

Engine::Task<> CoreManager::ChangeFormation() {
    isChangingFormation = true;
    co_await CancelBattleCompleteTask();
    RemoveAllCharacter();
    if (User* save = BattleData::TrySave(); save && save->formationHeroes) {
        SpawnIdlePlayerCharacter(save->formationHeroes->mainFormation);
    }
    CoreIdleLoop(StartNewCancelationTokenBattle());
    isChangingFormation = false;
}

void CoreManager::ChangeStage(int area) {
    AreaManager::Instance().RefreshData();
    ChangeFormation();
    viewManager->ChangeEnvironment(area);
}

Engine::Task<> CoreManager::RequestChangeFormationPlayer() {
    if (isChangingFormation) co_return;
    ClearPassives();
    if (stateBattle != BattleState::IdleLoop) {
        viewManager->SetCameraTarget(glm::vec3(0));
        currentBattlePosition = glm::vec3(0);
        co_await RequestChangeEnvironment(AreaManager::Instance().NextArea());
    }
    co_await ChangeFormation();
    co_await Engine::WaitUntil([this] { return !isChangingFormation; });
}

Engine::Task<> CoreManager::RequestChangeEnvironment(int area) {
    co_await viewManager->ChangeEnvironment(area);
}

// ---- Lobby -------------------------------------------------------------------------------------

Engine::Task<> CoreManager::PrepareForLobby(BattleState state, int inviromentId) {
    if (hooks.setSubLoadingState) hooks.setSubLoadingState(true);
    co_await Engine::WaitUntil([this] { return initComplete; });
    SetStateBattle(state);
    co_await CancelBattleCompleteTask();
    SetTimeScaleGamePlay(Global::NormalSpeedGame());
    RemoveAllCharacter();
    currentBattlePosition = glm::vec3(0);
    battleGrid.SetMode(BattleGrid::ModeFormation::Near);
    battleGrid.SetNewBasePosition(0);
    viewManager->SetCameraTarget(glm::vec3(0));
    co_await viewManager->ChangeEnvironment(inviromentId);
    // The lobby's still view comes once the scenery stands (its chain starts at the origin).
    viewManager->ShowLobbyCamera();
    if (hooks.setSubLoadingState) hooks.setSubLoadingState(false);
}

void CoreManager::ShowLobbyBattle(const CharacterInfoList& players,
                                  const CharacterInfoList& enemies) {
    SpawnPlayerCharacter(players);
    SpawnEnemyCharacter(enemies);
    InitDataView();
    std::vector<std::string> enemyIds;
    for (const auto& entry : currentCharacters) {
        if (entry.second->Model.TeamId == IdTeam::Enemy) enemyIds.push_back(entry.first);
    }
    viewManager->ShowCharacters(enemyIds, false);
}

Engine::Task<> CoreManager::TransitionToLobbyBattle() {
    std::vector<ActionTransitionBattle> records;
    for (const auto& entry : currentCharacters) {
        const auto& character = entry.second;
        if (character->MyTeam.TeamId != IdTeam::Player) continue;
        ActionTransitionBattle record(entry.first);
        record.ToTarget =
            battleGrid.GetFormationPosition(IdTeam::Player, character->Model.SlotIndex);
        record.FromBase = character->Model.Position - glm::vec3(0, 0, entranceOffset);
        records.push_back(record);
    }
    co_await viewManager->TransitionToLobbyBattle(records);
}

Engine::Task<> CoreManager::ShowMeteor(IdTeam team) {
    int count = 0;
    glm::vec3 sum(0);
    for (const auto& entry : currentCharacters) {
        if (entry.second->Model.TeamId != team) continue;
        ++count;
        sum += entry.second->Model.Position;
    }
    if (count == 0) {
        Engine::LogDebug(Engine::LogChannel::Battle, "No have Enemies");
        co_return;
    }
    co_await viewManager->FallingMeteor(count, sum / static_cast<float>(count));
}

void CoreManager::ShowLobbyAfterMeteor() {
    viewManager->ShowLobbyCharacters();
}

void CoreManager::AddLobbyPlayerCharacter(int index, const CharacterInfo& info) {
    CharacterModel model = ModelFromHero(info.CharacterId);
    model.IdInGame = std::to_string(index);
    model.TeamId = IdTeam::Player;
    model.ScaleCharacter = info.ScaleBoss;
    model.SlotIndex = index;
    model.Star = info.Star;
    model.SetLevel(info.Level);
    if (static_cast<size_t>(index) >= currentPlayerFormation.size())
        currentPlayerFormation.resize(static_cast<size_t>(index) + 1);
    currentPlayerFormation[static_cast<size_t>(index)] = Engine::MakeRef<CharacterInfo>(info);
    const auto character = AddNewCharacter(std::move(model));
    viewManager->SpawnCharacter({&character->Model});
    viewManager->ShowLobbyCharacters();
}

bool CoreManager::MoveLobbyCharacter(int index, glm::vec3 newPosition) {
    const auto character = TryGetCharacterById(std::to_string(index));
    if (!character) {
        Engine::LogDebug(Engine::LogChannel::Battle, "Cant Move ??? {}", index);
        return false;
    }
    character->Model.Position = newPosition;
    viewManager->ForcePosition(character->Id(), newPosition);
    return true;
}

bool CoreManager::PutBackLobbyCharacter(int index) {
    const auto character = TryGetCharacterById(std::to_string(index));
    if (!character) {
        Engine::LogDebug(Engine::LogChannel::Battle, "Cant Move ???");
        return false;
    }
    character->Model.Position = battleGrid.GetFormationPosition(IdTeam::Player, index);
    viewManager->ForcePosition(character->Id(), character->Model.Position);
    return true;
}

bool CoreManager::RemoveLobbyPlayerCharacter(int index) {
    const std::string id = std::to_string(index);
    if (!TryGetCharacterById(id)) {
        Engine::LogDebug(Engine::LogChannel::Battle, "Cant remove from an empty slot {}", id);
        return false;
    }
    RemoveCharacter(id);
    viewManager->RemoveCharacter({id});
    return true;
}

bool CoreManager::SwapLobbyCharacter(int beginIndex, int endIndex) {
    const std::string b = std::to_string(beginIndex);
    const std::string e = std::to_string(endIndex);
    const auto begin = TryGetCharacterById(b);
    if (!begin) {
        Engine::LogDebug(Engine::LogChannel::Battle, "Cant swap from an empty slot {}", b);
        return false;
    }
    std::optional<CharacterModel> endModel;
    if (const auto end = TryGetCharacterById(e)) {
        endModel = end->Model;
        currentCharacters.Erase(e);
        viewManager->RemoveCharacter({e});
    }
    CharacterModel moved = begin->Model;
    currentCharacters.Erase(b);
    viewManager->RemoveCharacter({b});
    moved.IdInGame = e;
    moved.SlotIndex = endIndex;
    const auto placed = AddNewCharacter(std::move(moved));
    viewManager->SpawnCharacter({&placed->Model});
    if (endModel) {
        endModel->IdInGame = b;
        endModel->SlotIndex = beginIndex;
        const auto back = AddNewCharacter(std::move(*endModel));
        viewManager->SpawnCharacter({&back->Model});
    }
    viewManager->ShowLobbyCharacters();
    return true;
}

// ---- Socket glue -------------------------------------------------------------------------------

void CoreManager::ResetSocket(bool isQuit) {
    if (!socketBattleHandler) return;
    const auto handler = std::move(socketBattleHandler);
    socketBattleHandler.reset();
    handler->Dispose(isQuit);
}

bool CoreManager::isControling(const IBattleSocket* server) const {
    return server && server == socketBattleHandler.get();
}

void CoreManager::InitBattleSK(std::vector<std::string> playersBuff,
                               std::vector<std::string> enemiesBuff, std::int64_t playerCp,
                               std::int64_t enemyCp) {
    PlayerTeamBuffManager.ForceUpdateTeamBuff(playersBuff);
    EnemyTeamBuffManager.ForceUpdateTeamBuff(enemiesBuff);
    totalPlayerCp = playerCp;
    totalEnemyCp = enemyCp;
}

Engine::Task<> CoreManager::ScaleTimeSKAfterFrame(float timeScale) {
    co_await Engine::NextFrame();
    ScaleTimeSK(timeScale);
}

void CoreManager::ScaleTimeSK(float timeScale) {
    if (isMatching) gameBattleObsever.BroadcastEvent(ChangeTimeScaleEvent(timeScale));
}

void CoreManager::SendTimeScale(float target) {
    if (socketBattleHandler) socketBattleHandler->SendScaleTime(target);
}

void CoreManager::EndGameSK(bool playerWin) {
    isGameEndedFormServer = true;
    isPlayerWin = playerWin;
}

void CoreManager::SyncTime(float timeBattleRemain,
                           const Engine::OrderedMap<std::string, float>& timeSkillRemain) {
    if (!isMatching) return;
    if (hooks.syncTimeBattle) hooks.syncTimeBattle(timeBattleRemain);
    for (const auto& entry : timeSkillRemain) {
        if (const auto character = TryGetCharacterById(entry.first))
            character->SyncCoodown(entry.second);
    }
}

std::shared_ptr<Character> CoreManager::TryGetCharacterById(const std::string& id) const {
    const auto* found = currentCharacters.Find(id);
    return found ? *found : nullptr;
}

void CoreManager::DoActionSKAsync(const ActionBase& action) {
    try {
        const auto character = TryGetCharacterById(action.CharacterActionId);
        switch (action.CharacterAction) {
            case ActionCharacter::MoveToPosition: {
                if (!character) return;
                ActionMoveTo moved = dynamic_cast<const ActionMoveTo&>(action);
                moved.TargetMove += currentBattlePosition;
                character->SetCurrentPosition(moved);
                return;
            }
            case ActionCharacter::PlaySkill: {
                if (!character) return;
                const auto& skill = dynamic_cast<const ActionPlaySkill&>(action);
                if (skill.ability == AbilityType::Active)
                    character->ResetCooldownSkill(skill.cooldown);
                viewManager->DoAction(action);
                return;
            }
            case ActionCharacter::Die:
                if (!character) return;
                character->Die();
                viewManager->DoAction(action);
                return;
            case ActionCharacter::UpdateCooldownSkill:
                if (character) {
                    character->SetCooldownSkill(
                        dynamic_cast<const ActionUpdateCooldownSkill&>(action).cooldown);
                }
                return;
            case ActionCharacter::ActiveInstanceSkill:
                viewManager->DoAction(action);
                return;
            case ActionCharacter::DropReward:
                if (!character) return;
                if (hooks.dropReward) hooks.dropReward(action);
                return;
            default:
                if (character) viewManager->DoAction(action);
                return;
        }
    } catch (const std::exception& error) {
        Engine::LogWarning(Engine::LogChannel::Battle, "a battle action failed: {}", error.what());
    }
}

// ---- Analytics texts ---------------------------------------------------------------------------

std::string CoreManager::LogFormation(const CharacterInfoList& formation) {
    std::string text;
    for (const auto& info : formation) {
        if (!info) continue;
        text += info->CharacterId + "-" + std::to_string(info->Level) + "-" +
                std::to_string(info->Star) + ";";
    }
    return text;
}

std::string CoreManager::LogFormationEquipment(const CharacterInfoList& formation) {
    std::string text;
    for (const auto& info : formation) {
        if (!info) continue;
        text += info->CharacterId;
        for (const EquipmentInfo& piece : info->Equipments) {
            text += piece.equipmentId + "-" + std::to_string(piece.level) + "-";
        }
        text += ";";
    }
    return text;
}

}  // namespace Velkar
