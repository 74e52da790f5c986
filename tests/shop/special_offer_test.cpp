// The special offer popup against the sandbox: the slots of a choice filled in the item picker
// and stored on the server, then the offer bought at the test store; an ended offer refused.

#include <gtest/gtest.h>

#include "core/save/user_save_utilities.h"
#include "core/state/game_data.h"
#include "net/request/server_manager.h"
#include "platform/services/store.h"
#include "records/core/user.h"
#include "records/shop/shop_save.h"
#include "screens/manager/controller.h"
#include "screens/manager/scene_manager.h"
#include "shop/offers/special_offer_scene.h"
#include "shop/purchase/iap_manager.h"
#include "shop/purchase/popup_test_purchase.h"
#include "tests/support/game_fixture.h"
#include "widgets/select/select_slots_scene.h"

namespace Velkar::Testing {
namespace {

class SpecialOffer : public GameFixture {
protected:
    void Open(std::string id) {
        UseSave("veteran");
        Start();
        ASSERT_TRUE(RunUntil([] {
            auto* manager = SceneManager::TryInstance();
            return manager != nullptr && manager->Find("s_overlay_menu") != nullptr &&
                   !manager->ActiveShield() && IAPManager::Instance().IsInitialized();
        }));
        Wait("s_idle_menu");
        ASSERT_TRUE(
            RunUntil([this] { return Tree().find("mainCanvasGroup") == std::string::npos; }));
        auto data = std::make_shared<SpecialOfferScene::SpecialOfferData>();
        data->triggerOfferId = std::move(id);
        (void)SceneManager::Instance().AsyncView(std::string(SpecialOfferScene::kScene), true,
                                                 data);
        ASSERT_TRUE(RunUntil([] { return Top() == SpecialOfferScene::kScene && !Shield(); }));
        RunFor(300);
    }

    static std::string Top() {
        const Controller* top = SceneManager::Instance().Top();
        return top ? top->SceneName() : std::string();
    }
    static bool Shield() { return SceneManager::Instance().ActiveShield(); }
    SpecialOfferScene& Popup() {
        return *dynamic_cast<SpecialOfferScene*>(
            SceneManager::Instance().Find(SpecialOfferScene::kScene));
    }
    TriggerOfferData& Record() {
        for (const auto& offer : *GameData::Save().iapData->listTriggerOffer)
            if (offer->id == "offer_choice") return *offer;
        throw std::logic_error("no offer_choice");
    }
};

TEST_F(SpecialOffer, ChoicesAreStoredThenTheOfferIsBought) {
    Open("offer_choice");
    SpecialOfferScene& popup = Popup();
    EXPECT_EQ(popup.AmountSelect(), 2);
    EXPECT_EQ(popup.AmountReward(), 2);
    EXPECT_TRUE(popup.SelectShown());
    EXPECT_FALSE(popup.BuyShown()) << "a purchase always follows a complete choice";

    Tap("selectButton");
    ASSERT_TRUE(RunUntil([] { return Top() == SelectItemScene::kScene && !Shield(); }));
    auto* picker = dynamic_cast<SelectItemScene*>(SceneManager::Instance().Top());
    picker->OnTapPlus(0, true);
    picker->OnTabItem(1);  // 1500 power essence
    picker->OnTapPlus(1, true);
    picker->OnTabItem(0);  // 3 scrolls
    ASSERT_TRUE(picker->CanConfirm());
    TakeSent();
    picker->OnTapConfirm();
    ASSERT_TRUE(RunUntil([] { return Top() == SpecialOfferScene::kScene && !Shield(); }));
    RunFor(300);
    EXPECT_EQ(popup.Choices().at("SELECT_GEAR-1"), 1);
    EXPECT_EQ(popup.Choices().at("SELECT_SCROLL-1"), 0);
    EXPECT_TRUE(popup.BuyShown());
    EXPECT_EQ(Record().selectedItems.Get("SELECT_GEAR-1", -1), 1);
    int updates = 0;
    for (const auto& sent : TakeSent())
        updates += sent.url.find("/trigger-offer/update-selected-item") != std::string::npos;
    EXPECT_EQ(updates, 1);

    const float gems = UserSaveUtilities::GetItemAmount(GameData::Save(), "HG");
    Tap("buyButton");
    ASSERT_TRUE(RunUntil([] { return Top() == PopupTestPurchase::kScene && !Shield(); }));
    RunFor(100);
    Tap("btnBuy");
    ASSERT_TRUE(RunUntil([this] {
        if (Top() == "s_popupReward" && !Shield()) Back();
        return !IAPManager::Instance().IsPurchaseInProgress() && Top() != "s_popupReward" &&
               Top() != SpecialOfferScene::kScene && !Shield();
    }));
    EXPECT_FLOAT_EQ(UserSaveUtilities::GetItemAmount(GameData::Save(), "HG"), gems + 300);
    EXPECT_FLOAT_EQ(UserSaveUtilities::GetItemAmount(GameData::Save(), "SELECT_GEAR"), 0)
        << "the server grants the chosen options, not the slots";
}

TEST_F(SpecialOffer, AnOfferBoughtOutIsRefusedAndTheScreenCloses) {
    Open("offer_choice");
    Record().timePurchased = 1;
    Record().selectedItems.Set("SELECT_GEAR-1", 0);
    Record().selectedItems.Set("SELECT_SCROLL-1", 0);
    auto data = std::make_shared<SpecialOfferScene::SpecialOfferData>();
    data->triggerOfferId = "offer_choice";
    Popup().OnActive(data);
    ASSERT_TRUE(Popup().BuyShown());
    Tap("buyButton");
    ASSERT_TRUE(RunUntil([] { return Top() == "s_popupMessage" && !Shield(); }));
    EXPECT_FALSE(IAPManager::Instance().IsPurchaseInProgress());
}

}  // namespace
}  // namespace Velkar::Testing
