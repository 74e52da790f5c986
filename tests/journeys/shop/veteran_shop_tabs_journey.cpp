// The veteran goes through every ship of the shop in English, then again in French: each tab's
// name under a ship reads at one type size, however long it runs in either language.
#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "engine/ui/graphics/label.h"
#include "tests/journeys/veteran_fixture.h"

namespace Velkar::Testing {
namespace {

struct Ship {
    const char* toggle;
    const char* panel;
};

const Ship kShips[] = {
    {"shipLimited", "panelLimited"},   {"shipMerchant", "panelMerchant"},
    {"shipAdvanced", "panelAdvanced"}, {"shipBattle", "panelBattle"},
    {"shipMonthly", "panelMonthly"},
};

class ShopTabsJourney : public VeteranJourney {
protected:
    // The type size of every tab name the ship's strip shows, by the name, after tapping the
    // ship's toggle in the open shop.
    std::map<std::string, float> TabNameSizes(const Ship& ship) {
        TapShown(ship.toggle);
        RunFor(1500);
        Client().Ui().UpdateLayout();
        std::map<std::string, float> sizes;
        const auto panel = Client().Scenes().FindDeep(ship.panel);
        const auto strip = panel ? panel->FindDeep("tabStrip") : nullptr;
        if (!strip) return sizes;
        strip->Visit(false, [&](const Engine::Node& node) {
            const auto label = node.Get<Engine::Label>();
            if (label && node.ActiveInHierarchy() && !label->Text().empty()) {
                sizes[label->Text()] = label->Layout().fontSize;
                EXPECT_FALSE(label->Overflows()) << label->Text();
            }
            return true;
        });
        return sizes;
    }
    // Every ship's tab names, from home to the shop and back.
    std::map<std::string, std::map<std::string, float>> EveryShipsTabNames() {
        std::map<std::string, std::map<std::string, float>> bars;
        TapShown("iapShopButton");
        WaitShown("s_iap");
        for (const Ship& ship : kShips) bars[ship.toggle] = TabNameSizes(ship);
        Back();
        ReachHome();
        return bars;
    }
};

TEST_F(ShopTabsJourney, EveryTabNameReadsAtOneSizeInEnglishAndFrench) {
    StartAtHome("veteran");
    const auto english = EveryShipsTabNames();
    ChooseLanguageFromHome("language14");
    const auto french = EveryShipsTabNames();

    // A short name that never needs to shrink sets the size every other one is held to.
    ASSERT_TRUE(english.at("shipLimited").contains("Offers"));
    const float size = english.at("shipLimited").at("Offers");
    for (const auto& [language, bars, names] :
         {std::tuple{"English", &english,
                     std::vector<std::string>{"Weekly Deals", "Hero Journey", "Custom Gifts"}},
          std::tuple{"French", &french,
                     std::vector<std::string>{"Minerai brillant", "Offres gemmes",
                                              "Voyage du héros", "Offres hebdo"}}}) {
        std::map<std::string, float> all;
        for (const auto& [ship, sizes] : *bars) {
            EXPECT_FALSE(sizes.empty()) << language << ": " << ship << " shows no tab";
            all.insert(sizes.begin(), sizes.end());
            for (const auto& [name, drawn] : sizes)
                EXPECT_EQ(drawn, size) << language << ", " << ship << ": " << name;
        }
        for (const auto& name : names)
            EXPECT_TRUE(all.contains(name)) << language << ": no tab reads " << name;
    }
}

}  // namespace
}  // namespace Velkar::Testing
