// The roster's tab badges come from the badge tree: the library tab lights for an unclaimed
// library reward and the heroes tab for a better free piece of gear for a hero in use.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "campaign/tabs/base_scene.h"
#include "engine/scene/node.h"
#include "heroes/roster/formation_scene.h"
#include "net/request/server_manager.h"
#include "records/core/save_records.h"
#include "services/gear/better_equipment.h"
#include "tests/heroes/hero_flow_fixture.h"

namespace Velkar::Testing {
namespace {

class RosterBadges : public HeroFlow {
protected:
    void ShowRoster() {
        SceneManager::Instance().AsyncTabView(std::string(BaseScene::kScene));
        RunFor(500);
        SceneManager::Instance().AsyncTabView(std::string(FormationScene::kScene));
        ASSERT_TRUE(RunUntil([] {
            auto* manager = SceneManager::TryInstance();
            return manager && manager->CurrentTabView() == FormationScene::kScene &&
                   !manager->ActiveShield();
        }));
        RunFor(500);
    }
    static bool DotOn(std::string_view dot) {
        const auto* roster = SceneManager::Instance().Find(std::string(FormationScene::kScene));
        return roster && roster->GetNode()->FindDeep(dot)->ActiveSelf();
    }
    static User& Save() { return *ServerManager::Instance().SaveData; }
    // Drops every piece that no hero wears, so that no hero has a better free piece.
    static void DropFreeGear() {
        std::set<std::string> worn;
        for (const auto& [genId, hero] : Save().inventory->characterCards)
            for (const std::string& piece : hero->equipments) worn.insert(piece);
        auto& pieces = Save().inventory->equipmentCards;
        std::vector<std::string> spare;
        for (const auto& [genId, piece] : pieces)
            if (!worn.contains(genId)) spare.push_back(genId);
        for (const std::string& genId : spare) pieces.Erase(genId);
        CheckCharacterHaveNewEquipmentSingleton::Instance().NeedReCheckReddot();
    }
};

TEST_F(RosterBadges, TheLibraryAndHeroesTabsLightForWhatWaitsAndGoOutWhenNothingDoes) {
    StartVeteran();
    auto& library = Save().library->unlockedCharacters;
    ASSERT_FALSE(library.Empty());
    for (const auto& [id, entry] : library) entry->claimedReward = true;
    library.begin()->second->claimedReward = false;
    ShowRoster();
    EXPECT_TRUE(DotOn("libraryRedDot")) << "one reward to claim";
    EXPECT_TRUE(DotOn("heroesRedDot")) << "the veteran holds better free gear";

    library.begin()->second->claimedReward = true;
    DropFreeGear();
    ShowRoster();
    EXPECT_FALSE(DotOn("libraryRedDot"));
    EXPECT_FALSE(DotOn("heroesRedDot"));
}

}  // namespace
}  // namespace Velkar::Testing
