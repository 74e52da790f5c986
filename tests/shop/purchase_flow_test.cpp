// Store purchases against the sandbox: the test sheet bought, declined or cancelled, a server
// that fails while the store holds the payment, a purchase reported again at start, and the
// one-at-a-time rule.

#include <gtest/gtest.h>

#include "app/game.h"
#include "app/platform_services.h"
#include "core/save/user_save_utilities.h"
#include "engine/log/log.h"
#include "net/request/server_manager.h"
#include "platform/services/store.h"
#include "records/core/user.h"
#include "records/shop/shop_save.h"
#include "screens/manager/controller.h"
#include "screens/manager/scene_manager.h"
#include "screens/overlay/toast_message.h"
#include "shop/purchase/iap_manager.h"
#include "shop/purchase/popup_test_purchase.h"
#include "tests/support/flow_fixture.h"

namespace Velkar::Testing {
namespace {

constexpr std::string_view kPouch = "bundle_hg_m";    // 550 HG for $4.99
constexpr std::string_view kHandful = "bundle_hg_s";  // 100 HG for $0.99
// Stands for the device's back key among the sheet's buttons.
constexpr std::string_view kBackKey = "back key";
constexpr std::string_view kConfirmPath = "/api/v{version}/marketplace/game/iap/confirm";

class PurchaseFlow : public FlowFixture {
protected:
    void ReachHome() {
        UseSave("veteran");
        Start();
        ASSERT_TRUE(
            RunUntil([this] { return ScreensUp() && IAPManager::Instance().IsInitialized(); }));
    }

    float Gems() {
        return UserSaveUtilities::GetItemAmount(*ServerManager::Instance().SaveData, "HG");
    }

    Platform::SandboxStore& Store() {
        return dynamic_cast<Platform::SandboxStore&>(*Client().Services().store);
    }

    bool SheetShown() {
        const Controller* top = SceneManager::Instance().Top();
        return top != nullptr && top->SceneName() == PopupTestPurchase::kScene &&
               !SceneManager::Instance().ActiveShield();
    }

    static std::string TopScene() {
        const Controller* top = SceneManager::Instance().Top();
        return top ? top->SceneName() : std::string();
    }

    // Runs until `done`, closing every reward popup on the way; counts the popups closed.
    // Closes every reward popup that opens until `done`, and counts the popups (a popup may take
    // more than one back press while its rewards fly in).
    int RunClosingRewards(const std::function<bool()>& done) {
        int closed = 0;
        const Controller* last = nullptr;
        EXPECT_TRUE(RunUntil([&] {
            SceneManager& scenes = SceneManager::Instance();
            if (TopScene() == "s_popupReward" && !scenes.ActiveShield()) {
                const Controller* popup = scenes.Stack().back().get();
                if (popup != last) ++closed;
                last = popup;
                Back();
            }
            return done();
        }));
        return closed;
    }

    // Starts a purchase and answers the test sheet with the named button.
    Engine::Task<bool> StartBuying(std::string_view product, std::string_view button) {
        auto task = IAPManager::Instance().BuyProductID(std::string(product), {});
        EXPECT_TRUE(RunUntil([this] { return SheetShown(); }));
        RunFor(100);
        if (button == kBackKey) {
            Back();
        } else {
            Tap(button);
        }
        return task;
    }

    // The same, run until the purchase is over.
    Engine::Task<bool> Buy(std::string_view product, std::string_view button) {
        auto task = StartBuying(product, button);
        rewardPopups = RunClosingRewards([&task] { return task.IsDone(); });
        return task;
    }

    int rewardPopups = 0;

    std::string LastToast() {
        auto* toast = ToastMessageController::TryInstance();
        return toast ? toast->Text() : std::string();
    }
};

TEST_F(PurchaseFlow, TheSheetEndsThePurchaseAsThePlayerChose) {
    ReachHome();
    struct Case {
        const char* button;
        bool granted;
        const char* toast;
    };
    const Case cases[] = {{"btnBuy", true, ""},
                          {"btnDecline", false, "The purchase failed. Nothing was charged."},
                          {"btnCancel", false, "The purchase failed. Nothing was charged."},
                          {kBackKey.data(), false, "The purchase failed. Nothing was charged."}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        const float before = Gems();
        auto task = Buy(kPouch, c.button);
        EXPECT_EQ(task.Result(), c.granted);
        EXPECT_EQ(rewardPopups, c.granted ? 1 : 0) << "the grant is shown once";
        EXPECT_FLOAT_EQ(Gems(), before + (c.granted ? 550.f : 0.f));
        if (*c.toast) EXPECT_EQ(LastToast(), c.toast);
        EXPECT_FALSE(IAPManager::Instance().IsPurchaseInProgress());
        EXPECT_TRUE(Store().UnfinishedPurchases().empty());
    }
}

TEST_F(PurchaseFlow, APaymentTheServerDidNotAnswerStaysWithTheStoreUntilGranted) {
    ReachHome();
    const float before = Gems();
    EXPECT_EQ(Control(std::string("fault ") + std::string(kConfirmPath) + " 500"), "ok");
    Engine::CaptureLog log;
    auto task = Buy(kPouch, "btnBuy");
    EXPECT_FALSE(task.Result());
    RunFor(2000);
    EXPECT_FLOAT_EQ(Gems(), before);
    ASSERT_EQ(Store().UnfinishedPurchases().size(), 1u);
    EXPECT_EQ(IAPManager::Instance().WaitingForServer(), 1u);
    // The reported purchase is logged with its transaction, so that support can trace it.
    const std::string transaction = Store().UnfinishedPurchases().front().transactionId;
    EXPECT_TRUE(log.Contains("purchase reported: receipt present, transaction " + transaction +
                             ", product " + std::string(kPouch)));
    EXPECT_TRUE(log.Contains("purchases updated: product " + std::string(kPouch) + " transaction " +
                             transaction));

    // The next start finds the payment at the store and has it granted without a tap.
    Control("clear");
    Restart();
    ASSERT_TRUE(RunUntil([this] {
        return ServerManager::HasInstance() && ServerManager::Instance().SaveData &&
               IAPManager::TryInstance() && IAPManager::Instance().IsInitialized() &&
               Store().UnfinishedPurchases().empty();
    }));
    RunClosingRewards([this, before] { return Gems() == before + 550; });
}

TEST_F(PurchaseFlow, AServerRefusalCompletesTheStorePurchase) {
    ReachHome();
    const float before = Gems();
    Answer(std::string(kConfirmPath), 400,
           R"({"errorMessage":"STRING_IAP_RECEIPT_INVALID","errorCode":4101})");
    auto task = StartBuying(kPouch, "btnBuy");
    // A code without a box of its own shows nothing; the record is fetched again.
    ASSERT_TRUE(RunUntil([&task] { return task.IsDone(); }));
    EXPECT_FALSE(task.Result());
    RunFor(2000);
    EXPECT_FLOAT_EQ(Gems(), before);
    EXPECT_TRUE(Store().UnfinishedPurchases().empty());
    EXPECT_EQ(IAPManager::Instance().WaitingForServer(), 0u);
}

TEST_F(PurchaseFlow, AnOldPaymentGrantedMeanwhileDoesNotEndAnotherPurchase) {
    ReachHome();
    const float before = Gems();
    EXPECT_EQ(Control(std::string("fault ") + std::string(kConfirmPath) + " 500"), "ok");
    EXPECT_FALSE(Buy(kHandful, "btnBuy").Result());
    RunFor(2000);
    Control("clear");

    auto pouch = IAPManager::Instance().BuyProductID(std::string(kPouch), {});
    ASSERT_TRUE(RunUntil([this] { return SheetShown(); }));
    IAPManager::Instance().Init();  // offers the waiting payment to the server again
    EXPECT_EQ(RunClosingRewards([this, before] {
                  return Gems() == before + 100 && TopScene() == PopupTestPurchase::kScene;
              }),
              1);
    EXPECT_FALSE(pouch.IsDone());
    EXPECT_TRUE(IAPManager::Instance().IsPurchaseInProgress());
    Tap("btnCancel");
    ASSERT_TRUE(RunUntil([&pouch] { return pouch.IsDone(); }));
    EXPECT_FALSE(pouch.Result());
    EXPECT_FLOAT_EQ(Gems(), before + 100);
}

TEST_F(PurchaseFlow, ASecondPurchaseWaitsForTheFirst) {
    ReachHome();
    auto first = IAPManager::Instance().BuyProductID(std::string(kPouch), {});
    ASSERT_TRUE(RunUntil([this] { return SheetShown(); }));
    auto second = IAPManager::Instance().BuyProductID(std::string(kHandful), {});
    ASSERT_TRUE(second.IsDone());
    EXPECT_FALSE(second.Result());
    EXPECT_EQ(LastToast(), "A purchase is still being processed. Please wait.");
    RunFor(100);
    Tap("btnBuy");
    RunClosingRewards([&first] { return first.IsDone(); });
    EXPECT_TRUE(first.Result());
}

TEST_F(PurchaseFlow, PricesComeFromTheStoreOnceItKnowsTheProduct) {
    ReachHome();
    const IAPManager& iap = IAPManager::Instance();
    EXPECT_EQ(iap.GetFirstPrice(ShopType::ShinyOre), "$0.99");
    EXPECT_EQ(iap.GetFirstPrice(ShopType::SpecialDaily), "Error");  // no bundle of that tab
    EXPECT_EQ(iap.GetFirstPrice(ShopType::DailyDeal), "Free");      // no store product: the row
    EXPECT_EQ(iap.GetProductMetaDataByBundleId("bundle_daily_free"), nullptr);
    EXPECT_TRUE(IAPManager::CanBuyFromIAP("HG"));
    for (std::string_view id : {"CUR1", "CUR2", "hg", ""})
        EXPECT_FALSE(IAPManager::CanBuyFromIAP(id));
}

TEST_F(PurchaseFlow, FreeAndItemCostBundlesAreGrantedByTheServerAlone) {
    ReachHome();
    const float gems = Gems();
    auto free = IAPManager::GrantWithoutStore("bundle_daily_free", true);
    EXPECT_EQ(RunClosingRewards([&free] { return free.IsDone(); }), 1);
    EXPECT_TRUE(free.Result());
    const User& save = *ServerManager::Instance().SaveData;
    EXPECT_EQ(save.iapData->listBundleDailyDeal, std::vector<std::string>{"bundle_daily_free"});

    // The first scroll bundle brings its bonus; the second costs as much and brings none.
    for (float bonus : {10.f, 0.f}) {
        SCOPED_TRACE(bonus);
        const float scrolls = UserSaveUtilities::GetItemAmount(save, "CUR12");
        const float before = Gems();
        auto bought = IAPManager::GrantWithoutStore("bundle_scrolls", false);
        RunClosingRewards([&bought] { return bought.IsDone(); });
        EXPECT_TRUE(bought.Result());
        const User& now = *ServerManager::Instance().SaveData;
        EXPECT_FLOAT_EQ(UserSaveUtilities::GetItemAmount(now, "CUR12"), scrolls + 10 + bonus);
        EXPECT_FLOAT_EQ(Gems(), before - 270);
    }
    EXPECT_FLOAT_EQ(Gems(), gems - 540);
}

}  // namespace
}  // namespace Velkar::Testing
