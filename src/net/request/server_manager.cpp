#include "net/request/server_manager.h"

#include <algorithm>
#include <array>

#include <boost/json/parse.hpp>
#include <boost/json/value.hpp>

#include "core/registry/ingame_registry.h"
#include "core/restart/restart_teardown.h"
#include "engine/json/record_copy.h"
#include "engine/log/log.h"
#include "engine/task/wait.h"
#include "engine/text/letter_case.h"
#include "net/realtime/rocket_server.h"
#include "net/request/link_api.h"
#include "net/request/server_ui.h"
#include "platform/storage/keyring.h"
#include "platform/storage/preferences.h"
#include "records/core/config_all.h"
#include "records/core/user.h"
#include "records/events/battle_pass_config.h"
#include "records/guild/guild_save.h"
#include "records/net/net_config.h"
#include "records/net/startup_records.h"
#include "records/social/social_save.h"

namespace Velkar {

using Engine::LogChannel;

namespace {

std::weak_ptr<ServerManager> instance;

constexpr int kLocalFailure = 422;

// The box of its own that an error code's row asks for: from the lookup when one is set, else
// from the configuration.
std::optional<ServerManager::ErrorCodeBox> FindErrorCodeBox(
    const ServerManager::ErrorCodeBoxLookup& lookup, const ConfigAll* configs, int errorCode) {
    if (lookup) return lookup(errorCode);
    if (!configs) return std::nullopt;
    const auto* found = configs->ErrorCodeConfigRef.Find(errorCode);
    if (!found || !*found) return std::nullopt;
    return ServerManager::ErrorCodeBox{(*found)->titleKey, (*found)->localizationKey,
                                       !(*found)->dontNeedCloseScene.empty()};
}

template <class List>
bool AnyMatches(const List& list, int code) {
    for (const auto& matcher : list)
        if (matcher.Equal(code)) return true;
    return false;
}

}  // namespace

// ---- Creation ---------------------------------------------------------------------------

std::shared_ptr<ServerManager> ServerManager::Create(Services services) {
    auto created = Engine::Make<ServerManager>(services);
    if (auto live = instance.lock(); live && !live->IsDestroyed()) {
        LogWarning(LogChannel::Requests, "a second server service was created; it goes");
        created->Destroy();
        return created;
    }
    instance = created;
    return created;
}

ServerManager& ServerManager::Instance() {
    auto live = instance.lock();
    if (!live || live->IsDestroyed()) throw std::logic_error("ServerManager: no live instance");
    return *live;
}

bool ServerManager::HasInstance() {
    auto live = instance.lock();
    return live && !live->IsDestroyed();
}

ServerManager::ServerManager(Services services)
    : rootBattlePass(Engine::MakeRef<RootBattlePass>()),
      services(services),
      blocker(std::make_unique<TouchBlockerView>()) {
    if (this->services.ui == nullptr) {
        quietUi = std::make_unique<QuietServerUi>();
        this->services.ui = quietUi.get();
    }
    if (this->services.preferences != nullptr) {
        const int stored =
            this->services.preferences->GetInt(kLoginTypeKey, static_cast<int>(AccountType::GUEST));
        currentLoginType = stored >= 0 && stored <= static_cast<int>(AccountType::DRUMVALE)
                               ? static_cast<AccountType>(stored)
                               : AccountType::GUEST;
    }
}

ServerManager::~ServerManager() = default;

void ServerManager::OnObjectDestroyed() {
    if (blockTouchCoroutine) blockTouchCoroutine->Cancel();
    blockTouchCoroutine.reset();
    blockTouchOn = false;
}

ServerUi& ServerManager::Ui() const {
    return *services.ui;
}

void ServerManager::SetUi(ServerUi* ui) {
    if (ui == nullptr) {
        if (!quietUi) quietUi = std::make_unique<QuietServerUi>();
        ui = quietUi.get();
    }
    services.ui = ui;
}

std::string ServerManager::EnvironmentToken() const {
    return LinkAPI::GetToken();
}

// ---- Request core -----------------------------------------------------------------------

void ServerManager::FailEnvelope(ResponseSlot& slot, std::string message, int httpCode) {
    slot.Clear();
    slot.ErrorMessage() = std::move(message);
    slot.ErrorCode() = 0;
    slot.HttpCode() = httpCode;
}

Engine::Task<> ServerManager::Exchange(std::string body, std::string path, Method method,
                                       std::string accessToken,
                                       std::shared_ptr<ResponseSlot> slot) {
    std::string failure;
    const std::uint64_t session = Utilities::SessionNumber();
    try {
        if (accessToken.empty()) accessToken = LinkAPI::GetToken();
        while (true) {
            SetBlockTouch(true);
            const ResponseData data = co_await HttpRequest::SendWebRequestFollowVersion(
                LinkAPI::GetHost() + path, method, body, accessToken, kRequestTimeOutSeconds);
            int status = data.Status;
            std::string transportError = data.ErrorMessage;
            const std::string_view text = data.Data ? std::string_view(*data.Data) : "";
            const bool empty = text.empty() && status == 200;
            // An empty answer holds no record, as a null one does: it says nothing of the
            // session, so the player is asked to retry rather than told to sign in again.
            if (empty) LogInfo(LogChannel::Requests, "Response with path = {} is empty", path);
            if (status == 200 && transportError.empty()) {
                slot->Clear();
                if (!empty && slot->Read(text)) {
                    slot->HttpCode() = status;
                    SetBlockTouch(false);
                    UpdateNotify(slot->MailboxNotice());
                    co_return;
                }
                SetBlockTouch(false);
                // An offer to try again belongs to the session that sent the request: once a
                // restart ended it, the request is neither offered nor sent again.
                Utilities::EndIfSessionOver(session);
                co_await ShowRetryBox("STRING_NETWORK_ERROR");
                Utilities::EndIfSessionOver(session);
                continue;
            }
            SetBlockTouch(false);
            slot->Clear();
            if (status == 503) {
                slot->ErrorMessage() = kMaintenanceMessage;
                slot->HttpCode() = 503;
                co_return;
            }
            bool read = false;
            try {
                read = !text.empty() && slot->Read(text);
            } catch (const std::exception&) {
                read = false;
            }
            if (!read) {
                slot->Clear();
                slot->ErrorCode() = 0;
            }
            slot->HttpCode() = status;
            std::string& message = slot->ErrorMessage();
            if (read && message.empty() && (status == 401 || status == 403)) {
                message = kForbiddenMessage;
            }
            if (message.empty()) message = transportError;
            // An answer that is neither a success nor an error status (a redirect left over, a
            // "no content") must still read as a failure.
            if (message.empty()) message = fmt::format("Unexpected answer: HTTP {}", status);
            co_return;
        }
    } catch (const Engine::TaskCanceled&) {
        SetBlockTouch(false);
        throw;
    } catch (const std::exception& error) {
        failure = error.what();
        if (failure.empty()) failure = "request failed";
    }
    SetBlockTouch(false);
    LogError(LogChannel::Requests, "{}: {}", path, failure);
    FailEnvelope(*slot, failure, kLocalFailure);
}

// ---- Touch blocker ----------------------------------------------------------------------

const TouchBlockerView& ServerManager::BlockerView() const {
    return *blocker;
}

void ServerManager::ShowBlocker() {
    Ui().ShowTouchBlocker(*blocker);
}

void ServerManager::SetBlockTouch(bool isOn) {
    if (isOn) {
        if (blockTouchOn || IsDestroyed()) return;
        blockTouchOn = true;
        blockTouchCoroutine.emplace();
        BlockTouchRoutine(blockTouchCoroutine->Token());
        return;
    }
    if (!blockTouchOn) return;
    blockTouchOn = false;
    if (blockTouchCoroutine) blockTouchCoroutine->Cancel();
    blockTouchCoroutine.reset();
    blocker->opacity = 0;
    blocker->active = false;
    blocker->label.clear();
    ShowBlocker();
}

Engine::Task<> ServerManager::BlockTouchRoutine(Engine::CancellationToken token) {
    blocker->active = true;
    ShowBlocker();
    co_await Engine::DelayRealtime(kBlockerShowMs, token);
    blocker->opacity = 1;
    ShowBlocker();
    if (!Ui().HasBlockerLabel()) co_return;
    blocker->label.clear();
    ShowBlocker();
    co_await Engine::DelayRealtime(kBlockerTextMs, token);
    const std::string text = Ui().Localize("STRING_RETRY_CONNECTING");
    const std::array<std::string, 4> texts{text, text + ".", text + "..", text + "..."};
    for (size_t step = 0;; ++step) {
        blocker->label = texts[step % texts.size()];
        ShowBlocker();
        co_await Engine::DelayRealtime(kBlockerTextStepMs, token);
    }
}

// ---- Error policy -----------------------------------------------------------------------

void ServerManager::SetLogoutErrorDefine(std::optional<LogoutErrorDefine> define) {
    IgnoreLogoutError = std::move(define);
    if (!IgnoreLogoutError) {
        LogWarning(LogChannel::Requests,
                   "Please Create this Asset in Resources/ with name: LogoutErrorDefine");
    }
}

std::string ServerManager::GetCodeError(int& errorCode,
                                        std::vector<std::string>& paramaters) const {
    if (IgnoreLogoutError && (AnyMatches(IgnoreLogoutError->valueErrorSystem, errorCode) ||
                              AnyMatches(IgnoreLogoutError->rangeErrorSystem, errorCode))) {
        errorCode = kSystemErrorCode;
    }
    paramaters.clear();
    const std::string code = std::to_string(errorCode);
    for (const ErrorCodeFile& row : errorCodeData.ErrorCodeFile) {
        if (row.errorCode != code) continue;
        paramaters = row.paramaters;
        return row.msgError;
    }
    return {};
}

bool ServerManager::IsErrorNeedLogout(int value) const {
    if (!IgnoreLogoutError) return false;
    const LogoutErrorDefine& define = *IgnoreLogoutError;
    if (AnyMatches(define.valuesPriority, value) || AnyMatches(define.rangesPriority, value))
        return false;
    if (AnyMatches(define.values, value) || AnyMatches(define.ranges, value)) return true;
    return define.defaultNeedLogout;
}

Engine::Task<> ServerManager::ShowRetryBox(std::string Key) {
    ServerUi& ui = Ui();
    // The box says what failed: a lost line by default, or the caller's text (data that came but
    // does not read, a server whose identity could not be checked).
    co_await ui.ShowMessageBox(ui.Localize("STRING_ALERT"),
                               ui.Localize(Key.empty() ? kNetworkErrorKey : Key),
                               ui.Localize("STRING_RETRY"));
}

Engine::Task<> ServerManager::ShowErrorBox(int httpCode, int errorCode, std::string msgError,
                                           std::string localize_key) {
    LogInfo(LogChannel::Requests, "httpCode = {} errorCode = {} msgError = {}", httpCode, errorCode,
            msgError);
    co_await Engine::NextFrame();
    switch (httpCode) {
        case 401:
            co_await CodeBox(httpCode, errorCode, std::move(localize_key));
            co_return;
        case 403:
            co_await RestartSequence();
            throw Engine::TaskCanceled("the game restarted");
        case 503:
            co_await Ui().ShowMaintenanceBox();
            co_await RestartSequence();
            throw Engine::TaskCanceled("the game restarted");
        default:
            co_await Resynchronise(errorCode);
    }
}

Engine::Task<> ServerManager::CodeBox(int httpCode, int errorCode, std::string localizeKey) {
    ServerUi& ui = Ui();
    std::vector<std::string> paramaters;
    const std::string text = GetCodeError(errorCode, paramaters);
    const std::string message =
        text.empty() ? ui.Localize(kForbiddenMessage) : ui.LocalizeFormat(text, paramaters);
    const int shownCode = errorCode != 0 ? errorCode : httpCode;
    const std::string title = ui.Localize("STRING_ALERT");
    const std::string confirm = ui.Localize("STRING_OK");
    if (shownCode == kSessionTakenOverCode) {
        const std::string body = localizeKey.empty() ? std::string() : ui.Localize(localizeKey);
        co_await ui.ShowMessageBox(title, body, confirm);
        co_return;
    }
    // The code is for the log and for support; the player reads a sentence.
    LogInfo(LogChannel::Requests, "the box tells code {}", shownCode);
    co_await ui.ShowMessageBox(title, message, confirm);
}

Engine::Task<> ServerManager::Resynchronise(int errorCode) {
    ServerUi& ui = Ui();
    const std::uint64_t session = Utilities::SessionNumber();
    bool closeScenes = true;
    const std::optional<ErrorCodeBox> row =
        FindErrorCodeBox(errorCodeBoxes, DataConfigs.TryGet(), errorCode);
    if (row) {
        co_await ui.ShowMessageBox(ui.Localize(row->titleKey), ui.Localize(row->localizationKey),
                                   ui.Localize("STRING_OK"));
        closeScenes = !row->dontNeedCloseScene;
        Utilities::EndIfSessionOver(session);
    }
    LogInfo(LogChannel::Requests, "Something Wrong, Refresh Data");
    ui.ShowLoadingPopup(std::string(kSyncDataKey), ui.Localize(kSyncDataKey));
    for (int attempt = 0; attempt < API_CALL_LIMIT; ++attempt) {
        const bool synced = profileSync ? co_await profileSync() : co_await SyncProfile();
        Utilities::EndIfSessionOver(session);
        if (synced) {
            // Every manager of the login rebuilds what it derived from the record.
            SingleTonInGameHandleManager::Instance().OnRefreshProfileData();
            ui.HideLoadingPopup(std::string(kSyncDataKey));
            ui.OnProfileResynced(closeScenes);
            co_return;
        }
        co_await Engine::DelayRealtime(kResyncPauseMs);
        Utilities::EndIfSessionOver(session);
    }
    ui.HideLoadingPopup(std::string(kSyncDataKey));
    co_await RestartSequence();
    throw Engine::TaskCanceled("the game restarted");
}

Engine::Task<> ServerManager::RestartSequence() {
    if (restarting) {
        co_await Engine::WaitUntil([this] { return !restarting; });
        co_return;
    }
    restarting.emplace(RunRestart());
    try {
        co_await *restarting;
    } catch (...) {
        restarting.reset();
        throw;
    }
    restarting.reset();
}

Engine::Task<> ServerManager::RunRestart() {
    RocketServer::DisposeInstance();
    SetBlockTouch(true);
    try {
        co_await Ui().TearDownGame();
    } catch (...) {
        SetBlockTouch(false);
        throw;
    }
    SetBlockTouch(false);
    co_await Ui().LoadStartScene();
}

// ---- Session ------------------------------------------------------------------------------

void ServerManager::SetAuthorizationToken(std::string token) {
    currentAuthorization = std::move(token);
    if (services.keyring != nullptr) services.keyring->Store(kLastSessionKey, currentAuthorization);
}

void ServerManager::ResetLastSesson() {
    if (services.keyring != nullptr) services.keyring->Store(kLastSessionKey, "");
}

Engine::Task<> ServerManager::HandleGuildResponseStatus(std::string status) {
    if (status == "USER_NOT_IN_GUILD" && SaveData && SaveData->guild)
        SaveData->guild->guildId.clear();
    co_return;
}

void ServerManager::UpdateNotify(bool mailbox) {
    if (mailbox) Ui().ForceInboxLoad();
}

void ServerManager::UpdateNotify(const Engine::Ref<NoticeObj>& noticeObj) {
    UpdateNotify(noticeObj && noticeObj->mailbox);
}

namespace {

// The fetched player record with the members its answer held: a member left out keeps the held
// value, one given empty (no red dots, no login days) empties it.
// The members of an answer's top object that hold a value (not null), in lower case.
std::vector<std::string> MemberNames(std::string_view text) {
    std::vector<std::string> names;
    boost::system::error_code failure;
    const boost::json::value document = boost::json::parse(text, failure);
    if (failure || !document.is_object()) return names;
    for (const auto& member : document.get_object()) {
        if (!member.value().is_null()) names.push_back(Engine::ToLowerAscii(member.key()));
    }
    return names;
}

// The fetched player record with the members its answer held: a member left out keeps the held
// value, one given empty (no red dots, no login days) empties it.
class ProfileSlot final : public ResponseSlot {
public:
    User value;
    std::vector<std::string> present;

    void Clear() override {
        value = User{};
        present.clear();
    }
    bool Read(std::string_view body) override {
        if (ResponseParser::Classify(body) == ResponseParser::Body::Null) return false;
        std::vector<Engine::JsonError> unread;
        Engine::ReadJson(body, value, ResponseParser::GetResponseDeserializeSettings(unread));
        if (!unread.empty())
            ResponseParser::LogUnreadValues(unread, Engine::RecordTypeOf<User>().name);
        present = MemberNames(body);
        // A member whose own value did not read says nothing of it: the save keeps what it holds,
        // as for a member left out, rather than an empty or zero value that was never sent.
        std::erase_if(present, [&unread](const std::string& name) {
            return std::ranges::any_of(unread, [&name](const Engine::JsonError& error) {
                return Engine::ToLowerAscii(error.Path()) == name;
            });
        });
        return true;
    }
    bool Names(std::string_view member) const {
        return std::ranges::find(present, member) != present.end();
    }
    std::string& ErrorMessage() override { return value.errorMessage; }
    int& ErrorCode() override { return value.errorCode; }
    int& HttpCode() override { return value.httpCode; }
    bool MailboxNotice() const override {
        return static_cast<bool>(value.noticeObj) && value.noticeObj->mailbox;
    }
};

}  // namespace

// One fetch of the whole player record into the existing save: values the fetched record
// lacks are kept, the hero cards and the totem are rebuilt from it.
Engine::Task<bool> ServerManager::SyncProfile() {
    const std::uint64_t session = Utilities::SessionNumber();
    auto slot = std::make_shared<ProfileSlot>();
    co_await Exchange(Engine::ToJson(EmptyRequest{}), std::string(LinkAPI::API_GetProfile),
                      Method::Get, currentAuthorization, slot);
    // The record of a session that a restart ended is not the save in play, which may be
    // another account's: it ends here, and so does the resynchronisation that asked for it.
    Utilities::EndIfSessionOver(session);
    const User& fetched = slot->value;
    if (!fetched.errorMessage.empty()) co_return false;
    if (!SaveData) SaveData = Engine::MakeRef<User>();
    // The record fetched again is the one of the player in play. An answer that names another
    // id (a spoilt one may read a number there) is no record of theirs, and every local key of
    // the player begins with the id: nothing of it is taken, and the next attempt asks again.
    if (!SaveData->id.empty() && slot->Names("id") && fetched.id != SaveData->id) {
        LogWarning(LogChannel::Requests, "the record fetched again names the player {}, not {}",
                   fetched.id, SaveData->id);
        co_return false;
    }
    // The profile carries no session token; like every value the fetched record lacks, the held
    // one is kept. So are the tutorial features the server has no entry for yet: the client
    // lists every feature it follows, and an entry that went missing would read as finished.
    const std::string token = SaveData->tokenAccess.value;
    const Engine::Ref<TutorialData> heldTutorial = SaveData->tutorial;
    Engine::CopyPresentFields(fetched, *SaveData, slot->present);
    if (fetched.tokenAccess.value.empty()) SaveData->tokenAccess.value = token;
    if (heldTutorial && SaveData->tutorial && SaveData->tutorial != heldTutorial) {
        auto& features = SaveData->tutorial->features;
        for (auto it = heldTutorial->features.begin(); it != heldTutorial->features.end(); ++it)
            if (!features.Contains(it->first)) features.Set(it->first, it->second);
    }
    if (SaveData->inventory) UpdateInventoryCards(*SaveData->inventory);
    if (DataConfigs) RefreshTotem();
    co_return true;
}

}  // namespace Velkar
