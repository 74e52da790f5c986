/*
 * Keeps the option picked in each choice slot of a bundle and redraws the slot cells to match.
 * Clear empties all three maps, the owner fills the picks through Choices(), and Show then ties
 * the slot keys to places and cells. From there FillPicker hands the slots to the item picker,
 * Apply takes its answer back and Store copies the picks out. Those three walk keysByPlace, so
 * they reach just the slots that Show displayed. A pick is an index into the option list of the
 * slot's key, not an item id.
 */
#include "shop/offers/offer_choice_slots.h"

#include <algorithm>

#include "engine/scene/node.h"
#include "shop/offers/special_offer_scene.h"
#include "shop/offers/trigger_offers.h"
#include "widgets/select/select_slots_scene.h"

namespace Velkar {

void OfferChoiceSlots::Clear() {
    keysByPlace.clear();
    cellsByKey.clear();
    choices.clear();
}

int OfferChoiceSlots::Show(const Cells& cells, const std::vector<std::string>& keys) {
    const int shown = std::min<int>(static_cast<int>(cells.size()), static_cast<int>(keys.size()));
    for (int i = 0; i < static_cast<int>(cells.size()); ++i) {
        const auto& cell = cells[static_cast<std::size_t>(i)];
        cell->GetNode()->SetActive(i < shown);
        if (i >= shown) continue;
        const std::string& key = keys[static_cast<std::size_t>(i)];
        keysByPlace[i] = key;
        cellsByKey[key] = cell;
        cell->SetSelect(true);
        const auto options = TriggerOffers::SelectableOptions(key);
        // The key should already be in choices: operator[] would add a missing one with 0, which
        // reads as "first option picked" and not as an empty slot.
        const int choice = choices[key];
        if (choice >= 0 && choice < static_cast<int>(options.size())) {
            cell->SetItemData(options[static_cast<std::size_t>(choice)]->itemId,
                              options[static_cast<std::size_t>(choice)]->number, false, false);
        } else {
            cell->ShowItem(SpecialOfferItem::ShowType::Plus);
        }
    }
    return shown;
}

bool OfferChoiceSlots::AnyEmpty() const {
    return std::any_of(choices.begin(), choices.end(),
                       [](const auto& entry) { return entry.second == -1; });
}

int OfferChoiceSlots::FirstEmpty() {
    // The map is ordered by place, so the first hit is the lowest empty place.
    for (const auto& [place, key] : keysByPlace)
        if (choices[key] == -1) return place;
    return -1;
}

bool OfferChoiceSlots::IsEmpty(int place) {
    const auto found = keysByPlace.find(place);
    return found != keysByPlace.end() && choices[found->second] == -1;
}

bool OfferChoiceSlots::AllInside(const std::vector<int>& picks) const {
    for (const auto& [place, key] : keysByPlace) {
        // An answer shorter than the shown slots fails; extra picks past the last place are not
        // looked at.
        if (place >= static_cast<int>(picks.size())) return false;
        const int pick = picks[static_cast<std::size_t>(place)];
        if (pick < 0 || pick >= static_cast<int>(TriggerOffers::SelectableOptions(key).size()))
            return false;
    }
    return true;
}

void OfferChoiceSlots::FillPicker(SelectSlotsOptions& options) {
    for (const auto& [place, key] : keysByPlace) {
        options.dicItems[place] = TriggerOffers::SelectableOptions(key);
        const int choice = choices[key];
        // A slot without a pick gets no entry in dictChoosed, so -1 never reaches the picker from
        // here.
        if (choice >= 0) options.dictChoosed[place] = choice;
    }
}

bool OfferChoiceSlots::Apply(const std::vector<int>& picks) {
    // One -1 anywhere marks the whole answer as put away. With {2, -1, 0} only place 1 is emptied,
    // while places 0 and 2 keep their earlier picks and the 2 and 0 are dropped. An empty answer
    // reads as -1 at each shown place, so all of them are emptied.
    const bool putAway = picks.empty() || std::find(picks.begin(), picks.end(), -1) != picks.end();
    for (const auto& [place, key] : keysByPlace) {
        const int pick =
            place < static_cast<int>(picks.size()) ? picks[static_cast<std::size_t>(place)] : -1;
        if (putAway && pick != -1) continue;
        const auto list = TriggerOffers::SelectableOptions(key);
        auto& cell = cellsByKey[key];
        // A pick past the end of the option list is treated like no pick, which keeps the index
        // below from leaving the list.
        if (pick < 0 || pick >= static_cast<int>(list.size())) {
            cell->ShowItem(SpecialOfferItem::ShowType::Plus);
            choices[key] = -1;
        } else {
            cell->SetItemData(list[static_cast<std::size_t>(pick)]->itemId,
                              list[static_cast<std::size_t>(pick)]->number, false, false);
            choices[key] = pick;
        }
    }
    return putAway;
}

bool OfferChoiceSlots::Differ(const Engine::OrderedMap<std::string, int>* stored) const {
    // Equal sizes are checked first, so the loop needs to look in one direction only: a key found
    // just in the record would already show up as a different size.
    if (!stored || stored->Size() != choices.size()) return true;
    for (const auto& [key, value] : choices) {
        const int* found = stored->Find(key);
        if (!found || *found != value) return true;
    }
    return false;
}

void OfferChoiceSlots::Store(Engine::OrderedMap<std::string, int>& request,
                             Engine::OrderedMap<std::string, int>* stored) {
    // Clearing first drops keys that the bundle no longer has. The request is not cleared, so it
    // should come in empty.
    if (stored) stored->Clear();
    for (const auto& [place, key] : keysByPlace) {
        const int value = choices[key];
        request.Set(key, value);
        if (stored) stored->Set(key, value);
    }
}

}  // namespace Velkar
