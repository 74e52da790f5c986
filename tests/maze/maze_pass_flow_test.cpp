// The maze pass tab of the shop played by taps against the sandbox: a claim that pays every
// reached level, a premium cell that only explains itself, a refused claim, and a season with
// no reward set chosen, which asks for one before anything else.
#include <gtest/gtest.h>

#include "app/game.h"
#include "core/save/user_save_utilities.h"
#include "engine/scene/node.h"
#include "engine/scene/scene.h"
#include "maze/pass/buy_maze_battle_pass_scene.h"
#include "maze/pass/maze_battle_pass_manager.h"
#include "maze/pass/maze_battle_pass_progress.h"
#include "maze/pass/popup_maze_change_reward.h"
#include "net/request/server_manager.h"
#include "records/core/user.h"
#include "sandbox/core/server.h"
#include "sandbox/core/state.h"
#include "screens/manager/controller.h"
#include "screens/manager/scene_manager.h"
#include "screens/overlay/toast_message.h"
#include "screens/overlay/tool_tip.h"
#include "shop/purchase/popup_test_purchase.h"
#include "shop/screen/scene_iap.h"
#include "shop/screen/ship_panels.h"
#include "tests/support/flow_fixture.h"

namespace Velkar::Testing {
namespace {

constexpr std::string_view kClaimPath = "/maze/battle-pass/claim-reward";
constexpr std::string_view kSetPath = "/maze/battle-pass/choose-set-reward";

class MazePassFlow : public FlowFixture {
protected:
    static bool Calm() { return !SceneManager::Instance().ActiveShield(); }
    void Home(std::string save) {
        UseSave(std::move(save));
        Start();
        ASSERT_TRUE(RunUntil([this] { return ScreensUp(); }));
        RunFor(1000);
        // An offer the home screen puts up at the entry is closed first.
        for (int i = 0; i < 3 && Top() != "s_mainGame" && Top() != "s_idle_menu" && !Top().empty();
             ++i) {
            Back();
            RunFor(500);
        }
    }
    // Home, the shop button, the battle ship, the maze pass tab.
    void OpenPassTab() {
        Tap("iapShopButton");
        ASSERT_TRUE(RunUntil([] {
            SceneIAP* shop = SceneIAP::Instance();
            return shop && shop->ShipRespone() && !shop->IsRefreshing() && Calm();
        }));
        RunFor(500);
        Tap("shipBattle/inactiveButton");
        RunFor(300);
        // The ship may open on the maze pass already, its first tab.
        if (Panel() == nullptr) Tap("tabMazeBattlePass/toggle");
        ASSERT_TRUE(RunUntil([] { return Panel() != nullptr && Calm(); }));
        RunFor(800);
    }
    static MazeBattlePassProgress* Panel() {
        SceneIAP* shop = SceneIAP::Instance();
        BasePanelShip* ship = shop ? shop->PanelOf(MerchantShipType::Battle) : nullptr;
        return ship ? dynamic_cast<MazeBattlePassProgress*>(ship->ShownPanel()) : nullptr;
    }
    static float Held(std::string_view item) {
        return UserSaveUtilities::GetItemAmount(*ServerManager::Instance().SaveData, item);
    }
    static int Sent(const std::vector<Drive::SentMessage>& sent, std::string_view path) {
        int count = 0;
        for (const auto& message : sent) count += message.url.ends_with(path) ? 1 : 0;
        return count;
    }
};

TEST_F(MazePassFlow, ATapOnAReachedRewardClaimsAllThatIsDueAndAPremiumCellOnlyExplains) {
    Home("veteran");
    OpenPassTab();
    MazeBattlePassProgress& panel = *Panel();
    ASSERT_TRUE(panel.CurrentData());
    EXPECT_EQ(panel.CurrentData()->point, 1250);
    EXPECT_EQ(panel.CurrentData()->freeClaimed, 2);
    EXPECT_EQ(panel.Rows().size(), 10u) << "one row per level of the chosen set";
    EXPECT_FALSE(panel.ChangeRewardShown()) << "a set is fixed once something free is claimed";
    EXPECT_TRUE(panel.UnlockPremiumShown());
    // The side bar's markers stand evenly at 100, 250, ..., 4000: 1,250 points lie a quarter of
    // the way from the fifth (1,000) to the sixth (1,400), so the fill covers 4.625 of the nine
    // gaps and the reached 1,000 marker is under it.
    EXPECT_NEAR(panel.SideBarFill(), 4.625f / 9, 1e-4f);
    (void)TakeSent();

    // Premium is not bought: its cell shows what it holds and sends nothing.
    Tap("premiumContainer/itemTemplate/cellButton[0]");
    RunFor(500);
    ASSERT_NE(ToolTipController::TryInstance(), nullptr);
    EXPECT_TRUE(ToolTipController::Instance().IsShowing());
    EXPECT_EQ(Sent(TakeSent(), kClaimPath), 0);
    ToolTipController::Instance().CloseToolTip();
    RunFor(300);

    // Level 3 (the fourth free cell: levels 1 and 3 hold one, level 2 two) claims levels 3 to 5.
    const float scrolls = Held("CUR8");
    Tap("freeContainer/itemTemplate/cellButton[3]");
    ASSERT_TRUE(RunUntil([] { return Top() == "s_popupReward" && Calm(); }));
    EXPECT_EQ(Sent(TakeSent(), kClaimPath), 1);
    // Levels 3, 4 and 5 give 1, 2 and 2 of the set's own item.
    EXPECT_FLOAT_EQ(Held("CUR8"), scrolls + 5);
    Back();
    ASSERT_TRUE(
        RunUntil([&] { return panel.CurrentData() && panel.CurrentData()->freeClaimed == 5; }));
    EXPECT_FALSE(MazeBattlePassManager::Instance().CheckRedot()) << "nothing due any more";
}

TEST_F(MazePassFlow, ARefusedClaimShowsTheErrorAndChangesNothing) {
    Home("veteran");
    OpenPassTab();
    const float scrolls = Held("CUR8");
    Control("fault /api/v{version}/marketplace/game/maze/battle-pass/claim-reward 401");
    Tap("freeContainer/itemTemplate/cellButton[3]");
    ASSERT_TRUE(RunUntil([this] { return Tree().find("confirmButton") != std::string::npos; }));
    Tap("confirmButton");
    RunFor(1000);
    EXPECT_NE(Top(), "s_popupReward");
    EXPECT_FLOAT_EQ(Held("CUR8"), scrolls);
    ASSERT_NE(Panel(), nullptr);
    EXPECT_EQ(Panel()->CurrentData()->freeClaimed, 2);
    (void)TakeErrors();
}

TEST_F(MazePassFlow, WithNoSetChosenTheChoiceComesFirstAndALockedSetCannotBePicked) {
    Home("veteran");
    // A season just begun: nothing chosen, nothing claimed.
    for (auto* account : Server().GetState().Accounts()) {
        auto& pass = account->Feature("mazePass");
        pass["setNumber"] = -1;
        pass["freeClaimed"] = 0;
    }
    OpenPassTab();
    ASSERT_TRUE(RunUntil([] { return Top() == PopupMazeChangeRewardScene::kScene && Calm(); }))
        << "no set chosen yet: the choice opens by itself";
    PopupMazeChangeRewardScene& popup = *PopupMazeChangeRewardScene::Instance();
    ASSERT_EQ(popup.Cells().size(), 4u);
    EXPECT_FALSE(popup.Locked(1));
    EXPECT_TRUE(popup.Locked(3)) << "its stage is not reached";
    (void)TakeSent();

    // Confirming with nothing picked refuses; a locked set cannot be picked.
    Tap("buttonConfirm");
    RunFor(300);
    EXPECT_EQ(Top(), PopupMazeChangeRewardScene::kScene);
    Tap("itemContainer/itemTemplate/cellButton[3]");
    RunFor(300);
    EXPECT_EQ(popup.Chosen(), -1);

    Tap("itemContainer/itemTemplate/cellButton[1]");
    RunFor(800);
    EXPECT_EQ(popup.Chosen(), 1);
    EXPECT_TRUE(popup.Checked(1));
    Tap("buttonConfirm");
    ASSERT_TRUE(RunUntil([] { return Top() != PopupMazeChangeRewardScene::kScene && Calm(); }));
    RunFor(1000);
    const auto sent = TakeSent();
    ASSERT_EQ(Sent(sent, kSetPath), 1);
    for (const auto& message : sent)
        if (message.url.ends_with(kSetPath))
            EXPECT_NE(message.body.find("\"setNumber\":1"), std::string::npos);
    ASSERT_NE(Panel(), nullptr);
    EXPECT_EQ(Panel()->CurrentData()->setNumber, 1);
    EXPECT_TRUE(Panel()->ChangeRewardShown()) << "nothing claimed: the set may still change";

    // The first claim asks first; its change button offers the set choice again, which the
    // back key leaves with the set as it was.
    Tap("freeContainer/itemTemplate/cellButton[0]");
    ASSERT_TRUE(RunUntil([] { return Top() == "s_popupConfirmClaimBattlePass" && Calm(); }));
    EXPECT_EQ(Sent(TakeSent(), kClaimPath), 0);
    Tap("btnChange");
    ASSERT_TRUE(RunUntil([] { return Top() == PopupMazeChangeRewardScene::kScene && Calm(); }));
    Back();
    ASSERT_TRUE(RunUntil([] { return Top() == SceneIAP::kScene && Calm(); }));
    RunFor(500);
    EXPECT_EQ(Sent(TakeSent(), kSetPath), 0) << "the same set is not sent again";

    // Confirmed, it claims every reached free level of set 1 and fixes the set.
    Tap("freeContainer/itemTemplate/cellButton[0]");
    ASSERT_TRUE(RunUntil([] { return Top() == "s_popupConfirmClaimBattlePass" && Calm(); }));
    Tap("btnConfirm");
    ASSERT_TRUE(RunUntil([] { return Top() == "s_popupReward" && Calm(); }));
    EXPECT_EQ(Sent(TakeSent(), kClaimPath), 1);
    Back();
    ASSERT_TRUE(RunUntil([] {
        return Panel() && Panel()->CurrentData() && Panel()->CurrentData()->freeClaimed > 0 &&
               Calm();
    }));
    EXPECT_FALSE(Panel()->ChangeRewardShown());
}

TEST_F(MazePassFlow, ACancelledPurchaseKeepsPremiumLockedAndABoughtOneOpensItsCells) {
    Home("veteran");
    OpenPassTab();
    ASSERT_FALSE(Panel()->CurrentData()->isUnlockPremium);
    Tap("btnUnlockPremiumPass");
    ASSERT_TRUE(RunUntil([] { return Top() == "s_BuyMazeBattlePass" && Calm(); }));
    RunFor(300);
    // Levels 1 to 5 of set 0 give four kinds of reward at once, the whole track the same four:
    // both lists take their big layout (past three, and past two).
    auto* offer = dynamic_cast<BuyMazeBattlePassScene*>(SceneManager::Instance().Top());
    ASSERT_NE(offer, nullptr);
    EXPECT_EQ(offer->ImmediateShown(), 4u);
    EXPECT_TRUE(offer->ImmediateBig());
    EXPECT_EQ(offer->AllShown(), 4u);
    EXPECT_TRUE(offer->AllBig());
    Tap("purchaseBtn");
    ASSERT_TRUE(RunUntil([] { return Top() == PopupTestPurchase::kScene; }));
    RunFor(300);
    Tap("btnCancel");
    ASSERT_TRUE(RunUntil([] { return Top() == SceneIAP::kScene && Calm(); }))
        << "a purchase that did not happen closes the offer too";
    RunFor(500);
    ASSERT_NE(Panel(), nullptr);
    EXPECT_FALSE(Panel()->CurrentData()->isUnlockPremium);
    EXPECT_TRUE(Panel()->UnlockPremiumShown());

    Tap("btnUnlockPremiumPass");
    ASSERT_TRUE(RunUntil([] { return Top() == "s_BuyMazeBattlePass" && Calm(); }));
    Tap("purchaseBtn");
    ASSERT_TRUE(RunUntil([] { return Top() == PopupTestPurchase::kScene; }));
    RunFor(300);
    Tap("btnBuy");
    // The shop fetches its ships again and shows the pass tab anew.
    ASSERT_TRUE(RunUntil([this] {
        if (Top() == "s_popupReward" && Calm()) Back();
        return Top() == SceneIAP::kScene && Panel() && Panel()->CurrentData() &&
               Panel()->CurrentData()->isUnlockPremium && Calm();
    }));
    RunFor(800);
    EXPECT_FALSE(Panel()->UnlockPremiumShown());
    // Levels 1 and 2 are reached: their premium cells are open and call to be claimed.
    const auto& rows = Panel()->Rows();
    ASSERT_GE(rows.size(), 2u);
    const auto& premium = rows[0]->Column(true).itemPool;
    ASSERT_FALSE(premium.empty());
    EXPECT_FALSE(premium[0]->GetNode()->FindDeep("lockPanel")->ActiveSelf());
    EXPECT_TRUE(premium[0]->GetNode()->FindDeep("reddotPanel")->ActiveSelf());
    EXPECT_TRUE(MazeBattlePassManager::Instance().CheckRedot());
}

TEST_F(MazePassFlow, ARefusedSetChangeKeepsTheSetTheServerHolds) {
    Home("veteran");
    // Nothing claimed yet, so the set may change; set 0 is chosen.
    for (auto* account : Server().GetState().Accounts()) {
        auto& pass = account->Feature("mazePass");
        pass["setNumber"] = 0;
        pass["freeClaimed"] = 0;
    }
    OpenPassTab();
    ASSERT_TRUE(Panel()->ChangeRewardShown());
    const std::string firstCell = Panel()->Rows()[0]->Items(false).at(0).itemId;
    Tap("btnChangeReward");
    ASSERT_TRUE(RunUntil([] { return Top() == PopupMazeChangeRewardScene::kScene && Calm(); }));
    Tap("itemContainer/itemTemplate/cellButton[1]");
    RunFor(800);
    Control("fault /api/v{version}/marketplace/game/maze/battle-pass/choose-set-reward 401");
    Tap("buttonConfirm");
    ASSERT_TRUE(RunUntil([] { return Top() == SceneIAP::kScene && Calm(); }));
    RunFor(1000);
    ASSERT_NE(Panel(), nullptr);
    EXPECT_EQ(Panel()->CurrentData()->setNumber, 0) << "the server kept set 0";
    EXPECT_EQ(Panel()->Rows()[0]->Items(false).at(0).itemId, firstCell);
    ASSERT_NE(ToastMessageController::TryInstance(), nullptr);
    EXPECT_EQ(ToastMessageController::TryInstance()->Text(),
              "The reward set could not be changed. Please try again.");
    EXPECT_TRUE(Panel()->ChangeRewardShown()) << "the player may try again";
    (void)TakeErrors();
}

}  // namespace
}  // namespace Velkar::Testing
