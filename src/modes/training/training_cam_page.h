// A training-camp day page: the points bar with its five milestone chests, and the day's quests
// (or, while the day is locked, the strip of what its quests will give).
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/binding.h"
#include "engine/task/task.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/graphics/label.h"
#include "modes/common/chest_animation.h"
#include "modes/training/training_camp_rules.h"
#include "records/core/record_types.h"

namespace Velkar::Engine {
class ScrollView;
class UiImage;
}  // namespace Velkar::Engine

namespace Velkar {

class CampainQuestView;
class LockPageReward;
class ProgressBarUI;
class TrainingCamPage;
struct ChestRewardConfig;
struct DayTraining;
struct QuestUnitModel;
struct TrainingCampData;
// An enum class without a stated base is an int, so this declaration is enough to hold
// typeQuestPage by value below.
enum class TypeQuestPage;

// One milestone chest on the bar.
class RewardChestItem : public Engine::Component {
public:
    VELKAR_CLONE(RewardChestItem)
    using ClaimStatus = TrainingCampRules::ChestStatus;
    static constexpr std::string_view rewardAnimClosedHash = ChestAnimation::kClosed;
    static constexpr std::string_view rewardAnimReadyHash = ChestAnimation::kReady;
    static constexpr std::string_view rewardAnimOpenedHash = ChestAnimation::kOpened;

    void Init(Ref<TrainingCampData> data, Ref<DayTraining> dayTraining, bool isClaim, int index,
              int maxRequirePoint, float fullRewardProgress,
              std::function<void(RewardChestItem&)> onClaimChestClick,
              const Table<ChestRewardConfig>& rewardConfig);
    // Uses the points of the record stored by Init. isClaim does not make up for missing points:
    // they are compared first.
    ClaimStatus GetClaimRewardStatus(bool isClaim, int pointRequire) const;
    // Call after Init, which picks the node and the animation state.
    void RunAnim();
    void OnChestClick();

    int Index() const { return index; }
    ClaimStatus Status() const { return claimRewardStatus; }
    const std::string& AnimState() const { return animHash; }
    bool Special() const;

protected:
    void OnAwake() override;

private:
    VELKAR_BIND(Engine::Button, chestButton);
    VELKAR_BIND(Engine::Node, nomalReward);
    VELKAR_BIND(Engine::Node, specialReward);
    VELKAR_BIND(Engine::Label, pointLabel);
    VELKAR_BIND(Engine::Node, chestBadge);

    // Receives the chest itself, so one kind of handler can serve the whole pool by asking for
    // Index().
    std::function<void(RewardChestItem&)> onClaimChestClick;
    // The look Init chose, normal or special; null before that.
    std::shared_ptr<Engine::Node> animReward;
    Ref<DayTraining> dayTraining;
    Ref<TrainingCampData> userGroupQuestData;
    // Chosen by Init together with the status, and kept so that RunAnim can play it once the chest
    // is active.
    std::string animHash;
    // Counted from zero, and used for both the chest table and the camp's claimed flags; 4 is the
    // special chest.
    int index = 0;
    // A snapshot from the last Init. It does not follow later changes to the points until the
    // chest is set up again.
    ClaimStatus claimRewardStatus = ClaimStatus::NotClaimable;
};

// Init has to come before the drawing and claiming calls, because they dereference the day and the
// camp it stores. The callbacks given to chests and rows capture this page, so they must not be
// called after it is gone.
class TrainingCamPage : public Engine::Component {
public:
    VELKAR_CLONE(TrainingCamPage)

    void Init(Ref<DayTraining> dayTraining, Ref<TrainingCampData> data,
              const Table<ChestRewardConfig>& rewardConfig, TypeQuestPage typeQuestPage,
              std::function<void()> RefreshRedot);
    void InitSlider(const DayTraining& dayTraining);
    void InitListQuest(const DayTraining& dayTraining, const std::vector<QuestStatus>& order);
    void RefreshPage(const std::vector<QuestStatus>& order);
    void AlignScrollViewFocus();

    // Both claims wait for the server and, when there are rewards, for the popup, so the page's
    // fields can change between their steps.
    Engine::Task<> OnClaimClick(Ref<QuestUnitModel> quest);
    Engine::Task<> OnClaimChestClick(int index);
    void OnGoClick(CampainQuestView& row);
    void OnButtonInprogressClick(CampainQuestView& row);
    void OnSuccess();
    void OnGuildHunt();
    void GoToGuildDonate();
    void LevelUpGuildSkill();
    void GoToGuildStore();
    void GoToGuildBossTeam();
    void AnalyticEvent(const QuestUnitModel& quest);

    // Set after a successful quest claim; RefreshPage then moves the scroll as well.
    bool isJustClaimQuestReward = false;
    const std::vector<std::shared_ptr<RewardChestItem>>& Chests() const {
        return listPoolChestItems;
    }
    // The quest rows shown, in their order.
    std::vector<CampainQuestView*> Rows() const;
    bool Locked() const;
    const std::string& PointText() const { return pointText->Text(); }
    float BarFill() const;

protected:
    void OnAwake() override;

private:
    // Leaves the camp and the events hub for a feature that opened.
    static std::function<void()> Leave(TrainingCamPage* page);
    // Takes a plain int because GuildFeature is nested in a class and cannot be declared ahead in
    // this header.
    void TapGuildBuilding(int building);

    VELKAR_BIND(Engine::Label, pointText);
    VELKAR_BIND(ProgressBarUI, progressBarReward);
    VELKAR_BIND(RewardChestItem, rewardchestItemsPrefabs);
    VELKAR_BIND(LockPageReward, lockPageReward);
    VELKAR_BIND(Engine::ScrollView, scroll);
    VELKAR_BIND(CampainQuestView, itemPrefabsQuest);
    VELKAR_BIND(Engine::Node, img_bg_panel);

    // OnClaimChestClick looks a chest up here by its Index(), so the order of the pool must match
    // the chest table.
    std::vector<std::shared_ptr<RewardChestItem>> listPoolChestItems;
    std::vector<std::shared_ptr<CampainQuestView>> poolItemQuest;
    Ref<TrainingCampData> userGroupQuestData;
    Ref<DayTraining> dayTraining;
    // May be empty, so the claim routines test it before calling.
    std::function<void()> RefreshRedot;
    TypeQuestPage typeQuestPage{};
    // The last row sets the full length of the bar, the others their chest's share of it.
    Table<ChestRewardConfig> rewardConfig;
};

}  // namespace Velkar
