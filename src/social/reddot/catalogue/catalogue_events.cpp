/*
 * Builds the badge nodes of the events, the quests and the log-in rewards, and appends them to the
 * list the caller passes in. Nodes refer to each other by ReddotName rather than by pointer, and
 * several gates go in ahead of the children they name. The log-in tests and the quest reset values
 * read the player's record and treat an absent part of it as nothing to show. Badges whose data is
 * not read here go in through Pending, with the label "events" and a short description.
 */
#include "engine/log/log.h"
#include "records/core/config_all.h"
#include "records/core/user.h"
#include "records/events/event_save.h"
#include "records/events/quest_save.h"
#include "social/reddot/catalogue/catalogue.h"
#include "social/reddot/reddot_checker.h"

namespace Velkar {
namespace {

using N = ReddotName;
constexpr int kSevenDays = 7;
constexpr int kSevenDaysAvailable = 8;

// A gate over the events of the player that the events feature lists.
std::shared_ptr<IReddotChecker> EventGate(N name) {
    return ReddotChecker::Gate(name, {});
}

// The flag is captured by value because the lambda lives on in the checker after this function
// returns. The checker receives the reset time itself, not a yes or no, and a missing quest record
// or group gives it no value at all.
std::shared_ptr<IReddotChecker> QuestReset(N name, bool daily) {
    return std::make_shared<ModifyValueReddotChecker>(
        name, [daily](const User& user, const ConfigAll&) -> std::optional<std::int64_t> {
            if (!user.quest) return std::nullopt;
            const auto& group = daily ? user.quest->dailyQuest : user.quest->weeklyQuest;
            if (!group) return std::nullopt;
            return group->resetTime;
        });
}

// Lit while a day the player has logged in for is unclaimed and fewer than seven are claimed. With
// totalLoginDay 5 and dayClaimed 4 it is lit, with 5 and 5 it is not, and with 9 and 7 the
// seven-day limit keeps it dark.
bool SevenDayLogin(const User& user, const ConfigAll&) {
    if (!user.eventData || !user.eventData->sevenDaysLogin) return false;
    const auto& login = *user.eventData->sevenDaysLogin;
    return login.dayClaimed < kSevenDaysAvailable && login.dayClaimed < login.totalLoginDay &&
           login.dayClaimed < kSevenDays;
}

// Unlike the seven-day test this has no upper limit: only the gap between claimed and logged-in
// days counts, so 12 claimed of 13 lights it and 13 of 13 does not.
bool ThirtyDayLogin(const User& user, const ConfigAll&) {
    if (!user.eventData || !user.eventData->thirtyDaysLogin) return false;
    return user.eventData->thirtyDaysLogin->dayClaimed <
           user.eventData->thirtyDaysLogin->totalLoginDay;
}

}  // namespace

void AddEventReddots(ReddotNodes& nodes) {
    nodes.push_back(std::make_shared<NeedUnlockFeatureReddotChecker>(
        N::LeftDropDown, "event", std::vector<ReddotName>{N::Event, N::SevendayEvent}));
    // The event branch is built from the events the events feature finds available.
    nodes.push_back(
        std::make_shared<ReddotChecker>(N::Event, ReddotType::NeedChild, std::vector<ReddotName>{},
                                        [](const User&, const ConfigAll&) {
                                            Pending("events", "the available events of the player");
                                            return true;
                                        }));
    for (N tab :
         {N::EventSevenDay, N::EventNewbie, N::EventDaily, N::EventAdventure, N::EventSpecial}) {
        nodes.push_back(EventGate(tab));
    }
    nodes.push_back(ReddotChecker::Pending(N::SevendayEvent, "events", "the seven-day event days"));
    nodes.push_back(
        ReddotChecker::Gate(N::Quest, {N::QuestDaily, N::QuestWeekly, N::QuestCampaign}));
    // BattlePass is named by both the daily and the weekly gate but is added once, below, so the
    // two share one node.
    nodes.push_back(ReddotChecker::Gate(
        N::QuestDaily, {N::BattlePass, N::QuestDailyResetNewDay, N::QuestDailyReward}));
    nodes.push_back(ReddotChecker::Gate(
        N::QuestWeekly, {N::BattlePass, N::QuestWeeklyResetNewWeek, N::QuestWeeklyReward}));
    nodes.push_back(ReddotChecker::Pending(N::BattlePass, "events", "the battle pass rewards"));
    nodes.push_back(QuestReset(N::QuestDailyResetNewDay, true));
    nodes.push_back(QuestReset(N::QuestWeeklyResetNewWeek, false));
    nodes.push_back(ReddotChecker::Pending(N::QuestDailyReward, "events", "the daily quests"));
    nodes.push_back(ReddotChecker::Pending(N::QuestWeeklyReward, "events", "the weekly quests"));
    nodes.push_back(ReddotChecker::Pending(N::QuestCampaign, "events", "the campaign quests"));
    nodes.push_back(std::make_shared<NeedUnlockFeatureReddotChecker>(
        N::SevenDay, "event", std::vector<ReddotName>{}, SevenDayLogin, ReddotType::Child));
    nodes.push_back(ReddotChecker::Leaf(N::ThirtyDay, ThirtyDayLogin));
    // The descriptions are string literals, so the pointers stay valid after this temporary list
    // is gone. Several treasure nodes share a description; the name keeps them apart.
    for (auto [name, what] : std::initializer_list<std::pair<N, const char*>>{
             {N::FreeReward, "the free reward event"},
             {N::Consumption, "the spend gift"},
             {N::TrainningCamp, "the training camp"},
             {N::CollectHeroes, "the collect-heroes event"},
             {N::DeepBottomExplorer, "the deep bottom explorer"},
             {N::TokensHunterFight, "the tokens hunter"},
             {N::TokensHunterMilestone, "the tokens hunter milestones"},
             {N::HeroTrialStage, "the hero trial stages"},
             {N::HeroTrialQuest, "the hero trial quests"},
             {N::MysticalTreasureChest, "the mystical treasure"},
             {N::MysticalTreasureSpecialTreasure, "the mystical treasure"},
             {N::MysticalTreasureQuest, "the mystical treasure"},
             {N::MysticalTreasureExchangeItem, "the mystical treasure"},
             {N::ImmortalIslandDaily, "the immortal island"},
             {N::ChallengeWisdom, "the challenge of wisdom"},
             {N::FortuneWheelQuest, "the fortune wheel"}}) {
        nodes.push_back(ReddotChecker::Pending(name, "events", what));
    }
    nodes.push_back(
        ReddotChecker::Gate(N::TokensHunter, {N::TokensHunterFight, N::TokensHunterMilestone}));
    // The event reaches the stage and quest leaves through a chain of three gates, so dropping a
    // name in the middle would cut both leaves off from it.
    nodes.push_back(ReddotChecker::Gate(N::HeroTrialEvent, {N::HeroTrialLibrary}));
    nodes.push_back(ReddotChecker::Gate(N::HeroTrialLibrary, {N::HeroTrialPopupBountifulStar}));
    nodes.push_back(ReddotChecker::Gate(N::HeroTrialPopupBountifulStar,
                                        {N::HeroTrialStage, N::HeroTrialQuest}));
    nodes.push_back(ReddotChecker::Gate(N::MysticalTreasureEvent, {N::MysticalTreasurePage}));
    nodes.push_back(ReddotChecker::Gate(
        N::MysticalTreasurePage, {N::MysticalTreasureChest, N::MysticalTreasureSpecialTreasure,
                                  N::MysticalTreasureQuest, N::MysticalTreasureExchangeItem}));
    // The exchange item sits under two gates, the treasure page and this icon.
    nodes.push_back(
        ReddotChecker::Gate(N::MysticalTreasureExchangeIcon, {N::MysticalTreasureExchangeItem}));
    nodes.push_back(std::make_shared<NeedUnlockFeatureReddotChecker>(
        N::ImmortalIsland, "immortalIsland", std::vector<ReddotName>{N::ImmortalIslandDaily}));
    // Constant false: the name is registered, but its test never lights it.
    nodes.push_back(ReddotChecker::Leaf(N::FortuneWheelMilestone,
                                        [](const User&, const ConfigAll&) { return false; }));
}

}  // namespace Velkar
