// The guild's plain rules: which statuses succeed, the wait text, the role offers of the member
// popup, the log's day headers and the search rows' apply state.
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>

#include "guild/guild_utilitites.h"
#include "guild/manage/popup_guild_log.h"
#include "guild/manage/popup_guild_manage_menu.h"
#include "guild/search/guild_search_scene.h"
#include "guild/service/guild_screen_data.h"
#include "records/guild/guild_core_wire.h"

namespace Velkar::Testing {
namespace {

using Action = PopupGuildManageMember::ActionType;
using Target = PopupGuildManageMember::TargetType;

// Besides the three good statuses, an empty text and a named refusal are tried, so neither a
// missing status nor an unknown one can pass for success.
TEST(GuildRules, OnlyThreeStatusesCountAsSuccess) {
    EXPECT_TRUE(GuildUtilitites::IsSuccessStatus("SUCCESS"));
    EXPECT_TRUE(GuildUtilitites::IsSuccessStatus("WAITING_APPROVAL"));
    EXPECT_TRUE(GuildUtilitites::IsSuccessStatus("JOINED"));
    EXPECT_FALSE(GuildUtilitites::IsSuccessStatus(""));
    EXPECT_FALSE(GuildUtilitites::IsSuccessStatus("USER_NOT_IN_GUILD"));
    // The server's name for it ends in a 0; without it the status is unknown.
    EXPECT_EQ(GuildResponseStatus::REQUEST_DONATE_MAX_DONATED_NUMBER,
              "REQUEST_DONATE_MAX_DONATED_NUMBER0");
}

TEST(GuildRules, TheJoinWaitReadsInHoursOnlyPastTheHour) {
    // The wait is given in milliseconds: 30 minutes and 5 seconds are 1'805'000.
    EXPECT_EQ(GuildSearchScene::WaitText((30 * 60 + 5) * 1000), "30m05s");
    EXPECT_EQ(GuildSearchScene::WaitText(((2 * 60 + 3) * 60 + 4) * 1000), "02h03m04s");
    // The limit itself still reads in minutes, as 60m00s; one second more switches to the form
    // with hours.
    EXPECT_EQ(GuildSearchScene::WaitText(3600 * 1000), "60m00s") << "one hour is not more";
    EXPECT_EQ(GuildSearchScene::WaitText((3600 + 1) * 1000), "01h00m01s");
    // A wait that has already run out gives a negative number, which is shown as zero.
    EXPECT_EQ(GuildSearchScene::WaitText(-5), "00m00s");
}

TEST(GuildRules, ARoleOffersOnlyWhatRanksBetweenTheTwo) {
    struct Case {
        const char* viewer;
        const char* member;
        std::vector<std::pair<Action, Target>> offers;
    };
    // The viewer must outrank the member, and a promotion may reach the viewer's own rank: an
    // Elder can raise a Member to Elder but has no offer over another Elder. Role names must match
    // exactly, so "elder" and an empty role get no offers.
    const Case cases[] = {
        {"Leader", "Member", {{Action::Promote, Target::Elder}, {Action::Promote, Target::Leader}}},
        {"Leader", "Elder", {{Action::Promote, Target::Leader}, {Action::Demote, Target::Member}}},
        {"Elder", "Member", {{Action::Promote, Target::Elder}}},
        {"Elder", "Elder", {}},
        {"Member", "Member", {}},
        {"Leader", "Leader", {}},
        {"Leader", "elder", {}},
        {"", "Member", {}},
    };
    // Whole lists are compared, so the order of the offers counts as well as their content.
    for (const Case& c : cases)
        EXPECT_EQ(PopupGuildManageMember::Offers(c.viewer, c.member), c.offers)
            << c.viewer << " over " << c.member;
}

TEST(GuildRules, TheLogHasOneHeaderPerLocalDay) {
    // Local noon of three days, two entries on the middle one.
    std::tm day{};
    // tm_year counts from 1900 and tm_mon from 0, so 126 and 5 stand for June 2026, which the date
    // text below confirms.
    day.tm_year = 126;
    day.tm_mon = 5;
    day.tm_mday = 10;
    day.tm_hour = 12;
    // A negative value leaves it to mktime to work out whether daylight saving applies on that
    // date, so 12 stays noon on the local clock.
    day.tm_isdst = -1;
    // mktime reads the fields as local time and returns seconds, while the log counts
    // milliseconds. Starting from local time lets the expected texts hold in any time zone.
    const std::int64_t noon = static_cast<std::int64_t>(std::mktime(&day)) * 1000;
    constexpr std::int64_t kDay = 86'400'000;
    std::vector<PopupGuildLog::GuildLogItemdata> items = {
        {noon + 2 * kDay, "STRING_GUILDLOG_PLAYER_JOINED", "Mira", std::nullopt},
        {noon + kDay + 3'600'000, "STRING_GUILDLOG_PLAYER_PROMOTE", "Ursa", "Elder"},
        {noon + kDay, "STRING_GUILDLOG_PLAYER_LEFT", "Bolt", std::nullopt},
        {noon, "STRING_GUILDLOG_GUILD_CREATED", "Aldric", std::nullopt},
    };
    // The entries run from newest to oldest, and a header goes before the first entry of a day.
    // Four entries on three days make seven rows, with the middle day's two entries under one
    // header.
    const auto rows = PopupGuildLog::ExportData(items);
    std::vector<std::string> kinds;
    for (const auto& row : rows) kinds.push_back(row.kind);
    EXPECT_EQ(kinds, (std::vector<std::string>{"Date", "Content", "Date", "Content", "Content",
                                               "Date", "Content"}));
    EXPECT_EQ(PopupGuildLog::DateText(noon), "10/06/2026");
    EXPECT_EQ(PopupGuildLog::TimeText(noon), "12:00");
    // Headers take up row numbers too: 0 and 2 are dates, 1 is Mira, 3 is Ursa and 4 is Bolt,
    // whose missing role becomes an empty text.
    EXPECT_EQ(rows[3].content.name, "Ursa");
    EXPECT_EQ(rows[4].content.role, "") << "a departure names no role";
}

TEST(GuildRules, TheLogTakesTheRoleOnlyOfAPromotionOrDemotion) {
    GuildLogListResponse response;
    response.status = "SUCCESS";
    auto promoted = Engine::MakeRef<GuildLogResponse>();
    promoted->message = "STRING_GUILDLOG_PLAYER_PROMOTE";
    // The parameters go by position, the name first and then the role.
    promoted->paramaters = {"Ursa", "Elder"};
    auto joined = Engine::MakeRef<GuildLogResponse>();
    joined->message = "STRING_GUILDLOG_PLAYER_JOINED";
    // A second parameter is given on purpose: it looks like a role, yet a joining message must not
    // take it as one.
    joined->paramaters = {"Mira", "Elder"};
    auto bare = Engine::MakeRef<GuildLogResponse>();
    bare->message = "STRING_GUILDLOG_PLAYER_LEFT";
    response.logs = {promoted, joined, bare};
    const auto data = PopupGuildLog::ViewData::From(response);
    ASSERT_EQ(data->items.size(), 3u);
    EXPECT_EQ(data->items[0].newRole, "Elder");
    EXPECT_FALSE(data->items[1].newRole.has_value());
    EXPECT_EQ(data->items[2].name, "") << "an entry without parameters still makes a row";
}

TEST(GuildRules, AClosedGuildIsForbiddenEvenToAnApplicant) {
    GuildResponse guild;
    guild.id = "7";
    // The points are cut down to a whole number and not rounded: 1234.9 gives 1234, not 1235.
    guild.activityPoint = 1234.9f;
    // Both flags are set at first to show which one wins. They are then cleared one at a time, so
    // the same guild goes from Forbid to Waiting to None.
    guild.forbidApplication = true;
    guild.isApplicant = true;
    EXPECT_EQ(GuildSearchItemData::From(guild).applyStatus,
              GuildSearchItemData::ApplyStatus::Forbid);
    EXPECT_EQ(GuildSearchItemData::From(guild).activityPoint, 1234);
    guild.forbidApplication = false;
    EXPECT_EQ(GuildSearchItemData::From(guild).applyStatus,
              GuildSearchItemData::ApplyStatus::Waiting);
    guild.isApplicant = false;
    EXPECT_EQ(GuildSearchItemData::From(guild).applyStatus, GuildSearchItemData::ApplyStatus::None);
}

TEST(GuildRules, AnApplicantsFormationIsPaddedToFive) {
    GuildApplicationListResponse list;
    auto applicant = Engine::MakeRef<GuildApplicationResponse>();
    applicant->userId = "9";
    applicant->name = "Fennek";
    // Two heroes leave three places empty, and the view data has to fill them up to five.
    applicant->primaryHeroes.resize(2);
    list.applications = {applicant};
    GuildDetailResponse guild;
    guild.level = 3;
    guild.forbidApplication = true;
    // Four default members are enough here, because the view data is checked for their count and
    // not for who they are.
    guild.members.resize(4);
    const auto data = PopupGuildApplications::ViewData::From(list, &guild);
    ASSERT_EQ(data->items.size(), 1u);
    EXPECT_EQ(data->items[0].primaryHeroes.size(), 5u);
    EXPECT_EQ(data->currentMember, 4);
    // The guild's ban on applications reaches the popup as its automatic rejection setting.
    EXPECT_TRUE(data->autoReject);
}

}  // namespace
}  // namespace Velkar::Testing
