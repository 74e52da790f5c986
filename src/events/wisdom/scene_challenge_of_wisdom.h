// The challenge of wisdom's quest page: the event's pages of quests in the shared quest panel
// with the special chests of wisdom points, the way to the pass track and the time left.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/scene/binding.h"
#include "engine/task/task.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/graphics/label.h"
#include "engine/ui/graphics/ui_image.h"
#include "events/quests/panel/quest_panel.h"
#include "screens/manager/controller.h"
#include "widgets/prices/currency_widgets.h"

namespace Velkar {

struct ChallengeWisdomData;

class SceneChallengeOfWisdom : public Controller, public IQuestPanelDelegate {
public:
    static constexpr std::string_view kScene = "s_godOfWisdom";
    static constexpr std::string_view kBanner = "banner_godofwisdom_inside";
    static constexpr std::string_view kCountdownColour = "#00FAFF";

    std::string SceneName() const override { return std::string(kScene); }
    void OnActive(std::shared_ptr<Data> data) override;

    Engine::Task<std::optional<BaseResponse>> OnClaim(std::string questId) override;
    Engine::Task<std::optional<BaseResponse>> OnClaimChest(int index) override;
    QuestPanelData GetData() override;
    std::string GetGroup() override;

    // The panel's data for the event: the wisdom points held, a chest per special milestone, a
    // page per event page (open once its time has passed) and each page's quests.
    static QuestPanelData BuildData(const ChallengeWisdomData& data, int wisdomPoints);
    QuestPanel& Panel() { return *questPanel; }

protected:
    void OnAwake() override;

private:
    void OpenPassTrack();

    VELKAR_BIND(ItemContainer, headerItem);
    VELKAR_BIND(QuestPanel, questPanel);
    VELKAR_BIND(Engine::Button, backButton);
    VELKAR_BIND(Engine::UiImage, training_banner);
    VELKAR_BIND(Engine::Button, milestoneWisdomButton);
    VELKAR_BIND(Engine::Label, endTimeText);
    VELKAR_BIND(Engine::Node, txtEmpty);
};

}  // namespace Velkar
