// The challenge of wisdom's keeper against scripted answers: the start-up load, the merge of
// claims, the claim-all scan, the pass preview and the badge.
#include <gtest/gtest.h>

#include "core/registry/ingame_registry.h"
#include "core/state/game_data.h"
#include "events/wisdom/scene_bounties_wisdom.h"
#include "events/wisdom/scene_challenge_of_wisdom.h"
#include "events/wisdom/wisdom_manager.h"
#include "records/core/config_all.h"
#include "records/core/save_records.h"
#include "records/core/user.h"
#include "records/events/event_save.h"
#include "records/events/quest_save.h"
#include "services/quests/all_quest_manager.h"
#include "tests/net/net_fixture.h"

namespace Velkar::Testing {
namespace {

// Loads one scripted record into the challenge's keeper, then checks how claims change it and what
// the badge, the claim-all scan, the pass preview and the quest page make of it. The event must be
// in the player's list before the keeper asks the server. A load also hands the quests to
// AllQuestManager, which from then on answers whether a quest is taken. Two kinds of points run
// side by side: wisdomPoint opens the special chests and honorMedalExp the pass milestones.
// Milestone 4 stands after 3 although its value is lower, which matters to the scan.
constexpr std::string_view kLoad = R"({"challengeWisdom":{"endTime":0,
  "pages":[{"page":1,"isUnlock":true,"timeUnlock":0,"quests":[
             {"questId":11,"questType":"SummonHero","progressNumber":10,"requireNumber":10,
              "isClaimed":false,"rewards":[{"itemId":"CWP","number":40}],"requires":["10"]}]},
           {"page":2,"isUnlock":false,"timeUnlock":4102444800000,"quests":[
             {"questId":21,"questType":"AscendHero","progressNumber":3,"requireNumber":3,
              "isClaimed":false,"rewards":[]}]}],
  "milestones":[{"id":1,"milestone":100,"freeRewards":[{"itemId":"CUR1","number":10}],
                 "premiumRewards":[{"itemId":"CUR2","number":1}],"isClaimed":true},
                {"id":2,"milestone":200,"freeRewards":[{"itemId":"CUR1","number":20}],
                 "premiumRewards":[{"itemId":"CUR2","number":2}],"isClaimed":false},
                {"id":3,"milestone":300,"freeRewards":[{"itemId":"CUR1","number":30}],
                 "premiumRewards":[{"itemId":"CUR2","number":3}],"isClaimed":false},
                {"id":4,"milestone":250,"freeRewards":[],"premiumRewards":[],"isClaimed":false}],
  "specialMilestones":[{"point":50,"rewards":[],"isClaimed":false},
                       {"point":120,"rewards":[],"isClaimed":false}],
  "wisdomPoint":40,"honorMedalExp":200,"isPremium":false}})";

// Builds a player with an empty event list and an empty inventory, and registers the wisdom keeper
// together with the quest manager it hands its quests to. Nothing is loaded until a test calls
// Load().
class WisdomTest : public NetFixture {
protected:
    WisdomTest() {
        auto config = std::make_shared<ConfigAll>();
        GameData::SetConfig(config);
        save = Engine::MakeRef<User>();
        save->events = Engine::MakeRef<EventsListData>();
        save->inventory = Engine::MakeRef<InventoryData>();
        GameData::SetSave(save);
        service->SaveData = save;
        auto& registry = SingleTonInGameHandleManager::Instance();
        if (!registry.IsRegistered<TheChallengeOfWisdomManager>())
            registry.RegisterManager<TheChallengeOfWisdomManager>("TheChallengeOfWisdomManager");
        if (!registry.IsRegistered<AllQuestManager>())
            registry.RegisterManager<AllQuestManager>("AllQuestManager");
        // Runs after both registrations, since a wisdom load needs AllQuestManager to be there to
        // receive the quests.
        registry.Init();
    }
    ~WisdomTest() override {
        SingleTonInGameHandleManager::Instance().ResetAll();
        GameData::Clear();
    }
    // Puts the event into the player's list, without which InitData sends no request. Load() calls
    // this itself.
    void List() {
        auto unit = Engine::MakeRef<EventUnit>();
        unit->eventId = EventId::ChallengeWisdom;
        unit->eventType = EventType::Adventure;
        save->events->eventList.push_back(unit);
    }
    void Hold(std::string id, float amount) { save->inventory->items.Set(id, amount); }
    void Load() {
        List();
        http.Answer(200, std::string(kLoad));
        Finish(Wisdom().InitData());
        // An ASSERT in a helper leaves just the helper: the test is marked as failed, but its body
        // runs on after Load() returns.
        ASSERT_TRUE(Wisdom().GetData());
    }
    TheChallengeOfWisdomManager& Wisdom() { return TheChallengeOfWisdomManager::Instance(); }
    // Refers to the keeper's own record, so later claims show through it. Tests that want to
    // change a field take a copy first.
    const ChallengeWisdomData& Data() { return Wisdom().GetData()->challengeWisdom; }

    Engine::Ref<User> save;
};

TEST_F(WisdomTest, TheStartUpLoadNeedsTheListedEventAndHandsTheQuestsOn) {
    Finish(Wisdom().InitData());
    EXPECT_TRUE(http.sent.empty()) << "not in the player's events: nothing asked";
    EXPECT_FALSE(Wisdom().CheckReddotIsClaim());

    Load();
    // Quests are found by the group's name and the id as text, so number 21 is asked for as "21".
    // Its page is still shut, which shows that quests of shut pages are handed on as well.
    const auto quest = AllQuestManager::Instance().GetQuestData("ChallengeWisdom", "21");
    ASSERT_TRUE(quest);
    EXPECT_EQ(quest->group, "ChallengeWisdom");
    EXPECT_EQ(quest->progress, 3);
    // Loaded data answers at once; after a refresh it is always asked again.
    auto held = Wisdom().GetProgressData();
    Finish(held);
    EXPECT_TRUE(held.Result());
    EXPECT_EQ(http.sent.size(), 1u);
    http.Answer(200, std::string(kLoad));
    Finish(Wisdom().RefreshData());
    EXPECT_EQ(http.sent.size(), 2u);
}

TEST_F(WisdomTest, TheBadgeCountsChestsAtTheirPointsAndQuestsOfOpenPagesOnly) {
    Load();
    // 40 points: no chest reached; quest 11 of the open page is complete.
    EXPECT_FALSE(Wisdom().HaveAnyChestClaimed());
    // True means that a quest waits to be claimed, not that one has been claimed.
    EXPECT_TRUE(Wisdom().HaveAnyQuestClaimed());
    // The claim is noted in AllQuestManager and not in the wisdom record, yet the badge changes:
    // it reads the quest's state from there.
    AllQuestManager::Instance().SetClaimed("ChallengeWisdom", "11", true);
    EXPECT_FALSE(Wisdom().HaveAnyQuestClaimed()) << "quest 21 is complete but its page is shut";
    // Points exactly at a chest's count reach it.
    http.Answer(200, R"({"wisdomPoint":50})");
    Finish(Wisdom().ClaimQuest(11));
    EXPECT_EQ(Data().wisdomPoint, 50);
    EXPECT_TRUE(Wisdom().HaveAnyChestClaimed());
    EXPECT_TRUE(Wisdom().CheckReddotIsClaim());
}

TEST_F(WisdomTest, ClaimsMergeTheirAnswerAndTakeMissingPointsFromTheInventory) {
    Load();
    EXPECT_FALSE(Wisdom().IsClaimAll());
    // Every flagged special chest is marked, and absent points come from the inventory.
    http.Answer(200, R"({"specialClaimed":[true,true],"rewardItems":{"CWP":130,"HME":260}})");
    auto special = Wisdom().ClaimSpecialReward();
    Finish(special);
    ASSERT_TRUE(special.Result());
    EXPECT_EQ(http.sent.back().method, "GET");
    EXPECT_TRUE(Data().specialMilestonesData[0].isClaimed);
    EXPECT_TRUE(Data().specialMilestonesData[1].isClaimed);
    EXPECT_EQ(Data().wisdomPoint, 130);
    EXPECT_EQ(Data().honorMedalExp, 260);

    // Here the list holds milestone ids, not flags by position: id 2 is the entry at position 1.
    // The points are given this time, and the 275 is taken over the 260 still held in the
    // inventory.
    http.Answer(200, R"({"milestoneClaimed":[2],"honorMedalPoint":275})");
    Finish(Wisdom().ClaimMilestone({2}));
    EXPECT_TRUE(Data().milestones[1].isClaimed);
    EXPECT_EQ(Data().honorMedalExp, 275);
    EXPECT_TRUE(Wisdom().IsClaimAll()) << "set by the first milestone claim";

    // A refusal shows the box and changes nothing.
    http.Answer(401, R"({"errorMessage":"STRING_NOTHING_TO_CLAIM","errorCode":4101})");
    auto refused = Wisdom().ClaimMilestone({3});
    Finish(refused);
    EXPECT_FALSE(refused.Result());
    EXPECT_EQ(ui.boxes.size(), 1u);
    // The milestone is marked from the answer and not when the request is sent, so a refusal
    // leaves nothing to undo.
    EXPECT_FALSE(Data().milestones[2].isClaimed);
}

TEST_F(WisdomTest, ClaimAllStopsAtTheFirstMilestoneAboveTheExperience) {
    Load();
    // 250 reaches 1 (claimed) and 2; 3 needs 300 and ends the scan, so 4 (250) is not looked at.
    EXPECT_EQ(TheChallengeOfWisdomUtil::ListCanClaimAll(Data(), 250), std::vector<int>{2});
    EXPECT_EQ(TheChallengeOfWisdomUtil::ListCanClaimAll(Data(), 200), std::vector<int>{2})
        << "exactly the milestone's value reaches it";
    // 99 is below the first milestone's 100, so the scan ends at once with an empty list.
    EXPECT_EQ(TheChallengeOfWisdomUtil::ListCanClaimAll(Data(), 99), std::vector<int>{});
    // This test reads the medals held in the inventory, not the record's honorMedalExp, which is
    // 200 and would reach milestone 2. 199.9 is cut to 199; rounding it would wrongly open the
    // milestone.
    Hold("HME", 199.9f);
    EXPECT_FALSE(TheChallengeOfWisdomUtil::CanClaimMilestone(2)) << "the whole part counts";
    // An id that no milestone has gives false.
    EXPECT_FALSE(TheChallengeOfWisdomUtil::CanClaimMilestone(9));
}

TEST_F(WisdomTest, ThePassPreviewAddsPremiumRewardsOfClaimedMilestonesUntilThePassIsOwned) {
    Load();
    // Adds up every entry with the id, so the checks hold whether the preview merges equal items
    // or lists them separately.
    const auto amount = [](const std::vector<Item>& items, std::string_view id) {
        float total = 0;
        for (const Item& item : items)
            if (item.itemId == id) total += item.number;
        return total;
    };
    // Not owned: milestone 1 (claimed) and 2 give their premium rewards, only 2 its free one.
    auto preview = TheChallengeOfWisdomUtil::CurrentReward(Data(), 200, {Item("HG", 5)});
    EXPECT_FLOAT_EQ(amount(preview, "HG"), 5) << "the bundle's own items first";
    // 1 from milestone 1 and 2 from milestone 2. Milestone 3 needs 300 and adds nothing at 200.
    EXPECT_FLOAT_EQ(amount(preview, "CUR2"), 3);
    EXPECT_FLOAT_EQ(amount(preview, "CUR1"), 20);
    EXPECT_EQ(preview.front().itemId, "HG");
    // Owned: claimed milestones add nothing.
    ChallengeWisdomData owned = Data();
    owned.isPremium = true;
    preview = TheChallengeOfWisdomUtil::CurrentReward(owned, 200, {});
    EXPECT_FLOAT_EQ(amount(preview, "CUR2"), 2);
    EXPECT_FLOAT_EQ(amount(preview, "CUR1"), 20);
    // The whole track sums equal ids.
    EXPECT_FLOAT_EQ(amount(TheChallengeOfWisdomUtil::GetAllReward(), "CUR1"), 60);
}

TEST_F(WisdomTest, TheQuestPageOpensAPageByItsTimeNotByTheLoadedFlag) {
    Load();
    ChallengeWisdomData data = Data();
    data.pages[1].timeUnlock = 1;  // long past, though the flag still says shut
    // The points are passed in separately and are not taken from the record.
    const QuestPanelData panel = SceneChallengeOfWisdom::BuildData(data, 40);
    ASSERT_EQ(panel.pageList.size(), 2u);
    EXPECT_EQ(panel.pageList[1].id, "2");
    EXPECT_TRUE(panel.pageList[1].unlocked);
    // The panel's chests are built from the special milestones at 50 and 120, not from the pass
    // milestones, whose second entry would be 200.
    EXPECT_EQ(panel.mileStoneList[1].requirePoint, 120);
    // Quests are grouped under the page number as text, the same value the page carries as its id.
    EXPECT_EQ(panel.dictPageListQuest.at("1").front().questId, "11");
    EXPECT_FLOAT_EQ(panel.mileStonePoint.number, 40);
}

TEST(WisdomPassTrack, UnlockMoreShowsOnlyAfterAClaimWithNothingLeftAndNoPass) {
    const struct {
        // The first case is the one that shows the button. Each later case changes a single input
        // of it, and each change alone is enough to hide the button.
        bool toClaim, claimed, premium, shown;
    } cases[] = {{false, true, false, true},
                 {false, false, false, false},
                 {true, true, false, false},
                 {false, true, true, false}};
    for (const auto& c : cases)
        EXPECT_EQ(SceneBountiesWisdom::ShowUnlockMore(c.toClaim, c.claimed, c.premium), c.shown)
            << c.toClaim << c.claimed << c.premium;
}

}  // namespace
}  // namespace Velkar::Testing
