// The collect-heroes event: one row per milestone of owned heroes with its bar, reward and claim,
// three shortcuts to where heroes are won, and the time left.
#pragma once

#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/scene/binding.h"
#include "engine/task/task.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/graphics/label.h"
#include "records/events/quest_config.h"
#include "screens/manager/controller.h"
#include "widgets/items/all_item_view.h"

namespace Velkar {

struct CollectHeroesData;

// One milestone: progress over the milestone, its bar, its reward cells and its claim button.
class CollectHeroesMilestoneItem : public Engine::Component {
public:
    VELKAR_CLONE(CollectHeroesMilestoneItem)

    Engine::Ref<CollectHeroesQuestConfig> config;
    std::function<void()> onClaim;

    void Init(Engine::Ref<CollectHeroesQuestConfig> row);
    void RefreshUI();
    void SetClaimButton();
    // The save's progress of this row has reached its milestone.
    bool CheckProgress() const;

    // What the row reads of the save; 0 and false for an id the save's maps lack.
    static float Progress(const CollectHeroesData* data, const std::string& id);
    static bool Claimed(const CollectHeroesData* data, const std::string& id);
    // "3/5", "2.5/10": both numbers in their shortest form.
    static std::string MilestoneText(float progress, float milestone);

protected:
    void OnAwake() override;

private:
    VELKAR_BIND(Engine::Button, claimBtn);
    VELKAR_BIND(Engine::Label, claimBtnText);
    VELKAR_BIND(Engine::Node, completedText);
    VELKAR_BIND(Engine::Label, milestoneText);
    VELKAR_BIND(AllItemView, reward);
    VELKAR_BIND(Engine::Node, fillBar);

    std::vector<std::shared_ptr<AllItemView>> rewardPool;
};

class CollectHeroesMainScene : public Controller {
public:
    static constexpr std::string_view kScene = "s_collectHeroesMain";

    std::string SceneName() const override { return std::string(kScene); }
    void OnActive(std::shared_ptr<Data> data) override;
    void OnTopView() override;

    // Reloads the event and redraws every row.
    Engine::Task<> RefreshUI();
    Engine::Task<> OnClaimButton(int index, Engine::Ref<CollectHeroesQuestConfig> row);
    void AnalyticCustomEvent();
    void OnTapAltar();
    void OnTapEventOffer();
    void OnTapTavern();
    // The summon hall over the event, with the battlefield hidden until it closes.
    Engine::Task<> OpenTavern();
    void OnEventEnd();

    const std::vector<std::shared_ptr<CollectHeroesMilestoneItem>>& Rows() const {
        return itemPool;
    }

protected:
    void OnAwake() override;

private:
    void DrawRows();

    VELKAR_BIND(Engine::Button, btnBack);
    VELKAR_BIND(Engine::Button, btnAltar);
    VELKAR_BIND(Engine::Button, btnEventOffer);
    VELKAR_BIND(Engine::Button, btnTavern);
    VELKAR_BIND(Engine::Label, txtEndIn);
    VELKAR_BIND(Engine::Node, img_end_in_bg);
    VELKAR_BIND(CollectHeroesMilestoneItem, item);
    VELKAR_BIND(Engine::Node, txtEmpty);

    std::vector<std::shared_ptr<CollectHeroesMilestoneItem>> itemPool;
    std::vector<Engine::Ref<CollectHeroesQuestConfig>> configs;
};

}  // namespace Velkar
