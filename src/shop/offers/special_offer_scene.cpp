/*
 * Runs the trigger offer popup: header, countdown, price, rewards, choice slots and the strip of
 * thumbnails for the other live offers. Show rebuilds the screen from data->triggerOfferId; it
 * runs on opening and again when a thumbnail is tapped, so state tied to one offer has to be reset
 * there. Update watches the end time and raises outOfTime, which OnTapBuy passes on with the
 * purchase. Choice slots are kept in slots: the picker's answer is applied to it, and changed
 * picks go to the server and into the player's record. While a slot is empty the select button
 * takes the place of the buy button.
 */
#include "shop/offers/special_offer_scene.h"
#include "net/endpoints/shop/shop_requests.h"

#include <algorithm>
#include <stdexcept>

#include "core/state/game_data.h"
#include "core/text/compact_parsers.h"
#include "engine/animation/tween/tween.h"
#include "engine/log/log.h"
#include "engine/scene/node.h"
#include "engine/task/wait.h"
#include "engine/text/format.h"
#include "engine/ui/controls/scroll_view.h"
#include "engine/ui/core/rect_transform.h"
#include "engine/ui/graphics/label.h"
#include "records/core/config_all.h"
#include "records/core/user.h"
#include "records/equipment/item_config.h"
#include "records/shop/bundle_config.h"
#include "records/shop/offer_config.h"
#include "records/shop/purchase_records.h"
#include "records/shop/trigger_offer_text.h"
#include "screens/assets/internal_resource_manager.h"
#include "screens/common/screen_texts.h"
#include "screens/icons/icon_manager.h"
#include "screens/manager/scene_manager.h"
#include "services/analytics/analytic_manager.h"
#include "services/menu/overlay_menu_service.h"
#include "shop/bundles/bundle_rules.h"
#include "shop/offers/limited_offer_purchase.h"
#include "shop/offers/trigger_offers.h"
#include "shop/purchase/iap_manager.h"
#include "shop/purchase/saved_purchases.h"
#include "widgets/items/all_item_view.h"
#include "widgets/select/select_slots_scene.h"
#include "widgets/texts/text_label_utilities.h"

namespace Velkar {

using ScreenTexts::Tr;

namespace {

constexpr glm::vec4 kWhite{1, 1, 1, 1};
constexpr double kStripSeconds = 0.5;
// Scales each colour channel to 81/255, about 0.32, while alpha stays full, so an unselected
// thumbnail looks darker but not see-through.
constexpr glm::vec4 kDimmed{0x51 / 255.f, 0x51 / 255.f, 0x51 / 255.f, 1};

// A missing record or list gives an empty vector, so callers can loop without a check. The vector
// is the caller's own, so entries added to or removed from the saved list do not disturb a running
// loop.
std::vector<Ref<TriggerOfferData>> Offers() {
    const IAPData* iap = SavedPurchases::Record();
    if (!iap || !iap->listTriggerOffer) return {};
    return *iap->listTriggerOffer;
}

}  // namespace

// ---- Cells ----

void SpecialOfferItem::OnAwake() {
    btnPlus->onClick = [weak = std::weak_ptr<SpecialOfferItem>(Self<SpecialOfferItem>())] {
        auto self = weak.lock();
        if (self && !self->IsDestroyed() && self->OnClick) self->OnClick();
    };
    // A new cell starts with the plus sign, so shown and the active nodes agree before any item is
    // set.
    ShowItem(ShowType::Plus);
}

void SpecialOfferItem::ShowItem(ShowType show) {
    shown = show;
    itemCell->SetActive(show == ShowType::Item);
    // The plus button's parent is switched, not the button itself, so whatever surrounds it in
    // that node appears and vanishes with it.
    btnPlus->GetNode()->Parent()->SetActive(show == ShowType::Plus);
}

// The two flags are accepted but not used here.
void SpecialOfferItem::SetItemData(const std::string& itemId, float amount, bool, bool) {
    ShowItem(ShowType::Item);
    auto cell = itemCell->Get<AllItemView>();
    std::weak_ptr<SpecialOfferItem> weak = Self<SpecialOfferItem>();
    // isSelect is read at the moment of the tap, so changing it later needs no new Init. While it
    // is off, a tap on the item does not reach OnClick.
    cell->Init(itemId, amount, [weak] {
        auto self = weak.lock();
        if (self && !self->IsDestroyed() && self->isSelect && self->OnClick) self->OnClick();
    });
    cell->LightRotate(true);
}

std::string SpecialOfferItem::ItemId() const {
    // The item view keeps its last item while hidden, so the id is given out only when the item is
    // really on show.
    return shown == ShowType::Item ? itemCell->Get<AllItemView>()->ItemId() : std::string();
}

void ThumnailButtonSlide::OnAwake() {
    btnThumnail->onClick = Call(&ThumnailButtonSlide::OnClickButton);
}

void ThumnailButtonSlide::InitItem(const TriggerOfferData& triggerOfferData,
                                   std::function<void(ThumnailButtonSlide&)> onClick) {
    trigger = triggerOfferData;
    OnClick = std::move(onClick);
    if (const auto* sprite = InternalResourceManager::LoadThumbSpecialSprite(trigger.id))
        imgThumnail->SetSprite(*sprite);
}

void ThumnailButtonSlide::OnClickButton() {
    if (OnClick) OnClick(*this);
}

void ThumnailButtonSlide::SelectButton() {
    selected = true;
    imgThumnail->colour = kWhite;
}

void ThumnailButtonSlide::UnSelectButton() {
    selected = false;
    imgThumnail->colour = kDimmed;
}

// ---- The popup ----

bool SpecialOfferScene::IsLive(const TriggerOfferData& offer, std::int64_t now) {
    // One purchase ends an offer, whatever its time. Without an end time it stays live; with
    // endTime 5000 it is live at 4999 and over at 5000.
    return offer.timePurchased == 0 && (offer.endTime == 0 || now < offer.endTime);
}

int SpecialOfferScene::LayoutOf(const std::vector<TrigerOfferTemplate>& templates,
                                std::string_view id) {
    const auto found = std::find_if(templates.begin(), templates.end(),
                                    [id](const auto& entry) { return entry.triggerID == id; });
    // An offer without a template entry gets layout 1, which ShowHeader draws with the texts
    // beside the picture.
    return found == templates.end() ? 1 : found->templateID;
}

// Reads entries such as "a:1;b:2". An entry that breaks the form throws and the whole text is
// refused, with no partial list returned.
std::vector<TrigerOfferTemplate> SpecialOfferScene::ParseTemplates(std::string_view text) {
    std::vector<TrigerOfferTemplate> templates;
    while (!text.empty()) {
        const auto end = text.find(';');
        const std::string_view entry = text.substr(0, end);
        // The last colon splits the entry, so an id may hold colons itself: "x:y:2" gives the id
        // "x:y" and layout 2.
        const auto colon = entry.rfind(':');
        if (colon == std::string_view::npos || colon == 0)
            throw std::invalid_argument("an offer template is \"id:layout\", not \"" +
                                        std::string(entry) + "\"");
        // std::stoi throws std::invalid_argument when no number follows the colon and
        // std::out_of_range when it does not fit an int.
        templates.push_back(
            {std::string(entry.substr(0, colon)), std::stoi(std::string(entry.substr(colon + 1)))});
        // The last entry needs no semicolon. A closing one is accepted too, as it leaves an empty
        // text and the loop ends.
        if (end == std::string_view::npos) break;
        text.remove_prefix(end + 1);
    }
    return templates;
}

int SpecialOfferScene::ShownBigImage() const {
    // 0 stands for the picture beside the texts, 1 for the one behind them and -1 for neither.
    return bigImage->GetNode()->ActiveSelf() ? 0 : bigImageBehind->GetNode()->ActiveSelf() ? 1 : -1;
}

void SpecialOfferScene::OnAwake() {
    titleText->SetText("TITLE");
    timeEndText->SetText("TIME_END");
    rewardText->SetText("CONTENT");
    specialOfferItemPrefab->SetTemplate(true);
    specialOfferItemPrefab->SetActive(false);
    slideThumnailPrefabs->SetTemplate(true);
    slideThumnailPrefabs->SetActive(false);
    // Both sets of cells are made once, kCells of each; Show then just fills, shows or hides them.
    // The place i is captured by value, so each slot cell reports its own place to ChooseSlot.
    for (int i = 0; i < kCells; ++i) {
        auto reward = Engine::Instantiate(specialOfferItemPrefab.Ptr(), itemContainer.Ptr());
        items.push_back(reward->Get<SpecialOfferItem>());
        auto slot = Engine::Instantiate(specialOfferItemPrefab.Ptr(), itemSelectContainer.Ptr());
        auto cell = slot->Get<SpecialOfferItem>();
        cell->OnClick = [weak = std::weak_ptr<SpecialOfferScene>(Self<SpecialOfferScene>()), i] {
            if (auto self = weak.lock(); self && !self->IsDestroyed()) (void)self->ChooseSlot(i);
        };
        selectedItems.push_back(cell);
    }
    backButton->onClick = Call(&SpecialOfferScene::OnKeyBack);
    buyButton->onClick = Call(&SpecialOfferScene::OnTapBuy);
    selectButton->onClick = Call(&SpecialOfferScene::OnTapSelect);
    AnalyticManager::AnalyticsSelectContent("specialOffer", "specialOffer");
}

void SpecialOfferScene::OnActive(std::shared_ptr<Data> open) {
    Controller::OnActive(open);
    IsAsyncComplete = true;
    // Opening without offer data keeps the data from before, so the screen comes back with the
    // offer it last showed.
    if (auto given = std::dynamic_pointer_cast<SpecialOfferData>(open)) data = given;
    if (!data) return;
    Show();
}

void SpecialOfferScene::OnTopView() {
    if (auto* menu = IOverlayMenu::TryInstance()) menu->ChangeShowSetting(OverlayShowSetting::None);
}

void SpecialOfferScene::Show() {
    if (auto* menu = IOverlayMenu::TryInstance()) menu->ChangeShowSetting(OverlayShowSetting::None);
    // Update does nothing once this is set, so a countdown that ended for the previous offer would
    // otherwise stop the one for the new offer.
    outOfTime = false;
    // Must come before SplitSelectable, which enters the new bundle's slots in the same map; picks
    // of the previous offer would otherwise count as slots of this one.
    slots.Clear();
    triggerOfferId = data->triggerOfferId;
    ShowHeader();
    // The strip is built once the screen has had a frame to lay itself out.
    StartRoutine([](SpecialOfferScene* self) -> Engine::Task<> {
        // The scene comes in as a parameter, which is copied into the coroutine's frame. A capture
        // would live in the temporary lambda, which is gone by the time the routine resumes.
        co_await Engine::NextFrame();
        self->ShowThumbnails();
    }(this));

    const ConfigAll* config = GameData::TryConfig();
    // Both are emptied first, since the lookups below may find nothing and the previous offer's
    // values would then stay.
    triggerOfferConfig = {};
    triggerOfferData = {};
    if (config) {
        if (const auto* row = config->TriggerOfferConfigRef.Find(triggerOfferId))
            triggerOfferConfig = *row;
    }
    for (const auto& offer : Offers()) {
        if (offer && offer->id == triggerOfferId) {
            triggerOfferData = offer;
            break;
        }
    }
    ShowHeader();
    titleText->SetText(Tr("STRING_TRIGGER_TITLE_" + triggerOfferId));
    congratulateText->SetText(Tr("STRING_TRIGGER_CONGRA_" + triggerOfferId));
    rewardText->SetText(Tr("STRING_TRIGGER_REWARD_" + triggerOfferId));
    // The countdown needs the player's own offer with its end; without one there is nothing to
    // count down to.
    timeEndText->GetNode()->SetActive(triggerOfferConfig && triggerOfferConfig->duration > 0 &&
                                      triggerOfferData);
    // Writes the time at once instead of leaving the old text until the next update. It has to
    // follow the line that shows timeEndText, because Update returns while that node is hidden.
    if (triggerOfferData) Update();
    const int bought = triggerOfferData ? triggerOfferData->timePurchased : 0;
    // Shows the purchases left: a limit of 3 with 1 bought gives 2. Without a config row the limit
    // counts as 0.
    limitTimeText->SetText(Engine::FormatText(
        Tr("STRING_TIME_PURCHASE"),
        (triggerOfferConfig ? triggerOfferConfig->limitTimeTrigger : 0) - bought));

    const auto* bundleRow = config ? config->IAPConfigRef.Find(triggerOfferId) : nullptr;
    const IAPConfig bundle = bundleRow && *bundleRow ? **bundleRow : IAPConfig();
    // A free or dollar price is shown as written. Another price text is read as items, and the
    // first one gives the amount and the icon.
    if (bundle.price == BundleRules::kFree || bundle.price.starts_with('$')) {
        priceText->SetText(bundle.price);
        priceImage->GetNode()->SetActive(false);
    } else {
        const Item cost = BundleRules::FirstItem(bundle.price);
        priceText->SetText(Engine::FormatText("{0:N0}", static_cast<std::int64_t>(cost.number)));
        auto* icons = IconManager::TryInstance();
        const Engine::Sprite* icon = icons ? icons->GetItemIcon(cost.itemId) : nullptr;
        priceImage->GetNode()->SetActive(icon != nullptr);
        if (icon) priceImage->SetSprite(*icon);
    }
    if (auto* iap = IAPManager::TryInstance()) {
        // Comes after the price from the config because it replaces it: when the store knows the
        // product, its localized price wins and the currency icon goes.
        if (const auto* product = iap->GetProductMetaDataByBundleId(triggerOfferId)) {
            priceText->SetText(product->localizedPrice);
            priceImage->GetNode()->SetActive(false);
        }
    }

    std::vector<Item> entries;
    try {
        // If parsing throws, entries stays empty, so the screen still opens, with neither rewards
        // nor slots, and the log names the offer.
        entries = Utilities::ParseStringToListItem(bundle.item);
    } catch (const std::invalid_argument&) {
        Engine::LogWarning(Engine::LogChannel::General, "offer {} has the items {}", triggerOfferId,
                           bundle.item);
    }
    auto [rewards, selectable] = TriggerOffers::SplitSelectable(
        entries, triggerOfferData ? &triggerOfferData->selectedItems : nullptr, slots.Choices());
    // Needs the picks that SplitSelectable has just put into slots.Choices(). The number of slots
    // shown is kept as the limit for ChooseSlot.
    amountSelect = slots.Show(selectedItems, selectable);
    itemSelectContainer->SetActive(amountSelect > 0);
    amountReward = std::min<int>(kCells, static_cast<int>(rewards.size()));
    itemContainer->SetActive(amountReward > 0);
    for (int i = 0; i < kCells; ++i) {
        const auto& cell = items[static_cast<std::size_t>(i)];
        // VIP points are hidden but keep their place: with three rewards and the points second,
        // cells 0 and 2 are shown and cell 1 stays off.
        const bool shown = i < amountReward &&
                           rewards[static_cast<std::size_t>(i)].itemId != BundleRules::kVipPoints;
        cell->GetNode()->SetActive(shown);
        if (!shown) continue;
        cell->SetSelect(false);
        cell->SetItemData(rewards[static_cast<std::size_t>(i)].itemId,
                          rewards[static_cast<std::size_t>(i)].number, false, false);
    }
    // Comes last, as it depends on the picks settled above.
    RefreshButtons();
}

void SpecialOfferScene::ShowHeader() {
    tagText->SetText(Tr("STRING_TAG_" + triggerOfferId));
    // Both pictures go off first, because the previous offer may have used the other layout.
    bigImage->GetNode()->SetActive(false);
    bigImageBehind->GetNode()->SetActive(false);
    const bool beside = LayoutOf(listTemplate, triggerOfferId) == 1;
    const auto& shown = beside ? bigImage : bigImageBehind;
    shown->GetNode()->SetActive(true);
    // Beside the picture the texts start right of it; over it, clear of the tag and centred.
    if (auto rect = textRect->Get<Engine::RectTransform>()) {
        const float left = beside ? kTextsBesidePicture : kTextsOverPicture;
        const float right = beside ? kTextsRight : kTextsOverPicture;
        rect->SetOffsets({left, 0}, {-right, 0});
    }
    congratulateText->SetAlign(
        beside ? Engine::HorizontalAlign::Left : Engine::HorizontalAlign::Centre,
        Engine::VerticalAlign::Top);
    if (const auto* picture = InternalResourceManager::LoadSprite("SpecialOffer_" + triggerOfferId))
        shown->SetSprite(*picture);
}

void SpecialOfferScene::ShowThumbnails() {
    // Old buttons are hidden and then taken again from the front, so a new one is made only when
    // more offers are live than ever before on this screen.
    for (const auto& button : listSlideButton) button->GetNode()->SetActive(false);
    const std::int64_t now = GameData::ServerUnixMsNow();
    std::size_t shown = 0;
    for (const auto& offer : Offers()) {
        if (!offer || !IsLive(*offer, now)) continue;
        if (shown == listSlideButton.size()) {
            auto node = Engine::Instantiate(slideThumnailPrefabs.Ptr(), rootSlideThumnail.Ptr());
            listSlideButton.push_back(node->Get<ThumnailButtonSlide>());
        }
        const auto& button = listSlideButton[shown++];
        button->GetNode()->SetActive(true);
        button->InitItem(*offer, [weak = std::weak_ptr<SpecialOfferScene>(
                                      Self<SpecialOfferScene>())](ThumnailButtonSlide& tapped) {
            auto self = weak.lock();
            if (!self || self->IsDestroyed()) return;
            Engine::LogInfo(Engine::LogChannel::General, "offer chosen in the strip: {}",
                            ToString(tapped.trigger));
            // The marks change right away, as the rebuilt strip comes a frame later, after Show.
            for (const auto& each : self->listSlideButton) {
                if (each.get() == &tapped) {
                    each->SelectButton();
                } else {
                    each->UnSelectButton();
                }
            }
            // Show reads the id from data, so it must be written first. data is the very object
            // the screen was opened with, so its owner sees the change too.
            self->data->triggerOfferId = tapped.trigger.id;
            self->Show();
        });
    }
    // Counts from 1, with 0 for an offer that is not in the strip. The second of four thumbnails
    // gives 2 / 4 = 0.5 as the place to scroll to.
    std::size_t chosen = 0;
    for (std::size_t i = 0; i < shown; ++i) {
        const auto& button = listSlideButton[i];
        if (button->trigger.id == data->triggerOfferId) {
            button->SelectButton();
            if (chosen == 0) chosen = i + 1;
        } else {
            button->UnSelectButton();
        }
    }
    // Without live offers there is nothing to scroll, and the division by zero is avoided.
    if (shown > 0) ScrollThumbnailsTo(static_cast<float>(chosen) / static_cast<float>(shown));
}

// Brings the chosen thumbnail into the strip: the ends when it lies within half a view of
// them, else the place that keeps it in sight.
void SpecialOfferScene::ScrollThumbnailsTo(float place) {
    std::shared_ptr<Engine::ScrollView> strip;
    // Climbs from the thumbnails' node to the nearest scroll view, so the strip may sit at any
    // depth below it.
    for (Engine::Node* node = rootSlideThumnail.Ptr().get(); node && !strip; node = node->Parent())
        strip = node->Get<Engine::ScrollView>();
    if (!strip || !strip->Content()) return;
    auto viewport = strip->GetNode()->Get<Engine::RectTransform>();
    const float content = strip->Content()->Size().x;
    // The visible share of the content, at most 1. A view of 400 over a content of 1000 gives 0.4,
    // so places up to 0.2 scroll to the start and places from 0.8 to the end.
    const float handle =
        viewport && content > 0 ? std::min(viewport->Size().x / content, 1.0f) : 1.0f;
    float target = 0;
    if (place <= handle / 2) {
        target = 0;
    } else if (place >= 1 - handle / 2) {
        target = 1;
    } else {
        // With a share of 0.4, place 0.5 gives 0.5 / 0.6 - 0.4, about 0.43. A share of 1 never
        // gets here, since the two ends then meet at 0.5, so the divisor is not zero.
        target = std::min(place / (1 - handle), 1 + handle) - handle;
    }
    // A scroll still under way is stopped before the position is read; two tweens would otherwise
    // pull the strip in different directions.
    Engine::KillTweensOf(*this);
    const float from = strip->HorizontalNormalizedPosition();
    // The tween holds the scroll view weakly, so it does not keep it alive after the screen is
    // gone.
    std::weak_ptr<Engine::ScrollView> weak = strip;
    Engine::MakeTween(kStripSeconds,
                      [weak, from, target](float t) {
                          if (auto view = weak.lock())
                              view->SetHorizontalNormalizedPosition(from + (target - from) * t);
                      })
        .SetUnscaled()
        .SetLink(*this);
}

void SpecialOfferScene::Update() {
    // The countdown runs only for an offer of the player's own that has a config row and a visible
    // time label; Show decides the last of these.
    if (!triggerOfferConfig || !triggerOfferData || triggerOfferId.empty() || outOfTime ||
        !timeEndText->GetNode()->ActiveSelf())
        return;
    // A true result is taken as the end of the offer. From then on the end text stays, and
    // OnTapBuy reports the offer as out of time.
    if (TextLabelUtilities::SetEndIn(*timeEndText, triggerOfferData->endTime)) {
        outOfTime = true;
        timeEndText->SetText(Tr("STRING_OFFER_END"));
    }
}

void SpecialOfferScene::RefreshButtons() {
    // One test drives both buttons, so exactly one of them is on: buying becomes possible once no
    // slot is empty.
    const bool empty = slots.AnyEmpty();
    buyButton->GetNode()->SetActive(!empty);
    selectButton->GetNode()->SetActive(empty);
}

Engine::Task<> SpecialOfferScene::ChooseSlot(int slot) {
    // Places from amountSelect on belong to hidden cells and have no slot behind them.
    if (slot >= amountSelect) co_return;
    auto options = std::make_shared<SelectItemScene::SelectItemData>();
    // The picker gets all shown slots at once, not just the tapped one, and its answer is one pick
    // for each place.
    slots.FillPicker(*options);
    const auto answer = co_await SceneManager::Instance().PopupWithReturnedData(
        std::string(SelectItemScene::kScene), options);
    const auto chosen = std::dynamic_pointer_cast<SelectSlotsReturnData>(answer);
    // The screen may have been closed while the popup was open, so this is checked before any slot
    // or button is touched.
    if (!chosen || IsDestroyed()) co_return;
    const bool putAway = slots.Apply(chosen->listIndexSelected);
    RefreshButtons();
    // Must follow Apply, since Differ compares the new picks with the record. A put-away answer,
    // or one that changes nothing, sends no request.
    if (!putAway && slots.Differ(triggerOfferData ? &triggerOfferData->selectedItems : nullptr))
        StoreChoices();
}

void SpecialOfferScene::StoreChoices() {
    UpdateSelectableTriggerOfferRequest request;
    request.id = triggerOfferConfig ? triggerOfferConfig->id : triggerOfferId;
    // Fills the request and the player's record in one go. The record is changed at once, without
    // waiting for the reply, so a later Differ compares against these picks.
    slots.Store(request.selectedItem,
                triggerOfferData ? &triggerOfferData->selectedItems : nullptr);
    // The service itself tells the player of a refusal; a second box here would repeat it.
    (void)ShopRequests::UpdateSelectableTriggerOffer(std::move(request));
}

Engine::Task<> SpecialOfferScene::OnTapSelect() {
    // The button leads to the first empty slot. With none empty FirstEmpty gives -1 and the tap
    // does nothing.
    if (const int empty = slots.FirstEmpty(); empty >= 0) co_await ChooseSlot(empty);
}

Engine::Task<> SpecialOfferScene::OnTapBuy() {
    // Without an offer of the player's own nothing counts as bought. The limit itself is checked
    // in BuyLimitedOffer, which also closes this screen by its name.
    const int bought = triggerOfferData ? triggerOfferData->timePurchased : 0;
    Engine::LogInfo(Engine::LogChannel::General, "buying the offer {}",
                    triggerOfferData ? ToString(*triggerOfferData) : triggerOfferId);
    co_await BuyLimitedOffer(triggerOfferId, bought, outOfTime, std::string(kScene));
}

}  // namespace Velkar
