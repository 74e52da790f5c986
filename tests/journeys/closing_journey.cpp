// What a tap changed survives the game's end. The player claims, buys and counts, closes the
// game's window with the screen still open, starts again on the same data and server, and
// finds the same save and the same figures on the screens that show them.
#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>

#include "engine/object/signal.h"
#include "engine/scene/node.h"
#include "engine/task/loop.h"
#include "engine/ui/core/rect_transform.h"
#include "engine/ui/core/ui_system.h"
#include "engine/ui/graphics/label.h"
#include "sandbox/core/server.h"
#include "sandbox/core/state.h"
#include "screens/manager/controller.h"
#include "summons/reveal/gacha_cinematic.h"
#include "tests/journeys/veteran_fixture.h"
#include "tests/support/left_column.h"

namespace Velkar::Testing {
namespace {

class ClosingJourney : public VeteranJourney {
protected:
    // The texts drawn under the screen `scene`, one "name: text" line each, skipping what is
    // hidden.
    std::string Drawn(std::string_view scene, std::string_view under = {}) {
        std::string out;
        const Controller* screen = Screens() ? Screens()->Find(std::string(scene)) : nullptr;
        if (screen == nullptr) return "no " + std::string(scene);
        std::function<void(Engine::Node&, bool)> walk = [&](Engine::Node& node, bool inside) {
            if (!node.ActiveSelf()) return;
            inside = inside || under.empty() || node.Name() == under;
            // Countdowns and the floating gains of a level-up move by themselves.
            if (inside && node.Name() != "refreshText" && node.Name() != "txtTime" &&
                node.Name() != "effectText" && node.Name() != "cdText") {
                if (const auto label = node.Get<Engine::Label>(); label && !label->Text().empty())
                    out += std::string(node.Name()) + ": " + label->Text() + "\n";
            }
            for (const auto& child : node.Children()) walk(*child, inside);
        };
        walk(*screen->GetNode(), false);
        return out;
    }
    // The amounts of the top bar and the power beside the portrait.
    std::string TopBar() {
        return Drawn("s_overlay_menu", "currencyViewContainer") +
               Drawn("s_overlay_menu", "powerText");
    }
    void OpenWeeklyQuests() {
        TapShown("questButton");
        WaitShown("s_quest");
        TapWhenTaken("tabWeekly");
        RunFor(1500);
    }
    // While a request is on its way every press is held off, and one already down when a
    // request sets off ends untapped, even a request the screen did not ask for (the home's
    // online-time bubble asks again when its countdown ends, under the quest screen). The
    // player waits until the game takes presses, and taps again when a press was cut short.
    void TapWhenTaken(std::string_view node) {
        const std::string name(node.substr(0, node.find('[')));
        ASSERT_TRUE(RunUntil([&] { return Tree().find(name) != std::string::npos; }))
            << name << " never showed; top " << Top();
        RunFor(300);
        constexpr int kTries = 3;
        for (int attempt = 0; attempt < kTries; ++attempt) {
            ASSERT_TRUE(RunUntil([this] { return !Client().Ui().InputLocked(); }))
                << "presses stay held off";
            bool cut = false;
            const Engine::Connection watch =
                Client().Ui().PointerCancelled().Connect([&cut] { cut = true; });
            Driver().Tap(node);
            if (!cut) return;
        }
        FAIL() << "every press on " << node << " was cut short";
    }
    // The page of the weekly quests, with the pass's strip above it.
    std::string WeeklyPage() {
        return Drawn("s_quest", "weeklyPage") + Drawn("s_quest", "pbMainGameObject");
    }
    // The weekly quest of free offers as its row reads.
    std::string FreeOffers() {
        const std::string page = WeeklyPage();
        const size_t at = page.find("Claim 5 free offers");
        return at == std::string::npos ? page : page.substr(at, page.find("label", at) - at);
    }
    // The merchant ship's free daily deal, claimed by taps from home and back; what was sent
    // before the claim is dropped, so that what is taken next is what the claim sent.
    void ClaimTheFreeDailyDeal() {
        OpenDailyDeals();
        TakeSent();
        ClaimFirstDailyDeal();
        BackHome();
    }
    static std::string Sync(const std::vector<Drive::SentMessage>& sent, std::string_view path) {
        int count = 0;
        for (const auto& message : sent)
            if (message.url.find(path) != std::string::npos) ++count;
        return std::to_string(count);
    }
    // A new player past the intro, at home. `plant` changes the server's save first.
    void StartFresh(const std::function<void(boost::json::object&)>& plant) {
        StartAtHome("fresh");
        if (plant)
            for (auto* account : Server().GetState().Accounts())
                if (account->save.contains("quest")) plant(account->save);
        RestartPastTheIntro();
        ReachHome();
    }
    // On the shop: the smallest gem pack bought with money, up to the store sheet's Buy.
    void BuyTheSmallestGemPack() {
        TapShown("btnDiamondDeal");
        WaitShown("s_popupShopDiamond");
        TapShown("btnBundle[0]");
        WaitShown("s_popupBundleInfo");
        TapShown("btnPurchase");
        WaitShown("s_popupTestPurchase");
        TapShown("btnBuy");
    }
    // Back past the reward popups and the VIP level-up a purchase brings.
    void DismissRewardsAndLevelUp() {
        for (int i = 0; i < 6 && (Top() == "s_popupReward" || Top() == "s_popupVipLevelUp"); ++i) {
            Back();
            RunFor(1000);
        }
    }
    // The shop's VIP header: the level, the points still needed and the bar.
    std::string VipHeader() {
        return Drawn("s_iap", "txtCurrentLevelVip") + Drawn("s_iap", "txtAmountText") +
               Drawn("s_iap", "vipProgressBarUi");
    }
    // From home: the shop's VIP bar, its level, its quest and its claim, then home again.
    std::string VipBar() {
        ScrollLeftColumnTo(Driver(), Client(), "iapShopButton");
        OpenShop();
        const std::string bar = VipHeader() + Drawn("s_iap", "vipQuestView");
        BackHome();
        return bar;
    }
    // From home: the first hero of the Team tab's roster on its level-up screen, as drawn.
    std::string HeroScreen() {
        TapShown("tabFormation");
        TapShown(FirstUnder("heroScroll/content"));
        WaitShown("s_levelup2");
        RunFor(1500);
        return Drawn("s_levelup2");
    }
    // From home: the weekly quests with their stars and chests and the pass's strip, then home.
    std::string WeeklyFromHome() {
        OpenWeeklyQuests();
        const std::string page = WeeklyPage();
        BackHome();
        return page;
    }
    // Eight stages in: the summons and the shop are open, the pass not yet.
    static void EightStagesIn(boost::json::object& save) {
        save["lb"].as_object()["currentAreaStage"] = 1008;
    }
    // Everything a new player's figures are read from, by taps from home.
    std::string FreshFigures() { return TopBar() + WeeklyFromHome() + VipBar(); }
    // The window closes; the save the client held as the game ended is the one the server gives
    // back at the next start, and the figures read the same. `skip` leaves out parts of the save
    // the client reads afresh from the server, such as the collect-heroes counts, which it asks
    // for whenever the event's screen opens.
    void CloseAndExpectTheSame(const std::string& figures,
                               std::initializer_list<std::string_view> skip = {}) {
        RunFor(3000);
        CloseAndExpectTheSave(skip);
        EXPECT_EQ(FreshFigures(), figures);
    }
    // The window closes; the save the client held as the game ended is the one the server gives
    // back at the next start, home again. Returns what left as the window closed.
    std::vector<Drive::SentMessage> CloseAndExpectTheSave(
        std::initializer_list<std::string_view> skip = {}) {
        Driver().Close();
        std::vector<Drive::SentMessage> sent = TakeSent();
        const json::value kept = SaveNow();
        Restart();
        ReachHome();
        const std::string differences = Differences(kept, SaveNow(), skip);
        EXPECT_TRUE(differences.empty()) << differences;
        return sent;
    }
};

// A weekly quest and the chest it opens are claimed; the game's window closes forty seconds
// later with the quest screen still open. After the start the stars, the rows, the chests, the
// pass and the gold are what the player saw.
TEST_F(ClosingJourney, WeeklyClaimsMadeJustBeforeTheWindowClosesAreKept) {
    StartAtHome("veteran");
    OpenWeeklyQuests();
    const std::string weeklyBefore = WeeklyPage();
    ASSERT_NE(weeklyBefore.find("pointText: 25"), std::string::npos) << weeklyBefore;
    TakeSent();
    TapShown("claimButton[0]");  // "Summon 10 heroes", 25 stars more
    RunFor(1500);
    TapShown("rewardButtonPrefab[0]");  // the chest of 30 stars
    WaitShown("s_popupReward");
    Back();
    RunFor(40'000);
    const std::string weekly = WeeklyPage();
    const std::string bar = TopBar();
    ASSERT_NE(weekly.find("pointText: 50"), std::string::npos) << weekly;
    ASSERT_NE(weekly, weeklyBefore);
    // The window closes; the save is the client's once the game has ended.
    EXPECT_EQ(Sync(CloseAndExpectTheSave(), "/quest/sync-weekly-quest"), "1")
        << "sent as the window closed";
    EXPECT_EQ(TopBar(), bar);
    OpenWeeklyQuests();
    EXPECT_EQ(WeeklyPage(), weekly);
}

// One purchase with money raises the VIP points; the VIP bar, its level and the claim of its
// level's quest read the same after the game's window closes and it starts again.
TEST_F(ClosingJourney, TheVipBarReadsTheSameAfterAPurchaseAndARestart) {
    StartAtHome("veteran");
    const auto vipTab = [this] {
        OpenShop();
        return Drawn("s_iap", "panelMerchant");
    };
    const std::string before = vipTab();
    BuyTheSmallestGemPack();
    WaitShown("s_popupReward");
    DismissRewards();
    BackHome();
    const std::string bought = vipTab();
    EXPECT_NE(bought, before) << bought;
    BackHome();
    const std::string bar = TopBar();

    CloseAndStartAgain();
    ReachHome();
    EXPECT_EQ(TopBar(), bar);
    EXPECT_EQ(vipTab(), bought);
}

// The first-purchase gift's VIP points carry the player past a VIP level: the VIP bar reads the
// level they reach, and after the game's window closes and it starts again the server agrees:
// the bar reads the same and that level's quest is claimed.
TEST_F(ClosingJourney, VipPointsFromTheFirstPurchaseGiftRaiseTheLevelForGood) {
    StartAtHome("veteran");
    // 50 points short of VIP 7 (4900 points), on the server and so on the client.
    for (auto* account : Server().GetState().Accounts())
        for (auto& item : account->save["inventory"].as_object()["items"].as_array())
            if (item.as_object()["itemId"] == "CUR11") item.as_object()["number"] = 4850;
    Restart();
    ReachHome();
    TapShown("firstPurchaseButton");
    TapShown("okButton");
    // The gift, then the new VIP level.
    ASSERT_TRUE(RunUntil([this] { return Shown("s_popupReward") || Shown("s_popupVipLevelUp"); }));
    DismissRewardsAndLevelUp();
    BackHome();
    OpenShop();
    const std::string header = VipHeader();
    EXPECT_EQ(header,
              "txtCurrentLevelVip: 7\n"
              "txtAmountText: <color=#00FAFF>1450</color> more VIP points to VIP 8\n"
              "progressText: 4950/6400\n");
    BackHome();

    CloseAndStartAgain();
    ReachHome();
    OpenShop();
    EXPECT_EQ(VipHeader(), header);
    // The tab opens on the player's level: its quest, "Reach VIP 7", is claimed.
    EXPECT_NE(Drawn("s_iap", "vipQuestView").find("titleText: Reach VIP 7"), std::string::npos)
        << Drawn("s_iap", "vipQuestView");
    TapShown("vipQuestView/Box/shopButton/mainButton[0]");
    WaitShown("s_popupReward");
}

// A free offer claimed counts toward the daily and the weekly quest of free offers at once, the
// free daily deal and the merchant ship's free weekly crate alike; the count is the server's too
// after the game's window closes, though no quest was claimed.
TEST_F(ClosingJourney, FreeOffersCountTowardTheWeeklyQuestAndTheCountIsKept) {
    StartAtHome("veteran");
    OpenWeeklyQuests();
    EXPECT_EQ(FreeOffers(), "Claim 5 free offers\nprogressText: 0/5\n");
    BackHome();
    ClaimTheFreeDailyDeal();
    OpenWeeklyQuests();
    EXPECT_EQ(FreeOffers(), "Claim 5 free offers\nprogressText: 1/5\n");
    BackHome();
    TapShown("iapShopButton");
    WaitShown("s_iap");
    TapShown("shipMerchant");
    RunFor(1500);
    TapShown("tabWeeklyDeal/toggle");
    RunFor(1500);
    TapShown("bundleView/btnBundle[0]");  // the free weekly crate
    WaitShown("s_popupReward");
    DismissRewards();
    BackHome();
    OpenWeeklyQuests();
    EXPECT_EQ(FreeOffers(), "Claim 5 free offers\nprogressText: 2/5\n");

    CloseAndStartAgain();
    ReachHome();
    OpenWeeklyQuests();
    EXPECT_EQ(FreeOffers(), "Claim 5 free offers\nprogressText: 2/5\n");
}

// Levels bought on the hero screen wait to be sent in a batch; the game's window closes with the
// screen open, and after the start the hero screen shows the levels the player saw.
TEST_F(ClosingJourney, LevelsNotYetSentWhenTheWindowClosesAreKept) {
    StartAtHome("veteran");
    const std::string before = HeroScreen();
    for (int tap = 0; tap < 3; ++tap) {
        TapShown("btnLevelUp");
        RunFor(300);
    }
    RunFor(1500);
    const std::string shown = Drawn("s_levelup2");
    ASSERT_NE(shown, before);

    CloseAndStartAgain();
    ReachHome();
    EXPECT_EQ(HeroScreen(), shown);
}

// A phone sends the game to the background and later ends it there without a word: the claims
// left as the game went away, so the start after it shows them.
TEST_F(ClosingJourney, ClaimsLeaveWhenTheGameGoesToTheBackground) {
    StartAtHome("veteran");
    OpenWeeklyQuests();
    TakeSent();
    TapShown("claimButton[0]");
    RunFor(1500);
    const std::string weekly = WeeklyPage();
    Client().Loop().SetPaused(true);
    RunFor(2000);
    EXPECT_EQ(Sync(TakeSent(), "/quest/sync-weekly-quest"), "1");
    Restart();  // ended in the background: nothing more is sent
    ReachHome();
    OpenWeeklyQuests();
    EXPECT_EQ(WeeklyPage(), weekly);
}

// One summon and ten, seen through their reveals by taps; the game's window closes and it
// starts again. The hall's scrolls and chest, the top bar, the roster and the collect-heroes
// count read what the player saw, and the server's save is the client's. The collect-heroes
// count is the server's: the client reads it afresh each time the event's screen opens.
TEST_F(ClosingJourney, SummonedHeroesAndWhatTheyCostAreKept) {
    StartAtHome("veteran");
    const auto hall = [this] {
        TapShown("tabBase");
        TapShown("btnGacha");
        WaitShown("s_gacha");
        RunFor(1500);
        return Drawn("s_gacha");
    };
    const auto roster = [this] {
        TapShown("tabFormation");
        WaitShown("s_formation");
        RunFor(1500);
        return Drawn("s_formation", "panelCompanion");
    };
    const auto collected = [this] {
        OpenEventBanner("tabAdventure", EventsScene::kAdventure, EventId::CollectHeroes);
        WaitShown("s_collectHeroesMain");
        RunFor(1500);
        return Drawn("s_collectHeroesMain", "item");
    };
    const std::string collectedBefore = collected();
    BackHome();
    const std::string rosterBefore = roster();
    BackHome();
    const std::string hallBefore = hall();
    // A summon seen through by taps: each new hero's view is tapped away, the cards are
    // turned, and Confirm or the back key leads back to the hall. While a card lies face down
    // the back key keeps the player on the reveal.
    const auto summon = [this](std::string_view button, bool byBackKey) {
        TapShown(button);
        ASSERT_TRUE(RunUntil([] { return Top() == GachaCinamatic::kScene; })) << Where();
        GachaCinamatic& reveal = *GachaCinamatic::Instance();
        RunFor(GachaCinamatic::kBoxDropMs + 200);
        Back();
        RunFor(300);
        ASSERT_EQ(Top(), GachaCinamatic::kScene) << "a card still lies face down";
        for (int step = 0; step < 40 && !reveal.CanConfirm(); ++step) {
            if (reveal.HeroViewShown()) {
                // The player taps where it says "Continue"; the view's full-screen tap takes it.
                RunFor(2500);
                const glm::vec2 point = Client().Ui().ScreenPointOf(
                    *reveal.GetNode()->FindDeep("txtTapToContinue")->Get<Engine::RectTransform>());
                Client().PointerDown(point);
                RunFor(20);
                Client().PointerUp(point);
            } else if (reveal.Cards().size() == 1) {
                Tap("cardSummon1");
            } else {
                Tap("btnOpenAll");
            }
            RunFor(1000);
        }
        if (byBackKey) {
            ASSERT_TRUE(reveal.CanConfirm()) << Where();
            Back();
        } else {
            TapShown("btnConfirm");
        }
        ASSERT_TRUE(RunUntil([] { return Top() != GachaCinamatic::kScene; })) << Where();
        RunFor(2500);  // the hall takes taps again a while after the reveal
        // The summon's extra items, if any, follow in the reward popup.
        while (Top() == "s_popupReward") {
            Back();
            RunFor(500);
        }
        ASSERT_EQ(Top(), "s_gacha") << Where();
    };
    summon("btnSummon1", true);
    summon("btnSummon10", false);
    RunFor(1500);
    const std::string hallAfter = Drawn("s_gacha");
    EXPECT_NE(hallAfter, hallBefore);
    BackHome();
    const std::string bar = TopBar();
    const std::string rosterAfter = roster();
    EXPECT_NE(rosterAfter, rosterBefore);
    BackHome();
    const std::string collectedAfter = collected();
    EXPECT_NE(collectedAfter, collectedBefore) << "a hero of a kind not owned before";
    BackHome();
    RunFor(3000);

    CloseAndExpectTheSave();
    EXPECT_EQ(TopBar(), bar);
    EXPECT_EQ(roster(), rosterAfter);
    BackHome();
    EXPECT_EQ(hall(), hallAfter);
    BackHome();
    EXPECT_EQ(collected(), collectedAfter);
}

// A free offer claimed counts toward the weekly quest of free offers; the player logs out by
// taps at once, before the count was sent, and signs in again on this device: the quest shows
// the count, which left before the session went.
TEST_F(ClosingJourney, ACountNotYetSentLeavesBeforeALogOut) {
    StartAtHome("veteran");
    OpenWeeklyQuests();
    EXPECT_EQ(FreeOffers(), "Claim 5 free offers\nprogressText: 0/5\n");
    BackHome();
    ClaimTheFreeDailyDeal();
    ASSERT_EQ(Sync(TakeSent(), "/quest/sync-weekly-quest"), "0") << "the count waits to be sent";

    TapShown("avatarButton");
    WaitShown("s_profile");
    TapShown("settingButton");
    WaitShown("s_setting");
    TapShown("switchAccountButton");
    RunFor(500);
    TapShown("yesButton0");
    ASSERT_TRUE(RunUntil([this] { return Tree().find("btnContinueDevice") != std::string::npos; }))
        << Where();
    EXPECT_EQ(Sync(TakeSent(), "/quest/sync-weekly-quest"), "1") << "sent as the player left";
    Tap("btnContinueDevice");
    ReachHome();
    OpenWeeklyQuests();
    EXPECT_EQ(FreeOffers(), "Claim 5 free offers\nprogressText: 1/5\n");
}

// Maintenance begins while a count waits to be sent. The player taps the mailbox, reads the
// maintenance notice and retries: the game starts again and the count, refused as well, leaves
// no second notice behind over the new session.
TEST_F(ClosingJourney, AMaintenanceRestartShowsItsNoticeOnceThoughACountWaitsToBeSent) {
    StartAtHome("veteran");
    ClaimTheFreeDailyDeal();
    ASSERT_EQ(Sync(TakeSent(), "/quest/sync-weekly-quest"), "0") << "the count waits to be sent";
    // The next purchase meets the maintenance, and so does the count.
    Control("fault /api/v{version}/marketplace/game/iap/confirm 503");
    Control("fault /api/v{version}/marketplace/game/quest/sync-weekly-quest 503");
    TapShown("iapShopButton");
    WaitShown("s_iap");
    BuyTheSmallestGemPack();
    ASSERT_TRUE(RunUntil([this] { return Tree().find("retryBtn") != std::string::npos; }))
        << Where();
    Tap("retryBtn");
    // The game signs in again, and the purchase the server did not take is granted now.
    ASSERT_TRUE(RunUntil([] { return Top() == "s_popupReward"; }, 60'000)) << Where();
    DismissRewards();
    RunFor(5000);
    EXPECT_EQ(Sync(TakeSent(), "/quest/sync-weekly-quest"), "1") << "tried before the restart";
    EXPECT_EQ(Tree().find("retryBtn"), std::string::npos) << "a second maintenance notice";
}

// A new player's first week: two weekly quests done and claimed, then the chest of 30 stars,
// and the window closes with the quest screen still open. After the start the stars, the rows
// and the chests are the ones the player saw, and so are the server's save and the top bar.
TEST_F(ClosingJourney, ANewPlayersWeeklyClaimsMadeAsTheWindowClosesAreKept) {
    StartFresh([](boost::json::object& save) {
        // Twenty idle loots collected and seven fast rewards used this week.
        for (auto& entry :
             save["quest"].as_object()["weeklyQuest"].as_object()["progress"].as_array()) {
            auto& quest = entry.as_object();
            if (quest["questConfigId"] == "W01") quest["acquireNumber"] = 20;
            if (quest["questConfigId"] == "W06") quest["acquireNumber"] = 7;
        }
    });
    OpenWeeklyQuests();
    ASSERT_NE(WeeklyPage().find("pointText: 0"), std::string::npos) << WeeklyPage();
    TakeSent();
    TapWhenTaken("claimButton[0]");
    RunFor(1500);
    TapWhenTaken("claimButton[0]");
    RunFor(1500);
    const std::string claimed = WeeklyPage();
    ASSERT_NE(claimed.find("pointText: 50"), std::string::npos) << claimed;
    TapWhenTaken("rewardButtonPrefab[0]");  // the chest of 30 stars
    WaitShown("s_popupReward");
    Back();
    RunFor(1500);
    const std::string weekly = WeeklyPage();
    const std::string bar = TopBar();
    ASSERT_NE(weekly, claimed) << "the chest reads claimed";
    // The 5000 gold of a new player and the chest's 100000.
    ASSERT_NE(bar.find("amountTxt: 105K\n"), std::string::npos) << bar;

    EXPECT_EQ(Sync(CloseAndExpectTheSave(), "/quest/sync-weekly-quest"), "1")
        << "sent as the window closed";
    EXPECT_EQ(TopBar(), bar);
    EXPECT_EQ(WeeklyFromHome(), weekly);
}

// A new player's first purchase, the shop's cheapest gem pack at 0.99: 99 VIP points of the
// 100 of VIP 1. The VIP bar reads so before the window closes and after the next start.
TEST_F(ClosingJourney, ANewPlayersFirstPurchaseReadsTheSameAfterTheWindowCloses) {
    StartFresh(EightStagesIn);
    ScrollLeftColumnTo(Driver(), Client(), "iapShopButton");
    TapShown("iapShopButton");
    WaitShown("s_iap");
    BuyTheSmallestGemPack();
    WaitShown("s_popupReward");
    DismissRewardsAndLevelUp();
    BackHome();
    const std::string figures = FreshFigures();
    EXPECT_NE(figures.find("txtCurrentLevelVip: 0\n"
                           "txtAmountText: <color=#00FAFF>1</color> more VIP points to VIP 1\n"
                           "progressText: 99/100\n"),
              std::string::npos)
        << figures;
    CloseAndExpectTheSame(figures);
}

// A new player's first purchase (99 VIP points) and then the first-purchase gift (100 more):
// 199 points, past the 100 of VIP 1 and short of the 400 of VIP 2. The profile reads VIP 1 at
// once, before any screen that works the level out from the points has been opened, and the
// save the client holds as the window closes is the one the server gives back.
TEST_F(ClosingJourney, ANewPlayersFirstPurchaseGiftRaisesTheLevelTheProfileShows) {
    StartFresh(EightStagesIn);
    ScrollLeftColumnTo(Driver(), Client(), "iapShopButton");
    TapShown("iapShopButton");
    WaitShown("s_iap");
    BuyTheSmallestGemPack();
    WaitShown("s_popupReward");
    DismissRewardsAndLevelUp();
    BackHome();
    ScrollLeftColumnTo(Driver(), Client(), "firstPurchaseButton");
    TapShown("firstPurchaseButton");
    WaitShown("s_firstPurchaseGift");
    TapShown("okButton");
    ASSERT_TRUE(RunUntil([this] { return Shown("s_popupReward") || Shown("s_popupVipLevelUp"); }));
    DismissRewardsAndLevelUp();
    BackHome();
    const auto profileVip = [this] {
        TapShown("avatarButton");
        WaitShown("s_profile");
        const std::string vip = Drawn("s_profile", "vipText");
        BackHome();
        return vip;
    };
    EXPECT_EQ(profileVip(), "vipText: VIP 1\n");
    CloseAndExpectTheSave();
    EXPECT_EQ(profileVip(), "vipText: VIP 1\n");
    ScrollLeftColumnTo(Driver(), Client(), "iapShopButton");
    OpenShop();
    EXPECT_EQ(VipHeader(),
              "txtCurrentLevelVip: 1\n"
              "txtAmountText: <color=#00FAFF>201</color> more VIP points to VIP 2\n"
              "progressText: 199/400\n");
}

// A new player summons once and levels the hero up; the quests count both. After the window
// closes and the game starts again, the quests, the VIP bar, the top bar and the hero's screen
// read what the player saw.
TEST_F(ClosingJourney, ANewPlayersSummonAndLevelUpAreKept) {
    StartFresh(EightStagesIn);
    const std::string before = FreshFigures();
    TapShown("tabBase");
    TapShown("btnGacha");
    WaitShown("s_gacha");
    RunFor(1500);
    TapShown("btnSummon1");
    SeeTheSummonThrough();
    BackHome();
    const std::string heroBefore = HeroScreen();
    TapShown("btnLevelUp");
    RunFor(1500);
    const std::string hero = Drawn("s_levelup2");
    ASSERT_NE(hero, heroBefore);
    BackHome();
    const std::string figures = FreshFigures();
    ASSERT_NE(figures, before);
    CloseAndExpectTheSame(figures, {"collectHeroes"});
    EXPECT_EQ(HeroScreen(), hero);
}

// Research levels bought in the guild skills raise the heroes they serve: the power beside the
// portrait says so once the player is home, and reads the same after the game's window closes and
// it starts again.
TEST_F(ClosingJourney, GuildResearchShowsInThePowerTheTopBarKeeps) {
    StartAtHome("veteran");
    const std::string before = TopBar();
    OpenGuildGround();
    TapShown("buildingSkill/mainButton");
    WaitShown("s_guildSkill");
    TapShown("skillButton[0]");  // the close heroes' attack
    RunFor(800);
    for (int level = 0; level < 5; ++level) TapShown("levelUpButton");
    Back();  // the detail view
    RunFor(800);
    Back();  // the screen, which sends the levels first
    WaitShown("s_guildGround");
    BackHome();
    const std::string raised = TopBar();
    EXPECT_NE(raised, before);

    CloseAndStartAgain();
    ReachHome();
    EXPECT_EQ(TopBar(), raised);
}

}  // namespace
}  // namespace Velkar::Testing
