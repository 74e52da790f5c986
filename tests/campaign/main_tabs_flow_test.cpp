// The main tabs played by taps against the sandbox: the base and mode tabs open their hubs,
// a hub button opens its feature through the navigator, and a locked feature answers with what
// unlocks it.
#include <gtest/gtest.h>

#include "app/game.h"
#include "campaign/menu/overlay_menu.h"
#include "campaign/navigator/popup_navigator.h"
#include "campaign/tabs/base_scene.h"
#include "campaign/tabs/community_house_scene.h"
#include "core/local/local_save_support.h"
#include "core/save/user_save_utilities.h"
#include "core/state/game_data.h"
#include "engine/audio/audio_source.h"
#include "engine/scene/node.h"
#include "engine/scene/scene.h"
#include "engine/ui/controls/scroll_view.h"
#include "engine/ui/graphics/label.h"
#include "net/request/server_manager.h"
#include "records/campaign/campaign_save.h"
#include "records/core/save_records.h"
#include "records/core/user.h"
#include "records/modes/modes_save.h"
#include "screens/manager/scene_manager.h"
#include "screens/overlay/toast_message.h"
#include "screens/sound/sound_manager.h"
#include "services/menu/menu_texts.h"
#include "services/navigator/feature_navigator.h"
#include "services/reddot/reddot_support.h"
#include "services/tutorial/tutorial_manager.h"
#include "tests/support/analytics_log.h"
#include "tests/support/flow_fixture.h"
#include "tests/support/scratch.h"

namespace Velkar::Testing {
namespace {

class MainTabsFlow : public FlowFixture {
protected:
    std::string TabView() { return SceneManager::Instance().CurrentTabView(); }
    std::string Top() { return SceneManager::Instance().CurrentSceneView(); }
    void StartAtHome(std::string save) {
        UseSave(std::move(save));
        Start();
        ASSERT_TRUE(RunUntil([this] { return TabsSettled() && Top() == "s_idle_menu"; }));
        Sleep(500);
    }
};

TEST_F(MainTabsFlow, TheHubsOpenTheirFeaturesAndTheNavigatorTellsListeners) {
    StartAtHome("veteran");
    std::vector<std::string> handled;
    const auto listening = FeatureNavigator::Instance().onGotoFeature.Connect(
        [&handled](const std::string& key) { handled.push_back(key); });
    Tap("tabBase");
    ASSERT_TRUE(RunUntil([this] { return TabsSettled() && TabView() == "s_base_menu"; }));
    EXPECT_EQ(OverlayMenu::Instance().LastToggleOn(), int(MainTab::Base));
    Sleep(800);
    const ScratchFolder shots("shots");
    Shot(shots / "home-base-tab.png");
    // The community house is the last card: the list is scrolled to it.
    Drag("btnHallOfFame", "btnGacha");
    Sleep(500);
    Tap("btnCommunityHouse");
    ASSERT_TRUE(RunUntil([this] { return TabsSettled() && Top() == "s_communityHouse"; }));
    EXPECT_EQ(handled, std::vector<std::string>{"communityHouse"});
    Tap("backButton");
    ASSERT_TRUE(RunUntil([this] { return TabsSettled() && Top() == "s_base_menu"; }));
    Tap("tabMode");
    ASSERT_TRUE(RunUntil([this] { return TabsSettled() && TabView() == "s_mode_menu"; }));
    // A key opens on its own tab, whichever tab is shown.
    FeatureNavigator::Instance().GoToFeature("godspeed");
    ASSERT_TRUE(RunUntil([this] { return TabsSettled() && Top() == "s_fastRewards"; }));
    EXPECT_EQ(TabView(), "s_idle_menu");
    EXPECT_EQ(handled.back(), "godspeed");
    Back();
    Sleep(500);
    Tap("tabHome");
    Sleep(500);
    EXPECT_EQ(TabView(), "s_idle_menu");
}

// A refused request resynchronises the save with the server's: the top bar then reads what the
// server holds, also where it had counted up a reward the server never kept.
TEST_F(MainTabsFlow, TheTopBarReadsTheServersAmountsAfterAResync) {
    StartAtHome("veteran");
    const User* save = GameData::TrySave();
    ASSERT_NE(save, nullptr);
    const float gold = UserSaveUtilities::GetItemAmount(*save, "CUR1");
    OverlayMenu::Instance().UpdateCurrencyView("CUR1", gold + 20'000);
    Engine::RunDetached(ServerManager::Instance().ShowErrorBox(500, 500, "Internal server error"),
                        "the refusal");
    ASSERT_TRUE(RunUntil([this] { return TabsSettled() && Top() == "s_idle_menu"; }));
    Sleep(1000);
    for (const CurrencyView& view : OverlayMenu::Instance().GetCurrencyViews()) {
        if (view.itemId != "CUR1") continue;
        EXPECT_EQ(view.amountTxt->Text(),
                  IOverlayMenu::ForMatMoney(
                      double(UserSaveUtilities::GetItemAmount(*GameData::TrySave(), "CUR1"))));
    }
    (void)TakeErrors();
}

TEST_F(MainTabsFlow, TheModeTabsSixthSlotOnlySaysAModeIsComing) {
    StartAtHome("veteran");
    std::vector<std::string> handled;
    const auto listening = FeatureNavigator::Instance().onGotoFeature.Connect(
        [&handled](const std::string& key) { handled.push_back(key); });
    Tap("tabMode");
    ASSERT_TRUE(RunUntil([this] { return TabsSettled() && TabView() == "s_mode_menu"; }));
    Sleep(300);
    // Towers, bounties, arena, maze, grand adventures and the slot of a mode to come.
    ASSERT_EQ(ModeScene::Instance()->Cards().size(), 6U);
    for (const char* gone : {"btnHeroTrial", "btnTrainingCamp", "btnPrizeHunt", "btnChallengeMode"})
        EXPECT_EQ(Tree().find(gone), std::string::npos) << gone;
    Tap("btnComingSoon");
    Sleep(300);
    EXPECT_EQ(ToastMessageController::Instance().Text(), "Coming soon!");
    EXPECT_TRUE(handled.empty()) << "the slot opens nothing";
    EXPECT_EQ(Top(), "s_mode_menu");
    EXPECT_FALSE(ModeScene::Instance()->Cards().back().lock->ActiveSelf()) << "it never locks";
}

TEST_F(MainTabsFlow, ALockedFeatureTellsWhatUnlocksItAndOpensNothing) {
    StartAtHome("veteran");
    std::vector<std::string> handled;
    const auto listening = FeatureNavigator::Instance().onGotoFeature.Connect(
        [&handled](const std::string& key) { handled.push_back(key); });
    // Back at the second stage the base is not reached yet: its tab is masked and the mask
    // says why.
    ServerManager::Instance().SaveData->lb->currentAreaStage = 1002;
    OverlayMenu::Instance().CheckUnlockFeature();
    Sleep(100);
    Tap("btnUnlockCamp");
    Sleep(300);
    const std::string unlock = MenuTexts::UnlockTextOfFeature("camp");
    EXPECT_FALSE(unlock.empty());
    EXPECT_NE(Tree().find(unlock), std::string::npos) << unlock;
    EXPECT_EQ(TabView(), "s_idle_menu");
    ServerManager::Instance().SaveData->lb->currentAreaStage = 1002;
    OverlayMenu::Instance().CheckUnlockFeature();
    bool called = false;
    FeatureNavigator::Instance().GoToFeature("arena", [&called] { called = true; });
    Sleep(300);
    EXPECT_FALSE(called);
    EXPECT_TRUE(handled.empty());
    EXPECT_EQ(Top(), "s_idle_menu");
    // A key the table does not know still runs the callback and is announced.
    FeatureNavigator::Instance().GoToFeature("noSuchFeature", [&called] { called = true; }, false);
    Sleep(300);
    EXPECT_TRUE(called);
    EXPECT_EQ(handled, std::vector<std::string>{"noSuchFeature"});
}

TEST_F(MainTabsFlow, TheArenaAsksAChampionWithoutANameForOneFirst) {
    StartAtHome("veteran");
    std::vector<std::string> handled;
    const auto listening = FeatureNavigator::Instance().onGotoFeature.Connect(
        [&handled](const std::string& key) { handled.push_back(key); });
    User& save = *ServerManager::Instance().SaveData;
    const std::int64_t now = GameData::ServerUnixMsNow();
    save.pvp->timeStartSeason = now - 3'600'000;
    save.pvp->timeEndSeason = now + 86'400'000;
    save.inventory->mainCharacter->renameTime = 0;
    Tap("tabMode");
    ASSERT_TRUE(RunUntil([this] { return TabsSettled() && TabView() == "s_mode_menu"; }));
    Tap("btnArena");
    Sleep(500);
    EXPECT_TRUE(handled.empty()) << "the name comes first; this tap does not open the arena";
    EXPECT_EQ(Top(), "s_popupNewNameArena");
    Back();
    ASSERT_TRUE(RunUntil([this] {
        const Controller* top = SceneManager::Instance().Top();
        return TabsSettled() && (!top || top->SceneName() != "s_popupNewNameArena");
    }));
    EXPECT_FALSE(ModifiedValueChecker::Instance().Check(ReddotName::ArenaNewSeason,
                                                        std::to_string(save.pvp->timeEndSeason)))
        << "the new season counts as seen";
    EXPECT_TRUE(TabsSettled());
    save.inventory->mainCharacter->renameTime = 1;
    Tap("btnArena");
    Sleep(500);
    EXPECT_EQ(handled, std::vector<std::string>{"arena"});
    Wait("s_arena");
    Back();
    ASSERT_TRUE(RunUntil([this] { return TabsSettled() && TabView() == "s_mode_menu"; }));
    // Out of season the arena only says so.
    handled.clear();
    save.pvp->timeEndSeason = now - 1000;
    Tap("btnArena");
    Sleep(300);
    EXPECT_TRUE(handled.empty());
    EXPECT_EQ(ToastMessageController::Instance().Text(),
              MenuTexts::Tr("STRING_COMING_SEASON_NOT_START"));
}

// A member enters the guild grounds through the navigator: the day's first look at the guild,
// which its badge waits for, is spent there.
TEST_F(MainTabsFlow, TheGuildGroundsSpendTheGuildsFirstLookOfTheDay) {
    StartAtHome("veteran");
    ASSERT_TRUE(
        ReddotSupport::Instance().FirstTimeToday(LocalSaveKeyName(LocalSaveKey::GuildDailyReset)));
    FeatureNavigator::Instance().GoToFeature("guild", nullptr, false);
    ASSERT_TRUE(RunUntil([this] { return TabsSettled() && Top() == "s_guildGround"; }));
    EXPECT_FALSE(
        ReddotSupport::Instance().FirstTimeToday(LocalSaveKeyName(LocalSaveKey::GuildDailyReset)));
}

// The elder tree's tutorial points at the community house, the last tile of the base: the view
// moves to its end and holds still while the step shows; the next pass lets it scroll again.
TEST_F(MainTabsFlow, TheElderTreeTutorialScrollsTheBaseToTheCommunityHouseAndHoldsIt) {
    StartAtHome("veteran");
    Tap("tabBase");
    ASSERT_TRUE(RunUntil([this] { return TabsSettled() && TabView() == "s_base_menu"; }));
    Sleep(500);
    BaseScene* base = BaseScene::Instance();
    ASSERT_NE(base, nullptr);
    auto& scroll = *Client().Scenes().FindDeep("scrollRect")->Get<Engine::ScrollView>();
    scroll.SetVerticalNormalizedPosition(1);
    TutorialManager& tutorial = *TutorialManager::Instance();
    tutorial.ActivateFeatureTutorial("elderTree");
    EXPECT_TRUE(base->CheckTutorials());
    EXPECT_FLOAT_EQ(scroll.VerticalNormalizedPosition(), 0) << "at the community house";
    EXPECT_FALSE(scroll.vertical) << "held while the step shows";
    tutorial.ActivateFeatureTutorial("");
    EXPECT_FALSE(base->CheckTutorials());
    EXPECT_TRUE(scroll.vertical);
}

// The "friends" key goes home and takes the menu's friends button: the friends open, and the
// analytics hear of it twice, from the navigator and from the button.
TEST_F(MainTabsFlow, TheFriendsKeyIsTheMenusFriendsButton) {
    StartAtHome("veteran");
    Tap("tabMode");
    ASSERT_TRUE(RunUntil([this] { return TabsSettled() && TabView() == "s_mode_menu"; }));
    const auto told = [this] {
        int count = 0;
        for (const auto& row : LoggedAnalytics(Client(), "select_content"))
            if (row.at("content_type") == "friends" && row.at("item_id") == "friends") ++count;
        return count;
    };
    const int before = told();
    FeatureNavigator::Instance().GoToFeature("friends", nullptr, true);
    ASSERT_TRUE(RunUntil([this] { return TabsSettled() && Top() == "s_friends"; })) << Top();
    EXPECT_EQ(TabView(), "s_idle_menu");
    EXPECT_EQ(told() - before, 2);
}

// In a guild the grounds open once the guild and its missions have loaded: a refused mission load
// is told in the message box and the grounds stay closed; the next entry opens them.
TEST_F(MainTabsFlow, ARefusedMissionLoadLeavesTheGuildGroundsClosed) {
    StartAtHome("veteran");
    Answer("/api/v{version}/marketplace/game/guild/glorious", 401,
           R"({"errorMessage":"STRING_ERROR","errorCode":4803})");
    FeatureNavigator::Instance().GoToFeature("guild", nullptr, false);
    RunFor(1500);
    Tap("confirmButton");
    ASSERT_TRUE(RunUntil([this] { return TabsSettled(); }));
    RunFor(500);
    EXPECT_EQ(SceneManager::Instance().Find("s_guildGround"), nullptr);
    FeatureNavigator::Instance().GoToFeature("guild", nullptr, false);
    ASSERT_TRUE(RunUntil([this] { return TabsSettled() && Top() == "s_guildGround"; })) << Top();
}

TEST_F(MainTabsFlow, TheMazeChecksItsSeasonWithTheServerAndAFailureSaysSo) {
    StartAtHome("veteran");
    Tap("tabMode");
    ASSERT_TRUE(RunUntil([this] { return TabsSettled() && TabView() == "s_mode_menu"; }));
    Answer("/api/v{version}/marketplace/game/maze", 401,
           R"({"errorMessage":"STRING_ERROR","errorCode":4803})");
    Tap("btnArcaneMaze");
    RunFor(1500);
    // The refused load is told in the message box; its button closes it.
    Tap("confirmButton");
    ASSERT_TRUE(RunUntil([this] { return TabsSettled() && Top() == "s_mode_menu"; }));
    // The run of this week is on: the next tap loads it and opens the maze. The tile and the
    // maze's key each check the season and tell the analytics of the entry.
    const auto entries = [this] {
        int count = 0;
        for (const auto& row : LoggedAnalytics(Client(), "select_content"))
            if (row.at("content_type") == "mazeHardGate") ++count;
        return count;
    };
    const int before = entries();
    Tap("btnArcaneMaze");
    ASSERT_TRUE(RunUntil([this] { return TabsSettled() && Top() == "s_Arcanemaze"; })) << Top();
    EXPECT_EQ(entries() - before, 2);
}

// A maze whose season has ended only says so: no maze, and the music is not switched to it.
TEST_F(MainTabsFlow, AnEndedMazeSeasonOnlySaysSoAndKeepsTheMusic) {
    StartAtHome("veteran");
    Tap("tabMode");
    ASSERT_TRUE(RunUntil([this] { return TabsSettled() && TabView() == "s_mode_menu"; }));
    Sleep(500);
    const auto oneShot = [] {
        const auto& source =
            SoundManager::Instance().Music().AudioSourceOf(BgmPlayer::Source::NonLoop);
        return source ? source->Clip() : nullptr;
    };
    const auto before = oneShot();
    Answer("/api/v{version}/marketplace/game/maze", 200, R"({"data":{"endTime":1000}})");
    Tap("btnArcaneMaze");
    RunFor(1500);
    EXPECT_EQ(ToastMessageController::Instance().Text(), "This event has ended.");
    EXPECT_EQ(SceneManager::Instance().Find("s_Arcanemaze"), nullptr);
    EXPECT_EQ(oneShot(), before) << "the maze's music did not start";
}

TEST_F(MainTabsFlow, TheNavigatorListsTheRowsStillRunningAndGoesToTheQuests) {
    StartAtHome("veteran");
    auto data = std::make_shared<PopupNavigator::PopupNavigatorData>();
    const std::int64_t now = GameData::ServerUnixMsNow();
    data->listNavigatorItemModel = {
        {1, "STRING_NAVIGATOR_LUCKY_SPIN", now - 1000, ENavigatorType::PopupLuckySpin},
        {2, "STRING_NAVIGATOR_DAILY_QUEST", now + 3'600'000, ENavigatorType::DailyQuest},
    };
    data->showingView = "s_idle_menu";
    (void)SceneManager::Instance().Popup(std::string(PopupNavigator::kScene), data);
    ASSERT_TRUE(RunUntil([this] { return TabsSettled() && Top() == PopupNavigator::kScene; }));
    Sleep(300);
    Expect("titleText", "Daily quests");
    Tap("goButton");
    ASSERT_TRUE(RunUntil([this] { return TabsSettled() && Top() == "s_quest"; }));
    Back();
    ASSERT_TRUE(RunUntil([this] { return TabsSettled() && Top() == PopupNavigator::kScene; }))
        << "the navigator stays open under the quests";
}

}  // namespace
}  // namespace Velkar::Testing
