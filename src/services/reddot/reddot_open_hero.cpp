/*
 * Holds one hero reference for the whole process; the one set last stays until the next set, and
 * setting an empty reference makes HasReddotOpenHero answer false.
 */
#include "services/reddot/reddot_open_hero.h"

#include "records/heroes/hero_save.h"

namespace Velkar {
namespace {

Engine::Ref<InventoryCharacterCard>& OpenHero() {
    static Engine::Ref<InventoryCharacterCard> hero;
    return hero;
}

}  // namespace

void SetReddotOpenHero(Engine::Ref<InventoryCharacterCard> hero) {
    OpenHero() = std::move(hero);
}

bool HasReddotOpenHero() {
    return static_cast<bool>(OpenHero());
}

const Engine::Ref<InventoryCharacterCard>& ReddotOpenHero() {
    return OpenHero();
}

}  // namespace Velkar
