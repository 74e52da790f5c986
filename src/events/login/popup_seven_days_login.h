// The seven-day log-in: one configured reward per log-in day, claimed in order, the next day
// once the player has logged in for it.
#pragma once

#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/scene/binding.h"
#include "engine/task/task.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/graphics/label.h"
#include "events/login/login_rules.h"
#include "screens/manager/controller.h"

namespace Velkar {

class ListConsumableItems;
struct SevenDaysLoginConfig;

// One day's row. The popup passes in its state and tap handler; the row decides nothing about
// claiming itself.
class SevenDaysLoginItem : public Engine::Component {
public:
    VELKAR_CLONE(SevenDaysLoginItem)

    void Init(const SevenDaysLoginConfig& row, TypeCompleteButton state,
              std::function<void()> onTap);
    // Call before each further Init, otherwise the reward cells of the last one stay visible
    // beside the new ones.
    void ResetItem();
    void OnTapButtonClaim();
    TypeCompleteButton State() const { return state; }

protected:
    void OnAwake() override;

private:
    VELKAR_BIND(Engine::Button, btnClaim);
    VELKAR_BIND(Engine::Button, btnInprogress);
    VELKAR_BIND(Engine::Button, btnCompleted);
    VELKAR_BIND(Engine::Label, txtTitle);
    VELKAR_BIND(ListConsumableItems, listConsumableItems);

    // Replaced by each Init; it may be empty, and a tap then only plays its sound.
    std::function<void()> onTapButton;
    TypeCompleteButton state = TypeCompleteButton::InComplete;
};

// Holds the rows and the one claim that may run at a time; the counts themselves stay in the save.
class PopupSevenDaysLogin : public Controller {
public:
    static constexpr std::string_view kScene = "s_sevenDaysLogin";

    std::string SceneName() const override { return std::string(kScene); }
    void OnActive(std::shared_ptr<Data> data) override;

    // Redraws from the save without clearing the rows first, so callers reset them beforehand.
    void RefreshSevenDayLoginItem();
    Engine::Task<> OnClaimEventReward();
    void OnTapBtnClose();
    const std::vector<std::shared_ptr<SevenDaysLoginItem>>& Rows() const { return listItems; }

protected:
    void OnAwake() override;

private:
    VELKAR_BIND(Engine::Button, btnBack);
    VELKAR_BIND(SevenDaysLoginItem, rowTemplate);
    VELKAR_BIND(Engine::Label, reset_text);
    VELKAR_BIND(Engine::Node, img_reset_banner);

    // Position i shows entry i of the configured table, which is also the index SevenDayState
    // expects.
    std::vector<std::shared_ptr<SevenDaysLoginItem>> listItems;
    // True from the start of a claim until its reward popup is done.
    bool claiming = false;
};

}  // namespace Velkar
