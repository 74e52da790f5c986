// The veteran walks the guild's grounds: a research level bought in the guild skills, a morale
// boost taken and a glorious mission claimed, all by taps; after each the save the client holds
// is the one the server keeps.
#include <map>
#include <string>

#include "core/save/user_save_utilities.h"
#include "core/state/game_data.h"
#include "engine/ui/graphics/label.h"
#include "guild/guild_utilitites.h"
#include "records/core/user.h"
#include "tests/journeys/veteran_fixture.h"

namespace Velkar::Testing {
namespace {

float Owned(std::string_view itemId) {
    return UserSaveUtilities::GetItemAmount(*GameData::TrySave(), itemId);
}

TEST_F(VeteranJourney, GuildSkillsMoraleAndMissionsKeepWhatTheyPaid) {
    UseSave("veteran");
    Start();
    ReachHome();

    // Two research levels of the third close-range skill, paid at once and sent on leaving.
    OpenGuildGround();
    TapShown("buildingSkill/mainButton");
    WaitShown("s_guildSkill");
    const int level = GuildUtilitites::SavedLevel("CS03");
    const float pages = Owned("CUR18");
    TapShown("skillButton[2]");
    RunFor(800);
    TapShown("levelUpButton");
    TapShown("levelUpButton");
    EXPECT_EQ(GuildUtilitites::SavedLevel("CS03"), level + 2);
    EXPECT_LT(Owned("CUR18"), pages);
    Back();  // the detail view
    RunFor(800);
    Back();  // the screen, which sends the queue first
    WaitShown("s_guildGround");
    BackHome();
    ExpectTheServerKeptIt("two guild research levels");
    EXPECT_EQ(GuildUtilitites::SavedLevel("CS03"), level + 2);

    // A paid morale boost: its price leaves, its rewards arrive.
    OpenGuildGround();
    TapShown("buildingMorale/mainButton");
    WaitShown("s_guildMorale");
    const float stones = Owned("CUR2");
    TapShown("rowButton[1]");
    WaitShown("s_popupReward");
    EXPECT_LT(Owned("CUR2"), stones);
    BackHome();
    ExpectTheServerKeptIt("a morale boost");

    // The first finished glorious mission of the day.
    OpenGuildGround();
    TapShown("buildingMission/mainButton");
    WaitShown("s_guildMission");
    const float seals = Owned("CUR10");
    TapShown("claimButton[0]");
    WaitShown("s_popupReward");
    EXPECT_GT(Owned("CUR10"), seals);
    BackHome();
    ExpectTheServerKeptIt("a glorious mission");
}

// The glorious missions of the day name their tasks at one size, however long the task: a long
// one takes a second line rather than smaller type.
TEST_F(VeteranJourney, TheGuildsMissionsAreNamedAtOneSize) {
    UseSave("veteran");
    Start();
    ReachHome();
    OpenGuildGround();
    TapShown("buildingMission/mainButton");
    WaitShown("s_guildMission");
    RunFor(500);
    Client().Ui().UpdateLayout();
    std::map<std::string, float> sizes;
    Client().Scenes().FindDeep("questScroll")->Visit(false, [&](const Engine::Node& node) {
        const auto label = node.Get<Engine::Label>();
        if (label && node.ActiveInHierarchy() && node.Name() == "descriptionText")
            sizes[label->Text()] = label->Layout().fontSize;
        return true;
    });
    for (const char* mission :
         {"Donate to your guild 3 times", "Fight the guild boss alone 2 times"})
        ASSERT_TRUE(sizes.contains(mission)) << "the missions lack " << mission;
    for (const auto& [mission, size] : sizes)
        EXPECT_EQ(size, sizes.at("Donate to your guild 3 times")) << mission;
}

}  // namespace
}  // namespace Velkar::Testing
