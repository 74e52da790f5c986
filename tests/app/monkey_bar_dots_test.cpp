// The random player's look at the bottom bar's dots: the bar shows them afresh only at its
// refreshes (a tab coming to the front), so a badge that a server's answer lit while the player
// stays on a tab shows at the next refresh and is no fault before it; hidden after it, it is.
#include <gtest/gtest.h>

#include <string>

#include "campaign/menu/overlay_menu.h"
#include "core/state/game_data.h"
#include "engine/scene/node.h"
#include "records/core/user.h"
#include "records/heroes/hero_save.h"
#include "screens/manager/scene_manager.h"
#include "services/reddot/reddot_manager.h"
#include "tests/support/game_fixture.h"
#include "tools/drive/badge_check.h"
#include "tools/drive/monkey.h"

namespace Velkar::Testing {
namespace {

class MonkeyBarDots : public GameFixture {
protected:
    // What the check finds after `steps` looks a quarter of a second apart; empty when nothing.
    std::string LookSteps(Drive::ScreenLooks& looks, int steps) {
        std::string fault;
        for (int i = 0; i < steps && fault.empty(); ++i) {
            RunFor(250);
            fault = looks.Look(Client(), false, false, {});
        }
        return fault;
    }
    bool OnTab(std::string_view tab) {
        return RunUntil([tab] {
            const SceneManager* manager = SceneManager::TryInstance();
            return manager && manager->CurrentSceneView() == tab && !manager->ActiveShield();
        });
    }
    // Every library reward of the save claimed, or `unclaimed` of them left to claim, as the
    // server's answers leave the save.
    static void LeaveLibraryRewards(int unclaimed) {
        for (const auto& [id, entry] : GameData::Save().library->unlockedCharacters)
            entry->claimedReward = unclaimed-- <= 0;
    }
};

TEST_F(MonkeyBarDots, ARosterRewardLitBetweenRefreshesWaitsForTheNextTabSwitch) {
    UseSave("veteran");
    Start();
    ASSERT_TRUE(OnTab("s_idle_menu"));
    Sleep(1500);
    // The roster's badge answers for its library alone, and the library has nothing to claim.
    ReddotManager& dots = ReddotManager::Instance();
    dots.DisableReddotForever(ReddotName::Heroes);
    LeaveLibraryRewards(0);
    ASSERT_FALSE(dots.Evaluate(ReddotName::Roster));
    // The bar shows the dark badge at the base tab's opening.
    Tap("tabBase");
    ASSERT_TRUE(OnTab("s_base_menu"));
    Drive::ScreenLooks looks;
    ASSERT_EQ(LookSteps(looks, 4), "");
    Engine::Node& dot = *Drive::FindPlace(*OverlayMenu::Instance().GetNode(), "formationTabRedDot");
    ASSERT_FALSE(Drive::BadgeShown(dot));

    // A new hero's library reward arrives while the player stays on the base tab.
    LeaveLibraryRewards(1);
    ASSERT_TRUE(dots.Evaluate(ReddotName::Roster));
    EXPECT_EQ(LookSteps(looks, 8), "") << "the bar shows it at its next refresh";
    EXPECT_FALSE(Drive::BadgeShown(dot));

    // The mode tab's opening refreshes the bar, which now shows the dot.
    Tap("tabMode");
    ASSERT_TRUE(OnTab("s_mode_menu"));
    EXPECT_EQ(LookSteps(looks, 6), "");
    EXPECT_TRUE(Drive::BadgeShown(dot));

    // A refresh that had left the dot out: still hidden after it, the dot is a fault.
    dot.SetActive(false);
    EXPECT_EQ(LookSteps(looks, 6),
              "s_overlay_menu: Roster is lit but its dot " + dot.Path() + " is hidden");
}

}  // namespace
}  // namespace Velkar::Testing
