// Badge rules of the catalogue with concrete figures, and the per-user marks they read.
#include <gtest/gtest.h>

#include <filesystem>

#include "core/registry/ingame_registry.h"
#include "core/state/game_data.h"
#include "events/list/event_util.h"
#include "platform/storage/files.h"
#include "platform/storage/preferences.h"
#include "records/core/config_all.h"
#include "records/core/user.h"
#include "records/events/event_save.h"
#include "records/heroes/hero_save.h"
#include "records/maze/maze_wire.h"
#include "records/modes/modes_wire.h"
#include "services/battle_model/area_manager.h"
#include "services/maze/maze_run.h"
#include "services/reddot/reddot_checker.h"
#include "services/reddot/reddot_manager.h"
#include "services/reddot/reddot_open_hero.h"
#include "services/reddot/reddot_support.h"
#include "tests/core/core_fixture.h"
#include "tests/support/all_reddots.h"

namespace Velkar {
namespace {

using N = ReddotName;

// Tests single badges on small JSON saves and configurations. Hold loads both, Lit asks one
// catalogue node, and a few tests go through ReddotManager to see how parents and children work
// together. The clock is the now field, and the marks of what was seen go to preferences in a
// temporary folder.
class CatalogueTest : public CoreFixture {
protected:
    void SetUp() override {
        std::filesystem::create_directories(folder);
        GameData::SetPreferences(&preferences);
        // The clock reads now at every call, so a test moves server time simply by adding to the
        // field, in UTC milliseconds.
        GameData::SetServerClock([this] { return now; });
    }
    void TearDown() override {
        // The manager outlives the fixture, so its nodes are dropped here; the folder goes last,
        // after everything that might use it.
        ReddotManager::Instance().ResetAll();
        CoreFixture::TearDown();
        std::filesystem::remove_all(folder);
    }
    // The own test of one catalogue node against the held save and configuration.
    bool Lit(N name) {
        // A fresh catalogue is built on each call and the manager is not asked, so the answer is
        // the node's own and owes nothing to its children or to an earlier check. The user must
        // have been set by Hold.
        ReddotNodes nodes;
        AddAllReddots(nodes);
        for (auto& node : nodes) {
            if (node->NameOfReddot() == name) return node->HaveReddot(*user, GameData::Config());
        }
        // Many tests expect a dark badge, so a name without a node has to fail here rather than
        // pass as dark.
        ADD_FAILURE() << "no node for " << Engine::EnumName(name);
        return false;
    }

    std::int64_t now = 1'767'225'600'000;  // 2026-01-01 00:00 UTC
    // The process id keeps test processes running side by side out of each other's marks. The
    // order of these fields matters: files is built from folder and preferences from files, and
    // members are initialised as declared.
    std::filesystem::path folder =
        std::filesystem::temp_directory_path() / fmt::format("drumvale-reddot-{}", ::getpid());
    Platform::Files files{folder, folder};
    Platform::Preferences preferences{files};
};

// Tables without the outer braces, so a test can add its own after a comma.
constexpr std::string_view kStages =
    R"("WorldMapConfig": [{"id": 1001}, {"id": 1002}, {"id": 1003}],
       "UnlockConfig": [{"feature": "godspeed", "require": 1002},
                        {"feature": "blacksmith", "require": 1001}])";

TEST_F(CatalogueTest, FastRewardIsFreeOnlyWhileTheNextUseCostsNothing) {
    const std::string config = std::string(kStages) +
                               R"(, "FastRewardConfig": [{"times": 1, "cost": "CUR2-0"},
                                                         {"times": 2, "cost": "CUR2-50"}])";
    struct Case {
        int taken;
        int cleared;
        bool lit;
    };
    // The next use is taken + 1. With 0 taken, row 1 costs CUR2-0 and lights the badge; with 1
    // taken, row 2 costs 50; with 2 taken there is no third row. In the last case the use is free,
    // but the feature is still locked: it asks for stage 1002, which 1001 cleared satisfies and 0
    // does not.
    for (const Case& c :
         {Case{0, 1001, true}, Case{1, 1001, false}, Case{2, 1001, false}, Case{0, 0, false}}) {
        Hold(config, fmt::format(R"({{"lb": {{"currentAreaStage": {}}},
                                      "progress": {{"currentFastReward": {{"getRewardCount": {}}}}}}})",
                                 c.cleared, c.taken));
        EXPECT_EQ(Lit(N::GodSpeed), c.lit) << c.taken << " uses, stage " << c.cleared;
    }
}

TEST_F(CatalogueTest, TotemSlotsCanBeBoughtWithEnoughPoints) {
    const std::string config =
        R"("TotemSlotCost": [{"slot": 0, "totemPointRequire": 100}, {"slot": 1, "totemPointRequire": 200}])";
    struct Case {
        int slots;
        int points;
        bool lit;
    };
    // The slots owned give the index of the next one: with 1 slot, slot 1 costs 200, so 200 points
    // light the badge and 199 do not. With 2 slots no row is left, and even 5000 points buy
    // nothing.
    for (const Case& c :
         {Case{1, 200, true}, Case{1, 199, false}, Case{0, 100, true}, Case{2, 5000, false}}) {
        std::string slots;
        // Two slots give "{},{}". The text goes into the format call as an argument, so its braces
        // reach the JSON unchanged.
        for (int i = 0; i < c.slots; ++i) slots += i ? ",{}" : "{}";
        Hold(config, fmt::format(R"({{"totem": {{"totemSlotList": [{}]}},
                                      "inventory": {{"items": [{{"itemId": "CUR9", "number": {}}}]}}}})",
                                 slots, c.points));
        EXPECT_EQ(Lit(N::TotemExpandSlot), c.lit) << c.slots << " slots, " << c.points;
    }
}

// The table also has a row for star 16, so the dark badge at star 15 comes from the limit on
// upgrading and not from a missing row.
TEST_F(CatalogueTest, StarUpgradeNeverCountsTheTargetOrALockedOrMaximalHero) {
    const std::string config =
        R"("StarUpgradeConfig": [{"star": 7, "typeRequire": "SameId", "starRequire": 6, "quantityRequire": 1},
                                                        {"star": 16, "typeRequire": "SameId", "starRequire": 15, "quantityRequire": 1}],
                                  "SpecialStarUpgradeConfig": [{"star": 7, "typeRequire": "SameRace", "starRequire": 6, "quantityRequire": 2}])";
    auto cards = [](std::string_view list) {
        return fmt::format(R"({{"inventory": {{"characterCards": [{}]}}}})", list);
    };
    // Either hero can be the target, with the other as the one SameId material of star 6 that star
    // 7 asks for.
    Hold(config, cards(R"({"genId": "a", "characterId": "LH11", "star": 6},
                          {"genId": "b", "characterId": "LH11", "star": 6})"));
    EXPECT_TRUE(Lit(N::StarUpgradeAnyCharacter));
    Hold(config, cards(R"({"genId": "a", "characterId": "LH11", "star": 6},
                          {"genId": "b", "characterId": "LH12", "star": 6})"));
    EXPECT_FALSE(Lit(N::StarUpgradeAnyCharacter)) << "the target itself is no material";
    Hold(config, cards(R"({"genId": "a", "characterId": "LH11", "star": 6},
                          {"genId": "b", "characterId": "LH11", "star": 6, "locked": true})"));
    EXPECT_FALSE(Lit(N::StarUpgradeAnyCharacter)) << "a locked hero is neither";
    Hold(config, cards(R"({"genId": "a", "characterId": "LH11", "star": 15},
                          {"genId": "b", "characterId": "LH11", "star": 15})"));
    EXPECT_FALSE(Lit(N::StarUpgradeAnyCharacter)) << "star 15 is past upgrading";
    // Immortal heroes take the special table: two of the same race.
    Hold(config, cards(R"({"genId": "a", "characterId": "LI05", "star": 6},
                          {"genId": "b", "characterId": "LI06", "star": 6},
                          {"genId": "c", "characterId": "EI03", "star": 6})"));
    // No two of these share a characterId, so the SameId row cannot be what lights the badge.
    // Three cards are needed because the target does not count toward the two.
    EXPECT_TRUE(Lit(N::StarUpgradeAnyCharacter));
}

TEST_F(CatalogueTest, TheBlacksmithBadgeNeverLights) {
    // Stage 1003 is past the 1001 the blacksmith asks for, so the badge is not dark merely because
    // the feature is locked.
    Hold(std::string(kStages), R"({"lb": {"currentAreaStage": 1003}})");
    EXPECT_FALSE(Lit(N::BlackSmithEquipment));
    ReddotManager& dots = ReddotManager::Instance();
    dots.Init();
    // The parent badge is asked as well, this time through the manager, since the check above
    // covered only the equipment node.
    dots.CheckReddot(N::BlackSmith);
    EXPECT_FALSE(dots.HaveReddot(N::BlackSmith));
}

TEST_F(CatalogueTest, WatchedValuesLightUntilSeen) {
    Hold("", R"({"id": "42", "bounty": {"resetTime": 5000}})");
    EXPECT_TRUE(Lit(N::BountyResetNewDay)) << "never saved";
    // The checker keeps the last value seen as text, and the badge is lit while the current value
    // differs from it.
    ModifiedValueChecker().Save(N::BountyResetNewDay, "5000");
    EXPECT_FALSE(Lit(N::BountyResetNewDay));
    user->bounty->resetTime = 6000;
    EXPECT_TRUE(Lit(N::BountyResetNewDay));
    // The key joins the user id, "_modify_" and the badge's name, so each user has marks of their
    // own. The value is still 5000 after the badge was asked about 6000: asking does not mark
    // anything as seen.
    EXPECT_EQ(preferences.GetString("42_modify_BountyResetNewDay"), "5000");
}

TEST_F(CatalogueTest, TheMazeLightsWhileItsLoadedSeasonRunsAndItsEndIsNew) {
    Hold("", R"({"id": "42"})");
    // Data() hands out the shared slot itself, so assigning to it sets or clears the loaded run
    // for everyone.
    MazeRun::Data() = nullptr;
    EXPECT_FALSE(Lit(N::ArcaneMaze))
        << "no run loaded: the season's own badge stays hidden under it";
    MazeRun::Data() = Engine::MakeRef<AcanmazeData>();
    MazeRun::Data()->endTime = now + 60'000;
    EXPECT_TRUE(Lit(N::ArcaneMaze));
    EXPECT_TRUE(Lit(N::ArcaneMazeNewSeason)) << "an end never seen";
    // The mark has to be the exact end time as text, because it is compared with the end of the
    // loaded run.
    ModifiedValueChecker().Save(N::ArcaneMazeNewSeason, std::to_string(now + 60'000));
    EXPECT_FALSE(Lit(N::ArcaneMazeNewSeason));
    MazeRun::Data()->endTime = now + 7 * 86'400'000LL;
    EXPECT_TRUE(Lit(N::ArcaneMazeNewSeason)) << "the next season ends at another time";
    // One millisecond past the end is enough to put the badge out.
    MazeRun::Data()->endTime = now - 1;
    EXPECT_FALSE(Lit(N::ArcaneMaze)) << "the season is over";
    // The slot is not part of the fixture and would carry this run into later tests.
    MazeRun::Data() = nullptr;
}

TEST_F(CatalogueTest, FirstVisitOfTheDayLastsUntilTheNextUtcMidnight) {
    Hold("", R"({"id": "42"})");
    ReddotSupport marks;
    EXPECT_TRUE(marks.FirstTimeToday("GuildDailyReset"));
    // The clock starts at midnight on 1 January and goes to 15:00, 23:59 and then 00:01 on 2
    // January. The last step is only 9 hours and 1 minute after the visit, so the mark ends with
    // the UTC day and not after 24 hours.
    now += 15 * 3'600'000;  // 15:00
    marks.SaveReddotToDay("GuildDailyReset");
    EXPECT_FALSE(marks.FirstTimeToday("GuildDailyReset"));
    // The guild badge reads the same mark, saved under the name GuildDailyReset.
    EXPECT_FALSE(Lit(N::GuildDaily));
    now += 8 * 3'600'000 + 59 * 60'000;  // 23:59
    EXPECT_FALSE(marks.FirstTimeToday("GuildDailyReset"));
    now += 2 * 60'000;  // the next day
    EXPECT_TRUE(marks.FirstTimeToday("GuildDailyReset"));
    EXPECT_TRUE(Lit(N::GuildDaily));
}

TEST_F(CatalogueTest, TheInventoryListsWatchedItemsHeldInUsableAmounts) {
    Hold(R"("ConsumableItemConfig": [{"itemId": "ITEM005", "requireQuantity": 10},
                                     {"itemId": "ITEM006", "requireQuantity": 10}])",
         R"({"inventory": {"items": [{"itemId": "ITEM005", "number": 10},
                                     {"itemId": "ITEM006", "number": 9},
                                     {"itemId": "ITEM007", "number": 500}]}})");
    // This has to come before the next check: asking the node is also what fills the manager's
    // list of waiting items.
    EXPECT_TRUE(Lit(N::Inventory));
    EXPECT_EQ(ReddotManager::Instance().ItemInventoryHasNotifications,
              std::set<std::string>{"ITEM005"})
        << "short of the amount, or without a consumable row, an item waits for nothing";
    // Set gives the amount now held, here 3 of the 10 required.
    user->inventory->items.Set("ITEM005", 3);
    EXPECT_FALSE(Lit(N::Inventory));
}

TEST_F(CatalogueTest, TheSignatureBadgeWaitsForTheNextLevelsPriceBelowTheRacesCap) {
    // The level 3 row stands before the level 1 row, so a price must be found by its level and not
    // by position. For the Beast race, {race} in the price becomes B, which gives the SIGSTONE_B
    // held in the inventory.
    Hold(R"("FollowerCharacter": [{"followerId": "LB05", "race": "Beast"}],
            "SignatureSystemLevelUpConfig": [{"level": 3, "price": "SIGSTONE_{race}-8"},
                                             {"level": 1, "price": "SIGSTONE_{race}-5"}],
            "SignatureSystemConstantConfig": [{"signatureMaxLevel": "Human-30;Beast-2"}])",
         R"({"inventory": {"items": [{"itemId": "SIGSTONE_B", "number": 8}]}})");
    auto hero = Engine::MakeRef<InventoryCharacterCard>();
    hero->characterId = "LB05";
    // A weapon of level 0 that is not active. The later steps change this same object, which the
    // badge goes on reading through the open hero.
    hero->signature = Engine::MakeRef<SignatureEquipment>(SignatureEquipment{"SIG", 0, false});
    SetReddotOpenHero(hero);
    // Level 0 buys the row of level 1, the weapon active or not.
    EXPECT_TRUE(Lit(N::SignatureWeaponEnhance)) << "a weapon not yet worn";
    hero->signature->active = true;
    EXPECT_TRUE(Lit(N::SignatureWeaponEnhance));
    hero->signature->level = 2;
    // At level 2 the next row costs 8 and exactly 8 are held, so only the Beast cap of 2 can keep
    // the badge dark.
    EXPECT_FALSE(Lit(N::SignatureWeaponEnhance)) << "at the Beast cap with the price held";
    user->inventory->items.Set("SIGSTONE_B", 4);
    // Back at level 0 the cap is out of the way, and the 4 stones held fall short of the 5 that
    // level 1 costs.
    hero->signature->level = 0;
    EXPECT_FALSE(Lit(N::SignatureWeaponEnhance)) << "short of the price";
    // The open hero is kept outside the fixture, so it is cleared for the tests that follow.
    SetReddotOpenHero(nullptr);
}

TEST_F(CatalogueTest, EventsShopsAndShipsMapToTheirBadges) {
    EXPECT_EQ(ReddotUtil::GetReddotNameByEventType(EventType::NewBie), N::EventNewbie);
    // A type without a badge gives Unknown, which callers have to expect as an ordinary answer.
    EXPECT_EQ(ReddotUtil::GetReddotNameByEventType(EventType::Arena), N::Unknown);
    EXPECT_EQ(ReddotUtil::GetReddotNameByEventId(EventId::HeroTrial), N::HeroTrialEvent);
    // The fortune wheel's event (LuckySpin) maps to no badge on purpose: its quest and milestone
    // badges hang under no tab, and the wheel's screen works them out itself.
    for (EventId id : {EventId::BattlePass, EventId::SevenDaysLoginEvent, EventId::IdleChestReward,
                       EventId::ArenaReward, EventId::NewcomerGiftPack, EventId::HeroTrialBig,
                       EventId::LuckySpin, EventId::LuckyBee, EventId::LuckyBeeGacha,
                       EventId::LuckyBeeExchange}) {
        EXPECT_EQ(ReddotUtil::GetReddotNameByEventId(id), N::Unknown) << Engine::EnumName(id);
    }
    EXPECT_EQ(ReddotUtil::GetReddotNameByShopType(ShopType::PlayerVipProgress),
              N::ShopVipPrivilege);
    EXPECT_EQ(ReddotUtil::GetReddotNameByMerchantShipType(MerchantShipType::Monthly),
              N::ShopMonthlyCardShip);
    EXPECT_FALSE(ReddotUtil::HaveReddot(ShopType::DailyDeal));
}

TEST_F(CatalogueTest, AWallOfHonourLadderLightsWhileItHasAnUnclaimedStepInTheServiceResponse) {
    // The save has a reward entry for the beast ladder only, while the response below has
    // unclaimed steps for both beast and human. A ladder needs both to light.
    Hold("", R"({"wallOfHonor": {"currentReward": {"beastProgression": 2}}})");
    WohResponse response;
    Engine::ReadJson(R"({"progressionData": {
        "beastProgression": {"data": {"1": {"claimed": true}, "2": {"claimed": false}}},
        "humanProgression": {"data": {"1": {"claimed": false}}}}})",
                     response);
    // The checker gets the response through a callback that reads this pointer, so null stands for
    // not loaded, and setting it later changes the answer.
    const WohResponse* cached = nullptr;
    // The type picks the ladder; the badge name stays the same in every call and plays no part in
    // the result.
    const auto ladder = [&](WoHProgressionType type) {
        WoHProgressReddotChecker node(N::WallOrHonorBeast, type, [&] { return cached; });
        return node.HaveReddot(*user, GameData::Config());
    };
    EXPECT_FALSE(ladder(WoHProgressionType::beastProgression)) << "nothing loaded yet";
    cached = &response;
    EXPECT_TRUE(ladder(WoHProgressionType::beastProgression));
    EXPECT_FALSE(ladder(WoHProgressionType::humanProgression))
        << "a ladder the save holds no reward entry for";
    // This ladder is in neither the response nor the save, and that gives a dark badge rather than
    // a failure.
    EXPECT_FALSE(ladder(WoHProgressionType::machineProgression));
    // Step 2 was the beast ladder's last unclaimed one, as step 1 came in already claimed.
    response.progressionData.At("beastProgression")->data.At("2")->claimed = true;
    EXPECT_FALSE(ladder(WoHProgressionType::beastProgression));
}

TEST_F(CatalogueTest, AvailableEventsHangUnderTheirTabOnceAndLightUntilVisitedOrClaimed) {
    // In the save, {0} is an hour ahead of now and {1} a millisecond behind it, while an endTime
    // of 0 means no end. FreeRewards is listed twice to show that its badge is hung only once.
    Hold(std::string(kStages) + R"(, "CollectHeroesQuestConfig": [{"id": "M1", "milestone": 5}],
             "UnlockConfig": [{"feature": "herotrial", "require": 1003}])",
         fmt::format(R"({{"id": "42", "lb": {{"currentAreaStage": 1001}},
             "events": {{"eventList": [
                 {{"eventId": "FreeRewards", "eventType": "Daily", "endTime": 0}},
                 {{"eventId": "HeroTrial", "eventType": "Adventure", "endTime": 0}},
                 {{"eventId": "CollectHeroes", "eventType": "Daily", "endTime": {0}}},
                 {{"eventId": "FreeRewards", "eventType": "Daily", "endTime": 0}},
                 {{"eventId": "TokensHunter", "eventType": "Daily", "endTime": {1}}}]}},
             "collectHeroes": {{"endTime": {0}, "progress": {{"M1": 5}},
                                "milestoneClaimed": {{"M1": false}}}}}})",
                     now + 3'600'000, now - 1));
    auto& managers = SingleTonInGameHandleManager::Instance();
    // The registry is shared by the whole test process, so another test may have registered the
    // manager already.
    if (!managers.IsRegistered<EventUtil>()) managers.RegisterManager<EventUtil>("EventUtil");
    managers.Init();
    ReddotManager& dots = ReddotManager::Instance();
    ReddotNodes nodes;
    AddAllReddots(nodes);
    for (auto& node : nodes) dots.Register(node);
    using Names = std::vector<ReddotName>;
    // The hero trial waits for its stage and the tokens hunter has ended: one tab, two events.
    EXPECT_EQ(dots.Checker(N::Event)->ChildList(), Names{N::EventDaily});
    // The children follow the order of the event list. The second FreeRewards entry adds nothing,
    // and the ended TokensHunter is left out.
    EXPECT_EQ(dots.Checker(N::EventDaily)->ChildList(), (Names{N::FreeReward, N::CollectHeroes}));
    // The tab's own node exists even while it has no children, and then it is not listed under
    // Event either.
    EXPECT_EQ(dots.Checker(N::EventAdventure)->ChildList(), Names{});
    dots.CheckReddot(N::Event);
    EXPECT_TRUE(dots.HaveReddot(N::FreeReward)) << "not visited today";
    EXPECT_TRUE(dots.HaveReddot(N::CollectHeroes)) << "a reached milestone";

    ReddotSupport marks;
    // Both events are marked as visited today, but only the free reward has nothing else to wait
    // for. The other has reached 5 of 5 and stays lit until that milestone is claimed.
    marks.SaveReddotToDay(EventId::FreeRewards);
    marks.SaveReddotToDay(EventId::CollectHeroes);
    dots.CheckReddot(N::Event);
    EXPECT_FALSE(dots.HaveReddot(N::FreeReward));
    EXPECT_TRUE(dots.HaveReddot(N::CollectHeroes)) << "the milestone still waits";
    user->collectHeroes->milestoneClaimed.Set("M1", true);
    dots.CheckReddot(N::Event);
    EXPECT_FALSE(dots.HaveReddot(N::CollectHeroes));
    // A parent goes dark only once none of its children is lit.
    EXPECT_FALSE(dots.HaveReddot(N::Event));

    // The next day both light again; a finished collect-heroes event never does, whatever the
    // end its own record carries.
    now += 86'400'000 + 60'000;
    // The event's entry ended an hour after the first day's start; only the save's separate
    // collectHeroes record is given a later end, and that does not bring the event back.
    user->collectHeroes->endTime = now + 3'600'000;
    dots.CheckReddot(N::Event);
    EXPECT_FALSE(dots.HaveReddot(N::CollectHeroes));
    EXPECT_TRUE(dots.HaveReddot(N::Event)) << "the free reward of the new day";

    // The hero trial asks for stage 1003, and clearing 1002 is enough to open it. The tab appears
    // without registering again, since the child list is worked out from the save as it stands.
    user->lb->currentAreaStage = 1002;
    EXPECT_EQ(dots.Checker(N::Event)->ChildList(), (Names{N::EventDaily, N::EventAdventure}));
    // The registered managers are shared as well, so they are reset for the tests that follow.
    managers.ResetAll();
}

TEST_F(CatalogueTest, TheCampAndTheHuntLightOnlyWhileTheirEventRuns) {
    // The camp's own end time is past: only the event's end counts.
    Hold("", fmt::format(R"({{"events": {{"eventList": [
                 {{"eventId": "TrainingCamp", "eventType": "Adventure", "endTime": {0}}},
                 {{"eventId": "TokensHunter", "eventType": "Adventure", "endTime": {0}}}]}},
             "trainingCamp": {{"endTime": 0, "point": 0, "pages": [
                 {{"page": 1, "timeUnlock": {1}, "quests": [
                     {{"progressNumber": 3, "requiredNumber": 3, "isClaimed": false}}]}},
                 {{"page": 2, "timeUnlock": {0}, "quests": [
                     {{"progressNumber": 9, "requiredNumber": 3, "isClaimed": false}}]}}]}}}})",
                         now + 3'600'000, now - 1));
    const auto lit = [this](N name) { return Lit(name); };
    // Moves the end of both events at once, leaving the camp's own record alone.
    const auto endEvents = [this](std::int64_t end) {
        for (const auto& unit : user->events->eventList) unit->endTime = end;
    };
    // Page 1 unlocked a millisecond ago and holds a quest at 3 of 3. Page 2 has a finished quest
    // too, but unlocks only in an hour.
    EXPECT_TRUE(lit(N::TrainningCamp)) << "an open page with a finished quest";
    ReddotSupport().SaveReddotToDay(EventId::TrainingCamp);
    EXPECT_TRUE(lit(N::TrainningCamp)) << "the quest still waits after the visit";
    user->trainingCamp->pages[0]->quests[0]->isClaimed = true;
    EXPECT_FALSE(lit(N::TrainningCamp)) << "seen today, and the locked page does not count";
    now += 86'400'000;
    // The first ends lay an hour after the start and are now past, so they are moved ahead to keep
    // both events running on the new day. Page 2's unlock time has passed by now too.
    endEvents(now + 3'600'000);
    EXPECT_TRUE(lit(N::TrainningCamp)) << "the first visit of the day";
    EXPECT_TRUE(lit(N::TokensHunter));
    endEvents(now - 1);
    // Neither a new day nor a finished quest lights the badge once the event's end is past.
    EXPECT_FALSE(lit(N::TrainningCamp));
    EXPECT_FALSE(lit(N::TokensHunter)) << "the hunt has ended";
}

// The explorer's badge needs an end ahead of now: an event without an end counts as over, though
// the other events' badges take it as running.
TEST_F(CatalogueTest, TheExplorerLightsOnlyBeforeAnEndThatIsSet) {
    struct Case {
        std::int64_t end;
        bool lit;
    };
    // An end one minute ahead lights the badge; an end of 0 and one a millisecond past both leave
    // it dark.
    for (const Case& c : {Case{now + 60'000, true}, Case{0, false}, Case{now - 1, false}}) {
        Hold("", fmt::format(R"({{"id": "42", "events": {{"eventList": [
                     {{"eventId": "DeepBottomExplorer", "eventType": "Adventure",
                       "endTime": {}}}]}}}})",
                             c.end));
        EXPECT_EQ(Lit(N::DeepBottomExplorer), c.lit) << "end " << c.end;
    }
}

// Journey rows in table order; the first reached unclaimed row lights the badge, and a row the
// save holds no record of makes the whole test fail, even after a reached one.
TEST_F(CatalogueTest, AHeroJourneyWithoutItsRecordKeepsTheBadgeDark) {
    const std::string config =
        R"("JourneyConfig": [{"journeyId": "J1", "questType": "ClearArea", "require": "2"},
                             {"journeyId": "J2", "questType": "ClearArea", "require": "3"}])";
    struct Case {
        const char* journeys;
        bool lit;
    };
    // In the first case J1 is claimed and passed over, and J2 lights the badge. The second lacks
    // J2's record and the third J1's, so both stay dark, the third although its J2 is unclaimed as
    // in the first.
    for (const Case& c : {
             Case{R"("J1": {"isClaimed": true}, "J2": {"isClaimed": false})", true},
             Case{R"("J1": {"isClaimed": true})", false},
             Case{R"("J2": {"isClaimed": false})", false},
         }) {
        // The stage and the premium flag are the same in every case, so only the journey records
        // can change the result.
        Hold(config, fmt::format(R"({{"id": "42", "lb": {{"currentAreaStage": 4005}},
                 "iapData": {{"heroJourneyData": {{"isPremium": true, "journeys": {{{}}}}}}}}})",
                                 c.journeys));
        // The next stage is held by the AreaManager singleton and not by the save, so Hold alone
        // does not set it.
        AreaManager::Instance().SetNextAreaStage(5001);
        EXPECT_EQ(Lit(N::ShopHeroJourney), c.lit) << c.journeys;
    }
    // Put back to 0, as the value would otherwise stay in the singleton for later tests.
    AreaManager::Instance().SetNextAreaStage(0);
}

}  // namespace
}  // namespace Velkar
