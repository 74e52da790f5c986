// The veteran opens the battle pass from the menu's left column and claims every reached level;
// the server keeps the claim.
#include <map>
#include <string>

#include "engine/ui/core/rect_transform.h"
#include "engine/ui/core/ui_system.h"
#include "engine/ui/graphics/label.h"
#include "events/battlepass/battle_pass_item.h"
#include "events/battlepass/battle_pass_scene.h"
#include "events/battlepass/panel_battle_pass.h"
#include "tests/journeys/veteran_fixture.h"
#include "widgets/items/all_item_view.h"

namespace Velkar::Testing {
namespace {

TEST_F(VeteranJourney, TheBattlePassLevelsAreClaimedAndKept) {
    UseSave("veteran");
    Start();
    ReachHome();

    TapShown("battlePass");
    WaitShown("s_BattlePass");
    RunFor(500);
    // A reached level's free row in view, beside its reward cell: the cell itself explains its
    // item, the row around it claims every reached level.
    auto* pass = dynamic_cast<BattlePassScene*>(Screens()->Find(BattlePassScene::kScene));
    ASSERT_NE(pass, nullptr);
    std::shared_ptr<Engine::RectTransform> row;
    for (const auto& level : pass->Panel().Levels()) {
        const auto node = level->GetNode()->FindDeep("btnClaimNormal");
        if (level->IsUnlockNomal() && node && Client().Ui().IsReachable(*node))
            row = node->Get<Engine::RectTransform>();
    }
    ASSERT_TRUE(row) << "no reached level in view";
    const glm::vec2 point = Client().Ui().ScreenPointOf(*row, {0.03f, 0.5f});
    Client().PointerDown(point);
    RunFor(50);
    Client().PointerUp(point);
    WaitShown("s_popupReward");
    BackHome();
    ExpectTheServerKeptIt("the battle pass levels");
}

// The offer of the premium pass with a quest page names its two choices at one size: the longer
// name takes a second line rather than smaller type.
TEST_F(VeteranJourney, TheBattlePassOffersNameTheirChoicesAtOneSize) {
    UseSave("veteran");
    Start();
    ReachHome();
    TapShown("battlePass");
    WaitShown("s_BattlePass");
    TapShown("btnUnlock");
    ASSERT_TRUE(RunUntil([this] {
        return Tree().find("Premium Pass + Quest Page") != std::string::npos;
    })) << Tree();
    RunFor(500);
    Client().Ui().UpdateLayout();
    std::map<std::string, float> sizes;
    Client().Scenes().FindDeep("objPagePremium")->Visit(false, [&](const Engine::Node& node) {
        const auto label = node.Get<Engine::Label>();
        if (label && node.ActiveInHierarchy() && label->StyleName() == "subheading")
            sizes[label->Text()] = label->Layout().fontSize;
        return true;
    });
    for (const char* choice : {"Premium Pass", "Premium Pass + Quest Page"})
        ASSERT_TRUE(sizes.contains(choice)) << "the offer lacks " << choice;
    EXPECT_EQ(sizes.at("Premium Pass + Quest Page"), sizes.at("Premium Pass"));
}

// The quest page's bundle lists what it gives at once: its gems and its summon scrolls.
TEST_F(VeteranJourney, TheQuestPagesBundleListsItsItems) {
    UseSave("veteran");
    Start();
    ReachHome();
    TapShown("battlePass");
    WaitShown("s_BattlePass");
    TapShown("btnPageInfo");
    WaitShown("s_popupBundleInfo");
    // Each cell drawn in the box, by its item, with the amount written on it.
    std::map<std::string, std::string> shown;
    Screens()->Find("s_popupBundleInfo")->GetNode()->Visit(false, [&](const Engine::Node& node) {
        const auto cell = node.Get<AllItemView>();
        if (!cell || !node.ActiveInHierarchy()) return true;
        std::string& amount = shown[cell->ItemId()];
        node.Visit(false, [&](const Engine::Node& part) {
            const auto label = part.Get<Engine::Label>();
            if (label && part.ActiveInHierarchy() && !label->Text().empty()) amount = label->Text();
            return true;
        });
        return true;
    });
    EXPECT_EQ(shown, (std::map<std::string, std::string>{{"HG", "300"}, {"CUR12", "3"}}));
}

}  // namespace
}  // namespace Velkar::Testing
