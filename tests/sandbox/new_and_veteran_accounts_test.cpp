// What the sandbox gives a new account and the veteran: letters that fit how far each has come,
// a friendly-battle team that is there before the player ever saved one, prices that mean
// what their sale tags say, and a grand adventure level that begins with the main team.
#include <cmath>
#include <map>
#include <utility>

#include "sandbox/core/items.h"
#include "sandbox/shop/sample_config.h"
#include "tests/sandbox/feature_fixture.h"

namespace Velkar::Sandbox::Testing {
namespace {

namespace json = boost::json;

class AccountStart : public FeatureRoutesTest {
protected:
    std::vector<std::string> MailTypes() {
        const HttpResponse answer = GetG("/mail-box");
        EXPECT_EQ(answer.status, 200) << answer.body;
        const json::object reply = Json(answer);
        std::vector<std::string> types;
        for (const auto& [id, mail] : reply.at("mailbox").at("items").as_object())
            types.push_back(TextOf(mail.as_object(), "type"));
        return types;
    }
    static bool Holds(const std::vector<std::string>& list, std::string_view what) {
        return std::ranges::find(list, what) != list.end();
    }
};

TEST_F(AccountStart, ArenaAndGuildLettersGoOnlyToPlayersWhoHaveThoseFeatures) {
    struct Case {
        const char* save;
        bool arenaAndGuild;
    };
    for (const Case c : {Case{"fresh", false}, Case{"veteran", true}}) {
        SCOPED_TRACE(c.save);
        Boot(c.save);
        const std::vector<std::string> types = MailTypes();
        EXPECT_TRUE(Holds(types, "System")) << "the welcome and the maintenance notes";
        EXPECT_TRUE(Holds(types, "PatchNotes"));
        EXPECT_TRUE(Holds(types, "Community"));
        EXPECT_EQ(Holds(types, "EndArenaSeason"), c.arenaAndGuild);
        EXPECT_EQ(Holds(types, "Guild"), c.arenaAndGuild);
    }
}

TEST_F(AccountStart, TheWelcomeGiftsSummonScrollsTheHallTakes) {
    const json::object reply = Json(GetG("/mail-box"));
    const json::object& mails = reply.at("mailbox").at("items").as_object();
    ASSERT_TRUE(mails.contains("m1"));
    EXPECT_NE(TextOf(mails.at("m1").as_object(), "rewardsId").find("CUR12-5"), std::string::npos);
}

TEST_F(AccountStart, TheSevenDayEventsScrollsAreTheOnesTheSummonHallTakes) {
    const HttpResponse answer = GetG("/personal-event/seven-days");
    ASSERT_EQ(answer.status, 200) << answer.body;
    const json::array days = Json(answer).at("sevenDays").at("days").as_array();
    ASSERT_EQ(days.size(), 7U);
    for (const auto& [day, number] : {std::pair{2, 1}, std::pair{5, 2}}) {
        SCOPED_TRACE(day + 1);
        EXPECT_EQ(TextOf(days[day].as_object(), "itemId"), "CUR12");
        EXPECT_EQ(IntOf(days[day].as_object(), "number"), number);
    }
}

// The notice that mail waits lasts until the mailbox goes out to the client, by either exchange:
// a client that keeps its mailbox only ever sends its changes, and a notice that outlived their
// answer would ask for the next exchange in every answer.
TEST_F(AccountStart, TheNoticeOfNewMailEndsWithTheMailboxSentByEitherExchange) {
    const auto notice = [](const HttpResponse& answer) {
        EXPECT_EQ(answer.status, 200) << answer.body;
        return Json(answer).at("noticeObj").at("mailbox").as_bool();
    };
    for (const bool sync : {false, true}) {
        SCOPED_TRACE(sync ? "sync" : "load");
        Boot("veteran");
        EXPECT_FALSE(notice(GetG("/mail-box")));
        // The new day pays the monthly cards by letter.
        NextDay();
        ASSERT_TRUE(notice(GetG("/refresh-time")));
        EXPECT_FALSE(notice(sync ? PostG("/mail-box", json::object{}) : GetG("/mail-box")));
        EXPECT_FALSE(notice(GetG("/refresh-time")));
    }
}

TEST_F(AccountStart, ALetterWithABonusPaysItsRewardsTimesItsMultiplier) {
    // The maintenance gift: 200 shiny ore, marked +100%, and the welcome without a bonus.
    const double ore = Amount("CUR2");
    const HttpResponse claim =
        PostG("/mail-box", {{"claimeditemIds", json::array{json::value("m2")}}});
    ASSERT_EQ(claim.status, 200) << claim.body;
    EXPECT_EQ(Amount("CUR2"), ore + 400);
    EXPECT_EQ(Json(claim).at("items").at("CUR2").to_number<double>(), 400);
    ASSERT_EQ(PostG("/mail-box", {{"claimeditemIds", json::array{json::value("m1")}}}).status, 200);
    EXPECT_EQ(Amount("CUR2"), ore + 400 + 300);
}

TEST_F(AccountStart, TheFriendlyBattleTeamIsTheMainTeamUntilOneIsSaved) {
    Boot("veteran");
    const auto team = [this] {
        const HttpResponse answer = GetG("/user/friend");
        EXPECT_EQ(answer.status, 200) << answer.body;
        const json::object reply = Json(answer);
        std::vector<std::string> ids;
        for (const auto& id : reply.at("attackFormation").as_array())
            ids.emplace_back(id.as_string());
        return ids;
    };
    const std::vector<std::string> main{"h00000001", "h00000002", "h00000004", "h00000005",
                                        "h00000007"};
    EXPECT_EQ(team(), main);
    const std::vector<std::string> saved{"h00000002", "", "", "", ""};
    const HttpResponse change =
        PostG("/user/formation/change",
              json::object{{"formation", json::array{"h00000002", "", "", "", ""}},
                           {"formationId", "Friend"}});
    ASSERT_EQ(change.status, 200) << change.body;
    EXPECT_EQ(team(), saved);
}

// Every good of the black market costs one price a piece on its normal shelves, and a shelf that
// shows a sale takes that much off it.
TEST_F(AccountStart, TheBlackMarketsSaleShelvesTakeOffWhatTheyShow) {
    struct Shelf {
        std::string good;
        double pieces = 0;
        std::string currency;
        double price = 0;
        std::int64_t sale = 0;
        bool special = false;
    };
    std::vector<Shelf> shelves;
    for (const auto& row : ConfigRows(*server, "BlackMarketStoreSetConfig")) {
        const json::object& shelf = row.as_object();
        const ItemList good = ParseItems(TextOf(shelf, "item"));
        const ItemList price = ParseItems(TextOf(shelf, "price"));
        ASSERT_EQ(good.size(), 1U);
        ASSERT_EQ(price.size(), 1U);
        shelves.push_back({good[0].first, good[0].second, price[0].first, price[0].second,
                           IntOf(shelf, "sale"), TextOf(shelf, "type") == "Special"});
    }
    // The price of one piece on the normal shelves without a sale, by good and currency.
    std::map<std::pair<std::string, std::string>, double> piece;
    for (const Shelf& shelf : shelves) {
        if (shelf.special || shelf.sale > 0) continue;
        const auto key = std::pair{shelf.good, shelf.currency};
        const double each = shelf.price / shelf.pieces;
        const auto [it, first] = piece.emplace(key, each);
        EXPECT_TRUE(first || std::abs(it->second - each) < 1e-6)
            << shelf.good << ": " << it->second << " and " << each << " a piece";
    }
    int compared = 0;
    for (const Shelf& shelf : shelves) {
        const auto it = piece.find({shelf.good, shelf.currency});
        if (shelf.sale == 0 || it == piece.end()) continue;
        ++compared;
        EXPECT_LE(shelf.price, shelf.pieces * it->second * (100 - shelf.sale) / 100 + 0.5)
            << shelf.pieces << " " << shelf.good << " at -" << shelf.sale << "%";
    }
    EXPECT_GE(compared, 3) << "the scrolls and the essence on sale";
}

// The main team the battle lobby saves (the client sends it as a bare list) is the team a grand
// adventure level begins with.
TEST_F(AccountStart, AGrandLevelBeginsWithTheMainTeamTheLobbySaved) {
    Boot("veteran");
    const json::array lobby{"h00000005", "h00000004", "", "h00000001", ""};
    ASSERT_EQ(
        PostG("/user/formation/change", json::object{{"formation", lobby}, {"formationId", ""}})
            .status,
        200);
    const HttpResponse level = PostG("/grand-adventure/level/1/reset", json::object{});
    ASSERT_EQ(level.status, 200) << level.body;
    EXPECT_EQ(Json(level).at("formation").as_array(), lobby);
}

}  // namespace
}  // namespace Velkar::Sandbox::Testing
