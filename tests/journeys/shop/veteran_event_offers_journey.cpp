// The veteran taps the offers button of each timed event that sells its own offers: the shop
// opens on that event's tab of the visiting ship, and the tab shows the event's bundles.
#include <string>

#include "engine/ui/controls/button.h"
#include "engine/ui/graphics/label.h"
#include "tests/journeys/veteran_fixture.h"

namespace Velkar::Testing {
namespace {

class EventOffersJourney : public VeteranJourney {
protected:
    // The ship and the tab the open shop draws lit (in the chosen style), and how many bundle
    // cells the lit tab's panel shows.
    struct Lit {
        std::string ship;
        std::string tab;
        int cells = 0;
    };
    Lit LitInShop() {
        Client().Ui().UpdateLayout();
        Lit lit;
        const auto toggles = Client().Scenes().FindDeep("shipToggles");
        if (!toggles) return lit;
        const Engine::Node* shop = toggles.get();
        while (shop->Parent()) shop = shop->Parent();
        shop->Visit(false, [&](const Engine::Node& node) {
            if (!node.ActiveInHierarchy()) return true;
            const auto button = node.Get<Engine::Button>();
            if (node.Name() == "activeButton" && node.Parent()) lit.ship = node.Parent()->Name();
            if (node.Name() == "toggle" && button && button->StyleName() == "primary")
                if (const auto label = node.GetInChildren<Engine::Label>(true))
                    lit.tab = label->Text();
            if (node.Name() == "bundleView" || node.Name() == "specialBundleView") ++lit.cells;
            return true;
        });
        return lit;
    }
};

struct EventOffer {
    const char* event;
    EventId id;
    bool big;                 // the big banner of the event, else its own screen
    const char* eventScreen;  // where the offers button sits
    const char* steps[2];     // the taps from the event's screen to the offers button
    const char* tab;          // the tab the shop must open on
};

const EventOffer kOffers[] = {
    {"collect heroes",
     EventId::CollectHeroes,
     false,
     "s_collectHeroesMain",
     {"btnEventOffer"},
     "Collect Heroes"},
    {"tokens hunter",
     EventId::TokensHunter,
     false,
     "s_tokensHunterMain",
     {"btnMilestone", "btnEventOffer"},
     "Tokens Hunter"},
    {"hero trial offers", EventId::HeroTrial, true, "", {}, "Hero Trial"},
};

TEST_F(EventOffersJourney, EachEventsOffersOpenTheShopOnItsOwnTab) {
    UseSave("veteran");
    Start();
    ReachHome();
    for (const EventOffer& offer : kOffers) {
        SCOPED_TRACE(offer.event);
        if (offer.big) {
            TapShown("eventsButton");
            WaitShown("s_Events");
            TapShown("tabAdventure");
            RunFor(300);
            TapShown("itemBigTemplate/btnClick[0]");
        } else {
            OpenEventBanner("tabAdventure", EventsScene::kAdventure, offer.id);
            WaitShown(offer.eventScreen);
            for (const char* step : offer.steps) {
                if (step == nullptr) break;
                TapShown(step);
                RunFor(1000);
            }
        }
        WaitShown("s_iap");
        RunFor(1500);
        const Lit lit = LitInShop();
        EXPECT_EQ(lit.ship, "shipLimited");
        EXPECT_EQ(lit.tab, offer.tab);
        EXPECT_GT(lit.cells, 0) << "the " << offer.tab << " tab shows no offer";
        BackHome();
    }
}

}  // namespace
}  // namespace Velkar::Testing
