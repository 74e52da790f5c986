/*
 * Takes effect copies from the pool, places them and hides them when their time is up.
 * PlayWithHandle starts ExecuteLifeCircle, which shows the copy, waits in CheckEffectEnd and then
 * switches it off; OffAnim cuts that path short from outside. The life routines run on the manager
 * and hold their copy only weakly, so after a wait they check again that it still exists.
 */
#include "battle_view/effects/effect_manager.h"

#include "core/containers/pool_manager.h"
#include "engine/log/log.h"
#include "engine/scene/node.h"
#include "engine/task/loop.h"
#include "engine/task/wait.h"
#include "engine/time/clock.h"

namespace Velkar {

EffectManager* EffectManager::Instance = nullptr;

namespace {
float FrameSeconds() {
    return static_cast<float>(Engine::Loop::Current().Time().DeltaMs() / 1000.0);
}
}  // namespace

// ---- Effect object -----------------------------------------------------------------------------

void EffectObject::OffAnim() {
    if (Engine::Node* node = GetNode()) node->SetActive(false);
    CurrentRoutine.Cancel();
}

// Listed children are hidden before their routines start, so a reused copy replays its staggered
// appearance from the beginning.
void EffectObject::OnEnable() {
    Engine::Node* node = GetNode();
    for (const auto& child : customEnable) {
        if (const auto part = node->Find(child.childObject)) {
            part->SetActive(false);
            StartRoutine(WaitToEnable(child));
        }
    }
}

Engine::Task<> EffectObject::WaitToEnable(CustomEnable child) {
    // Durations are in seconds and Delay takes milliseconds: 0.5 waits 500. Zero or less skips the
    // wait.
    if (child.duration > 0) co_await Engine::Delay(child.duration * 1000.0);
    if (const auto part = GetNode()->Find(child.childObject)) part->SetActive(true);
}

// ---- Effect player -----------------------------------------------------------------------------

void EffectManager::OnAwake() {
    Instance = this;
}

void EffectManager::OnObjectDestroyed() {
    // If another manager has since taken the slot, destroying this one must not clear it.
    if (Instance == this) Instance = nullptr;
    Component::OnObjectDestroyed();
}

std::shared_ptr<EffectObject> EffectManager::PlayWithHandle(
    const std::shared_ptr<Engine::Node>& original, EffectSetting setting) {
    PoolManager* pool = &PoolManager::Instance();
    const auto copy = pool->GetFreeObject(original);
    if (!copy) return nullptr;
    auto effect = copy->Get<EffectObject>();
    // A template without the component gets one with the defaults, so its copy plays for 1 second.
    if (!effect) effect = copy->Add<EffectObject>();
    effect->CurrentRoutine = StartRoutine(ExecuteLifeCircle(effect, std::move(setting)));
    return effect;
}

void EffectManager::Cached(const std::shared_ptr<Engine::Node>& original, int number) {
    PoolManager::Instance().Cached(original, number);
}

void EffectManager::ClearCache(const std::shared_ptr<Engine::Node>& original) {
    PoolManager::Instance().ClearCache(original);
}

void EffectManager::ForceStopAll() {
    StopRoutines();
}

void EffectManager::UpdateFollow(Engine::Node* copy, const EffectSetting& setting) {
    if (!copy || copy->IsDestroyed() || !setting.FollowTransform) return;
    if (setting.FollowTransform->IsDestroyed()) return;
    copy->SetWorldPosition(setting.FollowTransform->WorldPosition());
    if (setting.IsFollowRotate) copy->SetLocalRotation(setting.FollowTransform->WorldRotation());
}

float EffectManager::GetDuration(const EffectObject& copy) {
    return copy.DestroyObjectFunction == DurationType::CustomDuration ? copy.CustomDuration : 0;
}

Engine::Task<> EffectManager::ExecuteLifeCircle(std::weak_ptr<EffectObject> effect,
                                                EffectSetting setting) {
    auto live = effect.lock();
    if (!live || live->IsDestroyed()) {
        Engine::LogInfo(Engine::LogChannel::Battle, "null effect");
        co_await Engine::NextFrame();
        co_return;
    }
    Engine::Node* node = live->GetNode();
    // Place, scale and follow point are set before activation, so the copy does not first show
    // where it last played.
    node->SetWorldPosition(setting.Position);
    node->SetLocalScale(glm::vec3(setting.Scale));
    UpdateFollow(node, setting);
    node->SetActive(true);
    // The strong reference is dropped before the wait, so this routine does not keep a removed
    // copy alive.
    live.reset();
    co_await CheckEffectEnd(effect, setting);
    if (const auto done = effect.lock(); done && !done->IsDestroyed()) {
        done->GetNode()->SetActive(false);
    }
}

Engine::Task<> EffectManager::CheckEffectEnd(std::weak_ptr<EffectObject> effect,
                                             EffectSetting setting) {
    const auto first = effect.lock();
    if (!first) co_return;
    // Type and duration are read once; changing them on a playing copy does not alter this run.
    const DurationType type = first->DestroyObjectFunction;
    float remaining = first->CustomDuration;
    if (type == DurationType::CustomDuration && remaining <= 0) co_return;
    if (type != DurationType::Dev && type != DurationType::CustomDuration) co_return;
    // A Dev effect skips the countdown and keeps following until OffAnim cancels the routine or
    // the copy is gone.
    while (true) {
        const auto live = effect.lock();
        // A pool cleared under a playing copy ends its life quietly.
        if (!live || live->IsDestroyed()) co_return;
        if (type == DurationType::CustomDuration) {
            if (remaining <= 0) co_return;
            // The current frame is charged before waiting. With a duration of 1 and frames of 250
            // ms, remaining goes 0.75, 0.5, 0.25, 0, and the fifth pass returns after four waits.
            remaining -= FrameSeconds();
        }
        UpdateFollow(live->GetNode(), setting);
        co_await Engine::NextFrame();
    }
}

}  // namespace Velkar
