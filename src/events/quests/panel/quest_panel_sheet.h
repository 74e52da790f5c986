// The sheet screen that shows the quest panel with five sample days of the challenge-of-wisdom
// group, two of them locked, and its points chests. Its claims answer at once with the quest's
// rewards, as a host's server would, so the panel's whole flow can be looked at and played.
#pragma once

#include <string_view>

#include "engine/scene/binding.h"
#include "engine/ui/controls/button.h"
#include "events/quests/panel/quest_panel.h"
#include "screens/manager/controller.h"

namespace Velkar {

class QuestPanelSheet : public Controller, public IQuestPanelDelegate {
public:
    static constexpr std::string_view kScene = "s_questPanelSheet";
    static constexpr std::string_view kGroup = "ChallengeWisdom";
    static constexpr std::string_view kPoints = "CWP";

    std::string SceneName() const override { return std::string(kScene); }
    void OnActive(std::shared_ptr<Data> data) override;

    Engine::Task<std::optional<BaseResponse>> OnClaim(std::string questId) override;
    Engine::Task<std::optional<BaseResponse>> OnClaimChest(int index) override;
    QuestPanelData GetData() override;
    std::string GetGroup() override { return std::string(kGroup); }

    QuestPanel& Panel() { return *questPanel; }
    // Claims answer nothing from now on, as a refused claim would.
    bool refuseClaims = false;

    // The sample quests, put into the pushed quest table.
    static void HoldSampleQuests();

protected:
    void OnAwake() override;

private:
    VELKAR_BIND(Engine::Button, btnBack);
    VELKAR_BIND(QuestPanel, questPanel);

    int points = 120;
    std::vector<bool> chestsClaimed = std::vector<bool>(4, false);
};

}  // namespace Velkar
