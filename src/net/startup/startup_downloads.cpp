// The downloads of start-up: the bundle manifest and bundles, the list of configuration
// documents, the three configuration families (cached by version) and the realtime socket.
#include <cstdint>

#include "core/config/config_parser.h"
#include "core/state/game_data.h"
#include "engine/json/json.h"
#include "engine/log/log.h"
#include "engine/task/wait.h"
#include "engine/values/number.h"
#include "net/realtime/rocket_server.h"
#include "net/request/link_api.h"
#include "net/request/server_manager.h"
#include "net/request/server_ui.h"
#include "records/core/config_all.h"
#include "records/core/user.h"
#include "records/net/realtime_records.h"
#include "records/net/startup_records.h"

namespace Velkar {

using Engine::LogChannel;

// One configuration family: its type in the link list, its cache key and its flag.
struct ServerManager::Family {
    std::string_view type;
    bool ServerManager::* cachedFlag;
    bool logsBody;
};

namespace {

const ServerManager::Family kAllConfigFamily{ServerManager::kAllConfig,
                                             &ServerManager::isDownAllConfigFromLocal, true};
const ServerManager::Family kSkillFamily{ServerManager::kAllSkillConfig,
                                         &ServerManager::isDownloadAllSkill, false};
const ServerManager::Family kLocalizationFamily{ServerManager::kLocalization,
                                                &ServerManager::isDownloadLocalize, false};

// The retry box of a document that came but does not read: the line was not lost, the game's
// data could not be read.
constexpr std::string_view kUnreadableData = "STRING_CONFIGNULL_ERROR";

// The retry box of a download that failed on its way: a lost line, or a server whose identity
// could not be checked.
std::string TransportBox(const ResponseData& data) {
    return data.ErrorMessage == HttpRequest::kServerIdentityKey
               ? std::string(HttpRequest::kServerIdentityKey)
               : std::string(ServerManager::kNetworkErrorKey);
}

// A download refused for its session (401, 403) fails again on every retry with that session, as
// after a sign-in whose answer came back spoilt: the player confirms the box and the game starts
// over, signing in anew.
bool RefusesTheSession(int status) {
    return status == 401 || status == 403;
}

// Every pass through the start screen loads the link list first, then the families by its
// entries. A restart takes the start screen down but not the service's download it awaited: that
// one runs on until its answer or its time-out. By then a later pass has loaded the tables afresh
// and its session's managers point into them, so a download of an earlier pass ends there, with
// no box and nothing written.
std::uint64_t linkListPasses = 0;

void EndIfOvertaken(std::uint64_t pass) {
    if (pass != linkListPasses) throw Engine::TaskCanceled("a later start took over the download");
}

Engine::Task<> SignInAnew(ServerManager* server) {
    server->SetAuthorizationToken("");
    co_await server->ShowRetryBox("STRING_NETWORK_ERROR");
    co_await server->RestartSequence();
    throw Engine::TaskCanceled("the game restarted to sign in anew");
}

std::string CacheKey(std::string_view type) {
    return std::string(type) + std::string(HttpRequest::kBuildVersion);
}

}  // namespace

void ServerManager::SetStartupServices(ConfigCache* cache, AssetBundleService* bundles,
                                       ConfigReaders readers) {
    configCache = cache;
    bundleService = bundles;
    configReaders = std::move(readers);
}

void ServerManager::DownLoadErrorCodeConfig(std::string_view filesErrorcode) {
    try {
        errorCodeData = Engine::FromJson<RootErrorCodeFile>(filesErrorcode);
    } catch (const std::exception& error) {
        LogError(LogChannel::Requests, "the error-code file does not read: {}", error.what());
        errorCodeData = RootErrorCodeFile{};
    }
}

void ServerManager::LoadLogoutErrorDefine(std::optional<std::string> text) {
    if (!text) {
        SetLogoutErrorDefine(std::nullopt);
        return;
    }
    try {
        SetLogoutErrorDefine(Engine::FromJson<LogoutErrorDefine>(*text));
    } catch (const std::exception& error) {
        LogError(LogChannel::Requests, "LogoutErrorDefine does not read: {}", error.what());
        SetLogoutErrorDefine(std::nullopt);
    }
}

Engine::Task<> ServerManager::DownloadInitAssetBundle() {
    while (true) {
        std::string failure;
        // An unreachable manifest is a lost line; one that came but does not read is data that
        // could not be read.
        std::string_view box = "STRING_POPUP_DISCONNECT";
        try {
            if (bundleService == nullptr) throw std::runtime_error("no asset service is bound");
            const std::optional<std::string> text = co_await HttpRequest::DownloadInitAssetBundle(
                LinkAPI::GetAsestBundle() + "ResourceManifest.txt");
            if (!text) throw std::runtime_error("the manifest could not be downloaded");
            box = kUnreadableData;
            if (!bundleService->UpdateDownloadManifest(*text))
                throw std::runtime_error("the manifest does not read");
            NewVersion = bundleService->GetVersion();
            NewNumber = bundleService->GetNumberBuild();
            co_return;
        } catch (const Engine::TaskCanceled&) {
            throw;
        } catch (const std::exception& error) {
            failure = error.what();
        }
        LogError(LogChannel::Requests, "{}", failure);
        ServerUi& ui = Ui();
        co_await ui.ShowMessageBox(ui.Localize("STRING_ALERT"), ui.Localize(box),
                                   ui.Localize("STRING_OK"));
    }
}

Engine::Task<> ServerManager::DownloadAssetBundle(AssetBundleService::Progress callBack) {
    const std::string base = LinkAPI::GetAsestBundle();
    LogDebug(LogChannel::Requests, "Link Assetbundle : {}", base);
    if (bundleService == nullptr) throw std::runtime_error("no asset service is bound");
    co_await bundleService->Download(base + "v{version}", callBack);
    if (callBack) callBack(0, 0);
    co_await Engine::NextFrame();
}

Engine::Task<> ServerManager::DownloadCoreConfig() {
    const std::string address =
        LinkAPI::GetHost() + std::string(kCoreConfigPath) + std::string(HttpRequest::kBuildVersion);
    const std::uint64_t pass = ++linkListPasses;
    while (true) {
        const ResponseData data = co_await HttpRequest::SendWebRequestFollowVersion(
            address, Method::Get, "", currentAuthorization, kRequestTimeOutSeconds);
        EndIfOvertaken(pass);
        if (data.Status != 200 || !data.ErrorMessage.empty()) {
            if (RefusesTheSession(data.Status)) co_await SignInAnew(this);
            if (data.Status == 503) {
                co_await Ui().ShowMaintenanceBox();
            } else {
                LogError(LogChannel::Requests, "httpRequest.ErrorMessage{}", data.ErrorMessage);
                co_await ShowRetryBox(TransportBox(data));
            }
            EndIfOvertaken(pass);
            continue;
        }
        auto list = std::make_unique<ConfigRespose>();
        bool read = false;
        try {
            read = ResponseParser::Read(data.Data.value_or(""), *list);
        } catch (const std::exception& error) {
            LogError(LogChannel::Requests, "the link list does not read: {}", error.what());
        }
        if (!read) {
            LogError(LogChannel::Requests, "DownloadCoreConfig data return null");
            co_await ShowRetryBox(std::string(kUnreadableData));
            EndIfOvertaken(pass);
            continue;
        }
        linkConfigsReponse = std::move(list);
        co_return;
    }
}

bool ServerManager::ReadFamily(const Family& family, std::string_view text) {
    try {
        if (family.type == kAllConfig) {
            auto configs = Engine::MakeRef<ConfigAll>();
            const auto tables = ConfigParser::ReadWholeDocument(text, *configs);
            if (configReaders.prepareConfig) {
                configReaders.prepareConfig(*configs);
            } else {
                ConfigParser::Prepare(*configs, &tables);
            }
            DataConfigs = configs;
            GameData::SetConfig(configs.Shared());
            return true;
        }
        const auto& reader =
            family.type == kAllSkillConfig ? configReaders.skillConfig : configReaders.localization;
        if (!reader) {
            // The game registers both readers at start-up; a client built without one (a test
            // of the downloads alone) skips the document.
            LogWarning(LogChannel::Requests, "no reader is registered for {}; skipped",
                       family.type);
            return true;
        }
        return reader(text);
    } catch (const std::exception& error) {
        LogError(LogChannel::Requests, "{} does not read: {}", family.type, error.what());
        return false;
    }
}

Engine::Task<> ServerManager::DownloadFamily(const Family* family) {
    const std::string key = CacheKey(family->type);
    const std::optional<ConfigCacheEntry> cached =
        configCache ? configCache->GetFilesave(key) : std::nullopt;
    const std::uint64_t pass = linkListPasses;
    while (true) {
        EndIfOvertaken(pass);
        if (!linkConfigsReponse) throw std::runtime_error("the link list is not loaded");
        const ConfigLinkData* listed = nullptr;
        for (const ConfigLinkData& entry : linkConfigsReponse->listConfig) {
            if (entry.type == family->type) {
                listed = &entry;
                break;
            }
        }
        if (listed == nullptr)
            throw std::runtime_error("the link list does not list " + std::string(family->type));
        const int version = listed->version;
        const std::string url = listed->url;
        bool& usedCache = this->*(family->cachedFlag);
        if (cached && !usedCache && cached->version == version && !cached->content.empty()) {
            usedCache = true;
            if (family->type == kLocalization)
                LogDebug(LogChannel::Requests, "load dữ liệu từ local localization version {}",
                         cached->version);
            if (ReadFamily(*family, cached->content)) co_return;
            co_await ShowRetryBox(std::string(kUnreadableData));
            continue;
        }
        const ResponseData data = co_await HttpRequest::SendWebRequest(
            url, Method::Get, "", currentAuthorization, kRequestTimeOutSeconds);
        EndIfOvertaken(pass);
        if (data.Status == 200 && data.ErrorMessage.empty()) {
            const std::string& body = data.Data ? *data.Data : std::string();
            if (family->logsBody) LogDebug(LogChannel::Requests, "{}", body);
            // Only a document that reads is cached: a broken one must not come back next run.
            if (ReadFamily(*family, body)) {
                if (configCache) configCache->SaveFile(key, version, body);
                co_return;
            }
            if (family->logsBody) LogError(LogChannel::Requests, "data null here");
            co_await ShowRetryBox(std::string(kUnreadableData));
            continue;
        }
        if (RefusesTheSession(data.Status)) co_await SignInAnew(this);
        if (data.Status == 503) {
            co_await Ui().ShowMaintenanceBox();
        } else {
            if (family->logsBody)
                LogError(LogChannel::Requests, "DownloadConfig{}", data.ErrorMessage);
            co_await ShowRetryBox(TransportBox(data));
        }
    }
}

Engine::Task<> ServerManager::DownloadConfig() {
    co_await DownloadFamily(&kAllConfigFamily);
}
Engine::Task<> ServerManager::DownloadSkillConfig() {
    co_await DownloadFamily(&kSkillFamily);
}
Engine::Task<> ServerManager::DownloadLocalizationConfig() {
    co_await DownloadFamily(&kLocalizationFamily);
}

Engine::Task<> ServerManager::ConnectToSocket() {
    const User& save = Save();
    std::int64_t userId = 0;
    if (const auto parsed = Engine::ParseInt64(save.id)) userId = *parsed;
    // A client left from an earlier attempt is dropped before the new one is built.
    RocketServer::DisposeInstance();
    auto client = RocketServer::BuildInstance(
        RocketSetting(LinkAPI::GetSocketHost(), save.tokenAccess.value, userId));
    const std::string error = co_await client->ConnectToServer();
    if (!error.empty()) throw std::runtime_error(error);
}

Engine::Task<> ServerManager::DownloadLinkConfig() {
    while (true) {
        const ResponseData data = co_await HttpRequest::SendWebRequestFollowVersion(
            LinkAPI::GetHost() + std::string(LinkAPI::API_DownloadAllConfig), Method::Get, "",
            currentAuthorization, kRequestTimeOutSeconds);
        if (data.Status == 200 && data.ErrorMessage.empty()) {
            LinkConfigResponse links;
            bool read = false;
            try {
                read = ResponseParser::Read(data.Data.value_or(""), links);
            } catch (const std::exception& error) {
                LogError(LogChannel::Requests, "the link list does not read: {}", error.what());
            }
            if (read) {
                currentLinkAllConfig = links.allConfigUrl;
                currentLinkLocalizeConfig = links.localizationUrl;
                currentLinkSkillConfig = links.allSkillConfigUrl;
                co_return;
            }
        }
        if (RefusesTheSession(data.Status)) co_await SignInAnew(this);
        co_await ShowRetryBox(data.Status == 200 ? std::string(kUnreadableData)
                                                 : TransportBox(data));
    }
}

Engine::Task<ConfigRespose> ServerManager::DownLoadCoreConfig(ConfigRequest dataRequest,
                                                              std::string version) {
    co_return co_await UserApiGet<ConfigRespose>(std::move(dataRequest),
                                                 std::string(kCoreConfigPath) + version);
}

void ServerManager::ApplyVersionConfig(const VersionConfigData& versionConfig) {
    hostUrl = versionConfig.api.url;
    assetBundleUrl =
        versionConfig.assetBundle.url + "/android/" + versionConfig.assetBundle.version;
}

}  // namespace Velkar
