// The battle screen's guild boss group: the drops' counters, a thrown chest that lands before it
// can be tapped, every landing spot used once a shuffle, the end-of-fight collection that counts
// each chest once, and the fury badge with its bubble that hides itself.
#include <gtest/gtest.h>

#include <set>

#include "battle/core/core_manager.h"
#include "battle_view/hud/scene_boss_battle.h"
#include "battle_view/register_screens.h"
#include "battle_view/texts/character_bar.h"
#include "battle_view/texts/in_game_menu.h"
#include "core/state/game_data.h"
#include "engine/scene/scene.h"
#include "engine/text/font_library.h"
#include "engine/time/clock.h"
#include "engine/ui/core/rect_transform.h"
#include "engine/ui/graphics/label.h"
#include "guild/boss/battle_boss_guild_boss_group.h"
#include "guild/boss/guild_boss_battle_handler.h"
#include "records/campaign/campaign_save.h"
#include "records/core/config_all.h"
#include "records/core/save_records.h"
#include "records/core/user.h"
#include "records/guild/guild_boss_config.h"
#include "services/battle_model/actions.h"
#include "tests/battle_view/battle_hud_fixture.h"
#include "tests/screens/screen_fixture.h"

namespace Velkar::Testing {
namespace {

// Fixture for a solo guild boss fight: the battle state is set, the handler's counters are
// started, and the boss battle scene is opened and given its data before a test runs. The handler
// keeps its counters in static state, so PrepareBattle has to run for each test to begin at zero
// whatever ran before. Tests then drive the group through Drop, taps and Wait, and read the result
// from the labels and from `group`.
class GuildBossHud : public BattleHudTest {
public:
    void SetUp() override {
        BattleHudTest::SetUp();
        core->SetStateBattle(BattleState::GuildSoloBoss);
        core->isMatching = true;
        GuildBossBattleHandler::PrepareBattle(BattleState::GuildSoloBoss);
        Finish(manager->AsyncView(std::string(SceneBossBattle::kScene), true, nullptr));
        Frame(2);
        SceneBossBattle::Instance()->InitData({}, {}, BattleState::GuildSoloBoss, 1000, 1000,
                                              kPosition);
        Frame();
        group = BattleBoss_GuildBossGroup::Instance();
        // When this fails, gtest skips the test body but still runs TearDown, where resetting an
        // empty pointer does nothing.
        ASSERT_TRUE(group);
    }
    void TearDown() override {
        // Lets go of the group before the base takes the screen apart, so this fixture does not
        // keep it alive past its scene.
        group.reset();
        BattleHudTest::TearDown();
    }

    // Plays one drop as the battle would send it. The amounts are running totals that replace the
    // counters: 5 and then 10 HG reads 10, not 15. Each call also throws one chest.
    void Drop(DicItem rewards) {
        ActionDropReward action("5");
        *action.Rewards = std::move(rewards);
        GuildBossBattleHandler::DoActionDropReward(action, nullptr);
    }
    // Runs the loop until the real-time clock has moved by `ms`, so the result does not hang on
    // the length of a frame. The second argument gives the loop one second more than the wait
    // itself.
    void Wait(double ms) {
        const double end = loop.Time().RealTimeMs() + ms;
        loop.RunUntil([&] { return loop.Time().RealTimeMs() >= end; }, ms + 1000);
    }
    std::string Text(std::string_view node) { return Node(node).Get<Engine::Label>()->Text(); }

    std::shared_ptr<BattleBoss_GuildBossGroup> group;
};

TEST_F(GuildBossHud, ADropSetsItsCountersAndItsChestLandsBeforeItCanBeTapped) {
    EXPECT_TRUE(Node("guildBossGroup").ActiveInHierarchy()) << "a solo boss fight shows the group";
    EXPECT_FALSE(Node("normalGroup").ActiveInHierarchy());
    Drop({{"HG", 5}, {"CUR2", 20}});
    EXPECT_EQ(Text("hgText"), "5");
    EXPECT_EQ(Text("cur2Text"), "20");
    Drop({{"HG", 10}});
    EXPECT_EQ(Text("hgText"), "10");
    EXPECT_EQ(Text("cur2Text"), "20") << "a drop without ore leaves its count";
    ASSERT_EQ(group->DropRewardItems().size(), 2U);
    // Copied out of the list, because the tap takes the chest off the list and the checks after it
    // still need the chest.
    const auto chest = group->DropRewardItems().front();
    Wait(300);
    EXPECT_FALSE(chest->Tappable()) << "still landing";
    Wait(900);
    ASSERT_TRUE(chest->Tappable());
    TapAt(ui.ScreenPointOf(*chest->GetNode()->Get<Engine::RectTransform>()));
    EXPECT_TRUE(chest->IsCollected);
    // The tap has two effects at different times: the chest leaves the list at once, but the
    // counter waits for its flight to end.
    EXPECT_EQ(group->DropRewardItems().size(), 1U);
    EXPECT_EQ(Text("chestText"), "0") << "counted when it arrives";
    Wait(1400);
    EXPECT_EQ(Text("chestText"), "1");
    EXPECT_FALSE(chest->GetNode()->ActiveSelf()) << "back to the pool";
}

TEST_F(GuildBossHud, EveryLandingSpotIsUsedOnceBeforeAnyAgain) {
    std::set<std::pair<int, int>> spots;
    for (int i = 0; i < 8; ++i) {
        // The coordinates are cut to whole numbers because glm::vec2 has no ordering for std::set.
        // Two spots less than one unit apart could therefore count as one.
        const glm::vec2 spot = group->GetRandomDropPos();
        spots.insert({static_cast<int>(spot.x), static_cast<int>(spot.y)});
    }
    EXPECT_EQ(spots.size(), 8U);
    EXPECT_EQ(group->RemainingSpots(), 0U);
    group->GetRandomDropPos();
    EXPECT_EQ(group->RemainingSpots(), 7U) << "the ninth starts a new shuffle";
}

TEST_F(GuildBossHud, TheEndOfTheFightCollectsEachChestOnce) {
    Drop({{"HG", 5}});
    Drop({{"HG", 10}});
    Drop({{"HG", 15}});
    // Long enough for the first three chests to land; the first must be tappable for the next step
    // to mean anything.
    Wait(1100);
    const auto first = group->DropRewardItems().front();
    TapAt(ui.ScreenPointOf(*first->GetNode()->Get<Engine::RectTransform>()));
    ASSERT_TRUE(first->IsCollected);
    Drop({{"HG", 20}});  // still landing when the fight ends
    // At this moment one chest is flying from its tap, two lie on the field and one is still in
    // the air.
    const auto collected = group->CollectAllDropRewardItems();
    Finish(collected);
    EXPECT_TRUE(group->DropRewardItems().empty());
    Wait(1500);
    // One tapped and three collected make 4. Counting the flying chest again would give 5.
    EXPECT_EQ(group->ChestCount(), 4) << "the tapped chest is not flown twice";
    EXPECT_EQ(Text("chestText"), "4");

    // With nothing on the field the collection still waits before the result.
    const double start = loop.Time().GameTimeMs();
    const auto none = group->CollectAllDropRewardItems();
    Finish(none);
    // Measured in game time, unlike Wait, which goes by real time.
    EXPECT_GE(loop.Time().GameTimeMs() - start, BattleBoss_GuildBossGroup::kAfterCollectMs);
}

TEST_F(GuildBossHud, TheBossNameAndBarStandClearOfTheGroupsPanels) {
    const auto scene = scenes.CreateScene("battle texts");
    auto menuNode = InGameMenu::Create();
    scene->Root()->AddChild(menuNode);
    auto bar = menuNode->Get<InGameMenu>()->InitCharacterBar(true);
    // The menu was added by hand, so the layout is brought up to date before any rectangle is
    // read.
    ui.UpdateLayout();
    // The timer, drops and chests panel and the milestone and fury row below it.
    const Engine::Node& panels = *Node("timerText").Parent()->Parent()->Parent();
    // The climb of three parents from the timer's label must reach the node that holds all the
    // panels. Another level of nesting in the scene would make this measure a different node.
    const Engine::Rect taken = ui.ScreenRectOf(*panels.Get<Engine::RectTransform>());
    for (const char* part : {"txtNameBoss", "imgCurrentHp"}) {
        const auto found = bar->GetNode()->FindDeep(part);
        ASSERT_TRUE(found) << part;
        const Engine::Rect r = ui.ScreenRectOf(*found->Get<Engine::RectTransform>());
        // Two rectangles are apart when one lies wholly to one side of the other on either axis.
        // Edges that just touch count as apart, and y grows upwards, so Top() is the larger value.
        const bool apart = r.Right() <= taken.x || r.x >= taken.Right() || r.Top() <= taken.y ||
                           r.y >= taken.Top();
        EXPECT_TRUE(apart) << part << " at " << r.x << "," << r.y << " " << r.width << "x"
                           << r.height << " under the panels " << taken.x << "," << taken.y << " "
                           << taken.width << "x" << taken.height;
    }
}

// The boss's name over its bar shows whole: the longest of the shipped bosses' names fits the
// label's box, in height as in width.
TEST_F(GuildBossHud, TheBossNameFitsItsBox) {
    // The library is local while `ui` belongs to the fixture and holds only its address, so the
    // address is taken back at the end. Keep ASSERT_ checks out of the lines between: a failing
    // one returns early and would leave `ui` pointing at a destroyed object.
    Engine::FontLibrary fonts;
    ui.SetFonts(&fonts);
    const auto scene = scenes.CreateScene("battle texts");
    auto menuNode = InGameMenu::Create();
    scene->Root()->AddChild(menuNode);
    auto bar = menuNode->Get<InGameMenu>()->InitCharacterBar(true);
    const auto name = bar->GetNode()->FindDeep("txtNameBoss")->Get<Engine::Label>();
    name->SetText("Gorehide the Tyrant");
    // The box is measured only after the new text is in place.
    ui.UpdateLayout();
    EXPECT_FALSE(name->Overflows());
    ui.SetFonts(nullptr);
}

// The boss bar measures the damage dealt: only its ghost fill moves, growing to the new share
// of the segment, and the bar tells its listeners the share once the ghost has got there.
TEST_F(GuildBossHud, TheBossBarsGhostAloneGrowsWithTheDamageAndTellsWhenItArrives) {
    const auto scene = scenes.CreateScene("battle texts");
    auto menuNode = InGameMenu::Create();
    scene->Root()->AddChild(menuNode);
    auto bar = menuNode->Get<InGameMenu>()->InitCharacterBar(true);
    // One chest at 100 damage: the bar's segment is 100 wide.
    auto chest = Engine::MakeRef<GuildBossChestConfig>();
    chest->bossLevel = 1;
    chest->chestId = "c1";
    config->GuildBossChestConfig.clear();
    config->GuildBossChestConfig.push_back(chest);
    auto level = Engine::MakeRef<DungeonRewardConfig>();
    level->bossLevel = 1;
    level->dmg = 100;
    config->GuildSoloBossRewardConfig.clear();
    config->GuildSoloBossRewardConfig.push_back(level);
    // The table and its index by level are separate objects, so the row goes into both.
    config->GuildSoloBossRewardConfigRef[1] = level;
    // SetUp prepared the fight with the earlier tables; preparing again starts the bar on this
    // ladder, at 0 of 100.
    GuildBossBattleHandler::PrepareBattle(BattleState::GuildSoloBoss);
    ActionTakeDamage hit("5");
    hit.DamageTake = 10;
    // This call also adds the damage to the handler's count: 10 of 100 gives the 0.1 read below,
    // and the next 20 brings it to 0.3.
    bar->UpdateDungeonBossBar(hit);
    // The first hit's ghost has to arrive before the listener is attached, or its share would be
    // told too.
    Wait(300);
    const float health = bar->HealthFill();
    std::vector<float> told;
    bar->onHpBarChanged = [&told](float value) { told.push_back(value); };
    const float before = GuildBossBattleHandler::HealthPercent();
    hit.DamageTake = 20;
    bar->UpdateDungeonBossBar(hit);
    // The handler's share jumps at once; only the picture lags behind it.
    const float after = GuildBossBattleHandler::HealthPercent();
    EXPECT_FLOAT_EQ(before, 0.1F);
    EXPECT_FLOAT_EQ(after, 0.3F);
    EXPECT_TRUE(told.empty()) << "nothing is told before the ghost arrives";
    Wait(300);
    EXPECT_NEAR(bar->GhostFill(), after, 1e-3);
    EXPECT_EQ(bar->HealthFill(), health) << "the health fill stays";
    // Compared exactly, and as a whole list: the listener is called once, with the share itself
    // and not with a nearly finished ghost fill.
    EXPECT_EQ(told, std::vector<float>{after});
}

TEST_F(GuildBossHud, TheFuryBadgeShowsFromTheFirstLevelAndItsBubbleHidesItself) {
    auto* fury = Node("furyBadge").Parent()->Get<GuildBossBar_Fury>().get();
    ASSERT_NE(fury, nullptr);
    EXPECT_FALSE(fury->BadgeShown()) << "fury 0";
    // Emitted straight from the event, without dealing damage, so only the badge's answer to it is
    // tested.
    GuildBossBattleHandler::OnFuryLevelChanged().Emit(1);
    EXPECT_TRUE(fury->BadgeShown());
    EXPECT_EQ(Text("furyText"), "1");
    Tap("furyButton");
    EXPECT_TRUE(fury->PopupShown());
    Wait(2500);
    EXPECT_TRUE(fury->PopupShown());
    // 2500 and 700 ms bring the total to 3200, just past the 3 s the bubble stays up.
    Wait(700);
    EXPECT_FALSE(fury->PopupShown()) << "hidden 3 s after it opened";
    // The bubble has hidden itself by now, so the first tap opens it again and the second closes
    // it.
    Tap("furyButton");
    Tap("furyButton");
    EXPECT_FALSE(fury->PopupShown()) << "a second tap hides it at once";
}

}  // namespace
}  // namespace Velkar::Testing
