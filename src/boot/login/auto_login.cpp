#include "boot/login/auto_login.h"
#include "net/endpoints/account/account_requests.h"

#include <fmt/format.h>

#define BOOST_STACKTRACE_GNU_SOURCE_NOT_REQUIRED
#include <boost/stacktrace.hpp>

#include "boot/boot_services.h"
#include "boot/login/login_account.h"
#include "boot/services/geo_manager.h"
#include "boot/startup/boot_server_ui.h"
#include "boot/startup/start_scene.h"
#include "core/state/game_data.h"
#include "engine/log/log.h"
#include "engine/scene/node.h"
#include "engine/task/wait.h"
#include "events/quests/quest_helper.h"
#include "net/request/link_api.h"
#include "net/request/server_manager.h"
#include "platform/storage/preferences.h"
#include "records/core/user.h"
#include "records/net/account_records.h"
#include "records/net/server_records.h"
#include "records/social/social_save.h"
#include "screens/overlay/overlay_message_box.h"
#include "services/analytics/analytic_manager.h"
#include "services/connection/check_internet.h"
#include "services/loading/loading_manager.h"
#include "widgets/overlay/overlay_popup.h"

namespace Velkar {
namespace {

// Where the chain stood when it caught the failure, for the developer's error line.
std::string FailureStack() {
    return boost::stacktrace::to_string(boost::stacktrace::stacktrace(1, 24));
}

}  // namespace

Engine::Task<bool> SupportRelease::CheckServer() {
    const auto answer = co_await AccountRequests::GetReviewHost({});
    if (!answer.errorMessage.empty()) co_return false;
    const std::string build = std::to_string(BuildInfo::BuildNumber);
    for (const SupportReleaseData& entry : answer.listVersionReview) {
        if (entry.version == BuildInfo::Version && entry.buildNumber == build) {
            Engine::LogInfo(Engine::LogChannel::Requests, "using review CMS {}",
                            Engine::EnumName(entry.switchTo));
            LinkAPI::switchTo = entry.switchTo;
            LinkAPI::isUseforReview = true;
            co_return true;
        }
        Engine::LogDebug(Engine::LogChannel::Requests, "review entry {} {} is not build {} {}",
                         entry.version, entry.buildNumber, BuildInfo::Version, build);
    }
    co_await Engine::Delay(10);
    co_return true;
}

void AutoLogin::OnStart() {
    StartRoutine(CheckHost());
}

Engine::Task<> AutoLogin::CheckHost() {
    // A review list that cannot be read leaves this build on its own environment.
    try {
        co_await SupportRelease::CheckServer();
    } catch (const Engine::TaskCanceled&) {
        throw;
    } catch (const std::exception& failure) {
        Engine::LogWarning(Engine::LogChannel::Requests, "review switch skipped: {}",
                           failure.what());
    }
    for (;;) {
        ++passes;
        std::string message;
        std::string stack;
        try {
            co_await CheckServer();
            co_await AutoLoginGame();
            if (startScene) co_await startScene->InitData();
            break;
        } catch (const Engine::TaskCanceled&) {
            throw;
        } catch (const std::exception& failure) {
            message = failure.what();
            stack = FailureStack();
        }
        if (message.empty()) continue;
        if (message.starts_with("STRING_")) {
            co_await OverlayMessageBox::Instance().ShowWithLocalize(std::string(kNoticeTitle),
                                                                    message, "STRING_OK");
        } else {
            Engine::LogError(Engine::LogChannel::Requests, "{} {}", message, stack);
            co_await OverlayMessageBox::Instance().ShowWithLocalize(
                std::string(kNoticeTitle), std::string(kNetworkError), "STRING_OK");
        }
    }
    // The watchdog outlives this scene, so it starts before the scene hands over.
    CheckInternet::Instance().StartCheckInternet();
    if (startScene) co_await startScene->HandOver();
}

Engine::Task<> AutoLogin::CheckServer() {
    for (;;) {
        const auto answer = co_await AccountRequests::GetForceUpdate({});
        if (!answer.errorMessage.empty()) {
            if (answer.httpCode == 503) {
                co_await BootServerUi().ShowMaintenanceBox();
                continue;
            }
            throw LoginFailure(answer.errorMessage);
        }
        bool repeat = false;
        for (const UpdateVersion& entry : answer.mobileVersion) {
            if (entry.name != BuildInfo::Version) continue;
            if (entry.status == ServerStatus::FLEXIBLE) {
                // An optional update: the player who goes to the store is asked again on
                // return; one who declines plays on.
                const int choice = co_await OverlayPopup::Instance().Show(
                    "STRING_FORCE_UPDATE_TITLE", "STRING_FLEXIBLE_UPDATE_DESCRIPTION", "STRING_OK",
                    "STRING_CANCEL", true);
                if (choice == kConfirmed) {
                    ShowPopupAndroidUpdate();
                    repeat = true;
                } else {
                    Engine::LogInfo(Engine::LogChannel::Requests, "Cancel");
                }
            } else if (entry.status == ServerStatus::UPDATE) {
                co_await OverlayMessageBox::Instance().ShowPopupForceUpdate();
                ShowPopupAndroidUpdate();
                repeat = true;
            }
        }
        if (!repeat) co_return;
    }
}

Engine::Task<bool> AutoLogin::CheckDevice() {
    CheckDeviceRequest request;
    request.deviceId = BootServices::Current().deviceId;
    const auto answer = co_await AccountRequests::CheckDevice(request);
    if (!answer.errorMessage.empty()) throw LoginFailure(answer.errorMessage);
    co_return answer.hasAccount;
}

Engine::Task<std::pair<std::string, std::string>> AutoLogin::GetKeyAndDeviceId() {
    std::string accountId = ServerManager::Instance().GetAccountID();
    Platform::Preferences* preferences = BootServices::Current().preferences;
    // A player who logged out signs in again only the way he chooses.
    const bool signedOut = preferences && preferences->GetInt(kSignedOutKey) == 1;
    if (signedOut || accountId.empty()) {
        // Otherwise the device's account has linked identities: the player proves one first.
        const bool hasAccount = signedOut || co_await CheckDevice();
        if (hasAccount) {
            std::shared_ptr<Engine::Node> panel = GetNode()->FindDeep("loginPopup");
            if (auto login = panel ? panel->Get<LoginAccount>() : nullptr) {
                login->Open(signedOut);
                co_await Engine::WaitUntil([panel] { return !panel->ActiveSelf(); });
            }
            if (signedOut) preferences->SetInt(kSignedOutKey, 0);
            accountId = ServerManager::Instance().GetAccountID();
        }
    }
    co_return std::pair{BootServices::Current().deviceId, accountId};
}

Engine::Task<> AutoLogin::AutoLoginGame() {
    const auto [deviceId, accountId] = co_await GetKeyAndDeviceId();
    AutoLoginRequest request;
    request.accountId = accountId;
    request.deviceId = deviceId;
    request.deviceModel = BootServices::Current().deviceModel;
    request.country = GeoManager::Country();
    auto& server = ServerManager::Instance();
    User user = co_await AccountRequests::AutoLoginUser(request);
    if (user.errorMessage.empty()) {
        // A banned account's answer may come without a session or a save: the ban is told
        // first, whatever else the answer lacks.
        if (user.banlockUser && user.banlockUser->isBan) {
            co_await OverlayMessageBox::Instance().ShowPopupBannedUser(*user.banlockUser, user.id,
                                                                       true);
            throw LoginFailure("");
        }
        // An answer that lost its members signs in nobody: every later request would go
        // without a session and be refused, so the sign-in is asked again instead.
        if (user.tokenAccess.value.empty()) {
            throw LoginFailure("the sign-in answer holds no session");
        }
        // Nor does one that lost the player's save: the game would go on with no heroes and no
        // progress, and a tutorial would wait for a hero that is not there.
        if (!user.inventory) throw LoginFailure("the sign-in answer holds no save");
        co_await AcceptUser(user);
        co_return;
    }
    if (user.httpCode == 503) {
        co_await BootServerUi().ShowMaintenanceBox();
        throw LoginFailure("");
    }
    if (user.errorCode == kAccountNotFoundCode) {
        server.SetAccountID("");
        throw LoginFailure("");
    }
    throw LoginFailure(user.errorMessage);
}

Engine::Task<> AutoLogin::AcceptUser(User user) {
    auto& server = ServerManager::Instance();
    server.SaveData = Engine::MakeRef<User>(user);
    GameData::SetSave(server.SaveData);
    if (BootServices::Current().preferences)
        GameData::SetPreferences(BootServices::Current().preferences);
    if (user.inventory) server.UpdateInventoryCards(*user.inventory);
    server.FixTutorialData();
    // The account-link and community quests count on this device, not on the server.
    QuestHelper::UpdateQuestLocal();
    server.SetAccountID(user.accountId);
    server.SetMarketPlayID(user.marketplaceId);
    server.SetAuthorizationToken(user.tokenAccess.value);
    AnalyticManager::AnalyticUserLogIn(user);
    // The first run on the device only marks itself; every later one counts an opening.
    SupportEventVariable& marks = AnalyticManager::Marks();
    if (marks.isFirstOpen) {
        AnalyticManager::LogEvent("openGame");
    } else {
        marks.isFirstOpen = true;
        AnalyticManager::SaveMarks();
    }
    co_return;
}

}  // namespace Velkar
