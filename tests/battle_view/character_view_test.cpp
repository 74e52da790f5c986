// One character on screen: which model it keeps, which bar it takes, where its skill panel
// goes, its entrance walk, its death and a spawn that comes before the death has played out.
#include <gtest/gtest.h>

#include "battle_view/texts/character_bar.h"
#include "engine/ui/core/rect_transform.h"
#include "tests/battle_view/battle_view_fixture.h"

namespace Velkar::Testing {
namespace {

using CharacterViewTest = BattleViewTest;

// A skill panel as the battle screen would hand out.
class FakePanel : public IPlayerViewInfo {
public:
    // The panel shares its node with the parent that made it, and PanelNode hands it out
    // unchecked, so it must not be null.
    explicit FakePanel(std::shared_ptr<Engine::Node> node) : node(std::move(node)) {}
    void InitData(const CharacterModel&) override {}
    void ForceHp(float value) override { hp = value; }
    void UpdateCooldownSkill(float percent, bool isReady) override {
        cooldown = percent;
        ready = isReady;
    }
    // The empty overrides only satisfy the interface. What arrives as health, cooldown or a change
    // of visibility is kept in the fields below for the tests to read.
    void OnHealHP(const ActionHealHP&) override {}
    void OnTakeDamage(const ActionTakeDamage&) override {}
    void DisableSkillWhenPlayerDie() override {}
    void EnableSkillWhenPlayRevive() override {}
    void ActiveSkill() override {}
    void HideButtonSkill() override { shown = false; }
    void ShowButtonSkill() override { shown = true; }
    Engine::Node& PanelNode() override { return *node; }
    std::shared_ptr<Engine::Node> node;
    // A value of -1 means nothing was ever sent, which 0 could not show because it is a real
    // health or cooldown.
    float hp = -1, cooldown = -1;
    bool ready = false, shown = false;
};

TEST_F(CharacterViewTest, SamePlainHeroKeepsItsModelOthersAndCustomSkinsBuildAnew) {
    CharacterView& view = Spawn(Model("a", "H1", IdTeam::Player));
    // The address is compared later to tell a kept model from a new one; the build counter
    // confirms it, in case a new model were given the old address.
    const Character3DModel* first = view.CurrentCharacter3DModel();
    ASSERT_TRUE(first);
    EXPECT_EQ(view.ModelBuilds(), 1);
    View().SpawnCharacter(Model("a", "H1", IdTeam::Player));
    EXPECT_EQ(view.CurrentCharacter3DModel(), first);
    EXPECT_EQ(view.ModelBuilds(), 1);
    // The id in the game stays "a", so the view is the same one and only the model inside it
    // changes.
    View().SpawnCharacter(Model("a", "H2", IdTeam::Player));
    EXPECT_NE(view.CurrentCharacter3DModel(), first);
    EXPECT_EQ(view.CurrentConfigId(), "H2");

    CharacterModel custom(*GameData::Config().FollowerCharacterRef.At("C1"));
    // Without this id the custom hero would not land on the view that the test is watching.
    custom.IdInGame = "a";
    View().SpawnCharacter(custom);
    // Counted after the first custom spawn, because going from "H2" to "C1" needs a new model
    // anyway. Only the second spawn of the same hero shows that a custom look is not kept.
    const int builds = view.ModelBuilds();
    View().SpawnCharacter(custom);
    EXPECT_EQ(view.ModelBuilds(), builds + 1) << "a custom look is rebuilt at every spawn";
    // "A01" is the armorId in the custom skin row for "C1".
    EXPECT_EQ(view.CurrentCharacter3DModel()->CurrentBodyId(), "A01");
}

TEST_F(CharacterViewTest, BossesTakeTheBossBarAndBack) {
    CharacterModel boss = Model("b", "H3", IdTeam::Enemy);
    boss.IsBoss = true;
    CharacterView& view = Spawn(boss);
    EXPECT_TRUE(view.Bar()->IsMainBoss);
    // Kept before the respawn, since the view then takes another bar. The pointer can still be
    // read because the bar returns to its pool and is not destroyed.
    CharacterBar* bossBar = view.Bar();
    View().SpawnCharacter(Model("b", "H3", IdTeam::Enemy));
    EXPECT_FALSE(view.Bar()->IsMainBoss);
    EXPECT_TRUE(bossBar->IsFree) << "the boss bar goes back to its pool";
    // The view's forward axis, +z, is turned by its rotation and compared with -z. The dot product
    // of two unit vectors is 1 only when they point the same way.
    EXPECT_NEAR(glm::dot(view.GetNode()->LocalRotation() * glm::vec3(0, 0, 1), {0, 0, -1}), 1, 1e-4)
        << "enemies face the heroes";
}

TEST_F(CharacterViewTest, SkillPanelsStandInFormationOrder) {
    auto parent = std::make_shared<Engine::Node>("panels");
    std::vector<std::shared_ptr<FakePanel>> panels;
    // The parent needs at least five children, or sibling index 4 could not be reached.
    for (int i = 0; i < 6; ++i) {
        panels.push_back(std::make_shared<FakePanel>(parent->CreateChild("panel")));
    }
    std::size_t next = 0;
    // Panels go out in the order they are asked for, so slot 2 gets panels[0], slot 0 gets
    // panels[1], slot 4 gets panels[2] and slot 7 gets panels[3].
    View().screenHooks.initPlayerView = [&]() -> std::shared_ptr<IPlayerViewInfo> {
        return panels[next++];
    };
    struct Case {
        int slot;
        int sibling;
    };
    // The slot number is not the position: slot 2 stands first and slot 0 second. Each position is
    // checked straight after it is set, because a panel moved to the front shifts those behind it.
    for (const Case c : {Case{2, 0}, Case{0, 1}, Case{4, 4}, Case{7, 0}}) {
        CharacterModel hero = Model("s" + std::to_string(c.slot), "H1", IdTeam::Player);
        hero.SlotIndex = c.slot;
        CharacterView& view = Spawn(hero);
        view.ShowPlayerViewInfo(true);
        // The cast holds because the hook above hands out nothing but FakePanel.
        auto* panel = static_cast<FakePanel*>(view.PlayerViewInfo());
        EXPECT_EQ(panel->node->SiblingIndex(), c.sibling) << "slot " << c.slot;
        EXPECT_TRUE(panel->shown);
        view.ShowPlayerViewInfo(false);
        EXPECT_FALSE(panel->shown);
    }
    CharacterView& view = *View().FindCharacterView("s0");
    view.ForceCooldown(1);
    EXPECT_TRUE(static_cast<FakePanel*>(view.PlayerViewInfo())->ready);
    // Ready means a full cooldown; 0.99 is not rounded up.
    view.ForceCooldown(0.99f);
    EXPECT_FALSE(static_cast<FakePanel*>(view.PlayerViewInfo())->ready);
    View().RemoveCharacter({"s0"});
    // Slot 0 was the second hero to ask, so its panel is panels[1].
    EXPECT_EQ(panels[1]->node->Name(), "Free") << "the panel goes back to the screen";
}

TEST_F(CharacterViewTest, EntranceWalkTimes) {
    struct Case {
        float distance;
        double expectMs;
    };
    // Over 4 units at 5 a second: no free walk, 0.8 s straight; over 20: 2 s free, 2 s tween.
    for (const Case c : {Case{4, 800}, Case{20, 4000}}) {
        CharacterView& view = Spawn(Model("w", "H1", IdTeam::Player, {0, 0, -c.distance}));
        const double start = loop.Time().GameTimeMs();
        auto walk = view.TransitionBattle(5, {0, 0, 0});
        // The state changes inside the call, before a frame has run.
        EXPECT_EQ(view.State(), CharacterViewState::Transition);
        Finish(walk);
        // Measured in game time, so the speed of the machine plays no part; 40 ms allow for a
        // frame or two at either end.
        EXPECT_NEAR(loop.Time().GameTimeMs() - start, c.expectMs, 40) << c.distance;
        EXPECT_EQ(view.State(), CharacterViewState::Battle);
        EXPECT_NEAR(glm::length(view.GetNode()->WorldPosition()), 0, 1e-3);
    }
    CharacterView& view = *View().FindCharacterView("w");
    // The last walk ended at the origin, so the hero is put back 20 units to have a long way to
    // go. Three frames later it is still in the first 2 s, the free part, when the walk is
    // cancelled.
    view.ForcePosition({0, 0, -20});
    auto walk = view.TransitionBattle(5, {0, 0, 0});
    Frame(3);
    view.CancelTransitionBattle();
    Frame(2);
    EXPECT_TRUE(walk.IsCanceled());
    EXPECT_EQ(view.State(), CharacterViewState::Transition) << "until the next walk";
}

TEST_F(CharacterViewTest, ASpawnBeforeTheDeathPlaysOutKeepsTheViewShown) {
    CharacterView& view = Spawn(Model("d", "H1", IdTeam::Enemy));
    View().DoAction(ActionDie("d"));
    // Both effects of the death, the running routine and the hidden bar, are there as soon as the
    // action returns.
    EXPECT_TRUE(view.IsDeathRunning());
    EXPECT_FALSE(view.Bar()->GetNode()->ActiveSelf());
    loop.RunFor(300);
    // The respawn comes in the middle of the death and uses the same id, so the view that is dying
    // has to be taken over. If the old routine kept running, it would switch the node off at its
    // end, under the new character.
    View().SpawnCharacter(Model("d", "H1", IdTeam::Enemy));
    EXPECT_FALSE(view.IsDeathRunning());
    loop.RunFor(2000);
    EXPECT_TRUE(view.GetNode()->ActiveSelf()) << "the old death routine no longer hides it";
}

}  // namespace
}  // namespace Velkar::Testing
