// The rules of raising a hero by one star: what each next star asks for, which heroes may be
// consumed, which heroes can be raised now, and the batches the automatic and smart modes
// propose.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/json/record.h"
#include "engine/values/ordered_map.h"

namespace Velkar {

struct InventoryCharacterCard;

using CardList = std::vector<Engine::Ref<InventoryCharacterCard>>;
// Proposals: a key to the genIds of one or more merges written one after the other, each the
// base followed by its materials.
using ProposalMap = Engine::OrderedMap<std::string, std::vector<std::string>>;

struct StarRequirement {
    bool sameId = true;  // materials of the base's hero id, else of its faction letter
    int starRequire = 0;
    int quantityRequire = 0;
};

struct StarUpgradeRules {
    // The feature whose unlock opens the automatic and smart modes.
    static constexpr std::string_view kFeatureAutoMerge = "autoMergeHero";

    // Hero ids: the first letter is the rarity (C, E, L), the second the faction.
    static char RarityLetter(std::string_view characterId);
    static char FactionLetter(std::string_view characterId);
    // Immortal and Transcended heroes take the special requirement table.
    static bool IsSpecial(std::string_view characterId);

    // The requirement of the star after `star`, from the table the hero takes.
    static std::optional<StarRequirement> Requirement(std::string_view characterId, int star);
    // As Requirement, but nothing for Common and Elite heroes outside their star range.
    static std::optional<StarRequirement> RequirementInRange(std::string_view characterId,
                                                             int star);

    // The heroes the star-upgrade screen lists, in save order: at most 14 stars, no Common
    // kinds. Trial heroes are still in.
    static CardList ListedHeroes();
    // Sets every listed hero's `sortAccension`: 1 when enough other heroes match its next
    // requirement (locked, trial, formation and totem heroes count), else 0.
    static void MarkUpgradeable(const CardList& cards);
    // Materials for a base among `cards` (trial heroes already removed): not excluded, not
    // locked, of `star`, and of the base's hero id (`characterId` given) or faction letter.
    static void FilterSelectableCards(const CardList& cards, int star, char faction,
                                      std::string_view characterId,
                                      const std::vector<std::string>& excluded,
                                      CardList& selectable, CardList& unselectable);
    // Star to heroes of that star, each list in input order.
    static Engine::OrderedMap<int, CardList> GetDicStarCard(const CardList& cards);

    // Same-hero merges of 2- and 4-star heroes, keyed "characterId-quantity": the automatic
    // mode's proposals. The smart mode's are its handler's (ascend_handlers.h).
    static ProposalMap AutoProposals(const CardList& cards);
    // Cuts a proposal map into merges (base first) as the proposal panel shows them.
    static std::vector<std::vector<std::string>> ProposalRows(const ProposalMap& proposals);

    // The text key of a faction letter's name.
    static std::string FactionKey(char faction);
    // The colour of a star's text in the header, as six hexadecimal digits.
    static std::string StarColourHex(int star);
    // Every `placeholder` in a translated text replaced by `value`.
    static std::string Replace(std::string text, std::string_view placeholder,
                               const std::string& value);
};

}  // namespace Velkar
