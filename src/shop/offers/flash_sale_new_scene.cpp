/*
 * Fills in the steps where the second popup form differs from FlashSaleScene, whose loading,
 * paging and buying code it reuses. The base LoadBundle calls GetFlashImage early in each load,
 * and here that call also refreshes saleTemplate. CountdownRuns and ChoiceRequestId then work from
 * that template until the next load. Both kinds of sale take their records from the save's
 * flashSale part.
 */
#include "shop/offers/flash_sale_new_scene.h"

#include "core/state/game_data.h"
#include "records/core/config_all.h"
#include "records/core/user.h"
#include "records/shop/offer_config.h"
#include "shop/offers/flash_sale_helper.h"

namespace Velkar {

std::string_view FlashSaleNewScene::SelectablePictureOf(int position) {
    // The first two places share the booster pictures; every later one takes the third.
    return position == 0 || position == 1 ? PictureOf(position) : PictureOf(2);
}

std::shared_ptr<FlashSaleScene::FlashSaleSceneData> FlashSaleNewScene::Accept(
    const std::shared_ptr<Data>& open) const {
    // Plain FlashSaleSceneData fails this cast, and the base OnActive then loads no sale.
    return std::dynamic_pointer_cast<FlashSaleNewSceneData>(open);
}

void FlashSaleNewScene::OnActive(std::shared_ptr<Data> open) {
    if (User* save = GameData::TrySave(); save && save->flashSale) {
        save->flashSale->newBoosterOfferId.clear();
        save->flashSale->newSelectableBoosterOfferId.clear();
    }
    FlashSaleScene::OnActive(std::move(open));
}

// This form keeps no watch for further sales: the flash-sale service never learns it is open.
void FlashSaleNewScene::OnShown() {
    // Goes past FlashSaleScene straight to Controller, because the direct base would set
    // flashSaleOpenning and subscribe to the update event.
    Controller::OnShown();
}

void FlashSaleNewScene::OnHidden() {
    Controller::OnHidden();
}

std::vector<Ref<TriggerOfferData>>* FlashSaleNewScene::RecordsOf(BundleType type) const {
    User* save = GameData::TrySave();
    if (!save || !save->flashSale) return nullptr;
    return type == BundleType::BoosterBundle ? &save->flashSale->boosterOffers
                                             : &save->flashSale->selectableBoosterOffers;
}

void FlashSaleNewScene::GetFlashImage(const std::string& id, BundleType type) {
    // The sale's template is read with its picture, at every load of a sale.
    saleTemplate = {};
    // The template was emptied first, so a sale without a row does not inherit the one shown
    // before it.
    if (const ConfigAll* config = GameData::TryConfig()) {
        if (const auto* row = config->flashSaleConfigRef.Find(id); row && *row) saleTemplate = *row;
    }
    if (type == BundleType::BoosterBundle) {
        ShowPicture("FlashSale_Bundle");
        return;
    }
    const auto sales = FlashSaleHelper::GetListSelectAvailable();
    // Stays -1 when the id is not among the live sales, which selects the third picture.
    int position = -1;
    for (std::size_t i = 0; i < sales.size(); ++i)
        if (sales[i].id == id) position = static_cast<int>(i);
    ShowPicture(SelectablePictureOf(position));
}

std::string FlashSaleNewScene::ChoiceRequestId() const {
    return saleTemplate ? saleTemplate->id : std::string();
}

bool FlashSaleNewScene::TakesAnswer(const std::vector<int>& picks) const {
    return Slots().AllInside(picks);
}

// Visits each place once, so a slot left empty is not offered again in the same run.
Engine::Task<> FlashSaleNewScene::OnTabSelectFirstEmpty() {
    for (int place = 0; place < AmountSelect() && !IsDestroyed(); ++place)
        if (Slots().IsEmpty(place)) co_await OnTabSelect(place);
}

}  // namespace Velkar
