// The bonus lines of a subscription, read from their bonus texts.

#include <gtest/gtest.h>

#include "shop/purchase/subscription_widgets.h"
#include "tests/support/game_fixture.h"

namespace Velkar::Testing {
namespace {

class SubscriptionBonus : public GameFixture {};

TEST_F(SubscriptionBonus, BountyAndIdleLootBonusesAreWrittenOut) {
    Start();
    // Both "-" and a space may part the kind from its amount. Bounties keep the number as a count,
    // while idle loot turns a fraction into a percentage, 0.25 giving 25. An unlisted kind, or a
    // kind with no amount, yields no line.
    const std::pair<const char*, std::optional<std::string>> cases[] = {
        {"bounty-3", "+3 bounty quests every day"},
        {"bounty 2", "+2 bounty quests every day"},
        {"afkReward-0.25", "+25% idle loot"},
        {"afkReward-0.3", "+30% idle loot"},
        {"gold-500", std::nullopt},
        {"bounty", std::nullopt},
    };
    for (const auto& [bonus, text] : cases) {
        // An empty string would not match nullopt here.
        EXPECT_EQ(BonusSubscriptionItem::BonusText(bonus), text) << bonus;
    }
}

}  // namespace
}  // namespace Velkar::Testing
