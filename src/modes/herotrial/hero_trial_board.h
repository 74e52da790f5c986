// The hero trial's stage board "s_HeroTrialBountifulDetail": one card per stage with its chest
// and its challenge, claim or passed button, the treasure chest at the end, a reward bubble,
// the quest button and the way back to the overview.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/animation/tween/tween.h"
#include "engine/scene/binding.h"
#include "engine/task/task.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/controls/slider.h"
#include "engine/ui/graphics/label.h"
#include "records/core/items.h"
#include "records/core/record_types.h"
#include "screens/manager/controller.h"
#include "widgets/texts/end_countdown.h"

namespace Velkar::Engine {
class UiImage;
class ScrollView;
class CanvasGroup;
}  // namespace Velkar::Engine

namespace Velkar {

// Declared but not defined here, because this header holds them only through pointers, references
// and handles. A source file that reaches into a reward, quest or stage record has to include the
// record's own header.
class AllItemView;
class HeroTrialBountifulDetailScene;
struct UserHeroTrialChestRewardResponse;
struct UserHeroTrialQuestResponse;
struct UserHeroTrialStageResponse;

// The reward bubble: rewards over a chest for a few seconds, then fading away.
class HeroTrialStageRewardInfo : public Engine::Component {
public:
    VELKAR_CLONE(HeroTrialStageRewardInfo)
    static constexpr float kAbove = 160;

    void Show(const std::vector<Item>& rewards, bool isClaimed, glm::vec3 position);
    void Hide(bool imediately);
    // Reads the text back from the label, which is its only store, so the binding has to be filled
    // before the call.
    const std::string& Text() const { return txtInfo->Text(); }
    int ShownCells() const;

protected:
    void OnAwake() override;
    void OnDisable() override;

private:
    VELKAR_BIND(Engine::Label, txtInfo);
    VELKAR_BIND(Engine::Node, itemCell);
    std::shared_ptr<Engine::CanvasGroup> group;
    std::vector<std::shared_ptr<AllItemView>> cells;
    // Kept as a member so that it outlives the call that starts it, and a later Show, Hide or
    // disable can still reach it.
    Engine::Sequence sequence;
};

// One stage of the board.
class HeroTrialStage : public Engine::Component {
public:
    VELKAR_CLONE(HeroTrialStage)

    void Init(Ref<UserHeroTrialStageResponse> userHeroTrialStage,
              HeroTrialBountifulDetailScene* heroTrialBountifulDetailScene);
    void UpdateChest();
    void UpdateChestAnim();
    void resetButton();
    // A task, unlike the two plain click handlers after it. State read before a co_await has to be
    // checked again once the task resumes.
    Engine::Task<> OnChestButtonClicked();
    void onClickChallengeButton();
    void onClickVictoriousButton();

    // Hands out the handle itself, not a copy of the record. Copy the Ref to keep the record
    // beyond the life of this card.
    const Ref<UserHeroTrialStageResponse>& UserHeroTrialStageResponse() const {
        return UserHeroTrialStage;
    }
    int StageId() const { return stageId; }
    bool ChallengeShown() const;
    bool ClaimShown() const;
    bool PassedShown() const;
    const std::string& ChestSprite() const { return chestSprite; }
    const std::string& AnimState() const { return animState; }

    int chestSpriteIndex = 1;
    int bgSrpiteIndex = 1;

protected:
    void OnAwake() override;

private:
    VELKAR_BIND(Engine::UiImage, chestImage);
    VELKAR_BIND(Engine::Button, chestButton);
    VELKAR_BIND(Engine::UiImage, bgImage);
    VELKAR_BIND(Engine::Label, stageText);
    VELKAR_BIND(Engine::Label, stageHint);
    VELKAR_BIND(Engine::Button, challengeButton);
    VELKAR_BIND(Engine::Button, claimButton);
    VELKAR_BIND(Engine::Button, victoriousButton);

    // Held weakly: a claim's answer may arrive after the board has closed.
    std::weak_ptr<HeroTrialBountifulDetailScene> board;
    // Written with its full qualification because the accessor above has the same name and hides
    // the type inside this class.
    Ref<::Velkar::UserHeroTrialStageResponse> UserHeroTrialStage;
    int stageId = 0;
    std::string chestSprite;
    std::string animState;
};

// The treasure chest after the last stage.
class HeroTrialFinalStage : public Engine::Component {
public:
    VELKAR_CLONE(HeroTrialFinalStage)

    void Init(Ref<UserHeroTrialChestRewardResponse> chest, HeroTrialBountifulDetailScene* board);
    void UpdateChestImage();
    Engine::Task<> OnChestButtonClicked();
    int ProgressIndex() const { return progressIndex; }
    const std::string& ProgressText() const { return progressText->Text(); }
    const std::string& ChestSprite() const { return chestSprite; }
    const std::string& AnimState() const { return animState; }

    int chestSpriteIndex = 3;

protected:
    void OnAwake() override;

private:
    VELKAR_BIND(Engine::Button, chestButton);
    VELKAR_BIND(Engine::UiImage, chestImage);
    VELKAR_BIND(Engine::Label, progressText);

    // Weak as in the stage card. The chest click is also a task, so lock this after each wait and
    // test the result before using the board.
    std::weak_ptr<HeroTrialBountifulDetailScene> board;
    // HeroTrialRules::ApplyStageClaim empties the rewards of the event's chest record. If this
    // handle points to that same record, rewards meant for display have to be copied before the
    // claim.
    Ref<UserHeroTrialChestRewardResponse> chestData;
    // ApplyStageClaim knows the treasure chest only by an id above the number of stages. With 10
    // stages, 11 means the chest, while 10 or the default 0 would be handled as a stage claim.
    int stageId = 0;
    int progressIndex = 0;
    std::string chestSprite;
    std::string animState;
};

class HeroTrialBountifulDetailScene : public Controller {
public:
    static constexpr std::string_view kScene = "s_HeroTrialBountifulDetail";
    static constexpr double kScrollSeconds = 1.0;

    class HeroTrialBountifulDetailData : public Data {
    public:
        Ref<UserHeroTrialChestRewardResponse> treasureChest;
        // Handles, so a copied list still shares its records: a stage marked won or claimed
        // through one holder shows in the other.
        std::vector<Ref<::Velkar::UserHeroTrialStageResponse>> stages;
        std::vector<Ref<UserHeroTrialQuestResponse>> quests;
        // A plain number, unlike the shared records above. It keeps the value it was given and
        // does not follow a later win counted in the cached event.
        int totalStageWin = 0;
        std::int64_t endTime = 0;
    };
    // The board's open-data from the trial service's cached event; null without one.
    static std::shared_ptr<HeroTrialBountifulDetailData> FromCache();

    std::string SceneName() const override { return std::string(kScene); }
    void OnActive(std::shared_ptr<Data> data) override;
    void OnTopView() override;
    void OnHidden() override;

    void Redraw();
    Engine::Task<> onClickMenuButton();
    Engine::Task<> onClickScrollToChestButton();
    void OnQuestClick();

    // Dereferences the binding without a test, as FinalStage and Scroll do, so these calls are
    // valid only once the scene's bindings are filled.
    HeroTrialStageRewardInfo& RewardInfo() { return *rewardInfo; }
    // Refers to the live list. Take a copy before iterating over a co_await, since adding or
    // removing cards would invalidate the iterators.
    const std::vector<std::shared_ptr<HeroTrialStage>>& Stages() const { return stageViews; }
    HeroTrialFinalStage& FinalStage() { return *finalStage; }
    int ScrollTargetIndex() const { return scrollTarget; }
    Engine::ScrollView& Scroll() const { return *scroll; }
    const std::string& EndText() const { return endTimeText->Text(); }

protected:
    void OnAwake() override;

private:
    void ShowEndTime();

    VELKAR_BIND(Engine::Button, btnProgress);
    VELKAR_BIND(Engine::Button, btnQuest);
    VELKAR_BIND(Engine::Button, btnScrollToChest);
    VELKAR_BIND(Engine::Button, btnBack);
    VELKAR_BIND(Badge, questRedDot);
    VELKAR_BIND(Engine::Label, endTimeText);
    VELKAR_BIND(Engine::ScrollView, scroll);
    VELKAR_BIND(HeroTrialStage, stagePrefab);
    VELKAR_BIND(HeroTrialFinalStage, finalStage);
    VELKAR_BIND(HeroTrialStageRewardInfo, rewardInfo);

    // May be null, since FromCache gives null when no event is cached. Test it before reading
    // stages or quests.
    std::shared_ptr<HeroTrialBountifulDetailData> data;
    std::vector<std::shared_ptr<HeroTrialStage>> stageViews;
    // -1 is also what HeroTrialRules::ScrollTarget returns for no target, so test for it before
    // using the value as an index into the cards.
    int scrollTarget = -1;
    EndCountdown countdown;
};

}  // namespace Velkar
