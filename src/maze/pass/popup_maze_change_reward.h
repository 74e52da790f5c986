// The choice of the maze pass's reward set: a slot showing the chosen set's headline reward and
// one cell per set below it, those whose campaign stage is not reached locked. A tap flies the
// set's reward into the slot; confirm (or the background) closes with the choice.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/animation/tween/tween.h"
#include "engine/scene/binding.h"
#include "engine/task/task.h"
#include "engine/ui/controls/button.h"
#include "records/maze/maze_pass.h"
#include "screens/manager/controller.h"
#include "widgets/items/all_item_view.h"

namespace Velkar {

// The flight of a chosen reward into the slot.
class MazeAnimationChooseItem : public Engine::Component {
public:
    VELKAR_CLONE(MazeAnimationChooseItem)
    static constexpr double kFlightSeconds = 0.5;

    // A flight still under way stops where it is, without its end action.
    void PlayAnimation(const std::string& itemId, Engine::Node& fromPos,
                       std::function<void()> OnComplete);
    bool Flying() const { return flight.IsActive(); }

private:
    VELKAR_BIND(AllItemView, item);
    VELKAR_BIND(Engine::Node, toItem);
    Tween flight;
};

// One slot: the chosen set's reward, and its highlight.
class MazeRewardSlot : public Engine::Component {
public:
    VELKAR_CLONE(MazeRewardSlot)
    Engine::Button& Button() const { return *slotButton; }
    AllItemView& Cell() const { return *slotCell; }
    void SetHighlight(bool on) { Highlight->SetActive(on); }
    bool Highlighted() const { return Highlight->ActiveSelf(); }

private:
    VELKAR_BIND(Engine::Button, slotButton);
    VELKAR_BIND(AllItemView, slotCell);
    VELKAR_BIND(Engine::Node, Highlight);
};

class PopupMazeChangeRewardScene : public Controller {
public:
    static constexpr std::string_view kScene = "s_MazeChangeReward";
    static constexpr std::string_view kConfirmClaimScene = "s_popupConfirmClaimBattlePass";

    class MazePopUpReward : public Data {
    public:
        std::vector<MazeBattlePassSetRewardConfig> listItem;
        int selectItem = -1;
    };
    class MazePopUpRewardReturnData : public ReturnedData {
    public:
        explicit MazePopUpRewardReturnData(int result) { Result = result; }
        int selectItem = -1;
    };

    static PopupMazeChangeRewardScene* Instance();
    ~PopupMazeChangeRewardScene() override;

    std::string SceneName() const override { return std::string(kScene); }
    void OnActive(std::shared_ptr<Data> data) override;
    void OnHidden() override;
    Engine::Task<std::shared_ptr<ReturnedData>> OnDataReturned() override;

    void OnTapPlus(int groupIndex, bool isForceLoad);
    void OnTabItem(int selectedIndex, bool needUnlock);
    void OnTapItemInPlus(int groupIndex);
    void OnTapConfirm();

    // For checks.
    const std::vector<std::shared_ptr<AllItemView>>& Cells() const { return listItemSelectable; }
    const MazeRewardSlot& Slot() const { return *listButtonPlus.front(); }
    int Chosen() const { return returnedData ? returnedData->selectItem : -1; }
    bool Locked(int index) const;
    bool Checked(int index) const;

protected:
    void OnAwake() override;
    void OnObjectDestroyed() override;

private:
    void ResetAll();
    void InitPlusButton();
    void SetHighLightButton(int buttonIndex, bool status);
    void InitItem();
    void UpdateSelectableItem(int index);
    void UpdateSelectedItem(int index);
    bool IsSet(int index) const;

    VELKAR_BIND(MazeRewardSlot, slotTemplate);
    VELKAR_BIND(Engine::Node, buttonContainer);
    VELKAR_BIND(Engine::Button, buttonConfirm);
    VELKAR_BIND(Engine::Button, btnBackgroundBack);
    VELKAR_BIND(AllItemView, itemTemplate);
    VELKAR_BIND(Engine::Node, itemContainer);
    VELKAR_BIND(MazeAnimationChooseItem, choseAnim);

    std::vector<std::shared_ptr<MazeRewardSlot>> listButtonPlus;
    std::vector<std::shared_ptr<AllItemView>> listItemSelectable;
    int selectingGroupIndex = -1;
    bool closed = false;
    std::shared_ptr<MazePopUpReward> data;
    std::shared_ptr<MazePopUpRewardReturnData> returnedData;
};

}  // namespace Velkar
