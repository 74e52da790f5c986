/*
 * Draws a shop tab for a point pass and carries its taps to the pass manager. UpdateUI copies the
 * manager's state into currentData, builds currentConfig from it, and redraws the points, rows,
 * offer and countdown from those copies. Row taps travel from the row view to the panel, which
 * checks them against the copies, awaits the manager, and calls UpdateUI again to pick up what
 * changed. The dialogs and requests run as coroutines, so they test for a destroyed panel after
 * waiting. Two subclasses supply the manager and the place where points are earned.
 */
#include "events/battlepass/shop/battle_pass_panel_shop.h"

#include <algorithm>

#include "core/state/game_data.h"
#include "engine/log/log.h"
#include "engine/scene/node.h"
#include "engine/task/wait.h"
#include "engine/ui/core/canvas.h"
#include "engine/ui/core/rect_transform.h"
#include "events/battlepass/shop/pass_shop_managers.h"
#include "events/battlepass/shop/popup_battle_pass.h"
#include "events/event_links.h"
#include "net/request/server_manager.h"
#include "records/core/config_all.h"
#include "records/shop/bundle_config.h"
#include "records/shop/store_wire.h"
#include "screens/icons/icon_manager.h"
#include "screens/manager/canvas_events_off.h"
#include "screens/manager/scene_manager.h"
#include "screens/overlay/overlay_message_box.h"
#include "screens/overlay/toast_message.h"
#include "screens/overlay/tool_tip.h"
#include "screens/sound/sound_ids.h"
#include "screens/sound/sound_manager.h"
#include "services/analytics/analytic_manager.h"
#include "services/menu/menu_texts.h"
#include "services/menu/overlay_menu_service.h"
#include "shop/purchase/iap_manager.h"
#include "shop/screen/scene_iap.h"
#include "widgets/common/view_helpers.h"
#include "widgets/lists/container_utilities.h"
#include "widgets/rewards/popup_reward.h"
#include "widgets/texts/text_label_utilities.h"

namespace Velkar {

namespace {

constexpr double kOneSecondMs = 1000;
// Key shared by the show and hide calls around a set change, so that the hide matches the cover
// that was raised.
constexpr std::string_view kChangeSetLoading = "pass_shop_change_set";

bool Has(const std::vector<int>& list, int id) {
    return std::find(list.begin(), list.end(), id) != list.end();
}

}  // namespace

// ---- Reward row ----

void BattlePassShopItemView::OnInit(const BattlePassShopItemViewData& viewData,
                                    std::function<void(int, bool)> onClaimReward,
                                    std::function<void()> onChangeReward) {
    OnClaimReward = std::move(onClaimReward);
    OnChangeReward = std::move(onChangeReward);
    // The callback goes to the row's own base, so a strong pointer kept there would make the row
    // own itself.
    std::weak_ptr<BattlePassShopItemView> weak = Self<BattlePassShopItemView>();
    MilestonePassItemView::OnInit(viewData, [weak](int, bool isPremium) {
        if (auto self = weak.lock(); self && !self->IsDestroyed())
            self->StartRoutine(self->OnClickToItem(isPremium));
    });
}

// Sends a tap down one of three paths: straight to the claim callback once the set has a claim,
// through the confirm popup for a first claim, or on to the panel for a locked premium cell.
Engine::Task<> BattlePassShopItemView::OnClickToItem(bool isPremium) {
    auto keep = Self<BattlePassShopItemView>();
    // Copied before the popup opens, so the answer applies to the row as it was when tapped, even
    // if the view is filled with another row meanwhile.
    const BattlePassShopItemViewData data = CurrentData();
    // claimedAny covers the whole pass, not this row: with row 1 already claimed, a tap on row 3
    // skips the question.
    if (data.claimedAny) {
        if (OnClaimReward) OnClaimReward(data.index, isPremium);
        co_return;
    }
    if (!isPremium || data.isUnlockPremium) {
        // The first claim of a set asks first, and offers the set choice instead.
        auto ask = std::make_shared<PopupConfirmClaimBattlePass::PopupConfirmClaimBattlePassData>();
        ask->ListItems = isPremium ? data.premiumRewards : data.freeRewards;
        const auto answer = co_await SceneManager::Instance().PopupWithReturnedData(
            std::string(PopupConfirmClaimBattlePass::kScene), ask);
        // The popup may close without an answer, and the row may be gone by then; either way
        // nothing is claimed.
        if (IsDestroyed() || !answer) co_return;
        if (answer->Result == ReturnedData::YES && OnClaimReward)
            OnClaimReward(data.index, isPremium);
        if (answer->Result == ReturnedData::CHANGE && OnChangeReward) OnChangeReward();
        co_return;
    }
    // Reached only by a premium tap without the premium pass and before any claim. The panel's
    // OnlyTooltip turns it into a tooltip, so no claim is sent.
    if (OnClaimReward) OnClaimReward(data.index, true);
}

// ---- Premium title ----

void GreyImageHandler::Apply(Engine::Node& image, bool premium) const {
    auto group = image.Get<Engine::CanvasGroup>();
    // The group is added on the first call and reused afterwards, so repeated redraws do not stack
    // components.
    if (!group) group = image.Add<Engine::CanvasGroup>();
    group->greyed = !premium;
}

// ---- Panel ----

void BattlePassPanelShop::OnAwake() {
    BasePanelShop::OnAwake();
    changeRewardButton->onClick = [this] { StartRoutine(OnChangRewardClick()); };
    btnUnlockPremiumPass->onClick = [this] { StartRoutine(OnUnlockPremiumPassClick()); };
    btnGoToDailyQuest->onClick = Call(&BattlePassPanelShop::OnGoTo);
    // Both prefabs are scene nodes used as templates for the pools, so they are hidden to keep
    // them from showing as extra cells.
    milestoneViewPrefab->GetNode()->SetActive(false);
    bundleItemPf->GetNode()->SetActive(false);
    // Taken through a virtual call, so a subclass can give the title another look, or return null
    // to leave it alone, since UpdateUI tests the pointer.
    titleImageUIHandler = GetTitleUIHandler();
}

std::shared_ptr<GreyImageHandler> BattlePassPanelShop::GetTitleUIHandler() const {
    return std::make_shared<GreyImageHandler>();
}

bool BattlePassPanelShop::IsPremium() const {
    return currentData.isUnlockPremium;
}

// Finds the product for this tab, draws the panel, then decides whether to offer the set choice.
void BattlePassPanelShop::Show(Engine::Ref<MerchantShipTabResponse> tab) {
    BasePanelShop::Show(std::move(tab));
    // Cleared first because a panel can be shown again; without a matching row the id stays empty
    // and UnlockPremiumHandle starts no purchase.
    iapId.clear();
    iapPrice.clear();
    if (const ConfigAll* config = GameData::TryConfig()) {
        for (const auto& row : config->IAPConfig) {
            // The first row for this shop type wins; later rows with the same type are ignored.
            if (row && row->shop == GetShopType()) {
                iapId = row->id;
                iapPrice = row->price;
                break;
            }
        }
    }
    UpdateUI();
    // Must follow UpdateUI, which stops the panel's routines and would cancel the delayed set
    // choice started here.
    CheckChangeReward();
}

// Copies the manager's state field by field. Without data the defaults remain: zero points, no
// claims, and set -1.
BattlePassPanelShop::BattlePassData BattlePassPanelShop::PrepareData() const {
    BattlePassData copy;
    if (const auto& data = GetManager().GetData()) {
        copy.resetTime = data->resetTime;
        copy.point = data->point;
        copy.freeClaimed = data->freeClaimed;
        copy.premiumClaimed = data->premiumClaimed;
        copy.isUnlockPremium = data->isUnlockPremium;
        copy.setNumber = data->setNumber;
    }
    return copy;
}

// Collects the reward rows of one set into maps that share the row id as key. It reads
// currentData.setNumber, so currentData has to be refreshed before this runs.
BattlePassPanelShop::BattlePassConfig BattlePassPanelShop::PrepareConfig() const {
    BattlePassConfig config;
    const auto& sets = GetManager().GetBattlePassShopSetConfig();
    int set = currentData.setNumber;
    // A negative number means no set is chosen yet, so the first one is previewed: with sets 3 and
    // 4 and setNumber -1, the rows of set 3 are shown.
    if (set < 0 && !sets.empty()) set = sets.front().setNumber;
    for (const auto& each : sets) config.listSetNumber.push_back(each.setNumber);
    for (const auto& row : GetManager().GetBattlePassShopSetRewardConfig()) {
        if (row.setNumber != set) continue;
        config.dictFreeRewards.Set(row.id, row.freeReward);
        config.dictPremiumRewards.Set(row.id, row.premiumReward);
        config.dictRequirePoint.Set(row.id, row.requirePoint);
        config.dictShowEffect.Set(row.id, row.showEffect);
        config.dictShowEffectPremium.Set(row.id, row.showEffectPremium);
    }
    return config;
}

// Joins state and table for one row. An id absent from the maps gets empty rewards and a
// requirement of 0, so callers should pass ids taken from the config.
BattlePassShopItemView::BattlePassShopItemViewData BattlePassPanelShop::ViewData(
    const BattlePassData& data, const BattlePassConfig& config, int id) {
    BattlePassShopItemView::BattlePassShopItemViewData view;
    // Reaching the exact requirement is enough: 100 points can claim a row that needs 100.
    view.canClaim = data.point >= config.dictRequirePoint.Get(id, 0);
    view.claimedAny = !data.freeClaimed.empty() || !data.premiumClaimed.empty();
    view.freeRewards = config.dictFreeRewards.Get(id, {});
    view.premiumRewards = config.dictPremiumRewards.Get(id, {});
    view.index = id;
    view.isClaimed = Has(data.freeClaimed, id);
    view.isPremiumClaimed = Has(data.premiumClaimed, id);
    view.isUnlockPremium = data.isUnlockPremium;
    view.showEffect = config.dictShowEffect.Get(id, false);
    view.showEffectPremium = config.dictShowEffectPremium.Get(id, false);
    return view;
}

// With 120 points, an unclaimed row that needs 100 and no premium pass, the free cell gives false
// and can be claimed, while the premium cell gives true.
bool BattlePassPanelShop::OnlyTooltip(const BattlePassData& data, const BattlePassConfig& config,
                                      int id, bool isPremium) {
    if (data.point < config.dictRequirePoint.Get(id, 0)) return true;
    if (Has(isPremium ? data.premiumClaimed : data.freeClaimed, id)) return true;
    return isPremium && !data.isUnlockPremium;
}

BattlePassShopItemView::BattlePassShopItemViewData
BattlePassPanelShop::ExportBattlePassShopItemViewData(int setRewardId) const {
    return ViewData(currentData, currentConfig, setRewardId);
}

// Rebuilds both copies and then every widget that depends on them. It stops the panel's routines
// on the way, so flows that end in a redraw should call it as their last step.
void BattlePassPanelShop::UpdateUI() {
    // The order matters: PrepareConfig picks its rows by the set number stored here.
    currentData = PrepareData();
    currentConfig = PrepareConfig();
    const bool hasData = static_cast<bool>(GetManager().GetData());
    emptyState->SetActive(!hasData || currentConfig.dictRequirePoint.Empty());
    UpdateBatlePassPoint();
    RefreshScroll();
    // The set can be changed only until the first claim, free or premium.
    changeRewardButton->GetNode()->SetActive(currentData.freeClaimed.empty() &&
                                             currentData.premiumClaimed.empty());
    bundleGroup->SetActive(hasData && !currentData.isUnlockPremium);
    if (bundleGroup->ActiveSelf()) {
        UpdatePriceText();
        UpdateBundleItems();
    }
    // Without the stop, each redraw would leave one more countdown ticking beside the new one.
    StopRoutines();
    StartRoutine(Countdown());
    if (titleImageUIHandler) titleImageUIHandler->Apply(*iconBuyPass, IsPremium());
    // A claim or a set change can alter what is claimable, so the shop's red dots are refreshed
    // with the panel.
    if (SceneIAP* shop = SceneIAP::Instance()) shop->RefreshReddot();
}

void BattlePassPanelShop::UpdateBatlePassPoint() {
    if (auto* icons = IconManager::TryInstance())
        WidgetViews::SetPicture(*iconBattlePassPoint, icons->GetItemIcon(PointItemId()));
    txtBattlePassPoint->SetText(
        IOverlayMenu::ForMatMoney(static_cast<std::int64_t>(currentData.point)));
}

void BattlePassPanelShop::UpdatePriceText() {
    const auto* store = IAPManager::TryInstance();
    // The store's localized price is preferred; the table price stands in while there is no store
    // or it does not know the product.
    const auto* product = store ? store->GetProductMetaDataByBundleId(iapId) : nullptr;
    if (product) {
        buyText->SetText(product->localizedPrice);
    } else {
        buyText->SetText(iapPrice);
    }
}

void BattlePassPanelShop::UpdateBundleItems() {
    const auto& sets = GetManager().GetBattlePassShopSetConfig();
    int set = currentData.setNumber;
    if (set < 0 && !sets.empty()) set = sets.front().setNumber;
    // Asks for the premium side of the set with no point limit, so the offer lists rewards from
    // rows not reached yet as well.
    const std::vector<Item> items = GetManager().GetAllRewards(false, set, false);
    ContainerUtilities::UpdateContainer<AllItemView, Item>(
        bundleItemPool, bundleItemPf.Ptr(), *bundleItemPf->GetNode()->Parent(), items,
        [](AllItemView& cell, const Item& item) { cell.Init(item.itemId, item.number); });
}

// Refills the pooled rows and the progress bar from currentConfig, giving each row callbacks that
// lead back to the panel.
void BattlePassPanelShop::RefreshScroll() {
    // Both lists are filled in one pass in table order, so position n in each belongs to the same
    // row.
    std::vector<int> ids;
    std::vector<int> scores;
    for (const auto& [id, point] : currentConfig.dictRequirePoint) {
        ids.push_back(id);
        scores.push_back(point);
    }
    // The rows keep these callbacks and the panel keeps the rows, so a strong pointer would form a
    // cycle that holds both in memory.
    std::weak_ptr<BattlePassPanelShop> weak = Self<BattlePassPanelShop>();
    auto claim = [weak](int index, bool isPremium) {
        if (auto self = weak.lock(); self && !self->IsDestroyed())
            self->StartRoutine(self->OnClaimReward(index, isPremium));
    };
    auto change = [weak] {
        if (auto self = weak.lock(); self && !self->IsDestroyed())
            self->StartRoutine(self->OnChangRewardClick());
    };
    ContainerUtilities::UpdateContainer<BattlePassShopItemView, int>(
        milestonePool, milestoneViewPrefab.Ptr(), *milestoneViewPrefab->GetNode()->Parent(), ids,
        [this, &claim, &change](BattlePassShopItemView& row, const int& id) {
            // OnInit takes the callbacks by value, so each row has its own copies after these
            // locals go out of scope.
            row.OnInit(ExportBattlePassShopItemViewData(id), claim, change);
        });
    progressSideBar->GetNode()->SetActive(!scores.empty());
    // The bar is hidden and left uninitialised for an empty set, so it is not given an empty score
    // list.
    if (!scores.empty()) progressSideBar->OnInit({currentData.point, scores});
    progressSideBar->GetNode()->SetAsLastSibling();
}

// Writes the remaining time and fits the background to it. Returns true while time is left, the
// reverse of what SetResetIn reports.
bool BattlePassPanelShop::SetTimeView() {
    const bool outOfTime = TextLabelUtilities::SetResetIn(*resetText, currentData.resetTime,
                                                          "#B9FF7B", "STRING_RESET_COUNT");
    const bool left = !outOfTime;
    if (auto rect = resetBackgroundImage->Get<Engine::RectTransform>()) {
        const float width = TextLabelUtilities::SetWidthTextEqualWords(*resetText).x;
        // Follows the text on every tick, since its width changes with the digits: a text 130 wide
        // gives a background of 180, and the height is kept.
        rect->SetSizeDelta({width + off_reset_time_bg, rect->SizeDelta().y});
    }
    return left;
}

// Updates the reset text once a second until the period ends, the panel is destroyed, or UpdateUI
// replaces the routine.
Engine::Task<> BattlePassPanelShop::Countdown() {
    auto keep = Self<BattlePassPanelShop>();
    // Zero or less means no reset, so one text is set and no ticking is needed. The default copy,
    // used when the manager has no data, also lands here.
    if (currentData.resetTime <= 0) {
        resetText->SetTextKey("STRING_EVENT_UNLIMITED");
        co_return;
    }
    while (!IsDestroyed()) {
        if (!SetTimeView()) {
            // The pass reset: the shop fetches the new period.
            if (SceneIAP* shop = SceneIAP::Instance()) shop->Refresh();
            // Ends the loop after one refresh; going on would ask the shop to refresh again every
            // second.
            co_return;
        }
        co_await Engine::DelayRealtime(kOneSecondMs);
    }
}

// Opens the set choice by itself while nothing is claimed or no set is chosen. Set 2 with no
// claims still opens it; set 2 with one claimed row does not.
void BattlePassPanelShop::CheckChangeReward() {
    const bool claimedAny = !currentData.freeClaimed.empty() || !currentData.premiumClaimed.empty();
    if (claimedAny && currentData.setNumber >= 0) return;
    if (!GetManager().GetData()) return;
    StartRoutine(AutoSetChoice());
}

Engine::Task<> BattlePassPanelShop::AutoSetChoice() {
    auto keep = Self<BattlePassPanelShop>();
    co_await Engine::DelayRealtime(kAutoSetChoiceDelayMs);
    // The player may have left the tab during the short delay, and the popup must not open over
    // another screen.
    if (IsDestroyed() || !GetNode()->ActiveInHierarchy()) co_return;
    co_await OnChangRewardClick();
}

// Answers a tap on a cell with a tooltip or a claim. The check uses the panel's copies, so a tap
// that cannot succeed is settled without a request.
Engine::Task<> BattlePassPanelShop::OnClaimReward(int index, bool isPremium) {
    auto keep = Self<BattlePassPanelShop>();
    SoundManager::PlayUi(UiClipId::UI_tap, this);
    if (OnlyTooltip(currentData, currentConfig, index, isPremium)) {
        const std::vector<Item> items =
            (isPremium ? currentConfig.dictPremiumRewards : currentConfig.dictFreeRewards)
                .Get(index, {});
        if (auto* tip = ToolTipController::TryInstance()) {
            // Only the address is captured, as the sound's owner tag, so the tooltip callback does
            // not keep the panel alive.
            const void* player = this;
            tip->ShowTooltipItem(items, true, [player] {
                SoundManager::PlayUi(UiClipId::UI_back_cancel_btn, player);
            });
        }
        co_return;
    }
    ClaimBattlePassShopResponse answer;
    {
        // The shop the panel sits in takes no taps while the claim is answered.
        const CanvasEventsOff shopOff(SceneIAP::Instance());
        // Only the row id is sent; isPremium served the check above. The inner scope turns taps
        // back on before the reward popup opens.
        answer = co_await ClaimRewardHandle(index);
    }
    // The manager has already shown the error box for a failed claim, so there is nothing more to
    // report here.
    if (!answer.errorMessage.empty() || IsDestroyed()) co_return;
    // Runs before the popup and the redraw, so the rewards are handled even if the panel goes away
    // while the popup is open.
    ServerManager::Instance().HandleRewardResponse(answer);
    if (!answer.rewards.Empty()) {
        auto popup = std::make_shared<PopupReward::PopupRewardData>();
        popup->DictRewardItems = answer.rewards;
        co_await SceneManager::Instance().Popup(std::string(PopupReward::kScene), popup);
        AnalyticManager::AnalyticEarnCurrency(answer.rewards, AnalyticFeatureName());
    }
    if (!IsDestroyed()) UpdateUI();
}

Engine::Task<ClaimBattlePassShopResponse> BattlePassPanelShop::ClaimRewardHandle(int index) {
    return GetManager().ClaimReward(index);
}

// Lets the player pick a set in the popup, sends the choice under a loading cover, and redraws.
Engine::Task<> BattlePassPanelShop::OnChangRewardClick() {
    auto keep = Self<BattlePassPanelShop>();
    const auto answer = co_await SceneManager::Instance().PopupWithReturnedData(
        BattleSceneName(), std::make_shared<PopupBattlePass::PopupChangeRewardData>());
    if (IsDestroyed() || !answer || answer->Result != ReturnedData::YES) co_return;
    // The popup returns the base type; the chosen number exists only in this derived answer, so
    // any other kind ends the flow.
    const auto* choice = dynamic_cast<const PopupBattlePass::BattlePassReturnData*>(answer.get());
    if (!choice) co_return;
    auto* box = OverlayMessageBox::TryInstance();
    if (box) box->ShowLoadingPopup(BlockKey(std::string(kChangeSetLoading)));
    bool changed = false;
    // The cover must come down on an exception too, or it would stay over the game; the exception
    // is then passed on.
    try {
        changed = co_await ChangeRewardHandle(choice->newSetNumber);
    } catch (...) {
        if (auto* again = OverlayMessageBox::TryInstance())
            again->HideLoadingPopup(BlockKey(std::string(kChangeSetLoading)));
        throw;
    }
    if (changed) ToastMessageController::Show(MenuTexts::Tr("STRING_REWARD_CHANGE_SUCCESSFUL"));
    // Comes before the destroyed check, so the cover is removed even when the panel closed during
    // the request. The box is looked up again because it may have gone during the wait.
    if (auto* again = OverlayMessageBox::TryInstance())
        again->HideLoadingPopup(BlockKey(std::string(kChangeSetLoading)));
    if (!IsDestroyed()) UpdateUI();
}

Engine::Task<bool> BattlePassPanelShop::ChangeRewardHandle(int newSetNumber) {
    return GetManager().SetReward(newSetNumber);
}

// Shows the offer and hands an accepted one to UnlockPremiumHandle, which subclasses can override.
Engine::Task<> BattlePassPanelShop::OnUnlockPremiumPassClick() {
    auto keep = Self<BattlePassPanelShop>();
    const auto answer = co_await SceneManager::Instance().PopupWithReturnedData(
        BattleSceneName(), std::make_shared<PopupBattlePass::PopupBuyData>());
    if (IsDestroyed() || !answer || answer->Result != ReturnedData::YES) co_return;
    co_await UnlockPremiumHandle();
    if (!IsDestroyed()) UpdateUI();
}

Engine::Task<> BattlePassPanelShop::UnlockPremiumHandle() {
    auto keep = Self<BattlePassPanelShop>();
    if (iapId.empty()) co_return;
    const bool bought = co_await IAPManager::Instance().BuyProductID(iapId, {});
    // A purchase changes the pass outside this panel, so the shop is asked to refresh its current
    // tab; a cancelled or failed one leaves it as it is.
    if (bought)
        if (SceneIAP* shop = SceneIAP::Instance()) shop->RefreshCurrentShop();
}

void BattlePassPanelShop::OnGoTo() {
    // The shop steps back first, so that it does not cover the screen GotoHandle leads to.
    if (SceneIAP* shop = SceneIAP::Instance()) shop->OnKeyBack();
    GotoHandle();
}

// ---- The two passes ----

IBattlePassShopManager& RegalBattlePassPanelShop::GetManager() const {
    return RegalBattlePassShopManager::Instance();
}

void RegalBattlePassPanelShop::GotoHandle() {
    if (IOverlayMenu* menu = IOverlayMenu::TryInstance()) menu->OnTapQuest();
}

IBattlePassShopManager& TwistedBountiesBattlePassPanelShop::GetManager() const {
    return TwistedBountyBattlePassShopManager::Instance();
}

void TwistedBountiesBattlePassPanelShop::GotoHandle() {
    const EventLinks& links = EventLinks::Instance();
    // The links are callbacks that may be unset, so each is tested before use. An unset link gets
    // the same message as a player without a guild.
    if (!links.inGuild || !links.inGuild() || !links.openTwistedRealm) {
        ToastMessageController::Show(MenuTexts::Tr("STRING_TWITSED_BOUNTY_MUST_JOIN_GUILD"));
        return;
    }
    if (SceneIAP* shop = SceneIAP::Instance()) shop->OnKeyBack();
    links.openTwistedRealm();
}

}  // namespace Velkar
