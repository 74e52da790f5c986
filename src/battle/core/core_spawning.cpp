// The battle core's spawning: heroes and enemies made from their rows, placed on the grid and
// stepped in, and taken out again.
#include "battle/core/core_manager.h"

#include <algorithm>
#include <stdexcept>

#include "battle/core/core_distances.h"
#include "battle/core/view_manager.h"
#include "battle/logic/character.h"
#include "core/progress/progress_utils.h"
#include "engine/log/log.h"
#include "engine/object/flag_on_exit.h"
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
using CoreDistances::idleMarch;

// Enemy ids are the slot number plus this, which keeps the sides apart: player slots 0 to 4 give
// "0" to "4", enemy slots 0 to 4 give "5" to "9".
constexpr int enemyIdOffset = 5;
// Together with bossId this follows the enemy numbering, 3 + 5 = 8, so the boss and an ordinary
// enemy in slot 3 cannot be in the battle at once.
constexpr int bossSlot = 3;
constexpr const char* bossId = "8";
constexpr const char* mainCharacterId = "main00";

IdTeam Other(IdTeam team) {
    return team == IdTeam::Player ? IdTeam::Enemy : IdTeam::Player;
}

}  // namespace

// ---- Spawning ----------------------------------------------------------------------------------

bool CoreManager::OnGrid(size_t slot, IdTeam team) {
    // GetFormationPosition reads its slot table with at(), which throws past the end, so the spawn
    // loops ask here first. A surplus slot is logged and skipped, and the rest still spawn.
    if (slot < static_cast<size_t>(BattleGrid::FormationSlots)) return true;
    Engine::LogWarning(
        Engine::LogChannel::Battle, "{} formation slot {} is beyond the grid's {}: left out",
        team == IdTeam::Player ? "player" : "enemy", slot, BattleGrid::FormationSlots);
    return false;
}

// The caller still has to set team, slot, id in the battle, level and star. An unknown id throws
// and ends the calling spawn loop, with the characters before it already in the table.
CharacterModel CoreManager::ModelFromHero(const std::string& characterId) const {
    const auto row = FindRow(BattleData::Config().FollowerCharacterRef, characterId);
    if (!row) throw std::runtime_error("no hero row \"" + characterId + "\"");
    return CharacterModel(*row);
}

// TeamId, SlotIndex and IdInGame must be set before the call: they choose the cell and the key in
// the table. The grid must have its base by then too, because a later base change moves the cells
// and not the characters. A duplicate id throws before anything is made or marked.
std::shared_ptr<Character> CoreManager::AddNewCharacter(CharacterModel modelChar, bool idle) {
    if (currentCharacters.Contains(modelChar.IdInGame)) {
        throw std::logic_error("a character \"" + modelChar.IdInGame +
                               "\" is already in the battle");
    }
    auto character = std::make_shared<Character>(std::move(modelChar), *this, *viewManager);
    if (idle) character->ResetData(true);
    character->MyTeam.TeamId = character->Model.TeamId;
    character->EnemyTeam.TeamId = Other(character->Model.TeamId);
    character->ForcePosition(
        battleGrid.GetFormationPosition(character->Model.TeamId, character->Model.SlotIndex));
    // Looked up from the model's position, so this has to follow ForcePosition. The slot's
    // position is a cell centre, which GetCell turns back into the same cell; it clamps to the
    // grid, so the pointer is not null.
    character->CurrentCell =
        battleGrid.GetCell(character->Model.Position.x, character->Model.Position.z);
    character->CurrentCell->StateCell = BattleGrid::CellState::Using;
    currentCharacters.Set(character->Id(), character);
    return character;
}

std::shared_ptr<Character> CoreManager::AddIdleNewCharacter(CharacterModel modelChar) {
    return AddNewCharacter(std::move(modelChar), true);
}

// Works in two passes: ids become entries in currentPlayerFormation, then the entries become
// characters, with the index as the slot. Entries are appended, so the list must be empty on
// entry, as RemoveAllCharacter leaves it; otherwise the slots would shift.
void CoreManager::SpawnIdlePlayerCharacter(std::vector<std::string>& listCharacterCardId) {
    const User* save = BattleData::TrySave();
    const DicCharacterCard* cards =
        save && save->inventory ? &save->inventory->characterCards : nullptr;
    for (std::string& id : listCharacterCardId) {
        // Blanks the ids that the inventory does not hold, in the caller's own list:
        // ChangeFormation passes the saved main formation, so the save changes too. With no
        // inventory, all but the main character are blanked.
        if (id != mainCharacterId && (!cards || !cards->Contains(id))) id.clear();
    }
    for (const std::string& id : listCharacterCardId) {
        if (id.empty()) {
            // An empty entry holds the place: in the list "main00", "", "x" the last hero still
            // gets slot 2.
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
            // cards is not null and holds the id, since the first loop blanked the others. The id
            // is the inventory's key; the hero row is found by the card's characterId.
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
        if (!info || !OnGrid(i, IdTeam::Player)) continue;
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

// Copies the entries, so the formation does not share them with the caller. The first loop checks
// the hero rows, so an unknown hero throws before any character is spawned. This appends as well:
// with one entry left over, the hero meant for slot 0 would land in slot 1.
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
        if (!info || !OnGrid(i, IdTeam::Player)) continue;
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

// Replaces currentFormation instead of appending, so old entries in it do no harm. The characters
// spawned from them must be gone, though, or their ids clash in AddNewCharacter.
void CoreManager::SpawnCharacter(IdTeam idTeam, const std::string& formation,
                                 CharacterInfoList& currentFormation) {
    currentFormation = ParseStringToListCharacter(formation);
    for (size_t i = 0; i < currentFormation.size(); ++i) {
        const auto& info = currentFormation[i];
        if (!info || info->CharacterId.empty() || !OnGrid(i, idTeam)) continue;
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

// Reads the hero table alone, so an id without a hero row throws. currentEnemyFormation is left as
// it was.
void CoreManager::SpawnEnemyIdleCharacter(const CharacterInfoList& list) {
    for (size_t i = 0; i < list.size(); ++i) {
        const auto& info = list[i];
        if (!info || !OnGrid(i, IdTeam::Enemy)) continue;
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
        if (!info || !OnGrid(i, IdTeam::Enemy)) continue;
        std::optional<CharacterModel> model;
        // The boss table is asked first, so an id in both tables comes in as a boss. An id in
        // neither leaves its slot empty and the loop goes on.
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

// Frees the cell so that FindPath can use it again. The view is not told here, unlike in the two
// methods below.
void CoreManager::RemoveCharacter(const std::string& index) {
    const auto character = currentCharacters.At(index);
    if (character->CurrentCell) character->CurrentCell->StateCell = BattleGrid::CellState::Free;
    currentCharacters.Erase(index);
}

// The ids are gathered first because erasing inside the walk would change the table being walked.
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

// The new base is the point the camera is following. With its target at z 30 and cells 1 deep, the
// player's front row is then centred at 28.5 and the enemy's, outside Near mode, at 31.5.
void CoreManager::RemoveAllCharacter() {
    currentBattlePosition = viewManager->CameraTarget();
    // A new base moves the cells but keeps their states, so without this the cells in use would
    // stay blocked at the new place.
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

// The base moves forward by idleMarch before the spawn, because each enemy's position is read from
// the grid as it is added. Former enemies must already be out of the table, since the new ones
// reuse their ids.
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

// The view gets pointers into the characters' own models, which are valid no longer than the
// characters themselves.
void CoreManager::InitDataView() {
    std::vector<const CharacterModel*> models;
    for (const auto& entry : currentCharacters) models.push_back(&entry.second->Model);
    viewManager->SpawnCharacter(models);
}

// Each character adds its race, repeats included, so a manager can see how many of a race its team
// has. InitDataCharacter takes its bonuses from these two managers.
void CoreManager::UpdateTeamBuff() {
    std::vector<RaceCharacterType> players, enemies;
    for (const auto& entry : currentCharacters) {
        (entry.second->Model.TeamId == IdTeam::Player ? players : enemies)
            .push_back(entry.second->Model.Race);
    }
    PlayerTeamBuffManager.CheckTeamBuff(players);
    EnemyTeamBuffManager.CheckTeamBuff(enemies);
}

// Does one of two jobs. In the idle loop it initialises each character with its team's bonuses and
// then sums each side's power from the resulting stats. In other states it leaves stats and totals
// alone and sets just the auto play.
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
    // The intro's first fights (parts 2 and 3) cast no skill of the player's by themselves: the
    // panels show auto off, and part 3 waits for the tap on the first charged skill, which a
    // skill cast on its own would spend under the guide's pointer.
    const int tutorialPart = hooks.tutorialCurrentPart ? hooks.tutorialCurrentPart() : 0;
    const bool tutorialHoldsSkills = tutorialPart == 2 || tutorialPart == 3;
    for (const auto& entry : currentCharacters) {
        const auto& character = entry.second;
        // Enemies, and both sides in the alwaysAuto states, ignore the stored setting and the
        // tutorial. For the rest, a slot stored as auto gets false in part 3 and true in part 4.
        if (character->Model.TeamId == IdTeam::Enemy || alwaysAuto) {
            character->SetAutoPlay(true);
        } else {
            const bool stored =
                hooks.getSlotAutoSkill && hooks.getSlotAutoSkill(character->Model.SlotIndex);
            character->SetAutoPlay(stored && !tutorialHoldsSkills);
        }
    }
}

// The characters are counted first because the columns depend on how many share a row: with two
// melee and three ranged, the melee get columns 1 and 5 and the ranged 1, 3 and 5. Within a row,
// the table's order decides who stands where.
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

// The running battle is cancelled, and that is waited for, before the field is cleared, since its
// code may still be using the characters. The idle loop at the end is started without being
// awaited.
Engine::Task<> CoreManager::ChangeFormation() {
    isChangingFormation = true;
    // Lowers the flag however the coroutine ends, by an exception too;
    // RequestChangeFormationPlayer would otherwise wait on it for ever.
    const Engine::FlagOnExit changing(isChangingFormation);
    co_await TakeStartTurn();
    const BattleStartTurn turn(*this);
    co_await CancelBattleCompleteTask();
    RemoveAllCharacter();
    if (User* save = BattleData::TrySave(); save && save->formationHeroes) {
        SpawnIdlePlayerCharacter(save->formationHeroes->mainFormation);
    }
    CoreIdleLoop(StartNewCancelationTokenBattle());
}

// Neither the formation change nor the scenery change is awaited, so both may still be running
// when this returns.
void CoreManager::ChangeStage(int area) {
    AreaManager::Instance().RefreshData();
    ChangeFormation();
    viewManager->ChangeEnvironment(area);
}

Engine::Task<> CoreManager::RequestChangeFormationPlayer() {
    if (isChangingFormation) co_return;
    ClearPassives();
    if (stateBattle != BattleState::IdleLoop) {
        // ChangeFormation clears the field through RemoveAllCharacter, which takes the camera's
        // target as the new base. Setting the camera to the origin here is what makes the new
        // formation start there.
        viewManager->SetCameraTarget(glm::vec3(0));
        currentBattlePosition = glm::vec3(0);
        co_await RequestChangeEnvironment(AreaManager::Instance().NextArea());
    }
    co_await ChangeFormation();
    // ChangeStage calls ChangeFormation without the check at the top of this method, so another
    // change may hold the flag up at this point.
    co_await Engine::WaitUntil([this] { return !isChangingFormation; });
}

Engine::Task<> CoreManager::RequestChangeEnvironment(int area) {
    co_await viewManager->ChangeEnvironment(area);
}

}  // namespace Velkar
