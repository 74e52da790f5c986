/*
 * Runs the currency store screen. LoadStore puts the server's shops into the save, and
 * OnTabChanged draws one of them from there: it rebuilds scrollerData, restarts the countdown and
 * reloads the list, which calls back for the count, size and view of its shelves. A tap on a slot
 * goes to OnItemClicked, which opens the popup that fits the item. Purchases, paid refreshes and
 * timers that run out renew the save's store first and then draw through OnTabChanged again, so
 * the screen and the save stay in step.
 */
#include "shop/stores/store_scene.h"
#include "net/endpoints/shop/store_requests.h"
#include "services/menu/menu_texts.h"

#include <cmath>
#include <limits>

#include "core/events/events.h"
#include "core/progress/progress_utils.h"
#include "core/save/guild_membership.h"
#include "core/save/user_save_utilities.h"
#include "core/state/game_data.h"
#include "core/text/compact_parsers.h"
#include "core/text/number_format.h"
#include "engine/animation/tween/tween.h"
#include "engine/log/log.h"
#include "engine/scene/node.h"
#include "engine/task/wait.h"
#include "engine/text/format.h"
#include "engine/ui/controls/scroll_view.h"
#include "engine/ui/core/canvas.h"
#include "engine/ui/core/rect_transform.h"
#include "engine/ui/core/ui_system.h"
#include "equipment/item_use/choice_reward_tooltip_scene.h"
#include "equipment/screens/equipment_info_scene.h"
#include "net/request/server_manager.h"
#include "records/campaign/campaign_save.h"
#include "records/core/config_all.h"
#include "records/core/core_config.h"
#include "records/core/user.h"
#include "records/equipment/equipment_config.h"
#include "records/equipment/equipment_save.h"
#include "records/equipment/item_config.h"
#include "records/shop/shop_save.h"
#include "records/shop/store_config.h"
#include "records/shop/store_save.h"
#include "records/shop/store_wire.h"
#include "screens/common/screen_texts.h"
#include "screens/icons/icon_manager.h"
#include "screens/manager/scene_manager.h"
#include "screens/overlay/tool_tip.h"
#include "screens/sound/sound_ids.h"
#include "screens/sound/sound_manager.h"
#include "services/events/event_helper.h"
#include "services/gear/equipment_utils.h"
#include "services/locale/localization_manager.h"
#include "services/menu/overlay_menu_service.h"
#include "services/navigator/feature_navigator.h"
#include "shop/purchase/popup_confirm_purchase.h"
#include "shop/purchase/shop_notices.h"
#include "shop/stores/purchasing_item_scene.h"
#include "widgets/fitting/fitted_height.h"
#include "widgets/items/all_item_view.h"
#include "widgets/prices/price_colours.h"
#include "widgets/texts/text_label_utilities.h"

namespace Velkar {

using ScreenTexts::Tr;

namespace {

constexpr double kTickMs = 1000;
// Used twice by CentreToggles, as the pause before the glide and as its length, so the strip comes
// to rest after half a second.
constexpr double kToggleGlideSeconds = 0.25;

// A function-level static, so the connection object outlives the screen: OnKeyBack stores it here
// and closes the screen straight after.
Engine::Connection& MusicListener() {
    static Engine::Connection connection;
    return connection;
}
// The shelves' insets (left, bottom, right, top): under the notice line, or up in its place
// when there is no notice.
constexpr glm::vec4 kShelvesUnderNotice{20, 250, 20, 440};
// The top inset drops from 440 to 356, which gives the shelves 84 more units of height.
constexpr glm::vec4 kShelvesWithoutNotice{20, 250, 20, 356};
// The gap between two shelves, and how much taller than designed the shelves of a short store
// may grow.
constexpr float kShelfGap = 20;
constexpr float kShortShelvesGrowth = 1.5f;

// Null without an icon manager, so callers test the result before they set a sprite.
const Engine::Sprite* Icon(std::string_view id) {
    auto* icons = IconManager::TryInstance();
    return icons ? icons->GetItemIcon(id) : nullptr;
}

}  // namespace

// ---- The screen ----

void StoreScene::OnAwake() {
    btnBack->onClick = Call(&StoreScene::OnKeyBack);
    btnRefresh->onClick = Call(&StoreScene::OnRefreshStoreButtonClicked);
    // The two shelf prefabs are hidden but stay in use: CellView has the list make its shelves
    // from them, and PerRow and DesignedHeight measure them.
    shelveViewPf->SetTemplate(true);
    shelveViewPf->SetActive(false);
    specialShelveViewPf->SetTemplate(true);
    specialShelveViewPf->SetActive(false);
    storeList->delegate = this;
    storeList->spacing = kShelfGap;
    if (std::string lock = MenuTexts::UnlockTextOfFeature("heroStore"); !lock.empty())
        txtLockHero->SetText(std::move(lock));
    // Only a first icon: each tab change sets the main currency's sprite again, while the
    // diamond's is set here alone.
    if (const auto* icon = Icon("CUR2")) mainCurrencyImage->SetSprite(*icon);
    if (const auto* icon = Icon("HG")) diamondCurrencyImage->SetSprite(*icon);
    itemChanges = EventSubscription::To<EventItemChange>(this);
    for (const auto& toggle : scrollRectToggles->GetAllInChildren<StoreToggleButton>(false)) {
        toggleButtons.push_back(toggle);
        // The screen holds the toggles and each toggle holds this callback. A shared pointer in
        // the capture would close that circle and keep the screen alive.
        toggle->OnToggleActive =
            [weak = std::weak_ptr<StoreScene>(Self<StoreScene>())](StoreRules::EStoreType type) {
                if (auto self = weak.lock(); self && !self->IsDestroyed())
                    self->OnTabChanged(static_cast<int>(type), true);
            };
    }
}

void StoreScene::OnObjectDestroyed() {
    // Unsubscribes before the base class tears down, so no item event reaches a screen that is
    // going away.
    itemChanges.Reset();
    Controller::OnObjectDestroyed();
}

void StoreScene::OnActive(std::shared_ptr<Data> data) {
    Controller::OnActive(data);
    if (auto* menu = IOverlayMenu::TryInstance()) menu->ChangeShowSetting(OverlayShowSetting::None);
    IsAsyncComplete = true;
    // A flag left set from an earlier showing would make Refresh return at once on this one.
    refreshing = false;
    const auto open = std::dynamic_pointer_cast<ViewData>(data);
    (void)Open(open ? StoreRules::OpeningTab(open->fromGuild, open->fromMaze, open->fromSpiritLodge)
                    : StoreRules::OpeningTab(false, false, false));
}

// Nothing is drawn until the store has been loaded, because OnTabChanged does nothing while the
// save has no store. When LoadStore gives false it has dealt with the failure itself, and this
// only stops.
Engine::Task<> StoreScene::Open(int tab) {
    if (!co_await LoadStore()) co_return;
    const User* save = GameData::TrySave();
    // Has to be settled before OnTabChanged, whose CentreToggles counts only the toggles that are
    // switched on.
    guildToggle->SetActive(save != nullptr && UserSaveUtilities::InGuild(*save));
    if (auto strip = scrollRectToggles->Get<Engine::ScrollView>())
        strip->SetHorizontalNormalizedPosition(0);
    OnTabChanged(tab, true);
}

// Gives true once an answer with the right number of shops has been accepted. A failed or
// misshapen answer gives false and leads back out of the screen, so callers only have to stop; an
// exception passes through to them.
Engine::Task<bool> StoreScene::LoadStore() {
    ShopNotices::ShowLoading(std::string(kLoadingKey));
    StoreData answer;
    try {
        answer = co_await StoreRequests::GetStore();
    } catch (...) {
        // The loading notice is taken down by hand, so it has to go on this path as well, or it
        // would stay up after a request that threw.
        ShopNotices::HideLoading(std::string(kLoadingKey));
        throw;
    }
    ShopNotices::HideLoading(std::string(kLoadingKey));
    if (answer.Failed()) {
        co_await ServerManager::Instance().ShowErrorBox(answer);
        // The player may have left while the error box was open. The screen steps back only if it
        // still exists and is the one the scene manager holds, so a newer showing is not closed by
        // mistake.
        if (!IsDestroyed() && SceneManager::Instance().Find(kScene) == this) OnKeyBack();
        co_return false;
    }
    // Tab indexes up to 5 go straight into listShops. With only five shops the maze tab would read
    // past the end, so any count but six is refused.
    if (static_cast<int>(answer.listShops.size()) != StoreRules::ShopAmount) {
        Engine::LogWarning(Engine::LogChannel::General,
                           "result.listShops.Count({0}) != ShopAmount({1})",
                           answer.listShops.size(), StoreRules::ShopAmount);
        OnKeyBack();
        co_return false;
    }
    if (User* save = GameData::TrySave())
        save->store = Engine::MakeRef<StoreData>(std::move(answer));
    co_return true;
}

// Draws one tab from the save without asking the server, so callers load or patch the store first.
// Without a store, a configuration or a valid index the screen is left as it was. The second
// parameter is true for openings and toggle taps; redraws after a refresh pass false, which leaves
// the toggle strip where the player put it.
void StoreScene::OnTabChanged(int tabIndex, bool handleMoveToggleScroller) {
    const User* save = GameData::TrySave();
    const ConfigAll* config = GameData::TryConfig();
    if (!save || !save->store || !config || tabIndex < 0 || tabIndex >= StoreRules::ShopAmount)
        return;
    // The same tab drawn again (after a purchase or a restock) keeps the player's place in it.
    const bool sameTab = tabIndex == currentTabIndex && storeList->NumberOfCells() > 0;
    // Changed only after sameTab has been compared with the old index, and before the list
    // reloads, because CellView finds its shop through this member.
    currentTabIndex = tabIndex;
    panelLockHero->SetActive(tabIndex == static_cast<int>(StoreRules::EStoreType::HERO) &&
                             !Utilities::CheckUnlockFeature("heroStore"));
    for (const auto& toggle : toggleButtons) toggle->UpdateUI(tabIndex);

    scrollerData.clear();
    const Shop& shop = *save->store->listShops[static_cast<std::size_t>(tabIndex)];
    // The dungeon store has no table, so its scrollerData stays empty and the list gets no
    // shelves.
    if (const auto* table = StoreRules::SlotTable(*config, tabIndex)) {
        std::vector<StoreRules::MissingSlot> missing;
        // The models live in the screen's own scrollerData, so their callbacks hold the screen
        // weakly; a shared pointer would keep it alive through its own member.
        std::weak_ptr<StoreScene> weak = Self<StoreScene>();
        for (const auto& slot : StoreRules::Slots(shop, *table, &missing)) {
            scrollerData.push_back({slot.row, slot.item,
                                    [weak](const StoreItemModel& model) {
                                        if (auto self = weak.lock(); self && !self->IsDestroyed())
                                            (void)self->OnItemClicked(model);
                                    },
                                    slot.viewIndex});
        }
        // A slot without a row is only logged, with its shop and id, and the others are still on
        // show.
        for (const auto& slot : missing) {
            if (slot.special)
                Engine::LogWarning(
                    Engine::LogChannel::General,
                    "Cannot find special storeSetConfig - shopIndex:{0} - itemId:{1}", tabIndex,
                    slot.id);
            else
                Engine::LogWarning(Engine::LogChannel::General,
                                   "Cannot find storeSetConfig - shopIndex:{0} - itemId:{1}",
                                   tabIndex, slot.id);
        }
    }

    const bool heroScenery = tabIndex == static_cast<int>(StoreRules::EStoreType::HERO) ||
                             tabIndex == static_cast<int>(StoreRules::EStoreType::ARENA);
    detailHeroStore->SetActive(heroScenery);
    detailStore->SetActive(!heroScenery);
    titleText->SetText(Tr(StoreRules::TitleKeys[static_cast<std::size_t>(tabIndex)]));
    diamondWrap->SetActive(tabIndex == static_cast<int>(StoreRules::EStoreType::BLACK_MARKET));
    const std::string_view currency = StoreRules::CurrencyIds[static_cast<std::size_t>(tabIndex)];
    if (const auto* icon = Icon(currency)) mainCurrencyImage->SetSprite(*icon);
    auto tip = mainCurrencyImage->GetNode()->Get<ToolTip>();
    // This runs on each tab change, so the tooltip already on the icon is kept and only given the
    // new currency.
    if (!tip) tip = mainCurrencyImage->GetNode()->Add<ToolTip>();
    tip->SetKeyForItem(currency);
    hardCurrencyText->SetText(NumberFormatUtil::FormatMoney(StoreRules::Owned(currency)));
    diamondCurrencyText->SetText(NumberFormatUtil::FormatMoney(StoreRules::Owned("HG")));

    ShowRefreshPrice(shop);

    // The old countdown has to end first. Otherwise each tab change would leave one more running,
    // all writing to the same label with different reset times.
    StopRoutines();
    StartRoutine(Countdown(shop.resetTime));

    const auto* table = StoreRules::SlotTable(*config, tabIndex);
    // A save without campaign progress counts as stage 0, so the first row with a stage above 0
    // supplies the notice.
    const auto hint =
        table ? StoreRules::UnlockHintStage(*table, save->lb ? save->lb->currentAreaStage : 0)
              : std::nullopt;
    dialogText->GetNode()->Parent()->SetActive(hint.has_value());
    // Without a notice its empty line goes and the shelves move up.
    const glm::vec4 inset = hint ? kShelvesUnderNotice : kShelvesWithoutNotice;
    // The lock panel gets the same insets as the list, so it covers the same area whether or not
    // there is a notice.
    for (Engine::Node* node : {storeList->GetNode(), &*panelLockHero}) {
        if (auto rect = node->Get<Engine::RectTransform>()) {
            rect->Stretch(inset.x, inset.y, inset.z, inset.w);
        }
    }
    if (hint)
        dialogText->SetText(
            Engine::FormatText(Tr("STRING_STORE_DIALOG"), Utilities::AreaStageToString(*hint)));
    // Comes after the insets are set, because the growth of the shelves is worked out from the
    // list's height.
    FillRows(sameTab);
    if (handleMoveToggleScroller) CentreToggles();
}

// Shows the first item of the next refresh's price. Without a configuration row or a price, both
// icon and number are hidden.
void StoreScene::ShowRefreshPrice(const Shop& shop) {
    const ConfigAll* config = GameData::TryConfig();
    std::vector<Item> price;
    if (config && currentTabIndex < static_cast<int>(config->StoreRefreshConfig.size())) {
        if (const auto& row = config->StoreRefreshConfig[static_cast<std::size_t>(currentTabIndex)])
            price = StoreRules::RefreshPrice(*row, shop.resetIndex);
    }
    const Engine::Sprite* icon = price.empty() ? nullptr : Icon(price.front().itemId);
    // Icon and number are switched separately, so a price whose icon cannot be found still shows
    // its number.
    refreshPriceIcon->GetNode()->SetActive(icon != nullptr);
    if (icon) refreshPriceIcon->SetSprite(*icon);
    refreshPriceText->GetNode()->SetActive(!price.empty());
    if (price.empty()) return;
    refreshPriceText->SetText(NumberFormatUtil::FormatMoney(price.front().number));
    // Recoloured on each draw, since both the price and the balance may have changed. Owning
    // exactly the price counts as being able to pay.
    refreshPriceText->SetTextColour(
        PriceColourOnGold(StoreRules::Owned(price.front().itemId) >= price.front().number));
}

int StoreScene::PerRow() const {
    // At least 1, because NumberOfCells divides by this.
    return std::max(1, shelveViewPf->Get<ShelveView>()->ItemViewCount());
}

std::vector<StoreItemModel> StoreScene::RowModels(int row) const {
    // With 3 to a shelf and 7 models, row 0 takes models 0 to 2, row 2 takes model 6 alone, and
    // row 3 starts past the end and comes back empty.
    const std::size_t start = static_cast<std::size_t>(row) * static_cast<std::size_t>(PerRow());
    if (start >= scrollerData.size()) return {};
    const std::size_t end = std::min(scrollerData.size(), start + PerRow());
    return {scrollerData.begin() + static_cast<std::ptrdiff_t>(start),
            scrollerData.begin() + static_cast<std::ptrdiff_t>(end)};
}

bool StoreScene::SpecialRow(int row) const {
    const auto models = RowModels(row);
    // The first model's type picks the shelf for the whole row. The empty test comes first because
    // a row past the end has no front.
    return !models.empty() && models.front().storeSetConfig->type == StoreSetConfig::SPECIAL_TYPE;
}

float StoreScene::DesignedHeight(int row) const {
    // Read from the prefab, so FillRows can add up the heights before any shelf is built.
    const auto& prefab = SpecialRow(row) ? specialShelveViewPf : shelveViewPf;
    return prefab->Get<Engine::RectTransform>()->DeclaredSize().y;
}

int StoreScene::NumberOfCells(RecyclingListView&) {
    const int perRow = PerRow();
    // Rounds up so that a part-filled shelf counts: 7 models at 3 to a shelf give (7 + 2) / 3 = 3,
    // and no models give 0.
    return (static_cast<int>(scrollerData.size()) + perRow - 1) / perRow;
}

// A store of a few shelves spreads them over the room of the list, up to half as tall again.
float StoreScene::CellSize(RecyclingListView&, int row) {
    // The growth is the same for each row, and FillRows sets it before the reload that asks for
    // sizes.
    return DesignedHeight(row) + rowGrowth;
}

std::shared_ptr<Engine::Node> StoreScene::CellView(RecyclingListView& list, int row) {
    const bool special = SpecialRow(row);
    // The prefab passed here has to agree with the branch below: a special row is filled through
    // SpecialShelveView, the others through ShelveView.
    auto view = list.GetCellView(special ? specialShelveViewPf.Ptr() : shelveViewPf.Ptr());
    // Shown before it is filled: a special shelf starts its countdown.
    view->SetActive(true);
    const std::vector<StoreItemModel> models = RowModels(row);
    if (special) {
        const User* save = GameData::TrySave();
        const std::int64_t reset =
            save && save->store ? save->store->listShops[static_cast<std::size_t>(currentTabIndex)]
                                      ->specialResetTime
                                : 0;
        std::weak_ptr<StoreScene> weak = Self<StoreScene>();
        // The special shelf runs on its own reset time. When that runs out it asks for the same
        // reload as the main countdown.
        view->Get<SpecialShelveView>()->SetData(models, reset, [weak] {
            if (auto self = weak.lock(); self && !self->IsDestroyed()) self->Refresh();
        });
    } else {
        view->Get<ShelveView>()->SetData(models);
    }
    return view;
}

std::vector<std::shared_ptr<ShelveView>> StoreScene::Rows() const {
    std::vector<std::shared_ptr<ShelveView>> built;
    for (int row = 0; row < storeList->NumberOfCells(); ++row) {
        // Rows that have no view at the moment are skipped, so a position in the result is not
        // always the row's number.
        if (Engine::Node* view = storeList->GetCellViewAtDataIndex(row))
            built.push_back(view->Get<ShelveView>());
    }
    return built;
}

void StoreScene::FillRows(bool keepPlace) {
    // Read before the forced layout and the reload, either of which may move the list. Another tab
    // starts at 0.
    const float place = keepPlace ? storeList->NormalizedPosition() : 0;
    // The shelves' growth follows the list's room, which the notice line above it moves.
    if (auto* ui = Engine::UiSystem::TryCurrent()) ui->ForceLayout(*GetNode());
    const auto view = storeList->GetNode()->Get<Engine::RectTransform>();
    const Engine::Canvas* canvas = view ? view->GetCanvas() : nullptr;
    const int count = NumberOfCells(*storeList);
    float designed = 0;
    float lowest = std::numeric_limits<float>::infinity();
    for (int row = 0; row < count; ++row) {
        designed += DesignedHeight(row);
        lowest = std::min(lowest, DesignedHeight(row));
    }
    const float room = view ? view->Size().y : 0;
    // What is left once the designed shelves and the gaps between them are placed. A room of 1000
    // with two shelves of 400 leaves 1000 - 800 - 20 = 180; shelves that do not fit make it
    // negative.
    const float left = room - designed - kShelfGap * static_cast<float>(std::max(0, count - 1));
    const float tallerBy = canvas ? canvas->Size().y - FittedHeight::kDesignScreenHeight : 0.f;
    rowGrowth = TallScreenRows::Growth(left, tallerBy, count, lowest, kShortShelvesGrowth);
    // Last, because the reload asks CellSize for heights that already include the new growth.
    storeList->ReloadData(place);
}

// Writes the time left once a second until the reset is reached, then reloads the store. The delay
// runs on real time, so a change of game speed does not affect it. The redraw after the reload
// starts a new countdown with the new reset time.
Engine::Task<> StoreScene::Countdown(std::int64_t resetTime) {
    while (!TextLabelUtilities::SetResetIn(*refreshText, resetTime)) {
        co_await Engine::DelayRealtime(kTickMs);
    }
    Refresh();
}

void StoreScene::CentreToggles() {
    int count = 0;
    int position = 0;
    for (const auto& toggle : toggleButtons) {
        // Hidden toggles, such as the guild's for a player without one, are not counted, so the
        // position is the place the player sees. If no toggle is active it stays 0.
        if (!toggle->GetNode()->ActiveSelf()) continue;
        ++count;
        if (toggle->IsActive) position = count;
    }
    const auto target = StoreRules::CentreToggle(count, position);
    // A second tap may come during a glide; two tweens would pull the strip to different ends.
    Engine::KillTweensOf(*this);
    auto strip = scrollRectToggles->Get<Engine::ScrollView>();
    if (!target || !strip) return;
    // After a short pause the strip glides to its end.
    const float to = *target;
    // Shared by both lambdas. It is read again when the glide starts, because the player may have
    // dragged the strip during the pause and the old value would make it jump.
    auto from = std::make_shared<float>(strip->HorizontalNormalizedPosition());
    std::weak_ptr<Engine::ScrollView> weak = strip;
    Engine::MakeTween(kToggleGlideSeconds,
                      [weak, from, to](float t) {
                          if (auto view = weak.lock())
                              view->SetHorizontalNormalizedPosition(*from + (to - *from) * t);
                      })
        .OnStart([weak, from] {
            if (auto view = weak.lock()) *from = view->HorizontalNormalizedPosition();
        })
        .SetDelay(kToggleGlideSeconds)
        .SetUnscaled()
        .SetLink(*this);
}

void StoreScene::Refresh() {
    // The main countdown, a special shelf and a popup's answer may ask at nearly the same moment.
    // A request made during a load is dropped, not queued, as that load already brings the new
    // state.
    if (refreshing) return;
    (void)RunRefresh();
}

Engine::Task<> StoreScene::RunRefresh() {
    refreshing = true;
    const bool loaded = co_await LoadStore();
    // Cleared before the redraw, which starts a countdown that may call Refresh itself. The redraw
    // uses the current index, so a tab chosen during the load is the one drawn.
    refreshing = false;
    if (loaded && !IsDestroyed()) OnTabChanged(currentTabIndex, false);
}

Engine::Task<> StoreScene::OnRefreshStoreButtonClicked() {
    const User* save = GameData::TrySave();
    const ConfigAll* config = GameData::TryConfig();
    if (!save || !save->store || !config ||
        currentTabIndex >= static_cast<int>(config->StoreRefreshConfig.size()))
        co_return;
    // Kept for the whole exchange, so the price asked, the confirmation and the request concern
    // one store even if the tab changes meanwhile.
    const int tab = currentTabIndex;
    const auto& refresh = config->StoreRefreshConfig[static_cast<std::size_t>(tab)];
    const std::vector<Item> price = StoreRules::RefreshPrice(
        *refresh, save->store->listShops[static_cast<std::size_t>(tab)]->resetIndex);
    // Without a price there is neither a question nor a refresh.
    if (price.empty()) co_return;
    auto confirm = std::make_shared<PopupConfirmPurchase::ConfirmPurchaseData>();
    confirm->itemId = price.front().itemId;
    confirm->itemCount = price.front().number;
    confirm->messageKey = "POPUP_CONFIRM_REFRESH_STORE";
    const auto answer = co_await SceneManager::Instance().PopupWithReturnedData(
        std::string(PopupConfirmPurchase::kScene), confirm);
    if (!answer || answer->Result != ReturnedData::YES) co_return;
    (void)RefreshStore(tab, price);
}

Engine::Task<> StoreScene::RefreshStore(int tab, std::vector<Item> price) {
    ShopNotices::ShowLoading(std::string(kLoadingKey));
    StoreRefreshRequest request;
    request.shopIndex = tab;
    StoreRefreshResponse answer;
    try {
        answer = co_await StoreRequests::RefreshStore(request);
    } catch (...) {
        ShopNotices::HideLoading(std::string(kLoadingKey));
        throw;
    }
    ShopNotices::HideLoading(std::string(kLoadingKey));
    if (answer.Failed() || !answer.shop) co_return;
    // Fetched again rather than carried across the request, during which the save could have
    // changed.
    User* save = GameData::TrySave();
    if (!save || !save->store) co_return;
    // Only this store is replaced; the others keep what they had. The shop and the removal of the
    // price both come before the redraw, which shows the next refresh price and the balance from
    // them.
    save->store->listShops[static_cast<std::size_t>(tab)] = answer.shop;
    ServerManager::Instance().SyncRemoveItem(price);
    OnTabChanged(tab, false);
}

// Takes the model by value: the popups are awaited here, and a refresh in the meantime rebuilds
// scrollerData and would leave a reference hanging.
Engine::Task<> StoreScene::OnItemClicked(StoreItemModel model) {
    const Item sold = StoreRules::FirstEntry(*model.shopItem);
    const Item cost = StoreRules::OnePrice(model.storeSetConfig->price);
    auto purchase = std::make_shared<PurchaseItemPopupData>();
    purchase->ShopIndex = currentTabIndex;
    purchase->SlotId = model.viewIndex;
    purchase->ItemId = sold.itemId;
    purchase->ItemCount = static_cast<int>(sold.number);
    purchase->ItemCostId = cost.itemId;
    purchase->ItemCostCount = static_cast<int>(cost.number);
    // The state at the moment of the tap. PurchasingItemScene gets its own copy and follows later
    // changes through item events.
    purchase->IsEnoughResource =
        StoreRules::Owned(cost.itemId) >= static_cast<float>(purchase->ItemCostCount);
    purchase->storeSetConfigType = model.storeSetConfig->type;
    const ConfigAll* config = GameData::TryConfig();
    SceneManager& screens = SceneManager::Instance();
    std::weak_ptr<StoreScene> weak = Self<StoreScene>();
    auto refresh = [weak] {
        if (auto self = weak.lock(); self && !self->IsDestroyed()) self->Refresh();
    };
    // Equipment opens its detail screen in purchase mode.
    Engine::Ref<EquipmentItem> piece;
    // A plain id is found in the table directly, and then the parse in the condition below is
    // skipped and piece stays empty. That is why piece is read further down only when plainPiece
    // is false.
    const bool plainPiece = config && config->EquipmentConfigP3Ref.Contains(sold.itemId);
    if (plainPiece || EquipmentUtils::IsEquipment(sold.itemId, piece)) {
        // The detail screen shows a card, and the player does not own one yet, so one is made up
        // at level 0. It is not put into the save here.
        auto card = Engine::MakeRef<InventoryEquipmentCard>();
        card->level = 0;
        card->bonusFaction = RaceCharacterType::Unknown;
        card->equipmentId = plainPiece ? sold.itemId : piece->itemId;
        if (!plainPiece) {
            card->bonusFaction = piece->bonusFaction;
            card->bonusHero = piece->bonusHero;
        }
        auto data = std::make_shared<EquipmentInfoV2Scene::EquipmentInfoV2SceneData>();
        data->inventoryEquipmentCard = card;
        data->buyable = true;
        data->price = cost;
        data->purchaseData = purchase;
        const auto answer =
            co_await screens.PopupWithReturnedData(std::string(EquipmentInfoV2Scene::kScene), data);
        // The detail screen reports a change with CHANGE, while the plain popup at the end counts
        // any answer but NO.
        if (answer && answer->Result == ReturnedData::CHANGE) refresh();
        co_return;
    }
    const auto* item = config ? config->ItemConfigRef.Find(sold.itemId) : nullptr;
    const auto* usable = config ? config->ConsumableItemConfigRef.Find(sold.itemId) : nullptr;
    // Either table can mark the item as a chest. This popup gets the refresh as a callback instead
    // of returning an answer.
    const bool chest =
        (item && *item && (*item)->typeItem == ItemType::ChoiceReward) ||
        (usable && *usable && (*usable)->typeConsumableItem == ConsumableItemType::RandomHeroChest);
    if (chest) {
        co_await ChoiceRewardTooltipScene::ShowPurchase(purchase, refresh);
        co_return;
    }
    auto popup = std::make_shared<PurchasingItemScene::PurchaseItemPopupData>();
    // Copied by value, so the popup can update its own affordability flag without touching the
    // record made here.
    popup->purchase = *purchase;
    const auto answer =
        co_await screens.PopupWithReturnedData(std::string(PurchasingItemScene::kScene), popup);
    if (answer && answer->Result != ReturnedData::NO) refresh();
}

void StoreScene::OnEvent(const EventBase& event) {
    if (event.Id != EventEnum::ItemsChange) return;
    const auto& change = static_cast<const EventItemChange&>(event);
    // The event brings the new total, and only the open tab's currency is written, as the label
    // belongs to that tab.
    if (change.IdItems == StoreRules::CurrencyIds[static_cast<std::size_t>(currentTabIndex)])
        hardCurrencyText->SetText(NumberFormatUtil::FormatMoney(change.TotalValue));
}

// Leaves the store, both for the back button and when LoadStore turns an answer down.
void StoreScene::OnKeyBack() {
    if (auto* sound = SoundManager::TryInstance()) sound->StopBgmNonLoop();
    // Where the player goes next from here picks its own music: the camp or the maze.
    MusicListener() =
        FeatureNavigator::Instance().onGotoFeature.Connect([](const std::string& feature) {
            // The lambda captures nothing and looks the sound manager up when it runs, because by
            // then this screen has been closed. Features other than these two leave the music as
            // it is.
            auto* sound = SoundManager::TryInstance();
            if (!sound) return;
            if (feature == "s_base_menu") sound->SetBgm(BgmId::ENV_Camp);
            if (feature == "s_Arcanemaze") sound->SetBgm(BgmId::ENV_Mission);
        });
    SceneManager::Instance().Close(kScene);
}

}  // namespace Velkar
