#include <gtest/gtest.h>

#include "engine/ui/graphics/label.h"
#include "events/list/event_helper.h"
#include "hero_flow_fixture.h"
#include "heroes/trial/popup_hero_trial_bountiful.h"
#include "net/request/server_manager.h"
#include "records/modes/modes_wire.h"
#include "screens/overlay/toast_message.h"
#include "widgets/rewards/popup_reward.h"

namespace Velkar::Testing {
namespace {

using Bountiful = PopupHeroTrialBountifulScene;

class TrialPopupFlow : public HeroFlow {
protected:
    // The sandbox's trial, as the popup's own copy.
    std::shared_ptr<Bountiful::PopupHeroTrialBountifulSceneData> EventCopy() {
        const HeroTrialResponse answer = Await(ServerManager::Instance().HeroTrialData());
        EXPECT_FALSE(answer.Failed());
        auto data = std::make_shared<Bountiful::PopupHeroTrialBountifulSceneData>();
        data->CopyFrom(answer);
        return data;
    }
    Bountiful* Open(std::shared_ptr<Data> data) {
        SceneManager::Instance().Popup(std::string(Bountiful::kScene), std::move(data));
        EXPECT_TRUE(RunUntil([] { return Popup() && Popup()->GetNode()->ActiveInHierarchy(); }));
        RunFor(300);
        return Popup();
    }
    // A screen while it is on the screen stack; closed ones stay loaded for the next opening.
    template <class Screen>
    static Screen* Stacked(std::string_view scene) {
        for (const auto& shown : SceneManager::Instance().Stack()) {
            if (shown->SceneName() == scene) return dynamic_cast<Screen*>(shown.get());
        }
        return nullptr;
    }
    static Bountiful* Popup() { return Stacked<Bountiful>(Bountiful::kScene); }
    static bool Reviewing() { return Stacked<Controller>(PopupReviewReward::kScene) != nullptr; }
    std::string Text(std::string_view node) {
        return Popup()->GetNode()->FindDeep(node)->Get<Engine::Label>()->Text();
    }
    static std::string LastToast() {
        auto* toast = ToastMessageController::TryInstance();
        return toast ? toast->Text() : std::string();
    }
};

TEST_F(TrialPopupFlow, TheOverviewCountsTheChestsAndTheirTapsPreviewOrSayAllIsTaken) {
    StartVeteran();
    auto data = EventCopy();
    ASSERT_EQ(data->stages.size(), 10u);
    ASSERT_TRUE(data->treasureChest);
    data->stages[0]->hasWon = data->stages[0]->isClaimed = true;
    data->stages[1]->hasWon = true;  // Won, its chest not taken yet.
    data->stages[2]->isClaimed = true;
    data->allStagesReward.clear();

    Open(data);
    EXPECT_EQ(Text("rewardChestText"), "2/10");
    EXPECT_EQ(Text("diamondChestText"), "0/1");
    EXPECT_NE(Text("endTimeText").find("Ends in"), std::string::npos);
    EXPECT_TRUE(Popup()->GetNode()->FindDeep("startButton")->ActiveSelf());

    // The treasure chest not taken: its rewards in the preview.
    Tap("diamondChestButton");
    ASSERT_TRUE(RunUntil(Reviewing));
    RunFor(500);
    Back();
    ASSERT_TRUE(RunUntil([] {
        return SceneManager::Instance().Top() == Popup() &&
               !SceneManager::Instance().ActiveShield();
    }));

    // Taken meanwhile: the popup shows it when it is on top again, and a tap only says so.
    data->treasureChest->isClaimed = true;
    Popup()->OnTopView();
    EXPECT_EQ(Text("diamondChestText"), "1/1");
    Tap("diamondChestButton");
    RunFor(100);

    EXPECT_EQ(LastToast(), "You have already received these rewards.");
    EXPECT_FALSE(Reviewing());

    // No stage chest left to take: the same notice in place of an empty preview.
    Tap("rewardChestButton");
    RunFor(100);
    EXPECT_FALSE(Reviewing());
    EXPECT_EQ(LastToast(), "You have already received these rewards.");

    Tap("closeButton");
    EXPECT_TRUE(RunUntil([] { return Popup() == nullptr; }));
    EXPECT_TRUE(TakeErrors().empty());
}

TEST_F(TrialPopupFlow, TheOverviewClosesWhenTheTrialEndsButAnOpenEndedTrialStays) {
    StartVeteran();
    auto endless = EventCopy();
    endless->endTime = 0;
    endless->isShowStartButton = true;
    Open(endless);
    EXPECT_EQ(Text("endTimeText"), "No end date");
    RunFor(5000);
    ASSERT_NE(Popup(), nullptr);
    Tap("closeButton");
    ASSERT_TRUE(RunUntil([] { return Popup() == nullptr; }));

    auto ending = EventCopy();
    ending->endTime = EventHelper::ServerNow() + 3000;
    Open(ending);
    EXPECT_NE(Popup(), nullptr);
    EXPECT_TRUE(RunUntil([] { return Popup() == nullptr; }, 10'000));
    EXPECT_TRUE(AtHome());
}

TEST_F(TrialPopupFlow, WithoutTheEventTheOverviewClosesInsteadOfStayingHidden) {
    StartVeteran();
    auto data = std::make_shared<Bountiful::LevelUpSceneData>();
    SceneManager::Instance().Popup(std::string(Bountiful::kScene), data);
    RunFor(500);
    EXPECT_EQ(Popup(), nullptr);
    EXPECT_TRUE(AtHome()) << "input is free again";
}

}  // namespace
}  // namespace Velkar::Testing
