// Hero cards that only show a hero (a portrait, a ranked hero kind, the heroes of a proposed
// merge or of a removal) take no taps: a finger on them reaches no control, so nothing on the
// screen pretends to be pressable and then answers nothing.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/node.h"
#include "engine/ui/controls/selectable.h"
#include "engine/ui/controls/toggle.h"
#include "engine/ui/core/rect_transform.h"
#include "engine/ui/core/ui_system.h"
#include "hero_flow_fixture.h"
#include "heroes/roster/hero_panels.h"
#include "records/core/user.h"
#include "records/heroes/hero_save.h"
#include "widgets/heroes/character_card_view_item.h"

namespace Velkar::Testing {
namespace {

class HeroCards : public HeroFlow {
protected:
    // `scene` on top, or a tab with nothing opened over it.
    void WaitFor(std::string_view scene) {
        ASSERT_TRUE(RunUntil([&] {
            return Settled() && (Shown(scene) || (Screens().CurrentTabView() == scene &&
                                                  (!Screens().Top() || Top() == "s_mainGame")));
        })) << Top();
        RunFor(500);
    }
    // From home, the team tab on its heroes.
    void ReachRoster() {
        StartVeteran();
        Tap("tabFormation");
        WaitFor("s_formation");
        Tap("tabHeroes");
        RunFor(300);
    }

    // The control a press on the node's centre reaches: the first one that takes taps on the
    // way up from what the finger lands on, or null.
    Engine::Selectable* PressedBy(const Engine::Node& node) {
        Engine::UiSystem& ui = Client().Ui();
        ui.UpdateLayout();
        Engine::RectTransform* hit =
            ui.HitTest(ui.ScreenPointOf(*node.Get<Engine::RectTransform>()));
        for (Engine::Node* at = hit ? hit->GetNode() : nullptr; at; at = at->Parent())
            if (const auto control = at->Get<Engine::Selectable>();
                control && control->IsEnabled() && control->IsInteractable())
                return control.get();
        return nullptr;
    }
    // The shown hero cards under `root` a press on which reaches a control, by their path.
    std::vector<std::string> CardsTakingTaps(const Engine::Node& root) {
        std::vector<std::string> taking;
        int seen = 0;
        for (const auto& card : root.GetAllInChildren<CharacterCardViewItem>(false)) {
            const Engine::Node& node = *card->GetNode();
            if (!node.ActiveInHierarchy() || !Client().Ui().IsReachable(node)) continue;
            ++seen;
            if (PressedBy(node)) taking.push_back(node.Path());
        }
        EXPECT_GT(seen, 0) << "no hero card is shown under " << root.Name();
        return taking;
    }
    Engine::Node& Found(std::string_view name) {
        const auto node = Client().Scenes().FindDeep(std::string(name));
        if (!node) throw std::runtime_error(std::string(name) + " is not on the screen");
        return *node;
    }
};

TEST_F(HeroCards, TheHeroScreensPortraitTakesNoTap) {
    ReachRoster();
    auto* roster = Screen<Controller>("s_formation");
    ASSERT_NE(roster, nullptr);
    const auto panel = roster->GetNode()->FindDeep("panelCompanion")->Get<CompanionPanel>();
    ASSERT_TRUE(panel && !panel->Shown().empty());
    const auto& hero = *panel->Shown().front();
    Tap("heroScroll/content/" + hero.characterId + "-instanceId" + hero.genId + "-Star" +
        std::to_string(hero.star) + "/button");
    WaitFor("s_levelup2");
    EXPECT_EQ(CardsTakingTaps(*Found("heroPortrait").Parent()), std::vector<std::string>{});
}

TEST_F(HeroCards, APopularHerosCardTakesNoTap) {
    ReachRoster();
    Tap("tabPopular");
    RunFor(300);
    Tap("btnPopularHeroes");
    WaitFor("s_popularHeroes");
    EXPECT_EQ(CardsTakingTaps(*Screen<Controller>("s_popularHeroes")->GetNode()),
              std::vector<std::string>{});
}

// The rows of the automatic ascend are ticked and unticked by their toggles alone.
TEST_F(HeroCards, TheAutomaticAscendsCardsTakeNoTapAndItsTogglesDo) {
    ReachRoster();
    Tap("btnAscend");
    WaitFor("s_starUpgrade");
    Tap("autoButton");
    RunFor(500);
    Engine::Node& panel = Found("panelAuto");
    ASSERT_TRUE(panel.ActiveInHierarchy());
    EXPECT_EQ(CardsTakingTaps(panel), std::vector<std::string>{});
    const auto toggles = panel.GetAllInChildren<Engine::Toggle>(false);
    ASSERT_FALSE(toggles.empty());
    const auto toggle = toggles.front();
    ASSERT_TRUE(toggle->IsOn());
    EXPECT_EQ(PressedBy(*toggle->GetNode()), toggle.get());
}

TEST_F(HeroCards, TheTotemsRemovalCardsTakeNoTap) {
    StartVeteran();
    Tap("tabBase");
    ASSERT_TRUE(RunUntil([this] { return TabsSettled(); }));
    RunFor(300);
    Tap("btnTotem");
    WaitFor("s_totem");
    const auto& slots = GameData::Save().totem->totemSlotList;
    int held = -1;
    for (std::size_t i = 0; i < slots.size() && held < 0; ++i)
        if (slots[i] && !slots[i]->characterCardId.empty()) held = static_cast<int>(i);
    ASSERT_GE(held, 0) << "the veteran blesses a hero";
    Tap("slot" + std::to_string(held));
    RunFor(300);
    Engine::Node& panel = Found("removeHeroPanel");
    ASSERT_TRUE(panel.ActiveInHierarchy());
    EXPECT_EQ(CardsTakingTaps(panel), std::vector<std::string>{});
}

}  // namespace
}  // namespace Velkar::Testing
