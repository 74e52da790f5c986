/*
 * Runs the popup with a ladder's milestones and the popup with the players who completed one of
 * them. Opening the first stores the ladder and starts RequestData, which turns the answer into
 * one holder per milestone in `cachedData`. RefreshView lends that entry to the adapter, and the
 * list then asks the adapter for cells, which WoHRewardDetail::SetData fills. A claim runs the
 * other way: the row sends the request, books the reward and calls RefreshView with its index. The
 * row's completers button opens the second popup with the list the row has kept.
 */
#include "modes/honour/popup_woh_reward.h"
#include "net/endpoints/events/reward_requests.h"

#include <algorithm>
#include <charconv>

#include "core/config/config_queries.h"
#include "core/state/game_data.h"
#include "core/util/collections.h"
#include "engine/scene/node.h"
#include "engine/task/wait.h"
#include "modes/arena/arena_rules.h"
#include "modes/common/mode_screen.h"
#include "modes/honour/wall_of_honor_scene.h"
#include "modes/honour/woh_manager.h"
#include "net/request/server_manager.h"
#include "records/core/config_all.h"
#include "records/core/user.h"
#include "records/modes/modes_save.h"
#include "records/modes/modes_wire.h"
#include "screens/common/screen_texts.h"
#include "screens/manager/canvas_events_off.h"
#include "screens/manager/scene_manager.h"
#include "screens/overlay/loading_session.h"
#include "screens/overlay/toast_message.h"
#include "services/analytics/analytic_manager.h"
#include "services/reddot/reddot_manager.h"
#include "widgets/avatar/avatar_ui.h"
#include "widgets/items/all_item_view.h"
#include "widgets/rewards/popup_reward.h"

namespace Velkar {

namespace {

// The whole key has to be a number: "120" gives 120, while "120a", an empty key or a value too
// large for int gives nothing, and the callers skip that key.
std::optional<int> NumberOf(const std::string& key) {
    int value = 0;
    const auto [end, error] = std::from_chars(key.data(), key.data() + key.size(), value);
    if (error != std::errc() || end != key.data() + key.size()) return std::nullopt;
    return value;
}

// Hides the medals and the text first, as a reused row may still show an earlier rank. Then one
// thing comes back: the "not ranked" text, the medal at the index the rank rule gives, or the rank
// as a number.
void ShowRank(Engine::Label& text, Engine::Node& medals, int rank) {
    const auto& badges = medals.Children();
    for (const auto& badge : badges) badge->SetActive(false);
    text.GetNode()->SetActive(false);
    const ArenaRules::RankLook look = ArenaRules::RankLookOf(rank, static_cast<int>(badges.size()));
    if (look.notRanked) {
        text.GetNode()->SetActive(true);
        text.SetText(ScreenTexts::Tr("STRING_NOT_RANKED"));
    } else if (look.badge >= 0) {
        badges[static_cast<std::size_t>(look.badge)]->SetActive(true);
    } else {
        text.GetNode()->SetActive(true);
        text.SetText(std::to_string(rank));
    }
}

}  // namespace

// ---- A milestone row ------------------------------------------------------------------------

void WoHRewardDetail::OnAwake() {
    Init();
}

// Called from OnAwake and again from CellView. Whichever comes first sets the handlers, and
// `wired` turns later calls into nothing.
void WoHRewardDetail::Init() {
    if (wired) return;
    wired = true;
    buttonReward->onClick = Call(&WoHRewardDetail::OnTapClaim);
    buttonIncomplete->onClick = Call(&WoHRewardDetail::OnTapIncomplete);
    topPlayerIncompleteButton->onClick = Call(&WoHRewardDetail::OnTapIncomplete);
    topPlayerCompleteButton->onClick = Call(&WoHRewardDetail::OnTapTopPlayerCompleteButton);
}

// The list gives the same row to one milestone after another, so the parts are switched off before
// the new state is chosen. No holder means "incomplete"; a holder means "claimed" or "claim", by
// its flag. `needClaim` is output: it is written at the end and its old value is not read.
void WoHRewardDetail::SetData(
    PopupWoHReward* mainScene, ProgressionType typeProgression, int index,
    const std::map<int, std::vector<Ref<UserProgressionData>>>& dictProgressionData,
    const Ref<UserProgressionData>& progressionData, bool& needClaim) {
    GetNode()->SetActive(true);
    mainSceneRef = mainScene;
    mainController = mainScene;
    currentTypeProgression = typeProgression;
    currentIndex = index;
    const ConfigAll* config = GameData::TryConfig();
    // The score is more than a text: it is the key for the completers below and goes out with the
    // claim request. Without a config it is 0.
    score = config ? WoHRules::MilestoneScore(*config, typeProgression, index) : 0;
    descriptionText->SetText(config ? WoHRules::MilestoneText(*config, typeProgression, index)
                                    : std::string());
    const std::vector<Item> reward =
        config ? ConfigAllUtilitites::GetReward(*config, typeProgression, index)
               : std::vector<Item>{};
    inventoryItem->GetNode()->SetActive(!reward.empty());
    // The row has room for one item, so the first one stands for the reward; a claim still works
    // with the whole list.
    if (!reward.empty()) inventoryItem->Init(reward.front().itemId, reward.front().number);

    buttonReward->GetNode()->SetActive(false);
    buttonIncomplete->GetNode()->SetActive(false);
    claimedObject->SetActive(false);
    barImage->SetActive(false);
    frameReward->SetActive(false);
    topPlayerCompleteGroup->SetActive(false);
    topPlayerIncompleteGroup->SetActive(false);

    currentUserProgressionData = progressionData;
    if (progressionData) {
        // Completers are filed by score, not by index: a row with index 2 and score 300 looks up
        // 300. A missing key gives an empty list, so the completers of the row's previous
        // milestone do not stay behind.
        const auto found = dictProgressionData.find(score);
        currentUserProgressionDataList = found != dictProgressionData.end()
                                             ? found->second
                                             : std::vector<Ref<UserProgressionData>>{};
        avatarUi->SetData(progressionData->avatarId, progressionData->currentLevel,
                          progressionData->frameId);
        nickName->SetText(progressionData->nickName);
        buttonReward->SetInteractable(true);
        if (progressionData->claimed) {
            setUiForEachType("claimed");
        } else {
            buttonReward->GetNode()->SetActive(true);
            buttonReward->SetText(ScreenTexts::Tr("STRING_CLAIM"));
            setUiForEachType("claim");
        }
    } else {
        // A reused row may still carry the completers, picture and name of a reached milestone.
        currentUserProgressionDataList.clear();
        avatarUi->SetData(std::string(), 0, std::string(kNoFrame));
        nickName->SetText(ScreenTexts::Tr("STRING_UNOCCUPIED"));
        setUiForEachType("incomplete");
    }
    // The claim button was hidden above and comes back just for an unclaimed holder, so the badge
    // can follow the button and needs no setting in each branch.
    const bool claimable = buttonReward->GetNode()->ActiveSelf() && buttonReward->Interactable();
    buttonRewardReddot->SetVisible(claimable);
    needClaim = buttonRewardReddot->IsVisible();
}

// "claim" and "claimed" both light the row and offer its completers; they differ in the claimed
// mark and in `disableInventoryItem`, which is off for "claim". The claim button is not touched
// here, SetData shows it.
void WoHRewardDetail::setUiForEachType(const std::string& type) {
    state = type;
    const bool light = type != "incomplete";
    disableInventoryItem->SetActive(type != "claim");
    barImage->SetActive(light);
    frameReward->SetActive(light);
    claimedObject->SetActive(type == "claimed");
    buttonIncomplete->GetNode()->SetActive(type == "incomplete");
    topPlayerCompleteGroup->SetActive(light);
    topPlayerIncompleteGroup->SetActive(!light);
}

bool WoHRewardDetail::ClaimBadgeShown() const {
    return buttonRewardReddot->IsVisible();
}

Engine::Task<> WoHRewardDetail::OnTapClaim() {
    // Held until the coroutine ends, as is the popup's handle below, so that both objects outlast
    // the waits. The raw `mainSceneRef` could not do that.
    auto keep = Self<WoHRewardDetail>();
    const ConfigAll* config = GameData::TryConfig();
    if (!config || !mainSceneRef) co_return;
    PopupWoHReward* popup = mainSceneRef;
    auto popupKeep = popup->Self<PopupWoHReward>();
    // Copied before the wait: the list may give this row to another milestone meanwhile, and the
    // members would then describe that one.
    const ProgressionType ladder = currentTypeProgression;
    const int index = currentIndex;
    // The guard lasts as long as its scope, so input comes back on the early return for a failed
    // answer too.
    CanvasEventsOff input(mainController);
    const std::vector<Item> reward = ConfigAllUtilitites::GetReward(*config, ladder, index);
    GetProgressionRewardRequest request;
    request.progressionName = WoHRules::LadderName(ladder);
    request.score = score;
    const GetProgressionRewardResponse answer =
        co_await RewardRequests::GetProgressionReward(request);
    // Nothing has changed up to here, so after a failed request the row still offers its claim.
    if (answer.Failed()) co_return;
    const DicItem summed = WoHRules::SumById(reward);
    AnalyticManager::AnalyticEarnCurrency(summed, std::string(WallOfHonorScene::kFeature));
    ServerManager& server = ServerManager::Instance();
    server.HandleRewardResponse(answer);
    // The save counts claims per ladder, and the record is made on first use. A ladder without an
    // entry counts from 0, so its first claim stores 1 and the next one 2. This comes before
    // CheckReddot, so that a check which reads the save finds the new count.
    if (User* save = GameData::TrySave()) {
        if (!save->wallOfHonor) save->wallOfHonor = Engine::MakeRef<WoHData>();
        const std::string key = WoHRules::LadderName(ladder);
        const float* had = save->wallOfHonor->currentReward.Find(key);
        save->wallOfHonor->currentReward.Set(key, (had ? *had : 0.f) + 1);
    }
    ReddotManager::Instance().CheckReddot(ReddotName::WallOrHonor);
    // Detached, so the reward popup does not wait for the list to be redrawn. The index is the
    // copy taken before the request.
    Engine::RunDetached(popup->RefreshView(index), "the wall-of-honour milestones");
    auto shown = std::make_shared<PopupReward::PopupRewardData>();
    shown->DictRewardItems = summed;
    co_await SceneManager::Instance().Popup(std::string(PopupReward::kScene), shown);
}

void WoHRewardDetail::OnTapIncomplete() {
    ToastMessageController::Show(ScreenTexts::Tr("WOH_MISSION_NOT_COMPLETE"));
}

void WoHRewardDetail::OnTapTopPlayerCompleteButton() {
    auto data = std::make_shared<PopupWoHTopPlayerScene::PopupWoHTopPlayerSceneData>();
    // The vector is copied, so refilling this row later does not change the list in the open
    // popup.
    data->TopPlayerCompleteDetailsList = currentUserProgressionDataList;
    Engine::RunDetached(
        SceneManager::Instance().Popup(std::string(PopupWoHTopPlayerScene::kScene), data),
        "the milestone's completers");
}

// ---- The list -------------------------------------------------------------------------------

void PopupWoHRewardEnhanceScroller::InitData(std::shared_ptr<Engine::Node> row, float size) {
    rowTemplate = std::move(row);
    rowSize = size;
}

void PopupWoHRewardEnhanceScroller::SetData(
    std::vector<Ref<UserProgressionData>>* rows,
    const std::map<int, std::vector<Ref<UserProgressionData>>>* completers,
    ProgressionType typeProgression, PopupWoHReward* owner) {
    datas = rows;
    dataList = completers;
    ladder = typeProgression;
    popup = owner;
}

void PopupWoHRewardEnhanceScroller::JumpToIndex(RecyclingListView& list, int index) {
    list.JumpToDataIndex(index);
}

// Before the first SetData there is no list behind the adapter, and it reports no rows.
int PopupWoHRewardEnhanceScroller::NumberOfCells(RecyclingListView&) {
    return datas ? static_cast<int>(datas->size()) : 0;
}

float PopupWoHRewardEnhanceScroller::CellSize(RecyclingListView&, int) {
    return rowSize;
}

std::shared_ptr<Engine::Node> PopupWoHRewardEnhanceScroller::CellView(RecyclingListView& list,
                                                                      int dataIndex) {
    auto view = list.GetCellView(rowTemplate);
    view->SetName("Cell " + std::to_string(dataIndex));
    bool needClaim = false;
    // Having a named map of the same type lets the conditional below yield a reference; a
    // temporary in its place would copy the whole completers map for each cell.
    static const std::map<int, std::vector<Ref<UserProgressionData>>> kNone;
    if (auto row = view->Get<WoHRewardDetail>()) {
        // The template is inactive, so OnAwake may not have run for a new row yet. Init makes sure
        // that the buttons work either way.
        row->Init();
        row->SetData(popup, ladder, dataIndex, dataList ? *dataList : kNone,
                     (*datas)[static_cast<std::size_t>(dataIndex)], needClaim);
    }
    return view;
}

// ---- The milestone popup --------------------------------------------------------------------

void PopupWoHReward::OnAwake() {
    // The template is just the pattern for the cells and must not show as a row itself; SetData
    // activates the cells made from it.
    rowTemplate->SetActive(false);
    scroller->delegate = &adapter;
}

// Data of another type, or none, leaves the ladder of the last opening in place, which is the
// human one at first. IsAsyncComplete is set before the request starts, so it does not mean that
// the rows are there.
void PopupWoHReward::OnActive(std::shared_ptr<Data> data) {
    Controller::OnActive(data);
    if (const auto open = std::dynamic_pointer_cast<PopupWoHRewardData>(data)) currentData = *open;
    IsAsyncComplete = true;
    titleText->SetText(ScreenTexts::Tr("TITLE_WOH_MILESTONES"));
    Engine::RunDetached(RequestData(), "the wall-of-honour milestones");
}

// Null means that the ladder has no entry yet. An entry is made before its answer arrives, so one
// that is found can still be empty.
const PopupWoHReward::CachedData* PopupWoHReward::Cached(ProgressionType ladder) const {
    const auto found = cachedData.find(ladder);
    return found == cachedData.end() ? nullptr : &found->second;
}

// Fetches the ladder's data and rebuilds its cache entry. The old rows are cleared after an answer
// has come, so a failed request leaves them as they were.
Engine::Task<> PopupWoHReward::RequestData() {
    auto keep = Self<PopupWoHReward>();
    LoadingSession loading;
    const ProgressionType ladder = currentData.ProgressionType;
    cachedData.try_emplace(ladder);
    emptyList->SetActive(false);
    const auto response = co_await WoHManager::Instance().GetWallOfHonorData();
    // Ended by hand, so the loading overlay does not stay up while RefreshView waits for its
    // frame.
    loading.End();
    if (!response) co_return;
    CachedData& entry = cachedData[ladder];
    entry.LastTimeRequest = WoHManager::RealSeconds();
    entry.Datas.clear();
    entry.DataList.clear();
    if (const auto* progression = response->progressionData.Find(WoHRules::LadderName(ladder));
        progression && *progression) {
        // Each row takes the holder of its own milestone, by the milestone's key: a milestone
        // nobody reached leaves its row empty instead of moving the later holders up.
        std::map<int, Ref<UserProgressionData>> held;
        // Two keys can give one number, such as "7" and "07". The first holder is kept then, while
        // for the completers below the last list wins.
        for (const auto& [key, holder] : (*progression)->data)
            if (const auto number = NumberOf(key)) held.try_emplace(*number, holder);
        const ConfigAll* config = GameData::TryConfig();
        const int count = config ? WoHRules::MilestoneCount(*config, ladder) : 0;
        for (int index = 0; index < count; ++index) {
            const auto found = held.find(WoHRules::MilestoneScore(*config, ladder, index));
            // With scores 10, 20 and 30 and holders under 10 and 30, the rows become holder, null,
            // holder.
            entry.Datas.push_back(found == held.end() ? nullptr : found->second);
        }
        for (const auto& [key, completers] : (*progression)->dataList)
            if (const auto number = NumberOf(key)) entry.DataList[*number] = completers;
    }
    // -1 says that no milestone was claimed. This also runs when the answer lacks the ladder, and
    // the rows then all come out unoccupied.
    co_await RefreshView(-1);
}

Engine::Task<> PopupWoHReward::RefreshView(int index) {
    auto keep = Self<PopupWoHReward>();
    const ProgressionType ladder = currentData.ProgressionType;
    CachedData& entry = cachedData[ladder];
    const ConfigAll* config = GameData::TryConfig();
    // The entry is filled up to one row per milestone: 3 milestones and 1 cached row add two
    // nulls. Without a config the count is 0 and nothing is added.
    const int count = config ? WoHRules::MilestoneCount(*config, ladder) : 0;
    while (static_cast<int>(entry.Datas.size()) < count) entry.Datas.emplace_back();
    // The index comes from a row after a wait, so range and holder are both checked. The flag is
    // set on the cached record, which lets the redrawn row show "claimed" without another request.
    if (index >= 0 && index < static_cast<int>(entry.Datas.size()) && entry.Datas[index])
        entry.Datas[static_cast<std::size_t>(index)]->claimed = true;
    // Worked out after the claim is marked, so that the target takes the new state into account.
    const int target = WoHRules::JumpTarget(entry.Datas);
    adapter.InitData(rowTemplate.Ptr(), kRowSize);
    // The adapter gets addresses inside the map's entry. Adding another ladder does not move them,
    // since std::map keeps its elements in place.
    adapter.SetData(&entry.Datas, &entry.DataList, ladder, this);
    emptyList->SetActive(entry.Datas.empty());
    scroller->ReloadData(0);
    // The jump comes a frame after the reload, which gives the list time to place its cells.
    co_await Engine::NextFrame();
    // One row before the target, so the row above it stays in view: target 4 jumps to 3, while 0
    // and 1 both give 0.
    jumpedTo = std::max(0, target - 1);
    adapter.JumpToIndex(*scroller, jumpedTo);
}

void PopupWoHReward::ForceReddot(ProgressionType ladder, bool value) {
    ReddotManager::Instance().ForceReddot(WoHRules::Badge(ladder), value);
}

void PopupWoHReward::OnTapClose() {
    SceneManager::Instance().Close(kScene);
}

// ---- The completers -------------------------------------------------------------------------

void WoHTopPlayerCompleteDetail::SetData(const UserProgressionData& data, int rank) {
    // Hidden while it is filled and shown again at the end, so a reused row does not appear with
    // mixed contents.
    GetNode()->SetActive(false);
    ShowRank(*normalRankText, *specialRanks, rank);
    nickNameText->SetText(data.nickName);
    timeText->SetText(WoHRules::CompletionTime(data.timestamp));
    dateText->SetText(WoHRules::CompletionDate(data.timestamp));
    avatarUi->SetData(data.avatarId, data.currentLevel, data.frameId);
    GetNode()->SetActive(true);
}

void PopupWoHTopPlayerScene::OnActive(std::shared_ptr<Data> data) {
    Controller::OnActive(data);
    IsAsyncComplete = true;
    const auto open = std::dynamic_pointer_cast<PopupWoHTopPlayerSceneData>(data);
    const auto& children = rows->Children();
    for (const auto& child : children) child->SetActive(false);
    std::size_t shown = 0;
    if (open) {
        for (const auto& entry : open->TopPlayerCompleteDetailsList) {
            // The layout has a fixed number of rows: with 10 rows and 14 completers the last 4 are
            // left out.
            if (shown >= children.size()) break;
            // A null entry takes neither a row nor a rank: A, null, B gives A rank 1 and B rank 2.
            if (!entry) continue;
            if (auto row = children[shown]->Get<WoHTopPlayerCompleteDetail>())
                row->SetData(*entry, static_cast<int>(shown) + 1);
            ++shown;
        }
    }
    emptyList->SetActive(shown == 0);
}

// Reads the rows' active flags instead of keeping a list. The pointers are not owning and hold
// just as long as the rows do.
std::vector<WoHTopPlayerCompleteDetail*> PopupWoHTopPlayerScene::ShownRows() const {
    std::vector<WoHTopPlayerCompleteDetail*> shown;
    for (const auto& child : rows->Children())
        if (child->ActiveSelf())
            if (auto row = child->Get<WoHTopPlayerCompleteDetail>()) shown.push_back(row.get());
    return shown;
}

}  // namespace Velkar
