/*
 * Draws the maze pass panel of the shop and runs its actions: claiming, choosing a reward set and
 * buying premium. Init is the centre: it loads the configuration and the record, stores them in
 * the panel, redraws the rows and starts the countdown, and it runs again after a successful claim
 * or set change. Each row gets the panel's record and a callback, so a tap travels from the cell
 * to the row, through a confirmation before the first claim, and on to the panel's OnClaimReward,
 * which decides between a tooltip and a request.
 */
#include "maze/pass/maze_battle_pass_progress.h"

#include "core/text/compact_parsers.h"
#include "engine/log/log.h"
#include "engine/scene/node.h"
#include "engine/task/wait.h"
#include "engine/ui/core/rect_transform.h"
#include "engine/ui/graphics/ui_image.h"
#include "events/battlepass/shop/popup_battle_pass.h"
#include "maze/pass/buy_maze_battle_pass_scene.h"
#include "maze/pass/maze_battle_pass_manager.h"
#include "maze/pass/popup_maze_change_reward.h"
#include "net/request/server_manager.h"
#include "screens/common/screen_texts.h"
#include "screens/icons/icon_manager.h"
#include "screens/manager/scene_manager.h"
#include "screens/overlay/overlay_message_box.h"
#include "screens/overlay/toast_message.h"
#include "screens/overlay/tool_tip.h"
#include "screens/sound/sound_ids.h"
#include "screens/sound/sound_manager.h"
#include "services/analytics/analytic_feature.h"
#include "services/analytics/analytic_manager.h"
#include "services/menu/overlay_menu_service.h"
#include "services/navigator/feature_navigator.h"
#include "shop/screen/scene_iap.h"
#include "widgets/common/view_helpers.h"
#include "widgets/lists/container_utilities.h"
#include "widgets/rewards/popup_reward.h"
#include "widgets/texts/text_label_utilities.h"

namespace Velkar {

namespace {

constexpr std::string_view kResetColour = "#B9FF7B";
constexpr double kSecondMs = 1000;

// The item tooltip of a column; its closing plays the cancel sound.
void ShowTooltip(const std::vector<Item>& items, Engine::Object* who) {
    auto* tooltip = ToolTipController::TryInstance();
    if (tooltip == nullptr) return;
    // The tooltip may close after its owner is gone, so the owner is held weakly and the sound
    // plays only while it exists. A null `who` gives an empty pointer and a silent close.
    std::weak_ptr<Engine::Object> weak = who ? std::weak_ptr<Engine::Object>(who->weak_from_this())
                                             : std::weak_ptr<Engine::Object>();
    tooltip->ShowTooltipItem(items, true, [weak] {
        if (auto self = weak.lock()) SoundManager::PlayUi(UiClipId::UI_back_cancel_btn, self.get());
    });
}

}  // namespace

// ---- Level row ----

void BattlePassItemView::OnAwake() {
    itemTemplate->GetNode()->SetActive(false);
    freeView.itemContainer = freeContainer.Ptr();
    premiumView.itemContainer = premiumContainer.Ptr();
}

void BattlePassItemView::OnInit(const MazeBattlePassRewardConfig& row,
                                MazeBattlePassProgress* panel, int position,
                                Engine::Ref<MazeBattlePassDataResponse> record,
                                ClaimAction onClamReward) {
    // The row data, record and index must be stored before the InitElement and IsUnlock calls
    // below, which read them. The configuration row is copied because RefreshScroll passes an
    // element of a local list.
    configDatadata = row;
    curentData = std::move(record);
    mazeBattlePassProgress = panel;
    OnClaimReward = std::move(onClamReward);
    index = position;
    // Set here as well as in OnAwake, so that OnInit does not depend on OnAwake having run:
    // InitElement dereferences the containers without a check.
    freeView.itemContainer = freeContainer.Ptr();
    premiumView.itemContainer = premiumContainer.Ptr();
    // `index` counts from 0 and the label from 1, so the row at position 0 reads as level 1.
    txtLevel->SetText(ScreenTexts::TrFormat("STRING_MAZE_PASS_LEVEL", {std::to_string(index + 1)}));
    InitElement(freeView, row.normalReward, false, row.showEffect);
    InitElement(premiumView, row.premiumReward, true, row.showEffect);
    const bool reached = IsUnlock();
    activeBg->SetActive(reached);
    deactiveBg->SetActive(!reached);
}

void BattlePassItemView::InitElement(BattlePassElementView& progressView, const std::string& config,
                                     bool isPremium, bool showEffect) {
    // An exception, for example from parsing a reward text, is logged with the row's index and
    // stops here, so the other column and the remaining rows are still drawn.
    try {
        const MazeBattlePassDataResponse& record = *curentData;
        // The record stores how many levels are claimed per column, not which ones. With
        // premiumClaimed at 2, the premium cells of rows 0 and 1 are ticked and those of row 2 are
        // not.
        const bool claimed = index < (isPremium ? record.premiumClaimed : record.freeClaimed);
        // A reference to the row's own list, not a local copy: the parsed items have to outlast
        // this call.
        std::vector<Item>& items = isPremium ? itemsPremium : itemsFree;
        items = MazeBattlePass::ParseRewards(config);
        const bool reached = IsUnlock();
        const bool premiumBought = record.isUnlockPremium;
        std::weak_ptr<Engine::Object> weak = weak_from_this();
        ContainerUtilities::UpdateContainer<AllItemView, Item>(
            progressView.itemPool, itemTemplate.Ptr(), *progressView.itemContainer, items,
            [=](AllItemView& cell, const Item& item) {
                // The cell can be tapped long after this call, so the row is held weakly and
                // checked before the cast.
                cell.Init(item.itemId, item.number, [weak, isPremium] {
                    if (auto self = weak.lock(); self && !self->IsDestroyed())
                        (void)static_cast<BattlePassItemView*>(self.get())
                            ->OnClickToItem(isPremium);
                });
                cell.LightRotate(showEffect);
                // On a reached level a free cell is open with a badge, and a premium cell is open
                // with a badge only once premium is bought; otherwise it is locked without one. An
                // unreached level locks both columns.
                if (reached) {
                    cell.Lock(isPremium && !premiumBought);
                    cell.Reddot(!isPremium || premiumBought);
                } else {
                    cell.Lock(true);
                    cell.Reddot(false);
                }
                cell.Check(claimed);
                // Has to follow the branch above, which sets the badge without looking at whether
                // the reward was already claimed.
                if (claimed) cell.Reddot(false);
            });
    } catch (const std::exception& error) {
        Engine::LogError(Engine::LogChannel::Ui, "maze pass row {}: {}", index, error.what());
    }
}

bool BattlePassItemView::IsUnlock() const {
    // Inclusive, like MazeBattlePass::ReachedLevels, so a row lights up at exactly the points that
    // count its level as reached.
    return curentData && curentData->point >= configDatadata.point;
}

// Looks at the whole record rather than this row: one claim in either column makes it true for all
// rows that share the record, and the confirmation is skipped from then on.
bool BattlePassItemView::checkIsClaimFirstIitem() const {
    return curentData && (curentData->premiumClaimed > 0 || curentData->freeClaimed > 0);
}

// Once something has been claimed, a tap goes straight to the panel. Before that, a free cell, or
// a premium cell with premium bought, opens the confirmation first. A premium cell without premium
// skips the confirmation, since nothing can be claimed from it.
Engine::Task<> BattlePassItemView::OnClickToItem(bool isPremium) {
    auto keep = Self<BattlePassItemView>();
    if (checkIsClaimFirstIitem()) {
        if (OnClaimReward) OnClaimReward(*this, isPremium);
        co_return;
    }
    if (!curentData) co_return;
    if (curentData->isUnlockPremium || !isPremium) {
        // The first claim asks first, and offers the set choice instead.
        auto open =
            std::make_shared<PopupConfirmClaimBattlePass::PopupConfirmClaimBattlePassData>();
        open->ListItems = Items(isPremium);
        const auto answer = co_await SceneManager::Instance().PopupWithReturnedData(
            std::string(PopupConfirmClaimBattlePass::kScene), open);
        // The popup can stay open for any length of time. `keep` holds the row's memory meanwhile,
        // but the row may have been destroyed in the scene, so this is checked before the callback
        // runs.
        if (IsDestroyed() || !answer) co_return;
        if (answer->Result == ReturnedData::YES) {
            if (OnClaimReward) OnClaimReward(*this, isPremium);
        } else if (answer->Result == ReturnedData::CHANGE && mazeBattlePassProgress) {
            // Leads to the same set choice as the panel's own button. Nothing is claimed on this
            // path; the player has to tap again afterwards.
            co_await mazeBattlePassProgress->OnChangRewardClick();
        }
        co_return;
    }
    // Reached only for a premium cell without premium. The panel's OnClaimReward turns this into a
    // tooltip and sends no request.
    if (OnClaimReward) OnClaimReward(*this, true);
}

// ---- Panel ----

void MazeBattlePassProgress::OnAwake() {
    BasePanelShop::OnAwake();
    rowTemplate->GetNode()->SetActive(false);
    btnChangeReward->onClick = Call(&MazeBattlePassProgress::OnChangRewardClick);
    btnGoToMaze->onClick = Call(&MazeBattlePassProgress::OnGoToArCanmaze);
    btnUnlockPremiumPass->onClick = Call(&MazeBattlePassProgress::OnUnlockPremiumPassClick);
}

void MazeBattlePassProgress::OnDisable() {
    // IeRunCountdown tests this flag after each delay, so clearing it makes the loop stop.
    countdownRunning = false;
    BasePanelShop::OnDisable();
}

void MazeBattlePassProgress::Show(Engine::Ref<MerchantShipTabResponse> tab) {
    BasePanelShop::Show(std::move(tab));
    StartRoutine(Init());
}

Engine::Task<> MazeBattlePassProgress::Init() {
    auto keep = Self<MazeBattlePassProgress>();
    auto* manager = MazeBattlePassManager::TryInstance();
    if (manager == nullptr) co_return;
    OverlayMessageBox* box = OverlayMessageBox::TryInstance();
    const std::string loading = box ? box->ShowLoadingReturnSession() : std::string();
    // Takes the loading popup down if the routine ends early, for example through an exception
    // during one of the two loads. An empty key means there is nothing to hide.
    struct Hide {
        OverlayMessageBox* box;
        std::string key;
        ~Hide() {
            if (box && !key.empty()) box->HideLoadingPopup(key);
        }
    } hide{box, loading};
    auto config = co_await manager->GetConfig();
    auto data = co_await manager->GetPlayerData(false);
    // Hidden here rather than at the end of the routine, which may wait on the set choice popup
    // further down; the loading popup would otherwise stay up all that time. Clearing the key
    // keeps the destructor from hiding it a second time.
    if (box && !loading.empty()) box->HideLoadingPopup(loading);
    hide.key.clear();
    if (!config || !data) {
        // If a reload fails while an earlier record is held, the rows already drawn stay and the
        // empty label remains off. It appears only when there has been nothing to draw.
        txtEmpty->SetActive(!currentData);
        co_return;
    }
    // Both members must be set before the calls below, because RefreshScroll dereferences them
    // without a check.
    battlePassConfig = config;
    currentData = data;
    txtEmpty->SetActive(false);
    UpdateBatlePassPoint();
    RefreshScroll();
    // The set can be changed only until the first free reward is claimed. OnClaimReward hides the
    // button as well, without waiting for this reload.
    if (currentData->freeClaimed > 0) btnChangeReward->GetNode()->SetActive(false);
    btnUnlockPremiumPass->GetNode()->SetActive(!currentData->isUnlockPremium);
    // Init runs again after each successful claim or set change; the flag keeps those runs from
    // starting a second countdown beside the first.
    if (!countdownRunning) StartRoutine(IeRunCountdown());
    ShowBuyBattle();
    if (SceneIAP* shop = SceneIAP::Instance()) shop->RefreshReddot();
    // A set number of -1 means none is chosen, so the choice opens by itself. If the popup comes
    // back with -1 still selected, OnChangRewardClick returns without calling Init, so it does not
    // reopen in a loop.
    if (currentData->setNumber == -1) co_await OnChangRewardClick();
}

void MazeBattlePassProgress::UpdateBatlePassPoint() {
    if (auto* icons = IconManager::TryInstance())
        WidgetViews::SetPicture(*iconBattlePassPoint, icons->GetItemIcon(kPointIcon));
    if (!currentData) return;
    txtBattlePassPoint->SetText(IOverlayMenu::ForMatMoney(std::int64_t{currentData->point}));
}

void MazeBattlePassProgress::RefreshScroll() {
    // Without a chosen set the rows of set 0 are drawn as a preview. The record keeps its -1, so
    // the choice is still offered.
    const int set = currentData->setNumber == -1 ? 0 : currentData->setNumber;
    std::vector<MazeBattlePassRewardConfig> rows;
    for (const MazeBattlePassRewardConfig* row : MazeBattlePass::RowsOfSet(*battlePassConfig, set))
        rows.push_back(*row);
    std::weak_ptr<Engine::Object> weak = weak_from_this();
    // The callback is stored in every row and holds the panel weakly. Passing the row through Self
    // gives the claim routine its own reference, so the row stays valid while the request is
    // pending.
    auto claim = [weak](BattlePassItemView& row, bool isPremium) {
        if (auto self = weak.lock(); self && !self->IsDestroyed())
            (void)static_cast<MazeBattlePassProgress*>(self.get())
                ->OnClaimReward(row.Self<BattlePassItemView>(), isPremium);
    };
    auto* panel = this;
    const auto record = currentData;
    ContainerUtilities::UpdateContainer<BattlePassItemView, MazeBattlePassRewardConfig>(
        milestonePool, rowTemplate.Ptr(), *rowTemplate->GetNode()->Parent(), rows,
        [panel, record, claim](BattlePassItemView& view, const MazeBattlePassRewardConfig& row,
                               int i) { view.OnInit(row, panel, i, record, claim); });
    std::vector<int> scores;
    for (const MazeBattlePassRewardConfig& row : rows) scores.push_back(row.point);
    // A set without rows hides the bar and skips its OnInit, which is therefore not given an empty
    // list of scores.
    progressSideBar->GetNode()->SetActive(!scores.empty());
    if (!scores.empty()) progressSideBar->OnInit({currentData->point, std::move(scores)});
    // The bar is drawn over the rows.
    progressSideBar->GetNode()->Parent()->SetAsLastSibling();
}

float MazeBattlePassProgress::SideBarFill() const {
    return progressSideBar->ShownFill();
}

void MazeBattlePassProgress::SetTimeView() {
    if (!currentData) return;
    isOutOftime = TextLabelUtilities::SetEndIn(*txtReset, currentData->endTime, kResetColour,
                                               "STRING_END_COUNT");
    // The text has to be set first, since the width is measured from it. The background then gets
    // that width plus a fixed margin and keeps its height.
    const glm::vec2 size = TextLabelUtilities::SetWidthTextEqualWords(*txtReset);
    if (auto rect = img_reset_bg->Get<Engine::RectTransform>())
        rect->SetSizeDelta({size.x + off_reset_time_bg, rect->SizeDelta().y});
    // When the season ends while the panel is open, the whole shop is refreshed. The countdown
    // loop sees the same flag and stops, so the refresh is not repeated every second.
    if (isOutOftime) {
        if (SceneIAP* shop = SceneIAP::Instance()) shop->Refresh();
    }
}

Engine::Task<> MazeBattlePassProgress::IeRunCountdown() {
    countdownRunning = true;
    // Drawn once before the first delay, so the label is right immediately instead of after a
    // second. If the season is already over, the loop body does not run at all.
    SetTimeView();
    while (countdownRunning && !isOutOftime) {
        co_await Engine::DelayRealtime(kSecondMs);
        SetTimeView();
    }
    countdownRunning = false;
}

void MazeBattlePassProgress::ShowBuyBattle() {
    // With no record the pass counts as not bought, so exactly one of the two icons is shown in
    // any case.
    const bool bought = currentData && currentData->isUnlockPremium;
    iconBuyPass->SetActive(bought);
    iconNotBuyPass->SetActive(!bought);
}

Engine::Task<> MazeBattlePassProgress::OnClaimReward(std::shared_ptr<BattlePassItemView> obj,
                                                     bool isPremium) {
    auto keep = Self<MazeBattlePassProgress>();
    SoundManager::PlayUi(UiClipId::UI_tap, this);
    // The checks run from cheap to final: an unreached level or a premium cell without premium
    // gets a tooltip with its items, and only a tap that passes both sends a request. With 150
    // points, a tap on a level at 200 shows the tooltip.
    if (!obj || !obj->IsUnlock()) {
        if (obj) ShowTooltip(obj->Items(isPremium), this);
        co_return;
    }
    if (isPremium && !(currentData && currentData->isUnlockPremium)) {
        ShowTooltip(obj->Items(true), this);
        co_return;
    }
    const auto answer = co_await MazeBattlePassManager::Instance().ClaimReward();
    // An empty answer needs no message here, because the manager has already shown the error box.
    if (!answer || IsDestroyed()) co_return;
    // Hidden before the reward popup is awaited, so the set cannot be changed from this button
    // between the claim and the reload.
    btnChangeReward->GetNode()->SetActive(false);
    ServerManager::Instance().HandleRewardResponse(*answer);
    // A claim that brings no items skips the popup and the analytics entry, but the panel is still
    // reloaded below.
    if (!answer->rewards.Empty()) {
        auto popup = std::make_shared<PopupReward::PopupRewardData>();
        popup->DictRewardItems = answer->rewards;
        co_await SceneManager::Instance().Popup(std::string(PopupReward::kScene), popup);
        AnalyticManager::AnalyticEarnCurrency(answer->rewards,
                                              std::string(Feature::shop_maze_battlepass));
    }
    // The claim marked the cached record as changed, so this Init fetches it and the rows get
    // their new ticks and badges.
    if (!IsDestroyed()) co_await Init();
}

Engine::Task<> MazeBattlePassProgress::OnChangRewardClick() {
    auto keep = Self<MazeBattlePassProgress>();
    if (!battlePassConfig || !currentData) co_return;
    auto open = std::make_shared<PopupMazeChangeRewardScene::MazePopUpReward>();
    open->listItem = battlePassConfig->MazeBattlePassSetRewardConfig;
    open->selectItem = currentData->setNumber;
    const auto answer = co_await SceneManager::Instance().PopupWithReturnedData(
        std::string(PopupMazeChangeRewardScene::kScene), open);
    // The cast gives null for an empty answer as well as for one of another type, so the single
    // test below covers both.
    auto chosen =
        std::dynamic_pointer_cast<PopupMazeChangeRewardScene::MazePopUpRewardReturnData>(answer);
    if (!chosen || IsDestroyed() || !currentData) co_return;
    // The set last tapped counts, whatever closed the popup.
    if (chosen->selectItem == currentData->setNumber) co_return;
    // The new number is written before the request because SetReward does not cache its answer:
    // the Init after a success can then find the chosen set in the cached record. The old number
    // is kept to undo this on refusal; changing from 1 to 2 and being refused puts 1 back.
    const int previous = currentData->setNumber;
    currentData->setNumber = chosen->selectItem;
    const auto saved = co_await MazeBattlePassManager::Instance().SetReward(chosen->selectItem);
    if (!saved) {
        // The server keeps the old set, so the panel must not show the new one as chosen: the
        // next claim would pay a set other than the one drawn.
        Engine::LogInfo(Engine::LogChannel::Ui, "maze pass set change: return null");
        ToastMessageController::Show(ScreenTexts::Tr("STRING_MAZE_PASS_CHANGE_FAILED"));
        if (currentData) currentData->setNumber = previous;
        if (!IsDestroyed()) RefreshScroll();
        co_return;
    }
    ToastMessageController::Show(ScreenTexts::Tr("STRING_REWARD_CHANGE_SUCCESSFUL"));
    if (!IsDestroyed()) co_await Init();
}

Engine::Task<> MazeBattlePassProgress::OnUnlockPremiumPassClick() {
    auto keep = Self<MazeBattlePassProgress>();
    const auto answer = co_await SceneManager::Instance().PopupWithReturnedData(
        std::string(BuyMazeBattlePassScene::kScene), std::make_shared<Data>());
    // The purchase screen has already fetched the record anew before it answers, so a reload can
    // take the premium flag from the cache. The panel itself is not touched after the wait, which
    // is why no destroyed check is needed.
    if (answer && answer->Result == ReturnedData::YES) {
        if (SceneIAP* shop = SceneIAP::Instance()) shop->RefreshCurrentShop();
    }
}

void MazeBattlePassProgress::OnGoToArCanmaze() {
    // The callback captures nothing from the panel, so it can still run once the panel is gone.
    FeatureNavigator::Instance().GoToFeature(
        std::string(kFeatureMaze), [] { SceneManager::Instance().Close(); }, true);
}

}  // namespace Velkar
