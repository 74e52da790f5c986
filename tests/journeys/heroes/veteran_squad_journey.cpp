// The veteran looks at the roster's squad tab, which keeps a squad merely looked at as it was,
// then arranges it in the battle lobby, where a tap on a placed hero takes it out and back
// stores the formation; the squad the client shows is the one the server keeps.
#include "battle_view/lobby/scene_lobby_battle_3d.h"
#include "engine/ui/graphics/label.h"
#include "records/heroes/hero_save.h"
#include "screens/manager/scene_manager.h"
#include "tests/journeys/veteran_fixture.h"
#include "tests/support/drawn_rects.h"

namespace Velkar::Testing {
namespace {

TEST_F(VeteranJourney, ASquadChangeIsKept) {
    UseSave("veteran");
    Start();
    ReachHome();
    const auto placed = [] {
        int heroes = 0;
        for (const std::string& genId : GameData::Save().formationHeroes->mainFormation)
            heroes += genId.empty() ? 0 : 1;
        return heroes;
    };
    const int before = placed();

    // The roster's tab shows the squad and, with nothing arranged, changes nothing.
    TapShown("tabFormation");
    TapShown("tabSquad");
    RunFor(1000);
    TapShown("tabHome");
    ReachHome();
    EXPECT_EQ(placed(), before);

    const auto lobby = [] {
        return dynamic_cast<SceneLobbyBattle3D*>(
            SceneManager::Instance().Find(std::string(SceneLobbyBattle3D::kScene)));
    };
    TapShown("battleButton");
    ASSERT_TRUE(RunUntil([&] { return lobby() && lobby()->IsReady(); })) << Top();
    RunFor(500);
    const auto formation = lobby()->CurrentFormation();
    const auto filled = std::find_if(formation.begin(), formation.end(),
                                     [](const std::string& genId) { return !genId.empty(); });
    ASSERT_NE(filled, formation.end());
    const int slot = int(filled - formation.begin());
    // A tap on a placed hero takes it out of the squad.
    const glm::vec2 point = lobby()->SlotOnScreen(slot);
    Client().PointerDown(point);
    RunFor(20);
    Client().PointerUp(point);
    RunFor(300);
    ASSERT_TRUE(lobby()->CurrentFormation()[size_t(slot)].empty()) << "the hero stays placed";
    Back();
    ReachHome();
    EXPECT_EQ(placed(), before - 1);
    ExpectTheServerKeptIt("a squad change");
}

// A hero opened from its model on the squad tab and locked or unlocked there comes back to its
// place with the lock as the hero now has it.
TEST_F(VeteranJourney, AHeroLockedFromTheSquadShowsItsLockOnItsPlace) {
    UseSave("veteran");
    Start();
    ReachHome();
    TapShown("tabFormation");
    WaitShown("s_formation");
    TapShown("tabSquad");
    RunFor(1000);
    const std::string genId = GameData::Save().formationHeroes->mainFormation.at(0);
    ASSERT_FALSE(genId.empty());
    const auto hero = GameData::Save().inventory->characterCards.At(genId);
    const auto lockShown = [&] {
        const auto lock = Driver().FindVisible("places/Column/slot[0]").FindDeep("lockImage");
        return lock && lock->ActiveInHierarchy();
    };
    const bool before = hero->locked;
    ASSERT_EQ(lockShown(), before);

    TapShown("places/Column/root3D/tap3D[0]");
    WaitShown("s_levelup2");
    TapShown("lockToggle");
    RunFor(300);
    TapShown("btnBack");
    ASSERT_TRUE(RunUntil([] { return AtTabRoot() && !Screens()->ActiveShield(); })) << Top();
    RunFor(1000);
    ASSERT_NE(GameData::Save().inventory->characterCards.At(genId)->locked, before);
    EXPECT_EQ(lockShown(), !before) << "the place still shows the lock from before";
}

// The team buffs' note on the immortal and transcended heroes takes as many lines as its French
// sentence needs, at the smallest text size or more.
TEST_F(VeteranJourney, TheTeamBuffsNoteReadsAtTheSmallestTextSizeOrMoreInFrench) {
    constexpr float kSmallestText = 28;
    UseSave("veteran");
    Start();
    ReachHome();
    ChooseLanguageFromHome("language14");
    TapShown("tabFormation");
    WaitShown("s_formation");
    TapShown("tabSquad");
    RunFor(500);
    TapShown("btnShowBuffPlayer");
    WaitShown("s_teamBuff");
    Client().Ui().UpdateLayout();
    const Engine::Label* note = nullptr;
    for (const auto& scene : Client().Scenes().Scenes()) {
        if (!scene->Root() || scene->Name() != "s_teamBuff") continue;
        note = DrawnLabel(*scene->Root(),
                          "Les héros Immortels rejoignent votre plus grande faction ; les "
                          "Transcendés reçoivent leurs propres bonus.");
    }
    ASSERT_TRUE(note) << Tree();
    EXPECT_GE(DrawnTextSize(*note), kSmallestText);
    EXPECT_FALSE(note->Overflows());
}

}  // namespace
}  // namespace Velkar::Testing
