// Building the id indexes of the configuration, and the developer check of its idle chests.
#include <algorithm>
#include <span>
#include <string_view>

#include <fmt/format.h>

#include "core/config/config_error.h"
#include "core/config/table_presence.h"
#include "engine/log/log.h"
#include "engine/text/letter_case.h"
#include "records/core/config_all.h"
#include "records/core/config_tables.h"

namespace Velkar {

namespace {

// The configuration has at most this many artifacts; the rows after them are not used.
constexpr size_t requiredArtifacts = 7;

// The default filter of BuildIndex. Tables that give no filter of their own have all their rows
// indexed.
struct KeepEveryRow {
    template <class Row>
    bool operator()(const Row&) const {
        return true;
    }
};

// Passes a plain id through. With the overload for optional ids below, the lambdas in PrepareData
// can write Key(row.field) for either kind of field. The reference points into the row, but those
// lambdas return by value, so the index gets its own copy of the key.
template <class K>
const K& Key(const K& key) {
    return key;
}

// A key that a row may leave out: absent is an error of the whole table.
template <class K>
const K& Key(const std::optional<K>& key) {
    // The message names neither table nor row, because neither is known here. BuildIndex catches
    // it and puts both in front.
    if (!key) throw ConfigError("a row has no id");
    return *key;
}

// Gives the text of a key for the message about a repeated id.
template <class K>
std::string Describe(const K& key) {
    // Chosen at compile time, so an enum key needs no fmt formatter and the other key types need
    // no enum names.
    if constexpr (std::is_enum_v<K>) {
        return std::string(Engine::EnumName(key));
    } else {
        return fmt::format("{}", key);
    }
}

// The tables whose index is not built when the document lacks them.
constexpr std::string_view optionalTables[] = {
    "ThirtydayConfig",
    "ThirtyDailyBaner",
    "GiftConsumption",
    "JourneyConfig",
    "VipPointRewardConfig",
    "TriggerOfferConfig",
    "PaymentTypeConfig",
    "TriggerConditionConfig",
    "TriggerConditionGroupConfig",
    "FreeAdRewardConfig",
    "CustomSkinConfig",
    "IdleChestRewardConfig",
    "IdleRewardConfig",
    "flashSaleConfig",
    "FlashSaleTriggerConfig",
    "MazeRelicConfig",
    "RandomEquipmentGroupConfig",
    "ErrorCodeConfig",
};

// The tables a new configuration already holds, empty, so that a document may leave them out.
constexpr std::string_view constructedTables[] = {
    "EquipmentRarityConfig",
    "HeroProgressConfig",
    "GuildSkillConfig",
    "RelicRarityConfig",
    "MultiStatLevelUpConfig",
    "OnlineRewardConfig",
    "RandomEquipmentGroupConfig",
    "UnionBonus",
    "UnionCombo",
    "ItemFindConfig",
    "RevertHeroConfig",
    "SpecialRevertHeroConfig",
    "ChooseHeroFactionGroupConfig",
    "SignatureSystemConfig",
    "SignatureSystemLevelUpConfig",
    "ElderTreeConfig",
    "ElderTreeSkill",
    "ElderTreeSpiritConfig",
    "ElderTreeLevelConfig",
    "ArtifactConfig",
    "ArtifactLevelUpConfig",
    "HeroTrialStageConfig",
    "HeroTrialBotEquipmentConfig",
    "RaceCharacterConfig",
    "AdventureMap",
    "AdventureCell",
    "AdventureEnemy",
    "AdventureEquipment",
    "AdventureSignature",
    "AdventureArtifact",
    "GrandLevelConfig",
    "GrandCellTypeConfig",
    "MonthlyVipNormalRewardConfig",
    "MonthlyVipPremiumRewardConfig",
};

// Compares the spelling exactly, including upper and lower case. Names passed to BuildIndex must
// therefore match the two lists above letter for letter.
bool Names(std::span<const std::string_view> names, std::string_view table) {
    return std::find(names.begin(), names.end(), table) != names.end();
}

// Whether the document gave the table (an empty one counts), or the configuration began with it.
bool Given(std::string_view table) {
    const std::vector<std::string>* given = TablePresence::Current().given;
    // Without a list of given tables, as when DeserializeConfigAll reads a partial document, each
    // table counts as given and a left-out one is simply indexed as empty. The constructed tables
    // are asked about before the document, so RandomEquipmentGroupConfig, which is on both lists,
    // gets an index even when the document omits it.
    if (!given || Names(constructedTables, table)) return true;
    return std::any_of(given->begin(), given->end(), [&](const std::string& name) {
        return Engine::EqualIgnoringCase(name, table);
    });
}

// Fills one index from one table in three possible ways. A table that was given is indexed row by
// row; an optional one that is missing leaves the index untouched; any other missing table throws.
// `keyOf` takes the id from a row and `keep` decides whether the row is indexed. `table` must be
// the name the document uses, since it serves both the presence check and the error messages.
template <class K, class Row, class KeyOf, class Keep = KeepEveryRow>
void BuildIndex(Index<K, Row>& index, const Table<Row>& rows, std::string_view table, KeyOf keyOf,
                Keep keep = {}) {
    if (!Given(table)) {
        // Example: a whole document without TierUpConfig is refused with "the document has no
        // TierUpConfig", while one without GiftConsumption passes and that name is added to the
        // absent list.
        if (!Names(optionalTables, table))
            throw ConfigError(fmt::format("the document has no {}", table));
        // The index keeps what a new configuration has: none, or the error codes' empty one.
        if (auto* absent = TablePresence::Current().absent; absent && table != "ErrorCodeConfig")
            absent->emplace_back(table);
        // Returning before the assignment at the end is what separates a missing table from an
        // empty one: an empty table still replaces the index with a new, empty one.
        return;
    }
    // Built aside and moved into place at the end, so an error in any row leaves the old index as
    // it was.
    Index<K, Row> built;
    for (size_t i = 0; i < rows.size(); ++i) {
        const Ref<Row>& row = rows[i];
        // Checked before the filter and the key function, because both dereference the row. The
        // position counts from 0, so a null third row of TowerConfig reads "TowerConfig[2] is
        // null".
        if (!row) throw ConfigError(fmt::format("{}[{}] is null", table, i));
        // A filtered row is skipped before its key is read, so neither a missing nor a repeated id
        // in it spoils the document.
        if (!keep(*row)) continue;
        try {
            const K key = keyOf(*row);
            // Asked before Set, so that a repeated id is reported and not merged into the earlier
            // row.
            if (built.Contains(key)) {
                throw ConfigError(fmt::format("{} holds the id {} twice", table, Describe(key)));
            }
            built.Set(key, row);
        } catch (const ConfigError& error) {
            // The message about a repeated id already begins with the table's name and goes on
            // unchanged. The one from Key does not, so a fifth row of TierUpConfig without its id
            // becomes "TierUpConfig[4]: a row has no id".
            if (std::string_view(error.what()).starts_with(table)) throw;
            throw ConfigError(fmt::format("{}[{}]: {}", table, i, error.what()));
        }
    }
    // Reached once all the rows have passed.
    index = std::move(built);
}

}  // namespace

// The way to tell PrepareData which tables the document gave without passing them as a parameter.
// ConfigParser::Prepare sets this up with a ScopedTablePresence around its call. The object is one
// for the whole process and not one per thread, so two preparations must not overlap. The absent
// list it points to is a local of Prepare and is valid just for that call.
TablePresence& TablePresence::Current() {
    static TablePresence presence;
    return presence;
}

// Indexes the tables one after another and stops at the first error with a ConfigError; indexes
// built before it stay in place, so the caller should drop the whole configuration then. The order
// matters at three places: the purchase tables are joined, UnionCombo is filtered and
// ArtifactConfig is cut, each before its index is built. Those steps change the lists themselves.
// Run it once for each filled configuration, since a second run would join the purchase rows again
// and refuse them as repeated ids.
void ConfigAll::PrepareData() {
    BuildIndex(EquipmentConfigP3Ref, EquipmentConfigP3, "EquipmentConfigP3",
               [](const auto& row) { return Key(row.equipmentId); });
    BuildIndex(EquipmentConfigP2Ref, EquipmentConfigP2, "EquipmentConfigP2",
               [](const auto& row) { return Key(row.equipmentId); });
    BuildIndex(EquipmentItemMaterialConfigRef, EquipmentItemMaterialConfig,
               "EquipmentItemMaterialConfig", [](const auto& row) { return Key(row.itemId); });
    BuildIndex(EquipmentLevelUpConfigRef, EquipmentLevelUpConfig, "EquipmentLevelUpConfig",
               [](const auto& row) { return Key(row.id); });
    BuildIndex(EquipmentMaterialConfigRef, EquipmentMaterialConfig, "EquipmentMaterialConfig",
               [](const auto& row) { return Key(row.id); });
    // By now ConfigParser::Prepare has put the built-in rarities before the document's rows, so a
    // document row that repeats one of them is refused here.
    BuildIndex(EquipmentRarityConfigRef, EquipmentRarityConfig, "EquipmentRarityConfig",
               [](const auto& row) { return Key(row.rarity); });
    BuildIndex(TierUpConfigRef, TierUpConfig, "TierUpConfig",
               [](const auto& row) { return Key(row.tier); });
    BuildIndex(QuestTypeRef, QuestType, "QuestType", [](const auto& row) { return Key(row.type); });
    BuildIndex(DailyQuestConfigRef, DailyQuestConfig, "DailyQuestConfig",
               [](const auto& row) { return Key(row.id); });
    BuildIndex(WeeklyQuestConfigRef, WeeklyQuestConfig, "WeeklyQuestConfig",
               [](const auto& row) { return Key(row.id); });
    // The points needed are the key, so two rewards at the same number of points are refused. The
    // weekly table below follows the same rule in its own index.
    BuildIndex(DailyQuestRewardRef, DailyQuestReward, "DailyQuestReward",
               [](const auto& row) { return Key(row.requirePoint); });
    BuildIndex(WeeklyQuestRewardRef, WeeklyQuestReward, "WeeklyQuestReward",
               [](const auto& row) { return Key(row.requirePoint); });
    BuildIndex(CampaignQuestConfigRef, CampaignQuestConfig, "CampaignQuestConfig",
               [](const auto& row) { return Key(row.campaignQuestId); });
    // WorldMapUtil finds a stage's boss team and scenery through this index.
    BuildIndex(WorldMapConfigRef, WorldMapConfig, "WorldMapConfig",
               [](const auto& row) { return Key(row.id); });
    BuildIndex(HeroTrialStageConfigRef, HeroTrialStageConfig, "HeroTrialStageConfig",
               [](const auto& row) { return Key(row.stage); });
    BuildIndex(HeroTrialBotEquipmentConfigsRef, HeroTrialBotEquipmentConfig,
               "HeroTrialBotEquipmentConfig", [](const auto& row) { return Key(row.groupId); });
    BuildIndex(EnvironmentConfigRef, EnvironmentConfig, "EnvironmentConfig",
               [](const auto& row) { return Key(row.area); });
    // Levels need to be unique but not consecutive: a table with levels 1, 2 and 4 is accepted and
    // simply has no entry for 3. The same holds for the other tables keyed by level, star or day.
    BuildIndex(AccountConfigRef, AccountConfig, "AccountConfig",
               [](const auto& row) { return Key(row.level); });
    BuildIndex(ItemConfigRef, ItemConfig, "ItemConfig",
               [](const auto& row) { return Key(row.itemId); });
    BuildIndex(FrameConfigRef, FrameConfig, "FrameConfig",
               [](const auto& row) { return Key(row.itemId); });
    BuildIndex(FollowerCharacterRef, FollowerCharacter, "FollowerCharacter",
               [](const auto& row) { return Key(row.followerId); });
    BuildIndex(LevelUpCostRef, LevelUpCost, "LevelUpCost",
               [](const auto& row) { return Key(row.level); });
    BuildIndex(LevelLimitRef, LevelLimit, "LevelLimit",
               [](const auto& row) { return Key(row.star); });
    BuildIndex(StarLimitRef, StarLimit, "StarLimit",
               [](const auto& row) { return Key(row.rarity); });
    BuildIndex(TeamBuffRef, TeamBuff, "TeamBuff", [](const auto& row) { return Key(row.id); });
    BuildIndex(GachaCostRef, GachaCost, "GachaCost", [](const auto& row) { return Key(row.id); });
    BuildIndex(FirstTimeGachaRef, FirstTimeGacha, "FirstTimeGacha",
               [](const auto& row) { return Key(row.id); });
    BuildIndex(FirstTimeDropRateRef, FirstTimeDropRate, "FirstTimeDropRate",
               [](const auto& row) { return Key(row.id); });
    BuildIndex(NormalDropRateRef, NormalDropRate, "NormalDropRate",
               [](const auto& row) { return Key(row.id); });
    BuildIndex(CustomizeColorRef, CustomizeColor, "CustomizeColor",
               [](const auto& row) { return Key(row.id); });
    BuildIndex(TattooColorRef, TattooColor, "TattooColor",
               [](const auto& row) { return Key(row.id); });
    BuildIndex(FastRewardConfigRef, FastRewardConfig, "FastRewardConfig",
               [](const auto& row) { return Key(row.times); });
    BuildIndex(ConsumableItemConfigRef, ConsumableItemConfig, "ConsumableItemConfig",
               [](const auto& row) { return Key(row.itemId); });
    BuildIndex(FriendDropRateRef, FriendDropRate, "FriendDropRate",
               [](const auto& row) { return Key(row.id); });
    BuildIndex(TotemSlotCostRef, TotemSlotCost, "TotemSlotCost",
               [](const auto& row) { return Key(row.slot); });
    BuildIndex(TowerConfigRef, TowerConfig, "TowerConfig",
               [](const auto& row) { return Key(row.id); });
    BuildIndex(OpenTowerConfigRef, OpenTowerConfig, "OpenTowerConfig",
               [](const auto& row) { return Key(row.type); });
    BuildIndex(BountyConfigRef, BountyConfig, "BountyConfig",
               [](const auto& row) { return Key(row.id); });
    BuildIndex(DungeonBossConfigRef, DungeonBossConfig, "DungeonBossConfig",
               [](const auto& row) { return Key(row.bossId); });
    // The three guild boss reward tables have separate indexes, so boss level 5 may appear once in
    // each of them.
    BuildIndex(GuildSoloBossRewardConfigRef, GuildSoloBossRewardConfig, "GuildSoloBossRewardConfig",
               [](const auto& row) { return Key(row.bossLevel); });
    BuildIndex(GuildTeamBossRewardConfigRef, GuildTeamBossRewardConfig, "GuildTeamBossRewardConfig",
               [](const auto& row) { return Key(row.bossLevel); });
    BuildIndex(GuildTwistedBossRewardConfigRef, GuildTwistedBossRewardConfig,
               "GuildTwistedBossRewardConfig", [](const auto& row) { return Key(row.bossLevel); });
    // Each store has an index of its own, so an item id needs to be unique within one store and
    // may be used again in another.
    BuildIndex(BlackMarketConfigRef, BlackMarketConfig, "BlackMarketConfig",
               [](const auto& row) { return Key(row.id); });
    BuildIndex(DungeonStoreConfigRef, DungeonStoreConfig, "DungeonStoreConfig",
               [](const auto& row) { return Key(row.id); });
    BuildIndex(ArenaStoreConfigRef, ArenaStoreConfig, "ArenaStoreConfig",
               [](const auto& row) { return Key(row.id); });
    BuildIndex(HeroStoreConfigRef, HeroStoreConfig, "HeroStoreConfig",
               [](const auto& row) { return Key(row.id); });
    BuildIndex(GuildStoreConfigRef, GuildStoreConfig, "GuildStoreConfig",
               [](const auto& row) { return Key(row.id); });
    BuildIndex(MazeStoreConfigRef, MazeStoreConfig, "MazeStoreConfig",
               [](const auto& row) { return Key(row.id); });
    BuildIndex(StoreRefreshConfigRef, StoreRefreshConfig, "StoreRefreshConfig",
               [](const auto& row) { return Key(row.store); });
    BuildIndex(UnlockConfigRef, UnlockConfig, "UnlockConfig",
               [](const auto& row) { return Key(row.feature); });
    // The ordinary and the special upgrades are keyed by star in separate indexes, so both can
    // hold a row for the same star.
    BuildIndex(StarUpgradeConfigRef, StarUpgradeConfig, "StarUpgradeConfig",
               [](const auto& row) { return Key(row.star); });
    BuildIndex(SpecialStarUpgradeConfigRef, SpecialStarUpgradeConfig, "SpecialStarUpgradeConfig",
               [](const auto& row) { return Key(row.star); });
    BuildIndex(BountyBoardLevelRef, BountyBoardLevel, "BountyBoardLevel",
               [](const auto& row) { return Key(row.boardLevel); });
    BuildIndex(StageProgressionRef, StageProgression, "StageProgression",
               [](const auto& row) { return Key(row.stage); });
    // This table and the three race tables after it are keyed by the score of the row, so two
    // steps at one score are refused.
    BuildIndex(WorldTowerProgressionRef, WorldTowerProgression, "WorldTowerProgression",
               [](const auto& row) { return Key(row.score); });
    BuildIndex(HumanProgressionRef, HumanProgression, "HumanProgression",
               [](const auto& row) { return Key(row.score); });
    BuildIndex(BeastProgressionRef, BeastProgression, "BeastProgression",
               [](const auto& row) { return Key(row.score); });
    BuildIndex(MachineProgressionRef, MachineProgression, "MachineProgression",
               [](const auto& row) { return Key(row.score); });
    BuildIndex(RacePointRef, RacePoint, "RacePoint", [](const auto& row) { return Key(row.star); });
    BuildIndex(SevenDaysLoginConfigRef, SevenDaysLoginConfig, "SevenDaysLoginConfig",
               [](const auto& row) { return Key(row.day); });
    // The word itself is the key, so a word listed twice makes the whole document unusable, just
    // as a repeated id does.
    BuildIndex(BanWordsRef, BanWords, "BanWords", [](const auto& row) { return Key(row.word); });
    BuildIndex(WishlistDefaultRef, WishlistDefault, "WishlistDefault",
               [](const auto& row) { return Key(row.race); });
    BuildIndex(VipConfigRef, VipConfig, "VipConfig", [](const auto& row) { return Key(row.vip); });
    // A setting serves as the key here, as it does for MailboxConfig and ChallengeConfig below.
    // Several rows are possible as long as that value differs.
    BuildIndex(RewardedAdsConfigRef, RewardedAdsConfig, "RewardedAdsConfig",
               [](const auto& row) { return Key(row.maxPerDay); });
    BuildIndex(GodspeedAdsConfigRef, GodspeedAdsConfig, "GodspeedAdsConfig",
               [](const auto& row) { return Key(row.maxPerDay); });
    BuildIndex(MailboxConfigRef, MailboxConfig, "MailboxConfig",
               [](const auto& row) { return Key(row.displayLimit); });
    BuildIndex(HyperLinkRef, HyperLink, "HyperLink",
               [](const auto& row) { return Key(row.platform); });
    BuildIndex(RandomHeroConfigRef, RandomHeroConfig, "RandomHeroConfig",
               [](const auto& row) { return Key(row.id); });
    BuildIndex(ChallengeConfigRef, ChallengeConfig, "ChallengeConfig",
               [](const auto& row) { return Key(row.resetAfterDays); });
    BuildIndex(ChallengeStageConfigRef, ChallengeStageConfig, "ChallengeStageConfig",
               [](const auto& row) { return Key(row.stageID); });
    BuildIndex(ChallengeDetailConfigRef, ChallengeDetailConfig, "ChallengeDetailConfig",
               [](const auto& row) { return Key(row.challengeID); });
    BuildIndex(ChallengeRewardConfigRef, ChallengeRewardConfig, "ChallengeRewardConfig",
               [](const auto& row) { return Key(row.starRequire); });
    // The range is compared as a single key. Two rows with the same range are refused, but overlap
    // between different ranges is not examined.
    BuildIndex(PvpRewardConfigRef, PvpRewardConfig, "PvpRewardConfig",
               [](const auto& row) { return Key(row.rankRange); });
    BuildIndex(PvpTicketPriceConfigRef, PvpTicketPriceConfig, "PvpTicketPriceConfig",
               [](const auto& row) { return Key(row.time); });
    BuildIndex(SelectableItemConfigRef, SelectableItemConfig, "SelectableItemConfig",
               [](const auto& row) { return Key(row.id); });
    BuildIndex(GoldPackConfigRef, GoldPackConfig, "GoldPackConfig",
               [](const auto& row) { return Key(row.id); });
    BuildIndex(FindEloConfigRef, FindEloConfig, "FindEloConfig",
               [](const auto& row) { return Key(row.downMin); });
    BuildIndex(JourneyConfigRef, JourneyConfig, "JourneyConfig",
               [](const auto& row) { return Key(row.journeyId); });
    // The three purchase sub-tables keep their rows and indexes, and are also joined onto the
    // main purchase table, so one id used in two of them is a repeated key of IAPConfigRef.
    for (const auto* part :
         {&IAPPlayerHeroProgressConfig, &IAPPlayerProgressConfig, &IAPNewbieConfig}) {
        // Appends the rows after the main table's own, and leaves the three lists as they are.
        // With 10 main rows and parts of 3, 2 and 1 rows, IAPConfig ends with 16. This has to
        // happen before IAPConfigRef is built, or the joined rows would be missing from it.
        IAPConfig.insert(IAPConfig.end(), part->begin(), part->end());
    }
    // The three parts are indexed before the joined table, so a null row, a missing id or an id
    // repeated within one part is reported under that part's own name and position.
    BuildIndex(IAPPlayerHeroProgressConfigRef, IAPPlayerHeroProgressConfig,
               "IAPPlayerHeroProgressConfig", [](const auto& row) { return Key(row.id); });
    BuildIndex(IAPPlayerProgressConfigRef, IAPPlayerProgressConfig, "IAPPlayerProgressConfig",
               [](const auto& row) { return Key(row.id); });
    BuildIndex(IAPNewbieConfigRef, IAPNewbieConfig, "IAPNewbieConfig",
               [](const auto& row) { return Key(row.id); });
    // The presence check looks at the document and not at the list, so rows joined from the parts
    // do not make up for a whole document that lacks IAPConfig.
    BuildIndex(IAPConfigRef, IAPConfig, "IAPConfig", [](const auto& row) { return Key(row.id); });
    BuildIndex(HeroProgressConfigRef, HeroProgressConfig, "HeroProgressConfig",
               [](const auto& row) { return Key(row.followerId); });
    // The index and its list have different names here. The text must be the list's name, as that
    // is what the document and optionalTables use.
    BuildIndex(ThirtyDaysLoginConfigRef, ThirtydayConfig, "ThirtydayConfig",
               [](const auto& row) { return Key(row.day); });
    // The spelling "Baner" has to stay the same here and in optionalTables. Corrected in one place
    // alone, it would turn a missing table from an accepted gap into an error.
    BuildIndex(ThirtyDailyBannerConfigRef, ThirtyDailyBaner, "ThirtyDailyBaner",
               [](const auto& row) { return Key(row.day); });
    BuildIndex(GiftConsumptionConfigRef, GiftConsumption, "GiftConsumption",
               [](const auto& row) { return Key(row.milestone); });
    BuildIndex(VipPointRewardConfigRef, VipPointRewardConfig, "VipPointRewardConfig",
               [](const auto& row) { return Key(row.id); });
    BuildIndex(TriggerOfferConfigRef, TriggerOfferConfig, "TriggerOfferConfig",
               [](const auto& row) { return Key(row.id); });
    BuildIndex(PaymentTypeConfigRef, PaymentTypeConfig, "PaymentTypeConfig",
               [](const auto& row) { return Key(row.type); });
    BuildIndex(TriggerConditionConfigRef, TriggerConditionConfig, "TriggerConditionConfig",
               [](const auto& row) { return Key(row.id); });
    BuildIndex(TriggerConditionGroupConfigRef, TriggerConditionGroupConfig,
               "TriggerConditionGroupConfig", [](const auto& row) { return Key(row.id); });
    BuildIndex(FreeAdRewardConfigRef, FreeAdRewardConfig, "FreeAdRewardConfig",
               [](const auto& row) { return Key(row.id); });
    // Only active skins are indexed; the list keeps every row.
    BuildIndex(
        CustomSkinConfigRef, CustomSkinConfig, "CustomSkinConfig",
        [](const auto& row) { return row.followerId; },
        [](const auto& row) { return row.active == 1; });
    // The rows name their rewards by ids of IdleRewardConfig. Those ids are not checked while
    // indexing; VerifyConfig does that separately.
    BuildIndex(IdleChestRewardConfigRef, IdleChestRewardConfig, "IdleChestRewardConfig",
               [](const auto& row) { return Key(row.stage); });
    BuildIndex(IdleRewardConfigRef, IdleRewardConfig, "IdleRewardConfig",
               [](const auto& row) { return Key(row.id); });
    // The small first letter is part of the name. The document's spelling is compared without
    // regard to case, but the lookup in optionalTables is exact.
    BuildIndex(flashSaleConfigRef, flashSaleConfig, "flashSaleConfig",
               [](const auto& row) { return Key(row.id); });
    BuildIndex(FlashSaleTriggerConfigRef, FlashSaleTriggerConfig, "FlashSaleTriggerConfig",
               [](const auto& row) { return Key(row.id); });
    BuildIndex(RandomEquipmentGroupConfigRef, RandomEquipmentGroupConfig,
               "RandomEquipmentGroupConfig", [](const auto& row) { return Key(row.id); });
    BuildIndex(GuildDonateRef, GuildDonate, "GuildDonate",
               [](const auto& row) { return Key(row.typeShard); });
    BuildIndex(GuildLevelRef, GuildLevel, "GuildLevel",
               [](const auto& row) { return Key(row.level); });
    BuildIndex(GuildStoreDetailRef, GuildStoreDetail, "GuildStoreDetail",
               [](const auto& row) { return Key(row.id); });
    BuildIndex(GuildStoreRewardRef, GuildStoreReward, "GuildStoreReward",
               [](const auto& row) { return Key(row.id); });
    BuildIndex(GuildAvatarRef, GuildAvatar, "GuildAvatar",
               [](const auto& row) { return Key(row.id); });
    BuildIndex(GuildMoraleConfigRef, GuildMoraleConfig, "GuildMoraleConfig",
               [](const auto& row) { return Key(row.id); });
    BuildIndex(GuildSkillConfigRef, GuildSkillConfig, "GuildSkillConfig",
               [](const auto& row) { return Key(row.id); });
    BuildIndex(GuildGloriousMissionConfigRef, GuildGloriousMissionConfig,
               "GuildGloriousMissionConfig", [](const auto& row) { return Key(row.id); });
    // The five store set tables are indexed separately, one for each kind of store, so their ids
    // do not clash with each other or with the ids of the store tables above.
    BuildIndex(BlackMarketStoreSetRef, BlackMarketStoreSetConfig, "BlackMarketStoreSetConfig",
               [](const auto& row) { return Key(row.id); });
    BuildIndex(ArenaStoreSetRef, ArenaStoreSetConfig, "ArenaStoreSetConfig",
               [](const auto& row) { return Key(row.id); });
    BuildIndex(GuildStoreSetRef, GuildStoreSetConfig, "GuildStoreSetConfig",
               [](const auto& row) { return Key(row.id); });
    BuildIndex(MazeStoreSetRef, MazeStoreSetConfig, "MazeStoreSetConfig",
               [](const auto& row) { return Key(row.id); });
    BuildIndex(HeroStoreSetRef, HeroStoreSetConfig, "HeroStoreSetConfig",
               [](const auto& row) { return Key(row.id); });
    // An optional table, while RelicRarityConfig next to it is a constructed one. A whole document
    // may omit both, but the relic index then stays unbuilt and the rarity index is built empty.
    BuildIndex(MazeRelicsRef, MazeRelicConfig, "MazeRelicConfig",
               [](const auto& row) { return Key(row.id); });
    BuildIndex(RelicRarityConfigRef, RelicRarityConfig, "RelicRarityConfig",
               [](const auto& row) { return Key(row.id); });
    BuildIndex(EnableAdsConfigRef, EnableAdsConfig, "EnableAdsConfig",
               [](const auto& row) { return Key(row.feature); });
    // When a whole document omits this table, its index stays empty and the name is not added to
    // the absent list, unlike the other optional tables that are skipped.
    BuildIndex(ErrorCodeConfigRef, ErrorCodeConfig, "ErrorCodeConfig",
               [](const auto& row) { return Key(row.errorCode); });
    // Takes the rows out of the list itself, unlike the skins above, whose list stays complete.
    // Null rows go too, so here they are dropped and not refused as in other tables. The flag must
    // read exactly "Active". Because the list shrinks first, positions in later error messages
    // count the remaining rows: with row 1 removed, the former row 3 is reported as 2. The type is
    // written with its namespace because the member of the same name hides it.
    std::erase_if(UnionCombo,
                  [](const Ref<Velkar::UnionCombo>& row) { return !row || row->flag != "Active"; });
    BuildIndex(UnionComboRef, UnionCombo, "UnionCombo",
               [](const auto& row) { return Key(row.id); });
    BuildIndex(UnionBonusRef, UnionBonus, "UnionBonus",
               [](const auto& row) { return Key(row.id); });
    // A constructed table, as are the signature, faction group and elder tree tables after it, so
    // a whole document may leave these out and they are indexed as empty.
    BuildIndex(SignatureSystemConfigRef, SignatureSystemConfig, "SignatureSystemConfig",
               [](const auto& row) { return Key(row.id); });
    BuildIndex(SignatureSystemLevelUpConfigRef, SignatureSystemLevelUpConfig,
               "SignatureSystemLevelUpConfig", [](const auto& row) { return Key(row.level); });
    BuildIndex(ChooseHeroFactionGroupConfigRef, ChooseHeroFactionGroupConfig,
               "ChooseHeroFactionGroupConfig", [](const auto& row) { return Key(row.id); });
    BuildIndex(ElderTreeConfigRef, ElderTreeConfig, "ElderTreeConfig",
               [](const auto& row) { return Key(row.id); });
    BuildIndex(ElderTreeSkillRef, ElderTreeSkill, "ElderTreeSkill",
               [](const auto& row) { return Key(row.id); });
    BuildIndex(ElderTreeSpiritConfigRef, ElderTreeSpiritConfig, "ElderTreeSpiritConfig",
               [](const auto& row) { return Key(row.star); });
    BuildIndex(ElderTreeLevelConfigRef, ElderTreeLevelConfig, "ElderTreeLevelConfig",
               [](const auto& row) { return Key(row.level); });
    // Stricter than the presence check. ArtifactConfig counts as given even when the document
    // leaves it out, but the list is then empty and this test refuses it with "ArtifactConfig
    // holds 0 rows, 7 are needed". It applies to partial documents as well.
    if (ArtifactConfig.size() < requiredArtifacts) {
        throw ConfigError(fmt::format("ArtifactConfig holds {} rows, {} are needed",
                                      ArtifactConfig.size(), requiredArtifacts));
    }
    // Can shorten the list but not lengthen it, thanks to the test above. Of 9 rows the first 7
    // stay, in the document's order. Cutting before the index is built means that a null row or a
    // repeated id among the dropped ones does no harm.
    ArtifactConfig.resize(requiredArtifacts);
    BuildIndex(ArtifactConfigRef, ArtifactConfig, "ArtifactConfig",
               [](const auto& row) { return Key(row.artifactId); });
    BuildIndex(ArtifactLevelUpConfigRef, ArtifactLevelUpConfig, "ArtifactLevelUpConfig",
               [](const auto& row) { return Key(row.level); });
    BuildIndex(RaceCharacterConfigRef, RaceCharacterConfig, "RaceCharacterConfig",
               [](const auto& row) { return Key(row.race); });
    BuildIndex(AdventureMapRef, AdventureMap, "AdventureMap",
               [](const auto& row) { return Key(row.mapId); });
    BuildIndex(AdventureEnemyRef, AdventureEnemy, "AdventureEnemy",
               [](const auto& row) { return Key(row.id); });
    // No single field identifies a cell, so the key is a text of map, column and row in that
    // order: map 2, column 5, row 3 gives "2-5-3". A lookup must build its text in the same order.
    // The dashes keep cells apart whose digits would otherwise run together, such as "1-12-3" and
    // "11-2-3".
    BuildIndex(AdventureCellRef, AdventureCell, "AdventureCell", [](const auto& row) {
        return fmt::format("{0}-{1}-{2}", row.mapId, row.column, row.row);
    });
    BuildIndex(AdventureEquipmentRef, AdventureEquipment, "AdventureEquipment",
               [](const auto& row) { return Key(row.id); });
    BuildIndex(AdventureSignatureRef, AdventureSignature, "AdventureSignature",
               [](const auto& row) { return Key(row.id); });
    BuildIndex(AdventureArtifactRef, AdventureArtifact, "AdventureArtifact",
               [](const auto& row) { return Key(row.id); });
    BuildIndex(GrandLevelConfigRef, GrandLevelConfig, "GrandLevelConfig",
               [](const auto& row) { return Key(row.level); });
    BuildIndex(GrandCellTypeConfigRef, GrandCellTypeConfig, "GrandCellTypeConfig",
               [](const auto& row) { return Key(row.cellType); });
    // The normal and the premium rewards are indexed separately, so each table can have its own
    // row for the same level.
    BuildIndex(MonthlyVipNormalRewardConfigRef, MonthlyVipNormalRewardConfig,
               "MonthlyVipNormalRewardConfig", [](const auto& row) { return Key(row.level); });
    BuildIndex(MonthlyVipPremiumRewardConfigRef, MonthlyVipPremiumRewardConfig,
               "MonthlyVipPremiumRewardConfig", [](const auto& row) { return Key(row.level); });
}

// Checks that the reward ids named by the idle chests exist in IdleRewardConfig. It needs the
// index that PrepareData builds, so it must run after it. A missing id is logged and the check
// goes on; nothing is thrown or changed.
void ConfigAll::VerifyConfig() const {
    for (size_t line = 0; line < IdleChestRewardConfig.size(); ++line) {
        const auto& row = IdleChestRewardConfig[line];
        if (!row) continue;
        // A view into the row's own text, which stays in place during the loop. Cutting pieces off
        // the front moves the view without copying the text.
        std::string_view rest = row->item;
        while (!rest.empty()) {
            // Splits the text at semicolons. For "a-10;b-5" the first round takes "a-10" and
            // leaves "b-5"; the second finds no semicolon, takes all that is left and empties the
            // rest, which ends the loop.
            const size_t end = rest.find(';');
            const std::string_view piece = rest.substr(0, end);
            rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
            // Doubled semicolons, as in "a-10;;b-5", give an empty piece that names no id.
            if (piece.empty()) continue;
            // The id is the part before the first dash, so "a-10" gives "a". A piece without a
            // dash is taken whole, because substr accepts npos as its length.
            const std::string id(piece.substr(0, piece.find('-')));
            if (!IdleRewardConfigRef.Contains(id)) {
                // The message says in Vietnamese that the id does not exist in IdleRewardConfig.
                // Its line number counts rows from 1, while the positions in BuildIndex's errors
                // count from 0. A row with two unknown ids gives two messages.
                Engine::LogError(Engine::LogChannel::General,
                                 "Line {}: Khong ton tai id = {} trong IdleRewardConfig", line + 1,
                                 id);
            }
        }
    }
}

}  // namespace Velkar
