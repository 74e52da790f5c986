// The elder tree's rules and bonus source, and the union's bonus arithmetic.
#include <gtest/gtest.h>

#include "core/registry/ingame_registry.h"
#include "heroes/eldertree/elder_tree_manager.h"
#include "heroes/eldertree/elder_tree_popups.h"
#include "heroes/eldertree/elder_tree_util.h"
#include "heroes/eldertree/elder_tree_views.h"
#include "heroes/union/union_manager.h"
#include "heroes/union/union_scenes.h"
#include "records/core/save_records.h"
#include "records/heroes/hero_save.h"
#include "tests/heroes/hero_fixture.h"

namespace Velkar {
namespace {

// Three level rows: caps 5, 5 and 10; branch costs 10, 20 and 30 of CUR1.
constexpr std::string_view kTree = R"(
  "ElderTreeConfig": [{"id": "POOL", "type": "All", "race": "Unknown"},
                      {"id": "HUM", "type": "Faction", "race": "Human", "skills": "SK1;SK2",
                       "unlockSkillStageRequire": 0},
                      {"id": "BEA", "type": "Faction", "race": "Beast", "skills": "",
                       "unlockSkillStageRequire": 0}],
  "ElderTreeSkill": [{"id": "SK1", "unlockLevel": "2;4;8"}, {"id": "SK2", "unlockLevel": ""}],
  "ElderTreeLevelConfig": [
    {"level": 1, "poolCost": "CUR1-100", "branchCost": "CUR1-10", "maxLevelFaction": 5,
     "bonusStat": "Attack-10", "bonusStatOfBranch": "Attack-1",
     "percentBonusStatOfBranch": "Attack-0.01"},
    {"level": 2, "poolCost": "CUR1-200", "branchCost": "CUR1-20", "maxLevelFaction": 5,
     "bonusStat": "Attack-20;Hp-100", "bonusStatOfBranch": "Attack-2",
     "percentBonusStatOfBranch": "Attack-0.02"},
    {"level": 3, "poolCost": "CUR1-300", "branchCost": "CUR1-30", "maxLevelFaction": 10,
     "bonusStat": "Attack-30", "bonusStatOfBranch": "Attack-3",
     "percentBonusStatOfBranch": "Attack-0.03"}],
  "ElderTreeConst": [{"maxDistanceLevelFaction": 2, "levelPoolToUnlockFaction": 1,
                      "levelPoolToLevelUpFaction": 1, "feeResetBranchLevel": "CUR2-5"}],
  "UnionBonus": [{"id": "B1", "detail": "Attack-7"}, {"id": "B2", "detail": "Hp-70"}],
  "UnionCombo": [{"id": "C1", "heroes": "H1;H2", "bonusId": "B1;B2;MISSING", "flag": "Active"}],
  "WorldMapConfig": [{"id": 1001}, {"id": 1002}])";

std::string TreeSave(int pool, int human, int beast, int gold = 1000) {
    return fmt::format(
        R"({{"lb": {{"currentAreaStage": 1001}}, "inventory": {{"items": [{{"itemId": "CUR1", "number": {}}}]}},
            "progress": {{"elderTrees": [{{"id": "POOL", "level": {}}}, {{"id": "HUM", "level": {}}},
                                         {{"id": "BEA", "level": {}}}]}}}})",
        gold, pool, human, beast);
}

float Stat(const std::vector<BonusStat>& list, StatType type) {
    for (const BonusStat& stat : list) {
        if (stat.Type == type) return stat.Value;
    }
    return 0;
}

class ElderTreeRules : public HeroFixture {
protected:
    void HoldTree(int pool, int human, int beast, int gold = 1000) {
        Hold(HeroRow("LH1", "Human"), kTree, TreeSave(pool, human, beast, gold));
        rules.PrepareConfig();
    }
    ElderTreeUtil rules;
};

TEST_F(ElderTreeRules, PoolBonusAndBranchCapAddUpAndGrowPastTheTable) {
    HoldTree(0, 0, 0);
    struct Case {
        int level;
        float attack;
        float hp;
        int cap;
    };
    // Past the last row the last row repeats: 60 + 30 x 2 attack, 20 + 10 x 2 cap.
    for (const Case& c : {Case{0, 0, 0, 0}, Case{1, 10, 0, 5}, Case{2, 30, 100, 10},
                          Case{3, 60, 100, 20}, Case{5, 120, 100, 40}}) {
        const auto bonus = rules.GetTotalBonusPoolAtLevel(c.level);
        EXPECT_FLOAT_EQ(Stat(bonus, StatType::Attack), c.attack) << c.level;
        EXPECT_FLOAT_EQ(Stat(bonus, StatType::MaxHp), c.hp) << c.level;
        EXPECT_EQ(rules.GetMaxFactionLevelAtPoolLevel(c.level), c.cap) << c.level;
    }
    // Asked again from the memo, in any order, the answers stay.
    EXPECT_EQ(rules.GetMaxFactionLevelAtPoolLevel(2), 10);
    EXPECT_FLOAT_EQ(Stat(rules.GetTotalBonusPoolAtLevel(1), StatType::Attack), 10);
    // Costs beyond the table stay the last row's; a branch at 0 costs nothing.
    EXPECT_FLOAT_EQ(rules.GetCostLevelUpPoolAtLevel(9).at(0).number, 300);
    EXPECT_FLOAT_EQ(rules.GetCostLevelUpBranchAtLevel(9).at(0).number, 30);
    EXPECT_TRUE(rules.GetCostLevelUpBranchAtLevel(0).empty());
    // A branch's bonus is its own level's row, held at the last.
    EXPECT_FLOAT_EQ(Stat(rules.GetTotalPlusBonusBranchAtLevel(2), StatType::Attack), 2);
    EXPECT_FLOAT_EQ(Stat(rules.GetTotalPercentBonusBranchAtLevel(7), StatType::Attack), 0.03F);
}

TEST_F(ElderTreeRules, BranchRefusalsComeInOrderCostCapThenDistance) {
    struct Case {
        int pool, human, beast, gold;
        std::string error;
    };
    for (const Case& c : {
             // Pool 0: no cap at all; the cost is checked first.
             Case{0, 0, 0, 0, "STRING_ELDER_BRANCH_LEVELUP_NEED_COST"},
             Case{0, 0, 0, 1000, "STRING_ELDER_BRANCH_LEVELUP_LIMIT_BY_POOL"},
             // Pool 1 caps branches at 5.
             Case{1, 5, 5, 1000, "STRING_ELDER_BRANCH_LEVELUP_LIMIT_BY_POOL"},
             Case{1, 4, 4, 1000, ""},
             // Two above the other branch is the limit; one above may still rise.
             Case{3, 4, 2, 1000, "STRING_ELDER_BRANCH_LEVELUP_LIMIT_BY_ORTHER_BRANCH"},
             Case{3, 3, 2, 1000, ""},
         }) {
        HoldTree(c.pool, c.human, c.beast, c.gold);
        EXPECT_EQ(rules.GetLevelUpError(RaceCharacterType::Human), c.error)
            << c.pool << " " << c.human << " " << c.beast;
        EXPECT_EQ(rules.CanLevelUpBranch(RaceCharacterType::Human), c.error.empty());
    }
}

TEST_F(ElderTreeRules, SkillsRefundsAndMissingEntries) {
    HoldTree(2, 4, 0);
    EXPECT_EQ(rules.GetAmountSkillUnlocked(RaceCharacterType::Human), 2);
    EXPECT_EQ(rules.GetCurrentLevelOfSkill(RaceCharacterType::Human, "SK1"), 2);
    EXPECT_EQ(rules.GetAllSkillIds("SK1"),
              (std::vector<std::string>{"SK1-01", "SK1-02", "SK1-03"}));
    EXPECT_TRUE(rules.GetAllSkillIds("SK2").empty());
    EXPECT_EQ(rules.GetDictLevelUnlock("SK1"), (std::map<int, int>{{1, 2}, {2, 4}, {3, 8}}));
    // Costs 10, 20 and 30 refund as one entry of 60.
    const auto refund = rules.GetAllItemWhenResetBranchAtLevel(3);
    ASSERT_EQ(refund.size(), 1U);
    EXPECT_FLOAT_EQ(refund[0].number, 60);
    EXPECT_FLOAT_EQ(rules.GetAllItemWhenResetBranchAtLevel(2).at(0).number, 30);
    // At level 4 the last row's cost counts again: 10 + 20 + 30 + 30.
    EXPECT_FLOAT_EQ(rules.GetAllItemWhenResetBranch(RaceCharacterType::Human).at(0).number, 90);

    // A save without some nodes gains level-0 entries; unknown entries stay.
    Hold(HeroRow("LH1", "Human"), kTree,
         R"({"progress": {"elderTrees": [{"id": "OLD", "level": 3}, {"id": "HUM", "level": 2}]}})");
    rules.PrepareConfig();
    rules.PrepareData();
    const auto& levels = GameData::Save().progress->elderTrees;
    ASSERT_EQ(levels.size(), 4U);
    EXPECT_EQ(levels[0]->id, "OLD");
    EXPECT_EQ(levels[2]->id, "POOL");
    EXPECT_EQ(levels[2]->level, 0);
    EXPECT_EQ(rules.GetBranchLevel(RaceCharacterType::Human), 2);
}

class ProgressionSources : public ElderTreeRules {
protected:
    void SetUp() override {
        auto& managers = SingleTonInGameHandleManager::Instance();
        managers.ClearRegistrations();
        managers.RegisterManager<ElderTreeUtil>("ElderTreeUtil");
        managers.Init();
    }
    void TearDown() override { SingleTonInGameHandleManager::Instance().ClearRegistrations(); }
};

TEST_F(ProgressionSources, TheTreeAddsItsPoolToEveryHeroAndABranchToItsRace) {
    HoldTree(2, 3, 0);
    ElderTreeUtil::Instance().PrepareConfig();
    const auto adder = ElderTreeBonusAdder::BuildFromSave();
    ASSERT_TRUE(adder);
    std::vector<BonusStat> plus;
    std::vector<BonusStat> percent;
    adder->AddToTotal(plus, percent);
    adder->AddToTotalWithRace(RaceCharacterType::Human, plus, percent);
    adder->AddToTotalWithRace(RaceCharacterType::Machine, plus, percent);
    EXPECT_FLOAT_EQ(Stat(plus, StatType::Attack), 30 + 3);
    EXPECT_FLOAT_EQ(Stat(percent, StatType::Attack), 0.03F);

    // Another team's tree read from its list; nodes the configuration lacks count for nothing.
    std::vector<Engine::Ref<ElderTreeResponse>> levels;
    for (const auto& [id, level] : {std::pair{"POOL", 1}, {"BEA", 2}, {"GONE", 9}}) {
        auto entry = Engine::MakeRef<ElderTreeResponse>();
        entry->id = id;
        entry->level = level;
        levels.push_back(entry);
    }
    const ElderTreeBonusAdder theirs(&levels);
    EXPECT_EQ(theirs.PoolLevel(), 1);
    std::vector<BonusStat> theirPlus;
    theirs.AddToTotalWithRace(RaceCharacterType::Beast, theirPlus, percent);
    EXPECT_FLOAT_EQ(Stat(theirPlus, StatType::Attack), 2);
    // No list at all adds nothing.
    std::vector<BonusStat> none;
    ElderTreeBonusAdder(nullptr).AddToTotal(none, percent);
    EXPECT_TRUE(none.empty());
}

TEST_F(ProgressionSources, TheBranchPanelShowsItsSkillsAndTheHeroesItStrengthens) {
    const auto row = [](std::string_view id, std::string_view race, std::string_view rarity) {
        std::string text = HeroRow(id, race);
        const std::string legendary = R"("rarity": "Legendary")";
        text.replace(text.find(legendary), legendary.size(),
                     fmt::format(R"("rarity": "{}")", rarity));
        return text;
    };
    const std::string heroes = fmt::format(
        "{},{},{},{},{},{}", row("LH1", "Human", "Legendary"), row("LH0", "Human", "Legendary"),
        row("EH1", "Human", "Elite"), row("EH2", "Human", "Elite"), row("RH1", "Human", "RareP"),
        row("LB1", "Beast", "Legendary"));
    const std::string tables = std::string(kTree) + R"(,
      "StarLimit": [{"rarity": "RareP", "minStar": 4}, {"rarity": "Elite", "minStar": 3},
                    {"rarity": "Legendary", "minStar": 5}])";
    // Met: LH1 at 7 stars, EH2 at 4 and the rare RH1; the branch is at 5, the beast's at 0.
    Hold(heroes, tables, R"({"inventory": {"items": [{"itemId": "CUR1", "number": 1000}]},
        "library": {"unlockedCharacters": {"LH1": {"followerId": "LH1", "maxStarReach": 7},
                                           "EH2": {"followerId": "EH2", "maxStarReach": 4},
                                           "RH1": {"followerId": "RH1", "maxStarReach": 5}}},
        "progress": {"elderTrees": [{"id": "POOL", "level": 3}, {"id": "HUM", "level": 5},
                                    {"id": "BEA", "level": 0}]}})");
    ElderTreeUtil::Instance().PrepareConfig();

    using Panel = ElderTreeFactionUpgradePanel;
    const Panel::ViewData data = Panel::MakeViewData(RaceCharacterType::Human);
    // Elite and above of the branch's race: those met first, then the rest by id; an unmet
    // Elite starts below 4 stars and is left out.
    std::vector<std::string> order;
    for (const auto& [id, card] : data.dictCharacterIdData)
        order.push_back(fmt::format("{}:{}:{}", id, card.unlocked, card.star));
    EXPECT_EQ(order, (std::vector<std::string>{"EH2:true:4", "LH1:true:7", "LH0:false:5"}));
    // SK1 opens its levels at branch levels 2, 4 and 8: two of them at 5; SK2 has no gate.
    ASSERT_EQ(data.dictSkillData.Size(), 2U);
    EXPECT_TRUE(data.dictSkillData.At("SK1").unlocked);
    EXPECT_EQ(data.dictSkillData.At("SK1").levelShow, 2);
    EXPECT_TRUE(data.dictSkillData.At("SK2").unlocked);
    EXPECT_EQ(data.dictSkillData.At("SK2").levelShow, 0);
    // The next level costs the last row's 30; the beast at 0 holds the branch back.
    ASSERT_EQ(data.costLevelUp.size(), 1U);
    EXPECT_FLOAT_EQ(data.costLevelUp[0].number, 30);
    EXPECT_FLOAT_EQ(Stat(data.plusBonusStat, StatType::Attack), 3);
    EXPECT_FLOAT_EQ(Stat(data.nextLevelPercentBonusStat, StatType::Attack), 0.03F);
    EXPECT_EQ(data.errorLevelUp, "STRING_ELDER_BRANCH_LEVELUP_LIMIT_BY_ORTHER_BRANCH");

    // A locked skill shows the branch level that opens it.
    GameData::Save().progress->elderTrees[1]->level = 1;
    const Panel::ViewData low = Panel::MakeViewData(RaceCharacterType::Human);
    EXPECT_FALSE(low.dictSkillData.At("SK1").unlocked);
    EXPECT_EQ(low.dictSkillData.At("SK1").levelShow, 2);
    EXPECT_TRUE(low.errorLevelUp.empty());

    // The pool's panel: the stats now and next, the branch cap and the price of the next level.
    const auto pool = ElderTreePoolUpgradePanel::MakeViewData();
    EXPECT_EQ(pool.level, 3);
    EXPECT_EQ(pool.currentMaxPoolLevel, 20);
    EXPECT_EQ(pool.nextMaxPoolLevel, 30);
    const auto attack = StatPair(pool.currentBonusStat, pool.nextBonusStat, StatType::Attack);
    ASSERT_EQ(attack.size(), 2U);
    EXPECT_FLOAT_EQ(attack[0].Value, 60);
    EXPECT_FLOAT_EQ(attack[1].Value, 90);
    // A stat the pool does not give reads as 0 on both sides.
    EXPECT_FLOAT_EQ(StatPair(pool.currentBonusStat, pool.nextBonusStat, StatType::Defence)[1].Value,
                    0);
    EXPECT_FLOAT_EQ(pool.costNextLevel.at(0).number, 300);
}

TEST(ElderTreeSpiritRows, CellsFillRowsOfTheirCountAndAnEmptyListStillHasOneRow) {
    struct Case {
        int cells, perRow, rows;
    };
    for (const Case& c : {Case{0, 3, 1}, Case{1, 3, 1}, Case{3, 3, 1}, Case{4, 3, 2}, Case{7, 3, 3},
                          Case{5, 0, 5}}) {
        EXPECT_EQ(PopupClaimElderTree::RowCount(c.cells, c.perRow), c.rows)
            << c.cells << " at " << c.perRow;
    }
}

TEST(UnionBanner, TallerScreensGrowTheBannersHeroes) {
    struct Case {
        float aspect, scale;
    };
    // 4:3, 16:9, the two edges of the 18:9 class, 18:9 itself and a taller phone.
    for (const Case& c : {Case{0.75F, 1}, Case{0.5625F, 1}, Case{0.5F, 1.3F}, Case{0.46F, 1.3F},
                          Case{0.45F, 1.5F}, Case{0.4F, 1.5F}})
        EXPECT_FLOAT_EQ(BannerScaleForAspect(c.aspect), c.scale) << c.aspect;
}

TEST(UnionBanner, HeroesGrowOnlyAsFarAsTheyStandApartInsideTheBanner) {
    // Places are taken from the banner's middle; a mirrored hero only turns round. On a banner
    // 800 wide, four heroes at 160, 320, 480 and 640 from its left, and three at 160, 400, 640.
    const std::vector<BannerPlacement> four{
        {.x = -240}, {.x = -80}, {.x = 80, .flip = true}, {.x = 240, .flip = true}};
    const std::vector<BannerPlacement> three{{.x = -240}, {.x = 0}, {.x = 240, .flip = true}};
    struct Case {
        const char* what;
        std::vector<BannerPlacement> places;
        float width, size, gap, wanted, factor;
    };
    const Case cases[] = {
        // 160 between centres, 10 of it kept clear: 150 for two half pictures of 100.
        {"four, just apart", four, 800, 100, 10, 1.5F, 1.5F},
        {"four, narrow", four, 800, 180, 10, 1.5F, 150.0F / 180},
        // A wider banner keeps the places where they are: no more room between them.
        {"four, wide banner", four, 2000, 180, 10, 1.5F, 150.0F / 180},
        // 240 between centres: 230 / 180.
        {"three", three, 800, 180, 10, 1.5F, 230.0F / 180},
        // The left side: a centre 60 in leaves room for half a picture of 120.
        {"at the edge", {{.x = -40}}, 200, 100, 10, 2, 1.2F},
        // A larger placement scale takes its share of the room: 210 for halves of 100 and 50.
        {"scaled", {{.x = -60, .scale = 2}, {.x = 150}}, 600, 100, 0, 9, 1.4F},
        {"not laid out", four, 0, 180, 10, 1.3F, 1.3F},
        // Two heroes placed on one spot still show, at half their size.
        {"one on another", {{.x = 0}, {.x = 0}}, 400, 100, 10, 1, 0.5F},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(RoomyPictureFactor(c.places, c.width, c.size, c.gap, c.wanted), c.factor, 1e-4F)
            << c.what;
}

TEST_F(ProgressionSources, UnionStepsAddTheirBonusOnlyWhereARecordExists) {
    HoldTree(0, 0, 0);
    auto combo = Engine::MakeRef<UnionHeroComboResponse>();
    combo->comboId = "C1";
    // Four steps activated, three bonus ids of which one has no record.
    combo->activatedHeroes = {1, 1, 1, 1};
    auto unknown = Engine::MakeRef<UnionHeroComboResponse>();
    unknown->comboId = "NOPE";
    unknown->activatedHeroes = {1};
    const UnionBonusAdder adder(std::vector{combo, unknown});
    std::vector<BonusStat> plus;
    std::vector<BonusStat> percent;
    adder.AddToTotal(plus, percent);
    adder.AddToTotalWithRace(RaceCharacterType::Human, plus, percent);
    EXPECT_FLOAT_EQ(Stat(plus, StatType::Attack), 7);
    EXPECT_FLOAT_EQ(Stat(plus, StatType::MaxHp), 70);
    EXPECT_TRUE(percent.empty());

    // Only the second step: the first bonus is not counted.
    combo->activatedHeroes = {0, 1};
    std::vector<BonusStat> second;
    adder.AddToTotal(second, percent);
    EXPECT_FLOAT_EQ(Stat(second, StatType::Attack), 0);
    EXPECT_FLOAT_EQ(Stat(second, StatType::MaxHp), 70);
}

}  // namespace
}  // namespace Velkar
