// The view service: its pool of views, the action table, the bar rule of the idle battle, wave
// and lobby walks with their cancellation, revivals and the chatter of the idle battle.
#include <gtest/gtest.h>

#include "battle_view/texts/character_bar.h"
#include "engine/log/log.h"
#include "screens/assets/internal_resource_manager.h"
#include "tests/battle_view/battle_view_fixture.h"

namespace Velkar::Testing {
namespace {

using ViewManagerTest = BattleViewTest;

// Asking for an id that has no view hands out a free one without registering it, which is why two
// requests return the same address and the registered list stays empty. Only a spawn takes a view
// out of the pool, and a removal puts it back under the name "Free".
TEST_F(ViewManagerTest, PoolGrowsPastTenAndRemovedViewsServeAgain) {
    EXPECT_EQ(View().CachedViewCount(), 10U);
    CharacterView& unknown = View().GetCharacterView("nobody");
    EXPECT_EQ(&View().GetCharacterView("nobody"), &unknown) << "the same free view, twice";
    EXPECT_FALSE(unknown.GetNode()->ActiveSelf());
    EXPECT_EQ(View().GetAllCharacterViews().Size(), 0U) << "asking registers nothing";

    // The ids c0 to c10 make eleven characters for ten pooled views, so the last spawn has to add
    // one: 10 + 1 = 11. Had the lookup of "nobody" used a view up, the count would be 12.
    for (int i = 0; i < 11; ++i) Spawn(Model("c" + std::to_string(i), "H1", IdTeam::Player));
    EXPECT_EQ(View().CachedViewCount(), 11U);
    EXPECT_EQ(View().FindCharacterView("c10")->GetNode()->Name(), "c10");
    EXPECT_TRUE(View().GetAllCharacterViews().Contains("c10"));

    // The address is taken before the removal, because afterwards the id finds nothing.
    CharacterView* removed = View().FindCharacterView("c3");
    // The second id has no view, and the removal has to pass over it and still free c3.
    View().RemoveCharacter({"c3", "not-there"});
    EXPECT_FALSE(View().FindCharacterView("c3"));
    EXPECT_EQ(removed->GetNode()->Name(), "Free");
    EXPECT_FALSE(removed->GetNode()->ActiveSelf());
    // With ten of the eleven views still in use, the one freed by c3 is the only one c11 can get
    // without the pool growing.
    EXPECT_EQ(&Spawn(Model("c11", "H1", IdTeam::Player)), removed) << "the freed view is reused";
    EXPECT_EQ(View().CachedViewCount(), 11U);
}

// The steps share one hero, one enemy and one hit record, so their order matters: the hero's bar
// has to be hidden still when the idle hits begin.
TEST_F(ViewManagerTest, ActionTableAndTheIdleBarRule) {
    CharacterView& hero = Spawn(Model("p1", "H1", IdTeam::Player));
    CharacterView& enemy = Spawn(Model("e1", "H3", IdTeam::Enemy, {0, 0, 8}));
    const glm::vec3 before = hero.GetNode()->WorldPosition();
    // These kinds are sent as plain base records. For the hero they have to be harmless: no
    // exception, no change of place and no bar.
    for (const ActionCharacter kind :
         {ActionCharacter::TransitionBattle, ActionCharacter::ActiveStatus,
          ActionCharacter::UpdateDungeonBoss, ActionCharacter::RemoveModifyStat,
          ActionCharacter::Revive, ActionCharacter::DropReward, ActionCharacter::Unknown}) {
        View().DoAction(ActionBase("p1", kind));
    }
    EXPECT_EQ(hero.GetNode()->WorldPosition(), before);
    EXPECT_FALSE(hero.Bar()->GetNode()->ActiveSelf());

    ActionTakeDamage hit("p1");
    hit.HealPercent = 0.5f;
    View().ChangeBattleState(BattleState::IdleLoop);
    View().DoAction(hit);
    EXPECT_FALSE(hero.Bar()->GetNode()->ActiveSelf()) << "heroes keep bars hidden when idle";
    hit.CharacterActionId = "e1";
    hit.TeamId = IdTeam::Enemy;
    // The battle state is the same as for the hero's hit, so what differs is the character and its
    // team. The bar rule of the idle battle depends on those and not on the damage.
    View().DoAction(hit);
    EXPECT_TRUE(enemy.Bar()->GetNode()->ActiveSelf());
    View().ChangeBattleState(BattleState::Tower);
    hit.CharacterActionId = "p1";
    View().DoAction(hit);
    EXPECT_TRUE(hero.Bar()->GetNode()->ActiveSelf()) << "mode battles show every bar";

    ActionMoveTo move("p1");
    move.TargetMove = {2, 0, 3};
    // No frame runs between the action and the check, so the hero must stand at the target as soon
    // as the call returns.
    View().DoAction(move);
    EXPECT_EQ(hero.GetNode()->WorldPosition(), glm::vec3(2, 0, 3));

    // "ghost" was never spawned. Playing an action on it throws, unlike GetCharacterView, which
    // answers an unknown id with a free view.
    EXPECT_THROW(View().DoAction(ActionDie("ghost")), std::exception) << "strict lookups";
    // Kinds 19 and 20 need their own record class.
    EXPECT_THROW(View().DoAction(ActionBase("p1", ActionCharacter::AddModifyStat)), std::bad_cast);
    ActionAddModifyStat zero("p1");
    zero.CharBeAffect = "p1";
    // The sign chooses the text: 0 gives the plain key of the stat, and -0.1 gives the key ending
    // in _REDUCTION.
    zero.BonusStats = {{StatType::Attack, 0}, {StatType::Defence, -0.1f}};
    View().DoAction(zero);
    // The words are read after some frames, so that both have had time to appear; their order
    // follows the order of the bonuses.
    Frame(20);
    std::vector<std::string> words;
    for (const StatusText* word : InGameMenu::TryInstance()->ShownWords()) {
        words.push_back(word->Text());
    }
    ASSERT_EQ(words.size(), 2U) << "a bonus of 0 counts as an increase";
    EXPECT_EQ(words[0], texts.at("STRING_STAT_ATTACK"));
    EXPECT_EQ(words[1], texts.at("STRING_STAT_DEFENCE_REDUCTION"));
}

// The camera settings are compared by address, so two settings with equal values would still be
// told apart.
TEST_F(ViewManagerTest, WaveWalkMovesTheCameraAndChoosesTheCombatSetting) {
    CharacterView& hero = Spawn(Model("p1", "H1", IdTeam::Player, {0, 0, 5}));
    View().ChangeBattleState(BattleState::IdleLoop);
    ActionTransitionBattle stay("p1");
    stay.FromBase = {0, 0, 5};
    stay.ToTarget = {0, 0, 5};
    // The hero is pushed away from the record's spot on purpose. If the walk placed characters
    // whose start and target are equal, he would jump back to (0, 0, 5).
    hero.ForcePosition({1, 0, 1});
    auto walk = View().TransitionToNextBattle({stay}, {0, 0, 10}, false);
    EXPECT_EQ(hero.GetNode()->WorldPosition(), glm::vec3(1, 0, 1)) << "the same spot is not placed";
    // The move setting is in force as soon as the call returns, before any frame. The combat
    // setting replaces it only when the walk has ended.
    EXPECT_EQ(&Camera().CurrentConfig(), &Camera().idleMoveConfig);
    Finish(walk);
    EXPECT_NEAR(View().CameraTarget().z, 10, 1e-3);
    EXPECT_EQ(&Camera().CurrentConfig(), &Camera().normalCombatConfig);

    // Without characters the camera alone sets the duration: it goes from z 10 to z 15. The last
    // argument, now true, selects the boss setting at the end.
    auto empty = View().TransitionToNextBattle({}, {0, 0, 15}, true);
    const double start = loop.Time().GameTimeMs();
    Finish(empty);
    EXPECT_NEAR(loop.Time().GameTimeMs() - start, 1000, 40) << "5 units at 5 a second";
    EXPECT_EQ(&Camera().CurrentConfig(), &Camera().bossCombatConfig);
    View().ChangeBattleState(BattleState::GuildSoloBoss);
    // The arguments are the same as in the walk before, so it is the battle state that turns the
    // boss setting into the dungeon one.
    Finish(View().TransitionToNextBattle({}, {0, 0, 15}, true));
    EXPECT_EQ(&Camera().CurrentConfig(), &Camera().bossDungeonCombatConfig);
}

// The battle core names only the characters it spawned: a walk or a skill panel asked for one
// without a view fails at that one, and what was not yet played is not played.
TEST_F(ViewManagerTest, ACharacterWithoutAViewFailsTheWalkAndTheSkillPanels) {
    CharacterView& hero = Spawn(Model("p1", "H1", IdTeam::Player));
    const float spawned = hero.GetNode()->WorldPosition().z;
    ActionTransitionBattle ghost("5");
    // Both ends of this walk lie away from the spawn point, at 4 behind and 3 ahead. A hero still
    // at the spawn point was therefore neither placed at the start nor moved.
    ActionTransitionBattle walkIn("p1");
    walkIn.FromBase = {0, 0, spawned - 4};
    walkIn.ToTarget = {0, 0, spawned + 3};
    auto walk = View().TransitionToNextBattle({ghost, walkIn}, {0, 0, 0}, true);
    Finish(walk, 3000);
    EXPECT_TRUE(walk.Failed());
    EXPECT_NEAR(hero.GetNode()->WorldPosition().z, spawned, 1e-3) << "the hero after it stays";
    EXPECT_ANY_THROW(View().ShowPlayerSkillWhenBattleBoss({"0", "p1"}, true));
}

// Every listed character plays its death, then a second passes; the views stay registered.
TEST_F(ViewManagerTest, RemovingAllCharactersPlaysTheirDeathsAndWaitsASecond) {
    const CharacterModel first = Model("p1", "H1", IdTeam::Player);
    const CharacterModel second = Model("e1", "H3", IdTeam::Enemy, {0, 0, 6});
    CharacterView& one = Spawn(first);
    CharacterView& two = Spawn(second);
    const double start = loop.Time().GameTimeMs();
    auto removal = View().RemoveAllCharacter({first, second});
    // One frame is enough to tell deaths started together from deaths played one after the other,
    // where only the first would be running.
    Frame();
    EXPECT_TRUE(one.IsDeathRunning() && two.IsDeathRunning()) << "both die at once";
    Finish(removal, 3000);
    // The clock started before the call, so the deaths have to run inside the wait. If they came
    // before it, the total would exceed the 40 ms allowed.
    EXPECT_NEAR(loop.Time().GameTimeMs() - start, ViewManager::kRemoveAllWaitMs, 40);
    EXPECT_EQ(View().FindCharacterView("p1"), &one);
    EXPECT_EQ(View().FindCharacterView("e1"), &two);
}

TEST_F(ViewManagerTest, CancellingAWalkIsAcknowledgedAndALateCancelReturnsAtOnce) {
    Spawn(Model("p1", "H1", IdTeam::Player));
    Finish(View().CancelTransitionBattle({}));  // before any transition
    ActionTransitionBattle far("p1");
    far.FromBase = {0, 0, -20};
    far.ToTarget = {0, 0, 0};
    auto walk = View().TransitionToNextBattle({far}, {0, 0, 20}, false);
    // Five frames cover only a small part of the 20 units, so the cancel arrives while the walk is
    // under way.
    Frame(5);
    auto cancel = View().CancelTransitionBattle({far});
    // The cancel and the walk each have to end within 500 ms, long before the distance could be
    // walked.
    Finish(cancel, 500);
    Finish(walk, 500);
    EXPECT_TRUE(View().IsCancelBattleComplete());
    EXPECT_FALSE(View().HasTransition());

    // A transition that already ended has no one to acknowledge: the request returns at once.
    Finish(View().TransitionToNextBattle({}, View().CameraTarget(), false));
    auto late = View().CancelTransitionBattle({});
    // IsDone is read without running a frame, so the request must not wait even once.
    EXPECT_TRUE(late.IsDone());
    // A lobby walk never acknowledges either.
    auto lobby = View().TransitionToLobbyBattle({far});
    auto lobbyCancel = View().CancelTransitionBattle({far});
    EXPECT_TRUE(lobbyCancel.IsDone());
    Finish(lobby, 500);
}

TEST_F(ViewManagerTest, RevivalsWaitAndShowTheirViews) {
    CharacterView& hero = Spawn(Model("p1", "H1", IdTeam::Player));
    Spawn(Model("p2", "H1", IdTeam::Player));
    View().DoAction(ActionDie("p1"));
    // The revival below is recognised by the node becoming active, so the death must have hidden
    // it first.
    loop.RunFor(1500);
    EXPECT_FALSE(hero.GetNode()->ActiveSelf()) << "hidden after the death animation";

    double start = loop.Time().GameTimeMs();
    View().Revive("p1");
    loop.RunUntil([&] { return hero.GetNode()->ActiveSelf(); }, 2000);
    EXPECT_NEAR(loop.Time().GameTimeMs() - start, 500, 40);
    EXPECT_TRUE(hero.Bar()->GetNode()->ActiveSelf());

    start = loop.Time().GameTimeMs();
    // Both spawned characters are players, so the enemy team has nothing to revive.
    Finish(View().ReviveAll(IdTeam::Enemy));
    EXPECT_NEAR(loop.Time().GameTimeMs() - start, 300, 40) << "no views, the wait all the same";
}

TEST_F(ViewManagerTest, AForcedStopReleasesTheLoadedModelsForTheNextCleanUp) {
    InternalResourceManager::RefFollower("H1");
    InternalResourceManager::RefFollower("H1");
    // Two references were taken above. The stop has to bring the count to 0 at once, where a
    // single release would leave 1.
    Finish(View().ForceStopGame());
    const int* uses = InternalResourceManager::FollowerUsing().Find("H1");
    ASSERT_NE(uses, nullptr) << "the key stays";
    EXPECT_EQ(*uses, 0);
}

TEST_F(ViewManagerTest, ChatterRunsOnRealTimeOnlyInTheIdleBattle) {
    Spawn(Model("p1", "H1", IdTeam::Player));
    View().ChangeBattleState(BattleState::IdleLoop);
    // With a time scale of 0 game time stands still, so a timer that ran on it would never fire.
    loop.Time().SetTimeScale(0);
    // The 10 s interval and 100 ms to spare.
    loop.RunFor(10100);
    RandomDialogueText& bubble = InGameMenu::TryInstance()->Dialogue();
    EXPECT_TRUE(bubble.IsShowing()) << "every 10 s of real time, whatever the battle speed";
    // rfind with position 0 matches only at the start of the text, so this says that the line does
    // not begin with a raw key.
    EXPECT_EQ(bubble.Line().rfind("DIALOGUE_", 0), std::string::npos) << "a translated line";
    View().ChangeBattleState(BattleState::Pvp);
    EXPECT_FALSE(bubble.IsShowing()) << "any other battle hides the line at once";
    EXPECT_FALSE(View().IsChatterRunning());
}

}  // namespace
}  // namespace Velkar::Testing
