// The words of the grand adventure that the server sends and the client stores: cell types,
// cell states, action words, the gate's animations and the player figure's facing.
#pragma once

#include <string_view>

namespace Velkar::GrandDefine {

namespace CellType {
inline constexpr std::string_view EMPTY = "Empty";
inline constexpr std::string_view NORMAL_ENEMY = "NormalEnemy";
inline constexpr std::string_view ELITE_ENEMY = "EliteEnemy";
inline constexpr std::string_view BOSS = "Boss";
inline constexpr std::string_view CAMPSITE = "Campsite";
inline constexpr std::string_view HEALING_POTION = "HealingPotion";
inline constexpr std::string_view SMALL_REWARD = "SmallReward";
}  // namespace CellType

namespace CellStatus {
inline constexpr std::string_view READY = "Ready";
inline constexpr std::string_view DEFEAT_ENEMY = "DefeatEnemy";
inline constexpr std::string_view COMPLETED = "Completed";
}  // namespace CellStatus

// The action word of a tile request. ABANDON is part of the server's vocabulary; the client
// never sends it.
namespace ActionType {
inline constexpr std::string_view USE = "USE";
inline constexpr std::string_view ABANDON = "ABANDON";
inline constexpr std::string_view CLAIM = "CLAIM";
}  // namespace ActionType

namespace GateAnimationState {
inline constexpr std::string_view NORMAL = "Normal";
inline constexpr std::string_view HARD = "Hard";
}  // namespace GateAnimationState

enum class PlayerDirection { Up = 0, Down = 1, Left = 2, Right = 3 };

// The three kinds of enemy cell.
constexpr bool IsEnemyType(std::string_view type) {
    return type == CellType::NORMAL_ENEMY || type == CellType::ELITE_ENEMY ||
           type == CellType::BOSS;
}

}  // namespace Velkar::GrandDefine
