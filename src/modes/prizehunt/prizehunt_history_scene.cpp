/*
 * Shows the record of past prize hunt battles in a window whose height follows the number of rows.
 * OnAwake builds a fixed set of hidden rows once; each opening loads the history anew and fills
 * them from the top, and OnHidden hides them again for the next visit.
 */
#include "modes/prizehunt/prizehunt_history_scene.h"
#include "net/endpoints/modes/mode_requests.h"

#include <algorithm>

#include "engine/scene/node.h"
#include "modes/arena/scene_history_pvp.h"
#include "modes/common/mode_screen.h"
#include "net/request/server_manager.h"
#include "records/modes/modes_wire.h"
#include "screens/manager/scene_manager.h"
#include "widgets/fitting/fitted_height.h"

namespace Velkar {

void PrizeHuntHistoryScene::OnAwake() {
    historyPrefab->SetActive(false);
    const auto parent = historyPrefab->Parent()->Self<Engine::Node>();
    for (int i = 0; i < kRows; ++i) {
        auto copy = Engine::Instantiate(historyPrefab->Self<Engine::Node>(), parent);
        copy->SetActive(false);
        // rowNodes and rows run in parallel: the same index gives a row's node and the item that
        // fills it.
        rowNodes.push_back(copy);
        rows.push_back(copy->GetInChildren<HistoryPvpItem>(true));
    }
    btnBack->onClick = [this] { OnKeyBack(); };
}

void PrizeHuntHistoryScene::OnActive(std::shared_ptr<Data> data) {
    Controller::OnActive(std::move(data));
    HideModeBarsFor(kScene);
    emptyHistory->SetActive(false);
    FitWindow(0);
    StartRoutine(LoadHistory());
}

Engine::Task<> PrizeHuntHistoryScene::LoadHistory() {
    auto keep = Self<PrizeHuntHistoryScene>();
    // The window opens at once; its own marker turns while the record is on its way.
    IsAsyncComplete = true;
    circleLoading->SetActive(true);
    const GetPrizeHistoryResponse answer = co_await ModeRequests::GetPrizeHuntHistory({});
    if (answer.Failed()) {
        circleLoading->SetActive(false);
        co_await ServerManager::Instance().ShowErrorBox(answer);
        SceneManager::Instance().Close(kScene);
        co_return;
    }
    // Counts filled rows, not reports, so absent reports leave no gap: a report, an absent one and
    // another report fill rows 0 and 1, and the window is fitted for 2. Reports beyond the
    // prepared rows are not shown.
    std::size_t shown = 0;
    for (const auto& report : answer.history) {
        if (shown >= rows.size()) break;
        if (!report) continue;
        rowNodes[shown]->SetActive(true);
        rows[shown++]->SetDataPrizeHunt(report);
    }
    FitWindow(static_cast<int>(shown));
    emptyHistory->SetActive(shown == 0);
    circleLoading->SetActive(false);
}

void PrizeHuntHistoryScene::OnHidden() {
    Controller::OnHidden();
    ShowModeBarsWhenClosed(kScene);
    // LoadHistory only switches rows on, so without this a shorter list would leave old rows
    // standing below it.
    for (const auto& node : rowNodes) node->SetActive(false);
}

float PrizeHuntHistoryScene::WindowHeight(int rows) {
    return RowsFit{.rowHeight = kRowHeight,
                   .gap = kRowGap,
                   .chrome = kWindowChrome,
                   .fewest = kFewestRows,
                   .tallest = kTallestWindow}
        .Height(rows);
}

// The parameter is a count and hides the member rows, the list of row items.
void PrizeHuntHistoryScene::FitWindow(int rows) {
    FittedHeight::SetRectHeight(*windowPanel, WindowHeight(rows));
}

int PrizeHuntHistoryScene::RowsShown() const {
    int shown = 0;
    for (const auto& node : rowNodes) shown += node->ActiveSelf() ? 1 : 0;
    return shown;
}

}  // namespace Velkar
