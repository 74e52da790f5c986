/*
 * Levels bought on a hero are applied to the shown level and the purse at once, then go to the
 * server together when LevelUpSync is synced. The tests follow that path for a hero card, for the
 * main character and for the lock, look at the requests that went out, and restart the game to
 * compare with what the server kept. The last one covers refusals, both by the local rules and by
 * the server.
 */
#include <gtest/gtest.h>

#include "hero_flow_fixture.h"
#include "heroes/levelup/level_up_rules.h"
#include "heroes/levelup/level_up_sync.h"
#include "records/boot/account_save.h"
#include "records/boot/look_config.h"
#include "records/core/config_all.h"
#include "records/core/save_records.h"
#include "records/shop/shop_save.h"
#include "services/gear/better_equipment.h"
#include "services/power/combat_power.h"

namespace Velkar::Testing {
namespace {

constexpr std::string_view kLevelUpPath = "/marketplace/game/hero/level-up";

// Adds up only the CUR1 entries of a price, so other currencies in the same cost are left out; an
// empty cost gives 0.
float GoldOf(const std::vector<Item>& cost) {
    float gold = 0;
    for (const Item& item : cost) {
        if (item.itemId == "CUR1") gold += item.number;
    }
    return gold;
}

TEST_F(HeroFlow, LevelUpsAreBatchedIntoOneRequestAndSurviveARestart) {
    StartVeteran();
    const auto card = FindHero("L", [](const auto& c) { return c.level < 200; });
    ASSERT_TRUE(card);
    // The id is copied because the hero is looked up again by it after the restart.
    const std::string genId = card->genId;
    const int startLevel = card->level;
    const float goldBefore = Held("CUR1");
    const std::int64_t powerBefore =
        CalculatorCombatPower::CalculatorCombatPowerFollowerInventory(genId);

    LevelUpSync sync;
    sync.Show(card);
    float spent = 0;
    for (int tap = 0; tap < 5; ++tap) {
        // The check is given the shown level, since the card's own level stays at startLevel until
        // the sync. With card->level here, all five taps would be checked at the same level.
        const LevelUpCheck check = LevelUpRules::CheckCanLevelUp(*card, sync.ShownLevel());
        ASSERT_TRUE(check.canLevelUp) << check.errorKey;
        EXPECT_FALSE(check.needsConfirmation);
        spent += GoldOf(check.cost);
        sync.ApplyLevel(check.cost);
    }
    // Spent at once, shown at once, nothing sent yet.
    EXPECT_FLOAT_EQ(Held("CUR1"), goldBefore - spent);
    EXPECT_EQ(sync.ShownLevel(), startLevel + 5);
    EXPECT_EQ(card->level, startLevel);
    EXPECT_TRUE(SentTo(kLevelUpPath).empty());

    auto& suggestions = CheckCharacterHaveNewEquipmentSingleton::Instance();
    // This check clears the stale mark first, so that finding it set after the sync can only come
    // from the sync.
    suggestions.CheckCharacterReddot();
    ASSERT_FALSE(suggestions.IsStale());
    Await(sync.SyncData(card->locked));
    EXPECT_TRUE(suggestions.IsStale()) << "a stronger hero asks for the gear suggestions again";
    const auto sent = SentTo(kLevelUpPath);
    ASSERT_EQ(sent.size(), 1U);
    // The request carries the number of levels bought, not the level reached.
    EXPECT_NE(sent[0].body.find("\"levelAmount\":5"), std::string::npos) << sent[0].body;
    EXPECT_EQ(card->level, startLevel + 5);
    ASSERT_TRUE(GameData::Save().flashSale) << "an answer without flash sales keeps the player's";
    EXPECT_EQ(GameData::Save().flashSale->boosterOffers.size(), 3U);
    EXPECT_GT(CalculatorCombatPower::CalculatorCombatPowerFollowerInventory(genId), powerBefore);
    // A second sync with nothing pending sends nothing.
    Await(sync.SyncData(card->locked));
    // SentTo hands over what it returns: the request counted above is no longer in the list, so an
    // empty result means nothing new went out.
    EXPECT_TRUE(SentTo(kLevelUpPath).empty());

    Restart();
    ReachHome();
    const auto again = OwnedHeroes::Find(genId);
    ASSERT_TRUE(again);
    EXPECT_EQ(again->level, startLevel + 5);
    EXPECT_FLOAT_EQ(Held("CUR1"), goldBefore - spent);
}

// The main character's levels go to the save's main-character record, not to a hero card, and
// leave the totem as it is; the server keeps them.
TEST_F(HeroFlow, TheMainCharactersLevelsGoToItsOwnRecord) {
    StartVeteran();
    const std::string id = GameData::Config().MainCharacter->id;
    const auto main = GameData::Save().inventory->mainCharacter;
    // Reads through the save on each call, so that after the restart it sees the record then in
    // place and not the one `main` holds.
    const auto level = [] { return GameData::Save().inventory->mainCharacter->level; };
    const int before = main->level;
    // A card built by hand, outside the roster, that only gives the sync its starting level; both
    // ids are the main character's.
    auto card = Engine::MakeRef<InventoryCharacterCard>();
    card->genId = id;
    card->characterId = id;
    card->level = before;
    const auto totem = GameData::Save().totem->mainHeroList;
    LevelUpSync sync;
    sync.Show(card);
    // The cost is asked for by the level being reached: from level 10 these would be the prices of
    // 11 and 12.
    sync.ApplyLevel(LevelUpRules::CostOfLevel(before + 1));
    sync.ApplyLevel(LevelUpRules::CostOfLevel(before + 2));
    // Read after both levels are paid for, so the comparison after the restart shows that the
    // server charged the same amount.
    const float gold = Held("CUR1");
    TakeSent();
    Await(sync.SyncMainCharacter(*main));
    EXPECT_EQ(level(), before + 2);
    EXPECT_EQ(card->level, before) << "no hero card takes the levels";
    EXPECT_EQ(sync.ShownLevel(), before + 2);
    EXPECT_EQ(GameData::Save().totem->mainHeroList, totem);
    const auto sent = SentTo(kLevelUpPath);
    ASSERT_EQ(sent.size(), 1U);
    EXPECT_NE(sent[0].body.find("\"levelAmount\":2"), std::string::npos) << sent[0].body;
    Restart();
    ReachHome();
    EXPECT_EQ(level(), before + 2);
    EXPECT_FLOAT_EQ(Held("CUR1"), gold) << "the server took what the client took";
}

TEST_F(HeroFlow, TheLockTravelsWithTheSyncOnlyWhenItChanged) {
    StartVeteran();
    const auto card = FindHero("E", [](const auto& c) { return !c.locked; });
    ASSERT_TRUE(card);
    LevelUpSync sync;
    sync.Show(card);
    TakeSent();
    // SyncData takes the wanted lock state. False equals the state of this unlocked card, so no
    // request goes out; true differs and sends one.
    Await(sync.SyncData(false));
    EXPECT_TRUE(SentTo("/hero/change-lock").empty());
    Await(sync.SyncData(true));
    EXPECT_EQ(SentTo("/hero/change-lock").size(), 1U);
    EXPECT_TRUE(card->locked);
    Restart();
    ReachHome();
    EXPECT_TRUE(OwnedHeroes::Find(card->genId)->locked);
}

TEST_F(HeroFlow, RefusedLevelUps) {
    StartVeteran();
    // Commons of the veteran stand above the level cap of their stars.
    const auto capped = FindHero("C", [](const auto& c) { return c.star == 4; });
    ASSERT_TRUE(capped);
    const LevelUpCheck atCap = LevelUpRules::CheckCanLevelUp(*capped, capped->level);
    EXPECT_FALSE(atCap.canLevelUp);
    EXPECT_EQ(atCap.errorKey, "STRING_MAX_LV");
    EXPECT_TRUE(atCap.cost.empty());

    // The server refuses: the error policy resynchronises, and the save has the server's level
    // again.
    const auto card = FindHero("L", [](const auto& c) { return c.level < 200; });
    const std::string genId = card->genId;
    const int level = card->level;
    LevelUpSync sync;
    sync.Show(card);
    sync.ApplyLevel(LevelUpRules::CheckCanLevelUp(*card, level).cost);
    EXPECT_EQ(Control("fault /api/v{version}/marketplace/game/hero/level-up 500"), "ok");
    auto task = sync.SyncData(card->locked);
    // The task has not been awaited yet: the card takes the level before the refusal arrives,
    // which is what the resynchronisation has to undo.
    EXPECT_EQ(card->level, level + 1) << "applied at once";
    // Confirms each box the failure brings until the sync is done and the screens are back. The
    // limit of five rounds keeps a box that returns again and again from looping forever.
    for (int step = 0; step < 5 && !(task.IsDone() && ScreensUp()); ++step) {
        RunUntil([&] { return (task.IsDone() && ScreensUp()) || BoxShown(); });
        if (BoxShown()) Tap("confirmButton");
    }
    TakeErrors();
    // Looked up again by id, so the level comes from the roster as it stands after the
    // resynchronisation and not from the earlier `card`.
    EXPECT_EQ(OwnedHeroes::Find(genId)->level, level);
}

}  // namespace
}  // namespace Velkar::Testing
