// Per-user counters and marks of this device, the local daily reset, and the client-side checks
// of the trigger offers.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/json/record.h"

namespace Velkar {

struct TriggerConditionConfig;
struct TriggerConditionGroupConfig;
struct TriggerOfferConfig;
struct TriggerOfferData;

// The names of the local counters and marks; a key is the user id, "_" and the name.
enum class LocalSaveKey {
    EndAnyBattle = 0,
    EndAnyBattleAfterGacha = 1,
    WinBossBattleAfterGacha = 2,
    Login = 3,
    NextDayReset = 4,
    Show = 5,
    ShowAfterFull = 6,
    DayShow = 7,
    AddTriggerOfferTime = 8,
    VisitFanpage = 9,
    Lose = 10,
    ShowTodayTrigger = 11,
    GuildDailyReset = 12,
    GuildLevelReddot = 13,
    FriendSorter = 14,
    ShowCinematicFirstTime = 15,
    ImmortalDaily = 16,
    DungeonDailyReset = 17,
};

std::string_view LocalSaveKeyName(LocalSaveKey key);

// Reads and writes the per-user local values of the signed-in player; runs after sign-in.
class LocalSaveSupport {
public:
    static int GetIntData(LocalSaveKey key);
    static int GetIntData(LocalSaveKey key, std::string_view prefix);
    static int GetIntData(std::string_view userId, std::string_view key);
    static void SetIntData(LocalSaveKey key, int value);
    static void SetIntData(LocalSaveKey key, std::string_view prefix, int value);
    static void SetIntData(std::string_view userId, std::string_view key, int value);
    static void AddIntData(LocalSaveKey key, int add);
    static void AddIntData(LocalSaveKey key, std::string_view prefix, int add);
    static std::string GetStringData(LocalSaveKey key);
    static std::string GetStringData(std::string_view key);
    static std::string GetStringData(std::string_view userId, std::string_view key);
    static void SetStringData(LocalSaveKey key, std::string_view value);
    static void SetStringData(std::string_view key, std::string_view value);
    static void SetStringData(std::string_view userId, std::string_view key,
                              std::string_view value);

    // The local day restarts 24 hours after the first game entry that found the previous one
    // over, by the device clock. True when the reset ran.
    static bool TryResetNextDay();
    static void ResetNewDay();

    // Trigger offers the client should ask the server to add now.
    static bool CheckAddAllTriggerOffer(std::vector<Engine::Ref<TriggerOfferConfig>>& triggers);
    // The player's trigger offers that may be shown now.
    static bool CheckAppearTriggerOffer(std::vector<Engine::Ref<TriggerOfferData>>& triggers);
    static bool IsSatisfyCondition(std::string_view triggerConditionId);
    static bool IsSatisfyCondition(const TriggerConditionConfig& condition);
    static bool IsSatisfyCondition(const TriggerConditionGroupConfig& group);

    // Run flags of the game entry; not stored.
    static inline bool CheckAppearTrigger = false;
    static inline bool CheckPiggyBankTrigger = false;
    static inline bool CheckFirstLogin = false;
    static inline bool CheckFirstLoginSevenDaysEvent = false;
    static inline bool CheckFirstLoginThirtyDaysEvent = false;
    static inline bool CheckFirstFlashSale = false;
};

}  // namespace Velkar
