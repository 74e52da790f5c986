// The colours of a price written on a gold button: dark enough to read on the gold when the
// player can pay, and a dark red when they cannot.
#pragma once

#include <glm/vec4.hpp>

namespace Velkar {

inline constexpr glm::vec4 kPriceOnGold{0.227F, 0.137F, 0, 1};
inline constexpr glm::vec4 kPriceShortOnGold{0.70F, 0.12F, 0.08F, 1};

inline constexpr glm::vec4 PriceColourOnGold(bool affordable) {
    return affordable ? kPriceOnGold : kPriceShortOnGold;
}

}  // namespace Velkar
