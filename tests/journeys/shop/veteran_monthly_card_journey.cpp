// The veteran opens the shop from the home column and claims today's gift of the monthly card;
// the server keeps what the client shows. The monthly ship's cards are named apart.

#include <set>
#include <sstream>
#include <string>

#include "tests/journeys/veteran_fixture.h"

namespace Velkar::Testing {
namespace {

TEST_F(VeteranJourney, TheMonthlyCardGiftIsClaimedInTheShop) {
    StartAtHome("veteran");

    TapShown("iapShopButton");
    WaitShown("s_iap");
    TapShown("shipMonthly/inactiveButton");
    TapShown("cardNormal/chestButton");
    WaitShown("s_popupReward");
    RunFor(500);
    BackHome();
    ExpectTheServerKeptIt("the monthly card's gift");
}

// The texts of the visible nodes named `name`, top to bottom.
std::vector<std::string> TextsOf(const std::string& tree, std::string_view name) {
    std::vector<std::string> texts;
    std::istringstream lines(tree);
    const std::string node = "/" + std::string(name) + " [";
    for (std::string line; std::getline(lines, line);) {
        const size_t quote = line.find("] \"");
        if (line.find(node) != std::string::npos && quote != std::string::npos)
            texts.push_back(line.substr(quote + 3, line.size() - quote - 4));
    }
    return texts;
}

// The Monthly VIP tab's cards carry the name of the tab and of their buy dialog, and so does the
// store's sheet; the Monthly Card tab's cards are others, and none shares a name with them.
TEST_F(VeteranJourney, TheMonthlyShipsTwoTabsSellCardsOfDifferentNames) {
    StartAtHome("veteran");
    TapShown("iapShopButton");
    WaitShown("s_iap");
    TapShown("shipMonthly/inactiveButton");
    RunFor(1000);
    const std::vector<std::string> vip = TextsOf(Tree(), "cardTitle");
    EXPECT_EQ(vip, (std::vector<std::string>{"Monthly VIP Card", "Premium Monthly VIP Card"}));
    TapShown("cardPremium/buyButton");
    WaitShown("s_popupMonthlyVip");
    RunFor(500);
    EXPECT_NE(Tree().find("\"Monthly VIP Card\""), std::string::npos) << "the dialog's title";
    TapShown("confirmButton");
    WaitShown("s_popupTestPurchase");
    RunFor(500);
    EXPECT_NE(Tree().find("Premium Monthly VIP Card"), std::string::npos)
        << "the store's sheet names the card bought\n"
        << Tree();
    Back();  // the sheet and the dialog under it close together
    WaitShown("s_iap");
    TapShown("tabMonthlyCard/toggle");
    RunFor(1000);
    const std::vector<std::string> cards = TextsOf(Tree(), "txtName");
    EXPECT_GE(cards.size(), 2u) << Tree();
    for (const std::string& card : cards) {
        EXPECT_EQ(card.find("Monthly VIP"), std::string::npos) << card;
        EXPECT_EQ(std::set<std::string>(vip.begin(), vip.end()).count(card), 0u) << card;
    }
}

}  // namespace
}  // namespace Velkar::Testing
