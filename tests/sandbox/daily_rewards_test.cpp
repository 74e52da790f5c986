// The sandbox's rewards and offers that come back day after day: the monthly cards' daily
// letters and the monthly VIP cards' daily claims, each for the days of its term and no longer;
// the shop's periods and the battle pass season, which start afresh when they end.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/sandbox/feature_fixture.h"

namespace Velkar::Sandbox::Testing {
namespace {

namespace json = boost::json;

// Drives the purchase, mail and claim routes against a clock the tests move by hand, and reaches
// into the account's save where a state is quicker to plant than to play.
class DailyRewardsTest : public FeatureRoutesTest {
protected:
    HttpResponse Buy(const std::string& bundle) {
        // Each purchase gets a new transaction id, "t1", "t2" and so on, so buying the same bundle
        // again is a separate transaction.
        ++purchases;
        const std::string receipt =
            json::serialize(json::object{{"Store", "Sandbox"},
                                         {"TransactionID", "t" + std::to_string(purchases)},
                                         {"ProductID", bundle}});
        return PostG("/iap/confirm", {{"configId", bundle}, {"receipt", receipt}});
    }
    // The monthly card's letters in the mailbox, oldest first.
    std::vector<json::object> CardLetters() {
        const HttpResponse box = GetG("/mail-box");
        EXPECT_EQ(box.status, 200) << box.body;
        const json::object answer = Json(box);
        std::vector<json::object> letters;
        // The letters come in the order the mailbox object lists them. The tests take the front as
        // the oldest and the back as the newest, so that order matters.
        for (const auto& [id, mail] : answer.at("mailbox").at("items").as_object()) {
            if (std::string_view(id).starts_with("card-")) letters.push_back(mail.as_object());
        }
        return letters;
    }
    // Moves on to the next server day and asks for its refresh; true when the answer announces
    // waiting mail.
    bool NextDayAnnouncesMail() {
        clock.Advance(DayMs);
        const HttpResponse refresh = GetG("/refresh-time");
        EXPECT_EQ(refresh.status, 200) << refresh.body;
        return BoolOf(Json(refresh).at("noticeObj").as_object(), "mailbox");
    }
    // Returns a reference into the live save. If no card matches, the test is marked as failed and
    // a shared empty object is returned, so that the caller still has something valid to refer to.
    json::object& VipCard(std::string_view type) {
        for (auto& card : ObjectAt(account->save, "progress")["monthlyVip"].as_array()) {
            if (TextOf(card.as_object(), "type") == type) return card.as_object();
        }
        ADD_FAILURE() << "no " << type << " card";
        static json::object none;
        return none;
    }
    // A call that succeeds uses up the day's claim, so this is not a harmless query.
    bool VipClaim() {
        return PostG("/claim/monthly-vip-reward", {{"type", "Normal"}}).status == 200;
    }

    int purchases = 0;
};

// card_adventurer: a bonus of 300 HG, then 60 HG and 20,000 gold a day.
TEST_F(DailyRewardsTest, AMonthlyCardPaysEachDayOfItsTermByMailAndThenStops) {
    ASSERT_EQ(GetG("/refresh-time").status, 200);
    const double gems = Amount("HG");
    const double gold = Amount("CUR1");
    const HttpResponse bought = Buy("card_adventurer");
    ASSERT_EQ(bought.status, 200) << bought.body;
    // 360 in total: 300 as the bonus and 60 for day 1. No letter follows for that day.
    EXPECT_EQ(Amount("HG"), gems + 300 + 60) << "the bonus and the first day";
    EXPECT_EQ(Amount("CUR1"), gold + 20'000);
    ASSERT_EQ(GetG("/refresh-time").status, 200);
    EXPECT_TRUE(CardLetters().empty()) << "the day of purchase is paid at once";

    // Days 2 to 30 bring one letter each; a day without a visit brings none.
    for (int day = 2; day <= 30; ++day) {
        // The clock moves on without a refresh, so no letter is made for day 12. The count still
        // runs on: the next one is titled 13 of 30, not 12.
        if (day == 12) {
            clock.Advance(DayMs);
            continue;
        }
        EXPECT_TRUE(NextDayAnnouncesMail()) << "day " << day;
        const auto letters = CardLetters();
        ASSERT_FALSE(letters.empty()) << "day " << day;
        const json::object& letter = letters.back();
        EXPECT_EQ(TextOf(letter, "title"),
                  "MAIL_MONTHLY_CARD_TITLE;" + std::to_string(day) + ";30");
        EXPECT_EQ(TextOf(letter, "rewardsId"), "HG-60;CUR1-20000");
        // Seven days from its creation, whatever is left of the card's term.
        EXPECT_EQ(IntOf(letter, "expireTime") - IntOf(letter, "createdAt"), 7 * DayMs);
    }
    // Days 2 to 30 are 29 days, less one. Letters past their week are still listed, otherwise the
    // count would be lower.
    EXPECT_EQ(CardLetters().size(), 28U) << "days 2 to 30 less the day missed";
    EXPECT_FALSE(NextDayAnnouncesMail()) << "day 31 is past the term";
    EXPECT_EQ(CardLetters().size(), 28U);

    // A letter pays its items once, and not after its week.
    ASSERT_EQ(
        PostG("/mail-box", {{"claimeditemIds",
                             json::array{json::value(TextOf(CardLetters().front(), "mailId"))}}})
            .status,
        200);
    // The newest letter is from day 30 and the clock stands on day 31, so it is well within its
    // week.
    const std::string id = TextOf(CardLetters().back(), "mailId");
    const double before = Amount("HG");
    // The claim on the expired letter also answered 200, so the status does not tell whether
    // anything was paid; the balance does.
    EXPECT_EQ(before, gems + 360) << "the letter of day 2 had expired";
    ASSERT_EQ(PostG("/mail-box", {{"claimeditemIds", json::array{json::value(id)}}}).status, 200);
    ASSERT_EQ(PostG("/mail-box", {{"claimeditemIds", json::array{json::value(id)}}}).status, 200);
    // Both claims succeed and 60 is added once.
    EXPECT_EQ(Amount("HG"), before + 60);
}

// Buying on day 5 of 30 extends the running term to 60 days and keeps the day count, so the next
// letter reads 6 of 60.
TEST_F(DailyRewardsTest, AMonthlyCardBoughtAgainRunsThirtyDaysLongerWithoutPayingTodayTwice) {
    ASSERT_EQ(GetG("/refresh-time").status, 200);
    ASSERT_EQ(Buy("card_adventurer").status, 200);
    for (int day = 2; day <= 5; ++day) NextDay();
    // Taken just before the second purchase. The four letters of days 2 to 5 are left unclaimed
    // and do not affect it.
    const double gems = Amount("HG");
    ASSERT_EQ(Buy("card_adventurer").status, 200);
    EXPECT_EQ(Amount("HG"), gems + 300) << "only the bonus: day 5 came by mail already";
    int letters = 0;
    for (int day = 6; day <= 61; ++day) {
        NextDay();
        const auto all = CardLetters();
        // Four letters were there before the loop. The box grows past 4 + letters when a new one
        // arrives, so day 61 passes without being counted.
        if (all.size() > static_cast<size_t>(4 + letters)) {
            ++letters;
            EXPECT_EQ(TextOf(all.back(), "title"),
                      "MAIL_MONTHLY_CARD_TITLE;" + std::to_string(day) + ";60");
        }
    }
    EXPECT_EQ(letters, 60 - 5) << "days 6 to 60, none on day 61";
}

TEST_F(DailyRewardsTest, TheVeteransMonthlyCardIsOnItsEleventhDay) {
    Boot("veteran");
    ASSERT_EQ(GetG("/refresh-time").status, 200);
    const auto letters = CardLetters();
    ASSERT_EQ(letters.size(), 1U);
    EXPECT_EQ(TextOf(letters[0], "title"), "MAIL_MONTHLY_CARD_TITLE;11;30");
    // Signing in again keeps the term as it runs.
    player = SignIn("device-1");
    // Had the sign-in restarted the card, the next title would not read 12.
    NextDay();
    EXPECT_EQ(TextOf(CardLetters().back(), "title"), "MAIL_MONTHLY_CARD_TITLE;12;30");
}

TEST_F(DailyRewardsTest, AMonthlyVipCardOpensOneClaimOnEachOfItsThirtyDays) {
    // Bought at 09:00: the term holds that day and the 29 after it, whichever hour it is.
    ASSERT_EQ(GetG("/refresh-time").status, 200);
    ASSERT_EQ(Buy("monthly_card_normal").status, 200);
    // The end is counted from the start of the purchase day and not from the hour of purchase.
    EXPECT_EQ(IntOf(VipCard("Normal"), "timeEndMonthlyVip"),
              ServerDayStart(clock.Now()) + 30 * DayMs);
    // The first claim is open at once and counts as day 1.
    int claims = VipClaim() ? 1 : 0;
    EXPECT_FALSE(VipClaim()) << "one a day";
    // Each later refresh comes at 03:00, before the hour of purchase.
    clock.Advance(18 * 3'600'000);
    // Days 2 to 30 add 29 claims to the first; days 31 and 32 must add none. A term counted from
    // 09:00 would still run at 03:00 on day 31 and allow a 31st claim.
    for (int day = 2; day <= 32; ++day, clock.Advance(DayMs)) {
        ASSERT_EQ(GetG("/refresh-time").status, 200);
        if (VipClaim()) ++claims;
    }
    EXPECT_EQ(claims, 30);
    EXPECT_EQ(IntOf(VipCard("Normal"), "remainingTimesClaimMonthlyVip"), 0);

    // Bought again after its end, it starts a new term; bought while it runs, it runs longer.
    ASSERT_EQ(Buy("monthly_card_normal").status, 200);
    EXPECT_TRUE(VipClaim());
    // The second purchase adds its 30 days to this end, so the days left are not lost.
    const std::int64_t end = IntOf(VipCard("Normal"), "timeEndMonthlyVip");
    ASSERT_EQ(Buy("monthly_card_normal").status, 200);
    EXPECT_EQ(IntOf(VipCard("Normal"), "timeEndMonthlyVip"), end + 30 * DayMs);
    EXPECT_FALSE(VipClaim()) << "today's claim was taken";
}

TEST_F(DailyRewardsTest, TheShopsPeriodsStartAfreshWhenTheyEnd) {
    // Both lambdas look the object up anew at each use, because a request in between may change
    // the save and leave a kept reference dangling.
    const auto iap = [this]() -> json::object& { return ObjectAt(account->save, "iapData"); };
    const auto bought = [&]() -> json::object& { return ObjectAt(iap(), "totalBuyTimes"); };
    const std::int64_t today = ServerDayStart(clock.Now());
    iap()["listBundleSpecialDaily"] = json::array{"special"};
    bought()["SpecialDaily"] = json::array{"special"};
    NextDay();
    EXPECT_TRUE(ArrayAt(iap(), "listBundleSpecialDaily").empty());
    EXPECT_TRUE(ArrayAt(bought(), "SpecialDaily").empty());
    // The clock is now one day after today, and the new period ends at the start of the following
    // day.
    EXPECT_EQ(IntOf(iap(), "timeResetSpecialDaily"), today + 2 * DayMs);

    const std::int64_t monthEnd = IntOf(iap(), "timeResetMonthly");
    ASSERT_GT(monthEnd, clock.Now()) << "set at sign-in";
    iap()["listBundleMonthlyDeal"] = json::array{"deal"};
    bought()["MonthlyDeal"] = json::array{"deal"};
    while (clock.Now() + DayMs < monthEnd) NextDay();
    // The loop stops when one more day would reach the end, so this is the last day on which the
    // purchase must still stand.
    EXPECT_EQ(ArrayAt(iap(), "listBundleMonthlyDeal").size(), 1U) << "the month has not ended";
    NextDay();
    EXPECT_TRUE(ArrayAt(iap(), "listBundleMonthlyDeal").empty());
    EXPECT_TRUE(ArrayAt(bought(), "MonthlyDeal").empty());
    // The new end is counted from the old one, so periods follow on without drifting with the hour
    // of the visit.
    EXPECT_EQ(IntOf(iap(), "timeResetMonthly"), monthEnd + 30 * DayMs);

    ASSERT_EQ(Buy("piggy_bank").status, 200);
    const std::int64_t bankDay = ServerDayStart(clock.Now());
    ASSERT_TRUE(BoolOf(iap(), "piggyBankPurchased"));
    ASSERT_EQ(IntOf(iap(), "timeResetPiggyBank"), bankDay + 7 * DayMs);
    // Six steps lead to day 7, still within the term; the next one reaches day 8 and clears the
    // purchase.
    for (int day = 2; day <= 7; ++day) NextDay();
    EXPECT_TRUE(BoolOf(iap(), "piggyBankPurchased")) << "sold until the start of its eighth day";
    NextDay();
    EXPECT_FALSE(BoolOf(iap(), "piggyBankPurchased"));
}

TEST_F(DailyRewardsTest, ANewBattlePassSeasonStartsItsQuestsAfresh) {
    // Asking for the pass is also what moves the season on: the second call, made after the end,
    // returns the new one.
    const auto pass = [this] {
        const HttpResponse answer = Get("/api/marketplace/game/battle-pass", player.token);
        EXPECT_EQ(answer.status, 200) << answer.body;
        return Json(answer).at("battlePass").as_object();
    };
    const std::int64_t end = IntOf(pass(), "endTime");
    // Marks the pass quests as finished and claimed, so that a reset leaves a visible difference.
    for (auto& quest : ObjectAt(account->save, "allQuest")["quests"].as_array()) {
        if (TextOf(quest.as_object(), "group") != "BattlePass") continue;
        quest.as_object()["progress"] = IntOf(quest.as_object(), "requiredNumber");
        quest.as_object()["isClaimed"] = true;
    }
    account->save["battlePass"].as_object()["point"] = 900;
    // Lands exactly on endTime, which already belongs to the next season.
    clock.Advance(end - clock.Now());
    const json::object next = pass();
    EXPECT_EQ(IntOf(next, "endTime"), end + 28 * DayMs);
    EXPECT_EQ(IntOf(next, "point"), 0);
    int quests = 0;
    for (const auto& quest : ObjectAt(account->save, "allQuest")["quests"].as_array()) {
        if (TextOf(quest.as_object(), "group") != "BattlePass") continue;
        ++quests;
        EXPECT_EQ(IntOf(quest.as_object(), "progress"), 0) << TextOf(quest.as_object(), "id");
        EXPECT_FALSE(BoolOf(quest.as_object(), "isClaimed"));
    }
    // Without this count the checks in the loop would pass even if the new season had no quests.
    EXPECT_EQ(quests, 9);
}

}  // namespace
}  // namespace Velkar::Sandbox::Testing
