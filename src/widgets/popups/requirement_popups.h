// Two list popups: a checklist of requirements, each met or not ("s_popupRequirement"), and the
// rewards one can get, each with its name ("s_popupAvailableReward").
#pragma once

#include <memory>
#include <string>
#include <vector>

#include <glm/vec4.hpp>

#include "engine/json/record.h"
#include "engine/scene/binding.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/graphics/label.h"
#include "engine/values/ordered_map.h"
#include "screens/manager/controller.h"
#include "widgets/items/all_item_view.h"

namespace Velkar {

// Declares two popups that list entries, with the data each is opened with and the view used for
// one entry. A caller fills the popup's data class and passes it when opening the scene; OnActive
// then builds the views from the bound template. The popups keep their views between activations
// and expose them read-only.
struct Item;

// One line of the checklist.
class RequirementView : public Engine::Component {
public:
    VELKAR_CLONE(RequirementView)
    static constexpr glm::vec4 kMetColour{0.45f, 0.95f, 0.45f, 1};
    static constexpr glm::vec4 kUnmetColour{0.5f, 0.5f, 0.5f, 1};
    void SetDataView(const std::string& text, bool met);
    // Reads the checkmark back, so it reflects the latest SetDataView.
    bool Met() const;

private:
    VELKAR_BIND(Engine::Label, requireText);
    // Its active state doubles as the stored result of the line.
    VELKAR_BIND(Engine::Node, checkmarkObject);
};

class PopupRequirement : public Controller {
public:
    static constexpr std::string_view kScene = "s_popupRequirement";
    class PopupRequirementData : public Data {
    public:
        // Shown as it is, so the caller must pass finished text, not a text key.
        std::string title;
        // Requirement text (shown as it is) to whether it is met, in this order.
        Engine::OrderedMap<std::string, bool> requirementDict;
    };
    std::string SceneName() const override { return std::string(kScene); }
    void OnActive(std::shared_ptr<Data> data) override;
    const std::vector<std::shared_ptr<RequirementView>>& Views() const { return views; }

protected:
    void OnAwake() override;

private:
    VELKAR_BIND(Engine::Label, txtTitle);
    // The pattern for the lines; it is hidden at wake-up, and its parent node receives the views.
    VELKAR_BIND(RequirementView, requirementTemplate);
    VELKAR_BIND(Engine::Node, emptyText);
    VELKAR_BIND(Engine::Button, btnOk);
    // Handed to UpdateContainer on each activation, so it must outlive a single opening.
    std::vector<std::shared_ptr<RequirementView>> views;
};

// Wraps one reward for its view; the item must be set before the model reaches SetViewItem.
struct AvailableRewardModel {
    Engine::Ref<Item> item;
};

// One reward with its name.
class AvailableRewardView : public Engine::Component {
public:
    VELKAR_CLONE(AvailableRewardView)
    void SetViewItem(const AvailableRewardModel& model);
    // Returns a reference into the view, so its contents change with the next SetViewItem.
    const AvailableRewardModel& Model() const { return model; }

private:
    VELKAR_BIND(AllItemView, reward);
    VELKAR_BIND(Engine::Label, itemName);
    AvailableRewardModel model;
};

class PopupAvailableReward : public Controller {
public:
    static constexpr std::string_view kScene = "s_popupAvailableReward";
    class PopupAvailableRewardData : public Data {
    public:
        // Null entries are skipped and the order is kept; an item listed twice gets two lines.
        std::vector<Engine::Ref<Item>> listRewards;
    };
    std::string SceneName() const override { return std::string(kScene); }
    void OnActive(std::shared_ptr<Data> data) override;
    const std::vector<std::shared_ptr<AvailableRewardView>>& Views() const { return views; }

protected:
    void OnAwake() override;

private:
    VELKAR_BIND(AvailableRewardView, rewardTemplate);
    // Shown when no usable reward is left after the null entries are dropped.
    VELKAR_BIND(Engine::Node, emptyText);
    VELKAR_BIND(Engine::Button, btnOk);
    std::vector<std::shared_ptr<AvailableRewardView>> views;
};

}  // namespace Velkar
