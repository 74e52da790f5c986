/*
 * Fills a scrolling list with heroes cut into rows, fits the list's well to those rows, and runs
 * the panel that spends one blessing. MazeHeroesList::Init does the work both panels share: it
 * rebuilds the row data, has each row filled through MazeHeroCellView::Init and then sizes the
 * well. On a confirm, the blessing panel checks the run and the held amount locally, and a
 * detached task then sends the request. An accepted answer goes through ServerManager first and
 * then into the current run, because the amount on the panel is read back from the save.
 */
#include "maze/panels/maze_heroes_ui.h"

#include <algorithm>
#include "net/endpoints/campaign/maze_requests.h"

#include "core/save/user_save_utilities.h"
#include "core/state/game_data.h"
#include "core/text/number_format.h"
#include "engine/log/log.h"
#include "engine/scene/node.h"
#include "engine/text/format.h"
#include "engine/ui/layout/layout_group.h"
#include "maze/panels/maze_views.h"
#include "net/request/server_manager.h"
#include "net/time/time_manager.h"
#include "records/core/user.h"
#include "screens/common/screen_texts.h"
#include "screens/icons/icon_manager.h"
#include "screens/manager/scene_manager.h"
#include "screens/overlay/toast_message.h"
#include "screens/sound/sound_ids.h"
#include "screens/sound/sound_manager.h"
#include "services/maze/maze_rules.h"
#include "services/maze/maze_run.h"
#include "services/menu/menu_bars_when_closed.h"
#include "widgets/fitting/fitted_height.h"
#include "widgets/lists/container_utilities.h"
#include "widgets/popups/info_scene.h"

namespace Velkar {

namespace {

// The list's well around its rows: the scroller's inset and padding above and below, and the
// gap between rows.
constexpr float kWellMargins = 2 * 12 + 2 * 8;
constexpr float kRowGap = 10;

// With no save loaded this gives 0, so OnConfirm stops at the missing-resource message instead of
// sending a request.
float Blessings() {
    const User* save = GameData::TrySave();
    return save ? UserSaveUtilities::GetItemAmount(*save, MazeBlessingUI::kBlessing) : 0;
}

}  // namespace

// ---- A row --------------------------------------------------------------------------------

MazeHeroItem& MazeHeroCellView::Item(std::size_t index) const {
    switch (index) {
        case 0:
            return *mazeHeroItem0;
        case 1:
            return *mazeHeroItem1;
        case 2:
            return *mazeHeroItem2;
        // Index 3 and anything above it give the fourth item, so a caller has to keep its index
        // below four.
        default:
            return *mazeHeroItem3;
    }
}

void MazeHeroCellView::Init(const MazeHeroCellViewData& viewData) {
    // The loop runs over the item places, not the heroes, so a short last row also hides its
    // leftovers: with two heroes, items 0 and 1 are shown and 2 and 3 are hidden.
    for (std::size_t i = 0; i < MazeUtil::kHeroesPerRow; ++i) {
        MazeHeroItem& item = Item(i);
        if (i < viewData._mazeHeroesData.size()) {
            // Switched on explicitly, since an earlier fill of the same row may have hidden this
            // item.
            item.GetNode()->SetActive(true);
            item.Init(viewData._mazeHeroesData[i], {}, {});
        } else {
            item.GetNode()->SetActive(false);
        }
    }
}

// ---- The list both panels share ---------------------------------------------------------

void MazeHeroesList::Init(const std::vector<Engine::Ref<MazeHero>>& heroes) {
    // Rows are appended below, so without this a second Init would list the earlier heroes again.
    _dataScroller.clear();
    for (auto& row : MazeUtil::HeroRows(heroes)) _dataScroller.emplace_back(std::move(row));
    ContainerUtilities::UpdateContainer<MazeHeroCellView, MazeHeroCellView::MazeHeroCellViewData>(
        rows, _mazeHeroCellView->Get<MazeHeroCellView>(), *_scroller->ContentNode(), _dataScroller,
        [](MazeHeroCellView& row, const MazeHeroCellView::MazeHeroCellViewData& data, int) {
            row.Init(data);
        });
    // The well holds the rows there are, up to the height its panel gives it, so a small team
    // leaves no bare band under it; a larger one scrolls.
    Engine::Node* well = _scroller->GetNode()->Parent();
    if (auto item = well ? well->Get<Engine::LayoutItem>() : nullptr) {
        // Read once, before the height is first changed. Were it read on each Init, a well of 700
        // shrunk to 265 for one row (225 + 40) would become the cap for a later, larger team.
        if (wellMost <= 0) wellMost = item->preferredSize.y;
        const RowsFit fit{
            .rowHeight = kRowHeight, .gap = kRowGap, .chrome = kWellMargins, .tallest = wellMost};
        FittedHeight::SetLayoutHeight(*well, fit.Height(static_cast<int>(_dataScroller.size())));
    }
}

float MazeHeroesList::WellHeight() const {
    const Engine::Node* well = _scroller->GetNode()->Parent();
    auto item = well ? well->Get<Engine::LayoutItem>() : nullptr;
    return item ? item->preferredSize.y : 0;
}

// Null covers both an index past the end and a row that exists but is switched off.
MazeHeroCellView* MazeHeroesList::Row(std::size_t index) const {
    return index < rows.size() && rows[index]->GetNode()->ActiveSelf() ? rows[index].get()
                                                                       : nullptr;
}

// Drops the hero references only. The row views and wellMost stay for the next Init, and
// GetNumberOfCells gives 0 until then.
void MazeHeroesList::OnDisable() {
    _dataScroller.clear();
}

// ---- Roster -------------------------------------------------------------------------------

void MazeHeroesUI::OnAwake() {
    _btnClose->onClick = [this] { OnClose(); };
    _mazeHeroCellView->SetActive(false);
}

void MazeHeroesUI::OnClose() {
    SoundManager::PlayUi(UiClipId::UI_back_cancel_btn, this);
    Hide();
}

// ---- Blessing -----------------------------------------------------------------------------

void MazeBlessingUI::OnAwake() {
    btnInfo->onClick = [this] { OnTapButtonInfo(); };
    btn_close->onClick = [this] { OnClose(); };
    btn_back->onClick = [this] { OnClose(); };
    btn_confirm->onClick = [this] { OnConfirm(); };
    _mazeHeroCellView->SetActive(false);
}

// Hides the base Init rather than overriding it, so a call through a MazeHeroesList reference
// fills the list but leaves the icon and the amount alone.
void MazeBlessingUI::Init(const std::vector<Engine::Ref<MazeHero>>& heroes) {
    MazeHeroesList::Init(heroes);
    if (auto* icons = IconManager::TryInstance())
        if (const Engine::Sprite* sprite = icons->GetItemIcon(kBlessing))
            imgIcon->SetSprite(*sprite);
    RefreshAmount();
    empty->SetActive(false);
}

void MazeBlessingUI::RefreshAmount() {
    txtCoin->SetText(NumberFormatUtil::FormatMoney(Blessings()));
}

void MazeBlessingUI::OnTapButtonInfo() {
    auto info = std::make_shared<PopupInfoData>();
    info->title = "STRING_TITLE_MAZE";
    info->contentLocalizedKey = "POPUP_MAZE_BLESSING_INFO";
    Engine::RunDetached(SceneManager::Instance().Popup(std::string(InfoScene::kScene), info),
                        "a maze flow");
}

void MazeBlessingUI::OnConfirm() {
    SoundManager::PlayUi(UiClipId::UI_collect_btn, this);
    const AcanmazeData* run = MazeRun::Get();
    // Without a time manager the end time is not checked, and only a missing run counts as ended.
    if (!run || (TimeManager::HasInstance() && TimeManager::Instance().BeforeNow(run->endTime))) {
        ToastMessageController::Show(ScreenTexts::Tr("STRING_EVENT_HAS_END"));
        return;
    }
    if (Blessings() <= 0) {
        ToastMessageController::Show(
            Engine::FormatText(ScreenTexts::Tr("NOT_ENOUGH_RESOURCE"),
                               ScreenTexts::Tr("TOOLTIP_NAME_" + std::string(kBlessing))));
        return;
    }
    // Detached, so the panel closes without waiting for the answer. The task goes on using this
    // object, which must outlive the request.
    Engine::RunDetached(UsingBlessing(), "a maze flow");
    Hide();
}

// The blessing is told once the server has granted it; a refusal shows the error box.
Engine::Task<> MazeBlessingUI::UsingBlessing() {
    const bool used = co_await UpdateUsingMaze(MazeBlessingAction::CONSUME, 1);
    if (used) ToastMessageController::Show(ScreenTexts::Tr("STRING_USE_BLESSING_ITEM"));
    // OnConfirm has already hidden the panel; this serves a caller that awaits the task itself.
    Hide();
}

Engine::Task<bool> MazeBlessingUI::UpdateUsingMaze(MazeBlessingAction action, int number) {
    ServerManager& server = ServerManager::Instance();
    MazeBlessingModelRequest request;
    // The action travels as its enumerator's name, so renaming an enumerator changes the request.
    request.action = Engine::EnumName(action);
    request.number = number;
    const MazeBlessingModelResponse answer =
        co_await MazeRequests::UsingMazeBlessing(std::move(request));
    if (!answer.errorMessage.empty()) {
        co_await server.ShowErrorBox(answer);
        co_return false;
    }
    server.HandleRewardResponse(answer);
    for (const auto& [id, amount] : answer.remainItems) server.UpdateInventoryItem(id, amount);
    // The run is looked up after the wait, as it may have gone meanwhile. An answer without heroes
    // keeps the present team.
    if (AcanmazeData* run = MazeRun::Get(); run && !answer.heroes.empty())
        run->heroes = answer.heroes;
    // Has to follow the inventory updates above, or the label would show the amount from before
    // the spending.
    RefreshAmount();
    co_return true;
}

void MazeBlessingUI::OnClose() {
    Hide();
    SoundManager::PlayUi(UiClipId::UI_back_cancel_btn, this);
}

}  // namespace Velkar
