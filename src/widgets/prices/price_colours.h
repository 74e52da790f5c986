// The colours of a price written on a gold button: white when the player can pay and the
// palette's red when they cannot. The labels carry a dark outline so both read on the gold.
#pragma once

#include <glm/vec4.hpp>

namespace Velkar {

inline constexpr glm::vec4 kPriceOnGold{1, 1, 1, 1};
// The palette red (255, 51, 0 over 256), as the rest of the game writes a short amount.
inline constexpr glm::vec4 kPriceShortOnGold{255.0F / 256, 51.0F / 256, 0, 1};

inline constexpr glm::vec4 PriceColourOnGold(bool affordable) {
    return affordable ? kPriceOnGold : kPriceShortOnGold;
}

}  // namespace Velkar
