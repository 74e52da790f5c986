// The deep-bottom explorer played by taps against the sandbox: the board opened from the events
// on a fresh load with its ladder, markers and chests; a chest claimed and then the rest in one
// request; locked and claimed chests that only show their rewards; a refused claim; an exchange
// of three; the shortcut to the daily quests; the board closing itself when the event ends.

#include <gtest/gtest.h>

#include <boost/json.hpp>

#include "app/game.h"
#include "engine/scene/node.h"
#include "engine/ui/controls/scroll_view.h"
#include "engine/ui/core/canvas.h"
#include "engine/ui/core/rect_transform.h"
#include "engine/ui/core/ui_system.h"
#include "events/hub/events_scene.h"
#include "modes/deepbottom/deep_bottom_explorer_handler.h"
#include "modes/deepbottom/menu_dbe_item_exchange.h"
#include "modes/deepbottom/menu_deep_bottom_explorer.h"
#include "modes/deepbottom/popup_dbe_navigator.h"
#include "modes/herotrial/hero_trial_board.h"
#include "records/events/event_save.h"
#include "records/modes/modes_wire.h"
#include "sandbox/core/faults.h"
#include "sandbox/core/router.h"
#include "sandbox/core/server.h"
#include "sandbox/core/state.h"
#include "screens/overlay/toast_message.h"
#include "services/reddot/reddot_manager.h"
#include "services/reddot/reddot_name.h"
#include "tests/modes/mode_flow.h"
#include "widgets/overlay/overlay_popup.h"

namespace Velkar::Testing {
namespace {

namespace json = boost::json;
using Handler = DeepBottomExplorerHandler;

constexpr std::string_view kCoin = "CUR_MILESTONE_002";
constexpr std::string_view kClaim = "/deep-bottom-explorer/claim-milestone";
constexpr std::string_view kExchange = "/deep-bottom-explorer/exchange-items";

class DeepBottomFlow : public ModeFlow {
protected:
    static MenuDeepBottomExplorer* Board() {
        return Screen<MenuDeepBottomExplorer>(MenuDeepBottomExplorer::kScene);
    }
    static bool Shown(std::string_view scene) {
        const Controller* screen = Screens().Find(scene);
        return screen && screen->GetNode()->ActiveInHierarchy();
    }
    json::object& ServerExplorer() {
        return Server().GetState().FindById(Save().id)->Feature("deepBottomExplorer");
    }
    // The bodies of the requests to `path` since the last look.
    std::vector<std::string> Bodies(std::string_view path) {
        std::vector<std::string> bodies;
        for (const auto& message : TakeSent())
            if (message.url.ends_with(path)) bodies.push_back(message.body);
        return bodies;
    }
    void TapNode(Engine::Node& node) {
        const glm::vec2 point =
            Client().Ui().ScreenPointOf(*node.Get<Engine::RectTransform>(), {0.5F, 0.5F});
        Client().PointerDown(point);
        RunFor(50);
        Client().PointerUp(point);
        RunFor(200);
    }
    // Presses and lets go, and leaves every later frame to the caller.
    void TapNodeAndWatch(Engine::Node& node) {
        const glm::vec2 point =
            Client().Ui().ScreenPointOf(*node.Get<Engine::RectTransform>(), {0.5F, 0.5F});
        Client().PointerDown(point);
        Driver().Frame();
        Client().PointerUp(point);
    }
    bool BoardReady() {
        MenuDeepBottomExplorer* board = Board();
        return Settled() && board && board->IsAsyncComplete && Top() == board->SceneName() &&
               board->ActivingEvent();
    }
    // From home to the events' adventure tab.
    void OpenHub() {
        ReachHome();
        Tap("eventsButton");
        ASSERT_TRUE(
            RunUntil([this] { return Settled() && Screen<EventsScene>(EventsScene::kScene); }));
        Tap("tabAdventure");
        RunFor(300);
    }
    // A tap on the explorer's banner.
    void TapBanner() {
        const auto listed = EventsScene::Listed(EventsScene::kAdventure);
        int banner = -1;
        for (std::size_t i = 0; i < listed.size(); ++i)
            if (listed[i]->eventId == EventId::DeepBottomExplorer) banner = static_cast<int>(i);
        ASSERT_GE(banner, 0) << "the veteran's adventure tab lists the explorer";
        TakeSent();
        TapListedBanner(banner);
    }
    void OpenBoard() {
        OpenHub();
        TapBanner();
        ASSERT_TRUE(RunUntil([this] { return BoardReady(); })) << Top();
        // The opening scrolls to the first chest waiting; the input comes back after it.
        RunFor(1800);
        ASSERT_TRUE(BoardReady());
    }
    void CloseRewards() {
        ASSERT_TRUE(RunUntil([this] { return Settled() && Top() == "s_popupReward"; })) << Top();
        RunFor(1500);
        Back();
        ASSERT_TRUE(RunUntil([this] { return BoardReady(); })) << Top();
    }
};

TEST_F(DeepBottomFlow, TheBoardOpensOnAFreshLoadAndClaimsOneChestThenTheRest) {
    OpenBoard();
    EXPECT_EQ(Sent("/daily-event/deep-bottom-explorer"), 1U) << "the events list loads afresh";
    MenuDeepBottomExplorer& board = *Board();
    // 75 coins: 10, 30 and 60 are open, 100 is a quarter and more on its way.
    ASSERT_EQ(board.Rows().size(), 8U);
    const auto& rows = board.Rows();
    EXPECT_FLOAT_EQ(rows[0]->Fill(), 1);
    EXPECT_FLOAT_EQ(rows[3]->Fill(), 0.375F);
    EXPECT_FLOAT_EQ(rows[4]->Fill(), 0);
    EXPECT_EQ(rows[1]->ChestSprite(), "DeepBottomExplorer_chest_1_GLOW");
    EXPECT_EQ(rows[1]->AnimState(), "ChestShake");
    EXPECT_EQ(rows[3]->ChestSprite(), "DeepBottomExplorer_chest_2_CLOSE");
    EXPECT_FALSE(rows[2]->UnlockShown());
    EXPECT_TRUE(rows[3]->UnlockShown());
    EXPECT_EQ(rows[3]->UnlockText(), "Reach 100 depth to open");
    EXPECT_EQ(board.User().PointsText(), "75");
    EXPECT_EQ(board.Friends().size(), 3U);
    EXPECT_TRUE(board.CollectAllShown()) << "three chests wait";
    EXPECT_NE(board.TimerText().find("Ends in"), std::string::npos);
    ReddotManager& badges = ReddotManager::Instance();
    badges.CheckReddot(ReddotName::DeepBottomExplorer);
    EXPECT_TRUE(badges.HaveReddot(ReddotName::DeepBottomExplorer)) << "seen, but chests wait";

    // One chest from its row.
    const float gems = Amount("CUR2");
    Tap("chestButton[1]");
    CloseRewards();
    EXPECT_EQ(Bodies(kClaim), (std::vector<std::string>{R"({"milestones":[30]})"}));
    EXPECT_FLOAT_EQ(Amount("CUR2"), gems + 60);
    EXPECT_EQ(rows[1]->ChestSprite(), "DeepBottomExplorer_chest_1_OPEN") << "redrawn";
    EXPECT_EQ(Handler::GetCanClaimMilestones(), (std::vector<int>{10, 60}));
    EXPECT_TRUE(board.CollectAllShown());

    // The other two in one request; then nothing is left to collect.
    Tap("collectAllButton");
    CloseRewards();
    EXPECT_EQ(Bodies(kClaim), (std::vector<std::string>{R"({"milestones":[10,60]})"}));
    EXPECT_FLOAT_EQ(Amount("CUR2"), gems + 60 + 20 + 120);
    EXPECT_FALSE(board.CollectAllShown());
    EXPECT_TRUE(Handler::GetCanClaimMilestones().empty());
    EXPECT_EQ(Handler::UserData()->milestoneClaimed, (std::vector<int>{30, 10, 60}));
    EXPECT_FALSE(badges.HaveReddot(ReddotName::DeepBottomExplorer)) << "seen and all claimed";
}

// The board tells its opener it is ready only once its markers stand on the ladder, the second
// time it opens as the first: the rows are drawn a frame after the opening, the markers placed a
// frame later, and the board shown a frame after that.
TEST_F(DeepBottomFlow, EachOpeningPlacesTheMarkersBeforeTheBoardIsReadyAndThenShowsIt) {
    // 75 coins on the ladder 10, 30, 60, 100, 150: the player a 0.375 of the way from 60 to 100;
    // the friends at 115 (from 100 to 150), 0 and 18 (from 10 to 30).
    struct Marker {
        std::size_t row;
        float fraction;
        bool player;
    };
    const Marker markers[] = {{3, 0.375F, true}, {4, 0.3F, false}, {0, 0, false}, {1, 0.4F, false}};
    OpenHub();
    for (const char* opening : {"first", "second"}) {
        SCOPED_TRACE(opening);
        // The banner pressed and let go, and every frame watched from there.
        const auto listed = EventsScene::Listed(EventsScene::kAdventure);
        std::size_t banner = 0;
        while (banner < listed.size() && listed[banner]->eventId != EventId::DeepBottomExplorer)
            ++banner;
        ASSERT_LT(banner, listed.size());
        Engine::Node& cell =
            Driver().FindVisible("itemTemplate/btnClick[" + std::to_string(banner) + "]");
        auto list = Client().Scenes().FindDeep("rootGridItems")->Get<Engine::ScrollView>();
        for (float y = 1; list && y >= -0.01F && !Client().Ui().IsReachable(cell); y -= 0.05F) {
            list->SetVerticalNormalizedPosition(y);
            RunFor(50);
        }
        ASSERT_TRUE(Client().Ui().IsReachable(cell));
        TapNodeAndWatch(cell);
        // The moment the board says it is ready.
        ASSERT_TRUE(RunUntil([] {
            const MenuDeepBottomExplorer* board = Board();
            return board && board->IsAsyncComplete && Top() == board->SceneName();
        })) << Top();
        MenuDeepBottomExplorer& board = *Board();
        ASSERT_EQ(board.Friends().size(), 3U) << "the friends' markers are placed";
        for (const Marker& each : markers) {
            SCOPED_TRACE(each.row);
            const MilestoneView& row = *board.Rows()[each.row];
            const float track =
                row.GetNode()->FindDeep("progressFill")->Get<Engine::RectTransform>()->Size().y;
            ASSERT_GT(track, 0);
            int found = 0;
            for (const auto& child : row.MarkerContainer().Children()) {
                if (!child->ActiveSelf()) continue;
                const bool player = child.get() == board.User().GetNode();
                if (player != each.player) continue;
                ++found;
                EXPECT_NEAR(child->Get<Engine::RectTransform>()->AnchoredPosition().y,
                            -each.fraction * track, 0.01);
            }
            EXPECT_EQ(found, 1);
        }
        const auto* fade = board.Scroll().GetNode()->Get<Engine::CanvasGroup>().get();
        ASSERT_NE(fade, nullptr);
        EXPECT_LT(fade->alpha, 0.5F) << "the board fades in from here";
        RunFor(400);
        EXPECT_FLOAT_EQ(fade->alpha, 1) << "and is shown";
        RunFor(1800);
        Back();
        ASSERT_TRUE(RunUntil([this] { return Settled() && Top() == EventsScene::kScene; }))
            << Top();
        RunFor(300);
    }
}

TEST_F(DeepBottomFlow, ChestsThatCannotBeClaimedShowTheirRewardsAndARefusalChangesNothing) {
    OpenBoard();
    MenuDeepBottomExplorer& board = *Board();
    TakeSent();
    Tap("chestButton[3]");
    RunFor(300);
    EXPECT_TRUE(board.RewardInfo().GetNode()->ActiveSelf());
    EXPECT_EQ(board.RewardInfo().Text(), "Rewards of this chest");
    EXPECT_EQ(board.RewardInfo().ShownCells(), 2) << "gems and gold at depth 100";
    EXPECT_EQ(Bodies(kClaim).size(), 0U) << "a locked chest sends nothing";

    // The server refuses the claim: the common error box reloads the profile, and nothing is
    // gained or marked.
    const float gems = Amount("CUR2");
    Answer("/api/v{version}/game/daily-event/deep-bottom-explorer/claim-milestone", 400,
           R"({"errorMessage": "STRING_ALREADY_CLAIMED", "errorCode": 4013, "httpCode": 400})");
    Tap("chestButton[0]");
    ASSERT_TRUE(RunUntil([this] { return Settled() && Top() != "s_popupReward"; })) << Top();
    RunFor(1500);
    EXPECT_EQ(Bodies(kClaim).size(), 1U);
    EXPECT_NE(Top(), "s_popupReward");
    EXPECT_FLOAT_EQ(Amount("CUR2"), gems);
    EXPECT_EQ(board.Rows()[0]->ChestSprite(), "DeepBottomExplorer_chest_1_GLOW");
    EXPECT_EQ(Handler::GetCanClaimMilestones().size(), 3U);
}

// The events list loads the event afresh before the board: a refused load shows the server's
// message and leaves the hub as it was, with the start-up copy kept.
TEST_F(DeepBottomFlow, ARefusedLoadShowsWhyAndOpensNoBoard) {
    OpenHub();
    Answer("/api/v{version}/game/daily-event/deep-bottom-explorer", 401,
           R"({"errorMessage": "STRING_EVENT_ENDED", "errorCode": 4502, "httpCode": 401})");
    const auto before = [] { return Handler::UserData() ? Handler::UserData()->milestone : -1; };
    TapBanner();
    ASSERT_TRUE(RunUntil([] { return OverlayMessageBox::Instance().IsShowingBox(); })) << Top();
    EXPECT_EQ(OverlayMessageBox::Instance().LoadingCount(), 0) << "the loading cover is gone";
    Tap("confirmButton");
    ASSERT_TRUE(RunUntil([this] { return Settled() && Top() == EventsScene::kScene; })) << Top();
    RunFor(500);
    EXPECT_EQ(Board(), nullptr);
    EXPECT_EQ(Sent("/daily-event/deep-bottom-explorer"), 1U);
    EXPECT_EQ(before(), 75) << "the start-up copy stays";
}

// A load that took effect but whose answer lacks its own members holds no ladder to draw: the
// loading cover goes, the player hears of an error, the start-up copy stays and the events list
// takes taps again.
TEST_F(DeepBottomFlow, ALoadWithoutItsLadderSaysSoAndLeavesTheHubUsable) {
    OpenHub();
    Server().Faults().Fail(
        Sandbox::ExpandVersion("/api/v{version}/game/daily-event/deep-bottom-explorer"),
        Sandbox::FaultMode::Missing);
    TapBanner();
    ASSERT_TRUE(RunUntil([this] { return Settled() && Top() == EventsScene::kScene; }, 5000))
        << Top() << " loading " << OverlayMessageBox::Instance().LoadingCount();
    EXPECT_EQ(OverlayMessageBox::Instance().LoadingCount(), 0) << "the loading cover is gone";
    EXPECT_EQ(ToastMessageController::Instance().Text(), "Something went wrong. Please try again.");
    EXPECT_EQ(Sent("/daily-event/deep-bottom-explorer"), 1U);
    ASSERT_TRUE(Handler::UserData());
    EXPECT_EQ(Handler::UserData()->milestone, 75) << "the start-up copy stays";
    EXPECT_EQ(Handler::UserData()->milestones.size(), 8U);
    RunFor(2500);
    // The list answers again: the next tap opens the board on a sound load.
    TapBanner();
    ASSERT_TRUE(RunUntil([this] { return BoardReady(); })) << Top();
    EXPECT_EQ(Board()->Rows().size(), 8U);
}

// A claim or an exchange that took effect but whose answer lacks its own members: the player
// hears of an error, no empty reward popup opens, the board is fetched again so that it stands
// as the server holds it, and the screen takes taps again.
TEST_F(DeepBottomFlow, AClaimOrExchangeWithoutItsAnswerFetchesTheBoardAgain) {
    const auto spoil = [this](std::string_view path) {
        Server().Faults().Fail(
            Sandbox::ExpandVersion("/api/v{version}/game/daily-event" + std::string(path)),
            Sandbox::FaultMode::Missing);
        TakeSent();
    };
    const auto settlesOn = [this](std::string_view screen) {
        RunFor(2500);
        EXPECT_TRUE(RunUntil([&] {
            const Controller* shown = Screens().Find(screen);
            return Settled() && Top() == screen && shown && shown->ActivingEvent();
        })) << Top();
        EXPECT_EQ(OverlayMessageBox::Instance().LoadingCount(), 0);
        EXPECT_EQ(Sent("/daily-event/deep-bottom-explorer"), 1U) << "the board is fetched again";
    };
    const auto toast = [] {
        try {
            return ToastMessageController::Instance().Text();
        } catch (const std::exception&) {
            return std::string("no toast");
        }
    };
    OpenBoard();

    // The chest of 30 depth.
    spoil(kClaim);
    Tap("chestButton[1]");
    EXPECT_EQ(toast(), "Something went wrong. Please try again.");
    settlesOn(MenuDeepBottomExplorer::kScene);
    EXPECT_EQ(Board()->Rows()[1]->ChestSprite(), "DeepBottomExplorer_chest_1_OPEN");
    EXPECT_EQ(Handler::GetCanClaimMilestones(), (std::vector<int>{10, 60}));

    // Three of the first offer.
    Tap("exchangeButton");
    ASSERT_TRUE(RunUntil([this] { return Settled() && Top() == MenuDBEItemExchange::kScene; }));
    Tap("exchangeButton[0]");
    ASSERT_TRUE(
        RunUntil([this] { return Settled() && Top() == PopupDBEItemExchangeNotice::kScene; }));
    Tap("addButton");
    Tap("addButton");
    Tap("content/exchangeButton");
    ASSERT_TRUE(RunUntil([] { return OverlayPopup::Instance().IsShowing(); }));
    spoil(kExchange);
    TapNode(*OverlayPopup::Instance().Panel().GetNode()->FindDeep("confirmButton"));
    EXPECT_EQ(toast(), "Something went wrong. Please try again.");
    settlesOn(MenuDBEItemExchange::kScene);
    auto& shop = *Screen<MenuDBEItemExchange>(MenuDBEItemExchange::kScene);
    EXPECT_EQ(shop.Rows()[0]->LimitText(), "Limit: 7");
    EXPECT_EQ(Handler::UserData()->itemsExchanged.Get("DBE_1", 0), 3);
}

// A daily quest chest pays explorer coins while the event runs; once the quests are posted the
// explorer's ladder is fetched again and stands ten deeper.
TEST_F(DeepBottomFlow, ADailyChestPaysCoinsAndTheLadderIsFetchedAgain) {
    UseSave("veteran");
    Start();
    ASSERT_TRUE(RunUntil([this] { return AtHome(); }));
    ASSERT_EQ(Handler::UserData()->milestone, 75);
    Sleep(500);
    Tap("questButton");
    ASSERT_TRUE(RunUntil([this] { return Settled() && Top() == "s_quest"; }));
    Sleep(500);
    TakeSent();
    Tap("rewardButtonPrefab[0]");
    ASSERT_TRUE(RunUntil([this] { return Settled() && Top() == "s_popupReward"; })) << Top();
    EXPECT_EQ(Sent("/daily-event/deep-bottom-explorer"), 0U) << "nothing is posted yet";
    Back();
    Sleep(2000);
    Tap("btnClose");
    ASSERT_TRUE(RunUntil([this] { return Settled() && Top() != "s_quest"; }));
    Sleep(1000);
    EXPECT_EQ(Sent("/daily-event/deep-bottom-explorer"), 1U);
    EXPECT_FLOAT_EQ(Amount(kCoin), 85);
    EXPECT_EQ(Handler::UserData()->milestone, 85);
}

TEST_F(DeepBottomFlow, AnExchangeOfThreeIsPaidInCoinsAndRedrawsTheShop) {
    OpenBoard();
    Tap("exchangeButton");
    ASSERT_TRUE(RunUntil([this] { return Settled() && Top() == MenuDBEItemExchange::kScene; }));
    EXPECT_FALSE(Shown(MenuDeepBottomExplorer::kScene)) << "the shop replaces the board";
    auto& shop = *Screen<MenuDBEItemExchange>(MenuDBEItemExchange::kScene);
    ASSERT_EQ(shop.Rows().size(), 6U);
    EXPECT_EQ(shop.CurrencyText(), "75");
    EXPECT_EQ(shop.Rows()[0]->LimitText(), "Limit: 10");
    EXPECT_EQ(shop.Rows()[0]->PriceText(), "<color=#9AE633>75</color>/5");
    EXPECT_TRUE(shop.Rows()[0]->ExchangeShown());

    Tap("exchangeButton[0]");
    ASSERT_TRUE(
        RunUntil([this] { return Settled() && Top() == PopupDBEItemExchangeNotice::kScene; }));
    auto& amount = *Screen<PopupDBEItemExchangeNotice>(PopupDBEItemExchangeNotice::kScene);
    EXPECT_EQ(amount.MaxAmount(), 10) << "75 coins buy 15, the limit is 10";
    Tap("addButton");
    Tap("addButton");
    EXPECT_EQ(amount.Amount(), 3);
    EXPECT_EQ(amount.UsedCurrencyText(), "15");
    TakeSent();
    Tap("content/exchangeButton");
    ASSERT_TRUE(RunUntil([] { return OverlayPopup::Instance().IsShowing(); }));
    const float gold = Amount("CUR1");
    TapNode(*OverlayPopup::Instance().Panel().GetNode()->FindDeep("confirmButton"));
    ASSERT_TRUE(RunUntil([this] { return Settled() && Top() == "s_popupReward"; })) << Top();
    EXPECT_EQ(Bodies(kExchange), (std::vector<std::string>{R"({"id":"DBE_1","amount":3})"}));
    EXPECT_FLOAT_EQ(Amount("CUR1"), gold + 150000);
    EXPECT_FLOAT_EQ(Amount(kCoin), 60);
    RunFor(1500);
    Back();
    ASSERT_TRUE(RunUntil([this] { return Settled() && Top() == MenuDBEItemExchange::kScene; }));
    EXPECT_EQ(shop.Rows()[0]->LimitText(), "Limit: 7");
    EXPECT_EQ(shop.CurrencyText(), "60");
    EXPECT_EQ(Handler::UserData()->itemsExchanged.Get("DBE_1", 0), 3);

    // Back goes to the board again, whose depth counts the coins spent too.
    Back();
    ASSERT_TRUE(RunUntil([this] { return BoardReady(); })) << Top();
}

TEST_F(DeepBottomFlow, AnOfferOutOfReachIsGreyAndOnlyToasts) {
    OpenBoard();
    Tap("exchangeButton");
    ASSERT_TRUE(RunUntil([this] { return Settled() && Top() == MenuDBEItemExchange::kScene; }));
    auto& shop = *Screen<MenuDBEItemExchange>(MenuDBEItemExchange::kScene);
    // Sold out on the client's copy although the coins would suffice.
    Handler::UserData()->itemsExchange[1]->timesExchange = 3;
    shop.Refresh();
    EXPECT_FALSE(shop.Rows()[1]->ExchangeShown());
    EXPECT_EQ(shop.Rows()[1]->PriceText(), "<color=#FF4736>75</color>/20");
    TakeSent();
    Tap("exchangeGreyButton[0]");
    RunFor(300);
    EXPECT_EQ(ToastMessageController::Instance().Text(), "You do not have enough items.");
    EXPECT_EQ(Top(), MenuDBEItemExchange::kScene);
    EXPECT_EQ(Bodies(kExchange).size(), 0U);
}

TEST_F(DeepBottomFlow, GetMoreLeadsToTheDailyQuestsAndTheBoardClosesWhenTheEventEnds) {
    OpenBoard();
    Tap("getMoreButton");
    ASSERT_TRUE(RunUntil([this] { return Settled() && Top() == PopupDBENavigator::kScene; }));
    EXPECT_NE(
        Screen<PopupDBENavigator>(PopupDBENavigator::kScene)->QuestTimerText().find("Ends in"),
        std::string::npos);
    Tap("dailyQuestChestButton");
    ASSERT_TRUE(RunUntil([this] { return Settled() && Top() == "s_quest"; })) << Top();
    EXPECT_FALSE(Shown(MenuDeepBottomExplorer::kScene));
    EXPECT_FALSE(Shown(EventsScene::kScene));
    Back();
    RunFor(500);

    // The event ends three seconds after the board opens: it closes on the next tick.
    ServerExplorer()["endTime"] = Server().Now() + 3000;
    Tap("eventsButton");
    ASSERT_TRUE(RunUntil([this] { return Settled() && Screen<EventsScene>(EventsScene::kScene); }));
    Tap("tabAdventure");
    RunFor(300);
    const auto listed = EventsScene::Listed(EventsScene::kAdventure);
    for (std::size_t i = 0; i < listed.size(); ++i)
        if (listed[i]->eventId == EventId::DeepBottomExplorer) TapListedBanner(static_cast<int>(i));
    ASSERT_TRUE(RunUntil([this] { return BoardReady(); })) << Top();
    ASSERT_TRUE(RunUntil([] { return !Shown(MenuDeepBottomExplorer::kScene); }, 5000))
        << "closed at the end";
}

}  // namespace
}  // namespace Velkar::Testing
