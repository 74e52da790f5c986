// What the save patching of the server service needs from the layers above it, bound once at
// start: the battle form of a hero, the totem's hero order, who hears of a level the totem changed,
// and who hears of reward heroes.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/json/record.h"
#include "engine/object/signal.h"

namespace Velkar {

struct CharacterInfo;
struct InventoryCharacterCard;

struct SaveHooks {
    using Cards = std::vector<Engine::Ref<InventoryCharacterCard>>;

    static SaveHooks& Current();

    // The battle form of an owned hero, which the hero messages of the bus carry (bound by the
    // battle model; without it the messages carry no entries).
    std::function<Engine::Ref<CharacterInfo>(const InventoryCharacterCard&)> heroBattleForm;
    // The totem's order of the owned heroes: only those of an active kind; level first, then
    // base power, kind, creation time and instance id (bound by the hero sorter; without it the
    // totem takes the active heroes by level alone).
    std::function<Cards(const Cards&)> totemOrder;
    // A hero whose level the totem's recomputation changed: a blessed hero follows the five best
    // heroes, and one leaving its slot takes its own level back (bound by the power calculator,
    // which forgets the power it remembers for that hero).
    std::function<void(const std::string& genId)> heroLevelChanged;
    // Only the heroes that a reward envelope brought, not summons: analytics reports them as
    // rewards.
    Engine::Signal<const Cards&> onRewardHeroes;
};

}  // namespace Velkar
