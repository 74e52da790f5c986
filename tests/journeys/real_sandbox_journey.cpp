// The client against the real drumvale-sandbox process, over real sockets on loopback.

#include <gtest/gtest.h>

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include <fcntl.h>

#include <chrono>
#include <thread>

#include "app/game.h"
#include "app/install.h"
#include "app/settings.h"
#include "engine/scene/scene.h"
#include "net/request/server_manager.h"
#include "platform/net/http_client.h"
#include "platform/net/websocket.h"
#include "records/core/user.h"
#include "screens/manager/scene_manager.h"
#include "tools/drive/driver.h"

extern char** environ;

namespace Velkar::Testing {
namespace {

namespace fs = std::filesystem;

// drumvale-sandbox on a free port, with its data in a folder of its own; stopped at the end.
class SandboxProcess {
public:
    SandboxProcess() {
        std::string pattern = (fs::temp_directory_path() / "drumvale-journey-XXXXXX").string();
        folder = mkdtemp(pattern.data());
        const InstallFolders install = FindInstall();
        const std::string program = (install.programFolder / "drumvale-sandbox").string();
        std::vector<std::string> arguments = {program, "--port", "0", "--data", folder.string()};
        if (!install.content.empty()) {
            arguments.insert(arguments.end(), {"--content", install.content.string()});
        }
        std::vector<char*> argv;
        for (std::string& argument : arguments) argv.push_back(argument.data());
        argv.push_back(nullptr);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        const std::string log = (folder / "sandbox.log").string();
        posix_spawn_file_actions_addopen(&actions, 1, log.c_str(), O_WRONLY | O_CREAT, 0644);
        posix_spawn_file_actions_adddup2(&actions, 1, 2);
        if (posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), environ) != 0) {
            pid = 0;
        }
        posix_spawn_file_actions_destroy(&actions);
    }

    ~SandboxProcess() {
        if (pid > 0) {
            kill(pid, SIGTERM);
            waitpid(pid, nullptr, 0);
        }
        std::error_code ignored;
        fs::remove_all(folder, ignored);
    }

    // The settings file, once the sandbox listens; empty when it did not start in time.
    fs::path WaitForSettings() const {
        const fs::path file = folder / "settings.json";
        for (int i = 0; i < 200 && pid > 0; ++i) {
            std::error_code error;
            if (fs::file_size(file, error) > 0 && !error) return file;
            std::this_thread::sleep_for(std::chrono::milliseconds(25));
        }
        return {};
    }

    fs::path folder;
    pid_t pid = 0;
};

bool AtHome(Game& game) {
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
    ASSERT_TRUE(driver.RunUntil([&] { return AtHome(game); }, 60'000)) << driver.Requests();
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
    ASSERT_TRUE(driver.RunUntil([&] { return AtHome(driver.GetGame()); }, 60'000))
        << driver.Requests();
    EXPECT_EQ(ServerManager::Instance().SaveData->id, signedIn);
    driver.CheckErrors();
}

}  // namespace
}  // namespace Velkar::Testing
