// The quest screen: daily and weekly quests with their point chests, and the campaign quests.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/object/signal.h"
#include "engine/scene/binding.h"
#include "engine/task/task.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/controls/scroll_view.h"
#include "engine/ui/controls/slider.h"
#include "engine/ui/controls/tabs.h"
#include "engine/ui/graphics/label.h"
#include "events/quests/quest_manager.h"
#include "records/events/quest_save.h"
#include "screens/manager/controller.h"
#include "widgets/controls/progress_bar.h"

namespace Velkar {

class BaseItemQuestView;
class QuestViewItem;

// The parts of one counted group's page, set in the layout.
class QuestViewConfig : public Engine::Component {
public:
    VELKAR_BIND(Engine::Node, lockQuest);
    VELKAR_BIND(Engine::Label, multipleText);
    VELKAR_BIND(Engine::Label, refreshText);
    VELKAR_BIND(Engine::Label, pointText);
    VELKAR_BIND(ProgressBarUI, progressBarReward);
    VELKAR_BIND(Engine::Button, rewardButtonPrefab);
    VELKAR_BIND(QuestViewItem, questItemPrefab);
    VELKAR_BIND(Engine::ScrollView, scrollItemsRect);
    VELKAR_BIND(Engine::Node, scoreParticleEnd);
    VELKAR_BIND(Engine::Node, scoreTrailFxPrefab);

    std::vector<std::shared_ptr<Engine::Button>> rewardButtonList;
};

// Daily and weekly claims are applied at once by the quest keeper and posted in one batch when
// the player leaves a tab or the screen; a campaign claim goes to the server at once and brings
// the next quest of its chain.
class QuestScene : public Controller {
public:
    static constexpr std::string_view kScene = "s_quest";
    // The battle-pass point item, granted by chests only while the pass runs.
    static constexpr std::string_view kBattlePassPoint = "CUR17";

    std::string SceneName() const override { return std::string(kScene); }
    void OnActive(std::shared_ptr<Data> data) override;
    void OnShown() override;
    void OnHidden() override;

    void RefreshView();
    void OnForceRefreshCampaignView() { RefreshView(); }
    void OnClaimReward(std::string groupType, int index);
    void OnClaimQuest(std::string id, std::string groupType);
    void OnClaimClick(BaseItemQuestView& view);
    void OnGoClick(BaseItemQuestView& view);
    void OnToggleDailyQuestChanged(bool isOn);
    void OnToggleWeeklyQuestChanged(bool isOn);
    void OnToggleCampaignQuestChanged(bool isOn);
    void OnGoToBattlePass();
    // The help popup that explains the three quest kinds.
    void OnClickQuestInfo();
    // Has no points to refresh: the counted groups redraw their own.
    void RefreshRewardPoint() {}

    // The running claim flows, for whoever waits on them (tests).
    Engine::Task<> CheckSyncData();
    bool IsProcess() const { return isProcess; }
    bool DailyChanged() const { return isDailyDataChanged; }
    bool WeeklyChanged() const { return isWeeklyDataChanged; }

    // "Claimed", "Yet" or "Claimable".
    static std::string_view ClaimStatusOf(const QuestItemModel& quest);

protected:
    void OnAwake() override;
    void OnObjectDestroyed() override;

private:
    void InitQuest(QuestViewConfig& config, const QuestModel& model, const std::string& groupType);
    void RefreshQuestView(QuestViewConfig& config, const QuestModel& model,
                          const std::string& groupType);
    void ShowChest(Engine::Button& chest, QuestManager::ClaimStatus status);
    void FixListQuestNewDay();
    void ClearAllQuestView();
    void InitCampaignQuestV2();
    void ShowBattlePass();
    void ShowPassDot();
    void FlyPoints(QuestViewConfig& config, const std::string& rowKey);
    void ShowEmptyStates();
    QuestViewConfig& ConfigOf(const std::string& groupType);
    Engine::Task<> Countdown();
    Engine::Task<> ClaimRewardAsync(std::string groupType, int index);
    Engine::Task<> ClaimQuestAsync(std::string id, std::string groupType);
    Engine::Task<> ClaimCampaignAsync(Engine::Ref<UnitQuest> quest);
    Engine::Task<> GoCampaignAsync(Engine::Ref<UnitQuest> quest);
    Engine::Task<> ShowRewards(Engine::OrderedMap<std::string, float> items);
    void OnTabChanged(int index);

    VELKAR_BIND(Engine::Button, btnClose);
    VELKAR_BIND(Engine::Button, btnInfo);
    VELKAR_BIND(Engine::Tabs, tabsQuest);
    VELKAR_BIND(Engine::Node, dailyPage);
    VELKAR_BIND(Engine::Node, weeklyPage);
    VELKAR_BIND(Engine::Node, campaignPage);
    VELKAR_BIND(QuestViewConfig, dailyQuestViewConfig);
    VELKAR_BIND(QuestViewConfig, weeklyQuestViewConfig);
    VELKAR_BIND(BaseItemQuestView, campaignQuestview);
    VELKAR_BIND(Engine::ScrollView, scrollCampaignItemsRect);
    VELKAR_BIND(Engine::Node, txtCampaignEmpty);
    VELKAR_BIND(Engine::Badge, redDotDailyTab);
    VELKAR_BIND(Engine::Badge, redDotWeeklyTab);
    VELKAR_BIND(Engine::Badge, redDotCampaignTab);
    VELKAR_BIND(Engine::Node, pbMainGameObject);
    VELKAR_BIND(Engine::Label, bpPropressText);
    VELKAR_BIND(Engine::Label, bpLevelText);
    VELKAR_BIND(Engine::Button, btnGotoBattlePass);

    Engine::OrderedMap<std::string, std::shared_ptr<QuestViewItem>> dicQuestViewItems;
    std::vector<std::shared_ptr<BaseItemQuestView>> campaignPool;
    bool isDailyDataChanged = false;
    bool isWeeklyDataChanged = false;
    bool isProcess = false;
    bool claimingQuest = false;
    bool built = false;
    double fxMoveTime = 1;
    // How far the flying points sway sideways, there and back twice, on their way up.
    float fxHorizontalMove = 40;
    Engine::Connection onReset;
    Engine::Connection onForceRefresh;
};

}  // namespace Velkar
