// Flash sales: a pushed sale waits for a result screen to finish and then opens; a second push
// while the popup is shown opens no second popup; a push with nothing live gives a notice; the
// popup pages through the live sales and shows each sale's picture by its place.

#include <gtest/gtest.h>

#include <fmt/format.h>

#include "core/local/local_save_support.h"
#include "core/state/game_data.h"
#include "engine/ui/core/rect_transform.h"
#include "records/core/user.h"
#include "screens/manager/controller.h"
#include "screens/manager/scene_manager.h"
#include "screens/overlay/toast_message.h"
#include "shop/offers/flash_sale_helper.h"
#include "shop/offers/flash_sale_manager.h"
#include "shop/offers/flash_sale_scene.h"
#include "tests/shop/shop_fixture.h"
#include "widgets/items/all_item_view.h"
#include "widgets/select/select_slots_scene.h"

namespace Velkar::Testing {
namespace {

class FlashSale : public ShopFixture {
protected:
    // A push of the three sample sales; `fresh` are those it adds, all live for three hours
    // unless `ended`.
    void PushSales(std::vector<std::string> fresh, bool ended = false,
                   std::vector<std::string> live = {"flash_power_s", "flash_power_m",
                                                    "flash_power_l"}) {
        const std::int64_t end = ended ? GameData::ServerUnixMsNow() - 1000
                                       : GameData::ServerUnixMsNow() + 3 * 3600 * 1000;
        auto sale = [end](const std::string& id) {
            return fmt::format(
                R"({{"id":"{}","timePurchased":0,"limitPurchased":1,"endTime":{},)"
                R"("selectedItems":{{}},"localizeKey":"STRING_BOOSTER_BUNDLE_NORMAL_TEXT","bundleType":1}})",
                id, end);
        };
        std::string all, added;
        for (const auto& id : live) all += (all.empty() ? "" : ",") + sale(id);
        for (const auto& id : fresh) added += (added.empty() ? "" : ",") + sale(id);
        Push("FlashSale", "{\"newFlashSales\":[" + added + "],\"allFlashSales\":[" + all + "]}");
        RunFor(300);
    }

    static bool Shield() { return SceneManager::Instance().ActiveShield(); }

    // A tap in the middle of a node, as a finger puts it there.
    void TapNode(const Engine::Node& node) {
        const glm::vec2 point =
            Client().Ui().ScreenPointOf(*node.Get<Engine::RectTransform>(), {0.5f, 0.5f});
        Client().PointerDown(point);
        RunFor(50);
        Client().PointerUp(point);
        RunFor(200);
    }

    SelectItemScene& Picker() {
        EXPECT_TRUE(RunUntil([] { return TopScene() == SelectItemScene::kScene && !Shield(); }));
        RunFor(300);
        return *dynamic_cast<SelectItemScene*>(SceneManager::Instance().Top());
    }

    FlashSaleScene& BackOnSale() {
        EXPECT_TRUE(RunUntil([] { return TopScene() == FlashSaleScene::kScene && !Shield(); }));
        RunFor(300);
        return *dynamic_cast<FlashSaleScene*>(SceneManager::Instance().Top());
    }

    std::size_t Updates() {
        std::size_t n = 0;
        for (const auto& sent : TakeSent())
            n += sent.url.find("/flash-sale/update-selected-item") != std::string::npos;
        return n;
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

// The player picks an option for the medium sale's slot and opens that slot's picker again: the
// pick stands in its slot, no duplicate notice comes, and confirming it unchanged sends nothing.
TEST_F(FlashSale, AReopenedPickerOffersTheSlotsOwnPick) {
    ReachHome();
    PushSales({}, false, {"flash_power_m"});
    // Folding the side column away and back shows what it offers now.
    Tap("minimizeLeftButton");
    RunFor(500);
    Tap("minimizeLeftButton");
    ScrollLeftColumnTo("bostterBundleButton");
    Tap("bostterBundleButton");
    FlashSaleScene& popup = BackOnSale();
    ASSERT_EQ(popup.ShownId(), "flash_power_m");
    ASSERT_EQ(popup.AmountSelect(), 1);
    (void)TakeSent();

    Tap("selectButton");
    SelectItemScene& picker = Picker();
    const auto candidates = picker.CandidateCells();
    ASSERT_GE(candidates.size(), 2u);
    TapNode(*candidates[1]->GetNode());  // 1500 power essence
    Tap("buttonConfirm");
    BackOnSale();
    EXPECT_TRUE(popup.BuyShown());
    EXPECT_EQ(Updates(), 1u);

    TapNode(popup.SelectSlot(0));
    SelectItemScene& again = Picker();
    EXPECT_TRUE(again.SlotCell(0).GetNode()->ActiveInHierarchy()) << "the slot's pick stands";
    EXPECT_EQ(again.SlotCell(0).ItemId(), "CUR6");
    EXPECT_EQ(ShownToast(ToastAt::Middle), "") << "its own pick is no duplicate";
    EXPECT_TRUE(again.CanConfirm());
    Tap("buttonConfirm");
    BackOnSale();
    EXPECT_TRUE(popup.BuyShown());
    EXPECT_EQ(Updates(), 0u) << "the same pick again sends nothing";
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
