// The battle core's lobby, its glue to the battle socket, and the formation texts of its
// analytics.
#include "battle/core/core_manager.h"

#include <algorithm>
#include <stdexcept>

#include "battle/core/core_distances.h"
#include "battle/core/view_manager.h"
#include "battle/logic/character.h"
#include "core/progress/progress_utils.h"
#include "engine/log/log.h"
#include "engine/task/loop.h"
#include "engine/task/wait.h"
#include "engine/time/clock.h"
#include "records/core/config_all.h"
#include "records/core/config_tables.h"
#include "records/core/user.h"
#include "records/core/user_sections.h"
#include "services/battle_model/actions.h"
#include "services/battle_model/area_manager.h"
#include "services/battle_model/battle_data.h"
#include "services/battle_model/config_find.h"
#include "services/battle_model/stat_formulas.h"

namespace Velkar {
namespace {

using CoreDistances::entranceOffset;

}  // namespace

// ---- Lobby -------------------------------------------------------------------------------------

Engine::Task<> CoreManager::PrepareForLobby(BattleState state, int inviromentId) {
    if (hooks.setSubLoadingState) hooks.setSubLoadingState(true);
    // The first set-up must finish before the turn is claimed: RequestIdleBattle needs that same
    // turn before it can set initComplete, so taking it first could leave both waiting for ever. A
    // set-up that failed sets the flag too.
    co_await Engine::WaitUntil([this] { return initComplete; });
    co_await TakeStartTurn();
    // Gives the turn back when this coroutine ends, also when it ends by an exception.
    const BattleStartTurn turn(*this);
    SetStateBattle(state);
    // The old run must have reported its end before its characters are removed below, since its
    // loop still walks them.
    co_await CancelBattleCompleteTask();
    SetTimeScaleGamePlay(Global::NormalSpeedGame());
    RemoveAllCharacter();
    // Battle position, grid and camera return to the origin together, so that formation places and
    // the view agree.
    currentBattlePosition = glm::vec3(0);
    battleGrid.SetMode(BattleGrid::ModeFormation::Near);
    battleGrid.SetNewBasePosition(0);
    viewManager->SetCameraTarget(glm::vec3(0));
    // The lobby's still view first: the scenery lays its chain out for the view it finds.
    viewManager->ShowLobbyCamera();
    co_await viewManager->ChangeEnvironment(inviromentId);
    if (hooks.setSubLoadingState) hooks.setSubLoadingState(false);
}

// The enemies' ids are gathered after both teams have been spawned, and the view is told not to
// show them. They stay in currentCharacters, so ShowMeteor can still find and count them.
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

// Builds one record per player character; enemies are left out. Each walks to its slot's place in
// the formation from entranceOffset behind its model position, so a model at z 0 starts from z -4.
// The models' own positions are not changed here.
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

// Aims the meteor at the middle of the team, the mean of its characters' positions: two at x 2 and
// x 6 give x 4. Characters are counted whether alive or dead.
Engine::Task<> CoreManager::ShowMeteor(IdTeam team) {
    int count = 0;
    glm::vec3 sum(0);
    for (const auto& entry : currentCharacters) {
        if (entry.second->Model.TeamId != team) continue;
        ++count;
        sum += entry.second->Model.Position;
    }
    // Without this return the mean below would divide by zero.
    if (count == 0) {
        Engine::LogDebug(Engine::LogChannel::Battle, "No have Enemies");
        co_return;
    }
    co_await viewManager->FallingMeteor(count, sum / static_cast<float>(count));
}

void CoreManager::ShowLobbyAfterMeteor() {
    viewManager->ShowLobbyCharacters();
}

// A lobby character's id is its slot number as text, and the other lobby methods find it by that.
// `index` must not be negative, as it also serves as a position in the formation.
void CoreManager::AddLobbyPlayerCharacter(int index, const CharacterInfo& info) {
    CharacterModel model = ModelFromHero(info.CharacterId);
    model.IdInGame = std::to_string(index);
    model.TeamId = IdTeam::Player;
    model.ScaleCharacter = info.ScaleBoss;
    model.SlotIndex = index;
    model.Star = info.Star;
    model.SetLevel(info.Level);
    // The formation grows just far enough to hold the slot: with two entries and index 4 it
    // becomes five long, and slots 2 and 3 stay empty.
    if (static_cast<size_t>(index) >= currentPlayerFormation.size())
        currentPlayerFormation.resize(static_cast<size_t>(index) + 1);
    currentPlayerFormation[static_cast<size_t>(index)] = Engine::MakeRef<CharacterInfo>(info);
    const auto character = AddNewCharacter(std::move(model));
    viewManager->SpawnCharacter({&character->Model});
    viewManager->ShowLobbyCharacters();
}

// Sets the logic model and the view to the same place, so that neither is left behind at the old
// one. False means the slot is empty and nothing moved.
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

// Undoes a MoveLobbyCharacter. The place is worked out anew from the slot number, so no earlier
// position has to be remembered.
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

// Takes the character out of both the logic and the view; an empty slot changes neither and gives
// false.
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

// Ids are slot numbers, so changing slots means a new id, and each character is spawned again
// under it. Swapping 0 and 3 turns "0" into "3" and "3" into "0"; when slot 3 is empty this is a
// plain move.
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
        // The model is copied before its entry is erased, so that the character can be rebuilt in
        // the other slot. Both old entries go before a new one is added, because the new ids are
        // the ones the old entries held.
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
    // The member is emptied before Dispose runs, so code that Dispose calls back into already
    // finds no battle socket. The local pointer keeps the handler alive until Dispose returns.
    if (!socketBattleHandler) return;
    const auto handler = std::move(socketBattleHandler);
    socketBattleHandler.reset();
    handler->Dispose(isQuit);
}

// A null server controls nothing, even while no handler is set and the two pointers would compare
// equal.
bool CoreManager::isControling(const IBattleSocket* server) const {
    return server && server == socketBattleHandler.get();
}

void CoreManager::InitBattleSK(TeamBuffManager playersBuff, TeamBuffManager enemiesBuff,
                               std::int64_t playerCp, std::int64_t enemyCp) {
    PlayerTeamBuffManager = std::move(playersBuff);
    EnemyTeamBuffManager = std::move(enemiesBuff);
    totalPlayerCp = playerCp;
    totalEnemyCp = enemyCp;
}

// ScaleTimeSK checks isMatching after the frame has passed, so a match that ended meanwhile gets
// no event.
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

// Notes the result and nothing more; no run is cancelled here.
void CoreManager::EndGameSK(bool playerWin) {
    isGameEndedFormServer = true;
    isPlayerWin = playerWin;
}

// Outside a match the message is dropped. Within one, cooldowns for ids without a character are
// skipped.
void CoreManager::SyncTime(float timeBattleRemain,
                           const Engine::OrderedMap<std::string, float>& timeSkillRemain) {
    if (!isMatching) return;
    if (hooks.syncTimeBattle) hooks.syncTimeBattle(timeBattleRemain);
    for (const auto& entry : timeSkillRemain) {
        if (const auto character = TryGetCharacterById(entry.first))
            character->SyncCoodown(entry.second);
    }
}

// Null for an unknown id, which the lobby methods take as an empty slot and DoActionSKAsync as a
// missing actor.
std::shared_ptr<Character> CoreManager::TryGetCharacterById(const std::string& id) const {
    const auto* found = currentCharacters.Find(id);
    return found ? *found : nullptr;
}

// Applies one battle action, to the logic before the view where both take part. An action whose
// actor is unknown is dropped, save ActiveInstanceSkill, which goes to the view without one. The
// casts are to references, so an action whose class does not fit its kind throws std::bad_cast;
// the catch logs it and the caller carries on.
void CoreManager::DoActionSKAsync(const ActionBase& action) {
    try {
        const auto character = TryGetCharacterById(action.CharacterActionId);
        switch (action.CharacterAction) {
            case ActionCharacter::MoveToPosition: {
                if (!character) return;
                ActionMoveTo moved = dynamic_cast<const ActionMoveTo&>(action);
                // The target is relative to the battle's current position, and the action is
                // const, so a copy is shifted: with the battle at z 60, a target of z 3 becomes z
                // 63.
                moved.TargetMove += currentBattlePosition;
                character->SetCurrentPosition(moved);
                return;
            }
            case ActionCharacter::PlaySkill: {
                if (!character) return;
                const auto& skill = dynamic_cast<const ActionPlaySkill&>(action);
                // Skills of another ability type are still shown but leave the cooldown as it is.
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
    // Each filled slot gives its id, level and star, so "H1" at level 12 with 3 stars reads
    // "H1-12-3;". Empty slots leave no trace, so the text does not tell which slot a character
    // held.
    std::string text;
    for (const auto& info : formation) {
        if (!info) continue;
        text += info->CharacterId + "-" + std::to_string(info->Level) + "-" +
                std::to_string(info->Star) + ";";
    }
    return text;
}

// The id is followed directly by its pieces: "H1" with "E5" at level 2 and "E7" at level 0 gives
// "H1E5-2-E7-0-;".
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
