// The client against the real drumvale-sandbox process, over real sockets on loopback.

#include <gtest/gtest.h>

#include "app/game.h"
#include "app/install.h"
#include "app/settings.h"
#include "campaign/idle/idle_chest_reward_repository.h"
#include "core/save/user_save_utilities.h"
#include "core/state/game_data.h"
#include "engine/scene/scene.h"
#include "net/request/server_manager.h"
#include "platform/net/http_client.h"
#include "platform/net/websocket.h"
#include "records/core/user.h"
#include "screens/manager/scene_manager.h"
#include "tests/journeys/kept_save.h"
#include "tests/journeys/sandbox_process.h"
#include "tools/drive/driver.h"

namespace Velkar::Testing {
namespace {

namespace fs = std::filesystem;

bool HomeShown(Game& game) {
    auto* manager = SceneManager::TryInstance();
    return manager != nullptr && manager->Find("s_overlay_menu") != nullptr &&
           !game.Scenes().IsLoaded("s_loading") && !game.Scenes().IsLoaded("s_start") &&
           !manager->ActiveShield();
}

// The player starts the game against the sandbox process, as ./play does, and reaches the home
// screen: sign-in, configuration, bundles and the realtime socket all over loopback.
TEST(RealSandboxJourney, TheClientPlaysAgainstTheSandboxProcessOverRealSockets) {
    SandboxProcess sandbox;
    ASSERT_GT(sandbox.pid, 0) << "drumvale-sandbox did not start";
    const fs::path settings = sandbox.WaitForSettings();
    ASSERT_FALSE(settings.empty()) << "drumvale-sandbox wrote no settings";

    Drive::DriverOptions options;
    options.settingsFile = settings;
    Drive::Driver driver(options);
    driver.Start();
    Game& game = driver.GetGame();
    EXPECT_TRUE(game.Settings().sandbox);
    // The control line goes over real HTTP.
    EXPECT_EQ(driver.Control("clear"), "ok");
    ASSERT_TRUE(driver.RunUntil([&] { return HomeShown(game); }, 60'000)) << driver.Requests();
    ASSERT_TRUE(ServerManager::Instance().SaveData);
    const std::string signedIn = ServerManager::Instance().SaveData->id;
    EXPECT_FALSE(signedIn.empty());

    // The server's planned faults reach the client over the wire too.
    ASSERT_EQ(driver.Control("fault /api/v{version}/marketplace/game/date-time-now 500"), "ok");
    std::optional<Platform::HttpResponse> refused;
    Platform::HttpRequest request;
    request.url = game.Settings().hosts.api + "/api/v2.20.0/marketplace/game/date-time-now";
    request.headers = {{"x-access-token", ServerManager::Instance().CurrentAuthorization()}};
    game.Http().Send(request, [&](Platform::HttpResponse r) { refused = std::move(r); });
    ASSERT_TRUE(driver.RunUntil([&] { return refused.has_value(); }, 10'000));
    EXPECT_EQ(refused->status, 500);
    refused.reset();
    game.Http().Send(request, [&](Platform::HttpResponse r) { refused = std::move(r); });
    ASSERT_TRUE(driver.RunUntil([&] { return refused.has_value(); }, 10'000));
    EXPECT_EQ(refused->status, 200) << "the fault lasted one answer";

    const std::string listing = driver.Requests();
    EXPECT_NE(listing.find("POST " + game.Settings().hosts.api + "/sandbox/command -> 200"),
              std::string::npos)
        << listing;
    EXPECT_NE(listing.find("sign-in-game -> 200"), std::string::npos) << listing;
    EXPECT_NE(listing.find("SOCKET " + game.Settings().hosts.socket), std::string::npos) << listing;

    // The second start signs in to the same account on the server's own saved state.
    driver.Restart();
    ASSERT_TRUE(driver.RunUntil([&] { return HomeShown(driver.GetGame()); }, 60'000))
        << driver.Requests();
    EXPECT_EQ(ServerManager::Instance().SaveData->id, signedIn);
    driver.CheckErrors();
}

// A veteran collects the idle loot by taps over real sockets on the real clock; the gold it
// brought is in the save the sandbox process gives back at the next start.
TEST(RealSandboxJourney, IdleLootCollectedOverRealSocketsIsKeptByTheServer) {
    SandboxProcess sandbox("veteran");
    ASSERT_GT(sandbox.pid, 0) << "drumvale-sandbox did not start";
    Drive::DriverOptions options;
    options.settingsFile = sandbox.WaitForSettings();
    ASSERT_FALSE(options.settingsFile.empty()) << "drumvale-sandbox wrote no settings";
    Drive::Driver driver(options);
    driver.Start();
    ASSERT_TRUE(driver.RunUntil([&] { return HomeShown(driver.GetGame()); }, 60'000))
        << driver.Requests();
    driver.Sleep(1000);
    const auto gold = [] { return UserSaveUtilities::GetItemAmount(GameData::Save(), "CUR1"); };
    const float before = gold();

    driver.Tap("btnIdleLoot");
    driver.Wait("s_idleReward");
    // The popup asks the server what waits, under the loading overlay, before it takes a tap,
    // and asks again at each whole idle minute of the real clock: the tap waits for an answer
    // with time to spare before the next check, so that it never meets that check's overlay.
    ASSERT_TRUE(driver.RunUntil(
        [&] {
            const auto* cache = IdleChestRewardResponsitory::TryInstance();
            return driver.Tree().find("loadingObject") == std::string::npos && cache &&
                   cache->NextTimeRefresh() - GameData::ServerUnixMsNow() > 5'000;
        },
        80'000));
    driver.Tap("btnCollect");
    ASSERT_TRUE(driver.RunUntil([&] { return gold() > before; }, 20'000))
        << "the loot brought no gold\n"
        << driver.Requests();
    EXPECT_NE(driver.Requests().find("-> 200"), std::string::npos);
    driver.Sleep(3000);  // batched requests leave when their time comes
    const json::value kept = SaveAsJson();

    driver.Restart();
    ASSERT_TRUE(driver.RunUntil([&] { return HomeShown(driver.GetGame()); }, 60'000))
        << driver.Requests();
    driver.Sleep(1000);
    EXPECT_GT(gold(), before) << "the collected gold was lost";
    const std::string differences = Differences(kept, SaveAsJson());
    EXPECT_TRUE(differences.empty()) << "after starting again:" << differences;
    driver.CheckErrors();
}

}  // namespace
}  // namespace Velkar::Testing
