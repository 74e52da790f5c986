// The whole-run server service: the request core, the error policy and the touch blocker.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/object/object.h"
#include "engine/task/cancellation.h"
#include "engine/task/task.h"
#include "net/request/http_request.h"
#include "net/request/response_parser.h"
#include "records/net/request_records.h"

namespace Velkar::Platform {
class Keyring;
class Preferences;
}  // namespace Velkar::Platform

namespace Velkar {

class ServerUi;
struct TouchBlockerView;

// Type-erased access to the response record that one request fills.
class ResponseSlot {
public:
    virtual ~ResponseSlot() = default;
    // Starts again from a new, empty response.
    virtual void Clear() = 0;
    // Reads an answer into the fresh response: false for the JSON null; throws for a text that
    // is no JSON object.
    virtual bool Read(std::string_view body) = 0;
    virtual std::string& ErrorMessage() = 0;
    virtual int& ErrorCode() = 0;
    virtual int& HttpCode() = 0;
    // Whether the answer's notices say that new mail waits.
    virtual bool MailboxNotice() const = 0;
};

template <class RESPONSE>
class TypedResponseSlot final : public ResponseSlot {
public:
    RESPONSE value;

    void Clear() override { value = RESPONSE{}; }
    bool Read(std::string_view body) override { return ResponseParser::Read(body, value); }
    std::string& ErrorMessage() override { return value.errorMessage; }
    int& ErrorCode() override { return value.errorCode; }
    int& HttpCode() override { return value.httpCode; }
    bool MailboxNotice() const override {
        return static_cast<bool>(value.noticeObj) && value.noticeObj->mailbox;
    }
};

// The one server service of the run. Every request of the REST API goes through its request
// core, which never throws to the caller: a failure is an envelope whose `errorMessage` is not
// empty. Features then either await `ShowErrorBox` with it or handle the error themselves.
class ServerManager : public Engine::Object {
public:
    using Method = HttpRequest::Method;

    static constexpr int API_CALL_LIMIT = 10;
    static constexpr int kRequestTimeOutSeconds = 60;
    static constexpr int kSystemErrorCode = 100;
    static constexpr int kSessionTakenOverCode = 20008;
    static constexpr double kBlockerShowMs = 1000;
    static constexpr double kBlockerTextMs = 5000;
    static constexpr double kBlockerTextStepMs = 350;
    static constexpr double kResyncPauseMs = 1000;
    static constexpr std::string_view kLastSessionKey = "LastSession";
    static constexpr std::string_view kSyncDataKey = "SyncData";
    static constexpr std::string_view kMaintenanceMessage = "SYSTEM_MANTAIN_TITLE_POPUP";
    static constexpr std::string_view kForbiddenMessage = "STRING_API_ERROR_403";

    // The services the server service works with; all must outlive it.
    struct Services {
        Platform::Keyring* keyring = nullptr;
        Platform::Preferences* preferences = nullptr;
        ServerUi* ui = nullptr;  // none: the quiet stand-in
    };

    // The first service created becomes `Instance`; a later one destroys itself at once and
    // the first stays.
    static std::shared_ptr<ServerManager> Create(Services services);
    // The live service; throws when there is none.
    static ServerManager& Instance();
    static bool HasInstance();

    explicit ServerManager(Services services);
    ~ServerManager() override;

    ServerUi& Ui() const;
    void SetUi(ServerUi* ui);

    // ---- Request core -------------------------------------------------------------------
    // `path` follows the API host ("/api/v{version}/..."); "v{version}" is filled on sending.

    template <class RESPONSE, class REQUEST>
    Engine::Task<RESPONSE> Api(REQUEST dataRequest, std::string path, Method method,
                               std::string accessToken);
    template <class RESPONSE>
    Engine::Task<RESPONSE> Api(std::string path, Method method, std::string accessToken);

    // With the session token (the environment access token until sign-in).
    template <class RESPONSE, class REQUEST>
    Engine::Task<RESPONSE> UserApi(REQUEST dataRequest, std::string path, Method method) {
        return Api<RESPONSE>(std::move(dataRequest), std::move(path), method, currentAuthorization);
    }
    template <class RESPONSE>
    Engine::Task<RESPONSE> UserApi(std::string path, Method method) {
        return Api<RESPONSE>(std::move(path), method, currentAuthorization);
    }
    template <class RESPONSE, class REQUEST>
    Engine::Task<RESPONSE> UserApiPost(REQUEST dataRequest, std::string path) {
        return UserApi<RESPONSE>(std::move(dataRequest), std::move(path), Method::Post);
    }
    template <class RESPONSE>
    Engine::Task<RESPONSE> UserApiPost(std::string path) {
        return UserApi<RESPONSE>(std::move(path), Method::Post);
    }
    template <class RESPONSE, class REQUEST>
    Engine::Task<RESPONSE> UserApiGet(REQUEST dataRequest, std::string path) {
        return UserApi<RESPONSE>(std::move(dataRequest), std::move(path), Method::Get);
    }
    template <class RESPONSE>
    Engine::Task<RESPONSE> UserApiGet(std::string path) {
        return UserApi<RESPONSE>(std::move(path), Method::Get);
    }
    // The POST that shows the common error box itself before it yields a failed envelope.
    template <class RESPONSE, class REQUEST>
    Engine::Task<RESPONSE> UserApiPostAsyn(REQUEST dataRequest, std::string path);

    // Always with the environment access token, also when a session exists.
    template <class RESPONSE, class REQUEST>
    Engine::Task<RESPONSE> ClientApi(REQUEST dataRequest, std::string path, Method method) {
        return Api<RESPONSE>(std::move(dataRequest), std::move(path), method, EnvironmentToken());
    }
    template <class RESPONSE>
    Engine::Task<RESPONSE> ClientApi(std::string path, Method method) {
        return Api<RESPONSE>(std::move(path), method, EnvironmentToken());
    }
    template <class RESPONSE, class REQUEST>
    Engine::Task<RESPONSE> ClientApiPost(REQUEST dataRequest, std::string path) {
        return ClientApi<RESPONSE>(std::move(dataRequest), std::move(path), Method::Post);
    }
    template <class RESPONSE>
    Engine::Task<RESPONSE> ClientApiPost(std::string path) {
        return ClientApi<RESPONSE>(std::move(path), Method::Post);
    }
    template <class RESPONSE, class REQUEST>
    Engine::Task<RESPONSE> ClientApiGet(REQUEST dataRequest, std::string path) {
        return ClientApi<RESPONSE>(std::move(dataRequest), std::move(path), Method::Get);
    }
    template <class RESPONSE>
    Engine::Task<RESPONSE> ClientApiGet(std::string path) {
        return ClientApi<RESPONSE>(std::move(path), Method::Get);
    }

    // ---- Error policy -------------------------------------------------------------------

    // Tells the player about a failed request: a code box (401), the restart (403), the
    // maintenance notice and the restart (503), or a resynchronisation of the player record
    // (any other status). After a restart the awaiting flow ends with TaskCanceled: its screen
    // and managers are gone, so it must not go on.
    Engine::Task<> ShowErrorBox(int httpCode, int errorCode, std::string msgError,
                                std::string localize_key = {});
    template <class RESPONSE>
    Engine::Task<> ShowErrorBox(const RESPONSE& baseResponse) {
        return ShowErrorBox(baseResponse.httpCode, baseResponse.errorCode,
                            baseResponse.errorMessage, std::string());
    }
    // The network retry box; ends when the player confirms it. `Key` is not shown.
    Engine::Task<> ShowRetryBox(std::string Key);

    // The message key of a server code (the code may become the common system code 100) and
    // its format arguments; the empty text when the error-code file has no row for it.
    std::string GetCodeError(int& errorCode, std::vector<std::string>& paramaters) const;
    bool IsErrorNeedLogout(int value) const;

    // The error-code file and the classification of codes (read once at start).
    void SetErrorCodeData(RootErrorCodeFile data) { errorCodeData = std::move(data); }
    void SetLogoutErrorDefine(std::optional<LogoutErrorDefine> define);
    // Whether the row of an error code has its own box: title, text, keep the screens open.
    struct ErrorCodeBox {
        std::string titleKey;
        std::string localizationKey;
        bool dontNeedCloseScene = false;
    };
    using ErrorCodeBoxLookup = std::function<std::optional<ErrorCodeBox>(int errorCode)>;
    void SetErrorCodeBoxes(ErrorCodeBoxLookup lookup) { errorCodeBoxes = std::move(lookup); }

    // ---- Touch blocker ------------------------------------------------------------------

    // Raising does not nest: one lowering takes the blocker down.
    void SetBlockTouch(bool isOn);
    void ShowLoading(bool isOn) { SetBlockTouch(isOn); }
    bool IsBlockTouch() const { return blockTouchOn; }
    const TouchBlockerView& BlockerView() const;

    // ---- Session ------------------------------------------------------------------------

    // Keeps the session token for user requests and in protected storage (never a plain file).
    void SetAuthorizationToken(std::string token);
    void ResetLastSesson();
    const std::string& CurrentAuthorization() const { return currentAuthorization; }

    // Applies the notices of a successful answer.
    void UpdateNotify(bool mailbox);

    // The restart sequence of the error policy: the realtime client goes, the game is torn
    // down under the blocker and the start scene loads. Not reentrant: a second request while
    // one runs awaits the first.
    Engine::Task<> RestartSequence();

    // The resynchronisation step: fetches the player record and applies it; false on failure.
    // Set by whoever owns the save; without one the step fails.
    using ProfileSync = std::function<Engine::Task<bool>()>;
    void SetProfileSync(ProfileSync sync) { profileSync = std::move(sync); }

protected:
    void OnObjectDestroyed() override;

private:
    std::string EnvironmentToken() const;
    // The shared body of every request: sends, retries a null answer, and turns every outcome
    // into the envelope held by `slot`.
    Engine::Task<> Exchange(std::string body, std::string path, Method method,
                            std::string accessToken, std::shared_ptr<ResponseSlot> slot);
    void FailEnvelope(ResponseSlot& slot, std::string message, int httpCode);
    Engine::Task<> BlockTouchRoutine(Engine::CancellationToken token);
    void ShowBlocker();
    Engine::Task<> CodeBox(int httpCode, int errorCode, std::string localizeKey);
    Engine::Task<> Resynchronise(int errorCode);
    Engine::Task<> RunRestart();

    Services services;
    std::unique_ptr<ServerUi> quietUi;
    std::string currentAuthorization;
    RootErrorCodeFile errorCodeData;
    std::optional<LogoutErrorDefine> IgnoreLogoutError;
    ErrorCodeBoxLookup errorCodeBoxes;
    ProfileSync profileSync;

    std::unique_ptr<TouchBlockerView> blocker;
    bool blockTouchOn = false;
    std::optional<Engine::CancellationSource> blockTouchCoroutine;
    std::optional<Engine::Task<>> restarting;
};

// ---- Template bodies ----------------------------------------------------------------------

template <class RESPONSE, class REQUEST>
Engine::Task<RESPONSE> ServerManager::Api(REQUEST dataRequest, std::string path, Method method,
                                          std::string accessToken) {
    auto slot = std::make_shared<TypedResponseSlot<RESPONSE>>();
    std::string body;
    bool serialised = false;
    try {
        body = Engine::ToJson(dataRequest);
        serialised = true;
    } catch (const std::exception& error) {
        FailEnvelope(*slot, error.what(), 422);
    }
    if (serialised) {
        co_await Exchange(std::move(body), std::move(path), method, std::move(accessToken), slot);
    }
    co_return std::move(slot->value);
}

template <class RESPONSE>
Engine::Task<RESPONSE> ServerManager::Api(std::string path, Method method,
                                          std::string accessToken) {
    auto slot = std::make_shared<TypedResponseSlot<RESPONSE>>();
    co_await Exchange(std::string(), std::move(path), method, std::move(accessToken), slot);
    co_return std::move(slot->value);
}

template <class RESPONSE, class REQUEST>
Engine::Task<RESPONSE> ServerManager::UserApiPostAsyn(REQUEST dataRequest, std::string path) {
    RESPONSE response = co_await UserApiPost<RESPONSE>(std::move(dataRequest), std::move(path));
    if (!response.errorMessage.empty()) co_await ShowErrorBox(response);
    co_return response;
}

}  // namespace Velkar
