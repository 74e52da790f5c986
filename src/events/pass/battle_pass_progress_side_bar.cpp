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
    const float first = static_cast<float>(listScore.front());
    const float last = static_cast<float>(listScore.back());
    // A track without length (one milestone) is full once the points pass it.
    if (last == first) return current > first ? 1.0f : 0.0f;
    // The share of the way from the first threshold to the last, whatever lies between.
    const float fill = std::max((current - first) / (last - first), 0.0f);
    return std::min(fill, 1.0f);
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
