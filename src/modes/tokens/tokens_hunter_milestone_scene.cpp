/*
 * Shows the milestone track and its reward rows, sends claims to the server and sells the premium
 * pass. The points come from the player's save, while the claimed list, the pass and the end time
 * come from the hunter record, so a redraw reads both. The screen's RefreshUI fills one segment
 * and one row for each non-null milestone, and each row then works out its own claim state. Both
 * claim paths send the same kind of request and, after a success, reload the record and redraw
 * from it rather than marking rows by hand. Buying the pass ends in the same reload before its
 * popup closes.
 */
#include "modes/tokens/tokens_hunter_milestone_scene.h"
#include "net/endpoints/modes/mode_requests.h"

#include "core/state/game_data.h"
#include "engine/scene/node.h"
#include "engine/text/format.h"
#include "modes/common/mode_screen.h"
#include "modes/tokens/tokens_claims.h"
#include "modes/tokens/tokens_hunter_manager.h"
#include "records/core/config_all.h"
#include "records/core/user.h"
#include "records/modes/modes_wire.h"
#include "records/shop/shop_enums.h"
#include "screens/common/screen_texts.h"
#include "screens/manager/canvas_events_off.h"
#include "screens/manager/scene_manager.h"
#include "services/analytics/analytic_manager.h"
#include "services/events/event_helper.h"
#include "services/menu/overlay_menu_service.h"
#include "services/reddot/reddot_manager.h"
#include "shop/offers/flash_sale_helper.h"
#include "shop/purchase/iap_manager.h"
#include "shop/screen/scene_iap.h"
#include "widgets/lists/container_utilities.h"
#include "widgets/rewards/popup_reward.h"

namespace Velkar {

namespace {

const TokensHunterData* Record() {
    return TokensRecord();
}

// The balance is an owned amount in the save, not a field of the hunter record. It is a float, so
// thresholds are cast to float before they are compared with it.
float Points() {
    return TokensHunterRules::Owned(GameData::TrySave(), TokensHunterRules::kMilestonePoints);
}

// Callers get a reference, so the empty list is static and outlives the call when no config is
// loaded. An entry may be null: test it before dereferencing.
const std::vector<Ref<TokensHunterMilestoneConfig>>& Milestones() {
    static const std::vector<Ref<TokensHunterMilestoneConfig>> none;
    const ConfigAll* config = GameData::TryConfig();
    return config ? config->TokensHunterMilestoneConfig : none;
}

}  // namespace

// ---- A segment ------------------------------------------------------------------------------

void TokensMilestoneProgress::Init(const TokensHunterMilestoneConfig& config, int index) {
    milestoneConfig = config;
    const float points = Points();
    txtMilestone->SetText(std::to_string(config.milestone));
    // The node lights at the threshold itself and the fill only past it: with a milestone of 100,
    // exactly 100 points show the node alone, and 101 show both unless the check below hides the
    // fill.
    fill->SetActive(points > static_cast<float>(config.milestone));
    node->SetActive(points >= static_cast<float>(config.milestone));
    const auto& rows = Milestones();
    const bool last = index + 1 >= static_cast<int>(rows.size());
    // A segment stretches from its own milestone to the next, so a final row, or one followed by a
    // null entry, keeps just its number and node. With 5 rows, index 4 gives 5 >= 5 and is last.
    // Testing last first keeps the index + 1 lookup in range.
    if (last || !rows[static_cast<std::size_t>(index) + 1]) {
        baseBar->SetActive(false);
        fill->SetActive(false);
        return;
    }
    // Switched on explicitly, because a segment used again may have been hidden as the last one by
    // an earlier Init.
    baseBar->SetActive(true);
    const int next = rows[static_cast<std::size_t>(index) + 1]->milestone;
    EventHelper::SetProgressBar(TokensHunterRules::SegmentFill(points, config.milestone, next),
                                *fill, false);
}

// ---- A row ----------------------------------------------------------------------------------

void TokensMilestoneItem::OnAwake() {
    rewardTemplate->GetNode()->SetActive(false);
}

// Runs again whenever the screen refreshes. The id has to be stored before RefreshUI, which looks
// it up in the claimed list.
void TokensMilestoneItem::Init(const TokensHunterMilestoneConfig& config, Controller* owner) {
    milestoneConfig = config;
    id = config.id;
    controller = owner;
    RefreshUI();
}

bool TokensMilestoneItem::CheckPlayerMilestone() const {
    return Points() >= static_cast<float>(milestoneConfig.milestone);
}

// Puts the row in one of three states: not reached (the missing points, no button), reached and
// claimed (a dead button), or reached and unclaimed (a live button and the highlight).
void TokensMilestoneItem::RefreshUI() {
    const TokensHunterData* record = Record();
    // Without a record the row counts as unclaimed, and its rewards are shown as for a player
    // without the pass.
    isClaim = record && TokensHunterRules::IsClaimed(record->milestoneClaimed, id);
    const float multiple =
        static_cast<float>(TokensHunterRules::RewardMultiple(record && record->hasPremium));
    const bool light = TokensHunterRules::HasRotatingLight(id);
    const bool claimed = isClaim;
    // Check and Disable receive the flag whether it is true or false, so a cell used again does
    // not keep the mark of an earlier state.
    ContainerUtilities::UpdateContainer<AllItemView, Item>(
        cells, rewardTemplate.Ptr(), *rewardTemplate->GetNode()->Parent(), milestoneConfig.rewards,
        [multiple, light, claimed](AllItemView& cell, const Item& item) {
            cell.Init(item.itemId, item.number * multiple);
            cell.Check(claimed);
            cell.Disable(claimed);
            if (light) cell.LightRotate(true);
        });
    const bool reached = CheckPlayerMilestone();
    requiredGroup->SetActive(!reached);
    if (!reached) {
        // The points still missing, in the plain number form.
        const auto missing = static_cast<std::int64_t>(milestoneConfig.milestone) -
                             static_cast<std::int64_t>(Points());
        // The points lose their fraction before the subtraction, which rounds the gap up: 499.5
        // points towards 500 give 500 - 499 = 1, so a locked row does not claim that 0 are
        // missing.
        txtRequired->SetText(Engine::FormatText(
            ScreenTexts::Tr("STRING_TOKENS_HUNTER_POINTS_MISSING"), std::to_string(missing)));
    }
    btnClaim->GetNode()->SetActive(reached);
    // Cleared first, so a row that was claimable on the last refresh does not keep its handler;
    // only the claimable branch below sets it again.
    btnClaim->onClick = nullptr;
    if (reached && isClaim) {
        btnClaim->SetTextKey("STRING_CLAIMED");
        btnClaim->SetInteractable(false);
    } else if (reached) {
        btnClaim->SetTextKey("STRING_CLAIM");
        btnClaim->SetInteractable(true);
        btnClaim->onClick = Call(&TokensMilestoneItem::OnCollectClick);
    }
    highlight->SetActive(reached && !isClaim);
}

// The reload and redraw also follow a refusal, so the row ends up showing what the reloaded record
// says. This call redraws this row alone; the collect-all button and the red dot belong to the
// screen's RefreshUI.
Engine::Task<> TokensMilestoneItem::OnCollectClick() {
    auto keep = Self<TokensMilestoneItem>();
    co_await PostClaimMilestoneRewards();
    co_await ReloadTokensRecord();
    RefreshUI();
}

Engine::Task<> TokensMilestoneItem::PostClaimMilestoneRewards() {
    auto keep = Self<TokensMilestoneItem>();
    TokensHunterClaimMilestoneResponse answer;
    {
        // The guard lives for the request only. The block ends before a refusal or reward is
        // shown, so the guard is gone by the time a popup needs input.
        CanvasEventsOff input(controller);
        TokensHunterClaimMilestoneRequest request;
        request.milestoneIds = {std::to_string(id)};
        answer = co_await ModeRequests::ClaimMilestoneRewards(request);
    }
    // A refusal returns before TakeTokensReward, so no reward is taken from a failed answer.
    if (answer.Failed()) {
        co_await ShowTokensRefusal(answer);
        co_return;
    }
    co_await TakeTokensReward(answer);
}

// ---- The screen -----------------------------------------------------------------------------

void TokensHunterMilestoneScene::OnAwake() {
    btnBack->onClick = [] { SceneManager::Instance().Close(kScene); };
    btnDetails->onClick = Call(&TokensHunterMilestoneScene::OnDetailsClick);
    btnCollectAll->onClick = Call(&TokensHunterMilestoneScene::OnCollectAllClick);
    btnEventOffer->onClick = Call(&TokensHunterMilestoneScene::OnEventOfferClick);
    // The templates are only patterns for the copies placed beside them under the same parent;
    // left active, each would show as an extra entry.
    segmentTemplate->GetNode()->SetActive(false);
    rowTemplate->GetNode()->SetActive(false);
    // Read once, when the screen awakes: a later reload of the record does not move the countdown.
    // With no record the time stays 0.
    if (const TokensHunterData* record = Record()) eventEndTime = record->endTime;
}

void TokensHunterMilestoneScene::OnActive(std::shared_ptr<Data> data) {
    Controller::OnActive(std::move(data));
    HideModeBarsFor(kScene);
    IsAsyncComplete = true;
    // Stops the countdown of an earlier opening, so that two do not run on the same label. When
    // the time is up, the countdown closes the screen.
    StopRoutines();
    StartRoutine(
        EventHelper::CountdownTimerWithBackground(eventEndTime, txtEndIn.Ptr(), bgEndIn.Ptr(),
                                                  [] { SceneManager::Instance().Close(kScene); }));
}

void TokensHunterMilestoneScene::OnShown() {
    Controller::OnShown();
    RefreshUI();
}

// Runs when the screen is on top again, for example after a popup closes, and so picks up a claim
// or a pass bought there.
void TokensHunterMilestoneScene::OnTopView() {
    Controller::OnTopView();
    HideModeBarsFor(kScene);
    RefreshUI();
}

void TokensHunterMilestoneScene::OnHidden() {
    Controller::OnHidden();
    ShowModeBarsWhenClosed(kScene);
}

const std::string& TokensHunterMilestoneScene::DetailsText() const {
    return txtDetails->Text();
}

void TokensHunterMilestoneScene::RefreshUI() {
    const TokensHunterData* record = Record();
    const bool premium = record && record->hasPremium;
    // Once the pass is held, the button that leads to it is disabled and reads as sold out.
    btnDetails->SetInteractable(!premium);
    txtDetails->SetText(ScreenTexts::Tr(premium ? "STRING_SOLD_OUT" : "STRING_BTN_DETAILS"));
    pointsItem->Init(std::string(CUR_MILESTONE_ID), Points());
    const auto& rows = Milestones();
    std::vector<Ref<TokensHunterMilestoneConfig>> shown;
    // Null entries are dropped here because both callbacks below dereference their row.
    for (const auto& row : rows)
        if (row) shown.push_back(row);
    ContainerUtilities::UpdateContainer<TokensMilestoneProgress, Ref<TokensHunterMilestoneConfig>>(
        segments, segmentTemplate.Ptr(), *segmentTemplate->GetNode()->Parent(), shown,
        [](TokensMilestoneProgress& segment, const Ref<TokensHunterMilestoneConfig>& row,
           int index) { segment.Init(*row, index); });
    ContainerUtilities::UpdateContainer<TokensMilestoneItem, Ref<TokensHunterMilestoneConfig>>(
        items, rowTemplate.Ptr(), *rowTemplate->GetNode()->Parent(), shown,
        [this](TokensMilestoneItem& item, const Ref<TokensHunterMilestoneConfig>& row) {
            item.Init(*row, this);
        });
    txtEmpty->SetActive(shown.empty());
    // Asks the same list that OnCollectAllClick sends, so the button is live exactly when there is
    // something to claim.
    btnCollectAll->SetInteractable(!GetClaimableItemIdList().empty());
    ReddotManager::Instance().CheckReddot(ReddotName::TokensHunter);
}

// With no record the claimed ids are unknown, so nothing is offered for claiming.
std::vector<std::string> TokensHunterMilestoneScene::GetClaimableItemIdList() const {
    const TokensHunterData* record = Record();
    if (!record) return {};
    return TokensHunterRules::ClaimableIds(Milestones(), record->milestoneClaimed, Points());
}

std::vector<Item> TokensHunterMilestoneScene::CalculateMilestoneRewards() const {
    return TokensHunterRules::PremiumRewards(Milestones(), Points());
}

Engine::Task<> TokensHunterMilestoneScene::OnCollectAllClick() {
    co_await PostClaimAllMilestone(GetClaimableItemIdList());
}

Engine::Task<> TokensHunterMilestoneScene::PostClaimAllMilestone(
    std::vector<std::string> listRewardId) {
    // Keeps the screen alive across the awaits, even if it is closed while the server answers.
    auto keep = Self<TokensHunterMilestoneScene>();
    // An empty list sends no request at all.
    if (listRewardId.empty()) co_return;
    TokensHunterClaimMilestoneResponse answer;
    {
        CanvasEventsOff input(this);
        TokensHunterClaimMilestoneRequest request;
        request.milestoneIds = std::move(listRewardId);
        answer = co_await ModeRequests::ClaimMilestoneRewards(request);
    }
    // Here a refusal returns without a reload, unlike the single-row claim.
    if (answer.Failed()) {
        co_await ShowTokensRefusal(answer);
        co_return;
    }
    // The reward is kept, then the record read again before the reward shows, so the rows
    // redraw from it when the popup closes.
    KeepTokensReward(answer);
    co_await ReloadTokensRecord();
    co_await ShowTokensReward(answer);
}

Engine::Task<> TokensHunterMilestoneScene::OnDetailsClick() {
    auto data = std::make_shared<PopupHunterMilestone::PopupHunterMilestoneData>();
    // Worked out at the moment of the click, so the popup lists rewards for the points held now.
    data->rewardItems = CalculateMilestoneRewards();
    co_await SceneManager::Instance().Popup(std::string(PopupHunterMilestone::kScene), data);
}

Engine::Task<> TokensHunterMilestoneScene::OnEventOfferClick() {
    auto shop = std::make_shared<SceneIAPData>();
    // Both selectors are set so that the shop opens on this mode's offers.
    shop->openShipType = MerchantShipType::Limited;
    shop->openShopType = ShopType::TokensHunter;
    co_await SceneManager::Instance().AsyncView("s_iap", true, shop, true);
}

// ---- The premium pass -----------------------------------------------------------------------

void PopupHunterMilestone::OnAwake() {
    btnBuy->onClick = Call(&PopupHunterMilestone::OnBuyButton);
    rewardTemplate->SetActive(false);
    FlashSaleHelper::SetPriceText(*txtPrice, std::string(IAP_ID));
}

void PopupHunterMilestone::OnActive(std::shared_ptr<Data> data) {
    // Passed as a copy, not moved, because the cast below still needs it.
    Controller::OnActive(data);
    IsAsyncComplete = true;
    const auto open = std::dynamic_pointer_cast<PopupHunterMilestoneData>(data);
    // Stands in when the popup opens with no data or data of another type, so it then shows no
    // rewards instead of dereferencing null.
    const std::vector<Item> none;
    ContainerUtilities::UpdateContainer<Engine::Node, Item>(
        cells, rewardTemplate.Ptr(), *rewardTemplate->Parent(), open ? open->rewardItems : none,
        [](Engine::Node& cell, const Item& item) {
            if (const auto reward = cell.GetInChildren<RewardItems>(true))
                reward->Init(item.itemId, item.number);
        });
}

// Hidden cells stay in the vector, so only active ones are returned. The pointers do not own their
// cells and should not be kept past the next OnActive.
std::vector<RewardItems*> PopupHunterMilestone::Cells() const {
    std::vector<RewardItems*> shown;
    for (const auto& cell : cells)
        if (cell->ActiveSelf())
            if (const auto reward = cell->GetInChildren<RewardItems>(true))
                shown.push_back(reward.get());
    return shown;
}

Engine::Task<> PopupHunterMilestone::OnBuyButton() {
    auto keep = Self<PopupHunterMilestone>();
    // The purchase result is not used: whether the pass is held is read from the record that
    // OnCompleteBuy reloads.
    if (IAPManager* store = IAPManager::TryInstance())
        (void)co_await store->BuyProductID(std::string(IAP_ID), nullptr);
    co_await OnCompleteBuy();
}

Engine::Task<> PopupHunterMilestone::OnCompleteBuy() {
    auto keep = Self<PopupHunterMilestone>();
    // Reloaded before closing, so that the milestone screen redraws with the new pass state when
    // it comes back on top.
    co_await ReloadTokensRecord();
    SceneManager::Instance().Close(kScene);
}

}  // namespace Velkar
