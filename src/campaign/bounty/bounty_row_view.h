// One quest row of the bounty board: grade, sentence, reward, and the dispatch button, the
// running bar or the claim button.
#pragma once

#include <cstdint>
#include <functional>

#include "engine/scene/binding.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/controls/slider.h"
#include "engine/ui/graphics/label.h"
#include "engine/ui/graphics/panel.h"

namespace Velkar {

struct BountyConfig;
struct BountyQuest;

class BountyRowView : public Engine::Component {
public:
    VELKAR_CLONE(BountyRowView)

    enum class State { NotSent, Running, Finished };

    void SetData(const BountyQuest& quest, const BountyConfig& row);
    // Redraws the state from the saved quest at `nowMs`; returns the state shown.
    State UpdateState(const BountyQuest& quest, const BountyConfig& row, std::int64_t nowMs);

    int questId = 0;
    std::function<void(int questId, int grade)> onAction;
    Engine::Button& Action() const { return *btnAction; }

protected:
    void OnAwake() override;

private:
    VELKAR_BIND(Engine::Panel, rowBackground);
    VELKAR_BIND(Engine::Node, starRow);
    VELKAR_BIND(Engine::Label, txtDesc);
    VELKAR_BIND(Engine::Node, rewardCell);
    VELKAR_BIND(Engine::Node, progressGroup);
    VELKAR_BIND(Engine::Bar, progressBar);
    VELKAR_BIND(Engine::Label, txtTimeLeft);
    VELKAR_BIND(Engine::Button, btnAction);
    VELKAR_BIND(Engine::Label, txtDuration);

    int grade = 1;
};

// Shows the first stars of a star row (its children) for a quest grade.
void ShowStar(int grade, Engine::Node& parentStar);
// The row ground of a grade: one per grade, the last for grades past the list.
Engine::PanelStyle GradeBackground(int gradeIndex, Engine::PanelStyle base);

}  // namespace Velkar
