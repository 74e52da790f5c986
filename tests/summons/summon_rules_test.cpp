// The summon rules with concrete figures: which currency a button pays with, group switching
// within the groups on offer, the chest, the rates, the reveal list and the wish-list slots.

#include <gtest/gtest.h>

#include "engine/json/record.h"
#include "records/core/save_records.h"
#include "records/core/user.h"
#include "records/core/user_sections.h"
#include "records/heroes/hero_config.h"
#include "records/heroes/hero_save.h"
#include "records/summons/summon_config.h"
#include "summons/rules/summon_rules.h"
#include "summons/screen/gacha_scene.h"
#include "summons/screen/swipe_detection.h"

namespace Velkar {
namespace {

using SummonRules::Price;

// Builds a save with nothing but an inventory in it. CUR4 is fixed at 100 so that ten friend
// summons at 10 each can be paid exactly, whatever scroll and gem amounts a test passes in.
User SaveHolding(float scrolls, float gems) {
    User save;
    save.inventory = Engine::MakeRef<InventoryData>();
    save.inventory->items["CUR12"] = scrolls;
    save.inventory->items["HG"] = gems;
    save.inventory->items["CUR4"] = 100;
    return save;
}

// item1 and item10 hold the total for the whole button, so ten for gems cost 2700 and not ten
// times 300. friendSummon holds the price of one summon, which gets multiplied by the count.
GachaCost Costs() {
    GachaCost cost;
    cost.id = "1";
    cost.item1 = {{"CUR12", 1}, {"HG", 300}};
    cost.item10 = {{"CUR12", 10}, {"HG", 2700}};
    cost.friendSummon = {{"CUR4", 10}};
    return cost;
}

// Scrolls are chosen only when they cover the whole button; the two currencies are never mixed.
// With 9 scrolls and 300 gems, x10 needs 10 scrolls, so the price switches to 2700 gems, and as
// 300 is below that it comes back as not enough, in red. A player who can afford neither is
// therefore shown the gem price.
TEST(SummonRules, RegularButtonsPayWithScrollsWhileTheyLastThenWithGems) {
    struct Case {
        float scrolls, gems;
        int multiple;
        const char* id;
        float amount;
        bool enough;
        const char* text;
    };
    // The rows sit on the boundaries: holding exactly the price counts as enough (10 of 10
    // scrolls, 300 of 300 gems), while 299 gems do not.
    const Case cases[] = {
        {9, 0, 1, "CUR12", 1, true, "<color=white>1</color>"},
        {9, 300, 10, "HG", 2700, false, "<color=red>2700</color>"},
        {0, 300, 1, "HG", 300, true, "<color=white>300</color>"},
        {0, 299, 1, "HG", 300, false, "<color=red>300</color>"},
        {10, 0, 10, "CUR12", 10, true, "<color=white>10</color>"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.scrolls << " scrolls, x" << c.multiple);
        const auto price = SummonRules::PriceOf(Costs(), ESummonGroupType::RegularSummon,
                                                c.multiple, SaveHolding(c.scrolls, c.gems));
        // The checks below dereference the price, so a missing one has to end the test here.
        ASSERT_TRUE(price);
        EXPECT_EQ(price->itemId, c.id);
        EXPECT_FLOAT_EQ(price->amount, c.amount);
        EXPECT_EQ(price->enough, c.enough);
        EXPECT_EQ(SummonRules::PriceText(*price), c.text);
    }
}

TEST(SummonRules, OtherGroupsPayTheirOneCurrencyPerSummon) {
    const User save = SaveHolding(0, 0);
    // 10 per summon times 10 gives 100, exactly the CUR4 held. Scrolls and gems are zero, which
    // shows that this group does not look at them.
    const auto ten = SummonRules::PriceOf(Costs(), ESummonGroupType::FriendSummon, 10, save);
    ASSERT_TRUE(ten);
    EXPECT_EQ(ten->itemId, "CUR4");
    EXPECT_FLOAT_EQ(ten->amount, 100);
    EXPECT_TRUE(ten->enough);
    // No price row for the group: no button price at all.
    EXPECT_FALSE(SummonRules::PriceOf(Costs(), ESummonGroupType::FactionSummon, 1, save));
}

TEST(SummonRules, SwitchingStaysWithinTheGroupsOnOffer) {
    using G = ESummonGroupType;
    // The count is the point at which switching wraps. The empowered group comes last, right after
    // the friend group, so leaving it out of the count makes the friend group the last one on
    // offer.
    const int locked = SummonRules::GroupCount(false);
    const int open = SummonRules::GroupCount(true);
    EXPECT_EQ(SummonRules::Next(G::FriendSummon, locked), G::RegularSummon);
    EXPECT_EQ(SummonRules::Previous(G::RegularSummon, locked), G::FriendSummon);
    EXPECT_EQ(SummonRules::Next(G::FriendSummon, open), G::EmpoweredSummon);
    // A touch swipe wraps too: it never reaches the locked empowered group.
    EXPECT_EQ(SummonRules::Swipe(G::FriendSummon, +1, locked), G::RegularSummon);
    EXPECT_EQ(SummonRules::Swipe(G::RegularSummon, -1, locked), G::FriendSummon);
    EXPECT_EQ(SummonRules::Swipe(G::FriendSummon, +1, open), G::EmpoweredSummon);
    EXPECT_EQ(SummonRules::Swipe(G::EmpoweredSummon, +1, open), G::RegularSummon);
}

// Either condition is enough by itself. The test starts with both one step short, VIP 4 and star
// 9, then raises one at a time.
TEST(SummonRules, EmpoweredGroupOpensAboveVipFourOrAfterAStarTenHero) {
    User save;
    save.progress = Engine::MakeRef<ProgressData>();
    save.library = Engine::MakeRef<LibraryData>();
    auto hero = Engine::MakeRef<LibraryItemData>();
    hero->maxStarReach = 9;
    save.library->unlockedCharacters.Set("LH11", hero);
    save.progress->currentLevelVip = 4;
    EXPECT_FALSE(SummonRules::IsUnlockPoweredSummon(save));
    save.progress->currentLevelVip = 5;
    EXPECT_TRUE(SummonRules::IsUnlockPoweredSummon(save));
    // VIP goes back to 0 so that the star count alone has to open the group.
    save.progress->currentLevelVip = 0;
    // The library holds the same object as this handle, so the change reaches the save without
    // another Set.
    hero->maxStarReach = 10;
    EXPECT_TRUE(SummonRules::IsUnlockPoweredSummon(save));
}

TEST(SummonRules, ChestAndRates) {
    // Progress beyond the goal is capped for display: 12 of 10 shows as 10, with the chest open.
    const auto full = SummonRules::ChestOf(12, 10);
    EXPECT_EQ(full.shown, 10);
    EXPECT_TRUE(full.open);
    const auto filling = SummonRules::ChestOf(9, 10);
    EXPECT_EQ(filling.shown, 9);
    EXPECT_FALSE(filling.open);
    EXPECT_EQ(SummonRules::RateText(0.5f), "0.5%");
    // A whole rate is written without a decimal part.
    EXPECT_EQ(SummonRules::RateText(12.f), "12%");
}

// Keeps the cards in the order given, duplicates included, because the tests check the outcome by
// position.
GachaResponse Answer(std::initializer_list<std::pair<const char*, int>> heroes) {
    GachaResponse answer;
    for (const auto& [id, star] : heroes) {
        auto card = Engine::MakeRef<InventoryCharacterCardFromInventoryHeroCard>();
        card->characterId = id;
        card->star = star;
        answer.heroes.push_back(card);
    }
    return answer;
}

TEST(SummonRules, RevealMarksFirstCopiesOfUnknownHeroesNew) {
    User save;
    save.library = Engine::MakeRef<LibraryData>();
    // CH01 is the one hero already known; the other ids in the answer are not in the library.
    save.library->unlockedCharacters.Set("CH01", Engine::MakeRef<LibraryItemData>());
    save.gacha = Engine::MakeRef<GachaData>();
    const auto outcome = SummonRules::Outcome(
        Answer({{"CH01", 1}, {"LH11", 4}, {"EH03", 3}, {"EH03", 3}}), save, nullptr);
    ASSERT_EQ(outcome.heroes.size(), 4u);
    // EH03 comes twice and only its first card is new, so a hero revealed earlier in the same
    // answer counts as known for the cards after it.
    const bool expected[] = {false, true, true, false};
    for (std::size_t i = 0; i < 4; ++i) EXPECT_EQ(outcome.heroes[i].isNew, expected[i]) << i;
    EXPECT_TRUE(outcome.lightsWishBadge);  // the new 4-star hero
    EXPECT_TRUE(outcome.retired.empty());
}

TEST(SummonRules, AutoRetireTakesTheBasicStarRangeAndPaysPerHero) {
    User save;
    save.gacha = Engine::MakeRef<GachaData>();
    save.gacha->autoRetire = true;
    GachaConstant constant;
    constant.rewardRetire = {{"CUR1", 100}};
    const auto outcome = SummonRules::Outcome(
        Answer({{"CH01", 1}, {"CH02", 2}, {"CB01", 1}, {"EH03", 3}, {"CM01", 1}}), save, &constant);
    // These are positions in the answer. The cards at 0, 2 and 4 have one star and are retired;
    // those with two and three stars stay.
    EXPECT_EQ(outcome.retired, (std::vector<std::size_t>{0, 2, 4}));
    // Three retired heroes at 100 each make 300.
    EXPECT_FLOAT_EQ(outcome.retireReward.Get("CUR1", 0), 300);
    // Retired heroes stay in the reveal list, which keeps the positions above valid.
    EXPECT_EQ(outcome.heroes.size(), 5u);
    EXPECT_FALSE(outcome.lightsWishBadge);
}

TEST(SummonRules, WishSlotsFillTheFirstGapAndSaveOnlyOnChange) {
    GachaData gacha;
    auto list = Engine::MakeRef<WishList>();
    auto human = Engine::MakeRef<HeroInWishList>();
    human->raceCharacterType = "Human";
    human->followerIds = {"LH11", "EH03"};
    list->heroes.push_back(human);
    gacha.wishlist.push_back(list);
    // Padding works in place and brings the list to five slots, with an empty string for each free
    // one: two ids plus three gaps.
    SummonRules::PadWishList(gacha);
    EXPECT_EQ(human->followerIds, (std::vector<std::string>{"LH11", "EH03", "", "", ""}));

    OrderedMap<RaceCharacterType, std::vector<std::string>> edited;
    // This copies the slots, so later edits leave the saved list untouched and the two can be
    // compared.
    edited[RaceCharacterType::Human] = human->followerIds;
    EXPECT_FALSE(SummonRules::NeedsWishListSave(edited, gacha));
    std::vector<std::string>& slots = edited[RaceCharacterType::Human];
    // Removing empties the slot without moving the others up: EH03 stays at index 1 and index 0
    // becomes the gap that the next add fills.
    EXPECT_TRUE(SummonRules::RemoveWish(slots, "LH11"));
    EXPECT_TRUE(SummonRules::AddWish(slots, "LH12"));
    EXPECT_EQ(slots[0], "LH12");  // the gap left first is filled first
    EXPECT_TRUE(SummonRules::NeedsWishListSave(edited, gacha));
    // These three take the remaining gaps at indexes 2 to 4. All five slots are then in use and a
    // further hero is refused.
    for (const char* id : {"EH04", "LB05", "LB06"}) EXPECT_TRUE(SummonRules::AddWish(slots, id));
    EXPECT_FALSE(SummonRules::AddWish(slots, "LM05"));
}

TEST(SummonRules, FactionCardsFollowTheirFixedOrder) {
    EXPECT_EQ(SummonRules::FactionCardOf(RaceCharacterType::Machine), 0);
    EXPECT_EQ(SummonRules::FactionCardOf(RaceCharacterType::Human), 1);
    EXPECT_EQ(SummonRules::FactionCardOf(RaceCharacterType::Beast), 2);
    // Immortal gets 0 as well, so a result of 0 does not by itself mean Machine.
    EXPECT_EQ(SummonRules::FactionCardOf(RaceCharacterType::Immortal), 0);
}

TEST(SummonRules, TheEmpoweredChoiceOffersEliteHeroesUpAndOwnedLegendsBelowTheTopStar) {
    std::vector<Engine::Ref<FollowerCharacter>> rows;
    const std::pair<const char*, RarityCharacter> kinds[] = {{"EH03", RarityCharacter::Elite},
                                                             {"LH11", RarityCharacter::Legendary},
                                                             {"EH05", RarityCharacter::EliteP},
                                                             {"LT05", RarityCharacter::Legendary},
                                                             {"LB05", RarityCharacter::Legendary}};
    for (const auto& [id, rarity] : kinds) {
        auto row = Engine::MakeRef<FollowerCharacter>();
        row->followerId = id;
        row->rarity = rarity;
        // The second letter of the id sets the race, which makes LT05 the only Transcended row.
        row->race = id[1] == 'T' ? RaceCharacterType::Transcended : RaceCharacterType::Human;
        rows.push_back(row);
    }
    std::vector<std::string> offered;
    for (const auto& item : GachaScene::GetDistinctCharacterItems(rows)) {
        offered.push_back(item->itemId);
        EXPECT_FLOAT_EQ(item->number, 1);
    }
    // EH03 drops out for its plain Elite rarity and LT05 for its race, although it is Legendary.
    // The rest keep their row order.
    EXPECT_EQ(offered, (std::vector<std::string>{"LH11", "EH05", "LB05"}));

    // genId tells two copies of the same hero apart, so the checks can see which copy was kept.
    const auto card = [](const char* gen, const char* id, int star) {
        auto hero = Engine::MakeRef<InventoryCharacterCard>();
        hero->genId = gen;
        hero->characterId = id;
        hero->star = star;
        return hero;
    };
    // One card is kept per characterId. LH11 appears with 8 and 10 stars and the 10 wins; the two
    // LH12 cards tie at 6, so the earlier one stays. EH03 is left out despite its 9 stars.
    const auto owned = GachaScene::GetListInventory({card("a", "LH11", 8), card("b", "EH03", 9),
                                                     card("c", "LH11", 10), card("d", "LB05", 15),
                                                     card("e", "LH12", 6), card("f", "LH12", 6)});
    ASSERT_EQ(owned.size(), 2u);
    EXPECT_EQ(owned[0]->genId, "c");  // the higher copy
    EXPECT_EQ(owned[1]->genId, "e");  // the first of equals; the star-15 legend is left out
}

}  // namespace
// The width is the screen less 48, up to a limit of 1032. Both rules meet at 1080, where 1080 - 48
// = 1032; at 900 the margin decides and gives 852.
TEST(SummonRules, TheBannerKeepsItsWidthOnWideScreensAndAMarginOnNarrowOnes) {
    EXPECT_FLOAT_EQ(SummonRules::MidPanelWidth(1200), 1032);
    EXPECT_FLOAT_EQ(SummonRules::MidPanelWidth(1080), 1032);
    EXPECT_FLOAT_EQ(SummonRules::MidPanelWidth(900), 852);
}

TEST(BannerSwipe, AFingerFarEnoughSidewaysStepsOneGroupTowardsItsSide) {
    struct Case {
        // Offset from the point where the finger went down, not a screen position.
        glm::vec2 up;
        // Empty means that the group does not change. The signs match the step that
        // SummonRules::Swipe takes.
        std::optional<int> step;
    };
    // Both limits are strict: a move of exactly 20 sideways gives no step, and neither does 25
    // sideways with 25 down, since the sideways part must be the larger one.
    const Case cases[] = {
        {{30, 5}, 1},               // to the right: the next group
        {{-30, -5}, -1},            // to the left: the previous group
        {{20, 0}, std::nullopt},    // no farther than the least distance
        {{15, 10}, std::nullopt},   // too short
        {{10, 40}, std::nullopt},   // mostly upwards
        {{25, -25}, std::nullopt},  // as much down as sideways
    };
    for (const Case& c : cases) {
        EXPECT_EQ(SwipeDetection::StepOf({100, 100}, glm::vec2(100, 100) + c.up,
                                         SwipeDetection::kMinDistanceForSwipe),
                  c.step)
            << c.up.x << "," << c.up.y;
    }
    EXPECT_EQ(SwipeDetection::StepOf(Engine::UiKey::Left), -1);
    EXPECT_EQ(SwipeDetection::StepOf(Engine::UiKey::Right), 1);
    // Keys other than the arrows must give no step, so Enter does not switch groups.
    EXPECT_EQ(SwipeDetection::StepOf(Engine::UiKey::Enter), std::nullopt);
}

}  // namespace Velkar
