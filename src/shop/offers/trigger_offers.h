// Asks the server to add the trigger offers whose conditions hold on this device. After one
// successful add the device never asks again for that player.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/json/record.h"
#include "engine/task/task.h"
#include "records/core/items.h"
#include "records/shop/purchase_records.h"

namespace Velkar {

struct IAPConfig;

namespace TriggerOffers {

// The offer item of a bundle: every "SELECT" entry of its item text, not chosen yet (-1).
AddTriggerOfferItem ItemOf(const std::string& offerId, const IAPConfig* bundle);

// The options of one choice slot ("SELECT_GEAR-1"): the items of its selectable-item row; none
// when the row is missing or its item text cannot be read.
std::vector<Engine::Ref<Item>> SelectableOptions(const std::string& entry);

// A bundle's items parted into the fixed rewards and the keys of its choice slots
// ("SELECT_GEAR-1", each once). Every new slot enters `choices` with the pick the player made
// earlier (`stored`) while that is still one of its options, else -1; a slot already in
// `choices` keeps its pick and is not listed again.
struct SelectableParts {
    std::vector<Item> rewards;
    std::vector<std::string> slots;
};
SelectableParts SplitSelectable(const std::vector<Item>& entries,
                                const OrderedMap<std::string, int>* stored,
                                std::map<std::string, int>& choices);

// Runs when the overlay menu appears after log-in and after every battle result: sends one
// add request for all due offers and keeps the player's new offer list.
Engine::Task<> CheckAddTriggerOffer();

}  // namespace TriggerOffers
}  // namespace Velkar
