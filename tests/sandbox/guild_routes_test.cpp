#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "sandbox/core/json_util.h"
#include "tests/sandbox/feature_fixture.h"

namespace Velkar::Sandbox::Testing {
namespace {

namespace json = boost::json;

// Three veterans in the guild their save names: the first to look leads it, the second joins it
// and is made an elder, the third joins it as a member; a fourth player has left every guild.
class GuildRoutesTest : public FeatureRoutesTest {
protected:
    void SetUp() override {
        Boot("veteran");
        ASSERT_EQ(Reply(player, "GET", "/guild/logs", {}), "SUCCESS");
        elder = SignIn("device-2");
        ASSERT_EQ(Reply(elder, "GET", "/guild/logs", {}), "SUCCESS");
        // The guild has all the elders it may: one of its sample elders steps down first.
        const json::object guild = Json(GetG("/guild/1001/info")).at("guild").as_object();
        for (const json::value& entry : guild.at("members").as_array()) {
            const json::object& sample = entry.as_object();
            if (TextOf(sample, "role") != "Elder") continue;
            ASSERT_EQ(Reply(player, "POST", "/guild/member/role",
                            {{"userId", TextOf(sample, "userId")}, {"role", "Member"}}),
                      "SUCCESS");
            break;
        }
        ASSERT_EQ(
            Reply(player, "POST", "/guild/member/role", {{"userId", elder.id}, {"role", "Elder"}}),
            "SUCCESS");
        member = SignIn("device-3");
        ASSERT_EQ(Reply(member, "GET", "/guild/logs", {}), "SUCCESS");
        outsider = SignIn("device-4");
        ObjectAt(server->GetState().FindById(outsider.id)->save, "guild")["guildId"] = "";
    }

    // The status the guild's answer gives `who`.
    std::string Reply(const Player& who, std::string_view method, std::string_view path,
                      const json::object& body) {
        const std::string target = std::string(G) + std::string(path);
        const HttpResponse response =
            method == "GET" ? Get(target, who.token) : Post(target, who.token, body);
        EXPECT_EQ(response.status, 200) << path << ": " << response.body;
        return TextOf(Json(response), "status");
    }

    Player elder;
    Player member;
    Player outsider;
};

// Each action asks for its own rank: the leader runs the guild, an elder helps manage it, any
// member reads it, and a player outside a guild is told so before anything else.
TEST_F(GuildRoutesTest, EachActionIsRefusedToThoseWithoutItsRank) {
    const std::string name = TextOf(Json(GetG("/guild/1001/info")).at("guild").as_object(), "name");
    ASSERT_FALSE(name.empty());
    struct Case {
        std::string method;
        std::string path;
        json::object body;
        std::string leader;
        std::string elder;
        std::string member;
    };
    const std::string noRank = "NOT_ENOUGH_GUILD_PERMISSION";
    const std::string done = "SUCCESS";
    const Case cases[] = {
        {"POST", "/guild/message", {{"message", "Hunt at nine"}}, done, done, noRank},
        {"GET", "/guild/applications", {}, done, done, noRank},
        {"POST", "/guild/application/forbid", {{"forbidApplication", false}}, done, done, noRank},
        {"POST",
         "/guild/application/manage",
         {{"userId", "nobody"}, {"type", "REJECT"}},
         "APPLICATION_NOT_FOUND",
         "APPLICATION_NOT_FOUND",
         noRank},
        {"POST", "/guild/all-applications/manage", {{"type", "REJECT"}}, done, done, noRank},
        {"POST",
         "/guild/update",
         {{"name", name}, {"minApplicantLevel", 10}},
         done,
         noRank,
         noRank},
        {"POST", "/guild/mail", {{"title", "Hunt"}, {"content", "At nine"}}, done, noRank, noRank},
        {"POST", "/guild/delete", {}, "GUILD_HAVE_MEMBERS_TO_DELETE", noRank, noRank},
        {"GET", "/guild/logs", {}, done, done, done},
        {"GET", "/guild/member/" + player.id + "/profile", {}, done, done, done},
        // Last, as the elder and the member leave by it: the leader may not.
        {"POST", "/guild/member/leave", {}, noRank, done, done},
    };
    for (const Case& row : cases) {
        EXPECT_EQ(Reply(outsider, row.method, row.path, row.body), "USER_NOT_IN_GUILD") << row.path;
        EXPECT_EQ(Reply(member, row.method, row.path, row.body), row.member) << row.path;
        EXPECT_EQ(Reply(elder, row.method, row.path, row.body), row.elder) << row.path;
        EXPECT_EQ(Reply(player, row.method, row.path, row.body), row.leader) << row.path;
    }
}

}  // namespace
}  // namespace Velkar::Sandbox::Testing
