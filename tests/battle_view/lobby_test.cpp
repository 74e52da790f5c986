// The pre-battle lobby played by taps and drags: the opening formation, cards, slots, reset,
// the battle and back flows, and the refusals that must leave the lobby usable.
#include <gtest/gtest.h>

#include "battle/model/battle_data.h"
#include "battle_view/hud/scene_boss_battle.h"
#include "battle_view/lobby/scene_lobby_battle_3d.h"
#include "battle_view/register_screens.h"
#include "core/state/game_data.h"
#include "records/campaign/campaign_save.h"
#include "records/core/config_all.h"
#include "records/core/save_records.h"
#include "records/core/user.h"
#include "records/heroes/hero_config.h"
#include "records/heroes/hero_save.h"
#include "tests/screens/screen_fixture.h"

namespace Velkar::Testing {
namespace {

class LobbyTest : public ScreenTest {
public:
    LobbyTest() { RegisterBattleScreens(layouts, scenes, nullptr); }

    void SetUp() override {
        ScreenTest::SetUp();
        config = MakeSampleBattleConfig();
        BattleData::SetConfig(config);
        GameData::SetConfig(config);
        save = Engine::MakeRef<User>();
        save->lb = Engine::MakeRef<LbData>();
        save->lb->currentAreaStage = 1008;
        save->inventory = Engine::MakeRef<InventoryData>();
        save->formationHeroes = Engine::MakeRef<FormationData>();
        // g7 is a second copy of LH12.
        const std::vector<std::pair<std::string, std::string>> heroes{
            {"g1", "LH12"}, {"g2", "EH03"}, {"g3", "LB06"}, {"g4", "EM03"},
            {"g5", "CI01"}, {"g6", "CH01"}, {"g7", "LH12"}};
        for (const auto& [genId, id] : heroes) {
            auto card = Engine::MakeRef<InventoryCharacterCard>();
            card->genId = genId;
            card->characterId = id;
            card->star = 6;
            card->level = 30;
            save->inventory->characterCards[genId] = card;
        }
        save->formationHeroes->mainFormation = {"g1", "lost", "g3", "", ""};
        GameData::SetSave(save);
        SceneLobbyBattle3D::requestBattle = [this](const LobbyInternalData& data,
                                                   Formation formation) -> Engine::Task<bool> {
            requested.push_back(formation);
            return Engine::FromResult(answer);
        };
        SceneLobbyBattle3D::sendFormation = [this](Formation formation,
                                                   std::optional<std::string> id,
                                                   std::string sub) -> Engine::Task<> {
            sent.push_back(formation);
            return Engine::CompletedTask();
        };
    }
    void TearDown() override {
        scenes.UnloadAll(true);
        SceneLobbyBattle3D::requestBattle = nullptr;
        SceneLobbyBattle3D::sendFormation = nullptr;
        GameData::SetSave({});
        BattleData::Clear();
    }

    SceneLobbyBattle3D& Open() {
        Finish(manager->AsyncView(std::string(SceneLobbyBattle3D::kScene), true,
                                  std::make_shared<LobbyViewData>(BattleState::BossLoop)));
        loop.RunUntil([] { return Lobby() && Lobby()->IsReady(); }, 5000);
        Frame(2);
        return *Lobby();
    }
    static SceneLobbyBattle3D* Lobby() {
        auto* screens = SceneManager::TryInstance();
        return screens
                   ? dynamic_cast<SceneLobbyBattle3D*>(screens->Find(SceneLobbyBattle3D::kScene))
                   : nullptr;
    }
    // A tap on the card of a hero in the grid.
    void TapCard(const std::string& genId) {
        Engine::Node* card = Lobby()->CardNode(genId);
        ASSERT_NE(card, nullptr) << genId;
        ASSERT_TRUE(ui.IsReachable(*card)) << genId;
        TapAt(ui.ScreenPointOf(*card->Get<Engine::RectTransform>()));
    }
    // Lifts the hero of one slot a little, then carries it straight to another point.
    void Drag(int from, int to) {
        const glm::vec2 a = Lobby()->SlotOnScreen(from);
        const glm::vec2 b = Lobby()->SlotOnScreen(to);
        ui.PointerDown(a);
        Frame();
        for (const glm::vec2 p : {a + glm::vec2(0, -20), a + glm::vec2(0, -24), b, b}) {
            ui.PointerMove(p);
            Frame();
        }
        ui.PointerUp(b);
        Frame(2);
    }

    std::shared_ptr<ConfigAll> config;
    Engine::Ref<User> save;
    bool answer = true;
    std::vector<Formation> requested;
    std::vector<Formation> sent;
};

TEST_F(LobbyTest, OpensOnTheStoredFormationWithoutHeroesThePlayerLacks) {
    SceneLobbyBattle3D& lobby = Open();
    EXPECT_EQ(lobby.CurrentFormation(), (Formation{"g1", "", "g3", "", ""}));
    EXPECT_EQ(lobby.ShownCards().size(), 7U);
    EXPECT_TRUE(lobby.ActivingEvent()) << "input is back once the lobby stands";
    EXPECT_EQ(lobby.CurrentData().titleString, "Stage 1-9");
}

TEST_F(LobbyTest, CardsPlaceAndRemoveHeroesOneCopyEach) {
    SceneLobbyBattle3D& lobby = Open();
    TapCard("g2");
    EXPECT_EQ(lobby.CurrentFormation()[1], "g2") << "the first empty slot";
    TapCard("g1");
    EXPECT_EQ(lobby.CurrentFormation()[0], "") << "a placed hero's card takes it out";
    TapCard("g7");
    EXPECT_EQ(lobby.CurrentFormation()[0], "g7");
    TapCard("g1");
    EXPECT_EQ(std::count(lobby.CurrentFormation().begin(), lobby.CurrentFormation().end(), "g1"), 0)
        << "a second copy of a placed hero cannot be placed";
    for (const char* id : {"g4", "g5"}) TapCard(id);
    EXPECT_EQ(std::count(lobby.CurrentFormation().begin(), lobby.CurrentFormation().end(), ""), 0)
        << "five heroes placed";
    TapCard("g6");
    EXPECT_EQ(std::count(lobby.CurrentFormation().begin(), lobby.CurrentFormation().end(), "g6"), 0)
        << "no room for a sixth hero";
    Tap("resetFormation");
    EXPECT_FALSE(HasFilledSlot(lobby.CurrentFormation()));
    for (const char* id : {"g1", "g2", "g6"}) TapCard(id);
    EXPECT_EQ(lobby.PlayerBuffIds(), std::vector<std::string>{"SameRace3"}) << "three humans";
}

TEST_F(LobbyTest, DraggingSwapsMovesAndPutsBack) {
    SceneLobbyBattle3D& lobby = Open();
    Drag(0, 2);
    EXPECT_EQ(lobby.CurrentFormation(), (Formation{"g3", "", "g1", "", ""})) << "a swap";
    Drag(2, 4);
    EXPECT_EQ(lobby.CurrentFormation(), (Formation{"g3", "", "", "", "g1"})) << "a move";
    Drag(0, 7);
    EXPECT_EQ(lobby.CurrentFormation(), (Formation{"g3", "", "", "", "g1"}))
        << "dropped on the enemy side: put back";
    EXPECT_EQ(lobby.DraggingIndex(), -1);
    // A tap on a placed hero takes it out; on an empty slot or an enemy nothing happens.
    TapAt(lobby.SlotOnScreen(1));
    TapAt(lobby.SlotOnScreen(6));
    EXPECT_EQ(lobby.CurrentFormation(), (Formation{"g3", "", "", "", "g1"}));
    TapAt(lobby.SlotOnScreen(4));
    EXPECT_EQ(lobby.CurrentFormation(), (Formation{"g3", "", "", "", ""}));
}

TEST_F(LobbyTest, BattleStoresTheChangedFormationAndOpensTheBattleScreen) {
    SceneLobbyBattle3D& lobby = Open();
    TapCard("g2");
    Tap("btnBattle");
    Frame(10);
    ASSERT_EQ(requested.size(), 1U);
    EXPECT_EQ(requested[0], (Formation{"g1", "g2", "g3", "", ""}));
    EXPECT_EQ(sent.size(), 1U) << "a changed formation goes to the server";
    EXPECT_EQ(save->formationHeroes->mainFormation, requested[0]);
    EXPECT_EQ(manager->CurrentSceneView(), SceneBossBattle::kScene);
    EXPECT_EQ(Lobby()->GetNode()->ActiveInHierarchy(), false) << "the lobby closed";
    (void)lobby;
}

TEST_F(LobbyTest, RefusedStartsLeaveTheLobbyUsable) {
    SceneLobbyBattle3D& lobby = Open();
    answer = false;
    Tap("btnBattle");
    Frame(10);
    EXPECT_EQ(requested.size(), 1U);
    EXPECT_EQ(sent.size(), 1U) << "the hero the player lacks left the stored formation";
    Tap("btnBattle");
    Frame(10);
    EXPECT_EQ(requested.size(), 2U);
    EXPECT_EQ(sent.size(), 1U) << "an unchanged formation is not sent again";
    EXPECT_EQ(manager->CurrentSceneView(), SceneLobbyBattle3D::kScene);
    EXPECT_TRUE(lobby.ActivingEvent());

    Tap("resetFormation");
    Tap("btnBattle");
    Frame(10);
    EXPECT_EQ(requested.size(), 2U) << "an empty team starts nothing";
    EXPECT_TRUE(lobby.ActivingEvent());

    // Back first closes the faction panel, then leaves; an empty team is not stored.
    Tap("btnRace");
    EXPECT_TRUE(Back());
    EXPECT_EQ(manager->CurrentSceneView(), SceneLobbyBattle3D::kScene);
    EXPECT_TRUE(Back());
    Frame(5);
    EXPECT_EQ(manager->CountStack(), 0);
    EXPECT_EQ(save->formationHeroes->mainFormation, (Formation{"g1", "", "g3", "", ""}))
        << "an empty team is not stored";
}

TEST_F(LobbyTest, APlayerWithoutHeroesSeesWhyAndCanLeave) {
    save->inventory->characterCards.Clear();
    SceneLobbyBattle3D& lobby = Open();
    EXPECT_TRUE(Node("txtEmptyHeroes").ActiveInHierarchy());
    EXPECT_TRUE(lobby.ActivingEvent());
    Tap("btnBattle");
    Frame(5);
    EXPECT_TRUE(requested.empty());
    Tap("btnBack");
    Frame(5);
    EXPECT_EQ(manager->CountStack(), 0);
}

}  // namespace
}  // namespace Velkar::Testing
