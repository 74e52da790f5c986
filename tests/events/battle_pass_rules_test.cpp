// The battle pass's level arithmetic, badge, cell looks, page states and Go targets, and the
// milestone track's view data and side bar, on small hand-made seasons.
#include <gtest/gtest.h>

#include "engine/json/record.h"
#include "events/battlepass/battle_pass_rules.h"
#include "events/battlepass/panel_battle_pass.h"
#include "events/battlepass/popup_premium_battle_pass.h"
#include "events/pass/battle_pass_progress_side_bar.h"
#include "events/pass/battle_pass_utils.h"
#include "events/pass/milestone_pass_panel.h"
#include "records/events/battle_pass_config.h"
#include "records/events/event_save.h"
#include "records/events/quest_save.h"

namespace Velkar {
namespace {

using namespace BattlePassUtils;
using namespace BattlePassRules;

// Levels at 100, 200 and 300 points; level n pays n gems on the premium row.
RootBattlePass Season(std::vector<int> points = {100, 200, 300}) {
    RootBattlePass root;
    int n = 0;
    for (int point : points) {
        auto row = Engine::MakeRef<BattlePassServerConfig>();
        row->level = ++n;
        row->point = point;
        row->normalReward = "CUR1-" + std::to_string(1000 * n);
        row->premiumReward = "CUR2-" + std::to_string(n) + (n == 2 ? ";CUR8-1" : "");
        root.BattlePassServerConfig.push_back(row);
    }
    return root;
}

BattlePassReponse PassAt(int point, int freeClaimed = 0, int premiumClaimed = 0,
                         bool premium = false) {
    BattlePassReponse pass;
    pass.point = point;
    pass.freeClaimed = freeClaimed;
    pass.premiumClaimed = premiumClaimed;
    pass.isUnlockPremium = premium;
    return pass;
}

TEST(BattlePassRulesTest, LevelsCountEveryReachedRowAndTheNextScoreIsTheFirstAbove) {
    const RootBattlePass root = Season();
    struct Case {
        int point, level, next;
    };
    for (const Case& c : std::vector<Case>{{0, 0, 100},
                                           {99, 0, 100},
                                           {100, 1, 200},
                                           {250, 2, 300},
                                           {300, 3, 300},
                                           {999, 3, 999}}) {
        const BattlePassReponse pass = PassAt(c.point);
        EXPECT_EQ(RealLevel(&pass, root), c.level) << c.point;
        EXPECT_EQ(MinScore(&pass, root, c.point), c.next) << c.point;
    }
    // Counted over the whole list, not up to the first unreached row.
    const RootBattlePass uneven = Season({100, 500, 200});
    const BattlePassReponse pass = PassAt(300);
    EXPECT_EQ(RealLevel(&pass, uneven), 2);
    EXPECT_EQ(MinScore(&pass, uneven, 300), 500);
    // Without a record: level 0 and next score 1.
    EXPECT_EQ(RealLevel(nullptr, root), 0);
    EXPECT_EQ(MinScore(nullptr, root, 40), 1);
}

TEST(BattlePassRulesTest, TheBadgeAsksForAFirstLookAndThenForUnclaimedReachedLevels) {
    const RootBattlePass root = Season();
    const BattlePassReponse nothing = PassAt(0);
    EXPECT_TRUE(HaveRedot(&nothing, root, false)) << "never opened";
    EXPECT_FALSE(HaveRedot(&nothing, root, true));
    const BattlePassReponse freeLeft = PassAt(200, 1);
    EXPECT_TRUE(HaveRedot(&freeLeft, root, true));
    // Premium not bought: a premium count below the reached levels does not light it.
    const BattlePassReponse freeDone = PassAt(200, 2, 0, false);
    EXPECT_FALSE(HaveRedot(&freeDone, root, true));
    const BattlePassReponse premiumLeft = PassAt(200, 2, 1, true);
    EXPECT_TRUE(HaveRedot(&premiumLeft, root, true));
    EXPECT_FALSE(HaveRedot(nullptr, root, false));
}

TEST(BattlePassRulesTest, PremiumRewardsSumByIdAndComboProductsKeepTheirZero) {
    const RootBattlePass root = Season();
    const std::vector<Item> all = PremiumRewards(root);
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[0].itemId, "CUR2");
    EXPECT_FLOAT_EQ(all[0].number, 6);
    EXPECT_EQ(all[1].itemId, "CUR8");
    EXPECT_EQ(PremiumRewards(root, 1).size(), 1u);
    EXPECT_TRUE(PremiumRewards(root, 0).empty());
    EXPECT_EQ(ComboProduct(3), "BPPM_BPP_03");
    EXPECT_EQ(ComboProduct(12), "BPPM_BPP_012");
    EXPECT_EQ(PopupPremiumBattlePass::GridInsets(8, true), glm::vec2(26, 21));
    EXPECT_EQ(PopupPremiumBattlePass::GridInsets(9, true), glm::vec2(0, 27));
    EXPECT_EQ(PopupPremiumBattlePass::GridInsets(9, false), glm::vec2(14, 10));
}

TEST(BattlePassRulesTest, LevelCellsLockUnreachedLevelsAndCheckClaimedOnes) {
    // Level 1 (100 points) reached and claimed, level 2 reached, level 3 not.
    const BattlePassReponse free = PassAt(250, 1);
    EXPECT_TRUE(FreeCells(free, 0, 100).check);
    EXPECT_EQ(FreeCells(free, 1, 200).lock, false);
    EXPECT_FALSE(FreeCells(free, 1, 200).check);
    EXPECT_TRUE(FreeCells(free, 1, 200).claimable);
    EXPECT_EQ(FreeCells(free, 2, 300).lock, true);
    EXPECT_FALSE(FreeCells(free, 2, 300).claimable);
    // Without premium the premium row is dark and keeps its lock as it is.
    EXPECT_TRUE(PremiumCells(free, 1, 200).overlay);
    EXPECT_FALSE(PremiumCells(free, 1, 200).lock.has_value());
    EXPECT_FALSE(PremiumCells(free, 1, 200).claimable);
    // Premium bought after two free claims: reached premium cells lose their lock.
    const BattlePassReponse bought = PassAt(250, 2, 1, true);
    EXPECT_EQ(PremiumCells(bought, 0, 100).lock, false);
    EXPECT_TRUE(PremiumCells(bought, 0, 100).check);
    EXPECT_FALSE(PremiumCells(bought, 1, 200).check);
    EXPECT_TRUE(PremiumCells(bought, 1, 200).claimable);
    EXPECT_EQ(PremiumCells(bought, 2, 300).lock, true);
}

// A page of the quests `ids`, and the save's battle-pass quests with (progress, needed, claimed).
struct PageFixture {
    PageBattlePass page;
    AllQuestList quests;
    BattlePassGroupQuestConfig row;
    void Quest(const std::string& id, int progress, int needed, bool claimed,
               QuestGroup group = QuestGroup::BattlePass) {
        auto quest = Engine::MakeRef<UnitQuest>();
        quest->id = id;
        quest->group = group;
        quest->progress = progress;
        quest->requiredNumber = needed;
        quest->isClaimed = claimed;
        quests.quests.push_back(quest);
    }
    void OnPage(const std::string& id) {
        auto quest = Engine::MakeRef<BattlePassQuest>();
        quest->id = id;
        page.quests.push_back(quest);
    }
};

TEST(BattlePassRulesTest, APageShowsTheOneButtonItsStateAllows) {
    PageFixture f;
    f.row.passLevel = 10;
    f.OnPage("Q1");
    f.OnPage("Q2");
    f.Quest("Q1", 5, 5, false);
    f.Quest("Q2", 2, 3, false);
    BattlePassReponse pass = PassAt(0);
    pass.level = 12;
    EXPECT_EQ(PageState(pass, f.page, f.row, &f.quests), PageButton::Unlock);
    pass.isUnlockPremium = true;
    EXPECT_EQ(PageState(pass, f.page, f.row, &f.quests), PageButton::Buy);
    f.page.isUnlock = true;
    EXPECT_EQ(PageState(pass, f.page, f.row, &f.quests), PageButton::InProgress);
    f.quests.quests[1]->progress = 3;
    EXPECT_EQ(PageState(pass, f.page, f.row, &f.quests), PageButton::Claim);
    pass.level = 9;
    EXPECT_EQ(PageState(pass, f.page, f.row, &f.quests), PageButton::LockLevel);
    f.page.isClaimed = true;
    EXPECT_EQ(PageState(pass, f.page, f.row, &f.quests), PageButton::None);
}

TEST(BattlePassRulesTest, APageIsFinishedOnlyByItsOwnUnclaimedFinishedQuests) {
    PageFixture f;
    EXPECT_FALSE(CheckFinishBattlePassPage(f.page, &f.quests)) << "an empty page";
    f.OnPage("Q1");
    EXPECT_FALSE(CheckFinishBattlePassPage(f.page, &f.quests)) << "a quest the save lacks";
    f.Quest("Q1", 4, 4, false, QuestGroup::Daily);
    EXPECT_FALSE(CheckFinishBattlePassPage(f.page, &f.quests)) << "another group's quest";
    f.Quest("Q1", 4, 4, true);
    EXPECT_FALSE(CheckFinishBattlePassPage(f.page, &f.quests)) << "claimed elsewhere";
    f.quests.quests.back()->isClaimed = false;
    EXPECT_TRUE(CheckFinishBattlePassPage(f.page, &f.quests));
    EXPECT_FALSE(CheckFinishBattlePassPage(f.page, nullptr));
}

TEST(BattlePassRulesTest, GoButtonsLeadToTheFeatureOfTheQuestType) {
    struct Case {
        const char* type;
        GoTarget::Kind kind;
        const char* feature;
        bool check;
    };
    using K = GoTarget::Kind;
    for (const Case& c :
         std::vector<Case>{{"CompleteStage", K::Feature, "Battle", false},
                           {"AscendHero", K::Feature, "starUpgrade", true},
                           {"SpendCurrency", K::Feature, "heroStore", true},
                           {"CollectLoot", K::Feature, "idleLoot", true},
                           {"StartCampaignBattle", K::Feature, "challenge", true},
                           {"MaxPiggyBank", K::Shop, "", false},
                           {"LinkAccount", K::LinkAccount, "", false},
                           {"VisitFanpage", K::Fanpage, "fanpagefacebook", false}}) {
        const auto target = GoTargetOf(c.type);
        ASSERT_TRUE(target) << c.type;
        EXPECT_EQ(target->kind, c.kind) << c.type;
        EXPECT_EQ(target->feature, c.feature) << c.type;
        EXPECT_EQ(target->checkUnlock, c.check) << c.type;
    }
    EXPECT_FALSE(GoTargetOf("AddFriend"));
}

TEST(BattlePassRulesTest, TheClaimedRewardTextEndsEveryEntryWithASemicolon) {
    Engine::OrderedMap<std::string, float> granted;
    granted.Set("CUR1", 15000.7f);
    granted.Set("CUR8", 2);
    EXPECT_EQ(RewardText(granted), "CUR1-15000;CUR8-2;");
    EXPECT_EQ(RewardText({}), "");
}

TEST(BattlePassRulesTest, TheTrackCentresALevelWithinItsEnds) {
    // Content 2000 wide in a 1000 viewport: a level 250 right of the middle moves a quarter.
    EXPECT_FLOAT_EQ(PanelBattlePass::CentredPosition(0.5f, 500, 750, 2000, 1000), 0.75f);
    EXPECT_FLOAT_EQ(PanelBattlePass::CentredPosition(0.9f, 500, 900, 2000, 1000), 1.0f);
    EXPECT_FLOAT_EQ(PanelBattlePass::CentredPosition(0.1f, 500, 100, 2000, 1000), 0.0f);
    EXPECT_FLOAT_EQ(PanelBattlePass::CentredPosition(0.3f, 500, 900, 800, 1000), 0.0f);
}

// The markers stand evenly along the bar, so the fill runs from marker to marker: each of the
// n - 1 steps takes an equal share and fills by the points between its two scores.
TEST(MilestonePassTest, TheSideBarFillReachesEveryMarkerThePointsReach) {
    using Bar = BattlePassProgressSideBar;
    EXPECT_FLOAT_EQ(Bar::Fill(50, {100, 200, 300}), 0);
    EXPECT_FLOAT_EQ(Bar::Fill(100, {100, 200, 300}), 0);
    EXPECT_FLOAT_EQ(Bar::Fill(150, {100, 200, 300}), 0.25f);
    EXPECT_FLOAT_EQ(Bar::Fill(900, {100, 200, 300}), 1);
    // First and last as listed: a list that runs down fills as the points fall.
    EXPECT_FLOAT_EQ(Bar::Fill(250, {300, 100}), 0.25f);
    // An uneven ladder: the fill reaches each marker as its score is reached.
    const std::vector<int> ladder{10, 20, 50, 100, 500};
    EXPECT_FLOAT_EQ(Bar::Fill(20, ladder), 1.0f / 4);
    // Three steps done and (255 - 100) / 400 of the fourth.
    EXPECT_FLOAT_EQ(Bar::Fill(255, ladder), (3 + 155.0f / 400) / 4);
    EXPECT_FLOAT_EQ(Bar::Fill(500, ladder), 1);
    // The fortune wheel's sample milestones at the veteran's 140 points: past the 120 marker,
    // the second of six (1/5 of the bar), by a quarter of the way to 200. By the score alone the
    // bar would stop at 90 / 650, short of the lit marker.
    const std::vector<int> wheel{50, 120, 200, 320, 480, 700};
    EXPECT_FLOAT_EQ(Bar::Fill(140, wheel), (1 + 20.0f / 80) / 5);
    EXPECT_FLOAT_EQ(Bar::Fill(120, wheel), 1.0f / 5);
    // Two milestones of one score: the step between them is done once it is reached.
    EXPECT_FLOAT_EQ(Bar::Fill(120, {50, 120, 120, 200}), 2.0f / 3);
    // A single milestone has no length: empty up to its score, full past it.
    EXPECT_FLOAT_EQ(Bar::Fill(100, {100}), 0);
    EXPECT_FLOAT_EQ(Bar::Fill(101, {100}), 1);
    EXPECT_FLOAT_EQ(Bar::Fill(0, {}), 0);
}

TEST(MilestonePassTest, OneClaimedListServesBothRowsAndThePremiumRowWaitsForPremium) {
    MilestonePassPanelModel model;
    model.currentMilestone = 20;
    model.milestoneConfigs = {{1, 10, {{"CUR1", 5}}, {{"CUR2", 1}}, true, false},
                              {2, 20, {{"CUR1", 6}}, {{"CUR2", 2}}, false, true},
                              {3, 30, {{"CUR1", 7}}, {{"CUR2", 3}}, false, false}};
    model.listMilestoneClaimed = {1};
    using View = MilestonePassItemView;
    const auto claimed = MilestonePassPanel::ViewData(model, model.milestoneConfigs[0]);
    const auto reached = MilestonePassPanel::ViewData(model, model.milestoneConfigs[1]);
    const auto ahead = MilestonePassPanel::ViewData(model, model.milestoneConfigs[2]);
    EXPECT_TRUE(claimed.isClaimed);
    EXPECT_FALSE(claimed.isPremiumClaimed) << "no premium yet";
    EXPECT_TRUE(reached.canClaim);
    EXPECT_TRUE(reached.claimedAny);
    EXPECT_FALSE(ahead.canClaim);
    // Reached, unclaimed, no premium: free unlocked with a dot; premium locked without one.
    EXPECT_TRUE(View::MarksOf(reached, false).reddot);
    EXPECT_FALSE(View::MarksOf(reached, false).lock);
    EXPECT_TRUE(View::MarksOf(reached, true).lock);
    EXPECT_FALSE(View::MarksOf(reached, true).reddot);
    // Claimed without premium: the free row is checked, the premium row stays locked.
    EXPECT_TRUE(View::MarksOf(claimed, false).check);
    EXPECT_FALSE(View::MarksOf(claimed, true).check);
    EXPECT_TRUE(View::MarksOf(claimed, true).lock);
    EXPECT_TRUE(View::MarksOf(ahead, false).lock);
    model.isPremium = true;
    const auto premiumClaimed = MilestonePassPanel::ViewData(model, model.milestoneConfigs[0]);
    EXPECT_TRUE(View::MarksOf(premiumClaimed, true).check);
    EXPECT_TRUE(
        View::MarksOf(MilestonePassPanel::ViewData(model, model.milestoneConfigs[1]), true).reddot);
}

TEST(MilestonePassTest, WisdomMilestonesLightTheFirstAndEveryFifth) {
    struct Wisdom {
        int id, milestone;
        std::vector<Item> freeRewards, premiumRewards;
        bool isClaimed;
    };
    const std::vector<Wisdom> records{{1, 10, {}, {}, true},
                                      {2, 20, {}, {}, false},
                                      {5, 50, {}, {}, true},
                                      {10, 90, {}, {}, false}};
    const auto model = MilestonePassPanelModel::FromWisdomMilestones(records, false, 25);
    ASSERT_EQ(model.milestoneConfigs.size(), 4u);
    EXPECT_TRUE(model.milestoneConfigs[0].showEffect);
    EXPECT_FALSE(model.milestoneConfigs[1].showEffectPremium);
    EXPECT_TRUE(model.milestoneConfigs[2].showEffectPremium);
    EXPECT_TRUE(model.milestoneConfigs[3].showEffect);
    EXPECT_EQ(model.listMilestoneClaimed, (std::vector<int>{1, 5}));
    EXPECT_EQ(model.currentMilestone, 25);
}

}  // namespace
}  // namespace Velkar
