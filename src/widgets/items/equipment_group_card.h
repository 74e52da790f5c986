// A reward list's stack of equipment pieces is drawn with the gear screens' card, which the
// equipment feature supplies; the kit only holds the hook.
#pragma once

#include <functional>
#include <memory>

namespace Velkar {

namespace Engine {
class Node;
}  // namespace Engine

class BaseItemView;

namespace EquipmentGroupCard {
// Puts the gear screens' card into `host`, below its other children, and returns it.
extern std::function<std::shared_ptr<BaseItemView>(Engine::Node& host)> MakeCard;
}  // namespace EquipmentGroupCard

}  // namespace Velkar
