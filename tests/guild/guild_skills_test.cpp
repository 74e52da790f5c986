// Guild skills against the sandbox: the research queue goes out in order as one pair a run of
// one skill and stops at a refusal; the skill screen levels a skill by taps, sends the level as
// it is left, and a range reset gives back what its levels cost.
#include <gtest/gtest.h>

#include "campaign/menu/overlay_menu.h"
#include "core/save/user_save_utilities.h"
#include "core/state/game_data.h"
#include "engine/scene/scene.h"
#include "engine/task/task.h"
#include "guild/guild_utilitites.h"
#include "guild/service/guild_manager.h"
#include "guild/skills/guild_skill_scene.h"
#include "records/core/user.h"
#include "records/guild/guild_save.h"
#include "screens/manager/scene_manager.h"
#include "screens/overlay/overlay_message_box.h"
#include "tests/guild/guild_activity_fixture.h"

namespace Velkar::Testing {
namespace {

// The version stays a placeholder here: the scripted answer is given for the path in this form,
// not for a finished address.
constexpr std::string_view kResearch = "/api/v{version}/marketplace/game/guild/skill/research";

TEST(GuildSkillTexts, NumbersOfAPassiveAreColouredAndLockedLevelsCarryTheirTip) {
    // The percent sign belongs to the number and is coloured with it, while the words between
    // numbers stay as they are.
    EXPECT_EQ(SkillDescriptionPanel::ColourNumbers("Deal 12% more and 3 times"),
              "Deal <color=green>12%</color> more and <color=green>3</color> times");
    SkillDescriptionPanel::ViewData data{
        .currentIndex = 2, .skillId = "X", .passiveSkillIds = {"P1", "P2", "P3", "P4"}};
    const std::string ladder = SkillDescriptionPanel::NextLevelText(data);
    // Position 0 means the text opens with the colour of the current level; merely containing it
    // would not be enough.
    EXPECT_EQ(ladder.find("<color=#00ffff>"), 0u) << "level 2 is the current one: " << ladder;
    EXPECT_NE(ladder.find("<color=#aaaaaa>"), std::string::npos) << "levels 3 and 4 are locked";
    // The bonus per level is a fraction and is multiplied by the level: 0.02 x 9 = 0.18, shown
    // with two decimals.
    EXPECT_EQ(SkillGrowUpView::BonusText(0.02f, 9), "+18.00%");
    // Progress is the level over the step, 5 / 10. Where the maximum is below the step it takes
    // its place, 2 / 3 instead of 2 / 10. A step of 0 gives 0 and is not divided by.
    EXPECT_FLOAT_EQ(SkillDetailView::Progress(5, 10, 30), 0.5f);
    EXPECT_FLOAT_EQ(SkillDetailView::Progress(2, 10, 3), 2.0f / 3);
    EXPECT_FLOAT_EQ(SkillDetailView::Progress(5, 0, 30), 0.0f);
}

class GuildSkills : public GuildActivityFlow {
protected:
    std::vector<std::string> ResearchBodies() { return SentTo("/guild/skill/research"); }
};

TEST_F(GuildSkills, TheQueueSendsEachRunOfOneSkillAsOnePairInOrder) {
    SignIn();
    GuildManager& guild = GuildManager::Instance();
    for (const char* id : {"CS03", "CS03", "CS03", "FS01", "FS01"}) guild.SkillResearchLocal(id);
    // The sample save holds CS03 at level 3, so three local purchases show 6 before the server has
    // heard of any of them.
    EXPECT_EQ(GuildUtilitites::SavedLevel("CS03"), 6);
    EXPECT_TRUE(Await(guild.SkillResearchSync()));
    const auto bodies = ResearchBodies();
    ASSERT_EQ(bodies.size(), 2u);
    // The amount is the number of levels bought, 3, and not the level reached, 6. The queue is
    // empty only after both pairs were accepted.
    EXPECT_NE(bodies[0].find(R"("id":"CS03","levelAmount":3)"), std::string::npos) << bodies[0];
    EXPECT_NE(bodies[1].find(R"("id":"FS01","levelAmount":2)"), std::string::npos) << bodies[1];
    EXPECT_TRUE(guild.tempNeedSync.empty());
}

TEST_F(GuildSkills, ARefusedPairStopsThePassAndKeepsWhatWasNotTaken) {
    SignIn();
    GuildManager& guild = GuildManager::Instance();
    guild.SkillResearchLocal("CS03");
    guild.SkillResearchLocal("FS01");
    // Scripts a refusal for the research request, so the first pair, CS03, meets it and FS01 is
    // still waiting behind it.
    Answer(kResearch, 400, R"({"errorMessage":"STRING_MAX_LV","errorCode":1001})");
    auto pass = guild.SkillResearchSync();
    // The pass does not finish while the message is open. The test must wait for the box and
    // confirm it before the task can be done.
    ASSERT_TRUE(RunUntil([] { return OverlayMessageBox::Instance().IsShowingBox(); }));
    EXPECT_NE(Tree().find("You do not have enough for that."), std::string::npos)
        << "the refusal is told";
    Tap("confirmButton");
    ASSERT_TRUE(RunUntil([&] { return pass.IsDone(); }));
    EXPECT_FALSE(pass.Result());
    EXPECT_EQ(ResearchBodies().size(), 1u) << "the second pair is not sent";
}

TEST_F(GuildSkills, ALevelBoughtByTapsIsPaidAtOnceAndSentWhenTheScreenIsLeft) {
    OpenGrounds();
    Tap("buildingSkill/mainButton");
    WaitFront("s_guildSkill");
    auto* screen = dynamic_cast<GuildSkillScene*>(SceneManager::Instance().Top());
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->CurrentRange(), RangeType::Close);
    EXPECT_TRUE(screen->ResetActive());
    // Read before the tap, because the price is taken from the local stock at once and the check
    // needs the difference.
    const float pages = Owned("CUR18");
    Tap("skillButton[2]");  // Battle Hymn, level 3
    Sleep(800);
    ASSERT_TRUE(screen->DetailOpen());
    EXPECT_EQ(screen->Detail().CurrentSkillId(), "CS03");
    ASSERT_TRUE(screen->LevelUpEnabled());
    Tap("levelUpButton");
    Sleep(200);
    EXPECT_EQ(GuildUtilitites::SavedLevel("CS03"), 4);
    EXPECT_EQ(Owned("CUR18"), pages - 15) << "the price of the step from level 3";
    // The level and the stock have already changed, yet no request was made: the purchase sits in
    // the queue until the screen is left.
    EXPECT_TRUE(ResearchBodies().empty()) << "nothing goes out while the screen is used";

    Back();  // closes the detail view only
    Sleep(800);
    EXPECT_FALSE(screen->DetailOpen());
    EXPECT_TRUE(ResearchBodies().empty());
    // The second step back leaves the screen, and that is what sends the queue. The one tap
    // arrives as a single pair with an amount of 1.
    Back();
    WaitFront("s_guildGround");
    const auto bodies = ResearchBodies();
    ASSERT_EQ(bodies.size(), 1u);
    EXPECT_NE(bodies[0].find(R"("levelAmount":1)"), std::string::npos);
}

TEST_F(GuildSkills, AYoungGuildHoldsAnOrdinarySkillAtTenLevelsAGuildLevel) {
    OpenGrounds();
    // At guild level 1 the sample levels allow skills up to level 10.
    GuildManager::Instance().MyGuildInfo()->level = 1;
    // The save is changed before the skill screen opens, so the screen is built from a young guild
    // with the skill already at its cap.
    for (const auto& skill : GameData::Save().guild->guildSkills)
        if (skill->id == "CS03") skill->level = 10;
    int previous = 0;
    int guildNeed = 0;
    // The step from 10 to 11 passes the cap of guild level 1, so the level needed is 2. No other
    // skill is in the way, hence -1 for the previous one.
    EXPECT_FALSE(GuildUtilitites::IsCanLevelUp("CS03", 10, previous, guildNeed));
    EXPECT_EQ(guildNeed, 2);
    EXPECT_EQ(previous, -1);
    // Only the output matters here, so the result is not read. The step from 9 to 10 ends exactly
    // on the cap and needs no higher guild level.
    GuildUtilitites::IsCanLevelUp("CS03", 9, previous, guildNeed);
    EXPECT_EQ(guildNeed, -1) << "level 10 itself is within the cap";

    Tap("buildingSkill/mainButton");
    WaitFront("s_guildSkill");
    auto* screen = dynamic_cast<GuildSkillScene*>(SceneManager::Instance().Top());
    ASSERT_NE(screen, nullptr);
    Tap("skillButton[2]");
    Sleep(800);
    ASSERT_EQ(screen->Detail().CurrentSkillId(), "CS03");
    EXPECT_FALSE(screen->LevelUpEnabled());
    EXPECT_NE(Tree().find("Needs guild level 2"), std::string::npos);
}

// With a skill's details open, one tap on the other range's tab shows that range, its details
// closed: the tap is not spent on closing them first.
TEST_F(GuildSkills, TheOtherRangesTabSwitchesAtOnceWithASkillsDetailsOpen) {
    OpenGrounds();
    Tap("buildingSkill/mainButton");
    WaitFront("s_guildSkill");
    auto* screen = dynamic_cast<GuildSkillScene*>(SceneManager::Instance().Top());
    ASSERT_NE(screen, nullptr);
    Tap("skillButton[2]");
    Sleep(800);
    ASSERT_TRUE(screen->DetailOpen());
    Tap("farTab");
    Sleep(800);
    EXPECT_EQ(screen->CurrentRange(), RangeType::Far);
    EXPECT_FALSE(screen->DetailOpen());
    // Both panels are checked, since the range the screen reports could change while the old panel
    // stayed visible.
    EXPECT_TRUE(Client().Scenes().FindDeep("farPanel")->ActiveInHierarchy());
    EXPECT_FALSE(Client().Scenes().FindDeep("closePanel")->ActiveInHierarchy());
}

TEST_F(GuildSkills, AResetGivesBackWhatTheRangeCostAndLeavesTheOtherRange) {
    OpenGrounds();
    Tap("buildingSkill/mainButton");
    WaitFront("s_guildSkill");
    const float pages = Owned("CUR18");
    // Computed before the reset, because afterwards the levels it is based on are gone.
    const auto refund = GuildUtilitites::GetItemReceiveReset(RangeType::Far);
    float refundPages = 0;
    for (const Item& item : refund)
        if (item.itemId == "CUR18") refundPages += item.number;
    // With a refund of zero the comparison after the reset would pass without anything being given
    // back.
    ASSERT_GT(refundPages, 0);
    Tap("farTab");
    Sleep(800);
    Tap("resetButton");
    WaitFront("s_popupGuildResetSkill");
    Tap("confirmButton");
    WaitFront("s_popupReward");
    EXPECT_EQ(Owned("CUR18"), pages + refundPages);
    // The wisdom level is summed per range, so the two checks together show that Far was emptied
    // and Close was left alone.
    EXPECT_EQ(GuildUtilitites::GetWisdomLevel(RangeType::Far), 0);
    EXPECT_GT(GuildUtilitites::GetWisdomLevel(RangeType::Close), 0);
    Back();
    WaitFront("s_guildSkill");
    auto* screen = dynamic_cast<GuildSkillScene*>(SceneManager::Instance().Top());
    EXPECT_FALSE(screen->ResetActive());
    // Nothing left to reset: told mid-screen, and nothing is asked.
    Tap("resetButton");
    RunFor(100);
    EXPECT_EQ(ShownToast(ToastAt::Middle), "No skill of this range has been researched yet.");
    EXPECT_EQ(Front(), "s_guildSkill");
}

}  // namespace
}  // namespace Velkar::Testing
