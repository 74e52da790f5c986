// The home over the idle battle: the heroes' speech bubbles draw below the menu's buttons, which
// stay tappable under them; the home itself offers neither breeding nor the lucky spin.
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

TEST_F(VeteranJourney, TheHomesButtonsStayAboveTheHeroesSpeechAndBreedingOpensUnderIt) {
    UseSave("veteran");
    Start();
    ReachHome();
    InGameMenu* menu = InGameMenu::TryInstance();
    ASSERT_NE(menu, nullptr);
    ASSERT_TRUE(RunUntil([&] { return menu->Dialogue().IsShowing(); }, 30'000)) << "no hero spoke";
    const Engine::Node& breeding = Driver().FindVisible("breedBoxButton");
    EXPECT_LT(LayerOrder(*menu->Dialogue().GetNode()), LayerOrder(breeding));
    ASSERT_TRUE(Client().Ui().IsReachable(breeding));
    Tap("breedBoxButton");
    WaitShown("s_BreedBox");
    BackHome();
    ExpectTheServerKeptIt("a look into breeding");
}

TEST_F(VeteranJourney, ANewPlayersHomeShowsNoPiggyBankLuckySpinOrSummonEntry) {
    UseSave("fresh");
    Start();
    ASSERT_TRUE(RunUntil([] {
        const auto* screens = SceneManager::TryInstance();
        return screens && screens->Find("s_idle_menu") && !screens->ActiveShield();
    }));
    RunFor(1000);
    EXPECT_EQ(Tree().find("btnPiggyBank"), std::string::npos) << "a new player has no piggy bank";
    const auto shown = [this](const char* name) {
        const auto node = Client().Scenes().FindDeep(name);
        return node && node->ActiveInHierarchy();
    };
    EXPECT_FALSE(shown("btnLuckySpin")) << "its wheel grants nothing";
    EXPECT_FALSE(shown("btnBreedBox"));
    EXPECT_FALSE(shown("btnSummonHall")) << "the summon hall opens from the base tab";
}

}  // namespace
}  // namespace Velkar::Testing
