// The adventure tab's events played by taps against the sandbox: collect heroes, the lucky bee
// the server lists but the client does not know, its gacha screen, the challenge of wisdom, the
// mystical treasure and the loading overlay over the screens that load their event first.
#include <gtest/gtest.h>

#include <algorithm>

#include "app/game.h"
#include "core/save/user_save_utilities.h"
#include "engine/log/log.h"
#include "engine/scene/node.h"
#include "engine/scene/scene.h"
#include "engine/ui/controls/scroll_view.h"
#include "engine/ui/core/ui_system.h"
#include "events/hub/events_scene.h"
#include "events/luckybee/lucky_bee_manager.h"
#include "events/pass/milestone_pass_panel.h"
#include "events/treasure/treasure_scene.h"
#include "events/wisdom/scene_bounties_wisdom.h"
#include "events/wisdom/wisdom_manager.h"
#include "records/core/user.h"
#include "records/events/event_save.h"
#include "records/shop/shop_save.h"
#include "screens/manager/scene_manager.h"
#include "screens/overlay/overlay_message_box.h"
#include "screens/overlay/tool_tip.h"
#include "services/events/event_helper.h"
#include "tests/events/events_flow_fixture.h"

namespace Velkar::Testing {
namespace {

constexpr std::string_view kCollectClaim =
    "/api/v{version}/marketplace/game/personal-event/collect-heroes/claim-milestone";
constexpr std::string_view kTreasureQuestClaim = "/api/game/mystical-treasure/claim/quest";
constexpr std::string_view kWisdomQuestClaim = "/api/v{version}/game/challenge-wisdom/quest/claim";

class EventsMoreFlow : public EventsFlowFixture {
protected:
    // The veteran's events hub on its adventure tab.
    void OpenAdventures() {
        Home();
        HubAdventures();
    }
    void HubAdventures() {
        Tap("eventsButton");
        ASSERT_TRUE(RunUntil([this] { return Open(EventsScene::kScene); }));
        Sleep(300);
        Tap("tabAdventure");
        Sleep(300);
    }
    // The lucky bee's group banner, on the entry it shows (the gacha first).
    void TapBeeChoice() {
        ASSERT_TRUE(
            RunUntil([this] { return Tree().find("itemChooseTemplate") != std::string::npos; }));
        Tap("itemChooseTemplate/btnClick");
    }
    void TapEvent(EventId id) {
        const auto listed = EventsScene::Listed(EventsScene::kAdventure);
        for (size_t i = 0; i < listed.size(); ++i) {
            if (listed[i]->eventId != id) continue;
            // A long list is scrolled until the banner can be touched.
            const std::string banner = "itemTemplate/btnClick[" + std::to_string(i) + "]";
            Engine::Node& cell = Driver().FindVisible(banner);
            auto scroll = Client().Scenes().FindDeep("rootGridItems")->Get<Engine::ScrollView>();
            for (float y = 1; y >= -0.01F && !Client().Ui().IsReachable(cell); y -= 0.05F) {
                scroll->SetVerticalNormalizedPosition(y);
                RunFor(50);
            }
            Tap(banner);
            return;
        }
        FAIL() << "the adventure tab lists no " << Engine::EnumName(id);
    }
    static int Sent(const std::vector<Drive::SentMessage>& sent, std::string_view path) {
        int count = 0;
        for (const auto& message : sent)
            if (message.url.find(path) != std::string::npos) ++count;
        return count;
    }
    void CloseBoxes() {
        for (int i = 0; i < 10 && Tree().find("confirmButton") != std::string::npos; ++i) {
            Tap("confirmButton");
            RunFor(500);
        }
    }
};

// A paying player keeps the immortal island listed after its end. Whether it had ended before
// the tab was shown or ends while it shows, the banner stays with its time run out, the hub is
// shown again once at most, and its tabs still answer.
class EndedIslandFlow : public EventsMoreFlow {
protected:
    void ShowIslandEndingIn(std::int64_t endsInMs, std::size_t refreshes) {
        Home();
        Save().iapData->hasBoughtRealMoney = true;
        for (auto& unit : Save().events->eventList)
            if (unit->eventId == EventId::ImmortalIsland)
                unit->endTime = EventHelper::ServerNow() + endsInMs;
        Engine::CaptureLog log;
        HubAdventures();
        RunFor(5'000);
        EXPECT_EQ(log.Count("event ImmortalIsland has ended"), refreshes);
        ASSERT_TRUE(Open(EventsScene::kScene));
        // A hub shown again opens on its first tab.
        Tap("tabAdventure");
        Sleep(1'500);
        const auto listed = EventsScene::Listed(EventsScene::kAdventure);
        ASSERT_FALSE(listed.empty());
        EXPECT_EQ(listed.front()->eventId, EventId::ImmortalIsland) << "it is listed first";
        EXPECT_NE(Tree().find("Ends in 00d:00h:00m:00s"), std::string::npos);
        Tap("tabDaily");
        Sleep(300);
        Tap("tabAdventure");
        Sleep(1'500);
        EXPECT_EQ(log.Count("event ImmortalIsland has ended"), refreshes);
        Back();
        ASSERT_TRUE(RunUntil([this] { return HomeLoaded(); }));
    }
};

TEST_F(EndedIslandFlow, EndedBeforeTheTabShows) {
    ShowIslandEndingIn(-60'000, 0);
}

TEST_F(EndedIslandFlow, EndingWhileTheTabShows) {
    ShowIslandEndingIn(2'000, 1);
}

// Notes how many loading overlays are up at the moment the screen manager makes a screen the
// current view, which happens while that screen opens.
class OpeningWatch : public Engine::LogSink {
public:
    explicit OpeningWatch(std::string_view scene)
        : line("Current Scene View: " + std::string(scene)) {}
    void Write(const Engine::LogRecord& record) override {
        if (seen || record.message != line) return;
        seen = true;
        covers = OverlayMessageBox::Instance().LoadingCount();
    }
    const std::string line;
    bool seen = false;
    std::size_t covers = 0;
};

// The deep-bottom board and the mystical treasure open under the loading overlay of their load,
// which goes once the screen stands; the challenge of wisdom drops it when its load is in,
// before its screen opens.
TEST_F(EventsMoreFlow, TheLoadingOverlayStaysUntilTheScreenOfItsEventStands) {
    struct Case {
        EventId event;
        std::string_view scene;
        bool coveredWhileOpening;
    };
    const Case cases[] = {{EventId::DeepBottomExplorer, "s_menuDeepBottomExplorer", true},
                          {EventId::MysticalTreasure, MysticalTreasureScene::kScene, true},
                          {EventId::ChallengeWisdom, "s_godOfWisdom", false}};
    OpenAdventures();
    const Engine::LogLevel level = Engine::GetLogLevel();
    for (const Case& c : cases) {
        SCOPED_TRACE(Engine::EnumName(c.event));
        auto watch = std::make_shared<OpeningWatch>(c.scene);
        Engine::AddLogSink(watch);
        Engine::SetLogLevel(Engine::LogLevel::Debug);
        TapEvent(c.event);
        const bool opened = RunUntil([&] { return Shown(c.scene) && Settled(); });
        Engine::SetLogLevel(level);
        Engine::RemoveLogSink(watch);
        ASSERT_TRUE(opened);
        ASSERT_TRUE(watch->seen);
        EXPECT_EQ(watch->covers > 0, c.coveredWhileOpening);
        EXPECT_EQ(OverlayMessageBox::Instance().LoadingCount(), 0U);
        // The board gives the input back once it has scrolled to its first chest.
        Sleep(2000);
        Back();
        ASSERT_TRUE(RunUntil([this] { return Shown(EventsScene::kScene) && Settled(); }));
        Sleep(300);
    }
}

TEST_F(EventsMoreFlow, CollectHeroesClaimsAReachedMilestoneAndARefusalKeepsTheRow) {
    OpenAdventures();
    TapEvent(EventId::CollectHeroes);
    ASSERT_TRUE(RunUntil([] { return Shown("s_collectHeroesMain"); }));
    Sleep(500);
    const std::string tree = Tree();
    EXPECT_NE(tree.find("23/5"), std::string::npos) << "the veteran owns 23 kinds of heroes";
    EXPECT_NE(tree.find("In progress"), std::string::npos) << "30 is not reached";

    // A refused claim shows the error box, which fetches the player's record again and goes
    // home; nothing was claimed.
    const float before = Amount("CUR1");
    Answer(kCollectClaim, 400, R"({"errorMessage":"STRING_COLLECT_MORE_HEROES","errorCode":1001})");
    Tap("item/claimBtn[0]");
    ASSERT_TRUE(RunUntil([] { return OverlayMessageBox::Instance().IsShowingBox(); }));
    EXPECT_NE(Tree().find("You do not have enough for that."), std::string::npos) << Tree();
    Tap("confirmButton");
    for (int i = 0; i < 40 && !HomeLoaded(); ++i) {
        CloseBoxes();
        RunFor(500);
    }
    ASSERT_TRUE(RunUntil([this] { return HomeLoaded(); }, 20'000));
    Sleep(1500);
    EXPECT_FALSE(Save().collectHeroes->milestoneClaimed.Get("CHM1", false));
    EXPECT_FLOAT_EQ(Amount("CUR1"), before);
    HubAdventures();
    TapEvent(EventId::CollectHeroes);
    ASSERT_TRUE(RunUntil([] { return Shown("s_collectHeroesMain"); }));
    Sleep(500);
    // A refusal with a code box (HTTP 401) keeps the screen: the box is told the answer's own
    // HTTP status, not its error code.
    Answer(kCollectClaim, 401, R"({"errorMessage":"STRING_COLLECT_MORE_HEROES","errorCode":4102})");
    Tap("item/claimBtn[0]");
    ASSERT_TRUE(RunUntil([this] { return Tree().find("confirmButton") != std::string::npos; }));
    CloseBoxes();
    RunFor(1500);
    EXPECT_TRUE(Shown("s_collectHeroesMain"));
    EXPECT_FALSE(Save().collectHeroes->milestoneClaimed.Get("CHM1", false));

    const float gold = Amount("CUR1");
    TakeSent();
    Tap("item/claimBtn[0]");
    ASSERT_TRUE(RunUntil([this] { return Open("s_popupReward"); }));
    EXPECT_FLOAT_EQ(Amount("CUR1"), gold + 30000);
    Back();
    // Back on top, the screen loads the event again and shows the claimed mark.
    ASSERT_TRUE(RunUntil([] { return Shown("s_collectHeroesMain"); }));
    Sleep(500);
    EXPECT_TRUE(Save().collectHeroes->milestoneClaimed.Get("CHM1", false));
    EXPECT_GE(Sent(TakeSent(), "/personal-event/collect-heroes"), 2) << "claim, then reload";
}

TEST_F(EventsMoreFlow, TheLuckyBeeOfTheServerIsAnUnknownEventWithNoBanner) {
    OpenAdventures();
    // The veteran's server lists a lucky bee among the adventures; the save holds it as an
    // event of no known id, which no banner could open.
    const auto& events = Save().events->eventList;
    EXPECT_TRUE(std::any_of(events.begin(), events.end(), [](const auto& unit) {
        return unit->eventId == EventId::Unknown && unit->eventType == EventType::Adventure;
    }));
    const auto listed = EventsScene::Listed(EventsScene::kAdventure);
    ASSERT_FALSE(listed.empty());
    for (const auto& unit : listed) EXPECT_NE(unit->eventId, EventId::Unknown);
    // One banner for each listed event, and no group banner of the bee's gacha and exchange.
    RunFor(500);
    const std::string tree = Tree();
    EXPECT_EQ(tree.find("itemChooseTemplate"), std::string::npos);
    EXPECT_NO_THROW(
        Driver().FindVisible("itemTemplate/btnClick[" + std::to_string(listed.size() - 1) + "]"));
    EXPECT_THROW(
        Driver().FindVisible("itemTemplate/btnClick[" + std::to_string(listed.size()) + "]"),
        std::exception);
}

TEST_F(EventsMoreFlow, TheBeeHiveShowsItsPointsAndOnlyItsWayBackAnswers) {
    Home();
    ASSERT_TRUE(LuckyBeeManager::Instance().GetCacheLuckyBeeRespone()) << "loaded at start-up";
    (void)SceneManager::Instance().AsyncView("s_luckyBeeGacha", true, nullptr);
    ASSERT_TRUE(RunUntil([] { return Shown("s_luckyBeeGacha"); }));
    Sleep(500);
    EXPECT_NE(Tree().find("45/300"), std::string::npos) << "the hive points over the goal";
    // The gacha's own buttons do nothing; the way back closes the screen.
    TakeSent();
    Tap("btnGacha10");
    Tap("btnExchange");
    RunFor(500);
    EXPECT_TRUE(Shown("s_luckyBeeGacha"));
    EXPECT_EQ(TakeSent().size(), 0u);
    Tap("btnBack");
    ASSERT_TRUE(RunUntil([this] { return AtHome(); }));
}

TEST_F(EventsMoreFlow, AWisdomQuestAndThenTheReachedChestsAreClaimedAndARefusalMarksNothing) {
    OpenAdventures();
    TapEvent(EventId::ChallengeWisdom);
    ASSERT_TRUE(RunUntil([] { return Shown("s_godOfWisdom"); }));
    Sleep(500);
    EXPECT_NE(Tree().find("Summon 10 heroes"), std::string::npos);
    // A day in, the first quests of both open pages are claimed: 30 + 50 points, 120 + 200
    // medals, and the chest of 50 points is open.
    EXPECT_FLOAT_EQ(Amount("CWP"), 80);
    EXPECT_FLOAT_EQ(Amount("HME"), 320);

    // Refused: the box, and the quest stays open.
    Answer(kWisdomQuestClaim, 401, R"({"errorMessage":"STRING_ALREADY_CLAIMED","errorCode":4103})");
    Tap("questPrefab/claimButton[0]");
    RunFor(1500);
    EXPECT_FALSE(Open("s_popupReward"));
    CloseBoxes();
    ASSERT_TRUE(RunUntil([] { return Shown("s_godOfWisdom"); }, 20'000));
    EXPECT_FLOAT_EQ(Amount("CWP"), 80);

    TakeSent();
    Tap("questPrefab/claimButton[0]");
    ASSERT_TRUE(RunUntil([this] { return Open("s_popupReward"); }));
    std::string claimed;
    for (const auto& message : TakeSent())
        if (message.url.ends_with("/challenge-wisdom/quest/claim")) claimed += message.body;
    EXPECT_NE(claimed.find("102"), std::string::npos) << claimed;
    EXPECT_FLOAT_EQ(Amount("CWP"), 120) << "the second quest's points";
    EXPECT_FLOAT_EQ(Amount("HME"), 470);
    Back();
    ASSERT_TRUE(RunUntil([] { return Shown("s_godOfWisdom"); }));
    Sleep(300);
    // 120 points reach the second chest; the claim names no chest and opens only that one,
    // the first being open already.
    const float gold = Amount("CUR1");
    const float gems = Amount("CUR2");
    TakeSent();
    Tap("chestPrefab/mainButton[1]");
    ASSERT_TRUE(RunUntil([this] { return Open("s_popupReward"); }));
    EXPECT_EQ(Sent(TakeSent(), "/challenge-wisdom/special-rewards/claim"), 1);
    EXPECT_FLOAT_EQ(Amount("CUR2"), gems + 150);
    EXPECT_FLOAT_EQ(Amount("CUR1"), gold) << "the first chest is not opened twice";
}

TEST_F(EventsMoreFlow, ATreasurePieceIsClaimedFromItsQuestAndARunningOneLeadsToItsFeature) {
    OpenAdventures();
    TapEvent(EventId::MysticalTreasure);
    ASSERT_TRUE(RunUntil([] { return Shown("s_MysticalTreasureEvent"); }));
    Sleep(500);
    const float maps = Amount("TMP");

    // A refused claim merges nothing and leaves the piece to claim.
    Answer(kTreasureQuestClaim, 400,
           R"({"errorMessage":"STRING_ALREADY_CLAIMED","errorCode":4103})");
    Tap("shapeItemPrefab/btnFade[0]");
    ASSERT_TRUE(RunUntil([] { return Shown("s_popupProgressQuest"); }));
    Tap("btnClaim");
    RunFor(2000);
    EXPECT_FALSE(Open("s_popupReward"));
    EXPECT_FLOAT_EQ(Amount("TMP"), maps);
    ASSERT_TRUE(RunUntil([] { return Shown("s_MysticalTreasureEvent"); }));

    Tap("shapeItemPrefab/btnFade[0]");
    ASSERT_TRUE(RunUntil([] { return Shown("s_popupProgressQuest"); }));
    EXPECT_NE(Tree().find("Use fast rewards 3 times"), std::string::npos);
    Tap("btnClaim");
    ASSERT_TRUE(RunUntil([this] { return Open("s_popupReward"); }));
    EXPECT_FLOAT_EQ(Amount("TMP"), maps + 15);
    Back();
    ASSERT_TRUE(RunUntil([] { return Shown("s_MysticalTreasureEvent"); }));
    RunFor(3000);
    auto* treasure = dynamic_cast<MysticalTreasureScene*>(
        SceneManager::Instance().Find(MysticalTreasureScene::kScene));
    ASSERT_TRUE(treasure);
    const auto& piece = *treasure->Page().Pieces().front();
    EXPECT_TRUE(piece.Quest()->isClaimed);
    EXPECT_FALSE(piece.CoverShown()) << "the cover faded away";

    // Piece 5 still runs: its Go opens the daily quests and closes the event and the hub.
    Tap("shapeItemPrefab/btnShape[0]");
    ASSERT_TRUE(RunUntil([] { return Shown("s_popupProgressQuest"); }));
    Tap("btnAdventure");
    ASSERT_TRUE(RunUntil([this] { return Open("s_quest"); }));
    for (std::string_view closed : {MysticalTreasureScene::kScene, EventsScene::kScene}) {
        const Controller* screen = SceneManager::Instance().Find(closed);
        EXPECT_TRUE(screen == nullptr || !screen->GetNode()->ActiveSelf()) << closed;
    }
}

TEST_F(EventsMoreFlow, TreasureMapsAreExchangedForTheChosenAmount) {
    OpenAdventures();
    TapEvent(EventId::MysticalTreasure);
    ASSERT_TRUE(RunUntil([] { return Shown("s_MysticalTreasureEvent"); }));
    Tap("btnExchange");
    ASSERT_TRUE(RunUntil([] { return Shown("s_PopupMysticalTreasureExchange"); }));
    Sleep(300);
    const float maps = Amount("TMP");
    const float scrolls = Amount("CUR8");
    // The second offer: a summon scroll for 50 maps; 140 maps allow two.
    Tap("itemExchangeView/exchangeButton[1]");
    ASSERT_TRUE(RunUntil([] { return Shown("s_popupItemExchangeNotice"); }));
    Tap("addButton");
    Tap("addButton");
    RunFor(300);
    Expect("exchangeAmountText", "2");
    Tap("panel/content/exchangeButton");
    ASSERT_TRUE(RunUntil([] { return Shown("s_popupMessage"); }));
    TakeSent();
    Tap("yesButton0");
    ASSERT_TRUE(RunUntil([this] { return Open("s_popupReward"); }));
    EXPECT_EQ(Sent(TakeSent(), "/mystical-treasure/exchange-items"), 1);
    EXPECT_FLOAT_EQ(Amount("TMP"), maps - 100);
    EXPECT_FLOAT_EQ(Amount("CUR8"), scrolls + 2);
    Back();
    ASSERT_TRUE(RunUntil([] { return Shown("s_PopupMysticalTreasureExchange"); }));
    Sleep(300);
    EXPECT_NE(Tree().find("Limit: 3"), std::string::npos) << "two of five taken";
}

TEST_F(EventsMoreFlow, WisdomMilestonesAreClaimedAllAtOnceAndThePremiumPassIsBought) {
    OpenAdventures();
    TapEvent(EventId::ChallengeWisdom);
    ASSERT_TRUE(RunUntil([] { return Shown("s_godOfWisdom"); }));
    Sleep(500);
    // The first milestone is claimed already; a quest's 150 medals make 470, which reach the
    // second to the fourth (200, 300, 400) and not the fifth.
    Tap("questPrefab/claimButton[0]");
    ASSERT_TRUE(RunUntil([this] { return Open("s_popupReward"); }));
    Back();
    ASSERT_TRUE(RunUntil([] { return Shown("s_godOfWisdom"); }));
    Tap("milestoneWisdomButton");
    ASSERT_TRUE(RunUntil([] { return Shown("s_bountiesWisdom"); }));
    Sleep(300);
    // The shared track: ten milestones of 100 to 1000 medals; the bar from the first to the
    // last is (470 - 100) / (1000 - 100) full.
    auto& track =
        static_cast<SceneBountiesWisdom*>(SceneManager::Instance().Find("s_bountiesWisdom"))
            ->Panel();
    ASSERT_EQ(track.Rows().size(), 10u);
    EXPECT_NEAR(track.SideBar().ShownFill(), 370.f / 900.f, 1e-5);
    auto marks = [&](std::size_t row, bool premium) {
        return MilestonePassItemView::MarksOf(track.Rows()[row]->CurrentData(), premium);
    };
    EXPECT_TRUE(marks(0, false).check) << "the first is claimed";
    EXPECT_FALSE(marks(0, true).check) << "no pass: its premium half is not";
    for (std::size_t row : {1u, 2u, 3u}) {
        SCOPED_TRACE(row);
        EXPECT_TRUE(marks(row, false).reddot);
        EXPECT_FALSE(marks(row, false).lock);
        EXPECT_TRUE(marks(row, true).lock);
        EXPECT_FALSE(marks(row, true).reddot);
    }
    EXPECT_TRUE(marks(4, false).lock) << "500 medals are not reached";
    EXPECT_FALSE(marks(4, false).reddot);
    EXPECT_TRUE(track.Rows()[0]->CurrentData().showEffect) << "milestones 1, 5, 10 shine";
    EXPECT_FALSE(track.Rows()[1]->CurrentData().showEffect);
    // A premium reward before the pass is owned only shows what it holds.
    TakeSent();
    Tap("premiumItemContainer/itemPrefab/cellButton[0]");
    RunFor(500);
    EXPECT_EQ(TakeSent().size(), 0u);
    EXPECT_TRUE(ToolTipController::Instance().IsShowing());
    Tap("rootToolTip/dismiss");
    RunFor(300);
    const float gold = Amount("CUR1");
    Tap("claimAllButton");
    ASSERT_TRUE(RunUntil([this] { return Open("s_popupReward"); }));
    EXPECT_FLOAT_EQ(Amount("CUR1"), gold + 10000 + 15000 + 20000) << "the free rewards only";
    Back();
    ASSERT_TRUE(RunUntil([] { return Shown("s_bountiesWisdom"); }));
    EXPECT_TRUE(TheChallengeOfWisdomManager::Instance().IsClaimAll());
    const std::string tree = Tree();
    EXPECT_NE(tree.find("Unlock more"), std::string::npos) << "claimed, nothing left, no pass";
    EXPECT_EQ(tree.find("Claim all"), std::string::npos);

    Tap("getPremiumPassButton");
    ASSERT_TRUE(RunUntil([] { return Shown("s_popupBountiesWisdomPass"); }));
    Tap("buyButton");
    // The store's sheet, then the bundle's own rewards.
    ASSERT_TRUE(RunUntil([this] { return Tree().find("btnBuy") != std::string::npos; }));
    RunFor(100);
    Tap("btnBuy");
    ASSERT_TRUE(RunUntil(
        [this] {
            if (Shown("s_popupReward")) Back();
            return Shown("s_bountiesWisdom");
        },
        30'000));
    Sleep(500);
    EXPECT_TRUE(TheChallengeOfWisdomUtil::isPremium());
    EXPECT_EQ(Tree().find("Get Premium"), std::string::npos) << "the pass is owned";
    EXPECT_TRUE(marks(1, true).check) << "with the pass a claimed milestone is claimed whole";
    // The first milestone the medals do not reach (milestone k needs 100 * k) stays locked on
    // its premium side, pass or not.
    const int medals = TheChallengeOfWisdomUtil::GetHonorMedal();
    const std::size_t first = static_cast<std::size_t>(medals / 100);
    ASSERT_LT(first, track.Rows().size()) << medals << " medals reach every milestone";
    EXPECT_TRUE(marks(first, true).lock) << first;
    EXPECT_FALSE(marks(first, true).reddot) << first;
}

}  // namespace
}  // namespace Velkar::Testing
