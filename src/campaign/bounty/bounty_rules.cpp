/*
 * Answers the bounty board's questions from the configuration, the save and a clock value, without
 * changing any of them. A quest's requirement texts are parsed into a Requirement, which then
 * drives the hero filter, the sending check, auto-fill and the dispatch-all choice. Heroes flow
 * from HeroPool through a star and race filter into slots; the draws read candidate lists from the
 * back, so the order of a list decides who is sent. Races are compared either by the panel's three
 * codes or by the enum's own values. A startTime of 0 marks a quest not sent.
 */
#include "campaign/bounty/bounty_rules.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <set>

#include "core/text/compact_parsers.h"
#include "engine/json/record.h"
#include "engine/text/format.h"
#include "engine/text/letter_case.h"
#include "records/campaign/bounty_wire.h"
#include "records/campaign/campaign_save.h"
#include "records/campaign/tower_bounty_config.h"
#include "records/core/config_all.h"
#include "records/core/save_records.h"
#include "records/core/user.h"
#include "records/heroes/hero_config.h"
#include "records/heroes/hero_save.h"

namespace Velkar::BountyRules {
namespace {

constexpr int kVipOpen = 4;
constexpr int kStageOpen = 10029;
constexpr int kStarsPerRow = 5;

// Takes the last hero of `source` that no slot holds yet.
Ref<InventoryCharacterCard> TakeUnused(const HeroList& source,
                                       std::set<const InventoryCharacterCard*>& used) {
    // Reading from the back picks the weakest hero first when the list is sorted strongest first.
    // The insert reports whether the pointer was new, so testing and reserving a hero are one
    // step.
    for (auto hero = source.rbegin(); hero != source.rend(); ++hero) {
        if (used.insert(hero->TryGet()).second) return *hero;
    }
    return {};
}

// Draws one hero per slot: race entry i names the list of that race, any other code (and a
// slot past the end of the list) the whole candidate list. No hero goes into two slots.
HeroList DrawByRace(const ConfigAll& config, const HeroList& candidates,
                    const std::vector<int>& races, int slots, bool panelCodes, int& misses) {
    constexpr int kRaces = 5;
    std::vector<HeroList> byRace(kRaces);
    for (const auto& hero : candidates) {
        const RaceCharacterType race = RaceOf(config, *hero);
        const int code = panelCodes ? PanelRaceCode(race) : static_cast<int>(race);
        // A hero whose code falls outside 0 to 4, such as the panel's -1, joins no race list, but
        // a slot that reads the whole candidate list can still take it.
        if (code >= 0 && code < kRaces) byRace[static_cast<std::size_t>(code)].push_back(hero);
    }
    // Shared by all slots, since the race lists and the whole list hold the same heroes: one drawn
    // by race must not be drawn again from the whole list.
    std::set<const InventoryCharacterCard*> used;
    HeroList chosen(static_cast<std::size_t>(slots));
    misses = 0;
    for (int i = 0; i < slots; ++i) {
        const int code =
            i < static_cast<int>(races.size()) ? races[static_cast<std::size_t>(i)] : -1;
        // With panel codes, 0 to 2 have a list of their own, while 3 and 4 fall back to the whole
        // candidate list.
        const bool ownList = code >= 0 && code < (panelCodes ? 3 : kRaces);
        const HeroList& source = ownList ? byRace[static_cast<std::size_t>(code)] : candidates;
        // A slot that finds no hero keeps its place as an empty handle and counts as a miss, so
        // slot numbers still line up with the race entries.
        chosen[static_cast<std::size_t>(i)] = TakeUnused(source, used);
        if (!chosen[static_cast<std::size_t>(i)]) ++misses;
    }
    return chosen;
}

}  // namespace

const BountyConfig* QuestRow(const ConfigAll& config, int questId) {
    const auto* row = config.BountyConfigRef.Find(questId);
    // Both the lookup result and the handle it points to can be empty, so both are tested. The
    // returned pointer is borrowed from the configuration.
    return row && *row ? row->TryGet() : nullptr;
}

GemRarity GemOf(int bonusStarNumber) {
    switch (bonusStarNumber) {
        case 1:
        case 2:
        case 4:
        case 6:
        case 8:
            // The enum values equal the star numbers, so a cast is enough; the cases above keep
            // other numbers, such as 3, from becoming a value without a name.
            return static_cast<GemRarity>(bonusStarNumber);
        default:
            return GemRarity::Pearl;
    }
}

std::string GemSprite(GemRarity gem) {
    switch (gem) {
        case GemRarity::Green:
            return "Gem_Green";
        case GemRarity::Blue:
            return "Gem_Blue";
        case GemRarity::Purple:
            return "Gem_Purple";
        case GemRarity::Yellow:
            return "Gem_Yellow";
        case GemRarity::Red:
            return "Gem_Red";
        case GemRarity::Pearl:
            break;
    }
    return "Gem_Pearl";
}

int ShownStars(int grade) {
    if (grade < 1) return 0;
    // Grade 7 gives 6 % 5 + 1 = 2 stars. Shifting by one makes grade 5 show five stars instead of
    // none.
    return (grade - 1) % kStarsPerRow + 1;
}

int RaceCode(std::string_view name) {
    const std::string lower = Engine::ToLowerAscii(name);
    if (lower == "machine") return 0;
    if (lower == "beast") return 1;
    if (lower == "human") return 2;
    if (lower == "transcended") return 3;
    if (lower == "immortal") return 4;
    return -1;
}

std::vector<int> RaceList(std::string_view text, bool unknownAsZero) {
    std::vector<int> races;
    for (const std::string& pair : Utilities::ParseStringToListString(text, ';')) {
        const auto dash = pair.find('-');
        const std::string name = pair.substr(0, dash);
        // A name without a dash counts once, so "human-2;beast" reads as 2, 2, 1. A count that is
        // not a number reads as 0 and adds nothing.
        const int count = dash == std::string::npos ? 1 : std::atoi(pair.c_str() + dash + 1);
        int code = RaceCode(name);
        if (code < 0) {
            // Skipping an unknown name shortens the list, while reading it as 0 keeps its entries.
            // This matters to callers, which choose how to fill the slots by the size of the list.
            if (!unknownAsZero) continue;
            code = 0;
        }
        for (int i = 0; i < count; ++i) races.push_back(code);
    }
    return races;
}

int PanelRaceCode(RaceCharacterType race) {
    switch (race) {
        case RaceCharacterType::Machine:
            return 0;
        case RaceCharacterType::Beast:
            return 1;
        case RaceCharacterType::Human:
            return 2;
        default:
            return -1;
    }
}

Requirement RequirementOf(const BountyConfig& row, bool unknownAsZero) {
    Requirement need;
    need.requireHeroAmount = row.requireNumberOfHero;
    // The flags follow the texts, not the parsed list: a text with nothing but unknown names sets
    // haveBonusRace and can still leave indexesRace empty.
    need.haveBonusRace = !row.bonusRaceRequire.empty();
    need.haveBonusStar = !row.bonusStarsRequire.empty();
    need.indexesRace = RaceList(row.bonusRaceRequire, unknownAsZero);
    if (need.haveBonusStar) {
        // "4-2" asks for two heroes of at least 4 stars. "4" alone gives an amount of 0, which
        // IsBonusMatched takes as no count to meet, while the number still filters candidates.
        const auto dash = row.bonusStarsRequire.find('-');
        need.bonusStarNumber = std::atoi(row.bonusStarsRequire.substr(0, dash).c_str());
        need.bonusStarAmount =
            dash == std::string::npos ? 0 : std::atoi(row.bonusStarsRequire.c_str() + dash + 1);
    }
    return need;
}

RaceCharacterType RaceOf(const ConfigAll& config, const InventoryCharacterCard& hero) {
    const auto* row = config.FollowerCharacterRef.Find(hero.characterId);
    return row && *row ? (*row)->race : RaceCharacterType::Unknown;
}

HeroList HeroPool(const User& user) {
    // A hero stays busy as long as its quest is on the board, even when the quest has finished,
    // because startTime is not looked at here.
    std::set<std::string> busy;
    if (user.bounty) {
        for (const auto& [id, quest] : user.bounty->quests) {
            if (quest) busy.insert(quest->characterCardIds.begin(), quest->characterCardIds.end());
        }
    }
    HeroList pool;
    if (!user.inventory) return pool;
    for (const auto& [genId, card] : user.inventory->characterCards) {
        if (card && !busy.contains(genId)) pool.push_back(card);
    }
    return pool;
}

HeroList GetListHeroRequire(const ConfigAll& config, const HeroList& pool,
                            const Requirement& need) {
    HeroList offered;
    for (const auto& hero : pool) {
        // An empty star text leaves the number at 0 and an empty race list skips the race test, so
        // a quest without either accepts heroes of any race from 0 stars up.
        if (hero->star < need.bonusStarNumber) continue;
        if (!need.indexesRace.empty()) {
            const int code = PanelRaceCode(RaceOf(config, *hero));
            if (std::find(need.indexesRace.begin(), need.indexesRace.end(), code) ==
                need.indexesRace.end())
                continue;
        }
        offered.push_back(hero);
    }
    return offered;
}

Match IsBonusMatched(const ConfigAll& config, const Requirement& need, const HeroList& slots) {
    Match match;
    match.checks.assign(need.indexesRace.size(), false);
    if (!need.haveBonusRace && !need.haveBonusStar) return match;
    // Counts heroes in the first requireHeroAmount slots. Once the check below passes, each of
    // these slots exists and holds a hero, which the race loop relies on when it dereferences them
    // untested.
    const auto filled = static_cast<int>(std::count_if(
        slots.begin(), slots.begin() + std::min<std::size_t>(slots.size(), need.requireHeroAmount),
        [](const auto& hero) { return static_cast<bool>(hero); }));
    if (filled < need.requireHeroAmount) return match;
    const bool starPart =
        need.bonusStarAmount == 0 || StarMatched(need, slots) >= need.bonusStarAmount;
    if (need.indexesRace.empty()) {
        match.matched = starPart;
        return match;
    }
    // Each matched hero uses up one entry of this copy, so one hero cannot meet two entries. With
    // needs 2, 2, 1 and the heroes human, beast, human, the icons light in the order 0, 2, 1 and
    // the copy ends empty, which is what a match requires.
    std::vector<int> working = need.indexesRace;
    for (int i = 0; i < need.requireHeroAmount; ++i) {
        const int code = PanelRaceCode(RaceOf(config, *slots[static_cast<std::size_t>(i)]));
        const auto left = std::find(working.begin(), working.end(), code);
        if (left == working.end()) continue;
        working.erase(left);
        for (std::size_t icon = 0; icon < need.indexesRace.size(); ++icon) {
            if (need.indexesRace[icon] == code && !match.checks[icon]) {
                match.checks[icon] = true;
                break;
            }
        }
    }
    match.matched = starPart && working.empty();
    return match;
}

int StarMatched(const Requirement& need, const HeroList& slots) {
    int matched = 0;
    // Empty or absent slots simply do not count, so this also works on a partly filled panel.
    const auto used =
        std::min<std::size_t>(slots.size(), static_cast<std::size_t>(need.requireHeroAmount));
    for (std::size_t i = 0; i < used; ++i) {
        if (slots[i] && slots[i]->star >= need.bonusStarNumber) ++matched;
    }
    return matched;
}

AutoFill AutoFillSlots(const ConfigAll& config, const HeroList& sortedCandidates,
                       const Requirement& need) {
    AutoFill fill;
    // Sized before the early return, so the caller gets one empty handle per slot even with too
    // few candidates. A negative amount gives no slots.
    fill.slots.resize(static_cast<std::size_t>(std::max(need.requireHeroAmount, 0)));
    if (static_cast<int>(sortedCandidates.size()) < need.requireHeroAmount) {
        fill.notEnough = true;
        return fill;
    }
    // With at most one race entry the candidates are taken as they come; from two entries on, each
    // slot looks for its own race. For two slots and candidates A, B, C, slot 0 gets C and slot 1
    // gets B.
    if (need.indexesRace.size() < 2) {
        // The weakest candidates first: the last of the order goes into slot 0.
        for (int b = 0; b < need.requireHeroAmount; ++b) {
            fill.slots[static_cast<std::size_t>(b)] =
                sortedCandidates[sortedCandidates.size() - 1 - static_cast<std::size_t>(b)];
        }
        return fill;
    }
    int misses = 0;
    fill.slots = DrawByRace(config, sortedCandidates, need.indexesRace, need.requireHeroAmount,
                            true, misses);
    // A miss leaves its slot empty but keeps the heroes found for the others, so notEnough can
    // come with a partly filled result.
    fill.notEnough = misses > 0;
    return fill;
}

std::int64_t EndMs(const BountyQuest& quest, const BountyConfig& row) {
    return quest.startTime + static_cast<std::int64_t>(row.durationMinutes) * kMinuteMs;
}

bool RowFinished(const BountyQuest& quest, const BountyConfig& row, std::int64_t nowMs) {
    // The start has to be tested first: with startTime 0 the computed end would lie far in the
    // past and a quest not sent would read as finished.
    return quest.startTime >= 1 && EndMs(quest, row) - nowMs <= 0;
}

std::vector<int> ClaimableIds(const ConfigAll& config, const BountyData& board,
                              std::int64_t nowMs) {
    std::vector<int> ids;
    for (const auto& [id, quest] : board.quests) {
        if (!quest || quest->startTime < 1) continue;
        const auto* row = config.BountyConfigRef.Find(quest->id);
        // A quest without a configuration row has no known end and is skipped. One that ends
        // exactly at nowMs is left out here, while RowFinished already counts it.
        if (row && *row && EndMs(*quest, **row) < nowMs) ids.push_back(id);
    }
    return ids;
}

std::string DurationText(std::int64_t ms) {
    // Negative time reads as 00:00:00 and a part of a second is dropped: 90,061,999 ms becomes
    // 90,061 s, shown as 25:01:01.
    const std::int64_t seconds = std::max<std::int64_t>(ms, 0) / kSecondMs;
    return Engine::FormatText("{0:D2}:{1:D2}:{2:D2}", seconds / 3600, seconds / 60 % 60,
                              seconds % 60);
}

bool NeedsRebuild(const BountyData& board, const std::vector<int>& shownIds) {
    // Comparing the sizes first also keeps the index into shownIds below within range.
    if (board.quests.Size() != shownIds.size()) return true;
    std::size_t i = 0;
    for (const auto& [id, quest] : board.quests) {
        if (shownIds[i++] != id) return true;
    }
    return false;
}

std::vector<Ref<RequestData>> GetListCanDispatch(const ConfigAll& config, const User& user,
                                                 const Sort& sortRarity) {
    std::vector<Ref<RequestData>> result;
    if (!user.bounty) return result;
    // One pool serves the whole pass and shrinks as quests take heroes, so quests earlier on the
    // board choose first.
    HeroList pool = HeroPool(user);
    for (const auto& [id, quest] : user.bounty->quests) {
        if (!quest || quest->startTime != 0) continue;
        const auto* row = config.BountyConfigRef.Find(quest->id);
        if (!row || !*row) continue;
        const Requirement need = RequirementOf(**row, true);
        if (static_cast<int>(pool.size()) < need.requireHeroAmount) continue;
        HeroList candidates;
        for (const auto& hero : pool) {
            if (hero->star < need.bonusStarNumber) continue;
            // The enum's own value is compared here, and DrawByRace is called with panelCodes
            // false to match, so both steps read a hero's race the same way.
            const int race = static_cast<int>(RaceOf(config, *hero));
            if (!need.indexesRace.empty() &&
                std::find(need.indexesRace.begin(), need.indexesRace.end(), race) ==
                    need.indexesRace.end())
                continue;
            candidates.push_back(hero);
        }
        if (candidates.empty()) continue;
        candidates = sortRarity ? sortRarity(candidates) : candidates;
        HeroList chosen;
        if (need.indexesRace.size() < 2) {
            if (static_cast<int>(candidates.size()) < need.requireHeroAmount) continue;
            // Takes the last heroes and turns them round, so the last candidate comes first, as in
            // AutoFillSlots.
            chosen.assign(candidates.end() - need.requireHeroAmount, candidates.end());
            std::reverse(chosen.begin(), chosen.end());
        } else {
            int misses = 0;
            chosen = DrawByRace(config, candidates, need.indexesRace, need.requireHeroAmount, false,
                                misses);
            // Heroes taken for a quest that cannot be filled stay out of this pass.
            std::erase_if(pool, [&](const auto& hero) {
                return std::find(chosen.begin(), chosen.end(), hero) != chosen.end();
            });
            if (misses > 0) continue;
        }
        // Without this removal a later quest in the same pass could be given the same heroes.
        std::erase_if(pool, [&](const auto& hero) {
            return std::find(chosen.begin(), chosen.end(), hero) != chosen.end();
        });
        auto request = Engine::MakeRef<RequestData>();
        request->bountyQuestId = id;
        for (const auto& hero : chosen) request->characterCardIds.push_back(hero->genId);
        result.push_back(request);
    }
    return result;
}

bool MassActionsOpen(const User& user) {
    // A save without progress or stage data reads as 0. Either condition is enough: VIP 5 opens
    // the actions at any stage, while VIP 4 needs stage 10030 or later.
    const int vip = user.progress ? user.progress->currentLevelVip : 0;
    const int stage = user.lb ? user.lb->currentAreaStage : 0;
    return vip > kVipOpen || stage > kStageOpen;
}

}  // namespace Velkar::BountyRules
