// Enumerations of the shop: tabs, ships, payment tiers and bundle kinds.
#pragma once

#include "records/core/record_types.h"

namespace Velkar {

// Gives the shop's records shared integer types, so that config rows, save sections and server
// answers name a tab, ship or tier the same way. Each enum is followed by a VELKAR_ENUM line
// repeating its enumerators, so a new value belongs in both places. Because Unknown is -1, a
// value-initialized `ShopType{}`, as in MerchantShipTabResponse, is 0, which is DailyDeal and not
// Unknown.
enum class ShopType {
    Unknown = -1,
    DailyDeal = 0,
    ShinyOre = 1,
    HiddenGem = 2,
    TriggerOffer = 3,
    WeeklyDeal = 4,
    MonthlyDeal = 5,
    BattlePass = 6,
    MonthlyCard = 7,
    GoldenPack = 8,
    Subscription = 9,
    HeroJourney = 10,
    PiggyBank = 11,
    BoosterBundle = 12,
    BattlePassPage = 13,
    BattlePassPremium = 14,
    TokensHunter = 15,
    TokensHunterPremium = 16,
    CollectHeroes = 17,
    SpecialDaily = 18,
    PlayerVipProgress = 19,
    PlayerAreaProgress = 20,
    PlayerTowerProgress = 21,
    PlayerHeroProgress = 22,
    DeepBottomExplorer = 23,
    NewcomerGiftPack = 24,
    PlayerStepUpProgress = 25,
    MazeBattlePassPremium = 26,
    CustomizeGiftPack = 27,
    Adventure = 28,
    HeroTrial = 29,
    TwistedBountyPremium = 30,
    MonthlyVip = 31,
    RegalBattlePass = 32,
    FortuneWheel = 33,
    FortuneWheelPremium = 34,
    ImmortalIsland = 35,
    MysticalTreasure = 36,
    ChallengeWisdom = 37,
};
// Renaming a tab changes its entry here too, and the server keys IAPData's totalBuyTimes by tab
// name.
VELKAR_ENUM(ShopType, Unknown, DailyDeal, ShinyOre, HiddenGem, TriggerOffer, WeeklyDeal,
            MonthlyDeal, BattlePass, MonthlyCard, GoldenPack, Subscription, HeroJourney, PiggyBank,
            BoosterBundle, BattlePassPage, BattlePassPremium, TokensHunter, TokensHunterPremium,
            CollectHeroes, SpecialDaily, PlayerVipProgress, PlayerAreaProgress, PlayerTowerProgress,
            PlayerHeroProgress, DeepBottomExplorer, NewcomerGiftPack, PlayerStepUpProgress,
            MazeBattlePassPremium, CustomizeGiftPack, Adventure, HeroTrial, TwistedBountyPremium,
            MonthlyVip, RegalBattlePass, FortuneWheel, FortuneWheelPremium, ImmortalIsland,
            MysticalTreasure, ChallengeWisdom)
VELKAR_EXACT_ENUM_JSON(ShopType)

enum class MerchantShipType {
    // The default in MerchantShipResponse, so a ship whose type was not set stays distinct from
    // Limited, which is 0.
    Unknow = -1,
    Limited = 0,
    Merchant = 1,
    Advanced = 2,
    Battle = 3,
    Monthly = 4
};
VELKAR_ENUM(MerchantShipType, Unknow, Limited, Merchant, Advanced, Battle, Monthly)

enum class PaymentType { All = 0, Free = 1, Low = 2, Medium = 3, High = 4 };
// All is the default of IAPConfig, so a row without a tier holds All, not Free; IAPConfirmResponse
// uses an optional to tell absent from All.
VELKAR_ENUM(PaymentType, All, Free, Low, Medium, High)

enum class BundleType { SelectableBundle = 0, BoosterBundle = 1 };
// Defaults differ: FlashSaleConfig starts as SelectableBundle, TriggerOfferData as BoosterBundle.
VELKAR_ENUM(BundleType, SelectableBundle, BoosterBundle)

enum class EPackType { TimeBuyPack = 0, LoopPack = 1 };
VELKAR_ENUM(EPackType, TimeBuyPack, LoopPack)

enum class JourneyQuestType { ClearArea = 0, ClearTower = 1 };
VELKAR_ENUM(JourneyQuestType, ClearArea, ClearTower)

enum class MonthlyVipPackageType { Normal = 0, Premium = 1 };
VELKAR_ENUM(MonthlyVipPackageType, Normal, Premium)

// The texts of `IAPConfig.conditionBonus`.
namespace ConditionBonusType {
// Compare these with a std::string such as conditionBonus; `==` between two bare constants
// compares pointers, not text.
inline constexpr const char* None = "None";
inline constexpr const char* FirstTimeDouble = "FirstTimeDouble";
inline constexpr const char* DailyBonus = "DailyBonus";
inline constexpr const char* DaysFree = "DaysFree";
}  // namespace ConditionBonusType

}  // namespace Velkar
