/*
 * Runs the game's feature routes end to end, from log-in rewards and stores to arena, maze and
 * guild. A test calls a route, then checks the answer and the amounts or save behind it, and often
 * repeats the call to show that a reward is paid once. Where earning something would take long,
 * the test writes it straight into account->save, which the routes read on the next call. Tests
 * that need a developed player call Boot again with the veteran save before anything else.
 */
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "sandbox/battle/replay.h"
#include "sandbox/boot/player.h"
#include "sandbox/core/items.h"
#include "sandbox/core/state.h"
#include "sandbox/maze/maze_battle.h"
#include "sandbox/modes/arena_offer.h"
#include "tests/sandbox/feature_fixture.h"

namespace Velkar::Sandbox::Testing {
namespace {

namespace json = boost::json;

TEST_F(FeatureRoutesTest, LogInRewardsFollowTheDaysLoggedIn) {
    ASSERT_EQ(GetG("/refresh-time").status, 200);  // the first day is already counted
    const double gold = Amount("CUR1");
    HttpResponse first = GetG("/claim/seven-days-login-reward");
    ASSERT_EQ(first.status, 200) << first.body;
    EXPECT_EQ(Amount("CUR1"), gold + 20000);
    EXPECT_EQ(IntOf(Json(first).at("sevenDaysLogin").as_object(), "dayClaimed"), 1);
    EXPECT_EQ(NumberOf(Json(first).at("dictReward").as_object(), "CUR2"), 50);

    HttpResponse again = GetG("/claim/seven-days-login-reward");
    // The refusal must also leave the balance alone, which is why the gold is compared again after
    // it.
    EXPECT_EQ(again.status, 400) << "one day a day";
    EXPECT_EQ(Amount("CUR1"), gold + 20000);

    NextDay();
    // Read after the new day has begun, so that only the claim itself can account for the
    // difference.
    const double essence = Amount("CUR6");
    EXPECT_EQ(GetG("/claim/seven-days-login-reward").status, 200);
    EXPECT_EQ(Amount("CUR6"), essence + 3000) << "the second day's power essence";

    // The thirty-day log-in: days in order, chests once their day is claimed.
    struct Case {
        json::object body;
        int status;
    } cases[] = {
        {{{"type", "NORMAL"}, {"day", 2}}, 400},      {{{"type", "NORMAL"}, {"day", 1}}, 200},
        {{{"type", "NORMAL"}, {"day", 2}}, 200},      {{{"type", "NORMAL"}, {"day", 3}}, 400},
        {{{"type", "ESPECIALLY"}, {"day", 15}}, 400}, {{{"type", "MONTHLY"}, {"day", 1}}, 400},
    };
    // The cases share one account and depend on their order. Day 2 is refused while day 1 is
    // unclaimed and accepted right after it. Day 3 is refused because the player has logged in on
    // two days only, and the chest of day 15 is out of reach.
    for (const Case& c : cases) {
        EXPECT_EQ(PostG("/claim/thirty-days-login-reward", c.body).status, c.status)
            << json::serialize(c.body);
    }
    // The refused cases have not moved the count: it stands at the last day that was paid.
    EXPECT_EQ(
        IntOf(ObjectAt(ObjectAt(account->save, "eventData"), "thirtyDaysLogin"), "dayClaimed"), 2);
}

// A new account's first summon, the one the tutorial guides, brings a hero of the rates' best
// line (a four-star Legendary); the summons after it follow the rates.
TEST_F(FeatureRoutesTest, TheFirstSummonOfAnAccountBringsAFourStarLegendary) {
    const json::object request{{"qty", 1}, {"gachaTypeId", "1"}, {"currency", "CUR12"}};
    HttpResponse first = PostG("/gacha/regular-summon", request);
    ASSERT_EQ(first.status, 200) << first.body;
    // The parsed answer needs a name of its own, because `heroes` is a reference into it.
    const json::value answer = Json(first);
    const json::array& heroes = answer.at("heroes").as_array();
    ASSERT_EQ(heroes.size(), 1U);
    EXPECT_EQ(IntOf(heroes[0].as_object(), "star"), 4);
    EXPECT_EQ(TextOf(heroes[0].as_object(), "followerId").substr(0, 1), "L")
        << "a Legendary hero's id starts with L";
    int legendary = 0;
    for (int i = 0; i < 9; ++i) {
        HttpResponse next = PostG("/gacha/regular-summon", request);
        ASSERT_EQ(next.status, 200) << next.body;
        const json::value summoned = Json(next);
        // Adds one for each four-star hero, whichever line it comes from.
        legendary += IntOf(summoned.at("heroes").as_array()[0].as_object(), "star") == 4;
    }
    // Up to eight of the nine may still be four-star by luck. All nine would suggest that the
    // guarantee also covers later summons.
    EXPECT_LT(legendary, 9) << "only the first summon is sure of its star";
}

// The players a new account is offered to befriend, the wall of honour's legends among them, go
// by names that are not one another's, whole or shortened.
TEST_F(FeatureRoutesTest, NoTwoPlayersProposedAsFriendsShareAName) {
    ASSERT_EQ(GetG("/leader-board/all").status, 200);
    // The search is made with an empty name and has to bring at least eight rows, so that the
    // comparison below has enough names to work on.
    HttpResponse found = PostG("/user/friend/friends-can-access", {{"name", ""}});
    ASSERT_EQ(found.status, 200) << found.body;
    const json::value answer = Json(found);
    std::vector<std::string> names;
    for (const json::value& row : answer.at("friendListData").as_array())
        names.push_back(TextOf(row.as_object(), "name"));
    ASSERT_GE(names.size(), 8U);
    // Each pair is tried both ways round, and rows are told apart by address and not by text. Two
    // rows with the same name therefore fail, and so does a short name inside a longer one, such
    // as Ann in Anna. An empty name would fail as well, since it is found in every string.
    for (const std::string& one : names)
        for (const std::string& other : names)
            if (&one != &other)
                EXPECT_EQ(other.find(one), std::string::npos) << one << " / " << other;
}

TEST_F(FeatureRoutesTest, SevenDayEventAndSpendGiftAndCollectHeroes) {
    HttpResponse event = GetG("/personal-event/seven-days");
    ASSERT_EQ(event.status, 200);
    // The array is copied because the parsed answer is a temporary that ends with this statement.
    const json::array days = Json(event).at("sevenDays").at("days").as_array();
    ASSERT_EQ(days.size(), 7U);
    EXPECT_TRUE(BoolOf(days[0].as_object(), "canClaim"));
    // Only the first day is open on the day the event starts, so the second claim below is refused
    // although six days remain.
    EXPECT_FALSE(BoolOf(days[1].as_object(), "canClaim"));
    HttpResponse claimed = GetG("/personal-event/seven-days/claim");
    ASSERT_EQ(claimed.status, 200);
    EXPECT_EQ(NumberOf(Json(claimed).at("rewards").as_object(), "CUR1"), 30000);
    EXPECT_EQ(GetG("/personal-event/seven-days/claim").status, 400);

    // The spend gift counts payment points.
    EXPECT_EQ(PostG("/claim/gift-consumption", {{"configId", "SG1"}}).status, 400);
    // Points are set by hand, as nothing is bought in this test. With 600 the player can claim SG2
    // once, while SG3 stays refused.
    ObjectAt(account->save, "progress")["paymentPoint"] = 600;
    HttpResponse gift = PostG("/claim/gift-consumption", {{"configId", "SG2"}});
    ASSERT_EQ(gift.status, 200) << gift.body;
    // One entry only: claiming SG2 does not claim the smaller SG1 along with it.
    EXPECT_EQ(Json(gift).at("claimed").as_array().size(), 1U);
    EXPECT_EQ(PostG("/claim/gift-consumption", {{"configId", "SG2"}}).status, 400);
    EXPECT_EQ(PostG("/claim/gift-consumption", {{"configId", "SG3"}}).status, 400);

    // Collect heroes counts the kinds owned; the first milestone wants five.
    HttpResponse collect = GetG("/personal-event/collect-heroes");
    ASSERT_EQ(collect.status, 200);
    // The number of kinds is taken from the answer and not assumed, so the test holds whatever
    // heroes the new account starts with: four kinds expect 400, five expect 200.
    const double kinds =
        NumberOf(Json(collect).at("collectHeroesData").at("progress").as_object(), "CHM1");
    EXPECT_EQ(PostG("/personal-event/collect-heroes/claim-milestone", {{"index", 0}}).status,
              kinds >= 5 ? 200 : 400);
    // No milestone can be claimed at index 9, however many kinds are owned.
    EXPECT_EQ(PostG("/personal-event/collect-heroes/claim-milestone", {{"index", 9}}).status, 400);
}

TEST_F(FeatureRoutesTest, StoreShelvesSellUpToTheirLimitAndRefreshForGems) {
    HttpResponse stores = GetG("/store");
    ASSERT_EQ(stores.status, 200);
    const json::array shops = Json(stores).at("listShops").as_array();
    ASSERT_EQ(shops.size(), 6U);
    EXPECT_EQ(shops[0].at("normalItems").as_array().size(), 8U);
    // A known balance makes the price visible: 30000 less 8000 leaves 22000.
    SetAmount("CUR1", 30000);
    const double totem = Amount("CUR5");
    const json::object slot{{"shopIndex", 0}, {"slotId", 0}, {"type", "Normal"}};
    HttpResponse purchase = PostG("/store/purchase", slot);
    ASSERT_EQ(purchase.status, 200) << purchase.body;
    EXPECT_EQ(NumberOf(Json(purchase).at("itemsRemain").as_object(), "CUR1"), 30000 - 8000);
    EXPECT_EQ(Amount("CUR5"), totem + 20000);
    // The daily quest of store purchases counts each, so a restart keeps what the client shows.
    const auto purchases = [this] {
        for (const json::value& entry :
             ArrayAt(ObjectAt(ObjectAt(account->save, "quest"), "dailyQuest"), "progress"))
            if (TextOf(entry.as_object(), "questConfigId") == "D06")
                return IntOf(entry.as_object(), "acquireNumber");
        return std::int64_t{0};
    };
    EXPECT_EQ(purchases(), 1);
    EXPECT_EQ(Code(PostG("/store/purchase", slot)), 4302) << "a black-market shelf sells once";
    EXPECT_EQ(purchases(), 1) << "a refused purchase counts nothing";
    // 100 gold does not pay for the next slot, so this refusal comes from the price and not from
    // the limit, as slot 1 has not been bought yet.
    SetAmount("CUR1", 100);
    EXPECT_EQ(
        PostG("/store/purchase", {{"shopIndex", 0}, {"slotId", 1}, {"type", "Normal"}}).status,
        400);
    // The six shops have indexes 0 to 5, so 6 is the first one past the end.
    EXPECT_EQ(
        PostG("/store/purchase", {{"shopIndex", 6}, {"slotId", 0}, {"type", "Normal"}}).status,
        400);

    // The first refresh takes 50 of the 120 gems and leaves 70. The second would cost 100, so it
    // is refused and the 70 stay.
    SetAmount("CUR2", 120);
    HttpResponse refresh = PostG("/store/refresh", {{"shopIndex", 0}});
    ASSERT_EQ(refresh.status, 200);
    // The slot bought above shows no purchases again: a refresh resets the limit of the shelf.
    EXPECT_EQ(IntOf(Json(refresh).at("shop").at("normalItems").at(0).as_object(), "purchasedTimes"),
              0);
    EXPECT_EQ(Amount("CUR2"), 70);
    EXPECT_EQ(PostG("/store/refresh", {{"shopIndex", 0}}).status, 400) << "the second costs 100";
    EXPECT_EQ(Amount("CUR2"), 70);
}

TEST_F(FeatureRoutesTest, BattlePassAndGoldPackAndVipPointsPayWhatWasReached) {
    HttpResponse config = GetG("/battle-pass/config");
    ASSERT_EQ(config.status, 200);
    EXPECT_EQ(Json(config).at("BattlePassServerConfig").as_array().size(), 30U);
    ASSERT_EQ(Get("/api/marketplace/game/battle-pass", player.token).status, 200);
    // With no points there is no level to pay, and that is an error and not an empty reward.
    EXPECT_EQ(PostG("/battle-pass/claim/reward", json::object()).status, 400);
    // as_object throws unless the save holds a battle pass object, so this comes after the pass
    // has been requested. The 250 points reach level two.
    account->save["battlePass"].as_object()["point"] = 250;
    const double gold = Amount("CUR1");
    HttpResponse levels = PostG("/battle-pass/claim/reward", json::object());
    ASSERT_EQ(levels.status, 200) << levels.body;
    EXPECT_EQ(Amount("CUR1"), gold + 5000 + 10000) << "levels one and two";
    // One claim pays all the levels reached so far: 5000 for the first and 10000 for the second.
    EXPECT_EQ(IntOf(Json(levels).at("battlePass").as_object(), "freeClaimed"), 2);
    EXPECT_EQ(PostG("/battle-pass/claim/page-reward", {{"page", 1}}).status, 400)
        << "page one wants level ten";
    EXPECT_EQ(PostG("/battle-pass/claim/page-reward", {{"page", 2}}).status, 400) << "locked";

    EXPECT_EQ(GetG("/gold-pack/claim").status, 400) << "not bought";
    json::object& iap = ObjectAt(account->save, "iapData");
    iap["goldPackUnlock"] = true;
    // Stage 1012 pays up to 1010, the last step it has passed. Claiming again at the same stage
    // finds nothing new and is refused.
    ObjectAt(account->save, "lb")["currentAreaStage"] = 1012;
    HttpResponse pack = GetG("/gold-pack/claim");
    ASSERT_EQ(pack.status, 200) << pack.body;
    EXPECT_EQ(IntOf(Json(pack), "goldPackClaimed"), 1010);
    EXPECT_EQ(NumberOf(Json(pack).at("rewards").as_object(), "CUR2"), 100);
    EXPECT_EQ(GetG("/gold-pack/claim").status, 400);

    HttpResponse vip = GetG("/claim/vip-point-login-reward");
    ASSERT_EQ(vip.status, 200) << vip.body;
    EXPECT_EQ(IntOf(Json(vip), "totalClaimed"), 1);
    // The clock has not moved since the first claim, so the second falls on the same day.
    EXPECT_EQ(GetG("/claim/vip-point-login-reward").status, 400);
}

TEST_F(FeatureRoutesTest, TheFirstPurchaseGiftPaysItsConstantOnceAndIsCountedInTheSave) {
    // The same request is sent three times: before any purchase, after one, and once more when the
    // gift has been taken.
    const auto claim = [this] { return PostG("/iap/claim-first-purchase", json::object()); };
    EXPECT_EQ(claim().status, 400) << "nothing bought yet";
    // Only the flag is set, with no purchase made, so that no bought goods mix with the amounts
    // compared below.
    ObjectAt(account->save, "iapData")["hasBoughtRealMoney"] = true;
    const double shards = Amount("HS_LB06");
    const double gold = Amount("CUR1");
    const double other = Amount("CUR11");
    HttpResponse gift = claim();
    ASSERT_EQ(gift.status, 200) << gift.body;
    // What the client shows as the gift: the constant's five rewards.
    EXPECT_EQ(Amount("HS_LB06"), shards + 30);
    // The amounts are compared as differences, because a new account already owns some items.
    EXPECT_EQ(Amount("CUR1"), gold + 200000);
    EXPECT_EQ(Amount("CUR11"), other + 100);
    EXPECT_EQ(IntOf(ObjectAt(account->save, "progress"), "claimFirstPurchaseNumber"), 1)
        << "a restart must not offer the gift again";
    EXPECT_EQ(claim().status, 400) << "once";
    EXPECT_EQ(Amount("CUR1"), gold + 200000);
}

TEST_F(FeatureRoutesTest, ArenaOpponentsTicketsAndDailyReward) {
    ASSERT_EQ(PostG("/user/formation/defender/change",
                    {{"formation", json::array{"h00000001", "", "", "", ""}}})
                  .status,
              200);
    // A defender must be a hero the account owns, and an id it does not have makes the whole
    // change fail.
    EXPECT_EQ(
        PostG("/user/formation/defender/change", {{"formation", json::array{"nobody"}}}).status,
        400);
    HttpResponse found = PostG("/arena/find-match", json::object());
    ASSERT_EQ(found.status, 200);
    const json::array opponents = Json(found).at("resultFindMatch").as_array();
    ASSERT_EQ(opponents.size(), 3U);
    EXPECT_EQ(TextOf(opponents[0].at("teamData").at("formation").at(0).as_object(), "followerId"),
              "CH01");
    EXPECT_EQ(IntOf(Json(found), "freeTicket"), 5);

    // Two tickets cost 50 each, so 120 becomes 20. A third cannot be paid from that, and the
    // ticket count stays at 2.
    SetAmount("CUR2", 120);
    HttpResponse tickets = PostG("/arena/buy-tickets", {{"ticket", 2}});
    ASSERT_EQ(tickets.status, 200);
    EXPECT_EQ(NumberOf(Json(tickets).at("remainItems").as_object(), "CUR2"), 20);
    EXPECT_EQ(PostG("/arena/buy-tickets", {{"ticket", 1}}).status, 400);
    EXPECT_EQ(Amount("CUR7"), 2);

    HttpResponse daily = PostG("/arena/claim/daily-reward", {{"selfRank", 3}});
    ASSERT_EQ(daily.status, 200);
    // Rank 3 is the third band of the sample reward table.
    EXPECT_EQ(NumberOf(Json(daily).at("dictReward").as_object(), "CUR2"), 200);
    // The reward is paid once a day: the repeat is refused, and the same request works again after
    // NextDay.
    EXPECT_EQ(PostG("/arena/claim/daily-reward", {{"selfRank", 3}}).status, 400);
    NextDay();
    EXPECT_EQ(PostG("/arena/claim/daily-reward", {{"selfRank", 3}}).status, 200);

    HttpResponse board = PostG("/arena/leaderboard", json::object());
    ASSERT_EQ(board.status, 200);
    EXPECT_GT(IntOf(Json(board), "selfRank"), 0);
}

// A bot is rated by its number wherever it shows, and an offer draws bots rated around the
// player: the veteran's 1,180 lies nearest bot 8's 1,196, so offers cycle through bots 5 to 11.
// The team an offered bot fights with is the one the offer showed. A bot's id is a number like a
// player's, 30000000 and its own; a save stored with the older "bot-8" still names bot 8.
TEST_F(FeatureRoutesTest, AnArenaBotHasOneRatingAndFightsWithTheTeamItsOfferShows) {
    Boot("veteran");
    HttpResponse board = PostG("/arena/leaderboard", json::object());
    ASSERT_EQ(board.status, 200);
    const json::object boardBody = Json(board);
    // The board's ratings serve as the reference that every offered bot is checked against below.
    std::map<std::string, std::int64_t> boardRating;
    for (const json::value& entry : boardBody.at("leaderBoard").as_array())
        boardRating[TextOf(entry.as_object(), "userId")] = IntOf(entry.as_object(), "pvpElo");
    EXPECT_EQ(boardRating.at("30000008"), 1196);
    EXPECT_EQ(boardRating.at("30000001"), 937);

    std::set<std::string> offered;
    // Seven offers of three bots are 21 draws, enough for all seven bots in range to turn up. The
    // comparison after the loop is for equality, so a bot from outside the range fails it too.
    for (int round = 0; round < 7; ++round) {
        HttpResponse found = PostG("/arena/find-match", json::object());
        ASSERT_EQ(found.status, 200);
        std::set<std::string> thisOffer;
        const json::object offer = Json(found);
        for (const json::value& entry : offer.at("resultFindMatch").as_array()) {
            const json::object& bot = entry.as_object();
            const std::string id = TextOf(bot, "userId");
            thisOffer.insert(id);
            ASSERT_TRUE(boardRating.contains(id)) << id << " is one of the board's bots";
            EXPECT_EQ(IntOf(bot, "pvpElo"), boardRating.at(id)) << id;

            // The team is worked out again from the account and the id alone, as a fight would
            // need it, and has to agree slot by slot with what the offer showed.
            const std::vector<FightSlot> team = ArenaOpponentTeam(*account, id);
            const json::array& shown = bot.at("teamData").at("formation").as_array();
            ASSERT_EQ(team.size(), 5U);
            for (std::size_t i = 0; i < shown.size(); ++i) {
                // A slot that is no object in the offer is an empty place, and the fighting team
                // must leave the same place empty.
                if (!shown[i].is_object()) {
                    EXPECT_TRUE(team[i].heroId.empty()) << id << " slot " << i;
                    continue;
                }
                EXPECT_EQ(team[i].heroId, TextOf(shown[i].as_object(), "followerId"));
                EXPECT_EQ(team[i].level, IntOf(shown[i].as_object(), "level"));
                EXPECT_EQ(team[i].star, IntOf(shown[i].as_object(), "star"));
            }
        }
        EXPECT_EQ(thisOffer.size(), 3U) << "three bots, none twice";
        offered.insert(thisOffer.begin(), thisOffer.end());
    }
    EXPECT_EQ(offered, (std::set<std::string>{"30000005", "30000006", "30000007", "30000008",
                                              "30000009", "30000010", "30000011"}));
    // These are near misses for a bot id: plain text, the old prefix without a number, a number
    // below 30000000 and one a million above it. Each has to give an empty team.
    for (const char* nobody : {"someone-else", "bot-x", "10000099", "31000000"})
        EXPECT_TRUE(ArenaOpponentTeam(*account, nobody).empty()) << nobody;

    // A rating a stored save moved under the older id still counts, and that id still fights.
    ObjectAt(ObjectAt(account->save, "pvp"), "botEloChanges")["bot-8"] = 20;
    const json::object after = Json(PostG("/arena/leaderboard", json::object()));
    // Stays at 0 if the bot is not on the board, which then fails the comparison.
    std::int64_t moved = 0;
    for (const json::value& entry : after.at("leaderBoard").as_array())
        if (TextOf(entry.as_object(), "userId") == "30000008")
            moved = IntOf(entry.as_object(), "pvpElo");
    EXPECT_EQ(moved, 1216);
    EXPECT_EQ(ArenaOpponentTeam(*account, "bot-8").size(), 5U);
}

// A maze fight is against its slot's guards: the veteran's team beats the first row's three
// whatever the battle's dice, so nothing the client asked before the fight decides it.
TEST_F(FeatureRoutesTest, AMazeFightIsAgainstTheGuardsOfItsSlot) {
    Boot("veteran");
    // The maze is requested first because the guards are read from the run kept in the account.
    ASSERT_EQ(GetG("/maze").status, 200);
    // In a position y picks the row, x the slot in it and z the stage, so this is stage 0, row 1,
    // slot 0, the same cell that is read from the save below.
    const json::object guarded{{"position", {{"x", 0}, {"y", 1}, {"z", 0}}}};
    const std::vector<FightSlot> guards = MazeEnemies(*account, guarded);
    // A team has five places even when fewer guards stand there: three are filled here, and the
    // last two have an empty heroId.
    ASSERT_EQ(guards.size(), 5U);
    const json::array& listed = account->Feature("maze")["stages"]
                                    .at(0)
                                    .at("rows")
                                    .at(1)
                                    .at("slots")
                                    .at(0)
                                    .at("enemies")
                                    .as_array();
    ASSERT_EQ(listed.size(), 3U);
    for (std::size_t i = 0; i < listed.size(); ++i) {
        EXPECT_EQ(guards[i].heroId, TextOf(listed[i].as_object(), "followerId"));
        EXPECT_EQ(guards[i].level, IntOf(listed[i].as_object(), "level"));
    }
    EXPECT_TRUE(guards[3].heroId.empty() && guards[4].heroId.empty());
    EXPECT_TRUE(MazeEnemies(*account, {{"position", {{"x", 1}, {"y", 0}, {"z", 0}}}}).empty())
        << "the start cell has no guards";
    // A request with no position at all gives no enemies either.
    EXPECT_TRUE(MazeEnemies(*account, json::object{}).empty());

    std::vector<std::string> ids;
    // Takes the first five heroes of the maze's own list, as many as a team has places.
    for (const json::value& hero : account->Feature("maze")["heroes"].as_array())
        if (ids.size() < 5) ids.emplace_back(TextOf(hero.as_object(), "id"));
    const std::vector<FightSlot> team = TeamOfCards(account->save, ids);
    const json::object config = ConfigDocument(*server);
    // Only the dice change between these fights, with teams and configuration kept the same, so
    // one lost battle would show that the outcome hangs on chance.
    for (const std::uint32_t dice : {1U, 850U, 867U, 4242U, 99991U})
        EXPECT_TRUE(FightReplay(config, account->id, team, guards, "", dice).won) << dice;
}

TEST_F(FeatureRoutesTest, MazeActionsSpendHealAndAdvance) {
    Boot("veteran");
    HttpResponse run = GetG("/maze");
    ASSERT_EQ(run.status, 200);
    // A copy of the run as it was at the start; what the later actions change does not show in it.
    const json::object data = Json(run).at("data").as_object();
    ASSERT_EQ(data.at("stages").as_array().size(), 1U);
    EXPECT_EQ(data.at("stages").at(0).at("rows").as_array().size(), 12U);
    ASSERT_FALSE(data.at("heroes").as_array().empty());

    // The merchant of row 2, column 1 sells two blessings for 20000 gold, once the player has
    // gone to it.
    const json::object merchant{
        {"action", "USE"}, {"position", {{"x", 1}, {"y", 2}, {"z", 0}}}, {"index", 0}};
    // Makes sure that the merchant really stands at the position used above, so that a changed map
    // fails here and not in the purchases.
    ASSERT_EQ(
        IntOf(data.at("stages").at(0).at("rows").at(2).at("slots").at(1).as_object(), "mazeType"),
        9);
    EXPECT_EQ(PostG("/maze/action", merchant).status, 400) << "not there yet";
    json::object go = merchant;
    // An index of -1 moves the player to the cell without buying. The same request with index 0 is
    // refused before this step and accepted after it.
    go["index"] = -1;
    ASSERT_EQ(PostG("/maze/action", go).status, 200);
    // Emptied first, so that the two blessings bought are the whole amount and the consuming
    // further down can use them all up.
    SetAmount("CUR_MAZE_BLESSING", 0);
    const double gold = Amount("CUR1");
    HttpResponse bought = PostG("/maze/action", merchant);
    ASSERT_EQ(bought.status, 200) << bought.body;
    EXPECT_EQ(Amount("CUR1"), gold - 20000);
    EXPECT_EQ(IntOf(Json(bought).at("remainItems").as_object(), "CUR1"), gold - 20000);
    EXPECT_EQ(Amount("CUR_MAZE_BLESSING"), 2);
    EXPECT_EQ(PostG("/maze/action", merchant).status, 400) << "sold out";

    // This refers into the account itself, so the lowered health is what the next request works
    // on.
    json::object& hero = account->Feature("maze")["heroes"].as_array()[0].as_object();
    hero["currentHp"] = 0.5;
    HttpResponse blessed = PostG("/maze/blessing/action", {{"action", "CONSUME"}, {"number", 2}});
    ASSERT_EQ(blessed.status, 200);
    // Two blessings lift the health from 0.5 to 0.9, which is 0.2 for each. The amount is then
    // zero, so consuming one more is refused.
    EXPECT_DOUBLE_EQ(NumberOf(Json(blessed).at("heroes").at(0).as_object(), "currentHp"), 0.9);
    EXPECT_EQ(PostG("/maze/blessing/action", {{"action", "CONSUME"}, {"number", 1}}).status, 400);

    // Row 11 is the last of the twelve, where the way on to the next stage lies.
    const json::object gate{
        {"action", "USE"}, {"position", {{"x", 0}, {"y", 11}, {"z", 0}}}, {"index", 0}};
    EXPECT_EQ(PostG("/maze/action", gate).status, 400) << "the boss stands";
}

TEST_F(FeatureRoutesTest, GuildBossRaidsRepeatTheLastFightWithEveryTicketLeft) {
    const std::string raid = "/guild/solo-boss/raid";
    // The three refusals have codes of their own, and they are reached in turn by changing the
    // guild data step by step: no guild, no earlier fight, no ticket left.
    EXPECT_EQ(Code(PostG(raid, json::object())), 4600) << "no guild";
    // A reference into the save, so the lines below both set up the routes' data and read what
    // they changed.
    json::object& guild = ObjectAt(account->save, "guild");
    guild["guildId"] = "G1";
    EXPECT_EQ(Code(PostG(raid, json::object())), 4602) << "no fight to repeat yet";
    guild["soloBoss"] = json::object{{"bossId", "B3"}, {"damage", 60'000}, {"lastDamage", 60'000}};
    const double seals = Amount("CUR10");
    const double gold = Amount("CUR1");
    HttpResponse raided = PostG(raid, json::object());
    ASSERT_EQ(raided.status, 200) << raided.body;
    // 60,000 reaches the chests of 20,000 and 50,000, repeated for both tickets of VIP 0.
    EXPECT_EQ(Amount("CUR10"), seals + 2 * 2 * 30);
    // Each ticket brings 5000 for each of two chests and 1000 besides, 11000 in all, and two
    // tickets make 22000.
    EXPECT_EQ(Amount("CUR1"), gold + 2 * (2 * 5000 + 1000));
    // The field counts the tickets used and not those left, so 2 means that none remain.
    EXPECT_EQ(IntOf(guild, "soloBossTicket"), 2);
    EXPECT_EQ(Code(PostG(raid, json::object())), 4601) << "every ticket is spent";
    HttpResponse logs = GetG("/guild/solo-boss/logs");
    ASSERT_EQ(logs.status, 200);
    // The two repeated fights leave a single entry, which carries the damage of one fight.
    ASSERT_EQ(Json(logs).at("logs").as_array().size(), 1U);
    EXPECT_EQ(IntOf(Json(logs).at("logs").at(0).as_object(), "damage"), 60'000);
    EXPECT_TRUE(Json(GetG("/guild/twisted-boss/boss/B1/logs")).at("logs").as_array().empty());

    // New twisted-realm tickets cost 100 ore, and nothing without them.
    guild["twistedBossTicket"] = 1;
    SetAmount("CUR2", 150);
    ASSERT_EQ(PostG("/guild/twisted-boss/ticket/reset", json::object()).status, 200);
    EXPECT_EQ(Amount("CUR2"), 50);
    EXPECT_EQ(IntOf(guild, "twistedBossTicket"), 0);
    guild["twistedBossTicket"] = 1;
    // Only 50 is left of the 100 needed. The refusal must change neither the ticket count nor the
    // balance, and both are checked.
    EXPECT_EQ(PostG("/guild/twisted-boss/ticket/reset", json::object()).status, 400);
    EXPECT_EQ(IntOf(guild, "twistedBossTicket"), 1);
    EXPECT_EQ(Amount("CUR2"), 50);
}

TEST_F(FeatureRoutesTest, EventBoardsClaimWhatWasEarned) {
    // This path does not lie under the prefix that GetG and PostG add, so the event is called with
    // its full path.
    const std::string explorer = "/api/v2.20.0/game/daily-event/deep-bottom-explorer";
    ASSERT_EQ(Get(explorer, player.token).status, 200);
    EXPECT_EQ(Post(explorer + "/claim-milestone", player.token, {{"milestones", {10}}}).status,
              400);
    // 35 reaches the milestones 10 and 30, which are claimed together and pay 20 and 60 gems.
    SetAmount("CUR_MILESTONE_002", 35);
    const double gems = Amount("CUR2");
    HttpResponse claimed =
        Post(explorer + "/claim-milestone", player.token, {{"milestones", {10, 30}}});
    ASSERT_EQ(claimed.status, 200) << claimed.body;
    EXPECT_EQ(Amount("CUR2"), gems + 20 + 60);
    EXPECT_EQ(Post(explorer + "/claim-milestone", player.token, {{"milestones", {30}}}).status,
              400);
    HttpResponse exchanged =
        Post(explorer + "/exchange-items", player.token, {{"id", "DBE_3"}, {"amount", 2}});
    ASSERT_EQ(exchanged.status, 200) << exchanged.body;
    // Claiming milestones spent nothing, so the exchange starts from 35. Two pieces at 10 each
    // leave 15.
    EXPECT_EQ(Amount("CUR_MILESTONE_002"), 15);
    EXPECT_EQ(IntOf(Json(exchanged).at("itemsExchanged").as_object(), "DBE_3"), 2);

    // The training camp counts the stages cleared since it opened.
    HttpResponse camp = GetG("/training-camp/current-data");
    ASSERT_EQ(camp.status, 200);
    EXPECT_EQ(PostG("/training-camp/claim-quest", {{"questId", "TC11"}}).status, 400);
    // Raised from the current value and not set to a fixed one, because the quest counts progress
    // from where the player stood. The camp has been requested before this, so the ten stages
    // count as new.
    ObjectAt(account->save, "lb")["currentAreaStage"] =
        IntOf(ObjectAt(account->save, "lb"), "currentAreaStage") + 10;
    EXPECT_EQ(PostG("/training-camp/claim-quest", {{"questId", "TC11"}}).status, 200);
    // Two points per quest: the first chest (2) opens, the second (6) not yet.
    EXPECT_EQ(PostG("/training-camp/claim-special", {{"index", 1}}).status, 400) << "2 of 6";
    EXPECT_EQ(PostG("/training-camp/claim-special", {{"index", 0}}).status, 200);
    EXPECT_EQ(PostG("/training-camp/claim-special", {{"index", 0}}).status, 400) << "taken";

    // Hero trial stages pay once won.
    ASSERT_EQ(Get("/api/game/hero-trial", player.token).status, 200);
    EXPECT_EQ(Post("/api/game/hero-trial/stage/claim", player.token, {{"stage", 1}}).status, 400);
    // Stages are numbered from 1 in the request but from 0 in the save, so the first element is
    // the one claimed as stage 1.
    account->Feature("heroTrial")["stages"].as_array()[0].as_object()["hasWon"] = true;
    EXPECT_EQ(Post("/api/game/hero-trial/stage/claim", player.token, {{"stage", 1}}).status, 200);
}

}  // namespace
}  // namespace Velkar::Sandbox::Testing
