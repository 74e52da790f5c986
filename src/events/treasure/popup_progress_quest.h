// The quest of one mystical-treasure piece: its number, what to do, its progress and rewards,
// and a Go or a Claim button.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/binding.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/graphics/label.h"
#include "records/events/treasure_wire.h"
#include "screens/manager/controller.h"
#include "widgets/controls/progress_bar.h"
#include "widgets/items/all_item_view.h"

namespace Velkar {

class PopupProgressQuest : public Controller {
public:
    static constexpr std::string_view kScene = "s_popupProgressQuest";

    class PopupProgressQuestData : public Data {
    public:
        Engine::Ref<MysticalTreasureTabQuestResponseDto> MysticalTreasureTabQuest;
        int TreasureIndex = 1;
        std::function<void()> ActionAdventure;
        std::function<void()> ActionClaim;
    };

    std::string SceneName() const override { return std::string(kScene); }
    void OnActive(std::shared_ptr<Data> data) override;

    void RefreshView();
    void setDescriptionText(QuestTypeV2 questType, int requireNumber);
    void SetProgress(int current, int total, bool isClaimed);
    void onClickBtnClaim();
    void onClickAdventure();
    void onClickClose() { OnKeyBack(); }

    // The description of a quest: a key per handled type, formatted with the requirement and,
    // for the three types with a condition, the condition's text.
    static std::string Description(const MysticalTreasureTabQuestResponseDto& quest);
    static std::string DescriptionKey(QuestTypeV2 questType);
    // The `require` entry the type's text names ("race", "range"), or empty.
    static std::string_view ConditionKey(QuestTypeV2 questType);

protected:
    void OnAwake() override;

private:
    VELKAR_BIND(Engine::Button, btnClaim);
    VELKAR_BIND(Engine::Button, btnAdventure);
    VELKAR_BIND(Engine::Button, btnClose);
    VELKAR_BIND(Engine::Label, txtTitle);
    VELKAR_BIND(Engine::Label, descriptionText);
    VELKAR_BIND(ProgressBarUI, progressBar);
    VELKAR_BIND(AllItemView, rewardItem);

    std::vector<std::shared_ptr<AllItemView>> listRewardItems;
    std::shared_ptr<PopupProgressQuestData> popupProgressQuestData;
    Engine::Ref<MysticalTreasureTabQuestResponseDto> questData;
};

}  // namespace Velkar
