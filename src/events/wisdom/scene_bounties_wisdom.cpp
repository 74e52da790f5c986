/*
 * Runs the wisdom event's pass track and the popup that sells its premium pass. The screen keeps
 * little state of its own: RefreshUI reads the manager's data again and rebuilds the buttons,
 * medal count and milestone panel from it. Taps on rewards or on claim-all send milestone ids to
 * the manager, and an answer leads to a reward popup and another RefreshUI. The offer popup
 * reports YES only after a purchase and a data refresh, which tells the track to redraw.
 */
#include "events/wisdom/scene_bounties_wisdom.h"

#include "core/state/game_data.h"
#include "engine/scene/node.h"
#include "engine/ui/core/rect_transform.h"
#include "events/wisdom/wisdom_manager.h"
#include "records/core/config_all.h"
#include "screens/common/screen_texts.h"
#include "screens/manager/scene_manager.h"
#include "screens/overlay/loading_session.h"
#include "screens/overlay/tool_tip.h"
#include "screens/sound/sound_ids.h"
#include "screens/sound/sound_manager.h"
#include "services/events/event_helper.h"
#include "services/menu/overlay_menu_service.h"
#include "shop/offers/flash_sale_helper.h"
#include "shop/purchase/iap_manager.h"
#include "widgets/lists/container_utilities.h"
#include "widgets/rewards/popup_reward.h"

namespace Velkar {

namespace {

const std::vector<std::string> kHeaderItems = {"CUR2", "HG"};
constexpr std::string_view kCountdownColour = "#00FAFF";
// The foot of the milestone track: above the claim-all row, or at the screen's foot without it.
constexpr float kListAboveButtons = 200;
constexpr float kListAtFoot = 32;

// Points into the manager's own data and is null while there is none. Fetch it again after a
// co_await instead of keeping the pointer, because the data may have been refreshed meanwhile.
const ChallengeWisdomData* Held() {
    const auto* manager = TheChallengeOfWisdomManager::TryInstance();
    return manager && manager->GetData() ? &manager->GetData()->challengeWisdom : nullptr;
}

// Takes the answer by value so that it lives in the coroutine for as long as the popup needs it.
// The answer is dereferenced at once, so callers check it for null first.
Engine::Task<> ShowRewards(TheChallengeOfWisdomManager::ClaimAnswer answer) {
    auto popup = std::make_shared<PopupReward::PopupRewardData>();
    for (const auto& [id, amount] : answer->rewards) popup->DictRewardItems.Set(id, amount);
    co_await SceneManager::Instance().Popup(std::string(PopupReward::kScene), popup);
}

// Fills a pool of item cells under the template's parent. The filler captures onClick by
// reference, so it is valid only while this call runs.
void FillCells(std::vector<std::shared_ptr<AllItemView>>& pool, AllItemView& prefab,
               const std::vector<Item>& items, bool claimed, bool locked,
               std::function<void()> onClick = {}) {
    ContainerUtilities::UpdateContainer<AllItemView, Item>(
        pool, prefab.Self<AllItemView>(), *prefab.GetNode()->Parent(), items,
        [claimed, locked, &onClick](AllItemView& cell, const Item& item) {
            cell.Init(item.itemId, item.number, onClick);
            cell.Check(claimed);
            cell.Lock(locked);
        });
}

}  // namespace

// ---- Pass track ----

void SceneBountiesWisdom::OnAwake() {
    Controller::OnAwake();
    backButton->onClick = Call(&SceneBountiesWisdom::OnKeyBack);
    getPremiumPassButton->onClick = [this] { StartRoutine(OnClickGetPremiumPass()); };
    // Both buttons open the same offer; RefreshUI decides which of them shows.
    unlockMoreButton->onClick = [this] { StartRoutine(OnClickGetPremiumPass()); };
    claimAllButton->onClick = [this] { StartRoutine(OnClickClaimAll()); };
    titleImageUIHandler = GetTitleUIHandler();
    InitTopBarCurrency();
}

std::unique_ptr<GreyScaleUnlockImageUIHandler> SceneBountiesWisdom::GetTitleUIHandler() {
    // The handler is given a question, not an answer: it can ask IsPremium again at each refresh,
    // so the medal follows a purchase. It holds a raw pointer to the icon and so must not outlive
    // the screen.
    return std::make_unique<GreyScaleUnlockImageUIHandler>([] { return IsPremium(); },
                                                           iconMedal.Ptr().get());
}

void SceneBountiesWisdom::InitTopBarCurrency() {
    itemContainer->Init(kHeaderItems);
}

bool SceneBountiesWisdom::IsPremium() {
    const ChallengeWisdomData* event = Held();
    return event && event->isPremium;
}

bool SceneBountiesWisdom::ShowUnlockMore(bool somethingToClaim, bool claimedThisLogin,
                                         bool premium) {
    // All three conditions must hold: nothing left to claim, a claim-all made this login, and no
    // premium. A single claimable milestone hides the button, which leaves the place to claim-all.
    return !somethingToClaim && claimedThisLogin && !premium;
}

void SceneBountiesWisdom::OnActive(std::shared_ptr<Data> data) {
    Controller::OnActive(std::move(data));
    IsAsyncComplete = true;
    if (IOverlayMenu* menu = IOverlayMenu::TryInstance())
        menu->ChangeShowSetting(OverlayShowSetting::None);
    StopRoutines();
    const ChallengeWisdomData* event = Held();
    // Missing data and an end time of 0 are treated alike: the label says the event is over and no
    // countdown runs.
    const std::int64_t endTime = event ? event->endTime : 0;
    if (endTime == 0) {
        endTimeText->SetText(ScreenTexts::Tr("STRING_EVENT_TIME_OUT"));
    } else {
        StartRoutine(EventHelper::CountdownTimer(
            endTime, endTimeText.Ptr(), [] { SceneManager::Instance().Close(kScene); },
            std::string(kCountdownColour), "STRING_END_COUNT"));
    }
    RefreshUI();
}

// Call this after anything that changes medals, claims or premium, as nothing here redraws by
// itself.
void SceneBountiesWisdom::RefreshUI() {
    const ChallengeWisdomData* event = Held();
    txtEmpty->SetActive(!event || event->milestones.empty());
    priceItem->InitNormal(std::string(TheChallengeOfWisdomManager::kHonorMedal),
                          static_cast<float>(TheChallengeOfWisdomUtil::GetHonorMedal()));
    const bool premium = IsPremium();
    getPremiumPassButton->GetNode()->SetActive(event && !premium);
    if (titleImageUIHandler) titleImageUIHandler->Excute();
    // Without an event the list is empty, which also hides the claim-all button.
    listIdCanClaim = event ? TheChallengeOfWisdomUtil::GetListCanClaimAll() : std::vector<int>{};
    const auto* manager = TheChallengeOfWisdomManager::TryInstance();
    const bool claimedThisLogin = manager && manager->IsClaimAll();
    claimAllButton->GetNode()->SetActive(!listIdCanClaim.empty());
    const bool unlockMore = ShowUnlockMore(!listIdCanClaim.empty(), claimedThisLogin, premium);
    unlockMoreButton->GetNode()->SetActive(unlockMore);
    // With neither button the track runs down to the screen's foot instead of ending over a
    // bare band.
    if (auto rect = milestoneList->Get<Engine::RectTransform>()) {
        const bool buttons = !listIdCanClaim.empty() || unlockMore;
        // Only the lower edge moves. With either button showing, the list ends 200 above the foot,
        // otherwise 32; the left offset and the upper corner are passed back unchanged.
        rect->SetOffsets({rect->OffsetMin().x, buttons ? kListAboveButtons : kListAtFoot},
                         rect->OffsetMax());
    }
    SetMilestonePanelView();
}

void SceneBountiesWisdom::SetMilestonePanelView() {
    const ChallengeWisdomData* event = Held();
    // A named vector, so that both branches below yield a reference to something that outlives the
    // call.
    const std::vector<ChallengeWisdomMilestoneData> empty;
    auto model = MilestonePassPanelModel::FromWisdomMilestones(
        event ? event->milestones : empty, IsPremium(), TheChallengeOfWisdomUtil::GetHonorMedal());
    // The panel belongs to the screen and keeps this callback, so a strong pointer would form a
    // cycle and keep both alive. The IsDestroyed check covers a screen that is still referenced
    // but already torn down.
    std::weak_ptr<SceneBountiesWisdom> weak = Self<SceneBountiesWisdom>();
    milestonePassPanel->OnClickItemReward([weak](int id, bool isPremium) {
        if (auto self = weak.lock(); self && !self->IsDestroyed())
            self->StartRoutine(self->OnClickRewardItem(id, isPremium));
    });
    milestonePassPanel->SetDataView(std::move(model));
}

Engine::Task<> SceneBountiesWisdom::OnClickGetPremiumPass() {
    // Holds the screen alive across the wait, as it may be closed before the popup returns. The
    // other click coroutines do the same.
    auto keep = Self<SceneBountiesWisdom>();
    const ChallengeWisdomData* event = Held();
    if (!event) co_return;
    auto data = std::make_shared<PopupBountiesWisdomPass::PopupMilestoneWisdomData>();
    data->purchaseRewards = TheChallengeOfWisdomUtil::GetCurrentReward();
    data->unlockPremiumRewards = TheChallengeOfWisdomUtil::GetAllReward();
    data->shopType = ShopType::ChallengeWisdom;
    data->endTime = event->endTime;
    const auto answer = co_await SceneManager::Instance().PopupWithReturnedData(
        std::string(PopupBountiesWisdomPass::kScene), data);
    // Any other result means nothing was bought, so the track stays as it is.
    if (answer && answer->Result == ReturnedData::YES) RefreshUI();
}

Engine::Task<> SceneBountiesWisdom::OnClickClaimAll() {
    auto keep = Self<SceneBountiesWisdom>();
    // Asks for the ids at the moment of the tap instead of using listIdCanClaim from the last
    // redraw.
    std::vector<int> ids = TheChallengeOfWisdomUtil::GetListCanClaimAll();
    TheChallengeOfWisdomManager::ClaimAnswer answer;
    {
        // The inner block ends the loading session as soon as the answer is in, before the reward
        // popup starts.
        LoadingSession loading;
        answer = co_await TheChallengeOfWisdomManager::Instance().ClaimMilestone(std::move(ids));
    }
    if (!answer) co_return;
    // Started as a routine instead of awaited, so the track is redrawn without waiting for the
    // popup.
    StartRoutine(ShowRewards(answer));
    RefreshUI();
}

// A reward that cannot be claimed shows what it holds; a reached, unclaimed one is claimed.
Engine::Task<> SceneBountiesWisdom::OnClickRewardItem(int id, bool isPremium) {
    auto keep = Self<SceneBountiesWisdom>();
    const auto& milestones = TheChallengeOfWisdomUtil::GetMilstoneFromServer();
    // Ids count from 1 and give the position in the list: id 3 reads entry 2. With ten milestones,
    // 0 and 11 do nothing.
    if (id < 1 || id > static_cast<int>(milestones.size())) co_return;
    const ChallengeWisdomMilestoneData milestone = milestones[static_cast<size_t>(id - 1)];
    const std::vector<Item> rewards = isPremium ? milestone.premiumRewards : milestone.freeRewards;
    SoundManager::PlayUi(UiClipId::UI_tap);
    const std::vector<int> claimed = TheChallengeOfWisdomUtil::GetListClaimed();
    const bool isClaimed = std::find(claimed.begin(), claimed.end(), id) != claimed.end();
    // A milestone at 500 medals shows the tip at 499 and is claimed at exactly 500. The tip also
    // appears for an id already claimed, and for a premium reward without the pass.
    if (TheChallengeOfWisdomUtil::GetHonorMedal() < milestone.milestone || isClaimed ||
        (isPremium && !IsPremium())) {
        if (ToolTipController* tip = ToolTipController::TryInstance())
            tip->ShowTooltipItem(rewards, true,
                                 [] { SoundManager::PlayUi(UiClipId::UI_back_cancel_btn); });
        co_return;
    }
    // The claim carries only the milestone id. isPremium matters before this point, for the
    // rewards in the tip and the check for the pass.
    const auto answer = co_await TheChallengeOfWisdomManager::Instance().ClaimMilestone({id});
    if (!answer) co_return;
    StartRoutine(ShowRewards(answer));
    RefreshUI();
}

// ---- Pass offer ----

void PopupBountiesWisdomPass::OnAwake() {
    ReturnController::OnAwake();
    buyButton->onClick = [this] { StartRoutine(Buy()); };
    bgButton->onClick = Call(&PopupBountiesWisdomPass::OnKeyBack);
    freeRewardItemPf->GetNode()->SetActive(false);
    premiumRewardItemPf->GetNode()->SetActive(false);
}

void PopupBountiesWisdomPass::OnActive(std::shared_ptr<Data> data) {
    ReturnController::OnActive(data);
    IsAsyncComplete = true;
    // Stays WAITING unless Buy succeeds, so closing by the background or by the countdown never
    // reads as a purchase.
    _returnedData->Result = ReturnedData::WAITING;
    _data = std::dynamic_pointer_cast<PopupMilestoneWisdomData>(data);
    // Opening without the expected data yields an empty record, so the code below needs no null
    // checks.
    if (!_data) _data = std::make_shared<PopupMilestoneWisdomData>();
    // Cleared on each opening, or a product found earlier would stay on sale when no row matches
    // now.
    _iapConfig = nullptr;
    if (const ConfigAll* config = GameData::TryConfig())
        for (const auto& row : config->IAPConfig)
            if (row && row->shop == _data->shopType) {
                // The first row with this shop type wins, and later ones are ignored.
                _iapConfig = row;
                break;
            }
    StopRoutines();
    // Only a positive end time counts down; otherwise the label says the offer is unlimited.
    if (_data->endTime > 0)
        StartRoutine(EventHelper::CountdownTimer(
            _data->endTime, endInText.Ptr(), [this] { OnKeyBack(); }, std::string(kCountdownColour),
            "STRING_END_COUNT"));
    else
        endInText->SetTextKey("STRING_EVENT_UNLIMITED");
    // Without a product there is no price to show, so the button is hidden. Buy checks again for
    // itself.
    buyButton->GetNode()->SetActive(static_cast<bool>(_iapConfig));
    if (_iapConfig) FlashSaleHelper::SetPriceText(*buyText, _iapConfig->id);
    // The cells named free hold what comes with the purchase now, the premium ones what the pass
    // unlocks. Both are drawn without check mark or lock.
    FillCells(freeRewardPool, *freeRewardItemPf, _data->purchaseRewards, false, false);
    FillCells(premiumRewardPool, *premiumRewardItemPf, _data->unlockPremiumRewards, false, false);
}

Engine::Task<> PopupBountiesWisdomPass::Buy() {
    auto keep = Self<PopupBountiesWisdomPass>();
    if (!_iapConfig) co_return;
    // A purchase that does not go through leaves the popup open and its result at WAITING.
    if (!co_await IAPManager::Instance().BuyProductID(_iapConfig->id, {})) co_return;
    // The order matters: the opener redraws from the manager's data once it sees YES, so the
    // refresh comes first, then the result, and closing last.
    if (auto* wisdom = TheChallengeOfWisdomManager::TryInstance()) co_await wisdom->RefreshData();
    _returnedData->Result = ReturnedData::YES;
    SceneManager::Instance().Close();
}

}  // namespace Velkar
