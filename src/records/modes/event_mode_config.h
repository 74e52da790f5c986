// Configuration rows of the tokens hunter, the training camp and the hero trial.
#pragma once

#include "records/core/items.h"

namespace Velkar {

// The kind of task a training-camp quest asks for, held in `TrainingCampQuestConfig::name`. The
// numbers run from 0 to 32 without gaps.
enum class TrainingCampGo {
    CompleteArea = 0,
    SummonHeroEliteOrHigher = 1,
    AscensionHero = 2,
    UseFastReward = 3,
    LevelUpHero = 4,
    SummonHeroAtSpiritLodge = 5,
    AcquireDailyQuestPoint = 6,
    EnhancementEquipment = 7,
    PurchaseAtTheStore = 8,
    CollectIdleChest = 9,
    BeVictoriousInTheCampaign = 10,
    CompleteBountyBoard = 11,
    FightInShadowHunt = 12,
    FightInArenaPvp = 13,
    ReachLevelWithLowestLevelHeroTotem = 14,
    PossessHeroesAtTheTotem = 15,
    RetireCommonHeroes = 16,
    SendFriendPoint = 17,
    DonateGuild = 18,
    DefeatMazeBoss1stFloor = 19,
    FightGuildSoloBoss = 20,
    LevelUpSkillGuild = 21,
    PurchaseFromGuildStore = 22,
    FightGuildTeamBoss = 23,
    DefeatMazeBoss3rdFloor = 24,
    CompleteFloorMaze = 25,
    PlayerStepUpProgress = 26,
    CollectLoot = 27,
    LevelUpEquipment = 28,
    // A separate value from `PurchaseAtTheStore` (8), just as `LevelUpEquipment` differs from
    // `EnhancementEquipment` (7). Code that branches on the kind has to handle both members of
    // each pair.
    PurchaseFromStore = 29,
    SummonHero = 30,
    StartArenaBattle = 31,
    CompleteMap = 32,
};
VELKAR_ENUM(TrainingCampGo, CompleteArea, SummonHeroEliteOrHigher, AscensionHero, UseFastReward,
            LevelUpHero, SummonHeroAtSpiritLodge, AcquireDailyQuestPoint, EnhancementEquipment,
            PurchaseAtTheStore, CollectIdleChest, BeVictoriousInTheCampaign, CompleteBountyBoard,
            FightInShadowHunt, FightInArenaPvp, ReachLevelWithLowestLevelHeroTotem,
            PossessHeroesAtTheTotem, RetireCommonHeroes, SendFriendPoint, DonateGuild,
            DefeatMazeBoss1stFloor, FightGuildSoloBoss, LevelUpSkillGuild, PurchaseFromGuildStore,
            FightGuildTeamBoss, DefeatMazeBoss3rdFloor, CompleteFloorMaze, PlayerStepUpProgress,
            CollectLoot, LevelUpEquipment, PurchaseFromStore, SummonHero, StartArenaBattle,
            CompleteMap)

// An exchange row of the tokens hunter.
struct TokensHunterShopConfig {
    std::string id;
    // A single item despite the plural name, while `price` beside it is a list and may ask for
    // several items at once.
    ItemFromConfig rewards;
    ListItemFromConfig price;
    int purchaseLimit = 0;
    VELKAR_RECORD(TokensHunterShopConfig, id, rewards, price, purchaseLimit)
};

struct TokensHunterMilestoneConfig {
    int id = 0;
    int milestone = 0;
    // Typed as an item list, unlike the training-camp `rewards` below, which stay text.
    ListItemFromConfig rewards;
    VELKAR_RECORD(TokensHunterMilestoneConfig, id, milestone, rewards)
};

// The price of the attempt bought after `times` earlier ones.
struct TokensHunterBuyMoreChanceConfig {
    // Counts from zero: the row with 0 prices the first extra attempt, and the row with 2 prices
    // the third.
    int times = 0;
    ItemFromConfig price;
    VELKAR_RECORD(TokensHunterBuyMoreChanceConfig, times, price)
};

// A training-camp quest; `rewards` is item-list text.
struct TrainingCampQuestConfig {
    std::string id;
    // Not a display name but the task kind. It starts as `CompleteArea`, so a row without a kind
    // cannot be told from a real area quest.
    TrainingCampGo name = TrainingCampGo::CompleteArea;
    // Text, since what has to be reached differs with `name`; interpret it only together with the
    // kind.
    std::string required;
    std::string rewards;
    VELKAR_RECORD(TrainingCampQuestConfig, id, name, required, rewards)
};

// A hero-trial stage; the three texts are hero lists "id-level-star[-group];...".
struct HeroTrialStageConfig {
    std::string stage;
    // An entry "h7-60-5" reads as hero h7 at level 60 with 5 stars, and "h7-60-5-g2" adds group
    // g2. Code that splits an entry must accept three parts as well as four.
    std::string botFormation;
    std::string trialHeroes;
    std::string heroRequired;
    VELKAR_RECORD(HeroTrialStageConfig, stage, botFormation, trialHeroes, heroRequired)
};

// Gear of hero-trial bots: an equipment list text.
struct HeroTrialBotEquipmentConfig {
    std::string groupId;
    // Stays unparsed in the row, so whoever equips a bot has to split the text first.
    std::string equipment;
    VELKAR_RECORD(HeroTrialBotEquipmentConfig, groupId, equipment)
};

}  // namespace Velkar
