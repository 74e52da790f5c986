/*
 * Shows the steps of a pass, works out how far the player has come on each, and sells the pass or
 * claims a step's reward. Show keeps the tab's first package and calls UpdateUI, which joins the
 * saved journeys to their configuration rows and hands each pair to a pooled JourneyItem. A tap in
 * an item returns through its callback to OnClickClaim, which asks the server, marks the saved
 * record and redraws. The item view and HaveReddot both take their numbers from Progress, so they
 * agree on when a step is reached.
 */
#include "shop/features/hero_journey.h"
#include "net/endpoints/shop/store_requests.h"

#include <algorithm>
#include <cctype>
#include <charconv>

#include "core/state/game_data.h"
#include "core/text/compact_parsers.h"
#include "engine/scene/node.h"
#include "engine/text/format.h"
#include "engine/ui/core/rect_transform.h"
#include "engine/ui/core/ui_system.h"
#include "net/request/server_manager.h"
#include "records/campaign/campaign_save.h"
#include "records/core/config_all.h"
#include "records/core/user.h"
#include "records/shop/bundle_config.h"
#include "records/shop/shop_save.h"
#include "records/shop/store_wire.h"
#include "screens/common/screen_texts.h"
#include "screens/manager/scene_manager.h"
#include "screens/popups/popup_message.h"
#include "screens/sound/sound_ids.h"
#include "screens/sound/sound_manager.h"
#include "services/analytics/analytic_manager.h"
#include "services/battle_model/area_manager.h"
#include "shop/bundles/bundle_rules.h"
#include "shop/purchase/iap_manager.h"
#include "shop/screen/scene_iap.h"
#include "widgets/lists/container_utilities.h"
#include "widgets/lists/scroll_rect_util.h"
#include "widgets/rewards/popup_reward.h"

namespace Velkar {

using ScreenTexts::Tr;

namespace {

// Positions are packed as area x 1000 + stage, so 3005 divided by this gives area 3.
constexpr int kAreaStages = 1000;

// Reads the leading number and ignores what follows it: "12x" gives 12. Text that is empty, starts
// with something else or overflows an int gives 0, because from_chars leaves the value untouched
// on failure.
int WholeNumber(std::string_view text) {
    int value = 0;
    std::from_chars(text.data(), text.data() + text.size(), value);
    return value;
}

// The pointer belongs to the save and is null when a link on the way to it is missing. Fetch it
// again after a co_await, since the save can change in the meantime.
HeroJourneyData* Journey() {
    User* save = GameData::TrySave();
    return save && save->iapData ? save->iapData->heroJourneyData.TryGet() : nullptr;
}

bool Premium() {
    const HeroJourneyData* journey = Journey();
    return journey && journey->isPremium;
}

int NextAreaStage() {
    return AreaManager::Instance().NextAreaStage();
}

}  // namespace

std::pair<int, int> HeroJourneyRules::Progress(const JourneyConfig& config, int nextAreaStage,
                                               const User& save) {
    const int target = WholeNumber(config.require);
    switch (config.questType) {
        case JourneyQuestType::ClearArea:
            // The area of the next stage is not passed yet, hence the minus one: 3005 / 1000 - 1
            // gives 2 areas passed, and 1001 gives 0.
            return {nextAreaStage / kAreaStages - 1, target};
        case JourneyQuestType::ClearTower: {
            // The stored floor number is taken one lower, so 8 counts as 7 floors cleared. Without
            // a tower or its "all" entry the progress stays 0.
            int floors = 0;
            if (save.tower) {
                if (const auto* all = save.tower->towerInfos.Find("all"); all && *all)
                    floors = (*all)->floors - 1;
            }
            return {floors, target};
        }
    }
    return {0, 0};
}

bool HeroJourneyRules::HaveReddot(const User& save, int nextAreaStage) {
    const ConfigAll* config = GameData::TryConfig();
    if (!config || !save.iapData || !save.iapData->heroJourneyData ||
        !save.iapData->heroJourneyData->isPremium)
        return false;
    const auto& journeys = save.iapData->heroJourneyData->journeys;
    // Rows are tested in configuration order and the first reached, unclaimed one settles the
    // answer, so a missing record matters only when it comes before such a row.
    for (const auto& row : config->JourneyConfig) {
        if (!row) continue;
        const auto* record = journeys.Find(row->journeyId);
        // A journey the save does not hold makes the whole test fail.
        if (!record || !*record) return false;
        if ((*record)->isClaimed) continue;
        const auto [progress, target] = Progress(*row, nextAreaStage, save);
        if (progress >= target) return true;
    }
    return false;
}

// ---- A step ----

void JourneyItem::OnAwake() {
    rewardPrefab->GetNode()->SetTemplate(true);
    // The record is read at the tap, not when the handler is set, so a reused view passes on the
    // step it shows now.
    btnClaim->onClick = [this] {
        SoundManager::PlayUi(UiClipId::UI_collect_btn, this);
        if (OnClickClaim) OnClickClaim(*this, data);
    };
}

Engine::RectTransform* JourneyItem::Rect() const {
    return GetNode()->Get<Engine::RectTransform>().get();
}

void JourneyItem::SetData(Engine::Ref<JourneyConfig> step, Engine::Ref<JourneyData> record) {
    config = std::move(step);
    data = std::move(record);
    UpdateUI();
}

void JourneyItem::UpdateUI() {
    // Views are reused, so the claim state is cleared before the checks; otherwise the early
    // return would leave that of the step shown before.
    needClaim = false;
    claimReddot->SetActive(false);
    claimedPlate->SetActive(false);
    if (!config || !data || config->journeyId != data->journeyId) return;
    ContainerUtilities::UpdateContainer<AllItemView, Item>(
        pool, rewardPrefab.Ptr(), *containerRewards,
        Utilities::ParseStringToListItem(config->reward),
        [](AllItemView& cell, const Item& item) { cell.Init(item.itemId, item.number); });
    // The enumerator's name in capitals completes the text key: ClearArea looks up
    // SHOP_JOURNEY_QUEST_CONTENT_CLEARAREA. Renaming an enumerator therefore needs a matching text
    // key.
    std::string kind = Engine::EnumName(config->questType);
    // toupper is undefined for negative values, so each character goes through unsigned char
    // first.
    std::transform(kind.begin(), kind.end(), kind.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    txtContent->SetText(
        Engine::FormatText(Tr("SHOP_JOURNEY_QUEST_CONTENT_" + kind), config->require));
    const User* save = GameData::TrySave();
    const auto [progress, target] =
        save ? HeroJourneyRules::Progress(*config, NextAreaStage(), *save) : std::pair{0, 0};
    const bool reached = progress >= target;
    objClaimed->SetActive(!reached);
    if (!reached) {
        txtRequire->SetText(Engine::FormatText("(<color=red>{0}</color>/{1})", progress, target));
        btnClaim->GetNode()->SetActive(false);
        return;
    }
    txtRequire->SetText(Engine::FormatText("(<color=green>{0}</color>/{1})", progress, target));
    if (data->isClaimed) {
        btnClaim->GetNode()->SetActive(false);
        claimedPlate->SetActive(true);
        return;
    }
    // This does not depend on the pass, while the red dot does. Without the pass the button still
    // shows, and tapping it leads to the offer to buy in OnClickClaim.
    needClaim = true;
    btnClaim->GetNode()->SetActive(true);
    claimReddot->SetActive(Premium());
}

// ---- The tab ----

void PanelHerojourney::OnAwake() {
    BasePanelShop::OnAwake();
    journeyPrefab->GetNode()->SetTemplate(true);
    btnBuy->onClick = [this] { (void)OnTabBuy(); };
}

void PanelHerojourney::Show(Engine::Ref<MerchantShipTabResponse> tab) {
    BasePanelShop::Show(tab);
    // The first package is taken as the pass. With no tab or an empty list it becomes null, PassId
    // turns empty, and the purchase panel stays hidden.
    packageData = tab && !tab->listPackage.empty() ? tab->listPackage.front() : nullptr;
    UpdateUI();
}

std::string PanelHerojourney::PassId() const {
    return packageData ? packageData->packageId : std::string();
}

void PanelHerojourney::UpdateUI() {
    const HeroJourneyData* journey = Journey();
    const ConfigAll* config = GameData::TryConfig();
    // Without a pass package there is nothing to sell.
    panelPurchase->SetActive(!(journey && journey->isPremium) && packageData);
    struct Step {
        Engine::Ref<JourneyConfig> config;
        Engine::Ref<JourneyData> record;
    };
    // The steps follow the order of the saved journeys, not of the configuration. Each record
    // takes the first row with its id, and a record without a row is left out.
    std::vector<Step> steps;
    if (journey && config) {
        for (const auto& [id, record] : journey->journeys) {
            if (!record) continue;
            for (const auto& row : config->JourneyConfig) {
                if (row && row->journeyId == record->journeyId) {
                    steps.push_back({row, record});
                    break;
                }
            }
        }
    }
    // The panel owns the pooled views and they own this callback, so a strong pointer here would
    // form a cycle that keeps the panel alive for good.
    std::weak_ptr<PanelHerojourney> weak = Self<PanelHerojourney>();
    ContainerUtilities::UpdateContainer<JourneyItem, Step>(
        journeyPool, journeyPrefab.Ptr(), *journeysContainer, steps,
        [weak](JourneyItem& view, const Step& step) {
            view.OnClickClaim = [weak](JourneyItem& item, Engine::Ref<JourneyData> record) {
                if (auto self = weak.lock(); self && !self->IsDestroyed())
                    (void)self->OnClickClaim(item.Self<JourneyItem>(), std::move(record));
            };
            view.SetData(step.config, step.record);
        });
    // The steps were just made or refilled: they stand where they belong only once the list is
    // laid out, and the step to claim is brought to the top from there.
    if (auto* ui = Engine::UiSystem::TryCurrent()) ui->ForceLayout(*viewSrollRect->GetNode());
    // Only the first active view with a reached, unclaimed step is scrolled to. Inactive pool
    // entries are passed over because their claim flag may be left from an earlier fill.
    for (const auto& view : journeyPool) {
        if (view->GetNode()->ActiveSelf() && view->NeedClaim()) {
            if (auto* rect = view->Rect()) ScrollRectUtil::ScrollToYPos(*viewSrollRect, *rect, 0);
            break;
        }
    }
    const std::string id = PassId();
    const auto* row = config && !id.empty() ? config->IAPConfigRef.Find(id) : nullptr;
    const auto* product = IAPManager::TryInstance()
                              ? IAPManager::Instance().GetProductMetaDataByBundleId(id)
                              : nullptr;
    // The store's localized price comes first, then the configured one, and the label is emptied
    // when neither is found.
    txtBuy->SetText(product       ? product->localizedPrice
                    : row && *row ? (*row)->price
                                  : std::string());
    if (SceneIAP* shop = SceneIAP::Instance()) shop->RefreshReddot();
}

float PanelHerojourney::AllItemCanEarn(const std::string& itemId) {
    const ConfigAll* config = GameData::TryConfig();
    float total = 0;
    if (!config) return total;
    // Claims and requirements play no part: if two steps grant 5 and 10 of the item, the total is
    // 15 whatever the player has done.
    for (const auto& row : config->JourneyConfig) {
        if (!row) continue;
        for (const Item& item : Utilities::ParseStringToListItem(row->reward))
            if (item.itemId == itemId) total += item.number;
    }
    return total;
}

Engine::Task<> PanelHerojourney::OnTabBuy() {
    // Keeps the panel alive across the awaits, since the button handler that starts this task does
    // not hold on to it.
    auto keep = Self<PanelHerojourney>();
    const std::string id = PassId();
    if (id.empty()) co_return;
    const bool bought = co_await IAPManager::Instance().BuyProductID(id, {});
    if (bought) {
        if (SceneIAP* shop = SceneIAP::Instance()) shop->RefreshCurrentShop();
    }
}

Engine::Task<> PanelHerojourney::OnClickClaim(std::shared_ptr<JourneyItem> item,
                                              Engine::Ref<JourneyData> data) {
    auto keep = Self<PanelHerojourney>();
    SceneManager& screens = SceneManager::Instance();
    if (!Premium()) {
        auto ask = PopupMessage::Notice("SHOP_HEROJOURNEY_BUYING_ASK", false, "STRING_CLOSE");
        const auto answer =
            co_await screens.PopupWithReturnedData(std::string(PopupMessage::kScene), ask);
        // Buying ends this call without claiming. The player has to tap the step again once the
        // pass is owned.
        if (answer && answer->Result == ReturnedData::YES) co_await OnTabBuy();
        co_return;
    }
    if (!data) co_return;
    if (data->isClaimed) {
        auto notice = PopupMessage::Notice("S_STRING_CLAIMED_REWARD");
        co_await screens.PopupAndClose(std::string(PopupMessage::kScene), notice);
        co_return;
    }
    ServerManager& server = ServerManager::Instance();
    const auto answer =
        co_await StoreRequests::ClaimRewardHeroJourney({.journeyId = data->journeyId});
    // A failed answer leaves the claimed marks untouched, so the step can be tried again.
    if (answer.Failed()) {
        co_await server.ShowErrorBox(answer);
        co_return;
    }
    server.HandleRewardResponse(answer);
    // The save is looked up anew because the request may have outlived the earlier state. Both its
    // record and the one passed in are marked, as they need not be the same object by now.
    if (HeroJourneyData* journey = Journey()) {
        if (const auto* record = journey->journeys.Find(data->journeyId); record && *record)
            (*record)->isClaimed = true;
    }
    data->isClaimed = true;
    auto popup = std::make_shared<PopupReward::PopupRewardData>();
    popup->DictRewardItems = answer.rewardsClaimed;
    co_await screens.Popup(std::string(PopupReward::kScene), popup);
    AnalyticManager::AnalyticEarnCurrency(answer.rewardsClaimed, "f_hero_journey");
    // Redrawing after the marks are set swaps the claim button for the claimed plate, moves the
    // list to the next claimable step and refreshes the shop's red dot.
    UpdateUI();
}

}  // namespace Velkar
