// What the game left running when it restarted: the new start goes on as a cold start would,
// and the work of the game before ends without a box, a write into the new player's save or a
// wait that holds the new game up.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

#include "app/game.h"
#include "app/platform_services.h"
#include "core/state/game_data.h"
#include "engine/scene/node.h"
#include "engine/task/loop.h"
#include "engine/time/clock.h"
#include "engine/ui/controls/scroll_view.h"
#include "engine/ui/core/rect_transform.h"
#include "engine/ui/core/ui_system.h"
#include "events/hub/events_scene.h"
#include "modes/deepbottom/deep_bottom_explorer_handler.h"
#include "net/time/time_manager.h"
#include "platform/services/store.h"
#include "records/core/user.h"
#include "records/events/battle_pass_config.h"
#include "records/events/event_save.h"
#include "records/summons/summon_save.h"
#include "sandbox/core/items.h"
#include "sandbox/core/json_util.h"
#include "sandbox/core/server.h"
#include "sandbox/core/state.h"
#include "screens/overlay/overlay_message_box.h"
#include "screens/overlay/tool_tip.h"
#include "services/connection/check_internet.h"
#include "services/maze/maze_run.h"
#include "services/tutorial/tutorial_manager.h"
#include "tests/support/analytics_log.h"
#include "tests/support/flow_fixture.h"
#include "tests/support/left_column.h"
#include "widgets/overlay/overlay_popup.h"

namespace Velkar::Testing {
namespace {

constexpr std::string_view kRefreshPath = "/api/v{version}/marketplace/game/refresh-time";
// The sample server's clock starts at 09:00 UTC, its day turns at 00:00 UTC: this puts it a
// minute before midnight.
constexpr std::int64_t kToJustBeforeMidnightMs = (14 * 60 + 59) * 60 * 1000;
constexpr std::string_view kOther = "other@drumvale.example";
constexpr std::string_view kProfilePath = "/api/v{version}/marketplace/custom/profile";
constexpr std::string_view kPassPath = "/api/marketplace/game/battle-pass";
constexpr std::string_view kPassTablesPath = "/api/v{version}/marketplace/game/battle-pass/config";
constexpr std::string_view kConfirmPath = "/api/v{version}/marketplace/game/iap/confirm";

class RestartLeftoversFlow : public FlowFixture {
protected:
    static bool AlertShown() {
        const CheckInternet* watchdog = CheckInternet::TryInstance();
        return watchdog != nullptr && watchdog->IsAlertShown();
    }
    double Now() { return Engine::Loop::Current().Time().RealTimeMs(); }
    // A further account on the sandbox, reached by a passcode mailed to `email`.
    std::string AddOtherAccount(std::string_view email = kOther) {
        auto& other = Server().GetState().CreateAccount("device " + std::string(email),
                                                        Server().StartingSave("fresh"));
        other.save["name"] = "Other";
        other.save["accountLogin"] = boost::json::object{
            {"drumvalePass", boost::json::object{{"email", std::string(email)}}}};
        return other.id;
    }
    std::string MailedPasscode(std::string_view email) {
        const auto& codes = Server().GetState().Global("passcodes");
        const auto* sent = codes.if_contains(email);
        return sent ? Sandbox::TextOf(sent->as_object(), "code") : std::string();
    }
    // Waits until a control of that name is on the screen, then taps it.
    void TapShown(std::string_view node) {
        const std::string name(node.substr(0, node.find('[')));
        ASSERT_TRUE(RunUntil([&] { return Tree().find(name) != std::string::npos; }, 20'000))
            << name << " never showed; top " << Top();
        RunFor(300);
        Tap(node);
    }
    void WaitShown(std::string_view scene) {
        ASSERT_TRUE(RunUntil([&] { return Shown(scene); }, 20'000))
            << scene << " never showed; top " << Top();
        RunFor(500);
    }
    // Waits until the tutorial raises the control of that name where a tap reaches it, and taps
    // it.
    void TapRaised(std::string_view name) {
        const auto raised = [this, name] {
            const TutorialManager* tutorial = TutorialManager::Instance();
            Engine::Node* control = tutorial ? tutorial->RaisedControl() : nullptr;
            return tutorial && tutorial->IsActive() && control && control->Name() == name &&
                   Client().Ui().IsReachable(*control) && Quiet();
        };
        ASSERT_TRUE(RunUntil(raised, 30'000)) << name << " was never raised; top " << Top();
        RunFor(300);
        Tap(name);
    }
    // At home a minute before the server's midnight, then until the day turns on the game's
    // clock.
    void ReachHomeAsTheDayTurns() {
        ASSERT_EQ(Control("time +" + std::to_string(kToJustBeforeMidnightMs)), "ok");
        Start();
        ASSERT_TRUE(RunUntil([this] { return AtHome(); }));
        ASSERT_TRUE(RunUntil(
            [] {
                const TimeManager& clock = TimeManager::Instance();
                return clock.GetTickUtcNow(false) >= clock.NextTimeReset();
            },
            120'000));
        Sleep(500);
    }
    // The line seems gone: the connection alert comes, and the player restarts from it.
    void RestartFromTheAlert() {
        ASSERT_EQ(Control("fault /api/marketplace/game/server/ping 500"), "ok");
        ASSERT_TRUE(RunUntil([] { return AlertShown(); }, CheckInternet::kPingSpacingMs + 500));
        Tap("restartButton");
        ASSERT_TRUE(RunUntil([this] { return Client().Scenes().IsLoaded("s_start"); }));
    }
    // From home to the other account: the profile's settings, the account switch and the
    // passcode that the other account's address receives.
    void SwitchToTheOtherAccount(std::string_view email = kOther) {
        Tap("avatarButton");
        ASSERT_TRUE(RunUntil([] { return Shown("s_profile"); }));
        Tap("settingButton");
        ASSERT_TRUE(RunUntil([] { return Shown("s_setting"); }));
        Tap("switchAccountButton");
        Sleep(500);
        Tap("yesButton0");
        ASSERT_TRUE(
            RunUntil([this] { return Tree().find("btnContinueDevice") != std::string::npos; }));
        Type("inputEmail", email);
        Tap("btnSendCode");
        Sleep(500);
        Type("inputPassCode", MailedPasscode(email));
        Tap("btnSubmit");
        ASSERT_TRUE(RunUntil([this] { return AtHome(); }));
    }
};

// The day turns while the player is at home; the new day's refresh asked for by the battle tab
// stalls, and the player restarts from the connection alert, then switches to another account.
// The stalled answer, written for the first account, comes only then. The restart started
// without waiting for it, and it changes nothing of the other account's save and shows nothing.
TEST_F(RestartLeftoversFlow, ADayRefreshTheRestartLeftBehindNeitherHoldsUpNorWritesTheNewGame) {
    UseSave("veteran");
    const std::string other = AddOtherAccount();
    ReachHomeAsTheDayTurns();
    const std::string first = Save().id;

    ASSERT_EQ(Control("fault " + std::string(kRefreshPath) + " hold"), "ok");
    TakeSent();
    const double asked = Now();
    Tap("tabMode");
    ASSERT_TRUE(RunUntil([this] { return Sent("/refresh-time") > 0; }, 5000));
    RestartFromTheAlert();
    Control("clear");
    ASSERT_TRUE(RunUntil([this] { return AtHome(); }, 30'000))
        << "the new start waited for the refresh of the game before";
    EXPECT_EQ(Save().id, first);
    SwitchToTheOtherAccount();
    ASSERT_EQ(Save().id, other);
    const User before = Save();
    const Engine::Ref<QuestData> quest = Save().quest;
    const Engine::Ref<StoreData> store = Save().store;
    TakeErrors();

    // The answer still reaches the game: it gives up on a request only after a minute.
    ASSERT_LT(Now() - asked, ServerManager::kRequestTimeOutSeconds * 1000.0 - 5000);
    EXPECT_EQ(Control("release " + std::string(kRefreshPath)), "ok 1");
    RunFor(3000);
    EXPECT_EQ(Save().id, other);
    EXPECT_TRUE(Save().quest == quest) << "the first account's quests replaced the other's";
    EXPECT_TRUE(Save().store == store) << "the first account's store replaced the other's";
    EXPECT_TRUE(Save().progress == before.progress);
    EXPECT_TRUE(Save().pvp == before.pvp);
    EXPECT_FALSE(OverlayMessageBox::Instance().IsShowingBox()) << "a box came over home";
    EXPECT_TRUE(AtHome()) << "home is covered or held";
    const auto errors = TakeErrors();
    EXPECT_TRUE(errors.empty()) << errors.front();
}

// The player buys the smallest gem pack, and the server's answer to the payment stalls; the
// player restarts from the connection alert and switches to another account before it comes.
// The payment was the first account's: the server granted it there and the store forgets it,
// while the other account's gems stay as they were and no reward of it shows over its home.
TEST_F(RestartLeftoversFlow, APaymentAnsweredAfterTheRestartIsTheBuyersAloneAndLeavesTheStore) {
    UseSave("veteran");
    const std::string other = AddOtherAccount();
    Start();
    ASSERT_TRUE(RunUntil([this] { return AtHome(); }));
    Sleep(500);
    const std::string first = Save().id;
    const double paidBefore = Sandbox::ItemAmount(*Server().GetState().FindById(first), "HG");

    ASSERT_EQ(Control("fault " + std::string(kConfirmPath) + " hold"), "ok");
    ScrollLeftColumnTo(Driver(), Client(), "iapShopButton");
    Tap("iapShopButton");
    WaitShown("s_iap");
    RunFor(1000);
    TapShown("btnDiamondDeal");
    WaitShown("s_popupShopDiamond");
    TapShown("btnBundle[0]");
    WaitShown("s_popupBundleInfo");
    TapShown("btnPurchase");
    WaitShown("s_popupTestPurchase");
    TakeSent();
    const double paid = Now();
    TapShown("btnBuy");
    ASSERT_TRUE(RunUntil([this] { return Sent("/iap/confirm") > 0; }, 5000));
    const double granted = Sandbox::ItemAmount(*Server().GetState().FindById(first), "HG");
    ASSERT_GT(granted, paidBefore) << "the server granted the pack as it was asked";
    RestartFromTheAlert();
    Control("clear");
    ASSERT_TRUE(RunUntil([this] { return AtHome(); }, 30'000))
        << "the purchase's cover or its wait held the new start up";
    SwitchToTheOtherAccount();
    ASSERT_EQ(Save().id, other);
    const float gems = Amount("HG");
    TakeErrors();

    ASSERT_LT(Now() - paid, ServerManager::kRequestTimeOutSeconds * 1000.0 - 5000);
    EXPECT_EQ(Control("release " + std::string(kConfirmPath)), "ok 1");
    RunFor(3000);
    EXPECT_FLOAT_EQ(Amount("HG"), gems) << "the first account's pack reached the other's save";
    EXPECT_NE(Top(), "s_popupReward") << "the first account's pack is shown over the other's home";
    EXPECT_FALSE(OverlayMessageBox::Instance().IsShowingBox());
    EXPECT_TRUE(AtHome()) << "home is covered or held";
    auto& store = dynamic_cast<Platform::SandboxStore&>(*Client().Services().store);
    EXPECT_TRUE(store.UnfinishedPurchases().empty()) << "the store still holds the granted payment";
    EXPECT_EQ(Sandbox::ItemAmount(*Server().GetState().FindById(first), "HG"), granted)
        << "granted once";
    const auto errors = TakeErrors();
    EXPECT_TRUE(errors.empty()) << errors.front();
}

// The new day's refresh is refused, so the game reads the player's whole record again behind
// its cover, and that answer stalls; the player restarts from the connection alert and switches
// to another account before it comes. The record was the first account's: the other account's
// save keeps its own gems and name, and the cover went with the restart.
TEST_F(RestartLeftoversFlow, ARecordReadAgainAfterARefusalLeavesTheNextAccountsSaveAlone) {
    UseSave("veteran");
    const std::string other = AddOtherAccount();
    ReachHomeAsTheDayTurns();
    ASSERT_EQ(Control("fault " + std::string(kRefreshPath) + " 500"), "ok");
    ASSERT_EQ(Control("fault " + std::string(kProfilePath) + " hold"), "ok");
    TakeSent();
    const double asked = Now();
    Tap("tabMode");
    // A refusal the error table names is told in a box first; the reading follows it.
    ASSERT_TRUE(RunUntil(
        [this] {
            if (OverlayMessageBox::Instance().IsShowingBox()) Tap("confirmButton");
            return Sent("/custom/profile") > 0;
        },
        10'000));
    RestartFromTheAlert();
    Control("clear");
    ASSERT_TRUE(RunUntil([this] { return AtHome(); }, 30'000))
        << "the reading's cover held the new start up";
    SwitchToTheOtherAccount();
    ASSERT_EQ(Save().id, other);
    const float gems = Amount("HG");
    const std::string name = Save().name;
    TakeErrors();

    ASSERT_LT(Now() - asked, ServerManager::kRequestTimeOutSeconds * 1000.0 - 5000);
    EXPECT_EQ(Control("release " + std::string(kProfilePath)), "ok 1");
    RunFor(3000);
    EXPECT_EQ(Save().id, other);
    EXPECT_EQ(Save().name, name) << "the first account's record reached the other's save";
    EXPECT_FLOAT_EQ(Amount("HG"), gems);
    EXPECT_FALSE(OverlayMessageBox::Instance().IsShowingBox()) << "a box came over home";
    EXPECT_TRUE(AtHome()) << "home is covered or held";
    const auto errors = TakeErrors();
    EXPECT_TRUE(errors.empty()) << errors.front();
}

// Folding the home's left column asks the server for the battle pass, and the answer stalls; the
// player restarts from the connection alert and switches to another account before it comes.
// The pass was the first account's: the other account's save keeps its own.
TEST_F(RestartLeftoversFlow, ABattlePassAskedForBeforeTheRestartLeavesTheNextAccountsPassAlone) {
    UseSave("veteran");
    const std::string other = AddOtherAccount();
    Start();
    ASSERT_TRUE(RunUntil([this] { return AtHome(); }));
    Sleep(1000);
    ASSERT_EQ(Control("fault " + std::string(kPassPath) + " hold"), "ok");
    TakeSent();
    const double asked = Now();
    Tap("minimizeLeftButton");
    ASSERT_TRUE(RunUntil([this] { return Sent("/battle-pass") > 0; }, 5000));
    RestartFromTheAlert();
    Control("clear");
    ASSERT_TRUE(RunUntil([this] { return AtHome(); }, 30'000));
    SwitchToTheOtherAccount();
    ASSERT_EQ(Save().id, other);
    const Engine::Ref<BattlePassReponse> pass = Save().battlePass;
    TakeErrors();

    ASSERT_LT(Now() - asked, ServerManager::kRequestTimeOutSeconds * 1000.0 - 5000);
    EXPECT_EQ(Control("release " + std::string(kPassPath)), "ok 1");
    RunFor(3000);
    EXPECT_TRUE(Save().battlePass == pass) << "the first account's pass replaced the other's";
    EXPECT_TRUE(AtHome());
    const auto errors = TakeErrors();
    EXPECT_TRUE(errors.empty()) << errors.front();
}

// The new day's refresh reads the maze run last but one, and that answer stalls; the player
// restarts from the connection alert and switches to another account before it comes. The maze
// run was the first account's: the maze the other account reads stays its own.
TEST_F(RestartLeftoversFlow, AMazeRunReadByARefreshTheRestartLeftLeavesTheNextAccountsMazeAlone) {
    constexpr std::string_view kMazePath = "/api/v{version}/marketplace/game/maze";
    UseSave("veteran");
    const std::string other = AddOtherAccount();
    ReachHomeAsTheDayTurns();
    ASSERT_EQ(Control("fault " + std::string(kMazePath) + " hold"), "ok");
    TakeSent();
    const double asked = Now();
    Tap("tabMode");
    ASSERT_TRUE(RunUntil([this] { return Sent("/game/maze") > 0; }, 10'000));
    RestartFromTheAlert();
    Control("clear");
    ASSERT_TRUE(RunUntil([this] { return AtHome(); }, 30'000));
    SwitchToTheOtherAccount();
    ASSERT_EQ(Save().id, other);
    const AcanmazeData* maze = MazeRun::Get();
    TakeErrors();

    ASSERT_LT(Now() - asked, ServerManager::kRequestTimeOutSeconds * 1000.0 - 5000);
    EXPECT_EQ(Control("release " + std::string(kMazePath)), "ok 1");
    RunFor(3000);
    EXPECT_EQ(MazeRun::Get(), maze) << "the first account's maze run replaced the other's";
    EXPECT_TRUE(AtHome());
    const auto errors = TakeErrors();
    EXPECT_TRUE(errors.empty()) << errors.front();
}

// The new day's refresh reads the seven-day event last, and that answer stalls; the player
// restarts from the connection alert and switches to another account before it comes. The
// event was the first account's: the other account's save keeps its own.
TEST_F(RestartLeftoversFlow, ASevenDayEventReadByARefreshTheRestartLeftLeavesTheNextAccountAlone) {
    constexpr std::string_view kSevenDaysPath =
        "/api/v{version}/marketplace/game/personal-event/seven-days";
    UseSave("veteran");
    const std::string other = AddOtherAccount();
    ReachHomeAsTheDayTurns();
    ASSERT_EQ(Control("fault " + std::string(kSevenDaysPath) + " hold"), "ok");
    TakeSent();
    const double asked = Now();
    Tap("tabMode");
    ASSERT_TRUE(RunUntil([this] { return Sent("/seven-days") > 0; }, 10'000));
    RestartFromTheAlert();
    Control("clear");
    ASSERT_TRUE(RunUntil([this] { return AtHome(); }, 30'000));
    SwitchToTheOtherAccount();
    ASSERT_EQ(Save().id, other);
    const Engine::Ref<SevenDaysEventData> event = Save().sevenDays;
    TakeErrors();

    ASSERT_LT(Now() - asked, ServerManager::kRequestTimeOutSeconds * 1000.0 - 5000);
    EXPECT_EQ(Control("release " + std::string(kSevenDaysPath)), "ok 1");
    RunFor(3000);
    EXPECT_TRUE(Save().sevenDays == event) << "the first account's event replaced the other's";
    EXPECT_TRUE(AtHome());
    const auto errors = TakeErrors();
    EXPECT_TRUE(errors.empty()) << errors.front();
}

// The loading screen asks for the battle pass's tables once more and goes home without waiting
// for them; that answer stalls, and the player restarts from the connection alert. The new game
// reads the tables anew on its way home, and the old answer, when it comes, leaves them as the
// new game read them.
TEST_F(RestartLeftoversFlow, BattlePassTablesTheLoadingAskedForLeaveTheNewGamesAlone) {
    UseSave("veteran");
    // The start screen's own reading is let through; the loading screen's stalls.
    ASSERT_EQ(Control("fault " + std::string(kPassTablesPath) + " hold 2"), "ok");
    Start();
    ASSERT_TRUE(RunUntil(
        [this] { return Control("release " + std::string(kPassTablesPath)) == "ok 1"; }, 30'000));
    TakeSent();
    ASSERT_TRUE(RunUntil([this] { return Sent("/battle-pass/config") > 0; }, 30'000));
    const double asked = Now();
    ASSERT_TRUE(RunUntil([this] { return AtHome(); }, 30'000))
        << "the loading waited for the tables";
    Sleep(1000);
    RestartFromTheAlert();
    Control("clear");
    ASSERT_TRUE(RunUntil([this] { return AtHome(); }, 30'000));
    const Engine::Ref<RootBattlePass> tables = ServerManager::Instance().rootBattlePass;
    ASSERT_TRUE(tables);
    TakeErrors();

    ASSERT_LT(Now() - asked, ServerManager::kRequestTimeOutSeconds * 1000.0 - 5000);
    EXPECT_EQ(Control("release " + std::string(kPassTablesPath)), "ok 1");
    RunFor(3000);
    EXPECT_TRUE(ServerManager::Instance().rootBattlePass == tables)
        << "the old game's tables replaced the new game's";
    EXPECT_TRUE(AtHome());
    const auto errors = TakeErrors();
    EXPECT_TRUE(errors.empty()) << errors.front();
}

// An event of the adventure tab that reads its data from the server when it opens, and what
// of the game that reading fills, read so that a later write shows as another object.
struct AdventureReading {
    std::string_view name;
    EventId event;
    std::string_view path;
    std::function<const void*()> held;
};

const AdventureReading kAdventureReadings[] = {
    {"CollectHeroes", EventId::CollectHeroes,
     "/api/v{version}/marketplace/game/personal-event/collect-heroes",
     [] {
         return static_cast<const void*>(
             ServerManager::Instance().SaveData->collectHeroes.TryGet());
     }},
    {"DeepBottomExplorer", EventId::DeepBottomExplorer,
     "/api/v{version}/game/daily-event/deep-bottom-explorer",
     [] { return static_cast<const void*>(DeepBottomExplorerHandler::UserData().TryGet()); }},
};

class AdventureReadingOvertaken : public RestartLeftoversFlow,
                                  public ::testing::WithParamInterface<AdventureReading> {};

// The player opens the event from the events' adventure tab, and the event's reading stalls; the
// player restarts from the connection alert and switches to another account before it comes.
// The event was the first account's: what the other account's game holds of it stays its own.
TEST_P(AdventureReadingOvertaken, LeavesTheNextAccountsEventAlone) {
    const AdventureReading& reading = GetParam();
    UseSave("veteran");
    const std::string other = AddOtherAccount();
    Start();
    ASSERT_TRUE(RunUntil([this] { return AtHome(); }));
    Sleep(500);
    Tap("eventsButton");
    WaitShown(EventsScene::kScene);
    Tap("tabAdventure");
    RunFor(300);
    const auto listed = EventsScene::Listed(EventsScene::kAdventure);
    const auto found = std::find_if(listed.begin(), listed.end(),
                                    [&](const auto& row) { return row->eventId == reading.event; });
    ASSERT_NE(found, listed.end()) << "the adventure tab lists no " << reading.name;
    const std::string banner =
        "itemTemplate/btnClick[" + std::to_string(std::distance(listed.begin(), found)) + "]";
    Engine::Node& cell = Driver().FindVisible(banner);
    const auto scroll = Client().Scenes().FindDeep("rootGridItems")->Get<Engine::ScrollView>();
    for (float y = 1; y >= -0.01F && !Client().Ui().IsReachable(cell); y -= 0.05F) {
        scroll->SetVerticalNormalizedPosition(y);
        RunFor(50);
    }
    ASSERT_EQ(Control("fault " + std::string(reading.path) + " hold"), "ok");
    TakeSent();
    const double asked = Now();
    Tap(banner);
    ASSERT_TRUE(
        RunUntil([&] { return Sent(reading.path.substr(reading.path.rfind('/'))) > 0; }, 5000));
    RestartFromTheAlert();
    Control("clear");
    ASSERT_TRUE(RunUntil([this] { return AtHome(); }, 30'000));
    SwitchToTheOtherAccount();
    ASSERT_EQ(Save().id, other);
    const void* before = reading.held();
    TakeErrors();

    ASSERT_LT(Now() - asked, ServerManager::kRequestTimeOutSeconds * 1000.0 - 5000);
    EXPECT_EQ(Control("release " + std::string(reading.path)), "ok 1");
    RunFor(3000);
    EXPECT_EQ(reading.held(), before) << "the first account's event replaced the other's";
    EXPECT_TRUE(AtHome());
    const auto errors = TakeErrors();
    EXPECT_TRUE(errors.empty()) << errors.front();
}

INSTANTIATE_TEST_SUITE_P(Events, AdventureReadingOvertaken, ::testing::ValuesIn(kAdventureReadings),
                         [](const auto& info) { return std::string(info.param.name); });

// The week of the empowered summons ends while the player is at home; the summon hall asks the
// server for the summons anew, and that answer stalls. The player restarts from the connection
// alert and switches to another account before it comes. The summons were the first account's:
// the other account's save keeps its own.
TEST_F(RestartLeftoversFlow, SummonsReadAgainAtTheWeeksEndLeaveTheNextAccountsSummonsAlone) {
    constexpr std::string_view kSummonsPath = "/api/v{version}/marketplace/game/gacha/summon-data";
    UseSave("veteran");
    const std::string other = AddOtherAccount();
    // The veteran's empowered week ends as its day does.
    ReachHomeAsTheDayTurns();
    ASSERT_EQ(Control("fault " + std::string(kSummonsPath) + " hold"), "ok");
    TakeSent();
    const double asked = Now();
    Tap("tabBase");
    Tap("btnGacha");
    ASSERT_TRUE(RunUntil([this] { return Sent("/gacha/summon-data") > 0; }, 10'000))
        << "the hall did not ask for the new week's summons";
    RestartFromTheAlert();
    Control("clear");
    ASSERT_TRUE(RunUntil([this] { return AtHome(); }, 30'000));
    SwitchToTheOtherAccount();
    ASSERT_EQ(Save().id, other);
    const Engine::Ref<GachaData> summons = Save().gacha;
    TakeErrors();

    ASSERT_LT(Now() - asked, ServerManager::kRequestTimeOutSeconds * 1000.0 - 5000);
    EXPECT_EQ(Control("release " + std::string(kSummonsPath)), "ok 1");
    RunFor(3000);
    EXPECT_TRUE(Save().gacha == summons) << "the first account's summons replaced the other's";
    EXPECT_TRUE(AtHome());
    const auto errors = TakeErrors();
    EXPECT_TRUE(errors.empty()) << errors.front();
}

// The new day's refresh comes back unreadable, and the game offers to try again; before the
// player answers, the connection alert comes and the player restarts from it. The offer belonged
// to the game before: the new game shows none, and nothing of the old request is sent again.
TEST_F(RestartLeftoversFlow, AnOfferToTryAgainThatARestartOvertookEndsWithItsSession) {
    UseSave("veteran");
    ReachHomeAsTheDayTurns();
    Answer(kRefreshPath, 200, "");
    Tap("tabMode");
    ASSERT_TRUE(RunUntil([] { return OverlayMessageBox::Instance().IsShowingBox(); }, 10'000));
    RestartFromTheAlert();
    Control("clear");
    const bool home = RunUntil([this] { return AtHome(); }, 30'000);
    const bool boxShown = OverlayMessageBox::Instance().IsShowingBox();
    EXPECT_TRUE(home);
    EXPECT_FALSE(boxShown) << "the old game's offer is shown over the new one";
    TakeSent();
    if (boxShown) Tap("confirmButton");
    RunFor(3000);
    EXPECT_EQ(Sent("/refresh-time"), 0u) << "the old game's request went again";
    EXPECT_TRUE(AtHome());
    const auto errors = TakeErrors();
    EXPECT_TRUE(errors.empty()) << errors.front();
}

// A new player in the summon hall's lesson summons as the guide asks; while the reveal's box
// drops, the line goes, and the player restarts from the connection alert. The quests' counts
// wait for the server in vain, so the reveal's cards come up while the game tears down. The
// lesson of the game before ends with it: none of its steps shows meanwhile, none is logged, and
// nothing it left fails. The server keeps the lesson after its first step, so the new game's
// guide raises the base tab over the new home, the player's tap reaches it, and the lesson leads
// on to the summon hall's button and its summon.
TEST_F(RestartLeftoversFlow, ASummonLessonTheRestartOvertookStartsAgainFromItsSavedStep) {
    constexpr std::string_view kDailyQuestsPath =
        "/api/v{version}/marketplace/game/quest/sync-daily-quest";
    UseSave("fresh");
    Start();
    ASSERT_TRUE(RunUntil([] { return GameData::TrySave() != nullptr; }));
    // The fifth stage won, which opens the summon hall; the result showed the lesson's first
    // step and saved it.
    for (auto* account : Server().GetState().Accounts()) {
        account->save["lb"].as_object()["currentAreaStage"] = 1005;
        boost::json::array parts;
        parts.push_back(boost::json::object{{"feature", "intro"}, {"part", 8}});
        parts.push_back(boost::json::object{{"feature", "gacha"}, {"part", 1}});
        account->save["tutorial"] = std::move(parts);
    }
    Restart();
    TapRaised("tabBase");
    TapRaised("btnGacha");
    // The line goes half a ping after the summon is asked for: the alert comes while the box
    // drops.
    TakeSent();
    ASSERT_TRUE(RunUntil([this] { return Sent("/server/ping") > 0; }, 10'000));
    RunFor(CheckInternet::kPingSpacingMs / 2);
    TapRaised("btnSummon1");
    ASSERT_EQ(Control("fault /api/marketplace/game/server/ping 500"), "ok");
    ASSERT_EQ(Control("fault " + std::string(kDailyQuestsPath) + " hold"), "ok");
    ASSERT_TRUE(RunUntil([] { return AlertShown(); }, CheckInternet::kPingSpacingMs + 500));
    const auto cards = Client().Scenes().FindDeep("cardArea");
    ASSERT_TRUE(cards && !cards->ActiveInHierarchy()) << "the box has dropped already";
    const std::size_t logged = LoggedAnalytics(Client(), "custom_tutorial").size();
    TakeSent();
    Tap("restartButton");
    ASSERT_TRUE(RunUntil([this] { return Client().Scenes().IsLoaded("s_start"); }));
    ASSERT_GT(Sent("/sync-daily-quest"), 0u) << "the restart sent the quests' counts";
    const auto rows = LoggedAnalytics(Client(), "custom_tutorial");
    for (std::size_t i = logged; i < rows.size(); ++i) {
        for (const auto& [key, step] : rows[i])
            ADD_FAILURE() << "the old game's lesson went on while it tore down: " << key << " "
                          << step;
    }
    Control("clear");
    Control("release " + std::string(kDailyQuestsPath));

    ASSERT_TRUE(RunUntil([this] { return AtHome(); }, 30'000)) << "top " << Top();
    TapRaised("tabBase");
    TapRaised("btnGacha");
    TapRaised("btnSummon1");
    ASSERT_TRUE(RunUntil([] { return Shown("s_gacha_cinematic"); })) << "top " << Top();
    const auto errors = TakeErrors();
    EXPECT_TRUE(errors.empty()) << errors.front();
}

// Overlays that sit above every screen, outside the screen stack, and live through the restart:
// what the game before showed in them goes with its screens. The veteran taps from home to each,
// the line drops so the alert shows over it, and the player restarts. The new home draws none of
// them, and a tap where the old one's buttons were asks nothing of the game before: no request
// of it goes, and nothing is logged.
TEST_F(RestartLeftoversFlow, AnOverlayOfTheGameBeforeGoesWithItsScreens) {
    struct Leftover {
        std::string_view name;
        // Taps from home until the overlay shows; answers the points its controls take.
        std::function<std::vector<glm::vec2>()> open;
        std::function<bool()> drawn;
        // A request the old overlay's controls would send.
        std::string_view request;
    };
    const auto pointOf = [this](const Engine::Node& node) {
        return Client().Ui().ScreenPointOf(*node.Get<Engine::RectTransform>());
    };
    const std::vector<Leftover> overlays{
        {"the confirmation over the items a choice chest gives",
         [this, &pointOf] {
             Tap("inventoryButton");
             WaitShown("s_inventory");
             const std::string cell = "item_CHEST_CHOICE_GEAR/cellButton";
             Engine::Node& found = Driver().FindVisible(cell);
             auto scroll = Client().Scenes().FindDeep("scroll")->Get<Engine::ScrollView>();
             for (float y = 1; y >= -0.01f && !Client().Ui().IsReachable(found); y -= 0.05f) {
                 scroll->SetVerticalNormalizedPosition(y);
                 RunFor(50);
             }
             Tap(cell);
             WaitShown("s_popupUsingChoiceReward");
             Tap("chooseBtn[0]");
             std::vector<glm::vec2> points;
             if (!RunUntil([] { return OverlayPopup::Instance().IsShowing(); })) return points;
             RunFor(300);
             WarningPanelWithScroll& panel = OverlayPopup::Instance().PanelWithScroll();
             points.push_back(pointOf(*panel.GetNode()->FindDeep("confirmButton")));
             for (const auto& cell : panel.Cells())
                 if (cell->GetNode()->ActiveInHierarchy())
                     points.push_back(pointOf(*cell->GetNode()->FindDeep("button")));
             return points;
         },
         [] {
             const OverlayPopup* overlay = OverlayPopup::TryInstance();
             return overlay && overlay->IsShowing();
         },
         "/item/consume"},
        {"the tooltip of the top bar's experience",
         [this, &pointOf] {
             Tap("expBarTouchZone");
             std::vector<glm::vec2> points;
             if (!RunUntil([] { return ToolTipController::Instance().IsShowing(); })) return points;
             RunFor(300);
             points.push_back(pointOf(*Client().Scenes().FindDeep("toolTipPanel")));
             return points;
         },
         [] {
             const ToolTipController* tooltip = ToolTipController::TryInstance();
             return tooltip && tooltip->IsShowing();
         },
         ""},
    };
    ReachHome();
    PutAwayGreetingOffer(Driver());
    for (const Leftover& overlay : overlays) {
        SCOPED_TRACE(overlay.name);
        const std::vector<glm::vec2> points = overlay.open();
        ASSERT_FALSE(points.empty()) << "it never showed; top " << Top();
        ASSERT_TRUE(overlay.drawn());
        RestartFromTheAlert();
        Control("clear");
        TakeSent();
        // The player taps on at once, over the start screen, and again over the new home.
        const auto tapThePoints = [&] {
            for (const glm::vec2 point : points) {
                Client().PointerDown(point);
                RunFor(50);
                Client().PointerUp(point);
                RunFor(300);
            }
        };
        tapThePoints();
        ASSERT_TRUE(RunUntil([this] { return AtHome(); }, 30'000)) << "top " << Top();
        Sleep(500);
        EXPECT_FALSE(overlay.drawn()) << "the game before's overlay is drawn over the new home";
        EXPECT_TRUE(AtHome());
        tapThePoints();
        RunFor(500);
        if (!overlay.request.empty())
            EXPECT_EQ(Sent(overlay.request), 0u) << "the game before's overlay sent its request";
        const auto errors = TakeErrors();
        EXPECT_TRUE(errors.empty()) << errors.front();
        // What the taps opened in the new game closes; home is whole under it.
        for (int i = 0; i < 3 && !AtHome(); ++i) {
            Back();
            RunFor(800);
        }
        ASSERT_TRUE(AtHome()) << "top " << Top();
        PutAwayGreetingOffer(Driver());
    }
}

}  // namespace
}  // namespace Velkar::Testing
