// The hero trial's overview: how many stage chests are taken, whether the treasure chest is, when
// the event ends, and the way into the stage board. The hero screen of the trial hero opens it by
// name.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/binding.h"
#include "engine/task/task.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/graphics/label.h"
#include "heroes/trial/hero_trial_popup.h"
#include "records/core/save_records.h"
#include "screens/manager/controller.h"
#include "widgets/controls/progress_bar.h"
#include "widgets/texts/end_countdown.h"

namespace Velkar {

struct UserHeroTrialChestRewardResponse;
struct UserHeroTrialStageResponse;
struct UserHeroTrialQuestResponse;
struct HeroTrialResponse;

class PopupHeroTrialBountifulScene : public Controller {
public:
    static constexpr std::string_view kScene = HeroTrialPopup::kScene;
    static constexpr std::string_view kBoardScene = "s_HeroTrialBountifulDetail";

    using LevelUpSceneData = HeroTrialPopupData;
    // The popup's own copy of the event; its parts are the cached records themselves.
    class PopupHeroTrialBountifulSceneData : public Data {
    public:
        std::vector<Item> allStagesReward;
        Engine::Ref<UserHeroTrialChestRewardResponse> treasureChest;
        std::vector<Engine::Ref<UserHeroTrialStageResponse>> stages;
        std::vector<Engine::Ref<UserHeroTrialQuestResponse>> quests;
        int totalStageWin = 0;
        std::int64_t endTime = 0;
        bool isShowStartButton = true;

        void CopyFrom(const HeroTrialResponse& response);
        bool HasEvent() const { return static_cast<bool>(treasureChest) || !stages.empty(); }
    };

    // Stage chests taken over all stages, and the treasure chest as 0 or 1 of 1.
    struct Progress {
        int claimedStages = 0;
        int stageCount = 0;
        int treasureClaimed = 0;
    };
    static Progress CountProgress(const PopupHeroTrialBountifulSceneData& data);

    std::string SceneName() const override { return std::string(kScene); }
    void OnActive(std::shared_ptr<Data> data) override;
    void OnTopView() override;

    void RefreshView();
    Engine::Task<> RequestData();
    void OnTapTreasureChest();
    void OnTapRewardChest();
    void onClickStart();
    const PopupHeroTrialBountifulSceneData& EventData() const { return *dataCopy; }

protected:
    void OnAwake() override;

private:
    void ShowReview(const std::vector<Item>& items);
    // Hides the popup while its event loads, without stopping its routines.
    void SetShown(bool shown);
    void ShowEndTime();
    void OnEventEnded();

    VELKAR_BIND(Engine::Button, closeButton);
    VELKAR_BIND(Engine::Button, diamondChestButton);
    VELKAR_BIND(Engine::Button, rewardChestButton);
    VELKAR_BIND(Engine::Button, startButton);
    VELKAR_BIND(Engine::Node, starRedDot);
    VELKAR_BIND(ProgressBarUI, diamondChestProgress);
    VELKAR_BIND(Engine::Label, diamondChestText);
    VELKAR_BIND(ProgressBarUI, rewardChestProgress);
    VELKAR_BIND(Engine::Label, rewardChestText);
    VELKAR_BIND(Engine::Label, endTimeText);

    std::shared_ptr<LevelUpSceneData> levelUpData;
    std::shared_ptr<PopupHeroTrialBountifulSceneData> dataCopy =
        std::make_shared<PopupHeroTrialBountifulSceneData>();
    EndCountdown countdown;
};

}  // namespace Velkar
