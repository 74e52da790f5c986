// The veteran takes the free daily deal of the visiting ship and the free first step of the
// merchant ship's step-up chest by taps from home; each spent offer's "Sold out" stamp covers its
// price button whole, so no trace of "Free" shows beside it.
#include <string>

#include "engine/ui/core/rect_transform.h"
#include "engine/ui/graphics/label.h"
#include "engine/ui/graphics/panel.h"
#include "tests/journeys/veteran_fixture.h"

namespace Velkar::Testing {
namespace {

Engine::Rect Box(const Engine::Node& node) {
    return node.Get<Engine::RectTransform>()->WorldRect();
}

// Whether a plate drawn after the price button `button` of `cell`, in the order the cell draws
// its parts, is opaque and lies over the whole button, as it must, or "Free" shows through the
// dim.
bool PriceCovered(const Engine::Node& cell, const Engine::Node& button) {
    const Engine::Rect area = Box(button);
    bool pastButton = false;
    bool covered = false;
    cell.Visit(false, [&](const Engine::Node& node) {
        if (&node == &button) {
            pastButton = true;
            return true;
        }
        const auto panel = node.Get<Engine::Panel>();
        if (pastButton && panel && node.ActiveInHierarchy() && !button.IsAncestorOf(node) &&
            panel->style.top.a >= 1 && panel->style.bottom.a >= 1 &&
            Box(node).Intersect(area) == area)
            covered = true;
        return true;
    });
    return covered;
}

TEST_F(VeteranJourney, ASpentDailyDealsStampCoversItsPrice) {
    StartAtHome("veteran");
    OpenDailyDeals();
    ClaimFirstDailyDeal();
    RunFor(1000);
    Client().Ui().UpdateLayout();

    // The spent deal: the shown daily deal whose stamp is up.
    const Engine::Node* deal = nullptr;
    Client().Scenes().FindDeep("shipPanels")->Visit(false, [&](const Engine::Node& node) {
        if (node.Name() != "dailyDealItem" || !node.ActiveInHierarchy()) return deal == nullptr;
        const auto stamp = node.FindDeep("soldOut");
        if (stamp && stamp->ActiveInHierarchy()) deal = &node;
        return deal == nullptr;
    });
    ASSERT_NE(deal, nullptr) << Tree();
    EXPECT_TRUE(PriceCovered(*deal, *deal->FindDeep("btnPurchase")))
        << "the price shows through the sold-out stamp\n"
        << Tree();
    EXPECT_NE(Tree().find("Sold out"), std::string::npos);
}

TEST_F(VeteranJourney, AClaimedStepUpStepsStampCoversItsPrice) {
    StartAtHome("veteran");
    OpenShop();
    TapShown("panelMerchant/tabStrip/content/Box/toggle[2]");  // "Step Up"
    RunFor(1500);
    const std::string price = "Column/bundlePrefab/Box/priceText/mainButton";
    ASSERT_EQ(Drive::Driver::TextOf(Driver().FindVisible(price + "[0]")), "Free") << Tree();
    TapShown(price + "[0]");
    WaitShown("s_popupReward");
    DismissRewards();
    RunFor(1000);
    Client().Ui().UpdateLayout();

    // The claimed step: the first of the steps, now stamped.
    const Engine::Node* step = nullptr;
    Client().Scenes().FindDeep("shipPanels")->Visit(false, [&](const Engine::Node& node) {
        if (node.Name() == "bundlePrefab" && node.ActiveInHierarchy() && step == nullptr)
            step = &node;
        return step == nullptr;
    });
    ASSERT_NE(step, nullptr) << Tree();
    const auto stamp = step->FindDeep("soldPanel");
    ASSERT_TRUE(stamp && stamp->ActiveInHierarchy()) << "the claimed step is not stamped\n"
                                                     << Tree();
    EXPECT_TRUE(PriceCovered(*step, *step->FindDeep("priceText")))
        << "the price shows through the sold-out stamp\n"
        << Tree();
}

}  // namespace
}  // namespace Velkar::Testing
