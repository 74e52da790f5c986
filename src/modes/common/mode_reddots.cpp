/*
 * Appends the badge checkers of the game modes, the guild and the mode events to the caller's
 * list. A node carries a name, the names of its children where it has some, and often a test that
 * reads the save, the config, a manager or the clock. Parents are pushed before their children, so
 * the links rest on names and not on position. Tests answer false, or give no value, while the
 * record or manager they need is absent.
 */
#include "modes/common/mode_reddots.h"

#include <algorithm>

#include "core/local/local_save_support.h"
#include "core/save/user_save_utilities.h"
#include "core/state/game_data.h"
#include "core/time/time_utils.h"
#include "events/list/event_reddots.h"
#include "modes/arena/arena_manager.h"
#include "modes/deepbottom/deep_bottom_explorer_handler.h"
#include "modes/herotrial/hero_trial_manager.h"
#include "modes/tokens/tokens_hunter_manager.h"
#include "modes/training/training_camp_rules.h"
#include "records/campaign/campaign_save.h"
#include "records/campaign/tower_bounty_config.h"
#include "records/core/config_all.h"
#include "records/core/save_records.h"
#include "records/core/user.h"
#include "records/equipment/item_config.h"
#include "records/events/event_save.h"
#include "records/guild/guild_save.h"
#include "records/heroes/hero_config.h"
#include "records/maze/maze_wire.h"
#include "records/modes/event_mode_config.h"
#include "records/modes/modes_save.h"
#include "records/modes/modes_wire.h"
#include "services/events/event_helper.h"
#include "services/maze/maze_run.h"
#include "services/reddot/reddot_checker.h"
#include "services/reddot/reddot_manager.h"
#include "services/reddot/reddot_support.h"

namespace Velkar {
namespace {

using N = ReddotName;
constexpr std::int64_t kMinuteMs = 60'000;

// Shorthand for a node tied to a feature's unlock. Without `extra` the checker receives a null
// test, so callers pass one only when the unlock and the children are not enough.
std::shared_ptr<IReddotChecker> Feature(N name, std::string feature,
                                        std::vector<ReddotName> children,
                                        ReddotTest extra = nullptr) {
    return std::make_shared<NeedUnlockFeatureReddotChecker>(name, std::move(feature),
                                                            std::move(children), std::move(extra));
}

// Completion is worked out from the start time and the configured duration, not read from a stored
// flag. A quest with start time 0 is passed over, as are null entries. One finished quest is
// enough, so the loop stops at the first.
bool BountyQuestDone(const User& user, const ConfigAll& config) {
    if (!user.bounty) return false;
    const std::int64_t now = GameData::ServerUnixMsNow();
    for (const auto& [id, quest] : user.bounty->quests) {
        if (!quest || quest->startTime == 0) continue;
        const auto& row = config.BountyConfigRef.At(quest->id);
        // The product is taken in 64 bits, since 35,792 minutes in milliseconds would already
        // overflow 32. A 90 minute quest started at 1,000,000 is done at 6,400,000, and that exact
        // millisecond counts.
        if (quest->startTime + std::int64_t(row->durationMinutes) * kMinuteMs <= now) return true;
    }
    return false;
}

// Takes a local save key, for daily badges that belong to no event; the event badges below use the
// EventReddots function of the same name, which takes an event id.
bool FirstVisitToday(LocalSaveKey key) {
    return ReddotSupport().FirstTimeToday(LocalSaveKeyName(key));
}

// The explorer waits to be seen once a day, and then while a milestone chest waits.
bool DeepBottomExplorerToClaim(const User&, const ConfigAll&) {
    // Unlike the other events, an explorer without an end counts as over.
    if (!EventHelper::CheckEventTime(EventId::DeepBottomExplorer)) return false;
    // On the day's first visit this answers alone, and the milestones are looked up only after it
    // says no.
    if (EventReddots::FirstVisitToday(EventId::DeepBottomExplorer)) return true;
    return !DeepBottomExplorerHandler::GetCanClaimMilestones().empty();
}

}  // namespace

// Only appends: entries already in `nodes` stay, and nothing here looks for a name that was added
// before.
void AddModeReddots(ReddotNodes& nodes) {
    nodes.push_back(Feature(N::ModeGame, "mode", {N::Arena, N::Tower, N::Bounty}));
    // Besides the unlock, the arena passes a season test of its own, since its children alone do
    // not tell whether a season can be played.
    nodes.push_back(
        Feature(N::Arena, "arena", {N::ArenaNewSeason, N::ArenaNewHistory, N::ArenaNewReward},
                [](const User&, const ConfigAll&) { return Utilities::SeasonPvPAvailable(); }));
    // The season's end serves as the season's identity: a new season brings a new end time, and
    // that change is what the checker watches. Without a pvp record there is no value to compare.
    nodes.push_back(std::make_shared<ModifyValueReddotChecker>(
        N::ArenaNewSeason, [](const User& user, const ConfigAll&) -> std::optional<std::int64_t> {
            if (!user.pvp) return std::nullopt;
            return user.pvp->timeEndSeason;
        }));
    // This leaf has two tests. The first calls Check on the manager, the second calls Peek through
    // a const pointer, so the second suits places that must only look. Both answer false without a
    // manager, and a change to one should be matched in the other.
    nodes.push_back(ReddotChecker::Leaf(
        N::ArenaNewHistory,
        [](const User&, const ConfigAll&) {
            auto* arena = ArenaManager::TryInstance();
            return arena && arena->CheckReddotHistory();
        },
        [](const User&, const ConfigAll&) {
            const auto* arena = ArenaManager::TryInstance();
            return arena && arena->PeekReddotHistory();
        }));
    nodes.push_back(ReddotChecker::Leaf(N::ArenaNewReward, [](const User&, const ConfigAll&) {
        const auto* arena = ArenaManager::TryInstance();
        return arena && arena->CheckReddotRewards();
    }));
    // The stored time is the moment after which the reward is due: with 1000 stored, the badge is
    // dark at 1000 and lit at 1001. Neither this leaf nor the free ticket one is among the arena's
    // children above, so they do not feed its badge.
    nodes.push_back(
        ReddotChecker::Leaf(N::ArenaDailyReward, [](const User& user, const ConfigAll&) {
            return user.pvp && user.pvp->timeReceiveDailyReward < GameData::ServerUnixMsNow();
        }));
    nodes.push_back(ReddotChecker::Leaf(N::ArenaFreeTicket, [](const User& user, const ConfigAll&) {
        return user.pvp && user.pvp->freeTicket > 0;
    }));
    nodes.push_back(Feature(N::Tower, "generalTower", {}));
    nodes.push_back(Feature(N::Bounty, "bounty", {N::BountyCompleteQuest, N::BountyResetNewDay}));
    nodes.push_back(ReddotChecker::Leaf(N::BountyCompleteQuest, BountyQuestDone));
    // Works as the new season badge does, with the bounty's reset time as the watched value.
    nodes.push_back(std::make_shared<ModifyValueReddotChecker>(
        N::BountyResetNewDay,
        [](const User& user, const ConfigAll&) -> std::optional<std::int64_t> {
            if (!user.bounty) return std::nullopt;
            return user.bounty->resetTime;
        }));
    // The maze's badge stands alone: lit while a loaded season runs and its end is new to the
    // player.
    nodes.push_back(std::make_shared<ReddotChecker>(
        N::ArcaneMaze, ReddotType::NeedChild, std::vector<ReddotName>{N::ArcaneMazeNewSeason},
        [](const User&, const ConfigAll&) {
            const AcanmazeData* run = MazeRun::Get();
            // The end is inclusive: a season whose end equals the current millisecond still runs.
            return run && run->endTime >= GameData::ServerUnixMsNow();
        }));
    nodes.push_back(std::make_shared<ModifyValueReddotChecker>(
        N::ArcaneMazeNewSeason, [](const User&, const ConfigAll&) -> std::optional<std::int64_t> {
            const AcanmazeData* run = MazeRun::Get();
            if (!run) return std::nullopt;
            return run->endTime;
        }));
    nodes.push_back(Feature(N::Dungeon, "dungeon", {N::DungeonResetDaily}));
    // One leaf with two parents: both the dungeon node and the guild hunting gate name it, so the
    // day's first visit is kept under a single key for the two.
    nodes.push_back(ReddotChecker::Leaf(N::DungeonResetDaily, [](const User&, const ConfigAll&) {
        return FirstVisitToday(LocalSaveKey::DungeonDailyReset);
    }));
    nodes.push_back(ReddotChecker::Leaf(N::DungeonTicket, [](const User& user, const ConfigAll&) {
        return user.dungeon && user.dungeon->currentTicket < 1;
    }));
    nodes.push_back(Feature(N::Guild, "guild", {N::GuildGround}));
    // GuildGround, GuildApplications, GuildLevel, GuildDonate, GuildDonateRequest and
    // GuildMission read the guild service's cache: the guild feature adds them.
    nodes.push_back(ReddotChecker::Gate(N::GuildHall, {N::GuildManageMenu, N::GuildLevel}));
    // Gates are given no test here. An application reaches the guild hall in two steps, through
    // this menu, so dropping this node would cut that path.
    nodes.push_back(ReddotChecker::Gate(N::GuildManageMenu, {N::GuildApplications}));
    nodes.push_back(ReddotChecker::Leaf(N::GuildDaily, [](const User&, const ConfigAll&) {
        return FirstVisitToday(LocalSaveKey::GuildDailyReset);
    }));
    // Lit when the CommonBoost entry exists and its number is 0. A save without that entry stays
    // dark, because a missing entry is not taken as zero.
    nodes.push_back(ReddotChecker::Leaf(N::GuildMorale, [](const User& user, const ConfigAll&) {
        if (!user.moraleData) return false;
        for (const auto& morale : user.moraleData->morales) {
            if (morale && morale->id == "CommonBoost" && morale->number == 0) return true;
        }
        return false;
    }));
    nodes.push_back(ReddotChecker::Gate(N::GuildHunting, {N::DungeonResetDaily}));
    // GuildHuntingOpenTeamBoss reads the guild's saved record: the guild feature adds it.
    // The events of the modes.
    // An open page with a quest to claim, else the day's first visit, while the event runs.
    nodes.push_back(ReddotChecker::Leaf(N::TrainningCamp, [](const User& save, const ConfigAll&) {
        // Comes before the pages and the daily visit, so an ended event shows nothing even if a
        // quest is still waiting on a page.
        if (!save.trainingCamp || !EventReddots::EventNotEnded(EventId::TrainingCamp)) return false;
        for (const auto& page : save.trainingCamp->pages)
            if (page && TrainingCampHelper::CheckPageRedot(*page)) return true;
        return EventReddots::FirstVisitToday(EventId::TrainingCamp);
    }));
    // Reads only the response the manager already holds, so the badge stays dark until there is
    // one. The pointer checks must stay ahead of the dereference; the quest leaf below follows the
    // same pattern.
    nodes.push_back(ReddotChecker::Leaf(N::HeroTrialStage, [](const User&, const ConfigAll&) {
        const auto* trial = HeroTrialManager::TryInstance();
        return trial && trial->CachedResponse() &&
               HeroTrialRules::HasChestToClaim(*trial->CachedResponse());
    }));
    nodes.push_back(ReddotChecker::Leaf(N::HeroTrialQuest, [](const User&, const ConfigAll&) {
        const auto* trial = HeroTrialManager::TryInstance();
        return trial && trial->CachedResponse() &&
               HeroTrialRules::HasQuestToClaim(*trial->CachedResponse());
    }));
    // The end of the event is tested here and not in the two children, which look only at the
    // record, the points and the config.
    nodes.push_back(std::make_shared<ReddotChecker>(
        N::TokensHunter, ReddotType::NeedChild,
        std::vector<ReddotName>{N::TokensHunterFight, N::TokensHunterMilestone},
        [](const User&, const ConfigAll&) {
            return EventReddots::EventNotEnded(EventId::TokensHunter);
        }));
    nodes.push_back(ReddotChecker::Leaf(N::TokensHunterFight, [](const User&, const ConfigAll&) {
        const TokensHunterManager* hunter = TokensHunterManager::Instance();
        const TokensHunterData* record = hunter ? hunter->Record() : nullptr;
        return record && record->chance > 0;
    }));
    nodes.push_back(ReddotChecker::Leaf(N::TokensHunterMilestone, [](const User& user,
                                                                     const ConfigAll& config) {
        const TokensHunterManager* hunter = TokensHunterManager::Instance();
        const TokensHunterData* record = hunter ? hunter->Record() : nullptr;
        // Lit when the milestones worked out from the config, the ones already claimed and the
        // points the user owns leave at least one to take. The record is tested first because its
        // claimed list is read in the call.
        return record && !TokensHunterRules::ClaimableIds(
                              config.TokensHunterMilestoneConfig, record->milestoneClaimed,
                              TokensHunterRules::Owned(&user, TokensHunterRules::kMilestonePoints))
                              .empty();
    }));
    nodes.push_back(ReddotChecker::Leaf(N::DeepBottomExplorer, DeepBottomExplorerToClaim));
}

}  // namespace Velkar
