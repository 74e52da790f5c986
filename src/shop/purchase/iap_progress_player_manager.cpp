/*
 * Keeps one hero id per package id in an ordered map; a lookup returns a copy, or no value for a
 * package without an entry.
 */
#include "shop/purchase/iap_progress_player_manager.h"

namespace Velkar {

void IAPProgressPlayerManager::AddRefBuying(std::string packageId, std::string heroId) {
    heroesBuying.Set(std::move(packageId), std::move(heroId));
}

std::optional<std::string> IAPProgressPlayerManager::CurrentHeroBuying(
    std::string_view packageId) const {
    const std::string* hero = heroesBuying.Find(std::string(packageId));
    if (hero == nullptr) return std::nullopt;
    return *hero;
}

}  // namespace Velkar
