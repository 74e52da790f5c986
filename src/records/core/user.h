// The client's copy of the player's whole server-side save, delivered at sign-in. One instance
// lives for the run; sections are shared, patched in place and replaced by what answers carry.
//
// The section types are only declared here, so that the many files holding the save include it
// cheaply. Include the section headers a file reads (records/<feature>/..._save.h), or
// records/core/user_sections.h for all of them.
#pragma once

#include "records/core/items.h"
#include "records/net/base_response.h"

namespace Velkar {

struct AllQuestList;
struct ArenaData;
struct ArtifactModel;
struct BanLockUser;
struct BattlePassReponse;
struct BountyData;
struct ChallengeMode;
struct CollectHeroesData;
struct DungeonData;
struct EventData;
struct EventsListData;
struct FlashSaleData;
struct FlashSaleResponse;
struct FormationData;
struct GachaData;
struct GuildData;
struct IAPData;
struct InventoryData;
struct LbData;
struct LibraryData;
struct LinkAccountData;
struct MoraleData;
struct OtherUserData;
struct PrizeHuntData;
struct ProfileData;
struct ProgressData;
struct QuestData;
struct RandomPool;
struct SevenDaysEventData;
struct StoreData;
struct TotemData;
struct TowerData;
struct TrainingCampData;
struct TutorialData;
struct UserHeroTrialResponse;
struct VipPointLoginReward;
struct WoHData;

// Member names are the wire names; "ms" times are Unix milliseconds. `redDot` and `artifacts`
// start empty, every other section absent until read.
struct User : BaseResponse {
    Ref<BanLockUser> banlockUser;
    Ref<TotemData> totem;
    Ref<QuestData> quest;
    Ref<FormationData> formationHeroes;
    Ref<ProgressData> progress;
    Ref<InventoryData> inventory;
    std::int64_t combatPower = 0;
    Ref<TowerData> tower;
    Ref<BountyData> bounty;
    Ref<DungeonData> dungeon;
    Ref<StoreData> store;
    Ref<LibraryData> library;
    Ref<WoHData> wallOfHonor;
    Ref<EventData> eventData;
    Ref<VipPointLoginReward> vipPointLoginReward;
    Ref<TutorialData> tutorial;
    std::string id;
    SecretText tokenAccess;
    int serverId = 0;
    std::string name;
    Ref<OtherUserData> other;
    Ref<LbData> lb;
    std::string currRegion;
    std::string playFabMasterId;
    Ref<ChallengeMode> challenge;
    Ref<ArenaData> pvp;
    Ref<PrizeHuntData> prizeHunt;
    std::int64_t firstLogin = 0;
    std::int64_t lastLogin = 0;
    std::vector<std::int64_t> dailyLogin;
    std::int64_t currentServerTimeWhenRequest = 0;
    std::int64_t currentServerTimeWhenRequestByTimezone = 0;
    bool isMaintenace = false;
    Ref<IAPData> iapData;
    Ref<GachaData> gacha;
    std::string accountId;
    std::string marketplaceId;
    std::string env;
    Ref<LinkAccountData> accountLogin;
    Ref<ProfileData> profile;
    Ref<RandomPool> randomPool;
    Ref<BattlePassReponse> battlePass;
    Ref<GuildData> guild;
    Ref<EventsListData> events;
    Ref<TrainingCampData> trainingCamp;
    Ref<AllQuestList> allQuest;
    Ref<CollectHeroesData> collectHeroes;
    Ref<SevenDaysEventData> sevenDays;
    OrderedMap<std::string, bool> redDot;
    OrderedMap<std::string, Ref<ArtifactModel>> artifacts;
    Ref<MoraleData> moraleData;
    Ref<UserHeroTrialResponse> heroTrial;
    Ref<FlashSaleResponse> flashSaleNew;
    Ref<FlashSaleData> flashSale;

    // The field list, in declaration order, is in user.cpp.
    VELKAR_RECORD_DECLARED(User)
};

// The answer to GetUserSaveRequest; no operation reads it.
struct GetUserSaveResponse {
    std::string errorMessage;
    int errorCode = 0;
    int httpCode = 0;
    Ref<NoticeObj> noticeObj;
    Ref<User> data;
    VELKAR_RECORD(GetUserSaveResponse, errorMessage, errorCode, httpCode, noticeObj, data)
};

}  // namespace Velkar
