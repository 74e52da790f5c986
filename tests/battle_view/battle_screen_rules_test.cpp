// The rules of the battle screens with concrete figures: the countdown text, speeds from the
// battle bus, the stage line, the team-buff pips and texts, and the combat report's bars.
#include <gtest/gtest.h>

#include "battle/core/core_manager.h"
#include "battle/core/null_view_manager.h"
#include "battle/logic/character.h"
#include "battle/report/combat_report_rules.h"
#include "records/modes/modes_save.h"
#include "services/battle_model/hud_rules.h"

namespace Velkar::Testing {
namespace {

// Literal figures go into the rule functions behind the battle screens, and the returned texts,
// pips and bar fractions are compared, without opening a screen. kTable gives the buff ids by row,
// and the row's position, not its name, decides which pips it paints and which text field it
// fills: 0 to 3 are the faction rows, 4 to 8 the Transcended ones. The report tests come in two
// kinds: live fighters built by the CombatReportRules fixture over a core that draws nothing, and
// stored arena reports parsed from their string keys without a core.
const std::vector<std::string> kTable{"SameRace3",    "FullHouse",    "SameRace4",
                                      "SameRace5",    "Transcended1", "Transcended2",
                                      "Transcended3", "Transcended4", "Transcended5"};

// Turns the pips into one letter each so that a whole row compares as a string: a dot is not
// shown, R is red, B is shown but not red. FullHouse thus reads BBBRRR.
std::string Pips(const std::vector<std::string>& active, int count = 6,
                 const std::vector<std::string>& table = kTable) {
    std::string out;
    for (const BuffPip& pip : TeamBuffPips(table, active, count))
        out += !pip.shown ? '.' : pip.red ? 'R' : 'B';
    return out;
}

TEST(BattleScreenRules, CountdownShowsMinutesAndSecondsOfTheRemainingTime) {
    // Fractions are cut off, not rounded, so 59.99 stays at 59 seconds. Whole hours drop out: 3725
    // seconds are 62 minutes and 5 seconds, shown as 02:05. Time below zero stops at 00:00.
    const std::vector<std::pair<double, std::string>> cases{
        {90.4, "01:30"}, {3725, "02:05"}, {59.99, "00:59"}, {0, "00:00"}, {-1.5, "00:00"}};
    for (const auto& [seconds, text] : cases)
        EXPECT_EQ(FormatBattleTimer(seconds), text) << seconds;
}

TEST(BattleScreenRules, SpeedsOutsideZeroToTwoCountAsNormal) {
    // Both ends, 0 and 2, belong to the range. NaN fails every comparison, so a check that merely
    // rejected values below 0 or above 2 would let it through.
    const std::vector<std::pair<float, float>> cases{{0, 0}, {1.5F, 1.5F}, {2, 2},
                                                     {3, 1}, {-1, 1},      {std::nanf(""), 1}};
    for (const auto& [in, out] : cases) EXPECT_EQ(NormalizeTimeScale(in), out) << in;
}

TEST(BattleScreenRules, StageLineByBattleKind) {
    // Echoes the key in brackets, so the expected text shows which key was asked for. The
    // challenge title alone holds a {0}, to check that the number goes into the placeholder.
    const Translate tr = [](std::string_view key) {
        if (key == "STRING_CHALLENGE_STAGE_TITLE") return std::string("Challenge {0}");
        return "[" + std::string(key) + "]";
    };
    // A campaign position packs area and stage: 3012 / 1000 gives area 3 and the remainder gives
    // stage 12. A tower position is a plain floor number.
    EXPECT_EQ(BattleStageLine(BattleState::BossLoop, 3012, tr).text, "[STRING_STAGE] 3-12");
    EXPECT_EQ(BattleStageLine(BattleState::Tower, 27, tr).text, "[STRING_FLOORS] 27");
    EXPECT_EQ(BattleStageLine(BattleState::Challenge, 4, tr).text, "Challenge 4");
    EXPECT_EQ(BattleStageLine(BattleState::TokensHunter, 0, tr).text, "[STRING_BATTLE_PVP]");
    EXPECT_EQ(BattleStageLine(BattleState::PrizeHunt, 0, tr).text, "[STRING_PZ]");
    // With changes false the caller leaves the line as it stands. The bosses below set changes
    // with an empty text instead, which blanks the line.
    for (const BattleState untouched :
         {BattleState::Friend, BattleState::ArcaneMaze, BattleState::HeroTrial,
          BattleState::GrandAdventure, BattleState::Dungeon})
        EXPECT_FALSE(BattleStageLine(untouched, 1001, tr).changes) << Engine::EnumName(untouched);
    // A guild boss fight after a tower floor does not go on naming the floor.
    for (const BattleState boss :
         {BattleState::GuildSoloBoss, BattleState::GuildTeamBoss, BattleState::TwistedBoss}) {
        const StageLine line = BattleStageLine(boss, 20, tr);
        EXPECT_TRUE(line.changes && line.text.empty()) << Engine::EnumName(boss);
    }
}

TEST(BattleScreenRules, TeamBuffPipsFollowTheTablePositions) {
    // Positions count from 0 in kTable, so SameRace3 is 0 and Transcended5 is 8. A later position
    // paints over an earlier one: SameRace5 fills six B pips and Transcended5 then turns them all
    // red.
    const std::vector<std::pair<std::vector<std::string>, std::string>> cases{
        {{}, "......"},
        {{"SameRace3"}, "BBB..."},
        {{"FullHouse"}, "BBBRRR"},
        {{"SameRace4"}, "B.BBBB"},
        {{"SameRace5"}, "BBBBBB"},
        // Position 4 fills the gap position 2 left, else marks pip 4.
        {{"SameRace4", "Transcended1"}, "BRBBBB"},
        {{"SameRace5", "Transcended1"}, "BBBBRB"},
        // Position 5 keeps the first three when position 0 painted them.
        {{"SameRace3", "Transcended2"}, "BBBRRR"},
        {{"Transcended2"}, "...RRR"},
        {{"Transcended3"}, "RRR..."},
        {{"Transcended4"}, "R.RRRR"},
        {{"Transcended5"}, "RRRRRR"},
        {{"SameRace5", "Transcended5"}, "RRRRRR"},
    };
    for (const auto& [active, look] : cases) EXPECT_EQ(Pips(active), look) << look;
    // Rows past the ninth paint nothing; rows short of pips stay in bounds.
    auto longTable = kTable;
    longTable.push_back("Extra");
    // Extra stands at position 9, the tenth row, and is active, yet no pip lights.
    EXPECT_EQ(Pips({"Extra"}, 6, longTable), "......");
    // With two pips, SameRace5 would paint past the end and Transcended1 would mark pip 4; both
    // have to be cut to the given count.
    EXPECT_EQ(Pips({"SameRace5", "Transcended1"}, 2), "BB");
}

TEST(BattleScreenRules, TeamBuffTextsMarkTheActiveRowsAndNumberTheTranscendedOnes) {
    std::vector<TeamBuffRowText> rows;
    // Each text carries its row number, so a text in the wrong field is easy to spot. The flag is
    // true from row 4 on, which marks the Transcended rows.
    for (size_t i = 0; i < kTable.size(); ++i)
        rows.push_back({kTable[i], i >= 4, "Attack +" + std::to_string(i) + "%"});
    const TeamBuffTexts texts = BuildTeamBuffTexts(rows, {"FullHouse", "Transcended2"}, 5);
    EXPECT_EQ(texts.fields[0], "<color=#f8eab2>Attack +0%</color>");
    EXPECT_EQ(texts.fields[1], "<color=#00ffff>Attack +1%</color>");
    EXPECT_EQ(texts.fields[4],
              "<color=#f8eab2>1: Attack +4%</color>\n2: <color=#00ffff>Attack +5%</color>\n"
              "<color=#f8eab2>3: Attack +6%</color>\n<color=#f8eab2>4: Attack +7%</color>\n"
              "<color=#f8eab2>5: Attack +8%</color>\n");
    // 1 is an active row and 0 an inactive one. Rows in the shared field have -1, even row 5,
    // which is active here.
    EXPECT_EQ(texts.icons, (std::vector<int>{0, 1, 0, 0, -1, -1, -1, -1, -1}));
    const TeamBuffTexts none = BuildTeamBuffTexts(rows, {}, 5);
    EXPECT_EQ(none.icons, (std::vector<int>{0, 0, 0, 0, -1, -1, -1, -1, -1}));
}

// Character takes the core and the view by reference, so the fixture owns both for the length of a
// test. Fighter writes the report straight into the character instead of playing a fight.
class CombatReportRules : public ::testing::Test {
public:
    std::shared_ptr<Character> Fighter(std::string id, IdTeam team, CharacterReport report,
                                       bool boss = false) {
        CharacterModel model(id);
        model.IdInGame = id;
        model.TeamId = team;
        model.IsBoss = boss;
        auto character = std::make_shared<Character>(model, *core, view);
        character->Report = report;
        return character;
    }
    NullViewManager view;
    std::shared_ptr<CoreManager> core =
        Engine::Make<CoreManager>(std::make_shared<NullViewManager>());
};

TEST_F(CombatReportRules, BarsMeasureAgainstTheBestOfBothSides) {
    // The three figures are damage dealt, healed and taken. The best damage dealt on either side
    // is the boss's 8000, so the players' bars are 1000 / 8000 = 0.125 and 4000 / 8000 = 0.5. The
    // null fighter gets no row.
    const auto report =
        GetDetailCombatReportData({Fighter("a", IdTeam::Player, {1000, 0, 300}),
                                   Fighter("boss", IdTeam::Enemy, {8000, 0, 0}, true),
                                   Fighter("b", IdTeam::Player, {4000, 0, 600}), nullptr},
                                  "Stage 1-5", false, 5000, 9000, BattleState::BossLoop);
    ASSERT_EQ(report.ListReportPlayer.size(), 2U);
    ASSERT_EQ(report.ListReportEnemy.size(), 1U);
    EXPECT_EQ(report.ListReportPlayer[0].CharModel.IdInGame, "a") << "the battle's order is kept";
    EXPECT_FLOAT_EQ(report.ListReportPlayer[0].PercentDamageDeal, 0.125F);
    EXPECT_FLOAT_EQ(report.ListReportPlayer[1].PercentDamageDeal, 0.5F);
    EXPECT_FLOAT_EQ(report.ListReportEnemy[0].PercentDamageDeal, 1.0F);
    EXPECT_FLOAT_EQ(report.ListReportPlayer[1].PercentDamageTaken, 1.0F);
    // The best healing is 0, and the bars have to come out as 0 instead of dividing by it.
    for (const auto& row : report.ListReportPlayer)
        EXPECT_EQ(row.PercentHpHeal, 0) << "nobody healed";
    EXPECT_EQ(report.Stage, "Stage 1-5");
    EXPECT_FALSE(report.IsPlayerWin);
}

// A key reads as id, level and star, parted by dashes or spaces. CH01 has a level that is no
// number, CB02 lacks its star and EM03 carries two figures instead of three. Their 9999s have to
// stay out of the best values too, or 2000 / 4000 would not give 0.5.
TEST(CombatReportRulesPvp, StoredReportsParseTheirKeysAndSkipMalformedEntries) {
    PvpReport stored;
    stored.attackerWin = true;
    stored.attackerReport["LH12-40-13"] = {2000, 500, 100};
    stored.attackerReport["EH03 35 9"] = {1000, 0, 400};
    stored.attackerReport["CH01-x-5"] = {9999, 9999, 9999};
    stored.attackerReport["CB02-10"] = {9999, 9999, 9999};
    stored.defenderReport["LB06-50-15"] = {4000, 250, 800};
    stored.defenderReport["EM03-20-7"] = {9999, 1};
    const PvpReportRows rows = ReadPvpReport(stored, BattleState::Pvp);
    ASSERT_EQ(rows.attacker.size(), 2U);
    ASSERT_EQ(rows.defender.size(), 1U);
    // EH03 sorts before LH12 yet comes second, so the rows keep the order in which they were
    // stored.
    EXPECT_EQ(rows.attacker[1].CharacterId, "EH03");
    EXPECT_EQ(rows.attacker[1].Level, 35);
    EXPECT_EQ(rows.attacker[1].Star, 9);
    EXPECT_FLOAT_EQ(rows.attacker[0].PercentDamageDeal, 0.5F);
    EXPECT_FLOAT_EQ(rows.attacker[0].PercentHpHeal, 1.0F);
    EXPECT_FLOAT_EQ(rows.defender[0].PercentDamageTaken, 1.0F);
    EXPECT_FLOAT_EQ(rows.attacker[1].PercentDamageTaken, 0.5F);
}

}  // namespace
}  // namespace Velkar::Testing
