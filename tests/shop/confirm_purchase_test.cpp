// The short amounts of the purchase confirmation.

#include <gtest/gtest.h>

#include "shop/purchase/popup_confirm_purchase.h"

namespace Velkar {
namespace {

// Amounts are cut, not rounded, and a suffix waits for five digits: 9999 stays plain, 12345 gives
// 12K, 9999999 gives 9999K. Fractions keep two decimals, without a leading zero.
TEST(ConfirmPurchase, ShortAmounts) {
    const std::pair<double, const char*> cases[] = {
        {12345, "12K"},       {9999999, "9999K"}, {12345678, "12M"}, {2500000000, "2500M"},
        {12000000000, "12B"}, {1.5, "1.50"},      {0.5, ".50"},      {200, "200"},
        {9999, "9999"},       {12345.6, "12K"}};
    for (const auto& [value, text] : cases) {
        EXPECT_EQ(PopupConfirmPurchase::ShortNumber(value), text) << value;
    }
}

}  // namespace
}  // namespace Velkar
