// The store's shelves: the tab toggles, the slot cells and the rows that hold them.
#include "shop/stores/store_scene.h"

#include "core/events/events.h"
#include "core/text/number_format.h"
#include "engine/scene/node.h"
#include "engine/text/format.h"
#include "records/shop/store_config.h"
#include "records/shop/store_save.h"
#include "screens/common/screen_texts.h"
#include "screens/icons/icon_manager.h"
#include "services/events/event_helper.h"
#include "shop/stores/store_rules.h"
#include "widgets/items/all_item_view.h"

namespace Velkar {

using ScreenTexts::Tr;

namespace {

// Tints for the price label: white when the player owns enough of the currency, red when short.
constexpr glm::vec4 kWhite{1, 1, 1, 1};
constexpr glm::vec4 kRed{1, 0.3f, 0.3f, 1};

}  // namespace

// ---- Toggles ----

void StoreToggleButton::OnAwake() {
    // The handler holds the toggle weakly, so the button's callback does not keep its own toggle
    // alive. Only the inactive face is wired here, so a tap on the tab already showing raises
    // nothing.
    inactiveButton->onClick = [weak = std::weak_ptr<StoreToggleButton>(Self<StoreToggleButton>())] {
        auto self = weak.lock();
        if (self && !self->IsDestroyed() && self->OnToggleActive)
            self->OnToggleActive(self->storeType);
    };
}

// The tab index is the numeric value of the store type, so reordering that enum also changes which
// toggle lights up.
void StoreToggleButton::UpdateUI(int curTabIndex) {
    IsActive = static_cast<int>(storeType) == curTabIndex;
    activeButton->GetNode()->SetActive(IsActive);
    inactiveButton->GetNode()->SetActive(!IsActive);
}

// ---- Slot cells ----

void StoreItemView::OnAwake() {
    slotButton->onClick = Call(&StoreItemView::OnClick);
    itemChanges = std::make_shared<EventSubscription>(EventSubscription::To<EventItemChange>(this));
}

void StoreItemView::OnObjectDestroyed() {
    // Ends the subscription before the base teardown, so no item change reaches a half-destroyed
    // cell.
    itemChanges.reset();
    Engine::Component::OnObjectDestroyed();
}

// Cells are reused for other slots, so each part is set both ways here, shown or hidden; anything
// set only one way would linger from the previous slot.
void StoreItemView::SetData(StoreItemModel value) {
    model = std::move(value);
    const Item sold = StoreRules::FirstEntry(*model.shopItem);
    std::weak_ptr<StoreItemView> weak = Self<StoreItemView>();
    slotItem->Get<AllItemView>()->Init(sold.itemId, sold.number, [weak] {
        if (auto self = weak.lock(); self && !self->IsDestroyed()) self->OnClick();
    });
    const Item cost = StoreRules::OnePrice(model.storeSetConfig->price);
    priceId = cost.itemId;
    priceCount = static_cast<int>(cost.number);
    auto* icons = IconManager::TryInstance();
    const Engine::Sprite* icon = icons ? icons->GetItemIcon(priceId) : nullptr;
    // With no icon to show, the image is hidden so that the last slot's currency does not stay
    // beside the new price.
    priceIcon->GetNode()->SetActive(icon != nullptr);
    if (icon) priceIcon->SetSprite(*icon);
    priceValueText->SetText(NumberFormatUtil::FormatMoney(priceCount));
    // Needs priceCount from above; later changes in the balance arrive through OnEvent.
    ShowPriceColour(StoreRules::Owned(priceId));
    const bool available = StoreRules::Available(*model.shopItem, *model.storeSetConfig);
    unavailablePanel->SetActive(!available);
    priceIcon->GetNode()->Parent()->SetActive(available);
    auto view = slotItem->Get<AllItemView>();
    view->Reddot(available && StoreRules::SlotReddot(*model.shopItem));
    view->LightRotate(model.storeSetConfig->type == StoreSetConfig::SPECIAL_TYPE);
    saleGroup->SetActive(model.storeSetConfig->sale >= 1);
    if (model.storeSetConfig->sale >= 1)
        saleText->SetText(Engine::FormatText(Tr("STRING_SALE"), model.storeSetConfig->sale));
}

// An exact match is enough: at a price of 100, owning 100 gives white and 99 gives red.
void StoreItemView::ShowPriceColour(float owned) {
    priceValueText->SetTextColour(owned >= static_cast<float>(priceCount) ? kWhite : kRed);
}

void StoreItemView::OnEvent(const EventBase& event) {
    if (event.Id != EventEnum::ItemsChange) return;
    const auto& change = static_cast<const EventItemChange&>(event);
    // The event carries the new total, so the balance is not looked up again. Other currencies
    // leave this cell alone.
    if (change.IdItems == priceId) ShowPriceColour(change.TotalValue);
}

bool StoreItemView::ReddotShown() const {
    const auto dot = slotItem->FindDeep("reddotPanel");
    return dot && dot->ActiveSelf();
}

// The sold-out panel doubles as the click guard, for both the button and the item icon. The
// callback receives a reference to this cell's model, which the next SetData overwrites, so work
// that outlasts the call needs its own copy.
void StoreItemView::OnClick() {
    if (unavailablePanel->ActiveSelf() || !model.onButtonClicked) return;
    model.onButtonClicked(model);
}

// ---- Rows ----

void ShelveView::OnAwake() {
    itemViews = GetNode()->GetAllInChildren<StoreItemView>(true);
}

int ShelveView::ItemViewCount() const {
    // Counts from the node tree, not itemViews, so the answer does not depend on OnAwake having
    // run.
    return static_cast<int>(GetNode()->GetAllInChildren<StoreItemView>(true).size());
}

std::vector<std::shared_ptr<StoreItemView>> ShelveView::ItemViews() const {
    return itemViews;
}

void ShelveView::SetData(const std::vector<StoreItemModel>& itemModels) {
    // Covers a shelf filled before it has woken.
    if (itemViews.empty()) itemViews = GetNode()->GetAllInChildren<StoreItemView>(true);
    // Runs over cells, not models: with four cells and three models the fourth is hidden, and
    // models beyond the last cell are dropped.
    for (std::size_t i = 0; i < itemViews.size(); ++i) {
        const bool shown = i < itemModels.size();
        itemViews[i]->GetNode()->SetActive(shown);
        if (shown) itemViews[i]->SetData(itemModels[i]);
    }
}

// This hides the base SetData and does not override it; a call through a ShelveView pointer fills
// the cells but starts no countdown.
void SpecialShelveView::SetData(const std::vector<StoreItemModel>& itemModels,
                                std::int64_t resetTime, std::function<void()> onOutOfTimeCallback) {
    ShelveView::SetData(itemModels);
    // A reused shelf may still be counting down; without this, two routines would write to the
    // same label.
    StopRoutines();
    // The special slots end like an event does: "Ends in …" over a plate as wide as the text.
    StartRoutine(EventHelper::CountdownTimerWithBackground(
        resetTime, specialRefeshText.Ptr(), _imgBg.Ptr(), std::move(onOutOfTimeCallback)));
}

}  // namespace Velkar
