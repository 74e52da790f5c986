// The online-time rewards: a floating bubble per reward, taken, ready, counting down to the
// next one or showing the minutes it needs; a claim-all button takes every ready one.
#pragma once

#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/scene/binding.h"
#include "engine/task/task.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/graphics/label.h"
#include "engine/ui/graphics/ui_image.h"
#include "records/events/login_event_config.h"
#include "screens/manager/controller.h"
#include "widgets/items/all_item_view.h"
#include "widgets/prices/currency_widgets.h"

namespace Velkar {

// A bubble for one reward row: Init takes the row with two callbacks, and the view keeps the state
// it shows next to its own countdown and floating fields, so bubbles do not share a timer.
class OnlineRewardView : public Engine::Component {
public:
    VELKAR_CLONE(OnlineRewardView)

    enum State { kCounting = 0, kClaimable = 1, kClaimed = 2, kLocked = 3, kClear = 4 };

    // `placed` puts and sizes the bubble where its row says (the screen; the home's stays put).
    void Init(Engine::Ref<OnlineRewardConfig> config, std::function<void()> onClickItem,
              std::function<void()> endTimerEvent, bool placed = true);
    // Takes a plain int, so the compiler also lets through numbers that are not in State, whose
    // values run from 0 to 4.
    void SetItemState(int state);
    bool IsClaimable() const;
    bool IsClaimed() const;
    bool IsCountdownItem() const;
    static std::string GetBubbleFrame(BubbleFrameType bubbleFrame);
    void OnClickItem();
    int ShownState() const { return shownState; }

protected:
    void OnAwake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void StartCountdown();
    void StepCountdown();
    void StartFloating();

    VELKAR_BIND(AllItemView, reward);
    VELKAR_BIND(Engine::UiImage, bubbleImage);
    VELKAR_BIND(Engine::Button, bubbleButton);
    VELKAR_BIND(Engine::Node, claimedPanel);
    VELKAR_BIND(Engine::Node, infoPanel);
    VELKAR_BIND(Engine::Node, fxParticle);
    VELKAR_BIND(Engine::Label, requireText);
    VELKAR_BIND(Engine::Label, claimText);
    VELKAR_BIND(Engine::Label, countdownText);

    Engine::Ref<OnlineRewardConfig> config;
    // Both callbacks are empty until they are assigned, and calling an empty std::function throws
    // std::bad_function_call.
    std::function<void()> onClick;
    std::function<void()> onEndTimer;
    glm::vec2 originalBubbleImagePosition{0, 0};
    bool floating = false;
    bool counting = false;
    // Held in milliseconds while shownSecond counts seconds, so the two need converting before
    // they are compared.
    double countdownEndMs = 0;
    // Starts at -1, which no count of remaining seconds from 0 up can equal, so the first second
    // differs from it.
    std::int64_t shownSecond = -1;
    // A newly built view reports kClear (4) until another state is stored.
    int shownState = kClear;
};

class OnlineRewardScene : public Controller {
public:
    static constexpr std::string_view kScene = "s_onlineReward";
    static constexpr int kClaimAll = -1;
    static constexpr int kEventDays = 3;

    std::string SceneName() const override { return std::string(kScene); }
    void OnActive(std::shared_ptr<Data> data) override;
    void OnTopView() override;

    Engine::Task<> RefreshView();
    Engine::Task<> OnClaimReward(int id);
    // Static, so it can be asked without an open scene.
    static bool CanClaimAll();
    // Returns the scene's own list by reference; copy a shared_ptr out of it to keep a bubble
    // beyond a change of the list.
    const std::vector<std::shared_ptr<OnlineRewardView>>& Bubbles() const { return rewardViews; }

protected:
    void OnAwake() override;

private:
    VELKAR_BIND(Engine::Button, backBtn);
    VELKAR_BIND(Engine::Button, claimAllBtn);
    VELKAR_BIND(Engine::Node, claimedBtn);
    VELKAR_BIND(Engine::Label, endInText);
    VELKAR_BIND(OnlineRewardView, rewardView);
    VELKAR_BIND(ItemContainer, itemContainer);

    std::int64_t endTime = 0;
    std::vector<std::shared_ptr<OnlineRewardView>> rewardViews;
    std::vector<Engine::Ref<OnlineRewardConfig>> configs;
    bool claiming = false;
};

}  // namespace Velkar
