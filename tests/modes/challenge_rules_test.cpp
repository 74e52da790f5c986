// The challenge mode's rules: star flags, locks, enemies, the star judgement of a battle, stage
// updates, milestones and the season's time left.
#include <gtest/gtest.h>

#include "battle/core/core_manager.h"
#include "battle/core/null_view_manager.h"
#include "battle/logic/character.h"
#include "battle/protocol/battle_messages.h"
#include "core/state/game_data.h"
#include "engine/ui/controls/scroll_view.h"
#include "modes/challenge/challenge_battle.h"
#include "modes/challenge/challenge_scene.h"
#include "modes/challenge/challenge_util.h"
#include "records/core/config_all.h"
#include "records/core/save_records.h"
#include "records/core/user.h"
#include "records/modes/modes_save.h"
#include "services/battle_model/character_info.h"
#include "widgets/heroes/character_card_view_item.h"
#include "widgets/items/all_item_view.h"

namespace Velkar::Testing {
namespace {

// Fixture that gives each test a fresh config of three stage definitions and two milestones, plus
// a player's save that uses them. ChallengeUtil keeps its state in statics and reads both from
// GameData, so the constructor installs config and save before calling Init, and the destructor
// clears them so that nothing reaches the next test.
class ChallengeRules : public ::testing::Test {
protected:
    ChallengeRules() {
        auto config = std::make_shared<ConfigAll>();
        // Conditions for the second and third star of each definition. The first star has no
        // entry; the stage 1 test expects it for the win itself. Lists inside a value are
        // separated by semicolons.
        const struct {
            const char* id;
            ChallengeCondition c2;
            const char* v2;
            ChallengeCondition c3;
            const char* v3;
        } rows[] = {
            {"A", ChallengeCondition::AllSurvive, "", ChallengeCondition::BeforeTime, "80"},
            {"B", ChallengeCondition::OnlyRace, "Beast;Human", ChallengeCondition::HaveCharOR,
             "LH11;LH12"},
            {"C", ChallengeCondition::HaveRace, "Human;Beast", ChallengeCondition::TotalChar, "2"}};
        for (const auto& r : rows) {
            auto row = Engine::MakeRef<ChallengeDetailConfig>();
            row->challengeID = r.id;
            // Each entry is a character id and a factor on the season's level. With levelMain at
            // 40, the factors 1.5, 0.5 and 0.625 give levels 60, 20 and 25.
            row->enemies = "CB01-1.5;CB02-0.5;CH01-0.625";
            row->condition2 = r.c2;
            row->value2 = r.v2;
            row->condition3 = r.c3;
            row->value3 = r.v3;
            config->ChallengeDetailConfig.push_back(row);
            // The same row goes into both the list and the lookup by id, so a definition added to
            // only one of them would leave the two out of step.
            config->ChallengeDetailConfigRef.Set(r.id, row);
        }
        for (const int stars : {3, 6}) {
            auto row = Engine::MakeRef<ChallengeRewardConfig>();
            row->starRequire = stars;
            // Rewards are written as item id, dash, amount. CUR2 appears in both rows, which lets
            // the milestone test check that amounts of the same item are added up.
            row->rewards = stars == 3 ? "CUR2-100" : "CUR2-50;CUR1-1000";
            config->ChallengeRewardConfig.push_back(row);
        }
        GameData::SetConfig(config);
        save = Engine::MakeRef<User>();
        save->inventory = Engine::MakeRef<InventoryData>();
        save->challenge = Engine::MakeRef<ChallengeMode>();
        save->challenge->levelMain = 40;
        // Stages 1 to 3 with stars 2, 0 and 0; a fourth stage without a definition.
        const struct {
            int stage;
            const char* id;
            // One bit per star: 1 for the first, 2 for the second, 4 for the third. Stage 1's 3
            // therefore means the first two stars, and 7 means all three.
            int flags;
        } stages[] = {{1, "A", 3}, {2, "B", 0}, {3, "C", 0}, {4, "missing", 7}};
        for (const auto& s : stages) {
            auto stage = Engine::MakeRef<ChallengeStage>();
            stage->stageId = s.stage;
            stage->challengeId = s.id;
            stage->starFlags = s.flags;
            save->challenge->stages.Set(s.stage, stage);
        }
        save->challenge->rewardClaimed = {};
        GameData::SetSave(save);
        // Reset comes first so that Init starts from an empty state whatever ran before; Init must
        // follow SetConfig and SetSave because it joins stages to definitions.
        ChallengeUtil::Reset();
        ChallengeUtil::Init();
    }
    ~ChallengeRules() override {
        ChallengeUtil::Reset();
        GameData::Clear();
    }
    // Builds a won battle of 90 seconds with 30 left, so 60 were used and a limit of 80 is met
    // unless a test lowers timeLeftSeconds.
    static ChallengeBattle Win(std::vector<ChallengeMember> side) {
        ChallengeBattle battle;
        battle.side = std::move(side);
        battle.isWin = true;
        battle.battleSeconds = 90;
        battle.timeLeftSeconds = 30;
        return battle;
    }
    // Shared with GameData, so a test can change the season through this reference and can also
    // see what ChallengeUtil wrote back.
    Engine::Ref<User> save;
};

TEST_F(ChallengeRules, StarFlagsLocksAndTheStageList) {
    EXPECT_EQ(ChallengeUtil::ParseStars(5), (std::array<bool, 3>{true, false, true}));
    EXPECT_EQ(ChallengeUtil::MergeStars(true, false, true), 5);
    ASSERT_EQ(ChallengeUtil::stageDetails().size(), 3U) << "a stage without definition is left out";
    // Only stage 1's two stars count. The fourth stage's flags of 7 add nothing, and the maximum
    // is likewise three stars for each of the three listed stages.
    EXPECT_EQ(ChallengeUtil::currentStars(), 2);
    EXPECT_EQ(ChallengeUtil::MaxStars(), 9);
    EXPECT_FALSE(ChallengeUtil::StageGet(1)->Lock());
    EXPECT_FALSE(ChallengeUtil::StageGet(2)->Lock()) << "stage 1 has stars";
    // A lock depends on the stars of the stage just before, not on the total: the player owns two
    // stars, yet stage 3 stays shut.
    EXPECT_TRUE(ChallengeUtil::StageGet(3)->Lock()) << "stage 2 has none";
    EXPECT_EQ(ChallengeUtil::StageGet(2)->RequestText(3), "STRING_CHALLENGE_DESCRIPTION_B_3");
    EXPECT_EQ(ChallengeUtil::StarAt(9), 0);
}

TEST_F(ChallengeRules, EnemiesTakeTheSeasonsLevelRoundedHalfToEven) {
    const auto enemies = ChallengeUtil::EnemiesGet(1);
    ASSERT_EQ(enemies.size(), 3U);
    EXPECT_EQ(enemies[0].CharacterId, "CB01");
    EXPECT_EQ(enemies[0].Level, 60) << "1.5 x 40";
    EXPECT_EQ(enemies[0].Star, 10);
    EXPECT_EQ(enemies[1].Level, 20);
    EXPECT_EQ(enemies[2].Level, 25);
    // An unknown stage yields an empty list, so callers need no separate check before looping over
    // it.
    EXPECT_TRUE(ChallengeUtil::EnemiesGet(99).empty());
}

// BattleResult merges the stars just earned with those in the stage's flags but does not store the
// outcome. That is why the same stage can be judged several times here with different answers;
// recording a result is left to StageUpdate.
TEST_F(ChallengeRules, AWonBattleEarnsTheStarsOfTheConditionsItMet) {
    using R = RaceCharacterType;
    // Stage 1: win, everyone alive, within 80 s.
    auto battle = Win({{"CB01", R::Beast}, {"CB02", R::Beast}});
    battle.timeLeftSeconds = 5;  // 85 s used
    auto result = ChallengeUtil::BattleResult(1, battle);
    ASSERT_TRUE(result);
    EXPECT_TRUE(result->Star1 && result->Star2);
    EXPECT_FALSE(result->Star3) << "85 s of 90 is past 80";
    // With a member dead this battle fails AllSurvive, so the second star can now come only from
    // the flags of 3 already held by stage 1.
    battle.side[1].died = true;
    // The limit is inclusive: 90 - 10 = 80 seconds used still meets a limit of 80.
    battle.timeLeftSeconds = 10;  // 80 s used
    result = ChallengeUtil::BattleResult(1, battle);
    EXPECT_TRUE(result->Star2) << "a star earned before stays";
    EXPECT_TRUE(result->Star3);

    // Stage 2: only Beast or only Human; Aldric or Isolde, the main character's skin aside.
    EXPECT_TRUE(
        ChallengeUtil::BattleResult(2, Win({{"CB01", R::Beast}, {"LB05", R::Beast}}))->Star2);
    // OnlyRace wants the whole side to share one of the listed races. Beast and Human are both
    // listed, but mixing them fails.
    EXPECT_FALSE(
        ChallengeUtil::BattleResult(2, Win({{"CB01", R::Beast}, {"CH01", R::Human}}))->Star2);
    EXPECT_FALSE(ChallengeUtil::BattleResult(2, Win({{"LH11", R::Human, true}}))->Star3)
        << "a hero in a custom skin does not count";
    EXPECT_TRUE(ChallengeUtil::BattleResult(2, Win({{"LH12", R::Human}}))->Star3);

    // Stage 3: both races present, at most two heroes.
    auto both = Win({{"CH01", R::Human}, {"CB01", R::Beast}});
    EXPECT_TRUE(ChallengeUtil::BattleResult(3, both)->Star2);
    EXPECT_TRUE(ChallengeUtil::BattleResult(3, both)->Star3);
    // A third hero breaks the limit of 2. The star seen just above is gone again because the
    // earlier call stored nothing.
    both.side.push_back({"CM01", R::Machine});
    EXPECT_FALSE(ChallengeUtil::BattleResult(3, both)->Star3);

    // A lost battle changes nothing; an unknown stage has no result.
    battle.isWin = false;
    // Stage 2 still has flags 0 despite the wins judged above, so a defeat returns no stars at
    // all.
    EXPECT_EQ(ChallengeUtil::BattleResult(2, battle)->StarFlags(), 0);
    EXPECT_FALSE(ChallengeUtil::BattleResult(42, battle));
}

TEST_F(ChallengeRules, ConditionsOfEquipmentSkillsAndHeroLists) {
    ChallengeBattle battle =
        Win({{"LH11", RaceCharacterType::Human}, {"EH04", RaceCharacterType::Human}});
    // WithEquipmentType needs a match for every listed type: W_ and A_ are both worn, while R_ has
    // no item and fails the second case.
    battle.equippedIds = {"W_SWORD_1", "A_PLATE_3"};
    // Three skills meet a limit of 3 and break a limit of 2, so this limit is inclusive too.
    battle.activeSkillsPlayed = 3;
    const struct {
        ChallengeCondition type;
        const char* value;
        bool met;
    } cases[] = {
        {ChallengeCondition::WithEquipmentType, "W_;A_", true},
        {ChallengeCondition::WithEquipmentType, "W_;R_", false},
        {ChallengeCondition::LimitActiveSkillTime, "3", true},
        {ChallengeCondition::LimitActiveSkillTime, "2", false},
        {ChallengeCondition::HaveCharAND, "LH11;EH04", true},
        {ChallengeCondition::HaveCharAND, "LH11;LH12", false},
        {ChallengeCondition::OnlyRace, "Nonsense", false},  // an unknown name is Machine
        {ChallengeCondition::FinishBattle, "", true},
    };
    // Judge is called directly with a type and value, so no stage, lock or star earned earlier can
    // influence the answer.
    for (const auto& c : cases)
        EXPECT_EQ(ChallengeUtil::Judge({c.type, c.value}, battle), c.met)
            << Engine::EnumName(c.type) << " " << c.value;
}

TEST_F(ChallengeRules, AStageUpdateMovesTheStarTotalAndOpensTheNextStage) {
    ChallengeStage stage;
    stage.stageId = 2;
    stage.challengeId = "B";
    stage.starFlags = 7;
    ASSERT_TRUE(ChallengeUtil::StageUpdate(stage));
    // Stage 2 goes from no stars to three, which moves the total from 2 to 5 without another Init.
    EXPECT_EQ(ChallengeUtil::currentStars(), 5);
    EXPECT_FALSE(ChallengeUtil::StageGet(3)->Lock());
    EXPECT_EQ(save->challenge->stages.At(2)->starFlags, 7) << "kept in the save";
    // Stage 2 belongs to definition B. An update naming A for it is refused, and the return value
    // is the only sign of that.
    stage.challengeId = "A";
    EXPECT_FALSE(ChallengeUtil::StageUpdate(stage)) << "another stage's definition";
}

TEST_F(ChallengeRules, MilestonesOpenAtTheirStarTotal) {
    EXPECT_TRUE(ChallengeUtil::MilestoneClaimable().empty()) << "2 stars, the first needs 3";
    ChallengeStage stage{2, "B", 7};
    ChallengeUtil::StageUpdate(stage);
    EXPECT_EQ(ChallengeUtil::MilestoneClaimable(), (std::vector<int>{3}));
    // The sum covers every milestone, reached or not: 100 + 50 of CUR2 and 1000 of CUR1, although
    // 5 stars do not reach the second one at 6.
    const MapItem all = ChallengeUtil::MilestoneRewards();
    EXPECT_FLOAT_EQ(all.data.Get("CUR2", 0), 150);
    EXPECT_FLOAT_EQ(all.data.Get("CUR1", 0), 1000);
    EXPECT_TRUE(ChallengeUtil::MilestoneClaimedUpdate({3}));
    // Claiming the same milestone twice reports false, and the checks below show it is stored only
    // once.
    EXPECT_FALSE(ChallengeUtil::MilestoneClaimedUpdate({3})) << "already claimed";
    EXPECT_EQ(ChallengeUtil::MilestoneRemain(), (std::set<int>{6}));
    EXPECT_EQ(save->challenge->rewardClaimed, (std::vector<int>{3}));
    // The popup scrolls to the first milestone not reached.
    EXPECT_FLOAT_EQ(ChallengeRewardPopup::ScrollTarget(0, 10), 1);
    // With 10 as the second argument the position falls from 1 at 0 through 0.5 at 4 to 0 at 8, so
    // the end is reached two short of 10.
    EXPECT_FLOAT_EQ(ChallengeRewardPopup::ScrollTarget(4, 10), 0.5F);
    EXPECT_FLOAT_EQ(ChallengeRewardPopup::ScrollTarget(8, 10), 0);
}

TEST_F(ChallengeRules, TheSeasonEndsInServerTicks) {
    EXPECT_EQ(ChallengeUtil::RemainText(-1), "End of Time");
    save->challenge->timeEnd = 1'700'000'000'000;
    // The save holds milliseconds while the timer works in ticks of 100 ns, 10'000 to the
    // millisecond; kEpochTicks then shifts the starting point of the count.
    EXPECT_EQ(ChallengeUtil::SeasonTickEnd(),
              1'700'000'000'000 * 10'000 + ChallengeUtil::kEpochTicks);

    constexpr std::int64_t second = 10'000'000;
    const struct {
        std::int64_t ticks;
        const char* key;
        const char* first;
        // This member does not hide the tick constant of the same name in the table below, since
        // the initialisers are evaluated outside the struct.
        const char* second;
        // Delay until the text must be written again: a minute while days or hours are shown, a
        // second once seconds are visible, and 0 when the time is over.
        double nextMs;
    } cases[] = {
        {(2 * 86'400 + 5 * 3600 + 59) * second, "STRING_CHALLENGE_REMAIN_DAYS", "2", "5", 60'000},
        {86'400 * second, "STRING_CHALLENGE_REMAIN_DAYS", "1", "0", 60'000},
        {(3 * 3600 + 7 * 60 + 30) * second, "STRING_CHALLENGE_REMAIN_HOURS", "3", "7", 60'000},
        {3600 * second, "STRING_CHALLENGE_REMAIN_HOURS", "1", "0", 60'000},
        {(59 * 60 + 5) * second, "STRING_CHALLENGE_REMAIN_MINUTES", "59", "05", 1'000},
        {0, "STRING_CHALLENGE_REMAIN_MINUTES", "00", "00", 1'000},
        {-1, "", "", "", 0},
    };
    for (const auto& c : cases) {
        // Units switch exactly at their boundary: 86'400 s reads as 1 day 0 hours and 3600 s as 1
        // hour 0 minutes. Smaller units are dropped, and only the minutes form pads to two digits.
        // Zero ticks still count as running; -1 gives an empty key.
        const ChallengeUtil::Remain remain = ChallengeUtil::RemainParts(c.ticks);
        EXPECT_EQ(remain.key, c.key) << c.ticks;
        EXPECT_EQ(remain.first, c.first) << c.ticks;
        EXPECT_EQ(remain.second, c.second) << c.ticks;
        EXPECT_EQ(remain.nextWriteMs, c.nextMs) << c.ticks;
    }
}

TEST_F(ChallengeRules, ANewSeasonRecordBuildsTheStagesAgain) {
    // The server replaced the save's section: one stage with all three stars.
    auto season = Engine::MakeRef<ChallengeMode>();
    auto stage = Engine::MakeRef<ChallengeStage>();
    stage->stageId = 1;
    stage->challengeId = "C";
    stage->starFlags = 7;
    season->stages.Set(1, stage);
    season->rewardClaimed = {3};
    save->challenge = season;
    // Init runs here without a Reset, so it has to replace the old stages, stars and claims.
    // Adding to them would leave three stages instead of one and more than 3 stars.
    ChallengeUtil::Init();
    ASSERT_EQ(ChallengeUtil::stageDetails().size(), 1U);
    EXPECT_EQ(ChallengeUtil::StageGet(1)->ChallengeId, "C");
    EXPECT_EQ(ChallengeUtil::currentStars(), 3);
    EXPECT_TRUE(ChallengeUtil::MilestoneClaimed(3));
    EXPECT_EQ(ChallengeUtil::MilestoneClaimable(), std::vector<int>{}) << "3 taken, 6 not reached";
}

TEST_F(ChallengeRules, TheReplayTellsTheSideItsSkillsAndTheTimeUsed) {
    NullViewManager view;
    // Declared before the characters, as is the view, so both outlive the objects that were
    // constructed with them.
    auto core = Engine::Make<CoreManager>(std::make_shared<NullViewManager>());
    const auto fighter = [&](std::string id, std::string hero, IdTeam team, bool main) {
        CharacterModel model(hero);
        model.IdInGame = id;
        model.IdInConfig = hero;
        model.TeamId = team;
        model.Race = RaceCharacterType::Human;
        model.isMainChar = main;
        auto character = std::make_shared<Character>(model, *core, view);
        // The team is set on the character as well as on its model, so both agree on the side it
        // fights for.
        character->MyTeam.TeamId = team;
        return character;
    };
    const std::vector<std::shared_ptr<Character>> characters = {
        fighter("0", "LH11", IdTeam::Player, false), fighter("1", "MC01", IdTeam::Player, true),
        fighter("5", "CB01", IdTeam::Enemy, false)};
    Simulation::BattleData replay;
    const auto act = [&replay](std::int64_t ms, ActionCharacter type, std::string id) {
        Simulation::ActionTime entry;
        entry.time = ms;
        entry.action.CharacterAction = type;
        entry.action.CharacterActionId = std::move(id);
        replay.heroActions.actionTimes.push_back(entry);
    };
    act(1200, ActionCharacter::PlaySkill, "0");
    act(3000, ActionCharacter::PlaySkill, "5");
    act(62'000, ActionCharacter::PlaySkill, "1");
    // The last action is neither a skill nor the player's, yet it fixes the time used: 71.5 s of
    // 90 leaves 18.5.
    act(71'500, ActionCharacter::TakeDamage, "5");
    const ChallengeBattle battle = ChallengeBattleOf(characters, replay, true, 90);
    ASSERT_EQ(battle.side.size(), 2U) << "the enemy is no member of the side";
    EXPECT_EQ(battle.side[0].heroId, "LH11");
    // The main character flag of the model becomes customSkin, which keeps that hero out of the
    // hero list conditions.
    EXPECT_TRUE(battle.side[1].customSkin);
    EXPECT_EQ(battle.activeSkillsPlayed, 2) << "the enemy's skill is not counted";
    EXPECT_FLOAT_EQ(battle.timeLeftSeconds, 18.5F);
    EXPECT_TRUE(battle.isWin);
    // 71.5 s used: within 80 for stage 1's third star.
    EXPECT_TRUE(ChallengeUtil::BattleResult(1, battle)->Star3);
}

}  // namespace
}  // namespace Velkar::Testing
