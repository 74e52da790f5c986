/*
 * Offers the premium pass, a quest page or both, and runs the purchase. ShowPopupBattlePass is the
 * entry: it stores the page and the reload callback, turns the buy buttons on, picks one layout
 * and fills its reward cells and prices. A buy button turns all the buy buttons off and starts
 * Purchase, which waits for the store, calls the callback and hides the panel. The page stored at
 * opening decides which product the page and combined buttons buy.
 */
#include "events/battlepass/popup_premium_battle_pass.h"

#include "engine/log/log.h"
#include "engine/scene/node.h"
#include "engine/ui/layout/layout_group.h"
#include "events/pass/battle_pass_utils.h"
#include "net/request/server_manager.h"
#include "records/core/user.h"
#include "records/events/battle_pass_config.h"
#include "records/events/event_save.h"
#include "screens/sound/sound_ids.h"
#include "screens/sound/sound_manager.h"
#include "shop/offers/flash_sale_helper.h"
#include "shop/purchase/iap_manager.h"
#include "widgets/items/all_item_view.h"
#include "widgets/lists/container_utilities.h"

namespace Velkar {

namespace {

// From this many kinds of reward the grids sit closer to their edges.
constexpr std::size_t kWideGridKinds = 9;

// Dereferences the season config held by the server manager, so it must be loaded before the panel
// is opened.
const RootBattlePass& Root() {
    return *ServerManager::Instance().rootBattlePass;
}

// Gives the product id of a 0-based page, or an empty string when the page is negative, past the
// end or null in the config. With three pages, 2 gives the last id and 3 an empty string.
std::string PageProduct(int page) {
    const auto& pages = Root().BattlePassGroupQuestConfig;
    if (page < 0 || static_cast<std::size_t>(page) >= pages.size() || !pages[page]) return {};
    return pages[static_cast<std::size_t>(page)]->iapId;
}

}  // namespace

void ItemPopupBuyBattlePass::Init(const Item& data) {
    item->Init(data.itemId, data.number);
}

std::vector<Item> PopupPremiumBattlePass::GetListItemPremium() {
    return BattlePassUtils::PremiumRewards(Root());
}

// Despite the name, these are premium pass rewards limited by the level from GetRealLevel; no
// quest page is read.
std::vector<Item> PopupPremiumBattlePass::GetListGetNowUnlockItemQuestPage() {
    return BattlePassUtils::PremiumRewards(Root(), BattlePassUtils::GetRealLevel());
}

// The argument is the page's store product, as PageProduct returns it, not a page number.
std::vector<Item> PopupPremiumBattlePass::GetListItemQuestPage(const std::string& pageId) {
    return BattlePassUtils::PageRewards(Root(), pageId);
}

glm::vec2 PopupPremiumBattlePass::GridInsets(std::size_t kinds, bool isLeft) {
    // The first number is the left padding, the second the top. Eight kinds on the left give 26
    // and 21, nine give 0 and 27.
    if (kinds < kWideGridKinds) return isLeft ? glm::vec2(26, 21) : glm::vec2(27, 10);
    return isLeft ? glm::vec2(0, 27) : glm::vec2(14, 10);
}

void PopupPremiumBattlePass::OnAwake() {
    for (auto* prefab : {&prefabsItem, &prefabsItemPremiumRight, &itemRewardRightQuestPrefabs,
                         &prefabsPremiumOnly, &prefabsPremiumOnlyReward, &questPageOnlyItemPrefabs})
        (*prefab)->GetNode()->SetActive(false);
    btnClosePremium->onClick = Call(&PopupPremiumBattlePass::Hide);
    root->SetActive(false);
}

void PopupPremiumBattlePass::Fill(std::vector<std::shared_ptr<ItemPopupBuyBattlePass>>& pool,
                                  const std::shared_ptr<ItemPopupBuyBattlePass>& prefab,
                                  const std::vector<Item>& items) {
    // The cells go under the template's own parent, so the template's place in the layout decides
    // where the list appears.
    ContainerUtilities::UpdateContainer<ItemPopupBuyBattlePass, Item>(
        pool, prefab, *prefab->GetNode()->Parent(), items,
        [](ItemPopupBuyBattlePass& cell, const Item& item) { cell.Init(item); });
}

// Runs once, at the first opening. It reads the season config, which OnAwake does not need, and
// until it has run the buy buttons have no handlers.
void PopupPremiumBattlePass::FirstShow() {
    firstShown = true;
    InitPremiumPass(poolPremiumPassLeft, prefabsItem.Ptr(), true);
    InitPremiumPass(poolPremiumPassRight, prefabsItemPremiumRight.Ptr(), false);
    const std::string premium(BattlePassUtils::kPremiumProduct);
    FlashSaleHelper::SetPriceText(*txtPriceLeft, premium);
    FlashSaleHelper::SetPriceText(*txtPricePremiumOnly, premium);
    // Only a starting price: ShowPageOffer writes the chosen page's price over it.
    FlashSaleHelper::SetPriceText(*txtPriceQuestPage,
                                  std::string(BattlePassUtils::kFirstPageProduct));
    btnPremiumOnly->onClick = Call(&PopupPremiumBattlePass::BuyPremiumOnly);
    btnBuyPremiumLeft->onClick = Call(&PopupPremiumBattlePass::BuyPremiumOnly);
    btnBuyQuestPageOnly->onClick = Call(&PopupPremiumBattlePass::BuyPageOnly);
    btnBuyPremiumAndPageRight->onClick = Call(&PopupPremiumBattlePass::BuyPremiumAndPage);
}

void PopupPremiumBattlePass::InitPremiumPass(
    std::vector<std::shared_ptr<ItemPopupBuyBattlePass>>& pool,
    const std::shared_ptr<ItemPopupBuyBattlePass>& prefab, bool isLeft) {
    const std::vector<Item> items = GetListItemPremium();
    // The padding depends on the number of items, so it is set again with each fill. Without a
    // grid layout the cells are still filled.
    if (auto grid = (isLeft ? gridLeftObject : gridRightObject)->Get<Engine::GridLayout>()) {
        const glm::vec2 insets = GridInsets(items.size(), isLeft);
        grid->padding.left = insets.x;
        grid->padding.top = insets.y;
    }
    Fill(pool, prefab, items);
}

void PopupPremiumBattlePass::SetBuyInteractable(bool on) {
    for (auto* button :
         {&btnBuyPremiumLeft, &btnBuyPremiumAndPageRight, &btnPremiumOnly, &btnBuyQuestPageOnly})
        (*button)->SetInteractable(on);
}

bool PopupPremiumBattlePass::BuyButtonsInteractable() const {
    return btnPremiumOnly->Interactable() && btnBuyQuestPageOnly->Interactable() &&
           btnBuyPremiumLeft->Interactable() && btnBuyPremiumAndPageRight->Interactable();
}

bool PopupPremiumBattlePass::IsShowing() const {
    return root->ActiveSelf();
}

void PopupPremiumBattlePass::Hide() {
    root->SetActive(false);
}

void PopupPremiumBattlePass::ShowPopupBattlePass(int type, int page, std::function<void()> reload) {
    root->SetActive(true);
    if (!firstShown) FirstShow();
    curentpage = page;
    ReloadAfterPurchase = std::move(reload);
    // A purchase turns the buttons off and does not turn them on again; opening the panel does.
    SetBuyInteractable(true);
    // All three layouts are hidden first, so at most one shows. A type other than 0, 1 or 2 leaves
    // them hidden and shown at None.
    objPagePremium->SetActive(false);
    objPremiumOnly->SetActive(false);
    objPageOnly->SetActive(false);
    isBuyCombo = false;
    shown = Layout::None;
    SoundManager::PlayUi(UiClipId::UI_pop, this);
    if (type == 0) {
        objPremiumOnly->SetActive(true);
        shown = Layout::PremiumOnly;
        InitPassOnly();
        return;
    }
    if (type != 1 && type != 2) return;
    InitPremiumPass(poolPremiumPassLeft, prefabsItem.Ptr(), true);
    InitPremiumPass(poolPremiumPassRight, prefabsItemPremiumRight.Ptr(), false);
    const User* save = ServerManager::Instance().SaveData.TryGet();
    // A missing save or pass counts as premium not owned, which leads to the combined offer.
    const bool premium = save && save->battlePass && save->battlePass->isUnlockPremium;
    if (premium) {
        objPageOnly->SetActive(true);
        shown = Layout::PageOnly;
        ShowPageOffer(false);
    } else {
        objPagePremium->SetActive(true);
        shown = Layout::Combo;
        ShowPageOffer(true);
        isBuyCombo = true;
    }
}

void PopupPremiumBattlePass::InitPassOnly() {
    Fill(poolPremiumOnlyAllReward, prefabsPremiumOnlyReward.Ptr(), GetListItemPremium());
    const std::vector<Item> now = GetListGetNowUnlockItemQuestPage();
    // One of the two nodes shows at a time: the reward list, or its replacement when no reached
    // level brings a premium reward.
    hasContentReward->SetActive(!now.empty());
    noHaveContentReward->SetActive(now.empty());
    Fill(poolPremiumOnlyReceive, prefabsPremiumOnly.Ptr(), now);
}

void PopupPremiumBattlePass::ShowPageOffer(bool withCombo) {
    // The stored page is 0-based and indexes the config directly, while ComboProduct is called
    // with pages from 1: page 0 asks for ComboProduct(1).
    const std::string product = PageProduct(curentpage);
    Engine::LogInfo(Engine::LogChannel::General, "battle pass: offer of page {} ({})",
                    curentpage + 1, product);
    const std::vector<Item> rewards = GetListItemQuestPage(product);
    if (withCombo) {
        Fill(poolItemsRewardQuestPage, itemRewardRightQuestPrefabs.Ptr(), rewards);
        FlashSaleHelper::SetPriceText(*txtPricePageRight, product);
        FlashSaleHelper::SetPriceText(*txtPricePageRight,
                                      BattlePassUtils::ComboProduct(curentpage + 1));
    } else {
        Fill(poolQuestPage, questPageOnlyItemPrefabs.Ptr(), rewards);
        FlashSaleHelper::SetPriceText(*txtPriceQuestPage, product);
    }
}

void PopupPremiumBattlePass::BuyPremiumOnly() {
    // Turned off before the routine starts, so a second tap cannot begin another purchase
    // meanwhile.
    SetBuyInteractable(false);
    StartRoutine(Purchase(std::string(BattlePassUtils::kPremiumProduct)));
}

void PopupPremiumBattlePass::BuyPageOnly() {
    SetBuyInteractable(false);
    const std::string product = PageProduct(curentpage);
    Engine::LogInfo(Engine::LogChannel::General, "battle pass: buy page {}", product);
    StartRoutine(Purchase(product));
}

void PopupPremiumBattlePass::BuyPremiumAndPage() {
    SetBuyInteractable(false);
    const std::string product = BattlePassUtils::ComboProduct(curentpage + 1);
    Engine::LogInfo(Engine::LogChannel::General, "battle pass: buy premium with page {}", product);
    StartRoutine(Purchase(product));
}

Engine::Task<> PopupPremiumBattlePass::Purchase(std::string id) {
    auto keep = Self<PopupPremiumBattlePass>();
    // After the season the buttons stay off until the panel is shown again.
    if (!BattlePassUtils::CheckActive()) co_return;
    co_await IAPManager::Instance().BuyProductID(id, {});
    // The panel may have been destroyed during the store call, and neither the callback nor Hide
    // should run then.
    if (IsDestroyed()) co_return;
    // The reload draws from the save, so it has to come after the store call has ended.
    PurchaseSuccess();
    Hide();
}

void PopupPremiumBattlePass::PurchaseSuccess() {
    Engine::LogInfo(Engine::LogChannel::General, "battle pass: purchase ended");
    if (ReloadAfterPurchase) ReloadAfterPurchase();
}

}  // namespace Velkar
