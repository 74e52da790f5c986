#include "core/util/collections.h"

#include <chrono>

namespace Velkar::Utilities {

std::mt19937& SharedRandom() {
    static std::mt19937 random(
        static_cast<unsigned>(std::chrono::steady_clock::now().time_since_epoch().count()));
    return random;
}

}  // namespace Velkar::Utilities
