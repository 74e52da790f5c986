/*
 * Draws the shop's bundle cells and runs their purchases. BundleView and BundleItem each copy a
 * bundle's config, draw icon, rewards, price and limit from it, and read it again when tapped. A
 * paid tap goes through a currency check to the bundle popup, while a free one is claimed from the
 * server, directly the first time and after a rewarded video later. Claims write the response into
 * the shared save before the rewards are shown, and the cells are then redrawn from purchase
 * counts. BaseBundleItem only draws the data handed to it and leaves buying to its ShopButton.
 */
#include "shop/bundles/bundle_cells.h"
#include "net/endpoints/shop/shop_requests.h"

#include <algorithm>
#include <cstdlib>

#include "core/save/user_save_utilities.h"
#include "core/state/game_data.h"
#include "core/text/compact_parsers.h"
#include "engine/log/log.h"
#include "engine/scene/node.h"
#include "engine/text/format.h"
#include "engine/ui/graphics/panel.h"
#include "net/request/server_manager.h"
#include "records/core/config_all.h"
#include "records/core/core_config.h"
#include "records/core/save_records.h"
#include "records/core/user.h"
#include "records/equipment/item_config.h"
#include "records/shop/purchase_records.h"
#include "records/shop/shop_save.h"
#include "records/shop/store_wire.h"
#include "screens/assets/internal_resource_manager.h"
#include "screens/common/screen_texts.h"
#include "screens/icons/icon_manager.h"
#include "screens/manager/scene_manager.h"
#include "screens/popups/popup_message.h"
#include "screens/sound/sound_ids.h"
#include "screens/sound/sound_manager.h"
#include "services/ads/ads_manager.h"
#include "services/analytics/analytic_manager.h"
#include "services/menu/overlay_menu_service.h"
#include "shop/bundles/bundle_rules.h"
#include "shop/bundles/popup_bundle_info.h"
#include "shop/purchase/iap_manager.h"
#include "shop/purchase/saved_purchases.h"
#include "shop/purchase/shop_notices.h"
#include "shop/screen/scene_iap.h"
#include "shop/screen/shop_button.h"
#include "widgets/common/day_refresh.h"
#include "widgets/items/all_item_view.h"
#include "widgets/lists/container_utilities.h"

namespace Velkar {

using ScreenTexts::Tr;
namespace {

constexpr std::string_view kFreeOfferQuest = "GetFreeOffer";
// The price's text styles on the gold plate and without it.
constexpr std::string_view kTextOnPlate = "buttonDark";
constexpr std::string_view kTextOnCell = "buttonLight";
constexpr std::string_view kPriceButton = "primary";
constexpr std::string_view kFreeButton = "positive";
constexpr std::string_view kAdIcon = "general_ad";
constexpr glm::vec4 kSaleTint{1, 0, 0, 1};
constexpr glm::vec4 kPlainTint{1, 1, 1, 1};

const ConfigAll* Configs() {
    return GameData::TryConfig();
}

// Without a loaded save the amount is 0, so a caller comparing it with a positive price sees the
// player as unable to pay.
float Owned(std::string_view itemId) {
    const User* save = GameData::TrySave();
    return save ? UserSaveUtilities::GetItemAmount(*save, itemId) : 0.f;
}

// Null means either no icon manager or no such icon. Callers hide the image in both cases rather
// than leave an old sprite on it.
const Engine::Sprite* ItemIcon(std::string_view id) {
    auto* icons = IconManager::TryInstance();
    return icons ? icons->GetItemIcon(id) : nullptr;
}

// The hero portrait of a hero-card item, else its own icon.
const Engine::Sprite* IconOrHero(const std::string& id) {
    const ConfigAll* config = Configs();
    auto* icons = IconManager::TryInstance();
    if (config == nullptr || icons == nullptr) return nullptr;
    // Find can miss the row, and a found row can hold an empty pointer, so both are tested before
    // the item is read.
    const auto* item = config->ItemConfigRef.Find(id);
    // Only these three item types are looked up in the consumable table. A unique hero card there
    // names its character in rewardDetail, which selects the portrait; other items fall through to
    // the plain item icon.
    if (item && *item &&
        ((*item)->typeItem == ItemType::Consumable ||
         (*item)->typeItem == ItemType::ShardConsumable ||
         (*item)->typeItem == ItemType::ResourceItem)) {
        const auto* usable = config->ConsumableItemConfigRef.Find(id);
        if (usable && *usable &&
            (*usable)->typeConsumableItem == ConsumableItemType::UniqueHeroCard)
            return icons->GetCharacterIcon((*usable)->rewardDetail);
    }
    return icons->GetItemIcon(id);
}

std::shared_ptr<PopupMessage::MessageData> Question(std::string message, std::string yes,
                                                    std::string no) {
    auto data = std::make_shared<PopupMessage::MessageData>();
    data->Title = "STRING_NOTICE";
    data->Message = std::move(message);
    data->Yes = std::move(yes);
    data->No = std::move(no);
    return data;
}

// The request of a free claim.
IAPConfirmRequest FreeClaim(const IAPConfig& bundle) {
    IAPConfirmRequest request;
    request.receipt = "";
    request.configId = bundle.id;
    request.dailyDeal = bundle.shop == ShopType::DailyDeal;
    return request;
}

// The save updates every free claim makes before its rewards.
void StoreClaim(const IAPConfirmResponse& response) {
    User* save = GameData::TrySave();
    if (save == nullptr) return;
    if (response.iapDataResponseDto) save->iapData = response.iapDataResponseDto;
    if (response.maxSlotChar && save->inventory)
        save->inventory->maxSlotChar = *response.maxSlotChar;
    if (response.currentLevelVip && save->progress)
        save->progress->currentLevelVip = *response.currentLevelVip;
    if (auto* menu = IOverlayMenu::TryInstance()) {
        menu->CheckRedDotBottomBar();
        menu->CheckRedDotLeftSideBar();
    }
}

// Runs once per successful claim, after the reward popup has closed. It reports the earned items
// to analytics and adds one step to the free-offer quest activity.
void CountFreeClaim(const DicItem& rewards) {
    AnalyticManager::AnalyticEarnCurrency(rewards, "f_bundle_item");
    if (ServerManager::HasInstance())
        ServerManager::Instance().OnQuestActivity.Emit(std::string(kFreeOfferQuest), 1);
}

}  // namespace

namespace BundleCells {

// Looks at direct children only and skips those without an image. The order of the children
// becomes the slot order that ShowItemIcons pairs with the items.
std::vector<std::shared_ptr<Engine::UiImage>> ImagesUnder(Engine::Node& holder) {
    std::vector<std::shared_ptr<Engine::UiImage>> images;
    for (const auto& child : holder.Children()) {
        if (auto image = child->Get<Engine::UiImage>()) images.push_back(std::move(image));
    }
    return images;
}

// Pairs image i with item i and hides the slots left over: with three images and two items, the
// third goes dark. An item that is unknown, has no icon or is VIP points blanks its own slot, and
// later items do not move up to fill it.
void ShowItemIcons(const std::vector<std::shared_ptr<Engine::UiImage>>& images,
                   const std::vector<Item>& items) {
    const ConfigAll* config = Configs();
    for (std::size_t i = 0; i < images.size(); ++i) {
        const bool show = i < items.size() && config &&
                          config->ItemConfigRef.Contains(items[i].itemId) &&
                          items[i].itemId != BundleRules::kVipPoints;
        const Engine::Sprite* sprite = show ? IconOrHero(items[i].itemId) : nullptr;
        images[i]->GetNode()->SetActive(sprite != nullptr);
        if (sprite) images[i]->SetSprite(*sprite);
    }
}

// Tells the caller whether the purchase may go on. A price that does not split into item and
// amount, such as a store price, passes at once because there is no balance to compare.
Engine::Task<bool> CheckItemPrice(std::string price) {
    const auto cost = BundleRules::SplitItemPrice(price);
    if (!cost) co_return true;
    const int amount = std::atoi(cost->amount.c_str());
    // Owning exactly the price is enough: 100 owned against a cost of 100 passes, 99 opens the
    // question.
    if (Owned(BundleRules::kPremium) >= static_cast<float>(amount)) co_return true;
    const auto answer = co_await SceneManager::Instance().PopupWithReturnedData(
        std::string(PopupMessage::kScene),
        Question("POPUP_NOT_ENOUGH_CURRENCY", "STRING_CONFIRMATION", "STRING_CANCEL"));
    if (!answer || answer->Result != ReturnedData::YES) co_return false;
    // Agreeing leads to the diamond shop, but the result is still false. The tap that started this
    // ends here, and the player has to tap the bundle again after topping up.
    if (co_await DayRefresh::Pass()) SceneIAP::ShowDiamondShopPoup();
    co_return false;
}

// A popup closed without an answer counts as a refusal, so the video starts only on an explicit
// yes.
Engine::Task<bool> AskForAd() {
    const auto answer = co_await SceneManager::Instance().PopupWithReturnedData(
        std::string(PopupMessage::kScene),
        Question("STRING_ADS_DESCRIPTION", "STRING_OK", "STRING_CANCEL"));
    co_return answer && answer->Result == ReturnedData::YES;
}

}  // namespace BundleCells

// ---- BundleView ----

void BundleView::OnAwake() {
    // The reward node serves only as the pattern for the reward cells. It stays hidden itself, and
    // InitView fills its parent with the cells made from it.
    reward->SetTemplate(true);
    reward->SetActive(false);
    btnBundle->onClick = Call(&BundleView::OnBuy);
}

// Both response overloads resolve the package id to its config row and pass on the server's
// purchase count. An id without a row is logged and its cell hidden, so one unknown package does
// not stop the rest of the list.
void BundleView::InitView(const MerchantShipTabPackageResponse& package) {
    const ConfigAll* config = Configs();
    const auto* row = config ? config->IAPConfigRef.Find(package.packageId) : nullptr;
    if (!row || !*row) {
        Engine::LogWarning(Engine::LogChannel::General, "no bundle {} for its cell",
                           package.packageId);
        GetNode()->SetActive(false);
        return;
    }
    InitView(**row, package.timesPurchase);
}

void BundleView::InitView(const MerchantOfferResponse& offer) {
    const ConfigAll* config = Configs();
    const auto* row = config ? config->IAPConfigRef.Find(offer.id) : nullptr;
    if (!row || !*row) {
        Engine::LogWarning(Engine::LogChannel::General, "no bundle {} for its cell", offer.id);
        GetNode()->SetActive(false);
        return;
    }
    InitView(**row, offer.timePurchase);
}

// A count of zero or more came with the server's package or offer and wins. A negative one means
// none was given, and the purchases are then counted from the saved record for this shop and
// bundle.
int BundleView::GetTimePurchase() const {
    if (timesPurchase >= 0) return timesPurchase;
    return BundleRules::CountTotalBuyTimes(SavedPurchases::Record(), config.shop, config.id);
}

void BundleView::InitView(const IAPConfig& bundle, int purchases) {
    // The config and the count must be stored before anything else, since GetTimePurchase and the
    // Set methods below read these fields and not the arguments.
    config = bundle;
    timesPurchase = purchases;
    const int made = GetTimePurchase();
    // Cells are initialised again after purchases, so the optional parts go back to a known state
    // first. Otherwise a sale tag or hero view from the previous bundle could stay on screen.
    bundleIcon->GetNode()->SetActive(true);
    saleTag->SetActive(false);
    saleText->GetNode()->SetActive(false);
    conditionText->GetNode()->SetActive(false);
    characterView->SetActive(false);
    // The dot marks a free bundle with a claim left. With three claims allowed and two made, 3 - 2
    // = 1 shows it; after the third the difference is 0 and it goes out.
    reddot->SetActive(config.price == BundleRules::kFree && config.timesPurchase - made >= 1);
    SetBundleIcon();

    std::vector<Item> rewards;
    for (const Item& item : Utilities::ParseStringToListItem(config.item)) {
        if (BundleRules::IsShownReward(item.itemId)) rewards.push_back(item);
    }
    auto prefab = reward->Get<AllItemView>();
    ContainerUtilities::UpdateContainer<AllItemView, Item>(
        rewardPool, prefab, *reward->Parent(), rewards,
        [](AllItemView& view, const Item& item) { view.Init(item.itemId, item.number); });

    SetBundlePrice();
    SetBundlePurchaseLimit();

    // The special offer replaces the reward row with a large hero view built from the bundle's
    // first item. This has to follow SetBundleIcon, which may switch the bundle picture back on.
    const EspecialOffer* offer = SavedPurchases::SpecialOffer();
    if (offer && offer->id == config.id) {
        bundleIcon->GetNode()->SetActive(false);
        reward->Parent()->SetActive(false);
        characterView->SetActive(true);
        const Item hero = BundleRules::FirstItem(config.item);
        if (auto view = characterView->GetInChildren<AllItemView>(true)) {
            view->Init(hero.itemId, hero.number);
            view->LightRotate(true);
        }
        characterName->SetText(Tr("CHARACTER_" + hero.itemId));
    } else {
        reward->Parent()->SetActive(true);
    }
    if (config.saleOffTag > 0) {
        saleTag->SetActive(true);
        saleText->GetNode()->SetActive(true);
        saleText->SetText(Engine::FormatText("+ {0}%", config.saleOffTag));
    }
    // The first-purchase bonus is applied after the percentage tag and overrides it. With
    // saleOffTag 20 and no purchase yet, "+ 20%" is replaced by the bonus amount; once a purchase
    // is made, the tag is hidden even though the percentage had just shown it.
    if (config.conditionBonus == ConditionBonusType::FirstTimeDouble) {
        if (made != 0) {
            saleTag->SetActive(false);
        } else {
            const Item bonus = BundleRules::FirstItem(config.bonusReward);
            saleTag->SetActive(true);
            saleText->GetNode()->SetActive(true);
            conditionText->GetNode()->SetActive(true);
            saleText->SetText("+ " + BundleRules::ShortAmount(bonus.number));
            conditionText->SetText(Tr("STRING_DOUBLE_FIRST_TIME"));
        }
    }
}

// Shows either one picture for the whole bundle or the icons of its items, never both. The picture
// is looked up by overrideIcon when that is set, otherwise by the bundle id, and the item icons
// are the fallback when there is none.
void BundleView::SetBundleIcon() {
    auto* icons = IconManager::TryInstance();
    const std::string name = config.overrideIcon.empty() ? config.id : config.overrideIcon;
    const Engine::Sprite* picture = icons ? icons->GetBundleIcon(name) : nullptr;
    const auto images = BundleCells::ImagesUnder(*iconImages);
    if (picture) {
        bundleIcon->SetSprite(*picture);
        bundleIcon->GetNode()->SetActive(true);
        for (const auto& image : images) image->GetNode()->SetActive(false);
        return;
    }
    bundleIcon->GetNode()->SetActive(false);
    BundleCells::ShowItemIcons(images, Utilities::ParseStringToListItem(config.item));
}

// Takes the price from the first source that has one: the store product's localised price, then an
// item cost with its icon, then the raw config text. A store price returns early, so the free
// handling at the end applies only to bundles without a store product.
void BundleView::SetBundlePrice() {
    priceIconText->SetActive(false);
    priceBG->SetActive(true);
    priceBGImage->SetActive(true);
    // Put back on every call because the free branch below may have left the light style on the
    // text.
    priceText->SetStyle(std::string(kTextOnPlate));
    if (auto* iap = IAPManager::TryInstance()) {
        if (const auto* product = iap->GetProductMetaDataByBundleId(config.id)) {
            priceIcon->GetNode()->SetActive(false);
            priceText->SetText(product->localizedPrice);
            return;
        }
    }
    if (const auto cost = BundleRules::SplitItemPrice(config.price)) {
        const Engine::Sprite* icon = ItemIcon(cost->itemId);
        priceIcon->GetNode()->SetActive(icon != nullptr);
        if (icon) priceIcon->SetSprite(*icon);
        priceText->SetText(cost->amount);
    } else {
        priceIcon->GetNode()->SetActive(false);
        priceText->SetText(config.price);
    }
    // With three free claims allowed, the count moves the cell through its states: at 0 it reads
    // "Free" without plate or ad mark, at 1 and 2 both appear, and at 3 priceBG is hidden because
    // 3 < 3 is false.
    if (config.price == BundleRules::kFree) {
        // The first claim is a plain "Free"; later ones show the ad mark on the plate.
        const int made = GetTimePurchase();
        const bool ad = made > 0;
        priceIconText->SetActive(ad);
        priceIcon->GetNode()->SetActive(ad);
        priceBGImage->SetActive(ad);
        // Without its plate the price stands on the cell's dark ground.
        if (!ad) priceText->SetStyle(std::string(kTextOnCell));
        if (ad) {
            if (const auto* sprite = InternalResourceManager::LoadSprite(kAdIcon))
                priceIcon->SetSprite(*sprite);
        }
        priceText->SetText(Tr("STRING_FREE"));
        priceBG->SetActive(made < config.timesPurchase);
    }
}

// A timesPurchase above kUnlimited means no limit, so the label and the sold-out mark are hidden
// and the button stays on. Otherwise the remainder decides: 3 allowed and 1 bought shows 2, while
// 3 bought leaves 0, which marks the cell sold out and disables the button.
void BundleView::SetBundlePurchaseLimit() {
    if (config.timesPurchase > BundleRules::kUnlimited) {
        limitText->GetNode()->SetActive(false);
        soldOut->SetActive(false);
        btnBundle->SetInteractable(true);
        return;
    }
    const int left = config.timesPurchase - GetTimePurchase();
    soldOut->SetActive(left < 1);
    btnBundle->SetInteractable(left >= 1);
    limitText->GetNode()->SetActive(true);
    limitText->SetText(Engine::FormatText(Tr("STRING_LIMIT"), left));
}

std::vector<std::pair<std::string, float>> BundleView::ShownRewards() const {
    std::vector<std::pair<std::string, float>> shown;
    // For the special offer InitView hides only the parent of the reward cells. The pooled cells
    // may still be active themselves, so the parent has to be checked first or they would be
    // reported as shown.
    if (!reward->Parent()->ActiveSelf()) return shown;
    // Pooled cells that are switched off hold rewards of an earlier fill and are left out.
    for (const auto& view : rewardPool) {
        if (view->GetNode()->ActiveSelf()) shown.emplace_back(view->ItemId(), view->Number());
    }
    return shown;
}

Engine::Task<> BundleView::OnBuy() {
    SoundManager::PlayUi(UiClipId::UI_shop_packageDetail, this);
    // Lower-cased on a copy, so any spelling such as "Free" or "FREE" takes the free path while
    // the config keeps its own text.
    std::string lower = config.price;
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    if (lower != "free") {
        if (!co_await BundleCells::CheckItemPrice(config.price)) co_return;
        auto data = std::make_shared<PopupBundleInfo::PopupBundleInfoData>();
        data->IapConfigId = config.id;
        // The popup's callback may run after this cell is gone. A weak pointer neither keeps the
        // cell alive nor lets the callback touch a destroyed one.
        std::weak_ptr<BundleView> weak = Self<BundleView>();
        data->onNeedRefresh = [weak] {
            if (auto self = weak.lock(); self && !self->IsDestroyed())
                self->InitView(IAPConfig(self->config), -1);
        };
        data->OnIAPPurchaseSuccess = [] {
            if (auto* shop = SceneIAP::Instance()) shop->RefreshCurrentShop();
        };
        co_await SceneManager::Instance().PopupWithReturnedData(
            std::string(PopupBundleInfo::kScene), data);
        co_return;
    }
    // The first claim needs no ad. From the second on, the player must agree to a video, and the
    // claim is made from the video's callback.
    if (GetTimePurchase() < 1) {
        co_await ClaimFreeBundle();
        co_return;
    }
    if (!co_await BundleCells::AskForAd()) co_return;
    std::weak_ptr<BundleView> weak = Self<BundleView>();
    AppLovinAdsManager::Instance().ShowRewardedVideo([weak](std::string) {
        if (auto self = weak.lock(); self && !self->IsDestroyed()) (void)self->ClaimFreeBundle();
    });
}

Engine::Task<> BundleView::ClaimFreeBundle() {
    ServerManager& server = ServerManager::Instance();
    // The local save changes only after the server has accepted the claim. A failed response shows
    // its error box and returns before any reward, analytics or quest step.
    IAPConfirmResponse response = co_await ShopRequests::IAPConfirm(FreeClaim(config));
    if (response.Failed()) {
        co_await server.ShowErrorBox(response);
        co_return;
    }
    StoreClaim(response);
    server.HandleRewardResponse(response);
    DicItem rewards = response.reward;
    co_await ShopNotices::ShowRewards(rewards, "STRING_TITLE_IAP_SUCCESS");
    CountFreeClaim(rewards);
    // The whole current shop is refreshed, not just this cell, and only if the shop scene still
    // exists once the reward popup is done.
    if (auto* shop = SceneIAP::Instance()) shop->RefreshCurrentShop();
}

// ---- BundleItem ----

void BundleItem::OnAwake() {
    itemPrefab->SetTemplate(true);
    itemPrefab->SetActive(false);
    btnPurchase->onClick = Call(&BundleItem::OnBuy);
}

// Unlike BundleView, this cell holds no count from the server. The number comes from the saved
// record at each call, so it follows a claim as soon as StoreClaim has replaced that record.
int BundleItem::GetTimePurchase() const {
    return BundleRules::CountBought(SavedPurchases::Record(), iapConfig.shop, iapConfig.id);
}

// Stores the arguments first because RefreshView, called at the end, works from the fields alone.
// The stored picture name and index also let the cell initialise itself again after a purchase.
void BundleItem::InitDataView(const IAPConfig& bundle, std::string picture, int index) {
    m_index = index;
    iapConfig = bundle;
    shopType = bundle.shop;
    icon = std::move(picture);
    auto* icons = IconManager::TryInstance();
    // An empty picture name skips the lookup and hides the image, the same result as a name
    // without a sprite.
    const Engine::Sprite* sprite = icons && !icon.empty() ? icons->GetBundleIcon(icon) : nullptr;
    imgBundle->GetNode()->SetActive(sprite != nullptr);
    if (sprite) imgBundle->SetSprite(*sprite);

    bool store = false;
    // A store product's localised price wins. The item cost, the raw price text and the free
    // styling below are used only when there is no such product.
    if (auto* iap = IAPManager::TryInstance()) {
        if (const auto* product = iap->GetProductMetaDataByBundleId(iapConfig.id)) {
            txtPrice->SetText(product->localizedPrice);
            store = true;
        }
    }
    if (!store) {
        if (const auto cost = BundleRules::SplitItemPrice(iapConfig.price)) {
            const Engine::Sprite* priceSprite = ItemIcon(cost->itemId);
            iconPrice->GetNode()->SetActive(priceSprite != nullptr);
            if (priceSprite) iconPrice->SetSprite(*priceSprite);
            txtPrice->SetText(cost->amount);
        } else {
            iconPrice->GetNode()->SetActive(false);
            txtPrice->SetText(iapConfig.price);
        }
        // The plate of a free bundle shows with the ad mark, from the second claim on.
        const bool free = iapConfig.price == BundleRules::kFree;
        priceBG->SetActive(!free || GetTimePurchase() > 0);
        // A first free claim is green, as on the other ships' cells; the sold-out grey stays.
        const bool firstFree = free && GetTimePurchase() == 0;
        // The click sound is kept across SetStyle and put back, so changing the button's look
        // cannot change what it plays.
        const std::string sound = btnPurchase->sound;
        btnPurchase->SetStyle(std::string(firstFree ? kFreeButton : kPriceButton));
        btnPurchase->sound = sound;
        txtPrice->SetStyle(std::string(firstFree ? kTextOnCell : kTextOnPlate));
        if (free) {
            const bool ad = GetTimePurchase() > 0;
            iconPrice->GetNode()->SetActive(ad);
            if (ad) {
                // Inside this condition ad is the sprite and hides the flag of the same name.
                if (const auto* ad = InternalResourceManager::LoadSprite(kAdIcon))
                    iconPrice->SetSprite(*ad);
            }
            txtPrice->SetText(Tr("STRING_FREE"));
        }
    }
    RefreshView();
}

// Redraws what depends on the purchase record: tags, sold-out state, red dot, reward cells and
// limit text. The price belongs to InitDataView, so a change there needs the full call.
void BundleItem::RefreshView() {
    IAPData* iap = SavedPurchases::Record();
    const auto items = Utilities::ParseStringToListItem(iapConfig.item);
    const auto images = BundleCells::ImagesUnder(*listIconItem);
    bannerFirstPurchase->SetActive(false);
    if (shopType == ShopType::DailyDeal) {
        BundleCells::ShowItemIcons(images, items);
        const bool bought = BundleRules::CountBought(iap, ShopType::DailyDeal, iapConfig.id) > 0;
        // A discount tints the tag red; the first-purchase bonus shows it untinted.
        const auto tint = [this](glm::vec4 colour) {
            if (auto panel = saleTag->Get<Engine::Panel>()) panel->colour = colour;
        };
        if (bought) {
            saleTag->SetActive(iapConfig.saleOffTag > 0);
            txtSaleTag->SetText(Engine::FormatText("+ {0}%", iapConfig.saleOffTag));
            tint(kSaleTint);
        } else {
            // The first-time bonus is written after the discount and replaces it. An unbought deal
            // with saleOffTag 30 and the double bonus gets "+ 30%" in red, then the bonus text
            // untinted; after the purchase the branch above shows "+ 30%" in red.
            const bool first = iapConfig.conditionBonus == ConditionBonusType::FirstTimeDouble;
            saleTag->SetActive(first || iapConfig.saleOffTag > 0);
            if (iapConfig.saleOffTag > 0) {
                txtSaleTag->SetText(Engine::FormatText("+ {0}%", iapConfig.saleOffTag));
                tint(kSaleTint);
            }
            if (first) {
                txtSaleTag->SetText(Tr("STRING_DOUBLE_FIRST_TIME"));
                tint(kPlainTint);
            }
        }
    }
    // This shop has its own layout showing the amount of premium currency. Before the first
    // purchase a bundle of 100 reads "100" and "+100" under the banner; afterwards the plus text
    // becomes the saleOffTag percentage. The return skips the limit, sold-out and reward cell
    // steps below.
    if (shopType == ShopType::HiddenGem) {
        const auto rewards = Utilities::ParseStringToDictReward(iapConfig.item);
        txtValues->SetText(std::to_string(rewards.Get(std::string(BundleRules::kPremium), 0)));
        if (BundleRules::CountBought(iap, ShopType::HiddenGem, iapConfig.id) == 0) {
            bannerFirstPurchase->SetActive(true);
            txtPlusValues->SetText(
                "+" + std::to_string(rewards.Get(std::string(BundleRules::kPremium), 0)));
            txtSaleTag->SetText(Tr("STRING_DOUBLE_FIRST_TIME"));
            txtSaleTag->GetNode()->SetActive(true);
        } else {
            txtSaleTag->GetNode()->SetActive(false);
            txtPlusValues->SetText(Engine::FormatText("+{0}%", iapConfig.saleOffTag));
        }
        return;
    }
    const int left = iapConfig.timesPurchase - GetTimePurchase();
    const bool sold = left < 1;
    std::string lower = iapConfig.price;
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    RedDot->SetActive(lower == "free" && !sold);
    soldOut->SetActive(sold);
    btnPurchase->SetInteractable(!sold);
    // The cells are a pool that only grows. All are hidden first, then reused from the front, so a
    // shorter reward list leaves no old entries visible. With two cells and three shown rewards,
    // the third is cloned from the prefab.
    for (const auto& cell : listInventoryItems) cell->SetActive(false);
    std::size_t next = 0;
    const EspecialOffer* offer = SavedPurchases::SpecialOffer();
    const bool hero = offer && offer->id == iapConfig.id;
    for (const Item& item : items) {
        if (!BundleRules::IsShownReward(item.itemId)) continue;
        if (next == listInventoryItems.size()) {
            auto cell = Engine::Instantiate(itemPrefab.Ptr(), itemPrefab->ParentPtr());
            // The prefab was marked as a template in OnAwake, and the clone has to be an ordinary
            // cell.
            cell->SetTemplate(false);
            listInventoryItems.push_back(cell);
        }
        const auto& cell = listInventoryItems[next++];
        // For the special offer the cells are still filled but stay hidden, because the hero view
        // takes their place. ShownRewards then returns an empty list, as it reports active cells
        // only.
        cell->SetActive(!hero);
        cell->Get<AllItemView>()->Init(item.itemId, item.number);
    }
    charView->SetActive(hero);
    if (hero) {
        // The daily deal branch may have switched these item icons on, so they are turned off
        // after it to leave room for the hero.
        for (const auto& image : images) image->GetNode()->SetActive(false);
        const Item card = BundleRules::FirstItem(iapConfig.item);
        if (auto view = charView->GetInChildren<AllItemView>(true)) {
            view->Init(card.itemId, card.number);
            view->LightRotate(true);
        }
        charName->SetText(Tr("CHARACTER_" + card.itemId));
    }
    txtPurchaseTime->SetText(Engine::FormatText(Tr("STRING_LIMIT"), left));
}

std::vector<std::pair<std::string, float>> BundleItem::ShownRewards() const {
    std::vector<std::pair<std::string, float>> shown;
    for (const auto& cell : listInventoryItems) {
        if (!cell->ActiveSelf()) continue;
        auto view = cell->Get<AllItemView>();
        shown.emplace_back(view->ItemId(), view->Number());
    }
    return shown;
}

Engine::Task<> BundleItem::OnBuy() {
    SoundManager::PlayUi(UiClipId::UI_shop_packageDetail, this);
    std::string lower = iapConfig.price;
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    if (lower != "free") {
        if (!co_await BundleCells::CheckItemPrice(iapConfig.price)) co_return;
        auto data = std::make_shared<PopupBundleInfo::PopupBundleInfoData>();
        data->IapConfigId = iapConfig.id;
        std::weak_ptr<BundleItem> weak = Self<BundleItem>();
        data->onNeedRefresh = [weak] {
            if (auto self = weak.lock(); self && !self->IsDestroyed()) self->RefreshView();
        };
        // The owner refreshes its reset text and badges after a purchase.
        data->OnIAPPurchaseSuccess = [weak] {
            if (auto self = weak.lock(); self && !self->IsDestroyed() && self->OnPurchaseIapSuccess)
                self->OnPurchaseIapSuccess();
        };
        const auto answer = co_await SceneManager::Instance().PopupWithReturnedData(
            std::string(PopupBundleInfo::kScene), data);
        // The popup can stay open for long, so the cell may have been destroyed by the time it
        // answers. A yes redraws everything including the price, while onNeedRefresh above repeats
        // only RefreshView.
        if (answer && answer->Result == ReturnedData::YES && !IsDestroyed())
            InitDataView(IAPConfig(iapConfig), icon, m_index);
        co_return;
    }
    if (GetTimePurchase() < 1) {
        co_await ClaimFreeBundle();
        co_return;
    }
    if (!co_await BundleCells::AskForAd()) co_return;
    std::weak_ptr<BundleItem> weak = Self<BundleItem>();
    AppLovinAdsManager::Instance().ShowRewardedVideo([weak](std::string) {
        if (auto self = weak.lock(); self && !self->IsDestroyed()) (void)self->ClaimFreeBundle();
    });
}

// Follows the same order as BundleView's claim: server first, then the save, the rewards and the
// counting. It differs at the end, where it redraws this one cell and tells its owner through
// OnPurchaseIapSuccess rather than refreshing the shop itself.
Engine::Task<> BundleItem::ClaimFreeBundle() {
    ServerManager& server = ServerManager::Instance();
    IAPConfirmResponse response = co_await ShopRequests::IAPConfirm(FreeClaim(iapConfig));
    if (response.Failed()) {
        co_await server.ShowErrorBox(response);
        co_return;
    }
    StoreClaim(response);
    // The inventory is brought up to date before the reward popup opens, so the claim is already
    // recorded while the player looks at it.
    for (const auto& [item, amount] : response.updatedItems)
        server.UpdateInventoryItem(item, amount);
    DicItem rewards = response.reward;
    co_await ShopNotices::ShowRewards(rewards, "STRING_TITLE_IAP_SUCCESS");
    CountFreeClaim(rewards);
    if (!IsDestroyed()) InitDataView(IAPConfig(iapConfig), icon, m_index);
    if (OnPurchaseIapSuccess) OnPurchaseIapSuccess();
}

// ---- BaseBundleItem ----

void BaseBundleItem::OnAwake() {
    // Parts are found by node name at any depth, and a layout may lack some of them. A missing one
    // leaves its field empty, which is why the Update methods test their part before using it.
    auto find = [this](std::string_view name) { return GetNode()->FindDeep(name); };
    if (auto node = find("bundleIconImage")) iconImage = node->Get<Engine::UiImage>();
    if (auto node = find("mainButton")) mainButton = node->Get<Engine::Button>();
    if (auto node = find("itemPrefab")) {
        itemPrefab = node;
        itemPrefab->SetTemplate(true);
        itemPrefab->SetActive(false);
    }
    if (auto node = find("limitText")) limitText = node->Get<Engine::Label>();
    if (auto node = find("priceText")) priceText = node->Get<ShopButton>();
    // The main button does not buy by itself; it passes the tap to the price button. Without a
    // price button there is nothing to pass it to, so no handler is set.
    if (mainButton && priceText) {
        std::weak_ptr<BaseBundleItem> weak = Self<BaseBundleItem>();
        mainButton->onClick = [weak] {
            auto self = weak.lock();
            if (!self || self->IsDestroyed() || !self->priceText) return;
            SoundManager::PlayUi(UiClipId::UI_tap, self.get());
            self->priceText->InvokeBuy();
        };
    }
}

// Stores the data before any step runs, since the Update methods and the OnBeforeInit hook can
// then read viewData. OnInit comes last, so what it changes is not overwritten by the standard
// drawing.
void BaseBundleItem::Init(BaseBundleItemData view) {
    viewData = std::move(view);
    OnBeforeInit();
    UpdateIcon();
    UpdateRewards();
    UpdateLimitText();
    UpdatePrice();
    UpdateInterate();
    OnInit(viewData);
}

void BaseBundleItem::UpdateIcon() {
    if (!iconImage) return;
    auto* icons = IconManager::TryInstance();
    const Engine::Sprite* sprite = icons ? icons->GetBundleIcon(viewData.packageId) : nullptr;
    // With no sprite found the image keeps whatever it already shows, and the node is not hidden.
    if (sprite) iconImage->SetSprite(*sprite);
}

void BaseBundleItem::UpdateRewards() {
    if (itemPrefab) {
        std::vector<Item> shown;
        for (const Item& item : viewData.items) {
            if (!item.itemId.empty() && item.itemId != BundleRules::kVipPoints)
                shown.push_back(item);
        }
        auto prefab = itemPrefab->Get<AllItemView>();
        ContainerUtilities::UpdateContainer<AllItemView, Item>(
            itemPool, prefab, *itemPrefab->Parent(), shown,
            [](AllItemView& cell, const Item& item) { cell.Init(item.itemId, item.number); });
    }
    // The price button receives the full item list, including the VIP points and empty ids that
    // were left out of the visible cells.
    if (priceText) priceText->SetReward(viewData.items);
}

void BaseBundleItem::UpdateLimitText() {
    if (!limitText) return;
    // The label appears only while purchases remain: at 2 it shows the count, at 0 it is hidden.
    limitText->GetNode()->SetActive(viewData.remainPurchanse > 0);
    limitText->SetText(Engine::FormatText(Tr("STRING_LIMIT"), viewData.remainPurchanse));
}

void BaseBundleItem::UpdatePrice() {
    if (!priceText) return;
    priceText->SetPackageId(viewData.packageId, true);
    std::weak_ptr<BaseBundleItem> weak = Self<BaseBundleItem>();
    priceText->OnIAPPurchaseSuccess = [weak](const std::string& id) {
        // OnBuySuccess is looked up when the purchase succeeds, not when this callback is made, so
        // an owner may set it after Init.
        if (auto self = weak.lock(); self && !self->IsDestroyed() && self->OnBuySuccess)
            self->OnBuySuccess(id);
    };
}

// Both buttons are switched on again at each Init, whatever the remaining count. A derived cell
// that needs them off has to do it in OnInit, which runs afterwards.
void BaseBundleItem::UpdateInterate() {
    if (priceText) priceText->SetButtonInteracable(true);
    if (mainButton) mainButton->SetInteractable(true);
}

}  // namespace Velkar
