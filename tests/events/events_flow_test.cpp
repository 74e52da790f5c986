// The events hub played by taps against the sandbox: its tabs and banners, the log-in rewards,
// the free rewards, the spend gift, the idle-chest navigator and the online-time rewards.
#include <gtest/gtest.h>

#include "app/game.h"
#include "core/save/user_save_utilities.h"
#include "engine/scene/node.h"
#include "engine/scene/scene.h"
#include "engine/ui/controls/tabs.h"
#include "engine/ui/core/ui_system.h"
#include "engine/ui/graphics/ui_image.h"
#include "events/event_links.h"
#include "events/hub/events_scene.h"
#include "events/login/popup_thirty_days_login.h"
#include "events/rewards/popup_gift_for_consumption.h"
#include "events/timed/consumption_manager.h"
#include "records/core/user.h"
#include "records/events/event_save.h"
#include "screens/icons/icon_manager.h"
#include "screens/manager/scene_manager.h"
#include "services/reddot/reddot_manager.h"
#include "tests/events/events_flow_fixture.h"
#include "tests/support/scratch.h"

namespace Velkar::Testing {
namespace {

constexpr std::string_view kSevenDaysClaim =
    "/api/v{version}/marketplace/game/claim/seven-days-login-reward";

class EventsFlow : public EventsFlowFixture {
protected:
    void OpenHub() {
        Home();
        Tap("eventsButton");
        ASSERT_TRUE(RunUntil([this] { return Open(EventsScene::kScene); }));
        Sleep(500);
    }
    EventsScene& Hub() {
        return *dynamic_cast<EventsScene*>(SceneManager::Instance().Find(EventsScene::kScene));
    }
    static int Sent(const std::vector<Drive::SentMessage>& sent, std::string_view path) {
        int count = 0;
        for (const auto& message : sent)
            if (message.url.find(path) != std::string::npos) ++count;
        return count;
    }
    // The n-th shown banner of the hub's list.
    void TapBanner(int index) { Tap("itemTemplate/btnClick[" + std::to_string(index) + "]"); }
    void CloseBoxes() {
        for (int i = 0; i < 10; ++i) {
            if (Tree().find("confirmButton") == std::string::npos) return;
            Tap("confirmButton");
            RunFor(500);
        }
    }
};

TEST_F(EventsFlow, TheHubShowsTheTabsOfTheRunningEventsAndListsThem) {
    OpenHub();
    // The veteran is no newcomer: the hub opens on the daily events.
    EXPECT_EQ(Hub().SelectedTab(), EventsScene::kDaily);
    EXPECT_FALSE(EventsScene::TabVisible(EventsScene::kNewbie));
    EXPECT_TRUE(EventsScene::TabVisible(EventsScene::kDaily));
    EXPECT_TRUE(EventsScene::TabVisible(EventsScene::kAdventure));
    EXPECT_TRUE(EventsScene::TabVisible(EventsScene::kSevenDays)) << "the week's log-in gifts";
    EXPECT_TRUE(EventsScene::TabVisible(EventsScene::kSpecial)) << "the fortune wheel runs";
    const std::string tree = Tree();
    EXPECT_EQ(tree.find("7-Day Log-in"), std::string::npos) << "the seven-day tab's event";
    EXPECT_NE(tree.find("Monthly Log-in"), std::string::npos);
    EXPECT_NE(tree.find("Spend Gift"), std::string::npos);

    // The daily tab lists its events and the idle-chest and arena bonuses after them.
    const auto daily = EventsScene::Listed(EventsScene::kDaily);
    ASSERT_EQ(daily.size(), 5u);
    EXPECT_EQ(daily[0]->eventId, EventId::FreeRewards);
    EXPECT_EQ(daily[2]->eventId, EventId::MonthLy);
    EXPECT_EQ(daily[3]->eventId, EventId::IdleChestReward);
    EXPECT_NE(Tree().find("Idle Chest x2"), std::string::npos) << "the server's multiple";

    // The seven-day tab lists the week of log-in gifts the server runs again for the veteran.
    Tap("tabSevenDays");
    Sleep(300);
    EXPECT_EQ(Hub().SelectedTab(), EventsScene::kSevenDays);
    const auto week = EventsScene::Listed(EventsScene::kSevenDays);
    ASSERT_EQ(week.size(), 1u);
    EXPECT_EQ(week[0]->eventId, EventId::SevenDays);
    EXPECT_NE(Tree().find("7-Day Log-in"), std::string::npos);
    Tap("tabDaily");
    Sleep(300);
    const ScratchFolder shots("shots");
    Shot(shots / "events-daily.png");
}

TEST_F(EventsFlow, TheSpecialTabOpensTheWheelAndThePlayerComesBackToTheTabOfTheList) {
    OpenHub();
    Tap("tabDaily");
    Sleep(300);
    const auto wheelOnTop = [] {
        const auto* top = SceneManager::Instance().Top();
        return top && top->SceneName() == "s_fortuneWheel";
    };
    for (int visit = 0; visit < 2; ++visit) {
        Tap("tabSpecial");
        ASSERT_TRUE(RunUntil(wheelOnTop)) << "visit " << visit;
        Sleep(500);
        Back();
        ASSERT_TRUE(RunUntil([&] { return !wheelOnTop() && Open(EventsScene::kScene); }));
        Sleep(300);
        // The strip lights the tab whose banners show: the daily one, first of the shown tabs
        // of a player who is no newcomer.
        EXPECT_EQ(Hub().SelectedTab(), EventsScene::kDaily);
        EXPECT_EQ(Driver().FindVisible("toggleTabs").Get<Engine::Tabs>()->Selected(), 0);
        EXPECT_NE(Tree().find("Idle Chest x2"), std::string::npos);
    }
}

TEST_F(EventsFlow, TheFreeRewardBannerOpensItsScreenAndTurnsItsBadgeOffForTheDay) {
    OpenHub();
    Tap("tabDaily");
    Sleep(300);
    ReddotManager& badges = ReddotManager::Instance();
    badges.CheckReddot(ReddotName::FreeReward);
    EXPECT_TRUE(badges.HaveReddot(ReddotName::FreeReward));
    TapBanner(0);
    ASSERT_TRUE(RunUntil([this] { return Open("s_Free_Reward"); }));
    badges.CheckReddot(ReddotName::FreeReward);
    EXPECT_FALSE(badges.HaveReddot(ReddotName::FreeReward));
    const std::string tree = Tree();
    EXPECT_NE(tree.find("Resets in"), std::string::npos);
    // One video, or several: the count reads as words.
    EXPECT_NE(tree.find("Videos to watch: 1. Reward: 20 Shiny Ore"), std::string::npos) << tree;
    EXPECT_NE(tree.find("Videos to watch: 3. Reward: 5000 Gold"), std::string::npos) << tree;
}

TEST_F(EventsFlow, ASevenDayClaimPaysTheNextDayAndARefusalChangesNothing) {
    OpenHub();
    Tap("tabSevenDays");
    Sleep(300);
    TapBanner(0);
    ASSERT_TRUE(RunUntil([this] { return Open("s_sevenDaysLogin"); }));
    Sleep(300);
    const float gems = Amount("CUR2");
    Answer(kSevenDaysClaim, 400,
           R"({"errorMessage":"STRING_COME_BACK_TOMORROW","errorCode":4101})");
    Tap("btnClaim");
    // A code without a box of its own shows nothing: the refusal fetches the player's record
    // again and goes home.
    for (int i = 0; i < 40 && !HomeLoaded(); ++i) {
        CloseBoxes();
        RunFor(500);
    }
    ASSERT_TRUE(RunUntil([this] { return HomeLoaded(); }, 20'000));
    Sleep(1500);
    EXPECT_EQ(Save().eventData->sevenDaysLogin->dayClaimed, 3);
    EXPECT_FLOAT_EQ(Amount("CUR2"), gems);

    Tap("eventsButton");
    ASSERT_TRUE(RunUntil([this] { return Open(EventsScene::kScene); }));
    Tap("tabSevenDays");
    Sleep(300);
    TapBanner(0);
    ASSERT_TRUE(RunUntil([this] { return Open("s_sevenDaysLogin"); }));
    Sleep(300);
    Tap("btnClaim");
    ASSERT_TRUE(RunUntil([this] { return Open("s_popupReward"); }));
    EXPECT_EQ(Save().eventData->sevenDaysLogin->dayClaimed, 4);
    EXPECT_FLOAT_EQ(Amount("CUR2"), gems + 100) << "day 4 of the table";
}

TEST_F(EventsFlow, AThirtyDayClaimTakesTheNextDay) {
    OpenHub();
    TapBanner(2);
    ASSERT_TRUE(RunUntil([this] { return Open("s_Thirtyday_Login"); }));
    Sleep(300);
    // Days 1, 3 and 5 of every five take the framed ground; the others keep the template's.
    const auto& days =
        dynamic_cast<PopupThirtyDaysLogin*>(SceneManager::Instance().Find("s_Thirtyday_Login"))
            ->Days();
    const std::vector<std::pair<int, bool>> grounds{{1, true},  {2, false}, {3, true},  {4, false},
                                                    {5, true},  {6, true},  {7, false}, {8, true},
                                                    {9, false}, {10, true}};
    for (const auto& [day, framed] : grounds) {
        const auto& cell = *days.at(static_cast<std::size_t>(day - 1));
        ASSERT_EQ(cell.DayClaim(), day);
        const auto ground = cell.GetNode()->FindDeep("imgGround");
        EXPECT_EQ(ground->ActiveSelf(), framed) << "day " << day;
        if (framed)
            EXPECT_EQ(ground->Get<Engine::UiImage>()->GetSprite(),
                      IconManager::Instance().GetEventIcon("khung_reward_1"));
    }
    const float gold = Amount("CUR1");
    // The ready day claims from its reward cell too.
    Tap("itemCell/cellButton[13]");
    ASSERT_TRUE(RunUntil([this] { return Open("s_popupReward"); }));
    EXPECT_EQ(Save().eventData->thirtyDaysLogin->dayClaimed, 14);
    EXPECT_FLOAT_EQ(Amount("CUR1"), gold + 24000);
}

TEST_F(EventsFlow, SpendGiftMilestonesAreClaimedInOrder) {
    OpenHub();
    Tap("tabDaily");
    Sleep(300);
    TapBanner(1);
    ASSERT_TRUE(RunUntil([this] { return Open("s_consumption"); }));
    Sleep(300);
    TakeSent();
    // The second milestone is reached, but the first is not claimed yet.
    Tap("cardTemplate/btnClaim[1]");
    Sleep(300);
    EXPECT_EQ(Sent(TakeSent(), "/consumption/milestone/claim"), 0);
    const float gold = Amount("CUR1");
    Tap("cardTemplate/btnClaim[0]");
    ASSERT_TRUE(RunUntil([this] { return Open("s_popupReward"); }));
    EXPECT_FLOAT_EQ(Amount("CUR1"), gold + 50000);
    EXPECT_TRUE(ConsumptionUtil::IsClaimed(0));
    EXPECT_TRUE(ConsumptionManager::Instance().CheckReddotIsClaim()) << "500 is still open";
}

TEST_F(EventsFlow, TheOlderSpendGiftPopupMarksEveryGiftClaimed) {
    Home();
    (void)SceneManager::Instance().Popup(std::string(PopupGiftForConsumption::kScene));
    ASSERT_TRUE(RunUntil([this] { return Open(PopupGiftForConsumption::kScene); }));
    Sleep(300);
    auto* popup = dynamic_cast<PopupGiftForConsumption*>(
        SceneManager::Instance().Find(PopupGiftForConsumption::kScene));
    ASSERT_NE(popup, nullptr);
    ASSERT_FALSE(popup->Rows().empty());
    // Every gift is in its completed state: "Claimed" in place of a claim that cannot be pressed.
    for (const auto& row : popup->Rows()) {
        EXPECT_TRUE(row->ClaimedShown());
        EXPECT_FALSE(row->ClaimEnabled());
    }
    EXPECT_NE(Tree().find("Claimed"), std::string::npos);
}

TEST_F(EventsFlow, TheIdleChestNavigatorLeadsToTheIdleLoot) {
    OpenHub();
    Tap("tabDaily");
    Sleep(300);
    TapBanner(3);
    ASSERT_TRUE(RunUntil([this] { return Open("s_popupEventNavigator"); }));
    EXPECT_NE(Tree().find("Idle loot is multiplied by 2"), std::string::npos);
    Tap("btn_GO");
    ASSERT_TRUE(RunUntil([this] { return Open("s_idleReward"); }));
    const Controller* hub = SceneManager::Instance().Find(EventsScene::kScene);
    EXPECT_TRUE(hub == nullptr || !hub->GetNode()->ActiveSelf()) << "the hub closed";
}

TEST_F(EventsFlow, OnlineRewardsOpenFromTheHomeBubbleAndClaimEveryReadyOne) {
    Home();
    Control("time +1000000");
    // The bubble shows once the home screen is shown again.
    Tap("eventsButton");
    ASSERT_TRUE(RunUntil([this] { return Open(EventsScene::kScene); }));
    Back();
    ASSERT_TRUE(RunUntil([this] { return HomeLoaded(); }));
    Sleep(500);
    Tap("btnOnlineReward");
    ASSERT_TRUE(RunUntil([this] { return Open("s_onlineReward"); }));
    Sleep(500);
    const float gold = Amount("CUR1");
    const float gems = Amount("CUR2");
    Tap("claimAllBtn");
    ASSERT_TRUE(RunUntil([this] { return Open("s_popupReward"); }));
    EXPECT_FLOAT_EQ(Amount("CUR1"), gold + 5000);
    EXPECT_FLOAT_EQ(Amount("CUR2"), gems + 20);
}

// The screen draws its own header, so the menu's bars stay away while it shows, also once a
// screen it led to puts them up and closes: the gold's plus leads through its ways to the fast
// rewards, which show the menu over home.
TEST_F(EventsFlow, OnlineRewardsKeepTheirHeaderClearAfterTheFastRewardsTheyLeadTo) {
    Home();
    Tap("btnOnlineReward");
    ASSERT_TRUE(RunUntil([this] { return Open("s_onlineReward"); }));
    Sleep(500);
    const auto menuShown = [this] {
        const auto bar = Client().Scenes().FindDeep("expBarTouchZone");
        return bar && bar->ActiveInHierarchy();
    };
    ASSERT_FALSE(menuShown()) << "the menu's top bar over the online rewards";
    Tap("plusObject[1]");
    ASSERT_TRUE(RunUntil([this] { return Open("s_popupFindItem"); }));
    Sleep(500);
    Tap("rowButton[0]");
    ASSERT_TRUE(RunUntil([this] { return Open("s_fastRewards"); }));
    Sleep(500);
    const auto onTop = [](std::string_view scene) {
        const Controller* top = SceneManager::Instance().Top();
        return top && top->SceneName() == scene;
    };
    // A use, and its reward closed: the fast rewards come back on top.
    Tap("btnUse");
    ASSERT_TRUE(RunUntil([&] { return onTop("s_popupReward"); })) << Tree();
    Sleep(1000);
    Back();
    ASSERT_TRUE(RunUntil([&] { return onTop("s_fastRewards"); })) << Tree();
    Sleep(500);
    Tap("btnClose");
    ASSERT_TRUE(RunUntil([&] { return onTop("s_onlineReward"); }));
    Sleep(500);
    EXPECT_FALSE(menuShown()) << "the menu's top bar over the online rewards";
    const auto back = Client().Scenes().FindDeep("backBtn");
    ASSERT_TRUE(back);
    EXPECT_TRUE(Client().Ui().IsReachable(*back)) << "the screen's own way back";
}

// Each feature the events lead into has set its way there by the time the game is up; a way left
// unset would leave its banner, quest row or pass button doing nothing.
TEST_F(EventsFlow, EveryFeatureTheEventsLeadIntoHasSetItsWay) {
    Home();
    const EventLinks& links = EventLinks::Instance();
    const std::pair<const char*, bool> ways[] = {
        {"updateDeepBottomExplorer", bool(links.updateDeepBottomExplorer)},
        {"islandLoaded", bool(links.islandLoaded)},
        {"islandConfig", bool(links.islandConfig)},
        {"tokensHunterData", bool(links.tokensHunterData)},
        {"updateTokensHunter", bool(links.updateTokensHunter)},
        {"arenaRewards", bool(links.arenaRewards)},
        {"fortuneWheel", bool(links.fortuneWheel)},
        {"inGuild", bool(links.inGuild)},
        {"openTwistedRealm", bool(links.openTwistedRealm)},
        {"openGuildBuilding", bool(links.openGuildBuilding)},
    };
    for (const auto& [name, set] : ways) EXPECT_TRUE(set) << name;
    // The veteran is in a guild, and the wheel's state is the one its keeper holds.
    EXPECT_TRUE(links.inGuild());
    const EventLinks::WheelState wheel = links.fortuneWheel();
    EXPECT_TRUE(wheel.unlockStage.has_value());
}

}  // namespace
}  // namespace Velkar::Testing
