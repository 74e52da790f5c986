// The rows of the quest screen: a daily or weekly quest, and a campaign quest with its rewards.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/binding.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/graphics/label.h"
#include "records/events/quest_config.h"
#include "records/events/quest_save.h"
#include "widgets/controls/progress_bar.h"
#include "widgets/items/all_item_view.h"

namespace Velkar {

// One daily or weekly quest: its points, its sentence, its count and Claim, Incomplete or
// Complete. A row without an id is a campaign row and hands its chain type to its callbacks.
class QuestViewItem : public Engine::Component {
public:
    VELKAR_CLONE(QuestViewItem)

    // The claim states as the screen names them.
    static constexpr std::string_view kClaimable = "Claimable";
    static constexpr std::string_view kClaimed = "Claimed";
    static constexpr std::string_view kYet = "Yet";

    using ClaimCallback = std::function<void(const std::string&, const std::string&)>;
    using CampaignCallback = std::function<void(CampaignQuestType)>;

    void SetData(std::string id, const std::string& type, int point, std::string groupType,
                 int currentProgress, int total, ClaimCallback onClickClaimButton);
    void RefreshButtonClaim(std::string_view claimStatus);
    void SetProgress(int currentProgress, int total, bool claimed);
    void SetText(const std::string& questType, int require);
    glm::vec3 GetScoreTextPosition() const;
    bool IsCampaignQuest() const { return id.empty(); }
    const std::string& Id() const { return id; }
    const std::string& GroupType() const { return groupType; }

    // The sentence of a daily or weekly quest type with its requirement.
    static std::string QuestText(const std::string& questType, int require);

    CampaignQuestType campaignQuestType = CampaignQuestType::CompleteStage;
    CampaignCallback onClickClaimButtonCampaign;
    CampaignCallback onClickGoButtonCampaign;

protected:
    void OnAwake() override;

private:
    void OnClaimButtonClicked();

    VELKAR_BIND(Engine::Label, pointText);
    VELKAR_BIND(Engine::Label, descriptionText);
    VELKAR_BIND(ProgressBarUI, progressBar);
    VELKAR_BIND(Engine::Button, claimButton);
    VELKAR_BIND(Engine::Button, inCompleteButton);
    VELKAR_BIND(Engine::Node, completeButton);

    std::string id;
    std::string groupType;
    ClaimCallback onClickClaimButton;
};

// One unclaimed campaign quest: its sentence, its progress, its reward cells and Claim, Go or
// Incomplete. A tap on Claim marks nothing itself; a second tap before the list is rebuilt
// does nothing.
class BaseItemQuestView : public Engine::Component {
public:
    VELKAR_CLONE(BaseItemQuestView)

    using RowCallback = std::function<void(BaseItemQuestView&)>;

    void Init(Engine::Ref<UnitQuest> quest, RowCallback onClaim, RowCallback onGo);
    void SetProgress(int current, int total);
    const Engine::Ref<UnitQuest>& Data() const { return data; }
    bool IsCollect() const { return isCollect; }

    // The bar of a campaign quest: current and total by the quest's type.
    static std::pair<int, int> ProgressOf(const UnitQuest& quest);

protected:
    void OnAwake() override;

private:
    void OnClaimButtonClicked();
    void OnButtonGoClick();
    void OnButtonIncompletedClicked();

    VELKAR_BIND(Engine::Label, pointText);
    VELKAR_BIND(Engine::Label, descriptionText);
    VELKAR_BIND(ProgressBarUI, progressBar);
    VELKAR_BIND(Engine::Button, btnClaim);
    VELKAR_BIND(Engine::Button, btnGo);
    VELKAR_BIND(Engine::Node, btnComplete);
    VELKAR_BIND(Engine::Button, btnIncompleted);
    VELKAR_BIND(AllItemView, rewardItem);

    std::vector<std::shared_ptr<AllItemView>> listRewardItems;
    Engine::Ref<UnitQuest> data;
    bool isCollect = false;
    RowCallback onClickClaimButton;
    RowCallback onGoClick;
};

}  // namespace Velkar
