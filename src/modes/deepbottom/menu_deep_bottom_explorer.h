// The deep-bottom explorer's board "s_menuDeepBottomExplorer": the ladder of milestones with a
// chest each, the player's and friends' markers along it, the event's countdown, collect all,
// the exchange shop, the reward information and the shortcuts to more event currency.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/object/signal.h"
#include "engine/scene/binding.h"
#include "engine/task/task.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/graphics/label.h"
#include "records/core/record_types.h"
#include "screens/manager/controller.h"

namespace Velkar::Engine {
class CanvasGroup;
class ScrollView;
class UiImage;
}  // namespace Velkar::Engine

namespace Velkar {

class HeroTrialStageRewardInfo;
class MenuDeepBottomExplorer;
// The bubble over a chest with its rewards is the one the hero trial's chests use.
using MilestoneRewardInfoPopup = HeroTrialStageRewardInfo;
struct DeepBottomExplorerFriendMilestoneProgressResponseDto;
struct DeepBottomExplorerMilestoneResponseDto;

// One friend's place on the ladder: their avatar.
class FriendProgressView : public Engine::Component {
public:
    VELKAR_CLONE(FriendProgressView)
    virtual void Init(const DeepBottomExplorerFriendMilestoneProgressResponseDto& data);
    const std::string& AvatarId() const { return avatarId; }

private:
    VELKAR_BIND(Engine::UiImage, avatarImage);
    std::string avatarId;
};

// The player's own marker: the avatar and the points.
class UserProgressView : public FriendProgressView {
public:
    VELKAR_CLONE(UserProgressView)
    void Init(const DeepBottomExplorerFriendMilestoneProgressResponseDto& data) override;
    const std::string& PointsText() const { return pointText->Text(); }

private:
    VELKAR_BIND(Engine::Label, pointText);
};

// One milestone of the ladder: the stretch of track since the previous milestone, its chest and
// what it takes to unlock it.
class MilestoneView : public Engine::Component {
public:
    VELKAR_CLONE(MilestoneView)
    using Milestone = DeepBottomExplorerMilestoneResponseDto;

    void Init(Ref<Milestone> milestone, Ref<Milestone> previous, int points,
              MenuDeepBottomExplorer* owner);
    Engine::Task<> OnChestButtonClicked();
    // Attaches a marker with `points` along this row's track.
    void Attach(Engine::Node& marker, int points) const;

    const Ref<Milestone>& MilestoneData() const { return milestoneData; }
    float Fill() const;
    const std::string& ChestSprite() const { return chestSprite; }
    const std::string& AnimState() const { return animState; }
    bool UnlockShown() const;
    const std::string& UnlockText() const { return unlockText->Text(); }
    Engine::Node& MarkerContainer() const { return *progressViewContainer; }

    int chestSpriteIndex = 1;
    int bgSrpiteIndex = 1;

protected:
    void OnAwake() override;

private:
    VELKAR_BIND(Engine::Label, previousMilestoneText);
    VELKAR_BIND(Engine::Label, currentMilestoneText);
    VELKAR_BIND(Engine::Label, chestHint);
    VELKAR_BIND(Engine::UiImage, progressFill);
    VELKAR_BIND(Engine::UiImage, chestImage);
    VELKAR_BIND(Engine::Button, chestButton);
    VELKAR_BIND(Engine::Node, progressViewContainer);
    VELKAR_BIND(Engine::UiImage, bg);
    VELKAR_BIND(Engine::Node, unlockGroup);
    VELKAR_BIND(Engine::Label, unlockText);

    Ref<Milestone> milestoneData;
    Ref<Milestone> previousMilestoneData;
    MenuDeepBottomExplorer* menuDeepBottomExplorer = nullptr;
    std::string chestSprite;
    std::string animState;
};

class MenuDeepBottomExplorer : public Controller {
public:
    static constexpr std::string_view kScene = "s_menuDeepBottomExplorer";
    static constexpr double kFadeSeconds = 0.3;
    static constexpr double kScrollDelayMs = 300;
    static constexpr double kScrollSeconds = 1.0;
    // The ladder's top padding in its layout.
    static constexpr float kLadderTopPadding = 56;

    std::string SceneName() const override { return std::string(kScene); }
    void OnActive(std::shared_ptr<Data> data) override;
    void OnHidden() override;
    void OnKeyBack() override;

    void RefreshUI();
    // Once a second: the time left, and the board closes when the event is over.
    Engine::Task<> CRCountdown();
    Engine::Task<> ScrollToMilestone(int milestoneIndex);
    // The position of the first claimable milestone, -1 when none waits.
    static int HasCanClaimMilestone();
    // The vertical scroll position that centres row `index`.
    float GetScrollNormalizedPosAtMilestone(int index) const;
    Engine::Task<> OnGetAllButtonClicked();
    Engine::Task<> OnExchangeButtonClicked();
    void UpdateAutoScrollButtons();

    MilestoneRewardInfoPopup& RewardInfo() { return *milestoneRewardInfoPopup; }
    const std::vector<std::shared_ptr<MilestoneView>>& Rows() const { return milestoneViews; }
    const std::vector<std::shared_ptr<FriendProgressView>>& Friends() const {
        return activeFriendProgressViews;
    }
    UserProgressView& User() const { return *userProgressView; }
    bool CollectAllShown() const;
    bool AutoScrollUpShown() const;
    bool AutoScrollDownShown() const;
    bool IsAutoScrolling() const { return isAutoScrolling; }
    const std::string& TimerText() const { return timerText->Text(); }
    Engine::ScrollView& Scroll() const { return *milestoneScrollRect; }

protected:
    void OnAwake() override;
    void OnDisable() override;

private:
    Engine::Task<> Opening();
    void UpdateFriendsProgressView();
    void UpdateUserProgressView();
    std::shared_ptr<FriendProgressView> TakeMarker();

    VELKAR_BIND(Engine::Button, backButton);
    VELKAR_BIND(Engine::Button, exchangeButton);
    VELKAR_BIND(Engine::Button, rewardInfoButton);
    VELKAR_BIND(Engine::Button, getMoreButton);
    VELKAR_BIND(Engine::Button, collectAllButton);
    VELKAR_BIND(Engine::Label, timerText);
    VELKAR_BIND(Engine::ScrollView, milestoneScrollRect);
    VELKAR_BIND(Engine::Button, autoScrollUpButton);
    VELKAR_BIND(Engine::Button, autoScrollDownButton);
    VELKAR_BIND(MilestoneView, milestonePrefab);
    VELKAR_BIND(FriendProgressView, friendProgressViewPf);
    VELKAR_BIND(UserProgressView, userProgressView);
    VELKAR_BIND(MilestoneRewardInfoPopup, milestoneRewardInfoPopup);

    std::shared_ptr<Engine::CanvasGroup> scrollCanvasGroup;
    std::vector<std::shared_ptr<MilestoneView>> milestoneViews;
    std::vector<std::shared_ptr<FriendProgressView>> activeFriendProgressViews;
    std::vector<std::shared_ptr<FriendProgressView>> pooledFriendProgressViews;
    Engine::Connection claimed;
    Engine::Task<> countdown;
    bool isAutoScrolling = false;
};

}  // namespace Velkar
