// The quest lines of a won battle's result, shown on the result popup of the running game.

#include <gtest/gtest.h>

#include "battle/modes/result_records.h"
#include "battle_view/result/popup_result_battle_boss.h"
#include "engine/scene/node.h"
#include "engine/scene/scene.h"
#include "events/quests/lines/quest_progress_views.h"
#include "records/events/quest_save.h"
#include "screens/manager/scene_manager.h"
#include "services/quests/all_quest_manager.h"
#include "tests/events/quest_tables.h"
#include "tests/support/game_fixture.h"

namespace Velkar::Testing {
namespace {

// Starts the game from a save, pushes quests with chosen counts into the quest manager, opens the
// battle result popup and checks which quest lines appear on it. Each test calls Ready first,
// which waits until both managers exist and the loading scene is gone. Quests are pushed before
// ShowResult opens the popup, so the popup finds them in place. Shown then narrows the returned
// list to its active lines.
class QuestLines : public GameFixture {
protected:
    const ListQuestProgressViewWinning* ShowResult(BattleState state, bool won) {
        auto record = std::make_shared<PopupResultData>();
        record->state = state;
        record->IsPlayerWin = won;
        record->Title = "Stage 2-4";
        record->DictReward["CUR1"] = 500;
        SceneManager::Instance().PopupWithReturnedData(std::string(PopupResultBattleBoss::kScene),
                                                       record);
        Wait(PopupResultBattleBoss::kScene);
        RunFor(300);
        const auto lines = SceneManager::Instance().Top()->GetNode()->FindDeep("questLines");
        // A missing node and an inactive one both give null. The lost battle expects that null,
        // while the won one has to stop on it before reading the list.
        if (!lines || !lines->ActiveInHierarchy()) return nullptr;
        return lines->Get<ListQuestProgressViewWinning>().get();
    }

    void Ready() {
        UseSave("veteran");
        Start();
        // The condition is polled while the game is still starting, so it uses TryInstance and
        // tests for null before calling ActiveShield.
        ASSERT_TRUE(RunUntil([this] {
            auto* manager = SceneManager::TryInstance();
            return manager != nullptr && AllQuestManager::TryInstance() != nullptr &&
                   !manager->ActiveShield() && !Client().Scenes().IsLoaded("s_loading");
        }));
    }

    static std::vector<std::shared_ptr<ItemQuestProgressView>> Shown(
        const ListQuestProgressViewWinning& list) {
        std::vector<std::shared_ptr<ItemQuestProgressView>> shown;
        for (const auto& line : list.Lines()) {
            if (line->GetNode()->ActiveSelf()) shown.push_back(line);
        }
        return shown;
    }
};

TEST_F(QuestLines, AWonTowerBattleShowsTheQuestsCloseToDone) {
    Ready();
    // Four quests go in and two lines come out. w1 and d2 share the type SummonHero, and the daily
    // d2 at 3/5 is kept although the weekly w1 at 4/5 is further along. d3 at 5/10 is left out.
    AllQuestManager::Instance().UpdateQuest(std::vector<Engine::Ref<UnitQuest>>{
        Pushed("w1", "SummonHero", QuestGroup::Weekly, 4, 5),
        Pushed("d1", "LevelUpHero", QuestGroup::Daily, 5, 5),
        Pushed("d2", "SummonHero", QuestGroup::Daily, 3, 5),           // one line per type
        Pushed("d3", "StartTowerBattle", QuestGroup::Daily, 5, 10)});  // half: not yet
    const ListQuestProgressViewWinning* list = ShowResult(BattleState::Tower, true);
    ASSERT_NE(list, nullptr);
    const auto lines = Shown(*list);
    ASSERT_EQ(lines.size(), 2u);
    // Daily quests come first; a finished one is green with its tick.
    EXPECT_EQ(lines[0]->Data().id, "d1");
    EXPECT_TRUE(lines[0]->Ticked());
    // rfind with position 0 can match only at the start of the text, so this is a prefix test: the
    // colour tag has to open the line.
    EXPECT_EQ(lines[0]->Text().rfind("<color=#C8E799>", 0), 0u) << lines[0]->Text();
    EXPECT_EQ(lines[1]->Data().id, "d2");
    EXPECT_FALSE(lines[1]->Ticked());
    EXPECT_NE(lines[1]->Text().find("3/5"), std::string::npos) << lines[1]->Text();
}

TEST_F(QuestLines, ALostBattleShowsNoLines) {
    Ready();
    AllQuestManager::Instance().UpdateQuest(
        std::vector<Engine::Ref<UnitQuest>>{Pushed("d1", "LevelUpHero", QuestGroup::Daily, 5, 5)});
    EXPECT_EQ(ShowResult(BattleState::Tower, false), nullptr);
}

}  // namespace
}  // namespace Velkar::Testing
