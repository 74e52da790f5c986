/*
 * Answers questions about a grand-adventure level by joining two sources: configuration rows, and
 * the player's level copies held by GrandManager. GetMapData scans a map's configured cells once
 * into position sets, GetLevelData lines those sets up per level, and the counting methods walk
 * the sets and look up the player's state at each position. When the manager, level or cell is
 * missing, queries fall back to a neutral value. The action queue stands apart from this:
 * AddAction files an entry under its generated id, CurrentActions hands out copies, and
 * RemoveAllAction takes back the ids of those already handled.
 */
#include "campaign/grand/grand_util.h"

#include <random>

#include <fmt/format.h>

#include "campaign/grand/grand_manager.h"
#include "core/progress/progress_utils.h"
#include "core/state/game_data.h"
#include "core/text/compact_parsers.h"
#include "core/util/collections.h"
#include "engine/log/log.h"
#include "engine/text/format.h"
#include "engine/ui/core/ui_system.h"
#include "engine/values/number.h"
#include "records/campaign/grand_config.h"
#include "records/core/config_all.h"
#include "screens/common/screen_texts.h"
#include "services/battle_model/area_manager.h"
#include "services/menu/menu_bars_when_closed.h"
#include "services/menu/menu_texts.h"

namespace Velkar {

using Engine::LogChannel;
namespace CellStatus = GrandDefine::CellStatus;
namespace CellType = GrandDefine::CellType;
using GrandDefine::PlayerDirection;

namespace {

// Null while no manager exists, so callers test it before use. It is looked up on each call and
// not stored, which keeps this class from holding a pointer to a manager that has gone.
GrandManager* Manager() {
    return GrandManager::TryInstance();
}

// A version-4 identifier in its 36-character text form.
std::string NewGuid() {
    // The distribution draws unsigned values because the standard does not allow character types
    // here; each draw is then narrowed to a byte.
    std::uniform_int_distribution<unsigned> byte(0, 255);
    auto& random = Utilities::SharedRandom();
    unsigned char b[16];
    for (auto& value : b) value = static_cast<unsigned char>(byte(random));
    // The high four bits of byte 6 hold the version and the top two bits of byte 8 the variant;
    // the rest stays random. A drawn 0xAB in byte 6 becomes 0x0B | 0x40 = 0x4B, and a drawn 0xFF
    // in byte 8 becomes 0x3F | 0x80 = 0xBF.
    b[6] = static_cast<unsigned char>((b[6] & 0x0F) | 0x40);
    b[8] = static_cast<unsigned char>((b[8] & 0x3F) | 0x80);
    return fmt::format(
        "{:02x}{:02x}{:02x}{:02x}-{:02x}{:02x}-{:02x}{:02x}-{:02x}{:02x}-"
        "{:02x}{:02x}{:02x}{:02x}{:02x}{:02x}",
        b[0], b[1], b[2], b[3], b[4], b[5], b[6], b[7], b[8], b[9], b[10], b[11], b[12], b[13],
        b[14], b[15]);
}

// Gives null in three cases: configuration not available, no entry for the id, or an entry that
// holds no row. Callers need a single test for all of them.
const GrandLevelConfig* LevelConfig(const std::string& levelId) {
    const ConfigAll* config = GameData::TryConfig();
    if (!config) return nullptr;
    const auto* found = config->GrandLevelConfigRef.Find(levelId);
    return found ? found->TryGet() : nullptr;
}

// Signed on purpose of the callers' arithmetic: IsFinalMap subtracts 1 from it, and with an
// unsigned size an empty level would wrap to a huge number instead of giving -1.
int MapCount(const Grand::LevelData& level) {
    return static_cast<int>(level.MapData.size());
}

}  // namespace

// A fresh id per action keeps two actions of the same type on the same cell as separate queue
// entries. The old position, new status, items and heroes are left at their defaults for the
// creator to fill in before queueing.
GrandUtil::ActionData::ActionData(ActionType type, CellPosition at)
    : genID(NewGuid()), actionType(type), position(at) {}

std::string GrandUtil::GenCellKey(int col, int row) {
    return Grand::GenCellKey(col, row);
}

std::string GrandUtil::GenMapCellKey(const std::string& mapId, int col, int row) {
    return Grand::GenMapCellKey(mapId, col, row);
}

// ---- Level queries ----------------------------------------------------------------------

float GrandUtil::GetProgress(const std::string& levelId) const {
    // Reads the manager's short entry for the level, not the detailed copy that the other level
    // queries use. A level without an entry reads as 0 progress, the same as one not yet begun.
    const GrandManager* manager = Manager();
    const GrandLevelData* entry = manager ? manager->GetSimpleLevelData(levelId) : nullptr;
    return entry ? entry->progress : 0.0f;
}

int GrandUtil::GetHealingPotion(const std::string& levelId) const {
    const GrandManager* manager = Manager();
    const Grand::LevelData* level = manager ? manager->GetLevelData(levelId) : nullptr;
    return level ? level->HealingPotion : 0;
}

CharacterInfoList GrandUtil::GetAllHeroes(const std::string& levelId) const {
    CharacterInfoList heroes;
    const GrandManager* manager = Manager();
    const Grand::LevelData* level = manager ? manager->GetLevelData(levelId) : nullptr;
    if (!level) return heroes;
    // The heroes are stored as key and value pairs; the keys are dropped and the stored order is
    // kept.
    for (const auto& entry : level->AllHeroes) heroes.push_back(entry.second);
    return heroes;
}

std::vector<std::string> GrandUtil::GetRelics(const std::string& levelId) const {
    const GrandManager* manager = Manager();
    const Grand::LevelData* level = manager ? manager->GetLevelData(levelId) : nullptr;
    return level ? level->Relics : std::vector<std::string>{};
}

std::vector<std::string> GrandUtil::GetPlayerFormation(const std::string& levelId) const {
    const GrandManager* manager = Manager();
    const Grand::LevelData* level = manager ? manager->GetLevelData(levelId) : nullptr;
    return level ? level->Formation : std::vector<std::string>{};
}

// Replaces the formation in the manager's copy, the same vector that the lobby's grandFormation
// hook points to. Nothing is sent anywhere from here, and without a level copy the new formation
// is silently dropped.
void GrandUtil::SavePlayerFormation(const std::string& levelId,
                                    std::vector<std::string> newFormation) {
    GrandManager* manager = Manager();
    if (Grand::LevelData* level = manager ? manager->GetLevelData(levelId) : nullptr)
        level->Formation = std::move(newFormation);
}

// With no manager the result is a default position, which a caller cannot tell apart from a real
// one by its value.
CellPosition GrandUtil::GetCurrentPosition(const std::string& levelId) const {
    const GrandManager* manager = Manager();
    return manager ? manager->GetPlayerPosition(levelId) : CellPosition{};
}

CharacterInfoList GrandUtil::GetListEnemyAtCurrentCell(const std::string& levelId) const {
    const GrandManager* manager = Manager();
    const Grand::CellData* cell = manager ? manager->GetCurrentCell(levelId) : nullptr;
    return cell ? cell->ListEnemy : CharacterInfoList{};
}

std::vector<Item> GrandUtil::GetListRewardAtCurrentCell(const std::string& levelId) const {
    const GrandManager* manager = Manager();
    // The rewards come from configuration and not from the player's copy, so they are still listed
    // after the cell's reward has been received. Check ReceivedReward separately where that
    // matters.
    const AdventureCell* row = manager ? manager->GetCurrentCellConfig(levelId) : nullptr;
    return row ? std::vector<Item>(row->rewards.begin(), row->rewards.end()) : std::vector<Item>{};
}

CharacterInfoList GrandUtil::GetAllHeroCampasite(const std::string& levelId, int col,
                                                 int row) const {
    const Grand::CellData* cell = Cell(levelId, col, row);
    return cell ? cell->CampsiteHeroes : CharacterInfoList{};
}

// ---- The queue of actions -----------------------------------------------------------------

void GrandUtil::AddAction(const std::string& levelId, ActionData action) {
    // The id is copied before the action is moved; reading genID from the action in the same call
    // that moves it away could yield an emptied string.
    std::string id = action.genID;
    actions[levelId].Set(std::move(id), std::move(action));
}

// Returns copies, so the caller may add or remove queue entries while going through the list. The
// copies keep their genID, which is what RemoveAllAction expects back.
std::vector<GrandUtil::ActionData> GrandUtil::CurrentActions(const std::string& levelId) const {
    std::vector<ActionData> list;
    const auto found = actions.find(levelId);
    if (found == actions.end()) return list;
    for (const auto& entry : found->second) list.push_back(entry.second);
    return list;
}

// Removes just the listed ids, despite the name. An action queued after the caller took its list
// therefore survives the clean-up. The level's queue itself stays in the map even when it ends up
// empty.
void GrandUtil::RemoveAllAction(const std::string& levelId, const std::vector<std::string>& ids) {
    const auto found = actions.find(levelId);
    if (found == actions.end()) return;
    for (const std::string& id : ids) found->second.Erase(id);
}

// ---- Cells of the current map -------------------------------------------------------------

Grand::CellData* GrandUtil::Cell(const std::string& levelId, int col, int row) const {
    const GrandManager* manager = Manager();
    return manager ? manager->GetCellDataAtCurrentMap(levelId, col, row) : nullptr;
}

std::string GrandUtil::GetCellStatus(const std::string& levelId, int col, int row) const {
    const Grand::CellData* cell = Cell(levelId, col, row);
    return cell ? cell->Status : std::string();
}

bool GrandUtil::GetCellUnlock(const std::string& levelId, int col, int row) const {
    const Grand::CellData* cell = Cell(levelId, col, row);
    return cell && cell->Unlocked;
}

bool GrandUtil::GetCellReceivedReward(const std::string& levelId, int col, int row) const {
    const Grand::CellData* cell = Cell(levelId, col, row);
    return cell && cell->ReceivedReward;
}

// The type is configuration, while status, unlocking and received rewards come from the player's
// copy. A cell can thus have a type even when there is no data for it.
std::string GrandUtil::GetCellType(const std::string& levelId, int col, int row) const {
    const GrandManager* manager = Manager();
    const AdventureCell* config =
        manager ? manager->GetCellConfigAtCurrentMap(levelId, col, row) : nullptr;
    return config ? config->type : std::string();
}

std::string GrandUtil::GetCellTypeAtCurrentCell(const std::string& levelId) const {
    const CellPosition at = GetCurrentPosition(levelId);
    return GetCellType(levelId, at.x, at.y);
}

// Two lookups in a row: the position gives the cell type, and the type gives the row that holds
// the flag. If no row is found the answer is false.
bool GrandUtil::GetCellCheckReceivedReward(const std::string& levelId, int col, int row) const {
    const GrandCellTypeConfig* type =
        GrandManager::GetCellTypeConfig(GetCellType(levelId, col, row));
    return type && type->checkReceivedRewardWhenUnlock;
}

bool GrandUtil::IsCurrentPosition(const std::string& levelId, int col, int row) const {
    return GetCurrentPosition(levelId) == CellPosition{col, row};
}

bool GrandUtil::IsNearPlayer(const std::string& levelId, int col, int row) const {
    const CellPosition at = GetCurrentPosition(levelId);
    const int dx = col - at.x;
    const int dy = row - at.y;
    // Compares the squared distance, which rules out diagonals without a square root. With the
    // player at (2, 4), cell (3, 4) gives 1 and passes, while (3, 5) gives 1 + 1 = 2 and fails.
    return dx * dx + dy * dy <= 1;
}

bool GrandUtil::IsPlayerCompleteCurrentCell(const std::string& levelId) const {
    const GrandManager* manager = Manager();
    const Grand::CellData* cell = manager ? manager->GetCurrentCell(levelId) : nullptr;
    // Missing cell data counts as completed, unlike in the boolean cell queries above, where it
    // reads as false. A caller that needs a real cell must test for it separately.
    return !cell || cell->Status == CellStatus::COMPLETED;
}

bool GrandUtil::GetCurrentMapReceivedReward(const std::string& levelId) const {
    const GrandManager* manager = Manager();
    const Grand::MapData* map = manager ? manager->GetCurrentMapData(levelId) : nullptr;
    return map && map->ReceivedReward;
}

// ---- Level tests and counts ---------------------------------------------------------------

bool GrandUtil::IsFinalMap(const std::string& levelId) const {
    const GrandManager* manager = Manager();
    const Grand::LevelData* level = manager ? manager->GetLevelData(levelId) : nullptr;
    // CurrentProgressMap is a zero-based index. With 3 maps the last index is 2, so 2 passes and
    // so does a value past the end.
    return level && level->CurrentProgressMap >= MapCount(*level) - 1;
}

bool GrandUtil::NextIsFinalMap(const std::string& levelId) const {
    const GrandManager* manager = Manager();
    const Grand::LevelData* level = manager ? manager->GetLevelData(levelId) : nullptr;
    // The same index one step earlier: with 3 maps this holds at index 1, since 1 + 2 = 3. A level
    // with a single map never satisfies it, as its index would have to be -1.
    return level && MapCount(*level) == level->CurrentProgressMap + 2;
}

bool GrandUtil::IsCompleteLevel(const std::string& levelId) const {
    // Three conditions on the last map: being there, having its enemy cells completed, and having
    // taken its map reward. Beating the last enemy is therefore not enough until the reward is
    // received. An unknown level fails at the first test.
    return IsFinalMap(levelId) && DontHaveAnyEnemies(levelId) &&
           GetCurrentMapReceivedReward(levelId);
}

bool GrandUtil::MovedAnyCell(const std::string& levelId) const {
    const GrandManager* manager = Manager();
    const Grand::LevelData* level = manager ? manager->GetLevelData(levelId) : nullptr;
    // Past this line the level copy exists, which also proves that the manager pointer is not
    // null; the cell lookup below relies on that.
    if (!level || level->MapData.empty()) return false;
    // Reaching a later map already proves movement, so the neighbour check is needed for the first
    // map alone.
    if (level->CurrentProgressMap > 0) return true;
    const ConfigAll* config = GameData::TryConfig();
    const Grand::MapData& first = *level->MapData.front();
    const auto* found = config ? config->AdventureMapRef.Find(first.MapId) : nullptr;
    if (!found || !*found) return false;
    const AdventureMap& map = **found;
    // Movement is read from the unlocked state of the four side neighbours of the start, not from
    // the player's position, so a player who walked back to the start still counts as moved. For a
    // start at (2, 4) the cells looked at are (3, 4), (2, 5), (1, 4) and (2, 3). A neighbour
    // without data is passed over.
    constexpr int kSteps[4][2] = {{1, 0}, {0, 1}, {-1, 0}, {0, -1}};
    for (const auto& step : kSteps) {
        const Grand::CellData* cell =
            manager->GetCellData(levelId, 0, map.startColumn + step[0], map.startRow + step[1]);
        if (cell && cell->Unlocked) return true;
    }
    return false;
}

bool GrandUtil::DontHaveAnyEnemies(const std::string& levelId) const {
    const GrandManager* manager = Manager();
    const Grand::LevelData* level = manager ? manager->GetLevelData(levelId) : nullptr;
    if (!level) return false;
    const int index = level->CurrentProgressMap;
    // Two methods share this name: the manager's returns the player's copy, this class's returns
    // the configured position sets. The index into the player's maps is used on both, so the two
    // lists have to run in the same order.
    const LevelData& counts = GetLevelData(levelId);
    // A map index outside the configured sets has no enemy cells to check and passes as cleared,
    // whereas an unknown level above does not.
    if (index < 0 || index >= static_cast<int>(counts.TotalEnemy.size())) return true;
    for (const auto& [col, row] : counts.TotalEnemy[index]) {
        const Grand::CellData* cell = manager->GetCellData(levelId, index, col, row);
        if (!cell) {
            Engine::LogInfo(LogChannel::General, "Cell data null at {0}-{1}-{2}-{3}", levelId,
                            index, col, row);
            return false;
        }
        // Only COMPLETED passes. A cell at DEFEAT_ENEMY still holds the map open here, although
        // CalculateEnemyProgress already counts it as beaten.
        if (cell->Status != CellStatus::COMPLETED) return false;
    }
    return true;
}

// The outputs are zeroed before the first early return, so callers get 0 of 0 when there is
// nothing to count, and must not divide by the total unchecked.
void GrandUtil::CalculateChestRewardProgress(const std::string& levelId, int& progress,
                                             int& total) const {
    progress = 0;
    total = 0;
    const GrandManager* manager = Manager();
    if (!manager) return;
    const LevelData& counts = GetLevelData(levelId);
    for (size_t i = 0; i < counts.TotalSmallReward.size(); ++i) {
        for (const auto& [col, row] : counts.TotalSmallReward[i]) {
            const Grand::CellData* cell =
                manager->GetCellData(levelId, static_cast<int>(i), col, row);
            if (!cell) {
                Engine::LogInfo(LogChannel::General, "Cell Data Null {0}-{1}-{2}-{3}", levelId, i,
                                col, row);
                continue;
            }
            // Counted after the null check, so cells without data drop out of the total. With 5
            // chests, one of them without data and 2 received, the result is 2 of 4.
            ++total;
            if (cell->ReceivedReward) ++progress;
        }
    }
}

void GrandUtil::CalculateEnemyProgress(const std::string& levelId, int& progress,
                                       int& total) const {
    progress = 0;
    total = 0;
    const GrandManager* manager = Manager();
    if (!manager) return;
    const LevelData& counts = GetLevelData(levelId);
    for (size_t i = 0; i < counts.TotalEnemy.size(); ++i) {
        for (const auto& [col, row] : counts.TotalEnemy[i]) {
            // Counted before the cell is looked up, the reverse of the chest count: an enemy cell
            // without data stays in the total as not beaten. With 5 enemy cells, one without data
            // and 2 beaten, the result is 2 of 5.
            ++total;
            const Grand::CellData* cell =
                manager->GetCellData(levelId, static_cast<int>(i), col, row);
            if (cell &&
                (cell->Status == CellStatus::COMPLETED || cell->Status == CellStatus::DEFEAT_ENEMY))
                ++progress;
        }
    }
}

// Counts the reward given per map, not the chests inside it. Both numbers come from the player's
// copy, so the configured sets are not involved.
void GrandUtil::CalculateMapRewardProgress(const std::string& levelId, int& progress,
                                           int& total) const {
    progress = 0;
    total = 0;
    const GrandManager* manager = Manager();
    const Grand::LevelData* level = manager ? manager->GetLevelData(levelId) : nullptr;
    if (!level) return;
    total = MapCount(*level);
    for (const auto& map : level->MapData)
        if (map && map->ReceivedReward) ++progress;
}

std::vector<Item> GrandUtil::GetLevelSmallRewardRemain(const std::string& levelId) const {
    std::vector<Item> remain;
    const GrandManager* manager = Manager();
    const Grand::LevelData* level = manager ? manager->GetLevelData(levelId) : nullptr;
    if (!level) return remain;
    const LevelData& counts = GetLevelData(levelId);
    // Bounded by both lists because index i is used in each: the configured sets supply the
    // positions, the player's copy supplies the map id. If they differ in length, the extra maps
    // are left out.
    for (size_t i = 0; i < counts.TotalSmallReward.size() && i < level->MapData.size(); ++i) {
        const std::string& mapId = level->MapData[i]->MapId;
        for (const auto& [col, row] : counts.TotalSmallReward[i]) {
            const AdventureCell* config = GrandManager::GetCellConfig(mapId, col, row);
            if (!config) {
                Engine::LogInfo(LogChannel::General, "Cell Config at {0}-{1}-{2} is Null", mapId,
                                col, row);
                continue;
            }
            const Grand::CellData* cell =
                manager->GetCellData(levelId, static_cast<int>(i), col, row);
            if (!cell) {
                Engine::LogInfo(LogChannel::General, "Cell Data at {0}-{1}-{2}-{3} is Null",
                                levelId, mapId, col, row);
                continue;
            }
            // What a chest holds is known from configuration and whether it was opened from the
            // player's copy, so both lookups must succeed before anything is added.
            if (!cell->ReceivedReward)
                Utilities::AddItemsToTotalItem(
                    remain, std::vector<Item>(config->rewards.begin(), config->rewards.end()));
        }
    }
    return remain;
}

// Collects the configured rewards of maps whose map reward is still unclaimed. Maps are matched by
// id here, so the order of the level's configuration plays no part.
std::vector<Item> GrandUtil::GetLevelBigRewardRemain(const std::string& levelId) const {
    std::vector<Item> remain;
    const GrandManager* manager = Manager();
    const Grand::LevelData* level = manager ? manager->GetLevelData(levelId) : nullptr;
    const ConfigAll* config = GameData::TryConfig();
    if (!level || !config) return remain;
    for (const auto& map : level->MapData) {
        if (!map || map->ReceivedReward) continue;
        const auto* found = config->AdventureMapRef.Find(map->MapId);
        if (!found || !*found) continue;
        const auto& rewards = (*found)->rewards;
        Utilities::AddItemsToTotalItem(remain, std::vector<Item>(rewards.begin(), rewards.end()));
    }
    return remain;
}

// ---- Texts and pictures -------------------------------------------------------------------

std::string GrandUtil::GetGrandLevelNameString(const std::string& levelId) {
    // The level id is glued to a fixed prefix to form the text key: level "1" looks up
    // STRING_GRAND_LEVEL_NAME_1. A new level needs texts under its own keys, here and for the
    // description.
    return ScreenTexts::Tr("STRING_GRAND_LEVEL_NAME_" + levelId);
}

std::string GrandUtil::GetGrandLevelDescription(const std::string& levelId) {
    return ScreenTexts::Tr("STRING_GRAND_LEVEL_DESCRIPTION_" + levelId);
}

std::string GrandUtil::GetGrandDesString() {
    return ScreenTexts::Tr("STRING_GRAND_DES");
}

std::string GrandUtil::GetTileTypeText(const std::string& cellType) {
    const GrandCellTypeConfig* row = GrandManager::GetCellTypeConfig(cellType);
    return row ? ScreenTexts::Tr(row->title) : std::string();
}

std::string GrandUtil::GetContentTypeText(const std::string& cellType) {
    const GrandCellTypeConfig* row = GrandManager::GetCellTypeConfig(cellType);
    return row ? ScreenTexts::Tr(row->content) : std::string();
}

std::string GrandUtil::GetTileTypeSprite(const std::string& type) {
    const GrandCellTypeConfig* row = GrandManager::GetCellTypeConfig(type);
    return row ? row->sprite : std::string();
}

std::string GrandUtil::GetLevelBackgroundSprite(const std::string& levelId) {
    return "grand_level_" + levelId;
}

std::string GrandUtil::GetPlayerSprite(PlayerDirection direction) {
    switch (direction) {
        case PlayerDirection::Up:
            return "grand_player_up";
        case PlayerDirection::Down:
            return "grand_player_down";
        case PlayerDirection::Left:
            return "grand_player_left";
        case PlayerDirection::Right:
            return "grand_player_right";
    }
    // Reached when the value is none of the named directions, which an enum can hold after a cast;
    // facing down is the fallback.
    return "grand_player_down";
}

// The order of the tests decides diagonal moves. From (2, 4), a step to (3, 3) gives Right because
// the column test comes first, (1, 3) gives Down before Left is tried, and (1, 5) gives Left. A
// smaller row means Down, so rows count upwards. Equal cells fall through to Up.
PlayerDirection GrandUtil::GetDirection(int colFrom, int rowFrom, int colTo, int rowTo) {
    if (colTo > colFrom) return PlayerDirection::Right;
    if (rowTo < rowFrom) return PlayerDirection::Down;
    if (colTo < colFrom) return PlayerDirection::Left;
    return PlayerDirection::Up;
}

Engine::OrderedMap<std::string, bool> GrandUtil::GetGrandLevelCondition(
    const std::string& levelId) const {
    Engine::OrderedMap<std::string, bool> conditions;
    const GrandLevelConfig* row = LevelConfig(levelId);
    if (!row) return conditions;
    AreaManager& area = AreaManager::Instance();
    // Refreshed before NextAreaStage is read, so that the stage requirement is judged on current
    // data.
    area.RefreshData();
    conditions.Set(MenuTexts::UnlockTextToComplete(row->unlockStage),
                   area.NextAreaStage() >= row->unlockStage);
    // The requirement on an earlier level has the form level, dash, fraction. "1-0.5" splits at
    // the first dash into level "1" and 0.5; the text then shows 50, and the condition is met once
    // that level's progress reaches 0.5. A level id containing a dash would be cut in the wrong
    // place.
    const auto dash = row->unlockLevel.find('-');
    if (dash == std::string::npos) return conditions;
    const std::string previous = row->unlockLevel.substr(0, dash);
    const auto fraction = Engine::ParseFloat(row->unlockLevel.substr(dash + 1));
    const GrandManager* manager = Manager();
    const GrandLevelData* entry = manager ? manager->GetSimpleLevelData(previous) : nullptr;
    if (previous.empty() || !fraction || !entry) return conditions;
    conditions.Set(Engine::FormatText(ScreenTexts::Tr("STRING_UNLOCK_FINISH_GRAND_LEVEL"),
                                      *fraction * 100.0f, GetGrandLevelNameString(previous)),
                   entry->progress >= *fraction);
    return conditions;
}

// ---- Position sets ------------------------------------------------------------------------

const GrandUtil::MapData& GrandUtil::GetMapData(const std::string& mapId) const {
    if (const auto found = mapCounts.find(mapId); found != mapCounts.end()) return found->second;
    MapData counts;
    const ConfigAll* config = GameData::TryConfig();
    const auto* map = config ? config->AdventureMapRef.Find(mapId) : nullptr;
    if (map && *map) {
        for (int row = 0; row < (*map)->row; ++row) {
            for (int col = 0; col < (*map)->col; ++col) {
                const AdventureCell* cell = GrandManager::GetCellConfig(mapId, col, row);
                if (!cell) continue;
                // Positions are stored as column first, then row, and the loops that unpack them
                // depend on that order. A cell without configuration is a gap in the grid and is
                // skipped.
                if (cell->type == CellType::SMALL_REWARD) counts.TotalChest.insert({col, row});
                if (GrandDefine::IsEnemyType(cell->type)) counts.TotalEnemy.insert({col, row});
            }
        }
    }
    return mapCounts.emplace(mapId, std::move(counts)).first->second;
}

// Built from the GetMapData sets and kept under the same rules, so an unknown level stays stored
// with empty lists.
const GrandUtil::LevelData& GrandUtil::GetLevelData(const std::string& levelId) const {
    if (const auto found = levelCounts.find(levelId); found != levelCounts.end())
        return found->second;
    LevelData counts;
    if (const GrandLevelConfig* row = LevelConfig(levelId)) {
        // One entry is added per configured map id, even if that map has no chests or enemies.
        // Leaving out the empty ones would shift the indexes that the counting methods share with
        // the player's maps.
        for (const std::string& mapId : row->mapId) {
            const MapData& map = GetMapData(mapId);
            counts.TotalSmallReward.push_back(map.TotalChest);
            counts.TotalEnemy.push_back(map.TotalEnemy);
        }
    }
    return levelCounts.emplace(levelId, std::move(counts)).first->second;
}

}  // namespace Velkar
