/*
 * Steers the battle camera in two ways. In the Normal and Lobby states, Ease runs from LateUpdate
 * and carries position, yaw, field of view and look-at offset toward currentConfig, while
 * ChangeCameraSetting only swaps that goal. The entrance coroutines set another state, which stops
 * Ease, then place the camera and show their effects themselves before they put Normal or the
 * earlier state back. Create has to fill in the nodes and cameras before OnAwake uses them. The
 * drag surface at the end reaches the rig through the static Instane pointer.
 */
#include "battle_view/camera/main_camera.h"

#include <algorithm>
#include <cmath>
#include <random>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/log/log.h"
#include "engine/render3d/figure/effects.h"
#include "engine/render3d/scene/camera3d.h"
#include "engine/scene/node.h"
#include "engine/task/loop.h"
#include "engine/task/wait.h"
#include "engine/time/clock.h"
#include "engine/ui/core/ui_system.h"
#include "engine/ui/input/pointer_target.h"
#include "screens/sound/sound_ids.h"
#include "screens/sound/sound_manager.h"

namespace Velkar {

MainCamera* MainCamera::Instane = nullptr;

namespace {

// Nodes on this layer show only while the world camera is off for a full-screen entrance.
constexpr int kCinematicLayer = 6;
constexpr float kLightAhead = 20;

// A step that falls short of the goal only by rounding reaches it: a change of 20 degrees at
// 0.2 a step takes 100 steps, not 101.
constexpr float kStepSlack = 1e-3f;

// A goal nearer than one step is returned as it is, so repeated calls end exactly on it instead of
// swinging past. With a step of 0.2, going from (0, 15, -13) to (0, 15, -15) takes 10 calls.
glm::vec3 MoveTowards(glm::vec3 from, glm::vec3 to, float step) {
    const glm::vec3 delta = to - from;
    const float length = glm::length(delta);
    return length <= step + kStepSlack || length < 1e-6f ? to : from + delta * (step / length);
}

float MoveTowards(float from, float to, float step) {
    return std::abs(to - from) <= step + kStepSlack ? to : from + (to > from ? step : -step);
}

float FrameSeconds() {
    return static_cast<float>(Engine::Loop::Current().Time().DeltaMs() / 1000.0);
}

// The returned node is an inactive holder, and the effect below it carries the scale. Callers can
// move, turn and switch the holder without disturbing that scale.
std::shared_ptr<Engine::Node> EffectNode(Engine::Node& parent, const char* name,
                                         Engine::EffectShape shape, glm::vec4 colour, float scale) {
    auto node = parent.CreateChild(name);
    auto effect = Engine::BuildEffect(shape, colour);
    effect->SetLocalScale(glm::vec3(scale));
    node->AddChild(effect);
    node->SetActive(false);
    return node;
}

// Goes down the whole tree because the visible effect sits below its holder. It reaches only the
// children present at the time, so call it after the effect is attached.
void SetLayer(Engine::Node& node, int layer) {
    node.SetLayer(layer);
    for (const auto& child : node.Children()) SetLayer(*child, layer);
}

}  // namespace

namespace {

// The settings are made for a 9:16 screen; a narrower one sees more above and below instead of
// less across, so that both lines still fit between its edges.
float FittedFieldOfView(float degrees) {
    constexpr float kDesignedAspect = 9.0f / 16.0f;
    const auto* ui = Engine::UiSystem::TryCurrent();
    if (!ui || ui->ScreenSize().x <= 0 || ui->ScreenSize().y <= 0) return degrees;
    const float aspect = float(ui->ScreenSize().x) / float(ui->ScreenSize().y);
    if (aspect >= kDesignedAspect) return degrees;
    // Widens the vertical angle so that the horizontal one stays as on a 9:16 screen. At 1:2 the
    // factor is 0.5625 / 0.5 = 1.125, so 56 degrees becomes 2 x atan(tan(28) x 1.125), about 61.8.
    const float half = std::tan(glm::radians(degrees) / 2) * kDesignedAspect / aspect;
    return glm::degrees(2 * std::atan(half));
}

}  // namespace

void MainCamera::CameraConfig::CalculateTargetDelta() {
    // With the lobby's numbers, 14 - 9 x tan(62) gives about -2.9, so that view aims below the
    // target; the boss's 15 - 15 x tan(45) gives 0. The result is stored, so a config edited later
    // keeps its old offset until this runs on it again.
    TargetDelta =
        glm::vec3(0, CameraHeight - CameraDistance * std::tan(glm::radians(CameraAngle)), 0);
}

std::shared_ptr<Engine::Node> MainCamera::Create() {
    auto root = std::make_shared<Engine::Node>("BattleCamera");
    auto rig = root->Add<MainCamera>();
    rig->CameraTarget = root->CreateChild("CameraTarget");
    rig->pivot = rig->CameraTarget->CreateChild("Pivot");
    rig->cameraNode = rig->pivot->CreateChild("Camera");
    rig->currentCamera = rig->cameraNode->Add<Engine::Camera3D>();
    // The two masks are exact opposites: this camera draws every layer but the cinematic one, and
    // the skill camera draws nothing else. An effect left off that layer would vanish during a
    // full-screen entrance.
    rig->currentCamera->cullingMask = ~(1u << kCinematicLayer);
    rig->currentCamera->farPlane = 140;
    rig->uICamera = rig->currentCamera;
    // As a child of the camera node it shares the world camera's pose without being moved itself,
    // so an effect placed in front of one is in front of the other.
    rig->activeSkillCamera = rig->cameraNode->CreateChild("SkillCamera")->Add<Engine::Camera3D>();
    rig->activeSkillCamera->depth = 1;
    rig->activeSkillCamera->clear = Engine::CameraClear::Color;
    rig->activeSkillCamera->clearColor = {0.02f, 0.02f, 0.05f, 1};
    rig->activeSkillCamera->cullingMask = 1u << kCinematicLayer;
    rig->activeSkillCamera->SetEnabled(false);

    // The settings of the battle, seen from high behind the heroes so that both lines fit a
    // portrait screen: a wide walk, the fight, a grander boss. Each looks straight at the
    // middle of the field (its look-at offset is about nil), so that the fight stands in the
    // middle of the screen, clear of the home screen's buttons above and below it and of the
    // battle screen's hero panels.
    rig->idleMoveConfig = {
        .CameraHeight = 16, .CameraDistance = 14, .FieldOfView = 56, .CameraAngle = 48.8f};
    rig->moveConfig = {
        .CameraHeight = 16, .CameraDistance = 14, .FieldOfView = 58, .CameraAngle = 48.8f};
    rig->normalCombatConfig = {
        .CameraHeight = 15, .CameraDistance = 13, .FieldOfView = 56, .CameraAngle = 49.1f};
    rig->bossCombatConfig = {
        .CameraHeight = 15, .CameraDistance = 15, .FieldOfView = 58, .CameraAngle = 45};
    rig->bossDungeonCombatConfig = {
        .CameraHeight = 16, .CameraDistance = 15, .FieldOfView = 60, .CameraAngle = 46.8f};
    // The lobby looks steeply down on both teams from close behind the heroes, framed between
    // the top bar and the hero panel of the lobby screen; steep enough that the level badges
    // under the enemy front row stay clear of the heads of the player's front row.
    rig->lobbyConfig = {
        .CameraHeight = 14, .CameraDistance = 9, .FieldOfView = 50, .CameraAngle = 62};

    // The boss set: meteors, light pillars and warning marks over the heroes.
    BossAppear& set = rig->bossAppearData;
    set.root = root->CreateChild("BossAppear");
    set.MeteorObjects =
        EffectNode(*set.root, "MeteorObjects", Engine::EffectShape::Burst, {1, 0.4f, 0.15f, 1}, 6);
    SetLayer(*set.MeteorObjects, kCinematicLayer);
    for (int i = 0; i < BossAppear::kMeteors; ++i) {
        auto meteor = EffectNode(*set.root, "Meteor", Engine::EffectShape::Fireball,
                                 {1, 0.5f, 0.2f, 1}, 2.5f);
        // Spreads the five meteors 3 units apart, at x = -6, -3, 0, 3 and 6.
        meteor->SetLocalPosition({-6.0f + 3.0f * static_cast<float>(i), 9, 14});
        meteor->SetLocalEulerDegrees({60, 0, 0});
        set.FlyingMeteors.push_back(meteor);
    }
    set.BaseLightEffectTransform = set.root->CreateChild("Lights");
    set.BaseLightEffectTransform->SetActive(false);
    for (int i = 0; i < BossAppear::kMeteors; ++i) {
        auto light = set.BaseLightEffectTransform->CreateChild("Light");
        light->SetLocalPosition({-4.0f + 2.0f * static_cast<float>(i), 0, 0});
        auto visible = Engine::BuildEffect(Engine::EffectShape::Aura, {1, 0.6f, 0.3f, 1});
        visible->SetLocalScale(glm::vec3(2));
        light->AddChild(visible);
        // Only the child is switched off; its holder stays active below the inactive Lights node.
        // A light therefore shows when both its child and the Lights node are on, which lets an
        // entrance light fewer than five.
        visible->SetActive(false);
        set.LightEffects.push_back(light);
    }
    set.BaseNoticeEffectTransform = set.root->CreateChild("Notices");
    for (int i = 0; i < BossAppear::kNoticeMarks; ++i) {
        auto mark = EffectNode(*set.BaseNoticeEffectTransform, "Notice", Engine::EffectShape::Aura,
                               {1, 0.2f, 0.2f, 1}, 0.6f);
        set.NoticeMark.push_back(mark);
    }
    rig->towerSkyData =
        EffectNode(*root, "TowerSky", Engine::EffectShape::Burst, {0.5f, 0.6f, 1, 1}, 6);
    SetLayer(*rig->towerSkyData, kCinematicLayer);
    rig->towerAppearData =
        EffectNode(*root, "TowerAppear", Engine::EffectShape::Shield, {0.6f, 0.7f, 1, 1}, 4);
    return root;
}

void MainCamera::CalculateAll() {
    for (CameraConfig* config : {&moveConfig, &idleMoveConfig, &normalCombatConfig,
                                 &bossCombatConfig, &bossDungeonCombatConfig, &lobbyConfig}) {
        config->CalculateTargetDelta();
    }
}

void MainCamera::OnAwake() {
    Instane = this;
    // Must come before the offset is copied below, because TargetDelta is zero in every config
    // until it is calculated.
    CalculateAll();
    currentState = CameraState::Normal;
    currentConfig = &normalCombatConfig;
    targetDelta = currentConfig->TargetDelta;
    cameraNode->SetLocalPosition(ConfigPosition(*currentConfig));
    SetFieldOfView(FittedFieldOfView(currentConfig->FieldOfView));
    angleX = 0;
    LookAtTarget();
}

void MainCamera::OnObjectDestroyed() {
    // Clears the pointer only if it is still this rig's, so that destroying an old rig after a new
    // one has awoken leaves the new one reachable.
    if (Instane == this) Instane = nullptr;
    Component::OnObjectDestroyed();
}

// The place is local to the pivot, which sits at the target: up by the height and back along
// negative z. Turning the pivot therefore swings the camera around the target at an unchanged
// distance.
glm::vec3 MainCamera::ConfigPosition(const CameraConfig& config) const {
    return {0, config.CameraHeight, -config.CameraDistance};
}

void MainCamera::LookAtTarget() {
    cameraNode->LookAt(CameraTarget->WorldPosition() + targetDelta);
}

void MainCamera::SetFieldOfView(float degrees) {
    currentCamera->fieldOfView = degrees;
    activeSkillCamera->fieldOfView = degrees;
}

void MainCamera::ChangeCameraSetting(CameraSetting settingCamera) {
    // Indexed by the value of CameraSetting, so the order must match the enum and not the order of
    // the fields in the class. A value outside 0 to 5 is logged and leaves the current setting in
    // place.
    const CameraConfig* configs[] = {
        &normalCombatConfig, &bossCombatConfig, &bossDungeonCombatConfig,
        &moveConfig,         &lobbyConfig,      &idleMoveConfig};
    const int index = static_cast<int>(settingCamera);
    Engine::LogInfo(Engine::LogChannel::Battle, "Change Camera Setting => {}", index);
    if (index < 0 || index >= 6) return;
    currentConfig = configs[index];
}

void MainCamera::ChangeState(CameraState state) {
    Engine::LogInfo(Engine::LogChannel::Battle, "Change Camera State => {}",
                    static_cast<int>(state));
    // Takes effect at the next Ease or touch call, without moving the camera here. Any state but
    // Normal and Lobby freezes the easing, and only Normal accepts drags.
    currentState = state;
}

void MainCamera::Ease() {
    if (currentState != CameraState::Normal && currentState != CameraState::Lobby) return;
    const float factor = currentState == CameraState::Lobby ? kLobbyRate : 1;
    // Normally 10 x 0.02 = 0.2 units or degrees a call. In the lobby the factor of 1000 makes it
    // 200, so the camera lands on its setting in a single call.
    const float step = factor * moveSpeed * kFixedStep;
    // While a finger holds the camera, its position and yaw are left to the drag; easing them too
    // would pull against it. After release a full yaw of 30 degrees returns to zero in 150 calls.
    // Field of view and look-at offset go on easing meanwhile.
    if (rotateTouchId == kNoTouch) {
        cameraNode->SetLocalPosition(
            MoveTowards(cameraNode->LocalPosition(), ConfigPosition(*currentConfig), step));
        angleX = std::clamp(MoveTowards(angleX, 0.0f, step), -maxAngleX, maxAngleX);
        pivot->SetLocalEulerDegrees({0, angleX, 0});
    }
    SetFieldOfView(MoveTowards(currentCamera->fieldOfView,
                               FittedFieldOfView(currentConfig->FieldOfView),
                               factor * fovSpeed * kFixedStep));
    targetDelta = MoveTowards(targetDelta, currentConfig->TargetDelta, step);
    // Has to follow the position, yaw and offset changes, since the aim depends on all three.
    LookAtTarget();
    if (onTargetDepth) onTargetDepth(CameraTarget->WorldPosition().z);
}

void MainCamera::LateUpdate() {
    Ease();
}

// Jumps to moveConfig in one go, not to idleMoveConfig, and leaves currentConfig alone. Once the
// state is Normal again, Ease starts from this pose and glides to whatever setting is current.
void MainCamera::ForceCameraToIdle() {
    cameraNode->SetLocalPosition(ConfigPosition(moveConfig));
    angleX = 0;
    pivot->SetLocalEulerDegrees({0, 0, 0});
    SetFieldOfView(FittedFieldOfView(moveConfig.FieldOfView));
    targetDelta = moveConfig.TargetDelta;
    LookAtTarget();
}

// ---- Drag --------------------------------------------------------------------------------------

void MainCamera::UpdateTouchBegin(int pointerId) {
    // The first finger owns the orbit until it lifts; a second one pressed meanwhile is ignored.
    if (currentState != CameraState::Normal || rotateTouchId != kNoTouch) return;
    rotateTouchId = pointerId;
}

void MainCamera::UpdateTouchMove(int pointerId, glm::vec2 delta) {
    if (currentState != CameraState::Normal || pointerId != rotateTouchId) return;
    const float dt = FrameSeconds();
    // Yaw is applied to the pivot first, so the camera's world position read below already
    // includes it and the tilt is worked out in the turned plane.
    angleX = std::clamp(angleX + delta.x * sensitivityX * dt, -maxAngleX, maxAngleX);
    pivot->SetLocalEulerDegrees({0, angleX, 0});
    const glm::vec3 look = CameraTarget->WorldPosition() + targetDelta;
    const glm::vec3 offset = cameraNode->WorldPosition() - look;
    const float length = glm::length(offset);
    if (length < 1e-5f) return;
    const glm::vec3 up(0, 1, 0);
    // The angle is measured from straight up, so 0 is overhead and 90 is level with the look-at
    // point. Normal combat starts near 41 degrees, and a larger angle lowers the camera. The dot
    // product is clamped because rounding could push it just past 1, where acos gives no number.
    const float a = glm::degrees(std::acos(std::clamp(glm::dot(offset / length, up), -1.0f, 1.0f)));
    const float b = std::clamp(a + delta.y * sensitivityY * dt, currentConfig->MinAngleY,
                               currentConfig->MaxAngleY);
    glm::vec3 across = offset - up * glm::dot(offset, up);
    // Directly overhead the offset has no horizontal part to normalize, so the pivot's backward
    // direction stands in for it.
    if (glm::length(across) < 1e-5f) across = pivot->WorldRotation() * glm::vec3(0, 0, -1);
    across = glm::normalize(across);
    const float rb = glm::radians(b);
    // Rebuilds the position from the new angle with the old length, so a drag changes the
    // direction of view but not the distance.
    cameraNode->SetWorldPosition(look + length * (up * std::cos(rb) + across * std::sin(rb)));
    LookAtTarget();
}

void MainCamera::UpdateTouchEnd(int pointerId) {
    // Not tied to the state, so a finger lifted after a change of state still frees the orbit.
    // Other fingers lifting have no effect.
    if (pointerId == rotateTouchId) rotateTouchId = kNoTouch;
}

// ---- Entrances ---------------------------------------------------------------------------------

void MainCamera::HideBossSet() {
    // Leaves the notice marks and MeteorObjects alone; the boss entrance switches those off
    // itself.
    for (const auto& meteor : bossAppearData.FlyingMeteors) meteor->SetActive(false);
    for (const auto& light : bossAppearData.LightEffects) light->Child(0)->SetActive(false);
    bossAppearData.BaseLightEffectTransform->SetActive(false);
}

Engine::Task<> MainCamera::Shake() {
    // A rotation shake that fades out: a new random lean every vibration.
    std::mt19937 random(7);
    std::uniform_real_distribution<float> spread(-1, 1);
    // 1.2 s over 20 vibrations gives a new lean every 0.06 s, of up to 5 degrees on each axis
    // before fading. The fixed seed makes every shake follow the same sequence of leans.
    const float vibration = kShakeSeconds / static_cast<float>(kShakeVibrato);
    float elapsed = 0;
    glm::vec3 lean(0);
    float untilNext = 0;
    while (elapsed < kShakeSeconds) {
        const float dt = FrameSeconds();
        elapsed += dt;
        untilNext -= dt;
        if (untilNext <= 0) {
            untilNext = vibration;
            lean = glm::vec3(spread(random), spread(random), spread(random)) * kShakeStrength;
        }
        const float fade = 1 - std::min(elapsed / kShakeSeconds, 1.0f);
        // Aims afresh each frame before leaning; without it the leans would pile up on one another
        // and the view would drift off the target.
        LookAtTarget();
        cameraNode->SetLocalRotation(cameraNode->LocalRotation() *
                                     glm::quat(glm::radians(lean * fade)));
        co_await Engine::NextFrame();
    }
    // Removes the last lean, which was set before the loop ended and would otherwise stay.
    LookAtTarget();
}

Engine::Task<> MainCamera::ShowBossAppearEffect() {
    // Puts the effect 6 units in front of the lens, along the camera's own forward direction
    // (negative z), so it fills the view from whatever pose the camera has.
    bossAppearData.MeteorObjects->SetWorldPosition(
        cameraNode->WorldPosition() + cameraNode->WorldRotation() * glm::vec3(0, 0, -6));
    bossAppearData.MeteorObjects->SetActive(true);
    // Hands the screen to the cinematic layer alone for 1.2 s. Both cameras are swapped back
    // afterwards, before the effect is hidden.
    currentCamera->SetEnabled(false);
    activeSkillCamera->SetEnabled(true);
    SoundManager::PlayUi(UiClipId::boss_appear_start, this);
    co_await Engine::Delay(cinematicBossDurationTime * 1000.0);
    activeSkillCamera->SetEnabled(false);
    currentCamera->SetEnabled(true);
    bossAppearData.MeteorObjects->SetActive(false);
    SoundManager::PlayUi(UiClipId::boss_appear_end, this);
}

Engine::Task<> MainCamera::ShowTowerSkyEffect() {
    towerSkyData->SetWorldPosition(cameraNode->WorldPosition() +
                                   cameraNode->WorldRotation() * glm::vec3(0, 0, -6));
    towerSkyData->SetActive(true);
    currentCamera->SetEnabled(false);
    activeSkillCamera->SetEnabled(true);
    co_await Engine::Delay(cinematicBossDurationTime * 1000.0);
    activeSkillCamera->SetEnabled(false);
    currentCamera->SetEnabled(true);
    towerSkyData->SetActive(false);
}

Engine::Task<> MainCamera::AnimationCinematicBoss(std::vector<glm::vec3> noticePos, int spawnCount,
                                                  int typeCinematic,
                                                  std::shared_ptr<bool> complete) {
    // The same count indexes FlyingMeteors and LightEffects, which both hold kMeteors entries, so
    // a larger wave shows five and a negative count shows none.
    const int count = std::clamp(spawnCount, 0, BossAppear::kMeteors);
    // Read before the waits, so the lights land by where the target stood when the entrance began,
    // even if it moves on.
    const glm::vec3 base = CameraTarget->WorldPosition() + targetDelta;
    // Other types skip the meteors, the marks and the full-screen part, and so reach the flag
    // about 2.2 s sooner.
    if (typeCinematic == 1) {
        for (int i = 0; i < count; ++i) bossAppearData.FlyingMeteors[i]->SetActive(true);
        const std::size_t marks = std::min(noticePos.size(), bossAppearData.NoticeMark.size());
        for (std::size_t i = 0; i < marks; ++i) {
            bossAppearData.NoticeMark[i]->SetWorldPosition(noticePos[i]);
            bossAppearData.NoticeMark[i]->SetActive(true);
        }
        co_await Engine::Delay(1000);
        co_await ShowBossAppearEffect();
    }
    bossAppearData.BaseLightEffectTransform->SetWorldPosition(base - targetDelta +
                                                              glm::vec3(0, 0, kLightAhead));
    for (int i = 0; i < count; ++i) bossAppearData.LightEffects[i]->Child(0)->SetActive(true);
    bossAppearData.BaseLightEffectTransform->SetActive(true);
    *complete = true;
    // The flag and this jump have no co_await between them, so the waiting caller resumes with the
    // camera already placed. The rest of this routine plays on beside the battle.
    ForceCameraToIdle();
    co_await Engine::Delay(300);
    // The shake runs on its own while the entrance waits out its last second.
    StartRoutine(Shake());
    co_await Engine::Delay(1000);
    // Lets Ease take over again, from the walking pose toward the current setting.
    currentState = CameraState::Normal;
    HideBossSet();
    for (const auto& mark : bossAppearData.NoticeMark) mark->SetActive(false);
}

Engine::Task<> MainCamera::StartCinematicBossAsync(std::vector<glm::vec3> noticePos, int spawnCount,
                                                   glm::vec3 baseSpawn, int typeCinematic) {
    // Drops a drag in progress; the finger still held down then no longer matches, so it cannot
    // turn the camera until pressed anew.
    rotateTouchId = kNoTouch;
    currentState = CameraState::CinematicBoss;
    // Shared between this task and the routine because the routine outlives the wait: it is still
    // shaking the camera and hiding the set after this task has returned.
    auto complete = std::make_shared<bool>(false);
    auto routine =
        StartRoutine(AnimationCinematicBoss(noticePos, spawnCount, typeCinematic, complete));
    // Also ends when the routine does, so one that fails before setting the flag cannot leave the
    // caller waiting for good. Such an early failure is passed on to the caller.
    co_await Engine::WaitUntil([complete, routine] { return *complete || routine.IsDone(); });
    if (routine.Failed() && !*complete) std::rethrow_exception(routine.Error());
}

Engine::Task<> MainCamera::AnimationCinematicMeteor(int spawnCount, glm::vec3 pos,
                                                    std::shared_ptr<bool> complete) {
    // Sets the flag before its first co_await, so the caller waits for the set to appear and not
    // for the 2 s it stays visible.
    const int count = std::clamp(spawnCount, 0, BossAppear::kMeteors);
    for (int i = 0; i < count; ++i) bossAppearData.FlyingMeteors[i]->SetActive(true);
    SoundManager::PlayUi(UiClipId::boss_appear_end, this);
    bossAppearData.BaseLightEffectTransform->SetWorldPosition(pos);
    for (int i = 0; i < count; ++i) bossAppearData.LightEffects[i]->Child(0)->SetActive(true);
    bossAppearData.BaseLightEffectTransform->SetActive(true);
    *complete = true;
    co_await Engine::Delay(2000);
    HideBossSet();
}

Engine::Task<> MainCamera::StartCinematicMetor(int spawnCount, glm::vec3 pos) {
    rotateTouchId = kNoTouch;
    // Restores the earlier state instead of Normal, so a meteor fall during the lobby returns to
    // the lobby. Only the Meteor state in between holds the camera still.
    const CameraState before = currentState;
    currentState = CameraState::Meteor;
    auto complete = std::make_shared<bool>(false);
    auto routine = StartRoutine(AnimationCinematicMeteor(spawnCount, pos, complete));
    co_await Engine::WaitUntil([complete, routine] { return *complete || routine.IsDone(); });
    currentState = before;
}

// Runs through without suspending: the camera jumps to the walking pose and the state is Normal
// again by the time the caller continues.
Engine::Task<> MainCamera::StartCinematicTowerAsync(glm::vec3 baseSpawn) {
    rotateTouchId = kNoTouch;
    currentState = CameraState::CinematicBoss;
    currentCamera->SetEnabled(true);
    ForceCameraToIdle();
    currentState = CameraState::Normal;
    towerAppearData->SetActive(false);
    co_return;
}

Engine::Task<> MainCamera::AnimationCinematicPvp(std::shared_ptr<bool> complete) {
    // Keeps the look-at point from before the sky effect, and the shield appears there once the
    // world camera is back.
    const glm::vec3 base = CameraTarget->WorldPosition() + targetDelta;
    co_await ShowTowerSkyEffect();
    towerAppearData->SetWorldPosition(base);
    towerAppearData->SetActive(true);
    *complete = true;
    ForceCameraToIdle();
    co_await Engine::Delay(300);
    StartRoutine(Shake());
    // Longer than the 1.2 s shake, so the shield outlasts it.
    co_await Engine::Delay(3000);
    currentState = CameraState::Normal;
    towerAppearData->SetActive(false);
}

Engine::Task<> MainCamera::StartCinematicPvpAsync(glm::vec3 baseSpawn) {
    rotateTouchId = kNoTouch;
    currentState = CameraState::CinematicBoss;
    auto complete = std::make_shared<bool>(false);
    auto routine = StartRoutine(AnimationCinematicPvp(complete));
    co_await Engine::WaitUntil([complete, routine] { return *complete || routine.IsDone(); });
}

// ---- Skill camera and the drag surface ---------------------------------------------------------

void CinematicSkill::Init() {
    // With no rig the pointer keeps its earlier value, null at first. It does not own the camera,
    // so it must not be used once the rig is gone.
    if (!MainCamera::Instane) return;
    activeSkillCamera = &MainCamera::Instane->ActiveSkillCamera();
    activeSkillCamera->SetEnabled(false);
}

void CameraRotateHandle::OnAwake() {
    auto handlers = GetNode()->Get<Engine::PointerHandlers>();
    // Reuses handlers already on the node, but the assignments below replace their down, drag and
    // up callbacks.
    if (!handlers) handlers = GetNode()->Add<Engine::PointerHandlers>();
    // The callbacks capture nothing and look the rig up at each event, so they follow a new rig
    // and do nothing after the last one is destroyed.
    handlers->onDown = [](const Engine::PointerEvent& e) {
        if (MainCamera::Instane) MainCamera::Instane->UpdateTouchBegin(e.pointerId);
    };
    handlers->onDrag = [](const Engine::PointerEvent& e) {
        if (MainCamera::Instane) MainCamera::Instane->UpdateTouchMove(e.pointerId, e.delta);
    };
    handlers->onUp = [](const Engine::PointerEvent& e) {
        if (MainCamera::Instane) MainCamera::Instane->UpdateTouchEnd(e.pointerId);
    };
}

}  // namespace Velkar
