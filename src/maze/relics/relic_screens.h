// The relic screens shared by the maze and the grand adventure: the relic bag "s_relicInfos",
// the relic choice "s_pickRelic" with its cards, and the completion popup
// "s_popupCompleteArcaneMap".
#pragma once

#include <array>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/animation/tween/tween.h"
#include "engine/scene/binding.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/controls/scroll_view.h"
#include "engine/ui/core/canvas.h"
#include "engine/ui/graphics/label.h"
#include "engine/ui/graphics/ui_image.h"
#include "screens/manager/controller.h"
#include "screens/manager/scene_types.h"
#include "widgets/controls/rarity_star_ui.h"

namespace Velkar {

class RelicItem;
class RelicRaritySlotController;

// The relics gathered in a maze run or a grand-adventure level, with the rarity summary.
class RelicInfoScene : public Controller {
public:
    static constexpr std::string_view kScene = "s_relicInfos";
    enum class ViewType { Arcane = 0, Grand = 1 };
    static constexpr float kListTop = -300;
    static constexpr float kBagListTop = -50;
    // The window's measures around its list, as the layout draws them: its top to the list's
    // frame, the frame's foot to the window's, one relic and the gap between two, and the
    // least room it keeps from the screen's top and foot.
    static constexpr float kFrameTop = 270;
    static constexpr float kFrameFoot = 170;
    static constexpr float kListFoot = 16;
    static constexpr float kRelicHeight = 190;
    static constexpr float kRelicGap = 16;
    static constexpr float kScreenMargin = 180;

    class ViewData : public Data {
    public:
        ViewType viewType = ViewType::Arcane;
        bool bagView = false;
        std::vector<std::string> relicIds;
        std::string stageId;
    };
    struct InternalData {
        explicit InternalData(const ViewData& view);
        std::vector<std::string> relicIds;
        bool bagView = false;
        std::string detailKey;
    };

    // The relics a grand-adventure level holds, answered by the adventure, which sets it when it
    // is registered; unset, a level shows none.
    static std::function<std::vector<std::string>(const std::string& levelId)> grandRelics;

    std::string SceneName() const override { return std::string(kScene); }
    void OnActive(std::shared_ptr<Data> data) override;
    void OnHidden() override;
    void Refresh();
    // The ids in the order shown.
    std::vector<std::string> ShownRelics() const;
    // The window's height: as tall as its relics, or the empty notice, up to its tallest.
    float WindowHeight() const;

protected:
    void OnAwake() override;
    // A screen opened for the first time has no height yet when it is filled: the window
    // takes its height once the screen has one, and again when the screen's height changes.
    void LateUpdate() override;

private:
    VELKAR_BIND(Engine::Node, relicTemplate);
    VELKAR_BIND(Engine::ScrollView, relicContainer);
    VELKAR_BIND(Engine::Button, backButton);
    VELKAR_BIND(Engine::Node, emptyRelics);
    VELKAR_BIND(RelicRaritySlotController, relicRaritySlotController);
    VELKAR_BIND(Engine::Node, scrollViewRect);
    VELKAR_BIND(Engine::Label, detailText);
    VELKAR_BIND(Engine::Label, titleText);
    VELKAR_BIND(Engine::Node, bagDeactiveObject);
    VELKAR_BIND(Engine::Node, windowPanel);
    void FitWindow();
    std::vector<std::shared_ptr<RelicItem>> pool;
    std::unique_ptr<InternalData> currentData;
    // The menu's bars were hidden by this screen and come back when it goes.
    bool barsHidden = false;
    int shownRelics = 0;
    float fittedScreenHeight = 0;
};

// One card of the relic choice.
class ChooseRelicItem : public Engine::Component {
public:
    VELKAR_CLONE(ChooseRelicItem)

    static constexpr std::string_view SPRITE_RELIC_FRAME_UNHIGHTLIGHT = "maze_relic_frame";
    static constexpr std::string_view SPRITE_RELIC_FRAME_HIGHTLIGHT = "maze_relic_frame_highlight";
    static constexpr std::string_view SPRITE_RELIC_ALL_BACKGROUND_UNHIGHLIGHT =
        "maze_relic_all_background";
    static constexpr std::string_view SPRITE_RELIC_ALL_BACKGROUND_HIGHLIGHT =
        "maze_relic_all_background_highlight";
    static constexpr float normalScale = 1;
    static constexpr float hightlightScale = 1.1f;
    static constexpr float normalPos = 50;
    static constexpr float hightlightPos = 120;

    struct ViewData {
        std::string relicId;
        std::function<void()> OnClick;
        std::function<void()> OnChoose;
    };

    void Init(ViewData data);
    Engine::Task<> Hightlight();
    Engine::Task<> BagHightlight();
    Engine::Task<> UnHightlight();
    glm::vec2 GetNormalPosition() const;
    glm::vec2 GetHightlightPosition() const;
    bool IsRaised() const { return raised; }
    const std::string& RelicId() const { return viewData.relicId; }

protected:
    void OnAwake() override;
    void OnEnable() override;

private:
    Engine::Task<> MoveTo(float height, float scale);
    void SetLook(bool highlighted);

    VELKAR_BIND(Engine::UiImage, frameImage);
    VELKAR_BIND(Engine::Label, nameText);
    VELKAR_BIND(RarityStarUI, rarityText);
    VELKAR_BIND(Engine::UiImage, iconImage);
    VELKAR_BIND(Engine::UiImage, targetImage);
    VELKAR_BIND(Engine::Node, allTargetIcon);
    VELKAR_BIND(Engine::UiImage, allBackgroundImage);
    VELKAR_BIND(Engine::Button, mainButton);
    VELKAR_BIND(Engine::Button, chooseButton);
    VELKAR_BIND(Engine::CanvasGroup, mainCanvasGroup);
    VELKAR_BIND(Engine::CanvasGroup, glowGroup);
    VELKAR_BIND(Engine::Node, bagDeactiveParts);
    ViewData viewData;
    bool raised = false;
};

// The relics offered after a victory, side by side: tap one to raise it and read it, press its
// button to take it. In reading mode it shows one relic of the bag.
class PopupChooseRelic : public ReturnController {
public:
    static constexpr std::string_view kScene = "s_pickRelic";
    static constexpr float DISTANCE_X = 345;
    enum class State { WaitTap = 0, WaitChoose = 1, Animation = 2 };

    class ViewData : public Data {
    public:
        std::vector<std::string> relics;
        bool bagView = false;
    };
    class ReturnData : public ReturnedData {
    public:
        int result = 0;
    };

    std::string SceneName() const override { return std::string(kScene); }
    void OnActive(std::shared_ptr<Data> data) override;
    void OnKeyBack() override;
    void OnHidden() override;
    std::shared_ptr<ReturnedData> GetReturnedData() override { return returnData; }

    static std::vector<float> GetPositionXList(int count);
    void OnTapRelic(int index);
    void OnChooseRelic();
    void OnCancelRelic();
    void SetState(State state) { currentState = state; }
    State CurrentState() const { return currentState; }
    int CurrentSelecting() const { return currentSelecting; }
    ChooseRelicItem* Card(int index) const;

protected:
    void OnAwake() override;

private:
    void SetUpItems();
    Engine::Task<> TapRelic(int index);
    Engine::Task<> BagHighlight(int index);
    Engine::Task<> CancelRelic();
    void ShowDetail(const std::string& relicId);
    void OnBackground();

    VELKAR_BIND(Engine::Node, cardRow);
    VELKAR_BIND(Engine::Label, detailText);
    VELKAR_BIND(Engine::CanvasGroup, canvasGroupDetail);
    VELKAR_BIND(Engine::Button, backButton);
    VELKAR_BIND(Engine::Button, backgroundButton);
    VELKAR_BIND(Engine::Node, bagDeactiveObject);
    // The plate under the description, and the hint it shows while no relic is raised, so
    // the space below the cards is never a bare band.
    VELKAR_BIND(Engine::Node, detailPlate);
    VELKAR_BIND(Engine::Node, detailHint);
    std::vector<std::shared_ptr<ChooseRelicItem>> chooseRelicItems;
    std::map<int, ChooseRelicItem*> dictRelicItem;
    std::shared_ptr<ReturnData> returnData = std::make_shared<ReturnData>();
    std::shared_ptr<ViewData> viewData;
    State currentState = State::WaitTap;
    int currentSelecting = -1;
    Engine::Tween detailFade;
    bool barsHidden = false;
};

// The celebration at the end of a maze run or a grand-adventure level.
class PopupCompleteArcaneMap : public Controller {
public:
    static constexpr std::string_view kScene = "s_popupCompleteArcaneMap";
    static constexpr float kStatStartX = -74;

    std::string SceneName() const override { return std::string(kScene); }
    void OnActive(std::shared_ptr<Data> data) override;
    void OnHidden() override;
    void OnTapEnd();
    void ShowAnimPlayerLevel();

protected:
    void OnAwake() override;

private:
    VELKAR_BIND(Engine::CanvasGroup, statCanvasGroups);
    VELKAR_BIND(Engine::CanvasGroup, endButtonCanvasGroups);
    VELKAR_BIND(Engine::Button, endButton);
    float statTimeFx = 0.6f;
    float sequenceDelayStat = 0.2f;
    float speedMultiplier = 1;
    Engine::Sequence statFxSequence;
};

}  // namespace Velkar
