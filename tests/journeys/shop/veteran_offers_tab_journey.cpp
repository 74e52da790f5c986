// The veteran opens the visiting ship's offers by taps from home. An offer's cell draws no name:
// it tells the offer by its picture, each fixed reward as a picture with its amount (a tap names
// it) and its price, whose tap shows the offer's whole content and description before buying.
#include <string>
#include <vector>

#include "engine/ui/graphics/label.h"
#include "engine/ui/graphics/ui_image.h"
#include "tests/journeys/veteran_fixture.h"

namespace Velkar::Testing {
namespace {

// The texts the shown labels named `name` read under `root`, in drawing order.
std::vector<std::string> TextsNamed(const Engine::Node& root, std::string_view name) {
    std::vector<std::string> texts;
    root.Visit(false, [&](const Engine::Node& node) {
        const auto label = node.Get<Engine::Label>();
        if (label && node.Name() == name && node.ActiveInHierarchy())
            texts.push_back(label->Text());
        return true;
    });
    return texts;
}

// The offer cells the tab draws, in order.
std::vector<const Engine::Node*> OfferCells(Game& client) {
    std::vector<const Engine::Node*> cells;
    client.Scenes().FindDeep("specialOfferPanel")->Visit(false, [&](const Engine::Node& node) {
        if (node.Name() == "specialOfferItem" && node.ActiveInHierarchy()) cells.push_back(&node);
        return true;
    });
    return cells;
}

TEST_F(VeteranJourney, TheVisitingShipsOffersShowWhatEachOfferHolds) {
    StartAtHome("veteran");
    TapShown("iapShopButton");
    WaitShown("s_iap");
    TapShown("shipLimited");
    RunFor(1500);
    Client().Ui().UpdateLayout();

    // The sample's two trigger offers, in the bundle table's order: the welcome offer, and the
    // choice offer whose two picks are not drawn in the cell but are in its content.
    struct Offer {
        std::vector<std::string> amounts;
        const char* price;
        std::vector<std::string> content;
        const char* description;
    };
    const std::vector<Offer> offers{
        {{"600", "5"},
         "$1.99",
         {"600", "5"},
         "A welcome offer for new heroes: gems and scrolls. Once only."},
        {{"300", "500"},
         "$2.99",
         {"300", "1", "1", "500"},
         "Gems and power essence, and two picks of your own. Once only."},
    };
    const auto cells = OfferCells(Client());
    ASSERT_EQ(cells.size(), offers.size()) << Tree();
    for (std::size_t i = 0; i < offers.size(); ++i) {
        const Engine::Node& cell = *cells[i];
        const auto picture = cell.FindDeep("imgBundle");
        ASSERT_TRUE(picture);
        EXPECT_TRUE(picture->ActiveInHierarchy() && picture->Get<Engine::UiImage>()->GetSprite())
            << "offer " << i << " shows its picture";
        EXPECT_EQ(TextsNamed(cell, "txtStack"), offers[i].amounts) << "offer " << i;
        EXPECT_EQ(TextsNamed(cell, "txtPrice"), std::vector<std::string>{offers[i].price});

        TapShown("specialOfferItem/btnPurchase[" + std::to_string(i) + "]");
        WaitShown("s_popupBundleInfo");
        const auto popup = Client().Scenes().FindDeep("inventoryParent")->Parent();
        EXPECT_EQ(TextsNamed(*popup, "txtStack"), offers[i].content) << "offer " << i;
        EXPECT_NE(Tree().find(offers[i].description), std::string::npos) << Tree();
        TapShown("btnClose");
        WaitShown("s_iap");
    }
    // The welcome offer's second reward, tapped, says what it is.
    TapShown("specialOfferItem/Row/itemPrefab/targetScale/itemView/button[1]");
    RunFor(1000);
    EXPECT_NE(Tree().find("\"Summon Scroll\""), std::string::npos) << Tree();
}

}  // namespace
}  // namespace Velkar::Testing
