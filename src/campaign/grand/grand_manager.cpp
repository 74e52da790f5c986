/*
 * Holds the client's state of the grand adventure: the level list, the loaded levels and the marks
 * that say which of them are stale. A player's action usually posts a request and changes the
 * stored level in place once the server has accepted it; a failure comes back as false or an empty
 * optional and leaves the level as it was. Events and finished actions set the reload marks, on
 * which the next GetGrandLevelList or GetLevelDetail acts. Lookups go from level to map to cell
 * and give null at the first missing step. Stored data is looked up again after a wait, since a
 * reload may have replaced it.
 */
#include "campaign/grand/grand_manager.h"
#include "net/endpoints/campaign/grand_requests.h"

#include <exception>

#include <fmt/format.h>

#include "campaign/grand/grand_define.h"
#include "core/events/events.h"
#include "core/save/user_save_utilities.h"
#include "core/state/game_data.h"
#include "engine/log/log.h"
#include "net/request/server_manager.h"
#include "records/battle/battle_end_records.h"
#include "records/campaign/grand_config.h"
#include "records/core/config_all.h"

namespace Velkar {

using Engine::LogChannel;
namespace CellStatus = GrandDefine::CellStatus;

namespace {

// May be null; the configuration lookups at the end of the file then answer null as well.
const ConfigAll* Config() {
    return GameData::TryConfig();
}

// Shows the common error box for a failed answer without holding up the caller.
template <class RESPONSE>
void ShowErrorLater(const RESPONSE& response) {
    (void)ServerManager::Instance().ShowErrorBox(response);
}

}  // namespace

// The subscribed flag keeps a repeated call from registering this listener twice, and keeps
// OnDispose from removing what was not registered.
void GrandManager::OnAllSingleTonInitCompleted() {
    if (subscribed) return;
    auto& bus = EventObsever::Instance();
    bus.RegisterEvent<EventUpdateStageArea>(this);
    bus.RegisterEvent<EventNewHero>(this);
    bus.RegisterEvent<EventLostHero>(this);
    subscribed = true;
}

// Mirrors the registration above: an event type added there needs its line here too. Clearing the
// flag allows a later registration.
void GrandManager::OnDispose() {
    if (!subscribed) return;
    auto& bus = EventObsever::Instance();
    bus.UnRegisterEvent<EventUpdateStageArea>(this);
    bus.UnRegisterEvent<EventNewHero>(this);
    bus.UnRegisterEvent<EventLostHero>(this);
    subscribed = false;
}

void GrandManager::OnEvent(const EventBase& eventBase) {
    switch (eventBase.Id) {
        case EventEnum::UpdateStage:
            // Sets just the mark; the request is left to the next GetGrandLevelList, so several
            // stage changes in a row cost one request.
            isNeedReloadLevelList = true;
            break;
        case EventEnum::NewHero:
        case EventEnum::LostHero:
            // The IsMerchant mark of a level's heroes is worked out from the owned cards when the
            // level is built, so a hero gained or lost makes the loaded levels stale. They are
            // fetched again one by one, when GetLevelDetail asks for them.
            levelNeedReloadData.clear();
            for (const auto& entry : dictLevelMapData) levelNeedReloadData.insert(entry.first);
            break;
        default:
            break;
    }
}

Engine::Task<bool> GrandManager::GetGrandLevelList() {
    // With no reload pending, the answer tells whether a list is held at all.
    if (!isNeedReloadLevelList) co_return dictGrandLevelData.has_value();
    // Lowered before the wait, so a stage event that arrives during the request raises it again
    // and is not lost. A second caller in the meantime is answered from the list already held, or
    // with false if there is none.
    isNeedReloadLevelList = false;
    const GrandListLevelResponse response = co_await GrandRequests::GetGrandLevelList();
    if (response.Failed()) {
        // A list held before goes on serving; with none yet, the next visit asks again rather
        // than leave the mode closed until the next stage is cleared.
        if (!dictGrandLevelData) isNeedReloadLevelList = true;
        co_await ServerManager::Instance().ShowErrorBox(response);
        co_return false;
    }
    // Filled aside and then moved in as a whole, so levels missing from the new answer disappear
    // from the held list.
    Engine::OrderedMap<std::string, GrandLevelData> levels;
    for (const GrandLevelData& level : response.levels)
        levels.Set(fmt::format("{0}", level.level), level);
    dictGrandLevelData = std::move(levels);
    co_return true;
}

bool GrandManager::StoreLevel(const std::string& levelId, const GrandResponse& response) {
    try {
        // Build finishes before Set runs, so an answer that throws leaves the former copy in
        // place.
        dictLevelMapData.Set(levelId, Grand::LevelData::Build(levelId, response));
    } catch (const std::exception& error) {
        Engine::LogError(LogChannel::General, "grand level {} could not be read: {}", levelId,
                         error.what());
        return false;
    }
    // The reload mark goes only after a successful store; after a failure the next GetLevelDetail
    // asks the server again.
    levelNeedReloadData.erase(levelId);
    return true;
}

Engine::Task<bool> GrandManager::GetLevelDetail(std::string levelId) {
    // A level that is held and not marked is served as it stands, including the changes made in
    // place by tile actions.
    if (dictLevelMapData.Contains(levelId) && !levelNeedReloadData.contains(levelId))
        co_return true;
    const GrandResponse response = co_await GrandRequests::GetGrandLevelDetail(levelId);
    if (response.Failed()) {
        // Not awaited, so the caller goes on while the box is up; GetGrandLevelList and
        // EndGrandLevel wait for theirs.
        ShowErrorLater(response);
        co_return false;
    }
    co_return StoreLevel(levelId, response);
}

Engine::Task<bool> GrandManager::Healing(std::string levelId) {
    const GrandHealingResponse response =
        co_await GrandRequests::UseGrandHealingPotion({.level = levelId});
    if (response.Failed()) {
        ShowErrorLater(response);
        co_return false;
    }
    // The stock is counted down here, say from 3 to 2, while the heroes' new health is taken from
    // the answer.
    if (Grand::LevelData* level = GetLevelData(levelId)) level->HealingPotion -= 1;
    UpdateHeroes(levelId, response.heroes);
    co_return true;
}

Engine::Task<bool> GrandManager::EndGrandLevel(std::string levelId) {
    const GrandResponse response = co_await GrandRequests::ResetGrandLevel(levelId);
    if (response.Failed()) {
        co_await ServerManager::Instance().ShowErrorBox(response);
        co_return false;
    }
    // The answer is a complete level that replaces the stored one, so a pointer into the old level
    // must not be used after this call.
    co_return StoreLevel(levelId, response);
}

// Reports the error itself, so callers just test Failed() and leave. The request is taken by value
// because it has to last as long as the coroutine.
Engine::Task<GrandActionResponse> GrandManager::PostAction(GrandActionRequest request) {
    GrandActionResponse response = co_await GrandRequests::GrandTileAction(request);
    if (response.Failed()) ShowErrorLater(response);
    co_return response;
}

Engine::Task<std::optional<UnlockTileResponseUI>> GrandManager::UnlockTile(std::string level,
                                                                           int col, int row) {
    // A cell or type without configuration ends the unlock before a request is sent or data is
    // changed.
    const AdventureCell* config = GetCellConfigAtCurrentMap(level, col, row);
    if (!config) co_return std::nullopt;
    const GrandCellTypeConfig* type = GetCellTypeConfig(config->type);
    if (!type) co_return std::nullopt;
    // Keep the type by value: the configuration may be replaced while the request runs.
    const GrandCellTypeConfig typeRow = *type;
    // Copied for the same reason: config must not be read after the wait.
    const std::string cellType = config->type;
    const Grand::CellData* before = GetCellDataAtCurrentMap(level, col, row);
    // A cell that is not held counts as one whose reward has not been taken.
    const bool receivedReward = before && before->ReceivedReward;
    // The type's configuration decides whether the server is asked: on each unlock, or just when
    // the cell's reward has already been taken. With neither flag the unlock is a local change
    // alone.
    if (typeRow.callServerWhenUnlock ||
        (typeRow.callServerIfReceivedRewardWhenUnlock && receivedReward)) {
        const GrandActionResponse response = co_await PostAction({level, col, row});
        if (response.Failed()) co_return std::nullopt;
    }
    // Looked up after the wait and not before, because a reload during the request puts a new
    // level in place of the old one.
    Grand::MapData* map = GetCurrentMapData(level);
    if (!map) co_return std::nullopt;
    const CellPosition old = map->CurrentPosition;
    map->CurrentPosition = {col, row};
    // statusAfterUnlock is the normal outcome. A type that checks for rewards gives a cell whose
    // reward was taken statusWhenReceivedReward instead, and the caller gets the same status that
    // is stored.
    std::string status = typeRow.statusAfterUnlock;
    if (Grand::CellData* cell = GetCellDataAtCurrentMap(level, col, row)) {
        cell->Unlocked = true;
        if (typeRow.checkReceivedRewardWhenUnlock && cell->ReceivedReward)
            status = typeRow.statusWhenReceivedReward;
        cell->Status = status;
    }
    if (typeRow.isNeedReloadLevelListWhenUnlock) isNeedReloadLevelList = true;
    co_return UnlockTileResponseUI{cellType, old, {col, row}, status};
}

Engine::Task<std::optional<MoveTileResponseUI>> GrandManager::MoveTile(std::string levelId, int col,
                                                                       int row) {
    // A move asks the server each time, unlike an unlock, and changes the position but no cell.
    const GrandActionResponse response = co_await PostAction({levelId, col, row});
    if (response.Failed()) co_return std::nullopt;
    Grand::MapData* map = GetCurrentMapData(levelId);
    // Without a held map the old position is reported as a default CellPosition; the move still
    // counts as done, because the server accepted it.
    const CellPosition old = map ? map->CurrentPosition : CellPosition{};
    if (map) map->CurrentPosition = {col, row};
    co_return MoveTileResponseUI{old, {col, row}};
}

Engine::Task<std::optional<UseHealingPotionTileResponseUI>> GrandManager::UseHealingPotionTile(
    std::string levelId, int col, int row, bool useNow) {
    GrandActionRequest request(levelId, col, row);
    request.action =
        std::string(useNow ? GrandDefine::ActionType::USE : GrandDefine::ActionType::CLAIM);
    const GrandActionResponse response = co_await PostAction(request);
    if (response.Failed()) co_return std::nullopt;
    // A potion used at once brings the heroes' new state in the answer. A claimed one adds 1 to
    // the stock, which Healing later draws on. The cell is completed either way.
    if (useNow) {
        UpdateHeroes(levelId, response.heroes);
    } else if (Grand::LevelData* level = GetLevelData(levelId)) {
        level->HealingPotion += 1;
    }
    if (Grand::CellData* cell = GetCellDataAtCurrentMap(levelId, col, row))
        cell->Status = std::string(CellStatus::COMPLETED);
    co_return UseHealingPotionTileResponseUI{};
}

Engine::Task<std::optional<UseSmallRewardTileResponseUI>> GrandManager::UseSmallRewardTile(
    std::string levelId, int col, int row) {
    GrandActionRequest request(levelId, col, row);
    request.action = std::string(GrandDefine::ActionType::USE);
    const GrandActionResponse response = co_await PostAction(request);
    if (response.Failed()) co_return std::nullopt;
    UseSmallRewardTileResponseUI result{UserSaveUtilities::ConvertToList(response.rewards)};
    isNeedReloadLevelList = true;
    ServerManager::Instance().HandleRewardResponse(response);
    if (Grand::CellData* cell = GetCellDataAtCurrentMap(levelId, col, row)) {
        // UnlockTile reads this mark when it picks the cell's status and decides whether to call
        // the server, so it has to be set along with the status.
        cell->ReceivedReward = true;
        cell->Status = std::string(CellStatus::COMPLETED);
    }
    co_return result;
}

Engine::Task<std::optional<UseCampsiteTileResponseUI>> GrandManager::UseCampsiteTile(
    std::string levelId, int col, int row, int heroIndex) {
    GrandActionRequest request(levelId, col, row);
    request.action = std::string(GrandDefine::ActionType::USE);
    request.index = heroIndex;
    const GrandActionResponse response = co_await PostAction(request);
    if (response.Failed()) co_return std::nullopt;
    // UpdateHeroes adds unknown ids as well as replacing known ones, so a hero who joins at the
    // campsite enters the level here if the answer lists them.
    UpdateHeroes(levelId, response.heroes);
    UseCampsiteTileResponseUI result;
    if (Grand::CellData* cell = GetCellDataAtCurrentMap(levelId, col, row)) {
        cell->Status = std::string(CellStatus::COMPLETED);
        // The index is checked against the cell's own list. With two heroes, 0 and 1 are valid;
        // another index gives a result without a new hero, not a failure.
        if (heroIndex >= 0 && heroIndex < static_cast<int>(cell->CampsiteHeroes.size()))
            result.NewHeroes.push_back(cell->CampsiteHeroes[heroIndex]);
    }
    co_return result;
}

Engine::Task<std::optional<PickRelicTileResponseUI>> GrandManager::UseRelic(std::string levelId,
                                                                            int col, int row,
                                                                            int relicIndex) {
    GrandActionRequest request(levelId, col, row);
    request.action = std::string(GrandDefine::ActionType::USE);
    request.index = relicIndex;
    const GrandActionResponse response = co_await PostAction(request);
    if (response.Failed()) co_return std::nullopt;
    // The answer's relics replace the level's list as a whole; the chosen one is not added here by
    // its index.
    UpdateRelics(levelId, response.relics);
    if (Grand::CellData* cell = GetCellDataAtCurrentMap(levelId, col, row))
        cell->Status = std::string(CellStatus::COMPLETED);
    co_return PickRelicTileResponseUI{};
}

Engine::Task<std::optional<NextMapResponseUI>> GrandManager::NextMap(std::string levelId) {
    // The gate request names the cell on which the player stands in the map being left.
    const CellPosition at = GetPlayerPosition(levelId);
    GrandActionRequest request(levelId, at.x, at.y);
    request.action = std::string(GrandDefine::ActionType::USE);
    const GrandGateResponse response = co_await GrandRequests::GrandNextMap(request);
    if (response.Failed()) {
        ShowErrorLater(response);
        co_return std::nullopt;
    }
    if (Grand::LevelData* level = GetLevelData(levelId)) {
        // Moves the level on to the new stage, so the "current map" lookups mean that stage from
        // here on. If the level holds no map at that index, the steps below are skipped.
        level->CurrentProgressMap = response.currentStage;
        if (Grand::MapData* map = GetMapData(levelId, response.currentStage)) {
            map->CurrentPosition = response.currentPosition;
            // The player stands on the new map's start cell.
            if (Grand::CellData* cell =
                    GetCellData(levelId, response.currentStage, response.currentPosition.x,
                                response.currentPosition.y))
                cell->Unlocked = true;
        }
    }
    co_return NextMapResponseUI{};
}

Engine::Task<std::optional<RewardMapResponseUI>> GrandManager::RewardMap(std::string levelId) {
    const CellPosition at = GetPlayerPosition(levelId);
    GrandActionRequest request(levelId, at.x, at.y);
    request.action = std::string(GrandDefine::ActionType::USE);
    const GrandRewardMapResponse response = co_await GrandRequests::GrandRewardMap(request);
    if (response.Failed()) {
        ShowErrorLater(response);
        co_return std::nullopt;
    }
    ServerManager::Instance().HandleRewardResponse(response);
    // Recorded in the held map, so the taken reward is known without loading the level again.
    if (Grand::MapData* map = GetCurrentMapData(levelId)) map->ReceivedReward = true;
    co_return RewardMapResponseUI{UserSaveUtilities::ConvertToList(response.rewards)};
}

void GrandManager::UpdateDataAfterEndBattle(const GrandEndBattleResponse& endGrandBattleResponse,
                                            const std::string& levelId) {
    // A level that is not held needs no update, as GetLevelDetail will fetch it from the server
    // when it is next opened.
    Grand::LevelData* level = GetLevelData(levelId);
    if (!level) return;
    isNeedReloadLevelList = true;
    // The battle's heroes replace the level's own entries; it brings no new ones.
    if (endGrandBattleResponse.heroes) {
        for (const GrandHeroResponse& hero : *endGrandBattleResponse.heroes)
            if (level->AllHeroes.Contains(hero.id))
                level->AllHeroes.Set(hero.id, Grand::ToCharacterInfo(hero));
    }
    if (endGrandBattleResponse.enemies) {
        if (Grand::CellData* cell = GetCurrentCell(levelId)) {
            // The enemies are stored after a defeat too, with the health the answer gives them.
            // The cell's status changes only on a win.
            cell->ListEnemy = Grand::ToCharacterInfos(*endGrandBattleResponse.enemies);
            if (endGrandBattleResponse.isPlayerWin)
                cell->Status = std::string(CellStatus::DEFEAT_ENEMY);
        }
    } else if (endGrandBattleResponse.isPlayerWin) {
        // A won battle without an enemy list still leaves the relic choice to come.
        if (Grand::CellData* cell = GetCurrentCell(levelId))
            cell->Status = std::string(CellStatus::DEFEAT_ENEMY);
    }
    // An answer without a formation leaves the stored one in place.
    if (endGrandBattleResponse.formation) level->Formation = *endGrandBattleResponse.formation;
    // The battle's answer does not name the relics the victory offers; the level's next load
    // brings them.
    if (endGrandBattleResponse.isPlayerWin) levelNeedReloadData.insert(levelId);
}

// Merges by id: heroes in the list are replaced or added, and those it leaves out stay as they
// are. An absent list changes nothing.
void GrandManager::UpdateHeroes(const std::string& levelId,
                                const std::optional<std::vector<GrandHeroResponse>>& heroes) {
    Grand::LevelData* level = GetLevelData(levelId);
    if (!level || !heroes) return;
    for (const GrandHeroResponse& hero : *heroes)
        level->AllHeroes.Set(hero.id, Grand::ToCharacterInfo(hero));
}

// Unlike the heroes, relics are replaced as a whole: an empty list clears them, while an absent
// one leaves them alone.
void GrandManager::UpdateRelics(const std::string& levelId,
                                const std::optional<std::vector<std::string>>& relics) {
    Grand::LevelData* level = GetLevelData(levelId);
    if (level && relics) level->Relics = *relics;
}

// The pointer is borrowed from the Ref in dictLevelMapData. StoreLevel can put another level
// there, so do not keep the pointer across a co_await.
Grand::LevelData* GrandManager::GetLevelData(const std::string& levelId) const {
    const auto* found = dictLevelMapData.Find(levelId);
    return found ? found->TryGet() : nullptr;
}

// Points into the held list and is valid until a successful reload replaces that list.
const GrandLevelData* GrandManager::GetSimpleLevelData(const std::string& levelId) const {
    return dictGrandLevelData ? dictGrandLevelData->Find(levelId) : nullptr;
}

// Hands out a copy, so a caller can walk it while a reload replaces the held list. Before the
// first load the copy is empty.
Engine::OrderedMap<std::string, GrandLevelData> GrandManager::GetAllSimpleLevelData() const {
    return dictGrandLevelData ? *dictGrandLevelData
                              : Engine::OrderedMap<std::string, GrandLevelData>{};
}

Grand::MapData* GrandManager::GetMapData(const std::string& levelId, int mapIndex) const {
    const Grand::LevelData* level = GetLevelData(levelId);
    // The index may come straight from a server answer, so both ends are checked: with three maps,
    // 0 to 2 pass, while -1 and 3 give null.
    if (!level || mapIndex < 0 || mapIndex >= static_cast<int>(level->MapData.size()))
        return nullptr;
    return level->MapData[mapIndex].TryGet();
}

Grand::MapData* GrandManager::GetCurrentMapData(const std::string& levelId) const {
    const Grand::LevelData* level = GetLevelData(levelId);
    return level ? GetMapData(levelId, level->CurrentProgressMap) : nullptr;
}

// Gives a default CellPosition when there is no current map. A caller that must tell this from a
// real position has to check GetCurrentMapData.
CellPosition GrandManager::GetPlayerPosition(const std::string& levelId) const {
    const Grand::MapData* map = GetCurrentMapData(levelId);
    return map ? map->CurrentPosition : CellPosition{};
}

Grand::CellData* GrandManager::GetCellData(const std::string& levelId, int mapIndex, int col,
                                           int row) const {
    const Grand::MapData* map = GetMapData(levelId, mapIndex);
    if (!map) return nullptr;
    // LevelData::Build stores cells under the same GenCellKey, so a change to the key's form has
    // to stay in that function.
    const auto* found = map->Data.Find(Grand::GenCellKey(col, row));
    return found ? found->TryGet() : nullptr;
}

Grand::CellData* GrandManager::GetCellDataAtCurrentMap(const std::string& levelId, int col,
                                                       int row) const {
    const Grand::LevelData* level = GetLevelData(levelId);
    return level ? GetCellData(levelId, level->CurrentProgressMap, col, row) : nullptr;
}

// With no level or map held the position is a default one, and the cell lookup still ends in null.
Grand::CellData* GrandManager::GetCurrentCell(const std::string& levelId) const {
    const CellPosition at = GetPlayerPosition(levelId);
    return GetCellDataAtCurrentMap(levelId, at.x, at.y);
}

const AdventureMap* GrandManager::GetCurrentMapConfig(const std::string& levelId) const {
    const Grand::MapData* map = GetCurrentMapData(levelId);
    const ConfigAll* config = Config();
    if (!map || !config) return nullptr;
    // The held map knows only its id and the player's state; that id leads to the map's fixed
    // configuration.
    const auto* found = config->AdventureMapRef.Find(map->MapId);
    return found ? found->TryGet() : nullptr;
}

const AdventureCell* GrandManager::GetCellConfig(const std::string& mapId, int col, int row) {
    const ConfigAll* config = Config();
    if (!config) return nullptr;
    // The cells of all maps share one table, so the key carries the map id as well: map "m1",
    // column 2, row 0 gives "m1-2-0".
    const auto* found = config->AdventureCellRef.Find(Grand::GenMapCellKey(mapId, col, row));
    return found ? found->TryGet() : nullptr;
}

const AdventureCell* GrandManager::GetCellConfigAtCurrentMap(const std::string& levelId, int col,
                                                             int row) const {
    const Grand::MapData* map = GetCurrentMapData(levelId);
    return map ? GetCellConfig(map->MapId, col, row) : nullptr;
}

const AdventureCell* GrandManager::GetCurrentCellConfig(const std::string& levelId) const {
    const CellPosition at = GetPlayerPosition(levelId);
    return GetCellConfigAtCurrentMap(levelId, at.x, at.y);
}

// The result points into the loaded configuration, which is why UnlockTile copies the row before
// it waits.
const GrandCellTypeConfig* GrandManager::GetCellTypeConfig(const std::string& type) {
    const ConfigAll* config = Config();
    if (!config) return nullptr;
    const auto* found = config->GrandCellTypeConfigRef.Find(type);
    return found ? found->TryGet() : nullptr;
}

}  // namespace Velkar
