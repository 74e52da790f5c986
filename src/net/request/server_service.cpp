// The service's lifecycle: stored identifiers, the restart, the server list and switch.
#include "net/request/server_manager.h"

#include "engine/log/log.h"
#include "net/request/link_api.h"
#include "net/request/server_ui.h"
#include "platform/device/open_link.h"
#include "platform/storage/kept_identifier.h"
#include "platform/storage/preferences.h"
#include "records/core/user.h"
#include "records/net/server_records.h"

namespace Velkar {

using Engine::LogChannel;

void ServerManager::SetLoginType(AccountType loginType) {
    currentLoginType = loginType;
    if (services.preferences)
        services.preferences->SetInt(kLoginTypeKey, static_cast<int>(loginType));
}

void ServerManager::StoreIdentifier(std::string_view key, std::string_view value) const {
    Platform::StoreKeptIdentifier(services.keyring, services.preferences, key, value);
}

std::string ServerManager::LoadIdentifier(std::string_view key) const {
    return Platform::LoadKeptIdentifier(services.keyring, services.preferences, key);
}

void ServerManager::SetAccountID(std::string accountID) {
    StoreIdentifier(kAccountIdKey, accountID);
}

std::string ServerManager::GetAccountID() const {
    return LoadIdentifier(kAccountIdKey);
}

void ServerManager::SetMarketPlayID(std::string marketPlayID) {
    StoreIdentifier(kMarketplaceIdKey, marketPlayID);
}

std::string ServerManager::GetMarketID() const {
    return LoadIdentifier(kMarketplaceIdKey);
}

bool ServerManager::UseAllConfigLocal() const {
    return services.preferences && services.preferences->GetInt(kUseAllConfigLocalKey) == 1;
}

void ServerManager::SetUseAllConfigLocal(bool on) {
    if (services.preferences) services.preferences->SetInt(kUseAllConfigLocalKey, on ? 1 : 0);
}

bool ServerManager::UseLocalizationConfigLocal() const {
    return services.preferences &&
           services.preferences->GetInt(kUseLocalizationConfigLocalKey) == 1;
}

void ServerManager::SetUseLocalizationConfigLocal(bool on) {
    if (services.preferences)
        services.preferences->SetInt(kUseLocalizationConfigLocalKey, on ? 1 : 0);
}

Engine::Task<> ServerManager::RestartGame() {
    Ui().HideLoadingPopup(std::string(kSyncDataKey));
    co_await RestartSequence();
}

Engine::Task<> ServerManager::ChangeAccount() {
    co_await RestartSequence();
}

void ServerManager::OnApplicationQuit() {
    ResetLastSesson();
    OnQuitting.Emit();
}

// The server list and the switch share one exchange: a failure of any kind is a record with
// its `error` set; a body that does not read shows the network box and yields no record.
template <class RESULT, class REQUEST>
Engine::Task<std::optional<RESULT>> ServerManager::ServerListExchange(REQUEST dataRequest,
                                                                      std::string path,
                                                                      Method method) {
    RESULT result;
    std::string failure;
    try {
        const std::string body = Engine::ToJson(dataRequest);
        SetBlockTouch(true);
        const ResponseData data = co_await HttpRequest::SendWebRequestFollowVersion(
            LinkAPI::GetHost() + path, method, body,
            currentAuthorization.empty() ? LinkAPI::GetToken() : currentAuthorization,
            kRequestTimeOutSeconds);
        if (data.Status != 200 || !data.ErrorMessage.empty()) {
            SetBlockTouch(false);
            if (data.Status == 503) {
                result.error = kMaintenanceMessage;
            } else {
                result.error = data.ErrorMessage;
                result.message = data.ErrorMessage;
            }
            result.status = data.Status;
            co_return result;
        }
        bool read = false;
        try {
            if (ResponseParser::Classify(data.Data.value_or("")) == ResponseParser::Body::Object) {
                Engine::ReadJson(*data.Data, result);
                read = true;
            }
        } catch (const std::exception& error) {
            LogWarning(LogChannel::Requests, "{}: {}", path, error.what());
        }
        SetBlockTouch(false);
        if (!read) {
            LogWarning(LogChannel::Requests, "{}: the answer holds no record", path);
            co_await ShowRetryBox("STRING_NETWORK_ERROR");
            co_return std::nullopt;
        }
        co_return result;
    } catch (const Engine::TaskCanceled&) {
        SetBlockTouch(false);
        throw;
    } catch (const std::exception& error) {
        failure = error.what();
    }
    LogError(LogChannel::Requests, "Login failed : {}", failure);
    SetBlockTouch(false);
    result = RESULT{};
    result.error = failure.empty() ? std::string("request failed") : failure;
    result.message = result.error;
    result.status = 0;
    co_return result;
}

Engine::Task<std::optional<ChooseServerData>> ServerManager::GetListServer(
    RequestGetLinkLogin dataRequest) {
    co_return co_await ServerListExchange<ChooseServerData>(
        std::move(dataRequest), std::string(LinkAPI::API_ListServer), Method::Get);
}

Engine::Task<std::optional<SwitchServerResponse>> ServerManager::ChangeServer(
    ServerUnit dataRequest) {
    co_return co_await ServerListExchange<SwitchServerResponse>(
        std::move(dataRequest), std::string(LinkAPI::API_SwitchServer), Method::Post);
}

}  // namespace Velkar
