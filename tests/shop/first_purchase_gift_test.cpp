// The first-purchase gift: the victories that arm the invitation and its speech line, whether a
// player counts as having paid, and the claim by taps against the sandbox.

#include <gtest/gtest.h>

#include "core/state/game_data.h"
#include "net/request/server_manager.h"
#include "records/core/config_all.h"
#include "records/core/save_records.h"
#include "records/core/user.h"
#include "records/guild/guild_save.h"
#include "records/shop/bundle_config.h"
#include "records/shop/shop_save.h"
#include "records/shop/vip_config.h"
#include "screens/manager/controller.h"
#include "screens/manager/scene_manager.h"
#include "shop/features/first_purchase_gift.h"
#include "tests/shop/shop_fixture.h"

namespace Velkar::Testing {
namespace {

using Gift = FirstPurchaseGiftLocalData;

// Local() reaches the one shared gift record, so whatever one call arms is still there for the
// next; a test that needs a clean answer sets the flag back itself.
class FirstPurchaseGift : public ShopFixture {
protected:
    static Gift& Local() { return Gift::Instance(); }
};

// A stage id is the area times 1000 plus the stage, so 5115 reads "5-115". The stage number alone
// does not decide: 3015 arms and 2015 does not, 2030 arms and 1030 does not.
TEST_F(FirstPurchaseGift, StageAndFloorWinsArmOnlyAtTheirMilestones) {
    ReachHome();
    struct Case {
        int id;
        bool arms;
        const char* params;
    };
    for (const Case& c : {Case{2015, false, ""}, Case{1030, false, ""}, Case{2030, true, "2-30"},
                          Case{3015, true, "3-15"}, Case{3060, true, "3-60"},
                          Case{5115, true, "5-115"}, Case{4020, false, ""}}) {
        SCOPED_TRACE(c.id);
        // Without this reset, the flag raised by 2030 would still stand when 4020 is checked and
        // would fail a case that must not arm.
        Local().ShowInNext = false;
        EXPECT_EQ(Local().CheckShowAfterWinCampagin(c.id), c.arms);
        EXPECT_EQ(Local().ShowInNext, c.arms);
        if (c.arms) {
            EXPECT_EQ(Local().CurrentLocalKey(), Gift::LOCAL_KEY_STAGE);
            EXPECT_EQ(Local().CurrentLocalParams(), c.params);
        }
    }
    // Floor 100 has to stay last, because the key and the text checked after the loop belong to
    // the latest victory that armed.
    for (const auto& [floor, arms] :
         {std::pair{10, false}, std::pair{25, false}, std::pair{20, true}, std::pair{30, true},
          std::pair{100, true}}) {
        SCOPED_TRACE(floor);
        EXPECT_EQ(Local().CheckShowAfterWinTower(floor), arms);
    }
    // The floor key has replaced the stage key that 5115 left behind.
    EXPECT_EQ(Local().CurrentLocalKey(), Gift::LOCAL_KEY_FLOOR);
    // The argument picks the line: false gives the invitation with the floor filled in, true gives
    // the thanks, which carry no number.
    EXPECT_EQ(Local().NextLocalText(false),
              "Floor 100 of the tower, what a climb! A first purchase brings my gift along.");
    EXPECT_EQ(Local().NextLocalText(true),
              "Thank you for your support, hero! Here is the gift I promised.");
}

// Only the third win itself arms. The fourth is counted but returns false, so the rule is "exactly
// three", not "three or more".
TEST_F(FirstPurchaseGift, TheThirdArenaWinOfADayArmsAndTheCountStartsAgainNextDay) {
    ReachHome();
    EXPECT_FALSE(Local().CheckShowAfterWinPvp());
    EXPECT_FALSE(Local().CheckShowAfterWinPvp());
    EXPECT_TRUE(Local().CheckShowAfterWinPvp());
    EXPECT_EQ(Local().CurrentLocalKey(), Gift::LOCAL_KEY_RANK);
    EXPECT_FALSE(Local().CheckShowAfterWinPvp());
    EXPECT_EQ(Local().AmountWinPvp(), 4);
    // A new day: the stored start of the next count lies behind.
    Local().SetLong(Gift::KEY_ARENA, GameData::ServerUnixMsNow() - 1);
    // Running OnStart again with the stored time one millisecond in the past starts the count
    // over, so the next win makes it 1 and not 5.
    Local().OnStart();
    EXPECT_FALSE(Local().CheckShowAfterWinPvp());
    EXPECT_EQ(Local().AmountWinPvp(), 1);
}

// currentTicket counts tickets used, not tickets left: with an allowance of 3, a value of 2 leaves
// one and a value of 3 leaves none.
TEST_F(FirstPurchaseGift, AGuildBossFightArmsOnlyWithNoTicketLeftAndOnceADay) {
    ReachHome();
    if (!Save().dungeon) Save().dungeon = Engine::MakeRef<DungeonData>();
    // The allowance belongs to the player's VIP level, so it is read from the configuration and
    // not written here as a number.
    const auto* vip = GameData::Config().VipConfigRef.Find(Save().progress->currentLevelVip);
    ASSERT_TRUE(vip && *vip);
    const int tickets = (*vip)->dungeonTicket;
    // With an allowance of zero, the "one ticket is left" step below would store -1 and test
    // nothing meaningful.
    ASSERT_GT(tickets, 0);
    Save().dungeon->currentTicket = tickets - 1;
    EXPECT_FALSE(Local().CheckShowAfterWinDungeon()) << "one ticket is left";
    EXPECT_FALSE(Local().ShowInNext);
    Save().dungeon->currentTicket = tickets;
    EXPECT_TRUE(Local().CheckShowAfterWinDungeon());
    EXPECT_TRUE(Local().ShowInNext);
    EXPECT_EQ(Local().CurrentLocalKey(), Gift::LOCAL_KEY_BOSS);
    EXPECT_FALSE(Local().CheckShowAfterWinDungeon()) << "once a day";
    // A new day: the stored start of the next prompt lies behind.
    Local().SetLong(Gift::KEY_SHADOW, GameData::ServerUnixMsNow() - 1);
    Local().OnStart();
    // The tickets are still used up from before, so the passing of the day is the one thing that
    // lets the prompt arm again.
    EXPECT_TRUE(Local().CheckShowAfterWinDungeon());
}

// Stage 2030 and floor 20 both arm in the milestone test, so the claimed mark is what holds them
// back here. An arena win is not even counted.
TEST_F(FirstPurchaseGift, NothingArmsOnceTheGiftWasClaimed) {
    ReachHome();
    Save().progress->claimFirstPurchaseNumber = 1;
    EXPECT_FALSE(Local().CheckShowAfterWinCampagin(2030));
    EXPECT_FALSE(Local().CheckShowAfterWinTower(20));
    EXPECT_FALSE(Local().CheckShowAfterWinPvp());
    EXPECT_EQ(Local().AmountWinPvp(), 0);
}

TEST_F(FirstPurchaseGift, OlderRecordsCountPaidBundlesButNotFreeOnes) {
    ReachHome();
    const ConfigAll& config = GameData::Config();
    // A record built by hand keeps the account's own purchases out of the answer.
    User save;
    save.iapData = Engine::MakeRef<IAPData>();
    EXPECT_FALSE(Gift::IsBought(save, config));
    save.iapData->listBundleDailyDeal = {"bundle_daily_free"};  // priced "Free"
    EXPECT_FALSE(Gift::IsBought(save, config));
    save.iapData->listBundleHiddenGem = {"gems_pack_s"};
    EXPECT_TRUE(Gift::IsBought(save, config));
    save.iapData->hasBoughtRealMoney = false;  // the flag decides when it is there
    EXPECT_FALSE(Gift::IsBought(save, config));
    // hasBoughtRealMoney has three states: true, false and not set. Once it is unset the lists
    // count again, and with the hidden gems cleared only the trigger-offer history can give the
    // true below.
    save.iapData->hasBoughtRealMoney.reset();
    save.iapData->listBundleHiddenGem.clear();
    save.iapData->historyBuyTriggerOffer.Set("offer_welcome", 1);
    EXPECT_TRUE(Gift::IsBought(save, config));
}

TEST_F(FirstPurchaseGift, APayingPlayerClaimsTheGiftOnceByTaps) {
    ReachHome();
    Local().CheckShowAfterWinTower(20);
    Wait("s_idle_menu");
    (void)SceneManager::Instance().AsyncView(std::string(FirstPurchaseGiftScene::kScene), true);
    ASSERT_TRUE(RunUntil([] { return TopScene() == FirstPurchaseGiftScene::kScene; }));
    RunFor(300);
    Expect("okText", "Claim");
    Tap("okButton");
    ASSERT_TRUE(RunUntil([] { return TopScene() == "s_popupReward"; }));
    EXPECT_EQ(Save().progress->claimFirstPurchaseNumber, 1);
    RunFor(1500);
    // The condition acts as well as checks: each time it runs it goes back while the reward popup
    // is on top and no shield is up, and it ends once both the popup and the gift screen have
    // gone.
    ASSERT_TRUE(RunUntil([this] {
        if (TopScene() == "s_popupReward" && !SceneManager::Instance().ActiveShield()) Back();
        return TopScene() != "s_popupReward" && TopScene() != FirstPurchaseGiftScene::kScene;
    }));
    // A second claim is refused by the server and changes nothing.
    (void)SceneManager::Instance().AsyncView(std::string(FirstPurchaseGiftScene::kScene), true);
    ASSERT_TRUE(RunUntil([] { return TopScene() == FirstPurchaseGiftScene::kScene; }));
    RunFor(300);
    Tap("okButton");
    // The wait leaves time for the server's answer, so a reward popup that came late would still
    // be caught.
    RunFor(1500);
    EXPECT_NE(TopScene(), "s_popupReward");
}

TEST_F(FirstPurchaseGift, ANewPlayerIsSentToTheShop) {
    ReachHome("fresh");
    (void)SceneManager::Instance().AsyncView(std::string(FirstPurchaseGiftScene::kScene), true);
    ASSERT_TRUE(RunUntil([] { return TopScene() == FirstPurchaseGiftScene::kScene; }));
    RunFor(300);
    Expect("okText", "Go");
    // The intro tutorial covers the screen of a new player; the button's action is the same.
    auto* gift = dynamic_cast<FirstPurchaseGiftScene*>(SceneManager::Instance().Top());
    ASSERT_NE(gift, nullptr);
    EXPECT_FALSE(gift->IsBoughtShown());
    (void)gift->OnClickOk();
    // The shop is looked for by name and not expected on top, since the tutorial may lie over it.
    ASSERT_TRUE(RunUntil([] { return SceneManager::Instance().Find("s_iap") != nullptr; }));
}

}  // namespace
}  // namespace Velkar::Testing
