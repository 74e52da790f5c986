/*
 * Answers the prize hunt's questions from the values passed in, without a state of its own. Stake
 * text goes through Stakes, which turns a parse failure into an empty list, so ShownStake needs no
 * error handling. The entry checks read the team and the room, while CountWin and KeepDay change
 * the caller's record in place.
 */
#include "modes/prizehunt/prizehunt_rules.h"

#include <algorithm>
#include <cctype>

#include "core/text/compact_parsers.h"
#include "engine/log/log.h"
#include "engine/text/format.h"
#include "records/heroes/hero_save.h"
#include "records/modes/modes_save.h"
#include "records/modes/prizehunt_records.h"

namespace Velkar::PrizeHuntRules {

std::vector<Item> Stakes(std::string_view bet) {
    if (bet.empty()) return {};
    try {
        return Utilities::ParseStringToListItem(bet);
    } catch (const std::exception& failure) {
        // A room with a malformed stake shows none rather than failing the lobby.
        Engine::LogError(Engine::LogChannel::General, "prize hunt: stake \"{}\" unreadable: {}",
                         bet, failure.what());
        return {};
    }
}

std::optional<Item> ShownStake(std::string_view bet) {
    std::vector<Item> stakes = Stakes(bet);
    if (stakes.empty()) return std::nullopt;
    return stakes.back();
}

std::string ArtName(std::string_view prefix, std::string_view roomId,
                    const std::function<bool(const std::string&)>& atlasHas) {
    std::string id(roomId);
    // The unsigned char parameter matters: tolower is undefined for negative values, which a plain
    // char can hold. Prefix "room" with id "PTR002" gives "room-ptr002".
    std::transform(id.begin(), id.end(), id.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    std::string name = std::string(prefix) + "-" + id;
    // Without an atlas check the name cannot be confirmed, so the default art is used.
    if (atlasHas && atlasHas(name)) return name;
    return std::string(prefix) + "-" + std::string(kDefaultArt);
}

ChestState ChestOf(int wins, int amountWin, bool claimed) {
    // A claimed chest stays open whatever the count. Otherwise 2 wins of 3 is closed and 3 of 3 is
    // ready.
    if (claimed) return ChestState::Opened;
    return wins < amountWin ? ChestState::Closed : ChestState::Ready;
}

std::string WinCount(int wins, int amountWin) {
    return std::to_string(wins) + "/" + std::to_string(amountWin);
}

bool PowerFits(std::int64_t power, const RoomConfig& room) {
    // Both limits are excluded: a window of 1000 to 2000 admits 1001 up to 1999.
    return power > room.lowerLimitCP && power < room.upperLimitCP;
}

std::string HeroLimitRefusal(const RoomConfig& room,
                             const std::vector<Ref<InventoryCharacterCard>>& team) {
    if (room.applyLimit == 0) return {};
    for (const auto& card : team) {
        // The main character is recognised by either id, so both are compared before any limit is
        // applied.
        if (!card || card->characterId == kMainCharacter || card->genId == kMainCharacter) continue;
        // A hero exactly at the limit passes. Level is tested before star, so a hero above both is
        // refused for level.
        if (card->level > room.limitLevel) return "STRING_PZ_LIMIT_LEVEL";
        if (card->star > room.limitStar) return "STRING_PZ_LIMIT_STAR";
    }
    return {};
}

std::string BannedRace(const std::vector<std::string>& teamRaces,
                       const std::vector<Ref<BlackListPzConfig>>& blackList) {
    // The team is the outer loop, so with several banned races the result follows team order, not
    // black list order.
    for (const std::string& race : teamRaces) {
        for (const auto& row : blackList) {
            if (row && row->type == BlackListPzType::Race && row->detail == race) return race;
        }
    }
    return {};
}

bool TeamComplete(const PrizeHuntData* record) {
    if (!record || static_cast<int>(record->attackFormation.size()) != kTeamSize) return false;
    return std::none_of(record->attackFormation.begin(), record->attackFormation.end(),
                        [](const std::string& id) { return id.empty(); });
}

void CountWin(PrizeHuntData& record, const std::string& roomId) {
    // A null entry counts as missing and is replaced below. An existing day keeps its claimed
    // flag.
    if (const Ref<ClaimReward>* day = record.claimRewards.Find(roomId); day && *day) {
        ++(*day)->totalWinToday;
        return;
    }
    auto day = Engine::MakeRef<ClaimReward>();
    day->roomId = roomId;
    day->totalWinToday = 1;
    day->claimed = false;
    record.claimRewards.Set(roomId, day);
}

// Overwrites the count and flag with the given values, where CountWin adds one.
void KeepDay(PrizeHuntData& record, const std::string& roomId, int wins, bool claimed) {
    Ref<ClaimReward>* known = record.claimRewards.Find(roomId);
    if (!known || !*known) {
        auto day = Engine::MakeRef<ClaimReward>();
        day->roomId = roomId;
        record.claimRewards.Set(roomId, day);
        // Looked up again so that the pointer refers to the entry just stored, which the writes
        // below need.
        known = record.claimRewards.Find(roomId);
    }
    (*known)->totalWinToday = wins;
    (*known)->claimed = claimed;
}

std::string PlainNumber(double value) {
    return Engine::FormatNumber(value, "0.##");
}

std::string FeeAmountText(double fee) {
    return Engine::FormatText("-{0}", PlainNumber(fee));
}

std::string PrizeOfChange(float change) {
    // Widened to double before doubling: a change of 2.5 gives 5.
    return Engine::FormatText("{0}", PlainNumber(static_cast<double>(change) * 2));
}

}  // namespace Velkar::PrizeHuntRules
