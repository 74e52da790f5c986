// The client's copy of one grand-adventure level: its maps in the server's order, each map's
// cells by "column-row", the player's heroes with their carried health, potions and relics.
// Built whole from a level answer; the tile answers then change it in place.
#pragma once

#include <string>
#include <vector>

#include "engine/values/ordered_map.h"
#include "records/campaign/grand_wire.h"
#include "services/battle_model/character_info.h"

namespace Velkar::Grand {

struct CellData {
    int Column = 0;
    int Row = 0;
    bool Unlocked = false;
    std::string Status;
    bool ReceivedReward = false;
    std::vector<std::string> Relics;
    CharacterInfoList CampsiteHeroes;
    CharacterInfoList ListEnemy;
};

struct MapData {
    std::string MapId;
    // The player's cell; meaningful on the current map (and on the next one once the gate has
    // been passed).
    CellPosition CurrentPosition;
    Engine::OrderedMap<std::string, Engine::Ref<CellData>> Data;
    bool ReceivedReward = false;
};

struct LevelData {
    std::string LevelId;
    int HealingPotion = 0;
    int CurrentProgressMap = 0;
    std::vector<Engine::Ref<Grand::MapData>> MapData;
    std::vector<std::string> Relics;
    std::vector<std::string> Formation;
    Engine::OrderedMap<std::string, Engine::Ref<CharacterInfo>> AllHeroes;

    // Throws std::invalid_argument for a hero id given twice.
    static Engine::Ref<LevelData> Build(std::string levelId, const GrandResponse& response);
};

// "{0}-{1}" of column and row: a cell's key within its map.
std::string GenCellKey(int col, int row);
// "{0}-{1}-{2}" of map id, column and row: a cell's configuration key.
std::string GenMapCellKey(const std::string& mapId, int col, int row);

// A level hero as the battle takes it. It is hired (a merchant) when the player owns no hero
// card of that instance id.
Engine::Ref<CharacterInfo> ToCharacterInfo(const GrandHeroResponse& hero);
CharacterInfoList ToCharacterInfos(const std::vector<GrandHeroResponse>& heroes);

}  // namespace Velkar::Grand
