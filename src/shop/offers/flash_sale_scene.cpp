/*
 * Runs the flash-sale popup around one shown sale, whose id is kept in data->iapId. OnActive takes
 * the open-data and calls LoadBundle, which joins the store config, the player's record and the
 * live-sale lists into what is on screen. Paging, dots and price buttons change the id and load
 * again, so per-sale state is reset in one place. Update turns the record's end time into the
 * countdown and sets outOfTime, which the purchase path reads. Slot picks go through a picker
 * popup, and changed ones are sent to the server without holding up the screen.
 */
#include "shop/offers/flash_sale_scene.h"
#include "shop/offers/limited_offer_purchase.h"

#include <algorithm>

#include "core/events/events.h"
#include "core/local/local_save_support.h"
#include "core/state/game_data.h"
#include "core/text/compact_parsers.h"
#include "engine/log/log.h"
#include "engine/scene/node.h"
#include "net/endpoints/shop/store_requests.h"
#include "records/core/config_all.h"
#include "records/core/user.h"
#include "records/equipment/item_config.h"
#include "records/shop/bundle_config.h"
#include "records/shop/offer_config.h"
#include "records/shop/purchase_records.h"
#include "screens/assets/internal_resource_manager.h"
#include "screens/common/screen_texts.h"
#include "screens/manager/scene_manager.h"
#include "screens/sound/sound_ids.h"
#include "services/analytics/analytic_manager.h"
#include "services/menu/overlay_menu_service.h"
#include "shop/bundles/bundle_rules.h"
#include "shop/offers/flash_sale_helper.h"
#include "shop/offers/flash_sale_manager.h"
#include "shop/offers/special_offer_scene.h"
#include "shop/offers/trigger_offers.h"
#include "widgets/prices/currency_widgets.h"
#include "widgets/select/select_slots_scene.h"
#include "widgets/texts/text_label_utilities.h"

namespace Velkar {

using ScreenTexts::Tr;

namespace {

constexpr std::string_view kCountdownColour = "#04F7F9";

// Returns -1 for a sale that is no longer live; callers treat that as a case of its own, not as an
// index.
int PositionOf(const std::vector<TriggerOfferData>& sales, const std::string& id) {
    for (std::size_t i = 0; i < sales.size(); ++i)
        if (sales[i].id == id) return static_cast<int>(i);
    return -1;
}

}  // namespace

// ---- Dots ----

void OnOffNode::OnAwake() {
    btnNode->onClick = Call(&OnOffNode::OnNodeClick);
}

void OnOffNode::InitNode(const TriggerOfferData& sale, std::function<void(OnOffNode&)> onclick) {
    data = sale;
    Onclick = std::move(onclick);
    // Dots are reused between loads, so each starts switched off until ActiveNode marks the shown
    // sale.
    OffNode();
}

void OnOffNode::ShowNode(bool isActive) {
    iconActive->SetActive(isActive);
    iconInactive->SetActive(!isActive);
}

void OnOffNode::OnNodeClick() {
    if (Onclick) Onclick(*this);
}

// ---- The popup ----

std::vector<Ref<TriggerOfferData>>* FlashSaleScene::RecordsOf(BundleType type) const {
    // Booster records live in flashSaleNew and selectable ones in flashSale. The pointer leads
    // into the save itself, and null means that part of the save is absent.
    User* save = GameData::TrySave();
    if (!save) return nullptr;
    if (type == BundleType::BoosterBundle)
        return save->flashSaleNew ? &save->flashSaleNew->allFlashSales : nullptr;
    return save->flashSale ? &save->flashSale->selectableBoosterOffers : nullptr;
}

std::shared_ptr<FlashSaleScene::FlashSaleSceneData> FlashSaleScene::Accept(
    const std::shared_ptr<Data>& open) const {
    return std::dynamic_pointer_cast<FlashSaleSceneData>(open);
}

std::string_view FlashSaleScene::PictureOf(int position) {
    switch (position) {
        case 0:
            return "FlashSale_Low";
        case 1:
            return "FlashSale_Medium";
        case 2:
            return "FlashSale_Heigh";
        // Covers -1, a sale not among the live ones, as well as any place after the third.
        default:
            return "FlashSale_Bundle";
    }
}

void FlashSaleScene::OnAwake() {
    titleText->SetText(Tr("STRING_BOOSTER_BUNDLE_NORMAL_TEXT"));
    cellPrefab->SetTemplate(true);
    cellPrefab->SetActive(false);
    dotPrefab->SetTemplate(true);
    dotPrefab->SetActive(false);
    // The handlers hold the popup weakly, so a node's callback does not keep it alive, and a tap
    // that comes after its destruction does nothing.
    std::weak_ptr<FlashSaleScene> weak = Self<FlashSaleScene>();
    // Makes all the cells once: kCells for rewards and as many for choices. Later loads only show,
    // fill and reorder them. They are created alternately in one container, which is why
    // LoadBundle has to set their sibling order.
    for (int k = 0; k < kCells; ++k) {
        auto reward = Engine::Instantiate(cellPrefab.Ptr(), cellContainer.Ptr());
        listitems.push_back(reward->Get<SpecialOfferItem>());
        auto slot = Engine::Instantiate(cellPrefab.Ptr(), cellContainer.Ptr());
        auto cell = slot->Get<SpecialOfferItem>();
        cell->OnClick = [weak, k] {
            if (auto self = weak.lock(); self && !self->IsDestroyed()) (void)self->OnTabSelect(k);
        };
        selectedItems.push_back(cell);
    }
    listPrice = pagingBundleSelect->GetAllInChildren<ButtonPrice>(true);
    for (std::size_t k = 0; k < listPrice.size(); ++k) {
        if (auto button = listPrice[k]->GetNode()->FindDeep("button")) {
            // The button's place in listPrice is its index for OnTapBuy, and
            // LoadListPriceSelectBundle fills the buttons by that same index.
            button->Get<Engine::Button>()->onClick = [weak, k] {
                if (auto self = weak.lock(); self && !self->IsDestroyed())
                    self->OnTapBuy(static_cast<int>(k));
            };
        }
    }
    backButton->onClick = [weak] {
        auto self = weak.lock();
        if (!self || self->IsDestroyed()) return;
        self->PlayUiSound(UiClipId::UI_back_cancel_btn);
        self->OnKeyBack();
    };
    buyButton->onClick = Call(&FlashSaleScene::OnTapPurchase);
    selectButton->onClick = Call(&FlashSaleScene::OnTabSelectFirstEmpty);
    previousButton->onClick = Call(&FlashSaleScene::OnSwitchOptionPreviousClick);
    nextButton->onClick = Call(&FlashSaleScene::OnSwitchOptionNextClick);
    AnalyticManager::AnalyticsSelectContent("flashSale", "flashSale");
}

void FlashSaleScene::OnActive(std::shared_ptr<Data> open) {
    Controller::OnActive(open);
    LocalSaveSupport::CheckFirstFlashSale = false;
    IsAsyncComplete = true;
    if (auto* menu = IOverlayMenu::TryInstance()) menu->ChangeShowSetting(OverlayShowSetting::None);
    auto given = Accept(open);
    // Open-data of another kind ends the opening here: no sale is loaded and the title from
    // OnAwake stays.
    if (!given) return;
    data = given;
    // This title is a fallback. LoadBundle runs next, and TitleFromTriggers may replace it with
    // the text of a trigger row.
    titleText->SetText(data->isApplyLocalize ? Tr(data->keyTitle) : data->keyTitle);
    LoadBundle(data->iapId, data->type);
    const bool booster = data->type == BundleType::BoosterBundle;
    pagingBundleBooster->SetActive(booster && FlashSaleHelper::GetListOfferAvailable().size() > 1);
    pagingBundleSelect->SetActive(!booster);
    UpdateVisibleButton();
}

void FlashSaleScene::OnShown() {
    Controller::OnShown();
    // Tells the manager that a popup is already up, so that a newly pushed sale need not open
    // another; OnHidden takes the mark back.
    if (auto* sales = FlashSaleManager::TryInstance()) sales->flashSaleOpenning = true;
    updates = EventSubscription::To<EventUpdateFlashSale>(this);
}

void FlashSaleScene::OnHidden() {
    if (auto* sales = FlashSaleManager::TryInstance()) sales->flashSaleOpenning = false;
    updates.Reset();
    Controller::OnHidden();
}

void FlashSaleScene::OnEvent(const EventBase& event) {
    if (event.Id == EventEnum::UpdateFlashSale) Show();
}

std::vector<TriggerOfferData> FlashSaleScene::Siblings() const {
    return data && data->type == BundleType::BoosterBundle
               ? FlashSaleHelper::GetListOfferAvailable()
               : FlashSaleHelper::GetListSelectAvailable();
}

// Rebuilds the popup for one sale. Callers set data->iapId to the same id first, because the price
// highlight and the pager read it from data instead of this parameter.
void FlashSaleScene::LoadBundle(std::string id, BundleType type) {
    selectButton->GetNode()->SetActive(true);
    GetFlashImage(id, type);
    FlashSaleHelper::SetPriceText(*priceText, id);
    // The ended mark, the picks and the record belong to the sale shown before. Without this
    // reset, one expired sale would make the next one look ended too.
    outOfTime = false;
    slots.Clear();
    flashSaleData = {};
    // With no matching record flashSaleData stays null: the rewards still show from the config,
    // but the countdown is blank and OnTapPurchase refuses to buy.
    if (auto* list = RecordsOf(type)) {
        for (const auto& sale : *list) {
            if (sale && sale->id == id) {
                flashSaleData = sale;
                break;
            }
        }
    }
    if (type == BundleType::SelectableBundle) LoadListPriceSelectBundle();
    TitleFromTriggers(id);
    const ConfigAll* config = GameData::TryConfig();
    const auto* bundleRow = config ? config->IAPConfigRef.Find(id) : nullptr;
    // A missing row becomes a default IAPConfig, so the steps below need no null checks.
    const IAPConfig bundle = bundleRow && *bundleRow ? **bundleRow : IAPConfig();
    discountText->SetText(std::to_string(bundle.saleOffTag) + "%");
    std::vector<Item> entries;
    // An item list that cannot be parsed leaves entries empty. The failure is logged and the popup
    // still opens, with no reward cells.
    try {
        entries = Utilities::ParseStringToListItem(bundle.item);
    } catch (const std::invalid_argument&) {
        Engine::LogWarning(Engine::LogChannel::General, "flash sale {} has the items {}", id,
                           bundle.item);
    }
    // Needs the record found above, since the player's saved picks are passed in with the entries.
    auto [rewards, selects] = TriggerOffers::SplitSelectable(
        entries, flashSaleData ? &flashSaleData->selectedItems : nullptr, slots.Choices());
    amountSelect = slots.Show(selectedItems, selects);
    // Rewards beyond the kCells prepared cells are not shown: seven rewards give amountReward 5.
    amountReward = std::min<int>(kCells, static_cast<int>(rewards.size()));
    for (int k = 0; k < kCells; ++k) {
        const auto& cell = listitems[static_cast<std::size_t>(k)];
        cell->GetNode()->SetActive(k < amountReward);
        if (k >= amountReward) continue;
        cell->SetSelect(false);
        cell->SetItemData(rewards[static_cast<std::size_t>(k)].itemId,
                          rewards[static_cast<std::size_t>(k)].number, false, false);
    }
    // The cells stand in the order of the bundle's item list, choices among the rewards.
    int reward = 0;
    // For a list of reward, choice, reward, the places are: first reward cell 0, first choice cell
    // 1, second reward cell 2. An entry without a cell of its own is counted in its kind but uses
    // up no place.
    int select = 0;
    int place = 0;
    for (const Item& entry : entries) {
        if (BundleRules::IsSelect(entry.itemId)) {
            if (select < amountSelect)
                selectedItems[static_cast<std::size_t>(select)]->GetNode()->SetSiblingIndex(
                    place++);
            ++select;
        } else {
            if (reward < amountReward)
                listitems[static_cast<std::size_t>(reward)]->GetNode()->SetSiblingIndex(place++);
            ++reward;
        }
    }
    ShowOnOffNode();
    UpdateVisibleButton();
}

void FlashSaleScene::TitleFromTriggers(const std::string& id) {
    const ConfigAll* config = GameData::TryConfig();
    if (!config) return;
    // The first matching row wins. When none matches, the title already on screen stays.
    for (const auto& row : config->FlashSaleTriggerConfig) {
        if (row && row->offerIds.find(id) != std::string::npos) {
            titleText->SetText(Tr(row->localizeKey));
            return;
        }
    }
}

void FlashSaleScene::GetFlashImage(const std::string& id, BundleType type) {
    if (type != BundleType::BoosterBundle) return;
    ShowPicture(PictureOf(PositionOf(FlashSaleHelper::GetListOfferAvailable(), id)));
}

void FlashSaleScene::ShowPicture(std::string_view name) {
    // The name is recorded even if no sprite loads; the image then keeps the sprite it had.
    picture = std::string(name);
    saleImage->GetNode()->SetActive(true);
    if (const auto* sprite = InternalResourceManager::LoadSprite(picture))
        saleImage->SetSprite(*sprite);
}

void FlashSaleScene::LoadListPriceSelectBundle() {
    // Hides every button first, so that one left from an earlier, longer list does not stay up.
    // With two live sales and three buttons, the third remains hidden.
    for (const auto& button : listPrice) {
        button->GetNode()->SetActive(false);
        button->Highlight(false);
    }
    const std::vector<TriggerOfferData> sales = FlashSaleHelper::GetListSelectAvailable();
    for (std::size_t k = 0; k < sales.size() && k < listPrice.size(); ++k) {
        listPrice[k]->GetNode()->SetActive(true);
        listPrice[k]->InitPrice(sales[k].id);
        listPrice[k]->Highlight(sales[k].id == data->iapId);
    }
}

// Despite its name this buys nothing: it switches the popup to the sale of the tapped price
// button.
void FlashSaleScene::OnTapBuy(int index) {
    if (index < 0 || index >= static_cast<int>(listPrice.size())) return;
    data->iapId = listPrice[static_cast<std::size_t>(index)]->PackageId();
    LoadBundle(data->iapId, data->type);
}

void FlashSaleScene::Update() {
    // Blanks the text when there is no record or id, when the label is switched off, or when the
    // form runs no countdown.
    if (!flashSaleData || !data || data->iapId.empty() || !countdownText->GetNode()->ActiveSelf() ||
        !CountdownRuns()) {
        countdownText->SetText("");
        return;
    }
    if (outOfTime) {
        countdownText->SetText(Tr("STRING_OFFER_END"));
        return;
    }
    // A true result latches outOfTime. Later frames then go straight to the ended text, and
    // OnTapPurchase shows the notice instead of starting a purchase, until LoadBundle clears the
    // mark.
    if (TextLabelUtilities::SetEndInWithHorsMins(*countdownText, flashSaleData->endTime,
                                                 kCountdownColour)) {
        outOfTime = true;
        countdownText->SetText(Tr("STRING_OFFER_END"));
    }
}

void FlashSaleScene::ShowOnOffNode() {
    const std::vector<TriggerOfferData> siblings = Siblings();
    const int position = PositionOf(siblings, data->iapId);
    const bool booster = data->type == BundleType::BoosterBundle;
    const bool several = siblings.size() > 1;
    previousButton->GetNode()->SetActive(several);
    nextButton->GetNode()->SetActive(several);
    if (booster) pagingBundleBooster->SetActive(several);
    // The pool only grows, so dots beyond the current number of sales must be hidden before the
    // needed ones are switched on again.
    for (const auto& dot : listOnOffNodePool) dot->GetNode()->SetActive(false);
    if (booster && several) {
        std::weak_ptr<FlashSaleScene> weak = Self<FlashSaleScene>();
        for (std::size_t i = 0; i < siblings.size(); ++i) {
            // The index rises by one and the pool grows as soon as they meet, so
            // listOnOffNodePool[i] exists below.
            if (i == listOnOffNodePool.size()) {
                auto node = Engine::Instantiate(dotPrefab.Ptr(), dotPrefab->ParentPtr());
                listOnOffNodePool.push_back(node->Get<OnOffNode>());
            }
            const auto& dot = listOnOffNodePool[i];
            dot->GetNode()->SetActive(true);
            dot->InitNode(siblings[i], [weak](OnOffNode& tapped) {
                if (auto self = weak.lock(); self && !self->IsDestroyed())
                    self->ShowOption(tapped.data.id);
            });
        }
        ActiveNode(position);
    }
    // The ends of the list stop the paging. With three sales, position 0 disables previous, and
    // position 2 disables next because 2 + 1 is not below 3.
    previousButton->SetInteractable(position != 0);
    nextButton->SetInteractable(position < 0 || position + 1 < static_cast<int>(siblings.size()));
}

void FlashSaleScene::ActiveNode(int position) {
    for (std::size_t i = 0; i < listOnOffNodePool.size(); ++i) {
        // A position of -1 matches no index, so every dot goes off.
        if (static_cast<int>(i) == position) {
            listOnOffNodePool[i]->OnNode();
        } else {
            listOnOffNodePool[i]->OffNode();
        }
    }
}

const Engine::Node& FlashSaleScene::SelectSlot(int place) const {
    // at() throws std::out_of_range for a place outside the prepared cells.
    return *selectedItems.at(static_cast<std::size_t>(place))->GetNode();
}

std::vector<bool> FlashSaleScene::Dots() const {
    std::vector<bool> dots;
    for (const auto& dot : listOnOffNodePool)
        if (dot->GetNode()->ActiveSelf()) dots.push_back(dot->IsOn());
    return dots;
}

void FlashSaleScene::ShowOption(const std::string& id) {
    data->iapId = id;
    LoadBundle(id, data->type);
}

void FlashSaleScene::OnSwitchOptionNextClick() {
    // The live list is read afresh at each tap, since sales can end while the popup is open.
    const auto siblings = Siblings();
    if (siblings.empty()) return;
    const int position = PositionOf(siblings, data->iapId);
    // A shown sale that has dropped out of the list leads to the first one; otherwise the step is
    // held at the last. With three sales, position 2 gives min(3, 2) = 2.
    const int next =
        position < 0 ? 0 : std::min<int>(position + 1, static_cast<int>(siblings.size()) - 1);
    ShowOption(siblings[static_cast<std::size_t>(next)].id);
}

void FlashSaleScene::OnSwitchOptionPreviousClick() {
    const auto siblings = Siblings();
    const int position = PositionOf(siblings, data->iapId);
    // Also covers an empty list, for which PositionOf returns -1.
    if (position < 0) return;
    ShowOption(siblings[static_cast<std::size_t>(std::max(position - 1, 0))].id);
}

void FlashSaleScene::UpdateVisibleButton() {
    // Exactly one of the two buttons shows: choosing while a slot is empty, buying once none is.
    const bool empty = slots.AnyEmpty();
    selectButton->GetNode()->SetActive(empty);
    buyButton->GetNode()->SetActive(!empty);
}

Engine::Task<> FlashSaleScene::OnTabSelect(int slot) {
    // All kCells slot cells carry a tap handler, but only the first amountSelect belong to the
    // shown bundle.
    if (slot >= amountSelect) co_return;
    auto options = std::make_shared<SelectItemScene::SelectItemData>();
    const std::map<std::string, int> before = slots.Choices();
    slots.FillPicker(*options);
    // The choices and keys are captured by value because the picker calls this later, while this
    // coroutine is suspended. The slot being listed is looked up at each call, as it is the picker
    // that knows it.
    options->checkExist = [before, keys = slots.KeysByPlace()](const std::string& itemId,
                                                               int position) {
        // The picker asks while it lists one slot, which may take its own pick again.
        const SelectItemScene* picker = SelectItemScene::Instance;
        const auto listed = picker ? keys.find(picker->SelectingGroupIndex()) : keys.end();
        return CheckExistItem(before, itemId, position,
                              listed != keys.end() ? listed->second : std::string());
    };
    const auto answer = co_await SceneManager::Instance().PopupWithReturnedData(
        std::string(SelectItemScene::kScene), options);
    const auto chosen = std::dynamic_pointer_cast<SelectSlotsReturnData>(answer);
    // The popup may have been destroyed while the picker was up, so this check has to come before
    // any member is touched.
    if (!chosen || IsDestroyed()) co_return;
    slots.Apply(chosen->listIndexSelected);
    // The picks are applied by now; a form that answers false skips the button refresh and the
    // request.
    if (!TakesAnswer(chosen->listIndexSelected)) co_return;
    UpdateVisibleButton();
    // Even a picker put away sends what it emptied.
    if (slots.Differ(flashSaleData ? &flashSaleData->selectedItems : nullptr)) SendChoice();
}

// Sends the picks without waiting for the reply. The request is a by-value parameter, held in the
// coroutine's own frame, and the lambda captures nothing, so the coroutine refers to no member of
// the popup.
void FlashSaleScene::SendChoice() {
    UpdateSelectableTriggerOfferRequest request;
    request.id = ChoiceRequestId();
    slots.Store(request.selectedItem, flashSaleData ? &flashSaleData->selectedItems : nullptr);
    (void)[](UpdateSelectableTriggerOfferRequest sent)->Engine::Task<> {
        co_await StoreRequests::UpdateItemFlashSale(std::move(sent));
    }
    (std::move(request));
}

std::string FlashSaleScene::ChoiceRequestId() const {
    return flashSaleData ? flashSaleData->id : std::string();
}

bool FlashSaleScene::CheckExistItem(const std::map<std::string, int>& choices,
                                    const std::string& itemId, int /*position*/,
                                    const std::string& ownKey) {
    // The same option may not fill two slots.
    for (const auto& [key, choice] : choices) {
        if (key == ownKey) continue;
        const auto list = TriggerOffers::SelectableOptions(key);
        // A choice is an index into the options of its key. With three options, 1 means the
        // second, while -1 or 3 counts as no pick. Only item ids are compared, so the same item in
        // another amount is refused too.
        if (choice >= 0 && choice < static_cast<int>(list.size()) &&
            list[static_cast<std::size_t>(choice)]->itemId == itemId)
            return true;
    }
    return false;
}

Engine::Task<> FlashSaleScene::OnTabSelectFirstEmpty() {
    if (const int empty = slots.FirstEmpty(); empty >= 0) co_await OnTabSelect(empty);
}

Engine::Task<> FlashSaleScene::OnTapPurchase() {
    if (!data) co_return;
    // A missing record counts as zero purchases here so that the log line can be written before
    // the refusal below.
    const int bought = flashSaleData ? flashSaleData->timePurchased : 0;
    const int limit = OfferPurchaseLimit(data->iapId);
    Engine::LogInfo(Engine::LogChannel::General, "flash sale {}: bought {} of {} times",
                    data->iapId, bought, limit);
    // A sale the player has no record of cannot be bought.
    if (!flashSaleData) co_return;
    // With a limit of 2, one earlier purchase still allows another; after two, the ended notice
    // appears and the popup closes.
    if (!outOfTime && bought < limit) {
        (void)co_await PurChaseMobile();
        co_return;
    }
    co_await ShowOfferEndedAndClose(SceneName());
}

Engine::Task<bool> FlashSaleScene::PurChaseMobile() {
    // The id is passed by value, so the purchase keeps the sale it began with even if another one
    // is shown meanwhile.
    co_return co_await BuyOfferAndClose(data->iapId, SceneName());
}

}  // namespace Velkar
