// The hero trial's quests "s_HeroTrialQuest": one row per quest with its progress over the
// stages won, its reward and its claim, unclaimed rows first.
#pragma once

#include <cstdint>
#include <functional>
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
#include "widgets/texts/end_countdown.h"

namespace Velkar {

class AllItemView;
class ProgressBarUI;
struct UserHeroTrialQuestResponse;

// One row of the list. It shares the quest record with the scene, so the claimed mark it sets is
// visible there, and it leaves the request itself to the callback given to Fill.
class HeroTrialQuestViewItem : public Engine::Component {
public:
    VELKAR_CLONE(HeroTrialQuestViewItem)
    static constexpr float kClaimedAlpha = 0.75F;

    void Fill(Ref<UserHeroTrialQuestResponse> quest,
              std::function<void(HeroTrialQuestViewItem&)> onClaim);
    void OnClaimButton();
    const Ref<UserHeroTrialQuestResponse>& Quest() const { return quest; }
    bool ClaimShown() const;
    bool CompletedShown() const;
    bool IncompleteShown() const;
    float Progress() const;

protected:
    void OnAwake() override;

private:
    VELKAR_BIND(Engine::Label, txtPoints);
    VELKAR_BIND(Engine::Label, txtDescription);
    VELKAR_BIND(ProgressBarUI, progressBar);
    VELKAR_BIND(Engine::Button, btnClaim);
    VELKAR_BIND(Engine::Node, completedMark);
    VELKAR_BIND(Engine::Button, btnIncomplete);
    VELKAR_BIND(AllItemView, rewardCell);

    Ref<UserHeroTrialQuestResponse> quest;
    // Replaced by each Fill. The scene's lambda holds a bare pointer to the scene, so it must not
    // run once the scene is gone.
    std::function<void(HeroTrialQuestViewItem&)> claimAction;
    // True from an accepted tap until the next Fill.
    bool isCollect = false;
};

class HeroTrialQuestScene : public Controller {
public:
    static constexpr std::string_view kScene = "s_HeroTrialQuest";

    class HeroTrialQuestSceneData : public Data {
    public:
        // Used for the rows only while the trial manager has no cached response. Null entries are
        // allowed and get no row.
        std::vector<Ref<UserHeroTrialQuestResponse>> heroTrialQuest;
        std::int64_t endTime = 0;
    };

    std::string SceneName() const override { return std::string(kScene); }
    void OnActive(std::shared_ptr<Data> data) override;
    void OnHidden() override;

    void FillRows();
    void OnClaimClick(HeroTrialQuestViewItem& row);
    Engine::Task<> Claim(Ref<UserHeroTrialQuestResponse> quest);
    Engine::Task<> CheckSyncData();
    // The rows shown, in their order on the screen.
    std::vector<HeroTrialQuestViewItem*> Rows() const;
    float WindowHeight() const;
    bool IsProcess() const { return isProcess; }

protected:
    void OnAwake() override;

private:
    void ShowEndTime();

    VELKAR_BIND(Engine::Button, btnBack);
    VELKAR_BIND(Engine::Label, endTimeText);
    VELKAR_BIND(Engine::Node, questPrefab);
    VELKAR_BIND(Engine::Node, emptyState);
    VELKAR_BIND(Engine::Node, questWindow);

    // Not null once OnActive has run, which puts an empty one in place if it has none.
    std::shared_ptr<HeroTrialQuestSceneData> data;
    // Entry i stands for quest i of the last FillRows, wherever its node sits on the screen. Its
    // size is the largest quest count met so far.
    std::vector<std::shared_ptr<HeroTrialQuestViewItem>> pool;
    // Both subscriptions are made in OnAwake, and only if the quest manager exists by then.
    Engine::Connection forcedRefresh;
    Engine::Connection questReset;
    // Set by Claim and cleared by FillRows; while it is set, OnClaimClick ignores taps on every
    // row.
    bool isProcess = false;
    EndCountdown countdown;
    // Set by the shared daily and weekly claim handlers when they changed those quests.
    bool needSyncDaily = false;
    bool needSyncWeekly = false;
};

}  // namespace Velkar
