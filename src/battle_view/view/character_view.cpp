/*
 * Acts out the battle on one character: it takes action records and turns them into model
 * animation, sound, effects, missiles, bars and floating words. Spawn prepares the view for a
 * character and may be called again on the same view for another, so it also resets what the last
 * one left. Delayed effects and missiles run as routines on the view manager, and the ones that
 * belong to an attack or skill are remembered in lists so that a stop or a death can end them.
 * Other characters are reached by id through the manager, and routines hold them by weak pointers
 * because they may go while a missile flies. Turning is split in two: actions set a wanted
 * direction, and LateUpdate turns the node towards it.
 */
#include "battle_view/view/character_view.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <random>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "battle_view/camera/main_camera.h"
#include "battle_view/effects/effect_manager.h"
#include "battle_view/effects/projectile_object.h"
#include "battle_view/effects/status_manager.h"
#include "battle_view/texts/character_bar.h"
#include "battle_view/texts/in_game_menu.h"
#include "battle_view/view/view_manager.h"
#include "core/containers/pool_manager.h"
#include "engine/animation/clip/animator.h"
#include "engine/animation/tween/tweens.h"
#include "engine/json/record.h"
#include "engine/log/log.h"
#include "engine/scene/node.h"
#include "engine/task/loop.h"
#include "engine/task/wait.h"
#include "engine/time/clock.h"
#include "records/battle/skill_manager.h"
#include "records/battle/skill_records.h"
#include "records/boot/look_config.h"
#include "screens/sound/sound_manager.h"
#include "services/battle_model/actions.h"
#include "services/battle_model/battle_data.h"
#include "widgets/model3d/model_library.h"

namespace Velkar {

namespace {

// Enemies look down the z axis, against the players, who stand unrotated.
constexpr float kEnemyYawDegrees = 180;
// The sideways distance from the middle, in world units, at which a walker's drift is stopped.
constexpr float kWalkEdge = 3;

// Seconds to the milliseconds that Delay takes. A negative time becomes 0, so 0.6 gives 600 and -1
// gives no wait.
double Ms(float seconds) {
    return std::max(0.0, static_cast<double>(seconds) * 1000.0);
}

float FrameSeconds() {
    return static_cast<float>(Engine::Loop::Current().Time().DeltaMs() / 1000.0);
}

glm::quat Yaw(float degrees) {
    return glm::angleAxis(glm::radians(degrees), glm::vec3(0, 1, 0));
}

glm::vec3 Flat(glm::vec3 v) {
    v.y = 0;
    return v;
}

// Gives the fallback for a vector of almost no length, which could not be divided by its length.
// Callers pass the current direction, so a character standing on its target keeps its facing.
glm::vec3 NormalisedOr(glm::vec3 v, glm::vec3 fallback) {
    const float length = glm::length(v);
    return length > 1e-5f ? v / length : fallback;
}

int TeamIndex(IdTeam team) {
    return static_cast<int>(team);
}

}  // namespace

// ---- Star badge --------------------------------------------------------------------------------

void CharacterStar::InitData(CharacterView* characterView) {
    // The pointer is stored even when it is null; the rest needs a view to read the scale and the
    // stars from.
    currentCharacterView = characterView;
    if (!characterView) return;
    const float scale = characterView->Model().ScaleCharacter;
    // The badge follows a fifth of the character's extra size: a scale of 1.35 makes it 1 + 0.35 /
    // 5 = 1.07.
    if (root) root->SetLocalScale(glm::vec3(1 + (scale - 1) / 5));
    Prepare(characterView->Model().Star);
}

void CharacterStar::Show(bool value) {
    if (root) root->SetActive(value);
}

// Switches all badges off before switching one on, since a reused view may still show the previous
// character's.
void CharacterStar::Prepare(int star) {
    DeactivateAllStars();
    if (HasNoStars()) return;
    ActivateTargetStar(star);
}

void CharacterStar::DeactivateAllStars() {
    for (const auto& view : starView) view->SetActive(false);
}

// The upper bound is at least 1 even for an empty list, because std::clamp needs its low bound not
// to exceed the high one. With five badges, 0 gives 1 and 7 gives 5.
int CharacterStar::ClampStarValue(int star) const {
    return std::clamp(star, 1, static_cast<int>(std::max<std::size_t>(starView.size(), 1)));
}

void CharacterStar::ActivateTargetStar(int star) {
    if (HasNoStars()) return;
    // A single node shows the whole rating: three stars switch on starView[2] and nothing else.
    starView[ClampStarValue(star) - 1]->SetActive(true);
}

// ---- Life cycle --------------------------------------------------------------------------------

CharacterView* CharacterView::ViewOf(const std::string& id) const {
    return viewManager ? viewManager->FindCharacterView(id) : nullptr;
}

std::weak_ptr<CharacterView> CharacterView::WeakOf(const std::string& id) const {
    return viewManager ? viewManager->FindCharacterViewPtr(id) : nullptr;
}

std::weak_ptr<CharacterView> CharacterView::WeakSelf() {
    return Self<CharacterView>();
}

// With a manager the routine runs under it, which is what lets StopList and Spawn end it through
// StopRoutineView. Without a manager the caller gets the task back as it was.
Engine::Task<> CharacterView::StartRoutine(Engine::Task<> routine) {
    if (viewManager) return viewManager->PlayRoutine(std::move(routine));
    return routine;
}

// The model is stored first, because the steps after it read characterModel. Model, bar, badge and
// panel are kept from an earlier spawn where they still fit, so the same view can serve one
// character after another.
void CharacterView::Spawn(const CharacterModel& model) {
    characterModel = model;
    Change3DModel(characterModel);
    characterAnimation.ResetData();
    Engine::Node& node = *GetNode();
    if (characterModel.TeamId == IdTeam::Player) {
        // The panel is asked for once and then kept for later spawns, until RemovePlayerViewInfo
        // lets it go.
        if (!playerViewInfo && viewManager && viewManager->screenHooks.initPlayerView) {
            playerViewInfo = viewManager->screenHooks.initPlayerView();
        }
        if (playerViewInfo) playerViewInfo->InitData(characterModel);
    }
    node.SetName(characterModel.IdInGame);
    InGameMenu* texts = InGameMenu::TryInstance();
    if (texts) {
        // A boss and an ordinary character use different bars. When the kind changes, the old bar
        // is marked free and hidden before another is taken; otherwise the view keeps the one it
        // has.
        if (!currentCharacterBar || currentCharacterBar->IsMainBoss != characterModel.IsBoss) {
            if (currentCharacterBar) {
                currentCharacterBar->IsFree = true;
                currentCharacterBar->GetNode()->SetActive(false);
            }
            currentCharacterBar = texts->InitCharacterBar(characterModel.IsBoss);
        }
        if (!currentCharacterLevel) currentCharacterLevel = texts->InitCharacterLevel();
    }
    if (currentCharacterBar) {
        currentCharacterBar->InitData(this, characterModel.IsBoss ? characterModel.IdInConfig : "");
    }
    if (currentCharacterLevel) currentCharacterLevel->InitData(this);
    characterStar.InitData(this);
    // All three start hidden, whatever the previous character had on show. The bar comes up again
    // with ForceHp or a new status.
    ShowCharacterBar(false);
    ShowCharacterLevel(false);
    ShowCharacterStar(false);
    node.SetLocalScale(glm::vec3(characterModel.ScaleCharacter));
    node.SetWorldPosition(characterModel.Position);
    FaceForward();
    // Taken from the rotation just set, so that LateUpdate has no turn left over from an earlier
    // target.
    targetDir = node.LocalRotation() * glm::vec3(0, 0, 1);
    // A death still waiting from the view's earlier use would hide the new character once its
    // delay ran out, so it is stopped here.
    if (routineDie.IsValid()) {
        if (viewManager) viewManager->StopRoutineView(routineDie);
        routineDie = {};
    }
    // Forgets the handles of the previous character, so that a later ForceStopSkill or
    // ForceStopAttack acts on what this one has started.
    refSkillEffectObjects.clear();
    refPassiveSkillEffectObjects.clear();
    refNormalAttackEffectObjects.clear();
    refSkillRoutines.clear();
    refPassiveSkillRoutines.clear();
    refNormalAttackRoutines.clear();
    if (texts) texts->InitStatusTextQueueBlock(*this);
}

void CharacterView::FaceForward() {
    GetNode()->SetLocalRotation(characterModel.TeamId == IdTeam::Enemy ? Yaw(kEnemyYawDegrees)
                                                                       : glm::quat(1, 0, 0, 0));
}

// Keeps the loaded model when the config id is unchanged and no custom skin is in use. A custom
// skin is rebuilt on each call, because the id alone does not tell one look from another.
void CharacterView::Change3DModel(const CharacterModel& model) {
    const bool customLook = model.UseCustomSkin();
    if (currentModel && (customLook || currentConfigId != model.IdInConfig)) {
        // The model gives up its resources while it still exists. Its node is destroyed next, and
        // both pointers are cleared so that the block below builds a new one.
        currentModel->UnRefResource(true);
        currentModelNode->Destroy();
        currentModel.reset();
        currentModelNode.reset();
    }
    ModelLibrary& library = ModelLibrary::Instance();
    if (!currentModel) {
        currentModelNode =
            customLook ? library.LoadCustomCharacterBase() : library.LoadFollower(model.IdInConfig);
        GetNode()->AddChild(currentModelNode);
        currentModel = currentModelNode->Get<Character3DModel>();
        ++modelBuilds;
    }
    currentConfigId = model.IdInConfig;
    ModelDress dress{.idInConfig = model.IdInConfig, .sex = model.Sex};
    // The dress gets its own copy of the skin, independent of the model record that was passed in.
    if (model.CustomSkin) dress.customSkin = std::make_shared<CustomSkinConfig>(*model.CustomSkin);
    currentModel->InitData(dress, true);
    characterStar.InitData(this);
    // The animator belongs to the 3D model, so the animation driver has to be pointed at it again
    // after a rebuild.
    characterAnimation.SetAnimator(currentModel->BaseAnimator);
}

// Hands the bar and the level badge back: hide them, mark them free, then drop the pointers. The
// order matters, since the first two steps reach them through those pointers. A view without a
// model does nothing.
void CharacterView::RemoveData() {
    if (!currentModel) return;
    ShowCharacterBar(false);
    ShowCharacterLevel(false);
    if (currentCharacterBar) currentCharacterBar->IsFree = true;
    if (currentCharacterLevel) currentCharacterLevel->IsFree = true;
    currentCharacterBar.reset();
    currentCharacterLevel.reset();
}

// The panel is not destroyed. It is hidden and given the free name, and the view lets go of it.
void CharacterView::RemovePlayerViewInfo() {
    if (!playerViewInfo) return;
    playerViewInfo->PanelNode().SetActive(false);
    playerViewInfo->PanelNode().SetName(ViewManager::kFreeName);
    playerViewInfo.reset();
}

void CharacterView::ShowCharacterModel3D(bool isShow) {
    GetNode()->SetActive(isShow);
}

void CharacterView::ShowCharacterBar(bool isShow) {
    if (currentCharacterBar) currentCharacterBar->GetNode()->SetActive(isShow);
}

void CharacterView::ShowCharacterLevel(bool isShow) {
    if (currentCharacterLevel) currentCharacterLevel->GetNode()->SetActive(isShow);
}

void CharacterView::ShowCharacterStar(bool isShow) {
    characterStar.Show(isShow);
}

void CharacterView::ShowPlayerViewInfo(bool isShow) {
    if (!playerViewInfo) return;
    // A character that is itself hidden gets no skill button, even when the call asks to show it.
    if (!GetNode()->ActiveInHierarchy() || !isShow) {
        playerViewInfo->HideButtonSkill();
        return;
    }
    // The panels read left to right as the formation stands: slot 2 first, then 0, 3, 1, 4.
    static constexpr int kSiblingOfSlot[] = {1, 3, 0, 2, 4};
    const int slot = characterModel.SlotIndex;
    // Slot 2 goes to place 0 and slot 0 to place 1. A slot outside 0 to 4 goes to the front, which
    // also keeps the table index in range.
    const int sibling = slot >= 0 && slot < 5 ? kSiblingOfSlot[slot] : 0;
    playerViewInfo->PanelNode().SetSiblingIndex(sibling);
    playerViewInfo->ShowButtonSkill();
}

// Sets bar and panel to the given value and brings the bar into view, including one that Spawn has
// hidden.
void CharacterView::ForceHp(float value) {
    if (currentCharacterBar) currentCharacterBar->ForceHp(value);
    if (playerViewInfo) playerViewInfo->ForceHp(value);
    ShowCharacterBar(true);
}

void CharacterView::ForceCooldown(float value) {
    // A value of 1 or more counts as a skill that is ready.
    if (playerViewInfo) playerViewInfo->UpdateCooldownSkill(value, value >= 1);
}

void CharacterView::ForcePosition(const glm::vec3& newPosition) {
    GetNode()->SetWorldPosition(newPosition);
}

void CharacterView::ResetAllStatusView() {
    if (StatusManager* status = StatusManager::Instance()) status->RemoveAllStatus(*this);
    if (currentCharacterBar) currentCharacterBar->RemoveAllStatus();
}

// Base and TextLocator work without a 3D model; the other locators need one. The result can be
// null when the model or the point is absent, and the effect and missile code then falls back on
// the character's own node.
Engine::Node* CharacterView::GetLocatorTransform(LocatorType locator) const {
    if (locator == LocatorType::Base) return GetNode();
    if (locator == LocatorType::TextLocator) {
        // The text locator is the camera's target and not a point on the character, so it is null
        // while there is no main camera.
        return MainCamera::Instane ? MainCamera::Instane->CameraTarget.get() : nullptr;
    }
    const Character3DModel* model = currentModel.get();
    if (!model) return nullptr;
    switch (locator) {
        case LocatorType::TopPoint:
            return model->LocatorTopPoint.get();
        case LocatorType::HitPoint:
            return model->LocatorHitPoint.get();
        case LocatorType::LeftHand:
            return model->LocatorLeftHand.get();
        case LocatorType::RightHand:
            return model->LocatorRightHand.get();
        case LocatorType::WeaponLeft:
            return model->LocatorLeftWeaponPoint.get();
        case LocatorType::WeaponRight:
            return model->LocatorRightWeaponPoint.get();
        case LocatorType::ExtraPoint:
            return model->LocatorExtraPoint.get();
        default: {
            // Nine numbered weapon points follow one another in the enum: Weapon2 is index 0 and
            // the eighth value after it is index 8. Values outside that run give null.
            const int index = static_cast<int>(locator) - static_cast<int>(LocatorType::Weapon2);
            if (index >= 0 && index < 9) return model->LocatorWeapon[index].get();
            return nullptr;
        }
    }
}

void CharacterView::DoRevive() {
    if (playerViewInfo) playerViewInfo->EnableSkillWhenPlayRevive();
    if (StatusManager* status = StatusManager::Instance()) {
        status->PlayActionEffect(ActionCharacter::Revive, *this);
    }
    characterAnimation.ResetData();
}

// ---- Walks and facing --------------------------------------------------------------------------

Engine::Task<> CharacterView::TransitionBattle(float speed, glm::vec3 target) {
    // Walks in two parts: a loose stroll with sideways drift, then a tween over the last
    // kCorrectionSeconds that ends exactly on the target. A walk shorter than that is all tween.
    // The bar is hidden on the way.
    ShowCharacterBar(false);
    // CancelTransitionBattle cancels through this source, and both the frame loop and the final
    // delay listen to its token.
    cancellationTokenSource = std::make_unique<Engine::CancellationSource>();
    const Engine::CancellationToken token = cancellationTokenSource->Token();
    tweenMove.Kill();
    characterState = CharacterViewState::Transition;
    characterAnimation.ResetData();
    characterAnimation.SetRun(true);
    FaceForward();
    Engine::Node* node = GetNode();
    // Time comes from the z distance alone: 10 units at speed 4 take 2.5 seconds. Speed 0 gives 0
    // and skips the stroll instead of dividing by it.
    const float t = speed != 0 ? std::abs((target.z - node->WorldPosition().z) / speed) : 0;
    float freeWalk = t > kCorrectionSeconds ? t - kCorrectionSeconds : 0;
    const float correction = t > kCorrectionSeconds ? kCorrectionSeconds : t;
    const float forward = characterModel.TeamId == IdTeam::Enemy ? -1.0f : 1.0f;
    // Seeded from the in-battle id, so characters drift differently from one another while the
    // same id draws the same numbers on each walk.
    std::mt19937 random(
        static_cast<std::uint32_t>(std::hash<std::string>{}(characterModel.IdInGame)));
    std::uniform_real_distribution<float> unit(-1, 1);
    // The straight advance and the drift are summed separately and added for the node's position,
    // so the pace along z does not depend on where the node was put last frame.
    glm::vec3 basePoint = node->WorldPosition();
    glm::vec3 drift(0), driftVelocity(0);
    float driftTimer = 0;
    while (freeWalk > 0 && !token.IsCanceled()) {
        const float dt = FrameSeconds();
        if (driftTimer <= 0) {
            // Picks a new drift after 1 to 1.5 seconds.
            driftTimer = 1 + 0.5f * (unit(random) + 1) / 2;
            glm::vec3 point;
            // Draws again until the point falls inside the unit sphere, which favours no direction
            // as the corners of a cube would. Height is dropped, and the result is scaled by 1 to
            // 2.
            do {
                point = {unit(random), unit(random), unit(random)};
            } while (glm::dot(point, point) > 1);
            driftVelocity = glm::vec3(point.x, 0, point.z) * (1.5f + 0.5f * unit(random));
        }
        drift += driftVelocity * dt;
        driftTimer -= dt;
        basePoint += glm::vec3(0, 0, forward * speed * dt);
        node->SetWorldPosition(basePoint + drift);
        const float x = node->WorldPosition().x;
        // At the edge the drift stops until the next draw. What has been drifted so far stays and
        // is taken out by the tween.
        if (x <= -kWalkEdge || x >= kWalkEdge) driftVelocity = glm::vec3(0);
        freeWalk -= dt;
        co_await Engine::NextFrame(token);
    }
    // Starts from wherever the drift has led, so this is the step that puts the character on its
    // exact spot.
    tweenMove = Engine::MoveTo(*node, target, correction);
    co_await Engine::Delay(Ms(correction), token);
    characterAnimation.SetRun(false);
    // From here on LateUpdate may turn the character; during the walk it leaves the rotation to
    // FaceForward.
    characterState = CharacterViewState::Battle;
}

// The tween is killed as well as the token canceled, because the tween was not given the token and
// would go on moving the node.
void CharacterView::CancelTransitionBattle() {
    tweenMove.Kill();
    tweenMove = {};
    if (cancellationTokenSource) cancellationTokenSource->Cancel();
}

// Turns the character towards targetDir by at most rotateSpeed times the frame time, in radians.
// Just the heading counts; height is flattened out.
void CharacterView::LateUpdate() {
    if (characterState != CharacterViewState::Battle) return;
    Engine::Node* node = GetNode();
    const glm::vec3 want = Flat(targetDir);
    // Without a horizontal direction there is no heading to turn to.
    if (glm::length(want) < 1e-5f) return;
    const glm::vec3 now = Flat(node->LocalRotation() * glm::vec3(0, 0, 1));
    const float current = std::atan2(now.x, now.z);
    const float goal = std::atan2(want.x, want.z);
    // Takes the shorter way round: from 170 to -170 degrees the plain difference is -340, and the
    // remainder makes it a turn of 20.
    float delta = std::remainder(goal - current, 2 * glm::pi<float>());
    const float step = rotateSpeed * FrameSeconds();
    // Limits the step in both directions. A smaller remaining angle is taken whole, so the turn
    // ends on the goal without swinging past it.
    delta = std::clamp(delta, -step, step);
    node->SetLocalRotation(glm::angleAxis(current + delta, glm::vec3(0, 1, 0)));
}

// Sets the wanted direction and leaves the turning to LateUpdate. An empty id, the character's own
// id or an unknown one keeps the present direction.
void CharacterView::FaceTowards(const std::string& targetId) {
    if (targetId.empty() || targetId == characterModel.IdInGame) return;
    const CharacterView* other = ViewOf(targetId);
    if (!other) return;
    targetDir = NormalisedOr(Flat(other->GetNode()->WorldPosition() - GetNode()->WorldPosition()),
                             targetDir);
}

// ---- Actions -----------------------------------------------------------------------------------

void CharacterView::DoActionMove(const ActionMoveTo& data) {
    characterAnimation.SetRun(true);
    // The direction has to be worked out before the position is set. Afterwards the difference
    // would be zero and the old direction would stay.
    targetDir = NormalisedOr(Flat(data.TargetMove - GetNode()->WorldPosition()), targetDir);
    GetNode()->SetWorldPosition(data.TargetMove);
}

void CharacterView::DoActionHealHp(const ActionHealHP& data) {
    if (auto* sound = SoundManager::TryInstance()) {
        sound->PlayHealSound(TeamIndex(characterModel.TeamId), this);
    }
    if (playerViewInfo) playerViewInfo->OnHealHP(data);
    if (currentCharacterBar) currentCharacterBar->OnHealHP(data);
    if (StatusManager* status = StatusManager::Instance()) {
        status->PlayActionEffect(ActionCharacter::HealHp, *this);
    }
    if (InGameMenu* texts = InGameMenu::TryInstance()) texts->OnHealHp(data, *this);
}

void CharacterView::DoActionTakeDamage(const ActionTakeDamage& data) {
    if (currentCharacterBar) currentCharacterBar->OnTakeDamage(data);
    if (playerViewInfo) playerViewInfo->OnTakeDamage(data);
    if (InGameMenu* texts = InGameMenu::TryInstance()) texts->OnHpLost(data, *this);
}

// Starts the death animation and lets DieRoutine hide the node later, while bar, skill, attack and
// statuses are ended at once.
void CharacterView::DoActionDie() {
    if (auto* sound = SoundManager::TryInstance()) {
        sound->PlayDieSound(Engine::EnumName(characterModel.Race),
                            Engine::EnumName(characterModel.Sex), TeamIndex(characterModel.TeamId),
                            this);
    }
    characterAnimation.TriggerDead();
    // The handle is kept so that Spawn can stop a pending death when the view is used again.
    routineDie = StartRoutine(DieRoutine(characterAnimation.DeadAnimTime));
    if (playerViewInfo) playerViewInfo->DisableSkillWhenPlayerDie();
    if (currentCharacterBar) currentCharacterBar->GetNode()->SetActive(false);
    ForceStopSkill();
    ForceStopAttack();
    ResetAllStatusView();
}

// Waits for the death animation, then plays the death effect while the node is still active, and
// hides it after that. Clearing the handle tells Spawn that nothing is left to stop.
Engine::Task<> CharacterView::DieRoutine(float seconds) {
    co_await Engine::Delay(Ms(seconds));
    if (StatusManager* status = StatusManager::Instance()) {
        status->PlayActionEffect(ActionCharacter::Die, *this);
    }
    GetNode()->SetActive(false);
    routineDie = {};
}

// The configuration is needed just for choosing the sound. If it cannot be had, or does not know
// the status, the effect, the bar icon and the word are still asked for under the same id.
void CharacterView::DoActionAddStatus(const ActionAddStatus& data) {
    const SkillManager* skills = nullptr;
    try {
        skills = &BattleData::Skills();
    } catch (const std::exception&) {
        skills = nullptr;
    }
    const auto* status = skills ? skills->DictStatus.Find(data.StatusId) : nullptr;
    // Tests both the lookup and the entry it found, since the entry is itself a pointer-like value
    // that may be empty.
    if (status && *status) {
        if (auto* sound = SoundManager::TryInstance()) {
            sound->PlayStatusSound((*status)->StatusBehavior == StatusBehaviorType::Positive,
                                   TeamIndex(characterModel.TeamId), this);
        }
    } else {
        Engine::LogInfo(Engine::LogChannel::Battle, "no status {} in the skill configuration",
                        data.StatusId);
    }
    // Shows the bar so that the new status icon can be seen even if the bar was hidden until now.
    ShowCharacterBar(true);
    if (StatusManager* visuals = StatusManager::Instance())
        visuals->AddStatus(data.StatusId, *this);
    if (currentCharacterBar) currentCharacterBar->AddStatus(data.StatusId, data.Stack);
    if (InGameMenu* texts = InGameMenu::TryInstance()) {
        texts->ShowStatusText(data.StatusId, data.Stack, *this);
    }
}

// Takes away the visual and the bar's icon. No word is floated, and the bar stays as visible as it
// was.
void CharacterView::DoActionRemoveStatus(const ActionRemoveStatus& data) {
    if (StatusManager* visuals = StatusManager::Instance()) {
        visuals->RemoveStatus(data.StatusId, *this);
    }
    if (currentCharacterBar) currentCharacterBar->RemoveStatus(data.StatusId);
}

void CharacterView::DoUpdateCooldownSkill(const ActionUpdateCooldownSkill& data) {
    if (playerViewInfo)
        playerViewInfo->UpdateCooldownSkill(data.PercentCooldown, data.IsSkillReady);
}

// Stops the run and turns to the target, if one is named; an empty id keeps the facing.
void CharacterView::DoActionStopRun(const ActionStopMove& data) {
    characterAnimation.SetRun(false);
    FaceTowards(data.TargetCharacterId);
}

void CharacterView::DoActionActiveInstanceSkill(InstanceSkillType instanceSkillType) {
    if (InGameMenu* texts = InGameMenu::TryInstance()) {
        texts->ShowStatusText(instanceSkillType, *this);
    }
}

// The true passed on marks an increase. DoActionRemoveModifyStat passes false for the same stat,
// which asks for the opposite word.
void CharacterView::DoActionAddModifyStat(StatType statType) {
    if (InGameMenu* texts = InGameMenu::TryInstance()) texts->ShowStatusText(statType, true, *this);
}

void CharacterView::DoActionRemoveModifyStat(StatType statType) {
    if (InGameMenu* texts = InGameMenu::TryInstance()) {
        texts->ShowStatusText(statType, false, *this);
    }
}

// ---- Effects -----------------------------------------------------------------------------------

void CharacterView::PlayHitSound(ActivePlayType type, const CharacterView& mainLocator) const {
    // The kind of sound comes from this character, the one who strikes, and the team from the
    // character at whom the effect plays.
    auto* sound = SoundManager::TryInstance();
    if (!sound) return;
    // Whatever is not a normal attack, passive skills included, sounds by the skill's type.
    const TypeAttack kind =
        type == ActivePlayType::NormalAttack ? characterModel.AttackType : characterModel.SkillType;
    sound->PlayHitSound(Engine::EnumName(kind), TeamIndex(mainLocator.characterModel.TeamId), this);
}

// Plays one effect at a character and gives its node, or null when nothing was played. A null
// mainLocator is allowed: callers pass the result of ViewOf directly, so a target that is gone is
// skipped here.
std::shared_ptr<Engine::Node> CharacterView::PlayParticleConfig(const ParticlePlayConfig& config,
                                                                CharacterView* mainLocator,
                                                                ActivePlayType activePlayType) {
    if (!config.ParticleTemplate || !mainLocator || !EffectManager::Instance) return nullptr;
    // None is how the begin effects of a normal attack ask for no hit sound.
    if (activePlayType != ActivePlayType::None) PlayHitSound(activePlayType, *mainLocator);
    Engine::Node* anchor = mainLocator->GetLocatorTransform(config.TypeLocator);
    if (!anchor) anchor = mainLocator->GetNode();
    // With FollowType::None the effect keeps the position it started at. Otherwise it is tied to
    // the anchor, and the last argument decides whether it turns with it.
    std::shared_ptr<Engine::Node> follow =
        config.TypeFollow == FollowType::None ? nullptr : anchor->Self<Engine::Node>();
    EffectSetting setting(anchor->WorldPosition(), follow,
                          config.TypeFollow == FollowType::FollowAndRotate);
    if (config.TypeLocator == LocatorType::TextLocator) {
        setting.Position += glm::vec3(0, kTextLocatorRaise, 0);
    } else {
        // The x scale stands for all three axes, as Spawn scales characters evenly. Effects at the
        // text locator keep the setting's own scale, because they belong to the camera's target
        // and not to a figure.
        setting.Scale = mainLocator->GetNode()->LocalScale().x;
    }
    const auto effect = EffectManager::Instance->PlayWithHandle(config.ParticleTemplate, setting);
    return effect ? effect->NodePtr() : nullptr;
}

// Takes its configurations by value and the target weakly, because the delay may outlast both the
// caller's data and the target. The target is looked up after the wait, so one that has gone by
// then gets no effect.
Engine::Task<> CharacterView::PlayGroupFx(float timeDelay, std::vector<ParticlePlayConfig> configs,
                                          std::weak_ptr<CharacterView> mainLocator,
                                          ActivePlayType activePlayType, bool isSkillFx) {
    if (timeDelay > 0) co_await Engine::Delay(Ms(timeDelay));
    const auto at = mainLocator.lock();
    if (!at || at->IsDestroyed()) co_return;
    for (const auto& config : configs) {
        auto effect = PlayParticleConfig(config, at.get(), activePlayType);
        if (!effect) continue;
        // Each effect goes into the list that its own stop call walks, so ending an attack leaves
        // the skill's effects running.
        if (!isSkillFx) {
            refNormalAttackEffectObjects.push_back(std::move(effect));
        } else if (activePlayType == ActivePlayType::PassiveSkill) {
            refPassiveSkillEffectObjects.push_back(std::move(effect));
        } else {
            refSkillEffectObjects.push_back(std::move(effect));
        }
    }
}

namespace {

// Takes a missile copy from the pool and puts it at the start point, with the thrower's scale.
// Null means there is no template or the pool gave none, and callers then fly nothing.
std::shared_ptr<Engine::Node> PlaceProjectile(const ProjectileConfig& config,
                                              CharacterView& baseMove) {
    PoolManager* pool = &PoolManager::Instance();
    if (!config.ProjectileTemplate) return nullptr;
    auto copy = pool->GetFreeObject(config.ProjectileTemplate);
    if (!copy) return nullptr;
    Engine::Node* start = baseMove.GetLocatorTransform(config.StartPoint);
    if (!start) start = baseMove.GetNode();
    copy->SetWorldPosition(start->WorldPosition());
    copy->SetLocalRotation(start->WorldRotation());
    copy->SetLocalScale(baseMove.GetNode()->LocalScale());
    return copy;
}

// Falls back on the character's node when the model lacks the point. The result is null just for a
// null view.
std::shared_ptr<Engine::Node> LocatorPtr(CharacterView* view, LocatorType locator) {
    if (!view) return nullptr;
    Engine::Node* node = view->GetLocatorTransform(locator);
    if (!node) node = view->GetNode();
    return node->Self<Engine::Node>();
}

// The flight of a missile that aims at its target's hit point: straight, in an arc or at once.
// None for the moves along the ground or a heading.
std::optional<Engine::Task<>> FlightAtTarget(ProjectileObject& missile,
                                             const ProjectileConfig& config, CharacterView* goal,
                                             float moveTime) {
    switch (config.TypeMove) {
        case MoveType::Direct:
            return missile.MoveDirect(LocatorPtr(goal, LocatorType::HitPoint), moveTime);
        case MoveType::Arrow:
            return missile.MoveArrowType(LocatorPtr(goal, LocatorType::HitPoint), config.Param1,
                                         moveTime);
        case MoveType::Teleport:
            return missile.TeleportToTarget(LocatorPtr(goal, LocatorType::HitPoint), moveTime);
        default:
            // An empty result tells the caller to handle the ground and heading moves itself, as
            // those need other arguments.
            return std::nullopt;
    }
}

}  // namespace

// Flies one missile and plays its particle at the target after moveTime. The flight runs as a
// separate routine, so the wait here is timed by moveTime and not by the missile's arrival. An
// unset or expired baseMove makes this character the thrower.
Engine::Task<> CharacterView::PlayProjectileConfig(ProjectileConfig config,
                                                   std::weak_ptr<CharacterView> baseMove,
                                                   std::weak_ptr<CharacterView> target,
                                                   float moveTime, glm::vec2 directionSpeed,
                                                   int activeIndex) {
    auto from = baseMove.lock();
    if (!from) from = Self<CharacterView>();
    // A missile on a heading has no target: it covers kLinearFlightDistance at the given speed,
    // and the coroutine ends without a particle. Speed 0 gives a travel time of 0 instead of a
    // division by zero.
    if (config.TypeMove == MoveType::LinearForever) {
        const float speed = glm::length(directionSpeed);
        const float travel = speed > 0 ? kLinearFlightDistance / speed : 0;
        if (auto copy = PlaceProjectile(config, *from)) {
            if (auto missile = copy->Get<ProjectileObject>()) {
                StartRoutine(missile->MoveLinear(directionSpeed, travel));
            }
        }
        co_return;
    }
    if (config.ProjectileTemplate) {
        std::shared_ptr<Engine::Node> copy;
        // A missile kept from an earlier leg under this index flies on from where it is, instead
        // of starting again at the thrower.
        if (const auto kept = currentProjectile.find(activeIndex);
            kept != currentProjectile.end() && !kept->second->IsDestroyed()) {
            copy = kept->second;
            copy->SetActive(true);
        } else {
            copy = PlaceProjectile(config, *from);
        }
        const auto goal = target.lock();
        auto missile = copy ? copy->Get<ProjectileObject>() : nullptr;
        if (missile) {
            if (auto flight = FlightAtTarget(*missile, config, goal.get(), moveTime)) {
                StartRoutine(std::move(*flight));
            } else if (config.TypeMove == MoveType::LinearGround) {
                StartRoutine(missile->MoveDirectGround(LocatorPtr(goal.get(), LocatorType::Base),
                                                       moveTime, !config.KeepAlive));
                // KeepAlive stores the copy for the next leg and tells MoveDirectGround, through
                // its last argument, not to finish it. The last leg erases the entry, so a later
                // shot starts with a new copy.
                if (config.KeepAlive) {
                    currentProjectile[activeIndex] = copy;
                } else {
                    currentProjectile.erase(activeIndex);
                }
            }
        }
    }
    // Lets go of the thrower before the wait, so that a long flight does not keep that view alive.
    from.reset();
    co_await Engine::Delay(Ms(moveTime));
    // Looked up again after the wait. The particle also plays when there was no missile template,
    // as a plain delayed hit.
    const auto goal = target.lock();
    if (goal) PlayParticleConfig(config.ParticlePlay, goal.get(), ActivePlayType::Skill);
}

// Flies all missiles of one hit group together, waits once, then plays their particles at the
// target. The shared pointer and the copied list keep the data alive if the model is changed
// during the flight.
Engine::Task<> CharacterView::PlayProjectileNormalHitEffect(
    std::shared_ptr<const NormalAttackConfig> cfg, int indexActive,
    std::weak_ptr<CharacterView> target, float moveTime, glm::vec2 direction) {
    if (!cfg || indexActive < 0 || indexActive >= static_cast<int>(cfg->HitFxGroups.size())) {
        co_return;
    }
    const std::vector<ProjectileConfig> configs = cfg->HitFxGroups[indexActive].ProjectileConfigs;
    {
        const auto goal = target.lock();
        // A zero direction cannot be normalised and stays zero.
        const glm::vec2 heading =
            glm::length(direction) > 0 ? glm::normalize(direction) : direction;
        for (const auto& config : configs) {
            auto copy = PlaceProjectile(config, *this);
            auto missile = copy ? copy->Get<ProjectileObject>() : nullptr;
            if (!missile) continue;
            if (auto flight = FlightAtTarget(*missile, config, goal.get(), moveTime)) {
                StartRoutine(std::move(*flight));
            } else if (config.TypeMove == MoveType::LinearForever) {
                // Here Param1 is the speed and the flight lasts for moveTime, unlike
                // PlayProjectileConfig, which takes its speed from the caller and its time from a
                // fixed distance.
                StartRoutine(missile->MoveLinear(heading * config.Param1, moveTime));
            } else if (config.TypeMove == MoveType::LinearGround) {
                StartRoutine(missile->MoveDirectGround(LocatorPtr(goal.get(), LocatorType::Base),
                                                       moveTime, true));
            }
        }
    }
    // One wait serves all missiles because they share moveTime. The pointer to the target was
    // released with the block above, so the wait does not hold it.
    co_await Engine::Delay(Ms(moveTime));
    const auto goal = target.lock();
    if (!goal) co_return;
    for (const auto& config : configs) {
        PlayParticleConfig(config.ParticlePlay, goal.get(), ActivePlayType::NormalAttack);
    }
}

// Each missile of the group gets its own routine, so they fly side by side instead of one after
// the other. All carry the same activeIndex, under which a kept missile is stored.
void CharacterView::PlayProjectileFan(const HitFxGroup& group, std::weak_ptr<CharacterView> target,
                                      float moveTime, glm::vec2 directionSpeed, int activeIndex) {
    for (const auto& config : group.ProjectileConfigs) {
        StartRoutine(PlayProjectileConfig(config, WeakSelf(), target, moveTime, directionSpeed,
                                          activeIndex));
    }
}

// An active skill turns the caster, triggers the animation, the sound and the panel, and then
// starts its begin effects. A passive one starts its begin effects and leaves the rest alone, so
// it can go off in the middle of an attack.
void CharacterView::DoActionPlaySkill(const ActionPlaySkill& data) {
    if (!currentModel) return;
    if (data.ability == AbilityType::Active) {
        if (auto* sound = SoundManager::TryInstance();
            sound && !currentModel->SkillAudioClip.empty()) {
            sound->PlayCombatSound(currentModel->SkillAudioClip, TeamIndex(characterModel.TeamId),
                                   this);
        }
        characterAnimation.SetRun(false);
        FaceTowards(data.TargetCharacterId);
        characterAnimation.TriggerSkill();
        if (playerViewInfo) playerViewInfo->ActiveSkill();
        // From here on ForceStopSkill reaches what this cast starts.
        refSkillEffectObjects.clear();
        refSkillRoutines.clear();
        if (const auto config = currentModel->CurrentSkillViewConfig) {
            for (const auto& group : config->BeginFxGroups) {
                // A target that is not found gives an empty pointer, and PlayGroupFx then ends
                // without an effect.
                const auto at = group.AffectTo == FxAffectTo::Target
                                    ? WeakOf(data.TargetCharacterId)
                                    : WeakSelf();
                refSkillRoutines.push_back(StartRoutine(PlayGroupFx(
                    group.TimeDelay, group.ParticlePlay, at, ActivePlayType::Skill, true)));
            }
        }
        return;
    }
    if (data.ability == AbilityType::Passive) {
        // Passive skills have lists of their own, so that one going off does not drop the handles
        // of an active skill still in progress.
        refPassiveSkillEffectObjects.clear();
        refPassiveSkillRoutines.clear();
        if (const auto config = currentModel->CurrentPassiveSkillViewConfig) {
            for (const auto& group : config->BeginFxGroups) {
                const auto at = group.AffectTo == FxAffectTo::Target
                                    ? WeakOf(data.TargetCharacterId)
                                    : WeakSelf();
                refPassiveSkillRoutines.push_back(StartRoutine(PlayGroupFx(
                    group.TimeDelay, group.ParticlePlay, at, ActivePlayType::PassiveSkill, true)));
            }
        }
    }
}

// The wind-up of an attack; the hit comes separately through DoActionActiveNormalAttack. Facing
// and animation are set even when there is no attack configuration to take effects from.
void CharacterView::DoActionNormalAttack(const ActionNormalAttack& data) {
    characterAnimation.SetRun(false);
    FaceTowards(data.TargetCharacterId);
    // Resets the animation state before the trigger, so that the new attack starts from a known
    // state.
    characterAnimation.ResetData();
    characterAnimation.TriggerAttack();
    refNormalAttackEffectObjects.clear();
    refNormalAttackRoutines.clear();
    if (!currentModel || !currentModel->CurrentNormalAttackConfig) return;
    for (const auto& group : currentModel->CurrentNormalAttackConfig->BeginFxGroups) {
        const auto at =
            group.AffectTo == FxAffectTo::Target ? WeakOf(data.TargetCharacterId) : WeakSelf();
        // ActivePlayType::None keeps the begin effects silent, and the final false files them
        // under the normal attack.
        refNormalAttackRoutines.push_back(StartRoutine(
            PlayGroupFx(group.TimeDelay, group.ParticlePlay, at, ActivePlayType::None, false)));
    }
}

// Chooses between missiles to each target, an immediate effect at each target, and one effect at
// the striker. An ActiveIndex without a hit group plays nothing.
void CharacterView::DoActionActiveNormalAttack(const ActionActiveNormalAttack& data) {
    if (!currentModel) return;
    const auto cfg = currentModel->CurrentNormalAttackConfig;
    const int i = data.ActiveIndex;
    if (!cfg || i < 0 || i >= static_cast<int>(cfg->HitFxGroups.size())) return;
    const HitFxGroup& group = cfg->HitFxGroups[i];
    const auto& times = data.ListProjectileMoveTime;
    // The first time decides for the whole list: if it is 0, all targets get the immediate effect.
    if (!times.empty() && times.front() > 0 && cfg->HitAffectTo == FxAffectTo::Target) {
        for (std::size_t k = 0; k < data.ListTargetIds.size(); ++k) {
            // A shorter list of move times than of targets: the last time serves the rest.
            const float moveTime = times[std::min(k, times.size() - 1)];
            StartRoutine(PlayProjectileNormalHitEffect(cfg, i, WeakOf(data.ListTargetIds[k]),
                                                       moveTime, data.Direction));
        }
    } else if (cfg->HitAffectTo == FxAffectTo::Target) {
        for (const auto& id : data.ListTargetIds) {
            PlayParticleConfig(group.ParticlePlay, ViewOf(id), ActivePlayType::NormalAttack);
        }
    } else {
        PlayParticleConfig(group.ParticlePlay, this, ActivePlayType::NormalAttack);
    }
}

namespace {
// The pointer leads into the given vector and is valid as long as that configuration lives. Null
// stands for an index out of range.
const HitFxGroup* GroupAt(const std::vector<HitFxGroup>& groups, int index) {
    if (index < 0 || index >= static_cast<int>(groups.size())) return nullptr;
    return &groups[index];
}
ActivePlayType SkillPlay(AbilityType ability) {
    return ability == AbilityType::Passive ? ActivePlayType::PassiveSkill : ActivePlayType::Skill;
}
}  // namespace

// With a flight time the missiles go to the main target alone, however many ids are listed.
// Without one the effect plays at the caster or at each listed target, as the configuration says.
void CharacterView::DoActionActiveSkillAoe(const ActionActiveSkillAoe& data) {
    const SkillViewConfig* cfg = SkillViewOf(data.AbilityType);
    const HitFxGroup* group = cfg ? GroupAt(cfg->HitFxGroups, data.ActiveIndex) : nullptr;
    if (!group) return;
    if (data.ProjectileMoveTime > 0) {
        PlayProjectileFan(*group, WeakOf(data.MainTargetId), data.ProjectileMoveTime, {0, 0},
                          data.ActiveIndex);
    } else if (cfg->HitAffectTo == FxAffectTo::Caster) {
        PlayParticleConfig(group->ParticlePlay, this, ActivePlayType::Skill);
    } else {
        for (const auto& id : data.TargetIds) {
            PlayParticleConfig(group->ParticlePlay, ViewOf(id), ActivePlayType::Skill);
        }
    }
}

void CharacterView::DoActionActiveSkillMultiTarget(const ActionActiveSkillMultiTarget& data) {
    const SkillViewConfig* cfg = SkillViewOf(data.AbilityType);
    const HitFxGroup* group = cfg ? GroupAt(cfg->HitFxGroups, data.ActiveIndex) : nullptr;
    if (!group) return;
    PlayTargetFlights(*group, data.ListTargetInfos, cfg->HitAffectTo, data.ActiveIndex);
}

void CharacterView::DoActionActiveSkillLinear(const ActionActiveLinearSkill& data) {
    const SkillViewConfig* cfg = SkillViewOf(data.AbilityType);
    const HitFxGroup* group = cfg ? GroupAt(cfg->HitFxGroups, data.ActiveIndex) : nullptr;
    if (!group) return;
    for (const auto& entry : data.ListLinearTargetInfos) {
        // A direction of (3, 4) becomes (0.6, 0.8), and a speed of 10 makes it (6, 8). The length
        // of the incoming vector thus has no effect, and a zero vector stays zero.
        const glm::vec2 direction =
            glm::length(entry.Direction) > 0 ? glm::normalize(entry.Direction) : entry.Direction;
        // The empty target means that no particle plays at the end of these flights.
        PlayProjectileFan(*group, {}, entry.MoveTime, direction * entry.ProjectileSpeed,
                          data.ActiveIndex);
    }
}

// Plays the hit particles at the moment the targets are struck, without starting a missile. A
// group that spawns missiles keeps its particles in the missile configurations, so those are
// played in place of the group's own.
void CharacterView::DoActionImpact(const ActionImpact& data) {
    const SkillViewConfig* cfg = SkillViewOf(data.AbilityType);
    const HitFxGroup* group = cfg ? GroupAt(cfg->HitFxGroups, data.ActiveIndex) : nullptr;
    if (!group || !data.TargetIds) return;
    const ActivePlayType play = SkillPlay(data.AbilityType);
    if (group->IsSpawnProjectile) {
        for (const auto& config : group->ProjectileConfigs) {
            for (const auto& id : *data.TargetIds) {
                PlayParticleConfig(config.ParticlePlay, ViewOf(id), play);
            }
        }
    } else {
        for (const auto& id : *data.TargetIds)
            PlayParticleConfig(group->ParticlePlay, ViewOf(id), play);
    }
}

// The missile starts at the character it bounces off, though this one, the caster, runs the
// routine. If IdFrom is not found, it starts from the caster.
void CharacterView::DoActionMoveBounce(const ActionMoveBounceProjectile& data) {
    const SkillViewConfig* cfg = SkillViewOf(data.AbilityType);
    if (!cfg || !cfg->BounceConfig.ProjectileTemplate) return;
    StartRoutine(PlayProjectileConfig(cfg->BounceConfig, WeakOf(data.IdFrom), WeakOf(data.IdTarget),
                                      data.MoveTime, {0, 0}, data.ActiveIndex));
}

// EndKeep picks the configuration for the last leg. The legs share ActiveIndex, which is how
// PlayProjectileConfig finds a missile kept from the leg before.
void CharacterView::DoActionMoveLinearBounce(const ActionMoveBounceLinear& data) {
    const SkillViewConfig* cfg = SkillViewOf(data.AbilityType);
    if (!cfg) return;
    const ProjectileConfig& config =
        data.EndKeep ? cfg->LinearBounceEndConfig : cfg->LinearBounceConfig;
    if (!config.ProjectileTemplate) return;
    StartRoutine(PlayProjectileConfig(config, WeakSelf(), WeakOf(data.IdTarget), data.MoveTime,
                                      {0, 0}, data.ActiveIndex));
}

// Works like the multi-target skill but reads the groups and the affected side set aside for
// multiple shots.
void CharacterView::DoActionMoveMultiShot(const ActionMoveMultiShot& data) {
    const SkillViewConfig* cfg = SkillViewOf(data.AbilityType);
    const HitFxGroup* group = cfg ? GroupAt(cfg->MultiShot, data.ActiveIndex) : nullptr;
    if (!group) return;
    PlayTargetFlights(*group, data.ListTargetInfos, cfg->MultiShotHitAffectTo, data.ActiveIndex);
}

// Null when there is no model yet; the callers check for it before they use the configuration.
const SkillViewConfig* CharacterView::SkillViewOf(AbilityType ability) const {
    return currentModel ? currentModel->GetSkillViewConfig(static_cast<int>(ability)) : nullptr;
}

// Decides per target: an entry with a move time gets missiles, the others an immediate effect. The
// affectTo setting matters for the immediate ones alone, because missiles go to the entry's target
// in either case.
void CharacterView::PlayTargetFlights(const HitFxGroup& group,
                                      const std::vector<Projectile>& targets, FxAffectTo affectTo,
                                      int activeIndex) {
    for (const auto& entry : targets) {
        if (entry.MoveTime > 0) {
            PlayProjectileFan(group, WeakOf(entry.CurrentTargetCharId), entry.MoveTime, {0, 0},
                              activeIndex);
        } else {
            CharacterView* at =
                affectTo == FxAffectTo::Target ? ViewOf(entry.CurrentTargetCharId) : this;
            PlayParticleConfig(group.ParticlePlay, at, ActivePlayType::Skill);
        }
    }
}

// Ends the routines first, so that a group still waiting out its delay cannot add an effect after
// the running ones were switched off. The lists are not emptied here; the next attack, skill or
// spawn does that.
void CharacterView::StopList(std::vector<Engine::Task<>>& routines,
                             std::vector<std::shared_ptr<Engine::Node>>& effects) {
    for (const auto& routine : routines) {
        if (viewManager) viewManager->StopRoutineView(routine);
    }
    for (const auto& effect : effects) {
        // An effect may have been destroyed since it was started, so its node is tested before
        // use.
        if (effect->IsDestroyed()) continue;
        if (const auto object = effect->Get<EffectObject>()) object->OffAnim();
    }
}

// Ends active and passive skills together: sound, animation, pending routines and running effects.
// Missiles are not in these lists and fly on.
void CharacterView::ForceStopSkill() {
    if (currentModel && !currentModel->SkillAudioClip.empty()) {
        if (auto* sound = SoundManager::TryInstance()) {
            sound->StopCombatSound(currentModel->SkillAudioClip, this);
        }
    }
    characterAnimation.TriggerStopSkill();
    StopList(refSkillRoutines, refSkillEffectObjects);
    StopList(refPassiveSkillRoutines, refPassiveSkillEffectObjects);
}

void CharacterView::ForceStopAttack() {
    characterAnimation.TriggerStopAttack();
    StopList(refNormalAttackRoutines, refNormalAttackEffectObjects);
}

// Switches off the missiles kept between bounces and forgets them, so that the next use of an
// index starts with a new copy. The clearing waits until the loop is done.
void CharacterView::ResetAllKeepProjectile() {
    for (const auto& entry : currentProjectile) {
        if (entry.second->IsDestroyed()) continue;
        if (const auto missile = entry.second->Get<ProjectileObject>()) missile->ForceDisable();
    }
    currentProjectile.clear();
}

// Stops the tween and the walk before the base class finishes the teardown, since both work on
// this character's node.
void CharacterView::OnObjectDestroyed() {
    tweenMove.Kill();
    if (cancellationTokenSource) cancellationTokenSource->Cancel();
    Component::OnObjectDestroyed();
}

}  // namespace Velkar
