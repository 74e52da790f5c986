/*
 * Fills screens with the configured bundles of one shop type, in two styles. The hidden-gem list
 * takes its rows once, on awake, and rebinds its cells when it is enabled or when its popup
 * refreshes; the popup makes itself known through a static pointer. The shop-item screen reads the
 * configuration again at each fill, and a tap travels from the cell's callback to the screen,
 * which opens the bundle details. Both keep a pool of cells built from a hidden template node.
 */
#include "shop/screen/popup_shop_diamond.h"

#include <algorithm>

#include "core/state/game_data.h"
#include "core/text/compact_parsers.h"
#include "engine/log/log.h"
#include "engine/scene/node.h"
#include "engine/text/format.h"
#include "engine/text/letter_case.h"
#include "engine/ui/graphics/ui_image.h"
#include "records/core/config_all.h"
#include "screens/common/screen_texts.h"
#include "screens/icons/icon_manager.h"
#include "screens/manager/scene_manager.h"
#include "services/menu/overlay_menu_service.h"
#include "shop/bundles/bundle_cells.h"
#include "shop/bundles/bundle_rules.h"
#include "shop/bundles/popup_bundle_info.h"
#include "widgets/lists/container_utilities.h"

namespace Velkar {

using ScreenTexts::Tr;
namespace {

// Returns copies of the matching rows and skips null ones. Without a configuration the result is
// empty, so callers need no check of their own.
std::vector<IAPConfig> BundlesOf(ShopType type) {
    std::vector<IAPConfig> rows;
    if (const ConfigAll* config = GameData::TryConfig()) {
        for (const auto& row : config->IAPConfig) {
            if (row && row->shop == type) rows.push_back(*row);
        }
    }
    return rows;
}

}  // namespace

void PanelDiamondShop::OnAwake() {
    bundleView->SetTemplate(true);
    bundleView->SetActive(false);
    GetShopConfig();
}

void PanelDiamondShop::GetShopConfig() {
    configShop = BundlesOf(ShopType::HiddenGem);
}

void PanelDiamondShop::OnEnable() {
    InitView();
}

void PanelDiamondShop::InitView() {
    // The cells read each bundle's purchase count from the player's record (-1).
    ContainerUtilities::UpdateContainer<BundleView, IAPConfig>(
        bundleViewPool, bundleView->Get<BundleView>(), *bundleView->Parent(), configShop,
        [](BundleView& cell, const IAPConfig& bundle) { cell.InitView(bundle, -1); });
}

PopupShopDiamond* PopupShopDiamond::instance = nullptr;

PopupShopDiamond::~PopupShopDiamond() {
    // Only the popup that is still registered clears the pointer; if a newer one has awoken since,
    // instance names that one and must stay.
    if (instance == this) instance = nullptr;
}

void PopupShopDiamond::OnObjectDestroyed() {
    // Shared pointers can keep the object in memory after its node is gone, so the pointer is
    // dropped here and not just in the destructor.
    if (instance == this) instance = nullptr;
    Controller::OnObjectDestroyed();
}

void PopupShopDiamond::OnAwake() {
    instance = this;
    closeButton->onClick = Call(&PopupShopDiamond::OnKeyBack);
}

void PopupShopDiamond::OnActive(std::shared_ptr<Data> data) {
    Controller::OnActive(data);
    // Data of another type, or none at all, leaves popupData null, and closing then calls nothing
    // back.
    popupData = std::dynamic_pointer_cast<PopupData>(data);
    IsAsyncComplete = true;
    Refresh();
}

void PopupShopDiamond::Refresh() {
    list->InitView();
}

void PopupShopDiamond::OnKeyBack() {
    Controller::OnKeyBack();
    if (popupData && popupData->onCloseCallback) popupData->onCloseCallback();
}

bool PopupShopDiamond::IsShowing() const {
    return GetNode() != nullptr && GetNode()->ActiveInHierarchy();
}

// ---- The shop-item screen ----

void ShopUi::ShopItem::OnAwake() {
    btnMain->onClick = Call(&ShopItem::Tap);
}

void ShopUi::ShopItem::Tap() {
    if (OnClick) OnClick(data, *this);
}

void ShopUi::ShopItem::SetSprite(const Engine::Sprite* sprite) {
    // A null sprite hides the image, so a reused cell does not keep an earlier picture.
    imgMain->GetNode()->SetActive(sprite != nullptr);
    if (sprite) imgMain->SetSprite(*sprite);
}

void ShopUi::ShopItem::SetText(std::string text) {
    txtMain->GetNode()->SetActive(true);
    txtMain->SetText(std::move(text));
}

void ShopUi::ShopItem::ActiveButton(bool isShow, std::string text) {
    btnMain->GetNode()->SetActive(isShow);
    // The price as the configuration writes it.
    imgPrice->GetNode()->SetActive(false);
    // An empty text hides only the label; whether the button itself shows depends on isShow alone.
    txtBtnMain->GetNode()->SetActive(!text.empty());
    txtBtnMain->SetText(std::move(text));
}

// Blanks a pooled cell. The bundle in data stays, but with the callback gone a tap does nothing.
void ShopUi::ShopItem::ResetUI() {
    imgMain->GetNode()->SetActive(false);
    txtMain->GetNode()->SetActive(false);
    btnMain->GetNode()->SetActive(false);
    txtBtnMain->GetNode()->SetActive(false);
    imgPrice->GetNode()->SetActive(false);
    OnClick = nullptr;
}

void ShopItemScene::OnAwake() {
    shopItemPrefab->SetTemplate(true);
    shopItemPrefab->SetActive(false);
    btnBack->onClick = Call(&ShopItemScene::OnKeyBack);
}

void ShopItemScene::OnActive(std::shared_ptr<Data> data) {
    Controller::OnActive(data);
    // Without matching data the type keeps its last value, which starts as the hidden-gem shop.
    if (auto open = std::dynamic_pointer_cast<ShopItemData>(data)) currentType = open->type;
    IsAsyncComplete = true;
    Fill();
}

void ShopItemScene::OnTopView() {
    Fill();
}

void ShopItemScene::Fill() {
    for (const auto& cell : currentInstances) {
        // The binding below sets the text only for a bundle that has items, so without this reset
        // a reused cell could show the previous bundle's text.
        cell->ResetUI();
        cell->GetNode()->SetActive(false);
    }
    loadingObject->SetActive(true);
    const std::vector<IAPConfig> bundles = BundlesOf(currentType);
    // The screen owns the cells and the cells own their callbacks; a strong pointer here would
    // form a cycle that keeps the screen alive.
    std::weak_ptr<ShopItemScene> weak = Self<ShopItemScene>();
    ContainerUtilities::UpdateContainer<ShopUi::ShopItem, IAPConfig>(
        currentInstances, shopItemPrefab->Get<ShopUi::ShopItem>(), *shopItemPrefab->Parent(),
        bundles, [weak](ShopUi::ShopItem& cell, const IAPConfig& bundle) {
            cell.SetData(bundle);
            cell.OnClick = [weak](const IAPConfig& tapped, ShopUi::ShopItem&) {
                if (auto self = weak.lock(); self && !self->IsDestroyed())
                    (void)self->OnTapItem(tapped);
            };
            auto* icons = IconManager::TryInstance();
            // The icon name uses the id in lower case: "Gem_A" looks up "shop_gem_a". With no icon
            // manager the picture is hidden.
            cell.SetSprite(icons ? icons->GetBundleIcon("shop_" + Engine::ToLowerAscii(bundle.id))
                                 : nullptr);
            // Only the first item is named on the cell, even when the bundle holds several.
            const auto items = Utilities::ParseStringToListItem(bundle.item);
            if (!items.empty()) {
                cell.SetText(Engine::FormatText(
                    Tr("STRING_ITEM_AMOUNT"), static_cast<int>(items.front().number),
                    Tr("STRING_ITEM_SUMMARY_" + Engine::ToUpperAscii(items.front().itemId))));
            }
            cell.ActiveButton(true, bundle.price);
        });
    emptyState->SetActive(bundles.empty());
    loadingObject->SetActive(false);
}

// Takes the bundle by value because the coroutine waits on the popup, and the cell that passed it
// may be rebound meanwhile.
Engine::Task<> ShopItemScene::OnTapItem(IAPConfig bundle) {
    Engine::LogInfo(Engine::LogChannel::General, "shop item {} tapped", bundle.id);
    auto data = std::make_shared<PopupBundleInfo::PopupBundleInfoData>();
    data->IapConfigId = bundle.id;
    co_await SceneManager::Instance().PopupWithReturnedData(std::string(PopupBundleInfo::kScene),
                                                            data);
}

void ShopHiddenGemScene::OnActive(std::shared_ptr<Data> data) {
    if (auto* menu = IOverlayMenu::TryInstance()) menu->ChangeShowSetting(OverlayShowSetting::None);
    ShopItemScene::OnActive(std::move(data));
}

}  // namespace Velkar
