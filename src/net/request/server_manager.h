// The whole-run server service: the request core, the error policy and the touch blocker.
#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/json/record.h"
#include "engine/object/object.h"
#include "engine/object/signal.h"
#include "engine/task/cancellation.h"
#include "engine/task/task.h"
#include "net/request/http_request.h"
#include "net/request/response_parser.h"
#include "net/startup/startup_services.h"
#include "records/net/net_enums.h"
#include "records/net/request_records.h"

namespace Velkar::Platform {
class Keyring;
class LinkOpener;
class Preferences;
}  // namespace Velkar::Platform

namespace Velkar {

class ServerUi;
struct TouchBlockerView;
struct User;
struct ConfigAll;
struct ArenaData;
struct NoticeObj;
struct BaseResponse;
struct QuestData;
struct InventoryData;
struct InventoryCharacterCard;
struct TotemData;
struct EggBox;
struct ChooseServerData;
struct SwitchServerResponse;
struct RequestGetLinkLogin;
struct ServerUnit;
struct Item;
struct ConfigRespose;
struct ConfigRequest;
struct RootBattlePass;
struct BattlePassServerConfig;
enum class TowerType;
struct VersionConfigData;
class ConfigCache;
struct IAPConfirmResponse;
class AssetBundleService;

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
        Platform::LinkOpener* links = nullptr;
        std::string deviceId;  // the device's unique identifier
    };

    // The first service created becomes `Instance`; a later one destroys itself at once and
    // the first stays.
    static std::shared_ptr<ServerManager> Create(Services services);
    // The live service; throws when there is none.
    static ServerManager& Instance();

    // The sample arena document shipped with the client, set by whoever starts the service.
    std::filesystem::path filesPvpLogin;
    // The arena section of `filesPvpLogin`, read afresh at each call; throws when it is missing.
    Engine::Ref<ArenaData> GetPvPDataLocal() const;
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
    // The retry box; ends when the player confirms it. It shows the text of `Key`, that of
    // "STRING_NETWORK_ERROR" when `Key` is empty.
    Engine::Task<> ShowRetryBox(std::string Key);
    static constexpr std::string_view kNetworkErrorKey = "STRING_NETWORK_ERROR";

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

    // The guild service passes the status of guild answers: "USER_NOT_IN_GUILD" means the
    // player was removed from the guild.
    Engine::Task<> HandleGuildResponseStatus(std::string status);

    // Applies the notices of a successful answer.
    void UpdateNotify(bool mailbox);
    void UpdateNotify(const Engine::Ref<NoticeObj>& noticeObj);

    // The restart sequence of the error policy: the realtime client goes, the game is torn
    // down under the blocker and the start scene loads. Not reentrant: a second request while
    // one runs awaits the first.
    Engine::Task<> RestartSequence();

    // The resynchronisation step: fetches the player record and applies it; false on failure.
    // Set by whoever owns the save; without one the step fails.
    using ProfileSync = std::function<Engine::Task<bool>()>;
    void SetProfileSync(ProfileSync sync) { profileSync = std::move(sync); }

    // ---- Service state (lifecycle) ------------------------------------------------------

    // The player save (absent before sign-in) and the downloaded configuration.
    Engine::Ref<User> SaveData;
    Engine::Ref<ConfigAll> DataConfigs;

    static constexpr std::string_view kLoginTypeKey = "LoginType";
    static constexpr std::string_view kAccountIdKey = "BUILD_PRODUCTIONAcountId";
    static constexpr std::string_view kMarketplaceIdKey = "BUILD_PRODUCTIONMarketplaceId";
    static constexpr std::string_view kUseAllConfigLocalKey = "UseAllConfigLocal";
    static constexpr std::string_view kUseLocalizationConfigLocalKey = "UseLocalizationConfigLocal";

    void SetLoginType(AccountType loginType);
    AccountType GetCurrentLoginType() const { return currentLoginType; }
    void SetLoginServerId(int serverId) { currentServerId = serverId; }
    int GetLoginServerId() const { return currentServerId; }
    // The account and marketplace ids sign the player in with the device id alone, so they are
    // kept in protected storage like the session token, under the same keys as before. A copy
    // an earlier version left in the preferences moves there when it is first read. Where no
    // protected store outlives the run, the preferences keep the id as well, so that the
    // account is not lost at the next start.
    void SetAccountID(std::string accountID);
    std::string GetAccountID() const;
    void SetMarketPlayID(std::string marketPlayID);
    std::string GetMarketID() const;
    bool UseAllConfigLocal() const;
    void SetUseAllConfigLocal(bool on);
    bool UseLocalizationConfigLocal() const;
    void SetUseLocalizationConfigLocal(bool on);

    // Data version and build number of the asset manifest, shown on the start screen.
    std::string NewVersion{HttpRequest::kBuildVersion};
    std::string NewNumber{HttpRequest::kBuildNumber};

    // Restarts the game flow at the start scene; the service, its session and its save stay.
    Engine::Task<> RestartGame();
    // The same restart after an account or server change.
    Engine::Task<> ChangeAccount();
    // The server list and the server switch. Never throw: a failed exchange is a record whose
    // `error` is not empty, and the blocker is down when they return. An answer whose body
    // does not read shows the network box and yields nothing: the caller changes nothing.
    Engine::Task<std::optional<ChooseServerData>> GetListServer(RequestGetLinkLogin dataRequest);
    Engine::Task<std::optional<SwitchServerResponse>> ChangeServer(ServerUnit dataRequest);
    // When the game quits: the stored session copy is cleared and OnQuitting fires (analytics
    // reports the end of the session).
    void OnApplicationQuit();
    Engine::Signal<> OnQuitting;

    // ---- Save patching ------------------------------------------------------------------
    // Each changes the save in place and announces the change; none talks to the server.

    static constexpr std::string_view kExperienceItem = "CUR3";

    // Merges a successful envelope: item totals, heroes, equipment, artifacts and frames.
    void HandleRewardResponse(const BaseResponse& response);
    void UpdateInventoryItem(const std::string& key, float value);
    void UpDateItems(const Engine::OrderedMap<std::string, float>& updatedItems);
    // Adds (or takes away, for the remove forms) amounts; "CUR3" becomes account levels.
    void SyncAddItem(const Engine::OrderedMap<std::string, float>& items);
    void SyncAddItem(const Item& item);
    void SyncAddItem(const std::vector<Item>& items);
    void SyncRemoveItem(const Item& item);
    void SyncRemoveItem(const std::vector<Item>& items);
    // The map form sets absolute amounts, like UpDateItems.
    void SyncRemoveItem(const Engine::OrderedMap<std::string, float>& items);
    void UpdateLevel(std::int64_t addExp);
    void UpdateLevelAccount(int level, std::int64_t exp);
    void HandleAddHeroes(const std::vector<Engine::Ref<InventoryCharacterCard>>& newHeroes);
    void HandleRemoveHeroes(const std::vector<std::string>& removeIds);
    void UpdateInventoryCards(const InventoryData& inventory);
    void CheckUpdateLibrary(const InventoryCharacterCard& characterCard);
    void CheckEnablePremiumRetire();
    void RefreshTotem();
    void UpdateTotem(const TotemData& totem);
    int GetOriginLevelCharacterByGenId(const std::string& characterGenId) const;
    static bool RemoveSlotInFormation(std::vector<std::string>& formation,
                                      const std::vector<std::string>& removed);
    void UpdateAllFormationAfterRemoveCharacter(const std::vector<std::string>& genIds);
    static bool ChangeIdOfSlot(std::vector<std::string>& slotList,
                               const Engine::OrderedMap<std::string, std::string>& changeId);
    void ChangeIdOfSlotInFormation(
        const std::vector<std::pair<std::vector<std::string>, std::string>>& accendIds);
    void UpdateAllEquipmentAfterBlacksmith(const std::vector<std::string>& removedEquipment,
                                           const std::string& newEquipment,
                                           bool& hasChangeMainEquipment);
    void UpdatePointPiggyBank(int piggyPankPoint);
    void FixQuestData(const Engine::Ref<QuestData>& quest);
    void FixTutorialData();
    void UpdateCombatPower(std::int64_t combatPower);
    void AddEggBox(const std::vector<Engine::Ref<EggBox>>& eggBoxes);
    void UpdateUserData(User& user);
    // Merges a granted purchase into the save: VIP level, purchase record, hero slots, bounty,
    // payment tier and points, battle pass, flash sales and monthly VIP cards. Raises
    // EventBuyIAP.
    void UpdateAfterIAP(const IAPConfirmResponse& response);

    // What the save changes announce (the event bus listens to these). Item changes carry the
    // item id, the new amount and the change.
    Engine::Signal<const std::string&, float, float> OnInventoryItemChanged;
    Engine::Signal<int, std::int64_t> OnLevelChanged;
    Engine::Signal<std::int64_t> OnCombatPowerChanged;
    Engine::Signal<const std::vector<Engine::Ref<InventoryCharacterCard>>&> OnNewHeroes;
    Engine::Signal<const std::vector<Engine::Ref<InventoryCharacterCard>>&> OnLostHeroes;
    // An answer brought new or changed pieces (the better-gear suggestions go stale).
    Engine::Signal<> OnEquipmentsRewarded;
    // Reported quest activity ("MaxPiggyBank") for the quest keeper.
    Engine::Signal<const std::string&, int> OnQuestActivity;
    // The saved formations kept outside the save (the friendly-battle attack formation).
    using FormationSource = std::function<std::vector<std::vector<std::string>*>()>;
    void SetExtraFormations(FormationSource source) { extraFormations = std::move(source); }

    // ---- Start-up downloads --------------------------------------------------------------
    // Each loop waits for the player between attempts and never gives up by itself.

    static constexpr std::string_view kAllConfig = "ALL_CONFIG";
    static constexpr std::string_view kAllSkillConfig = "ALL_SKILL_CONFIG";
    static constexpr std::string_view kLocalization = "LOCALIZATION";
    static constexpr std::string_view kCoreConfigPath =
        "/api/marketplace/core-config/download-config-s3/version/";

    void SetStartupServices(ConfigCache* cache, AssetBundleService* bundles, ConfigReaders readers);
    // The built-in error-code file and error classification, read once at start.
    void DownLoadErrorCodeConfig(std::string_view filesErrorcode);
    void LoadLogoutErrorDefine(std::optional<std::string> text);

    Engine::Task<> DownloadInitAssetBundle();
    Engine::Task<> DownloadAssetBundle(AssetBundleService::Progress callBack);
    Engine::Task<> DownloadCoreConfig();
    Engine::Task<> DownloadConfig();
    Engine::Task<> DownloadSkillConfig();
    Engine::Task<> DownloadLocalizationConfig();
    // Builds the realtime client anew (a live one is dropped first) and connects it; fails
    // with the connection's error text.
    Engine::Task<> ConnectToSocket();
    // The three document addresses from the link-list endpoint (not used by the start-up).
    Engine::Task<> DownloadLinkConfig();
    std::string currentLinkAllConfig;
    std::string currentLinkLocalizeConfig;
    std::string currentLinkSkillConfig;
    Engine::Task<ConfigRespose> DownLoadCoreConfig(ConfigRequest dataRequest, std::string version);
    void ApplyVersionConfig(const VersionConfigData& versionConfig);

    // One configuration family of the link list (main, skill, localisation).
    struct Family;

    std::unique_ptr<ConfigRespose> linkConfigsReponse;
    std::string hostUrl;
    std::string assetBundleUrl;
    bool isDownAllConfigFromLocal = false;
    bool isDownloadAllSkill = false;
    bool isDownloadLocalize = false;

    // ---- Feature data loaders -----------------------------------------------------------

    // Loaders of feature data that live outside this layer (maze state, seven-day data,
    // summon data ...), bound by their features; an unbound loader says so and does nothing.
    using FeatureLoader = std::function<Engine::Task<>()>;
    void SetFeatureLoader(std::string name, FeatureLoader loader);
    Engine::Task<> LoadFeature(std::string name);
    Engine::Task<> LoadArcanmaze() { return LoadFeature("maze"); }
    Engine::Task<> LoadSevendayEvendata() { return LoadFeature("sevenDay"); }
    Engine::Task<> LoadTavenData() { return LoadFeature("tavern"); }
    Engine::Task<> LoadOnlineRewardData() { return LoadFeature("onlineReward"); }
    Engine::Task<> LoadTokensHunterData() { return LoadFeature("tokensHunter"); }
    Engine::Task<> LoadIdleChestEventData() { return LoadFeature("idleChest"); }
    // Fetches the battle pass configuration into rootBattlePass; a refusal leaves it as it was.
    Engine::Task<> LoadBattlePassData();
    Engine::Task<> LoadCollectHeroesData() { return LoadFeature("collectHeroes"); }

    // The tutorial may be skipped by a player past stage 5099 on any server.
    static constexpr int kSkipTutorialStage = 5099;
    bool isCanSkipTutorial = false;
    Engine::Task<bool> CheckSkipTutorial();
    // The campaign stage the player plays now (after the last cleared one), and that one.
    int CurrentAreaStage() const;
    int LastAreaStage() const;
    bool IsLockUser() const;
    void GoToMarket() const;
    bool CheckEnoughResource(const std::string& resourceID, float price) const;
    // The saved heroes of a tower, and "<tower>-<floors cleared>" ("beast-12"); the save must
    // hold a record of that tower.
    std::vector<std::string> GetFormationTowerByTowerId(TowerType towerId) const;
    std::string GetTowerFloorByTowerId(TowerType towerType) const;

    // The battle pass's configuration, replaced whole by each load; never absent.
    Engine::Ref<RootBattlePass> rootBattlePass;
    // The level row after the pass's level (the last row at the top level); none without a
    // pass or rows.
    Engine::Ref<BattlePassServerConfig> GetNextBattleBassLevel() const;
    // The points of the first level above the pass's points; `score` when every level is
    // reached.
    int GetMinScore(int score) const;
    // 1 + the number of levels whose points the pass has reached.
    int GetScoreLevel() const;

protected:
    void OnObjectDestroyed() override;

private:
    void StoreIdentifier(std::string_view key, std::string_view value) const;
    std::string LoadIdentifier(std::string_view key) const;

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
    Engine::Task<bool> SyncProfile();
    Engine::Task<> DownloadFamily(const Family* family);
    bool ReadFamily(const Family& family, std::string_view text);
    template <class RESULT, class REQUEST>
    Engine::Task<std::optional<RESULT>> ServerListExchange(REQUEST dataRequest, std::string path,
                                                           Method method);
    std::vector<std::vector<std::string>*> SavedFormations();
    User& Save() const;
    const ConfigAll& Configs() const;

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
    AccountType currentLoginType = AccountType::GUEST;
    int currentServerId = -1;
    FormationSource extraFormations;
    ConfigCache* configCache = nullptr;
    AssetBundleService* bundleService = nullptr;
    ConfigReaders configReaders;
    std::unordered_map<std::string, FeatureLoader> featureLoaders;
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
