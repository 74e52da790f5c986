// Numbers, words and bars over the battle: their texts, colours, timings and status icons.
#include <gtest/gtest.h>

#include <functional>

#include "battle/core/core_manager.h"
#include "battle/core/null_view_manager.h"
#include "battle_view/texts/character_bar.h"
#include "engine/log/log.h"
#include "engine/ui/core/rect_transform.h"
#include "engine/ui/graphics/label.h"
#include "tests/battle_view/battle_view_fixture.h"

namespace Velkar::Testing {
namespace {

using TextsTest = BattleViewTest;

// Each hit goes straight to the menu, and the number it hands back is read before the loop runs
// again, so text, colour and size are seen as first set. The second half turns to the pool: the
// numbers come back to it with time, and it grows by one when none is free.
TEST_F(TextsTest, DamageAndHealNumbers) {
    CharacterView& enemy = Spawn(Model("e", "H3", IdTeam::Enemy, {0, 0, 6}));
    CharacterView& hero = Spawn(Model("p", "H1", IdTeam::Player));
    // This local hides the fixture's own `texts`, the map of translated strings that other tests
    // here read and change.
    InGameMenu& texts = *InGameMenu::TryInstance();
    struct Case {
        CharacterView* view;
        IdTeam team;
        bool crit;
        std::string text;
    };
    // Only the enemy's critical number carries the word: 1234 reads "Crit! \n1234" over the enemy
    // but plain "1234" over the hero. Colour and font size still switch to the critical look for
    // both teams.
    for (const Case& c :
         {Case{&enemy, IdTeam::Enemy, true, "Crit! \n1234"},
          Case{&hero, IdTeam::Player, true, "1234"}, Case{&enemy, IdTeam::Enemy, false, "1234"}}) {
        ActionTakeDamage hit(c.view->Model().IdInGame);
        hit.DamageTake = 1234;
        hit.IsCrit = c.crit;
        hit.TeamId = c.team;
        const HpLost& number = texts.OnHpLost(hit, *c.view);
        EXPECT_EQ(number.Text(), c.text);
        const HpLostConfig& config =
            c.team == IdTeam::Enemy ? texts.hpLostConfigEnemy : texts.hpLostConfigPlayer;
        EXPECT_EQ(number.Colour(), c.crit ? config.ColorCritical : config.ColorNormal);
        EXPECT_FLOAT_EQ(number.FontSize(), c.crit ? config.FontSizeCritical : config.FontSize);
        // A number floats beneath the bars, so that a big one never hides a character's health.
        const Engine::Node* bars = c.view->Bar()->GetNode()->Parent();
        // Bars and numbers sit in two layers under one parent. The layer with the lower sibling
        // index is drawn first, so it ends up beneath the other.
        EXPECT_EQ(number.GetNode()->Parent()->Parent(), bars->Parent());
        EXPECT_LT(number.GetNode()->Parent()->SiblingIndex(), bars->SiblingIndex());
    }
    ActionHealHP heal("p");
    heal.HealIncrease = 50;
    EXPECT_EQ(texts.OnHealHp(heal, hero).Text(), "+50");
    // 1100 ms outlasts a floating number. The pool counts below rely on this wait, since a number
    // still in the air would not be free.
    loop.RunFor(1100);
    EXPECT_TRUE(texts.ShownNumbers().empty()) << "every number goes back to its pool";

    // Eleven numbers on enemies at once: the eleventh is made and stays in the pool.
    ASSERT_EQ(texts.NumberCount(IdTeam::Enemy), std::size_t(InGameMenu::kPoolSize));
    ActionTakeDamage hit("e");
    hit.TeamId = IdTeam::Enemy;
    // Eleven is one more than a pool of ten, and the loop does not run between the calls, so no
    // number comes free. A change of kPoolSize means changing this loop and the expected 11 as
    // well.
    for (int i = 0; i < 11; ++i) texts.OnHpLost(hit, enemy);
    EXPECT_EQ(texts.NumberCount(IdTeam::Enemy), 11U);
    EXPECT_EQ(texts.NumberCount(IdTeam::Player), std::size_t(InGameMenu::kPoolSize))
        << "the player's numbers are a pool of their own";
    // After the wait all eleven are free again, so a second burst of eleven finds enough and the
    // count stays put.
    loop.RunFor(1100);
    for (int i = 0; i < 11; ++i) texts.OnHpLost(hit, enemy);
    EXPECT_EQ(texts.NumberCount(IdTeam::Enemy), 11U) << "the pool only grows when all are busy";
}

// The bar has two fills that reach a new value one after the other, about 250 ms each. From full
// to 0.6 the health gets there first and the ghost by 500 ms; on the heal to 0.8 the ghost goes
// first and the health follows.
TEST_F(TextsTest, HealthFillAndGhostFollowInTurn) {
    CharacterView& enemy = Spawn(Model("e", "H3", IdTeam::Enemy, {0, 0, 6}));
    CharacterBar& bar = *enemy.Bar();
    // A health fraction is never negative, so -1 left standing would show that the callback did
    // not run.
    float reported = -1;
    bar.onHpBarChanged = [&](float v) { reported = v; };
    ActionTakeDamage hit("e");
    // On a damage action this is the share of health left after the hit, not the share lost: 0.6
    // leaves the bar at 0.6.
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

// First the icons: one for each status id, a stack number only above one, and reuse after removal.
// Then the words, which wait in a queue of their own for each character.
TEST_F(TextsTest, StatusIconsCountStacksAndWordsQueuePerCharacter) {
    CharacterView& enemy = Spawn(Model("e", "H3", IdTeam::Enemy, {0, 0, 6}));
    CharacterBar& bar = *enemy.Bar();
    ActionAddStatus burn("e");
    burn.StatusId = "STATUS_BURN";
    burn.Stack = 1;
    View().DoAction(burn);
    EXPECT_TRUE(bar.StatusIcons().Contains("STATUS_BURN"));
    // A single stack writes no number; the same status sent again with three keeps its icon and
    // writes "3".
    EXPECT_EQ(bar.StackText("STATUS_BURN"), "");
    burn.Stack = 3;
    View().DoAction(burn);
    EXPECT_EQ(bar.StackText("STATUS_BURN"), "3");
    // The icon is noted before the removal, since the bar no longer finds it under this id
    // afterwards.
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
    InGameMenu& texts = *InGameMenu::TryInstance();
    CharacterView& other = Spawn(Model("o", "H3", IdTeam::Enemy, {2, 0, 6}));
    // Any word still floating from the steps above has to be gone, because the counts below take
    // in every word on the screen.
    loop.RunFor(1500);
    texts.ShowStatusText(InstanceSkillType::HealHp, enemy);
    texts.ShowStatusText(InstanceSkillType::LifeSteal, enemy);
    texts.ShowStatusText(InstanceSkillType::Bounce, enemy);
    texts.ShowStatusText(InstanceSkillType::PowerUp, other);
    // At 0 ms the first word of each character shows, which makes two. The second word on `enemy`
    // joins by 210 ms and the third by 420 ms, while the earlier ones are still in the air, hence
    // three and then four.
    EXPECT_EQ(texts.ShownWords().size(), 2U);
    loop.RunFor(210);
    EXPECT_EQ(texts.ShownWords().size(), 3U);
    loop.RunFor(210);
    EXPECT_EQ(texts.ShownWords().size(), 4U);
}

TEST_F(TextsTest, AStatusWordStandsWhereTheEnemysDamageNumberStarts) {
    // Both start 2.75 units over the character's feet; with no scatter they meet.
    CharacterView& enemy = Spawn(Model("e", "H3", IdTeam::Enemy, {0, 0, 6}));
    InGameMenu& texts = *InGameMenu::TryInstance();
    texts.hpLostConfigEnemy.RandomValue = 0;
    // All four looks lose their scatter, so the comparison holds whichever of them the word takes.
    for (StatusTextConfig* look :
         {&texts.statusTextConfigStatusNegative, &texts.statusTextConfigStatusPositive,
          &texts.statusTextConfigModifyStat, &texts.statusTextConfigInstanceSkill}) {
        look->RandomValue = 0;
    }
    ActionTakeDamage hit("e");
    hit.TeamId = IdTeam::Enemy;
    // Number and word are both placed and measured without running the loop in between, so neither
    // has floated away from its start.
    const glm::vec2 number =
        texts.OnHpLost(hit, enemy).GetNode()->Get<Engine::RectTransform>()->AnchoredPosition();
    texts.ShowStatusText(InstanceSkillType::HealHp, enemy);
    ASSERT_EQ(texts.ShownWords().size(), 1U);
    const glm::vec2 word =
        texts.ShownWords()[0]->GetNode()->Get<Engine::RectTransform>()->AnchoredPosition();
    EXPECT_NEAR(word.x, number.x, 0.5f);
    EXPECT_NEAR(word.y, number.y, 0.5f);
}

TEST_F(TextsTest, StatusSkillAndStatWordsTakeTheirKeysAndLooks) {
    InGameMenu& menu = *InGameMenu::TryInstance();
    // The menu's overloads take a status id, a stat or a skill type; wrapping each call in a
    // function lets one table hold them all.
    struct Case {
        std::function<void(CharacterView&)> show;
        std::string word;  // "" when nothing shows
        const StatusTextConfig* look;
    };
    // A stack of 0 adds nothing to the word and 2 adds "x2". For a stat, false picks the key
    // ending in _REDUCTION and true the plain key. Unknown types and ids show no word at all.
    const std::vector<Case> cases{
        {[&](CharacterView& v) { menu.ShowStatusText("STATUS_BURN", 0, v); }, "Burning",
         &menu.statusTextConfigStatusNegative},
        {[&](CharacterView& v) { menu.ShowStatusText("STATUS_BURN", 2, v); }, "Burningx2",
         &menu.statusTextConfigStatusNegative},
        {[&](CharacterView& v) { menu.ShowStatusText("STATUS_SHIELD", 0, v); }, "Shielded",
         &menu.statusTextConfigStatusPositive},
        {[&](CharacterView& v) { menu.ShowStatusText(StatType::Attack, false, v); },
         texts.at("STRING_STAT_ATTACK_REDUCTION"), &menu.statusTextConfigModifyStat},
        {[&](CharacterView& v) { menu.ShowStatusText(StatType::CriticalDamage, true, v); },
         texts.at("STRING_STAT_CRITICALDAMAGE"), &menu.statusTextConfigModifyStat},
        {[&](CharacterView& v) { menu.ShowStatusText(InstanceSkillType::LifeSteal, v); },
         texts.at("STRING_SKILL_TYPE_LIFESTEAL"), &menu.statusTextConfigInstanceSkill},
        {[&](CharacterView& v) { menu.ShowStatusText(InstanceSkillType::Unknown, v); }, "",
         nullptr},
        {[&](CharacterView& v) { menu.ShowStatusText(StatType::Unknown, true, v); }, "", nullptr},
        {[&](CharacterView& v) { menu.ShowStatusText("NO_SUCH_STATUS", 1, v); }, "", nullptr},
    };
    int index = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.word);
        // Each case gets a character of its own, so no word waits behind an earlier one in the
        // same queue.
        CharacterView& view =
            Spawn(Model("w" + std::to_string(index), "H3", IdTeam::Enemy, {float(index), 0, 6}));
        ++index;
        c.show(view);
        const auto shown = menu.ShownWords();
        if (c.word.empty()) {
            EXPECT_TRUE(shown.empty());
        } else {
            ASSERT_EQ(shown.size(), 1U);
            EXPECT_EQ(shown[0]->Text(), c.word);
            EXPECT_EQ(shown[0]->txtValue->Style().colour, c.look->Color);
        }
        // The word must be gone before the next case, which expects exactly one word on the screen
        // or none.
        loop.RunFor(1200);
    }

    // A type its show list leaves out floats nothing; a view never spawned has no queue.
    menu.statusTextShowData.InstanceSkillTypeShowList[int(InstanceSkillType::HealHp)] = false;
    // The healer is spawned like the characters above, so it is the show list alone that keeps its
    // word away.
    CharacterView& healer = Spawn(Model("h", "H3", IdTeam::Enemy, {0, 0, 8}));
    menu.ShowStatusText(InstanceSkillType::HealHp, healer);
    EXPECT_TRUE(menu.ShownWords().empty());
}

// The count is one past the last line. With 37 lines the probe at 25 hits, a step of ten reaches
// 35, and single steps stop at 38, the first one missing. A hit at 100 or 200 is taken as the
// count itself, so 195 lines give 100 and 250 give 200.
TEST_F(TextsTest, GenericSpeechLinesAreCountedByProbesThenTensThenOnes) {
    struct Case {
        int lines;  // lines 1 to `lines` exist
        int count;
        int found;  // the first index the probes find
    };
    for (const Case& c : {Case{37, 38, 25}, Case{5, 6, 3}, Case{12, 13, 12}, Case{0, 0, -1},
                          Case{250, 200, 200}, Case{195, 100, 100}}) {
        SCOPED_TRACE(c.lines);
        int found = -1;
        const int count = InGameMenu::CountGenericDialogue([&](int index) {
            const bool exists = index >= 1 && index <= c.lines;
            // Only the first hit is kept, which tells the probe that succeeded from the steps that
            // follow it.
            if (exists && found < 0) found = index;
            return exists;
        });
        EXPECT_EQ(count, c.count);
        EXPECT_EQ(found, c.found);
    }
    // Lines 5 to 12 only: the count still takes them to start at 1, but nothing below 5 is
    // drawn, so no speech reads as a missing key.
    const auto later = [](int index) { return index >= 5 && index <= 12; };
    // The probe at 12 hits and 13 is missing, so the count is 13 although only eight lines exist.
    // GenericDialogueLines then asks about the indices again and keeps those that exist.
    const int count = InGameMenu::CountGenericDialogue(later);
    EXPECT_EQ(count, 13);
    EXPECT_EQ(InGameMenu::GenericDialogueLines(count, later),
              (std::vector<int>{5, 6, 7, 8, 9, 10, 11, 12}));
    EXPECT_EQ(InGameMenu::GenericDialogueKey(7), "DIALOGUE_GENERIC_07");
    // The chance rises with the heroes on the field, from 0.12 for one to 0.40 for five. The
    // speaker test below measures the value for one.
    EXPECT_NEAR(InGameMenu::GenericDialogueChance(5), 0.40f, 1e-6);
    EXPECT_NEAR(InGameMenu::GenericDialogueChance(1), 0.12f, 1e-6);
    EXPECT_EQ(InGameMenu::TryInstance()->GenericDialogueCount(), 13)
        << "the sample texts hold twelve generic lines";
}

// The line is read back after each call and sorted by its text: "Mine!" is the hero's own,
// anything else counts as generic.
TEST_F(TextsTest, TheSpeakerSaysItsOwnLineOrSometimesAGenericOne) {
    InGameMenu& menu = *InGameMenu::TryInstance();
    CharacterView& hero = Spawn(Model("p", "H1", IdTeam::Player));
    CharacterView& foe = Spawn(Model("e", "H3", IdTeam::Enemy, {0, 0, 6}));
    // The foe stands first in the list, yet the expected share of generic lines is that of one
    // hero alone.
    std::vector<CharacterView*> views{&foe, &hero};
    texts["DIALOGUE_H1"] = "Mine!";
    // A fixed seed repeats the same draws on every run. Of 400 tries about 48 should be generic,
    // and the tolerance below accepts roughly 32 to 64.
    menu.SeedRandom(7);
    int generic = 0;
    constexpr int kTries = 400;
    for (int i = 0; i < kTries; ++i) {
        menu.ShowRandomDialogueText(views);
        const std::string line = menu.Dialogue().Line();
        if (line != "Mine!") {
            ++generic;
            // With a start of 0, rfind matches only at the beginning of the line. A text that
            // begins with the key's prefix would be an untranslated key shown to the player.
            EXPECT_EQ(line.rfind("DIALOGUE_", 0), std::string::npos) << "a translated line";
        }
    }
    // One hero on the field: a generic line 12 times in 100.
    EXPECT_NEAR(double(generic) / kTries, 0.12, 0.04);

    texts.erase("DIALOGUE_H1");
    for (int i = 0; i < 20; ++i) {
        menu.ShowRandomDialogueText(views);
        EXPECT_EQ(menu.Dialogue().Line().rfind("DIALOGUE_", 0), std::string::npos)
            << "a hero without lines of its own says a generic one";
    }
    // With a foe alone in the list there is no hero to speak, and the bubble must still not hold a
    // bare key.
    menu.ShowRandomDialogueText({&foe});
    EXPECT_EQ(menu.Dialogue().Line().rfind("DIALOGUE_", 0), std::string::npos);
}

TEST_F(TextsTest, TheSpeechBubbleKeepsOutOfTheSideColumnsAndTheTopBar) {
    constexpr glm::vec2 kCanvas{1080, 1920};
    struct Case {
        glm::vec2 head;
        glm::vec2 placed;
    };
    // On a canvas 1080 wide the bubble's centre stays between 450 and 630, so 60 moves to 450 and
    // 1050 to 630. Height is held to at most 1370 here, and a point already inside both limits is
    // left alone.
    for (const Case& c : {Case{{540, 900}, {540, 900}}, Case{{60, 900}, {450, 900}},
                          Case{{1050, 700}, {630, 700}}, Case{{540, 1800}, {540, 1370}}}) {
        const glm::vec2 placed = RandomDialogueText::KeepClear(c.head, kCanvas);
        EXPECT_EQ(placed.x, c.placed.x) << c.head.x << "," << c.head.y;
        EXPECT_EQ(placed.y, c.placed.y) << c.head.x << "," << c.head.y;
    }
    // At a width of 800 the left limit is 450 and the right one 800 - 450 = 350. They cross, so
    // the middle, 400, is taken instead.
    EXPECT_EQ(RandomDialogueText::KeepClear({100, 500}, {800, 1280}).x, 400)
        << "too narrow for the bubble between the columns: centred";

    // A hero far to the side of the field: the bubble over it stays in the open field.
    InGameMenu& menu = *InGameMenu::TryInstance();
    CharacterView& hero = Spawn(Model("p", "H1", IdTeam::Player, {5, 0, 0}));
    glm::vec2 head;
    RandomDialogueText& bubble = menu.Dialogue();
    ASSERT_TRUE(WorldToUi::Project(hero.GetNode()->WorldPosition(), *bubble.GetNode(), head));
    // Without this the hero might stand in the open field, and the last check would not show that
    // the bubble was moved.
    ASSERT_LT(head.x, RandomDialogueText::kSideClearance) << "the hero stands under the column";
    menu.ShowRandomDialogueText({&hero});
    // The bubble's place is read only after a frame has passed since the line was shown.
    Frame();
    const auto rect = bubble.GetNode()->Get<Engine::RectTransform>();
    // The nearest the centre may come to the left edge is the column's width plus half of the
    // bubble's own.
    EXPECT_EQ(rect->AnchoredPosition().x,
              RandomDialogueText::kSideClearance + RandomDialogueText::kSize.x / 2);
}

// Records what the battle view logs from its very set-up on.
struct LogFromTheStart {
    Engine::CaptureLog log{false};
};
// Bases are built in the order listed, so the log is already capturing when BattleViewTest is
// constructed. Swapped round, messages logged during that construction would be missed and the
// first check would prove nothing.
class TextPoolsTest : public LogFromTheStart, public BattleViewTest {};

TEST_F(TextPoolsTest, FillingThePoolsDoesNotCountAsRunningShort) {
    constexpr std::string_view kShort = "cannot find free characterBar";
    EXPECT_EQ(log.Count(kShort), 0U) << "the pools were filled at the battle's set-up";
    InGameMenu& texts = *InGameMenu::TryInstance();
    // The `<=` asks for one bar more than the pool holds and none is given back, so only the last
    // call finds no free bar.
    for (int i = 0; i <= InGameMenu::kPoolSize; ++i) texts.InitCharacterBar(false);
    EXPECT_EQ(log.Count(kShort), 1U) << "only the bar beyond the pool is one too many";
}

// Each pool is filled kind by kind, in the order the menu makes them: within the numbers' layer
// the heals, made last, draw over the damage numbers; the idle speech lies over everything.
TEST_F(TextsTest, ThePoolsAreFilledKindByKind) {
    InGameMenu& menu = *InGameMenu::TryInstance();
    const auto numbers = menu.MainCanvas().FindDeep("HpLost");
    ASSERT_NE(numbers, nullptr);
    std::vector<std::string> made;
    // Children are listed in sibling order, which is both the order they were made in and the
    // order they are drawn in.
    for (const auto& child : numbers->Children()) made.push_back(child->Name());
    std::vector<std::string> expected;
    // This form of insert appends kPoolSize copies of the name, giving three unbroken runs, one
    // for each kind.
    for (const char* kind : {"HpLostPlayer", "HpLostEnemy", "HpHeal"})
        expected.insert(expected.end(), InGameMenu::kPoolSize, kind);
    EXPECT_EQ(made, expected);
    EXPECT_EQ(menu.MainCanvas().Children().back()->Name(), "Speech");
}

// The speech lines are counted when the battle scene fills its pools; a line added later is not
// drawn in that scene.
TEST_F(TextsTest, TheSpeechLinesAreCountedWhenThePoolsAreFilled) {
    // The new line follows directly on the twelve sample lines, so a fresh count would give 14; 13
    // shows that the number from the set-up is kept.
    texts["DIALOGUE_GENERIC_13"] = "One more";
    EXPECT_EQ(InGameMenu::TryInstance()->GenericDialogueCount(), 13)
        << "the sample texts' twelve lines, counted at the start";
}

// Without a battle camera a status word or a number is neither placed nor given its text.
TEST_F(TextsTest, WordsAndNumbersWithoutACameraAreLeftAsTheyWere) {
    CharacterView& enemy = Spawn(Model("e", "H3", IdTeam::Enemy, {0, 0, 6}));
    InGameMenu& menu = *InGameMenu::TryInstance();
    // Word and number are taken from their pools by hand, so that the calls that fill them can be
    // made directly, with and without a camera.
    StatusText& word = menu.InitStatusText();
    HpLost& number = menu.InitHpLost(IdTeam::Enemy);
    ActionTakeDamage hit("e");
    hit.DamageTake = 77;
    hit.TeamId = IdTeam::Enemy;
    ActionHealHP heal("e");
    heal.HealIncrease = 5;
    const std::string wordBefore = word.Text();
    const std::string numberBefore = number.Text();
    const glm::vec3 at = enemy.GetNode()->WorldPosition();
    MainCamera* const camera = MainCamera::Instane;
    // The camera is a global pointer and must be put back before the test ends. Between here and
    // there only EXPECT checks are used, since a failing ASSERT would return early and leave it
    // null for later tests.
    MainCamera::Instane = nullptr;
    word.SetText("Burning", menu.statusTextConfigStatusNegative, at);
    number.InitDataLostHp(hit, menu.hpLostConfigEnemy, at);
    EXPECT_EQ(number.Text(), numberBefore);
    number.InitDataHealHp(heal, menu.hpHealConfig, at);
    EXPECT_EQ(number.Text(), numberBefore);
    MainCamera::Instane = camera;
    EXPECT_EQ(word.Text(), wordBefore);
    // The same calls now take effect, which shows that the missing camera was all that held them
    // back.
    word.SetText("Burning", menu.statusTextConfigStatusNegative, at);
    EXPECT_EQ(word.Text(), "Burning") << "with the camera back the word is set";
    number.InitDataLostHp(hit, menu.hpLostConfigEnemy, at);
    EXPECT_EQ(number.Text(), "77");
}

TEST_F(TextsTest, AutoSkillStaysOnInReplayedBattles) {
    InGameMenu& menu = *InGameMenu::TryInstance();
    // The answer tells whether auto skill is on after the click. This check needs that no battle
    // core exists yet.
    EXPECT_FALSE(menu.ListenerClickAutoPlaySkill("0")) << "no battle core, nothing turns on";
    // The menu is not handed the core; its answer changes merely because one now exists.
    auto core = Engine::Make<CoreManager>(std::make_shared<NullViewManager>());
    for (BattleState state : {BattleState::Pvp, BattleState::HeroTrial, BattleState::Friend}) {
        core->SetStateBattle(state);
        // The server plays these battles: no character of the core is asked.
        EXPECT_TRUE(menu.ListenerClickAutoPlaySkill("0")) << Engine::EnumName(state);
    }
    // The core must not outlive the test, or the check made without one would no longer hold for a
    // test that runs after it.
    core->Destroy();
}

}  // namespace
}  // namespace Velkar::Testing
