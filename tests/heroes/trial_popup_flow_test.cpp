#include <gtest/gtest.h>

#include "engine/ui/graphics/label.h"
#include "hero_flow_fixture.h"
#include "modes/herotrial/hero_trial_manager.h"
#include "modes/herotrial/popup_hero_trial_bountiful.h"
#include "net/endpoints/modes/mode_requests.h"
#include "net/request/server_manager.h"
#include "records/core/user.h"
#include "records/modes/modes_wire.h"
#include "sandbox/core/server.h"
#include "sandbox/core/state.h"
#include "screens/overlay/toast_message.h"
#include "services/events/event_helper.h"
#include "widgets/rewards/popup_reward.h"

namespace Velkar::Testing {
namespace {

using Bountiful = PopupHeroTrialBountifulScene;

class TrialPopupFlow : public HeroFlow {
protected:
    // The sandbox's own trial, made on its first load; the popup loads it afresh each time.
    boost::json::object& ServerTrial() {
        (void)Await(ModeRequests::HeroTrialData());
        return Server()
            .GetState()
            .FindById(ServerManager::Instance().SaveData->id)
            ->Feature("heroTrial");
    }
    static boost::json::object& StageOf(boost::json::object& trial, std::size_t index) {
        return trial["stages"].as_array()[index].as_object();
    }
    static std::shared_ptr<Data> FromHeroScreen() {
        return std::make_shared<Bountiful::LevelUpSceneData>();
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
    boost::json::object& trial = ServerTrial();
    ASSERT_EQ(trial["stages"].as_array().size(), 10u);
    for (std::size_t i : {0u, 1u})
        StageOf(trial, i)["hasWon"] = StageOf(trial, i)["isClaimed"] = true;
    StageOf(trial, 2)["isClaimed"] = true;

    Open(FromHeroScreen());
    EXPECT_EQ(Text("rewardChestText"), "3/10");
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

    // Taken meanwhile: the popup shows it when it is on top again, and a tap only says so. Its
    // copy shares the trial service's records.
    HeroTrialManager::Instance().CachedResponse()->treasureChest->isClaimed = true;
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
    ServerTrial()["endTime"] = 0;
    Open(FromHeroScreen());
    EXPECT_EQ(Text("endTimeText"), "No end date");
    RunFor(5000);
    ASSERT_NE(Popup(), nullptr);
    Tap("closeButton");
    ASSERT_TRUE(RunUntil([] { return Popup() == nullptr; }));

    ServerTrial()["endTime"] = EventHelper::ServerNow() + 3000;
    Open(FromHeroScreen());
    EXPECT_NE(Popup(), nullptr);
    EXPECT_TRUE(RunUntil([] { return Popup() == nullptr; }, 10'000));
    EXPECT_TRUE(ScreensUp());
}

TEST_F(TrialPopupFlow, WithoutTheEventTheOverviewClosesInsteadOfStayingHidden) {
    StartVeteran();
    // The load fails; the error policy reloads the profile, and the popup closes.
    Control("fault /api/game/hero-trial 500");
    SceneManager::Instance().Popup(std::string(Bountiful::kScene), FromHeroScreen());
    EXPECT_TRUE(RunUntil([] { return Popup() == nullptr; }));
    ReachHome();
    EXPECT_TRUE(ScreensUp()) << "input is free again";
}

}  // namespace
}  // namespace Velkar::Testing
