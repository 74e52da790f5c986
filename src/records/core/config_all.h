// The whole server configuration as one record: every table as a list of rows in document
// order, every constant table as one record, and an id index beside the tables that have one.
// Indexes are built once after reading; nothing changes the record after that.
#pragma once

#include "records/battle/battle_config.h"
#include "records/battle_view/scenery_config.h"
#include "records/boot/ads_config.h"
#include "records/boot/look_config.h"
#include "records/campaign/campaign_config.h"
#include "records/campaign/grand_config.h"
#include "records/campaign/tower_bounty_config.h"
#include "records/core/core_config.h"
#include "records/equipment/equipment_config.h"
#include "records/equipment/item_config.h"
#include "records/equipment/signature_artifact_config.h"
#include "records/events/login_event_config.h"
#include "records/events/pass_config.h"
#include "records/events/quest_config.h"
#include "records/guild/guild_boss_config.h"
#include "records/guild/guild_config.h"
#include "records/heroes/elder_tree_config.h"
#include "records/heroes/hero_config.h"
#include "records/heroes/star_config.h"
#include "records/heroes/union_config.h"
#include "records/maze/maze_config.h"
#include "records/modes/arena_config.h"
#include "records/modes/challenge_config.h"
#include "records/modes/event_mode_config.h"
#include "records/modes/progression_config.h"
#include "records/net/net_config.h"
#include "records/shop/bundle_config.h"
#include "records/shop/offer_config.h"
#include "records/shop/store_config.h"
#include "records/shop/vip_config.h"
#include "records/social/social_config.h"
#include "records/summons/breed_config.h"
#include "records/summons/summon_config.h"

namespace Velkar {

// Member names are the table names of the document, so types are named in full inside.
struct ConfigAll {
    // Empty lists and indexes for the tables a document may leave out, the built-in rarity
    // colours and the constant records that have defaults; every other member absent.
    ConfigAll();

    // Builds every id index from its list; a repeated or absent key fails the whole build.
    void PrepareData();
    // Logs the idle chest entries that name no idle reward.
    void VerifyConfig() const;
    // The ten built-in rarity colour rows.
    static std::vector<Ref<Velkar::EquipmentRarityConfig>> DefaultEquipmentRarityConfig();

    // Tables and indexes run in pairs down the record, list first. The list keeps the document's
    // row order; the Ref member answers lookups by id and has nothing to find until PrepareData
    // has run. A new pair needs the member here, its entry at the same place in the field list,
    // and a build step in PrepareData.
    Table<Velkar::EnableAdsConfig> EnableAdsConfig;
    Index<std::string, Velkar::EnableAdsConfig> EnableAdsConfigRef;
    // The P3 and P2 tables have separate row types and separate indexes. Each index is built from
    // its own list, so an id found in both tables is not a repeated key, but the same id twice
    // within one table is.
    Table<Velkar::EquipmentConfigP3> EquipmentConfigP3;
    Index<std::string, Velkar::EquipmentConfigP3> EquipmentConfigP3Ref;
    Table<Velkar::EquipmentConfigP2> EquipmentConfigP2;
    Index<std::string, Velkar::EquipmentConfigP2> EquipmentConfigP2Ref;
    Table<Velkar::EquipmentItemMaterialConfig> EquipmentItemMaterialConfig;
    Index<std::string, Velkar::EquipmentItemMaterialConfig> EquipmentItemMaterialConfigRef;
    Table<Velkar::EquipmentLevelUpConfig> EquipmentLevelUpConfig;
    Index<std::string, Velkar::EquipmentLevelUpConfig> EquipmentLevelUpConfigRef;
    Table<Velkar::EquipmentMaterialConfig> EquipmentMaterialConfig;
    Index<std::string, Velkar::EquipmentMaterialConfig> EquipmentMaterialConfigRef;
    // The constructor fills this list with the built-in rows, so it has content even when the
    // document leaves the table out. The index key is the rarity itself: two rows of one rarity
    // count as a repeated key and fail the build.
    Table<Velkar::EquipmentRarityConfig> EquipmentRarityConfig;
    Index<Velkar::RarityEquipment, Velkar::EquipmentRarityConfig> EquipmentRarityConfigRef;
    Table<Velkar::TierUpConfig> TierUpConfig;
    Index<std::string, Velkar::TierUpConfig> TierUpConfigRef;
    Table<Velkar::QuestType> QuestType;
    Index<std::string, Velkar::QuestType> QuestTypeRef;
    Table<Velkar::DailyQuestConfig> DailyQuestConfig;
    Index<std::string, Velkar::DailyQuestConfig> DailyQuestConfigRef;
    Table<Velkar::WeeklyQuestConfig> WeeklyQuestConfig;
    Index<std::string, Velkar::WeeklyQuestConfig> WeeklyQuestConfigRef;
    Table<Velkar::DailyQuestReward> DailyQuestReward;
    // With an integer key, an empty key cell is not a missing key, because empty integer cells
    // read as 0. One such row is filed under 0; a second one also reads 0, repeats the key and
    // makes PrepareData fail.
    Index<int, Velkar::DailyQuestReward> DailyQuestRewardRef;
    Table<Velkar::WeeklyQuestReward> WeeklyQuestReward;
    Index<int, Velkar::WeeklyQuestReward> WeeklyQuestRewardRef;
    Table<Velkar::CampaignQuestConfig> CampaignQuestConfig;
    Index<std::string, Velkar::CampaignQuestConfig> CampaignQuestConfigRef;
    // This table has no index, so PrepareData checks no key here and repeated rows stay in the
    // list. Finding a row means walking the list, and the walk meets rows in document order.
    Table<Velkar::VipQuestConfig> VipQuestConfig;
    Table<Velkar::WorldMapConfig> WorldMapConfig;
    Index<int, Velkar::WorldMapConfig> WorldMapConfigRef;
    Table<Velkar::EnvironmentConfig> EnvironmentConfig;
    Index<int, Velkar::EnvironmentConfig> EnvironmentConfigRef;
    Table<Velkar::AccountConfig> AccountConfig;
    Index<int, Velkar::AccountConfig> AccountConfigRef;
    // Read from a one-row list by ReadOneRow, which takes element 0 and ignores later ones. Given
    // a list of two objects, the first becomes this record and the second is dropped; an empty
    // list, or a first element that is not an object, leaves the Ref null. Test it before use. A
    // new row starts with multipleStatByLevel20 at 0.15 before its cells are read.
    Ref<Velkar::GameplayConfig> GameplayConfig;
    Table<Velkar::ItemConfig> ItemConfig;
    Index<std::string, Velkar::ItemConfig> ItemConfigRef;
    Table<Velkar::FrameConfig> FrameConfig;
    Index<std::string, Velkar::FrameConfig> FrameConfigRef;
    Table<Velkar::FollowerCharacter> FollowerCharacter;
    Index<std::string, Velkar::FollowerCharacter> FollowerCharacterRef;
    Table<Velkar::LevelUpCost> LevelUpCost;
    Index<int, Velkar::LevelUpCost> LevelUpCostRef;
    Table<Velkar::LevelLimit> LevelLimit;
    Index<int, Velkar::LevelLimit> LevelLimitRef;
    Table<Velkar::StarLimit> StarLimit;
    // Keyed by an enumeration instead of an id, so the table can hold at most one row per
    // character rarity. A rarity without a row is simply not in the index, and a lookup has to
    // allow for that.
    Index<Velkar::RarityCharacter, Velkar::StarLimit> StarLimitRef;
    Table<Velkar::TeamBuff> TeamBuff;
    Index<std::string, Velkar::TeamBuff> TeamBuffRef;
    // ReadOneRow clears this Ref before it looks at the input. A record placed here earlier, such
    // as a constructor default, therefore survives only when the table is not read at all; a
    // malformed table replaces it with null.
    Ref<Velkar::GachaConstant> GachaConstant;
    Table<Velkar::GachaCost> GachaCost;
    Index<std::string, Velkar::GachaCost> GachaCostRef;
    // These four lists share one row type, so the compiler will not notice if one is passed where
    // another was meant. None has an index: pick the list by its member name, then go through its
    // rows.
    Table<Velkar::GachaPercentage> GachaPercentage;
    Table<Velkar::GachaPercentage> GachaEmpoweredPercentage;
    Table<Velkar::GachaPercentage> GachaFactionPercentage;
    Table<Velkar::GachaPercentage> GachaFriendPercentage;
    Table<Velkar::NormalDropRate> NormalDropRate;
    Index<std::string, Velkar::NormalDropRate> NormalDropRateRef;
    Table<Velkar::FirstTimeGacha> FirstTimeGacha;
    Index<std::string, Velkar::FirstTimeGacha> FirstTimeGachaRef;
    Table<Velkar::FirstTimeDropRate> FirstTimeDropRate;
    Index<std::string, Velkar::FirstTimeDropRate> FirstTimeDropRateRef;
    Table<Velkar::CustomizeColor> CustomizeColor;
    Index<std::string, Velkar::CustomizeColor> CustomizeColorRef;
    Table<Velkar::TattooColor> TattooColor;
    Index<std::string, Velkar::TattooColor> TattooColorRef;
    // Written back as an array holding one object, or as a JSON null when the Ref is empty.
    // Reading that null finds no array and leaves the Ref empty again, so an absent record stays
    // absent after a round trip.
    Ref<Velkar::MainCharacter> MainCharacter;
    Table<Velkar::FastRewardConfig> FastRewardConfig;
    Index<int, Velkar::FastRewardConfig> FastRewardConfigRef;
    Table<Velkar::ConsumableItemConfig> ConsumableItemConfig;
    Index<std::string, Velkar::ConsumableItemConfig> ConsumableItemConfigRef;
    Table<Velkar::FriendDropRate> FriendDropRate;
    Index<std::string, Velkar::FriendDropRate> FriendDropRateRef;
    Table<Velkar::TotemSlotCost> TotemSlotCost;
    Index<int, Velkar::TotemSlotCost> TotemSlotCostRef;
    Table<Velkar::TowerConfig> TowerConfig;
    Index<std::string, Velkar::TowerConfig> TowerConfigRef;
    Table<Velkar::OpenTowerConfig> OpenTowerConfig;
    Index<std::string, Velkar::OpenTowerConfig> OpenTowerConfigRef;
    Table<Velkar::BountyConfig> BountyConfig;
    Index<int, Velkar::BountyConfig> BountyConfigRef;
    // This record has its own revertHeroCost, and GameplayConfig has a field of the same name. The
    // two are read from different tables and nothing copies one to the other, so check which
    // record a caller uses before changing either price.
    Ref<Velkar::FeatureConstant> FeatureConstant;
    Table<Velkar::DungeonBossConfig> DungeonBossConfig;
    Index<std::string, Velkar::DungeonBossConfig> DungeonBossConfigRef;
    Ref<Velkar::DungeonConstant> DungeonConstant;
    Table<Velkar::BlackMarketConfig> BlackMarketConfig;
    Index<int, Velkar::BlackMarketConfig> BlackMarketConfigRef;
    Table<Velkar::DungeonStoreConfig> DungeonStoreConfig;
    Index<int, Velkar::DungeonStoreConfig> DungeonStoreConfigRef;
    Table<Velkar::ArenaStoreConfig> ArenaStoreConfig;
    Index<int, Velkar::ArenaStoreConfig> ArenaStoreConfigRef;
    Table<Velkar::HeroStoreConfig> HeroStoreConfig;
    Index<int, Velkar::HeroStoreConfig> HeroStoreConfigRef;
    Table<Velkar::GuildStoreConfig> GuildStoreConfig;
    Index<int, Velkar::GuildStoreConfig> GuildStoreConfigRef;
    Table<Velkar::MazeStoreConfig> MazeStoreConfig;
    Index<int, Velkar::MazeStoreConfig> MazeStoreConfigRef;
    // The five store set tables from here on share StoreSetConfig, while the stores above have a
    // row type each. Their index names drop the Config part, as in BlackMarketStoreSetRef. Set
    // numbers need to be unique within one table only: set 1 may exist for the arena and for the
    // guild, so a number means nothing without its store.
    Table<Velkar::StoreSetConfig> BlackMarketStoreSetConfig;
    Index<int, Velkar::StoreSetConfig> BlackMarketStoreSetRef;
    Table<Velkar::StoreSetConfig> ArenaStoreSetConfig;
    Index<int, Velkar::StoreSetConfig> ArenaStoreSetRef;
    Table<Velkar::StoreSetConfig> GuildStoreSetConfig;
    Index<int, Velkar::StoreSetConfig> GuildStoreSetRef;
    Table<Velkar::StoreSetConfig> HeroStoreSetConfig;
    Index<int, Velkar::StoreSetConfig> HeroStoreSetRef;
    Table<Velkar::StoreSetConfig> MazeStoreSetConfig;
    Index<int, Velkar::StoreSetConfig> MazeStoreSetRef;
    Table<Velkar::StoreRefreshConfig> StoreRefreshConfig;
    Index<std::string, Velkar::StoreRefreshConfig> StoreRefreshConfigRef;
    // The require cell packs two numbers as area x 1000 + stage. A value of 3012 gives area 3012 /
    // 1000 = 3 and stage 3012 % 1000 = 12. As long as stages stay below 1000, comparing two packed
    // values as plain integers puts them in campaign order.
    Table<Velkar::UnlockConfig> UnlockConfig;
    Index<std::string, Velkar::UnlockConfig> UnlockConfigRef;
    Table<Velkar::StarUpgradeConfig> StarUpgradeConfig;
    Index<int, Velkar::StarUpgradeConfig> StarUpgradeConfigRef;
    Table<Velkar::SpecialStarUpgradeConfig> SpecialStarUpgradeConfig;
    Index<int, Velkar::SpecialStarUpgradeConfig> SpecialStarUpgradeConfigRef;
    Table<Velkar::BountyBoardLevel> BountyBoardLevel;
    Index<int, Velkar::BountyBoardLevel> BountyBoardLevelRef;
    Table<Velkar::StageProgression> StageProgression;
    Index<int, Velkar::StageProgression> StageProgressionRef;
    Table<Velkar::WorldTowerProgression> WorldTowerProgression;
    Index<int, Velkar::WorldTowerProgression> WorldTowerProgressionRef;
    Table<Velkar::HumanProgression> HumanProgression;
    Index<int, Velkar::HumanProgression> HumanProgressionRef;
    Table<Velkar::BeastProgression> BeastProgression;
    Index<int, Velkar::BeastProgression> BeastProgressionRef;
    Table<Velkar::MachineProgression> MachineProgression;
    Index<int, Velkar::MachineProgression> MachineProgressionRef;
    Table<Velkar::RacePoint> RacePoint;
    Index<int, Velkar::RacePoint> RacePointRef;
    Table<Velkar::SevenDaysLoginConfig> SevenDaysLoginConfig;
    Index<int, Velkar::SevenDaysLoginConfig> SevenDaysLoginConfigRef;
    // The list is named after the document's table and the index after the row type, so the two
    // names differ. Renaming the list to match would change the table name it stands for.
    Table<Velkar::ThirtyDaysLoginConfig> ThirtydayConfig;
    Index<int, Velkar::ThirtyDaysLoginConfig> ThirtyDaysLoginConfigRef;
    // The spelling of this member is the table name in the document and has to stay as it is. The
    // index beside it is spelled differently, so a text search for one name does not find the
    // other.
    Table<Velkar::ThirtyDailyBanerConfig> ThirtyDailyBaner;
    Index<int, Velkar::ThirtyDailyBanerConfig> ThirtyDailyBannerConfigRef;
    Table<Velkar::GiftForConsumptionConfig> GiftConsumption;
    Index<int, Velkar::GiftForConsumptionConfig> GiftConsumptionConfigRef;
    Table<Velkar::BanWords> BanWords;
    Index<std::string, Velkar::BanWords> BanWordsRef;
    // Keyed by race, so a second default row for the same race fails the build.
    // RaceCharacterConfig further down uses the same key type, which lets one race value look up
    // both tables.
    Table<Velkar::WishlistDefault> WishlistDefault;
    Index<Velkar::RaceCharacterType, Velkar::WishlistDefault> WishlistDefaultRef;
    Table<Velkar::RewardedAdsConfig> RewardedAdsConfig;
    Index<int, Velkar::RewardedAdsConfig> RewardedAdsConfigRef;
    Table<Velkar::VipConfig> VipConfig;
    Index<int, Velkar::VipConfig> VipConfigRef;
    Table<Velkar::GodspeedAdsConfig> GodspeedAdsConfig;
    Index<int, Velkar::GodspeedAdsConfig> GodspeedAdsConfigRef;
    Table<Velkar::MailboxConfig> MailboxConfig;
    Index<int, Velkar::MailboxConfig> MailboxConfigRef;
    Table<Velkar::HyperLink> HyperLink;
    Index<std::string, Velkar::HyperLink> HyperLinkRef;
    Ref<Velkar::NotificationConstant> NotificationConstant;
    Table<Velkar::RandomHeroConfig> RandomHeroConfig;
    Index<int, Velkar::RandomHeroConfig> RandomHeroConfigRef;
    Table<Velkar::ChallengeConfig> ChallengeConfig;
    Index<int, Velkar::ChallengeConfig> ChallengeConfigRef;
    Table<Velkar::ChallengeStageConfig> ChallengeStageConfig;
    Index<int, Velkar::ChallengeStageConfig> ChallengeStageConfigRef;
    Table<Velkar::ChallengeDetailConfig> ChallengeDetailConfig;
    Index<std::string, Velkar::ChallengeDetailConfig> ChallengeDetailConfigRef;
    Table<Velkar::ChallengeRewardConfig> ChallengeRewardConfig;
    Index<int, Velkar::ChallengeRewardConfig> ChallengeRewardConfigRef;
    Ref<Velkar::PvpConstantConfig> PvpConstantConfig;
    Table<Velkar::PvpRewardConfig> PvpRewardConfig;
    Index<int, Velkar::PvpRewardConfig> PvpRewardConfigRef;
    Table<Velkar::PvpTicketPriceConfig> PvpTicketPriceConfig;
    Index<int, Velkar::PvpTicketPriceConfig> PvpTicketPriceConfigRef;
    Table<Velkar::SelectableItemConfig> SelectableItemConfig;
    Index<std::string, Velkar::SelectableItemConfig> SelectableItemConfigRef;
    Table<Velkar::GoldPackConfig> GoldPackConfig;
    Index<int, Velkar::GoldPackConfig> GoldPackConfigRef;
    // Three tables without an index; rows are reached by position or by a walk. JSON names are
    // case sensitive, so the plural ending here and the small first letter of the next member are
    // part of the table names.
    Table<Velkar::BreedBoxConfig> BreedBoxConfigs;
    Table<Velkar::LockingEggBoxConfig> lockingEggBoxConfig;
    Table<Velkar::DropBoxX2Config> DropBoxX2Config;
    Table<Velkar::FindEloConfig> FindEloConfig;
    Index<int, Velkar::FindEloConfig> FindEloConfigRef;
    Table<Velkar::JourneyConfig> JourneyConfig;
    Index<std::string, Velkar::JourneyConfig> JourneyConfigRef;
    // IAPConfig rows are spread over four lists, each with its own index. A product id has to be
    // looked up in the index of the list it came from; a miss in IAPConfigRef does not show that
    // the id is absent from the other three. The build rejects repeats inside one list, not
    // between lists.
    Table<Velkar::IAPConfig> IAPConfig;
    Index<std::string, Velkar::IAPConfig> IAPConfigRef;
    Table<Velkar::IAPConfig> IAPPlayerHeroProgressConfig;
    Index<std::string, Velkar::IAPConfig> IAPPlayerHeroProgressConfigRef;
    Table<Velkar::HeroProgressConfig> HeroProgressConfig;
    Index<std::string, Velkar::HeroProgressConfig> HeroProgressConfigRef;
    Table<Velkar::IAPConfig> IAPNewbieConfig;
    Index<std::string, Velkar::IAPConfig> IAPNewbieConfigRef;
    Table<Velkar::IAPConfig> IAPPlayerProgressConfig;
    Index<std::string, Velkar::IAPConfig> IAPPlayerProgressConfigRef;
    Table<Velkar::VipPointRewardConfig> VipPointRewardConfig;
    Index<int, Velkar::VipPointRewardConfig> VipPointRewardConfigRef;
    Table<Velkar::TriggerOfferConfig> TriggerOfferConfig;
    Index<std::string, Velkar::TriggerOfferConfig> TriggerOfferConfigRef;
    Table<Velkar::PaymentTypeConfig> PaymentTypeConfig;
    // The payment type is the key, so each type can have one row at most, and a row added for a
    // type already listed fails the whole build, not just this table.
    Index<Velkar::PaymentType, Velkar::PaymentTypeConfig> PaymentTypeConfigRef;
    Table<Velkar::TriggerConditionConfig> TriggerConditionConfig;
    Index<std::string, Velkar::TriggerConditionConfig> TriggerConditionConfigRef;
    Table<Velkar::TriggerConditionGroupConfig> TriggerConditionGroupConfig;
    Index<std::string, Velkar::TriggerConditionGroupConfig> TriggerConditionGroupConfigRef;
    // Each constant table is read apart from its neighbours. A JSON error in this one is caught in
    // ReadOneRow and leaves this Ref null, while the reading of AdConstConfig goes on unaffected.
    Ref<Velkar::PiggyBankConfig> PiggyBankConfig;
    Ref<Velkar::AdConstConfig> AdConstConfig;
    Table<Velkar::FreeAdRewardConfig> FreeAdRewardConfig;
    Index<std::string, Velkar::FreeAdRewardConfig> FreeAdRewardConfigRef;
    Ref<Velkar::TowerConstant> TowerConstant;
    Table<Velkar::CustomSkinConfig> CustomSkinConfig;
    Index<std::string, Velkar::CustomSkinConfig> CustomSkinConfigRef;
    // Entries here name rows of IdleRewardConfig below. VerifyConfig only logs a name that has no
    // match; it is const and removes nothing, so code following the link must still handle a
    // failed lookup.
    Table<Velkar::IdleChestRewardConfig> IdleChestRewardConfig;
    Index<int, Velkar::IdleChestRewardConfig> IdleChestRewardConfigRef;
    Table<Velkar::IdleRewardConfig> IdleRewardConfig;
    Index<std::string, Velkar::IdleRewardConfig> IdleRewardConfigRef;
    Ref<Velkar::FirstPurchaseConst> FirstPurchaseConst;
    // The small first letter belongs to the table name, and the index repeats it.
    // FlashSaleTriggerConfig next to it starts with a capital, so copy these names exactly.
    Table<Velkar::FlashSaleConfig> flashSaleConfig;
    Index<std::string, Velkar::FlashSaleConfig> flashSaleConfigRef;
    Table<Velkar::FlashSaleTriggerConfig> FlashSaleTriggerConfig;
    Index<std::string, Velkar::FlashSaleTriggerConfig> FlashSaleTriggerConfigRef;
    Ref<Velkar::GuildConstant> GuildConstant;
    Table<Velkar::GuildDonate> GuildDonate;
    Index<std::string, Velkar::GuildDonate> GuildDonateRef;
    Table<Velkar::GuildLevel> GuildLevel;
    Index<int, Velkar::GuildLevel> GuildLevelRef;
    Table<Velkar::GuildStoreDetail> GuildStoreDetail;
    Index<std::string, Velkar::GuildStoreDetail> GuildStoreDetailRef;
    Table<Velkar::GuildStoreReward> GuildStoreReward;
    Index<std::string, Velkar::GuildStoreReward> GuildStoreRewardRef;
    Table<Velkar::GuildAvatar> GuildAvatar;
    Index<int, Velkar::GuildAvatar> GuildAvatarRef;
    Table<Velkar::GuildMoraleConfig> GuildMoraleConfig;
    Index<std::string, Velkar::GuildMoraleConfig> GuildMoraleConfigRef;
    // The point cell of a chest row is text, not a number. Convert it before comparing: as text
    // "100" sorts before "20", which would put the chests in the wrong order.
    // GuildGloriousChestConfig uses the same row type.
    Table<Velkar::ChestRewardConfig> TrainingCampSpecialRewardsConfig;
    Table<Velkar::GuildRegion> GuildRegion;
    // Solo, team and twisted bosses share one row type but have separate lists and indexes. The
    // same integer key can give a different reward in each, so choose the index by boss kind
    // first.
    Table<Velkar::DungeonRewardConfig> GuildSoloBossRewardConfig;
    Index<int, Velkar::DungeonRewardConfig> GuildSoloBossRewardConfigRef;
    Table<Velkar::DungeonRewardConfig> GuildTeamBossRewardConfig;
    Index<int, Velkar::DungeonRewardConfig> GuildTeamBossRewardConfigRef;
    Table<Velkar::DungeonRewardConfig> GuildTwistedBossRewardConfig;
    Index<int, Velkar::DungeonRewardConfig> GuildTwistedBossRewardConfigRef;
    Table<Velkar::GuildBossChestConfig> GuildBossChestConfig;
    Table<Velkar::GuildSkillConfig> GuildSkillConfig;
    Index<std::string, Velkar::GuildSkillConfig> GuildSkillConfigRef;
    Table<Velkar::TokensHunterShopConfig> TokensHunterShopConfig;
    Table<Velkar::TokensHunterMilestoneConfig> TokensHunterMilestoneConfig;
    Table<Velkar::TokensHunterBuyMoreChanceConfig> TokensHunterBuyMoreChanceConfig;
    // Same row type as the next member and no index for either, so only the member name tells the
    // selectable bundles' conditions from the others.
    Table<Velkar::BoosterBundleTriggerConditionConfig>
        SelectableBoosterBundleTriggerConditionConfig;
    Table<Velkar::BoosterBundleTriggerConditionConfig> BoosterBundleTriggerConditionConfig;
    Table<Velkar::CollectHeroesQuestConfig> CollectHeroesQuestConfig;
    Table<Velkar::TrainingCampQuestConfig> TrainingCampQuestConfig;
    Table<Velkar::ChestRewardConfig> GuildGloriousChestConfig;
    Table<Velkar::GuildGloriousMissionConfig> GuildGloriousMissionConfig;
    Index<std::string, Velkar::GuildGloriousMissionConfig> GuildGloriousMissionConfigRef;
    Ref<Velkar::TotemConstant> TotemConstant;
    Ref<Velkar::RosterConstant> RosterConstant;
    Ref<Velkar::FriendConstant> FriendConstant;
    // The index for this table is MazeRelicsRef, not the table name with Ref added as in most
    // pairs.
    Table<Velkar::MazeRelicConfig> MazeRelicConfig;
    Index<std::string, Velkar::MazeRelicConfig> MazeRelicsRef;
    Table<Velkar::RelicRarityConfig> RelicRarityConfig;
    Index<std::string, Velkar::RelicRarityConfig> RelicRarityConfigRef;
    Table<Velkar::MultiStatLevelUpConfig> MultiStatLevelUpConfig;
    Table<Velkar::OnlineRewardConfig> OnlineRewardConfig;
    Table<Velkar::RandomEquipmentGroup> RandomEquipmentGroupConfig;
    Index<std::string, Velkar::RandomEquipmentGroup> RandomEquipmentGroupConfigRef;
    Table<Velkar::ErrorCodeConfig> ErrorCodeConfig;
    Index<int, Velkar::ErrorCodeConfig> ErrorCodeConfigRef;
    Ref<Velkar::UnionConst> UnionConst;
    Ref<Velkar::BattleConst> BattleConst;
    Table<Velkar::UnionBonus> UnionBonus;
    Index<std::string, Velkar::UnionBonus> UnionBonusRef;
    Table<Velkar::UnionCombo> UnionCombo;
    Index<std::string, Velkar::UnionCombo> UnionComboRef;
    Table<Velkar::ItemFindConfig> ItemFindConfig;
    // The normal and special lists share a row type and have no keys checked at build time. Code
    // that searches them decides for itself what a repeated row means; the first match is the
    // earliest in the document.
    Table<Velkar::RevertHeroConfig> RevertHeroConfig;
    Table<Velkar::RevertHeroConfig> SpecialRevertHeroConfig;
    Table<Velkar::ChooseHeroFactionGroupConfig> ChooseHeroFactionGroupConfig;
    Index<std::string, Velkar::ChooseHeroFactionGroupConfig> ChooseHeroFactionGroupConfigRef;
    Table<Velkar::SignatureSystemConfig> SignatureSystemConfig;
    Index<std::string, Velkar::SignatureSystemConfig> SignatureSystemConfigRef;
    Table<Velkar::SignatureSystemLevelUpConfig> SignatureSystemLevelUpConfig;
    Index<int, Velkar::SignatureSystemLevelUpConfig> SignatureSystemLevelUpConfigRef;
    // The two signature tables above can be filled while this record is null, because it is read
    // separately. Code that combines them needs a null test here as well as a check on the lookup.
    Ref<Velkar::SignatureSystemConstantConfig> SignatureSystemConstantConfig;
    Ref<Velkar::ElderTreeConst> ElderTreeConst;
    Table<Velkar::ElderTreeConfig> ElderTreeConfig;
    Index<std::string, Velkar::ElderTreeConfig> ElderTreeConfigRef;
    Table<Velkar::ElderTreeSkill> ElderTreeSkill;
    Index<std::string, Velkar::ElderTreeSkill> ElderTreeSkillRef;
    Table<Velkar::ElderTreeSpiritConfig> ElderTreeSpiritConfig;
    Index<int, Velkar::ElderTreeSpiritConfig> ElderTreeSpiritConfigRef;
    Table<Velkar::ElderTreeLevelConfig> ElderTreeLevelConfig;
    Index<int, Velkar::ElderTreeLevelConfig> ElderTreeLevelConfigRef;
    Table<Velkar::ArtifactConfig> ArtifactConfig;
    Index<std::string, Velkar::ArtifactConfig> ArtifactConfigRef;
    Table<Velkar::ArtifactLevelUpConfig> ArtifactLevelUpConfig;
    Index<int, Velkar::ArtifactLevelUpConfig> ArtifactLevelUpConfigRef;
    Table<Velkar::HeroTrialStageConfig> HeroTrialStageConfig;
    Index<std::string, Velkar::HeroTrialStageConfig> HeroTrialStageConfigRef;
    Table<Velkar::HeroTrialBotEquipmentConfig> HeroTrialBotEquipmentConfig;
    Index<std::string, Velkar::HeroTrialBotEquipmentConfig> HeroTrialBotEquipmentConfigsRef;
    Ref<Velkar::ArtifactConstantConfig> ArtifactConstantConfig;
    Table<Velkar::RaceCharacterConfig> RaceCharacterConfig;
    Index<Velkar::RaceCharacterType, Velkar::RaceCharacterConfig> RaceCharacterConfigRef;
    Table<Velkar::AdventureMap> AdventureMap;
    Index<std::string, Velkar::AdventureMap> AdventureMapRef;
    Table<Velkar::AdventureCell> AdventureCell;
    Index<std::string, Velkar::AdventureCell> AdventureCellRef;
    Table<Velkar::AdventureEnemy> AdventureEnemy;
    Index<std::string, Velkar::AdventureEnemy> AdventureEnemyRef;
    Table<Velkar::AdventureEquipment> AdventureEquipment;
    Index<std::string, Velkar::AdventureEquipment> AdventureEquipmentRef;
    Table<Velkar::AdventureSignature> AdventureSignature;
    Index<std::string, Velkar::AdventureSignature> AdventureSignatureRef;
    Table<Velkar::AdventureArtifact> AdventureArtifact;
    Index<std::string, Velkar::AdventureArtifact> AdventureArtifactRef;
    Table<Velkar::GrandLevelConfig> GrandLevelConfig;
    Index<std::string, Velkar::GrandLevelConfig> GrandLevelConfigRef;
    Table<Velkar::GrandCellTypeConfig> GrandCellTypeConfig;
    Index<std::string, Velkar::GrandCellTypeConfig> GrandCellTypeConfigRef;
    Table<Velkar::RegalBattlePassSetRewardConfig> RegalBattlePassSetRewardConfig;
    Table<Velkar::RegalBattlePassSetConfig> RegalBattlePassSetConfig;
    Table<Velkar::TwistedBountyRewardConfig> TwistedBountyRewardConfig;
    Table<Velkar::TwistedBountySetRewardConfig> TwistedBountySetRewardConfig;
    // The table may also arrive as text that itself holds the array. ReadOneRow parses the text
    // first and then applies the same one-row rules; text that does not parse leaves the Ref null.
    // Writing always gives a real array, never text.
    Ref<Velkar::RegalBattlePassConstantConfig> RegalBattlePassConstantConfig;
    // Normal and premium rewards are two tables with integer keys of their own. Nothing declared
    // here ties their keys together, so finding a normal row does not promise a premium row under
    // the same number; check each lookup.
    Table<Velkar::MonthlyVipNormalRewardConfig> MonthlyVipNormalRewardConfig;
    Index<int, Velkar::MonthlyVipNormalRewardConfig> MonthlyVipNormalRewardConfigRef;
    Table<Velkar::MonthlyVipPremiumRewardConfig> MonthlyVipPremiumRewardConfig;
    Index<int, Velkar::MonthlyVipPremiumRewardConfig> MonthlyVipPremiumRewardConfigRef;
    // A plain map from equipment rarity to level, with no row type and no index. Having no value
    // differs from holding an empty map: test the optional before dereferencing it, then allow for
    // a rarity that is not a key.
    std::optional<OrderedMap<Velkar::RarityEquipment, int>> dictEquipmentMaxLevel;

    // The field list, in declaration order, is in config_all.cpp.
    VELKAR_RECORD_DECLARED(ConfigAll)
};

}  // namespace Velkar
