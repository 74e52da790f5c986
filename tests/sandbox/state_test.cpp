#include <fstream>

#include "tests/sandbox/sandbox_fixture.h"
#include "tests/support/scratch.h"

namespace Velkar::Sandbox::Testing {
namespace {

namespace fs = std::filesystem;
namespace json = boost::json;

class SandboxState : public SandboxTest {
protected:
    void SetUp() override { Restart(); }
    // The sandbox writes its state as it ends, before the folder goes.
    void TearDown() override { server.reset(); }
    void Restart() {
        server.reset();
        server = std::make_unique<Server>(Options(folder.Path()), clock);
    }
    Velkar::Testing::ScratchFolder folder{"sandbox-state"};
};

TEST_F(SandboxState, AccountsAndTheirStateSurviveARestart) {
    const Player before = SignIn("device-keep");
    const std::string environment = EnvironmentToken();
    server->GetState().FindById(before.id)->Feature("boot")["marker"] = 41;
    clock.Advance(86'400'000);  // into the next day
    EXPECT_EQ(Get(std::string(G) + "/refresh-time", before.token).status,
              200);  // a GET that writes

    Restart();
    EXPECT_EQ(EnvironmentToken(), environment) << "clients keep their settings across restarts";
    // The old session still works: the sandbox restarting is no reason to sign in again.
    EXPECT_EQ(Get(std::string(G) + "/date-time-now", before.token).status, 200);
    const Player after = SignIn("device-keep");
    EXPECT_EQ(after.id, before.id);
    EXPECT_EQ(after.accountId, before.accountId);
    const Account* account = server->GetState().FindById(after.id);
    ASSERT_NE(account, nullptr);
    EXPECT_EQ(IntOf(account->features.at("boot").as_object(), "marker"), 41);
    EXPECT_EQ(IntOf(account->features.at("boot").as_object(), "lastRefreshDay"), 1796169600000);

    // Signing in again by account id finds the same player; an unknown id is error 2000.
    EXPECT_EQ(SignIn("another-device", before.accountId).id, before.id);
    const HttpResponse unknown =
        Post("/api/v2.20.0/marketplace/custom/sign-in-game", EnvironmentToken(),
             json::object{{"accountId", "acc-nobody"}, {"deviceId", "x"}});
    EXPECT_EQ(IntOf(Json(unknown), "errorCode"), 2000);
}

TEST_F(SandboxState, WritesAsideAndRenames) {
    SignIn("device-file");
    EXPECT_TRUE(fs::exists(folder / "state.json"));
    EXPECT_FALSE(fs::exists(folder / "state.json.tmp"));
    // Session tokens are kept as digests only.
    const Player player = SignIn("device-file");
    std::ifstream in(folder / "state.json");
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(text.find(player.token), std::string::npos);
    // A write that was cut short leaves the whole previous file in place.
    {
        std::ofstream(folder / "state.json.tmp") << "{\"format\":1,\"acc";
    }
    Restart();
    EXPECT_EQ(server->GetState().Accounts().size(), 1u);
}

TEST_F(SandboxState, ADamagedFileStartsEmptyAndIsKept) {
    SignIn("device-lost");
    server.reset();
    {
        std::ofstream(folder / "state.json") << "{\"format\":1,\"accounts\":[{\"id\"";
    }
    Restart();
    EXPECT_TRUE(server->GetState().Accounts().empty());
    EXPECT_TRUE(fs::exists(folder / "state.json.damaged"));
    EXPECT_EQ(SignIn("device-new").id, "10000001");
}

}  // namespace
}  // namespace Velkar::Sandbox::Testing
