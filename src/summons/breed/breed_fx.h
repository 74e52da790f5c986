// The pop with which the results of breeding, unlocking and opening come in.
#pragma once

namespace Velkar::Engine {
class Node;
}

namespace Velkar::BreedFx {

inline constexpr double kStepSeconds = 0.2625;
inline constexpr double kPopDelaySeconds = 0.0875;
inline constexpr double kFadeSeconds = 1.0;

// From alpha 0 and a tenth of its size the node grows past its size and settles, while its
// group fades in; the timings do not follow the game's time scale.
void Reveal(Engine::Node& content);

}  // namespace Velkar::BreedFx
