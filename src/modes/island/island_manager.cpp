/*
 * Keeps the island's configuration and the player's record, carries the player's steps to the
 * server and answers the rule questions asked about both. A step sends its request, ends at a
 * refusal with the error box, checks that the answer holds what the step needs, and only then
 * changes the record. An answer that arrives without those members is not applied; the record is
 * read from the server again instead. The rules in ImmortalIslandUtil keep no state beyond an
 * optional manager to read from, so they follow the record as it changes. InitData also starts a
 * watch on the record's end time, which loads the inbox once the event is over.
 */
#include "modes/island/island_manager.h"

#include <algorithm>

#include "core/progress/progress_utils.h"
#include "core/text/compact_parsers.h"
#include "engine/log/log.h"
#include "engine/task/wait.h"
#include "engine/text/format.h"
#include "modes/common/mode_screen.h"
#include "net/request/server_manager.h"
#include "net/time/time_manager.h"
#include "screens/common/screen_texts.h"
#include "services/analytics/analytic_manager.h"
#include "services/events/event_helper.h"
#include "social/mail/inbox_manager.h"

namespace Velkar {

namespace {

// Whether a moment is still to come by the game's clock. In the fallback the comparison is strict,
// so a time equal to the server's now has already passed.
bool AfterNow(std::int64_t time) {
    return TimeManager::HasInstance() ? TimeManager::Instance().AfterNow(time)
                                      : time > EventHelper::ServerNow();
}

// Adds up entries of the same item, because the analytics take one amount per id: a cost listed as
// 3 and 2 of one item becomes a single 5.
OrderedMap<std::string, float> Sum(const std::vector<Item>& items) {
    OrderedMap<std::string, float> total;
    for (const Item& item : items) total[item.itemId] += item.number;
    return total;
}

// Copies the answer's rewards into the map that both the result for the screen and the analytics
// use.
OrderedMap<std::string, float> Rewards(const BaseResponse& response) {
    OrderedMap<std::string, float> rewards;
    for (const auto& [id, amount] : response.rewards) rewards.Set(id, amount);
    return rewards;
}

// Shows the error box of a refused answer; true when it was refused.
template <class RESPONSE>
Engine::Task<bool> Refused(RESPONSE answer, std::string what) {
    // The answer and the text are taken by value: the coroutine keeps its own copies while the box
    // is open, whatever happens to the caller's.
    if (!answer.Failed()) co_return false;
    Engine::LogInfo(Engine::LogChannel::General, "immortal island: {} refused: {}", what,
                    answer.errorMessage);
    co_await ServerManager::Instance().ShowErrorBox(answer);
    co_return true;
}

// The status the box of a lost answer is told with: the server's own fault.
constexpr int kLostStatus = 500;

// Tells the player of an answer that lost its members; the box fetches the save again.
Engine::Task<> TellLost(std::string what) {
    co_await ServerManager::Instance().ShowErrorBox(kLostStatus, ServerManager::kSystemErrorCode,
                                                    std::move(what));
}

// A record answer is whole when it holds the floor's slots and cells, a configuration when it
// holds the prize table and the opening cost.
bool Whole(const ImmortalIslandResponseDto& record) {
    return record.rewardSelected && record.rewardReceived;
}

bool Whole(const ImmortalIslandConfigResponseDto& config) {
    return !config.ImmortalIslandCellRewardConfig.empty() &&
           !config.ImmortalIslandConstantConfig.empty();
}

// A single empty pool that lives as long as the program, so the getters below can return a
// reference even when no configuration is held.
const ImmortalIslandManager::SelectionPool& NoPool() {
    static const ImmortalIslandManager::SelectionPool none;
    return none;
}

}  // namespace

// ---- Loading --------------------------------------------------------------------------------

Engine::Task<> ImmortalIslandManager::InitData() {
    // Both loads run with isInit set, so a failure here is only logged and shows no box. The
    // record is asked for even when the configuration failed, since either can be fetched again
    // later by its own method.
    co_await GetEventConfig(true);
    co_await GetUserEventData(true);
    // Without a record there is no end time to watch. The watch is not awaited, so loading
    // finishes without waiting for the event to end.
    if (_data) RunEventTask();
}

Engine::Task<bool> ImmortalIslandManager::GetEventConfig(bool isInit) {
    // A configuration once held is never fetched again here. After a failure _config stays null,
    // so the next call sends the request anew; with isInit false that call also tells the player
    // what went wrong.
    if (_config) co_return true;
    const auto answer =
        co_await ServerManager::Instance().UserApiGet<ImmortalIslandConfigResponseDto>(
            std::string(kConfigPath));
    if (answer.Failed()) {
        Engine::LogInfo(Engine::LogChannel::General,
                        "immortal island: the configuration did not load: {}", answer.errorMessage);
        if (!isInit) co_await ServerManager::Instance().ShowErrorBox(answer);
        co_return false;
    }
    if (!Whole(answer)) {
        // Tables that came without rows would draw a board of nothing: they are not kept.
        const std::string what = "the island's configuration answer holds no prize table";
        Engine::LogWarning(Engine::LogChannel::Requests, "{}", what);
        if (!isInit) co_await TellLost(what);
        co_return false;
    }
    _config = std::make_shared<ImmortalIslandConfig>(answer);
    co_return true;
}

Engine::Task<bool> ImmortalIslandManager::GetUserEventData(bool isInit) {
    // The record is kept from the first good answer on, and later calls cost no request. To
    // replace one already held, use ReloadUserEventData, which skips this shortcut.
    if (_data) co_return true;
    const auto answer = co_await ServerManager::Instance().UserApiGet<ImmortalIslandResponseDto>(
        std::string(kDataPath));
    if (answer.Failed()) {
        Engine::LogInfo(Engine::LogChannel::General, "immortal island: the record did not load: {}",
                        answer.errorMessage);
        if (!isInit) co_await ServerManager::Instance().ShowErrorBox(answer);
        co_return false;
    }
    if (!Whole(answer)) {
        // A record without its floor is no record: the events then keep the board shut.
        const std::string what = "the island's record answer holds no floor";
        Engine::LogWarning(Engine::LogChannel::Requests, "{}", what);
        if (!isInit) co_await TellLost(what);
        co_return false;
    }
    _data = std::make_shared<ImmortalIslandData>(answer);
    co_return true;
}

// The record as the server holds it now, in place of the one held; true when it came whole.
Engine::Task<bool> ImmortalIslandManager::ReloadUserEventData() {
    const auto answer = co_await ServerManager::Instance().UserApiGet<ImmortalIslandResponseDto>(
        std::string(kDataPath));
    // The manager may have been disposed of, or the record dropped, while the request was under
    // way. This also means that a true result guarantees a record is held, which FinishFloor
    // relies on.
    if (IsDestroyed() || !_data) co_return false;
    // A failed reading leaves the old record untouched and shows no box; whoever called decides
    // whether the player is told.
    if (answer.Failed() || !Whole(answer)) {
        Engine::LogWarning(Engine::LogChannel::General,
                           "immortal island: the record was not read again: {}",
                           answer.Failed() ? answer.errorMessage : "it holds no floor");
        co_return false;
    }
    // Assigned in place: screens read the record through the same object.
    *_data = ImmortalIslandData(answer);
    co_return true;
}

// The server acted, but its answer lost the members that say what it did: nothing of it is
// taken as a result. The record is read again, so that the board shows what the server holds,
// and the box that tells the player fetches the save again with its amounts.
Engine::Task<> ImmortalIslandManager::Lost(std::string what) {
    Engine::LogWarning(Engine::LogChannel::Requests, "{}", what);
    // The record is read before the box opens, so the board already has the server's state when
    // the player closes it. The result is ignored because the player must be told either way.
    co_await ReloadUserEventData();
    if (IsDestroyed()) co_return;
    co_await TellLost(std::move(what));
}

// ---- Floor actions --------------------------------------------------------------------------

Engine::Task<std::optional<BeginResponseUI>> ImmortalIslandManager::Begin() {
    const auto answer =
        co_await ServerManager::Instance().UserApiGet<BaseResponse>(std::string(kStartPath));
    // After a refusal the record stays as it was. The optional result is how the caller tells that
    // apart from success, as the success value carries nothing of its own.
    if (co_await Refused(answer, "begin")) co_return std::nullopt;
    // The answer has no members about the floor, so the flag is set here instead of being read
    // from the server again.
    if (_data) _data->started = true;
    co_return BeginResponseUI{};
}

Engine::Task<std::optional<GachaResponseUI>> ImmortalIslandManager::Gacha(int cellIndex) {
    const auto answer = co_await ServerManager::Instance().UserApiPost<GachaCellRewardResponseDto>(
        GachaCellRewardRequestDto{.cellIndex = cellIndex}, std::string(kGachaPath));
    if (co_await Refused(answer, "opening a cell")) co_return std::nullopt;
    GachaResponseUI result;
    result.rewards = Rewards(answer);
    // The prize is looked for before anything is applied. If none is found, neither the rewards
    // nor the cell are touched, and the record is read again as a whole.
    result.reward = PrizeOf(result.rewards);
    if (result.reward.itemId.empty()) {
        co_await Lost("the island's cell answer holds no prize");
        co_return std::nullopt;
    }
    ServerManager::Instance().HandleRewardResponse(answer);
    result.isSpecial = answer.isSpecial;
    // The cell is marked with the prize alone, while the result keeps all rewards, including any
    // stones that came with it.
    UpdateAfterGacha(cellIndex, answer, result.reward);
    const std::string feature(kFeature);
    // The spending reported is the opening cost from the configuration, since the code takes no
    // cost from the answer. Passing this makes the rules read this manager and not the shared
    // instance.
    AnalyticManager::AnalyticSpendCurrency(Sum(ImmortalIslandUtil(this).GetCost()), feature);
    AnalyticManager::AnalyticEarnCurrency(result.rewards, feature);
    co_return result;
}

Engine::Task<bool> ImmortalIslandManager::ChangeSelectedReward(std::vector<int> indexData) {
    const ImmortalIslandUtil util(this);
    // The caller gives positions in the pool, but the server expects row ids, so they are
    // translated against the pool of the current floor. A position outside that pool ends the call
    // before any request is sent.
    auto request = PositionsRequest(util.PoolOf(_data ? _data->level : 0), indexData,
                                    util.GetAmountSelectionItems());
    if (!request) co_return false;
    const auto answer =
        co_await ServerManager::Instance().UserApiPost<ChangeSelectedRewardResponseDto>(
            std::move(*request), std::string(kChangePath));
    if (co_await Refused(answer, "changing the selection")) co_return false;
    // The slots are the whole point of this answer: without them the record can't be updated,
    // although the server may have accepted the choice.
    if (!answer.rewardSelected) {
        co_await Lost("the island's selection answer holds no slot");
        co_return false;
    }
    UpdateSlotAfterChangeSelection(answer);
    co_return true;
}

Engine::Task<std::optional<FinishFloorResponseUI>> ImmortalIslandManager::FinishFloor() {
    // The choice is copied before the request because both ways of taking the new floor, the
    // update and the fresh reading, replace the slots that hold it.
    std::vector<std::string> oldSelection;
    if (_data)
        for (const SlotData& slot : _data->slots) oldSelection.push_back(slot.selectionId);
    const auto answer =
        co_await ServerManager::Instance().UserApiPost<FinishFloorImmortalIslandResponseDto>(
            std::string(kFinishPath));
    if (co_await Refused(answer, "finishing the floor")) co_return std::nullopt;
    // All three members are needed to build the next floor. A level below 1 counts as no floor at
    // all.
    if (!answer.rewardSelected || !answer.rewardReceived || answer.newLevel < 1) {
        // The climb happened on the server: the next floor, read again, still keeps the choice.
        const std::string what = "the island's finish answer holds no floor";
        Engine::LogWarning(Engine::LogChannel::Requests, "{}", what);
        const int finished = _data ? _data->level : 0;
        // The choice is carried only if the level really moved. With floor 4 finished, a record
        // read back at 5 gets the old choice, while one still at 4 keeps the slots it was read
        // with. The reading comes first in the condition because only its success guarantees that
        // _data is there.
        if (co_await ReloadUserEventData() && _data->level != finished)
            co_await CarrySelection(std::move(oldSelection));
        if (IsDestroyed()) co_return std::nullopt;
        co_await TellLost(what);
        co_return std::nullopt;
    }
    UpdateAfterFinish(answer);
    // The record must already be on the new floor here, because CarrySelection decides by the
    // level it finds there.
    co_await CarrySelection(std::move(oldSelection));
    co_return FinishFloorResponseUI{};
}

// On the way to an ordinary floor the old selection is sent again; a refusal keeps the slots the
// new floor came with, quietly.
Engine::Task<> ImmortalIslandManager::CarrySelection(std::vector<std::string> oldSelection) {
    const ImmortalIslandUtil util(this);
    // The ids come from the pool of the floor just left. Climbing onto a special floor, or off
    // one, switches to the other pool, so the old ids would not fit and nothing is sent.
    if (!_data || util.NeedResetSelection()) co_return;
    const auto again =
        co_await ServerManager::Instance().UserApiPost<ChangeSelectedRewardResponseDto>(
            SelectionRequest(oldSelection, util.GetAmountSelectionItems()),
            std::string(kChangePath));
    if (again.Failed()) {
        Engine::LogInfo(Engine::LogChannel::General,
                        "immortal island: the carried selection was refused: {}",
                        again.errorMessage);
    } else if (!again.rewardSelected) {
        // Taken, but the answer lost the slots: they are read again, still without a box.
        Engine::LogWarning(Engine::LogChannel::Requests,
                           "the island's carried selection answer holds no slot");
        // The server may hold the carried choice by now, so keeping the local slots could show
        // something else than it has.
        co_await ReloadUserEventData();
    } else {
        UpdateSlotAfterChangeSelection(again);
    }
}

Engine::Task<std::optional<ExchangeReponseUI>> ImmortalIslandManager::ExchangeItem(std::string id,
                                                                                   int amount) {
    const auto answer = co_await ServerManager::Instance().UserApiPost<ExchangeItemsResponseDto>(
        ExchangeItemsRequestDto{.id = id, .amount = amount}, std::string(kExchangePath));
    if (co_await Refused(answer, "the exchange")) co_return std::nullopt;
    // The answer must name the reward and also the exchanged offer. Without the offer's entry its
    // count would stay behind, and the remaining number of exchanges shown would be too high.
    if (answer.rewards.Empty() || !answer.itemsExchanged.Contains(id)) {
        co_await Lost("the island's exchange answer holds no reward");
        co_return std::nullopt;
    }
    // The amounts and the offer's count are brought up to date before the result goes back, so a
    // screen that redraws on it reads the new numbers.
    ServerManager::Instance().HandleRewardResponse(answer);
    UpdateAfterExchange(answer);
    ExchangeReponseUI result{.rewards = Rewards(answer)};
    // One exchange's cost, whatever the amount: what the analytics have always been told.
    const std::string feature(kFeature);
    AnalyticManager::AnalyticSpendCurrency(Sum(ImmortalIslandUtil(this).GetExchangeCost(id)),
                                           feature);
    AnalyticManager::AnalyticEarnCurrency(result.rewards, feature);
    co_return result;
}

// Builds one entry per slot and turns each position into the id of the pool row there. With 3
// slots and positions 2 and 0, slot 0 gets the third row's id, slot 1 the first row's, and slot 2
// keeps the default rewardIndex. Positions beyond the slot count are ignored.
std::optional<ChangeSelectedRewardsRequestDto> ImmortalIslandManager::PositionsRequest(
    const SelectionPool* pool, const std::vector<int>& positions, int slots) {
    ChangeSelectedRewardsRequestDto request;
    for (int i = 0; i < slots; ++i) {
        ChangeSelectedRewardRequestDto entry{.cellIndex = i};
        if (i < static_cast<int>(positions.size())) {
            const int position = positions[static_cast<std::size_t>(i)];
            if (!pool || position < 0 || position >= static_cast<int>(pool->Size())) {
                Engine::LogError(Engine::LogChannel::General,
                                 "immortal island: no pool row at {} for slot {}", position, i);
                // One bad position drops the whole request, so a choice is never sent in part.
                return std::nullopt;
            }
            entry.rewardIndex = pool->KeyAt(static_cast<std::size_t>(position));
        }
        request.rewardSelected.push_back(std::move(entry));
    }
    return request;
}

// The same shape as PositionsRequest, but from ids already known. They are not checked against a
// pool: the caller copes with a refusal by the server. Missing ids leave their slots at the
// default, and surplus ones are dropped.
ChangeSelectedRewardsRequestDto ImmortalIslandManager::SelectionRequest(
    const std::vector<std::string>& ids, int slots) {
    ChangeSelectedRewardsRequestDto request;
    for (int i = 0; i < slots; ++i) {
        ChangeSelectedRewardRequestDto entry{.cellIndex = i};
        if (i < static_cast<int>(ids.size())) entry.rewardIndex = ids[static_cast<std::size_t>(i)];
        request.rewardSelected.push_back(std::move(entry));
    }
    return request;
}

// The first reward that is not the stone. From 5 stones and 2 of another item it returns the 2;
// from stones alone, or from nothing, it returns an item with an empty id, which Gacha takes as an
// answer without a prize.
Item ImmortalIslandManager::PrizeOf(const OrderedMap<std::string, float>& rewards) {
    for (const auto& [id, amount] : rewards)
        if (id != ImmortalIslandUtil::kStone) return Item(id, amount);
    return Item();
}

// ---- Record updates -------------------------------------------------------------------------

void ImmortalIslandManager::UpdateAfterGacha(int cellIndex,
                                             const GachaCellRewardResponseDto& response,
                                             const Item& prize) {
    // A special prize touches two places, the slot it was chosen in and the cell it was found in;
    // an ordinary one changes only the cell.
    UpdateSlotAfterGacha(response);
    UpdateCellAfterGacha(cellIndex, response, prize);
}

void ImmortalIslandManager::UpdateSlotAfterGacha(const GachaCellRewardResponseDto& response) {
    if (!_data || !response.isSpecial) return;
    // Despite its name, specialCellIndex is used as an index into the slots, not into the board's
    // cells. An index out of range is logged and leaves every slot as it was, while the cell is
    // still opened afterwards.
    const int slot = response.specialCellIndex;
    if (slot < 0 || slot >= static_cast<int>(_data->slots.size())) {
        Engine::LogWarning(Engine::LogChannel::General, "immortal island: no slot {} to mark",
                           slot);
        return;
    }
    _data->slots[static_cast<std::size_t>(slot)].received = true;
}

// The cell is the one the client asked for, not the index the answer echoes.
void ImmortalIslandManager::UpdateCellAfterGacha(int cellIndex,
                                                 const GachaCellRewardResponseDto& response,
                                                 const Item& prize) {
    if (!_data) return;
    if (cellIndex < 0 || cellIndex >= static_cast<int>(_data->cells.size())) {
        Engine::LogWarning(Engine::LogChannel::General, "immortal island: no cell {} to open",
                           cellIndex);
        return;
    }
    CellData& cell = _data->cells[static_cast<std::size_t>(cellIndex)];
    // The three members change together: the rules read isOpened and isSpecial from the same cell
    // to find out whether the special prize is out.
    cell.isOpened = true;
    cell.isSpecial = response.isSpecial;
    cell.reward = prize;
}

void ImmortalIslandManager::UpdateSlotAfterChangeSelection(
    const ChangeSelectedRewardResponseDto& response) {
    // Callers check that rewardSelected is present before they come here; this method does not
    // test it again.
    if (_data) _data->UpdateSlotData(response.rewardSelected);
}

void ImmortalIslandManager::UpdateAfterFinish(
    const FinishFloorImmortalIslandResponseDto& response) {
    // FinishFloor lets only a complete answer through to this point, with both lists and a level
    // of at least 1.
    if (_data) _data->UpdateAfterFinish(response);
}

void ImmortalIslandManager::UpdateAfterExchange(const ExchangeItemsResponseDto& response) {
    if (_data) _data->UpdateExchangeData(response.itemsExchanged);
}

// ---- Tables ---------------------------------------------------------------------------------

const ImmortalIslandManager::SelectionPool& ImmortalIslandManager::GetNormalRewardSelectionConfig()
    const {
    // The reference points into the held configuration, or to the shared empty pool when there is
    // none, so callers can loop over it without a null check. It must not outlive that
    // configuration.
    return _config ? _config->ImmortalIslandNormalRewardSelectionConfig : NoPool();
}

const ImmortalIslandManager::SelectionPool& ImmortalIslandManager::GetSpecialRewardSelectionConfig()
    const {
    return _config ? _config->ImmortalIslandSpecialRewardSelectionConfig : NoPool();
}

const OrderedMap<std::string, Ref<ImmortalIslandCellRewardConfig>>&
ImmortalIslandManager::GetCellRewardConfig() const {
    static const OrderedMap<std::string, Ref<Velkar::ImmortalIslandCellRewardConfig>> none;
    return _config ? _config->ImmortalIslandCellRewardConfig : none;
}

const OrderedMap<std::string, Ref<ImmortalIslandItemExchangeConfig>>&
ImmortalIslandManager::GetItemExchangeConfig() const {
    static const OrderedMap<std::string, Ref<Velkar::ImmortalIslandItemExchangeConfig>> none;
    return _config ? _config->ImmortalIslandItemExchangeConfig : none;
}

// Replaces both objects without checking them. Neither the end watch is started nor a running one
// stopped; a running watch reads the new record's end time at its next look.
void ImmortalIslandManager::SetForTest(std::shared_ptr<ImmortalIslandConfig> config,
                                       std::shared_ptr<ImmortalIslandData> data) {
    _config = std::move(config);
    _data = std::move(data);
}

// ---- The end of the event -------------------------------------------------------------------

void ImmortalIslandManager::RunEventTask() {
    // The old watch is cancelled before its source is replaced, so that two watches never both run
    // on to the end of the event.
    StopWatch();
    cancellation = std::make_unique<Engine::CancellationSource>();
    WatchEnd(cancellation->Token());
}

void ImmortalIslandManager::StopWatch() {
    if (cancellation) cancellation->Cancel();
    // The flag is cleared here and not by the cancelled watch, which may wake up only after a new
    // one has set it.
    watching = false;
}

Engine::Task<> ImmortalIslandManager::WatchEnd(Engine::CancellationToken token) {
    watching = true;
    try {
        // The end time is read from the record at every look, so a record reloaded with another
        // end time moves the end without a restart of the watch.
        co_await Engine::WaitUntil(
            [this] { return IsDestroyed() || !_data || !AfterNow(_data->endTime); }, token);
    } catch (const Engine::TaskCanceled&) {
        // Leaves the flag alone: StopWatch has cleared it already, and by now it may belong to the
        // next watch.
        co_return;
    }
    // The wait also ends when the manager is destroyed, and that must not pass for the end of the
    // event.
    if (token.IsCanceled() || IsDestroyed()) co_return;
    watching = false;
    co_await OnEndEvent();
}

// The record and the configuration stay: the board closes itself at the same moment.
Engine::Task<> ImmortalIslandManager::OnEndEvent() {
    Engine::LogInfo(Engine::LogChannel::General, "immortal island: the event has ended");
    // The refresh check is awaited first, so the inbox is loaded only after it has finished.
    if (TimeManager::HasInstance()) co_await TimeManager::Instance().CheckRefreshTime(true);
    InboxManager::ForceLoad();
}

void ImmortalIslandManager::OnDispose() {
    ISingletonIngameHandler::OnDispose();
    // Ends the watch, so a disposed manager does not go on to refresh the time and load the inbox.
    StopWatch();
}

// ---- Rules ----------------------------------------------------------------------------------

const ImmortalIslandManager* ImmortalIslandUtil::Manager() const {
    // A manager given explicitly wins over the shared one. The result can be null, and the rules
    // below then answer with false, zero or an empty list.
    return source ? source : ImmortalIslandManager::TryInstance();
}

const ImmortalIslandData* ImmortalIslandUtil::Record() const {
    const ImmortalIslandManager* manager = Manager();
    return manager ? manager->Data() : nullptr;
}

const ImmortalIslandConfig* ImmortalIslandUtil::Configuration() const {
    const ImmortalIslandManager* manager = Manager();
    return manager ? manager->Config() : nullptr;
}

bool ImmortalIslandUtil::IsStarted() const {
    const ImmortalIslandData* data = Record();
    return data && data->started;
}

// An index outside the board counts as not opened, so callers may ask without checking the range
// first.
bool ImmortalIslandUtil::IsOpened(int cellIndex) const {
    const ImmortalIslandData* data = Record();
    return data && cellIndex >= 0 && cellIndex < static_cast<int>(data->cells.size()) &&
           data->cells[static_cast<std::size_t>(cellIndex)].isOpened;
}

bool ImmortalIslandUtil::IsSpecialCell(int cellIndex) const {
    const ImmortalIslandData* data = Record();
    return data && cellIndex >= 0 && cellIndex < static_cast<int>(data->cells.size()) &&
           data->cells[static_cast<std::size_t>(cellIndex)].isSpecial;
}

int ImmortalIslandUtil::GetCurrentLevel() const {
    const ImmortalIslandData* data = Record();
    return data ? data->level : 0;
}

// Without a record no floor is special, and the same holds for the two questions about its
// neighbours below.
bool ImmortalIslandUtil::IsSpecialLevel() const {
    return Record() && IsSpecialLevel(Record()->level);
}

bool ImmortalIslandUtil::IsNextOfSpecialLevel() const {
    return Record() && IsNextOfSpecialLevel(Record()->level);
}

bool ImmortalIslandUtil::NextIsSpecialLevel() const {
    return Record() && NextIsSpecialLevel(Record()->level);
}

// True on a special floor and on the one right after it, the two places where the pool differs
// from that of the floor before.
bool ImmortalIslandUtil::NeedResetSelection() const {
    return IsNextOfSpecialLevel() || IsSpecialLevel();
}

std::string ImmortalIslandUtil::GetTitleString() const {
    return Engine::FormatText(ScreenTexts::Tr("STRING_II_FLOOR"), GetCurrentLevel());
}

std::string ImmortalIslandUtil::GetRequireBeginString() const {
    return ScreenTexts::Tr("STRING_II_REQUIRE_BEGIN");
}

// The number of slots is not stored anywhere; it is the number of prize rows whose first reward is
// the SPECIAL marker. Three such rows among twenty mean three slots. Without a record or a
// configuration it is 0.
int ImmortalIslandUtil::GetAmountSelectionItems() const {
    const ImmortalIslandConfig* config = Configuration();
    if (!Record() || !config) return 0;
    int slots = 0;
    for (const auto& [key, row] : config->ImmortalIslandCellRewardConfig)
        if (row && !row->reward.empty() && row->reward.front().itemId == SPECIAL) ++slots;
    return slots;
}

// Takes at most one item from each prize row, the first that is neither the stone nor the SPECIAL
// marker. A row of stones followed by another item gives that item; a row of only stones or the
// marker gives none. Rows with the same item are listed separately.
std::vector<Item> ImmortalIslandUtil::GetAllItemInPool() const {
    std::vector<Item> pool;
    const ImmortalIslandConfig* config = Configuration();
    if (!config) return pool;
    for (const auto& [key, row] : config->ImmortalIslandCellRewardConfig) {
        if (!row) continue;
        for (const Item& item : row->reward) {
            if (item.itemId == kStone || item.itemId == SPECIAL) continue;
            pool.push_back(item);
            break;
        }
    }
    return pool;
}

const ImmortalIslandManager::SelectionPool* ImmortalIslandUtil::PoolOf(int level,
                                                                       bool current) const {
    const ImmortalIslandConfig* config = Configuration();
    if (!config) return nullptr;
    // The comparison covers all four cases: a special floor with current true gives the special
    // pool and an ordinary one the normal pool, and current false swaps the two. An ordinary floor
    // asked for the other pool compares false with false and so gets the special one.
    const bool special = IsSpecialLevel(level) == current;
    return special ? &config->ImmortalIslandSpecialRewardSelectionConfig
                   : &config->ImmortalIslandNormalRewardSelectionConfig;
}

namespace {

// Keeps the pool's order but skips rows that are empty or have no reward, so the list can be
// shorter than the pool.
std::vector<Item> FirstRewards(const ImmortalIslandManager::SelectionPool* pool) {
    std::vector<Item> items;
    if (!pool) return items;
    for (const auto& [id, row] : *pool)
        if (row && !row->reward.empty()) items.push_back(row->reward.front());
    return items;
}

}  // namespace

std::vector<Item> ImmortalIslandUtil::GetCurrentSelectionItems() const {
    if (!Record()) return {};
    return FirstRewards(PoolOf(Record()->level, true));
}

std::vector<Item> ImmortalIslandUtil::GetNotCurrentSelectionItems() const {
    if (!Record()) return {};
    return FirstRewards(PoolOf(Record()->level, false));
}

std::vector<Item> ImmortalIslandUtil::GetListItemAvailable() const {
    std::vector<Item> total;
    const ImmortalIslandConfig* config = Configuration();
    if (!config) return total;
    // Covers both pools whatever the floor, special rows first, and takes every reward of a row,
    // unlike the two lists above that stop at the first.
    for (const auto* pool : {&config->ImmortalIslandSpecialRewardSelectionConfig,
                             &config->ImmortalIslandNormalRewardSelectionConfig})
        for (const auto& [id, row] : *pool)
            if (row) Utilities::AddItemsToTotalItem(total, row->reward);
    return total;
}

std::optional<Item> ImmortalIslandUtil::GetRewardSelection(const std::string& selectionId) const {
    if (!Record() || selectionId.empty()) return std::nullopt;
    // The id is looked up only in the pool of the current floor; one that this pool does not hold
    // gives no item.
    const auto* pool = PoolOf(Record()->level, true);
    const auto* row = pool ? pool->Find(selectionId) : nullptr;
    if (!row || !*row || (*row)->reward.empty()) return std::nullopt;
    return (*row)->reward.front();
}

bool ImmortalIslandUtil::TryGetReviewReward(int slotIndex, std::optional<Item>& item) const {
    // Cleared first, so a false result never leaves an item from an earlier call behind.
    item.reset();
    const ImmortalIslandData* data = Record();
    if (!data || slotIndex < 0 || slotIndex >= static_cast<int>(data->slots.size())) return false;
    const SlotData& slot = data->slots[static_cast<std::size_t>(slotIndex)];
    if (slot.selectionId.empty()) return false;
    item = GetRewardSelection(slot.selectionId);
    return item.has_value();
}

// True when every slot has an id. It does not check that the id is found in the pool;
// TryGetReviewReward does that.
bool ImmortalIslandUtil::IsSelectedItems() const {
    const ImmortalIslandData* data = Record();
    return data && std::none_of(data->slots.begin(), data->slots.end(),
                                [](const SlotData& slot) { return slot.selectionId.empty(); });
}

// Both flags must be on the same cell; an opened ordinary cell does not count.
bool ImmortalIslandUtil::IsAnySpecialRewardOpened() const {
    const ImmortalIslandData* data = Record();
    return data && std::any_of(data->cells.begin(), data->cells.end(), [](const CellData& cell) {
               return cell.isOpened && cell.isSpecial;
           });
}

bool ImmortalIslandUtil::IsAllCellOpened() const {
    const ImmortalIslandData* data = Record();
    return data && std::all_of(data->cells.begin(), data->cells.end(),
                               [](const CellData& cell) { return cell.isOpened; });
}

std::vector<Item> ImmortalIslandUtil::GetCost() const {
    const ImmortalIslandConfig* config = Configuration();
    if (!config || !config->ImmortalIslandConstantConfig) return {};
    return config->ImmortalIslandConstantConfig->randomRewardCost;
}

std::vector<Item> ImmortalIslandUtil::GetExchangeCost(const std::string& id) const {
    const ImmortalIslandConfig* config = Configuration();
    const auto* row = config ? config->ImmortalIslandItemExchangeConfig.Find(id) : nullptr;
    if (!row || !*row) return {};
    return (*row)->cost;
}

int ImmortalIslandUtil::GetExchangeTime(const std::string& id) const {
    const ImmortalIslandData* data = Record();
    if (!data || !Configuration()) return 0;
    const ExchangeData* entry = data->exchangeData.Find(id);
    return entry ? entry->exchangeTime : 0;
}

// The offer's limit less the exchanges already made, never below 0: a limit of 5 with 2 made
// leaves 3, and with 7 made leaves 0. An offer without an entry in the record has its full limit,
// and an unknown id has 0.
int ImmortalIslandUtil::GetRemainExchangeTime(const std::string& id) const {
    const ImmortalIslandData* data = Record();
    const ImmortalIslandConfig* config = Configuration();
    if (!data || !config) return 0;
    const auto* row = config->ImmortalIslandItemExchangeConfig.Find(id);
    int remain = row && *row ? (*row)->limit : 0;
    if (const ExchangeData* entry = data->exchangeData.Find(id)) remain -= entry->exchangeTime;
    return std::max(0, remain);
}

std::vector<Ref<ImmortalIslandItemExchangeConfig>> ImmortalIslandUtil::GetExchangeConfigAvailable()
    const {
    return GetExchangeConfigAvailable([](int stage) { return Utilities::CheckUnlockStage(stage); });
}

// Filters by the stage an offer needs, with the test passed in so that it can be replaced. Offers
// whose limit is used up stay in the list; GetRemainExchangeTime tells those apart.
std::vector<Ref<ImmortalIslandItemExchangeConfig>> ImmortalIslandUtil::GetExchangeConfigAvailable(
    const std::function<bool(int stage)>& unlocked) const {
    std::vector<Ref<Velkar::ImmortalIslandItemExchangeConfig>> offers;
    const ImmortalIslandConfig* config = Configuration();
    if (!config) return offers;
    for (const auto& [id, row] : config->ImmortalIslandItemExchangeConfig)
        if (row && unlocked(row->stage)) offers.push_back(row);
    return offers;
}

}  // namespace Velkar
