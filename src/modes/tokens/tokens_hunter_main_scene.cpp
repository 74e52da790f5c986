/*
 * Draws the hub and its exchange rows from the cached record, the config and the save. Opening the
 * scene starts two countdowns from end times read once in OnAwake, and each time the hub is shown
 * or comes back on top it redraws tokens, rows and badges. A tap on a row posts the exchange and
 * then reloads the record; the row's own label and button wait for the hub's next RefreshUI, which
 * runs Init on the rows. The remaining buttons close the hub or open the matching and milestone
 * scenes.
 */
#include "modes/tokens/tokens_hunter_main_scene.h"
#include "net/endpoints/modes/mode_requests.h"

#include "core/state/game_data.h"
#include "engine/scene/node.h"
#include "engine/text/format.h"
#include "equipment/item_use/choice_reward_tooltip_scene.h"
#include "modes/common/mode_screen.h"
#include "modes/honour/woh_manager.h"
#include "modes/tokens/tokens_claims.h"
#include "modes/tokens/tokens_hunter_manager.h"
#include "modes/tokens/tokens_hunter_matching_scene.h"
#include "modes/tokens/tokens_hunter_milestone_scene.h"
#include "records/core/config_all.h"
#include "records/core/core_config.h"
#include "records/core/user.h"
#include "records/modes/modes_wire.h"
#include "screens/common/screen_texts.h"
#include "screens/manager/canvas_events_off.h"
#include "screens/manager/scene_manager.h"
#include "screens/overlay/toast_message.h"
#include "screens/sound/sound_ids.h"
#include "services/analytics/analytic_manager.h"
#include "services/events/event_helper.h"
#include "services/menu/overlay_menu_service.h"
#include "services/reddot/reddot_manager.h"
#include "widgets/lists/container_utilities.h"
#include "widgets/popups/item_tooltip_scene.h"
#include "widgets/rewards/popup_reward.h"
#include "widgets/rewards/reward_animation.h"

namespace Velkar {

namespace {

constexpr std::string_view kFeature = "f_token_hunter";

const TokensHunterData* Record() {
    return TokensRecord();
}

}  // namespace

// ---- An exchange row ------------------------------------------------------------------------

void TokensHunterExchangeItem::Init(const TokensHunterShopConfig& row, Controller* owner) {
    // The row keeps its own copy of the config, because the request and the spending report read
    // it long after Init has returned.
    configData = row;
    controller = owner;
    const TokensHunterData* record = Record();
    // Without a record the limit is 0, which leaves the exchange button dead below.
    purchaseLimit = record ? TokensHunterRules::Remaining(record->timesPurchase, row.id) : 0;
    const std::string rewardId = row.rewards.itemId;
    // The callback holds the row weakly, so a view that belongs to the row does not keep it alive
    // in a cycle. The id is captured by value because the local string ends with Init.
    rewardItem->Init(rewardId, row.rewards.number,
                     [weak = std::weak_ptr(Self<TokensHunterExchangeItem>()), rewardId] {
                         if (const auto self = weak.lock()) self->ShowToolTip(rewardId);
                     });
    ContainerUtilities::UpdateContainer<ExchangePriceItem, Item>(
        prices, priceTemplate.Ptr(), *priceContainer, row.price,
        [](ExchangePriceItem& cell, const Item& price) { cell.Init(price.itemId, price.number); });
    limitText->SetText(Engine::FormatText(ScreenTexts::Tr("STRING_LIMIT"), purchaseLimit));
    // Init may run again on a row drawn before, so the old handler goes first and comes back only
    // if the row is usable. Otherwise a row whose tokens have run out would keep the handler of an
    // earlier draw.
    exchangeButton->onClick = nullptr;
    const bool usable = TokensHunterRules::CanExchange(GameData::TrySave(), row, purchaseLimit);
    exchangeButton->SetInteractable(usable);
    if (usable) exchangeButton->onClick = Call(&TokensHunterExchangeItem::OnExchangeBtnClick);
}

bool TokensHunterExchangeItem::ExchangeUsable() const {
    return exchangeButton->Interactable() && static_cast<bool>(exchangeButton->onClick);
}

void TokensHunterExchangeItem::ShowToolTip(const std::string& itemId) {
    // A missing config, an unknown item and a null entry all fall through to the plain tooltip;
    // the tests run in that order so that nothing null is dereferenced.
    const ConfigAll* config = GameData::TryConfig();
    const auto* row = config ? config->ItemConfigRef.Find(itemId) : nullptr;
    if (row && *row && (*row)->typeItem == ItemType::ChoiceReward) {
        if (controller) controller->PlayUiSound(UiClipId::UI_pop);
        ChoiceRewardTooltipScene::Show(itemId);
        return;
    }
    ItemTooltipScene::Show(itemId, false);
}

Engine::Task<> TokensHunterExchangeItem::OnExchangeBtnClick() {
    // Holds the row across both awaits, since the hub may drop its own pointer to it while the
    // request is running.
    auto keep = Self<TokensHunterExchangeItem>();
    // A refusal also returns normally from here, so the record is reloaded after a refused
    // exchange too.
    co_await PostExchangeTokens();
    // The hub redraws its rows from the refreshed record when it is on top again.
    co_await ReloadTokensRecord();
}

Engine::Task<> TokensHunterExchangeItem::PostExchangeTokens() {
    auto keep = Self<TokensHunterExchangeItem>();
    TokensHunterExchangeResponse answer;
    {
        // The inner block ends the life of this object as soon as the answer is in, before the
        // refusal or the reward is awaited.
        CanvasEventsOff input(controller);
        TokensHunterExchangeRequest request;
        request.id = configData.id;
        answer = co_await ModeRequests::ExchangeTokensHunterRewards(request);
    }
    if (answer.Failed()) {
        co_await ShowTokensRefusal(answer);
        co_return;
    }
    // Reached only after success. The new limit is stored at once, but the label and the button
    // keep their old look until the next Init.
    purchaseLimit = answer.timesPurchase;
    AnalyticManager::AnalyticSpendCurrency(WoHRules::SumById(configData.price),
                                           std::string(kFeature));
    co_await TakeTokensReward(answer);
}

// ---- The hub --------------------------------------------------------------------------------

void TokensHunterMainScene::OnAwake() {
    btnBack->onClick = [] { SceneManager::Instance().Close(kScene); };
    btnBegin->onClick = Call(&TokensHunterMainScene::OnTapBegin);
    btnMilestone->onClick = Call(&TokensHunterMainScene::OnTapMilestone);
    // Both templates sit under the parent that receives the cells, so they are hidden to keep a
    // blank entry out of each list.
    tokenTemplate->GetNode()->SetActive(false);
    exchangeTemplate->GetNode()->SetActive(false);
    // The end times are read here and nowhere else, so a record reloaded later does not move a
    // countdown. Without a record both stay 0.
    if (const TokensHunterData* record = Record()) {
        endTime = record->endTime;
        endBattleTime = record->endBattleTime;
    }
}

void TokensHunterMainScene::OnActive(std::shared_ptr<Data> data) {
    Controller::OnActive(std::move(data));
    HideModeBarsFor(kScene);
    IsAsyncComplete = true;
    StartCountdowns();
}

void TokensHunterMainScene::StartCountdowns() {
    // Earlier routines stop first, or a second opening would leave two countdowns writing to the
    // same labels. The three lines after it undo what OnEndBattle did during an earlier opening.
    StopRoutines();
    txtBattleTime->GetNode()->SetActive(true);
    btnBegin->GetNode()->SetActive(true);
    txtTrials->SetActive(false);
    StartRoutine(EventHelper::CountdownTimerWithBackground(
        endTime, txtEndIn.Ptr(), bgEndIn.Ptr(), Call(&TokensHunterMainScene::OnEndEvent)));
    StartRoutine(EventHelper::CountdownTimer(endBattleTime, txtBattleTime.Ptr(),
                                             Call(&TokensHunterMainScene::OnEndBattle),
                                             std::string(kBattleColour), "STRING_END_COUNT"));
}

void TokensHunterMainScene::OnShown() {
    Controller::OnShown();
    HideModeBarsFor(kScene);
    RefreshUI();
}

// Repeats the steps of OnShown, because tokens, limits and badges can change while another scene
// covers the hub.
void TokensHunterMainScene::OnTopView() {
    Controller::OnTopView();
    HideModeBarsFor(kScene);
    RefreshUI();
}

void TokensHunterMainScene::OnHidden() {
    Controller::OnHidden();
    ShowModeBarsWhenClosed(kScene);
}

void TokensHunterMainScene::RefreshUI() {
    ShowPlayerTokens();
    ShowExchange();
    ShowRedDots();
}

void TokensHunterMainScene::ShowPlayerTokens() {
    const User* save = GameData::TrySave();
    std::vector<Item> held;
    // Without a save the amount is 0 for each id, so all five cells still appear.
    for (const std::string& id : TokensHunterRules::TokenIds())
        held.emplace_back(id, TokensHunterRules::Owned(save, id));
    ContainerUtilities::UpdateContainer<PriceItem, Item>(
        tokens, tokenTemplate.Ptr(), *tokenTemplate->GetNode()->Parent(), held,
        [](PriceItem& cell, const Item& item) {
            cell.Init(item.itemId, item.number);
            Engine::Node& node = *cell.GetNode();
            // A cell may be redrawn, so receivers left on the cell or on its second child are
            // removed before a new one is added; otherwise they would pile up with each refresh. A
            // cell with fewer than two children gets no receiver.
            if (const auto receiver = node.Get<ItemAnimationReward>()) receiver->Destroy();
            const auto& children = node.Children();
            if (children.size() > 1) {
                if (const auto old = children[1]->Get<ItemAnimationReward>()) old->Destroy();
                children[1]->Add<ItemAnimationReward>()->SetItems({item.itemId});
            }
        });
}

void TokensHunterMainScene::ShowExchange() {
    const ConfigAll* config = GameData::TryConfig();
    // This empty list must outlive the reference below, which points at it when there is no
    // config.
    const std::vector<Ref<TokensHunterShopConfig>> none;
    const auto& table = config ? config->TokensHunterShopConfig : none;
    ContainerUtilities::UpdateContainer<TokensHunterExchangeItem, Ref<TokensHunterShopConfig>>(
        rows, exchangeTemplate.Ptr(), *exchangeTemplate->GetNode()->Parent(), table,
        [this](TokensHunterExchangeItem& row, const Ref<TokensHunterShopConfig>& config) {
            // The predicate that follows turns null entries away, which is what allows the
            // dereference here.
            row.Init(*config, this);
        },
        [](const Ref<TokensHunterShopConfig>& config) { return static_cast<bool>(config); });
    // Looks at the size of the table and not at the limits: a shop whose rows are all used up
    // still shows them, without this notice.
    txtEmptyShop->SetActive(table.empty());
}

void TokensHunterMainScene::ShowRedDots() {
    ReddotManager& badges = ReddotManager::Instance();
    badges.CheckReddot(ReddotName::TokensHunter);
    fightReddot->SetVisible(badges.HaveReddot(ReddotName::TokensHunterFight));
    milestoneReddot->SetVisible(badges.HaveReddot(ReddotName::TokensHunterMilestone));
}

Engine::Task<> TokensHunterMainScene::OnTapBegin() {
    co_await SceneManager::Instance().AsyncView(std::string(TokensHunterMatchingScene::kScene),
                                                false, nullptr, true);
}

Engine::Task<> TokensHunterMainScene::OnTapMilestone() {
    co_await SceneManager::Instance().AsyncView(std::string(TokensHunterMilestoneScene::kScene),
                                                false, nullptr, true);
}

void TokensHunterMainScene::OnEndEvent() {
    ToastMessageController::Show(ScreenTexts::Tr("S_END_EVENT"));
    SceneManager::Instance().Close(kScene);
}

void TokensHunterMainScene::OnEndBattle() {
    // The scene may be found while it is hidden, so it is closed only when it is really on screen.
    const Controller* matching = SceneManager::Instance().Find(TokensHunterMatchingScene::kScene);
    if (matching && matching->GetNode()->ActiveInHierarchy())
        SceneManager::Instance().Close(TokensHunterMatchingScene::kScene);
    // The hub itself stays open: the timer and the begin button give way to the notice, while the
    // shop and the milestones remain usable until the event ends.
    txtBattleTime->GetNode()->SetActive(false);
    btnBegin->GetNode()->SetActive(false);
    txtTrials->SetActive(true);
}

}  // namespace Velkar
