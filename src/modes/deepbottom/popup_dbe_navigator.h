// The deep-bottom explorer's smaller popups: "get more" with its two shortcuts to more event
// currency (the daily quest chests and the event's deals in the shop), the reward information
// and the story.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/scene/binding.h"
#include "engine/task/task.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/graphics/label.h"
#include "screens/manager/controller.h"

namespace Velkar {

class PopupDBENavigator : public Controller {
public:
    static constexpr std::string_view kScene = "s_popupDBENavigator";

    class PopupData : public Data {
    public:
        // The event screen that opened the popup; the shortcuts close it.
        std::string showingView;
    };

    std::string SceneName() const override { return std::string(kScene); }
    void OnActive(std::shared_ptr<Data> data) override;
    void OnKeyBack() override;

    Engine::Task<> CRCountdown();
    Engine::Task<> OnDailyQuestChestButtonClicked();
    Engine::Task<> OnEventDealsButtonClicked();
    const std::string& QuestTimerText() const { return dailyQuestChestTimerText->Text(); }

protected:
    void OnAwake() override;
    void OnDisable() override;

private:
    VELKAR_BIND(Engine::Button, dailyQuestChestButton);
    VELKAR_BIND(Engine::Label, dailyQuestChestTimerText);
    VELKAR_BIND(Engine::Button, eventDealsButton);
    VELKAR_BIND(Engine::Label, eventDealsTimerText);

    std::string showingView;
    Engine::Task<> countdown;
};

// A popup of laid-out content only: opening plays its sound, closing its two.
class PopupDBEStatic : public Controller {
public:
    void OnActive(std::shared_ptr<Data> data) override;
    void OnKeyBack() override;

protected:
    void OnAwake() override;

private:
    VELKAR_BIND(Engine::Button, confirmButton);
};

class PopupDBERewardInfo : public PopupDBEStatic {
public:
    static constexpr std::string_view kScene = "s_popupDBERewardInfo";
    std::string SceneName() const override { return std::string(kScene); }
};

class PopupDBEStory : public PopupDBEStatic {
public:
    static constexpr std::string_view kScene = "s_popupDBEStory";
    std::string SceneName() const override { return std::string(kScene); }
};

}  // namespace Velkar
