// The battle pass played by taps against the sandbox: opened from the menu's left column, a
// refused claim that changes nothing, the claim of every reached level, the premium pass bought
// at the store, and a quest page's reward.
#include <gtest/gtest.h>

#include "app/game.h"
#include "core/save/user_save_utilities.h"
#include "engine/scene/node.h"
#include "engine/scene/scene.h"
#include "engine/ui/controls/slider.h"
#include "engine/ui/core/graphic.h"
#include "engine/ui/core/rect_transform.h"
#include "engine/ui/core/ui_system.h"
#include "events/battlepass/battle_pass_item.h"
#include "events/battlepass/battle_pass_quest_page.h"
#include "events/battlepass/battle_pass_scene.h"
#include "events/battlepass/panel_battle_pass.h"
#include "events/battlepass/popup_premium_battle_pass.h"
#include "net/request/server_manager.h"
#include "records/core/user.h"
#include "records/events/event_save.h"
#include "records/events/quest_save.h"
#include "screens/manager/scene_manager.h"
#include "services/reddot/reddot_manager.h"
#include "shop/purchase/popup_test_purchase.h"
#include "tests/events/events_flow_fixture.h"
#include "widgets/items/all_item_view.h"

namespace Velkar::Testing {
namespace {

constexpr std::string_view kClaimPath = "/api/v{version}/marketplace/game/battle-pass/claim/reward";

class BattlePassFlow : public EventsFlowFixture {
protected:
    void OpenPass() {
        Home();
        Tap("battlePass");
        ASSERT_TRUE(RunUntil([this] { return Open(BattlePassScene::kScene); }));
        Sleep(500);
    }
    BattlePassScene& Screen() {
        return *dynamic_cast<BattlePassScene*>(
            SceneManager::Instance().Find(BattlePassScene::kScene));
    }
    static BattlePassReponse& Pass() { return *Save().battlePass; }
    // A tap on the free row of a level beside its reward cell: the cell itself shows its
    // tooltip, the row around it claims.
    void TapFreeRow(std::size_t level) {
        const auto row = Screen().Panel().Levels()[level]->GetNode()->FindDeep("btnClaimNormal");
        ASSERT_TRUE(row);
        const glm::vec2 point =
            Client().Ui().ScreenPointOf(*row->Get<Engine::RectTransform>(), {0.03f, 0.5f});
        Client().PointerDown(point);
        RunFor(50);
        Client().PointerUp(point);
        RunFor(200);
    }
    void CloseRewards() {
        ASSERT_TRUE(RunUntil([this] { return Top() == "s_popupReward" && Open("s_popupReward"); }));
        Back();
        ASSERT_TRUE(RunUntil([] { return Top() == BattlePassScene::kScene; }));
        Sleep(300);
    }
    void CloseBoxes() {
        for (int i = 0; i < 10; ++i) {
            if (Tree().find("confirmButton") == std::string::npos) return;
            Tap("confirmButton");
            RunFor(500);
        }
    }
};

TEST_F(BattlePassFlow, ClaimAllTakesEveryReachedLevelOnceAndARefusalChangesNothing) {
    OpenPass();
    // The veteran is at 1250 points (level 12) with nine free rewards claimed.
    EXPECT_EQ(Pass().freeClaimed, 9);
    // The season shows by its number; the name the configuration gives it is not shown.
    EXPECT_NE(Tree().find("Battle Pass - Season 1"), std::string::npos);
    EXPECT_NE(Tree().find("This season"), std::string::npos);
    EXPECT_EQ(Tree().find("Season of Embers"), std::string::npos);
    // A claimed reward shows its tick over a faint cover, one out of reach a dark one.
    const auto cover = [](const AllItemView& cell) {
        const auto panel = cell.GetNode()->FindDeep("blackPanel");
        return panel && panel->ActiveSelf() ? panel->Get<Engine::Graphic>()->colour.a : 0.F;
    };
    const auto& claimed = *Screen().Panel().Levels()[0]->NormalCells().front();
    EXPECT_TRUE(claimed.Checked());
    EXPECT_FLOAT_EQ(cover(claimed), 80 / 225.F);
    const auto& reached = *Screen().Panel().Levels()[10]->NormalCells().front();
    EXPECT_FALSE(reached.Checked());
    EXPECT_FLOAT_EQ(cover(reached), 0);
    EXPECT_FLOAT_EQ(cover(*Screen().Panel().Levels()[12]->NormalCells().front()), 160 / 225.F);
    EXPECT_EQ(Screen().Panel().CurrentIndex(), 11);
    EXPECT_TRUE(Screen().Panel().Levels()[11]->IsFocused());
    EXPECT_TRUE(Screen().Panel().Levels()[9]->IsUnlockNomal());
    EXPECT_FALSE(Screen().Panel().Levels()[12]->IsUnlock());
    const float gold = Amount("CUR1");

    Answer(kClaimPath, 400, R"({"errorMessage":"STRING_NOTHING_TO_CLAIM","errorCode":4001})");
    TapFreeRow(11);
    RunFor(1500);
    CloseBoxes();
    RunFor(2000);
    CloseBoxes();
    ASSERT_TRUE(
        RunUntil([this] { return HomeLoaded() || Top() == BattlePassScene::kScene; }, 20'000));
    EXPECT_EQ(Save().battlePass->freeClaimed, 9);
    EXPECT_FLOAT_EQ(Amount("CUR1"), gold);

    if (Top() != BattlePassScene::kScene) {
        Tap("battlePass");
        ASSERT_TRUE(RunUntil([this] { return Open(BattlePassScene::kScene); }));
        Sleep(500);
    }
    // Any reached row claims every reached level at once.
    TapFreeRow(11);
    CloseRewards();
    EXPECT_EQ(Pass().freeClaimed, 12);
    EXPECT_EQ(Pass().premiumClaimed, 0) << "no premium pass yet";
    EXPECT_FLOAT_EQ(Amount("CUR1"), gold + 5000.f * (10 + 11 + 12));
    ReddotManager::Instance().CheckReddot(ReddotName::BattlePass);
    EXPECT_FALSE(ReddotManager::Instance().HaveReddot(ReddotName::BattlePass));
    EXPECT_TRUE(Screen().Panel().Levels()[9]->NormalCells()[0]->GetNode()->ActiveSelf());

    // Every level reached: the points read the max-level text over a full bar.
    Pass().point = 100'000;
    Screen().Panel().Init(ServerManager::Instance().rootBattlePass);
    Sleep(300);
    EXPECT_EQ(Driver().TextOf(Driver().FindVisible("txtQuestPoint")), "Max level reached");
}

// A tap on a reward's picture tells what it is, so a reached reward still waiting says where
// the claim is: a dot on its card, which claims where it is tapped. A claimed or unreached card
// and the premium row without the premium pass wear none.
TEST_F(BattlePassFlow, AReachedRewardStillWaitingWearsADotOnItsCardThatClaimsWhereTapped) {
    OpenPass();
    const auto dotOf = [this](std::size_t level, const char* row) -> const Engine::Node* {
        const auto card = Screen().Panel().Levels()[level]->GetNode()->FindDeep(row);
        const Engine::Node* dot = nullptr;
        card->Visit(false, [&](const Engine::Node& node) {
            const auto badge = node.Get<Badge>();
            if (badge && badge->IsVisible() && node.ActiveInHierarchy()) dot = &node;
            return dot == nullptr;
        });
        return dot;
    };
    // The veteran holds 1250 points (level 12) and has claimed the first nine free rewards.
    const struct {
        std::size_t level;
        bool freeDot;
    } cases[] = {{0, false}, {8, false}, {9, true}, {10, true}, {11, true}, {12, false}};
    for (const auto& [level, freeDot] : cases) {
        EXPECT_EQ(dotOf(level, "btnClaimNormal") != nullptr, freeDot)
            << "free row, level " << level + 1;
        EXPECT_EQ(dotOf(level, "btnClaimVip"), nullptr) << "premium row, level " << level + 1;
    }
    // The dot is a dot the player sees, and a tap on it claims every reached level.
    const Engine::Node* dot = dotOf(11, "btnClaimNormal");
    ASSERT_NE(dot, nullptr);
    Engine::UiSystem& ui = Client().Ui();
    const Engine::Rect drawn = ui.ScreenRectOf(*dot->Get<Engine::RectTransform>());
    EXPECT_GE(drawn.width, 20.F);
    const auto track = Screen().GetNode()->FindDeep("scrollView");
    EXPECT_TRUE(track->Get<Engine::RectTransform>() &&
                ui.ScreenRectOf(*track->Get<Engine::RectTransform>()).Contains(drawn.Centre()));
    const float gold = Amount("CUR1");
    Client().PointerDown(drawn.Centre());
    RunFor(50);
    Client().PointerUp(drawn.Centre());
    RunFor(200);
    CloseRewards();
    EXPECT_EQ(Pass().freeClaimed, 12);
    EXPECT_FLOAT_EQ(Amount("CUR1"), gold + 5000.f * (10 + 11 + 12));
    for (std::size_t level = 0; level < 13; ++level)
        EXPECT_EQ(dotOf(level, "btnClaimNormal"), nullptr) << "level " << level + 1;
}

TEST_F(BattlePassFlow, ThePremiumPassBoughtAtTheStoreOpensThePremiumRowAndThePages) {
    OpenPass();
    Tap("btnPurchase");
    RunFor(300);
    PopupPremiumBattlePass& popup = Screen().Panel().PremiumPopup();
    ASSERT_TRUE(popup.IsShowing());
    EXPECT_EQ(popup.Shown(), PopupPremiumBattlePass::Layout::PremiumOnly);
    Tap("btnPremiumOnly");
    ASSERT_TRUE(RunUntil([] { return Top() == PopupTestPurchase::kScene; }));
    RunFor(300);
    Tap("btnBuy");
    ASSERT_TRUE(RunUntil([] { return Pass().isUnlockPremium; }));
    // The purchase's reward popup, if any, then the screen is drawn anew.
    RunUntil([this] {
        if (Top() == "s_popupReward" && Open("s_popupReward")) Back();
        return Top() == BattlePassScene::kScene && !Screen().Panel().PremiumPopup().IsShowing();
    });
    Sleep(500);
    EXPECT_TRUE(Screen().Panel().Levels()[0]->IsUnlockVip());
    EXPECT_EQ(Screen().QuestPage().ShownButton(), BattlePassRules::PageButton::Buy);

    // Premium owned: the page's offer is the page alone.
    Tap("battlePassQuestPage/btnBuy");
    RunFor(300);
    EXPECT_EQ(popup.Shown(), PopupPremiumBattlePass::Layout::PageOnly);
    Tap("btnBuyQuestPageOnly");
    ASSERT_TRUE(RunUntil([] { return Top() == PopupTestPurchase::kScene; }));
    RunFor(300);
    Tap("btnBuy[0]");
    ASSERT_TRUE(RunUntil([] { return Pass().pages[0]->isUnlock; }));
    RunUntil([this] {
        if (Top() == "s_popupReward" && Open("s_popupReward")) Back();
        return Top() == BattlePassScene::kScene && !Screen().Panel().PremiumPopup().IsShowing();
    });
    Sleep(500);
    // Page 1 needs pass level 10, which the veteran has, and its quests are finished.
    ASSERT_EQ(Screen().QuestPage().ShownButton(), BattlePassRules::PageButton::Claim);
    const float gems = Amount("CUR2");
    Tap("btnClaim");
    CloseRewards();
    EXPECT_TRUE(Pass().pages[0]->isClaimed);
    EXPECT_FLOAT_EQ(Amount("CUR2"), gems + 150) << "the page reward adds to what is held";
    EXPECT_EQ(Screen().QuestPage().ShownButton(), BattlePassRules::PageButton::None);

    // The next page lists its quests with their Go buttons.
    Tap("btnNext");
    Sleep(300);
    EXPECT_EQ(Screen().QuestPage().CurrentPage(), 1);
    EXPECT_EQ(Screen().QuestPage().ShownButton(), BattlePassRules::PageButton::Buy);
    EXPECT_NE(Tree().find("4/10"), std::string::npos);
}

}  // namespace
}  // namespace Velkar::Testing
