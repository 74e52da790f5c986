// A new player's first campaign battle, played by taps against the sandbox: the home's battle
// button leads through the lobby into the boss battle of stage 1-1.
#include <gtest/gtest.h>

#include "app/game.h"
#include "battle_view/lobby/scene_lobby_battle_3d.h"
#include "engine/scene/scene.h"
#include "net/request/server_manager.h"
#include "records/core/save_records.h"
#include "records/core/user.h"
#include "records/events/quest_define.h"
#include "records/events/quest_save.h"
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
    // The heroes walk in and the panels slide in before the lobby takes taps.
    ASSERT_TRUE(RunUntil([] {
        const auto* lobby = dynamic_cast<const SceneLobbyBattle3D*>(
            SceneManager::Instance().Find(SceneLobbyBattle3D::kScene));
        return lobby && lobby->IsReady() && lobby->ActivingEvent();
    }));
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

}  // namespace
}  // namespace Velkar::Testing
