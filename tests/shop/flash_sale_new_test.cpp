// The second form of the flash-sale popup: it reads the booster sales of the older save list,
// empties the "new sale" marks, shows the bundle picture for every booster sale, counts down only
// a sale of a flash-sale template, runs the picker for each empty slot and sends only a complete
// answer. Nothing in the game opens it, so the test opens it as the gallery does.

#include <gtest/gtest.h>

#include <fmt/format.h>

#include "core/state/game_data.h"
#include "records/core/user.h"
#include "records/shop/shop_save.h"
#include "screens/manager/scene_manager.h"
#include "shop/offers/flash_sale_manager.h"
#include "shop/offers/flash_sale_new_scene.h"
#include "tests/shop/shop_fixture.h"
#include "widgets/select/select_slots_scene.h"

namespace Velkar::Testing {
namespace {

constexpr std::string_view kUpdate = "/flash-sale/update-selected-item";

class FlashSaleNew : public ShopFixture {
protected:
    static Ref<TriggerOfferData> Sale(const std::string& id) {
        auto sale = Engine::MakeRef<TriggerOfferData>();
        sale->id = id;
        sale->limitPurchased = 1;
        sale->endTime = GameData::ServerUnixMsNow() + 3 * 3600 * 1000;
        return sale;
    }

    // The three sample sales live, each with a record in the older list; the large one keeps a
    // pick past the end of its scroll slot's two options.
    FlashSaleNewScene& Open() {
        ReachHome();
        User& save = Save();
        auto live = Engine::MakeRef<FlashSaleResponse>();
        if (!save.flashSale) save.flashSale = Engine::MakeRef<FlashSaleData>();
        save.flashSale->boosterOffers.clear();
        for (const char* id : {"flash_power_s", "flash_power_m", "flash_power_l"}) {
            live->allFlashSales.push_back(Sale(id));
            save.flashSale->boosterOffers.push_back(Sale(id));
        }
        save.flashSaleNew = live;
        save.flashSale->boosterOffers.back()->selectedItems.Set("SELECT_SCROLL-1", 2);
        save.flashSale->newBoosterOfferId = "flash_power_l";
        save.flashSale->newSelectableBoosterOfferId = "select_low";
        auto data = std::make_shared<FlashSaleNewScene::FlashSaleNewSceneData>();
        data->keyTitle = "STRING_BOOSTER_BUNDLE_NORMAL_TEXT";
        data->iapId = "flash_power_l";
        (void)SceneManager::Instance().AsyncView(std::string(FlashSaleNewScene::kScene), true,
                                                 data);
        EXPECT_TRUE(RunUntil([] { return TopScene() == FlashSaleNewScene::kScene && !Shield(); }));
        RunFor(100);
        return *dynamic_cast<FlashSaleNewScene*>(SceneManager::Instance().Top());
    }

    static bool Shield() { return SceneManager::Instance().ActiveShield(); }

    SelectItemScene& Picker() {
        EXPECT_TRUE(RunUntil([] { return TopScene() == SelectItemScene::kScene && !Shield(); }));
        return *dynamic_cast<SelectItemScene*>(SceneManager::Instance().Top());
    }

    void BackOnPopup() {
        EXPECT_TRUE(RunUntil([] { return TopScene() == FlashSaleNewScene::kScene && !Shield(); }));
        RunFor(300);
    }

    std::vector<std::string> Updates() {
        std::vector<std::string> bodies;
        for (const auto& sent : TakeSent())
            if (sent.url.find(kUpdate) != std::string::npos) bodies.push_back(sent.body);
        return bodies;
    }
};

TEST(FlashSaleNewRules, SelectablePicturesFollowThePlaceOfTheSale) {
    for (const auto& [position, picture] :
         std::vector<std::pair<int, std::string_view>>{{0, "FlashSale_Low"},
                                                       {1, "FlashSale_Medium"},
                                                       {2, "FlashSale_Heigh"},
                                                       {3, "FlashSale_Heigh"},
                                                       {-1, "FlashSale_Heigh"}})
        EXPECT_EQ(FlashSaleNewScene::SelectablePictureOf(position), picture) << position;
}

TEST_F(FlashSaleNew, OpensOverTheOlderListAndCountsDownOnlyTemplateSales) {
    FlashSaleNewScene& popup = Open();
    EXPECT_EQ(Save().flashSale->newBoosterOfferId, "");
    EXPECT_EQ(Save().flashSale->newSelectableBoosterOfferId, "");
    EXPECT_FALSE(FlashSaleManager::Instance().flashSaleOpenning)
        << "this form keeps no watch for further sales";
    EXPECT_EQ(popup.ShownId(), "flash_power_l");
    EXPECT_EQ(popup.Picture(), "FlashSale_Bundle") << "not the picture of the third place";
    EXPECT_EQ(popup.AmountSelect(), 2);
    EXPECT_EQ(popup.AmountReward(), 2);
    EXPECT_FALSE(popup.BuyShown()) << "the stored scroll pick lies past its two options";
    EXPECT_EQ(popup.Dots(), (std::vector<bool>{false, false, true}));
    EXPECT_FALSE(popup.NextEnabled());
    EXPECT_NE(popup.Countdown(), "") << "the large sale comes from a template";

    Tap("previousButton");
    RunFor(100);
    EXPECT_EQ(popup.ShownId(), "flash_power_m");
    EXPECT_EQ(popup.Picture(), "FlashSale_Bundle");
    EXPECT_NE(popup.Countdown(), "");
    Tap("previousButton");
    RunFor(100);
    EXPECT_EQ(popup.ShownId(), "flash_power_s");
    EXPECT_EQ(popup.Countdown(), "") << "the small sale has a record but no template";
    EXPECT_TRUE(popup.BuyShown()) << "a sale without choices can be bought at once";
}

TEST_F(FlashSaleNew, TheSelectButtonSendsACompleteAnswer) {
    FlashSaleNewScene& popup = Open();
    TakeSent();
    Tap("selectButton");
    SelectItemScene& picker = Picker();
    picker.OnTapPlus(0, true);
    picker.OnTabItem(1);  // 1500 power essence
    picker.OnTapPlus(1, true);
    picker.OnTabItem(0);  // 3 scrolls
    ASSERT_TRUE(picker.CanConfirm());
    picker.OnTapConfirm();
    BackOnPopup();
    EXPECT_EQ(TopScene(), FlashSaleNewScene::kScene) << "the one answer filled both slots";
    EXPECT_TRUE(popup.BuyShown());
    const auto sent = Updates();
    ASSERT_EQ(sent.size(), 1U);
    EXPECT_NE(sent[0].find(R"("SELECT_GEAR-1":1)"), std::string::npos) << sent[0];
    EXPECT_NE(sent[0].find(R"("SELECT_SCROLL-1":0)"), std::string::npos) << sent[0];
    EXPECT_NE(sent[0].find(R"("id":"flash_power_l")"), std::string::npos) << sent[0];
    EXPECT_EQ(Save().flashSale->boosterOffers.back()->selectedItems.Get("SELECT_SCROLL-1", -1), 0);

    // A put-away picker empties the slot of the medium sale and sends nothing.
    Tap("previousButton");
    RunFor(100);
    ASSERT_EQ(popup.ShownId(), "flash_power_m");
    Tap("selectButton");
    Picker().OnTapCancel();
    BackOnPopup();
    EXPECT_FALSE(popup.BuyShown());
    EXPECT_TRUE(Updates().empty());
    EXPECT_EQ(Save().flashSale->boosterOffers[1]->selectedItems.Size(), 0U);
}

TEST_F(FlashSaleNew, EveryEmptySlotIsAskedForInTurn) {
    Open();
    Tap("selectButton");
    Picker().OnTapCancel();
    RunFor(1500);
    // The gear slot was asked for and put away; the scroll slot is asked for next.
    EXPECT_EQ(TopScene(), SelectItemScene::kScene);
    Picker().OnTapCancel();
    RunFor(1500);
    EXPECT_EQ(TopScene(), FlashSaleNewScene::kScene);
}

}  // namespace
}  // namespace Velkar::Testing
