/*
 * Keeps one shared copy of the event's board and changes it only from server answers. A load
 * replaces the board as a whole, while a claim or an exchange patches it in place, shows the
 * rewards and then emits its signal, so listeners read state that is already up to date. An answer
 * that succeeded but lacks its members leads to a fresh load instead of a patch. The rules at the
 * end are pure functions of their arguments and touch none of that state.
 */
#include "modes/deepbottom/deep_bottom_explorer_handler.h"
#include "net/endpoints/modes/mode_requests.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <set>

#include "core/restart/restart_teardown.h"
#include "core/state/game_data.h"
#include "engine/log/log.h"
#include "engine/text/format.h"
#include "engine/values/number.h"
#include "modes/common/mode_screen.h"
#include "net/request/server_manager.h"
#include "records/core/user.h"
#include "records/modes/modes_wire.h"
#include "screens/common/screen_texts.h"
#include "screens/manager/scene_manager.h"
#include "screens/overlay/loading_session.h"
#include "screens/overlay/toast_message.h"
#include "services/analytics/analytic_manager.h"
#include "services/events/event_helper.h"
#include "services/reddot/reddot_manager.h"
#include "services/reddot/reddot_name.h"
#include "widgets/rewards/popup_reward.h"

namespace Velkar {

namespace {

using Milestone = DeepBottomExplorerMilestoneResponseDto;

// `milestones` indexes the same Ref entries that userData's list holds, so a flag set through the
// map is also seen in the list. The two must therefore be replaced together.
struct State {
    Ref<DeepBottomExplorerResponseDto> userData;
    Engine::OrderedMap<int, Ref<Milestone>> milestones;
    Engine::Signal<> claimed;
    Engine::Signal<> exchanged;
};

State& Current() {
    static State state;
    return state;
}

std::string Sprite(std::string_view pattern, int index) {
    return Engine::FormatText(pattern, index);
}

// What an answer gave: told to analytics and merged into the save at once, then shown in the
// reward popup that the returned task waits for.
Engine::Task<> ShowRewards(const BaseResponse& answer) {
    // Nothing is awaited in this function, so `answer` is read only before it returns, and the
    // popup gets its own copy of the rewards.
    const DicItem shown = PopupReward::PopupRewardData::GetShowRewardDataFromServerRespone(&answer);
    AnalyticManager::AnalyticEarnCurrency(shown, std::string(DeepBottomExplorerHandler::kFeature));
    ServerManager::Instance().HandleRewardResponse(answer);
    auto popup = std::make_shared<PopupReward::PopupRewardData>();
    popup->DictRewardItems = shown;
    return SceneManager::Instance().Popup(std::string(PopupReward::kScene), popup);
}

// A claim or an exchange that the server took but whose answer came without its own members
// holds neither what changed nor what was paid: the player hears of it, no empty reward shows,
// and the board is fetched again so that it stands as the server holds it.
Engine::Task<> FetchAgainAfterUnreadAnswer(std::string_view request) {
    Engine::LogWarning(Engine::LogChannel::Events,
                       "the deep-bottom explorer's {} answer lacks its members; fetched again",
                       request);
    ToastMessageController::Show(ScreenTexts::Tr("STRING_ERROR"));
    LoadingSession loading;
    // No callback is needed, because the claim and the exchange emit their own signal after this
    // returns. The loading session lasts until the load has ended.
    co_await DeepBottomExplorerHandler::UpdateUserDataFromServer(nullptr);
}

}  // namespace

Ref<DeepBottomExplorerResponseDto>& DeepBottomExplorerHandler::UserData() {
    return Current().userData;
}

bool DeepBottomExplorerHandler::HasData() {
    return static_cast<bool>(Current().userData);
}

Engine::OrderedMap<int, Ref<Milestone>>& DeepBottomExplorerHandler::DicMilestoneData() {
    return Current().milestones;
}

Engine::Signal<>& DeepBottomExplorerHandler::OnClaimedMilestone() {
    return Current().claimed;
}

Engine::Signal<>& DeepBottomExplorerHandler::OnExchangedItems() {
    return Current().exchanged;
}

// Drops the data but leaves both signals alone, so screens that are connected stay connected.
void DeepBottomExplorerHandler::Reset() {
    Current().userData = {};
    Current().milestones.Clear();
}

Engine::Task<> DeepBottomExplorerHandler::TryInit() {
    Engine::LogInfo(Engine::LogChannel::Events, "DeepBottomExplorerHandler.TryInit");
    // A new sign-in starts from the new player's data.
    Reset();
    const User* save = GameData::TrySave();
    if (!save || !save->events) co_return;
    // Both tests must pass: the event is in the player's list and its time is running. Otherwise
    // the handler stays empty after the Reset above, and HasData is false.
    if (!EventHelper::checkEventInList(save->events->eventList, kEvent)) co_return;
    if (!EventHelper::CheckEventTime(kEvent)) co_return;
    co_await UpdateUserDataFromServer(nullptr);
}

Engine::Task<DeepBottomExplorerResponseDto> DeepBottomExplorerHandler::UpdateUserDataFromServer(
    std::function<void()> callback) {
    // Taken before the request, since a restart during the wait would change the number that the
    // answer is checked against.
    const std::uint64_t session = Utilities::SessionNumber();
    DeepBottomExplorerResponseDto answer = co_await ModeRequests::DeepBottomExplorerGetUserData();
    // The board of a session that a restart ended may be another account's than the one in play.
    Utilities::EndIfSessionOver(session);
    if (answer.Failed()) co_return answer;
    // The ladder is keyed by milestone points: a list that is empty or repeats one cannot be
    // drawn, so the previous copy is kept.
    if (answer.milestones.empty()) {
        Engine::LogWarning(Engine::LogChannel::Events,
                           "the deep-bottom explorer came without its ladder; the load is ignored");
        co_return answer;
    }
    if (!DeepBottomExplorerRules::UniqueMilestones(answer)) {
        Engine::LogError(Engine::LogChannel::Events,
                         "the deep-bottom explorer repeats a milestone; the load is ignored");
        co_return answer;
    }
    State& state = Current();
    // The map is rebuilt from the stored copy's entries in the same stretch without a wait, so no
    // other task on this thread sees a new list beside an old map. Entries held from an earlier
    // load are no longer the ones that claims update.
    state.userData = Engine::MakeRef<DeepBottomExplorerResponseDto>(answer);
    state.milestones.Clear();
    for (const Ref<Milestone>& milestone : state.userData->milestones)
        if (milestone) state.milestones.Set(milestone->milestone, milestone);
    // Runs after both the list and the map are in place, and not at all for a failed or ignored
    // load.
    if (callback) callback();
    co_return answer;
}

Engine::Task<ClaimDeepBottomExplorerMilestoneResponseDto>
DeepBottomExplorerHandler::ClaimMilestones(std::vector<int> milestones) {
    ClaimDeepBottomExplorerMilestoneRequestDto request;
    request.milestones = std::move(milestones);
    ServerManager& server = ServerManager::Instance();
    ClaimDeepBottomExplorerMilestoneResponseDto answer =
        co_await ModeRequests::DeepBottomExplorerClaimMilestone(request);
    // A refused claim leaves the board as it was and emits no signal; the caller still gets the
    // answer to inspect.
    if (answer.Failed()) {
        co_await server.ShowErrorBox(answer);
        co_return answer;
    }
    // A reference to the static state, so it stays valid across the waits below even if the data
    // in it is replaced.
    State& state = Current();
    // A claim that took effect lists at least the milestones it claimed.
    if (answer.milestoneClaimed.empty()) {
        co_await FetchAgainAfterUnreadAnswer("claim");
        state.claimed.Emit();
        co_return answer;
    }
    if (state.userData) {
        // The server's list replaces the local one. The loop then only ever sets isClaimed to
        // true, and a number that is not in the ladder is skipped.
        state.userData->milestoneClaimed = answer.milestoneClaimed;
        for (const int number : answer.milestoneClaimed)
            if (Ref<Milestone>* entry = state.milestones.Find(number); entry && *entry)
                (*entry)->isClaimed = true;
    }
    co_await ShowRewards(answer);
    if (ReddotManager& badges = ReddotManager::Instance();
        badges.IsRegistered(ReddotName::DeepBottomExplorer))
        badges.CheckReddot(ReddotName::DeepBottomExplorer);
    // Emitted after the reward popup's task and the badge check, also when there was no board to
    // patch.
    state.claimed.Emit();
    co_return answer;
}

Engine::Task<> DeepBottomExplorerHandler::ExchangeItems(std::string id, int amount) {
    ExchangeItemsDeepBottomExplorerRequestDto request;
    request.id = std::move(id);
    request.amount = amount;
    ServerManager& server = ServerManager::Instance();
    // Declared outside the block so that the answer outlives the loading session, which has to be
    // gone before an error box or the reward popup comes up.
    ExchangeItemsDeepBottomExplorerResponseDto answer;
    {
        // Removed once the server has answered, whatever it answered.
        LoadingSession loading;
        answer = co_await ModeRequests::DeepBottomExplorerExchangeItems(request);
    }
    if (answer.Failed()) {
        co_await server.ShowErrorBox(answer);
        co_return;
    }
    State& state = Current();
    // An exchange that took effect counts at least the offer it exchanged.
    if (answer.itemsExchanged.Empty()) {
        co_await FetchAgainAfterUnreadAnswer("exchange");
        state.exchanged.Emit();
        co_return;
    }
    if (state.userData) {
        // Merges rather than replaces: offers that the answer does not name keep the count they
        // had.
        for (const auto& [offer, count] : answer.itemsExchanged)
            state.userData->itemsExchanged.Set(offer, count);
        for (const auto& offer : state.userData->itemsExchange) {
            if (!offer) continue;
            // Copies the count into the offer itself, because CanExchange reads timesExchange and
            // not the map. An offer without a count keeps its old number.
            if (const std::int64_t* count = state.userData->itemsExchanged.Find(offer->id))
                offer->timesExchange = static_cast<int>(*count);
        }
    }
    co_await ShowRewards(answer);
    state.exchanged.Emit();
}

int DeepBottomExplorerHandler::GetCurrencyAmount() {
    const User* save = GameData::TrySave();
    const float* held =
        save && save->inventory ? save->inventory->items.Find(std::string(CURRENCY_ID)) : nullptr;
    // A missing save, a missing inventory and an item never held all end here as 0.
    if (!held) {
        Engine::LogInfo(Engine::LogChannel::Events, "GetCurrencyAmount Failed!");
        return 0;
    }
    // Truncated, so 19.9 held counts as 19 and does not pay a price of 20.
    return Engine::TruncateToInt(*held);
}

std::vector<int> DeepBottomExplorerHandler::GetCanClaimMilestones() {
    std::vector<int> claimable;
    const auto& data = Current().userData;
    if (!data) return claimable;
    // Follows the ladder's order and takes only entries that are unlocked and not yet claimed, so
    // after a successful claim the milestones it marked drop out.
    for (const Ref<Milestone>& milestone : data->milestones)
        if (milestone && milestone->isUnlock && !milestone->isClaimed)
            claimable.push_back(milestone->milestone);
    return claimable;
}

int DeepBottomExplorerHandler::GetMilestoneIndex(int milestone) {
    const auto& data = Current().userData;
    if (!data) return -1;
    for (std::size_t i = 0; i < data->milestones.size(); ++i)
        if (data->milestones[i] && data->milestones[i]->milestone == milestone)
            return static_cast<int>(i);
    return -1;
}

// Gives the first milestone at or above `progress`, which relies on the list being in ascending
// order. With 100, 200 and 300, a progress of 100 gives 0, 150 gives 1, and 500 is past the end
// and gives the last index, 2. Without data the result is 0, not -1 as in GetMilestoneIndex.
int DeepBottomExplorerHandler::GetMilestoneIndexByMilestoneProgress(int progress) {
    const auto& data = Current().userData;
    if (!data || data->milestones.empty()) return 0;
    for (std::size_t i = 0; i < data->milestones.size(); ++i)
        if (data->milestones[i] && data->milestones[i]->milestone >= progress)
            return static_cast<int>(i);
    return static_cast<int>(data->milestones.size()) - 1;
}

std::string DeepBottomExplorerHandler::GetChestOpenSprite(int index) {
    return Sprite("DeepBottomExplorer_chest_{0}_OPEN", index);
}

std::string DeepBottomExplorerHandler::GetChestGlowSprite(int index) {
    return Sprite("DeepBottomExplorer_chest_{0}_GLOW", index);
}

std::string DeepBottomExplorerHandler::GetChestCloseSprite(int index) {
    return Sprite("DeepBottomExplorer_chest_{0}_CLOSE", index);
}

std::string DeepBottomExplorerHandler::GetMilestoneBgSprite(int index) {
    return Sprite("DeepBottomExplorer_bg_{0}", index);
}

// ---- Rules ----------------------------------------------------------------------------------

namespace DeepBottomExplorerRules {

// From 100 to 200, 100 points give 0, 150 give 0.5 and 250 give 1. The division cannot be by zero:
// it is reached only when previous < points < milestone.
float Fill(int points, int previous, int milestone) {
    if (previous >= points) return 0;
    if (points < milestone)
        return static_cast<float>(points - previous) / static_cast<float>(milestone - previous);
    return 1;
}

float MarkerFraction(int points, int previous, int milestone) {
    // A row without length has no fraction, and this test keeps the division below from a zero or
    // negative divisor. The marker then sits at one end or the other.
    if (milestone <= previous) return points >= milestone ? 1.0F : 0.0F;
    const float fraction =
        static_cast<float>(points - previous) / static_cast<float>(milestone - previous);
    return std::clamp(fraction, 0.0F, 1.0F);
}

int FirstAmount(const Engine::OrderedMap<std::string, float>& items) {
    // Returns within the first pass, so only the first entry in the map's order is read.
    for (const auto& [id, number] : items) return Engine::TruncateToInt(number);
    return 0;
}

int Price(const DeepBottomExplorerItemsExchangeResponseDto& offer) {
    if (const float* coins = offer.price.Find(std::string(DeepBottomExplorerHandler::CURRENCY_ID)))
        return Engine::TruncateToInt(*coins);
    return FirstAmount(offer.price);
}

bool CanExchange(const DeepBottomExplorerItemsExchangeResponseDto& offer, int owned) {
    // The limit is strict: with a limit of 3, an offer taken twice can be taken again and one
    // taken three times cannot.
    return owned >= Price(offer) && offer.timesExchange < offer.limitTimesExchange;
}

std::string PriceText(const DeepBottomExplorerItemsExchangeResponseDto& offer, int owned) {
    return Engine::FormatText("{0}{1}</color>/{2}",
                              CanExchange(offer, owned) ? kCanTakeColour : kCannotTakeColour, owned,
                              Price(offer));
}

// With 45 owned, a price of 20 and 5 exchanges left, 45 / 20 gives 2, and 2 is the result; with 1
// left it is 1. The test for 0 prevents a division by zero, and a negative `remaining` ends as 0.
int MaxExchange(int owned, int price, int remaining) {
    if (price == 0) return 0;
    return std::max(0, std::min(owned / price, remaining));
}

int ClampAmount(int requested, int maxExchangeAmount) {
    // The inner max keeps the upper bound from falling below 0, since std::clamp is undefined when
    // its bounds are reversed. A request of 7 with a maximum of 4 gives 4.
    return std::clamp(requested, 0, std::max(0, maxExchangeAmount));
}

bool UniqueMilestones(const DeepBottomExplorerResponseDto& data) {
    std::set<int> seen;
    // Null entries are skipped, as they are when the map is built; insert reports false in
    // `second` for a number already seen.
    for (const auto& milestone : data.milestones)
        if (milestone && !seen.insert(milestone->milestone).second) return false;
    return true;
}

float ScrollPosition(float rowY, float contentHeight, float viewportHeight) {
    const float range = contentHeight - viewportHeight;
    // Content that fits in the viewport cannot scroll, so it stays at the top and the division by
    // zero or a negative range is avoided.
    if (range <= 0) return 1;
    // Half the viewport is taken off so that the row lands in the middle. With a row at -500,
    // content of 1000 and a viewport of 400, this is (500 - 200) / 600 = 0.5, and the result is
    // 0.5. A row at -100 gives a negative value, which is clamped to 0 and returned as 1, the top.
    const float at = (std::abs(rowY) - viewportHeight / 2) / range;
    return 1 - std::clamp(at, 0.0F, 1.0F);
}

}  // namespace DeepBottomExplorerRules

}  // namespace Velkar
