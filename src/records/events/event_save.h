// Save sections of events: log-in events, the battle pass, the server-defined event list, the
// collect-heroes and seven-day events.
#pragma once

#include "records/core/items.h"

namespace Velkar {

struct SevenDaysLogin {
    int dayClaimed = 0;
    int totalLoginDay = 0;
    VELKAR_RECORD(SevenDaysLogin, dayClaimed, totalLoginDay)
};

struct ThirtyDaysLogin {
    int dayClaimed = 0;
    int totalLoginDay = 0;
    int totalEspeciallyClaimed = 0;
    VELKAR_RECORD(ThirtyDaysLogin, dayClaimed, totalLoginDay, totalEspeciallyClaimed)
};

struct EventData {
    Ref<SevenDaysLogin> sevenDaysLogin;
    Ref<ThirtyDaysLogin> thirtyDaysLogin;
    VELKAR_RECORD(EventData, sevenDaysLogin, thirtyDaysLogin)
};

// A quest of a battle-pass page: the id of a pushed quest of group BattlePass.
struct BattlePassQuest {
    std::string id;
    VELKAR_RECORD(BattlePassQuest, id)
};

struct PageBattlePass {
    std::vector<Ref<BattlePassQuest>> quests;
    bool isUnlock = false;
    bool isClaimed = false;
    VELKAR_RECORD(PageBattlePass, quests, isUnlock, isClaimed)
};

// The player's battle pass.
struct BattlePassReponse {
    std::vector<Ref<PageBattlePass>> pages;
    bool isUnlockPremium = false;
    int level = 0;
    int point = 0;
    std::int64_t endTime = 0;
    int freeClaimed = 0;
    int premiumClaimed = 0;
    VELKAR_RECORD(BattlePassReponse, pages, isUnlockPremium, level, point, endTime, freeClaimed,
                  premiumClaimed)
};

enum class EventId {
    Unknown = -1,
    SevenDays = 0,
    MonthLy = 1,
    FreeRewards = 2,
    Consumption = 3,
    TrainingCamp = 4,
    TokensHunter = 5,
    BattlePass = 6,
    CollectHeroes = 7,
    SevenDaysLoginEvent = 8,
    IdleChestReward = 9,
    ArenaReward = 10,
    DeepBottomExplorer = 11,
    NewcomerGiftPack = 12,
    HeroTrial = 13,
    HeroTrialBig = 14,
    LuckySpin = 15,
    MysticalTreasure = 16,
    ImmortalIsland = 17,
    ChallengeWisdom = 18,
    LuckyBee = 19,
    LuckyBeeGacha = 20,
    LuckyBeeExchange = 21,
};
VELKAR_ENUM(EventId, Unknown, SevenDays, MonthLy, FreeRewards, Consumption, TrainingCamp,
            TokensHunter, BattlePass, CollectHeroes, SevenDaysLoginEvent, IdleChestReward,
            ArenaReward, DeepBottomExplorer, NewcomerGiftPack, HeroTrial, HeroTrialBig, LuckySpin,
            MysticalTreasure, ImmortalIsland, ChallengeWisdom, LuckyBee, LuckyBeeGacha,
            LuckyBeeExchange)
// Read by its exact names like the other server enumerations. The lucky bee reads as Unknown:
// the client shows no event of that id, so a server record of it stays an Unknown event.
template <>
struct Engine::Custom<EventId> {
    static void Read(const Engine::JsonView& from, EventId& to) {
        to = static_cast<EventId>(ReadExactEnum(from, Engine::EnumTableOf<EventId>()));
        if (to == EventId::LuckyBee) to = EventId::Unknown;
    }
    static void Write(Engine::JsonOut& to, const EventId& from) {
        WriteEnumNumber(to, static_cast<int64_t>(from));
    }
};

enum class EventType {
    Unknown = -1,
    SevenDays = 0,
    NewBie = 1,
    Daily = 2,
    Adventure = 3,
    CompetitivePvP = 4,
    IdleChest = 5,
    Arena = 6,
    SpecialEvent = 7,
};
VELKAR_ENUM(EventType, Unknown, SevenDays, NewBie, Daily, Adventure, CompetitivePvP, IdleChest,
            Arena, SpecialEvent)
VELKAR_EXACT_ENUM_JSON(EventType)

// One server-defined event of the player; `endTime` 0 means it has no end.
struct EventUnit {
    // Names the client does not know read as Unknown.
    EventId eventId = EventId::Unknown;
    EventType eventType = EventType::Unknown;
    std::int64_t endTime = 0;
    std::vector<Item> dailyRewards;
    VELKAR_RECORD(EventUnit, eventId, eventType, endTime, dailyRewards)
};

struct EventsListData {
    std::vector<Ref<EventUnit>> eventList;
    VELKAR_RECORD(EventsListData, eventList)
};

// Collect-heroes progress and claims by milestone row id.
struct CollectHeroesData {
    std::int64_t endTime = 0;
    OrderedMap<std::string, float> progress;
    OrderedMap<std::string, bool> milestoneClaimed;
    VELKAR_RECORD(CollectHeroesData, endTime, progress, milestoneClaimed)
};

// The reward of one day of the seven-day event.
struct EachDayItemRewardsData : Item {
    bool isClaimed = false;
    bool canClaim = false;
    using Item::Item;
    VELKAR_RECORD_DERIVED(EachDayItemRewardsData, Item, isClaimed, canClaim)
};

struct SevenDaysEventData {
    std::int64_t endTime = 0;
    int totalDaysLogin = 0;
    std::vector<Ref<EachDayItemRewardsData>> days;
    Item price;
    VELKAR_RECORD(SevenDaysEventData, endTime, totalDaysLogin, days, price)
};

}  // namespace Velkar
