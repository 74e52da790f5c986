// The reward popup and the fly-in: rows, titles, what flies where, and when the flight ends.
#include <gtest/gtest.h>

#include "core/registry/ingame_registry.h"
#include "engine/ui/graphics/label.h"
#include "records/heroes/hero_save.h"
#include "records/net/base_response.h"
#include "tests/widgets/widget_fixture.h"
#include "widgets/rewards/popup_reward.h"
#include "widgets/rewards/reward_animation.h"

namespace Velkar::Testing {
namespace {

// A fly-to target at a fixed point, shown or not.
class FixedTarget : public IAnimationRewardRegister {
public:
    FixedTarget(glm::vec3 at, bool active) : at(at), active(active) {}
    bool IsActive() const override { return active; }
    glm::vec3 GetEndPositionAnimation(const std::string&) const override { return at; }
    // Both fields are public so that a test can change them after registering. The registry keeps
    // a pointer to the target, so a later lookup sees the new value.
    glm::vec3 at;
    bool active;
};

// Gives the tests a small catalogue of items and heroes, and helpers that open the popup and look
// at the fly-in. The popup and the fly-in are separate scenes of the same manager, and the tests
// follow the hand-over from one to the other.
class RewardPopupTest : public WidgetTest {
public:
    RewardPopupTest() {
        SingleTonInGameHandleManager::Instance().Init();
        for (const char* id : {"CUR1", "CUR2", "CUR5", "CUR8", "CUR9", "CUR10", "CUR11"})
            AddItem(id).animationPosition = "bag";
        // CUR3 is set apart from the other items by its animationPosition. The flight test below
        // counts on it adding no icons.
        AddItem("CUR3").animationPosition = "";
        AddHero("LH12", RarityCharacter::Legendary);
        AddHero("EB03", RarityCharacter::Elite);
    }
    // The handle singletons outlive a single test, so the Init of the constructor is paired with a
    // reset here.
    ~RewardPopupTest() override { SingleTonInGameHandleManager::Instance().ResetAll(); }

    RewardAnimationSingletonIngameHandle& Registry() {
        return RewardAnimationSingletonIngameHandle::Instance();
    }

    // Amounts are 10, 20, 30 and so on. At most seven items may be asked for, the length of ids;
    // the first hero is LH12 and any further one is EB03.
    std::shared_ptr<PopupReward::PopupRewardData> Rewards(int items, int heroes = 0) {
        static const char* ids[] = {"CUR1", "CUR2", "CUR5", "CUR8", "CUR9", "CUR10", "CUR11"};
        auto data = std::make_shared<PopupReward::PopupRewardData>();
        for (int i = 0; i < items; ++i) data->DictRewardItems[ids[i]] = 10.0f * (i + 1);
        for (int i = 0; i < heroes; ++i)
            data->ListRewardHeroes.push_back(Engine::MakeRef<Item>(i ? "EB03" : "LH12", 1));
        return data;
    }

    // Finishes the opening task and runs two frames before handing the popup back, so callers can
    // read rows and sizes at once. The scene must have opened, because the result of the cast is
    // dereferenced unchecked.
    PopupReward& Open(std::shared_ptr<Data> data) {
        auto open = manager->Popup(std::string(PopupReward::kScene), std::move(data));
        Finish(open);
        Frame(2);
        return *dynamic_cast<PopupReward*>(manager->Find(PopupReward::kScene));
    }

    // Null when the manager holds no fly-in. A fly-in that has closed can still be found here, and
    // the tests read its icon count afterwards.
    RewardAnimationScene* FlyIn() {
        return dynamic_cast<RewardAnimationScene*>(manager->Find(RewardAnimationScene::kScene));
    }
    // Being found is not enough to count as shown, since a closed scene stays with the manager;
    // its node must also be active together with its parents.
    bool FlyInShown() {
        auto* scene = FlyIn();
        return scene && scene->GetNode()->ActiveInHierarchy();
    }
};

// LH12 appears twice in the response: as an amount in rewards and as the hero of two cards. The
// result drops the amount and lists the cards under their own ids, one each, so CUR1 and two cards
// make three entries.
TEST_F(RewardPopupTest, ShowsTheNonZeroItemsThenOneEntryPerRewardedHero) {
    BaseResponse response;
    response.rewards["CUR1"] = 100;
    response.rewards["CUR2"] = 0;
    response.rewards["LH12"] = 1;
    for (const char* id : {"card-one", "card-two"}) {
        auto hero = Engine::MakeRef<InventoryHeroCard>();
        hero->id = id;
        hero->followerId = "LH12";
        response.rewardHeroes.push_back(hero);
    }
    const DicItem shown =
        PopupReward::PopupRewardData::GetShowRewardDataFromServerRespone(&response);
    ASSERT_EQ(shown.Size(), 3u);
    EXPECT_EQ(shown.KeyAt(0), "CUR1");
    EXPECT_EQ(shown.At("CUR1"), 100);
    EXPECT_EQ(shown.KeyAt(1), "card-one");
    EXPECT_EQ(shown.KeyAt(2), "card-two");
    EXPECT_EQ(shown.At("card-two"), 1);
    // A null response gives an empty set, so callers may pass one on.
    EXPECT_EQ(PopupReward::PopupRewardData::GetShowRewardDataFromServerRespone(nullptr).Size(), 0u);
}

// Items and heroes are cut separately: seven items give rows of five and two, and the two heroes
// start a third row although the second still has three free places.
TEST_F(RewardPopupTest, CutsItemsAndHeroesIntoRowsOfFive) {
    PopupReward& popup = Open(Rewards(7, 2));
    const auto& rows = popup.Rows();
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0].rewardItem.size(), 5u);
    EXPECT_EQ(rows[1].rewardItem.size(), 2u);
    EXPECT_EQ(rows[2].rewardItem.size(), 2u);
    EXPECT_EQ(rows[2].rewardItem[0]->itemId, "LH12");
    // The index counts from zero across both kinds of row, so the hero row continues after the two
    // item rows.
    EXPECT_EQ(rows[2].dataIndex, 2);
    EXPECT_EQ(Node("txtTitle").Get<Label>()->Text(), "Rewards");
    const float height = Node("scroller").Get<Engine::RectTransform>()->Size().y;
    EXPECT_NEAR(height, 420.6f, 0.01f);

    // The first row stands centred; later rows start from the left with a padding of 45.
    auto first = popup.ShownRows();
    ASSERT_GE(first.size(), 2u);
    const auto* row0 = first[0]->GetNode()->FindDeep("row")->Get<Engine::LinearLayout>().get();
    const auto* row1 = first[1]->GetNode()->FindDeep("row")->Get<Engine::LinearLayout>().get();
    EXPECT_EQ(row0->alignment, Engine::ChildAlignment::UpperCentre);
    EXPECT_EQ(row0->padding.left, 0);
    EXPECT_EQ(row1->alignment, Engine::ChildAlignment::UpperLeft);
    EXPECT_EQ(row1->padding.left, 45);
    // World rectangles are valid only after layout has run, hence the extra frames before
    // measuring.
    Frame(2);
    const auto rowRect = first[1]->GetNode()->FindDeep("row")->Get<Engine::RectTransform>();
    const auto cellRect =
        first[1]->getItemViewsVisible().front()->GetNode()->Get<Engine::RectTransform>();
    EXPECT_NEAR(cellRect->WorldRect().x - rowRect->WorldRect().x, 45, 0.5f);
    // A row can hold five cells, but just the two with data count as visible.
    EXPECT_EQ(first[1]->getItemViewsVisible().size(), 2u);
    // Rows of 180 one under another.
    const auto top = [](RewardsCellView* row) {
        return row->GetNode()->Get<Engine::RectTransform>()->WorldRect().Top();
    };
    // World y grows upwards, so the earlier row has the larger top and the difference is positive.
    EXPECT_NEAR(top(first[0]) - top(first[1]), 180, 0.5f);
}

// Five items fill one row and get the short list; a sixth starts a second row and gets the tall
// one. An empty reward takes the tall height too, so the short height belongs to exactly one row
// and not to "one or fewer". The title looks like a string key on purpose: it must come out
// unchanged.
TEST_F(RewardPopupTest, OneRowIsShorterAndATitleShowsAsItStands) {
    struct Case {
        int items;
        float height;
    };
    for (const Case& c : {Case{5, 220.3f}, Case{6, 420.6f}, Case{0, 420.6f}}) {
        auto data = Rewards(c.items);
        data->Title = "STRING_TITLE_REWARDS but literal";
        Open(data);
        EXPECT_NEAR(Node("scroller").Get<Engine::RectTransform>()->Size().y, c.height, 0.01f)
            << c.items << " items";
        EXPECT_EQ(Node("txtTitle").Get<Label>()->Text(), "STRING_TITLE_REWARDS but literal");
        // The same scene is opened again for the next case, so this one is closed and given 30
        // frames to go.
        manager->Close(PopupReward::kScene);
        Frame(30);
    }
}

// "Tap anywhere to continue": the back key, the background, and every part of the window that
// is not a reward of its own (the ribbon, the list's empty part under its one row, the hint).
TEST_F(RewardPopupTest, BackKeyAndATapAnywhereSendTheShownIconsFlying) {
    enum class Way { Back, Background, Ribbon, ListBelowTheRow, Hint };
    for (const Way way :
         {Way::Back, Way::Background, Way::Ribbon, Way::ListBelowTheRow, Way::Hint}) {
        Open(Rewards(3));
        // Fractions run from the lower left corner of the node. With one row the list is 220.3
        // high, so 0.08 lies about 18 units above its lower edge, and a negative fraction lies
        // below it.
        const auto pointOf = [this](std::string_view node, glm::vec2 fraction) {
            return ui.ScreenPointOf(*Node(node).Get<Engine::RectTransform>(), fraction);
        };
        switch (way) {
            case Way::Back:
                EXPECT_TRUE(Back());
                break;
            case Way::Background:
                TapAt({540, 80});  // above the window
                break;
            case Way::Ribbon:
                TapAt(pointOf("txtTitle", {0.2f, 0.5f}));
                break;
            case Way::ListBelowTheRow:
                TapAt(pointOf("scroller", {0.5f, 0.08f}));
                break;
            case Way::Hint:
                // The hint stands under the list, halfway between it and the window's bottom.
                TapAt(pointOf("scroller", {0.5f, -0.25f}));
                break;
        }
        // The popup must already be hidden while the icons fly, so both scenes are checked at the
        // same moment.
        Frame(3);
        ASSERT_TRUE(FlyInShown()) << "way " << int(way);
        EXPECT_FALSE(manager->Find(PopupReward::kScene)->GetNode()->ActiveInHierarchy())
            << "way " << int(way);
        // Three items, five icons each.
        EXPECT_EQ(FlyIn()->IconsInFlight(), 15);
        // 100 ms more than the flight lasts, so the closing has certainly been handled.
        loop.RunFor(1600);
        EXPECT_FALSE(FlyInShown()) << "the fly-in closes itself after 1.5 s";
        EXPECT_EQ(FlyIn()->IconsInFlight(), 0);
    }
}

TEST_F(RewardPopupTest, NewestActiveTargetWinsAndEmptyAnimationPositionsStayPut) {
    FixedTarget older({100, 200, 0}, true);
    FixedTarget newer({300, 400, 0}, false);
    Registry().AddRegister({"CUR1"}, &older);
    // The id is given twice in one call, yet this target is added once: the older and the newer
    // make two.
    Registry().AddRegister({"CUR1", "CUR1"}, &newer);
    EXPECT_EQ(Registry().Registers().at("CUR1").size(), 2u) << "a target joins an id once";
    glm::vec3 at;
    ASSERT_TRUE(Registry().TryGetPosition("CUR1", at));
    EXPECT_EQ(at, glm::vec3(100, 200, 0)) << "the hidden newer target is skipped";
    newer.active = true;
    ASSERT_TRUE(Registry().TryGetPosition("CUR1", at));
    EXPECT_EQ(at, glm::vec3(300, 400, 0));
    EXPECT_FALSE(Registry().TryGetPosition("CUR2", at));
    // A failed lookup overwrites the output with zero instead of leaving the last position, so
    // callers must go by the returned bool.
    EXPECT_EQ(at, glm::vec3(0));
    // The registry holds bare pointers to these two local objects, so they have to leave it before
    // the test ends. It also leaves CUR1 without a target for the flight below.
    Registry().RemoveRegister(&newer);
    Registry().RemoveRegister(&older);

    // Account experience has no flight; a hero card flies once, gold five times.
    auto data = std::make_shared<RewardAnimationScene::RewardAnimationSceneData>();
    data->dicsItemPositions["CUR3"] = {500, 900, 0};
    data->dicsItemPositions["CUR1"] = {500, 900, 0};
    OwnHero("card-one", "LH12", 12);
    data->dicsItemPositions["card-one"] = {600, 900, 0};
    Finish(manager->ToolTip(std::string(RewardAnimationScene::kScene), data));
    Frame();
    // Five icons for CUR1, one for card-one and none for CUR3.
    EXPECT_EQ(FlyIn()->IconsInFlight(), 6);
}

TEST_F(RewardPopupTest, TheBagStandsOnTheInventoryButtonFromTheFirstFlight) {
    // Where the menu's inventory button stands, in canvas units.
    RewardAnimationScene::GetPositionBag = [] { return glm::vec3(996, 1438, 0); };
    auto data = std::make_shared<RewardAnimationScene::RewardAnimationSceneData>();
    data->dicsItemPositions["CUR8"] = {500, 900, 0};  // no target: into the bag
    Finish(manager->ToolTip(std::string(RewardAnimationScene::kScene), data));
    Frame();
    // The hook is static and would otherwise stay set for later tests. It can be cleared here
    // because the flight has already read it.
    RewardAnimationScene::GetPositionBag = nullptr;
    const Engine::Rect bag = Node("bag").Get<Engine::RectTransform>()->WorldRect();
    // The rectangle gives its lower left corner, so half the size is added to compare centres.
    EXPECT_NEAR(bag.x + bag.width / 2, 996, 0.5f);
    EXPECT_NEAR(bag.y + bag.height / 2, 1438, 0.5f);
}

// The first run would end at 1500 ms, the second starts at 1000 and ends at 2500. The checks fall
// at 1700, when the scene must still be up, and at 2600, when it must be gone.
TEST_F(RewardPopupTest, OnlyTheNewestRunClosesTheFlyIn) {
    auto data = std::make_shared<RewardAnimationScene::RewardAnimationSceneData>();
    data->dicsItemPositions["CUR1"] = {500, 900, 0};
    Finish(manager->ToolTip(std::string(RewardAnimationScene::kScene), data));
    // A copy, because the second run gives the scene a new session.
    const std::string first = FlyIn()->Session();
    loop.RunFor(1000);
    Finish(manager->ToolTip(std::string(RewardAnimationScene::kScene), data));
    EXPECT_NE(FlyIn()->Session(), first);
    // Read while the two runs overlap: two times five icons is the most the pool should ever have
    // needed.
    const std::size_t pool = FlyIn()->PoolSize();
    loop.RunFor(700);
    EXPECT_TRUE(FlyInShown()) << "the first run's deadline passed, but it was overtaken";
    loop.RunFor(900);
    EXPECT_FALSE(FlyInShown());
    EXPECT_LE(pool, 10u) << "icons come back to the pool";
}

}  // namespace
}  // namespace Velkar::Testing
