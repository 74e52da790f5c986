// The choice slots of an offer's bundle as the offer screens show them: the cell that stands for
// each slot, the option picked in it (-1 while none is), the item picker's options and what the
// player picked there.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/values/ordered_map.h"

namespace Velkar {

class SpecialOfferItem;
struct SelectSlotsOptions;

class OfferChoiceSlots {
public:
    using Cells = std::vector<std::shared_ptr<SpecialOfferItem>>;

    // Forgets the slots of the bundle shown before.
    void Clear();
    // The picks by slot key; the bundle's split enters every new slot here with its earlier pick.
    std::map<std::string, int>& Choices() { return choices; }
    const std::map<std::string, int>& Choices() const { return choices; }

    // Shows the first of `cells` for the slots `keys`, each with its pick or a plus sign, and
    // hides the others; the number of slots shown.
    int Show(const Cells& cells, const std::vector<std::string>& keys);
    // Whether a slot still waits for its pick.
    bool AnyEmpty() const;
    // The place of the first slot without a pick, or -1.
    int FirstEmpty();
    // The slot key shown at each place.
    const std::map<int, std::string>& KeysByPlace() const { return keysByPlace; }
    // Whether the slot at `place` waits for its pick.
    bool IsEmpty(int place);
    // Whether every slot's answered pick names one of its options.
    bool AllInside(const std::vector<int>& picks) const;
    // Every slot's options and pick, for the item picker.
    void FillPicker(SelectSlotsOptions& options);
    // Takes the picker's answer, one pick a slot by place. An answer with a slot left unpicked
    // (or none at all) means the player put the picker away: then only those slots are emptied
    // and the others keep their picks. True for such an answer.
    bool Apply(const std::vector<int>& picks);
    // Whether the picks differ from the ones the offer's record keeps (always, without one).
    bool Differ(const Engine::OrderedMap<std::string, int>* stored) const;
    // Writes the picks into a request and into the offer's record, which forgets its old ones.
    void Store(Engine::OrderedMap<std::string, int>& request,
               Engine::OrderedMap<std::string, int>* stored);

private:
    std::map<int, std::string> keysByPlace;
    std::map<std::string, std::shared_ptr<SpecialOfferItem>> cellsByKey;
    std::map<std::string, int> choices;
};

}  // namespace Velkar
