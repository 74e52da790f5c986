// What every item-use flow shares: the open-data of the use popups, which popup an item opens,
// the room checks made before a use, and the handling of an accepted use's answer.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/task/task.h"
#include "records/core/items.h"
#include "records/equipment/equipment_enums.h"
#include "screens/manager/scene_types.h"

namespace Velkar {

struct ConsumableItemConfig;
struct ItemConfig;
struct UseConsumableItemResponse;

// The open-data of the item-use screen and of the maze-currency sale popup.
class ConsumableSceneData : public Data {
public:
    std::string ItemId;
};

namespace ItemUse {

inline constexpr std::string_view kFeature = "f_using_consumable";
inline constexpr std::string_view kUseScene = "s_popupUsingConsumable";
inline constexpr std::string_view kChoiceScene = "s_popupUsingChoiceReward";
inline constexpr std::string_view kChooseEquipmentScene = "s_popupUsingChooseEquipment";
inline constexpr std::string_view kRandomScene = "s_popupUsingRandomReward";
inline constexpr std::string_view kMazeScene = "s_popupMazeItem";
inline constexpr std::string_view kMazeCurrency = "CUR_MAZE_BLESSING";
inline constexpr std::string_view kExpandHeroSlots = "s_popupExpandSlotCharacter";

const ConsumableItemConfig* FindConsumable(std::string_view itemId);
const ItemConfig* FindItem(std::string_view itemId);

// The scene a usable item opens: faction and choice chests first by their item type, then the
// random hero chest, the maze currency, and the generic item-use screen for everything else.
std::string SceneFor(const ItemConfig& item, const ConsumableItemConfig& consumable);
// Opens that scene (the pop sound first for the maze currency) and waits for the open.
Engine::Task<> OpenConsumable(ItemConfig item, ConsumableItemConfig consumable);

// Room for `count` more pieces; otherwise the out-of-room message and false.
bool CheckEquipmentRoom(int count);
// Room for `count` more heroes; otherwise the roster expansion while purchases remain, else the
// out-of-room message, and false. Neither popup is waited for.
bool CheckHeroRoom(int count);

// The item totals an accepted use reports and its envelope go into the save; new heroes
// refresh the premium-retire offer and the account's power; the totem is refreshed.
void ApplyAnswer(const UseConsumableItemResponse& response);
// One spend event and one claim event per non-zero reward, under the item-use feature.
void ReportUse(const std::vector<Item>& spent, const DicItem& rewards);
// The reward popup for an accepted use, waited for until it is dismissed.
Engine::Task<> ShowRewards(UseConsumableItemResponse response);
// A message popup with an untranslated text and one button, waited for.
Engine::Task<> ShowFailure(std::string message);
// A notice with a translated message and a confirm button (and a cancel button when asked).
void ShowNotice(std::string messageKey, bool withCancel = false);

// The base and home tab screens step aside while a hero's reveal plays over them and come back
// after it; the campaign, which owns them, sets these. Unset, the tabs stay as they are.
inline std::function<void(bool visible)> showBaseTab;
inline std::function<void(bool visible)> showHomeTab;

}  // namespace ItemUse

}  // namespace Velkar
