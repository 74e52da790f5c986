// The quest row of the training camp and the guild missions: its buttons follow the quest, a
// claim turns it complete at once and only once, and the guild row reads the server's progress.
#include <gtest/gtest.h>

#include "core/state/game_data.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/core/canvas.h"
#include "events/quests/campain_quest_view.h"
#include "events/quests/quest_views.h"
#include "records/events/quest_save.h"
#include "records/guild/guild_config.h"
#include "records/modes/event_mode_config.h"
#include "tests/widgets/widget_fixture.h"

namespace Velkar::Testing {
namespace {

// The tables hold one camp quest, TC1, that pays two items and one guild mission, GM1, that pays
// one, so the count of shown reward cells tells which quest's rewards the row holds.
class CampainQuestViewTest : public WidgetTest {
public:
    CampainQuestViewTest() {
        layouts.RegisterController<CampainQuestView>("CampainQuestView");
        layouts.RegisterController<BaseItemQuestView>("BaseItemQuestView");
        // The row reads the tables and the save through the game's data.
        auto config = std::make_shared<ConfigAll>();
        // One table object goes to both the server and `GameData`, and it is in place before the
        // quest records below are added.
        server->DataConfigs = Engine::Ref<ConfigAll>(config);
        GameData::SetConfig(config);
        GameData::SetSave(server->SaveData);
        AddItem("CUR1");
        AddItem("CUR2");
        auto camp = Engine::MakeRef<TrainingCampQuestConfig>();
        camp->id = "TC1";
        camp->name = TrainingCampGo::LevelUpHero;
        // Entries are split by semicolons, each an item id and an amount, so this string makes two
        // reward cells.
        camp->rewards = "CUR1-500;CUR2-5";
        Configs().TrainingCampQuestConfig.push_back(camp);
        auto mission = Engine::MakeRef<GuildGloriousMissionConfig>();
        mission->id = "GM1";
        mission->reward = {Item("CUR2", 30)};
        Configs().GuildGloriousMissionConfigRef.Set("GM1", mission);
        server->SaveData->allQuest = Engine::MakeRef<AllQuestList>();
    }
    // `GameData` is reached through static calls and outlives the fixture; without this the next
    // test would start with this one's save and tables.
    ~CampainQuestViewTest() override { GameData::Clear(); }
    CampainQuestView& Row() {
        // The row is shown on first use and then kept, so a second `Init` in a test works on the
        // same object. That is what lets the tests see what an earlier quest leaves behind.
        if (!row) row = Show("events/campain_quest_row")->Get<CampainQuestView>();
        return *row;
    }
    // The two numbers choose the button: 3 of 3 unclaimed offers Claim, 1 of 3 offers Go.
    static Engine::Ref<QuestUnitModel> Quest(std::string id, int progress, int required,
                                             bool claimed = false) {
        auto quest = Engine::MakeRef<QuestUnitModel>();
        quest->id = std::move(id);
        quest->progressNumber = progress;
        quest->requiredNumber = required;
        quest->isClaimed = claimed;
        return quest;
    }
    // Reads the node's own flag, not whether its parents are shown. The lookup is dereferenced
    // unchecked, so the name has to exist in the row's layout.
    bool Shown(std::string_view name) { return Row().GetNode()->FindDeep(name)->ActiveSelf(); }
    int ShownRewards() {
        int count = 0;
        Row().GetNode()->Visit(true, [&](const Engine::Node& node) {
            // Hidden reward cells stay out of the count, so cells may exist in the tree without
            // being shown.
            if (node.Get<AllItemView>() && node.ActiveSelf()) ++count;
            return true;
        });
        return count;
    }

    std::shared_ptr<CampainQuestView> row;
};

TEST_F(CampainQuestViewTest, AClaimTurnsTheRowCompleteAtOnceAndASecondTapDoesNothing) {
    int claims = 0;
    // The claim callback only counts. It neither touches the quest nor answers for a server, so
    // whatever the row shows after the claim is the row's own doing.
    Row().Init(Quest("TC1", 3, 3), TypeQuestPage::Trainingcamp,
               [&](CampainQuestView&) { ++claims; }, {});
    Frame();
    EXPECT_TRUE(Shown("btnClaim"));
    EXPECT_FALSE(Shown("btnGo"));
    EXPECT_EQ(ShownRewards(), 2);
    // The handler is called directly because the first claim hides `btnClaim`, and a second real
    // tap would have no button to hit. This way the second call reaches the handler itself, which
    // has to ignore it.
    Row().OnClaimButtonClicked();
    Row().OnClaimButtonClicked();
    EXPECT_EQ(claims, 1);
    EXPECT_TRUE(Row().Data()->isClaimed);
    EXPECT_TRUE(Shown("btnComplete"));
    EXPECT_FALSE(Shown("btnClaim"));
    // A completed row is also dimmed through its background's canvas group.
    EXPECT_FLOAT_EQ(Row().GetNode()->FindDeep("bg")->Get<Engine::CanvasGroup>()->alpha, 0.75f);

    // Short of its number the row offers Go.
    Row().Init(Quest("TC1", 1, 3), TypeQuestPage::Trainingcamp, {}, {});
    // The same row was complete a moment ago, so this also checks that a new `Init` takes back the
    // claimed look.
    EXPECT_TRUE(Shown("btnGo"));
    EXPECT_FALSE(Shown("btnClaim"));
}

TEST_F(CampainQuestViewTest, AGuildRowShowsTheServersProgressAndAnUnknownQuestKeepsItsRewards) {
    auto pushed = Engine::MakeRef<UnitQuest>();
    pushed->id = "GM1";
    pushed->type = "DonateGuild";
    pushed->group = QuestGroup::GuildGloriousMission;
    // Differs on purpose from the 1 that the row's own model carries below: "4/5" can only come
    // from the save, while "1/5" would mean the model was read.
    pushed->progress = 4;
    pushed->requiredNumber = 5;
    // The entry goes into the save before `Init`, with the same id as the row's quest.
    server->SaveData->allQuest->quests.push_back(pushed);
    Row().Init(Quest("GM1", 1, 5), TypeQuestPage::GuildMission, {}, {});
    Frame();
    EXPECT_EQ(Row().GetNode()->FindDeep("progressText")->Get<Engine::Label>()->Text(), "4/5");
    EXPECT_EQ(ShownRewards(), 1);
    // No table record has this id, so there are no rewards to lay out, and the single cell of GM1
    // is still counted.
    Row().Init(Quest("NOPE", 0, 2), TypeQuestPage::Trainingcamp, {}, {});
    EXPECT_EQ(ShownRewards(), 1) << "the cells of the previous quest stay";
}

TEST_F(CampainQuestViewTest, GoLeadsOnAtOnce) {
    int goes = 0;
    Row().Init(Quest("TC1", 1, 3), TypeQuestPage::Trainingcamp, {},
               [&](CampainQuestView&) { ++goes; });
    Frame();
    // Unlike the claim test this goes through the real button, and no time is run before the
    // check, so a delayed callback would fail it.
    Tap("btnGo");
    EXPECT_EQ(goes, 1);
}

// The campaign quest row's Go sounds first and leads on once the sound has had its moment.
TEST_F(CampainQuestViewTest, ACampaignRowsGoLeadsOnAfterItsSound) {
    auto quest = Engine::MakeRef<UnitQuest>();
    quest->id = "CQ1";
    quest->type = "VisitFanpage";
    quest->group = QuestGroup::Campaign;
    quest->requiredNumber = 1;
    int goes = 0;
    auto row = Show("events/campaign_row")->Get<BaseItemQuestView>();
    row->Init(quest, {}, [&](BaseItemQuestView&) { ++goes; });
    Frame();
    Tap("btnGo");
    // The two runs add up: 300 ms is short of the 400 ms wait, and 300 + 200 = 500 ms is past it.
    loop.RunFor(300);
    EXPECT_EQ(goes, 0) << "0.4 s have not passed";
    loop.RunFor(200);
    EXPECT_EQ(goes, 1);
}

TEST(CampainQuestViewRules, TheCountMarkFollowsTheRequiredNumber) {
    // For 1 the whole "(s)" goes; for 3 only the brackets do. The `{0}` passes through untouched,
    // so the number can be filled in separately.
    EXPECT_EQ(CampainQuestView::Plural("Level up {0} hero(s)", 1), "Level up {0} hero");
    EXPECT_EQ(CampainQuestView::Plural("Level up 3 hero(s)", 3), "Level up 3 heros");
}

}  // namespace
}  // namespace Velkar::Testing
