// The immortal island played by taps against the sandbox: the board opened from the events, a
// covered tile before the floor begins, the begin, a cell paid with a key, the gate with its
// question and the climb to the next floor with the selection carried, a refused opening, the
// reward choice cancelled, a stone exchange, and answers that lost their members after the server
// acted.

#include <gtest/gtest.h>

#include <boost/json.hpp>

#include "app/game.h"
#include "events/hub/events_scene.h"
#include "modes/common/reward_strips.h"
#include "modes/island/island_exchange_scene.h"
#include "modes/island/island_main_scene.h"
#include "modes/island/island_manager.h"
#include "modes/island/island_select_items.h"
#include "records/events/event_save.h"
#include "sandbox/core/items.h"
#include "sandbox/core/server.h"
#include "sandbox/core/state.h"
#include "screens/manager/scene_manager.h"
#include "screens/overlay/overlay_message_box.h"
#include "screens/overlay/toast_message.h"
#include "services/reddot/reddot_manager.h"
#include "tests/modes/mode_flow.h"

namespace Velkar::Testing {
namespace {

namespace json = boost::json;

using Face = ImmortalIslandTile::Face;

// Plays the immortal island by taps and checks each step in up to three places: the faces of the
// tiles, the client's record and the sandbox server's own state. OpenBoard picks the save, starts
// the game and taps the island's banner; Begin then starts the floor, and only after that do tiles
// open. The helpers wait for the board to be idle, since it stays busy while its tiles move or a
// request runs. Two derived fixtures reuse these steps for faults at log-in and for answers that
// lost their members.
class IslandFlow : public ModeFlow {
protected:
    // Needs the board to have been opened, since the pointer is dereferenced unchecked.
    static ImmortalIslandMainScene& Board() {
        return *Screen<ImmortalIslandMainScene>(ImmortalIslandMainScene::kScene);
    }
    // Read this anew for each check. The manager's record can be replaced as a whole, as
    // SetForTest does, and a reference kept from before would not follow.
    static const ImmortalIslandData& Record() { return *ImmortalIslandManager::Instance().Data(); }
    json::object& SandboxIsland() {
        return Server().GetState().FindById(Save().id)->Feature("immortalIsland");
    }
    // The cells the sandbox laid out for the floor: the first ordinary one and the first gate.
    int CellOf(bool gate) {
        // Reads the server's own layout, so a test knows before opening it whether a cell hides a
        // gate.
        const json::array& layout = SandboxIsland()["layout"].as_array();
        for (std::size_t i = 0; i < layout.size(); ++i) {
            // Rows 0 to 2 of the sample prize table are the selection slots.
            const bool special = layout[i].as_int64() < 3;
            // One comparison serves both searches. With a layout of 5, 1, 7 the first ordinary
            // cell is index 0 and the first gate is index 1.
            if (special == gate) return static_cast<int>(i);
        }
        // Reached when the floor has no such cell; the result must not be used as an index then.
        return -1;
    }
    void TapTile(int index) { Tap("tile/button[" + std::to_string(index) + "]"); }
    // A popup on top, a running animation or a board not yet opened each make this false.
    bool Idle() {
        auto* board = Screen<ImmortalIslandMainScene>(ImmortalIslandMainScene::kScene);
        return Settled() && board && !board->Busy() && Top() == ImmortalIslandMainScene::kScene;
    }
    // Before the controller exists there is no toast, and the text is empty.
    std::string ToastText() {
        return ToastMessageController::TryInstance() ? ToastMessageController::Instance().Text()
                                                     : std::string();
    }

    // What the server holds, to compare with Amount on the client's side.
    float ServerAmount(std::string_view item) {
        return static_cast<float>(
            Sandbox::ItemAmount(*Server().GetState().FindById(Save().id), item));
    }

    // `failAtLogIn` plans a fault for the log-in's loads: a path below the island's and a mode.
    void OpenBoard(std::string_view failAtLogIn = {}) {
        UseSave("veteran");
        // The fault has to be planted between choosing the save and Start, because the log-in's
        // loads run from Start. The text "/config 500" makes the island's config request fail.
        if (!failAtLogIn.empty())
            Server().Command("fault /api/v{version}/game/immortal-island" +
                             std::string(failAtLogIn));
        Start();
        // A fatal failure inside a helper only leaves that helper; this wrapper makes the caller
        // stop as well.
        ASSERT_NO_FATAL_FAILURE(TapIslandBanner());
    }
    void TapIslandBanner() {
        ASSERT_EQ(TapAdventureBanner(EventId::ImmortalIsland), 0)
            << "the island comes first among the adventures";
        ASSERT_TRUE(RunUntil([this] {
            auto* board = Screen<ImmortalIslandMainScene>(ImmortalIslandMainScene::kScene);
            // Idle comes first because it checks that the board exists, which makes the pointer
            // usable after it.
            return Idle() && board->GetNode()->ActiveInHierarchy();
        })) << Top();
        RunFor(300);
    }
    void OpenChoice() {
        Tap("changeRewardButton");
        ASSERT_TRUE(
            RunUntil([this] { return Settled() && Top() == ImmortaiIslandSelectItem::kScene; }));
        RunFor(300);
    }
    void Begin() {
        Tap("beginButton");
        // Waits for both the record and the tiles: the floor counts as started before the
        // animation has ended.
        ASSERT_TRUE(RunUntil([this] { return Idle() && Record().started && !Board().Busy(); }));
        RunFor(300);
    }
};

TEST_F(IslandFlow, TheBoardShowsTheChosenRewardsAndACoveredTileWaitsForTheBegin) {
    OpenBoard();
    EXPECT_EQ(Sent("/immortal-island/data"), 0U) << "loaded with the game";
    ImmortalIslandMainScene& board = Board();
    EXPECT_EQ(board.TitleText(), "Floor 3");
    ASSERT_EQ(board.Tiles().size(), 9U);
    EXPECT_TRUE(board.BeginShown());
    // The veteran chose the first three rewards of the normal pool.
    const char* chosen[] = {"HS_LH11", "HS_LB05", "CUR8"};
    // Before the floor begins, the first three tiles show one chosen reward each, in slot order,
    // with the light on; the other six are covered.
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(board.GetCell(i)->Shown(), Face::Item) << i;
        EXPECT_EQ(board.GetCell(i)->ShownItem(), chosen[i]);
        EXPECT_TRUE(board.GetCell(i)->LightOn());
    }
    for (int i = 3; i < 9; ++i) EXPECT_EQ(board.GetCell(i)->Shown(), Face::Covered) << i;
    // Nine tiles have the indices 0 to 8, so 9 gives null.
    EXPECT_EQ(board.GetCell(9), nullptr);
    ASSERT_EQ(board.NavigatorRows().size(), 2U);
    EXPECT_EQ(board.NavigatorRows()[1].endTime, Record().endTime);
    // A redraw that left an old countdown running would make this 2.
    EXPECT_EQ(board.CountdownsRunning(), 1);

    TapTile(5);
    RunFor(300);
    EXPECT_EQ(ToastText(), "Choose a reward for every slot and begin the floor first.");
    EXPECT_EQ(Sent("/gacha-cell-reward"), 0U);
}

TEST_F(IslandFlow, BeginningAFloorHoldsTheInputForTheTilesWaitsAlone) {
    OpenBoard();
    // Taps the button itself instead of calling Begin, which would wait until the board is no
    // longer busy and hide the time measured here.
    Tap("beginButton");
    ASSERT_TRUE(RunUntil([] { return Record().started; }));
    // Each tile waits 400, 1000, 400 and 500 ms; its 0.4 s tweens run meanwhile.
    RunFor(2000);
    EXPECT_TRUE(Board().Busy());
    // The waits add up to 2300 ms and the test allows 2000 + 600 = 2600 ms. Waiting for even one
    // of the 400 ms tweens on top would take 2700 ms and fail.
    EXPECT_TRUE(RunUntil([] { return !Board().Busy(); }, 600)) << "2.3 s of waits in all";
    for (const auto& tile : Board().Tiles()) EXPECT_EQ(tile->Shown(), Face::Covered);
}

TEST_F(IslandFlow, TheBannersBadgeWaitsForTheDaysFirstVisit) {
    UseSave("veteran");
    Start();
    ASSERT_TRUE(RunUntil([this] { return AtHome(); }));
    ReddotManager& badges = ReddotManager::Instance();
    // The badges are worked out by this check, so it is called again after the visit before they
    // are read.
    badges.CheckReddot(ReddotName::ImmortalIsland);
    EXPECT_TRUE(badges.HaveReddot(ReddotName::ImmortalIslandDaily));
    EXPECT_TRUE(badges.HaveReddot(ReddotName::ImmortalIsland)) << "the feature is unlocked";
    ASSERT_EQ(TapAdventureBanner(EventId::ImmortalIsland), 0);
    ASSERT_TRUE(RunUntil([this] { return Idle(); })) << Top();
    badges.CheckReddot(ReddotName::ImmortalIsland);
    EXPECT_FALSE(badges.HaveReddot(ReddotName::ImmortalIslandDaily));
    // The island's badge goes out together with the daily one, as nothing else lights it here.
    EXPECT_FALSE(badges.HaveReddot(ReddotName::ImmortalIsland));
}

TEST_F(IslandFlow, ACellCostsAKeyAndTheGateAsksBeforeTheNextFloor) {
    OpenBoard();
    Begin();
    ImmortalIslandMainScene& board = Board();
    EXPECT_EQ(Sent("/immortal-island/start"), 1U);
    EXPECT_FALSE(board.BeginShown());
    for (const auto& tile : board.Tiles()) EXPECT_EQ(tile->Shown(), Face::Covered);

    const float keys = Amount("CUR_IMMORTAL_KEY_001");
    const float stones = Amount("CUR_IMMORTAL_STONE_001");
    const int cell = CellOf(false);
    // CellOf gives -1 when it finds nothing, and the cell is used as an index below.
    ASSERT_GE(cell, 0);
    TapTile(cell);
    ASSERT_TRUE(RunUntil([this] { return Idle() && Sent("/gacha-cell-reward") == 0; }));
    RunFor(600);
    // Opening costs one key, but the prize may itself be a key: from 10 keys the count goes to 9,
    // or stays at 10 - 1 + 1 = 10.
    EXPECT_FLOAT_EQ(
        Amount("CUR_IMMORTAL_KEY_001"),
        keys - 1 + (Record().cells[cell].reward.itemId == "CUR_IMMORTAL_KEY_001" ? 1 : 0));
    EXPECT_GT(Amount("CUR_IMMORTAL_STONE_001"), stones) << "every cell grants stones";
    EXPECT_TRUE(Record().cells[cell].isOpened);
    EXPECT_EQ(board.GetCell(cell)->Shown(), Face::Opened);
    TakeSent();
    TapTile(cell);
    RunFor(300);
    EXPECT_EQ(Sent("/gacha-cell-reward"), 0U) << "an opened ordinary cell does nothing";

    // Opening a gate cell brings a reward popup and marks one slot as received. Its tile then
    // shows the gate and not the opened face, as it can be tapped again.
    const int gate = CellOf(true);
    TapTile(gate);
    ASSERT_TRUE(RunUntil([this] { return Settled() && Top() == "s_popupReward"; })) << Top();
    EXPECT_TRUE(Record().cells[gate].isSpecial);
    RunFor(1500);
    Back();
    ASSERT_TRUE(RunUntil([this] { return Idle(); })) << Top();
    EXPECT_EQ(board.GetCell(gate)->Shown(), Face::Gate);
    int received = 0;
    for (const SlotData& slot : Record().slots) received += slot.received ? 1 : 0;
    EXPECT_EQ(received, 1);

    // With a gate open the rewards stay as they are.
    Tap("changeRewardButton");
    RunFor(300);
    EXPECT_EQ(ToastText(), "A gate has appeared: this floor's rewards can no longer be changed.");
    EXPECT_NE(Top(), ImmortaiIslandSelectItem::kScene);

    // No keeps the floor; yes climbs, and the choice goes with the player.
    TakeSent();
    TapTile(gate);
    ASSERT_TRUE(RunUntil([this] { return Settled() && Top() == "s_popupMessage"; })) << Top();
    Tap("noButton0");
    ASSERT_TRUE(RunUntil([this] { return Idle(); })) << Top();
    EXPECT_EQ(Sent("/finish-floor"), 0U);
    // A copy, because the climb replaces the slots it is compared with.
    const std::vector<SlotData> before = Record().slots;
    TapTile(gate);
    ASSERT_TRUE(RunUntil([this] { return Settled() && Top() == "s_popupMessage"; })) << Top();
    Tap("yesButton0");
    ASSERT_TRUE(RunUntil([this] { return Idle() && Record().level == 4; })) << Top();
    RunFor(2500);
    // Taken once, so that both counts come from the same batch of requests.
    const auto sent = TakeSent();
    std::size_t finished = 0, resent = 0;
    for (const auto& message : sent) {
        finished += message.url.ends_with("/finish-floor") ? 1 : 0;
        resent += message.url.ends_with("/change-reward-selected") ? 1 : 0;
    }
    EXPECT_EQ(finished, 1U);
    // After the floor is finished the client sends the old selection again for the new one.
    EXPECT_EQ(resent, 1U) << "floor 4 keeps the choice of floor 3";
    ASSERT_EQ(Record().slots.size(), before.size());
    for (std::size_t i = 0; i < before.size(); ++i) {
        EXPECT_EQ(Record().slots[i].selectionId, before[i].selectionId);
        // The selection is carried over, but the mark of having been received is not.
        EXPECT_FALSE(Record().slots[i].received);
    }
    EXPECT_EQ(board.TitleText(), "Floor 4");
    EXPECT_TRUE(board.BeginShown());
    EXPECT_EQ(board.GetCell(0)->Shown(), Face::Item);
    // Tiles 0 to 2 show the chosen rewards before a floor begins. A gate found there, say at index
    // 1, is therefore replaced by tile 5.
    EXPECT_EQ(board.GetCell(gate < 3 ? 5 : gate)->Shown(),
              gate < 3 ? Face::Covered : Face::Covered);
}

// Refused, or answered without its tables: either way the log-in kept no configuration.
class IslandConfigAtLogIn : public IslandFlow, public testing::WithParamInterface<const char*> {};

TEST_P(IslandConfigAtLogIn, IsAskedForAgainByTheEvents) {
    // The parameter becomes the mode of the fault, as in "/config missing".
    OpenBoard(std::string("/config ") + GetParam());
    EXPECT_EQ(Sent("/immortal-island/config"), 1U) << "the events asked again";
    ASSERT_TRUE(ImmortalIslandManager::Instance().Config());
    // Slots and rewards can be drawn only from a configuration, so these checks show that the
    // second answer reached the board.
    EXPECT_EQ(Board().Slots().size(), 3U);
    EXPECT_EQ(Board().GetCell(0)->Shown(), Face::Item);
    EXPECT_EQ(Board().GetCell(0)->ShownItem(), "HS_LH11");
}

INSTANTIATE_TEST_SUITE_P(RefusedOrLost, IslandConfigAtLogIn, testing::Values("500", "missing"));

TEST_F(IslandFlow, ARecordThatLostItsMembersAtLogInKeepsTheBoardShutWithAMessage) {
    UseSave("veteran");
    // Planted before Start, so that the log-in's own load of the record is hit. OpenBoard cannot
    // be used here, as it waits for a board that must not open.
    Server().Command("fault /api/v{version}/game/immortal-island/data missing");
    Start();
    ASSERT_EQ(TapAdventureBanner(EventId::ImmortalIsland), 0);
    RunFor(500);
    EXPECT_EQ(ShownToast(), "Something went wrong. Please try again.");
    EXPECT_EQ(Screen<ImmortalIslandMainScene>(ImmortalIslandMainScene::kScene), nullptr)
        << "no empty board of floor 0";
    EXPECT_EQ(Top(), "s_Events");
}

TEST_F(IslandFlow, TheEndOfTheEventClosesTheBoardAndEndsTheWatch) {
    OpenBoard();
    ImmortalIslandManager& manager = ImmortalIslandManager::Instance();
    EXPECT_TRUE(manager.Watching()) << "the end watch runs from the log-in";
    // Any popup over the board will do: closing it is what makes the board draw itself again with
    // the new end time.
    Tap("rewardListButton");
    ASSERT_TRUE(RunUntil([this] { return Settled() && Top() == "s_popupAvailableReward"; }))
        << Top();
    // The record is copied before the change, and an end time of 1 lies far in the past.
    auto ended = std::make_shared<ImmortalIslandData>(Record());
    ended->endTime = 1;
    manager.SetForTest(std::make_shared<ImmortalIslandConfig>(*manager.Config()), ended);
    // Back on top, the board redraws and counts down to an end already passed.
    Back();
    ASSERT_TRUE(RunUntil([this] {
        auto* board = Screen<ImmortalIslandMainScene>(ImmortalIslandMainScene::kScene);
        // The closed board may be gone or merely inactive; both count as closed.
        return Settled() && Top() != ImmortalIslandMainScene::kScene &&
               (!board || !board->GetNode()->ActiveInHierarchy());
    })) << Top();
    EXPECT_EQ(ToastText(), "The event has ended.");
    RunFor(500);
    // The watch stops, yet the record stays readable after the event.
    EXPECT_FALSE(manager.Watching()) << "the watch saw the end and let the record be";
    EXPECT_TRUE(manager.Data());
}

TEST_F(IslandFlow, TheLastClosedCellFinishesTheFloorWithoutAQuestion) {
    OpenBoard();
    Begin();
    TakeSent();
    // Each cell is tapped once, in index order. The gate's question comes only on a second tap, so
    // it must not appear in this loop.
    for (int cell = 0; cell < 9; ++cell) {
        TapTile(cell);
        ASSERT_TRUE(RunUntil([this] {
            // A gate ends in a reward popup and an ordinary cell goes straight back to the board,
            // so either may be on top.
            return Settled() && !Board().Busy() &&
                   (Top() == "s_popupReward" || Top() == ImmortalIslandMainScene::kScene);
        })) << Top();
        RunFor(700);
        if (Top() == "s_popupReward") {
            RunFor(1000);
            Back();
        }
        ASSERT_NE(Top(), "s_popupMessage") << "no cell asks while it is closed";
        ASSERT_TRUE(RunUntil([this] { return Idle(); })) << Top();
    }
    // Nothing asks for the climb: opening the ninth cell takes the floor from 3 to 4.
    ASSERT_TRUE(RunUntil([this] { return Idle() && Record().level == 4; })) << Top();
    std::size_t opened = 0, finished = 0;
    for (const auto& message : TakeSent()) {
        opened += message.url.ends_with("/gacha-cell-reward") ? 1 : 0;
        finished += message.url.ends_with("/finish-floor") ? 1 : 0;
    }
    EXPECT_EQ(opened, 9U);
    EXPECT_EQ(finished, 1U);
}

TEST_F(IslandFlow, ARefusedOpeningShowsTheErrorAndLeavesTheBoardAsItWas) {
    OpenBoard();
    Begin();
    // The key count is read before the refused tap, because a key must not be spent on a cell that
    // stays closed.
    const float keys = Amount("CUR_IMMORTAL_KEY_001");
    Server().Command("fault /api/v{version}/game/immortal-island/gacha-cell-reward 500");
    const int cell = CellOf(false);
    TapTile(cell);
    ASSERT_TRUE(RunUntil([this] { return Settled() && Top() != ImmortalIslandMainScene::kScene; }))
        << Top();
    EXPECT_FALSE(Record().cells[cell].isOpened);
    EXPECT_FLOAT_EQ(Amount("CUR_IMMORTAL_KEY_001"), keys);
    // The error still covers the board, so Idle would be false here. Only the board's own busy
    // state matters: it has to end after a failure too, or the tiles would stay dead.
    ASSERT_TRUE(RunUntil([] {
        auto* board = Screen<ImmortalIslandMainScene>(ImmortalIslandMainScene::kScene);
        return board && !board->Busy();
    }));
    EXPECT_EQ(Board().GetCell(cell)->Shown(), Face::Covered);
}

// The server did what was asked, but its answer lost the members that say what: the player is
// told, nothing blank is drawn as a prize, and the board opened again shows what the server holds.
class IslandLostAnswer;
// One request whose answer loses its members. The steps are member pointers, run in the order
// reach, send, check, which is why the fixture is declared ahead of the struct.
struct LostAnswerCase {
    const char* name;
    const char* path;
    void (IslandLostAnswer::*reach)();  // the taps up to the one that sends the request
    void (IslandLostAnswer::*send)();
    void (IslandLostAnswer::*check)();  // on the board opened again
};

// Lets the test library print a case by its name; without it the members would be shown as raw
// bytes.
void PrintTo(const LostAnswerCase& row, std::ostream* out) {
    *out << row.name;
}

// The steps and checks named by the case table. They are public because the table takes their
// addresses from outside the class. The gate and cell steps leave the tile they used in cell,
// which later steps and the check read.
class IslandLostAnswer : public IslandFlow, public testing::WithParamInterface<LostAnswerCase> {
public:
    // A node without a text to read gives an empty string, so a comparison fails without a crash.
    std::string Drawn(std::string_view node) {
        return Drive::Driver::TextOf(Driver().FindVisible(node)).value_or("");
    }

    void Begun() { ASSERT_NO_FATAL_FAILURE(Begin()); }
    void BegunWithTheGateOpen() {
        ASSERT_NO_FATAL_FAILURE(Begin());
        // Keeps the gate's index for ClimbThroughTheGate, which taps the same tile a second time.
        TapTile(cell = CellOf(true));
        ASSERT_TRUE(RunUntil([this] { return Settled() && Top() == "s_popupReward"; })) << Top();
        RunFor(1500);
        Back();
        ASSERT_TRUE(RunUntil([this] { return Idle(); })) << Top();
    }
    // Leaves the popup open with three new rewards chosen, one per slot. Confirm sends the
    // request, so the fault can be planted between the two.
    void GemsEssenceAndShardsChosen() {
        ASSERT_NO_FATAL_FAILURE(OpenChoice());
        for (int candidate : {3, 4, 5}) {
            Tap("itemCellTemplate/cellButton[" + std::to_string(candidate) + "]");
            RunFor(200);
        }
    }
    void OpenExchange() {
        Tap("exchangeStoreButton");
        ASSERT_TRUE(RunUntil([this] {
            return Settled() && Top() == ImmortalIslandItemExchangeScene::kScene;
        })) << Top();
        RunFor(300);
    }
    // Stops at the last question; only Yes sends the exchange.
    void FirstOfferAsked() {
        ASSERT_NO_FATAL_FAILURE(OpenExchange());
        Tap("exchangeButton[0]");
        ASSERT_TRUE(RunUntil([this] { return Settled() && Top() == "s_popupItemExchangeNotice"; }))
            << Top();
        Tap("panel/content/exchangeButton");
        ASSERT_TRUE(RunUntil([this] { return Settled() && Top() == "s_popupMessage"; })) << Top();
    }

    void OpenAnOrdinaryCell() { TapTile(cell = CellOf(false)); }
    void OpenTheGate() { TapTile(cell = CellOf(true)); }
    void ClimbThroughTheGate() {
        TapTile(cell);
        ASSERT_TRUE(RunUntil([this] { return Settled() && Top() == "s_popupMessage"; })) << Top();
        Tap("yesButton0");
    }
    void Confirm() { Tap("buttonConfirm"); }
    void Yes() { Tap("yesButton0"); }

    void TheCellIsOpened() {
        EXPECT_TRUE(Record().cells[cell].isOpened);
        EXPECT_EQ(Board().GetCell(cell)->Shown(), Face::Opened);
    }
    void TheGateStandsAndItsSlotIsFound() {
        EXPECT_EQ(Board().GetCell(cell)->Shown(), Face::Gate);
        int received = 0;
        for (const SlotData& slot : Record().slots) received += slot.received ? 1 : 0;
        // The gate's prize counts as received although the client never got a full answer about
        // it.
        EXPECT_EQ(received, 1);
    }
    // The climb was done by the server, so floor 4 must show the first and third rewards chosen on
    // floor 3.
    void TheNextFloorKeepsTheChoice() {
        EXPECT_EQ(Board().TitleText(), "Floor 4");
        EXPECT_TRUE(Board().BeginShown());
        EXPECT_EQ(Board().GetCell(0)->ShownItem(), "HS_LH11");
        EXPECT_EQ(Board().GetCell(2)->ShownItem(), "CUR8");
    }
    void TheNewChoiceIsShown() {
        EXPECT_EQ(Board().GetCell(0)->ShownItem(), "CUR2");
        EXPECT_EQ(Board().GetCell(2)->ShownItem(), "HS_EM03");
    }
    void TheExchangeIsCounted() {
        ASSERT_NO_FATAL_FAILURE(OpenExchange());
        EXPECT_EQ(Drawn("exchangeLimitText[0]"), "Limit: 9") << "one of ten made";
    }

    // Stays -1 in the cases that open no tile.
    int cell = -1;
};

TEST_P(IslandLostAnswer, IsToldAndTheBoardShowsWhatTheServerHolds) {
    const LostAnswerCase& row = GetParam();
    ASSERT_NO_FATAL_FAILURE(OpenBoard());
    ASSERT_NO_FATAL_FAILURE((this->*row.reach)());
    // Planted after the reach step, so that requests made on the way, such as the opening of the
    // gate before a climb, are answered in full.
    ASSERT_EQ(
        Control(std::string("fault /api/v{version}/game/immortal-island") + row.path + " missing"),
        "ok");
    // Discards errors from the steps before, so the later check covers only the lost answer.
    TakeErrors();
    ASSERT_NO_FATAL_FAILURE((this->*row.send)());
    // The outcome is kept and asserted further down, so that a blank prize or an empty reward
    // popup is reported first.
    const bool told = RunUntil([] { return OverlayMessageBox::Instance().IsShowingBox(); }, 10'000);
    for (const auto& tile : Board().Tiles())
        EXPECT_FALSE(tile->Shown() == Face::Item && tile->ShownItem().empty())
            << "a blank prize on tile " << tile->CellIndex();
    EXPECT_NE(Top(), "s_popupReward") << "a reward of nothing";
    EXPECT_EQ(TakeErrors(), std::vector<std::string>());
    ASSERT_TRUE(told) << "nothing told; the top is " << Top();
    EXPECT_EQ(ConfirmMessageBox(), "Something went wrong on the server. Please try again.");
    // Confirming the message leads back home, and neither a shield nor an input lock may be left
    // behind.
    ASSERT_TRUE(RunUntil([this] { return AtHome(); })) << Top();
    EXPECT_FALSE(SceneManager::Instance().ActiveShield());
    EXPECT_FALSE(Client().Ui().InputLocked());
    ASSERT_NO_FATAL_FAILURE(TapIslandBanner());
    // The text shows the keys held against the price of one cell: 7 keys read as "7/1". The amount
    // comes from the server, so a stale count on the client would show.
    const int keys = static_cast<int>(ServerAmount("CUR_IMMORTAL_KEY_001"));
    EXPECT_EQ(Drawn("quantityItem/amountText"), std::to_string(keys) + "/1");
    EXPECT_EQ(Amount("CUR_IMMORTAL_STONE_001"), ServerAmount("CUR_IMMORTAL_STONE_001"));
    (this->*row.check)();
}

using Lost = IslandLostAnswer;
// The last argument names each test after its case; these names must be unique and hold only
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Requests, IslandLostAnswer,
    testing::Values(LostAnswerCase{"OrdinaryCell", "/gacha-cell-reward", &Lost::Begun,
                                   &Lost::OpenAnOrdinaryCell, &Lost::TheCellIsOpened},
                    LostAnswerCase{"Gate", "/gacha-cell-reward", &Lost::Begun, &Lost::OpenTheGate,
                                   &Lost::TheGateStandsAndItsSlotIsFound},
                    LostAnswerCase{"FinishFloor", "/finish-floor", &Lost::BegunWithTheGateOpen,
                                   &Lost::ClimbThroughTheGate, &Lost::TheNextFloorKeepsTheChoice},
                    LostAnswerCase{"NewChoice", "/change-reward-selected",
                                   &Lost::GemsEssenceAndShardsChosen, &Lost::Confirm,
                                   &Lost::TheNewChoiceIsShown},
                    LostAnswerCase{"Exchange", "/exchange-items", &Lost::FirstOfferAsked,
                                   &Lost::Yes, &Lost::TheExchangeIsCounted}),
    [](const testing::TestParamInfo<LostAnswerCase>& info) { return info.param.name; });

TEST_F(IslandFlow, TheRewardChoiceShowsTheOtherPoolLockedAndACancelSendsNothing) {
    OpenBoard();
    ASSERT_NO_FATAL_FAILURE(OpenChoice());
    auto& popup = *Screen<ImmortaiIslandSelectItem>(ImmortaiIslandSelectItem::kScene);
    EXPECT_EQ(popup.CurrentSelect(), ImmortaiIslandSelectItem::kNormalTab);
    EXPECT_EQ(popup.CandidateCells().size(), 8U) << "the normal pool";
    EXPECT_TRUE(popup.LockedCells().empty());
    Tap("specialButton");
    RunFor(200);
    EXPECT_EQ(popup.CurrentSelect(), ImmortaiIslandSelectItem::kSpecialTab);
    ASSERT_EQ(popup.LockedCells().size(), 5U) << "the special pool, locked on floor 3";
    // The normal pool's cells are hidden and not removed, so going back to the first tab can show
    // them again.
    for (const AllItemView* cell : popup.CandidateCells())
        EXPECT_FALSE(cell->GetNode()->ActiveSelf());
    Tap("normalButton");
    RunFor(200);
    EXPECT_TRUE(popup.LockedCells().empty());
    TakeSent();
    Tap("buttonCancel");
    ASSERT_TRUE(RunUntil([this] { return Idle(); })) << Top();
    EXPECT_EQ(Sent("/change-reward-selected"), 0U);
    // The selection that was there before the popup opened is still in the first slot.
    EXPECT_EQ(Record().slots[0].selectionId, "N1");
}

TEST_F(IslandFlow, ANewChoiceIsSentAndShownOnTheBoard) {
    OpenBoard();
    ASSERT_NO_FATAL_FAILURE(OpenChoice());
    auto& popup = *Screen<ImmortaiIslandSelectItem>(ImmortaiIslandSelectItem::kScene);
    // Gems, essence and the machine shards: pool rows 3, 4 and 5, one for each slot in turn.
    for (int candidate : {3, 4, 5}) {
        Tap("itemCellTemplate/cellButton[" + std::to_string(candidate) + "]");
        RunFor(200);
    }
    // Each tap fills the next slot, so the order of the taps is the order of the slots.
    EXPECT_EQ(popup.Chosen(), (std::vector<int>{3, 4, 5}));
    TakeSent();
    Tap("buttonConfirm");
    ASSERT_TRUE(RunUntil([this] { return Idle(); })) << Top();
    RunFor(1000);
    EXPECT_EQ(Sent("/change-reward-selected"), 1U);
    ASSERT_EQ(Record().slots.size(), 3U);
    // Rows count from 0 and ids from 1: row 3 is N4 and row 5 is N6.
    EXPECT_EQ(Record().slots[0].selectionId, "N4");
    EXPECT_EQ(Record().slots[2].selectionId, "N6");
    EXPECT_EQ(Board().GetCell(0)->ShownItem(), "CUR2");
    EXPECT_EQ(Board().GetCell(2)->ShownItem(), "HS_EM03");
    EXPECT_TRUE(Board().BeginShown());
}

TEST_F(IslandFlow, StonesBuyAnOfferOfTheExchange) {
    OpenBoard();
    Tap("exchangeStoreButton");
    ASSERT_TRUE(RunUntil([this] {
        return Settled() && Top() == ImmortalIslandItemExchangeScene::kScene;
    })) << Top();
    RunFor(300);
    auto& exchange =
        *Screen<ImmortalIslandItemExchangeScene>(ImmortalIslandItemExchangeScene::kScene);
    EXPECT_EQ(exchange.Panel().Rows().size(), 5U) << "the sixth offer waits for its stage";
    // Both amounts are read before the purchase, as the first offer takes 100 stones and gives 5
    // shards.
    const float stones = Amount("CUR_IMMORTAL_STONE_001");
    const float shards = Amount("HS_LH11");
    Tap("exchangeButton[0]");
    ASSERT_TRUE(RunUntil([this] { return Settled() && Top() == "s_popupItemExchangeNotice"; }))
        << Top();
    Tap("panel/content/exchangeButton");
    ASSERT_TRUE(RunUntil([this] { return Settled() && Top() == "s_popupMessage"; })) << Top();
    Tap("yesButton0");
    ASSERT_TRUE(RunUntil([this] { return Settled() && Top() == "s_popupReward"; })) << Top();
    EXPECT_FLOAT_EQ(Amount("CUR_IMMORTAL_STONE_001"), stones - 100);
    EXPECT_FLOAT_EQ(Amount("HS_LH11"), shards + 5);
    // The purchase is counted under the offer's id, which is what its limit is measured by.
    EXPECT_EQ(ImmortalIslandUtil().GetExchangeTime("IIE1"), 1);
    EXPECT_EQ(exchange.CountdownsRunning(), 1) << "the redraw replaced the countdown";
}

}  // namespace
}  // namespace Velkar::Testing
