// A claimable gift is announced on every control of the way there: from home, each tap's control
// shows a dot, down to the card whose tap claims the gift.
#include <string>
#include <string_view>
#include <vector>

#include "engine/ui/graphics/label.h"
#include "tests/journeys/veteran_fixture.h"
#include "tools/drive/badge_check.h"

namespace Velkar::Testing {
namespace {

class GiftDotsJourney : public VeteranJourney {
protected:
    // Whether the dot at `path` on the screen `scene` shows; "missing" when there is none.
    std::string Dot(std::string_view scene, std::string_view path) {
        Controller* screen = Screens() ? Screens()->Find(scene) : nullptr;
        if (!screen) return std::string(scene) + " is not open";
        const Engine::Node* dot = Drive::FindPlace(*screen->GetNode(), path);
        if (!dot) return "missing";
        return Drive::BadgeShown(*dot) ? "shown" : "hidden";
    }
    // Whether the dot that sits beside the shown control `control` ("toggle[1]") shows.
    std::string DotBeside(std::string_view control) {
        const Engine::Node* parent = Driver().FindVisible(control).Parent();
        const Engine::Node* badge = parent ? Drive::FindPlace(*parent, "reddot") : nullptr;
        if (!badge) return "missing";
        return Drive::BadgeShown(*badge) ? "shown" : "hidden";
    }
};

TEST_F(GiftDotsJourney, TheFreeDailyDealIsAnnouncedFromTheShopButtonDown) {
    UseSave("veteran");
    Start();
    ReachHome();
    RunFor(1500);
    const std::string button = Dot("s_overlay_menu", "iapShopRedDot");
    TapShown("iapShopButton");
    WaitShown("s_iap");
    RunFor(1000);
    const std::string ship = Dot("s_iap", "shipLimited/reddot");
    TapShown("shipLimited");
    RunFor(1500);
    const std::string tab = DotBeside("toggle[1]");  // "Daily Deals"
    TapShown("toggle[1]");
    RunFor(1500);
    const std::string card = Dot("s_iap", "dailyDealItem/RedDot");
    EXPECT_EQ(button + " " + ship + " " + tab + " " + card, "shown shown shown shown");

    // After a claim the tab still tells what the card tells: lit while claims are left.
    ClaimFirstDailyDeal();
    RunFor(1000);
    EXPECT_EQ(DotBeside("toggle[1]"), Dot("s_iap", "dailyDealItem/RedDot"));
}

TEST_F(GiftDotsJourney, AClaimableNewsMailShowsItsDotOnItsCard) {
    UseSave("veteran");
    Start();
    ReachHome();
    RunFor(1500);
    const std::string button = Dot("s_overlay_menu", "mailRedDot");
    TapShown("mailButton");
    WaitShown("s_popupMailbox");
    const std::string tab = Dot("s_popupMailbox", "reddotCommunity");
    TapShown("tabCommunity");
    RunFor(1000);
    EXPECT_EQ(button + " " + tab, "shown shown");
    // Each news card as drawn: its title and whether its dot shows. Both news mails still hold
    // their ore; the tournament's has been read.
    std::string cards;
    Screens()->Find("s_popupMailbox")->GetNode()->Visit(true, [&](const Engine::Node& node) {
        if (node.Name() != "mailBannerPrefab" || !node.ActiveInHierarchy()) return true;
        const Engine::Node* title = Drive::FindPlace(node, "title");
        const Engine::Node* dot = Drive::FindPlace(node, "reddotIcon");
        const auto label = title ? title->Get<Engine::Label>() : nullptr;
        cards += (label ? label->Text() : std::string("?")) + ": " +
                 (dot && Drive::BadgeShown(*dot) ? "shown" : "hidden") + "\n";
        return true;
    });
    EXPECT_NE(cards.find("The Drumvale Cup: shown"), std::string::npos) << cards;
    EXPECT_EQ(cards.find(": hidden"), std::string::npos) << cards;
}

}  // namespace
}  // namespace Velkar::Testing
