#include "records/core/config_all.h"

namespace Velkar {

namespace {

template <class Row>
Table<Row> EmptyTable() {
    return std::vector<Ref<Row>>{};
}

template <class Key, class Row>
Index<Key, Row> EmptyIndex() {
    return OrderedMap<Key, Ref<Row>>{};
}

}  // namespace

ConfigAll::ConfigAll() {
    EquipmentRarityConfig = DefaultEquipmentRarityConfig();
    ErrorCodeConfigRef = EmptyIndex<int, Velkar::ErrorCodeConfig>();
    HeroProgressConfig = EmptyTable<Velkar::HeroProgressConfig>();
    TotemConstant = Engine::MakeRef<Velkar::TotemConstant>();
    RosterConstant = Engine::MakeRef<Velkar::RosterConstant>();
    GuildSkillConfig = EmptyTable<Velkar::GuildSkillConfig>();
    RelicRarityConfig = EmptyTable<Velkar::RelicRarityConfig>();
    MultiStatLevelUpConfig = EmptyTable<Velkar::MultiStatLevelUpConfig>();
    OnlineRewardConfig = EmptyTable<Velkar::OnlineRewardConfig>();
    RandomEquipmentGroupConfig = EmptyTable<Velkar::RandomEquipmentGroup>();
    BattleConst = Engine::MakeRef<Velkar::BattleConst>();
    UnionBonus = EmptyTable<Velkar::UnionBonus>();
    UnionCombo = EmptyTable<Velkar::UnionCombo>();
    ItemFindConfig = EmptyTable<Velkar::ItemFindConfig>();
    RevertHeroConfig = EmptyTable<Velkar::RevertHeroConfig>();
    SpecialRevertHeroConfig = EmptyTable<Velkar::RevertHeroConfig>();
    ChooseHeroFactionGroupConfig = EmptyTable<Velkar::ChooseHeroFactionGroupConfig>();
    ChooseHeroFactionGroupConfigRef =
        EmptyIndex<std::string, Velkar::ChooseHeroFactionGroupConfig>();
    SignatureSystemConfig = EmptyTable<Velkar::SignatureSystemConfig>();
    SignatureSystemLevelUpConfig = EmptyTable<Velkar::SignatureSystemLevelUpConfig>();
    ElderTreeConfig = EmptyTable<Velkar::ElderTreeConfig>();
    ElderTreeConfigRef = EmptyIndex<std::string, Velkar::ElderTreeConfig>();
    ElderTreeSkill = EmptyTable<Velkar::ElderTreeSkill>();
    ElderTreeSpiritConfig = EmptyTable<Velkar::ElderTreeSpiritConfig>();
    ElderTreeSpiritConfigRef = EmptyIndex<int, Velkar::ElderTreeSpiritConfig>();
    ElderTreeLevelConfig = EmptyTable<Velkar::ElderTreeLevelConfig>();
    ElderTreeLevelConfigRef = EmptyIndex<int, Velkar::ElderTreeLevelConfig>();
    ArtifactConfig = EmptyTable<Velkar::ArtifactConfig>();
    ArtifactLevelUpConfig = EmptyTable<Velkar::ArtifactLevelUpConfig>();
    HeroTrialStageConfig = EmptyTable<Velkar::HeroTrialStageConfig>();
    HeroTrialBotEquipmentConfig = EmptyTable<Velkar::HeroTrialBotEquipmentConfig>();
    RaceCharacterConfig = EmptyTable<Velkar::RaceCharacterConfig>();
    AdventureMap = EmptyTable<Velkar::AdventureMap>();
    AdventureCell = EmptyTable<Velkar::AdventureCell>();
    AdventureEnemy = EmptyTable<Velkar::AdventureEnemy>();
    AdventureEquipment = EmptyTable<Velkar::AdventureEquipment>();
    AdventureSignature = EmptyTable<Velkar::AdventureSignature>();
    AdventureArtifact = EmptyTable<Velkar::AdventureArtifact>();
    GrandLevelConfig = EmptyTable<Velkar::GrandLevelConfig>();
    GrandCellTypeConfig = EmptyTable<Velkar::GrandCellTypeConfig>();
    RegalBattlePassSetRewardConfig = EmptyTable<Velkar::RegalBattlePassSetRewardConfig>();
    RegalBattlePassSetConfig = EmptyTable<Velkar::RegalBattlePassSetConfig>();
    TwistedBountyRewardConfig = EmptyTable<Velkar::TwistedBountyRewardConfig>();
    TwistedBountySetRewardConfig = EmptyTable<Velkar::TwistedBountySetRewardConfig>();
    MonthlyVipNormalRewardConfig = EmptyTable<Velkar::MonthlyVipNormalRewardConfig>();
    MonthlyVipPremiumRewardConfig = EmptyTable<Velkar::MonthlyVipPremiumRewardConfig>();
}

std::vector<Ref<Velkar::EquipmentRarityConfig>> ConfigAll::DefaultEquipmentRarityConfig() {
    static constexpr std::pair<RarityEquipment, const char*> defaults[] = {
        {RarityEquipment::Common, "#FFFFFF"},    {RarityEquipment::Uncommon, "#97FD88"},
        {RarityEquipment::Rare, "#1CD2FF"},      {RarityEquipment::Elite, "#F81FFF"},
        {RarityEquipment::Legendary, "#FAA01C"}, {RarityEquipment::Relic, "#F10C4E"},
        {RarityEquipment::Tier1, "#F10C4E"},     {RarityEquipment::Tier2, "#F10C4E"},
        {RarityEquipment::Tier3, "#F10C4E"},     {RarityEquipment::Tier4, "#F10C4E"},
    };
    std::vector<Ref<Velkar::EquipmentRarityConfig>> rows;
    rows.reserve(std::size(defaults));
    for (const auto& [rarity, colour] : defaults) {
        auto row = Engine::MakeRef<Velkar::EquipmentRarityConfig>();
        row->rarity = rarity;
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
    TokensHunterBuyMoreChanceConfig, SelectableBoosterBundleTriggerConditionConfig,
    BoosterBundleTriggerConditionConfig, CollectHeroesQuestConfig, TrainingCampQuestConfig,
    GuildGloriousChestConfig, GuildGloriousMissionConfig, GuildGloriousMissionConfigRef,
    TotemConstant, RosterConstant, FriendConstant, MazeRelicConfig, MazeRelicsRef,
    RelicRarityConfig, RelicRarityConfigRef, MultiStatLevelUpConfig, OnlineRewardConfig,
    RandomEquipmentGroupConfig, RandomEquipmentGroupConfigRef, ErrorCodeConfig, ErrorCodeConfigRef,
    UnionConst, BattleConst, UnionBonus, UnionBonusRef, UnionCombo, UnionComboRef, ItemFindConfig,
    RevertHeroConfig, SpecialRevertHeroConfig, ChooseHeroFactionGroupConfig,
    ChooseHeroFactionGroupConfigRef, SignatureSystemConfig, SignatureSystemConfigRef,
    SignatureSystemLevelUpConfig, SignatureSystemLevelUpConfigRef, SignatureSystemConstantConfig,
    ElderTreeConst, ElderTreeConfig, ElderTreeConfigRef, ElderTreeSkill, ElderTreeSkillRef,
    ElderTreeSpiritConfig, ElderTreeSpiritConfigRef, ElderTreeLevelConfig, ElderTreeLevelConfigRef,
    ArtifactConfig, ArtifactConfigRef, ArtifactLevelUpConfig, ArtifactLevelUpConfigRef,
    HeroTrialStageConfig, HeroTrialStageConfigRef, HeroTrialBotEquipmentConfig,
    HeroTrialBotEquipmentConfigsRef, ArtifactConstantConfig, RaceCharacterConfig,
    RaceCharacterConfigRef, AdventureMap, AdventureMapRef, AdventureCell, AdventureCellRef,
    AdventureEnemy, AdventureEnemyRef, AdventureEquipment, AdventureEquipmentRef,
    AdventureSignature, AdventureSignatureRef, AdventureArtifact, AdventureArtifactRef,
    GrandLevelConfig, GrandLevelConfigRef, GrandCellTypeConfig, GrandCellTypeConfigRef,
    RegalBattlePassSetRewardConfig, RegalBattlePassSetConfig, TwistedBountyRewardConfig,
    TwistedBountySetRewardConfig, RegalBattlePassConstantConfig, MonthlyVipNormalRewardConfig,
    MonthlyVipNormalRewardConfigRef, MonthlyVipPremiumRewardConfig,
    MonthlyVipPremiumRewardConfigRef, dictEquipmentMaxLevel)

}  // namespace Velkar
