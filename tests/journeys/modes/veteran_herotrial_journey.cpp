// The veteran wins the hero trial's first stage with the heroes it lends, by taps from the trial's
// banner among the events' adventures, and takes the stage's chest; the save the client holds is
// the one the server keeps.
#include <map>
#include <string>

#include "engine/ui/graphics/label.h"
#include "tests/journeys/veteran_fixture.h"
#include "tests/support/drawn_rects.h"

namespace Velkar::Testing {
namespace {

TEST_F(VeteranJourney, AHeroTrialStageIsWonAndItsChestTaken) {
    UseSave("veteran");
    Start();
    ReachHome();

    OpenEventBanner("tabAdventure", EventsScene::kAdventure, EventId::HeroTrial);
    TapShown("startButton");
    WaitShown("s_HeroTrialBountifulDetail");
    TapShown("challengeButton[0]");
    WaitShown("s_popupHeroTrialStageEnemies");
    {
        // The way into the battle stands inside the stage's window, clear of its rim.
        constexpr float kClearOfRim = 24;
        RunFor(500);
        const Engine::Node& begin = Driver().FindVisible("btnBegin");
        const Engine::Node* window = WindowAround(begin);
        ASSERT_NE(window, nullptr);
        const Engine::Rect drawn = DrawnRect(begin);
        const Engine::Rect frame = DrawnRect(*window);
        EXPECT_TRUE(Inside(Inset(frame, kClearOfRim), drawn))
            << "the button spans " << drawn.y << ".." << drawn.Top() << ", the window " << frame.y
            << ".." << frame.Top();
    }
    TapShown("btnBegin");
    WaitShown("s_lobbyBattle3D");
    RunFor(2500);  // the lobby's panel slides in with its heroes
    TapShown("btnBattle");
    ASSERT_TRUE(RunUntil([] { return Top() == "s_resultBattleBoss"; }, 240'000)) << Where();
    RunFor(2000);
    TapShown("btnClose");
    WaitShown("s_HeroTrialBountifulDetail");
    TapShown("claimButton[0]");
    WaitShown("s_popupReward");
    BackHome();
    ExpectTheServerKeptIt("a hero trial stage and its chest");
}

// The type size each of the trial ladder's three buttons names its action in, by the name.
std::map<std::string, float> LadderButtonNameSizes(Game& client) {
    client.Ui().UpdateLayout();
    std::map<std::string, float> sizes;
    for (const char* button : {"btnProgress", "btnScrollToChest", "btnQuest"}) {
        const auto node = client.Scenes().FindDeep(button);
        if (!node) continue;
        node->Visit(false, [&](const Engine::Node& child) {
            const auto label = child.Get<Engine::Label>();
            if (label && child.ActiveInHierarchy() && label->StyleName().starts_with("button"))
                sizes[label->Text()] = label->Layout().fontSize;
            return true;
        });
    }
    return sizes;
}

// The trial ladder's three buttons name their actions at one size, in English and in French: a
// long name takes a second line rather than smaller type.
TEST_F(VeteranJourney, TheTrialLaddersButtonsAreNamedAtOneSize) {
    const auto expectOneSize = [this](const std::vector<std::string>& names) {
        OpenEventBanner("tabAdventure", EventsScene::kAdventure, EventId::HeroTrial);
        TapShown("startButton");
        WaitShown("s_HeroTrialBountifulDetail");
        RunFor(500);
        const auto sizes = LadderButtonNameSizes(Client());
        for (const std::string& name : names)
            ASSERT_TRUE(sizes.contains(name)) << "the ladder lacks " << name;
        for (const auto& [name, size] : sizes) EXPECT_EQ(size, sizes.at(names.front())) << name;
        BackHome();
    };
    UseSave("veteran");
    Start();
    ReachHome();
    expectOneSize({"Overview", "Current stage", "Trial quests"});
    ChooseLanguageFromHome("language14");
    expectOneSize({"Aperçu", "Étape actuelle", "Quêtes de l’épreuve"});
}

}  // namespace
}  // namespace Velkar::Testing
