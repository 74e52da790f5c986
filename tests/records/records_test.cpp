// The configuration and save roots read from the server's shapes, written back, and named as
// the wire names them.
#include <gtest/gtest.h>

#include "engine/json/json.h"
#include "engine/log/log.h"
#include "records/core/config_all.h"
#include "records/core/config_tables.h"
#include "records/core/user.h"
#include "records/core/user_sections.h"
#include "records/events/quest_save.h"

namespace Velkar {
namespace {

using Engine::FieldKind;
using Engine::FromJson;
using Engine::ReadJson;
using Engine::RecordTypeOf;
using Engine::ToJson;

// Numbers and enum values mostly come as texts here, and several cells pack a list into one
// string. In "CUR2-5;CUR3-1" the semicolon parts the entries and the dash parts an id from its
// amount; in the guild skill's cells a bar also parts groups of entries. The tests below depend on
// these exact texts, so a changed cell needs its expectation changed too.
constexpr const char* configDocument = R"({
  "ItemConfig": [
    {"itemId": "CUR1", "typeItem": "Currency", "rarity": "3", "privePerItem": "CUR2-5;CUR3-1"},
    {"itemId": "HS_CH01", "typeItem": "ShardConsumable", "race": "Human"}
  ],
  "FollowerCharacter": [
    {"followerId": "CH01", "race": "Human", "rarity": "Common", "maxHp": "1200",
     "critical": "0.15", "distanceAttack": "-1", "flag": "Active"}
  ],
  "TeamBuff": [{"id": "TB1", "totalHeroes": "3", "condition": "SameRace",
                "stat": "attack-0.1;HpPercent-0.05"}],
  "EquipmentConfigP3": [{"equipmentId": "WE01", "typeEquip": "Weapon", "rarity": "Relic",
                         "listStats": "Attack-10;Hp-200", "levelUnlockSkill": "5;10"}],
  "GuildSkillConfig": [{"id": "GS1", "cost": "CUR1-10|CUR1-20;CUR2-1",
                        "unlockCondition": "|GS0-5;GS2-3"}],
  "ElderTreeSkill": [{"id": "ET1", "unlockLevel": "1;5;10"}],
  "GameplayConfig": [{"atkConstant": "1.5", "idleEveryTime": "60", "revivePrice": "HG-50"}],
  "TotemConstant": "[{\"constraint\": 6}]",
  "BattleConst": [],
  "FastRewardConfig": [{"times": 1, "cost": "HG-50", "watchAds": 2}]
})";

// One read covers the different cell forms side by side. Sizes are checked with ASSERT before an
// element is indexed, because EXPECT would carry on and index past the end of a short list.
TEST(ConfigAllRecord, ReadsRowsConstantsAndCompactCellsFromTheServerDocument) {
    ConfigAll config;
    ReadJson(configDocument, config);

    const auto& items = config.ItemConfig;
    ASSERT_EQ(items.size(), 2u);
    // The text "3" is taken as the enum's number, while the second row's "ShardConsumable" and
    // "Human" are matched by name.
    EXPECT_EQ(items[0]->rarity, RarityItem::Purple);
    ASSERT_EQ(items[0]->privePerItem.size(), 2u);
    EXPECT_EQ(items[0]->privePerItem[0].itemId, "CUR2");
    EXPECT_FLOAT_EQ(items[0]->privePerItem[0].number, 5);
    EXPECT_EQ(items[1]->typeItem, ItemType::ShardConsumable);
    EXPECT_EQ(items[1]->race, RaceCharacterType::Human);

    const auto& hero = *config.FollowerCharacter.at(0);
    EXPECT_EQ(hero.maxHp, 1200);
    EXPECT_FLOAT_EQ(hero.critical, 0.15F);
    // The dash is a sign here and not a separator: a plain number cell is not split the way an id
    // and amount cell is.
    EXPECT_FLOAT_EQ(hero.distanceAttack, -1);

    const auto& buff = *config.TeamBuff.at(0);
    ASSERT_EQ(buff.stat.size(), 2u);
    // The stat name is written in lower case, "attack", and still gives StatType::Attack.
    EXPECT_EQ(buff.stat[0].Type, StatType::Attack);
    EXPECT_EQ(buff.stat[1].Type, StatType::MaxHp);  // HpPercent counts as MaxHp
    EXPECT_FLOAT_EQ(buff.stat[1].Value, 0.05F);

    const auto& weapon = *config.EquipmentConfigP3.at(0);
    EXPECT_EQ(weapon.rarity, RarityEquipmentV2::Relic);
    ASSERT_EQ(weapon.listStats.size(), 2u);
    EXPECT_EQ(weapon.listStats[1].Type, StatType::MaxHp);  // the equipment name "Hp"
    // The same "5;10" form stays text in this field, whereas ElderTreeSkill's "1;5;10" below
    // becomes integers. The field's element type decides, not the cell.
    EXPECT_EQ(weapon.levelUnlockSkill, (ListString{"5", "10"}));

    const auto& skill = *config.GuildSkillConfig.at(0);
    // "CUR1-10|CUR1-20;CUR2-1" gives two groups: the first holds CUR1-10, the second CUR1-20 and
    // CUR2-1.
    ASSERT_EQ(skill.cost.size(), 2u);
    EXPECT_EQ(skill.cost[1].size(), 2u);
    ASSERT_EQ(skill.unlockCondition.size(), 2u);
    // "|GS0-5;GS2-3" starts with a bar, so group 0 has no entries. Dropping it would shift GS0-5
    // and GS2-3 from index 1 to index 0.
    EXPECT_TRUE(skill.unlockCondition[0].empty());  // an empty group is kept
    EXPECT_EQ(skill.unlockCondition[1], (std::vector<std::string>{"GS0-5", "GS2-3"}));
    EXPECT_EQ(config.ElderTreeSkill.at(0)->unlockLevel, (ListInt{1, 5, 10}));

    // The document sends this table as a list of one row, but the config holds it as a single
    // record that may be null, hence the check before it is dereferenced.
    ASSERT_TRUE(config.GameplayConfig);
    EXPECT_FLOAT_EQ(config.GameplayConfig->atkConstant, 1.5F);
    EXPECT_EQ(config.GameplayConfig->idleEveryTime, 60);
    // The row does not name this member, so 0.15 is the record's own default. A partial row leaves
    // the unnamed members at their defaults.
    EXPECT_FLOAT_EQ(config.GameplayConfig->multipleStatByLevel20, 0.15F);
    // The same "HG-50" form fills a list here and a single item in FastRewardConfig's cost further
    // down.
    EXPECT_EQ(config.GameplayConfig->revivePrice.at(0).itemId, "HG");
    // A constant table sent as a text of a one-row list replaces the built-in record whole.
    ASSERT_TRUE(config.TotemConstant);
    // The constructor's value is 4, so 6 shows that the row was read even though the whole list
    // arrived inside a string.
    EXPECT_EQ(config.TotemConstant->constraint, 6);
    // The row sends constraint alone; constraintApply comes out at its default of 80.
    EXPECT_EQ(config.TotemConstant->constraintApply, 80);
    // An empty list leaves the table absent.
    EXPECT_FALSE(config.BattleConst);
    EXPECT_FLOAT_EQ(config.FastRewardConfig.at(0)->cost.number, 50);
}

// No document is read here, so these values come from construction alone. Some constant tables
// already exist at this point and others are null, and code that runs before the first read has to
// allow for both.
TEST(ConfigAllRecord, ConstructorFillsTheBuiltInDefaults) {
    const ConfigAll config;
    // Size first: the at() calls below would throw on a shorter table.
    ASSERT_EQ(config.EquipmentRarityConfig.size(), 10u);
    EXPECT_EQ(config.EquipmentRarityConfig.at(1)->rarity, RarityEquipment::Uncommon);
    EXPECT_EQ(config.EquipmentRarityConfig.at(1)->faceColor, "#97FD88");
    EXPECT_EQ(config.EquipmentRarityConfig.at(9)->rarity, RarityEquipment::Tier4);
    // Rows 5 to 9, the last of them Tier4, share one colour.
    for (size_t relicAndTiers = 5; relicAndTiers < 10; ++relicAndTiers)
        EXPECT_EQ(config.EquipmentRarityConfig.at(relicAndTiers)->faceColor, "#F10C4E");
    ASSERT_TRUE(config.TotemConstant);
    EXPECT_EQ(config.TotemConstant->constraintApply, 80);
    EXPECT_EQ(config.TotemConstant->constraint, 4);
    EXPECT_EQ(config.TotemConstant->constraintLevel, 20);
    ASSERT_TRUE(config.BattleConst);
    EXPECT_FLOAT_EQ(config.BattleConst->normalBattleSpeed, 1.5F);
    ASSERT_TRUE(config.RosterConstant);
    // Lists and indexes start empty rather than with placeholder rows.
    EXPECT_TRUE(config.ErrorCodeConfigRef.Empty());
    EXPECT_TRUE(config.ArtifactConfig.empty());
    EXPECT_TRUE(config.TriggerOfferConfigRef.Empty());
    EXPECT_TRUE(config.ItemConfig.empty());
    // Unlike TotemConstant and BattleConst above, this table is null until a document brings it.
    EXPECT_FALSE(config.GameplayConfig);
    EXPECT_FALSE(config.dictEquipmentMaxLevel);
}

// The second writing is compared with the first, not with the document, because the written form
// need not match the server's: a number sent as "1200" may be written in another way. The single
// values checked afterwards guard against a loss that both writings would share.
TEST(ConfigAllRecord, WritesWhatItReadsBack) {
    ConfigAll config;
    ReadJson(configDocument, config);
    const std::string written = ToJson(config);
    ConfigAll again;
    ReadJson(written, again);
    EXPECT_EQ(ToJson(again), written);
    // Group 1, entry 1 of the cost is the deepest value of the nested cell, so it shows that both
    // levels of separators survive the round trip.
    EXPECT_EQ(again.GuildSkillConfig.at(0)->cost[1][1].itemId, "CUR2");
    EXPECT_EQ(again.TotemConstant->constraint, 6);
}

// Fixes the shape of the root record by counting its fields by kind. Adding, removing or retyping
// a table changes one of the totals, which must then be updated along with it: 167 lists, 137
// indexes, 21 constants and 1 map make up the 326 fields.
TEST(ConfigAllRecord, HasEveryTableIndexAndConstantOfTheDocument) {
    const auto& type = RecordTypeOf<ConfigAll>();
    int lists = 0;
    int indexes = 0;
    int constants = 0;
    int maps = 0;
    for (size_t i = 0; i < type.fields.size(); ++i) {
        // The fields and types lists run in parallel: entry i of one describes entry i of the
        // other.
        const auto& field = *type.types[i];
        const std::string_view name = type.fields[i].name;
        if (field.kind == FieldKind::Custom) {
            ++constants;  // one-row tables have their own reader
        } else if (field.kind == FieldKind::Vector) {
            // Tables of many rows are vectors; the maps whose name ends in "Ref" are counted apart
            // as indexes.
            ++lists;
        } else if (field.kind == FieldKind::Map && name.ends_with("Ref")) {
            ++indexes;
        } else {
            // Whatever fits no earlier branch lands here, so a field of an unexpected kind, or an
            // index named without the suffix, fails by name as well as by count.
            ++maps;
            EXPECT_EQ(name, "dictEquipmentMaxLevel");
        }
    }
    EXPECT_EQ(type.fields.size(), 326u);
    EXPECT_EQ(lists, 167);
    EXPECT_EQ(indexes, 137);
    EXPECT_EQ(constants, 21);
    EXPECT_EQ(maps, 1);
}

// Misspelt and unusual wire names are kept exactly as the server spells them.
TEST(RecordWireNames, KeepTheServerSpelling) {
    // The type is held by reference, so RecordTypeOf has to return an object that outlives the
    // loop below.
    struct Case {
        const Engine::RecordType& type;
        std::string_view name;
    };
    const Case cases[] = {
        {RecordTypeOf<ItemConfig>(), "privePerItem"},
        {RecordTypeOf<User>(), "isMaintenace"},
        {RecordTypeOf<User>(), "playFabMasterId"},
        {RecordTypeOf<WorldMapConfig>(), "enviromentId"},
        {RecordTypeOf<CustomSkinConfig>(), "tattoId"},
        {RecordTypeOf<QuestType>(), "showInDuneon"},
        {RecordTypeOf<QuestType>(), "showInCampain"},
        {RecordTypeOf<GuildNotification>(), "paramaters"},
        {RecordTypeOf<BreedBoxConfig>(), "percenType"},
        {RecordTypeOf<DropBoxX2Config>(), "mintTimes"},
        {RecordTypeOf<IAPConfig>(), "bundleId_iOS"},
        {RecordTypeOf<UnitQuest>(), "requires"},
        {RecordTypeOf<LinkAccountData>(), "drumvalePass"},
        {RecordTypeOf<UnlockConfig>(), "ItemShowPopup"},
        {RecordTypeOf<ConfigAll>(), "ThirtyDailyBaner"},
        {RecordTypeOf<ConfigAll>(), "lockingEggBoxConfig"},
        {RecordTypeOf<ConfigAll>(), "flashSaleConfigRef"},
        {RecordTypeOf<ConfigAll>(), "HeroTrialBotEquipmentConfigsRef"},
        {RecordTypeOf<ConfigAll>(), "MazeRelicsRef"},
        {RecordTypeOf<ConfigAll>(), "ThirtydayConfig"},
    };
    for (const auto& [type, name] : cases) {
        // Find gives a negative index for an unknown name. The ASSERT must come before the cast to
        // size_t, which would turn -1 into a huge index.
        const int index = type.Find(name);
        ASSERT_GE(index, 0) << type.name << "." << name;
        // Comparing the stored name again makes sure of the exact spelling, even if Find were to
        // match more loosely.
        EXPECT_EQ(type.fields[static_cast<size_t>(index)].name, name) << type.name;
    }
}

// Holds the awkward shapes on purpose: lists that are read into maps, gear given by position,
// empty formation slots, a null section, and purchase tabs keyed by name, by number and by a name
// that does not exist.
constexpr const char* saveDocument = R"({
  "errorMessage": "", "errorCode": 0,
  "id": "1048576", "name": "Mira", "serverId": 3, "tokenAccess": "secret-token-123",
  "combatPower": 123456789012, "firstLogin": 1700000000000, "dailyLogin": [1, 2],
  "formationHeroes": ["h1", "", "", "", ""],
  "inventory": {
    "items": [{"itemId": "CUR1", "number": 1500}, {"itemId": "HG", "number": 30.5}],
    "equipmentCards": [{"id": "e1", "equipmentId": "WE01", "level": 3, "bonusFaction": 2}],
    "heroResponseDtos": [{"id": "h1", "followerId": "CH01", "star": 2, "level": 10,
                          "equipmentCardIds": ["e1"]}],
    "characterCards": [{"genId": "h1", "characterId": "CH01", "star": 2, "level": 10}],
    "mainCharacter": {"avatarId": "A1", "equipmentCardIds": ["w", "a", "h", "t"]},
    "maxSlotChar": 100
  },
  "tower": {"towerInfos": [{"type": "all", "floors": 4}, {"type": "human", "floors": 1}],
            "resetTime": 5},
  "tutorial": [{"id": 1, "feature": "intro", "part": 3}],
  "pvp": {"arenaElo": 1200, "equipmentCardIds": ["w2", "a2", "h2", "t2"]},
  "quest": {"isUnlockTodayQuest": true,
            "campaignQuest": [{"id": "c", "type": "CompleteArea", "number": 4}],
            "dailyQuest": {"progress": [{"questConfigId": "D1", "acquireNumber": 2}],
                           "claimReward": [true, false], "resetTime": 9}},
  "iapData": {"totalBuyTimes": {"DailyDeal": ["b1", "b1"], "NoSuchTab": ["x"], "4": ["w"]}},
  "wallOfHonor": {"humanProgression": 2, "stageProgression": 1},
  "guild": null,
  "redDot": {"heroes": true}
})";

// A progress list that names one quest twice cannot say which entry holds: it reads as no
// progress at all, and the list of one entry a quest reads as that entry.
TEST(UserRecord, AQuestProgressListWithARepeatedIdReadsEmpty) {
    // The log capture has to exist before the read, or the message about the repeated id would be
    // missed.
    Engine::CaptureLog log;
    QuestData twice;
    ReadJson(R"({"dailyQuest": {"progress": [{"questConfigId": "D1", "acquireNumber": 2},
        {"questConfigId": "D2", "acquireNumber": 1},
        {"questConfigId": "D1", "acquireNumber": 5}]}})",
             twice);
    // The section itself is still read; the repeated id empties just its progress list, D2
    // included.
    ASSERT_TRUE(twice.dailyQuest);
    EXPECT_EQ(twice.dailyQuest->progress.Size(), 0u);
    EXPECT_TRUE(log.Contains("\"D1\" twice"));
    QuestData once;
    ReadJson(R"({"dailyQuest": {"progress": [{"questConfigId": "D1", "acquireNumber": 2},
        {"questConfigId": "D2", "acquireNumber": 1}]}})",
             once);
    ASSERT_EQ(once.dailyQuest->progress.Size(), 2u);
    // A list on the wire becomes a map keyed by questConfigId, which is why a repeated id matters
    // at all.
    EXPECT_EQ(once.dailyQuest->progress.At("D1")->acquireNumber, 2);
}

TEST(UserRecord, ReadsTheSignInAnswerInTheServerShapes) {
    User user;
    ReadJson(saveDocument, user);

    EXPECT_EQ(user.id, "1048576");
    // The value is far above the 32-bit limit of about 4.29 billion, so a narrower field would cut
    // it.
    EXPECT_EQ(user.combatPower, 123456789012);
    // The wire sends a bare array. Empty slots are kept, so a hero's position in the formation is
    // not shifted.
    EXPECT_EQ(user.formationHeroes->mainFormation.size(), 5u);

    const auto& inventory = *user.inventory;
    // Each item row folds into an id and an amount, and the amount keeps its fraction.
    EXPECT_FLOAT_EQ(inventory.items.At("HG"), 30.5F);
    const auto& piece = *inventory.equipmentCards.At("e1");
    // The equipment row calls this member "id" on the wire, whereas the character cards below send
    // "genId".
    EXPECT_EQ(piece.genId, "e1");
    EXPECT_EQ(piece.bonusFaction, RaceCharacterType::Human);
    EXPECT_EQ(inventory.heroResponseDtos.at(0)->equipmentCardIds.at(0), "e1");
    EXPECT_EQ(inventory.characterCards.At("h1")->level, 10);
    // Gear comes as an array whose position gives the slot: index 2, "h", is the headgear, and in
    // the pvp section index 3, "t2", is the trinket. Reordering the array would put pieces in the
    // wrong slots.
    EXPECT_EQ(inventory.mainCharacter->headGearInventoryId, "h");
    EXPECT_EQ(user.pvp->trinketInventoryId, "t2");

    EXPECT_EQ(user.tower->towerInfos.At("human")->floors, 1);
    // Tutorial rows are keyed by feature and keep the part: "intro" leads to 3, while the row's
    // id, 1, is not the value.
    EXPECT_EQ(user.tutorial->features.At("intro"), 3);
    EXPECT_EQ(user.quest->campaignQuest.At(CampaignQuestType::CompleteArea), 4);
    EXPECT_EQ(user.quest->dailyQuest->progress.At("D1")->acquireNumber, 2);
    EXPECT_EQ(user.quest->dailyQuest->claimReward, (ListBool{1, 0}));
    // Tab names are read as written, numbers as numbers; other keys are dropped.
    const auto& bought = user.iapData->totalBuyTimes;
    // Three keys are sent and two stay: "DailyDeal" by name and "4", which is WeeklyDeal, by
    // number.
    EXPECT_EQ(bought.Size(), 2u);
    // The bundle id "b1" is listed twice and both entries count, so the list must not be reduced
    // to distinct ids.
    EXPECT_EQ(bought.At(ShopType::DailyDeal).size(), 2u);
    EXPECT_TRUE(bought.Contains(ShopType::WeeklyDeal));
    // The section's separate members are gathered into one map under their wire names.
    EXPECT_FLOAT_EQ(user.wallOfHonor->currentReward.At("humanProgression"), 2);
    EXPECT_FALSE(user.guild);
    EXPECT_TRUE(user.redDot.At("heroes"));
    // The document has no artifacts member at all, which leaves the map empty.
    EXPECT_TRUE(user.artifacts.Empty());
}

// A later answer may carry a few members only. Code that keeps a Ref to a section relies on the
// read updating that same object instead of putting a new one in its place.
TEST(UserRecord, ResyncPatchesHeldSectionsInPlace) {
    User user;
    ReadJson(saveDocument, user);
    const Ref<InventoryData> held = user.inventory;
    ReadJson(R"({"inventory": {"maxSlotChar": 120}, "name": "Mira II"})", user);
    // This compares the references, not the contents: a replaced inventory would leave the holder
    // with stale data.
    EXPECT_TRUE(user.inventory == held);
    EXPECT_EQ(held->maxSlotChar, 120);
    EXPECT_FLOAT_EQ(held->items.At("CUR1"), 1500);  // absent members keep their value
    EXPECT_EQ(user.name, "Mira II");
}

TEST(UserRecord, WritesWhatItReadsBackWithoutTheSessionToken) {
    User user;
    ReadJson(saveDocument, user);
    // Checked first, since the search below would prove nothing if the token had not been read.
    EXPECT_EQ(user.tokenAccess.value, "secret-token-123");
    const std::string written = ToJson(user);
    EXPECT_EQ(written.find("secret-token-123"), std::string::npos);

    User again;
    ReadJson(written, again);
    // The second user has no token, and the texts still match because the token is left out of
    // both.
    EXPECT_EQ(ToJson(again), written);
    EXPECT_EQ(again.inventory->equipmentCards.At("e1")->level, 3);
    EXPECT_EQ(again.tower->towerInfos.At("all")->floors, 4);
    // The tab was sent as "4" and is found again under the same enum value after the round trip.
    EXPECT_EQ(again.iapData->totalBuyTimes.At(ShopType::WeeklyDeal).at(0), "w");
    EXPECT_EQ(again.quest->dailyQuest->progress.At("D1")->acquireNumber, 2);
}

}  // namespace
}  // namespace Velkar
