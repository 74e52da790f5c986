/*
 * Keeps per-user counters and text marks in the device preferences, and judges from them, the save
 * and the config which trigger offers may be added or shown. The overloads that take a
 * LocalSaveKey work out the user id and the name, then hand over to the ones that take both as
 * text, where the stored key is built. Conditions and groups call each other through one recursive
 * pair that carries a depth. The daily reset clears counters that the conditions read, so running
 * it before or after a check can change the answer.
 */
#include "core/local/local_save_support.h"

#include <algorithm>
#include <set>

#include <fmt/format.h>

#include "core/local/local_data.h"
#include "core/progress/progress_utils.h"
#include "core/save/user_save_utilities.h"
#include "core/state/game_data.h"
#include "engine/log/log.h"
#include "engine/values/number.h"
#include "platform/storage/preferences.h"
#include "records/core/compact_text.h"
#include "records/core/config_all.h"
#include "records/core/user.h"
#include "records/shop/bundle_config.h"
#include "records/shop/offer_config.h"
#include "records/shop/shop_save.h"
#include "records/social/social_save.h"

namespace Velkar {

namespace {

constexpr std::int64_t secondsPerDay = 24 * 60 * 60;
// Added to a counter's name to keep it apart from the plain one: Show is then stored as
// "<userId>_Show_piggyBank".
constexpr std::string_view piggyBank = "piggyBank";
constexpr std::string_view specialOffer = "specialOffer";
// The deepest nesting of condition groups; a deeper one is taken for a cycle.
constexpr int maxGroupDepth = 16;

std::string UserId() {
    return GameData::Save().id;
}

std::string Key(std::string_view userId, std::string_view key) {
    return fmt::format("{}_{}", userId, key);
}

// The `prefix` lands behind the name, so Show with "piggyBank" gives "Show_piggyBank".
std::string Prefixed(LocalSaveKey key, std::string_view prefix) {
    return fmt::format("{}_{}", LocalSaveKeyName(key), prefix);
}

// Declared ahead because a group judges its members through it, and a member may be a group again.
bool IsSatisfyCondition(std::string_view id, int depth);

// The first group has depth 0 and each step inward adds one, so depth 16 is still judged and 17
// gives false.
bool IsSatisfyGroup(const TriggerConditionGroupConfig& group, int depth) {
    if (depth > maxGroupDepth) return false;
    const std::string triggers = group.triggers;
    const auto members = CompactText::SplitNonEmpty(triggers, ";");
    // Without this, "And" over no members would be true, since all_of accepts an empty range.
    if (members.empty()) return group.logic == "Not";
    if (group.logic == "And") {
        return std::all_of(members.begin(), members.end(),
                           [&](std::string_view id) { return IsSatisfyCondition(id, depth + 1); });
    }
    if (group.logic == "Or") {
        return std::any_of(members.begin(), members.end(),
                           [&](std::string_view id) { return IsSatisfyCondition(id, depth + 1); });
    }
    // Only the first id is negated; further ids in a "Not" group have no effect.
    if (group.logic == "Not") return !IsSatisfyCondition(members.front(), depth + 1);
    return false;
}

// An id is looked up among the single conditions first, so one found there hides a group of the
// same id. An id in neither table is not satisfied.
bool IsSatisfyCondition(std::string_view id, int depth) {
    const auto& config = GameData::Config();
    const std::string key(id);
    if (const auto* condition = config.TriggerConditionConfigRef.Find(key)) {
        return LocalSaveSupport::IsSatisfyCondition(**condition);
    }
    if (const auto* group = config.TriggerConditionGroupConfigRef.Find(key)) {
        return IsSatisfyGroup(**group, depth);
    }
    return false;
}

}  // namespace

// The enum value is the index, so this list must keep the order and length of LocalSaveKey. A
// changed text leaves values stored under the old key unread.
std::string_view LocalSaveKeyName(LocalSaveKey key) {
    static constexpr std::string_view names[] = {
        "EndAnyBattle",
        "EndAnyBattleAfterGacha",
        "WinBossBattleAfterGacha",
        "Login",
        "NextDayReset",
        "Show",
        "ShowAfterFull",
        "DayShow",
        "AddTriggerOfferTime",
        "VisitFanpage",
        "Lose",
        "ShowTodayTrigger",
        "GuildDailyReset",
        "GuildLevelReddot",
        "FriendSorter",
        "ShowCinematicFirstTime",
        "ImmortalDaily",
        "DungeonDailyReset",
    };
    return names[static_cast<size_t>(key)];
}

// Without preferences this gives 0, the same answer as for a counter never stored.
int LocalSaveSupport::GetIntData(std::string_view userId, std::string_view key) {
    const auto* preferences = GameData::TryPreferences();
    return preferences ? preferences->GetInt(Key(userId, key), 0) : 0;
}

int LocalSaveSupport::GetIntData(LocalSaveKey key) {
    return GetIntData(UserId(), LocalSaveKeyName(key));
}

int LocalSaveSupport::GetIntData(LocalSaveKey key, std::string_view prefix) {
    return GetIntData(UserId(), Prefixed(key, prefix));
}

// Unlike the read, this has no fallback when there are no preferences.
void LocalSaveSupport::SetIntData(std::string_view userId, std::string_view key, int value) {
    Engine::LogDebug(Engine::LogChannel::Saves, "Saved {}_{} = {}", userId, key, value);
    GameData::Preferences().SetInt(Key(userId, key), value);
}

void LocalSaveSupport::SetIntData(LocalSaveKey key, int value) {
    SetIntData(UserId(), LocalSaveKeyName(key), value);
}

void LocalSaveSupport::SetIntData(LocalSaveKey key, std::string_view prefix, int value) {
    SetIntData(UserId(), Prefixed(key, prefix), value);
}

// A read followed by a separate write; a counter never stored starts from 0, so adding 1 stores 1.
void LocalSaveSupport::AddIntData(LocalSaveKey key, int add) {
    SetIntData(key, GetIntData(key) + add);
}

void LocalSaveSupport::AddIntData(LocalSaveKey key, std::string_view prefix, int add) {
    SetIntData(key, prefix, GetIntData(key, prefix) + add);
}

std::string LocalSaveSupport::GetStringData(std::string_view userId, std::string_view key) {
    const auto* preferences = GameData::TryPreferences();
    return preferences ? preferences->GetString(Key(userId, key), "") : std::string();
}

std::string LocalSaveSupport::GetStringData(LocalSaveKey key) {
    return GetStringData(UserId(), LocalSaveKeyName(key));
}

std::string LocalSaveSupport::GetStringData(std::string_view key) {
    return GetStringData(UserId(), key);
}

void LocalSaveSupport::SetStringData(std::string_view userId, std::string_view key,
                                     std::string_view value) {
    Engine::LogDebug(Engine::LogChannel::Saves, "Saved {}_{} = {}", userId, key, value);
    GameData::Preferences().SetString(Key(userId, key), value);
}

void LocalSaveSupport::SetStringData(LocalSaveKey key, std::string_view value) {
    SetStringData(UserId(), LocalSaveKeyName(key), value);
}

void LocalSaveSupport::SetStringData(std::string_view key, std::string_view value) {
    SetStringData(UserId(), key, value);
}

// The deadline is kept as text in Unix seconds, and a missing or unreadable one counts as 0, so
// the first call resets. A reset at second 1000 stores 87400: a call at 87400 still does nothing,
// one at 87401 resets again.
bool LocalSaveSupport::TryResetNextDay() {
    const std::int64_t due =
        Engine::ParseInt64(GetStringData(LocalSaveKey::NextDayReset)).value_or(0);
    const std::int64_t now = GameData::DeviceUnixSecondsNow();
    if (due >= now) return false;
    // Done before the new deadline is stored, so a reset that throws is tried again at the next
    // call.
    ResetNewDay();
    SetStringData(LocalSaveKey::NextDayReset, fmt::format("{}", now + secondsPerDay));
    return true;
}

// The AfterGacha counters are not touched and run on across days.
void LocalSaveSupport::ResetNewDay() {
    Engine::LogDebug(Engine::LogChannel::Saves, "reset new day");
    for (const auto key : {LocalSaveKey::EndAnyBattle, LocalSaveKey::Login, LocalSaveKey::Show,
                           LocalSaveKey::ShowTodayTrigger}) {
        SetIntData(key, 0);
    }
    SetIntData(LocalSaveKey::ShowAfterFull, piggyBank, 0);
    SetIntData(LocalSaveKey::EndAnyBattle, piggyBank, 0);
    // Read before it is lowered, since the day count depends on it. A value of 3 becomes 1 and
    // adds one to DayShow; 0 stays 0 and adds nothing. A value left at 1 counts again at the next
    // reset.
    const int shown = GetIntData(LocalSaveKey::Show, piggyBank);
    SetIntData(LocalSaveKey::Show, piggyBank, std::min(shown, 1));
    if (shown != 0) AddIntData(LocalSaveKey::DayShow, piggyBank, 1);
    if (const auto* config = GameData::TryConfig()) {
        for (const auto& offer : config->TriggerOfferConfig) {
            if (offer) SetIntData(LocalSaveKey::Show, offer->id, 0);
        }
    }
}

bool LocalSaveSupport::IsSatisfyCondition(std::string_view triggerConditionId) {
    // The qualifier is needed: inside the class the plain name finds only the member overloads,
    // none of which takes a depth.
    return Velkar::IsSatisfyCondition(triggerConditionId, 0);
}

bool LocalSaveSupport::IsSatisfyCondition(const TriggerConditionGroupConfig& group) {
    return IsSatisfyGroup(group, 0);
}

bool LocalSaveSupport::IsSatisfyCondition(const TriggerConditionConfig& condition) {
    const std::string& name = condition.condition;
    if (name.empty()) return false;
    const int value = condition.conditionValue;
    // Judged by multiples, not by a threshold: a value of 3 holds at 3, 6 and 9 battles, and -1
    // after any battle. The test for 0 also keeps the remainder from dividing by zero.
    if (name == "EndAnyBattle") {
        const int battles = GetIntData(LocalSaveKey::EndAnyBattle);
        if (battles == 0) return false;
        return value == -1 || (value != 0 && battles % value == 0);
    }
    const User& save = GameData::Save();
    int amount = 0;
    if (name == "CountHero") {
        amount = UserSaveUtilities::CountHeroIdentify(save);
    } else if (name == "RemainHero") {
        amount = UserSaveUtilities::RemainHeroIdentify(save);
    } else if (name == "FinishTutorial") {
        amount = save.tutorial ? save.tutorial->features.Get("intro", 0) : 0;
    } else if (name == "EndAnyBattleAfterGacha") {
        amount = GetIntData(LocalSaveKey::EndAnyBattleAfterGacha);
    } else if (name == "WinAnyBattleAfterGacha") {
        amount = GetIntData(LocalSaveKey::WinBossBattleAfterGacha);
    } else if (name == "FirstLogin") {
        // Needs both the stored login count at exactly 1 and the flag of this run, which is not
        // stored.
        if (GetIntData(LocalSaveKey::Login) != 1 || !CheckFirstLogin) return false;
        amount = 1;
    } else {
        return false;
    }
    // Here -1 on either side means not satisfied, unlike in the EndAnyBattle case. A value of 0 is
    // met by an amount of 0.
    return amount != -1 && value != -1 && amount >= value;
}

// `triggers` is emptied first, so after false it holds nothing. Found offers keep the order of the
// IAPConfig rows.
bool LocalSaveSupport::CheckAddAllTriggerOffer(
    std::vector<Engine::Ref<TriggerOfferConfig>>& triggers) {
    triggers.clear();
    if (GetIntData(LocalSaveKey::AddTriggerOfferTime, specialOffer) > 0) return false;
    const User& save = GameData::Save();
    const auto& config = GameData::Config();
    std::set<std::string> owned;
    if (save.iapData && save.iapData->listTriggerOffer) {
        for (const auto& offer : *save.iapData->listTriggerOffer) {
            if (offer) owned.insert(offer->id);
        }
    }
    for (const auto& bundle : config.IAPConfig) {
        if (!bundle || bundle->shop != ShopType::TriggerOffer ||
            bundle->paymentType != PaymentType::Free) {
            continue;
        }
        const auto* offer = config.TriggerOfferConfigRef.Find(bundle->id);
        // Only the first offer of a chain qualifies, one that names no preTriggerOffer, and not
        // when the player already has it.
        if (!offer || !(*offer)->preTriggerOffer.empty() || owned.contains((*offer)->id)) continue;
        if (IsSatisfyCondition((*offer)->trigger)) triggers.push_back(*offer);
    }
    return !triggers.empty();
}

bool LocalSaveSupport::CheckAppearTriggerOffer(
    std::vector<Engine::Ref<TriggerOfferData>>& triggers) {
    triggers.clear();
    if (!Utilities::CheckUnlockFeature("appearTriggerOffer")) return false;
    const User& save = GameData::Save();
    if (!save.iapData || !save.iapData->listTriggerOffer) return false;
    const auto& config = GameData::Config();
    const std::int64_t now = GameData::ServerUnixMsNow();
    for (const auto& offer : *save.iapData->listTriggerOffer) {
        if (!offer || offer->timePurchased != 0) continue;
        const auto* row = config.TriggerOfferConfigRef.Find(offer->id);
        if (!row || !config.IAPConfigRef.Contains(offer->id)) continue;
        // An offer ends only when its row has a duration and its own end time is set. With an end
        // time of 5000 it is still shown at 4999 and gone at 5000.
        const bool expired = (*row)->duration > 0 && offer->endTime != 0 && offer->endTime <= now;
        if (!expired) triggers.push_back(offer);
    }
    return !triggers.empty();
}

}  // namespace Velkar
