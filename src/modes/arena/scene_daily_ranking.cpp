/*
 * Loads one day of the rating ranking and shows it as a list together with the player's own place.
 * Opening the screen sets how many days there are and asks for the last one, and the two arrows
 * ask for a neighbour of the day on show. Both ways end in ShowDay, which sets the day, awaits the
 * server's board, numbers and trims its rows and then fills the list.
 */
#include "modes/arena/scene_daily_ranking.h"
#include "net/endpoints/modes/mode_requests.h"

#include <algorithm>

#include "engine/scene/node.h"
#include "engine/text/format.h"
#include "modes/arena/scene_arena.h"
#include "modes/common/mode_screen.h"
#include "net/request/server_manager.h"
#include "records/modes/modes_wire.h"
#include "screens/common/screen_texts.h"
#include "screens/manager/scene_manager.h"
#include "services/power/combat_power.h"
#include "widgets/lists/container_utilities.h"

namespace Velkar {

void SceneDailyRanking::OnAwake() {
    itemPvpRanking->SetActive(false);
    btnBack->onClick = [] { SceneManager::Instance().Close(kScene); };
    btnPrevDay->onClick = [this] { StartRoutine(ShowDay(day - 1)); };
    btnNextDay->onClick = [this] { StartRoutine(ShowDay(day + 1)); };
}

void SceneDailyRanking::OnActive(std::shared_ptr<Data> open) {
    Controller::OnActive(open);
    HideModeBarsFor(kScene);
    data = std::dynamic_pointer_cast<DataSceneRanking>(open);
    // Kept at 1 or more so that the clamp in ShowDay has a valid range: without open data, or with
    // numdayRanking 0, the screen shows day 1 with both arrows off.
    days = std::max(1, data ? data->numdayRanking : 1);
    StartRoutine(ShowDay(days));
}

void SceneDailyRanking::OnHidden() {
    Controller::OnHidden();
    ShowModeBarsWhenClosed(kScene);
}

Engine::Task<> SceneDailyRanking::ShowDay(int wanted) {
    // The arrows pass day - 1 and day + 1 unchecked. With 7 days, a wanted 8 becomes 7 and the
    // next arrow is disabled.
    day = std::clamp(wanted, 1, days);
    txtDay->SetText(Engine::FormatText(ScreenTexts::Tr("STRING_ARENA_RANKING_DAY"), day));
    btnPrevDay->SetInteractable(day > 1);
    btnNextDay->SetInteractable(day < days);
    circleLoading->SetActive(true);
    GetDailyRanking request;
    request.day = day;
    const GetPvpLeaderBoardResponse answer =
        co_await ModeRequests::GetDailyRankingLeaderBoard(request);
    circleLoading->SetActive(false);
    IsAsyncComplete = true;
    if (answer.Failed()) {
        co_await ServerManager::Instance().ShowErrorBox(answer);
        SceneManager::Instance().Close(kScene);
        co_return;
    }
    ListLeaderBoardPvpData.clear();
    for (const auto& row : answer.leaderBoard) {
        if (!row) continue;
        if (static_cast<int>(ListLeaderBoardPvpData.size()) >= MAX_COUNT_HISTORY) break;
        // The rank is the place among the rows kept, not the index in the answer: if the second
        // entry is null, the third gets rank 2.
        row->rank = static_cast<int>(ListLeaderBoardPvpData.size()) + 1;
        // A power of 0 counts as not given and is worked out from the team; without a team it
        // stays 0.
        if (row->defenceFormationCp == 0 && row->teamData)
            row->defenceFormationCp =
                CalculatorCombatPower::CalculatorCombatPowerTeam(row->teamData.TryGet());
        ListLeaderBoardPvpData.push_back(row);
    }
    SelfRank = answer.selfRank;
    ContainerUtilities::UpdateContainer<Engine::Node, Ref<UserPvpData>>(
        listUserPvpItem, itemPvpRanking.Ptr(), *listContent, ListLeaderBoardPvpData,
        [](Engine::Node& view, const Ref<UserPvpData>& row, int) {
            if (auto cell = view.FindDeep("rankingRow")) cell->Get<ArenaItem>()->SetData(*row);
        });
    emptyRanking->SetActive(ListLeaderBoardPvpData.empty());
    selfArenaItem->SetDataSelf(SelfRank);
}

}  // namespace Velkar
