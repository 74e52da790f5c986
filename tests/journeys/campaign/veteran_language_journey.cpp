// The veteran switches the game to French in the settings; every name on the settings screen
// still fits its button.
#include "engine/ui/graphics/label.h"
#include "tests/journeys/veteran_fixture.h"

namespace Velkar::Testing {
namespace {

// The texts of a loaded scene that run out of their boxes.
std::vector<std::string> Overflowing(Game& client, std::string_view sceneName) {
    std::vector<std::string> found;
    for (const auto& scene : client.Scenes().Scenes()) {
        if (!scene->Root() || scene->Name() != sceneName) continue;
        scene->Root()->Visit(false, [&](const Engine::Node& node) {
            const auto label = node.Get<Engine::Label>();
            if (label && label->Overflows()) found.push_back(label->Text());
            return true;
        });
    }
    return found;
}

TEST_F(VeteranJourney, TheSettingsButtonsFitTheirFrenchNames) {
    UseSave("veteran");
    Start();
    ReachHome();
    TapShown("avatarButton");
    WaitShown("s_profile");
    TapShown("settingButton");
    WaitShown("s_setting");
    TapShown("languageButton");
    WaitShown("s_popupLanguage");
    TapShown("language14");
    TapShown("confirmButton");
    WaitShown("s_setting");
    Client().Ui().UpdateLayout();
    ASSERT_NE(Tree().find("Supprimer le compte"), std::string::npos) << "the screen is in French";
    EXPECT_EQ(Overflowing(Client(), "s_setting"), std::vector<std::string>{});
}

}  // namespace
}  // namespace Velkar::Testing
