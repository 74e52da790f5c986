// The arena played by taps against the sandbox: the champion's name first, the board, an
// opponent fought and the offer that comes back with the result; tickets, the daily reward, the
// record and the defence team; and the refusals, which change nothing.

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "app/game.h"
#include "battle/core/core_manager.h"
#include "core/registry/ingame_registry.h"
#include "core/state/game_data.h"
#include "core/text/number_format.h"
#include "engine/scene/scene.h"
#include "engine/task/task.h"
#include "engine/ui/core/rect_transform.h"
#include "engine/ui/graphics/label.h"
#include "modes/arena/arena_manager.h"
#include "modes/arena/popup_choose_pvp.h"
#include "modes/arena/popup_defence_formation_pvp.h"
#include "modes/arena/popup_rewards_item_confirm.h"
#include "modes/arena/scene_arena.h"
#include "modes/arena/scene_history_pvp.h"
#include "modes/arena/scene_reward_arena.h"
#include "records/boot/account_save.h"
#include "records/core/save_records.h"
#include "records/core/user.h"
#include "records/modes/modes_save.h"
#include "sandbox/core/json_util.h"
#include "sandbox/core/server.h"
#include "screens/manager/scene_manager.h"
#include "screens/overlay/overlay_message_box.h"
#include "screens/overlay/toast_message.h"
#include "services/power/combat_power.h"
#include "tests/modes/mode_flow.h"
#include "tests/support/drawn_rects.h"

namespace Velkar::Testing {
namespace {

class ArenaFlow : public ModeFlow {
protected:
    static bool BoardShown() {
        const SceneArena* arena = SceneArena::Instance();
        return arena && !arena->ListLeaderBoardPvpData.empty() && arena->IsAsyncComplete;
    }

    // The veteran at home, who chose a name long ago; with `named` false, a champion who never
    // chose one, for the client and the server alike.
    void ReachNamedHome(bool named = true) {
        ReachHome();
        if (named) return;
        Save().inventory->mainCharacter->renameTime = 0;
        Sandbox::Account* account = Server().GetState().FindById(Save().id);
        ASSERT_NE(account, nullptr);
        Sandbox::ObjectAt(Sandbox::ObjectAt(account->save, "inventory"),
                          "mainCharacter")["renameTime"] = 0;
    }
    void OpenArena() {
        OpenModeTab();
        Tap("btnArena");
        ASSERT_TRUE(RunUntil([this] { return Settled() && BoardShown(); })) << Top();
        TakeSent();
    }
    // The veteran's offer of three opponents, opened from the board.
    void OpenTheOffer() {
        ReachNamedHome();
        OpenArena();
        Tap("btnFight");
        ASSERT_TRUE(
            RunUntil([] { return SceneArena::Instance()->ChoosePanel().Opponents().size() == 3; }));
    }
    // The result closed: the arena stands with the offer of three that came with it.
    void BackToTheOffer() {
        ASSERT_TRUE(RunUntil([] { return Quiet(); }));
        TakeSent();
        Tap("btnClose");
        ASSERT_TRUE(RunUntil([this] {
            const SceneArena& arena = *SceneArena::Instance();
            return Settled() && Top() == SceneArena::kScene &&
                   arena.ChoosePanel().GetNode()->ActiveSelf() &&
                   arena.ChoosePanel().Opponents().size() == 3;
        })) << Top();
    }
};

TEST_F(ArenaFlow, ANamedChampionFightsAnOpponentAndSeesTheNextOfferAfterTheResult) {
    ReachNamedHome(false);
    OpenModeTab();
    Tap("btnArena");
    ASSERT_TRUE(RunUntil([this] { return Settled() && Top() == "s_popupNewNameArena"; }));
    TakeSent();
    // A name of two letters is refused here and never sent.
    Type("inputName", "Al");
    Tap("btnConfirm");
    ASSERT_TRUE(RunUntil([this] { return Settled() && Top() == "s_popupMessage"; }));
    EXPECT_NE(Tree().find("3 to 16 letters"), std::string::npos);
    EXPECT_EQ(Sent("/profile-name/change"), 0U);
    Tap("yesButton0");
    ASSERT_TRUE(RunUntil([this] { return Settled() && Top() == "s_popupNewNameArena"; }));
    Type("inputName", "Aldric Prime");
    Tap("btnConfirm");
    ASSERT_TRUE(RunUntil([this] { return Settled() && BoardShown(); })) << Top();
    EXPECT_EQ(Save().name, "Aldric Prime");
    EXPECT_EQ(Save().inventory->mainCharacter->renameTime, 1);
    EXPECT_FALSE(Screens().Find("s_popupNewNameArena")->GetNode()->ActiveInHierarchy());
    SceneArena& arena = *SceneArena::Instance();
    const auto board = ArenaManager::Instance().TempData();
    ASSERT_TRUE(board);
    for (std::size_t i = 0; i < board->leaderBoard.size(); ++i)
        EXPECT_EQ(board->leaderBoard[i]->rank, static_cast<int>(i + 1));
    EXPECT_NE(arena.SeasonText().find("d:"), std::string::npos) << arena.SeasonText();
    TakeSent();

    Tap("btnFight");
    ASSERT_TRUE(RunUntil([&arena] { return arena.ChoosePanel().Opponents().size() == 3; }));
    EXPECT_EQ(Sent("/arena/find-match"), 1U);
    const int freeBefore = Save().pvp->freeTicket;
    ASSERT_GT(freeBefore, 0);
    const std::string firstOffer = arena.ChoosePanel().Opponents()[0]->userId;
    const int offeredRating = arena.ChoosePanel().Opponents()[0]->pvpElo;
    Tap("btnChallenge[0]");
    ASSERT_NO_FATAL_FAILURE(FightFromTheLobby());
    EXPECT_EQ(Save().pvp->freeTicket, freeBefore - 1) << "a free fight was spent";
    ASSERT_FALSE(Save().pvp->history.empty());
    EXPECT_EQ(Save().pvp->history.front()->defenderUserId, firstOffer);
    // The player's rating is shown after the fight, the opponent's as it stood before it, each
    // with its change.
    const int opponentChange = CoreManager::Instance().defEloChange;
    EXPECT_NE(opponentChange, 0);
    const auto opponentShown = Drive::Driver::TextOf(Driver().FindVisible("txtPvpEloEnemy"));
    ASSERT_TRUE(opponentShown);
    EXPECT_TRUE(opponentShown->starts_with(std::to_string(offeredRating) + " "))
        << *opponentShown << " after an opponent of " << offeredRating << " changed by "
        << opponentChange;
    EXPECT_FALSE(arena.GetNode()->ActiveInHierarchy()) << "the arena rests behind the battle";
    ASSERT_NO_FATAL_FAILURE(BackToTheOffer());
    EXPECT_FALSE(arena.IsNeedRefreshEnemy);
    EXPECT_NE(arena.ChoosePanel().Opponents()[0]->userId, firstOffer)
        << "the offer is the one that came with the result";
    EXPECT_EQ(Sent("/arena/find-match"), 0U);
}

// While the player stayed away from the arena a rival tried the defence: the next fight's answer
// brings that try in the record, half an hour after the last fight, with the rating it moved; a
// fight right after brings none.
TEST_F(ArenaFlow, ARivalsTryOnTheDefenceComesWithTheNextFight) {
    OpenTheOffer();
    SceneArena& arena = *SceneArena::Instance();
    const std::int64_t last = Save().pvp->history.front()->startAt;
    const int rating = Save().pvp->arenaElo;
    const std::string opponent = arena.ChoosePanel().Opponents()[0]->userId;
    // The rival: the bot of the board (ids from 30000000) rated next below the player, the
    // opponent aside.
    std::string rival;
    int rivalRating = -1;
    for (const auto& row : arena.ListLeaderBoardPvpData) {
        if (!row || !row->userId.starts_with("3000") || row->userId == opponent) continue;
        if (row->pvpElo < rating && row->pvpElo > rivalRating) {
            rival = row->userId;
            rivalRating = row->pvpElo;
        }
    }
    ASSERT_FALSE(rival.empty());
    Tap("btnChallenge[0]");
    ASSERT_NO_FATAL_FAILURE(FightFromTheLobby());
    ASSERT_GE(Save().pvp->history.size(), 2U);
    EXPECT_EQ(Save().pvp->history[0]->defenderUserId, opponent) << "the fight itself is newest";
    const PvpReport& tried = *Save().pvp->history[1];
    EXPECT_EQ(tried.attackerUserId, rival);
    EXPECT_EQ(tried.defenderUserId, Save().id);
    EXPECT_EQ(tried.startAt, last + 30 * 60 * 1000);
    EXPECT_EQ(tried.attackerWin, tried.attackerCp > tried.defenderCp);
    EXPECT_EQ(tried.eloChange, tried.attackerWin ? -15 : 10);
    EXPECT_EQ(Save().pvp->arenaElo,
              rating + tried.eloChange + CoreManager::Instance().atkEloChange);
    ASSERT_NO_FATAL_FAILURE(BackToTheOffer());
    const std::size_t reports = Save().pvp->history.size();
    Tap("btnChallenge[0]");
    ASSERT_NO_FATAL_FAILURE(FightFromTheLobby());
    EXPECT_EQ(Save().pvp->history.size(), reports + 1) << "no rival within half an hour";
}

// One bot, one rating and one power: the board, the offer and the battle show the same figures.
TEST_F(ArenaFlow, AnOpponentShowsOneRatingOnTheBoardAndOnePowerInTheOfferAndInBattle) {
    ReachNamedHome();
    OpenArena();
    SceneArena& arena = *SceneArena::Instance();
    std::map<std::string, int> boardRating;
    for (const auto& row : arena.ListLeaderBoardPvpData)
        if (row) boardRating[row->userId] = row->pvpElo;
    // The player's row on the board shows the power of the own row below it: the defence team
    // with its gear and every bonus.
    const std::int64_t defencePower = arena.SelfRow().Shown().defenceFormationCp;
    EXPECT_GT(defencePower, 0);
    int ownRows = 0;
    for (const auto& row : arena.ListLeaderBoardPvpData) {
        if (!row || row->userId != Save().id) continue;
        ++ownRows;
        EXPECT_EQ(row->defenceFormationCp, defencePower);
    }
    EXPECT_EQ(ownRows, 1);
    Tap("btnFight");
    ASSERT_TRUE(RunUntil([&arena] { return arena.ChoosePanel().Opponents().size() == 3; }));
    RunFor(300);
    for (int i = 0; i < 3; ++i) {
        const auto& offered = arena.ChoosePanel().Opponents()[static_cast<std::size_t>(i)];
        ASSERT_TRUE(boardRating.contains(offered->userId)) << offered->userId;
        EXPECT_EQ(offered->pvpElo, boardRating.at(offered->userId)) << offered->userId;
    }
    const Ref<UserPvpData> first = arena.ChoosePanel().Opponents()[0];
    const std::int64_t offeredPower = first->defenceFormationCp;
    ASSERT_GT(offeredPower, 0);
    const UserPvpItem* firstRow = arena.ChoosePanel().Row(0);
    ASSERT_NE(firstRow, nullptr);
    const auto shownPower = Drive::Driver::TextOf(*firstRow->GetNode()->FindDeep("txtCp"));
    ASSERT_TRUE(shownPower);
    EXPECT_EQ(*shownPower, NumberFormatUtil::FormatMoney(static_cast<double>(offeredPower)));

    Tap("btnChallenge[0]");
    ASSERT_NO_FATAL_FAILURE(FightFromTheLobby());
    EXPECT_EQ(CoreManager::Instance().totalEnemyCp, offeredPower)
        << "the battle's power of " << first->userId << " is the offer's";
    ASSERT_FALSE(Save().pvp->history.empty());
    EXPECT_EQ(Save().pvp->history.front()->defenderCp, offeredPower);
}

// The opponent's change after a fight is the board's too: the ranking, at its next load, shows
// the beaten opponent's rating moved by it.
TEST_F(ArenaFlow, TheBoardShowsTheOpponentsRatingMovedByTheFight) {
    ReachNamedHome();
    OpenArena();
    SceneArena& arena = *SceneArena::Instance();
    Tap("btnFight");
    ASSERT_TRUE(RunUntil([&arena] { return arena.ChoosePanel().Opponents().size() == 3; }));
    const std::string opponent = arena.ChoosePanel().Opponents()[0]->userId;
    const int before = arena.ChoosePanel().Opponents()[0]->pvpElo;
    Tap("btnChallenge[0]");
    ASSERT_NO_FATAL_FAILURE(FightFromTheLobby());
    const int change = CoreManager::Instance().defEloChange;
    ASSERT_NE(change, 0);
    ASSERT_NO_FATAL_FAILURE(BackToTheOffer());
    // Out of the arena, the offer first, and into it again.
    for (int i = 0; i < 3 && Top() == SceneArena::kScene; ++i) {
        Back();
        RunUntil([this] { return Settled(); });
        Sleep(300);
    }
    ASSERT_NE(Top(), SceneArena::kScene);
    Tap("btnArena");
    ASSERT_TRUE(RunUntil([this] { return Settled() && BoardShown(); })) << Top();
    // The board is loaded again 15 s after the last load.
    TakeSent();
    ASSERT_TRUE(RunUntil([this] { return Sent("/arena/leaderboard") > 0; }, 20'000));
    ASSERT_TRUE(RunUntil([this] { return Settled(); }));
    bool listed = false;
    for (const auto& row : SceneArena::Instance()->ListLeaderBoardPvpData) {
        if (!row || row->userId != opponent) continue;
        listed = true;
        EXPECT_EQ(row->pvpElo, before + change) << opponent;
    }
    EXPECT_TRUE(listed) << opponent << " is on the board";
}

TEST(ArenaOfferWindow, IsAsTallAsItsOpponentsFromThreeRowsToItsTallest) {
    struct Case {
        int rows;
        float height;
    };
    for (const Case& c :
         {Case{0, 945}, Case{3, 945}, Case{4, 1140}, Case{5, 1335}, Case{6, 1460}, Case{20, 1460}})
        EXPECT_EQ(PopupChoosePvp::WindowHeight(c.rows), c.height) << c.rows << " rows";
}

TEST_F(ArenaFlow, TheOfferOfThreeOpponentsLeavesNoEmptyHalfBelowThem) {
    ASSERT_NO_FATAL_FAILURE(OpenTheOffer());
    SceneArena& arena = *SceneArena::Instance();
    RunFor(300);
    const auto window = arena.ChoosePanel().GetNode()->FindDeep("windowPanel");
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->Get<Engine::RectTransform>()->Size().y, PopupChoosePvp::WindowHeight(3));
    // The last row ends less than one row above the list's foot.
    const UserPvpItem* last = arena.ChoosePanel().Row(2);
    ASSERT_NE(last, nullptr);
    const Engine::Rect row = last->GetNode()->Get<Engine::RectTransform>()->WorldRect();
    const Engine::Rect list =
        window->FindDeep("scrollerOpponents")->Get<Engine::RectTransform>()->WorldRect();
    EXPECT_GE(row.y, list.y);
    EXPECT_LT(row.y - list.y, row.height);
}

// A restart ends the session (its managers go) before it closes the screens: an arena still
// open then, whose board is due again, asks nothing of the session that went, and the game
// comes back home whole after the restart.
TEST_F(ArenaFlow, AnArenaOpenWhenTheSessionEndsAsksNothingOfIt) {
    ReachNamedHome();
    OpenArena();
    SingleTonInGameHandleManager::Instance().ResetAll();
    RunFor(SceneArena::DELAY_TIME_REQUEST * 1000 + 2000);
    EXPECT_EQ(Sent("/arena/leaderboard"), 0u);
    EXPECT_TRUE(TakeErrors().empty());
    Engine::RunDetached(ServerManager::Instance().RestartSequence(), "the restart");
    ASSERT_TRUE(RunUntil([this] { return PastStart() && AtHome(); })) << Top();
}

TEST_F(ArenaFlow, RefreshWaitsThreeMinutesAndTicketsAreBoughtWithGems) {
    ReachNamedHome();
    OpenArena();
    SceneArena& arena = *SceneArena::Instance();
    Tap("btnFight");
    ASSERT_TRUE(RunUntil([&arena] { return !arena.ChoosePanel().Opponents().empty(); }));
    TakeSent();
    Tap("btnRefresh");
    ASSERT_TRUE(RunUntil([this] { return Settled(); }));
    EXPECT_EQ(Sent("/arena/find-match"), 1U);
    RunFor(500);
    EXPECT_FALSE(arena.ChoosePanel().RefreshUsable());
    EXPECT_EQ(arena.ChoosePanel().RemainText(), "02:59");
    RunFor(60'000);
    EXPECT_EQ(arena.ChoosePanel().RemainText(), "01:59");
    RunFor(120'000);
    EXPECT_TRUE(arena.ChoosePanel().RefreshUsable()) << "the wait is over after three minutes";

    // Three tickets at the configured 50 gems each.
    const float tickets = Amount("CUR7");
    const float gems = Amount("CUR2");
    Tap("btnBuyTicket");
    ASSERT_TRUE(RunUntil([this] { return Settled() && Top() == "s_popupBuyArenaTicket"; }));
    // A loading veil passes over the popup just after it opens; a player waits it out.
    Sleep(1500);
    Tap("plusButton");
    Tap("plusButton");
    Expect("txtBuyAmount", "3");
    EXPECT_NE(Tree().find("150"), std::string::npos) << "the price of three";
    TakeSent();
    Tap("buyButton");
    ASSERT_TRUE(RunUntil([this] { return Settled() && Top() == "s_popupReward"; })) << Top();
    EXPECT_EQ(Sent("/arena/buy-tickets"), 1U);
    EXPECT_EQ(Amount("CUR7"), tickets + 3);
    EXPECT_EQ(Amount("CUR2"), gems - 150);
    EXPECT_EQ(Save().pvp->buyTicketTimes, 3);
    Back();
    ASSERT_TRUE(RunUntil([this] { return Settled() && Top() == SceneArena::kScene; })) << Top();
    EXPECT_EQ(arena.ChoosePanel().TicketText(), std::to_string(static_cast<int>(tickets + 3)));

    // Without the gems the popup offers the shop and sends nothing.
    Save().inventory->items.Set("CUR2", 10);
    Tap("btnBuyTicket");
    ASSERT_TRUE(RunUntil([this] { return Settled() && Top() == "s_popupBuyArenaTicket"; }));
    TakeSent();
    Tap("buyButton");
    ASSERT_TRUE(RunUntil([this] { return Settled() && Top() == "s_popupMessage"; }));
    EXPECT_EQ(Sent("/arena/buy-tickets"), 0U);
    EXPECT_EQ(Amount("CUR7"), tickets + 3);
}

// A fight started while Refresh waits ends the wait: the offer after it may be refreshed at once.
TEST_F(ArenaFlow, StartingAFightEndsTheWaitOfRefresh) {
    ASSERT_NO_FATAL_FAILURE(OpenTheOffer());
    SceneArena& arena = *SceneArena::Instance();
    Tap("btnRefresh");
    ASSERT_TRUE(RunUntil([&arena] { return arena.ChoosePanel().Opponents().size() == 3; }));
    RunFor(500);
    ASSERT_FALSE(arena.ChoosePanel().RefreshUsable());
    Tap("btnChallenge[0]");
    ASSERT_NO_FATAL_FAILURE(FightFromTheLobby());
    ASSERT_NO_FATAL_FAILURE(BackToTheOffer());
    RunFor(500);
    EXPECT_TRUE(arena.ChoosePanel().RefreshUsable());
}

TEST_F(ArenaFlow, ANewRewardBandLightsTheRewardsUntilTheyAreShown) {
    ReachNamedHome();
    OpenArena();
    SceneArena& arena = *SceneArena::Instance();
    ArenaManager& manager = ArenaManager::Instance();
    EXPECT_FALSE(manager.CheckReddotRewards()) << "nothing is new right after log-in";
    manager.TempData()->selfRank = 1;
    EXPECT_TRUE(manager.CheckReddotRewards()) << "rank 1 is another band";
    // The popup shows rank 1's rewards; it ends its countdown at the season's end.
    Save().pvp->timeEndSeason = GameData::ServerUnixMsNow() + 3'000;
    Tap("btnRewards");
    ASSERT_TRUE(RunUntil([this] { return Settled() && Top() == "s_popupRewardItemsConfirm"; }));
    EXPECT_FALSE(manager.CheckReddotRewards());
    EXPECT_FALSE(arena.RewardBadgeShown());
    auto& popup =
        *dynamic_cast<PopupRewardsItemConfirm*>(Screens().Find("s_popupRewardItemsConfirm"));
    EXPECT_EQ(popup.RankText(), "1");
    EXPECT_EQ(popup.LineCount(), 2);
    EXPECT_TRUE(popup.CountdownShown());
    EXPECT_EQ(popup.EndTimeText().substr(0, 7), "00h:00m");
    RunFor(4'000);
    EXPECT_FALSE(popup.CountdownShown()) << "the season has ended";
}

TEST_F(ArenaFlow, TheRewardsPopupShowsAnUnrankedPlayersRankAsItStands) {
    ReachNamedHome();
    OpenArena();
    ArenaManager::Instance().TempData()->selfRank = 0;
    Tap("btnRewards");
    ASSERT_TRUE(RunUntil([this] { return Settled() && Top() == "s_popupRewardItemsConfirm"; }));
    auto& popup =
        *dynamic_cast<PopupRewardsItemConfirm*>(Screens().Find("s_popupRewardItemsConfirm"));
    EXPECT_EQ(popup.RankText(), "0");
    EXPECT_EQ(popup.LineCount(), 2) << "rank 0 takes the last band's rewards";
}

TEST_F(ArenaFlow, TheSeasonRewardsShowEachBandsRewardAsAnItemCellTimesTheSeasonMultiple) {
    ReachNamedHome();
    Save().pvp->multipleReward = 2;
    OpenArena();
    Tap("btnSeasonReward");
    ASSERT_TRUE(RunUntil([this] { return Settled() && Top() == "s_rewardArena"; }));
    auto& table = *dynamic_cast<SceneRewardArena*>(Screens().Find("s_rewardArena"));
    struct Shown {
        std::string rank;
        float amount;
        int medal;
    };
    // Ranks 1-3 with their gold, silver and bronze medals, then the bands up to rank 1000
    // without one; the band of everybody else stays hidden.
    const std::vector<Shown> expected = {
        {"1", 10000, 0},    {"2", 8000, 1},      {"3", 6000, 2},       {"4-5", 5000, -1},
        {"6-10", 4000, -1}, {"11-50", 2400, -1}, {"51-200", 1600, -1}, {"201-1000", 800, -1}};
    std::vector<Shown> shown;
    for (const auto& row : table.Rows()) {
        if (!row->GetNode()->ActiveInHierarchy()) continue;
        EXPECT_EQ(row->Reward().ItemId(), "CUR2") << row->RankText();
        EXPECT_TRUE(row->Reward().GetNode()->ActiveInHierarchy()) << row->RankText();
        shown.push_back({row->RankText(), row->Reward().Number(), row->Medal()});
    }
    ASSERT_EQ(shown.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(shown[i].rank, expected[i].rank);
        EXPECT_FLOAT_EQ(shown[i].amount, expected[i].amount) << expected[i].rank;
        EXPECT_EQ(shown[i].medal, expected[i].medal) << expected[i].rank;
    }
    RunFor(300);
    // Eight rows are taller than the room down to 120 units above the screen's foot: the frame
    // takes that room, and the last row scrolls into sight.
    const float room = 1920 - SceneRewardArena::kFrameTop - SceneRewardArena::kFrameLeastFoot;
    ASSERT_GT(SceneRewardArena::kFramePadding + 8 * SceneRewardArena::kRowHeight +
                  7 * SceneRewardArena::kRowGap,
              room);
    EXPECT_FLOAT_EQ(table.FrameHeight(), room);
    Tap("btnBack");
    ASSERT_TRUE(RunUntil([this] { return Settled() && Top() == "s_arena"; })) << Top();
}

TEST_F(ArenaFlow, TheDailyRewardOfTheRanksBandIsGrantedOnceADay) {
    ReachNamedHome();
    OpenArena();
    const int rank = ArenaManager::Instance().TempData()->selfRank;
    ASSERT_GT(rank, 3);
    ASSERT_LE(rank, 10) << "the sample board puts the veteran in the band of ranks 4 to 10";
    const float gems = Amount("CUR2");
    const float tickets = Amount("CUR7");
    Tap("btnClaimDaily");
    ASSERT_TRUE(RunUntil([this] { return Settled() && Top() == "s_popupReward"; })) << Top();
    // The band's 150 gems and 2 tickets, doubled by the veteran's running arena reward event.
    EXPECT_EQ(Amount("CUR2"), gems + 300);
    EXPECT_EQ(Amount("CUR7"), tickets + 4);
    EXPECT_GT(Save().pvp->timeReceiveDailyReward, 0);
    Back();
    ASSERT_TRUE(RunUntil([this] { return Settled() && Top() == SceneArena::kScene; }));
    const std::string token = Save().tokenAccess.value;
    ASSERT_FALSE(token.empty());
    // A second claim the same day is refused; its code has no box of its own, so nothing is
    // shown and nothing is added. The common error policy takes the player home with the
    // server's copy of the save.
    Tap("btnClaimDaily");
    EXPECT_EQ(ConfirmMessageBox(), "");
    ASSERT_TRUE(RunUntil(
        [this] { return Settled() && !SceneArena::Instance()->GetNode()->ActiveInHierarchy(); }));
    EXPECT_EQ(Amount("CUR2"), gems + 300);
    EXPECT_EQ(Amount("CUR7"), tickets + 4);
    EXPECT_EQ(Save().tokenAccess.value, token) << "the fetched record has none: the held one stays";
}

TEST_F(ArenaFlow, TheRecordOffersRevengeOnlyOnTheNewestLostFightPerOpponent) {
    ReachNamedHome();
    OpenArena();
    Tap("btnRecord");
    ASSERT_TRUE(RunUntil([this] {
        const auto* history =
            dynamic_cast<const SceneHistoryPvp*>(Screens().Find(SceneHistoryPvp::kScene));
        return Settled() && history && history->IsAsyncComplete && !history->Shown().empty();
    }));
    const auto& history = *dynamic_cast<const SceneHistoryPvp*>(Screens().Find("s_historyPvp"));
    // The veteran lost a defence to bot 7, won against bot 4, lost to bot 5, won a defence
    // against bot 2 and lost to bot 4 earlier.
    EXPECT_EQ(history.Revenge(), (std::vector<bool>{true, false, true, false, false}));
    ASSERT_TRUE(history.Row(0));
    EXPECT_TRUE(history.Row(0)->RevengeShown());
    EXPECT_FALSE(history.Row(1)->RevengeShown());
    EXPECT_EQ(history.Row(1)->EloText(), "+15");
    EXPECT_EQ(history.Row(0)->AgeText(), "40 min ago");
    // The report of bot 7's attack shows its power as the board does and the player's defence
    // as the player's own row does.
    const SceneArena& arena = *SceneArena::Instance();
    std::int64_t botPower = 0;
    for (const auto& row : arena.ListLeaderBoardPvpData)
        if (row && row->userId == "30000007")
            botPower = CalculatorCombatPower::CalculatorCombatPowerTeam(row->teamData.TryGet());
    ASSERT_GT(botPower, 0);
    const std::int64_t defencePower = arena.SelfRow().Shown().defenceFormationCp;
    ASSERT_GT(defencePower, 0);
    Tap("btnCombatReport[0]");
    ASSERT_TRUE(RunUntil([this] { return Settled() && Top() == "s_combatReport"; })) << Top();
    const auto shownPower = [](std::string_view panel) {
        const auto side = Screens().Top()->GetNode()->FindDeep(panel);
        const auto label = side ? side->FindDeep("txtTotalCp") : nullptr;
        const auto text = label ? Drive::Driver::TextOf(*label) : std::nullopt;
        return text ? *text : std::string();
    };
    EXPECT_EQ(shownPower("panelReportPlayer"),
              NumberFormatUtil::FormatMoney(static_cast<double>(botPower)));
    EXPECT_EQ(shownPower("panelReportEnemy"),
              NumberFormatUtil::FormatMoney(static_cast<double>(defencePower)));
    Back();
    ASSERT_TRUE(RunUntil([this] { return Settled() && Top() == "s_historyPvp"; }));
    // Revenge with no ticket at all offers tickets and leaves the record open.
    Save().pvp->freeTicket = 0;
    Save().inventory->items.Set("CUR7", 0);
    Tap("btnChallenge[0]");
    ASSERT_TRUE(RunUntil([this] { return Settled() && Top() == "s_popupBuyArenaTicket"; }));
    EXPECT_TRUE(Screens().Find("s_historyPvp")->GetNode()->ActiveInHierarchy());
}

// A fight's report in the record shows what the report after the fight showed: each side's
// heroes with their levels and the damage each dealt, not the two names alone.
TEST_F(ArenaFlow, TheRecordsReportOfAFightShowsItsHeroesAsAfterTheFight) {
    ReachNamedHome();
    OpenArena();
    SceneArena& arena = *SceneArena::Instance();
    Tap("btnFight");
    ASSERT_TRUE(RunUntil([&arena] { return arena.ChoosePanel().Opponents().size() == 3; }));
    Tap("btnChallenge[0]");
    ASSERT_NO_FATAL_FAILURE(FightFromTheLobby());
    // Each drawn row of a side: the hero's level plate and the damage it dealt.
    const auto drawnRows = [](std::string_view panel) {
        std::vector<std::string> rows;
        const auto side = Screens().Top()->GetNode()->FindDeep(panel);
        if (!side) return rows;
        const auto parent = side->FindDeep("reportParent");
        for (const auto& row : parent->Children()) {
            if (!row->ActiveSelf()) continue;
            const auto level = row->FindDeep("levelText");
            const auto dealt = row->FindDeep("txtTotalDamageDeal");
            rows.push_back((level ? level->Get<Engine::Label>()->Text() : "?") + " " +
                           (dealt ? dealt->Get<Engine::Label>()->Text() : "?"));
        }
        return rows;
    };
    ASSERT_TRUE(RunUntil([] { return Quiet(); }));
    Tap("btnStat");
    ASSERT_TRUE(RunUntil([this] { return Settled() && Top() == "s_combatReport"; })) << Top();
    const std::vector<std::string> attackers = drawnRows("panelReportPlayer");
    const std::vector<std::string> defenders = drawnRows("panelReportEnemy");
    ASSERT_EQ(attackers.size(), 5u);
    ASSERT_EQ(defenders.size(), 5u);
    Back();
    ASSERT_NO_FATAL_FAILURE(BackToTheOffer());
    Tap("btnBackPanel");
    ASSERT_TRUE(RunUntil([this, &arena] {
        return Settled() && Top() == SceneArena::kScene &&
               !arena.ChoosePanel().GetNode()->ActiveSelf();
    }));
    Sleep(300);
    Tap("btnRecord");
    ASSERT_TRUE(RunUntil([this] {
        const auto* history =
            dynamic_cast<const SceneHistoryPvp*>(Screens().Find(SceneHistoryPvp::kScene));
        return Settled() && history && history->IsAsyncComplete && !history->Shown().empty();
    }));
    Tap("btnCombatReport[0]");
    ASSERT_TRUE(RunUntil([this] { return Settled() && Top() == "s_combatReport"; })) << Top();
    EXPECT_EQ(drawnRows("panelReportPlayer"), attackers);
    EXPECT_EQ(drawnRows("panelReportEnemy"), defenders);
}

TEST(ArenaRecordWindow, IsAsTallAsItsFightsWithRoomForTheEmptyPartAndAScrollPastSeven) {
    struct Case {
        int rows;
        float height;
    };
    for (const Case& c : {Case{0, 690}, Case{1, 520}, Case{2, 690}, Case{5, 1200}, Case{7, 1540},
                          Case{8, 1560}, Case{20, 1560}, Case{40, 1560}})
        EXPECT_EQ(SceneHistoryPvp::WindowHeight(c.rows), c.height) << c.rows << " rows";
}

TEST_F(ArenaFlow, ARecordOfTwoFightsEndsUnderItsSecondRowAndAnEmptyOneShowsItsHint) {
    ReachNamedHome();
    OpenArena();
    const auto openRecord = [this] {
        Tap("btnRecord");
        EXPECT_TRUE(RunUntil([this] {
            const auto* history = Screen<SceneHistoryPvp>(SceneHistoryPvp::kScene);
            return Settled() && history && history->IsAsyncComplete;
        }));
        RunFor(300);
        return Screen<SceneHistoryPvp>(SceneHistoryPvp::kScene);
    };
    const std::string self = Save().id;
    Answer("/api/v{version}/marketplace/game/arena/history", 200,
           R"({"dictUserPvpData":{},"history":[)"
           R"({"attackerUserId":")" +
               self +
               R"(","defenderUserId":"30000004","attackerWin":true,)"
               R"("eloChange":12,"startAt":0},)"
               R"({"attackerUserId":"30000005","defenderUserId":")" +
               self +
               R"(","attackerWin":true,)"
               R"("eloChange":-9,"startAt":0}]})");
    SceneHistoryPvp* history = openRecord();
    ASSERT_NE(history, nullptr);
    ASSERT_EQ(history->Shown().size(), 2u);
    EXPECT_EQ(history->ShownWindowHeight(), SceneHistoryPvp::WindowHeight(2));
    // Below the second row the list has no room for a third.
    const Engine::Rect last =
        Driver().FindVisible("historyPvpItemPrefab[1]").Get<Engine::RectTransform>()->WorldRect();
    const Engine::Rect list =
        history->GetNode()->FindDeep("scroller")->Get<Engine::RectTransform>()->WorldRect();
    EXPECT_GE(last.y, list.y);
    EXPECT_LT(last.y - list.y, last.height);
    Back();
    ASSERT_TRUE(RunUntil([this] { return Settled() && Top() == SceneArena::kScene; })) << Top();

    Answer("/api/v{version}/marketplace/game/arena/history", 200,
           R"({"dictUserPvpData":{},"history":[]})");
    history = openRecord();
    ASSERT_NE(history, nullptr);
    EXPECT_TRUE(history->Shown().empty());
    EXPECT_EQ(history->ShownWindowHeight(), SceneHistoryPvp::WindowHeight(0));
    EXPECT_NE(Tree().find("No arena fights yet"), std::string::npos) << Tree();
}

TEST_F(ArenaFlow, TheDefenceTeamIsSavedOnlyWhenItChangedAndNeverEmpty) {
    ReachNamedHome();
    OpenArena();
    const std::vector<std::string> before = Save().pvp->defenceFormation;
    Tap("btnTeam");
    ASSERT_TRUE(RunUntil([this] { return Settled() && Top() == "s_defenceFormationPvp"; }));
    auto& popup = *dynamic_cast<PopupDefenceFormationPvp*>(Screens().Find("s_defenceFormationPvp"));
    EXPECT_EQ(popup.Formation(), before);
    // A drag swaps two places; a second one puts them back.
    ASSERT_GE(before.size(), 2U);
    ASSERT_FALSE(before[0].empty() || before[1].empty());
    std::vector<std::string> swapped = before;
    std::swap(swapped[0], swapped[1]);
    for (const auto& expected : {swapped, before}) {
        const auto path = [&popup](int place) {
            return "slot/" + popup.SlotCards()[place]->GetNode()->Name();
        };
        Drag(path(0), path(1));
        EXPECT_EQ(popup.Formation(), expected);
    }
    TakeSent();
    // Unchanged: it closes without a request.
    Tap("btnConfirm");
    ASSERT_TRUE(RunUntil([this] { return Settled() && Top() == SceneArena::kScene; }));
    EXPECT_EQ(Sent("/formation/defender/change"), 0U);

    Tap("btnTeam");
    ASSERT_TRUE(RunUntil([this] { return Settled() && Top() == "s_defenceFormationPvp"; }));
    // Every hero taken out: the empty team is refused before any request.
    for (std::size_t slot = 0; slot < before.size(); ++slot) {
        if (!popup.SlotCards()[slot]->InventoryData) continue;
        popup.OnSelectedCardClicked(*popup.SlotCards()[slot]);
    }
    TakeSent();
    Tap("btnConfirm");
    RunFor(300);
    EXPECT_EQ(Top(), "s_defenceFormationPvp");
    EXPECT_EQ(ToastMessageController::Instance().Text(), "Place at least one hero in your team");
    EXPECT_EQ(Sent("/formation/defender/change"), 0U);
    // One hero from the roster: a change, sent and kept.
    ASSERT_FALSE(popup.RosterCards().empty());
    popup.OnChoosingCard(*popup.RosterCards().front());
    const std::vector<std::string> one = popup.Formation();
    Tap("btnConfirm");
    ASSERT_TRUE(RunUntil([this] { return Settled() && Top() == SceneArena::kScene; }));
    EXPECT_GE(Sent("/formation/defender/change"), 1U);
    EXPECT_EQ(Save().pvp->defenceFormation, one);
}

TEST_F(ArenaFlow, AfterTheSeasonTheRecordAndTheChallengeOnlySaySoAndTheArenaStays) {
    ReachNamedHome();
    OpenArena();
    SceneArena& arena = *SceneArena::Instance();
    Tap("btnFight");
    ASSERT_TRUE(RunUntil([&arena] { return !arena.ChoosePanel().Opponents().empty(); }));
    Save().pvp->timeEndSeason = GameData::ServerUnixMsNow() - 1'000;
    TakeSent();
    Tap("btnChallenge[0]");
    ASSERT_TRUE(RunUntil([this] { return Settled() && Top() == "s_popupMessage"; })) << Top();
    EXPECT_NE(Tree().find("The arena season is over"), std::string::npos);
    Tap("yesButton0");
    ASSERT_TRUE(RunUntil([this] { return Settled() && Top() == SceneArena::kScene; })) << Top();
    Tap("btnBackPanel");
    Tap("btnRecord");
    ASSERT_TRUE(RunUntil([this] { return Settled() && Top() == "s_popupMessage"; })) << Top();
    EXPECT_EQ(Sent("/arena/history"), 0U);
    EXPECT_EQ(Screens().Find("s_lobbyBattle3D"), nullptr);
    // Closing the notice brings the arena back once, without telling it again.
    Tap("yesButton0");
    ASSERT_TRUE(RunUntil([this] { return Settled() && Top() == SceneArena::kScene; })) << Top();
    RunFor(500);
    EXPECT_EQ(Top(), SceneArena::kScene);
    EXPECT_TRUE(arena.GetNode()->ActiveInHierarchy());
}

TEST_F(ArenaFlow, AFailedOpponentSearchSaysSoAndLeavesTheArena) {
    ReachNamedHome();
    OpenArena();
    Control("fault /api/v{version}/marketplace/game/arena/find-match 500");
    Tap("btnFight");
    ASSERT_TRUE(RunUntil([this] {
        return Settled() && SceneArena::Instance() &&
               !SceneArena::Instance()->GetNode()->ActiveInHierarchy();
    })) << Top();
    EXPECT_FALSE(SceneArena::Instance()->ListFindEnemy);
    EXPECT_EQ(OverlayMessageBox::Instance().LoadingCount(), 0U) << "the loading cover is gone";
}

// In French the name the champion is known by now keeps the smallest text size, however long
// the words before it run.
TEST_F(ArenaFlow, TheChampionsPresentNameIsIntroducedAtTheSmallestTextSizeInFrench) {
    constexpr float kSmallestText = 28;
    ReachNamedHome(false);
    Tap("avatarButton");
    ASSERT_TRUE(RunUntil([this] { return Settled() && Top() == "s_profile"; }));
    Tap("settingButton");
    ASSERT_TRUE(RunUntil([this] { return Settled() && Top() == "s_setting"; }));
    Tap("languageButton");
    ASSERT_TRUE(RunUntil([this] { return Settled() && Top() == "s_popupLanguage"; }));
    Tap("language14");
    Tap("confirmButton");
    ASSERT_TRUE(RunUntil([this] { return Settled() && Top() == "s_setting"; }));
    Back();
    ASSERT_TRUE(RunUntil([this] { return Settled() && Top() == "s_profile"; }));
    Back();
    ASSERT_TRUE(RunUntil([this] { return Settled() && Top() != "s_profile"; }));
    OpenModeTab();
    Tap("btnArena");
    ASSERT_TRUE(RunUntil([this] { return Settled() && Top() == "s_popupNewNameArena"; }));
    Client().Ui().UpdateLayout();
    const Engine::Label* now = DrawnLabel(*Screens().Find("s_popupNewNameArena")->GetNode(),
                                          "Désormais connu sous le nom");
    ASSERT_TRUE(now) << Tree();
    EXPECT_GE(DrawnTextSize(*now), kSmallestText);
    EXPECT_FALSE(now->Overflows());
}

}  // namespace
}  // namespace Velkar::Testing
