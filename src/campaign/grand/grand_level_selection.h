// The grand adventure's entry: the list of levels "s_grandLevelSelection" and the intro popup
// "s_popupGrandIntroLevel" from which a level is begun, continued or reset.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/binding.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/graphics/label.h"
#include "engine/ui/graphics/ui_image.h"
#include "screens/manager/controller.h"
#include "screens/manager/scene_types.h"
#include "widgets/lists/recycling_list_view.h"

namespace Velkar {

// One level of the list.
struct GrandLevelModel {
    // The level number as text, such as "3", which is also the key in GrandManager.
    std::string levelId;
    // A fraction, not a percentage: 0.5 is a half-filled bar and 1 a full one.
    float progress = 0;
    bool isUnlock = false;
};

// "{0}%" of a progress fraction, rounded to two decimals, halves to the even digit.
std::string GrandProgressText(float progress);

// One level slot of a list row: picture, name, progress, lock and done frame.
class GrandLevelRowCellView : public Engine::Component {
public:
    VELKAR_CLONE(GrandLevelRowCellView)
    static constexpr float MAX_PROGRESS = 1;

    // The model is copied, so the pointer has to stay valid only during the call.
    void SetDataView(int dataIndex, const GrandLevelModel* model,
                     std::function<void(GrandLevelRowCellView&)> onClick);
    // The position in the whole list, not within the row; -1 until the slot is first filled.
    int DataIndex = -1;
    std::string LevelId;
    const GrandLevelModel& Model() const { return model; }

protected:
    void OnAwake() override;

private:
    VELKAR_BIND(Engine::UiImage, levelBackground);
    VELKAR_BIND(Engine::UiImage, fillBarRect);
    VELKAR_BIND(Engine::Label, progressText);
    VELKAR_BIND(Engine::Label, levelNameText);
    VELKAR_BIND(Engine::Node, doneFrame);
    VELKAR_BIND(Engine::Node, lockGroup);
    VELKAR_BIND(Engine::Node, progressGroup);
    VELKAR_BIND(Engine::Button, button);
    // The slot's own copy; the scene reads the lock state from it when the slot is tapped.
    GrandLevelModel model;
    // Replaced at each fill, and checked for being empty before it is called.
    std::function<void(GrandLevelRowCellView&)> onClick;
};

// One row of the list, holding several level slots side by side.
class GrandLevelCellView : public Engine::Component {
public:
    VELKAR_CLONE(GrandLevelCellView)

    int NumberOfCellsPerRow() const;
    // startingIndex is the level of the first slot, that is the row's index times the slots per
    // row.
    void SetDataView(const std::vector<GrandLevelModel>& data, int startingIndex,
                     std::function<void(GrandLevelRowCellView&)> onClick);
    // Collected from the node tree on each call and not cached. Their order is the order in which
    // levels fill the row.
    std::vector<std::shared_ptr<GrandLevelRowCellView>> Slots() const;
};

// Acts as the scroller's delegate: a reload leads back into NumberOfCells, CellSize and CellView.
// The first and the last of these read _grandLevelData, so it has to be filled before the scroller
// reloads.
class GrandLevelSelectionScene : public Controller, public RecyclingListView::Delegate {
public:
    static constexpr std::string_view kScene = "s_grandLevelSelection";

    std::string SceneName() const override { return std::string(kScene); }
    void OnActive(std::shared_ptr<Data> data) override;
    void OnTopView() override;
    void OnHidden() override;

    void RefreshScene();
    // Loads without drawing; SetSceneView has to follow for the change to be seen.
    Engine::Task<> SetSceneData();
    void SetSceneView();
    void OnClickCell(GrandLevelRowCellView& slot);
    void ShowPopupLevelInfo(std::string levelId);
    void ShowPopupRequirement(std::string levelId);
    const std::vector<GrandLevelModel>& Levels() const { return _grandLevelData; }

    // Counts rows, not levels.
    int NumberOfCells(RecyclingListView& list) override;
    float CellSize(RecyclingListView& list, int dataIndex) override;
    std::shared_ptr<Engine::Node> CellView(RecyclingListView& list, int dataIndex) override;

protected:
    void OnAwake() override;

private:
    Engine::Task<> Refresh();
    // The id is taken by value because the flow outlives the tap that started it, and the slot it
    // came from may be refilled meanwhile.
    Engine::Task<> LevelInfoFlow(std::string levelId);
    Engine::Task<> RequirementFlow(std::string levelId);
    // Read from the template, so the answer does not depend on a row having been created.
    int PerRow() const;

    VELKAR_BIND(RecyclingListView, scroller);
    // The template that CellView passes to the list. Its height and slots also set the row height
    // and the levels per row.
    VELKAR_BIND(Engine::Node, grandLevelCellView);
    VELKAR_BIND(Engine::Button, backButton);
    VELKAR_BIND(Engine::Node, emptyGroup);
    // Empty before the first load and after a failed one.
    std::vector<GrandLevelModel> _grandLevelData;
};

// Shows one level at a time. OnActive sets currentData from the opener's data, and the button
// flows work from the level id in it.
class PopupGrandIntroLevel : public Controller {
public:
    static constexpr std::string_view kScene = "s_popupGrandIntroLevel";
    static constexpr float MAX_PROGRESS = 1;

    // The opener has to pass this type; OnActive throws std::invalid_argument otherwise.
    class PopupGrandIntroLevelData : public Data {
    public:
        std::string levelId;
    };
    struct InternalData {
        std::string levelId;
        float progress = 0;
        // Decides between the begin and the continue button.
        bool moved = false;
    };

    std::string SceneName() const override { return std::string(kScene); }
    void OnActive(std::shared_ptr<Data> data) override;
    void OnTopView() override;
    const InternalData& CurrentData() const { return currentData; }

protected:
    void OnAwake() override;

private:
    // Updates currentData without drawing, so SetSceneView is called after it.
    void Refresh();
    void SetSceneView();
    void SetLevelView();
    void SetRewardView();
    void SetButtonView();
    void OnClickBegin();
    void OnClickContinue();
    void OnClickEnd();
    void OnClickBigReward();
    void OnClickSmallReward();
    Engine::Task<> OpenGrandScene();
    Engine::Task<> EndFlow();
    // True looks at the big rewards still to be collected, false at the small ones.
    Engine::Task<> ReviewFlow(bool big);

    VELKAR_BIND(Engine::Label, titleText);
    VELKAR_BIND(Engine::Label, levelNameText);
    VELKAR_BIND(Engine::Label, levelDescriptionText);
    VELKAR_BIND(Engine::Label, progressText);
    VELKAR_BIND(Engine::UiImage, fillBarRect);
    VELKAR_BIND(Engine::UiImage, levelBackground);
    VELKAR_BIND(Engine::Node, doneFrame);
    VELKAR_BIND(Engine::Label, bigRewardProgressText);
    VELKAR_BIND(Engine::Label, smallRewardProgressText);
    VELKAR_BIND(Engine::UiImage, bigRewardBarRect);
    VELKAR_BIND(Engine::UiImage, smallRewardBarRect);
    VELKAR_BIND(Engine::Node, startButtonGroup);
    VELKAR_BIND(Engine::Node, continueButtonGroup);
    VELKAR_BIND(Engine::Button, beginButton);
    VELKAR_BIND(Engine::Button, continueButton);
    VELKAR_BIND(Engine::Button, endButton);
    VELKAR_BIND(Engine::Button, closeButton);
    VELKAR_BIND(Engine::Button, bigRewardButton);
    VELKAR_BIND(Engine::Button, smallRewardButton);
    InternalData currentData;
};

}  // namespace Velkar
