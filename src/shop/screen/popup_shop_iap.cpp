/*
 * Lists the bundles of one shop type in a popup: the rows are picked from the configuration on
 * awake, and the pooled cells are bound to them each time the popup becomes active.
 */
#include "shop/screen/popup_shop_iap.h"

#include "core/state/game_data.h"
#include "engine/scene/node.h"
#include "records/core/config_all.h"
#include "records/shop/bundle_config.h"
#include "shop/bundles/bundle_rules.h"
#include "widgets/lists/container_utilities.h"

namespace Velkar {

// Hides each image under iconImages and picks none for the bundle.
void CustomIconBundleView::SetBundleIcon() {
    for (const auto& image : BundleCells::ImagesUnder(*iconImages))
        if (image) image->GetNode()->SetActive(false);
}

std::vector<Engine::Ref<IAPConfig>> BasePopupShopIAP::GetShopConfig(ShopType type) {
    std::vector<Engine::Ref<IAPConfig>> rows;
    if (const ConfigAll* config = GameData::TryConfig())
        for (const auto& row : config->IAPConfig)
            if (row && row->shop == type) rows.push_back(row);
    return rows;
}

void BasePopupShopIAP::OnAwake() {
    Controller::OnAwake();
    bundleView->GetNode()->SetTemplate(true);
    // The type must be set before awake; changing shopType later does not change the rows.
    configShop = GetShopConfig(shopType);
    closeButton->onClick = [this] { OnKeyBack(); };
}

void BasePopupShopIAP::OnActive(std::shared_ptr<Data> data) {
    Controller::OnActive(std::move(data));
    IsAsyncComplete = true;
    InitView();
}

void BasePopupShopIAP::InitView() {
    using Row = Engine::Ref<IAPConfig>;
    ContainerUtilities::UpdateContainer<BundleView, Row>(
        bundleViewPool, bundleView.Ptr(), *bundleView->GetNode()->Parent(), configShop,
        [](BundleView& cell, const Row& row) { cell.InitView(*row, -1); });
}

}  // namespace Velkar
