// What the client and the game server exchange about the grand adventure: tile actions, the
// level list, a level's maps with their cells, and the heroes with the state they carry from
// battle to battle.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "records/equipment/equipment_save.h"
#include "records/heroes/hero_save.h"
#include "records/net/base_response.h"

namespace Velkar {

// A cell of a map: x is the column, y the row (row 0 is the bottom row).
struct CellPosition {
    int x = 0;
    int y = 0;
    bool operator==(const CellPosition&) const = default;
    VELKAR_RECORD(CellPosition, x, y)
};

// One step on a map. `action` is absent (written null) for an unlock or a move.
struct GrandActionRequest {
    std::string level;
    std::optional<std::string> action;
    CellPosition position;
    int index = 0;

    GrandActionRequest() = default;
    GrandActionRequest(std::string levelId, int column, int row)
        : level(std::move(levelId)), position{column, row} {}
    VELKAR_RECORD(GrandActionRequest, level, action, position, index)
};

struct GrandHealingRequest {
    std::string level;
    VELKAR_RECORD(GrandHealingRequest, level)
};

// A hero of a level (the player's, a hired one, or an enemy) with its carried health and
// cool-down, both fractions of the full amount.
struct GrandHeroResponse {
    std::string id;
    std::string followerId;
    int level = 0;
    int star = 0;
    std::vector<InventoryEquipmentCard> equipments;
    std::vector<SignatureEquipment> signatures;
    std::vector<ArtifactModel> artifacts;
    float currentHp = 1;
    float cooldown = 0;
    VELKAR_RECORD(GrandHeroResponse, id, followerId, level, star, equipments, signatures, artifacts,
                  currentHp, cooldown)
};

struct GrandSlotResponse {
    std::string status;
    CellPosition position;
    std::string type;
    std::vector<GrandHeroResponse> enemies;
    std::vector<GrandHeroResponse> campsiteHeroes;
    std::vector<std::string> relics;
    std::vector<Item> rewards;
    bool receivedReward = false;
    VELKAR_RECORD(GrandSlotResponse, status, position, type, enemies, campsiteHeroes, relics,
                  rewards, receivedReward)
};

// One map of a level.
struct GrandStageResponse {
    int stage = 0;
    std::string mapId;
    int columnNumber = 0;
    int rowNumber = 0;
    std::vector<GrandSlotResponse> slots;
    bool receivedReward = false;
    VELKAR_RECORD(GrandStageResponse, stage, mapId, columnNumber, rowNumber, slots, receivedReward)
};

struct BaseGrandResponse : BaseResponse {
    VELKAR_RECORD_DERIVED(BaseGrandResponse, BaseResponse)
};

// A whole level: its maps, the player's heroes and formation, potions, relics and position.
struct GrandResponse : BaseGrandResponse {
    std::string userId;
    int level = 0;
    int currentStage = 0;
    std::vector<std::string> formation;
    std::vector<GrandStageResponse> stages;
    std::vector<GrandHeroResponse> heroes;
    int healingPotionNumber = 0;
    std::vector<std::string> relics;
    CellPosition currentPosition;
    VELKAR_RECORD_DERIVED(GrandResponse, BaseGrandResponse, userId, level, currentStage, formation,
                          stages, heroes, healingPotionNumber, relics, currentPosition)
};

// The answer to a tile action. Absent `heroes` or `relics` leave the client's copy as it is.
struct GrandActionResponse : BaseResponse {
    bool completedProgress = false;
    bool canClaimedStageReward = false;
    bool hasGate = false;
    std::optional<std::vector<GrandHeroResponse>> heroes;
    std::optional<std::vector<std::string>> relics;
    int currentStage = 0;
    CellPosition currentPosition;
    VELKAR_RECORD_DERIVED(GrandActionResponse, BaseResponse, completedProgress,
                          canClaimedStageReward, hasGate, heroes, relics, currentStage,
                          currentPosition)
};

// The answer to passing the gate: the new map and the player's cell on it.
struct GrandGateResponse : BaseGrandResponse {
    int currentStage = 0;
    CellPosition currentPosition;
    VELKAR_RECORD_DERIVED(GrandGateResponse, BaseGrandResponse, currentStage, currentPosition)
};

struct GrandHealingResponse : BaseGrandResponse {
    std::optional<std::vector<GrandHeroResponse>> heroes;
    VELKAR_RECORD_DERIVED(GrandHealingResponse, BaseGrandResponse, heroes)
};

// The map reward comes in the envelope's rewards.
struct GrandRewardMapResponse : BaseGrandResponse {
    VELKAR_RECORD_DERIVED(GrandRewardMapResponse, BaseGrandResponse)
};

// One level of the level list.
struct GrandLevelData {
    int level = 0;
    float progress = 0;
    bool isUnlock = false;
    VELKAR_RECORD(GrandLevelData, level, progress, isUnlock)
};

struct GrandListLevelResponse : BaseResponse {
    std::vector<GrandLevelData> levels;
    VELKAR_RECORD_DERIVED(GrandListLevelResponse, BaseResponse, levels)
};

}  // namespace Velkar
