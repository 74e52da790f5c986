// Remembers, for the current log-in, which hero each hero-progress package is being bought for,
// so that the purchase confirmation can name the hero.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "core/registry/ingame_registry.h"
#include "engine/values/ordered_map.h"

namespace Velkar {

class IAPProgressPlayerManager : public SingletonIngameHandler<IAPProgressPlayerManager> {
public:
    // Records the hero for a package, replacing an earlier entry of the same package.
    void AddRefBuying(std::string packageId, std::string heroId);
    std::optional<std::string> CurrentHeroBuying(std::string_view packageId) const;

protected:
    void OnDispose() override { heroesBuying.Clear(); }

private:
    Engine::OrderedMap<std::string, std::string> heroesBuying;
};

}  // namespace Velkar
