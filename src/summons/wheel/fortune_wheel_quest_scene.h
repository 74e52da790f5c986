// The fortune wheel's event quests: one row per quest with its text, progress, reward and claim;
// unclaimed rows first. A row marks itself claimed the moment it is tapped.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/scene/binding.h"
#include "engine/task/task.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/graphics/label.h"
#include "records/summons/fortune_wheel.h"
#include "screens/manager/controller.h"
#include "widgets/controls/progress_bar.h"
#include "widgets/items/all_item_view.h"

namespace Velkar {

// A row starts with an id of 0 and no quest record; Init hands it both the record and the claim
// callback, so call it before the row is used.
class FortuneWheelQuestItem : public Engine::Component {
public:
    VELKAR_CLONE(FortuneWheelQuestItem)
    static constexpr float kClaimedAlpha = 0.75f;

    // The callback's int matches the quest id that the scene's OnClaimQuest takes, so a row can
    // pass a tap on without holding the scene.
    void Init(Ref<UserQuestResponseDto> data, std::function<void(int)> onClickClaimButton);
    void SetQuestProgressUI();
    void OnClaimButtonClicked();

    // For checks.
    int Id() const { return _id; }
    std::string ProgressText() const { return txtProgress->Text(); }
    bool ClaimShown() const { return btnClaim->GetNode()->ActiveSelf(); }
    bool CompletedShown() const { return goCompleted->ActiveSelf(); }
    bool IncompleteShown() const { return btnIncompleted->GetNode()->ActiveSelf(); }
    float Progress() const { return progressBar->CurrentProgress(); }

protected:
    void OnAwake() override;

private:
    VELKAR_BIND(Engine::Node, bg);
    VELKAR_BIND(Engine::Label, descriptionText);
    VELKAR_BIND(Engine::Label, txtProgress);
    VELKAR_BIND(ProgressBarUI, progressBar);
    VELKAR_BIND(Engine::Button, btnClaim);
    VELKAR_BIND(Engine::Node, goCompleted);
    VELKAR_BIND(Engine::Button, btnIncompleted);
    VELKAR_BIND(AllItemView, rewardItem);

    int _id = 0;
    Ref<UserQuestResponseDto> _data;
    std::function<void(int)> onClickClaimButton;
    std::vector<std::shared_ptr<AllItemView>> listRewardItems;
};

class FortuneWheelQuestScene : public Controller {
public:
    // FortuneWheelScene opens this popup through its own kQuestScene constant, which repeats this
    // text, so the two must change together.
    static constexpr std::string_view kScene = "s_fortuneWheelQuest";

    // Filled by whoever opens the popup. The wheel screen and the gallery both copy quests and
    // endTime from the manager's data. With no data the gallery still opens it, with an empty list
    // and endTime 0, while the wheel screen opens nothing.
    class FortuneWheelQuestSceneData : public Data {
    public:
        std::vector<Ref<UserQuestResponseDto>> quests;
        std::int64_t endTime = 0;
    };

    std::string SceneName() const override { return std::string(kScene); }
    // Declared with the base type, while _data holds a FortuneWheelQuestSceneData, so an opener
    // has to pass that type.
    void OnActive(std::shared_ptr<Data> data) override;
    void OnKeyBack() override;
    // Runs SetQuestView alone; OnActive is not repeated and no new data object is taken.
    void RefreshUI() { SetQuestView(); }

    // The rows in the order they stand, top first (for checks).
    std::vector<FortuneWheelQuestItem*> ShownRows() const;

protected:
    void OnAwake() override;

private:
    void SetQuestView();
    Engine::Task<> OnClaimQuest(int questId);
    void OnEndEvent();

    VELKAR_BIND(FortuneWheelQuestItem, fortuneWheelQuestItem);
    VELKAR_BIND(Engine::Label, endTimeText);
    VELKAR_BIND(Engine::Button, backButton);
    VELKAR_BIND(Engine::Button, bgButton);

    // Shared ownership of the rows. ShownRows() gives out plain pointers, which keep nothing
    // alive, so do not hold them past a rebuild.
    std::vector<std::shared_ptr<FortuneWheelQuestItem>> _fortuneWheelQuestItems;
    std::shared_ptr<FortuneWheelQuestSceneData> _data;
};

}  // namespace Velkar
