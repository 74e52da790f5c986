// The veteran goes from the base tab to the guild grounds and hunting, and sweeps the solo boss
// with a quick battle; the tickets spent and the rewards won are in the save the server keeps.
#include <map>
#include <string>
#include <vector>

#include "battle_view/lobby/scene_lobby_battle_3d.h"
#include "core/save/user_save_utilities.h"
#include "core/state/game_data.h"
#include "engine/ui/graphics/label.h"
#include "records/core/user.h"
#include "records/guild/guild_save.h"
#include "screens/manager/scene_manager.h"
#include "tests/journeys/veteran_fixture.h"

namespace Velkar::Testing {
namespace {

class GuildHuntingJourney : public VeteranJourney {
protected:
    // A veteran started at home, then the guild's hunting ground by taps.
    void OpenTheSoloBoss() {
        UseSave("veteran");
        Start();
        ReachHome();
        OpenGuildGround();
        TapShown("buildingHunting/mainButton");
        WaitShown("s_dungeon");
    }
};

TEST_F(GuildHuntingJourney, AQuickBattleOnTheSoloBossIsKept) {
    ASSERT_NO_FATAL_FAILURE(OpenTheSoloBoss());
    const float seals = UserSaveUtilities::GetItemAmount(*GameData::TrySave(), "CUR10");
    TapShown("quickButton");
    WaitShown("s_popupGuildBossRaid");
    TapShown("okButton");
    WaitShown("s_resultBattleGuildBoss");
    EXPECT_GT(UserSaveUtilities::GetItemAmount(*GameData::TrySave(), "CUR10"), seals);
    EXPECT_EQ(GameData::TrySave()->guild->soloBossTicket, 2);
    TapShown("btnClose");
    WaitShown("s_dungeon");
    BackHome();
    ExpectTheServerKeptIt("a quick battle on the solo boss");
}

// In the solo boss's lobby a tap on the boss names it in a floating tip, as a tap on any enemy
// does.
TEST_F(GuildHuntingJourney, TheSoloBossNamesItselfInItsLobby) {
    ASSERT_NO_FATAL_FAILURE(OpenTheSoloBoss());
    TapShown("challengeButton");
    const auto lobby = [] {
        return dynamic_cast<SceneLobbyBattle3D*>(
            SceneManager::Instance().Find(std::string(SceneLobbyBattle3D::kScene)));
    };
    ASSERT_TRUE(RunUntil([&] { return lobby() && lobby()->IsReady(); })) << Top();
    RunFor(500);
    std::vector<std::string> named;
    for (int slot = kFormationSlots; slot < 2 * kFormationSlots; ++slot) {
        const glm::vec2 point = lobby()->SlotOnScreen(slot);
        Client().PointerDown(point);
        RunFor(20);
        Client().PointerUp(point);
        RunFor(300);
        const auto tip = Client().Scenes().FindDeep("toolTipText");
        if (tip && tip->ActiveInHierarchy()) named.push_back(tip->Get<Engine::Label>()->Text());
        RunFor(3000);
    }
    EXPECT_EQ(named, std::vector<std::string>{"Gorehide the Tyrant"});
}
// The hunting log's rows and the report each opens read as the shown language writes them: the
// damage after the language's own colon, and the boss's name on the one line above its power,
// shrunk to fit rather than run onto the power below.
TEST_F(GuildHuntingJourney, TheHuntingLogAndItsReportReadWholeInEnglishAndFrench) {
    struct Case {
        const char* language;  // the toggle chosen in the settings, none for the first
        const char* damage;
        const char* boss;
    };
    const Case cases[] = {
        {"", "Damage: 96,000", "Gorehide the Tyrant"},
        {"language14", "Dégâts\u00a0: 96,000", "Cuirsanglant le Tyran"},
    };
    UseSave("veteran");
    Start();
    ReachHome();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.boss);
        if (*c.language != 0) ChooseLanguageFromHome(c.language);
        OpenGuildGround();
        TapShown("buildingHunting/mainButton");
        WaitShown("s_dungeon");
        TapShown("logButton");
        WaitShown("s_popupGuildBossLog");
        // The newest of the guild's fights first: a bot's, before the player fought.
        ASSERT_TRUE(RunUntil([this] { return Tree().find("txtDamage") != std::string::npos; }))
            << Tree();
        EXPECT_EQ(Driver().FindVisible("txtDamage[0]").Get<Engine::Label>()->Text(), c.damage);
        TapShown("logTemplate/resultButton[0]");
        WaitShown("s_combatReport");
        Client().Ui().UpdateLayout();
        const auto name = Client().Scenes().FindDeep("panelReportEnemy")->FindDeep("txtName");
        ASSERT_TRUE(name && name->ActiveInHierarchy());
        const auto& label = *name->Get<Engine::Label>();
        EXPECT_EQ(label.Text(), c.boss);
        EXPECT_EQ(label.Layout().lineCount, 1) << "the name runs onto the power below it";
        EXPECT_FALSE(label.Layout().overflows);
        EXPECT_GE(label.Layout().fontSize, 28);
        BackHome();
    }
}
// The twisted realm's three buttons name their ways at one size, in English and in French: a
// long name takes a second line rather than smaller type.
TEST_F(GuildHuntingJourney, TheTwistedRealmsButtonsAreNamedAtOneSize) {
    const auto expectOneSize = [this](const std::vector<std::string>& names) {
        OpenGuildGround();
        TapShown("buildingHunting/mainButton");
        WaitShown("s_dungeon");
        TapShown("rightArrow");
        RunFor(500);
        TapShown("rightArrow");
        ASSERT_TRUE(RunUntil([this] { return Tree().find("bountyButton") != std::string::npos; }))
            << Tree();
        RunFor(500);
        Client().Ui().UpdateLayout();
        std::map<std::string, float> sizes;
        Client().Scenes().FindDeep("twistedButtons")->Visit(false, [&](const Engine::Node& node) {
            const auto label = node.Get<Engine::Label>();
            if (label && node.ActiveInHierarchy() && label->StyleName() == "buttonLight")
                sizes[label->Text()] = label->Layout().fontSize;
            return true;
        });
        for (const std::string& name : names)
            ASSERT_TRUE(sizes.contains(name)) << "the twisted realm lacks " << name;
        for (const auto& [name, size] : sizes) EXPECT_EQ(size, sizes.at(names.front())) << name;
        BackHome();
    };
    UseSave("veteran");
    Start();
    ReachHome();
    expectOneSize({"Mastery", "Next boss", "Bounty pass"});
    ChooseLanguageFromHome("language14");
    expectOneSize({"Maîtrise", "Pass des primes"});
}

}  // namespace
}  // namespace Velkar::Testing
