// Reading whole configuration documents: lenient and strict cells, the id indexes and the table
// rules applied before indexing.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <fmt/format.h>

#include "core/config/config_cache.h"
#include "core/config/config_error.h"
#include "core/config/config_parser.h"
#include "engine/json/json.h"
#include "engine/log/log.h"
#include "platform/storage/files.h"
#include "records/core/config_all.h"
#include "records/core/config_tables.h"
#include "records/social/social_config.h"
#include "tests/support/scratch.h"

namespace Velkar {
namespace {

// Ids run from ART1 to ART followed by the count, with a comma before every row but the first, so
// the result is a valid JSON list even for a count of 0.
std::string Artifacts(int count) {
    std::string rows;
    for (int i = 1; i <= count; ++i) {
        // Doubled braces print as one, so only the two single pairs take arguments: the separator
        // and the number. The second row becomes ,{"artifactId": "ART2", "maxLevel": "10"}.
        rows +=
            fmt::format(R"({}{{"artifactId": "ART{}", "maxLevel": "10"}})", i > 1 ? "," : "", i);
    }
    return "[" + rows + "]";
}

// A document with the tables every configuration needs, plus `extra` members.
std::string Document(std::string_view extra, int artifacts = 7) {
    // The comma before the extra members is written only when there are some, because a trailing
    // comma would make the JSON invalid. Seven artifacts is the default since the parser refuses
    // six, as a later test shows.
    return fmt::format(R"({{"ArtifactConfig": {}, "ItemConfig": [{{"itemId": "CUR1"}}]{}{}}})",
                       Artifacts(artifacts), extra.empty() ? "" : ", ", extra);
}

TEST(ConfigParser, ReadsCellsAndBuildsTheIndexes) {
    // The capture must exist before the document is parsed, since the messages checked below are
    // logged during parsing.
    Engine::CaptureLog log;
    const auto config = ConfigParser::DeserializeConfigAll(Document(R"(
        "LevelUpCost": [{"level": "2", "cost": "CUR1-10;CUR2-5"}, {"level": "3a", "cost": ""}],
        "WorldMapConfig": [{"id": "1001"}, {"id": "1002"}],
        "AdventureCell": [{"mapId": "M1", "column": "2", "row": "3"}])"));
    ASSERT_EQ(config->LevelUpCost.size(), 2u);
    EXPECT_EQ(config->LevelUpCost[0]->cost.size(), 2u);
    // A bad integer cell reads 0 and is logged; the rest of the document is read on.
    EXPECT_EQ(config->LevelUpCost[1]->level, 0);
    EXPECT_TRUE(log.Contains("Cannot parse to int", Engine::LogLevel::Error));
    // The index is built from the value as read, so the row whose level was "3a" is found under 0.
    // Two such rows in one table would therefore share a key.
    EXPECT_TRUE(config->LevelUpCostRef.Contains(0));
    // The key is the parsed number and not the cell's text, and the lookup gives the same row the
    // table holds at that position.
    EXPECT_EQ(config->WorldMapConfigRef.At(1002), config->WorldMapConfig[1]);
    // This table has no single id column; its key joins map, column and row with dashes, here M1,
    // 2 and 3.
    EXPECT_TRUE(config->AdventureCellRef.Contains("M1-2-3"));
    EXPECT_TRUE(config->ItemConfigRef.Contains("CUR1"));
    // Tables a document leaves out are empty, their indexes too.
    EXPECT_TRUE(config->TriggerOfferConfig.empty());
    EXPECT_TRUE(config->TriggerOfferConfigRef.Empty());
    EXPECT_TRUE(config->ErrorCodeConfigRef.Empty());
    // Constant records keep their built-in defaults when the document has none.
    ASSERT_TRUE(config->TotemConstant);
    // Nothing in the document sets this value, so 80 can only come from the record itself, and
    // callers need no null check for this constant.
    EXPECT_EQ(config->TotemConstant->constraintApply, 80);
}

TEST(ConfigParser, AConstantTableReadsItsCellsLikeEveryOtherTable) {
    // Spreadsheet exports leave integer cells empty; the constant tables, sent as a list or as
    // the text of one, read them as 0 instead of losing the whole table.
    Engine::CaptureLog log;
    // A constant table becomes one record and not a list, so its fields are read directly.
    // GuildConstant arrives as a quoted string that holds JSON and has to be parsed a second time;
    // its empty avatar cell must read 0 on that path too.
    const auto config = ConfigParser::DeserializeConfigAll(Document(R"(
        "GameplayConfig": [{"idleEveryTime": "60", "revivePrice": "", "maxLimitChar": ""}],
        "GuildConstant": "[{\"avatar\": \"\", \"minNameLength\": \"8\"}]",
        "TowerConstant": [{"limit": "ten"}])"));
    ASSERT_TRUE(config->GameplayConfig);
    EXPECT_EQ(config->GameplayConfig->idleEveryTime, 60);
    ASSERT_TRUE(config->GuildConstant);
    EXPECT_EQ(config->GuildConstant->avatar, 0);
    EXPECT_EQ(config->GuildConstant->minNameLength, 8);
    ASSERT_TRUE(config->TowerConstant) << "a cell that is no number reads 0 and is logged";
    EXPECT_TRUE(log.Contains("Cannot parse to int", Engine::LogLevel::Error));
}

TEST(ConfigParser, ManyUnreadableCellsAreCountedNotLoggedOneByOne) {
    std::string rows;
    // The level is valid and the cost lacks its amount, so each row holds exactly one unreadable
    // cell and 3000 rows give 3000 errors.
    for (int i = 0; i < 3000; ++i)
        rows += fmt::format(R"({}{{"level": "{}", "cost": "CUR1"}})", i ? "," : "", i);
    Engine::CaptureLog log;
    const auto config = ConfigParser::DeserializeConfigAll(Document(
        fmt::format(R"("LevelUpCost": [{}], "WorldMapConfig": [{{"id": "1001"}}])", rows)));
    EXPECT_EQ(config->LevelUpCost.size(), 3000u) << "every row is still read";
    EXPECT_TRUE(config->WorldMapConfigRef.Contains(1001));
    // The first 20 errors are logged in full and the others are only counted: 3000 - 20 = 2980 in
    // the closing line. This keeps a badly broken table from flooding the log.
    EXPECT_EQ(log.Count("Error Parse"), 20u);
    EXPECT_TRUE(log.Contains("2980 more unreadable values not logged", Engine::LogLevel::Error));
    EXPECT_TRUE(config->LevelUpCost[2999]->cost.empty()) << "each bad cell still reads empty";
}

TEST(ConfigParser, RefusesDocumentsThatCannotBeUsedWhole) {
    // Unlike a bad integer cell, which reads 0, these faults leave no usable configuration: no
    // object at all, text cut short, a repeated key, or six artifacts where seven are needed. A
    // single-item cost is strict as well, although a list cost without an amount merely reads
    // empty.
    const std::string cases[] = {
        "null",
        "{\"ArtifactConfig\": ",
        Document(R"("FollowerCharacter": [{"followerId": "CH01"}, {"followerId": "CH01"}])"),
        Document("", 6),
        Document(R"("EquipmentRarityConfig": [{"rarity": "Epic"}, {"rarity": "Epic"}])"),
        // A rarity with a built-in colour row is given again.
        Document(R"("EquipmentRarityConfig": [{"rarity": "Rare", "faceColor": "#000000"}])"),
        // A single-item cell without an amount spoils the whole document.
        Document(R"("FastRewardConfig": [{"times": "1", "cost": "CUR2"}])"),
        // One id in two purchase tables is a repeated id of the joined table.
        Document(R"("IAPConfig": [{"id": "P1"}], "IAPNewbieConfig": [{"id": "P1"}])"),
    };
    for (const auto& document : cases) {
        EXPECT_ANY_THROW(ConfigParser::DeserializeConfigAll(document)) << document;
    }
    // The loop above accepts any exception type, so this line pins the one for missing artifacts.
    // A handler that catches ConfigError depends on it.
    EXPECT_THROW(ConfigParser::DeserializeConfigAll(Document("", 6)), ConfigError);
}

TEST(ConfigParser, AppliesTheTableRulesBeforeIndexing) {
    const auto config = ConfigParser::DeserializeConfigAll(Document(R"(
        "UnionCombo": [{"id": "U1", "flag": "Active"}, {"id": "U2", "flag": "active"},
                       {"id": "U3", "flag": "Active"}],
        "CustomSkinConfig": [{"followerId": "CH01", "active": "0"},
                             {"followerId": "CH01", "active": "1"},
                             {"followerId": "CH02", "active": "0"}],
        "IAPConfig": [{"id": "P1"}], "IAPPlayerProgressConfig": [{"id": "P3"}],
        "IAPPlayerHeroProgressConfig": [{"id": "P2"}],
        "EquipmentRarityConfig": [{"rarity": "Ascendant", "faceColor": "#111111"},
                                  {"rarity": "Epic", "faceColor": "#222222"}])",
                                                                    9));
    // Nine artifacts go in and the table is cut to the first seven before it is indexed, so ART8
    // is missing from both the list and the index.
    EXPECT_EQ(config->ArtifactConfig.size(), 7u);
    EXPECT_EQ(config->ArtifactConfigRef.Size(), 7u);
    EXPECT_FALSE(config->ArtifactConfigRef.Contains("ART8"));

    // The flag is compared with exact letter case: U2 says "active" and is dropped, which moves U3
    // up to position 1.
    ASSERT_EQ(config->UnionCombo.size(), 2u);
    EXPECT_EQ(config->UnionCombo[1]->id, "U3");

    // The table keeps all three rows, but only active ones are indexed. That is why CH01 may
    // appear twice without counting as a repeated id, and why CH02 cannot be looked up.
    EXPECT_EQ(config->CustomSkinConfig.size(), 3u);
    EXPECT_EQ(config->CustomSkinConfigRef.Size(), 1u);
    EXPECT_EQ(config->CustomSkinConfigRef.At("CH01"), config->CustomSkinConfig[1]);

    // The purchase tables are joined in a fixed order and not in document order: P2 from the hero
    // progress table comes before P3, although P3's table is written first. The source table still
    // keeps its own index.
    ASSERT_EQ(config->IAPConfig.size(), 3u);
    EXPECT_EQ(config->IAPConfig[1]->id, "P2");
    EXPECT_EQ(config->IAPConfig[2]->id, "P3");
    EXPECT_TRUE(config->IAPPlayerProgressConfigRef.Contains("P3"));

    // The document's rarities follow the ten built-in rows.
    ASSERT_EQ(config->EquipmentRarityConfig.size(), 12u);
    // Ten built-in rows and two from the document make 12, and the index has the same size, so
    // neither added rarity repeats a built-in one. Rare is built in, which is why giving it again
    // is refused in the test above.
    EXPECT_EQ(config->EquipmentRarityConfigRef.Size(), 12u);
    EXPECT_EQ(config->EquipmentRarityConfig[10]->rarity, RarityEquipment::Ascendant);
    EXPECT_EQ(config->EquipmentRarityConfig[11]->rarity, RarityEquipment::Epic);
    EXPECT_EQ(config->EquipmentRarityConfigRef.At(RarityEquipment::Epic)->faceColor, "#222222");
    EXPECT_EQ(config->EquipmentRarityConfigRef.At(RarityEquipment::Rare)->faceColor, "#1CD2FF");
}

TEST(ConfigParser, VerifyConfigNamesIdleChestsWithoutAReward) {
    Engine::CaptureLog log;
    // Each entry of the item cell starts with a chest id, and the empty entry between the two ";"
    // is skipped. Only chestB has no matching reward row.
    const auto config = ConfigParser::DeserializeConfigAll(Document(R"(
        "IdleRewardConfig": [{"id": "chestA"}],
        "IdleChestRewardConfig": [{"stage": "1001", "item": "chestA-1-60;;chestB-1-60"}])"));
    // The check runs on a document that has already been accepted; it reports through the log and
    // does not throw, so the configuration stays usable.
    config->VerifyConfig();
    EXPECT_TRUE(log.Contains("Line 1: Khong ton tai id = chestB trong IdleRewardConfig",
                             Engine::LogLevel::Error));
    EXPECT_FALSE(log.Contains("chestA", Engine::LogLevel::Error));
}

TEST(ConfigParser, IndexesTheBuiltInTutorialScriptAndRefusesRepeatedSteps) {
    // The intro steps are keyed by a number and the stage triggers by text, and these indexes hold
    // the records themselves, so fields are reached with a dot.
    const auto script = ConfigParser::DeserializeLocalConfigAll(R"({
        "IntroTutorialConfig": [{"partId": "2001", "message": "M1"}, {"partId": "2002"}],
        "StageTriggerTutorialConfig": [{"featurePartId": "gacha-1", "avatarPosition": "1"}]})");
    ASSERT_EQ(script.IntroTutorialConfigRef.Size(), 2u);
    EXPECT_EQ(script.IntroTutorialConfigRef.At(2001).message, "M1");
    EXPECT_EQ(script.StageTriggerTutorialConfigRef.At("gacha-1").avatarPosition, 1);

    // The last case repeats nothing: its row has no featurePartId, and a step without its key is
    // refused as well.
    const std::string refused[] = {
        "null",
        R"({"IntroTutorialConfig": [{"partId": "2001"}, {"partId": "2001"}]})",
        R"({"StageTriggerTutorialConfig": [{"featurePartId": "a-1"}, {"featurePartId": "a-1"}]})",
        R"({"StageTriggerTutorialConfig": [{"message": "no feature"}]})",
    };
    for (const auto& document : refused) {
        EXPECT_THROW(ConfigParser::DeserializeLocalConfigAll(document), ConfigError) << document;
    }
}

// Members are built in the order they are declared, and each one uses those before it, so the
// order must stay: folder from scratch, files from folder, cache from files. They are destroyed in
// reverse, and googletest builds a new set for every test.
class ConfigCacheTest : public testing::Test {
protected:
    Testing::ScratchFolder scratch{"cache"};
    std::filesystem::path folder = scratch.Path();
    Platform::Files files{folder, folder};
    SaveFileConfig cache{files};
};

TEST_F(ConfigCacheTest, ReadsBackWhatItStored) {
    // The second save is shorter and has a lower version on purpose. It must replace the first one
    // completely, with no rest of the 5000 characters left behind and no rule that the higher
    // version wins.
    cache.SaveFile("ALL_CONFIG2.20.0", 9, std::string(5000, 'x'));
    cache.SaveFile("ALL_CONFIG2.20.0", 3, R"({"a": 1})");
    const auto answer = cache.GetFilesave("ALL_CONFIG2.20.0");
    ASSERT_EQ(answer.status, SaveFileReponseStatus::Success);
    EXPECT_EQ(answer.fileData->version, 3);
    EXPECT_EQ(answer.fileData->content, R"({"a": 1})");
    EXPECT_TRUE(std::filesystem::exists(folder / "ALL_CONFIG2.20.0.dat"));
}

TEST_F(ConfigCacheTest, MissingDamagedAndForeignFilesCountAsMissing) {
    EXPECT_EQ(cache.GetFilesave("never").status, SaveFileReponseStatus::Failed);

    cache.SaveFile("doc", 4, "the whole document");
    std::string bytes = *files.Read("doc.dat");
    // Each entry breaks the file in a different way. The changed byte leaves the length as it was,
    // so comparing lengths alone would not notice it, and the empty file has no header to read.
    const std::string damaged[] = {
        bytes.substr(0, bytes.size() - 3),                     // cut short
        bytes.substr(0, 10),                                   // header cut
        std::string(bytes).replace(bytes.size() - 1, 1, "X"),  // a changed byte
        "some other program's file",
        "",
    };
    for (const auto& content : damaged) {
        // If this write failed, the previous case's bytes would still be on disk and the checks
        // below would prove nothing about the current one, hence the ASSERT.
        ASSERT_TRUE(files.Write("doc.dat", content));
        const auto answer = cache.GetFilesave("doc");
        EXPECT_EQ(answer.status, SaveFileReponseStatus::Failed);
        // A damaged file gives no partial content, so callers must look at the status before they
        // use fileData.
        EXPECT_FALSE(answer.fileData);
    }
}

}  // namespace
}  // namespace Velkar
