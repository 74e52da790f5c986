/*
 * Decides what a hero needs for its next star and sorts the player's heroes by whether they can
 * supply it. The requirement lookup is the base of the rest: it picks a config table by the
 * faction letter, and both the marking of upgradeable heroes and the automatic proposals compare
 * its answer with heroes grouped by star. Proposals leave as flat id lists whose key ends in the
 * material count, and ProposalRows relies on that count to cut them up again. No state is kept
 * between calls, but the listing and marking steps write `sortAccension` into the cards
 * themselves.
 */
#include "heroes/ascend/star_upgrade_rules.h"

#include <algorithm>
#include <charconv>
#include <tuple>

#include "core/progress/progress_utils.h"
#include "core/state/game_data.h"
#include "engine/text/format.h"
#include "records/core/config_all.h"
#include "records/heroes/hero_config.h"
#include "records/heroes/hero_save.h"
#include "records/heroes/star_config.h"
#include "records/summons/summon_config.h"
#include "services/roster/owned_heroes.h"

namespace Velkar {

namespace {

// Inclusive: a 14-star hero is still listed, a 15-star one is not.
constexpr int kMostStarsListed = 14;
// The automatic mode merges heroes of these two stars.
constexpr int kAutoLowStar = 2;
// AutoProposals draws materials from these two stars as well, so a requirement that asks for any
// other star finds no pool there.
constexpr int kAutoHighStar = 4;

// Gives null both for an id the config does not know and for an entry that has no row behind it.
const FollowerCharacter* RowOf(const std::string& characterId) {
    const auto* row = GameData::Config().FollowerCharacterRef.Find(characterId);
    return row ? row->TryGet() : nullptr;
}

bool Contains(const std::vector<std::string>& ids, const std::string& id) {
    return std::find(ids.begin(), ids.end(), id) != ids.end();
}

// `star` is the star to be reached, since the tables are indexed by the result of the upgrade. A
// missing row means there is no such upgrade and comes back as nullopt.
template <class Row>
std::optional<StarRequirement> FromRow(const Engine::OrderedMap<int, Engine::Ref<Row>>& index,
                                       int star) {
    const auto* row = index.Find(star);
    if (!row || !*row) return std::nullopt;
    return StarRequirement{(*row)->typeRequire == StarUpgradeRequireType::SameId,
                           (*row)->starRequire, (*row)->quantityRequire};
}

}  // namespace

char StarUpgradeRules::RarityLetter(std::string_view characterId) {
    return characterId.empty() ? '\0' : characterId[0];
}

char StarUpgradeRules::FactionLetter(std::string_view characterId) {
    return characterId.size() < 2 ? '\0' : characterId[1];
}

// An id shorter than two characters has the faction '\0', so it counts as not special and is
// looked up in the standard table.
bool StarUpgradeRules::IsSpecial(std::string_view characterId) {
    const char faction = FactionLetter(characterId);
    return faction == 'I' || faction == 'T';
}

std::optional<StarRequirement> StarUpgradeRules::Requirement(std::string_view characterId,
                                                             int star) {
    const ConfigAll& config = GameData::Config();
    // A 4-star hero reads row 5, the row of the star it is about to gain.
    return IsSpecial(characterId) ? FromRow(config.SpecialStarUpgradeConfigRef, star + 1)
                                  : FromRow(config.StarUpgradeConfigRef, star + 1);
}

std::optional<StarRequirement> StarUpgradeRules::RequirementInRange(std::string_view characterId,
                                                                    int star) {
    if (!IsSpecial(characterId)) {
        const char rarity = RarityLetter(characterId);
        // The lower bound is inclusive and the upper one exclusive, because a hero at its maximum
        // has no next star. If a kind ranged from 3 to 5, stars 3 and 4 would pass and 5 would be
        // outside.
        const auto outside = [star](RarityCharacter kind) {
            return star >= Utilities::GetMaxCharacterStar(kind) ||
                   star < Utilities::GetMinCharacterStar(kind);
        };
        // Only these two letters are limited; other rarities go straight to the table, as special
        // heroes do.
        if (rarity == 'C' && outside(RarityCharacter::Common)) return std::nullopt;
        if (rarity == 'E' && outside(RarityCharacter::Elite)) return std::nullopt;
    }
    return Requirement(characterId, star);
}

CardList StarUpgradeRules::ListedHeroes() {
    CardList listed;
    for (const auto& card : OwnedHeroes::GetAllCharacterCards()) {
        if (card->star > kMostStarsListed) continue;
        const FollowerCharacter* row = RowOf(card->characterId);
        // The rarity comes from the config row here, not from the id's letter, so a hero without a
        // row stays in the list.
        if (row && row->rarity == RarityCharacter::Common) continue;
        card->sortAccension = 0;
        listed.push_back(card);
    }
    return listed;
}

// Judges each card on its own and reserves nothing. If three copies of a hero each need two others
// of the same star, all three are marked, although merging one uses up the other two.
void StarUpgradeRules::MarkUpgradeable(const CardList& cards) {
    const auto byStar = GetDicStarCard(cards);
    for (const auto& card : cards) {
        card->sortAccension = 0;
        const auto need = RequirementInRange(card->characterId, card->star);
        if (!need) continue;
        const CardList* pool = byStar.Find(need->starRequire);
        if (!pool) continue;
        const int matching = static_cast<int>(std::count_if(
            pool->begin(), pool->end(), [&](const Engine::Ref<InventoryCharacterCard>& other) {
                // A hero cannot be its own material; without this test it would count itself
                // whenever the required star equals its own.
                if (other == card) return false;
                return need->sameId
                           ? other->characterId == card->characterId
                           : FactionLetter(other->characterId) == FactionLetter(card->characterId);
            }));
        if (matching >= need->quantityRequire) card->sortAccension = 1;
    }
}

// The result lists are cleared before `cards` is read, so neither may be the same vector as
// `cards`. Excluded heroes land in neither list; every other card lands in exactly one.
void StarUpgradeRules::FilterSelectableCards(const CardList& cards, int star, char faction,
                                             std::string_view characterId,
                                             const std::vector<std::string>& excluded,
                                             CardList& selectable, CardList& unselectable) {
    selectable.clear();
    unselectable.clear();
    for (const auto& card : cards) {
        if (Contains(excluded, card->genId)) continue;
        bool eligible = !card->locked && card->star == star;
        if (eligible) {
            // The hero id, when given, takes precedence and `faction` is then ignored.
            eligible = characterId.empty() ? FactionLetter(card->characterId) == faction
                                           : card->characterId == characterId;
        }
        (eligible ? selectable : unselectable).push_back(card);
    }
}

Engine::OrderedMap<int, CardList> StarUpgradeRules::GetDicStarCard(const CardList& cards) {
    Engine::OrderedMap<int, CardList> byStar;
    for (const auto& card : cards) byStar[card->star].push_back(card);
    return byStar;
}

ProposalMap StarUpgradeRules::AutoProposals(const CardList& cards) {
    CardList candidates;
    for (const auto& card : cards) {
        if (card->star == kAutoLowStar || card->star == kAutoHighStar) candidates.push_back(card);
    }
    // Higher stars first, then locked heroes, which can only ever be bases; stable otherwise.
    std::vector<size_t> order(candidates.size());
    // Sorts indices rather than cards so that the index can break ties, since std::sort alone is
    // not stable. An unlocked 4-star at 0, a locked 4-star at 1 and a 2-star at 2 come out as 1,
    // 0, 2.
    for (size_t i = 0; i < order.size(); ++i) order[i] = i;
    std::sort(order.begin(), order.end(), [&](size_t a, size_t b) {
        return std::tuple(-candidates[a]->star, !candidates[a]->locked, a) <
               std::tuple(-candidates[b]->star, !candidates[b]->locked, b);
    });
    CardList ordered;
    for (size_t i : order) ordered.push_back(candidates[i]);
    const auto pools = GetDicStarCard(ordered);

    ProposalMap proposals;
    std::vector<std::string> used;
    for (const auto& base : ordered) {
        // A hero already placed in a group, as base or material, cannot start another one.
        if (Contains(used, base->genId)) continue;
        const auto need = RequirementInRange(base->characterId, base->star);
        // Requirements that accept a whole faction are left out, so the batch consumes nothing but
        // copies of the base.
        if (!need || !need->sameId) continue;
        const CardList* pool = pools.Find(need->starRequire);
        if (!pool) continue;
        std::vector<std::string> group{base->genId};
        for (const auto& other : *pool) {
            if (static_cast<int>(group.size()) == need->quantityRequire + 1) break;
            if (other == base || Contains(used, other->genId)) continue;
            if (other->characterId == base->characterId && !other->locked)
                group.push_back(other->genId);
        }
        // An incomplete group is dropped before its heroes are marked as used, so they remain
        // available to later bases.
        if (static_cast<int>(group.size()) != need->quantityRequire + 1) continue;
        // Groups with the same hero and quantity share an entry, even when their stars differ.
        // Under a key ending in "-2", six ids are two merges of three.
        auto& entry =
            proposals[Engine::FormatText("{0}-{1}", base->characterId, need->quantityRequire)];
        entry.insert(entry.end(), group.begin(), group.end());
        used.insert(used.end(), group.begin(), group.end());
    }
    return proposals;
}

std::vector<std::vector<std::string>> StarUpgradeRules::ProposalRows(const ProposalMap& proposals) {
    std::vector<std::vector<std::string>> rows;
    for (const auto& entry : proposals) {
        const std::string& key = entry.first;
        // Searches from the right, so a dash inside the hero id does no harm. Keys without a dash
        // or with a count below 1 are skipped.
        const auto dash = key.rfind('-');
        int materials = 0;
        if (dash == std::string::npos) continue;
        const auto [end, error] =
            std::from_chars(key.data() + dash + 1, key.data() + key.size(), materials);
        if (error != std::errc() || materials < 1) continue;
        const size_t size = static_cast<size_t>(materials) + 1;
        // Only whole merges are cut. With 2 materials the size is 3, so seven ids give rows at 0
        // and 3 and the seventh is left out.
        for (size_t at = 0; at + size <= entry.second.size(); at += size)
            rows.emplace_back(entry.second.begin() + at, entry.second.begin() + at + size);
    }
    return rows;
}

std::string StarUpgradeRules::Replace(std::string text, std::string_view placeholder,
                                      const std::string& value) {
    // The search resumes behind the inserted value, so a value that contains the placeholder is
    // not expanded again. `placeholder` must not be empty, as an empty one matches at every
    // position and the loop would not end.
    for (auto at = text.find(placeholder); at != std::string::npos;
         at = text.find(placeholder, at + value.size()))
        text.replace(at, placeholder.size(), value);
    return text;
}

std::string StarUpgradeRules::FactionKey(char faction) {
    switch (faction) {
        case 'B':
            return "STRING_RACE_BEAST";
        case 'H':
            return "STRING_RACE_HUMAN";
        case 'I':
            return "STRING_RACE_IMMORTAL";
        case 'M':
            return "STRING_RACE_MACHINE";
        case 'T':
            return "STRING_RACE_TRANSCENDED";
        default:
            return "STRING_RACE_";
    }
}

std::string StarUpgradeRules::StarColourHex(int star) {
    constexpr std::string_view kStarColours[] = {"ffffff", "8fd16a", "5fb4ff",
                                                 "c58cff", "ffb347", "ff6b6b"};
    // Three stars share a colour: 1 to 3 give band 0, 4 to 6 band 1, and 14 gives 13 / 3 = 4. The
    // clamp keeps stars from 19 up on the last colour and values below 1 on the first.
    const int band = std::clamp((star - 1) / 3, 0, static_cast<int>(std::size(kStarColours)) - 1);
    return std::string(kStarColours[band]);
}

}  // namespace Velkar
