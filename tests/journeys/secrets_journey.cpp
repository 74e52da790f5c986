// Session tokens, sign-in credentials, passcodes and store receipts pass through the client but
// never reach its log or a file of its data folder: a journey that handles each of them, with
// every log record kept down to debug level, and the data folder read byte by byte.
#include <gtest/gtest.h>

#include <boost/json.hpp>

#include <set>
#include <string>

#include "app/game.h"
#include "app/platform_services.h"
#include "app/settings.h"
#include "engine/log/log.h"
#include "engine/scene/node.h"
#include "engine/scene/scene.h"
#include "engine/task/loop.h"
#include "engine/time/clock.h"
#include "net/request/server_manager.h"
#include "platform/services/store.h"
#include "platform/storage/keyring.h"
#include "platform/storage/preferences.h"
#include "records/core/user.h"
#include "sandbox/core/server.h"
#include "sandbox/core/state.h"
#include "screens/manager/controller.h"
#include "screens/manager/scene_manager.h"
#include "shop/purchase/iap_manager.h"
#include "shop/purchase/popup_test_purchase.h"
#include "tests/support/game_fixture.h"
#include "tools/drive/leak_watch.h"

namespace Velkar::Testing {
namespace {

namespace json = boost::json;

constexpr std::string_view kOtherEmail = "other@drumvale.example";
// The passcode the sandbox "mails"; chosen here so that no number in the log can match it.
constexpr std::string_view kPasscode = "Q7ZK4X";
constexpr std::string_view kConfirmPath = "/api/v{version}/marketplace/game/iap/confirm";

class SecretsJourney : public GameFixture {
protected:
    SecretsJourney() : log(true) {
        previousLevel = Engine::GetLogLevel();
        Engine::SetLogLevel(Engine::LogLevel::Debug);
    }
    ~SecretsJourney() override { Engine::SetLogLevel(previousLevel); }

    bool Shows(std::string_view scene) {
        auto* manager = SceneManager::TryInstance();
        return manager != nullptr && manager->Top() != nullptr &&
               manager->Top()->SceneName() == scene && !manager->ActiveShield();
    }
    bool HomeShopReady() {
        auto* manager = SceneManager::TryInstance();
        return manager != nullptr && manager->Find("s_overlay_menu") != nullptr &&
               !Client().Scenes().IsLoaded("s_loading") && !Client().Scenes().IsLoaded("s_start") &&
               !manager->ActiveShield() && IAPManager::TryInstance() &&
               IAPManager::Instance().IsInitialized();
    }
    void ReachHome() {
        ASSERT_TRUE(RunUntil([this] { return HomeShopReady(); }, 120'000));
        Sleep(500);
        NoteSecrets();
    }

    // Everything secret the client sent so far: the session token it signs requests with, and
    // every credential member of a request body or socket address.
    void NoteSecrets() { watch.Note(Driver()); }
    // From home, the account popup by the profile's settings.
    void OpenLinkAccount() {
        Tap("avatarButton");
        ASSERT_TRUE(RunUntil([this] { return Shows("s_profile"); }));
        Tap("settingButton");
        ASSERT_TRUE(RunUntil([this] { return Shows("s_setting"); }));
        Tap("btnLinkAccount");
        ASSERT_TRUE(RunUntil([this] { return Shows("s_popupLinkAccount"); }));
    }

    // Closes the reward popups that come, until the purchase ends.
    void FinishPurchase(Engine::Task<bool>& task) {
        ASSERT_TRUE(RunUntil([] {
            const Controller* top = SceneManager::Instance().Top();
            return top && top->SceneName() == PopupTestPurchase::kScene &&
                   !SceneManager::Instance().ActiveShield();
        }));
        RunFor(100);
        Tap("btnBuy");
        CloseRewardsUntil([&task] { return task.IsDone(); });
    }

    bool RewardShown() {
        for (const auto& scene : Client().Scenes().Scenes()) {
            if (scene->Name() == "s_popupReward" && scene->Root() &&
                scene->Root()->ActiveInHierarchy()) {
                return true;
            }
        }
        return false;
    }

    // Closes every reward popup that opens until `done` holds and none has come for a second.
    void CloseRewardsUntil(const std::function<bool()>& done) {
        double quietSince = -1;
        ASSERT_TRUE(RunUntil([&] {
            const double now = Client().Loop().Time().RealTimeMs();
            if (RewardShown()) {
                quietSince = -1;
                // "Tap anywhere to continue": low on the screen, below the popup's panel.
                if (!SceneManager::Instance().ActiveShield()) {
                    const glm::vec2 point{540, 1750};
                    Client().PointerDown(point);
                    Driver().Frame();
                    Client().PointerUp(point);
                }
                return false;
            }
            if (!done()) return false;
            if (quietSince < 0) quietSince = now;
            return now - quietSince >= 1000;
        }));
    }

    Platform::SandboxStore& Store() {
        return dynamic_cast<Platform::SandboxStore&>(*Client().Services().store);
    }

    void NoteReceipts() {
        for (const Platform::StoreProduct& purchase : Store().UnfinishedPurchases()) {
            watch.Add(purchase.receipt);
        }
    }

    // Every secret found in the log or under the data folder, with where it was.
    std::vector<std::string> Leaks() { return watch.Leaks(Driver().DataFolder()); }

    // Keeps the debug-level records off standard error.
    Engine::CaptureLog log;
    Engine::LogLevel previousLevel = Engine::LogLevel::Info;
    Drive::LeakWatch watch;
};

TEST_F(SecretsJourney, NoCredentialReachesTheLogOrAFile) {
    UseSave("veteran");
    auto& state = Server().GetState();
    auto& other = state.CreateAccount("other-device", Server().StartingSave("fresh"));
    other.save["name"] = "Other";
    other.save["accountLogin"] =
        json::object{{"drumvalePass", json::object{{"email", std::string(kOtherEmail)}}}};
    Start();
    ReachHome();
    const std::string firstAccount = ServerManager::Instance().GetAccountID();
    ASSERT_FALSE(firstAccount.empty());
    const std::string deviceId = Client().Keyring().Load("DeviceUniqueIdentifier").value_or("");
    ASSERT_FALSE(deviceId.empty()) << "the device id lies with the secrets";

    // A social sign-in, linked from the account screen.
    OpenLinkAccount();
    Tap("googlePlayButton");
    Sleep(1500);
    Expect("messageText0", "Your account is linked.");
    Tap("yesButton0");
    Sleep(500);
    NoteSecrets();

    // A purchase granted, and one the server failed, so the store holds it over a restart.
    {
        auto bought = IAPManager::Instance().BuyProductID("bundle_hg_s", {});
        FinishPurchase(bought);
        ASSERT_TRUE(bought.Result());
    }
    NoteSecrets();
    ASSERT_EQ(Control(std::string("fault ") + std::string(kConfirmPath) + " 500"), "ok");
    {
        auto held = IAPManager::Instance().BuyProductID("bundle_hg_m", {});
        FinishPurchase(held);
        ASSERT_FALSE(held.Result());
    }
    NoteSecrets();
    NoteReceipts();
    ASSERT_EQ(Store().UnfinishedPurchases().size(), 1u);
    const std::vector<std::string> held = Leaks();
    EXPECT_TRUE(held.empty()) << ::testing::PrintToString(held);
    // The next start has the held payment granted.
    Restart();
    ReachHome();
    CloseRewardsUntil([this] { return Store().UnfinishedPurchases().empty(); });
    NoteSecrets();

    // A log-in to another account by its mailed passcode.
    OpenLinkAccount();
    Tap("changeAccountButton");
    ASSERT_TRUE(RunUntil([this] { return Shows("s_enterEmail"); }));
    Type("inputEmail", kOtherEmail);
    Tap("btnSendCode");
    Sleep(500);
    auto& codes = state.Global("passcodes");
    ASSERT_TRUE(codes.contains(kOtherEmail));
    codes[kOtherEmail].as_object()["code"] = kPasscode;
    Type("inputPassCode", kPasscode);
    Tap("btnSubMit");
    ASSERT_TRUE(RunUntil([this] { return Client().Scenes().IsLoaded("s_start"); }));
    ReachHome();
    EXPECT_EQ(ServerManager::Instance().SaveData->id, other.id);

    const std::set<std::string>& secrets = watch.Secrets();
    ASSERT_TRUE(secrets.contains(std::string(kPasscode))) << "the passcode was never sent";
    std::size_t receipts = 0;
    for (const std::string& secret : secrets) {
        receipts += secret.find("\"TransactionID\"") != std::string::npos;
    }
    EXPECT_GE(receipts, 2u) << "both receipts were sent";
    EXPECT_GE(secrets.size(), 6u) << "tokens, the Google credential, receipts and the passcode";
    // The ids that sign a device in: both accounts' and the device's own.
    ASSERT_TRUE(secrets.contains(firstAccount)) << "the first account's id was never noted";
    ASSERT_TRUE(secrets.contains(other.accountId)) << "the second account's id was never noted";
    ASSERT_TRUE(secrets.contains(deviceId)) << "the device id was never sent";
    const std::vector<std::string> leaks = Leaks();
    EXPECT_TRUE(leaks.empty()) << ::testing::PrintToString(leaks);
}

// An account id that an earlier version kept in the plain preferences signs the player in once
// more, and from then on lies in protected storage only.
TEST_F(SecretsJourney, APlainAccountIdOfAnEarlierVersionMovesToProtectedStorage) {
    UseSave("fresh");
    auto& other = Server().GetState().CreateAccount("other-device", Server().StartingSave("fresh"));
    other.save["name"] = "Earlier";
    Client().Preferences().SetString(ServerManager::kAccountIdKey, other.accountId);
    Start();
    ReachHome();
    EXPECT_EQ(ServerManager::Instance().SaveData->id, other.id) << "the earlier account plays";
    EXPECT_FALSE(Client().Preferences().HasKey(ServerManager::kAccountIdKey));
    EXPECT_EQ(Client().Keyring().Load(ServerManager::kAccountIdKey), other.accountId);
    watch.Add(other.accountId);
    Restart();
    ReachHome();
    EXPECT_EQ(ServerManager::Instance().SaveData->id, other.id) << "and goes on playing";
    const std::vector<std::string> leaks = Leaks();
    EXPECT_TRUE(leaks.empty()) << ::testing::PrintToString(leaks);
}

}  // namespace
}  // namespace Velkar::Testing
