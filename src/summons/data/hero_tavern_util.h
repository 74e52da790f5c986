// The per-login helper of the summon groups: whether the empowered group is on offer.
#pragma once

#include "core/registry/ingame_registry.h"

namespace Velkar {

class HeroTavernUtil : public SingletonIngameHandler<HeroTavernUtil> {
public:
    // VIP level above 4, or any hero of the library ever above star 9.
    bool IsUnlockPoweredSummon() const;
};

}  // namespace Velkar
