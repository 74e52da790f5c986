// The thirty-day log-in: a reward per log-in day in groups of fifteen, each group followed by a
// bonus chest that must be claimed before the next group's days.
#pragma once

#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/scene/binding.h"
#include "engine/task/task.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/controls/scroll_view.h"
#include "engine/ui/graphics/label.h"
#include "engine/ui/graphics/ui_image.h"
#include "events/login/login_rules.h"
#include "screens/manager/controller.h"
#include "widgets/items/all_item_view.h"

namespace Velkar {

// Both config rows appear here only as reference parameters, so a forward declaration is enough. A
// source file that reads their fields must include the full definitions.
struct ThirtyDaysLoginConfig;
struct ThirtyDailyBanerConfig;

// One day cell of the popup. A new cell has day 0, the InComplete state and no callback, so
// DayClaim and State say nothing about a real day until a row has been given to it.
class ThirtyDaysLoginItem : public Engine::Component {
public:
    VELKAR_CLONE(ThirtyDaysLoginItem)

    void Init(const ThirtyDaysLoginConfig& row, TypeCompleteButton state,
              std::function<void(int)> onTap);
    void ResetItem();
    void OnTapButtonClaim();
    int DayClaim() const { return dayClaim; }
    TypeCompleteButton State() const { return state; }

    // The two names are non-static and public, so each cell carries its own pair and outside code
    // can replace them on a single cell.
    std::string bg_1 = "khung_reward_1";
    std::string bg_2 = "khung_reward_2";

protected:
    void OnAwake() override;

private:
    VELKAR_BIND(Engine::Button, btnClaim);
    VELKAR_BIND(Engine::Label, txtTitle);
    VELKAR_BIND(Engine::Label, txtDetail);
    VELKAR_BIND(AllItemView, itemCell);
    VELKAR_BIND(Engine::Node, disableObject);
    VELKAR_BIND(Engine::UiImage, imgGround);

    // Takes a plain int instead of the cell, so the cell does not depend on the popup's type. A
    // default-constructed function is empty, and calling it would throw std::bad_function_call.
    std::function<void(int)> onTapButton;
    int dayClaim = 0;
    // Init has a parameter of the same name, so inside Init the member must be written as
    // this->state.
    TypeCompleteButton state = TypeCompleteButton::InComplete;
};

// The chest that closes a group of days. It offers the same DayClaim and State readers as a day
// cell, but shares no base with it beyond the component, so a change to one does not reach the
// other.
class ThirtyDayFinalItem : public Engine::Component {
public:
    VELKAR_CLONE(ThirtyDayFinalItem)

    void Init(const ThirtyDailyBanerConfig& row, TypeCompleteButton state,
              std::function<void(int)> onTap);
    void ShowListitem();
    void HiddenListitem();
    void ResetItem();
    void OnTapButtonClaim();
    int DayClaim() const { return dayClaim; }
    TypeCompleteButton State() const { return state; }

protected:
    void OnAwake() override;

private:
    VELKAR_BIND(Engine::Button, btnClaim);
    VELKAR_BIND(Engine::Button, btnShowListItem);
    VELKAR_BIND(Engine::Button, btnHiddenItem);
    VELKAR_BIND(Engine::Node, viewListItem);
    VELKAR_BIND(AllItemView, rewardTemplate);
    VELKAR_BIND(Engine::Node, openChest);
    VELKAR_BIND(Engine::Node, closeChest);
    VELKAR_BIND(Engine::Label, txtChestDay);

    // Shared ownership keeps each view alive at least as long as it stays in this list.
    std::vector<std::shared_ptr<AllItemView>> listItemReview;
    std::function<void(int)> onTapButton;
    int dayClaim = 0;
    bool isStart = false;
    TypeCompleteButton state = TypeCompleteButton::InComplete;
};

class PopupThirtyDaysLogin : public Controller {
public:
    // Static, so code can name the scene without having a popup. SceneName builds its string from
    // this constant, which keeps the two equal.
    static constexpr std::string_view kScene = "s_Thirtyday_Login";

    std::string SceneName() const override { return std::string(kScene); }
    void OnActive(std::shared_ptr<Data> data) override;

    void RefreshThirtyDayLoginItem();
    // Both claims return a task and may hand control back before the claim has finished. Code that
    // depends on the outcome has to co_await them.
    Engine::Task<> OnClaimEventReward(int day);
    Engine::Task<> OnClaimEventFinalReward(int day);

    // Returns a reference to the popup's own vector, so it must not outlive the popup, and
    // iterators into it can become invalid when the list changes.
    const std::vector<std::shared_ptr<ThirtyDaysLoginItem>>& Days() const { return listItems; }
    const std::vector<std::shared_ptr<ThirtyDayFinalItem>>& Chests() const {
        return listFinalItems;
    }
    // Days shown at once; a multiple of fifteen.
    int amountReward = 30;

protected:
    void OnAwake() override;
    void Update() override;

private:
    VELKAR_BIND(Engine::Button, btnBack);
    VELKAR_BIND(Engine::ScrollView, scrollDays);
    VELKAR_BIND(Engine::Node, groupTemplate);
    VELKAR_BIND(Engine::Node, panelArrow);
    VELKAR_BIND(Engine::Node, titleNotifi);
    VELKAR_BIND(ThirtyDaysLoginItem, dayTemplate);
    VELKAR_BIND(ThirtyDayFinalItem, chestTemplate);
    VELKAR_BIND(Engine::Label, reset_text);
    VELKAR_BIND(Engine::Node, img_reset_banner);
    VELKAR_BIND(Engine::UiImage, img_banner);

    std::vector<std::shared_ptr<ThirtyDaysLoginItem>> listItems;
    // One chest follows each group of fifteen days, so the default amountReward of 30 corresponds
    // to 30 / 15 = 2 chests.
    std::vector<std::shared_ptr<ThirtyDayFinalItem>> listFinalItems;
    std::vector<std::shared_ptr<Engine::Node>> listRewards;
    int currListReward = 0;
    float offsetResetBackground = 30;
    bool claiming = false;
};

}  // namespace Velkar
