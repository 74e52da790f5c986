/*
 * Turns reward data into rows of item cells for two popups that share one base. Each popup's
 * OnActive builds a list of items and passes it to Fill, which cuts items and heroes into rows,
 * sizes the list and reloads it. The list then calls back through its delegate methods, and
 * CellView fills a row view from the stored rows. On dismissal, PopupReward collects the positions
 * of the cells in view and hands them to the reward animation before it closes; PopupReviewReward
 * closes directly.
 */
#include "widgets/rewards/popup_reward.h"

#include <algorithm>

#include "engine/scene/node.h"
#include "engine/ui/controls/scroll_view.h"
#include "engine/ui/core/rect_transform.h"
#include "records/core/config_all.h"
#include "records/heroes/hero_config.h"
#include "records/heroes/hero_save.h"
#include "records/net/base_response.h"
#include "screens/manager/scene_manager.h"
#include "screens/sound/sound_ids.h"
#include "widgets/common/widget_data.h"
#include "widgets/fitting/fitted_height.h"
#include "widgets/rewards/reward_animation.h"

namespace Velkar {

namespace {

constexpr float kLaterRowPadding = 45;

// The rows of a list of items, five to a row.
void CutIntoRows(const std::vector<Engine::Ref<Item>>& items,
                 std::vector<RewardsCellView::RewardsCellViewData>& rows) {
    for (std::size_t i = 0; i < items.size(); ++i) {
        // Index 0 opens a row on every call, so a second list never continues the last row of the
        // first. Seven items followed by two heroes give rows of 5, 2 and 2.
        if (i % RewardsCellView::kCellsPerRow == 0) rows.emplace_back();
        rows.back().rewardItem.push_back(items[i]);
    }
}

// The comparisons are strict, so rectangles that only touch along an edge do not overlap.
bool Overlaps(const Engine::Rect& a, const Engine::Rect& b) {
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height &&
           b.y < a.y + a.height;
}

}  // namespace

// ---- RewardsCellView ----------------------------------------------------------------------

void RewardsCellView::OnAwake() {
    rewardsItemView = {&*item0, &*item1, &*item2, &*item3, &*item4};
}

void RewardsCellView::Init(const RewardsCellViewData& data) {
    // Init may run before OnAwake has filled the pointer array; an empty first slot shows that.
    if (!rewardsItemView[0]) OnAwake();
    for (int i = 0; i < kCellsPerRow; ++i) {
        AllItemView* cell = rewardsItemView[i];
        // A view may have held a fuller row before, so each cell is switched on or off every time.
        // Items past the fifth would not be shown.
        const bool shown = i < static_cast<int>(data.rewardItem.size());
        cell->GetNode()->SetActive(shown);
        if (shown) cell->Init(data.rewardItem[i]);
    }
    // The first row stands centred; later rows start from the left, 45 in.
    row->alignment = data.dataIndex == 0 ? Engine::ChildAlignment::UpperCentre
                                         : Engine::ChildAlignment::UpperLeft;
    row->padding.left = data.dataIndex == 0 ? 0 : kLaterRowPadding;
    row->SetDirty();
}

std::vector<AllItemView*> RewardsCellView::getItemViewsVisible() const {
    std::vector<AllItemView*> visible;
    for (AllItemView* cell : rewardsItemView)
        if (cell && cell->GetNode()->ActiveInHierarchy()) visible.push_back(cell);
    return visible;
}

// ---- RewardListPopup ----------------------------------------------------------------------

void RewardListPopup::OnAwake() {
    btnBackground->onClick = Call(&RewardListPopup::OnTapBackground);
    scroller->delegate = this;
    rowTemplate->SetActive(false);
}

int RewardListPopup::NumberOfCells(RecyclingListView&) {
    return static_cast<int>(rows.size());
}

float RewardListPopup::CellSize(RecyclingListView&, int) {
    return look.cellSize;
}

std::shared_ptr<Engine::Node> RewardListPopup::CellView(RecyclingListView& list, int dataIndex) {
    auto view = list.GetCellView(rowTemplate.Ptr());
    // Throws if the index is outside the rows, so the list must be reloaded whenever the rows
    // change.
    if (auto cell = view->Get<RewardsCellView>()) cell->Init(rows.at(dataIndex));
    return view;
}

void RewardListPopup::Fill(const std::string& title, const std::vector<Engine::Ref<Item>>& items,
                           const std::vector<Engine::Ref<Item>>& heroes) {
    rows.clear();
    if (title.empty()) {
        txtTitle->SetTextKey("STRING_TITLE_REWARDS");
    } else {
        txtTitle->SetText(title);
    }
    CutIntoRows(items, rows);
    CutIntoRows(heroes, rows);
    // Numbered after both cuts, so the index runs on across items and heroes and matches the
    // list's own. A hero row is centred only when there are no items before it.
    for (std::size_t i = 0; i < rows.size(); ++i) rows[i].dataIndex = static_cast<int>(i);

    // The list's height is its size in the popup's column.
    const float height = rows.size() == 1 ? look.oneRowHeight : look.manyRowsHeight;
    // Only exactly one row gets the low height; an empty list takes the tall one.
    auto node = scroller->GetNode();
    FittedHeight::SetLayoutHeight(*node, height);
    FittedHeight::SetRectHeight(*node, height);
    // Comes last because the reload needs the new rows and height; it passes on the current scroll
    // position.
    scroller->ReloadData(scroller->NormalizedPosition());
}

std::vector<RewardsCellView*> RewardListPopup::ShownRows() const {
    std::vector<RewardsCellView*> shown;
    const auto viewport = scroller->GetNode()->Get<Engine::RectTransform>();
    if (!viewport) return shown;
    const Engine::Rect& bounds = viewport->WorldRect();
    for (int i = 0; i < static_cast<int>(rows.size()); ++i) {
        Engine::Node* view = scroller->GetCellViewAtDataIndex(i);
        if (!view || !view->ActiveInHierarchy()) continue;
        const auto rect = view->Get<Engine::RectTransform>();
        // A row can have an active view and still lie outside the viewport, so its rectangle is
        // checked too.
        if (!rect || !Overlaps(rect->WorldRect(), bounds)) continue;
        if (auto cell = view->Get<RewardsCellView>()) shown.push_back(cell.get());
    }
    return shown;
}

// ---- PopupReward --------------------------------------------------------------------------

DicItem PopupReward::PopupRewardData::GetShowRewardDataFromServerRespone(
    const BaseResponse* response) {
    DicItem shown;
    if (!response) return shown;
    const ConfigAll* configs = WidgetData::Configs();
    for (const auto& [id, amount] : response->rewards) {
        if (amount == 0) continue;
        // Without configs this filter is skipped and hero types are listed like other rewards.
        if (configs && configs->FollowerCharacterRef.Find(id)) continue;
        shown[id] = amount;
    }
    // Assignment, not addition: two cards with the same id leave one entry of amount 1, which also
    // replaces an amount set above.
    for (const auto& hero : response->rewardHeroes)
        if (hero) shown[hero->id] = 1;
    return shown;
}

void PopupReward::OnActive(std::shared_ptr<Data> data) {
    Controller::OnActive(data);
    IsAsyncComplete = true;
    // Reset here so that a popup shown again can be dismissed again.
    closing = false;
    const auto reward = std::dynamic_pointer_cast<PopupRewardData>(data);
    if (!reward) return;
    moveTomaze = reward->moveToMaze;
    std::vector<Engine::Ref<Item>> items;
    for (const auto& [id, amount] : reward->DictRewardItems)
        items.push_back(Engine::MakeRef<Item>(id, amount));
    Fill(reward->Title, items, reward->ListRewardHeroes);
    PlayUiSound(UiClipId::UI_pop_Reward);
}

void PopupReward::OnKeyBack() {
    // Close waits for the flight, so the popup can still get taps meanwhile; the flag keeps a
    // second one from starting another flight.
    if (closing) return;
    closing = true;
    StartRoutine(Close());
}

Engine::Task<> PopupReward::Close() {
    auto flight = std::make_shared<RewardAnimationScene::RewardAnimationSceneData>();
    flight->moveTomaze = moveTomaze;
    for (RewardsCellView* row : ShownRows()) {
        for (AllItemView* cell : row->getItemViewsVisible()) {
            const auto rect = cell->GetNode()->Get<Engine::RectTransform>();
            if (!rect) continue;
            const std::string id = cell->ItemId();
            // The first cell in view with an id sets its start point; later duplicates are
            // ignored.
            if (flight->dicsItemPositions.Find(id)) continue;
            const Engine::Rect& at = rect->WorldRect();
            // The flight starts at the cell's centre: x 100 with width 80 gives 140.
            flight->dicsItemPositions[id] = glm::vec3(at.x + at.width / 2, at.y + at.height / 2, 0);
        }
    }
    SceneManager& manager = SceneManager::Instance();
    // The positions are gathered before this wait, and the popup closes only after it.
    co_await manager.ToolTip(std::string(RewardAnimationScene::kScene), flight);
    IsClosePopup = true;
    manager.Close(kScene);
}

// ---- PopupReviewReward --------------------------------------------------------------------

void PopupReviewReward::OnActive(std::shared_ptr<Data> data) {
    Controller::OnActive(data);
    IsAsyncComplete = true;
    const auto review = std::dynamic_pointer_cast<PopupReviewRewardData>(data);
    if (!review) return;
    std::vector<Engine::Ref<Item>> items;
    // Null entries are dropped and each item is copied into a new one, so the cells do not hold
    // the caller's objects. Heroes are passed on as they are.
    for (const auto& item : review->ListItems)
        if (item) items.push_back(Engine::MakeRef<Item>(*item));
    Fill(review->Title, items, review->ListRewardHeroes);
    // A single row stays put; a longer list springs back at its ends.
    if (auto scroll = List().GetNode()->Get<Engine::ScrollView>())
        scroll->movement =
            Rows().size() == 1 ? Engine::ScrollMovement::Clamped : Engine::ScrollMovement::Elastic;
    PlayUiSound(UiClipId::UI_open_Progression);
}

void PopupReviewReward::OnKeyBack() {
    IsClosePopup = true;
    SceneManager::Instance().Close(kScene);
}

}  // namespace Velkar
