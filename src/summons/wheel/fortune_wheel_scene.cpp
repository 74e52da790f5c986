/*
 * Carries a spin from tap to result: the screen asks the manager for an answer, the geometry turns
 * the slice number in it into a resting angle, and the disc animates there and calls back when it
 * stops. A single spin then opens the reward popup; automatic spinning pauses and asks again. Both
 * use the same disc, whose callbacks last for one spin and must be set anew each time. Server
 * waits, tweens and timers can outlast the screen, so code that resumes after them first checks
 * that it still exists.
 */
#include "summons/wheel/fortune_wheel_scene.h"

#include <cmath>
#include <random>

#include "engine/animation/tween/ease.h"
#include "engine/animation/tween/tweens.h"
#include "engine/scene/node.h"
#include "engine/task/wait.h"
#include "engine/ui/core/ui_system.h"
#include "engine/values/chance.h"
#include "records/summons/fortune_wheel.h"
#include "screens/manager/scene_manager.h"
#include "services/events/event_helper.h"
#include "services/menu/overlay_menu_service.h"
#include "services/reddot/reddot_manager.h"
#include "shop/screen/scene_iap.h"
#include "summons/wheel/fortune_wheel_manager.h"
#include "summons/wheel/fortune_wheel_quest_scene.h"
#include "widgets/controls/hold_clickable_button.h"
#include "widgets/prices/currency_widgets.h"
#include "widgets/rewards/popup_reward.h"

namespace Velkar {

namespace {

// The screen that awoke last, or null once that one is gone.
FortuneWheelScene* current = nullptr;
constexpr std::string_view kEndColour = "#00FAFF";
constexpr float kBonusScale = 1.2f;
constexpr double kBonusSeconds = 1;

std::mt19937& Random() {
    return Engine::SharedRandom();
}

// Null both when there is no manager and when it has no data, so callers need a single check.
FortuneWheelManager::FortuneWheelData* WheelData() {
    auto* wheel = FortuneWheelManager::TryInstance();
    return wheel ? wheel->Data() : nullptr;
}

}  // namespace

// ---- Pieces ----

void WheelPiece::SetPieceData(WheelPieceModel model) {
    _model = std::move(model);
    // Reads from _model because the argument has already been moved from.
    reward->Init(_model.Item.itemId, _model.Item.number);
}

void WheelPiece::SetPieceHighlight(bool isOn) {
    pieceHighlight->SetActive(isOn);
    pieceParticle->SetActive(isOn);
}

// ---- Geometry ----

WheelGeometry::Angles WheelGeometry::Of(int pieces) {
    Angles angles;
    if (pieces <= 0) return angles;
    // Whole-number division drops the remainder: 8 pieces give 45 degrees each, while 7 give 51
    // and leave 3 degrees over.
    angles.pieceAngle = static_cast<float>(360 / pieces);
    angles.halfPieceAngle = 0.5f * angles.pieceAngle;
    // Three quarters of the half slice, so the disc never rests close to an edge. For 8 pieces
    // that is 22.5 - 5.625 = 16.875 degrees to either side of the middle.
    angles.halfPieceAngleWithPaddings = angles.halfPieceAngle + angles.halfPieceAngle * -0.25f;
    return angles;
}

// Slice centres lie at minus index times the slice angle. For 8 pieces and index 2 the centre is
// -90, so the pair is -73.125 and -106.875. std::fmod keeps the sign of its first argument, so the
// pair stays in order for every valid index.
std::pair<float, float> WheelGeometry::Bounds(const Angles& angles, int index) {
    const float p = angles.pieceAngle;
    const float q = angles.halfPieceAngleWithPaddings;
    return {std::fmod(q - p * static_cast<float>(index), 360.0f),
            std::fmod(-(p * static_cast<float>(index)) - q, 360.0f)};
}

// Adds two full turns per second and flips the sign. A drawn -90 over 3 seconds gives -(-90 +
// 2160) = -2070, which on the disc looks the same as 90 degrees: piece 2 is brought back by its
// own offset.
float WheelGeometry::Target(float drawn, int seconds) {
    return -(drawn + 720.0f * static_cast<float>(seconds));
}

// ---- Wheel ----

void FortuneSpinWheel::OnAwake() {
    // The order found here becomes the slice index used by SetDataView, Spin and the geometry.
    wheelPieces = wheelCircle->GetAllInChildren<WheelPiece>(true);
    for (const auto& piece : wheelPieces) piece->SetPieceHighlight(false);
    Turn(discAngle);
}

void FortuneSpinWheel::Turn(float angle) {
    discAngle = angle;
    wheelCircle->SetLocalEulerDegrees({0, 0, angle});
    // The pieces ride round with the disc but turn back by as much, so that every reward and
    // its amount stays upright wherever the disc stops.
    for (const auto& piece : wheelPieces) piece->GetNode()->SetLocalEulerDegrees({0, 0, -angle});
}

void FortuneSpinWheel::OnStart() {
    Measure();
}

// Runs once, from OnStart or from the first Spin, whichever comes first. The pieces must have been
// collected by OnAwake before that, because the angles are not worked out again.
void FortuneSpinWheel::Measure() {
    if (measured) return;
    measured = true;
    const WheelGeometry::Angles angles = WheelGeometry::Of(static_cast<int>(wheelPieces.size()));
    _pieceAngle = angles.pieceAngle;
    _halfPieceAngle = angles.halfPieceAngle;
    _halfPieceAngleWithPaddings = angles.halfPieceAngleWithPaddings;
}

void FortuneSpinWheel::SetDataView(const std::vector<Item>& items) {
    // Stops at the shorter of the two lists. With 8 pieces and 6 items, pieces 6 and 7 keep what
    // they showed.
    for (std::size_t i = 0; i < wheelPieces.size() && i < items.size(); ++i) {
        wheelPieces[i]->SetPieceData({items[i]});
        wheelPieces[i]->SetPieceHighlight(false);
    }
}

void FortuneSpinWheel::Spin(int index) {
    if (_isSpinning) return;
    // A spin may be asked for before OnStart has run, and the bounds below need the angles.
    Measure();
    _isSpinning = true;
    // The last winner stays lit until the next spin begins. The index is -1 before the first spin,
    // so there is nothing to put out then.
    if (_currentRewardIndex >= 0 && _currentRewardIndex < static_cast<int>(wheelPieces.size()))
        wheelPieces[static_cast<std::size_t>(_currentRewardIndex)]->SetPieceHighlight(false);
    // Called at once, inside Spin, so a start callback has to be set before Spin is called.
    // _isSpinning is already true here.
    if (_onSpinStartEvent) _onSpinStartEvent();
    _currentRewardIndex = index;
    const auto [lower, upper] =
        WheelGeometry::Bounds({_pieceAngle, _halfPieceAngle, _halfPieceAngleWithPaddings}, index);
    // The draw takes its bounds in this order; lower is the larger.
    const float drawn = std::uniform_real_distribution<float>(upper, lower)(Random());
    const float target = WheelGeometry::Target(drawn, spinDuration);
    // From the disc's angle as one turn shows it, the whole way to the target: some turns
    // clockwise, not the shortest way.
    const float from = std::fmod(std::fmod(discAngle, 360.0f) + 360.0f, 360.0f);
    // The tween holds only a weak reference, so it neither keeps the wheel alive nor touches it
    // after it is destroyed.
    std::weak_ptr<Engine::Object> weak = weak_from_this();
    turning = Engine::TweenFloat(from, target, spinDuration, [weak](float angle) {
        auto self = weak.lock();
        if (!self || self->IsDestroyed()) return;
        static_cast<FortuneSpinWheel*>(self.get())->Turn(angle);
    });
    turning.SetLink(*this).SetEase(Engine::Ease::InOutQuart);
    turning.OnComplete([weak, index] {
        auto self = weak.lock();
        if (!self || self->IsDestroyed()) return;
        auto* wheel = static_cast<FortuneSpinWheel*>(self.get());
        // An index outside the pieces still turns the disc but lights nothing.
        if (index >= 0 && index < static_cast<int>(wheel->wheelPieces.size()))
            wheel->wheelPieces[static_cast<std::size_t>(index)]->SetPieceHighlight(true);
        wheel->_isSpinning = false;
        // The end callback is moved out and both slots are emptied before it runs. That way it can
        // set callbacks or start another spin without having them wiped afterwards; _isSpinning is
        // cleared first for the same reason.
        auto end = std::move(wheel->_onSpinEndEvent);
        wheel->_onSpinStartEvent = nullptr;
        wheel->_onSpinEndEvent = nullptr;
        if (end) end();
    });
}

// ---- Scaler ----

float FixedWheelReward::ScaleFor(int width, int height) {
    // Avoids dividing by zero while the screen has no height. Otherwise the result is near 1 when
    // width to height is 1 to 1.78: 1080 by 1920 gives 0.5625 * 1.78, about 1.001.
    if (height <= 0) return 1;
    return static_cast<float>(width) / static_cast<float>(height) * kAspect;
}

void FixedWheelReward::Update() {
    // Worked out every frame, so a resized or rotated screen is followed without any event.
    const auto* ui = Engine::UiSystem::TryCurrent();
    if (ui == nullptr) return;
    const glm::ivec2 size = ui->ScreenSize();
    const float s = ScaleFor(size.x, size.y);
    const glm::vec3 scale{s, s, s};
    GetNode()->SetLocalScale(scale);
    for (Engine::Node* ring : {&*fxRotate1, &*fxRotate2, &*fxRotate3, &*fxRotate4})
        ring->SetLocalScale(scale);
}

// ---- Screen ----

FortuneWheelScene* FortuneWheelScene::Instance() {
    return current;
}

FortuneWheelScene::~FortuneWheelScene() {
    // A newer screen may have taken the place already, so only this screen's own entry is cleared.
    if (current == this) current = nullptr;
}

void FortuneWheelScene::OnObjectDestroyed() {
    if (current == this) current = nullptr;
    spinHoldButton->OnHoldClicked = nullptr;
    spinHoldButton->OnReleaseButton = nullptr;
    Controller::OnObjectDestroyed();
}

void FortuneWheelScene::OnAwake() {
    Controller::OnAwake();
    current = this;
    fortuneMilestoneButton->onClick = Call(&FortuneWheelScene::OnClickFortuneMilestone);
    fortuneCoinPackButton->onClick = Call(&FortuneWheelScene::OnClickFortuneCoinPack);
    spinButton->onClick = Call(&FortuneWheelScene::OnClickSpin);
    stopButton->onClick = Call(&FortuneWheelScene::OnClickStop);
    eventQuestButton->onClick = Call(&FortuneWheelScene::OnClickEventQuest);
    backButton->onClick = Call(&FortuneWheelScene::OnKeyBack);
    spinHoldButton->OnHoldClicked = Call(&FortuneWheelScene::OnHoldingSpin);
    spinHoldButton->OnReleaseButton = Call(&FortuneWheelScene::OnHoldReleaseSpin);
    itemContainer->Init({std::string(FortuneWheelItems::kPremium),
                         std::string(FortuneWheelItems::kCoin),
                         std::string(FortuneWheelItems::kPoint)});
    const auto* data = WheelData();
    // Read once, when the screen awakes; both navigator rows carry this end time, or 0 when there
    // is no data.
    const std::int64_t end = data ? data->endTime : 0;
    _navigatorItemViewModels = {
        {1, "STRING_DAILY_QUEST_CHESTS", end, ENavigatorType::DailyQuest},
        {2, "STRING_DAILY_EVENT_DEALS", end, ENavigatorType::PopupLuckySpin},
    };
    criticalTextTransform->SetActive(false);
    stopButton->GetNode()->SetActive(false);
}

void FortuneWheelScene::OnActive(std::shared_ptr<Data> data) {
    Controller::OnActive(std::move(data));
    IsAsyncComplete = true;
    if (IOverlayMenu* menu = IOverlayMenu::TryInstance())
        menu->ChangeShowSetting(OverlayShowSetting::None);
    StartCountdown();
    CheckReddot();
    ShowSpinPrice();
    SetFortuneWheelView();
}

// Does not refill the slices as OnActive does, because SetDataView would put out the light on the
// last winning slice.
void FortuneWheelScene::OnTopView() {
    Controller::OnTopView();
    if (IOverlayMenu* menu = IOverlayMenu::TryInstance())
        menu->ChangeShowSetting(OverlayShowSetting::None);
    StartCountdown();
    CheckReddot();
    ShowSpinPrice();
}

void FortuneWheelScene::StartCountdown() {
    const auto* data = WheelData();
    // Without data there is no end time to count to, so the label is left as it is.
    if (data == nullptr) return;
    std::weak_ptr<Engine::Object> weak = weak_from_this();
    StartRoutine(EventHelper::CountdownTimer(
        data->endTime, endInText.Ptr(),
        [weak] {
            // The timer may run out after the screen has gone; if it is still there, the end of
            // the event closes it just as the back button would.
            if (auto self = weak.lock(); self && !self->IsDestroyed())
                static_cast<FortuneWheelScene*>(self.get())->OnEndEvent();
        },
        std::string(kEndColour), "STRING_END_COUNT"));
}

void FortuneWheelScene::RefreshUI() {
    CheckReddot();
    ShowSpinPrice();
    SetFortuneWheelView();
}

void FortuneWheelScene::ShowSpinPrice() {
    spinPrice->Init(std::string(FortuneWheelItems::kCoin), 1);
}

void FortuneWheelScene::OnHidden() {
    Controller::OnHidden();
    // The automatic loop is not cancelled here. It finds this flag cleared at its next CanAutoSpin
    // check and ends by itself.
    _isAutoSpin = false;
    stopButton->GetNode()->SetActive(false);
    spinButton->GetNode()->SetActive(true);
}

void FortuneWheelScene::OnKeyBack() {
    // Ends the automatic loop's wait before the screen closes.
    if (cancellationSpinToken) cancellationSpinToken->Cancel();
    Controller::OnKeyBack();
}

void FortuneWheelScene::OnEndEvent() {
    OnKeyBack();
}

void FortuneWheelScene::CheckReddot() {
    auto& badges = ReddotManager::Instance();
    badges.CheckReddot(ReddotName::EventSpecial);
    // No badge of the wheel hangs under the special events (its event maps to no badge), so the
    // two it shows are worked out here.
    badges.CheckReddot(ReddotName::FortuneWheelMilestone);
    badges.CheckReddot(ReddotName::FortuneWheelQuest);
    // Reads the results of the checks above, so it has to follow them.
    milestoneReddot->SetActive(badges.HaveReddot(ReddotName::FortuneWheelMilestone));
    questReddot->SetActive(badges.HaveReddot(ReddotName::FortuneWheelQuest));
}

void FortuneWheelScene::SetFortuneWheelView() {
    if (auto* wheel = FortuneWheelManager::TryInstance())
        fortuneWheel->SetDataView(wheel->GetFortuneWheelItems());
}

Engine::Task<> FortuneWheelScene::OnClickSpin() {
    // Keeps the object's memory valid across the waits below. It does not stop the screen from
    // being destroyed, hence the IsDestroyed checks after them.
    auto keep = Self<FortuneWheelScene>();
    // The release that ends a hold is no single spin.
    if (holdFired || _isAutoSpin || fortuneWheel->IsSpinning()) co_return;
    // Too few coins opens the navigator popup instead, and no request is sent.
    if (!FortuneWheelUtil::Instance().IsEnoughFortuneCoin()) {
        auto open = std::make_shared<PopupNavigatorData>();
        open->listNavigatorItemModel = _navigatorItemViewModels;
        open->showingView = std::string(kScene);
        co_await SceneManager::Instance().Popup(std::string(kPopupNavigatorScene), open);
        co_return;
    }
    // The wheel takes no taps until it stops: the end of the spin gives them back.
    ActiveCanvasEvent(false);
    const auto answer = co_await FortuneWheelManager::Instance().GachaFortuneWheel();
    if (IsDestroyed()) co_return;
    // No spin will follow, so taps have to be given back here.
    if (!answer) {
        ActiveCanvasEvent(true);
        co_return;
    }
    // The answer counts slices from 1 and the disc from 0: a reward of 3 turns to piece 2.
    fortuneWheel->Spin(answer->rewardReceived - 1);
    // A bonus of 1 means no bonus, so only other values show the bonus text.
    const bool bonus = answer->fortunePointBonus.bonus != 1;
    std::weak_ptr<Engine::Object> weak = weak_from_this();
    // Set after Spin, which works because the callback runs only when the turn completes. The
    // rewards are copied into it, since the answer belongs to this coroutine, which ends long
    // before the disc stops.
    fortuneWheel->OnSpinEnd([weak, bonus, rewards = answer->rewards] {
        auto self = weak.lock();
        if (!self || self->IsDestroyed()) return;
        auto* screen = static_cast<FortuneWheelScene*>(self.get());
        if (bonus) screen->ShowCriticalTextAnimation();
        screen->StartRoutine(screen->OnSpinEnd(rewards));
    });
}

// Takes the rewards by value because the callback that supplies them is gone before the popup's
// wait is over.
Engine::Task<> FortuneWheelScene::OnSpinEnd(DicItem rewards) {
    ActiveCanvasEvent(true);
    auto popup = std::make_shared<PopupReward::PopupRewardData>();
    popup->DictRewardItems = std::move(rewards);
    co_await SceneManager::Instance().Popup(std::string(PopupReward::kScene), popup);
    if (IsDestroyed()) co_return;
    CheckReddot();
    ShowSpinPrice();
}

void FortuneWheelScene::OnHoldingSpin() {
    // Set before the coin check, so that the click ending a hold is swallowed even when the player
    // has no coin.
    holdFired = true;
    if (FortuneWheelUtil::Instance().IsEnoughFortuneCoin()) stopButton->GetNode()->SetActive(true);
}

void FortuneWheelScene::OnHoldReleaseSpin() {
    // The click of this same release comes in this frame; the mark goes with the next one.
    std::weak_ptr<Engine::Object> weak = weak_from_this();
    // The weak reference is passed as a parameter, not captured: parameters are kept with the
    // coroutine, while the lambda itself is gone once this statement ends.
    StartRoutine([](std::weak_ptr<Engine::Object> screen) -> Engine::Task<> {
        co_await Engine::NextFrame();
        if (auto self = screen.lock(); self && !self->IsDestroyed())
            static_cast<FortuneWheelScene*>(self.get())->holdFired = false;
    }(weak));
    if (!FortuneWheelUtil::Instance().IsEnoughFortuneCoin()) return;
    _isAutoSpin = true;
    spinButton->GetNode()->SetActive(false);
    StartRoutine(AutoSpin());
}

// _isSpinning is the screen's own flag, set only by automatic spins; the disc keeps a separate one
// behind IsSpinning().
bool FortuneWheelScene::CanAutoSpin() const {
    return !_isSpinning && _isAutoSpin && FortuneWheelUtil::Instance().IsEnoughFortuneCoin();
}

// One round is a check, a request, a turn and a pause of kAutoSpinPauseMs. Coins are checked again
// each round, so the loop ends by itself when they run out. No reward popup is opened between
// rounds.
Engine::Task<> FortuneWheelScene::AutoSpin() {
    auto keep = Self<FortuneWheelScene>();
    while (true) {
        if (!CanAutoSpin()) {
            CancelAutoSpinToken();
            co_return;
        }
        const auto answer = co_await FortuneWheelManager::Instance().GachaFortuneWheel();
        if (IsDestroyed()) co_return;
        if (!answer) {
            CancelAutoSpinToken();
            co_return;
        }
        std::weak_ptr<Engine::Object> weak = weak_from_this();
        // Must come before Spin, which calls it at once. Otherwise _isSpinning would still be
        // false at the wait below, and the loop would go on without waiting for the disc.
        fortuneWheel->OnSpinStart([weak] {
            if (auto self = weak.lock(); self && !self->IsDestroyed()) {
                auto* screen = static_cast<FortuneWheelScene*>(self.get());
                screen->_isSpinning = true;
                screen->HoldControlsWhileTurning(true);
            }
        });
        fortuneWheel->Spin(answer->rewardReceived - 1);
        const bool bonus = answer->fortunePointBonus.bonus != 1;
        // Runs even if the loop was stopped in the middle of a turn, so the buttons held at the
        // start are always released once the disc stops.
        fortuneWheel->OnSpinEnd([weak, bonus] {
            auto self = weak.lock();
            if (!self || self->IsDestroyed()) return;
            auto* screen = static_cast<FortuneWheelScene*>(self.get());
            screen->_isSpinning = false;
            screen->HoldControlsWhileTurning(false);
            if (bonus) screen->ShowCriticalTextAnimation();
            screen->CheckReddot();
        });
        // A new source for each round, because the previous one may already be cancelled.
        cancellationSpinToken.emplace();
        const Engine::CancellationToken token = cancellationSpinToken->Token();
        // Ends when the disc stops or the player stops the loop. Cancelling ends only this wait;
        // the disc still turns on to its slice.
        co_await Engine::WaitUntil([this, token] { return !_isSpinning || token.IsCanceled(); });
        if (token.IsCanceled()) co_return;
        co_await Engine::Delay(kAutoSpinPauseMs);
    }
}

void FortuneWheelScene::HoldControlsWhileTurning(bool held) {
    // While automatic spinning turns a slice the screen takes no taps but the stop button's:
    // stopping must work at any moment, not only in the pause between two spins.
    for (Engine::Button* button :
         {&*backButton, &*fortuneMilestoneButton, &*eventQuestButton, &*fortuneCoinPackButton})
        button->SetInteractable(!held);
}

void FortuneWheelScene::OnClickStop() {
    CancelAutoSpinToken();
}

void FortuneWheelScene::CancelAutoSpinToken() {
    // There is no source before the first automatic turn, as when a navigation button is tapped on
    // a screen that has only made single spins.
    if (!cancellationSpinToken) return;
    _isAutoSpin = false;
    cancellationSpinToken->Cancel();
    stopButton->GetNode()->SetActive(false);
    spinButton->GetNode()->SetActive(true);
}

void FortuneWheelScene::ShowCriticalTextAnimation() {
    criticalTextTransform->SetActive(true);
    // An earlier animation still running would hide the text in the middle of the new one when it
    // completed.
    bonusTween.Kill();
    std::weak_ptr<Engine::Node> weak = criticalTextTransform->Self<Engine::Node>();
    bonusTween =
        Engine::ScaleTo(*criticalTextTransform, {kBonusScale, kBonusScale, 0}, kBonusSeconds);
    bonusTween.SetEase(Engine::Ease::OutElastic);
    bonusTween.OnComplete([weak] {
        if (auto node = weak.lock()) {
            // Back to full size, so that the next bonus grows from 1 to 1.2 again.
            node->SetLocalScale({1, 1, 1});
            node->SetActive(false);
        }
    });
}

void FortuneWheelScene::OnClickFortuneMilestone() {
    CancelAutoSpinToken();
    (void)SceneManager::Instance().AsyncView(std::string(kMilestoneScene), false, nullptr, true);
}

void FortuneWheelScene::OnClickEventQuest() {
    // Comes before the data check, so automatic spinning stops even when there is no data and no
    // popup opens.
    CancelAutoSpinToken();
    const auto* data = WheelData();
    if (data == nullptr) return;
    auto open = std::make_shared<FortuneWheelQuestScene::FortuneWheelQuestSceneData>();
    open->quests = data->quests;
    open->endTime = data->endTime;
    (void)SceneManager::Instance().Popup(std::string(kQuestScene), open);
}

void FortuneWheelScene::OnClickFortuneCoinPack() {
    // Stops automatic spinning first, so that no more coins are spent while the player is in the
    // shop.
    CancelAutoSpinToken();
    auto open = std::make_shared<SceneIAPData>();
    open->openShipType = MerchantShipType::Limited;
    open->openShopType = ShopType::FortuneWheel;
    (void)SceneManager::Instance().AsyncView(std::string(SceneIAP::kScene), true, open, true);
}

}  // namespace Velkar
