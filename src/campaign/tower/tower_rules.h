// The rules of the towers: floor counts, the window of floors the floor screen shows, the
// towers open today and the opening-day text of a closed tower.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "records/battle/battle_enums.h"

namespace Velkar {

struct ConfigAll;

namespace TowerRules {

// "Human" for the lobby and the enemy cache; the save's key is TowerName's lower-case form.
std::string TypeName(TowerType type);
std::string UpperName(TowerType type);
// Floor rows of a tower: the keys that begin with its lower-case name and a "-".
int FloorCount(const ConfigAll& config, std::string_view lowerName);
// "human-3".
std::string FloorKey(std::string_view lowerName, int floor);

// The floors [from, to] the floor screen lists for the floor to fight next (`current`) of a
// tower of `count` floors.
struct FloorWindow {
    int from = 1;
    int to = 11;
};
FloorWindow FloorWindowOf(int current, int count);

// The lower-case names of the towers open today, in the order of the opening table.
std::vector<std::string> CheckOpenTower(const ConfigAll& config);
// The opening days of a tower ("0;3") as translated day names joined by "/"; a number outside
// 0 to 6 adds no name but keeps its "/".
std::string OpenDayText(std::string_view dayOpen,
                        const std::function<std::string(std::string_view)>& translate);
// The background of a tower kind (All 0 .. Dark 5).
int BackgroundIndex(TowerType type);

}  // namespace TowerRules
}  // namespace Velkar
