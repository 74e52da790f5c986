// Numbers, words and bars over the battle: their texts, colours, timings and status icons.
#include <gtest/gtest.h>

#include "battle_view/texts/character_bar.h"
#include "tests/battle_view/battle_view_fixture.h"

namespace Velkar::Testing {
namespace {

using TextsTest = BattleViewTest;

TEST_F(TextsTest, DamageAndHealNumbers) {
    CharacterView& enemy = Spawn(Model("e", "H3", IdTeam::Enemy, {0, 0, 6}));
    CharacterView& hero = Spawn(Model("p", "H1", IdTeam::Player));
    BattleTexts& texts = *BattleTexts::TryInstance();
    struct Case {
        CharacterView* view;
        IdTeam team;
        bool crit;
        std::string text;
    };
    for (const Case& c :
         {Case{&enemy, IdTeam::Enemy, true, "Crit! \n1234"},
          Case{&hero, IdTeam::Player, true, "1234"}, Case{&enemy, IdTeam::Enemy, false, "1234"}}) {
        ActionTakeDamage hit(c.view->Model().IdInGame);
        hit.DamageTake = 1234;
        hit.IsCrit = c.crit;
        hit.TeamId = c.team;
        texts.OnHpLost(hit, *c.view);
        const HpLost* number = texts.ShownNumbers().back();
        EXPECT_EQ(number->Text(), c.text);
        const HpLostConfig& config =
            c.team == IdTeam::Enemy ? texts.enemyHpLost : texts.playerHpLost;
        EXPECT_EQ(number->Colour(), c.crit ? config.ColorCritical : config.ColorNormal);
        EXPECT_FLOAT_EQ(number->FontSize(), c.crit ? config.FontSizeCritical : config.FontSize);
    }
    ActionHealHP heal("p");
    heal.HealIncrease = 50;
    texts.OnHealHp(heal, hero);
    EXPECT_EQ(texts.ShownNumbers().back()->Text(), "+50");
    loop.RunFor(1100);
    EXPECT_TRUE(texts.ShownNumbers().empty()) << "every number goes back to its pool";
}

TEST_F(TextsTest, HealthFillAndGhostFollowInTurn) {
    CharacterView& enemy = Spawn(Model("e", "H3", IdTeam::Enemy, {0, 0, 6}));
    CharacterBar& bar = *enemy.Bar();
    float reported = -1;
    bar.onHpBarChanged = [&](float v) { reported = v; };
    ActionTakeDamage hit("e");
    hit.HealPercent = 0.6f;
    hit.TeamId = IdTeam::Enemy;
    View().DoAction(hit);
    EXPECT_FLOAT_EQ(reported, 0.6f) << "reported at once";
    loop.RunFor(250);
    EXPECT_NEAR(bar.HealthFill(), 0.6f, 1e-3);
    EXPECT_GT(bar.GhostFill(), 0.65f) << "the ghost trails a damage";
    loop.RunFor(250);
    EXPECT_NEAR(bar.GhostFill(), 0.6f, 1e-3);

    ActionHealHP heal("e");
    heal.HealPercent = 0.8f;
    View().DoAction(heal);
    loop.RunFor(250);
    EXPECT_NEAR(bar.GhostFill(), 0.8f, 1e-3) << "the ghost leads a heal";
    EXPECT_LT(bar.HealthFill(), 0.75f);
    loop.RunFor(250);
    EXPECT_NEAR(bar.HealthFill(), 0.8f, 1e-3);
}

TEST_F(TextsTest, StatusIconsCountStacksAndWordsQueuePerCharacter) {
    CharacterView& enemy = Spawn(Model("e", "H3", IdTeam::Enemy, {0, 0, 6}));
    CharacterBar& bar = *enemy.Bar();
    ActionAddStatus burn("e");
    burn.StatusId = "STATUS_BURN";
    burn.Stack = 1;
    View().DoAction(burn);
    EXPECT_TRUE(bar.StatusIcons().Contains("STATUS_BURN"));
    EXPECT_EQ(bar.StackText("STATUS_BURN"), "");
    burn.Stack = 3;
    View().DoAction(burn);
    EXPECT_EQ(bar.StackText("STATUS_BURN"), "3");
    const auto icon = *bar.StatusIcons().Find("STATUS_BURN");
    ActionRemoveStatus off("e");
    off.StatusId = "STATUS_BURN";
    View().DoAction(off);
    EXPECT_FALSE(bar.StatusIcons().Contains("STATUS_BURN"));
    ActionAddStatus shield("e");
    shield.StatusId = "STATUS_SHIELD";
    shield.Stack = 1;
    View().DoAction(shield);
    EXPECT_EQ(*bar.StatusIcons().Find("STATUS_SHIELD"), icon) << "a freed icon serves the next";
    ActionAddStatus unknown("e");
    unknown.StatusId = "NO_SUCH_STATUS";
    View().DoAction(unknown);
    EXPECT_FALSE(bar.StatusIcons().Contains("NO_SUCH_STATUS"));

    // Three words on one character start 0.2 s apart; another character's at once.
    BattleTexts& texts = *BattleTexts::TryInstance();
    CharacterView& other = Spawn(Model("o", "H3", IdTeam::Enemy, {2, 0, 6}));
    loop.RunFor(1500);
    texts.ShowStatusText(InstanceSkillType::HealHp, enemy);
    texts.ShowStatusText(InstanceSkillType::LifeSteal, enemy);
    texts.ShowStatusText(InstanceSkillType::Bounce, enemy);
    texts.ShowStatusText(InstanceSkillType::PowerUp, other);
    EXPECT_EQ(texts.ShownWords().size(), 2U);
    loop.RunFor(210);
    EXPECT_EQ(texts.ShownWords().size(), 3U);
    loop.RunFor(210);
    EXPECT_EQ(texts.ShownWords().size(), 4U);
}

}  // namespace
}  // namespace Velkar::Testing
