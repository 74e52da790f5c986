// The battlefield on a virtual clock without a window: the view service, camera, scenery, pools
// and heads-up layer, with a small configuration and a cast to put on it.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "battle_view/camera/main_camera.h"
#include "battle_view/scenery/environment_manager.h"
#include "battle_view/texts/in_game_menu.h"
#include "battle_view/view/battle_world.h"
#include "battle_view/view/character_view.h"
#include "battle_view/view/view_manager.h"
#include "core/state/game_data.h"
#include "engine/json/json.h"
#include "engine/scene/node.h"
#include "engine/scene/scene.h"
#include "engine/task/loop.h"
#include "engine/time/clock.h"
#include "engine/ui/core/ui_system.h"
#include "records/core/config_all.h"
#include "services/battle_model/actions.h"
#include "services/battle_model/character_model.h"
#include "tests/battle/battle_fixture.h"
#include "tests/screens/screen_fixture.h"

namespace Velkar::Testing {

// Heroes "H1" (ordinary), "C1" (custom skin, female), boss "B1"; two colour rows of each kind;
// the scenery of area 1 travels, of area 2 stands still.
inline std::shared_ptr<ConfigAll> MakeViewConfig() {
    // The text starts with a comma and has no outer braces, so it parses only when it is joined to
    // the other members of an object. Two rows are there to be refused: "BAD" has a colour that is
    // no hex number, and area 3 has an id of two parts where areas 1 and 2 have three.
    auto config = MakeBattleConfig(R"(,
      "CustomizeColor": [
        {"id": "S1", "type": "SkinColor", "color": "F2C8A0"},
        {"id": "S2", "type": "SkinColor", "color": "8A5A3C"},
        {"id": "E1", "type": "EyeColor", "color": "3070FF"},
        {"id": "R1", "type": "HairColor", "color": "AA2020"},
        {"id": "BAD", "type": "HairColor", "color": "not a colour"}],
      "TattooColor": [{"id": "T1-S1", "tattooColorId": "T1", "skinColorId": "S1", "color": "202020"},
                      {"id": "T1-S2", "tattooColorId": "T1", "skinColorId": "S2", "color": "E0E0E0"}],
      "CustomSkinConfig": [{"followerId": "C1", "armorId": "A01", "headGearId": "HG01",
        "weaponId": "W01x", "hairId": "unused", "faceId": "01", "tattoId": "3",
        "hairColorId": "R1", "skinColorId": "S1", "tattoColorId": "T1", "eyeColorId": "E1"}],
      "EnvironmentConfig": [{"area": 1, "environmentId": "meadow-1-0"},
                            {"area": 2, "environmentId": "arena-0-1"},
                            {"area": 3, "environmentId": "nowhere-0"}])");
    // This row is added in code after the parse, so it has to be in the table before the indexing
    // below; the custom skin tests look "C1" up through that index.
    config->FollowerCharacter.push_back(Engine::MakeRef<FollowerCharacter>());
    config->FollowerCharacter.back()->followerId = "C1";
    config->FollowerCharacter.back()->sex = Sex::Female;
    IndexRows(config->FollowerCharacter, config->FollowerCharacterRef,
              [](const auto& row) { return row.followerId; });
    // The same five tables need indexing again whenever rows are added. Scenery is keyed by its
    // area number, the others by a text id.
    IndexRows(config->CustomizeColor, config->CustomizeColorRef,
              [](const auto& row) { return row.id; });
    IndexRows(config->TattooColor, config->TattooColorRef, [](const auto& row) { return row.id; });
    IndexRows(config->CustomSkinConfig, config->CustomSkinConfigRef,
              [](const auto& row) { return row.followerId; });
    IndexRows(config->EnvironmentConfig, config->EnvironmentConfigRef,
              [](const auto& row) { return row.area; });
    return config;
}

// GoogleTest builds a new fixture for each test, but the two configurations and the battle world
// are reached through statics. The constructor therefore fills the stores and the destructor
// empties them, so that no test sees what an earlier one left behind.
class BattleViewTest : public ::testing::Test {
public:
    BattleViewTest() : scenes(loop), ui(loop) {
        ui.SetScreenSize({1080, 1920});
        for (const auto& entry :
             std::filesystem::directory_iterator(SourceFolder() / "assets" / "text")) {
            const auto table = boost::json::parse(ReadWholeFile(entry.path())).as_object();
            // Each text file is read as one flat object of strings into a shared map. If two files
            // held the same key, the one read later would win, and the order of a directory
            // listing is not specified.
            for (const auto& [key, value] : table)
                texts[std::string(key)] = std::string(value.as_string());
        }
        // An unknown key comes back as itself, so a text without a translation shows its key on
        // screen and does not raise an error.
        ui.SetTranslator([this](std::string_view key) {
            const auto found = texts.find(std::string(key));
            return found == texts.end() ? std::string(key) : found->second;
        });
        GameData::SetConfig(MakeViewConfig());
        // BattleData takes the pointer GameData has just stored, so both work on one
        // configuration. With these two lines swapped, it would get whatever GameData held before.
        BattleData::SetConfig(GameData::SharedConfig());
        BattleData::SetSkills(MakeSkillStore());
        world = &BattleWorld::Ensure();
        // A fatal failure in here ends only Finish, not the constructor, but GoogleTest then skips
        // the test body.
        Finish(world->View().InitData());
    }
    ~BattleViewTest() override {
        // The scenes go first, while both stores are still filled, so whatever runs during the
        // unload can still read its configuration.
        scenes.UnloadAll(true);
        BattleData::Clear();
        GameData::SetConfig(nullptr);
    }

    ViewManager& View() { return world->View(); }
    MainCamera& Camera() { return *MainCamera::Instane; }

    void Frame(int count = 1) {
        for (int i = 0; i < count; ++i) loop.Step();
    }
    template <class T>
    void Finish(const Engine::Task<T>& task, double maxMs = 10000) {
        // The limit turns a task that never ends into a failed test instead of a hang. The
        // assertion returns from this helper only; the calling test goes on with its next line.
        loop.RunUntil([&] { return task.IsDone(); }, maxMs);
        ASSERT_TRUE(task.IsDone()) << "the task did not end";
    }

    // A character of `heroId` on a side, standing at `at`.
    static CharacterModel Model(const std::string& idInGame, const std::string& heroId, IdTeam team,
                                glm::vec3 at = glm::vec3(0)) {
        CharacterModel model(heroId);
        model.IdInGame = idInGame;
        model.TeamId = team;
        model.Position = at;
        return model;
    }
    CharacterView& Spawn(const CharacterModel& model) {
        View().SpawnCharacter(model);
        // Views are found by IdInGame. Spawning a second model under the same id gives the same
        // view again, which the respawn tests rely on; a new character needs an id of its own.
        return *View().FindCharacterView(model.IdInGame);
    }

    // Members are built in the order they are declared, and scenes and ui take the loop in their
    // constructors, so it has to stay above them.
    Engine::Loop loop;
    Engine::SceneLoader scenes;
    Engine::UiSystem ui;
    std::map<std::string, std::string> texts;
    // Borrowed from BattleWorld::Ensure, not owned, and set only in the constructor.
    BattleWorld* world = nullptr;
};

}  // namespace Velkar::Testing
