// The messages of the in-game bus, each sent as its own class.
#pragma once

#include <any>
#include <cstdint>
#include <string>
#include <vector>

#include "core/events/event_bus.h"
#include "engine/json/record.h"

namespace Velkar {

struct BanLockUser;
struct CharacterInfo;
struct FriendDataResponse;
struct IapUserHeroProgressResponse;
struct IapUserPackageProgressResponse;
struct RewardsItemData;

// An inventory amount was set.
struct EventItemChange : EventBase {
    EventItemChange(std::string id, float total, float changed)
        : EventBase(EventEnum::ItemsChange),
          IdItems(std::move(id)),
          TotalValue(total),
          ValueChanged(changed) {}
    std::string IdItems;
    float TotalValue = 0;
    // The new amount minus the old one.
    float ValueChanged = 0;
};

// A campaign boss battle was won.
struct EventUpdateStageArea : EventBase {
    EventUpdateStageArea() : EventBase(EventEnum::UpdateStage) {}
};

struct EventCinematicPlayerSkill : EventBase {
    EventCinematicPlayerSkill(std::string playerId, float duration)
        : EventBase(EventEnum::CinematicSkill), PlayerId(std::move(playerId)), Duration(duration) {}
    std::string PlayerId;
    float Duration = 0;
};

// The account level or experience was stored.
struct EventLvlChange : EventBase {
    EventLvlChange(int level, std::int64_t exp)
        : EventBase(EventEnum::LevelChange), NewLvl(level), CurrentExp(exp) {}
    int NewLvl = 0;
    std::int64_t CurrentExp = 0;
};

struct EventCombatPowerChange : EventBase {
    explicit EventCombatPowerChange(std::int64_t power)
        : EventBase(EventEnum::CombatPowerChange), CombatPower(power) {}
    std::int64_t CombatPower = 0;
};

// The guild manager handled a guild push message; `data` depends on `type`.
struct GuildChangeDataEvent : EventBase {
    GuildChangeDataEvent(std::string kind, std::any payload)
        : EventBase(EventEnum::GuildChangeDataEvent),
          type(std::move(kind)),
          data(std::move(payload)) {}
    std::string type;
    std::any data;
};

struct FriendBeginUpdateDataEvent : EventBase {
    FriendBeginUpdateDataEvent() : EventBase(EventEnum::FriendBeginUpdateData) {}
};

struct FriendEndUpdateDataEvent : EventBase {
    explicit FriendEndUpdateDataEvent(Engine::Ref<FriendDataResponse> friends)
        : EventBase(EventEnum::FriendEndUpdateData), data(std::move(friends)) {}
    Engine::Ref<FriendDataResponse> data;
};

struct IAPPlayerProgressEvent : EventBase {
    IAPPlayerProgressEvent() : EventBase(EventEnum::IAPPlayerProgress) {}
    std::string progressType;
    Engine::Ref<IapUserPackageProgressResponse> packageData;
    Engine::Ref<IapUserHeroProgressResponse> packageDatas;
};

struct EventVipChange : EventBase {
    EventVipChange(int oldLevel, int newLevel)
        : EventBase(EventEnum::VipChange), oldVip(oldLevel), newVip(newLevel) {}
    int oldVip = 0;
    int newVip = 0;
};

// The arena screen loaded the arena data.
struct EventArenaDataChange : EventBase {
    EventArenaDataChange() : EventBase(EventEnum::ArenaDataChange) {}
    std::vector<Engine::Ref<RewardsItemData>> rewardsItem;
    int rank = 0;
    std::int64_t endTime = 0;
};

struct EventBannedUserDataChange : EventBase {
    explicit EventBannedUserDataChange(Engine::Ref<BanLockUser> banned)
        : EventBase(EventEnum::BannedUserChange), bannedUserData(std::move(banned)) {}
    Engine::Ref<BanLockUser> bannedUserData;
};

// Heroes were added to the inventory.
struct EventNewHero : EventBase {
    EventNewHero() : EventBase(EventEnum::NewHero) {}
    std::vector<Engine::Ref<CharacterInfo>> newHeroes;
};

// Heroes were removed from the inventory.
struct EventLostHero : EventBase {
    EventLostHero() : EventBase(EventEnum::LostHero) {}
    std::vector<Engine::Ref<CharacterInfo>> heroes;
};

// A store purchase was applied to the save.
struct EventBuyIAP : EventBase {
    EventBuyIAP() : EventBase(EventEnum::BuyIAP) {}
};

struct EventUpdateFlashSale : EventBase {
    EventUpdateFlashSale() : EventBase(EventEnum::UpdateFlashSale) {}
};

}  // namespace Velkar
