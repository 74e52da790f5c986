// The glorious missions, their contributors and the guild morale: the service's claims and
// loads against the sandbox, and the screens played by taps from the guild grounds.
#include <gtest/gtest.h>

#include <algorithm>

#include "campaign/menu/overlay_menu.h"
#include "core/save/user_save_utilities.h"
#include "core/state/game_data.h"
#include "engine/scene/scene.h"
#include "engine/task/task.h"
#include "guild/missions/guild_mission_scene.h"
#include "guild/missions/morale_scene.h"
#include "guild/service/guild_manager.h"
#include "net/request/server_manager.h"
#include "records/core/user.h"
#include "sandbox/core/json_util.h"
#include "sandbox/core/server.h"
#include "sandbox/core/state.h"
#include "screens/manager/scene_manager.h"
#include "screens/overlay/overlay_message_box.h"
#include "services/quests/all_quest_manager.h"
#include "services/reddot/reddot_manager.h"
#include "tests/guild/guild_activity_fixture.h"
#include "tests/support/drawn_rects.h"

namespace Velkar::Testing {
namespace {

// The path keeps its {version} placeholder, because the tests name a route in this form when they
// prepare an answer for it.
constexpr std::string_view kQuestClaim =
    "/api/v{version}/marketplace/game/guild/glorious/mission/claim";
constexpr std::string_view kMorale = "/api/v{version}/marketplace/game/guild/morale";

class GuildMissions : public GuildActivityFlow {
protected:
    GuildManager& Guild() { return GuildManager::Instance(); }
    // Hands out a reference into the sandbox's own state: writing through it changes the server's
    // side and leaves the client's copy as it was. The account is found by the saved user id, so
    // sign in before calling it.
    boost::json::object& ServerMissions() {
        auto* account = Server().GetState().FindById(GameData::Save().id);
        return Sandbox::ObjectAt(account->Feature("guildActivities"), "missions");
    }
};

TEST_F(GuildMissions, TheLogInLoadsTheMissionsAndTheMoraleOfTheGuild) {
    SignIn();
    const auto missions = Guild().GetMissionData();
    ASSERT_TRUE(missions);
    ASSERT_TRUE(missions->days);
    EXPECT_EQ(missions->days->size(), 3u);
    ASSERT_TRUE(GameData::Save().moraleData);
    EXPECT_EQ(GameData::Save().moraleData->morales.size(), 3u);
    // The keeper comes as a pointer that is checked before use, so a keeper that was not created
    // fails the test here instead of crashing it on the next line.
    const auto* keeper = AllQuestManager::TryInstance();
    ASSERT_NE(keeper, nullptr);
    const auto quest = keeper->GetQuestData("GuildGloriousMission", "GGM101");
    ASSERT_TRUE(quest) << "the missions reach the quest keeper";
    EXPECT_EQ(quest->progress, 3);
    EXPECT_FALSE(quest->isClaimed);
}

TEST_F(GuildMissions, AChestClaimSendsItsIndexAsTextAndMarksOnlyThatChest) {
    SignIn();
    // The points are raised on the sandbox's side, because that is where the claim is answered.
    ServerMissions()["point"] = 400;
    const auto answer = Await(Guild().ClaimGuildChest(2));
    ASSERT_TRUE(answer);
    // Both parts must be found in the same message. The quotes around the 2 matter: an index sent
    // as a bare number would not match.
    bool sent = false;
    for (const auto& message : TakeSent())
        sent = sent || (message.url.find("/glorious/chest/claim") != std::string::npos &&
                        message.body.find(R"("index":"2")") != std::string::npos);
    EXPECT_TRUE(sent);
    const auto& claimed = Guild().GetMissionData()->specialClaimed;
    ASSERT_EQ(claimed.size(), 4u);
    // The whole list is compared, so marking a neighbour as well would fail. Counting from 0,
    // index 2 is the third mark, which gives 0, 0, 1, 0.
    EXPECT_EQ(std::vector<std::uint8_t>(claimed.begin(), claimed.end()),
              (std::vector<std::uint8_t>{0, 0, 1, 0}));
}

TEST_F(GuildMissions, AFailedMissionClaimShowsOneErrorBoxAndKeepsThePoints) {
    SignIn();
    // A known figure is put into the client's copy, so the last check can tell that the refused
    // claim left it alone.
    Guild().GetMissionData()->point = 70;
    Answer(kQuestClaim, 400, R"({"errorMessage":"STRING_GUILD_MISSION_UNKNOWN","errorCode":4623})");
    // The task is kept instead of awaited, so that the test can read the error box and confirm it
    // before waiting for the claim to end.
    auto claim = Guild().ClaimGuildQuest("GGM101");
    ASSERT_TRUE(RunUntil([] { return OverlayMessageBox::Instance().IsShowingBox(); }));
    const std::string tree = Tree();
    const std::string told = "That mission is not part of this period.";
    ASSERT_NE(tree.find(told), std::string::npos) << tree;
    // The second search starts one character after the first hit, so finding nothing means that
    // the text stands on screen once.
    EXPECT_EQ(tree.find(told, tree.find(told) + 1), std::string::npos) << "one box only";
    Tap("confirmButton");
    ASSERT_TRUE(RunUntil([&] { return claim.IsDone(); }));
    EXPECT_FALSE(claim.Result());
    EXPECT_EQ(Guild().GetMissionData()->point, 70);
}

TEST_F(GuildMissions, AMoraleAnswerWithoutAListKeepsTheSavedMorale) {
    SignIn();
    // The record is held from before the request, so that the save can be compared with it at the
    // end.
    const auto before = GameData::Save().moraleData;
    ASSERT_TRUE(before);
    // This answer succeeds and has an end time but no list of morales. The caller still receives
    // it, with 123 as its end time, while the save keeps the earlier record.
    Answer(kMorale, 200, R"({"endTime":123})");
    const auto answer = Await(Guild().GetMorale(false));
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->endTime, 123);
    EXPECT_EQ(GameData::Save().moraleData, before);
}

// Without a saved morale record the building loads it first; when none comes, the player is
// shown nothing more than the refusal and the developer log says what was missing.
TEST_F(GuildMissions, AMoraleThatCannotBeLoadedOpensNothingAndIsLogged) {
    OpenGrounds();
    // Signing in fills this record, so it has to be cleared after the grounds are open and before
    // the building is tapped.
    GameData::Save().moraleData = nullptr;
    Answer(kMorale, 400, R"({"errorMessage":"STRING_ERROR","errorCode":1001})");
    // Empties the error log, so that the lines read at the end come from the tap and what follows
    // it.
    TakeErrors();
    Tap("buildingMorale/mainButton");
    ASSERT_TRUE(RunUntil([] { return OverlayMessageBox::Instance().IsShowingBox(); }));
    Tap("confirmButton");
    ASSERT_TRUE(RunUntil([] { return !OverlayMessageBox::Instance().IsShowingBox(); }));
    // Nothing signals that a screen will not open, so the test gives it half a second to appear
    // before checking that it is absent.
    Sleep(500);
    EXPECT_EQ(SceneManager::Instance().Find("s_guildMorale"), nullptr);
    const auto errors = TakeErrors();
    // One matching line is enough, since the refused request may have logged lines of its own.
    EXPECT_TRUE(std::ranges::any_of(errors, [](const std::string& line) {
        return line.find("Nodata") != std::string::npos;
    })) << "the missing morale is logged";
}

TEST_F(GuildMissions, AMissionClaimedByTapsPaysItsRewardsAndPoints) {
    OpenGrounds();
    Tap("buildingMission/mainButton");
    WaitFront("s_guildMission");
    // The balance is read before the tap, so the check measures the gain of 60 and does not rely
    // on what the account starts with.
    const float seals = Owned("CUR10");
    Tap("claimButton[0]");
    WaitFront("s_popupReward");
    EXPECT_EQ(Owned("CUR10"), seals + 60);
    EXPECT_EQ(Guild().GetMissionData()->point, 40);
    EXPECT_TRUE(
        AllQuestManager::Instance().GetQuestData("GuildGloriousMission", "GGM101")->isClaimed);
    // The reward popup lies over the mission screen and has to be closed before the next button
    // there can be tapped.
    Back();
    WaitFront("s_guildMission");

    Tap("searchButton");
    WaitFront("s_guildContributer");
    auto* ranking = dynamic_cast<GuildContributerScene*>(SceneManager::Instance().Top());
    ASSERT_NE(ranking, nullptr);
    // Four rows are required because the row at index 3 is read below; fewer would put that access
    // past the end.
    ASSERT_GE(ranking->Rows().size(), 4u);
    // Badges count from 0, and -1 means that none is shown. The first place has badge 0 and no
    // written rank; the fourth has no badge and its rank as text.
    EXPECT_EQ(ranking->Rows()[0]->BadgeShown(), 0);
    EXPECT_FALSE(ranking->Rows()[0]->RankTextShown());
    EXPECT_EQ(ranking->Rows()[3]->BadgeShown(), -1);
    EXPECT_TRUE(ranking->Rows()[3]->RankTextShown());
    // The search includes the quotes, so a 4 inside a longer number such as 40 does not count.
    EXPECT_NE(Tree().find("\"4\""), std::string::npos) << "the fourth is written out";
}

// A day still locked shows its rewards on a card that fills the room of its quests, leaving no
// bare well under it.
TEST_F(GuildMissions, ALockedDaysCardFillsTheRoomOfItsQuests) {
    OpenGrounds();
    Tap("buildingMission/mainButton");
    WaitFront("s_guildMission");
    Tap("lockButton[0]");
    Sleep(500);
    const auto room = Client().Scenes().FindDeep("reviewPageRewardView");
    ASSERT_TRUE(room && room->ActiveInHierarchy()) << "the second day is locked";
    const auto card = room->Require("lockedDayCard");
    const Engine::Rect roomRect = DrawnRect(*room);
    const Engine::Rect cardRect = DrawnRect(*card);
    // Two checks make up "fills": the card must not reach outside the room, and its height may
    // fall short by less than 1. In a room 500 tall, the card has to stand above 499.
    EXPECT_TRUE(Inside(roomRect, cardRect));
    EXPECT_GT(cardRect.height, roomRect.height - 1)
        << "the card stands " << cardRect.height << " tall in a room " << roomRect.height;
}

TEST_F(GuildMissions, TheMissionBadgeGoesOutOnceTheDoneMissionsAreClaimed) {
    OpenGrounds();
    // The first two missions of the open first day are done.
    EXPECT_TRUE(ReddotManager::Instance().HaveReddot(ReddotName::GuildMission));
    // The badge is checked in two places, the manager's state and the object on the grounds,
    // because either could change without the other.
    EXPECT_TRUE(Client().Scenes().FindDeep("missionReddot")->ActiveSelf());
    Tap("buildingMission/mainButton");
    WaitFront("s_guildMission");
    for (int claimed = 0; claimed < 2; ++claimed) {
        // Index 0 serves both times: once the first mission is claimed, the next tap on it claims
        // the second, as the ids checked at the end show.
        Tap("claimButton[0]");
        WaitFront("s_popupReward");
        Back();
        WaitFront("s_guildMission");
    }
    Back();
    WaitFront("s_guildGround");
    EXPECT_FALSE(ReddotManager::Instance().HaveReddot(ReddotName::GuildMission));
    EXPECT_FALSE(Client().Scenes().FindDeep("missionReddot")->ActiveSelf());
    // Goes through the quests of all days, locked ones included, so a claim that marked any
    // mission besides the two would be noticed.
    for (const auto& day : *Guild().GetMissionData()->days)
        for (const auto& quest : day->quests)
            EXPECT_EQ(quest->isClaimed, quest->id == "GGM101" || quest->id == "GGM102")
                << quest->id;
}

TEST_F(GuildMissions, AFreeBoostIsTakenOnceAndAnUnaffordableOneOffersTheShop) {
    OpenGrounds();
    Tap("buildingMorale/mainButton");
    WaitFront("s_guildMorale");
    auto* morale = dynamic_cast<MoraleScene*>(SceneManager::Instance().Top());
    ASSERT_NE(morale, nullptr);
    ASSERT_EQ(morale->Rows().size(), 3u);
    const auto free = morale->Rows()[0];
    EXPECT_TRUE(free->FreeShown());
    EXPECT_FALSE(free->PriceShown());
    const float gold = Owned("CUR1");
    Tap("rowButton[0]");
    WaitFront("s_popupReward");
    EXPECT_EQ(Owned("CUR1"), gold + 50'000);
    Back();
    WaitFront("s_guildMorale");
    // The row is fetched from the scene again instead of being read through the earlier handle, so
    // the check holds even if the list was rebuilt after the purchase.
    EXPECT_TRUE(morale->Rows()[0]->BoughtShown());
    EXPECT_FALSE(morale->Rows()[0]->FreeShown());
    // The purchase just made is among the sent messages. They are cleared here, or the loop below
    // would find that one and fail.
    TakeSent();
    Tap("rowButton[0]");
    Sleep(500);
    for (const auto& message : TakeSent())
        EXPECT_EQ(message.url.find("/morale/buy"), std::string::npos) << "a bought boost is spent";

    // The royal banquet's gems are more than the player holds.
    ServerManager::Instance().UpdateInventoryItem("CUR2", 10);
    // This row costs 400 CUR2, the price that the next test measures, so the 10 now held cannot
    // pay for it and a message appears in place of the reward.
    Tap("rowButton[2]");
    WaitFront("s_popupMessage");
    Tap("noButton0");
    WaitFront("s_guildMorale");
    // The earlier loop already took the messages sent before it, so these belong to the offer that
    // was declined.
    for (const auto& message : TakeSent())
        EXPECT_EQ(message.url.find("/morale/buy"), std::string::npos) << "nothing is bought";
}

TEST_F(GuildMissions, ABoostAllowedTwiceAPeriodIsBoughtTwiceAndThenShowsItIsSpent) {
    OpenGrounds();
    // Read once before buying, so the loop can check the running total: 400 less after the first
    // purchase and 800 less after the second.
    const float gems = Owned("CUR2");
    Tap("buildingMorale/mainButton");
    WaitFront("s_guildMorale");
    auto* morale = dynamic_cast<MoraleScene*>(SceneManager::Instance().Top());
    ASSERT_NE(morale, nullptr);
    for (int bought = 1; bought <= 2; ++bought) {
        Tap("rowButton[2]");
        WaitFront("s_popupReward");
        EXPECT_EQ(Owned("CUR2"), gems - 400 * bought) << bought;
        Back();
        WaitFront("s_guildMorale");
    }
    // The first purchase must leave the row open to a second one; the bought mark is expected once
    // both are used.
    EXPECT_TRUE(morale->Rows()[2]->BoughtShown());
    EXPECT_FALSE(morale->Rows()[2]->PriceShown());
    TakeSent();
    Tap("rowButton[2]");
    Sleep(500);
    for (const auto& message : TakeSent())
        EXPECT_EQ(message.url.find("/morale/buy"), std::string::npos) << "the boost is spent";
}

}  // namespace
}  // namespace Velkar::Testing
