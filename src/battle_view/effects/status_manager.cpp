/*
 * Holds the look of statuses and actions in two tables and plays it on characters through
 * EffectManager. AddStatus records the copy it started under a character and status key, and
 * RemoveStatus or RemoveAllStatus uses that record to switch it off. Action effects are started
 * and not recorded. The bobbing component at the end works on its own: it swings its node between
 * two heights and puts it back when disabled.
 */
#include "battle_view/effects/status_manager.h"

#include "battle_view/effects/effect_catalogue.h"
#include "battle_view/effects/effect_manager.h"
#include "battle_view/view/character_view.h"
#include "core/containers/pool_manager.h"
#include "engine/animation/tween/tweens.h"
#include "engine/scene/node.h"
#include "engine/task/wait.h"

namespace Velkar {

namespace {
// Owns the running game's table; Instance hands out a plain pointer that holds good only until
// SetInstance replaces it.
std::shared_ptr<StatusManager> liveStatusManager;
}

StatusManager* StatusManager::Instance() {
    return liveStatusManager.get();
}

void StatusManager::SetInstance(std::shared_ptr<StatusManager> manager) {
    liveStatusManager = std::move(manager);
}

StatusManager& StatusManager::Load() {
    // A table already put in place through SetInstance is kept; the kit is built only when there
    // is none.
    if (!liveStatusManager) {
        EffectCatalogue kit;
        liveStatusManager = std::make_shared<StatusManager>(kit.Statuses(), kit.Actions());
    }
    return *liveStatusManager;
}

StatusManager::StatusManager(std::vector<StatusEffectData> statuses,
                             std::vector<ActionEffectData> actions) {
    for (auto& status : statuses) {
        // The id is copied out first, because moving the status in the same call as reading its Id
        // could leave the key empty.
        const std::string id = status.Id;
        dictStatus.Set(id, std::move(status));
    }
    for (auto& action : actions) {
        const int id = static_cast<int>(action.Id);
        dictActions.Set(id, std::move(action));
    }
}

void StatusManager::CachedData() {
    PoolManager* pool = &PoolManager::Instance();
    for (const auto& entry : dictStatus) pool->Cached(entry.second.LoopTemplate, kLoopCopies);
    for (const auto& entry : dictActions) pool->Cached(entry.second.ActionTemplate, kActionCopies);
}

std::string StatusManager::GetStatusIcon(const std::string& statusId) const {
    const auto* status = dictStatus.Find(statusId);
    return status ? status->AssetBundleIconName : std::string();
}

bool StatusManager::IsStatusShowName(const std::string& statusId) const {
    const auto* status = dictStatus.Find(statusId);
    return status && status->ShowText;
}

bool StatusManager::TryGetLocalizationText(const std::string& statusId, std::string& result) const {
    // Cleared up front, so a caller's old text does not survive a failed lookup.
    result.clear();
    const auto* status = dictStatus.Find(statusId);
    if (!status) return false;
    result = status->LocalizationText;
    // A known status with an empty text also counts as having none.
    return !result.empty();
}

bool StatusManager::IsNegativeStatus(const std::string& statusId) const {
    const auto* status = dictStatus.Find(statusId);
    return status && status->IsNegative;
}

void StatusManager::PlayActionEffect(ActionCharacter id, CharacterView& characterView) {
    const auto* action = dictActions.Find(static_cast<int>(id));
    // An unknown action, one without a template, or a time without an effect player simply shows
    // nothing.
    if (!action || !action->ActionTemplate || !EffectManager::Instance) return;
    Engine::Node* anchor = characterView.GetLocatorTransform(action->ActionTemplateLocator);
    if (!anchor) return;
    EffectManager::Instance->PlayAndStop(
        action->ActionTemplate,
        EffectSetting(anchor->WorldPosition(), anchor->Self<Engine::Node>()));
}

void StatusManager::AddStatus(const std::string& statusId, CharacterView& characterView) {
    const auto* status = dictStatus.Find(statusId);
    if (!status || !status->LoopTemplate || !EffectManager::Instance) return;
    const std::string key = Key(characterView.Model().IdInGame, statusId);
    // A second stack of the same status shows no second loop.
    if (cachedEffectObjects.Contains(key)) return;
    Engine::Node* anchor = characterView.GetLocatorTransform(status->LoopTemplateLocator);
    if (!anchor) return;
    const auto copy = EffectManager::Instance->PlayWithHandle(
        status->LoopTemplate, EffectSetting(anchor->WorldPosition(), anchor->Self<Engine::Node>()));
    if (!copy) return;
    // EffectSetting carries a single number as scale, so the character's full scale vector is
    // copied onto the node here.
    copy->GetNode()->SetLocalScale(characterView.GetNode()->LocalScale());
    // Recorded only once a copy is really playing; after a failed start, the next AddStatus for
    // the same status tries again.
    cachedEffectObjects.Set(key, copy);
}

void StatusManager::RemoveStatus(const std::string& statusId, CharacterView& characterView) {
    const auto* status = dictStatus.Find(statusId);
    if (!status || !status->LoopTemplate) return;
    const std::string key = Key(characterView.Model().IdInGame, statusId);
    const auto* copy = cachedEffectObjects.Find(key);
    if (!copy) return;
    (*copy)->OffAnim();
    // Erased last, because `copy` points into this map.
    cachedEffectObjects.Erase(key);
}

void StatusManager::RemoveAllStatus(CharacterView& characterView) {
    // The dash closes the id: the prefix "h1-" matches "h1-burn" but not "h12-burn".
    const std::string prefix = characterView.Model().IdInGame + "-";
    // Keys are gathered first, so that erasing does not change the map while it is being walked.
    std::vector<std::string> keys;
    for (const auto& entry : cachedEffectObjects) {
        if (entry.first.rfind(prefix, 0) == 0) keys.push_back(entry.first);
    }
    for (const auto& key : keys) {
        cachedEffectObjects.At(key)->OffAnim();
        cachedEffectObjects.Erase(key);
    }
}

bool StatusManager::HasLoop(const std::string& idInGame, const std::string& statusId) const {
    return cachedEffectObjects.Contains(Key(idInGame, statusId));
}

// ---- Bobbing -----------------------------------------------------------------------------------

void FlyFloatingEffect::OnAwake() {
    // The resting place is taken once, on awaking, and not on each enabling.
    oldPos = GetNode()->LocalPosition();
}

void FlyFloatingEffect::OnEnable() {
    StartRoutine(Swing());
}

void FlyFloatingEffect::OnDisable() {
    // The tween is stopped before the node is put back, so it cannot pull the node away again, and
    // the next showing starts from rest.
    motion.Kill();
    GetNode()->SetLocalPosition(oldPos);
}

Engine::Task<> FlyFloatingEffect::Swing() {
    // A positive delayStart only switches the wait on; its length is kDelayedStartMs, so 0.1 and 2
    // both wait half a second.
    if (delayStart > 0) co_await Engine::Delay(kDelayedStartMs);
    Engine::Node* node = GetNode();
    while (true) {
        glm::vec3 up = oldPos;
        up.y = strength;
        motion = Engine::MoveLocal(*node, up, time).SetEase(Engine::Ease::InOutQuad);
        // Waiting for the tween keeps the two legs in turn. Each takes `time` seconds, so a full
        // swing with the default of 1 lasts 2 seconds.
        co_await motion.Wait();
        glm::vec3 down = oldPos;
        down.y = -strength;
        motion = Engine::MoveLocal(*node, down, time).SetEase(Engine::Ease::InOutSine);
        co_await motion.Wait();
    }
}

}  // namespace Velkar
