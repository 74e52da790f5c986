/*
 * Keeps one Mersenne Twister for the whole process, created on first use.
 */
#include "engine/values/chance.h"

namespace Velkar::Engine {
namespace {

std::mt19937 FromEntropy() {
    std::random_device entropy;
    std::seed_seq seeds{entropy(), entropy(), entropy(), entropy()};
    return std::mt19937(seeds);
}

}  // namespace

std::mt19937& SharedRandom() {
    static std::mt19937 random = FromEntropy();
    return random;
}

void ReseedSharedRandom(std::uint64_t seed) {
    // Both halves of the seed go in, so seeds that differ only in their upper 32 bits still count
    // as different.
    std::seed_seq seeds{static_cast<std::uint32_t>(seed), static_cast<std::uint32_t>(seed >> 32)};
    SharedRandom().seed(seeds);
}

std::uint32_t NewRandomSeed() {
    return SharedRandom()();
}

}  // namespace Velkar::Engine
