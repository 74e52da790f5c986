// The lucky spin: its rules with concrete figures, and a spin of ten played by taps that shows
// every slice once and asks the server nothing.

#include <gtest/gtest.h>

#include <algorithm>

#include "app/game.h"
#include "campaign/home/idle_scene.h"
#include "campaign/menu/overlay_menu.h"
#include "core/save/user_save_utilities.h"
#include "engine/scene/node.h"
#include "engine/scene/scene.h"
#include "engine/ui/controls/scroll_view.h"
#include "engine/ui/core/rect_transform.h"
#include "net/request/server_manager.h"
#include "records/core/user.h"
#include "screens/manager/scene_manager.h"
#include "summons/lucky/lucky_spin_rules.h"
#include "summons/lucky/popup_lucky_spin.h"
#include "tests/support/flow_fixture.h"

namespace Velkar::Testing {
namespace {

namespace L = LuckySpinRules;

TEST(LuckySpinRules, TenSlicesStandEveryThirtySixDegreesFromTheTop) {
    const std::vector<float> angles = L::SliceAngles();
    ASSERT_EQ(angles.size(), 10u);
    EXPECT_FLOAT_EQ(angles.front(), -90);
    EXPECT_FLOAT_EQ(angles[5], 90);
    EXPECT_FLOAT_EQ(angles.back(), 234);
    const glm::vec2 top = L::SlicePosition(100, 90, {5, 0});
    EXPECT_NEAR(top.x, 5, 1e-4);
    EXPECT_NEAR(top.y, 100, 1e-4);
}

TEST(LuckySpinRules, TheSpinBarStartsAgainPastThirty) {
    int count = 0;
    for (int i = 0; i < 30; ++i) count = L::AddSpins(count, 1);
    EXPECT_EQ(count, 0);
    EXPECT_EQ(L::AddSpins(28, 10), 8);
    EXPECT_EQ(L::AddSpins(20, 9), 29);
}

// A slice shows its row's id; a spin's reward is "10" followed by the id (id 7 gives 107).
TEST(LuckySpinRules, ASliceShowsItsRowsIdAndASpinTenBeforeItAndTenSpinsShowEveryRowOnce) {
    const auto rows = L::ParseSlices(R"([{"id": "3", "rewards": "CUR1-5000"},
                                         {"id": "7", "rewards": "ITEM014-1"},
                                         {"id": "10", "rewards": "ITEM023-2"},
                                         {"id": "4", "rewards": "ITEM015"}])");
    ASSERT_EQ(rows.size(), 4u);
    EXPECT_EQ(L::ItemIdOf(rows[1]), "ITEM014");
    EXPECT_EQ(L::ItemIdOf(rows[3]), "ITEM015");
    EXPECT_EQ(L::SliceAmount(rows[0]), 3);
    EXPECT_EQ(L::SliceAmount(rows[2]), 10);
    EXPECT_FLOAT_EQ(L::OneSpinReward(rows[1]).At("ITEM014"), 107);
    const auto ten = L::TenSpinRewards(rows);
    ASSERT_EQ(ten.Size(), 4u);
    EXPECT_EQ(ten.begin()->first, "CUR1");
    EXPECT_FLOAT_EQ(ten.At("CUR1"), 103);
    EXPECT_FLOAT_EQ(ten.At("ITEM023"), 1010);
    EXPECT_FLOAT_EQ(ten.At("ITEM015"), 104);
    EXPECT_TRUE(L::ParseSlices("not a table").empty());
}

TEST(LuckySpinRules, DropRatesPickedHeroStarsAndTheTwoPicks) {
    const auto rates = L::ProbabilityRows();
    ASSERT_EQ(rates.size(), 10u);
    EXPECT_EQ(rates[1].itemId, "ITEM014");
    EXPECT_EQ(rates[1].amount, 1);
    EXPECT_EQ(rates[1].nameKey, "TOOLTIP_NAME_ITEM014");
    EXPECT_EQ(rates[1].rate, "15 %");
    EXPECT_EQ(rates[5].amount, 10000);

    EXPECT_EQ(L::StarsOf(5).count, 5);
    EXPECT_FALSE(L::StarsOf(5).pink);
    EXPECT_EQ(L::StarsOf(6).count, 1);
    EXPECT_TRUE(L::StarsOf(9).pink);
    EXPECT_EQ(L::StarsOf(9).count, 4);

    std::vector<std::string> picks;
    for (const char* hero : {"LH11", "LB05", "LM05"}) L::Pick(picks, hero);
    EXPECT_EQ(picks, (std::vector<std::string>{"LB05", "LM05"}));
}

class LuckySpinFlow : public FlowFixture {
protected:
    void ReachSpin() {
        ReachHome();
        // The home keeps the wheel's entry hidden: the flow opens it as the entry would.
        IdleScene::Instance()->OnTapLuckySpin();
        ASSERT_TRUE(RunUntil([] { return Shown(PopupLuckySpin::kScene); })) << Tree();
    }
};

TEST_F(LuckySpinFlow, TenSpinsShowEverySliceOnceAndTheBackKeyWaitsForTheClaim) {
    ReachSpin();
    PopupLuckySpin& spin = *PopupLuckySpin::Instance();
    ASSERT_EQ(spin.Slices().size(), 10u);
    EXPECT_EQ(spin.ProgressText(), "0/30");
    const User& save = *ServerManager::Instance().SaveData;
    const float gold = UserSaveUtilities::GetItemAmount(save, "CUR1");
    TakeSent();

    Tap("btnSpinTen");
    EXPECT_TRUE(spin.IsSpinReward());
    EXPECT_EQ(spin.ProgressText(), "10/30");
    Back();
    RunFor(300);
    EXPECT_TRUE(Shown(PopupLuckySpin::kScene));
    ASSERT_TRUE(RunUntil([&spin] { return spin.ClaimReady(); }, 10'000));
    Tap("claimPanel");
    ASSERT_TRUE(RunUntil([] { return Shown(PopupLuckySpin::kRewardScene); }, 10'000));
    auto* popup = dynamic_cast<PopupLuckySpinReward*>(SceneManager::Instance().Top());
    ASSERT_NE(popup, nullptr);
    const auto shown = popup->Shown();
    // The shipped rows have the ids 1 to 10: "10" before each.
    const int kShipped[] = {101, 102, 103, 104, 105, 106, 107, 108, 109, 1010};
    ASSERT_EQ(shown.size(), std::size(kShipped));
    for (std::size_t i = 0; i < shown.size(); ++i) {
        EXPECT_EQ(shown[i].first, L::ItemIdOf(spin.Rows()[i]));
        EXPECT_EQ(shown[i].second, kShipped[i]) << i;
    }
    // Nothing is asked of the server and nothing is granted.
    for (const auto& message : TakeSent()) {
        EXPECT_EQ(message.url.find("lucky"), std::string::npos) << message.url;
    }
    EXPECT_FLOAT_EQ(UserSaveUtilities::GetItemAmount(save, "CUR1"), gold);
    Back();
    ASSERT_TRUE(RunUntil([] { return Shown(PopupLuckySpin::kScene); }));
    EXPECT_FALSE(spin.IsSpinReward());

    // The third hero picked takes the place of the first.
    spin.ShowPopupChooseHero();
    const auto& legends = spin.Legends();
    ASSERT_GE(legends.size(), 3u);
    for (std::size_t i = 0; i < 3; ++i) legends[i]->OnButtonClicked();
    EXPECT_EQ(spin.Picks(),
              (std::vector<std::string>{legends[1]->CharacterId(), legends[2]->CharacterId()}));
    EXPECT_FALSE(legends[0]->HighLighted());
    EXPECT_TRUE(legends[2]->HighLighted());

    // The panel is as tall as the heroes the filter leaves: all of them fill its three rows,
    // the Beasts one row, and the list scrolls only past three.
    const auto panelHeight = [this] {
        return Driver().FindVisible("pickHeroPanel").Get<Engine::RectTransform>()->Size().y;
    };
    constexpr float kRow = 220;
    constexpr float kGap = 16;
    const std::size_t beasts = static_cast<std::size_t>(std::count_if(
        legends.begin(), legends.end(), [](const auto& card) { return card->Race() == "Beast"; }));
    ASSERT_GE(legends.size(), 9u);
    ASSERT_GE(beasts, 1u);
    ASSERT_LE(beasts, 4u);
    EXPECT_FLOAT_EQ(panelHeight(), PopupLuckySpin::kPickChrome + 3 * kRow + 2 * kGap);
    Tap("toggleBeast");
    RunFor(100);
    EXPECT_FLOAT_EQ(panelHeight(), PopupLuckySpin::kPickChrome + kRow);
    EXPECT_FALSE(Driver().FindVisible("heroList").Get<Engine::ScrollView>()->vertical);
    Tap("toggleFilterAll");
    RunFor(100);
    EXPECT_FLOAT_EQ(panelHeight(), PopupLuckySpin::kPickChrome + 3 * kRow + 2 * kGap);
    spin.TurnOffPopup();

    // The back button leaves in the middle of a spin.
    Tap("btnSpinOne");
    EXPECT_EQ(spin.ProgressText(), "11/30");
    Tap("btnBack");
    ASSERT_TRUE(RunUntil([] {
        const Controller* top = SceneManager::Instance().Top();
        return top == nullptr || top->SceneName() != PopupLuckySpin::kScene;
    }));
}

}  // namespace
}  // namespace Velkar::Testing
