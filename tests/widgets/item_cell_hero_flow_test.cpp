// A hero shown in an item cell, tapped in the running game: the hero's library page at its best,
// or, where the screen asks for it, the summon reveal as a detail with a way back; the player
// comes back to the reward it was shown in.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/game.h"
#include "core/progress/progress_utils.h"
#include "engine/scene/node.h"
#include "engine/scene/scene.h"
#include "engine/ui/core/canvas.h"
#include "engine/ui/core/rect_transform.h"
#include "engine/ui/core/ui_system.h"
#include "engine/ui/graphics/label.h"
#include "heroes/detail/level_up_scene.h"
#include "tests/support/flow_fixture.h"
#include "widgets/heroes/character_card_view_item.h"
#include "widgets/items/all_item_view.h"
#include "widgets/rewards/popup_reward.h"

namespace Velkar::Testing {
namespace {

constexpr const char* kHero = "LH12";

class ItemCellHeroFlow : public FlowFixture {
protected:
    // The reward popup showing one hero by its configuration id, as a quest's reward shows it.
    AllItemView& ShowHeroReward() {
        auto data = std::make_shared<PopupReward::PopupRewardData>();
        data->DictRewardItems[kHero] = 1;
        (void)Screens().Popup(std::string(PopupReward::kScene), data);
        EXPECT_TRUE(RunUntil([] { return Shown(PopupReward::kScene); }));
        RunFor(800);
        AllItemView* found = nullptr;
        Screens().Find(PopupReward::kScene)->GetNode()->Visit(false, [&](const Engine::Node& node) {
            const auto cell = node.Get<AllItemView>();
            if (cell && node.ActiveInHierarchy() && cell->ItemId() == kHero) found = cell.get();
            return found == nullptr;
        });
        if (!found) throw std::runtime_error("no cell shows the hero");
        return *found;
    }
    // A finger on the cell's hero card.
    void TapHeroCard(AllItemView& cell) {
        Engine::Node* card = nullptr;
        cell.GetNode()->Visit(false, [&](const Engine::Node& node) {
            if (node.Get<CharacterCardViewItem>() && node.ActiveInHierarchy())
                card = const_cast<Engine::Node*>(&node);
            return card == nullptr;
        });
        ASSERT_NE(card, nullptr);
        Engine::UiSystem& ui = Client().Ui();
        ASSERT_TRUE(ui.IsReachable(*card));
        const glm::vec2 point = ui.ScreenPointOf(*card->Get<Engine::RectTransform>());
        Client().PointerDown(point);
        RunFor(50);
        Client().PointerUp(point);
        RunFor(300);
    }
    float HomeAlpha() {
        const auto root = Screens().Find("s_idle_menu")->GetNode()->FindDeep("rootCanvasGroup");
        return root->Get<Engine::CanvasGroup>()->alpha;
    }
    std::string Text(const Engine::Node& screen, const char* name) {
        const auto node = screen.FindDeep(name);
        return node ? node->Get<Engine::Label>()->Text() : std::string();
    }
};

TEST_F(ItemCellHeroFlow, AHeroTappedInACellOpensItsLibraryPageAtItsBestAndComesBack) {
    ReachHome();
    AllItemView& cell = ShowHeroReward();
    TapHeroCard(cell);
    ASSERT_TRUE(RunUntil([] { return Shown(LevelUpScene::kScene); }));
    RunFor(500);
    auto* page = Screen<LevelUpScene>(LevelUpScene::kScene);
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->CurrentView(), LevelUpScene::ViewType::Library);
    EXPECT_EQ(Text(*page->GetNode(), "starText"),
              "★ " + std::to_string(Utilities::GetMaxCharacterStar(kHero)));
    EXPECT_FLOAT_EQ(HomeAlpha(), 1) << "this cell leaves the tab screens where they are";
    Tap("btnBack");
    EXPECT_TRUE(RunUntil([] { return Shown(PopupReward::kScene); }));
}

TEST_F(ItemCellHeroFlow, AHeroARewardRevealsIsADetailWithAWayBackAndTheTabsStepAside) {
    ReachHome();
    AllItemView& cell = ShowHeroReward();
    // Screens that hand out heroes ask their cells for the reveal, after filling them.
    cell.SetShowHeroCinematic(true);
    TapHeroCard(cell);
    ASSERT_TRUE(RunUntil([] { return Shown("s_gacha_cinematic"); }));
    RunFor(1500);
    const Engine::Node& reveal = *Screens().Find("s_gacha_cinematic")->GetNode();
    EXPECT_FALSE(reveal.FindDeep("txtNewTitle")->ActiveInHierarchy()) << "not a new hero";
    const auto back = reveal.FindDeep("btnHeroBack");
    ASSERT_TRUE(back && back->ActiveInHierarchy());
    EXPECT_GE(back->Get<Engine::RectTransform>()->WorldRect().width, 88);
    EXPECT_FLOAT_EQ(HomeAlpha(), 0) << "home steps aside while the hero is shown";
    Tap("btnHeroBack");
    ASSERT_TRUE(RunUntil([] { return Shown(PopupReward::kScene); }));
    RunFor(300);
    EXPECT_FLOAT_EQ(HomeAlpha(), 1);
}

}  // namespace
}  // namespace Velkar::Testing
