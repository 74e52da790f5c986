/*
 * Builds the five-slot hero formation of a profile and looks up what a feature needs to unlock.
 * The formation starts from the saved ids, blanks those no longer owned, ranks the owned heroes
 * against the config table, and appends the best of them without repeating a character. The input
 * cards are left unchanged and the result is a new list of ids, where an empty string marks a free
 * slot.
 */
#include "social/profile/profile_rules.h"

#include <algorithm>
#include <set>

#include "core/state/game_data.h"
#include "core/util/collections.h"
#include "records/core/config_all.h"
#include "records/core/core_config.h"
#include "records/heroes/hero_config.h"
#include "records/heroes/hero_save.h"

namespace Velkar::ProfileRules {
namespace {

constexpr std::size_t kSlots = 5;

// Holds the sort keys beside the card, so the table search and the power callback run once per
// hero and not in every comparison.
struct Candidate {
    Engine::Ref<InventoryCharacterCard> card;
    int race = 0;
    std::int64_t power = 0;
    std::size_t row = 0;
};

}  // namespace

// Entries are blanked, not erased, so the others keep their slots: a, x, b with x not owned
// becomes a, empty, b.
std::vector<std::string> WithoutMissing(std::vector<std::string> saved,
                                        const std::function<bool(const std::string&)>& owned) {
    for (auto& entry : saved) {
        if (!entry.empty() && !owned(entry)) entry.clear();
    }
    return saved;
}

std::vector<std::string> DefaultFormation(
    std::vector<std::string> saved, const std::vector<Engine::Ref<InventoryCharacterCard>>& owned,
    const ConfigAll& config, const PowerOf& powerOf) {
    std::set<std::string> ownedIds;
    for (const auto& card : owned)
        if (card) ownedIds.insert(card->genId);
    saved = WithoutMissing(std::move(saved),
                           [&](const std::string& id) { return ownedIds.contains(id); });

    std::vector<Candidate> candidates;
    for (const auto& card : owned) {
        if (!card) continue;
        for (std::size_t i = 0; i < config.FollowerCharacter.size(); ++i) {
            const auto& row = config.FollowerCharacter[i];
            // The first row for the character is used; a hero with no row never becomes a
            // candidate.
            if (!row || row->followerId != card->characterId) continue;
            candidates.push_back(
                {card, static_cast<int>(row->race), powerOf ? powerOf(*card) : 0, i});
            break;
        }
    }
    Utilities::StableSort(candidates, [](const Candidate& a, const Candidate& b) {
        if (a.card->star != b.card->star) return a.card->star > b.card->star;
        if (a.card->level != b.card->level) return a.card->level > b.card->level;
        if (a.race != b.race) return a.race > b.race;
        if (a.power != b.power) return a.power > b.power;
        // The table index settles remaining ties, so the result does not depend on the order of
        // the owned cards unless two cards share a character.
        return a.row < b.row;
    });

    // One hero per character: the characters already placed, then each one kept.
    std::set<std::string> characters;
    for (const auto& entry : saved) {
        if (entry.empty()) continue;
        for (const auto& card : owned)
            if (card && card->genId == entry) characters.insert(card->characterId);
    }
    // Blanked entries still count as used: two saved ids with one blanked give 5 - 2 = 3 heroes,
    // added behind the blank. The size test keeps the unsigned subtraction from wrapping when more
    // than five are saved.
    const std::size_t wanted = saved.size() < kSlots ? kSlots - saved.size() : 0;
    std::size_t added = 0;
    for (const auto& candidate : candidates) {
        if (added >= wanted) break;
        // insert reports false for a character already in the set, so a second copy of a hero is
        // passed over without using up a place.
        if (!characters.insert(candidate.card->characterId).second) continue;
        saved.push_back(candidate.card->genId);
        ++added;
    }
    while (saved.size() < kSlots) saved.emplace_back();
    return saved;
}

// Also 0 while no config is loaded, so a caller cannot tell that case from a feature without a
// requirement.
int UnlockRequire(std::string_view feature) {
    const ConfigAll* config = GameData::TryConfig();
    if (!config) return 0;
    const auto* row = config->UnlockConfigRef.Find(std::string(feature));
    return row && *row ? (*row)->require : 0;
}

}  // namespace Velkar::ProfileRules
