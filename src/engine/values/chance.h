// The one generator behind the game's chance: which tip the loading screen shows, how reward icons
// stagger, which opponents are offered, how long a search seems to take.
#pragma once

#include <cstdint>
#include <random>

namespace Velkar::Engine {

// Starts from the system's entropy. A run on the virtual clock reseeds it, so that a test or a
// tool's run repeats draw for draw whatever the machine's load.
std::mt19937& SharedRandom();
void ReseedSharedRandom(std::uint64_t seed);

// A seed for a generator of one's own, drawn from the shared one.
std::uint32_t NewRandomSeed();

}  // namespace Velkar::Engine
