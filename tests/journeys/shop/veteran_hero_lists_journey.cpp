// The veteran's two lists of hero rewards in the shop, by taps from home: the hero journey's
// steps on the visiting ship and the hero progress offers on the advanced ship. Where each list
// stands when it opens and after every claim, the dots on the way there, a refused claim, and what
// the server keeps once the window is closed and the game starts again.
#include <string>
#include <vector>

#include "engine/scene/node.h"
#include "engine/scene/scene.h"
#include "engine/ui/controls/scroll_view.h"
#include "engine/ui/core/rect_transform.h"
#include "engine/ui/core/ui_system.h"
#include "engine/ui/graphics/label.h"
#include "sandbox/core/server.h"
#include "sandbox/core/state.h"
#include "shop/features/hero_journey.h"
#include "shop/progress/panel_hero_progress.h"
#include "tests/journeys/veteran_fixture.h"
#include "widgets/heroes/character_card_view_item.h"

namespace Velkar::Testing {
namespace {

// Less than this between two tops is the same place.
constexpr float kSamePlace = 1.5F;

bool Shows(const Engine::Node& under, const char* name) {
    const auto node = under.FindDeep(name);
    return node && node->ActiveInHierarchy();
}

std::string LabelOf(const Engine::Node& under, const char* name) {
    const auto node = under.FindDeep(name);
    const auto label = node ? node->Get<Engine::Label>() : nullptr;
    return label ? label->Text() : std::string();
}

// One row of a list as the player sees it: what it reads, what it offers, and where it stands.
struct DrawnRow {
    std::string name;
    std::string offer;
    bool dot = false;
    // How far the row's top stands below the top of the list's sight, and whether the whole row
    // is in sight.
    float belowTop = 0;
    bool whole = false;
};

// The rows of the list in `scroll` made by a component of type `Row`, top down.
template <class Row, class Read>
std::vector<DrawnRow> DrawnRows(Engine::Node& scroll, Read read) {
    std::vector<DrawnRow> rows;
    const Engine::Rect sight = scroll.Get<Engine::RectTransform>()->WorldRect();
    scroll.Visit(false, [&](const Engine::Node& node) {
        if (!node.Get<Row>() || !node.ActiveInHierarchy() || node.IsTemplate()) return true;
        DrawnRow row = read(node);
        const Engine::Rect at = node.Get<Engine::RectTransform>()->WorldRect();
        row.belowTop = sight.Top() - at.Top();
        row.whole = sight.Intersect(at).height >= at.height - 0.5F;
        rows.push_back(row);
        return true;
    });
    return rows;
}

// The name of the first row wholly in sight.
std::string FirstWhole(const std::vector<DrawnRow>& rows) {
    for (const DrawnRow& row : rows)
        if (row.whole) return row.name;
    return "no row in sight";
}

const DrawnRow* RowNamed(const std::vector<DrawnRow>& rows, const std::string& name) {
    for (const DrawnRow& row : rows)
        if (row.name == name) return &row;
    return nullptr;
}

class HeroListsJourney : public VeteranJourney {
protected:
    Engine::Node& Scroll(const char* name) {
        Client().Ui().UpdateLayout();
        const auto scroll = Client().Scenes().FindDeep(name);
        if (!scroll) throw std::runtime_error(std::string(name) + " is not on the screen");
        return *scroll;
    }
    // The journey's steps: its requirement, and "claim", "claimed" or "locked".
    std::vector<DrawnRow> Steps() {
        return DrawnRows<JourneyItem>(Scroll("viewSrollRect"), [](const Engine::Node& step) {
            DrawnRow row;
            row.name = LabelOf(step, "txtContent");
            row.offer = Shows(step, "btnClaim")       ? "claim"
                        : Shows(step, "claimedPlate") ? "claimed"
                        : Shows(step, "objClaimed")   ? "locked"
                                                      : "nothing";
            row.dot = Shows(step, "claimReddot");
            return row;
        });
    }
    // A hero's milestones: the star of each row, with "locked" when the row's card on the side
    // bar wears its padlock, and what its free and paid buttons read ("Claimed | $6.99").
    std::vector<DrawnRow> Milestones() {
        Engine::Node& scroll = Scroll("scrollRect");
        std::vector<bool> locks;
        scroll.Visit(false, [&](const Engine::Node& node) {
            if (node.Get<CharacterCardViewItem>() && node.ActiveInHierarchy() && !node.IsTemplate())
                locks.push_back(Shows(node, "bigLock"));
            return true;
        });
        auto rows = DrawnRows<HeroProgressMilestoneView>(scroll, [](const Engine::Node& row) {
            DrawnRow drawn;
            const auto view = row.Get<HeroProgressMilestoneView>();
            const auto* data =
                dynamic_cast<const HeroProgressMilestoneView::HeroProgressMilestoneViewData*>(
                    view->CurrentData().get());
            drawn.name = data ? std::to_string(data->star) : "?";
            drawn.offer = LabelOf(*row.FindDeep("freeButton"), "priceText") + " | " +
                          LabelOf(*row.FindDeep("premiumButton"), "priceText");
            row.Visit(false, [&](const Engine::Node& part) {
                drawn.dot = drawn.dot || (part.Name() == "reddotPanel" && part.ActiveInHierarchy());
                return true;
            });
            return drawn;
        });
        for (size_t i = 0; i < rows.size() && i < locks.size(); ++i)
            if (locks[i]) rows[i].name += " locked";
        return rows;
    }
    // Whether the dot of the hero's tab at `index` shows.
    bool HeroDot(int index) {
        const auto toggle =
            Driver()
                .FindVisible("heroProgressTogglePrefab[" + std::to_string(index) + "]")
                .FindDeep("uiExtend");
        return Shows(*toggle, "reddot");
    }
    // From home, the visiting ship's hero journey.
    void OpenHeroJourney() {
        OpenShop();
        TapShown("shipLimited/inactiveButton");
        RunFor(1500);
        TapTab("panelLimited", "Hero Journey");
        RunFor(1000);
    }
    // From home, the advanced ship, which opens on its heroes' offers.
    void OpenHeroProgress() {
        OpenShop();
        TapShown("shipAdvanced/inactiveButton");
        RunFor(2500);
    }
    // The tab of a ship's strip that reads `name`.
    void TapTab(const std::string& panel, const std::string& name) {
        const std::string path = panel + "/tabStrip/content/Box/toggle";
        const auto strip = Client().Scenes().FindDeep(panel)->FindDeep("tabStrip");
        int index = 0;
        int found = -1;
        strip->Visit(false, [&](const Engine::Node& node) {
            if (node.Name() != "toggle" || !node.ActiveInHierarchy()) return true;
            if (DrawnText(node) == name) found = index;
            ++index;
            return found < 0;
        });
        ASSERT_GE(found, 0) << "no tab reads " << name;
        Tap(path + "[" + std::to_string(found) + "]");
    }
    static std::string DrawnText(const Engine::Node& node) {
        std::string text;
        node.Visit(false, [&](const Engine::Node& part) {
            if (const auto label = part.Get<Engine::Label>(); label && text.empty())
                text = label->Text();
            return text.empty();
        });
        return text;
    }
    // Taps the `nth` shown `control` of the list, counted from the top among the rows that show
    // one.
    void TapNth(const std::string& control, int nth) {
        Tap(control + "[" + std::to_string(nth) + "]");
    }
    void ClaimAndPutAway(const std::string& control, int nth) {
        TapNth(control, nth);
        WaitShown("s_popupReward");
        DismissRewards();
        RunFor(2500);
    }
    // The text of the message box that came up, once it is confirmed.
    std::string ToldInABox() {
        const std::string body = ConfirmMessageBox();
        RunUntil([this] { return AtHomeTabRoot() || Shown("s_iap"); }, 20'000);
        RunFor(1000);
        return body;
    }
    // Whether a dot of that name, or path ending, is drawn.
    bool Dot(const char* name) {
        return Tree().find(std::string(name) + " [") != std::string::npos;
    }
};

TEST_F(HeroListsJourney, TheJourneyStandsOnTheStepToClaimAndKeepsItsClaimsAfterARestart) {
    StartAtHome("veteran");
    OpenHeroJourney();
    // The veteran passed area 11 and floor 17: the first step is claimed, three wait, three are
    // out of reach. The list opens on the first step to claim, at the top of its sight.
    const auto opened = Steps();
    ASSERT_EQ(opened.size(), 7U);
    const std::vector<std::pair<std::string, std::string>> steps{
        {"Clear area 2 of the campaign", "claimed"}, {"Clear area 4 of the campaign", "claim"},
        {"Clear floor 10 of the tower", "claim"},    {"Clear area 8 of the campaign", "claim"},
        {"Clear floor 20 of the tower", "locked"},   {"Clear area 12 of the campaign", "locked"},
        {"Clear area 16 of the campaign", "locked"}};
    for (size_t i = 0; i < steps.size(); ++i) {
        EXPECT_EQ(opened[i].name, steps[i].first);
        EXPECT_EQ(opened[i].offer, steps[i].second) << steps[i].first;
        EXPECT_EQ(opened[i].dot, steps[i].second == "claim") << steps[i].first;
    }
    EXPECT_NEAR(RowNamed(opened, "Clear area 4 of the campaign")->belowTop, 0, kSamePlace)
        << "first in sight: " << FirstWhole(opened);
    EXPECT_TRUE(Dot("heroJourneyReddot"));

    // A refused claim is told, and the step waits as it was.
    Answer("/api/v{version}/marketplace/game/hero-journey/claim", 400,
           R"({"errorMessage":"ERROR_FEATURE_LOCKED","errorCode":1003,"httpCode":400})");
    TapNth("btnClaim", 0);
    EXPECT_EQ(ToldInABox(), "Clear more stages to unlock this.");
    if (!Shown("s_iap")) {
        ReachHome();
        OpenHeroJourney();
    }
    const auto refused = Steps();
    EXPECT_EQ(refused[1].offer, "claim");
    EXPECT_NEAR(refused[1].belowTop, 0, kSamePlace);

    // Each claim moves the list on to the next step to claim, as far as the list goes.
    ClaimAndPutAway("btnClaim", 0);
    const auto second = Steps();
    EXPECT_EQ(second[1].offer, "claimed");
    EXPECT_FALSE(second[1].dot);
    EXPECT_EQ(FirstWhole(second), "Clear floor 10 of the tower");
    ClaimAndPutAway("btnClaim", 0);
    ClaimAndPutAway("btnClaim", 0);
    const auto done = Steps();
    for (size_t i = 0; i < 4; ++i) EXPECT_EQ(done[i].offer, "claimed") << done[i].name;
    // With nothing left to claim the list stays where the player last claimed.
    EXPECT_EQ(FirstWhole(done), FirstWhole(second));
    EXPECT_FALSE(Dot("heroJourneyReddot")) << "nothing is left to claim";

    // The window closes; the server gives back every claim, and the list draws them so.
    RunFor(3000);
    const json::value before = SaveNow();
    CloseAndStartAgain();
    ReachHome();
    EXPECT_EQ(Differences(before, SaveNow()), "");
    OpenHeroJourney();
    const auto again = Steps();
    ASSERT_EQ(again.size(), done.size());
    for (size_t i = 0; i < again.size(); ++i) EXPECT_EQ(again[i].offer, done[i].offer);
    EXPECT_FALSE(Dot("heroJourneyReddot"));
}

TEST_F(HeroListsJourney, HeroProgressStandsOnTheNextGiftAndTheDotsGoOutWithTheLastOne) {
    StartAtHome("veteran");
    OpenShop();
    // Both heroes' free gifts wait: the server's flag lights the advanced ship before its offers
    // were ever fetched.
    EXPECT_TRUE(Dot("shipAdvanced/reddot"));
    TapShown("shipAdvanced/inactiveButton");
    RunFor(2500);
    EXPECT_EQ(DrawnText(Driver().FindVisible("heroProgressTogglePrefab[0]")), "Garruk");
    EXPECT_EQ(DrawnText(Driver().FindVisible("heroProgressTogglePrefab[1]")), "Aldric");
    EXPECT_TRUE(HeroDot(0));
    EXPECT_TRUE(HeroDot(1));

    // Garruk stands at 14 stars and took his 5-star gift: his rows, in the order of their stars,
    // and the list on the first gift to take.
    struct Expected {
        std::string star, offer;
        bool dot;
    };
    const std::vector<Expected> garruk{{"5", "Claimed | $6.99", false},
                                       {"8", "Free | $9.99", true},
                                       {"11", "Free | $12.99", true},
                                       {"15 locked", "Free | $16.99", false}};
    const auto opened = Milestones();
    ASSERT_EQ(opened.size(), garruk.size());
    for (size_t i = 0; i < garruk.size(); ++i) {
        EXPECT_EQ(opened[i].name, garruk[i].star);
        EXPECT_EQ(opened[i].offer, garruk[i].offer) << garruk[i].star;
        EXPECT_EQ(opened[i].dot, garruk[i].dot) << garruk[i].star;
    }
    EXPECT_EQ(FirstWhole(opened), "8");

    // The locked gift only says what it waits for.
    (void)TakeSent();
    TapNth("freeButton", 3);
    RunFor(500);
    EXPECT_NE(Tree().find("Raise Garruk to 15 stars to unlock this reward."), std::string::npos);
    EXPECT_TRUE(TakeSent().empty()) << "a locked gift sends nothing";
    Back();
    RunFor(500);

    // A refused gift is told, and nothing is taken.
    Answer("/api/v{version}/marketplace/game/iap/confirm", 400,
           R"({"errorMessage":"ERROR_FEATURE_LOCKED","errorCode":1003,"httpCode":400})");
    TapNth("freeButton", 1);
    EXPECT_EQ(ToldInABox(), "Clear more stages to unlock this.");
    if (!Shown("s_iap")) {
        ReachHome();
        OpenHeroProgress();
    }
    EXPECT_EQ(Milestones()[1].offer, "Free | $9.99");

    // The next gift, then the last: the list stands on the next gift, and with none left goes up
    // to the first paid pack still to buy.
    ClaimAndPutAway("freeButton", 1);
    const auto second = Milestones();
    EXPECT_EQ(second[1].offer, "Claimed | $9.99");
    EXPECT_FALSE(second[1].dot);
    EXPECT_EQ(FirstWhole(second), "8");
    ClaimAndPutAway("freeButton", 2);
    const auto third = Milestones();
    EXPECT_EQ(third[2].offer, "Claimed | $12.99");
    EXPECT_EQ(FirstWhole(third), "5");
    EXPECT_NEAR(third[0].belowTop, 0, kSamePlace);
    EXPECT_FALSE(HeroDot(0)) << "Garruk has no gift left";
    EXPECT_TRUE(HeroDot(1));
    EXPECT_TRUE(Dot("shipAdvanced/reddot")) << "Aldric's gifts still wait";

    // Aldric's three gifts, and every dot on the way is out.
    Tap("toggleShop/toggle[1]");
    RunFor(1500);
    EXPECT_EQ(FirstWhole(Milestones()), "6");
    for (int gift = 0; gift < 3; ++gift) ClaimAndPutAway("freeButton", gift);
    for (const DrawnRow& row : Milestones()) EXPECT_FALSE(row.dot) << row.name;
    EXPECT_FALSE(HeroDot(0));
    EXPECT_FALSE(HeroDot(1));
    EXPECT_FALSE(Dot("shipAdvanced/reddot"));
    const auto aldric = Milestones();

    // The window closes; the server gives back every gift taken, and its flag stays out.
    RunFor(3000);
    const json::value before = SaveNow();
    CloseAndStartAgain();
    ReachHome();
    // The server's badge flags come with the sign-in only; once the offers were fetched the
    // client's own count of them lights the dot.
    EXPECT_EQ(Differences(before, SaveNow(), {"redDot"}), "");
    const bool* flag = GameData::Save().redDot.Find("PlayerHeroProgress");
    ASSERT_NE(flag, nullptr) << "the server names its flag";
    EXPECT_FALSE(*flag);
    OpenShop();
    EXPECT_FALSE(Dot("shipAdvanced/reddot"));
    TapShown("shipAdvanced/inactiveButton");
    RunFor(2500);
    const auto again = Milestones();
    ASSERT_EQ(again.size(), garruk.size());
    for (size_t i = 0; i < 3; ++i) EXPECT_EQ(again[i].offer.substr(0, 7), "Claimed") << i;
    Tap("toggleShop/toggle[1]");
    RunFor(1500);
    const auto aldricAgain = Milestones();
    ASSERT_EQ(aldricAgain.size(), aldric.size());
    for (size_t i = 0; i < aldric.size(); ++i) EXPECT_EQ(aldricAgain[i].offer, aldric[i].offer);
}

// A player without the pass sees the steps reached with their claim, and no dot: a tap offers the
// pass, and once it is bought the same step is claimed.
TEST_F(HeroListsJourney, AStepClaimedWithoutThePassOffersItAndIsPaidOnceItIsBought) {
    StartAtHome("fresh");
    // Three areas behind the player: the first step is reached, the second is not.
    for (auto* account : Server().GetState().Accounts())
        if (account->save.contains("lb"))
            account->save["lb"].as_object()["currentAreaStage"] = 3020;
    RestartPastTheIntro();
    ReachHome();
    OpenHeroJourney();
    auto steps = Steps();
    ASSERT_GE(steps.size(), 2U);
    EXPECT_EQ(steps[0].offer, "claim");
    EXPECT_FALSE(steps[0].dot) << "without the pass nothing waits to be claimed";
    EXPECT_EQ(steps[1].offer, "locked");
    EXPECT_FALSE(Dot("heroJourneyReddot"));
    EXPECT_EQ(DrawnText(Driver().FindVisible("panelPurchase/btnBuy")), "$9.99");

    // No: the list stays as it was and nothing is sent.
    (void)TakeSent();
    TapNth("btnClaim", 0);
    WaitShown("s_popupMessage");
    EXPECT_NE(Tree().find("The hero journey rewards come with the journey pass. Buy the pass now?"),
              std::string::npos);
    Tap("noButton0");
    RunFor(1000);
    EXPECT_TRUE(TakeSent().empty());
    EXPECT_EQ(Top(), "s_iap");

    // Yes: the store's sheet, the pass bought, the shop opened again on the journey.
    TapNth("btnClaim", 0);
    WaitShown("s_popupMessage");
    Tap("yesButton0");
    WaitShown("s_popupTestPurchase");
    TapShown("panel/content/btnBuy");
    RunUntil([] { return Top() != "s_popupTestPurchase"; }, 20'000);
    RunFor(1000);
    // What the pass brought, and the VIP level its price raised.
    for (int i = 0; i < 6 && (Top() == "s_popupReward" || Top() == "s_popupVipLevelUp"); ++i) {
        Back();
        RunFor(1000);
    }
    WaitShown("s_iap");
    RunFor(1500);
    steps = Steps();
    EXPECT_EQ(steps[0].offer, "claim");
    EXPECT_TRUE(steps[0].dot) << "the pass is held now";
    EXPECT_TRUE(Dot("heroJourneyReddot"));
    EXPECT_FALSE(Client().Scenes().FindDeep("panelPurchase")->ActiveInHierarchy())
        << "the pass is sold once";
    ClaimAndPutAway("btnClaim", 0);
    EXPECT_EQ(Steps()[0].offer, "claimed");
    EXPECT_FALSE(Dot("heroJourneyReddot"));
}

}  // namespace
}  // namespace Velkar::Testing
