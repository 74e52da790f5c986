// The spirit lodge's three actions when the game drops them while their request is out. Each
// ends quietly: nothing logged as an error, no box of its own, input free, the heroes and the
// bag as the server keeps them.
#include <gtest/gtest.h>

#include <fmt/format.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/ui/core/ui_system.h"
#include "hero_flow_fixture.h"
#include "net/endpoints/endpoint_paths.h"
#include "records/core/user.h"
#include "records/heroes/hero_save.h"
#include "shop/purchase/popup_confirm_purchase.h"

namespace Velkar::Testing {
namespace {

struct LodgeAction {
    const char* name;
    const char* tab;     // the lodge's tab toggle
    const char* path;    // the request the action sends
    const char* choose;  // the control that picks the heroes; empty: the first hero card
    const char* act;     // the panel's main button
};

const LodgeAction kActions[] = {
    {"retire", "toggleList/Tab[1]", "/gacha/retire", "buttonAutoSelect", "buttonRetire"},
    {"reset", "toggleList/Tab[0]", "/hero/reset", "", "buttonAction"},
    {"revert", "toggleList/Tab[2]", "/hero/revert", "", "buttonAction"},
};

class LodgeCancelFlow : public HeroFlow {
protected:
    // Every owned hero with what an action of the lodge changes, and the bag's amounts.
    static std::string Holdings() {
        std::vector<std::string> rows;
        for (const auto& hero : OwnedHeroes::GetAllCharacterCards())
            rows.push_back(fmt::format("{} {} star {} level {} gear {}", hero->genId,
                                       hero->characterId, hero->star, hero->level,
                                       hero->equipments.size()));
        std::sort(rows.begin(), rows.end());
        std::string text;
        for (const auto& row : rows) text += row + "\n";
        for (const char* item : {"CUR1", "CUR2", "CUR6", "CUR8", "HG", "ITEM005", "ITEM007"})
            text += fmt::format("{} {}\n", item, Held(item));
        return text;
    }
    // From home by the base tab into the lodge, on the tab of `action`.
    void OpenLodgeAt(const LodgeAction& action) {
        Tap("tabBase");
        RunFor(1500);
        Tap("btnSpiritLodge");
        ASSERT_TRUE(RunUntil([] { return Shown("s_spiritLodge"); }));
        RunFor(500);
        Tap(action.tab);
        RunFor(500);
    }
    // Picks the action's heroes: auto-select, or the first hero card that takes the choice (a
    // locked hero only says so).
    void Choose(const LodgeAction& action) {
        if (*action.choose) {
            Tap(action.choose);
            RunFor(300);
            return;
        }
        for (int card = 0; card < 12 && Tree().find("SelectedHero") == std::string::npos; ++card) {
            Tap(fmt::format("characterCardViewItemTemplate[{}]", card));
            RunFor(300);
        }
        ASSERT_NE(Tree().find("SelectedHero"), std::string::npos) << "no hero took the choice";
    }
    // Taps the action and pays its price when one is asked.
    void Act(const LodgeAction& action) {
        Tap(action.act);
        if (RunUntil([] { return Shown(PopupConfirmPurchase::kScene); }, 2000)) Tap("btnConfirm");
    }
    // The game is back in the player's hands with no box of the lodge's over it.
    void ExpectAQuietEnd(const LodgeAction& action, const std::string& before) {
        ReachHome();
        RunFor(2000);
        const std::vector<std::string> errors = TakeErrors();
        std::string logged;
        for (const auto& line : errors) logged += line + "\n";
        EXPECT_TRUE(errors.empty()) << action.name << " logged:\n" << logged;
        EXPECT_FALSE(Shown("s_popupMessage")) << action.name << ": a box over home\n" << Tree();
        EXPECT_FALSE(Client().Ui().InputLocked()) << action.name;
        EXPECT_EQ(Holdings(), before) << action.name << ": the server refused it";
    }
};

// A refusal that restarts the game drops the lodge and its waiting action with everything else.
TEST_F(LodgeCancelFlow, AnActionThatARestartDropsEndsQuietly) {
    StartVeteran();
    for (const LodgeAction& action : kActions) {
        SCOPED_TRACE(action.name);
        ASSERT_NO_FATAL_FAILURE(OpenLodgeAt(action));
        ASSERT_NO_FATAL_FAILURE(Choose(action));
        const std::string before = Holdings();
        ASSERT_EQ(Control(fmt::format("fault {} 403", GameApi(action.path))), "ok");
        Act(action);
        ASSERT_TRUE(RunUntil([this] { return !ScreensUp(); })) << "the game restarts";
        ASSERT_NO_FATAL_FAILURE(ExpectAQuietEnd(action, before));
    }
}

}  // namespace
}  // namespace Velkar::Testing
