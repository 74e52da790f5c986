// The fortune wheel's main screen: the wheel with one reward per slice, the time left, the
// event's currencies, a spin (or hold the button to spin on and on), and the ways to the
// milestones, the event quests and the coin shop. The server picks every slice; the wheel only
// turns to the slice it was told.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "engine/animation/tween/tween.h"
#include "engine/scene/binding.h"
#include "engine/task/cancellation.h"
#include "engine/task/task.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/graphics/label.h"
#include "records/core/items.h"
#include "screens/manager/controller.h"
#include "services/navigator/popup_navigator_data.h"
#include "widgets/controls/hold_clickable_button.h"
#include "widgets/items/all_item_view.h"
#include "widgets/prices/currency_widgets.h"
#include "widgets/prices/price_item.h"

namespace Velkar {

struct GachaLuckySpinResponseDto;

struct WheelPieceModel {
    Item Item;
};

// One slice: its reward cell and the highlight of the winning slice.
class WheelPiece : public Engine::Component {
public:
    VELKAR_CLONE(WheelPiece)
    void SetPieceData(WheelPieceModel model);
    void SetPieceHighlight(bool isOn);
    bool Highlighted() const { return pieceHighlight->ActiveSelf(); }
    const WheelPieceModel& Model() const { return _model; }

private:
    VELKAR_BIND(AllItemView, reward);
    VELKAR_BIND(Engine::Node, pieceHighlight);
    VELKAR_BIND(Engine::Node, pieceParticle);
    VELKAR_BIND(Engine::Node, pieceClaimed);
    WheelPieceModel _model;
};

// The wheel's geometry and the draw of a resting angle, apart from any screen.
namespace WheelGeometry {
struct Angles {
    float pieceAngle = 0;
    float halfPieceAngle = 0;
    float halfPieceAngleWithPaddings = 0;
};
// 360 / pieces in whole degrees, as the layout places them.
Angles Of(int pieces);
// The bounds a resting angle for piece `index` is drawn between (lower is the larger).
std::pair<float, float> Bounds(const Angles& angles, int index);
// The disc's z rotation at the end of a spin of `seconds`, for a drawn angle.
float Target(float drawn, int seconds);
}  // namespace WheelGeometry

// The turning disc; slice i of the configuration is shown on piece i.
class FortuneSpinWheel : public Engine::Component {
public:
    VELKAR_CLONE(FortuneSpinWheel)

    void SetDataView(const std::vector<Item>& items);
    void OnSpinStart(std::function<void()> action) { _onSpinStartEvent = std::move(action); }
    void OnSpinEnd(std::function<void()> action) { _onSpinEndEvent = std::move(action); }
    // Turns to piece `index` (from 0); ignored while a spin runs.
    void Spin(int index);
    int CurrentRewardIndex() const { return _currentRewardIndex; }
    bool IsSpinning() const { return _isSpinning; }
    const std::vector<std::shared_ptr<WheelPiece>>& Pieces() const { return wheelPieces; }
    float DiscAngle() const { return discAngle; }

    int spinDuration = 3;

protected:
    void OnAwake() override;
    void OnStart() override;

private:
    void Measure();
    void Turn(float angle);

    VELKAR_BIND(Engine::Node, wheelCircle);
    std::vector<std::shared_ptr<WheelPiece>> wheelPieces;
    std::function<void()> _onSpinStartEvent;
    std::function<void()> _onSpinEndEvent;
    float _pieceAngle = 0;
    float _halfPieceAngle = 0;
    float _halfPieceAngleWithPaddings = 0;
    bool _isSpinning = false;
    int _currentRewardIndex = -1;
    float discAngle = 0;
    bool measured = false;
    Tween turning;
};

// Keeps its node and four effect rings at one size relative to the screen's shape.
class FixedWheelReward : public Engine::Component {
public:
    VELKAR_CLONE(FixedWheelReward)
    static constexpr float kAspect = 1.78f;
    static float ScaleFor(int width, int height);

protected:
    void Update() override;

private:
    VELKAR_BIND(Engine::Node, fxRotate1);
    VELKAR_BIND(Engine::Node, fxRotate2);
    VELKAR_BIND(Engine::Node, fxRotate3);
    VELKAR_BIND(Engine::Node, fxRotate4);
};

class FortuneWheelScene : public Controller {
public:
    static constexpr std::string_view kScene = "s_fortuneWheel";
    static constexpr std::string_view kMilestoneScene = "s_fortuneWheelMilestone";
    static constexpr std::string_view kQuestScene = "s_fortuneWheelQuest";
    static constexpr double kAutoSpinPauseMs = 1000;

    static FortuneWheelScene* Instance();
    ~FortuneWheelScene() override;

    std::string SceneName() const override { return std::string(kScene); }
    void OnActive(std::shared_ptr<Data> data) override;
    void OnTopView() override;
    void OnHidden() override;
    void OnKeyBack() override;

    Engine::Task<> OnClickSpin();
    void OnHoldingSpin();
    void OnHoldReleaseSpin();
    void OnClickStop();
    void OnClickFortuneMilestone();
    void OnClickEventQuest();
    void OnClickFortuneCoinPack();
    void RefreshUI();
    // The coin a spin costs, red while the player has none.
    void ShowSpinPrice();

    // For checks.
    bool AutoSpinning() const { return _isAutoSpin; }
    bool StopShown() const { return stopButton->GetNode()->ActiveSelf(); }
    bool SpinShown() const { return spinButton->GetNode()->ActiveSelf(); }
    bool BonusShown() const { return criticalTextTransform->ActiveSelf(); }
    FortuneSpinWheel& Wheel() const { return *fortuneWheel; }
    const std::vector<NavigatorItemViewModel>& NavigatorRows() const {
        return _navigatorItemViewModels;
    }

protected:
    void OnAwake() override;
    void OnObjectDestroyed() override;

private:
    Engine::Task<> AutoSpin();
    void CancelAutoSpinToken();
    void HoldControlsWhileTurning(bool held);
    bool CanAutoSpin() const;
    Engine::Task<> OnSpinEnd(DicItem rewards);
    void ShowCriticalTextAnimation();
    void CheckReddot();
    void SetFortuneWheelView();
    void StartCountdown();
    void OnEndEvent();

    VELKAR_BIND(ItemContainer, itemContainer);
    VELKAR_BIND(Engine::Node, criticalTextTransform);
    VELKAR_BIND(FortuneSpinWheel, fortuneWheel);
    VELKAR_BIND(Engine::Label, endInText);
    VELKAR_BIND(Engine::Button, fortuneMilestoneButton);
    VELKAR_BIND(Engine::Button, fortuneCoinPackButton);
    VELKAR_BIND(Engine::Button, spinButton);
    VELKAR_BIND(PriceItem, spinPrice);
    VELKAR_BIND(HoldClickableButton, spinHoldButton);
    VELKAR_BIND(Engine::Button, stopButton);
    VELKAR_BIND(Engine::Button, eventQuestButton);
    VELKAR_BIND(Engine::Button, backButton);
    VELKAR_BIND(Engine::Node, milestoneReddot);
    VELKAR_BIND(Engine::Node, questReddot);

    bool _isSpinning = false;
    bool _isAutoSpin = false;
    // A hold fired: the click of its release is not a single spin.
    bool holdFired = false;
    std::vector<NavigatorItemViewModel> _navigatorItemViewModels;
    std::optional<Engine::CancellationSource> cancellationSpinToken;
    Tween bonusTween;
};

}  // namespace Velkar
