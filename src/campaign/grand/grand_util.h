// The rules, counts, texts and pictures of the grand adventure, read from the configuration and
// the level copies of GrandManager, and the per-level queue of actions the map screen plays.
#pragma once

#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "campaign/grand/grand_define.h"
#include "core/registry/ingame_registry.h"
#include "engine/values/ordered_map.h"
#include "records/campaign/grand_wire.h"
#include "services/battle_model/character_info.h"

namespace Velkar {

namespace Grand {
struct CellData;
}

// Answers what screens ask about a level. Nothing here writes the level copies except the saved
// formation of the battle lobby. One lives per log-in.
class GrandUtil : public SingletonIngameHandler<GrandUtil> {
public:
    enum class ActionType {
        Unlock = 0,
        Move = 1,
        UseHealingPosition = 2,
        UseSmallReward = 3,
        UseCampsite = 4,
        DefeatEnemy = 5,
        AfterPickRelic = 6,
        RewardMap = 7,
        NextMap = 8,
    };

    // One change waiting to be played on the map screen.
    struct ActionData {
        ActionData(ActionType type, CellPosition at);
        std::string genID;
        ActionType actionType;
        CellPosition oldPosition;
        CellPosition position;
        std::string newStatus;
        // A healing potion kept for later rather than drunk at once.
        bool isSpend = false;
        std::vector<Item> items;
        CharacterInfoList NewHeroes;
    };

    // The chest and enemy cells of one map, from configuration.
    struct MapData {
        std::set<std::pair<int, int>> TotalChest;
        std::set<std::pair<int, int>> TotalEnemy;
    };
    // The same for each map of a level, in the level's configured order.
    struct LevelData {
        std::vector<std::set<std::pair<int, int>>> TotalSmallReward;
        std::vector<std::set<std::pair<int, int>>> TotalEnemy;
    };

    static std::string GenCellKey(int col, int row);
    static std::string GenMapCellKey(const std::string& mapId, int col, int row);

    // ---- Level queries --------------------------------------------------------------------
    float GetProgress(const std::string& levelId) const;
    int GetHealingPotion(const std::string& levelId) const;
    // The level's heroes in the copy's order.
    CharacterInfoList GetAllHeroes(const std::string& levelId) const;
    std::vector<std::string> GetRelics(const std::string& levelId) const;
    std::vector<std::string> GetPlayerFormation(const std::string& levelId) const;
    void SavePlayerFormation(const std::string& levelId, std::vector<std::string> newFormation);
    CellPosition GetCurrentPosition(const std::string& levelId) const;
    CharacterInfoList GetListEnemyAtCurrentCell(const std::string& levelId) const;
    std::vector<Item> GetListRewardAtCurrentCell(const std::string& levelId) const;
    CharacterInfoList GetAllHeroCampasite(const std::string& levelId, int col, int row) const;

    // ---- The queue of actions -------------------------------------------------------------
    void AddAction(const std::string& levelId, ActionData action);
    // The level's queued actions in the order they were added.
    std::vector<ActionData> CurrentActions(const std::string& levelId) const;
    void RemoveAllAction(const std::string& levelId, const std::vector<std::string>& ids);

    // ---- Cells of the current map ---------------------------------------------------------
    std::string GetCellStatus(const std::string& levelId, int col, int row) const;
    bool GetCellUnlock(const std::string& levelId, int col, int row) const;
    bool GetCellReceivedReward(const std::string& levelId, int col, int row) const;
    std::string GetCellType(const std::string& levelId, int col, int row) const;
    std::string GetCellTypeAtCurrentCell(const std::string& levelId) const;
    bool GetCellCheckReceivedReward(const std::string& levelId, int col, int row) const;
    bool IsCurrentPosition(const std::string& levelId, int col, int row) const;
    // The player's own cell and its four side neighbours.
    bool IsNearPlayer(const std::string& levelId, int col, int row) const;
    bool IsPlayerCompleteCurrentCell(const std::string& levelId) const;
    bool GetCurrentMapReceivedReward(const std::string& levelId) const;

    // ---- Level tests and counts -----------------------------------------------------------
    bool IsFinalMap(const std::string& levelId) const;
    bool NextIsFinalMap(const std::string& levelId) const;
    bool IsCompleteLevel(const std::string& levelId) const;
    // Whether the player has left the first map's start.
    bool MovedAnyCell(const std::string& levelId) const;
    // Every enemy cell of the current map is completed (a relic still to choose does not count).
    bool DontHaveAnyEnemies(const std::string& levelId) const;
    void CalculateChestRewardProgress(const std::string& levelId, int& progress, int& total) const;
    void CalculateEnemyProgress(const std::string& levelId, int& progress, int& total) const;
    void CalculateMapRewardProgress(const std::string& levelId, int& progress, int& total) const;
    std::vector<Item> GetLevelSmallRewardRemain(const std::string& levelId) const;
    std::vector<Item> GetLevelBigRewardRemain(const std::string& levelId) const;

    // ---- Texts and pictures ---------------------------------------------------------------
    static std::string GetGrandLevelNameString(const std::string& levelId);
    static std::string GetGrandLevelDescription(const std::string& levelId);
    static std::string GetGrandDesString();
    static std::string GetTileTypeText(const std::string& cellType);
    static std::string GetContentTypeText(const std::string& cellType);
    // Sprite names; empty when the type has no row.
    static std::string GetTileTypeSprite(const std::string& type);
    static std::string GetLevelBackgroundSprite(const std::string& levelId);
    static std::string GetPlayerSprite(GrandDefine::PlayerDirection direction);
    static GrandDefine::PlayerDirection GetDirection(int colFrom, int rowFrom, int colTo,
                                                     int rowTo);
    static GrandDefine::PlayerDirection GetDirection(CellPosition from, CellPosition to) {
        return GetDirection(from.x, from.y, to.x, to.y);
    }
    // The unlock requirements of a level, text to met. A requirement on an earlier level is
    // left out when its text is malformed or that level is not listed.
    Engine::OrderedMap<std::string, bool> GetGrandLevelCondition(const std::string& levelId) const;

    // The position sets, built on first use and kept for the log-in.
    const MapData& GetMapData(const std::string& mapId) const;
    const LevelData& GetLevelData(const std::string& levelId) const;

private:
    Grand::CellData* Cell(const std::string& levelId, int col, int row) const;

    mutable std::map<std::string, MapData> mapCounts;
    mutable std::map<std::string, LevelData> levelCounts;
    std::map<std::string, Engine::OrderedMap<std::string, ActionData>> actions;
};

}  // namespace Velkar
