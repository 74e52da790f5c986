// Records of the server service's own exchanges: the server clock, the feature flags, the server
// list and switch, and the version checks.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "records/campaign/campaign_save.h"
#include "records/core/save_records.h"
#include "records/events/event_save.h"
#include "records/events/quest_save.h"
#include "records/guild/guild_save.h"
#include "records/modes/modes_save.h"
#include "records/net/base_response.h"
#include "records/net/net_enums.h"
#include "records/shop/shop_save.h"
#include "records/shop/store_save.h"

namespace Velkar {

struct DateTimeNowRequest {
    VELKAR_RECORD(DateTimeNowRequest)
};
struct RefreshTimeRequest {
    VELKAR_RECORD(RefreshTimeRequest)
};

// The server's now, in UTC and written in its own time zone (Unix ms).
struct DateTimeNowResponse : BaseResponse {
    std::int64_t now = 0;
    std::int64_t nowByTimezone = 0;
    VELKAR_RECORD_DERIVED(DateTimeNowResponse, BaseResponse, now, nowByTimezone)
};

// The sections of the player record that a new day renews.
struct RefreshTimeResponse : BaseResponse {
    int freeArenaTicket = 0;
    Ref<QuestData> quest;
    Ref<ProgressData> progress;
    Ref<TowerData> tower;
    Ref<DungeonData> dungeon;
    Ref<EventData> eventData;
    Ref<StoreData> store;
    Ref<BountyData> bounty;
    Ref<ChallengeMode> challenge;
    Ref<IAPData> iapData;
    Ref<BattlePassReponse> battlePass;
    Ref<FlashSaleData> flashSale;
    Ref<ArenaData> pvp;
    Ref<EventsListData> events;
    Ref<GuildData> guild;
    VELKAR_RECORD_DERIVED(RefreshTimeResponse, BaseResponse, freeArenaTicket, quest, progress,
                          tower, dungeon, eventData, store, bounty, challenge, iapData, battlePass,
                          flashSale, pvp, events, guild)
};

// One boolean per feature the server can switch off.
struct FeatureFlagResponse : BaseResponse {
    OrderedMap<std::string, bool> featureFlagsData;
    VELKAR_RECORD_DERIVED(FeatureFlagResponse, BaseResponse, featureFlagsData)
};

// One condition of a remote feature flag of the analytics service.
struct FeatureFlagEventCondition {
    bool isOpen = false;
    std::vector<int> listServerId;
    bool suitableVersion = false;
    std::string Version;
    VELKAR_RECORD(FeatureFlagEventCondition, isOpen, listServerId, suitableVersion, Version)
};

// Who asks for the server list.
struct RequestGetLinkLogin {
    std::string accountId;
    std::string deviceId;
    std::string marketplaceId;
    VELKAR_RECORD(RequestGetLinkLogin, accountId, deviceId, marketplaceId)
};

// The player's character on one game server.
struct UserServer {
    std::string avatarId;
    std::string frameId;
    std::string name;
    int level = 0;
    int stage = 0;
    VELKAR_RECORD(UserServer, avatarId, frameId, name, level, stage)
};

struct ServerUnit {
    int serverId = 0;
    std::string serverName;
    ChooseServerStatus status = ChooseServerStatus::GOOD;
    std::string url;
    std::string socketUrl;
    Ref<UserServer> userLoginInfo;
    bool isNew = false;
    bool isOnServer = false;
    VELKAR_RECORD(ServerUnit, serverId, serverName, status, url, socketUrl, userLoginInfo, isNew,
                  isOnServer)
};

struct AreaServer {
    std::string areaName;
    std::vector<ServerUnit> listServer;
    VELKAR_RECORD(AreaServer, areaName, listServer)
};

// The server list; an empty `error` means success.
struct ChooseServerData : BaseResponse {
    int status = 0;
    std::string message;
    std::string error;
    std::vector<AreaServer> listServer;
    VELKAR_RECORD_DERIVED(ChooseServerData, BaseResponse, status, message, error, listServer)
};

// The answer of a server switch: the account to use on the new server.
struct SwitchServerResponse : BaseResponse {
    int status = 0;
    std::string message;
    std::string error;
    std::string accountId;
    VELKAR_RECORD_DERIVED(SwitchServerResponse, BaseResponse, status, message, error, accountId)
};

// A build under store review and the environment it is moved to.
struct SupportReleaseData {
    std::string version;
    std::string buildNumber;
    bool isActive = false;
    SwitchTo switchTo = SwitchTo::PRO;
    VELKAR_RECORD(SupportReleaseData, version, buildNumber, isActive, switchTo)
};

struct SupportReViewReponse : BaseResponse {
    std::vector<SupportReleaseData> listVersionReview;
    VELKAR_RECORD_DERIVED(SupportReViewReponse, BaseResponse, listVersionReview)
};

// One row of the forced-version answer.
struct UpdateVersion {
    std::string name;
    ServerStatus status = ServerStatus::NONE;
    VELKAR_RECORD(UpdateVersion, name, status)
};

struct MobileServerRequestDto {
    std::string accountId;
    VELKAR_RECORD(MobileServerRequestDto, accountId)
};

}  // namespace Velkar
