// What the egg and box panels of the storage share: the reveal's length, the cells' keys, the
// inventory they list and the frame that fits their rows.
#pragma once

#include <cstddef>
#include <string_view>

namespace Velkar {

struct InventoryData;

namespace Engine {
class Node;
}  // namespace Engine

namespace BreedStorage {

inline constexpr double kRevealMs = 3500;
inline constexpr std::string_view kCellKey = "ID Box-{0}";

InventoryData& Inventory();
// The tab's frame is as tall as its rows, at most the room under the tabs, so that a few eggs
// or stacks sit in a panel that fits them and more scroll.
void FitStorageFrame(Engine::Node& tab, std::size_t entries);
void StopRevealSound(const void* player);

}  // namespace BreedStorage

}  // namespace Velkar
