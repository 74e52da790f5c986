// A new player's first campaign battle, played by taps against the sandbox: the home's battle
// button leads through the lobby into the boss battle of stage 1-1.
#include <gtest/gtest.h>

#include <boost/json.hpp>

#include <algorithm>

#include "app/game.h"
#include "battle_view/lobby/scene_lobby_battle_3d.h"
#include "core/device/game_services.h"
#include "engine/scene/scene.h"
#include "engine/ui/core/rect_transform.h"
#include "engine/ui/core/ui_system.h"
#include "engine/ui/graphics/label.h"
#include "net/request/server_manager.h"
#include "records/core/save_records.h"
#include "records/core/user.h"
#include "records/events/quest_define.h"
#include "records/events/quest_save.h"
#include "sandbox/core/server.h"
#include "screens/manager/scene_manager.h"
#include "services/battle_model/battle_data.h"
#include "services/tutorial/tutorial_manager.h"
#include "tests/support/game_fixture.h"

namespace Velkar::Testing {
namespace {

class FirstStageFlow : public GameFixture {
protected:
    void TearDown() override {
        GameFixture::TearDown();
        BattleData::Clear();
    }
    static bool Shown(std::string_view scene) {
        auto* manager = SceneManager::TryInstance();
        return manager && manager->CurrentSceneView() == scene && !manager->ActiveShield();
    }
    // From home, the battle button and the lobby's fight, through to the shown result.
    bool WinFromHome() {
        Tap("battleButton");
        if (!RunUntil(LobbyTakesTaps)) return false;
        Tap("btnBattle");
        if (!RunUntil([] { return Shown("s_resultBattleBoss"); }, 240'000)) return false;
        RunFor(500);
        return true;
    }
    // The heroes walk in and the panels slide in before the lobby takes taps.
    static bool LobbyTakesTaps() {
        const auto* lobby = dynamic_cast<const SceneLobbyBattle3D*>(
            SceneManager::Instance().Find(SceneLobbyBattle3D::kScene));
        return lobby && lobby->IsReady() && lobby->ActivingEvent();
    }
    // Socket frames sent to a destination ("destination:/app/<session>/initbattle").
    static int Sent(const std::vector<Drive::SentMessage>& sent, std::string_view destination) {
        const std::string line = std::string(destination) + "\n";
        int count = 0;
        for (const auto& message : sent)
            if (message.method == "SOCKET" && message.body.find(line) != std::string::npos) ++count;
        return count;
    }
};

TEST_F(FirstStageFlow, AFreshPlayerFightsTheFirstStage) {
    UseSave("fresh");
    Start();
    ASSERT_TRUE(RunUntil([] { return Shown("s_idle_menu"); }));
    // This player passes on the intro (its own journey plays it), so the lobby takes the team
    // the save holds.
    ASSERT_NE(TutorialManager::Instance(), nullptr);
    TutorialManager::Instance()->TestSkipTutorial();
    Sleep(1000);
    ASSERT_LT(ServerManager::Instance().SaveData->lb->currentAreaStage, 1001)
        << "nothing is cleared yet";
    Expect("txtCurrentArea", "Stage 1-1");
    Tap("battleButton");
    ASSERT_TRUE(RunUntil([] { return Shown("s_lobbyBattle3D"); }));
    ASSERT_TRUE(RunUntil(LobbyTakesTaps));
    TakeSent();
    Tap("btnBattle");
    std::vector<Drive::SentMessage> sent;
    ASSERT_TRUE(RunUntil(
        [&] {
            for (auto& message : TakeSent()) sent.push_back(std::move(message));
            return Sent(sent, "/startbattle") > 0;
        },
        20'000))
        << "the server takes the first stage and the battle starts";
    EXPECT_EQ(Sent(sent, "/initbattle"), 1);

    // Won, the stage counts for the campaign quest before the result shows its line.
    ASSERT_TRUE(RunUntil([] { return Shown("s_resultBattleBoss"); }, 240'000));
    const User& save = *ServerManager::Instance().SaveData;
    ASSERT_EQ(save.lb->currentAreaStage, 1001);
    const Engine::Ref<UnitQuest>* chain = nullptr;
    for (const auto& quest : save.allQuest->quests)
        if (quest->group == QuestGroup::Campaign && quest->type == "CompleteStage") chain = &quest;
    ASSERT_NE(chain, nullptr);
    EXPECT_EQ((*chain)->progress, 1001);
}

// A French player's first win names the feature one stage away; the line is long in French and
// takes two rows at the full size of its text, on a plate that holds both.
TEST_F(FirstStageFlow, AFrenchPlayersFirstWinWrapsTheUnlockLineOntoTwoRows) {
    UseSave("fresh");
    // The player chose French on this device before: the start-up applies it.
    constexpr int kFrench = 14;
    GameServices::Init(Client().Files());
    GameServices::Profile().CurrentLanguage = kFrench;
    ASSERT_TRUE(GameServices::SaveData());
    Start();
    ASSERT_TRUE(RunUntil([] { return Shown("s_idle_menu"); }));
    ASSERT_NE(TutorialManager::Instance(), nullptr);
    TutorialManager::Instance()->TestSkipTutorial();
    Sleep(1000);
    Expect("txtCurrentArea", "Étape 1-1");
    ASSERT_TRUE(WinFromHome());
    Client().Ui().UpdateLayout();
    const auto lines = SceneManager::Instance().Top()->GetNode()->FindDeep("questLines");
    ASSERT_TRUE(lines && lines->ActiveInHierarchy());
    const Engine::Label* unlock = nullptr;
    lines->Visit(false, [&](const Engine::Node& node) {
        const auto label = node.Get<Engine::Label>();
        if (label && node.ActiveInHierarchy() &&
            label->Text().find("pour débloquer") != std::string::npos)
            unlock = label.get();
        return unlock == nullptr;
    });
    ASSERT_NE(unlock, nullptr) << "the first win names the next feature";
    // Stage 1-2 comes next and the shop opens after 1-5: three stages ahead.
    EXPECT_EQ(unlock->Text(),
              "Terminez encore <color=#C8E799>3</color> étapes pour débloquer "
              "<color=#C8E799>Boutique</color>");
    EXPECT_EQ(unlock->Layout().lineCount, 2) << unlock->Text();
    EXPECT_EQ(unlock->Layout().fontSize, unlock->Style().size) << "the line keeps its size";
    EXPECT_FALSE(unlock->Overflows());
    // The plate behind the line holds both rows.
    const Engine::Rect text = unlock->GetNode()->Get<Engine::RectTransform>()->WorldRect();
    const Engine::Rect plate =
        unlock->GetNode()->Parent()->Get<Engine::RectTransform>()->WorldRect();
    EXPECT_GE(plate.height, unlock->Layout().size.y);
    EXPECT_EQ(plate.Intersect(text), text) << "the text stays on its plate";
}

// A French player's win that opens a feature says so in words that suit any feature's name,
// whatever its gender and number.
TEST_F(FirstStageFlow, AFrenchPlayersWinThatOpensAFeatureNamesIt) {
    UseSave("fresh");
    constexpr int kFrench = 14;
    GameServices::Init(Client().Files());
    GameServices::Profile().CurrentLanguage = kFrench;
    ASSERT_TRUE(GameServices::SaveData());
    Start();
    ASSERT_TRUE(RunUntil([] { return Shown("s_idle_menu"); }));
    // Stages 1-1 to 1-4 are behind this player, past the intro, with heroes strong enough to
    // win 1-5, which opens the double battle speed.
    constexpr int kIntroLastPartDone = 8;
    for (auto* account : Server().GetState().Accounts()) {
        account->save["lb"].as_object()["currentAreaStage"] = 1004;
        boost::json::array parts;
        parts.push_back(boost::json::object{{"feature", "intro"}, {"part", kIntroLastPartDone}});
        account->save["tutorial"] = std::move(parts);
        for (auto& hero : account->save["inventory"].as_object()["heroResponseDtos"].as_array())
            hero.as_object()["level"] = 100;
    }
    Restart();
    ASSERT_TRUE(RunUntil([] { return Shown("s_idle_menu"); }));
    Sleep(1500);
    ASSERT_TRUE(WinFromHome());
    ASSERT_EQ(ServerManager::Instance().SaveData->lb->currentAreaStage, 1005) << "1-5 is won";
    const auto lines = SceneManager::Instance().Top()->GetNode()->FindDeep("questLines");
    ASSERT_TRUE(lines && lines->ActiveInHierarchy());
    std::vector<std::string> drawn;
    lines->Visit(false, [&](const Engine::Node& node) {
        const auto label = node.Get<Engine::Label>();
        if (label && node.ActiveInHierarchy() && !label->Text().empty())
            drawn.push_back(label->Text());
        return true;
    });
    EXPECT_NE(std::find(drawn.begin(), drawn.end(),
                        "<color=#C8E799>Débloqué : Vitesse de combat x2 !</color>"),
              drawn.end())
        << ::testing::PrintToString(drawn);
}

}  // namespace
}  // namespace Velkar::Testing
