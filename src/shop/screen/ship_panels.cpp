/*
 * Turns one ship's server answer into a strip of tab toggles and a single visible tab panel. A
 * ship's Show keeps the record, lights the toggles the record has tabs for, picks a tab and hands
 * it to ShowShopPanel, which a toggle tap also enters directly. From there the matching tab panel
 * gets its own record, fills its list and runs its countdown, whose end asks the shop screen for a
 * new fetch. The ship record, currentShop and isInitShow tie these steps together, so the record
 * must be set before a tab can be shown. A tab that cannot be shown sends control back to
 * SceneIAP::RefreshDefault.
 */
#include "shop/screen/ship_panels.h"

#include <algorithm>

#include "core/state/game_data.h"
#include "engine/json/record.h"
#include "engine/log/log.h"
#include "engine/scene/node.h"
#include "engine/task/wait.h"
#include "engine/ui/controls/scroll_view.h"
#include "engine/ui/controls/slider.h"
#include "engine/ui/core/rect_transform.h"
#include "engine/ui/core/ui_system.h"
#include "engine/ui/layout/layout_group.h"
#include "records/core/config_all.h"
#include "screens/sound/sound_ids.h"
#include "screens/sound/sound_manager.h"
#include "services/analytics/analytic_manager.h"
#include "services/reddot/reddot_manager.h"
#include "services/reddot/reddot_name.h"
#include "shop/bundles/bundle_cells.h"
#include "shop/bundles/bundle_rules.h"
#include "shop/screen/scene_iap.h"
#include "widgets/lists/container_utilities.h"
#include "widgets/lists/scroll_rect_util.h"
#include "widgets/texts/text_label_utilities.h"

namespace Velkar {
namespace {

constexpr double kTickMs = 1000;
// One day is 86,400,000 ms; Countdown compares the time left with it to choose between the days
// form and the hours form.
constexpr std::int64_t kDayMs = 24 * 3'600'000;
constexpr std::string_view kEndColour = "#00FAFF";

}  // namespace

// ---- Tab panels ----

void BasePanelShop::OnAwake() {}

void BasePanelShop::Show(Engine::Ref<MerchantShipTabResponse> tab) {
    merchantShipTabResponse = std::move(tab);
    GetNode()->SetActive(true);
    if (SceneIAP* shop = SceneIAP::Instance()) shop->RefreshReddot();
}

// ---- Ship panels ----

void BasePanelShip::OnAwake() {
    if (auto strip = GetNode()->FindDeep("tabStrip"))
        toggleShopList = strip->GetAllInChildren<ToggleShop>(true);
    if (auto panels = GetNode()->FindDeep("tabPanels"))
        panelShopList = panels->GetAllInChildren<BasePanelShop>(true);
    // The toggles are held by this panel and hold the callback in turn, so a strong pointer here
    // would form a cycle that keeps the panel alive.
    std::weak_ptr<BasePanelShip> weak = Self<BasePanelShip>();
    for (const auto& toggle : toggleShopList) {
        toggle->EventToggleOn = [weak](ShopType type) {
            if (auto self = weak.lock(); self && !self->IsDestroyed()) self->ShowShopPanel(type);
        };
    }
}

// Finds a toggle even when it is hidden, so callers that need a usable tab must check ActiveSelf
// as well as null.
ToggleShop* BasePanelShip::ToggleOf(ShopType type) const {
    for (const auto& toggle : toggleShopList) {
        if (toggle->Type() == type) return toggle.get();
    }
    return nullptr;
}

BasePanelShop* BasePanelShip::ShownPanel() const {
    for (const auto& panel : panelShopList) {
        if (panel->GetNode()->ActiveSelf()) return panel.get();
    }
    return nullptr;
}

void BasePanelShip::RefreshToggles() {
    // Everything is hidden first, so a tab missing from the new answer loses its toggle even if
    // the previous answer had lit it.
    for (const auto& toggle : toggleShopList) toggle->GetNode()->SetActive(false);
    for (const auto& tab : merchantShipResponse->tabs) {
        ToggleShop* toggle = ToggleOf(tab->type);
        // A tab type the layout has no toggle for is skipped and cannot be opened; the other tabs
        // go on as usual.
        if (toggle == nullptr) {
            Engine::LogWarning(Engine::LogChannel::General, "no toggle for shop tab {}",
                               Engine::EnumName(tab->type));
            continue;
        }
        toggle->GetNode()->SetActive(true);
        toggle->FitWidthToName();
        toggle->OnRefresh();
    }
}

void BasePanelShip::Show(Engine::Ref<MerchantShipResponse> ship, ShopType shopType) {
    merchantShipResponse = std::move(ship);
    GetNode()->SetActive(true);
    RefreshToggles();
    // Lets the next ShowShopPanel pass its same-tab check. Without it, a refresh that re-opens the
    // current tab would return early and the panel would keep showing the old record.
    isInitShow = true;
    if (shopType == ShopType::Unknown) {
        // The remembered tab counts only if this answer lit its toggle. If it was the third tab
        // and is now gone, the loop below takes the first tab, in the answer's order, whose toggle
        // is shown.
        ToggleShop* remembered = currentShop == ShopType::Unknown ? nullptr : ToggleOf(currentShop);
        if (remembered && remembered->GetNode()->ActiveSelf()) {
            shopType = currentShop;
        } else {
            for (const auto& tab : merchantShipResponse->tabs) {
                ToggleShop* toggle = ToggleOf(tab->type);
                if (toggle && toggle->GetNode()->ActiveSelf()) {
                    shopType = tab->type;
                    break;
                }
            }
        }
        // No tab of the answer has a usable toggle, so there is nothing to open. isInitShow stays
        // set for the next ShowShopPanel.
        if (shopType == ShopType::Unknown) {
            if (SceneIAP* shop = SceneIAP::Instance()) shop->RefreshDefault();
            return;
        }
    }
    ShowShopPanel(shopType);
}

void BasePanelShip::ShowFirstTab() {
    if (!merchantShipResponse) return;
    // Forgetting the tab makes Show skip the remembered one and search from the start. Show is
    // virtual, so a derived ship's sound plays here too.
    currentShop = ShopType::Unknown;
    Show(merchantShipResponse, ShopType::Unknown);
}

void BasePanelShip::ShowShopPanel(ShopType shopType) {
    // The first call after Show uses up the flag and always goes on. After that, a tap on the tab
    // already open stops here, which avoids refilling its panel and reporting its opening again.
    if (isInitShow) {
        isInitShow = false;
    } else if (shopType == currentShop) {
        return;
    }
    if (!merchantShipResponse) return;
    ToggleShop* toggle = ToggleOf(shopType);
    // A hidden toggle means the current answer has no such tab. currentShop is not yet changed at
    // this point, so a failed request does not replace the remembered tab.
    if (toggle == nullptr || !toggle->GetNode()->ActiveSelf()) {
        Engine::LogWarning(Engine::LogChannel::General, "shop tab {}: toggle {}",
                           Engine::EnumName(shopType), toggle ? "inactive" : "not found");
        if (SceneIAP* shop = SceneIAP::Instance()) shop->RefreshDefault();
        return;
    }
    currentShop = shopType;
    for (const auto& each : toggleShopList) {
        if (each.get() == toggle) {
            each->MannualToggleOn();
        } else {
            each->TurnOff();
        }
    }
    // If the answer holds two tabs of the same type, the first one is shown; both share one
    // toggle.
    Engine::Ref<MerchantShipTabResponse> tab;
    for (const auto& each : merchantShipResponse->tabs) {
        if (each->type == shopType) {
            tab = each;
            break;
        }
    }
    // Panels of other types are hidden in the same pass, which keeps one tab visible at a time. If
    // no panel has the type, all are hidden and no opening is reported.
    for (const auto& panel : panelShopList) {
        if (panel->Type() == shopType && tab) {
            panel->Show(tab);
            const std::string_view name = BundleRules::TabAnalyticName(shopType);
            if (name.empty()) {
                Engine::LogInfo(Engine::LogChannel::Analytics, "shop tab {} reports no opening",
                                Engine::EnumName(shopType));
            } else {
                AnalyticManager::AnalyticsSelectContent(std::string(name), std::string(name));
            }
        } else {
            panel->GetNode()->SetActive(false);
        }
    }
    // The strip goes to its start for the first toggle of the list, to its end for the last,
    // and to its middle for any other. The toggles were just shown or hidden, so the strip is
    // laid out first: a position set on the old width would stay at the start. Where hidden
    // toggles put the lit one outside the strip's sight at that place, the strip moves on just
    // enough to show it.
    if (auto strip = GetNode()->FindDeep("tabStrip")) {
        if (const auto scroll = strip->Get<Engine::ScrollView>()) {
            if (auto* ui = Engine::UiSystem::TryCurrent()) ui->ForceLayout(*strip);
            for (std::size_t i = 0; i < toggleShopList.size(); ++i) {
                // The place counts hidden toggles too. In a list of five, index 0 gives 0, indexes
                // 1 to 3 give 0.5 and index 4 gives 1; with the first toggle hidden, the second
                // still goes to 0.5. A list of one gives 0.
                if (toggleShopList[i].get() != toggle) continue;
                scroll->SetHorizontalNormalizedPosition(
                    i == 0 ? 0.0f : (i + 1 == toggleShopList.size() ? 1.0f : 0.5f));
            }
            if (const auto rect = toggle->GetNode()->Get<Engine::RectTransform>())
                ScrollRectUtil::ScrollIntoView(*scroll, *rect);
        }
    }
}

// The red-dot name arrives as an int and is cast back, so callers must pass a ReddotName value. A
// layout without the named node is skipped.
void BasePanelShip::ShowBadge(const char* node, int reddotName) {
    if (auto badge = GetNode()->FindDeep(node)) {
        badge->SetActive(ReddotManager::Instance().HaveReddot(static_cast<ReddotName>(reddotName)));
    }
}

void PanelVisitingMerchant::Show(Engine::Ref<MerchantShipResponse> ship, ShopType shopType) {
    BasePanelShip::Show(std::move(ship), shopType);
    // Played for each Show of the ship; a tab tap goes straight to ShowShopPanel and does not
    // reach this sound.
    SoundManager::PlayUi(UiClipId::UI_shop_eventShop, this);
}

void PanelVisitingMerchant::RefreshReddot() {
    ShowBadge("heroJourneyReddot", static_cast<int>(ReddotName::ShopHeroJourney));
    // The daily deals' tab goes out with its free gift, not only when the ship opens again.
    for (const auto& toggle : Toggles()) {
        if (toggle->GetNode()->ActiveSelf()) toggle->OnRefresh();
    }
}

void PanelMerchantShip::Show(Engine::Ref<MerchantShipResponse> ship, ShopType shopType) {
    BasePanelShip::Show(std::move(ship), shopType);
    SoundManager::PlayUi(UiClipId::UI_shop_Vip, this);
}

void PanelMerchantShip::RefreshReddot() {
    ShowBadge("setupProgressReddot", static_cast<int>(ReddotName::ShopSetupProgress));
}

void PanelBattlePassShip::Show(Engine::Ref<MerchantShipResponse> ship, ShopType shopType) {
    BasePanelShip::Show(std::move(ship), shopType);
    SoundManager::PlayUi(UiClipId::UI_shop_eventShop, this);
}

void PanelBattlePassShip::RefreshReddot() {
    ShowBadge("mazeBattlePassReddot", static_cast<int>(ReddotName::ShopMazeBattlePass));
    ShowBadge("regalBattlePassReddot", static_cast<int>(ReddotName::ShopRegalBattlePass));
    ShowBadge("twistedBountiesBattlePassReddot",
              static_cast<int>(ReddotName::ShopTwistesBountyBattlePass));
}

// This ship keeps the base Show, so unlike the other ships here it adds no opening sound.
void PanelMonthlyCardShip::RefreshReddot() {
    ShowBadge("monthlyVipReddot", static_cast<int>(ReddotName::ShopMonthlyCard));
}

// ---- The offer list ----

void PanelOfferShop::OnAwake() {
    BasePanelShop::OnAwake();
    // The layout's own cell is the pattern Fill makes list cells from, so it stays hidden itself.
    bundleView->SetTemplate(true);
    bundleView->SetActive(false);
    // Collected before Fill has made any cells, so fitters inside cells made later are not part of
    // this list.
    contentSizeFitters = GetNode()->GetAllInChildren<Engine::SizeFitter>(true);
}

void PanelOfferShop::Show(Engine::Ref<MerchantShipTabResponse> tab) {
    BasePanelShop::Show(tab);
    // Ends the fill and countdown of an earlier Show; otherwise an old countdown would keep
    // writing its own end time into the same label.
    StopRoutines();
    StartRoutine(Fill());
    // The reset wins over the end; a tab with neither does not refresh by itself.
    endsAt = tab->resetTime != 0 ? tab->resetTime : tab->endTime;
    refreshText->GetNode()->SetActive(endsAt != 0);
    if (endsAt != 0) StartRoutine(Countdown());
}

Engine::Task<> PanelOfferShop::Fill() {
    const Engine::Ref<MerchantShipTabResponse> tab = merchantShipTabResponse;
    ContainerUtilities::UpdateContainer<BundleView, Engine::Ref<MerchantOfferResponse>>(
        bundlePool, bundleView->Get<BundleView>(), *bundleView->Parent(), tab->offers,
        [](BundleView& cell, const Engine::Ref<MerchantOfferResponse>& offer) {
            cell.InitView(*offer);
        });
    // Judged by visible cells, not by pool size, because the pool can hold hidden cells. An empty
    // pool also counts as empty.
    emptyState->SetActive(std::none_of(bundlePool.begin(), bundlePool.end(), [](const auto& cell) {
        return cell->GetNode()->ActiveSelf();
    }));
    // Each fitter waits a frame before its rebuild, so with three fitters the last one is rebuilt
    // on the third frame after the fill.
    for (const auto& fitter : contentSizeFitters) {
        co_await Engine::NextFrame();
        fitter->Rebuild(true);
    }
}

Engine::Task<> PanelOfferShop::Countdown() {
    const std::int64_t end = endsAt;
    const bool reset = merchantShipTabResponse && merchantShipTabResponse->resetTime != 0;
    while (true) {
        // The hours form drops whole days, which would tell a weekly reset six days away as
        // hours; from a day on the reset counts its days as well.
        const bool days = end - GameData::ServerUnixMsNow() >= kDayMs;
        // Each of these calls writes the label and also tells whether the time has run out.
        const bool over =
            !reset ? TextLabelUtilities::SetEndIn(*refreshText, end, kEndColour, "STRING_END_COUNT")
            : days ? TextLabelUtilities::SetResetIn(*refreshText, end, "STRING_RESET_COUNT")
                   : TextLabelUtilities::SetResetInFormat2(*refreshText, end, "STRING_RESET_COUNT");
        if (over) {
            OnTimerEnd();
            co_return;
        }
        // The time left is taken from the server clock on each pass, so a late tick delays the
        // text but adds no lasting error.
        co_await Engine::DelayRealtime(kTickMs);
    }
}

void PanelOfferShop::OnTimerEnd() {
    if (SceneIAP* shop = SceneIAP::Instance()) shop->Refresh(nullptr);
}

}  // namespace Velkar
