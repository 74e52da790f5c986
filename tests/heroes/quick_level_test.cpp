// The quick level-up screen: its level rules, and levelling by taps against the sandbox.
#include <gtest/gtest.h>

#include <map>
#include <tuple>

#include "engine/ui/graphics/label.h"
#include "hero_flow_fixture.h"
#include "heroes/detail/level_up_character_scene.h"
#include "heroes/detail/popup_confirm_level_up_hero.h"
#include "heroes/levelup/quick_level_rules.h"
#include "heroes/roster/formation_scene.h"
#include "heroes/roster/hero_panels.h"
#include "heroes/totem/totem_scene.h"
#include "services/roster/owned_heroes.h"
#include "services/roster/sorter.h"

namespace Velkar {
namespace {

// The reference is taken by rank, not by place in the list: {50, 10, 40, 30, 20} ranks as 50, 40,
// 30, 20, 10, so the fourth is 20. With two or three heroes the lowest level stands in, and with
// one hero or none there is nobody to compare with, so no limit applies.
TEST(QuickLevelRules, TheCompanionReferenceIsTheFourthLevelOrNoLimit) {
    EXPECT_EQ(QuickLevelRules::CompanionReference({50, 10, 40, 30, 20}), 20);
    EXPECT_EQ(QuickLevelRules::CompanionReference({7, 9, 8}), 7) << "fewer than four: the last";
    EXPECT_EQ(QuickLevelRules::CompanionReference({80}), QuickLevelRules::kNoCompanionLimit);
    EXPECT_EQ(QuickLevelRules::CompanionReference({}), QuickLevelRules::kNoCompanionLimit);
}

TEST(QuickLevelRules, RefusalsComeInOrderAndShortItemsAreNamed) {
    // Held gold covers its price (150 for 100) but CUR5 does not (10 for 20), so with this cost
    // Check can never allow a level, whatever the hero.
    const std::vector<Item> cost{{"CUR1", 100}, {"CUR5", 20}};
    const std::map<std::string, float> held{{"CUR1", 150}, {"CUR5", 10}};
    // An item missing from the map counts as zero owned.
    const auto owned = [&held](const std::string& id) {
        const auto it = held.find(id);
        return it == held.end() ? 0.0F : it->second;
    };
    // The fourth level here is 20, so the companion rule allows up to 20 + 19 = 39 and refuses
    // from 40.
    const std::vector<int> roster{40, 40, 30, 20, 10};
    struct Case {
        int level, cap, rows;
        bool totem;
        std::string error;
    };
    // The second case breaks two rules at once: level 60 is at its cap and also past the companion
    // limit of 39, and the level cap must be the one reported. In the third, the 30 rows end the
    // levels before the cap of 60 does.
    for (const Case& c :
         {Case{30, 60, 200, true, "STRING_CANNOT_LEVEL_IN_TOTEM"},
          Case{60, 60, 200, false, "STRING_MAX_LV"}, Case{30, 60, 30, false, "STRING_MAX_LV"},
          Case{40, 60, 200, false, "STRING_CANNOT_PASS_COMPANION_CHAR_LV"},
          Case{39, 60, 200, false, ""}}) {
        const QuickLevelCheck check =
            QuickLevelRules::Check(c.level, c.cap, c.rows, c.totem, roster, cost, owned);
        EXPECT_EQ(check.errorKey, c.error) << c.level;
        // The cost is filled in only when no rule refuses the level.
        EXPECT_EQ(check.cost.empty(), !c.error.empty()) << c.level;
        // This holds for the last case too: an empty errorKey is not enough, since short items
        // also block the level.
        EXPECT_FALSE(check.CanLevelUp()) << c.level;
    }
    // Level 39 is within 19 of the fourth level, 20: only the totem points are short.
    const QuickLevelCheck within = QuickLevelRules::Check(39, 60, 200, false, roster, cost, owned);
    EXPECT_EQ(within.shortItems, std::vector<std::string>{"CUR5"});
    // With CUR5 out of the price, the same hero passes: 150 held covers 100.
    EXPECT_TRUE(
        QuickLevelRules::Check(39, 60, 200, false, roster, {{"CUR1", 100}}, owned).CanLevelUp());
}

TEST(LevelCostLines, OwnedOverNeededInTheMoneyFormatRedWhenShort) {
    // Amounts shorten to K only once large enough: 99999 stays in full while 150000 becomes 150K,
    // and 2500000 stays in thousands as 2500K. Owning exactly the price is not short, so it is not
    // red.
    const std::tuple<float, float, std::string> cases[] = {
        {99999, 150000, "<color=red>99999</color>/150K"},
        {150000, 150000, "150K/150K"},
        {2500000, 40, "2500K/40"},
        {0, 1, "<color=red>0</color>/1"},
        {12.7f, 12, "12/12"},  // whole units: the owned part is cut, not rounded
    };
    for (const auto& [owned, cost, text] : cases)
        EXPECT_EQ(PopupConfirmLevelUpHero::PriceText(owned, cost), text) << owned << "/" << cost;
}

}  // namespace

namespace Testing {
namespace {

class QuickLevelFlow : public HeroFlow {
protected:
    // True only when the scene is on top and no shield is active, so waiting on it also waits for
    // the shield to go. A missing manager or an empty stack gives false.
    bool Shown(std::string_view scene) {
        auto* manager = SceneManager::TryInstance();
        return manager && !manager->ActiveShield() && manager->Top() &&
               manager->Top()->SceneName() == scene;
    }
    // No flow opens the screen (a long press on a roster card opens nothing): it is opened over
    // the roster, paging through the roster's list.
    LevelUpCharacterScene* OpenByLongPress(const InventoryCharacterCard& card) {
        SceneManager::Instance().AsyncTabView(std::string(FormationScene::kScene));
        // The ASSERT macros return without a value, so a helper with a result has to use EXPECT
        // and carry on after a failure. Callers check the returned pointer instead.
        EXPECT_TRUE(RunUntil([] {
            return SceneManager::Instance().Find(std::string(FormationScene::kScene)) != nullptr;
        }));
        RunFor(500);
        // Card nodes are named from three fields: character A, genId 7, star 3 would be
        // heroScroll/content/A-instanceId7-Star3.
        const std::string path = "heroScroll/content/" + card.characterId + "-instanceId" +
                                 card.genId + "-Star" + std::to_string(card.star);
        Hold(path, 1500);
        RunFor(500);
        EXPECT_FALSE(Shown(LevelUpCharacterScene::kScene)) << "a long press opens nothing";
        auto* roster = dynamic_cast<FormationScene*>(
            SceneManager::Instance().Find(std::string(FormationScene::kScene)));
        auto data = std::make_shared<LevelUpCharacterScene::LevelUpSceneData>();
        data->SelectedCard = OwnedHeroes::Find(card.genId);
        data->FormationScene = roster;
        // The paging list comes from the panel itself, so it matches what the roster currently
        // shows.
        data->pagingCards =
            roster->GetNode()->FindDeep("panelCompanion")->Get<CompanionPanel>()->Shown();
        SceneManager::Instance().AsyncView(std::string(LevelUpCharacterScene::kScene), true, data);
        EXPECT_TRUE(RunUntil([this] { return Shown(LevelUpCharacterScene::kScene); }));
        // Null when another scene is on top.
        return dynamic_cast<LevelUpCharacterScene*>(SceneManager::Instance().Top());
    }
};

TEST_F(QuickLevelFlow, ALongPressLevelsAHeroAndLeavingSendsTheLevelsOnce) {
    StartVeteran();
    Engine::Ref<InventoryCharacterCard> hero;
    // The strongest hero outside the totem: first in the list, so in view without scrolling.
    for (const auto& card : Sorter::SortInventoryCharacterCard(OwnedHeroes::GetAllCharacterCards(),
                                                               SortStyle::Power)) {
        // Heroes in the totem are refused by the level rules, so one of them could not be levelled
        // here.
        if (!TotemScene::IsInTotemSlot(card->genId)) {
            hero = card;
            break;
        }
    }
    ASSERT_TRUE(hero);
    // Copied as a number before any tap, so later checks count from the starting level.
    const int level = hero->level;
    LevelUpCharacterScene* screen = OpenByLongPress(*hero);
    ASSERT_NE(screen, nullptr);
    ASSERT_TRUE(screen->LastCheck().CanLevelUp()) << screen->LastCheck().errorKey;
    const float gold = Held("CUR1");
    // Clears earlier requests, so the counts below cover only this levelling.
    TakeSent();
    Tap("btnLevelUp");
    Tap("btnLevelUp");
    // The screen runs ahead of the server: both levels show while they are still pending.
    EXPECT_EQ(screen->ShownLevel(), level + 2);
    EXPECT_LT(Held("CUR1"), gold) << "the price leaves at once";
    EXPECT_TRUE(SentTo("/hero/level-up").empty()) << "sent only when leaving";
    // The arrows send what is pending and page nowhere: the same hero stays.
    Tap("btnNext");
    RunFor(1000);
    auto sent = SentTo("/hero/level-up");
    // Two taps are gathered into one request carrying the amount 2.
    ASSERT_EQ(sent.size(), 1U);
    EXPECT_NE(sent[0].body.find("\"levelAmount\":2"), std::string::npos) << sent[0].body;
    EXPECT_EQ(screen->ShownLevel(), level + 2);
    // Once sent, the pending count returns to zero; otherwise leaving would send these levels
    // again.
    EXPECT_EQ(screen->PendingLevels(), 0);
    ASSERT_TRUE(screen->LastCheck().CanLevelUp()) << screen->LastCheck().errorKey;
    TakeSent();
    Tap("btnLevelUp");
    // Back hides the hero before the screen goes, and sends the one level left.
    const auto stand = screen->GetNode()->FindDeep("heroStand");
    // Must be active first, or finding it hidden after the tap would prove nothing.
    ASSERT_TRUE(stand && stand->ActiveSelf());
    Tap("btnBack");
    EXPECT_FALSE(stand->ActiveSelf());
    ASSERT_TRUE(RunUntil([this] { return !Shown(LevelUpCharacterScene::kScene); }));
    RunFor(1000);
    sent = SentTo("/hero/level-up");
    ASSERT_EQ(sent.size(), 1U);
    EXPECT_NE(sent[0].body.find("\"levelAmount\":1"), std::string::npos) << sent[0].body;
    Restart();
    ReachHome();
    // Looked up afresh after the restart, so the level comes from reloaded data: 2 sent by the
    // arrow plus 1 sent by Back.
    EXPECT_EQ(OwnedHeroes::Find(hero->genId)->level, level + 3);
}

TEST_F(QuickLevelFlow, EachLevelBurstsInTurnAndTheHeroShowsItsBreedings) {
    StartVeteran();
    Engine::Ref<InventoryCharacterCard> hero;
    for (const auto& card : OwnedHeroes::GetAllCharacterCards()) {
        // There is no break, so the last match wins. The low level leaves room for two more.
        if (!TotemScene::IsInTotemSlot(card->genId) && card->level < 20) hero = card;
    }
    ASSERT_TRUE(hero);
    // Set before the scene opens, so that its label shows 3 of 5.
    hero->breedTimes = 3;
    auto data = std::make_shared<LevelUpCharacterScene::LevelUpSceneData>();
    data->SelectedCard = hero;
    SceneManager::Instance().AsyncView(std::string(LevelUpCharacterScene::kScene), true, data);
    ASSERT_TRUE(RunUntil([this] { return Shown(LevelUpCharacterScene::kScene); }));
    auto* screen = dynamic_cast<LevelUpCharacterScene*>(SceneManager::Instance().Top());
    ASSERT_NE(screen, nullptr);
    ASSERT_TRUE(screen->LastCheck().CanLevelUp()) << screen->LastCheck().errorKey;
    Engine::Node& root = *screen->GetNode();
    EXPECT_EQ(root.FindDeep("txtBreedTime")->Get<Engine::Label>()->Text(), "3/5");

    // Reads the active state of each effect in child order, afresh on every call.
    const auto bursting = [&root] {
        std::vector<bool> on;
        for (const auto& effect : root.FindDeep("particleList")->Children())
            on.push_back(effect->ActiveSelf());
        return on;
    };
    // Comparing whole vectors also fixes the number of effects at two.
    EXPECT_EQ(bursting(), (std::vector<bool>{false, false}));
    Tap("btnLevelUp");
    EXPECT_EQ(bursting(), (std::vector<bool>{true, false}));
    RunFor(100);
    Tap("btnLevelUp");
    // The second tap lights the next effect while the first is still on, instead of restarting the
    // first.
    EXPECT_EQ(bursting(), (std::vector<bool>{true, true}));

    Tap("btnBack");
    RunFor(500);
}

TEST_F(QuickLevelFlow, ABlessedHeroIsRefusedWithTheReason) {
    StartVeteran();
    Engine::Ref<InventoryCharacterCard> blessed;
    for (const auto& card : OwnedHeroes::GetAllCharacterCards())
        if (TotemScene::IsInTotemSlot(card->genId)) blessed = card;
    ASSERT_TRUE(blessed);
    auto data = std::make_shared<LevelUpCharacterScene::LevelUpSceneData>();
    data->SelectedCard = blessed;
    SceneManager::Instance().AsyncView(std::string(LevelUpCharacterScene::kScene), true, data);
    ASSERT_TRUE(RunUntil([this] { return Shown(LevelUpCharacterScene::kScene); }));
    auto* screen = dynamic_cast<LevelUpCharacterScene*>(SceneManager::Instance().Top());
    ASSERT_NE(screen, nullptr);
    // The check has already run on opening, before any tap.
    EXPECT_EQ(screen->LastCheck().errorKey, "STRING_CANNOT_LEVEL_IN_TOTEM");
    // The reason stands where the price would, and the price is gone.
    Expect("errorText", "A hero blessed in the totem takes its level from the totem.");
    EXPECT_FALSE(screen->GetNode()->FindDeep("costRow")->ActiveSelf());
    const int level = screen->ShownLevel();
    // Calls the click handler directly and waits for it to finish, so the refusal is tested in the
    // handler itself and does not depend on the button taking a tap.
    Await(screen->OnLevelUpClicked());
    EXPECT_EQ(screen->ShownLevel(), level);
    Tap("btnBack");
    RunFor(500);
    // A refused level leaves nothing pending, so leaving sends no request.
    EXPECT_TRUE(SentTo("/hero/level-up").empty());
}

}  // namespace
}  // namespace Testing
}  // namespace Velkar
