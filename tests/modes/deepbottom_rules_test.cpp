// The deep-bottom explorer's plain rules: the ladder's fill and marker places, the claimable
// milestones and row lookups, an offer's price text and the amount popup's limits.
#include <gtest/gtest.h>

#include "core/state/game_data.h"
#include "modes/deepbottom/deep_bottom_explorer_handler.h"
#include "records/core/config_all.h"
#include "records/core/save_records.h"
#include "records/core/user.h"
#include "records/modes/modes_wire.h"

namespace Velkar::Testing {
namespace {

using Rules = DeepBottomExplorerHandler;

// Builds a four-row ladder and a bare save for each test. The rules read both through static
// state, GameData and Rules::UserData(), so a test changes its input by editing the shared objects
// and passes no state in. The destructor clears that state, or one test's ladder would reach the
// next.
class DeepBottomRules : public ::testing::Test {
protected:
    DeepBottomRules() {
        GameData::SetConfig(std::make_shared<ConfigAll>());
        save = Engine::MakeRef<User>();
        save->inventory = Engine::MakeRef<InventoryData>();
        // GameData and the fixture share this User, so a test that later edits save->inventory
        // changes what GetCurrencyAmount() reads.
        GameData::SetSave(save);
        // Milestones 10 (claimed), 30 and 60 unlocked, 100 locked.
        auto data = Engine::MakeRef<DeepBottomExplorerResponseDto>();
        // The rows cover claimed, claimable and locked, and their order gives the indexes 0 to 3
        // that the lookups below expect.
        const struct {
            int points;
            bool unlocked, claimed;
        } ladder[] = {{10, true, true}, {30, true, false}, {60, true, false}, {100, false, false}};
        for (const auto& row : ladder) {
            auto milestone = Engine::MakeRef<DeepBottomExplorerMilestoneResponseDto>();
            milestone->milestone = row.points;
            milestone->isUnlock = row.unlocked;
            milestone->isClaimed = row.claimed;
            data->milestones.push_back(milestone);
        }
        Rules::UserData() = data;
    }
    ~DeepBottomRules() override {
        Rules::Reset();
        GameData::Clear();
    }
    // The price is keyed by the coin's id and kept as a float, while the made and limit counts
    // decide whether an exchange is left.
    static DeepBottomExplorerItemsExchangeResponseDto Offer(float price, int made, int limit) {
        DeepBottomExplorerItemsExchangeResponseDto offer;
        offer.id = "DBE_1";
        offer.rewards.Set("CUR1", 5000);
        offer.price.Set(std::string(Rules::CURRENCY_ID), price);
        offer.timesExchange = made;
        offer.limitTimesExchange = limit;
        return offer;
    }
    Engine::Ref<User> save;
};

// The fill is the share of the gap already covered, clamped to 0 and 1: 20 points between 10 and
// 30 give 10/20 = 0.5, while 500 between 60 and 100 would give 440/40 = 11 and is held at 1.
TEST_F(DeepBottomRules, TheFillRunsFromThePreviousMilestoneToThisOne) {
    const struct {
        int points, previous, milestone;
        float fill;
    } cases[] = {
        {0, 0, 10, 0},       // nothing collected yet
        {5, 0, 10, 0.5F},    // half way on the first row
        {10, 0, 10, 1},      // exactly at the milestone fills the row
        {10, 10, 30, 0},     // and leaves the next one empty
        {20, 10, 30, 0.5F},  // from the previous milestone, not from zero
        {500, 60, 100, 1},   // far beyond
    };
    for (const auto& c : cases)
        EXPECT_FLOAT_EQ(DeepBottomExplorerRules::Fill(c.points, c.previous, c.milestone), c.fill)
            << c.points << " between " << c.previous << " and " << c.milestone;
}

// The index is that of the first row whose milestone is at least the progress: 10 still belongs to
// row 0, 11 moves on to the row of 30, and 999 falls back to the last.
TEST_F(DeepBottomRules, MarkersSitOnTheFirstRowTheyHaveNotPassed) {
    EXPECT_EQ(Rules::GetMilestoneIndexByMilestoneProgress(0), 0);
    EXPECT_EQ(Rules::GetMilestoneIndexByMilestoneProgress(10), 0) << "at a milestone, its row";
    EXPECT_EQ(Rules::GetMilestoneIndexByMilestoneProgress(11), 1);
    EXPECT_EQ(Rules::GetMilestoneIndexByMilestoneProgress(999), 3) << "beyond: the last row";
    // Along the row: 0 at its start, 1 at its end, clamped beyond.
    EXPECT_FLOAT_EQ(DeepBottomExplorerRules::MarkerFraction(0, 0, 10), 0);
    EXPECT_FLOAT_EQ(DeepBottomExplorerRules::MarkerFraction(999, 60, 100), 1);
    // Measured within the row: (45 - 30) / (60 - 30) = 0.5.
    EXPECT_FLOAT_EQ(DeepBottomExplorerRules::MarkerFraction(45, 30, 60), 0.5F);
}

TEST_F(DeepBottomRules, ClaimableMilestonesAreUnlockedAndNotClaimedInLadderOrder) {
    EXPECT_EQ(Rules::GetCanClaimMilestones(), (std::vector<int>{30, 60}));
    EXPECT_EQ(Rules::GetMilestoneIndex(60), 2);
    // This lookup wants an exact milestone, unlike the marker lookup, so 61 finds no row and
    // callers must handle -1.
    EXPECT_EQ(Rules::GetMilestoneIndex(61), -1);
    // The fixture's destructor calls Reset() again after this, so it must also work when the data
    // is already gone.
    Rules::Reset();
    EXPECT_TRUE(Rules::GetCanClaimMilestones().empty()) << "nothing before the first load";
}

TEST_F(DeepBottomRules, AnOfferCanBeTakenWithItsPriceHeldAndAnExchangeLeft) {
    save->inventory->items.Set(std::string(Rules::CURRENCY_ID), 20.7F);
    EXPECT_EQ(Rules::GetCurrencyAmount(), 20) << "the coins held are truncated";
    const struct {
        float price;
        int made, limit;
        const char* text;
    } cases[] = {
        {20, 2, 3, "<color=#9AE633>20</color>/20"},  // exactly the price, one left
        {21, 0, 3, "<color=#FF4736>20</color>/21"},  // one coin short
        {5, 3, 3, "<color=#FF4736>20</color>/5"},    // sold out though affordable
    };
    // Green needs both conditions: held coins at or above the price, and made below the limit. The
    // third case holds 20 against a price of 5, but 3 of 3 exchanges are made, so it is red.
    for (const auto& c : cases)
        EXPECT_EQ(DeepBottomExplorerRules::PriceText(Offer(c.price, c.made, c.limit), 20), c.text);
    // The coin entry is the price even when another item is listed first.
    DeepBottomExplorerItemsExchangeResponseDto mixed;
    mixed.price.Set("CUR1", 3);
    mixed.price.Set(std::string(Rules::CURRENCY_ID), 12.9F);
    EXPECT_EQ(DeepBottomExplorerRules::Price(mixed), 12);
    // The coin entry has to go first, since it would win over CUR1 wherever it stood.
    mixed.price.Clear();
    mixed.price.Set("CUR1", 3);
    EXPECT_EQ(DeepBottomExplorerRules::Price(mixed), 3) << "no coin entry: the first one";
    save->inventory->items.Clear();
    EXPECT_EQ(Rules::GetCurrencyAmount(), 0) << "no coin entry at all";
}

// The maximum is the smaller of the whole exchanges the coins pay for and those left: 25 / 10
// gives 2, and 100 / 10 gives 10, cut to 3. A price of 0 must yield 0 without dividing.
TEST_F(DeepBottomRules, TheAmountPopupMayStopAtZero) {
    EXPECT_EQ(DeepBottomExplorerRules::MaxExchange(25, 10, 5), 2);
    EXPECT_EQ(DeepBottomExplorerRules::MaxExchange(100, 10, 3), 3) << "no more than are left";
    EXPECT_EQ(DeepBottomExplorerRules::MaxExchange(100, 0, 5), 0) << "a price of 0";
    EXPECT_EQ(DeepBottomExplorerRules::MaxExchange(5, 10, 5), 0);
    // The lower bound here is 0, not the 1 that PopupItemExchangeNotice::ClampAmount keeps, so
    // asking for 1 with a maximum of 0 gives 0.
    const struct {
        int requested, max, amount;
    } cases[] = {{1, 0, 0}, {0, 4, 0}, {-10, 4, 0}, {9, 4, 4}, {3, 4, 3}};
    for (const auto& c : cases)
        EXPECT_EQ(DeepBottomExplorerRules::ClampAmount(c.requested, c.max), c.amount)
            << c.requested << " of " << c.max;
}

TEST_F(DeepBottomRules, ALadderThatRepeatsAMilestoneIsRefused) {
    EXPECT_TRUE(DeepBottomExplorerRules::UniqueMilestones(*Rules::UserData()));
    // The copy of 10 lands after 100, so the repeat is not next to its twin and comparing
    // neighbours for equality would miss it.
    Rules::UserData()->milestones.push_back(Rules::UserData()->milestones.front());
    EXPECT_FALSE(DeepBottomExplorerRules::UniqueMilestones(*Rules::UserData()));
}

// Rows lie at negative offsets, and 1 is the top of the scroll. Centring a row 1500 down puts the
// view's top at 1500 - 500 = 1000 of the 2000 that can scroll, hence 0.5. Rows near either end
// clamp, and content shorter than the view stays at 1.
TEST_F(DeepBottomRules, ScrollingCentresTheRow) {
    // Content 3000 high in a 1000 view: a row 1500 down is centred half way.
    EXPECT_FLOAT_EQ(DeepBottomExplorerRules::ScrollPosition(-1500, 3000, 1000), 0.5F);
    EXPECT_FLOAT_EQ(DeepBottomExplorerRules::ScrollPosition(-100, 3000, 1000), 1) << "top";
    EXPECT_FLOAT_EQ(DeepBottomExplorerRules::ScrollPosition(-2900, 3000, 1000), 0) << "bottom";
    EXPECT_FLOAT_EQ(DeepBottomExplorerRules::ScrollPosition(-500, 800, 1000), 1) << "no scroll";
}

}  // namespace
}  // namespace Velkar::Testing
