/*
 * Checks the endpoint operations of several feature families at the level of HTTP, with answers
 * queued by the fixture in place of a server. One test walks a table in which a row pairs a call
 * with the verb, path and body it must send and says whether it shows the common error box. A
 * second test feeds JSON answers to three operations and reads the resulting records down to their
 * nested members. The last one checks the escaping that keeps a value put into a path within one
 * segment, which the rows for the twisted-boss logs also show from the outside.
 */
#include <functional>
#include <string>
#include <vector>

#include "net/endpoints/campaign/maze_requests.h"
#include "net/endpoints/events/login_event_requests.h"
#include "net/endpoints/events/reward_requests.h"
#include "net/endpoints/modes/guild_boss_requests.h"
#include "net/endpoints/modes/mode_requests.h"
#include "net/endpoints/shop/shop_requests.h"
#include "net/endpoints/shop/store_requests.h"
#include "net/request/http_request.h"
#include "records/battle/team_records.h"
#include "records/campaign/free_ad_wire.h"
#include "records/events/login_event_wire.h"
#include "records/events/quest_wire.h"
#include "records/guild/guild_wire.h"
#include "records/maze/maze_wire.h"
#include "records/modes/modes_wire.h"
#include "records/shop/purchase_records.h"
#include "records/shop/store_save.h"
#include "records/shop/store_wire.h"
#include "tests/net/net_fixture.h"

namespace Velkar::Testing {
namespace {

using FeatureEndpointsTest = NetFixture;

using Case = EndpointRow;

// Every row goes out with its verb, path and body, and an error answer shows the common box
// only for the rows that show it themselves; the caller always gets the error envelope.
TEST_F(FeatureEndpointsTest, EachOperationSendsItsRequestAndReportsAsItShould) {
    // One session serves the whole table; no row sets a token of its own.
    service->SetAuthorizationToken("session-1");
    // Shared by the larger part of the rows. Paths that do not fit it are spelled out in full: the
    // battle-pass refresh has no version, the hero trial has neither version nor marketplace, and
    // the deep bottom explorer has the version but no marketplace. Folding them into this prefix
    // would change the request.
    const std::string g = "/api/v2.20.0/marketplace/game/";
    // A row holds the call, the verb, the path, the body and, if the operation shows the error box
    // itself, a final true. An empty body text means that nothing is sent, as with the GET rows,
    // even where the operation takes a request record. "{}" means that an empty record is sent:
    // GetHistoryPvp({}) posts "{}", whereas StartGuildSoloBossRaid() takes no record and posts
    // nothing. Members left at their defaults are still written, as in
    // {"selectedItem":{},"id":""}.
    const std::vector<Case> cases{
        // Log-in and timed reward events.
        {Send([&] { return LoginEventRequests::GetDataSevenDayEvent({}); }), "GET",
         g + "personal-event/seven-days", ""},
        {Send([&] { return LoginEventRequests::ClaimSevenDayEvent({}); }), "GET",
         g + "personal-event/seven-days/claim", ""},
        {Send([&] { return LoginEventRequests::ClaimSevenDaysLogin({}); }), "GET",
         g + "claim/seven-days-login-reward", ""},
        {Send([&] {
             // Unlike the seven-day claims above, which are plain GETs, this one posts and names
             // both the track and the day. The day goes out as a number, without quotes.
             return LoginEventRequests::ClaimThirtyDaysLogin({.type = "ESPECIALLY", .day = 7});
         }),
         "POST", g + "claim/thirty-days-login-reward", R"({"type":"ESPECIALLY","day":7})", true},
        {Send([&] { return LoginEventRequests::ClaimGiftConsumption({.configId = "SG2"}); }),
         "POST", g + "claim/gift-consumption", R"({"configId":"SG2"})", true},
        {Send([&] { return LoginEventRequests::GetCollectHeroesData({}); }), "GET",
         g + "personal-event/collect-heroes", ""},
        {Send([&] { return LoginEventRequests::CollectHeroesClaimMilestone({.index = 2}); }),
         "POST", g + "personal-event/collect-heroes/claim-milestone", R"({"index":2})"},
        // Stores, packs and passes.
        {Send([&] { return StoreRequests::GetStore(); }), "GET", g + "store", ""},
        {Send([&] { return StoreRequests::RefreshStore({.shopIndex = 1}); }), "POST",
         g + "store/refresh", R"({"shopIndex":1})", true},
        {Send([&] {
             // The slot is addressed by three values together: shop, slot and type. The index and
             // the slot are numbers in the body, the type is a text.
             return StoreRequests::StorePurchase({.shopIndex = 1, .slotId = 3, .type = "Special"});
         }),
         "POST", g + "store/purchase", R"({"shopIndex":1,"slotId":3,"type":"Special"})", true},
        {Send([&] { return StoreRequests::GetMerchantShip(); }), "GET", g + "merchant-ship", ""},
        {Send([&] { return StoreRequests::ClaimFirstPurchaseGift({}); }), "POST",
         g + "iap/claim-first-purchase", "{}", true},
        {Send([&] { return StoreRequests::UpdateItemFlashSale({}); }), "POST",
         g + "flash-sale/update-selected-item", R"({"selectedItem":{},"id":""})", true},
        {Send([&] { return ShopRequests::UpdateSelectableTriggerOffer({}); }), "POST",
         g + "trigger-offer/update-selected-item", R"({"selectedItem":{},"id":""})", true},
        {Send([&] { return StoreRequests::ClaimGoldPack({}); }), "GET", g + "gold-pack/claim", ""},
        {Send([&] { return StoreRequests::ClaimRewardHeroJourney({.journeyId = "J1"}); }), "POST",
         g + "hero-journey/claim", R"({"journeyId":"J1"})"},
        {Send([&] { return StoreRequests::ClaimVipPointReward({}); }), "GET",
         g + "claim/vip-point-login-reward", ""},
        {Send([&] { return StoreRequests::GetBattlePassConfigs({}); }), "GET",
         g + "battle-pass/config", ""},
        {Send([&] { return StoreRequests::RefreshBattlePass({}); }), "GET",
         "/api/marketplace/game/battle-pass", ""},
        {Send([&] { return StoreRequests::ClaimBattlePassV2({}); }), "POST",
         g + "battle-pass/claim/reward", "{}"},
        {Send([&] { return StoreRequests::ClaimPageReward({.page = 2}); }), "POST",
         g + "battle-pass/claim/page-reward", R"({"page":2})"},
        // Idle-chest event, wall-of-honour rewards and ads.
        {Send([&] { return RewardRequests::getIdleChestEventData({}); }), "GET",
         g + "idle-reward/event/config", ""},
        {Send([&] {
             // A pure query that still goes out as a POST, because the board's name travels in the
             // body. It has no final true, so an error is left to the caller.
             return RewardRequests::GetStatusProgression({.progressionName = "humanProgression"});
         }),
         "POST", g + "progression/status", R"({"progressionName":"humanProgression"})"},
        {Send([&] { return RewardRequests::CheckUnClaimedRewardProgressions({}); }), "GET",
         g + "progression/check-unclaimed-reward", ""},
        {Send([&] {
             // Takes the same board name as the status query plus the score to claim, and does
             // show the box on an error. The claim of everything at once in the next row sends no
             // body and leaves errors to its caller.
             return RewardRequests::GetProgressionReward({.progressionName = "stage", .score = 5});
         }),
         "POST", g + "progression/claim-reward", R"({"progressionName":"stage","score":5})", true},
        {Send([&] { return RewardRequests::GetProgressionRewardAll(); }), "POST",
         g + "progression/all/claim-reward", ""},
        {Send([&] { return RewardRequests::FreeAdsView({.id = "ad1"}); }), "POST",
         g + "free-ad-reward/view", R"({"id":"ad1"})"},
        {Send([&] { return RewardRequests::FreeAdsClaim({.id = "ad1"}); }), "POST",
         g + "free-ad-reward/claim", R"({"id":"ad1"})", true},
        {Send([&] { return RewardRequests::WatchAdsBuff({}); }), "POST", g + "user/formation/buff",
         "{}"},
        {Send([&] { return RewardRequests::ViewAdsBuff({}); }), "POST",
         g + "user/formation/view-buff-ad", "{}"},
        // Arena and prize hunt.
        {Send([&] { return ModeRequests::GetArenaFindMatch({}); }), "POST", g + "arena/find-match",
         "{}"},
        {Send([&] { return ModeRequests::BuyArenaTicket({.ticket = 3}); }), "POST",
         g + "arena/buy-tickets", R"({"ticket":3})"},
        {Send([&] { return ModeRequests::ChangeDefenderFormationPvp({.formation = {"h1", ""}}); }),
         "POST", g + "user/formation/defender/change", R"({"formation":["h1",""]})"},
        {Send([&] { return ModeRequests::ClaimDailyRewardPvp({.selfRank = 4}); }), "POST",
         g + "arena/claim/daily-reward", R"({"selfRank":4})", true},
        {Send([&] { return ModeRequests::GetHistoryPvp({}); }), "POST", g + "arena/history", "{}"},
        {Send([&] { return ModeRequests::GetPvpLeaderBoard({}); }), "POST", g + "arena/leaderboard",
         "{}"},
        {Send([&] { return ModeRequests::GetDailyRankingLeaderBoard({.day = 2}); }), "POST",
         g + "arena/elo-change/leaderboard", R"({"day":2})"},
        {Send([&] {
             // Compare with the shorter row below. A subId given as "" and one left out both go
             // out as "", but formationId goes out as null when left out, not as an empty text.
             // The key itself stays in the body in both cases.
             return ModeRequests::ChangePrizehuntFormation(
                 {.formation = {"h1"}, .formationId = "PRIZE_HUNT", .subId = ""});
         }),
         "POST", g + "user/formation/change",
         R"({"formation":["h1"],"formationId":"PRIZE_HUNT","subId":""})"},
        // The campaign's own formation names no id at all.
        {Send([&] { return ModeRequests::ChangePrizehuntFormation({.formation = {"h1"}}); }),
         "POST", g + "user/formation/change",
         R"({"formation":["h1"],"formationId":null,"subId":""})"},
        {Send([&] { return ModeRequests::GetPrizeHuntHistory({}); }), "GET",
         g + "prize-hunt/history", ""},
        {Send([&] { return ModeRequests::GetProgressPrizeHuntReward({}); }), "GET",
         g + "prize-hunt/claim-reward/progress", ""},
        {Send([&] { return ModeRequests::ClaimRewardPrizeHunt({.roomId = "R2"}); }), "POST",
         g + "prize-hunt/claim-reward", R"({"roomId":"R2"})"},
        // Tokens hunter and leader boards.
        {Send([&] { return ModeRequests::GetTokensHunterData(); }), "GET", g + "tokens-hunter", ""},
        {Send([&] { return ModeRequests::TokensHunterFindBot(); }), "GET",
         g + "tokens-hunter/find-bot", ""},
        {Send([&] { return ModeRequests::TokensHunterReroll(); }), "GET",
         g + "tokens-hunter/re-roll", ""},
        {Send([&] { return ModeRequests::TokensHunterBuyTicket({.amount = 1}); }), "POST",
         g + "tokens-hunter/buy-tickets", R"({"amount":1})"},
        {Send([&] { return ModeRequests::ClaimMilestoneRewards({.milestoneIds = {"1", "2"}}); }),
         "POST", g + "tokens-hunter/claim-milestone-rewards", R"({"milestoneIds":["1","2"]})"},
        {Send([&] { return ModeRequests::ExchangeTokensHunterRewards({.id = "X"}); }), "POST",
         g + "tokens-hunter/exchange-rewards", R"({"id":"X"})"},
        {Send([&] { return ModeRequests::WoHData(); }), "GET", g + "leader-board", ""},
        {Send([&] { return ModeRequests::GetAllLeaderBoard({}); }), "GET", g + "leader-board/all",
         ""},
        {Send([&] { return ModeRequests::GetLeaderBoardDetail({.lbName = "stage"}); }), "POST",
         g + "leader-board/detail", R"({"lbName":"stage"})"},
        // Hero trial, deep bottom explorer and training camp.
        {Send([&] { return ModeRequests::HeroTrialData(); }), "GET", "/api/game/hero-trial", ""},
        {Send([&] { return ModeRequests::HeroTrialClaimQuest({.questId = 3}); }), "POST",
         "/api/game/hero-trial/quest/claim", R"({"questId":3})"},
        {Send([&] { return ModeRequests::HeroTrialClaimStage({.stage = 11}); }), "POST",
         "/api/game/hero-trial/stage/claim", R"({"stage":11})"},
        {Send([&] { return ModeRequests::DeepBottomExplorerGetUserData(); }), "GET",
         "/api/v2.20.0/game/daily-event/deep-bottom-explorer", ""},
        {Send([&] {
             // These milestones are numbers and go out as [10,20], while the milestone ids of the
             // tokens hunter further up are texts and go out as ["1","2"]. Mixing up the two forms
             // would change the body.
             return ModeRequests::DeepBottomExplorerClaimMilestone({.milestones = {10, 20}});
         }),
         "POST", "/api/v2.20.0/game/daily-event/deep-bottom-explorer/claim-milestone",
         R"({"milestones":[10,20]})"},
        {Send([&] {
             // The id of the offer is a text and the amount a number; both are needed to say what
             // is exchanged and how often.
             return ModeRequests::DeepBottomExplorerExchangeItems({.id = "o1", .amount = 2});
         }),
         "POST", "/api/v2.20.0/game/daily-event/deep-bottom-explorer/exchange-items",
         R"({"id":"o1","amount":2})"},
        {Send([&] { return ModeRequests::UpdateTrainingCamp({}); }), "GET",
         g + "training-camp/current-data", ""},
        {Send([&] { return ModeRequests::ClaimTrainingCampQuest({.questId = "q1"}); }), "POST",
         g + "training-camp/claim-quest", R"({"questId":"q1"})", true},
        {Send([&] { return ModeRequests::ClaimSpecial({.index = 1}); }), "POST",
         g + "training-camp/claim-special", R"({"index":1})"},
        // Guild bosses.
        {Send([&] { return GuildBossRequests::GetGuildSoloBossLogs(); }), "GET",
         g + "guild/solo-boss/logs", ""},
        {Send([&] { return GuildBossRequests::GetGuildTeamBossLogs(); }), "GET",
         g + "guild/team-boss/logs", ""},
        {Send([&] { return GuildBossRequests::GetGuildTwisedBossLogs("TB1"); }), "GET",
         g + "guild/twisted-boss/boss/TB1/logs", ""},
        {Send([&] { return GuildBossRequests::GetGuildTwisedBossLogs("a/b?c"); }), "GET",
         g + "guild/twisted-boss/boss/a%2Fb%3Fc/logs", ""},
        {Send([&] { return GuildBossRequests::GetGuildTwisedBossLogs(".."); }), "GET",
         g + "guild/twisted-boss/boss/%2E%2E/logs", ""},
        {Send([&] { return GuildBossRequests::GetGuildTwisedBossLogs(""); }), "GET",
         g + "guild/twisted-boss/boss//logs", ""},
        {Send([&] { return GuildBossRequests::StartGuildSoloBossRaid(); }), "POST",
         g + "guild/solo-boss/raid", ""},
        {Send([&] { return GuildBossRequests::StartGuildTeamBossRaid(); }), "POST",
         g + "guild/team-boss/raid", ""},
        {Send([&] { return GuildBossRequests::OpenGuildTeamBoss(); }), "POST",
         g + "guild/team-boss/open", ""},
        {Send([&] { return GuildBossRequests::BuyTwistedBossTicket(); }), "POST",
         g + "guild/twisted-boss/ticket/reset", ""},
        // Arcane maze.
        {Send([&] { return MazeRequests::GetArcanmaze({}); }), "GET", g + "maze", ""},
        {Send([&] {
             // The call sets x and y only, yet the body also carries "z":0, because the position
             // is written as a whole with its defaults. An expected text without z would not
             // match.
             return MazeRequests::UseArcanmaze(
                 {.action = "USE", .position = {.x = 1, .y = 2}, .index = 0});
         }),
         "POST", g + "maze/action", R"({"action":"USE","position":{"x":1,"y":2,"z":0},"index":0})"},
        {Send([&] { return MazeRequests::UsingMazeBlessing({.action = "CONSUME", .number = 2}); }),
         "POST", g + "maze/blessing/action", R"({"action":"CONSUME","number":2})"},
    };
    // The checks themselves sit in the fixture's helper, so a further operation needs just a row
    // in the table. For the rows without a final true the helper also has to see that no box
    // appears on an error.
    ExpectEachRowSends(cases);
}

// Answers read into the specified records, nested records included.
TEST_F(FeatureEndpointsTest, AnswersReadIntoTheirRecords) {
    // The answer is queued before the call that uses it. It holds a list of rivals next to a plain
    // number, so the test sees that members on both levels of the answer are read.
    http.Answer(200, R"({"resultFindMatch":[{"pvpElo":1210,"nickName":"Ash","currentLevel":31,
        "userId":"u7","avatarId":"A2","rank":3,"defenceFormationCp":90210,
        "teamData":{"formation":[{"followerId":"CI03","level":40,"star":5}]}}],"freeTicket":2})");
    auto match = ModeRequests::GetArenaFindMatch({});
    Finish(match);
    // The size is asserted first, since the next line takes the first entry without a check of its
    // own.
    ASSERT_EQ(match.Result().resultFindMatch.size(), 1U);
    // Refers into the result held by the task, so match has to stay alive as long as rival is
    // used.
    const UserPvpData& rival = *match.Result().resultFindMatch[0];
    EXPECT_EQ(rival.pvpElo, 1210);
    EXPECT_EQ(rival.currentLevel, 31);
    EXPECT_EQ(rival.defenceFormationCp, 90210);
    ASSERT_TRUE(rival.teamData);
    // Three levels down from the answer: rival, team, first hero of the formation. The index goes
    // through at, which throws on an empty list instead of reading past its end.
    EXPECT_EQ(rival.teamData->formation.at(0)->followerId, "CI03");
    EXPECT_EQ(match.Result().freeTicket, 2);

    // The second bot is null on purpose, and the list of union heroes is empty, which are two
    // different ways for an answer to say that nothing is there.
    http.Answer(200, R"({"enemyData":{"botFormations":[{"characterId":"CI05","star":3,
        "level":12,"equipments":["E1-2"]},null],"name":"Bot","guildName":"Owls","enemyId":"b1",
        "avatarId":"A1","formation":["h1","h2"],"enemyUnionHeroes":[]}})");
    auto bot = ModeRequests::TokensHunterFindBot();
    Finish(bot);
    const TokensHunterEnemyData& enemy = *bot.Result().enemyData;
    // The null entry counts towards the size. If it were dropped, the bots behind it would move up
    // into the wrong slots.
    ASSERT_EQ(enemy.botFormations.size(), 2U);
    EXPECT_EQ(enemy.botFormations[0]->characterId, "CI05");
    EXPECT_FALSE(enemy.botFormations[1]) << "a null entry is an empty slot";
    EXPECT_EQ(enemy.guildName, "Owls");
    EXPECT_EQ(enemy.formation, (std::vector<std::string>{"h1", "h2"}));

    // One run of the maze with a single entry on each level, so that every nested record has to be
    // read to reach the checks below. The item and its price carry different ids, CUR1 and CUR2,
    // which would show if the two were mixed up. The answer also uses two forms for an enum:
    // mazeType comes as a number, typeHero as a name.
    http.Answer(200, R"({"data":{"endTime":99,"stages":[{"stageId":4,"rows":[{"slots":[
        {"position":{"x":1,"y":0,"z":0},"status":1,"mazeType":9,"merchantItems":[{"saleOff":20,
        "item":{"itemId":"CUR1","number":100},"price":{"itemId":"CUR2","number":5},
        "isBought":false}],"relics":[{"itemId":"R3"}]}]}]}],"heroes":[{"id":"g1",
        "followerId":"CI02","level":9,"star":2,"currentHp":0.25,"equipments":["E1-1"],
        "cooldowns":[0.5],"typeHero":"Merchant"}],"moveHistory":[{"x":1,"y":0,"z":0}]}})");
    auto maze = MazeRequests::GetArcanmaze({});
    Finish(maze);
    const AcanmazeData& run = *maze.Result().data;
    EXPECT_EQ(run.endTime, 99);
    // Follows stage, row and slot down to the one slot of the answer; an entry missing on the way
    // throws at that index.
    const MazeSlotData& slot = *run.stages.at(0)->rows.at(0)->slots.at(0);
    // The number 9 in the answer has to become Merchant, so the enum's numeric values are part of
    // the format and must not be shifted.
    EXPECT_EQ(slot.mazeType, MazeType::Merchant);
    ASSERT_EQ(slot.merchantItems.size(), 1U);
    EXPECT_FLOAT_EQ(slot.merchantItems[0].saleOff, 20);
    EXPECT_EQ(slot.merchantItems[0].price.itemId, "CUR2");
    EXPECT_EQ(slot.relics.at(0).itemId, "R3");
    const MazeHero& hero = *run.heroes.at(0);
    EXPECT_EQ(hero.followerId, "CI02");
    // The health is read as the fraction that was sent, 0.25, without being scaled to a
    // percentage.
    EXPECT_FLOAT_EQ(hero.currentHp, 0.25F);
    // Plain equality on floats holds here because 0.5 can be represented exactly; a value such as
    // 0.1 would need the same F suffix on the expected side to match.
    EXPECT_EQ(hero.cooldowns, std::vector<float>{0.5F});
    // Read from the text "Merchant", so here the name of the enum value is what has to stay.
    EXPECT_EQ(hero.typeHero, TypeHero::Merchant);
    EXPECT_EQ(run.moveHistory.size(), 1U);
}

// The template names {id} twice, so each case also checks that every occurrence is filled, not
// just the first.
TEST(HttpRequestPath, FillPathValueKeepsTheValueOneSegment) {
    // A slash would start a new segment and becomes %2F; a space becomes %20. "." and ".." are
    // escaped because path normalisation gives them a meaning of their own, while "..." has none
    // and stays as it is. A percent sign is escaped too: "%2F" turns into "%252F", which decodes
    // back to the text "%2F" and not to a slash. An empty value leaves an empty segment, as in
    // "/boss//logs/".
    const struct {
        std::string_view value;
        std::string expected;
    } cases[] = {
        {"B7", "/boss/B7/logs/B7"},    {"a b/c", "/boss/a%20b%2Fc/logs/a%20b%2Fc"},
        {".", "/boss/%2E/logs/%2E"},   {"..", "/boss/%2E%2E/logs/%2E%2E"},
        {"...", "/boss/.../logs/..."}, {"%2F", "/boss/%252F/logs/%252F"},
        {"", "/boss//logs/"},
    };
    for (const auto& c : cases) {
        // The value is printed on a failure because all cases share this one line.
        EXPECT_EQ(HttpRequest::FillPathValue("/boss/{id}/logs/{id}", "{id}", c.value), c.expected)
            << c.value;
    }
}

}  // namespace
}  // namespace Velkar::Testing
