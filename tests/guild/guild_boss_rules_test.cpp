// The guild boss fight's counters with concrete ladders: the bar through the chest milestones,
// the fury levels, the end of the last segment, the twisted realm's mastery ladder, the boss
// kind's tables and tickets, and the next-boss order.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/state/game_data.h"
#include "guild/boss/guild_boss_battle_handler.h"
#include "guild/hunting/twisted_realm_popups.h"
#include "records/core/config_all.h"
#include "records/core/save_records.h"
#include "records/core/user.h"
#include "records/guild/guild_boss_config.h"
#include "records/guild/guild_save.h"
#include "records/shop/vip_config.h"
#include "services/battle_model/battle_data.h"

namespace Velkar::Testing {
namespace {

using H = GuildBossBattleHandler;

// Makes one step of a reward ladder. `dmg` is the total damage that reaches the level, not the
// damage since the step before. Rewards are written as "id-amount" pairs parted by ";", and an
// empty string makes a level that pays nothing.
Ref<DungeonRewardConfig> Rung(int level, int dmg, std::string rewards = "") {
    auto row = Engine::MakeRef<DungeonRewardConfig>();
    row->bossLevel = level;
    row->dmg = dmg;
    row->rewardDungeon = std::move(rewards);
    return row;
}

// Puts the same row object into the table and into its index by level, as the handler's lookups
// may go by either. Give each level once: the table would keep both rows of a repeated level.
void Fill(Table<DungeonRewardConfig>& list, Index<int, DungeonRewardConfig>& index,
          std::vector<Ref<DungeonRewardConfig>> rows) {
    for (const auto& row : rows) {
        list.push_back(row);
        index.Set(row->bossLevel, row);
    }
}

// Runs the handler's static rules without a scene or a battle, on small tables and a user built
// anew for each test. What a test writes into `save` is what the handler reads.
class GuildBossRules : public ::testing::Test {
protected:
    void SetUp() override {
        auto config = std::make_shared<ConfigAll>();
        // Solo ladder 100, 300, 600, 1000; the chests stand at levels 1, 2 and 4.
        Fill(config->GuildSoloBossRewardConfig, config->GuildSoloBossRewardConfigRef,
             {Rung(1, 100), Rung(2, 300), Rung(3, 600), Rung(4, 1000)});
        Fill(config->GuildTeamBossRewardConfig, config->GuildTeamBossRewardConfigRef,
             {Rung(1, 5000), Rung(2, 9000)});
        // Twisted levels 1, 2 and 3 pay; level 4 has no rewards and is no rank.
        Fill(config->GuildTwistedBossRewardConfig, config->GuildTwistedBossRewardConfigRef,
             {Rung(1, 1000, "HG-20;CUR10-100"), Rung(2, 5000, "HG-40"), Rung(3, 20000, "HG-60"),
              Rung(4, 50000)});
        // Level 3 has no chest, so its 600 damage raises fury but is no milestone. The solo bar's
        // milestones are 100, 300 and 1000, at positions 0, 1 and 2.
        for (const auto& [level, chest] :
             std::vector<std::pair<int, std::string>>{{1, "wood"}, {2, "silver"}, {4, "gold"}}) {
            auto row = Engine::MakeRef<GuildBossChestConfig>();
            row->bossLevel = level;
            row->chestId = chest;
            config->GuildBossChestConfig.push_back(row);
        }
        // The row's position is the VIP level, which gives 2, 3 and 4 solo tickets for levels 0, 1
        // and 2.
        for (int vip = 0; vip < 3; ++vip) {
            auto row = Engine::MakeRef<VipConfig>();
            row->guildSoloBossTicket = 2 + vip;
            row->guildTeamBossTicket = 1;
            row->guildTwistedBossTicket = 3;
            config->VipConfig.push_back(row);
        }
        BattleData::SetConfig(config);
        save = Engine::MakeRef<User>();
        save->guild = Engine::MakeRef<GuildData>();
        save->progress = Engine::MakeRef<ProgressData>();
        // The lambda holds its own reference to the user, so the user lives as long as the source
        // does, and later edits through `save` reach the handler.
        BattleData::SetSaveSource([user = save] { return user.Get(); });
    }
    // BattleData is static, so without this the tables and the user would stay for the next test.
    void TearDown() override { BattleData::Clear(); }

    GuildData& Guild() { return *save->guild; }

    Ref<User> save;
};

TEST_F(GuildBossRules, PreparingAFightStartsTheBarAtTheFirstChestAndTellsInOrder) {
    std::vector<std::string> heard;
    // The listeners are connected before PrepareBattle because it tells its starting values while
    // it runs, zeros included.
    auto fury = H::OnFuryLevelChanged().Connect(
        [&](int level) { heard.push_back("fury " + std::to_string(level)); });
    auto milestone = H::OnCurHealthMilestoneChanged().Connect(
        [&](int m) { heard.push_back("milestone " + std::to_string(m)); });
    auto chest = H::OnEnableChest().Connect(
        [&](BossStatus kind) { heard.push_back("kind " + Engine::EnumName(kind)); });
    H::PrepareBattle(BattleState::GuildSoloBoss);
    EXPECT_EQ(H::CurHealth(), 0);
    EXPECT_EQ(H::CurHealthMilestone(), 0);
    EXPECT_EQ(H::FuryLevel(), 0);
    EXPECT_FLOAT_EQ(H::HealthPercent(), 0);
    EXPECT_EQ(H::HealthBarString(), "0/100");
    EXPECT_EQ(heard, (std::vector<std::string>{"fury 0", "milestone 0", "kind SoloBoss"}));
}

TEST_F(GuildBossRules, TheBarCountsDamageUpThroughTheChestMilestones) {
    H::PrepareBattle(BattleState::GuildSoloBoss);
    std::vector<int> milestones;
    // Connected after PrepareBattle, so the starting milestone 0 is not in the list.
    auto heard = H::OnCurHealthMilestoneChanged().Connect([&](int m) { milestones.push_back(m); });
    H::AddDamageTaken(40.9F);  // truncated
    EXPECT_EQ(H::CurHealth(), 40);
    EXPECT_FLOAT_EQ(H::HealthPercent(), 0.4F);
    // Exactly the first chest's 100: the bar moves on to the next chest, 100 to 300.
    H::AddDamageTaken(60);
    EXPECT_EQ(H::CurHealthMilestone(), 1);
    EXPECT_EQ(H::HealthBarString(), "100/300");
    EXPECT_FLOAT_EQ(H::HealthPercent(), 0);
    // One hit past two chests lands on the later one; its segment starts where the hit began.
    H::AddDamageTaken(500);
    // 100 and 500 make 600, which passes the chest at 300 but not the one at 1000.
    EXPECT_EQ(H::CurHealth(), 600);
    EXPECT_EQ(H::CurHealthMilestone(), 2);
    EXPECT_EQ(H::MaxHealth(), 1000);
    EXPECT_EQ(H::LastMaxHealth(), 300);
    // The share is counted within the segment: (600 - 300) / (1000 - 300).
    EXPECT_FLOAT_EQ(H::HealthPercent(), 300.0F / 700.0F);
    EXPECT_EQ(H::HealthBarString(), "600/1,000");
    // Past the last chest the last segment empties and fills again, without a milestone event.
    H::AddDamageTaken(450);
    // 600 and 450 make 1050, past the last chest. The count goes back to the segment's start at
    // 300, and the 50 left over are dropped.
    EXPECT_EQ(H::CurHealth(), 300);
    EXPECT_EQ(H::CurHealthMilestone(), 2);
    EXPECT_FLOAT_EQ(H::HealthPercent(), 0);
    EXPECT_EQ(milestones, (std::vector<int>{1, 2}));
}

TEST_F(GuildBossRules, FuryRisesOneLevelAHitAndStopsAtTheLadderTop) {
    H::PrepareBattle(BattleState::GuildSoloBoss);
    std::vector<int> heard;
    auto fury = H::OnFuryLevelChanged().Connect([&](int level) { heard.push_back(level); });
    H::AddDamageTaken(350);  // past 100 and 300 at once
    EXPECT_EQ(H::FuryLevel(), 1);
    H::AddDamageTaken(1);
    // A total of 351 crosses no new step; this hit takes the level that the hit before had reached
    // but could raise only once.
    EXPECT_EQ(H::FuryLevel(), 2);
    // Two of these hits are enough for levels 3 and 4. The other eight show that the top level is
    // neither passed nor told again.
    for (int i = 0; i < 10; ++i) H::AddDamageTaken(5000);
    EXPECT_EQ(H::FuryLevel(), 4) << "four rows, four levels";
    EXPECT_EQ(heard, (std::vector<int>{1, 2, 3, 4}));
    // The team boss's own ladder decides its fury.
    H::PrepareBattle(BattleState::GuildTeamBoss);
    // One short of the team ladder's first step. On the solo ladder the same hit would already
    // have raised fury.
    H::AddDamageTaken(4999);
    EXPECT_EQ(H::FuryLevel(), 0);
    EXPECT_EQ(H::HealthBarString(), "4,999/5,000");
}

TEST_F(GuildBossRules, MilestoneSearchAndThresholdsFollowTheKindLastPrepared) {
    H::PrepareBattle(BattleState::GuildSoloBoss);
    int found = -1;
    // The search gives the first chest whose damage is not below the value: 100 is too small for
    // 250, 300 is enough, so position 1.
    EXPECT_TRUE(H::TryFindMilestone(0, 250, found));
    EXPECT_EQ(found, 1);
    // The bound is inclusive: exactly 1000 still finds the last chest.
    EXPECT_TRUE(H::TryFindMilestone(0, 1000, found));
    EXPECT_EQ(found, 2);
    EXPECT_FALSE(H::TryFindMilestone(0, 1001, found));
    // `found` held 2 from the search before, so a failed search does write to it.
    EXPECT_EQ(found, 0) << "nothing found keeps the start";
    EXPECT_EQ(H::GetMaxHealth(3), 0) << "past the chest list";
    // The argument is a position in the chest list, not a boss level: position 2 is gold, which
    // stands at level 4, while level 2 has silver.
    EXPECT_EQ(H::GetChestSpriteName(2), "gold");
    EXPECT_EQ(H::GetChestSpriteName(7), "");
}

TEST_F(GuildBossRules, BossKindsMapToTheirBattlesTablesAndTickets) {
    EXPECT_EQ(H::GetBossStatus(BattleState::TwistedBoss), BossStatus::TwistedRealm);
    EXPECT_EQ(H::GetBossStatus(BattleState::GuildTeamBoss), BossStatus::TeamBoss);
    // A battle that is no guild boss fight falls back to the solo kind.
    EXPECT_EQ(H::GetBossStatus(BattleState::Pvp), BossStatus::SoloBoss);
    EXPECT_EQ(H::GetBattleState(BossStatus::TwistedRealm), BattleState::TwistedBoss);
    // 7 is none of the kinds used here, so this takes the fallback of the reverse mapping.
    EXPECT_EQ(H::GetBattleState(static_cast<BossStatus>(7)), BattleState::GuildSoloBoss);
    // Only the team table has two rows, so the size tells which table was chosen.
    EXPECT_EQ(H::GuildRewardConfig(BossStatus::TeamBoss).size(), 2U);
    // Without a kind given, the ladder comes from the running battle. This test prepares none, and
    // the call throws instead of picking a ladder.
    EXPECT_THROW(H::GetDungeonRewardConfig(), std::logic_error) << "no guild boss battle runs";

    Guild().soloBossTicket = 1;
    Guild().twistedBossTicket = 2;
    EXPECT_EQ(H::GetCurrentUsedTicket(BossStatus::SoloBoss), 1);
    EXPECT_EQ(H::GetCurrentUsedTicket(BossStatus::TwistedRealm), 2);
    save->progress->currentLevelVip = 2;
    // VIP level 2 reads the third row: 2 + 2 tickets.
    EXPECT_EQ(H::GetMaxTicket(BossStatus::SoloBoss), 4);
    EXPECT_EQ(H::GetMaxTicket(BossStatus::TeamBoss), 1);
    save->progress->currentLevelVip = 9;
    EXPECT_EQ(H::GetMaxTicket(BossStatus::SoloBoss), 4) << "past the table: its last row";
    Guild().resetSoloBossTime = 1234;
    Guild().nextTwistedBossResetTime = 5678;
    EXPECT_EQ(H::GetResetBossTime(BossStatus::SoloBoss), 1234);
    EXPECT_EQ(H::GetResetBossTime(BossStatus::TwistedRealm), 5678);
}

TEST_F(GuildBossRules, TheTwistedBossRecordAndFormationAreTheCurrentBosss) {
    auto b1 = Engine::MakeRef<DungeonDamageRecord>();
    b1->bossId = "B1";
    b1->damage = 6000;
    b1->formations = {"h1", "h2"};
    auto b2 = Engine::MakeRef<DungeonDamageRecord>();
    b2->bossId = "B2";
    // The current boss is put second, so a lookup that just took the first record would fail.
    Guild().twistedBosses = {b2, b1};
    Guild().currentTwistedBoss = "B1";
    EXPECT_EQ(H::GetCurrentDataOfTwistedBoss(Guild())->damage, 6000);
    EXPECT_EQ(H::GetFormationByBattleState(BattleState::TwistedBoss, Guild()),
              (std::vector<std::string>{"h1", "h2"}));
    // Writes into the stored record itself; `b1` is the same object as the one in the guild's
    // list, so the change shows through it.
    H::SetCurrentFormationForTwistedBoss({"h3"}, Guild());
    EXPECT_EQ(b1->formations, std::vector<std::string>{"h3"});
    EXPECT_TRUE(b2->formations.empty());
    Guild().currentTwistedBoss = "B4";
    // A boss without a record yields an empty record and not null, so callers can read its damage
    // at once. Asking does not change the save.
    const Ref<DungeonDamageRecord> none = H::GetCurrentDataOfTwistedBoss(Guild());
    EXPECT_EQ(none->damage, 0);
    EXPECT_EQ(Guild().twistedBosses.size(), 2U) << "the empty record is not added";
    EXPECT_TRUE(H::GetFormationByBattleState(BattleState::TwistedBoss, Guild()).empty());
}

TEST_F(GuildBossRules, TheMasteryLadderCountsOnlyRewardedLevels) {
    const auto ladder = H::GetTwistedBossRewards();
    ASSERT_EQ(ladder.size(), 3U);
    // Each entry leads from the level to the damage needed, written as text, and from there to the
    // parsed rewards. "HG-20;CUR10-100" gives two of them.
    const auto& first = ladder[0].at(1).at("1000");
    ASSERT_EQ(first.size(), 2U);
    EXPECT_EQ(first[1].itemId, "CUR10");
    EXPECT_FLOAT_EQ(first[1].number, 100);
    // Level 4 exists in the table but pays nothing, so the ranks end at 3.
    EXPECT_EQ(H::GetMaximumOfRank(), 3);
    EXPECT_EQ(H::GetCurrentRankForTwistedBoss(0), 0);
    EXPECT_EQ(H::GetCurrentRankForTwistedBoss(2), 2);
    // A level above the ranks comes down to the highest rank.
    EXPECT_EQ(H::GetCurrentRankForTwistedBoss(5), 3);
    EXPECT_EQ(H::GetNextMileStoneToReachNewLevel(3), -1) << "the top rewarded level";
    auto record = Engine::MakeRef<DungeonDamageRecord>();
    record->bossId = "B2";
    record->damage = 3200;
    Guild().twistedBosses = {record};
    Guild().currentTwistedBoss = "B2";
    // From level 1 the next step is level 2 at 5000, and the damage already dealt is taken off.
    EXPECT_EQ(H::GetNextMileStoneToReachNewLevel(1), 5000 - 3200);
    record->damage = 7000;
    // The difference is not held at zero, so a result below zero can mean a step already passed as
    // well as the -1 of the top level.
    EXPECT_EQ(H::GetNextMileStoneToReachNewLevel(1), -2000) << "already past it";
    // The list need not be sorted: the answer is the smallest larger number, 2, and not the first
    // larger one, 4.
    EXPECT_EQ(H::FindNextLargerNumber({1, 4, 2}, 1), 2);
    // Zero stays zero although it lies below the first entry; the next check shows that another
    // number below the list is raised to its first entry.
    EXPECT_EQ(H::FindLessNearestOrEqual({1, 2, 3}, 0), 0);
    EXPECT_EQ(H::FindLessNearestOrEqual({2, 3}, 1), 2) << "below the first: the first";
}

TEST(GuildBossTexts, DamageReadsWithSeparatorsFromAThousandAndTheTwistedBossesGoRound) {
    EXPECT_EQ(H::FormatDamage(999), "999");
    EXPECT_EQ(H::FormatDamage(1000), "1,000");
    EXPECT_EQ(H::FormatDamage(1'254'000), "1,254,000");
    EXPECT_EQ(PopupTwistedRealmNextBoss::GetNextBossElement("B1"), "B2");
    EXPECT_EQ(PopupTwistedRealmNextBoss::GetNextBossElement("B4"), "B1");
    // An id outside the round starts it again at the first boss, just as the last boss leads back
    // to it.
    EXPECT_EQ(PopupTwistedRealmNextBoss::GetNextBossElement("B9"), "B1");
}

}  // namespace
}  // namespace Velkar::Testing
