// Server-pushed quests: the two stores a push updates, the quest sentences and counters, the
// quest lines of a battle result and the campaign quest rows' progress.
#include <gtest/gtest.h>

#include "core/local/local_save_support.h"
#include "events/quests/all_quest_util.h"
#include "events/quests/quest_helper.h"
#include "events/quests/quest_views.h"
#include "records/events/quest_define.h"
#include "records/events/quest_types.h"
#include "tests/events/quest_fixture.h"

namespace Velkar::Testing {
namespace {

class PushedQuestTest : public QuestFixture {
protected:
    PushedQuestTest() {
        for (int area = 1; area <= 5; ++area) {
            for (int stage = 1; stage <= 10; ++stage) {
                auto row = Engine::MakeRef<WorldMapConfig>();
                // Area and stage share one number, area * 1000 + stage, so 2003 is stage 3 of area
                // 2 and the map runs from 1001 to 5010.
                row->id = area * 1000 + stage;
                config->WorldMapConfig.push_back(row);
            }
        }
        // The two flags say whether a type may appear after campaign and tower battles;
        // LevelUpHero is tower only and SummonHero campaign only, so the two result lists can
        // differ.
        for (const auto& [type, campaign, tower] :
             std::vector<std::tuple<std::string, int, int>>{{"CollectLoot", 1, 1},
                                                            {"SummonHero", 1, 0},
                                                            {"WinBossBattle", 1, 0},
                                                            {"LevelUpHero", 0, 1}}) {
            auto row = Engine::MakeRef<QuestType>();
            row->type = type;
            row->showInCampain = campaign;
            row->showInTower = tower;
            config->QuestType.push_back(row);
        }
        save->lb = Engine::MakeRef<LbData>();
        save->lb->currentAreaStage = 2003;
        // The base constructor has already installed once, but before these map and type rows
        // existed; the tables are indexed again here, and the per-login managers start after that.
        Install();
        StartLogin();
        texts = {{"QUEST_COMPLETEAREA", "Clear area {0}"},
                 {"QUEST_COMPLETESTAGE", "Clear stage {0}"},
                 {"QUEST_STARTCAMPAIGNBATTLE", "Challenge {0} bosses"},
                 {"QUEST_STARTCAMPAIGNBATTLE_1", "Challenge a boss"},
                 {"QUEST_SUMMONHERO", "Summon {0} hero(s)"},
                 {"QUEST_SPENDCURRENCY", "Spend {0} {1}"},
                 {"TOOLTIP_NAME_CUR2", "Gems"},
                 {"QUEST_COLLECTCURRENCY_DEFAULT_NULL", "Collect currency"},
                 {"QUEST_DONATEGUILD", "Donate {0} {1}"},
                 {"STRING_KEY_FEATURE_ARENA", "Arena"},
                 {"STRING_COMPLETE_STAGE_X_UNLOCK_Y", "{0} stages to {1}"},
                 {"STRING_COMPLETE_STAGE_X_UNLOCK_Y_UNIT", "{0} stage to {1}"},
                 {"STRING_UNLOCK_FEATURE", "{0} open"}};
    }
    AllQuestManager& Keyed() { return AllQuestManager::Instance(); }
    // The text lookup works on the keyed table by group name and id, so the quest has to be stored
    // there first.
    std::string Sentence(Engine::Ref<UnitQuest> quest, bool progress) {
        Keyed().UpdateQuest(std::vector<Engine::Ref<UnitQuest>>{quest});
        return AllQuestUtil::GetDescriptionText(Engine::EnumName(quest->group), quest->id,
                                                progress);
    }
    void Unlock(std::string feature, int require) {
        auto row = Engine::MakeRef<UnlockConfig>();
        row->feature = std::move(feature);
        row->require = require;
        row->showPopup = true;
        config->UnlockConfig.push_back(row);
        Install();
    }
};

TEST_F(PushedQuestTest, PushReplacesSavedEntriesAndAddsEveryQuestToTheKeyedTable) {
    // One id in two groups: a match by id alone would also move the daily quest to 4.
    save->allQuest->quests = {Pushed("7", "CollectLoot", QuestGroup::Daily, 0, 5),
                              Pushed("7", "CollectLoot", QuestGroup::Weekly, 0, 5)};
    Keyed().UpdateQuest(save->allQuest->quests);
    QuestHelper::ApplyPush({Pushed("7", "CollectLoot", QuestGroup::Weekly, 4, 5),
                            Pushed("12", "SummonHero", QuestGroup::Vip, 1, 1)});
    ASSERT_EQ(save->allQuest->quests.size(), 2u);  // the list never grows by push
    EXPECT_EQ(save->allQuest->quests[0]->progress, 0);
    EXPECT_EQ(save->allQuest->quests[1]->progress, 4);
    EXPECT_EQ(Keyed().GetQuestData("Weekly", "7")->progress, 4);
    EXPECT_EQ(Keyed().GetQuestData("Daily", "7")->progress, 0);
    EXPECT_TRUE(Keyed().GetQuestData("Vip", "12"));
    EXPECT_EQ(Keyed().GetQuestsData("Vip").size(), 1u);
    Keyed().SetClaimed("Vip", "99", true);  // unknown: nothing happens
    // Vip 12 stands at 1/1 and unclaimed, yet a null id list answers false; ids have to be named
    // for a quest to count.
    EXPECT_FALSE(AllQuestUtil::HaveAnyCompleteWithClaimYet("Vip", nullptr));
    const std::vector<std::string> ids{"3", "12"};
    EXPECT_TRUE(AllQuestUtil::HaveAnyCompleteWithClaimYet("Vip", &ids));
    Keyed().SetClaimed("Vip", "12", true);
    EXPECT_FALSE(AllQuestUtil::HaveAnyCompleteWithClaimYet("Vip", &ids));
}

TEST_F(PushedQuestTest, SentencesFollowTheirTypesRules) {
    // In b the bar shows 13/15 though the quest's own progress is 0: 13 is the save's place, 2-3
    // being 10 + 3, and 15 is 2-5. In d a progress of 9 is cut to the required 3 and the colour
    // changes for a finished quest. A required 1 picks the _1 text when there is one (c), and the
    // (s) in a text is dropped or opened by the number (e, f). With no requirement named, g falls
    // back to the DEFAULT_NULL text and h, lacking even that, to its id and type.
    const struct {
        Engine::Ref<UnitQuest> quest;
        bool progress;
        std::string expected;
    } cases[] = {
        {Pushed("a", "CompleteArea", QuestGroup::Campaign, 3005, 5000), true,
         "Clear area 5   (<color=#FFFFFF>2/5</color>)"},
        {Pushed("b", "CompleteStage", QuestGroup::Campaign, 0, 2005), true,
         "Clear stage 2-5   (<color=#FFFFFF>13/15</color>)"},
        {Pushed("c", "StartCampaignBattle", QuestGroup::Daily, 0, 1), false, "Challenge a boss"},
        {Pushed("d", "StartCampaignBattle", QuestGroup::Daily, 9, 3), true,
         "Challenge 3 bosses   (<color=#C8E799>3/3</color>)"},
        {Pushed("e", "SummonHero", QuestGroup::Daily, 0, 1), false, "Summon 1 hero"},
        {Pushed("f", "SummonHero", QuestGroup::Daily, 0, 3), false, "Summon 3 heros"},
        {Pushed("g", "CollectCurrency", QuestGroup::Daily, 0, 3), false, "#Collect currency"},
        {Pushed("h", "SpendCurrency", QuestGroup::Daily, 0, 3), false, "#h_SpendCurrency"},
    };
    for (const auto& c : cases) EXPECT_EQ(Sentence(c.quest, c.progress), c.expected) << c.quest->id;
    auto spend = Pushed("i", "SpendCurrency", QuestGroup::Daily, 0, 300);
    // The requirement is written in lower case while the name text is TOOLTIP_NAME_CUR2, so the
    // lookup must change the case before it finds Gems.
    spend->requires_ = {"cur2"};
    EXPECT_EQ(Sentence(spend, false), "Spend 300 Gems");
    auto donate = Pushed("j", "DonateGuild", QuestGroup::GuildGloriousMission, 0, 2);
    donate->requires_ = {"Mythic"};
    EXPECT_EQ(Sentence(donate, false), "Donate 2 #Mythic");
    EXPECT_EQ(AllQuestUtil::GetDescriptionText("Daily", "nope", true), "QUEST_???");
}

TEST_F(PushedQuestTest, ResultLinesOfferQuestsPastHalfDailyFirstOnePerType) {
    // d1 at 3/5 and w1 at 6/10 share a type, and the daily one wins although it was stored later.
    // half sits at exactly 5/10 and is not past it. over, at 6/5, is left out; were it kept, as a
    // daily quest it would take the WinBossBattle place from done, which at 5/5 is still offered.
    // zero has nothing required and must not count as finished.
    Keyed().UpdateQuest(std::vector<Engine::Ref<UnitQuest>>{
        Pushed("w1", "CollectLoot", QuestGroup::Weekly, 6, 10),
        Pushed("d1", "CollectLoot", QuestGroup::Daily, 3, 5),
        Pushed("half", "SummonHero", QuestGroup::Daily, 5, 10),
        Pushed("over", "WinBossBattle", QuestGroup::Daily, 6, 5),
        Pushed("zero", "WinBossBattle", QuestGroup::Campaign, 0, 0),
        Pushed("done", "WinBossBattle", QuestGroup::Vip, 5, 5),
        Pushed("tower", "LevelUpHero", QuestGroup::Weekly, 9, 10)});
    const auto ids = [](const std::vector<Engine::Ref<QuestUnitData>>& quests) {
        std::vector<std::string> out;
        for (const auto& q : quests) out.push_back(q->id);
        return out;
    };
    EXPECT_EQ(ids(QuestHelper::GetAllQuestToShow(BattleState::BossLoop)),
              (std::vector<std::string>{"d1", "done"}));
    EXPECT_EQ(ids(QuestHelper::GetAllQuestToShow(BattleState::Tower)),
              (std::vector<std::string>{"d1", "tower"}));
    EXPECT_TRUE(QuestHelper::GetAllQuestToShow(BattleState::Dungeon).empty());
}

TEST_F(PushedQuestTest, CampaignResultsLeadWithTheNextUnlockWithinThreeStages) {
    // The player is at 2-3, so 2-4 is next.
    Unlock("arena", 2006);
    // The count runs from the next stage, not the current one: 2006 - 2004 = 2.
    auto line = QuestHelper::GetUnlockFeature();
    ASSERT_TRUE(line);
    EXPECT_EQ(line->message, "<color=#C8E799>2</color> stages to <color=#C8E799>Arena</color>");
    EXPECT_EQ(line->id, "arena2006");
    config->UnlockConfig.clear();
    Unlock("arena", 2005);
    EXPECT_EQ(QuestHelper::GetUnlockFeature()->message,
              "<color=#C8E799>1</color> stage to <color=#C8E799>Arena</color>");
    config->UnlockConfig.clear();
    // 2-8 is four stages past 2-4, beyond the limit of three, so no line is offered.
    Unlock("arena", 2008);
    EXPECT_FALSE(QuestHelper::GetUnlockFeature());
    config->UnlockConfig.clear();
    Unlock("arena", 2005);
    Keyed().UpdateQuest(
        std::vector<Engine::Ref<UnitQuest>>{Pushed("a", "CollectLoot", QuestGroup::Daily, 4, 5),
                                            Pushed("b", "SummonHero", QuestGroup::Daily, 4, 5),
                                            Pushed("c", "WinBossBattle", QuestGroup::Daily, 4, 5)});
    const auto lines = QuestHelper::GetLineQuestCampSite();
    // All three quests are past half at 4/5, but one unlock line and two quests fill the result,
    // and c falls off the end.
    ASSERT_EQ(lines.size(), 3u);
    // The unlock line is built without a quest, so code reading these lines must check unitQuest
    // before using it.
    EXPECT_FALSE(lines[0].unitQuest);
    EXPECT_EQ(lines[2].id, "b");
}

TEST_F(PushedQuestTest, ClientCountedQuestsFollowTheLocalCounterAndTheLink) {
    // The link quest starts finished in the save while no account is linked, so the update has to
    // take progress away as well as give it.
    save->allQuest->quests = {Pushed("v", "VisitFanpage", QuestGroup::Campaign, 0, 1),
                              Pushed("l", "LinkAccount", QuestGroup::Campaign, 1, 1)};
    save->accountLogin = Engine::MakeRef<LinkAccountData>();
    QuestHelper::UpdateQuestLocal();
    EXPECT_EQ(save->allQuest->quests[1]->progress, 0);
    save->accountLogin->googleId = "g-1";
    QuestHelper::UpdateQuestLocal();
    EXPECT_EQ(save->allQuest->quests[1]->progress, 1);
}

// A stage's place counts from 1 on both sides of the bar, and nothing cleared reads 0, as the
// quest's own counter reads (the map here has ten stages an area).
TEST_F(PushedQuestTest, BarCountsWholeAreasAndStagePositions) {
    // For CompleteArea the area in progress does not count until the required number is reached:
    // 3010 is still inside area 3 and gives 2, 4002 against 4005 gives 3, and 5001 against 4000
    // stops at 4. CompleteStage is not capped, as 2003 gives 10 + 3 = 13 of 10. ReachPlayerLevel
    // shows its plain numbers.
    const struct {
        const char* type;
        int progress;
        int required;
        int current;
        int total;
    } cases[] = {{"CompleteArea", 3010, 4000, 2, 4},    {"CompleteArea", 4005, 4000, 4, 4},
                 {"CompleteArea", 5001, 4000, 4, 4},    {"CompleteArea", 4002, 4005, 3, 4},
                 {"CompleteStage", 0, 1010, 0, 10},     {"CompleteStage", 1001, 1010, 1, 10},
                 {"CompleteStage", 2003, 1010, 13, 10}, {"ReachPlayerLevel", 14, 20, 14, 20}};
    for (const auto& c : cases) {
        UnitQuest quest;
        quest.type = c.type;
        quest.progress = c.progress;
        quest.requiredNumber = c.required;
        EXPECT_EQ(BaseItemQuestView::ProgressOf(quest), std::make_pair(c.current, c.total))
            << c.type << " " << c.progress;
    }
}

// A record that carries a quest type by value, as the mystical-treasure records do.
struct TypedQuest {
    QuestTypeV2 type = QuestTypeV2::Unknown;
    VELKAR_RECORD(TypedQuest, type)
};

TEST(QuestTypes, TheEnumerationReadsNamesAndNumbersAndKnowsNoNewNames) {
    // The two SummonHeroes names differ only in the case of one letter and map to separate
    // enumerators, so names must be matched exactly. A number is taken as the enumerator's value:
    // 90 is CompleteFloorMaze2ndFloor.
    const std::pair<const char*, QuestTypeV2> cases[] = {
        {R"({"type":"CollectLoot"})", QuestTypeV2::CollectLoot},
        {R"({"type":"SummonHeroeswithDiamonds"})", QuestTypeV2::SummonHeroeswithDiamonds},
        {R"({"type":"SummonHeroesWithDiamonds"})", QuestTypeV2::SummonHeroesWithDiamonds},
        {R"({"type":"CompleteFloorMaze2ndFloor"})", QuestTypeV2::CompleteFloorMaze2ndFloor},
        {R"({"type":90})", QuestTypeV2::CompleteFloorMaze2ndFloor},
        {R"({"type":"FightInArenaPvp"})", QuestTypeV2::Unknown},
    };
    for (const auto& [json, type] : cases) {
        EXPECT_EQ(Engine::FromJson<TypedQuest>(json).type, type) << json;
    }
    // Since JSON may carry the number instead of the name, the values are part of the format, and
    // a new enumerator must not shift this one from 53.
    EXPECT_EQ(static_cast<int>(QuestTypeV2::SummonHeroesWithDiamonds), 53);
    // The text spellings differ from the enumeration's in places; each is right where it stands.
    EXPECT_EQ(QuestDefine::QuestType::COMPLETE_FLOOR_MAZE_2ST_FLOOR, "CompleteFloorMaze2stFloor");
    EXPECT_EQ(QuestDefine::QuestType::WIN_BATTLE_WITH_HEROES_ALIVE, "WinBattleWithHeroAlive");
}

}  // namespace
}  // namespace Velkar::Testing
