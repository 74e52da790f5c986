/*
 * Sells a chosen amount of one item. The slider reports each change through OnValueChange, which
 * the popup hooks in OnAwake to RefreshUI, so the item, the amount text, the price rows and the
 * buy button are all redrawn from the slider's value. Amount() reads that value back from the
 * slider and the popup keeps no copy. OnActive must have the data in place before it sets the
 * slider, because that step already redraws. A tap on buy compares GetPrice with the save and
 * leads either to Buy or to a question that can open the gem shop.
 */
#include "modes/common/popup_buy_item.h"

#include <cmath>

#include "core/save/user_save_utilities.h"
#include "core/state/game_data.h"
#include "engine/log/log.h"
#include "engine/scene/node.h"
#include "engine/text/format.h"
#include "engine/ui/graphics/label.h"
#include "modes/common/mode_screen.h"
#include "records/core/config_all.h"
#include "records/core/core_config.h"
#include "records/core/user.h"
#include "screens/common/screen_texts.h"
#include "screens/manager/scene_manager.h"
#include "screens/popups/popup_message.h"
#include "screens/shortcuts/scene_utilities.h"
#include "widgets/controls/button_long_press.h"
#include "widgets/items/all_item_view.h"
#include "widgets/lists/container_utilities.h"
#include "widgets/prices/price_item.h"

namespace Velkar {

// ---- The amount slider ----------------------------------------------------------------------

void SliderItem::OnAwake() {
    minusButton->OnClick = [this] { OnTapMinus(); };
    minusButton->OnHold = [this] { OnTapMinus(); };
    plusButton->OnClick = [this] { OnTapPlus(); };
    plusButton->OnHold = [this] { OnTapPlus(); };
    slider->wholeNumbers = true;
    slider->onValueChanged = [this](float value) { Changed(value); };
}

int SliderItem::CurrentValue() const {
    return static_cast<int>(std::trunc(slider->Value()));
}

// The bounds go in before the value. The value is then set silently and Changed is called by hand,
// so the text and the listener are brought up to date even when the slider already stood at `min`.
// For example, Init(1, 100) shows "1/100", while Init(1, 1) shows "1/1" with all three controls
// disabled.
void SliderItem::Init(int min, int max) {
    slider->minValue = static_cast<float>(min);
    slider->maxValue = static_cast<float>(max);
    const bool usable = min < max;
    slider->SetInteractable(usable);
    minusButton->SetInteractable(usable);
    plusButton->SetInteractable(usable);
    slider->SetValueWithoutNotify(static_cast<float>(min));
    Changed(slider->Value());
}

void SliderItem::SetValue(int value) {
    slider->SetValue(static_cast<float>(value));
}

// Goes through the slider rather than calling Changed, so a tap, a hold and a drag all reach the
// listener by the same path.
void SliderItem::OnTapMinus() {
    SetValue(CurrentValue() - 1);
}

void SliderItem::OnTapPlus() {
    SetValue(CurrentValue() + 1);
}

bool SliderItem::Usable() const {
    return slider->Interactable();
}

void SliderItem::Changed(float value) {
    const int whole = static_cast<int>(std::trunc(value));
    progressText->SetText(Engine::FormatText("{0}/{1}", whole, static_cast<int>(slider->maxValue)));
    if (OnValueChange) OnValueChange(whole);
}

// ---- The popup ------------------------------------------------------------------------------

void PopupBuyItem::OnAwake() {
    amountSlider->OnValueChange = [this](int) { RefreshUI(); };
    buyButton->onClick = Call(&PopupBuyItem::OnTabBuy);
    priceItemPrefab->GetNode()->SetActive(false);
}

void PopupBuyItem::OnActive(std::shared_ptr<Data> data) {
    // Must precede GetMin, GetMax and Init: an overridden bound may read currentData, and Init
    // calls RefreshUI, which asks for ItemId.
    Controller::OnActive(data);
    currentData = std::dynamic_pointer_cast<PopupBuyItemData>(data);
    // Null data, or data of another type, becomes an empty record, so ItemId is empty and the
    // title is left as it is.
    if (!currentData) currentData = std::make_shared<PopupBuyItemData>();
    minValue = GetMin();
    maxValue = GetMax();
    amountSlider->Init(minValue, maxValue);
    // The plain popup names what it sells; a popup for one kind of item keeps its own title.
    if (SceneName() == kScene && !ItemId().empty()) {
        if (const auto title = GetNode()->FindDeep("txtTitle")) {
            if (const auto label = title->Get<Engine::Label>())
                label->SetText(ScreenTexts::TrFormat(
                    "STRING_BUY_ITEM", {ScreenTexts::Tr("TOOLTIP_NAME_" + ItemId())}));
        }
    }
    IsAsyncComplete = true;
    RefreshUI();
}

int PopupBuyItem::Amount() const {
    return amountSlider->CurrentValue();
}

const std::string& PopupBuyItem::ItemId() const {
    // Static, so the returned reference stays valid when there is no data yet.
    static const std::string none;
    return currentData ? currentData->itemId : none;
}

void PopupBuyItem::RefreshUI() {
    const int amount = Amount();
    txtBuyAmount->SetText(Engine::FormatText("{0:N0}", amount));
    item->Init(ItemId(), static_cast<float>(amount));
    // Reached when an overridden GetMin lets the slider stand at 0; nothing can then be bought.
    buyButton->GetNode()->SetActive(amount > 0);
    const std::vector<Item> price = GetPrice();
    ContainerUtilities::UpdateContainer<PriceItem, Item>(
        pool, priceItemPrefab.Ptr(), *priceContanier, price,
        [](PriceItem& view, const Item& each, int) { view.Init(each.itemId, each.number); });
    // An item with no price shows no empty price bar.
    if (auto* bar = priceContanier->Parent()) bar->SetActive(!price.empty());
}

// Multiplies each configured entry by the amount, so 20 per item at an amount of 3 gives 60. The
// list is empty without a configuration, without a row for the item or while its activeBuy is off,
// and entries that come to 0 or less are dropped.
std::vector<Item> PopupBuyItem::GetPrice() const {
    std::vector<Item> price;
    const ConfigAll* config = GameData::TryConfig();
    const auto* row = config ? config->ItemConfigRef.Find(ItemId()) : nullptr;
    if (!row || !*row || !(*row)->activeBuy) return price;
    for (const Item& each : (*row)->privePerItem) {
        const float total = each.number * static_cast<float>(Amount());
        if (total > 0) price.emplace_back(each.itemId, total);
    }
    return price;
}

Engine::Task<> PopupBuyItem::OnTabBuy() {
    // Worked out again at the tap, so the check uses the amount the slider has now.
    const std::vector<Item> price = GetPrice();
    const User* save = GameData::TrySave();
    if (save && UserSaveUtilities::EnoughItems(*save, price)) {
        // Detached, so the tap's own task ends here without waiting for the purchase.
        Engine::RunDetached(Buy(), "a purchase");
        co_return;
    }
    auto question = PopupMessage::Notice("POPUP_NOT_ENOUGH_CURRENCY", false, "STRING_CANCEL");
    const auto answer = co_await SceneManager::Instance().PopupWithReturnedData(
        std::string(PopupMessage::kScene), question);
    // A missing answer or anything but YES leaves the popup open with its amount unchanged.
    if (answer && answer->Result == ReturnedData::YES) co_await GoToBuyResource();
}

Engine::Task<> PopupBuyItem::GoToBuyResource() {
    // SceneName is virtual, so a derived popup closes itself and not the base scene. Without an
    // openGemShop hook, closing is all that happens.
    SceneManager::Instance().Close(SceneName());
    if (SceneUtilitites::openGemShop) co_await SceneUtilitites::openGemShop();
}

Engine::Task<> PopupBuyItem::Buy() {
    co_return;
}

void PopupBuyItem::OpenScene(std::string sceneName, std::shared_ptr<Data> data) {
    Engine::RunDetached(
        SceneManager::Instance().AsyncView(std::move(sceneName), true, std::move(data)),
        "a screen of the purchase popup");
}

}  // namespace Velkar
