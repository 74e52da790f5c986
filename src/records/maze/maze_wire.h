// The arcane maze run as the server sends it, and the requests and answers of maze actions and
// blessings.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "records/core/items.h"
#include "records/net/base_response.h"

namespace Velkar {

// Who a maze hero belongs to: one of the player's own, or one hired inside the maze.
enum class TypeHero { Inventory = 0, Merchant = 1 };
VELKAR_ENUM(TypeHero, Inventory, Merchant)

// A hero inside the run, with the health and cooldowns it carries from battle to battle.
// `currentHp` and the first cooldown are fractions; equipments are "id-level" texts.
struct MazeHero {
    std::string id;
    std::string followerId;
    int level = 0;
    int star = 0;
    float currentHp = 1;
    std::vector<std::string> equipments;
    std::vector<float> cooldowns;
    TypeHero typeHero = TypeHero::Inventory;
    VELKAR_RECORD(MazeHero, id, followerId, level, star, currentHp, equipments, cooldowns, typeHero)
};

// How far a slot has been played. The client only moves it forward.
enum class SlotStatus { Ready = 0, DefeatEnemy = 1, Completed = 2, ClaimFinalReward = 3 };
VELKAR_ENUM(SlotStatus, Ready, DefeatEnemy, Completed, ClaimFinalReward)

// What stands on a slot; the two gate kinds live in the gate row only.
enum class MazeType {
    Empty = 0,
    Boss = 1,
    EliteEnemy = 2,
    NormalEnemy = 3,
    MiniBoss = 4,
    Campsite = 5,
    GuardianCampsite = 6,
    ShrineOfRejuvenation = 7,
    ShrineOfResurrection = 8,
    Merchant = 9,
    NormalGate = 10,
    HardGate = 11
};
VELKAR_ENUM(MazeType, Empty, Boss, EliteEnemy, NormalEnemy, MiniBoss, Campsite, GuardianCampsite,
            ShrineOfRejuvenation, ShrineOfResurrection, Merchant, NormalGate, HardGate)

// What a maze action does to its slot; requests carry the name.
enum class MazeAction { USE = 0, ABANDON = 1, CLAIM = 2 };
VELKAR_ENUM(MazeAction, USE, ABANDON, CLAIM)

// What a blessing request does; the client only consumes.
enum class MazeBlessingAction { SELL = 0, CONSUME = 1 };
VELKAR_ENUM(MazeBlessingAction, SELL, CONSUME)

// A cell of the hexagonal board: y is the row from the bottom of the floor, z is always 0.
struct Vector3Int {
    int x = 0;
    int y = 0;
    int z = 0;
    friend bool operator==(const Vector3Int&, const Vector3Int&) = default;
    VELKAR_RECORD(Vector3Int, x, y, z)
};

// A relic held in the run or offered by a slot.
struct MazeRelic {
    std::string itemId;
    VELKAR_RECORD(MazeRelic, itemId)
};

// One good of a maze merchant; `saleOff` is the discount in percent.
struct MerchantItem {
    float saleOff = 0;
    Item item;
    Item price;
    bool isBought = false;
    VELKAR_RECORD(MerchantItem, saleOff, item, price, isBought)
};

// One slot of a maze floor.
struct MazeSlotData {
    Vector3Int position;
    SlotStatus status = SlotStatus::Ready;
    int level = 0;
    std::vector<Ref<MazeHero>> enemies;
    std::optional<std::vector<Ref<MazeHero>>> campSiteHeroes;
    std::vector<MerchantItem> merchantItems;
    std::vector<Item> rewards;
    std::vector<MazeRelic> relics;
    MazeType mazeType = MazeType::Empty;
    VELKAR_RECORD(MazeSlotData, position, status, level, enemies, campSiteHeroes, merchantItems,
                  rewards, relics, mazeType)
};

struct MazeLevel {
    std::vector<Ref<MazeSlotData>> slots;
    VELKAR_RECORD(MazeLevel, slots)
};

// One floor: rows 0 to 10 are the board rows, row 11 the gate row.
struct StageAcanmaze {
    int stageId = 0;
    std::vector<Ref<MazeLevel>> rows;
    VELKAR_RECORD(StageAcanmaze, stageId, rows)
};

// The whole run. The last of `stages` is the floor being played; `endTime` is Unix ms.
struct AcanmazeData {
    int currentStage = 0;
    int times = 0;
    std::int64_t endTime = 0;
    std::vector<Ref<StageAcanmaze>> stages;
    int score = 0;
    std::vector<Ref<MazeHero>> heroes;
    std::vector<std::string> formation;
    std::vector<MazeRelic> relics;
    std::vector<Vector3Int> moveHistory;
    VELKAR_RECORD(AcanmazeData, currentStage, times, endTime, stages, score, heroes, formation,
                  relics, moveHistory)
};

struct ArcanmazeReponse : BaseResponse {
    Ref<AcanmazeData> data;
    VELKAR_RECORD_DERIVED(ArcanmazeReponse, BaseResponse, data)
};

// `action` is "USE", "ABANDON" or "CLAIM"; `index` the chosen option, 0 when there is none.
struct ArcanmazeUseModelRequest {
    std::string action;
    Vector3Int position;
    int index = 0;
    VELKAR_RECORD(ArcanmazeUseModelRequest, action, position, index)
};

// `remainItems` holds the new absolute amounts of what the action spent; an absent
// `currentStage` leaves the floor unchanged.
struct ArcanmazeUseModelReponse : BaseResponse {
    std::vector<Ref<MazeHero>> heroes;
    std::vector<Ref<StageAcanmaze>> stages;
    std::vector<Vector3Int> moveHistory;
    std::optional<int> currentStage;
    DicItem remainItems;
    VELKAR_RECORD_DERIVED(ArcanmazeUseModelReponse, BaseResponse, heroes, stages, moveHistory,
                          currentStage, remainItems)
};

// `action` is "SELL" or "CONSUME".
struct MazeBlessingModelRequest {
    std::string action;
    int number = 0;
    VELKAR_RECORD(MazeBlessingModelRequest, action, number)
};

struct MazeBlessingModelResponse : BaseResponse {
    std::vector<Ref<MazeHero>> heroes;
    DicItem remainItems;
    VELKAR_RECORD_DERIVED(MazeBlessingModelResponse, BaseResponse, heroes, remainItems)
};

}  // namespace Velkar
