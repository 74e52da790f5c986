/*
 * Gives the root configuration object its starting content and names the fields that take part in
 * reading and writing it. The constructor runs first and fills one table and three constant
 * records, so these have usable content even when a document does not mention them. The rarity
 * rows come from a separate method that builds a fresh list at each call. The field table at the
 * end is independent of these defaults: it connects member names with the record machinery, so a
 * member added to the class also has to be entered there to be read or written.
 */
#include "records/core/config_all.h"
#include "records/core/config_tables.h"

namespace Velkar {

// Tables a document may leave out start empty like every other table; only the built-in rarity
// colours and the constant records with defaults are filled here.
ConfigAll::ConfigAll() {
    // Assigned in the constructor, so the ten built-in rows are in place before a document can be
    // read into the object. Code that looks up a rarity colour on a newly made ConfigAll therefore
    // finds a row for each rarity in the default list.
    EquipmentRarityConfig = DefaultEquipmentRarityConfig();
    // The `Velkar::` qualifier is needed on these three lines. Inside the class the plain name
    // TotemConstant means the data member, which hides the record type of the same name, so
    // MakeRef could not take it as a type argument. The same holds for RosterConstant and
    // BattleConst, and for the row type in the method below.
    TotemConstant = Engine::MakeRef<Velkar::TotemConstant>();
    RosterConstant = Engine::MakeRef<Velkar::RosterConstant>();
    // Each of the three records is default-constructed, so its values are those the record type
    // sets for itself; no number is repeated here. A changed default belongs in the record type.
    BattleConst = Engine::MakeRef<Velkar::BattleConst>();
}

// Builds new row objects on each call and keeps none of them, so a caller may change or replace
// its rows without affecting another ConfigAll. The rows follow the order of the table below, from
// Common to Tier4.
std::vector<Ref<Velkar::EquipmentRarityConfig>> ConfigAll::DefaultEquipmentRarityConfig() {
    // The table is a compile-time constant made once, and only the row objects are created per
    // call. Relic and the four tiers deliberately appear as separate rows with the same colour
    // text, because a row carries a single rarity: leaving out Tier2, for example, would leave
    // that rarity without a default row.
    static constexpr std::pair<RarityEquipment, const char*> defaults[] = {
        {RarityEquipment::Common, "#FFFFFF"},    {RarityEquipment::Uncommon, "#97FD88"},
        {RarityEquipment::Rare, "#1CD2FF"},      {RarityEquipment::Elite, "#F81FFF"},
        {RarityEquipment::Legendary, "#FAA01C"}, {RarityEquipment::Relic, "#F10C4E"},
        {RarityEquipment::Tier1, "#F10C4E"},     {RarityEquipment::Tier2, "#F10C4E"},
        {RarityEquipment::Tier3, "#F10C4E"},     {RarityEquipment::Tier4, "#F10C4E"},
    };
    std::vector<Ref<Velkar::EquipmentRarityConfig>> rows;
    // The final size is known from the table, so the list allocates once and does not move its
    // rows while growing. A rarity added to the table is counted automatically.
    rows.reserve(std::size(defaults));
    for (const auto& [rarity, colour] : defaults) {
        // A separate object is needed for each pass; one created before the loop would make all
        // the entries refer to the same row, which would end up holding Tier4.
        auto row = Engine::MakeRef<Velkar::EquipmentRarityConfig>();
        row->rarity = rarity;
        // Only the rarity and this colour are set, and any other field of the row keeps its own
        // default. The colour is stored as text in the "#RRGGBB" form and is not parsed or checked
        // here.
        row->faceColor = colour;
        rows.push_back(row);
    }
    return rows;
}

// Field table, in declaration order.
VELKAR_RECORD_DEFINE(
    ConfigAll, void, EnableAdsConfig, EnableAdsConfigRef, EquipmentConfigP3, EquipmentConfigP3Ref,
    EquipmentConfigP2, EquipmentConfigP2Ref, EquipmentItemMaterialConfig,
    EquipmentItemMaterialConfigRef, EquipmentLevelUpConfig, EquipmentLevelUpConfigRef,
    EquipmentMaterialConfig, EquipmentMaterialConfigRef, EquipmentRarityConfig,
    EquipmentRarityConfigRef, TierUpConfig, TierUpConfigRef, QuestType, QuestTypeRef,
    DailyQuestConfig, DailyQuestConfigRef, WeeklyQuestConfig, WeeklyQuestConfigRef,
    DailyQuestReward, DailyQuestRewardRef, WeeklyQuestReward, WeeklyQuestRewardRef,
    CampaignQuestConfig, CampaignQuestConfigRef, VipQuestConfig, WorldMapConfig, WorldMapConfigRef,
    EnvironmentConfig, EnvironmentConfigRef, AccountConfig, AccountConfigRef, GameplayConfig,
    ItemConfig, ItemConfigRef, FrameConfig, FrameConfigRef, FollowerCharacter, FollowerCharacterRef,
    LevelUpCost, LevelUpCostRef, LevelLimit, LevelLimitRef, StarLimit, StarLimitRef, TeamBuff,
    TeamBuffRef, GachaConstant, GachaCost, GachaCostRef, GachaPercentage, GachaEmpoweredPercentage,
    GachaFactionPercentage, GachaFriendPercentage, NormalDropRate, NormalDropRateRef,
    FirstTimeGacha, FirstTimeGachaRef, FirstTimeDropRate, FirstTimeDropRateRef, CustomizeColor,
    CustomizeColorRef, TattooColor, TattooColorRef, MainCharacter, FastRewardConfig,
    FastRewardConfigRef, ConsumableItemConfig, ConsumableItemConfigRef, FriendDropRate,
    FriendDropRateRef, TotemSlotCost, TotemSlotCostRef, TowerConfig, TowerConfigRef,
    OpenTowerConfig, OpenTowerConfigRef, BountyConfig, BountyConfigRef, FeatureConstant,
    DungeonBossConfig, DungeonBossConfigRef, DungeonConstant, BlackMarketConfig,
    BlackMarketConfigRef, DungeonStoreConfig, DungeonStoreConfigRef, ArenaStoreConfig,
    ArenaStoreConfigRef, HeroStoreConfig, HeroStoreConfigRef, GuildStoreConfig, GuildStoreConfigRef,
    MazeStoreConfig, MazeStoreConfigRef, BlackMarketStoreSetConfig, BlackMarketStoreSetRef,
    ArenaStoreSetConfig, ArenaStoreSetRef, GuildStoreSetConfig, GuildStoreSetRef,
    HeroStoreSetConfig, HeroStoreSetRef, MazeStoreSetConfig, MazeStoreSetRef, StoreRefreshConfig,
    StoreRefreshConfigRef, UnlockConfig, UnlockConfigRef, StarUpgradeConfig, StarUpgradeConfigRef,
    SpecialStarUpgradeConfig, SpecialStarUpgradeConfigRef, BountyBoardLevel, BountyBoardLevelRef,
    StageProgression, StageProgressionRef, WorldTowerProgression, WorldTowerProgressionRef,
    HumanProgression, HumanProgressionRef, BeastProgression, BeastProgressionRef,
    MachineProgression, MachineProgressionRef, RacePoint, RacePointRef, SevenDaysLoginConfig,
    SevenDaysLoginConfigRef, ThirtydayConfig, ThirtyDaysLoginConfigRef, ThirtyDailyBaner,
    ThirtyDailyBannerConfigRef, GiftConsumption, GiftConsumptionConfigRef, BanWords, BanWordsRef,
    WishlistDefault, WishlistDefaultRef, RewardedAdsConfig, RewardedAdsConfigRef, VipConfig,
    VipConfigRef, GodspeedAdsConfig, GodspeedAdsConfigRef, MailboxConfig, MailboxConfigRef,
    HyperLink, HyperLinkRef, NotificationConstant, RandomHeroConfig, RandomHeroConfigRef,
    ChallengeConfig, ChallengeConfigRef, ChallengeStageConfig, ChallengeStageConfigRef,
    ChallengeDetailConfig, ChallengeDetailConfigRef, ChallengeRewardConfig,
    ChallengeRewardConfigRef, PvpConstantConfig, PvpRewardConfig, PvpRewardConfigRef,
    PvpTicketPriceConfig, PvpTicketPriceConfigRef, SelectableItemConfig, SelectableItemConfigRef,
    GoldPackConfig, GoldPackConfigRef, BreedBoxConfigs, lockingEggBoxConfig, DropBoxX2Config,
    FindEloConfig, FindEloConfigRef, JourneyConfig, JourneyConfigRef, IAPConfig, IAPConfigRef,
    IAPPlayerHeroProgressConfig, IAPPlayerHeroProgressConfigRef, HeroProgressConfig,
    HeroProgressConfigRef, IAPNewbieConfig, IAPNewbieConfigRef, IAPPlayerProgressConfig,
    IAPPlayerProgressConfigRef, VipPointRewardConfig, VipPointRewardConfigRef, TriggerOfferConfig,
    TriggerOfferConfigRef, PaymentTypeConfig, PaymentTypeConfigRef, TriggerConditionConfig,
    TriggerConditionConfigRef, TriggerConditionGroupConfig, TriggerConditionGroupConfigRef,
    PiggyBankConfig, AdConstConfig, FreeAdRewardConfig, FreeAdRewardConfigRef, TowerConstant,
    CustomSkinConfig, CustomSkinConfigRef, IdleChestRewardConfig, IdleChestRewardConfigRef,
    IdleRewardConfig, IdleRewardConfigRef, FirstPurchaseConst, flashSaleConfig, flashSaleConfigRef,
    FlashSaleTriggerConfig, FlashSaleTriggerConfigRef, GuildConstant, GuildDonate, GuildDonateRef,
    GuildLevel, GuildLevelRef, GuildStoreDetail, GuildStoreDetailRef, GuildStoreReward,
    GuildStoreRewardRef, GuildAvatar, GuildAvatarRef, GuildMoraleConfig, GuildMoraleConfigRef,
    TrainingCampSpecialRewardsConfig, GuildRegion, GuildSoloBossRewardConfig,
    GuildSoloBossRewardConfigRef, GuildTeamBossRewardConfig, GuildTeamBossRewardConfigRef,
    GuildTwistedBossRewardConfig, GuildTwistedBossRewardConfigRef, GuildBossChestConfig,
    GuildSkillConfig, GuildSkillConfigRef, TokensHunterShopConfig, TokensHunterMilestoneConfig,
    TokensHunterBuyMoreChanceConfig, RoomConfig, BlackListPzConfig,
    SelectableBoosterBundleTriggerConditionConfig, BoosterBundleTriggerConditionConfig,
    CollectHeroesQuestConfig, TrainingCampQuestConfig, GuildGloriousChestConfig,
    GuildGloriousMissionConfig, GuildGloriousMissionConfigRef, TotemConstant, RosterConstant,
    FriendConstant, MazeRelicConfig, MazeRelicsRef, RelicRarityConfig, RelicRarityConfigRef,
    MultiStatLevelUpConfig, OnlineRewardConfig, RandomEquipmentGroupConfig,
    RandomEquipmentGroupConfigRef, ErrorCodeConfig, ErrorCodeConfigRef, UnionConst, BattleConst,
    UnionBonus, UnionBonusRef, UnionCombo, UnionComboRef, ItemFindConfig, RevertHeroConfig,
    SpecialRevertHeroConfig, ChooseHeroFactionGroupConfig, ChooseHeroFactionGroupConfigRef,
    SignatureSystemConfig, SignatureSystemConfigRef, SignatureSystemLevelUpConfig,
    SignatureSystemLevelUpConfigRef, SignatureSystemConstantConfig, ElderTreeConst, ElderTreeConfig,
    ElderTreeConfigRef, ElderTreeSkill, ElderTreeSkillRef, ElderTreeSpiritConfig,
    ElderTreeSpiritConfigRef, ElderTreeLevelConfig, ElderTreeLevelConfigRef, ArtifactConfig,
    ArtifactConfigRef, ArtifactLevelUpConfig, ArtifactLevelUpConfigRef, HeroTrialStageConfig,
    HeroTrialStageConfigRef, HeroTrialBotEquipmentConfig, HeroTrialBotEquipmentConfigsRef,
    ArtifactConstantConfig, RaceCharacterConfig, RaceCharacterConfigRef, AdventureMap,
    AdventureMapRef, AdventureCell, AdventureCellRef, AdventureEnemy, AdventureEnemyRef,
    AdventureEquipment, AdventureEquipmentRef, AdventureSignature, AdventureSignatureRef,
    AdventureArtifact, AdventureArtifactRef, GrandLevelConfig, GrandLevelConfigRef,
    GrandCellTypeConfig, GrandCellTypeConfigRef, RegalBattlePassSetRewardConfig,
    RegalBattlePassSetConfig, TwistedBountyRewardConfig, TwistedBountySetRewardConfig,
    RegalBattlePassConstantConfig, MonthlyVipNormalRewardConfig, MonthlyVipNormalRewardConfigRef,
    MonthlyVipPremiumRewardConfig, MonthlyVipPremiumRewardConfigRef, dictEquipmentMaxLevel)

}  // namespace Velkar
