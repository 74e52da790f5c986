// The vertical progress bar beside a pass's reward rows: a fill from the first to the last
// milestone marker and one marker per score, lit once the player's points reach it.
#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "engine/scene/binding.h"
#include "engine/scene/component.h"
#include "engine/ui/graphics/label.h"

namespace Velkar {

// One marker: the score as text, a reached and an unreached look, and an optional highlight
// that stays on while its milestone is unclaimed.
class BattlePassSideBarItemView : public Engine::Component {
public:
    VELKAR_CLONE(BattlePassSideBarItemView)
    void Init(int data, int currentScore, const std::vector<int>* listClaim, int id);

private:
    VELKAR_BIND(Engine::Label, txtScore);
    VELKAR_BIND(Engine::Node, objActive);
    VELKAR_BIND(Engine::Node, objInactive);
};

class BattlePassProgressSideBar : public Engine::Component {
public:
    VELKAR_CLONE(BattlePassProgressSideBar)

    struct BattlePassProgressSidebarData {
        int CurrentScore = 0;
        // The milestone scores in display order; never empty.
        std::vector<int> ListScore;
        // Claimed milestone ids, and the id of each score by position; both optional.
        std::optional<std::vector<int>> ListMilestoneIsClaim;
        std::optional<std::vector<int>> ListId;
        BattlePassProgressSidebarData() = default;
        BattlePassProgressSidebarData(int currentScore, std::vector<int> listScore,
                                      std::optional<std::vector<int>> listMilestoneIsClaim = {},
                                      std::optional<std::vector<int>> listId = {})
            : CurrentScore(currentScore),
              ListScore(std::move(listScore)),
              ListMilestoneIsClaim(std::move(listMilestoneIsClaim)),
              ListId(std::move(listId)) {}
    };

    // How far the fill reaches, 0 to 1, from the first marker to the last: the markers stand
    // evenly apart, so each step between two of them fills by the points between their scores.
    static float Fill(int currentScore, const std::vector<int>& listScore);

    void OnInit(const BattlePassProgressSidebarData& data);
    float ShownFill() const { return shownFill; }
    const std::vector<std::shared_ptr<BattlePassSideBarItemView>>& Markers() const { return pools; }

protected:
    void OnAwake() override;

private:
    VELKAR_BIND(BattlePassSideBarItemView, progressPrefab);
    VELKAR_BIND(Engine::Node, fillRect);

    std::vector<std::shared_ptr<BattlePassSideBarItemView>> pools;
    float shownFill = 0;
};

}  // namespace Velkar
