// The veteran takes the free daily deal of the visiting ship by taps from home; the spent deal's
// "Sold out" stamp covers its price button whole, so no trace of "Free" shows beside it.
#include "engine/ui/core/rect_transform.h"
#include "engine/ui/graphics/label.h"
#include "engine/ui/graphics/panel.h"
#include "tests/journeys/veteran_fixture.h"

namespace Velkar::Testing {
namespace {

Engine::Rect Box(const Engine::Node& node) {
    return node.Get<Engine::RectTransform>()->WorldRect();
}

TEST_F(VeteranJourney, ASpentDailyDealsStampCoversItsPrice) {
    UseSave("veteran");
    Start();
    ReachHome();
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
    // What is drawn after the price button, in the order the cell draws its parts: an opaque
    // plate among them must lie over the whole button, or "Free" shows through the dim.
    const Engine::Rect button = Box(*deal->FindDeep("btnPurchase"));
    bool pastButton = false;
    bool covered = false;
    deal->Visit(false, [&](const Engine::Node& node) {
        if (node.Name() == "btnPurchase") {
            pastButton = true;
            return true;
        }
        const auto panel = node.Get<Engine::Panel>();
        if (pastButton && panel && node.ActiveInHierarchy() &&
            !deal->FindDeep("btnPurchase")->IsAncestorOf(node) && panel->style.top.a >= 1 &&
            panel->style.bottom.a >= 1 && Box(node).Intersect(button) == button)
            covered = true;
        return true;
    });
    EXPECT_TRUE(covered) << "the price shows through the sold-out stamp\n" << Tree();
    EXPECT_NE(Tree().find("Sold out"), std::string::npos);
}

}  // namespace
}  // namespace Velkar::Testing
