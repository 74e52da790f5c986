// The home over the idle battle: the heroes' speech bubbles draw below the home's buttons, which
// stay tappable under them, and breeding stands beside the lucky spin whether or not the piggy
// bank shows under it.
#include "battle_view/texts/floating_texts.h"
#include "battle_view/texts/in_game_menu.h"
#include "engine/ui/core/rect_transform.h"
#include "tests/journeys/veteran_fixture.h"

namespace Velkar::Testing {
namespace {

// The sort order that the node draws and takes touches at: its canvas's, or, for a canvas
// nested without its own sorting, the one that draws it.
int LayerOrder(const Engine::Node& node) {
    const Engine::Canvas* canvas = node.Get<Engine::RectTransform>()->GetCanvas();
    while (canvas && !canvas->IsLayer()) {
        const Engine::Node* parent = canvas->GetNode()->Parent();
        canvas = parent->Get<Engine::RectTransform>()->GetCanvas();
    }
    if (!canvas) throw std::runtime_error(node.Path() + " is drawn by no canvas");
    return canvas->SortOrder();
}

float CentreHeight(const Engine::UiSystem& ui, const Engine::Node& node) {
    return ui.ScreenPointOf(*node.Get<Engine::RectTransform>()).y;
}

TEST_F(VeteranJourney, TheHomesButtonsStayAboveTheHeroesSpeechAndBreedingOpensUnderIt) {
    UseSave("veteran");
    Start();
    ReachHome();
    InGameMenu* menu = InGameMenu::TryInstance();
    ASSERT_NE(menu, nullptr);
    ASSERT_TRUE(RunUntil([&] { return menu->Dialogue().IsShowing(); }, 30'000)) << "no hero spoke";
    const Engine::Node& breeding = Driver().FindVisible("btnBreedBox");
    EXPECT_LT(LayerOrder(*menu->Dialogue().GetNode()), LayerOrder(breeding));
    EXPECT_NEAR(CentreHeight(Client().Ui(), breeding),
                CentreHeight(Client().Ui(), Driver().FindVisible("btnLuckySpin")), 1);
    ASSERT_TRUE(Client().Ui().IsReachable(breeding));
    Tap("btnBreedBox");
    WaitShown("s_BreedBox");
    BackHome();
    ExpectTheServerKeptIt("a look into breeding");
}

TEST_F(VeteranJourney, ANewPlayersBreedingStandsBesideTheLuckySpinWithoutThePiggyBank) {
    UseSave("fresh");
    Start();
    ASSERT_TRUE(RunUntil([] {
        const auto* screens = SceneManager::TryInstance();
        return screens && screens->Find("s_idle_menu") && !screens->ActiveShield();
    }));
    RunFor(1000);
    EXPECT_EQ(Tree().find("btnPiggyBank"), std::string::npos) << "a new player has no piggy bank";
    EXPECT_NEAR(CentreHeight(Client().Ui(), Driver().FindVisible("btnBreedBox")),
                CentreHeight(Client().Ui(), Driver().FindVisible("btnLuckySpin")), 1);
}

}  // namespace
}  // namespace Velkar::Testing
