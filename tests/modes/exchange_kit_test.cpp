// The exchange-shop kit's rules: the most exchanges the held items allow, the amount rule and
// why a closed offer is closed.
#include <gtest/gtest.h>

#include "core/state/game_data.h"
#include "events/exchange/item_exchange_panel.h"
#include "records/core/config_all.h"
#include "records/core/save_records.h"
#include "records/core/user.h"

namespace Velkar::Testing {
namespace {

// The kit's static rules take no inventory as an argument; they read the save set in GameData.
// Each test therefore states what is owned through Hold() before asking, and the destructor clears
// GameData so nothing carries over.
class ExchangeKit : public ::testing::Test {
protected:
    ExchangeKit() {
        GameData::SetConfig(std::make_shared<ConfigAll>());
        save = Engine::MakeRef<User>();
        save->inventory = Engine::MakeRef<InventoryData>();
        GameData::SetSave(save);
    }
    ~ExchangeKit() override { GameData::Clear(); }
    void Hold(std::string id, float amount) { save->inventory->items.Set(id, amount); }
    Engine::Ref<User> save;
};

// With one cost the maximum is the whole number of times it is covered, capped by the exchanges
// left: 25 / 10 gives 2 of 5, and 1 when only one is left.
TEST_F(ExchangeKit, TheLeastHeldCostSetsThePriceAndTheMaximum) {
    Hold("TMP", 25);
    auto limit = PopupItemExchangeNotice::MaxExchange({Item("TMP", 10)}, 5);
    EXPECT_EQ(limit.price, 10);
    EXPECT_EQ(limit.maxExchangeAmount, 2);
    EXPECT_EQ(PopupItemExchangeNotice::MaxExchange({Item("TMP", 10)}, 1).maxExchangeAmount, 1)
        << "no more than the exchanges left";
    // A cost of 0 gives a maximum of 0, not an unlimited one, even with 100 exchanges left.
    EXPECT_EQ(PopupItemExchangeNotice::MaxExchange({Item("TMP", 0)}, 100).maxExchangeAmount, 0);
    // Owned 100 at 50 and 200 at 150: the first is held least, so its price rules.
    Hold("A", 100);
    Hold("B", 200);
    limit = PopupItemExchangeNotice::MaxExchange({Item("A", 50), Item("B", 150)}, 9);
    EXPECT_EQ(limit.price, 50);
    EXPECT_EQ(limit.maxExchangeAmount, 2);
}

// The floor of 1 wins over the maximum: 7 with a maximum of 0 gives 1. An amount of 1 therefore
// does not show that an exchange is affordable; MaxExchange tells that.
TEST_F(ExchangeKit, TheAmountStaysWithinTheMaximumAndNeverBelowOne) {
    const struct {
        int requested, max, amount;
    } cases[] = {{0, 5, 1}, {-9, 5, 1}, {6, 5, 5}, {3, 5, 3}, {0, 0, 1}, {7, 0, 1}};
    for (const auto& c : cases)
        EXPECT_EQ(PopupItemExchangeNotice::ClampAmount(c.requested, c.max), c.amount)
            << c.requested << " of " << c.max;
}

// The offer starts with several reasons set at once, and they are lifted one by one, so each check
// shows which reason takes precedence.
TEST_F(ExchangeKit, AClosedOfferSaysTheFirstReasonThatHolds) {
    Hold("TMP", 5);
    ItemExchangeModel offer;
    offer.exchangeItemList = {Item("TMP", 20)};
    offer.exchangeMaxLimit = 3;
    offer.currentExchangeTime = 3;
    offer.stageRequire = 99999;
    EXPECT_FALSE(offer.CanExchange());
    EXPECT_EQ(ItemExchangeView::ClosedReason(offer), "STRING_SOLD_OUT") << "sold out comes first";
    offer.currentExchangeTime = 0;
    EXPECT_EQ(ItemExchangeView::ClosedReason(offer), "STRING_INSUFFICIENT_ITEMS_2")
        << "before the stage";
    // Holding exactly the cost, 20 of 20, counts as enough.
    Hold("TMP", 20);
    EXPECT_TRUE(offer.EnoughtItems());
    offer.stageRequire = ItemExchangeModel::kNoStage;
    EXPECT_TRUE(offer.CanExchange());
    EXPECT_EQ(ItemExchangeView::ClosedReason(offer), "");
}

}  // namespace
}  // namespace Velkar::Testing
