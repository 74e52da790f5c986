// Character descriptions, the stat block and team buffs, with concrete figures.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <optional>
#include <tuple>
#include <vector>

#include "battle/logic/area_of_effect.h"
#include "battle/logic/character_stat.h"
#include "battle/logic/team_buff_manager.h"
#include "battle_fixture.h"
#include "core/local/local_save_support.h"
#include "core/state/game_data.h"
#include "engine/log/log.h"
#include "platform/storage/files.h"
#include "platform/storage/preferences.h"
#include "records/battle/battle_config.h"
#include "records/battle/skill_records.h"
#include "records/battle/team_records.h"
#include "records/boot/ads_config.h"
#include "records/core/save_records.h"
#include "records/core/user.h"
#include "records/heroes/hero_save.h"
#include "services/battle_model/character_info.h"
#include "services/battle_model/character_model.h"
#include "services/battle_model/config_find.h"
#include "services/battle_model/equipment_model.h"
#include "services/battle_model/stat_formulas.h"
#include "services/power/combat_power.h"

namespace Velkar {
namespace {

using Testing::BattleDataTest;
using ModelTest = BattleDataTest;

// A client binds the hero calculator's formulas; clearing the battle's data drops them, so a
// later battle in the same process computes with its own configuration again.
TEST_F(ModelTest, ClearingTheBattleDataDropsTheBoundFormulas) {
    // Both figures are taken before anything is bound, because they are the reference for the last
    // two checks. Read any later they would hold the bound results, and the test could not tell
    // whether the battle's own formulas came back.
    const float own = StatFormulas::StatByLevel(100, 1, 1, 10);
    const std::int64_t ownPower = StatFormulas::FormalCombatPower(100, 1000, 50);
    // The two bound functions ignore their arguments and return fixed figures, so a result of 4242
    // or 77 can only have come through the binding.
    StatFormulas::Bind([](int, int, int, float) { return 4242.0F; },
                       [](float, float, float) { return std::int64_t{77}; });
    EXPECT_FLOAT_EQ(StatFormulas::StatByLevel(100, 1, 1, 10), 4242.0F);
    EXPECT_EQ(StatFormulas::FormalCombatPower(100, 1000, 50), 77);
    BattleData::Clear();
    // Clearing and setting the configuration go together here: the expected figures were computed
    // with this configuration, so it has to be in place again before the formulas are asked a
    // second time.
    BattleData::SetConfig(config);
    EXPECT_FLOAT_EQ(StatFormulas::StatByLevel(100, 1, 1, 10), own);
    EXPECT_EQ(StatFormulas::FormalCombatPower(100, 1000, 50), ownPower);
}

// A configured reach: the power, the hero screens and the gear call exactly -1 far and anything
// else close, while the battle gives every reach of -1 or less an unlimited one.
TEST(ReachReading, FarAtExactlyMinusOneUnlimitedInBattleAtMinusOneOrLess) {
    struct Case {
        float distanceAttack;
        RangeType range;
        float battleReach;
    };
    // The case of -0.5 lies between the two rules: it is not exactly -1, so it is close, and it is
    // above -1, so the battle keeps it as a negative reach instead of turning it into 1000. The
    // case of -2 is where the two readings part: close for the one, 1000 for the other.
    for (const Case c : {Case{-1, RangeType::Far, 1000}, Case{-2, RangeType::Close, 1000},
                         Case{-0.5F, RangeType::Close, -0.5F}, Case{0, RangeType::Close, 0},
                         Case{1.5F, RangeType::Close, 1.5F}, Case{4, RangeType::Close, 4}}) {
        EXPECT_EQ(RangeOfDistance(c.distanceAttack), c.range) << c.distanceAttack;
        EXPECT_FLOAT_EQ(ReachFromConfig(c.distanceAttack), c.battleReach) << c.distanceAttack;
    }
}

// The result of the threshold lookup is the number of thresholds at or below the level. With
// "1;20;60" level 0 reaches none, 19 reaches only the first, and 20 already counts for the second
// because a threshold includes its own level.
TEST_F(ModelTest, SkillsFollowTheLevelThresholdsWithFallbackToLevelOne) {
    EXPECT_EQ(CharacterModel::GetLevelSkillByLevelChar(0, "1;20;60"), 0);
    EXPECT_EQ(CharacterModel::GetLevelSkillByLevelChar(19, "1;20;60"), 1);
    EXPECT_EQ(CharacterModel::GetLevelSkillByLevelChar(20, "1;20;60"), 2);
    EXPECT_EQ(CharacterModel::GetLevelSkillByLevelChar(60, "1;20;60"), 3);

    CharacterModel hero(*FindRow(config->FollowerCharacterRef, std::string("H1")));
    hero.SetLevel(1);
    EXPECT_EQ(hero.ActiveSkillModel->Id, "H1-A1");
    EXPECT_TRUE(hero.ListPassiveSkill.empty()) << "passive thresholds above the level";
    hero.SetLevel(25);
    EXPECT_EQ(hero.ActiveSkillModel->Id, "H1-A2");
    // The fallback goes straight to skill level 1, not to the nearest lower one: H1-A2 exists, as
    // level 25 has just shown, and is still passed over.
    hero.SetLevel(70);  // "H1-A3" is missing: back to 1
    EXPECT_EQ(hero.ActiveSkillModel->Id, "H1-A1");
    EXPECT_EQ(hero.ListPassiveSkill.at(0)->Id, "H1-P1") << "H1-P2 is missing: back to 1";

    EXPECT_TRUE(hero.IsMeleeCharacter());
    CharacterModel archer(*FindRow(config->FollowerCharacterRef, std::string("H2")));
    // 1000 is what ReachFromConfig gives for an unlimited reach, so this hero counts as ranged.
    EXPECT_FLOAT_EQ(archer.DistanceAttack, 1000);
    EXPECT_FALSE(archer.IsMeleeCharacter());

    // The boss is never given a level here, so its active skill has to be in place once the
    // constructor returns.
    CharacterModel boss(*FindRow(config->DungeonBossConfigRef, std::string("B1")));
    EXPECT_EQ(boss.ActiveSkillModel->Id, "B1-A1");
    EXPECT_FLOAT_EQ(boss.ScaleCharacter, 2);
    EXPECT_EQ(boss.Rarity, RarityCharacter::Common);
}

// A hero's row and a boss's row give the model the same fighting figures under the same names;
// what a boss's row leaves out stays 0.
TEST_F(ModelTest, AHeroAndABossTakeTheirFightingFiguresFromTheirRows) {
    // Hit points, attack, defence, critical chance and damage, run speed, attack time, delay
    // between attacks and the moment an attack deals its damage.
    const auto figures = [](const CharacterModel& model) {
        // The casts bring whole and fractional figures into one float list, so a single comparison
        // covers all nine. The order matters, since the expected lists below rely on position
        // alone.
        return std::vector<float>{
            float(model.MaxHp), float(model.Attack),  float(model.Defence),
            model.Critical,     model.CriticalDamage, model.SpeedRun,
            model.AttackTime,   model.DelayAttack,    model.ActiveDealDamageTime};
    };
    const CharacterModel hero(*FindRow(config->FollowerCharacterRef, std::string("H1")));
    // The model keeps the critical chance as the row gives it, 0.1234; the cut to thousandths
    // happens later, when CharacterStat takes the figures over.
    EXPECT_EQ(figures(hero), (std::vector<float>{1000, 100, 50, 0.1234F, 1.5F, 4, 0.5F, 1, 0.25F}));
    const CharacterModel boss(*FindRow(config->DungeonBossConfigRef, std::string("B1")));
    EXPECT_EQ(figures(boss), (std::vector<float>{9, 10, 4, 0, 0, 0, 1, 1, 0}));
}

// A boss's passive ids are read as every passive list is: at ";" or a blank, empty pieces and
// ids the store lacks left out.
TEST_F(ModelTest, ABossTakesThePassivesItsTextNamesAtEitherSeparator) {
    // The row is copied before it is edited, so the boss in the shared configuration keeps its own
    // passive text.
    DungeonBossConfig row = *FindRow(config->DungeonBossConfigRef, std::string("B1"));
    row.passiveSkillId = "H1-P1 B1-P9;;H1-P1";
    const CharacterModel boss(row);
    // The text splits into H1-P1, B1-P9, an empty piece and H1-P1. The second has no skill in the
    // store and the third is empty, so two remain. A repeated id is not merged: the same passive
    // is listed twice.
    ASSERT_EQ(boss.ListPassiveSkill.size(), 2U);
    EXPECT_EQ(boss.ListPassiveSkill[0]->Id, "H1-P1");
    EXPECT_EQ(boss.ListPassiveSkill[1]->Id, "H1-P1");
}

TEST_F(ModelTest, FormationTextsAndServerTeams) {
    // An entry reads as id, level, star and scale, joined by "-". The last two may be left out and
    // then count as 1, as they do for H1; H2 gives all four.
    const auto list = ParseStringToListCharacter("H1-4;H2-12-3-1.5;");
    ASSERT_EQ(list.size(), 3U);
    EXPECT_EQ(list[0]->CharacterId, "H1");
    EXPECT_EQ(list[0]->Level, 4);
    EXPECT_EQ(list[0]->Star, 1);
    EXPECT_FLOAT_EQ(list[0]->ScaleBoss, 1);
    EXPECT_EQ(list[1]->Star, 3);
    EXPECT_FLOAT_EQ(list[1]->ScaleBoss, 1.5F);
    EXPECT_FALSE(list[2]) << "a text ending in ';' adds an empty slot";
    EXPECT_EQ(ParseStringToListCharacter("H1-4 H2-5").size(), 2U) << "a blank parts entries too";
    // Star and scale never fail an entry: a bad star leaves both at 1, a bad scale only itself.
    for (const auto& [text, star, scale] :
         {std::tuple{"H1-4-x-2", 1, 1.0F}, std::tuple{"H1-4--2", 1, 1.0F},
          std::tuple{"H1-4-5-big", 5, 1.0F}, std::tuple{"H1-4-5-", 5, 1.0F}}) {
        // The scale is only read once the star is good. In "H1-4-x-2" the valid scale of 2 is
        // therefore lost along with the bad star, and in "H1-4--2" the doubled dash is an empty
        // star, not a scale or star of -2.
        const auto lenient = ParseStringToListCharacter(text);
        ASSERT_EQ(lenient.size(), 1U) << text;
        EXPECT_EQ(lenient[0]->Level, 4) << text;
        EXPECT_EQ(lenient[0]->Star, star) << text;
        EXPECT_FLOAT_EQ(lenient[0]->ScaleBoss, scale) << text;
    }
    // One bad entry fails the whole text: "H1-4;H2" throws although its first entry is complete.
    for (const char* text : {"H1-ten-2", "H1", "H1-4;H2"})
        EXPECT_ANY_THROW(ParseStringToListCharacter(text)) << text << ": the level is required";
    const auto slots = ParseListStringToListCharacter({"H3-7-2", "", "H4-1"});
    ASSERT_EQ(slots.size(), 3U);
    EXPECT_EQ(slots[0]->Star, 2);
    EXPECT_FALSE(slots[1]) << "an empty element keeps its slot";
    EXPECT_EQ(slots[2]->CharacterId, "H4");

    User save;
    // A save without an inventory yields an empty list instead of failing, so the call works on a
    // fresh User.
    EXPECT_TRUE(UserSaveUtilities::GetAllHeroInfo(save).empty());
    save.inventory = Engine::MakeRef<InventoryData>();
    // The cards go in as g2 and then g1, so a list sorted by id would come out the other way round
    // from what is expected below.
    for (const auto& [genId, heroId, level] :
         {std::tuple{"g2", "H2", 9}, std::tuple{"g1", "H1", 5}}) {
        auto card = Engine::MakeRef<InventoryCharacterCard>();
        card->genId = genId;
        card->characterId = heroId;
        card->level = level;
        save.inventory->characterCards[genId] = card;
    }
    const auto owned = UserSaveUtilities::GetAllHeroInfo(save);
    ASSERT_EQ(owned.size(), 2U);
    EXPECT_EQ(owned[0]->GenId, "g2") << "card order";
    EXPECT_EQ(owned[1]->Level, 5);

    TeamDataResponse team;
    auto hero = Engine::MakeRef<HeroDataResponse>();
    hero->followerId = "H1";
    hero->equipments.push_back({"sword", 3});
    hero->signatures.push_back({"sig", 2, true});
    // The formation has an empty middle slot. With true the slot is kept and the result has three
    // entries; with false it is dropped and two remain, so positions in that shorter list no
    // longer match formation slots.
    team.formation = {hero, Ref<HeroDataResponse>(), hero};
    EXPECT_EQ(TeamUtil::GetAllCharacterInfo(team, true).size(), 3U);
    const auto infos = TeamUtil::GetAllCharacterInfo(team, false);
    ASSERT_EQ(infos.size(), 2U);
    EXPECT_TRUE(infos[0]->Equipments.empty()) << "a server hero's pieces are not carried over";
    EXPECT_EQ(infos[0]->Signature->id, "sig");
    EXPECT_EQ(infos[0]->GetItemId(), "H1");
}

TEST_F(ModelTest, StatBlockLimitsAndThousandths) {
    CharacterModel model(*FindRow(config->FollowerCharacterRef, std::string("H1")));
    model.SetLevel(1);
    CharacterStat stat;
    stat.UpdateStatNormalCharacter(model);
    EXPECT_EQ(stat.Attack(), 100);
    EXPECT_EQ(stat.MaxHp(), 1000);
    EXPECT_FLOAT_EQ(stat.Critical(), 0.123F) << "0.1234 fights as 0.123";
    EXPECT_FLOAT_EQ(stat.CriticalDamage(), 1.5F);
    EXPECT_FLOAT_EQ(stat.Cooldown(), 8);
    // A percentage bonus to hit points has no standing value of its own in the block; it only acts
    // on the maximum when a team buff is applied.
    EXPECT_FLOAT_EQ(stat.GetStatByTypeStat(StatType::HpPercent), 0);

    struct Case {
        float critical, criticalDamage, delay;
        float expectCritical, expectCriticalDamage, expectDelay;
    };
    // The first row goes past one end of each range and the second past the other. Critical chance
    // is held within 0 to 0.9, critical damage within 0 to 5 and the delay between attacks within
    // 0.1 to 5, so 1.2 becomes 0.9 and a delay of 8 becomes 5.
    const Case cases[] = {{1.2F, 6, 0.05F, 0.9F, 5, 0.1F}, {-0.5F, -1, 8, 0, 0, 5}};
    for (const Case& c : cases) {
        model.Critical = c.critical;
        model.CriticalDamage = c.criticalDamage;
        model.DelayAttack = c.delay;
        model.MaxHp = 0;
        // The block is reused for each case, so it is reset first to keep figures of the previous
        // case out of the next one.
        stat.ResetAll();
        stat.UpdateStatNormalCharacter(model);
        EXPECT_FLOAT_EQ(stat.Critical(), c.expectCritical);
        EXPECT_FLOAT_EQ(stat.CriticalDamage(), c.expectCriticalDamage);
        EXPECT_FLOAT_EQ(stat.DelayAttack(), c.expectDelay);
        EXPECT_EQ(stat.MaxHp(), 1) << "a maximum of 0 reads as 1";
    }

    ProtectStat store;
    store.SetFraction(0, 0.15F);
    // This comparison is exact, unlike the tolerant float checks above: a fraction must come back
    // from the store as the same float that went in.
    EXPECT_EQ(store.GetFraction(0), 0.15F);
    EXPECT_EQ(store.GetFraction(1), 0) << "never written";
}

TEST_F(ModelTest, TeamBuffBonusesRoundHalfToEvenAndIgnoreOtherKinds) {
    CharacterModel model(*FindRow(config->FollowerCharacterRef, std::string("H1")));
    model.SetLevel(1);
    // An attack of 105 makes a tenth more land exactly on a half, 115.5, which goes to the even
    // neighbour 116.
    model.Attack = 105;
    CharacterStat stat;
    stat.UpdateStatNormalCharacter(model);
    stat.UpdateStatByTeamBuff({{StatType::Attack, 0.1F},
                               {StatType::HpPercent, 0.05F},
                               {StatType::DelayAttack, 0.5F},
                               {StatType::MaxHp, 2}});
    EXPECT_EQ(stat.Attack(), 116) << "115.5 rounds to 116";
    // HpPercent raises the maximum, 1000 * 1.05 = 1050. The bonus of type MaxHp is one of the
    // ignored kinds, as is DelayAttack, so the delay below still has the row's 1.
    EXPECT_EQ(stat.MaxHp(), 1050);
    EXPECT_FLOAT_EQ(stat.DelayAttack(), 1);
    // The second round starts from the rounded 116, not from the model's 105: 116 * 1.1 = 127.6,
    // which gives 128. Code that applies buffs again must rebuild the block first if it wants the
    // plain bonus.
    stat.UpdateStatByTeamBuff({{StatType::Attack, 0.1F}});
    EXPECT_EQ(stat.Attack(), 128) << "applying twice compounds";

    EXPECT_EQ(BonusStatText({StatType::Attack, 0.15F}), "Attack-0.15");
    // Names are matched here without regard to case, while a name that fits no stat type throws.
    EXPECT_EQ(MakeBonusStat("criticaldamage", 2).Type, StatType::CriticalDamage);
    EXPECT_THROW(MakeBonusStat("Speed", 1), std::invalid_argument);
}

TEST_F(ModelTest, TeamBuffsByRaceMix) {
    using R = RaceCharacterType;
    struct Case {
        std::vector<R> races;
        std::vector<std::string> ids;
    };
    // Immortal heroes join the largest group of another race: two Human and two Immortal heroes
    // count as four. Transcended heroes earn buffs by their own number, and the three Machine
    // heroes beside them still earn the buff for three. Two pairs and a single hero earn nothing.
    const Case cases[] = {
        {{R::Human, R::Human, R::Human, R::Human, R::Human}, {"buff_race_5"}},
        {{R::Human, R::Beast, R::Human, R::Beast, R::Human}, {"buff_full_house"}},
        {{R::Human, R::Human, R::Beast, R::Immortal, R::Immortal}, {"buff_race_4"}},
        {{R::Immortal, R::Immortal, R::Immortal}, {"buff_race_3"}},
        {{R::Transcended, R::Machine, R::Transcended, R::Machine, R::Machine},
         {"buff_trans_1", "buff_trans_2", "buff_race_3"}},
        {{R::Human, R::Human, R::Beast, R::Beast, R::Machine}, {}},
        {{}, {}},
    };
    // One manager serves all cases, so each check must replace the ids of the one before; the
    // empty result right after the case with three buffs depends on it.
    TeamBuffManager manager;
    for (const Case& c : cases) {
        manager.CheckTeamBuff(c.races);
        EXPECT_EQ(manager.ListBuffId(), c.ids);
    }
    manager.CheckTeamBuff({R::Human, R::Human, R::Human, R::Human, R::Human});
    ASSERT_EQ(manager.ListBonusStat.size(), 2U);
    EXPECT_FLOAT_EQ(manager.ListBonusStat[1].Value, 0.1F);

    // A table without the row a side asks for is bad data and says so, once: two Immortal
    // heroes alone ask for a row for two, four of a race for a row for four.
    Engine::CaptureLog log;
    manager.CheckTeamBuff({R::Immortal, R::Immortal});
    EXPECT_TRUE(manager.ListBuffId().empty());
    EXPECT_EQ(log.Count("Team Buff is null"), 1);
    TeamBuff three;
    three.id = "buff_race_3";
    three.totalHeroes = 3;
    three.condition = TeamBuffCondition::SameRace;
    // The second argument gives the check its own table. Its row for three is not taken as the
    // next best for four heroes of one race, so no buff applies. The log count is cumulative,
    // hence 2 below.
    manager.CheckTeamBuff({R::Human, R::Human, R::Human, R::Human}, {&three});
    EXPECT_TRUE(manager.ListBuffId().empty());
    EXPECT_EQ(log.Count("Team Buff is null"), 2);

    // Forcing ids replaces the id list only. The bonus list is empty because the last check found
    // no buff, not because the forced id was looked up.
    manager.ForceUpdateTeamBuff({"server_buff"});
    EXPECT_EQ(manager.ListBuffId(), std::vector<std::string>{"server_buff"});
    EXPECT_TRUE(manager.ListBonusStat.empty()) << "bonuses stay as last computed";
}

// The revive offer of a campaign battle: after enough losses in a row, while the day's revives
// last, and never in another battle, with the offer switched off or without the ad constants.
// The result popup keeps the count of losses for the campaign only.
TEST_F(ModelTest, AReviveIsOfferedAfterEnoughLossesWhileTheDaysRevivesLast) {
    // The process id in the folder name keeps test processes that run at the same time out of each
    // other's saved preferences.
    const auto folder =
        std::filesystem::temp_directory_path() / ("drumvale-revive-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    Platform::Files files{folder, folder};
    Platform::Preferences preferences{files};
    GameData::SetPreferences(&preferences);
    auto save = Engine::MakeRef<User>();
    save->id = "42";
    save->progress = Engine::MakeRef<ProgressData>();
    save->progress->teamReward = Engine::MakeRef<TeamReward>();
    GameData::SetSave(save);
    BattleData::SetSaveSource([&save] { return save.TryGet(); });
    config->AdConstConfig = Engine::MakeRef<AdConstConfig>();
    config->AdConstConfig->amountLoseToRevive = 2;
    config->AdConstConfig->reviveDaily = 3;
    GameData::SetConfig(config);
    // The copy is made after the constants are set and then loses only those, so the last case
    // differs from the second in nothing else.
    auto withoutConstants = std::make_shared<ConfigAll>(*config);
    withoutConstants->AdConstConfig = {};

    struct Case {
        const char* what;
        BattleState state;
        int losses;
        int revivesUsed;
        // Left empty, there is no row for the ad at all, which counts as switched on; otherwise
        // the value goes into the row's require field.
        std::optional<bool> adOffered;
        bool constants;
        bool expected;
    };
    // With the constants above, an offer needs at least 2 losses and fewer than 3 revives used.
    // The second case meets every condition, and the refusals around it each show one condition
    // failing.
    const Case cases[] = {
        {"one loss is too few", BattleState::BossLoop, 1, 0, {}, true, false},
        {"two losses earn it", BattleState::BossLoop, 2, 0, {}, true, true},
        {"the day's revives are used", BattleState::BossLoop, 2, 3, {}, true, false},
        {"only campaign battles", BattleState::Tower, 5, 0, {}, true, false},
        {"the ad is switched off", BattleState::BossLoop, 2, 0, false, true, false},
        {"the ad is switched on", BattleState::BossLoop, 2, 0, true, true, true},
        {"no ad constants", BattleState::BossLoop, 2, 0, {}, false, false},
    };
    for (const Case& c : cases) {
        // The count is stored under "BossLoop" whatever battle is asked about, so the Tower case
        // is refused for its state and not for want of losses.
        LocalSaveSupport::SetIntData(LocalSaveKey::Lose, "BossLoop", c.losses);
        save->progress->teamReward->reviveUsed = c.revivesUsed;
        // The table is emptied for each case, or the row that switches the ad off would still be
        // there for a later case that expects none.
        config->EnableAdsConfigRef.Clear();
        if (c.adOffered) {
            auto row = Engine::MakeRef<EnableAdsConfig>();
            row->feature = "adsRevive";
            row->require = *c.adOffered;
            config->EnableAdsConfigRef.Set("adsRevive", row);
        }
        BattleData::SetConfig(c.constants ? config : withoutConstants);
        EXPECT_EQ(BattleUtilitites::CanUseRevive(c.state), c.expected) << c.what;
    }

    // Starting from 1 shows that a Tower result neither adds to the campaign's count nor resets
    // it. For the campaign, two false flags add one loss, and either flag being true sets the
    // count back to 0.
    LocalSaveSupport::SetIntData(LocalSaveKey::Lose, "BossLoop", 1);
    BattleUtilitites::SetLocalSaveRevive(BattleState::Tower, false, false);
    EXPECT_EQ(LocalSaveSupport::GetIntData(LocalSaveKey::Lose, "BossLoop"), 1);
    BattleUtilitites::SetLocalSaveRevive(BattleState::BossLoop, false, false);
    EXPECT_EQ(LocalSaveSupport::GetIntData(LocalSaveKey::Lose, "BossLoop"), 2);
    BattleUtilitites::SetLocalSaveRevive(BattleState::BossLoop, false, true);
    EXPECT_EQ(LocalSaveSupport::GetIntData(LocalSaveKey::Lose, "BossLoop"), 0);
    // This loss lifts the count from 0 to 1 first; without it the reset by the other flag could
    // not be seen.
    BattleUtilitites::SetLocalSaveRevive(BattleState::BossLoop, false, false);
    BattleUtilitites::SetLocalSaveRevive(BattleState::BossLoop, true, false);
    EXPECT_EQ(LocalSaveSupport::GetIntData(LocalSaveKey::Lose, "BossLoop"), 0);

    // GameData was given the address of the local preferences, so it is cleared while they still
    // exist and before their folder is deleted.
    GameData::Clear();
    std::filesystem::remove_all(folder);
}

TEST(EquipmentStatText, EntriesByExactNameAndTheTextsFaults) {
    using S = EquipmentStatType;
    // Entries part at ";" or a blank, empty pieces are skipped, and the keys keep the order of the
    // text.
    const auto stats =
        EquipmentModel::ParseListStringToDictObject("Attack-12.5;;Hp-300 Critical-0.05");
    ASSERT_EQ(stats.Size(), 3U);
    EXPECT_EQ(stats.KeyAt(0), S::Attack);
    EXPECT_FLOAT_EQ(*stats.Find(S::Attack), 12.5F);
    EXPECT_FLOAT_EQ(*stats.Find(S::Hp), 300);
    EXPECT_FLOAT_EQ(*stats.Find(S::Critical), 0.05F);
    EXPECT_EQ(EquipmentModel::ParseListStringToDictObject("").Size(), 0U);
    // The faults in turn are a stat named twice, a name in the wrong case, an unknown name, a
    // value that is no number and a missing value. Case matters here, unlike in MakeBonusStat.
    for (const char* bad : {"Attack-1;Attack-2", "attack-1", "Speed-1", "Hp-many", "Hp"}) {
        EXPECT_THROW(EquipmentModel::ParseListStringToDictObject(bad), std::invalid_argument)
            << bad;
    }
}

TEST(AreaOfEffect, ACircleHoldsItsRadiusOtherShapesHoldEverything) {
    AOE aoe;
    aoe.Radius = 5;
    aoe.TypeAoe = AOEType::Circle;
    // The offsets are 3 and 4, which makes the distance 5: the edge belongs to the circle. With
    // 4.1 in place of 4 it is about 5.08 and falls outside.
    EXPECT_TRUE(HaveAffectByAoe(aoe, {1, 0, 1}, {4, 0, 5})) << "exactly 5 away";
    EXPECT_FALSE(HaveAffectByAoe(aoe, {1, 0, 1}, {4, 0, 5.1F}));
    for (const AOEType shape : {AOEType::Square, AOEType::Cone}) {
        aoe.TypeAoe = shape;
        // The target is about 141 away with the radius still at 5, so the radius plays no part for
        // these shapes.
        EXPECT_TRUE(HaveAffectByAoe(aoe, {0, 0, 0}, {100, 0, 100}));
    }
    // A shape value that is none of the three above affects nothing, not even a target on the very
    // same spot.
    aoe.TypeAoe = static_cast<AOEType>(7);
    EXPECT_FALSE(HaveAffectByAoe(aoe, {0, 0, 0}, {0, 0, 0}));
}

}  // namespace
}  // namespace Velkar
