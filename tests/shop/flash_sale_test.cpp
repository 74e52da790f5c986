// Flash sales: a pushed sale waits for a result screen to finish and then opens; a second push
// while the popup is shown opens no second popup; a push with nothing live gives a notice; the
// popup pages through the live sales and shows each sale's picture by its place.

#include <gtest/gtest.h>

#include <fmt/format.h>

#include "core/local/local_save_support.h"
#include "core/state/game_data.h"
#include "records/core/user.h"
#include "screens/manager/controller.h"
#include "screens/manager/scene_manager.h"
#include "screens/overlay/toast_message.h"
#include "shop/offers/flash_sale_helper.h"
#include "shop/offers/flash_sale_manager.h"
#include "shop/offers/flash_sale_scene.h"
#include "tests/shop/shop_fixture.h"

namespace Velkar::Testing {
namespace {

class FlashSale : public ShopFixture {
protected:
    // A push of the three sample sales; `fresh` are those it adds, all live for three hours
    // unless `ended`.
    void PushSales(std::vector<std::string> fresh, bool ended = false) {
        const std::int64_t end = ended ? GameData::ServerUnixMsNow() - 1000
                                       : GameData::ServerUnixMsNow() + 3 * 3600 * 1000;
        auto sale = [end](const std::string& id) {
            return fmt::format(
                R"({{"id":"{}","timePurchased":0,"limitPurchased":1,"endTime":{},)"
                R"("selectedItems":{{}},"localizeKey":"STRING_BOOSTER_BUNDLE_NORMAL_TEXT","bundleType":1}})",
                id, end);
        };
        std::string all, added;
        for (const char* id : {"flash_power_s", "flash_power_m", "flash_power_l"})
            all += (all.empty() ? "" : ",") + sale(id);
        for (const auto& id : fresh) added += (added.empty() ? "" : ",") + sale(id);
        Push("FlashSale", "{\"newFlashSales\":[" + added + "],\"allFlashSales\":[" + all + "]}");
        RunFor(300);
    }
};

TEST(FlashSaleRules, PicturesFollowThePlaceOfTheSale) {
    EXPECT_EQ(FlashSaleScene::PictureOf(0), "FlashSale_Low");
    EXPECT_EQ(FlashSaleScene::PictureOf(1), "FlashSale_Medium");
    EXPECT_EQ(FlashSaleScene::PictureOf(2), "FlashSale_Heigh");
    EXPECT_EQ(FlashSaleScene::PictureOf(3), "FlashSale_Bundle");
    EXPECT_EQ(FlashSaleScene::PictureOf(-1), "FlashSale_Bundle");
}

TEST_F(FlashSale, APushedSaleOpensWhenAResultHasBeenShown) {
    ReachHome();
    PushSales({"flash_power_m"});
    EXPECT_NE(TopScene(), FlashSaleScene::kScene) << "a push alone shows nothing";
    ASSERT_TRUE(FlashSaleHelper::CheckAvailableFlashSale());
    LocalSaveSupport::CheckFirstFlashSale = true;
    FlashSaleManager::PresentPending();
    ASSERT_TRUE(RunUntil([] {
        return TopScene() == FlashSaleScene::kScene && !SceneManager::Instance().ActiveShield();
    }));
    EXPECT_FALSE(LocalSaveSupport::CheckFirstFlashSale)
        << "the first-visit prompt has no more to offer";
    auto* popup = dynamic_cast<FlashSaleScene*>(SceneManager::Instance().Top());
    EXPECT_EQ(popup->ShownId(), "flash_power_m");
    EXPECT_EQ(popup->Picture(), "FlashSale_Medium");
    EXPECT_EQ(popup->Dots(), (std::vector<bool>{false, true, false}));
    EXPECT_EQ(popup->AmountSelect(), 1);
    EXPECT_FALSE(popup->BuyShown()) << "its choice slot is still empty";
    EXPECT_TRUE(FlashSaleManager::Instance().flashSaleOpenning);

    popup->OnSwitchOptionNextClick();
    EXPECT_EQ(popup->ShownId(), "flash_power_l");
    EXPECT_FALSE(popup->NextEnabled());
    popup->OnSwitchOptionNextClick();
    EXPECT_EQ(popup->ShownId(), "flash_power_l") << "the last stays the last";
    popup->OnSwitchOptionPreviousClick();
    popup->OnSwitchOptionPreviousClick();
    EXPECT_EQ(popup->ShownId(), "flash_power_s");
    EXPECT_FALSE(popup->PreviousEnabled());
    EXPECT_TRUE(popup->BuyShown()) << "a sale without choices can be bought at once";

    // Another push while the popup is shown replays its show and opens no second one.
    PushSales({"flash_power_l"});
    FlashSaleManager::PresentPending();
    RunFor(500);
    EXPECT_EQ(TopScene(), FlashSaleScene::kScene);
    EXPECT_EQ(popup->ShownId(), "flash_power_s");
    int shown = 0;
    for (const auto& screen : SceneManager::Instance().Stack())
        shown += screen->SceneName() == FlashSaleScene::kScene;
    EXPECT_EQ(shown, 1);
    Back();
    ASSERT_TRUE(RunUntil([] { return TopScene() != FlashSaleScene::kScene; }));
    EXPECT_FALSE(FlashSaleManager::Instance().flashSaleOpenning);
}

TEST_F(FlashSale, APushWithNothingLiveGivesANotice) {
    ReachHome();
    PushSales({"flash_power_s"}, true);
    FlashSaleManager::PresentPending();
    RunFor(500);
    EXPECT_NE(TopScene(), FlashSaleScene::kScene);
    ASSERT_NE(ToastMessageController::TryInstance(), nullptr);
    EXPECT_EQ(ToastMessageController::TryInstance()->Text(), "Not available right now.");
    EXPECT_FALSE(FlashSaleHelper::CheckAvailableFlashSale());
    EXPECT_FALSE(FlashSaleHelper::GetRandomeBosterBundle());
}

}  // namespace
}  // namespace Velkar::Testing
