/*
 * Runs the shop screen: it requests the ships and their tabs, drops expired tabs, keeps the answer
 * and hands some tabs on to the save, the progress manager or registered keepers. The toggles and
 * panels are then rebuilt from that answer. A refresh runs through RunRefresh, UpdateShipData and
 * RefreshUI, and isRefreshing turns away further requests while the server is being asked. A
 * tapped ship toggle calls ShowShipPanel, which shows that ship's panel and hides the others. A
 * file-wide pointer to the live screen lets other code read tab data.
 */
#include "shop/screen/scene_iap.h"
#include "net/endpoints/shop/store_requests.h"

#include "shop/progress/iap_progress_player_manager.h"

#include <algorithm>
#include <map>

#include "core/events/events.h"
#include "core/save/user_save_utilities.h"
#include "core/state/game_data.h"
#include "engine/json/record.h"
#include "engine/log/log.h"
#include "engine/object/flag_on_exit.h"
#include "engine/scene/node.h"
#include "engine/ui/controls/scroll_view.h"
#include "engine/ui/core/rect_transform.h"
#include "engine/ui/core/ui_system.h"
#include "engine/ui/graphics/label.h"
#include "engine/ui/layout/layout_group.h"
#include "engine/ui/tags/tag_readers.h"
#include "net/request/server_manager.h"
#include "net/time/time_manager.h"
#include "records/core/user.h"
#include "records/shop/shop_save.h"
#include "screens/common/screen_texts.h"
#include "screens/icons/icon_manager.h"
#include "screens/manager/scene_manager.h"
#include "screens/overlay/overlay_message_box.h"
#include "screens/overlay/tool_tip.h"
#include "screens/sound/sound_ids.h"
#include "screens/sound/sound_manager.h"
#include "services/menu/overlay_menu_service.h"
#include "services/reddot/reddot_manager.h"
#include "services/reddot/reddot_name.h"
#include "services/reddot/reddot_support.h"
#include "shop/bundles/bundle_rules.h"
#include "shop/progress/iap_progress_player_manager.h"
#include "shop/screen/popup_shop_diamond.h"
#include "shop/screen/popup_shop_iap.h"
#include "shop/screen/ship_panels.h"
#include "shop/screen/shop_button.h"
#include "widgets/prices/shop_plus_badge.h"
#include "widgets/rewards/reward_animation.h"

namespace Velkar {

using ScreenTexts::Tr;
namespace {

SceneIAP* live = nullptr;

constexpr std::string_view kIdleMenu = "s_idle_menu";
// The text styles of a tab's name, on and off.
constexpr std::string_view kNameOn = "tabButtonDark";
constexpr std::string_view kNameOff = "tabButtonLight";
// A tab widens to its name up to this many times its layout's width; a longer name shrinks.
constexpr float kWidestTabFactor = 2;

// The map is created on first use, so a keeper can be registered even during static initialization
// of another source file.
std::map<ShopType, SceneIAP::TabDataKeeper>& TabDataKeepers() {
    static std::map<ShopType, SceneIAP::TabDataKeeper> keepers;
    return keepers;
}

}  // namespace

// ---- Toggles ----

void ToggleShip::OnAwake() {
    // The button sits inside the toggle, so the callback holds it weakly to avoid a cycle. The
    // ship type is read at the tap, not when the callback is made.
    inactiveButton->onClick = [weak = std::weak_ptr<ToggleShip>(Self<ToggleShip>())] {
        auto self = weak.lock();
        if (self && !self->IsDestroyed() && self->EventToggleOn)
            self->EventToggleOn(self->merchantShipType);
    };
}

void ToggleShip::UpdateUI(bool isActive) {
    // Only the inactive button is given a handler here, so tapping the ship already shown reports
    // nothing.
    activeButton->GetNode()->SetActive(isActive);
    inactiveButton->GetNode()->SetActive(!isActive);
}

void ToggleShip::OnRefresh() {
    reddot->SetActive(ReddotUtil::HaveReddot(merchantShipType));
}

void ToggleShop::OnAwake() {
    toggle->onClick = [weak = std::weak_ptr<ToggleShop>(Self<ToggleShop>())] {
        auto self = weak.lock();
        // A tab that is on ignores taps. A tap on another only reports its type; isOn changes when
        // MannualToggleOn or TurnOff is called.
        if (!self || self->IsDestroyed() || self->isOn) return;
        if (self->EventToggleOn) self->EventToggleOn(self->shopType);
    };
    Show();
}

void ToggleShop::MannualToggleOn() {
    isOn = true;
    Show();
}

void ToggleShop::TurnOff() {
    isOn = false;
    Show();
}

void ToggleShop::Show() {
    toggle->SetStyle(isOn ? "primary" : "secondary");
    if (auto label = toggle->GetNode()->GetInChildren<Engine::Label>(true)) {
        // The layout may let a long name shrink below the theme's least size.
        const float least = label->Style().minSize;
        // A named style replaces the label's whole style, so the layout's least size has to be
        // read before this line.
        label->SetStyle(std::string(isOn ? kNameOn : kNameOff));
        // A tab's name stays on one line and shrinks to fit instead.
        Engine::TextStyle oneLine = label->Style();
        oneLine.wrap = false;
        // With a theme minimum of 18 and a layout minimum of 12 this gives 12, which the next Show
        // reads back, so the limit does not grow when the tab switches.
        oneLine.minSize = std::min(oneLine.minSize, least);
        label->SetStyle(oneLine);
    }
}

// Sets the tab's width from its measured name. Without a label, a layout item or fonts, the width
// stays as it is.
void ToggleShop::FitWidthToName() {
    const auto label = toggle->GetNode()->GetInChildren<Engine::Label>(true);
    const auto item = GetNode()->Get<Engine::LayoutItem>();
    const Engine::UiSystem* ui = Engine::UiSystem::TryCurrent();
    if (!label || !item || !ui || !ui->Fonts()) return;
    // A negative leastWidth means the layout's width has not been read yet. It is kept once,
    // because the preferred size is overwritten below and a second call would otherwise start from
    // the widened value.
    if (leastWidth < 0) leastWidth = item->preferredSize.x;
    if (leastWidth <= 0) return;
    // The name's margins inside the toggle, as the layout set them.
    float margins = 0;
    // Adds up the side gaps of each node from the label up to, but not including, the toggle's own
    // node. Offsets of 12 and -8 add 12 - (-8) = 20.
    for (const Engine::Node* node = label->GetNode(); node && node != GetNode();
         node = node->Parent()) {
        if (const auto rect = node->Get<Engine::RectTransform>())
            margins += rect->OffsetMin().x - rect->OffsetMax().x;
    }
    float name = 0;
    // The wider of the two styles counts, so the tab keeps its width when it is switched on or
    // off.
    for (const std::string_view style : {kNameOn, kNameOff}) {
        Engine::TextStyle oneLine = Engine::CurrentTheme().Text(style);
        oneLine.wrap = false;
        // Best fit would measure the name already shrunk; the full size is needed to know how much
        // room it wants.
        oneLine.bestFit = false;
        name = std::max(name, Engine::MeasureText(*ui->Fonts(), label->Text(), oneLine).x);
    }
    // With a least width of 200, a name of 230.4 and margins of 20 give 251; a total of 90 gives
    // 200, and one of 500 stops at 400.
    const float width =
        std::clamp(std::ceil(name + margins), leastWidth, leastWidth * kWidestTabFactor);
    item->SetPreferredSize({width, item->preferredSize.y});
    // The minimum follows the preferred width, so that a layout group short of room does not
    // squeeze the tab below it.
    item->SetMinSize({width, item->minSize.y});
}

void ToggleShop::OnRefresh() {
    reddot->SetActive(ReddotUtil::HaveReddot(shopType));
}

// ---- The screen ----

SceneIAP* SceneIAP::Instance() {
    return live;
}

SceneIAP::~SceneIAP() {
    // If a newer screen has taken the pointer over, it must not be cleared by the old one.
    if (live == this) live = nullptr;
}

void SceneIAP::OnObjectDestroyed() {
    if (live == this) live = nullptr;
    // Ends the item-change subscription with the object, even if something still holds its memory.
    itemChanges.Reset();
    Controller::OnObjectDestroyed();
}

void SceneIAP::OnAwake() {
    live = this;
    btnBack->onClick = Call(&SceneIAP::OnKeyBack);
    currencyPlus->onClick = [] { ShowDiamondShopPoup(); };
    // Toggles and panels come from the layout and are gathered once. The server's answer decides
    // which of them show, but cannot add new ones.
    toggleShipList = shipToggles->GetAllInChildren<ToggleShip>(true);
    panelShipList = shipPanels->GetAllInChildren<BasePanelShip>(true);
    for (const auto& toggle : toggleShipList) {
        toggle->EventToggleOn =
            [weak = std::weak_ptr<SceneIAP>(Self<SceneIAP>())](MerchantShipType type) {
                // A tapped ship asks for no particular tab, so Unknown is passed on to its panel.
                if (auto self = weak.lock(); self && !self->IsDestroyed())
                    self->ShowShipPanel(type, ShopType::Unknown);
            };
    }
    if (auto* icons = IconManager::TryInstance()) {
        if (const auto* sprite = icons->GetItemIcon(kCurrency)) {
            currencyIcon->SetSprite(*sprite);
            // The bar's gathering icons are copies of its currency.
            if (const auto animator = GetNode()->FindDeep("itemAnimator")) {
                for (const auto& child : animator->Children()) {
                    if (child->Name() != "imgItemIcon") continue;
                    if (const auto image = child->Get<Engine::UiImage>()) image->SetSprite(*sprite);
                }
            }
        }
    }
    // A hold on the currency says what it is for.
    auto tip = currencyIcon->GetNode()->Get<ToolTip>();
    if (!tip) tip = currencyIcon->GetNode()->Add<ToolTip>();
    tip->SetKeyForItem(kCurrency);
    // Gems the player receives here fly to the shop's own counter.
    auto landing = currencyIcon->GetNode()->Get<ItemAnimationReward>();
    if (!landing) landing = currencyIcon->GetNode()->Add<ItemAnimationReward>();
    landing->SetItems({std::string(kCurrency)});
    // Of the bar's effects, only the one made for its currency shows.
    for (const auto& holder : currencyEffects->Children()) {
        // A holder shows if at least one of its children bears the currency's name; the last such
        // holder becomes currentEffect.
        bool own = false;
        for (const auto& effect : holder->Children()) own = own || effect->Name() == kCurrency;
        holder->SetActive(own);
        if (own) currentEffect = holder;
    }
    itemChanges = EventSubscription::To<EventItemChange>(this);
}

void SceneIAP::OnEvent(const EventBase& event) {
    // A change to any item updates the counter, not just one to the shop's currency.
    if (event.Id != EventEnum::ItemsChange) return;
    UpdateCurrency();
}

void SceneIAP::UpdateCurrency() {
    const User* save = GameData::TrySave();
    const float amount = save ? UserSaveUtilities::GetItemAmount(*save, kCurrency) : 0.f;
    currencyAmount->SetText(IOverlayMenu::ForMatMoney(static_cast<double>(amount)));
}

void SceneIAP::OnActive(std::shared_ptr<Data> data) {
    Controller::OnActive(data);
    IsAsyncComplete = true;
    if (auto* menu = IOverlayMenu::TryInstance()) menu->ChangeShowSetting(OverlayShowSetting::None);
    if (const auto* plus = ShopPlusButtonLocalData::TryInstance()) plus->OnOpenShop();
    if (auto* sound = SoundManager::TryInstance()) sound->SetBgm(BgmId::Shop);
    // Each opening starts a new count of the fallback refreshes that RefreshDefault limits.
    defaultRefreshes = 0;
    UpdateCurrency();
    Refresh(std::dynamic_pointer_cast<SceneIAPData>(data));
}

void SceneIAP::OnTopView() {
    // Set again because a screen opened above the shop may have changed it. Coming back updates
    // the red dots but does not ask the server again.
    if (auto* menu = IOverlayMenu::TryInstance()) menu->ChangeShowSetting(OverlayShowSetting::None);
    RefreshReddot();
}

void SceneIAP::OnKeyBack() {
    SceneManager& screens = SceneManager::Instance();
    screens.Close();
    // Read after the close, so that combat music is set only when the idle menu is then on top.
    const Controller* top = screens.Top();
    if (top && top->SceneName() == kIdleMenu) {
        if (auto* sound = SoundManager::TryInstance()) sound->SetBgm(BgmId::Combat);
    }
}

void SceneIAP::Refresh(std::shared_ptr<SceneIAPData> data) {
    // A request made during a running one is dropped together with its data; it is not queued.
    if (isRefreshing) return;
    (void)RunRefresh(std::move(data));
}

Engine::Task<> SceneIAP::RunRefresh(std::shared_ptr<SceneIAPData> data) {
    // The flag isRefreshing is already false when RefreshUI runs, so a panel shown there can ask
    // for a refresh of its own.
    if (!co_await UpdateShipData()) co_return;
    RefreshUI(std::move(data));
}

void SceneIAP::RefreshCurrentShop() {
    if (isRefreshing) return;
    std::shared_ptr<SceneIAPData> data;
    // The open ship and tab are passed along so that the player stays in place. If no panel
    // matches the current ship, data stays null and the defaults apply.
    if (BasePanelShip* panel = PanelOf(currentShip)) {
        data = std::make_shared<SceneIAPData>();
        data->openShipType = currentShip;
        data->openShopType = panel->CurrentShop();
    }
    defaultRefreshes = 0;
    Refresh(std::move(data));
}

// Falls back in stages. The first call asks the server again with default data. The second shows
// the current ship's first tab. A call made while that tab is being shown, or for a ship without
// tabs, logs a warning and leaves the shop. Opening the shop or calling RefreshCurrentShop starts
// the stages over.
void SceneIAP::RefreshDefault() {
    if (isRefreshing) return;
    // The server's answer lacks the default tab: asking again would bring the same answer.
    if (++defaultRefreshes > 1) {
        const MerchantShipType ship = currentShip;
        BasePanelShip* panel = PanelOf(ship);
        const bool hasTabs = panel && panel->Ship() && !panel->Ship()->tabs.empty();
        // Back here from the first tab: none of the ship's tabs has a toggle to show.
        if (!hasTabs || showingFirstTab) {
            Engine::LogWarning(Engine::LogChannel::General,
                               "the shop has nothing to show on ship {}", static_cast<int>(ship));
            defaultRefreshes = 0;
            OnKeyBack();
            return;
        }
        // ShowFirstTab may call straight back into RefreshDefault; the flag lets that inner call
        // see that the first tab has been tried.
        showingFirstTab = true;
        const Engine::FlagOnExit shown(showingFirstTab);
        panel->ShowFirstTab();
        return;
    }
    Refresh(nullptr);
}

Engine::Task<bool> SceneIAP::UpdateShipData() {
    isRefreshing = true;
    if (auto* box = OverlayMessageBox::TryInstance())
        box->ShowLoadingPopup(std::string(kLoadingKey), Tr("STRING_LOADING"));
    IAPShipRespone answer;
    // The loading popup and the flag must be reset before the exception goes on; a flag left set
    // would block every later refresh.
    try {
        answer = co_await StoreRequests::GetMerchantShip();
    } catch (...) {
        if (auto* box = OverlayMessageBox::TryInstance())
            box->HideLoadingPopup(std::string(kLoadingKey));
        isRefreshing = false;
        throw;
    }
    if (auto* box = OverlayMessageBox::TryInstance())
        box->HideLoadingPopup(std::string(kLoadingKey));
    isRefreshing = false;
    if (!answer.errorMessage.empty()) {
        co_await ServerManager::Instance().ShowErrorBox(answer);
        // The player may have left while the error box was open. OnKeyBack closes whatever is on
        // top, so it runs only if this screen is still the one registered under its name.
        if (!IsDestroyed() && SceneManager::Instance().Find(kScene) == this) OnKeyBack();
        co_return false;
    }
    std::vector<std::pair<ShopType, std::int64_t>> dropped;
    const std::int64_t now = TimeManager::HasInstance() ? TimeManager::Instance().GetUnixUtcNow()
                                                        : GameData::ServerUnixMsNow();
    // Expired tabs are only logged; the rest of the answer is still used.
    IAPShipRespone valid = BundleRules::ValidateShipRespone(answer, now, &dropped);
    for (const auto& [type, time] : dropped) {
        Engine::LogError(Engine::LogChannel::General, "shop tab {} expired at {}",
                         Engine::EnumName(type), time);
    }
    SetShipResponeData(std::move(valid));
    co_return true;
}

void SceneIAP::SetShipResponeData(IAPShipRespone answer) {
    shipRespone = std::move(answer);
    User* save = GameData::TrySave();
    for (const auto& ship : shipRespone->ships) {
        for (const auto& tab : ship->tabs) {
            switch (tab->type) {
                case ShopType::HeroJourney:
                    // The journey data comes from the first package alone. Without a save, its
                    // shop data or a first package, the saved value stays unchanged.
                    if (save && save->iapData && !tab->listPackage.empty() &&
                        tab->listPackage.front())
                        save->iapData->heroJourneyData = tab->listPackage.front()->heroJourneyData;
                    break;
                case ShopType::PlayerVipProgress:
                case ShopType::PlayerStepUpProgress:
                    if (auto* progress = IAPProgressPlayerManager::TryInstance())
                        progress->MannualSetData(
                            tab->type == ShopType::PlayerVipProgress
                                ? IapPlayerProgressType::PLAYER_VIP_PROGRESS
                                : IapPlayerProgressType::PLAYER_STEP_UP_PROGRESS,
                            tab);
                    break;
                default:
                    // Keepers are looked up only for types without a case above, so one registered
                    // for HeroJourney or either progress type is not called.
                    if (const auto keeper = TabDataKeepers().find(tab->type);
                        keeper != TabDataKeepers().end() && keeper->second)
                        keeper->second(*tab);
                    break;
            }
        }
    }
}

void SceneIAP::RefreshUI(std::shared_ptr<SceneIAPData> data) {
    UpdateCurrency();
    // Null data stands for the defaults of SceneIAPData, as when RefreshDefault starts the
    // refresh.
    if (!data) data = std::make_shared<SceneIAPData>();
    if (data->openPopupDiamondShopAtStart) {
        ShowDiamondShopPoup();
    } else {
        if (PopupShopDiamond* diamond = PopupShopDiamond::instance; diamond && diamond->IsShowing())
            diamond->Refresh();
        ShowPopupIAP(data->popupShopIAP);
    }
    ReddotManager::Instance().CheckReddot(ReddotName::Shop);
    // Must come before ShowShipPanel, which turns down a ship whose toggle is inactive.
    RefreshToggles();
    // ShowShipPanel returns at once for the current ship; without this reset, a refresh of the
    // same ship would leave the old data on its panel.
    currentShip = MerchantShipType::Unknow;
    ShowShipPanel(data->openShipType, data->openShopType);
}

void SceneIAP::RefreshToggles() {
    // Hiding them all first removes the toggles of ships that the new answer no longer has.
    for (const auto& toggle : toggleShipList) toggle->GetNode()->SetActive(false);
    for (const auto& ship : shipRespone->ships) {
        ToggleShip* toggle = ToggleOf(ship->shipType);
        if (toggle == nullptr) {
            Engine::LogWarning(Engine::LogChannel::General, "no toggle for ship {}",
                               static_cast<int>(ship->shipType));
            continue;
        }
        toggle->GetNode()->SetActive(true);
        toggle->OnRefresh();
    }
    if (auto strip = shipToggles->Get<Engine::ScrollView>())
        strip->SetHorizontalNormalizedPosition(0);
}

void SceneIAP::ShowShipPanel(MerchantShipType shipType, ShopType shopType) {
    if (shipType == currentShip || !shipRespone) return;
    ToggleShip* toggle = ToggleOf(shipType);
    if (toggle == nullptr || !toggle->GetNode()->ActiveSelf()) {
        Engine::LogWarning(Engine::LogChannel::General, "the shop has no ship {}",
                           static_cast<int>(shipType));
        // A ship that is not on offer closes the whole shop instead of leaving it without a panel.
        OnKeyBack();
        return;
    }
    currentShip = shipType;
    for (const auto& each : toggleShipList) each->UpdateUI(each.get() == toggle);
    const MerchantShipResponse* record = nullptr;
    for (const auto& ship : shipRespone->ships) {
        if (ship->shipType == shipType) {
            record = ship.TryGet();
            break;
        }
    }
    for (const auto& panel : panelShipList) {
        if (panel->MerchantShipType() == shipType && record) {
            // The panel gets a ship record of its own, which stays alive when the next answer
            // replaces shipRespone.
            panel->Show(
                Engine::Ref<MerchantShipResponse>(std::make_shared<MerchantShipResponse>(*record)),
                shopType);
        } else {
            panel->GetNode()->SetActive(false);
        }
    }
}

// Works from the last answer without a new request, and can run before the first one has arrived.
void SceneIAP::RefreshReddot() {
    ReddotManager::Instance().CheckReddot(ReddotName::Shop);
    if (shipRespone) {
        for (const auto& ship : shipRespone->ships) {
            if (ToggleShip* toggle = ToggleOf(ship->shipType)) toggle->OnRefresh();
        }
    }
    for (const auto& panel : panelShipList) panel->RefreshReddot();
}

BasePanelShip* SceneIAP::PanelOf(MerchantShipType type) const {
    for (const auto& panel : panelShipList) {
        if (panel->MerchantShipType() == type) return panel.get();
    }
    return nullptr;
}

ToggleShip* SceneIAP::ToggleOf(MerchantShipType type) const {
    for (const auto& toggle : toggleShipList) {
        if (toggle->merchantShipType == type) return toggle.get();
    }
    return nullptr;
}

// Null while no shop screen is live, before its first answer, or when the tab is absent. The
// result points into the live answer, so use it at once: the next refresh replaces that data.
const MerchantShipTabResponse* SceneIAP::TryGetShipTabData(ShopType shopType) {
    if (live == nullptr || !live->shipRespone) return nullptr;
    return BundleRules::FindTab(*live->shipRespone, shopType);
}

void SceneIAP::ShowDiamondShopPoup() {
    (void)SceneManager::Instance().Popup(std::string(PopupShopDiamond::kScene));
}

void SceneIAP::SetTabDataKeeper(ShopType shopType, TabDataKeeper keeper) {
    // One keeper per type: a later registration replaces the earlier one. It is called when an
    // answer next brings that tab, not with data already received.
    TabDataKeepers()[shopType] = std::move(keeper);
}

void SceneIAP::ShowPopupIAP(PopupShopIAP popup) {
    // FortuneWheelPack is the only value that opens a popup; others are ignored.
    if (popup != PopupShopIAP::FortuneWheelPack) return;
    (void)SceneManager::Instance().Popup(std::string(PopupFortuneWheelIAP::kScene));
}

}  // namespace Velkar
