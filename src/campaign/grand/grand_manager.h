// The grand adventure's requests and the client's copy of its levels.
#pragma once

#include <optional>
#include <set>
#include <string>
#include <vector>

#include "campaign/grand/grand_level_data.h"
#include "core/events/event_bus.h"
#include "core/registry/ingame_registry.h"
#include "engine/object/object.h"
#include "engine/task/task.h"

namespace Velkar {

struct AdventureCell;
struct AdventureMap;
struct GrandCellTypeConfig;
struct GrandEndBattleResponse;

// What the map screen plays after a successful tile request; none means the request failed.
struct UnlockTileResponseUI {
    std::string Type;
    CellPosition OldPosition;
    CellPosition NewPosition;
    std::string NewStatus;
};
struct MoveTileResponseUI {
    CellPosition OldPosition;
    CellPosition NewPosition;
};
struct UseHealingPotionTileResponseUI {};
struct UseSmallRewardTileResponseUI {
    std::vector<Item> rewards;
};
struct UseCampsiteTileResponseUI {
    CharacterInfoList NewHeroes;
};
struct PickRelicTileResponseUI {};
struct NextMapResponseUI {};
struct RewardMapResponseUI {
    std::vector<Item> rewards;
};

// Performs every grand-adventure request, keeps the level list and the detailed copy of each
// level fetched, and applies each successful answer to that copy. A failed answer shows the
// common error box and changes nothing. One lives per log-in.
class GrandManager : public Engine::Object,
                     public SingletonIngameHandler<GrandManager>,
                     public IRegister {
public:
    void OnAllSingleTonInitCompleted() override;
    void OnEvent(const EventBase& eventBase) override;
    std::string RegisterName() const override { return "GrandManager"; }

    // The level list; asks the server only while the list is marked for reload. The mark is
    // cleared by a successful answer only, so a failure is asked again next time.
    Engine::Task<bool> GetGrandLevelList();
    // The detailed copy of a level; asks the server when it is missing or marked for reload.
    Engine::Task<bool> GetLevelDetail(std::string levelId);
    // Drinks a stored potion: one potion less, the heroes as the server answers.
    Engine::Task<bool> Healing(std::string levelId);
    // Resets the level; its copy starts again from the answer.
    Engine::Task<bool> EndGrandLevel(std::string levelId);

    Engine::Task<std::optional<UnlockTileResponseUI>> UnlockTile(std::string level, int col,
                                                                 int row);
    Engine::Task<std::optional<MoveTileResponseUI>> MoveTile(std::string levelId, int col, int row);
    Engine::Task<std::optional<UseHealingPotionTileResponseUI>> UseHealingPotionTile(
        std::string levelId, int col, int row, bool useNow);
    Engine::Task<std::optional<UseSmallRewardTileResponseUI>> UseSmallRewardTile(
        std::string levelId, int col, int row);
    Engine::Task<std::optional<UseCampsiteTileResponseUI>> UseCampsiteTile(std::string levelId,
                                                                           int col, int row,
                                                                           int heroIndex);
    Engine::Task<std::optional<PickRelicTileResponseUI>> UseRelic(std::string levelId, int col,
                                                                  int row, int relicIndex);
    Engine::Task<std::optional<NextMapResponseUI>> NextMap(std::string levelId);
    Engine::Task<std::optional<RewardMapResponseUI>> RewardMap(std::string levelId);

    // The end of a grand-adventure battle on the player's cell of the current map.
    void UpdateDataAfterEndBattle(const GrandEndBattleResponse& endGrandBattleResponse,
                                  const std::string& levelId);
    // Each hero replaces or joins the entry of its id; an absent list keeps them all.
    void UpdateHeroes(const std::string& levelId,
                      const std::optional<std::vector<GrandHeroResponse>>& heroes);
    // Replaces the level's relics when both the list and the level exist.
    void UpdateRelics(const std::string& levelId,
                      const std::optional<std::vector<std::string>>& relics);

    // Queries; null (or the zero position) for a level or map that is not held.
    Grand::LevelData* GetLevelData(const std::string& levelId) const;
    const GrandLevelData* GetSimpleLevelData(const std::string& levelId) const;
    Engine::OrderedMap<std::string, GrandLevelData> GetAllSimpleLevelData() const;
    Grand::MapData* GetCurrentMapData(const std::string& levelId) const;
    Grand::MapData* GetMapData(const std::string& levelId, int mapIndex) const;
    CellPosition GetPlayerPosition(const std::string& levelId) const;
    Grand::CellData* GetCellDataAtCurrentMap(const std::string& levelId, int col, int row) const;
    Grand::CellData* GetCellData(const std::string& levelId, int mapIndex, int col, int row) const;
    Grand::CellData* GetCurrentCell(const std::string& levelId) const;
    const AdventureMap* GetCurrentMapConfig(const std::string& levelId) const;
    static const AdventureCell* GetCellConfig(const std::string& mapId, int col, int row);
    const AdventureCell* GetCellConfigAtCurrentMap(const std::string& levelId, int col,
                                                   int row) const;
    const AdventureCell* GetCurrentCellConfig(const std::string& levelId) const;
    static const GrandCellTypeConfig* GetCellTypeConfig(const std::string& type);

    bool IsNeedReloadLevelList() const { return isNeedReloadLevelList; }
    bool IsLevelMarkedForReload(const std::string& levelId) const {
        return levelNeedReloadData.contains(levelId);
    }

protected:
    void OnDispose() override;

private:
    Engine::Task<GrandActionResponse> PostAction(GrandActionRequest request);
    // Replaces the level's copy with the answer's; false (and logged) for a broken answer.
    bool StoreLevel(const std::string& levelId, const GrandResponse& response);

    Engine::OrderedMap<std::string, Engine::Ref<Grand::LevelData>> dictLevelMapData;
    std::set<std::string> levelNeedReloadData;
    std::optional<Engine::OrderedMap<std::string, GrandLevelData>> dictGrandLevelData;
    bool isNeedReloadLevelList = true;
    bool subscribed = false;
};

}  // namespace Velkar
