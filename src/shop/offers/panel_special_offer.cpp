/*
 * Fills the shop's offers tab, where three inner tabs share one panel and one countdown. OnAwake
 * binds the nodes of each tab view; after that OnTabActive and ChangeToggleOn choose the view, and
 * FillView collects its bundle rows and puts them into reusable cells. The shown tab is held in
 * tabIndex, which the reset text and the countdown read, so it has to be set before a view is
 * filled. A purchase in a cell comes back through a callback that refreshes the reset text and the
 * badges.
 */
#include "shop/offers/panel_special_offer.h"

#include <algorithm>

#include "core/state/game_data.h"
#include "engine/object/flag_on_exit.h"
#include "engine/scene/node.h"
#include "engine/task/wait.h"
#include "engine/text/format.h"
#include "records/core/config_all.h"
#include "records/core/user.h"
#include "records/shop/shop_save.h"
#include "screens/common/screen_texts.h"
#include "screens/sound/sound_ids.h"
#include "screens/sound/sound_manager.h"
#include "services/analytics/analytic_manager.h"
#include "services/reddot/reddot_manager.h"
#include "services/reddot/reddot_name.h"
#include "shop/bundles/bundle_cells.h"
#include "shop/bundles/bundle_rules.h"
#include "shop/purchase/saved_purchases.h"
#include "shop/screen/scene_iap.h"

namespace Velkar {

using ScreenTexts::Tr;
namespace {

constexpr std::int64_t kDayMs = 24LL * 3600 * 1000;
constexpr double kTickMs = 1000;

// The tab views in toggle order.
constexpr ShopType kTabs[] = {ShopType::DailyDeal, ShopType::HiddenGem, ShopType::TriggerOffer};

}  // namespace

// Just under a day, 86,399,999 ms, gives "23h:59m:59s"; exactly 86,400,000 ms switches to the
// longer form, "01d:00h:00m:00s". Time already past is shown as zeros.
std::string PanelSpecialOffer::ResetTime(std::int64_t leftMs) {
    const std::int64_t total = std::max<std::int64_t>(0, leftMs) / 1000;
    const std::int64_t days = total / 86400;
    const int hours = static_cast<int>(total % 86400 / 3600);
    const int minutes = static_cast<int>(total % 3600 / 60);
    const int seconds = static_cast<int>(total % 60);
    if (leftMs < kDayMs)
        return Engine::FormatText("{0:D2}h:{1:D2}m:{2:D2}s", hours, minutes, seconds);
    return Engine::FormatText("{0:D2}d:{1:D2}h:{2:D2}m:{3:D2}s", days, hours, minutes, seconds);
}

void PanelSpecialOffer::OnAwake() {
    // The lambda below holds this reference, which is fine because it is called only within
    // OnAwake.
    Engine::Node& root = *GetNode();
    auto setUp = [&root](IapViewConfig& view, ShopType index, const char* panel, const char* item,
                         const char* time, const char* badge) {
        view.Index = index;
        view.MainPanel = root.FindDeep(panel);
        view.BundleItemPrefab = root.FindDeep(item);
        // The cell in the layout serves as the pattern that FillView instantiates, so it is hidden
        // and never shows a bundle itself.
        view.BundleItemPrefab->SetTemplate(true);
        view.BundleItemPrefab->SetActive(false);
        view.TextRefreshTime = root.FindDeep(time)->Get<Engine::Label>();
        view.RedDot = root.FindDeep(badge);
    };
    setUp(dailyDealViewConfig, ShopType::DailyDeal, "dailyDealPanel", "dailyDealItem",
          "dailyDealTime", "offerRedDot");
    setUp(hiddenGemViewConfig, ShopType::HiddenGem, "hiddenGemPanel", "hiddenGemItem",
          "hiddenGemTime", "hiddenGemRedDot");
    setUp(specialOfferViewConfig, ShopType::TriggerOffer, "specialOfferPanel", "specialOfferItem",
          "specialOfferTime", "specialOfferRedDot");
    listToggle->onTabChanged =
        [weak = std::weak_ptr<PanelSpecialOffer>(Self<PanelSpecialOffer>())](int position) {
            auto self = weak.lock();
            // The range test guards the index into kTabs, which has three entries.
            if (!self || self->IsDestroyed() || position < 0 || position >= 3) return;
            SoundManager::PlayUi(UiClipId::UI_switchtab, self.get());
            self->OnTabActive(kTabs[position], true);
        };
    // No real tab matches Unknown, so the first OnTabActive gets past its "already on this tab"
    // check and fills the view.
    tabIndex = ShopType::Unknown;
}

// An index that is neither of the two named here, Unknown included, falls back to the daily deals,
// so callers always get a view.
IapViewConfig& PanelSpecialOffer::ViewOf(ShopType index) {
    if (index == ShopType::HiddenGem) return hiddenGemViewConfig;
    if (index == ShopType::TriggerOffer) return specialOfferViewConfig;
    return dailyDealViewConfig;
}

const IapViewConfig& PanelSpecialOffer::View(ShopType index) const {
    // ViewOf changes nothing and merely picks a member. The cast saves a second copy of that
    // choice, and the result is const again for the caller.
    return const_cast<PanelSpecialOffer*>(this)->ViewOf(index);
}

void PanelSpecialOffer::OnTabActive(ShopType index, bool isOn) {
    // Turning a tab off needs no work, because turning another one on hides the rest.
    if (!isOn || index == tabIndex) return;
    // Set before FillView, since RefreshResetText, called from there, goes by tabIndex and not by
    // the index given to FillView.
    tabIndex = index;
    for (IapViewConfig* view :
         {&dailyDealViewConfig, &hiddenGemViewConfig, &specialOfferViewConfig}) {
        const bool shown = view->Index == tabIndex;
        view->MainPanel->SetActive(shown);
        view->TextRefreshTime->GetNode()->SetActive(shown);
    }
    FillView(tabIndex);
    if (tabIndex != ShopType::TriggerOffer) {
        AnalyticManager::AnalyticsSelectContent(
            "f_shop", "f_shop_offer_" + std::to_string(static_cast<int>(tabIndex)));
    }
    RefreshBadges();
}

// Unlike OnTabActive, which ignores the tab already shown, this refills it, so bundles that
// changed since the last visit appear.
void PanelSpecialOffer::ChangeToggleOn(ShopType index) {
    if (index == tabIndex) {
        FillView(index);
        RefreshBadges();
        return;
    }
    // The index must be one of kTabs. For another value std::find returns the end, and position 3
    // would be selected.
    const auto* position = std::find(std::begin(kTabs), std::end(kTabs), index);
    // The toggle is moved silently and OnTabActive is called directly; a notification would play
    // the tab sound without a tap.
    listToggle->SelectWithoutNotify(static_cast<int>(position - std::begin(kTabs)));
    OnTabActive(index, true);
}

void PanelSpecialOffer::FillView(ShopType index) {
    IapViewConfig& view = ViewOf(index);
    std::vector<IAPConfig> rows;
    const ConfigAll* config = GameData::TryConfig();
    const IAPData* iap = SavedPurchases::Record();
    if (config) {
        for (const auto& row : config->IAPConfig) {
            if (row && row->shop == index) rows.push_back(*row);
        }
    }
    // Daily deals are narrowed to the ids in the player's offer record. Without that record no row
    // is kept and the empty notice appears. The order is the one in the config, not that of the
    // ids.
    if (index == ShopType::DailyDeal) {
        std::vector<IAPConfig> kept;
        const std::vector<std::string>* ids =
            iap && iap->userOfferData ? &iap->userOfferData->normalOfferIds : nullptr;
        for (const IAPConfig& row : rows) {
            if (ids && std::find(ids->begin(), ids->end(), row.id) != ids->end())
                kept.push_back(row);
        }
        if (iap && iap->userOfferData && iap->userOfferData->especialOffer) {
            // The personal offer is not among the config rows: it is turned into a row and placed
            // after the normal ones.
            if (auto special = BundleRules::FromSpecialOffer(*iap->userOfferData->especialOffer, 1))
                kept.push_back(*special);
        }
        rows = std::move(kept);
    }
    std::weak_ptr<PanelSpecialOffer> weak = Self<PanelSpecialOffer>();
    for (std::size_t i = 0; i < rows.size(); ++i) {
        if (i >= view.ListBundleItems.size()) {
            std::shared_ptr<Engine::Node> cell;
            for (const auto& item : view.ListBundleItems) {
                if (!item->GetNode()->ActiveSelf()) cell = item->NodePtr();
            }
            if (!cell) {
                cell =
                    Engine::Instantiate(view.BundleItemPrefab, view.BundleItemPrefab->ParentPtr());
                cell->SetTemplate(false);
            }
            auto item = cell->Get<BundleItem>();
            // The cell can outlive this call by far, so its callback holds the panel weakly and
            // checks it before use.
            item->OnPurchaseIapSuccess = [weak] {
                if (auto self = weak.lock(); self && !self->IsDestroyed())
                    self->OnPurchaseIapSuccess();
            };
            view.ListBundleItems.push_back(item);
        }
        const auto& item = view.ListBundleItems[i];
        item->GetNode()->SetActive(true);
        // A reused cell still holds its former bundle, so it is given the new row each time, also
        // when its position is unchanged.
        item->InitDataView(rows[i], rows[i].id, static_cast<int>(i));
    }
    // Surplus cells are hidden, not destroyed: going from five rows to three leaves cells 3 and 4
    // ready for a later, longer list.
    for (std::size_t i = rows.size(); i < view.ListBundleItems.size(); ++i)
        view.ListBundleItems[i]->GetNode()->SetActive(false);
    emptyOffers->SetActive(rows.empty());
    RefreshResetText();
    // FillView runs at each tab change, and this flag keeps it from adding another countdown each
    // time.
    if (!counting) StartRoutine(Countdown());
}

void PanelSpecialOffer::RefreshResetText() {
    const IAPData* iap = SavedPurchases::Record();
    std::int64_t reset = 0;
    if (iap && tabIndex == ShopType::HiddenGem) reset = iap->timeResetMonthly;
    if (iap && tabIndex == ShopType::DailyDeal) reset = iap->timeResetDaily;
    IapViewConfig& view = ViewOf(tabIndex);
    // Trigger offers have no common reset, and a reset time of 0 means none is known. The text is
    // cleared so that no old countdown stays on.
    if (reset <= 0 || tabIndex == ShopType::TriggerOffer) {
        view.TextRefreshTime->SetText("");
        return;
    }
    view.TextRefreshTime->SetText(Engine::FormatText(
        Tr("STRING_RESET_COUNT"), ResetTime(reset - GameData::ServerUnixMsNow())));
}

// Has no end of its own: it runs until ResetView or the component's end stops it. It follows
// tabIndex through RefreshResetText, so one loop serves all three tabs.
Engine::Task<> PanelSpecialOffer::Countdown() {
    counting = true;
    const Engine::FlagOnExit done(counting);
    while (true) {
        co_await Engine::DelayRealtime(kTickMs);
        RefreshResetText();
    }
}

void PanelSpecialOffer::RefreshBadges() {
    ReddotManager& reddots = ReddotManager::Instance();
    // The daily deals' badge lights their ship and tab too, so the shop's dots follow it.
    if (SceneIAP* shop = SceneIAP::Instance()) {
        shop->RefreshReddot();
    } else {
        reddots.CheckReddot(ReddotName::Shop);
    }
    // The trigger offers' badge hangs under no ship: it is worked out here.
    reddots.CheckReddot(ReddotName::ShopSpecialOffer);
    specialOfferViewConfig.RedDot->SetActive(reddots.HaveReddot(ReddotName::ShopSpecialOffer));
    offerRedDot->SetActive(reddots.HaveReddot(ReddotName::ShopOffer));
}

void PanelSpecialOffer::OnPurchaseIapSuccess() {
    RefreshResetText();
    if (!counting) StartRoutine(Countdown());
    RefreshBadges();
}

void PanelSpecialOffer::ResetView() {
    StopRoutines();
    // With the routine stopped the flag must be down as well, or the next FillView would believe a
    // countdown is still running and the time would stand still.
    counting = false;
}

void PanelSpecialOfferTab::Show(Engine::Ref<MerchantShipTabResponse> tab) {
    // The base part comes first, then the inner tab. Coming back to the same tab still refills it,
    // through ChangeToggleOn.
    BasePanelShop::Show(std::move(tab));
    Offers().ChangeToggleOn(shopType);
}

}  // namespace Velkar
