// Purchase-progress packages: the cache per progress type, pushes that patch it or show the VIP
// level-up popup, the badge answers, and the step-up hero choice against the sandbox.

#include <gtest/gtest.h>

#include "core/state/game_data.h"
#include "records/shop/store_wire.h"
#include "screens/manager/controller.h"
#include "screens/manager/scene_manager.h"
#include "shop/progress/iap_progress_player_manager.h"
#include "shop/vip/popup_vip_level_up.h"
#include "tests/support/flow_fixture.h"

namespace Velkar::Testing {
namespace {

namespace Type = IapPlayerProgressType;

// Builds a package with a purchase limit of 1 and no items. The three bare flags at the call sites
// read free, unlocked, bought, in that order, so Package("p", true, false, false) is a free
// package that is still locked.
Ref<UserProgressPackageValueResponse> Package(std::string id, bool free, bool unlock, bool bought) {
    auto package = Engine::MakeRef<UserProgressPackageValueResponse>();
    package->packageId = std::move(id);
    package->isFree = free;
    package->isUnlock = unlock;
    package->isBought = bought;
    package->limit = 1;
    return package;
}

// Wraps packages in the two-level shape the cache stores. Without a hero the name stays empty,
// which suits the types that have no hero choice.
Ref<IapUserPackageProgressResponse> Record(std::vector<Ref<UserProgressPackageValueResponse>> all,
                                           std::string hero = "") {
    auto record = Engine::MakeRef<IapUserPackageProgressResponse>();
    record->packageData = Engine::MakeRef<UserProgressPackageResponse>();
    record->packageData->heroShop = std::move(hero);
    record->packageData->packages = std::move(all);
    return record;
}

// Levels arrive as strings in the unlock condition and have to be compared as numbers: as text
// "10" sorts before "9", and the lowest would come out as 10. With 10, 9 and 11 the span starts at
// 9 - 1 = 8, the level held before the first unlock, and ends at 11. A push without packages gives
// 0 to 0.
TEST(ProgressPackageRules, AVipPushSpansItsLowestLevelBelowToItsHighest) {
    IAPUserProgressUpdatedMessage message;
    message.progressType = "PlayerVipProgress";
    for (const char* level : {"10", "9", "11"}) {
        auto package = Engine::MakeRef<IAPUserProgress>();
        package->conditionUnlock.Set("vip", level);
        message.packages.push_back(package);
    }
    EXPECT_EQ(IAPProgressPlayerManager::VipLevels(message), std::make_pair(8, 11));
    message.packages.clear();
    EXPECT_EQ(IAPProgressPlayerManager::VipLevels(message), std::make_pair(0, 0));
}

// The local package starts locked, unbought and with a limit of 1, so each value that changes must
// have come from the push. The bought flag is true in the push and false locally, and it has to
// stay false.
TEST(ProgressPackageRules, APushCopiesItsValuesButNotTheOptionalFlags) {
    auto local = Package("p1", true, false, false);
    IAPUserProgress pushed;
    pushed.packageId = "p1";
    pushed.isUnlock = true;
    pushed.isBought = true;
    pushed.limit = 3;
    pushed.timePurchase = 2;
    pushed.items = {Item("HG", 50)};
    IAPProgressPlayerManager::OverridePackageData(local.Get(), &pushed);
    EXPECT_TRUE(local->isUnlock);
    EXPECT_FALSE(local->isBought);
    EXPECT_EQ(local->limit, 3);
    EXPECT_EQ(local->timePurchase, 2);
    ASSERT_EQ(local->items.size(), 1u);
    EXPECT_EQ(local->items[0].number, 50);
    IAPProgressPlayerManager::OverridePackageData(nullptr, &pushed);  // nothing to patch
}

class ProgressPackages : public FlowFixture {
protected:
    void ReachHome() {
        UseSave("veteran");
        Start();
        ASSERT_TRUE(RunUntil([this] { return ScreensUp(); }));
    }

    // Drives the game loop until the task finishes, then hands back its result, so a test can read
    // an asynchronous call as a plain value. The check is an EXPECT because gtest's ASSERT macros
    // need a function that returns void.
    template <class T>
    T Await(Engine::Task<T> task) {
        EXPECT_TRUE(RunUntil([&task] { return task.IsDone(); }));
        return task.Result();
    }

    static IAPProgressPlayerManager& Service() { return IAPProgressPlayerManager::Instance(); }
};

// The stored record names LB06 and the sandbox answers LH12, so the hero tells which source
// replied. Marking the type as changed sends the next read to the server; the read after that must
// give the fetched record again, not ask once more.
TEST_F(ProgressPackages, AStoredTabAnswersUntilItIsMarkedChangedThenTheServerDoes) {
    ReachHome();
    const auto stored = Record({Package("step_1", false, true, false)}, "LB06");
    Service().MannualSetData(Type::PLAYER_STEP_UP_PROGRESS, stored);
    EXPECT_EQ(Await(Service().GetProgressData(std::string(Type::PLAYER_STEP_UP_PROGRESS))), stored);
    Service().SetChangeProgressData(Type::PLAYER_STEP_UP_PROGRESS);
    const auto fetched =
        Await(Service().GetProgressData(std::string(Type::PLAYER_STEP_UP_PROGRESS)));
    ASSERT_TRUE(fetched);
    EXPECT_FALSE(fetched == stored);
    EXPECT_EQ(fetched->packageData->heroShop, "LH12");
    // The fresh answer is cached in turn.
    EXPECT_EQ(Await(Service().GetProgressData(std::string(Type::PLAYER_STEP_UP_PROGRESS))),
              fetched);
}

// The change mark forces a request and the fault makes it fail with a 500. The caller then gets an
// empty reference rather than the stale record, while the record itself stays in place for the
// badge.
TEST_F(ProgressPackages, AFailedFetchKeepsTheCacheAndAnswersNothing) {
    ReachHome();
    const auto stored = Record({Package("step_1", false, true, false)}, "LB06");
    Service().MannualSetData(Type::PLAYER_STEP_UP_PROGRESS, stored);
    Service().SetChangeProgressData(Type::PLAYER_STEP_UP_PROGRESS);
    Control("fault /api/v{version}/marketplace/game/iap-player-progress/* 500");
    EXPECT_FALSE(Await(Service().GetProgressData(std::string(Type::PLAYER_STEP_UP_PROGRESS))));
    // The badge still answers from the old content.
    bool reddot = true;
    // The return value says whether there is content to judge, and the out parameter carries the
    // badge. It starts as true so that a false must have been written by the call; step_1 is not
    // free, hence no badge.
    EXPECT_TRUE(Service().TryCalculateReddot(Type::PLAYER_STEP_UP_PROGRESS, reddot));
    EXPECT_FALSE(reddot);
}

TEST_F(ProgressPackages, BadgesCountFreePackagesAndOnlyStepUpIgnoresTheLock) {
    ReachHome();
    bool reddot = true;
    EXPECT_FALSE(Service().TryCalculateReddot(Type::PLAYER_TOWER_PROGRESS, reddot));
    EXPECT_FALSE(reddot);
    // Makes a new record on each call, so the two types get equal content without sharing one
    // object.
    const auto lockedFree = [] { return Record({Package("p", true, false, false)}); };
    Service().MannualSetData(Type::PLAYER_STEP_UP_PROGRESS, lockedFree());
    Service().MannualSetData(Type::PLAYER_TOWER_PROGRESS, lockedFree());
    EXPECT_TRUE(Service().TryCalculateReddot(Type::PLAYER_STEP_UP_PROGRESS, reddot));
    EXPECT_TRUE(reddot);
    EXPECT_TRUE(Service().TryCalculateReddot(Type::PLAYER_TOWER_PROGRESS, reddot));
    EXPECT_FALSE(reddot);
    // Bought or paid packages light nothing.
    Service().MannualSetData(
        Type::PLAYER_TOWER_PROGRESS,
        Record({Package("a", true, true, true), Package("b", false, true, false)}));
    EXPECT_TRUE(Service().TryCalculateReddot(Type::PLAYER_TOWER_PROGRESS, reddot));
    EXPECT_FALSE(reddot);
}

// The hero list has to be fetched first, since a push for a type without a cached record is
// dropped, as the tower push shows.
TEST_F(ProgressPackages, AHeroPushPatchesItsHeroOrAddsTheHeroInOrder) {
    ReachHome();
    const auto heroes = Await(Service().Heroes());
    ASSERT_TRUE(heroes);
    const std::size_t before = heroes->packageData.size();
    // A push for a type never fetched changes nothing.
    Push("IapPlayerProgress",
         R"({"progressType":"PlayerTowerProgress","endDate":0,"heroShop":"","packages":[]})");
    // A push gives no task to await, and an ignored one leaves nothing to wait for, so the loop
    // simply runs for a while.
    RunFor(200);
    bool reddot = true;
    EXPECT_FALSE(Service().TryCalculateReddot(Type::PLAYER_TOWER_PROGRESS, reddot));
    Push("IapPlayerProgress",
         R"({"progressType":"PlayerHeroProgress","endDate":0,"heroShop":"AAA0","packages":[)"
         R"({"packageId":"hp_new","isUnlock":true,"conditionUnlock":{"star":"1"},"isFree":true,)"
         R"("limit":1,"timePurchase":0,"items":[]}]})");
    RunFor(200);
    // The list fetched before the push has grown by one, so the service patches the cached object
    // in place and holders of it see the change. AAA0 sorts ahead of the other heroes and lands at
    // the front.
    ASSERT_EQ(heroes->packageData.size(), before + 1);
    const auto& first = heroes->packageData.front();
    EXPECT_EQ(first->heroShop, "AAA0");
    ASSERT_EQ(first->packages.size(), 1u);
    // The push leaves out the bought flag, which reads as not bought; being free and unlocked as
    // well, the package lights the badge.
    EXPECT_FALSE(first->packages[0]->isBought);
    EXPECT_TRUE(Service().TryCalculateReddot(Type::PLAYER_HERO_PROGRESS, reddot));
    EXPECT_TRUE(reddot);
}

TEST_F(ProgressPackages, AVipPushShowsTheLevelUpPopup) {
    ReachHome();
    Push("IapPlayerProgress",
         R"({"progressType":"PlayerVipProgress","endDate":0,"heroShop":"","packages":[)"
         R"({"packageId":"a","isUnlock":true,"conditionUnlock":{"vip":"2"},"limit":1,)"
         R"("timePurchase":0,"items":[]},{"packageId":"b","isUnlock":true,)"
         R"("conditionUnlock":{"vip":"5"},"limit":1,"timePurchase":0,"items":[]}]})");
    ASSERT_TRUE(RunUntil([] {
        const Controller* top = SceneManager::Instance().Top();
        return top && top->SceneName() == PopupVipLevelUp::kScene;
    }));
    // The pushed levels are 2 and 5, so the popup runs from 2 - 1 = 1 to 5, and the header names
    // the level reached.
    Expect("vipText", "VIP 1");
    Expect("vipTextCurrent", "VIP 5");
    Expect("vipTextHeader", "VIP Level 5");
    // Against VIP 1, the fast rewards (1) and arena tickets (5) were still at VIP 0's values, so
    // VIP 5's 2 and 7 are new; the perks judged by VIP 0 itself are not.
    const auto lines = PopupVipLevelUp::Lines(
        GameData::Config(), 1, 5, [](std::string_view key) { return std::string(key) + " {0}"; });
    EXPECT_EQ(
        lines.newLines,
        (std::vector<std::string>{
            "<color=#D54D0A>STRING_BENEFIT_VIP_GODSPEED <color=#D54D0A>2</color></color>",
            "<color=#D54D0A>STRING_BENEFIT_VIP_ARENA_TICKET <color=#D54D0A>7</color></color>"}));
    EXPECT_EQ(lines.lines.size(), 8u);
    const std::string tree = Tree();
    EXPECT_NE(tree.find("Fast rewards per day"), std::string::npos) << tree;
}

// A refused hero answers false and leaves the cached group as it was. An accepted one is written
// into the same cached record, which is why the test can read the new hero through its own
// reference without another fetch.
TEST_F(ProgressPackages, ChoosingTheStepUpHeroPatchesTheCachedGroupOnlyOnSuccess) {
    ReachHome();
    const auto stored = Record({Package("step_1", false, true, false)}, "LB06");
    Service().MannualSetData(Type::PLAYER_STEP_UP_PROGRESS, stored);
    EXPECT_FALSE(Await(Service().UpdateSetupSelectedItem("NOBODY")));
    EXPECT_EQ(stored->packageData->heroShop, "LB06");
    EXPECT_EQ(stored->packageData->packages.size(), 1u);
    RunFor(500);
    ASSERT_TRUE(Await(Service().UpdateSetupSelectedItem("LH11")));
    EXPECT_EQ(stored->packageData->heroShop, "LH11");
}

}  // namespace
}  // namespace Velkar::Testing
