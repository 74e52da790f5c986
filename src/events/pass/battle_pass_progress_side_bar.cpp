#include "events/pass/battle_pass_progress_side_bar.h"

#include <algorithm>

#include "engine/scene/node.h"
#include "services/events/event_helper.h"
#include "widgets/lists/container_utilities.h"

namespace Velkar {

void BattlePassSideBarItemView::Init(int data, int currentScore, const std::vector<int>* listClaim,
                                     int id) {
    // The highlight is optional; without a claimed list there is nothing to highlight.
    if (auto highlight = GetNode()->FindDeep("particleHighlight")) {
        const bool claimed =
            listClaim && std::find(listClaim->begin(), listClaim->end(), id) != listClaim->end();
        highlight->SetActive(listClaim && !claimed);
    }
    txtScore->SetText(std::to_string(data));
    objActive->SetActive(currentScore >= data);
    objInactive->SetActive(currentScore < data);
}

float BattlePassProgressSideBar::Fill(int currentScore, const std::vector<int>& listScore) {
    if (listScore.empty()) return 0;
    const float current = static_cast<float>(currentScore);
    // A track without length (one milestone) is full once the points pass it.
    if (listScore.size() == 1) return current > static_cast<float>(listScore.front()) ? 1.0f : 0.0f;
    // The markers stand evenly along the track whatever their scores, so the fill runs through
    // them: each step between two markers takes an equal share of the track and fills by the
    // points between its two scores. A marker the points reach is then always under the fill; by
    // the score alone, 140 points of 50, 120, 200, ... 700 would stop short of the lit 120.
    float steps = 0;
    for (std::size_t k = 0; k + 1 < listScore.size(); ++k) {
        const float from = static_cast<float>(listScore[k]);
        const float to = static_cast<float>(listScore[k + 1]);
        const float share =
            to == from ? (current >= to ? 1.0f : 0.0f) : (current - from) / (to - from);
        // A share that is not a number counts as nothing.
        steps += share > 0 ? std::min(share, 1.0f) : 0.0f;
    }
    return steps / static_cast<float>(listScore.size() - 1);
}

void BattlePassProgressSideBar::OnAwake() {
    progressPrefab->GetNode()->SetActive(false);
}

void BattlePassProgressSideBar::OnInit(const BattlePassProgressSidebarData& data) {
    shownFill = Fill(data.CurrentScore, data.ListScore);
    EventHelper::SetProgressBar(shownFill, *fillRect, false);
    const bool withClaims = data.ListId && data.ListMilestoneIsClaim;
    std::vector<int> positions(data.ListScore.size());
    for (std::size_t i = 0; i < positions.size(); ++i) positions[i] = static_cast<int>(i);
    ContainerUtilities::UpdateContainer<BattlePassSideBarItemView, int>(
        pools, progressPrefab.Ptr(), *progressPrefab->GetNode()->Parent(), positions,
        [&data, withClaims](BattlePassSideBarItemView& marker, const int& k) {
            const int score = data.ListScore[static_cast<std::size_t>(k)];
            if (withClaims && static_cast<std::size_t>(k) < data.ListId->size()) {
                marker.Init(score, data.CurrentScore, &*data.ListMilestoneIsClaim,
                            (*data.ListId)[static_cast<std::size_t>(k)]);
            } else {
                marker.Init(score, data.CurrentScore, nullptr, 0);
            }
        });
}

}  // namespace Velkar
