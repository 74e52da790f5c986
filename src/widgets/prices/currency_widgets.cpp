/*
 * Draws owned amounts and costs by looking up icons, formatting numbers through WidgetTexts and
 * writing both into bound child widgets. The currency row rebuilds pooled views from a list of
 * ids, then updates single views as item changes arrive between enable and disable. The row and
 * the one-currency panel also tell a flying reward where to end, taking the centre of an icon.
 * Shop, item-source and store-price behaviour comes in through static callbacks, which are tested
 * before they are called.
 */
#include "widgets/prices/currency_widgets.h"

#include <stdexcept>

#include "core/events/events.h"
#include "engine/log/log.h"
#include "engine/scene/node.h"
#include "engine/ui/core/rect_transform.h"
#include "engine/ui/core/ui_system.h"
#include "engine/ui/theme/theme.h"
#include "net/request/server_manager.h"
#include "records/core/core_config.h"
#include "records/core/items.h"
#include "records/equipment/item_config.h"
#include "screens/icons/frame_border_manager.h"
#include "screens/icons/icon_manager.h"
#include "screens/manager/canvas_events_off.h"
#include "screens/manager/controller.h"
#include "screens/manager/scene_manager.h"
#include "screens/overlay/tool_tip.h"
#include "screens/shortcuts/scene_utilities.h"
#include "screens/sound/sound_ids.h"
#include "screens/sound/sound_manager.h"
#include "widgets/common/day_refresh.h"
#include "widgets/common/view_helpers.h"
#include "widgets/common/widget_data.h"
#include "widgets/common/widget_texts.h"
#include "widgets/items/item_views.h"
#include "widgets/lists/container_utilities.h"
#include "widgets/popups/item_tooltip_scene.h"

namespace Velkar {

using WidgetViews::SetPicture;

std::function<Engine::Task<>(std::string)> ItemView::openFindItem;
std::function<void(Engine::Label&, const std::string&)> ButtonPrice::setPriceText;

namespace {

const Engine::Sprite* ItemIcon(std::string_view id) {
    IconManager* icons = IconManager::TryInstance();
    return icons ? icons->GetItemIcon(id) : nullptr;
}

// A rect at x 100, y 40 that is 60 wide and 20 high gives (130, 50, 0). A node without a
// RectTransform falls back to its world position.
glm::vec3 CentreOf(const Engine::Node& node) {
    const auto rect = node.Get<Engine::RectTransform>();
    if (!rect) return node.WorldPosition();
    const Engine::Rect& at = rect->WorldRect();
    return {at.x + at.width / 2, at.y + at.height / 2, 0};
}

// Null while the handle does not exist; callers test for it, so a row can be filled or destroyed
// without one.
RewardAnimationSingletonIngameHandle* Landing() {
    return RewardAnimationSingletonIngameHandle::TryInstance();
}

// The currencies whose views receive flying rewards.
constexpr std::string_view kLandingCurrencies[] = {"CUR2", "CUR18"};

}  // namespace

// ---- ItemView

void ItemView::OnAwake() {
    plusObject->onClick = Call(&ItemView::OnTapPlus);
}

void ItemView::Init(const Item& data) {
    itemId = data.itemId;
    SetPicture(*iconImage, ItemIcon(itemId));
    amountText->SetText(WidgetTexts::ShortMoney(data.number));
    // Init runs again for each amount change and each refill of a pooled view, so an existing tip
    // is reused; adding one without looking would stack a ToolTip per call.
    auto tip = iconImage->GetNode()->Get<ToolTip>();
    if (!tip) tip = iconImage->GetNode()->Add<ToolTip>();
    tip->SetKeyForItem(itemId);
    // The same two conditions TapPlus branches on. The plus is set either way, so a pooled view
    // that passes to an item without a source hides it again.
    plusObject->GetNode()->SetActive(itemId == kPremiumCurrency ||
                                     WidgetData::HasItemSource(itemId));
}

bool ItemView::PlusShown() const {
    return plusObject->GetNode()->ActiveSelf();
}

void ItemView::OnTapPlus() {
    StartRoutine(TapPlus());
}

Engine::Task<> ItemView::TapPlus() {
    SoundManager::PlayUi(UiClipId::UI_tap, this);
    // The screen the plus sits on takes no taps while the shop or the item's sources open.
    auto* manager = SceneManager::TryInstance();
    // The guard lives in the coroutine's frame, so it lasts until the awaited shop or popup has
    // finished.
    const CanvasEventsOff screenOff(manager ? manager->Top() : nullptr);
    // The id is fixed at the tap; a later Init on this pooled view does not change which item the
    // routine works for.
    const std::string id = itemId;
    if (id == kPremiumCurrency) {
        // The shop callback is tested after the day check has passed, not before the wait.
        if (co_await DayRefresh::Pass() && SceneUtilitites::openGemShop)
            co_await SceneUtilitites::openGemShop();
    } else if (WidgetData::HasItemSource(id) && openFindItem) {
        co_await openFindItem(id);
    }
}

// ---- ItemContainer

ItemContainer::ItemContainer(const ItemContainer& other)
    : Engine::Component(other),
      IRegister(other),
      IAnimationRewardRegister(other),
      currentItemIds(other.currentItemIds) {}

// Init hands the landing handle a raw pointer to this row, which must be gone before the memory
// is. This covers a row that ends without OnObjectDestroyed.
ItemContainer::~ItemContainer() {
    if (auto* landing = Landing()) landing->RemoveRegister(this);
}

void ItemContainer::OnAwake() {
    itemTemplate->GetNode()->SetActive(false);
}

void ItemContainer::OnObjectDestroyed() {
    Follow(false);
    if (auto* landing = Landing()) landing->RemoveRegister(this);
    Component::OnObjectDestroyed();
}

// Changes are not heard while the row is hidden, so the amounts are read anew before it starts to
// follow them.
void ItemContainer::OnEnable() {
    Refresh();
    Follow(true);
}

void ItemContainer::OnDisable() {
    Follow(false);
}

void ItemContainer::Follow(bool on) {
    if (!on) {
        itemChanges.Reset();
        return;
    }
    // Every change of the save's amounts comes on the bus.
    itemChanges = EventSubscription::To<EventItemChange>(this);
}

// An item this row does not show is skipped. The total is the new whole amount, not the
// difference.
void ItemContainer::ShowAmount(const std::string& itemId, float total) {
    if (ItemView* view = GetItemView(itemId)) view->Init(Item(itemId, total));
}

void ItemContainer::Init(std::vector<std::string> itemList) {
    currentItemIds = std::move(itemList);
    // Removing first keeps a second Init from leaving this row registered under ids of the earlier
    // list.
    if (auto* landing = Landing()) {
        landing->RemoveRegister(this);
        landing->AddRegister(currentItemIds, this);
    }
    Refresh();
}

void ItemContainer::Refresh() {
    // A pooled view may be given another id below, so the map is filled from scratch; an old entry
    // would write one item's amount into another item's view.
    dictItemView.clear();
    // Only the gem views receive flying rewards, on their icon: none keeps an old target.
    for (const auto& view : poolViews)
        for (const auto& target : view->GetNode()->GetAllInChildren<ItemAnimationReward>(true))
            target->Destroy();
    ContainerUtilities::UpdateContainer<ItemView, std::string>(
        poolViews, itemTemplate.Ptr(), *itemTemplate->GetNode()->Parent(), currentItemIds,
        [this](ItemView& view, const std::string& id) {
            view.Init(Item(id, WidgetData::OwnedAmount(id)));
            // With the ids HG and CUR2 both views enter the map, but just the CUR2 icon gets a
            // landing target.
            if (std::find(std::begin(kLandingCurrencies), std::end(kLandingCurrencies), id) !=
                std::end(kLandingCurrencies))
                view.IconImage().GetNode()->Add<ItemAnimationReward>()->SetItems({id});
            dictItemView[id] = &view;
        });
}

// Null for an id the row does not show. poolViews owns the view, and after a Refresh the same view
// may stand for another id.
ItemView* ItemContainer::GetItemView(const std::string& itemId) const {
    const auto found = dictItemView.find(itemId);
    return found == dictItemView.end() ? nullptr : found->second;
}

void ItemContainer::OnEvent(const EventBase& eventBase) {
    // This check must come before the cast, which takes the event for an EventItemChange without
    // testing it.
    if (eventBase.Id != EventEnum::ItemsChange) return;
    const auto& change = static_cast<const EventItemChange&>(eventBase);
    ShowAmount(change.IdItems, change.TotalValue);
}

bool ItemContainer::IsActive() const {
    return GetNode() && GetNode()->ActiveInHierarchy();
}

glm::vec3 ItemContainer::GetEndPositionAnimation(const std::string& itemId) const {
    // An id without a view lands on the centre of the whole row, and a row without a node gives
    // the origin.
    if (ItemView* view = GetItemView(itemId)) return CentreOf(*view->IconImage().GetNode());
    return GetNode() ? CentreOf(*GetNode()) : glm::vec3(0);
}

// ---- CurrencyPanel

void CurrencyPanel::OnStart() {
    // curId has to be set before this runs: the icon is picked here and not again, while OnEvent
    // compares with curId each time.
    SetPicture(*imgIcon, ItemIcon(curId));
    UpdateValueCurrency(WidgetData::OwnedAmount(curId));
}

void CurrencyPanel::UpdateValueCurrency(float totalValue) {
    txtValue->SetText(WidgetTexts::ShortMoney(totalValue));
}

// Changes the label and nothing else, so the next item change for curId overwrites the number.
void CurrencyPanel::SetTempValueCurrency(long long totalValue) {
    txtValue->SetText(WidgetTexts::ShortMoney(static_cast<double>(totalValue)));
}

void CurrencyPanel::OnEvent(const EventBase& eventBase) {
    if (eventBase.Id != EventEnum::ItemsChange) return;
    const auto& change = static_cast<const EventItemChange&>(eventBase);
    if (change.IdItems == curId) UpdateValueCurrency(change.TotalValue);
}

bool CurrencyPanel::IsActive() const {
    return GetNode() && GetNode()->ActiveInHierarchy();
}

// The id is ignored, as the panel has one currency and so one place to land.
glm::vec3 CurrencyPanel::GetEndPositionAnimation(const std::string&) const {
    return CentreOf(*imgIcon->GetNode());
}

// ---- ExchangePriceItem

void ExchangePriceItem::Init(const std::string& itemId, float amount) {
    id = itemId;
    SetPicture(*icon, ItemIcon(itemId));
    // The owned amount is read once and this widget listens to no changes, so Init has to run
    // again after the player gains or spends the item.
    priceText->SetText(WidgetTexts::ExchangeText(amount, WidgetData::OwnedAmount(itemId)));
    button->onClick = Call(&ExchangePriceItem::OnButtonClick);
}

void ExchangePriceItem::OnButtonClick() {
    ItemTooltipScene::Show(id, false);
}

// ---- ButtonPrice

void ButtonPrice::InitPrice(std::string package) {
    iapId = std::move(package);
    // Until the store feature binds its callback, the label names the package instead of a price.
    if (setPriceText) {
        setPriceText(*txtPrice, iapId);
    } else {
        txtPrice->SetText("No iap " + iapId);
    }
}

void ButtonPrice::Highlight(bool on) {
    iconHighLight->SetActive(on);
}

// ---- BarCurrency

void BarCurrency::InitData(BarCurrencydata data) {
    barCurrencydata = std::move(data);
    // A row of one id, whose owned amount stays live while shown; the price label beside it
    // changes through this class's own calls.
    itemContainer->Init({barCurrencydata.itemResourceName});
    usedCurrencyText->SetText(WidgetTexts::PlainNumber(barCurrencydata.priceOneExchange));
}

// Needs InitData first, since the price is 0 until then. With a price of 20, an amount of 5 writes
// the short form of 100.
void BarCurrency::updateCuusedCurrencyText(int amount) {
    usedCurrencyText->SetText(WidgetTexts::ShortMoney(barCurrencydata.priceOneExchange * amount));
}

// ---- GiftForConsumptionItem

void GiftForConsumptionItem::SetView(const std::string& itemId, float amount) {
    const ItemConfig* row = WidgetData::FindItem(itemId);
    // Thrown before a child is touched, so an unknown id leaves the cell as it was.
    if (!row) throw std::invalid_argument("a spend gift needs an item configuration id: " + itemId);
    txtId->SetText(itemId);
    txtMain->SetText(WidgetTexts::ShortMoney(amount));
    if (Engine::UiSystem* ui = Engine::UiSystem::TryCurrent()) {
        backgroundImage->styleName = RarityPanelName(static_cast<int>(row->rarity));
        backgroundImage->style = ui->GetTheme().Panel(backgroundImage->styleName);
    }
    const FrameBorderManager* frames = FrameBorderManager::TryInstance();
    if (frames) SetPicture(*borderImage, frames->GetSpriteItemBorder(row->rarity));
    SetPicture(*iconImage, ItemIcon(row->itemId));
    // Hidden first, so a reused cell does not keep the tag of an earlier item when this one has
    // none.
    tagImage->GetNode()->SetActive(false);
    const bool tagged = row->typeItem == ItemType::Consumable ||
                        row->typeItem == ItemType::ShardConsumable ||
                        row->typeItem == ItemType::ResourceItem;
    if (!tagged) return;
    if (const ConsumableItemConfig* consumable = WidgetData::FindConsumable(itemId)) {
        const Engine::Sprite* tag =
            frames ? frames->GetSpriteItemTag(consumable->typeConsumableItem) : nullptr;
        tagImage->GetNode()->SetActive(tag != nullptr);
        SetPicture(*tagImage, tag);
        // Replaces the item icon set above with the character's, so it has to come after it.
        if (consumable->typeConsumableItem == ConsumableItemType::UniqueHeroCard) {
            IconManager* icons = IconManager::TryInstance();
            SetPicture(*iconImage,
                       icons ? icons->GetCharacterIcon(consumable->rewardDetail) : nullptr);
        }
    }
}

}  // namespace Velkar
