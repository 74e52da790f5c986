// The prize hunt played by taps against the sandbox: from the arena to the lobby with its
// rooms, a day's chest claimed, rooms refused for the team's stars and race, a search that finds
// an opponent and ends in the replayed battle with the stakes settled and the win counted, a
// search cancelled, leaving the room, and the record.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <boost/json.hpp>

#include "engine/log/log.h"
#include "engine/ui/core/rect_transform.h"
#include "modes/prizehunt/prizehunt_find_opponent_scene.h"
#include "modes/prizehunt/prizehunt_history_scene.h"
#include "modes/prizehunt/prizehunt_lobby_scene.h"
#include "records/boot/account_save.h"
#include "records/core/save_records.h"
#include "records/core/user.h"
#include "records/modes/modes_save.h"
#include "sandbox/core/server.h"
#include "sandbox/core/state.h"
#include "screens/overlay/overlay_message_box.h"
#include "screens/popups/popup_message.h"
#include "tests/modes/mode_flow.h"
#include "widgets/avatar/avatar_pictures.h"

namespace Velkar::Testing {
namespace {

using Status = PrizeHuntFindOpponentScene::Status;

// Adds lookups into the lobby and into the sandbox server's own save, so a test can compare what
// the screen shows, what the client holds and what the server recorded. Every test calls ReachHome
// and then OpenLobby first; Room and EnterRoom rely on the lobby being up, as they check no
// pointer before using it.
class PrizeHuntFlow : public ModeFlow {
protected:
    // Gives null until the lobby's scene is found, which is why OpenLobby tests the pointer before
    // it asks for the rooms.
    PrizeHuntScene* Lobby() {
        return dynamic_cast<PrizeHuntScene*>(Screens().Find(PrizeHuntScene::kScene));
    }
    PrizeHuntLobbyItem& Room(const std::string& id) { return **Lobby()->Rooms().Find(id); }
    // A reference into the server's live record, not the client's copy. The player's record must
    // already hold a prizeHunt object, since as_object throws on anything else.
    boost::json::object& ServerHunt() {
        return Server().GetState().FindById(Save().id)->save["prizeHunt"].as_object();
    }
    // The server keeps the days as an array, so the room is searched for by id; the client keeps
    // them keyed by room. A room without a day counts as 0, so its first win reads as a step from
    // 0 to 1.
    int ServerWins(const std::string& roomId) {
        for (const auto& day : ServerHunt()["claimRewards"].as_array())
            if (day.as_object().at("roomId").as_string() == roomId)
                return static_cast<int>(day.as_object().at("totalWinToday").to_number<int>());
        return 0;
    }
    // Through the arena, whose screen leads to the lobby.
    void OpenLobby() {
        Save().inventory->mainCharacter->renameTime = 1;
        OpenModeTab();
        Tap("btnArena");
        ASSERT_TRUE(RunUntil([this] { return Settled() && Top() == "s_arena"; })) << Top();
        Tap("btnPrizeHunt");
        // The lobby on top is not enough: the cells can exist before their online and win texts
        // are filled, and the tests read those texts at once. The check for empty rooms stands
        // before begin() so that the first room is looked at only when there is one.
        ASSERT_TRUE(RunUntil([this] {
            return Settled() && Top() == PrizeHuntScene::kScene && Lobby() &&
                   !Lobby()->Rooms().Empty() &&
                   !Lobby()->Rooms().begin()->second->OnlineText().empty() &&
                   !Lobby()->Rooms().begin()->second->WinText().empty();
        })) << Top();
        RunFor(300);
        // Drops the requests sent on the way here, so that a later Sent counts only what the test
        // itself caused.
        TakeSent();
    }
    // Taps the room's cell, the n-th of the lobby.
    void TapRoom(int index) { Tap("btnRoom[" + std::to_string(index) + "]"); }
    // Waits for the message, checks its wording anywhere in the tree and closes it, then waits for
    // the lobby so that the next tap lands there. The wording is an EXPECT, so a wrong text still
    // leaves the popup closed.
    void Refused(const std::string& message) {
        ASSERT_TRUE(RunUntil([] { return Top() == PopupMessage::kScene; })) << Top();
        EXPECT_NE(Tree().find(message), std::string::npos) << message;
        Tap("yesButton0");
        ASSERT_TRUE(RunUntil([this] { return Settled() && Top() == PrizeHuntScene::kScene; }));
    }
    // Takes the cell's position counted from zero, so 1 is the room ptr002. The wait is an EXPECT
    // because ASSERT cannot be used in a function that returns a value. The reference holds only
    // as long as this screen exists.
    PrizeHuntFindOpponentScene& EnterRoom(int index) {
        TapRoom(index);
        EXPECT_TRUE(RunUntil([] {
            const auto* screen = PrizeHuntFindOpponentScene::Instance();
            return screen && screen->State() == Status::InRoom;
        })) << Top();
        return *PrizeHuntFindOpponentScene::Instance();
    }
};

TEST_F(PrizeHuntFlow, TheLobbyShowsTheRoomsAndTheirDaysAndAChestIsClaimed) {
    ReachHome();
    OpenLobby();
    PrizeHuntScene& lobby = *Lobby();
    ASSERT_EQ(lobby.Rooms().Size(), 4U);
    PrizeHuntLobbyItem& copper = Room("ptr001");
    EXPECT_NE(copper.PrizeText().find("20"), std::string::npos) << copper.PrizeText();
    EXPECT_NE(copper.EntryText().find("10"), std::string::npos) << copper.EntryText();
    EXPECT_NE(copper.OnlineText().find("<color=green>"), std::string::npos);
    // Three wins of the three needed put the chest at Ready, so it can be pressed and wears its
    // badge. The second room's chest, below, is still Closed and cannot be pressed.
    EXPECT_EQ(copper.WinText(), "Wins today 3/3");
    EXPECT_EQ(copper.Chest(), PrizeHuntRules::ChestState::Ready);
    EXPECT_TRUE(copper.ChestUsable());
    EXPECT_TRUE(copper.ChestBadgeShown());
    EXPECT_EQ(copper.CompanionsText(), "Any heroes may enter");
    EXPECT_FALSE(copper.ProhibitShown());
    EXPECT_EQ(Room("ptr002").Chest(), PrizeHuntRules::ChestState::Closed);
    EXPECT_FALSE(Room("ptr002").ChestUsable());
    EXPECT_EQ(Room("ptr003").CompanionsText(), "Heroes up to 10★ and level 150");
    EXPECT_EQ(Room("ptr003").WinText(), "Wins today 0/5") << "no day yet shows nothing won";
    EXPECT_EQ(Room("ptr004").Chest(), PrizeHuntRules::ChestState::Opened);
    EXPECT_TRUE(Room("ptr004").ProhibitShown());
    // Each room's power band reads in the units of the team's power beside it, so that a band
    // starting at 20,000 never reads as thousands of K.
    std::vector<std::string> bands;
    for (int room = 0; room < 4; ++room)
        bands.push_back(
            Drive::Driver::TextOf(Driver().FindVisible("txtLimitCP[" + std::to_string(room) + "]"))
                .value_or("none"));
    // The four bands are compared as one list, so a failure prints them all. Lower ends such as
    // 20000 and 50000 are written out in full, while the larger ends are shortened to 500K, 2000K
    // or 10M.
    EXPECT_EQ(bands,
              (std::vector<std::string>{"0 - 500K", "20000 - 2000K", "50000 - 10M", "0 - 1000K"}));

    // The balances are read before the tap, so the checks below measure only what the chest paid:
    // 50000 of CUR1 and 50 of CUR2.
    const float gold = Amount("CUR1");
    const float gems = Amount("CUR2");
    Tap("btnChest[0]");
    ASSERT_TRUE(RunUntil([this] { return Settled() && Top() == "s_popupReward"; })) << Top();
    EXPECT_EQ(Sent("/prize-hunt/claim-reward"), 1U);
    EXPECT_FLOAT_EQ(Amount("CUR1"), gold + 50000);
    EXPECT_FLOAT_EQ(Amount("CUR2"), gems + 50);
    RunFor(1500);
    Back();
    ASSERT_TRUE(RunUntil([this] { return Settled() && Top() == PrizeHuntScene::kScene; }));
    RunFor(500);
    EXPECT_EQ(Room("ptr001").Chest(), PrizeHuntRules::ChestState::Opened);
    EXPECT_FALSE(Room("ptr001").ChestUsable());
    // Reads the first day in the server's array without looking at its roomId, so the veteran's
    // save must list ptr001 first.
    EXPECT_TRUE(ServerHunt()["claimRewards"].as_array()[0].as_object().at("claimed").as_bool());
    const auto* day = Save().prizeHunt->claimRewards.Find("ptr001");
    ASSERT_TRUE(day && *day);
    EXPECT_TRUE((*day)->claimed) << "the save's day is claimed too";
}

// Three refusals from the same lobby, each for a different reason. The team is cut short last,
// because that change stays in the client's save for the rest of the test.
TEST_F(PrizeHuntFlow, RoomsRefuseATeamAboveTheirLimitsOrOfABannedRace) {
    ReachHome();
    OpenLobby();
    TapRoom(2);
    Refused("more stars");
    {
        // The refusal names the race in a text already filled in, which is not looked up again.
        Engine::CaptureLog log;
        // The capture begins before the tap, so any lookup made while the message is built is
        // counted.
        TapRoom(3);
        Refused("Heroes of the Beast race may not enter this room.");
        EXPECT_EQ(log.Count("missing text key"), 0U);
    }
    // A team of four is not enough anywhere.
    Save().prizeHunt->attackFormation.pop_back();
    // The first room sets no hero limits and bans no race, so it is the number of heroes that
    // turns this team away.
    TapRoom(0);
    Refused("five heroes");
    EXPECT_EQ(PrizeHuntFindOpponentScene::Instance(), nullptr) << "no room was entered";
}

TEST_F(PrizeHuntFlow, ASearchFindsAnOpponentAndTheBattleSettlesTheStakes) {
    ReachHome();
    OpenLobby();
    const float velk = Amount("VELK");
    // Who wins is not fixed in advance, so the count before the fight is kept and the expected
    // figures are worked out from the result.
    const int wins = ServerWins("ptr002");
    PrizeHuntFindOpponentScene& room = EnterRoom(1);
    EXPECT_TRUE(room.FindShown());
    EXPECT_FALSE(room.CancelShown());
    EXPECT_TRUE(room.FeeShown());
    // The prize is both players' stakes together: 50 and 50 make 100.
    EXPECT_EQ(room.PrizeText(), "Prize 100");
    EXPECT_EQ(room.FeeText(), "Entry stake 50");
    EXPECT_EQ(room.RoomNameText(), "Silver Pit");
    EXPECT_NE(room.FeeInfoText().find("5%"), std::string::npos);

    // The roulette turns only portraits with a picture, never an empty frame.
    ASSERT_FALSE(room.RouletteShown().empty());
    for (const std::string& id : room.RouletteShown())
        EXPECT_NE(AvatarPictures::GetAvatarById(id), nullptr) << id;

    Tap("btnFind");
    ASSERT_TRUE(RunUntil([&room] { return room.State() == Status::Finding; }));
    EXPECT_TRUE(room.CancelShown());
    EXPECT_FALSE(room.BackShown());
    EXPECT_TRUE(room.PlayerStakeShown());
    EXPECT_FALSE(room.FeeShown()) << "the stake moved onto the player's card";
    EXPECT_EQ(room.SearchStatus(), "Searching for an opponent…");
    // From here on nothing is tapped: the found opponent leads into the battle by itself, so these
    // checks come before the wait for the fight.
    ASSERT_TRUE(RunUntil([&room] { return room.State() == Status::ReadyToMatch; }));
    EXPECT_TRUE(room.ReadyShown());
    EXPECT_NE(room.EnemyName(), "???");
    EXPECT_FALSE(room.FindShown());
    EXPECT_FALSE(room.CancelShown());
    EXPECT_EQ(room.SearchStatus(), "Opponent found!") << "no choice left, but the state is told";
    // The fight fills the screen: the room list is not drawn over it.
    ASSERT_TRUE(RunUntil([this] { return Tree().find("txtTimer") != std::string::npos; }));
    EXPECT_EQ(Tree().find("btnRoom"), std::string::npos) << "the lobby covers the fight";
    // The limit has to cover the whole battle, which plays through to its result without a tap.
    ASSERT_TRUE(RunUntil([] { return Top() == "s_resultBattleBoss"; }, 400'000)) << Top();
    // The outcome is taken from the server's history, where the newest battle must stand first.
    const bool won = ServerHunt()["history"].as_array()[0].as_object().at("attackerWin").as_bool();
    // A winner gets the pot of 100 less a fee of 5, which is 95, and had put in 50, so the balance
    // rises by 45. A loser is down the whole stake of 50.
    EXPECT_FLOAT_EQ(Amount("VELK"), won ? velk + 45 : velk - 50) << "a pot of 100 less 5%";
    EXPECT_EQ(ServerWins("ptr002"), wins + (won ? 1 : 0));
    const auto* day = Save().prizeHunt->claimRewards.Find("ptr002");
    ASSERT_TRUE(day && *day);
    // The client's count is held against the server's count from before the fight, so the two
    // sides must also have agreed at the start.
    EXPECT_EQ((*day)->totalWinToday, wins + (won ? 1 : 0)) << "the client counts the win too";

    // "Next opponent" brings the room back already searching; "Continue" brings it back at rest.
    ASSERT_TRUE(RunUntil([this] { return Settled(); }));
    RunFor(1500);
    Tap("btnNextStage");
    // Either state will do, since the search may have found its opponent by the time it is looked
    // at. The screen is fetched through Instance() again because the earlier reference may belong
    // to one made before the battle.
    ASSERT_TRUE(RunUntil([] {
        const auto* screen = PrizeHuntFindOpponentScene::Instance();
        return Top() == PrizeHuntFindOpponentScene::kScene && screen &&
               (screen->State() == Status::Finding || screen->State() == Status::ReadyToMatch);
    })) << Top();
    EXPECT_EQ(PrizeHuntFindOpponentScene::Instance()->RoomNameText(), "Silver Pit");
    ASSERT_TRUE(RunUntil([] { return Top() == "s_resultBattleBoss"; }, 400'000)) << Top();
    ASSERT_TRUE(RunUntil([this] { return Settled(); }));
    RunFor(1500);
    Tap("btnClose");
    ASSERT_TRUE(RunUntil([] {
        const auto* screen = PrizeHuntFindOpponentScene::Instance();
        return Top() == PrizeHuntFindOpponentScene::kScene && screen &&
               screen->State() == Status::InRoom;
    })) << Top();
    // A search that started late would still show InRoom at first, so the state is read a second
    // time after a pause.
    RunFor(1000);
    EXPECT_EQ(PrizeHuntFindOpponentScene::Instance()->State(), Status::InRoom)
        << "no search after Continue";
}

TEST_F(PrizeHuntFlow, ACancelledSearchReturnsToTheRoomAndBackLeavesIt) {
    ReachHome();
    OpenLobby();
    const float velk = Amount("VELK");
    PrizeHuntFindOpponentScene& room = EnterRoom(0);
    Tap("btnFind");
    ASSERT_TRUE(RunUntil([&room] { return room.State() == Status::Finding; }));
    Tap("btnCancel");
    ASSERT_TRUE(RunUntil([&room] { return room.State() == Status::InRoom; }));
    // A cancel must undo all that the search changed: the stake goes back below the cards, the
    // status is cleared and the opponent is unknown again.
    EXPECT_TRUE(room.FeeShown());
    EXPECT_FALSE(room.PlayerStakeShown());
    EXPECT_EQ(room.SearchStatus(), "");
    EXPECT_EQ(room.EnemyName(), "???");
    // Leaves time for a result already on its way, which must neither move the room out of InRoom
    // nor take the stake.
    RunFor(4000);
    EXPECT_EQ(room.State(), Status::InRoom) << "no result arrives after a cancel";
    EXPECT_FLOAT_EQ(Amount("VELK"), velk);
    Tap("btnBack");
    ASSERT_TRUE(RunUntil([this] { return Settled() && Top() == PrizeHuntScene::kScene; })) << Top();

    // The next search, on the room's screen made anew, gets its own opponent: the one called
    // off left nothing waiting that would take it.
    Client().Scenes().Unload(PrizeHuntFindOpponentScene::kScene);
    // EnterRoom accepts any screen in the state InRoom, so the old one must be gone first or it
    // could be taken for the new. The reference `room` must not be used after this.
    ASSERT_TRUE(RunUntil([] { return PrizeHuntFindOpponentScene::Instance() == nullptr; }));
    PrizeHuntFindOpponentScene& again = EnterRoom(0);
    Tap("btnFind");
    ASSERT_TRUE(RunUntil([&again] { return again.State() == Status::Finding; }));
    EXPECT_TRUE(RunUntil([&again] { return again.State() == Status::ReadyToMatch; }))
        << "the search never ended";
}

TEST_F(PrizeHuntFlow, ASearchWithoutAnOpponentSaysSoAndShowsTheStakeAgain) {
    ReachHome();
    OpenLobby();
    PrizeHuntFindOpponentScene& room = EnterRoom(0);
    Tap("btnFind");
    ASSERT_TRUE(RunUntil([&room] { return room.State() == Status::Finding; }));
    // The failure is pushed by the test, and only once the search is running, so that it answers
    // this search.
    Push("PzEndFindMatch", R"({"success": false})");
    // The box is asked for directly because it belongs to the overlay, while Top() names the top
    // screen.
    ASSERT_TRUE(RunUntil([] { return OverlayMessageBox::Instance().IsShowingBox(); })) << Top();
    EXPECT_NE(Tree().find("No opponent was found"), std::string::npos);
    Tap("confirmButton");
    ASSERT_TRUE(RunUntil([&room] { return room.State() == Status::InRoom && room.FindShown(); }));
    EXPECT_TRUE(room.FeeShown()) << "the room's stake stands below the cards again";
    EXPECT_FALSE(room.PlayerStakeShown());
    EXPECT_EQ(room.SearchStatus(), "");
}

TEST_F(PrizeHuntFlow, TheRecordListsTheLastBattles) {
    ReachHome();
    OpenLobby();
    // The window is up before the record arrives, its own marker turning meanwhile; a record
    // that never comes ends in the error box, and the window closes.
    ASSERT_EQ(Control("fault /api/v{version}/marketplace/game/prize-hunt/history timeout"), "ok");
    Tap("btnRecord");
    // Looks the window up at each call, as it is closed and opened again during the test and may
    // not exist yet.
    const auto screen = [] {
        return dynamic_cast<PrizeHuntHistoryScene*>(Screens().Find(PrizeHuntHistoryScene::kScene));
    };
    ASSERT_TRUE(RunUntil([&] { return screen() && screen()->IsAsyncComplete; })) << Top();
    EXPECT_TRUE(screen()->LoadingShown());
    EXPECT_EQ(screen()->RowsShown(), 0);
    // The limit is long so that the request's own timeout can run out first.
    ASSERT_TRUE(RunUntil(
        [&] {
            return Settled() && Top() != PrizeHuntHistoryScene::kScene && !screen()->LoadingShown();
        },
        120'000))
        << Top();

    // The failure may leave the player somewhere other than the lobby, and the record's button is
    // only reached from there.
    if (Top() != PrizeHuntScene::kScene) OpenLobby();
    Tap("btnRecord");
    // IsAsyncComplete alone proves nothing about the record, as it was already true above while
    // the marker turned; the marker must be gone too.
    ASSERT_TRUE(RunUntil([&] {
        return Settled() && screen() && screen()->IsAsyncComplete && !screen()->LoadingShown() &&
               Top() == PrizeHuntHistoryScene::kScene;
    })) << Top();
    auto& history =
        *dynamic_cast<PrizeHuntHistoryScene*>(Screens().Find(PrizeHuntHistoryScene::kScene));
    EXPECT_EQ(history.RowsShown(), 3);
    EXPECT_FALSE(history.EmptyShown());
    EXPECT_NE(Tree().find("Grimtooth"), std::string::npos);
    // The window is as tall as its three rows: below the last there is no room for another.
    RunFor(300);
    const auto window = history.GetNode()->FindDeep("windowPanel");
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->Get<Engine::RectTransform>()->Size().y,
              PrizeHuntHistoryScene::WindowHeight(3));
    Engine::Node& last = Driver().FindVisible("historyPrefab[2]");
    const Engine::Rect row = last.Get<Engine::RectTransform>()->WorldRect();
    const Engine::Rect frame = window->Get<Engine::RectTransform>()->WorldRect();
    // y is the lower edge, so the difference is the gap under the last row. It may not be
    // negative, which would put the row outside the window, and it must be less than one row's
    // height.
    EXPECT_GE(row.y, frame.y);
    EXPECT_LT(row.y - frame.y, row.height);
}

TEST(PrizeHuntRecordWindow, IsAsTallAsItsBattlesFromThreeRowsToItsTallest) {
    struct Case {
        int rows;
        float height;
    };
    // Up to three rows share the least height of 756. Each further row adds 178, so seven give 756
    // + 4 x 178 = 1468. Eight would need 1646 and are held at the greatest height, 1560, as are
    // twenty.
    for (const Case& c :
         {Case{0, 756}, Case{3, 756}, Case{4, 934}, Case{7, 1468}, Case{8, 1560}, Case{20, 1560}})
        EXPECT_EQ(PrizeHuntHistoryScene::WindowHeight(c.rows), c.height) << c.rows << " rows";
}

}  // namespace
}  // namespace Velkar::Testing
