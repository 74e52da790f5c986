// The looks of a reward chest on the event boards: at rest, ready to open (it hops), opened, and
// the shaking of a ladder chest that waits to be taken. One animator plan serves every chest.
#pragma once

#include <memory>
#include <string>
#include <string_view>

namespace Velkar::Engine {
class Animator;
class Node;
}  // namespace Velkar::Engine

namespace Velkar::ChestAnimation {

inline constexpr std::string_view kClosed = "treasure_chest";
inline constexpr std::string_view kReady = "treasure_chest_small_open";
inline constexpr std::string_view kOpened = "treasure_chest_open";
inline constexpr std::string_view kShake = "ChestShake";
inline constexpr std::string_view kDefault = "ChestDefault";

// The node's animator with the chest plan, added on first use.
std::shared_ptr<Engine::Animator> Of(Engine::Node& node);
// Plays `state` on the node's chest animator.
void Play(Engine::Node& node, std::string_view state);

}  // namespace Velkar::ChestAnimation
