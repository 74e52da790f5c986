/*
 * Drives what the maze board shows: the prop on a slot, the floor's gate, the player's token and
 * the dragged camera. A prop takes its slot in InitProp, then switches between dark, lit and
 * hidden by toggling its child nodes. The camera must be given its board through Bind. From then
 * on drags only set a target height, FixedUpdate eases the real height toward it, and Place turns
 * that height into the board's offset. Tween callbacks hold weak pointers, since a component may
 * be destroyed before its animation ends.
 */
#include "maze/board/maze_props.h"

#include <algorithm>
#include <cmath>

#include "core/progress/progress_utils.h"
#include "core/text/number_format.h"
#include "engine/animation/tween/tweens.h"
#include "engine/log/log.h"
#include "engine/scene/node.h"
#include "engine/task/loop.h"
#include "engine/task/wait.h"
#include "engine/time/clock.h"
#include "engine/ui/core/rect_transform.h"
#include "engine/ui/core/ui_system.h"
#include "records/maze/maze_wire.h"
#include "services/maze/maze_heroes.h"
#include "services/maze/maze_rules.h"

namespace Velkar {

namespace {

constexpr double kShrinkSeconds = 0.3;
constexpr float kJumpHeight = 40;
constexpr double kJumpUpSeconds = 1.0;
constexpr double kJumpDownSeconds = 0.25;
constexpr double kGlowMs = 1200;

// The tint is grey with full alpha, so a dark icon drops to 94/255, about 0.37, of its brightness
// without turning transparent.
void Paint(Engine::UiImage& image, bool lit) {
    const float shade = lit ? 1.0f : MazeProp::kDark;
    image.colour = {shade, shade, shade, 1};
}

// The picture and name of each kind of slot.
struct PropLook {
    MazeType kind;
    const char* sprite;
    const char* name;
};
// A kind without an entry here keeps whatever sprite and name the prop already had, so a new slot
// kind needs a row.
constexpr PropLook kLooks[] = {
    {MazeType::Boss, "maze_prop_boss", "STRING_MAZE_PROP_BOSS"},
    {MazeType::EliteEnemy, "maze_prop_elite", "STRING_MAZE_PROP_ELITE"},
    {MazeType::NormalEnemy, "maze_prop_enemy", "STRING_MAZE_PROP_ENEMY"},
    {MazeType::MiniBoss, "maze_prop_miniboss", "STRING_MAZE_PROP_MINIBOSS"},
    {MazeType::Campsite, "maze_prop_campsite", "STRING_MAZE_PROP_CAMPSITE"},
    {MazeType::GuardianCampsite, "maze_prop_guarded", "STRING_MAZE_PROP_GUARDED"},
    {MazeType::ShrineOfRejuvenation, "maze_prop_rejuvenation", "STRING_MAZE_PROP_REJUVENATION"},
    {MazeType::ShrineOfResurrection, "maze_prop_resurrection", "STRING_MAZE_PROP_RESURRECTION"},
    {MazeType::Merchant, "maze_prop_merchant", "STRING_MAZE_PROP_MERCHANT"},
};

double FrameSeconds() {
    return Engine::Loop::Current().Time().DeltaMs() / 1000.0;
}

}  // namespace

// ---- Prop ---------------------------------------------------------------------------------

bool MazeProp::Fighting() const {
    // False until InitProp has supplied a slot, which lets LightObject ask without checking data
    // itself.
    return data && MazeUtil::IsFightingKind(data->mazeType);
}

bool MazeProp::IsShown() const {
    return GetNode()->ActiveSelf();
}

// Sets content only: the icon's tint and isLight keep their values until DarkObject or LightObject
// runs. The name stays hidden until the prop is lit.
void MazeProp::InitProp(Engine::Ref<MazeSlotData> slot) {
    cp->SetActive(false);
    chest->SetActive(false);
    data = std::move(slot);
    for (const PropLook& look : kLooks) {
        if (look.kind != data->mazeType) continue;
        icon->SetSprite(look.sprite);
        nameProp->SetTextKey(look.name);
    }
    handAnim->SetActive(false);
    glow->SetActive(false);
    if (Fighting()) {
        cp->SetActive(true);
        chest->SetActive(true);
        // With no enemies the power label keeps its previous text, although its node is shown.
        if (!data->enemies.empty()) CaculateTotalCombat(data->enemies);
    } else {
        cp->SetActive(false);
    }
    nameProp->GetNode()->SetActive(false);
}

void MazeProp::CaculateTotalCombat(const std::vector<Engine::Ref<MazeHero>>& heroes) {
    const std::int64_t power = MazeHeroes::TeamCombatPower(heroes);
    txtCp->SetText(NumberFormatUtil::FormatMoney(static_cast<double>(power)));
    if (power == 0)
        Engine::LogInfo(Engine::LogChannel::General, "cp ==0 {}",
                        MazeUtil::CellText(data->position));
}

void MazeProp::DarkObject() {
    Paint(*icon, false);
    cp->SetActive(false);
    chest->SetActive(false);
    glow->SetActive(false);
    handAnim->SetActive(false);
    isLight = false;
    nameProp->GetNode()->SetActive(false);
}

// Activates the icon but not the prop's own node, so a prop hidden by PlayHideAnim stays out of
// sight until Active or ShowIcon is called.
void MazeProp::LightObject() {
    icon->GetNode()->SetActive(true);
    Paint(*icon, true);
    glow->SetActive(true);
    handAnim->SetActive(true);
    isLight = true;
    if (Fighting()) {
        cp->SetActive(true);
        chest->SetActive(true);
    }
    nameProp->GetNode()->SetActive(true);
}

// Undoes the unanimated hide, which switches off both the icon and the prop's node; Active
// restores only the latter.
void MazeProp::ShowIcon() {
    icon->GetNode()->SetActive(true);
    GetNode()->SetActive(true);
}

// isLight drops at once, even while the icon is still shrinking, so IsLight and IsShown can
// disagree for 0.3 s.
void MazeProp::PlayHideAnim(bool isNeedAnim) {
    isLight = false;
    handAnim->SetActive(false);
    Engine::Node& iconNode = *icon->GetNode();
    if (isNeedAnim) {
        Engine::KillTweensOf(iconNode);
        std::weak_ptr<MazeProp> weak = Self<MazeProp>();
        Engine::ScaleTo(iconNode, 0.0f, kShrinkSeconds).OnComplete([weak] {
            const auto self = weak.lock();
            if (!self || self->IsDestroyed()) return;
            // Hide first, then restore the scale: the other order could show the icon at full size
            // again. The reset lets the same prop be shown later.
            self->GetNode()->SetActive(false);
            self->icon->GetNode()->SetLocalScale(glm::vec3(1));
        });
        Engine::ScaleTo(*chest, 0.0f, kShrinkSeconds).OnComplete([weak] {
            const auto self = weak.lock();
            if (self && !self->IsDestroyed()) self->chest->SetLocalScale(glm::vec3(1));
        });
    } else {
        iconNode.SetActive(false);
        GetNode()->SetActive(false);
        chest->SetActive(false);
    }
}

void MazeProp::Active() {
    GetNode()->SetActive(true);
}

// ---- Gate ---------------------------------------------------------------------------------

void GateProps::HideAllGate() {
    chestNotFinish->SetActive(false);
    ChestReadyColect->SetActive(false);
    nomalGate->SetActive(false);
    hardGate->SetActive(false);
}

// States other than NotFinish and ReadyCollect all end in the open gates. HideAllGate runs first
// so that pictures of the previous state never remain.
void GateProps::ShowAnimation(int animStage, int curentStage) {
    HideAllGate();
    shownState = animStage;
    GetNode()->SetActive(true);
    if (animStage == NotFinish) {
        chestNotFinish->SetActive(true);
    } else if (animStage == ReadyCollect) {
        ChestReadyColect->SetActive(true);
    } else {
        // The hard gate appears only on stage 1 with its feature unlocked; the normal gate then
        // moves to another anchor to share the space.
        const bool both = curentStage == 1 && Utilities::CheckUnlockFeature("mazeHardGate");
        nomalGate->SetActive(true);
        auto gate = nomalGate->Get<Engine::RectTransform>();
        const auto anchor =
            (both ? positionNotUnlock : positionUnlock)->Get<Engine::RectTransform>();
        if (gate && anchor) gate->SetAnchoredPosition(anchor->AnchoredPosition());
        hardGate->SetActive(both);
    }
}

// ---- Token --------------------------------------------------------------------------------

void MazePlayer::OnAwake() {
    glowEffect->SetActive(false);
}

// Rises 40 units in 1 s and drops back in 0.25 s. The glow runs on its own timer and goes out
// after 1.2 s, just before the landing at 1.25 s.
void MazePlayer::Jumping() {
    glowEffect->SetActive(true);
    auto rect = body->Get<Engine::RectTransform>();
    if (rect) {
        // Stops a jump still in progress, so two tweens don't pull the body to different heights.
        Engine::KillTweensOf(*body);
        std::weak_ptr<MazePlayer> weak = Self<MazePlayer>();
        Engine::AnchorTo(*rect, {0, kJumpHeight}, kJumpUpSeconds).OnComplete([weak] {
            const auto self = weak.lock();
            if (!self || self->IsDestroyed()) return;
            if (auto down = self->body->Get<Engine::RectTransform>())
                Engine::AnchorTo(*down, {0, 0}, kJumpDownSeconds);
        });
    }
    StartRoutine(HideGlowLater());
}

Engine::Task<> MazePlayer::HideGlowLater() {
    co_await Engine::DelayRealtime(kGlowMs);
    glowEffect->SetActive(false);
}

// ---- Camera -------------------------------------------------------------------------------

void AcamazeCamera::Bind(Engine::Node* node, float unitPixels) {
    // The board and unit must be set before FitScreen, which scales and places the board with
    // them. Without a UI system or a screen height the aspect falls back to 1.
    board = node;
    unit = unitPixels;
    const Engine::UiSystem* ui = Engine::UiSystem::TryCurrent();
    const glm::ivec2 screen = ui ? ui->ScreenSize() : glm::ivec2(0);
    FitScreen(screen.y > 0 ? static_cast<float>(screen.x) / static_cast<float>(screen.y) : 1.0f);
}

// Place has to follow the scale change because the board's offset includes Zoom.
void AcamazeCamera::FitScreen(float aspect) {
    cameraSize = MazeUtil::CameraSize(aspect);
    if (board) board->SetLocalScale(glm::vec3(Zoom(), Zoom(), 1));
    Place();
}

float AcamazeCamera::Zoom() const {
    return MazeUtil::kWideCameraSize / cameraSize;
}

void AcamazeCamera::onBeginDragDelegate() {
    if (isRunning) return;
    isSwiping = true;
    startHeight = height;
}

// swipeVelocity acts as an offset in board units that grows over the drag's events. With the
// default settings, 25 pixels in a 0.02 s frame add 25 * 1 * 0.02 * 4 = 2. The target may leave
// the floor's range here; FixedUpdate clamps it.
void AcamazeCamera::OnDragDelegate(float deltaY, float frameSeconds) {
    if (isRunning) return;
    swipeVelocity =
        std::clamp(swipeVelocity + deltaY * swipeSpeed * frameSeconds * swipeAcceleration,
                   -maxSwipeSpeed, maxSwipeSpeed);
    // Dragging the board up shows the rows above: the camera rises.
    targetHeight = startHeight - swipeVelocity;
}

// Easing starts with the first drag and carries on after the finger lifts, as isSwiping stays set.
void AcamazeCamera::FixedUpdate() {
    if (isRunning || !isSwiping) return;
    if (isPanelOpen && isPanelOpen()) return;
    const float target = std::clamp(targetHeight, kMinHeight, kMaxHeight);
    const float dt = static_cast<float>(FrameSeconds());
    if (dt <= 0) return;
    // Critically damped easing toward the target.
    const float omega = 2.0f / std::max(smoothTime, 0.0001f);
    const float x = omega * dt;
    // Approximates exp(-x). With smoothTime 0.5 and a 0.02 s frame, omega is 4, x is 0.08 and
    // decay about 0.923; from rest at 0 toward 1 the first step reaches only about 0.003, a soft
    // start.
    const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    const float change = height - target;
    const float temp = (smoothingVelocity + omega * change) * dt;
    smoothingVelocity = (smoothingVelocity - omega * temp) * decay;
    float next = target + (change + temp) * decay;
    // True when the step reached or passed the target from the side it started on; snapping there
    // and clearing the speed prevents swinging back.
    if ((target - height > 0) == (next > target)) {
        next = target;
        smoothingVelocity = 0;
    }
    height = next;
    Place();
}

// Clears the target along with the height, otherwise the next FixedUpdate would ease the camera
// back to the old target.
void AcamazeCamera::RestCamera() {
    targetHeight = 0;
    startHeight = 0;
    height = 0;
    smoothingVelocity = 0;
    Place();
}

// Not clamped to kMaxHeight, which the tutorial relies on to reach height 4 when the limit for
// drags is 3.
void AcamazeCamera::SetHeight(float value) {
    height = value;
    Place();
}

// isRunning shuts out drags and easing, which would otherwise fight the tween over the height.
Engine::Task<> AcamazeCamera::SetTutorialCamera() {
    isRunning = true;
    std::weak_ptr<AcamazeCamera> weak = Self<AcamazeCamera>();
    auto move = [this, weak](float to) {
        return Engine::TweenFloat(height, to, kTutorialSeconds, [weak](float value) {
            if (const auto self = weak.lock(); self && !self->IsDestroyed()) self->SetHeight(value);
        });
    };
    move(kTutorialHeight);
    // Delay counts milliseconds: 3000 ms cover the 1.5 s rise plus 1.5 s of rest at the top. The
    // descent takes another 1.5 s, 4.5 s in all.
    co_await Engine::Delay(kTutorialSeconds * 2000);
    move(0);
    co_await Engine::Delay(kTutorialSeconds * 1000);
    isRunning = false;
}

// The board moves down as the camera rises: at height 2, 380 pixels per unit and zoom 1, y becomes
// -760. Its x is kept. Before Bind this does nothing.
void AcamazeCamera::Place() {
    if (!board) return;
    if (auto rect = board->Get<Engine::RectTransform>())
        rect->SetAnchoredPosition({rect->AnchoredPosition().x, -height * unit * Zoom()});
}

}  // namespace Velkar
