// The fortune wheel played by taps against the sandbox: opened from the events hub's special
// tab, a spin that pays one coin and shows what it won, a quest claimed from the quest popup,
// a refused spin that leaves the screen usable, and a tap without coins that shows where to get
// more.
#include <gtest/gtest.h>

#include <cmath>

#include "app/game.h"
#include "core/save/user_save_utilities.h"
#include "engine/scene/node.h"
#include "engine/scene/scene.h"
#include "engine/ui/core/rect_transform.h"
#include "events/pass/battle_pass_progress_side_bar.h"
#include "net/request/server_manager.h"
#include "records/core/user.h"
#include "screens/manager/controller.h"
#include "screens/manager/scene_manager.h"
#include "screens/overlay/tool_tip.h"
#include "shop/purchase/popup_test_purchase.h"
#include "shop/screen/scene_iap.h"
#include "shop/screen/ship_panels.h"
#include "summons/wheel/fortune_wheel_manager.h"
#include "summons/wheel/fortune_wheel_milestone_scene.h"
#include "summons/wheel/fortune_wheel_quest_scene.h"
#include "summons/wheel/fortune_wheel_scene.h"
#include "tests/support/flow_fixture.h"

namespace Velkar::Testing {
namespace {

class FortuneWheelFlow : public FlowFixture {
protected:
    static bool Calm() { return !SceneManager::Instance().ActiveShield(); }
    void OpenWheel() {
        UseSave("veteran");
        Start();
        ASSERT_TRUE(RunUntil([this] { return ScreensUp(); }));
        RunFor(1000);
        Tap("eventsButton");
        ASSERT_TRUE(RunUntil([] { return Top() == "s_Events" && Calm(); }));
        RunFor(500);
        Tap("tabSpecial");
        ASSERT_TRUE(RunUntil([] { return Top() == FortuneWheelScene::kScene && Calm(); }));
        RunFor(500);
    }
    // From the wheel, its milestones by their button, settled; null when they never showed.
    FortuneWheelMilestoneScene* OpenMilestones() {
        Tap("fortuneMilestoneButton");
        if (!RunUntil([] { return Top() == FortuneWheelMilestoneScene::kScene && Calm(); }))
            return nullptr;
        RunFor(500);
        return dynamic_cast<FortuneWheelMilestoneScene*>(SceneManager::Instance().Top());
    }
    static float Held(std::string_view item) {
        return UserSaveUtilities::GetItemAmount(*ServerManager::Instance().SaveData, item);
    }
    static FortuneWheelScene& Screen() { return *FortuneWheelScene::Instance(); }
    // Where a piece stands about the disc's centre, as the disc's turn has carried it.
    static glm::vec2 Carried(const WheelPiece& piece) {
        const Engine::Node& node = *piece.GetNode();
        const glm::vec2 at = node.Get<Engine::RectTransform>()->AnchoredPosition();
        return glm::vec2(node.Parent()->WorldRotation() * glm::vec3(at, 0));
    }
    // Every piece reads upright: its own up points up on the screen, whatever the disc's angle.
    static void ExpectPiecesUpright(const char* when) {
        for (const auto& piece : Screen().Wheel().Pieces()) {
            const glm::vec3 up = piece->GetNode()->WorldRotation() * glm::vec3(0, 1, 0);
            EXPECT_NEAR(up.y, 1, 1e-4) << piece->GetNode()->Name() << " " << when << " at disc "
                                       << Screen().Wheel().DiscAngle();
        }
    }
};

TEST_F(FortuneWheelFlow, ASpinPaysOneCoinTurnsToTheServersSliceAndShowsWhatItWon) {
    OpenWheel();
    const float coins = Held("CUR_FORTUNE_COIN");
    const float points = Held("CUR_FORTUNE_POINT");
    ASSERT_GT(coins, 0);
    const auto& held = FortuneWheelManager::Instance().Data()->quests;
    ASSERT_EQ(held.size(), 4u);
    ASSERT_EQ(held[2]->type, FortuneWheelManager::kPointQuest);
    const int pointQuest = held[2]->progress;
    const int pointQuest4 = held[3]->progress;
    ExpectPiecesUpright("before a spin");
    Tap("spinButton");
    RunFor(500);
    EXPECT_TRUE(Screen().Wheel().IsSpinning());
    for (int step = 0; step < 4; ++step) {
        RunFor(400);
        EXPECT_GT(std::abs(Screen().Wheel().DiscAngle()), 1) << "the disc turns";
        ExpectPiecesUpright("while the disc turns");
    }
    ASSERT_TRUE(RunUntil([] { return Top() == "s_popupReward" && Calm(); }, 10'000));
    EXPECT_FLOAT_EQ(Held("CUR_FORTUNE_COIN"), coins - 1);
    EXPECT_GE(Held("CUR_FORTUNE_POINT"), points + 10);
    const int won = Screen().Wheel().CurrentRewardIndex();
    ASSERT_GE(won, 0);
    EXPECT_TRUE(Screen().Wheel().Pieces()[static_cast<size_t>(won)]->Highlighted());
    // The disc rests with the won piece under the pointer: its angle, one turn taken off, lies
    // within the piece's middle.
    const float rest = std::fmod(-Screen().Wheel().DiscAngle(), 360.0f);
    const float off = std::fmod(rest + 45.0f * static_cast<float>(won) + 540.0f, 360.0f) - 180;
    EXPECT_LE(std::abs(off), 16.875f + 0.01f) << "piece " << won << " rests at " << rest;
    // The pieces went round with the disc: the won one now stands highest, under the pointer.
    const auto& pieces = Screen().Wheel().Pieces();
    const float top = Carried(*pieces[static_cast<std::size_t>(won)]).y;
    EXPECT_GT(top, 0);
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        if (static_cast<int>(i) != won) EXPECT_LT(Carried(*pieces[i]).y, top) << "piece " << i;
    }
    ExpectPiecesUpright("at rest");
    const auto& quests = FortuneWheelManager::Instance().Data()->quests;
    EXPECT_EQ(quests[0]->progress, 15) << "fourteen spins before, one now";
    // The points the spin's answer granted count toward the point quests (3 and 4) at once.
    const int gained = static_cast<int>(Held("CUR_FORTUNE_POINT") - points);
    EXPECT_EQ(quests[2]->progress, pointQuest + gained);
    EXPECT_EQ(quests[3]->progress, pointQuest4 + gained);
    Back();
    RunFor(500);
}

TEST_F(FortuneWheelFlow, AQuestIsClaimedFromItsPopupAndARefusedSpinLeavesTheScreenUsable) {
    OpenWheel();
    Tap("eventQuestButton");
    ASSERT_TRUE(RunUntil([] { return Top() == FortuneWheelQuestScene::kScene && Calm(); }));
    RunFor(300);
    const float gold = Held("CUR1");
    // Rows: the unclaimed come first, the last of them on top.
    auto* popup = dynamic_cast<FortuneWheelQuestScene*>(SceneManager::Instance().Top());
    ASSERT_NE(popup, nullptr);
    const auto rows = popup->ShownRows();
    ASSERT_EQ(rows.size(), 4u);
    EXPECT_EQ(rows[0]->Id(), 4);
    EXPECT_EQ(rows[3]->Id(), 1);
    EXPECT_EQ(rows[3]->ProgressText(), "14/5") << "the count is not capped";
    // Counts read as words: "20 times", never "time(s)".
    EXPECT_EQ(Tree().find("(s)"), std::string::npos);
    EXPECT_NE(Tree().find("Spin the fortune wheel 20 times"), std::string::npos) << Tree();
    EXPECT_TRUE(rows[3]->ClaimShown());
    Tap("btnClaim[1]");  // The visible claims are quests 3 and 1, top first.
    ASSERT_TRUE(RunUntil([] { return Top() == "s_popupReward" && Calm(); }));
    EXPECT_FLOAT_EQ(Held("CUR1"), gold + 30000);
    Back();
    RunFor(500);
    EXPECT_TRUE(popup->ShownRows().back()->CompletedShown());
    Back();
    ASSERT_TRUE(RunUntil([] { return Top() == FortuneWheelScene::kScene && Calm(); }));

    const float coins = Held("CUR_FORTUNE_COIN");
    Answer("/api/v{version}/marketplace/game/lucky-spin/gacha", 401,
           R"({"errorMessage":"STRING_SERVER_BUSY","errorCode":4101})");
    Tap("spinButton");
    ASSERT_TRUE(RunUntil([this] { return Tree().find("confirmButton") != std::string::npos; }));
    Tap("confirmButton");
    RunFor(800);
    EXPECT_FLOAT_EQ(Held("CUR_FORTUNE_COIN"), coins);
    EXPECT_FALSE(Screen().Wheel().IsSpinning());
    EXPECT_TRUE(Screen().ActivingEvent()) << "input is back on";
    (void)TakeErrors();
}

// A hold and release spins on and on; stop ends it whether a slice is turning or the wheel rests
// between spins. A slice already turning still comes to rest, and no further spin is paid for.
TEST_F(FortuneWheelFlow, StopEndsAutomaticSpinningWhileASliceTurnsAndBetweenSpins) {
    OpenWheel();
    struct Case {
        const char* when;
        bool turning;  // stop while the slice turns, or in the pause after it stopped
    };
    for (const Case& at : {Case{"while a slice turns", true}, Case{"between spins", false}}) {
        SCOPED_TRACE(at.when);
        const float coins = Held("CUR_FORTUNE_COIN");
        (void)TakeSent();
        Hold("spinButton", 1500);
        EXPECT_TRUE(Screen().AutoSpinning());
        EXPECT_TRUE(Screen().StopShown());
        ASSERT_TRUE(RunUntil([] { return Screen().Wheel().IsSpinning(); }, 5000));
        if (at.turning) {
            RunFor(1000);
            ASSERT_TRUE(Screen().Wheel().IsSpinning());
        } else {
            ASSERT_TRUE(RunUntil([] { return !Screen().Wheel().IsSpinning(); }, 6000));
            RunFor(200);
        }
        Tap("stopButton");
        EXPECT_FALSE(Screen().AutoSpinning());
        RunFor(6000);
        EXPECT_FALSE(Screen().Wheel().IsSpinning()) << "the turning slice came to rest";
        int spins = 0;
        for (const auto& message : TakeSent())
            spins += message.url.find("/lucky-spin/gacha") != std::string::npos ? 1 : 0;
        EXPECT_EQ(spins, 1);
        EXPECT_FLOAT_EQ(Held("CUR_FORTUNE_COIN"), coins - 1);
        EXPECT_TRUE(Screen().SpinShown());
        EXPECT_FALSE(Screen().StopShown());
        EXPECT_TRUE(Screen().ActivingEvent());
    }
    // The screen takes a plain spin again.
    const float coins = Held("CUR_FORTUNE_COIN");
    Tap("spinButton");
    ASSERT_TRUE(RunUntil([] { return Top() == "s_popupReward" && Calm(); }, 10'000));
    EXPECT_FLOAT_EQ(Held("CUR_FORTUNE_COIN"), coins - 1);
}

TEST_F(FortuneWheelFlow, WithoutCoinsATapShowsWhereToGetMoreAndAHoldStartsNothing) {
    OpenWheel();
    ServerManager::Instance().UpdateInventoryItem("CUR_FORTUNE_COIN", 0);
    (void)TakeSent();
    Hold("spinButton", 1500);
    RunFor(300);
    EXPECT_FALSE(Screen().StopShown());
    EXPECT_FALSE(Screen().AutoSpinning());
    Tap("spinButton");
    ASSERT_TRUE(RunUntil([] { return Top() == "s_popupNavigator" && Calm(); }));
    for (const auto& message : TakeSent())
        EXPECT_EQ(message.url.find("/lucky-spin/gacha"), std::string::npos);
}

TEST_F(FortuneWheelFlow, AReachedMilestoneClaimsAllThatIsDueAndAPremiumRowWithoutThePassExplains) {
    OpenWheel();
    ASSERT_NE(OpenMilestones(), nullptr);
    (void)TakeSent();
    // Milestone 1's premium row: the pass is not bought, so it only shows what it holds.
    Tap("premiumItemContainer/itemPrefab/cellButton[0]");
    RunFor(500);
    EXPECT_TRUE(ToolTipController::Instance().IsShowing());
    for (const auto& message : TakeSent())
        EXPECT_EQ(message.url.find("/lucky-spin/milestone/claim"), std::string::npos);
    ToolTipController::Instance().CloseToolTip();
    RunFor(300);

    // Its free row claims milestones 1 and 2, the two that 140 points reach.
    const float gold = Held("CUR1");
    const float essence = Held("CUR6");
    Tap("freeItemContainer/itemPrefab/cellButton[0]");
    ASSERT_TRUE(RunUntil([] { return Top() == "s_popupReward" && Calm(); }));
    EXPECT_FLOAT_EQ(Held("CUR1"), gold + 50000);
    EXPECT_FLOAT_EQ(Held("CUR6"), essence + 500);
    const auto& claimed = FortuneWheelManager::Instance().Data()->milestoneClaimed;
    EXPECT_EQ(claimed, (std::vector<int>{1, 2}));
}

// The side bar's markers stand evenly beside the milestone rows; the fill reaches down to each
// marker the points reach and stops short of the next. The veteran's 140 points reach 50 and 120
// of 50, 120, 200, 320, 480 and 700.
TEST_F(FortuneWheelFlow, TheMilestoneBarFillsPastEveryReachedMarkerAndNoFurther) {
    OpenWheel();
    auto* screen = OpenMilestones();
    ASSERT_NE(screen, nullptr);
    const BattlePassProgressSideBar& bar = screen->Panel().SideBar();
    const Engine::Rect fill =
        bar.GetNode()->FindDeep("fillRect")->Get<Engine::RectTransform>()->WorldRect();
    std::vector<std::string> lit;
    for (const auto& marker : bar.Markers()) {
        if (!marker->GetNode()->ActiveSelf()) continue;
        const Engine::Node& node = *marker->GetNode();
        const Engine::Rect at = node.Get<Engine::RectTransform>()->WorldRect();
        const float middle = at.y + at.height / 2;
        const std::string score = *Drive::Driver::TextOf(*node.FindDeep("txtScore"));
        const bool reached = node.FindDeep("objActive")->ActiveSelf();
        if (reached) lit.push_back(score);
        if (reached) {
            EXPECT_GE(middle, fill.y - 1) << "marker " << score << " is lit above the fill's end";
        } else {
            EXPECT_LT(middle, fill.y) << "marker " << score << " is dark under the fill";
        }
    }
    EXPECT_EQ(lit, (std::vector<std::string>{"50", "120"}));
}

TEST_F(FortuneWheelFlow, ThePassBoughtFromTheMilestonesOpensThePremiumRowsAndIsOfferedNoMore) {
    OpenWheel();
    auto* screen = OpenMilestones();
    ASSERT_NE(screen, nullptr);
    ASSERT_TRUE(screen->PremiumOffered());
    Tap("getPremiumPassButton");
    ASSERT_TRUE(RunUntil([] { return Top() == "s_popupFortuneWheelPass" && Calm(); }));
    RunFor(300);
    // The store is left once: the pass popup stays open and nothing is granted.
    Tap("buyButton");
    ASSERT_TRUE(RunUntil([] { return Top() == PopupTestPurchase::kScene; }));
    RunFor(300);
    Tap("btnCancel");
    ASSERT_TRUE(RunUntil([] { return Top() == "s_popupFortuneWheelPass" && Calm(); })) << Top();
    EXPECT_FALSE(FortuneWheelManager::Instance().Data()->hasPremium);

    Tap("buyButton");
    ASSERT_TRUE(RunUntil([] { return Top() == PopupTestPurchase::kScene; }));
    RunFor(300);
    Tap("btnBuy");
    ASSERT_TRUE(RunUntil([this] {
        if (Top() == "s_popupReward" && Calm()) Back();
        return Top() == FortuneWheelMilestoneScene::kScene && Calm();
    }));
    RunFor(500);
    EXPECT_TRUE(FortuneWheelManager::Instance().Data()->hasPremium) << "the wheel was reloaded";
    EXPECT_FALSE(screen->PremiumOffered());
    // Milestone 1's premium row now claims: its cell carries no lock.
    const auto& rows = screen->Panel().Rows();
    ASSERT_FALSE(rows.empty());
    EXPECT_FALSE(MilestonePassItemView::MarksOf(rows[0]->CurrentData(), true).lock);
}

TEST_F(FortuneWheelFlow, GetCoinsOpensTheShopsFortuneTabWhereAPackPaysItsCoins) {
    OpenWheel();
    Tap("fortuneCoinPackButton");
    ASSERT_TRUE(RunUntil([] {
        SceneIAP* shop = SceneIAP::Instance();
        return Top() == SceneIAP::kScene && shop && shop->ShipRespone() && !shop->IsRefreshing() &&
               Calm();
    }));
    RunFor(800);
    BasePanelShip* ship = SceneIAP::Instance()->PanelOf(MerchantShipType::Limited);
    ASSERT_NE(ship, nullptr);
    EXPECT_EQ(ship->CurrentShop(), ShopType::FortuneWheel);
    // The wheel's tab, near the end of the visiting ship's strip, is lit where the player sees.
    const Engine::Rect strip =
        ship->GetNode()->FindDeep("tabStrip")->Get<Engine::RectTransform>()->WorldRect();
    const Engine::Rect lit = ship->ToggleOf(ShopType::FortuneWheel)
                                 ->GetNode()
                                 ->Get<Engine::RectTransform>()
                                 ->WorldRect();
    EXPECT_NEAR(strip.Intersect(lit).width, lit.width, 0.01) << "the wheel's tab is in sight";
    const float coins = Held("CUR_FORTUNE_COIN");
    Tap("specialBundleView/btnBundle");
    ASSERT_TRUE(RunUntil([] { return Top() == "s_popupBundleInfo" && Calm(); })) << Top();
    RunFor(300);
    Tap("btnPurchase");
    ASSERT_TRUE(RunUntil([] { return Top() == PopupTestPurchase::kScene; }));
    RunFor(300);
    Tap("btnBuy");
    ASSERT_TRUE(RunUntil([this, coins] {
        if (Top() == "s_popupReward" && Calm()) Back();
        return Held("CUR_FORTUNE_COIN") > coins && Top() == SceneIAP::kScene && Calm();
    }));
    EXPECT_FLOAT_EQ(Held("CUR_FORTUNE_COIN"), coins + 5) << "the first pack holds five";
}

TEST_F(FortuneWheelFlow, ARefusedQuestClaimLeavesTheQuestToClaimAgain) {
    OpenWheel();
    Tap("eventQuestButton");
    ASSERT_TRUE(RunUntil([] { return Top() == FortuneWheelQuestScene::kScene && Calm(); }));
    RunFor(300);
    auto* popup = dynamic_cast<FortuneWheelQuestScene*>(SceneManager::Instance().Top());
    ASSERT_NE(popup, nullptr);
    const float gold = Held("CUR1");
    Answer("/api/v{version}/marketplace/game/lucky-spin/quest/claim", 401,
           R"({"errorMessage":"STRING_SERVER_BUSY","errorCode":4101})");
    Tap("btnClaim[1]");  // quest 1, the lowest of the two shown claims
    ASSERT_TRUE(RunUntil([this] { return Tree().find("confirmButton") != std::string::npos; }));
    Tap("confirmButton");
    RunFor(800);
    EXPECT_EQ(Top(), FortuneWheelQuestScene::kScene);
    EXPECT_FLOAT_EQ(Held("CUR1"), gold);
    for (const auto& quest : FortuneWheelManager::Instance().Data()->quests)
        EXPECT_FALSE(quest->isClaimed && quest->id == 1) << "quest 1 was not claimed";
    const auto rows = popup->ShownRows();
    ASSERT_FALSE(rows.empty());
    bool claimable = false;
    for (const auto* row : rows) claimable |= row->Id() == 1 && row->ClaimShown();
    EXPECT_TRUE(claimable) << "its claim button is back";
    (void)TakeErrors();
}

}  // namespace
}  // namespace Velkar::Testing
